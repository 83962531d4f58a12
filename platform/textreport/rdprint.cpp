/*
 * Keeps the report's pages of placed texts and lays them out as the header describes. Open,
 * NewPage and Close drive the pages: StartPage pushes each page, which takes the present geometry
 * while it has no text and again after every placed text, and RefuseCoveredNumbers checks each
 * page as it ends, possibly throwing before the next page begins. PrintTextStyled composes or
 * strips accents, resolves the pitch and appends a TRDTextItem to the last page. LayPage turns a
 * page's items into laid texts with the same indices, Bound and Overprint decide what of each text
 * shows, and LayPageOnGrid writes that as text lines; the PDF and PNG writers receive page
 * snapshots.
 */
#include "platform/textreport/rdprint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/sys/exceptions.h"
#include "platform/sys/strutils.h"
#include "platform/textreport/rdprint_detail.h"

namespace kelda {

namespace {

// Error texts reported with codes 4 and 6 when a page or a text is asked for while no report is
// open.
const char* const kErro04 = "Erro #04 - (NOVA PÁGINA) Relatório não foi aberto...";
const char* const kErro06 = "Erro #06 - (IMP/IMPF) Relatório não foi aberto...";

} // namespace

// A value outside the four enumerators falls through to 10 cpi.
double PitchOf(TFonteTamanho pitch) {
  switch (pitch) {
  case TFonteTamanho::S10cpp:
    return 10;
  case TFonteTamanho::S12cpp:
    return 12;
  case TFonteTamanho::S17cpp:
    return 17;
  case TFonteTamanho::S20cpp:
    return 20;
  }
  return 10;
}

// Only Oito gives 8; any other value gives 6.
double LinesPerInchOf(TLinhasPorPolegada lpp) {
  return lpp == TLinhasPorPolegada::Oito ? 8 : 6;
}

namespace {

// A letter and an accent typed after it, and the letter that is both (Latin-1 and Latin Extended-A).
struct TComposicao {
  // Base is an ASCII letter in every entry, which RemoveAcentos relies on when it narrows Base to
  // one char.
  char32_t Base, Acento, Letra;
};
constexpr char32_t kGrave = 0x300, kAgudo = 0x301, kCircunflexo = 0x302, kTil = 0x303, kMacron = 0x304, kBreve = 0x306,
                   kPonto = 0x307, kTrema = 0x308, kAnel = 0x30A, kAgudoDuplo = 0x30B, kCaron = 0x30C, kCedilha = 0x327,
                   kOgonek = 0x328;
// Searched linearly both ways: by Base and Acento when composing, by Letra when removing.
constexpr TComposicao kComposicoes[] = {
    {'A', kGrave, 0xC0},        {'A', kAgudo, 0xC1},        {'A', kCircunflexo, 0xC2},  {'A', kTil, 0xC3},
    {'A', kTrema, 0xC4},        {'A', kAnel, 0xC5},         {'C', kCedilha, 0xC7},      {'E', kGrave, 0xC8},
    {'E', kAgudo, 0xC9},        {'E', kCircunflexo, 0xCA},  {'E', kTrema, 0xCB},        {'I', kGrave, 0xCC},
    {'I', kAgudo, 0xCD},        {'I', kCircunflexo, 0xCE},  {'I', kTrema, 0xCF},        {'N', kTil, 0xD1},
    {'O', kGrave, 0xD2},        {'O', kAgudo, 0xD3},        {'O', kCircunflexo, 0xD4},  {'O', kTil, 0xD5},
    {'O', kTrema, 0xD6},        {'U', kGrave, 0xD9},        {'U', kAgudo, 0xDA},        {'U', kCircunflexo, 0xDB},
    {'U', kTrema, 0xDC},        {'Y', kAgudo, 0xDD},        {'a', kGrave, 0xE0},        {'a', kAgudo, 0xE1},
    {'a', kCircunflexo, 0xE2},  {'a', kTil, 0xE3},          {'a', kTrema, 0xE4},        {'a', kAnel, 0xE5},
    {'c', kCedilha, 0xE7},      {'e', kGrave, 0xE8},        {'e', kAgudo, 0xE9},        {'e', kCircunflexo, 0xEA},
    {'e', kTrema, 0xEB},        {'i', kGrave, 0xEC},        {'i', kAgudo, 0xED},        {'i', kCircunflexo, 0xEE},
    {'i', kTrema, 0xEF},        {'n', kTil, 0xF1},          {'o', kGrave, 0xF2},        {'o', kAgudo, 0xF3},
    {'o', kCircunflexo, 0xF4},  {'o', kTil, 0xF5},          {'o', kTrema, 0xF6},        {'u', kGrave, 0xF9},
    {'u', kAgudo, 0xFA},        {'u', kCircunflexo, 0xFB},  {'u', kTrema, 0xFC},        {'y', kAgudo, 0xFD},
    {'y', kTrema, 0xFF},        {'A', kMacron, 0x100},      {'a', kMacron, 0x101},      {'A', kBreve, 0x102},
    {'a', kBreve, 0x103},       {'A', kOgonek, 0x104},      {'a', kOgonek, 0x105},      {'C', kAgudo, 0x106},
    {'c', kAgudo, 0x107},       {'C', kCircunflexo, 0x108}, {'c', kCircunflexo, 0x109}, {'C', kPonto, 0x10A},
    {'c', kPonto, 0x10B},       {'C', kCaron, 0x10C},       {'c', kCaron, 0x10D},       {'D', kCaron, 0x10E},
    {'d', kCaron, 0x10F},       {'E', kMacron, 0x112},      {'e', kMacron, 0x113},      {'E', kBreve, 0x114},
    {'e', kBreve, 0x115},       {'E', kPonto, 0x116},       {'e', kPonto, 0x117},       {'E', kOgonek, 0x118},
    {'e', kOgonek, 0x119},      {'E', kCaron, 0x11A},       {'e', kCaron, 0x11B},       {'G', kCircunflexo, 0x11C},
    {'g', kCircunflexo, 0x11D}, {'G', kBreve, 0x11E},       {'g', kBreve, 0x11F},       {'G', kPonto, 0x120},
    {'g', kPonto, 0x121},       {'G', kCedilha, 0x122},     {'g', kCedilha, 0x123},     {'H', kCircunflexo, 0x124},
    {'h', kCircunflexo, 0x125}, {'I', kTil, 0x128},         {'i', kTil, 0x129},         {'I', kMacron, 0x12A},
    {'i', kMacron, 0x12B},      {'I', kBreve, 0x12C},       {'i', kBreve, 0x12D},       {'I', kOgonek, 0x12E},
    {'i', kOgonek, 0x12F},      {'I', kPonto, 0x130},       {'J', kCircunflexo, 0x134}, {'j', kCircunflexo, 0x135},
    {'K', kCedilha, 0x136},     {'k', kCedilha, 0x137},     {'L', kAgudo, 0x139},       {'l', kAgudo, 0x13A},
    {'L', kCedilha, 0x13B},     {'l', kCedilha, 0x13C},     {'L', kCaron, 0x13D},       {'l', kCaron, 0x13E},
    {'N', kAgudo, 0x143},       {'n', kAgudo, 0x144},       {'N', kCedilha, 0x145},     {'n', kCedilha, 0x146},
    {'N', kCaron, 0x147},       {'n', kCaron, 0x148},       {'O', kMacron, 0x14C},      {'o', kMacron, 0x14D},
    {'O', kBreve, 0x14E},       {'o', kBreve, 0x14F},       {'O', kAgudoDuplo, 0x150},  {'o', kAgudoDuplo, 0x151},
    {'R', kAgudo, 0x154},       {'r', kAgudo, 0x155},       {'R', kCedilha, 0x156},     {'r', kCedilha, 0x157},
    {'R', kCaron, 0x158},       {'r', kCaron, 0x159},       {'S', kAgudo, 0x15A},       {'s', kAgudo, 0x15B},
    {'S', kCircunflexo, 0x15C}, {'s', kCircunflexo, 0x15D}, {'S', kCedilha, 0x15E},     {'s', kCedilha, 0x15F},
    {'S', kCaron, 0x160},       {'s', kCaron, 0x161},       {'T', kCedilha, 0x162},     {'t', kCedilha, 0x163},
    {'T', kCaron, 0x164},       {'t', kCaron, 0x165},       {'U', kTil, 0x168},         {'u', kTil, 0x169},
    {'U', kMacron, 0x16A},      {'u', kMacron, 0x16B},      {'U', kBreve, 0x16C},       {'u', kBreve, 0x16D},
    {'U', kAnel, 0x16E},        {'u', kAnel, 0x16F},        {'U', kAgudoDuplo, 0x170},  {'u', kAgudoDuplo, 0x171},
    {'U', kOgonek, 0x172},      {'u', kOgonek, 0x173},      {'W', kCircunflexo, 0x174}, {'w', kCircunflexo, 0x175},
    {'Y', kCircunflexo, 0x176}, {'y', kCircunflexo, 0x177}, {'Y', kTrema, 0x178},       {'Z', kAgudo, 0x179},
    {'z', kAgudo, 0x17A},       {'Z', kPonto, 0x17B},       {'z', kPonto, 0x17C},       {'Z', kCaron, 0x17D},
    {'z', kCaron, 0x17E},
};

// Letters the accent rule reduces that are no letter with an accent.
constexpr TComposicao kOutrasLetras[] = {{'D', 0, 0xD0}, {'O', 0, 0xD8}, {'d', 0, 0xF0}, {'o', 0, 0xF8}};

// The combining-mark block named in the header; only these marks are joined to a preceding letter
// or dropped.
bool IsCombining(char32_t c) {
  return c >= 0x300 && c <= 0x36F;
}

// The code point at byte i of UTF-8 text and its length in bytes; a byte that begins no valid sequence stands
// for itself (its value, one byte).
char32_t CodePointAt(const std::string& text, std::size_t i, std::size_t& length) {
  const auto b = static_cast<unsigned char>(text[i]);
  // n is the sequence length the lead byte announces; it is 0 for a continuation byte or an
  // invalid lead, which, like an ASCII byte, is returned alone with length 1.
  const std::size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
  length = 1;
  // A sequence cut off by the end of the text also falls back to the single byte.
  if (n <= 1 || i + n > text.size())
    return b;
  // Keeps the lead byte's payload bits. Example: bytes C3 A3 give n = 2, 0xC3 & 0x1F = 3, then (3
  // << 6) | 0x23 = 0xE3.
  char32_t c = b & (0x7F >> n);
  for (std::size_t k = 1; k < n; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    // A bad continuation byte makes the lead byte stand for itself; the bytes after it are then
    // read again as characters of their own.
    if ((next & 0xC0) != 0x80)
      return b;
    c = (c << 6) | (next & 0x3F);
  }
  length = n;
  return c;
}

} // namespace

std::string ComposeAcentos(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  char32_t previous = 0;      // the last code point written, while an accent may still join it
  std::size_t previousAt = 0; // where it begins in out
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = 1;
    const char32_t c = CodePointAt(text, i, length);
    // A mark composes only with the code point written just before it. After a composition,
    // previous holds the composed letter, which is no Base in the table, so a second mark on it is
    // appended unchanged.
    if (IsCombining(c) && previous != 0) {
      const auto found = std::find_if(std::begin(kComposicoes), std::end(kComposicoes),
                                      [&](const TComposicao& k) { return k.Base == previous && k.Acento == c; });
      if (found != std::end(kComposicoes)) {
        // Cuts the base letter's bytes off out and writes the composed letter in their place;
        // previousAt still marks where it starts.
        out.resize(previousAt);
        out += Utf8Encode(found->Letra);
        previous = found->Letra;
        i += length;
        continue;
      }
    }
    // An uncomposed mark is copied as it stands and clears previous, so no later mark can join
    // across it.
    previous = IsCombining(c) ? 0 : c;
    previousAt = out.size();
    out.append(text, i, length);
    i += length;
  }
  return out;
}

std::string RemoveAcentos(const std::string& text) {
  // The bare letter of each composed one; '\0' keeps the character (×, ÷, Æ, ß ...); an accent typed on its own
  // after a letter goes.
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = 1;
    const char32_t c = CodePointAt(text, i, length);
    // Both tables are matched on Letra, the precomposed code point.
    auto letra = [&](const TComposicao& k) { return k.Letra == c; };
    const auto found = std::find_if(std::begin(kComposicoes), std::end(kComposicoes), letra);
    const auto other = std::find_if(std::begin(kOutrasLetras), std::end(kOutrasLetras), letra);
    if (found != std::end(kComposicoes))
      out += static_cast<char>(found->Base);
    else if (other != std::end(kOutrasLetras))
      out += static_cast<char>(other->Base);
    else if (!IsCombining(c))
      out.append(text, i, length);
    i += length;
  }
  return out;
}

TRDprint::TRDprint(TComponent* AOwner) : TComponent(AOwner) {}

std::string TRDprint::ErrorText09(int Linha, int Coluna) {
  char buffer[96];
  // snprintf bounds the message to the buffer, truncating rather than overrunning.
  std::snprintf(buffer, sizeof buffer, "Erro #09 - (POSIÇÃO INVÁLIDA) Linha %d, Coluna %d", Linha, Coluna);
  return buffer;
}

// Opening while open closes first, so the old last page is checked, and may throw, before the
// pages are cleared.
void TRDprint::Open() {
  if (FOpen)
    Close();
  FPages.clear();
  FOpen = true;
  StartPage();
}

// Closing a closed report does nothing. FOpen is cleared before the last page is checked, so if
// the check throws the report is already closed and its pages stay readable.
void TRDprint::Close() {
  if (!FOpen)
    return;
  EndCurrentPage();
  FOpen = false;
  rdprint_detail::RefuseCoveredNumbers(FPages.back());
}

// The finished page is checked before anything changes, so a refused page throws with no new page
// begun. Returns the new page's number.
int TRDprint::NewPage() {
  if (!FOpen) {
    ReportError(4, kErro04, true);
    return -1;
  }
  rdprint_detail::RefuseCoveredNumbers(FPages.back());
  EndCurrentPage();
  StartPage();
  return PageCount();
}

// Number is taken before the push, so page n sits at index n-1 as Page expects. OnNewPage fires
// after the push, so CurrentPage inside the handler is already the new page.
void TRDprint::StartPage() {
  TRDPage page;
  page.Number = PageCount() + 1;
  FPages.push_back(std::move(page));
  EndCurrentPage(); // the new page carries the present geometry until a text is placed on it
  if (OnNewPage)
    OnNewPage(this, PageCount());
}

// Only these four settings are stored on a page; margins and orientation are read when rendering,
// the accent rule when printing.
void TRDprint::TakeGeometry(TRDPage& page) const {
  page.Lines = TamanhoQteLinhas;
  page.Columns = TamanhoQteColunas;
  page.LPP = TamanhoQteLPP;
  page.DefaultPitch = FonteTamanhoPadrao;
}

// A page keeps the geometry its last text was placed on: what the host or a layout sets after that (a layout
// giving the host's page back before the host ends the report) is for the pages to come.
void TRDprint::EndCurrentPage() {
  // Only a page with no items is refreshed, since PrintTextStyled takes the geometry after every
  // text it places.
  if (!FPages.empty() && FPages.back().Items.empty())
    TakeGeometry(FPages.back());
}

// A handler gets every error; without one, only errors raised with boxWhenUnhandled (#04, #06)
// show a box and position errors (#09) are dropped.
void TRDprint::ReportError(int code, const std::string& message, bool boxWhenUnhandled) {
  if (OnError)
    OnError(this, code, message);
  else if (boxWhenUnhandled)
    rdprint_detail::ShowErrorBox(message);
}

// Flags are tested from the lowest pitch up, so Normal wins over any other; Pitch5 or no pitch
// flag keeps the default. Expanded halves the result: Comp17 | Expandido gives 8.5 cpi.
double TRDprint::ResolvePitch(int style, bool& expanded) const {
  double pitch = PitchOf(FonteTamanhoPadrao);
  if (style & rdstyle::Normal)
    pitch = 10;
  else if (style & rdstyle::Comp12)
    pitch = 12;
  else if (style & rdstyle::Comp17)
    pitch = 17;
  else if (style & rdstyle::Comp20)
    pitch = 20;
  expanded = (style & rdstyle::Expandido) != 0;
  return expanded ? pitch / 2 : pitch;
}

bool TRDprint::PrintText(int Linha, int Coluna, const std::string& Texto, std::uint32_t Cor) {
  return PrintTextStyled(Linha, Coluna, Texto, 0, Cor);
}

bool TRDprint::PrintFieldStyled(int Linha, int Coluna, const std::string& Texto, int Estilo, int ProximoCampo) {
  if (!PrintTextStyled(Linha, Coluna, Texto, Estilo))
    return false;
  // An empty text adds no item, so Items.back() would be an earlier text; a bound not to the right
  // of Coluna is ignored.
  if (!Texto.empty() && ProximoCampo > Coluna)
    FPages.back().Items.back().NextField = ProximoCampo;
  return true;
}

bool TRDprint::PrintTextStyled(int Linha, int Coluna, const std::string& Texto, int Estilo, std::uint32_t Cor) {
  if (!FOpen) {
    ReportError(6, kErro06, true);
    return false;
  }
  // Columns are checked against TamanhoQteColunas but lines not against TamanhoQteLinhas: a line
  // past it only lengthens the page's layout.
  if (Linha < 1 || Linha > 999 || Coluna < 1 || Coluna > 999 || Coluna > TamanhoQteColunas) {
    ReportError(9, ErrorText09(Linha, Coluna), false);
    return false;
  }
  // Tested after the position, so an empty text at a bad position still reports #09.
  if (Texto.empty())
    return true;
  TRDTextItem item;
  item.Line = Linha;
  item.Column = Coluna;
  // An accent typed after its letter (text pasted from some documents) is that letter, under the accent rule
  // too.
  item.Text = ComposeAcentos(Texto);
  if (Acentuacao == TAcentuacao::SemAcento)
    item.Text = RemoveAcentos(item.Text);
  item.Style = Estilo;
  item.Pitch = ResolvePitch(Estilo, item.Expanded);
  // Records the default pitch at placement, since the page's own DefaultPitch may change with
  // later texts.
  item.GridPitch = PitchOf(FonteTamanhoPadrao);
  item.Bold = (Estilo & rdstyle::Negrito) != 0;
  item.Italic = (Estilo & rdstyle::Italico) != 0;
  item.Underline = (Estilo & rdstyle::Sublinhado) != 0;
  item.Color = Cor;
  FPages.back().Items.push_back(std::move(item));
  // Retaking geometry after each text is what lets a page keep the settings of its last text.
  TakeGeometry(FPages.back());
  return true;
}

const TRDPage& TRDprint::Page(int number) const {
  if (number < 1 || number > PageCount())
    throw EListError("Página inexistente: " + std::to_string(number));
  return FPages[static_cast<std::size_t>(number - 1)];
}

const TRDTextItem* TRDprint::ItemAt(int number, int Linha, int Coluna) const {
  // Searching from the newest returns the last text placed at that position. The pointer is into
  // the page's item vector and lasts only until that vector changes.
  const auto& items = Page(number).Items;
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    if (it->Line == Linha && it->Column == Coluna)
      return &*it;
  return nullptr;
}

TRDPage TRDprint::SnapshotPage(int number) const {
  TRDPage page = Page(number);
  // An open, still empty current page would take the present geometry when it ends, so the copy
  // shows it now; other pages come back as stored.
  if (FOpen && number == PageCount() && page.Items.empty())
    TakeGeometry(page);
  return page;
}

std::vector<std::string> TRDprint::PageLines(int number) const {
  return rdprint_detail::LayPageOnGrid(SnapshotPage(number));
}

std::string TRDprint::PageText(int number) const {
  std::string out;
  for (const std::string& line : PageLines(number)) {
    out += line;
    out += '\n';
  }
  return out;
}

std::string TRDprint::ReportText() const {
  std::string out;
  for (int n = 1; n <= PageCount(); ++n) {
    // A form feed goes between pages, never after the last; each page's lines already end in
    // newlines.
    if (n > 1)
      out += '\f';
    out += PageText(n);
  }
  return out;
}

void TRDprint::SaveToPDF(const std::string& path) const {
  std::vector<TRDPage> pages;
  pages.reserve(FPages.size());
  // Every page goes through SnapshotPage so an empty open last page renders at the present
  // geometry.
  for (int n = 1; n <= PageCount(); ++n)
    pages.push_back(SnapshotPage(n));
  rdprint_detail::TRenderSettings settings{Margens, Orientacao, AjustaPagina, AmpliaPagina};
  rdprint_detail::WritePDF(pages, settings, path);
}

void TRDprint::SavePageToPNG(int number, const std::string& path, double dpi) const {
  rdprint_detail::TRenderSettings settings{Margens, Orientacao, AjustaPagina, AmpliaPagina};
  rdprint_detail::WritePNG(SnapshotPage(number), settings, dpi, path);
}

namespace rdprint_detail {

// One string per cell: a code point plus the marks that follow it. A mark at the start or after a
// blank gets a cell of its own, and a code point below 0x20 becomes a blank.
std::vector<std::string> Characters(const std::string& text) {
  std::vector<std::string> chars;
  chars.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = 1;
    const char32_t c = CodePointAt(text, i, length);
    if (IsCombining(c) && !chars.empty() && chars.back() != " ") {
      chars.back().append(text, i, length); // an accent left on its own stays on its letter
    } else {
      // A control character (a line break left in a text) occupies its cell as a blank.
      chars.push_back(c < 0x20 ? std::string(" ") : text.substr(i, length));
    }
    i += length;
  }
  return chars;
}

namespace {

// 0 for a page with no items, which ColumnPitch reads as no text.
double DensestPitch(const TRDPage& page) {
  double pitch = 0;
  for (const TRDTextItem& item : page.Items)
    pitch = std::max(pitch, item.Pitch);
  return pitch;
}

constexpr double kTolerance = 1e-9;

bool IsBlank(const std::string& c) {
  return c == " ";
}

// Where the first ink of a laid text starts; past its end when it has none.
double FirstInk(const TLaidText& t) {
  for (std::size_t k = 0; k < t.Chars.size(); ++k)
    if (!IsBlank(t.Chars[k]))
      return t.Start(k);
  // Infinity keeps a text of blanks from limiting anyone's ink.
  return std::numeric_limits<double>::infinity();
}

// The characters of a text that its line leaves it: those starting before the next field, whose glyphs end
// before that field's first ink.
void Bound(const TRDPage& page, const std::vector<std::size_t>& line, std::size_t index, double columns,
           std::vector<TLaidText>& texts) {
  // texts and page.Items share indices; line holds the indices of this line's texts in placement
  // order.
  TLaidText& t = texts[index];
  const TRDTextItem& item = page.Items[index];
  // start is where the next field begins, ink where the first glyph to the right begins; with no
  // bound both stay infinite and every character shows.
  double start = std::numeric_limits<double>::infinity(), ink = start;
  if (item.NextField > 0)
    start = ink = ColumnX(columns, item.NextField);
  for (std::size_t other : line) {
    const TLaidText& o = texts[other];
    // Only texts starting strictly to the right bound this one; texts at the same column are left
    // to Overprint.
    if (other == index || o.X <= t.X + kTolerance)
      continue;
    // A nearer text replaces the bound; one at the same x only while BoundBy is negative, so the
    // first placed of texts at one column is named, and a text exactly at NextField's column is
    // named rather than the bare column.
    if (o.X < start - kTolerance || (o.X < start + kTolerance && t.BoundBy < 0)) {
      start = std::min(start, o.X);
      t.BoundBy = static_cast<int>(other);
    }
    // ink is the nearest first ink of every text to the right, not only of the bounding one.
    ink = std::min(ink, FirstInk(o));
  }
  t.Shown = 0;
  // Counting stops at the first character that fails, so nothing after a cut character shows even
  // if it would fit; a blank needs only to start before the field, since it leaves no ink.
  while (t.Shown < t.Chars.size() && t.Start(t.Shown) < start - kTolerance &&
         (IsBlank(t.Chars[t.Shown]) || t.End(t.Shown) <= ink + kTolerance))
    ++t.Shown;
}

// Of texts that start at one column, a later text's character hides what of an earlier one it would be drawn over.
void Overprint(const std::vector<std::size_t>& line, std::vector<TLaidText>& texts) {
  // line is in placement order, so each b after a is a later text.
  for (std::size_t a = 0; a < line.size(); ++a) {
    TLaidText& earlier = texts[line[a]];
    for (std::size_t b = a + 1; b < line.size(); ++b) {
      const TLaidText& later = texts[line[b]];
      if (std::abs(later.X - earlier.X) > kTolerance)
        continue;
      // Already hidden characters are skipped, so HiddenBy ends as the last later text to hide a
      // still visible one.
      for (std::size_t k = 0; k < earlier.Shown; ++k) {
        if (IsBlank(earlier.Chars[k]) || earlier.Hidden[k])
          continue;
        for (std::size_t m = 0; m < later.Shown; ++m)
          if (!IsBlank(later.Chars[m]) && later.Start(m) < earlier.End(k) - kTolerance &&
              earlier.Start(k) < later.End(m) - kTolerance) {
            earlier.Hidden[k] = true;
            earlier.HiddenBy = static_cast<int>(line[b]);
            break;
          }
      }
    }
  }
}

} // namespace

// Example: default 20 with all texts at 17 gives 17; default 10 with a 12 cpi text stays 10; no
// text gives the default.
double ColumnPitch(const TRDPage& page) {
  const double pitch = PitchOf(page.DefaultPitch);
  const double densest = DensestPitch(page);
  return densest > 0 ? std::min(pitch, densest) : pitch;
}

// Example: default 10 with one 17 cpi text counts columns at 10 but cells at 17, so no text's
// glyph is narrower than a cell.
double CellPitch(const TRDPage& page) {
  return std::max(ColumnPitch(page), DensestPitch(page));
}

TPageLayout LayPage(const TRDPage& page) {
  TPageLayout layout;
  layout.Columns = ColumnPitch(page);
  layout.Cells = CellPitch(page);
  // At least the page's own line count, more when a text was placed below it.
  layout.Lines = std::max(page.Lines, 0);
  for (const TRDTextItem& item : page.Items)
    layout.Lines = std::max(layout.Lines, item.Line);
  std::vector<std::vector<std::size_t>> lines(static_cast<std::size_t>(layout.Lines)); // the texts of each line
  layout.Texts.reserve(page.Items.size());
  for (std::size_t i = 0; i < page.Items.size(); ++i) {
    const TRDTextItem& item = page.Items[i];
    TLaidText t;
    t.Chars = Characters(item.Text);
    t.X = ColumnX(layout.Columns, item.Column);
    t.Pitch = item.Pitch;
    t.Hidden.assign(t.Chars.size(), false);
    layout.Texts.push_back(std::move(t));
    // PrintTextStyled keeps Line at 1 or more, and layout.Lines covers the highest, so the index
    // is in range.
    lines[static_cast<std::size_t>(item.Line - 1)].push_back(i);
  }
  // Bound runs over all texts of a line before Overprint, which only compares characters within
  // Shown.
  for (const std::vector<std::size_t>& line : lines) {
    for (std::size_t i : line)
      Bound(page, line, i, layout.Columns, layout.Texts);
    Overprint(line, layout.Texts);
  }
  return layout;
}

std::vector<std::string> LayPageOnGrid(const TRDPage& page) {
  const TPageLayout layout = LayPage(page);
  std::vector<std::vector<std::string>> rows(static_cast<std::size_t>(layout.Lines));
  for (std::size_t i = 0; i < layout.Texts.size(); ++i) {
    const TLaidText& t = layout.Texts[i];
    // Texts share indices with page.Items, so the item gives the row.
    std::vector<std::string>& row = rows[static_cast<std::size_t>(page.Items[i].Line - 1)];
    // The text's x times the cell pitch, rounded half up; kTolerance lifts products a hair under
    // the half.
    const auto first = static_cast<std::size_t>(std::floor(t.X * layout.Cells + 0.5 + kTolerance));
    // Characters go one per cell from the first, whatever the text's own pitch, so a sparse text
    // reads whole.
    for (std::size_t k = 0; k < t.Shown; ++k) {
      if (!t.Visible(k))
        continue; // a blank puts nothing on the page: what lies under it stays
      // Rows grow only to the last written cell, so lines carry no trailing blanks; unwritten
      // cells before it are blanks.
      if (row.size() <= first + k)
        row.resize(first + k + 1, " ");
      row[first + k] = t.Chars[k];
    }
  }
  std::vector<std::string> lines;
  lines.reserve(rows.size());
  for (const std::vector<std::string>& row : rows) {
    std::string line;
    for (const std::string& c : row)
      line += c;
    lines.push_back(std::move(line));
  }
  return lines;
}

namespace {

// Digits with their separators and sign, between blanks: a weight, a quantity, a day, a year, copies.
bool IsNumber(const std::string& text) {
  // After Trim: "1.234,56" and "-7" are numbers; "-", "12a" and "1-2" are not, a sign counting
  // only as the first character.
  const std::string trimmed = Trim(text);
  if (trimmed.empty())
    return false;
  bool digit = false;
  for (std::size_t i = 0; i < trimmed.size(); ++i) {
    const char c = trimmed[i];
    if (c >= '0' && c <= '9')
      digit = true;
    else if (!(c == '.' || c == ',' || ((c == '-' || c == '+') && i == 0)))
      return false;
  }
  return digit;
}

std::string Where(const TRDPage& page, const TRDTextItem& item) {
  return "página " + std::to_string(page.Number) + ", linha " + std::to_string(item.Line) + ", coluna " +
         std::to_string(item.Column);
}

} // namespace

void RefuseCoveredNumbers(const TRDPage& page) {
  // Pages with no number skip the layout; otherwise the first offending number in placement order
  // throws.
  bool numbers = false;
  for (const TRDTextItem& item : page.Items)
    numbers = numbers || IsNumber(item.Text);
  if (!numbers)
    return;
  const TPageLayout layout = LayPage(page);
  for (std::size_t i = 0; i < layout.Texts.size(); ++i) {
    const TRDTextItem& item = page.Items[i];
    const TLaidText& t = layout.Texts[i];
    if (!IsNumber(item.Text))
      continue;
    const std::string number = "Impressão recusada: o número " + Trim(item.Text) + " (" + Where(page, item) + ")";
    // Trailing blanks are left out, so a number whose padding is cut is not refused.
    std::size_t last = t.Chars.size();
    while (last > 0 && IsBlank(t.Chars[last - 1]))
      --last;
    if (t.Shown < last) {
      // BoundBy names the text that cut it; without one the message names the PrintFieldStyled
      // column.
      if (t.BoundBy >= 0) {
        const TRDTextItem& next = page.Items[static_cast<std::size_t>(t.BoundBy)];
        throw EConvertError(number + " não cabe antes do texto \"" + Trim(next.Text) + "\" da coluna " +
                            std::to_string(next.Column) + ".");
      }
      throw EConvertError(number + " não cabe antes do campo da coluna " + std::to_string(item.NextField) + ".");
    }
    // A number shown whole can still lie under a later text at its column.
    if (t.HiddenBy >= 0) {
      const TRDTextItem& over = page.Items[static_cast<std::size_t>(t.HiddenBy)];
      throw EConvertError(number + " ficaria sob o texto \"" + Trim(over.Text) + "\", impresso depois na coluna " +
                          std::to_string(over.Column) + ".");
    }
  }
}

} // namespace rdprint_detail

} // namespace kelda
