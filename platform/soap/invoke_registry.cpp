/*
 * Keeps the interface registrations in a vector keyed by the address of each interface's
 * InterfaceInfo, searched linearly under one mutex. Register calls add an entry or extend an
 * existing one, and most of them ignore a repeat. Queries return copies or built strings, so
 * callers keep nothing tied to the lock. InvRegistry supplies the process-wide instance, and
 * DiscardRegistries empties it together with the type registry.
 */
#include "platform/soap/invoke_registry.h"

#include "platform/soap/type_registry.h"

#include <algorithm>

namespace kelda::soap {

namespace {
// The placeholder that GetActionURIOfInfo replaces in a default SOAP action pattern.
constexpr std::string_view operationNameMacro = "%operationName%";

// The four-iterator std::equal also compares lengths, so GUIDs of different lengths never match.
// Only ASCII A to Z are folded to lower case.
bool SameGUID(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) { return lower(x) == lower(y); });
}
} // namespace

// An entry matches by the address of its InterfaceInfo, not by its name or GUID. Find takes no
// lock, so every caller must already hold lock_.
InterfaceRegistration* TInvokableClassRegistry::Find(const InterfaceInfo& info) {
  for (auto& entry : interfaces_)
    if (entry.Info == &info)
      return &entry;
  return nullptr;
}

const InterfaceRegistration* TInvokableClassRegistry::Find(const InterfaceInfo& info) const {
  // Reuses the non-const search. Nothing is written through the pointer it returns.
  return const_cast<TInvokableClassRegistry*>(this)->Find(info);
}

void TInvokableClassRegistry::RegisterInterface(const InterfaceInfo& info, std::string_view ns,
                                                std::string_view wsdlEncoding, std::string_view doc,
                                                std::string_view extName) {
  std::lock_guard guard(lock_);
  // The first registration stays. A later call with a different namespace, encoding or
  // documentation changes nothing.
  if (Find(info) != nullptr)
    return;
  InterfaceRegistration entry;
  entry.Info = &info;
  entry.Namespace = ns;
  entry.WSDLEncoding = wsdlEncoding;
  entry.Documentation = doc;
  entry.ExternalName = extName;
  interfaces_.push_back(std::move(entry));
}

void TInvokableClassRegistry::RegisterDefaultSOAPAction(const InterfaceInfo& info, std::string_view defSOAPAction) {
  std::lock_guard guard(lock_);
  InterfaceRegistration* entry = Find(info);
  // Only the first default action is kept. HasDefaultSOAPAction separates an action registered as
  // empty from one never registered, and GetActionURIOfInfo treats those two cases differently.
  if (entry == nullptr || entry->HasDefaultSOAPAction)
    return;
  entry->DefaultSOAPAction = defSOAPAction;
  entry->HasDefaultSOAPAction = true;
}

void TInvokableClassRegistry::RegisterInvokeOptions(const InterfaceInfo& info, TIntfInvokeOptions invokeOptions) {
  std::lock_guard guard(lock_);
  // Options are OR-ed together, so registering ioDocument and then ioLiteral leaves 3.
  if (InterfaceRegistration* entry = Find(info))
    entry->InvokeOptions |= invokeOptions;
}

void TInvokableClassRegistry::RegisterMethodInfo(const InterfaceInfo& info, std::string_view internalName,
                                                 std::string_view externalName, std::string_view returnName,
                                                 MemberFlags xmlOptions) {
  std::lock_guard guard(lock_);
  InterfaceRegistration* entry = Find(info);
  if (entry == nullptr)
    return;
  // A method is identified by its internal name. A duplicate keeps the first external name, return
  // name and flags.
  for (const auto& method : entry->Methods)
    if (method.InternalName == internalName)
      return;
  entry->Methods.push_back({std::string(internalName), std::string(externalName), std::string(returnName), xmlOptions});
}

void TInvokableClassRegistry::RegisterParamInfo(const InterfaceInfo& info, std::string_view methodName,
                                                std::string_view internalParamName, std::string_view externalParamName,
                                                std::string_view ns, MemberFlags xmlOptions) {
  std::lock_guard guard(lock_);
  InterfaceRegistration* entry = Find(info);
  if (entry == nullptr)
    return;
  // A parameter is keyed by method name plus internal name, so the same parameter name under two
  // methods gives two entries.
  for (const auto& param : entry->Params)
    if (param.MethodName == methodName && param.InternalName == internalParamName)
      return;
  entry->Params.push_back({std::string(methodName), std::string(internalParamName), std::string(externalParamName),
                           std::string(ns), xmlOptions});
}

void TInvokableClassRegistry::RegisterReturnParamNames(const InterfaceInfo& info, std::string_view names) {
  std::lock_guard guard(lock_);
  if (InterfaceRegistration* entry = Find(info))
    entry->ReturnParamNames = names;
}

std::string TInvokableClassRegistry::GetReturnParamNames(const InterfaceInfo& info) const {
  std::lock_guard guard(lock_);
  const InterfaceRegistration* entry = Find(info);
  return entry == nullptr ? std::string("Result;Return") : entry->ReturnParamNames;
}

std::optional<InterfaceRegistration> TInvokableClassRegistry::GetInterface(const InterfaceInfo& info) const {
  std::lock_guard guard(lock_);
  const InterfaceRegistration* entry = Find(info);
  // Returns a copy, so later registrations do not change what the caller already holds.
  return entry == nullptr ? std::nullopt : std::optional(*entry);
}

const InterfaceInfo* TInvokableClassRegistry::GetInterfaceByGUID(std::string_view guid) const {
  std::lock_guard guard(lock_);
  for (const auto& entry : interfaces_)
    if (SameGUID(entry.Info->GUID, guid))
      return entry.Info;
  return nullptr;
}

std::string TInvokableClassRegistry::GetNamespaceByGUID(std::string_view guid) const {
  // GetInterfaceByGUID takes and releases lock_ itself. Taking the lock here first would deadlock,
  // because std::mutex is not recursive.
  const InterfaceInfo* info = GetInterfaceByGUID(guid);
  if (info == nullptr)
    return {};
  std::lock_guard guard(lock_);
  return Find(*info)->Namespace;
}

TIntfInvokeOptions TInvokableClassRegistry::GetInvokeOptions(const InterfaceInfo& info) const {
  std::lock_guard guard(lock_);
  const InterfaceRegistration* entry = Find(info);
  return entry == nullptr ? ioDefault : entry->InvokeOptions;
}

std::string TInvokableClassRegistry::GetActionURIOfInfo(const InterfaceInfo& info, std::string_view methodName) const {
  std::lock_guard guard(lock_);
  const InterfaceRegistration* entry = Find(info);
  if (entry == nullptr)
    return {};
  std::string_view operation = methodName;
  // The loop goes on after a match, but at most one method can match, because RegisterMethodInfo
  // rejects duplicate internal names.
  for (const auto& method : entry->Methods)
    if (method.InternalName == methodName && !method.ExternalName.empty())
      operation = method.ExternalName;
  if (!entry->HasDefaultSOAPAction)
    return entry->Namespace + "#" + std::string(operation);
  std::string action = entry->DefaultSOAPAction;
  // Each search resumes after the inserted name, so a name that contains the placeholder is not
  // expanded again. For example, "urn:%operationName%Action" with "Foo" gives "urn:FooAction".
  for (auto pos = action.find(operationNameMacro); pos != std::string::npos;
       pos = action.find(operationNameMacro, pos + operation.size()))
    action.replace(pos, operationNameMacro.size(), operation);
  return action;
}

std::optional<MethodRegistration> TInvokableClassRegistry::GetMethodInfo(const InterfaceInfo& info,
                                                                         std::string_view methodName) const {
  std::lock_guard guard(lock_);
  if (const InterfaceRegistration* entry = Find(info))
    for (const auto& method : entry->Methods)
      if (method.InternalName == methodName)
        return method;
  return std::nullopt;
}

std::optional<ParamRegistration> TInvokableClassRegistry::GetParamInfo(const InterfaceInfo& info,
                                                                       std::string_view methodName,
                                                                       std::string_view paramName) const {
  std::lock_guard guard(lock_);
  if (const InterfaceRegistration* entry = Find(info))
    for (const auto& param : entry->Params)
      if (param.MethodName == methodName && param.InternalName == paramName)
        return param;
  return std::nullopt;
}

std::vector<const InterfaceInfo*> TInvokableClassRegistry::Interfaces() const {
  std::lock_guard guard(lock_);
  std::vector<const InterfaceInfo*> result;
  for (const auto& entry : interfaces_)
    result.push_back(entry.Info);
  return result;
}

void TInvokableClassRegistry::Reset() {
  std::lock_guard guard(lock_);
  interfaces_.clear();
}

TInvokableClassRegistry& InvRegistry() {
  // The registry is built on the first call. The language guarantees that this static is
  // initialized only once, even under concurrent calls.
  static TInvokableClassRegistry registry;
  return registry;
}

void DiscardRegistries() {
  // Clears this registry's interface entries. The type registry's Reset is called right after.
  InvRegistry().Reset();
  RemTypeRegistry().Reset();
}

} // namespace kelda::soap
