#pragma once
// Invokable interfaces declared once, as data: the interface's name and identifier and its operations in slot
// order, each with its result type and its parameters (name, type, flags, direction).
//
//   inline constexpr auto ICargasDecl = soap::Interface("ICargas", "{84AE44A1-D31A-3469-0250-07F89224BC94}",
//       soap::Operation<RetornoOfboolean>("ConfirmarFrete",
//                                         soap::Param<WebService::Carga::Protocolos>("protocolo", soap::Nillable)),
//       ...);
//   using ICargas = soap::Invokable<ICargasDecl>;
//
// ICargas::Info is the interface's type information for the invokable-interface registry.

#include "platform/soap/contract.h"
#include "platform/soap/invoke_registry.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace kelda::soap {

template <class T> struct ParamDecl {
  using Type = T;
  std::string_view Name;
  MemberFlags Flags;
  ParamDirection Direction;
};

template <class T>
consteval ParamDecl<T> Param(std::string_view name, MemberFlags flags = Required,
                             ParamDirection direction = ParamDirection::In) {
  return {name, flags, direction};
}

// Result is void for an operation that returns nothing.
template <class Result, class... P> struct OperationDecl {
  using ResultType = Result;
  static constexpr std::size_t Count = sizeof...(P);
  std::string_view Name;
  IndexedList<ParamDecl<P>...> Params;
};

template <class Result, class... P>
consteval OperationDecl<Result, P...> Operation(std::string_view name, ParamDecl<P>... params) {
  return {name, IndexedList<ParamDecl<P>...>{std::in_place, params...}};
}

template <class... O> struct InterfaceDecl {
  static constexpr std::size_t Count = sizeof...(O);
  std::string_view Name;
  std::string_view GUID;
  IndexedList<O...> Operations;
};

template <class... O>
consteval InterfaceDecl<O...> Interface(std::string_view name, std::string_view guid, O... operations) {
  return {name, guid, IndexedList<O...>{std::in_place, operations...}};
}

namespace detail {
template <const auto& Decl, std::size_t Op> constexpr const auto& OperationAt() {
  return At<Op>(Decl.Operations);
}

template <const auto& Decl, std::size_t Op, std::size_t... I> constexpr auto MakeParams(std::index_sequence<I...>) {
  constexpr const auto& operation = OperationAt<Decl, Op>();
  return std::array<ParamInfo, sizeof...(I)>{{ParamInfo{
      At<I>(operation.Params).Name,
      &TypeOf<typename std::remove_cvref_t<decltype(At<I>(operation.Params))>::Type>,
      At<I>(operation.Params).Direction,
  }...}};
}

template <const auto& Decl, std::size_t Op>
inline constexpr auto ParamsOf =
    MakeParams<Decl, Op>(std::make_index_sequence<std::remove_cvref_t<decltype(OperationAt<Decl, Op>())>::Count>{});

template <class Result> constexpr TypeRef ResultRef() {
  if constexpr (std::is_void_v<Result>)
    return nullptr;
  else
    return &TypeOf<Result>;
}

template <const auto& Decl, std::size_t... Op> constexpr auto MakeMethods(std::index_sequence<Op...>) {
  return std::array<MethodInfo, sizeof...(Op)>{{MethodInfo{
      OperationAt<Decl, Op>().Name,
      ParamsOf<Decl, Op>,
      ResultRef<typename std::remove_cvref_t<decltype(OperationAt<Decl, Op>())>::ResultType>(),
  }...}};
}

template <const auto& Decl>
inline constexpr auto
    MethodsOf = MakeMethods<Decl>(std::make_index_sequence<std::remove_cvref_t<decltype(Decl)>::Count>{});
} // namespace detail

// The runtime's information of a declared interface.
template <const auto& Decl> struct Invokable {
  static constexpr const auto& Declaration = Decl;
  static constexpr InterfaceInfo Info{{TypeKind::Interface, Decl.Name}, Decl.GUID, detail::MethodsOf<Decl>};
};

// The namespace a parameter or return element names in its registration: "" for a plain type,
// [Namespace="X"] for a contract, an enumeration or an array without item name, [Namespace="X",
// ArrayItemName="Y"] for an array of named items.
template <class T> std::string NamespaceAttribute() {
  if constexpr (requires { T::Namespace; }) {
    std::string text = "[Namespace=\"" + std::string(T::Namespace) + "\"";
    if constexpr (ValueTraits<T>::IsArray)
      if (!T::ItemName.empty())
        text += ", ArrayItemName=\"" + std::string(T::ItemName) + "\"";
    return text + "]";
  } else {
    return {};
  }
}

} // namespace kelda::soap
