#pragma once
// Runs kelda-host as the program itself, its output streams captured in files of a test's folder.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kelda::host_test {

inline std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text)
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

struct Outcome {
  int Code = -1; // the exit code; -1 when the program died of a signal
  std::string Out, Err;
};

inline Outcome RunHost(const std::filesystem::path& dir, const std::vector<std::string>& args) {
  std::string command = Quoted(KELDA_HOST_PROGRAM);
  for (const std::string& arg : args)
    command += " " + Quoted(arg);
  const std::filesystem::path out = dir / "stdout", err = dir / "stderr";
  command += " >" + Quoted(out.string()) + " 2>" + Quoted(err.string());
  const int status = std::system(command.c_str());
  Outcome run;
  run.Code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.Out = ReadFile(out);
  run.Err = ReadFile(err);
  return run;
}

} // namespace kelda::host_test
