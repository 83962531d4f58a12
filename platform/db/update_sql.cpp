#include "platform/db/update_sql.h"
#include "platform/sys/strutils.h"

#include "platform/db/query.h"
#include "platform/db/sql_parser.h"
#include "platform/sys/exceptions.h"

#include <string>

namespace kelda {

TUpdateSQL::TUpdateSQL(TComponent* AOwner) : TComponent(AOwner) {
  for (size_t k = 0; k < FSQL.size(); ++k)
    FSQL[k].OnChange = [this, k] {
      if (FQueries[k])
        FQueries[k]->SQL()->Assign(FSQL[k]);
    };
}

TUpdateSQL::~TUpdateSQL() {
  if (auto* q = dynamic_cast<TQuery*>(FDataSet.get()); q && q->UpdateObject() == this)
    q->SetUpdateObject(nullptr);
}

TStringList* TUpdateSQL::SQL(TUpdateKind Kind) {
  return &FSQL[static_cast<size_t>(Kind)];
}

void TUpdateSQL::SetDataSet(TDataSet* Value) {
  FDataSet = Value;
}

TQuery* TUpdateSQL::Query(TUpdateKind Kind) {
  size_t k = static_cast<size_t>(Kind);
  if (!FQueries[k]) {
    FQueries[k] = MakeOwned<TQuery>(nullptr);
    FQueries[k]->SQL()->Assign(FSQL[k]);
  }
  if (auto* q = dynamic_cast<TQuery*>(FDataSet.get()))
    FQueries[k]->SetDatabaseName(q->DatabaseName());
  return FQueries[k].get();
}

void TUpdateSQL::SetParams(TUpdateKind Kind, const TDataSetRecord& Record) {
  TQuery* q = Query(Kind);
  TParams* params = q->Params();
  for (int i = 0; i < params->Count(); ++i) {
    TParam* p = params->Items(i);
    std::string name = p->Name();
    bool old = name.size() > 4 && SameText(std::string_view(name).substr(0, 4), "OLD_");
    if (old)
      name = name.substr(4);
    TField* field = FDataSet->FindField(name);
    if (!field)
      continue;
    Variant value = Kind == ukInsert && old ? Variant::Null() : FDataSet->RecordValue(Record, field, old);
    p->AssignFieldValue(field, value);
  }
}

void TUpdateSQL::Apply(TUpdateKind Kind, const TDataSetRecord& Record) {
  if (!FDataSet)
    throw EDatabaseError("Update object has no dataset");
  std::string text = FSQL[static_cast<size_t>(Kind)].Text();
  if (db::IsBlankSQL(text))
    return;
  SetParams(Kind, Record);
  TQuery* q = Query(Kind);
  q->ExecSQL();
  // The clerk reads this one: in Portuguese, with what happened to the row.
  if (!db::IsPLSQLBlock(text) && q->RowsAffected() == 0)
    throw EDatabaseError("O registro não foi gravado: ele foi alterado ou excluído desde que foi lido. Por favor "
                         "verifique.");
  if (!db::IsPLSQLBlock(text) && q->RowsAffected() != 1)
    throw EDatabaseError("O registro não foi gravado: a gravação alcançou " + std::to_string(q->RowsAffected()) +
                         " registros em vez de um.");
}

} // namespace kelda
