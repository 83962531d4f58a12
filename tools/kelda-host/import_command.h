#pragma once
// "kelda-host import": a supplier's box file imported into a receiving order as the clerk does it, through the
// import screen of libkelda.so.

#include <functional>
#include <ostream>
#include <string>

namespace kelda::host_tool {

// The exit code of a file the import refused for its content (2 is a wrong command line).
inline constexpr int kExitFileRefused = 4;

struct ImportOptions {
  std::string folder;
  int order = 0;
  std::string file;
  int layout = 0; // 0: the supplier's
  bool process = false;
  // Whether no other run is on the order (asked before finishing an import an earlier run stored); none: never.
  std::function<bool()> alone;
};

// Refuses an order whose screen does not offer "Importar". Opens the order's import (a new one when the order has
// none, which is then kept on the order) with the order's company, supplier, invoice and layout, types the file's
// name into the screen, clicks the add button and answers Yes; with `process`, then clicks "&Importar". An import
// (pending or divergent) that already holds this very file, stored by an earlier run, is not added to again: it is
// processed when asked ("already imported: N items"). Writes "imported: N items" (and "processed: romaneio R") and
// answers 0; writes the inconsistency rows (line, position, content, error, tab-separated) and answers
// kExitFileRefused for a refused file; or writes the error in one line and answers 1.
int RunImport(const ImportOptions& options, std::ostream& out, std::ostream& err);

// The same, on the library already connected to the session with the order's company current (the folder
// is not read).
int ImportIntoOrder(const ImportOptions& options, std::ostream& out, std::ostream& err);

// "kelda-host import --db DIR --order N --file FILE [--layout ID] [--process]".
int ImportMain(int argc, char** argv, std::ostream& out, std::ostream& err);

} // namespace kelda::host_tool
