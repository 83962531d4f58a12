// The cost of one slip's bar code: the free field through the bank module, the typeable line and the
// picture, as a batch of slips prints them.

#include <benchmark/benchmark.h>

#include <string>

#include "bank_slips/model/bkCobCodBar.h"
#include "bank_slips/model/bkCobranca.h"
#include "bank_slips/registry/bkRegistroBancos.h"

namespace {

using namespace kelda;

// Builds one slip for bank code `banco` with the same account, assignor, wallet, our-number, due
// date and value for every bank, so the captured runs differ only in the bank module. Registration
// runs first, before the bank code is set.
std::unique_ptr<TbkTitulo> Titulo(const std::string& banco) {
  RegistrarModulosBanco();
  auto titulo = std::make_unique<TbkTitulo>(nullptr);
  TbkContaBancaria& conta = titulo->Cedente.ContaBancaria;
  conta.Banco.SetCodigo(banco);
  conta.CodigoAgencia = "1234";
  conta.NumeroConta = "67890";
  conta.DigitoConta = "1";
  titulo->Cedente.CodigoCedente = "445566";
  titulo->Cedente.DigitoCodigoCedente = "7";
  titulo->Cedente.CodigoConvenio = "1234567";
  titulo->Carteira = "109";
  titulo->NossoNumero = "12345678";
  titulo->DataVencimento = EncodeDate(2026, 12, 15);
  titulo->ValorDocumento = Currency::FromRaw(123456700);
  return titulo;
}

void BM_CodigoBarraELinha(benchmark::State& state, const char* banco) {
  auto titulo = Titulo(banco);
  // The slip is built once, outside the loop. Each iteration builds a fresh bar code object and
  // its typeable line, so the free field, check digits and line are all inside the time.
  for (auto _ : state) {
    const auto codigo = titulo->CodigoBarra();
    benchmark::DoNotOptimize(codigo->LinhaDigitavel());
  }
}
BENCHMARK_CAPTURE(BM_CodigoBarraELinha, banco341, "341");
BENCHMARK_CAPTURE(BM_CodigoBarraELinha, banco104, "104");
BENCHMARK_CAPTURE(BM_CodigoBarraELinha, banco021, "021");

void BM_Imagem(benchmark::State& state) {
  // Only the picture is timed: the bar code is built once, before the loop, from a bank-341 slip.
  const auto codigo = Titulo("341")->CodigoBarra();
  for (auto _ : state)
    benchmark::DoNotOptimize(codigo->Imagem());
}
BENCHMARK(BM_Imagem);

} // namespace

BENCHMARK_MAIN();
