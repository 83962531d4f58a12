/*
 * Drives a paged preview of a TReport. SetReport attaches a report and resets all state, and
 * Generate prepares it once. Every navigation call goes through ShowPage, which clamps the page
 * and raises OnPageChange and OnStatusChange. Zoom is worked out on demand from the setting and
 * the client size, and zoom and scroll changes go through ClampScroll to keep positions within
 * range.
 */
#include "platform/report/report_viewer.h"

#include <algorithm>
#include <cmath>

namespace kelda {

TReportViewer::TReportViewer(TComponent* AOwner) : TComponent(AOwner) {}

void TReportViewer::Notification(TComponent* component, TOperation operation) {
  // Clears the reference when the attached report is being removed, so no later call reaches it.
  if (operation == TOperation::opRemove && component == FReport) {
    FReport = nullptr;
    FGenerated = false;
    FPage = 0;
  }
  TComponent::Notification(component, operation);
}

void TReportViewer::SetReport(TReport* report) {
  if (report == FReport)
    return;
  // The free notification moves to the new report, so Notification hears only of the one held.
  if (FReport)
    FReport->RemoveFreeNotification(this);
  FReport = report;
  if (FReport)
    FReport->FreeNotification(this);
  // A new report must be generated again before any page shows.
  FGenerated = false;
  FPage = 0;
  FVert = FHorz = 0;
}

void TReportViewer::Generate() {
  if (FGenerated || !FReport)
    return;
  FReport->Prepare();
  FGenerated = true;
  // FPage 0 makes ShowPage(1) differ from the current page, so the page event and status fire.
  FPage = 0;
  if (PageCount() > 0)
    ShowPage(1);
  else
    SetStatus("Nenhuma página");
}

int TReportViewer::PageCount() const {
  // Zero before Generate, which makes navigation and PagePicture do nothing.
  return FGenerated && FReport ? FReport->PageCount() : 0;
}

void TReportViewer::SetStatus(const std::string& status) {
  // Only a real change raises OnStatusChange.
  if (status == FStatus)
    return;
  FStatus = status;
  if (OnStatusChange)
    OnStatusChange(this);
}

void TReportViewer::ShowPage(int page) {
  if (PageCount() == 0)
    return;
  // With 7 pages, GotoPage(0) shows page 1, and NextPage on page 7 stays there and raises nothing.
  // A new page starts at the top, but the horizontal position is kept.
  page = std::clamp(page, 1, PageCount());
  if (page == FPage)
    return;
  FPage = page;
  FVert = 0;
  if (OnPageChange)
    OnPageChange(this);
  SetStatus("Página " + std::to_string(FPage) + " de " + std::to_string(PageCount()));
}

void TReportViewer::FirstPage() {
  ShowPage(1);
}
void TReportViewer::PriorPage() {
  ShowPage(FPage - 1);
}
void TReportViewer::NextPage() {
  ShowPage(FPage + 1);
}
void TReportViewer::LastPage() {
  ShowPage(PageCount());
}
void TReportViewer::GotoPage(int page) {
  ShowPage(page);
}

void TReportViewer::SetZoomSetting(TZoomSetting setting) {
  FZoomSetting = setting;
  if (setting == TZoomSetting::zs100Percent)
    FPercent = 100;
  // The maximum scroll positions depend on the zoom, so the current ones are clamped again.
  ClampScroll();
}

void TReportViewer::SetZoomPercentage(int percent) {
  FZoomSetting = TZoomSetting::zsPercentage;
  FPercent = std::max(percent, 1);
  ClampScroll();
}

double TReportViewer::PageWidth() const {
  return FReport ? FReport->PageWidth() : 794;
}
double TReportViewer::PageHeight() const {
  return FReport ? FReport->PageHeight() : 1123;
}

double TReportViewer::ZoomPercentage() const {
  // With an 800x600 client, 30 dead space and a 794x1123 page, byWidth = 740/794*100 ≈ 93.2 and
  // byHeight = 540/1123*100 ≈ 48.1, so zsWholePage gives 48.1. The max with 1.0 keeps a tiny
  // client from giving zero or a negative zoom.
  const double byWidth = std::max(1.0, ClientWidth - 2.0 * DeadSpace) / PageWidth() * 100;
  const double byHeight = std::max(1.0, ClientHeight - 2.0 * DeadSpace) / PageHeight() * 100;
  switch (FZoomSetting) {
  case TZoomSetting::zsPageWidth:
    return byWidth;
  case TZoomSetting::zsWholePage:
    return std::min(byWidth, byHeight);
  case TZoomSetting::zs100Percent:
    return 100;
  case TZoomSetting::zsPercentage:
    return FPercent;
  }
  return 100;
}

int TReportViewer::MaxVert() const {
  const double content = PageHeight() * ZoomPercentage() / 100 + 2.0 * DeadSpace;
  // At 100% with the defaults, 1123 + 60 = 1183, and minus 600 gives 583. The result is zero when
  // the zoomed page fits.
  return std::max(0, static_cast<int>(std::ceil(content)) - ClientHeight);
}

int TReportViewer::MaxHorz() const {
  const double content = PageWidth() * ZoomPercentage() / 100 + 2.0 * DeadSpace;
  return std::max(0, static_cast<int>(std::ceil(content)) - ClientWidth);
}

void TReportViewer::ClampScroll() {
  FVert = std::clamp(FVert, 0, MaxVert());
  FHorz = std::clamp(FHorz, 0, MaxHorz());
}

void TReportViewer::ScrollVert(int steps) {
  FVert += steps * ScrollStep;
  ClampScroll();
}

void TReportViewer::ScrollHorz(int steps) {
  FHorz += steps * ScrollStep;
  ClampScroll();
}

void TReportViewer::ScrollToTop() {
  // Needs no clamp, since MaxVert is never below 0.
  FVert = 0;
}
void TReportViewer::ScrollToBottom() {
  FVert = MaxVert();
}

TRasterImage TReportViewer::PagePicture() const {
  if (PageCount() == 0)
    return {};
  // The second argument is 96 scaled by the zoom, so 48 at 50%.
  return FReport->PagePicture(FPage, 96 * ZoomPercentage() / 100);
}

void TReportViewer::Print() {
  if (FReport)
    FReport->Print();
}

} // namespace kelda
