// "kelda-host slips" stopped by the clerk (Ctrl-C, SIGTERM, a closed terminal) part way through a remittance, a
// return or the slip PDFs: it exits with the signal's status, leaves no temporary, and every final name it
// leaves is a whole file; an earlier remittance or report stays as it was.

#include "platform/sys/textfile.h"
#include "tests/fixtures/heavy.h"
#include "tests/host_tool/host_program.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace kelda::testing_host_tool {
namespace {

// The titles of one issuer with `n` slips the PDFs and the remittance of bank 341 take.
void Titulos(const fs::path& arquivo, int n) {
  std::ofstream out(arquivo, std::ios::binary);
  out << R"({"NumeroArquivo": 1, "DataArquivo": "2026-12-16",
  "Cedente": {"Nome": "Frigorifico", "TipoInscricao": "tiPessoaJuridica", "NumeroCPFCGC": "12345678000195",
              "ContaBancaria": {"CodigoAgencia": "1234", "NumeroConta": "56789", "DigitoConta": "1"}},
  "Titulos": [)";
  for (int i = 0; i < n; ++i) {
    char numero[16];
    std::snprintf(numero, sizeof numero, "%08d", 10000000 + i);
    out << (i ? ",\n" : "\n") << R"({"NossoNumero": ")" << numero << R"(", "NumeroDocumento": ")" << i + 1
        << R"(", "Carteira": "109", "DataDocumento": "2026-12-01", "DataVencimento": "2026-12-31",
      "ValorDocumento": 10.5,
      "Sacado": {"Nome": "Mercado", "Endereco": {"Rua": "Rua A", "Cidade": "Goiania", "Estado": "GO"}}})";
  }
  out << "]}\n";
}

// Waits until a name of the folder satisfies `pronto`, looking only while the child is stopped (SIGSTOP), so that
// what is seen is where the child stands: true with the child still stopped there, for the signal the caller sends
// before it lets the child go on (Continua); false when the child ended first. The limit only guards against a
// hang.
template <class F> bool Aguarda(pid_t pid, const fs::path& pasta, F pronto) {
  const auto limite = std::chrono::steady_clock::now() + std::chrono::minutes(10);
  while (std::chrono::steady_clock::now() < limite) {
    int status = 0;
    if (::kill(pid, SIGSTOP) != 0 || ::waitpid(pid, &status, WUNTRACED) != pid || !WIFSTOPPED(status))
      return false;
    std::error_code ignorado;
    for (const auto& e : fs::directory_iterator(pasta, ignorado))
      if (pronto(e.path().filename().string()))
        return true;
    ::kill(pid, SIGCONT);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

// The signal, received by the stopped child as it goes on: before any other step of its own.
void Interrompe(pid_t pid, int sinal) {
  ASSERT_EQ(::kill(pid, sinal), 0);
  ASSERT_EQ(::kill(pid, SIGCONT), 0);
}

int Termina(pid_t pid) {
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid)
    return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
}

// The program's own line; a sanitizer's report may follow it.
std::string PrimeiraLinha(const fs::path& arquivo) {
  const std::string texto = ReadFile(arquivo);
  return texto.substr(0, texto.find('\n'));
}

std::vector<std::string> Nomes(const fs::path& pasta) {
  std::vector<std::string> nomes;
  for (const auto& e : fs::directory_iterator(pasta))
    nomes.push_back(e.path().filename().string());
  return nomes;
}

struct Sinal {
  int Numero;
  int Codigo;
  const char* Nome;
};
constexpr Sinal kSinais[] = {{SIGINT, 130, "SIGINT"}, {SIGTERM, 143, "SIGTERM"}, {SIGHUP, 129, "SIGHUP"}};

// A bank-341 return of `n` paid slips.
void Retorno(const fs::path& arquivo, int n) {
  std::ofstream out(arquivo, std::ios::binary);
  const auto registro = [&](std::initializer_list<std::pair<int, std::string>> pedacos) {
    std::string linha(400, ' ');
    for (const auto& [inicio, texto] : pedacos)
      linha.replace(static_cast<std::size_t>(inicio - 1), texto.size(), texto);
    out << linha << "\r\n";
  };
  const auto zerado = [](long long v, int largura) {
    std::string t = std::to_string(v);
    return std::string(static_cast<std::size_t>(largura) - t.size(), '0') + t;
  };
  registro({{1, "02RETORNO01COBRANCA"}, {77, "341"}, {95, "161226"}, {109, "00042"}, {395, "000001"}});
  for (int i = 0; i < n; ++i) {
    std::initializer_list<std::pair<int, std::string>> campos = {{1, "1"},
                                                                 {63, zerado(i + 1, 8)},
                                                                 {109, "06"},
                                                                 {153, zerado(1000, 13)},
                                                                 {176, zerado(0, 13)},
                                                                 {215, zerado(0, 39)},
                                                                 {267, zerado(0, 26)},
                                                                 {296, "171226"},
                                                                 {395, zerado(i + 2, 6)}};
    registro(campos);
  }
  registro({{1, "9"}, {395, zerado(n + 2, 6)}});
}

class SlipsInterrupted : public HostProgram {
protected:
  SlipsInterrupted() : HostProgram("slips-interrupt") {}
};

TEST_F(SlipsInterrupted, ARemittanceStoppedLeavesTheEarlierFileAndNoTemporary) {
  const fs::path titulos = dir_ / "titulos.json";
  const int boletos = test::HeavySize(60000, 15000);
  Titulos(titulos, boletos);
  // The whole remittance: a line of 400 characters and CR LF for each slip, the header and the trailer.
  const std::uintmax_t inteira = static_cast<std::uintmax_t>(boletos + 2) * 402;
  const fs::path saida = dir_ / "remessa";
  fs::create_directories(saida);
  for (const Sinal& s : kSinais) {
    SCOPED_TRACE(s.Nome);
    WriteFileBytes((saida / "remessa.rem").string(), "anterior");
    const pid_t pid = StartHost(dir_, {"slips", "--bank", "341", "--titles", titulos.string(), "--remittance",
                                       (saida / "remessa.rem").string()});
    ASSERT_GT(pid, 0);
    // Stopped once its temporary holds part of the file, at most a third of it: slips are still to be read.
    const bool escrevendo = Aguarda(pid, saida, [&](const std::string& nome) {
      std::error_code ignorado;
      const std::uintmax_t tamanho = fs::file_size(saida / nome, ignorado);
      return nome.starts_with(".remessa.rem.") && !ignorado && tamanho > 0 && tamanho <= inteira / 3;
    });
    ASSERT_TRUE(escrevendo) << "the remittance ended before it could be stopped: " << ReadFile(dir_ / "stderr");
    Interrompe(pid, s.Numero);
    EXPECT_EQ(Termina(pid), s.Codigo);
    EXPECT_EQ(PrimeiraLinha(dir_ / "stderr"),
              std::string("kelda-host: interrompido (") + s.Nome + "): a remessa não foi gravada");
    EXPECT_EQ(ReadFile(dir_ / "stdout"), "");
    EXPECT_EQ(Nomes(saida), std::vector<std::string>{"remessa.rem"});
    EXPECT_EQ(ReadFileBytes((saida / "remessa.rem").string()), "anterior");
  }
}

// Killed outright (no handler runs) at moments along its writing, a remittance leaves the earlier file and its
// temporary; the next remittance into the folder removes every temporary the killed runs left and writes the file
// whole.
TEST_F(SlipsInterrupted, ARemittanceKilledAndRunAgainLeavesOnlyTheWholeFile) {
  const fs::path titulos = dir_ / "titulos.json";
  Titulos(titulos, 6000);
  const fs::path saida = dir_ / "remessa";
  fs::create_directories(saida);
  const fs::path remessa = saida / "remessa.rem";
  WriteFileBytes(remessa.string(), "anterior");
  const std::vector<std::string> args{"slips",          "--bank",       "341",           "--titles",
                                      titulos.string(), "--remittance", remessa.string()};
  // Whole: every slip's record between the header and the trailer that counts them.
  const auto inteira = [&] {
    const std::vector<std::string> linhas = SplitLines(ReadFile(remessa));
    return linhas.size() == 6002 && linhas.front().starts_with("01REMESSA") && linhas.back().starts_with("9") &&
           linhas.back().ends_with("006002");
  };
  for (const std::uintmax_t escrito :
       {std::uintmax_t{0}, std::uintmax_t{1} << 16, std::uintmax_t{1} << 19, std::uintmax_t{3} << 19}) {
    SCOPED_TRACE(escrito);
    const pid_t pid = StartHost(dir_, args);
    ASSERT_GT(pid, 0);
    const bool escrevendo = Aguarda(pid, saida, [&](const std::string& nome) {
      std::error_code ignorado;
      const std::uintmax_t tamanho = fs::file_size(saida / nome, ignorado);
      return nome.starts_with(".remessa.rem.") && !ignorado && tamanho >= escrito;
    });
    ::kill(pid, SIGKILL);
    const int codigo = Termina(pid);
    if (escrevendo) {
      EXPECT_EQ(codigo, 1000 + SIGKILL);
    }
    const bool anterior = ReadFile(remessa) == "anterior";
    EXPECT_TRUE(anterior || inteira()) << "the earlier file, or the whole new one";
    // Its own temporary alone: each run took away what the run killed before it left.
    if (anterior) {
      EXPECT_EQ(Nomes(saida).size(), 2u);
    }
  }
  const Outcome run = RunHost(dir_, args);
  ASSERT_EQ(run.Code, 0) << run.Err;
  EXPECT_EQ(Nomes(saida), std::vector<std::string>{"remessa.rem"}) << "no temporary left";
  EXPECT_TRUE(inteira());
}

TEST_F(SlipsInterrupted, AReturnStoppedLeavesTheEarlierReport) {
  const fs::path retorno = dir_ / "retorno.ret";
  Retorno(retorno, 60000);
  const fs::path saida = dir_ / "relatorio";
  fs::create_directories(saida);
  for (const Sinal& s : kSinais) {
    SCOPED_TRACE(s.Nome);
    WriteFileBytes((saida / "relatorio.txt").string(), "anterior");
    const pid_t pid = StartHost(
        dir_, {"slips", "--bank", "341", "--return", retorno.string(), "--report", (saida / "relatorio.txt").string()});
    ASSERT_GT(pid, 0);
    // Stopped once the report's temporary holds the lines of some slips (past its first block), at most a third of
    // its 24 MB: slips are still to be read.
    const bool lendo = Aguarda(pid, saida, [&](const std::string& nome) {
      std::error_code ignorado;
      const std::uintmax_t tamanho = fs::file_size(saida / nome, ignorado);
      return nome.starts_with(".relatorio.txt.") && !ignorado && tamanho > 65536 && tamanho <= 8'000'000;
    });
    ASSERT_TRUE(lendo) << "the return was read before it could be stopped: " << ReadFile(dir_ / "stderr");
    Interrompe(pid, s.Numero);
    EXPECT_EQ(Termina(pid), s.Codigo);
    EXPECT_EQ(PrimeiraLinha(dir_ / "stderr"),
              std::string("kelda-host: interrompido (") + s.Nome + "): o relatório não foi gravado");
    EXPECT_EQ(Nomes(saida), std::vector<std::string>{"relatorio.txt"});
    EXPECT_EQ(ReadFileBytes((saida / "relatorio.txt").string()), "anterior");
  }
}

TEST_F(SlipsInterrupted, PdfsStoppedLeaveOnlyWholeSlipsUnderTheirNames) {
  const fs::path titulos = dir_ / "titulos.json";
  // Many more slips than the run draws before it is stopped: a slip's temporary lives a short while of each slip's
  // drawing, and a loaded machine may let the run draw many between two looks.
  constexpr int kTitulos = 600;
  Titulos(titulos, kTitulos);
  for (const Sinal& s : kSinais) {
    SCOPED_TRACE(s.Nome);
    const fs::path pasta = dir_ / (std::string("pdf-") + s.Nome);
    fs::create_directories(pasta);
    const pid_t pid =
        StartHost(dir_, {"slips", "--bank", "341", "--titles", titulos.string(), "--pdf", pasta.string()});
    ASSERT_GT(pid, 0);
    // Stopped while a slip is being drawn: after the first, once the next one's temporary is there, with slips still
    // to come.
    const bool desenhando = Aguarda(pid, pasta, [&](const std::string& nome) {
      const std::size_t informados = SplitLines(ReadFile(dir_ / "stdout")).size();
      return nome.starts_with(".Tit") && informados >= 1 && informados < static_cast<std::size_t>(kTitulos - 10);
    });
    ASSERT_TRUE(desenhando) << "the PDFs ended before they could be stopped: " << ReadFile(dir_ / "stderr");
    Interrompe(pid, s.Numero);
    EXPECT_EQ(Termina(pid), s.Codigo);
    EXPECT_EQ(PrimeiraLinha(dir_ / "stderr"), std::string("kelda-host: interrompido (") + s.Nome +
                                                  "): os boletos informados acima foram gravados, os demais não");
    // Every name left is a slip the run reported, and every one is a whole PDF.
    std::set<std::string> informados;
    for (const std::string& linha : SplitLines(ReadFile(dir_ / "stdout")))
      informados.insert(fs::path(linha.substr(0, linha.find(": slip "))).filename().string());
    const std::vector<std::string> nomes = Nomes(pasta);
    EXPECT_EQ(std::set<std::string>(nomes.begin(), nomes.end()), informados);
    EXPECT_GE(nomes.size(), 1u);
    EXPECT_LT(nomes.size(), static_cast<std::size_t>(kTitulos));
    for (const std::string& nome : nomes) {
      const std::string pdf = ReadFile(pasta / nome);
      EXPECT_TRUE(nome.starts_with("Tit") && nome.ends_with(".pdf")) << nome;
      EXPECT_TRUE(pdf.starts_with("%PDF-")) << nome;
      EXPECT_NE(pdf.find("%%EOF", pdf.size() > 16 ? pdf.size() - 16 : 0), std::string::npos) << nome;
      EXPECT_GE(PdfPages(pasta / nome), 1) << nome;
    }
  }
}

} // namespace

} // namespace kelda::testing_host_tool
