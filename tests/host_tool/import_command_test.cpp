// "kelda-host import" run as the program itself on the demo plant: a file imported and processed into an
// order, a refused file's inconsistencies, and the one-line errors.

#include "host_program.h"

#include <gmock/gmock.h>

#include <algorithm>

using namespace kelda;
using namespace kelda::testing_host_tool;
using ::testing::HasSubstr;

namespace {

class ImportCommand : public ::testing::Test {
protected:
  ImportCommand() : dir_(fs::temp_directory_path() / ("kelda-host-import-" + std::to_string(::getpid()))) {
    fs::remove_all(dir_);
    std::ostringstream out, err;
    EXPECT_EQ(host_tool::RunInit((dir_ / "db").string(), true, out, err), 0) << err.str();
  }
  ~ImportCommand() override { fs::remove_all(dir_); }

  Outcome Import(std::vector<std::string> args) {
    args.insert(args.begin(), {"import", "--db", (dir_ / "db").string()});
    return RunHost(dir_, args);
  }
  static std::string Demo(const std::string& arquivo = "SERRA_ALTA_45871.TXT") {
    const char* fonte = std::getenv("KELDA_SOURCE_DIR");
    return std::string(fonte != nullptr ? fonte : ".") + "/erp/demo/fornecedores/" + arquivo;
  }

  fs::path dir_;
};

TEST_F(ImportCommand, ImportsTheDemoFileThenRefusesItsBoxesAgain) {
  const Outcome first = Import({"--order", "501", "--file", Demo()});
  ASSERT_EQ(first.Code, 0) << first.Err;
  EXPECT_EQ(first.Out, "imported: 3 items\n");
  // The order keeps its import: the same file again meets its own boxes.
  const Outcome again = Import({"--order", "501", "--file", Demo()});
  EXPECT_EQ(again.Code, 2) << again.Err;
  EXPECT_THAT(again.Out, HasSubstr("1\t182 a 206\t0000045901\tA Caixa número (0000045901) já foi importada no "
                                   "arquivo (SERRA_ALTA_45871.TXT)\n"));
  // The message the library showed with the rows is printed too, as the one-line error.
  EXPECT_THAT(again.Err, ::testing::StartsWith("kelda-host: Existem inconsistências no arquivo."));
  EXPECT_EQ(std::count(again.Err.begin(), again.Err.end(), '\n'), 1) << again.Err;
}

TEST_F(ImportCommand, ProcessesTheImport) {
  const Outcome run = Import({"--order", "501", "--file", Demo(), "--process"});
  ASSERT_EQ(run.Code, 0) << run.Err;
  EXPECT_THAT(run.Out, ::testing::MatchesRegex("imported: 3 items\nprocessed: romaneio [0-9]+\n"));
}

// The order is linked to its import in the transaction that saves the import: when the database refuses the
// link, no import is left behind (processed or not), and the next run imports once.
TEST_F(ImportCommand, ARefusedLinkLeavesNoImportBehind) {
  const auto valor = [this](const std::string& sql) {
    Session session((dir_ / "db").string());
    return session.QueryValue(sql).AsString();
  };
  const std::string importacoes =
      "SELECT COUNT(*) || '/' || (SELECT COUNT(*) FROM KELDA_VEN.CONSISTENCIA_ITEM_RECEPCAO) FROM "
      "KELDA_VEN.IMPORTACAO_PRODUTO";
  const std::string antes = valor(importacoes);
  {
    Session session((dir_ / "db").string());
    session.ExecNative("CREATE TRIGGER \"KELDA_VEN\".\"RECUSA_VINCULO\" BEFORE UPDATE OF ID_IMPORTACAO_PRODUTO ON "
                       "\"RECEPCAO_PRODUTO\" BEGIN SELECT RAISE(ABORT, 'ORA-20999: registro bloqueado'); END");
  }
  const Outcome recusada = Import({"--order", "501", "--file", Demo(), "--process"});
  EXPECT_EQ(recusada.Code, 1);
  EXPECT_THAT(recusada.Err, HasSubstr("registro bloqueado"));
  EXPECT_EQ(std::count(recusada.Err.begin(), recusada.Err.end(), '\n'), 1) << recusada.Err;
  EXPECT_EQ(valor(importacoes), antes);
  EXPECT_EQ(valor("SELECT NVL(ID_IMPORTACAO_PRODUTO, 0) FROM KELDA_VEN.RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO = "
                  "501"),
            "0");
  {
    Session session((dir_ / "db").string());
    session.ExecNative("DROP TRIGGER \"KELDA_VEN\".\"RECUSA_VINCULO\"");
  }
  const Outcome run = Import({"--order", "501", "--file", Demo(), "--process"});
  ASSERT_EQ(run.Code, 0) << run.Err;
  EXPECT_EQ(valor("SELECT COUNT(*) || '/' || MAX(I.STATUS) FROM KELDA_VEN.IMPORTACAO_PRODUTO I, "
                  "KELDA_VEN.RECEPCAO_PRODUTO R WHERE R.ID_RECEPCAO_PRODUTO = 501 AND "
                  "I.ID_IMPORTACAO_PRODUTO = R.ID_IMPORTACAO_PRODUTO"),
            "1/I");
}

// Boa Vista's pieces, read by the supplier's semicolon layout, with their slaughter data.
TEST_F(ImportCommand, ImportsTheSemicolonDemoFileByTheSuppliersLayout) {
  const Outcome run = Import({"--order", "502", "--file", Demo("BOA_VISTA_9120.TXT"), "--process"});
  ASSERT_EQ(run.Code, 0) << run.Err << run.Out;
  EXPECT_THAT(run.Out, ::testing::MatchesRegex("imported: 4 items\nprocessed: romaneio [0-9]+\n"));
}

TEST_F(ImportCommand, FailuresEndWithOneLine) {
  const Outcome missing = Import({"--order", "501", "--file", (dir_ / "none.txt").string()});
  EXPECT_EQ(missing.Code, 1);
  EXPECT_THAT(missing.Err, HasSubstr("kelda-host: no file "));
  const Outcome order = Import({"--order", "9999", "--file", Demo()});
  EXPECT_EQ(order.Code, 1);
  EXPECT_EQ(order.Err, "kelda-host: no receiving order 9999\n");
  // Another layout than the supplier's is refused by the screen's layout warning.
  const Outcome layout = Import({"--order", "501", "--file", Demo(), "--layout", "3"});
  EXPECT_EQ(layout.Code, 1);
  EXPECT_THAT(layout.Err, HasSubstr("kelda-host: Para importar um arquivo com layout diferente"));
  const Outcome usage = Import({"--order", "x"});
  EXPECT_EQ(usage.Code, 2);
  EXPECT_EQ(usage.Err, "kelda-host: --order needs a number\n");
}

} // namespace
