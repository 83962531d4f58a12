#include "platform/sys/printers.h"

#include "platform/sys/encoding.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/print_server.h"
#include "platform/sys/system.h"
#include "platform/sys/system_error.h"
#include "platform/sys/textfile.h"
#include "platform/sys/whole_file.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelda {

namespace {

namespace fs = std::filesystem;
using print_server::TJob;
using print_server::TSettled;

fs::path SpoolFolder() {
  return GetEnvironmentVariable("KELDA_PRINT_SPOOL");
}

std::vector<std::string> SpoolPrinters() {
  std::vector<std::string> names;
  const fs::path folder = SpoolFolder();
  std::error_code ec;
  if (folder.empty() || !fs::is_directory(folder, ec))
    return names;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.is_directory(ec))
      names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

[[noreturn]] void PrinterError(const std::string& message) {
  throw EPrinterError(message);
}

struct SimulatedFailure {
  TPrintJobStage stage = TPrintJobStage::None;
  int jobs_before = 0;
};
SimulatedFailure& Simulated() {
  static SimulatedFailure failure;
  return failure;
}
// What a test's simulated failure raises: a printer that stopped answering.
[[noreturn]] void FailAsSimulated(const std::string& printer) {
  print_server::Refuse(printer, "não está respondendo");
}

// A name that can be no printer's: it would lead out of the spool folder or be no server queue's.
bool ImpossibleName(const std::string& name) {
  return name.empty() || name.find('/') != std::string::npos || name == "." || name == "..";
}

bool IsSpoolPrinter(const std::string& name) {
  const fs::path spool = SpoolFolder();
  std::error_code ec;
  return !spool.empty() && !ImpossibleName(name) && fs::is_directory(spool / name, ec);
}

// Where a job for the printer goes: the server's queue of that name, else the spool printer, else the server,
// which says why it has no such printer (or that it does not answer).
struct Route {
  bool Server = false;
  bool Listed = false; // one of the server's destinations
};
Route RouteOf(const std::string& name) {
  if (ImpossibleName(name))
    PrinterError("Printer selected is not valid");
  if (print_server::Destinations().Has(name))
    return {true, true};
  if (IsSpoolPrinter(name))
    return {false, false};
  if (print_server::Present() && print_server::ServerName(name))
    return {true, false};
  print_server::Refuse(name, "não há pasta desta impressora em KELDA_PRINT_SPOOL");
}

} // namespace

TStringList PrinterNames() {
  TStringList names;
  for (std::string& name : print_server::Destinations().Names)
    names.Add(std::move(name));
  for (std::string& name : SpoolPrinters())
    if (names.IndexOf(name) < 0)
      names.Add(std::move(name));
  return names;
}

// --- TPrinter ------------------------------------------------------------------------------------------------

const TStringList& TPrinter::Printers() {
  if (!loaded_)
    Refresh();
  return printers_;
}

void TPrinter::Refresh() {
  const std::string current = index_ >= 0 && index_ < printers_.Count() ? printers_[index_] : std::string();
  printers_ = PrinterNames();
  default_index_ = printers_.Empty() ? -1 : 0;
  if (const print_server::TDestinations server = print_server::Destinations(); server.Default >= 0)
    default_index_ = printers_.IndexOf(server.Names[static_cast<std::size_t>(server.Default)]);
  // The chosen printer stays chosen while it exists.
  index_ = current.empty() ? -1 : printers_.IndexOf(current);
  loaded_ = true;
}

int TPrinter::PrinterIndex() {
  Printers();
  return index_ >= 0 ? index_ : default_index_;
}

void TPrinter::SetPrinterIndex(int index) {
  Printers();
  if (index < -1 || index >= printers_.Count())
    PrinterError("Printer selected is not valid");
  index_ = index;
}

std::string TPrinter::PrinterName() {
  const int index = PrinterIndex();
  if (index < 0)
    PrinterError("There is no default printer currently selected");
  return printers_[index];
}

TPrinter& Printer() {
  static TPrinter printer;
  return printer;
}

// A job's number is its file's name: "NNNNNN.prn", six digits or more, up to twelve.
constexpr long kLastJob = 999'999'999'999;

fs::path JobFile(const fs::path& folder, long number) {
  char name[32];
  std::snprintf(name, sizeof name, "%06ld.prn", number);
  return folder / name;
}

// The job number of a spool file's name; 0 for any other name (a job being written, a file of another program,
// digits past the last number).
long JobNumber(std::string_view name) {
  if (!name.ends_with(".prn"))
    return 0;
  const std::string_view digits = name.substr(0, name.size() - 4);
  if (digits.empty() || digits.size() > 12 || digits.find_first_not_of("0123456789") != std::string_view::npos)
    return 0;
  long number = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), number);
  return number;
}

// A step on a spool job's file, its failure raised as the printer's.
template <class Step> void SpoolFile(Step step) {
  try {
    step();
  } catch (const EInOutError& e) {
    PrinterError(e.Message);
  }
}

// --- TRawPrintJob --------------------------------------------------------------------------------------------

struct TRawPrintJob::Impl {
  std::string printer;
  std::unique_ptr<TJob> server; // a job of the print server: one raw document, sent as it is written
  // spool job: numbered when closed, with the first number free then
  std::unique_ptr<TWholeFile> file;
  fs::path folder;
  TPrintJobStage failing = TPrintJobStage::None;
  bool write_failed = false;
};

TRawPrintJob::TRawPrintJob() = default;

TRawPrintJob::~TRawPrintJob() {
  try {
    Close();
  } catch (const Exception&) {
    // Closing here runs on an error path already; the first error is the one reported.
  }
}

bool TRawPrintJob::Active() const {
  return impl_ != nullptr;
}

void SimulatePrintJobFailure(TPrintJobStage stage, int jobsBefore) {
  Simulated() = {stage, jobsBefore};
}

void TRawPrintJob::Open(const std::string& printer_name, const std::string& title) {
  if (impl_)
    PrinterError("Printing in progress");
  auto job = std::make_unique<Impl>();
  job->printer = printer_name;
  if (SimulatedFailure& failure = Simulated(); failure.stage != TPrintJobStage::None && failure.jobs_before-- == 0) {
    job->failing = failure.stage;
    failure.stage = TPrintJobStage::None;
    if (job->failing == TPrintJobStage::Open)
      FailAsSimulated(printer_name);
  }
  if (const Route route = RouteOf(printer_name); route.Server) {
    job->server = std::make_unique<TJob>(printer_name, title, 1, route.Listed);
    try {
      job->server->BeginDocument(print_server::kRaw, title);
    } catch (const EPrinterError&) {
      job->server->Settle();
      throw;
    }
    impl_ = std::move(job);
    return;
  }
  job->folder = SpoolFolder() / printer_name;
  SpoolFile([&] { job->file = std::make_unique<TWholeFile>(JobFile(job->folder, 1).string()); });
  impl_ = std::move(job);
}

void TRawPrintJob::Write(std::string_view bytes) {
  if (!impl_)
    PrinterError("Printer is not currently printing");
  if (impl_->failing == TPrintJobStage::Write) {
    impl_->write_failed = true;
    FailAsSimulated(impl_->printer);
  }
  impl_->write_failed = true; // until the bytes are written
  if (impl_->server)
    impl_->server->Write(bytes);
  else
    SpoolFile([&] { impl_->file->Write(bytes); });
  impl_->write_failed = false;
}

void TRawPrintJob::WriteText(std::string_view utf8) {
  Write(Utf8ToAnsi(utf8));
}

void TRawPrintJob::Close() {
  if (!impl_)
    return;
  const std::unique_ptr<Impl> job = std::move(impl_);
  // A job that failed part-way is withdrawn rather than submitted half written: the server cancels what it holds.
  if (job->write_failed || job->failing == TPrintJobStage::Close) {
    if (job->server)
      job->server->Settle();
    job->file.reset();
    if (job->write_failed)
      return;
    FailAsSimulated(job->printer);
  }
  if (TJob* server = job->server.get()) {
    try {
      server->EndDocument();
    } catch (const EPrinterError&) {
      // A server that has the whole document prints it, whatever became of its answer.
      if (server->Settle() != TSettled::Printing)
        throw;
    }
    return;
  }
  // The next number after every job already there; one taken meanwhile by another job is passed over.
  long next = 1;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(job->folder, ec))
    next = std::max(next, JobNumber(entry.path().filename().string()) + 1);
  TWholeFile& file = *job->file;
  SpoolFile([&] {
    for (; next <= kLastJob; ++next)
      if (file.CommitNew(JobFile(job->folder, next).string()))
        return;
    PrinterError("A impressora " + job->folder.filename().string() + " já tem o trabalho de número " +
                 std::to_string(kLastJob) + " na sua pasta " + job->folder.string() +
                 ": retire da pasta os trabalhos já impressos");
  });
}

void PrintFileDocument(const std::string& printer_name, const std::string& title, int copies,
                       const std::function<void(const std::string& path)>& write) {
  const Route route = RouteOf(printer_name);
  // A name no one can foresee, in a folder no one else can enter, made by this call alone.
  std::string file = GetPrivateTempPath() + "impressao-XXXXXX.tmp";
  const int fd = ::mkstemps(file.data(), 4);
  if (fd < 0)
    throw EInOutError("Não foi possível criar o arquivo \"" + file + "\": " + SystemCause(errno));
  ::close(fd);
  struct Remove {
    const std::string& path;
    ~Remove() { ::unlink(path.c_str()); }
  } remove{file};
  write(file);
  const std::string document = ReadFileBytes(file);
  if (route.Server) {
    // One job of the copies, the document as PDF: the queue's filters make of it what its printer reads.
    TJob job(printer_name, title, std::max(copies, 1), route.Listed);
    try {
      job.BeginDocument(print_server::kPdf, title);
      job.Write(document);
      job.EndDocument();
    } catch (const EPrinterError&) {
      if (job.Settle() != TSettled::Printing)
        throw;
    }
    return;
  }
  for (int copy = 0; copy < std::max(copies, 1); ++copy) {
    TRawPrintJob job;
    job.Open(printer_name, title);
    job.Write(document);
    job.Close();
  }
}

// --- held jobs -----------------------------------------------------------------------------------------------

// Where a printer's held sets wait: a spool printer's own folder; for a printer of the print server, a folder of the
// user's own. Outside the anonymous namespace, as a held set's state keeps it.
struct HeldPlace {
  std::filesystem::path folder;
  bool server = false;
  bool listed = false; // one of the server's destinations
};

namespace {

constexpr std::string_view kHeldMark = ".kelda-held-";
constexpr std::size_t kHeldLetters = 6;

// The set's own file: the mark and six letters, nothing after.
bool IsHeldSet(std::string_view name) {
  return name.size() == kHeldMark.size() + kHeldLetters && name.starts_with(kHeldMark) &&
         name.substr(kHeldMark.size())
                 .find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789") ==
             std::string_view::npos;
}

std::string HeldJobPath(const std::string& set, std::size_t index) {
  char suffix[32];
  std::snprintf(suffix, sizeof suffix, ".%06zu", index + 1);
  return set + suffix;
}

// The server's job that a set has while it exists there: its number and identity, so that whoever finds the set
// again can ask the server what became of it.
std::string ServerJobPath(const std::string& set) {
  return set + ".job";
}

// Nothing is made for a printer that cannot be had; a recovery makes no folder: where there is none, nothing waits.
HeldPlace HeldPlaceOf(const std::string& printer_name) {
  const Route route = RouteOf(printer_name);
  if (route.Server)
    return {fs::path(GetPrivateTempPath()) / ("held-" + printer_name), true, route.Listed};
  return {SpoolFolder() / printer_name, false, false};
}

void MakeHeldFolder(const HeldPlace& place) {
  std::error_code ec;
  fs::create_directory(place.folder, ec);
  if (!fs::is_directory(place.folder, ec))
    PrinterError("Não foi possível criar a pasta \"" + place.folder.string() +
                 "\": " + SystemCause(ec ? ec.value() : ENOTDIR));
}

// The file system's durability point for renames in a folder.
void SyncDirectory(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

long NextJobNumber(const fs::path& folder) {
  long next = 1;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    next = std::max(next, JobNumber(entry.path().filename().string()) + 1);
  return next;
}

// Moves a held job into the printer's numbered place without ever replacing a job: the number after `next` that
// is free. A file system without an exclusive rename gets a link and an unlink; a link left by a release that
// stopped between the two is known by the job's second name, and the job is not released again.
void PlaceHeldJob(const std::string& held, const fs::path& folder, long& next) {
  for (; next <= kLastJob; ++next) {
    const std::string target = JobFile(folder, next).string();
    if (::renameat2(AT_FDCWD, held.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
      return;
    if (errno == EEXIST)
      continue;
    if (errno != EINVAL && errno != ENOSYS)
      PrinterError("Não foi possível criar o arquivo \"" + target + "\": " + SystemCause(errno));
    if (::link(held.c_str(), target.c_str()) != 0) {
      if (errno == EEXIST)
        continue;
      PrinterError("Não foi possível criar o arquivo \"" + target + "\": " + SystemCause(errno));
    }
    ::unlink(held.c_str());
    return;
  }
  PrinterError("A impressora " + folder.filename().string() + " já tem o trabalho de número " +
               std::to_string(kLastJob) + " na sua pasta " + folder.string() +
               ": retire da pasta os trabalhos já impressos");
}

// A held job already placed under its number (a release stopped between link and unlink).
bool AlreadyPlaced(const std::string& held) {
  struct stat st {};
  return ::lstat(held.c_str(), &st) == 0 && st.st_nlink > 1;
}

// Held jobs of a spool printer into their numbered places, the folder synced once at the end.
class SpoolRelease {
public:
  explicit SpoolRelease(fs::path folder) : folder_(std::move(folder)) {}
  void Place(const std::string& held) {
    if (AlreadyPlaced(held)) {
      ::unlink(held.c_str());
      return;
    }
    if (next_ == 0)
      next_ = NextJobNumber(folder_);
    PlaceHeldJob(held, folder_, next_);
    placed_ = true;
  }
  ~SpoolRelease() {
    if (placed_)
      SyncDirectory(folder_);
  }
  SpoolRelease(const SpoolRelease&) = delete;
  SpoolRelease& operator=(const SpoolRelease&) = delete;

private:
  fs::path folder_;
  long next_ = 0;
  bool placed_ = false;
};

// The files of a set, its jobs first and its own file last, so that what a stop leaves is still a set. `keepJob`
// keeps the set's file with its server job's record, for a later recovery to settle a job the server did not
// answer for.
void RemoveHeldSet(const std::string& set, std::size_t jobs, bool keepJob = false) {
  for (std::size_t i = jobs; i-- > 0;)
    ::unlink(HeldJobPath(set, i).c_str());
  ::unlink((set + ".record").c_str());
  if (keepJob)
    return;
  ::unlink(ServerJobPath(set).c_str());
  ::unlink(set.c_str());
}

// A set's job on the server is named by its title and the set's own letters, which find it again.
std::string ServerJobName(const std::string& title, const std::string& set) {
  return title + " (" + set.substr(set.size() - kHeldLetters) + ")";
}

void RecordServerJob(const std::string& set, TJob& job) {
  try {
    WriteWholeFile(ServerJobPath(set), std::to_string(job.Id()) + " " + job.Uuid() + "\n");
  } catch (const EInOutError& e) {
    PrinterError(e.Message);
  }
}

// What the server did with the jobs a set's earlier writer left there: the one recorded beside the set, and any
// other that bears the set's name (made by a request the server never answered). A job holding its whole document
// prints; the others are cancelled. The record goes once the server has answered for its job.
TSettled SettleEarlierJobs(const std::string& printer, const std::string& set) {
  TSettled settled = TSettled::Cancelled;
  int recorded = 0;
  try {
    const std::string record = ReadFileBytes(ServerJobPath(set));
    const std::size_t space = record.find(' ');
    const auto [end, error] = std::from_chars(record.data(), record.data() + record.size(), recorded);
    std::string uuid = space == std::string::npos ? std::string() : record.substr(space + 1);
    while (!uuid.empty() && (uuid.back() == '\n' || uuid.back() == '\r'))
      uuid.pop_back();
    if (error == std::errc() && recorded > 0 && !uuid.empty())
      settled = TJob(printer, recorded, uuid).Settle();
  } catch (const EInOutError&) {
    // None recorded.
  }
  if (settled == TSettled::Unknown)
    return settled;
  std::vector<int> named;
  try {
    named = print_server::JobsNamedWith(printer, ServerJobName({}, set));
  } catch (const EPrinterError&) {
    return TSettled::Unknown;
  }
  for (const int id : named)
    if (id != recorded)
      switch (TJob(printer, id, {}).Settle()) {
      case TSettled::Unknown:
        return TSettled::Unknown;
      case TSettled::Printing:
        settled = TSettled::Printing;
        break;
      case TSettled::Cancelled:
        break;
      }
  ::unlink(ServerJobPath(set).c_str());
  return settled;
}

// Whether a job an earlier writer of the set left on the server holds the set's jobs (it prints them); raises when
// the server does not say.
bool EarlierJobPrints(const std::string& printer, const std::string& set) {
  const TSettled earlier = SettleEarlierJobs(printer, set);
  if (earlier == TSettled::Unknown)
    print_server::Refuse(printer, "o servidor de impressão não responde");
  return earlier == TSettled::Printing;
}

// Held jobs of a set to a printer of the server, as one job of one document: their bytes in order, as a spool
// printer gets them one job each, in one connection to the printer. `job` is the set's job on the server, made
// (and recorded beside the set) when there is none. On a failure the server is asked what it holds of the job:
// one that has its whole document prints and counts as sent; any other is cancelled, or, when the server does not
// answer, left recorded for the next recovery; the failure is raised.
void SendHeldJobs(const HeldPlace& place, const std::string& printer, const std::string& title, const std::string& set,
                  const std::vector<std::size_t>& jobs, std::unique_ptr<TJob>& job,
                  std::vector<std::size_t>* failing = nullptr) {
  if (!job) {
    job = std::make_unique<TJob>(printer, ServerJobName(title, set), 1, place.listed);
    try {
      RecordServerJob(set, *job);
    } catch (const EPrinterError&) {
      job->Settle();
      job.reset();
      throw;
    }
  }
  try {
    job->BeginDocument(print_server::kRaw, title);
    for (const std::size_t i : jobs) {
      if (failing)
        if (const auto f = std::find(failing->begin(), failing->end(), i); f != failing->end()) {
          failing->erase(f);
          FailAsSimulated(printer);
        }
      try {
        job->Write(ReadFileBytes(HeldJobPath(set, i)));
      } catch (const EInOutError& e) {
        PrinterError(e.Message);
      }
    }
    job->EndDocument();
  } catch (const EPrinterError&) {
    const TSettled settled = job->Settle();
    if (settled != TSettled::Printing) {
      if (settled == TSettled::Cancelled)
        ::unlink(ServerJobPath(set).c_str());
      job.reset();
      throw;
    }
  }
  job.reset();
}

} // namespace

struct THeldPrintJobs::Impl {
  std::string printer, title;
  HeldPlace place;
  std::string set; // the set's file: its jobs and record are named after it
  int lock = -1;
  std::unique_ptr<TJob> server; // the set's job on a printer of the server, from the start
  std::vector<std::string> keys;
  int job = -1; // the job being written
  std::string job_path;
  unsigned job_mode = 0;
  TPrintJobStage failing = TPrintJobStage::None;
  std::vector<std::size_t> failing_release;
  bool held = false;
  std::size_t released = 0;

  [[noreturn]] void Fail(const std::string& path, int error) const {
    PrinterError("Não foi possível gravar o arquivo \"" + path + "\": " + SystemCause(error));
  }
  void DropJob() {
    if (job >= 0)
      ::close(job);
    job = -1;
    if (!job_path.empty())
      ::unlink(job_path.c_str());
    job_path.clear();
  }
};

THeldPrintJobs::THeldPrintJobs(const std::string& printer_name, const std::string& title)
    : impl_(std::make_unique<Impl>()) {
  Impl& h = *impl_;
  h.printer = printer_name;
  h.title = title;
  h.place = HeldPlaceOf(printer_name);
  try {
    if (h.place.server)
      MakeHeldFolder(h.place);
    h.lock = CreateLockedFile((h.place.folder / kHeldMark).string(), h.set, (h.place.folder / ".kelda-held").string());
  } catch (const EInOutError& e) {
    PrinterError(e.Message);
  }
  if (!h.place.server)
    return;
  // The set's file keeps the title, for a recovery's job.
  if (::write(h.lock, title.data(), title.size()) < 0) {
    // Only a recovered job's name is lost.
  }
  // On the server the set's job is made before anything is written: its refusal (a queue that rejects jobs, or is
  // gone, or a server with too many jobs) comes before anything is stored. It holds nothing until the release. A
  // server that made it and was stopped before it answered leaves the set, empty, for a recovery to cancel the job
  // by its name.
  bool answered = true;
  try {
    h.server = std::make_unique<TJob>(printer_name, ServerJobName(h.title, h.set), 1, h.place.listed, &answered);
    RecordServerJob(h.set, *h.server);
  } catch (const EPrinterError&) {
    const bool unsettled = !answered || (h.server && h.server->Settle() == TSettled::Unknown);
    h.server.reset();
    RemoveHeldSet(h.set, 0, unsettled);
    ::close(h.lock);
    h.lock = -1;
    throw;
  }
}

THeldPrintJobs::~THeldPrintJobs() {
  if (!impl_)
    return;
  if (!impl_->held)
    Withdraw();
  impl_->DropJob();
  if (impl_->lock >= 0)
    ::close(impl_->lock);
}

void THeldPrintJobs::Open(const std::string& key) {
  Impl& h = *impl_;
  if (h.job >= 0 || h.held || h.lock < 0)
    PrinterError("Printing in progress");
  if (key.find('\n') != std::string::npos)
    PrinterError("A held job's key has a line break");
  h.failing = TPrintJobStage::None;
  if (SimulatedFailure& failure = Simulated(); failure.stage != TPrintJobStage::None && failure.jobs_before-- == 0) {
    h.failing = failure.stage;
    failure.stage = TPrintJobStage::None;
    if (h.failing == TPrintJobStage::Open)
      FailAsSimulated(h.printer);
    if (h.failing == TPrintJobStage::Release)
      h.failing_release.push_back(h.keys.size());
  }
  const std::string path = HeldJobPath(h.set, h.keys.size());
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0)
    h.Fail(path, errno);
  struct stat st {};
  ::fstat(fd, &st);
  h.job_mode = st.st_mode & 0777;
  ::fchmod(fd, 0600);
  h.job = fd;
  h.job_path = path;
  h.keys.push_back(key);
}

void THeldPrintJobs::Write(std::string_view bytes) {
  Impl& h = *impl_;
  if (h.job < 0)
    PrinterError("Printer is not currently printing");
  if (h.failing == TPrintJobStage::Write) {
    h.DropJob();
    h.keys.pop_back();
    FailAsSimulated(h.printer);
  }
  while (!bytes.empty()) {
    const ssize_t n = ::write(h.job, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0) {
      const int error = n < 0 ? errno : ENOSPC;
      const std::string path = h.job_path;
      h.DropJob();
      h.keys.pop_back();
      h.Fail(path, error);
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void THeldPrintJobs::Close() {
  Impl& h = *impl_;
  if (h.job < 0)
    return;
  const auto drop = [&h](int error) {
    const std::string path = h.job_path;
    h.DropJob();
    h.keys.pop_back();
    if (error == 0)
      FailAsSimulated(h.printer);
    h.Fail(path, error);
  };
  if (h.failing == TPrintJobStage::Close)
    drop(0);
  if (::fsync(h.job) != 0)
    drop(errno);
  ::fchmod(h.job, h.job_mode);
  ::close(h.job);
  h.job = -1;
  h.job_path.clear();
}

void THeldPrintJobs::Hold(const std::string& note) {
  Impl& h = *impl_;
  if (h.held)
    return;
  if (h.job >= 0)
    PrinterError("Printing in progress");
  if (note.find('\n') != std::string::npos)
    PrinterError("A held set's note has a line break");
  std::string record = note + '\n';
  for (const std::string& key : h.keys)
    record += key + '\n';
  // The record appears whole or not at all, and its rename makes the jobs' names durable with it.
  try {
    WriteWholeFile(h.set + ".record", record);
  } catch (const EInOutError& e) {
    PrinterError(e.Message);
  }
  h.held = true;
}

void THeldPrintJobs::Release() {
  Impl& h = *impl_;
  if (!h.held)
    PrinterError("The jobs are not held");
  if (h.place.server) {
    std::vector<std::size_t> jobs;
    for (std::size_t i = h.released; i < h.keys.size(); ++i)
      jobs.push_back(i);
    if (jobs.empty()) {
      if (h.server)
        h.server->Settle(); // nothing to print: the job made at the start holds nothing
      h.server.reset();
    } else if (h.server || !EarlierJobPrints(h.printer, h.set)) {
      // A release again after a refused one asks first what became of the job refused.
      SendHeldJobs(h.place, h.printer, h.title, h.set, jobs, h.server, &h.failing_release);
    }
    h.released = h.keys.size();
  } else {
    SpoolRelease release(h.place.folder);
    for (; h.released < h.keys.size(); ++h.released) {
      if (const auto f = std::find(h.failing_release.begin(), h.failing_release.end(), h.released);
          f != h.failing_release.end()) {
        h.failing_release.erase(f);
        FailAsSimulated(h.printer);
      }
      release.Place(HeldJobPath(h.set, h.released));
    }
  }
  RemoveHeldSet(h.set, h.keys.size());
  ::close(h.lock);
  h.lock = -1;
}

void THeldPrintJobs::Withdraw() {
  Impl& h = *impl_;
  if (h.lock < 0)
    return;
  h.DropJob();
  // The server's job holds nothing yet; one the server does not answer for stays recorded for a recovery to cancel.
  const bool unsettled = h.server && h.server->Settle() == TSettled::Unknown;
  h.server.reset();
  RemoveHeldSet(h.set, h.keys.size(), unsettled);
  ::close(h.lock);
  h.lock = -1;
}

std::size_t THeldPrintJobs::Count() const {
  return impl_->keys.size();
}

std::size_t THeldPrintJobs::Released() const {
  return impl_->released;
}

std::vector<std::string> THeldPrintJobs::Pending() const {
  return {impl_->keys.begin() + static_cast<std::ptrdiff_t>(impl_->released), impl_->keys.end()};
}

std::vector<std::string> RecoverHeldPrintJobs(
    const std::string& printer_name,
    const std::function<std::optional<std::vector<bool>>(const std::string& note,
                                                         const std::vector<std::string>& keys)>& decide) {
  const HeldPlace place = HeldPlaceOf(printer_name);
  // A writer killed while it wrote a set's record leaves that record's temporary, whose name no later write takes.
  RemoveDeadTemporaries(place.folder);
  std::vector<std::string> sets;
  std::error_code ec;
  for (fs::directory_iterator it(place.folder, ec), end; !ec && it != end; it.increment(ec))
    if (IsHeldSet(it->path().filename().string()))
      sets.push_back(it->path().string());
  std::sort(sets.begin(), sets.end());
  std::vector<std::string> released;
  for (const std::string& set : sets) {
    const int lock = TakeAbandonedFile(set);
    if (lock < 0)
      continue; // its writer is at work, or another recovery took it
    struct Unlock {
      int fd;
      ~Unlock() { ::close(fd); }
    } unlock{lock};
    std::string record;
    try {
      record = ReadFileBytes(set + ".record");
    } catch (const Exception&) {
      // Never held: its writer stopped before its jobs could matter. Its jobs are counted by their names; a job
      // its writer made on the server holds nothing, and is cancelled.
      std::size_t jobs = 0;
      while (::access(HeldJobPath(set, jobs).c_str(), F_OK) == 0)
        ++jobs;
      RemoveHeldSet(set, jobs + 1, place.server && SettleEarlierJobs(printer_name, set) == TSettled::Unknown);
      continue;
    }
    std::vector<std::string> lines;
    for (std::size_t p = 0; p < record.size();) {
      const std::size_t e = record.find('\n', p);
      lines.push_back(record.substr(p, e - p));
      p = e == std::string::npos ? record.size() : e + 1;
    }
    if (lines.empty())
      lines.emplace_back();
    const std::vector<std::string> keys(lines.begin() + 1, lines.end());
    const std::optional<std::vector<bool>> which = decide(lines.front(), keys);
    if (!which)
      continue;
    const auto present = [&](std::size_t i) { return ::access(HeldJobPath(set, i).c_str(), F_OK) == 0; };
    if (place.server) {
      // The job an earlier writer left on the server first: when it holds the jobs, they are sent.
      const bool printing = EarlierJobPrints(printer_name, set);
      std::vector<std::size_t> jobs;
      for (std::size_t i = 0; i < keys.size(); ++i)
        if (present(i) && (printing || (i < which->size() && (*which)[i])))
          jobs.push_back(i);
      if (!printing && !jobs.empty()) {
        std::string title;
        try {
          title = ReadFileBytes(set);
        } catch (const Exception&) {
          // An unnamed job.
        }
        std::unique_ptr<TJob> job;
        SendHeldJobs(place, printer_name, title, set, jobs, job);
      }
      for (const std::size_t i : jobs)
        released.push_back(keys[i]);
      RemoveHeldSet(set, keys.size());
      continue;
    }
    {
      SpoolRelease release(place.folder);
      for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::string job = HeldJobPath(set, i);
        if (!present(i))
          continue; // released before its writer stopped
        if (i < which->size() && (*which)[i]) {
          release.Place(job);
          released.push_back(keys[i]);
        } else {
          ::unlink(job.c_str());
        }
      }
    }
    RemoveHeldSet(set, 0);
  }
  return released;
}

} // namespace kelda
