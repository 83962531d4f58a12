// "kelda-host import" run as the program itself on the demo plant: a file imported and processed into an
// order, a refused file's inconsistencies, and the one-line errors.

#include "host_program.h"
#include "tests/fixtures/child_process.h"
#include "tests/fixtures/full_disk.h"
#include "tests/fixtures/heavy.h"
#include "tools/kelda-host/import_command.h"

#include <gmock/gmock.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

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

// Two clerks at once: each runs "kelda-host import --process" of one file into one order, the second started
// together with the first or once the first has stored its file, or processed it. Whoever gets the writer's turn
// first wins, however the machine schedules them: the test asserts what must hold either way.
class ImportacaoSimultanea : public HostProgram {
protected:
  ImportacaoSimultanea() : HostProgram("import-two") {}

  // Serra Alta's file with its first line repeated for boxes 9900000001 on, one line each.
  std::string Caixas(int quantas) const {
    const char* fonte = std::getenv("KELDA_SOURCE_DIR");
    const std::string demo =
        ReadFile(std::string(fonte != nullptr ? fonte : ".") + "/erp/demo/fornecedores/SERRA_ALTA_45871.TXT");
    const std::string linha = demo.substr(0, demo.find("\r\n"));
    const std::size_t caixa = linha.find("0000045901");
    std::string texto;
    for (int i = 1; i <= quantas; ++i) {
      std::string l = linha;
      const std::string numero = std::to_string(9900000000LL + i);
      l.replace(caixa, numero.size(), numero);
      texto += l + "\r\n";
    }
    const std::string arquivo = (dir_ / "CAIXAS.TXT").string();
    std::ofstream(arquivo, std::ios::binary) << texto;
    return arquivo;
  }
  // Both runs, the second started once `quando` (a count) is above zero or the first has ended, right away
  // without it; each one's outcome.
  std::pair<Outcome, Outcome> Ambas(const std::string& arquivo, const char* quando) const {
    const auto pasta = [this](int n) {
      const fs::path p = dir_ / ("clerk" + std::to_string(n));
      fs::create_directories(p);
      return p;
    };
    const std::vector<std::string> args = {"import", "--db", Db(), "--order", "501", "--file", arquivo, "--process"};
    const pid_t primeiro = StartHost(pasta(1), args);
    if (quando != nullptr)
      testing_process::PollUntil([&] { return Valor(quando) != "0"; },
                                 [&] { return testing_process::Ended(primeiro); });
    const pid_t segundo = StartHost(pasta(2), args);
    Outcome a = WaitHost(primeiro, pasta(1));
    return {std::move(a), WaitHost(segundo, pasta(2))};
  }
  std::string Valor(const std::string& sql) const {
    Session session(Db());
    const Variant v = session.QueryValue(sql);
    return v.IsNullOrEmpty() ? "-" : v.AsString();
  }

  // For each moment the second clerk starts: exactly one clerk imports the file and processes it; the other is told
  // why in one line and imports and processes nothing (its refusal leaves the winner's import as the winner left
  // it); the order's import is the processed one, with its romaneio, and every box is stored and expected once.
  void UmProcessaOOutroSabePorque(int caixas) {
    const struct {
      const char* nome;
      const char* quando;
    } momentos[] = {
        {"together", nullptr},
        {"once the first's file is stored",
         "SELECT COUNT(*) FROM KELDA_VEN.IMPORTACAO_PRODUTO_ITEM WHERE NUMERO_CAIXA LIKE '99%'"},
        {"once the first's import is processed",
         "SELECT COUNT(*) FROM KELDA_VEN.CONSISTENCIA_ITEM_RECEPCAO WHERE NUMERO_CAIXA LIKE '99%'"},
    };
    const std::string n = std::to_string(caixas);
    for (const auto& momento : momentos) {
      SCOPED_TRACE(std::string("second clerk started ") + momento.nome);
      fs::remove_all(Db());
      InitDemo();
      const std::string arquivo = Caixas(caixas);
      const auto [primeiro, segundo] = Ambas(arquivo, momento.quando);
      const bool primeiroProcessou = primeiro.Code == 0;
      const Outcome& processou = primeiroProcessou ? primeiro : segundo;
      const Outcome& recusado = primeiroProcessou ? segundo : primeiro;
      ASSERT_EQ(processou.Code, 0) << primeiro.Err << segundo.Err;
      EXPECT_THAT(processou.Out, ::testing::MatchesRegex("imported: " + n + " items\nprocessed: romaneio [0-9]+\n"));
      EXPECT_EQ(recusado.Code == 1 || recusado.Code == host_tool::kExitFileRefused, true)
          << recusado.Code << recusado.Out << recusado.Err;
      EXPECT_THAT(recusado.Out, ::testing::Not(HasSubstr("imported:")));
      EXPECT_THAT(recusado.Out, ::testing::Not(HasSubstr("processed:")));
      EXPECT_THAT(recusado.Err, ::testing::StartsWith("kelda-host: "));
      EXPECT_THAT(recusado.Err, ::testing::EndsWith("\n"));
      EXPECT_EQ(std::count(recusado.Err.begin(), recusado.Err.end(), '\n'), 1) << recusado.Err;
      // Why, in Portuguese: the boxes were imported (the file's rows, or the check once the file holds the
      // database), the order or its import changed in another session, or the import is processed.
      EXPECT_THAT(recusado.Err,
                  ::testing::AnyOf(::testing::StartsWith("kelda-host: Existem inconsistências no arquivo."),
                                   HasSubstr("já foi importada"), HasSubstr("em outra sessão"),
                                   HasSubstr("desde que foi lido"), HasSubstr("a importação está processada")));
      for (const char* ingles : {" is ", "the ", "failed", "stored"})
        EXPECT_THAT(recusado.Err, ::testing::Not(HasSubstr(ingles)));
      EXPECT_THAT(primeiro.Err + segundo.Err, ::testing::Not(HasSubstr("Nada foi")));
      const std::string romaneio = processou.Out.substr(processou.Out.rfind(' ') + 1, std::string::npos);
      const std::string importacao =
          Valor("SELECT ID_IMPORTACAO_PRODUTO FROM KELDA_VEN.RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO = 501");
      EXPECT_EQ(Valor("SELECT STATUS || ' ' || SEQUENCIAL_ROMANEIO FROM KELDA_VEN.IMPORTACAO_PRODUTO WHERE "
                      "ID_IMPORTACAO_PRODUTO = " +
                      importacao) +
                    "\n",
                "I " + romaneio);
      EXPECT_EQ(Valor("SELECT COUNT(*) || '/' || COUNT(DISTINCT NUMERO_CAIXA) FROM "
                      "KELDA_VEN.IMPORTACAO_PRODUTO_ITEM WHERE NUMERO_CAIXA LIKE '99%'"),
                n + "/" + n);
      EXPECT_EQ(Valor("SELECT COUNT(*) || '/' || COUNT(DISTINCT SEQUENCIAL_ROMANEIO) FROM "
                      "KELDA_VEN.CONSISTENCIA_ITEM_RECEPCAO WHERE NUMERO_CAIXA LIKE '99%'"),
                n + "/1");
    }
  }
};

TEST_F(ImportacaoSimultanea, OneImportIsProcessedAndTheOtherClerkIsToldWhy) {
  UmProcessaOOutroSabePorque(400);
}

// A large file: the other clerk's is still being read or stored while the winner's commits.
TEST_F(ImportacaoSimultanea, ALargeFileRefusedToOneClerkLeavesTheOthersImportProcessed) {
  UmProcessaOOutroSabePorque(test::HeavySize(12000, 3000));
}

// A run stopped after its file was stored (killed, or without "--process") left the import pending: the same command
// again adds nothing and processes it, as the screen's "&Importar" would; another file with the same boxes is
// refused with them.
TEST_F(ImportCommand, AStoredImportIsProcessedByTheSameCommandRunAgain) {
  const auto valor = [this](const std::string& sql) {
    Session session((dir_ / "db").string());
    return session.QueryValue(sql).AsString();
  };
  const std::string importacao =
      "SELECT I.STATUS || ' ' || (SELECT COUNT(*) FROM KELDA_VEN.IMPORTACAO_PRODUTO_ARQUIVO A WHERE "
      "A.ID_IMPORTACAO_PRODUTO = I.ID_IMPORTACAO_PRODUTO) || ' ' || (SELECT COUNT(*) FROM "
      "KELDA_VEN.IMPORTACAO_PRODUTO_ITEM T, KELDA_VEN.IMPORTACAO_PRODUTO_ARQUIVO F WHERE "
      "T.ID_IMPORTACAO_PRODUTO_ARQUIVO "
      "= F.ID_IMPORTACAO_PRODUTO_ARQUIVO AND F.ID_IMPORTACAO_PRODUTO = I.ID_IMPORTACAO_PRODUTO) || ' ' || (SELECT "
      "COUNT(*) FROM KELDA_VEN.CONSISTENCIA_ITEM_RECEPCAO C WHERE C.NUMERO_CAIXA LIKE '00000459%') FROM "
      "KELDA_VEN.IMPORTACAO_PRODUTO I, KELDA_VEN.RECEPCAO_PRODUTO R WHERE R.ID_RECEPCAO_PRODUTO = 501 AND "
      "I.ID_IMPORTACAO_PRODUTO = R.ID_IMPORTACAO_PRODUTO";
  const Outcome first = Import({"--order", "501", "--file", Demo()});
  ASSERT_EQ(first.Code, 0) << first.Err;
  EXPECT_EQ(first.Out, "imported: 3 items\n");
  EXPECT_EQ(valor(importacao), "P 1 3 0");
  const Outcome again = Import({"--order", "501", "--file", Demo()});
  EXPECT_EQ(again.Code, 0) << again.Err;
  EXPECT_EQ(again.Out, "already imported: 3 items\n");
  EXPECT_EQ(valor(importacao), "P 1 3 0");

  // The same boxes in another file meet the stored ones: a refused file has its own exit code (2 stays a wrong
  // command line's), and the message the library showed with the rows is printed too, as the one-line error.
  const fs::path copia = dir_ / "COPIA.TXT";
  fs::copy_file(Demo(), copia);
  const Outcome outro = Import({"--order", "501", "--file", copia.string()});
  EXPECT_EQ(outro.Code, 4) << outro.Err;
  EXPECT_THAT(outro.Out, HasSubstr("1\t182 a 206\t0000045901\tA Caixa número (0000045901) já foi importada no "
                                   "arquivo (SERRA_ALTA_45871.TXT)\n"));
  EXPECT_THAT(outro.Err, ::testing::StartsWith("kelda-host: Existem inconsistências no arquivo."));
  EXPECT_EQ(std::count(outro.Err.begin(), outro.Err.end(), '\n'), 1) << outro.Err;
  EXPECT_EQ(valor(importacao), "D 1 3 0");

  // The divergent import still holds the first file: the first command, now with "--process", finishes it.
  const Outcome processa = Import({"--order", "501", "--file", Demo(), "--process"});
  ASSERT_EQ(processa.Code, 0) << processa.Err;
  EXPECT_THAT(processa.Out, ::testing::MatchesRegex("already imported: 3 items\nprocessed: romaneio [0-9]+\n"));
  EXPECT_EQ(valor(importacao), "I 1 3 3");
}

// While another run is on the order, a stored file may be that run's, about to be processed: it is not finished
// for it, the file is added again and refused with its own boxes.
TEST_F(ImportCommand, AStoredFileIsNotFinishedWhileAnotherRunIsOnTheOrder) {
  ASSERT_EQ(Import({"--order", "501", "--file", Demo()}).Code, 0);
  const int fd = ::open((dir_ / "db" / "kelda-host-import.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0);
  struct flock trava = {};
  trava.l_type = F_RDLCK;
  trava.l_whence = SEEK_SET;
  trava.l_start = 501;
  trava.l_len = 1;
  ASSERT_EQ(::fcntl(fd, F_OFD_SETLK, &trava), 0);
  const Outcome run = Import({"--order", "501", "--file", Demo(), "--process"});
  ::close(fd);
  EXPECT_EQ(run.Code, 4) << run.Err;
  EXPECT_THAT(run.Out, HasSubstr("A Caixa número (0000045901) já foi importada no arquivo (SERRA_ALTA_45871.TXT)"));
  EXPECT_THAT(run.Out, ::testing::Not(HasSubstr("imported:")));
  // Once the other run has ended, the next run finishes it.
  const Outcome depois = Import({"--order", "501", "--file", Demo(), "--process"});
  EXPECT_EQ(depois.Code, 0) << depois.Err;
  EXPECT_THAT(depois.Out, ::testing::MatchesRegex("already imported: 3 items\nprocessed: romaneio [0-9]+\n"));
}

// The import is the order's "Importar": on an order whose screen does not offer it (released, closed, finished,
// a return), the command is refused in one line before anything is written, and no import's creator is stamped.
TEST_F(ImportCommand, AnOrderWhoseScreenOffersNoImportIsRefusedWithNothingWritten) {
  const auto valor = [this](const std::string& sql) {
    Session session((dir_ / "db").string());
    std::string linhas;
    for (const auto& linha : session.Query(sql).Rows)
      for (const Variant& v : linha)
        linhas += (v.IsNullOrEmpty() ? std::string("-") : v.AsString()) + "|";
    return linhas;
  };
  {
    Session session((dir_ / "db").string());
    session.Execute("UPDATE KELDA_VEN.IMPORTACAO_PRODUTO SET USUARIO_CRIACAO = 'OUTRO', DATA_CRIACAO = "
                    "TO_DATE('01/01/2020', 'DD/MM/YYYY')");
    session.Commit();
  }
  const std::string estado =
      "SELECT ID_IMPORTACAO_PRODUTO, STATUS, SEQUENCIAL_ROMANEIO, USUARIO_CRIACAO, TO_CHAR(DATA_CRIACAO, 'DD/MM/YYYY "
      "HH24:MI:SS'), USUARIO_PROCESSAMENTO, (SELECT COUNT(*) FROM KELDA_VEN.IMPORTACAO_PRODUTO_ARQUIVO A WHERE "
      "A.ID_IMPORTACAO_PRODUTO = I.ID_IMPORTACAO_PRODUTO), (SELECT COUNT(*) FROM KELDA_VEN.IMPORTACAO_PRODUTO_ITEM T, "
      "KELDA_VEN.IMPORTACAO_PRODUTO_ARQUIVO F WHERE T.ID_IMPORTACAO_PRODUTO_ARQUIVO = F.ID_IMPORTACAO_PRODUTO_ARQUIVO "
      "AND F.ID_IMPORTACAO_PRODUTO = I.ID_IMPORTACAO_PRODUTO) FROM KELDA_VEN.IMPORTACAO_PRODUTO I UNION ALL SELECT "
      "ID_RECEPCAO_PRODUTO, NULL, ID_IMPORTACAO_PRODUTO, NULL, NULL, NULL, (SELECT COUNT(*) FROM "
      "KELDA_VEN.CONSISTENCIA_ITEM_RECEPCAO), (SELECT COUNT(*) FROM KELDA_VEN.ROMANEIO) FROM "
      "KELDA_VEN.RECEPCAO_PRODUTO ORDER BY 1, 2";
  const std::string antes = valor(estado);
  const struct {
    const char* Ordem;
    const char* Situacao;
  } casos[] = {{"503", "Liberada"},   {"504", "Encerrada"}, {"505", "Finalizada"}, {"506", "Finalizada"},
               {"507", "Finalizada"}, {"509", "Encerrada"}, {"513", "Liberada"}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.Ordem);
    const Outcome run = Import({"--order", caso.Ordem, "--file", Demo(), "--process"});
    EXPECT_EQ(run.Code, 1);
    EXPECT_EQ(run.Out, "");
    EXPECT_THAT(run.Err, ::testing::StartsWith(std::string("kelda-host: import recusada para a ordem ") + caso.Ordem +
                                               " (" + caso.Situacao + "): \"Importar\" "));
    EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
    EXPECT_EQ(valor(estado), antes);
  }
}

TEST_F(ImportCommand, ProcessesTheImport) {
  const Outcome run = Import({"--order", "501", "--file", Demo(), "--process"});
  ASSERT_EQ(run.Code, 0) << run.Err;
  EXPECT_THAT(run.Out, ::testing::MatchesRegex("imported: 3 items\nprocessed: romaneio [0-9]+\n"));
  // A processed import takes no file: the screen offers no "Adicionar", and the run says so.
  const Outcome again = Import({"--order", "501", "--file", Demo("BOA_VISTA_9120.TXT")});
  EXPECT_EQ(again.Code, 1);
  EXPECT_THAT(again.Err,
              ::testing::StartsWith("kelda-host: a biblioteca não importou nada (a importação está processada: sua "
                                    "tela não oferece \"Adicionar\" até que o processamento seja desfeito); a "
                                    "importação "));
  EXPECT_THAT(again.Err, HasSubstr(" está gravada com situação I, 3 itens"));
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
    session.ExecNative("CREATE TRIGGER RECUSA_VINCULO BEFORE UPDATE OF ID_IMPORTACAO_PRODUTO ON " +
                       NativeTableName("KELDA_VEN", "RECEPCAO_PRODUTO") +
                       " BEGIN SELECT RAISE(ABORT, 'ORA-20999: registro bloqueado'); END");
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
    session.ExecNative("DROP TRIGGER RECUSA_VINCULO");
  }
  const Outcome run = Import({"--order", "501", "--file", Demo(), "--process"});
  ASSERT_EQ(run.Code, 0) << run.Err;
  EXPECT_EQ(valor("SELECT COUNT(*) || '/' || MAX(I.STATUS) FROM KELDA_VEN.IMPORTACAO_PRODUTO I, "
                  "KELDA_VEN.RECEPCAO_PRODUTO R WHERE R.ID_RECEPCAO_PRODUTO = 501 AND "
                  "I.ID_IMPORTACAO_PRODUTO = R.ID_IMPORTACAO_PRODUTO"),
            "1/I");
}

// Boa Vista's pieces, read by the supplier's semicolon layout, with their slaughter data.
// The import's last save refused after its boxes were processed: the processing is undone, the import marked
// divergent, and the one line says what the library said and what is stored.
TEST_F(ImportCommand, AProcessingWhoseSaveIsRefusedSaysWhatIsStored) {
  {
    Session session((dir_ / "db").string());
    session.ExecNative("CREATE TRIGGER RECUSA_PROCESSADA BEFORE UPDATE OF STATUS ON " +
                       NativeTableName("KELDA_VEN", "IMPORTACAO_PRODUTO") +
                       " WHEN NEW.STATUS = 'I' BEGIN SELECT RAISE(ABORT, 'ORA-20999: registro bloqueado'); END");
  }
  const Outcome run = Import({"--order", "501", "--file", Demo(), "--process"});
  EXPECT_EQ(run.Code, 1) << run.Out;
  EXPECT_THAT(run.Err, HasSubstr("registro bloqueado"));
  EXPECT_THAT(run.Err, ::testing::MatchesRegex(".*; a importação [0-9]+ está gravada com situação D, 3 itens, romaneio "
                                               "- e 0 caixas esperadas\n"));
  EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
  EXPECT_THAT(run.Err, ::testing::Not(HasSubstr("left open")));
  // Once the save goes through, the same command finishes the import it left divergent.
  {
    Session session((dir_ / "db").string());
    session.ExecNative("DROP TRIGGER RECUSA_PROCESSADA");
  }
  const Outcome again = Import({"--order", "501", "--file", Demo(), "--process"});
  EXPECT_EQ(again.Code, 0) << again.Err;
  EXPECT_THAT(again.Out, ::testing::MatchesRegex("already imported: 3 items\nprocessed: romaneio [0-9]+\n"));
}

// An import on a disk that fills on the way, wherever it fills (the file's row, the boxes, the processing, the
// sequences' store, the screen's close): one line naming the full disk, what the library said and what is stored.
TEST_F(ImportCommand, AnImportOnANearlyFullDiskNamesTheFullDisk) {
  std::uintmax_t used = 0;
  for (const auto& entry : fs::directory_iterator(dir_ / "db"))
    used += (entry.file_size() + 4095) / 4096 * 4096;
  const fs::path disk = dir_ / "disco";
  fs::create_directories(disk);
  for (const std::uintmax_t room : {8u, 32u, 48u, 96u}) {
    SCOPED_TRACE(room);
    const std::string result = fixtures::OnAFullDisk(disk.string(), used + room * 1024, [&] {
      fs::copy(dir_ / "db", disk / "db");
      const Outcome run =
          RunHost(dir_, {"import", "--db", (disk / "db").string(), "--order", "501", "--file", Demo(), "--process"});
      return std::to_string(run.Code) + " " + run.Err;
    });
    if (result == fixtures::kFullDiskUnavailable)
      GTEST_SKIP() << result;
    EXPECT_THAT(result, ::testing::StartsWith("1 kelda-host: "));
    EXPECT_THAT(result, HasSubstr("não há espaço"));
    EXPECT_THAT(result, ::testing::MatchesRegex(".*; a importação [0-9]+ (não está gravada|está gravada com .*)\n"));
    EXPECT_EQ(std::count(result.begin(), result.end(), '\n'), 1) << result;
  }
}

TEST_F(ImportCommand, ImportsTheSemicolonDemoFileByTheSuppliersLayout) {
  const Outcome run = Import({"--order", "502", "--file", Demo("BOA_VISTA_9120.TXT"), "--process"});
  ASSERT_EQ(run.Code, 0) << run.Err << run.Out;
  EXPECT_THAT(run.Out, ::testing::MatchesRegex("imported: 4 items\nprocessed: romaneio [0-9]+\n"));
}

// A value that does not fit its field refuses the file as its content checks do: the refused file's exit code, the
// library's message in one line, nothing stored.
TEST_F(ImportCommand, AValueThatDoesNotFitItsFieldRefusesTheFile) {
  std::string texto;
  {
    std::ifstream in(Demo("BOA_VISTA_9120.TXT"), std::ios::binary);
    texto.assign(std::istreambuf_iterator<char>(in), {});
  }
  texto.replace(texto.find("14/01/2027"), 10, "14/01/27");
  const fs::path arquivo = dir_ / "BOA_VISTA_ANO.TXT";
  std::ofstream(arquivo, std::ios::binary) << texto;
  const Outcome run = Import({"--order", "502", "--file", arquivo.string(), "--process"});
  EXPECT_EQ(run.Code, host_tool::kExitFileRefused) << run.Err;
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(run.Err, "kelda-host: Falha ao importar o arquivo. Verifique se o arquivo possui cabeçalho! Erro: O valor "
                     "'14/01/27' do campo DATA_VALIDADE não é uma data válida (DD/MM/YYYY), linha do arquivo número: 0 "
                     "Processamento Cancelado !\n");
  Session session((dir_ / "db").string());
  EXPECT_EQ(session
                .QueryValue("SELECT COUNT(*) FROM KELDA_VEN.IMPORTACAO_PRODUTO_ITEM WHERE NUMERO_CAIXA LIKE "
                            "'0000912%'")
                .AsInteger(),
            0);
}

TEST_F(ImportCommand, FailuresEndWithOneLine) {
  const Outcome missing = Import({"--order", "501", "--file", (dir_ / "none.txt").string()});
  EXPECT_EQ(missing.Code, 1);
  EXPECT_THAT(missing.Err, HasSubstr("kelda-host: não há arquivo em "));
  const Outcome order = Import({"--order", "9999", "--file", Demo()});
  EXPECT_EQ(order.Code, 1);
  EXPECT_EQ(order.Err, "kelda-host: não há ordem de recebimento 9999\n");
  // Another layout than the supplier's is refused by the screen's layout warning.
  const Outcome layout = Import({"--order", "501", "--file", Demo(), "--layout", "3"});
  EXPECT_EQ(layout.Code, 1);
  EXPECT_THAT(layout.Err, HasSubstr("kelda-host: Para importar um arquivo com layout diferente"));
  const Outcome usage = Import({"--order", "x"});
  EXPECT_EQ(usage.Code, 2);
  EXPECT_EQ(usage.Err, "kelda-host: a opção --order recebe um número\n");
}

} // namespace
