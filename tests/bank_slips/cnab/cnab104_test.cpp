// Bank 104's files of 240 and 400 positions: the remittances byte for byte against records written by hand
// from the layouts' positions, and the returns read from hand-written files.

#include <gtest/gtest.h>

#include "bk_fixture.h"
#include "cnab_fixture.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/textfile.h"

namespace kelda {
namespace {

using namespace bk_teste;

// Fills the issuer data both slips share. The records below show how each value is written: agency
// 1234 as "01234" in five positions, account 567890 as twelve zero-padded digits, and issuer code
// 123456 as "0000000000123456" in sixteen positions in the 240-position headers.
void Cedente(TbkTitulo& t) {
  t.Cedente.ContaBancaria.Banco.SetCodigo("104");
  // The accented name is written upper-case and without accents, padded to 30 positions:
  // "FRIGORIFICO ACAO LTDA" plus nine spaces.
  t.Cedente.Nome = "Frigorífico Ação Ltda";
  t.Cedente.TipoInscricao = tiPessoaJuridica;
  t.Cedente.NumeroCPFCGC = "12345678000195";
  t.Cedente.CodigoCedente = "123456";
  t.Cedente.ContaBancaria.CodigoAgencia = "1234";
  t.Cedente.ContaBancaria.DigitoAgencia = "5";
  t.Cedente.ContaBancaria.NumeroConta = "567890";
  t.Cedente.ContaBancaria.DigitoConta = "1";
  // Portfolio "14" shows up as-is at position 107 of the 400-position detail, and the 400-position
  // return reads it back from the same place.
  t.Carteira = "14";
}

// The first slip leaves TipoOcorrencia at its default, which both the P and Q segments and the
// 400-position detail write as movement code 01.
void Titulo1(TbkTitulo& t) {
  Cedente(t);
  t.SeuNumero = "PED-1001";
  // Eight digits, widened to "00012345678" (11 positions) in segment P and to "0012345678" (10
  // positions) in the 400-position detail.
  t.NossoNumero = "12345678";
  t.DataVencimento = EncodeDate(2026, 12, 15);
  // The raw value carries four decimals, so 12345000 is 1,234.50. It is written in cents, 123450,
  // zero-padded to 15 positions in segment P and to 13 positions in the 400-position detail.
  t.ValorDocumento = Currency::FromRaw(12345000);
  t.EspecieDocumento = edDuplicataMercantil;
  t.DataDocumento = EncodeDate(2026, 11, 30);
  // FromRaw(4100) is 0.41 and becomes "000000000000041". With no DataMoraJuros set, segment P
  // writes code 1 and eight zeros for the interest date.
  t.ValorMoraJuros = Currency::FromRaw(4100);
  // Ten days after the due date, so segment P writes protest code 1 and term "10" at positions 221
  // and 222.
  t.DataProtesto = EncodeDate(2026, 12, 25);
  // Only the first instruction reaches the 400-position detail. It is upper-cased, stripped of
  // accents and padded to 30 positions at position 77.
  t.Instrucoes.Add("Não receber após o vencimento");
  t.Instrucoes.Add("Juros de mora");
  // An individual payer is written as type 1 with a 15-digit CPF ("000012345678901") in segment Q.
  // In the 400-position detail it is type "01" with 14 digits.
  t.Sacado.TipoInscricao = tiPessoaFisica;
  t.Sacado.NumeroCPFCGC = "12345678901";
  t.Sacado.Nome = "Ação Única Ltda";
  // Street, number and complement are joined with single spaces into one 40-position field: "RUA
  // DAS FLORES 120 SALA 3".
  t.Sacado.Endereco.Rua = "Rua das Flores";
  t.Sacado.Endereco.Numero = "120";
  t.Sacado.Endereco.Complemento = "Sala 3";
  t.Sacado.Endereco.Bairro = "Centro";
  t.Sacado.Endereco.CEP = "01310100";
  t.Sacado.Endereco.Cidade = "São Paulo";
  t.Sacado.Endereco.Estado = "SP";
}

// The second slip sets the choices the first leaves at default, so the two P/Q pairs differ in
// nearly every optional field.
void Titulo2(TbkTitulo& t) {
  Cedente(t);
  // This occurrence is written as movement code 31 in the second P and Q segments.
  t.TipoOcorrencia = toRemessaAlterarNomeEnderecoSacado;
  t.EmissaoBoleto = ebBancoEmite;
  t.SeuNumero = "77";
  // Ten digits, widened to "09876543210" in segment P and written as-is in the 400-position
  // detail.
  t.NossoNumero = "9876543210";
  t.DataVencimento = EncodeDate(2027, 1, 5);
  // 899000 raw is 89.90, written as 8990 cents.
  t.ValorDocumento = Currency::FromRaw(899000);
  t.EspecieDocumento = edRecibo;
  t.AceiteDocumento = adSim;
  // AceiteDocumento adSim appears as "A" at position 109 of segment P, where the first slip has
  // "N".
  t.DataDocumento = EncodeDate(2026, 12, 1);
  t.DataMoraJuros = EncodeDate(2027, 1, 6); // no interest: the date is not written
  // The discount date goes to position 143 with discount code 1 at position 142. The first slip,
  // without one, has code 0 and zeros there.
  t.DataDesconto = EncodeDate(2026, 12, 31);
  // The plain constructor takes whole units: Currency(10) is written as 1000 cents at position
  // 151.
  t.ValorDesconto = Currency(10);
  // 0.38 of IOF, at positions 166 to 180.
  t.ValorIOF = Currency::FromRaw(3800);
  // 52500 raw is 5.25, written "000000000000525" as the abatement at position 181.
  t.ValorAbatimento = Currency::FromRaw(52500);
  // A protest date equal to the due date gives no term: segment P carries code 3 and "00" days.
  t.DataProtesto = EncodeDate(2027, 1, 5);
  // From 2027-01-05 to 2027-02-04 is 30 days. The 18:00 time of day does not raise the count:
  // segment P writes write-off code 1 and "030". The first slip, with no write-off date, has code
  // 2 and "000".
  t.DataBaixa = EncodeDateTime(2027, 2, 4, 18, 0, 0, 0);
  t.Sacado.TipoInscricao = tiPessoaJuridica;
  t.Sacado.NumeroCPFCGC = "98765432000110";
  t.Sacado.Nome = "Mercado Boa Vista";
  t.Sacado.Endereco.Rua = "Av. Brasil";
  t.Sacado.Endereco.Numero = "1500";
  // The district is cut to the field width: "JARDIM AMERICA " in the 15 positions of segment Q,
  // and "JARDIM AMERI" in the 12 positions of the 400-position detail.
  t.Sacado.Endereco.Bairro = "Jardim América do Sul";
  // A short postal code is filled with zeros on the right: "8900" becomes "89000000" in both
  // layouts.
  t.Sacado.Endereco.CEP = "8900";
  t.Sacado.Endereco.Cidade = "Ribeirão Preto";
  t.Sacado.Endereco.Estado = "MG";
}

// Each test gets a fresh TbkCobranca and temporary folder. The remittance builders reuse one file
// name, so a test can change its slips and generate again.
class Cnab104 : public BancosRegistrados {
protected:
  void SetUp() override {
    // This moment appears as "16122026" and "103015" in the 240-position file header, as
    // "16122026" in the batch header, and as "161226" in the 400-position header.
    cobranca.DataArquivo = EncodeDateTime(2026, 12, 16, 10, 30, 15, 0);
    // The file number appears as "000042" in the file header, "00000042" in the batch header and
    // "00042" in the 400-position header.
    cobranca.NumeroArquivo = 42;
  }
  // The slip is filled on the stack and handed to Titulos().Add. Later changes go through
  // Items(i), because the test reaches the stored slips that way rather than through this local.
  void Adicionar(void (*APreencher)(TbkTitulo&)) {
    TbkTitulo t(nullptr);
    APreencher(t);
    cobranca.Titulos().Add(t);
  }
  // Generation must report success. The bytes are checked for a final CR LF before they are
  // decoded and split, since splitting into lines would hide how the last line ends.
  std::vector<std::string> Remessa() {
    cobranca.NomeArquivo = pasta.Arquivo("remessa.txt");
    EXPECT_TRUE(cobranca.GerarRemessa());
    const std::string bytes = ReadFileBytes(cobranca.NomeArquivo);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << "the last line ends with CR LF too";
    return SplitLines(DecodeText(bytes));
  }
  // Generation must throw Exception with exactly this message. If it returns normally, ADD_FAILURE
  // records the miss. Any other exception type escapes and fails the test.
  void EsperarErro(const std::string& AMensagem) {
    cobranca.NomeArquivo = pasta.Arquivo("recusa.txt");
    try {
      cobranca.GerarRemessa();
      ADD_FAILURE() << "expected: " << AMensagem;
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message, AMensagem);
    }
    // A refused remittance must leave no file. The name differs from the one Remessa uses, so a
    // file kept from an earlier successful run cannot make this check fail.
    EXPECT_FALSE(std::filesystem::exists(cobranca.NomeArquivo));
  }
  PastaTemporaria pasta;
  TbkCobranca cobranca{nullptr};
};

// --- 240 positions ---------------------------------------------------------------------------------------------

std::string HeaderArquivo(const std::string& ASituacao = "") {
  // Records are given as pairs of a starting position and its text, with positions counted from 1
  // as in the layouts. ASituacao fills the 20 positions at 192, which a test remittance marks
  // "REMESSA-TESTE".
  return Registro(240, {{1, "104"},
                        {4, "0000"},
                        {8, "0"},
                        {18, "2"},
                        {19, "12345678000195"},
                        {33, "0000000000123456"},
                        {53, "01234"},
                        {58, "5"},
                        {59, "000000567890"},
                        {71, "1"},
                        {72, "7"},
                        {73, "FRIGORIFICO ACAO LTDA         "},
                        {103, "CAIXA ECONOMICA FEDERAL       "},
                        {143, "1"},
                        {144, "16122026"},
                        {152, "103015"},
                        {158, "000042"},
                        {164, "030"},
                        {167, "00000"},
                        {192, ASituacao}});
}

// The batch header repeats the issuer data, but the CNPJ takes 15 positions at 19 here
// ("012345678000195"), against 14 in the file header.
const std::string kHeaderLote = Registro(240, {{1, "104"},
                                               {4, "0001"},
                                               {8, "1"},
                                               {9, "R"},
                                               {10, "01"},
                                               {12, "00"},
                                               {14, "020"},
                                               {18, "2"},
                                               {19, "012345678000195"},
                                               {34, "0000000000123456"},
                                               {54, "01234"},
                                               {59, "5"},
                                               {60, "000000567890"},
                                               {72, "1"},
                                               {73, "7"},
                                               {74, "FRIGORIFICO ACAO LTDA         "},
                                               {184, "00000042"},
                                               {192, "16122026"}});

// Segment sequence numbers count within the batch: P1 is 00001, Q1 00002, P2 00003, Q2 00004.
const std::string kP1 = Registro(240, {{1, "104"},
                                       {4, "0001"},
                                       {8, "3"},
                                       {9, "00001"},
                                       {14, "P"},
                                       {16, "01"},
                                       {18, "01234"},
                                       {23, "5"},
                                       {24, "000000567890"},
                                       {36, "1"},
                                       {37, "7"},
                                       {47, "00012345678"},
                                       {58, "111"},
                                       {61, "22"},
                                       {63, "000PED-1001"},
                                       {78, "15122026"},
                                       {86, "000000000123450"},
                                       {101, "00000"},
                                       {107, "02"},
                                       {109, "N"},
                                       {110, "30112026"},
                                       {118, "1"},
                                       {119, "00000000"},
                                       {127, "000000000000041"},
                                       {142, "0"},
                                       {143, "00000000"},
                                       {151, Zeros(15)},
                                       {166, Zeros(15)},
                                       {181, Zeros(15)},
                                       {196, "PED-1001                 "},
                                       {221, "1"},
                                       {222, "10"},
                                       {224, "2"},
                                       {225, "000"},
                                       {228, "09"}});

// The Q segment of the first slip holds the payer: type, document, name, joined address, district,
// postal code, city and state.
const std::string kQ1 = Registro(240, {{1, "104"},
                                       {4, "0001"},
                                       {8, "3"},
                                       {9, "00002"},
                                       {14, "Q"},
                                       {16, "01"},
                                       {18, "1"},
                                       {19, "000012345678901"},
                                       {34, "ACAO UNICA LTDA                         "},
                                       {74, "RUA DAS FLORES 120 SALA 3               "},
                                       {114, "CENTRO         "},
                                       {129, "01310100"},
                                       {137, "SAO PAULO      "},
                                       {152, "SP"},
                                       {154, "0"},
                                       {155, Zeros(15)}});

// Shares the issuer fields with kP1. It differs where the second slip sets interest, discount,
// IOF, abatement, protest and write-off values.
const std::string kP2 = Registro(240, {{1, "104"},
                                       {4, "0001"},
                                       {8, "3"},
                                       {9, "00003"},
                                       {14, "P"},
                                       {16, "31"},
                                       {18, "01234"},
                                       {23, "5"},
                                       {24, "000000567890"},
                                       {36, "1"},
                                       {37, "7"},
                                       {47, "09876543210"},
                                       {58, "111"},
                                       {61, "11"},
                                       {63, "00000000077"},
                                       {78, "05012027"},
                                       {86, "000000000008990"},
                                       {101, "00000"},
                                       {107, "17"},
                                       {109, "A"},
                                       {110, "01122026"},
                                       {118, "4"},
                                       {119, Zeros(23)},
                                       {142, "1"},
                                       {143, "31122026"},
                                       {151, "000000000001000"},
                                       {166, "000000000000038"},
                                       {181, "000000000000525"},
                                       {196, "77                       "},
                                       {221, "3"},
                                       {222, "00"},
                                       {224, "1"},
                                       {225, "030"},
                                       {228, "09"}});

// Name, address and city keep their field widths. The district is truncated to 15 positions and
// the postal code zero-filled to 8.
const std::string kQ2 = Registro(240, {{1, "104"},
                                       {4, "0001"},
                                       {8, "3"},
                                       {9, "00004"},
                                       {14, "Q"},
                                       {16, "31"},
                                       {18, "2"},
                                       {19, "098765432000110"},
                                       {34, "MERCADO BOA VISTA                       "},
                                       {74, "AV. BRASIL 1500                         "},
                                       {114, "JARDIM AMERICA "},
                                       {129, "89000000"},
                                       {137, "RIBEIRAO PRETO "},
                                       {152, "MG"},
                                       {154, "0"},
                                       {155, Zeros(15)}});

// ARegistros counts every record of the batch, header and trailer included. One slip gives 1 + 2 +
// 1 = 4; two slips give 6.
std::string TrailerLote(const std::string& ARegistros) {
  return Registro(240, {{1, "104"},
                        {4, "0001"},
                        {8, "5"},
                        {18, ARegistros},
                        {24, Zeros(6)},
                        {30, Zeros(17)},
                        {70, Zeros(6)},
                        {76, Zeros(17)}});
}

// The file trailer holds one batch and counts every line of the file: 6 for one slip and 8 for
// two.
std::string TrailerArquivo(const std::string& ARegistros) {
  return Registro(240, {{1, "104"}, {4, "9999"}, {8, "9"}, {18, "000001"}, {24, ARegistros}});
}

TEST_F(Cnab104, Remessa240OfOneAndTwoSlips) {
  cobranca.LayoutArquivo = laCNAB240;
  Adicionar(Titulo1);
  auto linhas = Remessa();
  // File header, batch header, P, Q, batch trailer and file trailer.
  ASSERT_EQ(linhas.size(), 6u);
  EsperarRegistro(linhas[0], HeaderArquivo(), "file header");
  EsperarRegistro(linhas[1], kHeaderLote, "batch header");
  EsperarRegistro(linhas[2], kP1, "P 1");
  EsperarRegistro(linhas[3], kQ1, "Q 1");
  EsperarRegistro(linhas[4], TrailerLote("000004"), "batch trailer");
  EsperarRegistro(linhas[5], TrailerArquivo("000006"), "file trailer");

  // Adding a slip and generating again rewrites the same file with both slips.
  Adicionar(Titulo2);
  cobranca.TipoMovimento = tmRemessaTeste;
  linhas = Remessa();
  // Generating must not reset the movement type chosen by the caller.
  EXPECT_EQ(cobranca.TipoMovimento, tmRemessaTeste);
  ASSERT_EQ(linhas.size(), 8u);
  // Only the file header changes for a test remittance: the marker at position 192.
  EsperarRegistro(linhas[0], HeaderArquivo("REMESSA-TESTE       "), "file header of a test");
  EsperarRegistro(linhas[2], kP1, "P 1");
  EsperarRegistro(linhas[3], kQ1, "Q 1");
  EsperarRegistro(linhas[4], kP2, "P 2");
  EsperarRegistro(linhas[5], kQ2, "Q 2");
  EsperarRegistro(linhas[6], TrailerLote("000006"), "batch trailer");
  EsperarRegistro(linhas[7], TrailerArquivo("000008"), "file trailer");
}

// Each refusal carries the slip's own numbers in its message, and no file is left behind.
TEST_F(Cnab104, Remessa240Refusals) {
  cobranca.LayoutArquivo = laCNAB240;
  Adicionar(Titulo1);
  TbkTitulo t(nullptr);
  Titulo2(t);
  // Debit to account is not among the occurrences this 240-position remittance accepts.
  t.TipoOcorrencia = toRemessaDebitarEmConta;
  cobranca.Titulos().Add(t);
  EsperarErro("Ocorrência inválida em remessa - Nosso número: 9876543210 / Seu número: 77");

  // A protest term of three digits does not fit its two positions.
  t.TipoOcorrencia = toRemessaProtestar;
  // Date arithmetic is in days. A term of 120 needs three digits, and the field has two.
  t.DataProtesto = t.DataVencimento + 120;
  // The slot is replaced by a new slip, and Assign copies the local slip's current values into it.
  // The local changes made after the first Add would not otherwise reach the list.
  cobranca.Titulos().SetItems(1, std::make_unique<TbkTitulo>(nullptr));
  cobranca.Titulos().Items(1).Assign(t);
  EsperarErro("Prazo de protesto acima de 99 dias (120) em remessa - Nosso número: 9876543210 / Seu número: 77");
  cobranca.Titulos().Items(1).DataProtesto = t.DataVencimento + 99;
  EXPECT_EQ(Remessa()[4].substr(220, 3), "199");

  // One slip of another bank refuses the whole remittance. The message names the bank that owns
  // the file.
  cobranca.Titulos().Items(1).Cedente.ContaBancaria.Banco.SetCodigo("341");
  EsperarErro("O título (Nosso Número: 9876543210) não pertence ao banco 104 (Caixa Econ. Federal)");
}

// Values are checked against their field before anything is written. Both kinds of refusal name
// the field, its positions and the text that did not fit.
TEST_F(Cnab104, AmountsThatDoNotFitAreRefusedInBothLayouts) {
  Adicionar(Titulo1);
  cobranca.LayoutArquivo = laCNAB240;
  // -10.50 becomes "-1050" in cents. The field has no sign, so it is refused rather than written.
  cobranca.Titulos().Items(0).ValorDocumento = Currency::FromRaw(-105000);
  EsperarErro("Valor que não cabe na remessa - Nosso número: 12345678 / Seu número: PED-1001 - Campo Valor do "
              "título, posições 86 a 100: \"-1050\" é negativo; o campo não tem sinal.");
  cobranca.Titulos().Items(0).ValorDocumento = Currency();
  // FromRaw(1e18) is 10^14 units, and in cents that is the 17-digit "10000000000000000", more than
  // the 15 positions of the IOF field.
  cobranca.Titulos().Items(0).ValorIOF = Currency::FromRaw(1000000000000000000);
  EsperarErro("Valor que não cabe na remessa - Nosso número: 12345678 / Seu número: PED-1001 - Campo Valor do "
              "IOF, posições 166 a 180: \"10000000000000000\" não cabe em 15 posições.");
  cobranca.Titulos().Items(0).ValorIOF = Currency();
  // Currency(-1) is minus one unit, "-100" in cents.
  cobranca.Titulos().Items(0).ValorAbatimento = Currency(-1);
  EsperarErro("Valor que não cabe na remessa - Nosso número: 12345678 / Seu número: PED-1001 - Campo Abatimento, "
              "posições 181 a 195: \"-100\" é negativo; o campo não tem sinal.");
  // The 400-position layout has a narrower amount field. It is checked the same way, against
  // positions 127 to 139.
  cobranca.LayoutArquivo = laCNAB400;
  cobranca.Titulos().Items(0).ValorAbatimento = Currency();
  // 1234567890123400 raw is 123,456,789,012.34, which is 12345678901234 in cents: 14 digits for 13
  // positions.
  cobranca.Titulos().Items(0).ValorDocumento = Currency::FromRaw(1234567890123400);
  EsperarErro("Valor que não cabe na remessa - Nosso número: 12345678 / Seu número: PED-1001 - Campo Valor do "
              "título, posições 127 a 139: \"12345678901234\" não cabe em 13 posições.");
  EXPECT_FALSE(std::filesystem::exists(cobranca.NomeArquivo));
}

// An unknown layout makes GerarRemessa return false and create no file, instead of throwing.
TEST_F(Cnab104, OtherLayoutWritesNothing) {
  cobranca.LayoutArquivo = laOutro;
  Adicionar(Titulo1);
  cobranca.NomeArquivo = pasta.Arquivo("nada.txt");
  EXPECT_FALSE(cobranca.GerarRemessa());
  EXPECT_FALSE(std::filesystem::exists(cobranca.NomeArquivo));
}

// --- 400 positions ---------------------------------------------------------------------------------------------

const std::string kHeader400 = Registro(400, {{1, "01REMESSA01"},
                                              {12, "COBRANCA       "},
                                              {27, "1234"},
                                              {31, "00000567890"},
                                              {42, "1"},
                                              {47, "FRIGORIFICO ACAO LTDA         "},
                                              {77, "104"},
                                              {80, "C ECON FEDERAL "},
                                              {95, "161226"},
                                              {390, "00042"},
                                              {395, "000001"}});

// APrimeiro picks between the two slips' values. Record numbers at position 395 run across the
// whole file: the header is 000001, the details follow, then the trailer.
std::string Detalhe400(bool APrimeiro) {
  return Registro(
      400, {{1, "1"},
            {2, "02"},
            {4, "12345678000195"},
            {18, "1234"},
            {22, "00000567890"},
            {33, "1"},
            {36, "00"},
            {38, APrimeiro ? "PED-1001                 " : "77                       "},
            {63, APrimeiro ? "0012345678" : "9876543210"},
            {73, APrimeiro ? "9" : "3"},
            {77, APrimeiro ? "NAO RECEBER APOS O VENCIMENTO " : std::string(30, ' ')},
            {107, "14"},
            {109, "01"},
            {111, APrimeiro ? "PED-1001  " : "77        "},
            {121, APrimeiro ? "151226" : "050127"},
            {127, APrimeiro ? "0000000123450" : "0000000008990"},
            {140, "104"},
            {143, "00000"},
            {148, "09"},
            {150, "N"},
            {151, APrimeiro ? "301126" : "011226"},
            {161, Zeros(13)},
            {174, Zeros(6)},
            {180, Zeros(13)},
            {193, Zeros(13)},
            {206, Zeros(13)},
            {219, APrimeiro ? "01" : "02"},
            {221, APrimeiro ? "00012345678901" : "98765432000110"},
            {235, APrimeiro ? "ACAO UNICA LTDA                         " : "MERCADO BOA VISTA                       "},
            {275, APrimeiro ? "RUA DAS FLORES 120 SALA 3               " : "AV. BRASIL 1500                         "},
            {315, APrimeiro ? "CENTRO      " : "JARDIM AMERI"},
            {327, APrimeiro ? "01310100" : "89000000"},
            {335, APrimeiro ? "SAO PAULO      " : "RIBEIRAO PRETO "},
            {350, APrimeiro ? "SP" : "MG"},
            {352, Zeros(6)},
            {358, Zeros(10)},
            {390, "0000"},
            {394, "1"},
            {395, APrimeiro ? "000002" : "000003"}});
}

// LayoutArquivo is left untouched here, and the default produces 400-position records.
TEST_F(Cnab104, Remessa400OfOneAndTwoSlips) {
  Adicionar(Titulo1);
  // The trailer carries only its type and its sequence number, which follows the last detail.
  EXPECT_EQ(Remessa(),
            (std::vector<std::string>{kHeader400, Detalhe400(true), Registro(400, {{1, "9"}, {395, "000003"}})}));

  TbkTitulo t(nullptr);
  Titulo2(t);
  // The 400-position remittance accepts only registrations, so the second slip's change-of-address
  // occurrence is replaced.
  t.TipoOcorrencia = toRemessaRegistrar;
  cobranca.Titulos().Add(t);
  const auto linhas = Remessa();
  ASSERT_EQ(linhas.size(), 4u);
  EsperarRegistro(linhas[2], Detalhe400(false), "detail 2");
  EsperarRegistro(linhas[3], Registro(400, {{1, "9"}, {395, "000004"}}), "trailer");
}

// An occurrence other than registration is refused with the slip's numbers, before the bank of
// each slip is checked.
TEST_F(Cnab104, Remessa400WritesRegistrationsOnly) {
  Adicionar(Titulo1);
  TbkTitulo t(nullptr);
  Titulo2(t);
  t.TipoOcorrencia = toRemessaBaixar;
  cobranca.Titulos().Add(t);
  EsperarErro("Ocorrência inválida em remessa - Nosso número: 9876543210 / Seu número: 77");
  cobranca.Titulos().Items(1).TipoOcorrencia = toRemessaRegistrar;
  // In this layout another bank's slip is refused with a message that names only the file's bank,
  // not the slip.
  cobranca.Titulos().Items(1).Cedente.ContaBancaria.Banco.SetCodigo("001");
  EsperarErro("Titulo não pertence ao banco 104 - Caixa Econ. Federal");
}

// --- the returns ---------------------------------------------------------------------------------------------

class Retorno104 : public BancosRegistrados {
protected:
  // The records numbered and counted, as the bank writes them.
  bool Ler(const std::vector<std::string>& ALinhas) {
    // The file is written with the helper matching the record length, then read back through
    // LerRetorno.
    cobranca.NomeArquivo = pasta.Arquivo("retorno.ret");
    // The length of the first line decides the helper: 400 positions or otherwise 240.
    WriteTextFile(cobranca.NomeArquivo, ALinhas[0].size() == 400 ? Numerados400(ALinhas) : Fechados240(ALinhas));
    // LerRetorno works out the layout from the file itself. A 400-position test passes after
    // LayoutArquivo had been set to laCNAB240.
    return cobranca.LerRetorno();
  }
  void EsperarErro(const std::vector<std::string>& ALinhas, const std::string& AMensagem) {
    try {
      Ler(ALinhas);
      ADD_FAILURE() << "expected: " << AMensagem;
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message, AMensagem);
    }
  }
  PastaTemporaria pasta;
  TbkCobranca cobranca{nullptr};
};

// Position 143 holds "2", the return code, where remittances have "1". The file date read back
// comes from the batch header, not from the "16122026" here.
const std::string kHeaderArquivoRetorno = Registro(240, {{1, "104"},
                                                         {4, "0000"},
                                                         {8, "0"},
                                                         {18, "2"},
                                                         {19, "12345678000195"},
                                                         {33, "0000000000123456"},
                                                         {53, "01234"},
                                                         {58, "5"},
                                                         {59, "000000567890"},
                                                         {71, "1"},
                                                         {73, "FRIGORIFICO ACAO LTDA         "},
                                                         {103, "CAIXA ECONOMICA FEDERAL"},
                                                         {143, "2"},
                                                         {144, "16122026"}});

// "T01" at position 9 marks a return batch. The file number "  000042" is read despite its leading
// spaces, and "17122026" becomes DataArquivo.
const std::string kHeaderLoteRetorno =
    Registro(240, {{1, "104"}, {4, "0001"}, {8, "1"}, {9, "T01"}, {184, "  000042"}, {192, "17122026"}});

// Each T segment opens a slip. Fee "000000000000250" at position 199 is read as 2.50, and AMotivo
// fills the rejection reason at 214.
std::string T(const std::string& AOcorrencia, const std::string& ANosso, const std::string& AMotivo = "") {
  return Registro(240, {{1, "104"},
                        {4, "0001"},
                        {8, "3"},
                        {14, "T"},
                        {16, AOcorrencia},
                        {47, ANosso},
                        {59, "PED-1001   "},
                        {74, "15122026"},
                        {82, "000000000123450"},
                        {133, "1"},
                        {134, "000012345678901"},
                        {149, "ACAO UNICA LTDA"},
                        {199, "000000000000250"},
                        {214, AMotivo}});
}

// Amounts are in cents: 1000 is a discount of 10.00, 500 an abatement of 5.00, 38 is IOF 0.38, and
// "  0000000000012" (leading spaces) is 0.12 of other expenses. ACredito is the credit date,
// DDMMYYYY.
std::string U(const std::string& ACredito, const std::string& AMora = "000000000000041") {
  return Registro(240, {{1, "104"},
                        {4, "0001"},
                        {8, "3"},
                        {14, "U"},
                        {18, AMora},
                        {33, "000000000001000"},
                        {48, "000000000000500"},
                        {63, "000000000000038"},
                        {108, "  0000000000012"},
                        {123, "000000000000099"},
                        {146, ACredito}});
}

// Trailers only need their type at position 8 for the reader to pass them.
const std::string kTrailersLote = Registro(240, {{1, "104"}, {4, "0001"}, {8, "5"}});
const std::string kTrailerArq = Registro(240, {{1, "104"}, {4, "9999"}, {8, "9"}});

TEST_F(Retorno104, Return240PaidConfirmedRejected) {
  // Three slips: paid with a credit date, confirmed with an all-zero date and zero interest, and
  // refused with a blank date and a reason.
  ASSERT_TRUE(Ler({kHeaderArquivoRetorno, kHeaderLoteRetorno, T("06", "0012345678"), U("16122026"),
                   T("02", "0000000002"), U("00000000", Zeros(15)), T("03", "0000000003", "A1B2"),
                   U("        ", Zeros(15)), kTrailersLote, kTrailerArq}));
  EXPECT_EQ(cobranca.LayoutArquivo, laCNAB240);
  EXPECT_EQ(cobranca.NumeroArquivo, 42);
  // The date comes from the batch header (17 December), not from the file header (16 December).
  EXPECT_EQ(cobranca.DataArquivo, EncodeDate(2026, 12, 17));
  ASSERT_EQ(cobranca.Titulos().Count(), 3);

  const TbkTitulo& pago = cobranca.Titulos().Items(0);
  EXPECT_EQ(pago.TipoOcorrencia, toRetornoLiquidado);
  EXPECT_EQ(pago.Cedente.ContaBancaria.Banco.Codigo(), "104");
  EXPECT_EQ(pago.Cedente.TipoInscricao, tiPessoaJuridica);
  EXPECT_EQ(pago.Cedente.NumeroCPFCGC, "12345678000195");
  // The issuer code is kept with the 16 positions of the header, leading zeros included.
  EXPECT_EQ(pago.Cedente.CodigoCedente, "0000000000123456");
  EXPECT_EQ(pago.Cedente.ContaBancaria.CodigoAgencia, "01234");
  EXPECT_EQ(pago.Cedente.ContaBancaria.DigitoAgencia, "5");
  EXPECT_EQ(pago.Cedente.ContaBancaria.NumeroConta, "000000567890");
  EXPECT_EQ(pago.Cedente.ContaBancaria.DigitoConta, "1");
  EXPECT_EQ(pago.Cedente.Nome, "FRIGORIFICO ACAO LTDA");
  EXPECT_EQ(pago.NossoNumero, "0012345678");
  // Your-number text keeps its trailing spaces: the 11 positions as read.
  EXPECT_EQ(pago.SeuNumero, "PED-1001   ");
  EXPECT_EQ(pago.DataVencimento, EncodeDate(2026, 12, 15));
  EXPECT_EQ(pago.ValorDocumento, Currency::FromRaw(12345000));
  EXPECT_EQ(pago.Sacado.TipoInscricao, tiPessoaFisica);
  EXPECT_EQ(pago.Sacado.NumeroCPFCGC, "000012345678901");
  EXPECT_EQ(pago.Sacado.Nome, "ACAO UNICA LTDA");
  EXPECT_EQ(pago.ValorDespesaCobranca, Currency::FromRaw(25000));
  EXPECT_EQ(pago.ValorMoraJuros, Currency::FromRaw(4100));
  EXPECT_EQ(pago.ValorDesconto, Currency(10));
  EXPECT_EQ(pago.ValorAbatimento, Currency(5));
  EXPECT_EQ(pago.ValorIOF, Currency::FromRaw(3800));
  EXPECT_EQ(pago.ValorOutrasDespesas, Currency::FromRaw(1200));
  EXPECT_EQ(pago.ValorOutrosCreditos, Currency::FromRaw(9900));
  EXPECT_EQ(pago.DataCredito, EncodeDate(2026, 12, 16));

  EXPECT_EQ(cobranca.Titulos().Items(1).TipoOcorrencia, toRetornoRegistroConfirmado);
  // An all-zero credit date reads as 0, the same as a blank one.
  EXPECT_EQ(cobranca.Titulos().Items(1).DataCredito, 0);
  EXPECT_EQ(cobranca.Titulos().Items(1).ValorMoraJuros, Currency());
  const TbkTitulo& recusado = cobranca.Titulos().Items(2);
  EXPECT_EQ(recusado.TipoOcorrencia, toRetornoRegistroRecusado);
  // The reason is kept as its 10 positions, trailing spaces included.
  EXPECT_EQ(recusado.MotivoRejeicaoComando, "A1B2      ");
  EXPECT_EQ(recusado.DataCredito, 0);
}

TEST_F(Retorno104, Return240TWithoutUAndStrayLines) {
  // A T without its U gets nothing of the slip before it; a stray segment and a U without a T are passed over.
  const std::string segmentoY = Registro(240, {{1, "104"}, {4, "0001"}, {8, "3"}, {14, "Y"}, {16, "xx"}});
  // T 09 follows a complete paid slip. Then a Y segment and a U arrive with no T before them, and
  // T 02 comes right before the trailers.
  ASSERT_TRUE(
      Ler({kHeaderArquivoRetorno, kHeaderLoteRetorno, T("06", "0012345678"), U("16122026"), T("09", "0000000009"),
           segmentoY, U("16122026"), T("02", "0000000002"), kTrailersLote, kTrailerArq}));
  // Three slips come only from the three T segments. The stray Y and U add none.
  ASSERT_EQ(cobranca.Titulos().Count(), 3);
  const TbkTitulo& baixado = cobranca.Titulos().Items(1);
  EXPECT_EQ(baixado.TipoOcorrencia, toRetornoBaixado);
  EXPECT_EQ(baixado.NossoNumero, "0000000009");
  EXPECT_EQ(baixado.ValorMoraJuros, Currency()) << "nothing leaks from the slip before";
  EXPECT_EQ(baixado.DataCredito, 0);
  // Issuer data comes from the file header, so it is set even on a slip without a U.
  EXPECT_EQ(baixado.Cedente.Nome, "FRIGORIFICO ACAO LTDA") << "the issuer of the file header";
  EXPECT_EQ(cobranca.Titulos().Items(2).TipoOcorrencia, toRetornoRegistroConfirmado) << "a T just before the trailers";
}

TEST_F(Retorno104, Return240HeadersOnlyAndRefusals) {
  // A file with headers and trailers only gives no slips, but the file number is still read from
  // the batch header.
  ASSERT_TRUE(Ler({kHeaderArquivoRetorno, kHeaderLoteRetorno, kTrailersLote, kTrailerArq}));
  EXPECT_EQ(cobranca.Titulos().Count(), 0);
  EXPECT_EQ(cobranca.NumeroArquivo, 42);

  // The first three positions hold the bank code. Changing them makes the file another bank's.
  std::string outroBanco = kHeaderArquivoRetorno;
  outroBanco.replace(0, 3, "105");
  // Any name serves: the module reads the lines handed to it directly, not the file.
  cobranca.NomeArquivo = "x";
  // Bank 105 has no module; the 104 module is asked directly.
  TStringList linhas;
  for (const auto& l : {outroBanco, kHeaderLoteRetorno, kTrailersLote, kTrailerArq})
    linhas.Add(l);
  // Each attempt runs the 104 module on the current lines. Between attempts, only one line is
  // changed.
  const auto ler = [&] {
    ChamarModuloBanco("104", "104", {"", ""}, [&](const TbkModuloBanco& m) { return m.LerRetorno(cobranca, linhas); });
  };
  try {
    ler();
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message, "Este não é um retorno de cobrança do banco 104 - Caixa Econ. Federal");
  }
  std::string tipo = kHeaderArquivoRetorno;
  // Offset 7 is position 8, the record type. Type 1 is a batch header, so the first line is
  // refused as a file header.
  tipo[7] = '1';
  linhas.Put(0, tipo);
  try {
    ler();
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message, "Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240");
  }
  linhas.Put(0, kHeaderArquivoRetorno);
  // A batch with operation R is refused even though the file header is valid.
  linhas.Put(1, Registro(240, {{1, "104"}, {9, "R01"}}));
  try {
    ler();
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message, "Este não é um lote de retorno de cobrança");
  }
  // Record length is checked: 239 positions is refused with the length in the message.
  linhas.Put(0, kHeaderArquivoRetorno.substr(0, 239));
  try {
    ler();
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message, "Tamanho de registro inválido: 239");
  }
  // The layout is laOutro after these refusals, though the read at the start of this test took a
  // 240-position file.
  EXPECT_EQ(cobranca.LayoutArquivo, laOutro);
  // No lines at all gives its own message, rather than a length or header error.
  linhas.Clear();
  try {
    ler();
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message, "O retorno está vazio. Não há dados para processar");
  }
}

TEST_F(Retorno104, Return240OccurrenceCodes) {
  const std::pair<const char*, TTipoOcorrencia> casos[] = {
      {"02", toRetornoRegistroConfirmado},
      {"03", toRetornoRegistroRecusado},
      {"30", toRetornoRegistroRecusado},
      {"06", toRetornoLiquidado},
      {"17", toRetornoLiquidado},
      {"09", toRetornoBaixado},
      {"12", toRetornoRecebimentoInstrucaoConcederAbatimento},
      {"13", toRetornoRecebimentoInstrucaoCancelarAbatimento},
      {"14", toRetornoRecebimentoInstrucaoAlterarVencimento},
      {"19", toRetornoRecebimentoInstrucaoProtestar},
      {"20", toRetornoRecebimentoInstrucaoSustarProtesto},
      {"23", toRetornoEncaminhadoACartorio},
      {"24", toRetornoRetiradoDeCartorio},
      {"25", toRetornoProtestado},
      {"26", toRetornoComandoRecusado},
      {"27", toRetornoRecebimentoInstrucaoAlterarDados},
      {"28", toRetornoDebitoTarifas},
      {"36", toRetornoRecebimentoInstrucaoConcederDesconto},
      {"37", toRetornoRecebimentoInstrucaoCancelarDesconto},
      {"43", toRetornoProtestoOuSustacaoEstornado},
      {"44", toRetornoBaixaOuLiquidacaoEstornada},
      {"45", toRetornoDadosAlterados},
      {"01", toRetornoOutrasOcorrencias},
      {"99", toRetornoOutrasOcorrencias},
  };
  // Each T carries nosso number "1" and no U, so every code yields one slip in order.
  std::vector<std::string> linhas{kHeaderArquivoRetorno, kHeaderLoteRetorno};
  for (const auto& [codigo, ocorrencia] : casos)
    linhas.push_back(T(codigo, "1"));
  linhas.push_back(kTrailersLote);
  linhas.push_back(kTrailerArq);
  ASSERT_TRUE(Ler(linhas));
  // Unknown codes such as 01 and 99 still produce slips, mapped to other occurrences, so the count
  // matches the cases.
  ASSERT_EQ(cobranca.Titulos().Count(), static_cast<int>(std::size(casos)));
  for (int i = 0; i < cobranca.Titulos().Count(); ++i)
    EXPECT_EQ(cobranca.Titulos().Items(i).TipoOcorrencia, casos[i].second) << casos[i].first;
}

// The date "161270" reads as 1970-12-16, while "161226" in a detail reads as 2026-12-16. The
// two-digit year is not always taken as 20xx. The file number "   42" is read despite its spaces.
const std::string kHeaderRetorno400 = Registro(400, {{1, "02RETORNO01COBRANCA"},
                                                     {47, "FRIGORIFICO ACAO LTDA         "},
                                                     {77, "104"},
                                                     {80, "C ECON FEDERAL"},
                                                     {95, "161270"},
                                                     {390, "   42"}});

// The occurrence takes three digits at position 80. Amounts are in cents: 250 is a fee of 2.50,
// 500 an abatement of 5.00, 1000 a discount of 10.00, and "         0099" is 0.99 of other
// credits.
std::string Detalhe(const std::string& AOcorrencia, const std::string& ACredito) {
  return Registro(400, {{1, "1"},
                        {2, "02"},
                        {4, "12345678000195"},
                        {18, "1234"},
                        {22, "00000567890"},
                        {33, "1"},
                        {38, "PED-1001"},
                        {63, "0012345678"},
                        {80, AOcorrencia},
                        {107, "14"},
                        {153, "0000000123450"},
                        {176, "0000000000250"},
                        {215, "0000000000038"},
                        {228, "0000000000500"},
                        {241, "0000000001000"},
                        {267, "0000000000041"},
                        {280, "         0099"},
                        {294, ACredito},
                        {325, "ACAO UNICA LTDA"}});
}

TEST_F(Retorno104, Return400PaidConfirmedRejected) {
  // The preset 240 layout is overwritten by what the file holds.
  cobranca.LayoutArquivo = laCNAB240;
  // The record of type 7 between details is passed over, so three details give three slips.
  ASSERT_TRUE(Ler({kHeaderRetorno400, Detalhe("021", "161226"), Registro(400, {{1, "7"}}), Detalhe("001", "000000"),
                   Detalhe("099", "      "), Registro(400, {{1, "9"}})}));
  EXPECT_EQ(cobranca.LayoutArquivo, laCNAB400);
  EXPECT_EQ(cobranca.NumeroArquivo, 42);
  EXPECT_EQ(cobranca.DataArquivo, EncodeDate(1970, 12, 16));
  ASSERT_EQ(cobranca.Titulos().Count(), 3);
  const TbkTitulo& pago = cobranca.Titulos().Items(0);
  EXPECT_EQ(pago.TipoOcorrencia, toRetornoLiquidado);
  // The reason field keeps the three-digit occurrence even for a paid slip.
  EXPECT_EQ(pago.MotivoRejeicaoComando, "021");
  EXPECT_EQ(pago.Cedente.TipoInscricao, tiPessoaJuridica);
  EXPECT_EQ(pago.Cedente.NumeroCPFCGC, "12345678000195");
  EXPECT_EQ(pago.Cedente.ContaBancaria.CodigoAgencia, "1234");
  EXPECT_EQ(pago.Cedente.ContaBancaria.NumeroConta, "00000567890");
  EXPECT_EQ(pago.Cedente.ContaBancaria.DigitoConta, "1");
  EXPECT_EQ(pago.Cedente.ContaBancaria.Banco.Codigo(), "104");
  EXPECT_EQ(pago.Cedente.Nome, "FRIGORIFICO ACAO LTDA");
  // Your number is kept with its 25 positions.
  EXPECT_EQ(pago.SeuNumero, "PED-1001                 ");
  EXPECT_EQ(pago.NossoNumero, "0012345678");
  EXPECT_EQ(pago.Carteira, "14");
  EXPECT_EQ(pago.ValorDocumento, Currency::FromRaw(12345000));
  EXPECT_EQ(pago.ValorDespesaCobranca, Currency::FromRaw(25000));
  EXPECT_EQ(pago.ValorIOF, Currency::FromRaw(3800));
  EXPECT_EQ(pago.ValorAbatimento, Currency(5));
  EXPECT_EQ(pago.ValorDesconto, Currency(10));
  EXPECT_EQ(pago.ValorMoraJuros, Currency::FromRaw(4100));
  EXPECT_EQ(pago.ValorOutrosCreditos, Currency::FromRaw(9900));
  EXPECT_EQ(pago.DataCredito, EncodeDate(2026, 12, 16));
  // The payer name is read as 30 positions, so the 15-letter name keeps 15 trailing spaces.
  EXPECT_EQ(pago.Sacado.Nome, "ACAO UNICA LTDA               ");
  EXPECT_EQ(cobranca.Titulos().Items(1).TipoOcorrencia, toRetornoRegistroConfirmado);
  EXPECT_EQ(cobranca.Titulos().Items(1).DataCredito, 0);
  EXPECT_EQ(cobranca.Titulos().Items(2).TipoOcorrencia, toRetornoRegistroRecusado);
  EXPECT_EQ(cobranca.Titulos().Items(2).MotivoRejeicaoComando, "099");
  EXPECT_EQ(cobranca.Titulos().Items(2).DataCredito, 0);
}

TEST_F(Retorno104, Return400OccurrenceCodesAndRefusals) {
  const std::pair<const char*, TTipoOcorrencia> casos[] = {
      {"001", toRetornoRegistroConfirmado},
      {"002", toRetornoBaixado},
      {"023", toRetornoBaixado},
      {"024", toRetornoBaixado},
      {"003", toRetornoAbatimentoConcedido},
      {"004", toRetornoAbatimentoCancelado},
      {"005", toRetornoVencimentoAlterado},
      {"006", toRetornoDadosAlterados},
      {"012", toRetornoDadosAlterados},
      {"030", toRetornoDadosAlterados},
      {"020", toRetornoTituloEmSer},
      {"021", toRetornoLiquidado},
      {"022", toRetornoLiquidado},
      {"025", toRetornoProtestado},
      {"026", toRetornoEncaminhadoACartorio},
      {"027", toRetornoProtestoSustado},
      {"028", toRetornoProtestoOuSustacaoEstornado},
      {"029", toRetornoProtestoOuSustacaoEstornado},
      {"031", toRetornoDebitoTarifas},
      {"032", toRetornoDebitoTarifas},
      {"033", toRetornoBaixaOuLiquidacaoEstornada},
      {"099", toRetornoRegistroRecusado},
      {"013", toRetornoOutrasOcorrencias},
      {"100", toRetornoOutrasOcorrencias},
  };
  // One detail per code, in order, then the trailer. An unknown code still yields a slip.
  std::vector<std::string> linhas{kHeaderRetorno400};
  for (const auto& [codigo, ocorrencia] : casos)
    linhas.push_back(Detalhe(codigo, "000000"));
  linhas.push_back(Registro(400, {{1, "9"}}));
  ASSERT_TRUE(Ler(linhas));
  ASSERT_EQ(cobranca.Titulos().Count(), static_cast<int>(std::size(casos)));
  for (int i = 0; i < cobranca.Titulos().Count(); ++i)
    EXPECT_EQ(cobranca.Titulos().Items(i).TipoOcorrencia, casos[i].second) << casos[i].first;

  std::string semNumero = kHeaderRetorno400;
  // Offsets 389 to 393 are positions 390 to 394, the file number. All blanks fail conversion with
  // EConvertError, not with Exception.
  semNumero.replace(389, 5, "     ");
  EXPECT_THROW(Ler({semNumero, Detalhe("001", "000000"), Registro(400, {{1, "9"}})}), EConvertError);
  std::string outroBanco = kHeaderRetorno400;
  // Positions 77 to 79 carry the bank code. 341 is refused by the 104 module with its own message.
  outroBanco.replace(76, 3, "341");
  TStringList retorno;
  retorno.Add(outroBanco);
  retorno.Add(Registro(400, {{1, "9"}}));
  try {
    ChamarModuloBanco("104", "104", {"", ""}, [&](const TbkModuloBanco& m) { return m.LerRetorno(cobranca, retorno); });
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message, "Este não é um retorno de cobrança do banco 104 - Caixa Econ. Federal");
  }
}

} // namespace

} // namespace kelda
