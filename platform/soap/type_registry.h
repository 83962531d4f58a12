#pragma once
// The remotable-type registry: under which namespace and XML name each class, enumeration and array type
// travels, and the external names of members. A registration keeps the first entry for a type; a repeated one
// is ignored. The registry serializes access through its own lock.

#include "platform/soap/type_info.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kelda::soap {

enum TObjMultiOptions { ocDefault, ocMultiRef, ocNoMultiRef };

struct XSName {
  std::string URI;
  std::string Name; // the wire name: the external name where one is registered, else the internal name
  bool IsScalar = false;
};

struct XSRegistration {
  const TypeInfo* Info;
  std::string URI;
  std::string Name;    // internal name
  std::string ExtName; // external name, empty when the type travels under its internal name
  bool IsScalar;
  TObjMultiOptions MultiRefOpt;
  const std::string& WireName() const { return ExtName.empty() ? Name : ExtName; }
};

struct XSPropName {
  const TypeInfo* Info;
  std::string InternalName;
  std::string ExternalName;
};

class TRemotableTypeRegistry {
public:
  // A registry that knows the runtime's XML Schema types.
  TRemotableTypeRegistry();
  TRemotableTypeRegistry(const TRemotableTypeRegistry&) = delete;
  TRemotableTypeRegistry& operator=(const TRemotableTypeRegistry&) = delete;

  // An empty name stands for the class's (or type's) own name.
  void RegisterXSClass(const TRemotableClass& cls, std::string_view uri = {}, std::string_view name = {},
                       std::string_view extName = {}, bool isScalar = false, TObjMultiOptions multiRefOpt = ocDefault);
  void RegisterXSInfo(const TypeInfo& info, std::string_view uri = {}, std::string_view name = {},
                      std::string_view extName = {});
  // Dropped when the type is not registered yet.
  void RegisterExternalPropName(const TypeInfo& info, std::string_view internalName, std::string_view externalName);

  std::optional<XSName> ClassToURI(const TRemotableClass& cls) const { return InfoToURI(cls); }
  std::optional<XSName> InfoToURI(const TypeInfo& info) const;
  // The first class (or type) registered under the namespace and wire name, or null.
  const TRemotableClass* URIToClass(std::string_view uri, std::string_view name) const;
  const TypeInfo* URIToInfo(std::string_view uri, std::string_view name) const;
  // The external name of a member, searched on the class and then on each of its ancestors; the member's own
  // name when none is registered.
  std::string GetExternalPropName(const TypeInfo& info, std::string_view internalName) const;

  bool IsRegistered(const TypeInfo& info) const;
  // Every entry and every external member name, in registration order.
  std::vector<XSRegistration> Entries() const;
  std::vector<XSPropName> ExternalPropNames() const;

  // Discards every registration but the built-in XML Schema types.
  void Reset();

private:
  // The registry's own copies of the texts it is given, packed in a few large blocks: the library registers about
  // a thousand types as it loads, and three heap strings each were a large share of that. Views of them stay
  // valid until Reset.
  class TextStore {
  public:
    std::string_view Keep(std::string_view text);
    void Clear();

  private:
    std::vector<std::unique_ptr<char[]>> blocks_;
    std::size_t used_ = 0, room_ = 0;
  };

  struct Entry {
    const TypeInfo* Info;
    std::string_view URI, Name, ExtName;
    bool IsScalar;
    TObjMultiOptions MultiRefOpt;
    std::string_view WireName() const { return ExtName.empty() ? Name : ExtName; }
  };
  struct PropEntry {
    const TypeInfo* Info;
    std::string_view InternalName, ExternalName;
  };
  struct WireKey {
    std::string_view URI, Name;
    bool operator==(const WireKey&) const = default;
  };
  struct PropKey {
    const TypeInfo* Info;
    std::string_view Name;
    bool operator==(const PropKey&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const WireKey& k) const;
    std::size_t operator()(const PropKey& k) const;
  };

  void Register(const TypeInfo& info, std::string_view uri, std::string_view name, std::string_view extName,
                bool isScalar, TObjMultiOptions multiRefOpt);
  void RegisterBuiltIns();
  const Entry* Find(const TypeInfo& info) const;
  const std::string_view* FindPropName(const TypeInfo& info, std::string_view internalName) const;

  mutable std::mutex lock_;
  TextStore texts_;
  std::string_view lastURI_; // a run of registrations shares its namespace: kept once
  std::vector<Entry> entries_;
  std::unordered_map<const TypeInfo*, std::size_t> byInfo_;
  std::unordered_map<WireKey, std::size_t, KeyHash> byWireName_; // first entry under namespace + wire name
  std::vector<PropEntry> propNames_;
  std::unordered_map<PropKey, std::size_t, KeyHash> propIndex_;
};

// The process's registry, created with the built-in types on first use.
TRemotableTypeRegistry& RemTypeRegistry();

} // namespace kelda::soap
