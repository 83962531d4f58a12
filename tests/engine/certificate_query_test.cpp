// A whole query as the printing layouts send it: comma joins with an outer-joined table, DECODE and NVL,
// concatenations, window functions over aggregates, a session-private key list and an inline view.

#include "engine_test_util.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kelda {
namespace {

// The inner query makes one row per group of product, order and the other grouped columns, and the
// outer DECODEs turn each MIN/MAX pair into one value when the two match, else 'DIVERSOS' or the
// two note numbers joined by ' a '. C(+) keeps items whose product has no COMPOSICAO_CERTIFICADO
// row, with C's columns NULL, so DECODE and NVL fall back to the product's own description,
// quantity and weight. The OVER() windows run after GROUP BY across all groups, so every row
// carries the same NOTA_INI, NOTA_FIM, QUANTIDADE_TOTAL and PESO_TOTAL.
const char* const CertificateQuery = R"(SELECT TMP.*
      , DECODE(NOTA_INI, NOTA_FIM, TO_CHAR(NOTA_INI), NOTA_INI||' a '||NOTA_FIM) NOTAS
      , DECODE(CONSIGNATARIO_INI, CONSIGNATARIO_FIM, CONSIGNATARIO_INI, 'DIVERSOS') CONSIGNATARIO
      , DECODE(DESTINO_INI, DESTINO_FIM, DESTINO_INI, 'DIVERSOS') DESTINO
      , DECODE(ENDERECO_DESTINO_INI, ENDERECO_DESTINO_FIM, ENDERECO_DESTINO_INI, 'DIVERSOS') ENDERECO_DESTINO
   FROM (
           SELECT
                DECODE(C.DESCRICAO,NULL,NVL(PROD.DESCRICAO_CERTIFICADO,PROD.DESCRICAO_FATURAMENTO), C.DESCRICAO) DESCRICAO
                , PROD.ESPECIE_VOLUME NATUREZA_VOLUME
                , EMPRESA.CIDADE||' - '||EMPRESA.UF PONTO_EMBARQUE
                , EMPRESA.CIDADE
                , EMPRESA.ENDERECO||' '||EMPRESA.NUMERO ENDERECO_ORIGEM
                , EMPRESA.RAZAO_SOCIAL REMETENTE
                , MAX(NVL(NOTA.MARCA, ' ')) MARCA
                , MIN(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_INI
                , MAX(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_FIM
                , EMPRESA.ESTABELECIMENTO_ORIGEM
                , EMPRESA.RAZAO_SOCIAL EMBARCADOR
                , SUBSTR(KELDA_FRO.DESCRICAO_EQUIPAMENTO(ROMANEIO.CODIGO_VEICULO),1,100)||' PLACA: '||ROMANEIO.PLACA_VEICULO MEIO_TRANSPORTE
                , ROMANEIO.PLACA_VEICULO
                , MIN(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_INI
                , MAX(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_FIM
                , MIN(CLIENTE.ENDERECO||' '||CLIENTE.NUMERO) ENDERECO_DESTINO_INI
                , MAX(CLIENTE.ENDERECO||' '||CLIENTE.NUMERO) ENDERECO_DESTINO_FIM
                , TO_CHAR(ROMANEIO.DATA_SAIDA, 'HH24:MI') HORA_LACRE
                , ROMANEIO.NUMERO_LACRE
                , MIN(MIN(NOTA.NOTA_SAIDA)) OVER() NOTA_INI
                , MAX(MAX(NOTA.NOTA_SAIDA)) OVER() NOTA_FIM
                , DECODE(NVL(C.QUANTIDADE,0), 0, SUM(ITEM.QUANTIDADE), SUM(ITEM.QUANTIDADE) * NVL(C.QUANTIDADE,0)) QUANTIDADE
                , DECODE(SUM(ITEM.PESO),0,0,DECODE(NVL(C.PERCENTUAL,0),0, SUM(ITEM.PESO), (SUM(ITEM.PESO) * NVL(C.PERCENTUAL,0))/100)) PESO
                , COUNT(*) OVER() QUANTIDADE_TOTAL
                , SUM(DECODE(SUM(ITEM.PESO),0,0,DECODE(NVL(C.PERCENTUAL,0),0, SUM(ITEM.PESO), (SUM(ITEM.PESO) * NVL(C.PERCENTUAL,0))/100))) OVER() PESO_TOTAL
                , NOTA.DATA_EMISSAO
                , EMPRESA.SIF
                , PROD.SEQUENCIAL_PRODUTO
                , PED.SEQUENCIAL_PEDIDO
                , PROD.CODIGO_PRODUTO
             FROM KELDA_MAT.NOTA_SAIDA NOTA
                , KELDA_FIN.CLIENTE
                , KELDA_FIS.EMPRESA
                , KELDA_VEN.ROMANEIO
                , KELDA_VEN.ITEM_SAIDA_PRODUTO ITEM
                , KELDA_VEN.PRODUTO PROD
                , KELDA_VEN.PEDIDO PED
                , KELDA_VEN.COMPOSICAO_CERTIFICADO C
            WHERE NOTA.CODIGO_CLIENTE = CLIENTE.CODIGO_CLIENTE
              AND NOTA.CODIGO_EMPRESA = EMPRESA.CODIGO_EMPRESA
              AND NOTA.SEQUENCIAL_ROMANEIO = ROMANEIO.SEQUENCIAL_ROMANEIO
              AND NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA
              AND NOTA.SEQUENCIAL_PEDIDO = PED.SEQUENCIAL_PEDIDO
              AND ITEM.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO
              AND PED.SEQUENCIAL_ROMANEIO = ROMANEIO.SEQUENCIAL_ROMANEIO
              AND ITEM.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO(+)
              AND PED.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM KELDA.CLAUSULA_IN WHERE CHAVE=0)
              AND (NOTA.SITUACAO = 'G' OR NOTA.SITUACAO = 'I')
            GROUP BY PROD.DESCRICAO_CERTIFICADO
                  , PROD.DESCRICAO_FATURAMENTO
                   , PROD.ESPECIE_VOLUME
                   , PROD.SEQUENCIAL_PRODUTO
                   , PROD.CODIGO_PRODUTO
                   , EMPRESA.CIDADE||' - '||EMPRESA.UF
                   , EMPRESA.CIDADE
                   , EMPRESA.ENDERECO||' '||EMPRESA.NUMERO
                   , EMPRESA.RAZAO_SOCIAL
                   , EMPRESA.ESTABELECIMENTO_ORIGEM
                   , EMPRESA.RAZAO_SOCIAL
                   , ROMANEIO.NUMERO_LACRE
                   , ROMANEIO.DATA_SAIDA
                   , ROMANEIO.CODIGO_VEICULO
                   , ROMANEIO.PLACA_VEICULO
                   , NOTA.DATA_EMISSAO
                   , PED.SEQUENCIAL_PEDIDO
                   , EMPRESA.SIF
                   , C.QUANTIDADE
                   , C.PERCENTUAL
                   , C.DESCRICAO
           ) TMP ORDER BY CODIGO_PRODUTO)";

// Nota 3 has SITUACAO 'C', so the filter drops it and its item of 9 units and 99 kg of P20, and
// 1003 never becomes NOTA_FIM. Notas 1 and 2 leave three groups: P10 with pedido 900, P10 with
// 901, and P20 with 901.
TEST(CertificateQuery, GivesTheRowsTheServerGives) {
  RoutineRegistry registry;
  // The query calls KELDA_FRO.DESCRICAO_EQUIPAMENTO, so it must be registered before the session
  // runs it. This lambda prefixes 'Truck ' to its argument's text, so vehicle 7 gives
  // MEIO_TRANSPORTE 'Truck 7 PLACA: ABC1234'.
  registry.RegisterFunction(
      "KELDA_FRO.DESCRICAO_EQUIPAMENTO",
      [](Session&, const std::vector<Variant>& args) { return Variant("Truck " + args.at(0).AsString()); }, 1, 1);
  SessionOptions options;
  // The options hold the registry's address, and the registry is declared before the session, so
  // it is destroyed after it.
  options.Routines = &registry;
  Session s(options);
  // The statements run in order, so each table exists before its inserts. CLAUSULA_IN is a
  // session-private temporary table: the key rows are inserted through s, and the query run in s
  // sees them. DATA_EMISSAO is inserted as the text '15/12/2026' into a DATE column, and it reads
  // back as 2026-12-15 00:00:00.
  for (
      const char* ddl : {
          "CREATE TABLE KELDA_FIS.EMPRESA (CODIGO_EMPRESA NUMBER(3), CIDADE VARCHAR2(40), UF CHAR(2), "
          "ENDERECO VARCHAR2(60), NUMERO VARCHAR2(10), RAZAO_SOCIAL VARCHAR2(60), ESTABELECIMENTO_ORIGEM VARCHAR2(20), "
          "SIF NUMBER(6))",
          "CREATE TABLE KELDA_FIN.CLIENTE (CODIGO_CLIENTE NUMBER(8), RAZAO_SOCIAL VARCHAR2(60), CIDADE VARCHAR2(40), "
          "UF CHAR(2), ENDERECO VARCHAR2(60), NUMERO VARCHAR2(10))",
          "CREATE TABLE KELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO NUMBER(10), CODIGO_VEICULO NUMBER(6), "
          "PLACA_VEICULO VARCHAR2(8), DATA_SAIDA DATE, NUMERO_LACRE VARCHAR2(20))",
          "CREATE TABLE KELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO NUMBER(10), SEQUENCIAL_ROMANEIO NUMBER(10))",
          "CREATE TABLE KELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA NUMBER(10), NOTA_SAIDA NUMBER(9), "
          "CODIGO_CLIENTE NUMBER(8), CODIGO_EMPRESA NUMBER(3), SEQUENCIAL_ROMANEIO NUMBER(10), "
          "SEQUENCIAL_PEDIDO NUMBER(10), SITUACAO CHAR(1), MARCA VARCHAR2(20), DATA_EMISSAO DATE)",
          "CREATE TABLE KELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO NUMBER(10), CODIGO_PRODUTO VARCHAR2(20), "
          "DESCRICAO_CERTIFICADO VARCHAR2(60), DESCRICAO_FATURAMENTO VARCHAR2(60), ESPECIE_VOLUME VARCHAR2(10))",
          "CREATE TABLE KELDA_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_NOTA_SAIDA NUMBER(10), SEQUENCIAL_PRODUTO NUMBER(10), "
          "QUANTIDADE NUMBER(10), PESO NUMBER(15,3))",
          "CREATE TABLE KELDA_VEN.COMPOSICAO_CERTIFICADO (SEQUENCIAL_PRODUTO NUMBER(10), DESCRICAO VARCHAR2(60), "
          "QUANTIDADE NUMBER(10), PERCENTUAL NUMBER(5,2))",
          "CREATE GLOBAL TEMPORARY TABLE KELDA.CLAUSULA_IN (CHAVE NUMBER, NUMERO NUMBER, DATA DATE, "
          "CARACTER VARCHAR2(200)) ON COMMIT PRESERVE ROWS",
          "INSERT INTO KELDA_FIS.EMPRESA VALUES (1, 'Caldrimo', 'MT', 'Rod. BR', '100', 'Frigo SA', 'EST1', 123)",
          "INSERT INTO KELDA_FIN.CLIENTE VALUES (10, 'Cliente A', 'Cidade X', 'SP', 'Rua 1', '10')",
          "INSERT INTO KELDA_FIN.CLIENTE VALUES (11, 'Cliente B', 'Cidade Y', 'RJ', 'Rua 2', '20')",
          "INSERT INTO KELDA_VEN.ROMANEIO VALUES (500, 7, 'ABC1234', TO_DATE('15/12/2026 08:45', "
          "'DD/MM/YYYY HH24:MI'), 'L9')",
          "INSERT INTO KELDA_VEN.PEDIDO VALUES (900, 500)",
          "INSERT INTO KELDA_VEN.PEDIDO VALUES (901, 500)",
          "INSERT INTO KELDA_VEN.PEDIDO VALUES (902, 500)",
          "INSERT INTO KELDA_MAT.NOTA_SAIDA VALUES (1, 1001, 10, 1, 500, 900, 'G', NULL, '15/12/2026')",
          "INSERT INTO KELDA_MAT.NOTA_SAIDA VALUES (2, 1002, 11, 1, 500, 901, 'I', 'M1', '15/12/2026')",
          "INSERT INTO KELDA_MAT.NOTA_SAIDA VALUES (3, 1003, 11, 1, 500, 902, 'C', 'M1', '15/12/2026')",
          "INSERT INTO KELDA_VEN.PRODUTO VALUES (10, 'P10', 'Picanha cert', 'Picanha fat', 'CX')",
          "INSERT INTO KELDA_VEN.PRODUTO VALUES (20, 'P20', NULL, 'Costela fat', 'CX')",
          "INSERT INTO KELDA_VEN.ITEM_SAIDA_PRODUTO VALUES (1, 10, 2, 30)",
          "INSERT INTO KELDA_VEN.ITEM_SAIDA_PRODUTO VALUES (2, 10, 3, 45)",
          "INSERT INTO KELDA_VEN.ITEM_SAIDA_PRODUTO VALUES (2, 20, 1, 12.5)",
          "INSERT INTO KELDA_VEN.ITEM_SAIDA_PRODUTO VALUES (3, 20, 9, 99)",
          "INSERT INTO KELDA_VEN.COMPOSICAO_CERTIFICADO VALUES (20, 'Costela comp', 2, 50)",
          "INSERT INTO KELDA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 900)",
          "INSERT INTO KELDA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 901)",
          "INSERT INTO KELDA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 902)",
      })
    s.Execute(ddl);

  ResultSet r = s.Query(CertificateQuery);
  // Only these columns are compared. Some come from TMP.*, and others, such as NOTAS,
  // CONSIGNATARIO, DESTINO and ENDERECO_DESTINO, are the outer query's own aliases.
  const char* wanted[] = {"CODIGO_PRODUTO", "SEQUENCIAL_PEDIDO", "DESCRICAO",       "MARCA",      "CONSIGNATARIO",
                          "DESTINO",        "ENDERECO_DESTINO",  "MEIO_TRANSPORTE", "HORA_LACRE", "QUANTIDADE",
                          "PESO",           "QUANTIDADE_TOTAL",  "PESO_TOTAL",      "NOTAS",      "PONTO_EMBARQUE",
                          "DATA_EMISSAO"};
  std::vector<std::string> rows;
  for (const auto& row : r.Rows) {
    std::string line;
    for (const char* column : wanted) {
      // A column missing from the result stops the test here, naming the column, before a negative
      // index would reach the size_t cast below.
      int index = r.ColumnIndex(column);
      ASSERT_GE(index, 0) << column;
      // The cells of one row are joined by '|', with no separator before the first.
      line += (line.empty() ? "" : "|") + test::Cell(row[static_cast<std::size_t>(index)]);
    }
    rows.push_back(line);
  }
  // Rows of one product come in no defined order, as on the server.
  ASSERT_EQ(rows.size(), 3u);
  // Sorting makes the comparison independent of the order the rows come in. The strings sort as
  // P10|900, then P10|901, then P20|901.
  std::sort(rows.begin(), rows.end());
  // P10/900 has no composition row, so QUANTIDADE is SUM 2, PESO is 30, and MARCA is ' ' from NVL
  // of a NULL mark. P20/901 has composition quantity 2 and percent 50, so QUANTIDADE is 1*2=2,
  // PESO is 12.5*50/100=6.25, and DESCRICAO is 'Costela comp'. PESO_TOTAL is 30+45+6.25=81.25 and
  // QUANTIDADE_TOTAL counts the 3 groups. NOTAS is '1001 a 1002' because the minimum and maximum
  // differ.
  EXPECT_EQ(rows,
            (std::vector<std::string>{
                "P10|900|Picanha cert| |Cliente A|Cidade X - SP|Rua 1 10|Truck 7 PLACA: ABC1234|08:45|2|30|3|81.25|"
                "1001 a 1002|Caldrimo - MT|2026-12-15 00:00:00",
                "P10|901|Picanha cert|M1|Cliente B|Cidade Y - RJ|Rua 2 20|Truck 7 PLACA: ABC1234|08:45|3|45|3|81.25|"
                "1001 a 1002|Caldrimo - MT|2026-12-15 00:00:00",
                "P20|901|Costela comp|M1|Cliente B|Cidade Y - RJ|Rua 2 20|Truck 7 PLACA: ABC1234|08:45|2|6.25|3|"
                "81.25|1001 a 1002|Caldrimo - MT|2026-12-15 00:00:00",
            }));
  // DATA_EMISSAO keeps the Date kind after passing through GROUP BY, the inline view and TMP.*,
  // not only its displayed text.
  EXPECT_EQ(r.Columns[static_cast<std::size_t>(r.ColumnIndex("DATA_EMISSAO"))].Kind, ColumnKind::Date);
}

} // namespace

} // namespace kelda
