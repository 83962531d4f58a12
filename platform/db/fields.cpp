/*
 * Implements the field layer of a dataset. TField and its typed subclasses read a cell from their
 * owning TDataSet and write values back to it, converting each incoming value to the field's
 * stored kind. A write goes through an AsX setter, then SetValue, then the virtual Normalize
 * (which validates and converts), then SetRaw, and then the dataset. A read starts with Raw (the
 * dataset's cell, or null when no dataset is open), then the virtual Typed coerces the stored
 * value; some subclass readers first try a packed row buffer. Numeric fields check text and
 * numbers against the column's precision and scale, CreateField picks a class for a field type,
 * and TFieldDefs keeps a list of definitions with unique names.
 */
#include "platform/db/fields.h"
#include "platform/sys/c_locale.h"
#include "platform/sys/strutils.h"

#include "platform/db/dataset.h"
#include "platform/db/sql_parser.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/format.h"
#include "platform/sys/textfile.h"
#include "platform/sys/typed_number.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>

namespace kelda {

// Returns one shared null Variant, so methods that return const Variant& have a value that
// outlives the call when no dataset cell exists.
const Variant& db::NullValue() {
  static const Variant null = Variant::Null();
  return null;
}

namespace {

// The error of a text that does not read as the named kind of value.
EConvertError NotValid(const std::string& text, const char* what) {
  return EConvertError("'" + text + "' is not a valid " + what);
}

// True only for string Variants; the Normalize and Typed overrides use it to send text down their
// parsing paths.
bool IsText(const Variant& v) {
  return v.Type() == varString;
}

} // namespace

// Falls through to "Unknown" for ftUnknown and for any value outside the listed cases;
// TBlobField::FormatText builds its display label from these names.
const char* FieldTypeName(TFieldType type) {
  switch (type) {
  case ftString:
    return "String";
  case ftSmallint:
    return "Smallint";
  case ftInteger:
    return "Integer";
  case ftWord:
    return "Word";
  case ftBoolean:
    return "Boolean";
  case ftFloat:
    return "Float";
  case ftCurrency:
    return "Currency";
  case ftBCD:
    return "BCD";
  case ftDate:
    return "Date";
  case ftTime:
    return "Time";
  case ftDateTime:
    return "DateTime";
  case ftBytes:
    return "Bytes";
  case ftVarBytes:
    return "VarBytes";
  case ftAutoInc:
    return "AutoInc";
  case ftBlob:
    return "Blob";
  case ftMemo:
    return "Memo";
  case ftGraphic:
    return "Graphic";
  case ftFmtMemo:
    return "FmtMemo";
  case ftFixedChar:
    return "FixedChar";
  case ftWideString:
    return "WideString";
  case ftLargeint:
    return "Largeint";
  case ftOraBlob:
    return "OraBlob";
  case ftOraClob:
    return "OraClob";
  case ftVariant:
    return "Variant";
  case ftUnknown:
    break;
  }
  return "Unknown";
}

// These six large-object kinds make DisplayText format the field even when null, instead of
// returning empty text.
bool IsBlobType(TFieldType type) {
  switch (type) {
  case ftBlob:
  case ftMemo:
  case ftGraphic:
  case ftFmtMemo:
  case ftOraBlob:
  case ftOraClob:
    return true;
  default:
    return false;
  }
}

// --- TField ------------------------------------------------------------------------------------------------

TField::TField(TComponent* AOwner) : TComponent(AOwner) {}

// Detaches from the dataset, so the dataset's field list keeps no pointer to a destroyed field.
TField::~TField() {
  if (FDataSet)
    FDataSet->RemoveField(this);
}

void TField::SetFieldName(const std::string& Value) {
  if (FDataSet && FDataSet->Active())
    FDataSet->DatabaseError("Cannot perform this operation on an open dataset");
  FFieldName = Value;
}

// Finds the field by pointer identity in a linear scan of the dataset's fields, so the cost grows
// with the field count; returns -1 when unattached or not found.
int TField::Index() const {
  if (!FDataSet)
    return -1;
  for (int i = 0; i < FDataSet->FieldCount(); ++i)
    if (FDataSet->Fields(i) == this)
      return i;
  return -1;
}

// Assigning the current dataset does nothing; otherwise the field leaves the old dataset before
// joining the new one, and this method writes no member itself, leaving that to RemoveField and
// AddField.
void TField::SetDataSet(TDataSet* Value) {
  if (Value == FDataSet)
    return;
  if (FDataSet)
    FDataSet->RemoveField(this);
  if (Value)
    Value->AddField(this);
}

// Returns the stored cell without Typed's coercion; with no dataset, or a closed one, it is the
// shared null, so every reader sees a closed dataset as null.
const Variant& TField::Raw() const {
  if (!FDataSet || !FDataSet->Active())
    return db::NullValue();
  return FDataSet->FieldValue(this);
}

// Lets subclasses read straight from the dataset's packed row: returns the row and fills Cell, or
// null when there is no dataset or no packed row, in which case callers fall back to Raw.
const std::uint8_t* TField::PackedCell(db::TPackedCell& Cell) const {
  return FDataSet ? FDataSet->PackedFieldCell(this, Cell) : nullptr;
}

// Unlike reads, which return null without a dataset, a write with no dataset throws.
void TField::SetRaw(Variant V) {
  if (!FDataSet)
    throw EDatabaseError("Field '" + FFieldName + "' has no dataset");
  FDataSet->SetFieldValue(this, std::move(V));
}

// The base AsX readers use this to turn a Variant conversion failure into a message that names the
// value and the field's DisplayLabel; it calls the virtual AsString, so the message shows the
// subclass's text form.
std::string TField::ConvertErrorText(const char* target) const {
  return "'" + AsString() + "' is not a valid " + target + " value for field '" + DisplayLabel() + "'";
}

// Null and empty both come back as Null; anything else goes through the subclass's Typed, so it
// reads as the field's kind.
Variant TField::Value() const {
  const Variant& raw = Raw();
  if (raw.IsNullOrEmpty())
    return Variant::Null();
  return Typed(raw);
}

// Every typed setter ends here, so the subclass's Normalize is the one place where incoming values
// are validated and converted before they are stored.
void TField::SetValue(const Variant& V) {
  SetRaw(Normalize(V));
}

// Returns the value before the pending edit, coerced the same way as Value; it is null without an
// open dataset.
Variant TField::OldValue() const {
  if (!FDataSet || !FDataSet->Active())
    return Variant::Null();
  Variant old = FDataSet->OldFieldValue(this);
  return old.IsNullOrEmpty() ? Variant::Null() : Typed(old);
}

bool TField::IsNull() const {
  return Raw().IsNullOrEmpty();
}

// The base rule turns empty into Null and stores everything else as given; subclasses override it
// to convert and validate.
Variant TField::Normalize(const Variant& V) const {
  return V.IsNullOrEmpty() ? Variant::Null() : V;
}

Variant TField::Typed(const Variant& Raw) const {
  return Raw;
}

std::string TField::AsString() const {
  return Raw().AsString();
}
// Empty text is written as Null, so the field never stores an empty string.
void TField::SetAsString(const std::string& V) {
  SetValue(V.empty() ? Variant::Null() : Variant(V));
}

// Null reads as 0; a value the Variant cannot convert raises EConvertError naming the field, in
// place of the Variant's own error. The float, date-time and boolean readers below follow the same
// pattern.
int TField::AsInteger() const {
  const Variant& r = Raw();
  if (r.IsNullOrEmpty())
    return 0;
  try {
    return r.AsInteger();
  } catch (const EVariantError&) {
    throw EConvertError(ConvertErrorText("integer"));
  }
}
void TField::SetAsInteger(int V) {
  SetValue(Variant(V));
}

double TField::AsFloat() const {
  const Variant& r = Raw();
  if (r.IsNullOrEmpty())
    return 0;
  try {
    return r.AsFloat();
  } catch (const EVariantError&) {
    throw EConvertError(ConvertErrorText("floating point"));
  }
}
void TField::SetAsFloat(double V) {
  SetValue(Variant(V));
}

namespace {

// The amount a number of up to 15 significant digits is, to its last decimal: scaled by 10^4 in one step the
// double's own error would reach the last places (9999999999999.99 would be 9999999999999.9904). It is
// scaled by the decimals its 15 digits leave room for; the amount's further places are zeros.
Currency ExactCurrency(double value) {
  const double magnitude = std::fabs(value);
  // Zero, magnitudes below one, values from 9e14 up, and NaN (which fails both comparisons) take
  // the plain Currency conversion.
  if (!(magnitude >= 1 && magnitude < 9e14))
    return Currency(value);
  int whole = 1; // digits before the point, counted exactly (a logarithm lands on 13 for 9999999999999.99)
  // For 9999999999999.99 the loop stops once power reaches 1e13, leaving whole at 13.
  for (double power = 10; magnitude >= power; power *= 10)
    ++whole;
  // That gives 15 - 13 = 2 decimals, so the value is scaled by 100 to 999999999999999 and then by
  // 100 again, an exact 9999999999999.9900. For 1.5 the count is clamp(14, 0, 4) = 4, giving the
  // raw value 15000.
  const int decimals = std::clamp(15 - whole, 0, 4);
  static constexpr double Powers[] = {1, 10, 100, 1000, 10000};
  // nearbyint rounds half to even under the default rounding mode; the scaled value has at most 15
  // digits, so it fits the int64 exactly.
  const auto scaled = static_cast<std::int64_t>(std::nearbyint(value * Powers[decimals]));
  return Currency::FromRaw(scaled * static_cast<std::int64_t>(Powers[4 - decimals]));
}

} // namespace

// A Currency cell is returned unchanged. Any other value goes through the virtual AsFloat, which
// raises any conversion error, and then through ExactCurrency, so a stored double 0.1 reads as
// exactly 0.1000.
Currency TField::AsCurrency() const {
  const Variant& r = Raw();
  if (r.IsNullOrEmpty())
    return Currency();
  if (r.Type() == varCurrency)
    return r.AsCurrency();
  return ExactCurrency(AsFloat());
}
void TField::SetAsCurrency(Currency V) {
  SetValue(Variant(V));
}

TDateTime TField::AsDateTime() const {
  const Variant& r = Raw();
  if (r.IsNullOrEmpty())
    return 0;
  try {
    return r.AsDateTime();
  } catch (const EVariantError&) {
    throw EConvertError(ConvertErrorText("date and time"));
  }
}
void TField::SetAsDateTime(TDateTime V) {
  SetValue(Variant::FromDateTime(V));
}

bool TField::AsBoolean() const {
  const Variant& r = Raw();
  if (r.IsNullOrEmpty())
    return false;
  try {
    return r.AsBoolean();
  } catch (const EVariantError&) {
    throw EConvertError(ConvertErrorText("boolean"));
  }
}
void TField::SetAsBoolean(bool V) {
  SetValue(Variant(V));
}

std::string TField::FormatText(bool /*Display*/) const {
  return AsString();
}

// A set OnGetText handler supplies the whole text with Display true, even for null. Without one,
// blob kinds are formatted even when null, so controls show a lower-case label, and every other
// kind shows empty text for null.
std::string TField::DisplayText() const {
  std::string text;
  if (OnGetText) {
    OnGetText(const_cast<TField*>(this), text, true);
    return text;
  }
  if (IsBlobType(FDataType))
    return FormatText(true);
  return IsNull() ? std::string() : FormatText(true);
}

// This is the editing form, so the handler gets Display false; blob kinds get no special case
// here, so a null blob edits as empty text.
std::string TField::Text() const {
  std::string text;
  if (OnGetText) {
    OnGetText(const_cast<TField*>(this), text, false);
    return text;
  }
  return IsNull() ? std::string() : FormatText(false);
}

// A set OnSetText handler replaces the default conversion entirely.
void TField::SetText(const std::string& V) {
  if (OnSetText)
    OnSetText(this, V);
  else
    SetAsString(V);
}

// Only fkData fields depend on the dataset's CanModify; a field of any other kind can be modified
// whenever it is not read-only and is attached.
bool TField::CanModify() const {
  return !FReadOnly && FDataSet && (FFieldKind == fkData ? FDataSet->CanModify() : true);
}

void TField::FocusControl() {
  if (!FDataSet || !FDataSet->Active())
    return;
  TField* self = this;
  // The event argument is the address of a local that holds this field, passed as an integer; it
  // is valid only during the DataEvent call.
  FDataSet->DataEvent(deFocusControl, reinterpret_cast<std::intptr_t>(&self));
}

// --- TStringField ------------------------------------------------------------------------------------------

TStringField::TStringField(TComponent* AOwner) : TField(AOwner) {
  FDataType = ftString;
  FSize = 20;
}

// Reads the text straight from the packed row when the dataset offers one, without building a
// Variant; otherwise it uses the raw cell's text.
std::string TStringField::AsString() const {
  db::TPackedCell cell;
  std::string_view text;
  if (const std::uint8_t* row = PackedCell(cell); row && db::PackedText(row, cell, text))
    return std::string(text);
  return Raw().AsString();
}

// An empty text is null, as the database keeps it.
void TStringField::SetAsString(const std::string& V) {
  SetValue(V.empty() ? Variant::Null() : Variant(V));
}

// A non-text value is stored as its text, and a value whose text is empty becomes Null.
Variant TStringField::Normalize(const Variant& V) const {
  if (V.IsNullOrEmpty())
    return Variant::Null();
  std::string s = V.AsString();
  return s.empty() ? Variant::Null() : Variant(std::move(s));
}

// A stored non-text value, such as a number a query put in the cell, reads back as text.
Variant TStringField::Typed(const Variant& Raw) const {
  return IsText(Raw) ? Raw : Variant(Raw.AsString());
}

// Parses the field's text with the runtime's float reader rather than the Variant's conversion; on
// failure it raises EConvertError quoting the text. The integer and date-time readers below do the
// same.
double TStringField::AsFloat() const {
  if (IsNull())
    return 0;
  double d;
  if (!TryStrToFloat(AsString(), d))
    throw NotValid(AsString(), "floating point value");
  return d;
}

int TStringField::AsInteger() const {
  if (IsNull())
    return 0;
  int i;
  if (!TryStrToInt(AsString(), i))
    throw NotValid(AsString(), "integer value");
  return i;
}

TDateTime TStringField::AsDateTime() const {
  if (IsNull())
    return 0;
  TDateTime d;
  if (!TryStrToDateTime(AsString(), d))
    throw NotValid(AsString(), "date and time");
  return d;
}

// As the runtime reads a text: true when it starts with T or Y, in either case.
bool TStringField::AsBoolean() const {
  // Null reads as empty text and so as false; "Yes" and "true" read as true, while "1" reads as
  // false.
  std::string s = AsString();
  return !s.empty() && (s[0] == 'T' || s[0] == 't' || s[0] == 'Y' || s[0] == 'y');
}

// --- numeric fields ----------------------------------------------------------------------------------------

std::string TNumericField::FormatText(bool Display) const {
  // The edit format is used only when editing and only if it is non-empty; displaying, or editing
  // with no edit format, uses DisplayFormat, and an empty chosen format falls back to AsString.
  const std::string& fmt = Display || EditFormat().empty() ? DisplayFormat() : EditFormat();
  if (fmt.empty())
    return AsString();
  return FormatFloat(fmt, AsFloat());
}

// Whole-number input, or a column with scale 0, takes no decimals; a known scale (0 or more) caps
// the decimals, and a positive precision caps the integer digits at precision minus scale. With
// precision 5 and scale 2, 1234.5 fails the integer-digit check and 12.345 fails the decimal
// check.
void TNumericField::CheckDigits(const std::string& Shown, int Decimals, int IntegerDigits, bool Whole) const {
  const std::string valor = "O valor " + Shown + " do campo " + DisplayLabel();
  if ((Whole || FColumnScale == 0) && Decimals > 0)
    throw EConvertError(valor + " não é um número inteiro.");
  if (FColumnScale >= 0 && Decimals > FColumnScale)
    throw EConvertError(valor + " tem mais de " + std::to_string(FColumnScale) +
                        (FColumnScale == 1 ? " casa decimal." : " casas decimais."));
  // Taking the max with 0 counts an unknown (negative) scale as none, so precision 10 with scale
  // -1 allows 10 integer digits.
  const int inteiros = FColumnPrecision - std::max(FColumnScale, 0);
  if (FColumnPrecision > 0 && IntegerDigits > inteiros)
    throw EConvertError(valor + " tem mais de " + std::to_string(inteiros) + (inteiros == 1 ? " dígito" : " dígitos") +
                        (FColumnScale > 0 ? (inteiros == 1 ? " inteiro." : " inteiros.") : "."));
}

// TryReadTypedNumber gives the decimal and integer digit counts of the text as written. Only when
// it fails is the text parsed as a float, with the digits counted from the resulting double; a
// non-finite result is refused.
double TNumericField::ReadText(const std::string& Text, bool Whole) const {
  TTypedNumber typed;
  if (TryReadTypedNumber(Text, typed)) {
    CheckDigits("'" + Text + "'", typed.Decimals, typed.IntegerDigits, Whole);
    return typed.Value;
  }
  double value = 0;
  if (!TryStrToFloat(Text, value) || !std::isfinite(value))
    throw EConvertError("O valor '" + Text + "' do campo " + DisplayLabel() + " não é um número válido.");
  CheckDigits("'" + Text + "'", DecimalPlaces(value), IntegerDigits(value), Whole);
  return value;
}

// Handles numbers that arrive as numbers rather than text: the digits are counted from the double,
// and FloatToStr supplies its shown form.
void TNumericField::CheckFits(double Value, bool Whole) const {
  if (!std::isfinite(Value))
    throw EConvertError("O valor do campo " + DisplayLabel() + " não é um número válido.");
  CheckDigits(FloatToStr(Value), DecimalPlaces(Value), IntegerDigits(Value), Whole);
}

TIntegerField::TIntegerField(TComponent* AOwner) : TNumericField(AOwner) {
  FDataType = ftInteger;
}

// The text is rebuilt from AsInteger, so a stored non-integer reads as its rounded value.
std::string TIntegerField::AsString() const {
  return IsNull() ? std::string() : IntToStr(AsInteger());
}

void TIntegerField::SetAsString(const std::string& V) {
  SetValue(V.empty() ? Variant::Null() : Variant(V));
}

// Integer cells are read directly; any other cell goes through Typed, which rounds and checks the
// range.
int TIntegerField::AsInteger() const {
  const Variant& r = Raw();
  if (r.IsNullOrEmpty())
    return 0;
  if (r.Type() == varInteger)
    return r.AsInteger();
  return Typed(r).AsInteger();
}

double TIntegerField::AsFloat() const {
  return AsInteger();
}

// The whole number of an integer field's value: a text as the clerk writes it; a number with decimals is refused,
// never rounded.
namespace {
// Integer, int64 and boolean values convert exactly through int64; any other kind goes through the
// Variant's AsFloat.
double WholeValue(const Variant& V) {
  switch (V.Type()) {
  case varInteger:
  case varInt64:
  case varBoolean:
    return static_cast<double>(V.AsInt64());
  default:
    return V.AsFloat();
  }
}
} // namespace

// Text is parsed with Whole true, so decimals are refused. Integer, int64 and boolean values are
// checked against the column only when its scale is exactly 0. Any other number is checked when
// the scale is 0 and handed to Typed otherwise, and Typed applies its own range check.
Variant TIntegerField::Normalize(const Variant& V) const {
  if (V.IsNullOrEmpty())
    return Variant::Null();
  double d = 0;
  if (IsText(V)) {
    const std::string s = V.AsString();
    if (s.empty())
      return Variant::Null();
    d = ReadText(s, true);
  } else if (V.Type() == varInteger || V.Type() == varInt64 || V.Type() == varBoolean) {
    d = WholeValue(V);
    if (ColumnScale() == 0)
      CheckFits(d, true);
  } else {
    // A number with decimals for a whole-number column is refused, as the column would round it; a field of no
    // column (an in-memory dataset's) rounds it half to even, as the runtime's Round.
    if (ColumnScale() != 0)
      return Typed(V);
    d = V.AsFloat();
    CheckFits(d, true);
  }
  // The negated comparison also rejects NaN; for example, 3000000000 is refused as beyond the
  // int32 range.
  if (!(d >= std::numeric_limits<std::int32_t>::min() && d <= std::numeric_limits<std::int32_t>::max()))
    throw EConvertError("O valor " + FormatFloat("0", d) + " do campo " + DisplayLabel() +
                        " passa do maior número inteiro que o campo comporta.");
  return Variant(static_cast<int>(d));
}

Variant TIntegerField::Typed(const Variant& Raw) const {
  if (Raw.Type() == varInteger)
    return Raw;
  // Half to even, as the runtime's Round.
  const double d = std::nearbyint(Raw.AsFloat());
  if (!(d >= std::numeric_limits<std::int32_t>::min() && d <= std::numeric_limits<std::int32_t>::max()))
    throw EConvertError(FormatFloat("0", d) + " is not a valid integer value for field '" + DisplayLabel() + "'");
  return Variant(static_cast<int>(d));
}

TSmallintField::TSmallintField(TComponent* AOwner) : TIntegerField(AOwner) {
  FDataType = ftSmallint;
}

TLargeintField::TLargeintField(TComponent* AOwner) : TNumericField(AOwner) {
  FDataType = ftLargeint;
}

// Null reads as 0; anything else is converted to int64 by Typed.
std::int64_t TLargeintField::AsLargeInt() const {
  const Variant& r = Raw();
  return r.IsNullOrEmpty() ? 0 : Typed(r).AsInt64();
}

std::string TLargeintField::AsString() const {
  return IsNull() ? std::string() : IntToStr(AsLargeInt());
}

void TLargeintField::SetAsString(const std::string& V) {
  SetValue(V.empty() ? Variant::Null() : Variant(V));
}

Variant TLargeintField::Normalize(const Variant& V) const {
  if (V.IsNullOrEmpty())
    return Variant::Null();
  // Text longer than 15 digits is taken exactly from TryStrToInt64, since a double would drop its
  // low digits, but its precision is still checked through a double. Shorter text goes through
  // ReadText.
  if (IsText(V)) {
    const std::string s = V.AsString();
    if (s.empty())
      return Variant::Null();
    std::int64_t i;
    // Digits beyond a double's are read exactly.
    if (TryStrToInt64(s, i) && (i > 999999999999999 || i < -999999999999999)) {
      CheckFits(static_cast<double>(i), true);
      return Variant(i);
    }
    const double d = ReadText(s, true);
    // The bound 9.2e18 stays under int64's maximum (about 9.22e18), so the cast that follows is
    // defined; the negated test also rejects NaN.
    if (!(std::fabs(d) < 9.2e18))
      throw EConvertError("O valor '" + s + "' do campo " + DisplayLabel() +
                          " passa do maior número inteiro que o campo comporta.");
    return Variant(static_cast<std::int64_t>(d));
  }
  // Integer kinds keep their full value; CheckFits sees them as doubles, which are exact up to
  // 2^53.
  if (V.Type() == varInt64 || V.Type() == varInteger) {
    CheckFits(static_cast<double>(V.AsInt64()), true);
    return Typed(V);
  }
  const double d = WholeValue(V);
  // With a nonzero or unknown scale, the value is rounded by Typed's llround, which rounds halves
  // away from zero, so 2.5 becomes 3.
  if (ColumnScale() != 0)
    return Typed(V);
  CheckFits(d, true);
  if (!(std::fabs(d) < 9.2e18))
    throw EConvertError("O valor " + FloatToStr(d) + " do campo " + DisplayLabel() +
                        " passa do maior número inteiro que o campo comporta.");
  return Variant(static_cast<std::int64_t>(d));
}

Variant TLargeintField::Typed(const Variant& Raw) const {
  if (Raw.Type() == varInt64)
    return Raw;
  if (Raw.Type() == varInteger)
    return Variant(static_cast<std::int64_t>(Raw.AsInteger()));
  return Variant(static_cast<std::int64_t>(std::llround(Raw.AsFloat())));
}

TFloatField::TFloatField(TComponent* AOwner) : TNumericField(AOwner) {
  FDataType = ftFloat;
}

// Uses the packed row's number first, then reads numeric cells directly; anything else goes
// through Typed, which parses text.
double TFloatField::AsFloat() const {
  db::TPackedCell cell;
  double number = 0;
  if (const std::uint8_t* row = PackedCell(cell); row && db::PackedNumber(row, cell, number))
    return number;
  const Variant& r = Raw();
  if (r.IsNullOrEmpty())
    return 0;
  switch (r.Type()) {
  case varDouble:
  case varInteger:
  case varInt64:
  case varCurrency:
    return r.AsFloat();
  default:
    return Typed(r).AsFloat();
  }
}

// Uses FloatToStr rather than FormatText, so no display or edit format affects AsString.
std::string TFloatField::AsString() const {
  return IsNull() ? std::string() : FloatToStr(AsFloat());
}

void TFloatField::SetAsString(const std::string& V) {
  SetValue(V.empty() ? Variant::Null() : Variant(V));
}

// Text is parsed with Whole false, so decimals are allowed up to the column scale.
Variant TFloatField::Normalize(const Variant& V) const {
  if (V.IsNullOrEmpty())
    return Variant::Null();
  if (IsText(V)) {
    const std::string s = V.AsString();
    if (s.empty())
      return Variant::Null();
    return Variant(ReadText(s, false));
  }
  // A whole-number column takes no decimals from any side; other values are the engine's to round to the
  // column, as Oracle does.
  if (ColumnScale() == 0 && V.Type() == varDouble)
    CheckFits(V.AsFloat(), true);
  return Typed(V);
}

// Doubles pass unchanged, text is parsed with TryStrToFloat, and any other kind converts through
// the Variant's AsFloat.
Variant TFloatField::Typed(const Variant& Raw) const {
  if (Raw.Type() == varDouble)
    return Raw;
  if (IsText(Raw)) {
    double d;
    if (!TryStrToFloat(Raw.AsString(), d))
      throw NotValid(Raw.AsString(), "floating point value");
    return Variant(d);
  }
  return Variant(Raw.AsFloat());
}

std::string TFloatField::FormatText(bool Display) const {
  const std::string& fmt = Display || EditFormat().empty() ? DisplayFormat() : EditFormat();
  if (!fmt.empty())
    return FormatFloat(fmt, AsFloat());
  // Money shows with the currency's symbol and is edited with its decimals, without either mark.
  if (FCurrency)
    return FloatToStrF(AsFloat(), Display ? ffCurrency : ffFixed, FPrecision, FormatSettings.CurrencyDecimals);
  // Without a format or the currency flag, the value is shown as a general number with FPrecision
  // significant digits.
  return FloatToStrF(AsFloat(), ffGeneral, FPrecision, 0);
}

// Stores values exactly as TFloatField does; the currency flag only changes FormatText.
TCurrencyField::TCurrencyField(TComponent* AOwner) : TFloatField(AOwner) {
  FDataType = ftCurrency;
  FCurrency = true;
}

TBCDField::TBCDField(TComponent* AOwner) : TNumericField(AOwner) {
  FDataType = ftBCD;
  FSize = 4;
}

// Typed returns Currency cells unchanged and turns any other value into an exact amount through
// ExactCurrency.
Currency TBCDField::AsCurrency() const {
  const Variant& r = Raw();
  return r.IsNullOrEmpty() ? Currency() : Typed(r).AsCurrency();
}

std::string TBCDField::AsString() const {
  return IsNull() ? std::string() : CurrToStr(AsCurrency());
}

// Unlike most fields, the text is parsed here by TryStrToCurr before SetValue, and empty text
// clears the field.
void TBCDField::SetAsString(const std::string& V) {
  if (V.empty()) {
    Clear();
    return;
  }
  Currency c;
  if (!TryStrToCurr(V, c))
    throw NotValid(V, "BCD value");
  SetAsCurrency(c);
}

// Text becomes Currency, and numbers go through Typed and ExactCurrency; no precision or scale
// check runs for BCD fields.
Variant TBCDField::Normalize(const Variant& V) const {
  if (V.IsNullOrEmpty())
    return Variant::Null();
  if (IsText(V)) {
    Currency c;
    if (!TryStrToCurr(V.AsString(), c))
      throw NotValid(V.AsString(), "BCD value");
    return Variant(c);
  }
  return Typed(V);
}

std::string TBCDField::FormatText(bool Display) const {
  const std::string& fmt = Display || EditFormat().empty() ? DisplayFormat() : EditFormat();
  // FormatCurr formats the value as Currency rather than converting it to double.
  return fmt.empty() ? AsString() : FormatCurr(fmt, AsCurrency());
}

Variant TBCDField::Typed(const Variant& Raw) const {
  if (Raw.Type() == varCurrency)
    return Raw;
  return Variant(ExactCurrency(Raw.AsFloat()));
}

// --- TBooleanField -----------------------------------------------------------------------------------------

TBooleanField::TBooleanField(TComponent* AOwner) : TField(AOwner) {
  FDataType = ftBoolean;
}

bool TBooleanField::AsBoolean() const {
  const Variant& r = Raw();
  return r.IsNullOrEmpty() ? false : Typed(r).AsBoolean();
}

// Null reads as empty text; any other value reads as "True" or "False".
std::string TBooleanField::AsString() const {
  return IsNull() ? std::string() : (AsBoolean() ? "True" : "False");
}

// Accepts TRUE, T, FALSE and F in any case; "Yes" and "1" are refused here, unlike in
// TStringField::AsBoolean.
void TBooleanField::SetAsString(const std::string& V) {
  if (V.empty()) {
    Clear();
    return;
  }
  std::string u = UpperCase(V);
  if (u == "TRUE" || u == "T")
    SetAsBoolean(true);
  else if (u == "FALSE" || u == "F")
    SetAsBoolean(false);
  else
    throw EConvertError("'" + V + "' is not a valid boolean value for field '" + DisplayLabel() + "'");
}

Variant TBooleanField::Normalize(const Variant& V) const {
  if (V.IsNullOrEmpty())
    return Variant::Null();
  return Typed(V);
}

Variant TBooleanField::Typed(const Variant& Raw) const {
  if (Raw.Type() == varBoolean)
    return Raw;
  if (IsText(Raw)) {
    std::string u = UpperCase(Raw.AsString());
    if (u == "TRUE" || u == "T")
      return Variant(true);
    if (u == "FALSE" || u == "F")
      return Variant(false);
  }
  // Text other than the four accepted words, and any non-text kind, falls to the Variant's own
  // boolean conversion.
  return Variant(Raw.AsBoolean());
}

// --- TDateTimeField ----------------------------------------------------------------------------------------

TDateTimeField::TDateTimeField(TComponent* AOwner) : TField(AOwner) {
  FDataType = ftDateTime;
}

TDateField::TDateField(TComponent* AOwner) : TDateTimeField(AOwner) {
  FDataType = ftDate;
}

TTimeField::TTimeField(TComponent* AOwner) : TDateTimeField(AOwner) {
  FDataType = ftTime;
}

// DateTime and Time fields read the packed row first; otherwise, null reads as 0 and the raw cell
// goes through Typed.
TDateTime TDateTimeField::AsDateTime() const {
  db::TPackedCell cell;
  double date = 0;
  // A date field keeps the day alone: it goes the long way, through Typed.
  if (const std::uint8_t* row = FDataType != ftDate ? PackedCell(cell) : nullptr;
      row && db::PackedDate(row, cell, date))
    return date;
  const Variant& r = Raw();
  if (r.IsNullOrEmpty())
    return 0;
  return Typed(r).AsDateTime();
}

// Uses the editing form (Display false), so DisplayFormat never applies to AsString.
std::string TDateTimeField::AsString() const {
  return IsNull() ? std::string() : FormatText(false);
}

void TDateTimeField::SetAsString(const std::string& V) {
  if (V.empty()) {
    Clear();
    return;
  }
  // Normalize runs here and again inside SetValue; the second pass sees a date Variant and goes
  // through Typed, which drops a date field's time.
  SetValue(Normalize(Variant(V)));
}

Variant TDateTimeField::Normalize(const Variant& V) const {
  if (V.IsNullOrEmpty())
    return Variant::Null();
  if (IsText(V)) {
    std::string s = V.AsString();
    if (s.empty())
      return Variant::Null();
    TDateTime d;
    // The parser matches the kind: date alone, time alone, or full date and time.
    bool ok = FDataType == ftDate   ? TryStrToDate(s, d)
              : FDataType == ftTime ? TryStrToTime(s, d)
                                    : TryStrToDateTime(s, d);
    if (!ok)
      throw NotValid(s, "date and time");
    return Variant::FromDateTime(d);
  }
  return Typed(V);
}

// A date Variant stays as it is except in a date field. Text is parsed as a full date and time,
// and any other kind is read as a floating day count.
Variant TDateTimeField::Typed(const Variant& Raw) const {
  TDateTime d = 0;
  if (Raw.Type() == varDate) {
    if (FDataType != ftDate)
      return Raw;
    d = Raw.AsDateTime();
  } else if (IsText(Raw)) {
    if (!TryStrToDateTime(Raw.AsString(), d))
      throw NotValid(Raw.AsString(), "date and time");
  } else {
    d = Raw.AsFloat();
  }
  // A date field holds the day only, whatever time it is given.
  return Variant::FromDateTime(FDataType == ftDate ? DateOf(d) : d);
}

// DisplayFormat applies only when displaying; otherwise the text follows the kind: short date,
// long time, or the runtime's full date-time text.
std::string TDateTimeField::FormatText(bool Display) const {
  TDateTime d = AsDateTime();
  if (Display && !DisplayFormat().empty())
    return FormatDateTime(DisplayFormat(), d);
  switch (FDataType) {
  case ftDate:
    return FormatDateTime(FormatSettings.ShortDateFormat, d);
  case ftTime:
    return FormatDateTime(FormatSettings.LongTimeFormat, d);
  default:
    return DateTimeToStr(d);
  }
}

// --- large objects -----------------------------------------------------------------------------------------

TBlobField::TBlobField(TComponent* AOwner) : TField(AOwner) {
  FDataType = ftBlob;
}

// Returns the stored bytes as text.
std::string TBlobField::AsString() const {
  return Raw().AsString();
}

void TBlobField::SetAsString(const std::string& V) {
  SetValue(V.empty() ? Variant::Null() : Variant(V));
}

// Any value is stored as its text, and empty text becomes Null.
Variant TBlobField::Normalize(const Variant& V) const {
  if (V.IsNullOrEmpty())
    return Variant::Null();
  std::string s = V.AsString();
  return s.empty() ? Variant::Null() : Variant(std::move(s));
}

Variant TBlobField::Typed(const Variant& Raw) const {
  return IsText(Raw) ? Raw : Variant(Raw.AsString());
}

// Controls show the kind of content: "(BLOB)", or "(blob)" when there is none.
std::string TBlobField::FormatText(bool Display) const {
  if (!Display)
    return AsString();
  // For example, ftMemo shows as "(MEMO)" when there is content and as "(memo)" when null.
  std::string kind = FieldTypeName(FDataType);
  for (char& c : kind)
    c = IsNull() ? AsciiLower(c) : AsciiUpper(c);
  return "(" + kind + ")";
}

// The whole file is read in binary mode and stored through SetAsString, so an empty file stores
// Null.
void TBlobField::LoadFromFile(const std::string& FileName) {
  std::ifstream in(FileName, std::ios::binary);
  if (!in)
    throw EInOutError("Cannot open file \"" + FileName + "\"");
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  SetAsString(bytes);
}

void TBlobField::SaveToFile(const std::string& FileName) const {
  WriteFileBytes(FileName, AsString());
}

TMemoField::TMemoField(TComponent* AOwner) : TBlobField(AOwner) {
  FDataType = ftMemo;
}

// Several types share one class, and the field takes that class's default FDataType rather than
// the requested type; for example, ftWord gives a field that reports ftSmallint. ftVariant,
// ftUnknown and any unlisted value get a plain TField, which stores values as given.
TField* CreateField(TFieldType type, TComponent* owner) {
  switch (type) {
  case ftString:
  case ftFixedChar:
  case ftWideString: {
    auto* f = new TStringField(owner);
    return f;
  }
  case ftSmallint:
  case ftWord:
    return new TSmallintField(owner);
  case ftInteger:
  case ftAutoInc:
    return new TIntegerField(owner);
  case ftLargeint:
    return new TLargeintField(owner);
  case ftFloat:
    return new TFloatField(owner);
  case ftCurrency:
    return new TCurrencyField(owner);
  case ftBCD:
    return new TBCDField(owner);
  case ftBoolean:
    return new TBooleanField(owner);
  case ftDate:
    return new TDateField(owner);
  case ftTime:
    return new TTimeField(owner);
  case ftDateTime:
    return new TDateTimeField(owner);
  case ftMemo:
  case ftFmtMemo:
  case ftOraClob:
    return new TMemoField(owner);
  case ftBlob:
  case ftGraphic:
  case ftOraBlob:
  case ftBytes:
  case ftVarBytes:
    return new TBlobField(owner);
  case ftVariant:
  case ftUnknown:
    break;
  }
  return new TField(owner);
}

// --- TFieldDefs --------------------------------------------------------------------------------------------

const TFieldDef& TFieldDefs::Items(int Index) const {
  // Out-of-range indexes throw EListError with the index in the message.
  if (Index < 0 || Index >= Count())
    throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  return FItems[static_cast<size_t>(Index)];
}

TFieldDef& TFieldDefs::Add(const std::string& Name, TFieldType DataType, int Size, bool Required) {
  // Names must be unique regardless of case, because IndexOf compares with SameText.
  if (IndexOf(Name) >= 0)
    throw EDatabaseError("Duplicate field name '" + Name + "'");
  FItems.push_back(TFieldDef{Name, DataType, Size, Required, 0});
  return FItems.back();
}

// Appends a default definition without the duplicate-name check that Add makes.
TFieldDef& TFieldDefs::AddFieldDef() {
  FItems.emplace_back();
  return FItems.back();
}

// A linear, case-insensitive search that returns the first match, or -1.
int TFieldDefs::IndexOf(const std::string& Name) const {
  for (int i = 0; i < Count(); ++i)
    if (SameText(FItems[static_cast<size_t>(i)].Name, Name))
      return i;
  return -1;
}

// Returns a pointer into the list, or null when the name is absent.
const TFieldDef* TFieldDefs::Find(const std::string& Name) const {
  int i = IndexOf(Name);
  return i < 0 ? nullptr : &FItems[static_cast<size_t>(i)];
}

} // namespace kelda
