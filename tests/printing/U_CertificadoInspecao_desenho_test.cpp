// The host's certificate form as it is built: its component tree (DumpForm) and the design properties that
// the dump does not show, compared with the form as the hand-written constructor built it.

#include "framework/U_NumEdit.h"
#include "platform/classes/owned.h"
#include "platform/vcl/dump.h"
#include "printing/U_CertificadoInspecao.h"
#include "printing/U_CertificadoInspecaoAvulsa.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <locale>
#include <sstream>
#include <string>

using namespace kelda;

namespace {

// Puts each line on its own "    | " row after the property line; an empty list adds nothing.
std::string Lista(const TLineList& linhas) {
  std::string texto;
  for (int i = 0; i < linhas.Count(); ++i)
    texto += "\n    | " + linhas[i];
  return texto;
}

// Every owned component in creation order with what its design set.
std::string Propriedades(const TComponent& form) {
  std::ostringstream out;
  out.imbue(std::locale::classic()); // the fixture's numbers, whatever the process's locale
  // Walks the owned components by index, so the output follows creation order and shows any
  // reordering as a diff.
  for (int i = 0; i < form.ComponentCount(); ++i) {
    const TComponent* c = form.Components(i);
    out << c->ClassName() << ' ' << c->Name();
    // Only controls get parent, bounds, font, caption and hint; "-" marks a control without a
    // parent.
    if (auto* control = dynamic_cast<const TControl*>(c)) {
      out << " parent=" << (control->Parent() ? control->Parent()->Name() : std::string("-"))
          << " bounds=" << control->Left() << ',' << control->Top() << ',' << control->Width() << ','
          << control->Height() << " font=" << control->Font().Name << '/' << control->Font().Size << '/'
          << control->Font().Style << '/' << control->Font().Color << " caption=\"" << control->Caption()
          << "\" hint=\"" << control->Hint() << '"';
      // The flag appears only for invisible controls, so visible ones carry no extra text.
      if (!control->Visible())
        out << " hidden";
    }
    // These checks are separate ifs, so a component matching several types gets each matching
    // part, in this order, on the same line.
    if (auto* edit = dynamic_cast<const TCustomEdit*>(c))
      out << " charcase=" << static_cast<int>(edit->CharCase()) << " readonly=" << edit->ReadOnly();
    if (auto* memo = dynamic_cast<const TMemo*>(c))
      out << " wordwrap=" << memo->WordWrap() << Lista(memo->Lines());
    if (auto* num = dynamic_cast<const TNumEdit*>(c))
      out << " decimals=" << num->Decimals();
    if (auto* check = dynamic_cast<const TCheckBox*>(c))
      out << " checked=" << check->Checked();
    if (auto* grupo = dynamic_cast<const TRadioGroup*>(c))
      out << " itemindex=" << grupo->ItemIndex() << Lista(grupo->Items());
    if (auto* folha = dynamic_cast<const TTabSheet*>(c))
      out << " pagecontrol=" << (folha->PageControl() ? folha->PageControl()->Name() : std::string("-"));
    if (auto* memo = dynamic_cast<const TDBMemo*>(c))
      out << " datasource=" << memo->DataSource()->Name() << " datafield=" << memo->DataField();
    if (auto* grade = dynamic_cast<const TDBGrid*>(c))
      out << " datasource=" << grade->DataSource()->Name() << " options=" << static_cast<unsigned>(grade->Options());
    if (auto* fonte = dynamic_cast<const TDataSource*>(c))
      out << " dataset=" << fonte->DataSet()->Name();
    // The SQL lines are written in the same "    | " row format that Lista uses.
    if (auto* query = dynamic_cast<const TQuery*>(c)) {
      out << " database=" << query->DatabaseName();
      for (int l = 0; l < query->SQL()->Count(); ++l)
        out << "\n    | " << query->SQL()->Strings(l);
    }
    // Report settings are cast to int or bool so enums print as numbers; newpage tells only
    // whether a handler is assigned.
    if (auto* rel = dynamic_cast<const TRDprint*>(c))
      out << " lines=" << rel->TamanhoQteLinhas << " columns=" << rel->TamanhoQteColunas
          << " lpp=" << static_cast<int>(rel->TamanhoQteLPP) << " pitch=" << static_cast<int>(rel->FonteTamanhoPadrao)
          << " accents=" << static_cast<int>(rel->Acentuacao) << " orientation=" << static_cast<int>(rel->Orientacao)
          << " margins=" << rel->Margens.Superior << ',' << rel->Margens.Inferior << ',' << rel->Margens.Esquerda << ','
          << rel->Margens.Direita << " ajusta=" << rel->AjustaPagina << " preview=" << rel->Preview
          << " newpage=" << static_cast<bool>(rel->OnNewPage);
    // One line per component ends each entry, whatever parts it got.
    out << '\n';
  }
  return out.str();
}

// Reads the whole file in binary, so the comparison is byte-exact with no newline translation.
std::string LeArquivo(const std::string& caminho) {
  std::ifstream in(caminho, std::ios::binary);
  std::ostringstream texto;
  texto << in.rdbuf();
  return texto.str();
}

// The form as built now against the fixture captured from the hand-written constructor.
void ComparaComOriginal(const TCustomForm& form, const std::string& arquivo) {
  // The component-tree dump comes first, then a "----" line, then the design properties.
  const std::string atual = DumpForm(&form) + "----\n" + Propriedades(form);
  const char* fixtures = std::getenv("KELDA_FIXTURES");
  // ASSERT_NE leaves this function on failure, so no path is built from a null pointer.
  ASSERT_NE(fixtures, nullptr);
  const std::string caminho = std::string(fixtures) + "/printing/" + arquivo;
  // With KELDA_WRITE_FIXTURE set, the current output overwrites the fixture before the comparison,
  // so that run compares the output with itself.
  if (std::getenv("KELDA_WRITE_FIXTURE") != nullptr)
    std::ofstream(caminho, std::ios::binary) << atual;
  EXPECT_EQ(atual, LeArquivo(caminho));
}

// The form is built without an owner; Owned destroys it when the test ends.
TEST(CertificadoInspecaoDesenho, BuildsTheFormTheHandWrittenConstructorBuilt) {
  Owned<TF_CertificadoInspecao> form(new TF_CertificadoInspecao(nullptr));
  ComparaComOriginal(*form, "certificado_inspecao.dump");
}

TEST(CertificadoInspecaoDesenho, BuildsTheStandaloneFormTheHandWrittenConstructorBuilt) {
  Owned<TF_CertificadoInspecaoAvulsa> form(new TF_CertificadoInspecaoAvulsa(nullptr));
  ComparaComOriginal(*form, "certificado_inspecao_avulsa.dump");
}

} // namespace
