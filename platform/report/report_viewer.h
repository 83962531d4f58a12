#pragma once
// The report viewer behind the preview form: it generates the report once, shows one page at a time at a
// zoom, scrolls over it and tells its page and status changes. Sizes are screen pixels; the page sits in
// DeadSpace pixels of margin on every side.

#include <functional>
#include <string>

#include "platform/report/report.h"

namespace kelda {

enum class TZoomSetting { zsWholePage, zsPageWidth, zs100Percent, zsPercentage };

class TReportViewer : public TComponent {
public:
  explicit TReportViewer(TComponent* AOwner);
  const char* ClassName() const override { return "TReportViewer"; }

  TReport* Report() const { return FReport; }
  void SetReport(TReport* report);

  // The visible area of the viewer.
  int ClientWidth = 800;
  int ClientHeight = 600;
  int DeadSpace = 30;
  // One scroll step: the scroll bar's own increment.
  int ScrollStep = 8;

  TNotifyEvent OnPageChange;
  TNotifyEvent OnStatusChange;

  // Lays the report out, once; later calls do nothing until another report is given.
  void Generate();
  bool Generated() const { return FGenerated; }
  int PageCount() const;
  int AbsolutePageNo() const { return FPage; }
  std::string Status() const { return FStatus; }

  void FirstPage();
  void PriorPage();
  void NextPage();
  void LastPage();
  // Pages outside 1..PageCount are clamped to the nearest one.
  void GotoPage(int page);

  TZoomSetting ZoomSetting() const { return FZoomSetting; }
  void SetZoomSetting(TZoomSetting setting);
  // A percentage zoom (sets zsPercentage).
  void SetZoomPercentage(int percent);
  // The zoom in force, in percent of the page's own size.
  double ZoomPercentage() const;

  // Scrolling in pixels of the zoomed page with its dead space.
  int VertPosition() const { return FVert; }
  int HorzPosition() const { return FHorz; }
  int MaxVert() const;
  int MaxHorz() const;
  void ScrollVert(int steps); // positive: down
  void ScrollHorz(int steps); // positive: right
  void ScrollToTop();
  void ScrollToBottom();
  bool AtTop() const { return FVert <= 0; }
  bool AtBottom() const { return FVert >= MaxVert(); }

  // The page shown, as a picture at the zoom in force (empty before Generate).
  TRasterImage PagePicture() const;

  // Prints the report that is shown.
  void Print();

protected:
  void Notification(TComponent* component, TOperation operation) override;

private:
  void ShowPage(int page);
  void SetStatus(const std::string& status);
  void ClampScroll();
  double PageWidth() const;
  double PageHeight() const;

  TReport* FReport = nullptr;
  bool FGenerated = false;
  int FPage = 0;
  TZoomSetting FZoomSetting = TZoomSetting::zsPageWidth;
  int FPercent = 100;
  int FVert = 0, FHorz = 0;
  std::string FStatus;
};

} // namespace kelda
