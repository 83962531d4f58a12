// The pre-receiving report of the receiving-order detail form: what the plant expects from the sender, shown
// in the preview.

#include "receiving/detail/U_OrdemRecebimentoDetalhe.h"

#include "framework/U_Preview.h"
#include "framework/U_RotinasBanco.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/sys/datetime.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/format.h"
#include "platform/sys/scope.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/graphics.h"
#include "receiving/detail/U_OrdemRecebimentoDetalheConsultas.h"

namespace kelda {

using namespace ordem_recebimento_detalhe;

void TF_OrdemRecebimentoDetalhe::B_PreRecebimentoClick(TObject*) {
  try {
    Q_Relatorio->Close();
    DefineParametro(*Q_Relatorio, "id_recepcao_produto", Campo("ID_RECEPCAO_PRODUTO")->Value());
    Q_Relatorio->Open();
    // A code the report cannot print whole is refused naming the order and, on its line, the product.
    Relatorio->Subject = "ordem de recebimento " + Campo("ID_RECEPCAO_PRODUTO")->AsString();
    Relatorio->DescribeRecord = [this] { return "produto " + Q_Relatorio->FieldByName("CODIGO_PRODUTO")->AsString(); };
    MostraNoPreview(*Relatorio);
  } catch (const EAbort&) {
    throw;
  } catch (const Exception& e) {
    MessageDlg("Falha na geração do Relatório. (" + e.Message + ").", mtWarning, {mbOK});
  }
}

void TF_OrdemRecebimentoDetalhe::MostraNoPreview(TReport& Report) {
  F_Preview = Create<TF_Preview>(this);
  TryFinally([&] { F_Preview->Execute(&Report); },
             [&] {
               TF_Preview* preview = F_Preview;
               F_Preview = nullptr;
               FreeAndNil(preview);
             });
}

void TF_OrdemRecebimentoDetalhe::RelatorioBeforePrint(TReport*, bool&) {
  // The logo is read once for this form; an order of a company without one prints without it.
  if (!FLogotipoCarregado) {
    FLogotipoCarregado = true;
    auto* imagem = Relatorio->Element<TRImage>("imgLogotipo");
    imagem->Picture.Clear();
    try {
      std::unique_ptr<TPicture> logotipo = LogotipoEmpresa();
      if (logotipo != nullptr && !logotipo->Empty())
        imagem->Picture.LoadFromBytes(logotipo->Data());
    } catch (...) {
      imagem->Picture.Clear();
    }
  }
  lblUsuario->Caption = "Usuário: " + UsuarioBanco();
  Relatorio->Element<TRLabel>("lblEmissao")->Caption = "Emissão: " + FormatDateTime("dd/mm/yyyy hh:nn", Now());
}

} // namespace kelda
