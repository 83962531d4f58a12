#pragma once
// Page controls with tab sheets, status bars and tool bars.

#include "platform/vcl/controls.h"

#include <string>
#include <vector>

namespace kelda {

class TPageControl;

// A page of a page control. Only the active page is showing, so controls on the other pages cannot take
// the focus.
class TTabSheet : public TWinControl {
public:
  explicit TTabSheet(TComponent* AOwner);
  ~TTabSheet() override;
  const char* ClassName() const override { return "TTabSheet"; }

  TPageControl* PageControl() const { return FPageControl; }
  void SetPageControl(TPageControl* pages);
  // A sheet whose tab is not visible cannot be chosen by a person; code may still activate it.
  bool TabVisible() const { return FTabVisible; }
  void SetTabVisible(bool v) { FTabVisible = v; }
  int PageIndex() const;
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int v) { FImageIndex = v; }

  TNotifyEvent OnShow;
  TNotifyEvent OnHide;

  bool FocusOnClick() const override { return false; }
  std::string DumpState() const override;

private:
  friend class TPageControl;
  TPageControl* FPageControl = nullptr;
  bool FTabVisible = true;
  int FImageIndex = -1;
};

using TTabChangingEvent = std::function<void(TObject* Sender, bool& AllowChange)>;

class TPageControl : public TWinControl {
public:
  explicit TPageControl(TComponent* AOwner);
  ~TPageControl() override;
  const char* ClassName() const override { return "TPageControl"; }

  int PageCount() const { return static_cast<int>(FPages.size()); }
  TTabSheet* Pages(int index) const { return FPages.at(static_cast<std::size_t>(index)); }
  TTabSheet* ActivePage() const { return FActivePage; }
  // By code: no OnChanging or OnChange, as in the original.
  void SetActivePage(TTabSheet* page);
  int ActivePageIndex() const;
  void SetActivePageIndex(int index);
  // The next or previous page whose tab is visible, wrapping around.
  TTabSheet* FindNextPage(TTabSheet* current, bool goForward, bool checkTabVisible) const;
  void SelectNextPage(bool goForward, bool checkTabVisible = true);

  // A person chooses a tab: OnChanging may refuse; then the page changes and OnChange runs.
  bool ChoosePage(TTabSheet* page);

  TTabChangingEvent OnChanging;
  TNotifyEvent OnChange;

  std::string DumpState() const override;

private:
  friend class TTabSheet;
  void InsertPage(TTabSheet* page);
  void RemovePage(TTabSheet* page);
  std::vector<TTabSheet*> FPages;
  TTabSheet* FActivePage = nullptr;
};

class TStatusPanel {
public:
  std::string Text;
  int Width = 50;
};

class TStatusBar : public TWinControl {
public:
  explicit TStatusBar(TComponent* AOwner);
  const char* ClassName() const override { return "TStatusBar"; }

  std::vector<TStatusPanel>& Panels() { return FPanels; }
  const std::vector<TStatusPanel>& Panels() const { return FPanels; }
  bool SimplePanel() const { return FSimplePanel; }
  void SetSimplePanel(bool v) { FSimplePanel = v; }
  const std::string& SimpleText() const { return FSimpleText; }
  void SetSimpleText(const std::string& v) { FSimpleText = v; }

  bool FocusOnClick() const override { return false; }
  std::string DumpState() const override;

private:
  std::vector<TStatusPanel> FPanels;
  bool FSimplePanel = false;
  std::string FSimpleText;
};

// A bar filled from Min to Max by Position; StepIt advances it by Step, never beyond Max.
class TProgressBar : public TWinControl {
public:
  explicit TProgressBar(TComponent* AOwner);
  const char* ClassName() const override { return "TProgressBar"; }

  int Min() const { return FMin; }
  void SetMin(int v);
  int Max() const { return FMax; }
  void SetMax(int v);
  int Position() const { return FPosition; }
  // Kept within Min and Max.
  void SetPosition(int v);
  int Step() const { return FStep; }
  void SetStep(int v) { FStep = v; }
  void StepIt() { SetPosition(FPosition + FStep); }
  void StepBy(int delta) { SetPosition(FPosition + delta); }

  bool FocusOnClick() const override { return false; }
  std::string DumpState() const override;

private:
  int FMin = 0;
  int FMax = 100;
  int FPosition = 0;
  int FStep = 1;
};

class TToolBar : public TWinControl {
public:
  explicit TToolBar(TComponent* AOwner);
  const char* ClassName() const override { return "TToolBar"; }

  int ButtonWidth() const { return FButtonWidth; }
  void SetButtonWidth(int v) { FButtonWidth = v; }
  int ButtonHeight() const { return FButtonHeight; }
  void SetButtonHeight(int v) { FButtonHeight = v; }
  bool Flat() const { return FFlat; }
  void SetFlat(bool v) { FFlat = v; }
  bool ShowCaptions() const { return FShowCaptions; }
  void SetShowCaptions(bool v) { FShowCaptions = v; }
  bool FocusOnClick() const override { return false; }

private:
  int FButtonWidth = 23;
  int FButtonHeight = 22;
  bool FFlat = false;
  bool FShowCaptions = false;
};

} // namespace kelda
