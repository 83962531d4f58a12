/*
 * A lookup form that only builds a client dataset, a data source and a read-only grid and binds
 * them together. Its Open ignores every argument and throws EDatabaseError before anything is
 * shown, so no call returns a value.
 */
#include "framework/C_PesquisaGlobalXE.h"

#include "framework/U_Componentes.h"
#include "platform/db/client_dataset.h"
#include "platform/db/data_source.h"
#include "platform/sys/exceptions.h"
#include "platform/vcl/dbgrids.h"

namespace kelda {

TF_PesquisaGlobalXE* F_PesquisaGlobalXE = nullptr;

TF_PesquisaGlobalXE::TF_PesquisaGlobalXE(TComponent* AOwner) : TForm(AOwner) {
  SetName("F_PesquisaGlobalXE");
  SetCaption("Pesquisa ");
  SetBorderStyle(bsSingle);
  SetPosition(poScreenCenter);
  cdsMain = NovoComponente<TClientDataSet>(this, nullptr, "cdsMain");
  DataSource1 = NovoComponente<TDataSource>(this, nullptr, "DataSource1");
  DataSource1->SetDataSet(cdsMain);
  DBGrid1 = NovoComponente<TDBGrid>(this, this, "DBGrid1");
  DBGrid1->SetReadOnly(true);
  DBGrid1->SetDataSource(DataSource1);
}

Variant TF_PesquisaGlobalXE::Open(const std::string&, int, int, int, pgStyle, const std::string&) {
  throw EDatabaseError("query: a conexão de banco de dados da pesquisa (o módulo de dados da conexão do "
                       "provedor dspMain) não existe nesta biblioteca");
}

} // namespace kelda
