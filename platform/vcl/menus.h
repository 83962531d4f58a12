#pragma once
// Main and popup menus: items with captions, shortcuts, Enabled and Visible, and the shortcut lookup
// that the key route asks first.

#include "platform/vcl/controls.h"

#include <string>
#include <vector>

namespace kelda {

class TMenu;

class TMenuItem : public TComponent, public TTextProperties {
public:
  explicit TMenuItem(TComponent* AOwner);
  ~TMenuItem() override;
  const char* ClassName() const override { return "TMenuItem"; }

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& v) { FCaption = v; }
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& v) { FHint = v; }
  TShortCut ShortCut() const { return FShortCut; }
  void SetShortCut(TShortCut v) { FShortCut = v; }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool v) { FEnabled = v; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool v) { FVisible = v; }
  bool Checked() const { return FChecked; }
  void SetChecked(bool v) { FChecked = v; }

  int Count() const { return static_cast<int>(FItems.size()); }
  TMenuItem* Items(int index) const { return FItems.at(static_cast<std::size_t>(index)); }
  void Add(TMenuItem* item);
  void Remove(TMenuItem* item);
  TMenuItem* Parent() const { return FParent; }

  // Runs OnClick when the item is enabled.
  virtual void Click();
  TNotifyEvent OnClick;

  // The enabled item (this or below) with that shortcut; an item under a disabled parent does not count.
  TMenuItem* FindShortCut(TShortCut shortcut);

  bool SetTextProp(const std::string& name, const std::string& value) override;
  bool GetTextProp(const std::string& name, std::string& value) const override;

private:
  std::string FCaption;
  std::string FHint;
  TShortCut FShortCut = 0;
  bool FEnabled = true;
  bool FVisible = true;
  bool FChecked = false;
  std::vector<TMenuItem*> FItems;
  TMenuItem* FParent = nullptr;
};

class TMenu : public TComponent {
public:
  explicit TMenu(TComponent* AOwner);
  ~TMenu() override;
  const char* ClassName() const override { return "TMenu"; }

  // The top-level items live under this root item.
  TMenuItem* Items() const { return FItems; }
  // Adds a new item owned by the menu's owner: Add("Sair1", "&Sair", TextToShortCut("Esc")).
  TMenuItem* AddItem(const std::string& name, const std::string& caption, TShortCut shortcut = 0,
                     TMenuItem* parent = nullptr);

  // Runs the click of the enabled item with that shortcut; true when one did.
  bool IsShortCut(Word key, TShiftState shift);

private:
  TMenuItem* FItems;
};

class TMainMenu : public TMenu {
public:
  using TMenu::TMenu;
  const char* ClassName() const override { return "TMainMenu"; }
};

class TPopupMenu : public TMenu {
public:
  using TMenu::TMenu;
  const char* ClassName() const override { return "TPopupMenu"; }
  TNotifyEvent OnPopup;
  // Shows the menu (a person right-clicked): raises OnPopup.
  void Popup();
};

} // namespace kelda
