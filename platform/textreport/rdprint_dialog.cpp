// What the component asks of the rest of the platform: error boxes, the preview and print jobs.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "platform/db/dataset.h"
#include "platform/sys/printers.h"
#include "platform/textreport/rdprint_detail.h"
#include "platform/vcl/dialogs.h"

namespace kelda {

namespace rdprint_detail {

void ShowErrorBox(const std::string& message) {
  MessageDlg(message, mtError, {mbOK});
}

} // namespace rdprint_detail

void TRDprint::ShowPreview() {
  PreviewRequest request;
  request.Report = this;
  request.Caption = Titulo;
  request.PageCount = PageCount();
  request.Modal = true;
  TReadingWait wait; // the clerk reads the preview: no reading keeps its snapshot meanwhile
  Application->Driver().Preview(request);
}

void TRDprint::Print() {
  const std::string printer = Impressora.empty() ? Printer().PrinterName() : Impressora;
  // The pages travel as one PDF document per copy.
  PrintFileDocument(printer, Titulo.empty() ? "Relatório" : Titulo, Copias,
                    [this](const std::string& path) { SaveToPDF(path); });
}

} // namespace kelda
