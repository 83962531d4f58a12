// The faces the pages are drawn in, on machines of other fonts: a certificate, a transit guide, a slip and a
// banded report through kelda-host, under a fontconfig configuration of the DejaVu fonts only and one of no font
// at all, draw every glyph where the build machine draws it, in the same face (read from the PDFs' own drawing,
// not their text layer), from the fonts folder the build carries. Without that folder a stand-in face, or none,
// refuses each of them by name, with the database and the output folder as they were.

#include "tests/host_tool/host_program.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/fixtures/pdf_glyphs.h"

using namespace kelda;
using namespace kelda::testing_host_tool;
using ::testing::HasSubstr;

namespace {

constexpr const char* kCertificate = "ex_impressao_certificado_sanitario_quelmar";
constexpr const char* kGuide = "ex_impressao_guia_transito_tessalca";

// A variable of the environment set for the programs a scope runs, and put back after.
class ScopedVariable {
public:
  ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* before = std::getenv(name))
      before_ = before;
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  ~ScopedVariable() {
    if (before_)
      ::setenv(name_, before_->c_str(), 1);
    else
      ::unsetenv(name_);
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
  const char* name_;
  std::optional<std::string> before_;
};

// A machine's fonts: the fontconfig configuration it reads (none: the build machine's own).
struct Machine {
  const char* Name;
  std::optional<std::string> Fontconfig;
};

enum class Drawing { Certificate, Guide, Slip, Report };
constexpr Drawing kDrawings[] = {Drawing::Certificate, Drawing::Guide, Drawing::Slip, Drawing::Report};

const char* NameOf(Drawing d) {
  switch (d) {
  case Drawing::Certificate:
    return "certificate";
  case Drawing::Guide:
    return "transit guide";
  case Drawing::Slip:
    return "slip";
  case Drawing::Report:
    return "banded report";
  }
  return "";
}

// Every glyph drawn, file by file (in the order of their names) and page by page: its character, origin, size and
// face (the subset's tag left out). A digit stands as '#': the slips' names and the report's time of printing are the
// clock's, and every digit of these faces takes the same room.
std::vector<std::string> DrawnGlyphs(const fs::path& folder) {
  std::vector<std::string> drawn;
  std::vector<fs::path> pdfs;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder))
    if (e.path().extension() == ".pdf")
      pdfs.push_back(e.path());
  std::sort(pdfs.begin(), pdfs.end());
  for (std::size_t file = 0; file < pdfs.size(); ++file) {
    const fs::path& pdf = pdfs[file];
    int n = 0;
    for (const test::pdf::Page& page : test::pdf::ReadPdf(pdf)) {
      ++n;
      for (const test::pdf::Glyph& g : page.Glyphs) {
        const std::size_t tag = g.Font.find('+');
        char place[96];
        std::snprintf(place, sizeof place, "%zu %d %.2f %.2f %.2f ", file, n, g.X, g.Baseline, g.Size);
        const bool digit = g.Text.size() == 1 && g.Text[0] >= '0' && g.Text[0] <= '9';
        drawn.push_back(place + (digit ? std::string("#") : g.Text) + " " +
                        (tag == std::string::npos ? g.Font : g.Font.substr(tag + 1)));
      }
    }
  }
  return drawn;
}

bool IsEmptyOrAbsent(const fs::path& folder) {
  return !fs::exists(folder) || fs::is_empty(folder);
}

class DrawingFonts : public HostProgram {
protected:
  DrawingFonts() : HostProgram("fonts") {
    WriteConfig("dejavu.conf", "<dir>/usr/share/fonts/truetype/dejavu</dir>");
    WriteConfig("none.conf", "");
    fs::create_directories(dir_ / "no-fonts");
  }

  void WriteConfig(const std::string& name, const std::string& dirs) const {
    std::ofstream(dir_ / name) << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>"
                               << dirs << "<cachedir>" << (dir_ / "cache").string() << "</cachedir></fontconfig>\n";
  }
  std::string Config(const char* name) const { return (dir_ / name).string(); }

  std::string DatabaseOf(const std::string& machine) const { return (dir_ / machine / "db").string(); }
  void InitDemoAt(const std::string& db) const {
    std::ostringstream out, err;
    ASSERT_EQ(host_tool::RunInit(db, true, out, err), 0) << err.str();
  }

  // The command that draws it into the folder.
  static std::vector<std::string> Command(Drawing d, const std::string& db, const fs::path& out) {
    switch (d) {
    case Drawing::Certificate:
      return {"print",           "--db", db,      "--layout",  kCertificate, "--orders", "5001,5002,5003",
              "--document-kind", "C",    "--out", out.string()};
    case Drawing::Guide:
      return {"print",           "--db", db,      "--layout",  kGuide, "--orders", "5101",
              "--document-kind", "G",    "--out", out.string()};
    case Drawing::Slip: {
      const char* source = std::getenv("KELDA_SOURCE_DIR");
      const std::string titles = std::string(source != nullptr ? source : ".") + "/erp/demo/boletos/titulos-341.json";
      return {"slips", "--bank", "341", "--titles", titles, "--pdf", out.string()};
    }
    case Drawing::Report:
      return {"listing", "--db", db, "--out", (out / "listagem.pdf").string()};
    }
    return {};
  }

  // The drawing run on the machine, with the fonts folder the build carries or the one named.
  Outcome Draw(Drawing d, const Machine& machine, const std::string& db, const fs::path& out,
               const std::optional<std::string>& fontsFolder = std::nullopt) const {
    const ScopedVariable fontconfig("FONTCONFIG_FILE", machine.Fontconfig);
    const ScopedVariable fonts("KELDA_FONTS_DIR", fontsFolder);
    return Host(Command(d, db, out));
  }
};

TEST_F(DrawingFonts, EveryPageIsDrawnInItsFacesWhateverFontsTheMachineHas) {
  const std::vector<Machine> machines = {
      {"build", std::nullopt}, {"dejavu", Config("dejavu.conf")}, {"none", Config("none.conf")}};
  std::vector<std::vector<std::string>> expected;
  for (const Machine& machine : machines) {
    SCOPED_TRACE(machine.Name);
    const std::string db = DatabaseOf(machine.Name);
    InitDemoAt(db);
    for (std::size_t i = 0; i < std::size(kDrawings); ++i) {
      SCOPED_TRACE(NameOf(kDrawings[i]));
      const fs::path out = dir_ / machine.Name / "out" / std::to_string(i);
      const Outcome run = Draw(kDrawings[i], machine, db, out);
      ASSERT_EQ(run.Code, 0) << run.Err;
      EXPECT_EQ(run.Err.find("Fontconfig"), std::string::npos) << run.Err;
      std::vector<std::string> drawn = DrawnGlyphs(out);
      if (expected.size() <= i) {
        // The build machine's pages: texts, every one in a Liberation face.
        EXPECT_GT(drawn.size(), 100u);
        for (const std::string& glyph : drawn)
          ASSERT_THAT(glyph, HasSubstr(" Liberation")) << glyph;
        expected.push_back(std::move(drawn));
      } else {
        EXPECT_EQ(drawn, expected[i]);
      }
    }
  }
  // Without the build's fonts folder the build machine's own Liberation fonts draw the same pages.
  const Machine build = machines.front();
  const std::string db = DatabaseOf("system");
  InitDemoAt(db);
  for (std::size_t i = 0; i < std::size(kDrawings); ++i) {
    SCOPED_TRACE(NameOf(kDrawings[i]));
    const fs::path out = dir_ / "system" / "out" / std::to_string(i);
    const Outcome run = Draw(kDrawings[i], build, db, out, (dir_ / "no-fonts").string());
    ASSERT_EQ(run.Code, 0) << run.Err;
    EXPECT_EQ(DrawnGlyphs(out), expected[i]);
  }
}

TEST_F(DrawingFonts, WithoutTheFontsFolderAStandInFaceRefusesEachDrawingAndLeavesNothing) {
  struct Case {
    Machine On;
    const char* Says;
  };
  const Case cases[] = {{{"dejavu", Config("dejavu.conf")}, "sairia \"DejaVu"},
                        {{"none", Config("none.conf")}, "nem fonte alguma"}};
  InitDemo();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.On.Name);
    for (std::size_t i = 0; i < std::size(kDrawings); ++i) {
      SCOPED_TRACE(NameOf(kDrawings[i]));
      const fs::path out = dir_ / c.On.Name / std::to_string(i);
      const Outcome run = Draw(kDrawings[i], c.On, Db(), out, (dir_ / "no-fonts").string());
      EXPECT_EQ(run.Code, 1) << run.Out;
      EXPECT_THAT(run.Err, HasSubstr("A fonte \"Liberation "));
      EXPECT_THAT(run.Err, HasSubstr(c.Says));
      EXPECT_THAT(run.Err, HasSubstr("Instale o pacote fonts-liberation"));
      EXPECT_TRUE(IsEmptyOrAbsent(out)) << out;
    }
  }
  // No refused print took a number or marked a batch: the first print is the certificate's number 1, on its
  // batches, and the guide's number 2.
  const Machine build{"build", std::nullopt};
  const Outcome certificate = Draw(Drawing::Certificate, build, Db(), dir_ / "after" / "certificate");
  ASSERT_EQ(certificate.Code, 0) << certificate.Err;
  EXPECT_THAT(certificate.Out, HasSubstr(std::string(kCertificate) + ": 1 page, document C 1\n"));
  EXPECT_THAT(certificate.Out, HasSubstr("batches marked: 901, 902, 903\n"));
  const Outcome guide = Draw(Drawing::Guide, build, Db(), dir_ / "after" / "guide");
  ASSERT_EQ(guide.Code, 0) << guide.Err;
  EXPECT_THAT(guide.Out, HasSubstr(", document G 2\n"));
}

} // namespace
