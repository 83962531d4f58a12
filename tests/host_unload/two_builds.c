/* two_builds LIBKELDA LIBKELDA_PLATFORM KELDA_HOST SCRATCH: the plug-in beside a platform library of its own build
   loads; beside one of another build it is refused by the loader before anything of either runs, naming both files,
   and so is kelda-host, which links both, before it touches anything. The other
   build is this build's platform library with its build's identity changed, which is all that tells two links of it
   apart for the loader. Each load is a child process of its own, as a host that starts after an upgrade. */
#define _POSIX_C_SOURCE 200809L

#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

static void fail(const char* what, const char* detail) {
  fprintf(stderr, "two_builds: %s%s%s\n", what, detail[0] ? ": " : "", detail);
  exit(1);
}

/* `dir`/`name` into `out`, which holds 4096 bytes. */
static void join(char* out, const char* dir, const char* name) {
  if (snprintf(out, 4096, "%s/%s", dir, name) >= 4096)
    fail("path too long", dir);
}

static char* slurp(const char* path, size_t* size) {
  FILE* in = fopen(path, "rb");
  if (in == NULL)
    fail("cannot read", path);
  fseek(in, 0, SEEK_END);
  *size = (size_t)ftell(in);
  rewind(in);
  char* bytes = malloc(*size);
  if (bytes == NULL || fread(bytes, 1, *size, in) != *size)
    fail("cannot read", path);
  fclose(in);
  return bytes;
}

static void spill(const char* path, const char* bytes, size_t size) {
  FILE* out = fopen(path, "wb");
  if (out == NULL || fwrite(bytes, 1, size, out) != size || fclose(out) != 0)
    fail("cannot write", path);
}

/* Changes the 16 hexadecimal digits after each "KELDA_BUILD_" into others; how many were changed. */
static int other_identity(char* bytes, size_t size) {
  static const char mark[] = "KELDA_BUILD_";
  const size_t length = sizeof mark - 1;
  int changed = 0;
  for (size_t i = 0; i + length + 16 <= size; ++i) {
    if (memcmp(bytes + i, mark, length) != 0)
      continue;
    for (size_t d = i + length; d < i + length + 16; ++d)
      bytes[d] = bytes[d] == 'f' ? '0' : 'f';
    ++changed;
  }
  return changed;
}

/* What a child writes into the pipe, into `said`, once it has ended; its exit status. */
static int collect(pid_t child, int pipefd[2], char* said, size_t room) {
  close(pipefd[1]);
  size_t got = 0;
  for (ssize_t n; got + 1 < room && (n = read(pipefd[0], said + got, room - 1 - got)) > 0;)
    got += (size_t)n;
  said[got] = '\0';
  close(pipefd[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

/* Loads `plugin` in a child; its exit 0 when it loaded, and what the loader said otherwise in `said`. */
static int load(const char* plugin, char* said, size_t room) {
  int pipefd[2];
  if (pipe(pipefd) != 0)
    fail("no pipe", "");
  const pid_t child = fork();
  if (child == 0) {
    close(pipefd[0]);
    void* handle = dlopen(plugin, RTLD_NOW | RTLD_LOCAL);
    if (handle == NULL) {
      const char* error = dlerror();
      if (write(pipefd[1], error, strlen(error)) < 0)
        _exit(3);
      _exit(2);
    }
    _exit(0);
  }
  return collect(child, pipefd, said, room);
}

/* Runs `program` with `args` (argv[0] first, NULL last); its exit status, and its standard error in `said`. */
static int run(const char* program, char* const* args, char* said, size_t room) {
  int pipefd[2];
  if (pipe(pipefd) != 0)
    fail("no pipe", "");
  const pid_t child = fork();
  if (child == 0) {
    close(pipefd[0]);
    dup2(pipefd[1], 2);
    if (freopen("/dev/null", "w", stdout) == NULL)
      _exit(126);
    execv(program, args);
    _exit(127);
  }
  return collect(child, pipefd, said, room);
}

int main(int argc, char** argv) {
  if (argc != 5)
    fail("usage: two_builds LIBKELDA LIBKELDA_PLATFORM KELDA_HOST SCRATCH", "");
  const char* scratch = argv[4];
  char same[4096], other[4096], path[4096], said[8192];
  join(same, scratch, "same");
  join(other, scratch, "other");
  mkdir(scratch, 0755);
  mkdir(same, 0755);
  mkdir(other, 0755);

  size_t pluginSize = 0, platformSize = 0;
  char* plugin = slurp(argv[1], &pluginSize);
  char* platform = slurp(argv[2], &platformSize);
  join(path, same, "libkelda.so");
  spill(path, plugin, pluginSize);
  join(path, same, "libkelda_platform.so");
  spill(path, platform, platformSize);
  join(path, same, "libkelda.so");
  if (load(path, said, sizeof said) != 0)
    fail("the plug-in beside the platform library of its own build does not load", said);

  if (other_identity(platform, platformSize) == 0)
    fail("the platform library carries no build identity", argv[2]);
  join(path, other, "libkelda.so");
  spill(path, plugin, pluginSize);
  join(path, other, "libkelda_platform.so");
  spill(path, platform, platformSize);
  join(path, other, "libkelda.so");
  if (load(path, said, sizeof said) == 0)
    fail("the plug-in loaded beside a platform library of another build", "");
  char platformPath[4096];
  join(platformPath, other, "libkelda_platform.so");
  if (strstr(said, platformPath) == NULL || strstr(said, path) == NULL || strstr(said, "KELDA_BUILD_") == NULL)
    fail("the refusal does not name both files and the build", said);

  /* kelda-host beside the two (through its $ORIGIN) does not start, and makes no database. */
  size_t hostSize = 0;
  char* host = slurp(argv[3], &hostSize);
  char hostPath[4096], db[4096];
  join(hostPath, other, "kelda-host");
  spill(hostPath, host, hostSize);
  chmod(hostPath, 0755);
  join(db, scratch, "db");
  char* init[] = {hostPath, "init", "--db", db, NULL};
  struct stat made;
  if (run(hostPath, init, said, sizeof said) == 0 || strstr(said, path) == NULL || strstr(said, platformPath) == NULL ||
      stat(db, &made) == 0)
    fail("kelda-host ran beside libraries of two builds", said);
  printf("%s", said);
  free(host);
  free(plugin);
  free(platform);
  return 0;
}
