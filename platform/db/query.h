#pragma once
// A statement on a database alias: rows read into the dataset, or a statement executed; parameters parsed
// from the SQL; cached changes written through an update object.
//
// The reading of a query read apart (Session::PrepareApart: on disk, outside a transaction that has written, a
// plain query) is a set of statements on one snapshot: the first one, opened with the query, read FirstFetch rows
// at opening; each other one is the query as an inline view read from a place on ("SELECT * FROM (query) OFFSET
// :n ROWS", Session::PrepareAlongside), to read on past a Locate's jump or to read a chunk of rows let go again, or
// its keys alone, for a Locate to ask where its rows are. Rows are known by their places in that snapshot, which
// stays until every row is read and held or the query closes; a reading that kept no snapshot would have to find its
// rows again by their keys instead (ReadRowsAt, SearchRows and ReadMatchingRow are all that knows how the rows are
// read; TDataSet knows rows only by place, and trusts a place, and a Locate's one matching row, to stay put while
// the reading lasts).

#include "platform/classes/component_ref.h"
#include "platform/db/dataset.h"
#include "platform/db/params.h"
#include "platform/engine/blob.h"
#include "platform/engine/session.h"
#include "platform/sys/string_list.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kelda {

class Session;
class Statement;
class TDatabase;
class TUpdateSQL;
struct ColumnInfo;

class TQuery : public TDataSet {
public:
  explicit TQuery(TComponent* AOwner);
  ~TQuery() override;
  const char* ClassName() const override { return "TQuery"; }

  const std::string& DatabaseName() const { return FDatabaseName; }
  void SetDatabaseName(const std::string& Value);
  // The database of the alias; raises when no database has that name.
  TDatabase* Database() const;

  // Changing the lines closes the query and parses its parameters again, keeping the values of those whose
  // names remain.
  TStringList* SQL() { return &FSQL; }
  const TStringList* SQL() const { return &FSQL; }
  // The text sent to the engine.
  const std::string& Text() const;

  TParams* Params();
  const TParams* Params() const { return const_cast<TQuery*>(this)->Params(); }
  TParam* ParamByName(const std::string& Name) { return Params()->ParamByName(Name); }
  int ParamCount() const { return Params()->Count(); }

  void ExecSQL();
  std::int64_t RowsAffected() const { return FRowsAffected; }
  // The value a parameter reserved (TParam::SetAsReserved) in the row the last ExecSQL inserted, to be
  // written in pieces; Table is "SCHEMA.TABLE" as the statement names it.
  std::unique_ptr<BlobWriter> OpenInsertedBlob(const std::string& Table, const std::string& Column);
  void Prepare();
  void UnPrepare();
  bool Prepared() const { return FStatement != nullptr; }
  // Told by a database that is being destroyed.
  void DatabaseGone(TDatabase* Database);

  TUpdateSQL* UpdateObject() const { return FUpdateObject; }
  void SetUpdateObject(TUpdateSQL* Value);
  // Editable through the cache when there is an update object, whatever the SQL.
  bool CanModify() const override;
  // Writes every cached change, in the order made, through the update object. On the first error nothing
  // of this call stays written and the whole cache stays pending.
  void ApplyUpdates();

protected:
  void InternalOpen() override;
  void InternalClose() override;
  bool CanReadAgain() const override;
  bool ReadRowsAt(std::int64_t Position, int Count) override;
  std::unique_ptr<TRowSearch> SearchRows(const std::vector<TField*>& Fields, const std::vector<Variant>& Values,
                                         TLocateOptions Options, std::int64_t From) override;
  bool ReadMatchingRow(std::int64_t Position, const std::vector<TField*>& Fields, const std::vector<Variant>& Values,
                       TLocateOptions Options) override;
  void ReadingDone() override;
  bool PauseReading() override;
  TResumed ResumeSnapshot() override;

private:
  void SQLChanged();
  // The parameters are parsed when next needed, so a change made line by line is read once, whole.
  void EnsureParsed();
  Session& ConnectedSession();
  Statement& PreparedStatement(Session& session);
  // Lend: large input texts move to the statement for one execution instead of being copied (ReturnLent).
  void BindParams(Statement& statement, bool Lend = false);
  void ReturnLent(Statement& statement);
  void ReadBackParams(const Statement& statement);
  // The definitions of the result's columns: by their declared types, else by the values read.
  void DefineColumns(const Statement& statement);
  // A statement of the reading: the query as an inline view, read from the place `From` on (its columns all, or
  // those given); null when it cannot be read alongside.
  std::unique_ptr<Statement> ReadAlongside(const std::string& Columns, std::int64_t From) const;
  std::string FromText(const std::string& Columns) const;
  // A statement of the reading over the rows whose key columns equal the values (null: it cannot be made).
  std::unique_ptr<Statement> ReadKeyed(const std::string& Columns, const std::vector<TField*>& Fields,
                                       const std::vector<Variant>& Values, const char* Limit) const;
  // The key's column in the result, quoted ("" when a key is not a column of its own under its name).
  std::string KeyColumn(const TField& Field) const;
  struct TCursor;
  TCursor& CursorAt(std::int64_t Position);

  std::string FDatabaseName;
  TStringList FSQL;
  std::string FText;
  TParams FParams;
  bool FParsed = true;
  std::int64_t FRowsAffected = -1;
  ComponentRef<TUpdateSQL> FUpdateObject;
  std::unique_ptr<Statement> FStatement;
  Session* FStatementSession = nullptr;
  // The statements of the reading (read apart): the last used last; each knows the place of its next row (-1: it has
  // read its last one; it keeps the snapshot all the same).
  struct TCursor {
    std::unique_ptr<Statement> Reader;
    std::int64_t Next = 0;
  };
  std::vector<TCursor> FCursors;
  SnapshotMark FMark;                    // of the snapshot let go, while the reading waits for its next turn
  std::vector<std::string> FColumnNames; // the result's columns as the statement names them
  mutable enum class TAlongside { Unknown, Yes, No } FAlongside = TAlongside::Unknown;
  // Which parameters the prepared statement binds (a marker in a comment binds nothing), worked out once
  // per statement: a statement run for every line of a file binds by position.
  std::vector<char> FParamUsed;
  const Statement* FParamUsedFor = nullptr;
  std::vector<int> FLent; // the parameters whose value the statement holds during ExecSQL
  TDatabase* FRegisteredWith = nullptr;
};

} // namespace kelda
