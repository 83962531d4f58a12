// What a host in C cannot see of the library: the forms the application holds, counted by class, so that the host
// can tell what an export opened and what LibExit freed.

#include "platform/vcl/application.h"

#include <string>

extern "C" __attribute__((visibility("default"))) int probe_forms(const char* className) {
  int count = 0;
  for (int i = 0; i < kelda::Application->ComponentCount(); ++i)
    if (std::string(kelda::Application->Components(i)->ClassName()) == className)
      ++count;
  return count;
}
