#pragma once
// A plain listing of what a browse grid shows, built at run time: one column per grid column with its
// title in the column header and one detail line per record. Columns that do not fit turn the page to
// landscape; those that do not fit even then are left out.

#include "framework/C_Relatorio_Default5.h"
#include "platform/db/fields.h"
#include "platform/report/report.h"

#include <string>

namespace kelda {

class TDataSet;
class TDBGrid;
class TcxGridDBTableView;
class TcxGridDBBandedTableView;

class TF_Listagem5 : public TF_Relatorio_Default5 {
public:
  explicit TF_Listagem5(TComponent* AOwner);
  const char* ClassName() const override { return "TF_Listagem5"; }

  TReportBand* ColumnHeaderBand1;
  TReportBand* DetailBand1;

  // How far the footer's right-hand items move when the page turns to landscape.
  static constexpr double DeslocamentoPaisagem = 328;

  void CriaRelatorio(TDBGrid* Grid);
  // Every column of the view, hidden ones too.
  void CriaRelatorio(TcxGridDBTableView* View);
  // Only the visible columns.
  void CriaRelatorio(TcxGridDBBandedTableView* View);

protected:
  void AdicionaColuna(TDataSet* DataSet, const std::string& Campo, const std::string& Titulo, int Largura,
                      TRAlignment Alinhamento);
};

// The listing while a browse list prints it.
extern TF_Listagem5* F_Listagem5;

// The alignment of a listing column: numbers to the right; from a grid view also text and date-times.
TRAlignment AlinhamentoColuna(TFieldType tipo, bool deVisaoGrade);

} // namespace kelda
