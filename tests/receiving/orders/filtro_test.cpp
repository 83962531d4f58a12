// "&Filtro" on the two lists that offer it, each on its own statement: the rows the list shows afterwards are
// those a query of the list's statement and the criterion as SQL gives, for texts, numbers as the clerk writes
// them, dates and days, and several conditions.
#include "file_layouts/layout_arquivo_fixture.h"
#include "receiving_fixture.h"

#include "framework/C_FiltroGlobal2.h"
#include "platform/db/params.h"
#include "platform/sys/datetime.h"
#include "platform/sys/format.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbctrls.h"
#include "platform/vcl/input.h"
#include "platform/vcl/mask.h"
#include "receiving/orders/U_OrdemRecebimentoSql.h"

#include <gmock/gmock.h>

#include <algorithm>

using namespace kelda;
using namespace kelda::testing_receiving;

namespace {

// One criteria row: connector ("" for the first), column, operator and values.
struct TLinhaFiltro {
  // Valor1 and Valor2 default to empty, which Filtra reads as "leave the edit untouched", for
  // operators such as NULO.
  TLinhaFiltro(std::string conector, std::string campo, std::string operador, std::string valor1 = {},
               std::string valor2 = {})
      : Conector(std::move(conector)), Campo(std::move(campo)), Operador(std::move(operador)),
        Valor1(std::move(valor1)), Valor2(std::move(valor2)) {}
  std::string Conector, Campo, Operador, Valor1, Valor2;
};

// The clerk opens "&Filtro" on the list, fills the rows and presses OK.
void Filtra(TInteractionScript& script, TSpeedButton* botao, const std::vector<TLinhaFiltro>& linhas) {
  // Runs when the button shows the filter dialog modally; it works on the dialog's criteria query
  // directly.
  script.OnModalOnce("TF_FiltroGlobal2", [&linhas](TCustomForm& f) {
    auto& dialogo = dynamic_cast<TF_FiltroGlobal2&>(f);
    // Criteria from an earlier filter stay in the dialog, so they are deleted first; an empty
    // vector then leaves no criterion at all.
    while (!dialogo.Q_Criterio->IsEmpty())
      dialogo.Q_Criterio->Delete();
    for (const TLinhaFiltro& l : linhas) {
      // The first row is added through the navigator's insert button, and later rows by Append on
      // the query.
      if (dialogo.Q_Criterio->IsEmpty())
        input::ClickButton(dialogo.DBNavigator1, nbInsert);
      else
        dialogo.Q_Criterio->Append();
      // The first row has no connector to choose.
      if (!l.Conector.empty())
        input::Choose(dialogo.DBComboBox3, l.Conector);
      input::Choose(dialogo.DBComboBox1, l.Campo);
      input::Choose(dialogo.DBComboBox2, l.Operador);
      if (!l.Valor1.empty())
        input::Retype(dialogo.DBEdit1, l.Valor1);
      if (!l.Valor2.empty())
        input::Retype(dialogo.DBEdit2, l.Valor2);
    }
    // OK applies the criteria and closes the dialog; the list reloads with them.
    input::Click(dialogo.B_OK);
  });
  input::Click(botao);
}

// The keys a statement gives with the parameters of the list, sorted.
std::vector<int> Chaves(const std::string& sql, const TParams& parametros, const char* chave) {
  TQuery q(nullptr);
  q.SetDatabaseName("Data_Base");
  q.SQL()->Add(sql);
  // Each parameter of the statement takes the value of the list's parameter of the same name, such
  // as the period dates, so the query matches the list's own filter.
  for (int i = 0; i < q.ParamCount(); ++i)
    q.Params()->Items(i)->Assign(*parametros.FindParam(q.Params()->Items(i)->Name()));
  q.Open();
  std::vector<int> chaves;
  for (; !q.Eof(); q.Next())
    chaves.push_back(q.FieldByName(chave)->AsInteger());
  // Sorted so the comparison ignores the order the rows came in.
  std::sort(chaves.begin(), chaves.end());
  return chaves;
}

std::vector<int> Ordenadas(std::vector<int> chaves) {
  std::sort(chaves.begin(), chaves.end());
  return chaves;
}

class FiltroOrdens : public ListaOrdens {
public:
  FiltroOrdens() : ListaOrdens(Semente::Demo) {}
  // The orders the list's own statement and the criterion give.
  std::vector<int> Verdade(const std::string& criterio) {
    std::string sql;
    // Every line holding ORDER BY is dropped so the statement can be wrapped as a derived table
    // and filtered by the criterion.
    for (const char* linha : ordem_recebimento::SqlMainTable)
      if (std::string(linha).find("ORDER BY") == std::string::npos)
        sql += std::string(linha) + "\n";
    return Chaves("SELECT ID_RECEPCAO_PRODUTO FROM (" + sql + ") T WHERE " + criterio, *Lista().Params(),
                  "ID_RECEPCAO_PRODUTO");
  }
  std::vector<int> Listadas() { return Ordenadas(Numeros()); }
};

TEST_F(FiltroOrdens, EachCriterionGivesTheOrdersItsQueryGives) {
  // A reception and two invoice closings during their day, not at its start.
  Run("UPDATE KELDA_VEN.RECEPCAO_PRODUTO SET DATA_RECEPCAO = TRUNC(SYSDATE) + 14.5 / 24 WHERE ID_RECEPCAO_PRODUTO = "
      "502");
  // Adding 0.6 of a day moves each closing into its day, so a criterion that compared only day
  // starts would miss them.
  Run("UPDATE KELDA_MAT.NOTA_ENTRADA SET DATA_FECHAMENTO = DATA_FECHAMENTO + 0.6 WHERE DATA_FECHAMENTO IS NOT NULL");
  input::Click(form->B_Localiza);
  // All the orders the list's statement gives; each criterion must give fewer, and at least one.
  const std::vector<int> todas = Verdade("1 = 1");
  const std::string hoje = FormatDateTime("dd/mm/yyyy", Date());
  const std::string semana = FormatDateTime("dd/mm/yyyy", Date() - 7);
  const std::string mes = FormatDateTime("dd/mm/yyyy", Date() - 30);
  const struct {
    std::vector<TLinhaFiltro> Linhas;
    std::string Sql;
  } casos[] = {
      {{{"", "NOME_ENTIDADE", "CONTENDO", "Serra"}}, "NOME_ENTIDADE LIKE '%Serra%'"},
      {{{"", "PLACA_VEICULO", "INICIADO", "IJK"}}, "PLACA_VEICULO LIKE 'IJK%'"},
      {{{"", "NUMERO_NOTA_ENTRADA", "IGUAL", "45.871"}}, "NUMERO_NOTA_ENTRADA = 45871"},
      {{{"", "DOCUMENTO", "ENTRE", "9.000", "88.000,5"}}, "DOCUMENTO BETWEEN 9000 AND 88000.5"},
      {{{"", "DATA_RECEPCAO", "IGUAL", hoje}}, "TRUNC(DATA_RECEPCAO) = TRUNC(SYSDATE)"},
      {{{"", "DATA_RECEPCAO", "MENOR IGUAL", semana}}, "DATA_RECEPCAO < TRUNC(SYSDATE) - 6"},
      {{{"", "DATA_FECHAMENTO_NFE", "ENTRE", mes, hoje}},
       "DATA_FECHAMENTO_NFE >= TRUNC(SYSDATE) - 30 AND DATA_FECHAMENTO_NFE < TRUNC(SYSDATE) + 1"},
      {{{"", "DATA_FECHAMENTO_NFE", "NULO"}}, "DATA_FECHAMENTO_NFE IS NULL"},
      {{{"", "SITUACAO", "IGUAL", "Aberta"}, {"OU", "SITUACAO", "IGUAL", "Liberada"}},
       "SITUACAO IN ('Aberta', 'Liberada')"},
      {{{"", "SITUACAO", "DIFERENTE", "Aberta"}, {"E", "ID_RECEPCAO_PRODUTO", "DENTRO", "503, 504,509, 1.000"}},
       "SITUACAO <> 'Aberta' AND ID_RECEPCAO_PRODUTO IN (503, 504, 509)"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.Sql);
    const std::size_t dialogos = script.Dialogs().size();
    Filtra(script, form->B_Filtro, caso.Linhas);
    // No new dialog means the criterion was accepted without an error message.
    EXPECT_EQ(script.Dialogs().size(), dialogos) << UltimaMensagem();
    const std::vector<int> verdade = Verdade(caso.Sql);
    EXPECT_FALSE(verdade.empty());
    EXPECT_LT(verdade.size(), todas.size());
    EXPECT_EQ(Listadas(), verdade);
  }
  // No criterion: the whole list again, in its own order.
  Filtra(script, form->B_Filtro, {});
  EXPECT_EQ(Listadas(), todas);
  // The front element checks that the list's own order is back, not only its set of rows.
  EXPECT_EQ(Numeros().front(), 502);
}

// The period's last day is whole: an order received at its last second is listed, one at the next day's first is
// not.
TEST_F(FiltroOrdens, ThePeriodsLastDayIsWhole) {
  // Order 502 is received at yesterday's last second and 503 at the start of three days back: the
  // first and last days of the period set below.
  Run("UPDATE KELDA_VEN.RECEPCAO_PRODUTO SET DATA_RECEPCAO = TRUNC(SYSDATE) - 1 / 86400 WHERE ID_RECEPCAO_PRODUTO = "
      "502");
  Run("UPDATE KELDA_VEN.RECEPCAO_PRODUTO SET DATA_RECEPCAO = TRUNC(SYSDATE) - 3 WHERE ID_RECEPCAO_PRODUTO = 503");
  input::Retype(form->EdtDataInicio, FormatDateTime("dd/mm/yyyy", Date() - 3));
  input::Retype(form->EdtDataFinal, FormatDateTime("dd/mm/yyyy", Date() - 1));
  input::Click(form->B_Localiza);
  std::vector<int> numeros = Numeros();
  EXPECT_EQ(std::count(numeros.begin(), numeros.end(), 502), 1);
  EXPECT_EQ(std::count(numeros.begin(), numeros.end(), 503), 1); // the first day from its start
  // Moved to today's first second, one second past the period, 502 must drop out.
  Run("UPDATE KELDA_VEN.RECEPCAO_PRODUTO SET DATA_RECEPCAO = TRUNC(SYSDATE) WHERE ID_RECEPCAO_PRODUTO = 502");
  input::Click(form->B_Localiza);
  numeros = Numeros();
  EXPECT_EQ(std::count(numeros.begin(), numeros.end(), 502), 0);
}

class FiltroLayouts : public Layouts {
public:
  std::vector<int> Verdade(const std::string& criterio) {
    // The criterion is parenthesised so that an OR inside it stays within the ATIVO condition.
    return Chaves("SELECT ID_LAYOUT_ARQUIVO_EXP_REC FROM KELDA_VEN.LAYOUT_ARQUIVO_EXP_REC ER WHERE ER.ATIVO = "
                  ":PARAMETRO AND (" +
                      criterio + ")",
                  *Lista().Params(), "ID_LAYOUT_ARQUIVO_EXP_REC");
  }
};

TEST_F(FiltroLayouts, EachCriterionGivesTheLayoutsItsQueryGivesInTheListsOrder) {
  const std::vector<int> todos = Verdade("1 = 1");
  const struct {
    std::vector<TLinhaFiltro> Linhas;
    std::string Sql;
  } casos[] = {
      {{{"", "DESCRICAO", "CONTENDO", "Vírgula"}}, "DESCRICAO LIKE '%Vírgula%'"},
      {{{"", "FORMATO", "IGUAL", "F"}, {"OU", "FORMATO", "IGUAL", "J"}}, "FORMATO IN ('F', 'J')"},
      {{{"", "ID_LAYOUT_ARQUIVO_EXP_REC", "MAIOR", "4"}, {"E", "EXPEDICAO", "IGUAL", "1"}},
       "ID_LAYOUT_ARQUIVO_EXP_REC > 4 AND EXPEDICAO = 1"},
      {{{"", "DESCRICAO", "FINALIZADO", "Posições"}}, "DESCRICAO LIKE '%Posições'"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.Sql);
    const std::size_t dialogos = script.Dialogs().size();
    Filtra(script, lista->B_Filtro, caso.Linhas);
    EXPECT_EQ(script.Dialogs().size(), dialogos) << (script.Dialogs().empty() ? "" : script.Dialogs().back().Text);
    const std::vector<int> verdade = Verdade(caso.Sql);
    EXPECT_FALSE(verdade.empty());
    EXPECT_LT(verdade.size(), todos.size());
    const std::vector<int> ids = Ids();
    // The list itself must come ascending by key, since verdade is sorted and compared element by
    // element.
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end())) << "the list keeps its order";
    EXPECT_EQ(ids, verdade);
  }
  // With no criterion the whole list returns.
  Filtra(script, lista->B_Filtro, {});
  EXPECT_EQ(Ids(), todos);
}

} // namespace
