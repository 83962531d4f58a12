/*
 * Keeps query parameters: each TParam holds a name, a field type, a value and whether it was
 * bound, and TParams owns them through unique pointers. ParseSQL rebuilds the list from the names
 * the SQL parser finds and copies over every parameter whose name matches without regard to case,
 * so values set before the SQL text changes survive it. Each setter marks the parameter bound and
 * drops any reserved blob size, which only SetAsReserved sets.
 */
#include "platform/db/params.h"
#include "platform/sys/strutils.h"

#include "platform/db/sql_parser.h"
#include "platform/sys/exceptions.h"

namespace kelda {

TParam::TParam(std::string Name, TParamType ParamType) : FName(std::move(Name)), FParamType(ParamType) {}

void TParam::Set(TFieldType Type, Variant V) {
  FDataType = Type;
  FValue = std::move(V);
  FBound = true;
  // Any typed assignment drops a reserved size, so a parameter reserved for a blob holds an
  // ordinary value again.
  FReserved = 0;
}

void TParam::SetAsReserved(std::int64_t Bytes) {
  Set(ftBlob, Variant::Null());
  FReserved = Bytes;
}

// Null and Empty bind as Null and leave the data type alone. A value sets the type only while it
// is still ftUnknown: an Int64 first gives ftLargeint, and a double set afterwards keeps
// ftLargeint.
void TParam::SetValue(Variant&& V) {
  FReserved = 0;
  if (V.IsNullOrEmpty()) {
    FValue = Variant::Null();
    FBound = true;
    return;
  }
  if (FDataType == ftUnknown) {
    switch (V.Type()) {
    case varInteger:
      FDataType = ftInteger;
      break;
    case varInt64:
      FDataType = ftLargeint;
      break;
    case varDouble:
      FDataType = ftFloat;
      break;
    case varCurrency:
      FDataType = ftCurrency;
      break;
    case varDate:
      FDataType = ftDateTime;
      break;
    case varBoolean:
      FDataType = ftBoolean;
      break;
    default:
      FDataType = ftString;
      break;
    }
  }
  FValue = std::move(V);
  FBound = true;
}

// The bound flag and the data type are left as they are, so the parameter stays bound, holding
// Null.
void TParam::Clear() {
  FValue = Variant::Null();
  FReserved = 0;
}

// A Null parameter reads as zero, false or an empty Currency instead of converting Null.
int TParam::AsInteger() const {
  return IsNull() ? 0 : FValue.AsInteger();
}
double TParam::AsFloat() const {
  return IsNull() ? 0 : FValue.AsFloat();
}
Currency TParam::AsCurrency() const {
  return IsNull() ? Currency() : FValue.AsCurrency();
}
TDateTime TParam::AsDateTime() const {
  return IsNull() ? 0 : FValue.AsDateTime();
}
bool TParam::AsBoolean() const {
  return IsNull() ? false : FValue.AsBoolean();
}

void TParam::AssignField(const TField* Field) {
  FName = Field->FieldName();
  AssignFieldValue(Field, Field->Value());
}

void TParam::AssignFieldValue(const TField* Field, const Variant& Value) {
  FDataType = Field->DataType();
  // Empty is stored as Null, as in SetValue.
  FValue = Value.IsNullOrEmpty() ? Variant::Null() : Value;
  FBound = true;
  FReserved = 0;
}

void TParam::Assign(const TParam& Source) {
  FName = Source.FName;
  FDataType = Source.FDataType;
  FParamType = Source.FParamType;
  FValue = Source.FValue;
  FBound = Source.FBound;
  FReserved = Source.FReserved;
}

TParams::TParams(const TParams& Other) {
  *this = Other;
}

// Each parameter is copied into a new TParam, so the two lists never share a parameter.
TParams& TParams::operator=(const TParams& Other) {
  if (this == &Other)
    return *this;
  FItems.clear();
  for (const auto& p : Other.FItems)
    FItems.push_back(std::make_unique<TParam>(*p));
  return *this;
}

TParam* TParams::Items(int Index) const {
  if (Index < 0 || Index >= Count())
    throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  return FItems[static_cast<size_t>(Index)].get();
}

// Linear search, without regard to case; where names repeat, the first one wins.
TParam* TParams::FindParam(const std::string& Name) const {
  for (const auto& p : FItems)
    if (SameText(p->Name(), Name))
      return p.get();
  return nullptr;
}

TParam* TParams::ParamByName(const std::string& Name) const {
  TParam* p = FindParam(Name);
  if (!p)
    throw EDatabaseError("Parameter '" + Name + "' not found");
  return p;
}

TParam* TParams::CreateParam(TFieldType DataType, const std::string& Name, TParamType ParamType) {
  FItems.push_back(std::make_unique<TParam>(Name, ParamType));
  FItems.back()->SetDataType(DataType);
  return FItems.back().get();
}

// Assign also copies the source's name, type and direction, so the parameter's own name is saved
// and put back. Parameters with no match in Source keep their values.
void TParams::AssignValues(const TParams& Source) {
  for (auto& p : FItems)
    if (const TParam* s = Source.FindParam(p->Name())) {
      std::string name = p->Name();
      p->Assign(*s);
      p->SetName(name);
    }
}

// The old parameters are moved aside before the new ones are created as untyped inputs, so
// AssignValues can restore the type, direction and value of each name that reappears. With
// DoCreate false, the list is untouched and only the parsed text is returned.
std::string TParams::ParseSQL(const std::string& SQL, bool DoCreate) {
  db::TParsedSQL parsed = db::ParseSQL(SQL);
  if (DoCreate) {
    TParams old;
    old.FItems = std::move(FItems);
    FItems.clear();
    for (const auto& name : parsed.Names)
      CreateParam(ftUnknown, name, ptInput);
    AssignValues(old);
  }
  return std::move(parsed.Text);
}

} // namespace kelda
