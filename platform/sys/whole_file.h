#pragma once
// Files written whole or not at all. The content goes to a temporary file beside the target (same folder, so
// the same file system), is flushed to the disk and closed, each step checked, and only then renamed over the
// target. On any failure the temporary is removed and the target stays as it was: a full disk part-way through
// a remittance never leaves half a file where the good one stood.
//
//   WriteWholeFile("out/remessa.rem", bytes);                       // bytes in hand
//   WriteWholeFileWith("out/boletos.pdf", [&](const std::string& temporary) {
//     cairo_pdf_surface_create(temporary.c_str(), ...) ...          // a library that writes by path
//   });

#include <functional>
#include <string>
#include <string_view>

namespace kelda {

// The temporary file of one target. Commit syncs it and renames it over the target; destroyed uncommitted,
// it removes the temporary. Raises EInOutError naming the target: "Cannot write file \"target\". reason", or
// "failure \"target\": reason" when the caller has a message of its own.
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
  void Fail(const char* what, int error);
  void Finish();
  std::string target_;
  std::string failure_;
  std::string temporary_;
  int fd_ = -1;
  bool committed_ = false;
};

void WriteWholeFile(const std::string& target, std::string_view bytes);
// write receives the temporary path and fills it; when it returns the file replaces the target.
void WriteWholeFileWith(const std::string& target, const std::function<void(const std::string& temporary)>& write,
                        const std::string& failure = {});

} // namespace kelda
