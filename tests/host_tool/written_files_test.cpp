// Every file the commands write, as the program writes it: never over the database they read, and, under a strict
// umask, never readable by another user.

#include "tests/host_tool/host_program.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

using namespace kelda;
using namespace kelda::testing_host_tool;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

class WrittenFiles : public HostProgram {
protected:
  WrittenFiles() : HostProgram("written") {}

  // Every file of the folder, by its path, with its bytes.
  static std::map<std::string, std::string> Contents(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
      files[entry.path().string()] = entry.is_regular_file() ? ReadFile(entry.path()) : std::string("(folder)");
    return files;
  }
};

// An output that is the database folder or one of the database's files, by any spelling (a link to the folder,
// a hard link, a log not made yet), is refused before the database is opened, naming both; the folder stays
// byte for byte.
TEST_F(WrittenFiles, AnOutputOverTheDatabaseIsRefused) {
  InitDemo();
  const std::string atalho = (dir_ / "atalho").string();
  fs::create_directory_symlink(Db(), atalho);
  const std::string copia = (dir_ / "copia.db").string();
  fs::create_hard_link(Db() + "/kelda-sequences.db", copia);
  const std::map<std::string, std::string> antes = Contents(Db());
  const auto arquivo = [&](const char* nome) {
    return std::string(" é o arquivo ") + nome + " do banco de dados de --db (" + Db() +
           "), que ela apagaria: escolha outro nome para a saída; nada foi lido nem gravado\n";
  };
  const std::string pasta =
      " é a pasta do banco de dados de --db (" + Db() + "): escolha uma pasta fora dela; nada foi lido nem gravado\n";
  const struct {
    std::vector<std::string> Args;
    std::string Out;
    std::string Erro;
  } casos[] = {
      {{"listing", "--db", Db()}, Db() + "/kelda.db", arquivo("kelda.db")},
      {{"listing", "--db", Db()}, atalho + "/kelda.db-journal", arquivo("kelda.db-journal")},
      {{"listing", "--db", Db()}, copia, arquivo("kelda-sequences.db")},
      {{"listing", "--db", Db()}, Db(), pasta},
      {{"certificate", "--db", Db(), "--orders", "5001"}, Db(), pasta},
      {{"certificate", "--db", Db(), "--orders", "5001"}, atalho, pasta},
      {{"print", "--db", Db(), "--layout", "ex_impressao_certificado_sanitario_quelmar", "--orders", "5001"},
       atalho + "/.",
       pasta},
      {{"receiving", "--db", Db(), "--order", "502", "--action", "pre-recebimento"},
       Db() + "/./kelda.db",
       arquivo("kelda.db")},
      {{"receiving", "--db", Db(), "--scenario", "serra-alta"}, atalho, pasta},
  };
  for (const auto& c : casos) {
    std::vector<std::string> args = c.Args;
    args.insert(args.end(), {"--out", c.Out});
    SCOPED_TRACE(::testing::PrintToString(args));
    const Outcome run = Host(args);
    EXPECT_EQ(run.Code, 1) << run.Err;
    EXPECT_EQ(run.Err, "kelda-host: a saída de --out (" + c.Out + ")" + c.Erro);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(Contents(Db()), antes);
  }
  // A file of its own beside the database's is no input.
  const Outcome run = Host({"listing", "--db", Db(), "--out", Db() + "/listagem.pdf"});
  EXPECT_EQ(run.Code, 0) << run.Err;
}

// Under umask 077 every file and folder the commands make is their user's alone; the umask any user sets is
// what a new file gets (0644 under 022, as any program's).
TEST_F(WrittenFiles, UnderAStrictUmaskEveryOutputIsItsUsersAlone) {
  InitDemo();
  const char* source = std::getenv("KELDA_SOURCE_DIR");
  const std::string boletos = std::string(source != nullptr ? source : ".") + "/erp/demo/boletos/";
  const std::string out = Out() + "/077";
  const std::vector<std::vector<std::string>> comandos = {
      {"listing", "--db", Db(), "--out", out + "/listagem.pdf"},
      {"certificate", "--db", Db(), "--orders", "5001,5002,5003", "--out", out + "/certificado"},
      {"print", "--db", Db(), "--layout", "ex_impressao_guia_transito_quelmar", "--orders", "5001", "--document-kind",
       "G", "--out", out + "/guia"},
      {"receiving", "--db", Db(), "--order", "502", "--action", "pre-recebimento", "--out", out + "/pre-502.pdf"},
      {"slips", "--bank", "104", "--titles", boletos + "titulos-104.json", "--remittance", out + "/remessa-104.rem"},
      {"slips", "--bank", "341", "--return", boletos + "retorno-341.ret", "--report", out + "/retorno-341.txt"},
      {"slips", "--bank", "341", "--titles", boletos + "titulos-341.json", "--pdf", out + "/boletos"},
  };
  const mode_t anterior = ::umask(077);
  for (const std::vector<std::string>& args : comandos) {
    const Outcome run = Host(args);
    EXPECT_EQ(run.Code, 0) << ::testing::PrintToString(args) << "\n" << run.Err;
  }
  ::umask(anterior);
  int arquivos = 0;
  for (const auto& entry : fs::recursive_directory_iterator(out)) {
    struct stat st {};
    ASSERT_EQ(::lstat(entry.path().c_str(), &st), 0);
    if (S_ISLNK(st.st_mode))
      continue; // a link has no permissions of its own
    EXPECT_EQ(st.st_mode & 077, 0u) << entry.path() << " is open to others: " << std::oct << (st.st_mode & 0777);
    arquivos += S_ISREG(st.st_mode) ? 1 : 0;
  }
  EXPECT_GE(arquivos, 10) << "every command's outputs were looked at";

  const Outcome run = Host({"listing", "--db", Db(), "--out", Out() + "/022/listagem.pdf"});
  ASSERT_EQ(run.Code, 0) << run.Err;
  struct stat st {};
  ASSERT_EQ(::stat((Out() + "/022/listagem.pdf").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u & ~anterior);
}

} // namespace
