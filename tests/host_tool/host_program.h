#pragma once
// kelda-host run as the program itself, in a folder of the test's own: the database is made and changed in
// the test's process, the command runs as the ERP would run it, its output streams and files are read back.

#include "platform/engine/session.h"
#include "tools/kelda-host/init_command.h"
#include "tools/kelda-host/sql_command.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace kelda::testing_host_tool {

namespace fs = std::filesystem;

inline std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text)
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

inline std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

struct Outcome {
  int Code = -1;
  std::string Out, Err;
};

// Runs kelda-host as the program itself, its output streams captured in files of the folder.
inline Outcome RunHost(const fs::path& dir, const std::vector<std::string>& args) {
  std::string command = Quoted(KELDA_HOST_PROGRAM);
  for (const std::string& arg : args)
    command += " " + Quoted(arg);
  const fs::path out = dir / "stdout", err = dir / "stderr";
  command += " >" + Quoted(out.string()) + " 2>" + Quoted(err.string());
  const int status = std::system(command.c_str());
  Outcome run;
  run.Code = WIFEXITED(status) ? WEXITSTATUS(status) : -1; // -1 when the program died of a signal
  run.Out = ReadFile(out);
  run.Err = ReadFile(err);
  return run;
}

// Starts kelda-host as the program itself, its output streams in the files "stdout" and "stderr" of the folder; -1
// when it cannot be started.
inline pid_t StartHost(const fs::path& dir, const std::vector<std::string>& args) {
  std::vector<std::string> all{KELDA_HOST_PROGRAM};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& arg : all)
    argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, (dir / "stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, (dir / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return error == 0 ? pid : -1;
}

// The outcome of a program StartHost started in the folder, once it has ended.
inline Outcome WaitHost(pid_t pid, const fs::path& dir) {
  int status = 0;
  Outcome run;
  if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
    run.Code = WEXITSTATUS(status); // -1 when the program died of a signal
  run.Out = ReadFile(dir / "stdout");
  run.Err = ReadFile(dir / "stderr");
  return run;
}

// A page of a report's text file as lines; a text printed at line L, column C starts at character C of line L.
using Page = std::vector<std::string>;

inline std::vector<Page> Pages(const std::string& text) {
  std::vector<Page> pages(1);
  std::string line;
  for (char c : text) {
    if (c == '\f') {
      pages.emplace_back();
    } else if (c == '\n') {
      pages.back().push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty())
    pages.back().push_back(line);
  return pages;
}

struct Placed {
  int Page, Line, Column;
  std::string Text;
};

// The page count pdfinfo reads in the file; -1 when it cannot.
inline int PdfPages(const fs::path& pdf) {
  std::string command = "pdfinfo " + Quoted(pdf.string()) + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr)
    return -1;
  std::string info;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
    info += buffer;
  ::pclose(pipe);
  const std::size_t label = info.find("Pages:");
  if (label == std::string::npos)
    return -1;
  const char* digits = info.c_str() + label + 6;
  while (*digits == ' ' || *digits == '\t')
    ++digits;
  int pages = -1;
  const auto [end, error] = std::from_chars(digits, info.c_str() + info.size(), pages);
  return error == std::errc() && end != digits ? pages : -1;
}

// A command line the program must refuse: its arguments, its exit code and a part of its error text.
struct Refusal {
  std::vector<std::string> Args;
  int Code;
  const char* Message;
};

class HostProgram : public ::testing::Test {
protected:
  explicit HostProgram(const std::string& command) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ =
        fs::temp_directory_path() / ("kelda-host-" + command + "-" + std::to_string(::getpid()) + "-" + test->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~HostProgram() override { fs::remove_all(dir_); }

  // The program with the arguments; its output streams captured in files of the test's folder.
  Outcome Host(const std::vector<std::string>& args) const { return RunHost(dir_, args); }
  void InitDemo() const {
    std::ostringstream out, err;
    ASSERT_EQ(host_tool::RunInit(Db(), true, out, err), 0) << err.str();
  }
  void Sql(const std::string& statement) const {
    Session session(Db());
    std::ostringstream out, err;
    ASSERT_EQ(host_tool::RunSql(session, statement, out, err), 0) << statement << "\n" << err.str();
  }

  std::string Db() const { return (dir_ / "db").string(); }
  std::string Out() const { return (dir_ / "out").string(); }

  // Each command line, the command and then the case's arguments, is refused with its code and message and
  // leaves no `output` file behind.
  void ExpectRefusals(const std::vector<std::string>& command, const std::vector<Refusal>& cases,
                      const fs::path& output) const {
    for (const Refusal& c : cases) {
      std::vector<std::string> args = command;
      args.insert(args.end(), c.Args.begin(), c.Args.end());
      const Outcome run = Host(args);
      EXPECT_EQ(run.Code, c.Code) << ::testing::PrintToString(args) << "\n" << run.Err;
      EXPECT_NE(run.Err.find(c.Message), std::string::npos) << ::testing::PrintToString(args) << "\n" << run.Err;
      EXPECT_FALSE(fs::exists(output)) << ::testing::PrintToString(args);
    }
  }

  static void ExpectPlaced(const std::vector<Page>& pages, const std::vector<Placed>& expected) {
    for (const Placed& p : expected) {
      ASSERT_LE(p.Page, static_cast<int>(pages.size())) << p.Text;
      const Page& page = pages[p.Page - 1];
      const std::string line = p.Line <= static_cast<int>(page.size()) ? page[p.Line - 1] : std::string();
      const std::string found = line.size() >= static_cast<std::size_t>(p.Column - 1)
                                    ? line.substr(p.Column - 1, p.Text.size())
                                    : std::string();
      EXPECT_EQ(found, p.Text) << "page " << p.Page << ", line " << p.Line << ", column " << p.Column << ":\n" << line;
    }
  }

  fs::path dir_;
};

} // namespace kelda::testing_host_tool
