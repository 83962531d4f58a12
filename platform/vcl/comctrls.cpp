/*
 * Tab sheets join a page control through SetPageControl, which reparents them and appends them to
 * the page list. InsertPage hides each added page, and a page added while none is active becomes
 * active. Sheet and control keep pointers to each other, and whichever side is destroyed first
 * clears them. SetActivePage is the code path and raises only OnShow and OnHide, while ChoosePage
 * adds the OnChanging veto and OnChange. The status, progress and tool bars hold plain state, and
 * the progress bar's setters keep Min <= Position <= Max.
 */
#include "platform/vcl/comctrls.h"

#include "platform/vcl/forms.h"

#include <algorithm>

namespace kelda {

TTabSheet::TTabSheet(TComponent* AOwner) : TWinControl(AOwner) {
  // A sheet stays hidden until its page control makes it the active page.
  FVisible = false;
}

TTabSheet::~TTabSheet() {
  if (FPageControl)
    FPageControl->RemovePage(this);
}

void TTabSheet::SetPageControl(TPageControl* pages) {
  if (pages == FPageControl)
    return;
  // Leaving the old control first may make another of its pages active there.
  if (FPageControl)
    FPageControl->RemovePage(this);
  SetParent(pages);
  if (pages)
    pages->InsertPage(this);
}

int TTabSheet::PageIndex() const {
  if (!FPageControl)
    return -1;
  auto& pages = FPageControl->FPages;
  return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

std::string TTabSheet::DumpState() const {
  std::string s;
  if (FPageControl && FPageControl->ActivePage() == this)
    s = "Active";
  if (!FTabVisible)
    s += s.empty() ? "TabHidden" : " TabHidden";
  return s;
}

TPageControl::TPageControl(TComponent* AOwner) : TWinControl(AOwner) {
  SetTabStop(true);
}

TPageControl::~TPageControl() {
  DestroyComponents();
  // Cleared so that sheets freed afterwards by the window-control destructor skip RemovePage on
  // this dying control.
  for (TTabSheet* page : FPages)
    page->FPageControl = nullptr;
  FPages.clear();
  FActivePage = nullptr;
}

void TPageControl::InsertPage(TTabSheet* page) {
  page->FPageControl = this;
  FPages.push_back(page);
  page->FVisible = false;
  if (!FActivePage)
    SetActivePage(page);
}

void TPageControl::RemovePage(TTabSheet* page) {
  auto it = std::find(FPages.begin(), FPages.end(), page);
  if (it == FPages.end())
    return;
  // The successor is found before the erase because FindNextPage needs the page's position; with a
  // single page it returns the page itself, hence the check below.
  TTabSheet* next = page == FActivePage ? FindNextPage(page, true, false) : FActivePage;
  FPages.erase(it);
  page->FPageControl = nullptr;
  if (page == FActivePage) {
    // Clearing first makes SetActivePage see no old page, so the removed sheet gets no OnHide and
    // no focus move.
    FActivePage = nullptr;
    SetActivePage(next == page ? nullptr : next);
  }
}

void TPageControl::SetActivePage(TTabSheet* page) {
  if (page && page->FPageControl != this)
    return;
  if (page == FActivePage)
    return;
  TCustomForm* form = ParentForm();
  TTabSheet* old = FActivePage;
  // The focus leaves a page that is being hidden; it goes to the page control, as the original did.
  bool focusInside = form && old && form->ActiveControl() && old->ContainsControl(form->ActiveControl());
  // focusInside is taken before any visibility changes; the new page is shown before the old one
  // is hidden and before either event runs.
  if (page)
    page->FVisible = true;
  FActivePage = page;
  if (old) {
    old->FVisible = false;
    if (focusInside) {
      if (CanFocus())
        form->SetActiveControl(this);
      else
        form->DefocusControl();
    }
    if (old->OnHide && !Loading())
      old->OnHide(old);
  }
  if (page && page->OnShow && !Loading())
    page->OnShow(page);
}

int TPageControl::ActivePageIndex() const {
  return FActivePage ? FActivePage->PageIndex() : -1;
}

void TPageControl::SetActivePageIndex(int index) {
  // An index out of range deactivates every page.
  SetActivePage(index >= 0 && index < PageCount() ? FPages[static_cast<std::size_t>(index)] : nullptr);
}

TTabSheet* TPageControl::FindNextPage(TTabSheet* current, bool goForward, bool checkTabVisible) const {
  if (FPages.empty())
    return nullptr;
  auto n = static_cast<std::ptrdiff_t>(FPages.size());
  std::ptrdiff_t start = std::find(FPages.begin(), FPages.end(), current) - FPages.begin();
  // A current page not in the list (null included) starts the walk so the first step lands on the
  // first page going forward, or on the last going back.
  if (start == n)
    start = goForward ? n - 1 : 0;
  std::ptrdiff_t i = start;
  for (std::ptrdiff_t step = 0; step < n; ++step) {
    i = goForward ? (i + 1) % n : (i - 1 + n) % n;
    TTabSheet* page = FPages[static_cast<std::size_t>(i)];
    if (!checkTabVisible || page->TabVisible())
      return page;
  }
  return nullptr;
}

void TPageControl::SelectNextPage(bool goForward, bool checkTabVisible) {
  // The test against FActivePage skips the case where the walk came back round to the active page.
  if (TTabSheet* page = FindNextPage(FActivePage, goForward, checkTabVisible); page && page != FActivePage)
    ChoosePage(page);
}

bool TPageControl::ChoosePage(TTabSheet* page) {
  if (!page || page->FPageControl != this || !page->TabVisible() || page == FActivePage)
    return false;
  bool allow = true;
  if (OnChanging)
    OnChanging(this, allow);
  if (!allow)
    return false;
  SetActivePage(page);
  if (OnChange)
    OnChange(this);
  return true;
}

std::string TPageControl::DumpState() const {
  return "ActivePage=" + (FActivePage ? FActivePage->Name() : std::string("(none)"));
}

TStatusBar::TStatusBar(TComponent* AOwner) : TWinControl(AOwner) {
  SetAlign(alBottom);
}

std::string TStatusBar::DumpState() const {
  if (FSimplePanel)
    return "SimpleText='" + FSimpleText + "'";
  std::string s;
  for (const TStatusPanel& p : FPanels)
    s += (s.empty() ? "'" : " '") + p.Text + "'";
  return s;
}

TProgressBar::TProgressBar(TComponent* AOwner) : TWinControl(AOwner) {}

void TProgressBar::SetMin(int v) {
  // Raising Min above Max drags Max along, and Position is re-clamped: with Min 0, Max 100 and
  // Position 50, SetMin(150) gives Max 150 and Position 150.
  FMin = v;
  if (FMax < FMin)
    FMax = FMin;
  SetPosition(FPosition);
}

void TProgressBar::SetMax(int v) {
  FMax = v;
  if (FMin > FMax)
    FMin = FMax;
  SetPosition(FPosition);
}

void TProgressBar::SetPosition(int v) {
  // std::clamp needs FMin <= FMax, which SetMin and SetMax keep.
  FPosition = std::clamp(v, FMin, FMax);
}

std::string TProgressBar::DumpState() const {
  return "Position=" + std::to_string(FPosition) + " of " + std::to_string(FMin) + ".." + std::to_string(FMax);
}

TToolBar::TToolBar(TComponent* AOwner) : TWinControl(AOwner) {
  SetAlign(alTop);
}

} // namespace kelda
