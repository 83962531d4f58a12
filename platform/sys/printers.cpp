#include "platform/sys/printers.h"

#include "platform/sys/encoding.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/shared_library.h"
#include "platform/sys/system.h"
#include "platform/sys/system_error.h"
#include "platform/sys/textfile.h"
#include "platform/sys/whole_file.h"

#include <cups/cups.h>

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

// CUPS is opened when printers are first asked for; without it the spool folder's printers are the only ones. The
// table is outside the anonymous namespace, as a print job's state keeps it.
#define KELDA_CUPS_FUNCTIONS(F)                                                                                        \
  F(, cupsGetDests)                                                                                                    \
  F(, cupsFreeDests)                                                                                                   \
  F(, cupsCreateJob)                                                                                                   \
  F(, cupsStartDocument)                                                                                               \
  F(, cupsWriteRequestData)                                                                                            \
  F(, cupsFinishDocument)                                                                                              \
  F(, cupsCancelJob2)                                                                                                  \
  F(, cupsLastErrorString)
KELDA_LIBRARY_TABLE(Cups, "libcups.so.2", KELDA_CUPS_FUNCTIONS);

namespace {

namespace fs = std::filesystem;

// The destinations CUPS knows; none when it is not installed.
struct CupsDests {
  const Cups* cups = sys::TryLibrary<Cups>();
  cups_dest_t* dests = nullptr;
  int count = 0;
  CupsDests() {
    if (cups)
      count = cups->cupsGetDests(&dests);
  }
  ~CupsDests() {
    if (cups)
      cups->cupsFreeDests(count, dests);
  }
  CupsDests(const CupsDests&) = delete;
  CupsDests& operator=(const CupsDests&) = delete;

  const cups_dest_t* Find(const std::string& name) const {
    for (int i = 0; i < count; ++i)
      if (!dests[i].instance && name == dests[i].name)
        return &dests[i];
    return nullptr;
  }
};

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
constexpr const char* kSimulatedReason = "The printer is not responding";

} // namespace

TStringList PrinterNames() {
  TStringList names;
  {
    const CupsDests cups;
    for (int i = 0; i < cups.count; ++i)
      if (!cups.dests[i].instance)
        names.Add(cups.dests[i].name);
  }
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
  {
    const CupsDests cups;
    for (int i = 0; i < cups.count; ++i)
      if (cups.dests[i].is_default && !cups.dests[i].instance)
        default_index_ = printers_.IndexOf(cups.dests[i].name);
  }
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
  // CUPS job
  const Cups* cups = nullptr;
  std::string printer;
  int job_id = 0;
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
  if (SimulatedFailure& failure = Simulated(); failure.stage != TPrintJobStage::None && failure.jobs_before-- == 0) {
    job->failing = failure.stage;
    failure.stage = TPrintJobStage::None;
    if (job->failing == TPrintJobStage::Open)
      PrinterError(kSimulatedReason);
  }
  {
    const CupsDests dests;
    if (dests.Find(printer_name))
      job->cups = dests.cups;
  }
  if (const Cups* cups = job->cups) {
    job->printer = printer_name;
    job->job_id = cups->cupsCreateJob(CUPS_HTTP_DEFAULT, printer_name.c_str(), title.c_str(), 0, nullptr);
    if (job->job_id == 0)
      PrinterError(cups->cupsLastErrorString());
    if (cups->cupsStartDocument(CUPS_HTTP_DEFAULT, printer_name.c_str(), job->job_id, title.c_str(), CUPS_FORMAT_RAW,
                                1) != HTTP_STATUS_CONTINUE) {
      const std::string reason = cups->cupsLastErrorString();
      cups->cupsCancelJob2(CUPS_HTTP_DEFAULT, printer_name.c_str(), job->job_id, 0);
      PrinterError(reason);
    }
    impl_ = std::move(job);
    return;
  }
  const fs::path spool = SpoolFolder();
  std::error_code ec;
  if (spool.empty() || printer_name.empty() || printer_name.find('/') != std::string::npos || printer_name == "." ||
      printer_name == ".." || !fs::is_directory(spool / printer_name, ec))
    PrinterError("Printer selected is not valid");
  job->folder = spool / printer_name;
  SpoolFile([&] { job->file = std::make_unique<TWholeFile>(JobFile(job->folder, 1).string()); });
  impl_ = std::move(job);
}

void TRawPrintJob::Write(std::string_view bytes) {
  if (!impl_)
    PrinterError("Printer is not currently printing");
  if (impl_->failing == TPrintJobStage::Write) {
    impl_->write_failed = true;
    PrinterError(kSimulatedReason);
  }
  if (const Cups* cups = impl_->cups) {
    if (cups->cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.data(), bytes.size()) != HTTP_STATUS_CONTINUE) {
      impl_->write_failed = true;
      PrinterError(cups->cupsLastErrorString());
    }
    return;
  }
  impl_->write_failed = true; // until the bytes are written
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
  // A job that failed part-way is withdrawn rather than submitted half written.
  const auto Discard = [](Impl& j) {
    if (j.cups) {
      j.cups->cupsCancelJob2(CUPS_HTTP_DEFAULT, j.printer.c_str(), j.job_id, 0);
    } else {
      j.file.reset();
    }
  };
  if (job->write_failed) {
    Discard(*job);
    return;
  }
  if (job->failing == TPrintJobStage::Close) {
    Discard(*job);
    PrinterError(kSimulatedReason);
  }
  if (const Cups* cups = job->cups) {
    if (cups->cupsFinishDocument(CUPS_HTTP_DEFAULT, job->printer.c_str()) != IPP_STATUS_OK)
      PrinterError(cups->cupsLastErrorString());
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
  for (int copy = 0; copy < std::max(copies, 1); ++copy) {
    TRawPrintJob job;
    job.Open(printer_name, title);
    job.Write(document);
    job.Close();
  }
}

// --- held jobs -----------------------------------------------------------------------------------------------

// Where a printer's held sets wait: a spool printer's own folder; for a CUPS printer, a folder of the user's own.
// Outside the anonymous namespace, as a held set's state keeps it.
struct HeldPlace {
  std::filesystem::path folder;
  bool cups = false;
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

// A recovery makes no folder: where there is none, nothing waits.
HeldPlace HeldPlaceOf(const std::string& printer_name, bool create = true) {
  if (printer_name.empty() || printer_name.find('/') != std::string::npos || printer_name == "." ||
      printer_name == "..")
    PrinterError("Printer selected is not valid");
  {
    const CupsDests dests;
    if (dests.Find(printer_name)) {
      const fs::path folder = fs::path(GetPrivateTempPath()) / ("held-" + printer_name);
      std::error_code ec;
      if (create)
        fs::create_directory(folder, ec);
      if (create && !fs::is_directory(folder, ec))
        PrinterError("Não foi possível criar a pasta \"" + folder.string() +
                     "\": " + SystemCause(ec ? ec.value() : ENOTDIR));
      return {folder, true};
    }
  }
  const fs::path spool = SpoolFolder();
  std::error_code ec;
  if (spool.empty() || !fs::is_directory(spool / printer_name, ec))
    PrinterError("Printer selected is not valid");
  return {spool / printer_name, false};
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

// One held job to the printer: renamed into place on a spool printer, submitted to CUPS and then removed there.
class HeldRelease {
public:
  HeldRelease(std::string printer, std::string title, HeldPlace place)
      : printer_(std::move(printer)), title_(std::move(title)), place_(std::move(place)) {}
  void Place(const std::string& held) {
    if (AlreadyPlaced(held)) {
      ::unlink(held.c_str());
      return;
    }
    if (!place_.cups) {
      if (next_ == 0)
        next_ = NextJobNumber(place_.folder);
      PlaceHeldJob(held, place_.folder, next_);
      placed_ = true;
      return;
    }
    const std::string bytes = ReadFileBytes(held);
    TRawPrintJob job;
    job.Open(printer_, title_);
    job.Write(bytes);
    job.Close();
    ::unlink(held.c_str());
  }
  ~HeldRelease() {
    if (placed_)
      SyncDirectory(place_.folder);
  }
  HeldRelease(const HeldRelease&) = delete;
  HeldRelease& operator=(const HeldRelease&) = delete;

private:
  std::string printer_;
  std::string title_;
  HeldPlace place_;
  long next_ = 0;
  bool placed_ = false;
};

// The files of a set, its jobs first and its own file last, so that what a stop leaves is still a set.
void RemoveHeldSet(const std::string& set, std::size_t jobs) {
  for (std::size_t i = jobs; i-- > 0;)
    ::unlink(HeldJobPath(set, i).c_str());
  ::unlink((set + ".record").c_str());
  ::unlink(set.c_str());
}

} // namespace

struct THeldPrintJobs::Impl {
  std::string printer, title;
  HeldPlace place;
  std::string set; // the set's file: its jobs and record are named after it
  int lock = -1;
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
  impl_->printer = printer_name;
  impl_->title = title;
  impl_->place = HeldPlaceOf(printer_name);
  try {
    impl_->lock = CreateLockedFile((impl_->place.folder / kHeldMark).string(), impl_->set,
                                   (impl_->place.folder / ".kelda-held").string());
  } catch (const EInOutError& e) {
    PrinterError(e.Message);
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
      PrinterError(kSimulatedReason);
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
    PrinterError(kSimulatedReason);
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
      PrinterError(kSimulatedReason);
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
  {
    HeldRelease release(h.printer, h.title, h.place);
    for (; h.released < h.keys.size(); ++h.released) {
      if (const auto f = std::find(h.failing_release.begin(), h.failing_release.end(), h.released);
          f != h.failing_release.end()) {
        h.failing_release.erase(f);
        PrinterError(kSimulatedReason);
      }
      release.Place(HeldJobPath(h.set, h.released));
    }
  }
  RemoveHeldSet(h.set, 0);
  ::close(h.lock);
  h.lock = -1;
}

void THeldPrintJobs::Withdraw() {
  Impl& h = *impl_;
  if (h.lock < 0)
    return;
  h.DropJob();
  RemoveHeldSet(h.set, h.keys.size());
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
  const HeldPlace place = HeldPlaceOf(printer_name, false);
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
      // Never held: its writer stopped before its jobs could matter. Its jobs are counted by their names.
      std::size_t jobs = 0;
      while (::access(HeldJobPath(set, jobs).c_str(), F_OK) == 0)
        ++jobs;
      RemoveHeldSet(set, jobs + 1);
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
    {
      HeldRelease release(printer_name, "", place);
      for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::string job = HeldJobPath(set, i);
        if (::access(job.c_str(), F_OK) != 0)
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
