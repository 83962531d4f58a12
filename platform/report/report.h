#pragma once
// Banded reports: a report with paper, margins and bands (title, page header, column header, detail,
// sub-detail, page footer, summary) holding printable elements (labels, data texts, memos, images, shapes,
// system data). Prepare lays the bands out into pages of positioned items; the pages render to PDF, PNG
// and raster pictures, go to a printer, or to the preview through the interaction driver.
//
// Element positions and sizes are screen pixels at 96 per inch, relative to the band's top-left corner;
// margins are millimetres; font sizes are points.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/classes/component_ref.h"
#include "platform/classes/owned.h"
#include "platform/report/raster_image.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/string_list.h"

namespace kelda {

class TDataSet;
class TReport;
class TWholeFile;
class TReportBand;

// Colours as 0x00BBGGRR.
inline constexpr std::uint32_t kRBlack = 0x000000;
inline constexpr std::uint32_t kRWhite = 0xFFFFFF;

enum class TRAlignment { Left, Right, Center };
enum class TROrientation { Portrait, Landscape };
enum class TRPaperSize { A4 };
// The unit the report's designer showed; positions are pixels and margins millimetres whatever it says.
enum class TRUnits { MM, Inches, Pixels, Characters, Native };
enum class TBandType { Title, PageHeader, ColumnHeader, Detail, SubDetail, PageFooter, Summary };

struct TRFont {
  std::string Name = "Arial";
  double Size = 10; // points
  bool Bold = false, Italic = false, Underline = false;
  std::uint32_t Color = kRBlack;
};

struct TRFrame {
  bool DrawLeft = false, DrawTop = false, DrawRight = false, DrawBottom = false;
  double Width = 1;
  std::uint32_t Color = kRBlack;
  bool Any() const { return DrawLeft || DrawTop || DrawRight || DrawBottom; }
};

// ---- the page model ---------------------------------------------------------------------------------------

enum class TRImageMode { Stretch, OwnSize, Unscaled };

struct TPageItem {
  enum class Kind { Text, Line, Rectangle, Image };
  Kind kind = Kind::Text;
  double X = 0, Y = 0, W = 0, H = 0; // pixels from the page's top-left corner
  std::string ElementName;

  // Text: one line, or wrapped paragraphs (memos) in the rectangle, clipped to it. A number or a code is Whole:
  // it is drawn whole inside the rectangle, or the report refuses to print; it is never cut at the box's edge.
  std::string Text;
  bool Whole = false;
  TRFont Font;
  TRAlignment Alignment = TRAlignment::Left;
  bool WordWrap = false;
  bool Justify = false;
  bool Opaque = false;
  std::uint32_t Background = kRWhite;

  // Lines and rectangles: from (X, Y) to (X + W, Y + H) for lines.
  double PenWidth = 1;
  std::uint32_t PenColor = kRBlack;
  bool Dotted = false;
  bool Filled = false;
  std::uint32_t FillColor = kRWhite;

  // Images.
  std::shared_ptr<const TRasterImage> Image;
  TRImageMode ImageMode = TRImageMode::Stretch;
  bool Center = false;
  bool KeepAspect = false; // stretched as far as the frame allows without distorting it
  bool Sharp = false;      // drawn as rectangles of its pixels, never smoothed
};

struct TPlacedBand {
  std::string Name;
  TBandType Type = TBandType::Detail;
  double Top = 0;
  double Height = 0;
};

struct TPreparedPage {
  int Number = 0;
  double PrintTime = 0;         // the date-time of printing, one for the whole report (TDateTime)
  double Width = 0, Height = 0; // pixels
  std::vector<TPlacedBand> Bands;
  std::vector<TPageItem> Items;

  // The texts on the page, in drawing order (tests read them).
  std::vector<std::string> Texts() const;
  const TPageItem* FindText(const std::string& text) const;
  const TPlacedBand* FindBand(const std::string& name) const;
};

// ---- elements ---------------------------------------------------------------------------------------------

class TReportElement : public TComponent {
public:
  explicit TReportElement(TReportBand* band);
  const char* ClassName() const override { return "TReportElement"; }

  double Left = 0, Top = 0, Width = 65, Height = 17;
  bool Enabled = true; // a disabled element does not print
  bool Visible = true;

  TReportBand* Band() const { return FBand; }
  void BringToFront();
  void SendToBack();

  // Hook for the layout: the element's extent once its content is known (a stretching memo grows).
  virtual double LaidHeight() const { return Height; }
  // Adds the element's items to the page with the band's top-left corner at (x, y).
  virtual void Emit(TPreparedPage& page, double x, double y) const = 0;

protected:
  TReportBand* FBand;
};

// A text in one line: caption, font, alignment, auto-size, opaque or transparent, frame.
class TRLabel : public TReportElement {
public:
  using TReportElement::TReportElement;
  const char* ClassName() const override { return "TRLabel"; }

  std::string Caption;
  TRFont Font;
  TRAlignment Alignment = TRAlignment::Left;
  bool AutoSize = false;    // the width follows the text, keeping the left edge
  bool Transparent = false; // otherwise the rectangle is painted with Color first
  std::uint32_t Color = kRWhite;
  TRFrame Frame;
  bool WordWrap = false;
  // A number or a code (an amount, a date, a document number, a product code): printed whole on one line of
  // its box or refused (EReportCut), never cut. Texts (names, addresses, descriptions) end at the box.
  bool Whole = false;
  // What the value is, for people: a refusal names the field by it (the element's name when empty).
  std::string Description;

  // The text printed; data texts and system data compute theirs.
  virtual std::string PrintedText(const TPreparedPage& /*page*/) const { return Caption; }
  // Whether the text must print whole: Whole, and for data texts and system data also what their value is.
  virtual bool DrawnWhole() const { return Whole; }
  // The field's name in a refusal.
  virtual std::string FieldTitle() const { return Description.empty() ? Name() : Description; }
  void Emit(TPreparedPage& page, double x, double y) const override;
};

// A dataset field's text.
class TRDBText : public TRLabel {
public:
  using TRLabel::TRLabel;
  const char* ClassName() const override { return "TRDBText"; }

  ComponentRef<TDataSet> DataSet;
  std::string DataField;

  std::string PrintedText(const TPreparedPage& page) const override;
  // A number or a date field prints whole whatever Whole says.
  bool DrawnWhole() const override;
  std::string FieldTitle() const override { return Description.empty() ? DataField : Description; }
};

enum class TRSysDataKind { DateTime, Date, Time, PageNumber, ReportTitle };

// The print date and time or the page number, after an optional text.
class TRSysData : public TRLabel {
public:
  using TRLabel::TRLabel;
  const char* ClassName() const override { return "TRSysData"; }

  TRSysDataKind Data = TRSysDataKind::DateTime;
  std::string Text; // printed before the value
  // A FormatDateTime mask for the date and time kinds ("dd/mm/yyyy hh:nn"); empty: the short formats.
  std::string DisplayFormat;

  std::string PrintedText(const TPreparedPage& page) const override;
  // The date, the time and the page number print whole; the report's title is a text.
  bool DrawnWhole() const override { return Whole || Data != TRSysDataKind::ReportTitle; }
};

// Lines of text in a rectangle; wrapped at the width, justified or aligned; with AutoStretch the element
// (and its band) grows to hold every line.
class TRMemo : public TReportElement {
public:
  using TReportElement::TReportElement;
  const char* ClassName() const override { return "TRMemo"; }

  TStringList Lines;
  TRFont Font;
  TRAlignment Alignment = TRAlignment::Left;
  bool Justify = false;
  bool WordWrap = true;
  bool AutoStretch = false;
  bool Transparent = false;
  std::uint32_t Color = kRWhite;
  TRFrame Frame;

  std::string Text() const; // the lines joined by line breaks
  double LaidHeight() const override;
  void Emit(TPreparedPage& page, double x, double y) const override;
};

// A picture in a frame: stretched to the frame, at its own size (the frame takes the picture's size), or
// unscaled inside the frame; optionally centred. An empty picture prints nothing.
class TRImage : public TReportElement {
public:
  using TReportElement::TReportElement;
  const char* ClassName() const override { return "TRImage"; }

  TRasterImage Picture;
  bool Stretch = false;
  bool AutoSize = false; // own size
  bool Center = false;
  bool MaintainAspectRatio = false; // a stretched picture keeps its proportions
  // Drawn as filled rectangles of its pixels instead of a smoothed picture: every edge stays where it is at
  // any resolution, on screen and in the PDF alike (bar codes, whose bars must keep their widths).
  bool Sharp = false;

  void Emit(TPreparedPage& page, double x, double y) const override;
};

// A check box with its caption: a square as high as the font's line, crossed when Checked, and the caption
// after it.
class TRCheckBox : public TRLabel {
public:
  using TRLabel::TRLabel;
  const char* ClassName() const override { return "TRCheckBox"; }

  bool Checked = false;

  void Emit(TPreparedPage& page, double x, double y) const override;
};

enum class TRShapeType { HorLine, VertLine, Rectangle, TopAndBottom, RightAndLeft };

// Lines and rectangles. A horizontal line runs along the vertical middle of the element, a vertical one
// along its horizontal middle.
class TRShape : public TReportElement {
public:
  using TReportElement::TReportElement;
  const char* ClassName() const override { return "TRShape"; }

  TRShapeType Shape = TRShapeType::Rectangle;
  double PenWidth = 1;
  std::uint32_t PenColor = kRBlack;
  bool Dotted = false;
  bool BrushClear = true;
  std::uint32_t BrushColor = kRWhite;

  void Emit(TPreparedPage& page, double x, double y) const override;
};

// ---- bands and the report ---------------------------------------------------------------------------------

class TReportBand : public TComponent {
public:
  using TBeforePrintEvent = std::function<void(TReportBand* Sender, bool& PrintBand)>;

  TReportBand(TReport* report, TBandType type, const std::string& name = {}, double height = 40);
  const char* ClassName() const override { return "TReportBand"; }

  TBandType BandType;
  double Height;
  bool Enabled = true;
  // Sub-detail bands: the rows walked for every record of the master (the report); none prints once.
  ComponentRef<TDataSet> DataSet;
  bool PrintIfEmpty = true;
  TBeforePrintEvent BeforePrint;

  TReport* Report() const { return FReport; }
  // The printable elements in drawing order (the last one on top).
  const std::vector<TReportElement*>& Elements() const { return FElements; }
  TReportElement* FindElement(const std::string& name) const;
  double Width() const; // the report's printable width

  // The band's height when printed: its design height, or more where a stretching memo needs it.
  double LaidHeight() const;

private:
  friend class TReportElement;
  void Notification(TComponent* component, TOperation operation) override;
  TReport* FReport;
  std::vector<TReportElement*> FElements;
};

// How the preview window of the report opens (read by the preview from the report it is handed).
struct TRPreviewOptions {
  bool Maximized = false;
  bool ZoomToFit = false;
  std::string DefaultSaveType; // "pdf" ...
};

// Where the report goes when it is printed: the preview (Screen) or straight to the printer.
// A scoped enumerator is named through its type only and hides no global `Screen`, which GCC 12's -Wshadow
// says it does.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
enum class TRDeviceType { Screen, Printer };
#pragma GCC diagnostic pop

struct TRMargins {
  double Top = 10, Bottom = 10, Left = 10, Right = 10; // millimetres
};

struct TROptions {
  bool FirstPageHeader = true; // the page header prints on the first page too
  bool LastPageFooter = true;  // the page footer prints on the last page too
};

class TReport : public TComponent {
public:
  using TBeforePrintEvent = std::function<void(TReport* Sender, bool& PrintReport)>;

  explicit TReport(TComponent* AOwner);
  ~TReport() override;
  const char* ClassName() const override { return "TReport"; }

  TRPaperSize PaperSize = TRPaperSize::A4;
  TROrientation Orientation = TROrientation::Portrait;
  TRMargins Margins;
  TRUnits Units = TRUnits::MM;
  std::string ReportTitle;
  bool PrintIfEmpty = true;
  ComponentRef<TDataSet> DataSet;
  TROptions Options;
  int Copies = 1;
  // The printer by name; empty is the application's current printer.
  std::string PrinterName;
  int PrinterIndex = -1;
  TRPreviewOptions PreviewOptions;
  TRDeviceType DeviceType = TRDeviceType::Screen;
  // Whether the preview offers saving the report to a file.
  bool AllowPrintToFile = false;
  TBeforePrintEvent BeforePrint;
  // What the report prints, named at the end of its refusals ("Nosso número: 12 / Seu número: NF-1",
  // "ordem de recebimento 502"); empty names nothing.
  std::string Subject;
  // The record a detail band prints, named in a refusal of one of its values; unset, the record is named by its
  // place in the report ("linha 3").
  std::function<std::string()> DescribeRecord;

  TReportBand* CreateBand(TBandType type, const std::string& name = {}, double height = 40);
  const std::vector<TReportBand*>& Bands() const { return FBands; }
  TReportBand* FindBand(const std::string& name) const;
  // The element of that name in any band (names match without regard to case).
  TReportElement* FindElement(const std::string& name) const;
  template <class T> T* Element(const std::string& name) const { return dynamic_cast<T*>(FindElement(name)); }

  // Page geometry in pixels (whole pixels, as the page picture has them).
  double PageWidth() const;
  double PageHeight() const;
  double MarginPixels(double mm) const;
  double PrintableWidth() const; // the bands' width

  // Lays the report out (running the before-print events) into pages. A dataset walked by the report is
  // left where it ends.
  void Prepare();
  bool Prepared() const { return FPrepared; }
  int PageCount() const { return static_cast<int>(FPages.size()); }
  const TPreparedPage& Page(int number) const; // 1-based; EListError when out of range
  const std::vector<TPreparedPage>& Pages() const { return FPages; }
  void ClearPages();

  // The picture of a prepared page at the resolution (96: one pixel per report pixel).
  TRasterImage PagePicture(int number, double dpi = 96) const;
  // Writes the prepared pages (preparing first when needed): PDF of A4 sheets, PNG of one page.
  void SaveToPDF(const std::string& path);
  // The same PDF into a whole file's temporary, left to the caller to commit (under a name of its choosing).
  void SaveToPDF(TWholeFile& file);
  void SavePageToPNG(int number, const std::string& path, double dpi = 96);

  // Sends the report to the printer named by PrinterName (else the one at PrinterIndex of the installed
  // printers, else the current one), Copies times, as PDF print jobs (prepares when
  // needed). EPrinterError when the printer is not there.
  void Print();
  // Prepares and hands the report to the interaction driver's preview.
  void Preview();

private:
  friend class TReportBand;
  void Notification(TComponent* component, TOperation operation) override;

  std::vector<TReportBand*> FBands;
  std::vector<TPreparedPage> FPages;
  bool FPrepared = false;
};

// A number or code that its box cannot hold whole: the report is refused before anything is drawn, the field and
// its value named, rather than cut on the page.
class EReportCut : public Exception {
public:
  EReportCut(std::string AField, std::string AValue, const std::string& AWhere);
  const char* ClassName() const noexcept override { return "EReportCut"; }
  std::string Field, Value;
};

// Renders one prepared page onto a cairo context whose user unit is one report pixel (internal).
namespace report_detail {
void DrawPage(void* cairoContext, const TPreparedPage& page);
// A text's extent in pixels as the page draws it: one line (every line break kept) or wrapped at the width.
// Every width and height the engine and its forms measure comes from here. Width and Height are its lines' box;
// Left, Right, Top and Bottom bound that box and its glyphs' ink together (a glyph's outline may pass its
// advance), from the text's origin.
struct TTextExtent {
  double Width = 0, Height = 0;
  double Left = 0, Right = 0, Top = 0, Bottom = 0;
};
TTextExtent MeasureText(const std::string& text, const TRFont& font, double width = 0, bool wordWrap = false,
                        bool justify = false);
double TextWidth(const std::string& text, const TRFont& font);
double TextHeight(const std::string& text, const TRFont& font, double width, bool wordWrap, bool justify);
// Whether a text's one line, ink and all, fits inside the item's box both ways.
bool FitsWhole(const TTextExtent& extent, const TPageItem& item);
std::string PangoFamily(const std::string& fontName);
} // namespace report_detail

} // namespace kelda
