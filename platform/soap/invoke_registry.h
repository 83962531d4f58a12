#pragma once
// The invokable-interface registry: the namespace, encoding, SOAP action and invocation style of each
// interface, and the external names, return elements, namespaces and flags of its operations and parameters.
// The first registration of anything stays; a repeated one is ignored. Access is serialized by its own lock.

#include "platform/soap/type_info.h"

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelda::soap {

// Invocation options of an interface, a set of bits. No option: RPC style with SOAP encoding, SOAP 1.1.
using TIntfInvokeOptions = unsigned;
inline constexpr TIntfInvokeOptions ioDefault = 0;
inline constexpr TIntfInvokeOptions ioDocument = 1; // document style
inline constexpr TIntfInvokeOptions ioLiteral = 2;  // literal encoding
inline constexpr TIntfInvokeOptions ioSOAP12 = 4;   // SOAP 1.2 messages

struct MethodRegistration {
  std::string InternalName;
  std::string ExternalName;
  std::string ReturnName; // an attribute text: [ReturnName="AdicionarCargaResult"]
  MemberFlags XMLOptions;
};

struct ParamRegistration {
  std::string MethodName;
  std::string InternalName;
  std::string ExternalName;
  std::string Namespace; // an attribute text: [Namespace="...", ArrayItemName="..."]
  MemberFlags XMLOptions;
};

struct InterfaceRegistration {
  const InterfaceInfo* Info;
  std::string Namespace;
  std::string WSDLEncoding;
  std::string Documentation;
  std::string ExternalName;
  std::string DefaultSOAPAction; // a pattern: "%operationName%" stands for the operation's name
  bool HasDefaultSOAPAction = false;
  std::string ReturnParamNames = "Result;Return"; // the names a return element may have, by default
  TIntfInvokeOptions InvokeOptions = ioDefault;
  std::vector<MethodRegistration> Methods; // in registration order
  std::vector<ParamRegistration> Params;   // in registration order
};

class TInvokableClassRegistry {
public:
  TInvokableClassRegistry() = default;
  TInvokableClassRegistry(const TInvokableClassRegistry&) = delete;
  TInvokableClassRegistry& operator=(const TInvokableClassRegistry&) = delete;

  void RegisterInterface(const InterfaceInfo& info, std::string_view ns = {}, std::string_view wsdlEncoding = {},
                         std::string_view doc = {}, std::string_view extName = {});
  // The calls below are dropped for an interface that is not registered yet.
  void RegisterDefaultSOAPAction(const InterfaceInfo& info, std::string_view defSOAPAction);
  void RegisterInvokeOptions(const InterfaceInfo& info, TIntfInvokeOptions invokeOptions);
  void RegisterReturnParamNames(const InterfaceInfo& info, std::string_view names);
  void RegisterMethodInfo(const InterfaceInfo& info, std::string_view internalName, std::string_view externalName,
                          std::string_view returnName, MemberFlags xmlOptions);
  void RegisterParamInfo(const InterfaceInfo& info, std::string_view methodName, std::string_view internalParamName,
                         std::string_view externalParamName, std::string_view ns, MemberFlags xmlOptions);

  std::optional<InterfaceRegistration> GetInterface(const InterfaceInfo& info) const;
  // GUIDs compare without regard to the case of their hexadecimal digits.
  const InterfaceInfo* GetInterfaceByGUID(std::string_view guid) const;
  std::string GetNamespaceByGUID(std::string_view guid) const;
  TIntfInvokeOptions GetInvokeOptions(const InterfaceInfo& info) const;
  // The SOAP action of an operation: the default pattern with every "%operationName%" replaced by the
  // operation's name (its external name where one is registered); empty for an empty pattern. An interface with
  // no default pattern at all gets its namespace, "#" and the operation's name.
  std::string GetActionURIOfInfo(const InterfaceInfo& info, std::string_view methodName) const;
  // "Result;Return" unless the interface registered names of its own.
  std::string GetReturnParamNames(const InterfaceInfo& info) const;
  std::optional<MethodRegistration> GetMethodInfo(const InterfaceInfo& info, std::string_view methodName) const;
  std::optional<ParamRegistration> GetParamInfo(const InterfaceInfo& info, std::string_view methodName,
                                                std::string_view paramName) const;
  std::vector<const InterfaceInfo*> Interfaces() const; // in registration order

  void Reset();

private:
  InterfaceRegistration* Find(const InterfaceInfo& info);
  const InterfaceRegistration* Find(const InterfaceInfo& info) const;

  mutable std::mutex lock_;
  std::vector<InterfaceRegistration> interfaces_;
};

// The process's registry, created on first use.
TInvokableClassRegistry& InvRegistry();

// Discards every registration of both registries, as the runtime does when it is finalized: the type
// registry keeps only its built-in types.
void DiscardRegistries();

} // namespace kelda::soap
