/*
 * Reads an INI-like file into one identifier-to-text map per section; SetLanguageIndex and
 * SetActive choose which map Translate uses.
 */
#include "host/U_cxLocalizer.h"

#include "platform/sys/strutils.h"
#include "platform/sys/textfile.h"

namespace kelda {

void TcxLocalizer::LoadFromFile() {
  // Cleared first so that a reload replaces the languages instead of adding to them.
  FLanguages.clear();
  FTexts.clear();
  FLanguageIndex = -1;
  for (const std::string& bruta : ReadTextFileLines(FileName)) {
    const std::string linha = Trim(bruta);
    if (linha.empty() || linha[0] == ';')
      continue;
    if (linha.front() == '[' && linha.back() == ']') {
      FLanguages.push_back(linha.substr(1, linha.size() - 2));
      FTexts.emplace_back();
      continue;
    }
    const std::size_t igual = linha.find('=');
    // Lines before the first section, or without '=', are skipped.
    if (igual == std::string::npos || FTexts.empty())
      continue;
    std::string texto = Trim(linha.substr(igual + 1));
    if (texto.size() >= 2 && texto.front() == '"' && texto.back() == '"')
      texto = texto.substr(1, texto.size() - 2);
    // For a repeated identifier the later line wins.
    FTexts.back()[Trim(linha.substr(0, igual))] = texto;
  }
}

void TcxLocalizer::SetLanguageIndex(int index) {
  // An index out of range gives -1, and Translate then returns the fallback.
  FLanguageIndex = index >= 0 && index < static_cast<int>(FLanguages.size()) ? index : -1;
}

std::string TcxLocalizer::Translate(const std::string& id, const std::string& fallback) const {
  if (!FActive || FLanguageIndex < 0)
    return fallback;
  const auto& textos = FTexts[static_cast<std::size_t>(FLanguageIndex)];
  auto i = textos.find(id);
  return i == textos.end() ? fallback : i->second;
}

} // namespace kelda
