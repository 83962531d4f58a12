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
#include <vector>

#include <fcntl.h>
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

} // namespace kelda
