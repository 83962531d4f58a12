#include "platform/soap/type_registry.h"

#include "platform/soap/xs_types.h"

namespace kelda::soap {

namespace xs {
namespace {
constexpr TypeInfo stringType{TypeKind::String, "string"};
constexpr TypeInfo intType{TypeKind::Integer, "int"};
constexpr TypeInfo longType{TypeKind::Int64, "long"};
constexpr TypeInfo shortType{TypeKind::Short, "short"};
constexpr TypeInfo unsignedByteType{TypeKind::UnsignedByte, "unsignedByte"};
constexpr TypeInfo booleanType{TypeKind::Boolean, "boolean"};
constexpr TypeInfo doubleType{TypeKind::Double, "double"};
constexpr TypeInfo anyType{TypeKind::Variant, "anyType"};
} // namespace

const TypeInfo& String() {
  return stringType;
}
const TypeInfo& Int() {
  return intType;
}
const TypeInfo& Long() {
  return longType;
}
const TypeInfo& Short() {
  return shortType;
}
const TypeInfo& UnsignedByte() {
  return unsignedByteType;
}
const TypeInfo& Boolean() {
  return booleanType;
}
const TypeInfo& Double() {
  return doubleType;
}
const TypeInfo& AnyType() {
  return anyType;
}
} // namespace xs

TRemotableTypeRegistry::TRemotableTypeRegistry() {
  RegisterBuiltIns();
}

void TRemotableTypeRegistry::RegisterBuiltIns() {
  for (TypeRef type :
       {&xs::String, &xs::Int, &xs::Long, &xs::Short, &xs::UnsignedByte, &xs::Boolean, &xs::Double, &xs::AnyType})
    Register(type(), xs::SchemaNamespace, type().Name, {}, true, ocDefault);
  Register(TXSDateTime::StaticClass(), xs::SchemaNamespace, "dateTime", {}, true, ocDefault);
  Register(TXSDecimal::StaticClass(), xs::SchemaNamespace, "decimal", {}, true, ocDefault);
}

void TRemotableTypeRegistry::Reset() {
  std::lock_guard guard(lock_);
  entries_.clear();
  byInfo_.clear();
  byWireName_.clear();
  propNames_.clear();
  propIndex_.clear();
  RegisterBuiltIns();
}

std::string TRemotableTypeRegistry::WireKey(std::string_view uri, std::string_view name) {
  std::string key(uri);
  key += '\n';
  key += name;
  return key;
}

void TRemotableTypeRegistry::Register(const TypeInfo& info, std::string_view uri, std::string_view name,
                                      std::string_view extName, bool isScalar, TObjMultiOptions multiRefOpt) {
  if (byInfo_.contains(&info))
    return;
  const std::size_t index = entries_.size();
  entries_.push_back({&info, std::string(uri), std::string(name.empty() ? info.Name : name), std::string(extName),
                      isScalar, multiRefOpt});
  byInfo_.emplace(&info, index);
  byWireName_.emplace(WireKey(uri, entries_.back().WireName()), index);
}

void TRemotableTypeRegistry::RegisterXSClass(const TRemotableClass& cls, std::string_view uri, std::string_view name,
                                             std::string_view extName, bool isScalar, TObjMultiOptions multiRefOpt) {
  std::lock_guard guard(lock_);
  Register(cls, uri, name, extName, isScalar, multiRefOpt);
}

void TRemotableTypeRegistry::RegisterXSInfo(const TypeInfo& info, std::string_view uri, std::string_view name,
                                            std::string_view extName) {
  std::lock_guard guard(lock_);
  Register(info, uri, name, extName, info.Kind != TypeKind::Class, ocDefault);
}

void TRemotableTypeRegistry::RegisterExternalPropName(const TypeInfo& info, std::string_view internalName,
                                                      std::string_view externalName) {
  std::lock_guard guard(lock_);
  if (!byInfo_.contains(&info))
    return;
  auto& names = propIndex_[&info];
  if (names.contains(std::string(internalName)))
    return;
  names.emplace(std::string(internalName), propNames_.size());
  propNames_.push_back({&info, std::string(internalName), std::string(externalName)});
}

const XSRegistration* TRemotableTypeRegistry::Find(const TypeInfo& info) const {
  const auto it = byInfo_.find(&info);
  return it == byInfo_.end() ? nullptr : &entries_[it->second];
}

std::optional<XSName> TRemotableTypeRegistry::InfoToURI(const TypeInfo& info) const {
  std::lock_guard guard(lock_);
  const XSRegistration* entry = Find(info);
  if (entry == nullptr)
    return std::nullopt;
  return XSName{entry->URI, entry->WireName(), entry->IsScalar};
}

const TypeInfo* TRemotableTypeRegistry::URIToInfo(std::string_view uri, std::string_view name) const {
  std::lock_guard guard(lock_);
  const auto it = byWireName_.find(WireKey(uri, name));
  return it == byWireName_.end() ? nullptr : entries_[it->second].Info;
}

const TRemotableClass* TRemotableTypeRegistry::URIToClass(std::string_view uri, std::string_view name) const {
  const TypeInfo* info = URIToInfo(uri, name);
  return info != nullptr && info->Kind == TypeKind::Class ? static_cast<const TRemotableClass*>(info) : nullptr;
}

const std::string* TRemotableTypeRegistry::FindPropName(const TypeInfo& info, std::string_view internalName) const {
  const auto names = propIndex_.find(&info);
  if (names == propIndex_.end())
    return nullptr;
  const auto it = names->second.find(std::string(internalName));
  return it == names->second.end() ? nullptr : &propNames_[it->second].ExternalName;
}

std::string TRemotableTypeRegistry::GetExternalPropName(const TypeInfo& info, std::string_view internalName) const {
  std::lock_guard guard(lock_);
  if (info.Kind == TypeKind::Class) {
    for (auto* cls = static_cast<const TRemotableClass*>(&info); cls != nullptr; cls = cls->Parent)
      if (const std::string* name = FindPropName(*cls, internalName))
        return *name;
  } else if (const std::string* name = FindPropName(info, internalName)) {
    return *name;
  }
  return std::string(internalName);
}

bool TRemotableTypeRegistry::IsRegistered(const TypeInfo& info) const {
  std::lock_guard guard(lock_);
  return byInfo_.contains(&info);
}

std::vector<XSRegistration> TRemotableTypeRegistry::Entries() const {
  std::lock_guard guard(lock_);
  return entries_;
}

std::vector<XSPropName> TRemotableTypeRegistry::ExternalPropNames() const {
  std::lock_guard guard(lock_);
  return propNames_;
}

TRemotableTypeRegistry& RemTypeRegistry() {
  static TRemotableTypeRegistry registry;
  return registry;
}

} // namespace kelda::soap
