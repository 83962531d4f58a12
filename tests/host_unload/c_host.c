/* A host written in C, as the ERP is one: built by the C compiler, linking no C++ runtime. It loads the
   plug-in, opens the receiving-order list modelessly (on the library's own connection, the settings naming
   the ERP's database), releases it with LibExit and unloads it, twice: each load starts the library from the
   beginning, and each unload leaves none of its mappings (nor the platform library's, nor the SQLite it brought) in the
   process.

     test_host_unload_c PLUGIN ERP_SERVER FOLDER */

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
  if (argc != 4) {
    fprintf(stderr, "usage: test_host_unload_c PLUGIN ERP_SERVER FOLDER\n");
    return 2;
  }
  setenv("KELDA_DB_SERVER", argv[3], 1);
  setenv("KELDA_DB_USER", "KELDA", 1);
  setenv("KELDA_ROLE_PASSWORD", "kelda", 1);
#ifndef KELDA_SANITIZED /* the sanitizers' runtime brings the C++ runtime along */
  if (Mappings("libstdc++") != 0)
    return Fail(0, "the host already has the C++ runtime");
#endif
  for (int round = 1; round <= 2; ++round) {
    void* plugin = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (plugin == NULL)
      return Fail(round, dlerror());
    void* erp = dlopen(argv[2], RTLD_NOW | RTLD_LOCAL);
    if (erp == NULL)
      return Fail(round, dlerror());
    int (*start)(const char*) = (int (*)(const char*))dlsym(erp, "erp_server_start");
    int (*forms)(const char*) = (int (*)(const char*))dlsym(erp, "erp_server_forms");
    KeldaExFOrdemRecebimentoProc list = (KeldaExFOrdemRecebimentoProc)dlsym(plugin, "Ex_F_OrdemRecebimento");
    KeldaLibExitProc libExit = (KeldaLibExitProc)dlsym(plugin, "LibExit");
    if (start == NULL || forms == NULL || list == NULL || libExit == NULL)
      return Fail(round, "a name is missing");
    if (start(argv[3]) != 0)
      return Fail(round, "the ERP's database did not start");
    list(NULL, false);
    if (forms("TF_OrdemRecebimento") != 1)
      return Fail(round, "the receiving-order list is not open");
    libExit();
    if (forms("TF_OrdemRecebimento") != 0)
      return Fail(round, "LibExit left the receiving-order list");
    if (dlclose(erp) != 0 || dlclose(plugin) != 0)
      return Fail(round, dlerror());
    if (Mappings("/libkelda.so") != 0)
      return Fail(round, "libkelda.so is still mapped after dlclose");
    if (Mappings("/libkelda_platform.so") != 0)
      return Fail(round, "libkelda_platform.so is still mapped after dlclose");
    if (Mappings("/libsqlite3.so") != 0)
      return Fail(round, "the SQLite the library brought is still mapped after dlclose");
  }
  printf("test_host_unload_c: loaded, listed, released and unloaded twice\n");
  return 0;
}
