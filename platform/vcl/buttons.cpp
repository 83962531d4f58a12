/*
 * Latching speed buttons: a click puts a grouped button down and releases its same-group siblings
 * on the parent. A button with group 0 never stays down, and a down button rises on a click only
 * when AllowAllUp is set.
 */
#include "platform/vcl/buttons.h"

namespace kelda {

TSpeedButton::TSpeedButton(TComponent* AOwner) : TGraphicControl(AOwner) {}

void TSpeedButton::SetDown(bool v) {
  // Ungrouped buttons cannot latch.
  if (FGroupIndex == 0)
    v = false;
  if (FDown == v)
    return;
  FDown = v;
  if (v && Parent())
    for (int i = 0; i < Parent()->ControlCount(); ++i)
      if (auto* other = dynamic_cast<TSpeedButton*>(Parent()->Controls(i));
          other && other != this && other->FGroupIndex == FGroupIndex)
        other->FDown = false;
}

void TSpeedButton::MouseClick() {
  if (FGroupIndex != 0) {
    if (!FDown)
      SetDown(true);
    else if (FAllowAllUp)
      FDown = false;
  }
  Click();
}

std::string TSpeedButton::DumpState() const {
  return FDown ? "Down" : "";
}

} // namespace kelda
