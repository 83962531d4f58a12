#pragma once
// Helpers shared by the bank-slip tests: the modules registered once, and titles built in one line.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "bank_slips/model/bkCobCodBar.h"
#include "bank_slips/model/bkCobranca.h"
#include "bank_slips/model/bkModuloBanco.h"
#include "bank_slips/registry/bkRegistroBancos.h"
#include "platform/sys/datetime.h"

namespace kelda::bk_teste {

// Every test suite of the area derives from this fixture, so the modules are there whatever runs first.
class BancosRegistrados : public ::testing::Test {
protected:
  static void SetUpTestSuite() { RegistrarModulosBanco(); }
};

inline std::unique_ptr<TbkTitulo> NovoTitulo(const std::string& ABanco) {
  auto titulo = std::make_unique<TbkTitulo>(nullptr);
  titulo->Cedente.ContaBancaria.Banco.SetCodigo(ABanco);
  return titulo;
}

// A slip that every bank module can print: agency, account, contract, issuer codes and a due amount.
inline std::unique_ptr<TbkTitulo> TituloParaBoleto(const std::string& ABanco) {
  auto t = NovoTitulo(ABanco);
  TbkContaBancaria& conta = t->Cedente.ContaBancaria;
  conta.CodigoAgencia = "1234";
  conta.DigitoAgencia = "5";
  conta.NumeroConta = "67890";
  conta.DigitoConta = "1";
  conta.PostoAgencia = "02";
  conta.TipoContrato = "1";
  conta.NumeroContrato = "2";
  conta.DigitoContrato = "3";
  t->Cedente.CodigoCedente = "445566";
  t->Cedente.DigitoCodigoCedente = "7";
  t->Cedente.CodigoConvenio = "1234567";
  t->Cedente.CodigoEmpresaBanco = "1234";
  t->Carteira = "109";
  t->NossoNumero = "12345678";
  t->Parcela = "1";
  t->DataJuliana = "3496";
  t->DataVencimento = EncodeDate(2026, 12, 15);
  t->ValorDocumento = Currency::FromRaw(123456700); // 12,345.67
  return t;
}

// The five texts of FormatarBoleto, starting from the caller's defaults.
struct TextosBoleto {
  std::string AgenciaCodigoCedente = "<agencia>";
  std::string NossoNumero = "<nosso>";
  std::string Carteira = "<carteira>";
  std::string EspecieDocumento = "<especie>";
  std::string UsoBanco = "<uso>";
};

inline TextosBoleto Formatar(const TbkTitulo& ATitulo) {
  TextosBoleto t;
  const std::string codigo = AjustarTexto(ATitulo.Cedente.ContaBancaria.Banco.Codigo(), 3);
  ChamarModuloBanco(codigo, codigo, {"sem modulo %s", "sem operacao %s"}, [&](const TbkModuloBanco& modulo) {
    modulo.FormatarBoleto(ATitulo, t.AgenciaCodigoCedente, t.NossoNumero, t.Carteira, t.EspecieDocumento, t.UsoBanco);
  });
  return t;
}

inline std::string CampoLivre(const TbkTitulo& ATitulo) {
  const std::string codigo = AjustarTexto(ATitulo.Cedente.ContaBancaria.Banco.Codigo(), 3);
  return ChamarModuloBanco(codigo, codigo, {"sem modulo %s", "sem operacao %s"},
                           [&](const TbkModuloBanco& modulo) { return modulo.GetCampoLivreCodigoBarra(ATitulo); });
}

} // namespace kelda::bk_teste
