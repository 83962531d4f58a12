// Loaded by load_probe once libkelda.so is in: how many interfaces the platform's registry holds. It links the
// platform library, which the plug-in has already brought into the process.

#include "platform/soap/invoke_registry.h"

extern "C" __attribute__((visibility("default"))) unsigned long kelda_probe_interfaces() {
  return kelda::soap::InvRegistry().Interfaces().size();
}
