#pragma once
// The filter-criteria dialog of the browse lists: rows of connector, column, operator and values; on OK the
// list statement is rewritten after its WHERE marker with every value bound as a typed parameter, tested
// without fetching rows and reopened.

#include "framework/U_ClausulasSql.h"
#include "platform/db/fields.h"
#include "platform/db/params.h"
#include "platform/sys/variant.h"
#include "platform/vcl/forms.h"

#include <functional>
#include <string>
#include <vector>

namespace kelda {

class TBevel;
class TDataSource;
class TDBComboBox;
class TDBCtrlGrid;
class TDBEdit;
class TDBNavigator;
class TLabel;
class TPanel;
class TQuery;
class TSpeedButton;
class TToolBar;
class TUpdateSQL;

// One criteria row as the user left it.
struct TCriterioFiltro {
  std::string Conector;
  std::string Campo;
  std::string Operador;
  std::string Valor1;
  std::string Valor2;
};

// How a column's values are typed: by the list query's field of that column.
enum class TTipoValorFiltro { Texto, Data, Numero };
TTipoValorFiltro TipoValorFiltro(TFieldType tipo);

struct TParametroFiltro {
  std::string Nome;
  TTipoValorFiltro Tipo = TTipoValorFiltro::Texto;
  Variant Valor;
};

// The filter's lines and binds. DataInvalida: a date value is not "dd/mm/yyyy"; Invalido: a value or an
// operator that cannot make a condition (the statement test then fails).
struct TFiltroMontado {
  clausulas::Linhas Linhas;
  std::vector<TParametroFiltro> Parametros;
  bool DataInvalida = false;
  bool Invalido = false;
};

// Builds the lines that follow the statement's body: the WHERE marker, "WHERE " and one line per criterion;
// nothing when there is no criterion. After a statement that has its own WHERE (comWhere), "AND (" in place of
// "WHERE " and a closing ")" line. A date criterion is a day: the column's date without its time is compared.
// The LIKE operators match the value as typed ("%" and "_" are themselves). The parameter names avoid those in
// ocupados (any case).
TFiltroMontado MontaFiltro(const std::vector<TCriterioFiltro>& criterios,
                           const std::function<TTipoValorFiltro(const std::string& campo)>& tipoDe,
                           const std::vector<std::string>& ocupados, bool comWhere = false);

// A date in the "dd/mm/yyyy" form; false when the text is not one.
bool LeDataFiltro(const std::string& texto, TDateTime& data);

// A number as the clerk writes it with the library's format settings: decimal separator ",", thousands "."
// in groups of three ("1.234,5"); false when the text is not one.
bool LeNumeroFiltro(const std::string& texto, double& valor);

class TF_FiltroGlobal2 : public TForm {
public:
  explicit TF_FiltroGlobal2(TComponent* AOwner);
  const char* ClassName() const override { return "TF_FiltroGlobal2"; }

  TPanel* Panel_ToolBar;
  TPanel* Panel_TopToolBar;
  TToolBar* ToolBar1;
  TBevel* Bevel_Panel;
  TSpeedButton* B_OK;
  TSpeedButton* B_Cancela;
  TPanel* Panel_Cabecalho;
  TLabel* Label1;
  TLabel* Label2;
  TLabel* Label3;
  TLabel* Label4;
  TDBCtrlGrid* DBCtrlGrid1;
  TDBComboBox* DBComboBox3;
  TDBComboBox* DBComboBox1;
  TDBComboBox* DBComboBox2;
  TDBEdit* DBEdit1;
  TDBEdit* DBEdit2;
  TDBNavigator* DBNavigator1;
  TQuery* Q_Criterio;
  TUpdateSQL* Upd_Criterio;
  TDataSource* DS_Criterio;
  TQuery* QryTeste;

  std::string CampoDefault;
  std::vector<Variant> ParametersValues;
  bool OK = false;

  // Shows the dialog and, on OK, filters the list query. The caller reads OK afterwards.
  virtual void Filtro(TQuery*& MTable);

  virtual void Q_CriterioAfterInsert(TDataSet* DataSet);
  virtual void DBEdit1Click(TObject* Sender);
  virtual void DBEdit2Click(TObject* Sender);
  virtual void DBComboBox2Change(TObject* Sender);
  virtual void B_OK1Click(TObject* Sender);
  virtual void B_Cancela1Click(TObject* Sender);

  static const std::vector<std::string>& Operadores();

private:
  std::vector<TCriterioFiltro> LeCriterios();
  bool TestaFiltro(const clausulas::Linhas& linhas, const TFiltroMontado& filtro, bool comCondicao);
  void DaParametros(TQuery& query, const TFiltroMontado& filtro) const;

  TParams FParametrosMantidos;
};

// The in-memory criteria table of the filter dialog and of the browse lists: a query that returns no row,
// with cached updates through statements that are comments only.
void PreparaTabelaCriterios(TQuery* tabela, TUpdateSQL* atualizacao);

} // namespace kelda
