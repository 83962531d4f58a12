#pragma once
// The three statements that write a cached change of a query: modify, insert and delete, with ":FIELD"
// for the new value of a field and ":OLD_FIELD" for its value as read.

#include "platform/classes/component_ref.h"
#include "platform/classes/owned.h"
#include "platform/db/dataset.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/string_list.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace kelda {

class TQuery;

// What the modify statement asks of the row besides what it says itself: nothing (the key alone, as written), or
// that every column it writes from a field of the same name still hold that field's value as read, compared so
// that two nulls match. With the check, a row another session changed or deleted since it was read is not written
// and the apply fails with ERecordChanged.
enum TUpdateMode { upWhereKeyOnly, upWhereWritten };

// A change refused because the row is no longer as it was read: changed by another session, or deleted.
class ERecordChanged : public EDatabaseError {
public:
  ERecordChanged(std::string Text, const TDataSet* Source, bool Gone)
      : EDatabaseError(std::move(Text)), DataSet(Source), Deleted(Gone) {}
  const char* ClassName() const noexcept override { return "ERecordChanged"; }

  const TDataSet* DataSet; // the dataset whose record was refused
  bool Deleted;
};

class TUpdateSQL : public TComponent {
public:
  explicit TUpdateSQL(TComponent* AOwner);
  ~TUpdateSQL() override;
  const char* ClassName() const override { return "TUpdateSQL"; }

  TStringList* ModifySQL() { return SQL(ukModify); }
  TStringList* InsertSQL() { return SQL(ukInsert); }
  TStringList* DeleteSQL() { return SQL(ukDelete); }
  TStringList* SQL(TUpdateKind Kind);

  // The query that runs a statement, on the dataset's database; its parameters keep values given to them
  // that no field supplies.
  TQuery* Query(TUpdateKind Kind);
  TDataSet* DataSet() const { return FDataSet; }
  void SetDataSet(TDataSet* Value);
  TUpdateMode UpdateMode() const { return FUpdateMode; }
  void SetUpdateMode(TUpdateMode Value);
  // A column the dataset reads as something other than itself (an NVL of it, a conversion) has no value as read
  // to compare: the check leaves it out.
  void NotCompared(const std::string& Column) { FNotCompared.push_back(Column); }
  // The modify statement as it is sent: with the check of the values as read when the mode asks for it.
  std::string ModifyText() const;

  // Gives the statement's parameters the values of a record and runs it. A statement of nothing but
  // comments does nothing; a plain statement must touch exactly one row.
  void Apply(TUpdateKind Kind, const TDataSetRecord& Record);

private:
  void SetParams(TQuery& Query, TUpdateKind Kind, const TDataSetRecord& Record);
  std::string Text(TUpdateKind Kind) const;
  // After a modify that touched no row: whether the row it was meant for is still there.
  bool RowStillThere(const TDataSetRecord& Record);

  std::array<TStringList, 3> FSQL;
  std::array<Owned<TQuery>, 3> FQueries; // not owned as components: freed with the update object
  ComponentRef<TDataSet> FDataSet;
  TUpdateMode FUpdateMode = upWhereKeyOnly;
  std::vector<std::string> FNotCompared;
};

} // namespace kelda
