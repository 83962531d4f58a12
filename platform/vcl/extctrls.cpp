/*
 * Gives the image its dump text and gives the radio group its behaviour: choosing an item by code,
 * by a click or by arrow keys, while ItemIndex is kept within the items.
 */
#include "platform/vcl/extctrls.h"

#include "platform/vcl/application.h"

namespace kelda {

TPanel::TPanel(TComponent* AOwner) : TCustomControl(AOwner) {}

std::string TImage::DumpState() const {
  // An image dumps as "Empty", or for example as "Picture=? 1200 bytes" when the format is not
  // known.
  if (FPicture.Empty())
    return "Empty";
  return "Picture=" + (FPicture.Format().empty() ? std::string("?") : FPicture.Format()) + " " +
         std::to_string(FPicture.Data().size()) + " bytes";
}

TCustomRadioGroup::TCustomRadioGroup(TComponent* AOwner) : TCustomControl(AOwner) {
  SetTabStop(true);
  // When the items shrink past the selection, the selection drops to -1 instead of moving, and
  // OnClick does not run.
  FItems.OnChange = [this] {
    if (FItemIndex >= FItems.Count())
      FItemIndex = -1;
  };
}

void TCustomRadioGroup::SetItemIndex(int index) {
  // Clamps the index: -5 becomes -1, and with 3 items 7 becomes 2. With no items every index
  // becomes -1. Only a change to a real item, outside loading, runs Click.
  if (index < -1)
    index = -1;
  if (index >= FItems.Count())
    index = FItems.Count() - 1;
  if (index == FItemIndex)
    return;
  FItemIndex = index;
  if (index >= 0 && !Loading())
    Click();
}

void TCustomRadioGroup::ClickItem(int index) {
  if (index < 0 || index >= FItems.Count())
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  if (index == FItemIndex)
    return;
  // A refused change beeps and leaves the selection as it was.
  if (!CanModify()) {
    Beep();
    return;
  }
  SetItemIndex(index);
}

void TCustomRadioGroup::DefaultKeyDown(Word& Key, TShiftState) {
  int step = (Key == VK_DOWN || Key == VK_RIGHT) ? 1 : (Key == VK_UP || Key == VK_LEFT) ? -1 : 0;
  if (!step)
    return;
  // The arrow key is consumed even when it cannot move the choice, at the first or the last item.
  Key = 0;
  int next = FItemIndex + step;
  // Moves through ClickItem, so CanModify and the beep apply as they do for a click. From -1, Down
  // selects item 0 and Up does nothing.
  if (next >= 0 && next < FItems.Count())
    ClickItem(next);
}

std::string TCustomRadioGroup::DumpState() const {
  std::string s = "ItemIndex=" + std::to_string(FItemIndex);
  if (FItemIndex >= 0)
    s += " (" + FItems[FItemIndex] + ")";
  return s;
}

bool TCustomRadioGroup::SetTextProp(const std::string& name, const std::string& value) {
  if (name == "Items") {
    int index = FItemIndex;
    FItems.SetText(value);
    // Keeps the selection while it still indexes an item, otherwise sets -1. This direct
    // assignment never runs Click.
    FItemIndex = index < FItems.Count() ? index : -1;
    return true;
  }
  return TCustomControl::SetTextProp(name, value);
}

bool TCustomRadioGroup::GetTextProp(const std::string& name, std::string& value) const {
  if (name == "Items") {
    value = FItems.Text();
    return true;
  }
  return TCustomControl::GetTextProp(name, value);
}

} // namespace kelda
