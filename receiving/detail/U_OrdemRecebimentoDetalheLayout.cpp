// The "Layout" button of the consistency tab: the report of the file layout registered for the order's
// supplier.

#include "receiving/detail/U_OrdemRecebimentoDetalhe.h"

#include "platform/sys/exceptions.h"
#include "platform/vcl/dialogs.h"
#include "receiving/file_layouts/U_LayoutArquivoExpedicaoRecepcao.h"

namespace kelda {

void TF_OrdemRecebimentoDetalhe::btn_layoutExpClick(TObject*) {
  VerificaFormaRecepcaoFornecedor();
  if (idLayoutArquivo <= 0) {
    MessageDlg("É Necessário configurar um layout de arquivo no cadastro do fornecedor!", mtError, {mbOK});
    Abort();
  }
  ImprimeLayoutArquivo(this, idLayoutArquivo);
}

} // namespace kelda
