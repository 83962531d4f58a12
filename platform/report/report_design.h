#pragma once
// Report forms declared as data, on the form-design tables: a band is an entry of class Banda<type> whose
// Limites give its height; an element is an entry of class Elemento<T> whose Pai names its band and whose
// Limites give its position in pixels from the band's top-left corner. Caption, Fonte (points), Linhas
// (a memo's lines), Visible, Enabled and WordWrap set what their names say; the rest goes by name:
//   Alignment  Left | Right | Center          Frame  LeftRight | All
//   Shape      HorLine | VertLine | Rectangle Dotted True
//   Justify    True                          Image  Stretch | OwnSize | Unscaled
//   PrintIfEmpty True | False (bands)         Transparent True
//   Sharp      True (images)
//   Whole      True (labels: a number or code, printed whole or refused)
//   Description  the field's name for people, in a refusal (labels)
// A variant is the base design and a table of differences, as with screens.
//
//   inline constexpr TPropriedadeDesenho Direita[] = {{"Alignment", "Right"}};
//   inline constexpr TComponenteDesenho Desenho[] = {
//       {.Classe = Banda<TBandType::Title>, .Nome = "Titulo", .Limites = TLimites{0, 0, 0, 40}},
//       {.Classe = Elemento<TRLabel>, .Nome = "lblTitulo", .Pai = "Titulo", .Limites = TLimites{2, 2, 300, 19},
//        .Caption = "Recibo", .Fonte = TFonteDesenho{.Tamanho = 11}, .Propriedades = Direita}};
//   ConstroiRelatorio(report, Desenho);

#include "platform/report/report.h"
#include "platform/vcl/form_design.h"

namespace kelda {

template <TBandType Tipo> TComponent* Banda(TComponent& Relatorio) {
  auto& report = dynamic_cast<TReport&>(Relatorio);
  return report.CreateBand(Tipo);
}

template <class T> TComponent* Elemento(TComponent& Banda) {
  return new T(&dynamic_cast<TReportBand&>(Banda));
}

// The rule a report draws under its header, its column titles or above its footer.
inline constexpr TPropriedadeDesenho LinhaHorizontal[] = {{"Shape", "HorLine"}};

// Builds the bands and elements on the report in table order. A design naming an unknown band, a
// property its element lacks, or a name twice raises EInvalidArgument naming the entry.
void ConstroiRelatorio(TReport& Relatorio, std::span<const TComponenteDesenho> Desenho,
                       std::span<const TComponenteDesenho> Diferencas = {});

} // namespace kelda
