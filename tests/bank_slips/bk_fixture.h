#pragma once
// Helpers shared by the bank-slip tests: the modules registered once, and titles built in one line.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "bank_slips/bkCobCodBar.h"
#include "bank_slips/bkCobranca.h"
#include "bank_slips/bkModuloBanco.h"
#include "bank_slips/bkRegistroBancos.h"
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
