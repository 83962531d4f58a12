#pragma once
// The copy of a file layout: an existing layout (the origin, with its lookup) copied with its fields under a
// new description and a format of choice, by the ERP's layout package.

#include "framework/C_DetailGrid5.h"
#include "platform/sys/variant.h"

#include <string>

namespace kelda {

class TDBComboBox;
class TEdit;
class TLabel;
class TNumEdit;

class TF_LayoutArquivoExpedicaoRecepcaoCopiar : public TF_DetailGrid5 {
public:
  // The owner is the layout list, whose DS_MainTable the format box follows.
  explicit TF_LayoutArquivoExpedicaoRecepcaoCopiar(TComponent* AOwner);
  const char* ClassName() const override { return "TF_LayoutArquivoExpedicaoRecepcaoCopiar"; }

  // Design.
  TLabel* lblOrigem;
  TNumEdit* edtLayoutOrigem;
  TSpeedButton* b_Agente;
  TLabel* lblLayoutOrigem;
  TLabel* lblDestino;
  TEdit* DBEDT_DESCRICAO;
  TLabel* lblFormato;
  TDBComboBox* DBCBX_TIPO;

  virtual void b_AgenteClick(TObject* Sender);
  virtual void edtLayoutOrigemExit(TObject* Sender);
  void B_GravaClick(TObject* Sender) override;

private:
  // The origin's description; null when no layout has that key.
  Variant DescricaoOrigem() const;
  std::string TextoOrigem() const;
};

} // namespace kelda
