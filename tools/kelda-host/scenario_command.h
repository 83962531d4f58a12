#pragma once
// "kelda-host receiving --scenario NAME": a receiving order walked end to end on the demo plant as the clerk
// walks it through libkelda.so's screens, from the export to the pallet labels and the pre-receiving report.

#include <ostream>
#include <string>
#include <vector>

namespace kelda::host_tool {

// The scenarios' names, in the order "--scenario" lists them.
std::vector<std::string> ScenarioNames();

// Opens the ERP database in the folder, hands it to libkelda.so and walks the scenario through the order list
// that Ex_F_OrdemRecebimento shows: a new order for the supplier's NF-e, its programmed item, the supplier's
// box file imported and processed, the release, the boxes expected and read, the close, the pallets with one
// label each printed to the spool folder OUT/spool, and the pre-receiving report as OUT/pre-recebimento-N.pdf.
// Every question is confirmed. Writes one line per step with its outcome; a step that fails ends the walk
// with its error on err, in one line, and answers 1.
int RunScenario(const std::string& folder, const std::string& name, const std::string& outFolder, std::ostream& out,
                std::ostream& err);

} // namespace kelda::host_tool
