// Loading libkelda.so registers every service with the SOAP runtime in the load order; loading it again after an
// unload leaves the same registrations, nothing twice and nothing missing.

#include "platform/soap/invoke_registry.h"
#include "platform/soap/type_registry.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>
#include <vector>

namespace kelda {
namespace {

// What the registries hold, as text copied out of them: the entries point into the library, which goes away.
struct Registrations {
  std::vector<std::string> Interfaces;
  std::vector<std::string> Types;
  std::vector<std::string> ItemNames;
  friend bool operator==(const Registrations&, const Registrations&) = default;
};

Registrations Current() {
  Registrations now;
  const auto& interfaces = soap::InvRegistry();
  for (const soap::InterfaceInfo* info : interfaces.Interfaces()) {
    const auto entry = interfaces.GetInterface(*info);
    std::string text = std::string(info->Name) + " " + entry->Namespace + " " + entry->WSDLEncoding + " " +
                       entry->DefaultSOAPAction + " " + std::to_string(entry->InvokeOptions) + " " +
                       std::to_string(info->Methods.size());
    for (const auto& method : entry->Methods)
      text += " " + method.InternalName + method.ReturnName;
    for (const auto& param : entry->Params)
      text += " " + param.MethodName + "." + param.InternalName + param.Namespace + std::to_string(param.XMLOptions);
    now.Interfaces.push_back(std::move(text));
  }
  for (const auto& entry : soap::RemTypeRegistry().Entries())
    now.Types.push_back(entry.URI + " " + entry.Name + " " + entry.ExtName);
  for (const auto& name : soap::RemTypeRegistry().ExternalPropNames())
    now.ItemNames.push_back(std::string(name.Info->Name) + "." + name.InternalName + name.ExternalName);
  return now;
}

void* Load() {
  void* library = dlopen(KELDA_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  EXPECT_NE(library, nullptr) << dlerror();
  return library;
}

void Unload(void* library) {
  reinterpret_cast<void (*)()>(dlsym(library, "LibExit"))();
  ASSERT_EQ(dlclose(library), 0) << dlerror();
}

TEST(LibraryLoad, LoadingAgainAfterAnUnloadRegistersTheSameServices) {
  const Registrations before = Current();
  ASSERT_TRUE(before.Interfaces.empty());

  void* library = Load();
  ASSERT_NE(library, nullptr);
  const Registrations first = Current();
  ASSERT_EQ(first.Interfaces.size(), 14u);
  // The delivery-monitoring bindings come first and the cargo-insurance endorsement last.
  EXPECT_TRUE(first.Interfaces.front().starts_with("VuvudeFullWebServiceSoap ")) << first.Interfaces.front();
  EXPECT_TRUE(first.Interfaces[5].starts_with("ICargas ")) << first.Interfaces[5];
  EXPECT_TRUE(first.Interfaces.back().starts_with("ATMWebSvrPortType ")) << first.Interfaces.back();
  EXPECT_GT(first.Types.size(), before.Types.size());
  Unload(library);

  // Unloaded, its finalization discards every registration and the runtime keeps its built-in types only. A
  // build whose objects carry GCC's unique symbols stays resident until the process ends, its registrations with
  // it.
  if (void* resident = dlopen(KELDA_LIBRARY, RTLD_NOW | RTLD_NOLOAD)) {
    dlclose(resident);
    EXPECT_EQ(Current(), first);
  } else {
    EXPECT_EQ(Current(), before);
  }

  library = Load();
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(Current(), first); // nothing twice, nothing missing
  Unload(library);
}

// The printing, drawing, picture, spreadsheet and XML libraries are opened when first used, not by the load: a host
// that never prints does not pay for them.
TEST(LibraryLoad, LoadingMapsNoneOfTheLibrariesOpenedOnDemand) {
  void* library = Load();
  ASSERT_NE(library, nullptr);
  for (const char* soname :
       {"libcups.so.2", "libcairo.so.2", "libpangocairo-1.0.so.0", "libjpeg.so.62", "libzip.so.4", "libexpat.so.1"}) {
    void* loaded = dlopen(soname, RTLD_NOW | RTLD_NOLOAD);
    EXPECT_EQ(loaded, nullptr) << soname << " is in the process";
    if (loaded)
      dlclose(loaded);
  }
  Unload(library);
}

} // namespace

} // namespace kelda
