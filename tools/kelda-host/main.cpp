// kelda-host: the host stand-in. It plays the ERP's part: owns the database session, loads the plug-in
// and calls its exports, and writes what they print.
#include "platform/sys/exceptions.h"
#include "platform/sys/system_error.h"
#include "tools/kelda-host/backup_command.h"
#include "tools/kelda-host/certificate_command.h"
#include "tools/kelda-host/connect_command.h"
#include "tools/kelda-host/convert_command.h"
#include "tools/kelda-host/error_lines.h"
#include "tools/kelda-host/import_command.h"
#include "tools/kelda-host/init_command.h"
#include "tools/kelda-host/listing_command.h"
#include "tools/kelda-host/print_command.h"
#include "tools/kelda-host/receiving_command.h"
#include "tools/kelda-host/restore_command.h"
#include "tools/kelda-host/slips_command.h"
#include "tools/kelda-host/soap_command.h"
#include "tools/kelda-host/sql_command.h"
#include "tools/kelda-host/standard_output.h"

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <locale>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

// The commands, one row each: its name, its usage as "kelda-host COMMAND --help" prints it ("kelda-host --help"
// prints them all, in this order), and what runs it with the whole command line.
struct Command {
  std::string_view Name;
  const char* Usage;
  int (*Main)(int argc, char** argv, std::ostream& out, std::ostream& err);
};

constexpr Command kCommands[] = {
    {"init", R"(  init --db DIR [--demo]   create the ERP database in DIR (and the demo plant's rows)
)",
     kelda::host_tool::InitMain},
    {"sql", R"(  sql --db DIR "text"      run one statement or block on the database in DIR and print the result
)",
     kelda::host_tool::SqlMain},
    {"backup", R"(  backup --db DIR --out NEW_DIR
                           copy every database file of DIR (the sequences' store too) into the new folder
                           NEW_DIR while other sessions work on it: each file as its last commit left it when
                           its copy began, the folder written whole or not at all
)",
     kelda::host_tool::BackupMain},
    {"restore", R"(  restore --from COPY --db DIR
                           put the backup COPY back into the database folder DIR, whole or not at all: the copy
                           checked first, refused while any session has DIR open
)",
     kelda::host_tool::RestoreMain},
    {"convert", R"(  convert --db DIR         convert a database folder of the earlier layout (a file per schema) into
                           the one database file, once, every row kept; no other session may have it open
)",
     kelda::host_tool::ConvertMain},
    {"connect", R"(  connect --db DIR [--language N]
                           hand the database in DIR to libkelda.so through DBSync and show the language
                           and connection parameters it received (secrets masked)
)",
     kelda::host_tool::ConnectMain},
    {"listing", R"(  listing --db DIR [--out FILE]
                           print a browse list of the demo products through libkelda.so and write the
                           listing as a PDF (default out/listagem-produtos.pdf)
)",
     kelda::host_tool::ListingMain},
    {"certificate", R"(  certificate --db DIR --orders N[,N...] [--out FOLDER]
                           print the data blocks the certificate and guide layouts share for the orders on
                           the host's certificate form (no layout yet) to FOLDER/certificate.txt and .pdf
)",
     kelda::host_tool::CertificateMain},
    {"print",
     R"(  print --db DIR --layout EXPORT --orders N[,N...] [--document-kind C|G] [--set CONTROL=VALUE]... [--out DIR]
        [--design-size]    call a printing export of libkelda.so by name for the orders, on the host's form
                           with those controls set, and write DIR/EXPORT.txt, .pdf, -N.png and .tsv; the
                           reports are sized to every position the layouts use, or kept at the form's
                           stored size with --design-size
  print --list             list the printing exports
)",
     kelda::host_tool::PrintMain},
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
)",
     kelda::host_tool::ReceivingMain},
    {"import", R"(  import --db DIR --order N --file FILE [--layout ID] [--process]
                           import a supplier's box file into the receiving order through the library's import
                           screen (and process it): "imported: N items", or the inconsistencies and exit 4
)",
     kelda::host_tool::ImportMain},
    {"slips", R"(  slips --bank N --titles FILE.json --remittance OUT
                           write the remittance file of bank N for the slips in FILE.json
  slips --bank N --return FILE --report OUT.txt
                           read the return file of bank N and write the collection report
  slips --bank N --titles FILE.json --pdf OUT_DIR
                           write one slip PDF per slip of FILE.json into OUT_DIR
)",
     kelda::host_tool::SlipsMain},
    {"soap",
     R"(  soap types|interfaces    list the SOAP type registry (types, members, values, item names) or the registered
                           interfaces (operations, SOAP actions, parameters, return names) as libkelda.so
                           leaves them at load
)",
     kelda::host_tool::SoapMain},
};

std::string Usage() {
  std::string text = "usage: kelda-host <command> [options]\n\ncommands:\n";
  for (const Command& command : kCommands)
    text += command.Usage;
  return text + "  --help, help             show this list; kelda-host COMMAND --help shows the command's own\n";
}

const Command* FindCommand(std::string_view name) {
  for (const Command& command : kCommands)
    if (name == command.Name)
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

int Dispatch(int argc, char** argv) {
  if (argc < 2) {
    std::fputs(Usage().c_str(), stderr);
    return 2;
  }
  if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "help") == 0 || std::strcmp(argv[1], "-h") == 0) {
    const Command* asked = argc > 2 ? FindCommand(argv[2]) : nullptr;
    std::cout << (asked != nullptr ? asked->Usage : Usage());
    return 0;
  }
  const Command* command = FindCommand(argv[1]);
  if (command == nullptr) {
    std::fprintf(stderr, "kelda-host: comando desconhecido '%s'\n%s", argv[1], Usage().c_str());
    return 2;
  }
  if (AsksForHelp(argc, argv)) {
    std::cout << command->Usage;
    return 0;
  }
  return command->Main(argc, argv, std::cout, std::cerr);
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
