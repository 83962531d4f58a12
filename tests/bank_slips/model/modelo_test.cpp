/*
 * Checks the slip data model: a title's defaults and fixed enumeration ordinals, and how Assign
 * copies a filled title but leaves a set of fields untouched. It also covers bank code
 * normalisation and its check digit, the capped state and postal code fields, and the title list's
 * ownership rules for Add, Insert, SetItems and Remove. Objects created with an owner are freed by
 * that owner, and several tests rely on the sanitizer build to prove frees rather than on
 * assertions.
 */
#include <gtest/gtest.h>

#include "bk_fixture.h"
#include "platform/sys/exceptions.h"

namespace kelda {
namespace {

// A new title starts with no due date (0) and a zero value, and its bank code is empty until
// SetCodigo is called.
TEST(Titulo, DefaultsAfterCreate) {
  TbkTitulo titulo(nullptr);
  EXPECT_EQ(titulo.TipoOcorrencia, toRemessaRegistrar);
  EXPECT_EQ(titulo.LocalPagamento, "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
  EXPECT_EQ(titulo.AceiteDocumento, adNao);
  EXPECT_EQ(titulo.ImprimeComprovanteEntrega, aNao);
  EXPECT_EQ(titulo.ImprimeFichaRegistro, tNao);
  EXPECT_EQ(titulo.EspecieDocumento, edRecibo);
  EXPECT_EQ(titulo.EmissaoBoleto, ebClienteEmite);
  EXPECT_EQ(titulo.TipoIdentificadorBoleto, 4);
  EXPECT_EQ(titulo.CobrancaRegistrada, 1);
  EXPECT_EQ(titulo.GeraObsevacaoPadraoVariaveis, 0);
  EXPECT_EQ(titulo.DataVencimento, 0);
  EXPECT_EQ(titulo.ValorDocumento, Currency());
  EXPECT_TRUE(titulo.Instrucoes.Empty());
  EXPECT_EQ(titulo.Sacado.TipoInscricao, tiPessoaFisica);
  EXPECT_EQ(titulo.Cedente.Cedente7posicoes, false);
  EXPECT_EQ(titulo.Cedente.ContaBancaria.ImprimirDigitoBoleto, 0);
  EXPECT_EQ(titulo.Cedente.ContaBancaria.Banco.Codigo(), "");
  EXPECT_STREQ(titulo.ClassName(), "TbkTitulo");

  // A new collection is a CNAB 400 return file with no titles.
  TbkCobranca cobranca(nullptr);
  EXPECT_EQ(cobranca.LayoutArquivo, laCNAB400);
  EXPECT_EQ(cobranca.TipoMovimento, tmRetorno);
  EXPECT_EQ(cobranca.NumeroArquivo, 0);
  EXPECT_EQ(cobranca.Titulos().Count(), 0);
}

// The ordinals are pinned because the values are not consecutive across groups (the remittance
// group ends at 13, and the return group begins at 14 and reaches 17, 50 and 70), and
// TTipoOcorrencia must fit in one byte.
TEST(Titulo, EnumerationsKeepTheirOrdinals) {
  EXPECT_EQ(tiOutro, 2);
  EXPECT_EQ(ebBancoNaoReemite, 3);
  EXPECT_EQ(tmOutro, 4);
  EXPECT_EQ(laOutro, 2);
  EXPECT_EQ(edDuplicataMercantil, 9);
  EXPECT_EQ(edRecibo, 27);
  EXPECT_EQ(edWarrant, 30);
  EXPECT_EQ(toRemessaOutrasOcorrencias, 13);
  EXPECT_EQ(toRetornoRegistroConfirmado, 14);
  EXPECT_EQ(toRetornoLiquidado, 17);
  EXPECT_EQ(toRetornoDebitoEmConta, 50);
  EXPECT_EQ(toRetornoOutrasOcorrencias, 70);
  EXPECT_EQ(sizeof(TTipoOcorrencia), 1u);
}

// The title is created with new and never deleted here. The collection counts it as its one
// component and frees it on reset, so a leak or double free shows only under the sanitizer.
TEST(Titulo, OwnerFreesTheTitle) {
  // Run under the sanitizer: the title created with an owner is freed by it.
  auto dono = std::make_unique<TbkCobranca>(nullptr);
  auto* titulo = new TbkTitulo(dono.get());
  titulo->NossoNumero = "1";
  EXPECT_EQ(dono->ComponentCount(), 1);
  dono.reset();
}

// Sets every field to a value that differs from its default, so after Assign each field shows
// whether it was copied or kept. The ten dates and ten amounts are 1 to 10 in declaration order,
// which the loops in the Assign test rely on.
void Preencher(TbkTitulo& t) {
  t.TipoOcorrencia = toRetornoLiquidado;
  t.OcorrenciaOriginal = "06";
  t.MotivoRejeicaoComando = "AB";
  t.Cedente.Nome = "Frigorífico";
  t.Cedente.TipoInscricao = tiPessoaJuridica;
  t.Cedente.NumeroCPFCGC = "12345678000195";
  t.Cedente.RazaoSocial = "Frigorífico S.A.";
  t.Cedente.EnderecoCedente = "Rua A, 1";
  t.Cedente.Endereco.Rua = "Rua A";
  t.Cedente.Endereco.Estado = "SP";
  t.Cedente.Endereco.CEP = "01001000";
  t.Cedente.CodigoConvenio = "1234567";
  t.Cedente.CodigoCedente = "55";
  t.Cedente.DigitoCodigoCedente = "3";
  t.Cedente.LinhaDigitavelRecibPagador = "linha";
  t.Cedente.Cedente7posicoes = true;
  t.Cedente.IdentificacaoEmpresa = "ident";
  t.Cedente.CodigoEmpresaBanco = "emp";
  TbkContaBancaria& conta = t.Cedente.ContaBancaria;
  conta.Banco.SetCodigo("341");
  conta.CodigoAgencia = "0057";
  conta.DigitoAgencia = "1";
  conta.PostoAgencia = "02";
  conta.NumeroConta = "12345";
  conta.DigitoConta = "6";
  conta.NomeCliente = "cliente";
  conta.TipoConta = "CC";
  conta.UsoBanco = "uso";
  conta.TipoContrato = "12";
  conta.NumeroContrato = "1234567";
  conta.DigitoContrato = "8";
  conta.BancoCorrespondente = "422";
  conta.CodigoAgenciaCorrespondente = "1";
  conta.DigitoAgenciaCorrespondente = "2";
  conta.NumeroContaCorrespondente = "3";
  conta.DigitoContaCorrespondente = "4";
  conta.CIP = "cip";
  conta.BoletoResponsabilidade = "resp";
  conta.ImprimirDigitoBoleto = 1;
  conta.NossoNumeroRegraPadrao = 1;
  t.Sacado.Nome = "Pagador";
  // A one-digit bank code, normalised to 001 on set, as the copy check shows.
  t.Sacado.ContaBancaria.Banco.SetCodigo("1");
  t.SacadoAvalista.Nome = "Avalista";
  t.LocalPagamento = "local";
  t.SeuNumero = "seu";
  t.NossoNumero = "12345678";
  t.NumeroDocumento = "doc";
  t.Carteira = "109";
  t.AceiteDocumento = adSim;
  t.ImprimeComprovanteEntrega = aSim;
  t.ImprimeFichaRegistro = tSim;
  t.EspecieDocumento = edDuplicataMercantil;
  t.DataProcessamento = 1;
  t.DataDocumento = 2;
  t.DataVencimento = 3;
  t.DataOcorrencia = 4;
  t.DataCredito = 5;
  t.DataAbatimento = 6;
  t.DataDesconto = 7;
  t.DataMoraJuros = 8;
  t.DataProtesto = 9;
  t.DataBaixa = 10;
  t.ValorDocumento = Currency(1);
  t.DescontoAbatimento = Currency(2);
  t.ValorCobrado = Currency(3);
  t.ValorDespesaCobranca = Currency(4);
  t.ValorAbatimento = Currency(5);
  t.ValorDesconto = Currency(6);
  t.ValorMoraJuros = Currency(7);
  t.ValorIOF = Currency(8);
  t.ValorOutrasDespesas = Currency(9);
  t.ValorOutrosCreditos = Currency(10);
  t.Instrucoes.SetText("linha 1\r\nlinha 2");
  t.TipoIdentificadorBoleto = 2;
  t.CobrancaRegistrada = 0;
  t.Parcela = "3";
  t.DataJuliana = "3496";
  t.ChaveASBACE = "chave";
  t.EmissaoBoleto = ebBancoEmite;
  t.GeraObsevacaoPadraoVariaveis = 1;
}

// Assign copies most of the title. It leaves the Julian date, the ASBACE key, two company fields
// of the assignor, and the account's correspondent, CIP, responsibility, print-digit and rule
// fields as they were on the target.
TEST(Titulo, AssignCopiesAllButTheKeptFields) {
  TbkTitulo origem(nullptr);
  Preencher(origem);
  TbkTitulo copia(nullptr);
  copia.Assign(origem);

  EXPECT_EQ(copia.TipoOcorrencia, toRetornoLiquidado);
  EXPECT_EQ(copia.OcorrenciaOriginal, "06");
  EXPECT_EQ(copia.MotivoRejeicaoComando, "AB");
  EXPECT_EQ(copia.Cedente.Nome, "Frigorífico");
  EXPECT_EQ(copia.Cedente.TipoInscricao, tiPessoaJuridica);
  EXPECT_EQ(copia.Cedente.NumeroCPFCGC, "12345678000195");
  EXPECT_EQ(copia.Cedente.RazaoSocial, "Frigorífico S.A.");
  EXPECT_EQ(copia.Cedente.EnderecoCedente, "Rua A, 1");
  EXPECT_EQ(copia.Cedente.Endereco.Rua, "Rua A");
  EXPECT_EQ(copia.Cedente.Endereco.Estado, "SP");
  EXPECT_EQ(copia.Cedente.Endereco.CEP, "01001000");
  EXPECT_EQ(copia.Cedente.CodigoConvenio, "1234567");
  EXPECT_EQ(copia.Cedente.CodigoCedente, "55");
  EXPECT_EQ(copia.Cedente.DigitoCodigoCedente, "3");
  EXPECT_EQ(copia.Cedente.LinhaDigitavelRecibPagador, "linha");
  EXPECT_TRUE(copia.Cedente.Cedente7posicoes);
  const TbkContaBancaria& conta = copia.Cedente.ContaBancaria;
  EXPECT_EQ(conta.Banco.Codigo(), "341");
  EXPECT_EQ(conta.CodigoAgencia, "0057");
  EXPECT_EQ(conta.DigitoAgencia, "1");
  EXPECT_EQ(conta.PostoAgencia, "02");
  EXPECT_EQ(conta.NumeroConta, "12345");
  EXPECT_EQ(conta.DigitoConta, "6");
  EXPECT_EQ(conta.NomeCliente, "cliente");
  EXPECT_EQ(conta.TipoConta, "CC");
  EXPECT_EQ(conta.UsoBanco, "uso");
  EXPECT_EQ(conta.TipoContrato, "12");
  EXPECT_EQ(conta.NumeroContrato, "1234567");
  EXPECT_EQ(conta.DigitoContrato, "8");
  EXPECT_EQ(copia.Sacado.Nome, "Pagador");
  EXPECT_EQ(copia.Sacado.ContaBancaria.Banco.Codigo(), "001");
  EXPECT_EQ(copia.SacadoAvalista.Nome, "Avalista");
  EXPECT_EQ(copia.LocalPagamento, "local");
  EXPECT_EQ(copia.SeuNumero, "seu");
  EXPECT_EQ(copia.NossoNumero, "12345678");
  EXPECT_EQ(copia.NumeroDocumento, "doc");
  EXPECT_EQ(copia.Carteira, "109");
  EXPECT_EQ(copia.AceiteDocumento, adSim);
  EXPECT_EQ(copia.ImprimeComprovanteEntrega, aSim);
  EXPECT_EQ(copia.ImprimeFichaRegistro, tSim);
  EXPECT_EQ(copia.EspecieDocumento, edDuplicataMercantil);
  const TDateTime datas[] = {copia.DataProcessamento, copia.DataDocumento,  copia.DataVencimento, copia.DataOcorrencia,
                             copia.DataCredito,       copia.DataAbatimento, copia.DataDesconto,   copia.DataMoraJuros,
                             copia.DataProtesto,      copia.DataBaixa};
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(datas[i], i + 1);
  const Currency valores[] = {copia.ValorDocumento,       copia.DescontoAbatimento, copia.ValorCobrado,
                              copia.ValorDespesaCobranca, copia.ValorAbatimento,    copia.ValorDesconto,
                              copia.ValorMoraJuros,       copia.ValorIOF,           copia.ValorOutrasDespesas,
                              copia.ValorOutrosCreditos};
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(valores[i], Currency(i + 1));
  EXPECT_EQ(copia.Instrucoes.Lines(), (std::vector<std::string>{"linha 1", "linha 2"}));
  EXPECT_EQ(copia.TipoIdentificadorBoleto, 2);
  EXPECT_EQ(copia.CobrancaRegistrada, 0);
  EXPECT_EQ(copia.Parcela, "3");
  EXPECT_EQ(copia.EmissaoBoleto, ebBancoEmite);
  EXPECT_EQ(copia.GeraObsevacaoPadraoVariaveis, 1);

  // What Assign leaves as it was.
  EXPECT_EQ(copia.DataJuliana, "");
  EXPECT_EQ(copia.ChaveASBACE, "");
  EXPECT_EQ(copia.Cedente.IdentificacaoEmpresa, "");
  EXPECT_EQ(copia.Cedente.CodigoEmpresaBanco, "");
  EXPECT_EQ(conta.BancoCorrespondente, "");
  EXPECT_EQ(conta.CodigoAgenciaCorrespondente, "");
  EXPECT_EQ(conta.DigitoAgenciaCorrespondente, "");
  EXPECT_EQ(conta.NumeroContaCorrespondente, "");
  EXPECT_EQ(conta.DigitoContaCorrespondente, "");
  EXPECT_EQ(conta.CIP, "");
  EXPECT_EQ(conta.BoletoResponsabilidade, "");
  EXPECT_EQ(conta.ImprimirDigitoBoleto, 0);
  EXPECT_EQ(conta.NossoNumeroRegraPadrao, 0);

  // The kept fields keep their own values, not just their defaults.
  copia.DataJuliana = "0011";
  copia.Cedente.ContaBancaria.CIP = "meu";
  copia.Assign(origem);
  EXPECT_EQ(copia.DataJuliana, "0011");
  EXPECT_EQ(copia.Cedente.ContaBancaria.CIP, "meu");

  // Writing the instructions copies the lines; the source list stays the caller's.
  origem.Instrucoes.Add("linha 3");
  EXPECT_EQ(copia.Instrucoes.Count(), 2);
}

// ModuloHsbc parses three decimal strings with a comma separator and returns their sum in the same
// form: 1,5 + 2 + 0,25 = 3,75. A string that does not parse raises EConvertError.
TEST(Titulo, ModuloHsbcSumsThreeNumbers) {
  const TbkTitulo titulo(nullptr);
  EXPECT_EQ(titulo.ModuloHsbc("1,5", "2", "0,25"), "3,75");
  EXPECT_EQ(titulo.ModuloHsbc("-1", "1", "0"), "0");
  EXPECT_THROW(titulo.ModuloHsbc("1.5x", "2", "3"), EConvertError);
}

// SetCodigo trims spaces, keeps the last three characters of a longer code, left-pads with zeros
// and upper-cases letters, so 1237 keeps 237 and ab becomes 0AB. An all-zero code becomes empty,
// and an empty code has an empty digit.
TEST(Banco, CodigoIsNormalisedToThreeDigits) {
  const std::pair<std::string, std::string> casos[] = {
      {"1", "001"}, {"341", "341"}, {" 33 ", "033"}, {"0", ""},     {"00", ""},
      {"000", ""},  {"", ""},       {"1237", "237"}, {"ab", "0AB"}, {"0000", ""},
  };
  for (const auto& [valor, esperado] : casos) {
    TbkBanco banco;
    banco.SetCodigo(valor);
    EXPECT_EQ(banco.Codigo(), esperado) << valor;
    if (esperado.empty()) {
      EXPECT_EQ(banco.Digito(), "");
    }
  }
  TbkBanco banco;
  // Digito is the modulo 11 digit of the code: for 341 the weights 2, 3, 4 from the right give 2 +
  // 12 + 12 = 26, remainder 4, and 11 - 4 = 7.
  const std::pair<std::string, std::string> digitos[] = {{"237", "2"}, {"001", "9"}, {"104", "0"}, {"341", "7"}};
  for (const auto& [codigo, digito] : digitos) {
    banco.SetCodigo(codigo);
    EXPECT_EQ(banco.Digito(), digito) << codigo;
  }
  // Assign takes the code last set on the source, 341.
  TbkBanco copia;
  copia.Assign(banco);
  EXPECT_EQ(copia.Codigo(), "341");
}

// Estado keeps at most two characters and CEP eight. The cut counts characters, so a two-character
// string with a multi-byte letter is kept whole.
TEST(Endereco, StateAndPostalCodeAreCutToTheirCapacity) {
  TbkEndereco endereco;
  endereco.Estado = "SPX";
  endereco.CEP = "123456789";
  EXPECT_EQ(endereco.Estado, "SP");
  EXPECT_EQ(endereco.CEP, "12345678");
  endereco.Estado = "Ãb"; // characters, not bytes
  EXPECT_EQ(endereco.Estado, "Ãb");
  endereco.Estado = "";
  EXPECT_EQ(endereco.Estado, "");

  TbkEndereco copia;
  endereco.Rua = "R";
  endereco.Numero = "1";
  endereco.Complemento = "C";
  endereco.Bairro = "B";
  endereco.Cidade = "Ci";
  endereco.Estado = "MG";
  endereco.CEP = "30000000";
  endereco.EMail = "a@b";
  copia.Assign(endereco);
  // Estado and CEP are capped types rather than plain strings, hence str() to concatenate them.
  EXPECT_EQ(copia.Rua + copia.Numero + copia.Complemento + copia.Bairro + copia.Cidade + copia.Estado.str() +
                copia.CEP.str() + copia.EMail,
            "R1CBCiMG30000000a@b");
}

// Add stores a copy and returns its index, so later changes to the original do not reach the list,
// and lookups by the original's address fail. Insert takes ownership of the given object, which
// IndexOf then finds by address.
TEST(TituloList, AddStoresACopyInsertStoresTheObject) {
  TbkTituloList lista;
  TbkTitulo original(nullptr);
  original.NossoNumero = "1";
  EXPECT_EQ(lista.Add(original), 0);
  original.NossoNumero = "2";
  EXPECT_EQ(lista.Items(0).NossoNumero, "1");
  EXPECT_EQ(lista.IndexOf(&original), -1);
  EXPECT_EQ(lista.Remove(&original), -1);

  auto inserido = std::make_unique<TbkTitulo>(nullptr);
  TbkTitulo* ponteiro = inserido.get();
  lista.Insert(0, std::move(inserido));
  EXPECT_EQ(&lista.Items(0), ponteiro);
  EXPECT_EQ(lista.IndexOf(ponteiro), 0);
  EXPECT_EQ(lista.Items(1).NossoNumero, "1");

  // Writing an item frees the one it replaces; removing frees the object and gives its index.
  auto substituto = std::make_unique<TbkTitulo>(nullptr);
  TbkTitulo* outro = substituto.get();
  lista.SetItems(1, std::move(substituto));
  EXPECT_EQ(lista.IndexOf(outro), 1);
  // Remove returns the index the object had, 0 here, and the remaining item moves down to index 0.
  EXPECT_EQ(lista.Remove(ponteiro), 0);
  EXPECT_EQ(lista.Count(), 1);
  EXPECT_EQ(lista.IndexOf(outro), 0);
  // The inserted objects left are freed with the list (the sanitizer build checks it).
  lista.Insert(1, std::make_unique<TbkTitulo>(nullptr));
  EXPECT_EQ(lista.Count(), 2);
}

// Items checks the index in both directions. Insert accepts positions up to Count, so 3 in a list
// of one is refused. The error text carries the bad index.
TEST(TituloList, IndexErrors) {
  TbkTituloList lista;
  EXPECT_THROW(lista.Items(0), EListError);
  lista.Add(TbkTitulo(nullptr));
  EXPECT_THROW(lista.Items(1), EListError);
  EXPECT_THROW(lista.Items(-1), EListError);
  EXPECT_THROW(lista.Insert(3, std::make_unique<TbkTitulo>(nullptr)), EListError);
  try {
    lista.Items(5);
    FAIL();
  } catch (const EListError& e) {
    EXPECT_EQ(e.Message, "List index out of bounds (5)");
  }
}

// A descendant with no new members, used only to tell exact type matches from inherited ones.
class TbkTituloEspecial : public TbkTitulo {
public:
  using TbkTitulo::TbkTitulo;
};

// The items are title, special title, title. FindInstanceOf scans from the start index. With exact
// set, only objects whose dynamic type is T match; otherwise descendants match too. A start past
// the end gives -1.
TEST(TituloList, FindInstanceOf) {
  TbkTituloList lista;
  lista.Add(TbkTitulo(nullptr));
  lista.Insert(1, std::make_unique<TbkTituloEspecial>(nullptr));
  lista.Add(TbkTitulo(nullptr));
  EXPECT_EQ(lista.FindInstanceOf<TbkTituloEspecial>(true, 0), 1);
  EXPECT_EQ(lista.FindInstanceOf<TbkTituloEspecial>(true, 2), -1);
  EXPECT_EQ(lista.FindInstanceOf<TbkTitulo>(true, 1), 2);   // exact: the descendant does not count
  EXPECT_EQ(lista.FindInstanceOf<TbkTitulo>(false, 1), 1);  // otherwise it does
  EXPECT_EQ(lista.FindInstanceOf<TbkTitulo>(false, 3), -1); // past the last item
}

} // namespace

} // namespace kelda
