#pragma once
// The library's life as a whole: the start-up run at load, the host's connection handed over by DBSync,
// and the release of the library-wide objects by LibExit.

#include <string>

namespace kelda {

// Creates the four lookup dialogs, the error dialog and the data module (in that order, owned by the
// application) and fixes the short date format "dd/mm/yyyy".
void InicializaBiblioteca();

// What stopped the start-up at load, so that DBSync can tell the host instead of failing on missing objects.
void RegistraFalhaInicio(const std::string& Mensagem);

// Binds Database1 to the host's open session (the second argument; the others are not read), installs the
// host's connection parameters from the session table and the language they name, and makes the error
// dialog the application's exception handler. Raises EInvalidOperation when the start-up did not complete.
void DBSync(void* Reservado1, void* Handle, void* Reservado2);

// Gives the application back the exception handler it had before DBSync and frees the library-wide objects;
// each global is cleared before its object is freed.
void LibExit();

// LibExit of the shared library, whose code goes at the unload while the application stays: first every form
// the library created that the application still owns (the modeless receiving-order lists, listings, import
// lists), the forms whose classes are the code of the module holding Modulo; then LibExit; then whatever the
// freeing created.
void LiberaBiblioteca(const void* Modulo);

// Refuses, with EInvalidOperation naming the export, the cause and what the host does about it, an export called
// while the library is not started: its start-up at load failed, or LibExit released it.
void ExigeBibliotecaIniciada(const char* Export);

// Refuses, with EInvalidOperation naming the export, a call that does not come from the host's main thread: the
// library's forms and connection are the main thread's, and the calls come one at a time.
void ExigeLinhaPrincipal(const char* Export);

} // namespace kelda
