#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/report/report_viewer.h"

using namespace kelda;

namespace {

// A report of three pages: three title-and-summary bands of 1000 px each.
struct ThreePages {
  ThreePages() {
    report.CreateBand(TBandType::Title, "a", 1000);
    report.CreateBand(TBandType::Detail, "b", 1000);
    report.CreateBand(TBandType::Summary, "c", 1000);
    viewer.ClientWidth = 860;
    viewer.ClientHeight = 600;
    viewer.SetReport(&report);
    viewer.OnPageChange = [this](TObject*) { pages.push_back(viewer.AbsolutePageNo()); };
    viewer.OnStatusChange = [this](TObject*) { statuses.push_back(viewer.Status()); };
  }
  TReport report{nullptr};
  TReportViewer viewer{nullptr};
  std::vector<int> pages;
  std::vector<std::string> statuses;
};

TEST(ReportViewer, GeneratesOnceAndNavigatesThePages) {
  ThreePages v;
  EXPECT_EQ(v.viewer.PageCount(), 0);
  v.viewer.Generate();
  EXPECT_EQ(v.viewer.PageCount(), 3);
  EXPECT_EQ(v.viewer.AbsolutePageNo(), 1);
  int prepared = 0;
  v.report.BeforePrint = [&](TReport*, bool&) { ++prepared; };
  v.viewer.Generate(); // already generated
  EXPECT_EQ(prepared, 0);

  v.viewer.NextPage();
  v.viewer.LastPage();
  v.viewer.NextPage(); // stays on the last page
  v.viewer.PriorPage();
  v.viewer.FirstPage();
  v.viewer.PriorPage(); // stays on the first page
  v.viewer.GotoPage(3);
  v.viewer.GotoPage(99);
  v.viewer.GotoPage(0);
  EXPECT_EQ(v.pages, (std::vector<int>{1, 2, 3, 2, 1, 3, 1}));
  EXPECT_EQ(v.statuses.back(), "Página 1 de 3");
  EXPECT_EQ(v.statuses.front(), "Página 1 de 3");
  EXPECT_EQ(v.statuses[1], "Página 2 de 3");
}

TEST(ReportViewer, ZoomChoices) {
  ThreePages v;
  EXPECT_TRUE(v.viewer.PagePicture().Empty());
  v.viewer.Generate();
  struct Case {
    TZoomSetting setting;
    int percent; // for zsPercentage
    double zoom;
  };
  const Case cases[] = {
      {TZoomSetting::zsPageWidth, 0, (860.0 - 60) / 794 * 100},
      {TZoomSetting::zsWholePage, 0, (600.0 - 60) / 1123 * 100},
      {TZoomSetting::zs100Percent, 0, 100},
      {TZoomSetting::zsPercentage, 10, 10},
      {TZoomSetting::zsPercentage, 25, 25},
      {TZoomSetting::zsPercentage, 50, 50},
      {TZoomSetting::zsPercentage, 75, 75},
      {TZoomSetting::zsPercentage, 100, 100}, // the same zoom as the normal size
      {TZoomSetting::zsPercentage, 150, 150},
  };
  for (const Case& c : cases) {
    if (c.setting == TZoomSetting::zsPercentage)
      v.viewer.SetZoomPercentage(c.percent);
    else
      v.viewer.SetZoomSetting(c.setting);
    EXPECT_DOUBLE_EQ(v.viewer.ZoomPercentage(), c.zoom) << static_cast<int>(c.setting) << " " << c.percent;
    EXPECT_EQ(v.viewer.ZoomSetting(), c.setting);
  }
  v.viewer.SetZoomPercentage(50);
  EXPECT_EQ(v.viewer.PagePicture().Width(), 397); // the page shown at the zoom
}

TEST(ReportViewer, ScrollingByStepsAndTheEdgesOfThePage) {
  ThreePages v;
  v.viewer.Generate();
  v.viewer.SetZoomSetting(TZoomSetting::zs100Percent);
  // 1123 px of page and 60 of dead space in a view 600 high.
  EXPECT_EQ(v.viewer.MaxVert(), 1183 - 600);
  EXPECT_EQ(v.viewer.MaxHorz(), 0); // 854 px wide: it fits
  EXPECT_TRUE(v.viewer.AtTop());
  v.viewer.ScrollVert(10);
  EXPECT_EQ(v.viewer.VertPosition(), 80);
  v.viewer.ScrollVert(-1);
  EXPECT_EQ(v.viewer.VertPosition(), 72);
  v.viewer.ScrollVert(1000);
  EXPECT_TRUE(v.viewer.AtBottom());
  EXPECT_EQ(v.viewer.VertPosition(), v.viewer.MaxVert());
  v.viewer.ScrollToTop();
  EXPECT_TRUE(v.viewer.AtTop());
  v.viewer.ScrollToBottom();

  // At the bottom of page 1 the next page shows from its top; back on page 1 the bottom can be shown again.
  v.viewer.NextPage();
  EXPECT_EQ(v.viewer.AbsolutePageNo(), 2);
  EXPECT_TRUE(v.viewer.AtTop());
  v.viewer.PriorPage();
  v.viewer.ScrollToBottom();
  EXPECT_EQ(v.viewer.AbsolutePageNo(), 1);
  EXPECT_TRUE(v.viewer.AtBottom());

  v.viewer.SetZoomPercentage(150);
  v.viewer.ScrollHorz(3);
  EXPECT_EQ(v.viewer.HorzPosition(), 24);
  v.viewer.ScrollHorz(-10);
  EXPECT_EQ(v.viewer.HorzPosition(), 0);
  // Zooming out keeps the position within the smaller page.
  v.viewer.ScrollVert(1000);
  v.viewer.SetZoomSetting(TZoomSetting::zsWholePage);
  EXPECT_EQ(v.viewer.VertPosition(), 0);
  EXPECT_TRUE(v.viewer.AtBottom());
}

TEST(ReportViewer, ForgetsAReportThatIsFreed) {
  auto* report = new TReport(nullptr);
  report->CreateBand(TBandType::Title, "a", 10);
  TReportViewer viewer(nullptr);
  viewer.SetReport(report);
  viewer.Generate();
  EXPECT_EQ(viewer.PageCount(), 1);
  report->Free();
  EXPECT_EQ(viewer.Report(), nullptr);
  EXPECT_EQ(viewer.PageCount(), 0);
  viewer.NextPage(); // nothing to show
  viewer.Print();
}

} // namespace
