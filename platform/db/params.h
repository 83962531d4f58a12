#pragma once
// Parameters of a statement: typed values that persist between executions until changed.

#include "platform/db/fields.h"
#include "platform/sys/currency.h"
#include "platform/sys/datetime.h"
#include "platform/sys/variant.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kelda {

enum class TParamType { ptUnknown, ptInput, ptOutput, ptInputOutput, ptResult };
using enum TParamType;

class TParams;

class TParam {
public:
  explicit TParam(std::string Name = {}, TParamType ParamType = ptInput);

  const std::string& Name() const { return FName; }
  void SetName(const std::string& Value) { FName = Value; }
  TFieldType DataType() const { return FDataType; }
  void SetDataType(TFieldType Value) { FDataType = Value; }
  TParamType ParamType() const { return FParamType; }
  void SetParamType(TParamType Value) { FParamType = Value; }
  // A value was given (Null included).
  bool Bound() const { return FBound; }
  void SetBound(bool Value) { FBound = Value; }

  const Variant& Value() const { return FValue; }
  void SetValue(const Variant& V) { SetValue(Variant(V)); }
  void SetValue(Variant&& V);
  bool IsNull() const { return FValue.IsNullOrEmpty(); }
  void Clear();

  std::string AsString() const { return FValue.AsString(); }
  void SetAsString(const std::string& V) { Set(ftString, Variant(V)); }
  int AsInteger() const;
  void SetAsInteger(int V) { Set(ftInteger, Variant(V)); }
  double AsFloat() const;
  void SetAsFloat(double V) { Set(ftFloat, Variant(V)); }
  Currency AsCurrency() const;
  void SetAsCurrency(Currency V) { Set(ftCurrency, Variant(V)); }
  void SetAsBCD(Currency V) { Set(ftBCD, Variant(V)); }
  TDateTime AsDateTime() const;
  void SetAsDateTime(TDateTime V) { Set(ftDateTime, Variant::FromDateTime(V)); }
  void SetAsDate(TDateTime V) { Set(ftDate, Variant::FromDateTime(V)); }
  bool AsBoolean() const;
  void SetAsBoolean(bool V) { Set(ftBoolean, Variant(V)); }
  // Large objects: the bytes as text, bound as a BLOB.
  std::string AsBlob() const { return FValue.AsString(); }
  void SetAsBlob(const std::string& V) { Set(ftBlob, Variant(V)); }
  void SetAsMemo(const std::string& V) { Set(ftMemo, Variant(V)); }
  void SetAsMemo(std::string&& V) { Set(ftMemo, Variant(std::move(V))); }
  bool IsBlob() const { return FDataType == ftBlob || FDataType == ftOraBlob || FDataType == ftGraphic; }
  // A large value written in pieces after the row: the statement reserves this many bytes for it (zeros)
  // and the caller fills them through TQuery::OpenInsertedBlob. Any other value set ends the reservation.
  void SetAsReserved(std::int64_t Bytes);
  std::int64_t Reserved() const { return FReserved; }

  // Hands the value to a statement for one execution and takes it back, so that a large text is not copied;
  // meanwhile the parameter holds nothing.
  Variant Lend() { return std::exchange(FValue, Variant::Null()); }
  void Return(Variant V) { FValue = std::move(V); }

  // The field's type and value.
  void AssignField(const TField* Field);
  void AssignFieldValue(const TField* Field, const Variant& Value);
  void Assign(const TParam& Source);

private:
  void Set(TFieldType Type, Variant V);

  std::string FName;
  TFieldType FDataType = ftUnknown;
  TParamType FParamType = ptInput;
  Variant FValue = Variant::Null();
  bool FBound = false;
  std::int64_t FReserved = 0;
};

class TParams {
public:
  TParams() = default;
  TParams(const TParams& Other);
  TParams& operator=(const TParams& Other);

  int Count() const { return static_cast<int>(FItems.size()); }
  TParam* Items(int Index) const;
  TParam* operator[](int Index) const { return Items(Index); }
  // Names are matched without regard to case.
  TParam* FindParam(const std::string& Name) const;
  TParam* ParamByName(const std::string& Name) const;
  TParam* CreateParam(TFieldType DataType, const std::string& Name, TParamType ParamType);
  void Clear() { FItems.clear(); }
  // Values of the parameters whose names also occur in Source.
  void AssignValues(const TParams& Source);
  // The parameters of a statement text, values of those whose names remain kept; answers the text to send.
  std::string ParseSQL(const std::string& SQL, bool DoCreate);

private:
  std::vector<std::unique_ptr<TParam>> FItems;
};

} // namespace kelda
