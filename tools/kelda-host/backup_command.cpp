#include "tools/kelda-host/backup_command.h"

#include "tools/kelda-host/plugin.h"

#include "platform/engine/whole_copy.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/system_error.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace kelda::host_tool {

namespace {

namespace fs = std::filesystem;

constexpr const char* SequenceStoreName = "kelda-sequences.db";

class BackupFailure : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

std::string ErrnoText(int error) {
  return SystemCause(error);
}

// The folder's database files in the order they are copied. Each copy is consistent on its own, and the
// sequences' store goes last: sequence values only grow, so a value drawn before the database files were
// copied (the only values their rows can hold) is below what the copied store hands out next, and a restored
// folder never draws a value its rows already carry.
std::vector<fs::path> DatabaseFiles(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& path = it->path();
    std::error_code kind;
    if (path.extension() == ".db" && it->is_regular_file(kind))
      files.push_back(path);
  }
  if (ec)
    throw BackupFailure("cannot read the folder " + folder.string() + ": " + ec.message());
  std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
    const bool aLast = a.filename() == SequenceStoreName, bLast = b.filename() == SequenceStoreName;
    return aLast != bLast ? bLast : a.filename() < b.filename();
  });
  return files;
}

void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0)
    throw BackupFailure("cannot sync the folder " + folder.string() + ": " + ErrnoText(errno));
  const int rc = ::fsync(fd);
  const int error = errno;
  ::close(fd);
  if (rc != 0)
    throw BackupFailure("cannot sync the folder " + folder.string() + ": " + ErrnoText(error));
}

// The finished copy takes its name only where nothing holds it yet.
void MoveInto(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
    return;
  if (errno == EEXIST)
    throw BackupFailure(to.string() + " already exists");
  if (errno != EINVAL && errno != ENOSYS)
    throw BackupFailure("cannot rename the copy to " + to.string() + ": " + ErrnoText(errno));
  // A file system without the exclusive rename: rename() would take the place of an empty folder.
  std::error_code ec;
  if (fs::exists(fs::symlink_status(to, ec)))
    throw BackupFailure(to.string() + " already exists");
  if (::rename(from.c_str(), to.c_str()) != 0)
    throw BackupFailure("cannot rename the copy to " + to.string() + ": " + ErrnoText(errno));
}

// The temporary folder of a backup, removed with what it holds unless the backup kept it.
class WorkFolder {
public:
  explicit WorkFolder(const fs::path& target) {
    const fs::path parent = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::string pattern = (parent / ("." + target.filename().string() + ".backup-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr)
      throw BackupFailure("cannot create the backup beside " + target.string() + ": " + ErrnoText(errno));
    path_ = pattern;
    parent_ = parent;
  }
  ~WorkFolder() {
    std::error_code ec;
    if (!kept_)
      fs::remove_all(path_, ec);
  }
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;

  const fs::path& Path() const { return path_; }
  const fs::path& Parent() const { return parent_; }
  void Keep() { kept_ = true; }

private:
  fs::path path_, parent_;
  bool kept_ = false;
};

} // namespace

int RunBackup(const std::string& folder, const std::string& target, std::ostream& out, std::ostream& err) {
  if (!HasErpDatabase(folder, err))
    return 1;
  fs::path to = fs::path(target).lexically_normal();
  if (to.filename().empty()) // "copy/": the folder's name is its last component
    to = to.parent_path();
  try {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(to, ec)))
      throw BackupFailure(to.string() + " already exists: a backup goes into a new folder");
    const std::vector<fs::path> files = DatabaseFiles(folder);
    WorkFolder work(to);
    // The copy is for the same clerks as the folder: its permissions, not those of a private temporary folder.
    fs::permissions(work.Path(), fs::status(folder, ec).permissions(), ec);
    if (ec)
      throw BackupFailure("cannot set the permissions of " + work.Path().string() + ": " + ec.message());
    for (const fs::path& file : files) {
      try {
        CopyDatabaseFile(file.string(), (work.Path() / file.filename()).string());
      } catch (const EInOutError& e) {
        throw BackupFailure(e.Message);
      }
    }
    SyncFolder(work.Path());
    MoveInto(work.Path(), to);
    work.Keep();
    try {
      SyncFolder(work.Parent());
    } catch (const BackupFailure&) {
      fs::remove_all(to, ec); // its name may not last: no copy rather than one that may vanish
      throw;
    }
    for (const fs::path& file : files)
      out << "copied " << file.filename().string() << '\n';
    out << "backup of " << folder << " written to " << to.string() << " (" << files.size() << " files)\n";
    return 0;
  } catch (const BackupFailure& e) {
    err << "kelda-host: backup failed: " << e.what() << " (nothing was written to " << to.string() << ")\n";
    return 1;
  }
}

int BackupMain(int argc, char** argv, std::ostream& out, std::ostream& err) {
  std::string folder, target;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--db" || arg == "--out") && i + 1 >= argc) {
      err << "kelda-host: " << arg << " needs a folder\n";
      return 2;
    }
    if (arg == "--db") {
      folder = argv[++i];
    } else if (arg == "--out") {
      target = argv[++i];
    } else {
      err << "kelda-host: backup does not take '" << arg << "'\n";
      return 2;
    }
  }
  if (folder.empty() || target.empty()) {
    err << "kelda-host: backup needs --db DIR and --out DIR\n";
    return 2;
  }
  return RunBackup(folder, target, out, err);
}

} // namespace kelda::host_tool
