// kelda-host: the host stand-in. It plays the ERP's part: owns the database session, loads the plug-in
// and calls its exports, and writes what they print.
#include "erp/routines/routines.h"
#include "tools/kelda-host/certificate_command.h"
#include "tools/kelda-host/commands.h"
#include "tools/kelda-host/connect_command.h"
#include "tools/kelda-host/listing_command.h"
#include "tools/kelda-host/soap_command.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage = R"(usage: kelda-host <command> [options]

commands:
  init --db DIR [--demo]   create the ERP database in DIR (and the demo plant's rows)
  sql --db DIR "text"      run one statement or block on the database in DIR and print the result
  connect --db DIR [--language N]
                           hand the database in DIR to libkelda.so through DBSync and show the language
                           and connection parameters it received (secrets masked)
  listing --db DIR [--out FILE]
                           print a browse list of the demo products through libkelda.so and write the
                           listing as a PDF (default out/listagem-produtos.pdf)
  certificate --db DIR --orders N[,N...] [--out FOLDER]
                           print the data blocks the certificate and guide layouts share for the orders on
                           the host's certificate form (no layout yet) to FOLDER/certificate.txt and .pdf
  soap types|interfaces    list the SOAP type registry (types, members, values, item names) or the registered
                           interfaces (operations, SOAP actions, parameters, return names) as libkelda.so
                           leaves them at load
  --help, help             show this list
)";

struct Options {
  std::string db;
  bool demo = false;
  std::vector<std::string> positional;
};

// Reads the options after the command; false (with a message) on an unknown or incomplete one.
bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 2; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--db") {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "kelda-host: --db needs a folder\n");
        return false;
      }
      options.db = argv[++i];
    } else if (arg == "--demo") {
      options.demo = true;
    } else if (arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
      std::fprintf(stderr, "kelda-host: unknown option '%s'\n%s", arg.c_str(), kUsage);
      return false;
    } else {
      options.positional.push_back(arg);
    }
  }
  if (options.db.empty()) {
    std::fprintf(stderr, "kelda-host: %s needs --db DIR\n", argv[1]);
    return false;
  }
  return true;
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "help") == 0) {
    std::fputs(kUsage, stdout);
    return argc < 2 ? 2 : 0;
  }
  const std::string command = argv[1];
  if (command == "connect")
    return kelda::host_tool::ConnectMain(argc, argv, std::cout, std::cerr);
  if (command == "certificate")
    return kelda::host_tool::CertificateMain(argc, argv, std::cout, std::cerr);
  if (command == "listing")
    return kelda::host_tool::ListingMain(argc, argv, std::cout, std::cerr);
  if (command == "soap")
    return kelda::host_tool::SoapMain(argc, argv, std::cout, std::cerr);
  if (command == "init" || command == "sql") {
    Options options;
    if (!ParseOptions(argc, argv, options))
      return 2;
    if (command == "init") {
      if (!options.positional.empty()) {
        std::fprintf(stderr, "kelda-host: init takes no argument '%s'\n", options.positional[0].c_str());
        return 2;
      }
      return kelda::host_tool::RunInit(options.db, options.demo, std::cout, std::cerr);
    }
    if (options.positional.size() != 1) {
      std::fprintf(stderr, "kelda-host: sql needs exactly one statement\n");
      return 2;
    }
    if (!std::filesystem::is_directory(options.db)) {
      std::fprintf(stderr, "kelda-host: no ERP database in %s (create it with kelda-host init --db %s)\n",
                   options.db.c_str(), options.db.c_str());
      return 1;
    }
    try {
      kelda::Session session(options.db);
      kelda::erp::RegisterRoutines(session.Routines());
      return kelda::host_tool::RunSql(session, options.positional[0], std::cout, std::cerr);
    } catch (const kelda::Exception& e) {
      std::cerr << e.Message << '\n';
      return 1;
    }
  }
  std::fprintf(stderr, "kelda-host: unknown command '%s'\n%s", argv[1], kUsage);
  return 2;
}
