#include <gtest/gtest.h>

#include "bk_fixture.h"
#include "platform/sys/exceptions.h"

namespace kelda {
namespace {

using bk_teste::NovoTitulo;

// A module whose free field is the title's SeuNumero, so a test chooses the 25 characters; it publishes
// nothing else.
class TbkBanco990 : public TbkModuloBanco {
public:
  const char* ClassName() const override { return "TbkBanco990"; }
  std::string GetCampoLivreCodigoBarra(const TbkTitulo& ATitulo) const override { return ATitulo.SeuNumero; }
};

class CodigoBarraTest : public bk_teste::BancosRegistrados {
protected:
  void SetUp() override { RegistrarClasseBanco<TbkBanco990>(); }
  void TearDown() override { RemoverClasseBanco("TbkBanco990"); }

  static std::unique_ptr<TbkTitulo> Titulo990(const std::string& campoLivre) {
    auto titulo = NovoTitulo("990");
    titulo->SeuNumero = campoLivre;
    titulo->DataVencimento = EncodeDate(2000, 7, 3);
    titulo->ValorDocumento = Currency::FromRaw(1234500);
    return titulo;
  }
};

TEST_F(CodigoBarraTest, Bank341ReferenceCodeAndLine) {
  auto titulo = NovoTitulo("341");
  titulo->Cedente.ContaBancaria.CodigoAgencia = "0057";
  titulo->Cedente.ContaBancaria.NumeroConta = "12345";
  titulo->Carteira = "109";
  titulo->NossoNumero = "12345678";
  titulo->DataVencimento = EncodeDate(2000, 7, 3);
  titulo->ValorDocumento = Currency::FromRaw(1234500); // 123.45

  EXPECT_EQ(titulo->DigitoNossoNumero(), "0");
  const auto codigo = titulo->CodigoBarra();
  EXPECT_EQ(codigo->Codigo, "34192100000000123451091234567800057123457000");
  EXPECT_EQ(codigo->LinhaDigitavel(), "34191.09123 34567.800056 71234.570001 2 10000000012345");
  EXPECT_EQ(titulo->ChaveASBACE, "");
}

TEST_F(CodigoBarraTest, GeneralCheckDigitIsNeverZero) {
  // The 43 characters of these free fields leave the remainders 1, 0 and 9 modulo 11.
  EXPECT_EQ(Titulo990("1091234567800057123457005")->CodigoBarra()->Codigo,
            "99091100000000123451091234567800057123457005");
  EXPECT_EQ(Titulo990("1091234567800057123457013")->CodigoBarra()->Codigo,
            "99091100000000123451091234567800057123457013");
  EXPECT_EQ(Titulo990("1091234567800057123457000")->CodigoBarra()->Codigo,
            "99099100000000123451091234567800057123457000");
}

TEST_F(CodigoBarraTest, FactorAndValueFields) {
  const std::string campo = "0000000000000000000000000";
  const struct {
    TDateTime vencimento;
    std::int64_t valor; // ten-thousandths
    std::string fatorValor;
  } casos[] = {
      {EncodeDate(2000, 7, 3), 1234500, "10000000012345"}, {EncodeDate(2025, 2, 21), 0, "99990000000000"},
      {EncodeDate(2025, 2, 22), 100, "10000000000001"}, // 0.01
      {EncodeDate(2026, 12, 15), 50, "16610000000001"}, // half a cent rounds away from zero
      {EncodeDate(2026, 12, 15), 49, "16610000000000"},    {EncodeDate(1997, 10, 7), 999999999900, "00009999999999"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.fatorValor);
    auto titulo = Titulo990(campo);
    titulo->DataVencimento = c.vencimento;
    titulo->ValorDocumento = Currency::FromRaw(c.valor);
    const std::string codigo = titulo->CodigoBarra()->Codigo;
    EXPECT_EQ(codigo.substr(5, 14), c.fatorValor);
    EXPECT_EQ(codigo.substr(0, 3), "990");
    EXPECT_EQ(codigo.substr(3, 1), "9");
  }
}

TEST_F(CodigoBarraTest, CodesOutsideTheLayoutAreNotValidated) {
  // A value of 100,000,000.00 has eleven digits: no 44-digit code holds it, so none is made.
  auto grande = Titulo990("0000000000000000000000000");
  grande->ValorDocumento = Currency::FromUnits(100000000);
  EXPECT_THROW(grande->CodigoBarra(), EConvertError);

  // A minus sign in the 43 characters (a negative value) is refused: no code is produced.
  auto negativo = Titulo990("0000000000000000000000000");
  negativo->ValorDocumento = Currency::FromRaw(-1234500);
  EXPECT_THROW(negativo->CodigoBarra(), EConvertError);

  auto curto = Titulo990("123");
  EXPECT_EQ(curto->CodigoBarra()->Codigo.size(), 22u);
}

// The factor cannot carry a day before 1997-10-07 (its sign would be cut, the code due years later) nor
// the absence of a due date (the factor of day 0 is a date of 2013): refused naming the slip and the date.
TEST_F(CodigoBarraTest, DueDatesTheFactorCannotCarryAreRefusedNamingTheSlip) {
  const struct {
    TDateTime vencimento;
    std::string mensagem;
  } casos[] = {
      {EncodeDate(1900, 1, 1),
       "A data de vencimento 01/01/1900 é anterior a 07/10/1997 e não cabe no código de barras"},
      {EncodeDate(1997, 10, 6),
       "A data de vencimento 06/10/1997 é anterior a 07/10/1997 e não cabe no código de barras"},
      {EncodeDate(1995, 1, 12) + 0.5,
       "A data de vencimento 12/01/1995 é anterior a 07/10/1997 e não cabe no código de barras"},
      {EncodeDate(1890, 5, 1),
       "A data de vencimento 01/05/1890 é anterior a 07/10/1997 e não cabe no código de barras"},
      {0, "O título não tem data de vencimento para o código de barras"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mensagem);
    auto titulo = Titulo990("0000000000000000000000000");
    titulo->NossoNumero = "00042";
    titulo->SeuNumero = "PED-7";
    titulo->DataVencimento = c.vencimento;
    try {
      titulo->CodigoBarra();
      ADD_FAILURE() << "a code was made";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message, c.mensagem + " - Nosso número: 00042 / Seu número: PED-7");
    }
  }
}

TEST_F(CodigoBarraTest, AsbaceKeyIsWrittenForBank021AndClearedOtherwise) {
  auto titulo = NovoTitulo("021");
  titulo->DataVencimento = EncodeDate(2026, 12, 15);
  titulo->NossoNumero = "12345678";
  titulo->Cedente.ContaBancaria.NumeroConta = "1234567890";
  titulo->Cedente.ContaBancaria.DigitoConta = "1";
  const auto codigo = titulo->CodigoBarra();
  EXPECT_EQ(titulo->ChaveASBACE, "1234567812345678901402131");
  EXPECT_EQ(codigo->Codigo.substr(19), "1234567812345678901402131");

  titulo->Cedente.ContaBancaria.Banco.SetCodigo("341");
  titulo->CodigoBarra();
  EXPECT_EQ(titulo->ChaveASBACE, "");
}

TEST(TypeableLine, FieldsOfTheCodeAsGiven) {
  TbkCobCodBar codigo;
  codigo.Codigo = "34192100000000123451091234567800057123457000";
  EXPECT_EQ(codigo.LinhaDigitavel().size(), 54u);
  // No check of the length: a short code gives short fields.
  codigo.Codigo = "3419";
  EXPECT_EQ(codigo.LinhaDigitavel(), "34199. 0. 0.  ");
}

// Element widths: "0" is one pixel, "1" three.
int Largura(const std::string& barras) {
  int largura = 0;
  for (char e : barras)
    largura += e == '1' ? 3 : 1;
  return largura;
}

TEST(BarPattern, InterleavedTwoOfFive) {
  TbkCobCodBar codigo;
  codigo.Codigo = "12";
  // 1 = 10001 gives the bars, 2 = 01001 the spaces: 1 0, 0 1, 0 0, 0 0, 1 1.
  EXPECT_EQ(codigo.GerarBarras(), "0000"
                                  "1001000011"
                                  "100");
  // An odd number of digits gets the pattern of 0 in front.
  codigo.Codigo = "7";
  EXPECT_EQ(codigo.GerarBarras(), "0000"
                                  "0000101101"
                                  "100");
  codigo.Codigo = "";
  EXPECT_EQ(codigo.GerarBarras(), "0000100");
  codigo.Codigo = "12a4";
  EXPECT_EQ(codigo.GerarBarras(), "Erro");
}

TEST(BarPattern, FortyFourDigitsMake227ElementsAnd405Pixels) {
  TbkCobCodBar codigo;
  codigo.Codigo = "34192100000000123451091234567800057123457000";
  const std::string barras = codigo.GerarBarras();
  ASSERT_EQ(barras.size(), 227u);
  EXPECT_EQ(barras.substr(0, 4), "0000");
  EXPECT_EQ(barras.substr(224), "100");
  // The pair 3 4: 3 = 11000 (bars), 4 = 00101 (spaces).
  EXPECT_EQ(barras.substr(4, 10), "1010010001");

  const auto imagem = codigo.Imagem();
  ASSERT_EQ(imagem->Width(), 405);
  ASSERT_EQ(imagem->Height(), 50);
  EXPECT_TRUE(imagem->Monochrome());
  // Walk the picture column by column and read the elements back from the runs of one colour.
  std::string lido;
  int x = 0;
  bool preto = true;
  while (x < imagem->Width()) {
    int run = 0;
    while (x + run < imagem->Width() && (imagem->Pixel(x + run, 0) == 0xFF000000) == preto)
      ++run;
    // Two wide elements of one colour never touch: colours alternate.
    ASSERT_TRUE(run == 1 || run == 3) << "at " << x;
    lido += run == 3 ? '1' : '0';
    for (int y = 0; y < 50; ++y)
      for (int i = 0; i < run; ++i)
        ASSERT_EQ(imagem->Pixel(x + i, y) == 0xFF000000, preto) << x + i << "," << y;
    x += run;
    preto = !preto;
  }
  EXPECT_EQ(lido, barras);
  EXPECT_EQ(Largura(barras), 405);
}

TEST(BarPattern, FortyThreeDigitsGetTheLeadingZeroPattern) {
  TbkCobCodBar codigo;
  codigo.Codigo = "3419100000000123451091234567800057123457000";
  const std::string barras = codigo.GerarBarras();
  ASSERT_EQ(barras.size(), 227u);
  // The pair 0 3: 0 = 00110 (bars), 3 = 11000 (spaces).
  EXPECT_EQ(barras.substr(4, 10), "0101101000");
}

TEST(BarPattern, InvalidCodeDrawsTheErrorText) {
  TbkCobCodBar codigo;
  codigo.Codigo = "3419x";
  const auto imagem = codigo.Imagem();
  EXPECT_EQ(imagem->Height(), 50);
  int pretos = 0;
  int maxX = 0, maxY = 0;
  for (int y = 0; y < imagem->Height(); ++y)
    for (int x = 0; x < imagem->Width(); ++x)
      if (imagem->Pixel(x, y) == 0xFF000000) {
        ++pretos;
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
      }
  EXPECT_GT(pretos, 20);
  // The text sits in the top-left corner; no bars anywhere else.
  EXPECT_LT(maxX, 30);
  EXPECT_LT(maxY, 10);
  EXPECT_EQ(imagem->Pixel(0, 0), 0xFF000000u); // the top stroke of the "E"
  EXPECT_TRUE(imagem->Monochrome());
}

} // namespace

} // namespace kelda
