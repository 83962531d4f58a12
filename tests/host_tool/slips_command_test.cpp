// "kelda-host slips": a remittance written from slips given as JSON, a return read into its report, and the
// one-line errors of both.

#include "bank_slips/model/bkCobranca.h"
#include "bank_slips/registry/bkRegistroBancos.h"
#include "platform/sys/datetime.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/format.h"
#include "platform/sys/textfile.h"
#include "tests/fixtures/disk_full.h"
#include "tests/fixtures/full_disk.h"
#include "tests/fixtures/pdf_glyphs.h"
#include "tools/kelda-host/slips_command.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

using namespace kelda;

namespace {

namespace fs = std::filesystem;

// Each test gets its own empty folder and drives the command in the same process. Slips feeds
// SlipsMain an argv built from strings and captures both streams, so a test reads the exit code,
// out_ and err_ of its latest run only.
class SlipsCommand : public ::testing::Test {
protected:
  // RegistrarModulosBanco is called for every test before its body runs, ahead of any call to
  // SlipsMain or LerTitulosJSON.
  SlipsCommand() {
    RegistrarModulosBanco();
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps two runs of the test binary apart, and the test name keeps the tests of
    // one run apart, so no two of them share a folder.
    dir_ = fs::temp_directory_path() / ("kelda-host-slips-" + std::to_string(::getpid()) + "-" + test->name());
    // Clears whatever an earlier run with the same process id and test name left behind, so each
    // test starts from an empty folder.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  // Removing the folder on destruction means no file written by one test can be seen by a later
  // one.
  ~SlipsCommand() override { fs::remove_all(dir_); }

  // Takes args by value so that it can prepend "kelda-host" and "slips" as argv[0] and argv[1], as
  // main would pass them. The argv pointers point into this copy, which lives until SlipsMain
  // returns.
  int Slips(std::vector<std::string> args) {
    // The insert comes before any pointer is taken, because growing the vector could move the
    // strings and leave the a.data() pointers dangling.
    args.insert(args.begin(), {"kelda-host", "slips"});
    std::vector<char*> argv;
    for (std::string& a : args)
      argv.push_back(a.data());
    // Both streams are emptied on each call, so a test that runs several commands checks only the
    // last one's output.
    out_.str("");
    err_.str("");
    // In these tests 0 means the work was done, 1 that the work was refused or failed, and 2 that
    // the command line itself was wrong.
    return host_tool::SlipsMain(static_cast<int>(argv.size()), argv.data(), out_, err_);
  }
  // Only builds the path inside the test folder. Nothing is created, so outputs such as
  // "out/remessa.rem" name folders that the command must make itself.
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  // Returns the path it wrote, so a call can go straight into the argument list.
  std::string Write(const std::string& name, const std::string& bytes) const {
    WriteFileBytes(Path(name), bytes);
    return Path(name);
  }
  // The one-line error of a failed command.
  void ExpectError(const std::string& text) const {
    // The whole of err_ is compared: one "kelda-host: " prefix, the message, and a single newline.
    // A second line or any extra text fails the test.
    const std::string err = err_.str();
    EXPECT_EQ(err, "kelda-host: " + text + "\n");
  }

  // Every Path and Write lands under this folder, and the destructor removes it.
  fs::path dir_;
  std::ostringstream out_, err_;
};

// Two slips. The first fills the issuer, account, occurrence, species, instructions and an
// accented payer. The second carries only its dates and gives its amount as the string "10.00"
// rather than a number. Several tests below read the remittance columns these values produce.
constexpr const char* kTitulos = R"({
  "NumeroArquivo": 7, "DataArquivo": "2026-12-16T10:30:15",
  "Cedente": {"Nome": "Frigorífico", "TipoInscricao": "tiPessoaJuridica", "NumeroCPFCGC": "12345678000195",
              "ContaBancaria": {"CodigoAgencia": "57", "NumeroConta": "12345", "DigitoConta": "7"}},
  "Titulos": [
    {"NossoNumero": "12345678", "Carteira": "109", "DataDocumento": "2026-12-01", "DataVencimento": "2026-12-15",
     "ValorDocumento": 1234.5,
     "TipoOcorrencia": "toRemessaProtestar", "EspecieDocumento": "edRecibo", "Instrucoes": ["Não receber"],
     "Sacado": {"Nome": "Ação", "Endereco": {"Estado": "SP", "CEP": "01310100"}}},
    {"NossoNumero": "2", "ValorDocumento": "10.00", "DataDocumento": "2026-12-01", "DataVencimento": "2027-01-15"}
  ]
})";

// The remittance is checked column by column. Each substr offset is 0-based, so substr(46, 33) is
// columns 47 to 79.
TEST_F(SlipsCommand, RemittanceOfTheSlipsInAJsonFile) {
  // The UTF-8 byte order mark in front of the JSON must not stop the file from reading.
  const std::string json = Write("titulos.json", "\xEF\xBB\xBF" + std::string(kTitulos));
  // The "out" folder does not exist yet, so the command has to create it for the remittance.
  ASSERT_EQ(Slips({"--bank", "341", "--titles", json, "--remittance", Path("out/remessa.rem")}), 0) << err_.str();
  EXPECT_EQ(out_.str(), Path("out/remessa.rem") + ": remittance of 2 slip(s), bank 341, CNAB400\n");
  const std::vector<std::string> linhas = ReadTextFileLines(Path("out/remessa.rem"));
  // One header, one detail for each of the two slips, and one trailer.
  ASSERT_EQ(linhas.size(), 4u);
  // The issuer's name is uppercased without its accent and padded to 30 columns, followed by the
  // bank code: "Frigorífico" becomes "FRIGORIFICO" plus 19 spaces, then "341".
  EXPECT_EQ(linhas[0].substr(46, 33), "FRIGORIFICO                   341");
  // DataArquivo 2026-12-16 is written as DDMMYY "161226" in columns 95 to 100.
  EXPECT_EQ(linhas[0].substr(94, 6), "161226");
  EXPECT_EQ(linhas[1].substr(62, 8), "12345678");
  // The code written in columns 109 and 110 for the first slip, whose TipoOcorrencia is
  // toRemessaProtestar.
  EXPECT_EQ(linhas[1].substr(108, 2), "09");
  // The due date 2026-12-15 as "151226", followed by the amount in cents over 13 digits: 1234.5
  // becomes 123450, which is "0000000123450".
  EXPECT_EQ(linhas[1].substr(120, 19), "1512260000000123450");
  // Columns 148 and 149 hold what the first slip's EspecieDocumento edRecibo is written as.
  EXPECT_EQ(linhas[1].substr(147, 2), "05");
  // The payer "Ação" loses its accents and is uppercased to "ACAO".
  EXPECT_EQ(linhas[1].substr(234, 4), "ACAO");
  // The second slip's string amount "10.00" is 1000 cents, padded to 13 digits.
  EXPECT_EQ(linhas[2].substr(126, 13), "0000000001000");
  // The trailer's sequence number in columns 395 to 400 counts every record, itself included: 4.
  EXPECT_EQ(linhas[3].substr(394), "000004");
}

// The layout reported is the one written: bank 341 writes 400 columns whatever the file asks for.
TEST_F(SlipsCommand, TheLayoutReportedIsTheOneWritten) {
  // Each case pairs the bank and the layout asked for in the file with the layout the command must
  // report and the width its lines must have.
  const struct {
    const char* Banco;
    const char* Layout;
    const char* Escrito;
    std::size_t Largura;
  } casos[] = {
      {"341", "laCNAB240", "CNAB400", 400}, {"104", "laCNAB240", "CNAB240", 240}, {"104", "laCNAB400", "CNAB400", 400}};
  // Every case rewrites t.json and r.rem, so each one checks only its own output.
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.Banco) + " " + c.Layout);
    const std::string json =
        Write("t.json", std::string(R"({"DataArquivo": "2026-12-16", "LayoutArquivo": ")") + c.Layout +
                            R"(", "Titulos": [{"NossoNumero": "1", "SeuNumero": "1", "DataDocumento": "2026-12-01", )"
                            R"("DataVencimento": "2026-12-15"}]})");
    ASSERT_EQ(Slips({"--bank", c.Banco, "--titles", json, "--remittance", Path("r.rem")}), 0) << err_.str();
    EXPECT_EQ(out_.str(), Path("r.rem") + ": remittance of 1 slip(s), bank " + c.Banco + ", " + c.Escrito + "\n");
    // The width of the first line shows which layout was really written: 341 asked for CNAB240
    // still gives 400 columns, while 104 honours either layout.
    EXPECT_EQ(ReadTextFileLines(Path("r.rem")).at(0).size(), c.Largura);
  }
}

// kTitulos is given here without the byte order mark, and its two slips must become two separate
// PDFs.
TEST_F(SlipsCommand, OnePdfPerSlip) {
  const std::string json = Write("titulos.json", kTitulos);
  ASSERT_EQ(Slips({"--bank", "341", "--titles", json, "--pdf", Path("pdf")}), 0) << err_.str();
  std::vector<fs::path> pdfs;
  for (const auto& e : fs::directory_iterator(dir_ / "pdf"))
    pdfs.push_back(e.path());
  ASSERT_EQ(pdfs.size(), 2u);
  for (const fs::path& p : pdfs) {
    EXPECT_EQ(p.extension(), ".pdf");
    // rfind with position 0 succeeds only if the file name begins with "Tit".
    EXPECT_EQ(p.filename().string().rfind("Tit", 0), 0u);
    // Every PDF file begins with the bytes "%PDF-".
    EXPECT_EQ(ReadFileBytes(p.string()).substr(0, 5), "%PDF-");
    // Each PDF must be named on out, followed by ": slip ".
    EXPECT_NE(out_.str().find(p.string() + ": slip "), std::string::npos) << out_.str();
  }
}

// The forms are told apart by text that pdftotext extracts. Where the tool is missing, the test is
// skipped rather than failed.
TEST_F(SlipsCommand, PdfsOnTheFormOfTheSlipsBank) {
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "pdftotext is not installed";
  // Each case gives a bank, one slip in JSON, and a phrase that only that bank's form shows. Bank
  // 399 appears twice because CobrancaRegistrada 0 and 1 pick different forms.
  struct {
    const char* Banco;
    const char* Titulo;
    const char* Texto;
  } const casos[] = {
      {"104", R"({"NossoNumero": "5", "DataVencimento": "2026-12-15", "ValorDocumento": 10})",
       "SAC CAIXA: 0800 726 0101"},
      {"399", R"({"NossoNumero": "5", "DataVencimento": "2026-12-15", "ValorDocumento": 10, "CobrancaRegistrada": 0})",
       "CNR - COBRANÇA NÃO REGISTRADA"},
      {"399", R"({"NossoNumero": "5", "DataVencimento": "2026-12-15", "ValorDocumento": 10, "CobrancaRegistrada": 1})",
       "CPF/CNPJ do Pagador"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Titulo);
    fs::remove_all(dir_ / "pdf");
    const std::string json = Write("titulos.json", std::string(R"({"Titulos": [)") + c.Titulo + "]}");
    ASSERT_EQ(Slips({"--bank", c.Banco, "--titles", json, "--pdf", Path("pdf")}), 0) << err_.str();
    const fs::path pdf = fs::directory_iterator(dir_ / "pdf")->path();
    // The paths are single-quoted for the shell. pdftotext writes the page text to pdf.txt, which
    // is then searched.
    ASSERT_EQ(std::system(("pdftotext '" + pdf.string() + "' '" + Path("pdf.txt") + "'").c_str()), 0);
    EXPECT_NE(ReadFileBytes(Path("pdf.txt")).find(c.Texto), std::string::npos);
  }
}

// Every account field the file accepts reaches the slip, from the file's issuer and from a slip's own.
TEST_F(SlipsCommand, EveryAccountFieldOfTheJsonIsOnTheSlip) {
  // Each JSON key is paired with a pointer to the TbkContaBancaria member it must fill, so one
  // loop can check all of them.
  const struct {
    const char* Campo;
    std::string TbkContaBancaria::*Membro;
  } textos[] = {
      {"CodigoAgencia", &TbkContaBancaria::CodigoAgencia},
      {"DigitoAgencia", &TbkContaBancaria::DigitoAgencia},
      {"PostoAgencia", &TbkContaBancaria::PostoAgencia},
      {"NumeroConta", &TbkContaBancaria::NumeroConta},
      {"DigitoConta", &TbkContaBancaria::DigitoConta},
      {"BancoCorrespondente", &TbkContaBancaria::BancoCorrespondente},
      {"CodigoAgenciaCorrespondente", &TbkContaBancaria::CodigoAgenciaCorrespondente},
      {"DigitoAgenciaCorrespondente", &TbkContaBancaria::DigitoAgenciaCorrespondente},
      {"NumeroContaCorrespondente", &TbkContaBancaria::NumeroContaCorrespondente},
      {"DigitoContaCorrespondente", &TbkContaBancaria::DigitoContaCorrespondente},
      {"CIP", &TbkContaBancaria::CIP},
      {"NomeCliente", &TbkContaBancaria::NomeCliente},
      {"TipoConta", &TbkContaBancaria::TipoConta},
      {"UsoBanco", &TbkContaBancaria::UsoBanco},
      {"TipoContrato", &TbkContaBancaria::TipoContrato},
      {"NumeroContrato", &TbkContaBancaria::NumeroContrato},
      {"DigitoContrato", &TbkContaBancaria::DigitoContrato},
      {"BoletoResponsabilidade", &TbkContaBancaria::BoletoResponsabilidade},
  };
  // The two integer fields are given as numbers. Every text field gets its own value, 100 plus its
  // index in the table, so CodigoAgencia is "100", DigitoAgencia "101", and so on. A value landing
  // in the wrong member therefore shows up as a mismatch.
  std::string conta = R"("ImprimirDigitoBoleto": 1, "NossoNumeroRegraPadrao": 2)";
  for (std::size_t i = 0; i < std::size(textos); ++i)
    conta += std::string(", \"") + textos[i].Campo + "\": \"" + std::to_string(100 + i) + "\"";
  // With doArquivo true the issuer sits at file level and the slip must inherit it. With false it
  // sits inside the slip, and the file is a bare array of slips.
  for (const bool doArquivo : {true, false}) {
    const std::string cedente = R"({"Nome": "Frigorífico", "ContaBancaria": {)" + conta + "}}";
    const std::string json = doArquivo ? R"({"Cedente": )" + cedente + R"(, "Titulos": [{"NossoNumero": "1"}]})"
                                       : R"([{"NossoNumero": "1", "Cedente": )" + cedente + "}]";
    // LerTitulosJSON is called directly here, without SlipsMain, so the parsed object can be
    // inspected.
    TbkCobranca cobranca(nullptr);
    host_tool::LerTitulosJSON(json, cobranca);
    ASSERT_EQ(cobranca.Titulos().Count(), 1);
    // The account is read from the slip's own Cedente, so the file-level case passes only if the
    // issuer was copied into the slip.
    const TbkContaBancaria& lida = cobranca.Titulos().Items(0).Cedente.ContaBancaria;
    for (std::size_t i = 0; i < std::size(textos); ++i)
      EXPECT_EQ(lida.*textos[i].Membro, std::to_string(100 + i))
          << textos[i].Campo << (doArquivo ? " of the file" : "");
    EXPECT_EQ(lida.ImprimirDigitoBoleto, 1);
    EXPECT_EQ(lida.NossoNumeroRegraPadrao, 2);
  }
  TbkCobranca cobranca(nullptr);
  // The misspelled key "CIPP" makes the reading throw: a key the account does not have is refused,
  // not ignored.
  EXPECT_THROW(host_tool::LerTitulosJSON(R"([{"Cedente": {"ContaBancaria": {"CIPP": "1"}}}])", cobranca), Exception);
}

// The message prints the amount with a decimal comma, -10,50, and names the slip by its Nosso
// número, its Seu número and its place in the file.
TEST_F(SlipsCommand, ANegativeAmountStopsThePdfsNamingTheFieldAndTheSlip) {
  const std::string json = Write("negativo.json", R"({
    "Cedente": {"Nome": "Frigorífico", "ContaBancaria": {"CodigoAgencia": "57", "NumeroConta": "12345", "DigitoConta": "7"}},
    "Titulos": [{"NossoNumero": "12345678", "SeuNumero": "PED-9", "Carteira": "109", "DataVencimento": "2026-12-15",
                 "ValorDocumento": -10.5}]})");
  EXPECT_EQ(Slips({"--bank", "341", "--titles", json, "--pdf", Path("pdf")}), 1);
  ExpectError("O valor do documento -10,50 é negativo e não cabe no código de barras - Nosso número: 12345678 / "
              "Seu número: PED-9 - título 1 do arquivo");
  // The PDF folder may be created, but it must hold no file.
  EXPECT_TRUE(!fs::exists(Path("pdf")) || fs::is_empty(Path("pdf")));
}

// Every slip is checked, as its form would be filled, before the first PDF: a refusal of any slip leaves no PDF
// and names the slip; the largest amount the bar code carries is written.
TEST_F(SlipsCommand, EverySlipIsCheckedBeforeTheFirstPdf) {
  // Builds five slips, each with an amount of 10, except slip AQual, which gets AExtra in place of
  // that amount.
  const auto arquivo = [](int AQual, const char* AExtra) {
    std::string json =
        R"({"Cedente": {"ContaBancaria": {"CodigoAgencia": "57", "NumeroConta": "12345"}}, "Titulos": [)";
    for (int n = 1; n <= 5; ++n)
      json += std::string(n > 1 ? ", " : "") + R"({"NossoNumero": ")" + std::to_string(n) + R"(", "SeuNumero": "PED-)" +
              std::to_string(n) + R"(", "Carteira": "109", "DataVencimento": "2026-12-15")" +
              (n == AQual ? AExtra : R"(, "ValorDocumento": 10)") + "}";
    return json + "]}";
  };
  // Each case names the slip that gets the extra text and the message expected for it.
  const struct {
    int Qual;
    const char* Extra;
    const char* Erro; // nullptr: every PDF written
  } casos[] = {
      {4, R"(, "ValorDocumento": 100000000.00)",
       "O valor do documento 100.000.000,00 não cabe no código de barras (máximo 99.999.999,99) - Nosso número: 4 / "
       "Seu número: PED-4 - título 4 do arquivo"},
      {5, R"(, "ValorDocumento": 123456789012.34)",
       "O valor do documento 123.456.789.012,34 não cabe no código de barras (máximo 99.999.999,99) - Nosso número: "
       "5 / Seu número: PED-5 - título 5 do arquivo"},
      {3, R"(, "ValorDocumento": 10, "NossoNumero": "0")",
       "Nosso Número em branco ou Inválido (0)! - Nosso número: 0 / Seu número: PED-3 - título 3 do arquivo"},
      {5, R"(, "ValorDocumento": 99999999.99)", nullptr},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Extra);
    fs::remove_all(Path("pdf"));
    const std::string json = Write("t.json", arquivo(c.Qual, c.Extra));
    const int codigo = Slips({"--bank", "341", "--titles", json, "--pdf", Path("pdf")});
    if (c.Erro == nullptr) {
      EXPECT_EQ(codigo, 0) << err_.str();
      // Counts the folder's entries: one PDF for each of the five slips.
      EXPECT_EQ(std::distance(fs::directory_iterator(Path("pdf")), fs::directory_iterator()), 5);
      continue;
    }
    EXPECT_EQ(codigo, 1);
    ExpectError(c.Erro);
    // No slip is reported on out when any slip is refused.
    EXPECT_EQ(out_.str(), "");
    EXPECT_TRUE(!fs::exists(Path("pdf")) || fs::is_empty(Path("pdf")));
  }
}

// A number or code its box on the slip cannot hold whole, and a text of more than one line (a line break or a tab
// would take what follows off its one-line box), stop the slips before the first PDF, naming the slip and the
// field: the field by its caption and part of the slip, a text of the file by its path from the slip or the file.
TEST_F(SlipsCommand, ACutNumberOrAControlCharacterStopsThePdfsNamingTheSlipAndTheField) {
  // ACedente is appended inside the issuer object after ContaBancaria, and AExtra goes into slip 2
  // of 3.
  const auto arquivo = [](const char* ACedente, const char* AExtra) {
    std::string json = std::string(R"({"Cedente": {"ContaBancaria": {"CodigoAgencia": "57", "NumeroConta": "12345"})") +
                       ACedente + R"(}, "Titulos": [)";
    for (int n = 1; n <= 3; ++n)
      json += std::string(n > 1 ? ", " : "") + R"({"NossoNumero": ")" + std::to_string(n) + R"(", "SeuNumero": "PED-)" +
              std::to_string(n) + R"(", "Carteira": "109", "DataVencimento": "2026-12-15", "ValorDocumento": 10)" +
              (n == 2 ? AExtra : "") + "}";
    return json + "]}";
  };
  const char* const kUmaLinha =
      ", e não um texto de uma linha, sem caracteres de controle (quebra de linha, tabulação)";
  // A field too long for its box is named by its caption on the form. A text with a control
  // character is named by its JSON path, prefixed with "título 2:" when it belongs to the slip and
  // with no prefix when it belongs to the file's issuer.
  const struct {
    const char* Cedente;
    const char* Extra;
    std::string Erro;
  } casos[] = {
      {"", R"(, "NumeroDocumento": "2026000123456789012345678")",
       "O valor \"2026000123456789012345678\" não cabe inteiro no campo \"Número do Documento (Recibo do Pagador)\" "
       "(um número ou código nunca é impresso cortado) - Nosso número: 2 / Seu número: PED-2 - título 2 do arquivo"},
      {"", R"(, "Sacado": {"Endereco": {"Cidade": "São Paulo\r\nRJ", "Estado": "SP"}})",
       std::string("título 2: o campo 'Sacado.Endereco.Cidade' tem \"São Paulo\\r\\nRJ\"") + kUmaLinha},
      {"", R"(, "NumeroDocumento": "45\t21")",
       std::string("título 2: o campo 'NumeroDocumento' tem \"45\\t21\"") + kUmaLinha},
      {"", R"(, "Instrucoes": ["Não receber", "após\no vencimento"])",
       std::string("título 2: o campo 'Instrucoes' tem \"após\\no vencimento\"") + kUmaLinha},
      {"", R"(, "Cedente": {"ContaBancaria": {"NumeroConta": "123\u001f45"}})",
       std::string("título 2: o campo 'Cedente.ContaBancaria.NumeroConta' tem \"123\\u001f45\"") + kUmaLinha},
      {R"(, "Nome": "Frigorífico\tVale")", "",
       std::string("o campo 'Cedente.Nome' tem \"Frigorífico\\tVale\"") + kUmaLinha},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Erro);
    fs::remove_all(Path("pdf"));
    EXPECT_EQ(Slips({"--bank", "341", "--titles", Write("t.json", arquivo(c.Cedente, c.Extra)), "--pdf", Path("pdf")}),
              1);
    ExpectError(c.Erro);
    EXPECT_EQ(out_.str(), "");
    // Stricter than the PDF tests above: here the folder must not even have been created.
    EXPECT_FALSE(fs::exists(Path("pdf")));
  }
  // The file read for a remittance is refused for the same text.
  EXPECT_EQ(Slips({"--bank", "341", "--titles", Write("t.json", arquivo("", R"(, "NumeroDocumento": "45\t21")")),
                   "--remittance", Path("r.rem")}),
            1);
  ExpectError(std::string("título 2: o campo 'NumeroDocumento' tem \"45\\t21\"") + kUmaLinha);
  EXPECT_FALSE(fs::exists(Path("r.rem")));
}

// A remittance whose file date or slip's document date was left unset is refused naming the file or the slip and
// the field, as the bank would refuse its zeros on upload; no file and no new folder are left.
TEST_F(SlipsCommand, ARemittanceWithAnUnsetDateIsRefusedNamingTheFieldAndLeavesNoFile) {
  // The first slip always has its document date. The file date and the second slip's document date
  // are each given or left out, so the fault is either in the header or in slip 2.
  const auto arquivo = [](const char* ALayout, const char* ADataArquivo, const char* ADataDocumento) {
    return std::string(R"({"LayoutArquivo": ")") + ALayout + "\"" + ADataArquivo + R"(, "Titulos": [)" +
           R"({"NossoNumero": "1", "SeuNumero": "NF-1", "DataDocumento": "2026-12-01", "DataVencimento": "2026-12-15"},)" +
           R"({"NossoNumero": "2", "SeuNumero": "NF-2", "DataVencimento": "2026-12-15")" + ADataDocumento + "}]}";
  };
  constexpr const char* kDataArquivo = R"(, "DataArquivo": "2026-12-16")";
  constexpr const char* kDataDocumento = R"(, "DataDocumento": "2026-12-02")";
  // The output sits in a folder "novo" that does not exist, so a refusal that left the folder
  // behind would show.
  const std::string remessa = Path("novo/r.rem");
  const struct {
    const char* Banco;
    std::string Json;
    std::string Erro;
  } casos[] = {
      {"341", arquivo("laCNAB400", "", kDataDocumento),
       "Valor que falta no cabeçalho da remessa " + remessa + " - Campo Data do arquivo, posições 95 a 100"},
      {"104", arquivo("laCNAB240", "", kDataDocumento),
       "Valor que falta no cabeçalho da remessa " + remessa + " - Campo Data de geração, posições 144 a 151"},
      {"104", arquivo("laCNAB400", "", kDataDocumento),
       "Valor que falta no cabeçalho da remessa " + remessa + " - Campo Data do arquivo, posições 95 a 100"},
      {"341", arquivo("laCNAB400", kDataArquivo, ""),
       "Valor que falta na remessa - Nosso número: 2 / Seu número: NF-2 - Campo Data do documento, posições 151 a "
       "156"},
      {"104", arquivo("laCNAB240", kDataArquivo, ""),
       "Valor que falta na remessa - Nosso número: 2 / Seu número: NF-2 - Campo Data do documento, posições 110 a "
       "117"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Erro);
    EXPECT_EQ(Slips({"--bank", c.Banco, "--titles", Write("t.json", c.Json), "--remittance", remessa}), 1);
    // Every case ends its message with the empty value found and what the field requires.
    ExpectError(c.Erro + ": \"\" está em branco: o campo exige uma data.");
    EXPECT_EQ(out_.str(), "");
    EXPECT_FALSE(fs::exists(Path("novo")));
  }
  // Both dates given, the same file is written.
  EXPECT_EQ(Slips({"--bank", "341", "--titles", Write("t.json", arquivo("laCNAB400", kDataArquivo, kDataDocumento)),
                   "--remittance", remessa}),
            0)
      << err_.str();
  const std::vector<std::string> linhas = ReadTextFileLines(remessa);
  ASSERT_EQ(linhas.size(), 4u);
  EXPECT_EQ(linhas[0].substr(94, 6), "161226");
  EXPECT_EQ(linhas[2].substr(150, 6), "021226");
}

// A Bradesco slip of correspondent 422 printed again in a new year is the same slip: its number, typeable line
// and bars come from the year it was issued, whatever the clock says.
TEST_F(SlipsCommand, ABradescoSlipOfCorrespondent422IsTheSameSlipInANewYear) {
  // Bank 237 with correspondent 422. The document date is in 2026, while the due date is in 2027.
  const std::string json = Write("t.json", R"({
    "Cedente": {"Nome": "Frigorífico", "ContaBancaria": {"CodigoAgencia": "1234", "DigitoAgencia": "5",
                "NumeroConta": "67890", "DigitoConta": "1", "BancoCorrespondente": "422"}},
    "Titulos": [{"NossoNumero": "12345678", "SeuNumero": "NF-7", "Carteira": "09", "DataDocumento": "2026-12-28",
                 "DataVencimento": "2027-01-27", "ValorDocumento": 12345.67}]})");
  // What the first page draws (the processing date, today's, aside) and the boxes it fills.
  const auto impresso = [&](TDateTime ARelogio, const std::string& APasta) {
    // While relogio is in scope the command runs with ARelogio as the current time, which lets the
    // two runs below straddle the new year.
    ScopedClock relogio(ARelogio);
    EXPECT_EQ(Slips({"--bank", "237", "--titles", json, "--pdf", Path(APasta)}), 0) << err_.str();
    // Only the first page is compared: its glyphs joined into one text, and its filled rectangles.
    const std::vector<test::pdf::Page> paginas = test::pdf::ReadPdf(fs::directory_iterator(dir_ / APasta)->path());
    std::string texto;
    for (const test::pdf::Glyph& g : paginas.at(0).Glyphs)
      texto += g.Text;
    // Today's date is replaced wherever it appears. In the December run, for example, "31/12/2026"
    // becomes "(hoje)", so two runs on different days compare equal.
    const std::string hoje = FormatDateTime("dd/mm/yyyy", ARelogio);
    for (std::size_t at; (at = texto.find(hoje)) != std::string::npos;)
      texto.replace(at, hoje.size(), "(hoje)");
    // The filled rectangles include the bars, so equal lists mean the same bar code was drawn.
    std::vector<std::array<double, 4>> caixas;
    for (const test::pdf::Rect& r : paginas.at(0).Fills)
      caixas.push_back({r.X0, r.Y0, r.X1, r.Y1});
    return std::pair{texto, caixas};
  };
  const auto dezembro = impresso(EncodeDateTime(2026, 12, 31, 23, 59, 0, 0), "dezembro");
  const auto janeiro = impresso(EncodeDateTime(2027, 1, 2, 8, 0, 0, 0), "janeiro");
  // The number carries "26", the year of the document date 2026-12-28, not the clock's year.
  EXPECT_NE(dezembro.first.find("09/26123456789-7"), std::string::npos) << dezembro.first;
  EXPECT_NE(dezembro.first.find("(hoje)"), std::string::npos) << "the processing date is the day's";
  // The January run draws the same text and the same rectangles as the December one.
  EXPECT_EQ(janeiro.first, dezembro.first);
  EXPECT_EQ(janeiro.second, dezembro.second);

  // Without its issue date the slip has no number: refused naming it, and no PDF.
  const std::string semData = Write("s.json", R"({"Cedente": {"ContaBancaria": {"BancoCorrespondente": "422"}},
    "Titulos": [{"NossoNumero": "12345678", "SeuNumero": "NF-7", "Carteira": "09", "DataVencimento": "2027-01-27",
                 "ValorDocumento": 10}]})");
  // The same slip without DataDocumento has nothing to take the number's year from, and it is
  // refused.
  EXPECT_EQ(Slips({"--bank", "237", "--titles", semData, "--pdf", Path("sem")}), 1);
  ExpectError("O título não tem data do documento, de onde vem o ano do nosso número (banco 237, correspondente 422) "
              "- Nosso número: 12345678 / Seu número: NF-7 - título 1 do arquivo");
  EXPECT_TRUE(!fs::exists(Path("sem")) || fs::is_empty(Path("sem")));
}

// A due date the bar code cannot carry, or none, stops the slips naming the slip and the date.
TEST_F(SlipsCommand, DueDatesTheBarCodeCannotCarryAreRefused) {
  // 06/10/1997 is the day before 07/10/1997, the earliest due date the message accepts. 1900 lies
  // far before it, and the third case gives no due date at all.
  const struct {
    const char* Vencimento;
    const char* Erro;
  } casos[] = {
      {R"(, "DataVencimento": "1900-01-01")", "A data de vencimento 01/01/1900 é anterior a 07/10/1997 e não cabe"},
      {R"(, "DataVencimento": "1997-10-06")", "A data de vencimento 06/10/1997 é anterior a 07/10/1997 e não cabe"},
      {"", "O título não tem data de vencimento para"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Erro);
    const std::string json = Write("v.json", std::string(R"({
      "Cedente": {"Nome": "Frigorífico", "ContaBancaria": {"CodigoAgencia": "57", "NumeroConta": "12345"}},
      "Titulos": [{"NossoNumero": "12345678", "SeuNumero": "PED-9", "Carteira": "109", "ValorDocumento": 10)") +
                                                 c.Vencimento + "}]}");
    EXPECT_EQ(Slips({"--bank", "341", "--titles", json, "--pdf", Path("pdf")}), 1);
    // The messages go on differently after these words, so only the beginning and the closing part
    // naming the slip are checked.
    EXPECT_EQ(err_.str().rfind(std::string("kelda-host: ") + c.Erro, 0), 0u) << err_.str();
    EXPECT_NE(err_.str().find(" - Nosso número: 12345678 / Seu número: PED-9 - título 1 do arquivo\n"),
              std::string::npos)
        << err_.str();
    EXPECT_TRUE(!fs::exists(Path("pdf")) || fs::is_empty(Path("pdf")));
  }
}

// A disk that fills while a slip's PDF is written: no PDF is left, cut or whole, and the run fails.
TEST_F(SlipsCommand, APdfOnADiskThatFillsLeavesNoFile) {
  // A single slip. Its whole PDF is first written freely to learn its size.
  const std::string json1 = Write("um.json", R"({"Titulos": [{"NossoNumero": "12345678", "Carteira": "109",
      "DataVencimento": "2026-12-15", "ValorDocumento": 10}]})");
  ASSERT_EQ(Slips({"--bank", "341", "--titles", json1, "--pdf", Path("inteiro")}), 0) << err_.str();
  // The room given below is half this size, so the second PDF cannot be written whole.
  const std::uintmax_t inteiro = fs::directory_iterator(dir_ / "inteiro")->file_size();
  ASSERT_GT(inteiro, 8192u);
  // The code, err and out of the run are carried out of the lambda in an Exception's text, joined
  // by a space and a "|". The checks below read that text as resultado.
  const std::string resultado = fixtures::WriteWithRoomFor(inteiro / 2, [&] {
    const int codigo = Slips({"--bank", "341", "--titles", json1, "--pdf", Path("pdf")});
    throw Exception(std::to_string(codigo) + " " + err_.str() + "|" + out_.str());
  });
  EXPECT_EQ(resultado.rfind("1 kelda-host: Não foi possível gravar o arquivo \"" + Path("pdf/"), 0), 0u) << resultado;
  // Nothing follows the "|", so no slip was reported on out as written.
  EXPECT_TRUE(resultado.ends_with("|")) << "nothing reported as written: " << resultado;
  EXPECT_TRUE(fs::is_empty(Path("pdf"))) << "neither the PDF nor its temporary stays";
}

// A slip number that is blank, zero or no number stops the PDFs in Portuguese, naming the slip by its place in
// the file when it has no number to be known by; no PDF is written.
TEST_F(SlipsCommand, ASlipNumberBlankZeroOrNoNumberNamesTheSlip) {
  // Slip AQual of ATotal has the number and no number of its own.
  const auto arquivo = [](const char* ANumero, int AQual, int ATotal) {
    // Slip AQual carries ANumero and an empty SeuNumero. Every other slip n is numbered n with
    // "PED-n".
    std::string json =
        R"({"Cedente": {"ContaBancaria": {"CodigoAgencia": "57", "NumeroConta": "12345"}}, "Titulos": [)";
    for (int n = 1; n <= ATotal; ++n)
      json += std::string(n > 1 ? ",\n" : "") + R"({"NossoNumero": ")" + (n == AQual ? ANumero : std::to_string(n)) +
              R"(", "SeuNumero": ")" + (n == AQual ? "" : "PED-" + std::to_string(n)) +
              R"(", "Carteira": "109", "DataVencimento": "2026-12-15", "ValorDocumento": 10})";
    return json + "]}";
  };
  const struct {
    const char* Numero;
    int Qual, Total;
    const char* Erro;
  } casos[] = {
      {"", 150, 200, "Nosso Número em branco ou Inválido ()! - Nosso número:  / Seu número:  - título 150 do arquivo"},
      {"0", 4, 6, "Nosso Número em branco ou Inválido (0)! - Nosso número: 0 / Seu número:  - título 4 do arquivo"},
      {"12AB", 4, 6,
       "'12AB' não é um número válido para o Nosso Número - Nosso número: 12AB / Seu número:  - título 4 do arquivo"},
  };
  // Each case rewrites t.json, and the PDF folder must stay empty whichever slip fails.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Numero);
    const std::string json = Write("t.json", arquivo(c.Numero, c.Qual, c.Total));
    EXPECT_EQ(Slips({"--bank", "341", "--titles", json, "--pdf", Path("pdf")}), 1);
    ExpectError(c.Erro);
    EXPECT_EQ(out_.str(), "");
    EXPECT_TRUE(!fs::exists(Path("pdf")) || fs::is_empty(Path("pdf")));
  }
}

// An output that is the command's own input, however it is spelled, is refused before anything is read or
// written, naming both: the input stays byte for byte and nothing is added beside it.
TEST_F(SlipsCommand, AnOutputThatIsItsOwnInputIsRefused) {
  // The input folder is reached two more ways: a symbolic link named atalho and a hard link
  // r-copia.ret to the return file. Both are spellings of the same files.
  fs::create_directories(dir_ / "entrada");
  const std::string retorno = Write("entrada/r.ret", "02RETORNO01COBRANCA o retorno do banco\r\n");
  const std::string titulos = Write("entrada/t.json", kTitulos);
  fs::create_symlink(dir_ / "entrada", dir_ / "atalho");
  fs::create_hard_link(retorno, Path("entrada/r-copia.ret"));
  // Lists every path under the test folder, sorted, so a list taken after each refusal can be
  // compared with the one taken before.
  const auto antes = [&] {
    std::vector<std::string> nomes;
    for (const auto& e : fs::recursive_directory_iterator(dir_))
      nomes.push_back(e.path().string());
    std::sort(nomes.begin(), nomes.end());
    return nomes;
  };
  const std::vector<std::string> arquivos = antes();
  const std::string atalho = Path("atalho");
  const struct {
    std::vector<std::string> Args;
    std::string Erro;
  } casos[] = {
      {{"--return", retorno, "--report", retorno},
       "a saída de --report (" + retorno + ") é o próprio arquivo de --return (" + retorno +
           "), que ela apagaria: escolha outro nome para a saída; nada foi lido nem gravado"},
      {{"--return", retorno, "--report", Path("entrada/./r.ret")}, "é o próprio arquivo de --return"},
      {{"--return", Path("entrada/../entrada/r.ret"), "--report", atalho + "/r.ret"},
       "é o próprio arquivo de --return"},
      {{"--return", retorno, "--report", Path("entrada/r-copia.ret")}, "é o próprio arquivo de --return"},
      {{"--titles", titulos, "--remittance", titulos},
       "a saída de --remittance (" + titulos + ") é o próprio arquivo de --titles (" + titulos +
           "), que ela apagaria: escolha outro nome para a saída; nada foi lido nem gravado"},
      {{"--titles", atalho + "/t.json", "--remittance", Path("entrada//t.json")}, "é o próprio arquivo de --titles"},
      {{"--titles", titulos, "--pdf", Path("entrada")},
       "a pasta de --pdf (" + Path("entrada") + ") contém o arquivo de --titles (" + titulos +
           "): escolha para a saída uma pasta que não tenha a entrada; nada foi lido nem gravado"},
      {{"--titles", titulos, "--pdf", atalho}, "contém o arquivo de --titles"},
      {{"--titles", atalho + "/t.json", "--pdf", Path("entrada/.")}, "contém o arquivo de --titles"},
      {{"--titles", titulos, "--pdf", titulos}, "a pasta de --pdf (" + titulos + ") é o próprio arquivo de --titles"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(::testing::PrintToString(c.Args));
    std::vector<std::string> args{"--bank", "341"};
    args.insert(args.end(), c.Args.begin(), c.Args.end());
    EXPECT_EQ(Slips(args), 1);
    EXPECT_EQ(err_.str().rfind("kelda-host: ", 0), 0u) << err_.str();
    EXPECT_NE(err_.str().find(c.Erro), std::string::npos) << err_.str();
    EXPECT_EQ(out_.str(), "");
    // The inputs keep every byte, and the folder tree is unchanged.
    EXPECT_EQ(ReadFileBytes(retorno), "02RETORNO01COBRANCA o retorno do banco\r\n");
    EXPECT_EQ(ReadFileBytes(titulos), kTitulos);
    EXPECT_EQ(antes(), arquivos);
  }
  // Beside its input, in a folder of its own, each is written.
  EXPECT_EQ(Slips({"--bank", "341", "--titles", titulos, "--remittance", Path("entrada/r.rem")}), 0) << err_.str();
  EXPECT_EQ(Slips({"--bank", "341", "--titles", titulos, "--pdf", Path("entrada/boletos")}), 0) << err_.str();
}

// A number of the titles that JSON writes but no amount, date or count holds (past any double, or two million
// digits long) is refused by its slip and its field, as any other value a field does not take.
TEST_F(SlipsCommand, NumbersBeyondAnyFieldAreRefusedNamingTheSlipAndTheField) {
  // Two million digits, which a JSON parser can read but which no field can hold.
  const std::string milhoes(2000000, '7');
  const struct {
    std::string Json;
    std::string Erro;
  } casos[] = {
      {R"({"Titulos": [{"NossoNumero": "1"}, {"NossoNumero": "2", "ValorDocumento": 1e999999999}]})",
       "título 2: o campo 'ValorDocumento' tem 1e999999999, e não um valor"},
      {R"({"Titulos": [{"NossoNumero": "1", "ValorDocumento": )" + milhoes + "}]}",
       "título 1: o campo 'ValorDocumento' tem 7777777777777777777777777777777777777777... (2000000 caracteres), e não "
       "um valor"},
      {R"({"Titulos": [{"NossoNumero": "1", "CobrancaRegistrada": -1E400}]})",
       "título 1: o campo 'CobrancaRegistrada' tem -1E400, e não um número inteiro"},
      {R"({"Titulos": [{"NossoNumero": "1", "DataVencimento": 1e400}]})",
       "título 1: o campo 'DataVencimento' tem 1e400, e não uma data AAAA-MM-DD"},
      {R"({"NumeroArquivo": 1e400, "Titulos": [{"NossoNumero": "1"}]})",
       "o campo 'NumeroArquivo' tem 1e400, e não um número inteiro"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Erro);
    // Every case is a remittance, and the refusal must come before r.rem exists.
    EXPECT_EQ(Slips({"--bank", "341", "--titles", Write("n.json", c.Json), "--remittance", Path("r.rem")}), 1);
    ExpectError(c.Erro);
    EXPECT_FALSE(fs::exists(Path("r.rem")));
  }
}

// A disk that is full, and a folder where the file should go: the system's cause in Portuguese with what to do,
// and nothing left of the file.
TEST_F(SlipsCommand, AFullDiskOrAFolderInTheFilesPlaceIsToldInPortuguese) {
  // 400 slips give 402 records of 400 columns each, over 160,000 bytes, which is more than the 64
  // KiB of room the full disk allows.
  std::string json = R"({"DataArquivo": "2026-12-16", "Titulos": [)";
  for (int n = 1; n <= 400; ++n)
    json += std::string(n > 1 ? ", " : "") + R"({"NossoNumero": ")" + std::to_string(n) +
            R"(", "DataDocumento": "2026-12-01", "DataVencimento": "2026-12-15", "ValorDocumento": 10})";
  const std::string titulos = Write("t.json", json + "]}");
  fs::create_directories(dir_ / "cheio");
  const std::string remessa = Path("cheio/remessa.rem");
  // The lambda's text comes back as resultado. Where no full disk can be made, the fixture returns
  // kFullDiskUnavailable and the test is skipped.
  const std::string resultado = fixtures::OnAFullDisk(Path("cheio"), 64 * 1024, [&] {
    const int codigo = Slips({"--bank", "341", "--titles", titulos, "--remittance", remessa});
    std::string nomes;
    for (const auto& e : fs::directory_iterator(dir_ / "cheio"))
      nomes += e.path().filename().string() + " ";
    return std::to_string(codigo) + " " + err_.str() + "|" + nomes;
  });
  if (resultado == fixtures::kFullDiskUnavailable)
    GTEST_SKIP() << resultado;
  // Nothing follows the "|", so the directory listing was empty: neither the cut file nor any
  // temporary stays in "cheio".
  EXPECT_EQ(resultado, "1 kelda-host: Não foi possível gravar o arquivo \"" + remessa +
                           "\": não há espaço livre no disco: libere espaço e tente de novo\n|");

  // The folder holds a subfolder, so a run that removed or replaced the folder would show.
  fs::create_directories(dir_ / "pasta" / "dentro");
  // A remittance and a return report are both sent to the folder's path. In the second run,
  // titulos is given as the return file only so that the output is checked.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--titles", titulos, "--remittance", Path("pasta")},
        std::vector<std::string>{"--return", titulos, "--report", Path("pasta")}}) {
    std::vector<std::string> todos{"--bank", "341"};
    todos.insert(todos.end(), args.begin(), args.end());
    EXPECT_EQ(Slips(todos), 1);
    ExpectError("Não foi possível gravar o arquivo \"" + Path("pasta") +
                "\": há uma pasta com este nome: escolha outro nome ou remova a pasta");
    EXPECT_TRUE(fs::exists(dir_ / "pasta" / "dentro"));
  }
}

// Code 2 is for a command line that cannot run: a missing output, or a bank code that is not up to
// three digits. Code 1 is for a bank, a layout or a file the command refuses.
TEST_F(SlipsCommand, RemittanceErrors) {
  const std::string json = Write("titulos.json", kTitulos);
  // The layout of bank 104 chosen in the file: no other layout writes anything.
  const std::string outro = Write("outro.json", R"({"LayoutArquivo": "laOutro", "Titulos": [{"NossoNumero": "1"}]})");
  struct Caso {
    std::vector<std::string> Args;
    int Codigo;
    std::string Erro;
  } casos[] = {
      {{"--bank", "341", "--titles", json},
       2,
       "slips precisa de --bank N com --titles FILE.json e --remittance OUT ou --pdf OUT_DIR, ou com --return FILE "
       "--report OUT.txt"},
      {{"--bank", "3a1", "--titles", json, "--remittance", Path("r")},
       2,
       "a opção --bank recebe o código de um banco, de até três algarismos, não '3a1'"},
      {{"--bank", "999", "--titles", json, "--remittance", Path("r")},
       1,
       "Processamento de arquivos remessa / retorno para o banco 999 não está disponível"},
      {{"--bank", "104", "--titles", outro, "--remittance", Path("r")},
       1,
       "o banco 104 não gera arquivo remessa no layout Outro"},
      {{"--bank", "341", "--titles", Write("x.json", R"([{"NossoNumero": "1", "Vencimento": "2026-01-01"}])"),
        "--remittance", Path("r")},
       1,
       "título 1: 'Vencimento' não é um campo de título"},
      {{"--bank", "341", "--titles", Write("y.json", R"([{"DataVencimento": "15/12/2026"}])"), "--remittance",
        Path("r")},
       1,
       "título 1: o campo 'DataVencimento' tem \"15/12/2026\", e não uma data AAAA-MM-DD"},
      // Slips of another bank than the one named: neither its remittance nor its slips.
      {{"--bank", "341", "--titles",
        Write("b.json", R"([{"NossoNumero": "1"}, {"NossoNumero": "2", "SeuNumero": "PED-2",
                            "Cedente": {"ContaBancaria": {"Banco": "104"}}}])"),
        "--remittance", Path("r")},
       1,
       "título 2 (Nosso número: 2 / Seu número: PED-2): o campo 'Banco' é o banco 104, não o banco 341"},
      {{"--bank", "341", "--titles",
        Write("c.json", R"([{"NossoNumero": "1", "Cedente": {"ContaBancaria": {"Banco": "104"}}}])"), "--pdf",
        Path("r")},
       1,
       "título 1 (Nosso número: 1 / Seu número: ): o campo 'Banco' é o banco 104, não o banco 341"},
      {{"--bank", "341", "--titles", Write("z.json", "{"), "--remittance", Path("r")},
       1,
       "o arquivo de títulos não é JSON válido"},
  };
  for (const Caso& c : casos) {
    // The message is streamed when the code differs, so the failing case can be told apart.
    EXPECT_EQ(Slips(c.Args), c.Codigo) << c.Erro;
    ExpectError(c.Erro);
    // No case, whether remittance or --pdf, leaves "r" behind.
    EXPECT_FALSE(fs::exists(Path("r")));
  }
}

// The slips are read and written one at a time, yet a file with several faults is refused for the one it was
// always refused for: a slip that does not read before a slip of another bank, and that before what the
// writer refuses; among faults of a kind, the first. Nothing is left, not even the remittance's new folder.
TEST_F(SlipsCommand, AFileWithSeveralFaultsIsRefusedForTheSameOne) {
  // Slip n gets number n, the dates, and the fault text given for it; kCerto adds nothing.
  const auto arquivo = [](std::initializer_list<const char*> ATitulos) {
    std::string json =
        R"({"DataArquivo": "2026-12-16", "Cedente": {"ContaBancaria": {"CodigoAgencia": "57", "NumeroConta": )"
        R"("12345"}}, "Titulos": [)";
    int n = 0;
    for (const char* extra : ATitulos) {
      json += n ? ", " : "";
      json += R"({"NossoNumero": ")" + std::to_string(++n) +
              R"(", "DataDocumento": "2026-12-01", "DataVencimento": "2026-12-15")" + extra + "}";
    }
    return json + "]}";
  };
  // Three kinds of fault: kNaoLe is a field the reading refuses, kOutroBanco a slip of bank 104,
  // and kNegativo an amount only the remittance writer refuses.
  constexpr const char* kCerto = "";
  constexpr const char* kOutroBanco = R"(, "Cedente": {"ContaBancaria": {"Banco": "104"}})";
  constexpr const char* kNaoLe = R"(, "Vencimento": "2026-12-15")";
  constexpr const char* kNegativo = R"(, "ValorDocumento": -10.5)";
  const struct {
    const char* Banco;
    std::string Json;
    std::string Erro;
  } casos[] = {
      {"341", arquivo({kCerto, kOutroBanco, kNaoLe}), "título 3: 'Vencimento' não é um campo de título"},
      {"341", arquivo({kCerto, kNegativo, kCerto, kNaoLe}), "título 4: 'Vencimento' não é um campo de título"},
      {"341", arquivo({kCerto, kNegativo, kCerto, kOutroBanco}),
       "título 4 (Nosso número: 4 / Seu número: ): o campo 'Banco' é o banco 104, não o banco 341"},
      {"341", arquivo({kCerto, kOutroBanco, kCerto, kOutroBanco}),
       "título 2 (Nosso número: 2 / Seu número: ): o campo 'Banco' é o banco 104, não o banco 341"},
      {"341", arquivo({kCerto, kCerto, kNegativo, kCerto}), "Campo Valor do título, posições 127 a 139: \"-1050\""},
      {"999", arquivo({kCerto, kCerto, kNaoLe}), "título 3: 'Vencimento' não é um campo de título"},
      {"237", arquivo({kCerto, kNaoLe}), "título 2: 'Vencimento' não é um campo de título"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Erro);
    // The output lies in a new folder, which no refusal may leave behind.
    EXPECT_EQ(Slips({"--bank", c.Banco, "--titles", Write("t.json", c.Json), "--remittance", Path("novo/r.rem")}), 1);
    EXPECT_NE(err_.str().find(c.Erro), std::string::npos) << err_.str();
    EXPECT_FALSE(fs::exists(Path("novo")));
  }
}

// A CNAB400 return built by hand: a 400-column header, a detail and a trailer, with only the
// fields the reader is checked on filled in.
TEST_F(SlipsCommand, ReturnReadIntoTheReport) {
  std::string header(400, ' '), detalhe(400, ' '), trailer(400, ' ');
  // The header has the return marker at the start, the bank 341 at columns 77 to 79, the date at
  // 95 to 100, the file number "00003" at 109 to 113, which the report shows as 3, and the
  // sequence at 395 to 400.
  header.replace(0, 19, "02RETORNO01COBRANCA");
  header.replace(76, 3, "341");
  header.replace(94, 6, "161226");
  header.replace(108, 5, "00003");
  header.replace(394, 6, "000001");
  detalhe.replace(0, 1, "1");
  // The detail's occurrence "06" is the one the report describes as "O título foi liquidado".
  detalhe.replace(108, 2, "06");
  // The starts are 1-based columns, made 0-based by the minus 1. Each of these fields gets the 13
  // digits "0000000000100".
  for (int inicio : {153, 176, 215, 228, 241, 267, 280})
    detalhe.replace(static_cast<std::size_t>(inicio - 1), 13, "0000000000100");
  detalhe.replace(295, 6, "171226");
  detalhe.replace(394, 6, "000002");
  trailer.replace(0, 1, "9");
  trailer.replace(394, 6, "000003");
  // A download's final line end is no record.
  const std::string retorno = Write("retorno.ret", header + "\r\n" + detalhe + "\r\n" + trailer + "\r\n\r\n");

  ASSERT_EQ(Slips({"--bank", "341", "--return", retorno, "--report", Path("relatorio.txt")}), 0) << err_.str();
  EXPECT_EQ(out_.str(), Path("relatorio.txt") + ": 1 slip(s) read from " + retorno + " (CNAB400)\n");
  const std::vector<std::string> relatorio = ReadTextFileLines(Path("relatorio.txt"));
  ASSERT_GT(relatorio.size(), 12u);
  EXPECT_EQ(relatorio[3], "Número do arquivo: 3");
  EXPECT_EQ(relatorio[10], "Tipo ocorrência  : O título foi liquidado");

  // The bank is taken from the return's header: a 341 file read as bank 104 is refused, naming
  // both banks.
  EXPECT_EQ(Slips({"--bank", "104", "--return", retorno, "--report", Path("r.txt")}), 1);
  ExpectError(retorno + " é um arquivo de retorno do banco 341, não do banco 104");
  EXPECT_EQ(Slips({"--bank", "341", "--return", Path("nenhum.ret"), "--report", Path("r.txt")}), 1);
  ExpectError("O arquivo " + Path("nenhum.ret") + " não foi localizado");
  // A header and a trailer with no detail in between: no slip is read, and no report is written.
  const std::string curto = Write("curto.ret", header + "\r\n" + trailer + "\r\n");
  EXPECT_EQ(Slips({"--bank", "341", "--return", curto, "--report", Path("r.txt")}), 1);
  ExpectError("o banco 341 não leu nenhum título de " + curto);
  EXPECT_FALSE(fs::exists(Path("r.txt")));

  // Written a slip at a time, the report is byte for byte the component's whole report.
  {
    // Two more details. Detalhe3 differs in its occurrence and in text at column 325, detalhe4 in
    // the number at columns 63 to 70, and the trailer's sequence becomes 5.
    std::string detalhe3 = detalhe, detalhe4 = detalhe, trailer5 = trailer;
    detalhe3.replace(394, 6, "000003");
    detalhe3.replace(108, 2, "02");
    detalhe3.replace(324, 7, "MERCADO");
    detalhe4.replace(394, 6, "000004");
    detalhe4.replace(62, 8, "00000077");
    trailer5.replace(394, 6, "000005");
    const std::string tres =
        Write("tres.ret", header + "\r\n" + detalhe + "\r\n" + detalhe3 + "\r\n" + detalhe4 + "\r\n" + trailer5);
    ASSERT_EQ(Slips({"--bank", "341", "--return", tres, "--report", Path("novo/tres.txt")}), 0) << err_.str();
    EXPECT_EQ(out_.str(), Path("novo/tres.txt") + ": 3 slip(s) read from " + tres + " (CNAB400)\n");
    // The same return read whole by TbkCobranca and reported in one go is the reference that the
    // command's streamed report must equal byte for byte.
    TbkCobranca inteira(nullptr);
    inteira.NomeArquivo = tres;
    ASSERT_TRUE(inteira.LerRetorno());
    WriteTextFile(Path("inteiro.txt"), inteira.GerarRelatorio()->Lines(), TextEncoding::Utf8, true);
    EXPECT_EQ(ReadFileBytes(Path("novo/tres.txt")), ReadFileBytes(Path("inteiro.txt")));
  }

  // Not whole: cut inside a record, before its trailer, a record lost or one character short in the middle.
  // Refused naming the line, and no report of part of the slips.
  std::string detalhe3 = detalhe;
  // Sequence 3 and 4 versions, used below to build the damaged files.
  detalhe3.replace(394, 6, "000003");
  std::string trailer4 = trailer;
  trailer4.replace(394, 6, "000004");
  const struct {
    const char* Nome;
    std::string Bytes;
    std::string Motivo;
  } danificados[] = {
      {"cortado.ret", header + "\r\n" + detalhe + "\r\n" + detalhe3.substr(0, 200),
       "linha 3: tem 200 posições, não 400"},
      {"sem-trailer.ret", header + "\r\n" + detalhe + "\r\n" + detalhe3 + "\r\n",
       "linha 3: o último registro não é o trailer do arquivo (tipo 9)"},
      {"sem-detalhe.ret", header + "\r\n" + detalhe3 + "\r\n" + trailer4 + "\r\n",
       "linha 2: número sequencial \"000003\", esperado 2"},
      {"curta.ret",
       header + "\r\n" + detalhe.substr(0, 150) + detalhe.substr(151) + "\r\n" + detalhe3 + "\r\n" + trailer4 + "\r\n",
       "linha 2: tem 399 posições, não 400"},
  };
  for (const auto& d : danificados) {
    const std::string arquivo = Write(d.Nome, d.Bytes);
    EXPECT_EQ(Slips({"--bank", "341", "--return", arquivo, "--report", Path("r.txt")}), 1);
    // Every fault gives the same message around its reason, and no report is made of the slips
    // read before it.
    ExpectError("Retorno " + arquivo + " danificado ou incompleto, " + d.Motivo + ". Nenhum título foi lido");
    EXPECT_EQ(out_.str(), "");
  }
  EXPECT_FALSE(fs::exists(Path("r.txt")));

  // Bytes that are no return: a first line of 400 of them names no bank.
  std::string bytes;
  // Each line is exactly 400 bytes, so the line length passes and the refusal can only come from
  // the content.
  for (int i = 0; i < 400; ++i)
    bytes += static_cast<char>(0xC0 + (i * 7) % 60);
  const std::string lixo = Write("lixo.ret", bytes + "\r\n" + bytes + "\r\n" + bytes + "\r\n");
  EXPECT_EQ(Slips({"--bank", "341", "--return", lixo, "--report", Path("r.txt")}), 1);
  ExpectError(lixo + " não é um arquivo de retorno de cobrança com layout CNAB400");
  // None of the refusals leaves r.txt.
  EXPECT_FALSE(fs::exists(Path("r.txt")));
}

} // namespace
