#include "platform/sys/shared_library.h"

#include "platform/sys/exceptions.h"

#include <dlfcn.h>

namespace kelda::sys {

SharedLibrary::SharedLibrary(const char* soname) : soname_(soname) {
  // Local: the library's symbols are reached through this handle only, and cannot interpose on anyone else's.
  handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* reason = dlerror();
    error_ = reason ? reason : "not found";
  }
}

void* SharedLibrary::Symbol(const char* name) {
  if (!handle_)
    return nullptr;
  dlerror();
  void* address = dlsym(handle_, name);
  if (!address && error_.empty())
    error_ = std::string("sem a função ") + name;
  return address;
}

void LibraryUnavailable(const SharedLibrary& library) {
  throw EInOutError("A biblioteca do sistema " + library.Soname() + " não está disponível: " + library.Error());
}

} // namespace kelda::sys
