#pragma once
// Registration of an interface of the transport-management service with the invokable-interface registry:
// the interface under the service's default namespace with encoding "utf-8", its SOAP action pattern, document
// style, and then, for each operation in slot order, its return element and its parameters.

#include "platform/soap/interface.h"
#include "services/cargo/CargasNamespaces.h"

#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>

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
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    auto param = [&](const auto& p) {
      using Type = typename std::remove_cvref_t<decltype(p)>::Type;
      const std::string attribute = soap::NamespaceAttribute<Type>();
      if (!attribute.empty() || p.Flags != 0)
        registry.RegisterParamInfo(info, name, p.Name, "", attribute, p.Flags);
    };
    (param(soap::detail::At<I>(operation.Params)), ...);
    static_cast<void>(param); // an operation without parameters
  }
  (std::make_index_sequence<Operation::Count>{});
  registry.RegisterParamInfo(info, name, returnName, "", soap::NamespaceAttribute<typename Operation::ResultType>(),
                             soap::Nillable);
}
} // namespace detail

template <const auto& Decl> void RegisterTransportInterface(soap::TInvokableClassRegistry& registry) {
  const soap::InterfaceInfo& info = soap::Invokable<Decl>::Info;
  registry.RegisterInterface(info, ns::ServiceDefault, "utf-8", "", "");
  registry.RegisterDefaultSOAPAction(info,
                                     std::string(ns::ServiceDefault) + std::string(Decl.Name) + "/%operationName%");
  registry.RegisterInvokeOptions(info, soap::ioDocument);
  [&]<std::size_t... Op>(std::index_sequence<Op...>) {
    (detail::RegisterOperation<Decl, Op>(registry), ...);
  }
  (std::make_index_sequence<std::remove_cvref_t<decltype(Decl)>::Count>{});
}

} // namespace kelda::services
