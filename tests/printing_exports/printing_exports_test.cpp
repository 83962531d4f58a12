// Every printing export of the table, found in libkelda.so by its name and called with the address of the
// host's form variable, on the demo plant's database handed over through DBSync.

#include "erp/demo/demo.h"
#include "erp/schema/schema.h"
#include "host/exports/printing_exports.h"
#include "platform/engine/session.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/strutils.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/forms.h"
#include "printing/U_CertificadoInspecao.h"
#include "printing/U_CertificadoInspecaoAvulsa.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

using namespace kelda;

namespace {

struct Exportacao {
  const char* Nome;
  const char* Formulario;
};
#define KELDA_LINHA_EXPORTACAO(Export, Rotina, Formulario) {#Export, #Formulario},
const Exportacao kExportacoes[] = {KELDA_PRINTING_EXPORTS(KELDA_LINHA_EXPORTACAO)};
#undef KELDA_LINHA_EXPORTACAO

using PrintProc = void (*)(void*);

// The library as the ERP holds it: loaded, connected to the demo plant's session, released at the end.
class Exportacoes : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    biblioteca = dlopen(KELDA_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(biblioteca, nullptr) << dlerror();
    sessao = std::make_unique<Session>();
    erp::CreateSchema(*sessao);
    erp::SeedDemo(*sessao);
    sessao->Execute("INSERT INTO KELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO) "
                    "VALUES (5004, 1, 1)");
    reinterpret_cast<void (*)(void*, void*, void*)>(dlsym(biblioteca, "DBSync"))(nullptr, sessao.get(), nullptr);
  }
  static void TearDownTestSuite() {
    reinterpret_cast<void (*)()>(dlsym(biblioteca, "LibExit"))();
    sessao.reset();
    dlclose(biblioteca);
  }

  Exportacoes() : form(Create<TF_CertificadoInspecao>(nullptr)) {}

  PrintProc Exportada(const char* nome) const {
    void* simbolo = dlsym(biblioteca, nome);
    EXPECT_NE(simbolo, nullptr) << nome;
    return reinterpret_cast<PrintProc>(simbolo);
  }
  void Prepara(const std::vector<int>& pedidos) { form->PreparaImpressao(1, 1, pedidos, 31, *form->RDprint1); }

  static void* biblioteca;
  static std::unique_ptr<Session> sessao;
  Owned<TF_CertificadoInspecao> form;
  TF_CertificadoInspecao* variavel = nullptr;
};
void* Exportacoes::biblioteca = nullptr;
std::unique_ptr<Session> Exportacoes::sessao;

TEST_F(Exportacoes, EveryExportOfTheTablePrintsThroughItsName) {
  for (const Exportacao& e : kExportacoes) {
    SCOPED_TRACE(e.Nome);
    if (std::string(e.Formulario) != "TF_CertificadoInspecao")
      continue;
    // A fresh form each time: a layout may give the report query a statement of its own.
    form.reset(Create<TF_CertificadoInspecao>(nullptr));
    Prepara({5001, 5002, 5003});
    form->RDprint2->Open();
    variavel = form.get();
    Exportada(e.Nome)(&variavel);
    const TRDprint& usado = form->RDprint1->Page(1).Items.empty() ? *form->RDprint2 : *form->RDprint1;
    ASSERT_GE(usado.PageCount(), 1);
    EXPECT_FALSE(usado.Page(1).Items.empty());
  }
}

// The tables that grow with the plant's history: a statement that reads one of them whole for a print costs
// in proportion to every order the plant ever had.
const std::set<std::string> kHistorico = {"PEDIDO",     "ITEM_PEDIDO",        "ITEM_PEDIDO_LOTE", "LOTE_ENTRADA",
                                          "NOTA_SAIDA", "ITEM_SAIDA_PRODUTO", "ROMANEIO",         "CLAUSULA_IN"};

// The table each alias (or name) of the text stands for: "KELDA_VEN.ITEM_PEDIDO IP" gives IP and ITEM_PEDIDO.
std::map<std::string, std::string> Tabelas(const std::string& sql) {
  std::map<std::string, std::string> tabelas;
  const std::regex nome(R"(\bKELDA\w*\.(\w+)(?:\s+(\w+))?)", std::regex::icase);
  for (auto it = std::sregex_iterator(sql.begin(), sql.end(), nome); it != std::sregex_iterator(); ++it) {
    const std::string tabela = UpperCase((*it)[1].str());
    tabelas[tabela] = tabela;
    if ((*it)[2].matched)
      tabelas[UpperCase((*it)[2].str())] = tabela;
  }
  return tabelas;
}

// Every statement the printing exports run finds the rows of the history tables through an index: no step of
// its plan scans one of them.
TEST_F(Exportacoes, EveryStatementOfThePrintsReadsTheHistoryByItsKeys) {
  sessao->SetTraceEnabled(true);
  sessao->SetTraceCapacity(100000);
  sessao->ClearTrace();
  for (const Exportacao& e : kExportacoes) {
    if (std::string(e.Formulario) != "TF_CertificadoInspecao")
      continue;
    form.reset(Create<TF_CertificadoInspecao>(nullptr));
    Prepara({5001, 5002, 5003});
    form->RDprint2->Open();
    variavel = form.get();
    Exportada(e.Nome)(&variavel);
  }
  std::set<std::string> textos;
  for (const TraceEntry& entrada : sessao->Trace())
    textos.insert(*entrada.Sql);
  sessao->SetTraceEnabled(false);
  ASSERT_GT(textos.size(), 20u);
  const std::regex varredura(R"(^SCAN (\w+))");
  for (const std::string& texto : textos) {
    const auto tabelas = Tabelas(texto);
    for (const std::string& passo : sessao->QueryPlan(texto)) {
      std::smatch m;
      if (!std::regex_search(passo, m, varredura))
        continue;
      const auto tabela = tabelas.find(UpperCase(m[1].str()));
      EXPECT_TRUE(tabela == tabelas.end() || !kHistorico.contains(tabela->second)) << passo << "\n" << texto;
    }
  }
}

// The standalone export is given the address of the standalone form's variable and prints its items.
TEST_F(Exportacoes, TheStandaloneExportPrintsOnTheStandaloneForm) {
  Owned<TF_CertificadoInspecaoAvulsa> avulso(Create<TF_CertificadoInspecaoAvulsa>(nullptr));
  sessao->Execute("INSERT INTO KELDA_VEN.TEMP_CERTIFICADO_AVULSA (ID_TEMP_CERTIFICADO_AVULSA, SEQUENCIAL_PRODUTO, "
                  "PESO, VOLUME, NATUREZA) VALUES (1, 101, 12.5, 2, 'CAIXAS')");
  avulso->Q_Certificado_Avulsa->Open();
  avulso->RDprint1->Open();
  TF_CertificadoInspecaoAvulsa* variavelAvulsa = avulso.get();
  Exportada("ex_impressao_certificado_sanitario_avulso_caldrimo")(&variavelAvulsa);
  const TRDTextItem* item = avulso->RDprint1->ItemAt(1, 11, 9);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Text, "CARNE BOVINA RESFRIADA - ACEM");
  sessao->Execute("DELETE KELDA_VEN.TEMP_CERTIFICADO_AVULSA");
}

// Every export given the other form's variable is refused naming the form it prints on and the one it got, before
// its layout reads any of the form's queries; nothing is printed on either.
TEST_F(Exportacoes, AnExportGivenTheOtherFormIsRefusedNamingTheFormItTakes) {
  Owned<TF_CertificadoInspecaoAvulsa> avulso(Create<TF_CertificadoInspecaoAvulsa>(nullptr));
  avulso->RDprint1->Open();
  form->RDprint1->Open();
  form->RDprint2->Open();
  TF_CertificadoInspecaoAvulsa* variavelAvulsa = avulso.get();
  variavel = form.get();
  for (const Exportacao& e : kExportacoes) {
    SCOPED_TRACE(e.Nome);
    const bool avulsa = std::string(e.Formulario) == "TF_CertificadoInspecaoAvulsa";
    const std::string outro = avulsa ? "TF_CertificadoInspecao" : "TF_CertificadoInspecaoAvulsa";
    try {
      Exportada(e.Nome)(avulsa ? static_cast<void*>(&variavel) : static_cast<void*>(&variavelAvulsa));
      ADD_FAILURE() << "printed on " << outro;
    } catch (const EInvalidArgument& erro) {
      EXPECT_EQ(erro.Message,
                std::string(e.Nome) + " imprime no formulário " + e.Formulario + ", não em " + outro + ".");
    }
  }
  for (const TRDprint* relatorio : {avulso->RDprint1, form->RDprint1, form->RDprint2})
    EXPECT_TRUE(relatorio->Page(1).Items.empty());
}

// The two family A layouts, each at its first item line.
TEST_F(Exportacoes, TheFamilyACertificatesPrintTheirItemsAtTheirLines) {
  const struct {
    const char* Nome;
    int Linha;
  } casos[] = {{"ex_impressao_certificado_sanitario_quelmar", 16},
               {"ex_impressao_certificado_sanitario_quelmar_salbrino", 17}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.Nome);
    Prepara({5001});
    variavel = form.get();
    Exportada(caso.Nome)(&variavel);
    const TRDTextItem* item = form->RDprint1->ItemAt(1, caso.Linha, 8);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Text, "CARNE BOVINA RESFRIADA - PICANHA");
  }
}

// The silent abort and its message pass through the export to the host as they left the layout.
TEST_F(Exportacoes, TheSilentAbortPassesThroughTheExportUnchanged) {
  TInteractionScript pessoa;
  pessoa.Answer(mrOk, "Não há produtos para imprimir!");
  Prepara({5004});
  variavel = form.get();
  try {
    Exportada("ex_impressao_certificado_sanitario_quelmar")(&variavel);
    FAIL() << "the export returned";
  } catch (const EAbort& e) {
    EXPECT_EQ(e.Message, "Operation aborted");
  }
  ASSERT_EQ(pessoa.Dialogs().size(), 1u);
  EXPECT_EQ(pessoa.Dialogs()[0].Type, mtError);
  EXPECT_TRUE(form->RDprint1->Page(1).Items.empty());
}

// A database error of the layout reaches the host as the same exception.
TEST_F(Exportacoes, ADatabaseErrorPassesThroughTheExport) {
  Prepara({5001});
  form->Q_Relatorio->Close();
  form->Q_Relatorio->SQL()->Clear();
  form->Q_Relatorio->SQL()->Add("SELECT 5001 SEQUENCIAL_PEDIDO FROM DUAL");
  form->Q_Relatorio->Open();
  variavel = form.get();
  EXPECT_THROW(Exportada("ex_impressao_certificado_sanitario_quelmar_salbrino")(&variavel), EDatabaseError);
}

} // namespace
