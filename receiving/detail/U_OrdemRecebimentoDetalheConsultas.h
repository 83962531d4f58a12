#pragma once
// Short-lived queries and shared pieces of the receiving-order detail form's units.

#include "platform/sys/variant.h"

#include <span>
#include <string>

namespace kelda {

class TcxGrid;
class TcxGridDBTableView;
class TDataSource;
class TListaOrdemRecebimento;
class TQuery;

namespace ordem_recebimento_detalhe {

inline constexpr const char* CaptionLiberar = "&Liberar Recepção";
inline constexpr const char* CaptionDesativar = "&Desativar Recepção";
inline constexpr const char* CaptionEncerrar = "&Encerrar Recepção";
inline constexpr const char* CaptionDesfazer = "&Desfazer Encerramento";

// Every parameter of that name (a name may stand several times in a statement) takes the value.
// The order's id, series and document (NUMERO_NOTA_ENTRADA as numero_documento) for the parameters of
// those names.
void DefineParametros(TQuery& query, const TQuery& cabecalho);

// A reception parameter of the list form's company (0 when absent or null).
int ParametroRecepcao(const TListaOrdemRecebimento& Lista, const char* coluna);

struct TContagemItens {
  int Programados = 0;
  int NaoProgramados = 0;
  int Rastreados = 0;
};
TContagemItens ContaItens(const Variant& IdRecepcaoProduto);

// The columns of a read-only view: caption and field.
struct TColunaVisao {
  const char* Caption;
  const char* Campo;
};
// The view as the grid's level on the data source: read-only, no grouping, one column per entry.
void MontaVisao(TcxGridDBTableView& view, TcxGrid* grade, TDataSource* fonte, std::span<const TColunaVisao> colunas);

} // namespace ordem_recebimento_detalhe
} // namespace kelda
