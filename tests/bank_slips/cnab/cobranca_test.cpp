// The collection component: the dispatch of remittance and return to the bank's module, the detection of a
// return's layout, the files' code page and line ends, and the report.

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <random>

#include "bk_fixture.h"
#include "cnab_fixture.h"
#include "platform/sys/encoding.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/format.h"
#include "platform/sys/textfile.h"
#include "tests/fixtures/disk_full.h"

namespace kelda {
namespace {

using namespace bk_teste;

// A module of its own for a while: it writes two lines, one with accents, and answers what it is told;
// its reader records that it ran.
bool gResposta = true;
// Counts the calls that reach the test module's reader; SetUp puts it back to zero, so each test
// counts only its own reads.
int gLeituras = 0;
// The record count the test module's reader was last handed, so a test can tell which lines of a
// file became records.
int gRegistros = 0;

// Bank 998's module, kept in the registry only while a test of this fixture runs. Its writer
// always gives the same two lines, and both it and its reader return whatever gResposta holds.
class TbkBanco998 : public TbkModuloBanco {
public:
  const char* ClassName() const override { return "TbkBanco998"; }
  std::string GetNomeBanco() const override { return "Banco de Teste"; }
  // The list is cleared first so the file holds only these two lines. The accented text checks the
  // conversion to ANSI, and the empty second line checks that an empty line still gets its CR LF.
  bool GerarRemessa(TbkCobranca&, TStringList& Remessa) const override {
    Remessa.Clear();
    Remessa.Add("Remessa de Ação");
    Remessa.Add("");
    return gResposta;
  }
  // The slip is added even when gResposta is false, so a false answer is the module's own verdict
  // and does not depend on whether anything was read.
  bool LerRetorno(TbkCobranca& ACobranca, const TStringList& Retorno) const override {
    ++gLeituras;
    gRegistros = Retorno.Count();
    TbkTitulo t(nullptr);
    t.NossoNumero = "1";
    ACobranca.Titulos().Add(t);
    return gResposta;
  }
};

// A module with no file operations at all.
class TbkBanco997 : public TbkModuloBanco {
public:
  // Overrides nothing but its name, so both file operations fall to the base module. The tests
  // expect the "não está disponível" refusals for bank 997 from them.
  const char* ClassName() const override { return "TbkBanco997"; }
};

class Cobranca : public BancosRegistrados {
protected:
  // Both classes are registered here and removed in TearDown, so codes 998 and 997 resolve only
  // inside this fixture. The globals are reset because they outlive each test.
  void SetUp() override {
    RegistrarClasseBanco<TbkBanco998>();
    RegistrarClasseBanco<TbkBanco997>();
    gResposta = true;
    gLeituras = 0;
  }
  void TearDown() override {
    RemoverClasseBanco("TbkBanco998");
    RemoverClasseBanco("TbkBanco997");
  }
  // A slip that carries nothing but its bank code, which is all the dispatch looks at before a
  // module is chosen.
  void Titulo(const std::string& ABanco) {
    TbkTitulo t(nullptr);
    t.Cedente.ContaBancaria.Banco.SetCodigo(ABanco);
    cobranca.Titulos().Add(t);
  }
  // Returns the refusal's message, or "(no error)" when GerarRemessa returns without throwing,
  // whether it answered true or false.
  std::string ErroRemessa() {
    try {
      cobranca.GerarRemessa();
    } catch (const Exception& e) {
      return e.Message;
    }
    return "(no error)";
  }
  // The bytes are written to the fixture's file before the read, so each call reads exactly the
  // file it was given.
  std::string ErroRetorno(const std::string& ABytes) {
    WriteFileBytes(cobranca.NomeArquivo, ABytes);
    try {
      cobranca.LerRetorno();
    } catch (const Exception& e) {
      return e.Message;
    }
    return "(no error)";
  }
  PastaTemporaria pasta;
  TbkCobranca cobranca{nullptr};
};

TEST_F(Cobranca, RemittanceDispatchAndRefusals) {
  cobranca.NomeArquivo = pasta.Arquivo("remessa.txt");
  // With an empty list the component refuses before any bank is looked up.
  EXPECT_EQ(ErroRemessa(), "Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia");

  const struct {
    const char* Banco;
    const char* Mensagem;
  } casos[] = {
      {"999", "Processamento de arquivos remessa / retorno para o banco 999 não está disponível"},
      {"", "Processamento de arquivos remessa / retorno para o banco 000 não está disponível"},
      {"997", "A geração de arquivo remessa para o banco 997 não está disponível"},
      {"001", "Geração de arquivo remessa não está disponível para o banco 001 - Banco do Brasil SA"},
      {"275", "Geração de arquivo remessa não está disponível para o banco 356 - Banco Real S.A."},
  };
  for (const auto& c : casos) {
    cobranca.Titulos().Clear();
    Titulo(c.Banco);
    EXPECT_EQ(ErroRemessa(), c.Mensagem);
    // Every refusal comes before the file is opened, so no file is ever created at the name.
    EXPECT_FALSE(std::filesystem::exists(cobranca.NomeArquivo));
  }

  // A module that answers false leaves no file; bank 237 is one.
  cobranca.Titulos().Clear();
  // Bank 237's module answers false without throwing. The 998 case then repeats this with
  // gResposta false and checks that no file appears.
  Titulo("237");
  EXPECT_FALSE(cobranca.GerarRemessa());
  gResposta = false;
  cobranca.Titulos().Clear();
  Titulo("998");
  EXPECT_FALSE(cobranca.GerarRemessa());
  EXPECT_FALSE(std::filesystem::exists(cobranca.NomeArquivo));
}

TEST_F(Cobranca, RemittanceIsAnsiWithCrLfAfterEveryLine) {
  cobranca.NomeArquivo = pasta.Arquivo("remessa.txt");
  // The earlier file is longer than the new one, so a file written over in place would keep a
  // tail; the exact bytes expected show it is replaced whole.
  WriteFileBytes(cobranca.NomeArquivo, "an older file, longer than the new one\r\n");
  Titulo("998");
  // A test remittance keeps its movement type. Every other type, returns included, is set to
  // tmRemessa by the write.
  cobranca.TipoMovimento = tmRemessaTeste;
  EXPECT_TRUE(cobranca.GerarRemessa());
  EXPECT_EQ(ReadFileBytes(cobranca.NomeArquivo), "Remessa de A\xE7\xE3o\r\n\r\n");
  EXPECT_EQ(cobranca.TipoMovimento, tmRemessaTeste);
  for (TTipoMovimento m : {tmRetorno, tmRetornoTeste, tmOutro, tmRemessa}) {
    cobranca.TipoMovimento = m;
    cobranca.GerarRemessa();
    EXPECT_EQ(cobranca.TipoMovimento, tmRemessa);
  }
}

TEST_F(Cobranca, ARemittanceWhoseWriteFailsLeavesTheEarlierFile) {
  cobranca.NomeArquivo = pasta.Arquivo("remessa.txt");
  WriteFileBytes(cobranca.NomeArquivo, "the earlier remittance\r\n");
  Titulo("998");
  // The disk-full fixture makes the write fail and hands back the failure's message, which must
  // name the remittance file.
  const std::string falha = fixtures::WriteWithRoomFor(8, [&] { cobranca.GerarRemessa(); });
  EXPECT_THAT(falha, ::testing::HasSubstr(cobranca.NomeArquivo));
  EXPECT_EQ(ReadFileBytes(cobranca.NomeArquivo), "the earlier remittance\r\n");
  // One entry in the folder means the partial write left no temporary file beside the earlier one.
  EXPECT_EQ(
      std::distance(std::filesystem::directory_iterator(std::filesystem::path(cobranca.NomeArquivo).parent_path()),
                    std::filesystem::directory_iterator()),
      1)
      << "no temporary is left beside it";
}

// Slips made when the writer asks for them, each freed at the next call: a writer that kept one would read
// freed memory. The n-th (from 0) is AFazer(n).
class TitulosGerados : public TbkFonteTitulos {
public:
  // Proximo frees the slip it made last before making the next, and frees it again at the end, so
  // at most one slip is alive at a time. FDados counts the slips made; it is raised before AFazer
  // runs, so a slip whose making throws still counts.
  TitulosGerados(int AQuantidade, std::function<std::unique_ptr<TbkTitulo>(int)> AFazer)
      : FQuantidade(AQuantidade), FFazer(std::move(AFazer)) {}
  TbkTitulo* Proximo() override {
    FAtual.reset();
    if (FDados == FQuantidade)
      return nullptr;
    FAtual = FFazer(FDados++);
    return FAtual.get();
  }
  int Dados() const { return FDados; }

private:
  int FQuantidade;
  std::function<std::unique_ptr<TbkTitulo>(int)> FFazer;
  std::unique_ptr<TbkTitulo> FAtual;
  int FDados = 0;
};

// Slip n of a remittance every writer takes.
std::unique_ptr<TbkTitulo> TituloDeRemessa(const std::string& ABanco, int n) {
  // TituloParaBoleto gives the slip its bank. The rest is filled per n so that every record
  // differs. Raw currency is in ten-thousandths: slip 1 is worth (100000 + 37) × 100 = 10003700
  // raw, that is 1.000,37.
  auto t = TituloParaBoleto(ABanco);
  t->Cedente.Nome = "Frigorífico Vale do Rio";
  t->Cedente.TipoInscricao = tiPessoaJuridica;
  t->Cedente.NumeroCPFCGC = "12345678000195";
  t->SeuNumero = "NF-" + std::to_string(n);
  t->NossoNumero = std::to_string(10000000 + n);
  t->NumeroDocumento = std::to_string(n + 1);
  t->DataDocumento = EncodeDate(2026, 12, 1);
  t->ValorDocumento = Currency::FromRaw((100000 + n * 37LL) * 100);
  t->EspecieDocumento = edDuplicataMercantil;
  t->Sacado.TipoInscricao = tiPessoaJuridica;
  t->Sacado.NumeroCPFCGC = "98765432000110";
  t->Sacado.Nome = "Açougue São João " + std::to_string(n);
  t->Sacado.Endereco.Rua = "Rua das Palmeiras";
  t->Sacado.Endereco.Cidade = "Ribeirão Preto";
  t->Sacado.Endereco.Estado = "SP";
  t->Sacado.Endereco.CEP = "14010100";
  return t;
}

// Both files get the same number, date and layout, so the two outputs can be compared byte for
// byte.
void DadosDoArquivo(TbkCobranca& ACobranca, TLayoutArquivo ALayout) {
  ACobranca.NumeroArquivo = 42;
  ACobranca.DataArquivo = EncodeDateTime(2026, 12, 16, 10, 30, 0, 0);
  ACobranca.LayoutArquivo = ALayout;
}

// Slips taken one at a time make the file the list makes, record for record, and never enter the list.
TEST_F(Cobranca, ARemittanceOfSlipsTakenOneAtATimeIsTheListsFile) {
  const struct {
    const char* Banco;
    TLayoutArquivo Layout;
    // Five slips in 400 positions make header, five details and trailer, 7 records. In 240
    // positions they make 14: two file records, two batch records, and two records for each slip.
    int Registros; // for five slips
  } casos[] = {{"341", laCNAB400, 7}, {"653", laCNAB400, 7}, {"104", laCNAB400, 7}, {"104", laCNAB240, 14}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.Banco) + (c.Layout == laCNAB240 ? " CNAB240" : " CNAB400"));
    TbkCobranca lista(nullptr);
    DadosDoArquivo(lista, c.Layout);
    for (int n = 0; n < 5; ++n)
      lista.Titulos().Insert(n, TituloDeRemessa(c.Banco, n));
    lista.NomeArquivo = pasta.Arquivo("lista.rem");
    ASSERT_TRUE(lista.GerarRemessa());

    TbkCobranca umPorUm(nullptr);
    DadosDoArquivo(umPorUm, c.Layout);
    TitulosGerados titulos(5, [&](int n) { return TituloDeRemessa(c.Banco, n); });
    umPorUm.NomeArquivo = pasta.Arquivo("um-por-um.rem");
    ASSERT_TRUE(umPorUm.GerarRemessa(titulos));
    // All five slips were drawn from the source, and none of them entered the component's own
    // list.
    EXPECT_EQ(titulos.Dados(), 5);
    EXPECT_EQ(umPorUm.Titulos().Count(), 0);
    EXPECT_EQ(ReadTextFileLines(umPorUm.NomeArquivo).size(), static_cast<std::size_t>(c.Registros));
    EXPECT_EQ(ReadFileBytes(umPorUm.NomeArquivo), ReadFileBytes(lista.NomeArquivo));
  }
}

// A slip refused part-way, by the writer or by the source, leaves the earlier file as it was and no
// temporary; so does a source that refuses a slip the writer never asked for, since the file is kept only
// once every slip is taken.
TEST_F(Cobranca, ASlipRefusedPartWayLeavesTheEarlierFile) {
  // Slip 2 belongs to bank 104 while the file is written for 341.
  const auto outroBanco = [](int n) { return TituloDeRemessa(n == 2 ? "104" : "341", n); };
  const auto negativo = [](int n) {
    auto t = TituloDeRemessa("341", n);
    // -105000 raw is -10,50. The refusal shows it as "-1050", the value in cents, for the field at
    // positions 127 to 139.
    if (n == 2)
      t->ValorDocumento = Currency::FromRaw(-105000);
    return t;
  };
  // Throws when the third slip (n = 2) is made. With bank 998, whose writer never asks for slips,
  // the refusal can only come from the component drawing the source to its end.
  const auto recusa = [](const std::string& ABanco) {
    return [ABanco](int n) -> std::unique_ptr<TbkTitulo> {
      if (n == 2)
        throw Exception("slip 3 refused");
      return TituloDeRemessa(ABanco, n);
    };
  };
  const struct {
    int Quantidade;
    std::function<std::unique_ptr<TbkTitulo>(int)> Fazer;
    const char* Erro;
  } casos[] = {
      {5, outroBanco, "Titulo não pertence ao banco 341"},
      {5, negativo, "Campo Valor do título, posições 127 a 139: \"-1050\" é negativo"},
      {5, recusa("341"), "slip 3 refused"},
      {5, recusa("998"), "slip 3 refused"}, // a module that reads no slips
      {0, recusa("341"), "Não há títulos para gerar arquivo remessa"},
  };
  DadosDoArquivo(cobranca, laCNAB400);
  cobranca.NomeArquivo = pasta.Arquivo("remessa.txt");
  // The earlier file is written once. Every case must leave it byte for byte and be the folder's
  // only entry.
  WriteFileBytes(cobranca.NomeArquivo, "the earlier remittance\r\n");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Erro);
    TitulosGerados titulos(c.Quantidade, c.Fazer);
    try {
      cobranca.GerarRemessa(titulos);
      ADD_FAILURE() << "no refusal";
    } catch (const Exception& e) {
      EXPECT_THAT(e.Message, ::testing::HasSubstr(c.Erro));
    }
    EXPECT_EQ(ReadFileBytes(cobranca.NomeArquivo), "the earlier remittance\r\n");
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(std::filesystem::path(cobranca.NomeArquivo).parent_path()),
                      std::filesystem::directory_iterator()),
        1);
  }
}

// The module is handed the file's records: the empty lines a download ends with are line ends, not records
// (the modules refuse a file that is not whole). A file of other bytes is named as no return at all.
TEST_F(Cobranca, FinalEmptyLinesAreNoRecordsAndOtherBytesNoReturn) {
  cobranca.NomeArquivo = pasta.Arquivo("retorno.ret");
  // Record 1 of a 400-position return: the return marker at position 1 and bank 998 at position 77
  // send it to the test module.
  const std::string h400 = Registro(400, {{1, "02RETORNO01COBRANCA"}, {77, "998"}});
  const std::string d400 = Registro(400, {{1, "1"}});
  // The list's trailing "" ends in a CR LF of its own, so the file ends with an empty line. That
  // line is not handed on, and the module gets three records.
  EXPECT_EQ(ErroRetorno(BytesArquivo({h400, d400, d400, ""})), "(no error)");
  EXPECT_EQ(gRegistros, 3);
  // Two records after the trailing empty lines are dropped are too few to read. The module is
  // never called and no error is raised.
  EXPECT_EQ(ErroRetorno(BytesArquivo({h400, d400, "", ""})), "(no error)");
  EXPECT_EQ(gLeituras, 1) << "two records and two line ends are too few to read";
  EXPECT_EQ(ErroRetorno(BytesArquivo({h400, "", d400, d400})), "(no error)");
  EXPECT_EQ(gRegistros, 4) << "an empty line before the end is a record, for the module to refuse";

  // A fixed seed gives the same random bytes on every run.
  std::mt19937 gerador(48);
  std::string aleatorio;
  for (int i = 0; i < 4000; ++i)
    aleatorio += static_cast<char>(gerador() % 256);
  // A 400-byte line and a 240-byte line are added, so the lines' widths alone cannot make the
  // bytes pass as a return.
  for (const std::string& linha : {aleatorio.substr(0, 400), aleatorio.substr(400, 240)})
    aleatorio += "\r\n" + linha; // lines of a layout's width do not make it a return
  EXPECT_THAT(ErroRetorno(aleatorio), ::testing::HasSubstr(" não é um arquivo de retorno de cobrança"));
}

TEST_F(Cobranca, ReturnLayoutDetection) {
  cobranca.NomeArquivo = pasta.Arquivo("retorno.ret");
  const std::string r400 = Registro(400, {{1, "02RETORNO01COBRANCA"}, {77, "998"}});
  const std::string r240 = Registro(240, {{1, "998"}, {143, "2"}});
  const std::string t400 = Registro(400, {{1, "9"}});
  const std::string t240 = Registro(240, {{8, "9"}});

  // A 240-position header with "3" at position 143 is refused; r240 carries "2" there and is
  // accepted. The detected layout is stored even though the file is refused.
  EXPECT_EQ(ErroRetorno(BytesArquivo({Registro(240, {{1, "998"}, {143, "3"}}), r240, r240})),
            cobranca.NomeArquivo + " não é um arquivo de retorno de cobrança com layout CNAB240");
  EXPECT_EQ(cobranca.LayoutArquivo, laCNAB240);
  EXPECT_EQ(ErroRetorno(BytesArquivo({Registro(400, {{1, "02REMESSA01COBRANCA"}, {77, "998"}}), r400, r400})),
            cobranca.NomeArquivo + " não é um arquivo de retorno de cobrança com layout CNAB400");
  EXPECT_EQ(cobranca.LayoutArquivo, laCNAB400);
  // A first line of 399 positions fits neither layout, and the layout is set to laOutro.
  EXPECT_EQ(ErroRetorno(BytesArquivo({std::string(399, ' '), r400, r400})),
            cobranca.NomeArquivo + " não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400");
  EXPECT_EQ(cobranca.LayoutArquivo, laOutro);
  // Both layouts' banks are read from their headers: 999 has no module, and 997 has a module with
  // no reader.
  EXPECT_EQ(ErroRetorno(BytesArquivo({Registro(400, {{1, "02RETORNO01COBRANCA"}, {77, "999"}}), r400, t400})),
            "Processamento de arquivos remessa / retorno para o banco 999 não está disponível");
  EXPECT_EQ(ErroRetorno(BytesArquivo({Registro(240, {{1, "997"}, {143, "2"}}), r240, t240})),
            "O processamento de arquivo retorno do banco 997 não está disponível");

  const std::string ausente = pasta.Arquivo("nenhum.ret");
  cobranca.NomeArquivo = ausente;
  // A slip already in the list shows that a missing file still empties the list before it is
  // refused.
  cobranca.Titulos().Add(TbkTitulo(nullptr));
  try {
    cobranca.LerRetorno();
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message, "O arquivo " + ausente + " não foi localizado");
  }
  EXPECT_EQ(cobranca.Titulos().Count(), 0) << "the list is emptied before any check";
}

TEST_F(Cobranca, ReturnOfTwoLinesIsNothingToRead) {
  cobranca.NomeArquivo = pasta.Arquivo("curto.ret");
  // The slip, layout and movement type set here show what a file too short to read changes and
  // leaves alone.
  cobranca.Titulos().Add(TbkTitulo(nullptr));
  cobranca.LayoutArquivo = laCNAB240;
  cobranca.TipoMovimento = tmRemessa;
  WriteFileBytes(cobranca.NomeArquivo,
                 BytesArquivo({Registro(400, {{1, "02RETORNO01COBRANCA"}, {77, "998"}}), Registro(400, {{1, "9"}})}));
  // Two lines give false without throwing and without calling the module. The list is emptied, but
  // the layout and movement type keep their earlier values.
  EXPECT_FALSE(cobranca.LerRetorno());
  EXPECT_EQ(cobranca.Titulos().Count(), 0);
  EXPECT_EQ(cobranca.LayoutArquivo, laCNAB240);
  EXPECT_EQ(cobranca.TipoMovimento, tmRemessa);
  EXPECT_EQ(gLeituras, 0);
}

TEST_F(Cobranca, ReturnAnswersWhatTheModuleRead) {
  cobranca.NomeArquivo = pasta.Arquivo("retorno.ret");
  const std::string r240 = Registro(240, {{1, "998"}, {143, "2"}});
  WriteFileBytes(cobranca.NomeArquivo, BytesArquivo({r240, r240, Registro(240, {{8, "9"}})}));
  // A read the module accepts sets the movement type to tmRetorno.
  EXPECT_TRUE(cobranca.LerRetorno());
  EXPECT_EQ(cobranca.TipoMovimento, tmRetorno);
  gResposta = false;
  // The module is called both times, as the count of 2 shows. Its false answer is passed on even
  // though it added a slip.
  EXPECT_FALSE(cobranca.LerRetorno()) << "the module read nothing";
  EXPECT_EQ(gLeituras, 2);
  // Bank 237 reads no returns: false, not true.
  WriteFileBytes(cobranca.NomeArquivo, BytesArquivo({Registro(400, {{1, "02RETORNO01COBRANCA"}, {77, "237"}}),
                                                     std::string(400, ' '), Registro(400, {{1, "9"}})}));
  // A 237 return of three records reaches a module with no reader and gives false.
  EXPECT_FALSE(cobranca.LerRetorno());
}

TEST_F(Cobranca, ReturnIsReadByTheByteOrderMarkWithAnyLineEnd) {
  // The same 341 return as UTF-8 with LF, UTF-16 with CR, and ANSI with CR LF: a name with accents keeps
  // every field at its position.
  std::string header =
      Registro(400, {{1, "02RETORNO01COBRANCA"}, {47, "A##O"}, {77, "341"}, {95, "161226"}, {109, "00007"}});
  // Offset 47 is position 48, the first "#". The header is now 402 bytes, so its last six bytes
  // are still positions 395 to 400.
  header.replace(47, 2, "ÇÃ");
  std::string detalhe = Registro(400, {{1, "1"},
                                       {109, "06"},
                                       {153, "0000000000100"},
                                       {176, Zeros(13)},
                                       {215, Zeros(52)},
                                       {267, Zeros(26)},
                                       {296, "161226"},
                                       {325, "JO#O"}});
  // Offset 326 is position 327, the "#" of "JO#O".
  detalhe.replace(326, 1, "Ã");
  const std::string trailer = Registro(400, {{1, "9"}, {395, "000003"}});
  // Records numbered 1, 2 and 3 at positions 395 to 400, as a 341 return numbers them.
  header.replace(header.size() - 6, 6, "000001");
  detalhe.replace(detalhe.size() - 6, 6, "000002");
  // UTF-8 with its byte order mark and LF with no final line end; UTF-16 little-endian with CR;
  // ANSI with no mark and CR LF. All three must decode to the same 400-position records.
  std::string utf8 = "\xEF\xBB\xBF" + header + "\n" + detalhe + "\n" + trailer;
  std::string utf16 = "\xFF\xFE" + Utf8ToUtf16Bytes(header + "\r" + detalhe + "\r" + trailer + "\r");
  std::string ansi = Utf8ToAnsi(header + "\r\n" + detalhe + "\r\n" + trailer + "\r\n");
  cobranca.NomeArquivo = pasta.Arquivo("retorno.ret");
  for (const std::string* bytes : {&utf8, &utf16, &ansi}) {
    WriteFileBytes(cobranca.NomeArquivo, *bytes);
    ASSERT_TRUE(cobranca.LerRetorno());
    ASSERT_EQ(cobranca.Titulos().Count(), 1);
    // Positions 109 to 113 give the file number 7. The 13 digits at 153 give 100 cents, that is
    // 1,00.
    EXPECT_EQ(cobranca.NumeroArquivo, 7);
    EXPECT_EQ(cobranca.Titulos().Items(0).Cedente.Nome, "AÇÃO");
    EXPECT_EQ(cobranca.Titulos().Items(0).ValorDocumento, Currency(1));
    // The payer's name keeps its padding up to the field's width: four letters and 26 blanks, 30
    // positions from 325 to 354.
    EXPECT_EQ(cobranca.Titulos().Items(0).Sacado.Nome, "JOÃO" + std::string(26, ' '));
  }
}

// --- the report ------------------------------------------------------------------------------------------------

std::vector<std::string> Linhas(const TbkCobranca& ACobranca) {
  // The report is built fresh on each call, and only its lines are kept.
  const auto relatorio = ACobranca.GerarRelatorio();
  return relatorio->Lines();
}

TEST_F(Cobranca, ReportWithoutSlipsHasTheFileBlockOnly) {
  // The report only prints the name, so the file need not exist.
  cobranca.NomeArquivo = "/tmp/retorno.ret";
  cobranca.NumeroArquivo = 17;
  cobranca.DataArquivo = EncodeDate(2026, 12, 16);
  const std::string igual(80, '=');
  // A new component prints CNAB400 and Retorno. A date with no time prints without one, and the
  // block is nine lines between two rules of 80 "=".
  EXPECT_EQ(Linhas(cobranca),
            (std::vector<std::string>{igual, "", "Nome do arquivo  : /tmp/retorno.ret", "Número do arquivo: 17",
                                      "Data do arquivo  : 16/12/2026", "Layout do arquivo: CNAB400",
                                      "Tipo de movimento: Retorno", "", igual}));
  // With a time of day the date line adds hh:mm:ss. Each layout and movement pair prints its own
  // text.
  cobranca.DataArquivo = EncodeDateTime(2026, 12, 16, 9, 5, 7, 0);
  const struct {
    TLayoutArquivo Layout;
    TTipoMovimento Movimento;
    const char* LinhaLayout;
    const char* LinhaMovimento;
  } casos[] = {{laCNAB240, tmRemessa, "Layout do arquivo: CNAB240", "Tipo de movimento: Remessa"},
               {laOutro, tmRemessaTeste, "Layout do arquivo: Outro", "Tipo de movimento: Remessa - Teste"},
               {laCNAB400, tmRetornoTeste, "Layout do arquivo: CNAB400", "Tipo de movimento: Retorno - Teste"},
               {laCNAB400, tmOutro, "Layout do arquivo: CNAB400", "Tipo de movimento: Outro"}};
  for (const auto& c : casos) {
    cobranca.LayoutArquivo = c.Layout;
    cobranca.TipoMovimento = c.Movimento;
    const auto linhas = Linhas(cobranca);
    ASSERT_EQ(linhas.size(), 9u);
    EXPECT_EQ(linhas[4], "Data do arquivo  : 16/12/2026 09:05:07");
    EXPECT_EQ(linhas[5], c.LinhaLayout);
    EXPECT_EQ(linhas[6], c.LinhaMovimento);
  }
}

TEST_F(Cobranca, ReportOfAPaidSlip) {
  TbkTitulo t(nullptr);
  t.TipoOcorrencia = toRetornoLiquidado;
  // A blank motive prints no "Motivo rejeição" line, unlike the "099" of the last case below.
  t.MotivoRejeicaoComando = "  ";
  t.SeuNumero = "PED-1001";
  t.NossoNumero = "12345678";
  t.Carteira = "109";
  t.DataVencimento = EncodeDate(2026, 12, 15);
  t.DataOcorrencia = EncodeDate(2026, 12, 16);
  t.DataCredito = EncodeDate(2026, 12, 17);
  // 12345000 raw is 1.234,50. The expected credit of 1.218,28 is 1.234,50 − 2,50 − 5,00 − 10,00 +
  // 0,41 + 0,99 − 0,12; the IOF of 0,38 is not among those terms.
  t.ValorDocumento = Currency::FromRaw(12345000);
  t.ValorDespesaCobranca = Currency::FromRaw(25000);
  t.ValorAbatimento = Currency(5);
  t.DataDesconto = EncodeDate(2026, 12, 10);
  t.ValorDesconto = Currency(10);
  t.ValorMoraJuros = Currency::FromRaw(4100);
  t.ValorOutrosCreditos = Currency::FromRaw(9900);
  t.ValorIOF = Currency::FromRaw(3800);
  t.ValorOutrasDespesas = Currency::FromRaw(1200);
  t.Cedente.TipoInscricao = tiPessoaJuridica;
  t.Cedente.Nome = "FRIGORIFICO";
  t.Cedente.NumeroCPFCGC = "12345678000195";
  // The code is expected to print trimmed, as "12345-7", with its digit joined by a dash.
  t.Cedente.CodigoCedente = " 12345 ";
  t.Cedente.DigitoCodigoCedente = "7";
  t.Cedente.ContaBancaria.Banco.SetCodigo("341");
  t.Cedente.ContaBancaria.CodigoAgencia = "0057 ";
  t.Cedente.ContaBancaria.NumeroConta = "12345";
  t.Cedente.ContaBancaria.DigitoConta = "7";
  t.Cedente.ContaBancaria.ImprimirDigitoBoleto = 1;
  t.Sacado.Nome = "ACAO";
  t.Sacado.NumeroCPFCGC = "12345678901";
  t.Sacado.Endereco.Rua = "Rua A";
  t.Sacado.Endereco.Numero = "10";
  t.Sacado.Endereco.Bairro = "Centro";
  t.Sacado.Endereco.Cidade = "Lins";
  t.Sacado.Endereco.Estado = "SP";
  t.Sacado.Endereco.CEP = "16400000";
  t.Instrucoes.Add("Linha 1");
  t.Instrucoes.Add("Linha 2");
  cobranca.Titulos().Add(t);
  // The list's copy keeps the account's printing switches of a new slip.
  cobranca.Titulos().Items(0).Cedente.ContaBancaria.ImprimirDigitoBoleto = 1;

  const auto linhas = Linhas(cobranca);
  // The first nine lines are the file block already checked, so only the slip's block is compared.
  const std::vector<std::string> titulo(linhas.begin() + 9, linhas.end());
  EXPECT_EQ(titulo, (std::vector<std::string>{
                        "",
                        "Tipo ocorrência  : O título foi liquidado",
                        "Seu número       : PED-1001",
                        "Nosso número     : 12345678-0",
                        "Carteira         : 109",
                        "Data vencimento  : 15/12/2026",
                        "Data ocorrência  : 16/12/2026",
                        "Data crédito     : 17/12/2026",
                        "Valor documento  : 1.234,50",
                        "Despesa cobrança : 2,50",
                        "Valor abatimento : 5,00",
                        "Desconto até     : 10/12/2026",
                        "Vr. desconto/dia : 10,00",
                        "Valor mora/juros : 0,41",
                        "Outros acréscimos: 0,99",
                        "Valor IOF        : 0,38",
                        "Valor do crédito : 1.218,28",
                        "CEDENTE",
                        " Nome / CNPJ     : FRIGORIFICO / 12.345.678/0001-95",
                        " Banco/Ag./Conta : 341-7 - Banco Itaú S.A. / 0057 / 12345-7",
                        " Código cedente  : 12345-7",
                        "SACADO",
                        " Nome / CPF      : ACAO /    .123.456.789-01",
                        " Endereço        : Rua A 10  - Centro - Lins - SP - 16400-000",
                        "<INSTRUÇÕES>     :",
                        "Linha 1\r\nLinha 2\r\n",
                        "",
                        std::string(80, '-'),
                    }));
}

TEST_F(Cobranca, ReportBranchesOfDiscountInterestAndCredit) {
  // Each call replaces the list with one slip and keeps only the middle of its block, where the
  // amounts and their dates are printed.
  const auto linhasDe = [&](auto APreencher) {
    cobranca.Titulos().Clear();
    TbkTitulo t(nullptr);
    APreencher(t);
    cobranca.Titulos().Add(t);
    const auto linhas = Linhas(cobranca);
    return std::vector<std::string>(linhas.begin() + 11, linhas.end() - 6);
  };
  // Nothing but the value: no discount, interest or credit lines, whatever the dates hold.
  EXPECT_EQ(linhasDe([](TbkTitulo& t) {
              // A discount date with no discount and a negative interest print nothing.
              t.DataDesconto = EncodeDate(2026, 1, 1);
              t.ValorMoraJuros = Currency(-1);
            }),
            (std::vector<std::string>{"Valor documento  : 0,00"}));
  EXPECT_EQ(linhasDe([](TbkTitulo& t) {
              // A discount with no date prints "Valor desconto" rather than "Desconto até". 1500
              // raw interest prints as 0,15.
              t.ValorDesconto = Currency(3);
              t.DataMoraJuros = EncodeDate(2026, 1, 2);
              t.ValorMoraJuros = Currency::FromRaw(1500);
            }),
            (std::vector<std::string>{"Valor documento  : 0,00", "Valor desconto   : 3,00",
                                      "Juros a partir de: 02/01/2026", "Valor juros/dia  : 0,15"}));
  // A credit date prints the credit also when every amount is zero; a party of another kind prints its
  // number as stored.
  EXPECT_EQ(
      linhasDe([](TbkTitulo& t) {
        // The credit date brings in the credit line even though every amount is zero.
        t.DataCredito = EncodeDate(2026, 1, 3);
        t.DataProtesto = EncodeDate(2026, 1, 4);
        t.DataBaixa = EncodeDate(2026, 1, 5);
      }),
      (std::vector<std::string>{"Data crédito     : 03/01/2026", "Valor documento  : 0,00", "Valor do crédito : 0,00",
                                "Protestar em     : 04/01/2026", "Baixar em        : 05/01/2026"}));
  cobranca.Titulos().Clear();
  TbkTitulo t(nullptr);
  // This occurrence has no text of its own. The motive "099" is not blank and gets a line of its
  // own.
  t.TipoOcorrencia = toRetornoBaixaPorProtesto;
  t.MotivoRejeicaoComando = "099";
  // A party of type tiOutro prints its number as stored, with no CPF or CNPJ mask.
  t.Sacado.TipoInscricao = tiOutro;
  t.Sacado.Nome = "X";
  t.Sacado.NumeroCPFCGC = "123";
  cobranca.Titulos().Add(t);
  const auto linhas = Linhas(cobranca);
  EXPECT_EQ(linhas[10], "Tipo ocorrência  : Outra ocorrência não identificada");
  EXPECT_EQ(linhas[11], "Motivo rejeição  : 099");
  EXPECT_EQ(linhas[linhas.size() - 3], " Nome / Inscrição: X / 123");
}

TEST_F(Cobranca, ReportOccurrenceTexts) {
  // Both remittance and return occurrences are covered. Several of them, such as
  // toRemessaAlterarNumeroControle, fall to "Outra ocorrência não identificada".
  const std::pair<TTipoOcorrencia, const char*> casos[] = {
      {toRemessaRegistrar, "Registrar o título no banco"},
      {toRemessaAlterarNomeEnderecoSacado, "Alterar nome e endereço do sacado"},
      {toRemessaAlterarNumeroControle, "Outra ocorrência não identificada"},
      {toRemessaOutrasOcorrencias, "Outras ocorrências de remessa"},
      {toRetornoRegistroRecusado, "Registro do título foi recusado"},
      {toRetornoLiquidadoEmCartorio, "Outra ocorrência não identificada"},
      {toRetornoRecebimentoInstrucaoAlterarEnderecoSacado, "Recebimento instrução para alterar endereço do sacado"},
      {toRetornoRecebimentoInstrucaoDispensarJuros, "Recebimento de instrucão para dispensar juros"},
      {toRetornoAcertoDepositaria, "Outra ocorrência não identificada"},
      {toRetornoDebitoTarifas, "Débito de tarifas"},
      {toRetornoOutrasOcorrencias, "Outra ocorrência de retorno"},
  };
  for (const auto& [ocorrencia, texto] : casos) {
    cobranca.Titulos().Clear();
    TbkTitulo t(nullptr);
    t.TipoOcorrencia = ocorrencia;
    cobranca.Titulos().Add(t);
    // The occurrence's text is the eleventh line, the first after the file block and its blank
    // line.
    EXPECT_EQ(Linhas(cobranca)[10], std::string("Tipo ocorrência  : ") + texto);
  }
}

} // namespace

} // namespace kelda
