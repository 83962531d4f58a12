// Sequences of a database on disk drawn by separate processes: values reserved in blocks of the sequence's
// CACHE, never handed out twice whoever draws, rolls back or is killed, and a store that cannot be trusted
// refused by name and never made again.

#include "engine_test_util.h"
#include "tests/fixtures/child_process.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace kelda::sequence_tests {

using test::One;
using test::TempFolder;
namespace fs = std::filesystem;

SessionOptions At(const TempFolder& folder) {
  SessionOptions o;
  o.Folder = folder.str();
  o.BusyTimeoutMs = 30000;
  return o;
}

fs::path StoreOf(const TempFolder& folder) {
  return folder.path() / "kelda-sequences.db";
}

// Every value a child was handed, written to its file the moment it has it (a write(2) survives a kill -9).
class Handed {
public:
  explicit Handed(const fs::path& path) : fd_(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644)) {}
  ~Handed() { ::close(fd_); }
  void Put(std::int64_t value) const {
    if (::write(fd_, &value, sizeof value) != static_cast<ssize_t>(sizeof value))
      std::abort();
  }
  static std::vector<std::int64_t> Read(const fs::path& path) {
    std::vector<std::int64_t> values(fs::file_size(path) / sizeof(std::int64_t));
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(values.data()), static_cast<std::streamsize>(values.size() * sizeof(std::int64_t)));
    return values;
  }

private:
  int fd_;
};

// The values a sequence gave that were given more than once.
std::vector<std::int64_t> Twice(const std::vector<std::int64_t>& values) {
  std::set<std::int64_t> seen;
  std::vector<std::int64_t> twice;
  for (std::int64_t v : values)
    if (!seen.insert(v).second)
      twice.push_back(v);
  return twice;
}

void Define(const TempFolder& folder, const std::vector<std::string>& ddl) {
  Session s(At(folder));
  for (const auto& statement : ddl)
    s.Execute(statement);
}

// ---------------------------------------------------------------------------------------------------------
// Blocks

// Each step: which session draws (opening it when new, closing the others' when told) and what it is handed.
TEST(SequenceBlocks, EachSessionHandsOutItsOwnBlockAndLeavesTheRestAsGaps) {
  struct Draw {
    int session; // -1 closes every open session
    std::int64_t value;
  };
  struct Case {
    const char* ddl;
    std::vector<Draw> draws;
  };
  const Case cases[] = {
      // CACHE 5: the second session starts past the first's block; both go on out of order.
      {"CREATE SEQUENCE KELDA_PCP.SQ_T START WITH 100 CACHE 5",
       {{0, 100}, {0, 101}, {1, 105}, {0, 102}, {1, 106}, {0, 103}, {0, 104}, {0, 110}, {-1, 0}, {2, 115}}},
      // No CACHE: blocks of 20.
      {"CREATE SEQUENCE KELDA_PCP.SQ_T START WITH 1", {{0, 1}, {1, 21}, {0, 2}, {-1, 0}, {2, 41}}},
      // NOCACHE: one value at a time, no gaps, whoever draws.
      {"CREATE SEQUENCE KELDA_PCP.SQ_T START WITH 1 NOCACHE", {{0, 1}, {1, 2}, {0, 3}, {-1, 0}, {2, 4}, {1, 5}}},
      // Downwards, by steps of 10.
      {"CREATE SEQUENCE KELDA_PCP.SQ_T START WITH 0 INCREMENT BY -10 CACHE 3",
       {{0, 0}, {1, -30}, {0, -10}, {0, -20}, {0, -60}, {1, -40}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ddl);
    TempFolder folder;
    Define(folder, {c.ddl});
    std::map<int, std::unique_ptr<Session>> sessions;
    std::map<int, std::int64_t> last;
    for (const Draw& d : c.draws) {
      if (d.session < 0) {
        sessions.clear();
        last.clear();
        continue;
      }
      auto& s = sessions[d.session];
      if (!s)
        s = std::make_unique<Session>(At(folder));
      // Through SQL and through the host's call alike.
      const std::int64_t value =
          d.value % 2 ? s->NextVal("KELDA_PCP", "SQ_T") : std::stoll(One(*s, "SELECT SQ_T.NEXTVAL FROM DUAL"));
      EXPECT_EQ(value, d.value);
      last[d.session] = value;
      // CURRVAL is what this session drew last, whatever the others drew since.
      for (const auto& [each, session] : sessions) {
        if (last.count(each)) {
          EXPECT_EQ(One(*session, "SELECT KELDA_PCP.SQ_T.CURRVAL FROM DUAL"), std::to_string(last[each]));
        }
      }
    }
  }
}

// The operating system's file calls of every connection opened while it is in place, counting the syncs of the
// sequences' store (its file and its write-ahead log).
class StoreSyncs {
public:
  StoreSyncs() {
    real_ = sqlite3_vfs_find(nullptr);
    vfs_ = *real_;
    vfs_.zName = "kelda_counting";
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.xOpen = [](sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* out) {
      auto* f = reinterpret_cast<File*>(file);
      f->real = reinterpret_cast<sqlite3_file*>(f + 1);
      f->store = name && std::string_view(name).find("kelda-sequences.db") != std::string_view::npos;
      const int rc = real_->xOpen(real_, name, f->real, flags, out);
      f->base.pMethods = rc == SQLITE_OK ? &methods_ : nullptr;
      if (rc == SQLITE_OK && !methods_.xClose)
        Forward(*f->real->pMethods);
      return rc;
    };
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~StoreSyncs() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(real_, 1);
  }
  static int Count() { return syncs_; }

private:
  struct File {
    sqlite3_file base;
    sqlite3_file* real;
    bool store;
  };
  static sqlite3_file* R(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
  static void Forward(const sqlite3_io_methods& m) {
    methods_ = m;
    methods_.xClose = [](sqlite3_file* f) { return R(f)->pMethods->xClose(R(f)); };
    methods_.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
      return R(f)->pMethods->xRead(R(f), b, n, o);
    };
    methods_.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
      return R(f)->pMethods->xWrite(R(f), b, n, o);
    };
    methods_.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) { return R(f)->pMethods->xTruncate(R(f), n); };
    methods_.xSync = [](sqlite3_file* f, int flags) {
      if (reinterpret_cast<File*>(f)->store)
        ++syncs_;
      return R(f)->pMethods->xSync(R(f), flags);
    };
    methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) { return R(f)->pMethods->xFileSize(R(f), n); };
    methods_.xLock = [](sqlite3_file* f, int l) { return R(f)->pMethods->xLock(R(f), l); };
    methods_.xUnlock = [](sqlite3_file* f, int l) { return R(f)->pMethods->xUnlock(R(f), l); };
    methods_.xCheckReservedLock = [](sqlite3_file* f, int* r) { return R(f)->pMethods->xCheckReservedLock(R(f), r); };
    methods_.xFileControl = [](sqlite3_file* f, int op, void* a) { return R(f)->pMethods->xFileControl(R(f), op, a); };
    methods_.xSectorSize = [](sqlite3_file* f) { return R(f)->pMethods->xSectorSize(R(f)); };
    methods_.xDeviceCharacteristics = [](sqlite3_file* f) { return R(f)->pMethods->xDeviceCharacteristics(R(f)); };
    methods_.xShmMap = [](sqlite3_file* f, int i, int n, int w, void volatile** p) {
      return R(f)->pMethods->xShmMap(R(f), i, n, w, p);
    };
    methods_.xShmLock = [](sqlite3_file* f, int o, int n, int fl) { return R(f)->pMethods->xShmLock(R(f), o, n, fl); };
    methods_.xShmBarrier = [](sqlite3_file* f) { R(f)->pMethods->xShmBarrier(R(f)); };
    methods_.xShmUnmap = [](sqlite3_file* f, int d) { return R(f)->pMethods->xShmUnmap(R(f), d); };
    methods_.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
      return R(f)->pMethods->xFetch(R(f), o, n, p);
    };
    methods_.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) { return R(f)->pMethods->xUnfetch(R(f), o, p); };
  }
  static inline sqlite3_vfs* real_ = nullptr;
  static inline sqlite3_io_methods methods_{};
  static inline int syncs_ = 0;
  sqlite3_vfs vfs_{};
};

// A block reaches the disk before its first value is handed out (so a power cut cannot bring it back), and the
// other values of the block are handed out without touching the disk.
TEST(SequenceBlocks, ABlockIsSyncedBeforeItsFirstValueAndItsOtherValuesTouchNoDisk) {
  StoreSyncs syncs;
  TempFolder folder;
  Session s(At(folder));
  s.Execute("CREATE SEQUENCE KELDA_PCP.SQ_PALLET START WITH 1 CACHE 4");
  s.Execute("CREATE SEQUENCE KELDA_PCP.SQ_ETIQUETA NOCACHE");
  std::vector<int> pallets, labels;
  for (int i = 0; i < 9; ++i) {
    const int before = StoreSyncs::Count();
    EXPECT_EQ(s.NextVal("KELDA_PCP", "SQ_PALLET"), i + 1);
    pallets.push_back(StoreSyncs::Count() - before);
    const int between = StoreSyncs::Count();
    EXPECT_EQ(One(s, "SELECT KELDA_PCP.SQ_ETIQUETA.NEXTVAL FROM DUAL"), std::to_string(i + 1));
    labels.push_back(StoreSyncs::Count() - between > 0 ? 1 : 0);
  }
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(pallets[static_cast<std::size_t>(i)] > 0, i % 4 == 0) << "pallet " << i + 1;
    EXPECT_EQ(labels[static_cast<std::size_t>(i)], 1) << "label " << i + 1;
  }
}

// The session's own DROP and CREATE end what it holds of the sequence at once.
TEST(SequenceBlocks, ASessionsOwnDefinitionEndsTheBlockItHolds) {
  TempFolder folder;
  Session s(At(folder));
  s.Execute("CREATE SEQUENCE KELDA_VEN.SQ_ROMANEIO START WITH 10");
  EXPECT_EQ(s.NextVal("KELDA_VEN", "SQ_ROMANEIO"), 10);
  s.Execute("DROP SEQUENCE KELDA_VEN.SQ_ROMANEIO");
  EXPECT_EQ(test::ErrorCode(s, "SELECT SQ_ROMANEIO.NEXTVAL FROM DUAL"), ora::MissingSequence);
  EXPECT_EQ(test::ErrorCode(s, "SELECT KELDA_VEN.SQ_ROMANEIO.NEXTVAL FROM DUAL"), ora::MissingSequence);
  s.Execute("CREATE SEQUENCE KELDA_VEN.SQ_ROMANEIO START WITH 500 INCREMENT BY 5");
  EXPECT_EQ(One(s, "SELECT SQ_ROMANEIO.NEXTVAL FROM DUAL"), "500");
  EXPECT_EQ(s.NextVal("KELDA_VEN", "SQ_ROMANEIO"), 505);
}

TEST(SequenceBlocks, DefinitionsRefuseWhatTheServerRefuses) {
  Session s;
  struct Case {
    const char* ddl;
    int code;
  };
  const Case cases[] = {
      {"CREATE SEQUENCE KELDA.SQ_A CACHE 1", ora::CacheTooSmall},
      {"CREATE SEQUENCE KELDA.SQ_A CACHE 0", ora::CacheTooSmall},
      {"CREATE SEQUENCE KELDA.SQ_A CACHE -5", ora::CacheTooSmall},
      {"CREATE SEQUENCE KELDA.SQ_A INCREMENT BY 0", ora::ZeroIncrement},
      {"CREATE SEQUENCE KELDA.SQ_A CACHE 99999999999999999999", ora::InvalidNumber},
  };
  for (const Case& c : cases)
    EXPECT_EQ(test::ErrorCode(s, c.ddl), c.code) << c.ddl;
  EXPECT_EQ(test::ErrorCode(s, "SELECT KELDA.SQ_A.NEXTVAL FROM DUAL"), ora::MissingSequence);
}

// The last values of 64 bits are handed out and then the sequence refuses, on disk and in memory, never
// turning into a floating-point number or starting over.
TEST(SequenceBlocks, ASequenceAtTheEndOfSixtyFourBitsRefusesTheNextValue) {
  TempFolder folder;
  Session disk(At(folder));
  Session memory;
  for (Session* s : {&disk, &memory}) {
    s->Execute("CREATE SEQUENCE KELDA.SQ_UP START WITH 9223372036854775800 CACHE 5");
    s->Execute("CREATE SEQUENCE KELDA.SQ_DOWN START WITH -9223372036854775800 INCREMENT BY -3");
    std::vector<std::int64_t> up, down;
    for (int i = 0; i < 7; ++i)
      up.push_back(s->NextVal("KELDA", "SQ_UP"));
    for (int i = 0; i < 2; ++i)
      down.push_back(s->NextVal("KELDA", "SQ_DOWN"));
    EXPECT_EQ(up.front(), 9223372036854775800);
    EXPECT_EQ(up.back(), 9223372036854775806);
    EXPECT_EQ(down.back(), -9223372036854775803);
    EXPECT_EQ(test::ErrorCode(*s, "SELECT KELDA.SQ_UP.NEXTVAL FROM DUAL"), ora::SequenceExhausted);
    EXPECT_EQ(test::ErrorCode(*s, "SELECT KELDA.SQ_DOWN.NEXTVAL FROM DUAL"), ora::SequenceExhausted);
    EXPECT_EQ(test::ErrorCode(*s, "SELECT KELDA.SQ_UP.NEXTVAL FROM DUAL"), ora::SequenceExhausted);
  }
}

// ---------------------------------------------------------------------------------------------------------
// Processes

// Four processes draw at once from sequences of every kind of block, in and out of transactions.
TEST(SequenceProcesses, ConcurrentProcessesNeverShareAValue) {
  TempFolder folder;
  const std::vector<std::string> names = {"SQ_NOCACHE", "SQ_DEFAULT", "SQ_THREE"};
  Define(folder, {"CREATE TABLE KELDA_VEN.CAIXA (ID NUMBER PRIMARY KEY)",
                  "CREATE SEQUENCE KELDA_VEN.SQ_NOCACHE NOCACHE", "CREATE SEQUENCE KELDA_VEN.SQ_DEFAULT",
                  "CREATE SEQUENCE KELDA_VEN.SQ_THREE START WITH 50 INCREMENT BY 7 CACHE 3"});
  constexpr int Processes = 4, Draws = 300;
  std::vector<pid_t> children;
  for (int p = 0; p < Processes; ++p) {
    children.push_back(testing_process::Child([&, p] {
      Session s(At(folder));
      std::vector<std::unique_ptr<Handed>> out;
      for (const auto& name : names)
        out.push_back(std::make_unique<Handed>(folder.path() / (name + "." + std::to_string(p))));
      for (int i = 0; i < Draws; ++i) {
        const std::size_t k = static_cast<std::size_t>(i) % names.size();
        if (i % 10 == 0)
          s.StartTransaction();
        if (k == 1) {
          // An insert keyed by the sequence, rolled back or committed with its transaction.
          s.Execute("INSERT INTO KELDA_VEN.CAIXA VALUES (KELDA_VEN.SQ_DEFAULT.NEXTVAL)");
          out[k]->Put(std::stoll(One(s, "SELECT KELDA_VEN.SQ_DEFAULT.CURRVAL FROM DUAL")));
        } else {
          out[k]->Put(s.NextVal("KELDA_VEN", names[k]));
        }
        if (i % 10 == 9) {
          if (i % 20 == 9)
            s.Rollback();
          else
            s.Commit();
        }
      }
    }));
  }
  for (pid_t child : children)
    EXPECT_EQ(testing_process::ExitOf(child), 0);
  for (const auto& name : names) {
    std::vector<std::int64_t> all;
    for (int p = 0; p < Processes; ++p) {
      auto values = Handed::Read(folder.path() / (name + "." + std::to_string(p)));
      all.insert(all.end(), values.begin(), values.end());
    }
    EXPECT_EQ(all.size(), static_cast<std::size_t>(Processes * Draws / 3)) << name;
    EXPECT_EQ(Twice(all), std::vector<std::int64_t>{}) << name;
  }
  // Without a cache nothing is left over: the values are exactly 1 to 400.
  std::vector<std::int64_t> nocache;
  for (int p = 0; p < Processes; ++p) {
    auto values = Handed::Read(folder.path() / ("SQ_NOCACHE." + std::to_string(p)));
    nocache.insert(nocache.end(), values.begin(), values.end());
  }
  EXPECT_EQ(*std::max_element(nocache.begin(), nocache.end()), Processes * Draws / 3);
}

// Processes drawing in a loop are killed at random moments (inside a reservation too, with blocks of 3), new
// ones take their place; no value is ever handed out twice, and a later session starts past every one.
TEST(SequenceProcesses, KillsAtRandomMomentsNeverMakeAValueComeBack) {
  TempFolder folder;
  Define(folder, {"CREATE SEQUENCE KELDA_PCP.SQ_PALLET START WITH 1000 CACHE 3",
                  "CREATE SEQUENCE KELDA_PCP.SQ_ETIQUETA NOCACHE"});
  std::mt19937 random(20240611);
  int spawned = 0;
  struct Drawer {
    pid_t pid;
    int n; // its files' number
  };
  auto spawn = [&] {
    const int n = spawned++;
    return Drawer{testing_process::Child([&folder, n] {
                    Session s(At(folder));
                    Handed pallets(folder.path() / ("pallet." + std::to_string(n)));
                    Handed labels(folder.path() / ("label." + std::to_string(n)));
                    for (int i = 0;; ++i) {
                      if (i % 5 == 0)
                        s.StartTransaction();
                      pallets.Put(s.NextVal("KELDA_PCP", "SQ_PALLET"));
                      labels.Put(std::stoll(One(s, "SELECT KELDA_PCP.SQ_ETIQUETA.NEXTVAL FROM DUAL")));
                      if (i % 5 == 4)
                        s.Rollback();
                    }
                  }),
                  n};
  };
  std::vector<Drawer> running;
  for (int i = 0; i < 3; ++i)
    running.push_back(spawn());
  int killed = 0;
  for (int round = 0; round < 40; ++round) {
    // A moment at random: on a quick machine mostly while the process draws, on a slow one while it opens.
    std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(10, 80)(random)));
    auto victim =
        running.begin() + std::uniform_int_distribution<long>(0, static_cast<long>(running.size()) - 1)(random);
    ::kill(victim->pid, SIGKILL);
    if (testing_process::ExitOf(victim->pid) == 128 + SIGKILL)
      ++killed;
    *victim = spawn();
  }
  // The last three are killed once each has drawn from both sequences forty times, so that the checks below weigh
  // values however slowly the machine ran the rounds.
  for (const Drawer& d : running) {
    const fs::path labels = folder.path() / ("label." + std::to_string(d.n));
    EXPECT_TRUE(testing_process::PollUntil(
        [&] {
          std::error_code missing;
          const auto size = fs::file_size(labels, missing);
          return !missing && size >= 40 * sizeof(std::int64_t);
        },
        [&] { return testing_process::Ended(d.pid); }))
        << "process " << d.n << " ended before it drew";
    ::kill(d.pid, SIGKILL);
    if (testing_process::ExitOf(d.pid) == 128 + SIGKILL)
      ++killed;
  }
  EXPECT_EQ(killed, 43);
  for (const char* kind : {"pallet", "label"}) {
    std::vector<std::int64_t> all;
    for (int n = 0; n < spawned; ++n) {
      const fs::path file = folder.path() / (std::string(kind) + "." + std::to_string(n));
      if (fs::exists(file)) {
        auto values = Handed::Read(file);
        all.insert(all.end(), values.begin(), values.end());
      }
    }
    ASSERT_GT(all.size(), 100U) << kind;
    EXPECT_EQ(Twice(all), std::vector<std::int64_t>{}) << kind;
    Session after(At(folder));
    const std::int64_t next = std::string(kind) == "pallet" ? after.NextVal("KELDA_PCP", "SQ_PALLET")
                                                            : after.NextVal("KELDA_PCP", "SQ_ETIQUETA");
    EXPECT_GT(next, *std::max_element(all.begin(), all.end())) << kind;
  }
}

// ---------------------------------------------------------------------------------------------------------
// The store

TEST(SequenceStore, IsMadeWithANewDatabaseOnly) {
  TempFolder folder;
  Define(folder, {"CREATE SEQUENCE KELDA.SQ_T"});
  EXPECT_TRUE(fs::is_regular_file(StoreOf(folder)));
  // A session opened on the database once its store is gone neither makes one nor fails to read.
  fs::remove(StoreOf(folder));
  Session s(At(folder));
  EXPECT_EQ(One(s, "SELECT COUNT(*) FROM DUAL"), "1");
  EXPECT_FALSE(fs::exists(StoreOf(folder)));
}

// What a draw, a definition and an insert keyed by a sequence say of a store that cannot be trusted: the
// file by name and what to do. The database keeps nothing of them and the store is not made again.
TEST(SequenceStore, AStoreMissingDamagedOrNotWritableIsRefusedByName) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> harm;
    int code;
    const char* says;
  };
  const Case cases[] = {
      {"deleted", [](const fs::path& store) { fs::remove(store); }, ora::CannotLockDataFile, "não existe"},
      {"emptied", [](const fs::path& store) { fs::resize_file(store, 0); }, ora::BlockCorrupted, "está danificado"},
      {"overwritten",
       [](const fs::path& store) {
         std::ofstream(store, std::ios::binary | std::ios::trunc) << std::string(8192, 'x');
       },
       ora::BlockCorrupted, "está danificado"},
      {"a page damaged",
       [](const fs::path& store) {
         // The table's page (the second) is overwritten; the file's header stays good.
         std::fstream f(store, std::ios::binary | std::ios::in | std::ios::out);
         f.seekp(4096 + 8);
         f << std::string(200, '\xff');
       },
       ora::BlockCorrupted, "está danificado"},
      {"read only",
       [](const fs::path& store) {
         fs::permissions(store, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
       },
       ora::CannotLockDataFile, "não pode ser gravado"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    {
      Session s(At(folder));
      s.Execute("CREATE TABLE KELDA_PCP.PALLET (ID_PALLET NUMBER PRIMARY KEY)");
      s.Execute("CREATE SEQUENCE KELDA_PCP.SQ_PALLET START WITH 1000");
      s.Execute("INSERT INTO KELDA_PCP.PALLET VALUES (KELDA_PCP.SQ_PALLET.NEXTVAL)");
    }
    fs::remove(fs::path(StoreOf(folder).string() + "-wal"));
    fs::remove(fs::path(StoreOf(folder).string() + "-shm"));
    c.harm(StoreOf(folder));
    const bool existed = fs::exists(StoreOf(folder));
    // Root writes whatever the permissions say: the read-only store is met by another user.
    const bool otherUser = std::string(c.name) == "read only" && ::getuid() == 0;
    if (otherUser)
      fs::permissions(folder.path(), fs::perms::all);
    pid_t child = testing_process::Child([&] {
      if (otherUser) {
        for (const auto& entry : fs::directory_iterator(folder.path()))
          if (entry.path() != StoreOf(folder))
            ::chmod(entry.path().c_str(), 0666);
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
          throw std::runtime_error("setuid");
      }
      Session s(At(folder));
      const std::vector<std::string> statements = {
          "SELECT KELDA_PCP.SQ_PALLET.NEXTVAL FROM DUAL",
          "INSERT INTO KELDA_PCP.PALLET VALUES (KELDA_PCP.SQ_PALLET.NEXTVAL)",
          "CREATE SEQUENCE KELDA_PCP.SQ_OUTRA",
          "DROP SEQUENCE KELDA_PCP.SQ_PALLET",
      };
      for (const auto& sql : statements) {
        try {
          s.Execute(sql);
          throw std::runtime_error("not refused: " + sql);
        } catch (const EOracleError& e) {
          if (e.Code() != c.code || e.Message.find(StoreOf(folder).string()) == std::string::npos ||
              e.Message.find(c.says) == std::string::npos || e.Message.find("; ") == std::string::npos)
            throw std::runtime_error(sql + ": " + e.Message);
        }
      }
      // Reads that draw nothing go on.
      if (One(s, "SELECT COUNT(*) FROM KELDA_PCP.PALLET") != "1")
        throw std::runtime_error("the pallet read");
    });
    EXPECT_EQ(testing_process::ExitOf(child), 0);
    EXPECT_EQ(fs::exists(StoreOf(folder)), existed);
    Session after(At(folder));
    EXPECT_EQ(One(after, "SELECT COUNT(*) FROM KELDA_PCP.PALLET"), "1");
    EXPECT_EQ(test::ErrorCode(after, "SELECT KELDA_PCP.SQ_OUTRA.NEXTVAL FROM DUAL"), ora::MissingSequence);
  }
}

// A store of before the blocks (one row a sequence, the next value to hand out) goes on from where it was. Its
// database is of that time too: neither carries an identity.
TEST(SequenceStore, AStoreOfBeforeTheBlocksGoesOnWhereItWas) {
  TempFolder folder;
  Define(folder, {"CREATE SEQUENCE KELDA_VEN.SQ_ROMANEIO START WITH 1000"});
  fs::remove(StoreOf(folder));
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder.path() / "kelda.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "DROP TABLE \"KELDA.KELDA$STORE\"", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(StoreOf(folder).c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA journal_mode = WAL; CREATE TABLE DRAWN (SCHEMA TEXT NOT NULL, NAME TEXT NOT NULL, "
                           "NEXT_VALUE INTEGER NOT NULL, PRIMARY KEY (SCHEMA, NAME)); INSERT INTO DRAWN VALUES "
                           "('KELDA_VEN', 'SQ_ROMANEIO', 1234)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  Session a(At(folder));
  EXPECT_EQ(a.NextVal("KELDA_VEN", "SQ_ROMANEIO"), 1234);
  Session b(At(folder));
  EXPECT_EQ(b.NextVal("KELDA_VEN", "SQ_ROMANEIO"), 1254);
}

} // namespace kelda::sequence_tests
