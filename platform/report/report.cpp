/*
 * Lays a banded report out into prepared pages of positioned items. Elements belong to bands and
 * bands to a report, each list kept in step through construction and Notification. Prepare runs a
 * one-shot Layout that walks the title, per-record detail and sub-detail, and summary bands,
 * calling each visible element's Emit to append lines, rectangles, text and images in pixels.
 * After each element, text items marked whole are measured, and a number or code that would be cut
 * throws EReportCut instead of printing. Pages are A4, with margins given in millimetres.
 */
#include "platform/report/report.h"

#include "platform/sys/strutils.h"

#include <algorithm>
#include <cmath>

#include "platform/db/dataset.h"
#include "platform/db/fields.h"
#include "platform/sys/datetime.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/format.h"

namespace kelda {

namespace {

// 96 pixels per inch over 25.4 mm per inch: a 10 mm margin is 37.8, which MarginPixels rounds to
// 38.
constexpr double kPixelsPerMM = 96.0 / 25.4;

// An element's item, placed in pixels from the page's top-left corner.
TPageItem PlacedItem(TPageItem::Kind kind, const std::string& name, double x, double y, double w, double h) {
  TPageItem item;
  item.kind = kind;
  item.ElementName = name;
  item.X = x;
  item.Y = y;
  item.W = w;
  item.H = h;
  return item;
}

void AddFrame(TPreparedPage& page, const TRFrame& frame, double x, double y, double w, double h,
              const std::string& name) {
  // Each frame side becomes its own line item, with W and H holding the offset from start to end,
  // so a top edge has H = 0.
  auto line = [&](double x0, double y0, double x1, double y1) {
    TPageItem item = PlacedItem(TPageItem::Kind::Line, name, x0, y0, x1 - x0, y1 - y0);
    item.PenWidth = frame.Width;
    item.PenColor = frame.Color;
    page.Items.push_back(std::move(item));
  };
  if (frame.DrawTop)
    line(x, y, x + w, y);
  if (frame.DrawBottom)
    line(x, y + h, x + w, y + h);
  if (frame.DrawLeft)
    line(x, y, x, y + h);
  if (frame.DrawRight)
    line(x + w, y, x + w, y + h);
}

// A label's or memo's text in its rectangle: its font and alignment, painted over its color unless
// transparent, then its frame.
template <class TElement>
void EmitText(TPreparedPage& page, const TElement& element, const std::string& text, double left, double top,
              double width, double height, bool justify, bool whole = false) {
  TPageItem item = PlacedItem(TPageItem::Kind::Text, element.Name(), left, top, width, height);
  item.Text = text;
  item.Whole = whole;
  item.Font = element.Font;
  item.Alignment = element.Alignment;
  item.WordWrap = element.WordWrap;
  item.Justify = justify;
  item.Opaque = !element.Transparent;
  item.Background = element.Color;
  page.Items.push_back(std::move(item));
  // The frame's lines follow the text item in the page's list.
  if (element.Frame.Any())
    AddFrame(page, element.Frame, left, top, width, height, element.Name());
}

} // namespace

// ---- refusals ---------------------------------------------------------------------------------------------

namespace {

// A long value by its start and its length, for a refusal is one line.
std::string Shown(const std::string& value) {
  // Values up to 60 bytes are shown whole; longer ones keep about 40 bytes plus the value's size.
  constexpr std::size_t kShown = 40;
  if (value.size() <= kShown + 20)
    return value;
  std::size_t cut = kShown;
  // Steps back over UTF-8 continuation bytes (10xxxxxx) so the cut never splits a multibyte
  // character.
  while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80)
    --cut; // not inside a character
  return value.substr(0, cut) + "... (" + std::to_string(value.size()) + " caracteres)";
}

} // namespace

// Callers keep the full field and value, while the message shows the shortened value and, when
// given, where it happened.
EReportCut::EReportCut(std::string AField, std::string AValue, const std::string& AWhere)
    : Exception("O valor \"" + Shown(AValue) + "\" não cabe inteiro no campo \"" + AField +
                "\" (um número ou código nunca é impresso cortado)" + (AWhere.empty() ? "" : " - " + AWhere)),
      Field(std::move(AField)), Value(std::move(AValue)) {}

// ---- page model -------------------------------------------------------------------------------------------

std::vector<std::string> TPreparedPage::Texts() const {
  std::vector<std::string> texts;
  for (const TPageItem& item : Items)
    if (item.kind == TPageItem::Kind::Text)
      texts.push_back(item.Text);
  return texts;
}

// Returns the first text item with exactly this text, or null; the pointer points into Items and
// is invalidated when Items grows.
const TPageItem* TPreparedPage::FindText(const std::string& text) const {
  for (const TPageItem& item : Items)
    if (item.kind == TPageItem::Kind::Text && item.Text == text)
      return &item;
  return nullptr;
}

const TPlacedBand* TPreparedPage::FindBand(const std::string& name) const {
  for (const TPlacedBand& band : Bands)
    if (SameText(band.Name, name))
      return &band;
  return nullptr;
}

// ---- elements ---------------------------------------------------------------------------------------------

TReportElement::TReportElement(TReportBand* band) : TComponent(band), FBand(band) {
  // Joins the end of the band's element list, which is the order Put emits elements in.
  if (band)
    band->FElements.push_back(this);
}

// Moving to the end of the band's list makes it emitted last; SendToBack does the same toward the
// front.
void TReportElement::BringToFront() {
  if (!FBand)
    return;
  auto& list = FBand->FElements;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  list.push_back(this);
}

void TReportElement::SendToBack() {
  if (!FBand)
    return;
  auto& list = FBand->FElements;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  list.insert(list.begin(), this);
}

void TRLabel::Emit(TPreparedPage& page, double x, double y) const {
  const std::string text = PrintedText(page);
  double width = Width;
  // With AutoSize the box width follows the measured printed text instead of the designed Width.
  if (AutoSize)
    width = report_detail::TextWidth(text, Font);
  // DrawnWhole marks the item so that the layout's cut check measures its text.
  EmitText(page, *this, text, x + Left, y + Top, width, Height, false, DrawnWhole());
}

// Numeric, date and time fields are drawn whole, as is any element with Whole set; text fields and
// a missing field may be cut.
bool TRDBText::DrawnWhole() const {
  if (Whole)
    return true;
  // No dataset, no field name or an unknown field falls to ftUnknown and so to false.
  const TField* field = DataSet && !DataField.empty() ? DataSet->FindField(DataField) : nullptr;
  switch (field != nullptr ? field->DataType() : ftUnknown) {
  case ftSmallint:
  case ftInteger:
  case ftWord:
  case ftFloat:
  case ftCurrency:
  case ftBCD:
  case ftDate:
  case ftTime:
  case ftDateTime:
  case ftAutoInc:
  case ftLargeint:
    return true;
  default:
    return false;
  }
}

std::string TRDBText::PrintedText(const TPreparedPage&) const {
  // Prints nothing rather than reading when there is no current record.
  if (!DataSet || DataField.empty() || !DataSet->Active() || DataSet->IsEmpty())
    return {};
  return DataSet->FieldByName(DataField)->DisplayText();
}

std::string TRSysData::PrintedText(const TPreparedPage& page) const {
  std::string value;
  // For the date and time kinds a DisplayFormat replaces the default conversions; it has no effect
  // on page number or title.
  const bool data = Data == TRSysDataKind::DateTime || Data == TRSysDataKind::Date || Data == TRSysDataKind::Time;
  if (data && !DisplayFormat.empty())
    return Text + FormatDateTime(DisplayFormat, page.PrintTime);
  switch (Data) {
  case TRSysDataKind::DateTime:
    value = DateTimeToStr(page.PrintTime);
    break;
  case TRSysDataKind::Date:
    value = DateToStr(page.PrintTime);
    break;
  case TRSysDataKind::Time:
    value = TimeToStr(page.PrintTime);
    break;
  case TRSysDataKind::PageNumber:
    value = IntToStr(page.Number);
    break;
  case TRSysDataKind::ReportTitle:
    // The title is reached through band and report; an element with neither prints just its Text.
    value = Band() && Band()->Report() ? Band()->Report()->ReportTitle : std::string();
    break;
  }
  return Text + value;
}

std::string TRMemo::Text() const {
  std::string text;
  // Lines are joined by newlines with none after the last: lines "a" and "b" give "a\nb".
  for (int i = 0; i < Lines.Count(); ++i) {
    if (i)
      text += '\n';
    text += Lines[i];
  }
  return text;
}

double TRMemo::LaidHeight() const {
  // Without AutoStretch the memo keeps its designed height even if the text is longer; with it,
  // the measured height wins only when larger.
  if (!AutoStretch)
    return Height;
  return std::max(Height, report_detail::TextHeight(Text(), Font, Width, WordWrap, Justify));
}

void TRMemo::Emit(TPreparedPage& page, double x, double y) const {
  const double height = LaidHeight();
  EmitText(page, *this, Text(), x + Left, y + Top, Width, height, Justify);
}

void TRCheckBox::Emit(TPreparedPage& page, double x, double y) const {
  const double left = x + Left, top = y + Top;
  // The box side is the font size turned from points to pixels, capped at the element height: 9 pt
  // gives 12 px.
  const double side = std::min(Height, Font.Size * 96.0 / 72.0);
  const double boxTop = top + (Height - side) / 2;
  TPageItem box = PlacedItem(TPageItem::Kind::Rectangle, Name(), left, boxTop, side, side);
  box.PenColor = Font.Color;
  page.Items.push_back(std::move(box));
  if (Checked) {
    auto stroke = [&](double x0, double y0, double x1, double y1) {
      TPageItem item = PlacedItem(TPageItem::Kind::Line, Name(), x0, y0, x1 - x0, y1 - y0);
      item.PenColor = Font.Color;
      page.Items.push_back(std::move(item));
    };
    // The check mark is an X of two diagonals, inset by a fifth of the side from each edge.
    const double inset = side / 5;
    stroke(left + inset, boxTop + inset, left + side - inset, boxTop + side - inset);
    stroke(left + inset, boxTop + side - inset, left + side - inset, boxTop + inset);
  }
  // Text starts 4 px right of the box, and its width never goes below zero.
  const double gap = side + 4;
  EmitText(page, *this, PrintedText(page), left + gap, top, std::max(0.0, Width - gap), Height, false, DrawnWhole());
}

void TRImage::Emit(TPreparedPage& page, double x, double y) const {
  if (Picture.Empty())
    return;
  TPageItem item = PlacedItem(TPageItem::Kind::Image, Name(), x + Left, y + Top, Width, Height);
  // The item holds its own copy of the picture, so later changes to Picture leave prepared pages
  // as they were.
  item.Image = std::make_shared<const TRasterImage>(Picture);
  if (AutoSize) {
    // AutoSize sets aside the designed size and uses the picture's pixel size.
    item.ImageMode = TRImageMode::OwnSize;
    item.W = Picture.Width();
    item.H = Picture.Height();
  } else {
    item.ImageMode = Stretch ? TRImageMode::Stretch : TRImageMode::Unscaled;
  }
  item.Center = Center;
  item.KeepAspect = MaintainAspectRatio;
  item.Sharp = Sharp;
  page.Items.push_back(std::move(item));
}

void TRShape::Emit(TPreparedPage& page, double x, double y) const {
  const double left = x + Left, top = y + Top;
  auto line = [&](double x0, double y0, double x1, double y1) {
    TPageItem item = PlacedItem(TPageItem::Kind::Line, Name(), x0, y0, x1 - x0, y1 - y0);
    item.PenWidth = PenWidth;
    item.PenColor = PenColor;
    item.Dotted = Dotted;
    page.Items.push_back(std::move(item));
  };
  // HorLine and VertLine run through the middle of the box; each shape other than Rectangle
  // becomes separate line items.
  switch (Shape) {
  case TRShapeType::HorLine:
    line(left, top + Height / 2, left + Width, top + Height / 2);
    break;
  case TRShapeType::VertLine:
    line(left + Width / 2, top, left + Width / 2, top + Height);
    break;
  case TRShapeType::TopAndBottom:
    line(left, top, left + Width, top);
    line(left, top + Height, left + Width, top + Height);
    break;
  case TRShapeType::RightAndLeft:
    line(left, top, left, top + Height);
    line(left + Width, top, left + Width, top + Height);
    break;
  case TRShapeType::Rectangle: {
    TPageItem item = PlacedItem(TPageItem::Kind::Rectangle, Name(), left, top, Width, Height);
    item.PenWidth = PenWidth;
    item.PenColor = PenColor;
    item.Dotted = Dotted;
    item.Filled = !BrushClear;
    item.FillColor = BrushColor;
    page.Items.push_back(std::move(item));
    break;
  }
  }
}

// ---- bands ------------------------------------------------------------------------------------------------

TReportBand::TReportBand(TReport* report, TBandType type, const std::string& name, double height)
    : TComponent(report), BandType(type), Height(height), FReport(report) {
  SetName(name);
  if (report)
    report->FBands.push_back(this);
}

TReportElement* TReportBand::FindElement(const std::string& name) const {
  for (TReportElement* e : FElements)
    if (SameText(e->Name(), name))
      return e;
  return nullptr;
}

double TReportBand::Width() const {
  return FReport ? FReport->PrintableWidth() : 0;
}

// Grows only for elements that stretch past their designed height, to their Top plus laid height:
// a 20 px band with a memo at Top 5 laid out 30 high becomes 35. It never shrinks below Height.
double TReportBand::LaidHeight() const {
  double height = Height;
  for (const TReportElement* e : FElements)
    if (e->Enabled && e->Visible && e->LaidHeight() > e->Height)
      height = std::max(height, e->Top + e->LaidHeight());
  return height;
}

void TReportBand::Notification(TComponent* component, TOperation operation) {
  // A destroyed element leaves the list, so layout does not reach it afterwards.
  if (operation == TOperation::opRemove)
    FElements.erase(std::remove(FElements.begin(), FElements.end(), component), FElements.end());
  TComponent::Notification(component, operation);
}

// ---- the report -------------------------------------------------------------------------------------------

TReport::TReport(TComponent* AOwner) : TComponent(AOwner) {}

TReport::~TReport() = default;

void TReport::Notification(TComponent* component, TOperation operation) {
  if (operation == TOperation::opRemove)
    FBands.erase(std::remove(FBands.begin(), FBands.end(), component), FBands.end());
  TComponent::Notification(component, operation);
}

TReportBand* TReport::CreateBand(TBandType type, const std::string& name, double height) {
  // The band adds itself to FBands in its constructor, with the report as its owner.
  return new TReportBand(this, type, name, height);
}

TReportBand* TReport::FindBand(const std::string& name) const {
  for (TReportBand* b : FBands)
    if (SameText(b->Name(), name))
      return b;
  return nullptr;
}

TReportElement* TReport::FindElement(const std::string& name) const {
  for (TReportBand* b : FBands)
    if (TReportElement* e = b->FindElement(name))
      return e;
  return nullptr;
}

double TReport::MarginPixels(double mm) const {
  return std::round(mm * kPixelsPerMM);
}

double TReport::PageWidth() const {
  // A4 is 210 x 297 mm, that is 794 x 1123 px, swapped for landscape.
  const double w = std::round(210 * kPixelsPerMM), h = std::round(297 * kPixelsPerMM);
  return Orientation == TROrientation::Portrait ? w : h;
}

double TReport::PageHeight() const {
  const double w = std::round(210 * kPixelsPerMM), h = std::round(297 * kPixelsPerMM);
  return Orientation == TROrientation::Portrait ? h : w;
}

double TReport::PrintableWidth() const {
  return PageWidth() - MarginPixels(Margins.Left) - MarginPixels(Margins.Right);
}

const TPreparedPage& TReport::Page(int number) const {
  // Pages are numbered from 1; any other number throws.
  if (number < 1 || number > PageCount())
    throw EListError("Página inexistente: " + std::to_string(number));
  return FPages[static_cast<std::size_t>(number - 1)];
}

void TReport::ClearPages() {
  FPages.clear();
  FPrepared = false;
}

namespace {

// One layout pass: pages begin with the page header and column header, end with the page footer at the
// foot of the page; a band that does not fit below what the page already holds moves to a new page.
class Layout {
public:
  // One print time for every page of the run, so all printed dates and times agree.
  explicit Layout(TReport& report) : R(report), printTime(Now()) {
    left = R.MarginPixels(R.Margins.Left);
    top = R.MarginPixels(R.Margins.Top);
    bottom = R.PageHeight() - R.MarginPixels(R.Margins.Bottom);
    // The page footer is looked up once; Limit reserves its height on every page.
    footer = Find(TBandType::PageFooter);
  }

  std::vector<TPreparedPage> Run() {
    bool printReport = true;
    // The report's BeforePrint can cancel the whole run, which leaves no pages.
    if (R.BeforePrint)
      R.BeforePrint(&R, printReport);
    if (!printReport)
      return {};
    TDataSet* data = R.DataSet;
    const bool hasData = data && data->Active() && !data->IsEmpty();
    // A report bound to an inactive or empty dataset prints nothing unless PrintIfEmpty is set;
    // then it prints title and summary with no records.
    if (data && !hasData && !R.PrintIfEmpty)
      return {};

    StartPage();
    for (TReportBand* b : R.Bands())
      if (b->BandType == TBandType::Title)
        Place(*b);
    // Without a dataset the detail bands print exactly once.
    if (!data) {
      Record();
    } else if (hasData) {
      for (data->First(); !data->Eof(); data->Next()) {
        ++record;
        Record();
      }
    }
    for (TReportBand* b : R.Bands())
      if (b->BandType == TBandType::Summary)
        Place(*b);
    // The last page gets a footer only when LastPageFooter is set.
    EndPage(true);
    return std::move(pages);
  }

private:
  TReportBand* Find(TBandType type) const {
    for (TReportBand* b : R.Bands())
      if (b->BandType == type && b->Enabled)
        return b;
    return nullptr;
  }

  // Body bands must end above the footer's space, even on a page whose footer will not print.
  double Limit() const { return bottom - (footer ? footer->Height : 0); }

  void Record() {
    for (TReportBand* b : R.Bands())
      if (b->BandType == TBandType::Detail)
        Place(*b);
    for (TReportBand* b : R.Bands()) {
      if (b->BandType != TBandType::SubDetail)
        continue;
      TDataSet* rows = b->DataSet;
      // A sub-detail without its own dataset prints once per record; with one, it rewinds and
      // prints once per row for each record.
      if (!rows) {
        Place(*b);
      } else if (rows->Active() && !rows->IsEmpty()) {
        int row = 0;
        for (rows->First(); !rows->Eof(); rows->Next()) {
          // subRow is nonzero only while rows are placed, so Where names a row only then.
          subRow = ++row;
          Place(*b);
        }
        subRow = 0;
      } else if (b->PrintIfEmpty) {
        Place(*b);
      }
    }
  }

  void StartPage() {
    TPreparedPage page;
    page.Number = static_cast<int>(pages.size()) + 1;
    page.PrintTime = printTime;
    page.Width = R.PageWidth();
    page.Height = R.PageHeight();
    pages.push_back(std::move(page));
    y = top;
    bodyOnPage = false;
    TReportBand* header = Find(TBandType::PageHeader);
    // The first page gets the page header only with FirstPageHeader; the column header goes on
    // every page.
    if (header && (pages.size() > 1 || R.Options.FirstPageHeader) && Wanted(*header))
      Put(*header, y);
    if (TReportBand* columns = Find(TBandType::ColumnHeader); columns && Wanted(*columns))
      Put(*columns, y);
  }

  void EndPage(bool last) {
    if (footer && (!last || R.Options.LastPageFooter) && Wanted(*footer)) {
      // The footer sits at the foot of the page, not after the last band.
      double at = bottom - footer->Height;
      Put(*footer, at);
    }
  }

  // The band's before-print event decides whether it prints this time.
  static bool Wanted(TReportBand& band) {
    bool print = true;
    if (band.BeforePrint)
      band.BeforePrint(&band, print);
    return print;
  }

  // Places a body band, moving to a new page when it does not fit below what the page holds.
  void Place(TReportBand& band) {
    if (!band.Enabled || !Wanted(band))
      return;
    const double height = band.LaidHeight();
    // A band never leaves a page with no body yet, so a band taller than the page is placed anyway
    // instead of opening empty pages without end; 1e-6 absorbs rounding.
    if (bodyOnPage && y + height > Limit() + 1e-6) {
      EndPage(false);
      StartPage();
    }
    Put(band, y, height);
    bodyOnPage = true;
  }

  // Headers and footers pass their own cursor; height -1 means the band is measured here.
  void Put(TReportBand& band, double& at, double height = -1) {
    if (height < 0)
      height = band.LaidHeight();
    TPreparedPage& page = pages.back();
    page.Bands.push_back({band.Name(), band.BandType, at, height});
    for (const TReportElement* e : band.Elements())
      if (e->Enabled && e->Visible) {
        // Remembers where this element's items start, so only they are checked for cuts.
        const std::size_t first = page.Items.size();
        e->Emit(page, left, at);
        RefuseCut(band, *e, page, first);
      }
    at += height;
  }

  // A number or code of the element that its box cannot hold whole refuses the report, naming the field, the
  // record and what the report prints.
  void RefuseCut(const TReportBand& band, const TReportElement& element, const TPreparedPage& page,
                 std::size_t first) const {
    for (std::size_t i = first; i < page.Items.size(); ++i) {
      const TPageItem& item = page.Items[i];
      // Only items flagged Whole that have text are checked; FitsWhole compares the measured text
      // with the item's box.
      if (!item.Whole || item.Text.empty() ||
          report_detail::FitsWhole(report_detail::MeasureText(item.Text, item.Font), item))
        continue;
      // A label is named by its FieldTitle, any other element by its component name.
      const auto* label = dynamic_cast<const TRLabel*>(&element);
      throw EReportCut(label != nullptr ? label->FieldTitle() : element.Name(), item.Text, Where(band));
    }
  }

  // What the report prints and, for a detail band, its record.
  std::string Where(const TReportBand& band) const {
    std::string where = R.Subject;
    std::string row;
    // DescribeRecord, when set, replaces the plain "linha N" for detail records.
    if (band.BandType == TBandType::Detail && record > 0)
      row = R.DescribeRecord ? R.DescribeRecord() : "linha " + std::to_string(record);
    else if (band.BandType == TBandType::SubDetail && subRow > 0)
      row = "linha " + std::to_string(subRow);
    if (!row.empty())
      where += (where.empty() ? "" : ", ") + row;
    return where;
  }

  TReport& R;
  std::vector<TPreparedPage> pages;
  TDateTime printTime;
  TReportBand* footer = nullptr;
  double left = 0, top = 0, bottom = 0, y = 0;
  bool bodyOnPage = false;
  int record = 0; // the report's record a detail band prints, from 1
  int subRow = 0; // the row a sub-detail band prints, from 1
};

} // namespace

void TReport::Prepare() {
  // Old pages are dropped and FPrepared is cleared first, so an exception during layout leaves the
  // report unprepared with no pages.
  FPages.clear();
  FPrepared = false;
  Layout layout(*this);
  FPages = layout.Run();
  FPrepared = true;
}

} // namespace kelda
