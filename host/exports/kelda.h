#pragma once
// The exports of libkelda.so, the plug-in a host loads with dlopen and drives by name.
//
// The contract:
// - The host is C++ built by the same compiler and standard library: the exports have C linkage for their
//   names, but they may throw, and every exception (kelda::Exception and its kinds, kelda::EAbort for the silent
//   abort) crosses to the host unchanged. A host that calls them must catch.
// - Every call runs on the host's main thread (the process's first thread), one at a time; a call from another
//   thread is refused with kelda::EInvalidOperation and does nothing.
// - Order: DBSync first, with the host's open kelda::Session* as its second argument; then any other export;
//   LibExit last, before dlclose. LibExit frees every form and object the library created (the receiving-order
//   lists shown modelessly among them) while its code and the host's session are still there. After LibExit no
//   export is called until the library is loaded again; a new dlopen starts it again from the beginning.
// - An export called before DBSync opens the library's own connection from the installation's settings
//   (KELDA_DB_SERVER, the folder of an ERP database, and the other KELDA_DB_* settings, or the file named by
//   KELDA_SETTINGS); a folder without an ERP database is refused, nothing is created in it.
// - The host's session may close before the library is unloaded: the library's statements on it are released
//   when it closes, and an unload without LibExit touches nothing of the host's.
//
// The printing exports take the address of the host's variable holding its certificate form (a
// kelda::TF_CertificadoInspecao*, or kelda::TF_CertificadoInspecaoAvulsa* for the standalone layouts); a null
// address or variable is refused with kelda::EInvalidArgument.

#include "printing_exports.h"

#ifndef __cplusplus
#include <stdbool.h>
#endif

#define KELDA_API __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

// Binds the library's connection to the host's open session (Handle, a kelda::Session*; the other two
// arguments are not read), takes the host's connection parameters from KELDA.KELDA_SESSION ("*BDE*" rows, which
// it deletes) and switches the library's forms to the language of the LANGUAGE parameter (1 to 3).
KELDA_API void DBSync(void* Reservado1, void* Handle, void* Reservado2);

// Releases the library: frees every form and object it created. Call it before dlclose.
KELDA_API void LibExit(void);

// Opens the receiving-order list: modal (true) shows it and frees it when it closes, when the workstation's clock
// is within three hours of the server's; modeless (false) shows it and returns, the form living until LibExit.
// The first argument is not read.
KELDA_API void Ex_F_OrdemRecebimento(void* Reservado, bool Modal);

// The 38 printing exports, one per client layout: each prints on the host's form whose variable's address it is
// given and returns when the print ends.
#define KELDA_DECLARE_PRINTING_EXPORT(Export, Rotina, Formulario) KELDA_API void Export(void* VariavelFormulario);
KELDA_PRINTING_EXPORTS(KELDA_DECLARE_PRINTING_EXPORT)
#undef KELDA_DECLARE_PRINTING_EXPORT

#ifdef __cplusplus
} // extern "C"
#endif

// The types of the exports, for the addresses dlsym answers.
typedef void (*KeldaDBSyncProc)(void*, void*, void*);
typedef void (*KeldaLibExitProc)(void);
typedef void (*KeldaExFOrdemRecebimentoProc)(void*, bool);
typedef void (*KeldaPrintingExportProc)(void*);
