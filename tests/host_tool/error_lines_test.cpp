// The program's standard error as kelda-host writes it: every line begins "kelda-host: " once, whoever wrote it.
#include "tools/kelda-host/error_lines.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using kelda::host_tool::ErrorLines;

// What reaches the stream's own buffer for the pieces written one after another (each flushed, as standard
// error is after every output).
std::string Through(const std::vector<std::string>& pieces) {
  std::ostringstream stream;
  {
    ErrorLines lines(stream);
    for (const std::string& piece : pieces)
      stream << piece << std::flush;
  }
  return stream.str();
}

TEST(ErrorLines, EveryLineBeginsWithTheProgramsNameOnce) {
  struct Case {
    std::vector<std::string> Pieces;
    const char* Written;
  };
  const Case cases[] = {
      {{"ORA-00054: resource busy\n"}, "kelda-host: ORA-00054: resource busy\n"},
      {{"kelda-host: no file x\n"}, "kelda-host: no file x\n"},
      // The prefix written in pieces is still seen as the prefix.
      {{"kelda", "-host", ": ", "no file x\n"}, "kelda-host: no file x\n"},
      // A line that starts like the prefix but is not it gets one.
      {{"kelda-hostile\n"}, "kelda-host: kelda-hostile\n"},
      {{"kelda\n"}, "kelda-host: kelda\n"},
      {{"first\nsecond\n"}, "kelda-host: first\nkelda-host: second\n"},
      {{"Não foi possível gravar o arquivo \"a.pdf\": ", "File too large\n"},
       "kelda-host: Não foi possível gravar o arquivo \"a.pdf\": File too large\n"},
      // A last line without its break is still the program's; an empty line stays empty.
      {{"no break"}, "kelda-host: no break"},
      {{"ki"}, "kelda-host: ki"},
      {{"\n"}, "\n"},
      {{}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.Pieces));
    EXPECT_EQ(Through(c.Pieces), c.Written);
  }
}

TEST(ErrorLines, TheStreamHasItsOwnBufferBackAfterwards) {
  std::ostringstream text;
  std::ostream& stream = text; // the stream's buffer as any stream sees it
  std::streambuf* own = stream.rdbuf();
  {
    ErrorLines lines(stream);
    EXPECT_NE(stream.rdbuf(), own);
  }
  EXPECT_EQ(stream.rdbuf(), own);
  stream << "after\n";
  EXPECT_EQ(text.str(), "after\n");
}

} // namespace
