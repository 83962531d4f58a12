#pragma once
// A JSON reader: UTF-8 text into a value tree. Text that is not JSON gives no tree rather than an exception.
// Objects keep their members in the order written, duplicates included, and numbers keep the text they were
// written with ("12.50" stays "12.50").

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelda {

class TJSONValue;

struct TJSONPair {
  const std::string& JsonString; // the member's name
  const TJSONValue& JsonValue;
};

class TJSONValue {
public:
  enum class Kind { Null, True, False, Number, String, Array, Object };

  Kind kind() const { return kind_; }
  bool IsArray() const { return kind_ == Kind::Array; }
  bool IsObject() const { return kind_ == Kind::Object; }

  // The value as text: a string unescaped, a number as written, "true", "false" or "null"; "" for arrays and
  // objects.
  std::string Value() const;
  // The value written back as compact JSON.
  std::string ToString() const;

  // Elements of an array or members of an object; 0 for anything else.
  int Count() const { return static_cast<int>(items_.size()); }
  // Raise EListError outside 0 .. Count - 1 (and on values that have no elements).
  const TJSONValue& Items(int index) const;
  TJSONPair Pairs(int index) const;
  // The first member of that name, nullptr when there is none.
  const TJSONValue* GetValue(std::string_view name) const;

private:
  friend class JsonTreeBuilder;
  explicit TJSONValue(Kind kind) : kind_(kind) {}
  void WriteTo(std::string& out) const;

  Kind kind_;
  std::string text_;
  std::vector<TJSONValue> items_;
  std::vector<std::string> names_; // of an object's members
};

// Nesting deeper than this is refused as no JSON, so that no text can exhaust the stack.
inline constexpr int kMaxJSONDepth = 512;

// The tree, or nullptr when the text is not one JSON value.
std::unique_ptr<TJSONValue> ParseJSONValue(std::string_view utf8);

// The elements of a JSON array as the spans of the text they are written in (blanks around them left out),
// the whole text checked as JSON first without building a tree: a long array can then be parsed one element
// at a time. nullopt when the text is not one JSON value or its root is not an array.
std::optional<std::vector<std::string_view>> JSONArrayElements(std::string_view utf8);

// A member of a JSON object: its name unescaped and the span of the text its value is written in.
struct TJSONMemberText {
  std::string Name;
  std::string_view Value;
};

// The members of a root object in the order written (duplicates included), checked as JSON first without a
// tree, so that a large member (a long array) can be split in turn and each part parsed on its own. nullopt
// when the text is not one JSON value or its root is not an object.
std::optional<std::vector<TJSONMemberText>> JSONObjectMembers(std::string_view utf8);

} // namespace kelda
