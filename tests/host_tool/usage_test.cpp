// The program's usage: each command's --help prints that command's own usage on standard output and succeeds,
// and the usage names every action and option the program takes.

#include "host_program.h"

#include <gmock/gmock.h>

namespace kelda::testing_host_tool {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

class Usage : public HostProgram {
protected:
  Usage() : HostProgram("usage") {}
};

TEST_F(Usage, EachCommandsHelpPrintsItsOwnUsageOnStandardOutput) {
  for (const char* command : {"init", "sql", "backup", "connect", "listing", "certificate", "print", "receiving",
                              "import", "slips", "soap"}) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{command, "--help"}, {command, "--db", Db(), "--help"}, {"help", command}}) {
      const Outcome run = Host(args);
      EXPECT_EQ(run.Code, 0) << command << "\n" << run.Err;
      EXPECT_THAT(run.Out, StartsWith(std::string("  ") + command + " ")) << command;
      EXPECT_EQ(run.Err, "") << command;
    }
  }
  // Only its own: the receiving usage does not list the slips.
  EXPECT_THAT(Host({"receiving", "--help"}).Out, ::testing::Not(HasSubstr("slips")));
}

TEST_F(Usage, TheWholeUsageListsEveryActionAndOption) {
  const Outcome run = Host({"--help"});
  EXPECT_EQ(run.Code, 0);
  for (const char* named : {"importar-itens", "layout-rastreados", "--destino", "--pdf OUT_DIR", "--scenario",
                            "--design-size", "--document-kind", "--set CONTROL=VALUE", "--process", "--layout ID",
                            "--language", "--list", "--remittance", "--report", "--modal", "--out NEW_DIR"})
    EXPECT_THAT(run.Out, HasSubstr(named)) << named;
  const Outcome none = Host({});
  EXPECT_EQ(none.Code, 2);
  EXPECT_THAT(none.Err, StartsWith("usage: kelda-host"));
}

// A command line the program cannot run is refused in the operator's language, the library's: one line each, exit
// 2 (1 for a folder without a database), nothing on standard output.
TEST_F(Usage, ARefusedCommandLineIsOneLineInPortuguese) {
  const std::string db = Db(), vazia = (dir_ / "vazia").string();
  fs::create_directories(vazia);
  struct Caso {
    std::vector<std::string> Linha;
    int Codigo;
    std::string Erro;
  };
  const Caso casos[] = {
      {{"connect"}, 2, "kelda-host: connect precisa de --db DIR\n"},
      {{"connect", "--db"}, 2, "kelda-host: a opção --db precisa de um valor\n"},
      {{"connect", "--db", db, "--language", "dois"},
       2,
       "kelda-host: a opção --language recebe um número inteiro, não 'dois'\n"},
      {{"connect", "--db", db, "--lingua", "2"}, 2, "kelda-host: connect não aceita '--lingua'\n"},
      {{"connect", "--db", vazia},
       1,
       "kelda-host: não há banco de dados ERP em " + vazia + " (crie-o com kelda-host init --db " + vazia + ")\n"},
      {{"listing"}, 2, "kelda-host: listing precisa de --db DIR\n"},
      {{"listing", "--db", db, "--pdf", "x.pdf"}, 2, "kelda-host: listing não aceita '--pdf'\n"},
      {{"soap", "tipos"}, 2, "kelda-host: soap precisa de types ou interfaces\n"},
      {{"sql"}, 2, "kelda-host: sql precisa de --db DIR\n"},
      {{"sql", "--db"}, 2, "kelda-host: a opção --db precisa de uma pasta\n"},
      {{"sql", "--db", db}, 2, "kelda-host: sql recebe exatamente uma instrução\n"},
      {{"sql", "--db", db, "--verbose", "SELECT 1 FROM DUAL"},
       2,
       "kelda-host: opção desconhecida '--verbose' (kelda-host sql --help mostra as opções)\n"},
  };
  for (const Caso& caso : casos) {
    const Outcome run = Host(caso.Linha);
    EXPECT_EQ(run.Code, caso.Codigo) << caso.Erro;
    EXPECT_EQ(run.Err, caso.Erro);
    EXPECT_EQ(run.Out, "") << caso.Erro;
  }
  const Outcome desconhecido = Host({"exporta"});
  EXPECT_EQ(desconhecido.Code, 2);
  EXPECT_THAT(desconhecido.Err, StartsWith("kelda-host: comando desconhecido 'exporta'\nusage: kelda-host"));
}

TEST_F(Usage, AnOrderWithoutAnActionIsRefused) {
  InitDemo();
  const Outcome run = Host({"receiving", "--db", Db(), "--order", "502"});
  EXPECT_EQ(run.Code, 2);
  EXPECT_THAT(run.Err, StartsWith("kelda-host: receiving --order N precisa de --action"));
  EXPECT_EQ(run.Out, "");
}

// One order, as a whole number: anything else is refused before an order is touched, never read as its leading
// digits.
TEST_F(Usage, AnOrderThatIsNotAWholeNumberIsRefused) {
  InitDemo();
  const auto liberadas = [this] {
    Session session(Db());
    return session
        .QueryValue("SELECT COUNT(*) || '/' || SUM(NVL(LIBERADA_RECEPCAO, 0)) || '/' || COUNT(DATA_LIBERACAO_RECEPCAO) "
                    "FROM KELDA_VEN.RECEPCAO_PRODUTO")
        .AsString();
  };
  const std::string antes = liberadas();
  for (const char* order : {"502,508", "51O", "x", "", "-502", "0", "99999999999"}) {
    const Outcome run = Host({"receiving", "--db", Db(), "--order", order, "--action", "liberar"});
    EXPECT_EQ(run.Code, 2) << order;
    EXPECT_EQ(run.Err, "kelda-host: a opção --order recebe um número\n") << order;
    EXPECT_EQ(run.Out, "") << order;
  }
  EXPECT_EQ(liberadas(), antes);
}

} // namespace

} // namespace kelda::testing_host_tool
