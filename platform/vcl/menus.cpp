/*
 * Keeps menu items as a tree under each menu's root item, and finds and runs shortcuts in that
 * tree. Add and Remove keep an item's parent pointer and its parent's child list in step, and the
 * destructor relies on this. IsShortCut turns the key into a shortcut, searches depth first and
 * clicks the first enabled match.
 */
#include "platform/vcl/menus.h"

#include <algorithm>

namespace kelda {

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

TMenuItem::~TMenuItem() {
  // Each child's Free runs that child's destructor, which removes it from this FItems, so the loop
  // ends once every child is freed.
  if (FParent)
    FParent->Remove(this);
  while (!FItems.empty())
    FItems.back()->Free(); // takes itself out of FItems
}

void TMenuItem::Add(TMenuItem* item) {
  // Adding an item that already has a parent moves it, so an item sits under only one parent.
  if (item->FParent)
    item->FParent->Remove(item);
  item->FParent = this;
  FItems.push_back(item);
}

void TMenuItem::Remove(TMenuItem* item) {
  FItems.erase(std::remove(FItems.begin(), FItems.end(), item), FItems.end());
  item->FParent = nullptr;
}

void TMenuItem::Click() {
  if (FEnabled && OnClick)
    OnClick(this);
}

TMenuItem* TMenuItem::FindShortCut(TShortCut shortcut) {
  for (TMenuItem* item : FItems) {
    // A disabled item and all items below it are skipped; Visible is not checked.
    if (!item->FEnabled)
      continue;
    // A shortcut of 0 never matches, so items without a shortcut are never found.
    if (item->FShortCut == shortcut && shortcut != 0)
      return item;
    if (TMenuItem* inner = item->FindShortCut(shortcut))
      return inner;
  }
  return nullptr;
}

bool TMenuItem::SetTextProp(const std::string& name, const std::string& value) {
  if (name == "Caption")
    FCaption = value;
  else if (name == "Hint")
    FHint = value;
  else
    return false;
  return true;
}

bool TMenuItem::GetTextProp(const std::string& name, std::string& value) const {
  if (name == "Caption")
    value = FCaption;
  else if (name == "Hint")
    value = FHint;
  else
    return false;
  return true;
}

TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner), FItems(new TMenuItem(this)) {}

TMenu::~TMenu() {
  // The root item goes with the menu, and the items under it with the root, as in the original.
  DestroyComponents();
}

TMenuItem* TMenu::AddItem(const std::string& name, const std::string& caption, TShortCut shortcut, TMenuItem* parent) {
  // New items are owned by the menu's owner when there is one, otherwise by the menu itself.
  auto* item = new TMenuItem(Owner() ? Owner() : this);
  item->SetName(name);
  item->SetCaption(caption);
  item->SetShortCut(shortcut);
  (parent ? parent : FItems)->Add(item);
  return item;
}

bool TMenu::IsShortCut(Word key, TShiftState shift) {
  TMenuItem* item = FItems->FindShortCut(ShortCut(key, shift));
  if (!item)
    return false;
  // The answer is true once an item is found, even when it has no OnClick.
  item->Click();
  return true;
}

void TPopupMenu::Popup() {
  if (OnPopup)
    OnPopup(this);
}

} // namespace kelda
