/*
 * Exercises a fixed-width record layer. A table of fields, each with a 1-based start, a width, a
 * format and optional source and destination accessors, drives EscreveRegistro to build a line and
 * LeRegistro to fill a struct from one. The 400-position Detalhe table and the Exemplo values are
 * shared by the writing, round-trip, fitting and error tests, which check exact positions with
 * Posicoes or Copy. Failures in either direction arrive as ERegistroInvalido carrying the field
 * name, positions and raw content. VerificaRegistro checks tables of TCampoLivre built at run time
 * for gaps and total width.
 */
#include "platform/sys/fixed_record.h"

#include "platform/sys/datetime.h"
#include "platform/sys/strutils.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kelda;

namespace {

// A sample record of 400 positions: the detail of a CNAB 400 remittance, field for field, with both a
// source and a destination for every field that carries a value.
struct Titulo {
  // Integer source for a Numero field: 2 is written as "02" in its two positions and read back as
  // a value.
  std::int64_t TipoCedente = 0;
  std::string CNPJCedente;
  std::string Agencia;
  std::string Conta;
  std::string Digito;
  std::string SeuNumero;
  std::string NossoNumero;
  std::string Carteira;
  std::string Ocorrencia;
  std::string NumeroDocumento;
  // Zero stands for no date. On reading, only the optional DataDesconto accepts an all-zero date;
  // the required Emissao rejects "000000".
  TDateTime Vencimento = 0;
  // Currency fields go out as 13 unsigned digits with 2 implied decimals, so 1234.5 is written
  // "0000000123450".
  Currency Valor;
  std::string Banco;
  std::string Especie;
  std::string Aceite;
  TDateTime Emissao = 0;
  Currency Juros;
  TDateTime DataDesconto = 0;
  Currency Desconto;
  Currency IOF;
  Currency Abatimento;
  std::int64_t TipoSacado = 0;
  std::string CPFSacado;
  std::string NomeSacado;
  std::string Endereco;
  std::string Bairro;
  std::string CEP;
  std::string Cidade;
  std::string Estado;
  // Last field, at positions 395 to 400. A value above 999999 or below zero makes the writer throw
  // instead of cutting it.
  std::int64_t Sequencia = 0;
};

// Local alias. Numero fields read back through their numeric value and drop leading zeros, so
// "0123" reads as "123".
constexpr auto Numero = TFormatoCampo::Inteiro;
// This alias shadows TFormatoCampo::Texto inside the table, so fields marked Texto here are
// trimmed on reading. SeuNumero names TFormatoCampo::Texto explicitly and keeps its padding.
constexpr auto Texto = TFormatoCampo::Aparado;

// Cleaning hook for NomeSacado, applied before the value is fitted. The fitting test expects
// accented letters to be raised as well, so "Ação" becomes "AÇÃO".
std::string Maiusculas(std::string_view texto) {
  return AnsiUpperCase(texto);
}

// Entries are in order and each starts where the previous one ends: CNPJCedente at 4 plus 14 gives
// Agencia's 18, and Sequencia ends at 395 + 6 - 1 = 400, the declared width. Fixo, Zeros and
// Brancos fill the constant and unused stretches. Entries with both De and Para are written and
// read.
constexpr auto Detalhe = Registro<400, Titulo>({
    Fixo<Titulo>(1, 1, "1"),
    {.Nome = "TipoCedente",
     .Inicio = 2,
     .Tamanho = 2,
     .Formato = Numero,
     .Valor = De<&Titulo::TipoCedente>,
     .Destino = Para<&Titulo::TipoCedente>},
    {.Nome = "CNPJCedente",
     .Inicio = 4,
     .Tamanho = 14,
     .Formato = Numero,
     .Valor = De<&Titulo::CNPJCedente>,
     .Destino = Para<&Titulo::CNPJCedente>},
    {.Nome = "Agencia",
     .Inicio = 18,
     .Tamanho = 4,
     .Formato = Numero,
     .Valor = De<&Titulo::Agencia>,
     .Destino = Para<&Titulo::Agencia>},
    Zeros<Titulo>(22, 2),
    {.Nome = "Conta",
     .Inicio = 24,
     .Tamanho = 5,
     .Formato = Numero,
     .Valor = De<&Titulo::Conta>,
     .Destino = Para<&Titulo::Conta>},
    {.Nome = "Digito",
     .Inicio = 29,
     .Tamanho = 1,
     .Formato = Texto,
     .Valor = De<&Titulo::Digito>,
     .Destino = Para<&Titulo::Digito>},
    Brancos<Titulo>(30, 8),
    {.Nome = "SeuNumero",
     .Inicio = 38,
     .Tamanho = 25,
     .Formato = TFormatoCampo::Texto,
     .Valor = De<&Titulo::SeuNumero>,
     .Destino = Para<&Titulo::SeuNumero>},
    {.Nome = "NossoNumero",
     .Inicio = 63,
     .Tamanho = 8,
     .Formato = Numero,
     .Valor = De<&Titulo::NossoNumero>,
     .Destino = Para<&Titulo::NossoNumero>},
    Zeros<Titulo>(71, 13),
    {.Nome = "Carteira",
     .Inicio = 84,
     .Tamanho = 3,
     .Formato = Numero,
     .Valor = De<&Titulo::Carteira>,
     .Destino = Para<&Titulo::Carteira>},
    Brancos<Titulo>(87, 21),
    Fixo<Titulo>(108, 1, "I"),
    {.Nome = "Ocorrencia",
     .Inicio = 109,
     .Tamanho = 2,
     .Formato = Numero,
     .Valor = De<&Titulo::Ocorrencia>,
     .Destino = Para<&Titulo::Ocorrencia>},
    {.Nome = "NumeroDocumento",
     .Inicio = 111,
     .Tamanho = 10,
     .Formato = Texto,
     .Valor = De<&Titulo::NumeroDocumento>,
     .Destino = Para<&Titulo::NumeroDocumento>},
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
    {.Nome = "Banco",
     .Inicio = 140,
     .Tamanho = 3,
     .Formato = Numero,
     .Valor = De<&Titulo::Banco>,
     .Destino = Para<&Titulo::Banco>},
    Zeros<Titulo>(143, 5),
    {.Nome = "Especie",
     .Inicio = 148,
     .Tamanho = 2,
     .Formato = Numero,
     .Valor = De<&Titulo::Especie>,
     .Destino = Para<&Titulo::Especie>},
    {.Nome = "Aceite",
     .Inicio = 150,
     .Tamanho = 1,
     .Formato = Texto,
     .Valor = De<&Titulo::Aceite>,
     .Destino = Para<&Titulo::Aceite>},
    {.Nome = "Emissao",
     .Inicio = 151,
     .Tamanho = 6,
     .Formato = TFormatoCampo::Data,
     .Mascara = "ddmmyy",
     .Valor = De<&Titulo::Emissao>,
     .Destino = Para<&Titulo::Emissao>},
    Brancos<Titulo>(157, 4),
    {.Nome = "Juros",
     .Inicio = 161,
     .Tamanho = 13,
     .Formato = TFormatoCampo::Valor,
     .Decimais = 2,
     .Valor = De<&Titulo::Juros>,
     .Destino = Para<&Titulo::Juros>},
    {.Nome = "DataDesconto",
     .Inicio = 174,
     .Tamanho = 6,
     .Formato = TFormatoCampo::Data,
     .Mascara = "ddmmyy",
     .Valor = De<&Titulo::DataDesconto>,
     .Destino = Para<&Titulo::DataDesconto>,
     .Opcional = true},
    {.Nome = "Desconto",
     .Inicio = 180,
     .Tamanho = 13,
     .Formato = TFormatoCampo::Valor,
     .Decimais = 2,
     .Valor = De<&Titulo::Desconto>,
     .Destino = Para<&Titulo::Desconto>},
    {.Nome = "IOF",
     .Inicio = 193,
     .Tamanho = 13,
     .Formato = TFormatoCampo::Valor,
     .Decimais = 2,
     .Valor = De<&Titulo::IOF>,
     .Destino = Para<&Titulo::IOF>},
    {.Nome = "Abatimento",
     .Inicio = 206,
     .Tamanho = 13,
     .Formato = TFormatoCampo::Valor,
     .Decimais = 2,
     .Valor = De<&Titulo::Abatimento>,
     .Destino = Para<&Titulo::Abatimento>},
    {.Nome = "TipoSacado",
     .Inicio = 219,
     .Tamanho = 2,
     .Formato = Numero,
     .Valor = De<&Titulo::TipoSacado>,
     .Destino = Para<&Titulo::TipoSacado>},
    {.Nome = "CPFSacado",
     .Inicio = 221,
     .Tamanho = 14,
     .Formato = Numero,
     .Valor = De<&Titulo::CPFSacado>,
     .Destino = Para<&Titulo::CPFSacado>},
    {.Nome = "NomeSacado",
     .Inicio = 235,
     .Tamanho = 30,
     .Formato = Texto,
     .Valor = De<&Titulo::NomeSacado>,
     .Destino = Para<&Titulo::NomeSacado>,
     .Limpa = Maiusculas},
    Brancos<Titulo>(265, 10),
    {.Nome = "Endereco",
     .Inicio = 275,
     .Tamanho = 40,
     .Formato = Texto,
     .Valor = De<&Titulo::Endereco>,
     .Destino = Para<&Titulo::Endereco>},
    {.Nome = "Bairro",
     .Inicio = 315,
     .Tamanho = 12,
     .Formato = Texto,
     .Valor = De<&Titulo::Bairro>,
     .Destino = Para<&Titulo::Bairro>},
    {.Nome = "CEP",
     .Inicio = 327,
     .Tamanho = 8,
     .Formato = Texto,
     .Preenche = '0',
     .Valor = De<&Titulo::CEP>,
     .Destino = Para<&Titulo::CEP>},
    {.Nome = "Cidade",
     .Inicio = 335,
     .Tamanho = 15,
     .Formato = Texto,
     .Valor = De<&Titulo::Cidade>,
     .Destino = Para<&Titulo::Cidade>},
    {.Nome = "Estado",
     .Inicio = 350,
     .Tamanho = 2,
     .Formato = Texto,
     .Alinhamento = TAlinhamento::Direita,
     .Valor = De<&Titulo::Estado>,
     .Destino = Para<&Titulo::Estado>},
    Brancos<Titulo>(352, 43),
    {.Nome = "Sequencia",
     .Inicio = 395,
     .Tamanho = 6,
     .Formato = Numero,
     .Valor = De<&Titulo::Sequencia>,
     .Destino = Para<&Titulo::Sequencia>},
});

// Values chosen to hit each rule: numeric strings with leading zeros, short texts padded with
// blanks, Abatimento 12 written as "0000000001200", and DataDesconto left at zero for the optional
// date.
Titulo Exemplo() {
  Titulo t;
  t.TipoCedente = 2;
  t.CNPJCedente = "12345678000199";
  t.Agencia = "0123";
  t.Conta = "45678";
  t.Digito = "9";
  t.SeuNumero = "PED-5001/1";
  t.NossoNumero = "12345678";
  t.Carteira = "109";
  t.Ocorrencia = "01";
  t.NumeroDocumento = "NF 1020";
  t.Vencimento = EncodeDate(2026, 12, 31);
  t.Valor = Currency(1234.5);
  t.Banco = "341";
  t.Especie = "01";
  t.Aceite = "N";
  t.Emissao = EncodeDate(2026, 12, 15);
  t.Juros = Currency(0.41);
  t.Desconto = Currency(0);
  t.IOF = Currency(0);
  t.Abatimento = Currency(12);
  t.TipoSacado = 1;
  t.CPFSacado = "00012345678901";
  t.NomeSacado = "CARNES BOA VISTA LTDA";
  t.Endereco = "RUA DAS FLORES 12 SALA 3";
  t.Bairro = "CENTRO";
  t.CEP = "88010400";
  t.Cidade = "FLORIANOPOLIS";
  t.Estado = "SC";
  t.Sequencia = 2;
  return t;
}

// Turns inclusive 1-based positions into a substr call: 121 to 126 becomes substr(120, 6).
std::string Posicoes(const std::string& linha, int inicio, int fim) {
  return linha.substr(static_cast<std::size_t>(inicio - 1), static_cast<std::size_t>(fim - inicio + 1));
}

TEST(RegistroFixo, WritesEveryFieldAtItsPositions) {
  const std::string linha = EscreveRegistro(Detalhe, Exemplo());
  // Stops the test here, because substr on a shorter line would throw out_of_range instead of
  // reporting a field.
  ASSERT_EQ(linha.size(), 400u);
  struct Caso {
    int Inicio, Fim;
    const char* Texto;
  };
  // Ranges may span several fields. 1 to 3 is the fixed "1" followed by TipoCedente 2 as "02". 18
  // to 29 is Agencia "0123", two filler zeros, Conta "45678" and Digito "9".
  const Caso casos[] = {
      {1, 3, "102"},
      {4, 17, "12345678000199"},
      {18, 29, "012300456789"},
      {30, 37, "        "},
      {38, 62, "PED-5001/1               "},
      {63, 70, "12345678"},
      {71, 83, "0000000000000"},
      {84, 86, "109"},
      {108, 120, "I01NF 1020   "},
      {121, 126, "311226"},
      {127, 139, "0000000123450"},
      {140, 150,
       "34100000"
       "01N"},
      {151, 156, "151226"},
      {161, 173, "0000000000041"},
      {174, 179, "000000"}, // a zero date writes the pad alone
      {206, 218, "0000000001200"},
      {219, 234, "0100012345678901"},
      {235, 264, "CARNES BOA VISTA LTDA         "},
      {327, 334, "88010400"},
      {350, 351, "SC"},
      {395, 400, "000002"},
  };
  // The streamed range labels a failure with the positions that differ.
  for (const Caso& c : casos)
    EXPECT_EQ(Posicoes(linha, c.Inicio, c.Fim), c.Texto) << c.Inicio << "-" << c.Fim;
}

TEST(RegistroFixo, ReadsBackEveryFieldItWrote) {
  const Titulo escrito = Exemplo();
  Titulo lido;
  // Reads the line just written, so each expectation checks that writing and reading agree field
  // by field.
  LeRegistro(Detalhe, EscreveRegistro(Detalhe, escrito), lido);
  EXPECT_EQ(lido.TipoCedente, escrito.TipoCedente);
  EXPECT_EQ(lido.CNPJCedente, "12345678000199");
  // Inteiro fields go back through a number and lose their leading zeros, as Ocorrencia, Especie
  // and CPFSacado also do below.
  EXPECT_EQ(lido.Agencia, "123") << "a number reads as its value";
  EXPECT_EQ(lido.Conta, escrito.Conta);
  EXPECT_EQ(lido.Digito, escrito.Digito);
  // Only the explicit TFormatoCampo::Texto keeps trailing blanks. Aparado fields such as
  // NumeroDocumento come back as they were before padding.
  EXPECT_EQ(lido.SeuNumero, "PED-5001/1               ") << "a Texto field reads untrimmed";
  EXPECT_EQ(lido.NossoNumero, escrito.NossoNumero);
  EXPECT_EQ(lido.Carteira, escrito.Carteira);
  EXPECT_EQ(lido.Ocorrencia, "1");
  EXPECT_EQ(lido.NumeroDocumento, escrito.NumeroDocumento);
  EXPECT_EQ(lido.Vencimento, escrito.Vencimento);
  EXPECT_EQ(lido.Valor, escrito.Valor);
  EXPECT_EQ(lido.Banco, escrito.Banco);
  EXPECT_EQ(lido.Especie, "1");
  EXPECT_EQ(lido.Aceite, escrito.Aceite);
  EXPECT_EQ(lido.Emissao, escrito.Emissao);
  EXPECT_EQ(lido.Juros, escrito.Juros);
  EXPECT_EQ(lido.DataDesconto, 0) << "an optional date of zeros reads as none";
  EXPECT_EQ(lido.Desconto, escrito.Desconto);
  EXPECT_EQ(lido.IOF, escrito.IOF);
  EXPECT_EQ(lido.Abatimento, escrito.Abatimento);
  EXPECT_EQ(lido.TipoSacado, escrito.TipoSacado);
  EXPECT_EQ(lido.CPFSacado, "12345678901");
  EXPECT_EQ(lido.NomeSacado, escrito.NomeSacado);
  EXPECT_EQ(lido.Endereco, escrito.Endereco);
  EXPECT_EQ(lido.Bairro, escrito.Bairro);
  EXPECT_EQ(lido.CEP, escrito.CEP);
  EXPECT_EQ(lido.Cidade, escrito.Cidade);
  EXPECT_EQ(lido.Estado, escrito.Estado);
  EXPECT_EQ(lido.Sequencia, escrito.Sequencia);
}

TEST(RegistroFixo, FitsTextsToTheirWidth) {
  Titulo t = Exemplo();
  t.NossoNumero = "9912345678";                   // ten digits: the last eight
  t.SeuNumero = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234"; // thirty characters: the first twenty-five
  t.NomeSacado = "Ação Única Ltda";               // the field's own cleaning, then blanks
  t.CEP = "8801";                                 // left-aligned, filled with zeros
  t.Estado = "S";                                 // right-aligned, filled with blanks
  t.Valor = Currency(0.005);                      // half a cent rounds away from zero
  const std::string linha = EscreveRegistro(Detalhe, t);
  EXPECT_EQ(Length(linha), 400);
  // Copy takes a 1-based start and a length, matching the positions in the Detalhe table.
  EXPECT_EQ(Copy(linha, 63, 8), "12345678");
  EXPECT_EQ(Copy(linha, 38, 25), "ABCDEFGHIJKLMNOPQRSTUVWXY");
  EXPECT_EQ(Copy(linha, 235, 30), "AÇÃO ÚNICA LTDA               ");
  EXPECT_EQ(Copy(linha, 327, 8), "88010000");
  EXPECT_EQ(Copy(linha, 350, 2), " S");
  // With two implied decimals, 0.005 becomes one cent, written as the digit 1 right-aligned in 13
  // positions of zeros.
  EXPECT_EQ(Copy(linha, 127, 13), "0000000000001");
}

// A number is never cut or written with a sign in its digits: the writer refuses it, naming the field.
TEST(RegistroFixo, NumbersThatDoNotFitAreRefused) {
  // Currency::FromRaw counts ten-thousandths. -105000 is -10.50, which the message shows as
  // "-1050". 1234567890123400 is 123456789012.34, whose 14 digits exceed the 13 positions.
  const struct {
    Currency Valor;
    std::int64_t Sequencia;
    const char* Mensagem;
  } casos[] = {
      {Currency::FromRaw(-105000), 1, "Campo Valor, posições 127 a 139: \"-1050\" é negativo; o campo não tem sinal."},
      {Currency::FromRaw(1234567890123400), 1,
       "Campo Valor, posições 127 a 139: \"12345678901234\" não cabe em 13 posições."},
      {Currency(), 1000000, "Campo Sequencia, posições 395 a 400: \"1000000\" não cabe em 6 posições."},
      {Currency(), -1, "Campo Sequencia, posições 395 a 400: \"-1\" é negativo; o campo não tem sinal."},
  };
  for (const auto& c : casos) {
    Titulo t = Exemplo();
    t.Valor = c.Valor;
    t.Sequencia = c.Sequencia;
    try {
      EscreveRegistro(Detalhe, t);
      // Reached only when the writer accepted the value; the expected message identifies the case.
      ADD_FAILURE() << c.Mensagem;
    } catch (const ERegistroInvalido& e) {
      EXPECT_EQ(e.Message, c.Mensagem);
    }
  }
  // Boundary case: six nines fill Sequencia's six positions exactly and are written unchanged.
  Titulo t = Exemplo();
  t.Sequencia = 999999;
  EXPECT_EQ(Copy(EscreveRegistro(Detalhe, t), 395, 6), "999999");
}

TEST(RegistroFixo, ReaderErrorsNameTheFieldAndItsPositions) {
  std::string linha = EscreveRegistro(Detalhe, Exemplo());
  struct Caso {
    int Inicio;
    const char* Texto;
    const char* Mensagem;
  };
  // Each case overwrites one field in place. "310226" is a 31 February, a blank Valor is not a
  // number, and "000000" is refused for Emissao because, unlike DataDesconto, it is not optional.
  const Caso casos[] = {
      {63, "1234567X", "Campo NossoNumero, posições 63 a 70: \"1234567X\" não é um número válido."},
      {127, "             ", "Campo Valor, posições 127 a 139: \"             \" não é um número válido."},
      {121, "310226", "Campo Vencimento, posições 121 a 126: \"310226\" não é uma data válida."},
      {151, "000000", "Campo Emissao, posições 151 a 156: \"000000\" não é uma data válida."},
  };
  for (const Caso& c : casos) {
    std::string errada = linha;
    // Replacing the same number of characters keeps the line at 400 positions, so only the
    // targeted field changes.
    errada.replace(static_cast<std::size_t>(c.Inicio - 1), std::string_view(c.Texto).size(), c.Texto);
    Titulo lido;
    try {
      LeRegistro(Detalhe, errada, lido);
      ADD_FAILURE() << c.Mensagem;
    } catch (const ERegistroInvalido& e) {
      EXPECT_EQ(e.Message, c.Mensagem);
      // Besides the message, the exception carries the field's start and the raw text found there.
      EXPECT_EQ(e.Inicio, c.Inicio);
      EXPECT_EQ(e.Conteudo, c.Texto);
    }
  }
  // A short line reads as empty beyond its end: the fields there do not convert.
  Titulo lido;
  try {
    // Cutting the line to 390 leaves Sequencia (395 to 400) entirely past the end. The reported
    // field is Sequencia, not the blank filler at 352 to 394.
    LeRegistro(Detalhe, linha.substr(0, 390), lido);
    ADD_FAILURE() << "a line of 390 characters read";
  } catch (const ERegistroInvalido& e) {
    EXPECT_EQ(e.Campo, "Sequencia");
    EXPECT_EQ(TextoPosicoes(e.Inicio, e.Fim), "395 a 400");
  }
  // A single position is shown alone, without the "a" range form.
  EXPECT_EQ(TextoPosicoes(377, 377), "377");
}

TEST(RegistroFixo, TablesBuiltAtRunTimeAreCheckedWhenRead) {
  // Caixa has no Formato and Produto is Inteiro. Produto starts at 1 + 10 = 11, so together the
  // fields cover 15 positions.
  std::vector<TCampoLivre> campos = {
      {.Nome = "Caixa", .Inicio = 1, .Tamanho = 10},
      {.Nome = "Produto", .Inicio = 11, .Tamanho = 5, .Formato = TFormatoCampo::Inteiro}};
  EXPECT_NO_THROW(VerificaRegistro<TSemContexto>(campos, 15));
  // LeCampo is given the whole line and cuts positions 11 to 15, "00042", which reads as 42.
  EXPECT_EQ(LeCampo(campos[1], "4711      00042").AsInt64(), 42);
  EXPECT_THROW(LeCampo(campos[1], "4711      0004X"), ERegistroInvalido);
  try {
    // The same table checked against a width of 16. The mismatch raises EInvalidArgument, not
    // ERegistroInvalido.
    VerificaRegistro<TSemContexto>(campos, 16);
    ADD_FAILURE();
  } catch (const EInvalidArgument& e) {
    EXPECT_EQ(e.Message, "O registro tem 15 posições; esperadas 16");
  }
  // Moving Produto to 12 leaves position 11 uncovered. The message names both neighbours and where
  // the first one ends.
  campos[1].Inicio = 12;
  try {
    VerificaRegistro<TSemContexto>(campos, 16);
    ADD_FAILURE();
  } catch (const EInvalidArgument& e) {
    EXPECT_EQ(e.Message, "Campo Produto (posições 12 a 16) não começa onde termina Caixa (posição 11)");
  }
}

TEST(RegistroFixo, SupplierFieldsReadTrimmedWithImpliedDecimals) {
  struct Caixa {
    double Peso = 0;
    TDateTime Producao = 0;
    std::string Numero;
  };
  // Each field has only Para, so this table is used for reading only.
  static constexpr auto Linha = Registro<24, Caixa>({
      {.Nome = "Peso",
       .Inicio = 1,
       .Tamanho = 6,
       .Formato = TFormatoCampo::Decimal,
       .Decimais = 3,
       .Destino = Para<&Caixa::Peso>},
      {.Nome = "Producao",
       .Inicio = 7,
       .Tamanho = 8,
       .Formato = TFormatoCampo::Data,
       .Mascara = "ddmmyyyy",
       .Destino = Para<&Caixa::Producao>},
      {.Nome = "Numero",
       .Inicio = 15,
       .Tamanho = 10,
       .Formato = TFormatoCampo::Aparado,
       .Destino = Para<&Caixa::Numero>},
  });
  Caixa caixa;
  // "053500" with 3 implied decimals is 53.5, and "01122026" under ddmmyyyy is 1 December 2026.
  // The Aparado number loses the blanks around it.
  LeRegistro(Linha, "05350001122026  4711    ", caixa);
  EXPECT_DOUBLE_EQ(caixa.Peso, 53.5);
  EXPECT_EQ(caixa.Producao, EncodeDate(2026, 12, 1));
  EXPECT_EQ(caixa.Numero, "4711");
  // On a 20-character line, field 2 (positions 15 to 24) yields only positions 15 to 20,
  // untrimmed.
  EXPECT_EQ(TextoCampo(Linha[2], "05350001122026  4711"), "  4711") << "what stands there, up to the line's end";
}

} // namespace
