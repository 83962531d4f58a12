// kelda-host: the host stand-in. It plays the ERP's part: owns the database session, loads the plug-in
// and calls its exports, and writes what they print.
#include "erp/routines/routines.h"
#include "platform/engine/session.h"
#include "platform/sys/c_locale.h"
#include "platform/sys/system_error.h"
#include "tools/kelda-host/backup_command.h"
#include "tools/kelda-host/certificate_command.h"
#include "tools/kelda-host/commands.h"
#include "tools/kelda-host/connect_command.h"
#include "tools/kelda-host/error_lines.h"
#include "tools/kelda-host/import_command.h"
#include "tools/kelda-host/listing_command.h"
#include "tools/kelda-host/plugin.h"
#include "tools/kelda-host/print_command.h"
#include "tools/kelda-host/receiving_command.h"
#include "tools/kelda-host/restore_command.h"
#include "tools/kelda-host/slips_command.h"
#include "tools/kelda-host/soap_command.h"
#include "tools/kelda-host/standard_output.h"

#include <algorithm>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <locale>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Each command's usage, as "kelda-host COMMAND --help" prints it; "kelda-host --help" prints them all.
struct CommandUsage {
  const char* Command;
  const char* Text;
};

constexpr CommandUsage kCommands[] = {
    {"init", R"(  init --db DIR [--demo]   create the ERP database in DIR (and the demo plant's rows)
)"},
    {"sql", R"(  sql --db DIR "text"      run one statement or block on the database in DIR and print the result
)"},
    {"backup", R"(  backup --db DIR --out NEW_DIR
                           copy every database file of DIR (the sequences' store too) into the new folder
                           NEW_DIR while other sessions work on it: each file as its last commit left it when
                           its copy began, the folder written whole or not at all
)"},
    {"restore", R"(  restore --from COPY --db DIR
                           put the backup COPY back into the database folder DIR, whole or not at all: the copy
                           checked first, refused while any session has DIR open
)"},
    {"convert", R"(  convert --db DIR         convert a database folder of the earlier layout (a file per schema) into
                           the one database file, once, every row kept; no other session may have it open
)"},
    {"connect", R"(  connect --db DIR [--language N]
                           hand the database in DIR to libkelda.so through DBSync and show the language
                           and connection parameters it received (secrets masked)
)"},
    {"listing", R"(  listing --db DIR [--out FILE]
                           print a browse list of the demo products through libkelda.so and write the
                           listing as a PDF (default out/listagem-produtos.pdf)
)"},
    {"certificate", R"(  certificate --db DIR --orders N[,N...] [--out FOLDER]
                           print the data blocks the certificate and guide layouts share for the orders on
                           the host's certificate form (no layout yet) to FOLDER/certificate.txt and .pdf
)"},
    {"print",
     R"(  print --db DIR --layout EXPORT --orders N[,N...] [--document-kind C|G] [--set CONTROL=VALUE]... [--out DIR]
        [--design-size]    call a printing export of libkelda.so by name for the orders, on the host's form
                           with those controls set, and write DIR/EXPORT.txt, .pdf, -N.png and .tsv; the
                           reports are sized to every position the layouts use, or kept at the form's
                           stored size with --design-size
  print --list             list the printing exports
)"},
    {"receiving", R"(  receiving --db DIR [--modal]
                           open the receiving-order workflow through libkelda.so (Ex_F_OrdemRecebimento,
                           modeless unless --modal) and print the list of orders it shows
  receiving --db DIR --order N --action pre-recebimento|liberar|desativar|encerrar|desfazer [--out FILE.pdf]
                           open order N's detail form from the list and run its state action (confirming
                           every question) or write its pre-receiving report to FILE.pdf
  receiving --db DIR --order N --action itens
                           print order N's programmed items and entry forms as its detail form's grids show them
  receiving --db DIR --order N --action layout [--out FILE.pdf]
                           write the report of the file layout registered for order N's supplier to FILE.pdf
  receiving --db DIR --order N --action importar-itens [--destino N]
                           generate order N's programmed items from its NF-e's lines, into destination N
  receiving --db DIR --order N --action layout-rastreados [--out FILE.pdf]
                           write the page of the traced-items spreadsheet layout to FILE.pdf
  receiving --db DIR --order N --action pallets [--impressora NAME] [--pallets CODE=N]...
                           open order N's pallet form ("G&erar Pallets"): with --pallets, generate N pallets
                           of each product and print their labels on the printer NAME; without, print its
                           products (the opening sends what a stopped generation left held)
  receiving --db DIR --scenario NAME --out DIR
                           walk a receiving end to end on the demo plant (serra-alta, campo-largo): new order,
                           item, file imported and processed, release, boxes, close, pallet labels to
                           DIR/spool and the pre-receiving report DIR/pre-recebimento-N.pdf; each step and
                           its outcome
)"},
    {"import", R"(  import --db DIR --order N --file FILE [--layout ID] [--process]
                           import a supplier's box file into the receiving order through the library's import
                           screen (and process it): "imported: N items", or the inconsistencies and exit 4
)"},
    {"slips", R"(  slips --bank N --titles FILE.json --remittance OUT
                           write the remittance file of bank N for the slips in FILE.json
  slips --bank N --return FILE --report OUT.txt
                           read the return file of bank N and write the collection report
  slips --bank N --titles FILE.json --pdf OUT_DIR
                           write one slip PDF per slip of FILE.json into OUT_DIR
)"},
    {"soap",
     R"(  soap types|interfaces    list the SOAP type registry (types, members, values, item names) or the registered
                           interfaces (operations, SOAP actions, parameters, return names) as libkelda.so
                           leaves them at load
)"},
};

std::string Usage() {
  std::string text = "usage: kelda-host <command> [options]\n\ncommands:\n";
  for (const CommandUsage& command : kCommands)
    text += command.Text;
  return text + "  --help, help             show this list; kelda-host COMMAND --help shows the command's own\n";
}

const CommandUsage* FindCommand(const std::string& name) {
  for (const CommandUsage& command : kCommands)
    if (name == command.Command)
      return &command;
  return nullptr;
}

// "kelda-host COMMAND ... --help": the command's usage on standard output.
bool AsksForHelp(int argc, char** argv) {
  for (int i = 2; i < argc; ++i)
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
      return true;
  return false;
}

struct Options {
  std::string db;
  bool demo = false;
  std::vector<std::string> positional;
};

// "--name" is an option; "-- a comment" followed by a statement, or any other text, is an argument.
bool LooksLikeOption(const std::string& arg) {
  if (arg.size() <= 2 || arg.compare(0, 2, "--") != 0)
    return false;
  return std::all_of(arg.begin() + 2, arg.end(),
                     [](unsigned char c) { return kelda::IsAsciiAlnum(c) || c == '-' || c == '_' || c == '='; });
}

// Reads the options after the command; false (with a message) on an unknown or incomplete one.
bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 2; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--db") {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "kelda-host: a opção --db precisa de uma pasta\n");
        return false;
      }
      options.db = argv[++i];
    } else if (arg == "--demo") {
      options.demo = true;
    } else if (LooksLikeOption(arg)) {
      std::fprintf(stderr, "kelda-host: opção desconhecida '%s' (kelda-host %s --help mostra as opções)\n", arg.c_str(),
                   argv[1]);
      return false;
    } else {
      options.positional.push_back(arg);
    }
  }
  if (options.db.empty()) {
    std::fprintf(stderr, "kelda-host: %s precisa de --db DIR\n", argv[1]);
    return false;
  }
  return true;
}

int Dispatch(int argc, char** argv) {
  if (argc < 2) {
    std::fputs(Usage().c_str(), stderr);
    return 2;
  }
  if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "help") == 0 || std::strcmp(argv[1], "-h") == 0) {
    const CommandUsage* asked = argc > 2 ? FindCommand(argv[2]) : nullptr;
    std::cout << (asked != nullptr ? asked->Text : Usage());
    return 0;
  }
  const std::string command = argv[1];
  if (const CommandUsage* usage = FindCommand(command); usage != nullptr && AsksForHelp(argc, argv)) {
    std::cout << usage->Text;
    return 0;
  }
  if (command == "backup")
    return kelda::host_tool::BackupMain(argc, argv, std::cout, std::cerr);
  if (command == "restore")
    return kelda::host_tool::RestoreMain(argc, argv, std::cout, std::cerr);
  if (command == "connect")
    return kelda::host_tool::ConnectMain(argc, argv, std::cout, std::cerr);
  if (command == "certificate")
    return kelda::host_tool::CertificateMain(argc, argv, std::cout, std::cerr);
  if (command == "listing")
    return kelda::host_tool::ListingMain(argc, argv, std::cout, std::cerr);
  if (command == "print")
    return kelda::host_tool::PrintMain(argc, argv, std::cout, std::cerr);
  if (command == "receiving")
    return kelda::host_tool::ReceivingMain(argc, argv, std::cout, std::cerr);
  if (command == "import")
    return kelda::host_tool::ImportMain(argc, argv, std::cout, std::cerr);
  if (command == "slips")
    return kelda::host_tool::SlipsMain(argc, argv, std::cout, std::cerr);
  if (command == "soap")
    return kelda::host_tool::SoapMain(argc, argv, std::cout, std::cerr);
  if (command == "init" || command == "sql" || command == "convert") {
    Options options;
    if (!ParseOptions(argc, argv, options))
      return 2;
    if (command == "convert") {
      if (!options.positional.empty() || options.demo) {
        std::fprintf(stderr, "kelda-host: convert recebe só --db DIR\n");
        return 2;
      }
      // Refused, naming the cause, when the folder is missing, is not a whole folder of the earlier layout, or holds
      // files of the old naming the conversion did not copy.
      const bool current = kelda::OldLayoutFiles(options.db).empty();
      const std::size_t tables = kelda::ConvertOldLayout(options.db);
      if (current)
        std::cout << "nothing to convert in " << options.db << ": it is in the current layout\n";
      else if (tables == 0)
        std::cout << "the conversion of " << options.db << " was already done: the files it copied were removed\n";
      else
        std::cout << "converted: " << tables << " tables into " << kelda::DatabaseFiles(options.db).front() << '\n';
      return 0;
    }
    if (command == "init") {
      if (!options.positional.empty()) {
        std::fprintf(stderr, "kelda-host: init não aceita o argumento '%s'\n", options.positional[0].c_str());
        return 2;
      }
      return kelda::host_tool::RunInit(options.db, options.demo, std::cout, std::cerr);
    }
    if (options.positional.size() != 1) {
      std::fprintf(stderr, "kelda-host: sql recebe exatamente uma instrução\n");
      return 2;
    }
    if (!kelda::host_tool::HasErpDatabase(options.db, std::cerr))
      return 1;
    try {
      kelda::Session session(kelda::host_tool::ExistingDatabase(options.db));
      kelda::erp::RegisterRoutines(session.Routines());
      return kelda::host_tool::RunSql(session, options.positional[0], std::cout, std::cerr);
    } catch (const kelda::Exception& e) {
      std::cerr << e.Message << '\n';
      return 1;
    }
  }
  std::fprintf(stderr, "kelda-host: comando desconhecido '%s'\n%s", argv[1], Usage().c_str());
  return 2;
}

} // namespace

// Whatever a command lets escape, the library's or not, ends the program with one line and exit code 1; so does
// an output that could not be written.
int main(int argc, char** argv) {
  // A write past a file-size limit then fails with EFBIG instead of killing the program, so the write's own
  // clean-up removes its temporary file and the failure is reported.
  std::signal(SIGXFSZ, SIG_IGN);
  kelda::host_tool::HoldClosedStandardDescriptors();
  // As a host does at start, the process takes its user's language from the environment (under pt_BR the C
  // library's numbers have a decimal comma); nothing the library or the program writes changes for it. A locale
  // the machine lacks leaves the C one.
  std::setlocale(LC_ALL, "");
  try {
    std::locale::global(std::locale(""));
  } catch (const std::runtime_error&) {
  }
  std::cerr.imbue(std::locale::classic());
  kelda::host_tool::ErrorLines errors(std::cerr);
  kelda::host_tool::StandardOutput output(std::cout);
  int code = 1;
  try {
    code = Dispatch(argc, argv);
  } catch (const kelda::Exception& e) {
    std::cerr << e.Message << '\n';
  } catch (const std::exception& e) {
    std::cerr << "kelda-host: " << e.what() << '\n';
  } catch (...) {
    std::cerr << "kelda-host: erro inesperado\n";
  }
  // A command that failed has said why; one that did its work fails when its output did not reach its file.
  if (const int error = output.Finish(); error != 0 && code == 0) {
    std::cerr << "kelda-host: não foi possível gravar a saída padrão: " << kelda::SystemCause(error) << '\n';
    code = 1;
  }
  return code;
}
