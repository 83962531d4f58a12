#pragma once
// The outputs of one print: plain files in the out folder, NAME.txt, NAME.pdf, NAME-K.png and NAME.tsv, that
// the clerk keeps, renames, moves and copies as any other file, in a folder that may not hold links.
//
// A print writes its files whole under hidden names of its own beside the earlier print's,
// ".NAME.out-PID-N.txt" and so on, and records itself in ".NAME.pending" (its files, its pages, the document its
// batches carry) before the host commits. Once the commit stands each file is renamed over its name and the
// earlier print's pictures past this print's pages go. A print killed on the way leaves its record: the next
// print of that name into the folder completes it when its commit stood (the record says so, or the batches
// carry its document) and undoes it when not, so that the names hold one whole set, the one whose batches the
// database marked. The prints of a folder take turns at this.
//
// Whatever a print removes is one name of the out folder that it makes itself and finds to be a file of its
// own (a link is removed as a link, never followed), never a path read from the folder. A folder, a link or
// anything but a file of a print at one of the print's names refuses the print before it writes or marks
// anything, naming it.
//
//   PrintOutputs outputs(folder, name, committed);
//   outputs.Recover();                           // what a killed print left: completed or undone
//   outputs.Write(pages, [&](const std::string& base) { ... base + ".txt", base + "-1.png" ... });
//   outputs.Prepare(kind, number);               // the folder's turn, the record
//   transaction.Commit();
//   outputs.Publish();

#include <functional>
#include <string>
#include <vector>

#include <filesystem>

namespace kelda::host_tool {

class PrintOutputs {
public:
  // Whether the batches carry the document (kind, number) of a recorded print: its commit stood.
  using Committed = std::function<bool(const std::string& kind, int number)>;

  PrintOutputs(std::filesystem::path folder, std::string name, Committed committed);
  // A print not published leaves nothing of itself before its commit, and its record and files after it for
  // the next print to complete.
  ~PrintOutputs();
  PrintOutputs(const PrintOutputs&) = delete;
  PrintOutputs& operator=(const PrintOutputs&) = delete;

  // The names of a print of `pages` pages, in the order they are moved in.
  std::vector<std::string> Files(int pages) const;
  // Completes or undoes the print a record tells of, and removes the files killed prints left.
  void Recover();
  // Refuses what stands at one of the names and is not a print's file; then has `write` fill the hidden files
  // (base + ".txt", ".pdf", "-K.png", ".tsv"). A failure names the file by the name it was to take and leaves
  // nothing behind.
  void Write(int pages, const std::function<void(const std::string& base)>& write);
  // Takes the folder's turn, kept to the end of the print; recovers, checks the names again and records the
  // print with the document its batches are to carry (an empty kind: none).
  void Prepare(const std::string& kind, int number);
  // After the commit: records that it stood, moves each file in, removes the earlier print's pictures past
  // this print's pages and what an earlier version of the program left.
  void Publish();

private:
  struct Record;
  void TakeTurn();
  std::string Hidden(const std::string& token, const std::string& file) const;
  std::string RecordName() const { return "." + name_ + ".pending"; }
  bool OwnOutput(const std::string& file) const;
  void CheckNames(int pages) const;
  void WriteRecord(bool committed) const;
  void MoveIn(const std::string& token, int pages) const;
  void Undo(const std::string& token, int pages) const;
  void RemoveLeftovers() const;
  void RemoveEarlierVersion() const;
  void Remove(const std::string& file) const;
  std::string Path(const std::string& file) const { return (folder_ / file).string(); }

  std::filesystem::path folder_;
  std::string name_;
  Committed committed_;
  int turn_ = -1; // the folder, locked while this print holds its turn
  std::string token_;
  int pages_ = 0;
  std::string kind_;
  int number_ = 0;
  bool written_ = false;  // the hidden files stand
  bool recorded_ = false; // the record stands
  bool commit_ = false;   // Publish began: the commit stood
};

} // namespace kelda::host_tool
