#include "platform/db/update_sql.h"
#include "platform/sys/strutils.h"

#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/db/sql_parser.h"
#include "platform/sys/exceptions.h"

#include <algorithm>
#include <string>

namespace kelda {

TUpdateSQL::TUpdateSQL(TComponent* AOwner) : TComponent(AOwner) {
  for (size_t k = 0; k < FSQL.size(); ++k)
    FSQL[k].OnChange = [this, k] {
      if (FQueries[k])
        FQueries[k]->SQL()->SetText(Text(static_cast<TUpdateKind>(k)));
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

void TUpdateSQL::SetUpdateMode(TUpdateMode Value) {
  FUpdateMode = Value;
}

std::string TUpdateSQL::Text(TUpdateKind Kind) const {
  return Kind == ukModify ? ModifyText() : FSQL[static_cast<size_t>(Kind)].Text();
}

namespace {

std::string Unqualified(const std::string& name) {
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(dot + 1);
}

} // namespace

std::string TUpdateSQL::ModifyText() const {
  std::string text = FSQL[static_cast<size_t>(ukModify)].Text();
  if (FUpdateMode == upWhereKeyOnly || !FDataSet || db::IsBlankSQL(text))
    return text;
  const db::TUpdateStatement update = db::SplitUpdate(text);
  if (update.Table.empty())
    return text; // refused by Apply
  // Only a column written with its own field's value is compared: its value as read is the field's old value. A
  // large object cannot be compared; a column written from an expression has no field that holds what was read.
  std::string checks;
  for (const db::TUpdateStatement::TAssignment& a : update.Sets) {
    const std::string column = Unqualified(a.Target);
    if (!SameText(a.Value, ":" + column) || std::any_of(FNotCompared.begin(), FNotCompared.end(),
                                                        [&](const std::string& c) { return SameText(c, column); }))
      continue;
    const TField* field = FDataSet->FindField(column);
    if (field == nullptr || field->FieldKind() != fkData || IsBlobType(field->DataType()))
      continue;
    // A number the column keeps to fewer decimals is held as the column stored it: what this dataset wrote before
    // is in its cache as it was handed in.
    std::string old = ":OLD_" + column;
    if (const auto* number = dynamic_cast<const TNumericField*>(field); number && number->ColumnScale() >= 0)
      old = "ROUND(" + old.append(", ").append(std::to_string(number->ColumnScale())).append(")");
    checks += "\n   AND DECODE(" + a.Target + ", " + old + ", 1, 0) = 1";
  }
  return "UPDATE " + update.Table + "\n   SET " + update.SetText + "\n WHERE " +
         (update.Where.empty() ? std::string("1 = 1") : "(" + update.Where + "\n)") + checks;
}

TQuery* TUpdateSQL::Query(TUpdateKind Kind) {
  size_t k = static_cast<size_t>(Kind);
  if (!FQueries[k]) {
    FQueries[k] = MakeOwned<TQuery>(nullptr);
  }
  // The fields the check compares are known once the dataset is open.
  if (std::string text = Text(Kind); FQueries[k]->SQL()->Text() != text)
    FQueries[k]->SQL()->SetText(text);
  if (auto* q = dynamic_cast<TQuery*>(FDataSet.get()))
    FQueries[k]->SetDatabaseName(q->DatabaseName());
  return FQueries[k].get();
}

void TUpdateSQL::SetParams(TQuery& Query, TUpdateKind Kind, const TDataSetRecord& Record) {
  TParams* params = Query.Params();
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
  if (Kind == ukModify && FUpdateMode == upWhereWritten && !db::IsPLSQLBlock(text) &&
      db::SplitUpdate(text).Table.empty())
    throw EDatabaseError("O comando de alteração não é um UPDATE simples: não há como conferir os valores lidos");
  TQuery* q = Query(Kind);
  SetParams(*q, Kind, Record);
  q->ExecSQL();
  // The clerk reads these: in Portuguese, with what happened to the row and what to do.
  if (!db::IsPLSQLBlock(text) && q->RowsAffected() == 0) {
    if (Kind == ukModify && FUpdateMode == upWhereWritten) {
      if (RowStillThere(Record))
        throw ERecordChanged("O registro não foi gravado: outro usuário o alterou depois que ele foi lido. Feche a "
                             "tela e abra o registro de novo.",
                             FDataSet.get(), false);
      throw ERecordChanged("O registro não foi gravado: outro usuário o excluiu depois que ele foi lido. Feche a "
                           "tela.",
                           FDataSet.get(), true);
    }
    throw EDatabaseError("O registro não foi gravado: ele foi alterado ou excluído desde que foi lido. Por favor "
                         "verifique.");
  }
  if (!db::IsPLSQLBlock(text) && q->RowsAffected() != 1)
    throw EDatabaseError("O registro não foi gravado: a gravação alcançou " + std::to_string(q->RowsAffected()) +
                         " registros em vez de um.");
}

bool TUpdateSQL::RowStillThere(const TDataSetRecord& Record) {
  const db::TUpdateStatement update = db::SplitUpdate(FSQL[static_cast<size_t>(ukModify)].Text());
  if (update.Table.empty())
    return false;
  TQuery existe(nullptr);
  existe.SetDatabaseName(Query(ukModify)->DatabaseName());
  existe.SQL()->SetText("SELECT COUNT(*) FROM " + update.Table +
                        (update.Where.empty() ? std::string() : "\n WHERE " + update.Where + "\n"));
  // The modify's own parameters first (values given to it that no field supplies), then the record's.
  TParams* modify = Query(ukModify)->Params();
  for (int i = 0; i < existe.Params()->Count(); ++i)
    if (TParam* p = modify->FindParam(existe.Params()->Items(i)->Name()))
      existe.Params()->Items(i)->Assign(*p);
  SetParams(existe, ukModify, Record);
  existe.Open();
  return existe.Fields(0)->AsInteger() > 0;
}

} // namespace kelda
