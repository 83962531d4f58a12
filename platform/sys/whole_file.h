#pragma once
// Files written whole or not at all. The content goes to a temporary file beside the target (same folder, so
// the same file system), is flushed to the disk, each step checked, and only then renamed over the target. On
// any failure the temporary is removed and the target stays as it was: a full disk part-way through a
// remittance never leaves half a file where the good one stood.
//
//   WriteWholeFile("out/remessa.rem", bytes);                       // bytes in hand
//   WriteWholeFileWith("out/boletos.pdf", [&](const std::string& temporary) {
//     cairo_pdf_surface_create(temporary.c_str(), ...) ...          // a library that writes by path
//   });
//
// A new file gets the mode the user's umask gives (0666 less the umask, as any program's new file); a file that
// replaces another keeps the permissions of the one replaced (of the name itself: a symbolic link in the
// target's place is replaced by a file of the new-file mode, its target's mode is never taken).
//
// The temporary is ".NAME.kelda-XXXXXX" (six random letters or digits, made exclusively, so never a file that
// was there). Its writer holds a lock on it for as long as it has it open, which the system drops when the
// writer's process ends however it ends; the first whole file written into a folder by a process removes the
// temporaries there that no process holds any longer (those a killed run left), never one still being written.

#include <functional>
#include <string>
#include <string_view>

namespace kelda {

// The temporary file of one target. Commit syncs it and renames it over the target; destroyed uncommitted,
// it removes the temporary. Raises EInOutError naming the target and the system's cause (SystemCause):
// "Não foi possível gravar o arquivo \"target\": cause", or "failure \"target\": cause" when the caller has a
// message of its own.
class TWholeFile {
public:
  explicit TWholeFile(std::string target, std::string failure = {});
  ~TWholeFile();
  TWholeFile(const TWholeFile&) = delete;
  TWholeFile& operator=(const TWholeFile&) = delete;

  const std::string& Target() const { return target_; }
  const std::string& TemporaryPath() const { return temporary_; }
  // Appends to the temporary file (for content that comes in pieces).
  void Write(std::string_view bytes);
  void Commit();
  // Commit under target without ever replacing a file: false, and the complete temporary kept for another
  // name, when a file of that name exists (jobs numbered in a shared folder, each taking a free number).
  bool CommitNew(const std::string& target);

private:
  [[noreturn]] void Fail(const char* what, int error) const;
  void Create();
  void Finish(unsigned mode);
  void Close();
  std::string target_;
  std::string failure_;
  std::string temporary_;
  int fd_ = -1;
  unsigned mode_ = 0; // a new file's, as its temporary was made
  bool synced_ = false;
  bool committed_ = false;
};

void WriteWholeFile(const std::string& target, std::string_view bytes);
// write receives the temporary path and fills it; when it returns the file replaces the target.
void WriteWholeFileWith(const std::string& target, const std::function<void(const std::string& temporary)>& write,
                        const std::string& failure = {});

// The lock a whole file's temporary carries, for files of other kinds that must tell a live writer from a dead
// one. CreateLockedFile makes a file under prefix + six random letters or digits, exclusively, and holds it under
// the lock for as long as the descriptor it answers stays open (the system drops the lock when its process ends,
// however it ends); it sets path, and raises EInOutError naming `what` (failure "what": cause). TakeAbandonedFile
// opens a file of this user and takes its lock: the descriptor, holding the lock, when no process holds the file any
// longer and the name still leads to it; -1 otherwise.
int CreateLockedFile(const std::string& prefix, std::string& path, const std::string& what,
                     const std::string& failure = "Não foi possível criar o arquivo");
int TakeAbandonedFile(const std::string& path);

// Whether a file's name is that of a whole file's temporary.
bool IsWholeFileTemporary(std::string_view name);
// Removes the whole files' temporaries of the folder that no writer holds any longer (of this user, regular
// files); answers how many. TWholeFile does so once per folder and process, before its first temporary there.
int RemoveDeadTemporaries(const std::string& folder);

} // namespace kelda
