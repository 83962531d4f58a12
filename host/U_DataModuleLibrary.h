#pragma once
// The library's single data module: the one database connection Database1 (alias "Data_Base"), the
// translation dispatcher of every library form and the grid pack's localizer.

#include "platform/vcl/forms.h"

#include <string>

namespace kelda {

class TcxLocalizer;
class TDatabase;
class TsiLangDispatcher;

// The localizer's file, looked for in the folder of the host's executable.
inline constexpr const char* ArquivoTraducaoGrade = "traducaodevexpress.ini";

class TDataModule_Library : public TDataModule {
public:
  explicit TDataModule_Library(TComponent* AOwner);
  const char* ClassName() const override { return "TDataModule_Library"; }

  TsiLangDispatcher* siLangDispatcher_Main;
  TDatabase* Database1;
  TcxLocalizer* cxLocalizer;

  void DataModuleCreate(TObject* Sender);
  // Runs only when Database1 opens a connection from its own parameters.
  void Database1AfterConnect(TObject* Sender);
  void SetEmpresa(double codigo_empresa);
};

extern TDataModule_Library* DataModule_Library;

// The host's connection parameters left in kelda.kelda_session ("*BDE*" rows, in n_value order), as
// NAME=VALUE lines each ended by CR LF; the rows are deleted.
void ParametrosSessaoBDE(std::string& Parametros);

} // namespace kelda
