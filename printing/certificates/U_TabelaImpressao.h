#pragma once
// A printed block as data: entries of line, column, value, style and condition over a context of the
// layout's own, and the one printer that walks them. The shared data blocks are such tables; a layout's
// footer can be one too.

#include "platform/textreport/rdprint.h"

#include <span>
#include <string>
#include <type_traits>

namespace kelda {

template <class Contexto> struct TEntradaImpressao {
  using TValor = std::string (*)(const Contexto&);
  using TCondicao = bool (*)(const Contexto&);
  // Prints the entry itself (a list of values, say), at its line and column plus the offset.
  using TAcao = void (*)(const Contexto&, const TEntradaImpressao&, int Deslocamento);

  int Linha = 0;
  int Coluna = 0;
  TValor Valor = nullptr;      // the value printed, or
  const char* Texto = nullptr; // a fixed text, or
  TAcao Acao = nullptr;        // a printing of its own
  int Estilo = rdstyle::Comp17;
  TCondicao Quando = nullptr;    // printed only when it holds; always without one
  const char* Prefixo = nullptr; // what an action puts before each value it prints
};

// Prints, in table order, every entry whose condition holds, each column shifted by the offset. An empty
// value prints nothing; a position the component refuses is skipped and the table goes on.
template <class Contexto>
void ImprimeTabela(TRDprint& Relatorio, const Contexto& Dados,
                   std::type_identity_t<std::span<const TEntradaImpressao<Contexto>>> Tabela, int Deslocamento = 0) {
  for (const TEntradaImpressao<Contexto>& e : Tabela) {
    if (e.Quando != nullptr && !e.Quando(Dados))
      continue;
    if (e.Acao != nullptr)
      e.Acao(Dados, e, Deslocamento);
    else if (e.Valor != nullptr)
      Relatorio.PrintTextStyled(e.Linha, e.Coluna + Deslocamento, e.Valor(Dados), e.Estilo);
    else if (e.Texto != nullptr)
      Relatorio.PrintTextStyled(e.Linha, e.Coluna + Deslocamento, e.Texto, e.Estilo);
  }
}

} // namespace kelda
