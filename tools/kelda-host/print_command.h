#pragma once
// "kelda-host print": any printing export of libkelda.so for chosen orders, called by its name as the ERP
// calls it, on the host's form prepared as the ERP prepares it; what the report component received is
// written as text, PDF, one PNG per page and a table of the placed texts.

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace kelda {
class TComponent;
}

namespace kelda::host_tool {

struct PrintRequest {
  std::string Folder; // the ERP database
  std::string Layout; // the export's name
  std::vector<int> Orders;
  char DocumentKind = 'C';                                   // 'C' certificate (the form's default), 'G' transit guide
  std::vector<std::pair<std::string, std::string>> Controls; // CONTROL=VALUE, applied in order
  std::string OutFolder = "out";
  bool DesignSize = false; // the reports keep the line and column counts the form stores
};

// Sets a control of the host form by its name as a person would leave it: an edit's text (date edits
// dd/mm/yyyy, time edits hh:mm), a check box "0" or "1", a radio group's item index, a memo's text with
// "\n" between lines. EInvalidArgument for a name the form lacks, a component that is no such control or a
// value the control cannot take (a numeric edit takes a number; an edit no more characters than its limit
// and than a line of the report holds).
void SetControl(TComponent& form, const std::string& name, const std::string& value);

// Binds the library, prepares the host form for the orders (key 0, the queries, the report begun; the next
// document number), sets the controls, sizes each report component to every position the layouts use (at
// least 51 lines and 156 columns, unless DesignSize) with page pictures that hold the whole page, calls the
// export by name and ends the report. Writes
// <out>/<export>.txt, .pdf, -N.png per page and .tsv (page, line, column, style word, text per placed text,
// tab-separated, in print order), then prints the page count and the batches marked with the document.
// The host leaves the print's totals in the form's block totals before the call. The print runs in the
// host's transaction, which holds the writer turn from the drawing of the document number on and is committed
// once the outputs are written; they are then moved in as one step (print_outputs.h). Any failure rolls back
// the batch marking and leaves the earlier outputs as they were.
// Exit codes: 0; 1 an error (its text on err); 2 a layout the table lacks; 3 the silent abort (with the
// message the library showed).
int RunPrint(const PrintRequest& request, std::ostream& out, std::ostream& err);

// "kelda-host print ..." and "kelda-host print --list".
int PrintMain(int argc, char** argv, std::ostream& out, std::ostream& err);

} // namespace kelda::host_tool
