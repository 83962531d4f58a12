#include "tools/kelda-host/print_outputs.h"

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
  fs::create_directories(folder_);
  RemoveLeftovers({});
  const std::string prefix = Current() + ".print-" + std::to_string(::getpid()) + "-";
  for (int n = 1; own_.empty(); ++n) {
    const fs::path candidate = Path(prefix + std::to_string(n));
    if (!Exists(candidate) && fs::create_directory(candidate))
      own_ = candidate;
  }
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

void PrintOutputs::Prepare() {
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
  for (const std::string& file : files_) {
    const fs::path path = Path(file);
    // A link another print's cleaning took while this one was made ready: made again, now that it shows this
    // print's file.
    if (!Exists(path))
      fs::create_symlink(fs::path(Current()) / file, path, ignored);
    // A file of the time before the links (an earlier print's own file): the same step for it alone.
    if (fs::symlink_status(path, ignored).type() != fs::file_type::regular)
      continue;
    const fs::path link = Path(Current() + ".link-" + std::to_string(::getpid()));
    fs::remove(link, ignored);
    fs::create_symlink(fs::path(Current()) / file, link, ignored);
    fs::rename(link, path, ignored);
  }
  // The earlier print's pictures past this print's pages (a link that shows nothing now, or a file of the
  // time before the links); not a page of a print moved in since.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder_, ignored)) {
    const bool shows = !fs::is_symlink(entry.path(), ignored) || fs::exists(entry.path(), ignored);
    const bool regular = fs::symlink_status(entry.path(), ignored).type() == fs::file_type::regular;
    if (PicturePage(entry.path().filename().string(), name_) > static_cast<unsigned long long>(pages) &&
        (regular || !shows))
      fs::remove(entry.path(), ignored);
  }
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
