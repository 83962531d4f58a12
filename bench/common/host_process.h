#pragma once
// kelda-host run as a plant runs it, in a process of its own: what one run took, its own peak resident size and
// the bytes it sent to the disk.

#include <chrono>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace kelda::bench_host {

struct Execucao {
  double Ms = -1; // negative: the command failed
  double PicoMB = 0;
  double EscritoMB = 0; // written to the storage (the kernel's count of the process's block output)
};

// Runs the program (the first argument) with the rest, its output thrown away.
inline Execucao Executa(std::vector<std::string> argumentos) {
  std::vector<char*> argv;
  for (std::string& a : argumentos)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t acoes;
  posix_spawn_file_actions_init(&acoes);
  posix_spawn_file_actions_addopen(&acoes, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  const auto inicio = std::chrono::steady_clock::now();
  pid_t filho = -1;
  const bool iniciou = posix_spawn(&filho, argv[0], &acoes, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&acoes);
  int status = 0;
  rusage uso{};
  if (!iniciou || wait4(filho, &status, 0, &uso) != filho || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return {};
  return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count(),
          static_cast<double>(uso.ru_maxrss) / 1024, static_cast<double>(uso.ru_oublock) * 512 / 1048576};
}

} // namespace kelda::bench_host
