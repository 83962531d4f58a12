#pragma once
// "kelda-host listing": the printed listing of a browse list over the demo plant's products, written as a PDF.

#include <ostream>
#include <string>

namespace kelda::host_tool {

// Hands the database in the folder to libkelda.so (DBSync), opens a browse list of the products, presses its
// print button and writes the listing the library prepares to the PDF file; then LibExit. Answers the exit
// code.
int RunListing(const std::string& folder, const std::string& pdf, std::ostream& out, std::ostream& err);

// "kelda-host listing --db DIR --out FILE.pdf": reads the options after the command and runs it.
int ListingMain(int argc, char** argv, std::ostream& out, std::ostream& err);

} // namespace kelda::host_tool
