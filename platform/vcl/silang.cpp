/*
 * Switches the translated texts of components among three languages numbered from 1. A dispatcher
 * keeps the list of TsiLang tables. Each table attaches to the application's dispatcher when it is
 * created and detaches when it is destroyed. Setting the dispatcher's language sets each table's
 * language, and each table then writes its texts into its owner's components through SetTextProp.
 * Language 1 is the fallback for empty texts.
 */
#include "platform/vcl/silang.h"
#include "platform/sys/strutils.h"

#include "platform/vcl/application.h"

#include <algorithm>

namespace kelda {

TsiLangDispatcher::TsiLangDispatcher(TComponent* AOwner) : TComponent(AOwner) {
  // Only the first dispatcher becomes the application's; tables created later attach to that one.
  if (!Application->LangDispatcher)
    Application->LangDispatcher = this;
}

TsiLangDispatcher::~TsiLangDispatcher() {
  // Tables that outlive the dispatcher lose their pointer, so their destructors do not detach from
  // a freed dispatcher.
  for (TsiLang* lang : FLangs)
    lang->FDispatcher = nullptr;
  FLangs.clear();
  if (Application->LangDispatcher == this)
    Application->LangDispatcher = nullptr;
}

void TsiLangDispatcher::SetActiveLanguage(int language) {
  // An out-of-range or unchanged language is ignored, so OnLanguageChanged runs only on a real
  // change.
  if (language < 1 || language > NumOfLanguages || language == FActiveLanguage)
    return;
  FActiveLanguage = language;
  std::vector<TsiLang*> langs = FLangs; // a table's handlers may free forms
  for (TsiLang* lang : langs)
    if (std::find(FLangs.begin(), FLangs.end(), lang) != FLangs.end())
      lang->SetActiveLanguage(language);
  if (OnLanguageChanged)
    OnLanguageChanged(this);
}

std::string TsiLangDispatcher::LangName(int language) const {
  static const char* const names[] = {"Portuguese", "Spanish", "English"};
  // Languages 1 to 3 map to these names; any other number gives an empty string.
  return language >= 1 && language <= NumOfLanguages ? names[language - 1] : std::string();
}

void TsiLangDispatcher::Attach(TsiLang* lang) {
  if (std::find(FLangs.begin(), FLangs.end(), lang) == FLangs.end())
    FLangs.push_back(lang);
}

void TsiLangDispatcher::Detach(TsiLang* lang) {
  FLangs.erase(std::remove(FLangs.begin(), FLangs.end(), lang), FLangs.end());
}

TsiLang::TsiLang(TComponent* AOwner) : TComponent(AOwner) {
  SetLangDispatcher(Application->LangDispatcher);
}

TsiLang::~TsiLang() {
  SetLangDispatcher(nullptr);
}

void TsiLang::SetLangDispatcher(TsiLangDispatcher* dispatcher) {
  if (dispatcher == FDispatcher)
    return;
  if (FDispatcher)
    FDispatcher->Detach(this);
  FDispatcher = dispatcher;
  if (dispatcher)
    dispatcher->Attach(this);
}

void TsiLang::SetActiveLanguage(int language) {
  if (language < 1 || language > TsiLangDispatcher::NumOfLanguages)
    return;
  FActiveLanguage = language;
  Apply();
}

void TsiLang::AddTranslation(const std::string& component, const std::string& property, const TLangTexts& texts) {
  FEntries.push_back({component, property, texts});
}

void TsiLang::AddString(const std::string& id, const TLangTexts& texts) {
  FStrings[id] = texts;
}

std::string TsiLang::GetTextOrDefault(const std::string& id) const {
  return GetTextOrDefault(id, {});
}

std::string TsiLang::GetTextOrDefault(const std::string& id, const std::string& fallback) const {
  auto it = FStrings.find(id);
  if (it == FStrings.end())
    return fallback;
  // Example: texts {"Sair", "", "Exit"} with language 2 give "Sair", because an empty active text
  // falls back to language 1 and then to the fallback.
  const std::string& active = it->second[static_cast<std::size_t>(FActiveLanguage - 1)];
  if (!active.empty())
    return active;
  return it->second[0].empty() ? fallback : it->second[0];
}

void TsiLang::Loaded() {
  if (FDispatcher)
    FActiveLanguage = FDispatcher->ActiveLanguage();
  // After loading, texts are written only when the active language is not language 1.
  if (FActiveLanguage != 1)
    Apply();
}

void TsiLang::Apply() {
  TComponent* owner = Owner();
  if (!owner)
    return;
  for (const Entry& e : FEntries) {
    // An empty name or the owner's own name targets the owner; any other name is looked up among
    // its components, and a target that is not found or has no text properties is skipped.
    TComponent* target =
        e.Component.empty() || SameText(e.Component, owner->Name()) ? owner : owner->FindComponent(e.Component);
    auto* props = dynamic_cast<TTextProperties*>(target);
    if (!props)
      continue;
    const std::string& text = e.Texts[static_cast<std::size_t>(FActiveLanguage - 1)];
    // A language without its own text keeps the first language's.
    props->SetTextProp(e.Property, text.empty() ? e.Texts[0] : text);
  }
}

} // namespace kelda
