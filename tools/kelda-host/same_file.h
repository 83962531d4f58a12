#pragma once
// An output that would be written over what the command reads, refused before anything is read or written.
// Files are compared as the system knows them, by device and inode with links followed, so that every
// spelling of one file is the same file ("r.ret", "./r.ret", a folder reached through a symbolic link, a hard
// link). Each refusal raises Exception in one line naming both, as the user gave them.
//
//   RefuseOutputOverInput(report, "--report", returnFile, "--return");
//   RefuseFolderHoldingInput(pdfFolder, "--pdf", titles, "--titles");
//   RefuseOutputOverDatabase(listing, "--out", databaseFolder);

#include <string>

namespace kelda::host_tool {

// The output file is the input file.
void RefuseOutputOverInput(const std::string& output, const char* outputOption, const std::string& input,
                           const char* inputOption);
// The output folder, into which files are written, is the input file or the folder that holds it.
void RefuseFolderHoldingInput(const std::string& folder, const char* folderOption, const std::string& input,
                              const char* inputOption);
// The output (a file, or a folder of outputs) is the database folder or one of the database's files (kelda.db,
// the sequences' store, their logs, the earlier layout's schema files), those not made yet by their names.
void RefuseOutputOverDatabase(const std::string& output, const char* outputOption, const std::string& database);

} // namespace kelda::host_tool
