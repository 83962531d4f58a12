// What the component asks of the rest of the platform: error boxes, the preview and print jobs.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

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
  Application->Driver().Preview(request);
}

void TRDprint::Print() {
  const std::string printer = Impressora.empty() ? Printer().PrinterName() : Impressora;
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("kelda_rdprint_" + std::to_string(::getpid()) + "_" +
                                                std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".pdf");
  struct Remove {
    const std::filesystem::path& path;
    ~Remove() {
      std::error_code ignored;
      std::filesystem::remove(path, ignored);
    }
  } remove{file};
  SaveToPDF(file.string());
  std::ifstream in(file, std::ios::binary);
  const std::string document((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (int copy = 0; copy < std::max(Copias, 1); ++copy) {
    TRawPrintJob job;
    job.Open(printer, Titulo.empty() ? "Relatório" : Titulo);
    job.Write(document);
    job.Close();
  }
}

} // namespace kelda
