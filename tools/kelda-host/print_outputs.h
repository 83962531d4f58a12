#pragma once
// The outputs of one print, moved into the out folder in one step that a crash cannot split.
//
// Each print writes its files whole into a folder of its own beside the earlier print's,
// ".NAME.print-PID-N". The names the user reads, NAME.txt, NAME.pdf, NAME-K.png and NAME.tsv, are links into
// ".NAME", itself a link to the folder of the print in place; a print is moved in by renaming a new ".NAME"
// link over the old one, which POSIX makes one step. Whatever stops a print, every name shows the earlier
// print's file or, once the rename is done, the new print's: never a mix. The folders and links that a print
// which no longer runs left behind are removed by the next print of that name.
//
//   PrintOutputs outputs(folder, name);
//   outputs.Write(files, [&](const fs::path& own) { ... write each file into own ... });
//   outputs.Prepare(); // everything that takes room, before the host commits
//   transaction.Commit();
//   outputs.Publish(pages);

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace kelda::host_tool {

class PrintOutputs {
public:
  PrintOutputs(std::filesystem::path folder, std::string name);
  // A print not published leaves nothing of itself: its folder and the links it made go.
  ~PrintOutputs();
  PrintOutputs(const PrintOutputs&) = delete;
  PrintOutputs& operator=(const PrintOutputs&) = delete;

  // Makes the print's own folder and has `write` fill it with the files (names within the out folder). A
  // failure names the file by the name it was to take and leaves nothing behind.
  void Write(const std::vector<std::string>& files, const std::function<void(const std::filesystem::path&)>& write);
  // Makes every link the new set needs; the names still show the earlier print.
  void Prepare();
  // Moves the print in, then removes what the earlier print has beyond it (page pictures past this print's
  // pages) and what dead prints left.
  void Publish(int pages);

private:
  std::filesystem::path Path(const std::string& file) const { return folder_ / file; }
  std::string Current() const { return "." + name_; }
  void RemoveLeftovers(const std::string& keep) const;
  void TakeOverEarlierFiles();
  std::filesystem::path NewFolder() const;
  void Replace(const std::filesystem::path& name, const std::filesystem::path& target) const;

  std::filesystem::path folder_;
  std::string name_;
  std::vector<std::string> files_;
  std::filesystem::path own_;               // the print's folder
  std::filesystem::path link_;              // the new ".NAME", made ready
  std::vector<std::filesystem::path> made_; // links of names the earlier print did not have
  bool published_ = false;
};

} // namespace kelda::host_tool
