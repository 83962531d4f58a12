#pragma once
// Fields of a dataset: the typed view of one column of the current record, and field definitions.

#include "platform/classes/component.h"
#include "platform/sys/currency.h"
#include "platform/sys/datetime.h"
#include "platform/sys/variant.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kelda {

class TDataSet;
namespace db {
struct TPackedCell;
// The null a read answers by reference where a dataset or a field has no value to give.
const Variant& NullValue();
} // namespace db

enum class TFieldType {
  ftUnknown,
  ftString,
  ftSmallint,
  ftInteger,
  ftWord,
  ftBoolean,
  ftFloat,
  ftCurrency,
  ftBCD,
  ftDate,
  ftTime,
  ftDateTime,
  ftBytes,
  ftVarBytes,
  ftAutoInc,
  ftBlob,
  ftMemo,
  ftGraphic,
  ftFmtMemo,
  ftFixedChar,
  ftWideString,
  ftLargeint,
  ftOraBlob,
  ftOraClob,
  ftVariant,
};
using enum TFieldType;

enum class TFieldKind { fkData, fkCalculated, fkLookup, fkInternalCalc };
using enum TFieldKind;

const char* FieldTypeName(TFieldType type);
bool IsBlobType(TFieldType type);

class TField;
using TFieldNotifyEvent = std::function<void(TField* Sender)>;
using TFieldGetTextEvent = std::function<void(TField* Sender, std::string& Text, bool DisplayText)>;
using TFieldSetTextEvent = std::function<void(TField* Sender, const std::string& Text)>;

class TField : public TComponent {
public:
  explicit TField(TComponent* AOwner);
  ~TField() override;
  const char* ClassName() const override { return "TField"; }

  const std::string& FieldName() const { return FFieldName; }
  void SetFieldName(const std::string& Value);
  // The field name when no label was given.
  const std::string& DisplayLabel() const { return FDisplayLabel.empty() ? FFieldName : FDisplayLabel; }
  void SetDisplayLabel(const std::string& Value) { FDisplayLabel = Value; }
  int DisplayWidth() const { return FDisplayWidth > 0 ? FDisplayWidth : DefaultWidth(); }
  void SetDisplayWidth(int Value) { FDisplayWidth = Value; }
  TFieldType DataType() const { return FDataType; }
  int Size() const { return FSize; }
  void SetSize(int Value) { FSize = Value; }
  TFieldKind FieldKind() const { return FFieldKind; }
  void SetFieldKind(TFieldKind Value) { FFieldKind = Value; }
  bool Calculated() const { return FFieldKind == fkCalculated; }
  // Position in the result's columns from 1; 0 for a calculated field.
  int FieldNo() const { return FFieldNo; }
  // Position in the dataset's field list.
  int Index() const;
  TDataSet* DataSet() const { return FDataSet; }
  // Attaches a field that a form declares itself; the dataset uses it instead of making one.
  void SetDataSet(TDataSet* Value);

  bool Required() const { return FRequired; }
  void SetRequired(bool Value) { FRequired = Value; }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value) { FReadOnly = Value; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value) { FVisible = Value; }
  const std::string& EditMask() const { return FEditMask; }
  void SetEditMask(const std::string& Value) { FEditMask = Value; }
  // Kept for the controls; numeric and date-time fields format their display text with it.
  const std::string& DisplayFormat() const { return FDisplayFormat; }
  void SetDisplayFormat(const std::string& Value) { FDisplayFormat = Value; }
  const std::string& EditFormat() const { return FEditFormat; }
  void SetEditFormat(const std::string& Value) { FEditFormat = Value; }

  // The value in the field's own type (text, integer, double, Currency, date-time, Boolean); Null when empty.
  Variant Value() const;
  void SetValue(const Variant& V);
  Variant AsVariant() const { return Value(); }
  void SetAsVariant(const Variant& V) { SetValue(V); }
  // The value as read from the database (before changes kept in the cache or in the edit buffer).
  Variant OldValue() const;
  bool IsNull() const;
  void Clear() { SetValue(Variant::Null()); }
  // A stored value in this field's type; Null for Null and Empty.
  Variant TypedValue(const Variant& Stored) const { return Stored.IsNullOrEmpty() ? Variant::Null() : Typed(Stored); }

  virtual std::string AsString() const;
  virtual void SetAsString(const std::string& V);
  virtual int AsInteger() const;
  virtual void SetAsInteger(int V);
  virtual double AsFloat() const;
  virtual void SetAsFloat(double V);
  virtual Currency AsCurrency() const;
  virtual void SetAsCurrency(Currency V);
  virtual TDateTime AsDateTime() const;
  virtual void SetAsDateTime(TDateTime V);
  virtual bool AsBoolean() const;
  virtual void SetAsBoolean(bool V);

  // What controls show (display format applied) and edit.
  std::string DisplayText() const;
  std::string Text() const;
  void SetText(const std::string& V);

  bool CanModify() const;
  // Asks the data-aware control showing this field to take the focus.
  void FocusControl();

  TFieldNotifyEvent OnChange;
  TFieldNotifyEvent OnValidate;
  TFieldGetTextEvent OnGetText;
  TFieldSetTextEvent OnSetText;

protected:
  // Converts a value given from outside into the field's storage type; Null and Empty give Null.
  virtual Variant Normalize(const Variant& V) const;
  // Conversion of a stored value into the field's type (values come from the engine as it stored them).
  virtual Variant Typed(const Variant& Raw) const;
  virtual std::string FormatText(bool Display) const;
  virtual int DefaultWidth() const { return 10; }
  const Variant& Raw() const;
  // The packed row whose cell this field reads while browsing a row as read; null for anything else.
  const std::uint8_t* PackedCell(db::TPackedCell& Cell) const;
  void SetRaw(Variant V);
  std::string ConvertErrorText(const char* target) const;

  TFieldType FDataType = ftUnknown;
  int FSize = 0;

private:
  friend class TDataSet;
  std::string FFieldName;
  std::string FDisplayLabel;
  int FDisplayWidth = 0;
  TFieldKind FFieldKind = fkData;
  int FFieldNo = 0;
  int FSlot = -1; // position in the record's values
  TDataSet* FDataSet = nullptr;
  bool FRequired = false;
  bool FReadOnly = false;
  bool FVisible = true;
  bool FDefault = false; // made by the dataset at open, freed at close
  std::string FEditMask;
  std::string FDisplayFormat;
  std::string FEditFormat;
};

class TStringField : public TField {
public:
  explicit TStringField(TComponent* AOwner);
  const char* ClassName() const override { return "TStringField"; }
  std::string AsString() const override;
  void SetAsString(const std::string& V) override;
  double AsFloat() const override;
  int AsInteger() const override;
  TDateTime AsDateTime() const override;
  bool AsBoolean() const override;

protected:
  Variant Normalize(const Variant& V) const override;
  Variant Typed(const Variant& Raw) const override;
  int DefaultWidth() const override { return FSize > 0 ? FSize : 20; }
};

class TNumericField : public TField {
public:
  using TField::TField;
  const char* ClassName() const override { return "TNumericField"; }

  // The declared column's digits and decimals (NUMBER(p,s)); -1 where the column does not say. The column would
  // round a value with more decimals and refuse one with more digits: a value is refused before, naming the field.
  int ColumnPrecision() const { return FColumnPrecision; }
  int ColumnScale() const { return FColumnScale; }
  void SetColumnDigits(int Precision, int Scale) {
    FColumnPrecision = Precision;
    FColumnScale = Scale;
  }

protected:
  std::string FormatText(bool Display) const override;
  // A text as the clerk writes it ("1.234,5", "-12"; the runtime's "1E-5" too), refused in Portuguese naming the
  // field when it is no number, or is not whole for a whole-number field, or does not fit the column.
  double ReadText(const std::string& Text, bool Whole) const;
  // A number handed in: refused the same way when it is not whole for a whole-number field or does not fit.
  void CheckFits(double Value, bool Whole) const;

private:
  void CheckDigits(const std::string& Shown, int Decimals, int IntegerDigits, bool Whole) const;
  int FColumnPrecision = -1;
  int FColumnScale = -1;
};

class TIntegerField : public TNumericField {
public:
  explicit TIntegerField(TComponent* AOwner);
  const char* ClassName() const override { return "TIntegerField"; }
  std::string AsString() const override;
  void SetAsString(const std::string& V) override;
  int AsInteger() const override;
  double AsFloat() const override;

protected:
  Variant Normalize(const Variant& V) const override;
  Variant Typed(const Variant& Raw) const override;
};

class TSmallintField : public TIntegerField {
public:
  explicit TSmallintField(TComponent* AOwner);
  const char* ClassName() const override { return "TSmallintField"; }
};

class TLargeintField : public TNumericField {
public:
  explicit TLargeintField(TComponent* AOwner);
  const char* ClassName() const override { return "TLargeintField"; }
  std::string AsString() const override;
  void SetAsString(const std::string& V) override;
  std::int64_t AsLargeInt() const;
  void SetAsLargeInt(std::int64_t V) { SetValue(Variant(V)); }

protected:
  Variant Normalize(const Variant& V) const override;
  Variant Typed(const Variant& Raw) const override;
};

class TFloatField : public TNumericField {
public:
  explicit TFloatField(TComponent* AOwner);
  const char* ClassName() const override { return "TFloatField"; }
  std::string AsString() const override;
  void SetAsString(const std::string& V) override;
  double AsFloat() const override;
  // Display as money (the runtime's currency format) when no display format is given.
  bool IsCurrency() const { return FCurrency; }
  void SetCurrency(bool Value) { FCurrency = Value; }
  int Precision() const { return FPrecision; }
  void SetPrecision(int Value) { FPrecision = Value; }

protected:
  Variant Normalize(const Variant& V) const override;
  Variant Typed(const Variant& Raw) const override;
  std::string FormatText(bool Display) const override;
  bool FCurrency = false;
  int FPrecision = 15;
};

class TCurrencyField : public TFloatField {
public:
  explicit TCurrencyField(TComponent* AOwner);
  const char* ClassName() const override { return "TCurrencyField"; }
};

// Exact decimals kept as Currency.
class TBCDField : public TNumericField {
public:
  explicit TBCDField(TComponent* AOwner);
  const char* ClassName() const override { return "TBCDField"; }
  std::string AsString() const override;
  void SetAsString(const std::string& V) override;
  Currency AsCurrency() const override;
  int Precision() const { return FPrecision; }
  void SetPrecision(int Value) { FPrecision = Value; }

protected:
  Variant Normalize(const Variant& V) const override;
  Variant Typed(const Variant& Raw) const override;
  std::string FormatText(bool Display) const override;
  int FPrecision = 18;
};

class TBooleanField : public TField {
public:
  explicit TBooleanField(TComponent* AOwner);
  const char* ClassName() const override { return "TBooleanField"; }
  std::string AsString() const override;
  void SetAsString(const std::string& V) override;
  bool AsBoolean() const override;

protected:
  Variant Normalize(const Variant& V) const override;
  Variant Typed(const Variant& Raw) const override;
};

class TDateTimeField : public TField {
public:
  explicit TDateTimeField(TComponent* AOwner);
  const char* ClassName() const override { return "TDateTimeField"; }
  std::string AsString() const override;
  void SetAsString(const std::string& V) override;
  TDateTime AsDateTime() const override;
  double AsFloat() const override { return AsDateTime(); }

protected:
  Variant Normalize(const Variant& V) const override;
  Variant Typed(const Variant& Raw) const override;
  std::string FormatText(bool Display) const override;
  int DefaultWidth() const override { return 18; }
};

class TDateField : public TDateTimeField {
public:
  explicit TDateField(TComponent* AOwner);
  const char* ClassName() const override { return "TDateField"; }
};

class TTimeField : public TDateTimeField {
public:
  explicit TTimeField(TComponent* AOwner);
  const char* ClassName() const override { return "TTimeField"; }
};

// Large objects: the content as bytes, and whether it was changed since the record was read.
class TBlobField : public TField {
public:
  explicit TBlobField(TComponent* AOwner);
  const char* ClassName() const override { return "TBlobField"; }
  std::string AsString() const override;
  void SetAsString(const std::string& V) override;
  std::string AsBytes() const { return AsString(); }
  void SetAsBytes(const std::string& V) { SetAsString(V); }
  void LoadFromFile(const std::string& FileName);
  void SaveToFile(const std::string& FileName) const;
  // Set by every change of the content; cleared when the dataset moves to another record, posts or cancels.
  bool Modified() const { return FModified; }
  void SetModified(bool Value) { FModified = Value; }
  int BlobSize() const { return static_cast<int>(AsString().size()); }

protected:
  Variant Normalize(const Variant& V) const override;
  Variant Typed(const Variant& Raw) const override;
  std::string FormatText(bool Display) const override;

private:
  friend class TDataSet;
  bool FModified = false;
};

class TMemoField : public TBlobField {
public:
  explicit TMemoField(TComponent* AOwner);
  const char* ClassName() const override { return "TMemoField"; }
};

// The field class the dataset makes for a column type.
TField* CreateField(TFieldType type, TComponent* owner);

// --- field definitions -----------------------------------------------------------------------------------------

struct TFieldDef {
  std::string Name;
  TFieldType DataType = ftUnknown;
  int Size = 0;
  bool Required = false;
  // A number column's declared digits and decimals; -1 where it does not say.
  int Precision = -1;
  int Scale = -1;
};

class TFieldDefs {
public:
  int Count() const { return static_cast<int>(FItems.size()); }
  const TFieldDef& Items(int Index) const;
  const TFieldDef& operator[](int Index) const { return Items(Index); }
  // Refuses a name already defined (without regard to case) with the dataset's duplicate-name error.
  TFieldDef& Add(const std::string& Name, TFieldType DataType, int Size = 0, bool Required = false);
  TFieldDef& AddFieldDef();
  int IndexOf(const std::string& Name) const;
  const TFieldDef* Find(const std::string& Name) const;
  void Clear() { FItems.clear(); }
  bool empty() const { return FItems.empty(); }

private:
  std::vector<TFieldDef> FItems;
};

} // namespace kelda
