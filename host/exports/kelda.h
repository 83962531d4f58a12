#pragma once
// The exports of libkelda.so, the plug-in a host loads with dlopen and drives by name.
//
// The contract:
// - The exports have C linkage for their names, but they may throw, and every exception (kelda::Exception and its
//   kinds, kelda::EAbort for the silent abort) crosses to the host unchanged: a host that catches them is C++ built
//   by the same compiler and standard library. A host in C may load the library, call exports and unload it (only
//   the exports and the platform's own names, namespace kelda, leave the two libraries, so the C++ runtime they
//   bring binds to nothing of theirs and dlclose unmaps both), but an export that fails ends its process; it reaches
//   the ERP stand-in's database and routines through the C entries of "erp/kelda_erp.h" (libkelda_erp.so).
// - Every call runs on the host's main thread (the process's first thread), one at a time; a call from another
//   thread is refused with kelda::EInvalidOperation and does nothing.
// - Order: DBSync first, with the host's open kelda::Session* as its second argument; then any other export;
//   LibExit last, before dlclose. LibExit frees every form and object the library created (the receiving-order
//   lists shown modelessly among them) while its code and the host's session are still there. After LibExit an
//   export is refused (kelda::EInvalidOperation, saying so) until DBSync starts the library again or it is loaded
//   again; a new dlopen starts it again from the beginning. An export of a library whose start-up at load failed
//   is refused naming what stopped it.
// - An export called before DBSync opens the library's own connection from the installation's settings, each from
//   the environment or else from the NAME=VALUE lines of the file named by KELDA_SETTINGS (any other line stops the
//   start-up): KELDA_DB_SERVER, the folder of an ERP database (one without a database, or missing one of its
//   files, is refused, nothing is created in it); KELDA_DB_USER, the session's user (KELDA when unset);
//   KELDA_DB_PASSWORD, that user's password (the embedded database asks for none); KELDA_ROLE_PASSWORD, the
//   password of the role KELDA_USER, "kelda" (the ERP stand-in's databases') when neither names it. The first three
//   are read when the library is loaded, the role's when it connects; the connection makes company 1 current and
//   calls the ERP's routines of the process registry.
// - The host's session may close before the library is unloaded: the library's statements on it are released
//   when it closes, and an unload without LibExit touches nothing of the host's. An export that needs the
//   database after that is refused saying the session is gone.
//
// What the host does before each export, as the ERP does:
// - DBSync: its session is open on the ERP's database with the ERP's package routines registered in the session's
//   routine registry (for the ERP stand-in, kelda::erp::RegisterRoutines of "erp/routines/routines.h", CMake
//   target kelda::erp, whose kelda::erp::CreateSchema and SeedDemo make a database with the demo plant), its user's
//   company made current (Session::SetCurrentCompany) and its connection parameters left in KELDA.KELDA_SESSION
//   as "*BDE*" rows (LANGUAGE: 1 Portuguese, 2 Spanish, 3 English).
// - Ex_F_OrdemRecebimento: the list shows the orders of the session's current company (none when no company is
//   current). The forms have no screen of their own: a modal form is shown through the platform's interaction
//   driver (kelda::TInteractionScript of "platform/vcl/dialogs.h", or a TInteractionDriver of the host's own),
//   without which the modal export raises kelda::UnexpectedInteraction ("Unexpected modal form
//   TF_OrdemRecebimento ...").
// - The printing exports: the host builds its certificate form ("printing/U_CertificadoInspecao.h"; the
//   standalone form in "printing/U_CertificadoInspecaoAvulsa.h", which the two exports named *_avulso_caldrimo take,
//   the third column of printing_exports.h; an export given the other form is refused naming the one it takes; a
//   host that builds them links kelda::plugin too, for the library's numeric edit they carry, so that its dlclose
//   leaves libkelda.so loaded), sizes its report components for the positions the layouts print
//   at (51 lines, 156 columns), prepares it with PreparaImpressao (the orders of one load of one company under
//   key 0 of KELDA.CLAUSULA_IN, its queries open, the report begun), opens the other component and passes the
//   address of its form variable; after the call it closes the reports and previews, prints or saves them.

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
