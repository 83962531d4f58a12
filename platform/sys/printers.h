#pragma once
// The printers of the workstation and raw print jobs. Printers are the print server's (CUPS) destinations, in the
// order the server lists them, followed by the spool printers: the folders inside the folder named by the
// KELDA_PRINT_SPOOL setting (environment). A raw job on a printer of the server goes to it as written, for the
// printer as it is (application/vnd.cups-raw); a job on a spool printer becomes a file "NNNNNN.prn" in that
// printer's folder, which appears whole when the job is closed. A name neither lists is the server's to refuse.
// A refusal of the server names the printer and the server's reason: "Impressora NAME: reason".

#include "platform/sys/string_list.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// One raw print job. The data reach the printer as they are written; Close submits the job. A job that cannot be
// finished is withdrawn: the server cancels it, unless it already holds the whole job (which then prints).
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

// Jobs kept from a printer until their writer lets them go: labels whose pallets are stored only when the
// transaction that inserts them commits.
//
//   THeldPrintJobs labels(printer, title);        // raises as a job's Open would
//   labels.Open(key); labels.Write(bytes); labels.Close();      // each job, whole on the disk, out of reach
//   labels.Hold(note);                            // the set and its record on the disk: it outlives its writer
//   ... commit ...
//   labels.Release();                             // to the printer, in order
//
// Until Hold a set is its writer's alone and goes when the writer does (Withdraw, the destructor, or the next
// recovery once its process has ended). A held set the writer did not release (its process killed after the
// commit, a printer that refused the release) is found by RecoverHeldPrintJobs, which shows its note and keys to
// the caller and releases what the caller says, in order, withdrawing the rest.
//
// On a spool printer the set waits in the printer's folder under hidden names, ".kelda-held-XXXXXX" (the set's
// file, locked by its writer while it lives), ".kelda-held-XXXXXX.record" and ".kelda-held-XXXXXX.NNNNNN" (the
// jobs); releasing a job renames it to the next free "NNNNNN.prn", never over another job, so a job reaches the
// printer once whatever stops the release. On a printer of the print server the set waits in the user's private
// folder ("held-PRINTER") and its job on the server is made with the set, so that the server's refusal comes
// first; it holds nothing until the release sends every job, in order, as its one document (the printer gets the
// bytes a spool printer gets). A release that cannot finish asks the server what it holds: a job with its whole
// document prints and the set is sent; any other is cancelled, or, when the server does not answer, recorded
// beside the set (".kelda-held-XXXXXX.job") for the next release or recovery to settle before sending again.
class THeldPrintJobs {
public:
  THeldPrintJobs(const std::string& printer_name, const std::string& title);
  // Not held: withdrawn. Held and not released: left for a recovery, which the caller's data decides.
  ~THeldPrintJobs();
  THeldPrintJobs(const THeldPrintJobs&) = delete;
  THeldPrintJobs& operator=(const THeldPrintJobs&) = delete;

  // One job, known to the caller by its key (no line break in it). Each raises EPrinterError with the reason.
  void Open(const std::string& key);
  void Write(std::string_view bytes);
  void Close();
  // Every job whole on the disk and the set's record (the note, one line, and the keys) beside them.
  void Hold(const std::string& note);
  // Each job not yet released, in order; on a failure the rest stay held (for a Release again or a recovery). To a
  // printer of the print server they go all at once, as one job, or none of them.
  void Release();
  void Withdraw();
  std::size_t Count() const;
  std::size_t Released() const;
  // The keys of the jobs not yet released, in order.
  std::vector<std::string> Pending() const;

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The held sets of the printer whose writer is gone. For each, `decide` gets its note and keys and answers, key by
// key, which jobs go to the printer (the others are withdrawn), or nothing to leave the set as it is (a set that
// is not the caller's to decide). A set never held is withdrawn unasked. Answers the keys released, in order;
// raises EPrinterError when a job cannot be released (it stays, with the rest of its set, for the next time).
std::vector<std::string> RecoverHeldPrintJobs(
    const std::string& printer_name,
    const std::function<std::optional<std::vector<bool>>(const std::string& note,
                                                         const std::vector<std::string>& keys)>& decide);

// Tests make a raw job fail as a printer that goes away would: the job that starts after `jobsBefore` more
// jobs have opened raises EPrinterError at that stage, once. None clears it. Release fails a held job when it is
// released, the jobs before it released.
enum class TPrintJobStage { None, Open, Write, Close, Release };
void SimulatePrintJobFailure(TPrintJobStage stage, int jobsBefore = 0);

// Prints a PDF document that a writer puts into a file: the writer gets a temporary file's path. To a printer of
// the print server the file goes as one job of the copies, as application/pdf, for the queue's filters to make of
// it what its printer reads; to a spool printer, as one raw job per copy. The file is removed on every exit.
void PrintFileDocument(const std::string& printer_name, const std::string& title, int copies,
                       const std::function<void(const std::string& path)>& write);

} // namespace kelda
