/*
 * Tests how bank codes are matched to bank modules, and what slips, bank names and remittance and
 * return file calls report when a code has no module, when its module lacks an operation, or when
 * the module raises. SetUp registers the test modules 991 and 992 by class name and TearDown
 * removes them and 229, which only one test registers, so test modules do not carry over between
 * tests. Mensagem turns a raised Exception into its message, so each expectation compares plain
 * text.
 */
#include <gtest/gtest.h>

#include "bk_fixture.h"
#include "platform/sys/exceptions.h"

namespace kelda {
namespace {

// A slip with a due date, as every slip that reaches its bar code has.
std::unique_ptr<TbkTitulo> TituloComVencimento(const std::string& ABanco) {
  auto t = bk_teste::NovoTitulo(ABanco);
  // A fixed date keeps every slip built here alike from run to run.
  t->DataVencimento = EncodeDate(2026, 12, 15);
  return t;
}

// A module that publishes only the free field (the title's SeuNumero).
class TbkBanco991 : public TbkModuloBanco {
public:
  const char* ClassName() const override { return "TbkBanco991"; }
  // The free field is whatever SeuNumero holds, so a test that sets 25 characters there gets a
  // complete 44-character bar code.
  std::string GetCampoLivreCodigoBarra(const TbkTitulo& ATitulo) const override { return ATitulo.SeuNumero; }
};

// A module that a plant could add for bank 229.
class TbkBanco229 : public TbkModuloBanco {
public:
  const char* ClassName() const override { return "TbkBanco229"; }
  std::string GetNomeBanco() const override { return "Banco 229"; }
  // The 25 characters fill the bar code from position 19 to its end (19 + 25 = 44), which is where
  // Bank229IsPrintedAs237 looks for them.
  std::string GetCampoLivreCodigoBarra(const TbkTitulo&) const override { return "1234567890123456789012345"; }
  std::string CalcularDigitoNossoNumero(const TbkTitulo&) const override { return "5"; }
};

// Raises from inside an operation: the error reaches the caller unchanged.
class TbkBanco992 : public TbkModuloBanco {
public:
  const char* ClassName() const override { return "TbkBanco992"; }
  // Only the name is overridden, so the bar code falls back to the base module and reports that it
  // is not available.
  std::string GetNomeBanco() const override { throw EConvertError("falha do módulo"); }
};

// Catches only Exception and its subclasses; any other throw passes through. "<nada>" is returned
// when nothing is raised, so an expected error that never comes fails the comparison and shows up
// in the output.
std::string Mensagem(const std::function<void()>& f) {
  try {
    f();
  } catch (const Exception& e) {
    return e.Message;
  }
  return "<nada>";
}

class Registro : public bk_teste::BancosRegistrados {
protected:
  void SetUp() override {
    RegistrarClasseBanco<TbkBanco991>();
    RegistrarClasseBanco<TbkBanco992>();
  }
  // Also removes 229, which only Bank229IsPrintedAs237 registers, so it cannot be found by a later
  // test.
  void TearDown() override {
    RemoverClasseBanco("TbkBanco991");
    RemoverClasseBanco("TbkBanco992");
    RemoverClasseBanco("TbkBanco229");
  }
};

TEST_F(Registro, UnknownBank) {
  // An empty bank code appears as 000 in the messages.
  auto semBanco = TituloComVencimento("");
  EXPECT_EQ(Mensagem([&] { semBanco->CodigoBarra(); }), "Os boletos para o banco 000 não estão disponíveis");
  EXPECT_EQ(Mensagem([&] { semBanco->CalcularDigitoNossoNumero(); }),
            "Os boletos para o banco 000 não estão disponíveis");
  // The bank name has its own message, separate from the one shared by the slip operations.
  EXPECT_EQ(Mensagem([&] { semBanco->Cedente.ContaBancaria.Banco.Nome(); }), "O banco 000 não está disponível");

  auto desconhecido = TituloComVencimento("998");
  desconhecido->ChaveASBACE = "antes";
  EXPECT_EQ(Mensagem([&] { desconhecido->CodigoBarra(); }), "Os boletos para o banco 998 não estão disponíveis");
  // A failed CodigoBarra does not touch the slip's key.
  EXPECT_EQ(desconhecido->ChaveASBACE, "antes"); // left as it was

  // A code with letters finds no module.
  auto letras = TituloComVencimento("3A1");
  EXPECT_EQ(Mensagem([&] { letras->CodigoBarra(); }), "Os boletos para o banco 3A1 não estão disponíveis");
}

TEST_F(Registro, MissingOperation) {
  auto titulo = TituloComVencimento("991");
  titulo->SeuNumero = "0000000000000000000000000";
  // 44 characters is the full length of the bar code.
  EXPECT_EQ(titulo->CodigoBarra()->Codigo.size(), 44u);
  // Module 991 gives no nosso número digit, so the message names that operation rather than the
  // whole bank.
  EXPECT_EQ(Mensagem([&] { titulo->DigitoNossoNumero(); }),
            "O cálculo do dígito do nosso número para o banco 991 não está disponível");
  EXPECT_EQ(Mensagem([&] { titulo->Cedente.ContaBancaria.Banco.Nome(); }), "O nome do banco 991 não está disponível");

  auto soNome = TituloComVencimento("992");
  EXPECT_EQ(Mensagem([&] { soNome->CodigoBarra(); }),
            "A geração de código de barras para títulos do banco 992 não está disponível");
  // The module's own error reaches the caller with its type unchanged.
  EXPECT_THROW(soNome->Cedente.ContaBancaria.Banco.Nome(), EConvertError);
}

TEST_F(Registro, Bank229IsPrintedAs237) {
  auto titulo = TituloComVencimento("229");
  // Before a module for 229 is registered, the slip operations report the code as 237.
  EXPECT_EQ(Mensagem([&] { titulo->CodigoBarra(); }), "Os boletos para o banco 237 não estão disponíveis");
  EXPECT_EQ(Mensagem([&] { titulo->DigitoNossoNumero(); }), "Os boletos para o banco 237 não estão disponíveis");
  // Nome shows the code as it is.
  EXPECT_EQ(Mensagem([&] { titulo->Cedente.ContaBancaria.Banco.Nome(); }), "O banco 229 não está disponível");

  // Registered partway through the test; TearDown removes it.
  RegistrarClasseBanco<TbkBanco229>();
  const auto codigo = titulo->CodigoBarra();
  // The bar code carries 237 even though module 229 supplied its free field.
  EXPECT_EQ(codigo->Codigo.substr(0, 3), "237");
  EXPECT_EQ(codigo->Codigo.substr(19), "1234567890123456789012345");
  EXPECT_EQ(titulo->DigitoNossoNumero(), "5");
  EXPECT_EQ(titulo->Cedente.ContaBancaria.Banco.Nome(), "Banco 229");
}

TEST_F(Registro, RegistrationIsOnceByName) {
  RegistrarModulosBanco(); // a second call does nothing
  // The 27 built-in modules, each found by the class name TbkBanco followed by its code.
  const std::string codigos[] = {"707", "237", "001", "004", "275", "356", "033", "341", "453",
                                 "422", "399", "479", "409", "347", "653", "745", "748", "756",
                                 "104", "246", "212", "643", "224", "021", "604", "329", "457"};
  for (const std::string& codigo : codigos) {
    const TbkFabricaModulo fabrica = EncontrarClasseBanco("TbkBanco" + codigo);
    ASSERT_NE(fabrica, nullptr) << codigo;
    EXPECT_EQ(fabrica()->ClassName(), "TbkBanco" + codigo);
  }
  // 229 is not among the built-in modules, and SetUp does not register it.
  EXPECT_EQ(EncontrarClasseBanco("TbkBanco229"), nullptr);
  EXPECT_EQ(EncontrarClasseBanco("tbkbanco341"), nullptr); // exact names
}

TEST_F(Registro, BankNames) {
  const std::pair<std::string, std::string> nomes[] = {
      {"001", "Banco do Brasil SA"},
      {"004", "BANCO DO NORDESTE"},
      {"021", "BANESTES"},
      {"033", "Santander"},
      {"104", "Caixa Econ. Federal"},
      {"212", " Banco Original S/A"},
      {"224", "BANCO FIBRA"},
      {"237", "BRADESCO S.A."},
      {"246", "ABC do Brasil"},
      {"275", "Banco Real S.A."},
      {"329", "QI SCD"},
      {"341", "Banco Itaú S.A."},
      {"347", "SUDAMERIS"},
      {"356", "Banco Real ABN AMRO"},
      {"399", "HSBC"},
      {"409", "UNIBANCO"},
      {"422", "Banco Safra"},
      {"453", "BANCO RURAL"},
      {"457", "UY3"},
      {"479", "Bank Boston"},
      {"604", "BANCO INDUSTRIAL DO BRASIL"},
      {"643", "Banco Pine S/A"},
      {"653", "Banco Indusval S. A. - Voiter"},
      {"707", "DAYCOVAL"},
      {"745", "CITIBANK"},
      {"748", "SICREDI"},
      {"756", "SICOOB"},
  };
  for (const auto& [codigo, nome] : nomes) {
    // A fresh bank object for each code, so no name stays behind from the previous one.
    TbkBanco banco;
    banco.SetCodigo(codigo);
    EXPECT_EQ(banco.Nome(), nome);
  }
}

TEST_F(Registro, ModulesWithoutFileSupport) {
  TbkCobranca cobranca(nullptr);
  TStringList linhas{"x"};
  const auto remessa = [&](const std::string& codigo) {
    return ChamarModuloBanco(codigo, codigo, {"%s", "%s"},
                             [&](const TbkModuloBanco& m) { return m.GerarRemessa(cobranca, linhas); });
  };
  const auto retorno = [&](const std::string& codigo) {
    return ChamarModuloBanco(codigo, codigo, {"%s", "%s"},
                             [&](const TbkModuloBanco& m) { return m.LerRetorno(cobranca, linhas); });
  };
  for (const std::string codigo : {"707", "237", "748", "756", "224", "329", "457"}) {
    EXPECT_FALSE(remessa(codigo)) << codigo;
    EXPECT_FALSE(retorno(codigo)) << codigo;
  }
  EXPECT_EQ(linhas.Lines(), std::vector<std::string>{"x"});

  // These seventeen raise instead; each message names the code and the bank's name.
  for (const std::string codigo : {"001", "004", "356", "033", "453", "422", "399", "479", "409", "745", "246", "212",
                                   "643", "021", "347", "604", "275"}) {
    TbkBanco banco;
    banco.SetCodigo(codigo);
    // The 275 module answers with the code and name of 356's predecessor text.
    const std::string rotulo = codigo == "275" ? "356 - Banco Real S.A." : codigo + " - " + banco.Nome();
    EXPECT_EQ(Mensagem([&] { remessa(codigo); }),
              "Geração de arquivo remessa não está disponível para o banco " + rotulo);
    // For 347 and 604 the return call reports the remittance file in its message.
    const std::string arquivo = codigo == "347" || codigo == "604" ? "remessa" : "retorno";
    EXPECT_EQ(Mensagem([&] { retorno(codigo); }),
              "Processamento de arquivo " + arquivo + " não está disponível para o banco " + rotulo);
  }
  // A second call gives the same message as the one made in the loop.
  EXPECT_EQ(Mensagem([&] { remessa("001"); }),
            "Geração de arquivo remessa não está disponível para o banco 001 - Banco do Brasil SA");
}

TEST_F(Registro, ModuleErrorsPassUnchanged) {
  TbkBanco banco;
  banco.SetCodigo("992");
  // The text raised inside GetNomeBanco reaches the caller of Nome unchanged.
  EXPECT_EQ(Mensagem([&] { banco.Nome(); }), "falha do módulo");
}

} // namespace

} // namespace kelda
