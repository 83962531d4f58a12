#pragma once
// Parameter markers of the access layer's SQL: ":NAME" and ":1" anywhere outside string literals and quoted
// identifiers (comments included, so an inactive optional block can hide one only by doubling its colon),
// and "::" for one literal colon in the text sent.

#include <string>
#include <string_view>
#include <vector>

namespace kelda::db {

struct TParsedSQL {
  std::string Text;               // what goes to the engine: markers kept, "::" turned into ":"
  std::vector<std::string> Names; // each parameter once, in the order of its first occurrence, as written there
};

TParsedSQL ParseSQL(std::string_view sql);

// True when the text holds nothing but blanks and comments: such a statement does nothing.
bool IsBlankSQL(std::string_view sql);

// True for a PL/SQL block (BEGIN or DECLARE first, after blanks and comments).
bool IsPLSQLBlock(std::string_view sql);

// A plain "UPDATE table SET target = value, ... [WHERE condition]" taken apart at its top level (outside
// literals, comments and parentheses), each part as written.
struct TUpdateStatement {
  std::string Table; // the table and its alias, if any
  struct TAssignment {
    std::string Target;
    std::string Value;
  };
  std::vector<TAssignment> Sets;
  std::string SetText; // the whole assignment list
  std::string Where;   // empty when the statement has no WHERE
};

// Empty Table when the text is no such statement (a block, a sub-query target list, a RETURNING clause ...).
TUpdateStatement SplitUpdate(std::string_view sql);

} // namespace kelda::db
