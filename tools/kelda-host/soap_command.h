#pragma once
// "kelda-host soap": the SOAP runtime's registries as libkelda.so leaves them at load, as text.

#include "platform/soap/invoke_registry.h"
#include "platform/soap/type_registry.h"

#include <ostream>

namespace kelda::host_tool {

// The type registry in registration order, one line per type (kind, internal name, namespace, XML name, tab
// separated); after a data class its members in wire order (member, external name or "-", type, flags), after an
// enumeration its values; and a last line of totals.
void PrintTypes(const soap::TRemotableTypeRegistry& types, std::ostream& out);

// Each interface with its namespace, SOAP action pattern and style, then each operation with its SOAP action,
// its parameters (name, type, flags, namespace) and its return names; and a last line of totals.
void PrintInterfaces(const soap::TInvokableClassRegistry& interfaces, const soap::TRemotableTypeRegistry& types,
                     std::ostream& out);

// "kelda-host soap types|interfaces".
int SoapMain(int argc, char** argv, std::ostream& out, std::ostream& err);

} // namespace kelda::host_tool
