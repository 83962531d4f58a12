#pragma once
// Rows a receiving test writes for itself, so that it states the rows it asserts on instead of leaning on the
// demo plant's numbers. Each row starts from the values most cases share (company 1, Serra Alta, supplier 201,
// with the "Morvelin ERP" layout 1; the demo plant's base data: companies, products, layouts) and a case names
// only what its rule reads:
//
//   Insere(session, LinhaOrdem{.id = 901, .liberada = true, .encerrada = true});
//   Insere(session, LinhaRomaneio{.sequencial = 901});
//   Insere(session, LinhaImportacao{.id = 901, .status = "I", .romaneio = 901});
//
// A fixture on the base data alone (ListaOrdensNaBase, ImportacaoNaBase) has no movement of its own, so any key is
// free; on the whole demo plant, keys from 900 on stay clear of its rows.

#include "platform/engine/session.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace kelda::testing_receiving {

// A receiving order of a purchase with its NF-e, received from its file through the warehouse 10, destination 1
// and carrier 1: open unless released (by RECEPCAO, with its date) or closed (likewise). A case may name its type,
// entry form, origin, the days before today it was received on (and started, released and closed), whether it was
// printed or its process ended outside the library (by CUSTOS), and the rest it reads; a 0 or "" is none.
struct LinhaOrdem {
  int id = 0;
  int empresa = 1;
  int entidade = 201;
  int nota = 45900;
  std::string serie = "1";
  bool liberada = false;
  bool encerrada = false;
  int layout = 1;
  std::string tipo = "C";
  std::string forma = "L";
  int dias = 0;
  bool impresso = false;
  bool fimProcesso = false;
  int transportadora = 1;
  std::string placa = "IKS4B21";
  int almoxarifado = 10;
  int destino = 1;
  int motivo = 0;
  int notaSaida = 0;
  std::string origem = "M";
  int romaneio = 0;
  std::string chave = "";            // the NF-e's access key
  std::string rastreabilidade = "P"; // "A": slaughter pieces
  bool abate = false;                // traced by slaughter sequence and band, for the EU habilitação (1)
  bool paletizar = false;            // palletised by the 50-box model 1
  int importacao = 0;                // the import of the supplier's file
};

inline void Insere(Session& session, const LinhaOrdem& o) {
  const auto nenhum = [](int valor) { return valor != 0 ? Variant(valor) : Variant::Null(); };
  const auto vazio = [](const std::string& valor) { return !valor.empty() ? Variant(valor) : Variant::Null(); };
  session.Execute(
      "INSERT INTO KELDA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, ID_ENTIDADE, SERIE, DATA_RECEPCAO, "
      "TIPO_RECEPCAO, CODIGO_MOTIVO_DEVOLUCAO_VENDA, FORMA_ENTRADA, NUMERO_NOTA_ENTRADA, NUMERO_ROMANEIO, HORA_INICIO, "
      "USUARIO_INICIO, SEQUENCIAL_TRANSPORTADORA, PLACA_VEICULO, TIPO_DOCUMENTO, IMPRESSO, CODIGO_ALMOXARIFADO, "
      "ID_DESTINO_RECEPCAO_PRODUTO, SEQUENCIAL_NOTA_SAIDA, DATA_ENCERRAMENTO, USUARIO_ENCERRAMENTO, "
      "LIBERADA_RECEPCAO, DATA_LIBERACAO_RECEPCAO, USUARIO_LIBERACAO_RECEPCAO, ORIGEM, TIPO_RASTREABILIDADE, "
      "PALETIZAR, TIPO_PALLET, ID_MODELO_PALLET, ID_DESTINO_ABATE, ID_LAYOUT_ARQUIVO_EXP_REC, "
      "UTILIZA_SEQUENCIA_PECA_BANDA, UTILIZA_RASTREABILIDADE_ABATE, DATA_FIM_PROCESSO, USUARIO_FIM_PROCESSO, "
      "CHAVE_ACESSO_NFE, ID_IMPORTACAO_PRODUTO) "
      "VALUES (:ID, :EMPRESA, :ENTIDADE, :SERIE, TRUNC(SYSDATE) - :DIAS, :TIPO, :MOTIVO, :FORMA, :NOTA, :ROMANEIO, "
      "SYSDATE - :DIAS, 'RECEPCAO', :TRANSPORTADORA, :PLACA, 'NF', :IMPRESSO, :ALMOXARIFADO, :DESTINO, :NOTA_SAIDA, "
      "DECODE(:ENCERRADA, 1, SYSDATE - :DIAS), DECODE(:ENCERRADA, 1, 'RECEPCAO'), :LIBERADA, "
      "DECODE(:LIBERADA, 1, SYSDATE - :DIAS), DECODE(:LIBERADA, 1, 'RECEPCAO'), :ORIGEM, :RASTREABILIDADE, "
      ":PALETIZAR, DECODE(:PALETIZAR, 1, 'M'), DECODE(:PALETIZAR, 1, 1), DECODE(:ABATE, 1, 1), :LAYOUT, :ABATE, "
      ":ABATE, DECODE(:FIM, 1, SYSDATE - :DIAS + 1), DECODE(:FIM, 1, 'CUSTOS'), :CHAVE, :IMPORTACAO)",
      {{"ID", Variant(o.id)},
       {"EMPRESA", Variant(o.empresa)},
       {"ENTIDADE", Variant(o.entidade)},
       {"SERIE", vazio(o.serie)},
       {"DIAS", Variant(o.dias)},
       {"TIPO", Variant(o.tipo)},
       {"MOTIVO", nenhum(o.motivo)},
       {"FORMA", Variant(o.forma)},
       {"NOTA", nenhum(o.nota)},
       {"ROMANEIO", nenhum(o.romaneio)},
       {"TRANSPORTADORA", nenhum(o.transportadora)},
       {"PLACA", vazio(o.placa)},
       {"IMPRESSO", Variant(o.impresso ? 1 : 0)},
       {"ALMOXARIFADO", nenhum(o.almoxarifado)},
       {"DESTINO", nenhum(o.destino)},
       {"NOTA_SAIDA", nenhum(o.notaSaida)},
       {"ENCERRADA", Variant(o.encerrada ? 1 : 0)},
       {"LIBERADA", Variant(o.liberada ? 1 : 0)},
       {"ORIGEM", Variant(o.origem)},
       {"LAYOUT", nenhum(o.layout)},
       {"FIM", Variant(o.fimProcesso ? 1 : 0)},
       {"RASTREABILIDADE", Variant(o.rastreabilidade)},
       {"ABATE", Variant(o.abate ? 1 : 0)},
       {"PALETIZAR", Variant(o.paletizar ? 1 : 0)},
       {"CHAVE", vazio(o.chave)},
       {"IMPORTACAO", nenhum(o.importacao)}});
}

// A programmed item of an order: its product received into a warehouse and destination by an entry form; a case
// may name its weighing category, production order, programmed quantity, label, hook rack of so many pieces and
// the days before today it is received on (-1: no date of its own).
struct LinhaItemProgramado {
  int id = 0;
  int ordem = 0;
  int produto = 1;
  int almoxarifado = 10;
  int destino = 1;
  std::string forma = "L";
  int categoria = 0;
  int tabelaPcp = 0;
  int quantidade = 0;
  bool etiqueta = false;
  int gancheira = 0;
  int dias = -1;
};

inline void Insere(Session& session, const LinhaItemProgramado& i) {
  const auto nenhum = [](int valor) { return valor != 0 ? Variant(valor) : Variant::Null(); };
  session.Execute(
      "INSERT INTO KELDA_VEN.RECEPCAO_ITEM_PROGRAMADO (ID_RECEPCAO_ITEM_PROGRAMADO, ID_RECEPCAO_PRODUTO, "
      "SEQUENCIAL_PRODUTO, CODIGO_ALMOXARIFADO, ID_DESTINO_RECEPCAO_PRODUTO, FORMA_ENTRADA, "
      "ID_CATEGORIA_RECEPCAO_PRODUTO, ID_TABELA_PCP, PROGRAMA_QUANTIDADE, QUANTIDADE_PROGRAMADA, PALETIZAR, "
      "IMPRIMIR_ETIQUETA, GANCHEIRA, QUANTIDADE_GANCHEIRA, DATA_RECEPCAO, IGNORAR_PESO_PADRAO) VALUES (:ID, "
      ":ORDEM, :PRODUTO, :ALMOXARIFADO, :DESTINO, :FORMA, :CATEGORIA, :PCP, DECODE(:QUANTIDADE, NULL, 0, 1), "
      ":QUANTIDADE, 0, :ETIQUETA, DECODE(:GANCHEIRA, NULL, 0, 1), :GANCHEIRA, "
      "DECODE(:DIAS, -1, NULL, TRUNC(SYSDATE) - :DIAS), 0)",
      {{"ID", Variant(i.id)},
       {"ORDEM", Variant(i.ordem)},
       {"PRODUTO", Variant(i.produto)},
       {"ALMOXARIFADO", Variant(i.almoxarifado)},
       {"DESTINO", Variant(i.destino)},
       {"FORMA", Variant(i.forma)},
       {"CATEGORIA", nenhum(i.categoria)},
       {"PCP", nenhum(i.tabelaPcp)},
       {"QUANTIDADE", nenhum(i.quantidade)},
       {"ETIQUETA", Variant(i.etiqueta ? 1 : 0)},
       {"GANCHEIRA", nenhum(i.gancheira)},
       {"DIAS", Variant(i.dias)}});
}

// An entry invoice (an NF-e) of a supplier, issued the day before it came in; closed by FISCAL, it is "F".
struct LinhaNotaEntrada {
  int sequencial = 0;
  int nota = 45900;
  std::string serie = "1";
  int fornecedor = 201;
  int empresa = 1;
  int dias = 0;
  bool fechada = false;
  std::string chave = ""; // its access key
};

inline void Insere(Session& session, const LinhaNotaEntrada& n) {
  session.Execute(
      "INSERT INTO KELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, "
      "ESPECIE, CODIGO_FORNECEDOR, SEQUENCIAL_CATEGORIA_ENTRADA, SITUACAO, DATA_EMISSAO, DATA_ENTRADA, "
      "DATA_FECHAMENTO, USUARIO_FECHAMENTO, CHAVE_ACESSO_NFE) VALUES (:SEQ, :EMPRESA, :NOTA, :SERIE, 'NFE', "
      ":FORNECEDOR, 1, "
      "DECODE(:FECHADA, 1, 'F', 'A'), TRUNC(SYSDATE) - :DIAS - 1, TRUNC(SYSDATE) - :DIAS, "
      "DECODE(:FECHADA, 1, TRUNC(SYSDATE) - :DIAS + 2), DECODE(:FECHADA, 1, 'FISCAL'), :CHAVE)",
      {{"SEQ", Variant(n.sequencial)},
       {"EMPRESA", Variant(n.empresa)},
       {"NOTA", Variant(n.nota)},
       {"SERIE", Variant(n.serie)},
       {"FORNECEDOR", Variant(n.fornecedor)},
       {"DIAS", Variant(n.dias)},
       {"FECHADA", Variant(n.fechada ? 1 : 0)},
       {"CHAVE", !n.chave.empty() ? Variant(n.chave) : Variant::Null()}});
}

// A romaneio (the load a processed import fills).
struct LinhaRomaneio {
  int sequencial = 0;
  int empresa = 1;
};

inline void Insere(Session& session, const LinhaRomaneio& r) {
  session.Execute("INSERT INTO KELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, FRETE, "
                  "KM_FINAL, KM_INICIAL, VALE, EXPEDIDO, SOBRA, EM_EXPEDICAO, IMPRESSO_FATURAMENTO, IMPRESSO_ESTOQUE, "
                  "NAO_POSSUI_BO, NAO_POSSUI_CHEQUE, LIBERADO, VALOR_FRETE, PAGAR_DESCARGA, PAGAR_ENTREGA, "
                  "DESPESA_ADICIONAL_FRETE, EXPEDICAO_PALM) VALUES (:SEQ, :EMPRESA, TRUNC(SYSDATE), TRUNC(SYSDATE), "
                  "'D', 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0)",
                  {{"SEQ", Variant(r.sequencial)}, {"EMPRESA", Variant(r.empresa)}});
}

// An import of a supplier's files in a status: "P" pending, "I" imported (processed), "C" cancelled, "D"
// divergent; with the romaneio its processing made (0: none).
struct LinhaImportacao {
  int id = 0;
  std::string status = "P";
  int romaneio = 0;
  int empresa = 1;
  int fornecedor = 201;
  int layout = 1;
  std::string origem = "R";
};

inline void Insere(Session& session, const LinhaImportacao& i) {
  session.Execute("INSERT INTO KELDA_VEN.IMPORTACAO_PRODUTO (ID_IMPORTACAO_PRODUTO, CODIGO_EMPRESA, "
                  "CODIGO_FORNECEDOR, ID_LAYOUT_ARQUIVO_EXP_REC, STATUS, SEQUENCIAL_ROMANEIO, ORIGEM) VALUES (:ID, "
                  ":EMPRESA, :FORNECEDOR, :LAYOUT, :STATUS, :ROMANEIO, :ORIGEM)",
                  {{"ID", Variant(i.id)},
                   {"EMPRESA", Variant(i.empresa)},
                   {"FORNECEDOR", Variant(i.fornecedor)},
                   {"LAYOUT", Variant(i.layout)},
                   {"STATUS", Variant(i.status)},
                   {"ROMANEIO", i.romaneio != 0 ? Variant(i.romaneio) : Variant::Null()},
                   {"ORIGEM", Variant(i.origem)}});
}

// A stored file of an import with its boxes, each a box of one piece of the picanha (product 1) at 20 kg; with
// a romaneio, the import was processed into it: each box has its expected box there and is linked to it. A box's
// key (and its expected box's) is the file's times ten plus the box's place.
struct LinhaArquivoImportacao {
  int id = 0;
  int importacao = 0;
  std::vector<std::string> caixas;
  int romaneio = 0;
  std::string nome = "SERRA.TXT";
  int layout = 1;
};

inline void Insere(Session& session, const LinhaArquivoImportacao& a) {
  session.Execute("INSERT INTO KELDA_VEN.IMPORTACAO_PRODUTO_ARQUIVO (ID_IMPORTACAO_PRODUTO_ARQUIVO, "
                  "ID_IMPORTACAO_PRODUTO, NOME_ARQUIVO, ID_LAYOUT_ARQUIVO_EXP_REC) VALUES (:ID, :IMPORTACAO, :NOME, "
                  ":LAYOUT)",
                  {{"ID", Variant(a.id)},
                   {"IMPORTACAO", Variant(a.importacao)},
                   {"NOME", Variant(a.nome)},
                   {"LAYOUT", Variant(a.layout)}});
  int lugar = 0;
  for (const std::string& caixa : a.caixas) {
    const int chave = a.id * 10 + ++lugar;
    if (a.romaneio != 0)
      session.Execute("INSERT INTO KELDA_VEN.CONSISTENCIA_ITEM_RECEPCAO (ID_CONSISTENCIA_ITEM_RECEPCAO, "
                      "CODIGO_EMPRESA_ORIGEM, CODIGO_EMPRESA_DESTINO, SEQUENCIAL_ROMANEIO, NUMERO_CAIXA, "
                      "SEQUENCIAL_PRODUTO, PESO, TIPO_MOVIMENTO, ESPECIE_MOVIMENTO, QUANTIDADE) VALUES (:ID, 1, 1, "
                      ":ROMANEIO, :CAIXA, 1, 20, 106, 'IMP', 1)",
                      {{"ID", Variant(chave)}, {"ROMANEIO", Variant(a.romaneio)}, {"CAIXA", Variant(caixa)}});
    session.Execute("INSERT INTO KELDA_VEN.IMPORTACAO_PRODUTO_ITEM (ID_IMPORTACAO_PRODUTO_ITEM, "
                    "ID_IMPORTACAO_PRODUTO_ARQUIVO, ID_CONSISTENCIA_ITEM_RECEPCAO, CODIGO_PRODUTO_ARQUIVO, "
                    "SEQUENCIAL_PRODUTO, NUMERO_CAIXA, QUANTIDADE, PESO_LIQUIDO) VALUES (:ID, :ARQUIVO, :CONSISTENCIA, "
                    "'000000001001', 1, :CAIXA, 1, 20)",
                    {{"ID", Variant(chave)},
                     {"ARQUIVO", Variant(a.id)},
                     {"CONSISTENCIA", a.romaneio != 0 ? Variant(chave) : Variant::Null()},
                     {"CAIXA", Variant(caixa)}});
  }
}

// A file layout of a supplier's own, with its fields (name and mask, in order; an empty mask is none), made
// the layout of the supplier: "P" text delimited by ";", "T" by ",", "F" fixed positions, "J" JSON.
struct LinhaLayout {
  int id = 0;
  std::string descricao = "Layout do teste";
  std::string formato = "P";
  std::vector<std::pair<std::string, std::string>> campos;
  int fornecedor = 201;
};

inline void Insere(Session& session, const LinhaLayout& l) {
  session.Execute("INSERT INTO KELDA_VEN.LAYOUT_ARQUIVO_EXP_REC (ID_LAYOUT_ARQUIVO_EXP_REC, DESCRICAO, EXPEDICAO, "
                  "RECEPCAO, FORMATO, ATIVO, USO_INTERNO) VALUES (:ID, :DESCRICAO, 0, 1, :FORMATO, 1, 0)",
                  {{"ID", Variant(l.id)}, {"DESCRICAO", Variant(l.descricao)}, {"FORMATO", Variant(l.formato)}});
  int ordem = 0;
  for (const auto& [campo, mascara] : l.campos) {
    ++ordem;
    session.Execute("INSERT INTO KELDA_VEN.LAYOUT_EXP_REC_CAMPOS (ID_LAYOUT_EXP_REC_CAMPOS, "
                    "ID_LAYOUT_ARQUIVO_EXP_REC, CAMPO, FORMATO, ORDEM) VALUES (:ID, :LAYOUT, :CAMPO, :MASCARA, :ORDEM)",
                    {{"ID", Variant(l.id * 100 + ordem)},
                     {"LAYOUT", Variant(l.id)},
                     {"CAMPO", Variant(campo)},
                     {"MASCARA", mascara.empty() ? Variant::Null() : Variant(mascara)},
                     {"ORDEM", Variant(ordem)}});
  }
  session.Execute("UPDATE KELDA_MAT.FORNECEDOR SET ID_LAYOUT_ARQUIVO_EXP_REC = :LAYOUT WHERE CODIGO_FORNECEDOR = "
                  ":FORNECEDOR",
                  {{"LAYOUT", Variant(l.id)}, {"FORNECEDOR", Variant(l.fornecedor)}});
}

// Boa Vista's slaughter order 502 by the scale, traced by sequence and band for the EU habilitação, received
// yesterday; a case may name its plate, whether it uses entry forms, and whether it carries its GTA and the remark.
struct LinhaOrdemAbate {
  std::string placa = "IKS4B21";
  bool formasEntrada = true; // UTILIZA_RECEPCAO_FORMA_ENTRADA
  bool certificado = false;  // the GTA 004512
  bool observacao = false;   // "Carcaças do abate de ontem."
};

inline void Insere(Session& session, const LinhaOrdemAbate& a) {
  Insere(session, LinhaOrdem{.id = 502,
                             .entidade = 203,
                             .nota = 9120,
                             .serie = "2",
                             .layout = 0,
                             .forma = "B",
                             .dias = 1,
                             .placa = a.placa,
                             .rastreabilidade = "A",
                             .abate = true});
  std::string campos;
  const auto junta = [&campos](const char* campo) { campos += (campos.empty() ? "" : ", ") + std::string(campo); };
  if (a.formasEntrada)
    junta("UTILIZA_RECEPCAO_FORMA_ENTRADA = 1");
  if (a.certificado)
    junta("CERTIFICADO_SANITARIO = 'GTA 004512', TIPO_CERTIFICADO = 'GT'");
  if (a.observacao)
    junta("OBSERVACAO = 'Carcaças do abate de ontem.'");
  if (!campos.empty())
    session.Execute("UPDATE KELDA_VEN.RECEPCAO_PRODUTO SET " + campos + " WHERE ID_RECEPCAO_PRODUTO = 502");
}

// The two programmed cuts of the slaughter order 502: item 1, the half carcass by the scale in its category 1 with
// its label and a hook rack of 2, received yesterday; item 2, 40 pieces by hand into destination 2 for the boning
// production order 701.
inline void InsereCortesAbate(Session& session) {
  session.Execute("INSERT INTO KELDA_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, DESCRICAO) VALUES (701, 1, "
                  "'OP DESOSSA TRASEIRO')");
  Insere(session, LinhaItemProgramado{.id = 1,
                                      .ordem = 502,
                                      .produto = 5,
                                      .forma = "B",
                                      .categoria = 1,
                                      .etiqueta = true,
                                      .gancheira = 2,
                                      .dias = 1});
  Insere(session,
         LinhaItemProgramado{
             .id = 2, .ordem = 502, .produto = 6, .destino = 2, .forma = "M", .tabelaPcp = 701, .quantidade = 40});
}

// The entry form 1 of the slaughter order 502: by the scale into warehouse 10, destination 1, category 2.
inline void InsereFormaEntradaAbate(Session& session) {
  session.Execute("INSERT INTO KELDA_VEN.RECEPCAO_FORMA_ENTRADA (ID_RECEPCAO_FORMA_ENTRADA, ID_RECEPCAO_PRODUTO, "
                  "CODIGO_ALMOXARIFADO, ID_DESTINO_RECEPCAO_PRODUTO, FORMA_ENTRADA, ID_CATEGORIA_RECEPCAO_PRODUTO, "
                  "PROGRAMA_QUANTIDADE, PALETIZAR, IMPRIMIR_ETIQUETA, GANCHEIRA) VALUES (1, 502, 10, 1, 'B', 2, 0, 0, "
                  "0, 0)");
}

// The four half carcasses of the slaughter order 502 typed in: two animals slaughtered two days ago, the second's
// first half disqualified by a bruise.
inline void InsereMeiasCarcacasAbate(Session& session) {
  session.Execute(
      "INSERT INTO KELDA_PCP.RECEPCAO_ITEM_RASTREADO (ID_RECEPCAO_ITEM_RASTREADO, ID_RECEPCAO_PRODUTO, "
      "SEQUENCIA_ABATE, BANDA, DIA, SEQUENCIAL_PRODUTO, SIF, DATA_ABATE, ID_ESPECIE, SEXO, ID_IDADE, VALOR_PH, "
      "ID_RACA, MATURACAO_SANITARIA, MOTIVO_DESCLASSIFICACAO, ORIGEM) "
      "SELECT 1, 502, 1, 1, 'DIA-0451', 5, 3456, TRUNC(SYSDATE) - 2, 1, 'M', 1, 5.8, 1, 24, NULL, 'M' FROM DUAL "
      "UNION ALL SELECT 2, 502, 1, 2, 'DIA-0451', 5, 3456, TRUNC(SYSDATE) - 2, 1, 'M', 1, 5.8, 1, 24, NULL, 'M' "
      "FROM DUAL UNION ALL SELECT 3, 502, 2, 1, 'DIA-0452', 5, 3456, TRUNC(SYSDATE) - 2, 2, 'F', 3, 6.1, 2, 24, "
      "'HEM', 'M' FROM DUAL UNION ALL SELECT 4, 502, 2, 2, 'DIA-0452', 5, 3456, TRUNC(SYSDATE) - 2, 2, 'F', 3, "
      "6.1, 2, 24, NULL, 'M' FROM DUAL");
}

// The order 510 of the cancelled NF-e 120454 (the invoice 7004 of the head office's own sale), received three
// days ago with neither carrier nor plate; a case may leave out its access key.
struct LinhaOrdemNotaCancelada {
  bool chave = true;
};

inline void Insere(Session& session, const LinhaOrdemNotaCancelada& o) {
  Insere(session, LinhaOrdem{.id = 510,
                             .entidade = 1,
                             .nota = 120454,
                             .layout = 0,
                             .tipo = "N",
                             .dias = 3,
                             .transportadora = 0,
                             .placa = "",
                             .notaSaida = 7004,
                             .chave = o.chave ? "43261212345678000195550010001204541301204540" : ""});
}

// The cancelled outgoing invoice 7004 (NF-e 120454 to customer 102, issued four days ago) of the sale 5002; a case
// may leave the sale out (0).
struct LinhaNotaSaidaCancelada {
  int pedido = 5002;
};

inline void Insere(Session& session, const LinhaNotaSaidaCancelada& n) {
  if (n.pedido != 0)
    session.Execute("INSERT INTO KELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, "
                    "CODIGO_CLIENTE, SEQUENCIAL_PEDIDO, DATA_EMISSAO, SITUACAO, CHAVE_ACESSO_NFE) VALUES (7004, 1, "
                    "120454, '1', 102, :PEDIDO, TRUNC(SYSDATE) - 4, 'C', "
                    "'43261212345678000195550010001204541301204540')",
                    {{"PEDIDO", Variant(n.pedido)}});
  else
    session.Execute("INSERT INTO KELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, "
                    "CODIGO_CLIENTE, DATA_EMISSAO, SITUACAO, CHAVE_ACESSO_NFE) VALUES (7004, 1, 120454, '1', 102, "
                    "TRUNC(SYSDATE) - 4, 'C', '43261212345678000195550010001204541301204540')");
}

// Pampa's BRC purchase 511 of cardboard boxes by hand into warehouse 11, destination 4; a case may name its plate
// and whether it is tied to the purchase order 2026/15.
struct LinhaOrdemCompraBrc {
  std::string placa = "IKS4B21";
  bool ordemCompra = true;
};

inline void Insere(Session& session, const LinhaOrdemCompraBrc& o) {
  Insere(session, LinhaOrdem{.id = 511,
                             .entidade = 204,
                             .nota = 5120,
                             .layout = 0,
                             .tipo = "I",
                             .forma = "M",
                             .placa = o.placa,
                             .almoxarifado = 11,
                             .destino = 4});
  if (o.ordemCompra)
    session.Execute("UPDATE KELDA_VEN.RECEPCAO_PRODUTO SET ANO_ORDEM_COMPRA = 2026, NUMERO_ORDEM_COMPRA = 15 "
                    "WHERE ID_RECEPCAO_PRODUTO = 511");
}

// Pampa's approved purchase order 2026/15, issued fifteen days ago, of 5000 cardboard boxes (material 8001).
inline void InsereOrdemCompra15(Session& session) {
  session.Execute("INSERT INTO KELDA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, NUMERO_ORDEM, "
                  "CODIGO_EMPRESA, CODIGO_FORNECEDOR, DATA_EMISSAO, APROVADO) VALUES (2026, 15, '2026/15', 1, 204, "
                  "TRUNC(SYSDATE) - 15, 'S')");
  session.Execute("INSERT INTO KELDA_MAT.ITEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, ITEM, CODIGO_MATERIAL, "
                  "QUANTIDADE) VALUES (2026, 15, 1, 8001, 5000)");
}

// Serra Alta's purchase 501 of its NF-e 45871, with the NF-e's access key; a case may palletise it.
struct LinhaCompraNfe45871 {
  bool paletizar = false;
};

inline void Insere(Session& session, const LinhaCompraNfe45871& c) {
  Insere(session, LinhaOrdem{.id = 501,
                             .nota = 45871,
                             .chave = "43261256789012000143550010000458711104587122",
                             .paletizar = c.paletizar});
}

// Carnes do Sul's order 503 of its NF-e 88001 read by its labels (layout 2), released two days ago; a case may
// name the import it came from.
struct LinhaOrdemEtiquetas {
  int importacao = 0;
};

inline void Insere(Session& session, const LinhaOrdemEtiquetas& o) {
  Insere(session, LinhaOrdem{.id = 503,
                             .entidade = 202,
                             .nota = 88001,
                             .liberada = true,
                             .layout = 2,
                             .dias = 2,
                             .importacao = o.importacao});
}

// The open return 508 of customer 101 (reason 1), received yesterday without an invoice.
struct LinhaDevolucaoAberta {};

inline void Insere(Session& session, const LinhaDevolucaoAberta&) {
  Insere(
      session,
      LinhaOrdem{.id = 508, .entidade = 101, .nota = 0, .serie = "", .layout = 0, .tipo = "D", .dias = 1, .motivo = 1});
}

// Litoral Norte's return 509 (reason 2) by the scale, received, released and closed seven days ago.
struct LinhaDevolucaoEncerrada {};

inline void Insere(Session& session, const LinhaDevolucaoEncerrada&) {
  Insere(session, LinhaOrdem{.id = 509,
                             .entidade = 103,
                             .nota = 0,
                             .serie = "",
                             .liberada = true,
                             .encerrada = true,
                             .layout = 0,
                             .tipo = "D",
                             .forma = "B",
                             .dias = 7,
                             .motivo = 2});
}

// Boa Vista's shipment 514 of its NF-e 9115 by hand, received two days ago with neither carrier nor plate.
struct LinhaRemessaSemTransportadora {};

inline void Insere(Session& session, const LinhaRemessaSemTransportadora&) {
  Insere(session, LinhaOrdem{.id = 514,
                             .entidade = 203,
                             .nota = 9115,
                             .layout = 0,
                             .tipo = "R",
                             .forma = "M",
                             .dias = 2,
                             .transportadora = 0,
                             .placa = ""});
}

// The head office's internal move 515 by hand of the romaneio 1, received yesterday without an invoice nor a
// warehouse.
struct LinhaMovimentoInterno {};

inline void Insere(Session& session, const LinhaMovimentoInterno&) {
  Insere(session, LinhaOrdem{.id = 515,
                             .entidade = 1,
                             .nota = 0,
                             .serie = "",
                             .layout = 0,
                             .tipo = "M",
                             .forma = "M",
                             .dias = 1,
                             .almoxarifado = 0,
                             .romaneio = 1});
}

// The stored file CARNESDOSUL_88001.CSV (layout 2) of the import 1.
inline void InsereArquivoCarnesDoSul(Session& session) {
  session.Execute("INSERT INTO KELDA_VEN.IMPORTACAO_PRODUTO_ARQUIVO (ID_IMPORTACAO_PRODUTO_ARQUIVO, "
                  "ID_IMPORTACAO_PRODUTO, NOME_ARQUIVO, ID_LAYOUT_ARQUIVO_EXP_REC) VALUES (1, 1, "
                  "'CARNESDOSUL_88001.CSV', 2)");
}

// What the import 1 of the file CARNESDOSUL_88001.CSV processed into the romaneio 11: boxes 88101 and 88102 of
// picanha (20.1 and 19.9 kg, produced four days ago, SIF 2890) announced by the file, and 88101 read on the order
// 503 two days ago as its item 3.
inline void InsereCaixasCarnesDoSul(Session& session) {
  session.Execute(
      "INSERT INTO KELDA_VEN.CONSISTENCIA_ITEM_RECEPCAO (ID_CONSISTENCIA_ITEM_RECEPCAO, CODIGO_EMPRESA_ORIGEM, "
      "CODIGO_EMPRESA_DESTINO, SEQUENCIAL_ROMANEIO, NUMERO_CAIXA, DATA_PRODUCAO, DATA_IMPRESSA, SEQUENCIAL_PRODUTO, "
      "PESO, TIPO_MOVIMENTO, ESPECIE_MOVIMENTO, QUANTIDADE, TARA_TOTAL, TARA_EMBALAGEM, TARA_CAIXA, DATA_VALIDADE, "
      "NUMERO_DOCUMENTO, NUMERO_NOTA_SAIDA, SERIE, CODIGO_SIF, ID_ITEM_RECEPCAO_PRODUTO) "
      "SELECT 1, 1, 1, 11, '0000088101', TRUNC(SYSDATE) - 4, TRUNC(SYSDATE) - 4, 1, 20.1, 106, 'IMP', 1, 0.51, "
      "0.01, 0.5, TRUNC(SYSDATE) + 26, 88001, 88001, 1, '2890', 3 FROM DUAL "
      "UNION ALL SELECT 2, 1, 1, 11, '0000088102', TRUNC(SYSDATE) - 4, TRUNC(SYSDATE) - 4, 1, 19.9, 106, 'IMP', 1, "
      "0.51, 0.01, 0.5, TRUNC(SYSDATE) + 26, 88001, 88001, 1, '2890', NULL FROM DUAL");
  session.Execute("INSERT INTO KELDA_VEN.IMPORTACAO_PRODUTO_ITEM (ID_IMPORTACAO_PRODUTO_ITEM, "
                  "ID_IMPORTACAO_PRODUTO_ARQUIVO, ID_CONSISTENCIA_ITEM_RECEPCAO, CODIGO_PRODUTO_ARQUIVO, "
                  "SEQUENCIAL_PRODUTO, NUMERO_CAIXA, QUANTIDADE, PESO_LIQUIDO) SELECT 1, 1, 1, 'PIC10', 1, "
                  "'0000088101', 1, 20.1 FROM DUAL UNION ALL SELECT 2, 1, 2, 'PIC10', 1, '0000088102', 1, 19.9 "
                  "FROM DUAL");
  session.Execute("INSERT INTO KELDA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, "
                  "SEQUENCIAL_PRODUTO, NUMERO_CAIXA, QUANTIDADE, PESO, CODIGO_ALMOXARIFADO, FORMA_ENTRADA, USUARIO, "
                  "DATA_PRODUCAO, DATA_VALIDADE, ID_DESTINO_RECEPCAO_PRODUTO, SIF, NUMERO_NOTA_ENTRADA, "
                  "NOME_TERMINAL, DATA_RECEPCIONADA, ETIQUETA_FORNECEDOR) VALUES (3, 503, 1, '0000088101', 1, 20.1, "
                  "10, 'L', 'RECEPCAO', TRUNC(SYSDATE) - 4, TRUNC(SYSDATE) + 26, 1, 2890, 88001, 'RECEPCAO-01', "
                  "TRUNC(SYSDATE) - 2, '0000088101020100')");
}

// The orders of the traceability tab: the palletised purchase 501 and the slaughter order 502 with its GTA and
// remark, its two cuts, entry form and four half carcasses.
inline void InsereOrdensRastreabilidade(Session& session) {
  Insere(session, LinhaCompraNfe45871{.paletizar = true});
  Insere(session, LinhaOrdemAbate{.certificado = true, .observacao = true});
  InsereCortesAbate(session);
  InsereFormaEntradaAbate(session);
  InsereMeiasCarcacasAbate(session);
}

// The head office's sales of the category "VENDA" (1) that returns and invoices refer to: the sale 5001 is the
// order 31001 of customer 101, 5002 the 31002 of 102, and so on.
inline void InserePedidosVenda(Session& session, std::initializer_list<int> pedidos) {
  for (const int pedido : pedidos)
    session.Execute("INSERT INTO KELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, "
                    "CODIGO_CATEGORIA_PEDIDO) VALUES (:PEDIDO, 1, :NUMERO, :CLIENTE, 1)",
                    {{"PEDIDO", Variant(pedido)},
                     {"NUMERO", Variant(pedido - 5000 + 31000)},
                     {"CLIENTE", Variant(pedido - 5000 + 100)}});
}

// The returns record 1 of bulletin 31 (customer 101, driver 501 in vehicle 7), open, received yesterday on the
// return 508.
inline void InsereRegistroDevolucaoAberto(Session& session) {
  session.Execute("INSERT INTO KELDA_VEN.LOTE_DEVOLUCAO (ID_LOTE_DEVOLUCAO, DATA, ID_BOLETIM_OCORRENCIA_DEV, "
                  "CODIGO_CLIENTE, CODIGO_MOTORISTA, SEQUENCIAL_TRANSPORTADORA, CODIGO_VEICULO, PLACA_VEICULO, "
                  "DATA_ENCERRAMENTO, USUARIO_ENCERRAMENTO, ID_RECEPCAO_PRODUTO, GERADO_AUTOMATICAMENTE) VALUES (1, "
                  "TRUNC(SYSDATE) - 1, 31, 101, 501, 1, 7, 'IKS4B21', NULL, NULL, 508, 0)");
}

// The returns record 2 of bulletin 32 (customer 103, driver 502 in vehicle 8), received and closed seven days ago
// on the return 509.
inline void InsereRegistroDevolucaoEncerrado(Session& session) {
  session.Execute("INSERT INTO KELDA_VEN.LOTE_DEVOLUCAO (ID_LOTE_DEVOLUCAO, DATA, ID_BOLETIM_OCORRENCIA_DEV, "
                  "CODIGO_CLIENTE, CODIGO_MOTORISTA, SEQUENCIAL_TRANSPORTADORA, CODIGO_VEICULO, PLACA_VEICULO, "
                  "DATA_ENCERRAMENTO, USUARIO_ENCERRAMENTO, ID_RECEPCAO_PRODUTO, GERADO_AUTOMATICAMENTE) VALUES (2, "
                  "TRUNC(SYSDATE) - 7, 32, 103, 502, 1, 8, 'IJK3F45', SYSDATE - 7, 'RECEPCAO', 509, 0)");
}

// The items 1 and 2 of the returns record 2: boxes 31001 and 31002 of 6 volumes and 4800 kg of tallow (product 4),
// SIF 1234, into warehouse 10 and destination 1.
inline void InsereItensDevolucaoEncerrada(Session& session) {
  session.Execute("INSERT INTO KELDA_VEN.ITEM_LOTE_DEVOLUCAO (ID_ITEM_LOTE_DEVOLUCAO, ID_LOTE_DEVOLUCAO, "
                  "SEQUENCIAL_PRODUTO, NUMERO_CAIXA, QUANTIDADE, PESO, CODIGO_ALMOXARIFADO, ID_DESTINO_DEVOLUCAO, "
                  "CODIGO_SIF, DATA_PRODUCAO, DATA_VALIDADE) SELECT 1, 2, 4, '0000031001', 6, 4800, 10, 1, 1234, "
                  "TRUNC(SYSDATE) - 30, TRUNC(SYSDATE) + 335 FROM DUAL UNION ALL SELECT 2, 2, 4, '0000031002', 6, "
                  "4800, 10, 1, 1234, TRUNC(SYSDATE) - 30, TRUNC(SYSDATE) + 335 FROM DUAL");
}

// Serra Alta's order 501, palletised by the 50-box model 1, waiting for its NF-e 45871: 1001 kg of picanha and
// 1250 kg of contrafilé.
inline void InsereOrdemPaletizada(Session& session) {
  Insere(session, LinhaCompraNfe45871{.paletizar = true});
  Insere(session, LinhaNotaEntrada{.sequencial = 801,
                                   .nota = 45871,
                                   .fornecedor = 201,
                                   .chave = "43261256789012000143550010000458711104587122"});
  session.Execute("INSERT INTO KELDA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                  "CODIGO_MATERIAL, QUANTIDADE, CODIGO_UNIDADE_MEDIDA) SELECT 8011, 801, 1001, 1001, 'KG' FROM DUAL "
                  "UNION ALL SELECT 8012, 801, 1002, 1250, 'KG' FROM DUAL");
}

} // namespace kelda::testing_receiving
