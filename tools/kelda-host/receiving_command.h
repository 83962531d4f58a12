#pragma once
// "kelda-host receiving": the receiving-order workflow opened as the ERP opens it, and the list the library
// shows for the plant written as text.

#include <ostream>
#include <string>

namespace kelda::host_tool {

// Opens the ERP database in the folder with the plant's first company as the host's current one, hands it
// to libkelda.so (DBSync), calls Ex_F_OrdemRecebimento (modal or modeless) and writes the list form as
// DumpForm shows it, then its grid: a line of column captions and one line per order, tab-separated. A modal
// list is closed after it is written; a warning the library shows instead is the command's error. Then
// LibExit. Answers the exit code.
int RunReceiving(const std::string& folder, bool modal, std::ostream& out, std::ostream& err);

// With the library loaded and the order's company current: opens the order's detail form as "&Altera" does and
// looks at the control of the supplier-file import ("Importar"), pressing nothing and leaving the order unsaved.
// Answers 0 when a person could press it now; else writes one line naming the order, its situation and why, and
// answers 1.
int CheckImportControl(int order, std::ostream& err);

// "kelda-host receiving --db DIR [--modal]": reads the options after the command and runs it.
int ReceivingMain(int argc, char** argv, std::ostream& out, std::ostream& err);

} // namespace kelda::host_tool
