#pragma once
// The print server (CUPS) as the printers use it: its destinations, and jobs sent through the server's own
// requests (IPP), so that a refusal carries the server's status and its reason. libcups is opened on demand;
// without it there is no server and no destination. Requests ask for the server's messages in Portuguese, which a
// server with its Portuguese catalogue gives; the library's own reasons are always Portuguese.
//
//   print_server::TJob job(printer, title, copies);      // Create-Job: the server's refusal raised here
//   job.BeginDocument(print_server::kPdf, title);         // the job's one document, its last
//   job.Write(bytes) ...; job.EndDocument();             // the server has it whole; it prints
//   // on a failure at any step: job.Settle() cancels what the server holds of it that cannot be finished
//
// Every failure raises EPrinterError "Impressora NAME: reason".

#include <string>
#include <string_view>
#include <vector>

namespace kelda::print_server {

inline constexpr const char* kRaw = "application/vnd.cups-raw"; // for the printer as it is: labels
inline constexpr const char* kPdf = "application/pdf";          // for the queue to convert for its printer

// Whether libcups can be opened.
bool Present();
// Whether the server could have a printer of this name: printable, without a space, tab, "/", "\\", "?", "'", '"'
// or "#".
bool ServerName(const std::string& name);

// The server's destinations in the order it lists them (instances aside) and the index of its default (-1: none).
// None when there is no server library or the server does not answer.
struct TDestinations {
  std::vector<std::string> Names;
  int Default = -1;
  bool Has(const std::string& name) const;
};
TDestinations Destinations();

// What became of a job that could not be finished, once the server was asked.
enum class TSettled {
  Printing,  // the server holds its whole document: it prints (or printed)
  Cancelled, // nothing of it will print: cancelled now, or already gone
  Unknown,   // the server did not answer: the job may still be there
};

// One job of one document on a printer of the server.
class TJob {
public:
  // Creates the job (Create-Job). `listed`: the printer is one of the server's destinations; a printer that is
  // not, on a server that does not answer, is refused as not installed. `answered` tells a refusal from a server
  // that did not answer, which may have made the job all the same.
  TJob(std::string printer, const std::string& title, int copies = 1, bool listed = true, bool* answered = nullptr);
  // A job created earlier (by an earlier process): its id and the identity the server gave it.
  TJob(std::string printer, int id, std::string uuid);
  ~TJob(); // drops the connection; the job stays as it is on the server
  TJob(const TJob&) = delete;
  TJob& operator=(const TJob&) = delete;

  int Id() const { return id_; }
  // The job's identity on the server (job-uuid), asked once: a job number a server reinstalled gives again is
  // another job.
  const std::string& Uuid();
  const std::string& PrinterName() const { return printer_; }

  // The job's one document (Send-Document, last): its bytes as written, then the server's answer.
  void BeginDocument(const char* format, const std::string& name);
  void Write(std::string_view bytes);
  void EndDocument();

  // After a failure: a document being sent is dropped; the server is asked what it holds of the job, and a job
  // without its whole document is cancelled. A job found again is known by its identity; one the server does not
  // have (or has under another identity) is Cancelled.
  TSettled Settle() noexcept;

private:
  void* Connection(); // the job's own connection to the server (libcups' http_t), made when first needed
  void Drop() noexcept;
  std::string printer_;
  std::string uuid_;
  int id_ = 0;
  void* http_ = nullptr;
  bool sending_ = false;
  bool wrote_ = false; // bytes of the document went out
};

// This user's jobs on the printer that are not done and whose name ends with `mark`: how a job is found whose
// creation was never answered. Raises when the server does not answer.
std::vector<int> JobsNamedWith(const std::string& printer, const std::string& mark);

// Raises EPrinterError "Impressora NAME: reason".
[[noreturn]] void Refuse(const std::string& printer, const std::string& reason);

} // namespace kelda::print_server
