// Fixed-width records: a remittance detail of 400 positions written from a slip, and read back, as a bank
// file of many slips or a supplier file of many boxes does line after line.

#include "platform/sys/datetime.h"
#include "platform/sys/fixed_record.h"

#include <benchmark/benchmark.h>

using namespace kelda;

namespace {

// Every field the layout maps has a default, so a default Titulo writes a full record; only
// Sequencia changes between writes.
struct Titulo {
  std::string Agencia = "0123";
  std::string Conta = "45678";
  std::string SeuNumero = "PED-5001/1";
  std::string NossoNumero = "12345678";
  TDateTime Vencimento = EncodeDate(2026, 12, 31);
  Currency Valor = Currency(1234.5);
  std::string Nome = "CARNES BOA VISTA LTDA";
  std::string Cidade = "FLORIANOPOLIS";
  std::int64_t Sequencia = 2;
};

// Entries follow one another from position 1: Zeros(2, 16) covers 2 to 17, so Agencia starts at
// 18, and Sequencia at 395 with 6 positions ends at 400, the record's length. A size changed must
// be matched by moving every later start, or the entries no longer sit end to end.
constexpr auto Detalhe = Registro<400, Titulo>({
    Fixo<Titulo>(1, 1, "1"),
    Zeros<Titulo>(2, 16),
    {.Nome = "Agencia",
     .Inicio = 18,
     .Tamanho = 4,
     .Formato = TFormatoCampo::Inteiro,
     .Valor = De<&Titulo::Agencia>,
     .Destino = Para<&Titulo::Agencia>},
    Zeros<Titulo>(22, 2),
    {.Nome = "Conta",
     .Inicio = 24,
     .Tamanho = 5,
     .Formato = TFormatoCampo::Inteiro,
     .Valor = De<&Titulo::Conta>,
     .Destino = Para<&Titulo::Conta>},
    Brancos<Titulo>(29, 9),
    {.Nome = "SeuNumero",
     .Inicio = 38,
     .Tamanho = 25,
     .Valor = De<&Titulo::SeuNumero>,
     .Destino = Para<&Titulo::SeuNumero>},
    {.Nome = "NossoNumero",
     .Inicio = 63,
     .Tamanho = 8,
     .Formato = TFormatoCampo::Inteiro,
     .Valor = De<&Titulo::NossoNumero>,
     .Destino = Para<&Titulo::NossoNumero>},
    Brancos<Titulo>(71, 50),
    {.Nome = "Vencimento",
     .Inicio = 121,
     .Tamanho = 6,
     .Formato = TFormatoCampo::Data,
     .Mascara = "ddmmyy",
     .Valor = De<&Titulo::Vencimento>,
     .Destino = Para<&Titulo::Vencimento>},
    {.Nome = "Valor",
     .Inicio = 127,
     .Tamanho = 13,
     .Formato = TFormatoCampo::Valor,
     .Decimais = 2,
     .Valor = De<&Titulo::Valor>,
     .Destino = Para<&Titulo::Valor>},
    Brancos<Titulo>(140, 95),
    {.Nome = "Nome",
     .Inicio = 235,
     .Tamanho = 30,
     .Formato = TFormatoCampo::Aparado,
     .Valor = De<&Titulo::Nome>,
     .Destino = Para<&Titulo::Nome>},
    Brancos<Titulo>(265, 70),
    {.Nome = "Cidade",
     .Inicio = 335,
     .Tamanho = 15,
     .Formato = TFormatoCampo::Aparado,
     .Valor = De<&Titulo::Cidade>,
     .Destino = Para<&Titulo::Cidade>},
    Brancos<Titulo>(350, 45),
    {.Nome = "Sequencia",
     .Inicio = 395,
     .Tamanho = 6,
     .Formato = TFormatoCampo::Inteiro,
     .Valor = De<&Titulo::Sequencia>,
     .Destino = Para<&Titulo::Sequencia>},
});

// Sequencia grows each iteration, so no two records written are alike; the Titulo is built once,
// outside the timing.
void BM_EscreveRegistro400(benchmark::State& state) {
  Titulo titulo;
  for (auto _ : state) {
    benchmark::DoNotOptimize(EscreveRegistro(Detalhe, titulo));
    ++titulo.Sequencia;
  }
}
BENCHMARK(BM_EscreveRegistro400);

void BM_LeRegistro400(benchmark::State& state) {
  // The line read comes from the same layout, written once outside the timing, so each read parses
  // exactly what a write produces.
  const std::string linha = EscreveRegistro(Detalhe, Titulo{});
  Titulo lido;
  for (auto _ : state) {
    // Each read fills the same Titulo again; DoNotOptimize on one field keeps the read used.
    LeRegistro(Detalhe, linha, lido);
    benchmark::DoNotOptimize(lido.Sequencia);
  }
}
BENCHMARK(BM_LeRegistro400);

} // namespace

BENCHMARK_MAIN();
