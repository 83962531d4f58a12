#pragma once
// Registration of an endpoint of the transport-management service: with the invokable-interface registry, the
// interface under the service's default namespace with encoding "utf-8", its SOAP action pattern, document
// style, and then, for each operation in slot order, its return element and its parameters; with the
// remotable-type registry, the endpoint's types in the order of their first registration.

#include "platform/soap/interface.h"
#include "services/cargo/CargasNamespaces.h"

#include <array>
#include <cstddef>
#include <string>
#include <type_traits>

namespace kelda::services {

namespace detail {
template <const auto& Decl, std::size_t Op> void RegisterOperation(soap::TInvokableClassRegistry& registry) {
  const soap::InterfaceInfo& info = soap::Invokable<Decl>::Info;
  const auto& operation = soap::detail::OperationAt<Decl, Op>();
  using Operation = std::remove_cvref_t<decltype(operation)>;
  const std::string name(operation.Name);
  const std::string returnName = name + "Result";
  registry.RegisterMethodInfo(info, name, "", "[ReturnName=\"" + returnName + "\"]", soap::Optional | soap::Nillable);
  // A parameter that needs neither a namespace nor a flag (a plain int, boolean or decimal) gets no entry.
  soap::ForEachIndex<Operation::Count>([&](auto i) {
    const auto& param = soap::detail::At<decltype(i)::value>(operation.Params);
    using Type = typename std::remove_cvref_t<decltype(param)>::Type;
    const std::string attribute = soap::NamespaceAttribute<Type>();
    if (!attribute.empty() || param.Flags != 0)
      registry.RegisterParamInfo(info, name, param.Name, "", attribute, param.Flags);
  });
  registry.RegisterParamInfo(info, name, returnName, "", soap::NamespaceAttribute<typename Operation::ResultType>(),
                             soap::Nillable);
}

template <class T> inline constexpr bool IsContract = requires {
  &T::RegisterDataClass;
};

template <class T> constexpr soap::TypeRegistration FirstRegistration() {
  if constexpr (IsContract<T>)
    return soap::XSClass<T>;
  else
    return soap::XSInfo<T>;
}
} // namespace detail

// An endpoint's type registrations: each enumeration, array type and data class (the data class with the item
// names of its array members) in the order given, then the element class of each data class in the same order,
// so that a lookup by namespace and XML name finds the data class.
template <class... T>
inline constexpr auto TransportTypes = [] {
  constexpr std::size_t classes = (std::size_t{0} + ... + (detail::IsContract<T> ? 1 : 0));
  std::array<soap::TypeRegistration, sizeof...(T) + classes> list{};
  std::size_t i = 0;
  ((list[i++] = detail::FirstRegistration<T>()), ...);
  (
      [&] {
        if constexpr (detail::IsContract<T>)
          list[i++] = soap::XSElement<T>;
      }(),
      ...);
  return list;
}();

template <const auto& Decl> void RegisterTransportInterface(soap::TInvokableClassRegistry& registry) {
  const soap::InterfaceInfo& info = soap::Invokable<Decl>::Info;
  registry.RegisterInterface(info, ns::ServiceDefault, "utf-8", "", "");
  registry.RegisterDefaultSOAPAction(info,
                                     std::string(ns::ServiceDefault) + std::string(Decl.Name) + "/%operationName%");
  registry.RegisterInvokeOptions(info, soap::ioDocument);
  soap::ForEachIndex<std::remove_cvref_t<decltype(Decl)>::Count>(
      [&](auto op) { detail::RegisterOperation<Decl, decltype(op)::value>(registry); });
}

} // namespace kelda::services
