#pragma once
// What the slip forms' designs share: the property sets of their elements and the short forms of a
// variant's differences (a new place, a new caption, an element left out).

#include "platform/report/report_design.h"

#include <span>
#include <vector>

namespace kelda::bk_desenho {

inline constexpr unsigned Negrito = static_cast<unsigned>(fsBold);
inline constexpr TPropriedadeDesenho Esquerda[] = {{"Alignment", "Left"}};
inline constexpr TPropriedadeDesenho Direita[] = {{"Alignment", "Right"}};
inline constexpr TPropriedadeDesenho Centro[] = {{"Alignment", "Center"}};
inline constexpr TPropriedadeDesenho CentroMoldura[] = {{"Alignment", "Center"}, {"Frame", "LeftRight"}};
inline constexpr TPropriedadeDesenho Justificado[] = {{"Justify", "True"}};
inline constexpr TPropriedadeDesenho NaoJustificado[] = {{"Justify", "False"}};
inline constexpr TPropriedadeDesenho Esticada[] = {{"Image", "Stretch"}};
inline constexpr TPropriedadeDesenho TamanhoProprio[] = {{"Image", "OwnSize"}};
// The bar code: drawn bar by bar, so that no printer resolution smooths a bar into its neighbour.
inline constexpr TPropriedadeDesenho Barras[] = {{"Image", "Stretch"}, {"Sharp", "True"}};
inline constexpr TPropriedadeDesenho SemEscala[] = {{"Image", "Unscaled"}};
inline constexpr TPropriedadeDesenho Vertical[] = {{"Shape", "VertLine"}};
inline constexpr TPropriedadeDesenho Pontilhada[] = {{"Shape", "HorLine"}, {"Dotted", "True"}};

// A base element at another place.
constexpr TComponenteDesenho Em(const char* Nome, TLimites Limites) {
  return {.Nome = Nome, .Limites = Limites};
}
// A base label with another caption, and optionally at another place.
constexpr TComponenteDesenho Legenda(const char* Nome, const char* Texto) {
  return {.Nome = Nome, .Caption = Texto};
}
constexpr TComponenteDesenho Legenda(const char* Nome, TLimites Limites, const char* Texto) {
  return {.Nome = Nome, .Limites = Limites, .Caption = Texto};
}
// A new label of a band.
constexpr TComponenteDesenho Rotulo(const char* Nome, const char* Banda, TLimites Limites, TFonteDesenho Fonte,
                                    std::span<const TPropriedadeDesenho> Propriedades, const char* Texto = nullptr) {
  return {.Classe = Elemento<TRLabel>,
          .Nome = Nome,
          .Pai = Banda,
          .Limites = Limites,
          .Caption = Texto,
          .Fonte = Fonte,
          .Propriedades = Propriedades};
}
// A new stretched image of a band.
constexpr TComponenteDesenho Imagem(const char* Nome, const char* Banda, TLimites Limites) {
  return {.Classe = Elemento<TRImage>, .Nome = Nome, .Pai = Banda, .Limites = Limites, .Propriedades = Esticada};
}
constexpr TComponenteDesenho Sem(const char* Nome) {
  return {.Nome = Nome, .Remove = true};
}
// A 1-px rule from x0 to x1 at y (horizontal), or from y0 to y1 at x (vertical).
constexpr TComponenteDesenho RegraH(const char* Nome, const char* Banda, int y, int x0, int x1) {
  return {.Classe = Elemento<TRShape>,
          .Nome = Nome,
          .Pai = Banda,
          .Limites = TLimites{x0, y, x1 - x0, 1},
          .Propriedades = LinhaHorizontal};
}
constexpr TComponenteDesenho RegraV(const char* Nome, const char* Banda, int x, int y0, int y1) {
  return {.Classe = Elemento<TRShape>,
          .Nome = Nome,
          .Pai = Banda,
          .Limites = TLimites{x, y0, 1, y1 - y0},
          .Propriedades = Vertical};
}
// A base rule moved, by the same measures.
constexpr TComponenteDesenho RegraEmH(const char* Nome, int y, int x0, int x1) {
  return Em(Nome, TLimites{x0, y, x1 - x0, 1});
}
constexpr TComponenteDesenho RegraEmV(const char* Nome, int x, int y0, int y1) {
  return Em(Nome, TLimites{x, y0, 1, y1 - y0});
}

// The differences followed by the removal of every bank logo of the general form that they neither
// name nor keep (the logos of the banks in Ficam stay as the general form has them).
std::vector<TComponenteDesenho> SemOutrosLogos(std::span<const TComponenteDesenho> Diferencas,
                                               std::span<const char* const> Ficam = {});

} // namespace kelda::bk_desenho
