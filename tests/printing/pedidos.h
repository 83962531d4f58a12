#pragma once
// Orders a printing test writes for itself, so that it states the rows it asserts on instead of leaning on the
// demo plant's numbers: an order of a load, one item per product, each item's batches with the S.I.F. of the
// plant that made them. The values most cases share are given (company 1, the demo's load 1, the head office's
// S.I.F. 1234); a case names what its rule reads:
//
//   Insere(erp.session, LinhaPedido{.pedido = 6001, .empresa = 2,
//                                   .itens = {{.produto = 3, .lotes = {{961, "4321"}, {962}}}}});
//
// Item keys are the order's times ten plus the item's place, 6001 -> 60011, and so are its batch groups; keys
// from 6000 (orders) and 960 (batches) on stay clear of the demo plant's rows.

#include "platform/engine/session.h"

#include <string>
#include <vector>

namespace kelda::testing_printing {

struct LinhaLote {
  int id = 0;
  std::string sif = "1234";
};

struct LinhaItem {
  int produto = 1;
  std::vector<LinhaLote> lotes;
};

struct LinhaPedido {
  int pedido = 0;
  int empresa = 1;
  int romaneio = 1;
  std::vector<LinhaItem> itens;
};

inline void Insere(Session& session, const LinhaPedido& p) {
  session.Execute("INSERT INTO KELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO) VALUES "
                  "(:PEDIDO, :EMPRESA, :ROMANEIO)",
                  {{"PEDIDO", Variant(p.pedido)}, {"EMPRESA", Variant(p.empresa)}, {"ROMANEIO", Variant(p.romaneio)}});
  int lugar = 0;
  for (const LinhaItem& item : p.itens) {
    const int chave = p.pedido * 10 + ++lugar;
    session.Execute("INSERT INTO KELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
                    "SEQUENCIAL_PRODUTO) VALUES (:ITEM, :PEDIDO, :PRODUTO)",
                    {{"ITEM", Variant(chave)}, {"PEDIDO", Variant(p.pedido)}, {"PRODUTO", Variant(item.produto)}});
    session.Execute("INSERT INTO KELDA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) VALUES "
                    "(:GRUPO, :ITEM)",
                    {{"GRUPO", Variant(chave)}, {"ITEM", Variant(chave)}});
    for (const LinhaLote& lote : item.lotes)
      session.Execute("INSERT INTO KELDA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, CODIGO_SIF) VALUES "
                      "(:LOTE, :GRUPO, :SIF)",
                      {{"LOTE", Variant(lote.id)}, {"GRUPO", Variant(chave)}, {"SIF", Variant(lote.sif)}});
  }
}

} // namespace kelda::testing_printing
