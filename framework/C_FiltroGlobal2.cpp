/*
 * Turns the rows typed into an in-memory criteria table into a filter with bound parameters, added
 * to a browse list's statement. Filtro saves the list's statement and parameters and shows the
 * dialog modally. On OK it reads the rows (LeCriterios) and builds condition lines and typed binds
 * (MontaFiltro through TMontagem). It then runs the new statement against the server through
 * QryTeste (TestaFiltro), and only after that rewrites, rebinds and reopens the list. DaParametros
 * serves both the test and the list, and Filtro never clears the criteria rows between calls.
 */
#include "framework/C_FiltroGlobal2.h"

#include "framework/U_Componentes.h"
#include "framework/U_RotinasBanco.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/sys/c_locale.h"
#include "platform/sys/datetime.h"
#include "platform/sys/format.h"
#include "platform/sys/strutils.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/comctrls.h"
#include "platform/vcl/dbctrls.h"
#include "platform/vcl/dbgrids.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/stdctrls.h"

#include <algorithm>

namespace kelda {

// ---- building the filter ----------------------------------------------------------------------------------

TTipoValorFiltro TipoValorFiltro(TFieldType tipo) {
  // Chooses how a criterion's values are parsed and bound. Every type not listed, booleans and
  // blobs included, falls to Numero, so its values must parse as numbers.
  switch (tipo) {
  case ftString:
  case ftFixedChar:
  case ftWideString:
  case ftMemo:
  case ftFmtMemo:
  case ftOraClob:
    return TTipoValorFiltro::Texto;
  case ftDate:
  case ftTime:
  case ftDateTime:
    return TTipoValorFiltro::Data;
  default:
    return TTipoValorFiltro::Numero;
  }
}

// Accepts only the d/m/yyyy shape: one or two digits for day and month, exactly four for the year,
// and exactly two slashes. Anything else, an empty text included, returns false.
bool LeDataFiltro(const std::string& texto, TDateTime& data) {
  int partes[3] = {0, 0, 0};
  int digitos[3] = {0, 0, 0};
  int parte = 0;
  for (char c : texto) {
    if (c == '/') {
      if (++parte > 2)
        return false;
    } else if (IsAsciiDigit(c)) {
      partes[parte] = partes[parte] * 10 + (c - '0');
      // Capping each part at four digits stops the int from overflowing on long digit runs before
      // the shape check below.
      if (++digitos[parte] > 4)
        return false;
    } else {
      return false;
    }
  }
  // parte counts slashes, so 2 means three parts; "05/03/24" fails here on its two-digit year.
  if (parte != 2 || digitos[0] < 1 || digitos[0] > 2 || digitos[1] < 1 || digitos[1] > 2 || digitos[2] != 4)
    return false;
  // TryEncodeDate takes year, month, day, so the parts go in reversed; it also rejects days that
  // do not exist, such as 31/02/2024.
  return TryEncodeDate(partes[2], partes[1], partes[0], data);
}

bool LeNumeroFiltro(const std::string& texto, double& valor) {
  const char milhar = FormatSettings.ThousandSeparator;
  const char decimal = FormatSettings.DecimalSeparator;
  std::string numero = Trim(texto);
  // Grouping is checked only when a thousands separator is set, differs from the decimal one and
  // occurs in the text; otherwise the text goes straight to TryStrToFloat.
  if (milhar != '\0' && milhar != decimal && numero.find(milhar) != std::string::npos) {
    // The separators group the integer part alone: one to three digits, then groups of three.
    const std::size_t sinal = !numero.empty() && (numero[0] == '-' || numero[0] == '+') ? 1 : 0;
    // find gives npos when there is no decimal separator, so min makes fim the end of the text.
    const std::size_t fim = std::min(numero.find(decimal), numero.size());
    // A thousands separator in the fraction rejects the number: "1,2.5" fails with "." for
    // thousands and "," for decimals.
    if (numero.find(milhar, fim) != std::string::npos)
      return false;
    std::size_t grupos = 0;
    // Checks the integer part one group at a time. Because the bound is inicio <= fim, a separator
    // just before fim leaves an empty last group, so "1." and "1.,5" fail. Trace of "1.234,5": fim
    // is 5, the groups are "1" (0..1) and "234" (2..5), and inicio 6 ends the loop.
    for (std::size_t inicio = sinal; inicio <= fim; ++grupos) {
      const std::size_t separador = std::min(numero.find(milhar, inicio), fim);
      const std::size_t tamanho = separador - inicio;
      // The first group may hold 1 to 3 digits and every later one exactly 3: "12.345" passes,
      // "1.23" and ".123" fail.
      if (tamanho == 0 || tamanho > 3 || (grupos > 0 && tamanho != 3))
        return false;
      for (std::size_t i = inicio; i < separador; ++i)
        if (!IsAsciiDigit(numero[i]))
          return false;
      inicio = separador + 1;
    }
    // Removes the separators from the integer part only, so "1.234,5" becomes "1234,5" for
    // TryStrToFloat.
    numero.erase(std::remove(numero.begin(), numero.begin() + static_cast<std::ptrdiff_t>(fim), milhar),
                 numero.begin() + static_cast<std::ptrdiff_t>(fim));
  }
  return TryStrToFloat(numero, valor, FormatSettings);
}

namespace {

// Tries FILTRO_, FILTRO1_, FILTRO2_ and so on, ignoring case, until no name in ocupados starts
// with the candidate. No candidate is a prefix of another, so each name blocks at most one, and
// the loop ends within ocupados.size() + 1 tries.
std::string PrefixoLivre(const std::vector<std::string>& ocupados) {
  for (int tentativa = 0;; ++tentativa) {
    std::string prefixo = tentativa == 0 ? "FILTRO_" : "FILTRO" + std::to_string(tentativa) + "_";
    bool colide = false;
    for (const std::string& nome : ocupados)
      colide = colide || StartsText(prefixo, nome);
    if (!colide)
      return prefixo;
  }
}

// Adds binds to the filter it was built on, one per call to Valor, so parameter numbers follow the
// order of the calls in MontaFiltro.
class TMontagem {
public:
  TMontagem(TFiltroMontado& filtro, std::string prefixo) : FFiltro(filtro), FPrefixo(std::move(prefixo)) {}

  // A bound value of the column's type; the parameter reference that stands for it in the line.
  std::string Valor(const std::string& texto, TTipoValorFiltro tipo) {
    TParametroFiltro parametro;
    // Names are the prefix plus 1, 2, 3 and so on: with prefix FILTRO_ the third bind is FILTRO_3.
    parametro.Nome = FPrefixo + std::to_string(FFiltro.Parametros.size() + 1);
    parametro.Tipo = tipo;
    switch (tipo) {
    case TTipoValorFiltro::Texto:
      parametro.Valor = Variant(texto);
      break;
    // A date that fails to parse still adds the parameter, with an empty Variant, and the
    // reference. DataInvalida then makes Filtro show the date message and stop before any SQL
    // runs.
    case TTipoValorFiltro::Data: {
      TDateTime data = 0;
      if (LeDataFiltro(texto, data))
        parametro.Valor = Variant::FromDateTime(data);
      else
        FFiltro.DataInvalida = true;
      break;
    }
    // A number that fails to parse sets Invalido, so TestaFiltro fails before the server is asked.
    case TTipoValorFiltro::Numero: {
      double numero = 0;
      if (LeNumeroFiltro(texto, numero))
        parametro.Valor = Variant(numero);
      else
        FFiltro.Invalido = true;
      break;
    }
    }
    FFiltro.Parametros.push_back(parametro);
    return ":" + parametro.Nome;
  }

private:
  TFiltroMontado& FFiltro;
  std::string FPrefixo;
};

} // namespace

// Reads the criteria in table order. The first opens the block and has no connector; each later
// one starts with OR for "OU" and with AND for anything else. With comWhere false and two
// criteria, the lines are: the marker, "WHERE ", "  TRUNC(C) = :FILTRO_1" and "AND  D IS NULL".
TFiltroMontado MontaFiltro(const std::vector<TCriterioFiltro>& criterios,
                           const std::function<TTipoValorFiltro(const std::string& campo)>& tipoDe,
                           const std::vector<std::string>& ocupados, bool comWhere) {
  TFiltroMontado filtro;
  // The prefix is chosen once, so every bind of this filter shares it and none clashes with the
  // list's own parameters.
  TMontagem montagem(filtro, PrefixoLivre(ocupados));
  bool primeiro = true;
  for (const TCriterioFiltro& criterio : criterios) {
    if (primeiro) {
      // The opening lines are added only once a criterion exists, so an empty table yields no
      // lines at all, not even the marker.
      filtro.Linhas.emplace_back(clausulas::MarcaWhere);
      filtro.Linhas.emplace_back(comWhere ? "AND (" : "WHERE ");
    }
    const std::string campo = Trim(criterio.Campo);
    const std::string operador = Trim(criterio.Operador);
    const std::string valor1 = Trim(criterio.Valor1);
    const std::string valor2 = Trim(criterio.Valor2);
    // tipoDe decides how values are parsed; Filtro gives the list field's type, or Texto for a
    // column the list lacks.
    const TTipoValorFiltro tipo = tipoDe(campo);
    std::string linha = primeiro ? "" : (Trim(criterio.Conector) == "OU" ? "OR" : "AND");
    primeiro = false;
    const std::string coluna = clausulas::NomeColuna(campo);
    // A date is a day: a closing at 14:30 is on its day.
    const bool dia = tipo == TTipoValorFiltro::Data && operador != "NULO" && operador != "INICIADO" &&
                     operador != "FINALIZADO" && operador != "CONTENDO";
    linha += "  " + (dia ? "TRUNC(" + coluna + ")" : coluna) + " ";

    static const std::pair<const char*, const char*> comparacoes[] = {
        {"IGUAL", "="}, {"MAIOR", ">"},        {"MAIOR IGUAL", ">="},
        {"MENOR", "<"}, {"MENOR IGUAL", "<="}, {"DIFERENTE", "<>"},
    };
    bool feito = false;
    // The operator names in the table differ, so at most one entry matches.
    for (const auto& [nome, sql] : comparacoes)
      if (operador == nome) {
        linha += std::string(sql) + " " + montagem.Valor(valor1, tipo);
        feito = true;
      }
    if (feito) {
    } else if (operador == "INICIADO") {
      // LIKE binds are always Texto, whatever the column's type, so no number or date parsing
      // happens for them; the value goes through TextoLike and the pattern ends with EscapeLike.
      linha += "LIKE " + montagem.Valor(clausulas::TextoLike(valor1) + "%", TTipoValorFiltro::Texto) +
               std::string(clausulas::EscapeLike);
    } else if (operador == "FINALIZADO") {
      linha += "LIKE " + montagem.Valor("%" + clausulas::TextoLike(valor1), TTipoValorFiltro::Texto) +
               std::string(clausulas::EscapeLike);
    } else if (operador == "CONTENDO") {
      linha += "LIKE " + montagem.Valor("%" + clausulas::TextoLike(valor1) + "%", TTipoValorFiltro::Texto) +
               std::string(clausulas::EscapeLike);
    } else if (operador == "ENTRE") {
      // Both bounds are parsed with the column's type and bound in the order typed; this is the
      // only place Valor2 is read.
      linha += "BETWEEN " + montagem.Valor(valor1, tipo);
      linha += " AND " + montagem.Valor(valor2, tipo);
    } else if (operador == "NULO") {
      linha += "IS NULL";
    } else if (operador == "DENTRO") {
      // Splits Valor1 on commas and binds each trimmed element alone: "1, 2,3" as the first binds
      // becomes IN (:FILTRO_1, :FILTRO_2, :FILTRO_3). An empty Valor1 still yields one empty
      // element, which fails to parse for numbers and dates.
      std::string lista;
      std::size_t inicio = 0;
      while (true) {
        const std::size_t virgula = valor1.find(',', inicio);
        // When virgula is npos, substr takes the rest of the text.
        const std::string elemento = Trim(valor1.substr(inicio, virgula - inicio));
        lista += (lista.empty() ? "" : ", ") + montagem.Valor(elemento, tipo);
        if (virgula == std::string::npos)
          break;
        inicio = virgula + 1;
      }
      linha += "IN (" + lista + ")";
    } else {
      // An unknown operator leaves the line holding only the column; Invalido stops it before it
      // reaches the server.
      filtro.Invalido = true;
    }
    filtro.Linhas.push_back(std::move(linha));
  }
  // Closes the "AND (" opened for a statement with its own WHERE; primeiro being false means at
  // least one criterion was written.
  if (comWhere && !primeiro)
    filtro.Linhas.emplace_back(")");
  return filtro;
}

// ---- the criteria table -----------------------------------------------------------------------------------

void PreparaTabelaCriterios(TQuery* tabela, TUpdateSQL* atualizacao) {
  // The table reads no data: where 1 = 0 returns no row, and the rpad expressions only set the
  // column widths (2, 30, 15, 40 and 40 characters), so every row lives in the cache.
  tabela->SetDatabaseName(AliasBanco);
  tabela->SQL()->Add("select  rpad(' ',2) conector, ");
  tabela->SQL()->Add("rpad(' ',30) campo,");
  tabela->SQL()->Add("rpad(' ',15) operador,");
  tabela->SQL()->Add("rpad(' ',40) valor1,");
  tabela->SQL()->Add("rpad(' ',40) valor2");
  tabela->SQL()->Add("from dual");
  tabela->SQL()->Add("where 1 = 0");
  // Rows are edited in the cache. The update object, whose three statements are comments only, is
  // attached so the dataset accepts inserts, edits and deletes.
  tabela->SetCachedUpdates(true);
  atualizacao->ModifySQL()->Add("/* inserido para permitir alterar */");
  atualizacao->InsertSQL()->Add("/* inserido para permitir inserir */");
  atualizacao->DeleteSQL()->Add("/* inserido para permitir excluir */");
  tabela->SetUpdateObject(atualizacao);
}

// ---- the dialog -------------------------------------------------------------------------------------------

const std::vector<std::string>& TF_FiltroGlobal2::Operadores() {
  // Kept in alphabetical order for the operator combo; each name has a branch in MontaFiltro, and
  // any other name makes the filter invalid.
  static const std::vector<std::string> operadores = {"CONTENDO",    "DENTRO", "DIFERENTE",   "ENTRE",
                                                      "FINALIZADO",  "IGUAL",  "INICIADO",    "MAIOR",
                                                      "MAIOR IGUAL", "MENOR",  "MENOR IGUAL", "NULO"};
  return operadores;
}

namespace {

TLabel* Rotulo(TComponent* owner, TWinControl* parent, const std::string& name, const std::string& caption, int left) {
  auto* rotulo = NovoComponente<TLabel>(owner, parent, name);
  rotulo->SetCaption(caption);
  rotulo->SetLeft(left);
  return rotulo;
}

TDBComboBox* Combo(TComponent* owner, TWinControl* parent, const std::string& name, TDataSource* ds,
                   const std::string& field, int left, int width) {
  auto* combo = NovoComponente<TDBComboBox>(owner, parent, name);
  combo->SetDataSource(ds);
  combo->SetDataField(field);
  combo->SetStyle(csDropDownList);
  combo->SetTabStop(true);
  combo->SetBounds(left, 4, width, 21);
  return combo;
}

TDBEdit* Edicao(TComponent* owner, TWinControl* parent, const std::string& name, TDataSource* ds,
                const std::string& field, int left) {
  auto* edit = NovoComponente<TDBEdit>(owner, parent, name);
  edit->SetDataSource(ds);
  edit->SetDataField(field);
  edit->SetTabStop(true);
  edit->SetBounds(left, 4, 110, 21);
  return edit;
}

} // namespace

// Builds the whole dialog in code. The header labels share the left positions of the grid's
// controls (64, 232, 344), and the criteria table is prepared before DS_Criterio and the grid are
// bound to it.
TF_FiltroGlobal2::TF_FiltroGlobal2(TComponent* AOwner) : TForm(AOwner) {
  SetName("F_FiltroGlobal2");
  SetCaption("Filtro");
  SetBorderStyle(bsSingle);
  SetPosition(poScreenCenter);
  SetWidth(602);
  SetHeight(309);

  Panel_ToolBar = NovoPainelBarra(this, this);
  std::tie(Panel_TopToolBar, ToolBar1, Bevel_Panel) = MontaBarraFerramentas(this, Panel_ToolBar);
  B_OK = BotaoBarra(this, ToolBar1, "B_OK", "&OK");
  B_Cancela = BotaoBarra(this, ToolBar1, "B_Cancela", "&Cancela");

  Panel_Cabecalho = NovoComponente<TPanel>(this, this, "Panel_Cabecalho");
  Panel_Cabecalho->SetAlign(alTop);
  Panel_Cabecalho->SetHeight(20);
  Label1 = Rotulo(this, Panel_Cabecalho, "Label1", "Critério de Seleção", 8);
  Label2 = Rotulo(this, Panel_Cabecalho, "Label2", "Campo", 64);
  Label3 = Rotulo(this, Panel_Cabecalho, "Label3", "Operador", 232);
  Label4 = Rotulo(this, Panel_Cabecalho, "Label4", "Valor", 344);

  Q_Criterio = NovoComponente<TQuery>(this, nullptr, "Q_Criterio");
  Upd_Criterio = NovoComponente<TUpdateSQL>(this, nullptr, "Upd_Criterio");
  PreparaTabelaCriterios(Q_Criterio, Upd_Criterio);
  DS_Criterio = NovoComponente<TDataSource>(this, nullptr, "DS_Criterio");
  DS_Criterio->SetDataSet(Q_Criterio);
  QryTeste = NovoComponente<TQuery>(this, nullptr, "QryTeste");
  QryTeste->SetDatabaseName(AliasBanco);

  DBCtrlGrid1 = NovoComponente<TDBCtrlGrid>(this, this, "DBCtrlGrid1");
  DBCtrlGrid1->SetAlign(alClient);
  DBCtrlGrid1->SetRowCount(8);
  DBCtrlGrid1->SetDataSource(DS_Criterio);
  DBComboBox3 = Combo(this, DBCtrlGrid1, "DBComboBox3", DS_Criterio, "CONECTOR", 8, 49);
  DBComboBox3->Items().Add("E");
  DBComboBox3->Items().Add("OU");
  DBComboBox1 = Combo(this, DBCtrlGrid1, "DBComboBox1", DS_Criterio, "CAMPO", 64, 161);
  DBComboBox2 = Combo(this, DBCtrlGrid1, "DBComboBox2", DS_Criterio, "OPERADOR", 232, 105);
  for (const std::string& operador : Operadores())
    DBComboBox2->Items().Add(operador);
  DBEdit1 = Edicao(this, DBCtrlGrid1, "DBEdit1", DS_Criterio, "VALOR1", 344);
  DBEdit2 = Edicao(this, DBCtrlGrid1, "DBEdit2", DS_Criterio, "VALOR2", 460);

  DBNavigator1 = NovoComponente<TDBNavigator>(this, this, "DBNavigator1");
  DBNavigator1->SetAlign(alBottom);
  DBNavigator1->SetDataSource(DS_Criterio);
  // Only insert and delete are offered, and delete asks for no confirmation; rows are edited in
  // place through the combos and edits.
  DBNavigator1->SetVisibleButtons({nbInsert, nbDelete});
  DBNavigator1->SetConfirmDelete(false);

  B_OK->OnClick = [this](TObject* Sender) { B_OK1Click(Sender); };
  B_Cancela->OnClick = [this](TObject* Sender) { B_Cancela1Click(Sender); };
  Q_Criterio->AfterInsert = [this](TDataSet* DataSet) { Q_CriterioAfterInsert(DataSet); };
  DBEdit1->OnClick = [this](TObject* Sender) { DBEdit1Click(Sender); };
  DBEdit2->OnClick = [this](TObject* Sender) { DBEdit2Click(Sender); };
  // DBEdit2 is locked or unlocked on click, double click and entry, so tabbing into it also
  // applies the ENTRE rule.
  DBEdit2->OnDblClick = [this](TObject* Sender) { DBEdit2Click(Sender); };
  DBEdit2->OnEnter = [this](TObject* Sender) { DBEdit2Click(Sender); };
  DBComboBox2->OnChange = [this](TObject* Sender) { DBComboBox2Change(Sender); };
}

// A new row starts as an AND equality criterion; the column defaults to the list's first field
// only when the field combo has no selection.
void TF_FiltroGlobal2::Q_CriterioAfterInsert(TDataSet* DataSet) {
  DataSet->FieldByName("CONECTOR")->SetAsString("E");
  DataSet->FieldByName("OPERADOR")->SetAsString("IGUAL");
  if (DBComboBox1->ItemIndex() < 0)
    DataSet->FieldByName("CAMPO")->SetAsString(CampoDefault);
}

namespace {

std::string OperadorAtual(TDBComboBox* combo, TQuery* tabela) {
  // While the combo has focus, or the row has no operator yet, the choice may not be in the field
  // yet, so the combo text is used; otherwise the stored value.
  if (combo->Focused() || tabela->FieldByName("OPERADOR")->IsNull())
    return Trim(combo->Text());
  return Trim(tabela->FieldByName("OPERADOR")->AsString());
}

void Libera(TDBEdit* edit, bool editavel) {
  // A read-only edit also shows the no-entry cursor.
  edit->SetReadOnly(!editavel);
  edit->SetCursor(editavel ? crIBeam : crNo);
}

} // namespace

void TF_FiltroGlobal2::DBEdit1Click(TObject*) {
  // The first value is locked only for NULO, which takes no value.
  Libera(DBEdit1, OperadorAtual(DBComboBox2, Q_Criterio) != "NULO");
}

void TF_FiltroGlobal2::DBEdit2Click(TObject*) {
  // The second value is open only for ENTRE, the one operator that reads Valor2.
  Libera(DBEdit2, OperadorAtual(DBComboBox2, Q_Criterio) == "ENTRE");
}

// Clears values the new operator ignores, VALOR1 for NULO and VALOR2 for anything but ENTRE. A
// closed or empty table has no row to change, and a row being browsed is put into edit first so
// Clear can write.
void TF_FiltroGlobal2::DBComboBox2Change(TObject*) {
  const std::string operador = Trim(DBComboBox2->Text());
  if (!Q_Criterio->Active() || Q_Criterio->IsEmpty())
    return;
  if (Q_Criterio->State() == dsBrowse)
    Q_Criterio->Edit();
  if (operador == "NULO")
    Q_Criterio->FieldByName("VALOR1")->Clear();
  if (operador != "ENTRE")
    Q_Criterio->FieldByName("VALOR2")->Clear();
}

void TF_FiltroGlobal2::B_OK1Click(TObject*) {
  SetModalResult(mrOk);
}

void TF_FiltroGlobal2::B_Cancela1Click(TObject*) {
  SetModalResult(mrCancel);
}

// Posts a pending insert or edit first, so the row being typed is included, then walks every row
// from the first, leaving the cursor past the last. A closed table gives no criteria.
std::vector<TCriterioFiltro> TF_FiltroGlobal2::LeCriterios() {
  std::vector<TCriterioFiltro> criterios;
  if (!Q_Criterio->Active())
    return criterios;
  if (Q_Criterio->State() == dsInsert || Q_Criterio->State() == dsEdit)
    Q_Criterio->Post();
  for (Q_Criterio->First(); !Q_Criterio->Eof(); Q_Criterio->Next())
    criterios.push_back({Q_Criterio->FieldByName("CONECTOR")->AsString(), Q_Criterio->FieldByName("CAMPO")->AsString(),
                         Q_Criterio->FieldByName("OPERADOR")->AsString(), Q_Criterio->FieldByName("VALOR1")->AsString(),
                         Q_Criterio->FieldByName("VALOR2")->AsString()});
  return criterios;
}

// Binds in two passes: first the list's own parameters, by name, from the values kept when the
// dialog opened, then each filter bind with the setter for its type. A parameter not in the kept
// set stays as it was. PrefixoLivre keeps the two name sets apart, so neither pass overwrites the
// other.
void TF_FiltroGlobal2::DaParametros(TQuery& query, const TFiltroMontado& filtro) const {
  for (int i = 0; i < query.ParamCount(); ++i) {
    TParam* parametro = query.Params()->Items(i);
    if (const TParam* mantido = FParametrosMantidos.FindParam(parametro->Name()))
      parametro->Assign(*mantido);
  }
  for (const TParametroFiltro& valor : filtro.Parametros) {
    TParam* parametro = query.ParamByName(valor.Nome);
    switch (valor.Tipo) {
    case TTipoValorFiltro::Texto:
      parametro->SetAsString(valor.Valor.AsString());
      break;
    case TTipoValorFiltro::Data:
      parametro->SetAsDateTime(valor.Valor.AsDateTime());
      break;
    case TTipoValorFiltro::Numero:
      parametro->SetAsFloat(valor.Valor.AsFloat());
      break;
    }
  }
}

// Invalido is checked before any server call. The added false condition lets the server parse and
// run the statement with its binds while returning no row; the tail after the filter is not part
// of the test.
bool TF_FiltroGlobal2::TestaFiltro(const clausulas::Linhas& linhas, const TFiltroMontado& filtro, bool comCondicao) {
  if (filtro.Invalido)
    return false;
  clausulas::Linhas teste = linhas;
  teste.emplace_back(comCondicao ? "AND 1 = 0" : "WHERE 1 = 0");
  bool aprovado = true;
  try {
    QryTeste->Close();
    clausulas::AtribuiLinhas(*QryTeste->SQL(), teste);
    DaParametros(*QryTeste, filtro);
    QryTeste->Open();
  } catch (const std::exception&) {
    aprovado = false; // the reason is not shown: the user gets one message for any rejected criterion
  }
  // Closed on both paths, so the next test starts from a closed query.
  QryTeste->Close();
  return aprovado;
}

// OK stays false on every exit except a successful reopen of the filtered list.
void TF_FiltroGlobal2::Filtro(TQuery*& MTable) {
  // The destructor runs on every exit, including the cancel and error returns and the rethrow, so
  // the saved parameters never outlive one call.
  struct Limpeza {
    TF_FiltroGlobal2* dialogo;
    ~Limpeza() {
      dialogo->ParametersValues.clear();
      dialogo->FParametrosMantidos.Clear();
    }
  } limpeza{this};

  DBComboBox1->Items().Clear();
  for (int i = 0; i < MTable->FieldCount(); ++i)
    DBComboBox1->Items().Add(MTable->Fields(i)->FieldName());
  // An empty list query leaves CampoDefault empty, and new rows then get an empty column.
  CampoDefault = MTable->FieldCount() > 0 ? MTable->Fields(0)->FieldName() : std::string();
  ParametersValues.clear();
  // Parameter values and names are taken before the dialog: the values are put back onto the
  // rewritten statement, and the names keep the filter's prefix away from them.
  FParametrosMantidos = *MTable->Params();
  std::vector<std::string> ocupados;
  for (int i = 0; i < MTable->ParamCount(); ++i) {
    ParametersValues.push_back(MTable->Params()->Items(i)->Value());
    ocupados.push_back(MTable->Params()->Items(i)->Name());
  }
  // The current statement is kept both for cutting and for restoring the list if the filtered one
  // fails to open.
  const clausulas::Linhas trabalho = clausulas::LinhasDe(*MTable->SQL());
  // Criteria rows from an earlier call stay; the grid is only moved to the first one.
  if (Q_Criterio->Active())
    Q_Criterio->First();
  OK = false;

  // Cancel returns without touching the list, and Limpeza still clears the saved parameters.
  if (ShowModal() != mrOk)
    return;

  const clausulas::CorteFiltro corte = clausulas::CortaFiltro(trabalho);
  const std::vector<TCriterioFiltro> criterios = LeCriterios();
  // A statement with its own WHERE keeps it: the criteria are joined to all of it by AND.
  const bool comWhere = clausulas::TemWhere(corte.Corpo);
  TQuery* lista = MTable;
  // Column types come from the list query's fields; a column not among them is handled as text.
  const TFiltroMontado filtro = MontaFiltro(
      criterios,
      [lista](const std::string& campo) {
        const TField* field = lista->FindField(campo);
        return field != nullptr ? TipoValorFiltro(field->DataType()) : TTipoValorFiltro::Texto;
      },
      ocupados, comWhere);
  // A bad date gets its own message before any test, and the list stays as it was.
  if (filtro.DataInvalida) {
    MessageDlg("Data Inválida!\n\rFormato válido : DD/MM/AAAA", mtError, {mbOK});
    return;
  }
  // AgrupaCondicao is applied only when there are criteria to join to the statement's own WHERE;
  // with none, the body passes through unchanged.
  clausulas::Linhas corpo = comWhere && !criterios.empty() ? clausulas::AgrupaCondicao(corte.Corpo) : corte.Corpo;
  corpo.insert(corpo.end(), filtro.Linhas.begin(), filtro.Linhas.end());
  // With no criteria and no WHERE of its own the test adds WHERE 1 = 0, otherwise AND 1 = 0. Any
  // failure shows one message and leaves the list untouched.
  if (!TestaFiltro(corpo, filtro, !criterios.empty() || comWhere)) {
    MessageDlg("Erro no Critério de Seleção!", mtError, {mbOK});
    return;
  }
  // The tail is added only after the test passes; then the list is rewritten and bound.
  corpo.insert(corpo.end(), corte.Cauda.begin(), corte.Cauda.end());
  MTable->Close();
  clausulas::AtribuiLinhas(*MTable->SQL(), corpo);
  DaParametros(*MTable, filtro);
  try {
    MTable->Open();
  } catch (...) {
    // The list goes back to the statement it showed.
    MTable->Close();
    clausulas::AtribuiLinhas(*MTable->SQL(), trabalho);
    // Binding an empty filter puts back only the list's own parameters. If this reopen throws too,
    // that exception propagates in place of the first; either way OK stays false.
    DaParametros(*MTable, TFiltroMontado{});
    MTable->Open();
    throw;
  }
  OK = true;
}

} // namespace kelda
