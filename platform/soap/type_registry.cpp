/*
 * Maps each registered type, keyed by its TypeInfo address, to a namespace and wire name and back,
 * and keeps external member names for each type. Registrations go into entries_, and byInfo_ and
 * byWireName_ index it by position. The texts they hold are views into the TextStore, so Reset
 * clears every index along with the store. Public methods take lock_ before calling the private
 * Register, Find and FindPropName, which expect the lock to be held or the constructor's exclusive
 * access.
 */
#include "platform/soap/type_registry.h"

#include "platform/soap/xs_types.h"

#include <algorithm>
#include <cstring>

namespace kelda::soap {

namespace xs {
namespace {
// The registry keys these by address, so each built-in type is exactly this object.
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

// Room for what the library registers as it loads, so that its thousand registrations never regrow the index.
TRemotableTypeRegistry::TRemotableTypeRegistry() {
  // With 2048 reserved, entries_ does not reallocate and neither map rehashes until that many
  // types are registered.
  constexpr std::size_t expected = 2048;
  entries_.reserve(expected);
  byInfo_.reserve(expected);
  byWireName_.reserve(expected);
  // Runs without the lock, since no other thread can reach the registry before its constructor
  // returns.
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
  byInfo_.clear();
  byWireName_.clear();
  propIndex_.clear();
  entries_.clear();
  propNames_.clear();
  texts_.Clear();
  // lastURI_ views a block that TextStore::Clear just freed; without this reset, the next
  // registration with an equal URI would reuse that dangling view.
  lastURI_ = {};
  RegisterBuiltIns();
}

std::string_view TRemotableTypeRegistry::TextStore::Keep(std::string_view text) {
  if (text.empty())
    return {};
  // Example: with 16 KiB blocks and 16380 bytes used, a 10-byte text does not fit in the 4 bytes
  // left, so a new block starts and the rest of the old one stays unused. A longer text gets a
  // block of its own size. On the first call room_ and used_ are both 0, so any non-empty text
  // allocates.
  if (text.size() > room_ - used_) {
    constexpr std::size_t blockSize = 16 * 1024;
    room_ = std::max(blockSize, text.size());
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(room_));
    used_ = 0;
  }
  char* at = blocks_.back().get() + used_;
  std::memcpy(at, text.data(), text.size());
  used_ += text.size();
  return {at, text.size()};
}

void TRemotableTypeRegistry::TextStore::Clear() {
  blocks_.clear();
  used_ = room_ = 0;
}

std::size_t TRemotableTypeRegistry::KeyHash::operator()(const WireKey& k) const {
  const std::hash<std::string_view> text;
  return text(k.URI) * 31 + text(k.Name);
}

std::size_t TRemotableTypeRegistry::KeyHash::operator()(const PropKey& k) const {
  return std::hash<const void*>()(k.Info) * 31 + std::hash<std::string_view>()(k.Name);
}

void TRemotableTypeRegistry::Register(const TypeInfo& info, std::string_view uri, std::string_view name,
                                      std::string_view extName, bool isScalar, TObjMultiOptions multiRefOpt) {
  // A repeated registration of the same TypeInfo is ignored, even when it carries different names.
  if (byInfo_.contains(&info))
    return;
  const std::size_t index = entries_.size();
  // Consecutive registrations under an equal URI share one stored copy; a different URI replaces
  // lastURI_ with a new copy.
  if (uri != lastURI_)
    lastURI_ = texts_.Keep(uri);
  entries_.push_back(
      {&info, lastURI_, texts_.Keep(name.empty() ? info.Name : name), texts_.Keep(extName), isScalar, multiRefOpt});
  byInfo_.emplace(&info, index);
  // try_emplace leaves an existing entry in place, so when two types share a namespace and wire
  // name, URIToInfo keeps returning the first one.
  byWireName_.try_emplace(WireKey{entries_.back().URI, entries_.back().WireName()}, index);
}

void TRemotableTypeRegistry::RegisterXSClass(const TRemotableClass& cls, std::string_view uri, std::string_view name,
                                             std::string_view extName, bool isScalar, TObjMultiOptions multiRefOpt) {
  std::lock_guard guard(lock_);
  Register(cls, uri, name, extName, isScalar, multiRefOpt);
}

void TRemotableTypeRegistry::RegisterXSInfo(const TypeInfo& info, std::string_view uri, std::string_view name,
                                            std::string_view extName) {
  std::lock_guard guard(lock_);
  // A class registered here is never scalar, while every other kind is.
  Register(info, uri, name, extName, info.Kind != TypeKind::Class, ocDefault);
}

void TRemotableTypeRegistry::RegisterExternalPropName(const TypeInfo& info, std::string_view internalName,
                                                      std::string_view externalName) {
  std::lock_guard guard(lock_);
  if (!byInfo_.contains(&info))
    return;
  // The first external name for a member of a type wins, and later ones are dropped.
  if (propIndex_.contains(PropKey{&info, internalName}))
    return;
  // The key is built from the stored copy, not from the caller's view, which may be gone once this
  // call returns.
  const std::string_view kept = texts_.Keep(internalName);
  propNames_.push_back({&info, kept, texts_.Keep(externalName)});
  propIndex_.emplace(PropKey{&info, kept}, propNames_.size() - 1);
}

// Does not lock; callers hold lock_.
const TRemotableTypeRegistry::Entry* TRemotableTypeRegistry::Find(const TypeInfo& info) const {
  const auto it = byInfo_.find(&info);
  return it == byInfo_.end() ? nullptr : &entries_[it->second];
}

std::optional<XSName> TRemotableTypeRegistry::InfoToURI(const TypeInfo& info) const {
  std::lock_guard guard(lock_);
  const Entry* entry = Find(info);
  if (entry == nullptr)
    return std::nullopt;
  // Strings are copied so the result stays usable after the lock is released or Reset clears the
  // store.
  return XSName{std::string(entry->URI), std::string(entry->WireName()), entry->IsScalar};
}

const TypeInfo* TRemotableTypeRegistry::URIToInfo(std::string_view uri, std::string_view name) const {
  std::lock_guard guard(lock_);
  const auto it = byWireName_.find(WireKey{uri, name});
  return it == byWireName_.end() ? nullptr : entries_[it->second].Info;
}

const TRemotableClass* TRemotableTypeRegistry::URIToClass(std::string_view uri, std::string_view name) const {
  // Takes no lock itself: URIToInfo locks, and locking the non-recursive mutex a second time would
  // deadlock.
  const TypeInfo* info = URIToInfo(uri, name);
  return info != nullptr && info->Kind == TypeKind::Class ? static_cast<const TRemotableClass*>(info) : nullptr;
}

const std::string_view* TRemotableTypeRegistry::FindPropName(const TypeInfo& info,
                                                             std::string_view internalName) const {
  const auto it = propIndex_.find(PropKey{&info, internalName});
  return it == propIndex_.end() ? nullptr : &propNames_[it->second].ExternalName;
}

std::string TRemotableTypeRegistry::GetExternalPropName(const TypeInfo& info, std::string_view internalName) const {
  std::lock_guard guard(lock_);
  if (info.Kind == TypeKind::Class) {
    // Example: when member Id has an external name registered only on the parent class, asking the
    // child for Id finds nothing on the child and then returns the parent's name.
    for (auto* cls = static_cast<const TRemotableClass*>(&info); cls != nullptr; cls = cls->Parent)
      if (const std::string_view* name = FindPropName(*cls, internalName))
        return std::string(*name);
  } else if (const std::string_view* name = FindPropName(info, internalName)) {
    return std::string(*name);
  }
  return std::string(internalName);
}

bool TRemotableTypeRegistry::IsRegistered(const TypeInfo& info) const {
  std::lock_guard guard(lock_);
  return byInfo_.contains(&info);
}

std::vector<XSRegistration> TRemotableTypeRegistry::Entries() const {
  std::lock_guard guard(lock_);
  std::vector<XSRegistration> entries;
  entries.reserve(entries_.size());
  for (const Entry& e : entries_)
    entries.push_back(
        {e.Info, std::string(e.URI), std::string(e.Name), std::string(e.ExtName), e.IsScalar, e.MultiRefOpt});
  return entries;
}

std::vector<XSPropName> TRemotableTypeRegistry::ExternalPropNames() const {
  std::lock_guard guard(lock_);
  std::vector<XSPropName> names;
  names.reserve(propNames_.size());
  for (const PropEntry& p : propNames_)
    names.push_back({p.Info, std::string(p.InternalName), std::string(p.ExternalName)});
  return names;
}

TRemotableTypeRegistry& RemTypeRegistry() {
  // A function-local static is initialised once, thread-safely, on the first call.
  static TRemotableTypeRegistry registry;
  return registry;
}

} // namespace kelda::soap
