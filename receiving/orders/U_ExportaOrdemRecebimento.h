#pragma once
// How the host opens the receiving-order workflow: the export creates a list form and shows it, modally
// (only when the workstation's clock agrees with the server's) or modelessly.

namespace kelda {

class TForm;

// Shows the form. Modal: only when the server's clock is within three hours of the workstation's, both
// bounds included, to the millisecond; otherwise a warning. The modal form is freed on every exit. Modeless:
// shown at once; it stays (closing hides it) until the library is unloaded.
void ExibeFormulario(TForm* Formulario, bool Modal);

// Creates another list form, owned by the application, into F_OrdemRecebimento, and shows it.
void Ex_F_OrdemRecebimento(void* Reservado, bool Modal);

} // namespace kelda
