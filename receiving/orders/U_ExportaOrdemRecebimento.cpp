#include "receiving/orders/U_ExportaOrdemRecebimento.h"

#include "framework/U_RotinasBanco.h"
#include "platform/sys/datetime.h"
#include "platform/vcl/application.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/forms.h"
#include "receiving/orders/U_OrdemRecebimento.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace kelda {

namespace {

// The largest difference between the two clocks that still lets the form open: three hours.
constexpr std::int64_t DiferencaMaximaMs = 3LL * 60 * 60 * 1000;

// A date-time in whole milliseconds, so that "exactly three hours" does not fall on either side by rounding.
std::int64_t EmMilissegundos(TDateTime valor) {
  return std::llround(valor * 86400000.0);
}

// Frees the modal form however its showing ends.
struct LiberaFormulario {
  TForm* Formulario;
  ~LiberaFormulario() { FreeObject(Formulario); }
};

} // namespace

void ExibeFormulario(TForm* Formulario, bool Modal) {
  if (!Modal) {
    DataHoraServidor();
    Formulario->Show();
    return;
  }
  LiberaFormulario libera{Formulario};
  const TDateTime servidor = DataHoraServidor();
  const TDateTime local = Now();
  if (std::llabs(EmMilissegundos(local) - EmMilissegundos(servidor)) <= DiferencaMaximaMs)
    Formulario->ShowModal();
  else
    MessageDlg("Data/hora do servidor é muito diferente do computador local.", mtWarning, {mbOK});
}

void Ex_F_OrdemRecebimento(void*, bool Modal) {
  F_OrdemRecebimento = Create<TF_OrdemRecebimento>(Application);
  ExibeFormulario(F_OrdemRecebimento, Modal);
}

} // namespace kelda
