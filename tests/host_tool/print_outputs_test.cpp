// The outputs of "kelda-host print" as a clerk handles them: plain files that stay the print they were when the
// clerk renames, moves or copies them, in a folder that may take no links; whatever stands at an output's name
// and is no print's file refuses the print before it marks anything; whatever is planted in the folder, a print
// removes nothing outside it; and what killed prints left goes with the next print.

#include "tests/host_tool/host_program.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/fixtures/external_tools.h"

using namespace kelda;
using namespace kelda::testing_host_tool;
using ::testing::HasSubstr;

namespace {

constexpr const char* kKeptGuide = "ex_ImpressaoGuiaTransitoTernil";

class PrintOutputsAsClerksHandleThem : public HostProgram {
protected:
  PrintOutputsAsClerksHandleThem() : HostProgram("print-outputs") {}

  std::vector<std::string> Args(const std::string& orders) const {
    return {"print", "--db", Db(), "--layout", kKeptGuide, "--orders", orders, "--document-kind", "G", "--out", Out()};
  }
  Outcome PrintGuide(const std::string& orders) const { return Host(Args(orders)); }
  std::string Name(const std::string& suffix) const { return std::string(kKeptGuide) + suffix; }
  fs::path At(const std::string& file) const { return fs::path(Out()) / file; }
  void Shell(const std::string& command) const {
    ASSERT_EQ(std::system(("cd " + Quoted(dir_.string()) + " && " + command).c_str()), 0) << command;
  }
  // The batches that carry a document number.
  std::string Numbered() const {
    Session session(Db());
    return session.QueryValue("SELECT COUNT(*) FROM KELDA_PCP.LOTE_ENTRADA WHERE NUMERO_DOCUMENTO IS NOT NULL")
        .AsString();
  }
  // Every entry of a folder, by name, with its bytes ("-> target" for a link, "<folder>" for a folder).
  static std::map<std::string, std::string> Contents(const fs::path& folder) {
    std::map<std::string, std::string> contents;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
      const fs::file_status status = fs::symlink_status(entry.path());
      contents[entry.path().filename().string()] = fs::is_symlink(status)
                                                       ? "-> " + fs::read_symlink(entry.path()).string()
                                                   : fs::is_directory(status) ? std::string("<folder>")
                                                   : fs::is_fifo(status)      ? std::string("<fifo>")
                                                                              : ReadFile(entry.path());
    }
    return contents;
  }
};

// Load 5101's guide (two pages) kept as clerks keep a file: renamed in the folder, moved to another, copied with
// cp -a, tarred, and copied with a glob; two prints of another load later each is still load 5101's guide, a
// plain file, and the folder shows the last print with the mode the clerk gave one of its names.
TEST_F(PrintOutputsAsClerksHandleThem, KeptCopiesStayThePrintTheyWereAfterTwoMorePrints) {
  InitDemo();
  ASSERT_EQ(PrintGuide("5101").Code, 0);
  const std::map<std::string, std::string> first = Contents(Out());
  ASSERT_EQ(first.size(), 5u);
  Shell("mkdir kept glob && mv out/" + Name(".pdf") + " out/guia-carga-5101.pdf && mv out/" + Name(".txt") +
        " kept/guia.txt && cp -a out/" + Name("-1.png") + " kept/ && tar -cf kept/guia.tar -C out " + Name(".tsv") +
        " && cp -r out/* glob/ && chmod 0640 out/" + Name(".tsv"));
  for (int n = 0; n < 2; ++n) {
    const Outcome again = PrintGuide("5001,5002,5003");
    ASSERT_EQ(again.Code, 0) << again.Err;
  }
  Shell("mkdir untarred && tar -xf kept/guia.tar -C untarred");
  const struct {
    fs::path Copy;
    std::string Of;
  } kept[] = {
      {At("guia-carga-5101.pdf"), Name(".pdf")},
      {dir_ / "kept" / "guia.txt", Name(".txt")},
      {dir_ / "kept" / Name("-1.png"), Name("-1.png")},
      {dir_ / "untarred" / Name(".tsv"), Name(".tsv")},
      {dir_ / "glob" / "guia-carga-5101.pdf", Name(".pdf")},
      {dir_ / "glob" / Name("-2.png"), Name("-2.png")},
      {dir_ / "glob" / Name(".tsv"), Name(".tsv")},
  };
  for (const auto& k : kept) {
    SCOPED_TRACE(k.Copy.string());
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(k.Copy)));
    EXPECT_EQ(ReadFile(k.Copy), first.at(k.Of));
  }
  // The folder shows the last print, one page, plain files.
  const std::map<std::string, std::string> last = Contents(Out());
  EXPECT_EQ(last.size(), 5u) << ::testing::PrintToString(last);
  EXPECT_EQ(last.count(Name("-2.png")), 0u);
  EXPECT_NE(last.at(Name(".txt")), first.at(Name(".txt")));
  // The mode the clerk gave an output stays with its name.
  EXPECT_EQ(fs::status(At(Name(".tsv"))).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// A folder that takes no links (a FAT stick, some network shares; strace makes every link call fail as theirs
// do): the print and the next one over it run.
TEST_F(PrintOutputsAsClerksHandleThem, AFolderThatTakesNoLinks) {
  if (!fixtures::HaveTool("strace"))
    GTEST_SKIP() << "strace is needed";
  InitDemo();
  for (const char* orders : {"5101", "5001,5002,5003"}) {
    SCOPED_TRACE(orders);
    // The leak checker does not run under a tracer.
    std::string command = "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" strace -f -qq -o /dev/null -e "
                          "trace=symlink,symlinkat,link,linkat -e "
                          "inject=symlink,symlinkat,link,linkat:error=EPERM " +
                          Quoted(KELDA_HOST_PROGRAM);
    for (const std::string& arg : Args(orders))
      command += " " + Quoted(arg);
    const fs::path err = dir_ / "no-links.err";
    EXPECT_EQ(std::system(("sh -c " + Quoted(command + " >/dev/null 2>" + Quoted(err.string()))).c_str()), 0)
        << ReadFile(err);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(At(Name(".pdf")))));
  }
  EXPECT_EQ(PdfPages(At(Name(".pdf"))), 1);
}

// A folder, a link of the clerk's or anything but a file at one of the print's names refuses the print before it
// marks a batch, naming it; the earlier print's files and the thing at the name stay as they were. The second
// page's name is known only once the layout ran.
TEST_F(PrintOutputsAsClerksHandleThem, SomethingAtAnOutputsNameRefusesThePrintWithNothingMarked) {
  InitDemo();
  ASSERT_EQ(PrintGuide("5001,5002,5003").Code, 0);
  std::ofstream(At("kept.pdf")) << "kept";
  const struct {
    std::string File;
    std::string What; // "folder", or the target of a link
    std::string Message;
  } cases[] = {
      {Name(".txt"), "folder", "há uma pasta com esse nome"},
      {Name(".pdf"), "kept.pdf", "há um link com esse nome (para \"kept.pdf\"), que a impressão não segue nem apaga"},
      {Name("-2.png"), "folder", "há uma pasta com esse nome"},
      {Name(".tsv"), "fifo", "há com esse nome algo que não é um arquivo"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.File);
    const std::string numbered = Numbered();
    fs::remove(At(c.File));
    if (c.What == "folder")
      fs::create_directory(At(c.File));
    else if (c.What == "fifo")
      Shell("mkfifo " + Quoted(At(c.File).string()));
    else
      fs::create_symlink(c.What, At(c.File));
    const std::map<std::string, std::string> before = Contents(Out());
    const Outcome run = PrintGuide("5101");
    EXPECT_EQ(run.Code, 1);
    EXPECT_EQ(run.Err, "kelda-host: Não foi possível gravar o arquivo \"" + At(c.File).string() + "\": " + c.Message +
                           "; renomeie-" + (c.What == "folder" ? "a ou mova-a" : "o ou mova-o") +
                           " e imprima de novo\n");
    EXPECT_EQ(Contents(Out()), before);
    EXPECT_EQ(Numbered(), numbered) << "batches marked";
    fs::remove(At(c.File));
  }
}

// Links and files planted in a shared print folder under the names a print makes or made (an earlier version's
// print folders, hidden outputs, the record of a killed print): each print runs and removes nothing outside the
// folder, never through a link.
TEST_F(PrintOutputsAsClerksHandleThem, WhatIsPlantedInTheFolderRemovesNothingOutsideIt) {
  InitDemo();
  const fs::path victim = dir_ / "victim";
  fs::create_directories(victim / "inner");
  std::ofstream(victim / "keep.txt") << "keep";
  std::ofstream(victim / "inner" / (Name(".pdf"))) << "inner";
  const std::map<std::string, std::string> victimBefore = Contents(victim);
  const std::string current = "." + std::string(kKeptGuide);
  const struct {
    std::string File;
    std::string Link;     // a link to this, or
    std::string Contents; // a file of this
  } planted[] = {
      {current, current + ".print-1-x/../../victim", ""},
      {current + ".print-1-1", "../victim", ""},
      {current + ".print-2-1", "../victim/inner", ""},
      {current + ".novo-3", "../victim", ""},
      {current + ".link-4", "../victim/keep.txt", ""},
      {current + ".out-5-1.pdf", "../victim/keep.txt", ""},
      {current + ".pending", "../victim/keep.txt", ""},
      {current + ".pending", "", "token ../../victim\npages 1\ndocument - 0\ncommitted 1\n"},
      {current + ".pending", "", "token 6-1\npages 1\ndocument - 0\ncommitted 1\n"},
      {Name("-3.png"), "../victim/keep.txt", ""},
  };
  // With the last record, its hidden text file a link to the victim: never moved in.
  for (const auto& p : planted) {
    SCOPED_TRACE(p.File + " " + p.Link + p.Contents);
    fs::remove(At(p.File));
    fs::create_directories(Out());
    if (!p.Link.empty())
      fs::create_symlink(p.Link, At(p.File));
    else
      std::ofstream(At(p.File)) << p.Contents;
    if (p.Contents.find("6-1") != std::string::npos)
      fs::create_symlink("../victim/keep.txt", At(current + ".out-6-1.txt"));
    const Outcome run = PrintGuide("5101");
    EXPECT_EQ(run.Code, 0) << run.Err;
    EXPECT_EQ(Contents(victim), victimBefore);
    EXPECT_EQ(Contents(victim / "inner"), (std::map<std::string, std::string>{{Name(".pdf"), "inner"}}));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(At(Name(".txt")))));
    EXPECT_THAT(ReadFile(At(Name(".txt"))), HasSubstr("CARNE BOVINA RESFRIADA - ACEM"));
  }
  // An earlier version's folder of the print, a real one, holding a link named as an output and a file of
  // another name: the link goes as a link, the other file and the folder stay.
  const fs::path folder = At(current + ".print-7-1");
  fs::create_directory(folder);
  fs::create_symlink("../../victim/keep.txt", folder / Name(".txt"));
  std::ofstream(folder / "nota.txt") << "nota";
  ASSERT_EQ(PrintGuide("5101").Code, 0);
  EXPECT_EQ(Contents(folder), (std::map<std::string, std::string>{{"nota.txt", "nota"}}));
  EXPECT_EQ(Contents(victim), victimBefore);
}

// What killed prints left goes with the next print: a hidden output of a print with no record, a page picture
// past the new print's pages; a file of the clerk's that only starts with the name stays.
TEST_F(PrintOutputsAsClerksHandleThem, WhatKilledPrintsLeftGoesWithTheNextPrint) {
  InitDemo();
  fs::create_directories(Out());
  const std::string current = "." + std::string(kKeptGuide);
  for (const std::string& file :
       {current + ".out-8-1.pdf", current + ".out-8-1-3.png", Name("-3.png"), Name("-copia.png"), Name("-03.png")})
    std::ofstream(At(file)) << "left";
  ASSERT_EQ(PrintGuide("5101").Code, 0);
  std::set<std::string> names;
  for (const auto& [name, bytes] : Contents(Out()))
    names.insert(name);
  EXPECT_EQ(names, (std::set<std::string>{Name(".txt"), Name(".pdf"), Name("-1.png"), Name("-2.png"), Name(".tsv"),
                                          Name("-copia.png"), Name("-03.png")}));
}

} // namespace
