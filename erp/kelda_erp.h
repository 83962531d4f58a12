#pragma once
/* The ERP stand-in's entries for a host in C (libkelda_erp.so, CMake target kelda::erp). A real ERP has its database
   and package routines in its database server; here they are C++ code of libkelda_erp.so, which a C host loads with
   dlopen before libkelda.so and unloads after it. A C++ host may call kelda::erp::RegisterRoutines and the rest of
   "erp/routines/routines.h" instead.

   Each entry answers NULL when it did its work, else the reason in Portuguese, valid until the next call of one of
   them; nothing is thrown. Like the plug-in's exports, they are called from the host's main thread. */

#ifdef __cplusplus
extern "C" {
#endif

/* Makes sure Folder holds an ERP database: in a folder that does not exist yet or is empty it creates one with the
   demo plant (its schema, base data and movements), made beside the folder and given its place whole, or nothing is
   made; a folder that holds an ERP database is left as it is; any other is refused. The library's own connection
   then opens it with the setting KELDA_DB_SERVER=Folder (the stand-in's databases take the role password "kelda",
   the library's when no setting names another). */
const char* KeldaErpCreateDemoDatabase(const char* Folder);

/* Registers the ERP's package routines in the process registry, which every session of the process reads (the
   library's own connection among them). Registering again replaces them with the same. */
const char* KeldaErpRegisterRoutines(void);

/* Takes the routines out of the process registry again. Unloading libkelda_erp.so does so by itself; the sessions
   that called them (the library's own connection: LibExit closes it) must be closed before the unload. */
void KeldaErpUnregisterRoutines(void);

#ifdef __cplusplus
} /* extern "C" */
#endif

/* The types of the entries, for the addresses dlsym answers. */
typedef const char* (*KeldaErpCreateDemoDatabaseProc)(const char*);
typedef const char* (*KeldaErpRegisterRoutinesProc)(void);
typedef void (*KeldaErpUnregisterRoutinesProc)(void);
