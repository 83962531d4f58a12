/*
 * Checks what PreencherBoleto writes into a TBoleto's named labels, logos and bands for each bank,
 * what InstrucoesBoleto returns, and which refusals a bad slip number raises. Each case builds a
 * title with TituloDoBanco, fills a TBoleto created with a null owner, then reads elements back by
 * name. Prepare is called only where a page or the bar code picture is checked. The four bands are
 * always indexed in the same order: delivery receipt, payer's receipt, registration, compensation.
 */
#include <gtest/gtest.h>

#include "bank_slips/forms/bkBoletoPreencher.h"
#include "bk_fixture.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/format.h"

#include <optional>

namespace kelda {
namespace {

using bk_teste::NovoTitulo;

// Accented names let the tests see which captions are upper-cased with accents kept, and "DOC-7"
// shows up inside the report title. Both the delivery receipt and the registration slip are
// switched on, so all four bands get filled.
std::unique_ptr<TbkTitulo> TituloDoBanco(const std::string& codigo) {
  auto t = bk_teste::TituloParaBoleto(codigo);
  t->Cedente.Nome = "Frigorífico Açaí";
  t->Sacado.Nome = "Açougue São João";
  t->NumeroDocumento = "DOC-7";
  t->DataDocumento = EncodeDate(2026, 12, 1);
  t->ImprimeComprovanteEntrega = aSim;
  t->ImprimeFichaRegistro = tSim;
  return t;
}

class PreencherBoletoTest : public bk_teste::BancosRegistrados {};

// Per band (delivery, payer's receipt, registration, compensation): the logo shown (nullptr: none) and
// whether the bank-name label keeps the name.
struct Banda {
  const char* Logo;
  bool Nome;
};
// One expected outcome per bank. Banks that show no logo and keep the name on every band carry
// nullptr and true four times.
struct CasoPreenchimento {
  const char* Banco;
  Banda Bandas[4];
  const char* Codigo; // nullptr: the bank code, "-" and its check digit
  // The value 9 means this font size is not checked, because the test below compares the size only
  // when it is not 9.
  int PontosNome;     // of the delivery receipt's name label
};

TEST_F(PreencherBoletoTest, EveryBanksHeaderCodeAndPlaceOfPayment) {
  const CasoPreenchimento casos[] = {
      {"001", {{nullptr, true}, {nullptr, true}, {nullptr, true}, {nullptr, true}}, nullptr, 10},
      {"004", {{nullptr, true}, {nullptr, true}, {nullptr, true}, {nullptr, true}}, nullptr, 8},
      {"021", {{nullptr, true}, {nullptr, true}, {nullptr, true}, {nullptr, true}}, nullptr, 10},
      {"033",
       {{nullptr, true},
        {"imgNomeBancoSantander", false},
        {"imgNomeBancoSantander2", false},
        {"imgNomeBancoSantander3", false}},
       nullptr,
       15},
      {"104", {{nullptr, true}, {nullptr, true}, {nullptr, true}, {nullptr, true}}, nullptr, 10},
      {"212",
       {{"imgNomeBancoEntregaOriginal", false},
        {"imgNomeBancoOriginal", false},
        {"imgNomeBancoOriginal2", false},
        {"imgNomeBancoOriginal3", false}},
       nullptr,
       9},
      {"224",
       {{nullptr, false}, {"imgNomeBancoFibra1", false}, {"imgNomebancoFibra2", true}, {"imgNomeBancoFibra3", true}},
       nullptr,
       9},
      {"237", {{nullptr, true}, {nullptr, true}, {nullptr, true}, {nullptr, true}}, nullptr, 10},
      {"246",
       {{"imgNomeBancoEntregaABC", false},
        {"imgNomeBancoABC", false},
        {"imgNomeBancoABC2", false},
        {"imgNomeBancoABC3", false}},
       nullptr,
       9},
      {"275", {{nullptr, true}, {nullptr, true}, {nullptr, true}, {nullptr, true}}, nullptr, 10},
      {"329",
       {{"imgNomeBancoEntregaQI", false},
        {"imgNomeBancoQI", false},
        {"imgNomeBancoQI2", true},
        {"imgNomeBancoQI3", true}},
       "329-8",
       9},
      {"341",
       {{"imgNomeBancoEntregaItau", false},
        {"imgNomeBancoItau", false},
        {"imgNomeBancoItau2", false},
        {"imgNomeBancoItau3", false}},
       nullptr,
       9},
      {"347", {{nullptr, true}, {nullptr, true}, {nullptr, true}, {nullptr, true}}, nullptr, 10},
      {"356",
       {{"imgNomeBancoEntregaReal", true},
        {"imgNomeBancoReal", true},
        {"imgNomeBancoReal2", true},
        {"imgNomeBancoReal3", true}},
       nullptr,
       9},
      {"399",
       {{"imgNomeBancoEntrega", true}, {"imgNomeBanco", true}, {"imgNomeBanco2", true}, {"imgNomeBanco03", true}},
       nullptr,
       9},
      {"409", {{nullptr, true}, {nullptr, true}, {nullptr, true}, {nullptr, true}}, nullptr, 10},
      {"422", {{nullptr, true}, {nullptr, true}, {nullptr, true}, {nullptr, true}}, nullptr, 10},
      {"453", {{nullptr, true}, {nullptr, true}, {nullptr, true}, {nullptr, true}}, nullptr, 10},
      {"457",
       {{"imgNomeBancoEntregaUY3", false},
        {"imgNomeBancoUY3", false},
        {"imgNomeBancoUY32", true},
        {"imgNomeBancoUY33", true}},
       nullptr,
       9},
      {"479", {{nullptr, true}, {nullptr, true}, {nullptr, true}, {nullptr, true}}, nullptr, 10},
      {"604",
       {{"imgNomeBancoEntregaIndustrial", false},
        {"imgNomeBancoIndustrial", false},
        {"imgNomeBancoIndustrial2", true},
        {"imgNomeBancoIndustrial3", true}},
       nullptr,
       9},
      {"643",
       {{"imgNomeBancoEntregaPine", false},
        {"imgNomeBancoPine1", false},
        {"imgNomeBancoPine2", true},
        {"imgNomeBancoPine3", true}},
       nullptr,
       9},
      {"653",
       {{"imgNomeBancoEntregaVoiter", false},
        {"imgNomeBancoVoiter", false},
        {"imgNomeBancoVoiter2", false},
        {"imgNomeBancoVoiter3", false}},
       nullptr,
       9},
      {"707",
       {{nullptr, false},
        {"imgNomeBancoDaycoval1", false},
        {"imgNomeBancoDaycoval2", true},
        {"imgNomeBancoDaycoval3", true}},
       nullptr,
       9},
      {"745", {{nullptr, true}, {nullptr, true}, {nullptr, true}, {nullptr, true}}, nullptr, 10},
      {"748",
       {{"imgNomeBancoEntregaSicredi", false},
        {"imgNomeBancoSicredi", false},
        {"imgNomeBancoSicredi2", false},
        {"imgNomeBancoSicredi3", false}},
       "748-X",
       9},
      {"756",
       {{"imgNomeBancoEntregaSicoob", false},
        {"imgNomeBancoSicoob", false},
        {"imgNomeBancoSicoob2", false},
        {"imgNomeBancoSicoob3", false}},
       nullptr,
       9},
  };
  // Guards the table against a bank being dropped or added without the test noticing.
  ASSERT_EQ(std::size(casos), 27u);
  // Each of these three arrays is indexed by band, in the same order as Banda, so entry b of each
  // names the element in band b.
  const char* nomes[] = {"txtNomeBancoEntrega", "txtNomeBanco", "txtNomeBanco2", "txtNomeBanco3"};
  const char* locais[] = {"lblLocalPagamentoEntrega", "lblLocalPagamento", "lblLocalPagamento2", "lblLocalPagamento3"};
  const char* codigos[] = {"txtCodigoBancoEntrega", "txtCodigoBanco", "txtCodigoBanco2", "txtCodigoBanco3"};
  for (const CasoPreenchimento& c : casos) {
    SCOPED_TRACE(c.Banco);
    auto t = TituloDoBanco(c.Banco);
    // The expected title, name labels and place of payment are built from the bank's own name, so
    // the test holds whatever that name is.
    const std::string nomeBanco = t->Cedente.ContaBancaria.Banco.Nome();
    TBoleto f(nullptr);
    PreencherBoleto(*t, f);
    // For example, a bank named N gives " Cobrança - DOC-7  N - Sacado: Açougue São João", with a
    // leading space and two spaces before the name.
    EXPECT_EQ(f.ReportTitle, " Cobrança - DOC-7  " + nomeBanco + " - Sacado: Açougue São João");
    // For example, bank "001" expects "001-" followed by its Digito(). Only 329 and 748 give a
    // fixed code such as "748-X".
    const std::string codigo =
        c.Codigo ? c.Codigo : std::string(c.Banco) + "-" + t->Cedente.ContaBancaria.Banco.Digito();
    for (int b = 0; b < 4; ++b) {
      SCOPED_TRACE(b);
      // Where a band hides the bank name, the place of payment is built with an empty name too,
      // for example "...qualquer Agência )".
      const std::string nome = c.Bandas[b].Nome ? nomeBanco : "";
      EXPECT_EQ(f.Element<TRLabel>(nomes[b])->Caption, nome);
      EXPECT_EQ(f.Element<TRLabel>(codigos[b])->Caption, codigo);
      std::string local = "Local de Pagamento (Pagável preferencialmente em qualquer Agência " + nome + ")";
      // Banks 341, 399, 409, 001 and 329 replace the generic place-of-payment text with their own
      // fixed text. The bank name on those bands does not change it.
      if (std::string(c.Banco) == "341")
        local = "Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)";
      else if (std::string(c.Banco) == "399")
        local = "Local de Pagamento (Pagar preferencialmente em agência do HSBC)";
      else if (std::string(c.Banco) == "409")
        local = "Local de Pagamento:   Até o vencimento pagável em qualquer Banco.";
      else if (std::string(c.Banco) == "001" || std::string(c.Banco) == "329")
        local = "Local de Pagamento";
      EXPECT_EQ(f.Element<TRLabel>(locais[b])->Caption, local);
      // Exactly the bank's logo shows in the band.
      for (TReportElement* e : f.Bands()[static_cast<std::size_t>(b)]->Elements())
        if (e->Name().rfind("imgNomeBanco", 0) == 0) {
          // rfind with position 0 is a prefix test. Every element whose name starts with
          // imgNomeBanco must be hidden except the one named for this band, so a band with a
          // nullptr logo shows none.
          EXPECT_EQ(e->Visible, c.Bandas[b].Logo != nullptr && e->Name() == c.Bandas[b].Logo) << e->Name();
        }
    }
    if (c.PontosNome != 9) {
      EXPECT_EQ(f.Element<TRLabel>("txtNomeBancoEntrega")->Font.Size, c.PontosNome);
    }
    // Only the unregistered-style form of 399 writes the currency as "REAL". Every other bank
    // writes "R$".
    EXPECT_EQ(f.Element<TRLabel>("txtEspecieMoeda3")->Caption, std::string(c.Banco) == "399" ? "REAL" : "R$");
    EXPECT_EQ(f.Element<TRLabel>("txtValorDocumento3")->Caption, FormatFloat("#,##0.00", 12345.67));
    // "Frigorífico Açaí" must come out upper-cased with its accents kept.
    EXPECT_EQ(f.Element<TRLabel>("txtNomeCedente2")->Caption, "FRIGORÍFICO AÇAÍ");
    // The printed digitable line must equal the one derived from the title's own bar code.
    EXPECT_EQ(f.Element<TRLabel>("txtLinhaDigitavel3")->Caption, t->CodigoBarra()->LinhaDigitavel());
  }
}

TEST_F(PreencherBoletoTest, CorrespondentsAndUnregisteredItau) {
  auto t = TituloDoBanco("237");
  // With correspondent 229, the compensation band shows "237-2" and a bare "Local de Pagamento".
  t->Cedente.ContaBancaria.BancoCorrespondente = "229";
  {
    TBoleto f(nullptr);
    PreencherBoleto(*t, f);
    EXPECT_EQ(f.Element<TRLabel>("txtCodigoBanco3")->Caption, "237-2");
    EXPECT_EQ(f.Element<TRLabel>("lblLocalPagamento3")->Caption, "Local de Pagamento");
  }
  // The same title is refilled into a new TBoleto with correspondent 707. The code becomes
  // "237-4", and every band's beneficiary name gains " / BANCO DAYCOVAL S.A".
  t->Cedente.ContaBancaria.BancoCorrespondente = "707";
  {
    TBoleto f(nullptr);
    PreencherBoleto(*t, f);
    EXPECT_EQ(f.Element<TRLabel>("txtCodigoBanco")->Caption, "237-4");
    for (const char* n : {"txtNomeCedenteEntrega", "txtNomeCedente", "txtNomeCedente2", "txtNomeCedente3"})
      EXPECT_EQ(f.Element<TRLabel>(n)->Caption, "FRIGORÍFICO AÇAÍ / BANCO DAYCOVAL S.A") << n;
  }

  auto itau = TituloDoBanco("341");
  // Unregistered Itau: the discount and charged amounts are set, yet their labels and the carteira
  // must be blank, while the write-off code is filled in.
  itau->CobrancaRegistrada = 0;
  itau->DescontoAbatimento = Currency(5);
  itau->ValorCobrado = Currency(7);
  TBoleto f(nullptr);
  PreencherBoleto(*itau, f);
  for (const char* n : {"txtCarteira", "txtValorDescontoAbatimento2", "txtValorCobrado3", "lblOutrasDeducoes",
                        "lblOutrasDeducoes3", "lblOutrosAcrescimos2"})
    EXPECT_EQ(f.Element<TRLabel>(n)->Caption, "") << n;
  EXPECT_NE(f.Element<TRLabel>("txtCodigoBaixa3")->Caption, "");
  EXPECT_EQ(f.Element<TRLabel>("lblMoraMulta3")->Caption, "(+) Mora/Multa");
}

TEST_F(PreencherBoletoTest, InstructionLinesInOrder) {
  auto t = TituloDoBanco("001");
  t->Instrucoes.Add("Própria");
  // With GeraObsevacaoPadraoVariaveis set, bank 001 lists the abatement first, then the discount,
  // and the title's own instruction last. The negative discount is printed as given, using the
  // same format as the expected value.
  t->GeraObsevacaoPadraoVariaveis = 1;
  t->ValorDesconto = Currency(-2);
  t->ValorAbatimento = Currency(3);
  const std::string vencimento = FormatDateTime("dd/mm/yyyy", t->DataVencimento);
  const std::string real = FormatFloat("R$ #,##0.00", -2.0);
  std::vector<std::string> esperadas = {"Conceder abatimento de " + FormatFloat("R$ #,##0.00", 3.0) +
                                            " para pagamento até " + vencimento,
                                        "Conceder desconto de " + real, "Própria"};
  EXPECT_EQ(InstrucoesBoleto(*t), esperadas);

  auto qi = TituloDoBanco("329");
  qi->Instrucoes.Add("Própria");
  qi->GeraObsevacaoPadraoVariaveis = 1;
  qi->ValorMoraJuros = Currency(1);
  // For 329 with correspondent 320, the title's own instruction comes first. The interest line
  // follows, then two lines naming RazaoSocial and its CNPJ; the fifth line's text is not checked.
  qi->Cedente.ContaBancaria.BancoCorrespondente = "320";
  qi->Cedente.RazaoSocial = "Fundo";
  qi->Cedente.NumeroCPFCGC = "11222333000181";
  const auto linhas = InstrucoesBoleto(*qi);
  ASSERT_EQ(linhas.size(), 5u);
  EXPECT_EQ(linhas[0], "Própria");
  EXPECT_EQ(linhas[1], "Cobrar juros de " + FormatFloat("R$ #,##0.00", 1.0) + " por dia de atraso");
  EXPECT_EQ(linhas[2], "Titulo cedido fiduciariamente, não pagar diretamente a Fundo");
  EXPECT_EQ(linhas[3], "Fundo CNPJ: 11222333000181");

  TBoleto f(nullptr);
  PreencherBoleto(*qi, f);
  // The compensation band's memo holds exactly the lines InstrucoesBoleto returned, five here.
  EXPECT_EQ(f.Element<TRMemo>("txtInstrucoes3")->Lines.Count(), 5);
}

TEST_F(PreencherBoletoTest, SwitchesAddressAndReceiptHeader) {
  auto t = TituloDoBanco("001");
  // Turning off the delivery receipt disables its band but leaves the registration band enabled.
  t->ImprimeComprovanteEntrega = aNao;
  // "1" shows the digitable line on the payer's receipt and swaps the receipt header from
  // lblReciboSacado to "Recibo Pagador".
  t->Cedente.LinhaDigitavelRecibPagador = "1";
  TBoleto f(nullptr);
  PreencherBoleto(*t, f);
  EXPECT_FALSE(f.QRBandComprovanteEntrega->Enabled);
  EXPECT_TRUE(f.QRFichaRegistro->Enabled);
  EXPECT_TRUE(f.Element<TRLabel>("txtLinhaDigitavel")->Visible);
  EXPECT_FALSE(f.Element<TRLabel>("lblReciboSacado")->Visible);
  EXPECT_EQ(f.Element<TRLabel>("lblReciboPagador")->Caption, "Recibo Pagador");
  // No beneficiary address: the name takes the row.
  EXPECT_FALSE(f.Element<TRLabel>("txtEnderecoCedente3")->Visible);
  // With no beneficiary address, the name moves up and left into the row the address would use, at
  // Top 72 and Left 8.
  EXPECT_EQ(f.Element<TRLabel>("txtNomeCedente3")->Top, 72);
  EXPECT_EQ(f.Element<TRLabel>("txtNomeCedente3")->Left, 8);
  EXPECT_EQ(f.Element<TRLabel>("lblNomeCedente3")->Top, 61);
  EXPECT_EQ(f.Element<TRLabel>("lblSacadoAvalista3")->Caption, "");
  f.Prepare();
  // With the delivery band off, everything still lands on one page, and the bar code image is
  // drawn.
  EXPECT_EQ(f.PageCount(), 1);
  EXPECT_FALSE(f.imgCodigoBarras3->Picture.Empty());

  auto e = TituloDoBanco("001");
  e->Cedente.EnderecoCedente = "Rua A, 1";
  TBoleto g(nullptr);
  PreencherBoleto(*e, g);
  EXPECT_TRUE(g.Element<TRLabel>("txtEnderecoCedente")->Visible);
  // With an address set, the name keeps Top 61 and Left 48 beside the address. The header and
  // digitable line return to their default state.
  EXPECT_EQ(g.Element<TRLabel>("txtNomeCedente")->Top, 61);
  EXPECT_EQ(g.Element<TRLabel>("txtNomeCedente")->Left, 48);
  EXPECT_FALSE(g.Element<TRLabel>("txtLinhaDigitavel")->Visible);
  EXPECT_TRUE(g.Element<TRLabel>("lblReciboSacado")->Visible);
}

// The refusal in the form's own words, then the slip named as the slip's other refusals name it; one that is no
// number is the conversion's refusal, in Portuguese.
TEST_F(PreencherBoletoTest, RejectsAnEmptyZeroOrNonNumericSlipNumber) {
  // Conversao marks the one case expected to raise an EConvertError. The other two are plain
  // refusals in the form's own text.
  const struct {
    const char* Numero;
    std::string Erro;
    bool Conversao;
  } casos[] = {
      {"", "Nosso Número em branco ou Inválido ()! - Nosso número:  / Seu número: PED-7", false},
      {"000", "Nosso Número em branco ou Inválido (000)! - Nosso número: 000 / Seu número: PED-7", false},
      {"12a", "'12a' não é um número válido para o Nosso Número - Nosso número: 12a / Seu número: PED-7", true},
  };
  // Every message ends with " - Nosso número: X / Seu número: PED-7", even when X is empty.
  for (const auto& c : casos) {
    auto t = TituloDoBanco("001");
    t->NossoNumero = c.Numero;
    t->SeuNumero = "PED-7";
    TBoleto f(nullptr);
    try {
      PreencherBoleto(*t, f);
      ADD_FAILURE() << c.Numero;
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message, c.Erro);
      EXPECT_EQ(dynamic_cast<const EConvertError*>(&e) != nullptr, c.Conversao) << c.Numero;
    }
    // After the refusal, the compensation band's slip-number label is still empty.
    EXPECT_EQ(f.Element<TRLabel>("txtNossoNumero3")->Caption, "");
  }
}

} // namespace

} // namespace kelda
