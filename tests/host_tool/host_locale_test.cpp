// kelda-host run in the locale of a host in the plant's language: each command run under C, pt_BR.UTF-8 and
// de_DE.UTF-8 (both with a decimal comma), on demo databases each made in its locale, gives byte for byte the same
// output, the same files and the same rows. The wall clock stands still in every run (a preloaded library), so the
// dates the demo plant and the prints take from it are the same too.
#include "tests/host_tool/host_program.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <map>
#include <string>
#include <vector>

using namespace kelda;
using namespace kelda::testing_host_tool;
using ::testing::HasSubstr;

namespace {

constexpr const char* kLocales[] = {"C", "pt_BR.UTF-8", "de_DE.UTF-8"};

std::string Source() {
  const char* source = std::getenv("KELDA_SOURCE_DIR");
  return source != nullptr ? source : ".";
}

// Every row of every table of the folder's database as SQLite holds it, values by their stored type (the store's
// random identity aside).
std::string Rows(const std::string& folder) {
  sqlite3* db = nullptr;
  const std::string file = folder + "/kelda.db";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return "cannot open " + file;
  }
  std::vector<std::string> tables;
  sqlite3_stmt* list = nullptr;
  sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", -1, &list, nullptr);
  while (sqlite3_step(list) == SQLITE_ROW)
    tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)));
  sqlite3_finalize(list);
  std::string text;
  for (const std::string& table : tables) {
    text += "== " + table + "\n";
    if (table == "KELDA.KELDA$STORE") // the identity that ties the database to its sequences' store: new at each init
      continue;
    sqlite3_stmt* rows = nullptr;
    const std::string sql = "SELECT * FROM \"" + table + "\" ORDER BY rowid";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &rows, nullptr) != SQLITE_OK) {
      text += std::string("cannot read: ") + sqlite3_errmsg(db) + "\n";
      continue;
    }
    while (sqlite3_step(rows) == SQLITE_ROW) {
      for (int c = 0; c < sqlite3_column_count(rows); ++c) {
        switch (sqlite3_column_type(rows, c)) {
        case SQLITE_INTEGER:
          text += std::to_string(sqlite3_column_int64(rows, c));
          break;
        case SQLITE_FLOAT: {
          char digits[32];
          const auto written = std::to_chars(digits, digits + sizeof digits, sqlite3_column_double(rows, c));
          text += "r" + std::string(digits, written.ptr);
          break;
        }
        case SQLITE_NULL:
          text += "null";
          break;
        default: {
          const auto* bytes = static_cast<const char*>(sqlite3_column_blob(rows, c));
          text += "'" +
                  std::string(bytes != nullptr ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(rows, c))) +
                  "'";
        }
        }
        text += '\t';
      }
      text += '\n';
    }
    sqlite3_finalize(rows);
  }
  sqlite3_close(db);
  return text;
}

// Every file the folder shows by name, with its bytes (a print's names are links into a folder of its own, whose
// name carries the process number).
std::map<std::string, std::string> Files(const fs::path& folder) {
  std::map<std::string, std::string> files;
  if (!fs::exists(folder))
    return files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("."))
      continue;
    if (entry.is_directory())
      for (const auto& [inside, bytes] : Files(entry.path()))
        files[name + "/" + inside] = bytes;
    else if (entry.is_regular_file())
      files[name] = ReadFile(entry.path());
  }
  return files;
}

class HostLocale : public ::testing::Test {
protected:
  // A demo database made in each locale, once for the suite.
  static void SetUpTestSuite() {
    if (RepeatsItself())
      return;
    dir_ = fs::temp_directory_path() / ("kelda-host-locale-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    for (const char* locale : kLocales) {
      fs::create_directories(dir_ / locale);
      made_[locale] = In(locale, {"init", "--db", Demo(locale), "--demo"});
    }
  }
  static void TearDownTestSuite() {
    if (!dir_.empty())
      fs::remove_all(dir_);
  }
  // Each run sets its own locale: in a test run under a host's locale the suite would repeat itself.
  static bool RepeatsItself() {
    const char* locale = std::getenv("KELDA_TEST_LOCALE");
    return locale != nullptr && *locale != '\0';
  }

  void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers' runtime must come first: a preloaded clock is not for that build";
#endif
    if (RepeatsItself())
      GTEST_SKIP() << "each run sets its own locale";
    for (const char* locale : kLocales) {
      ASSERT_EQ(made_[locale].Code, 0) << locale << ": " << made_[locale].Err;
      // Each test works on a copy of its locale's demo database.
      fs::remove_all(Db(locale));
      fs::copy(Demo(locale), Db(locale), fs::copy_options::recursive);
      fs::remove_all(Out(locale));
      fs::create_directories(Out(locale));
    }
  }

  static std::string Demo(const std::string& locale) {
    return (dir_ / locale / "demo").string();
  }
  static std::string Db(const std::string& locale) {
    return (dir_ / locale / "db").string();
  }
  static fs::path Out(const std::string& locale) {
    return dir_ / locale / "out";
  }

  // kelda-host in the locale, as a host in it runs (LANG and LC_ALL), the wall clock standing still; the folder
  // of the locale is "DIR" in what it writes to its streams.
  static Outcome In(const std::string& locale, const std::vector<std::string>& args) {
    std::string command = "LANG=" + locale + " LC_ALL=" + locale + " LD_PRELOAD=" + Quoted(KELDA_FIXED_CLOCK) + " " +
                          Quoted(KELDA_HOST_PROGRAM);
    for (const std::string& arg : args)
      command += " " + Quoted(arg);
    const fs::path out = dir_ / locale / "stdout", err = dir_ / locale / "stderr";
    command += " >" + Quoted(out.string()) + " 2>" + Quoted(err.string());
    const int status = std::system(command.c_str());
    Outcome run;
    run.Code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    const std::string folder = (dir_ / locale).string();
    auto anywhere = [&](std::string text) {
      for (std::size_t at = text.find(folder); at != std::string::npos; at = text.find(folder, at))
        text.replace(at, folder.size(), "DIR");
      return text;
    };
    run.Out = anywhere(ReadFile(out));
    run.Err = anywhere(ReadFile(err));
    return run;
  }

  // The command (its arguments given the locale) run in every locale: each run's code, streams and `what` (its files,
  // its rows) are the C locale's run's. The C locale's run is returned.
  template <typename Args, typename What> static Outcome SameInEveryLocale(const Args& args, const What& what) {
    Outcome first;
    std::string firstWhat;
    for (const char* locale : kLocales) {
      SCOPED_TRACE(locale);
      const Outcome run = In(locale, args(locale));
      const std::string seen = what(locale);
      if (std::string(locale) == "C") {
        first = run;
        firstWhat = seen;
        continue;
      }
      EXPECT_EQ(run.Code, first.Code) << run.Err;
      EXPECT_EQ(run.Out, first.Out);
      EXPECT_EQ(run.Err, first.Err);
      // Shown as the first difference only: the texts are long.
      const auto differ = std::mismatch(seen.begin(), seen.end(), firstWhat.begin(), firstWhat.end());
      EXPECT_TRUE(seen == firstWhat) << "first difference at byte " << (differ.first - seen.begin()) << ": '"
                                     << std::string(differ.first, std::min(differ.first + 120, seen.end()))
                                     << "' where C has '"
                                     << std::string(differ.second, std::min(differ.second + 120, firstWhat.end()))
                                     << "'";
    }
    return first;
  }

  static std::string FilesText(const fs::path& folder) {
    std::string text;
    for (const auto& [name, bytes] : Files(folder))
      text += "== " + name + " (" + std::to_string(bytes.size()) + " bytes)\n" + bytes + "\n";
    return text;
  }

  static inline fs::path dir_;
  static inline std::map<std::string, Outcome> made_;
};

TEST_F(HostLocale, TheDemoDatabaseIsMadeAlike) {
  const std::string c = Rows(Demo("C"));
  EXPECT_THAT(c, HasSubstr("== KELDA_VEN.RECEPCAO_PRODUTO"));
  for (const char* locale : {"pt_BR.UTF-8", "de_DE.UTF-8"})
    EXPECT_TRUE(Rows(Demo(locale)) == c) << locale;
}

// The engine's conversions of numbers and dates, by text and by mask, implicit and explicit, and the demo's numbers.
TEST_F(HostLocale, SqlGivesTheSameNumbersAndDates) {
  const std::string conversions =
      "SELECT ROUND(2.675, 2) A, TO_NUMBER('3.75') B, CAST('7.25' AS NUMBER) C, '2.5' + 1 D, TO_NUMBER(' 42.5 ') E, "
      "SUBSTR('12.5', 1) * 2 F, 0.1 + 0.2 - 0.3 G, 1/3*3 H, TO_CHAR(1234567.891, '9G999G990D00') I, "
      "TO_CHAR(0.5) J, TO_CHAR(-1.25E-7) K, "
      "TO_CHAR(TO_DATE('17/12/2026 13:45:10', 'DD/MM/YYYY HH24:MI:SS') + 1.5, 'YYYY-MM-DD HH24:MI:SS') M, "
      "TO_DATE('2026-12-17', 'YYYY-MM-DD') - TO_DATE('2026-01-01', 'YYYY-MM-DD') N, TRUNC(123.456, 1) O, "
      "POWER(1.1, 2) P, SQRT(2) Q, 1e3 R, '1e2' * 1 S, MOD(10.5, 3) T, TO_CHAR(SYSDATE, 'YYYY-MM-DD HH24:MI') U, "
      "ABS(-0.0001) V, TO_CHAR(12.5, 'FM999.00') W, UPPER('ação') X, LOWER('ÇÃO') Y FROM DUAL";
  const Outcome c = SameInEveryLocale(
      [&](const std::string& locale) {
        return std::vector<std::string>{"sql", "--db", Db(locale), conversions};
      },
      [](const std::string&) { return std::string(); });
  ASSERT_EQ(c.Code, 0) << c.Err;
  // What the C locale gives is Oracle's.
  EXPECT_THAT(c.Out, HasSubstr("\n2.68\t3.75\t7.25\t3.5\t42.5\t25\t0\t"));
  EXPECT_THAT(c.Out, HasSubstr("2026-12-19 01:45:10"));
  EXPECT_THAT(c.Out, HasSubstr("2026-12-17 10:00")) << "the clock stands still";

  for (const char* table : {"KELDA_VEN.ITEM_SAIDA_PRODUTO", "KELDA_VEN.CONSISTENCIA_ITEM_RECEPCAO",
                            "KELDA_PCP.LOTE_ENTRADA", "KELDA_MAT.NOTA_SAIDA"}) {
    SCOPED_TRACE(table);
    const Outcome rows = SameInEveryLocale(
        [&](const std::string& locale) {
          return std::vector<std::string>{"sql", "--db", Db(locale), std::string("SELECT * FROM ") + table};
        },
        [](const std::string&) { return std::string(); });
    EXPECT_EQ(rows.Code, 0) << rows.Err;
  }
}

// Both receiving walks, every screen and file of them: the steps' report, the labels, the pre-receiving report and
// every table's rows at the end.
TEST_F(HostLocale, BothReceivingScenariosStoreAndWriteTheSame) {
  for (const char* scenario : {"serra-alta", "campo-largo"}) {
    SCOPED_TRACE(scenario);
    const Outcome c = SameInEveryLocale(
        [&](const std::string& locale) {
          return std::vector<std::string>{
              "receiving", "--db", Db(locale), "--scenario", scenario, "--out", (Out(locale) / scenario).string()};
        },
        [&](const std::string& locale) { return Rows(Db(locale)) + FilesText(Out(locale) / scenario); });
    EXPECT_EQ(c.Code, 0) << c.Err;
    EXPECT_THAT(c.Out, HasSubstr("done"));
  }
}

// Every printing export, on the form it takes, its outputs byte for byte: the text, the placed texts, the PDF and
// every page's picture, and the batches it marked.
TEST_F(HostLocale, EveryPrintingExportWritesTheSameFiles) {
  const Outcome list = In("C", {"print", "--list"});
  ASSERT_EQ(list.Code, 0) << list.Err;
  std::vector<std::pair<std::string, std::string>> exports; // name, form
  std::istringstream lines(list.Out);
  for (std::string line; std::getline(lines, line);)
    exports.emplace_back(line.substr(0, line.find('\t')), line.substr(line.rfind('\t') + 1));
  ASSERT_EQ(exports.size(), 38u);
  int printed = 0;
  for (const auto& [name, form] : exports) {
    SCOPED_TRACE(name);
    const bool standalone = form == "TF_CertificadoInspecaoAvulsa";
    const bool guide = name.find("guia") != std::string::npos || name.find("Guia") != std::string::npos;
    const Outcome c = SameInEveryLocale(
        [&](const std::string& locale) {
          std::vector<std::string> args = {"print",
                                           "--db",
                                           Db(locale),
                                           "--layout",
                                           name,
                                           "--out",
                                           (Out(locale) / name).string(),
                                           "--set",
                                           "Memo1=MANTER REFRIGERADO\\nDE 0 A 4 GRAUS"};
          if (standalone) {
            for (const char* more : {"--orders", "5101", "--set", "Edit8=9001", "--set", "Edit2=CLIENTE"})
              args.emplace_back(more);
          } else {
            for (const char* more : {"--orders", "5001,5002,5003"})
              args.emplace_back(more);
          }
          if (guide) {
            args.emplace_back("--document-kind");
            args.emplace_back("G");
          }
          return args;
        },
        [&](const std::string& locale) { return FilesText(Out(locale) / name) + Rows(Db(locale)); });
    printed += c.Code == 0 ? 1 : 0;
  }
  EXPECT_GE(printed, 30) << "most exports print on the demo plant's orders";
}

// The slips of every bank's titles file: the remittance, the slip PDFs and the collection report of the return.
TEST_F(HostLocale, SlipsWriteTheSameRemittancesReturnsAndPdfs) {
  const std::string boletos = Source() + "/erp/demo/boletos/";
  for (const char* bank : {"001", "104", "341"}) {
    SCOPED_TRACE(bank);
    const std::string titles = boletos + "titulos-" + bank + ".json";
    const bool remits = std::string(bank) != "001"; // the component writes no remittance of bank 001
    const Outcome remittance = SameInEveryLocale(
        [&](const std::string& locale) {
          return std::vector<std::string>{"slips",
                                          "--bank",
                                          bank,
                                          "--titles",
                                          titles,
                                          "--remittance",
                                          (Out(locale) / (std::string(bank) + ".rem")).string()};
        },
        [&](const std::string& locale) { return ReadFile(Out(locale) / (std::string(bank) + ".rem")); });
    EXPECT_EQ(remittance.Code, remits ? 0 : 1) << remittance.Err;
    const Outcome pdfs = SameInEveryLocale(
        [&](const std::string& locale) {
          return std::vector<std::string>{"slips",
                                          "--bank",
                                          bank,
                                          "--titles",
                                          titles,
                                          "--pdf",
                                          (Out(locale) / (std::string("pdf-") + bank)).string()};
        },
        [&](const std::string& locale) { return FilesText(Out(locale) / (std::string("pdf-") + bank)); });
    EXPECT_EQ(pdfs.Code, 0) << pdfs.Err;
  }
  const Outcome report = SameInEveryLocale(
      [&](const std::string& locale) {
        return std::vector<std::string>{"slips",
                                        "--bank",
                                        "341",
                                        "--return",
                                        boletos + "retorno-341.ret",
                                        "--report",
                                        (Out(locale) / "retorno.txt").string()};
      },
      [&](const std::string& locale) { return ReadFile(Out(locale) / "retorno.txt"); });
  EXPECT_EQ(report.Code, 0) << report.Err;
}

// The demo's supplier files through the import screen: the ERP format into its order, and Boa Vista's semicolon layout
// imported and processed (the scenarios import Serra Alta's other file and Campo Largo's layout).
TEST_F(HostLocale, SupplierFilesImportTheSameRows) {
  const std::string files = Source() + "/erp/demo/fornecedores/";
  const Outcome erp = SameInEveryLocale(
      [&](const std::string& locale) {
        return std::vector<std::string>{
            "import", "--db", Db(locale), "--order", "501", "--file", files + "SERRA_ALTA_45871.TXT"};
      },
      [&](const std::string& locale) { return Rows(Db(locale)); });
  EXPECT_EQ(erp.Code, 0) << erp.Err;
  const Outcome layout = SameInEveryLocale(
      [&](const std::string& locale) {
        return std::vector<std::string>{
            "import", "--db", Db(locale), "--order", "502", "--file", files + "BOA_VISTA_9120.TXT", "--process"};
      },
      [&](const std::string& locale) { return Rows(Db(locale)); });
  EXPECT_EQ(layout.Code, 0) << layout.Err;
  EXPECT_THAT(layout.Out, HasSubstr("processed"));
}

} // namespace
