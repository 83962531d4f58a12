// The whole load: every service module registers in the load order, once per load; the unload discards every
// registration, and the next load registers the same again.
#include "platform/soap/invoke_registry.h"
#include "services/RegisterServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelda::services {
namespace {

struct Snapshot {
  std::vector<const soap::InterfaceInfo*> Interfaces;
  std::size_t Params = 0;
  std::vector<const soap::TypeInfo*> Types;
  std::size_t ItemNames = 0;
  friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

Snapshot Take() {
  Snapshot snapshot;
  snapshot.Interfaces = soap::InvRegistry().Interfaces();
  for (const soap::InterfaceInfo* info : snapshot.Interfaces)
    snapshot.Params += soap::InvRegistry().GetInterface(*info)->Params.size();
  for (const auto& entry : soap::RemTypeRegistry().Entries())
    snapshot.Types.push_back(entry.Info);
  snapshot.ItemNames = soap::RemTypeRegistry().ExternalPropNames().size();
  return snapshot;
}

TEST(WholeLoad, EveryServiceRegistersInTheLoadOrderOncePerLoad) {
  FinalizeServices();
  const Snapshot unloaded = Take();
  EXPECT_TRUE(unloaded.Interfaces.empty());

  std::vector<std::string_view> services;
  for (const ServiceModule& module : ServiceModules())
    services.push_back(module.Service);
  EXPECT_EQ(services, (std::vector<std::string_view>{
                          "delivery monitoring", "meat-traceability reader", "postal-code lookup", "cargo", "NF-e",
                          "CT-e", "MDF-e", "NF-e retrieval", "NF-e recipient manifest", "route planning",
                          "freight-payment card transactions", "cargo-insurance endorsement"}));

  RegisterServices();
  const Snapshot loaded = Take();
  std::vector<std::string_view> names;
  for (const soap::InterfaceInfo* info : loaded.Interfaces)
    names.push_back(info->Name);
  EXPECT_EQ(names, (std::vector<std::string_view>{"VuvudeFullWebServiceSoap", "VuvudeFullWebServiceHttpGet",
                                                  "VuvudeFullWebServiceHttpPost", "LeitorCarnesWS", "IVKRCep",
                                                  "ICargas", "INFe", "ICTe", "IMDFe", "InvoiceCareServicesSoap", "IVKR",
                                                  "VisiLog_Rotas_PRO_WSSoap", "WSTransacional", "ATMWebSvrPortType"}));
  // Each module's interfaces and types are registered, the types of a later module after the earlier ones'.
  std::size_t interfaces = 0;
  for (const ServiceModule& module : ServiceModules()) {
    SCOPED_TRACE(module.Service);
    for (const soap::InterfaceInfo* info : module.Interfaces)
      EXPECT_EQ(loaded.Interfaces[interfaces++], info);
    for (const soap::TypeRegistration registration : module.Types()) {
      soap::TRemotableTypeRegistry alone;
      const std::size_t builtIns = alone.Entries().size();
      registration(alone);
      for (std::size_t i = builtIns; i < alone.Entries().size(); ++i)
        EXPECT_TRUE(soap::RemTypeRegistry().IsRegistered(*alone.Entries()[i].Info)) << alone.Entries()[i].Name;
    }
  }
  EXPECT_EQ(interfaces, loaded.Interfaces.size());
  EXPECT_EQ(loaded.Types.front(), unloaded.Types.front()); // the built-in types stay first

  // A second load routine, or any module's routine run again, adds nothing.
  RegisterServices();
  for (const ServiceModule& module : ServiceModules())
    module.Register();
  EXPECT_EQ(Take(), loaded);

  // The unload discards everything but the runtime's built-in types; the next load registers the same again.
  FinalizeServices();
  EXPECT_EQ(Take(), unloaded);
  RegisterServices();
  EXPECT_EQ(Take(), loaded);
  FinalizeServices();
}

} // namespace

} // namespace kelda::services
