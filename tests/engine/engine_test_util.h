#pragma once
// Rows of a result as text, so tests compare with what Oracle returns: "a|b" per row, NULL for null,
// numbers in their shortest form, dates as "YYYY-MM-DD HH:MM:SS".

#include "platform/engine/session.h"

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace kelda::test {

inline std::string Cell(const Variant& v) {
  switch (v.Type()) {
  case varNull:
  case varEmpty:
    return "NULL";
  case varInteger:
  case varInt64:
    return std::to_string(v.AsInt64());
  case varDouble: {
    char buf[40];
    auto r = std::to_chars(buf, buf + sizeof buf, v.AsFloat());
    return std::string(buf, r.ptr);
  }
  case varDate: {
    int y, m, d, h, mi, s, ms;
    DecodeDateTime(v.AsDateTime(), y, m, d, h, mi, s, ms);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d, h, mi, s);
    return buf;
  }
  default:
    return v.AsString();
  }
}

inline std::vector<std::string> Rows(Session& s, std::string_view sql, const Params& params = {}) {
  ResultSet r = s.Query(sql, params);
  std::vector<std::string> out;
  for (const auto& row : r.Rows) {
    std::string line;
    for (std::size_t i = 0; i < row.size(); ++i)
      line += (i ? "|" : "") + Cell(row[i]);
    out.push_back(line);
  }
  return out;
}

inline std::string One(Session& s, std::string_view sql, const Params& params = {}) {
  return Cell(s.QueryValue(sql, params));
}

// The Oracle code of what the statement raises, 0 when it runs.
inline int ErrorCode(Session& s, std::string_view sql, const Params& params = {}) {
  try {
    Statement st(s, sql);
    st.Bind(params);
    while (st.Next()) {
      for (int i = 0; i < st.ColumnCount(); ++i)
        st.Value(i);
    }
    return 0;
  } catch (const EOracleError& e) {
    return e.Code();
  }
}

// A folder of its own under the temporary folder for a database on disk, removed with everything in it.
class TempFolder {
public:
  TempFolder() {
    path_ = std::filesystem::temp_directory_path() /
            ("kelda_engine_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
    std::filesystem::remove_all(path_);
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  std::string str() const { return path_.string(); }
  std::filesystem::path path() const { return path_; }

private:
  static inline int counter_ = 0;
  std::filesystem::path path_;
};

} // namespace kelda::test
