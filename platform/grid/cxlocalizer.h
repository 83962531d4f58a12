#pragma once
// The grid pack's start-up and shut-down calls, its resource texts, and the localizer that replaces those
// texts with the ones of a language file.
//
// The language file is an INI text: one section per language, in the order the file lists them (the
// section name is the language, often its locale number), and in each section NAME=TEXT lines for the
// pack's resource texts.
//
//   [1046]
//   scxGridNoDataInfoText=<Nenhum dado para exibir>

#include "platform/vcl/controls.h"

#include <map>
#include <string>
#include <vector>

namespace kelda {

// The pack's set-up for use inside a library, and its counterpart. Calls nest; the texts go back to their
// defaults when the last finalize runs.
void dxInitialize();
void dxFinalize();
bool dxInitialized();

// The pack's texts by resource name: the active localizer's, else the built-in English default.
std::string cxGetResourceString(const std::string& name);

class TcxLocalizer : public TComponent {
public:
  explicit TcxLocalizer(TComponent* AOwner);
  ~TcxLocalizer() override;
  const char* ClassName() const override { return "TcxLocalizer"; }

  // Reads the language file; the file's errors (unreadable, not found) are raised as they come.
  void LoadFromFile(const std::string& fileName);
  const std::string& FileName() const { return FFileName; }

  int LanguageCount() const { return static_cast<int>(FLanguages.size()); }
  const std::string& Languages(int index) const { return FLanguages.at(static_cast<std::size_t>(index)).Name; }
  // The language used: a number beyond the file's languages takes the last one; -1 when there is none.
  int LanguageIndex() const { return FLanguageIndex; }
  void SetLanguageIndex(int index);
  // The locale number of the language (its section name when that is a number), 0 when none.
  int Locale() const;

  bool Active() const { return FActive; }
  // Active: the chosen language's texts replace the pack's; inactive: the defaults come back.
  void SetActive(bool value);

  // The text of the chosen language, or empty when it has none.
  std::string Translate(const std::string& name) const;

private:
  struct Language {
    std::string Name;
    std::map<std::string, std::string> Texts;
  };
  std::string FFileName;
  std::vector<Language> FLanguages;
  int FLanguageIndex = -1;
  bool FActive = false;
};

} // namespace kelda
