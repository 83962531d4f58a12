// Remittance and return files of 100 000 slips in each layout, written and read through the collection
// component as a plant's month of slips would be: the records built and fitted, the file saved in ANSI and
// read back by the byte-order-mark rule. Items are slips.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bank_slips/model/bkCobranca.h"
#include "bank_slips/registry/bkRegistroBancos.h"
#include "platform/sys/textfile.h"
#include "tests/fixtures/bank_returns.h"

namespace {

using namespace kelda;

// Slips per file: 1000 when KELDA_BENCH_SMOKE is set to any value, else 100000. It is read at each
// call and bounds both the fill in Encher and the count check in BM_Retorno.
int Titulos() {
  return std::getenv("KELDA_BENCH_SMOKE") != nullptr ? 1000 : 100000;
}

// The file sits in the system temporary directory under a fixed "kelda-bench-" name, so each run
// overwrites the previous run's file of the same name.
std::string Arquivo(const char* nome) {
  return (std::filesystem::temp_directory_path() / (std::string("kelda-bench-") + nome)).string();
}

// Fills slip `i`: its own number, our-number and document number, and a due date, value and credit
// date that move with i.
void Preencher(TbkTitulo& t, const char* banco, int i) {
  TbkContaBancaria& conta = t.Cedente.ContaBancaria;
  conta.Banco.SetCodigo(banco);
  conta.CodigoAgencia = "1234";
  conta.DigitoAgencia = "5";
  conta.NumeroConta = "567890";
  conta.DigitoConta = "1";
  t.Cedente.Nome = "Frigorífico Vale do Rio Ltda";
  t.Cedente.TipoInscricao = tiPessoaJuridica;
  t.Cedente.NumeroCPFCGC = "12345678000195";
  t.Cedente.CodigoCedente = "123456";
  t.Carteira = "14";
  t.SeuNumero = "NF-" + std::to_string(i);
  t.NossoNumero = std::to_string(10000000 + i);
  t.NumeroDocumento = std::to_string(i);
  t.DataDocumento = EncodeDate(2026, 12, 1);
  // The due date cycles over 90 days after the document date; for example i = 95 gives 95 % 90 = 5
  // days later.
  t.DataVencimento = EncodeDate(2026, 12, 1) + i % 90;
  t.DataCredito = t.DataVencimento + 1;
  // The 37LL keeps the product in long long for large i; for example i = 2 gives (100000 + 74) *
  // 100 = 10007400 raw.
  t.ValorDocumento = Currency::FromRaw((100000 + i * 37LL) * 100);
  t.ValorMoraJuros = Currency::FromRaw(4100);
  t.EspecieDocumento = edDuplicataMercantil;
  // This is the occurrence a return reports; Encher replaces it with a registration request for
  // the remittance.
  t.TipoOcorrencia = toRetornoLiquidado;
  t.Instrucoes.Add("Não receber após o vencimento");
  t.Sacado.TipoInscricao = tiPessoaFisica;
  t.Sacado.NumeroCPFCGC = "12345678901";
  t.Sacado.Nome = "Açougue São João Ltda";
  t.Sacado.Endereco.Rua = "Rua das Palmeiras";
  t.Sacado.Endereco.Numero = "210";
  t.Sacado.Endereco.Bairro = "Centro";
  t.Sacado.Endereco.Cidade = "Ribeirão Preto";
  t.Sacado.Endereco.Estado = "SP";
  t.Sacado.Endereco.CEP = "14010100";
}

// Adds Titulos() slips to the collection, numbered 0 upward, each marked as a registration request
// so the remittance writes them all.
void Encher(TbkCobranca& cobranca, const char* banco) {
  RegistrarModulosBanco();
  cobranca.DataArquivo = EncodeDateTime(2026, 12, 16, 10, 30, 0, 0);
  cobranca.NumeroArquivo = 42;
  for (int i = 0; i < Titulos(); ++i) {
    TbkTitulo t(nullptr);
    Preencher(t, banco, i);
    t.TipoOcorrencia = toRemessaRegistrar;
    cobranca.Titulos().Add(t);
  }
}

// The collection is filled once, outside the timing, and each iteration writes the whole
// remittance again to the same file name. Items per second count slips, and the file is removed
// afterwards.
void BM_Remessa(benchmark::State& state, const char* banco, TLayoutArquivo layout) {
  TbkCobranca cobranca(nullptr);
  Encher(cobranca, banco);
  cobranca.LayoutArquivo = layout;
  cobranca.NomeArquivo = Arquivo("remessa.rem");
  for (auto _ : state)
    benchmark::DoNotOptimize(cobranca.GerarRemessa());
  state.SetItemsProcessed(state.iterations() * cobranca.Titulos().Count());
  std::filesystem::remove(cobranca.NomeArquivo);
}
BENCHMARK_CAPTURE(BM_Remessa, banco341_cnab400, "341", laCNAB400)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Remessa, banco104_cnab240, "104", laCNAB240)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Remessa, banco104_cnab400, "104", laCNAB400)->Unit(benchmark::kMillisecond);

// The return file, written once with the return's records.
std::string Retorno(const char* banco, TLayoutArquivo layout) {
  RegistrarModulosBanco();
  TbkCobranca arquivo(nullptr);
  arquivo.DataArquivo = EncodeDate(2026, 12, 17);
  arquivo.NumeroArquivo = 43;
  TbkTitulo t(nullptr);
  Preencher(t, banco, 0);
  // Each line of the return file comes from the fixture. The flag is true only for laCNAB240, and
  // the callback refills each of the Titulos() slips through Preencher with its index, so the
  // return carries the same slips the remittance benchmark builds.
  const std::vector<std::string> linhas =
      testing_bank::LinhasRetorno(banco, layout == laCNAB240, arquivo, t, Titulos(),
                                  [banco](TbkTitulo& titulo, int i) { Preencher(titulo, banco, i); });
  const std::string nome = Arquivo((std::string("retorno-") + banco + ".ret").c_str());
  // The file is written once, before any timing, and its path is returned for the reader.
  WriteTextFile(nome, linhas);
  return nome;
}

// Each iteration reads the same return file into the same collection, and the file is removed at
// the end.
void BM_Retorno(benchmark::State& state, const char* banco, TLayoutArquivo layout) {
  TbkCobranca cobranca(nullptr);
  cobranca.NomeArquivo = Retorno(banco, layout);
  for (auto _ : state)
    benchmark::DoNotOptimize(cobranca.LerRetorno());
  // The check uses the slips held after the last read, so a read that drops or adds records marks
  // the run as failed instead of reporting its speed.
  if (cobranca.Titulos().Count() != Titulos())
    state.SkipWithError("the return did not give back every slip");
  state.SetItemsProcessed(state.iterations() * cobranca.Titulos().Count());
  std::filesystem::remove(cobranca.NomeArquivo);
}
BENCHMARK_CAPTURE(BM_Retorno, banco341_cnab400, "341", laCNAB400)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Retorno, banco104_cnab240, "104", laCNAB240)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Retorno, banco104_cnab400, "104", laCNAB400)->Unit(benchmark::kMillisecond);

} // namespace
