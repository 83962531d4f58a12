#pragma once
// Short-lived queries and shared pieces of the receiving-order detail form's units.

#include "platform/sys/variant.h"

#include <memory>
#include <span>
#include <string>

namespace kelda {

class TQuery;

namespace ordem_recebimento_detalhe {

inline constexpr const char* CaptionLiberar = "&Liberar Recepção";
inline constexpr const char* CaptionDesativar = "&Desativar Recepção";
inline constexpr const char* CaptionEncerrar = "&Encerrar Recepção";
inline constexpr const char* CaptionDesfazer = "&Desfazer Encerramento";

// A query on the library's alias with the statement's lines, freed with its owner pointer.
std::unique_ptr<TQuery> NovaConsulta(std::span<const char* const> linhas);

// Every parameter of that name (a name may stand several times in a statement) takes the value.
void DefineParametro(TQuery& query, const std::string& nome, const Variant& valor);

// The order's id, series and document (NUMERO_NOTA_ENTRADA as numero_documento) for the parameters of
// those names.
void DefineParametros(TQuery& query, const TQuery& cabecalho);

// A reception parameter of the list form's company (0 when absent or null).
int ParametroRecepcao(const char* coluna);

struct TContagemItens {
  int Programados = 0;
  int NaoProgramados = 0;
  int Rastreados = 0;
};
TContagemItens ContaItens(const Variant& IdRecepcaoProduto);

} // namespace ordem_recebimento_detalhe
} // namespace kelda
