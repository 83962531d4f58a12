#include "tools/kelda-host/print_outputs.h"
#include "tools/kelda-host/folders.h"

#include "platform/sys/exceptions.h"
#include "platform/sys/system_error.h"
#include "platform/sys/whole_file.h"

#include <cerrno>
#include <charconv>
#include <locale>
#include <optional>
#include <sstream>
#include <string_view>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelda::host_tool {

namespace fs = std::filesystem;

namespace {

// A whole number written as the program writes one: digits, no sign, no leading zero.
std::optional<long long> Whole(std::string_view digits) {
  long long value = 0;
  if (digits.empty() || (digits.size() > 1 && digits[0] == '0') || digits.size() > 15)
    return std::nullopt;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size())
    return std::nullopt;
  return value;
}

// The page of a picture's suffix "-K.png", or 0 when the suffix is none.
long long PageOfSuffix(std::string_view suffix) {
  if (suffix.size() < 6 || suffix[0] != '-' || !suffix.ends_with(".png"))
    return 0;
  return Whole(suffix.substr(1, suffix.size() - 5)).value_or(0);
}

// A print's token, "PID-N".
bool IsToken(std::string_view token) {
  const std::size_t dash = token.find('-');
  return dash != std::string_view::npos && Whole(token.substr(0, dash)) && Whole(token.substr(dash + 1));
}

// What stands at a name of the folder, never following a link.
struct Found {
  bool Exists = false;
  mode_t Type = 0;
  std::string Link; // a link's target
};

Found Look(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0)
    return {};
  Found found{true, static_cast<mode_t>(st.st_mode & S_IFMT), {}};
  if (S_ISLNK(st.st_mode)) {
    char target[4096];
    const ssize_t n = ::readlink(path.c_str(), target, sizeof target);
    if (n > 0)
      found.Link.assign(target, static_cast<std::size_t>(n));
  }
  return found;
}

// The folder's entries, by name.
std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr)
    return names;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..")
      names.emplace_back(name);
  }
  ::closedir(dir);
  return names;
}

void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

[[noreturn]] void CannotWrite(const std::string& path, const std::string& why) {
  throw EInOutError("Não foi possível gravar o arquivo \"" + path + "\": " + why);
}

} // namespace

struct PrintOutputs::Record {
  std::string Token;
  int Pages = 0;
  std::string Kind; // empty: no document
  int Number = 0;
  bool Committed = false;
};

namespace {

// The record ".NAME.pending": read only when it is a file, of the form the program writes.
template <typename Record> std::optional<Record> ReadRecord(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0)
    return std::nullopt;
  std::string text(4096, '\0');
  const ssize_t n = ::read(fd, text.data(), text.size());
  ::close(fd);
  if (n <= 0)
    return std::nullopt;
  text.resize(static_cast<std::size_t>(n));
  std::istringstream lines(text);
  lines.imbue(std::locale::classic()); // the record's words as written, whatever the process's locale
  std::string word, token, kind, committed;
  long long pages = 0;
  std::string pagesText, numberText;
  Record record;
  if (!(lines >> word) || word != "token" || !(lines >> token) || !IsToken(token) || !(lines >> word) ||
      word != "pages" || !(lines >> pagesText) || !(lines >> word) || word != "document" || !(lines >> kind) ||
      !(lines >> numberText) || !(lines >> word) || word != "committed" || !(lines >> committed))
    return std::nullopt;
  const auto p = Whole(pagesText);
  const auto number = Whole(numberText);
  if (!p || *p < 1 || *p > 1000000 || !number || *number > 2147483647 || (kind != "C" && kind != "G" && kind != "-") ||
      (committed != "0" && committed != "1"))
    return std::nullopt;
  pages = *p;
  record.Token = token;
  record.Pages = static_cast<int>(pages);
  record.Kind = kind == "-" ? "" : kind;
  record.Number = static_cast<int>(*number);
  record.Committed = committed == "1";
  return record;
}

} // namespace

PrintOutputs::PrintOutputs(fs::path folder, std::string name, Committed committed)
    : folder_(std::move(folder)), name_(std::move(name)), committed_(std::move(committed)) {}

PrintOutputs::~PrintOutputs() {
  // After the commit what stands is the next print's to complete; before it, nothing of this print stays.
  if (!commit_) {
    if (recorded_)
      Remove(RecordName());
    if (written_)
      Undo(token_, pages_);
  }
  if (turn_ >= 0)
    ::close(turn_);
}

std::vector<std::string> PrintOutputs::Files(int pages) const {
  std::vector<std::string> files = {name_ + ".txt", name_ + ".pdf"};
  for (int n = 1; n <= pages; ++n)
    files.push_back(name_ + "-" + std::to_string(n) + ".png");
  files.push_back(name_ + ".tsv");
  return files;
}

std::string PrintOutputs::Hidden(const std::string& token, const std::string& file) const {
  return "." + name_ + ".out-" + token + file.substr(name_.size());
}

// One of this print name's outputs: NAME.txt, NAME.pdf, NAME.tsv or NAME-K.png.
bool PrintOutputs::OwnOutput(const std::string& file) const {
  if (!file.starts_with(name_))
    return false;
  const std::string_view suffix = std::string_view(file).substr(name_.size());
  return suffix == ".txt" || suffix == ".pdf" || suffix == ".tsv" || PageOfSuffix(suffix) > 0;
}

// Each name holds nothing, a file, or a link an earlier version of the program made (".NAME/FILE").
void PrintOutputs::CheckNames(int pages) const {
  for (const std::string& file : Files(pages)) {
    const Found found = Look(Path(file));
    if (!found.Exists || found.Type == S_IFREG || (found.Type == S_IFLNK && found.Link == "." + name_ + "/" + file))
      continue;
    if (found.Type == S_IFDIR)
      CannotWrite(Path(file), "há uma pasta com esse nome; renomeie-a ou mova-a e imprima de novo");
    if (found.Type == S_IFLNK)
      CannotWrite(Path(file), "há um link com esse nome (para \"" + found.Link +
                                  "\"), que a impressão não segue nem apaga; renomeie-o ou mova-o e imprima de novo");
    CannotWrite(Path(file), "há com esse nome algo que não é um arquivo; renomeie-o ou mova-o e imprima de novo");
  }
}

// Removes the name itself: a file, or a link as a link.
void PrintOutputs::Remove(const std::string& file) const {
  const Found found = Look(Path(file));
  if (found.Type == S_IFREG || found.Type == S_IFLNK)
    ::unlink(Path(file).c_str());
}

// Waits for the prints of the folder that hold its turn. A folder whose file system takes no locks is used
// without them.
void PrintOutputs::TakeTurn() {
  CreateFolder(folder_);
  turn_ = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (turn_ < 0)
    throw EInOutError("Não foi possível abrir a pasta " + folder_.string() + ": " + SystemCause(errno));
  while (::flock(turn_, LOCK_EX) != 0 && errno == EINTR) {
  }
}

void PrintOutputs::Recover() {
  const bool ownTurn = turn_ < 0;
  if (ownTurn) {
    std::error_code ec;
    if (!fs::is_directory(folder_, ec))
      return; // nothing to recover; the folder is made when the print writes
    TakeTurn();
  }
  // A record is of a print that no longer runs: a running print keeps the folder's turn while its record stands.
  const Found record = Look(Path(RecordName()));
  if (record.Exists) {
    const std::optional<Record> earlier = ReadRecord<Record>(Path(RecordName()));
    if (!earlier) {
      Remove(RecordName());
    } else if (earlier->Committed || (!earlier->Kind.empty() && committed_(earlier->Kind, earlier->Number))) {
      CheckNames(earlier->Pages);
      MoveIn(earlier->Token, earlier->Pages);
    } else {
      Undo(earlier->Token, earlier->Pages);
    }
  }
  RemoveLeftovers();
  if (ownTurn) {
    ::close(turn_);
    turn_ = -1;
  }
  // The names this print surely takes; a picture's beyond the first is known once the pages are.
  CheckNames(1);
}

void PrintOutputs::Write(int pages, const std::function<void(const std::string& base)>& write) {
  // The turn is taken before the files are written: whatever files of hidden names the holder of the turn finds
  // are of prints that no longer run. The host already holds the database's writer turn, which a print takes
  // before this one: the two turns are always taken in that order.
  if (turn_ < 0)
    TakeTurn();
  Recover();
  CheckNames(pages);
  token_ = std::to_string(::getpid()) + "-1";
  pages_ = pages;
  written_ = true;
  const std::string base = Path(Hidden(token_, name_));
  try {
    write(base);
  } catch (const EInOutError& e) {
    // The file that could not be written, by the name it was to take.
    std::string message = e.Message;
    const std::string from = Path("." + name_ + ".out-" + token_), to = Path(name_);
    for (std::size_t at = message.find(from); at != std::string::npos; at = message.find(from, at + to.size()))
      message.replace(at, from.size(), to);
    throw EInOutError(message);
  }
}

void PrintOutputs::WriteRecord(bool committed) const {
  std::string text = "token " + token_ + "\npages " + std::to_string(pages_) + "\ndocument " +
                     (kind_.empty() ? std::string("-") : kind_) + " " + std::to_string(number_) + "\ncommitted " +
                     (committed ? "1" : "0") + "\n";
  WriteWholeFile(Path(RecordName()), text);
}

void PrintOutputs::Prepare(const std::string& kind, int number) {
  kind_ = kind;
  number_ = kind.empty() ? 0 : number;
  WriteRecord(false);
  recorded_ = true;
}

void PrintOutputs::Publish() {
  commit_ = true;
  // The commit stood: from here the record says so, and a print killed on the way is completed by the next.
  WriteRecord(true);
  MoveIn(token_, pages_);
}

// The recorded print's files moved over their names, the earlier print's pictures past its pages and an earlier
// version's folders and links removed; then the record.
void PrintOutputs::MoveIn(const std::string& token, int pages) const {
  for (const std::string& file : Files(pages)) {
    const std::string hidden = Path(Hidden(token, file));
    if (Look(hidden).Type != S_IFREG)
      continue; // moved in already
    // A file written over keeps its own permissions, as every file the program writes.
    struct stat earlier {};
    if (::lstat(Path(file).c_str(), &earlier) == 0 && S_ISREG(earlier.st_mode))
      ::chmod(hidden.c_str(), earlier.st_mode & 07777);
    if (::rename(hidden.c_str(), Path(file).c_str()) != 0)
      CannotWrite(Path(file), SystemCause(errno));
  }
  for (const std::string& file : Entries(folder_)) {
    if (!file.starts_with(name_) || PageOfSuffix(std::string_view(file).substr(name_.size())) <= pages)
      continue;
    const Found found = Look(Path(file));
    if (found.Type == S_IFREG || (found.Type == S_IFLNK && found.Link == "." + name_ + "/" + file))
      ::unlink(Path(file).c_str());
  }
  RemoveEarlierVersion();
  SyncFolder(folder_);
  Remove(RecordName());
  SyncFolder(folder_);
}

void PrintOutputs::Undo(const std::string& token, int pages) const {
  for (const std::string& file : Files(pages))
    Remove(Hidden(token, file));
  Remove(RecordName());
}

// The hidden files of prints that no longer run, with no record to complete: the holder of the folder's turn
// finds no other print's.
void PrintOutputs::RemoveLeftovers() const {
  const std::string prefix = "." + name_ + ".out-";
  for (const std::string& file : Entries(folder_)) {
    if (!file.starts_with(prefix))
      continue;
    const std::string_view rest = std::string_view(file).substr(prefix.size());
    const std::size_t dash = rest.find('-');
    if (dash == std::string_view::npos)
      continue;
    const std::size_t end = rest.find_first_not_of("0123456789", dash + 1);
    if (end == std::string_view::npos || !IsToken(rest.substr(0, end)))
      continue;
    const std::string_view suffix = rest.substr(end);
    if (suffix == ".txt" || suffix == ".pdf" || suffix == ".tsv" || PageOfSuffix(suffix) > 0)
      Remove(file);
  }
}

// An earlier version moved a print in as links into a folder of its own: the link ".NAME" to the print's folder
// ".NAME.print-PID-N", its links ".NAME.link-PID" and staging folders ".NAME.novo-PID". Once the names hold
// files the links go and each folder is emptied of the outputs it held and removed.
void PrintOutputs::RemoveEarlierVersion() const {
  const std::string current = "." + name_;
  for (const std::string& file : Entries(folder_)) {
    if (!file.starts_with(current))
      continue;
    const std::string_view rest = std::string_view(file).substr(current.size());
    const Found found = Look(Path(file));
    if (rest.empty() || (rest.starts_with(".link-") && Whole(rest.substr(6)))) {
      if (found.Type == S_IFLNK)
        ::unlink(Path(file).c_str());
      continue;
    }
    const bool folder = (rest.starts_with(".print-") && IsToken(rest.substr(7))) ||
                        (rest.starts_with(".novo-") && Whole(rest.substr(6)));
    if (!folder || found.Type != S_IFDIR)
      continue;
    const int dir = ::open(Path(file).c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    DIR* entries = dir < 0 ? nullptr : ::fdopendir(dir);
    if (entries == nullptr) {
      if (dir >= 0)
        ::close(dir);
      continue;
    }
    std::vector<std::string> inner;
    while (const dirent* entry = ::readdir(entries))
      if (OwnOutput(entry->d_name))
        inner.emplace_back(entry->d_name);
    for (const std::string& each : inner) {
      struct stat st {};
      if (::fstatat(dir, each.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)))
        ::unlinkat(dir, each.c_str(), 0);
    }
    ::closedir(entries);
    ::rmdir(Path(file).c_str()); // only when nothing else is in it
  }
}

} // namespace kelda::host_tool
