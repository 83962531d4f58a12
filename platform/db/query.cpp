#include "platform/db/query.h"
#include "platform/sys/strutils.h"

#include "platform/db/database.h"
#include "platform/db/sql_parser.h"
#include "platform/db/update_sql.h"
#include "platform/engine/session.h"
#include "platform/sys/exceptions.h"

#include <algorithm>

namespace kelda {

TQuery::TQuery(TComponent* AOwner) : TDataSet(AOwner) {
  FSQL.OnChange = [this] { SQLChanged(); };
}

TQuery::~TQuery() {
  CloseForDestroy();
  UnPrepare();
  if (FRegisteredWith)
    FRegisteredWith->Detach(this);
  if (FUpdateObject)
    FUpdateObject->SetDataSet(nullptr);
}

void TQuery::SetDatabaseName(const std::string& Value) {
  if (Value == FDatabaseName)
    return;
  CheckInactive();
  UnPrepare();
  FDatabaseName = Value;
}

TDatabase* TQuery::Database() const {
  TDatabase* db = TDatabase::FindDatabase(FDatabaseName);
  if (!db)
    DatabaseError("Unknown database: " + FDatabaseName);
  return db;
}

void TQuery::SQLChanged() {
  Close();
  UnPrepare();
  FParsed = false;
}

void TQuery::EnsureParsed() {
  if (FParsed)
    return;
  std::string text;
  for (int i = 0; i < FSQL.Count(); ++i) {
    if (i)
      text += '\n';
    text += FSQL[i];
  }
  FText = FParams.ParseSQL(text, true);
  FParsed = true;
}

const std::string& TQuery::Text() const {
  const_cast<TQuery*>(this)->EnsureParsed();
  return FText;
}

TParams* TQuery::Params() {
  EnsureParsed();
  return &FParams;
}

Session& TQuery::ConnectedSession() {
  TDatabase* db = Database();
  if (!db->Connected())
    db->Open();
  if (FRegisteredWith != db) {
    UnPrepare();
    if (FRegisteredWith)
      FRegisteredWith->Detach(this);
    FRegisteredWith = db;
    db->Attach(this);
  }
  return db->GetSession();
}

Statement& TQuery::PreparedStatement(Session& session) {
  EnsureParsed();
  if (FStatement && FStatementSession != &session)
    UnPrepare();
  if (!FStatement) {
    if (db::IsBlankSQL(FText))
      DatabaseError("No SQL statement available");
    FStatement = session.Prepare(FText);
    FStatementSession = &session;
  } else {
    FStatement->Reset();
  }
  return *FStatement;
}

void TQuery::Prepare() {
  PreparedStatement(ConnectedSession());
}

void TQuery::DatabaseGone(TDatabase* Database) {
  if (FRegisteredWith != Database)
    return;
  UnPrepare();
  FRegisteredWith = nullptr;
}

void TQuery::UnPrepare() {
  // Nothing is read on a connection that goes: a dataset still open keeps the rows it holds.
  FCursors.clear();
  SetMoreRows(false);
  FStatement.reset();
  FStatementSession = nullptr;
  FParamUsedFor = nullptr;
}

namespace {
// Texts above this size are lent rather than copied; below it a copy costs less than the bookkeeping.
constexpr std::size_t LentTextSize = 4096;

bool Lendable(const TParam& p) {
  const std::string* text = p.Value().StringIf();
  return text && text->size() > LentTextSize && (p.ParamType() == ptInput || p.ParamType() == ptUnknown);
}
} // namespace

void TQuery::BindParams(Statement& statement, bool Lend) {
  const auto& names = statement.ParamNames();
  if (FParamUsedFor != &statement || FParamUsed.size() != static_cast<std::size_t>(FParams.Count())) {
    FParamUsed.assign(static_cast<std::size_t>(FParams.Count()), 0);
    for (int i = 0; i < FParams.Count(); ++i) {
      const std::string& name = FParams[i]->Name();
      FParamUsed[static_cast<std::size_t>(i)] =
          std::any_of(names.begin(), names.end(), [&](const std::string& n) { return SameText(n, name); });
    }
    FParamUsedFor = &statement;
  }
  for (int i = 0; i < FParams.Count(); ++i) {
    TParam* p = FParams[i];
    if (p->DataType() == ftUnknown && !p->Bound())
      DatabaseError("No value for parameter '" + p->Name() + "'");
    // A marker inside a comment is a parameter here but nothing the engine binds.
    if (!FParamUsed[static_cast<std::size_t>(i)])
      continue;
    if (p->Reserved() > 0) {
      statement.BindReserved(p->Name(), p->Reserved());
    } else if (p->IsBlob() && !p->IsNull()) {
      statement.BindBlob(p->Name(), p->AsBlob());
    } else if (Lend && Lendable(*p)) {
      statement.Bind(p->Name(), p->Lend());
      FLent.push_back(i);
    } else {
      statement.Bind(p->Name(), p->Value());
    }
  }
}

void TQuery::ReturnLent(Statement& statement) {
  for (int i : FLent)
    FParams[i]->Return(statement.TakeBound(FParams[i]->Name()));
  FLent.clear();
}

void TQuery::ReadBackParams(const Statement& statement) {
  const auto& names = statement.ParamNames();
  for (int i = 0; i < FParams.Count(); ++i) {
    TParam* p = FParams[i];
    if (p->ParamType() != ptOutput && p->ParamType() != ptInputOutput && p->ParamType() != ptResult)
      continue;
    if (std::any_of(names.begin(), names.end(), [&](const std::string& n) { return SameText(n, p->Name()); })) {
      Variant v = statement.BoundValue(p->Name());
      TFieldType type = p->DataType();
      p->SetValue(v);
      if (type != ftUnknown)
        p->SetDataType(type);
    }
  }
}

namespace {

// What a column's declared type tells; an expression's type is left unknown.
TFieldDef DeclaredDef(const ColumnInfo& column) {
  TFieldDef def;
  def.Name = column.Name;
  switch (column.Kind) {
  case ColumnKind::Varchar:
  case ColumnKind::Char:
    def.DataType = ftString;
    def.Size = column.Size;
    break;
  case ColumnKind::Number:
    // A whole-number column takes whole numbers only (its field refuses a value with decimals, which the column
    // would round): up to nine digits an integer field; whole numbers of more digits than a double holds exactly
    // (a 20-digit pallet id) a 64-bit one; between the two, as the original's drivers read them, a float field
    // (whose values stay doubles for the routines that look at their type) that knows its column is whole.
    def.DataType = column.Scale == 0 && column.Precision > 0 && column.Precision <= 9 ? ftInteger
                   : column.Precision > 15 && column.Scale <= 0                       ? ftLargeint
                                                                                      : ftFloat;
    def.Precision = column.Precision;
    def.Scale = column.Scale;
    break;
  case ColumnKind::Date:
    def.DataType = ftDateTime;
    break;
  case ColumnKind::Blob:
    def.DataType = ftOraBlob;
    break;
  case ColumnKind::Clob:
    def.DataType = ftOraClob;
    break;
  case ColumnKind::Unknown:
    break;
  }
  return def;
}

TFieldType TypeOfValue(TVarType type) {
  switch (type) {
  case varInteger:
  case varInt64:
  case varDouble:
  case varCurrency:
    return ftFloat;
  case varDate:
    return ftDateTime;
  case varBoolean:
    return ftBoolean;
  default:
    return ftString;
  }
}

} // namespace

void TQuery::DefineColumns(const Statement& statement) {
  const int columns = statement.ColumnCount();
  std::vector<TFieldDef> defs;
  // An expression or a text without a size: the type of its first value, and for text the longest one.
  std::vector<int> scanned;
  for (int i = 0; i < columns; ++i) {
    defs.push_back(DeclaredDef(statement.Column(i)));
    const TFieldDef& def = defs.back();
    if (def.DataType == ftUnknown || (def.DataType == ftString && def.Size <= 0))
      scanned.push_back(i);
  }
  std::vector<std::size_t> longest(static_cast<std::size_t>(columns), 0);
  std::vector<db::TPackedCell> cells;
  for (int r = 0; r < StoredRowCount() && !scanned.empty(); ++r) {
    const TDataSetRecord& record = StoredRow(r);
    db::IndexPacked(record.Packed, cells);
    std::erase_if(scanned, [&](int i) {
      const db::TPackedCell& cell = cells[static_cast<std::size_t>(i)];
      const TVarType type = db::PackedType(cell);
      if (type == varNull || type == varEmpty)
        return false;
      TFieldDef& def = defs[static_cast<std::size_t>(i)];
      if (def.DataType == ftUnknown)
        def.DataType = TypeOfValue(type);
      if (def.DataType != ftString)
        return true;
      const std::size_t size = type == varString ? cell.Size : db::PackedValue(record.Packed, cell).AsString().size();
      longest[static_cast<std::size_t>(i)] = std::max(longest[static_cast<std::size_t>(i)], size);
      return false;
    });
  }
  FieldDefs().Clear();
  for (int i = 0; i < columns; ++i) {
    TFieldDef& def = defs[static_cast<std::size_t>(i)];
    if (def.DataType == ftUnknown)
      def.DataType = ftString;
    if (def.DataType == ftString && def.Size <= 0)
      def.Size = std::max<int>(1, static_cast<int>(longest[static_cast<std::size_t>(i)]));
    // Two columns of one name keep the first; the second takes the runtime's "_1" suffix.
    std::string name = def.Name;
    for (int n = 1; FieldDefs().IndexOf(name) >= 0; ++n)
      name = def.Name + "_" + std::to_string(n);
    TFieldDef& added = FieldDefs().Add(name, def.DataType, def.Size, def.Required);
    added.Precision = def.Precision;
    added.Scale = def.Scale;
  }
}

namespace {
// The rows read at opening where the rest can be read later: a few screens of a grid.
constexpr int FirstFetch = 500;
// The bind of the place a statement of the reading starts at; no query of the library's binds a name of this form.
constexpr const char* FromBind = "KELDA_LINHA_INICIAL";

// Refuses to name a column it could not quote.
bool Quotable(const std::string& name) {
  return !name.empty() && name.find('"') == std::string::npos;
}

// The places of the rows whose keys match, read on the reading's snapshot, the keys alone.
class TKeySearch : public TDataSet::TRowSearch {
public:
  TKeySearch(std::unique_ptr<Statement> keys, std::int64_t from, std::vector<TField*> fields,
             std::vector<Variant> values, TLocateOptions options)
      : FKeys(std::move(keys)), FAt(from), FFields(std::move(fields)), FValues(std::move(values)), FOptions(options) {}
  std::int64_t Next() override {
    while (FKeys->Next()) {
      const std::int64_t at = FAt++;
      bool all = true;
      for (std::size_t i = 0; i < FFields.size() && all; ++i)
        all = TDataSet::MatchValue(*FFields[i], FKeys->Value(static_cast<int>(i)), FValues[i], FOptions);
      if (all)
        return at;
    }
    return -1;
  }

private:
  std::unique_ptr<Statement> FKeys;
  std::int64_t FAt;
  std::vector<TField*> FFields;
  std::vector<Variant> FValues;
  TLocateOptions FOptions;
};
} // namespace

void TQuery::InternalOpen() {
  Session& session = ConnectedSession();
  EnsureParsed();
  // Read apart, the query is read a few rows at a time; else (in memory, inside a transaction that has written,
  // a text that is no plain query) every row is read now, on the session's connection.
  std::unique_ptr<Statement> apart = db::IsBlankSQL(FText) ? nullptr : session.PrepareApart(FText);
  if (apart)
    FParamUsedFor = nullptr;
  Statement& st = apart ? *apart : PreparedStatement(session);
  BindParams(st);
  bool hasRow = st.Next();
  if (!st.IsQuery())
    DatabaseError("Error creating cursor handle");
  const int columns = st.ColumnCount();
  for (int read = 0; hasRow; hasRow = st.Next()) {
    AddRow(st, columns);
    if (apart && ++read == FirstFetch)
      break;
  }
  DefineColumns(st);
  FColumnNames.clear();
  for (int i = 0; i < columns; ++i)
    FColumnNames.push_back(st.Column(i).Name);
  SetMoreRows(apart && hasRow);
  if (apart && hasRow) {
    FCursors.push_back({std::move(apart), ReadCount()});
    // Known while the snapshot is there: whether the reading can let go of it and take another.
    CanReadAgain();
    SnapshotTaken();
  }
  FRegisteredWith->RegisterClient(this);
}

std::unique_ptr<Statement> TQuery::ReadAlongside(const std::string& Columns, std::int64_t From) const {
  if (FCursors.empty())
    return nullptr;
  auto* self = const_cast<TQuery*>(this);
  std::unique_ptr<Statement> st;
  try {
    st = self->ConnectedSession().PrepareAlongside(*FCursors.back().Reader, FromText(Columns));
  } catch (const EDatabaseError&) {
    return nullptr; // a text that does not make an inline view
  }
  if (!st)
    return nullptr;
  self->BindParams(*st);
  st->Bind(FromBind, Variant(From));
  return st;
}

// On its own lines: a comment ending the query's last line ends there.
std::string TQuery::FromText(const std::string& Columns) const {
  return "SELECT " + Columns + " FROM (\n" + FText + "\n) OFFSET :" + FromBind + " ROWS";
}

bool TQuery::CanReadAgain() const {
  // Worked out at opening when rows were left to read, so also known once the snapshot is let go.
  if (FAlongside == TAlongside::Unknown && !FCursors.empty())
    FAlongside = ReadAlongside("*", 0) ? TAlongside::Yes : TAlongside::No;
  return FAlongside == TAlongside::Yes && (!FCursors.empty() || ReadingPaused());
}

bool TQuery::PauseReading() {
  if (FCursors.empty())
    return true;
  if (!CanReadAgain())
    return false; // it could not read its rows again: it keeps them as it reads them
  FMark = FCursors.back().Reader->Snapshot();
  FCursors.clear(); // the connection goes back to the session's idle ones
  return true;
}

// Reading on from the rows known, as the next operation most likely asks.
TDataSet::TResumed TQuery::ResumeSnapshot() {
  std::unique_ptr<Statement> st = ConnectedSession().PrepareResumed(FromText("*"));
  if (!st)
    DatabaseError("The rows of the query can no longer be read");
  BindParams(*st);
  st->Bind(FromBind, Variant(ReadCount()));
  const bool same = st->Snapshot() == FMark;
  FCursors.push_back({std::move(st), ReadCount()});
  SnapshotTaken();
  return same ? TResumed::Same : TResumed::Changed;
}

TQuery::TCursor& TQuery::CursorAt(std::int64_t Position) {
  // Two are kept: the one reading on and the one reading a chunk again, so that walking either way reads each
  // row once.
  static constexpr std::size_t Kept = 2;
  for (std::size_t i = 0; i < FCursors.size(); ++i)
    if (FCursors[i].Next == Position) {
      std::rotate(FCursors.begin() + static_cast<std::ptrdiff_t>(i),
                  FCursors.begin() + static_cast<std::ptrdiff_t>(i) + 1, FCursors.end());
      return FCursors.back();
    }
  std::unique_ptr<Statement> st = ReadAlongside("*", Position);
  if (!st)
    DatabaseError("The rows of the query can no longer be read");
  FCursors.push_back({std::move(st), Position});
  if (FCursors.size() > Kept)
    FCursors.erase(FCursors.begin());
  return FCursors.back();
}

bool TQuery::ReadRowsAt(std::int64_t Position, int Count) {
  TCursor& cursor = CursorAt(Position);
  Statement& st = *cursor.Reader;
  const int columns = st.ColumnCount();
  try {
    for (int read = 0; read < Count; ++read) {
      if (!st.Next()) {
        cursor.Next = -1;
        return false;
      }
      StoreRow(cursor.Next++, st, columns);
    }
  } catch (...) {
    cursor.Next = -1; // stopped by the error; it still holds the snapshot
    throw;
  }
  return true;
}

std::unique_ptr<TDataSet::TRowSearch> TQuery::SearchRows(const std::vector<TField*>& Fields,
                                                         const std::vector<Variant>& Values, TLocateOptions Options,
                                                         std::int64_t From) {
  if (!CanReadAgain())
    return nullptr;
  std::string columns;
  for (const TField* f : Fields) {
    const std::string column = KeyColumn(*f);
    if (column.empty())
      return nullptr;
    columns += (columns.empty() ? "" : ", ") + column;
  }
  std::unique_ptr<Statement> keys = ReadAlongside(columns, From);
  if (!keys)
    return nullptr;
  return std::make_unique<TKeySearch>(std::move(keys), From, Fields, Values, Options);
}

// Each key a column of the result under its own name (not a calculated field, nor a second column of one name).
std::string TQuery::KeyColumn(const TField& Field) const {
  const int i = Field.FieldKind() == fkData ? Field.FieldNo() - 1 : -1;
  if (i < 0 || i >= static_cast<int>(FColumnNames.size()))
    return "";
  const std::string& name = FColumnNames[static_cast<std::size_t>(i)];
  return name == FieldDefs()[i].Name && Quotable(name) ? "\"" + name + "\"" : "";
}

namespace {
// A key the engine's "=" compares as Locate does: a number against a numeric column, a text against a text one.
bool PlainKey(const TField& field, const Variant& value) {
  switch (field.DataType()) {
  case ftSmallint:
  case ftInteger:
  case ftWord:
  case ftFloat:
  case ftCurrency:
  case ftBCD:
  case ftLargeint:
  case ftAutoInc:
    return value.IsNumeric();
  case ftString:
  case ftFixedChar:
  case ftWideString:
    return value.Type() == varString && !value.IsNullOrEmpty();
  default:
    return false;
  }
}
} // namespace

std::unique_ptr<Statement> TQuery::ReadKeyed(const std::string& Columns, const std::vector<TField*>& Fields,
                                             const std::vector<Variant>& Values, const char* Limit) const {
  std::string where;
  for (std::size_t i = 0; i < Fields.size(); ++i) {
    const std::string column = KeyColumn(*Fields[i]);
    if (column.empty() || !PlainKey(*Fields[i], Values[i]))
      return nullptr;
    where += (i ? " AND " : "") + column + " = :KELDA_CHAVE_" + std::to_string(i);
  }
  const std::string text = "SELECT " + Columns + " FROM (\n" + FText + "\n) WHERE " + where + Limit;
  std::unique_ptr<Statement> st;
  try {
    st = const_cast<TQuery*>(this)->ConnectedSession().PrepareAlongside(*FCursors.back().Reader, text);
  } catch (const EDatabaseError&) {
    return nullptr;
  }
  if (!st)
    return nullptr;
  const_cast<TQuery*>(this)->BindParams(*st);
  for (std::size_t i = 0; i < Values.size(); ++i)
    st->Bind("KELDA_CHAVE_" + std::to_string(i), Values[i]);
  return st;
}

// The only row with those keys is the one found there: read alone, as an index finds it, not its chunk.
bool TQuery::ReadMatchingRow(std::int64_t Position, const std::vector<TField*>& Fields,
                             const std::vector<Variant>& Values, TLocateOptions Options) {
  if (Options != 0 || !CanReadAgain())
    return false;
  std::unique_ptr<Statement> count = ReadKeyed("1", Fields, Values, " FETCH FIRST 2 ROWS ONLY");
  int rows = 0;
  while (count && count->Next())
    ++rows;
  if (rows != 1)
    return false;
  std::unique_ptr<Statement> row = ReadKeyed("*", Fields, Values, "");
  if (!row || !row->Next())
    return false;
  StoreRow(Position, *row, row->ColumnCount());
  return true;
}

void TQuery::ReadingDone() {
  FCursors.clear(); // the snapshot goes with the last of them
}

void TQuery::InternalClose() {
  FCursors.clear();
  FAlongside = TAlongside::Unknown;
  if (FRegisteredWith)
    FRegisteredWith->UnregisterClient(this);
}

void TQuery::ExecSQL() {
  Session& session = ConnectedSession();
  Statement& st = PreparedStatement(session);
  try {
    BindParams(st, true);
    FRowsAffected = st.Execute();
  } catch (...) {
    ReturnLent(st);
    throw;
  }
  ReturnLent(st);
  ReadBackParams(st);
}

std::unique_ptr<BlobWriter> TQuery::OpenInsertedBlob(const std::string& Table, const std::string& Column) {
  Session& session = ConnectedSession();
  return std::make_unique<BlobWriter>(session, Table, Column, session.LastInsertRowid());
}

void TQuery::SetUpdateObject(TUpdateSQL* Value) {
  if (Value == FUpdateObject)
    return;
  TUpdateSQL* previous = FUpdateObject;
  FUpdateObject = Value;
  if (previous && previous->DataSet() == this)
    previous->SetDataSet(nullptr);
  if (Value && Value->DataSet() != this)
    Value->SetDataSet(this);
}

bool TQuery::CanModify() const {
  return CachedUpdates() && FUpdateObject != nullptr;
}

void TQuery::ApplyUpdates() {
  CheckActive();
  if (!CachedUpdates())
    DatabaseError("Cannot perform this operation when cached updates are disabled");
  if (State() == dsEdit || State() == dsInsert)
    Post();
  std::vector<TPendingChange> changes = PendingChanges();
  if (changes.empty())
    return;
  if (!FUpdateObject)
    DatabaseError("Cannot apply cached updates without an update object");
  Session& session = ConnectedSession();
  // The changes of one call stand or fall together, so a corrected cache can be applied again from the start:
  // in the caller's transaction through a savepoint, else in a transaction of their own.
  static constexpr const char* Savepoint = "KELDA_APPLY_UPDATES";
  bool own = !session.InTransaction();
  if (own)
    session.StartTransaction();
  else
    session.Savepoint(Savepoint);
  // A block among the statements may have ended the transaction itself (COMMIT or ROLLBACK inside it).
  try {
    for (const TPendingChange& c : changes) {
      TUpdateKind kind = c.Status == usInserted ? ukInsert : c.Status == usDeleted ? ukDelete : ukModify;
      FUpdateObject->Apply(kind, *c.Record);
    }
  } catch (...) {
    if (session.InTransaction()) {
      if (own) {
        session.Rollback();
      } else {
        session.RollbackTo(Savepoint);
        session.Release(Savepoint);
      }
    }
    throw;
  }
  bool stillOpen = session.InTransaction();
  if (stillOpen) {
    if (own)
      session.Commit();
    else
      session.Release(Savepoint);
  }
  MarkApplied(changes, !own && stillOpen);
}

} // namespace kelda
