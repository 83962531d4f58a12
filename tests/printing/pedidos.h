#pragma once
// Orders a printing test writes for itself, so that it states the rows it asserts on instead of leaning on the
// demo plant's numbers: a load, an order of it, one item per product, each item's batches with the S.I.F. of the
// plant that made them, and the order's invoice. The values most cases share are given (company 1, the load 1,
// the head office's S.I.F. 1234); a case names what its rule reads:
//
//   Insere(erp.session, LinhaPedido{.pedido = 6001, .empresa = 2,
//                                   .itens = {{.produto = 3, .lotes = {{961, "4321"}, {962}}}}});
//
// Item keys are the order's times ten plus the item's place, 6001 -> 60011, and so are its batch groups; keys
// from 6000 (orders) and 960 (batches) on stay clear of the demo plant's rows. Dates are "DD/MM/YYYY" (with
// " HH24:MI" where a time is kept); an empty text, and a 0 where no key can be, is none.

#include "platform/engine/session.h"

#include <string>
#include <vector>

namespace kelda::testing_printing {

namespace linhas {
inline Variant Nenhum(int valor) {
  return valor != 0 ? Variant(valor) : Variant::Null();
}
inline Variant Nenhum(double valor) {
  return valor != 0 ? Variant(valor) : Variant::Null();
}
inline Variant Vazio(const std::string& valor) {
  return !valor.empty() ? Variant(valor) : Variant::Null();
}
} // namespace linhas

// A load (ROMANEIO) shipped on the head office's truck 7, with its seal; CIF freight, shipped and released.
struct LinhaCarga {
  int sequencial = 0;
  int empresa = 1;
  std::string data = "14/12/2026";
  std::string saida = "14/12/2026 18:30";
  std::string placa = "IKS4B21";
  std::string carreta = "";
  std::string lacre = "";
};

inline void Insere(Session& session, const LinhaCarga& c) {
  using namespace linhas;
  session.Execute("INSERT INTO KELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, "
                  "CODIGO_VEICULO, PLACA_VEICULO, PLACA_CARRETA, NUMERO_LACRE, FRETE, EXPEDIDO, LIBERADO) VALUES "
                  "(:SEQ, :EMPRESA, TO_DATE(:DATA, 'DD/MM/YYYY'), TO_DATE(:SAIDA, 'DD/MM/YYYY HH24:MI'), 7, :PLACA, "
                  ":CARRETA, :LACRE, 'C', 1, 1)",
                  {{"SEQ", Variant(c.sequencial)},
                   {"EMPRESA", Variant(c.empresa)},
                   {"DATA", Variant(c.data)},
                   {"SAIDA", Variant(c.saida)},
                   {"PLACA", Vazio(c.placa)},
                   {"CARRETA", Vazio(c.carreta)},
                   {"LACRE", Vazio(c.lacre)}});
}

struct LinhaLote {
  int id = 0;
  std::string sif = "1234";
  std::string producao = "";
  std::string validade = "";
};

// An item of an order: its product, quantity and weight (none when 0), and the batches behind it.
struct LinhaItem {
  int produto = 1;
  std::vector<LinhaLote> lotes;
  double quantidade = 0;
  double peso = 0;
};

struct LinhaPedido {
  int pedido = 0;
  int empresa = 1;
  int romaneio = 1;
  std::vector<LinhaItem> itens;
  int numero = 0;
  int cliente = 0;
  std::string data = "";
  int ordem = 0; // its place in the load
  std::string observacao = "";
};

inline void Insere(Session& session, const LinhaPedido& p) {
  using namespace linhas;
  session.Execute("INSERT INTO KELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, "
                  "DATA_PEDIDO, SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO, OBSERVACAO_CERTIFICADO) VALUES (:PEDIDO, "
                  ":EMPRESA, :NUMERO, :CLIENTE, TO_DATE(:DATA, 'DD/MM/YYYY'), :ROMANEIO, :ORDEM, :OBSERVACAO)",
                  {{"PEDIDO", Variant(p.pedido)},
                   {"EMPRESA", Variant(p.empresa)},
                   {"NUMERO", Nenhum(p.numero)},
                   {"CLIENTE", Nenhum(p.cliente)},
                   {"DATA", Vazio(p.data)},
                   {"ROMANEIO", Variant(p.romaneio)},
                   {"ORDEM", Nenhum(p.ordem)},
                   {"OBSERVACAO", Vazio(p.observacao)}});
  int lugar = 0;
  for (const LinhaItem& item : p.itens) {
    const int chave = p.pedido * 10 + ++lugar;
    const Params quantidades{{"QUANTIDADE", Nenhum(item.quantidade)}, {"PESO", Nenhum(item.peso)}};
    Params params{{"ITEM", Variant(chave)}, {"PEDIDO", Variant(p.pedido)}, {"PRODUTO", Variant(item.produto)}};
    params.insert(params.end(), quantidades.begin(), quantidades.end());
    session.Execute("INSERT INTO KELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
                    "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) VALUES (:ITEM, :PEDIDO, :PRODUTO, :QUANTIDADE, :PESO)",
                    params);
    Params grupo{{"GRUPO", Variant(chave)}, {"ITEM", Variant(chave)}};
    grupo.insert(grupo.end(), quantidades.begin(), quantidades.end());
    session.Execute("INSERT INTO KELDA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, "
                    "QUANTIDADE, PESO) VALUES (:GRUPO, :ITEM, :QUANTIDADE, :PESO)",
                    grupo);
    for (const LinhaLote& lote : item.lotes)
      session.Execute("INSERT INTO KELDA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, CODIGO_SIF, "
                      "DATA_PRODUCAO, DATA_VALIDADE) VALUES (:LOTE, :GRUPO, :SIF, TO_DATE(:PRODUCAO, 'DD/MM/YYYY'), "
                      "TO_DATE(:VALIDADE, 'DD/MM/YYYY'))",
                      {{"LOTE", Variant(lote.id)},
                       {"GRUPO", Variant(chave)},
                       {"SIF", Variant(lote.sif)},
                       {"PRODUCAO", Vazio(lote.producao)},
                       {"VALIDADE", Vazio(lote.validade)}});
  }
}

// An order's invoice, of the brand "VALE DO TAQUARI", issued ("I") unless a case names its situation, with one
// line per item. Line keys are the invoice's times a hundred plus the line's place, 7001 -> 700101.
struct LinhaNotaSaida {
  int sequencial = 0;
  int nota = 0;
  int pedido = 0;
  int cliente = 0;
  int romaneio = 1;
  std::string emissao = "14/12/2026";
  std::string situacao = "I";
  std::vector<LinhaItem> itens;
  int empresa = 1;
};

inline void Insere(Session& session, const LinhaNotaSaida& n) {
  using namespace linhas;
  session.Execute("INSERT INTO KELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, "
                  "CODIGO_CLIENTE, SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, DATA_EMISSAO, MARCA, SITUACAO) VALUES "
                  "(:SEQ, :EMPRESA, :NOTA, '1', :CLIENTE, :PEDIDO, :ROMANEIO, TO_DATE(:EMISSAO, 'DD/MM/YYYY'), "
                  "'VALE DO TAQUARI', :SITUACAO)",
                  {{"SEQ", Variant(n.sequencial)},
                   {"EMPRESA", Variant(n.empresa)},
                   {"NOTA", Variant(n.nota)},
                   {"CLIENTE", Nenhum(n.cliente)},
                   {"PEDIDO", Variant(n.pedido)},
                   {"ROMANEIO", Variant(n.romaneio)},
                   {"EMISSAO", Vazio(n.emissao)},
                   {"SITUACAO", Variant(n.situacao)}});
  int lugar = 0;
  for (const LinhaItem& item : n.itens)
    session.Execute("INSERT INTO KELDA_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
                    "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) VALUES (:LINHA, :NOTA, :PRODUTO, :QUANTIDADE, :PESO)",
                    {{"LINHA", Variant(n.sequencial * 100 + ++lugar)},
                     {"NOTA", Variant(n.sequencial)},
                     {"PRODUTO", Variant(item.produto)},
                     {"QUANTIDADE", Nenhum(item.quantidade)},
                     {"PESO", Nenhum(item.peso)}});
}

// A load of three orders of the head office: load 1 of 14/12/2026 (leaving at 18:30 on truck IKS4B21 with the
// trailer IKT7C32, seal 0045871); order 5001 (31001) of Supermercados Serra Gaúcha (101), picanha and contrafilé
// from the head office's batches 901 and 902, with an observation; 5002 (31002) of Açougue Bom Corte (102),
// contrafilé from the head office's batch 903 and costela from the branch's 904 and an outside plant's 905; 5003
// (31003) of Distribuidora Litoral Norte (103), inedible tallow without batches, with an observation; and the
// orders' invoices 7001 to 7003 (120451 to 120453, the last one "G").
inline void InsereCargaDeTresPedidos(Session& session) {
  Insere(session, LinhaCarga{.sequencial = 1, .carreta = "IKT7C32", .lacre = "0045871"});
  const LinhaItem picanha{
      .produto = 1, .lotes = {{901, "1234", "10/12/2026", "09/01/2027"}}, .quantidade = 40, .peso = 812.5};
  const LinhaItem contrafile{
      .produto = 2, .lotes = {{902, "1234", "10/12/2026", "09/01/2027"}}, .quantidade = 25, .peso = 601.25};
  const LinhaItem contrafile2{
      .produto = 2, .lotes = {{903, "1234", "11/12/2026", "10/01/2027"}}, .quantidade = 10, .peso = 240.4};
  const LinhaItem costela{
      .produto = 3,
      .lotes = {{904, "4321", "01/12/2026", "01/12/2027"}, {905, "9876", "02/12/2026", "02/12/2027"}},
      .quantidade = 30,
      .peso = 555};
  const LinhaItem sebo{.produto = 4, .lotes = {}, .quantidade = 12, .peso = 9600};
  Insere(session, LinhaPedido{.pedido = 5001,
                              .itens = {picanha, contrafile},
                              .numero = 31001,
                              .cliente = 101,
                              .data = "12/12/2026",
                              .ordem = 1,
                              .observacao = "PRODUTO MANTIDO SOB REFRIGERACAO DE 0 A 4 GRAUS."});
  Insere(session, LinhaPedido{.pedido = 5002,
                              .itens = {contrafile2, costela},
                              .numero = 31002,
                              .cliente = 102,
                              .data = "12/12/2026",
                              .ordem = 2});
  Insere(session, LinhaPedido{.pedido = 5003,
                              .itens = {sebo},
                              .numero = 31003,
                              .cliente = 103,
                              .data = "13/12/2026",
                              .ordem = 3,
                              .observacao = "SEBO PARA USO INDUSTRIAL."});
  const auto semLotes = [](LinhaItem item) {
    item.lotes.clear();
    return item;
  };
  Insere(session, LinhaNotaSaida{.sequencial = 7001,
                                 .nota = 120451,
                                 .pedido = 5001,
                                 .cliente = 101,
                                 .itens = {semLotes(picanha), semLotes(contrafile)}});
  Insere(session, LinhaNotaSaida{.sequencial = 7002,
                                 .nota = 120452,
                                 .pedido = 5002,
                                 .cliente = 102,
                                 .itens = {semLotes(contrafile2), semLotes(costela)}});
  Insere(session,
         LinhaNotaSaida{
             .sequencial = 7003, .nota = 120453, .pedido = 5003, .cliente = 103, .situacao = "G", .itens = {sebo}});
}

// A load of one order of twenty products: load 2 of 15/12/2026 (seal 0045902), order 5101 (number 31101) of
// Supermercados Serra Gaúcha (101) with an observation of two lines, products 101 to 120, each of 4 + (product
// mod 9) boxes of 18.25 kg from a batch of the head office (1000 + product, made 12/12/2026, good until
// 11/01/2027), product 101 also from batch 1200 of an outside plant (9876), and its invoice 7101 (120501 of
// 15/12/2026) of the same lines.
inline void InsereCargaDeVinteProdutos(Session& session) {
  Insere(session, LinhaCarga{.sequencial = 2, .data = "15/12/2026", .saida = "15/12/2026 06:15", .lacre = "0045902"});
  std::vector<LinhaItem> itens;
  for (int produto = 101; produto <= 120; ++produto) {
    const double caixas = 4 + produto % 9;
    LinhaItem item{.produto = produto,
                   .lotes = {{1000 + produto, "1234", "12/12/2026", "11/01/2027"}},
                   .quantidade = caixas,
                   .peso = caixas * 18.25};
    if (produto == 101)
      item.lotes.push_back({1200, "9876", "11/12/2026", "10/01/2027"});
    itens.push_back(item);
  }
  Insere(session, LinhaPedido{.pedido = 5101,
                              .romaneio = 2,
                              .itens = itens,
                              .numero = 31101,
                              .cliente = 101,
                              .data = "14/12/2026",
                              .ordem = 1,
                              .observacao = "CARGA DESTINADA AO CENTRO DE DISTRIBUICAO DE CAXIAS DO SUL. PRODUTOS "
                                            "RESFRIADOS TRANSPORTADOS EM TEMPERATURA ENTRE 0 E 4 GRAUS CELSIUS, "
                                            "CONFORME LEGISLACAO VIGENTE."});
  for (LinhaItem& item : itens)
    item.lotes.clear();
  Insere(session, LinhaNotaSaida{.sequencial = 7101,
                                 .nota = 120501,
                                 .pedido = 5101,
                                 .cliente = 101,
                                 .romaneio = 2,
                                 .emissao = "15/12/2026",
                                 .itens = itens});
}

} // namespace kelda::testing_printing
