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
  // Nothing is read on a connection that goes: a dataset still open keeps the rows it fetched.
  FCursor.reset();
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
} // namespace

void TQuery::InternalOpen() {
  Session& session = ConnectedSession();
  EnsureParsed();
  // Read apart, the query is read a few rows at a time; else (in memory, inside a transaction that has written,
  // a text that is no plain query) every row is read now, on the session's connection.
  if (!db::IsBlankSQL(FText))
    FCursor = session.PrepareApart(FText);
  if (FCursor)
    FParamUsedFor = nullptr;
  Statement& st = FCursor ? *FCursor : PreparedStatement(session);
  BindParams(st);
  bool hasRow = st.Next();
  if (!st.IsQuery())
    DatabaseError("Error creating cursor handle");
  const int columns = st.ColumnCount();
  for (int read = 0; hasRow; hasRow = st.Next()) {
    AddRow(st, columns);
    if (FCursor && ++read == FirstFetch)
      break;
  }
  DefineColumns(st);
  SetMoreRows(FCursor && hasRow);
  if (!hasRow)
    FCursor.reset();
  FRegisteredWith->RegisterClient(this);
}

bool TQuery::FetchMore(int Rows) {
  if (!FCursor)
    return false;
  const int columns = FCursor->ColumnCount();
  try {
    for (int read = 0; read < Rows; ++read) {
      if (!FCursor->Next()) {
        FCursor.reset();
        return false;
      }
      AddRow(*FCursor, columns);
    }
  } catch (...) {
    FCursor.reset();
    throw;
  }
  return true;
}

void TQuery::InternalClose() {
  FCursor.reset();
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
