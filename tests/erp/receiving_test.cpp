// The receiving subsystem in the ERP stand-in: its views, the package routines the receiving screens call, and
// the demo plant's receiving data.
#include "erp/demo/demo.h"
#include "erp/routines/failures.h"
#include "erp/routines/receiving_routines.h"
#include "erp/schema/schema.h"
#include "platform/engine/oracle_error.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace kelda;
using ::testing::HasSubstr;

namespace {

// Each test starts from a fresh Session holding only the schema. Tests that need demo rows use
// ReceivingDemo.
class ReceivingErp : public ::testing::Test {
protected:
  ReceivingErp() { erp::CreateSchema(session_); }

  // Returns the first column of every row, in query order, as text. A null becomes "<null>", so it
  // can be told apart from a value in comparisons.
  std::vector<std::string> Column(const std::string& sql, const Params& params = {}) {
    std::vector<std::string> values;
    for (const auto& row : session_.Query(sql, params).Rows)
      values.push_back(row[0].IsNull() ? "<null>" : row[0].AsString());
    return values;
  }

  Session session_;
};

// The base constructor runs first, so the schema exists before SeedDemo fills the demo plant.
class ReceivingDemo : public ReceivingErp {
protected:
  ReceivingDemo() { erp::SeedDemo(session_); }
};

// SO_CARACTER keeps the characters that are not digits and SO_NUMERO keeps only the digits, both
// in input order. An empty result is null: "0000" has no other characters and "DD/MM/YYYY" has no
// digits.
TEST_F(ReceivingErp, CharacterFiltersOfTheFrame) {
  struct Case {
    const char* text;
    const char* soCaracter; // what KELDA.SO_CARACTER gives, "<null>" for null
    const char* soNumero;
  } cases[] = {
      {"000000.000", ".", "000000000"},
      {"999,99", ",", "99999"},
      {"FM999,999.999", "FM,.", "999999999"},
      {"DD/MM/YYYY", "DD/MM/YYYY", "<null>"},
      {"HH24:MI:SS", "HH:MI:SS", "24"},
      {"0000", "<null>", "0000"},
      {"56.789.012/0001-43", "../-", "56789012000143"},
      {"", "<null>", "<null>"},
  };
  for (const Case& c : cases) {
    // One bind serves both queries of the case.
    Params p{{"T", Variant(std::string(c.text))}};
    EXPECT_EQ(Column("SELECT KELDA.SO_CARACTER(:T) FROM DUAL", p), std::vector<std::string>{c.soCaracter}) << c.text;
    EXPECT_EQ(Column("SELECT KELDA.SO_NUMERO(:T) FROM DUAL", p), std::vector<std::string>{c.soNumero}) << c.text;
  }
  // The mask kinds a layout reader derives from SO_CARACTER (a null result counts as "0").
  const char* kind = "SELECT CASE WHEN NVL(KELDA.SO_CARACTER(:T), '0') IN ('.', ',') THEN 'REAL' "
                     "WHEN INSTR(NVL(KELDA.SO_CARACTER(:T), '0'), 'Y') > 0 THEN 'DATA' ELSE 'STRING' END FROM DUAL";
  // Tracing the masks: "000000.000" leaves "." and "9999,99" leaves ",", so both are REAL.
  // "DDMMYYYY" keeps a Y and is DATA. "HH24MISS" leaves "HHMISS" with no Y, and "000000" leaves
  // null, which is read as "0". "FM999,999.999" leaves "FM,.", which is neither a lone separator
  // nor holds a Y. These last three are STRING.
  for (auto [mask, expected] : std::vector<std::pair<const char*, const char*>>{{"000000.000", "REAL"},
                                                                                {"9999,99", "REAL"},
                                                                                {"DDMMYYYY", "DATA"},
                                                                                {"HH24MISS", "STRING"},
                                                                                {"XXXXXXXXXX", "STRING"},
                                                                                {"000000", "STRING"},
                                                                                {"FM999,999.999", "STRING"}})
    EXPECT_EQ(Column(kind, Params{{"T", Variant(std::string(mask))}}), std::vector<std::string>{expected}) << mask;
}

// An empty mask gives the S.I.F. padded to four digits, the date as DDMMYY and four "Ø", whatever
// the sequence. In a mask, a run of S takes the S.I.F. zero-padded to the run's length. DD, MM, YY
// and YYYY take the date's parts, a run of N takes the sequence padded the same way, and any other
// character is copied.
TEST(TraceabilityCode, MaskRunsTakeTheSifTheDateAndTheSequence) {
  const TDateTime date = EncodeDate(2026, 3, 7);
  struct Case {
    const char* mask;
    std::int64_t sif, sequence;
    const char* code;
  } cases[] = {
      {"", 4321, 0, "4321070326ØØØØ"},
      {"", 12, 5, "0012070326ØØØØ"},
      {"SSSS-DDMMYY-NNNN", 4321, 0, "4321-070326-0000"},
      {"SSSSSS/DD.MM.YYYY/NN", 4321, 7, "004321/07.03.2026/07"},
      {"LOTE SSSS", 321, 0, "LOTE 0321"},
  };
  // Worked case: "SSSSSS/DD.MM.YYYY/NN" with S.I.F. 4321 and sequence 7 on 7 March 2026 gives
  // 004321, 07.03.2026 and 07. "LOTE SSSS" copies LOTE and pads 321 to 0321.
  for (const Case& c : cases)
    EXPECT_EQ(erp::FormataCodigoRastreabilidade(c.mask, c.sif, date, c.sequence), c.code) << c.mask;
}

TEST_F(ReceivingDemo, TraceabilityCodeFollowsTheCompanysMask) {
  const char* sql = "SELECT KELDA_PCP.PKG_PARAMETROS.FORMATA_COD_RASTREABILIDADE(:EMPRESA, :SIF, :DATA, 0) FROM DUAL";
  // Company, S.I.F. and date are bound separately, so that each can be passed as null.
  auto code = [&](int company, const Variant& sif, const Variant& date) {
    return Column(sql, Params{{"EMPRESA", Variant(company)}, {"SIF", sif}, {"DATA", date}});
  };
  const Variant date = Variant::FromDateTime(EncodeDate(2026, 12, 5));
  // Company 1's result has the no-mask form, and company 2's result follows the "SSSS-DDMMYY-NNNN"
  // layout.
  EXPECT_EQ(code(1, Variant(1234), date), std::vector<std::string>{"1234051226ØØØØ"}); // no mask
  EXPECT_EQ(code(2, Variant(4321), date), std::vector<std::string>{"4321-051226-0000"});
  // A null S.I.F. or a null date gives a null code, not an error.
  EXPECT_EQ(code(2, Variant::Null(), date), std::vector<std::string>{"<null>"});
  EXPECT_EQ(code(2, Variant(4321), Variant::Null()), std::vector<std::string>{"<null>"});
}

// Numbers past what the routines hold answer an Oracle error, never a wrapped or undefined value.
TEST_F(ReceivingDemo, RoutinesRefuseNumbersOutsideTheirRange) {
  const Variant date = Variant::FromDateTime(EncodeDate(2026, 12, 5));
  // Each case holds a statement, its binds, and the Oracle code that the error message must carry.
  struct Case {
    const char* sql;
    Params params;
    int code;
  } cases[] = {
      {"SELECT KELDA_PCP.PKG_PARAMETROS.FORMATA_COD_RASTREABILIDADE(2, :V, :D, 0) FROM DUAL",
       Params{{"V", Variant(1e300)}, {"D", date}}, ora::NumericOverflow},
      {"SELECT KELDA_PCP.PKG_PARAMETROS.FORMATA_COD_RASTREABILIDADE(2, :V, :D, 0) FROM DUAL",
       Params{{"V", Variant(-9223372036854775808.0)}, {"D", date}}, ora::NumericOverflow},
      {"SELECT KELDA_PCP.PKG_PARAMETROS.FORMATA_COD_RASTREABILIDADE(2, 4321, :D, :V) FROM DUAL",
       Params{{"V", Variant(-1e300)}, {"D", date}}, ora::NumericOverflow},
      {"SELECT KELDA_PCP.PKG_PARAMETROS.FORMATA_COD_RASTREABILIDADE(2, 4321, 1e300, 0) FROM DUAL", Params{},
       ora::YearOutOfRange},
      {"SELECT KELDA.PERMISSAO_EMPRESA(:V) FROM DUAL", Params{{"V", Variant(1e300)}}, ora::NumericOverflow},
      {"BEGIN KELDA.PKG_KELDA.SET_EMPRESA(:V); END;", Params{{"V", Variant(-1e300)}}, ora::NumericOverflow},
  };
  // Tracing the cases: 1e300 and -2^63 as S.I.F., and -1e300 as sequence, all overflow. A number
  // of 1e300 in the date's place fails on the year instead. PERMISSAO_EMPRESA and SET_EMPRESA
  // refuse numbers of the same size.
  for (const Case& c : cases) {
    try {
      // Execute runs the SELECTs too. Any statement that completes counts as a failure here.
      session_.Execute(c.sql, c.params);
      ADD_FAILURE() << c.sql << " answered a value";
    } catch (const EDatabaseError& e) {
      // Only the code is checked. Prefixing "ORA-0" assumes each expected code has four digits,
      // which gives the five-digit form found in the message.
      EXPECT_THAT(e.Message, HasSubstr("ORA-0" + std::to_string(c.code))) << c.sql;
    }
  }
  // The largest S.I.F. the range holds still pads as any other.
  EXPECT_EQ(Column("SELECT KELDA_PCP.PKG_PARAMETROS.FORMATA_COD_RASTREABILIDADE(1, -9223372036854774784, :D, 0) "
                   "FROM DUAL",
                   Params{{"D", date}}),
            std::vector<std::string>{"9223372036854774784051226ØØØØ"});
}

TEST_F(ReceivingDemo, VehicleDescriptionOfTheFleet) {
  // The description is cut to 30 characters before the comparison. The plate is selected too, but
  // Column reads only the first column.
  EXPECT_EQ(Column("SELECT SUBSTR(KELDA_FRO.DESCRICAO_EQUIPAMENTO(E.CODIGO_EQUIPAMENTO), 1, 30) D, E.NUMERO_PLACA "
                   "FROM KELDA_FRO.EQUIPAMENTO E WHERE E.CODIGO_EQUIPAMENTO = 8"),
            std::vector<std::string>{"CAMINHAO BAU FRIGORIFICO MERCE"});
  // An unknown equipment code gives null, not an error.
  EXPECT_EQ(Column("SELECT KELDA_FRO.DESCRICAO_EQUIPAMENTO(99) FROM DUAL"), std::vector<std::string>{"<null>"});
}

TEST_F(ReceivingDemo, ReversingABoxTakesItsBatchesAway) {
  // Counts the batches that hang from the boxes of reception 504.
  const char* batches = "SELECT COUNT(*) FROM KELDA_PCP.LOTE_ENTRADA L, KELDA_VEN.ITEM_RECEPCAO_PRODUTO I "
                        "WHERE L.ID_ITEM_RECEPCAO_PRODUTO = I.ID_ITEM_RECEPCAO_PRODUTO AND I.ID_RECEPCAO_PRODUTO = 504";
  const char* reverse =
      "BEGIN kelda_pcp.pkg_lote_entrada.ESTORNA_CONSUMO_OORDEM_CARGMTO(:id_item_recepcao_produto); END;";
  // The printing batches of the sales orders, which a reversal leaves alone.
  const int vendas = session_.QueryValue("SELECT COUNT(*) FROM KELDA_PCP.LOTE_ENTRADA").AsInteger();
  // The ASSERT below shows that batch 911 on box 1 is the only batch this query finds.
  session_.Execute(
      "INSERT INTO KELDA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, CODIGO_SIF, ID_ITEM_RECEPCAO_PRODUTO, LIBERADO) "
      "VALUES (911, '2345', 1, 0)");
  ASSERT_EQ(session_.QueryValue(batches).AsInteger(), 1);

  // A failure the test asks for leaves the batch in place.
  erp::SetRoutineFailure(session_, "KELDA_PCP.PKG_LOTE_ENTRADA.ESTORNA_CONSUMO_OORDEM_CARGMTO", "Lote em uso");
  try {
    session_.Execute(reverse, Params{{"id_item_recepcao_produto", Variant(1)}});
    ADD_FAILURE() << "the reversal did not fail";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(OracleCodeOf(e), 20999);
    EXPECT_THAT(e.Message, HasSubstr("Lote em uso"));
  }
  // The refused reversal removed nothing.
  EXPECT_EQ(session_.QueryValue(batches).AsInteger(), 1);

  erp::SetRoutineFailure(session_, "KELDA_PCP.PKG_LOTE_ENTRADA.ESTORNA_CONSUMO_OORDEM_CARGMTO", "");
  session_.Execute(reverse, Params{{"id_item_recepcao_produto", Variant(2)}}); // a box without batches
  EXPECT_EQ(session_.QueryValue(batches).AsInteger(), 1);
  // Reversing box 1 deletes its batch. The box row itself stays, as the item count at the end
  // shows.
  session_.Execute(reverse, Params{{"id_item_recepcao_produto", Variant(1)}});
  EXPECT_EQ(session_.QueryValue(batches).AsInteger(), 0);
  // The printing batches of the sales orders are not touched.
  EXPECT_EQ(session_.QueryValue("SELECT COUNT(*) FROM KELDA_PCP.LOTE_ENTRADA").AsInteger(), vendas);
  // All three boxes remain; only their batch is gone.
  EXPECT_EQ(session_.QueryValue("SELECT COUNT(*) FROM KELDA_VEN.ITEM_RECEPCAO_PRODUTO").AsInteger(), 3);
}

TEST_F(ReceivingDemo, CopyingALayoutCopiesItsFieldsInOrder) {
  const char* copy = "BEGIN kelda_ven.pkg_layout_arquivo_exp_rec.copiarlayoutarquivo(:p_id_layout_arquivo_exp_rec, "
                     ":p_descricao_layout_destino, :p_formato); END;";
  auto run = [&](const Variant& origin, const Variant& description, const Variant& format) {
    // Arguments are bound by name, so callers can pass null for the description or the format.
    session_.Execute(copy, Params{{"p_id_layout_arquivo_exp_rec", origin},
                                  {"p_descricao_layout_destino", description},
                                  {"p_formato", format}});
  };
  // Each field becomes one string of field, format and order. Copy and origin can then be compared
  // row by row in ORDEM order.
  const char* fields = "SELECT C.CAMPO || ' ' || C.FORMATO || ' ' || C.ORDEM FROM KELDA_VEN.LAYOUT_EXP_REC_CAMPOS C "
                       "WHERE C.ID_LAYOUT_ARQUIVO_EXP_REC = :ID ORDER BY C.ORDEM";

  // Layout 7 is copied under a new description with format "P".
  run(Variant(7), Variant("Serra Alta - cópia"), Variant("P"));
  ResultSet layout =
      session_.Query("SELECT ID_LAYOUT_ARQUIVO_EXP_REC, FORMATO, EXPEDICAO, RECEPCAO, ATIVO, USO_INTERNO "
                     "FROM KELDA_VEN.LAYOUT_ARQUIVO_EXP_REC WHERE DESCRICAO = 'Serra Alta - cópia'");
  ASSERT_EQ(layout.Rows.size(), 1u);
  const Variant id = layout.Rows[0][0];
  // The copy gets a new key of 1000 or more.
  EXPECT_GE(id.AsInteger(), 1000);
  EXPECT_EQ(layout.Rows[0][1], Variant("P"));
  EXPECT_EQ(layout.Rows[0][2].AsInteger(), 1);
  EXPECT_EQ(layout.Rows[0][3].AsInteger(), 1);
  EXPECT_EQ(layout.Rows[0][4].AsInteger(), 1);
  // In the copy EXPEDICAO, RECEPCAO and ATIVO are 1 and USO_INTERNO is 0.
  EXPECT_EQ(layout.Rows[0][5].AsInteger(), 0);
  // Layout 7's fields come over with the same field, format and order.
  EXPECT_EQ(Column(fields, Params{{"ID", id}}), Column(fields, Params{{"ID", Variant(7)}}));
  EXPECT_EQ(Column(fields, Params{{"ID", id}}).size(), 5u);

  // No format given keeps the origin's; a built-in origin gives a layout of the user's own.
  run(Variant(1), Variant("Morvelin ERP - cópia"), Variant::Null());
  // The null format keeps layout 1's "F". Layout 1 is marked USO_INTERNO 1, and the copy has 0.
  EXPECT_EQ(Column("SELECT FORMATO || USO_INTERNO FROM KELDA_VEN.LAYOUT_ARQUIVO_EXP_REC "
                   "WHERE DESCRICAO = 'Morvelin ERP - cópia'"),
            std::vector<std::string>{"F0"});

  // An unknown origin, or a copy the table refuses, leaves nothing behind.
  const int before = session_.QueryValue("SELECT COUNT(*) FROM KELDA_VEN.LAYOUT_ARQUIVO_EXP_REC").AsInteger();
  const int fieldsBefore = session_.QueryValue("SELECT COUNT(*) FROM KELDA_VEN.LAYOUT_EXP_REC_CAMPOS").AsInteger();
  try {
    // Unknown origin 404 raises code 20001, and the message names the key.
    run(Variant(404), Variant("Nada"), Variant("T"));
    ADD_FAILURE() << "an unknown origin was copied";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(OracleCodeOf(e), 20001);
    EXPECT_THAT(e.Message, HasSubstr("404"));
  }
  EXPECT_THROW(run(Variant(5), Variant::Null(), Variant("T")), EDatabaseError); // DESCRICAO is required
  // Neither failure leaves a header row or field rows behind.
  EXPECT_EQ(session_.QueryValue("SELECT COUNT(*) FROM KELDA_VEN.LAYOUT_ARQUIVO_EXP_REC").AsInteger(), before);
  EXPECT_EQ(session_.QueryValue("SELECT COUNT(*) FROM KELDA_VEN.LAYOUT_EXP_REC_CAMPOS").AsInteger(), fieldsBefore);
}

TEST_F(ReceivingErp, ViewsOfTheReceivingRegisters) {
  // The view lists the order types in this fixed order, not alphabetically.
  EXPECT_EQ(Column("SELECT CODIGO FROM KELDA_VEN.V_TIPO_ORDEM_RECEBIMENTO"),
            (std::vector<std::string>{"C", "D", "E", "X", "N", "I", "R", "M"}));

  // Every field code the layout readers know is offered to the layouts.
  const std::set<std::string> known = {"NUMERO_CAIXA",
                                       "CODIGO_PRODUTO",
                                       "PESO_BRUTO",
                                       "PESO",
                                       "TARA_CAIXA",
                                       "TARA_EMBALAGEM",
                                       "TARA_TOTAL",
                                       "DATA_PRODUCAO",
                                       "DATA_VALIDADE",
                                       "CODIGO_SIF",
                                       "ID_PALLET",
                                       "DATA_ABATE",
                                       "NUMERO_DOCUMENTO",
                                       "SEXO",
                                       "SERIE_DOCUMENTO",
                                       "QTDE_PC_CX",
                                       "TARA_PALLET",
                                       "TARA_RACK",
                                       "TARA_STRECH",
                                       "TARA_CANTONEIRA",
                                       "BANDA",
                                       "SEQUENCIA_ABATE",
                                       "ID_ESPECIE_ANIMAL",
                                       "ID_IDADE_ANIMAL",
                                       "DIA",
                                       "ID_REGISTRO_ABATE",
                                       "CNPJ_FORNECEDOR",
                                       "TARA_INTERNA",
                                       "TARA_EXTERNA",
                                       "SEQUENCIAL_PEDIDO",
                                       "DESCRICAO",
                                       "CODIGO_RASTREABILIDADE",
                                       "CODIGO_FILIAL",
                                       "NUMERO_ITEM_DOCUMENTO",
                                       "REFERENCIA_PRODUTO",
                                       "DATA_CONGELAMENTO",
                                       "BRANCOS",
                                       "QUANTIDADE_DENTRO_EMBALAGEM",
                                       "QUANTIDADE_INTERNA_VOLUME",
                                       "TMV",
                                       "HORA_GERACAO_VOLUME",
                                       "FILIAL_SERIE_NUMERO_VOLUME",
                                       "UNIDADE_PRODUCAO",
                                       "DATA_EMBALAGEM",
                                       "ASTERISCOS",
                                       "CODIGO_BARRAS_REDUZIDO",
                                       "CODIGO_BARRAS_NORMAL",
                                       "SEQUENCIAL",
                                       "SITUACAO",
                                       "ZEROS",
                                       "TEXTO_FIXO"};
  // Comparing as sets ignores order and repeats. The view must offer every known code and nothing
  // else.
  std::vector<std::string> offered = Column("SELECT CAMPO FROM KELDA_VEN.V_EXP_EXPEDICAO_CAMPOS_DISP");
  EXPECT_EQ(std::set<std::string>(offered.begin(), offered.end()), known);
  // DISTINCT collapsing to the single value "S" means all three fields are marked editable.
  EXPECT_EQ(Column("SELECT DISTINCT PERMITE_EDICAO FROM KELDA_VEN.V_EXP_EXPEDICAO_CAMPOS_DISP "
                   "WHERE CAMPO IN ('BRANCOS', 'ZEROS', 'NUMERO_CAIXA')"),
            std::vector<std::string>{"S"});
  // The third-party label view offers NUMERO_CAIXA as well.
  EXPECT_EQ(Column("SELECT CAMPO FROM KELDA_VEN.V_ETIQUETA_TERCEIROS_CAMPOS WHERE CAMPO = 'NUMERO_CAIXA'"),
            std::vector<std::string>{"NUMERO_CAIXA"});
}

TEST_F(ReceivingDemo, ViewsLeaveOutWhatIsInactiveOrOfAnotherKind) {
  // Only warehouses 10 and 11 of company 1 pass the view.
  EXPECT_EQ(Column("SELECT CODIGO_ALMOXARIFADO FROM KELDA_MAT.V_ALMOXARIFADO WHERE CODIGO_EMPRESA = 1 "
                   "ORDER BY CODIGO_ALMOXARIFADO"),
            (std::vector<std::string>{"10", "11"}));
  EXPECT_EQ(Column("SELECT CODIGO_DESTINO FROM KELDA_VEN.V_DESTINO_RECEPCAO_PRODUTO ORDER BY CODIGO_DESTINO"),
            (std::vector<std::string>{"1", "3", "4", "5", "6"})); // stock destinations; "ativo" is the caller's filter
  // The view gives entity 202's FANTASIA together with its code.
  EXPECT_EQ(Column("SELECT FANTASIA || ' ' || CODIGO_ENTIDADE FROM KELDA_VEN.V_ENTIDADE WHERE ID_ENTIDADE = 202"),
            std::vector<std::string>{"Carnes do Sul 202"});
}

TEST_F(ReceivingErp, KeysRefuseDuplicates) {
  // ID_RECEPCAO_PRODUTO alone is the key: the same id is refused even under another company.
  session_.Execute("INSERT INTO KELDA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA) VALUES (1, 1)");
  EXPECT_THROW(session_.Execute("INSERT INTO KELDA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA) "
                                "VALUES (1, 2)"),
               EDatabaseError);
  // CODIGO_ENTIDADE must be unique on its own; a new ID_ENTIDADE does not allow a repeated code.
  session_.Execute("INSERT INTO KELDA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) VALUES (10, 77, 'A')");
  EXPECT_THROW(session_.Execute("INSERT INTO KELDA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) "
                                "VALUES (11, 77, 'B')"),
               EDatabaseError);
  // A new header takes the column defaults the screens rely on.
  EXPECT_EQ(Column("SELECT TIPO_RECEPCAO || FORMA_ENTRADA || IMPRESSO || LIBERADA_RECEPCAO || ORIGEM || "
                   "TIPO_RASTREABILIDADE || PALETIZAR FROM KELDA_VEN.RECEPCAO_PRODUTO"),
            std::vector<std::string>{"CL00MP0"});
}

// The sequences of the receiving tables, each with the table and key it numbers.
struct Numbered {
  const char* sequence;
  const char* table;
  const char* key;
};
// SequencesNumberAboveEveryDemoKey walks this list, comparing each sequence with the largest value
// of its key column.
const Numbered kNumbered[] = {
    {"KELDA_VEN.SQ_RECEPCAO_PRODUTO", "KELDA_VEN.RECEPCAO_PRODUTO", "ID_RECEPCAO_PRODUTO"},
    {"KELDA_VEN.SQ_LOTE_DEVOLUCAO", "KELDA_VEN.LOTE_DEVOLUCAO", "ID_LOTE_DEVOLUCAO"},
    {"KELDA_VEN.SQ_ITEM_LOTE_DEVOLUCAO", "KELDA_VEN.ITEM_LOTE_DEVOLUCAO", "ID_ITEM_LOTE_DEVOLUCAO"},
    {"KELDA_VEN.SQ_RECEPCAO_ITEM_PROGRAMADO", "KELDA_VEN.RECEPCAO_ITEM_PROGRAMADO", "ID_RECEPCAO_ITEM_PROGRAMADO"},
    {"KELDA_VEN.SQ_RECEPCAO_FORMA_ENTRADA", "KELDA_VEN.RECEPCAO_FORMA_ENTRADA", "ID_RECEPCAO_FORMA_ENTRADA"},
    {"KELDA_VEN.SQ_ITEM_RECEPCAO_PRODUTO", "KELDA_VEN.ITEM_RECEPCAO_PRODUTO", "ID_ITEM_RECEPCAO_PRODUTO"},
    {"KELDA_VEN.SQ_CONSISTENCIA_ITEM_RECEPCAO", "KELDA_VEN.CONSISTENCIA_ITEM_RECEPCAO",
     "ID_CONSISTENCIA_ITEM_RECEPCAO"},
    {"KELDA_VEN.SQ_IMPORTACAO_PRODUTO", "KELDA_VEN.IMPORTACAO_PRODUTO", "ID_IMPORTACAO_PRODUTO"},
    {"KELDA_VEN.SQ_IMPORTACAO_PRODUTO_ARQUIVO", "KELDA_VEN.IMPORTACAO_PRODUTO_ARQUIVO",
     "ID_IMPORTACAO_PRODUTO_ARQUIVO"},
    {"KELDA_VEN.SQ_IMPORTACAO_PRODUTO_ITEM", "KELDA_VEN.IMPORTACAO_PRODUTO_ITEM", "ID_IMPORTACAO_PRODUTO_ITEM"},
    {"KELDA_VEN.SQ_LAYOUT_ARQUIVO_EXP_REC", "KELDA_VEN.LAYOUT_ARQUIVO_EXP_REC", "ID_LAYOUT_ARQUIVO_EXP_REC"},
    {"KELDA_VEN.SQ_LAYOUT_EXP_REC_CAMPOS", "KELDA_VEN.LAYOUT_EXP_REC_CAMPOS", "ID_LAYOUT_EXP_REC_CAMPOS"},
    {"KELDA_VEN.SQ_ROMANEIO", "KELDA_VEN.ROMANEIO", "SEQUENCIAL_ROMANEIO"},
    {"KELDA_PCP.SQ_RECEPCAO_ITEM_RASTREADO", "KELDA_PCP.RECEPCAO_ITEM_RASTREADO", "ID_RECEPCAO_ITEM_RASTREADO"},
    {"KELDA_PCP.SQ_PALLET", "KELDA_PCP.PALLET", "ID_PALLET"},
    {"KELDA.SQ_LOG_LEITURA_ETIQUETA", "KELDA.LOG_LEITURA_ETIQUETA", "ID_LOG_LEITURA_ETIQUETA"},
};

TEST_F(ReceivingDemo, SequencesNumberAboveEveryDemoKey) {
  for (const Numbered& n : kNumbered) {
    // NVL gives 0 for an empty table, so that table's sequence only has to return a positive
    // value.
    const double highest =
        session_.QueryValue(std::string("SELECT NVL(MAX(") + n.key + "), 0) FROM " + n.table).AsFloat();
    // Taking NEXTVAL uses up one value of each sequence in this session.
    const double next = session_.QueryValue(std::string("SELECT ") + n.sequence + ".NEXTVAL FROM DUAL").AsFloat();
    // A next value above the largest demo key means rows numbered from the sequence cannot collide
    // with demo rows.
    EXPECT_GT(next, highest) << n.sequence;
  }
}

// Oracle's situation rule of the order list, over the demo's orders.
TEST_F(ReceivingDemo, OrdersOfEveryTypeInEverySituation) {
  // A reception is Aberta while it has no closing date and is not released, and Liberada while it
  // has no closing date but is released. Once closed, it is Encerrada while the process has no end
  // date, nothing was printed and the matching NF-e is not closed; otherwise it is Finalizada. The
  // (+) outer joins keep receptions with no matching note, whose DATA_FECHAMENTO then reads null.
  ResultSet r = session_.Query(
      "SELECT RP.ID_RECEPCAO_PRODUTO, RP.TIPO_RECEPCAO, "
      "       CASE WHEN RP.DATA_ENCERRAMENTO IS NULL AND NVL(RP.LIBERADA_RECEPCAO, 0) = 0 THEN 'Aberta' "
      "            WHEN RP.DATA_ENCERRAMENTO IS NULL AND RP.LIBERADA_RECEPCAO = 1 THEN 'Liberada' "
      "            WHEN RP.DATA_FIM_PROCESSO IS NULL AND RP.IMPRESSO = 0 AND NE.DATA_FECHAMENTO IS NULL "
      "            THEN 'Encerrada' ELSE 'Finalizada' END SITUACAO "
      "  FROM KELDA_VEN.RECEPCAO_PRODUTO RP, KELDA_VEN.ENTIDADE E, KELDA_PCP.PARAMETROS PP, KELDA_MAT.NOTA_ENTRADA NE "
      " WHERE E.ID_ENTIDADE = RP.ID_ENTIDADE AND PP.CODIGO_EMPRESA = RP.CODIGO_EMPRESA "
      "   AND NE.CODIGO_EMPRESA(+) = RP.CODIGO_EMPRESA AND UPPER(NE.ESPECIE(+)) = 'NFE' "
      "   AND NE.NOTA_ENTRADA(+) = RP.NUMERO_NOTA_ENTRADA AND NE.SERIE(+) = RP.SERIE "
      "   AND NVL(NE.CODIGO_FORNECEDOR(+), NE.CODIGO_CLIENTE(+)) = RP.ID_ENTIDADE "
      "   AND RP.TIPO_RECEPCAO IN (SELECT CODIGO FROM KELDA_VEN.V_TIPO_ORDEM_RECEBIMENTO) "
      "   AND RP.FORMA_ENTRADA IN ('L', 'B', 'P', 'M') "
      "   AND RP.DATA_RECEPCAO BETWEEN TRUNC(SYSDATE) - 30 AND TRUNC(SYSDATE) "
      " ORDER BY RP.ID_RECEPCAO_PRODUTO");
  std::vector<std::string> rows;
  std::set<std::string> types, situations;
  for (const auto& row : r.Rows) {
    // Each row becomes id, type and situation in one string.
    rows.push_back(row[0].AsString() + " " + row[1].AsString() + " " + row[2].AsString());
    types.insert(row[1].AsString());
    situations.insert(row[2].AsString());
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"501 C Aberta", "502 C Aberta", "503 C Liberada", "504 C Encerrada",
                                            "505 C Finalizada", "506 C Finalizada", "507 C Finalizada", "508 D Aberta",
                                            "509 D Encerrada", "510 N Aberta", "511 I Aberta", "512 E Aberta",
                                            "513 X Liberada", "514 R Aberta", "515 M Aberta", "521 C Aberta"}));
  EXPECT_EQ(types, (std::set<std::string>{"C", "D", "E", "X", "N", "I", "R", "M"}));
  // All four situations occur among the listed receptions.
  EXPECT_EQ(situations.size(), 4u);
}

// The standard modulo-11 check digit of an NF-e access key.
char KeyCheckDigit(const std::string& first43) {
  int sum = 0, weight = 2;
  for (auto it = first43.rbegin(); it != first43.rend(); ++it) {
    sum += (*it - '0') * weight;
    weight = weight == 9 ? 2 : weight + 1;
  }
  int rest = sum % 11;
  return rest < 2 ? '0' : static_cast<char>('0' + 11 - rest);
}

// Keeps only the ASCII digits, dropping the dots, slash and dash of a formatted CNPJ.
std::string OnlyDigits(const std::string& text) {
  std::string out;
  std::copy_if(text.begin(), text.end(), std::back_inserter(out), [](char c) { return c >= '0' && c <= '9'; });
  return out;
}

TEST_F(ReceivingDemo, AccessKeysNameTheIssuerTheSeriesAndTheNumber) {
  // An order's key names its entity's CNPJ, or the company's own for an NF-e cancellation.
  ResultSet r = session_.Query(
      "SELECT RP.ID_RECEPCAO_PRODUTO, RP.CHAVE_ACESSO_NFE, "
      "       DECODE(RP.TIPO_RECEPCAO, 'N', EMP.CGC, E.CPF_CNPJ) EMITENTE, RP.SERIE, RP.NUMERO_NOTA_ENTRADA "
      "  FROM KELDA_VEN.RECEPCAO_PRODUTO RP, KELDA_VEN.ENTIDADE E, KELDA_FIS.EMPRESA EMP "
      " WHERE E.ID_ENTIDADE = RP.ID_ENTIDADE AND EMP.CODIGO_EMPRESA = RP.CODIGO_EMPRESA "
      "   AND RP.CHAVE_ACESSO_NFE IS NOT NULL");
  // At least five demo receptions carry an access key.
  ASSERT_GE(r.Rows.size(), 5u);
  for (const auto& row : r.Rows) {
    const std::string key = row[1].AsString();
    SCOPED_TRACE(row[0].AsString());
    // The key has 44 characters. Below, positions 6 to 19 must hold the issuer's CNPJ digits, 22
    // to 24 the series, 25 to 33 the number, and 43 the check digit over the first 43.
    ASSERT_EQ(key.size(), 44u);
    EXPECT_EQ(key[43], KeyCheckDigit(key.substr(0, 43)));
    EXPECT_EQ(key.substr(6, 14), OnlyDigits(row[2].AsString()));
    // Comparing as numbers ignores the leading zeros the key adds to the series and the number.
    EXPECT_EQ(std::stoi(key.substr(22, 3)), std::stoi(row[3].AsString()));
    EXPECT_EQ(std::stoll(key.substr(25, 9)), row[4].AsInt64());
  }
  // The supplier's NF-e that waits for its reception is found by its key, with its items.
  EXPECT_EQ(Column("SELECT N.NOTA_ENTRADA || '/' || COUNT(I.SEQUENCIAL_ITEM_ENTRADA) "
                   "FROM KELDA_MAT.NOTA_ENTRADA N, KELDA_MAT.ITEM_ENTRADA I, KELDA_VEN.RECEPCAO_PRODUTO RP "
                   "WHERE N.CHAVE_ACESSO_NFE = RP.CHAVE_ACESSO_NFE AND I.SEQUENCIAL_NOTA_ENTRADA = "
                   "N.SEQUENCIAL_NOTA_ENTRADA AND RP.ID_RECEPCAO_PRODUTO = 501 GROUP BY N.NOTA_ENTRADA"),
            std::vector<std::string>{"45871/2"});
}

TEST_F(ReceivingDemo, RegistersCoverEveryKindTheScreensTellApart) {
  // The products cover five distinct receiving forms.
  EXPECT_EQ(Column("SELECT DISTINCT FORMA_RECEBIMENTO FROM KELDA_VEN.PRODUTO WHERE FORMA_RECEBIMENTO IS NOT NULL "
                   "ORDER BY FORMA_RECEBIMENTO"),
            (std::vector<std::string>{"BA", "EI", "EL", "EP", "SE"}));
  // Product 1003 is the only one allowing a standard weight of type A.
  EXPECT_EQ(Column("SELECT CODIGO_PRODUTO FROM KELDA_VEN.PRODUTO WHERE PERMITE_PESO_PADRAO = 1 "
                   "AND TIPO_PESO_PADRAO = 'A'"),
            std::vector<std::string>{"1003"});
  // Suppliers above 200, in code order, include 4, 0, -1 and null in this field.
  EXPECT_EQ(Column("SELECT FORMA_RECEPCAO_PROD_MAT FROM KELDA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR > 200 "
                   "ORDER BY CODIGO_FORNECEDOR"),
            (std::vector<std::string>{"4", "0", "-1", "<null>", "<null>", "4"}));
  // In key order, the imports have the statuses I, I, P, C and D.
  EXPECT_EQ(Column("SELECT STATUS FROM KELDA_VEN.IMPORTACAO_PRODUTO ORDER BY ID_IMPORTACAO_PRODUTO"),
            (std::vector<std::string>{"I", "I", "P", "C", "D"}));
  EXPECT_EQ(Column("SELECT DISTINCT FORMATO FROM KELDA_VEN.LAYOUT_ARQUIVO_EXP_REC ORDER BY FORMATO"),
            (std::vector<std::string>{"E", "F", "I", "J", "P", "T"}));
  // USO_INTERNO 1 marks four layouts, listed here in key order.
  EXPECT_EQ(Column("SELECT DESCRICAO FROM KELDA_VEN.LAYOUT_ARQUIVO_EXP_REC WHERE USO_INTERNO = 1 "
                   "ORDER BY ID_LAYOUT_ARQUIVO_EXP_REC"),
            (std::vector<std::string>{"Morvelin ERP", "CSV", "TXT - 218 Posições", "TXT - 251 Posições"}));
  // The BRC purchase's supplier is homologated today; a revoked homologation does not count.
  EXPECT_EQ(Column("SELECT H.CODIGO_FORNECEDOR FROM KELDA_MAT.BRC_HOMOLOG_FORNECEDOR H, KELDA_MAT.FORNECEDOR F, "
                   "KELDA_VEN.ENTIDADE E WHERE F.CODIGO_FORNECEDOR = H.CODIGO_FORNECEDOR AND E.ID_ENTIDADE = "
                   "F.ID_ENTIDADE AND TRUNC(SYSDATE) BETWEEN H.DATA_INICIAL AND H.DATA_FINAL "
                   "AND H.DATA_REVOGACAO IS NULL"),
            std::vector<std::string>{"204"});
}

TEST_F(ReceivingDemo, ExpectedBoxesAreFoundTheWayTheHeaderChecksLookForThem) {
  // The entry consistency of a transfer: the branch's boxes, found through the branch as a client.
  const char* entry = "SELECT COUNT(*) FROM KELDA_VEN.CONSISTENCIA_ITEM_RECEPCAO IR, KELDA_FIS.EMPRESA E, "
                      "KELDA_FIN.CLIENTE C WHERE E.CODIGO_EMPRESA(+) = IR.CODIGO_EMPRESA_ORIGEM AND C.CGC(+) = E.CGC "
                      "AND IR.NUMERO_DOCUMENTO = :NUMERO AND IR.SERIE = :SERIE AND C.CODIGO_CLIENTE = :ENTIDADE "
                      "AND IR.ID_ITEM_RECEPCAO_PRODUTO IS NULL";
  // Transfer note 120460, series 1, from entity 2 has one box not yet linked to a received item.
  // Rows whose origin company has no client row are dropped by the equality on C.CODIGO_CLIENTE.
  EXPECT_EQ(
      session_.QueryValue(entry, Params{{"NUMERO", Variant(120460)}, {"SERIE", Variant("1")}, {"ENTIDADE", Variant(2)}})
          .AsInteger(),
      1);
  // A purchase received by reader: the boxes still expected from the supplier's processed file.
  const char* purchase =
      "SELECT COUNT(*) FROM KELDA_VEN.CONSISTENCIA_ITEM_RECEPCAO IR, KELDA_VEN.IMPORTACAO_PRODUTO_ITEM "
      "IPI, KELDA_VEN.IMPORTACAO_PRODUTO_ARQUIVO IPA, KELDA_VEN.IMPORTACAO_PRODUTO IP "
      "WHERE IPI.ID_CONSISTENCIA_ITEM_RECEPCAO = IR.ID_CONSISTENCIA_ITEM_RECEPCAO "
      "AND IPA.ID_IMPORTACAO_PRODUTO_ARQUIVO = IPI.ID_IMPORTACAO_PRODUTO_ARQUIVO "
      "AND IP.ID_IMPORTACAO_PRODUTO = IPA.ID_IMPORTACAO_PRODUTO AND IR.NUMERO_DOCUMENTO = :NUMERO "
      "AND IR.SERIE = :SERIE AND IR.ID_ITEM_RECEPCAO_PRODUTO IS NULL AND IP.CODIGO_FORNECEDOR = "
      ":FORNECEDOR";
  // Boxes reach the supplier through import item, import file and import in that chain. A null
  // ID_ITEM_RECEPCAO_PRODUTO marks a box not yet read.
  EXPECT_EQ(session_
                .QueryValue(purchase,
                            Params{{"NUMERO", Variant(88001)}, {"SERIE", Variant("1")}, {"FORNECEDOR", Variant(202)}})
                .AsInteger(),
            1); // of its two boxes one was read already
  EXPECT_EQ(session_
                .QueryValue(purchase,
                            Params{{"NUMERO", Variant(45870)}, {"SERIE", Variant("1")}, {"FORNECEDOR", Variant(201)}})
                .AsInteger(),
            0); // the closed order received every box
}

TEST_F(ReceivingDemo, PalletLabelLayoutFillsEveryPlaceholderFromItsQuery) {
  // The block inserts and commits the pallet; its key is taken from SQ_PALLET before the call.
  session_.Execute(" BEGIN  INSERT /*PRG# 7637*/ INTO kelda_pcp.pallet (id_pallet, sequencial_produto, data_abertura, "
                   "usuario_abertura, situacao, tipo, origem, quantidade_padrao) VALUES (:id_pallet, 2, sysdate, "
                   "trim(user), 'I', 'N', 'E', 50); commit; end;",
                   Params{{"id_pallet", Variant(session_.NextVal("KELDA_PCP", "SQ_PALLET"))}});
  // MAX finds the new pallet because SQ_PALLET numbers above every demo pallet.
  const Variant pallet = session_.QueryValue("SELECT MAX(ID_PALLET) FROM KELDA_PCP.PALLET");

  // NVL takes the standard label layout and falls back to the 300 DPI one. Only layouts with
  // novo_layout = 1 qualify.
  const char* layouts = "select sql, nvl(layout_etiqueta,layout_etiqueta_300DPI) layout_etiqueta, id_idioma "
                        "from kelda_ven.layout_exp l where l.id_layout_exp = :id_layout_exp and l.novo_layout = 1";
  EXPECT_TRUE(session_.Query(layouts, Params{{"id_layout_exp", Variant(2)}}).Rows.empty()); // an old layout
  ResultSet layout = session_.Query(layouts, Params{{"id_layout_exp", Variant(1)}});
  ASSERT_EQ(layout.Rows.size(), 1u);

  // The layout's own SQL runs with the pallet id bound as text.
  ResultSet label = session_.Query(layout.Rows[0][0].AsString(), Params{{"ID_PALLET", Variant(pallet.AsString())}});
  ASSERT_EQ(label.Rows.size(), 1u);
  std::set<std::string> columns;
  for (const ColumnInfo& c : label.Columns)
    columns.insert(c.Name);
  const std::string tpl = layout.Rows[0][1].AsString();
  // Each "<<NAME>>" placeholder must name a column of the query's result. The search resumes two
  // characters past the last "<<", and an unclosed "<<" stops the test.
  for (std::size_t open = tpl.find("<<"); open != std::string::npos; open = tpl.find("<<", open + 2)) {
    std::size_t close = tpl.find(">>", open);
    ASSERT_NE(close, std::string::npos);
    EXPECT_TRUE(columns.count(tpl.substr(open + 2, close - open - 2))) << tpl.substr(open, close - open + 2);
  }
  // The first column of the label row carries the pallet's id.
  EXPECT_EQ(label.Rows[0][0].AsString(), pallet.AsString());
}

TEST_F(ReceivingDemo, InjectedFailuresRefuseTheRowsPastTheAllowedOnes) {
  const char* box = "BEGIN INSERT INTO KELDA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, "
                    "SEQUENCIAL_PRODUTO, NUMERO_CAIXA) VALUES (KELDA_VEN.SQ_ITEM_RECEPCAO_PRODUTO.NEXTVAL, 501, 1, "
                    ":CAIXA); END;";
  const char* count = "SELECT COUNT(*) FROM KELDA_VEN.ITEM_RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO = 501";
  // The table name is matched regardless of case. Two inserts into it are allowed, then each
  // further one is refused with code 20999 and the given text.
  erp::InjectFailure(session_, "kelda_ven.item_recepcao_produto", erp::Operation::Insert, 2, "Disco cheio");
  session_.StartTransaction();
  // This insert and the next use up the two allowed.
  session_.Execute(box, Params{{"CAIXA", Variant("1")}});
  session_.Execute(box, Params{{"CAIXA", Variant("2")}});
  try {
    session_.Execute(box, Params{{"CAIXA", Variant("3")}});
    ADD_FAILURE() << "the third box was written";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(OracleCodeOf(e), 20999);
    EXPECT_THAT(e.Message, HasSubstr("Disco cheio"));
  }
  // The rollback undoes both inserts and returns the allowance of two.
  session_.Rollback();
  EXPECT_EQ(session_.QueryValue(count).AsInteger(), 0);

  // The rollback gave the two rows back: the switch allows two again; other tables and operations are free.
  session_.Execute(box, Params{{"CAIXA", Variant("1")}});
  // The switch covers only inserts, so this update goes through.
  session_.Execute("UPDATE KELDA_VEN.ITEM_RECEPCAO_PRODUTO SET PESO = 1 WHERE ID_RECEPCAO_PRODUTO = 501");
  // An allowance of 0 refuses the very first update, and the row keeps its status "P".
  erp::InjectFailure(session_, "KELDA_VEN.IMPORTACAO_PRODUTO", erp::Operation::Update, 0, "Registro bloqueado");
  EXPECT_THROW(session_.Execute("UPDATE KELDA_VEN.IMPORTACAO_PRODUTO SET STATUS = 'D' WHERE ID_IMPORTACAO_PRODUTO = 3"),
               EDatabaseError);
  EXPECT_EQ(session_.QueryValue("SELECT STATUS FROM KELDA_VEN.IMPORTACAO_PRODUTO WHERE ID_IMPORTACAO_PRODUTO = 3"),
            Variant("P"));

  // Clearing removes both switches, so the rest of the test writes freely.
  erp::ClearInjectedFailures(session_);
  session_.Execute(box, Params{{"CAIXA", Variant("2")}});
  session_.Execute(box, Params{{"CAIXA", Variant("3")}});
  session_.Execute("UPDATE KELDA_VEN.IMPORTACAO_PRODUTO SET STATUS = 'D' WHERE ID_IMPORTACAO_PRODUTO = 3");
  EXPECT_EQ(session_.QueryValue(count).AsInteger(), 3);
  // A name that is not a plain table name is refused with Exception.
  EXPECT_THROW(erp::InjectFailure(session_, "KELDA_VEN.X; DROP", erp::Operation::Delete, 0, "x"), Exception);
}

// The switches belong to the test, not to its transactions: one set inside a transaction that is rolled back
// keeps refusing, one cleared inside it stays cleared, and clearing afterwards raises nothing.
TEST_F(ReceivingDemo, InjectedFailuresSurviveARollbackAndClearCleanly) {
  const char* update = "UPDATE KELDA_VEN.IMPORTACAO_PRODUTO SET STATUS = 'D' WHERE ID_IMPORTACAO_PRODUTO = 3";
  session_.StartTransaction();
  erp::InjectFailure(session_, "KELDA_VEN.IMPORTACAO_PRODUTO", erp::Operation::Update, 1, "Registro bloqueado");
  session_.Execute(update); // the one allowed
  // The rollback returns the used allowance but keeps the switch.
  session_.Rollback();

  // The rollback gave the allowed row back, and the switch stands.
  session_.Execute(update);
  EXPECT_THROW(session_.Execute(update), EDatabaseError);
  // Clearing while a switch is set raises nothing.
  EXPECT_NO_THROW(erp::ClearInjectedFailures(session_));
  EXPECT_NO_THROW(session_.Execute(update));

  erp::InjectFailure(session_, "KELDA_VEN.IMPORTACAO_PRODUTO", erp::Operation::Update, 0, "Registro bloqueado");
  session_.StartTransaction();
  // The switch is cleared inside the transaction, and the rollback does not bring it back.
  erp::ClearInjectedFailures(session_);
  session_.Rollback();
  EXPECT_NO_THROW(session_.Execute(update));
  // Clearing when nothing is set raises nothing.
  EXPECT_NO_THROW(erp::ClearInjectedFailures(session_));

  // Set and cleared inside one rolled-back transaction: nothing comes back.
  session_.StartTransaction();
  erp::InjectFailure(session_, "KELDA_VEN.IMPORTACAO_PRODUTO", erp::Operation::Update, 0, "Registro bloqueado");
  erp::ClearInjectedFailures(session_);
  // The rollback neither restores the cleared switch nor fails over it.
  session_.Rollback();
  EXPECT_NO_THROW(session_.Execute(update));
}

} // namespace
