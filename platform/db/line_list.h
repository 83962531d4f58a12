#pragma once
// A list of text lines with the runtime's string-list operations, used for SQL texts and NAME=VALUE
// parameter lists; it tells its owner when it changes.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kelda {

class TLineList {
public:
  TLineList() = default;
  TLineList(std::initializer_list<std::string> lines) : FLines(lines) {}

  int Count() const { return static_cast<int>(FLines.size()); }
  const std::string& Strings(int Index) const;
  const std::string& operator[](int Index) const { return Strings(Index); }
  void SetStrings(int Index, const std::string& S);

  int Add(const std::string& S);
  void Insert(int Index, const std::string& S);
  void Delete(int Index);
  void Clear();
  // Whole lines, exact case; -1 when absent.
  int IndexOf(std::string_view S) const;

  // Every line followed by carriage return and line feed.
  std::string Text() const;
  // Carriage return, line feed or both end a line.
  void SetText(std::string_view Text);
  // The lines joined by line feeds, without a final one.
  std::string Joined() const;
  void Assign(const TLineList& Source);
  void Assign(const std::vector<std::string>& Lines);
  const std::vector<std::string>& Lines() const { return FLines; }

  // NAME=VALUE lines: names are matched without regard to case; the value of a missing name is empty.
  std::string Names(int Index) const;
  std::string ValueFromIndex(int Index) const;
  int IndexOfName(std::string_view Name) const;
  std::string Values(std::string_view Name) const;
  // Setting an empty value removes the line, as the runtime does.
  void SetValues(std::string_view Name, const std::string& Value);

  // Changes inside an update bracket are told once, at its end.
  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate();

  std::function<void()> OnChange;

private:
  void Changed();

  std::vector<std::string> FLines;
  int FUpdateCount = 0;
  bool FPendingChange = false;
};

} // namespace kelda
