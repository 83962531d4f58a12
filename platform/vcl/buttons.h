#pragma once
// Speed buttons: the flat tool-bar buttons of the forms. They never take the focus, so clicking one leaves
// the focused edit as it is (its exit handler does not run).

#include "platform/vcl/controls.h"
#include "platform/vcl/graphics.h"

namespace kelda {

enum class TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
using enum TButtonLayout;

class TSpeedButton : public TGraphicControl {
public:
  explicit TSpeedButton(TComponent* AOwner);
  const char* ClassName() const override { return "TSpeedButton"; }

  bool Flat() const { return FFlat; }
  void SetFlat(bool v) { FFlat = v; }
  bool Down() const { return FDown; }
  void SetDown(bool v);
  int GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int v) { FGroupIndex = v; }
  bool AllowAllUp() const { return FAllowAllUp; }
  void SetAllowAllUp(bool v) { FAllowAllUp = v; }
  TButtonLayout Layout() const { return FLayout; }
  void SetLayout(TButtonLayout v) { FLayout = v; }
  TPicture& Glyph() { return FGlyph; }
  int NumGlyphs() const { return FNumGlyphs; }
  void SetNumGlyphs(int v) { FNumGlyphs = v; }

  // A person's click: a grouped button goes down (or up, when all may be up), then Click.
  void MouseClick() override;
  std::string DumpState() const override;

private:
  bool FFlat = false;
  bool FDown = false;
  int FGroupIndex = 0;
  bool FAllowAllUp = false;
  TButtonLayout FLayout = blGlyphLeft;
  TPicture FGlyph;
  int FNumGlyphs = 1;
};

} // namespace kelda
