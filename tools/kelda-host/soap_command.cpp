/*
 * Prints the SOAP runtime's type and interface registries as tab-separated text, each listing
 * ended by a totals line. PrintTypes walks the type registry's entries in order, sorts each into a
 * kind with KindText, and lists a plain class's members or an enumeration's values under it.
 * PrintInterfaces walks each interface's operations and parameters and looks each one up in the
 * invoke registry for its registered action, return name, options and namespace. Both build a
 * TypeNames once per call so a type prints under its registered name. SoapMain checks the single
 * argument, picks one listing, and answers 1 when the output stream has failed.
 */
#include "tools/kelda-host/soap_command.h"
#include "tools/kelda-host/usage_errors.h"

#include "platform/soap/remotable.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace kelda::host_tool {

namespace {

// Starts from optional or required and appends each set flag in a fixed order; an optional,
// unbounded, nillable member gives "optional, unbounded, nillable".
std::string FlagsText(soap::MemberFlags flags) {
  std::string text = soap::IsOptional(flags) ? "optional" : "required";
  if (flags & soap::Unbounded)
    text += ", unbounded";
  if (flags & soap::Nillable)
    text += ", nillable";
  if (flags & soap::Unqualified)
    text += ", unqualified";
  if (flags & soap::Reference)
    text += ", reference";
  return text;
}

// The internal names under which the types are registered; a type the registry does not know by its own name.
class TypeNames {
public:
  // Keyed by the TypeInfo's address, so a lookup matches by identity; when one TypeInfo is
  // registered twice, emplace keeps the first name.
  explicit TypeNames(const soap::TRemotableTypeRegistry& types) {
    for (const auto& entry : types.Entries())
      names_.emplace(entry.Info, entry.Name);
  }
  std::string operator()(const soap::TypeInfo& info) const {
    const auto it = names_.find(&info);
    // A type absent from the registry falls back to the name its TypeInfo carries.
    return it == names_.end() ? std::string(info.Name) : it->second;
  }

private:
  std::unordered_map<const soap::TypeInfo*, std::string> names_;
};

const char* KindText(const soap::XSRegistration& entry) {
  switch (entry.Info->Kind) {
  case soap::TypeKind::Enumeration:
    return "enum";
  case soap::TypeKind::Array:
    return "array";
  case soap::TypeKind::Class:
    // Outside the XML Schema namespace, a direct child of TRemotable is a "class" and any other
    // parent an "element". A class inside that namespace is "xs". PrintTypes lists members only
    // for "class".
    if (entry.URI != soap::xs::SchemaNamespace)
      return static_cast<const soap::TRemotableClass*>(entry.Info)->Parent == &soap::TRemotable::StaticClass()
                 ? "class"
                 : "element";
    return "xs";
  case soap::TypeKind::String:
    // A text type of a name of its own.
    return entry.URI != soap::xs::SchemaNamespace ? "text" : "xs";
  default:
    return "xs";
  }
}

// A registered SOAP action or pattern; an empty one is shown as "".
std::string ActionText(const std::string& action) {
  return action.empty() ? "\"\"" : action;
}

const char* DirectionText(soap::ParamDirection direction) {
  switch (direction) {
  case soap::ParamDirection::InOut:
    return "param in/out";
  case soap::ParamDirection::Out:
    return "param out";
  default:
    return "param";
  }
}

} // namespace

void PrintTypes(const soap::TRemotableTypeRegistry& types, std::ostream& out) {
  const TypeNames typeName(types);
  std::unordered_map<std::string_view, std::size_t> totals;
  std::size_t members = 0;
  // Counts every external property name the registry holds, whether or not a printed member uses
  // it.
  std::size_t itemNames = types.ExternalPropNames().size();
  for (const auto& entry : types.Entries()) {
    const char* kind = KindText(entry);
    ++totals[kind];
    out << kind << '\t' << entry.Name << '\t' << entry.URI << '\t' << entry.WireName() << '\n';
    // The string_view comparison compares text, not pointers; kind is always one of KindText's
    // literals.
    if (kind == std::string_view("class")) {
      const auto& cls = *static_cast<const soap::TRemotableClass*>(entry.Info);
      for (const soap::MemberInfo& member : cls.Members) {
        ++members;
        // A member whose external name equals its own prints "-" in that column.
        const std::string external = types.GetExternalPropName(cls, member.Name);
        out << '\t' << member.Name << '\t' << (external == member.Name ? "-" : external) << '\t'
            << typeName(member.Type()) << '\t' << FlagsText(member.Flags) << (member.Secret ? "\tpassword" : "")
            << '\n';
      }
    } else if (entry.Info->Kind == soap::TypeKind::Enumeration) {
      for (std::string_view value : static_cast<const soap::EnumTypeInfo*>(entry.Info)->Values)
        out << '\t' << value << '\n';
    }
  }
  // operator[] inserts a zero for any kind never seen, so every kind prints a count.
  out << "totals: " << totals["xs"] << " xs, " << totals["class"] << " classes, " << totals["element"] << " elements, "
      << totals["enum"] << " enumerations, " << totals["array"] << " arrays, " << totals["text"] << " texts, "
      << members << " members, " << itemNames << " item names\n";
}

void PrintInterfaces(const soap::TInvokableClassRegistry& interfaces, const soap::TRemotableTypeRegistry& types,
                     std::ostream& out) {
  const TypeNames typeName(types);
  std::size_t operations = 0;
  std::size_t params = 0;
  const auto all = interfaces.Interfaces();
  for (const soap::InterfaceInfo* info : all) {
    const auto entry = interfaces.GetInterface(*info);
    const soap::TIntfInvokeOptions options = entry->InvokeOptions;
    std::string style = (options & soap::ioDocument) ? "document" : "rpc";
    // Document style is always literal; rpc is literal only with ioLiteral. For example,
    // ioDocument alone gives "document, literal, SOAP 1.1".
    style += (options & soap::ioLiteral) || (options & soap::ioDocument) ? ", literal" : ", encoded";
    style += (options & soap::ioSOAP12) ? ", SOAP 1.2" : ", SOAP 1.1";
    out << "interface\t" << info->Name << '\t' << entry->Namespace << '\t'
        << (entry->HasDefaultSOAPAction ? ActionText(entry->DefaultSOAPAction) : "-") << '\t' << style << '\t'
        << (entry->WSDLEncoding.empty() ? "-" : entry->WSDLEncoding) << '\n';
    for (const soap::MethodInfo& method : info->Methods) {
      ++operations;
      const auto registered = interfaces.GetMethodInfo(*info, method.Name);
      out << "operation\t" << method.Name << '\t' << ActionText(interfaces.GetActionURIOfInfo(*info, method.Name))
          << '\t' << (registered ? registered->ReturnName : "-") << '\n';
      // Each parameter is looked up by name. With no registered info, the options and namespace
      // print "-", and a null type prints "-".
      auto paramLine = [&](const char* what, std::string_view name, const soap::TypeInfo* type) {
        const auto param = interfaces.GetParamInfo(*info, method.Name, name);
        out << '\t' << what << '\t' << name << '\t' << (type != nullptr ? typeName(*type) : "-") << '\t'
            << (param ? std::to_string(param->XMLOptions) : "-") << '\t'
            << (param && !param->Namespace.empty() ? param->Namespace : "-") << '\n';
      };
      for (const soap::ParamInfo& param : method.Params) {
        ++params;
        paramLine(DirectionText(param.Direction), param.Name, &param.Type());
      }
      // The return element is registered under the name the operation's return name gives.
      std::string returnName = std::string(method.Name) + "Result";
      // Takes the text between the first and last quote of the registered return name, so
      // name="Total" gives Total. Without two quotes the default is kept, because close is not
      // greater than open.
      if (registered) {
        const std::string& text = registered->ReturnName;
        const auto open = text.find('"');
        const auto close = text.rfind('"');
        if (open != std::string::npos && close > open)
          returnName = text.substr(open + 1, close - open - 1);
      }
      // The return line is not counted in the parameter total.
      paramLine("return", returnName, method.Result != nullptr ? &method.Result() : nullptr);
    }
    out << "\treturn names\t" << entry->ReturnParamNames << '\n';
  }
  out << "totals: " << all.size() << " interfaces, " << operations << " operations, " << params << " parameters\n";
}

int SoapMain(int argc, char** argv, std::ostream& out, std::ostream& err) {
  // argv[2] is read only when it exists; a wrong count or word is a usage error with exit code 2.
  const std::string what = argc > 2 ? argv[2] : "";
  if (argc != 3 || (what != "types" && what != "interfaces")) {
    err << FaltaOpcao("soap", "types ou interfaces");
    return 2;
  }
  // libkelda.so registered its services when it was loaded with this program.
  if (what == "types")
    PrintTypes(soap::RemTypeRegistry(), out);
  else
    PrintInterfaces(soap::InvRegistry(), soap::RemTypeRegistry(), out);
  // A stream that failed on any write answers 1 even though the listing ran to its end.
  return out ? 0 : 1;
}

} // namespace kelda::host_tool
