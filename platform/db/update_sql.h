#pragma once
// The three statements that write a cached change of a query: modify, insert and delete, with ":FIELD"
// for the new value of a field and ":OLD_FIELD" for its value as read.

#include "platform/classes/component_ref.h"
#include "platform/classes/owned.h"
#include "platform/db/dataset.h"
#include "platform/sys/string_list.h"

#include <array>
#include <memory>

namespace kelda {

class TQuery;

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

  // Gives the statement's parameters the values of a record and runs it. A statement of nothing but
  // comments does nothing; a plain statement must touch exactly one row.
  void Apply(TUpdateKind Kind, const TDataSetRecord& Record);

private:
  void SetParams(TUpdateKind Kind, const TDataSetRecord& Record);

  std::array<TStringList, 3> FSQL;
  std::array<Owned<TQuery>, 3> FQueries; // not owned as components: freed with the update object
  ComponentRef<TDataSet> FDataSet;
};

} // namespace kelda
