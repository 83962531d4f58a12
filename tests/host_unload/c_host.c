/* A host written in C, as the ERP is one: built by the C compiler, linking no C++ runtime. It loads the ERP
   stand-in (libkelda_erp.so: the demo database made once, its routines registered through its C entries) and the
   plug-in, opens the receiving-order list modelessly (on the library's own connection, the settings naming the
   ERP's database), releases it with LibExit and unloads both, twice: each load starts the library from the
   beginning, each registration finds none of the earlier one's routines, and each unload leaves none of the three
   libraries' mappings in the process, nor the SQLite they brought. A probe module counts the forms the application
   holds.

     test_host_unload_c PLUGIN ERP PROBE FOLDER */

#define _POSIX_C_SOURCE 200809L

#include "erp/kelda_erp.h"
#include "kelda.h"

#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int Mappings(const char* name) {
  FILE* maps = fopen("/proc/self/maps", "r");
  char line[4096];
  int count = 0;
  if (maps == NULL)
    return -1;
  while (fgets(line, sizeof line, maps) != NULL)
    if (strstr(line, name) != NULL)
      ++count;
  fclose(maps);
  return count;
}

static int Fail(int round, const char* what) {
  fprintf(stderr, "test_host_unload_c: round %d: %s\n", round, what);
  return 1;
}

int main(int argc, char** argv) {
  if (argc != 5) {
    fprintf(stderr, "usage: test_host_unload_c PLUGIN ERP PROBE FOLDER\n");
    return 2;
  }
  /* Only the folder: the role's password is the stand-in's by default. */
  setenv("KELDA_DB_SERVER", argv[4], 1);
  unsetenv("KELDA_ROLE_PASSWORD");
  unsetenv("KELDA_SETTINGS");
#ifndef KELDA_SANITIZED /* the sanitizers' runtime brings the C++ runtime along */
  if (Mappings("libstdc++") != 0)
    return Fail(0, "the host already has the C++ runtime");
#endif
  for (int round = 1; round <= 2; ++round) {
    void* erp = dlopen(argv[2], RTLD_NOW | RTLD_LOCAL);
    if (erp == NULL)
      return Fail(round, dlerror());
    KeldaErpCreateDemoDatabaseProc create = (KeldaErpCreateDemoDatabaseProc)dlsym(erp, "KeldaErpCreateDemoDatabase");
    KeldaErpRegisterRoutinesProc registerRoutines =
        (KeldaErpRegisterRoutinesProc)dlsym(erp, "KeldaErpRegisterRoutines");
    if (create == NULL || registerRoutines == NULL)
      return Fail(round, "an entry of the ERP stand-in is missing");
    /* The first round makes the database, the second finds it and keeps it. */
    const char* failure = create(argv[4]);
    if (failure == NULL)
      failure = registerRoutines();
    if (failure != NULL)
      return Fail(round, failure);

    void* plugin = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (plugin == NULL)
      return Fail(round, dlerror());
    void* probe = dlopen(argv[3], RTLD_NOW | RTLD_LOCAL);
    if (probe == NULL)
      return Fail(round, dlerror());
    int (*forms)(const char*) = (int (*)(const char*))dlsym(probe, "probe_forms");
    KeldaExFOrdemRecebimentoProc list = (KeldaExFOrdemRecebimentoProc)dlsym(plugin, "Ex_F_OrdemRecebimento");
    KeldaLibExitProc libExit = (KeldaLibExitProc)dlsym(plugin, "LibExit");
    if (forms == NULL || list == NULL || libExit == NULL)
      return Fail(round, "a name is missing");
    list(NULL, false);
    if (forms("TF_OrdemRecebimento") != 1)
      return Fail(round, "the receiving-order list is not open");
    libExit();
    if (forms("TF_OrdemRecebimento") != 0)
      return Fail(round, "LibExit left the receiving-order list");
    if (dlclose(probe) != 0 || dlclose(plugin) != 0 || dlclose(erp) != 0)
      return Fail(round, dlerror());
    if (Mappings("/libkelda.so") != 0)
      return Fail(round, "libkelda.so is still mapped after dlclose");
    if (Mappings("/libkelda_erp.so") != 0)
      return Fail(round, "libkelda_erp.so is still mapped after dlclose");
    if (Mappings("/libkelda_platform.so") != 0)
      return Fail(round, "libkelda_platform.so is still mapped after dlclose");
    if (Mappings("/libsqlite3.so") != 0)
      return Fail(round, "the SQLite the library brought is still mapped after dlclose");
  }
  printf("test_host_unload_c: loaded, listed, released and unloaded twice\n");
  return 0;
}
