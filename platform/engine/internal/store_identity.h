#pragma once
// A database and its sequences' store belong together, and the store is never behind its database.
//
// The rule. A store may hand out values to a database only when
//   1. it carries the database's identity: a random name both files are given when the database is made, and
//   2. for every sequence it stands at or past the mark the database holds of it: the end of the latest block of
//      values any session reserved before a commit of its that wrote. A session records the blocks it reserved
//      since its last such commit inside the commit itself, so every row that holds a sequence's value was
//      committed with a mark at or past that value.
// Any other store (another folder's, an older copy, one whose log was lost after a crash) would hand out values
// the rows already hold: it is refused by name, saying how to restore the pair, and hands out nothing. A store
// ahead of the marks only leaves gaps, as a session that ends with values of its blocks unused does.
//
// A database made before the identity carries none and has no marks: the first commit that records a mark gives it
// its store's identity (giving the store one first when it has none either), and from then on the rule holds.
// Defining a sequence again or dropping it takes its mark away with its old values.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace kelda::engine {

// A sequence's mark: values before Until (after it, for a descending sequence) may be held by committed rows.
struct SequenceMark {
  std::string Schema;
  std::string Name;
  std::int64_t Until = 0;
  std::int64_t Increment = 1;
  std::int64_t Start = 0; // the definition the block was reserved under: a mark of an earlier one is not recorded
};

// A new identity: 32 hexadecimal digits from the system's random source.
std::string NewStoreIdentity();

// --- the database's side, on a connection to the database file
// Its identity; empty when it has none.
std::string DatabaseIdentity(sqlite3* db);
// Its marks; none when it has none.
std::vector<SequenceMark> DatabaseMarks(sqlite3* db);
// Inside the committing transaction of `db`: the database takes `identity` when it has none, and each mark whose
// sequence is still defined as when its block was reserved moves forward to it (never back).
void RecordMarks(sqlite3* db, const std::string& identity, const std::vector<SequenceMark>& marks);
// A sequence defined again or dropped, inside the definition's transaction: its mark goes.
void ForgetMark(sqlite3* db, std::string_view schema, std::string_view name);
// The identity table of a database being made, with its identity, through `db` (native SQLite text of the
// schema's catalog names; `prefix` is the attached database's name and a dot, or empty).
std::string IdentityTableSql(const std::string& prefix, const std::string& identity);

// --- the store's side, on a connection to the store file
std::string StoreIdentity(sqlite3* store);
// Gives the store `identity` unless it has one; answers the one it has then.
std::string SetStoreIdentity(sqlite3* store, const std::string& identity);

// --- the rule: raises ORA-01157 naming the store, what is wrong and how to restore the pair
using StoreValue = bool (*)(void* context, const SequenceMark& mark, std::int64_t& next);
void CheckStore(const std::string& storePath, const std::string& storeIdentity, const std::string& databaseIdentity,
                const std::vector<SequenceMark>& marks, StoreValue valueOf, void* context);
// The same for two files apart from any session (a copy to restore, a folder to check): the store's next value of
// each marked sequence read from its file.
void CheckStoreFile(const std::string& storePath, sqlite3* store, sqlite3* db);

// How an operator puts the pair back, as every refusal of a store says it.
extern const char* const RestorePairAdvice;

} // namespace kelda::engine
