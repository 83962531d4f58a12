#pragma once
// The dataset: a list of records with a cursor, the browse / edit / insert states with their events in the
// runtime's order, navigation, Locate, bookmarks, and the cache of changes that queries apply later.
// Queries fill it from the engine, the in-memory dataset from its field definitions.
//
// Rows of a reading. A dataset filled by a reading (a query) knows its rows by their places in that reading, from 0:
// a record of a row read has the id FIdBase + place + 1, whatever records were inserted or deleted in the cache
// since. A descendant that can read rows again (ReadRowsAt) need not keep them all: the rows as read are packed in
// chunks of a few hundred, and once they take more than RowCacheBytes the chunks used longest ago are let go
// (never the current record's, nor a changed record's values, which are its own). A record whose row is let go, or
// one made for a row skipped over (a Locate that found its row far down), holds nothing until it is read: every
// reading of its values first reads its chunk of rows again, by place. A Locate asks the reading for the places of
// the rows that match (SearchRows) instead of reading every row before them, and reads the one it finds by its keys
// when the reading shows no other row with them (ReadMatchingRow; a Locate of those keys again is then answered
// from memory until the dataset is opened again). So a grid over a million rows holds a few screens of them and a
// record (about 40 bytes) for each row it has come across.
//
// Turns of reading. A reading holds its snapshot only while a turn of reading lasts (TReadingTurn: an operation of
// the dataset, an event, a host's listing); when the outermost turn ends it lets go of it (PauseReading), unless its
// cache holds changes or a record is in edit, and so holds back no checkpoint of the database's log while the
// screen waits on the clerk or sits hidden. Its rows are still known by their places: the first operation that
// needs a row it does not hold takes a snapshot of the latest commit (ResumeSnapshot). When nothing was committed
// since the one let go, the places stand and the reading goes on; else the rows are read again from the start, as a
// refresh would, and the current record is found again by its values (the first record when it is gone or changed).
// A reading whose record is in edit or whose cached changes are not yet written is never read again (that would
// lose them): it reads on by the places.

#include "platform/classes/component.h"
#include "platform/db/fields.h"
#include "platform/db/row_block.h"
#include "platform/sys/variant.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace kelda {

class TDataSource;
class Statement;

enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert, dsSetKey, dsCalcFields, dsOpening };
using enum TDataSetState;

enum class TDataEvent {
  deFieldChange,
  deRecordChange,
  deDataSetChange,
  deDataSetScroll,
  deLayoutChange,
  deUpdateRecord,
  deUpdateState,
  deCheckBrowseMode,
  dePropertyChange,
  deFieldListChange,
  deFocusControl,
};
using enum TDataEvent;

enum class TUpdateStatus { usUnmodified, usModified, usInserted, usDeleted };
using enum TUpdateStatus;

enum class TUpdateKind { ukModify, ukInsert, ukDelete };
using enum TUpdateKind;

enum TLocateOption : unsigned { loCaseInsensitive = 1, loPartialKey = 2 };
using TLocateOptions = unsigned;

// A record's identity; stays valid while the record exists (0 is no record).
struct TBookmark {
  std::uint64_t Id = 0;
  explicit operator bool() const { return Id != 0; }
  bool operator==(const TBookmark&) const = default;
};

using TDataSetNotifyEvent = std::function<void(TDataSet* DataSet)>;

// A turn of reading: the readings that hold a snapshot in it keep it until the outermost turn ends, so that every row
// they read in it comes from one state of the database; then each lets go of it (see "Turns of reading" above).
// Every operation of a dataset that may read is a turn, and so is each export of the library and each input route;
// a host that reads many rows in a row (a listing, row by row) makes them one turn, or each operation that reads
// on takes its snapshot again. Given a dataset, the turn first takes that dataset's snapshot back (read again from
// the start when something was committed since), so that the rows read in the turn hang together from the first.
// On the application's main thread only, as every call of the library.
class TReadingTurn {
public:
  TReadingTurn();
  explicit TReadingTurn(TDataSet* DataSet);
  ~TReadingTurn();
  TReadingTurn(const TReadingTurn&) = delete;
  TReadingTurn& operator=(const TReadingTurn&) = delete;
  // The readings that hold a snapshot now (for tests).
  static std::size_t Holding();

private:
  friend class TReadingWait;
  // Every reading not in the middle of an operation lets go of its snapshot.
  static void LetGo();
};

// While the application waits on the clerk (a modal form, a dialog): every reading that is not in the middle of an
// operation lets go of its snapshot, and the turns made meanwhile are turns of their own.
class TReadingWait {
public:
  TReadingWait();
  ~TReadingWait();
  TReadingWait(const TReadingWait&) = delete;
  TReadingWait& operator=(const TReadingWait&) = delete;

private:
  int FDepth;
};

// What a record holds once it is changed or made from values: its values and its place in the cached updates.
struct TRecordState {
  std::vector<Variant> Values;
  std::vector<Variant> Old; // the values as read, kept from the first cached change on
  TUpdateStatus Status = usUnmodified;
  std::uint64_t ChangeSeq = 0; // order of the record's first cached change
  // Written by an ApplyUpdates, not yet committed to the cache: the next ApplyUpdates skips it.
  bool Applied = false;
  // Written inside a transaction that may still roll back: the status and old values to return to then.
  bool HasBackup = false;
  TUpdateStatus BackupStatus = usUnmodified;
  std::vector<Variant> BackupOld;
};

// One stored row. A row as read stays packed (Packed, no state) until the record is first changed, so it costs
// its packed bytes and this small header. A record with neither holds nothing yet: its row is to be read again.
struct TDataSetRecord {
  const std::uint8_t* Packed = nullptr;
  std::uint64_t Id = 0;
  std::unique_ptr<TRecordState> State;
  std::uint32_t Chunk = 0; // the chunk of packed rows Packed lies in (0: none)

  // The state to read: a record never changed has the empty one.
  const TRecordState& S() const;
  // The state to change, made on first use.
  TRecordState& W() {
    if (!State)
      State = std::make_unique<TRecordState>();
    return *State;
  }
  TUpdateStatus Status() const { return State ? State->Status : usUnmodified; }
  bool Applied() const { return State && State->Applied; }
  bool Held() const { return Packed != nullptr || State != nullptr; }
  bool Pooled = false; // lives in the dataset's pool of rows as read, not on its own
};

// Frees a record of its own; a pooled one gives up its state and stays in the pool until the rows are cleared.
struct TRecordDeleter {
  void operator()(TDataSetRecord* Record) const {
    if (Record->Pooled)
      Record->State.reset();
    else
      delete Record;
  }
};
using TRecordPtr = std::unique_ptr<TDataSetRecord, TRecordDeleter>;

class TDataSet : public TComponent {
public:
  static constexpr std::size_t DefaultRowCacheBytes = std::size_t{8} << 20;
  static constexpr int ChunkRows = 500; // rows read together, kept and let go together
  explicit TDataSet(TComponent* AOwner);
  ~TDataSet() override;
  const char* ClassName() const override { return "TDataSet"; }

  // --- state
  TDataSetState State() const { return FState; }
  bool Active() const { return FState != dsInactive; }
  void SetActive(bool Value);
  void Open() { SetActive(true); }
  void Close() { SetActive(false); }
  bool Modified() const { return FModified; }
  virtual bool CanModify() const { return true; }

  // --- navigation
  void First();
  void Last();
  void Next() { MoveBy(1); }
  void Prior() { MoveBy(-1); }
  int MoveBy(int Distance);
  bool Eof() const { return FEof; }
  bool Bof() const { return FBof; }
  // From 1; 0 when empty, -1 on a record being inserted.
  int RecNo() const;
  void SetRecNo(int Value);
  int RecordCount() const;
  bool IsEmpty() const;

  // --- editing
  void Insert();
  void Append();
  void Edit();
  void Post();
  void Cancel();
  void Delete();
  // Posts a changed record (or cancels an unchanged one) before the cursor moves.
  void CheckBrowseMode();
  // Lets the data-aware controls write what they hold into the fields.
  void UpdateRecord();
  // The edit of the current record as it stands: what was typed and the record's cached change. After a Post whose
  // change could not be written (another session held the writer's turn), RestoreEdit puts the dataset back as it
  // was: the record's cached change as at the mark (none when it had none) and the record in edit again with what was
  // typed. False when the mark holds no edit or its record is gone.
  struct TEditMark {
    std::uint64_t Id = 0; // 0: no record in edit
    bool HadState = false;
    TRecordState State;
    std::vector<Variant> Typed;
    bool Modified = false;
  };
  TEditMark MarkEdit() const;
  bool RestoreEdit(const TEditMark& Mark);

  // --- search and positions
  // Fields separated by ";"; one value per field.
  bool Locate(const std::string& KeyFields, const std::vector<Variant>& KeyValues, TLocateOptions Options = 0);
  bool Locate(const std::string& KeyFields, const Variant& KeyValue, TLocateOptions Options = 0);
  // The places, in order, of a reading's rows whose values match a Locate's keys (SearchRows).
  class TRowSearch {
  public:
    virtual ~TRowSearch() = default;
    virtual std::int64_t Next() = 0; // the next matching place, -1 past the last
  };
  // Whether a value as the reading gives it matches a Locate key for the field.
  static bool MatchValue(const TField& Field, const Variant& Stored, const Variant& Key, TLocateOptions Options);
  TBookmark GetBookmark() const;
  TBookmark Bookmark() const { return GetBookmark(); }
  void SetBookmark(const TBookmark& Value) { GotoBookmark(Value); }
  void GotoBookmark(const TBookmark& Value);
  void FreeBookmark(TBookmark&) {}
  bool BookmarkValid(const TBookmark& Value) const;
  // By the records' places in the dataset: negative, zero or positive; an invalid bookmark sorts first.
  int CompareBookmarks(const TBookmark& A, const TBookmark& B) const;

  // --- controls
  void DisableControls();
  void EnableControls();
  bool ControlsDisabled() const { return FDisableCount > 0; }

  // --- fields
  int FieldCount() const { return static_cast<int>(FFields.size()); }
  TField* Fields(int Index) const;
  TField* FieldByName(const std::string& FieldName) const;
  TField* FindField(const std::string& FieldName) const;
  std::vector<std::string> GetFieldNames() const;
  TFieldDefs& FieldDefs() { return FFieldDefs; }
  const TFieldDefs& FieldDefs() const { return FFieldDefs; }
  // The field's value on the current record (edit buffer while editing).
  const Variant& FieldValue(const TField* Field) const;
  // The packed row and cell a data field reads while browsing a row as read (so that it can read the value in
  // place); null when the field reads anything else (an edit, a changed record, a calculation, a row in view).
  const std::uint8_t* PackedFieldCell(const TField* Field, db::TPackedCell& Cell) const;
  // The field's value as read from the database: before cached changes and before the edit in progress.
  Variant OldFieldValue(const TField* Field) const;

  // --- cached updates
  bool CachedUpdates() const { return FCachedUpdates; }
  void SetCachedUpdates(bool Value);
  bool UpdatesPending() const;
  TUpdateStatus UpdateStatus() const;
  // Drops the record of applied changes: the cache becomes the new reading.
  void CommitUpdates();
  // Told by the database when the transaction in which changes were applied ends: after a rollback those
  // changes are pending again.
  void TransactionEnded(bool Committed);
  // Reverts every cached change.
  void CancelUpdates();

  // A field's value in a stored record, in the field's type: as read (Old) or as it is now.
  Variant RecordValue(const TDataSetRecord& Record, const TField* Field, bool Old) const;

  // --- rows read as they are needed
  // A query read apart knows the rows fetched so far and reads on as they are asked for: by moving past the
  // last one, by FetchRows, or by whatever needs every row (RecordCount, Last, Append). A Locate reads only its
  // record's rows. An error a later row raises surfaces where that row is read.
  bool AllFetched() const { return !FMoreRows; }
  // Reads rows until `Count` are known or none are left; answers whether `Count` are known.
  bool FetchRows(int Count);
  void FetchAll();
  // The bytes of rows as read that a dataset able to read them again keeps in memory; past them, the rows used
  // longest ago are let go and read again when next needed.
  std::size_t RowCacheBytes() const { return FRowCacheBytes; }
  void SetRowCacheBytes(std::size_t Value) { FRowCacheBytes = Value; }
  // The bytes of rows as read it keeps now (for tests and benchmarks).
  std::size_t HeldRowBytes() const { return FHeldBytes; }
  // Whether the reading let go of its snapshot at the end of a turn and has rows left to read or to read again.
  bool ReadingPaused() const { return FPausedReading; }
  // A reading that let go of its snapshot takes one again, of the latest commit; when something was committed since,
  // its rows are read again from the start and the current record is found again. Nothing for any other dataset.
  void ResumeReading();

  // --- reading rows without moving the cursor (grids and listings): the rows fetched so far
  int RowCount() const { return static_cast<int>(FRecords.size()); }
  // Counts the changes that move records to other indexes (an insert, a delete, the cache cancelled, the rows
  // cleared); rows read on come after the others and move none.
  std::uint64_t RecordMoves() const { return FRecordMoves; }
  // The stored value (as the engine gave it; Field->TypedValue gives the field's type).
  Variant RowValue(int Row, const TField* Field) const;
  // What a control shows for the field on that row: the fields read the row while the text is made, as a grid
  // painting its rows makes them (display formats and OnGetText apply).
  std::string RowDisplayText(int Row, const TField* Field) const;

  // --- events
  TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
  TDataSetNotifyEvent BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
  TDataSetNotifyEvent BeforePost, AfterPost, BeforeCancel, AfterCancel;
  TDataSetNotifyEvent BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
  TDataSetNotifyEvent OnNewRecord, OnCalcFields;

  // --- used by fields and data sources
  void SetFieldValue(TField* Field, Variant Value);
  void DataEvent(TDataEvent Event, std::intptr_t Info = 0);
  void AddDataSource(TDataSource* Source);
  void RemoveDataSource(TDataSource* Source);
  void AddField(TField* Field);
  void RemoveField(TField* Field);
  // "Name: " for error messages of a named dataset.
  std::string ErrorPrefix() const;
  [[noreturn]] void DatabaseError(const std::string& Message) const;

protected:
  // Opening: fill FieldDefs (when the dataset makes them) and hand over the rows with SetRows.
  virtual void InternalOpen() = 0;
  virtual void InternalClose() {}
  // A record posted or deleted outside the cache (in-memory datasets keep it; nothing else to write).
  virtual void InternalPost(TDataSetRecord& /*Record*/, bool /*Inserted*/) {}
  virtual void InternalDelete(TDataSetRecord& /*Record*/) {}
  // Reads `Count` rows of the reading from the place `Position` with StoreRow: the rows past those known (at
  // ReadCount, as it goes on reading), or rows read before and let go (a reading that CanReadAgain: only such a
  // dataset lets rows go). Answers false when the reading ran out of rows. An error raised by the reading leaves
  // the rows read before it.
  virtual bool CanReadAgain() const { return false; }
  virtual bool ReadRowsAt(std::int64_t /*Position*/, int /*Count*/) { return false; }
  // The places, in order, of the rows of the reading from `From` on whose values match the keys as Locate
  // matches them; nullptr when the reading cannot be asked (then Locate reads rows).
  virtual std::unique_ptr<TRowSearch> SearchRows(const std::vector<TField*>& /*Fields*/,
                                                 const std::vector<Variant>& /*Values*/, TLocateOptions /*Options*/,
                                                 std::int64_t /*From*/) {
    return nullptr;
  }
  // The row at `Position`, which SearchRows found matching the keys, read by its keys alone when the reading can tell
  // it is the only row that has them; false when it cannot (the row's chunk is read instead).
  virtual bool ReadMatchingRow(std::int64_t /*Position*/, const std::vector<TField*>& /*Fields*/,
                               const std::vector<Variant>& /*Values*/, TLocateOptions /*Options*/) {
    return false;
  }
  // Told when every row is read and held, so the reading may end.
  virtual void ReadingDone() {}
  // Lets go of the reading's snapshot between turns, its rows still known by their places; false when it holds none
  // or cannot take one again.
  virtual bool PauseReading() { return false; }
  // A new snapshot of the latest commit for a reading that let go of its own: whether the database may have changed
  // since the one let go.
  enum class TResumed { Same, Changed };
  virtual TResumed ResumeSnapshot() { return TResumed::Same; }
  // Told by a descendant that took a snapshot, which it then holds until the outermost turn of reading ends.
  void SnapshotTaken();

  // Whether rows are left to read after those read at opening.
  void SetMoreRows(bool Value) { FMoreRows = Value; }
  void SetRows(std::vector<std::vector<Variant>> Rows);
  void SetRow(std::vector<Variant> Row); // appends one record while opening
  // Appends the statement's current row as one record while opening, packed.
  void AddRow(const Statement& Statement, int Columns) { StoreRow(FReadCount, Statement, Columns); }
  // The statement's current row as the row at `Position` of the reading: a new record at the next place, else the
  // row of a record that holds nothing.
  void StoreRow(std::int64_t Position, const Statement& Statement, int Columns);
  // The rows of the reading known so far (read, or skipped over by a Locate).
  std::int64_t ReadCount() const { return FReadCount; }
  // The records read so far, for a descendant working out its field definitions from the values.
  int StoredRowCount() const { return static_cast<int>(FRecords.size()); }
  const TDataSetRecord& StoredRow(int Row) const { return *FRecords[static_cast<size_t>(Row)]; }
  void ClearRows();
  // Binds fields to the definitions: the declared fields when there are any, else one per definition.
  void BindFields();
  void CheckActive() const;
  void CheckInactive() const;
  // Closes without events, as a dataset being destroyed does; descendants call it in their destructors.
  void CloseForDestroy();

  struct TPendingChange {
    TUpdateStatus Status;
    TDataSetRecord* Record;
  };
  // Cached changes not yet written, in the order they were first made.
  std::vector<TPendingChange> PendingChanges() const;
  // The changes were written; InTransaction: by a transaction that may still roll back.
  void MarkApplied(const std::vector<TPendingChange>& Changes, bool InTransaction);
  const std::vector<TField*>& FieldList() const { return FFields; }

private:
  void SetState(TDataSetState Value);
  // No event while the dataset is being destroyed, on its own or with its owner.
  void DoEvent(const TDataSetNotifyEvent& Event) {
    if (Event && !Destroying())
      Event(this);
  }
  void OpenCursor();
  void CloseCursor();
  void DestroyDefaultFields();
  void BeginInsertAppend(bool Append);
  void ClearFieldModified();
  // Works out the calculated fields of a record (Data, the stored values) into Calc.
  void CalculateFields(const std::vector<Variant>& Data, std::vector<Variant>& Calc);
  void RecalcCurrent();
  // Points the fields at a stored row, its calculated values worked out; a packed row is unpacked into
  // `Spare` when another row's unpacked values are being viewed.
  void ViewRow(int Row, std::vector<Variant>& Spare) const;
  TDataSetRecord* Current() const;
  const std::vector<Variant>& ActiveValues() const;
  // The current record's values: all of them, or one, unpacked as they are asked for.
  const std::vector<Variant>& CurrentValues(const TDataSetRecord& Record) const;
  const Variant& CurrentValue(const TDataSetRecord& Record, int Slot) const;
  void IndexCurrent(const TDataSetRecord& Record) const;
  // One value of a stored record (Null past its values).
  Variant StoredValue(const TDataSetRecord& Record, int Slot) const;
  // A record about to change leaves its packed row for values of its own.
  void Materialize(TDataSetRecord& Record);
  int IndexOfId(std::uint64_t Id) const;
  void RecordsMoved() {
    FIdIndexValid = false;
    ++FRecordMoves;
  }
  // An applied record changed again: the database now holds its values, so they become the old ones.
  void Rebase(TDataSetRecord& Record);
  void CheckRequiredFields();
  [[noreturn]] void NotEditing() const;
  bool MatchRecord(const TDataSetRecord& Record, const std::vector<TField*>& Fields, const std::vector<Variant>& Values,
                   TLocateOptions Options) const;
  // The index of the first record matching the keys (-1: none), the rows not held asked of the reading.
  int FindRecord(const std::vector<TField*>& Fields, const std::vector<Variant>& Values, TLocateOptions Options);
  int FindByReading(const std::vector<TField*>& Fields, const std::vector<Variant>& Values, TLocateOptions Options);
  // The first record matching keys the reading holds on one row alone (-2: not known to be so).
  int FindOnlyMatch(const std::vector<TField*>& Fields, const std::vector<Variant>& Values, TLocateOptions Options);
  // The record at `Position` that a search found, its row read (records made for the places skipped over up to
  // it): answers its index, -1 when it is not there after all.
  int ReadFound(std::int64_t Position, const std::vector<TField*>& Fields, const std::vector<Variant>& Values,
                TLocateOptions Options);
  // --- rows held and let go
  struct TRowChunk {
    std::unique_ptr<db::TRowBlocks> Rows; // null once let go
    std::vector<TDataSetRecord*> Records; // whose rows it holds (some may have left it for values of their own)
    std::size_t Live = 0;                 // records still pointing into it
    std::size_t Bytes = 0;
    std::uint64_t Used = 0; // when one of its rows was last read
  };
  bool IsReadingRow(const TDataSetRecord& Record) const {
    return Record.Id > FIdBase && Record.Id <= FIdBase + IdSpan / 2;
  }
  std::int64_t PositionOf(const TDataSetRecord& Record) const {
    return IsReadingRow(Record) ? static_cast<std::int64_t>(Record.Id - FIdBase - 1) : -1;
  }
  int IndexOfPosition(std::int64_t Position) const;
  TDataSetRecord* NewPooledRecord();
  // Makes sure a record's values can be read: reads its chunk of rows again when it holds nothing.
  void Hold(const TDataSetRecord& Record) const;
  // The same for the row at an index (in range), which a paused reading may read again from the start: false when
  // the index is then past its rows.
  bool HoldRow(int Row) const;
  void ReadAgain(const TDataSetRecord& Record);
  // Reads rows of the reading from a place, then lets go of rows past the cache and ends the reading once every
  // row is read and held.
  bool ReadRows(std::int64_t Position, int Count);
  void CloseChunk() { FOpenChunk = 0; }
  void LeaveChunk(TDataSetRecord& Record); // the record's row goes out of its chunk
  void TrimRows();
  void LetGo(std::uint32_t Chunk);
  void AfterReading();
  void ReleaseDataSources();
  // --- turns of reading
  friend class TReadingTurn;
  friend class TReadingWait;
  // An operation that may read: a turn of reading, and this dataset's snapshot taken back first when `Needed` (only
  // in its outermost operation, where its rows may be read again from the start).
  class TReadingOp;
  // Whether the reading may let go of its snapshot now: no operation of it under way, no change in its cache, no
  // record in edit.
  bool CanPause() const;
  // Lets go of the snapshot at a turn's end; false when the dataset still holds one.
  bool PauseIfIdle();
  // Takes the snapshot back; the rows are read again from the start when something was committed since and
  // MayReadAgain (no operation under way holds a place among them).
  void Resume(bool MayReadAgain);
  // Takes a snapshot back where an operation needs one deep inside: the rows stay where they are.
  void EnsureSnapshot();
  void ReadAgainFromStart();
  void LeaveTurns();

  TDataSetState FState = dsInactive;
  std::vector<TField*> FFields;
  TFieldDefs FFieldDefs;
  // The records of rows as read, made a block at a time; declared before every holder of pointers to them, so
  // they outlive those pointers (ClearRows empties the holders first).
  std::vector<std::unique_ptr<TDataSetRecord[]>> FRecordPool;
  std::size_t FRecordPoolUsed = 0;  // in the last block
  std::size_t FRecordPoolBlock = 0; // the last block's size
  std::vector<TRecordPtr> FRecords; // records the cursor can reach
  // The packed rows they point at, by chunk (chunk n at n - 1); the chunk being filled.
  std::vector<TRowChunk> FChunks;
  std::uint32_t FOpenChunk = 0;
  std::size_t FHeldBytes = 0;
  std::size_t FRowCacheBytes = DefaultRowCacheBytes;
  mutable std::uint64_t FUseTick = 0;
  std::int64_t FReadCount = 0; // rows of the reading known
  std::int64_t FUnheld = 0;    // records of them holding nothing
  // Ids: an opening's rows from FIdBase + 1 by place, its inserted records from the middle of its span.
  static constexpr std::uint64_t IdSpan = std::uint64_t{1} << 36;
  std::uint64_t FIdBase = 0;
  // The last Locate whose keys the reading showed on one row alone (ReadMatchingRow): that row's record id, so a
  // Locate of them again matches in memory the records holding values and that record, not asking the reading.
  std::vector<TField*> FOnlyMatchFields;
  std::vector<Variant> FOnlyMatchValues;
  std::uint64_t FOnlyMatchId = 0;
  // The current record's values unpacked so far (FCurrentDone), and the last row read by number: where its
  // values lie, and all of them unpacked (for a row viewed whole).
  mutable std::uint64_t FCurrentId = 0;
  mutable std::vector<db::TPackedCell> FCurrentCells;
  mutable std::vector<Variant> FCurrentValues;
  mutable std::vector<char> FCurrentDone;
  mutable std::uint64_t FRowCellsId = 0;
  mutable std::vector<db::TPackedCell> FRowCells;
  mutable std::uint64_t FRowValuesId = 0;
  mutable std::vector<Variant> FRowValues;
  std::vector<std::pair<int, TRecordPtr>> FDeleted; // cached deletes and their places
  int FCurrent = -1;
  int FInsertAt = -1;
  std::vector<Variant> FEditValues;
  // Calculated values live outside the rows: the current record's, and those of the last row read by number.
  std::vector<Variant> FCurrentCalc;
  mutable std::vector<Variant> FRowCalc;
  mutable std::uint64_t FRowCalcId = 0;
  // While OnCalcFields runs: the record's stored values and its calculated ones.
  const std::vector<Variant>* FCalcData = nullptr;
  std::vector<Variant>* FCalcValues = nullptr;
  mutable const std::vector<Variant>* FRowView = nullptr;
  bool FBof = true;
  bool FEof = true;
  bool FMoreRows = false;
  bool FModified = false;
  bool FCachedUpdates = false;
  bool FHasCalcFields = false;
  bool FHasBlobFields = false;
  int FDisableCount = 0;
  std::uint64_t FNextId = 1; // the next inserted record's
  std::uint64_t FNextChange = 1;
  int FDataWidth = 0; // values per record that come from the reading
  int FSlotCount = 0; // FDataWidth plus the calculated fields
  TDataSetState FDisableState = dsInactive;
  TDataEvent FEnableEvent = deDataSetChange;
  bool FClosingForDestroy = false;
  // Records that may hold a backup (HasBackup), counted from the first one since the last transaction's end.
  std::size_t FBackups = 0;
  mutable std::vector<std::pair<std::uint64_t, int>> FIdIndex; // sorted by id
  mutable bool FIdIndexValid = false;
  std::uint64_t FRecordMoves = 0;
  std::vector<TDataSource*> FDataSources;
  int FReadingOps = 0;            // operations under way that may read
  bool FPausedReading = false;    // the reading let go of its snapshot
  bool FHoldingSnapshot = false;  // among the readings that hold one in the turns
  bool FChangedSinceOpen = false; // a record posted or deleted since the rows were read
};

} // namespace kelda
