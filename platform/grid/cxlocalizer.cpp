/*
 * Keeps the pack's resource texts: built-in English defaults, overridden by one active localizer
 * whose texts come from a sectioned language file. LoadFromFile parses the file into languages,
 * SetLanguageIndex chooses one, and SetActive makes the localizer the one cxGetResourceString asks
 * first. The init count and the active pointer are shared globals.
 */
#include "platform/grid/cxlocalizer.h"

#include "platform/sys/textfile.h"

#include <cstdlib>

namespace kelda {

namespace {

int gInitCount = 0;
const TcxLocalizer* gActive = nullptr;

const std::map<std::string, std::string>& Defaults() {
  static const std::map<std::string, std::string> defaults = {
      {"scxGridNoDataInfoText", "<No data to display>"},
      {"scxGridGroupByBoxCaption", "Drag a column header here to group by that column"},
      {"scxGridFilterIsEmpty", "<Filter is Empty>"},
      {"scxGridDeletingConfirmationCaption", "Confirm"},
      {"scxGridDeletingFocusedConfirmationText", "Delete record?"},
      {"scxGridDeletingSelectedConfirmationText", "Delete all selected records?"},
  };
  return defaults;
}

std::string Trim(const std::string& s) {
  std::size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos)
    return {};
  std::size_t b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

} // namespace

void dxInitialize() {
  ++gInitCount;
}

void dxFinalize() {
  // Calls past zero do nothing; the last finalize clears the active localizer but leaves its own
  // FActive flag set.
  if (gInitCount > 0 && --gInitCount == 0)
    gActive = nullptr;
}

bool dxInitialized() {
  return gInitCount > 0;
}

std::string cxGetResourceString(const std::string& name) {
  if (gActive) {
    std::string text = gActive->Translate(name);
    // An empty translation falls back to the default, so a language cannot blank a text.
    if (!text.empty())
      return text;
  }
  auto it = Defaults().find(name);
  return it == Defaults().end() ? std::string() : it->second;
}

TcxLocalizer::TcxLocalizer(TComponent* AOwner) : TComponent(AOwner) {}

TcxLocalizer::~TcxLocalizer() {
  if (gActive == this)
    gActive = nullptr;
}

void TcxLocalizer::LoadFromFile(const std::string& fileName) {
  std::vector<std::string> lines = ReadTextFileLines(fileName);
  std::vector<Language> languages;
  for (const std::string& raw : lines) {
    std::string line = Trim(raw);
    if (line.empty() || line[0] == ';')
      continue;
    // "[ 1046 ]" names its section "1046".
    if (line.front() == '[' && line.back() == ']') {
      languages.push_back({Trim(line.substr(1, line.size() - 2)), {}});
      continue;
    }
    std::size_t eq = line.find('=');
    // Lines without '=', or before the first section, are skipped.
    if (eq == std::string::npos || languages.empty())
      continue;
    // The key is trimmed but the text keeps its leading blanks ("a = b" gives " b"); a repeated
    // key keeps its last text.
    languages.back().Texts[Trim(line.substr(0, eq))] = line.substr(eq + 1);
  }
  // The old languages are replaced only after the whole file was read, so a read error leaves them
  // as they were.
  FLanguages = std::move(languages);
  FFileName = fileName;
  // Index 3 with two languages becomes 1; with none it becomes -1.
  if (FLanguageIndex >= LanguageCount())
    FLanguageIndex = LanguageCount() - 1;
}

void TcxLocalizer::SetLanguageIndex(int index) {
  if (FLanguages.empty()) {
    FLanguageIndex = -1;
    return;
  }
  FLanguageIndex = index < 0 ? -1 : std::min(index, LanguageCount() - 1);
}

int TcxLocalizer::Locale() const {
  if (FLanguageIndex < 0)
    return 0;
  const std::string& name = FLanguages[static_cast<std::size_t>(FLanguageIndex)].Name;
  char* end = nullptr;
  long n = std::strtol(name.c_str(), &end, 10);
  // Only a fully numeric name counts: "1046" gives 1046, "1046a" gives 0.
  return end && *end == '\0' && !name.empty() ? static_cast<int>(n) : 0;
}

void TcxLocalizer::SetActive(bool value) {
  FActive = value;
  // Activating replaces any other active localizer; deactivating one that is not current changes
  // nothing global.
  if (value)
    gActive = this;
  else if (gActive == this)
    gActive = nullptr;
}

std::string TcxLocalizer::Translate(const std::string& name) const {
  if (FLanguageIndex < 0)
    return {};
  const auto& texts = FLanguages[static_cast<std::size_t>(FLanguageIndex)].Texts;
  auto it = texts.find(name);
  return it == texts.end() ? std::string() : it->second;
}

} // namespace kelda
