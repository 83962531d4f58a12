// The 400-position files of banks 341 and 653: the remittance byte for byte against records written by hand
// from the layout's positions, and the return read from hand-written files.

#include <gtest/gtest.h>

#include "bk_fixture.h"
#include "cnab_fixture.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/fixed_record.h"
#include "platform/sys/textfile.h"

namespace kelda {
namespace {

using namespace bk_teste;

// Fixture for the writer tests: each test adds slips to the one shared component with Adicionar,
// then Remessa writes the file into a temporary folder and returns its bytes for comparison with
// records built by hand.
class Cnab341 : public BancosRegistrados {
protected:
  // The issuer of both slips, with a name that loses its accents and a short agency.
  static void Cedente(TbkTitulo& t, const std::string& ABanco) {
    // The bank code is the only issuer value that differs between the 341 and 653 runs; it
    // reappears in the expected records at position 77 of the header and 140 of each detail.
    t.Cedente.ContaBancaria.Banco.SetCodigo(ABanco);
    // Expected in the header at position 47 as "FRIGORIFICO ACAO LTDA": upper case, accents
    // removed, padded with spaces to 30 positions.
    t.Cedente.Nome = "Frigorífico Ação Ltda";
    t.Cedente.TipoInscricao = tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = "12345678000195";
    // Written zero-filled to four digits as "0057" (header position 27, detail position 18) and
    // followed by "00" in the next two positions.
    t.Cedente.ContaBancaria.CodigoAgencia = "57";
    t.Cedente.ContaBancaria.NumeroConta = "12345";
    t.Cedente.ContaBancaria.DigitoConta = "7";
    // The portfolio appears at position 84 of each detail, right after the 13 zeros at 71.
    t.Carteira = "109";
  }

  // A plain slip with default occurrence, species and acceptance; Detalhe1 is its expected record.
  static void Titulo1(TbkTitulo& t) {
    t.SeuNumero = "PED-1001";
    t.NossoNumero = "12345678";
    t.NumeroDocumento = "NF 4521";
    t.DataVencimento = EncodeDate(2026, 12, 15);
    // Raw values carry four decimals and the file carries cents: 12345000 / 100 = 123450, written
    // as "0000000123450" at positions 127 to 139.
    t.ValorDocumento = Currency::FromRaw(12345000); // 1234.50
    t.EspecieDocumento = edDuplicataMercantil;
    t.DataDocumento = EncodeDate(2026, 11, 30);
    // 4100 raw is 41 cents, so positions 161 to 173 read "0000000000041".
    t.ValorMoraJuros = Currency::FromRaw(4100); // 0.41
    // A natural person gives type "01" at position 219, and the 11-digit number is zero-filled on
    // the left to 14 as "00012345678901".
    t.Sacado.TipoInscricao = tiPessoaFisica;
    t.Sacado.NumeroCPFCGC = "12345678901";
    t.Sacado.Nome = "Ação Única Ltda";
    t.Sacado.Endereco.Rua = "Rua das Flores";
    t.Sacado.Endereco.Numero = "120";
    // The complement is joined after street and number, giving "RUA DAS FLORES 120 SALA 3" padded
    // to 40 at position 275.
    t.Sacado.Endereco.Complemento = "Sala 3";
    t.Sacado.Endereco.Bairro = "Centro";
    t.Sacado.Endereco.CEP = "01310100";
    t.Sacado.Endereco.Cidade = "São Paulo";
    t.Sacado.Endereco.Estado = "SP";
  }

  // Identifiers longer than their fields, a discount with its date, a short postal code.
  static void Titulo2(TbkTitulo& t) {
    // The protest request is written as occurrence "09" at position 109, where Titulo1's default
    // gives "01".
    t.TipoOcorrencia = toRemessaProtestar;
    // Thirty characters into a 25-position field: only the first 25, "ABCDEFGHIJKLMNOPQRSTUVWXY",
    // are written.
    t.SeuNumero = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234";
    // Ten digits into the 8-position field: the leading "98" is dropped and "76543210" is written.
    t.NossoNumero = "9876543210";
    t.NumeroDocumento = "77";
    t.DataVencimento = EncodeDate(2027, 1, 5);
    // 899000 raw is 8990 cents, written as "0000000008990".
    t.ValorDocumento = Currency::FromRaw(899000); // 89.90
    // A receipt is species "05" at position 148; the acceptance on the next line gives "A" at 150
    // instead of "N".
    t.EspecieDocumento = edRecibo;
    t.AceiteDocumento = adSim;
    t.DataDocumento = EncodeDate(2026, 12, 1);
    // The discount date fills positions 174 to 179 as "311226"; with no discount date the field is
    // "000000".
    t.DataDesconto = EncodeDate(2026, 12, 31);
    // Built from a whole amount, not raw: ten units, which is 1000 cents, "0000000001000" at
    // position 180.
    t.ValorDesconto = Currency(10);
    // 3800 raw is 38 cents (position 193); the abatement below, 52500 raw, is 525 cents (position
    // 206).
    t.ValorIOF = Currency::FromRaw(3800);
    t.ValorAbatimento = Currency::FromRaw(52500);
    t.Sacado.TipoInscricao = tiPessoaJuridica;
    t.Sacado.NumeroCPFCGC = "98765432000110";
    t.Sacado.Nome = "Mercado Boa Vista";
    t.Sacado.Endereco.Rua = "Av. Brasil";
    t.Sacado.Endereco.Numero = "1500";
    // Cut to the 12 positions of the district field, with its accent removed: "JARDIM AMERI".
    t.Sacado.Endereco.Bairro = "Jardim América do Sul";
    // A four-digit postal code is filled with zeros on the right to eight: "89000000".
    t.Sacado.Endereco.CEP = "8900";
    // Accent removed and padded to 15 positions: "RIBEIRAO PRETO ".
    t.Sacado.Endereco.Cidade = "Ribeirão Preto";
    t.Sacado.Endereco.Estado = "MG";
  }

  // Builds one slip for the shared component: the issuer first, then the chosen filler, so a
  // filler could still override issuer values; bank 341 unless another code is given.
  void Adicionar(void (*APreencher)(TbkTitulo&), const std::string& ABanco = "341") {
    TbkTitulo t(nullptr);
    Cedente(t, ABanco);
    APreencher(t);
    cobranca.Titulos().Add(t);
  }

  // Writes the shared component's remittance and returns the file's bytes as they are on disk, so
  // the comparison covers every byte and not only the decoded text.
  std::string Remessa() {
    // A zero date counts as unset. The tests set 16 Dec 2026 with a time of 10:30, and the header
    // still shows only "161226" at position 95.
    if (cobranca.DataArquivo == 0)
      cobranca.DataArquivo = EncodeDate(2026, 12, 16);
    cobranca.NomeArquivo = pasta.Arquivo("remessa.txt");
    // EXPECT rather than ASSERT, so a failed generation still reaches the byte comparison and
    // shows what was written.
    EXPECT_TRUE(cobranca.GerarRemessa());
    return ReadFileBytes(cobranca.NomeArquivo);
  }

  // Temporary folder that holds the files written by the tests of this fixture.
  PastaTemporaria pasta;
  // The component under test, shared by Adicionar and Remessa.
  TbkCobranca cobranca{nullptr};
};

// Expected header: "01REMESSA01" fills positions 1 to 11, the service name padded to 15 fills 12
// to 26, the bank name takes 15 positions from 80, and the sequence at 395 is 1. Positions are
// counted from 1, as in the layout.
std::string Header(const std::string& ABanco, const std::string& ANomeBanco) {
  return Registro(400, {{1, "01REMESSA01"},
                        {12, "COBRANCA       "},
                        {27, "0057"},
                        {31, "00"},
                        {33, "12345"},
                        {38, "7"},
                        {47, "FRIGORIFICO ACAO LTDA         "},
                        {77, ABanco},
                        {80, ANomeBanco},
                        {95, "161226"},
                        {395, "000001"}});
}

// Expected detail for Titulo1: issuer type "02" and CNPJ at 2 to 17, your number padded to 25 at
// 38, "I" at 108, default occurrence "01" at 109, zeros for the discount date and the three unused
// amounts, and sequence 2.
std::string Detalhe1(const std::string& ABanco) {
  return Registro(400, {{1, "1"},
                        {2, "02"},
                        {4, "12345678000195"},
                        {18, "0057"},
                        {22, "00"},
                        {24, "12345"},
                        {29, "7"},
                        {38, "PED-1001                 "},
                        {63, "12345678"},
                        {71, Zeros(13)},
                        {84, "109"},
                        {108, "I"},
                        {109, "01"},
                        {111, "NF 4521   "},
                        {121, "151226"},
                        {127, "0000000123450"},
                        {140, ABanco},
                        {143, "00000"},
                        {148, "01"},
                        {150, "N"},
                        {151, "301126"},
                        {161, "0000000000041"},
                        {174, "000000"},
                        {180, Zeros(13)},
                        {193, Zeros(13)},
                        {206, Zeros(13)},
                        {219, "01"},
                        {221, "00012345678901"},
                        {235, "ACAO UNICA LTDA               "},
                        {275, "RUA DAS FLORES 120 SALA 3               "},
                        {315, "CENTRO      "},
                        {327, "01310100"},
                        {335, "SAO PAULO      "},
                        {350, "SP"},
                        {395, "000002"}});
}

// Expected detail for Titulo2; it differs from Detalhe1 in the truncated identifiers, occurrence
// "09", species "05", acceptance "A", the discount fields, the payer's type "02", and sequence 3.
std::string Detalhe2(const std::string& ABanco) {
  return Registro(400, {{1, "1"},
                        {2, "02"},
                        {4, "12345678000195"},
                        {18, "0057"},
                        {22, "00"},
                        {24, "12345"},
                        {29, "7"},
                        {38, "ABCDEFGHIJKLMNOPQRSTUVWXY"},
                        {63, "76543210"},
                        {71, Zeros(13)},
                        {84, "109"},
                        {108, "I"},
                        {109, "09"},
                        {111, "77        "},
                        {121, "050127"},
                        {127, "0000000008990"},
                        {140, ABanco},
                        {143, "00000"},
                        {148, "05"},
                        {150, "A"},
                        {151, "011226"},
                        {161, Zeros(13)},
                        {174, "311226"},
                        {180, "0000000001000"},
                        {193, "0000000000038"},
                        {206, "0000000000525"},
                        {219, "02"},
                        {221, "98765432000110"},
                        {235, "MERCADO BOA VISTA             "},
                        {275, "AV. BRASIL 1500                         "},
                        {315, "JARDIM AMERI"},
                        {327, "89000000"},
                        {335, "RIBEIRAO PRETO "},
                        {350, "MG"},
                        {395, "000003"}});
}

// The sequence at 395 counts every record including the trailer: header, one detail and trailer
// give "000003"; two details give "000004".
std::string Trailer(const std::string& ASequencia) {
  return Registro(400, {{1, "9"}, {395, ASequencia}});
}

// The whole file is compared byte for byte, so record length, padding and line separators must all
// match.
TEST_F(Cnab341, OneSlipGivesHeaderDetailAndTrailer) {
  Adicionar(Titulo1);
  cobranca.DataArquivo = EncodeDateTime(2026, 12, 16, 10, 30, 0, 0);
  EXPECT_EQ(Remessa(), BytesArquivo({Header("341", "BANCO ITAU S.A."), Detalhe1("341"), Trailer("000003")}));
  // The default movement type of a new component becomes a remittance.
  EXPECT_EQ(cobranca.TipoMovimento, tmRemessa);
}

// The same file checked one record at a time, so a mismatch names the record it is in.
TEST_F(Cnab341, TwoSlipsRecordByRecord) {
  Adicionar(Titulo1);
  Adicionar(Titulo2);
  cobranca.DataArquivo = EncodeDateTime(2026, 12, 16, 10, 30, 0, 0);
  // DecodeText and SplitLines turn the bytes into one string per record.
  const auto linhas = SplitLines(DecodeText(Remessa()));
  // ASSERT, so the four indexes below are only used when all four records exist.
  ASSERT_EQ(linhas.size(), 4u);
  EsperarRegistro(linhas[0], Header("341", "BANCO ITAU S.A."), "header");
  EsperarRegistro(linhas[1], Detalhe1("341"), "detail 1");
  EsperarRegistro(linhas[2], Detalhe2("341"), "detail 2");
  EsperarRegistro(linhas[3], Trailer("000004"), "trailer");
}

// Bank 653 goes through the same layout: only the code at 77 and 140 and the 15-position bank name
// at 80 differ from the 341 records.
TEST_F(Cnab341, Bank653WritesTheSameRecordsWithItsCodeAndName) {
  Adicionar(Titulo1, "653");
  Adicionar(Titulo2, "653");
  cobranca.DataArquivo = EncodeDateTime(2026, 12, 16, 10, 30, 0, 0);
  // The name "BANCO INDUSVAL " is padded with one space to fill positions 80 to 94.
  EXPECT_EQ(Remessa(),
            BytesArquivo({Header("653", "BANCO INDUSVAL "), Detalhe1("653"), Detalhe2("653"), Trailer("000004")}));
}

// An amount that does not fit its field is refused, naming the slip, the field and its positions, and no file
// is written: neither a sign in the middle of the digits nor a lost leading digit reaches the bank.
TEST_F(Cnab341, AmountsThatDoNotFitAreRefusedWithNoFile) {
  // Each case sets one amount field through a member pointer. Signed and oversized values as
  // cents: -105000 raw is "-1050"; 1234567890123400 raw is "12345678901234", 14 digits for a
  // 13-position field.
  const struct {
    Currency TbkTitulo::*Campo;
    Currency Valor;
    const char* Motivo;
  } casos[] = {
      {&TbkTitulo::ValorDocumento, Currency::FromRaw(-105000),
       "Campo Valor do título, posições 127 a 139: \"-1050\" é negativo; o campo não tem sinal."},
      {&TbkTitulo::ValorDocumento, Currency::FromRaw(1234567890123400),
       "Campo Valor do título, posições 127 a 139: \"12345678901234\" não cabe em 13 posições."},
      {&TbkTitulo::ValorMoraJuros, Currency::FromRaw(-100),
       "Campo Juros de mora, posições 161 a 173: \"-1\" é negativo; o campo não tem sinal."},
      {&TbkTitulo::ValorDesconto, Currency::FromRaw(1000000000000000),
       "Campo Valor do desconto, posições 180 a 192: \"10000000000000\" não cabe em 13 posições."},
      {&TbkTitulo::ValorIOF, Currency::FromRaw(10000000000000000),
       "Campo Valor do IOF, posições 193 a 205: \"100000000000000\" não cabe em 13 posições."},
      {&TbkTitulo::ValorAbatimento, Currency::FromRaw(-52500),
       "Campo Abatimento, posições 206 a 218: \"-525\" é negativo; o campo não tem sinal."},
  };
  // Each case gets its own component and file, so one refusal leaves nothing behind for the next
  // case.
  for (const auto& c : casos) {
    TbkCobranca cob(nullptr);
    cob.DataArquivo = EncodeDate(2026, 12, 16);
    cob.NomeArquivo = pasta.Arquivo("nao-cabe.rem");
    TbkTitulo t(nullptr);
    Cedente(t, "341");
    // Titulo1 supplies the nosso número 12345678 and seu número PED-1001 that the expected message
    // names.
    Titulo1(t);
    // Overwrites only the field under test; every other value stays as Titulo1 sets it.
    t.*c.Campo = c.Valor;
    cob.Titulos().Add(t);
    try {
      cob.GerarRemessa();
      // Reached only if nothing was thrown; the reason names the case that was accepted.
      ADD_FAILURE() << c.Motivo;
    } catch (const Exception& e) {
      // The message joins a fixed prefix, the slip's two identifiers and the field's reason.
      EXPECT_EQ(e.Message, std::string("Valor que não cabe na remessa - Nosso número: 12345678 / Seu número: "
                                       "PED-1001 - ") +
                               c.Motivo);
    }
    // A refused amount leaves no file on disk.
    EXPECT_FALSE(std::filesystem::exists(cob.NomeArquivo)) << c.Motivo;
  }
  // The widest amount that fits is written whole.
  Adicionar(Titulo1);
  // 999999999999900 raw is 9999999999999 cents: thirteen nines, the largest value the field holds.
  cobranca.Titulos().Items(0).ValorDocumento = Currency::FromRaw(999999999999900);
  // Record 1 is the detail; offset 126, length 13 are positions 127 to 139.
  EXPECT_EQ(SplitLines(DecodeText(Remessa()))[1].substr(126, 13), "9999999999999");
}

// Each case adds a valid slip and then a second slip that is refused, either for an occurrence a
// remittance does not accept or for belonging to another bank.
TEST_F(Cnab341, WriterRefusals) {
  struct Caso {
    const char* Banco;
    const char* OutroBanco;
    TTipoOcorrencia Ocorrencia;
    const char* Mensagem;
  } casos[] = {
      {"341", "341", toRemessaConcederDesconto,
       "Ocorrência inválida em remessa - Nosso número: 12345678 / Seu número: PED-1001"},
      {"653", "653", toRemessaConcederDesconto,
       "Ocorrência inválida em remessa - Nosso número: 12345678 / Seu número: PED-1001"},
      {"341", "653", toRemessaRegistrar, "Titulo não pertence ao banco 341 - Banco Itaú S.A."},
      {"653", "341", toRemessaRegistrar, "Titulo não pertence ao banco 653 - Banco Indusval S. A. - Voiter"},
  };
  for (const Caso& c : casos) {
    TbkCobranca cob(nullptr);
    cob.DataArquivo = EncodeDate(2026, 12, 16);
    // A distinct file name per case, so the check that no file exists is not affected by an
    // earlier case.
    cob.NomeArquivo = pasta.Arquivo(std::string("recusa") + c.Banco + c.OutroBanco + ".txt");
    TbkTitulo t(nullptr);
    Cedente(t, c.Banco);
    Titulo1(t);
    cob.Titulos().Add(t);
    // The same slip object is reused after the first Add; only its bank changes, so the second
    // slip keeps Titulo1's identifiers, which the refusal message names.
    Cedente(t, c.OutroBanco);
    t.TipoOcorrencia = c.Ocorrencia;
    cob.Titulos().Add(t);
    try {
      cob.GerarRemessa();
      ADD_FAILURE() << c.Mensagem;
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message, c.Mensagem);
    }
    // The first slip is valid, yet no file is written: one refused slip stops the whole
    // remittance.
    EXPECT_FALSE(std::filesystem::exists(cob.NomeArquivo)) << "no file after a refusal";
  }
}

// --- the return ---------------------------------------------------------------------------------------------

std::string HeaderRetorno(const std::string& ABanco) {
  // Return header: "02RETORNO01COBRANCA" fills positions 1 to 19, the issuer name is read trimmed,
  // "151269" at 95 becomes 15 Dec 2069, and "  042" at 109 gives file number 42.
  return Registro(400, {{1, "02RETORNO01COBRANCA"},
                        {47, "  FRIGORIFICO ACAO LTDA       "},
                        {77, ABanco},
                        {80, "BANCO ITAU S.A."},
                        {95, "151269"},
                        {109, "  042"}});
}

// A paid slip with every amount and a credit date.
const std::string kPago = Registro(400, {{1, "1"},
                                         {2, "02"},
                                         {4, "12345678000195"},
                                         {18, "0057"},
                                         {24, "12345"},
                                         {29, "7"},
                                         {38, "PED-1001                 "},
                                         {63, "12345678"},
                                         {83, "109"},
                                         {109, "06"},
                                         {153, "0000000123450"},
                                         {174, "01"},
                                         {176, "0000000000250"},
                                         {215, "0000000000038"},
                                         {228, "0000000000500"},
                                         {241, "0000000001000"},
                                         {267, "0000000000041"},
                                         {280, "  00000000099"},
                                         {296, "161226"},
                                         {325, "ACAO UNICA LTDA               "}});

// A registration confirmed: zero amounts and a zero credit date; no species.
const std::string kConfirmado = Registro(400, {{1, "1"},
                                               {2, "01"},
                                               {4, "00012345678901"},
                                               {18, "0057"},
                                               {24, "12345"},
                                               {29, "7"},
                                               {38, "PED-1002"},
                                               {63, "00000002"},
                                               {83, "109"},
                                               {109, "02"},
                                               {153, Zeros(13)},
                                               {176, Zeros(13)},
                                               {215, Zeros(13)},
                                               {228, Zeros(13)},
                                               {241, Zeros(13)},
                                               {267, Zeros(13)},
                                               {280, Zeros(13)},
                                               {296, "000000"},
                                               {325, "MERCADO"}});

// A rejection: the credit date is blank.
const std::string kRecusado = Registro(400, {{1, "1"},
                                             {2, "05"},
                                             {4, "00012345678901"},
                                             {18, "0057"},
                                             {24, "12345"},
                                             {29, "7"},
                                             {63, "00000003"},
                                             {83, "109"},
                                             {109, "03"},
                                             {153, "0000000001000"},
                                             {174, "99"},
                                             {176, Zeros(13)},
                                             {215, Zeros(13)},
                                             {228, Zeros(13)},
                                             {241, Zeros(13)},
                                             {267, Zeros(13)},
                                             {280, Zeros(13)}});

// Fixture for reading returns: each test writes hand-built records to a file and reads it through
// the component.
class Retorno341 : public BancosRegistrados {
protected:
  // The records numbered in order, as the bank writes them.
  bool Ler(const std::vector<std::string>& ALinhas) {
    cobranca.NomeArquivo = pasta.Arquivo("retorno.ret");
    // Numerados400 supplies the sequence numbers, so the records passed in need none at 395.
    WriteFileBytes(cobranca.NomeArquivo, BytesArquivo(Numerados400(ALinhas)));
    // The caller gets LerRetorno's result; a refusal propagates as an exception.
    return cobranca.LerRetorno();
  }
  PastaTemporaria pasta;
  TbkCobranca cobranca{nullptr};
};

TEST_F(Retorno341, PaidConfirmedAndRejectedSlips) {
  // Set to the other layout beforehand, so the check below shows the layout is taken from the file
  // read.
  cobranca.LayoutArquivo = laCNAB240;
  // The record of type "4" is neither a detail nor the trailer.
  ASSERT_TRUE(Ler({HeaderRetorno("341"), kPago, kConfirmado, Registro(400, {{1, "4"}, {109, "xx"}}), kRecusado,
                   Registro(400, {{1, "9"}, {395, "000005"}})}));
  EXPECT_EQ(cobranca.LayoutArquivo, laCNAB400);
  EXPECT_EQ(cobranca.TipoMovimento, tmRetorno);
  EXPECT_EQ(cobranca.NumeroArquivo, 42);
  EXPECT_EQ(cobranca.DataArquivo, EncodeDate(2069, 12, 15));
  ASSERT_EQ(cobranca.Titulos().Count(), 3) << "the stray line is skipped";

  // Every field of the paid slip is checked against its position in kPago.
  const TbkTitulo& pago = cobranca.Titulos().Items(0);
  EXPECT_EQ(pago.TipoOcorrencia, toRetornoLiquidado);
  // Type "02" at position 2 gives a legal person; "01" gives a natural person, as in the confirmed
  // slip below.
  EXPECT_EQ(pago.Cedente.TipoInscricao, tiPessoaJuridica);
  EXPECT_EQ(pago.Cedente.NumeroCPFCGC, "12345678000195");
  // The name is taken from the header and trimmed, unlike the payer's name further down.
  EXPECT_EQ(pago.Cedente.Nome, "FRIGORIFICO ACAO LTDA");
  EXPECT_EQ(pago.Cedente.ContaBancaria.Banco.Codigo(), "341");
  // Read as the four digits in the file, not as the "57" the writer was given.
  EXPECT_EQ(pago.Cedente.ContaBancaria.CodigoAgencia, "0057");
  EXPECT_EQ(pago.Cedente.ContaBancaria.NumeroConta, "12345");
  // The account number and digit at positions 24 and 29 also fill the issuer code and its digit.
  EXPECT_EQ(pago.Cedente.CodigoCedente, "12345");
  EXPECT_EQ(pago.Cedente.ContaBancaria.DigitoConta, "7");
  EXPECT_EQ(pago.Cedente.DigitoCodigoCedente, "7");
  EXPECT_EQ(pago.SeuNumero, "PED-1001                 ") << "as read, not trimmed";
  EXPECT_EQ(pago.NossoNumero, "12345678");
  EXPECT_EQ(pago.Carteira, "109");
  EXPECT_EQ(pago.EspecieDocumento, edDuplicataMercantil);
  // "0000000123450" at 153 is 123450 cents, 12345000 raw.
  EXPECT_EQ(pago.ValorDocumento, Currency::FromRaw(12345000));
  // "0000000000250" at 176 is 2.50, 25000 raw.
  EXPECT_EQ(pago.ValorDespesaCobranca, Currency::FromRaw(25000));
  EXPECT_EQ(pago.ValorIOF, Currency::FromRaw(3800));
  // "0000000000500" at 228 is five whole units.
  EXPECT_EQ(pago.ValorAbatimento, Currency(5));
  EXPECT_EQ(pago.ValorDesconto, Currency(10));
  EXPECT_EQ(pago.ValorMoraJuros, Currency::FromRaw(4100));
  // Leading spaces in "  00000000099" at 280 still read as 99 cents, 9900 raw.
  EXPECT_EQ(pago.ValorOutrosCreditos, Currency::FromRaw(9900));
  EXPECT_EQ(pago.DataCredito, EncodeDate(2026, 12, 16));
  EXPECT_EQ(pago.Sacado.Nome, "ACAO UNICA LTDA               ");
  // The return detail carries no payer type, so the type read is tiOutro.
  EXPECT_EQ(pago.Sacado.TipoInscricao, tiOutro);
  EXPECT_EQ(pago.LocalPagamento, "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO") << "the rest as a new slip";

  const TbkTitulo& confirmado = cobranca.Titulos().Items(1);
  EXPECT_EQ(confirmado.TipoOcorrencia, toRetornoRegistroConfirmado);
  // Position 2 holds "01" here, a natural person.
  EXPECT_EQ(confirmado.Cedente.TipoInscricao, tiPessoaFisica);
  EXPECT_EQ(confirmado.EspecieDocumento, edOutros) << "blank species";
  EXPECT_EQ(confirmado.DataCredito, 0) << "a zero date is no date";
  EXPECT_EQ(confirmado.ValorDocumento, Currency());

  // Issuer type "05" is neither "01" nor "02", and species "99" matches no code, so both fall back
  // to their "other" values.
  const TbkTitulo& recusado = cobranca.Titulos().Items(2);
  EXPECT_EQ(recusado.TipoOcorrencia, toRetornoRegistroRecusado);
  EXPECT_EQ(recusado.Cedente.TipoInscricao, tiOutro);
  EXPECT_EQ(recusado.EspecieDocumento, edOutros);
  EXPECT_EQ(recusado.DataCredito, 0) << "a blank date is no date";
}

TEST_F(Retorno341, HeaderAndTrailerOnly) {
  // Two lines are too few for the component: the module is asked directly.
  TStringList linhas;
  // Only two records, the header and a bare trailer, numbered and handed to the module as a list.
  for (const std::string& l : Numerados400({HeaderRetorno("341"), Registro(400, {{1, "9"}})}))
    linhas.Add(l);
  ASSERT_TRUE(ChamarModuloBanco("341", "341", {"", ""},
                                [&](const TbkModuloBanco& m) { return m.LerRetorno(cobranca, linhas); }));
  // No detail means no slip, but the header still sets the file's number and date.
  EXPECT_EQ(cobranca.Titulos().Count(), 0);
  EXPECT_EQ(cobranca.NumeroArquivo, 42);
  EXPECT_EQ(cobranca.DataArquivo, EncodeDate(2069, 12, 15));
}

// One detail per code; since slips are added in record order, slip i matches case i, with the
// species cases following the occurrences.
TEST_F(Retorno341, OccurrenceAndSpeciesCodes) {
  struct Caso {
    const char* Codigo;
    TTipoOcorrencia Ocorrencia;
  } ocorrencias[] = {
      {"02", toRetornoRegistroConfirmado},
      {"03", toRetornoRegistroRecusado},
      {"06", toRetornoLiquidado},
      {"08", toRetornoLiquidado},
      {"09", toRetornoBaixado},
      {"11", toRetornoTituloEmSer},
      {"12", toRetornoAbatimentoConcedido},
      {"13", toRetornoAbatimentoCancelado},
      {"14", toRetornoVencimentoAlterado},
      {"16", toRetornoComandoRecusado},
      {"17", toRetornoComandoRecusado},
      {"19", toRetornoRecebimentoInstrucaoProtestar},
      {"20", toRetornoRecebimentoInstrucaoSustarProtesto},
      {"23", toRetornoEncaminhadoACartorio},
      {"26", toRetornoDebitoTarifas},
      {"30", toRetornoDebitoTarifas},
      {"31", toRetornoOutrasOcorrencias},
      {"32", toRetornoProtestado},
      {"33", toRetornoDebitoTarifas},
      {"34", toRetornoDespesasProtesto},
      {"35", toRetornoDespesasSustacaoProtesto},
      {"36", toRetornoDebitoTarifas},
      {"44", toRetornoDebitoTarifas},
      {"45", toRetornoDespesasProtesto},
      {"46", toRetornoDespesasSustacaoProtesto},
      {"47", toRetornoOutrasOcorrencias},
      {"48", toRetornoDebitoTarifas},
      {"50", toRetornoOutrasOcorrencias},
      {"51", toRetornoDebitoTarifas},
      {"56", toRetornoDebitoTarifas},
      {"57", toRetornoOutrasOcorrencias},
      {"99", toRetornoOutrasOcorrencias},
  };
  // Code "10" and a blank code both read as edOutros, as does any code not listed.
  struct Especie {
    const char* Codigo;
    TEspecieDocumento Valor;
  } especies[] = {{"01", edDuplicataMercantil}, {"02", edNotaPromissoria},  {"03", edNotaSeguro},
                  {"04", edMensalidadeEscolar}, {"05", edRecibo},           {"06", edContrato},
                  {"07", edCosseguros},         {"08", edDuplicataServico}, {"09", edLetraCambio},
                  {"13", edNotaDebito},         {"10", edOutros},           {"  ", edOutros}};
  // Each detail fills only the numeric fields with zeros: Zeros(52) at 215 covers four 13-digit
  // amounts, 215 to 266, and Zeros(26) at 267 covers two, 267 to 292.
  std::vector<std::string> linhas{HeaderRetorno("341")};
  for (const Caso& c : ocorrencias)
    linhas.push_back(Registro(
        400, {{1, "1"}, {109, c.Codigo}, {153, Zeros(13)}, {176, Zeros(13)}, {215, Zeros(52)}, {267, Zeros(26)}}));
  // Species cases use occurrence "02" and vary only position 174.
  for (const Especie& e : especies)
    linhas.push_back(Registro(400, {{1, "1"},
                                    {109, "02"},
                                    {153, Zeros(13)},
                                    {174, e.Codigo},
                                    {176, Zeros(13)},
                                    {215, Zeros(52)},
                                    {267, Zeros(26)}}));
  linhas.push_back(Registro(400, {{1, "9"}}));
  cobranca.NomeArquivo = pasta.Arquivo("codigos.ret");
  // Written as text rather than raw bytes; the reading must give the same slips.
  WriteTextFile(cobranca.NomeArquivo, Numerados400(linhas));
  ASSERT_TRUE(cobranca.LerRetorno());
  const int n = static_cast<int>(std::size(ocorrencias));
  // Every detail becomes a slip: one per occurrence code plus one per species code.
  ASSERT_EQ(cobranca.Titulos().Count(), n + static_cast<int>(std::size(especies)));
  for (int i = 0; i < n; ++i)
    EXPECT_EQ(cobranca.Titulos().Items(i).TipoOcorrencia, ocorrencias[i].Ocorrencia) << ocorrencias[i].Codigo;
  for (std::size_t i = 0; i < std::size(especies); ++i)
    EXPECT_EQ(cobranca.Titulos().Items(n + static_cast<int>(i)).EspecieDocumento, especies[i].Valor)
        << especies[i].Codigo;
}

// Two-digit years from 70 to 99 are read as 1970 to 1999, and 00 to 69 as 2000 to 2069: "150170"
// is 1970 and "150169" is 2069.
TEST_F(Retorno341, CenturyRuleOfTwoDigitYears) {
  const auto detalhe = [](const char* data) {
    return Registro(
        400,
        {{1, "1"}, {109, "06"}, {153, Zeros(13)}, {176, Zeros(13)}, {215, Zeros(52)}, {267, Zeros(26)}, {296, data}});
  };
  ASSERT_TRUE(Ler({HeaderRetorno("341"), detalhe("150170"), detalhe("150169"), detalhe("311299"), detalhe("010100"),
                   Registro(400, {{1, "9"}})}));
  ASSERT_EQ(cobranca.Titulos().Count(), 4);
  EXPECT_EQ(cobranca.Titulos().Items(0).DataCredito, EncodeDate(1970, 1, 15));
  EXPECT_EQ(cobranca.Titulos().Items(1).DataCredito, EncodeDate(2069, 1, 15));
  EXPECT_EQ(cobranca.Titulos().Items(2).DataCredito, EncodeDate(1999, 12, 31));
  EXPECT_EQ(cobranca.Titulos().Items(3).DataCredito, EncodeDate(2000, 1, 1));
}

TEST_F(Retorno341, ReaderRefusals) {
  const std::string trailer = Registro(400, {{1, "9"}});
  // A 653 return read by the 341 module, called directly: refused with the module's code and name.
  TStringList linhas;
  // Header of bank 653 handed to the 341 module.
  linhas.Add(HeaderRetorno("653"));
  linhas.Add(trailer);
  try {
    const std::string codigo = "341";
    ChamarModuloBanco(codigo, codigo, {"", ""},
                      [&](const TbkModuloBanco& m) { return m.LerRetorno(cobranca, linhas); });
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message, "Este não é um retorno de cobrança do banco 341 - Banco Itaú S.A.");
  }
  // An empty list is refused before any header is read.
  TStringList vazio;
  try {
    ChamarModuloBanco("653", "653", {"", ""}, [&](const TbkModuloBanco& m) { return m.LerRetorno(cobranca, vazio); });
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message, "O retorno está vazio. Não há dados para processar");
  }
  // Replaces the first 19 positions with "02RETORNO02COBRANCA", which differs from the expected
  // start at positions 10 and 11, and keeps the rest of the 653 header.
  linhas.Put(0, "02RETORNO02COBRANCA" + HeaderRetorno("653").substr(19));
  // Only the name is needed: it appears in the refusal, and the lines are passed directly, so no
  // file is read.
  cobranca.NomeArquivo = "x.ret";
  try {
    ChamarModuloBanco("653", "653", {"", ""}, [&](const TbkModuloBanco& m) { return m.LerRetorno(cobranca, linhas); });
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message, "x.ret não é um arquivo de retorno de cobrança");
  }
}

// The credit date "001226" has day zero, which is not a valid date.
TEST_F(Retorno341, ABadFieldStopsTheReadingAndNamesItsPositions) {
  // An impossible credit date in the second detail: the first slip stays.
  const std::string ruim = Registro(
      400,
      {{1, "1"}, {109, "06"}, {153, Zeros(13)}, {176, Zeros(13)}, {215, Zeros(52)}, {267, Zeros(26)}, {296, "001226"}});
  try {
    Ler({HeaderRetorno("341"), kPago, ruim, Registro(400, {{1, "9"}})});
    ADD_FAILURE();
  } catch (const ERegistroInvalido& e) {
    EXPECT_EQ(e.Message, "Campo Data do crédito, posições 296 a 301: \"001226\" não é uma data válida.");
    EXPECT_EQ(e.Campo, "Data do crédito");
    EXPECT_EQ(e.Inicio, 296);
    EXPECT_EQ(e.Fim, 301);
  }
  // Slips read before the bad record stay in the component; the reading is not undone.
  EXPECT_EQ(cobranca.Titulos().Count(), 1);
}

} // namespace

} // namespace kelda
