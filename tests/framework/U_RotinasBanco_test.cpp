/*
 * Tests the database helper routines against the ErpDatabase fixture. Where the exact SQL matters,
 * a test reads back the last statement in the session trace. The routines cover single-value and
 * single-row lookups, query creation, sequences, session facts, company data, a keyed helper table
 * for IN lists, detecting a changed record, and rewriting commented SQL blocks. The pure text and
 * validation helpers declared alongside them are tested with plain TESTs that need no fixture.
 */
#include "framework/U_RotinasBanco.h"

#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/system.h"
#include "platform/vcl/graphics.h"
#include "tests/fixtures/erp_database.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace kelda;

namespace {

class RotinasBanco : public ::testing::Test {
protected:
  fixtures::ErpDatabase erp;

  // Returns the SQL text of the most recent statement the session traced. It is used to assert the
  // exact statement a helper built.
  std::string LastStatement() const { return *erp.session.Trace().back().Sql; }
};

TEST_F(RotinasBanco, LeConfiguracaoReadsOneColumnAndNullWhenEmpty) {
  erp.Run("UPDATE KELDA.CONFIG_KELDA SET calculo_faturamento = 'METODO_C'");
  EXPECT_EQ(LeConfiguracao("calculo_faturamento").AsString(), "METODO_C");
  // An unknown column raises EDatabaseError. An empty configuration table yields a null value
  // instead.
  EXPECT_THROW(LeConfiguracao("coluna_que_nao_existe"), EDatabaseError);
  erp.Run("DELETE KELDA.CONFIG_KELDA");
  EXPECT_TRUE(LeConfiguracao("calculo_faturamento").IsNull());
}

TEST_F(RotinasBanco, BuscaValorSendsTheConditionOnASecondLine) {
  erp.Run("INSERT INTO KELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF) VALUES (1, 'Frigorífico Norte', 'MT')");
  erp.Run("INSERT INTO KELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF) VALUES (2, 'Frigorífico Sul', 'RS')");

  // The key is always bound as :1. An extra condition goes on a second line prefixed with "AND",
  // in parentheses, so a condition that excludes the row gives null.
  EXPECT_EQ(BuscaValor("KELDA_FIS.EMPRESA", "UF", "CODIGO_EMPRESA", "", 2).AsString(), "RS");
  EXPECT_EQ(LastStatement(), "SELECT UF FROM KELDA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :1");
  EXPECT_TRUE(BuscaValor("KELDA_FIS.EMPRESA", "UF", "CODIGO_EMPRESA", "UF = 'MT'", 2).IsNull());
  EXPECT_EQ(LastStatement(), "SELECT UF FROM KELDA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :1\nAND (UF = 'MT')");

  // The column list is split into named parameters of type ptInputOutput. A null column reads as
  // an empty string, and a key with no row gives nullptr.
  auto registro = BuscaRegistro("KELDA_FIS.EMPRESA", "RAZAO_SOCIAL, CIDADE", "CODIGO_EMPRESA", "", 1);
  ASSERT_NE(registro, nullptr);
  ASSERT_EQ(registro->Count(), 2);
  EXPECT_EQ(registro->ParamByName("RAZAO_SOCIAL")->AsString(), "Frigorífico Norte");
  EXPECT_EQ(registro->ParamByName("CIDADE")->AsString(), ""); // null column
  EXPECT_EQ(registro->ParamByName("CIDADE")->ParamType(), ptInputOutput);
  EXPECT_EQ(BuscaRegistro("KELDA_FIS.EMPRESA", "UF", "CODIGO_EMPRESA", "", 9), nullptr);
}

TEST_F(RotinasBanco, NovaConsultaIsAClosedQueryOnTheAliasWithTheLinesInOrder) {
  static constexpr const char* kLinhas[] = {"SELECT UF", "  FROM KELDA_FIS.EMPRESA", " WHERE CODIGO_EMPRESA = :c"};
  erp.Run("INSERT INTO KELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF) VALUES (4, 'Frigorífico Leste', 'GO')");
  const std::string empresa = "KELDA_FIS.EMPRESA";
  // The C-string array form and the initializer-list form must build the same thing: a closed
  // query on AliasBanco whose lines are joined with "\n" in the order given.
  for (const auto& query : {NovaConsulta(kLinhas), NovaConsulta({"SELECT UF", "  FROM " + empresa, kLinhas[2]})}) {
    EXPECT_EQ(query->DatabaseName(), AliasBanco);
    EXPECT_FALSE(query->Active());
    EXPECT_EQ(query->SQL()->Count(), 3);
    query->ParamByName("c")->SetAsInteger(4);
    query->Open();
    EXPECT_EQ(query->Fields(0)->AsString(), "GO");
    EXPECT_EQ(LastStatement(), "SELECT UF\n  FROM KELDA_FIS.EMPRESA\n WHERE CODIGO_EMPRESA = :c");
  }
  // With no lines, the query has empty SQL.
  EXPECT_EQ(NovaConsulta()->SQL()->Count(), 0);
}

TEST_F(RotinasBanco, ProximoSequencialNamesOnlyAMissingSequence) {
  erp.Run("CREATE SEQUENCE KELDA_VEN.SQ_TESTE START WITH 7 INCREMENT BY 1");
  // The name is trimmed, and each call consumes one value, so START WITH 7 gives 7.0 and then 8.0.
  EXPECT_EQ(ProximoSequencial("  KELDA_VEN.SQ_TESTE "), 7.0);
  EXPECT_EQ(ProximoSequencial("KELDA_VEN.SQ_TESTE"), 8.0);
  // A missing sequence must raise a plain Exception whose message names the trimmed sequence. The
  // EDatabaseError handler comes first so that a database error caught there fails the test.
  try {
    ProximoSequencial(" KELDA_VEN.SQ_NENHUMA ");
    FAIL();
  } catch (const EDatabaseError&) {
    FAIL() << "a missing sequence is reported by name";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message, "Sequence KELDA_VEN.SQ_NENHUMA não existe!");
  }
  // Any other failure (here: no connection at all) keeps the database's own text.
  erp.database.SetHandle(static_cast<Session*>(nullptr));
  erp.database.Params()->Clear();
  try {
    ProximoSequencial("KELDA_VEN.SQ_TESTE");
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message.find("não existe"), std::string::npos) << e.Message;
  }
}

TEST_F(RotinasBanco, ServerClockUserAndCompany) {
  const TDateTime agora = EncodeDateTime(2026, 12, 15, 9, 30, 0, 0);
  // A FixedClock makes the server time predictable, so it can be compared exactly.
  erp.session.SetClock(std::make_shared<FixedClock>(agora));
  EXPECT_EQ(DataHoraServidor(), agora);
  EXPECT_EQ(UsuarioBanco(), erp.session.UserName());
  // The current company is whatever the package procedure last set for this session.
  erp.Run("BEGIN KELDA.PKG_KELDA.SET_EMPRESA(2); END;");
  EXPECT_EQ(EmpresaAtual().AsInteger(), 2);
}

TEST_F(RotinasBanco, NomeRazaoEmpresaUppersOnlyPlainLetters) {
  erp.Run("INSERT INTO KELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Frigorífico São João')");
  // Only the plain letters a-z are uppercased, so í and ã stay lowercase. A code of 0 or less
  // means all companies, and a code with no row gives an empty string.
  EXPECT_EQ(NomeRazaoEmpresa(1), "FRIGORíFICO SãO JOãO");
  EXPECT_EQ(NomeRazaoEmpresa(0), "<Todas>");
  EXPECT_EQ(NomeRazaoEmpresa(-3), "<Todas>");
  EXPECT_EQ(NomeRazaoEmpresa(5), "");
}

TEST_F(RotinasBanco, LogotipoEmpresaOfTheCurrentCompanyOrNothing) {
  erp.Run("INSERT INTO KELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'A')");
  erp.Run("BEGIN KELDA.PKG_KELDA.SET_EMPRESA(1); END;");
  EXPECT_EQ(LogotipoEmpresa(), nullptr); // null column

  // The explicit length of 16 keeps the embedded zero bytes in the string. The logo must come back
  // byte for byte.
  const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
  Params p{{"LOGO", Variant(png), true}};
  erp.session.Execute("UPDATE KELDA_FIS.EMPRESA SET LOGOTIPO = :LOGO WHERE CODIGO_EMPRESA = 1", p);
  auto logotipo = LogotipoEmpresa();
  ASSERT_NE(logotipo, nullptr);
  EXPECT_EQ(logotipo->Data(), png);

  erp.Run("BEGIN KELDA.PKG_KELDA.SET_EMPRESA(2); END;");
  EXPECT_EQ(LogotipoEmpresa(), nullptr); // no row
}

TEST_F(RotinasBanco, EntidadeAtivaIsZeroWithoutRowOrValue) {
  erp.Run("INSERT INTO KELDA_VEN.ENTIDADE (ID_ENTIDADE, ATIVA) VALUES (10, 1)");
  erp.Run("INSERT INTO KELDA_VEN.ENTIDADE (ID_ENTIDADE, ATIVA) VALUES (11, NULL)");
  EXPECT_EQ(EntidadeAtiva(10), 1);
  // A NULL value and a missing row both read as 0.
  EXPECT_EQ(EntidadeAtiva(11), 0);
  EXPECT_EQ(EntidadeAtiva(12), 0);
}

TEST_F(RotinasBanco, InsereClausulaInChoosesTheColumnByTheValueType) {
  // The column is chosen by the value's type: int, double and Currency go to NUMERO (three rows),
  // a date goes to DATA and text goes to CARACTER. Key 99 is a separate list.
  InsereClausulaIn(0, 1234);
  InsereClausulaIn(0, 12.0);
  InsereClausulaIn(0, Currency(3));
  InsereClausulaIn(0, Variant::FromDateTime(EncodeDate(2026, 3, 9)));
  InsereClausulaIn(0, "ABC");
  InsereClausulaIn(99, 5);
  EXPECT_EQ(erp.Value("SELECT COUNT(*) FROM KELDA.CLAUSULA_IN WHERE CHAVE = 0 AND NUMERO IS NOT NULL").AsInteger(), 3);
  EXPECT_EQ(erp.Value("SELECT DATA FROM KELDA.CLAUSULA_IN WHERE CHAVE = 0 AND DATA IS NOT NULL").AsDateTime(),
            EncodeDate(2026, 3, 9));
  EXPECT_EQ(erp.Value("SELECT CARACTER FROM KELDA.CLAUSULA_IN WHERE CARACTER IS NOT NULL").AsString(), "ABC");

  // A bool, a null, an empty Variant and a 64-bit integer are each rejected with the same message.
  // ADD_FAILURE is used so that the loop still tries every value.
  for (const Variant& invalido : {Variant(true), Variant::Null(), Variant(), Variant(std::int64_t{5})}) {
    try {
      InsereClausulaIn(0, invalido);
      ADD_FAILURE() << "accepted a " << VarTypeName(invalido.Type());
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message, "Tipo de dado inválido!");
    }
  }

  LimpaClausulaIn(0);
  // Clearing removes only the rows with the given key.
  EXPECT_EQ(erp.Value("SELECT COUNT(*) FROM KELDA.CLAUSULA_IN").AsInteger(), 1); // list 99 stays
}

// A fractional number reaches the database as a number, not as text with the decimal comma.
TEST_F(RotinasBanco, FractionalNumbersAreBoundAsNumbers) {
  erp.Run("INSERT INTO KELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF) VALUES (2, 'Frigorífico Sul', 'RS')");
  // Each value is cleared after its check so that the single-row read at key 7 only ever sees that
  // value.
  for (const Variant& valor : {Variant(12.5), Variant(Currency::FromRaw(-1234567)), Variant(0.1)}) {
    InsereClausulaIn(7, valor);
    EXPECT_EQ(erp.Value("SELECT NUMERO FROM KELDA.CLAUSULA_IN WHERE CHAVE = 7").AsFloat(), valor.AsFloat());
    LimpaClausulaIn(7);
  }
  // A numeric key matches the integer code by numeric value: 2.0 and Currency(2) find the row, and
  // 2.5 finds nothing.
  EXPECT_EQ(BuscaValor("KELDA_FIS.EMPRESA", "UF", "CODIGO_EMPRESA", "", 2.0).AsString(), "RS");
  EXPECT_TRUE(BuscaValor("KELDA_FIS.EMPRESA", "UF", "CODIGO_EMPRESA", "", 2.5).IsNull());
  EXPECT_EQ(BuscaValor("KELDA_FIS.EMPRESA", "UF", "CODIGO_EMPRESA", "", Currency(2)).AsString(), "RS");
  EXPECT_EQ(BuscaValor("KELDA_FIS.EMPRESA", "CODIGO_EMPRESA", "UF", "", "RS").AsInteger(), 2);
}

// A number looked up on a text key is compared as a number, the key's text converted, whatever its type.
TEST_F(RotinasBanco, ANumberLooksUpATextKeyAsANumber) {
  erp.Run("INSERT INTO KELDA_PEC.MOTIVO_DESCLASSIFICACAO (SIGLA, DESCRICAO) VALUES ('7', 'Contusão')");
  for (const Variant& chave : {Variant(7.0), Variant(7), Variant(Currency(7)), Variant("7")})
    EXPECT_EQ(BuscaValor("KELDA_PEC.MOTIVO_DESCLASSIFICACAO", "DESCRICAO", "SIGLA", "", chave).AsString(), "Contusão")
        << VarTypeName(chave.Type());
  EXPECT_TRUE(BuscaValor("KELDA_PEC.MOTIVO_DESCLASSIFICACAO", "DESCRICAO", "SIGLA", "", 7.5).IsNull());
  // Only a numeric key is converted. The text "7.0" is compared as text and does not equal '7'.
  EXPECT_TRUE(BuscaValor("KELDA_PEC.MOTIVO_DESCLASSIFICACAO", "DESCRICAO", "SIGLA", "", "7.0").IsNull());
}

TEST_F(RotinasBanco, RegistroAlteradoByStateAndField) {
  erp.Run("INSERT INTO KELDA_VEN.ENTIDADE (ID_ENTIDADE, ATIVA) VALUES (10, 1)");
  TQuery query(nullptr);
  TUpdateSQL cache(nullptr); // comment-only statements: the rows live in the cache
  cache.ModifySQL()->Add("/* */");
  cache.InsertSQL()->Add("/* */");
  query.SetUpdateObject(&cache);
  // A null dataset and a closed query both count as unchanged.
  EXPECT_FALSE(RegistroAlterado(nullptr));
  EXPECT_FALSE(RegistroAlterado(&query)); // closed
  query.SetDatabaseName("data_base");
  query.SQL()->Add("SELECT ID_ENTIDADE, ATIVA FROM KELDA_VEN.ENTIDADE");
  query.SetCachedUpdates(true);
  query.Open();
  EXPECT_FALSE(RegistroAlterado(&query));
  query.Edit();
  // Entering edit mode, or appending, changes nothing until a field value actually differs.
  EXPECT_FALSE(RegistroAlterado(&query));
  query.FieldByName("ATIVA")->SetAsInteger(1); // same text as before
  EXPECT_FALSE(RegistroAlterado(&query));
  query.FieldByName("ATIVA")->SetAsInteger(0);
  EXPECT_TRUE(RegistroAlterado(&query));
  query.Cancel();
  query.Append();
  EXPECT_FALSE(RegistroAlterado(&query));
  query.FieldByName("ATIVA")->SetAsInteger(0);
  EXPECT_TRUE(RegistroAlterado(&query));
}

TEST(RotinasTextoDoBanco, SubstituiJuntaFormataEIIf) {
  // Replacement is case-sensitive and scans from the left without overlap, so "aaa" becomes "a" +
  // "a". An empty pattern leaves the text unchanged.
  EXPECT_EQ(SubstituiTexto("aaa", "aa", "a"), "aa");
  EXPECT_EQ(SubstituiTexto("a.b.c", ".", "::"), "a::b::c");
  EXPECT_EQ(SubstituiTexto("Abc", "a", "x"), "Abc");
  EXPECT_EQ(SubstituiTexto("abc", "", "x"), "abc");

  // Lines are trimmed, including tabs, and joined with one space, so the empty middle line in
  // "a\r\n\r\nb" leaves two spaces.
  EXPECT_EQ(JuntaLinhas("a\r\n\r\nb"), "a  b");
  EXPECT_EQ(JuntaLinhas("  um \n\tdois\r tres  \r\n"), "um dois tres");
  EXPECT_EQ(JuntaLinhas(""), "");

  std::string cnpj = "1.234.567/0001-9";
  // Only the digits are kept and left-padded with zeros to 14. For example, 123456700019 becomes
  // 00123456700019, which is then formatted and written back into the argument. Text with no
  // digits raises EConvertError.
  EXPECT_EQ(FormataCnpj(cnpj), "00.123.456/7000-19");
  EXPECT_EQ(cnpj, "00.123.456/7000-19");
  std::string semDigitos = "abc";
  EXPECT_THROW(FormataCnpj(semDigitos), EConvertError);

  EXPECT_EQ(IIf(true, 1, 2), Variant(1));
  // A Variant condition of 0 selects the second value.
  EXPECT_EQ(IIf(Variant(0), "a", "b"), Variant("b"));
}

TEST(RotinasTextoDoBanco, NomeTerminalFallsBackToTheComputerName) {
  // The fallback is the computer name with only a-z uppercased, cut to 15 characters.
  const std::string computador = [] {
    std::string nome = GetComputerName();
    for (char& c : nome)
      if (c >= 'a' && c <= 'z')
        c = static_cast<char>(c - 'a' + 'A');
    return nome.substr(0, 15);
  }();
  struct Caso {
    const char* valor;
    std::string esperado;
  } casos[] = {
      {"abc", computador},      {"", computador},           {"Console", computador},    {"MS Sans Serif", computador},
      {"term?nal", computador}, {" posto07 ", " POSTO07 "}, {"Balança-2", "BALANçA-2"},
  };
  // The first five values are not used and give the fallback. An accepted value keeps its spaces
  // and is uppercased in a-z only.
  for (const auto& caso : casos) {
    setenv("ClientName", caso.valor, 1);
    EXPECT_EQ(NomeTerminal(), caso.esperado) << "ClientName=" << caso.valor;
  }
  unsetenv("ClientName");
  EXPECT_EQ(NomeTerminal(), computador);
}

TEST(AlternaBlocos, SwitchesBlocksAndTheirParameters) {
  const std::string inativo = "SELECT * FROM T WHERE 1 = 1 /*FILTRO(R) AND X = ::X FILTRO(R)*/ ORDER BY 1";
  const std::string ativo = "SELECT * FROM T WHERE 1 = 1 /*FILTRO(I)*/ AND X = :X /*FILTRO(F)*/ ORDER BY 1";
  struct Caso {
    std::string entrada;
    std::vector<std::string> nomes;
    bool ativar;
    std::string saida;
  } casos[] = {
      {inativo, {"FILTRO"}, true, ativo},
      {ativo, {"FILTRO"}, false, inativo},
      {inativo, {"OUTRO"}, true, inativo},
      {ativo, {"FILTRO"}, true, ativo},
      // One name labels two blocks; the parameters outside stay as they are.
      {"A /*B(R) :: B(R)*/ :P /*B(R) x B(R)*/", {"B"}, true, "A /*B(I)*/ : /*B(F)*/ :P /*B(I)*/ x /*B(F)*/"},
      // A block whose name ends with another's does not close it.
      {"/*AB(R) 1 AB(R)*/ /*B(R) 2 B(R)*/", {"B"}, true, "/*AB(R) 1 AB(R)*/ /*B(I)*/ 2 /*B(F)*/"},
      {"/*A(I)*/ :a /*A(F)*/ /*B(I)*/ :b /*B(F)*/", {"A", "B"}, false, "/*A(R) ::a A(R)*/ /*B(R) ::b B(R)*/"},
  };
  for (const auto& caso : casos)
    EXPECT_EQ(AlternaBlocosTexto(caso.entrada, caso.nomes, caso.ativar), caso.saida) << caso.entrada;
  // Round trip.
  EXPECT_EQ(AlternaBlocosTexto(AlternaBlocosTexto(ativo, {"FILTRO"}, false), {"FILTRO"}, true), ativo);
}

TEST_F(RotinasBanco, AlternaBlocosSqlReparsesTheQueryParameters) {
  TQuery query(nullptr);
  query.SetDatabaseName("Data_Base");
  query.SQL()->Add("SELECT ID_ENTIDADE FROM KELDA_VEN.ENTIDADE WHERE 1 = 1");
  query.SQL()->Add("/*ID(R) AND ID_ENTIDADE = ::ID ID(R)*/");
  EXPECT_EQ(query.ParamCount(), 0);
  // The SQL is rewritten and its parameters parsed again: the inactive ::ID gives no parameter,
  // while the active :ID gives one.
  AlternaBlocosSql(query, {"ID"}, true);
  ASSERT_EQ(query.ParamCount(), 1);
  erp.Run("INSERT INTO KELDA_VEN.ENTIDADE (ID_ENTIDADE, ATIVA) VALUES (10, 1)");
  erp.Run("INSERT INTO KELDA_VEN.ENTIDADE (ID_ENTIDADE, ATIVA) VALUES (11, 1)");
  query.ParamByName("ID")->SetAsInteger(11);
  query.Open();
  EXPECT_EQ(query.RecordCount(), 1);
  AlternaBlocosSql(query, {"ID"}, false);
  // Switching a block off closes an open query.
  EXPECT_FALSE(query.Active());
  EXPECT_EQ(query.ParamCount(), 0);
}

TEST(ChaveAcessoNFe, ChecksLengthCheckDigitAndTypedData) {
  // State 35, 2026-11, issuer 12345678000195, model 55, series 1, number 1234.
  const std::string semDigito = "3526111234567800019555001000001234100000001";
  ASSERT_EQ(semDigito.size(), 43u);
  // Check digit of the 43 digits with weights 2..9.
  int soma = 0, peso = 2;
  // Weights run 2 to 9 from the rightmost digit and then start again at 2. A remainder of 0 or 1
  // gives check digit 0, and any other remainder r gives 11 - r.
  for (int i = 42; i >= 0; --i) {
    soma += (semDigito[i] - '0') * peso;
    peso = peso == 9 ? 2 : peso + 1;
  }
  const int resto = soma % 11;
  const std::string chave = semDigito + std::to_string(resto < 2 ? 0 : 11 - resto);
  const TDateTime emissao = EncodeDate(2026, 11, 20);

  EXPECT_EQ(ConfereChaveAcessoNFe(semDigito, 0, "", emissao, 55, 0, 0, ""),
            "Chave de Acesso deve possuir 44 dígitos\r\n");
  std::string trocada = chave;
  // Bumps the check digit to a different digit, wrapping 9 to 0.
  trocada[43] = trocada[43] == '9' ? '0' : static_cast<char>(trocada[43] + 1);
  EXPECT_EQ(ConfereChaveAcessoNFe(trocada, 0, "", emissao, 55, 0, 0, ""), "Chave de Acesso Inválida!\r\n");
  // A zero or empty typed value skips that comparison, so with nothing typed only the length and
  // the check digit are checked.
  EXPECT_EQ(ConfereChaveAcessoNFe(chave, 0, "", emissao, 55, 0, 0, ""), "");
  EXPECT_EQ(ConfereChaveAcessoNFe(chave, 35, "12345678000195", emissao, 55, 1, 1234, "x"), "");

  // Every field that differs adds its own line between the heading and the closing request.
  EXPECT_EQ(ConfereChaveAcessoNFe(chave, 41, "99", EncodeDate(2025, 10, 1), 65, 2, 99, "88"),
            "Divergencia entre Chave de Acesso e Informação Digitada na Nota: \r\n"
            "   Estado inválido\r\n   Mês Inválido\r\n   Ano Inválido\r\n   CNPJ/CPF inválido\r\n"
            "   Modelo inválido\r\n   Série inválida\r\n   Número inválido\r\n"
            "Por Favor Corrija a Informação e Tente Novamente!");
  // Without an alternative the issuer is not compared.
  EXPECT_EQ(ConfereChaveAcessoNFe(chave, 35, "99", emissao, 55, 1, 1234, ""), "");

  std::string letra = chave;
  letra[10] = 'X';
  // A non-digit in the key raises EConvertError instead of returning a message.
  EXPECT_THROW(ConfereChaveAcessoNFe(letra, 0, "", emissao, 55, 0, 0, ""), EConvertError);
}

} // namespace
