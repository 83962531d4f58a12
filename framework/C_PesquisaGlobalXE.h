#pragma once
// The lookup dialog of the other data-access generation: its rows would come from a client dataset fed by
// a provider over a query whose connection lives in a data module this library does not carry, so it
// cannot open a statement here.

#include "framework/U_PesquisaSql.h"
#include "platform/sys/variant.h"
#include "platform/vcl/forms.h"

#include <string>

namespace kelda {

class TClientDataSet;
class TDataSource;
class TDBGrid;

class TF_PesquisaGlobalXE : public TForm {
public:
  explicit TF_PesquisaGlobalXE(TComponent* AOwner);
  const char* ClassName() const override { return "TF_PesquisaGlobalXE"; }

  TClientDataSet* cdsMain;
  TDataSource* DataSource1;
  TDBGrid* DBGrid1;

  // Raises the database error that names the missing connection, before anything is shown.
  Variant Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
               const std::string& OrderField);
};

extern TF_PesquisaGlobalXE* F_PesquisaGlobalXE;

} // namespace kelda
