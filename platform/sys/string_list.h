#pragma once
// The runtime's list of texts: lines of SQL, NAME=VALUE parameter lists, memo lines, fields of a delimited
// line. Text joins the lines with CR LF and splits at CR LF, CR or LF; DelimitedText and CommaText read and
// write one line of fields as the runtime does (quotes, doubled quotes, and, unless StrictDelimiter, every
// character up to " " ending a field as well).

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace kelda {

class TStrings {
public:
  TStrings() = default;
  TStrings(std::initializer_list<std::string> lines);
  // A copy takes the lines and the parsing properties, not the event handler; assigning raises the target's.
  TStrings(const TStrings& other);
  TStrings& operator=(const TStrings& other);
  virtual ~TStrings() = default;

  int Count() const { return static_cast<int>(items_.size()); }
  bool Empty() const { return items_.empty(); }
  // Raise EListError "List index out of bounds (i)" outside 0 .. Count - 1.
  const std::string& Strings(int index) const;
  const std::string& operator[](int index) const { return Strings(index); }
  virtual void Put(int index, std::string value);
  void* Objects(int index) const;
  void PutObject(int index, void* object);

  int Add(std::string s) { return AddObject(std::move(s), nullptr); }
  virtual int AddObject(std::string s, void* object);
  void Append(std::string s) { Add(std::move(s)); }
  void AddStrings(const TStrings& other);
  virtual void Insert(int index, std::string s);
  void Delete(int index);
  void Clear();
  void Exchange(int a, int b);
  void Move(int from, int to);
  void Assign(const TStrings& other);
  // Changes between BeginUpdate and the matching EndUpdate (they nest) raise OnChange once, at the end.
  void BeginUpdate() { ++update_count_; }
  void EndUpdate();

  // Search compares without regard to case unless CaseSensitive is set.
  virtual int IndexOf(std::string_view s) const;
  int IndexOfName(std::string_view name) const;
  int IndexOfObject(const void* object) const;

  // NAME=VALUE lines. Setting a value of "" removes the line; a name that is absent adds one.
  std::string Names(int index) const;
  std::string ValueFromIndex(int index) const;
  std::string Values(std::string_view name) const;
  void SetValue(std::string_view name, std::string_view value);

  std::string Text() const;
  void SetText(std::string_view text);
  std::string DelimitedText() const;
  void SetDelimitedText(std::string_view text);
  // DelimitedText with "," and '"', whatever Delimiter and QuoteChar hold.
  std::string CommaText() const;
  void SetCommaText(std::string_view text);

  // Read as Windows-1252 unless a byte-order mark says UTF-8 or UTF-16; written as Windows-1252 with CR LF.
  void LoadFromFile(const std::string& file_name);
  void SaveToFile(const std::string& file_name) const;

  const std::vector<std::string>& Lines() const { return items_; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  char Delimiter = ',';
  char QuoteChar = '"';
  char NameValueSeparator = '=';
  bool StrictDelimiter = false;
  bool CaseSensitive = false;
  std::function<void()> OnChange;

protected:
  void Changed();
  void CheckIndex(int index) const;
  int CompareStrings(std::string_view a, std::string_view b) const;

  // Brackets one bulk change, also when it fails half-way.
  class UpdateGuard {
  public:
    explicit UpdateGuard(TStrings& list) : list_(list) { list_.BeginUpdate(); }
    ~UpdateGuard() { list_.EndUpdate(); }
    UpdateGuard(const UpdateGuard&) = delete;
    UpdateGuard& operator=(const UpdateGuard&) = delete;

  private:
    TStrings& list_;
  };

  std::vector<std::string> items_;
  std::vector<void*> objects_;
  int update_count_ = 0;
};

enum class TDuplicates { dupIgnore, dupAccept, dupError };
using enum TDuplicates;

class TStringList : public TStrings {
public:
  using TStrings::TStrings;

  // A sorted list keeps its order on Add (Insert raises) and finds by binary search.
  bool Sorted() const { return sorted_; }
  void SetSorted(bool sorted);
  TDuplicates Duplicates = dupIgnore;
  void Sort();
  int AddObject(std::string s, void* object) override;
  void Insert(int index, std::string s) override;
  void Put(int index, std::string value) override;
  int IndexOf(std::string_view s) const override;
  // Where s is or would be in a sorted list.
  bool Find(std::string_view s, int& index) const;

private:
  bool sorted_ = false;
};

} // namespace kelda
