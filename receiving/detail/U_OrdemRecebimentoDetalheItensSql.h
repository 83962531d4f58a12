/*
 * Holds the SQL texts for a receiving order's item grids and editors. Each statement is an array
 * of C strings, one line of SQL per element, and each look-up is a single string that the caller
 * finishes by appending text. The programmed-item set and the entry-form set each pair a read with
 * insert, update and delete statements. The read joins warehouse, destination, room, address,
 * category and PCP table; the write statements use bind names that match the read's columns and
 * key the update and delete on an OLD_ id. SqlDestino builds the destination query at run time
 * from two flags, and ConsultaDestino is declared to hand that query back already opened.
 */
#pragma once
// The SQL of a receiving order's items: the programmed items and the entry forms with their update
// statements, the destination query the item checks and editors share, the product reads of the
// standard-weight and receiving-form rules, and the editors' look-ups. One literal a line.

#include "platform/classes/owned.h"
#include "platform/sys/variant.h"

#include <string>

namespace kelda {
// Forward declaration, enough for the header to name Owned<TQuery> in ConsultaDestino without
// including the query header.
class TQuery;
}

namespace kelda::ordem_recebimento_detalhe {

// clang-format off
inline constexpr const char* SqlItemProgramado[] = {
    "SELECT recepcao.ID_RECEPCAO_ITEM_PROGRAMADO, recepcao.ID_RECEPCAO_PRODUTO, recepcao.SEQUENCIAL_PRODUTO,",
    "       recepcao.CODIGO_ALMOXARIFADO, recepcao.ID_DESTINO_RECEPCAO_PRODUTO, recepcao.FORMA_ENTRADA,",
    "       recepcao.ID_CATEGORIA_RECEPCAO_PRODUTO, recepcao.ID_TABELA_PCP, recepcao.PROGRAMA_QUANTIDADE,",
    "       recepcao.QUANTIDADE_PROGRAMADA, recepcao.PALETIZAR, recepcao.IMPRIMIR_ETIQUETA, recepcao.GANCHEIRA,",
    "       recepcao.QUANTIDADE_GANCHEIRA, recepcao.TIPO_PALLET, recepcao.ID_MODELO_PALLET,",
    "       recepcao.IGNORAR_PESO_PADRAO,",
    "       almoxarifado.NOME NOME_ALMOXARIFADO,",
    "       produto.CODIGO_PRODUTO, produto.DESCRICAO DESCRICAO_PRODUTO, produto.PERMITE_PESO_PADRAO,",
    "       produto.MOVIMENTACAO_PRODUCAO, produto.FORMA_MOVIMENTACAO, produto.FORMA_RECEBIMENTO,",
    "       produto.IMPRIMIR_ETIQUETA_PRODUTO, produto.PALETIZACAO_OBRIGATORIA,",
    "       destino.TIPO_ESTOQUE, destino.DESCRICAO DESCRICAO_DESTINO, destino.CODIGO_DESTINO,",
    "       categoria.CODIGO_CATEGORIA, categoria.DESCRICAO_CATEGORIA,",
    "       pcp.DESCRICAO DESCRICAO_TABELA_PCP,",
    "       DECODE(recepcao.FORMA_ENTRADA, 'L', 'Leitor', 'B', 'Balança', 'P', 'Peso Padrão', 'Manual')",
    "         DESCRICAO_FORMA_ENTRADA,",
    "       DECODE(destino.TIPO_ESTOQUE, 'P', NULL, camara.DESCRICAO) DESCRICAO_CAMARA,",
    "       DECODE(destino.TIPO_ESTOQUE, 'P', NULL, endereco.DESCRICAO) DESCRICAO_ENDERECO,",
    "       CASE WHEN recepcao.ID_TABELA_PCP IS NULL",
    "            THEN DECODE(destino.TIPO_ESTOQUE, 'E', endereco.DESCRICAO, camara.DESCRICAO)",
    "            ELSE 'OP ' || recepcao.ID_TABELA_PCP END DESCRICAO_CAMARA_ENDERECO,",
    "       NVL(recepcao.DATA_RECEPCAO, ordem.DATA_RECEPCAO) DATA_RECEPCAO",
    "  FROM KELDA_VEN.RECEPCAO_ITEM_PROGRAMADO recepcao",
    "  LEFT JOIN KELDA_MAT.ALMOXARIFADO almoxarifado ON almoxarifado.CODIGO_ALMOXARIFADO = recepcao.CODIGO_ALMOXARIFADO",
    "  LEFT JOIN KELDA_VEN.PRODUTO produto ON produto.SEQUENCIAL_PRODUTO = recepcao.SEQUENCIAL_PRODUTO",
    "  LEFT JOIN KELDA_VEN.DESTINO_RECEPCAO_PRODUTO destino",
    "    ON destino.ID_DESTINO_RECEPCAO_PRODUTO = recepcao.ID_DESTINO_RECEPCAO_PRODUTO",
    "  LEFT JOIN KELDA_MAT.CAMARA camara ON camara.ID_CAMARA = destino.ID_CAMARA",
    "  LEFT JOIN KELDA_MAT.ENDERECO_ALMOXARIFADO endereco",
    "    ON endereco.ID_ENDERECO_ALMOXARIFADO = destino.ID_ENDERECO_ALMOXARIFADO",
    "  LEFT JOIN KELDA_VEN.CATEGORIA_RECEPCAO_PRODUTO categoria",
    "    ON categoria.ID_CATEGORIA_RECEPCAO_PRODUTO = recepcao.ID_CATEGORIA_RECEPCAO_PRODUTO",
    "  LEFT JOIN KELDA_PCP.TABELA_PCP pcp ON pcp.ID_TABELA_PCP = recepcao.ID_TABELA_PCP",
    "  LEFT JOIN KELDA_VEN.RECEPCAO_PRODUTO ordem ON ordem.ID_RECEPCAO_PRODUTO = recepcao.ID_RECEPCAO_PRODUTO",
    " WHERE recepcao.ID_RECEPCAO_PRODUTO = :id_recepcao_produto",
    " ORDER BY produto.DESCRICAO",
};

// Writes 18 columns, and the key ID_RECEPCAO_ITEM_PROGRAMADO comes in as a parameter, so the
// caller must supply it. DATA_RECEPCAO here is the item's own column, while SqlItemProgramado
// reads it as NVL of the item's date and the order's date. A value taken from that read can
// therefore be the order's date, and saving it stores it on the item.
inline constexpr const char* SqlInsereItemProgramado[] = {
    "INSERT INTO KELDA_VEN.RECEPCAO_ITEM_PROGRAMADO",
    "  (ID_RECEPCAO_ITEM_PROGRAMADO, ID_RECEPCAO_PRODUTO, SEQUENCIAL_PRODUTO, CODIGO_ALMOXARIFADO,",
    "   ID_DESTINO_RECEPCAO_PRODUTO, FORMA_ENTRADA, ID_CATEGORIA_RECEPCAO_PRODUTO, ID_TABELA_PCP,",
    "   PROGRAMA_QUANTIDADE, QUANTIDADE_PROGRAMADA, PALETIZAR, IMPRIMIR_ETIQUETA, GANCHEIRA,",
    "   QUANTIDADE_GANCHEIRA, DATA_RECEPCAO, TIPO_PALLET, ID_MODELO_PALLET, IGNORAR_PESO_PADRAO)",
    "VALUES",
    "  (:ID_RECEPCAO_ITEM_PROGRAMADO, :ID_RECEPCAO_PRODUTO, :SEQUENCIAL_PRODUTO, :CODIGO_ALMOXARIFADO,",
    "   :ID_DESTINO_RECEPCAO_PRODUTO, :FORMA_ENTRADA, :ID_CATEGORIA_RECEPCAO_PRODUTO, :ID_TABELA_PCP,",
    "   :PROGRAMA_QUANTIDADE, :QUANTIDADE_PROGRAMADA, :PALETIZAR, :IMPRIMIR_ETIQUETA, :GANCHEIRA,",
    "   :QUANTIDADE_GANCHEIRA, :DATA_RECEPCAO, :TIPO_PALLET, :ID_MODELO_PALLET, :IGNORAR_PESO_PADRAO)",
};

// The key itself is among the SET columns, so an edit may change it. The row is found by
// OLD_ID_RECEPCAO_ITEM_PROGRAMADO, the key as it was before the edit; binding the new key there
// would miss a renumbered row.
inline constexpr const char* SqlAlteraItemProgramado[] = {
    "UPDATE KELDA_VEN.RECEPCAO_ITEM_PROGRAMADO",
    "   SET ID_RECEPCAO_ITEM_PROGRAMADO = :ID_RECEPCAO_ITEM_PROGRAMADO,",
    "       ID_RECEPCAO_PRODUTO = :ID_RECEPCAO_PRODUTO,",
    "       SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO,",
    "       CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO,",
    "       ID_DESTINO_RECEPCAO_PRODUTO = :ID_DESTINO_RECEPCAO_PRODUTO,",
    "       FORMA_ENTRADA = :FORMA_ENTRADA,",
    "       ID_CATEGORIA_RECEPCAO_PRODUTO = :ID_CATEGORIA_RECEPCAO_PRODUTO,",
    "       ID_TABELA_PCP = :ID_TABELA_PCP,",
    "       PROGRAMA_QUANTIDADE = :PROGRAMA_QUANTIDADE,",
    "       QUANTIDADE_PROGRAMADA = :QUANTIDADE_PROGRAMADA,",
    "       PALETIZAR = :PALETIZAR,",
    "       IMPRIMIR_ETIQUETA = :IMPRIMIR_ETIQUETA,",
    "       GANCHEIRA = :GANCHEIRA,",
    "       QUANTIDADE_GANCHEIRA = :QUANTIDADE_GANCHEIRA,",
    "       DATA_RECEPCAO = :DATA_RECEPCAO,",
    "       TIPO_PALLET = :TIPO_PALLET,",
    "       ID_MODELO_PALLET = :ID_MODELO_PALLET,",
    "       IGNORAR_PESO_PADRAO = :IGNORAR_PESO_PADRAO",
    " WHERE ID_RECEPCAO_ITEM_PROGRAMADO = :OLD_ID_RECEPCAO_ITEM_PROGRAMADO",
};

// Deletes by the key as it was loaded (OLD_ prefix), matching the update's WHERE.
inline constexpr const char* SqlExcluiItemProgramado[] = {
    "DELETE FROM KELDA_VEN.RECEPCAO_ITEM_PROGRAMADO",
    " WHERE ID_RECEPCAO_ITEM_PROGRAMADO = :OLD_ID_RECEPCAO_ITEM_PROGRAMADO",
};

// Uses the same joins and derived text as SqlItemProgramado, but without the product, pallet,
// standard-weight and date columns, and ordered by destination. In both reads FORMA_ENTRADA 'L',
// 'B' and 'P' get their names, and anything else, NULL included, reads 'Manual'. Room and address
// are NULL for stock type 'P'. DESCRICAO_CAMARA_ENDERECO is 'OP ' plus the PCP id when one is set:
// ID_TABELA_PCP 15 gives 'OP 15'. Otherwise it is the address for type 'E' and the room for any
// other type.
inline constexpr const char* SqlFormaEntrada[] = {
    "SELECT recepcao.ID_RECEPCAO_FORMA_ENTRADA, recepcao.ID_RECEPCAO_PRODUTO, recepcao.CODIGO_ALMOXARIFADO,",
    "       recepcao.ID_DESTINO_RECEPCAO_PRODUTO, recepcao.FORMA_ENTRADA, recepcao.ID_CATEGORIA_RECEPCAO_PRODUTO,",
    "       recepcao.ID_TABELA_PCP, recepcao.PROGRAMA_QUANTIDADE, recepcao.QUANTIDADE_PROGRAMADA,",
    "       recepcao.PALETIZAR, recepcao.IMPRIMIR_ETIQUETA, recepcao.GANCHEIRA, recepcao.QUANTIDADE_GANCHEIRA,",
    "       almoxarifado.NOME NOME_ALMOXARIFADO,",
    "       destino.TIPO_ESTOQUE, destino.DESCRICAO DESCRICAO_DESTINO, destino.CODIGO_DESTINO,",
    "       categoria.CODIGO_CATEGORIA, categoria.DESCRICAO_CATEGORIA,",
    "       pcp.DESCRICAO DESCRICAO_TABELA_PCP,",
    "       DECODE(recepcao.FORMA_ENTRADA, 'L', 'Leitor', 'B', 'Balança', 'P', 'Peso Padrão', 'Manual')",
    "         DESCRICAO_FORMA_ENTRADA,",
    "       DECODE(destino.TIPO_ESTOQUE, 'P', NULL, camara.DESCRICAO) DESCRICAO_CAMARA,",
    "       DECODE(destino.TIPO_ESTOQUE, 'P', NULL, endereco.DESCRICAO) DESCRICAO_ENDERECO,",
    "       CASE WHEN recepcao.ID_TABELA_PCP IS NULL",
    "            THEN DECODE(destino.TIPO_ESTOQUE, 'E', endereco.DESCRICAO, camara.DESCRICAO)",
    "            ELSE 'OP ' || recepcao.ID_TABELA_PCP END DESCRICAO_CAMARA_ENDERECO",
    "  FROM KELDA_VEN.RECEPCAO_FORMA_ENTRADA recepcao",
    "  LEFT JOIN KELDA_MAT.ALMOXARIFADO almoxarifado ON almoxarifado.CODIGO_ALMOXARIFADO = recepcao.CODIGO_ALMOXARIFADO",
    "  LEFT JOIN KELDA_VEN.DESTINO_RECEPCAO_PRODUTO destino",
    "    ON destino.ID_DESTINO_RECEPCAO_PRODUTO = recepcao.ID_DESTINO_RECEPCAO_PRODUTO",
    "  LEFT JOIN KELDA_MAT.CAMARA camara ON camara.ID_CAMARA = destino.ID_CAMARA",
    "  LEFT JOIN KELDA_MAT.ENDERECO_ALMOXARIFADO endereco",
    "    ON endereco.ID_ENDERECO_ALMOXARIFADO = destino.ID_ENDERECO_ALMOXARIFADO",
    "  LEFT JOIN KELDA_VEN.CATEGORIA_RECEPCAO_PRODUTO categoria",
    "    ON categoria.ID_CATEGORIA_RECEPCAO_PRODUTO = recepcao.ID_CATEGORIA_RECEPCAO_PRODUTO",
    "  LEFT JOIN KELDA_PCP.TABELA_PCP pcp ON pcp.ID_TABELA_PCP = recepcao.ID_TABELA_PCP",
    " WHERE recepcao.ID_RECEPCAO_PRODUTO = :id_recepcao_produto",
    " ORDER BY destino.DESCRICAO",
};

// Writes 13 columns, with the key supplied by the caller as for the programmed items; there are no
// product, date or pallet columns here.
inline constexpr const char* SqlInsereFormaEntrada[] = {
    "INSERT INTO KELDA_VEN.RECEPCAO_FORMA_ENTRADA",
    "  (ID_RECEPCAO_FORMA_ENTRADA, ID_RECEPCAO_PRODUTO, CODIGO_ALMOXARIFADO, ID_DESTINO_RECEPCAO_PRODUTO,",
    "   FORMA_ENTRADA, ID_CATEGORIA_RECEPCAO_PRODUTO, ID_TABELA_PCP, PROGRAMA_QUANTIDADE, QUANTIDADE_PROGRAMADA,",
    "   PALETIZAR, IMPRIMIR_ETIQUETA, GANCHEIRA, QUANTIDADE_GANCHEIRA)",
    "VALUES",
    "  (:ID_RECEPCAO_FORMA_ENTRADA, :ID_RECEPCAO_PRODUTO, :CODIGO_ALMOXARIFADO, :ID_DESTINO_RECEPCAO_PRODUTO,",
    "   :FORMA_ENTRADA, :ID_CATEGORIA_RECEPCAO_PRODUTO, :ID_TABELA_PCP, :PROGRAMA_QUANTIDADE, :QUANTIDADE_PROGRAMADA,",
    "   :PALETIZAR, :IMPRIMIR_ETIQUETA, :GANCHEIRA, :QUANTIDADE_GANCHEIRA)",
};

// Same pattern as the programmed-item update: the key can be rewritten and the row is found by
// OLD_ID_RECEPCAO_FORMA_ENTRADA.
inline constexpr const char* SqlAlteraFormaEntrada[] = {
    "UPDATE KELDA_VEN.RECEPCAO_FORMA_ENTRADA",
    "   SET ID_RECEPCAO_FORMA_ENTRADA = :ID_RECEPCAO_FORMA_ENTRADA,",
    "       ID_RECEPCAO_PRODUTO = :ID_RECEPCAO_PRODUTO,",
    "       CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO,",
    "       ID_DESTINO_RECEPCAO_PRODUTO = :ID_DESTINO_RECEPCAO_PRODUTO,",
    "       FORMA_ENTRADA = :FORMA_ENTRADA,",
    "       ID_CATEGORIA_RECEPCAO_PRODUTO = :ID_CATEGORIA_RECEPCAO_PRODUTO,",
    "       ID_TABELA_PCP = :ID_TABELA_PCP,",
    "       PROGRAMA_QUANTIDADE = :PROGRAMA_QUANTIDADE,",
    "       QUANTIDADE_PROGRAMADA = :QUANTIDADE_PROGRAMADA,",
    "       PALETIZAR = :PALETIZAR,",
    "       IMPRIMIR_ETIQUETA = :IMPRIMIR_ETIQUETA,",
    "       GANCHEIRA = :GANCHEIRA,",
    "       QUANTIDADE_GANCHEIRA = :QUANTIDADE_GANCHEIRA",
    " WHERE ID_RECEPCAO_FORMA_ENTRADA = :OLD_ID_RECEPCAO_FORMA_ENTRADA",
};

// Deletes by the loaded key, as the update does.
inline constexpr const char* SqlExcluiFormaEntrada[] = {
    "DELETE FROM KELDA_VEN.RECEPCAO_FORMA_ENTRADA",
    " WHERE ID_RECEPCAO_FORMA_ENTRADA = :OLD_ID_RECEPCAO_FORMA_ENTRADA",
};

// The product reads of the standard-weight rules and of the label and receiving-form rules.
inline constexpr const char* SqlProdutoPesoPadrao[] = {
    "select permite_peso_padrao, tipo_peso_padrao",
    "  from kelda_ven.produto",
    " where codigo_produto = :codigo_produto",
};

// Returns a row only when the product allows standard weight (1) with type 'A', so an empty result
// means no automatic standard weight. TARA_TOTAL wraps each tare in NVL so a missing one counts as
// zero: 0.5, NULL and 1.2 give 1.7, where the plain sum would be NULL.
inline constexpr const char* SqlProdutoPesoPadraoAutomatico[] = {
    "select /*PRG #000*/ sequencial_produto, codigo_produto, permite_peso_padrao, tipo_peso_padrao,",
    "       nvl(tara_producao, 0) + nvl(tara_carretilha, 0) + nvl(tara_gancheira, 0) TARA_TOTAL, peso_liquido",
    "  from kelda_ven.produto",
    " where codigo_produto = :codigo_produto",
    "   and permite_peso_padrao = 1",
    "   and tipo_peso_padrao = 'A'",
};

// The same three rule columns as SqlRegrasProdutoPorCodigo, for callers that hold the product's
// sequential number instead of its code.
inline constexpr const char* SqlRegrasProdutoPorSequencial[] = {
    "select imprimir_etiqueta_produto, PALETIZACAO_OBRIGATORIA, FORMA_RECEBIMENTO",
    "  from kelda_ven.produto",
    " where sequencial_produto = :sequencial_produto",
};

// Keyed on the product code, for callers that have only what the user typed.
inline constexpr const char* SqlRegrasProdutoPorCodigo[] = {
    "select imprimir_etiqueta_produto, PALETIZACAO_OBRIGATORIA, FORMA_RECEBIMENTO",
    "  from kelda_ven.produto",
    " where codigo_produto = :codigo_produto",
};

// The products shipped in the order's outgoing invoice (an NF-e cancellation).
inline constexpr const char* SqlProdutoNotaSaida[] = {
    "select p.sequencial_produto, p.codigo_produto, p.descricao, p.PERMITE_PESO_PADRAO, p.MOVIMENTACAO_PRODUCAO,",
    "       p.FORMA_MOVIMENTACAO, p.FORMA_RECEBIMENTO, p.IMPRIMIR_ETIQUETA_PRODUTO",
    "  from kelda_ven.produto p, kelda_ven.item_pedido_lote ipl, kelda_ven.item_pedido ip, kelda_ven.pedido pd,",
    "       kelda_mat.nota_saida ns",
    " where ip.sequencial_produto = p.sequencial_produto",
    "   and ipl.sequencial_item_pedido = ip.sequencial_item_pedido",
    "   and pd.sequencial_pedido = ip.sequencial_pedido",
    "   and ns.sequencial_pedido = pd.sequencial_pedido",
    "   and p.movimentacao_producao = 'A'",
    "   and ns.sequencial_nota_saida = :sequencial_nota_saida",
    "   and p.codigo_produto = :codigo_produto",
};

// ---- the editors' look-ups (the dialog adds its search condition) -------------------------------------------

// Followed by the order's purchase-order year and number.
inline constexpr const char* SqlPesquisaProdutoCompraBrc =
    "select p.descricao_faturamento \"Produto\", p.codigo_produto \"Código\" from kelda_ven.produto p "
    "where p.movimentacao_producao = 'A' and exists (select 1 from kelda_mat.item_compra ic "
    "where ic.codigo_material = p.codigo_material";
// Followed by the order's outgoing invoice.
inline constexpr const char* SqlPesquisaProdutoNotaSaida =
    "select distinct p.descricao \"Descrição\", p.codigo_produto \"Produto\" "
    "from kelda_ven.produto p, kelda_ven.item_pedido_lote ipl, kelda_ven.item_pedido ip, kelda_ven.pedido pd, "
    "kelda_mat.nota_saida ns where ip.sequencial_produto = p.sequencial_produto "
    "and ipl.sequencial_item_pedido = ip.sequencial_item_pedido and pd.sequencial_pedido = ip.sequencial_pedido "
    "and ns.sequencial_pedido = pd.sequencial_pedido and p.movimentacao_producao = 'A' "
    "and ns.sequencial_nota_saida = ";
// A complete statement with nothing appended: every product with production movement 'A'.
inline constexpr const char* SqlPesquisaProduto =
    "select produto.descricao_faturamento \"Produto\", produto.codigo_produto \"Código\" from kelda_ven.produto "
    "where movimentacao_producao = 'A'";
// Followed by the selected company.
inline constexpr const char* SqlPesquisaAlmoxarifadoItem =
    "SELECT NOME \"Nome\", CODIGO_ALMOXARIFADO \"Código\" FROM KELDA_MAT.V_ALMOXARIFADO WHERE CODIGO_EMPRESA = ";
// The destination table's name (or the view's) goes between the two parts.
inline constexpr const char* SqlPesquisaDestino =
    "select descricao \"Descrição\", codigo_destino \"Código\", "
    "decode(tipo_estoque, 'P', 'Produção', 'Estoque') \"Tipo     \" from ";
// A complete statement listing every category, with no condition for the dialog's search to
// extend.
inline constexpr const char* SqlPesquisaCategoria =
    "select c.codigo_categoria \"Código\", c.descricao_categoria \"Descrição\" "
    "from kelda_ven.categoria_recepcao_produto c";
// Followed by the selected company.
inline constexpr const char* SqlPesquisaOrdemProducao =
    "SELECT T.ID_TABELA_PCP \"Número\", T.DESCRICAO \"Descrição\" FROM KELDA_PCP.TABELA_PCP T "
    "WHERE t.data_encerramento is null and T.codigo_empresa = ";
// clang-format on

// The destination query: only active destinations of that code and, for an NF-e cancellation (type N), only
// those that do not update stock. The BRC view takes the table's place when asked; the address's warehouse
// comes as CODIGO_ALMOXARIFADO when asked.
inline std::string SqlDestino(bool Visao, bool ComAlmoxarifado) {
  // The first literal is wrapped in std::string so each + appends text instead of adding to a
  // pointer. With Visao true and ComAlmoxarifado false, the query reads
  // kelda_ven.v_destino_recepcao_produto and has no codigo_almoxarifado column. A NULL
  // :tipo_recepcao becomes 'C', and then the DECODE returns the row's own ATUALIZA_ESTOQUE, so the
  // comparison does not filter. With 'N' the DECODE returns 0. A row whose ATUALIZA_ESTOQUE is
  // NULL fails the comparison in every case.
  return std::string("select destino.id_destino_recepcao_produto, destino.codigo_destino, destino.descricao,\n"
                     "       destino.id_camara, camara.descricao descricao_camara,\n"
                     "       destino.id_endereco_almoxarifado, endereco.descricao descricao_endereco,\n"
                     "       destino.tipo_estoque") +
         (ComAlmoxarifado ? ", endereco.codigo_almoxarifado" : "") + "\n  from " +
         (Visao ? "kelda_ven.v_destino_recepcao_produto" : "kelda_ven.destino_recepcao_produto") +
         " destino\n"
         "  left join kelda_mat.camara camara on camara.id_camara = destino.id_camara\n"
         "  left join kelda_mat.endereco_almoxarifado endereco\n"
         "    on endereco.id_endereco_almoxarifado = destino.id_endereco_almoxarifado\n"
         " where destino.codigo_destino = :codigo_destino\n"
         "   and destino.atualiza_estoque = decode(nvl(:tipo_recepcao, 'C'), 'N', 0, destino.atualiza_estoque)\n"
         "   and destino.ativo = 1";
}

// The destination query opened for the order's type and the destination code.
Owned<TQuery> ConsultaDestino(const Variant& TipoRecepcao, const Variant& CodigoDestino, bool Visao,
                              bool ComAlmoxarifado);

} // namespace kelda::ordem_recebimento_detalhe
