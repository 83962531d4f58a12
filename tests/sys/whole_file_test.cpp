#include "platform/sys/whole_file.h"

#include "platform/sys/exceptions.h"
#include "platform/sys/textfile.h"
#include "tests/fixtures/disk_full.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kelda {
namespace {

namespace fs = std::filesystem;

class WholeFile : public ::testing::Test {
protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("kelda_whole_file_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    target_ = (dir_ / "remessa.rem").string();
    WriteFileBytes(target_, "good file\r\n");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // What the folder holds: the target alone, with no temporary left beside it.
  std::vector<std::string> Folder() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_))
      names.push_back(entry.path().filename().string());
    return names;
  }

  fs::path dir_;
  std::string target_;
};

TEST_F(WholeFile, ReplacesTheTargetAndKeepsItsMode) {
  ::chmod(target_.c_str(), 0640);
  WriteFileBytes(target_, "new");
  EXPECT_EQ(ReadFileBytes(target_), "new");
  struct stat st {};
  ASSERT_EQ(::stat(target_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  const std::string fresh = (dir_ / "novo.txt").string();
  TWholeFile pieces(fresh);
  pieces.Write("a");
  pieces.Write("b");
  EXPECT_FALSE(fs::exists(fresh)) << "the target appears only when complete";
  pieces.Commit();
  EXPECT_EQ(ReadFileBytes(fresh), "ab");
  ASSERT_EQ(::stat(fresh.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST_F(WholeFile, ADiskThatFillsPartWayLeavesTheTargetAsItWas) {
  const std::string big(200000, 'x');
  const std::string result = fixtures::WriteWithRoomFor(4096, [&] { WriteFileBytes(target_, big); });
  EXPECT_EQ(result, "Não foi possível gravar o arquivo \"" + target_ +
                        "\": o arquivo passou do tamanho máximo que o sistema permite a este usuário (ulimit -f)");
  EXPECT_EQ(ReadFileBytes(target_), "good file\r\n");
  EXPECT_EQ(Folder(), std::vector<std::string>{"remessa.rem"});
  // With room enough the same write goes through.
  EXPECT_EQ(fixtures::WriteWithRoomFor(1 << 20, [&] { WriteFileBytes(target_, big); }), "written");
  EXPECT_EQ(ReadFileBytes(target_), big);
}

TEST_F(WholeFile, AFailureOfTheWriterOrOfTheRenameRemovesTheTemporary) {
  EXPECT_THROW(WriteWholeFileWith(target_,
                                  [](const std::string& temporary) {
                                    WriteFileBytes(temporary, "half");
                                    throw EInOutError("render failed");
                                  }),
               EInOutError);
  EXPECT_EQ(ReadFileBytes(target_), "good file\r\n");
  EXPECT_EQ(Folder(), std::vector<std::string>{"remessa.rem"});

  // A folder where the file should go: nothing can replace it, and nothing is left beside it.
  fs::create_directories(dir_ / "pasta" / "dentro");
  try {
    WriteFileBytes((dir_ / "pasta").string(), "x");
    ADD_FAILURE() << "a folder replaced";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.Message, "Não foi possível criar o arquivo \"" + (dir_ / "pasta").string() +
                             "\": há uma pasta com este nome: escolha outro nome ou remova a pasta");
  }
  EXPECT_TRUE(fs::is_directory(dir_ / "pasta"));
  EXPECT_EQ(Folder().size(), 2u);
  EXPECT_THROW(WriteFileBytes((dir_ / "no" / "such.txt").string(), "x"), EInOutError);
}

// The mode of what is written: a new file's is what the umask leaves of 0666, a replaced file's its own, and a
// link in the target's place is replaced by a new file, its target left as it was; until whole, the temporary
// is its writer's alone.
TEST_F(WholeFile, ModesByTheUmaskOrTheFileReplacedNeverALinksTarget) {
  const fs::path alvo = dir_ / "alvo-de-todos.txt";
  WriteFileBytes(alvo.string(), "outro");
  ::chmod(alvo.c_str(), 0666);
  const struct {
    mode_t Umask;
    const char* Existente; // "": none; "link": a link to a file at 0666; else the existing file's mode
    mode_t Esperado;
  } casos[] = {
      {077, "", 0600},     {022, "", 0644},     {027, "", 0640},     {002, "", 0664},
      {077, "0640", 0640}, {022, "0600", 0600}, {077, "link", 0600}, {022, "link", 0644},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.Umask) + " " + c.Existente);
    const fs::path arquivo = dir_ / "remessa-nova.rem";
    fs::remove(arquivo);
    if (std::string(c.Existente) == "link") {
      fs::create_symlink(alvo, arquivo);
    } else if (*c.Existente != '\0') {
      WriteFileBytes(arquivo.string(), "antiga");
      ::chmod(arquivo.c_str(), static_cast<mode_t>(std::stoi(c.Existente, nullptr, 8)));
    }
    const mode_t anterior = ::umask(c.Umask);
    {
      TWholeFile file(arquivo.string());
      file.Write("nova");
      struct stat temporario {};
      ASSERT_EQ(::stat(file.TemporaryPath().c_str(), &temporario), 0);
      EXPECT_EQ(temporario.st_mode & 0777, 0600u) << "the temporary";
      file.Commit();
    }
    ::umask(anterior);
    struct stat st {};
    ASSERT_EQ(::lstat(arquivo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, c.Esperado);
    EXPECT_EQ(ReadFileBytes(arquivo.string()), "nova");
  }
  struct stat st {};
  ASSERT_EQ(::stat(alvo.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0666u) << "the link's target keeps its mode";
  EXPECT_EQ(ReadFileBytes(alvo.string()), "outro") << "and its content";
}

// What a killed writer left is removed by the next writer into the folder, never the temporary of a writer that
// still runs, nor anything that is not a temporary of this kind.
TEST_F(WholeFile, TemporariesOfWritersThatNoLongerRunAreRemoved) {
  // A writer in another process, holding its temporary until told to go on, then killed.
  int pronto[2], seguir[2];
  ASSERT_EQ(::pipe(pronto), 0);
  ASSERT_EQ(::pipe(seguir), 0);
  const pid_t escritor = ::fork();
  if (escritor == 0) {
    TWholeFile file((dir_ / "remessa-viva.rem").string());
    file.Write("metade");
    const char c = 'x';
    (void)::write(pronto[1], &c, 1);
    char espera = 0;
    (void)::read(seguir[0], &espera, 1);
    ::_exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(pronto[0], &c, 1), 1);
  // This process's own writer in progress.
  TWholeFile proprio((dir_ / "relatorio.txt").string());
  proprio.Write("linhas");
  // One left by a writer gone, and names that are no such temporary.
  for (const char* nome : {".remessa.rem.kelda-Ab12Cd", ".bashrc.backup", ".x.kelda-12345", "y.kelda-Ab12Cd"})
    WriteFileBytes((dir_ / nome).string(), "resto");
  fs::create_directories(dir_ / ".pasta.kelda-Ab12Cd");
  fs::create_symlink(dir_ / "remessa.rem", dir_ / ".link.kelda-Ab12Cd");

  const auto temporarios = [&] {
    std::vector<std::string> nomes;
    for (const std::string& nome : Folder())
      if (IsWholeFileTemporary(nome))
        nomes.push_back(nome);
    std::sort(nomes.begin(), nomes.end());
    return nomes;
  };
  ASSERT_EQ(temporarios().size(), 5u);
  EXPECT_EQ(RemoveDeadTemporaries(dir_.string()), 1);
  const std::vector<std::string> vivos = temporarios();
  ASSERT_EQ(vivos.size(), 4u) << "the live writers' temporaries, the folder and the link stay";
  for (const std::string& nome : vivos)
    EXPECT_NE(nome, ".remessa.rem.kelda-Ab12Cd");
  for (const char* nome : {".bashrc.backup", ".x.kelda-12345", "y.kelda-Ab12Cd"})
    EXPECT_TRUE(fs::exists(dir_ / nome)) << nome;

  // Killed: its lock goes with it, and its temporary with the next writer's clean-up.
  ::kill(escritor, SIGKILL);
  int status = 0;
  ::waitpid(escritor, &status, 0);
  EXPECT_EQ(RemoveDeadTemporaries(dir_.string()), 1);
  EXPECT_EQ(temporarios().size(), 3u);
  proprio.Commit();
  EXPECT_EQ(ReadFileBytes((dir_ / "relatorio.txt").string()), "linhas");
  ::close(pronto[0]);
  ::close(pronto[1]);
  ::close(seguir[0]);
  ::close(seguir[1]);
}

// The first whole file a process writes into a folder takes away what a killed writer left there.
TEST_F(WholeFile, TheFirstWriteIntoAFolderRemovesWhatADeadWriterLeft) {
  const fs::path pasta = dir_ / "nova-pasta";
  fs::create_directories(pasta);
  std::ofstream((pasta / ".remessa.rem.kelda-Zz9Yy8").string()) << "resto de uma remessa morta";
  WriteWholeFile((pasta / "remessa.rem").string(), "inteira");
  std::vector<std::string> nomes;
  for (const auto& entry : fs::directory_iterator(pasta))
    nomes.push_back(entry.path().filename().string());
  EXPECT_EQ(nomes, std::vector<std::string>{"remessa.rem"});
}

TEST_F(WholeFile, ANewFileNeverReplacesOneOfItsName) {
  TWholeFile job((dir_ / "000001.prn").string());
  job.Write("label");
  EXPECT_FALSE(job.CommitNew(target_)) << "taken: the existing file stays";
  EXPECT_EQ(ReadFileBytes(target_), "good file\r\n");
  const std::string free = (dir_ / "000002.prn").string();
  EXPECT_TRUE(job.CommitNew(free));
  EXPECT_EQ(ReadFileBytes(free), "label");
  EXPECT_EQ(Folder().size(), 2u) << "no temporary left beside them";
  EXPECT_THROW(TWholeFile((dir_ / "x").string()).CommitNew((dir_ / "no" / "such").string()), EInOutError);
  EXPECT_EQ(Folder().size(), 2u);
}

} // namespace

} // namespace kelda
