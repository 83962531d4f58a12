#pragma once
// The files a session holds are the folder's own, or the session stops writing.
//
// SQLite keeps each of a database's files open from its first read: the file, its log (-wal) and the log's index
// (-shm). One deleted or replaced by hand under it stays open as it was and SQLite goes on with it: commits go into
// a log no later session reads (lost with the process), or into a database file the folder no longer has; and a
// session opened afterwards makes an index of its own beside the one the others hold, so that two writers append to
// the log at once and one's commits are lost under the other's. So:
// - a session records which files (device and inode) it holds once SQLite holds them, and before each writer turn
//   and each commit checks that they are still the ones at their paths; when one is not, that write is refused, and
//   every later one, naming the file;
// - every session marks the files it holds with shared locks on the folder itself, one byte per file at an offset
//   its inode gives (open file description locks: the system drops them when the session closes or its process
//   ends, and no other descriptor's close touches them); a session that opens while another holds a file the folder
//   no longer has (its index deleted, its log replaced) refuses instead of making its own.
// The database and its sequences' store are held alike, each with its log and index.

#include <sys/types.h>

#include <array>
#include <optional>
#include <string>

namespace kelda::engine {

// One of an SQLite database's files: the database itself, its log, the log's index.
enum class FilePart { Data = 0, Log = 1, Index = 2 };

// A file as the system knows it at its path now; Inode 0 when there is none.
struct FileKey {
  dev_t Device = 0;
  ino_t Inode = 0;
  bool operator==(const FileKey&) const = default;
};

// The three files of the SQLite database `file` (its log and index beside it, as SQLite names them), by FilePart.
using DatabaseKeys = std::array<FileKey, 3>;
DatabaseKeys KeysAt(const std::string& file);
std::string PartPath(const std::string& file, FilePart part);

class FolderFiles {
public:
  // The databases of a folder: the ERP's and its sequences' store.
  enum Database { Main = 0, Store = 1 };

  // `folder` is the session's; its databases' files are named in it. Where the folder cannot be opened (a user who may
  // not list it) nothing is marked and no other session's marks are seen: each session's own check still holds.
  explicit FolderFiles(const std::string& folder);
  ~FolderFiles();
  FolderFiles(const FolderFiles&) = delete;
  FolderFiles& operator=(const FolderFiles&) = delete;

  const std::string& File(Database database) const { return files_[database]; }

  // Before SQLite opens the database's files: refuses (ORA-01157, naming the file and what to do) when another
  // session holds one of them that the folder no longer has, and notes what the paths hold.
  void BeforeOpen(Database database);
  // Once SQLite holds them (after its first read): records them and marks them held, refusing when one was deleted
  // or replaced while it opened them.
  void Opened(Database database);
  bool Holding(Database database) const { return holding_[database]; }

  // What refuses a write when a file this session holds is no longer the folder's, checked now (and kept: the
  // session holds that file to its end); empty while they all are.
  const std::string& Lost(Database database);
  // Which file went, once Lost has told it.
  std::optional<FilePart> LostPart(Database database) const { return lostPart_[database]; }
  // Whether the database file changed since the last look (written, or replaced in place by a copy): the store is
  // then checked against its database again.
  bool DataChanged(Database database);

private:
  [[noreturn]] void RefuseStale(Database database, FilePart part, bool gone) const;
  void Withdraw(Database database);

  int fd_ = -1; // the folder, read-only: where the marks are
  std::array<std::string, 2> files_;
  std::array<DatabaseKeys, 2> before_{}, held_{};
  std::array<bool, 2> holding_{};
  std::array<std::optional<FilePart>, 2> lostPart_;
  std::array<std::string, 2> lost_;
  std::array<struct timespec, 2> changed_{};
};

} // namespace kelda::engine
