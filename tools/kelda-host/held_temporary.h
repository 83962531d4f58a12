#pragma once
// The temporary folder a command writes into before its result takes its name, held by the command's process with
// a POSIX lock (flock) for as long as it runs. The kernel lets the lock go when the process ends, however it ends:
// a temporary nobody holds is what a process that no longer runs left behind (killed, or cut short by a power cut),
// and the next run of the command removes it; one a running process holds is never touched.

#include <filesystem>
#include <string>
#include <string_view>

namespace kelda::host_tool {

class HeldTemporary {
public:
  // A new folder named `name` followed by six random characters in `parent` (mkdtemp: only its user may enter it),
  // held until this object goes; removed then with what it holds, unless kept.
  HeldTemporary(const std::filesystem::path& parent, const std::string& name);
  ~HeldTemporary();
  HeldTemporary(const HeldTemporary&) = delete;
  HeldTemporary& operator=(const HeldTemporary&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // It took its final name: nothing is removed.
  void Keep() { kept_ = true; }

private:
  std::filesystem::path path_;
  int fd_ = -1;
  bool kept_ = false;
};

// Removes, from `parent`, the temporaries whose names begin with `prefix` and hold `marker` that no running
// process holds. Answers how many went; a temporary it cannot remove is left for a later run.
int RemoveLeftovers(const std::filesystem::path& parent, std::string_view prefix, std::string_view marker);

} // namespace kelda::host_tool
