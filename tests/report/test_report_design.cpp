/*
 * Tests ConstroiRelatorio, which builds a TReport from constexpr tables of TComponenteDesenho.
 * Banda<type> entries create bands, and Elemento<class> entries create elements hung on a band
 * named in Pai, with bounds, caption, font, memo lines and name/value property strings. A second
 * table is laid over the first by name: an entry changes only the fields it sets, Remove drops the
 * element, and an entry with a Classe adds one. Tables that name a missing band, a property the
 * element lacks, a repeated name or lines on a non-memo throw EInvalidArgument.
 */
#include <gtest/gtest.h>

#include "platform/report/report_design.h"
#include "platform/sys/exceptions.h"

namespace kelda {
namespace {

// Properties are name/value string pairs. "LeftRight" turns on the left and right frame lines
// only.
inline constexpr TPropriedadeDesenho Direita[] = {{"Alignment", "Right"}, {"Frame", "LeftRight"}};
inline constexpr TPropriedadeDesenho Pontilhada[] = {{"Shape", "HorLine"}, {"Dotted", "True"}};
inline constexpr const char* Linhas[] = {"um", "dois"};
// For bands, the fourth bound becomes the band height: 40 for Titulo and 60 for Resumo.
inline constexpr TComponenteDesenho Base[] = {
    {.Classe = Banda<TBandType::Title>, .Nome = "Titulo", .Limites = TLimites{0, 0, 0, 40}},
    {.Classe = Banda<TBandType::Summary>, .Nome = "Resumo", .Limites = TLimites{0, 0, 0, 60}},
    {.Classe = Elemento<TRLabel>,
     .Nome = "lblA",
     .Pai = "Titulo",
     .Limites = TLimites{2, 3, 100, 11},
     .Caption = "A",
     .Fonte = TFonteDesenho{.Tamanho = 6, .Estilo = 1u},
     .Propriedades = Direita},
    {.Classe = Elemento<TRMemo>, .Nome = "memo", .Pai = "Resumo", .Limites = TLimites{0, 0, 200, 30}, .Linhas = Linhas},
    {.Classe = Elemento<TRShape>,
     .Nome = "corte",
     .Pai = "Resumo",
     .Limites = TLimites{1, 50, 721, 1},
     .Propriedades = Pontilhada},
};
// lblA gets new bounds and a new caption but no font, so it keeps its base font. memo is removed,
// and lblNovo is new because it carries a Classe.
inline constexpr TComponenteDesenho Variante[] = {
    {.Nome = "lblA", .Limites = TLimites{5, 3, 90, 11}, .Caption = "B"},
    {.Nome = "memo", .Remove = true},
    {.Classe = Elemento<TRLabel>, .Nome = "lblNovo", .Pai = "Resumo", .Caption = "novo"},
};

TEST(ReportDesign, BuildsBandsAndElementsAndLaysDifferencesOver) {
  TReport base(nullptr);
  ConstroiRelatorio(base, Base);
  ASSERT_EQ(base.Bands().size(), 2u);
  EXPECT_EQ(base.FindBand("Resumo")->Height, 60);
  auto* a = base.Element<TRLabel>("lblA");
  EXPECT_EQ(a->Band(), base.FindBand("Titulo"));
  EXPECT_EQ(a->Caption, "A");
  EXPECT_EQ(a->Font.Size, 6);
  // Style 1u in the table comes out as a bold font.
  EXPECT_TRUE(a->Font.Bold);
  EXPECT_EQ(a->Alignment, TRAlignment::Right);
  EXPECT_TRUE(a->Frame.DrawLeft && a->Frame.DrawRight && !a->Frame.DrawTop);
  EXPECT_EQ(base.Element<TRMemo>("memo")->Lines.Count(), 2);
  auto* corte = base.Element<TRShape>("corte");
  EXPECT_TRUE(corte->Dotted);
  EXPECT_EQ(corte->Shape, TRShapeType::HorLine);

  TReport variante(nullptr);
  ConstroiRelatorio(variante, Base, Variante);
  auto* b = variante.Element<TRLabel>("lblA");
  EXPECT_EQ(b->Caption, "B");
  EXPECT_EQ(b->Left, 5);
  EXPECT_EQ(b->Font.Size, 6); // kept from the base
  EXPECT_EQ(variante.FindElement("memo"), nullptr);
  EXPECT_EQ(variante.Element<TRLabel>("lblNovo")->Band(), variante.FindBand("Resumo"));
}

TEST(ReportDesign, RejectsWhatTheElementCannotTake) {
  // Each of the four tables breaks one rule. Dotted is a shape property that a label lacks, and
  // Linhas is accepted only by memos.
  static constexpr TComponenteDesenho SemBanda[] = {{.Classe = Elemento<TRLabel>, .Nome = "x", .Pai = "Nada"}};
  static constexpr TPropriedadeDesenho Errada[] = {{"Dotted", "True"}};
  static constexpr TComponenteDesenho Propriedade[] = {
      {.Classe = Banda<TBandType::Title>, .Nome = "T"},
      {.Classe = Elemento<TRLabel>, .Nome = "x", .Pai = "T", .Propriedades = Errada}};
  static constexpr TComponenteDesenho Repetido[] = {{.Classe = Banda<TBandType::Title>, .Nome = "T"},
                                                    {.Classe = Banda<TBandType::Summary>, .Nome = "T"}};
  static constexpr TComponenteDesenho LinhasNoRotulo[] = {
      {.Classe = Banda<TBandType::Title>, .Nome = "T"},
      {.Classe = Elemento<TRLabel>, .Nome = "x", .Pai = "T", .Linhas = Linhas}};
  for (std::span<const TComponenteDesenho> d :
       {std::span<const TComponenteDesenho>(SemBanda), std::span<const TComponenteDesenho>(Propriedade),
        std::span<const TComponenteDesenho>(Repetido), std::span<const TComponenteDesenho>(LinhasNoRotulo)}) {
    // A fresh report for each table, so a partly built report cannot affect the next one.
    TReport r(nullptr);
    EXPECT_THROW(ConstroiRelatorio(r, d), EInvalidArgument);
  }
}

} // namespace

} // namespace kelda
