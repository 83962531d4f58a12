#pragma once
// The accounting inconsistencies that the online posting recorded: a list over the rows and the banded
// report that prints them.

#include "framework/C_Single_Form5.h"

#include <string>

namespace kelda {

class TDataSource;
class TcxGrid;
class TcxGridDBColumn;
class TcxGridDBTableView;
class TQuery;
class TRLabel;
class TRMemo;
class TReport;
class TReportBand;
class TSpeedButton;

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
public:
  explicit TF_ProcessarContabilizacaoInconsistencia(TComponent* AOwner);
  const char* ClassName() const override { return "TF_ProcessarContabilizacaoInconsistencia"; }

  TQuery* Q_Inconsistencia;
  TDataSource* DS_Inconsistencia;
  TcxGrid* cxGrid1;
  TcxGridDBTableView* cxGrid1DBTableView1;
  TcxGridDBColumn* cxGrid1DBTableView1CODIGO_EMPRESA;
  TSpeedButton* B_Imprime;
  TReport* Relatorio;
  TRLabel* L_Empresa;
  TRLabel* L_Periodo;
  TRMemo* M_DescricaoErro;

  std::string sEmpresaContabil;
  std::string sPeriodoContabil;

  void FormCreate(TObject* Sender) override;
  void FormShow(TObject* Sender) override;
  void RelatorioBeforePrint(TReport* Sender, bool& PrintReport);
  void B_ImprimeClick(TObject* Sender);

  // The grid's footer under Empresa: the number of rows, "Total:,0".
  std::string TotalRodape() const;

private:
  void CriaRelatorio();
};

} // namespace kelda
