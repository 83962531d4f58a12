#pragma once
// The text-mode report component of the host's certificate forms: pages of styled text placed at line and
// column, as a dot-matrix form printer lays them out. The host opens and closes the report; the printing
// layouts add pages and texts. Pages are kept for rendering as text (tests, terminals), PDF and PNG.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/classes/owned.h"

namespace kelda {

// Line spacing (lines per inch).
enum class TLinhasPorPolegada { Seis, Oito };

// Default pitch (characters per inch).
enum class TFonteTamanho { S10cpp, S12cpp, S17cpp, S20cpp };

// How accented letters reach the page: kept through the printer's code page, or reduced to the bare letter.
enum class TAcentuacao { Transliterate, SemAcento };

enum class TOrientacao { poPortrait, poLandscape };

// Style word of PrintTextStyled: emphasis flags and pitch flags. A word without a pitch flag prints at the
// component's default pitch; where several pitch flags are set the lowest one counts.
namespace rdstyle {
inline constexpr int Negrito = 1;
inline constexpr int Italico = 2;
inline constexpr int Sublinhado = 4;
inline constexpr int Expandido = 8; // double width
inline constexpr int Normal = 16;   // 10 characters per inch
inline constexpr int Comp12 = 32;   // 12 characters per inch
inline constexpr int Comp17 = 64;   // 17 characters per inch
inline constexpr int Comp20 = 128;  // 20 characters per inch
inline constexpr int Pitch5 = 256;  // a pitch flag the component offers no pitch for: the default pitch
inline constexpr int PitchMask = Normal | Comp12 | Comp17 | Comp20 | Pitch5;
} // namespace rdstyle

// The colour meaning "the component's default font colour" (black).
inline constexpr std::uint32_t kRDDefaultColor = 0x1FFFFFFF;

double PitchOf(TFonteTamanho pitch);           // 10, 12, 17 or 20
double LinesPerInchOf(TLinhasPorPolegada lpp); // 6 or 8

// One text as placed on a page.
struct TRDTextItem {
  int Line = 0;
  int Column = 0;
  std::string Text;      // UTF-8, its accents composed with their letters, after the accent rule
  int Style = 0;         // the style word as given (0 for PrintText)
  double Pitch = 10;     // characters per inch of this text (expanded already halved)
  double GridPitch = 10; // the default pitch in force when it was placed
  bool Bold = false, Italic = false, Underline = false, Expanded = false;
  std::uint32_t Color = kRDDefaultColor; // 0x00BBGGRR, or kRDDefaultColor
  // The column of the next field of its line: the text ends before it (0: the text runs on as far as it goes).
  int NextField = 0;
};

// A page with the geometry in force when its last text was placed (a layout may change the settings after the
// host began the report, and the page it prints on takes them; what is set after its texts are placed, as a
// layout giving the host's settings back before the host ends the report, does not change it). A page
// without text takes the geometry in force when it ends.
struct TRDPage {
  int Number = 0;
  int Lines = 0;
  int Columns = 0;
  TLinhasPorPolegada LPP = TLinhasPorPolegada::Seis;
  TFonteTamanho DefaultPitch = TFonteTamanho::S10cpp;
  std::vector<TRDTextItem> Items;
};

struct TRDMargens {
  double Superior = 10, Inferior = 10, Esquerda = 10, Direita = 10; // millimetres
};

class TRDprint : public TComponent {
public:
  using TNewPageEvent = std::function<void(TObject* Sender, int Pagina)>;
  using TErrorEvent = std::function<void(TObject* Sender, int Codigo, const std::string& Mensagem)>;

  explicit TRDprint(TComponent* AOwner);
  const char* ClassName() const override { return "TRDprint"; }

  // Geometry. The column bound of every print is TamanhoQteColunas as it stands at the call.
  int TamanhoQteLinhas = 66;
  int TamanhoQteColunas = 80;
  TLinhasPorPolegada TamanhoQteLPP = TLinhasPorPolegada::Seis;
  TFonteTamanho FonteTamanhoPadrao = TFonteTamanho::S10cpp;
  TAcentuacao Acentuacao = TAcentuacao::Transliterate;
  TOrientacao Orientacao = TOrientacao::poPortrait;
  TRDMargens Margens;
  // Shrinks the page's grid to the printable area when it does not fit (graphic mode).
  bool AjustaPagina = false;
  // The PDF and PNG sheet grows past A4 to hold, inside the margins, the page's grid and every text placed
  // on it (a wide form seen whole); AjustaPagina then has nothing to shrink.
  bool AmpliaPagina = false;
  // The host's choice on ending a report: show it (ShowPreview) or send it to the printer (Print).
  bool Preview = true;
  std::string Titulo;     // preview caption and print job title
  std::string Impressora; // printer by name; empty is the application's current printer
  int Copias = 1;

  // Raised for every page that begins, the first one included, after it has become the current page.
  TNewPageEvent OnNewPage;
  // Receives the component's error texts; without it, errors of a report that is not open go to an error
  // message box and position errors are silent.
  TErrorEvent OnError;

  // The host's side: begins a report (page 1, raising OnNewPage) and ends it. Opening again starts afresh.
  void Open();
  void Close();
  bool IsOpen() const { return FOpen; }

  // Begins the next page and returns its number; -1 (and error #04) when no report is open.
  int NewPage();
  // Places text at line and column; false when the text is refused (error #06 or #09). An empty text
  // prints nothing and is no error.
  bool PrintText(int Linha, int Coluna, const std::string& Texto, std::uint32_t Cor = kRDDefaultColor);
  bool PrintTextStyled(int Linha, int Coluna, const std::string& Texto, int Estilo,
                       std::uint32_t Cor = kRDDefaultColor);
  // PrintTextStyled of a field that the next field of its line, at column ProximoCampo, bounds: what of the
  // text would reach that column is not laid on the page (the text is kept whole as placed). 0: no bound.
  bool PrintFieldStyled(int Linha, int Coluna, const std::string& Texto, int Estilo, int ProximoCampo);

  // The pages of the current or last report, each with the geometry its texts were placed on.
  int PageCount() const { return static_cast<int>(FPages.size()); }
  int CurrentPage() const { return FOpen ? PageCount() : 0; }
  const TRDPage& Page(int number) const; // 1-based; EListError when out of range
  // The text placed last at exactly that line and column of the page; null when there is none.
  const TRDTextItem* ItemAt(int number, int Linha, int Coluna) const;

  // How a page shows its texts. Its columns count at its default pitch, or, on a page whose texts are all
  // sparser (Quisbel's 20 cpi page of 17 cpi texts), at its densest text's pitch: N columns before the next
  // field hold N characters of the text. Each text starts at its column and each character advances by the
  // text's own pitch. A text shows the characters that start before the next field of its line (the nearest text
  // starting to its right, whichever was placed first, or the column given it by PrintFieldStyled) and whose
  // glyphs end before that field's first ink, so nothing of it shows after a later field and no glyph lies over
  // another; of texts at one column, a later character hides the earlier one it is drawn over, and a blank puts
  // nothing on the page (a label printed before a text that starts with blanks stays in front of it). A number
  // (digits with their separators, between blanks) is never cut nor covered: the page that would do so refuses
  // the print (EConvertError) when it ends, naming the number, where it stands and what cuts or covers it.
  //
  // As text, a page is a line of cells of its densest pitch for each of its lines (at least TamanhoQteLinhas):
  // each text from the cell its column starts at, the characters it shows one a cell, in their order, so that
  // every text reads whole. Lines hold no trailing blanks. The PDF and PNG draw each character the page shows in
  // its own text's style, at its pitch, where it stands on paper.
  std::vector<std::string> PageLines(int number) const;
  std::string PageText(int number) const; // PageLines joined, each ended by "\n"
  std::string ReportText() const;         // every page, separated by form feeds

  // PDF (one A4 page per report page, or larger under AmpliaPagina; Liberation Mono at each text's pitch, the
  // component's margins) and
  // PNG of one page at the given resolution. Raise EInOutError when the file cannot be written.
  void SaveToPDF(const std::string& path) const;
  void SavePageToPNG(int number, const std::string& path, double dpi = 96) const;

  // The pages to the interaction driver's preview.
  void ShowPreview();
  // The pages as a PDF print job, once per copy; EPrinterError when the printer is not there.
  void Print();

  static std::string ErrorText09(int Linha, int Coluna);

private:
  TRDPage SnapshotPage(int number) const;
  void TakeGeometry(TRDPage& page) const;
  void EndCurrentPage();
  void StartPage();
  void ReportError(int code, const std::string& message, bool boxWhenUnhandled);
  double ResolvePitch(int style, bool& expanded) const;

  bool FOpen = false;
  std::vector<TRDPage> FPages;
};

// Each letter followed by an accent typed on its own (U+0300 to U+036F) made the one letter that is both, for the
// letters of Latin-1 and Latin Extended-A ("Joa" + U+0303 + "o" -> "João"); other text unchanged.
std::string ComposeAcentos(const std::string& text);
// Accented Latin letters reduced to their bare letters ("Ação" -> "Acao") and accents typed on their own
// dropped; other text unchanged.
std::string RemoveAcentos(const std::string& text);

} // namespace kelda
