#include "tools/kelda-host/print_outputs.h"
#include "tools/kelda-host/folders.h"

#include "platform/sys/exceptions.h"

#include <cerrno>
#include <charconv>
#include <string_view>
#include <system_error>

#include <signal.h>
#include <unistd.h>

namespace kelda::host_tool {

namespace fs = std::filesystem;

namespace {

// The page number of a picture "<name>-<n>.png" (the largest number when it does not fit), or 0 when the
// file is not one of them.
unsigned long long PicturePage(std::string_view file, std::string_view name) {
  if (file.size() <= name.size() + 5 || !file.starts_with(name) || file[name.size()] != '-' || !file.ends_with(".png"))
    return 0;
  const std::string_view digits = file.substr(name.size() + 1, file.size() - name.size() - 5);
  unsigned long long page = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), page);
  if (end != digits.data() + digits.size())
    return 0;
  return error == std::errc::result_out_of_range ? ~0ULL : page;
}

// The process that made a print's folder or link (".NAME.print-PID-N", ".NAME.link-PID", and the staging
// folder ".NAME.novo-PID" of earlier versions), or 0 when the file is none of them.
long OwnerOf(std::string_view file, std::string_view name) {
  if (file.size() <= name.size() + 2 || file[0] != '.' || file.substr(1, name.size()) != name ||
      file[name.size() + 1] != '.')
    return 0;
  std::string_view rest = file.substr(name.size() + 2);
  for (std::string_view kind : {"print-", "link-", "novo-"}) {
    if (!rest.starts_with(kind))
      continue;
    rest.remove_prefix(kind.size());
    long pid = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
    const bool whole = end == rest.data() + rest.size() || (kind == "print-" && *end == '-');
    return error == std::errc() && whole && pid > 0 ? pid : 0;
  }
  return 0;
}

bool Runs(long pid) {
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

bool Exists(const fs::path& path) {
  std::error_code ignored;
  return fs::symlink_status(path, ignored).type() != fs::file_type::not_found;
}

} // namespace

PrintOutputs::PrintOutputs(fs::path folder, std::string name) : folder_(std::move(folder)), name_(std::move(name)) {}

PrintOutputs::~PrintOutputs() {
  if (published_)
    return;
  std::error_code ignored;
  for (const fs::path& made : made_)
    fs::remove(made, ignored);
  if (!link_.empty())
    fs::remove(link_, ignored);
  if (!own_.empty())
    fs::remove_all(own_, ignored);
}

void PrintOutputs::Write(const std::vector<std::string>& files, const std::function<void(const fs::path&)>& write) {
  files_ = files;
  CreateFolder(folder_);
  RemoveLeftovers({});
  own_ = NewFolder();
  try {
    write(own_);
  } catch (const EInOutError& e) {
    // The file that could not be written, by the name it was to take.
    std::string message = e.Message;
    const std::string from = (own_ / "").string(), to = (folder_ / "").string();
    for (std::size_t at = message.find(from); at != std::string::npos; at = message.find(from, at + to.size()))
      message.replace(at, from.size(), to);
    throw EInOutError(message);
  }
}

// An earlier print's own files (of the time before the links) become links to the same files, one name at a
// time: every name shows the earlier print all along, and the print is then moved in as any other.
void PrintOutputs::TakeOverEarlierFiles() {
  std::error_code ignored;
  std::vector<std::string> regular;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder_, ignored)) {
    const std::string file = entry.path().filename().string();
    const bool output =
        file == name_ + ".txt" || file == name_ + ".pdf" || file == name_ + ".tsv" || PicturePage(file, name_) > 0;
    if (output && fs::symlink_status(entry.path(), ignored).type() == fs::file_type::regular)
      regular.push_back(file);
  }
  if (regular.empty())
    return;
  const fs::path current = Path(Current());
  if (!Exists(current)) {
    const fs::path earlier = NewFolder();
    for (const std::string& file : regular) {
      std::error_code ec;
      fs::create_hard_link(Path(file), earlier / file, ec);
      if (ec)
        fs::copy_file(Path(file), earlier / file);
    }
    Replace(current, earlier.filename());
  }
  for (const std::string& file : regular)
    if (Exists(current / file))
      Replace(Path(file), fs::path(Current()) / file);
}

// A new folder of this process's own, ".NAME.print-PID-N".
fs::path PrintOutputs::NewFolder() const {
  const std::string prefix = Current() + ".print-" + std::to_string(::getpid()) + "-";
  for (int n = 1;; ++n) {
    fs::path candidate = Path(prefix + std::to_string(n));
    if (!Exists(candidate) && fs::create_directory(candidate))
      return candidate;
  }
}

// The name becomes a link to the target in one step, whatever it was.
void PrintOutputs::Replace(const fs::path& name, const fs::path& target) const {
  const fs::path link = Path(Current() + ".link-" + std::to_string(::getpid()));
  std::error_code ignored;
  fs::remove(link, ignored);
  fs::create_symlink(target, link);
  fs::rename(link, name);
}

void PrintOutputs::Prepare() {
  TakeOverEarlierFiles();
  for (const std::string& file : files_) {
    const fs::path path = Path(file);
    if (Exists(path))
      continue;
    // Until the print is moved in the link shows what ".NAME" holds: nothing, when the earlier print had no
    // such page.
    fs::create_symlink(fs::path(Current()) / file, path);
    made_.push_back(path);
  }
  link_ = Path(Current() + ".link-" + std::to_string(::getpid()));
  std::error_code ignored;
  fs::remove(link_, ignored);
  fs::create_symlink(own_.filename(), link_);
}

void PrintOutputs::Publish(int pages) {
  const fs::path current = Path(Current());
  std::error_code ec;
  const fs::path earlier = fs::is_symlink(current, ec) ? fs::read_symlink(current, ec) : fs::path();
  fs::rename(link_, current);
  published_ = true;

  std::error_code ignored;
  // A link another print's cleaning took while this one was made ready: made again, now that it shows this
  // print's file.
  for (const std::string& file : files_)
    if (!Exists(Path(file)))
      fs::create_symlink(fs::path(Current()) / file, Path(file), ignored);
  // The earlier print's pictures past this print's pages, links that show nothing now; not a page of a print
  // moved in since.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder_, ignored))
    if (PicturePage(entry.path().filename().string(), name_) > static_cast<unsigned long long>(pages) &&
        fs::is_symlink(entry.path(), ignored) && !fs::exists(entry.path(), ignored))
      fs::remove(entry.path(), ignored);
  if (OwnerOf(earlier.string(), name_) != 0 && earlier != own_.filename())
    fs::remove_all(Path(earlier.string()), ignored);
  RemoveLeftovers(own_.filename().string());
}

// What prints of this name that no longer run left (their folders, links and staging), and what this one left
// of an earlier print of its own; never the print in place nor `keep`.
void PrintOutputs::RemoveLeftovers(const std::string& keep) const {
  std::error_code ignored;
  const fs::path current = Path(Current());
  const std::string inPlace = fs::is_symlink(current, ignored) ? fs::read_symlink(current, ignored).string() : "";
  std::vector<fs::path> leftovers;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder_, ignored)) {
    const std::string file = entry.path().filename().string();
    const long pid = OwnerOf(file, name_);
    if (pid != 0 && file != keep && file != inPlace && (pid == ::getpid() || !Runs(pid)))
      leftovers.push_back(entry.path());
  }
  for (const fs::path& leftover : leftovers)
    fs::remove_all(leftover, ignored);
}

} // namespace kelda::host_tool
