/*
 * Implements the dataset: rows read from a cursor and kept as packed rows in chunks, a
 * byte-limited row cache whose dropped rows are read again by position, navigation, editing with
 * optional cached updates, search, bookmarks and notifications to data sources. Each record in
 * FRecords holds either a packed row in a chunk, values of its own in a TRecordState, or nothing
 * until it is read again. Record ids come from FIdBase and the reading position, so bookmarks and
 * positions can find records. Reading happens in turns (TReadingTurn, TReadingOp), which are
 * shared by all datasets: when the last turn ends, each idle dataset is asked to pause its reading
 * and release its snapshot. DataEvent recalculates calculated fields and then forwards each event
 * to the data sources, unless controls are disabled.
 */
#include "platform/db/dataset.h"
#include "platform/sys/scope.h"
#include "platform/sys/strutils.h"

#include "platform/db/data_source.h"
#include "platform/db/sql_parser.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/format.h"

#include <algorithm>
#include <limits>

namespace kelda {

namespace {

// A shared empty list, so that ActiveValues can return a valid reference when no record is
// current.
const std::vector<Variant>& NoValues() {
  static const std::vector<Variant> none;
  return none;
}

bool EditModes(TDataSetState s) {
  return s == dsEdit || s == dsInsert;
}

// Folds ASCII letters and the accented capitals of Latin-1 (two-byte UTF-8 C3 80..C3 9E) to lower case.
std::string FoldCase(const std::string& s) {
  std::string r = s;
  for (size_t i = 0; i < r.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(r[i]);
    if (c >= 'A' && c <= 'Z')
      r[i] = static_cast<char>(c + 32);
    else if (c == 0xC3 && i + 1 < r.size()) {
      // Only the two-byte sequences with lead byte 0xC3 are considered, and the pair is consumed
      // as a whole.
      unsigned char d = static_cast<unsigned char>(r[i + 1]);
      // Adding 0x20 to the second byte gives the lower-case form; one code inside the range is
      // left as it is.
      if (d >= 0x80 && d <= 0x9E && d != 0x97)
        r[i + 1] = static_cast<char>(d + 0x20);
      ++i;
    }
  }
  return r;
}

// Splits names at ';', trims spaces and tabs, and drops empty pieces: " A; ;B " gives {"A", "B"},
// and an empty string gives no names.
std::vector<std::string> SplitFieldNames(const std::string& names) {
  std::vector<std::string> r;
  size_t i = 0;
  // The test is <= so that the piece after the last ';' (or the whole string when there is no ';')
  // is read as well.
  while (i <= names.size()) {
    size_t j = names.find(';', i);
    if (j == std::string::npos)
      j = names.size();
    std::string n = names.substr(i, j - i);
    size_t a = n.find_first_not_of(" \t");
    size_t b = n.find_last_not_of(" \t");
    if (a != std::string::npos)
      r.push_back(n.substr(a, b - a + 1));
    i = j + 1;
  }
  return r;
}

// The turns of reading under way and the readings that hold a snapshot in them.
struct TTurns {
  // Nesting depth of the turns under way, shared by every dataset.
  int Depth = 0;
  // The datasets that hold a snapshot and must be asked to let go when the outermost turn ends.
  std::vector<TDataSet*> Holding;
};

TTurns& Turns() {
  static TTurns turns;
  return turns;
}

} // namespace

// --- turns of reading --------------------------------------------------------------------------------------

TReadingTurn::TReadingTurn() {
  ++Turns().Depth;
}

// Delegated: should the reading fail, the turn the first constructor began is ended by its destructor.
TReadingTurn::TReadingTurn(TDataSet* DataSet) : TReadingTurn() {
  // A null dataset only opens a turn.
  if (DataSet != nullptr)
    DataSet->ResumeReading();
}

TReadingTurn::~TReadingTurn() {
  // Only the end of the outermost turn lets go, so nested readings keep their snapshot until the
  // whole operation is finished.
  if (--Turns().Depth == 0)
    LetGo();
}

// Nothing here may throw: a reading that could not let go of its snapshot keeps it until a later turn's end.
void TReadingTurn::LetGo() {
  // Only the datasets that did release are removed; one that is busy, or whose pause failed, stays
  // listed and is asked again when a later turn ends.
  std::erase_if(Turns().Holding, [](TDataSet* d) {
    bool released = false;
    try {
      released = d->PauseIfIdle();
    } catch (...) {
    }
    // Cleared here rather than in PauseIfIdle, because erase_if has already removed the dataset
    // from Holding.
    if (released)
      d->FHoldingSnapshot = false;
    return released;
  });
}

std::size_t TReadingTurn::Holding() {
  return Turns().Holding.size();
}

// Lets every snapshot go while the caller waits, even from inside turns; the destructor puts the
// depth back, and paused readings resume at their next read.
TReadingWait::TReadingWait() : FDepth(Turns().Depth) {
  Turns().Depth = 0;
  TReadingTurn::LetGo();
}

TReadingWait::~TReadingWait() {
  Turns().Depth = FDepth;
}

// Counts one operation under way on a dataset. Only the outermost one resumes a paused reading,
// and only when asked to (Needed); while any operation is counted, CanPause is false.
class TDataSet::TReadingOp {
public:
  TReadingOp(const TDataSet& DataSet, bool Needed) : FDataSet(const_cast<TDataSet&>(DataSet)) {
    // Resume(true) may read the rows again from the start, which is why callers look records up
    // again after constructing an operation.
    if (++FDataSet.FReadingOps == 1 && Needed && FDataSet.FPausedReading) {
      try {
        FDataSet.Resume(true);
      } catch (...) {
        // The count is undone so that a failed resume does not leave the dataset marked as busy;
        // FTurn, already constructed, still ends its turn.
        --FDataSet.FReadingOps;
        throw;
      }
    }
  }
  ~TReadingOp() { --FDataSet.FReadingOps; }
  TReadingOp(const TReadingOp&) = delete;
  TReadingOp& operator=(const TReadingOp&) = delete;

private:
  TReadingTurn FTurn; // ends after the operation is counted out, so that the dataset may let go of its snapshot
  TDataSet& FDataSet;
};

// Called when a reading takes a snapshot; the dataset is listed once, however many snapshots it
// takes.
void TDataSet::SnapshotTaken() {
  if (FHoldingSnapshot)
    return;
  Turns().Holding.push_back(this);
  FHoldingSnapshot = true;
}

// Called on close and destroy, so that the shared list never keeps a pointer to a closed or freed
// dataset.
void TDataSet::LeaveTurns() {
  FPausedReading = false;
  if (!FHoldingSnapshot)
    return;
  std::erase(Turns().Holding, this);
  FHoldingSnapshot = false;
}

bool TDataSet::CanPause() const {
  // Pausing is refused while an operation is under way, outside browse, or when cached changes
  // made since opening are still pending.
  return FReadingOps == 0 && FState == dsBrowse && !(FChangedSinceOpen && UpdatesPending());
}

bool TDataSet::PauseIfIdle() {
  if (!CanPause() || !PauseReading())
    return false;
  // A reading with no rows left to read and no record holding nothing has nothing to resume, so it
  // is not marked as paused.
  FPausedReading = FMoreRows || FUnheld > 0;
  return true;
}

void TDataSet::ResumeReading() {
  // Reading again from the start is allowed only when no operation is under way, since an
  // operation part way through would see its rows move.
  Resume(FReadingOps == 0);
}

void TDataSet::Resume(bool MayReadAgain) {
  if (!FPausedReading)
    return;
  // Nothing is left to read, so the flag is dropped without touching the snapshot.
  if (!FMoreRows && FUnheld == 0) {
    FPausedReading = false;
    return;
  }
  // A turn of its own, so that its end can let the snapshot go again when no outer turn is open.
  TReadingTurn turn;
  const TResumed resumed = ResumeSnapshot();
  FPausedReading = false;
  // Rows read again would lose a record in edit and the changes not yet written: they are read on by their places.
  if (resumed == TResumed::Changed && MayReadAgain && FState == dsBrowse && !(FChangedSinceOpen && UpdatesPending()))
    ReadAgainFromStart();
}

// Resumes without ever reading again from the start; used before every row read, because the
// caller relies on rows staying at their places.
void TDataSet::EnsureSnapshot() {
  if (!FPausedReading)
    return;
  ResumeSnapshot(); // deep in an operation the rows cannot move: they are read by their places
  FPausedReading = false;
}

// As a refresh reads them, without its events: the current record found again by the values it showed.
void TDataSet::ReadAgainFromStart() {
  // The values of the current record's data fields (blobs left out) are kept so that the record
  // can be found again after the rows are read anew.
  std::vector<TField*> fields;
  std::vector<Variant> values;
  if (const TDataSetRecord* current = Current()) {
    for (TField* f : FFields)
      if (f->FieldKind() == fkData && f->FSlot >= 0 && f->FSlot < FDataWidth && !IsBlobType(f->DataType())) {
        fields.push_back(f);
        values.push_back(StoredValue(*current, f->FSlot));
      }
  }
  // Taken before ClearRows, which resets FCurrent to -1.
  const bool hadCurrent = FCurrent >= 0;
  ClearRows();
  FMoreRows = true;
  // Only the first chunk is read here; FindRecord reads further as it searches.
  ReadRows(0, ChunkRows);
  // Options 0 asks for exact, case-sensitive matches of the saved values.
  const int found = fields.empty() ? -1 : FindRecord(fields, values, 0);
  // When the record is gone, the first row becomes current, or none if the result is empty.
  FCurrent = found >= 0 ? found : FRecords.empty() ? -1 : 0;
  if (FCurrent >= 0)
    Hold(*FRecords[static_cast<std::size_t>(FCurrent)]);
  // Found means positioned in the middle; not found means positioned at the first row, so Bof is
  // true.
  FBof = found < 0;
  FEof = FRecords.empty();
  ClearFieldModified();
  DataEvent(deDataSetChange);
  // AfterScroll runs only when the record that was current was lost.
  if (hadCurrent && found < 0)
    DoEvent(AfterScroll);
}

TDataSet::TDataSet(TComponent* AOwner) : TComponent(AOwner) {}

TDataSet::~TDataSet() {
  // Marked before anything else, so the data sources linked to this dataset count as quiet from
  // here on.
  SetDestroying();
  FClosingForDestroy = true;
  if (Active()) {
    // The state is set straight to inactive rather than through SetActive, so no close events run;
    // the sources still hear deUpdateState before the rows go.
    FState = dsInactive;
    DataEvent(deUpdateState);
    CloseCursor();
  }
  // Leaves the shared snapshot list, so that no later end of a turn calls a freed dataset.
  LeaveTurns();
  ReleaseDataSources();
  DestroyDefaultFields();
  // Default fields have already been freed; the declared fields that remain belong to others and
  // are only detached.
  for (TField* f : FFields)
    f->FDataSet = nullptr;
  FFields.clear();
}

// Lets a derived destructor close the dataset while the derived object is still whole;
// FClosingForDestroy keeps the close events from running.
void TDataSet::CloseForDestroy() {
  SetDestroying();
  FClosingForDestroy = true;
  Close();
}

void TDataSet::ReleaseDataSources() {
  // A copy, because each SetDataSet(nullptr) calls RemoveDataSource and erases from FDataSources.
  std::vector<TDataSource*> sources = FDataSources;
  for (TDataSource* ds : sources)
    ds->SetDataSet(nullptr);
  FDataSources.clear();
}

std::string TDataSet::ErrorPrefix() const {
  // For example, a dataset named Orders prefixes its messages with "Orders: "; an unnamed one adds
  // nothing.
  return Name().empty() ? std::string() : Name() + ": ";
}

void TDataSet::DatabaseError(const std::string& Message) const {
  throw EDatabaseError(ErrorPrefix() + Message);
}

void TDataSet::NotEditing() const {
  DatabaseError("Dataset not in edit or insert mode");
}

void TDataSet::CheckActive() const {
  if (!Active())
    DatabaseError("Cannot perform this operation on a closed dataset");
}

void TDataSet::CheckInactive() const {
  if (Active())
    DatabaseError("Cannot perform this operation on an open dataset");
}

// --- opening and closing -----------------------------------------------------------------------------------

void TDataSet::SetActive(bool Value) {
  if (Value == Active())
    return;
  if (Value) {
    // BeforeOpen runs outside the turn, so a handler that throws leaves the dataset untouched and
    // inactive.
    DoEvent(BeforeOpen);
    {
      TReadingTurn turn; // its end, the dataset browsing, lets go of the snapshot when rows are left to read
      // Set directly, without an event: the controls hear nothing until the dataset is browsing.
      FState = dsOpening;
      try {
        OpenCursor();
      } catch (...) {
        // A failed open releases whatever it read, and no AfterOpen runs.
        FState = dsInactive;
        CloseCursor();
        throw;
      }
      // Reset to inactive so that SetState sees a real change and raises deUpdateState for the
      // move to browse.
      FState = dsInactive;
      SetState(dsBrowse);
    }
    DoEvent(AfterOpen);
    // AfterScroll is raised only when there is a record to be on.
    if (!IsEmpty())
      DoEvent(AfterScroll);
  } else {
    // Skipped when closing for destroy, since a handler could reach components that are already
    // freed.
    if (!FClosingForDestroy)
      DoEvent(BeforeClose);
    // The state goes inactive before the cursor closes, so sources and links stop reading before
    // the rows are freed.
    SetState(dsInactive);
    CloseCursor();
    if (!FClosingForDestroy)
      DoEvent(AfterClose);
  }
}

void TDataSet::OpenCursor() {
  // The rows are cleared first, which gives this opening a new id base; InternalOpen then fills
  // the definitions and rows that BindFields binds to.
  ClearRows();
  InternalOpen();
  BindFields();
  FCurrent = FRecords.empty() ? -1 : 0;
  FBof = true;
  FEof = FRecords.empty();
  ClearFieldModified();
}

bool TDataSet::FetchRows(int Count) {
  // Batches of a few screens: a row asked for past the last fetched one is seldom the only one read. A long
  // reading goes a few chunks at a time, so that rows past the cache are let go as it goes.
  static constexpr int Batch = 500;
  // Returns whether at least Count rows are known; when there are no more rows to read, that is
  // decided by the rows already read.
  if (!FMoreRows || RowCount() >= Count)
    return RowCount() >= Count;
  TReadingOp op(*this, true);
  while (FMoreRows && RowCount() < Count) {
    try {
      // For example, asking for 3 more rows reads a batch of 500, while asking for a million reads
      // at most 8 * ChunkRows per pass.
      ReadRows(FReadCount, std::clamp(Count - RowCount(), Batch, 8 * ChunkRows));
    } catch (...) {
      // After a failed read the reading counts as finished, so later calls do not retry the
      // cursor; AfterReading may end the reading.
      FMoreRows = false;
      AfterReading();
      throw;
    }
  }
  return RowCount() >= Count;
}

bool TDataSet::ReadRows(std::int64_t Position, int Count) {
  // The snapshot is resumed before any row is read, so rows are read from the snapshot the earlier
  // rows came from.
  EnsureSnapshot();
  CloseChunk();
  bool more = false;
  try {
    more = ReadRowsAt(Position, Count);
  } catch (...) {
    TrimRows();
    CloseChunk();
    throw;
  }
  // The reading ran out: every row of it is known.
  if (!more)
    FMoreRows = false;
  // The cache limit is applied after every reading, and after a failed one as well.
  TrimRows();
  CloseChunk();
  AfterReading();
  return more;
}

void TDataSet::AfterReading() {
  // The reading ends only when every row has been read and every record holds its values, because
  // until then rows may still need to be read again.
  if (!FMoreRows && FUnheld == 0)
    ReadingDone();
}

TDataSetRecord* TDataSet::NewPooledRecord() {
  // Blocks grow with the reading, from a few records to a few thousand, so a small result keeps a small pool.
  if (FRecordPool.empty() || FRecordPoolUsed == FRecordPoolBlock) {
    // The block size follows the current number of records, clamped between 16 and 4096: a new
    // dataset's first block holds 16, at 1000 records the next one holds 1000, and past 4096
    // records every block holds 4096.
    FRecordPoolBlock = std::clamp(FRecords.size(), std::size_t{16}, std::size_t{4096});
    // Each block is a separate allocation, so adding one never moves records that have already
    // been handed out.
    FRecordPool.push_back(std::make_unique<TDataSetRecord[]>(FRecordPoolBlock));
    FRecordPoolUsed = 0;
  }
  TDataSetRecord* record = &FRecordPool.back()[FRecordPoolUsed++];
  record->Pooled = true;
  return record;
}

void TDataSet::StoreRow(std::int64_t Position, const Statement& Statement, int Columns) {
  TDataSetRecord* record = nullptr;
  // The next new row. Position 0 gets id FIdBase + 1, and the id index must be rebuilt.
  if (Position == FReadCount) {
    record = NewPooledRecord();
    record->Id = FIdBase + static_cast<std::uint64_t>(Position) + 1;
    FRecords.emplace_back(record);
    ++FReadCount;
    FIdIndexValid = false;
  } else {
    // A row read again: only a record that holds nothing takes it (one deleted in the cache is not listed).
    const int index = IndexOfPosition(Position);
    if (index < 0 || FRecords[static_cast<std::size_t>(index)]->Held())
      return;
    record = FRecords[static_cast<std::size_t>(index)].get();
    // One less record holds nothing.
    --FUnheld;
  }
  // A new chunk is started when none is open, when the open one has been let go (Rows is null) or
  // when it already holds ChunkRows records. Chunk numbers are 1-based, and 0 means none.
  if (FOpenChunk == 0 || !FChunks[FOpenChunk - 1].Rows || FChunks[FOpenChunk - 1].Records.size() >= ChunkRows) {
    FChunks.push_back({std::make_unique<db::TRowBlocks>(), {}, 0, 0, 0});
    FOpenChunk = static_cast<std::uint32_t>(FChunks.size());
  }
  TRowChunk& chunk = FChunks[FOpenChunk - 1];
  record->Packed = chunk.Rows->AppendRow(Statement, Columns);
  record->Chunk = FOpenChunk;
  chunk.Records.push_back(record);
  ++chunk.Live;
  chunk.Used = ++FUseTick;
  // Adds only the chunk's capacity growth since the last row, so FHeldBytes stays the sum of the
  // chunks' Bytes.
  FHeldBytes += chunk.Rows->Capacity() - chunk.Bytes;
  chunk.Bytes = chunk.Rows->Capacity();
}

int TDataSet::IndexOfPosition(std::int64_t Position) const {
  // Fast path: while no record has been inserted or deleted before it, the record at index
  // Position has that id. For example, with FIdBase 1000 and position 4 the id is 1005, and
  // FRecords[4] is checked first.
  const std::uint64_t id = FIdBase + static_cast<std::uint64_t>(Position) + 1;
  if (Position >= 0 && Position < static_cast<std::int64_t>(FRecords.size()) &&
      FRecords[static_cast<std::size_t>(Position)]->Id == id)
    return static_cast<int>(Position);
  // Records have moved, so the sorted id index is used.
  return IndexOfId(id);
}

void TDataSet::Hold(const TDataSetRecord& Record) const {
  auto* self = const_cast<TDataSet*>(this);
  // A record that holds nothing is read again, which can throw. A held record's chunk is marked as
  // just used, so that TrimRows drops it later.
  if (!Record.Held())
    self->ReadAgain(Record);
  else if (Record.Chunk != 0)
    self->FChunks[Record.Chunk - 1].Used = ++FUseTick;
}

void TDataSet::ReadAgain(const TDataSetRecord& Record) {
  const std::int64_t position = PositionOf(Record);
  // A record with no reading position, or a reading that cannot be asked again, cannot get its row
  // back.
  if (position < 0 || !CanReadAgain())
    DatabaseError("The row can no longer be read");
  // Its chunk of rows, as they were first read together.
  const std::int64_t start = position - position % ChunkRows;
  // The whole chunk is read again, aligned to ChunkRows. For example, with ChunkRows 100, position
  // 250 reads from 200 up to 100 rows, never past FReadCount.
  ReadRows(start, static_cast<int>(std::min<std::int64_t>(ChunkRows, FReadCount - start)));
  // When the reading no longer gives the row, the record still holds nothing, and the read is
  // reported as an error.
  if (!Record.Held())
    DatabaseError("The row can no longer be read");
}

// Detaches a record that now keeps values of its own.
void TDataSet::LeaveChunk(TDataSetRecord& Record) {
  if (Record.Chunk == 0)
    return;
  TRowChunk& chunk = FChunks[Record.Chunk - 1];
  Record.Chunk = 0;
  // The last live record gone frees the chunk. Its slot is emptied rather than erased, so the
  // 1-based chunk numbers of other records stay valid.
  if (--chunk.Live == 0) {
    FHeldBytes -= chunk.Bytes;
    chunk = TRowChunk{};
  }
}

// Past the cache, the chunks used longest ago go; never the one just read nor the current record's.
void TDataSet::TrimRows() {
  // Nothing is dropped while under the limit, nor when rows cannot be read again, since dropping
  // them would lose them.
  if (FHeldBytes <= FRowCacheBytes || !CanReadAgain())
    return;
  const TDataSetRecord* current = Current();
  const std::uint32_t mine = current ? current->Chunk : 0;
  while (FHeldBytes > FRowCacheBytes) {
    std::uint32_t oldest = 0;
    for (std::uint32_t c = 1; c <= FChunks.size(); ++c) {
      const TRowChunk& chunk = FChunks[c - 1];
      // Skips freed chunks, the open one and the current record's chunk, and picks the one with
      // the smallest Used tick.
      if (chunk.Rows && c != FOpenChunk && c != mine && (oldest == 0 || chunk.Used < FChunks[oldest - 1].Used))
        oldest = c;
    }
    // Every chunk that is left is protected, so the cache may stay over its limit.
    if (oldest == 0)
      return;
    LetGo(oldest);
  }
}

void TDataSet::LetGo(std::uint32_t Chunk) {
  TRowChunk& chunk = FChunks[Chunk - 1];
  for (TDataSetRecord* record : chunk.Records) {
    if (record->Chunk != Chunk)
      continue; // left for values of its own
    record->Packed = nullptr;
    record->Chunk = 0;
    if (!record->State)
      ++FUnheld;
    // The cached cell indexes of the current record and the row view pointed into this block.
    // Clearing their ids makes IndexCurrent and StoredValue build them again.
    if (record->Id == FCurrentId)
      FCurrentId = 0;
    if (record->Id == FRowCellsId)
      FRowCellsId = 0;
  }
  // The slot is kept, empty, so that chunk numbers stay stable.
  FHeldBytes -= chunk.Bytes;
  chunk = TRowChunk{};
}

void TDataSet::FetchAll() {
  // Asks for int max rows, so that reading goes on until the cursor runs out.
  FetchRows(std::numeric_limits<int>::max());
}

void TDataSet::CloseCursor() {
  // Marked first, so nothing reads on while the cursor is being closed.
  FMoreRows = false;
  InternalClose();
  LeaveTurns();
  ClearRows();
  FEditValues.clear();
  FCurrentCalc.clear();
  FRowCalc.clear();
  FRowCalcId = 0;
  // Default fields are freed; declared ones lose their slot and read as null until the next
  // opening binds them.
  DestroyDefaultFields();
  for (TField* f : FFields)
    f->FSlot = -1;
  FHasCalcFields = false;
}

void TDataSet::ClearRows() {
  // FRecords is cleared before the pool, because pooled records live in the pool's blocks.
  FRecords.clear();
  FDeleted.clear();
  FRecordPool.clear();
  FRecordPoolUsed = FRecordPoolBlock = 0;
  FChunks.clear();
  FOpenChunk = 0;
  FHeldBytes = 0;
  FReadCount = FUnheld = 0;
  FOnlyMatchId = 0;
  FChangedSinceOpen = false;
  // A new opening's ids: no bookmark of an earlier one finds a record of it.
  FIdBase += IdSpan;
  // Inserted records take ids from halfway up the span, above the ids FIdBase + position + 1 that
  // read rows get. For example, base B gives read rows B+1, B+2, ... and the first insert B +
  // IdSpan/2 + 1.
  FNextId = FIdBase + IdSpan / 2 + 1;
  FCurrentId = FRowCellsId = FRowValuesId = 0;
  FCurrentCells = {};
  FCurrentValues = {};
  FCurrentDone = {};
  FRowCells = {};
  FRowValues = {};
  FCurrent = -1;
  FBof = FEof = true;
  RecordsMoved();
}

// Replaces the records with rows that each keep their own values, numbered from position 0 on.
void TDataSet::SetRows(std::vector<std::vector<Variant>> Rows) {
  FRecords.clear();
  FReadCount = 0;
  FRecords.reserve(Rows.size());
  for (auto& row : Rows)
    SetRow(std::move(row));
}

void TDataSet::SetRow(std::vector<Variant> Row) {
  TRecordPtr rec(new TDataSetRecord);
  rec->W().Values = std::move(Row);
  // The same id as a row read at that position, so bookmarks and IndexOfPosition work for these
  // records too.
  rec->Id = FIdBase + static_cast<std::uint64_t>(FReadCount++) + 1;
  FRecords.push_back(std::move(rec));
  FIdIndexValid = false;
}

// Collected first, because Free removes each field from FFields.
void TDataSet::DestroyDefaultFields() {
  std::vector<TField*> defaults;
  for (TField* f : FFields)
    if (f->FDefault)
      defaults.push_back(f);
  for (TField* f : defaults)
    f->Free(); // removes itself from FFields
}

void TDataSet::BindFields() {
  FDataWidth = FFieldDefs.Count();
  // When any declared field exists, only the declared fields are bound, and no default fields are
  // made.
  bool declared = std::any_of(FFields.begin(), FFields.end(), [](TField* f) { return !f->FDefault; });
  int calc = 0;
  if (declared) {
    for (TField* f : FFields) {
      if (f->FFieldKind == fkData) {
        int i = FFieldDefs.IndexOf(f->FieldName());
        if (i < 0)
          DatabaseError("Field '" + f->FieldName() + "' not found");
        f->FSlot = i;
        f->FFieldNo = i + 1;
      } else {
        // Calculated and other non-data fields get slots after the data width. For example, with 3
        // definitions, a data field A on definition 1 and calculated fields C and D, A gets slot
        // 1, C slot 3 and D slot 4, and FSlotCount is 5.
        f->FSlot = FDataWidth + calc++;
        f->FFieldNo = 0;
      }
    }
  } else {
    for (int i = 0; i < FFieldDefs.Count(); ++i) {
      const TFieldDef& def = FFieldDefs[i];
      TField* f = CreateField(def.DataType, this);
      f->FFieldName = def.Name;
      // A string field keeps the size from its definition even when that size is 0.
      if (def.Size > 0 || f->DataType() == ftString)
        f->FSize = def.Size;
      f->FRequired = def.Required;
      if (auto* number = dynamic_cast<TNumericField*>(f))
        number->SetColumnDigits(def.Precision, def.Scale);
      f->FDefault = true;
      f->FSlot = i;
      f->FFieldNo = i + 1;
      f->FDataSet = this;
      FFields.push_back(f);
    }
  }
  FSlotCount = FDataWidth + calc;
  FHasCalcFields = calc > 0;
  FHasBlobFields = std::any_of(FFields.begin(), FFields.end(), [](TField* f) { return IsBlobType(f->DataType()); });
  // Calculated values are not stored with the rows: only the current record's and a row being read have them.
  for (auto& r : FRecords)
    if (!r->Packed)
      r->W().Values.resize(static_cast<size_t>(FDataWidth), Variant::Null());
  // One value per calculated field, for the current record and for a row view, all starting as
  // null.
  FCurrentCalc.assign(static_cast<size_t>(calc), Variant::Null());
  FRowCalc.assign(static_cast<size_t>(calc), Variant::Null());
  FRowCalcId = 0;
}

// --- fields ------------------------------------------------------------------------------------------------

void TDataSet::AddField(TField* Field) {
  CheckInactive();
  // Names are unique without regard to case, because FindField compares with SameText.
  if (FindField(Field->FieldName()))
    DatabaseError("Duplicate field name '" + Field->FieldName() + "'");
  FFields.push_back(Field);
  Field->FDataSet = this;
}

void TDataSet::RemoveField(TField* Field) {
  auto it = std::find(FFields.begin(), FFields.end(), Field);
  if (it != FFields.end())
    FFields.erase(it);
  // The field is detached even when it was not in the list.
  Field->FDataSet = nullptr;
  Field->FSlot = -1;
}

TField* TDataSet::Fields(int Index) const {
  if (Index < 0 || Index >= FieldCount())
    throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  return FFields[static_cast<size_t>(Index)];
}

TField* TDataSet::FindField(const std::string& FieldName) const {
  for (TField* f : FFields)
    if (SameText(f->FieldName(), FieldName))
      return f;
  return nullptr;
}

TField* TDataSet::FieldByName(const std::string& FieldName) const {
  TField* f = FindField(FieldName);
  if (!f)
    DatabaseError("Field '" + FieldName + "' not found");
  return f;
}

std::vector<std::string> TDataSet::GetFieldNames() const {
  std::vector<std::string> names;
  for (TField* f : FFields)
    names.push_back(f->FieldName());
  return names;
}

TDataSetRecord* TDataSet::Current() const {
  if (FCurrent < 0 || FCurrent >= static_cast<int>(FRecords.size()))
    return nullptr;
  return FRecords[static_cast<size_t>(FCurrent)].get();
}

// While editing, the edit buffer; otherwise the current record's values, or an empty list when no
// record is current.
const std::vector<Variant>& TDataSet::ActiveValues() const {
  if (EditModes(FState))
    return FEditValues;
  const TDataSetRecord* r = Current();
  return r ? CurrentValues(*r) : NoValues();
}

// The current record's cell index is cached by id, so repeated reads of one record index it once.
void TDataSet::IndexCurrent(const TDataSetRecord& Record) const {
  if (FCurrentId == Record.Id)
    return;
  Hold(Record);
  // Hold comes first, because only a held record has packed cells to index.
  db::IndexPacked(Record.Packed, FCurrentCells);
  // The previous record's values stay until read again (every row of a reading has the same width): only the
  // slots past the row's values must be null.
  const size_t width = std::max(FCurrentCells.size(), static_cast<size_t>(FDataWidth));
  // The buffer is reassigned only when the sizes differ; otherwise stale values stay, but the
  // cleared done flags make each one unpack again.
  if (FCurrentValues.size() != width || FCurrentDone.size() != FCurrentCells.size())
    FCurrentValues.assign(width, Variant::Null());
  FCurrentDone.assign(FCurrentCells.size(), 0);
  FCurrentId = Record.Id;
}

// Unpacks one cell on first use; later reads of the same slot return the cached value.
const Variant& TDataSet::CurrentValue(const TDataSetRecord& Record, int Slot) const {
  IndexCurrent(Record);
  const auto i = static_cast<size_t>(Slot);
  // A slot past the row's cells reads as null.
  if (i >= FCurrentCells.size())
    return db::NullValue();
  if (!FCurrentDone[i]) {
    FCurrentValues[i] = db::PackedValue(Record.Packed, FCurrentCells[i]);
    FCurrentDone[i] = 1;
  }
  return FCurrentValues[i];
}

// The returned reference points into a cache that the next record indexed replaces; callers that
// keep the values copy them.
const std::vector<Variant>& TDataSet::CurrentValues(const TDataSetRecord& Record) const {
  Hold(Record);
  // A record with values of its own returns them as they are.
  if (!Record.Packed)
    return Record.S().Values;
  IndexCurrent(Record);
  for (size_t i = 0; i < FCurrentCells.size(); ++i)
    CurrentValue(Record, static_cast<int>(i));
  return FCurrentValues;
}

// Uses its own cell cache, FRowCells, so that reading another row leaves the current record's
// cache alone; it returns a copy.
Variant TDataSet::StoredValue(const TDataSetRecord& Record, int Slot) const {
  Hold(Record);
  if (Record.Packed) {
    if (FRowCellsId != Record.Id) {
      db::IndexPacked(Record.Packed, FRowCells);
      FRowCellsId = Record.Id;
    }
    const auto i = static_cast<size_t>(Slot);
    return i < FRowCells.size() ? db::PackedValue(Record.Packed, FRowCells[i]) : Variant::Null();
  }
  const std::vector<Variant>& values = Record.S().Values;
  return static_cast<size_t>(Slot) < values.size() ? values[static_cast<size_t>(Slot)] : Variant::Null();
}

// Gives a record values of its own before it is changed in the cache.
void TDataSet::Materialize(TDataSetRecord& Record) {
  Hold(Record);
  if (!Record.Packed)
    return;
  // Copied, because CurrentValues returns the shared cache; the copy is padded with nulls to the
  // data width.
  std::vector<Variant> values = CurrentValues(Record);
  values.resize(static_cast<size_t>(FDataWidth), Variant::Null());
  Record.W().Values = std::move(values);
  // Packed is cleared before LeaveChunk, which may free the chunk the bytes live in.
  Record.Packed = nullptr;
  LeaveChunk(Record);
}

// Chooses the buffer by state. Calculated slots read the list being filled by OnCalcFields, the
// row view's calculations or the current record's. Data slots read the packed current record while
// browsing, otherwise the calculation's data, the row view or ActiveValues.
const Variant& TDataSet::FieldValue(const TField* Field) const {
  int slot = Field->FSlot;
  if (slot < 0)
    return db::NullValue();
  // True only inside CalculateFields, which sets FCalcValues.
  const bool calculating = FState == dsCalcFields && FCalcValues;
  if (slot >= FDataWidth) {
    const std::vector<Variant>& calc = calculating ? *FCalcValues : FRowView ? FRowCalc : FCurrentCalc;
    const auto i = static_cast<size_t>(slot - FDataWidth);
    return i < calc.size() ? calc[i] : db::NullValue();
  }
  // The lazy per-cell read is used only when no other buffer takes precedence.
  if (!calculating && !FRowView && !EditModes(FState)) {
    if (const TDataSetRecord* r = Current()) {
      Hold(*r);
      if (r->Packed)
        return CurrentValue(*r, slot);
    }
  }
  const std::vector<Variant>& values = calculating ? *FCalcData : FRowView ? *FRowView : ActiveValues();
  return static_cast<size_t>(slot) < values.size() ? values[static_cast<size_t>(slot)] : db::NullValue();
}

// Gives direct access to the current record's packed cell; null for a calculated slot, outside
// browse, during a row view, or when the record is not packed.
const std::uint8_t* TDataSet::PackedFieldCell(const TField* Field, db::TPackedCell& Cell) const {
  const int slot = Field->FSlot;
  if (slot < 0 || slot >= FDataWidth || FState != dsBrowse || FRowView)
    return nullptr;
  const TDataSetRecord* r = Current();
  if (!r)
    return nullptr;
  Hold(*r);
  if (!r->Packed)
    return nullptr;
  IndexCurrent(*r);
  const auto i = static_cast<size_t>(slot);
  if (i >= FCurrentCells.size())
    return nullptr;
  Cell = FCurrentCells[i];
  return r->Packed;
}

Variant TDataSet::OldFieldValue(const TField* Field) const {
  int slot = Field->FSlot;
  // A record being inserted has no old values.
  if (slot < 0 || FState == dsInsert)
    return Variant::Null();
  const TDataSetRecord* r = Current();
  if (!r)
    return Variant::Null();
  Hold(*r);
  // A packed record has never been changed, so its current values are its old ones.
  if (r->Packed)
    return CurrentValue(*r, slot);
  const TRecordState& state = r->S();
  // Old is filled only once a record is changed in the cache; before that, the values are the old
  // ones.
  const std::vector<Variant>& values = state.Old.empty() ? state.Values : state.Old;
  return static_cast<size_t>(slot) < values.size() ? values[static_cast<size_t>(slot)] : Variant::Null();
}

Variant TDataSet::RecordValue(const TDataSetRecord& Record, const TField* Field, bool Old) const {
  Hold(Record);
  if (Record.Packed)
    return Field->FSlot < 0 ? Variant::Null() : Field->TypedValue(StoredValue(Record, Field->FSlot));
  const TRecordState& state = Record.S();
  // Old reads the values from before the change when there are any; in every case the value is
  // converted through the field's TypedValue.
  const std::vector<Variant>& values = Old && !state.Old.empty() ? state.Old : state.Values;
  if (Field->FSlot < 0 || static_cast<size_t>(Field->FSlot) >= values.size())
    return Variant::Null();
  return Field->TypedValue(values[static_cast<size_t>(Field->FSlot)]);
}

// A row held is read as it is; one that is not is read in an operation of its own.
bool TDataSet::HoldRow(int Row) const {
  if (FRecords[static_cast<size_t>(Row)]->Held())
    return true;
  // The operation may read the rows again from the start, so the row count is checked again.
  TReadingOp op(*this, true);
  if (Row >= RowCount())
    return false; // read again from the start, fewer rows
  Hold(*FRecords[static_cast<size_t>(Row)]);
  return true;
}

std::string TDataSet::RowDisplayText(int Row, const TField* Field) const {
  if (Row < 0 || Row >= RowCount() || !HoldRow(Row))
    return std::string();
  if (FState == dsEdit && Row == FCurrent)
    return Field->DisplayText();                            // the record being edited shows what was typed
  ScopedValue<const std::vector<Variant>*> saved(FRowView); // restored on every exit
  std::vector<Variant> spare;
  // ViewRow points FRowView at this row, so that DisplayText, read through FieldValue, shows it.
  ViewRow(Row, spare);
  return Field->DisplayText();
}

Variant TDataSet::RowValue(int Row, const TField* Field) const {
  if (Row < 0 || Row >= RowCount() || Field->FSlot < 0 || !HoldRow(Row))
    return Variant::Null();
  // A calculated field needs the whole row calculated through a row view; a data field is read
  // straight from the record.
  if (Field->FSlot >= FDataWidth) {
    ScopedValue<const std::vector<Variant>*> saved(FRowView);
    std::vector<Variant> spare;
    ViewRow(Row, spare);
    const auto i = static_cast<size_t>(Field->FSlot - FDataWidth);
    return i < FRowCalc.size() ? FRowCalc[i] : Variant::Null();
  }
  return StoredValue(*FRecords[static_cast<size_t>(Row)], Field->FSlot);
}

void TDataSet::SetFieldValue(TField* Field, Variant Value) {
  // While calculating, only calculated fields of the record being calculated can be set; every
  // other assignment is ignored.
  if (FState == dsCalcFields) {
    if (Field->FFieldKind != fkData && FCalcValues && Field->FSlot >= FDataWidth)
      (*FCalcValues)[static_cast<size_t>(Field->FSlot - FDataWidth)] = std::move(Value);
    return;
  }
  if (!EditModes(FState))
    NotEditing();
  // A read-only field is refused even in edit mode.
  if (Field->ReadOnly())
    DatabaseError("Field '" + Field->DisplayLabel() + "' cannot be modified");
  if (Field->FSlot < 0)
    DatabaseError("Field '" + Field->FieldName() + "' not found");
  Variant& slot = FEditValues[static_cast<size_t>(Field->FSlot)];
  // The new value goes in first so that OnValidate reads it; the second lambda puts the previous
  // value back should validation fail.
  if (Field->OnValidate) {
    Variant previous = slot;
    slot = std::move(Value);
    UndoOnFailure([Field] { Field->OnValidate(Field); },
                  [&] { FEditValues[static_cast<size_t>(Field->FSlot)] = std::move(previous); });
  } else {
    slot = std::move(Value);
  }
  if (auto* blob = dynamic_cast<TBlobField*>(Field))
    blob->FModified = true;
  // Info carries the field, so DataEvent marks the record as modified and the links redraw only
  // that field.
  DataEvent(deFieldChange, reinterpret_cast<std::intptr_t>(Field));
  if (Field->OnChange)
    Field->OnChange(Field);
}

// Blob flags are reset on each move to another record; when there are no blob fields, the walk is
// skipped.
void TDataSet::ClearFieldModified() {
  if (!FHasBlobFields)
    return;
  for (TField* f : FFields)
    if (auto* blob = dynamic_cast<TBlobField*>(f))
      blob->FModified = false;
}

void TDataSet::CalculateFields(const std::vector<Variant>& Data, std::vector<Variant>& Calc) {
  if (!FHasCalcFields)
    return;
  // Cleared first, so a calculated field the handler does not set reads as null rather than the
  // previous record's value.
  std::fill(Calc.begin(), Calc.end(), Variant::Null());
  if (!OnCalcFields)
    return;
  const TDataSetState saved = FState;
  const std::vector<Variant>* savedData = FCalcData;
  std::vector<Variant>* savedValues = FCalcValues;
  const std::vector<Variant>* savedView = FRowView;
  // Inside the handler, FieldValue reads Data and SetFieldValue writes Calc. The row view is
  // cleared, so that Data is what the handler reads.
  FState = dsCalcFields;
  FCalcData = &Data;
  FCalcValues = &Calc;
  FRowView = nullptr;
  const auto restore = [&] {
    FState = saved;
    FCalcData = savedData;
    FCalcValues = savedValues;
    FRowView = savedView;
  };
  // All four are restored, on failure as well, so a calculation started from inside another one
  // returns to its caller's view.
  try {
    OnCalcFields(this);
  } catch (...) {
    restore();
    throw;
  }
  restore();
}

void TDataSet::RecalcCurrent() {
  // The calculated values of a viewed row are worked out again on its next view, since the data
  // they came from may have changed.
  FRowCalcId = 0;
  if (!FHasCalcFields)
    return;
  if (EditModes(FState)) {
    CalculateFields(FEditValues, FCurrentCalc);
  } else if (const TDataSetRecord* r = Current()) {
    CalculateFields(CurrentValues(*r), FCurrentCalc);
  } else {
    std::fill(FCurrentCalc.begin(), FCurrentCalc.end(), Variant::Null());
  }
}

void TDataSet::ViewRow(int Row, std::vector<Variant>& Spare) const {
  const TDataSetRecord& r = *FRecords[static_cast<size_t>(Row)];
  Hold(r);
  const std::vector<Variant>* values = &r.S().Values;
  if (r.Packed) {
    // The row already unpacked in FRowValues is reused by id.
    if (FRowValuesId == r.Id) {
      values = &FRowValues;
    } else {
      // A row viewed while another's unpacked values are in view (a handler reading a second row) keeps apart.
      std::vector<Variant>& into = FRowView == &FRowValues ? Spare : FRowValues;
      db::UnpackRow(r.Packed, into);
      into.resize(std::max(into.size(), static_cast<size_t>(FDataWidth)), Variant::Null());
      // Only FRowValues is cached by id; the caller's spare list lives only as long as its view.
      if (&into == &FRowValues)
        FRowValuesId = r.Id;
      values = &into;
    }
  }
  if (FHasCalcFields && FRowCalcId != r.Id) {
    // A handler reading the row's fields sees that row, as when a grid fetches it.
    const_cast<TDataSet*>(this)->CalculateFields(*values, FRowCalc);
    FRowCalcId = r.Id;
  }
  // Left pointing at the row; callers put back the previous view with ScopedValue.
  FRowView = values;
}

// --- state and notifications -------------------------------------------------------------------------------

void TDataSet::SetState(TDataSetState Value) {
  if (FState == Value)
    return;
  FState = Value;
  // Every change of state starts with the record unmodified.
  FModified = false;
  DataEvent(deUpdateState);
}

void TDataSet::DataEvent(TDataEvent Event, std::intptr_t Info) {
  // A record has become current (or a state shows another buffer): its calculated fields are worked out
  // before anyone hears of it, controls disabled or not.
  if (FHasCalcFields && Active() &&
      (Event == deDataSetChange || Event == deDataSetScroll || Event == deUpdateState || Event == deRecordChange))
    RecalcCurrent();
  // Only a change to a data field marks the record as modified and recalculates; calculated fields
  // are set without raising events.
  if (Event == deFieldChange) {
    auto* field = reinterpret_cast<TField*>(Info);
    if (field && field->FieldKind() == fkData) {
      FModified = true;
      RecalcCurrent();
    }
  }
  if (FDisableCount == 0) {
    // A copy, with each source looked up again before it is called, for the same reason as the
    // data source's links.
    std::vector<TDataSource*> sources = FDataSources;
    for (TDataSource* ds : sources)
      if (std::find(FDataSources.begin(), FDataSources.end(), ds) != FDataSources.end())
        ds->DataEvent(Event, Info);
  } else if ((Event == deUpdateState && FState == dsInactive) || Event == deLayoutChange) {
    // A close, or a layout change, while controls are disabled makes EnableControls raise
    // deLayoutChange instead of deDataSetChange.
    FEnableEvent = deLayoutChange;
  }
}

void TDataSet::AddDataSource(TDataSource* Source) {
  if (std::find(FDataSources.begin(), FDataSources.end(), Source) == FDataSources.end())
    FDataSources.push_back(Source);
}

void TDataSet::RemoveDataSource(TDataSource* Source) {
  auto it = std::find(FDataSources.begin(), FDataSources.end(), Source);
  if (it != FDataSources.end())
    FDataSources.erase(it);
}

void TDataSet::DisableControls() {
  // The first DisableControls records the state; deDataSetChange is the event raised on enabling
  // unless something upgrades it.
  if (FDisableCount++ == 0) {
    FDisableState = FState;
    FEnableEvent = deDataSetChange;
  }
}

void TDataSet::EnableControls() {
  // An unmatched EnableControls is ignored; only the last of nested calls acts.
  if (FDisableCount == 0 || --FDisableCount > 0)
    return;
  // A state that changed while disabled is announced first.
  if (FDisableState != FState)
    DataEvent(deUpdateState);
  // The catch-up data event follows, unless the dataset was inactive at either end.
  if (FDisableState != dsInactive && FState != dsInactive)
    DataEvent(FEnableEvent);
}

// --- navigation --------------------------------------------------------------------------------------------

int TDataSet::RecordCount() const {
  if (!Active())
    return 0;
  // Reads every remaining row first, so the count is the full result size.
  const_cast<TDataSet*>(this)->FetchAll();
  return static_cast<int>(FRecords.size());
}

bool TDataSet::IsEmpty() const {
  // A record being inserted makes the dataset count as not empty.
  return FRecords.empty() && FState != dsInsert;
}

int TDataSet::RecNo() const {
  // -1 while inserting, 0 when closed or with no current record, otherwise 1-based.
  if (FState == dsInsert)
    return -1;
  return Active() && FCurrent >= 0 ? FCurrent + 1 : 0;
}

void TDataSet::SetRecNo(int Value) {
  CheckActive();
  CheckBrowseMode();
  // Values below 1 are ignored.
  if (Value < 1)
    return;
  {
    // A resume is needed only when rows must be read first, or when the target record holds
    // nothing.
    TReadingOp op(*this, Value > RowCount() ? FMoreRows : !FRecords[static_cast<size_t>(Value - 1)]->Held());
    // Past the end, or already on that record, nothing moves and no scroll events run.
    if (!FetchRows(Value) || Value == FCurrent + 1)
      return;
    Hold(*FRecords[static_cast<size_t>(Value - 1)]);
  }
  DoEvent(BeforeScroll);
  FCurrent = Value - 1;
  FBof = FEof = false;
  ClearFieldModified();
  DataEvent(deDataSetChange);
  DoEvent(AfterScroll);
}

void TDataSet::First() {
  CheckActive();
  CheckBrowseMode();
  // BeforeScroll runs even on an empty dataset.
  DoEvent(BeforeScroll);
  if (!FRecords.empty() && !FRecords.front()->Held()) {
    // The first record was dropped from the cache and is read again.
    TReadingOp op(*this, true);
    if (!FRecords.empty())
      Hold(*FRecords.front());
  }
  FCurrent = FRecords.empty() ? -1 : 0;
  FBof = true;
  FEof = FRecords.empty();
  ClearFieldModified();
  DataEvent(deDataSetChange);
  DoEvent(AfterScroll);
}

void TDataSet::Last() {
  CheckActive();
  CheckBrowseMode();
  {
    // A resume is needed only if rows remain to be read or the last record holds nothing.
    TReadingOp op(*this, FMoreRows || (!FRecords.empty() && !FRecords.back()->Held()));
    FetchAll();
    if (!FRecords.empty())
      Hold(*FRecords.back());
  }
  DoEvent(BeforeScroll);
  FCurrent = static_cast<int>(FRecords.size()) - 1;
  FEof = true;
  FBof = FRecords.empty();
  ClearFieldModified();
  DataEvent(deDataSetChange);
  DoEvent(AfterScroll);
}

int TDataSet::MoveBy(int Distance) {
  CheckActive();
  CheckBrowseMode();
  // BeforeScroll runs even when no move follows.
  DoEvent(BeforeScroll);
  // Moving forward at Eof, backward at Bof, or by 0 returns 0, with no data event.
  if (!((Distance > 0 && !FEof) || (Distance < 0 && !FBof)))
    return 0;
  int moved = 0;
  {
    // Clamped so that the index used to test the target record never overflows or goes negative.
    const long wanted =
        std::clamp<long>(static_cast<long>(FCurrent) + Distance, 0, std::numeric_limits<int>::max() - 1);
    TReadingOp op(*this, wanted >= RowCount() ? FMoreRows : !FRecords[static_cast<size_t>(wanted)]->Held());
    // Reads up to the target as a 1-based count, so that the clamping below sees every row it
    // could reach.
    if (Distance > 0)
      FetchRows(static_cast<int>(
          std::min<long>(static_cast<long>(FCurrent) + Distance + 1, std::numeric_limits<int>::max())));
    FBof = FEof = false;
    const int count = static_cast<int>(FRecords.size());
    if (count == 0) {
      FBof = FEof = true;
    } else {
      long target = static_cast<long>(FCurrent) + Distance;
      // For example, with 10 rows, current 8 and Distance 5, the target 13 becomes 9 with Eof, and
      // 1 is returned. Current 2 and Distance -5 gives 0 with Bof and returns -2.
      if (target >= count) {
        target = count - 1;
        FEof = true;
      } else if (target < 0) {
        target = 0;
        FBof = true;
      }
      moved = static_cast<int>(target) - FCurrent;
      FCurrent = static_cast<int>(target);
      Hold(*FRecords[static_cast<size_t>(FCurrent)]);
    }
  }
  ClearFieldModified();
  // Links receive the distance actually moved in DataSetScrolled.
  DataEvent(deDataSetScroll, moved);
  DoEvent(AfterScroll);
  return moved;
}

// --- editing -----------------------------------------------------------------------------------------------

void TDataSet::CheckBrowseMode() {
  CheckActive();
  // Lets the links finish their own edits first.
  DataEvent(deCheckBrowseMode);
  if (EditModes(FState)) {
    // Controls write their values before deciding. A record left unmodified is cancelled rather
    // than posted, so an edit without changes writes nothing.
    UpdateRecord();
    if (FModified)
      Post();
    else
      Cancel();
  }
}

void TDataSet::UpdateRecord() {
  if (!EditModes(FState))
    NotEditing();
  // Links handle this in their UpdateRecord, with FUpdating set.
  DataEvent(deUpdateRecord);
}

void TDataSet::BeginInsertAppend(bool Append) {
  CheckActive();
  CheckBrowseMode();
  if (!CanModify())
    DatabaseError("Cannot modify a read-only dataset");
  if (Append)
    FetchAll(); // the record goes after every row
  DoEvent(BeforeInsert);
  DoEvent(BeforeScroll);
  int count = static_cast<int>(FRecords.size());
  // Append, or no current record, places the record after the last one; otherwise it goes before
  // the current record.
  FInsertAt = Append || FCurrent < 0 ? count : FCurrent;
  FEditValues.assign(static_cast<size_t>(FDataWidth), Variant::Null());
  // Saved so that a failed OnNewRecord puts the dataset back as it was.
  const bool bof = FBof, eof = FEof;
  FBof = false;
  FEof = Append;
  ClearFieldModified();
  SetState(dsInsert);
  try {
    DoEvent(OnNewRecord);
  } catch (...) {
    // A half-made record is abandoned, as if the insert had never begun; the error goes to the caller.
    FEditValues.clear();
    FBof = bof;
    FEof = eof;
    ClearFieldModified();
    SetState(dsBrowse);
    DataEvent(deDataSetChange);
    throw;
  }
  // Values set by OnNewRecord do not count as a change, so CheckBrowseMode cancels a new record
  // that holds only those values.
  FModified = false;
  DataEvent(deDataSetChange);
  DoEvent(AfterInsert);
  DoEvent(AfterScroll);
}

void TDataSet::Insert() {
  BeginInsertAppend(false);
}

void TDataSet::Append() {
  BeginInsertAppend(true);
}

void TDataSet::Edit() {
  CheckActive();
  if (EditModes(FState))
    return;
  // Editing an empty dataset starts an insert.
  if (FRecords.empty()) {
    Insert();
    return;
  }
  if (!CanModify())
    DatabaseError("Cannot modify a read-only dataset");
  DoEvent(BeforeEdit);
  // The edit buffer starts as a copy of the current values, padded with nulls to the data width.
  FEditValues = CurrentValues(*Current());
  FEditValues.resize(static_cast<size_t>(FDataWidth), Variant::Null());
  SetState(dsEdit);
  // Info 0 means the whole record, so links redraw every field.
  DataEvent(deRecordChange);
  DoEvent(AfterEdit);
}

TDataSet::TEditMark TDataSet::MarkEdit() const {
  TEditMark mark;
  const TDataSetRecord* record = FState == dsEdit ? Current() : nullptr;
  // Not in edit mode returns an empty mark with Id 0, which RestoreEdit refuses.
  if (record == nullptr)
    return mark;
  mark.Id = record->Id;
  mark.HadState = record->State != nullptr;
  if (mark.HadState)
    mark.State = *record->State;
  mark.Typed = FEditValues;
  mark.Modified = FModified;
  return mark;
}

bool TDataSet::RestoreEdit(const TEditMark& Mark) {
  // Restores only from browse on an open dataset, and only when the record is still there.
  const int index = Mark.Id != 0 && Active() && !EditModes(FState) ? IndexOfId(Mark.Id) : -1;
  if (index < 0)
    return false;
  TDataSetRecord& record = *FRecords[static_cast<size_t>(index)];
  // The record needs values of its own before its state is replaced.
  Materialize(record);
  TRecordState& state = record.W();
  if (Mark.HadState) {
    // The cached state is brought back exactly as the mark saved it.
    state = Mark.State;
  } else {
    // A row as read: its values are those the Post kept as the old ones.
    if (state.Status == usModified && !state.Old.empty())
      state.Values = state.Old;
    state.Old.clear();
    state.Status = usUnmodified;
    state.ChangeSeq = 0;
    state.Applied = state.HasBackup = false;
    state.BackupOld.clear();
  }
  FCurrent = index;
  FBof = FEof = false;
  // Edit copies the record's values; they are then replaced by what had been typed, and the
  // modified flag comes back too.
  Edit();
  FEditValues = Mark.Typed;
  FModified = Mark.Modified;
  DataEvent(deRecordChange);
  return true;
}

void TDataSet::CheckRequiredFields() {
  for (TField* f : FFields)
    // A read-only field is filled by the database (a sequence, a trigger), never by the user.
    if (f->Required() && !f->ReadOnly() && f->FieldKind() == fkData && f->IsNull()) {
      // Fields are checked in order; the first missing one gets the focus, and the error stops the
      // post.
      f->FocusControl();
      DatabaseError("Field '" + f->DisplayLabel() + "' must have a value");
    }
}

void TDataSet::Post() {
  CheckActive();
  // Raises unless editing, and has the controls write their values before BeforePost.
  UpdateRecord();
  DataEvent(deCheckBrowseMode);
  DoEvent(BeforePost);
  CheckRequiredFields();
  // Read by CanPause and Resume: reading again from the start would lose changes that are still
  // pending.
  FChangedSinceOpen = true;
  if (FState == dsInsert) {
    TRecordPtr rec(new TDataSetRecord);
    rec->W().Values = FEditValues;
    rec->Id = FNextId;
    // With cached updates, the insert is only recorded, with its change sequence; without them,
    // InternalPost writes it now.
    if (FCachedUpdates) {
      rec->W().Status = usInserted;
      rec->W().ChangeSeq = FNextChange++;
    } else {
      InternalPost(*rec, true);
    }
    ++FNextId;
    // Clamped because the record count may have changed while inserting.
    int at = std::clamp(FInsertAt, 0, static_cast<int>(FRecords.size()));
    FRecords.insert(FRecords.begin() + at, std::move(rec));
    FCurrent = at;
    RecordsMoved();
  } else {
    TDataSetRecord* rec = Current();
    Materialize(*rec);
    TRecordState& state = rec->W();
    if (FCachedUpdates) {
      // A change that was already applied becomes a new change, made from the values as applied.
      if (state.Applied) {
        Rebase(*rec);
      } else if (state.Status == usUnmodified) {
        // Only the first change keeps Old and takes a sequence number; later edits keep the
        // original old values.
        state.Old = state.Values;
        state.Status = usModified;
        state.ChangeSeq = FNextChange++;
      }
      state.Values = FEditValues;
    } else {
      // A copy is posted, so a failing InternalPost leaves the record unchanged; the values the
      // post leaves in the copy become the record's.
      TDataSetRecord changed;
      changed.Id = rec->Id;
      changed.State = std::make_unique<TRecordState>(state);
      changed.State->Values = FEditValues;
      InternalPost(changed, false);
      state.Values = std::move(changed.State->Values);
    }
  }
  FEditValues.clear();
  FBof = FEof = false;
  ClearFieldModified();
  SetState(dsBrowse);
  DataEvent(deDataSetChange);
  DoEvent(AfterPost);
}

void TDataSet::Cancel() {
  if (!EditModes(FState))
    return;
  DataEvent(deCheckBrowseMode);
  DoEvent(BeforeCancel);
  bool inserting = FState == dsInsert;
  FEditValues.clear();
  if (inserting) {
    // An insert that is cancelled returns to the record at the insert point, or to the last one:
    // appending to 5 rows returns to index 4, and an empty dataset gives -1.
    FCurrent = std::min(FInsertAt, static_cast<int>(FRecords.size()) - 1);
    FBof = FRecords.empty();
    FEof = FRecords.empty();
  }
  ClearFieldModified();
  SetState(dsBrowse);
  DataEvent(deDataSetChange);
  DoEvent(AfterCancel);
}

void TDataSet::Delete() {
  CheckActive();
  // Deleting a record being inserted only cancels it.
  if (FState == dsInsert) {
    Cancel();
    return;
  }
  if (FRecords.empty())
    DatabaseError("Cannot perform this operation on an empty dataset");
  if (!CanModify())
    DatabaseError("Cannot modify a read-only dataset");
  DataEvent(deCheckBrowseMode);
  DoEvent(BeforeDelete);
  DoEvent(BeforeScroll);
  TDataSetRecord* rec = Current();
  // The record gets values of its own before its state changes.
  Materialize(*rec);
  FChangedSinceOpen = true;
  if (FCachedUpdates) {
    TRecordState& state = rec->W();
    if (state.Applied)
      Rebase(*rec);
    // A record inserted in the cache just disappears. Any other record is kept, with its index, in
    // FDeleted, so that CancelUpdates can put it back and PendingChanges can report it.
    if (state.Status != usInserted) {
      if (state.Status == usUnmodified) {
        state.Old = state.Values;
        state.ChangeSeq = FNextChange++;
      }
      state.Status = usDeleted;
      // The record is moved out, leaving a null entry that the erase below removes.
      FDeleted.emplace_back(FCurrent, std::move(FRecords[static_cast<size_t>(FCurrent)]));
    }
  } else {
    InternalDelete(*rec);
  }
  FRecords.erase(FRecords.begin() + FCurrent);
  RecordsMoved();
  FEditValues.clear();
  int count = static_cast<int>(FRecords.size());
  // The record that followed the deleted one becomes current, or the last record when the last one
  // was deleted.
  if (FCurrent >= count)
    FCurrent = count - 1;
  FBof = FEof = count == 0;
  ClearFieldModified();
  SetState(dsBrowse);
  DataEvent(deDataSetChange);
  DoEvent(AfterDelete);
  DoEvent(AfterScroll);
}

// --- search and bookmarks ----------------------------------------------------------------------------------

bool TDataSet::MatchValue(const TField& Field, const Variant& Stored, const Variant& Key, TLocateOptions Options) {
  // A null or empty value matches only another null or empty value.
  if (Key.IsNullOrEmpty() || Stored.IsNullOrEmpty())
    return Key.IsNullOrEmpty() == Stored.IsNullOrEmpty();
  switch (Field.DataType()) {
  case ftString:
  case ftFixedChar:
  case ftWideString:
  case ftMemo:
  case ftOraClob:
  case ftFmtMemo: {
    std::string a = Stored.AsString();
    std::string b = Key.AsString();
    if (Options & loCaseInsensitive) {
      a = FoldCase(a);
      b = FoldCase(b);
    }
    // With loPartialKey the stored string must start with the key: key "ab" matches "abc".
    return Options & loPartialKey ? a.compare(0, b.size(), b) == 0 : a == b;
  }
  case ftBoolean:
    return Stored.AsBoolean() == Key.AsBoolean();
  case ftDate:
  case ftTime:
  case ftDateTime:
    // A string key is parsed as a date-time before it is compared.
    return Stored.AsDateTime() == (Key.Type() == varString ? StrToDateTime(Key.AsString()) : Key.AsDateTime());
  default: {
    double k;
    // A numeric field's string key that does not parse matches nothing; in every other case the
    // values are compared as doubles.
    if (Key.Type() == varString) {
      if (!TryStrToFloat(Key.AsString(), k))
        return false;
    } else {
      k = Key.AsFloat();
    }
    return Stored.AsFloat() == k;
  }
  }
}

bool TDataSet::MatchRecord(const TDataSetRecord& Record, const std::vector<TField*>& Fields,
                           const std::vector<Variant>& Values, TLocateOptions Options) const {
  Hold(Record);
  for (size_t i = 0; i < Fields.size(); ++i) {
    const TField* f = Fields[i];
    Variant unpacked;
    if (Record.Packed)
      unpacked = db::PackedValue(Record.Packed, f->FSlot);
    const std::vector<Variant>& stored = Record.S().Values;
    const Variant& raw = Record.Packed                                   ? unpacked
                         : static_cast<size_t>(f->FSlot) < stored.size() ? stored[static_cast<size_t>(f->FSlot)]
                                                                         : db::NullValue();
    if (!MatchValue(*f, raw, Values[i], Options))
      return false;
  }
  return true;
}

bool TDataSet::Locate(const std::string& KeyFields, const std::vector<Variant>& KeyValues, TLocateOptions Options) {
  CheckActive();
  CheckBrowseMode();
  // Each name must exist, since FieldByName raises for an unknown one.
  std::vector<TField*> fields;
  for (const auto& name : SplitFieldNames(KeyFields))
    fields.push_back(FieldByName(name));
  if (fields.empty() || fields.size() != KeyValues.size())
    DatabaseError("Locate needs one value for each of the fields " + KeyFields);
  // BeforeScroll runs even when nothing is found; in that case no AfterScroll follows and the
  // current record stays where it was.
  DoEvent(BeforeScroll);
  int found = -1;
  {
    // A resume is needed only when rows are still to be read, or when some record holds nothing.
    TReadingOp op(*this, FMoreRows || FUnheld > 0);
    found = FindRecord(fields, KeyValues, Options);
  }
  if (found < 0)
    return false;
  FCurrent = found;
  FBof = FEof = false;
  ClearFieldModified();
  DataEvent(deDataSetChange);
  DoEvent(AfterScroll);
  return true;
}

bool TDataSet::Locate(const std::string& KeyFields, const Variant& KeyValue, TLocateOptions Options) {
  // Wraps a single key value.
  return Locate(KeyFields, std::vector<Variant>{KeyValue}, Options);
}

// The records in their order: those holding their values are matched here, those holding nothing and the rows not
// read yet by the places the reading answers (a record changed in the cache is matched on its own values, a row
// deleted there is not listed). A reading that cannot be asked is read on until the record is among its rows.
int TDataSet::FindRecord(const std::vector<TField*>& Fields, const std::vector<Variant>& Values,
                         TLocateOptions Options) {
  // -2 means the remembered match does not apply, and the search below runs.
  if (const int only = FindOnlyMatch(Fields, Values, Options); only != -2)
    return only;
  for (std::size_t i = 0; i < FRecords.size(); ++i) {
    const TDataSetRecord& r = *FRecords[i];
    // From the first record that holds nothing on, the reading is asked.
    if (!r.Held())
      return FindByReading(Fields, Values, Options);
    if (MatchRecord(r, Fields, Values, Options))
      return static_cast<int>(i);
  }
  // Every record is held and none matched; the search reads on only if rows remain.
  return FMoreRows ? FindByReading(Fields, Values, Options) : -1;
}

int TDataSet::FindByReading(const std::vector<TField*>& Fields, const std::vector<Variant>& Values,
                            TLocateOptions Options) {
  std::size_t i = 0;
  while (i < FRecords.size() && FRecords[i]->Held())
    ++i;
  // The search starts at the first record that holds nothing, or after the rows read so far.
  const std::int64_t from = i < FRecords.size() ? PositionOf(*FRecords[i]) : FReadCount;
  EnsureSnapshot();
  // A null search means the reading cannot be asked, and rows are fetched one at a time and
  // matched here.
  std::unique_ptr<TRowSearch> search = from >= 0 ? SearchRows(Fields, Values, Options, from) : nullptr;
  if (!search) {
    for (; i < FRecords.size() || FetchRows(static_cast<int>(i) + 1); ++i)
      if (MatchRecord(*FRecords[i], Fields, Values, Options))
        return static_cast<int>(i);
    return -1;
  }
  // Matches come as ascending positions, walked alongside the records.
  std::int64_t match = search->Next();
  for (; i < FRecords.size(); ++i) {
    const TDataSetRecord& r = *FRecords[i];
    if (r.Held()) {
      if (MatchRecord(r, Fields, Values, Options))
        return static_cast<int>(i);
      continue;
    }
    const std::int64_t position = PositionOf(r);
    // Matches at positions below this record belong to records that are held, or deleted in the
    // cache, and are skipped.
    while (match >= 0 && match < position)
      match = search->Next();
    if (match == position)
      return ReadFound(position, Fields, Values, Options);
  }
  // Matches among the rows already known did not match above, so they are skipped.
  while (match >= 0 && match < FReadCount)
    match = search->Next();
  // A match beyond the rows read so far is read in.
  return match >= 0 && FMoreRows ? ReadFound(match, Fields, Values, Options) : -1;
}

int TDataSet::FindOnlyMatch(const std::vector<TField*>& Fields, const std::vector<Variant>& Values,
                            TLocateOptions Options) {
  // Applies only to a repeat of the last exact, option-free search that ReadMatchingRow answered.
  if (FOnlyMatchId == 0 || Options != 0 || Fields != FOnlyMatchFields || Values.size() != FOnlyMatchValues.size())
    return -2;
  for (std::size_t i = 0; i < Values.size(); ++i)
    if (!(Values[i] == FOnlyMatchValues[i]))
      return -2;
  // No other row of the reading matches: records holding nothing else are passed over, and so are rows not read.
  for (std::size_t i = 0; i < FRecords.size(); ++i) {
    TDataSetRecord& r = *FRecords[i];
    if (r.Held()) {
      if (MatchRecord(r, Fields, Values, Options))
        return static_cast<int>(i);
    } else if (r.Id == FOnlyMatchId) {
      EnsureSnapshot();
      CloseChunk();
      // The cache is trimmed only when a row was read.
      if (ReadMatchingRow(PositionOf(r), Fields, Values, Options)) {
        TrimRows();
        CloseChunk();
      }
      // Held in any case, so a record that still holds nothing is read again by its chunk.
      Hold(r);
      return static_cast<int>(i);
    }
  }
  return -1;
}

int TDataSet::ReadFound(std::int64_t Position, const std::vector<TField*>& Fields, const std::vector<Variant>& Values,
                        TLocateOptions Options) {
  // The rows skipped over get records that hold nothing until they are read.
  FRecords.reserve(FRecords.size() + static_cast<std::size_t>(std::max<std::int64_t>(0, Position - FReadCount)));
  // For example, with FReadCount 10 and position 14, records for positions 10 to 13 are added
  // holding nothing, FUnheld grows by 4, and FReadCount becomes 14.
  for (; FReadCount < Position; ++FReadCount, ++FUnheld) {
    TDataSetRecord* record = NewPooledRecord();
    record->Id = FIdBase + static_cast<std::uint64_t>(FReadCount) + 1;
    FRecords.emplace_back(record);
  }
  FIdIndexValid = false;
  // Its row by its keys when they tell it apart, else its chunk of rows (reading on from it past those known).
  const bool past = Position == FReadCount;
  EnsureSnapshot();
  CloseChunk();
  // When the keys single out the row, it is read alone and remembered for FindOnlyMatch.
  if (ReadMatchingRow(Position, Fields, Values, Options)) {
    FOnlyMatchFields = Fields;
    FOnlyMatchValues = Values;
    FOnlyMatchId = FIdBase + static_cast<std::uint64_t>(Position) + 1;
    TrimRows();
    CloseChunk();
  } else if (past) {
    ReadRows(Position, ChunkRows);
  }
  // The row may not have been read, in which case nothing is found.
  const int index = IndexOfPosition(Position);
  if (index < 0)
    return -1;
  Hold(*FRecords[static_cast<std::size_t>(index)]);
  return index;
}

int TDataSet::IndexOfId(std::uint64_t Id) const {
  // The sorted (id, index) pairs are built again only after a change has marked them invalid.
  if (!FIdIndexValid) {
    FIdIndex.clear();
    FIdIndex.reserve(FRecords.size());
    for (size_t i = 0; i < FRecords.size(); ++i)
      FIdIndex.emplace_back(FRecords[i]->Id, static_cast<int>(i));
    std::sort(FIdIndex.begin(), FIdIndex.end());
    FIdIndexValid = true;
  }
  // Pairing with -1 finds the first entry with that id; ids are unique, so that entry is the one.
  auto it = std::lower_bound(FIdIndex.begin(), FIdIndex.end(), std::make_pair(Id, -1));
  return it != FIdIndex.end() && it->first == Id ? it->second : -1;
}

TBookmark TDataSet::GetBookmark() const {
  // A record being inserted has no bookmark yet.
  if (!Active() || FState == dsInsert)
    return {};
  const TDataSetRecord* r = Current();
  return r ? TBookmark{r->Id} : TBookmark{};
}

// A bookmark from an earlier opening fails, because each opening moves FIdBase past the old ids.
bool TDataSet::BookmarkValid(const TBookmark& Value) const {
  return Active() && Value.Id != 0 && IndexOfId(Value.Id) >= 0;
}

int TDataSet::CompareBookmarks(const TBookmark& A, const TBookmark& B) const {
  // No bookmark sorts after every other.
  if (!A || !B)
    return !A && !B ? 0 : !A ? 1 : -1;
  // Indexes of records no longer present are -1 and sort first.
  int a = IndexOfId(A.Id);
  int b = IndexOfId(B.Id);
  return a < b ? -1 : a > b ? 1 : 0;
}

void TDataSet::GotoBookmark(const TBookmark& Value) {
  CheckActive();
  CheckBrowseMode();
  int index = Value.Id ? IndexOfId(Value.Id) : -1;
  if (index >= 0 && !FRecords[static_cast<size_t>(index)]->Held()) {
    // Its row read again: from the start when something was committed since, which a bookmark does not outlive.
    TReadingOp op(*this, true);
    // Looked up again, since the operation may have read the rows again from the start.
    index = IndexOfId(Value.Id);
    if (index >= 0)
      Hold(*FRecords[static_cast<size_t>(index)]);
  }
  if (index < 0)
    DatabaseError("Record not found");
  DoEvent(BeforeScroll);
  FCurrent = index;
  FBof = FEof = false;
  ClearFieldModified();
  DataEvent(deDataSetChange);
  DoEvent(AfterScroll);
}

// --- cached updates ----------------------------------------------------------------------------------------

void TDataSet::SetCachedUpdates(bool Value) {
  if (Value == FCachedUpdates)
    return;
  // Turning cached updates off while open discards the changes still pending.
  if (!Value && Active())
    CancelUpdates();
  FCachedUpdates = Value;
}

bool TDataSet::UpdatesPending() const {
  // A deleted record is always pending, whether applied or not.
  if (!FDeleted.empty())
    return true;
  return std::any_of(FRecords.begin(), FRecords.end(), [](const auto& r) { return r->Status() != usUnmodified; });
}

TUpdateStatus TDataSet::UpdateStatus() const {
  if (FState == dsInsert)
    return usInserted;
  const TDataSetRecord* r = Current();
  return r ? r->Status() : usUnmodified;
}

// The applied values become the old ones, and a new change sequence starts.
void TDataSet::Rebase(TDataSetRecord& Record) {
  TRecordState& state = Record.W();
  state.Old = state.Values;
  state.Status = usModified;
  state.Applied = false;
  state.ChangeSeq = FNextChange++;
}

std::vector<TDataSet::TPendingChange> TDataSet::PendingChanges() const {
  std::vector<TPendingChange> changes;
  // Applied changes are left out; deletions are included from FDeleted.
  for (const auto& r : FRecords)
    if (r->Status() != usUnmodified && !r->Applied())
      changes.push_back({r->Status(), r.get()});
  for (const auto& d : FDeleted)
    if (!d.second->Applied())
      changes.push_back({usDeleted, d.second.get()});
  // Sorted by the order of each record's first change, so changes are applied in the order they
  // were made.
  std::stable_sort(changes.begin(), changes.end(), [](const TPendingChange& a, const TPendingChange& b) {
    return a.Record->S().ChangeSeq < b.Record->S().ChangeSeq;
  });
  return changes;
}

void TDataSet::MarkApplied(const std::vector<TPendingChange>& Changes, bool InTransaction) {
  for (const TPendingChange& c : Changes) {
    TRecordState& r = c.Record->W();
    // Inside a transaction, the state from before the first apply is backed up once, so that a
    // rollback can make the changes pending again.
    if (InTransaction && !r.HasBackup) {
      r.HasBackup = true;
      ++FBackups;
      r.BackupStatus = r.Status;
      r.BackupOld = r.Old;
    }
    r.Applied = true;
  }
}

void TDataSet::TransactionEnded(bool Committed) {
  // Every statement that commits on its own ends a transaction: a dataset that wrote nothing inside one is
  // left without a walk over its rows.
  if (FBackups == 0)
    return;
  // Reset before the walk; after it, every backup is gone.
  FBackups = 0;
  auto end = [Committed](TDataSetRecord& record) {
    if (!record.State || !record.State->HasBackup)
      return;
    TRecordState& r = *record.State;
    // A rollback restores the status and old values and clears Applied, so the changes are pending
    // again; a commit only drops the backup.
    if (!Committed) {
      r.Status = r.BackupStatus;
      r.Old = std::move(r.BackupOld);
      r.Applied = false;
    }
    r.HasBackup = false;
    r.BackupOld.clear();
  };
  for (auto& r : FRecords)
    end(*r);
  for (auto it = FDeleted.begin(); it != FDeleted.end();) {
    TDataSetRecord& r = *it->second;
    const TRecordState& state = r.S();
    // A record whose insert went back with the transaction and that was deleted since never existed.
    if (!Committed && state.HasBackup && state.BackupStatus == usInserted) {
      it = FDeleted.erase(it);
      continue;
    }
    end(r);
    // A deleted record stays marked as deleted, whatever status its backup restored.
    r.W().Status = usDeleted;
    ++it;
  }
}

namespace {

// A record's state once the cache holds no change of it.
void Unchanged(TRecordState& State) {
  // Clears the change and every backup of it.
  State.Old.clear();
  State.Status = usUnmodified;
  State.ChangeSeq = 0;
  State.Applied = State.HasBackup = false;
  State.BackupOld.clear();
}

} // namespace

const TRecordState& TDataSetRecord::S() const {
  // A record without a state of its own reads as one shared unchanged state.
  static const TRecordState unchanged;
  return State ? *State : unchanged;
}

void TDataSet::CommitUpdates() {
  for (auto& r : FRecords)
    if (r->State)
      Unchanged(*r->State);
  // The records deleted in the cache are dropped for good.
  FDeleted.clear();
}

void TDataSet::CancelUpdates() {
  if (!Active())
    return;
  // An edit in progress is cancelled before the cached changes are undone.
  Cancel();
  // The current record is remembered by id, because indexes change below.
  std::uint64_t currentId = Current() ? Current()->Id : 0;
  std::vector<TRecordPtr> kept;
  kept.reserve(FRecords.size() + FDeleted.size());
  for (auto& r : FRecords) {
    // Records inserted in the cache are dropped.
    if (r->Status() == usInserted)
      continue;
    if (r->State) {
      TRecordState& state = *r->State;
      // A modified record gets its old values back.
      if (state.Status == usModified)
        state.Values = std::move(state.Old);
      Unchanged(state);
    }
    kept.push_back(std::move(r));
  }
  // Put deleted records back where they were, the last deleted first.
  for (auto it = FDeleted.rbegin(); it != FDeleted.rend(); ++it) {
    auto& rec = it->second;
    TRecordState& state = rec->W();
    state.Values = std::move(state.Old);
    Unchanged(state);
    // Putting the last deletion back first restores the order. For example, deleting D at 3 and
    // then E at 3 from A..F puts E back at 3 and then D at 3, giving A..F again.
    int at = std::clamp(it->first, 0, static_cast<int>(kept.size()));
    kept.insert(kept.begin() + at, std::move(rec));
  }
  FDeleted.clear();
  FRecords = std::move(kept);
  RecordsMoved();
  // The same record becomes current again when it survived, otherwise the first one.
  int index = currentId ? IndexOfId(currentId) : -1;
  FCurrent = index >= 0 ? index : (FRecords.empty() ? -1 : 0);
  // Bof is true when on the first record or when there is none.
  FBof = FCurrent <= 0;
  FEof = FRecords.empty();
  ClearFieldModified();
  DataEvent(deDataSetChange);
}

} // namespace kelda
