// A thousand random slips through each writer and back through the reader of the same records: the
// remittance read back field by field with its own tables, and a return written with the return's tables
// and read by the bank's module. What the hand-written fixtures prove for a few slips, this proves for the
// range of values: widths, zeros, dates of both centuries, amounts of every size.

#include <cmath>
#include <cstdio>
#include <functional>
#include <random>

#include <gtest/gtest.h>

#include "bank_slips/banks/bkCnab104.h"
#include "bank_slips/cnab/bkCnab341.h"
#include "bk_fixture.h"
#include "cnab_fixture.h"
#include "platform/sys/format.h"
#include "platform/sys/textfile.h"

namespace kelda {
namespace {

using namespace bk_teste;
using namespace bk_cnab;

constexpr int kTitulos = 1000;

// Reads one line of a record into the slip the destination names.
void LerLinha(bkRegistro ARegistro, const std::string& ALinha, bkLinha ADestino) {
  LeRegistro(ARegistro, ALinha, ADestino);
}

// Every draw comes from one generator with a fixed seed, so each run builds the same slips and a
// failure names the same slip again. The tests depend on the order of draws: one extra call
// anywhere shifts every value drawn after it, including in later steps of the same test.
class Aleatorio {
public:
  // Each digit is drawn on its own from 0 to 9, so leading zeros are kept. For example, Digitos(4)
  // can give "0071", which checks that the writers pad and the readers do not drop zeros. If n is
  // 0, the result is empty.
  std::string Digitos(int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
      s += static_cast<char>('0' + Entre(0, 9));
    return s;
  }
  // A fitted text: upper case and allowed characters, no blank at either end.
  std::string Palavra(int AMaximo) { return Texto(Entre(1, AMaximo)); }
  // Draws n characters from kLetras, then forces the first to 'A' and the last to 'Z'. Blanks,
  // even runs of them, can still appear inside. n must be at least 1, since front() and back()
  // need a character. When n is 1, the single character ends as 'Z'.
  std::string Texto(int n) {
    static constexpr std::string_view kLetras = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 -./&";
    std::string s;
    for (int i = 0; i < n; ++i)
      s += kLetras[static_cast<std::size_t>(Entre(0, static_cast<int>(kLetras.size()) - 1))];
    s.front() = 'A';
    s.back() = 'Z';
    return s;
  }
  // Draws a whole number of up to ADigitos decimal digits, so ADigitos 3 gives 0 to 999, with zero
  // possible. The draw is multiplied by 100 before FromRaw. The tests pass the width of the amount
  // field here: 13 in the 400-column layouts and 15 in the 240-column ones.
  Currency Centavos(int ADigitos) {
    std::uniform_int_distribution<std::int64_t> d(0, static_cast<std::int64_t>(std::pow(10.0, ADigitos)) - 1);
    return Currency::FromRaw(d(gerador_) * 100);
  }
  // A date the two-digit year reads back as: 1970 to 2069.
  TDateTime Data(int ADe = 1970, int AAte = 2069) {
    // The day is drawn up to DaysInAMonth for that year and month, so every result is a real date.
    // February 29 can only come out in a leap year.
    const int ano = Entre(ADe, AAte), mes = Entre(1, 12);
    return EncodeDate(ano, mes, Entre(1, DaysInAMonth(ano, mes)));
  }
  // Both ends are inclusive. A fresh distribution is built per call over the shared generator, so
  // any range can be drawn in any order.
  int Entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(gerador_); }
  // Picks one element of a built-in array with equal chance. N is taken from the array type, so
  // adding an entry to a list widens the choice with no other change.
  template <class T, std::size_t N> T Um(const T (&AValores)[N]) {
    return AValores[static_cast<std::size_t>(Entre(0, static_cast<int>(N) - 1))];
  }

private:
  std::mt19937 gerador_{20261216};
};

// Covers all three inscription kinds that Partes and Retorno104Cnab240 draw from.
constexpr TTipoInscricao kInscricoes[] = {tiPessoaFisica, tiPessoaJuridica, tiOutro};
// States drawn for the payer's address.
constexpr std::string_view kUFs[] = {"SP", "MG", "RS", "PA", "GO"};

// The fixture behind each test. Novo fills originais in write order. The lines are then produced
// either through cobranca or directly with EscreveRegistro, read back, and paired with originais
// by position in Comparar.
class IdaEVolta : public BancosRegistrados {
protected:
  // The widths vary per layout so each field is filled up to its column count. For example,
  // Remessa341 passes 14, 4, 5, 14, 30, 12. The CEP is always 8 digits and the city is at most 15
  // characters.
  void Partes(TbkTitulo& t, int ACpfCedente, int AAgencia, int AConta, int ACpfSacado, int ANome, int ABairro) {
    t.Cedente.TipoInscricao = a.Um(kInscricoes);
    t.Cedente.NumeroCPFCGC = a.Digitos(ACpfCedente);
    t.Cedente.ContaBancaria.CodigoAgencia = a.Digitos(AAgencia);
    t.Cedente.ContaBancaria.NumeroConta = a.Digitos(AConta);
    t.Cedente.ContaBancaria.DigitoConta = a.Digitos(1);
    t.Sacado.TipoInscricao = a.Um(kInscricoes);
    t.Sacado.NumeroCPFCGC = a.Digitos(ACpfSacado);
    t.Sacado.Nome = a.Palavra(ANome);
    t.Sacado.Endereco.Bairro = a.Palavra(ABairro);
    t.Sacado.Endereco.CEP = a.Digitos(8);
    t.Sacado.Endereco.Cidade = a.Palavra(15);
    t.Sacado.Endereco.Estado = a.Um(kUFs);
  }
  // The file date is set before GerarRemessa. EXPECT_TRUE lets the test still read whatever was
  // written, so the callers' line-count assert reports a short file.
  std::vector<std::string> Gravar() {
    cobranca.DataArquivo = EncodeDateTime(2026, 12, 16, 10, 30, 15, 0); // no file goes without its date
    cobranca.NomeArquivo = pasta.Arquivo("remessa.rem");
    EXPECT_TRUE(cobranca.GerarRemessa());
    return ReadTextFileLines(cobranca.NomeArquivo);
  }
  // The lines go to a file in the temporary folder because LerRetorno reads from
  // cobranca.NomeArquivo. An ASSERT here only leaves Ler, so the test carries on. Comparar then
  // stops after its first slip, since HasFailure already holds.
  void Ler(const std::vector<std::string>& ALinhas) {
    cobranca.NomeArquivo = pasta.Arquivo("retorno.ret");
    WriteTextFile(cobranca.NomeArquivo, ALinhas);
    ASSERT_TRUE(cobranca.LerRetorno());
    ASSERT_EQ(cobranca.Titulos().Count(), static_cast<int>(originais.size()));
  }
  // Stops at the first slip that differs, naming it.
  void Comparar(const TbkTituloList& ALidos, const std::function<void(const TbkTitulo&, const TbkTitulo&)>& AComparar) {
    // Slips are paired by position, so the reader must keep the order of the lines. HasFailure
    // counts every failure in the test so far, including checks made before Comparar.
    ASSERT_EQ(ALidos.Count(), static_cast<int>(originais.size()));
    for (std::size_t i = 0; i < originais.size(); ++i) {
      SCOPED_TRACE("slip " + std::to_string(i));
      AComparar(*originais[i], ALidos.Items(static_cast<int>(i)));
      if (HasFailure())
        return;
    }
  }
  // Each slip is owned through a unique_ptr, so its address stays fixed as the vector grows.
  // References returned earlier stay valid.
  TbkTitulo& Novo() {
    originais.push_back(std::make_unique<TbkTitulo>(nullptr));
    return *originais.back();
  }

  // One generator shared by every draw in a test, in the order the code calls it.
  Aleatorio a;
  // Holds remessa.rem and retorno.ret for this test.
  PastaTemporaria pasta;
  // The collection under test. Remessa tests write through it; return tests read through it.
  TbkCobranca cobranca{nullptr};
  // The expected slips, in the same order as the lines that are written.
  std::vector<std::unique_ptr<TbkTitulo>> originais;
};

// The party fields every layout reads back the same way.
void CompararPartes(const TbkTitulo& o, const TbkTitulo& l) {
  // Also used by Retorno104Cnab240 with the header's slip as the original, because there the
  // issuer's fields come only from the headers.
  EXPECT_EQ(l.Cedente.TipoInscricao, o.Cedente.TipoInscricao);
  EXPECT_EQ(l.Cedente.NumeroCPFCGC, o.Cedente.NumeroCPFCGC);
  EXPECT_EQ(l.Cedente.ContaBancaria.CodigoAgencia, o.Cedente.ContaBancaria.CodigoAgencia);
  EXPECT_EQ(l.Cedente.ContaBancaria.NumeroConta, o.Cedente.ContaBancaria.NumeroConta);
  EXPECT_EQ(l.Cedente.ContaBancaria.DigitoConta, o.Cedente.ContaBancaria.DigitoConta);
}

// Not used by the return tests, which check only the payer fields their details carry. CEP and
// Estado are compared through str().
void CompararSacado(const TbkTitulo& o, const TbkTitulo& l) {
  EXPECT_EQ(l.Sacado.TipoInscricao, o.Sacado.TipoInscricao);
  EXPECT_EQ(l.Sacado.NumeroCPFCGC, o.Sacado.NumeroCPFCGC);
  EXPECT_EQ(l.Sacado.Nome, o.Sacado.Nome);
  EXPECT_EQ(l.Sacado.Endereco.Bairro, o.Sacado.Endereco.Bairro);
  EXPECT_EQ(l.Sacado.Endereco.CEP.str(), o.Sacado.Endereco.CEP.str());
  EXPECT_EQ(l.Sacado.Endereco.Cidade, o.Sacado.Endereco.Cidade);
  EXPECT_EQ(l.Sacado.Endereco.Estado.str(), o.Sacado.Endereco.Estado.str());
}

std::string Seis(int n) {
  // Pads n to six characters. For example, Seis(1002) is what the 341 trailer's last columns must
  // hold for 1000 slips.
  return Zerado(n, 6);
}

TEST_F(IdaEVolta, Remessa341) {
  // The commands drawn into TipoOcorrencia. Each must be written as a code that the 341 detail
  // reads back as the same value.
  constexpr TTipoOcorrencia kComandos[] = {toRemessaRegistrar,          toRemessaBaixar,
                                           toRemessaConcederAbatimento, toRemessaCancelarAbatimento,
                                           toRemessaAlterarVencimento,  toRemessaAlterarNumeroControle,
                                           toRemessaProtestar,          toRemessaCancelarInstrucaoProtesto,
                                           toRemessaDispensarJuros};
  // The document kinds whose codes must come back unchanged.
  constexpr TEspecieDocumento kEspecies[] = {
      edDuplicataMercantil, edNotaPromissoria, edNotaSeguro,       edMensalidadeEscolar, edRecibo,
      edContrato,           edCosseguros,      edDuplicataServico, edLetraCambio,        edNotaDebito};
  for (int i = 0; i < kTitulos; ++i) {
    TbkTitulo& t = Novo();
    t.Cedente.ContaBancaria.Banco.SetCodigo("341");
    // Widths for the 341 remessa: a 14-digit inscription, a 4-digit agency, a 5-digit account, a
    // 14-digit payer inscription, a name of up to 30 characters and a district of up to 12.
    Partes(t, 14, 4, 5, 14, 30, 12);
    t.SeuNumero = a.Palavra(25);
    t.NossoNumero = a.Digitos(8);
    t.Carteira = a.Digitos(3);
    t.TipoOcorrencia = a.Um(kComandos);
    t.NumeroDocumento = a.Palavra(10);
    t.DataVencimento = a.Data();
    t.ValorDocumento = a.Centavos(13);
    t.EspecieDocumento = a.Um(kEspecies);
    t.AceiteDocumento = a.Entre(0, 1) ? adSim : adNao;
    t.DataDocumento = a.Data();
    // The digit count is drawn as well, so interest amounts range from one digit to the full
    // 13-digit field.
    t.ValorMoraJuros = a.Centavos(a.Entre(1, 13));
    // Half the slips get no discount date, leaving 0, so the case of an empty date field is also
    // written and read.
    t.DataDesconto = a.Entre(0, 1) ? a.Data() : 0;
    t.ValorDesconto = a.Centavos(a.Entre(1, 13));
    t.ValorIOF = a.Centavos(5);
    t.ValorAbatimento = a.Centavos(13);
    cobranca.Titulos().Add(t);
  }
  const auto linhas = Gravar();
  // One header, 1000 details and one trailer, giving 1002 lines.
  ASSERT_EQ(linhas.size(), kTitulos + 2u);
  // 1 + 393 + 6 = 400 columns. The last six hold the trailer's sequence, which is 1002.
  EXPECT_EQ(linhas.back(), "9" + std::string(393, ' ') + Seis(kTitulos + 2));
  TbkCobranca lida(nullptr);
  // The empty slips are created first so that detail i can be read into slip i by the same index.
  for (int i = 0; i < kTitulos; ++i)
    lida.Titulos().Insert(i, std::make_unique<TbkTitulo>(nullptr));
  for (int i = 0; i < kTitulos; ++i) {
    // Adding 1 skips the header.
    const std::string& linha = linhas[static_cast<std::size_t>(i) + 1];
    ASSERT_EQ(linha.size(), 400u);
    // The header is sequence 1, so detail i carries i + 2. For example, the first detail ends in
    // 000002.
    ASSERT_EQ(linha.substr(394), Seis(i + 2));
    // The line is read with the same layout table the writer used. The bkLinha gives the
    // collection, the target slip and its index.
    LerLinha(kLayout341.Detalhe, linha, {&lida, &lida.Titulos().Items(i), i});
  }
  Comparar(lida.Titulos(), [](const TbkTitulo& o, const TbkTitulo& l) {
    CompararPartes(o, l);
    CompararSacado(o, l);
    EXPECT_EQ(l.Cedente.ContaBancaria.Banco.Codigo(), o.Cedente.ContaBancaria.Banco.Codigo());
    EXPECT_EQ(l.SeuNumero, o.SeuNumero);
    EXPECT_EQ(l.NossoNumero, o.NossoNumero);
    EXPECT_EQ(l.Carteira, o.Carteira);
    EXPECT_EQ(l.TipoOcorrencia, o.TipoOcorrencia);
    EXPECT_EQ(l.NumeroDocumento, o.NumeroDocumento);
    EXPECT_EQ(l.DataVencimento, o.DataVencimento);
    EXPECT_EQ(l.ValorDocumento, o.ValorDocumento);
    EXPECT_EQ(l.EspecieDocumento, o.EspecieDocumento);
    EXPECT_EQ(l.AceiteDocumento, o.AceiteDocumento);
    EXPECT_EQ(l.DataDocumento, o.DataDocumento);
    EXPECT_EQ(l.ValorMoraJuros, o.ValorMoraJuros);
    EXPECT_EQ(l.DataDesconto, o.DataDesconto);
    EXPECT_EQ(l.ValorDesconto, o.ValorDesconto);
    EXPECT_EQ(l.ValorIOF, o.ValorIOF);
    EXPECT_EQ(l.ValorAbatimento, o.ValorAbatimento);
  });
}

TEST_F(IdaEVolta, Retorno341And653) {
  constexpr TTipoOcorrencia kOcorrencias[] = {toRetornoRegistroConfirmado,
                                              toRetornoRegistroRecusado,
                                              toRetornoLiquidado,
                                              toRetornoBaixado,
                                              toRetornoTituloEmSer,
                                              toRetornoAbatimentoConcedido,
                                              toRetornoAbatimentoCancelado,
                                              toRetornoVencimentoAlterado,
                                              toRetornoComandoRecusado,
                                              toRetornoRecebimentoInstrucaoProtestar,
                                              toRetornoRecebimentoInstrucaoSustarProtesto,
                                              toRetornoEncaminhadoACartorio,
                                              toRetornoProtestado,
                                              toRetornoDespesasProtesto,
                                              toRetornoDespesasSustacaoProtesto,
                                              toRetornoDebitoTarifas,
                                              toRetornoOutrasOcorrencias};
  constexpr TEspecieDocumento kEspecies[] = {
      edDuplicataMercantil, edNotaPromissoria,  edNotaSeguro,  edMensalidadeEscolar, edRecibo, edContrato,
      edCosseguros,         edDuplicataServico, edLetraCambio, edNotaDebito,         edOutros};
  // Both bank codes are written with the 341 tables. LerRetorno must then recognise the file and
  // fill every slip.
  for (const char* banco : {"341", "653"}) {
    SCOPED_TRACE(banco);
    // Cleared so that each bank's pass compares only its own 1000 slips.
    originais.clear();
    // Carries only what the header writes: the issuer's name and the bank code.
    TbkTitulo cabecalho(nullptr);
    cabecalho.Cedente.Nome = a.Palavra(30);
    cabecalho.Cedente.ContaBancaria.Banco.SetCodigo(banco);
    TbkCobranca arquivo(nullptr);
    arquivo.DataArquivo = a.Data();
    // Up to five digits.
    arquivo.NumeroArquivo = a.Entre(0, 99999);
    std::vector<std::string> linhas{EscreveRegistro(kLayout341.HeaderRetorno, bkLinha{&arquivo, &cabecalho, 0})};
    for (int i = 0; i < kTitulos; ++i) {
      TbkTitulo& t = Novo();
      Partes(t, 14, 4, 5, 14, 30, 12);
      // Texto gives exactly 25 characters, so the field is filled end to end. A Palavra could be
      // shorter.
      t.SeuNumero = a.Texto(25);
      t.NossoNumero = a.Digitos(8);
      t.Carteira = a.Digitos(3);
      t.TipoOcorrencia = a.Um(kOcorrencias);
      t.ValorDocumento = a.Centavos(13);
      t.EspecieDocumento = a.Um(kEspecies);
      t.ValorDespesaCobranca = a.Centavos(a.Entre(1, 13));
      t.ValorIOF = a.Centavos(13);
      t.ValorAbatimento = a.Centavos(13);
      t.ValorDesconto = a.Centavos(13);
      t.ValorMoraJuros = a.Centavos(13);
      t.ValorOutrosCreditos = a.Centavos(13);
      t.DataCredito = a.Data();
      // Replaces the name Partes drew, so the name is exactly 30 characters.
      t.Sacado.Nome = a.Texto(30);
      linhas.push_back(EscreveRegistro(kLayout341.DetalheRetorno, bkLinha{&arquivo, &t, i}));
    }
    // The trailer has no slip; it gets the count of details instead.
    linhas.push_back(EscreveRegistro(kLayout341.Trailer, bkLinha{&arquivo, nullptr, kTitulos}));
    Ler(linhas);
    EXPECT_EQ(cobranca.DataArquivo, arquivo.DataArquivo);
    EXPECT_EQ(cobranca.NumeroArquivo, arquivo.NumeroArquivo);
    Comparar(cobranca.Titulos(), [&](const TbkTitulo& o, const TbkTitulo& l) {
      CompararPartes(o, l);
      // The name appears only in the header, so the reader must copy it onto each slip.
      EXPECT_EQ(l.Cedente.Nome, cabecalho.Cedente.Nome);
      EXPECT_EQ(l.Cedente.ContaBancaria.Banco.Codigo(), banco);
      // The reader fills the issuer code and its digit from the account number and its digit, so
      // these are compared against the account fields.
      EXPECT_EQ(l.Cedente.CodigoCedente, o.Cedente.ContaBancaria.NumeroConta);
      EXPECT_EQ(l.Cedente.DigitoCodigoCedente, o.Cedente.ContaBancaria.DigitoConta);
      EXPECT_EQ(l.SeuNumero, o.SeuNumero);
      EXPECT_EQ(l.NossoNumero, o.NossoNumero);
      EXPECT_EQ(l.Carteira, o.Carteira);
      EXPECT_EQ(l.TipoOcorrencia, o.TipoOcorrencia);
      EXPECT_EQ(l.ValorDocumento, o.ValorDocumento);
      EXPECT_EQ(l.EspecieDocumento, o.EspecieDocumento);
      EXPECT_EQ(l.ValorDespesaCobranca, o.ValorDespesaCobranca);
      EXPECT_EQ(l.ValorIOF, o.ValorIOF);
      EXPECT_EQ(l.ValorAbatimento, o.ValorAbatimento);
      EXPECT_EQ(l.ValorDesconto, o.ValorDesconto);
      EXPECT_EQ(l.ValorMoraJuros, o.ValorMoraJuros);
      EXPECT_EQ(l.ValorOutrosCreditos, o.ValorOutrosCreditos);
      EXPECT_EQ(l.DataCredito, o.DataCredito);
      EXPECT_EQ(l.Sacado.Nome, o.Sacado.Nome);
      // The reader gives tiOutro whatever kind the original drew.
      EXPECT_EQ(l.Sacado.TipoInscricao, tiOutro);
    });
  }
}

TEST_F(IdaEVolta, Remessa104Cnab240) {
  // The commands drawn for the 104 CNAB240 remessa. This includes discount commands that the 341
  // list does not have.
  constexpr TTipoOcorrencia kComandos[] = {toRemessaRegistrar,
                                           toRemessaBaixar,
                                           toRemessaConcederAbatimento,
                                           toRemessaCancelarAbatimento,
                                           toRemessaAlterarVencimento,
                                           toRemessaConcederDesconto,
                                           toRemessaCancelarDesconto,
                                           toRemessaProtestar,
                                           toRemessaCancelarInstrucaoProtesto,
                                           toRemessaDispensarJuros};
  constexpr TEspecieDocumento kEspecies[] = {edCheque,
                                             edDuplicataMercantil,
                                             edDuplicataMercantialIndicacao,
                                             edDuplicataServico,
                                             edDuplicataServicoIndicacao,
                                             edDuplicataRural,
                                             edLetraCambio,
                                             edNotaCreditoComercial,
                                             edNotaCreditoExportacao,
                                             edNotaCreditoIndustrial,
                                             edNotaCreditoRural,
                                             edNotaPromissoria,
                                             edNotaPromissoriaRural,
                                             edTriplicataMercantil,
                                             edTriplicataServico,
                                             edNotaSeguro,
                                             edRecibo,
                                             edFatura,
                                             edNotaDebito,
                                             edApoliceSeguro,
                                             edMensalidadeEscolar,
                                             edParcelaConsorcio};
  constexpr TEmissaoBoleto kEmissoes[] = {ebBancoEmite, ebClienteEmite, ebBancoReemite, ebBancoNaoReemite};
  // Set before Gravar so the writer produces 240-column segments instead of 400-column lines.
  cobranca.LayoutArquivo = laCNAB240;
  for (int i = 0; i < kTitulos; ++i) {
    TbkTitulo& t = Novo();
    t.Cedente.ContaBancaria.Banco.SetCodigo("104");
    Partes(t, 14, 5, 12, 15, 40, 15);
    t.Cedente.ContaBancaria.DigitoAgencia = a.Digitos(1);
    t.TipoOcorrencia = a.Um(kComandos);
    t.NossoNumero = a.Digitos(11);
    t.EmissaoBoleto = a.Um(kEmissoes);
    t.SeuNumero = a.Digitos(11);
    // Four-digit years are tested over 1900 to 2099, wider than the 1970 to 2069 range the
    // two-digit layouts use.
    t.DataVencimento = a.Data(1900, 2099);
    t.ValorDocumento = a.Centavos(15);
    t.EspecieDocumento = a.Um(kEspecies);
    t.AceiteDocumento = a.Entre(0, 1) ? adSim : adNao;
    t.DataDocumento = a.Data(1900, 2099);
    // Half the slips have no interest. This is checked in the raw P segment below.
    t.ValorMoraJuros = a.Entre(0, 1) ? a.Centavos(a.Entre(1, 15)) : Currency();
    t.ValorIOF = a.Centavos(15);
    t.ValorAbatimento = a.Centavos(15);
    // Moves the protest date from 5 days before to 99 days after the due date, so 0 or fewer days
    // is also covered.
    t.DataProtesto = t.DataVencimento + a.Entre(-5, 99);
    cobranca.Titulos().Add(t);
  }
  const auto linhas = Gravar();
  // A file header, a lot header, a P and a Q segment per slip, a lot trailer and a file trailer,
  // giving 2004 lines.
  ASSERT_EQ(linhas.size(), 2u * kTitulos + 4u);
  // The lot trailer's count is its 2000 segments plus its own header and trailer, giving 2002.
  EXPECT_EQ(linhas[2u * kTitulos + 2].substr(17, 6), Seis(2 * kTitulos + 2));
  // The file trailer counts every line, giving 2004.
  EXPECT_EQ(linhas[2u * kTitulos + 3].substr(23, 6), Seis(2 * kTitulos + 4));
  TbkCobranca lida(nullptr);
  for (int i = 0; i < kTitulos; ++i) {
    auto t = std::make_unique<TbkTitulo>(nullptr);
    // Indices 0 and 1 are the two headers, so slip i's P and Q segments sit at 2i + 2 and 2i + 3.
    const std::string& p = linhas[2u * i + 2];
    const std::string& q = linhas[2u * i + 3];
    ASSERT_EQ(p.size(), 240u);
    ASSERT_EQ(q.size(), 240u);
    // The sequence within the lot runs across both segments. For example, slip 0 is 00001P and
    // 00002Q, and slip 1 is 00003P and 00004Q.
    ASSERT_EQ(p.substr(8, 6), Zerado(2 * i + 1, 5) + "P");
    ASSERT_EQ(q.substr(8, 6), Zerado(2 * i + 2, 5) + "Q");
    const TbkTitulo& o = *originais[static_cast<std::size_t>(i)];
    // Interest and the protest term are checked here in the raw P segment, since the comparison
    // after reading leaves them out.
    const bool juros = o.ValorMoraJuros > Currency();
    ASSERT_EQ(p.substr(117, 1), juros ? "1" : "4");
    // Fifteen columns of cents, all zeros when there is no interest.
    ASSERT_EQ(p.substr(126, 15), Zerado(juros ? o.ValorMoraJuros.Cents() : 0, 15));
    const int dias = static_cast<int>(o.DataProtesto - o.DataVencimento);
    // A positive day count gives "1" followed by two digits, so 7 days gives "107". Zero or fewer
    // days gives "300". At most 99 days are drawn, so two digits are enough.
    ASSERT_EQ(p.substr(220, 3), dias > 0 ? "1" + Zerado(dias, 2) : "300");
    LerLinha(kLayout104_240.SegmentoP, p, {&lida, t.get(), i});
    // P and Q fill different fields of the same slip, which is inserted only after both have been
    // read.
    LerLinha(kLayout104_240.SegmentoQ, q, {&lida, t.get(), i});
    lida.Titulos().Insert(i, std::move(t));
  }
  Comparar(lida.Titulos(), [](const TbkTitulo& o, const TbkTitulo& l) {
    // The segments carry the account; the issuer's registration is in the headers.
    EXPECT_EQ(l.Cedente.ContaBancaria.CodigoAgencia, o.Cedente.ContaBancaria.CodigoAgencia);
    EXPECT_EQ(l.Cedente.ContaBancaria.NumeroConta, o.Cedente.ContaBancaria.NumeroConta);
    EXPECT_EQ(l.Cedente.ContaBancaria.DigitoConta, o.Cedente.ContaBancaria.DigitoConta);
    CompararSacado(o, l);
    EXPECT_EQ(l.Cedente.ContaBancaria.DigitoAgencia, o.Cedente.ContaBancaria.DigitoAgencia);
    EXPECT_EQ(l.TipoOcorrencia, o.TipoOcorrencia);
    EXPECT_EQ(l.NossoNumero, o.NossoNumero);
    EXPECT_EQ(l.EmissaoBoleto, o.EmissaoBoleto);
    EXPECT_EQ(l.SeuNumero, o.SeuNumero);
    EXPECT_EQ(l.DataVencimento, o.DataVencimento);
    EXPECT_EQ(l.ValorDocumento, o.ValorDocumento);
    EXPECT_EQ(l.EspecieDocumento, o.EspecieDocumento);
    EXPECT_EQ(l.AceiteDocumento, o.AceiteDocumento);
    EXPECT_EQ(l.DataDocumento, o.DataDocumento);
    EXPECT_EQ(l.ValorIOF, o.ValorIOF);
    EXPECT_EQ(l.ValorAbatimento, o.ValorAbatimento);
  });
}

TEST_F(IdaEVolta, Retorno104Cnab240) {
  constexpr TTipoOcorrencia kOcorrencias[] = {toRetornoRegistroConfirmado,
                                              toRetornoRegistroRecusado,
                                              toRetornoLiquidado,
                                              toRetornoBaixado,
                                              toRetornoRecebimentoInstrucaoConcederAbatimento,
                                              toRetornoRecebimentoInstrucaoCancelarAbatimento,
                                              toRetornoRecebimentoInstrucaoAlterarVencimento,
                                              toRetornoRecebimentoInstrucaoProtestar,
                                              toRetornoRecebimentoInstrucaoSustarProtesto,
                                              toRetornoEncaminhadoACartorio,
                                              toRetornoRetiradoDeCartorio,
                                              toRetornoProtestado,
                                              toRetornoComandoRecusado,
                                              toRetornoRecebimentoInstrucaoAlterarDados,
                                              toRetornoDebitoTarifas,
                                              toRetornoRecebimentoInstrucaoConcederDesconto,
                                              toRetornoRecebimentoInstrucaoCancelarDesconto,
                                              toRetornoProtestoOuSustacaoEstornado,
                                              toRetornoBaixaOuLiquidacaoEstornada,
                                              toRetornoDadosAlterados,
                                              toRetornoOutrasOcorrencias};
  TbkTitulo cabecalho(nullptr);
  // The header's slip supplies the issuer's inscription, agency and account for every detail.
  Partes(cabecalho, 14, 5, 12, 15, 40, 15);
  cabecalho.Cedente.ContaBancaria.Banco.SetCodigo("104");
  cabecalho.Cedente.ContaBancaria.DigitoAgencia = a.Digitos(1);
  // Sixteen digits.
  cabecalho.Cedente.CodigoCedente = a.Digitos(16);
  cabecalho.Cedente.Nome = a.Palavra(30);
  TbkCobranca arquivo(nullptr);
  arquivo.DataArquivo = a.Data(1900, 2099);
  // Up to eight digits, wider than the five the 400-column returns draw.
  arquivo.NumeroArquivo = a.Entre(0, 99999999);
  std::vector<std::string> linhas{
      EscreveRegistro(kLayout104_240.HeaderArquivoRetorno, bkLinha{&arquivo, &cabecalho, 0}),
      EscreveRegistro(kLayout104_240.HeaderLoteRetorno, bkLinha{&arquivo, &cabecalho, 0})};
  for (int i = 0; i < kTitulos; ++i) {
    TbkTitulo& t = Novo();
    t.TipoOcorrencia = a.Um(kOcorrencias);
    t.NossoNumero = a.Digitos(10);
    t.SeuNumero = a.Texto(11);
    t.DataVencimento = a.Data(1900, 2099);
    t.ValorDocumento = a.Centavos(15);
    t.Sacado.TipoInscricao = a.Um(kInscricoes);
    // Fifteen digits.
    t.Sacado.NumeroCPFCGC = a.Digitos(15);
    t.Sacado.Nome = a.Palavra(40);
    t.ValorDespesaCobranca = a.Centavos(15);
    // Exactly ten characters, compared as text after reading.
    t.MotivoRejeicaoComando = a.Texto(10);
    t.ValorMoraJuros = a.Centavos(15);
    t.ValorDesconto = a.Centavos(15);
    t.ValorAbatimento = a.Centavos(15);
    t.ValorIOF = a.Centavos(15);
    // The digit count is drawn as well, so this amount ranges from one digit to the full 15.
    t.ValorOutrasDespesas = a.Centavos(a.Entre(1, 15));
    t.ValorOutrosCreditos = a.Centavos(15);
    t.DataCredito = a.Data(1900, 2099);
    // T and U are written from the same slip with the same index, in that order for each slip.
    linhas.push_back(EscreveRegistro(kLayout104_240.SegmentoT, bkLinha{&arquivo, &t, i}));
    linhas.push_back(EscreveRegistro(kLayout104_240.SegmentoU, bkLinha{&arquivo, &t, i}));
  }
  // Both trailers are written with no slip and the count of 1000 slips.
  linhas.push_back(EscreveRegistro(kLayout104_240.TrailerLote, bkLinha{&arquivo, nullptr, kTitulos}));
  linhas.push_back(EscreveRegistro(kLayout104_240.TrailerArquivo, bkLinha{&arquivo, nullptr, kTitulos}));
  Ler(linhas);
  EXPECT_EQ(cobranca.DataArquivo, arquivo.DataArquivo);
  EXPECT_EQ(cobranca.NumeroArquivo, arquivo.NumeroArquivo);
  Comparar(cobranca.Titulos(), [&](const TbkTitulo& o, const TbkTitulo& l) {
    // The header's slip stands in as the original, because the issuer's fields reach each detail
    // only through the headers.
    CompararPartes(cabecalho, l);
    EXPECT_EQ(l.Cedente.ContaBancaria.DigitoAgencia, cabecalho.Cedente.ContaBancaria.DigitoAgencia);
    EXPECT_EQ(l.Cedente.CodigoCedente, cabecalho.Cedente.CodigoCedente);
    EXPECT_EQ(l.Cedente.Nome, cabecalho.Cedente.Nome);
    EXPECT_EQ(l.Cedente.ContaBancaria.Banco.Codigo(), "104");
    EXPECT_EQ(l.TipoOcorrencia, o.TipoOcorrencia);
    EXPECT_EQ(l.NossoNumero, o.NossoNumero);
    EXPECT_EQ(l.SeuNumero, o.SeuNumero);
    EXPECT_EQ(l.DataVencimento, o.DataVencimento);
    EXPECT_EQ(l.ValorDocumento, o.ValorDocumento);
    EXPECT_EQ(l.Sacado.TipoInscricao, o.Sacado.TipoInscricao);
    EXPECT_EQ(l.Sacado.NumeroCPFCGC, o.Sacado.NumeroCPFCGC);
    EXPECT_EQ(l.Sacado.Nome, o.Sacado.Nome);
    EXPECT_EQ(l.ValorDespesaCobranca, o.ValorDespesaCobranca);
    EXPECT_EQ(l.MotivoRejeicaoComando, o.MotivoRejeicaoComando);
    EXPECT_EQ(l.ValorMoraJuros, o.ValorMoraJuros);
    EXPECT_EQ(l.ValorDesconto, o.ValorDesconto);
    EXPECT_EQ(l.ValorAbatimento, o.ValorAbatimento);
    EXPECT_EQ(l.ValorIOF, o.ValorIOF);
    EXPECT_EQ(l.ValorOutrasDespesas, o.ValorOutrasDespesas);
    EXPECT_EQ(l.ValorOutrosCreditos, o.ValorOutrosCreditos);
    EXPECT_EQ(l.DataCredito, o.DataCredito);
  });
}

TEST_F(IdaEVolta, Remessa104Cnab400) {
  for (int i = 0; i < kTitulos; ++i) {
    TbkTitulo& t = Novo();
    t.Cedente.ContaBancaria.Banco.SetCodigo("104");
    // Widths for the 104 CNAB400 remessa: an 11-digit account and a name of up to 40 characters.
    Partes(t, 14, 4, 11, 14, 40, 12);
    t.SeuNumero = a.Palavra(25);
    t.NossoNumero = a.Digitos(10);
    t.Carteira = a.Digitos(2);
    t.DataVencimento = a.Data();
    t.ValorDocumento = a.Centavos(13);
    t.DataDocumento = a.Data();
    cobranca.Titulos().Add(t);
  }
  const auto linhas = Gravar();
  // One header, 1000 details and one trailer.
  ASSERT_EQ(linhas.size(), kTitulos + 2u);
  TbkCobranca lida(nullptr);
  for (int i = 0; i < kTitulos; ++i) {
    const std::string& linha = linhas[static_cast<std::size_t>(i) + 1];
    ASSERT_EQ(linha.size(), 400u);
    // The sequence counts from the header at 1, so detail i carries i + 2.
    ASSERT_EQ(linha.substr(394), Seis(i + 2));
    const TbkTitulo& o = *originais[static_cast<std::size_t>(i)];
    // Column 72 must hold the check digit the original slip computes for its NossoNumero.
    ASSERT_EQ(linha.substr(72, 1), o.CalcularDigitoNossoNumero());
    // Columns 110 to 119 hold SeuNumero fitted to 10 columns and filled with blanks by
    // AjustarTexto.
    ASSERT_EQ(linha.substr(110, 10), AjustarTexto(o.SeuNumero, 10, true, ' '));
    auto t = std::make_unique<TbkTitulo>(nullptr);
    LerLinha(kLayout104_400.Detalhe, linha, {&lida, t.get(), i});
    lida.Titulos().Insert(i, std::move(t));
  }
  Comparar(lida.Titulos(), [](const TbkTitulo& o, const TbkTitulo& l) {
    CompararPartes(o, l);
    CompararSacado(o, l);
    // The reader gives the bank code 104 to each slip.
    EXPECT_EQ(l.Cedente.ContaBancaria.Banco.Codigo(), "104");
    EXPECT_EQ(l.SeuNumero, o.SeuNumero);
    EXPECT_EQ(l.NossoNumero, o.NossoNumero);
    EXPECT_EQ(l.Carteira, o.Carteira);
    EXPECT_EQ(l.DataVencimento, o.DataVencimento);
    EXPECT_EQ(l.ValorDocumento, o.ValorDocumento);
    EXPECT_EQ(l.DataDocumento, o.DataDocumento);
  });
}

TEST_F(IdaEVolta, Retorno104Cnab400) {
  // The three-digit codes written into each detail before reading. The reader must keep each one
  // as text.
  constexpr int kOcorrencias[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 20, 21,  22, 23,
                                  24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 99, 0,  14, 40, 100, 999};
  TbkTitulo cabecalho(nullptr);
  cabecalho.Cedente.Nome = a.Palavra(30);
  cabecalho.Cedente.ContaBancaria.Banco.SetCodigo("104");
  TbkCobranca arquivo(nullptr);
  arquivo.DataArquivo = a.Data();
  arquivo.NumeroArquivo = a.Entre(0, 99999);
  std::vector<std::string> linhas{EscreveRegistro(kLayout104_400.HeaderRetorno, bkLinha{&arquivo, &cabecalho, 0})};
  std::vector<std::string> codigos;
  for (int i = 0; i < kTitulos; ++i) {
    TbkTitulo& t = Novo();
    // Partes draws the payer too, but only the name written below is compared.
    Partes(t, 14, 4, 11, 14, 30, 12);
    t.SeuNumero = a.Texto(25);
    t.NossoNumero = a.Digitos(10);
    t.Carteira = a.Digitos(2);
    t.ValorDocumento = a.Centavos(13);
    t.ValorDespesaCobranca = a.Centavos(13);
    t.ValorIOF = a.Centavos(13);
    t.ValorAbatimento = a.Centavos(13);
    t.ValorDesconto = a.Centavos(13);
    t.ValorMoraJuros = a.Centavos(13);
    t.ValorOutrosCreditos = a.Centavos(a.Entre(1, 13));
    t.DataCredito = a.Data();
    t.Sacado.Nome = a.Texto(30);
    std::string linha = EscreveRegistro(kLayout104_400.DetalheRetorno, bkLinha{&arquivo, &t, i});
    // Zerado gives three digits, so 5 becomes "005". codigos keeps the codes in slip order.
    codigos.push_back(Zerado(a.Um(kOcorrencias), 3));
    // Overwrites columns 79 to 81 of the written detail with the chosen code, whatever the writer
    // put there.
    linha.replace(79, 3, codigos.back());
    linhas.push_back(linha);
  }
  linhas.push_back(EscreveRegistro(kLayout104_400.Trailer, bkLinha{&arquivo, nullptr, kTitulos}));
  Ler(linhas);
  EXPECT_EQ(cobranca.DataArquivo, arquivo.DataArquivo);
  EXPECT_EQ(cobranca.NumeroArquivo, arquivo.NumeroArquivo);
  for (int i = 0; i < kTitulos; ++i)
    ASSERT_EQ(cobranca.Titulos().Items(i).MotivoRejeicaoComando, codigos[static_cast<std::size_t>(i)]);
  // TipoOcorrencia is left out, as the originals here set none.
  Comparar(cobranca.Titulos(), [&](const TbkTitulo& o, const TbkTitulo& l) {
    CompararPartes(o, l);
    EXPECT_EQ(l.Cedente.Nome, cabecalho.Cedente.Nome);
    EXPECT_EQ(l.Cedente.ContaBancaria.Banco.Codigo(), "104");
    EXPECT_EQ(l.SeuNumero, o.SeuNumero);
    EXPECT_EQ(l.NossoNumero, o.NossoNumero);
    EXPECT_EQ(l.Carteira, o.Carteira);
    EXPECT_EQ(l.ValorDocumento, o.ValorDocumento);
    EXPECT_EQ(l.ValorDespesaCobranca, o.ValorDespesaCobranca);
    EXPECT_EQ(l.ValorIOF, o.ValorIOF);
    EXPECT_EQ(l.ValorAbatimento, o.ValorAbatimento);
    EXPECT_EQ(l.ValorDesconto, o.ValorDesconto);
    EXPECT_EQ(l.ValorMoraJuros, o.ValorMoraJuros);
    EXPECT_EQ(l.ValorOutrosCreditos, o.ValorOutrosCreditos);
    EXPECT_EQ(l.DataCredito, o.DataCredito);
    EXPECT_EQ(l.Sacado.Nome, o.Sacado.Nome);
  });
}

} // namespace

} // namespace kelda
