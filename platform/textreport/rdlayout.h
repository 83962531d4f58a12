#pragma once
// Positioned text declared as data: the way every certificate and guide layout prints on the text-mode
// report component.
//
// A layout is a table of entries over a context of its own (the host form, the page's totals, the captured
// texts): each entry prints at its line and column, in its style, a value taken from the context, a fixed
// text, or a printing of its own (a list of values), when its condition holds. One printer walks the table
// in order. A layout that is another's differences is the base table and a table of differences: an entry
// of the differences takes the place of the base entry with the same Item number, changing only what it
// gives (a new line and column, another source, a condition), removes it (Remove), or adds an item of its
// own. Item lines are the same kind of table printed with a line offset, one row at a time, inside an item
// area that breaks pages:
//
//   using Entrada = TEntradaTexto<Bloco>;
//   inline constexpr Entrada BlocoSalbrino[] = {
//       {.Linha = 29, .Coluna = 30, .Valor = Notas, .Item = 1},
//       {.Linha = 29, .Coluna = 132, .Valor = Graus, .Quando = ComGraus, .Item = 5},
//       {.Linha = 47, .Coluna = 150, .Valor = Ano, .Item = 20},
//   };
//   inline constexpr TDiferencaTexto<Bloco> BlocoVaduna[] = {
//       {.Item = 1, .Linha = 35},                                   // same column, same source
//       {.Item = 12, .Linha = 43, .Coluna = 36, .Valor = RodPlacas}, // another source
//   };
//   ImprimeTabela(*Form.RDprint1, bloco, BlocoSalbrino, BlocoVaduna);
//
//   inline constexpr Entrada LinhaItem[] = {{.Coluna = 8, .Valor = Descricao}, {.Coluna = 85, .Valor = Peso}};
//   TAreaItens area(*Form.RDprint1, {.Primeira = 17, .Linhas = 12}, [&] { ImprimeTabela(..., BlocoSalbrino); });
//   for (...) ImprimeTabela(*Form.RDprint1, item, LinhaItem, 0, area.Proxima()); // Linha 0 + the item's line
//
// Columns are shifted by the column offset of the call (the layouts' DeslocamentoColuna), lines by the line
// offset. An empty value prints nothing; a position the component refuses is skipped and the table goes on.
// The entries of one table that print on one line are the fields of that line: a value or text that would
// run into the next field to its right (the nearest entry of the line in force) ends before that field's
// column, so no field hides another; entries at the same column overprint (a label and the text after its
// blanks).

#include "platform/textreport/rdprint.h"

#include <algorithm>
#include <array>
#include <functional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

namespace kelda {

template <class Contexto> struct TEntradaTexto {
  using TValor = std::string (*)(const Contexto&);
  using TCondicao = bool (*)(const Contexto&);
  // Prints the entry itself (a list of values, say), at its line and column plus the column offset.
  using TAcao = void (*)(const Contexto&, const TEntradaTexto&, int Deslocamento);

  int Linha = 0;
  int Coluna = 0;
  TValor Valor = nullptr;      // the value printed, or
  const char* Texto = nullptr; // a fixed text, or
  TAcao Acao = nullptr;        // a printing of its own
  int Estilo = rdstyle::Comp17;
  TCondicao Quando = nullptr;    // printed only when it holds; always without one
  const char* Prefixo = nullptr; // what an action puts before each value it prints
  int Item = 0;                  // the item's number, by which a table of differences names it
};

// What a layout changes of its base's entry Item; what it leaves unset stays as the base has it.
template <class Contexto> struct TDiferencaTexto {
  int Item = 0;
  int Linha = 0;
  int Coluna = 0;
  typename TEntradaTexto<Contexto>::TValor Valor = nullptr;
  const char* Texto = nullptr;
  typename TEntradaTexto<Contexto>::TAcao Acao = nullptr;
  int Estilo = -1;
  typename TEntradaTexto<Contexto>::TCondicao Quando = nullptr;
  const char* Prefixo = nullptr;
  bool Remove = false; // the base's item is not printed
  bool Sempre = false; // the base's condition is dropped
};

namespace rdlayout_detalhe {

template <class Contexto>
void Imprime(TRDprint& Relatorio, const Contexto& Dados, TEntradaTexto<Contexto> e, int Deslocamento,
             int DeslocamentoLinha, int ProximoCampo) {
  e.Linha += DeslocamentoLinha;
  const int proximo = ProximoCampo > 0 ? ProximoCampo + Deslocamento : 0;
  if (e.Acao != nullptr)
    e.Acao(Dados, e, Deslocamento);
  else if (e.Valor != nullptr)
    Relatorio.PrintFieldStyled(e.Linha, e.Coluna + Deslocamento, e.Valor(Dados), e.Estilo, proximo);
  else if (e.Texto != nullptr)
    Relatorio.PrintFieldStyled(e.Linha, e.Coluna + Deslocamento, e.Texto, e.Estilo, proximo);
}

// Prints the entries in force, in order, each bounded by the next field of its line.
template <class Contexto>
void ImprimeCampos(TRDprint& Relatorio, const Contexto& Dados, std::vector<TEntradaTexto<Contexto>> Entradas,
                   int Deslocamento, int DeslocamentoLinha) {
  std::erase_if(Entradas, [&](const TEntradaTexto<Contexto>& e) { return e.Quando != nullptr && !e.Quando(Dados); });
  for (const TEntradaTexto<Contexto>& e : Entradas) {
    int proximo = 0;
    for (const TEntradaTexto<Contexto>& outra : Entradas)
      if (outra.Linha == e.Linha && outra.Coluna > e.Coluna && (proximo == 0 || outra.Coluna < proximo))
        proximo = outra.Coluna;
    Imprime(Relatorio, Dados, e, Deslocamento, DeslocamentoLinha, proximo);
  }
}

// The base entry with what the difference gives laid over it. A source given replaces all three sources.
template <class Contexto>
constexpr TEntradaTexto<Contexto> Aplica(TEntradaTexto<Contexto> e, const TDiferencaTexto<Contexto>& d) {
  if (d.Linha != 0)
    e.Linha = d.Linha;
  if (d.Coluna != 0)
    e.Coluna = d.Coluna;
  if (d.Valor != nullptr || d.Texto != nullptr || d.Acao != nullptr) {
    e.Valor = d.Valor;
    e.Texto = d.Texto;
    e.Acao = d.Acao;
  }
  if (d.Estilo >= 0)
    e.Estilo = d.Estilo;
  if (d.Quando != nullptr)
    e.Quando = d.Quando;
  else if (d.Sempre)
    e.Quando = nullptr;
  if (d.Prefixo != nullptr)
    e.Prefixo = d.Prefixo;
  return e;
}

template <class Contexto> constexpr TEntradaTexto<Contexto> Nova(const TDiferencaTexto<Contexto>& d) {
  return Aplica(TEntradaTexto<Contexto>{.Item = d.Item}, d);
}

} // namespace rdlayout_detalhe

// Prints, in table order, every entry whose condition holds, each column shifted by the offset and each
// line by the line offset.
template <class Contexto>
void ImprimeTabela(TRDprint& Relatorio, const Contexto& Dados,
                   std::type_identity_t<std::span<const TEntradaTexto<Contexto>>> Tabela, int Deslocamento = 0,
                   int DeslocamentoLinha = 0) {
  rdlayout_detalhe::ImprimeCampos(Relatorio, Dados, std::vector<TEntradaTexto<Contexto>>(Tabela.begin(), Tabela.end()),
                                  Deslocamento, DeslocamentoLinha);
}

// The base table as the differences make it: the base's items in the base's order, each changed or removed
// by its difference, then the items the differences add, in their order.
template <class Contexto>
void ImprimeTabela(TRDprint& Relatorio, const Contexto& Dados,
                   std::type_identity_t<std::span<const TEntradaTexto<Contexto>>> Base,
                   std::type_identity_t<std::span<const TDiferencaTexto<Contexto>>> Diferencas, int Deslocamento = 0,
                   int DeslocamentoLinha = 0) {
  auto diferenca = [&](int item) -> const TDiferencaTexto<Contexto>* {
    if (item != 0)
      for (const TDiferencaTexto<Contexto>& d : Diferencas)
        if (d.Item == item)
          return &d;
    return nullptr;
  };
  std::vector<TEntradaTexto<Contexto>> tabela;
  for (const TEntradaTexto<Contexto>& e : Base) {
    const TDiferencaTexto<Contexto>* d = diferenca(e.Item);
    if (d == nullptr)
      tabela.push_back(e);
    else if (!d->Remove)
      tabela.push_back(rdlayout_detalhe::Aplica(e, *d));
  }
  for (const TDiferencaTexto<Contexto>& d : Diferencas) {
    bool naBase = false;
    for (const TEntradaTexto<Contexto>& e : Base)
      naBase = naBase || (d.Item != 0 && e.Item == d.Item);
    if (!naBase && !d.Remove)
      tabela.push_back(rdlayout_detalhe::Nova(d));
  }
  rdlayout_detalhe::ImprimeCampos(Relatorio, Dados, std::move(tabela), Deslocamento, DeslocamentoLinha);
}

// A table of differences laid over another, for a layout given as the differences of a layout that is
// itself given by differences: each entry of Sobre changes what it gives of the entry of Base with its Item.
// Every item of Sobre must be in Base (an error otherwise: at compile time when the table is a constant).
template <class Contexto, std::size_t N, std::size_t M>
constexpr std::array<TDiferencaTexto<Contexto>, N> Sobrepoe(const TDiferencaTexto<Contexto> (&Base)[N],
                                                            const TDiferencaTexto<Contexto> (&Sobre)[M]) {
  std::array<TDiferencaTexto<Contexto>, N> tabela{};
  for (std::size_t i = 0; i < N; ++i)
    tabela[i] = Base[i];
  for (const TDiferencaTexto<Contexto>& s : Sobre) {
    std::size_t i = 0;
    while (i < N && tabela[i].Item != s.Item)
      ++i;
    if (i == N)
      throw "Sobrepoe: item fora da tabela base";
    TDiferencaTexto<Contexto>& d = tabela[i];
    if (s.Linha != 0)
      d.Linha = s.Linha;
    if (s.Coluna != 0)
      d.Coluna = s.Coluna;
    if (s.Valor != nullptr || s.Texto != nullptr || s.Acao != nullptr) {
      d.Valor = s.Valor;
      d.Texto = s.Texto;
      d.Acao = s.Acao;
    }
    if (s.Estilo >= 0)
      d.Estilo = s.Estilo;
    if (s.Quando != nullptr)
      d.Quando = s.Quando;
    if (s.Sempre) {
      d.Quando = nullptr;
      d.Sempre = true;
    }
    if (s.Prefixo != nullptr)
      d.Prefixo = s.Prefixo;
    d.Remove = d.Remove || s.Remove;
  }
  return tabela;
}

// The lines of a page that take item lines: the first one and how many.
struct TGeometriaItens {
  int Primeira = 1;
  int Linhas = 1;
};

// The first line a table prints on (0 for an empty table), whatever its conditions.
template <class Contexto>
constexpr int PrimeiraLinha(std::type_identity_t<std::span<const TEntradaTexto<Contexto>>> Tabela) {
  int primeira = 0;
  for (const TEntradaTexto<Contexto>& e : Tabela)
    if (primeira == 0 || e.Linha < primeira)
      primeira = e.Linha;
  return primeira;
}

// An item area above the page block that closes its pages: the lines from the block's first line on are the
// block's, so a page whose block would print over an item line takes one item (or more) fewer, and no number of
// an item lies under the block. 0: no block below the area.
constexpr TGeometriaItens AcimaDoBloco(TGeometriaItens Area, int PrimeiraLinhaDoBloco) {
  if (PrimeiraLinhaDoBloco > 0 && Area.Primeira + Area.Linhas > PrimeiraLinhaDoBloco)
    Area.Linhas = std::max(1, PrimeiraLinhaDoBloco - Area.Primeira);
  return Area;
}

// An item area that breaks pages: Proxima gives the line of the next item line, and when the area of the
// page is full it first closes the page (the layout's page block), begins the next page and starts again
// at the first line. The page that is open at the end is the layout's to close.
class TAreaItens {
public:
  TAreaItens(TRDprint& Relatorio, TGeometriaItens Geometria, std::function<void()> FechaPagina)
      : FRelatorio(Relatorio), FGeometria(Geometria), FFechaPagina(std::move(FechaPagina)), FLinha(Geometria.Primeira) {
  }

  int Linha() const { return FLinha; }                        // the line the next item goes to
  int Usadas() const { return FLinha - FGeometria.Primeira; } // item lines used on this page
  bool Cheia() const { return Usadas() >= FGeometria.Linhas; }
  int Ultima() const { return FGeometria.Primeira + FGeometria.Linhas - 1; }

  // Closes the page and begins the next.
  void Quebra() {
    if (FFechaPagina)
      FFechaPagina();
    FRelatorio.NewPage();
    FLinha = FGeometria.Primeira;
  }
  int Proxima() {
    if (Cheia())
      Quebra();
    return FLinha++;
  }
  // The next line without a page break, even beyond the area: a line that belongs to the one before it.
  int Seguinte() { return FLinha++; }

private:
  TRDprint& FRelatorio;
  TGeometriaItens FGeometria;
  std::function<void()> FFechaPagina;
  int FLinha;
};

} // namespace kelda
