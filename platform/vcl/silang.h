#pragma once
// The translation dispatcher and the per-form translation tables. The dispatcher holds the active
// language (1 to 3: Portuguese, Spanish, English); each form's table holds, per language, the texts of
// its components' properties and the identifier strings ("IDS_0" ...) that its code fetches. Changing the
// dispatcher's language applies the tables of every form attached to it; a form built later takes the
// active language when its construction ends.

#include "platform/classes/component_ref.h"
#include "platform/vcl/controls.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace kelda {

class TsiLang;

class TsiLangDispatcher : public TComponent {
public:
  static constexpr int NumOfLanguages = 3;

  explicit TsiLangDispatcher(TComponent* AOwner);
  ~TsiLangDispatcher() override;
  const char* ClassName() const override { return "TsiLangDispatcher"; }

  int ActiveLanguage() const { return FActiveLanguage; }
  // 1 to NumOfLanguages; any other value leaves the language as it is.
  void SetActiveLanguage(int language);
  // "Portuguese", "Spanish", "English".
  std::string LangName(int language) const;

  int LangCount() const { return static_cast<int>(FLangs.size()); }
  TsiLang* Langs(int index) const { return FLangs.at(static_cast<std::size_t>(index)); }

  TNotifyEvent OnLanguageChanged;

private:
  friend class TsiLang;
  void Attach(TsiLang* lang);
  void Detach(TsiLang* lang);
  int FActiveLanguage = 1;
  std::vector<TsiLang*> FLangs;
};

using TLangTexts = std::array<std::string, TsiLangDispatcher::NumOfLanguages>;

class TsiLang : public TComponent, public ILoaded {
public:
  // Attaches to the application's dispatcher when there is one.
  explicit TsiLang(TComponent* AOwner);
  ~TsiLang() override;
  const char* ClassName() const override { return "TsiLang"; }

  TsiLangDispatcher* LangDispatcher() const { return FDispatcher; }
  void SetLangDispatcher(TsiLangDispatcher* dispatcher);
  int ActiveLanguage() const { return FActiveLanguage; }
  // Applies the property texts of the language to the owner's components.
  void SetActiveLanguage(int language);

  // A property text of a component of the owner (an empty name or the owner's own name: the owner).
  void AddTranslation(const std::string& component, const std::string& property, const TLangTexts& texts);
  // An identifier string.
  void AddString(const std::string& id, const TLangTexts& texts);

  // The identifier's text in the active language; when that is empty, the first language's; when the
  // identifier is unknown, an empty text.
  std::string GetTextOrDefault(const std::string& id) const;
  // The same, with the default the code gives for an unknown or empty identifier.
  std::string GetTextOrDefault(const std::string& id, const std::string& fallback) const;
  std::string GetText(const std::string& id) const { return GetTextOrDefault(id); }

  void Loaded() override;

private:
  friend class TsiLangDispatcher;
  struct Entry {
    std::string Component;
    std::string Property;
    TLangTexts Texts;
  };
  void Apply();
  ComponentRef<TsiLangDispatcher> FDispatcher;
  int FActiveLanguage = 1;
  std::vector<Entry> FEntries;
  std::map<std::string, TLangTexts> FStrings;
};

} // namespace kelda
