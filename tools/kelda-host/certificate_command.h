#pragma once
// "kelda-host certificate": the host's certificate form built and filled for some orders of the demo plant,
// with the data blocks every certificate and guide layout shares printed on it, written as text and PDF.

#include <ostream>
#include <string>
#include <vector>

namespace kelda::host_tool {

// The order numbers of "N[,N...]"; false on an empty list or an item that is not a positive whole number.
bool ParseOrders(const std::string& text, std::vector<int>& orders);

// Opens the ERP database in the folder, hands it to libkelda.so (DBSync), builds the host's certificate form
// and prepares it for the orders as the host does before a printing export (key 0 of KELDA.CLAUSULA_IN, the
// form's queries open, RDprint1 begun). The orders must exist and share one load and one company. The print
// is one block: its totals are those of every report row. The five data blocks are printed from the first
// report row, each on a page of its own, in this order: ImprimeDadosGuia, ImprimeDadosGuiaRenvolt,
// ImprimeDadosGuiaCompacto, ImprimeDadosGuiaLacre, ImprimeDadosCertificado. The pages go to
// <out>/certificate.txt (pages separated by form feeds) and <out>/certificate.pdf; then LibExit. Texts the
// report refuses (a position outside the page) are told on err. Answers the exit code.
int RunCertificate(const std::string& folder, const std::vector<int>& orders, const std::string& out_folder,
                   std::ostream& out, std::ostream& err);

// "kelda-host certificate --db DIR --orders N[,N...] [--out FOLDER]": reads the options after the command and
// runs it (FOLDER defaults to "out").
int CertificateMain(int argc, char** argv, std::ostream& out, std::ostream& err);

} // namespace kelda::host_tool
