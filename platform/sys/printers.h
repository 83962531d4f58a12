#pragma once
// The printers of the workstation and raw print jobs. Printers are the CUPS destinations, in the order CUPS
// lists them, followed by the spool printers: the folders inside the folder named by the KELDA_PRINT_SPOOL
// setting (environment). A job on a CUPS printer goes to CUPS as raw data; a job on a spool printer becomes
// a file "NNNNNN.prn" in that printer's folder, which appears whole when the job is closed.

#include "platform/sys/string_list.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace kelda {

// The installed printers in the order of the system's list.
TStringList PrinterNames();

// The application's printer selection, as the runtime's Printer object keeps it.
class TPrinter {
public:
  // The list is read on first use and again by Refresh.
  const TStringList& Printers();
  void Refresh();
  // -1 selects the default printer (the CUPS default, else the first one); raises EPrinterError "Printer
  // selected is not valid" outside the list.
  int PrinterIndex();
  void SetPrinterIndex(int index);
  // The current printer's name; raises EPrinterError when there is no printer at all.
  std::string PrinterName();

private:
  bool loaded_ = false;
  TStringList printers_;
  int default_index_ = -1;
  int index_ = -1;
};

TPrinter& Printer();

// One raw print job. The data reach the printer as they are written; Close submits the job.
class TRawPrintJob {
public:
  TRawPrintJob();
  ~TRawPrintJob(); // an open job is closed, errors ignored
  TRawPrintJob(const TRawPrintJob&) = delete;
  TRawPrintJob& operator=(const TRawPrintJob&) = delete;

  // Each raises EPrinterError with the system's reason when it fails.
  void Open(const std::string& printer_name, const std::string& title);
  void Write(std::string_view bytes);
  // Text as the original wrote it to a print job: in Windows-1252.
  void WriteText(std::string_view utf8);
  void Close();
  bool Active() const;

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Tests make a raw job fail as a printer that goes away would: the job that starts after `jobsBefore` more
// jobs have opened raises EPrinterError at that stage, once. None clears it.
enum class TPrintJobStage { None, Open, Write, Close };
void SimulatePrintJobFailure(TPrintJobStage stage, int jobsBefore = 0);

// Prints a document that a writer puts into a file (a PDF, say): the writer gets a temporary file's path,
// and the file's bytes go to the printer as one raw job per copy. The file is removed on every exit.
void PrintFileDocument(const std::string& printer_name, const std::string& title, int copies,
                       const std::function<void(const std::string& path)>& write);

} // namespace kelda
