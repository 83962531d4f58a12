/*
 * Declares panel, bevel, image, radio group and splitter controls. Panel and bevel only store
 * appearance settings and start from their defaults, and the image holds a picture that its dump
 * line reports. The radio group keeps a list of items and one chosen index. It takes focus on a
 * click and handles arrow keys, and design tables read and write its items as one text property.
 */
#pragma once
// Panels, bevels, images, radio groups and splitters.

#include "platform/db/line_list.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/graphics.h"
#include "platform/vcl/stdctrls.h"

namespace kelda {

enum class TPanelBevel { bvNone, bvLowered, bvRaised, bvSpace };
using enum TPanelBevel;

enum class TBorderStyle { bsNone, bsSingle };

class TPanel : public TCustomControl {
public:
  explicit TPanel(TComponent* AOwner);
  const char* ClassName() const override { return "TPanel"; }

  TPanelBevel BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TPanelBevel v) { FBevelOuter = v; }
  TPanelBevel BevelInner() const { return FBevelInner; }
  void SetBevelInner(TPanelBevel v) { FBevelInner = v; }
  int BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(int v) { FBevelWidth = v; }
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle v) { FBorderStyle = v; }
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment v) { FAlignment = v; }

private:
  // A new panel has a raised outer bevel, no inner bevel, a bevel width of 1, no border and
  // centred text.
  TPanelBevel FBevelOuter = bvRaised;
  TPanelBevel FBevelInner = bvNone;
  int FBevelWidth = 1;
  TBorderStyle FBorderStyle = TBorderStyle::bsNone;
  TAlignment FAlignment = taCenter;
};

enum class TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum class TBevelStyle { bsLowered, bsRaised };

class TBevel : public TGraphicControl {
public:
  explicit TBevel(TComponent* AOwner) : TGraphicControl(AOwner) {}
  const char* ClassName() const override { return "TBevel"; }

  TBevelShape Shape() const { return FShape; }
  void SetShape(TBevelShape v) { FShape = v; }
  TBevelStyle Style() const { return FStyle; }
  void SetStyle(TBevelStyle v) { FStyle = v; }

private:
  // A new bevel is a lowered box.
  TBevelShape FShape = TBevelShape::bsBox;
  TBevelStyle FStyle = TBevelStyle::bsLowered;
};

class TImage : public TGraphicControl {
public:
  explicit TImage(TComponent* AOwner) : TGraphicControl(AOwner) {}
  const char* ClassName() const override { return "TImage"; }

  // The picture is changed in place through this reference.
  TPicture& Picture() { return FPicture; }
  const TPicture& Picture() const { return FPicture; }
  bool Stretch() const { return FStretch; }
  void SetStretch(bool v) { FStretch = v; }
  bool Center() const { return FCenter; }
  void SetCenter(bool v) { FCenter = v; }
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool v) { FTransparent = v; }
  // Gives "Empty", or the picture's format and its size in bytes.
  std::string DumpState() const override;

private:
  TPicture FPicture;
  bool FStretch = false;
  bool FCenter = false;
  bool FTransparent = false;
};

// A group of radio buttons made from its items; ItemIndex selects one.
class TCustomRadioGroup : public TCustomControl {
public:
  explicit TCustomRadioGroup(TComponent* AOwner);
  const char* ClassName() const override { return "TCustomRadioGroup"; }

  // Edits made here reach the group only through the items' OnChange handler set in the
  // constructor, which drops a selection that no longer fits.
  TLineList& Items() { return FItems; }
  const TLineList& Items() const { return FItems; }
  // The value -1 means nothing is chosen.
  int ItemIndex() const { return FItemIndex; }
  // A change runs OnClick, also when made by code once the form is built (as the original's buttons did).
  virtual void SetItemIndex(int index);
  int Columns() const { return FColumns; }
  void SetColumns(int v) { FColumns = v; }

  // A person clicks the item's button (nothing happens when the group or the form is disabled).
  virtual void ClickItem(int index);

  // A click gives the group focus, and arrow keys are passed to DefaultKeyDown, which moves the
  // choice.
  bool FocusOnClick() const override { return true; }
  bool WantsArrows() const override { return true; }
  void DefaultKeyDown(Word& Key, TShiftState Shift) override;
  std::string DumpState() const override;
  bool SetTextProp(const std::string& name, const std::string& value) override;
  bool GetTextProp(const std::string& name, std::string& value) const override;

protected:
  // Whether the user may change the choice now (data-aware groups also ask their dataset).
  virtual bool CanModify() { return true; }

private:
  TLineList FItems;
  // Held at -1 or at a valid item index by SetItemIndex, the items' change handler and the Items
  // text property.
  int FItemIndex = -1;
  int FColumns = 1;
};

class TRadioGroup : public TCustomRadioGroup {
public:
  using TCustomRadioGroup::TCustomRadioGroup;
  const char* ClassName() const override { return "TRadioGroup"; }
};

// Has no behaviour of its own beyond the class name.
class TSplitter : public TGraphicControl {
public:
  explicit TSplitter(TComponent* AOwner) : TGraphicControl(AOwner) {}
  const char* ClassName() const override { return "TSplitter"; }
};

} // namespace kelda
