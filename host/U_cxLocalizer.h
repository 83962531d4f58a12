#pragma once
// The grid pack's text localizer: a file of one section per language, each with identifier=text lines; the
// active language's texts replace the pack's own.

#include "platform/db/component.h"

#include <map>
#include <string>
#include <vector>

namespace kelda {

class TcxLocalizer : public TComponent {
public:
  using TComponent::TComponent;
  const char* ClassName() const override { return "TcxLocalizer"; }

  std::string FileName;
  // Reads FileName; raises EInOutError when it cannot be read.
  void LoadFromFile();

  // The languages the file lists, in its order.
  const std::vector<std::string>& Languages() const { return FLanguages; }
  // -1 for none.
  int LanguageIndex() const { return FLanguageIndex; }
  void SetLanguageIndex(int index);
  bool Active() const { return FActive; }
  void SetActive(bool value) { FActive = value; }

  // The active language's text for the identifier; the fallback when inactive or unknown.
  std::string Translate(const std::string& id, const std::string& fallback) const;

private:
  std::vector<std::string> FLanguages;
  std::vector<std::map<std::string, std::string>> FTexts;
  int FLanguageIndex = -1;
  bool FActive = false;
};

} // namespace kelda
