#include "platform/engine/session.h"

#include "platform/engine/internal/decimal.h"
#include "platform/engine/internal/engine_core.h"
#include "platform/engine/internal/folder_files.h"
#include "platform/engine/internal/lob_packing.h"
#include "platform/engine/internal/oracle_format.h"
#include "platform/engine/internal/plsql.h"
#include "platform/engine/internal/sequence_store.h"
#include "platform/engine/internal/sql_lexer.h"
#include "platform/engine/internal/sqlite_library.h"
#include "platform/engine/internal/store_identity.h"
#include "platform/sys/c_locale.h"
#include "platform/sys/system_error.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <mutex>
#include <set>
#include <stdexcept>

namespace kelda {

using engine::StatementKind;

// ---------------------------------------------------------------------------------------------------------
// Types

ColumnInfo ParseOracleType(std::string_view declared) {
  ColumnInfo info;
  info.DeclaredType = std::string(declared);
  std::string upper = UpperCase(declared);
  std::string base;
  std::size_t i = 0;
  while (i < upper.size() && (IsAsciiAlnum(upper[i]) || upper[i] == '_'))
    base += upper[i++];
  std::vector<int> sizes;
  std::size_t open = upper.find('(');
  if (open != std::string::npos) {
    std::size_t j = open + 1;
    while (j < upper.size() && upper[j] != ')') {
      while (j < upper.size() && (upper[j] == ' ' || upper[j] == ','))
        ++j;
      int value = 0;
      bool any = false;
      while (j < upper.size() && IsAsciiDigit(upper[j])) {
        value = std::min(value * 10 + (upper[j++] - '0'), 1000000); // sizes past any type's stay large
        any = true;
      }
      if (any)
        sizes.push_back(value);
      while (j < upper.size() && upper[j] != ',' && upper[j] != ')' && !IsAsciiDigit(upper[j]))
        ++j;
    }
  }
  if (base == "VARCHAR2" || base == "VARCHAR" || base == "NVARCHAR2" || base == "TEXT" || base == "LONG") {
    info.Kind = ColumnKind::Varchar;
    info.Size = sizes.empty() ? 0 : sizes[0];
  } else if (base == "CHAR" || base == "NCHAR") {
    info.Kind = ColumnKind::Char;
    info.Size = sizes.empty() ? 1 : sizes[0];
  } else if (base == "NUMBER" || base == "NUMERIC" || base == "DECIMAL" || base == "INTEGER" || base == "INT" ||
             base == "SMALLINT" || base == "FLOAT" || base == "REAL" || base == "DOUBLE") {
    info.Kind = ColumnKind::Number;
    if (!sizes.empty())
      info.Precision = sizes[0];
    if (sizes.size() > 1)
      info.Scale = sizes[1];
    else if (!sizes.empty())
      info.Scale = 0;
    if (base == "INTEGER" || base == "INT" || base == "SMALLINT") {
      info.Scale = 0;
    }
  } else if (base == "DATE" || base == "TIMESTAMP") {
    info.Kind = ColumnKind::Date;
  } else if (base == "CLOB" || base == "NCLOB") {
    info.Kind = ColumnKind::Clob;
  } else if (base == "BLOB" || base == "RAW" || base == "LONGRAW") {
    info.Kind = ColumnKind::Blob;
  }
  return info;
}

int ResultSet::ColumnIndex(std::string_view name) const {
  std::string upper = UpperCase(name);
  for (std::size_t i = 0; i < Columns.size(); ++i)
    if (UpperCase(Columns[i].Name) == upper)
      return static_cast<int>(i);
  return -1;
}

namespace engine {
// What a statement reaches of its session's insides, and no more: whether it is on disk, the writer turn and
// commit of a write's own transaction, the end of a transaction a failure rolled back, the sequences' marks, the
// moment its clock functions read and the return of the connection it read apart on.
class StatementAccess {
  friend class kelda::Statement;
  static bool Shared(const Session& session) { return session.shared_; }
  static void BeginWrite(Session& session) { session.BeginWrite(); }
  static void CommitWork(Session& session) { session.CommitWork(); }
  // A failed step may have rolled SQLite's transaction back: then the session's transaction has ended.
  static void FailureSeen(Session& session) {
    if (session.transaction_.State == Session::TransactionState::Writing && sqlite3_get_autocommit(session.db_))
      session.TransactionEnded(false);
  }
  static bool HoldsUnrecordedMarks(const Session& session) {
    return session.sequences_ && session.sequences_->HasUnrecorded();
  }
  static SequenceStore& Sequences(Session& session) { return session.Sequences(); }
  static std::optional<TDateTime>*& Moment(Session& session) { return session.statementMoment_; }
  static void ReturnReader(Session& session, std::shared_ptr<ReadConnection> reader) {
    session.ReturnReader(std::move(reader));
  }
};
} // namespace engine

using Access = engine::StatementAccess;

// ---------------------------------------------------------------------------------------------------------
// Statement

Statement::Statement(Session& session, std::string_view oracleText) : session_(session) {
  Construct(oracleText);
}

Statement::Statement(Session& session, std::string_view oracleText, std::shared_ptr<engine::ReadConnection> reader)
    : session_(session), reader_(std::move(reader)) {
  try {
    Construct(oracleText);
  } catch (...) {
    Access::ReturnReader(session_, std::move(reader_));
    throw;
  }
}

SnapshotMark Statement::Snapshot() const {
  return reader_ ? SnapshotMark{reader_->Serial(), reader_->Version()} : SnapshotMark{};
}

sqlite3* Statement::Db() const {
  return reader_ ? reader_->Handle() : session_.Handle();
}

// A statement on a read-only connection of its own keeps its prepared text with that connection: the session's
// kept statements belong to the session's connection.
void Statement::GiveBack(const std::string& sql, sqlite3_stmt* stmt) {
  if (reader_)
    reader_->ReturnStatement(sql, stmt);
  else
    session_.Core().ReturnStatement(sql, stmt);
}

void Statement::Construct(std::string_view oracleText) {
  try {
    Start(oracleText);
  } catch (const EOracleError& e) {
    // A table another session made after this text was translated, or a session-private table or view
    // another session defined after this one opened: learn it, once.
    if (e.Code() != ora::MissingTable)
      throw;
    if (session_.Core().CatalogGrew()) {
      session_.SchemaChanged();
    } else if (translation_ && translation_->Unresolved) {
      // Translated again against the file's catalog as it is now.
      session_.Core().Cache.erase(std::string(oracleText));
      session_.Core().ForgetShapes();
    } else {
      throw;
    }
    Start(oracleText);
  }
}

void Statement::Start(std::string_view oracleText) {
  if (stmt_) {
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
  }
  numericForm_.clear();
  stepping_ = false;
  bindCursor_ = 0;
  binds_.clear();
  held_.clear();
  lent_.clear();
  reserved_.clear();
  retired_.clear();
  secret_.clear();
  translation_ = session_.Translated(oracleText);
  // The trace shares the translation's names rather than copying them for each execution.
  names_ = {translation_, &translation_->ParamNames};
  binds_.resize(translation_->ParamNames.size());
  held_.resize(binds_.size());
  for (std::size_t i = 0; i < binds_.size(); ++i) {
    binds_[i].Name = translation_->ParamNames[i];
    binds_[i].Value = Variant::Null();
    if (engine::IsSecretName(binds_[i].Name)) {
      secret_.resize(binds_.size());
      secret_[i] = true;
    }
  }
  PlanSlots();
  Prepare();
}

void Statement::PlanSlots() {
  const auto& targets = translation_->BindTargets;
  plans_.assign(binds_.size(), SlotPlan{});
  for (std::size_t i = 0; i < plans_.size() && i < targets.size(); ++i) {
    const ColumnInfo& target = targets[i];
    SlotPlan& plan = plans_[i];
    switch (target.Kind) {
    case ColumnKind::Number: {
      plan.Kind = SlotPlan::Target::Number;
      const int room = target.Precision - std::max(target.Scale, 0); // digits before the point
      plan.AnyInteger = target.Precision <= 0 || room >= 19;
      plan.IntegerBound = 1; // none before the point: only zero
      for (int d = 0; d < room && d < 19; ++d)
        plan.IntegerBound *= 10;
      plan.DoubleBound = target.Precision <= 0 ? std::numeric_limits<double>::infinity() : engine::PowerOfTen(room);
      plan.ScalePower = target.Scale >= 0 && target.Scale <= 9 ? engine::PowerOfTen(target.Scale) : 0;
      break;
    }
    case ColumnKind::Varchar:
      plan.Kind = SlotPlan::Target::Varchar;
      plan.Size = target.Size > 0 ? static_cast<std::size_t>(target.Size) : 0;
      break;
    case ColumnKind::Char:
      plan.Kind = SlotPlan::Target::Char;
      break;
    case ColumnKind::Date:
      plan.Kind = SlotPlan::Target::Date;
      break;
    default:
      break;
    }
  }
}

Statement::~Statement() {
  if (implicit_) {
    sqlite3_reset(stmt_);
    try {
      EndImplicit();
    } catch (...) { // the write is rolled back: nothing of it stays, and its caller has let it go
    }
  }
  if (stmt_)
    GiveBack(numericForm_.empty() ? translation_->Sqlite : numericForm_, stmt_);
  if (reader_)
    Access::ReturnReader(session_, std::move(reader_));
}

void Statement::Prepare() {
  schemaGeneration_ = session_.SchemaGeneration();
  if (translation_->Kind != StatementKind::Query && translation_->Kind != StatementKind::Dml)
    return;
  PrepareText(translation_->Sqlite);
}

// A number bound against a text compares as a number, the text converted; which form runs is chosen before
// each execution binds, and the form left goes back to the session's statements.
void Statement::ChooseTextComparedForm() {
  const auto& slots = translation_->TextComparedSlots;
  std::vector<bool> numeric(binds_.size());
  bool any = false;
  for (int slot : slots) {
    const TVarType type = binds_[static_cast<std::size_t>(slot)].Value.Type();
    numeric[static_cast<std::size_t>(slot)] =
        type == varInteger || type == varInt64 || type == varDouble || type == varCurrency;
    any = any || numeric[static_cast<std::size_t>(slot)];
  }
  std::string form = any ? engine::UnmarkTextCompared(translation_->TextCompared, numeric) : std::string();
  if (form == numericForm_)
    return;
  GiveBack(numericForm_.empty() ? translation_->Sqlite : numericForm_, stmt_);
  stmt_ = nullptr;
  numericForm_ = std::move(form);
  PrepareText(numericForm_.empty() ? translation_->Sqlite : numericForm_);
}

void Statement::PrepareText(const std::string& sql) {
  stmt_ = reader_ ? reader_->TakeStatement(sql) : session_.Core().TakeStatement(sql);
  if (stmt_)
    return;
  int rc = sqlite3_prepare_v3(Db(), sql.c_str(), static_cast<int>(sql.size() + 1), SQLITE_PREPARE_PERSISTENT, &stmt_,
                              nullptr);
  if (rc != SQLITE_OK) {
    std::string message = sqlite3_errmsg(Db());
    if (stmt_) {
      sqlite3_finalize(stmt_);
      stmt_ = nullptr;
    }
    engine::RaiseFromSqlite(session_, rc, message);
  }
}

const std::string& Statement::Text() const {
  return translation_->Oracle;
}
bool Statement::IsBlock() const {
  return translation_->Kind == StatementKind::Block;
}
bool Statement::IsQuery() const {
  return stmt_ && sqlite3_column_count(stmt_) > 0;
}
const std::vector<std::string>& Statement::ParamNames() const {
  return translation_->ParamNames;
}

namespace {
std::string_view BindKey(std::string_view name) {
  if (!name.empty() && name.front() == ':')
    name.remove_prefix(1);
  return name;
}

// A bind's name against the one asked for: short names, compared in place.
bool SameBindName(const std::string& name, std::string_view key) {
  if (name.size() != key.size())
    return false;
  for (std::size_t i = 0; i < key.size(); ++i)
    if (name[i] != key[i])
      return false;
  return true;
}

} // namespace

// Bind names are kept in upper case, as most callers write them, and callers mostly bind in the text's
// order: the slot after the last one bound is tried first, exactly, on the path every execution takes.
Param* Statement::FindBind(std::string_view name) {
  std::string_view key = BindKey(name);
  const std::size_t n = binds_.size();
  if (bindCursor_ < n && SameBindName(binds_[bindCursor_].Name, key)) {
    Param* found = &binds_[bindCursor_];
    bindCursor_ = bindCursor_ + 1 < n ? bindCursor_ + 1 : 0;
    return found;
  }
  return FindBindElsewhere(key);
}

Param* Statement::FindBindElsewhere(std::string_view key) {
  const std::size_t n = binds_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (binds_[i].Name == key) {
      bindCursor_ = i + 1 < n ? i + 1 : 0;
      return &binds_[i];
    }
  }
  for (auto& bind : binds_)
    if (SameText(bind.Name, key))
      return &bind;
  // Names the text does not use (a parameter only inside a comment) are ignored, as the access layer does.
  return nullptr;
}

void Statement::Unlend(const Param* bind) {
  if (lent_.empty())
    return;
  const auto i = static_cast<std::size_t>(bind - binds_.data());
  if (!lent_[i])
    return;
  lent_[i] = false;
  // Moving the text keeps its buffer where SQLite reads it.
  if (stepping_)
    retired_.push_back(std::move(binds_[i].Value));
}

void Statement::Unreserve(const Param* bind) {
  if (!reserved_.empty())
    reserved_[static_cast<std::size_t>(bind - binds_.data())] = -1;
}

void Statement::BindReserved(std::string_view name, std::int64_t bytes) {
  if (Param* bind = FindBind(name)) {
    Unlend(bind);
    bind->Value = Variant::Null();
    bind->Blob = true;
    if (bytes <= 0)
      return Unreserve(bind);
    if (reserved_.empty())
      reserved_.assign(binds_.size(), -1);
    reserved_[static_cast<std::size_t>(bind - binds_.data())] = bytes;
  }
}

void Statement::Bind(std::string_view name, const Variant& value) {
  if (Param* bind = FindBind(name)) {
    Unlend(bind);
    Unreserve(bind);
    bind->Value = value;
    bind->Blob = false;
  }
}

// What a bind's slot lent or reserved, let go before the bind takes another value.
void Statement::Release(const Param* bind) {
  Unlend(bind);
  Unreserve(bind);
}

void Statement::BindBlob(std::string_view name, std::string_view bytes) {
  if (Param* bind = FindBind(name)) {
    Unlend(bind);
    Unreserve(bind);
    bind->Value = Variant(std::string(bytes));
    bind->Blob = true;
  }
}

void Statement::Bind(const Params& params) {
  for (const auto& p : params) {
    if (p.Blob)
      BindBlob(p.Name, p.Value.IsNullOrEmpty() ? std::string() : p.Value.AsString());
    else
      Bind(p.Name, p.Value);
  }
}

void Statement::ClearBindings() {
  for (auto& bind : binds_) {
    Unlend(&bind);
    bind.Value = Variant::Null();
    bind.Blob = false;
  }
  reserved_.clear();
}

Variant Statement::BoundValue(std::string_view name) const {
  std::string_view key = BindKey(name);
  for (const auto& bind : binds_)
    if (bind.Name == key || SameText(bind.Name, key))
      return bind.Value;
  return Variant::Null();
}

Variant Statement::TakeBound(std::string_view name) {
  std::string_view key = BindKey(name);
  for (auto& bind : binds_)
    if (bind.Name == key || SameText(bind.Name, key)) {
      if (stepping_ && !lent_.empty() && lent_[static_cast<std::size_t>(&bind - binds_.data())])
        return bind.Value;
      Unlend(&bind);
      return std::exchange(bind.Value, Variant::Null());
    }
  return Variant::Null();
}

namespace {
bool NeedsConversion(const Variant& v, const ColumnInfo& target) {
  switch (target.Kind) {
  case ColumnKind::Date:
    return v.Type() == varString;
  case ColumnKind::Number: {
    // Whether a number fits the column's digits as it is (else the conversion raises ORA-01438).
    auto fits = [&](double x) {
      return target.Precision <= 0 || std::fabs(x) < engine::PowerOfTen(target.Precision - std::max(target.Scale, 0));
    };
    switch (v.Type()) {
    case varInteger:
    case varInt64:
      return !engine::IntegerFitsPrecision(v.AsInt64(), target.Precision, target.Scale);
    case varDouble:
      if (target.Scale >= 0 && target.Scale <= 9) {
        // Already within the column's decimals: nothing to round.
        double scaled = v.AsFloat() * engine::PowerOfTen(target.Scale);
        return !(std::fabs(scaled) < 1e15 && scaled == std::nearbyint(scaled) && fits(v.AsFloat()));
      }
      return !fits(v.AsFloat());
    case varCurrency:
      return target.Scale >= 0 || !fits(v.AsFloat());
    case varString:
      return true;
    default:
      return false;
    }
  }
  case ColumnKind::Varchar:
  case ColumnKind::Char:
    return (target.Size > 0 && v.Type() == varString) || v.Type() == varDouble || v.Type() == varCurrency;
  default:
    return false;
  }
}

// Oracle converts a value where it meets a typed column: text to a DATE by the session's format, text to a
// NUMBER (ORA-01722 when it is none), and a NUMBER(p,s) keeps s decimals.
Variant ConvertForTarget(Session& session, const Variant& v, const ColumnInfo& target) {
  switch (target.Kind) {
  case ColumnKind::Varchar:
  case ColumnKind::Char: {
    // A number takes Oracle's text for it: a bound 20.0 is "20", 1.5 is "1.5".
    std::string text = v.Type() == varDouble || v.Type() == varCurrency
                           ? engine::OracleNumberText(v.AsFloat(), {session.NlsNumericCharacters()[0], ','})
                           : v.AsString();
    std::size_t length = Utf8Length(text);
    if (target.Size > 0 && length > static_cast<std::size_t>(target.Size))
      RaiseOracle(ora::ColumnValueTooLarge, "value too large for column \"" + target.Name +
                                                "\" (actual: " + std::to_string(length) +
                                                ", maximum: " + std::to_string(target.Size) + ")");
    if (target.Kind == ColumnKind::Char && !text.empty() && length < static_cast<std::size_t>(target.Size))
      text.append(static_cast<std::size_t>(target.Size) - length, ' '); // CHAR(n) is blank-padded
    return Variant(std::move(text));
  }
  case ColumnKind::Date:
    if (v.Type() == varString && !v.AsString().empty())
      return Variant::FromDateTime(engine::ParseDateMask(v.AsString(), session.NlsDateFormat(), session.SysDate()));
    return v;
  case ColumnKind::Number: {
    double number = 0;
    switch (v.Type()) {
    case varString: {
      std::string text = v.AsString();
      if (text.empty())
        return v;
      engine::NumericChars chars;
      chars.decimal = session.NlsNumericCharacters()[0];
      auto parsed = engine::ParseOracleNumber(text, chars);
      if (!parsed)
        RaiseOracle(ora::InvalidNumber, "invalid number");
      if (parsed->integer) { // as a bound integer is
        engine::CheckIntegerPrecision(parsed->i, target.Precision, target.Scale);
        return Variant(static_cast<std::int64_t>(parsed->i));
      }
      number = parsed->Value();
      break;
    }
    case varDouble:
      number = engine::HandedInDouble(v.AsFloat()); // its decimal, before the column's rounding
      break;
    case varCurrency:
      number = engine::HandedInCurrency(v.AsCurrency().Raw());
      break;
    case varInteger:
    case varInt64:
      engine::CheckIntegerPrecision(v.AsInt64(), target.Precision, target.Scale);
      return v;
    default:
      return v;
    }
    if (target.Scale >= 0)
      number = engine::DecimalRound(number, target.Scale);
    engine::CheckPrecision(number, target.Precision, target.Scale);
    if (std::floor(number) == number && std::fabs(number) < 9.0e15)
      return Variant(static_cast<std::int64_t>(number));
    return Variant(number);
  }
  default:
    return v;
  }
}

// Texts up to this size are copied into the statement's own buffer for the slot and handed to SQLite
// without a copy of its own (which costs an allocation and a release on every execution). A larger one that
// is the bind's own value (a stored file's text) is lent to SQLite as it stands: a copy of it would cost as
// much as writing it.
constexpr std::size_t HeldTextLimit = 4096;

// Where the bytes SQLite reads live: the bind's own value, or a value made for the execution.
enum class TextSource { Bind, Made };

// The buffer is left alone until the next execution binds the slot again, whatever the caller binds
// meanwhile: SQLite reads it while the statement steps. Answers whether the bind's own value was lent.
bool BindBytes(sqlite3_stmt* stmt, int slot, std::string_view bytes, bool blob, std::string& hold,
               TextSource source = TextSource::Made) {
  if (bytes.empty()) { // the empty text is null, as in Oracle
    sqlite3_bind_null(stmt, slot);
    return false;
  }
  const char* data = bytes.data();
  auto destructor = SQLITE_STATIC;
  const bool lend = bytes.size() > HeldTextLimit && source == TextSource::Bind;
  if (bytes.size() <= HeldTextLimit) {
    hold.resize(bytes.size()); // the buffer of the slot's last text, reused
    std::memcpy(hold.data(), bytes.data(), bytes.size());
    data = hold.data();
  } else if (!lend) {
    destructor = SQLITE_TRANSIENT;
  }
  if (blob)
    sqlite3_bind_blob64(stmt, slot, data, bytes.size(), destructor);
  else
    sqlite3_bind_text64(stmt, slot, data, bytes.size(), destructor, SQLITE_UTF8);
  return lend;
}

bool BindValueOfAnyType(sqlite3_stmt* stmt, int slot, const Variant& v, bool blob, std::string& hold,
                        TextSource source);

// Whole numbers and doubles, most of what is bound, inline; the others apart.
inline bool BindValue(sqlite3_stmt* stmt, int slot, const Variant& v, bool blob, std::string& hold,
                      TextSource source = TextSource::Made) {
  switch (v.Type()) {
  case varInteger:
  case varInt64:
    sqlite3_bind_int64(stmt, slot, v.AsInt64());
    return false;
  case varDouble: // the decimal the double holds
    sqlite3_bind_double(stmt, slot, engine::HandedInDouble(v.AsFloat()));
    return false;
  default:
    return BindValueOfAnyType(stmt, slot, v, blob, hold, source);
  }
}

bool BindValueOfAnyType(sqlite3_stmt* stmt, int slot, const Variant& v, bool blob, std::string& hold,
                        TextSource source) {
  switch (v.Type()) {
  case varEmpty:
  case varNull:
    sqlite3_bind_null(stmt, slot);
    break;
  case varBoolean:
    sqlite3_bind_int(stmt, slot, v.AsBoolean() ? 1 : 0);
    break;
  case varInteger:
  case varInt64:
    sqlite3_bind_int64(stmt, slot, v.AsInt64());
    break;
  case varCurrency: {
    Currency c = v.AsCurrency();
    if (c.Raw() % Currency::Scale == 0)
      sqlite3_bind_int64(stmt, slot, c.Trunc());
    else
      sqlite3_bind_double(stmt, slot, engine::HandedInCurrency(c.Raw()));
    break;
  }
  case varDouble: // the decimal the double holds
    sqlite3_bind_double(stmt, slot, engine::HandedInDouble(v.AsFloat()));
    break;
  case varDate: {
    const TDateTime date = v.AsDateTime();
    engine::CheckDateRange(date); // a date past 9999 raises ORA-01841, as the server refuses it
    sqlite3_bind_double(stmt, slot, date);
    break;
  }
  default:
    // A text is bound from the variant's own copy: a stored file's text is large.
    if (const std::string* held = v.StringIf())
      return BindBytes(stmt, slot, *held, blob, hold, source);
    return BindBytes(stmt, slot, v.AsString(), blob, hold);
  }
  return false;
}
} // namespace

// One slot as its column asks: conversions, lent and reserved values; answers whether the bind's own value was
// lent to SQLite.
bool Statement::BindSlot(std::size_t i) {
  const auto& targets = translation_->BindTargets;
  const Param& bind = binds_[i];
  const int slot = static_cast<int>(i + 1);
  std::string& hold = held_[i];
  const bool targeted = i < targets.size();
  if (!reserved_.empty() && reserved_[i] >= 0) {
    // A CLOB keeps its value packed: the reservation is the header alone, and the BlobWriter writes the value
    // whole at its end; zeros of the value's size would be written to the disk only to be freed.
    if (targeted && targets[i].Kind == ColumnKind::Clob) {
      hold = engine::PackedHeaderBytes(
          {.Blob = false, .Reserved = true, .Length = static_cast<std::uint64_t>(reserved_[i])});
      if (const int rc = sqlite3_bind_blob64(stmt_, slot, hold.data(), hold.size(), SQLITE_STATIC); rc != SQLITE_OK)
        Fail(rc);
    } else if (const int rc = sqlite3_bind_zeroblob64(stmt_, slot, static_cast<sqlite3_uint64>(reserved_[i]));
               rc != SQLITE_OK) {
      Fail(rc);
    }
    return false;
  }
  const std::string* text = bind.Blob ? nullptr : bind.Value.StringIf();
  if (targeted && text && (targets[i].Kind == ColumnKind::Varchar || targets[i].Kind == ColumnKind::Char)) {
    // Text for a text column: only its length is checked (no longer in characters than in bytes).
    const auto size = static_cast<std::size_t>(targets[i].Size);
    if (targets[i].Size > 0 &&
        (targets[i].Kind == ColumnKind::Char || (text->size() > size && Utf8Length(*text) > size))) {
      BindValue(stmt_, slot, ConvertForTarget(session_, bind.Value, targets[i]), false, hold); // ORA-12899, padding
      return false;
    }
    return BindBytes(stmt_, slot, *text, false, hold, TextSource::Bind);
  }
  if (targeted && !bind.Blob && NeedsConversion(bind.Value, targets[i])) {
    BindValue(stmt_, slot, ConvertForTarget(session_, bind.Value, targets[i]), false, hold);
    return false;
  }
  return BindValue(stmt_, slot, bind.Value, bind.Blob, hold, TextSource::Bind);
}

namespace {
// Whether a double is kept as it is by a NUMBER column of the plan: within its decimals and its digits.
inline bool FitsAsIs(double value, double scalePower, double bound) {
  if (scalePower != 0) {
    const double scaled = value * scalePower;
    if (!(std::fabs(scaled) < 1e15 && static_cast<double>(static_cast<long long>(scaled)) == scaled))
      return false;
  }
  return std::fabs(value) < bound;
}
} // namespace

void Statement::BindAll() {
  // The statement was reset: what SQLite read until now is no longer needed.
  retired_.clear();
  const std::size_t n = binds_.size();
  auto mark = [&](std::size_t i, bool lent) {
    if (lent && lent_.empty())
      lent_.resize(n);
    if (!lent_.empty())
      lent_[i] = lent;
  };
  if (!reserved_.empty() || !lent_.empty()) [[unlikely]] {
    for (std::size_t i = 0; i < n; ++i)
      mark(i, BindSlot(i));
    return;
  }
  // Each execution of a repeated statement passes here: the values that need no conversion are bound as they
  // stand, by the plan of their slot; the others as BindSlot binds them. Nothing is lent before the loop, so
  // only a text lent in it marks its slot.
  using Target = SlotPlan::Target;
  for (std::size_t i = 0; i < n; ++i) {
    const Param& bind = binds_[i];
    const SlotPlan& plan = plans_[i];
    const int slot = static_cast<int>(i + 1);
    const Variant& v = bind.Value;
    if (!bind.Blob) {
      switch (v.Type()) {
      case varEmpty:
      case varNull:
        sqlite3_bind_null(stmt_, slot);
        continue;
      case varInteger:
      case varInt64: {
        const std::int64_t x = v.AsInt64();
        const std::uint64_t magnitude = x < 0 ? 0 - static_cast<std::uint64_t>(x) : static_cast<std::uint64_t>(x);
        if (plan.Kind != Target::Number || plan.AnyInteger || magnitude < plan.IntegerBound) {
          sqlite3_bind_int64(stmt_, slot, x);
          continue;
        }
        break;
      }
      case varDouble: {
        const double x = v.AsFloat();
        if (plan.Kind == Target::Open || plan.Kind == Target::Date ||
            (plan.Kind == Target::Number && FitsAsIs(x, plan.ScalePower, plan.DoubleBound))) {
          sqlite3_bind_double(stmt_, slot, engine::HandedInDouble(x)); // the decimal the double holds
          continue;
        }
        break;
      }
      case varDate: {
        const TDateTime date = v.AsDateTime();
        if (date >= -693593.0 && date < 2958466.0) { // 0001-01-01 to 9999-12-31; else refused apart
          sqlite3_bind_double(stmt_, slot, date);
          continue;
        }
        break;
      }
      case varString: {
        const std::string& text = *v.StringIf();
        if (plan.Kind == Target::Open ||
            (plan.Kind == Target::Varchar && (plan.Size == 0 || text.size() <= plan.Size))) {
          if (BindBytes(stmt_, slot, text, false, held_[i], TextSource::Bind))
            mark(i, true);
          continue;
        }
        break;
      }
      default:
        break;
      }
    }
    mark(i, BindSlot(i));
  }
}

// Kinds other than queries and DML run as a whole on their first Next().
void Statement::RunWhole() {
  switch (translation_->Kind) {
  case StatementKind::Ddl:
    RunDefinition();
    break;
  case StatementKind::Block:
    rowsAffected_ = engine::ExecuteBlock(session_, translation_->Oracle, binds_);
    break;
  case StatementKind::SetRole:
    if (translation_->RolePassword != session_.RolePassword())
      RaiseOracle(ora::InvalidPassword, "invalid password for role");
    break;
  case StatementKind::Commit:
    session_.Commit();
    break;
  case StatementKind::Rollback:
    session_.Rollback();
    break;
  case StatementKind::Query:
  case StatementKind::Dml:
  case StatementKind::Noop:
    break;
  }
  done_ = true;
}

// DDL commits what came before it, as the server does, and then all of a definition or none of it.
void Statement::RunDefinition() {
  if (session_.InTransaction())
    session_.Commit();
  const bool sequence = !translation_->Sequence.second.empty();
  const bool shared = Access::Shared(session_);
  if (sequence && shared) // a store that cannot be used refuses the definition before it is made
    Access::Sequences(session_).Discard(translation_->Sequence.first, translation_->Sequence.second);
  if (shared) // its own transaction, in the writers' turns
    Access::BeginWrite(session_);
  session_.ExecNative("SAVEPOINT kelda_ddl");
  try {
    for (const auto& native : translation_->Native)
      session_.ExecNative(native);
    if (sequence && shared) // its old values go with the old definition
      engine::ForgetMark(session_.Handle(), translation_->Sequence.first, translation_->Sequence.second);
  } catch (...) {
    session_.ExecNative("ROLLBACK TO kelda_ddl");
    session_.ExecNative("RELEASE kelda_ddl");
    if (shared && !sqlite3_get_autocommit(session_.Handle()))
      session_.ExecNative("ROLLBACK");
    session_.SchemaChanged();
    throw;
  }
  session_.ExecNative("RELEASE kelda_ddl");
  if (shared && !sqlite3_get_autocommit(session_.Handle()))
    Access::CommitWork(session_);
  session_.SchemaChanged();
  if (sequence)
    session_.SequenceDefined(translation_->Sequence.first, translation_->Sequence.second, translation_->SequenceCache);
}

// A step that failed: the error as the server words it.
void Statement::Fail(int rc) {
  std::string message = sqlite3_errmsg(Db());
  sqlite3_reset(stmt_);
  done_ = true;
  if (implicit_) { // the write fails whole, as an autocommit write does
    implicit_ = false;
    if (sqlite3_get_autocommit(session_.Handle()) == 0)
      sqlite3_exec(session_.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
  }
  Access::FailureSeen(session_);
  try {
    engine::RaiseFromSqlite(session_, rc, message);
  } catch (const EOracleError& e) {
    if (e.Code() != ora::NotNull || !translation_->Update)
      throw;
    // "cannot insert NULL into ("S"."T"."C")" as an UPDATE words it
    std::string text = e.Text();
    std::size_t open = text.find('(');
    RaiseOracle(ora::CannotUpdateToNull,
                "cannot update " + (open == std::string::npos ? std::string() : text.substr(open)) + " to NULL");
  }
}

namespace {
// The statement whose moment the session's clock functions read for a scope, the one before (an enclosing
// statement's, or none) given back.
class StatementMoment {
public:
  StatementMoment(std::optional<TDateTime>*& current, std::optional<TDateTime>& moment)
      : current_(current), before_(current) {
    current_ = &moment;
  }
  ~StatementMoment() { current_ = before_; }
  StatementMoment(const StatementMoment&) = delete;
  StatementMoment& operator=(const StatementMoment&) = delete;

private:
  std::optional<TDateTime>*& current_;
  std::optional<TDateTime>* before_;
};
} // namespace

bool Statement::Next() {
  if (done_)
    return false;
  const bool starting = !started_;
  if (starting) {
    started_ = true;
    moment_.reset();
    session_.RecordTrace(translation_->Masked, names_, binds_, &secret_);
    // A block's statements, or a call's, each take a moment of their own.
    if (translation_->Kind != StatementKind::Query && translation_->Kind != StatementKind::Dml) [[unlikely]] {
      RunWhole();
      return false;
    }
  }
  // Every row of one execution reads the same SYSDATE, fetched at once or long after: the clock's moment at the
  // first reading; a statement run inside this step (a routine's) reads its own.
  const StatementMoment moment(Access::Moment(session_), moment_);
  if (starting) {
    if (stepping_) {
      sqlite3_reset(stmt_);
      stepping_ = false;
    }
    if (!translation_->TextComparedSlots.empty()) [[unlikely]]
      ChooseTextComparedForm();
    if (Access::Shared(session_) &&
        (translation_->LocksRows || (translation_->Kind == StatementKind::Dml && !sqlite3_stmt_readonly(stmt_)))) {
      session_.TakeWriterTurn();
      if (translation_->Kind == StatementKind::Dml && sqlite3_get_autocommit(session_.Handle()) != 0)
        BeginImplicit();
    }
    BindAll();
  }
  if (engine::SessionCore& core = session_.Core(); core.Pending) [[unlikely]]
    core.Pending = nullptr;
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) {
    stepping_ = true;
    return true;
  }
  stepping_ = false;
  if (rc != SQLITE_DONE) [[unlikely]]
    Fail(rc);
  done_ = true;
  rowsAffected_ = translation_->Kind == StatementKind::Dml ? sqlite3_changes64(session_.Handle()) : 0;
  sqlite3_reset(stmt_);
  if (implicit_) [[unlikely]]
    EndImplicit();
  return false;
}

void Statement::BeginImplicit() {
  if (!Access::HoldsUnrecordedMarks(session_) && translation_->Sqlite.find("ORA_NEXTVAL") == std::string::npos)
    return; // SQLite's own autocommit
  Access::BeginWrite(session_);
  implicit_ = true;
}

void Statement::EndImplicit() {
  implicit_ = false;
  Access::CommitWork(session_);
}

std::int64_t Statement::Execute() {
  if (started_)
    Reset();
  while (Next()) {
  }
  if (translation_->ClearsTemporary && session_.Core().HasDeleteRowsTables && !session_.InTransaction()) {
    for (const auto& table : session_.Core().DeleteRowsTables)
      session_.ExecNative("DELETE FROM temp.\"" + table + "\"");
  }
  return rowsAffected_;
}

void Statement::Reset() {
  if (stmt_ && stepping_)
    sqlite3_reset(stmt_);
  if (implicit_)
    EndImplicit();
  stepping_ = false;
  started_ = false;
  done_ = false;
  rowsAffected_ = 0;
}

void Statement::ResolveColumns() {
  if (columnsResolved_)
    return;
  columnsResolved_ = true;
  if (!stmt_)
    return;
  int n = sqlite3_column_count(stmt_);
  columns_.resize(n);
  for (int i = 0; i < n; ++i) {
    const char* decl = sqlite3_column_decltype(stmt_, i);
    ColumnInfo info = decl ? ParseOracleType(decl) : ColumnInfo{};
    if (info.Kind == ColumnKind::Unknown && static_cast<std::size_t>(i) < translation_->Inferred.size()) {
      const ColumnInfo& inferred = translation_->Inferred[i];
      if (inferred.Kind != ColumnKind::Unknown) {
        info = inferred;
      }
    }
    const char* name = sqlite3_column_name(stmt_, i);
    info.Name = name ? name : "";
    if (!decl)
      for (const auto& [column, slot] : translation_->SelectedBinds)
        if (column == i && static_cast<std::size_t>(slot) < binds_.size() && binds_[slot].Value.Type() == varDate) {
          // A date bound to a bind of the select list comes back as a date, and so does arithmetic on it.
          info.Kind = ColumnKind::Date;
          info.DeclaredType = "DATE";
        }
    columns_[i] = std::move(info);
  }
}

int Statement::ColumnCount() const {
  return stmt_ ? sqlite3_column_count(stmt_) : 0;
}

const ColumnInfo& Statement::Column(int index) const {
  const_cast<Statement*>(this)->ResolveColumns();
  if (index < 0 || static_cast<std::size_t>(index) >= columns_.size())
    throw EListError("Índice de coluna fora dos limites: " + std::to_string(index));
  return columns_[index];
}

int Statement::ColumnIndex(std::string_view name) const {
  const_cast<Statement*>(this)->ResolveColumns();
  std::string upper = UpperCase(name);
  for (std::size_t i = 0; i < columns_.size(); ++i)
    if (UpperCase(columns_[i].Name) == upper)
      return static_cast<int>(i);
  return -1;
}

bool Statement::IsNull(int index) const {
  return !stmt_ || sqlite3_column_type(stmt_, index) == SQLITE_NULL;
}

Variant Statement::Value(int index) const {
  const ColumnInfo& info = Column(index);
  switch (sqlite3_column_type(stmt_, index)) {
  case SQLITE_NULL:
    return Variant::Null();
  case SQLITE_INTEGER:
    if (info.Kind == ColumnKind::Date)
      return Variant::FromDateTime(static_cast<double>(sqlite3_column_int64(stmt_, index)));
    return Variant(static_cast<std::int64_t>(sqlite3_column_int64(stmt_, index)));
  case SQLITE_FLOAT:
    if (info.Kind == ColumnKind::Date)
      return Variant::FromDateTime(sqlite3_column_double(stmt_, index));
    return Variant(engine::Significant15(sqlite3_column_double(stmt_, index)));
  case SQLITE_BLOB: {
    const void* data = sqlite3_column_blob(stmt_, index);
    int size = sqlite3_column_bytes(stmt_, index);
    return Variant(std::string(static_cast<const char*>(data), static_cast<std::size_t>(size)));
  }
  default: {
    const unsigned char* text = sqlite3_column_text(stmt_, index);
    int size = sqlite3_column_bytes(stmt_, index);
    return Variant(std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size)));
  }
  }
}

// ---------------------------------------------------------------------------------------------------------
// Session

namespace {
// A Session owned by a static object may close after every other static of this file is gone: the mutex has no
// destructor to run, and the set of live sessions, made on first use, is freed only by the unload of a library
// that has none left (so that loading and unloading it again and again leaves nothing behind); a session that
// closes later still finds one.
std::mutex& LiveMutex() {
  static constinit std::mutex mutex;
  return mutex;
}
std::set<const void*>* LiveSessions = nullptr;
std::set<const void*>& Live() {
  if (LiveSessions == nullptr)
    LiveSessions = new std::set<const void*>;
  return *LiveSessions;
}
struct FreeLiveSessions {
  ~FreeLiveSessions() {
    std::lock_guard lock(LiveMutex());
    if (LiveSessions != nullptr && LiveSessions->empty()) {
      delete LiveSessions;
      LiveSessions = nullptr;
    }
  }
} freeLiveSessions;
} // namespace

bool Session::IsSession(const void* handle) {
  std::lock_guard lock(LiveMutex());
  return handle && Live().count(handle) > 0;
}

Session::Session() : Session(SessionOptions{}) {}

Session::Session(const std::string& folder) : Session(SessionOptions{folder}) {}

Session::Session(const SessionOptions& options) {
  try {
    Open(options);
  } catch (...) {
    Close(); // nothing of a half-opened connection stays
    throw;
  }
}

Session::~Session() {
  Close();
}

void Session::Close() {
  // A listener may remove itself or another one while it is told.
  while (!closeListeners_.empty()) {
    CloseListener listener = std::move(closeListeners_.front().second);
    closeListeners_.erase(closeListeners_.begin());
    listener();
  }
  {
    std::lock_guard lock(LiveMutex());
    Live().erase(this);
  }
  idleReaders_.clear();
  core_.reset();
  sequences_.reset();
  if (db_ && folderFiles_ && folderFiles_->LostPart(engine::FolderFiles::Main) == engine::FilePart::Log)
    PassLostLogIn();
  if (db_) {
    // Statements the caller still holds are finalized here so the connection can close.
    sqlite3_stmt* stmt = nullptr;
    while ((stmt = sqlite3_next_stmt(db_, nullptr)) != nullptr)
      sqlite3_finalize(stmt);
    sqlite3_close(db_);
    db_ = nullptr;
  }
  folderFiles_.reset(); // its marks go once SQLite has let go of the files
}

void Session::ExecNative(const std::string& sqliteText) {
  core_->Pending = nullptr;
  char* error = nullptr;
  int rc = sqlite3_exec(db_, sqliteText.c_str(), nullptr, nullptr, &error);
  if (rc != SQLITE_OK) {
    std::string message = error ? error : sqlite3_errmsg(db_);
    sqlite3_free(error);
    engine::RaiseFromSqlite(*this, rc, message);
  }
}

std::int64_t Session::LastInsertRowid() const {
  return sqlite3_last_insert_rowid(db_);
}

namespace {
// The engine's catalogs of each schema: sequences and session-private objects. A file that has them all is only
// read, so opening a session never waits for another session's write.
void CreateCatalogs(Session& session, const std::string& identity) {
  std::string names;
  for (const char* schema : ErpSchemas)
    for (const char* catalog : {"KELDA$SEQUENCES", "KELDA$OBJECTS"})
      names += (names.empty() ? "" : ", ") + engine::QuoteLiteral(engine::StoredName(schema, catalog));
  const std::string count = "SELECT COUNT(*) FROM main.sqlite_master WHERE name IN (" + names + ")";
  sqlite3_stmt* stmt = nullptr;
  const bool complete = sqlite3_prepare_v2(session.Handle(), count.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
                        sqlite3_step(stmt) == SQLITE_ROW &&
                        sqlite3_column_int(stmt, 0) == static_cast<int>(2 * std::size(ErpSchemas));
  sqlite3_finalize(stmt);
  if (complete)
    return;
  session.StartTransaction();
  session.TakeWriterTurn();
  for (const char* schema : ErpSchemas) {
    session.ExecNative("CREATE TABLE IF NOT EXISTS " + engine::StoredRef(schema, "KELDA$SEQUENCES") +
                       "(NAME TEXT PRIMARY KEY, NEXT_VALUE INTEGER NOT NULL, INCREMENT_BY INTEGER NOT NULL DEFAULT 1)");
    session.ExecNative("CREATE TABLE IF NOT EXISTS " + engine::StoredRef(schema, "KELDA$OBJECTS") +
                       "(NAME TEXT PRIMARY KEY, KIND TEXT NOT NULL, SQL TEXT NOT NULL, ON_COMMIT TEXT, SEQ INTEGER "
                       "NOT NULL)");
  }
  // A new database carries the identity of the store made with it.
  if (!identity.empty())
    session.ExecNative(engine::IdentityTableSql("main.", identity));
  session.Commit();
}

std::filesystem::path DatabaseFile(const std::string& folder) {
  return std::filesystem::path(folder) / DatabaseFileName;
}

// The log is folded into the database once it holds 64 MB (the size a checkpoint cuts it back to), not at
// SQLite's 4 MB: a page that several transactions change in between is copied into the database once. A commit
// whose own transaction wrote most of the log leaves it for the next commit: the pages of a large import that
// its processing changes next (the boxes it links) are copied once, not after each of the two.
constexpr int LogFoldFrames = 16384;

int FoldLog(void*, sqlite3* db, const char* schema, int frames) {
  int written = 0, highest = 0;
  sqlite3_db_status(db, SQLITE_DBSTATUS_CACHE_WRITE, &written, &highest, 1); // since this connection's last commit
  if (frames >= LogFoldFrames && written * 2 < frames)
    sqlite3_wal_checkpoint_v2(db, schema, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  return SQLITE_OK;
}

} // namespace

std::vector<std::string> DatabaseFileNames() {
  return {DatabaseFileName};
}

std::vector<std::string> MissingDatabaseFiles(const std::string& folder) {
  const std::filesystem::path path(folder);
  std::vector<std::string> missing;
  for (const std::string& name : DatabaseFileNames()) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path / name, ec))
      missing.push_back(name);
  }
  return missing;
}

std::string NativeTableName(std::string_view schema, std::string_view table) {
  return "main." + engine::QuoteId(engine::StoredName(schema, table));
}

std::vector<std::string> DatabaseFiles(const std::string& folder) {
  return {DatabaseFile(folder).string(), (std::filesystem::path(folder) / SequencesFileName).string()};
}

std::vector<std::string> OldLayoutFiles(const std::string& folder) {
  std::vector<std::string> files;
  std::error_code ec;
  for (const char* schema : ErpSchemas) {
    const auto file = std::filesystem::path(folder) / (std::string(schema) + ".db");
    if (std::filesystem::is_regular_file(file, ec))
      files.push_back(file.string());
  }
  return files;
}

void RefuseOldLayout(const std::string& folder) {
  const std::vector<std::string> old = OldLayoutFiles(folder);
  if (old.empty())
    return;
  throw EOracleError(ora::CannotResolveConnect, "a pasta " + folder +
                                                    " guarda o banco no formato antigo, um arquivo por esquema (" +
                                                    std::filesystem::path(old.front()).filename().string() +
                                                    " ...); converta-a uma vez com: kelda-host convert --db " + folder);
}

bool HoldsNoDatabase(const std::string& folder) {
  std::error_code ec;
  return MissingDatabaseFiles(folder).size() == DatabaseFileNames().size() &&
         !std::filesystem::exists(std::filesystem::path(folder) / SequencesFileName, ec);
}

void RequireDatabaseFiles(const std::string& folder) {
  RefuseOldLayout(folder);
  const std::vector<std::string> missing = MissingDatabaseFiles(folder);
  if (missing.empty())
    return;
  std::error_code ec;
  if (!std::filesystem::exists(folder, ec))
    throw EOracleError(ora::CannotResolveConnect,
                       "TNS: a pasta " + folder +
                           " não existe (foi movida, renomeada ou apagada?); indique a pasta do banco de dados, e se "
                           "ela foi movida ou renomeada ponha-a de volta no lugar");
  if (HoldsNoDatabase(folder))
    throw EOracleError(ora::CannotResolveConnect,
                       "TNS: não há banco de dados em " + folder +
                           " (nenhum dos seus arquivos está lá); indique a pasta de um banco de dados existente");
  std::string names;
  for (const std::string& name : missing)
    names += (names.empty() ? "" : ", ") + name;
  throw EOracleError(ora::CannotResolveConnect, "TNS: o banco de dados em " + folder + " está incompleto, falta" +
                                                    (missing.size() > 1 ? "m " : " ") + names +
                                                    "; restaure da cópia de segurança o que falta, nada foi criado");
}

// A file is opened as the database only when it holds the engine's catalog: an empty one (a copy cut short) or
// another program's is named and left byte for byte as it was, nothing written into it. Read before any pragma
// that writes, and with no checkpoint on close, so that a refused file's own log is not folded into it either.
void Session::RequireErpCatalog(const std::string& file) {
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  const std::string sql = "SELECT COUNT(*) FROM main.sqlite_master WHERE name = " +
                          engine::QuoteLiteral(engine::StoredName(ErpSchemas[0], "KELDA$OBJECTS"));
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr);
  const bool read = rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW;
  const bool holds = read && sqlite3_column_int(stmt, 0) > 0;
  sqlite3_finalize(stmt);
  if ((rc & 0xff) == SQLITE_NOTADB || (rc & 0xff) == SQLITE_CORRUPT)
    throw EOracleError(ora::Internal, "o arquivo " + file +
                                          " não é um banco de dados (danificado, ou de outro programa); "
                                          "restaure-o da cópia de segurança");
  if (!read) // what the pragmas and catalogs meet next names it (a folder this user may not write)
    return;
  if (!holds) {
    std::error_code ec;
    const bool empty = std::filesystem::file_size(file, ec) == 0 && !ec;
    throw EOracleError(ora::Internal,
                       "o arquivo " + file +
                           (empty ? " está vazio (uma cópia que não terminou, um disco cheio)"
                                  : " é um banco de dados SQLite, mas não deste ERP (não tem o seu catálogo)") +
                           "; nada foi gravado nele: restaure a pasta da cópia de segurança com kelda-host restore "
                           "--from CÓPIA --db " +
                           folder_);
  }
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
}

void Session::Open(const SessionOptions& options) {
  engine::RequireUsableSqlite();
  folder_ = options.Folder;
  userName_ = options.UserName;
  rolePassword_ = options.RolePassword;
  routines_ = options.Routines ? options.Routines : &RoutineRegistry::Global();
  core_ = std::make_unique<engine::SessionCore>(*this);

  std::string mainFile = ":memory:";
  if (!folder_.empty()) {
    if (options.CreateMissing)
      RefuseOldLayout(folder_);
    else
      RequireDatabaseFiles(folder_);
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec)
      throw EOracleError(ora::Internal, "não foi possível criar a pasta do banco " + folder_ + ": " + ec.message());
    mainFile = DatabaseFile(folder_).string();
    folderFiles_ = std::make_unique<engine::FolderFiles>(folder_);
    folderFiles_->BeforeOpen(engine::FolderFiles::Main);
  }
  // The sequences' store is made only with a new database: one missing beside an existing database is refused.
  std::error_code unseen;
  const bool existed = !folder_.empty() && std::filesystem::exists(mainFile, unseen);
  std::string identity;
  if (!folder_.empty() && !existed)
    identity = engine::SequenceStore::Create(folder_);
  int rc = sqlite3_open_v2(mainFile.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  if (rc != SQLITE_OK) {
    std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    const int error = db_ ? sqlite3_system_errno(db_) : 0;
    if (db_)
      sqlite3_close(db_);
    db_ = nullptr;
    // The advice on the folder only where the folder is the cause: a descriptor limit says so.
    if (error != 0 && error != EACCES && error != EPERM && error != ENOENT && error != ENOTDIR)
      throw EOracleError(ora::IoErrorWriting, "não foi possível abrir o banco " + mainFile + ": " + SystemCause(error));
    throw EOracleError(ora::IoErrorWriting, "não foi possível abrir o banco " + mainFile + " (" + message +
                                                "); verifique se a pasta existe e se este usuário pode lê-la");
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
  writerWaitMs_ = options.BusyTimeoutMs;
  writerWait_ = std::make_unique<engine::WriterWait>();
  writerWait_->Ms = writerWaitMs_;
  writerWait_->Started = [this](int tries) {
    if (!writerWaitListener_)
      return true;
    // A wait for a lock other than the writer's (a checkpoint, a reader's recovery) is short: the writer is named
    // when the system's lock table shows it, and "another session" only once the wait has lasted.
    constexpr int kTriesBeforeUnnamed = 500;
    const auto [pid, command] = engine::WriterOf(DatabaseFile(folder_).string());
    if (pid == 0 && tries < kTriesBeforeUnnamed)
      return false;
    writerWaitListener_(pid, command);
    return true;
  };
  engine::WaitForWriters(db_, writerWait_.get());
  shared_ = !folder_.empty();
  // Every schema in one file, so that SQLite's own commit keeps each transaction whole across a crash. WAL: a
  // reader never blocks a writer or a commit, and a writer never blocks a reader; FULL: a commit the clerk was
  // told of is on disk, through a power cut too.
  // A file's first read is where one that is not a database shows: it is named, so that the operator knows
  // which one to restore.
  auto firstRead = [this](const std::string& file, const std::string& statements) {
    try {
      ExecNative(statements);
    } catch (const EDatabaseError&) {
      if ((sqlite3_extended_errcode(db_) & 0xff) != SQLITE_NOTADB)
        throw;
      throw EOracleError(ora::Internal, "o arquivo " + file +
                                            " não é um banco de dados (danificado, ou de outro programa); "
                                            "restaure-o da cópia de segurança");
    }
  };
  if (existed)
    RequireErpCatalog(mainFile);
  if (shared_ && sqlite3_db_readonly(db_, "main") == 0) {
    firstRead(mainFile, "PRAGMA main.journal_mode = WAL; PRAGMA main.synchronous = FULL; "
                        "PRAGMA main.journal_size_limit = 67108864");
    sqlite3_wal_hook(db_, FoldLog, nullptr);
    // The log and its index stay when the last session closes, so that a user who may only read the folder
    // still reads it (SQLite reads a WAL database read-only only where they exist); a checkpoint cuts the log
    // back to 64 MB, so a large import's log does not stay its size.
    int persist = 1;
    sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
  } else if (shared_) {
    firstRead(mainFile, "PRAGMA main.synchronous = FULL");
  }
  CreateCatalogs(*this, identity);
  if (folderFiles_) {
    // SQLite holds the files from the first read: from here every commit that writes the database checks that they
    // are still the folder's, and one that would not be kept is turned into a rollback (RaiseFromSqlite names why).
    folderFiles_->Opened(engine::FolderFiles::Main);
    sqlite3_commit_hook(
        db_,
        [](void* session) -> int {
          auto& self = *static_cast<Session*>(session);
          return sqlite3_txn_state(self.db_, "main") == SQLITE_TXN_WRITE &&
                 !self.folderFiles_->Lost(engine::FolderFiles::Main).empty();
        },
        this);
  }
  ExecNative("CREATE TEMP TABLE DUAL(DUMMY VARCHAR2(1))");
  ExecNative("INSERT INTO temp.DUAL VALUES ('X')");
  engine::RegisterFunctions(*this);
  core_->LoadTempObjects();
  std::lock_guard lock(LiveMutex());
  Live().insert(this);
}

namespace engine {

ReadConnection::ReadConnection(Session& session) {
  static std::atomic<std::uint64_t> opened{0};
  serial_ = ++opened;
  const std::string file = DatabaseFile(session.Folder()).string();
  // Its files must be the session's: one opened beside files the folder no longer has would read another log.
  if (session.folderFiles_ && !session.folderFiles_->Lost(FolderFiles::Main).empty())
    throw EOracleError(ora::CannotLockDataFile, session.folderFiles_->Lost(FolderFiles::Main));
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw EOracleError(ora::IoErrorWriting, "não foi possível abrir o banco " + file + " (" + message + ")");
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
  WaitForWriters(db_, session.WriterWaitMs());
  int persist = 1; // as the session's connection keeps the log, so does this one when it closes last
  sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
  // Its own DUAL, made before the connection is held to reading.
  const char* setup = "CREATE TEMP TABLE DUAL(DUMMY VARCHAR2(1)); INSERT INTO temp.DUAL VALUES ('X'); "
                      "PRAGMA query_only = 1";
  if (sqlite3_exec(db_, setup, nullptr, nullptr, nullptr) != SQLITE_OK) {
    std::string message = sqlite3_errmsg(db_);
    sqlite3_close(db_);
    db_ = nullptr;
    throw EOracleError(ora::Internal, "não foi possível preparar a leitura do banco " + file + " (" + message + ")");
  }
  RegisterFunctions(session, db_);
}

ReadConnection::~ReadConnection() {
  statements_.Clear();
  sqlite3_stmt* stmt = nullptr;
  while ((stmt = sqlite3_next_stmt(db_, nullptr)) != nullptr)
    sqlite3_finalize(stmt);
  sqlite3_close(db_);
}

std::vector<std::string> TempNames(std::string_view sql) {
  std::vector<std::string> names;
  for (std::size_t at = sql.find("temp."); at != std::string_view::npos; at = sql.find("temp.", at + 5)) {
    std::size_t from = at + 5;
    std::string name;
    if (from < sql.size() && sql[from] == '"') {
      const std::size_t end = sql.find('"', from + 1);
      name = std::string(sql.substr(from + 1, end == std::string_view::npos ? std::string_view::npos : end - from - 1));
    } else {
      std::size_t end = from;
      while (end < sql.size() && (IsAsciiAlnum(sql[end]) || sql[end] == '_'))
        ++end;
      name = std::string(sql.substr(from, end - from));
    }
    if (name != "DUAL")
      names.push_back(std::move(name));
  }
  return names;
}

bool ReadsApart(const Translation& translation, std::vector<std::string>& temp) {
  if (translation.Kind != StatementKind::Query || translation.LocksRows)
    return false;
  const std::string& sql = translation.Sqlite;
  if (sql.find("ORA_NEXTVAL") != std::string::npos || sql.find("ORA_CURRVAL") != std::string::npos)
    return false;
  temp = TempNames(sql);
  return true;
}

bool ReadConnection::HasViews(Session& session, const std::vector<std::string>& names) {
  if (viewsGeneration_ != session.SchemaGeneration())
    MakeViews(session);
  return HasViewsNow(names);
}

bool ReadConnection::HasViewsNow(const std::vector<std::string>& names) const {
  return std::all_of(names.begin(), names.end(), [this](const std::string& n) { return views_.count(n) > 0; });
}

void ReadConnection::BeginReading() {
  if (sqlite3_get_autocommit(db_) == 0)
    return;
  // The snapshot begins with the count of commits it sees, read inside it.
  sqlite3_stmt* version = nullptr;
  if (sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db_, "PRAGMA data_version", -1, &version, nullptr) != SQLITE_OK ||
      sqlite3_step(version) != SQLITE_ROW) {
    const std::string message = sqlite3_errmsg(db_);
    sqlite3_finalize(version);
    if (sqlite3_get_autocommit(db_) == 0)
      sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    throw EOracleError(ora::Internal, "não foi possível começar a leitura (" + message + ")");
  }
  version_ = sqlite3_column_int64(version, 0);
  sqlite3_finalize(version);
}

void ReadConnection::EndReading() {
  // The statements kept for their text are reset already: a reading's end releases only its snapshot.
  if (sqlite3_get_autocommit(db_) == 0)
    sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
}

// The session's views, in the order it made them, each one that reads only the file, DUAL and the views made
// before it: a view over a session-private table would read this connection's empty copy.
void ReadConnection::MakeViews(Session& session) {
  sqlite3_exec(db_, "PRAGMA query_only = 0", nullptr, nullptr, nullptr);
  for (const std::string& name : views_)
    sqlite3_exec(db_, ("DROP VIEW IF EXISTS temp." + QuoteId(name)).c_str(), nullptr, nullptr, nullptr);
  views_.clear();
  sqlite3_stmt* list = nullptr;
  if (sqlite3_prepare_v2(session.Handle(),
                         "SELECT name, sql FROM temp.sqlite_master WHERE type = 'view' ORDER BY rowid", -1, &list,
                         nullptr) == SQLITE_OK) {
    while (sqlite3_step(list) == SQLITE_ROW) {
      const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(list, 0));
      std::string sql = reinterpret_cast<const char*>(sqlite3_column_text(list, 1));
      const std::vector<std::string> reads = TempNames(sql);
      if (!sql.starts_with("CREATE VIEW") ||
          !std::all_of(reads.begin(), reads.end(), [this](const std::string& n) { return views_.count(n) > 0; }))
        continue;
      sql.replace(0, 11, "CREATE TEMP VIEW");
      if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK)
        views_.insert(name);
    }
  }
  sqlite3_finalize(list);
  sqlite3_exec(db_, "PRAGMA query_only = 1", nullptr, nullptr, nullptr);
  viewsGeneration_ = session.SchemaGeneration();
}

} // namespace engine

std::unique_ptr<Statement> Session::PrepareApart(std::string_view oracleText) {
  // A connection of the session's own that has begun writing holds rows no other connection sees yet.
  if (!shared_ || sqlite3_get_autocommit(db_) == 0)
    return nullptr;
  return PrepareReading(oracleText);
}

std::unique_ptr<Statement> Session::PrepareResumed(std::string_view oracleText) {
  return shared_ ? PrepareReading(oracleText) : nullptr;
}

std::unique_ptr<Statement> Session::PrepareReading(std::string_view oracleText) {
  std::vector<std::string> temp;
  if (!engine::ReadsApart(*Translated(oracleText), temp))
    return nullptr;
  std::shared_ptr<engine::ReadConnection> reader;
  if (!idleReaders_.empty()) {
    reader = std::move(idleReaders_.back());
    idleReaders_.pop_back();
  } else {
    try {
      reader = std::make_shared<engine::ReadConnection>(*this);
    } catch (const EDatabaseError&) {
      return nullptr; // read on the session's connection, as it always can be
    }
    ++readersOpened_;
  }
  if (!temp.empty() && !reader->HasViews(*this, temp)) {
    ReturnReader(std::move(reader));
    return nullptr;
  }
  try {
    reader->BeginReading();
  } catch (const EDatabaseError&) {
    ReturnReader(std::move(reader));
    throw;
  }
  return std::make_unique<Statement>(*this, oracleText, std::move(reader));
}

std::unique_ptr<Statement> Session::PrepareAlongside(const Statement& reading, std::string_view oracleText) {
  if (!reading.reader_)
    return nullptr;
  std::vector<std::string> temp;
  if (!engine::ReadsApart(*Translated(oracleText), temp) || !reading.reader_->HasViewsNow(temp))
    return nullptr;
  return std::make_unique<Statement>(*this, oracleText, reading.reader_);
}

void Session::ReturnReader(std::shared_ptr<engine::ReadConnection> reader) {
  // A few idle ones serve the readings that come and go; more would only hold their caches.
  static constexpr std::size_t IdleKept = 4;
  if (!reader || reader.use_count() > 1) // another statement still reads on it
    return;
  reader->EndReading();
  if (idleReaders_.size() < IdleKept)
    idleReaders_.push_back(std::move(reader));
  else
    --readersOpened_;
}

std::shared_ptr<const engine::Translation> Session::Translated(std::string_view oracleText) {
  std::string key(oracleText);
  auto& cache = core_->Cache;
  auto it = cache.find(key);
  if (it != cache.end()) {
    ++cacheHits_;
    return it->second;
  }
  std::shared_ptr<const engine::Translation> translation = engine::Translate(*this, oracleText);
  ++translations_;
  // Texts built with their values inside would grow the cache without end; start again past a bound.
  static constexpr std::size_t CacheCapacity = 4096;
  if (cache.size() >= CacheCapacity)
    cache.clear();
  cache.emplace(std::move(key), translation);
  return translation;
}

std::string Session::Translate(std::string_view oracleText) {
  auto t = Translated(oracleText);
  if (t->Kind == StatementKind::Ddl) {
    std::string out;
    for (const auto& s : t->Native) {
      if (!out.empty())
        out += ";\n";
      out += s;
    }
    return out;
  }
  return t->Sqlite;
}

std::vector<std::string> Session::QueryPlan(std::string_view oracleText) {
  auto t = Translated(oracleText);
  std::vector<std::string> lines;
  if (t->Kind != StatementKind::Query && t->Kind != StatementKind::Dml)
    return lines;
  sqlite3_stmt* plan = nullptr;
  const std::string text = "EXPLAIN QUERY PLAN " + t->Sqlite;
  if (int rc = sqlite3_prepare_v2(db_, text.c_str(), -1, &plan, nullptr); rc != SQLITE_OK) {
    std::string message = sqlite3_errmsg(db_);
    sqlite3_finalize(plan);
    engine::RaiseFromSqlite(*this, rc, message);
  }
  while (sqlite3_step(plan) == SQLITE_ROW)
    lines.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(plan, 3)));
  sqlite3_finalize(plan);
  return lines;
}

void Session::SchemaChanged() {
  ++schemaGeneration_;
  core_->Cache.clear();
  core_->ForgetShapes();
  core_->LoadTempObjects();
}

std::unique_ptr<Statement> Session::Prepare(std::string_view oracleText) {
  return std::make_unique<Statement>(*this, oracleText);
}

std::int64_t Session::Execute(std::string_view oracleText) {
  Statement st(*this, oracleText);
  return st.Execute();
}

std::int64_t Session::Execute(std::string_view oracleText, const Params& params) {
  Statement st(*this, oracleText);
  st.Bind(params);
  return st.Execute();
}

std::int64_t Session::Execute(std::string_view oracleText, Params& params) {
  Statement st(*this, oracleText);
  st.Bind(params);
  std::int64_t rows = st.Execute();
  if (st.IsBlock())
    for (auto& p : params)
      p.Value = st.BoundValue(p.Name);
  return rows;
}

ResultSet Session::Query(std::string_view oracleText, const Params& params) {
  Statement st(*this, oracleText);
  st.Bind(params);
  ResultSet result;
  while (st.Next()) {
    if (result.Columns.empty() && st.ColumnCount() > 0)
      for (int i = 0; i < st.ColumnCount(); ++i)
        result.Columns.push_back(st.Column(i));
    std::vector<Variant> row;
    row.reserve(st.ColumnCount());
    for (int i = 0; i < st.ColumnCount(); ++i)
      row.push_back(st.Value(i));
    result.Rows.push_back(std::move(row));
  }
  if (result.Columns.empty())
    for (int i = 0; i < st.ColumnCount(); ++i)
      result.Columns.push_back(st.Column(i));
  return result;
}

Variant Session::QueryValue(std::string_view oracleText, const Params& params) {
  Statement st(*this, oracleText);
  st.Bind(params);
  if (st.Next() && st.ColumnCount() > 0)
    return st.Value(0);
  return Variant::Null();
}

Variant Session::Evaluate(std::string_view oracleExpression, const Params& params) {
  std::string text = "SELECT ";
  text += oracleExpression;
  text += " FROM DUAL";
  return QueryValue(text, params);
}

void Session::CheckTransaction() const {
  [[maybe_unused]] const bool sqliteOpen = db_ != nullptr && sqlite3_get_autocommit(db_) == 0;
  [[maybe_unused]] const Transaction& t = transaction_;
  assert(t.Issued <= t.Savepoints.size());
  assert(t.State != TransactionState::Writing || sqliteOpen);
  assert(t.State != TransactionState::Deferred || (shared_ && !sqliteOpen && t.Issued == 0));
  // Outside a transaction a savepoint is kept only inside a statement's own (a block a routine of it runs).
  assert(t.State != TransactionState::None || (!t.OpenedBySavepoint && (t.Savepoints.empty() || sqliteOpen)));
}

void Session::StartTransaction() {
  if (InTransaction())
    throw EDatabaseError("Uma transação já está ativa nesta sessão");
  if (shared_) {
    transaction_.State = TransactionState::Deferred; // the writer turn waits for the first write
  } else {
    ExecNative("BEGIN");
    transaction_.State = TransactionState::Writing;
  }
  CheckTransaction();
}

void Session::Commit() {
  if (!InTransaction())
    return;
  if (core_->HasDeleteRowsTables)
    for (const auto& table : core_->DeleteRowsTables)
      ExecNative("DELETE FROM temp.\"" + table + "\"");
  if (sqlite3_get_autocommit(db_) == 0) {
    try {
      CommitWork();
    } catch (...) {
      TransactionEnded(false);
      throw;
    }
  }
  TransactionEnded(true);
}

void Session::Rollback() {
  if (!InTransaction())
    return;
  if (sqlite3_get_autocommit(db_) == 0)
    ExecNative("ROLLBACK");
  if (core_->HasDeleteRowsTables)
    for (const auto& table : core_->DeleteRowsTables)
      ExecNative("DELETE FROM temp.\"" + table + "\"");
  TransactionEnded(false);
}

// A commit that fails (a full disk) leaves nothing of the transaction: it is rolled back, never half kept.
void Session::CommitWork() {
  try {
    // The blocks of values this session reserved are marked in the commit that may store them.
    if (sequences_ && sequences_->HasUnrecorded()) {
      sequences_->RequireOwnFile(); // the values this transaction holds came from the folder's own store
      sequences_->RecordInto(db_);
    }
    ExecNative("COMMIT");
  } catch (...) {
    if (sqlite3_get_autocommit(db_) == 0)
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
  if (sequences_)
    sequences_->Recorded();
}

void Session::RequireFolderFiles() {
  if (!folderFiles_)
    return;
  const std::string& lost = folderFiles_->Lost(engine::FolderFiles::Main);
  if (lost.empty())
    return;
  RaiseOracle(ora::CannotLockDataFile, folderFiles_->LostPart(engine::FolderFiles::Main) == engine::FilePart::Log
                                           ? lost + PassLostLogIn()
                                           : lost);
}

void Session::BeginWrite() {
  ExecNative("BEGIN IMMEDIATE"); // waits while another session writes; reads from here see the latest commit
  if (!folderFiles_ || folderFiles_->Lost(engine::FolderFiles::Main).empty())
    return;
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  RequireFolderFiles();
}

// The commits in a log the folder no longer has are in no file a later session reads: they are passed into the
// database file, which the folder still has, so that none of them depends on the sessions holding that log ending
// well (the last to close would pass them in; a kill or a power cut would lose them).
std::string Session::PassLostLogIn() {
  const std::string file = DatabaseFile(folder_).string();
  int logged = 0, passed = 0;
  if (sqlite3_get_autocommit(db_) != 0 &&
      sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_PASSIVE, &logged, &passed) == SQLITE_OK &&
      logged == passed)
    return "; as transações confirmadas antes foram passadas para " + file + " e estão guardadas";
  return "; as transações confirmadas antes ainda não puderam ser todas passadas para " + file +
         " (outra sessão as lê): feche os programas um por um, sem forçá-los, que o último a fechar as passa";
}

// A statement's own transaction (a write recording the sequences' marks, a definition) counts as one while it
// runs: what that statement calls must not start another.
bool Session::InTransaction() const {
  return db_ && (transaction_.State == TransactionState::Deferred || sqlite3_get_autocommit(db_) == 0);
}

void Session::SetWriterWaitListener(WriterWaitListener listener) {
  writerWaitListener_ = std::move(listener);
}

void Session::TakeWriterTurn() {
  if (transaction_.State != TransactionState::Deferred)
    return;
  BeginWrite();
  transaction_.State = TransactionState::Writing;
  // The savepoints set before the first write are set now, in order.
  for (auto& t = transaction_; t.Issued < t.Savepoints.size(); ++t.Issued)
    ExecNative("SAVEPOINT " + engine::QuoteId(t.Savepoints[t.Issued]));
  CheckTransaction();
}

// On disk a savepoint set before the transaction's first write waits with the writer turn: until then nothing
// is there to undo, and each statement reads the latest commit.
void Session::Savepoint(std::string_view name) {
  Transaction& t = transaction_;
  const bool opens = !InTransaction(); // then it opens the transaction, which its caller ends
  std::string upper = UpperCase(name);
  if (shared_ && sqlite3_get_autocommit(db_) != 0) {
    t.State = TransactionState::Deferred;
  } else {
    ExecNative("SAVEPOINT " + engine::QuoteId(upper));
    t.Issued = t.Savepoints.size() + 1;
    if (opens)
      t.State = TransactionState::Writing;
  }
  t.Savepoints.push_back(std::move(upper));
  if (opens)
    t.OpenedBySavepoint = true;
  CheckTransaction();
}

void Session::RollbackTo(std::string_view name) {
  Transaction& t = transaction_;
  std::string upper = UpperCase(name);
  auto it = std::find(t.Savepoints.rbegin(), t.Savepoints.rend(), upper);
  const auto index = static_cast<std::size_t>(t.Savepoints.rend() - it) - 1;
  if (it == t.Savepoints.rend() || index < t.Issued)
    ExecNative("ROLLBACK TO SAVEPOINT " + engine::QuoteId(upper));
  if (it != t.Savepoints.rend()) {
    t.Savepoints.erase(it.base(), t.Savepoints.end()); // the savepoint itself stays
    t.Issued = std::min(t.Issued, t.Savepoints.size());
  }
  CheckTransaction();
}

void Session::Release(std::string_view name) {
  Transaction& t = transaction_;
  std::string upper = UpperCase(name);
  auto it = std::find(t.Savepoints.rbegin(), t.Savepoints.rend(), upper);
  const auto index = static_cast<std::size_t>(t.Savepoints.rend() - it) - 1;
  const bool found = it != t.Savepoints.rend();
  const bool issued = !found || index < t.Issued;
  if (shared_ && found && index == 0 && t.OpenedBySavepoint) {
    // Releasing the savepoint that opened the transaction commits it, the writer turn with it.
    if (issued)
      ExecNative("RELEASE SAVEPOINT " + engine::QuoteId(upper));
    Commit();
    return;
  }
  if (issued)
    ExecNative("RELEASE SAVEPOINT " + engine::QuoteId(upper));
  if (found) {
    t.Savepoints.erase(it.base() - 1, t.Savepoints.end());
    t.Issued = std::min(t.Issued, t.Savepoints.size());
  }
  if (t.State != TransactionState::None && !InTransaction()) // releasing the outermost savepoint commits
    TransactionEnded(true);
  CheckTransaction();
}

std::uint64_t Session::AddTransactionListener(TransactionListener listener) {
  listeners_.emplace_back(nextListener_, std::move(listener));
  return nextListener_++;
}

void Session::RemoveTransactionListener(std::uint64_t id) {
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

std::uint64_t Session::AddCloseListener(CloseListener listener) {
  closeListeners_.emplace_back(nextListener_, std::move(listener));
  return nextListener_++;
}

void Session::RemoveCloseListener(std::uint64_t id) {
  std::erase_if(closeListeners_, [id](const auto& l) { return l.first == id; });
}

void Session::TransactionEnded(bool committed) {
  transaction_ = Transaction{};
  // A listener may remove itself or another one while it is told.
  auto listeners = listeners_;
  for (const auto& [id, listener] : listeners)
    if (std::any_of(listeners_.begin(), listeners_.end(), [id = id](const auto& l) { return l.first == id; }))
      listener(committed);
}

TDateTime Session::SysDate() const {
  if (statementMoment_ == nullptr)
    return ClockDate();
  if (!*statementMoment_)
    *statementMoment_ = ClockDate();
  return **statementMoment_;
}

TDateTime Session::ClockDate() const {
  TDateTime now = clock_ ? clock_->Now() : kelda::Now();
  // A DATE keeps whole seconds.
  double seconds = std::floor(now * SecsPerDay + 1e-6);
  return seconds / SecsPerDay;
}

void Session::SetNlsNumericCharacters(std::string chars) {
  if (chars.size() != 2 || chars[0] == chars[1])
    RaiseOracle(ora::InvalidNlsValue, "invalid or unknown NLS parameter value specified");
  nlsNumericCharacters_ = std::move(chars);
}

Variant Session::GetState(std::string_view key) const {
  auto it = state_.find(UpperCase(key));
  return it == state_.end() ? Variant::Null() : it->second;
}

void Session::SetState(std::string_view key, const Variant& value) {
  state_[UpperCase(key)] = value;
}

void Session::ClearState(std::string_view key) {
  auto it = state_.find(UpperCase(key));
  if (it != state_.end())
    state_.erase(it);
}

} // namespace kelda
