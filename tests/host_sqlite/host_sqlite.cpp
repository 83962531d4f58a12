// A host with an SQLite of its own (a report, a health check or an export reading the database folder through it)
// that loads the library: built three ways, on the system's shared SQLite, on a whole copy linked in and exported,
// and on a partial copy linked in and exported (what the program happened to call of a static archive). Another
// clerk's write, a process of its own, must be refused while either side of the host holds a write and must be kept
// after it, whichever side opens and closes the database file meanwhile.
//
//   test_host_sqlite_<kind> library-writes|host-writes|refused FOLDER local|global-lazy|deepbind
//
//   library-writes  the library's session holds a write while the host's SQLite opens kelda.db, counts, closes
//   host-writes     the host's SQLite holds a write while a library session opens, reads (its read-only
//                   connection and the sequences' store too) and closes
//   refused         the library refuses to open a session, naming both SQLite copies it found
// The last word is how the host loads the library's module: RTLD_NOW | RTLD_LOCAL, RTLD_LAZY | RTLD_GLOBAL, or
// RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND. The program ends 0 when everything held, else 1 with the reason.

#include <dlfcn.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Failure {
  std::string Why;
};

[[noreturn]] void Fail(const std::string& why) {
  throw Failure{why};
}

// The order table as native SQLite text names it.
constexpr const char* Orders = "main.\"KELDA.ORDENS\"";

std::string DatabaseFile(const std::string& folder) {
  return (std::filesystem::path(folder) / "kelda.db").string();
}

// The library's side, loaded as the host loads it.
class Library {
public:
  Library(const std::string& how) {
    int flags = RTLD_NOW | RTLD_LOCAL;
    if (how == "global-lazy")
      flags = RTLD_LAZY | RTLD_GLOBAL;
    else if (how == "deepbind")
      flags = RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND;
    else if (how != "local")
      Fail("no such way to load: " + how);
    handle_ = dlopen(KELDA_LIBRARY_SIDE, flags);
    if (handle_ == nullptr)
      Fail(dlerror());
    step_ = reinterpret_cast<Step>(dlsym(handle_, "library_side"));
    if (step_ == nullptr)
      Fail("library_side is missing");
  }
  ~Library() { dlclose(handle_); }
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  // Empty when the step ran, else why it did not.
  std::string Try(const char* step, const std::string& folder) const {
    char message[2048] = "";
    return step_(step, folder.c_str(), message, sizeof message) == 0 ? std::string() : std::string(message);
  }
  void Run(const char* step, const std::string& folder) const {
    if (std::string why = Try(step, folder); !why.empty())
      Fail(std::string("the library's ") + step + ": " + why);
  }

private:
  using Step = int (*)(const char*, const char*, char*, std::size_t);
  void* handle_ = nullptr;
  Step step_ = nullptr;
};

// A connection of the host's own SQLite.
class HostConnection {
public:
  HostConnection(const std::string& folder, int flags) {
    if (sqlite3_open_v2(DatabaseFile(folder).c_str(), &db_, flags, nullptr) != SQLITE_OK)
      Fail("the host's SQLite cannot open " + DatabaseFile(folder) + ": " + sqlite3_errmsg(db_));
  }
  ~HostConnection() { sqlite3_close(db_); }
  HostConnection(const HostConnection&) = delete;
  HostConnection& operator=(const HostConnection&) = delete;

  int Exec(const std::string& sql) const { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }
  void Must(const std::string& sql) const {
    if (Exec(sql) != SQLITE_OK)
      Fail("the host's SQLite: " + sql + ": " + sqlite3_errmsg(db_));
  }
  // The rows of a query, each its columns joined by '|'.
  std::vector<std::string> Rows(const std::string& sql) const {
    std::vector<std::string> rows;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
      Fail("the host's SQLite: " + sql + ": " + sqlite3_errmsg(db_));
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      std::string row;
      for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
        const unsigned char* text = sqlite3_column_text(stmt, i);
        row += (i > 0 ? "|" : "") + std::string(text != nullptr ? reinterpret_cast<const char*>(text) : "");
      }
      rows.push_back(row);
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
      Fail("the host's SQLite: " + sql + ": " + sqlite3_errmsg(db_));
    return rows;
  }

private:
  sqlite3* db_ = nullptr;
};

// Another clerk: this program again, as a process of its own, writing order 5003 without waiting.
enum class Clerk { Wrote, Refused };

Clerk OtherClerkWrites(const std::string& folder) {
  std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::vector<std::string> args = {self, "clerk", folder};
  std::vector<char*> argv;
  for (std::string& arg : args)
    argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
    Fail("the other clerk did not start");
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
    Fail("the other clerk did not end by itself");
  if (WEXITSTATUS(status) == 0)
    return Clerk::Wrote;
  if (WEXITSTATUS(status) == 3)
    return Clerk::Refused;
  Fail("the other clerk failed");
}

// The clerk's process: 0 written, 3 refused because another process writes, 1 anything else.
int ClerkProcess(const std::string& folder) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(DatabaseFile(folder).c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  if (rc == SQLITE_OK)
    rc =
        sqlite3_exec(db, ("UPDATE " + std::string(Orders) + " SET SITUACAO = 'ESCRITORIO' WHERE NUMERO = 5003").c_str(),
                     nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK && rc != SQLITE_BUSY)
    std::fprintf(stderr, "clerk: %s\n", sqlite3_errmsg(db));
  sqlite3_close(db);
  return rc == SQLITE_OK ? 0 : rc == SQLITE_BUSY ? 3 : 1;
}

void ExpectRefused(const std::string& folder, const char* whileWhat) {
  if (OtherClerkWrites(folder) != Clerk::Refused)
    Fail(std::string("another process wrote order 5003 while ") + whileWhat);
}

// After both writes: each kept, nothing else changed, the file whole.
void ExpectBothKept(const std::string& folder, const std::string& first) {
  if (OtherClerkWrites(folder) != Clerk::Wrote)
    Fail("another process could not write order 5003 once the write was committed");
  HostConnection check(folder, SQLITE_OPEN_READONLY);
  const std::vector<std::string> rows =
      check.Rows("SELECT NUMERO, SITUACAO FROM " + std::string(Orders) + " ORDER BY NUMERO");
  const std::vector<std::string> expected = {"5001|" + first, "5002|ABERTA", "5003|ESCRITORIO"};
  if (rows != expected) {
    std::string seen;
    for (const std::string& row : rows)
      seen += " " + row;
    Fail("the orders are" + seen + ", not 5001|" + first + " 5002|ABERTA 5003|ESCRITORIO");
  }
  if (check.Rows("PRAGMA integrity_check") != std::vector<std::string>{"ok"})
    Fail("PRAGMA integrity_check does not say ok");
}

void LibraryWrites(const Library& library, const std::string& folder) {
  library.Run("open", folder);
  library.Run("write", folder);
  ExpectRefused(folder, "the library's session held its write");
  {
    HostConnection report(folder, SQLITE_OPEN_READONLY);
    if (report.Rows("SELECT COUNT(*) FROM " + std::string(Orders)) != std::vector<std::string>{"3"})
      Fail("the host's SQLite does not count three orders");
  }
  ExpectRefused(folder, "the library's session held its write, after the host's SQLite closed the file");
  library.Run("commit", folder);
  library.Run("close", folder);
  ExpectBothKept(folder, "KELDA");
}

void HostWrites(const Library& library, const std::string& folder) {
  HostConnection host(folder, SQLITE_OPEN_READWRITE);
  host.Must("BEGIN IMMEDIATE");
  host.Must("UPDATE " + std::string(Orders) + " SET SITUACAO = 'HOST' WHERE NUMERO = 5001");
  ExpectRefused(folder, "the host's SQLite held its write");
  library.Run("open", folder);
  library.Run("read", folder);
  library.Run("close", folder);
  ExpectRefused(folder, "the host's SQLite held its write, after a library session closed the file");
  host.Must("COMMIT");
  ExpectBothKept(folder, "HOST");
}

void Refused(const Library& library, const std::string& folder) {
  const std::string why = library.Try("open", folder);
  if (why.empty())
    Fail("the library opened a session beside a second SQLite");
  const std::string program = std::filesystem::read_symlink("/proc/self/exe").filename().string();
  if (why.find(program) == std::string::npos || why.find("libsqlite3.so") == std::string::npos)
    Fail("the refusal does not name both copies: " + why);
  std::printf("refused: %s\n", why.c_str());
}

} // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "clerk")
    return ClerkProcess(argv[2]);
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s library-writes|host-writes|refused FOLDER local|global-lazy|deepbind\n", argv[0]);
    return 2;
  }
  const std::string scenario = argv[1];
  const std::string folder = argv[2];
  try {
    std::filesystem::remove_all(folder);
    Library library(argv[3]);
    if (scenario == "refused") {
      Refused(library, folder);
      return 0;
    }
    library.Run("create", folder);
    if (scenario == "library-writes")
      LibraryWrites(library, folder);
    else if (scenario == "host-writes")
      HostWrites(library, folder);
    else
      Fail("no such scenario: " + scenario);
    std::printf("%s: another clerk's write refused while a write was held, and kept after it\n", scenario.c_str());
    return 0;
  } catch (const Failure& failure) {
    std::fprintf(stderr, "%s %s %s: %s\n", argv[0], argv[1], argv[3], failure.Why.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s %s %s: %s\n", argv[0], argv[1], argv[3], e.what());
  }
  return 1;
}
