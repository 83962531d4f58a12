// kelda-host: the host stand-in. It plays the ERP's part: owns the database session, loads the plug-in
// and calls its exports, and writes what they print.
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr const char* kUsage = R"(usage: kelda-host <command> [options]

commands:
  --help, help    show this list
)";

} // namespace

int main(int argc, char** argv) {
  if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "help") == 0) {
    std::fputs(kUsage, stdout);
    return argc < 2 ? 2 : 0;
  }
  std::fprintf(stderr, "kelda-host: unknown command '%s'\n%s", argv[1], kUsage);
  return 2;
}
