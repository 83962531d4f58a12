/*
 * Builds a report's bands and elements from form-design table entries. ConstroiRelatorio merges
 * the base design with its differences through JuntaDesenho and hands each resulting entry, in
 * order, to Constroi. Constroi either creates a component, when the entry has a class, or finds an
 * existing one by name, then applies bounds, caption, font, lines, flags and the by-name
 * properties. An unnamed entry, a repeated name, a missing band or a property the component lacks
 * raises EInvalidArgument through Erro. Because parents are looked up by name, a band's entry must
 * come before the elements that name it as Pai.
 */
#include "platform/report/report_design.h"

#include "platform/sys/strutils.h"

#include <string_view>

namespace kelda {

namespace {

// Never returns, so each check in Constroi can go straight on to use what it checked; a null entry
// name prints as an empty pair of quotes.
[[noreturn]] void Erro(const TReport& r, const TComponenteDesenho& d, const std::string& motivo) {
  throw EInvalidArgument(std::string("Desenho de ") + r.ClassName() + ": componente \"" +
                         (d.Nome != nullptr ? d.Nome : "") + "\": " + motivo);
}

// Labels, including every TRLabel subclass, and memos carry a font; any other class yields
// nullptr, so Constroi refuses a Fonte on it.
TRFont* FonteDe(TComponent* c) {
  if (auto* l = dynamic_cast<TRLabel*>(c))
    return &l->Font;
  if (auto* m = dynamic_cast<TRMemo*>(c))
    return &m->Font;
  return nullptr;
}

bool Alinhamento(std::string_view v, TRAlignment& a) {
  if (v == "Left")
    a = TRAlignment::Left;
  else if (v == "Right")
    a = TRAlignment::Right;
  else if (v == "Center")
    a = TRAlignment::Center;
  else
    return false;
  return true;
}

// One property by name; false when the component has no such property or the value is not one of it.
bool Propriedade(TComponent* c, std::string_view nome, std::string_view valor) {
  // Any value other than exactly "True" clears a boolean, so "False" and a misspelling both set
  // false.
  const bool sim = valor == "True";
  auto* rotulo = dynamic_cast<TRLabel*>(c);
  auto* memo = dynamic_cast<TRMemo*>(c);
  auto* forma = dynamic_cast<TRShape*>(c);
  auto* imagem = dynamic_cast<TRImage*>(c);
  if (nome == "Alignment" && rotulo)
    return Alinhamento(valor, rotulo->Alignment);
  if (nome == "Alignment" && memo)
    return Alinhamento(valor, memo->Alignment);
  if (nome == "Justify" && memo) {
    memo->Justify = sim;
    return true;
  }
  if (nome == "Transparent" && rotulo) {
    rotulo->Transparent = sim;
    return true;
  }
  if (nome == "Whole" && rotulo) {
    rotulo->Whole = sim;
    return true;
  }
  if (nome == "Description" && rotulo) {
    rotulo->Description = std::string(valor);
    return true;
  }
  if (nome == "Frame" && (rotulo || memo)) {
    TRFrame& f = rotulo ? rotulo->Frame : memo->Frame;
    // "LeftRight" draws only the two sides and "All" draws all four; any other value clears every
    // side and returns false, so the entry is refused.
    f.DrawLeft = f.DrawRight = valor == "LeftRight" || valor == "All";
    f.DrawTop = f.DrawBottom = valor == "All";
    return valor == "LeftRight" || valor == "All";
  }
  if (nome == "Shape" && forma) {
    if (valor == "HorLine")
      forma->Shape = TRShapeType::HorLine;
    else if (valor == "VertLine")
      forma->Shape = TRShapeType::VertLine;
    else if (valor == "Rectangle")
      forma->Shape = TRShapeType::Rectangle;
    else
      return false;
    return true;
  }
  if (nome == "Dotted" && forma) {
    forma->Dotted = sim;
    return true;
  }
  if (nome == "Image" && imagem) {
    // Each mode sets at most one flag: "Unscaled" clears both Stretch and AutoSize.
    imagem->Stretch = valor == "Stretch";
    imagem->AutoSize = valor == "OwnSize";
    return valor == "Stretch" || valor == "OwnSize" || valor == "Unscaled";
  }
  if (nome == "Sharp" && imagem) {
    imagem->Sharp = sim;
    return true;
  }
  // Only bands take PrintIfEmpty; on an element the call falls through to false.
  if (nome == "PrintIfEmpty")
    if (auto* banda = dynamic_cast<TReportBand*>(c)) {
      banda->PrintIfEmpty = sim;
      return true;
    }
  return false;
}

void Constroi(TReport& r, const TComponenteDesenho& d) {
  if (d.Nome == nullptr)
    Erro(r, d, "sem nome");
  // Bands are searched before elements, so a band's name hides an element of the same name.
  TComponent* c = r.FindBand(d.Nome);
  if (c == nullptr)
    c = r.FindElement(d.Nome);
  // An entry without a class changes an existing component, as a differences table does.
  const bool novo = d.Classe != nullptr;
  if (novo && c != nullptr)
    Erro(r, d, "nome repetido");
  if (!novo && c == nullptr)
    Erro(r, d, "sem classe, e o relatório não tem um componente com esse nome");
  if (novo) {
    if (d.Pai != nullptr) {
      TReportBand* banda = r.FindBand(d.Pai);
      if (banda == nullptr)
        Erro(r, d, std::string("banda \"") + d.Pai + "\" não encontrada");
      c = d.Classe(*banda);
    } else {
      c = d.Classe(r);
    }
    c->SetName(d.Nome);
  }
  auto exige = [&](bool tem, const char* propriedade) {
    if (!tem)
      Erro(r, d, std::string("a classe ") + c->ClassName() + " não tem " + propriedade);
  };
  auto* banda = dynamic_cast<TReportBand*>(c);
  auto* elemento = dynamic_cast<TReportElement*>(c);
  // Past this check exactly one of banda and elemento is set, which the Limites and Enabled
  // branches rely on.
  exige(banda != nullptr || elemento != nullptr, "lugar num relatório");

  if (d.Limites) {
    if (banda) {
      // A band keeps only the height of its Limites; its width is the report's printable width.
      banda->Height = d.Limites->Height;
    } else {
      elemento->Left = d.Limites->Left;
      elemento->Top = d.Limites->Top;
      elemento->Width = d.Limites->Width;
      elemento->Height = d.Limites->Height;
    }
  }
  if (d.Caption != nullptr) {
    auto* rotulo = dynamic_cast<TRLabel*>(c);
    exige(rotulo != nullptr, "Caption");
    rotulo->Caption = d.Caption;
  }
  if (d.Fonte) {
    TRFont* fonte = FonteDe(c);
    exige(fonte != nullptr, "Font");
    if (d.Fonte->Nome != nullptr)
      fonte->Name = d.Fonte->Nome;
    // A zero size or a null name keeps the font's current value. A present Estilo replaces all
    // three flags, so fsBold alone clears Italic and Underline.
    if (d.Fonte->Tamanho != 0)
      fonte->Size = d.Fonte->Tamanho;
    if (d.Fonte->Estilo) {
      fonte->Bold = (*d.Fonte->Estilo & static_cast<unsigned>(fsBold)) != 0;
      fonte->Italic = (*d.Fonte->Estilo & static_cast<unsigned>(fsItalic)) != 0;
      fonte->Underline = (*d.Fonte->Estilo & static_cast<unsigned>(fsUnderline)) != 0;
    }
    if (d.Fonte->Cor)
      fonte->Color = static_cast<std::uint32_t>(*d.Fonte->Cor);
  }
  if (!d.Linhas.empty()) {
    auto* memo = dynamic_cast<TRMemo*>(c);
    exige(memo != nullptr, "linhas");
    // The entry's lines replace the memo's lines rather than adding to them.
    memo->Lines.Clear();
    for (const char* linha : d.Linhas)
      memo->Lines.Add(linha);
  }
  if (d.Visible) {
    exige(elemento != nullptr, "Visible");
    elemento->Visible = *d.Visible;
  }
  if (d.Enabled)
    (banda ? banda->Enabled : elemento->Enabled) = *d.Enabled;
  if (d.WordWrap) {
    if (auto* rotulo = dynamic_cast<TRLabel*>(c))
      rotulo->WordWrap = *d.WordWrap;
    else if (auto* memo = dynamic_cast<TRMemo*>(c))
      memo->WordWrap = *d.WordWrap;
    else
      exige(false, "WordWrap");
  }
  // These form properties have no counterpart on a report component, so any of them refuses the
  // entry.
  exige(!d.DataSource && !d.DataField && !d.DataSet && !d.DatabaseName && !d.ItemIndex && !d.Checked && !d.ReadOnly &&
            !d.CharCase && !d.Largura,
        "essas propriedades");
  for (const TPropriedadeDesenho& p : d.Propriedades)
    exige(Propriedade(c, p.Nome, p.Valor), p.Nome);
  // Ajuste runs last, so it sees the component with everything else already applied.
  if (d.Ajuste != nullptr)
    d.Ajuste(*c);
}

} // namespace

void ConstroiRelatorio(TReport& Relatorio, std::span<const TComponenteDesenho> Desenho,
                       std::span<const TComponenteDesenho> Diferencas) {
  // Entries are built one by one, so a refusal partway through leaves the earlier entries already
  // on the report.
  for (const TComponenteDesenho& e : JuntaDesenho(Desenho, Diferencas, Relatorio))
    Constroi(Relatorio, e);
}

} // namespace kelda
