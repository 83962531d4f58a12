#include "framework/C_FiltroGlobal2.h"

#include "platform/db/query.h"
#include "platform/sys/datetime.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbctrls.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/input.h"
#include "tests/fixtures/erp_database.h"

#include <gtest/gtest.h>

using namespace kelda;

namespace {

using Linhas = clausulas::Linhas;

// Tells MontaFiltro how to read each column's value: PESO as a number, DATA as a date, any other
// name as text, matching the fixture table's columns.
TTipoValorFiltro TipoTeste(const std::string& campo) {
  if (campo == "PESO")
    return TTipoValorFiltro::Numero;
  if (campo == "DATA")
    return TTipoValorFiltro::Data;
  return TTipoValorFiltro::Texto;
}

// Each case pairs criteria rows (connector, column, operator, value 1, value 2) with the exact
// WHERE lines and bind values. The first row's connector is dropped, leaving only its two spaces.
// Text is trimmed (" Boi " binds "Boi"), and date columns compare through TRUNC. INICIADO appends
// %, FINALIZADO prepends it, and CONTENDO wraps the value, so "a'b" binds "%a'b%". A typed %, _ or
// backslash gets a backslash before it. NULO ignores both values, and DENTRO splits on commas and
// binds each trimmed element.
TEST(MontaFiltro, LinesAndTypedBindsForEachOperator) {
  struct Caso {
    const char* nome;
    std::vector<TCriterioFiltro> criterios;
    Linhas linhas;
    std::vector<Variant> valores;
    // Set when the statement already has a WHERE, so the block opens with "AND (" and closes with
    // ")" instead of starting with "WHERE ".
    bool comWhere = false;
  } casos[] = {
      {"no criteria", {}, {}, {}},
      {"two rows joined by OR",
       {{"E", "NOME", "IGUAL", " Boi ", ""}, {"OU", "PESO", "MAIOR", "12,5", ""}},
       {"/* Clausula WHERE */", "WHERE ", "  \"NOME\" = :FILTRO_1", "OR  \"PESO\" > :FILTRO_2"},
       {Variant("Boi"), Variant(12.5)}},
      {"the three patterns are text, also on a number column",
       {{"E", "PESO", "INICIADO", "1", ""},
        {"E", "NOME", "FINALIZADO", "oi", ""},
        {"E", "NOME", "CONTENDO", "a'b", ""}},
       {"/* Clausula WHERE */", "WHERE ", "  \"PESO\" LIKE :FILTRO_1 ESCAPE '\\'",
        "AND  \"NOME\" LIKE :FILTRO_2 ESCAPE '\\'", "AND  \"NOME\" LIKE :FILTRO_3 ESCAPE '\\'"},
       {Variant("1%"), Variant("%oi"), Variant("%a'b%")}},
      {"ENTRE on dates",
       {{"E", "DATA", "ENTRE", "01/01/2024", "31/01/2024"}},
       {"/* Clausula WHERE */", "WHERE ", "  TRUNC(\"DATA\") BETWEEN :FILTRO_1 AND :FILTRO_2"},
       {Variant::FromDateTime(EncodeDate(2024, 1, 1)), Variant::FromDateTime(EncodeDate(2024, 1, 31))}},
      {"NULO takes no value",
       {{"E", "NOME", "NULO", "x", "y"}},
       {"/* Clausula WHERE */", "WHERE ", "  \"NOME\" IS NULL"},
       {}},
      {"DENTRO binds each element",
       {{"E", "PESO", "DENTRO", "1, 2,3", ""}},
       {"/* Clausula WHERE */", "WHERE ", "  \"PESO\" IN (:FILTRO_1, :FILTRO_2, :FILTRO_3)"},
       {Variant(1.0), Variant(2.0), Variant(3.0)}},
      {"a typed % or _ stands for itself",
       {{"E", "NOME", "CONTENDO", "50%_a\\b", ""}},
       {"/* Clausula WHERE */", "WHERE ", "  \"NOME\" LIKE :FILTRO_1 ESCAPE '\\'"},
       {Variant("%50\\%\\_a\\\\b%")}},
      {"numbers as the clerk writes them",
       {{"E", "PESO", "IGUAL", "1.234,5", ""}, {"E", "PESO", "DIFERENTE", "1.234", ""}},
       {"/* Clausula WHERE */", "WHERE ", "  \"PESO\" = :FILTRO_1", "AND  \"PESO\" <> :FILTRO_2"},
       {Variant(1234.5), Variant(1234.0)}},
      {"a day of a date column, and its emptiness",
       {{"E", "DATA", "IGUAL", "05/01/2024", ""}, {"OU", "DATA", "NULO", "", ""}},
       {"/* Clausula WHERE */", "WHERE ", "  TRUNC(\"DATA\") = :FILTRO_1", "OR  \"DATA\" IS NULL"},
       {Variant::FromDateTime(EncodeDate(2024, 1, 5))}},
      {"after the statement's own WHERE",
       {{"E", "NOME", "IGUAL", "Boi", ""}, {"OU", "NOME", "IGUAL", "Ovino", ""}},
       {"/* Clausula WHERE */", "AND (", "  \"NOME\" = :FILTRO_1", "OR  \"NOME\" = :FILTRO_2", ")"},
       {Variant("Boi"), Variant("Ovino")},
       true},
      {"the other comparisons",
       {{"E", "PESO", "MAIOR IGUAL", "1", ""},
        {"E", "PESO", "MENOR", "2", ""},
        {"E", "PESO", "MENOR IGUAL", "3", ""},
        {"E", "NOME", "DIFERENTE", "x", ""}},
       {"/* Clausula WHERE */", "WHERE ", "  \"PESO\" >= :FILTRO_1", "AND  \"PESO\" < :FILTRO_2",
        "AND  \"PESO\" <= :FILTRO_3", "AND  \"NOME\" <> :FILTRO_4"},
       {Variant(1.0), Variant(2.0), Variant(3.0), Variant("x")}},
  };
  for (const Caso& caso : casos) {
    // The empty third argument means no existing parameter names have to be avoided, so the binds
    // are named FILTRO_1, FILTRO_2 and so on.
    const TFiltroMontado filtro = MontaFiltro(caso.criterios, TipoTeste, {}, caso.comWhere);
    EXPECT_EQ(filtro.Linhas, caso.linhas) << caso.nome;
    ASSERT_EQ(filtro.Parametros.size(), caso.valores.size()) << caso.nome;
    for (std::size_t i = 0; i < caso.valores.size(); ++i) {
      // The Variant type is compared as well as its text, so a number or date bound as a string
      // fails even when it prints the same.
      EXPECT_EQ(filtro.Parametros[i].Valor.Type(), caso.valores[i].Type()) << caso.nome << " " << i;
      EXPECT_EQ(filtro.Parametros[i].Valor.AsString(), caso.valores[i].AsString()) << caso.nome << " " << i;
    }
    // Every listed case is valid input, so neither error flag may be set.
    EXPECT_FALSE(filtro.DataInvalida || filtro.Invalido) << caso.nome;
  }
}

// "." groups thousands and "," marks the decimals, as the library's format settings write numbers.
TEST(MontaFiltro, NumbersAreReadAsTheClerkWritesThem) {
  // Le tells whether the text is accepted. A "." only passes when exactly three digits follow, as
  // a thousands group, so "1.5", "1.23" and "12.3456" fail. A leading ".", a doubled "." and a ","
  // before a "." also fail. Surrounding spaces are allowed, and empty text fails.
  const struct {
    const char* Texto;
    bool Le;
    double Valor;
  } casos[] = {
      {"1.234,5", true, 1234.5}, {"1.234", true, 1234},  {"-1.234.567,25", true, -1234567.25},
      {"1234,5", true, 1234.5},  {" 12,5 ", true, 12.5}, {"0,004", true, 0.004},
      {"1.5", false, 0},         {"1.23", false, 0},     {"12.3456", false, 0},
      {".123", false, 0},        {"1..234", false, 0},   {"1,234.5", false, 0},
      {"1.234,5.6", false, 0},   {"1.2a4", false, 0},    {"", false, 0},
  };
  for (const auto& caso : casos) {
    double valor = 0;
    // The value is only compared when the read succeeds; what it holds after a rejected text is
    // not checked here.
    EXPECT_EQ(LeNumeroFiltro(caso.Texto, valor), caso.Le) << caso.Texto;
    if (caso.Le) {
      EXPECT_DOUBLE_EQ(valor, caso.Valor) << caso.Texto;
    }
  }
}

// Dates must be DD/MM/YYYY naming a real day. "31/02/2024", ISO order, a two-digit year, trailing
// characters and empty text all set DataInvalida, while one-digit day and month ("1/2/2024") pass.
// ENTRE fails when either bound is bad.
TEST(MontaFiltro, InvalidValuesAndNamesThatWouldCollide) {
  for (const char* data : {"31/02/2024", "2024-01-01", "1/1/24", "", "01/01/2024x"})
    EXPECT_TRUE(MontaFiltro({{"E", "DATA", "IGUAL", data, ""}}, TipoTeste, {}).DataInvalida) << data;
  EXPECT_TRUE(MontaFiltro({{"E", "DATA", "ENTRE", "01/01/2024", "31/02/2024"}}, TipoTeste, {}).DataInvalida);
  EXPECT_FALSE(MontaFiltro({{"E", "DATA", "IGUAL", "1/2/2024", ""}}, TipoTeste, {}).DataInvalida);
  // A non-number in a number column, or a row with no operator, sets Invalido rather than
  // DataInvalida.
  EXPECT_TRUE(MontaFiltro({{"E", "PESO", "IGUAL", "doze", ""}}, TipoTeste, {}).Invalido);
  EXPECT_TRUE(MontaFiltro({{"E", "PESO", "", "1", ""}}, TipoTeste, {}).Invalido);

  // The third argument lists the statement's own parameter names. "filtro_1" clashes with FILTRO_1
  // despite the different case, so the generated names move to the FILTRO1_ prefix.
  const TFiltroMontado filtro = MontaFiltro({{"E", "NOME", "IGUAL", "x", ""}}, TipoTeste, {"EMPRESA", "filtro_1"});
  EXPECT_EQ(filtro.Linhas.back(), "  \"NOME\" = :FILTRO1_1");
}

class FiltroGlobal2 : public ::testing::Test {
protected:
  // Three rows belong to company 1 and one ("Outra") to company 2. The list binds :EMPRESA = 1, so
  // the unfiltered list shows three names. The outer SELECT has no WHERE of its own, so the filter
  // block placed after the WHERE marker starts with "WHERE ".
  FiltroGlobal2() {
    erp.Run("CREATE TABLE KELDA.TESTE_FILTRO (NOME VARCHAR2(30), PESO NUMBER, DATA DATE, EMPRESA NUMBER)");
    erp.Run("INSERT INTO KELDA.TESTE_FILTRO VALUES ('Boi', 10, TO_DATE('05/01/2024','DD/MM/YYYY'), 1)");
    erp.Run("INSERT INTO KELDA.TESTE_FILTRO VALUES ('Suíno', 20, TO_DATE('10/02/2024','DD/MM/YYYY'), 1)");
    erp.Run("INSERT INTO KELDA.TESTE_FILTRO VALUES ('Ovino', NULL, TO_DATE('20/01/2024','DD/MM/YYYY'), 1)");
    erp.Run("INSERT INTO KELDA.TESTE_FILTRO VALUES ('Outra', 99, TO_DATE('20/01/2024','DD/MM/YYYY'), 2)");
    lista = new TQuery(nullptr);
    lista->SetDatabaseName("Data_Base");
    for (const char* linha :
         {"SELECT * FROM (", "SELECT NOME, PESO, DATA FROM KELDA.TESTE_FILTRO", "WHERE EMPRESA = :EMPRESA", ")",
          "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY NOME"})
      lista->SQL()->Add(linha);
    lista->ParamByName("EMPRESA")->SetAsInteger(1);
    lista->Open();
    dialogo = Create<TF_FiltroGlobal2>(nullptr);
    // The criteria dataset must be open before Linha can insert or append rows into it.
    dialogo->Q_Criterio->Open();
  }
  // The dialog is freed before the list it was last pointed at.
  ~FiltroGlobal2() override {
    FreeObject(dialogo);
    FreeObject(lista);
  }

  // A person adds a criteria row through the navigator and fills it.
  void Linha(const std::string& conector, const std::string& campo, const std::string& operador,
             const std::string& valor1, const std::string& valor2 = {}) {
    // The navigator inserts before the current row; a later row goes to the end, as the arrow key past the
    // last panel does.
    if (dialogo->Q_Criterio->IsEmpty())
      input::ClickButton(dialogo->DBNavigator1, nbInsert);
    else
      dialogo->Q_Criterio->Append();
    // An empty connector keeps the row's default, which is "E" for a new row.
    if (!conector.empty())
      input::Choose(dialogo->DBComboBox3, conector);
    input::Choose(dialogo->DBComboBox1, campo);
    input::Choose(dialogo->DBComboBox2, operador);
    if (!valor1.empty())
      input::Retype(dialogo->DBEdit1, valor1);
    if (!valor2.empty())
      input::Retype(dialogo->DBEdit2, valor2);
  }

  // Walks the list from its first row, so the names come out in the statement's ORDER BY NOME
  // order.
  std::vector<std::string> Nomes() {
    std::vector<std::string> nomes;
    for (lista->First(); !lista->Eof(); lista->Next())
      nomes.push_back(lista->FieldByName("NOME")->AsString());
    return nomes;
  }

  Linhas Sql() const { return lista->SQL()->Lines(); }

  fixtures::ErpDatabase erp;
  TQuery* lista;
  TF_FiltroGlobal2* dialogo;
  // Intercepts modal forms and message boxes. OnModalOnce runs its handler the next time the named
  // form shows modally, Answer queues the reply to a message with that text, and Dialogs() records
  // the message boxes shown.
  TInteractionScript script;
};

// NOME = 'Boi' matches Boi, and PESO > 15 matches Suíno (20) and Outra (99). The expected SQL
// shows the block inserted between the two markers.
TEST_F(FiltroGlobal2, TwoRowsJoinedByOrFilterTheListWithBoundValues) {
  script.OnModalOnce("TF_FiltroGlobal2", [&](TCustomForm&) {
    Linha("", "NOME", "IGUAL", "Boi");
    Linha("OU", "PESO", "MAIOR", "15");
    input::Click(dialogo->B_OK);
  });
  dialogo->Filtro(lista);
  EXPECT_TRUE(dialogo->OK);
  EXPECT_EQ(Sql(), (Linhas{"SELECT * FROM (", "SELECT NOME, PESO, DATA FROM KELDA.TESTE_FILTRO",
                           "WHERE EMPRESA = :EMPRESA", ")", "/* Clausula WHERE */", "WHERE ", "  \"NOME\" = :FILTRO_1",
                           "OR  \"PESO\" > :FILTRO_2", "/* Clausula ORDER BY */", "ORDER BY NOME"}));
  // The list's own parameter kept its value: company 2's heavy row does not show.
  EXPECT_EQ(Nomes(), (std::vector<std::string>{"Boi", "Suíno"}));
  EXPECT_EQ(lista->ParamByName("EMPRESA")->AsInteger(), 1);
  // After a successful filter the dialog keeps nothing in ParametersValues, and no message box was
  // raised.
  EXPECT_TRUE(dialogo->ParametersValues.empty());
  EXPECT_TRUE(script.Dialogs().empty());
}

// ENTRE 01/01/2024 to 31/01/2024 keeps Boi (05/01) and Ovino (20/01) and drops Suíno, dated in
// February.
TEST_F(FiltroGlobal2, DatesCompareAsDatesAndAnInvalidOneStopsTheFilter) {
  script.OnModalOnce("TF_FiltroGlobal2", [&](TCustomForm&) {
    Linha("", "DATA", "ENTRE", "01/01/2024", "31/01/2024");
    input::Click(dialogo->B_OK);
  });
  dialogo->Filtro(lista);
  EXPECT_EQ(Nomes(), (std::vector<std::string>{"Boi", "Ovino"}));

  const Linhas antes = Sql();
  // The dialog still holds the previous criteria row, so only its second date is retyped. The
  // impossible day then raises the error message answered below, and the list keeps its earlier
  // SQL and rows.
  script.OnModalOnce("TF_FiltroGlobal2", [&](TCustomForm&) {
    input::Retype(dialogo->DBEdit2, "31/02/2024");
    input::Click(dialogo->B_OK);
  });
  script.Answer(mrOk, "Data Inválida!\n\rFormato válido : DD/MM/AAAA");
  dialogo->Filtro(lista);
  EXPECT_FALSE(dialogo->OK);
  EXPECT_EQ(Sql(), antes);
  EXPECT_EQ(Nomes(), (std::vector<std::string>{"Boi", "Ovino"}));
  ASSERT_EQ(script.Dialogs().size(), 1u);
  EXPECT_EQ(script.Dialogs()[0].Type, mtError);
}

// Choosing NULO clears both values and locks the edits with a crNo cursor. IGUAL unlocks only the
// first edit. Switching back to NULO filters PESO IS NULL, which only Ovino matches. Index 6 is
// the first criterion line, right after the "WHERE " at index 5.
TEST_F(FiltroGlobal2, NuloClearsTheValuesAndLocksThem) {
  script.OnModalOnce("TF_FiltroGlobal2", [&](TCustomForm&) {
    Linha("", "PESO", "ENTRE", "1", "2");
    input::Choose(dialogo->DBComboBox2, "NULO");
    EXPECT_TRUE(dialogo->Q_Criterio->FieldByName("VALOR1")->IsNull());
    EXPECT_TRUE(dialogo->Q_Criterio->FieldByName("VALOR2")->IsNull());
    input::Click(dialogo->DBEdit1);
    EXPECT_TRUE(dialogo->DBEdit1->ReadOnly());
    EXPECT_EQ(dialogo->DBEdit1->Cursor(), crNo);
    input::Choose(dialogo->DBComboBox2, "IGUAL");
    input::Click(dialogo->DBEdit1);
    EXPECT_FALSE(dialogo->DBEdit1->ReadOnly());
    input::Click(dialogo->DBEdit2); // only ENTRE takes a second value
    EXPECT_TRUE(dialogo->DBEdit2->ReadOnly());
    input::Choose(dialogo->DBComboBox2, "NULO");
    input::Click(dialogo->B_OK);
  });
  dialogo->Filtro(lista);
  EXPECT_EQ(Nomes(), (std::vector<std::string>{"Ovino"}));
  EXPECT_EQ(Sql()[6], "  \"PESO\" IS NULL");
}

// The third element "x') OR (1=1" is bound as one whole value, so it only fails to match a name
// and leaves the statement's text alone.
TEST_F(FiltroGlobal2, DentroBindsEveryElement) {
  script.OnModalOnce("TF_FiltroGlobal2", [&](TCustomForm&) {
    Linha("", "NOME", "DENTRO", "Boi, Ovino,x') OR (1=1");
    input::Click(dialogo->B_OK);
  });
  dialogo->Filtro(lista);
  EXPECT_EQ(Nomes(), (std::vector<std::string>{"Boi", "Ovino"}));
}

// "doze" is not a number, so the filter is refused with an error message, and the list keeps its
// SQL and its three rows.
TEST_F(FiltroGlobal2, RejectedStatementLeavesTheListAsItWas) {
  const Linhas antes = Sql();
  script.OnModalOnce("TF_FiltroGlobal2", [&](TCustomForm&) {
    Linha("", "PESO", "IGUAL", "doze");
    input::Click(dialogo->B_OK);
  });
  script.Answer(mrOk, "Erro no Critério de Seleção!");
  dialogo->Filtro(lista);
  EXPECT_FALSE(dialogo->OK);
  EXPECT_EQ(Sql(), antes);
  EXPECT_EQ(Nomes().size(), 3u);

  // A column the list does not have is rejected by the database.
  script.OnModalOnce("TF_FiltroGlobal2", [&](TCustomForm&) {
    // The row left from the first attempt is edited directly to name a column the list lacks. The
    // statement is built, but opening it fails, and the same message appears with the SQL
    // restored.
    dialogo->Q_Criterio->Edit();
    dialogo->Q_Criterio->FieldByName("CAMPO")->SetAsString("NAO_EXISTE");
    dialogo->Q_Criterio->FieldByName("OPERADOR")->SetAsString("IGUAL");
    input::Click(dialogo->B_OK);
  });
  script.Answer(mrOk, "Erro no Critério de Seleção!");
  dialogo->Filtro(lista);
  EXPECT_FALSE(dialogo->OK);
  EXPECT_EQ(Sql(), antes);
}

// INICIADO "O" becomes LIKE 'O%', which only Ovino matches among company 1's rows. Cancelling then
// leaves that filtered SQL in place.
TEST_F(FiltroGlobal2, NoRowsRemoveThePreviousFilterAndCancelChangesNothing) {
  script.OnModalOnce("TF_FiltroGlobal2", [&](TCustomForm&) {
    Linha("", "NOME", "INICIADO", "O");
    input::Click(dialogo->B_OK);
  });
  dialogo->Filtro(lista);
  EXPECT_EQ(Nomes(), (std::vector<std::string>{"Ovino"}));

  const Linhas filtrado = Sql();
  script.OnModalOnce("TF_FiltroGlobal2", [&](TCustomForm&) { input::Click(dialogo->B_Cancela); });
  dialogo->Filtro(lista);
  EXPECT_FALSE(dialogo->OK);
  EXPECT_EQ(Sql(), filtrado);

  script.OnModalOnce("TF_FiltroGlobal2", [&](TCustomForm&) {
    input::ClickButton(dialogo->DBNavigator1, nbDelete); // asks nothing
    input::Click(dialogo->B_OK);
  });
  // With no criteria rows, OK removes the whole filter block, including the WHERE marker line
  // itself, and the list shows its three rows again.
  dialogo->Filtro(lista);
  EXPECT_TRUE(dialogo->OK);
  EXPECT_EQ(Sql(), (Linhas{"SELECT * FROM (", "SELECT NOME, PESO, DATA FROM KELDA.TESTE_FILTRO",
                           "WHERE EMPRESA = :EMPRESA", ")", "/* Clausula ORDER BY */", "ORDER BY NOME"}));
  EXPECT_EQ(Nomes().size(), 3u);
  EXPECT_TRUE(script.Dialogs().empty());
}

// A statement with neither marker gets the marker line and the WHERE block appended at its end.
// Without the company condition, "Outra" is found.
TEST_F(FiltroGlobal2, StatementWithoutMarkersGetsTheFilterAtTheEnd) {
  lista->Close();
  lista->SQL()->Clear();
  lista->SQL()->Add("SELECT NOME, PESO, DATA FROM KELDA.TESTE_FILTRO");
  lista->Open();
  script.OnModalOnce("TF_FiltroGlobal2", [&](TCustomForm&) {
    input::ClickButton(dialogo->DBNavigator1, nbInsert);
    EXPECT_EQ(dialogo->Q_Criterio->FieldByName("CAMPO")->AsString(), "NOME"); // the first field by default
    EXPECT_EQ(dialogo->Q_Criterio->FieldByName("CONECTOR")->AsString(), "E");
    EXPECT_EQ(dialogo->Q_Criterio->FieldByName("OPERADOR")->AsString(), "IGUAL");
    input::Retype(dialogo->DBEdit1, "Outra");
    input::Click(dialogo->B_OK);
  });
  dialogo->Filtro(lista);
  EXPECT_EQ(Sql(), (Linhas{"SELECT NOME, PESO, DATA FROM KELDA.TESTE_FILTRO", "/* Clausula WHERE */", "WHERE ",
                           "  \"NOME\" = :FILTRO_1"}));
  EXPECT_EQ(Nomes(), (std::vector<std::string>{"Outra"}));
}

} // namespace
