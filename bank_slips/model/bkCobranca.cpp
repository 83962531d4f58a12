/*
 * Implements the slip model. Assign methods copy field by field, because the types forbid copy
 * construction. A bank code is normalised to three digits, or to empty for "000". Every
 * bank-specific answer (name, nosso-número digit, bar-code free field) comes from the bank module
 * that ChamarModuloBanco finds by code, with a pair of error messages per operation. CodigoBarra
 * validates the due date and the value, asks the module for the free field, and assembles the
 * 44-digit code with its general check digit. The title list owns its titles through unique_ptr
 * and checks every index.
 */
#include "bank_slips/model/bkCobranca.h"

#include "bank_slips/model/bkCobCodBar.h"
#include "bank_slips/model/bkModuloBanco.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/format.h"

namespace kelda {

namespace {

// The three-character code under which a bank's module is registered: an empty code looks up "000".
std::string CodigoModulo(const TbkBanco& ABanco) {
  // The code is zero-padded to three characters, so "1" looks up "001".
  return AjustarTexto(ABanco.Codigo(), 3);
}

// Each pair carries a %s for the bank code and is handed to ChamarModuloBanco for when no module
// or operation answers.
constexpr TbkMensagensModulo kMensagensNome{"O banco %s não está disponível", "O nome do banco %s não está disponível"};
constexpr TbkMensagensModulo kMensagensDigito{
    "Os boletos para o banco %s não estão disponíveis",
    "O cálculo do dígito do nosso número para o banco %s não está disponível"};
constexpr TbkMensagensModulo kMensagensCodigoBarra{
    "Os boletos para o banco %s não estão disponíveis",
    "A geração de código de barras para títulos do banco %s não está disponível"};

// The value field of the bar code: whole cents, at least ten digits, a minus sign before a negative value.
std::string ValorEmCentavos(Currency AValor) {
  // Whole cents as a 64-bit integer. For example, 1.234,56 becomes 123456, padded to "0000123456".
  const std::int64_t centavos = AValor.Cents();
  std::string digitos = std::to_string(centavos < 0 ? -centavos : centavos);
  if (digitos.size() < 10)
    digitos.insert(0, 10 - digitos.size(), '0');
  // CodigoBarra refuses negative values before calling this, so the minus sign never reaches a bar
  // code from there.
  return centavos < 0 ? "-" + digitos : digitos;
}

} // namespace

// --- TbkEndereco, TbkBanco, TbkContaBancaria, TbkPessoa, TbkCedente ------------------------------------------

void TbkEndereco::Assign(const TbkEndereco& AEndereco) {
  // Estado and CEP are TTextoCurto and are cut to 2 and 8 characters on assignment.
  Rua = AEndereco.Rua;
  Numero = AEndereco.Numero;
  Complemento = AEndereco.Complemento;
  Bairro = AEndereco.Bairro;
  Cidade = AEndereco.Cidade;
  Estado = AEndereco.Estado;
  CEP = AEndereco.CEP;
  EMail = AEndereco.EMail;
}

void TbkBanco::Assign(const TbkBanco& ABanco) {
  // Going through SetCodigo keeps the code normalised even though the source is already
  // normalised.
  SetCodigo(ABanco.Codigo());
}

void TbkBanco::SetCodigo(std::string_view AValor) {
  std::string codigo = AjustarTexto(AValor, 3);
  // Storing "000" as empty makes Digito return empty. For example, "0" becomes "000" and is then
  // stored as "", while "1" is stored as "001".
  FCodigo = codigo == "000" ? std::string() : std::move(codigo);
}

std::string TbkBanco::Digito() const {
  return FCodigo.empty() ? std::string() : CalcularModulo11(FCodigo);
}

std::string TbkBanco::Nome() const {
  // The padded code serves both as the module key and as the text named in the messages.
  const std::string codigo = CodigoModulo(*this);
  return ChamarModuloBanco(codigo, codigo, kMensagensNome,
                           [](const TbkModuloBanco& modulo) { return modulo.GetNomeBanco(); });
}

void TbkContaBancaria::Assign(const TbkContaBancaria& AContaBancaria) {
  Banco.Assign(AContaBancaria.Banco);
  CodigoAgencia = AContaBancaria.CodigoAgencia;
  DigitoAgencia = AContaBancaria.DigitoAgencia;
  PostoAgencia = AContaBancaria.PostoAgencia;
  NumeroConta = AContaBancaria.NumeroConta;
  DigitoConta = AContaBancaria.DigitoConta;
  NomeCliente = AContaBancaria.NomeCliente;
  TipoConta = AContaBancaria.TipoConta;
  UsoBanco = AContaBancaria.UsoBanco;
  TipoContrato = AContaBancaria.TipoContrato;
  NumeroContrato = AContaBancaria.NumeroContrato;
  DigitoContrato = AContaBancaria.DigitoContrato;
}

void TbkPessoa::Assign(const TbkPessoa& APessoa) {
  TipoInscricao = APessoa.TipoInscricao;
  NumeroCPFCGC = APessoa.NumeroCPFCGC;
  Nome = APessoa.Nome;
  EnderecoCedente = APessoa.EnderecoCedente;
  RazaoSocial = APessoa.RazaoSocial;
  Endereco.Assign(APessoa.Endereco);
  ContaBancaria.Assign(APessoa.ContaBancaria);
}

void TbkCedente::Assign(const TbkCedente& ACedente) {
  // The party's fields are copied through the base first, then the issuer's own codes.
  TbkPessoa::Assign(ACedente);
  CodigoConvenio = ACedente.CodigoConvenio;
  CodigoCedente = ACedente.CodigoCedente;
  DigitoCodigoCedente = ACedente.DigitoCodigoCedente;
  LinhaDigitavelRecibPagador = ACedente.LinhaDigitavelRecibPagador;
  Cedente7posicoes = ACedente.Cedente7posicoes;
}

// --- TbkTitulo ---------------------------------------------------------------------------------------------------

TbkTitulo::TbkTitulo(TComponent* AOwner) : TComponent(AOwner) {}

void TbkTitulo::Assign(const TbkTitulo& ATitulo) {
  // Makes self-assignment a no-op, so Instrucoes is never assigned onto itself.
  if (&ATitulo == this)
    return;
  OcorrenciaOriginal = ATitulo.OcorrenciaOriginal;
  TipoOcorrencia = ATitulo.TipoOcorrencia;
  MotivoRejeicaoComando = ATitulo.MotivoRejeicaoComando;
  Cedente.Assign(ATitulo.Cedente);
  Sacado.Assign(ATitulo.Sacado);
  SacadoAvalista.Assign(ATitulo.SacadoAvalista);
  LocalPagamento = ATitulo.LocalPagamento;
  SeuNumero = ATitulo.SeuNumero;
  NossoNumero = ATitulo.NossoNumero;
  NumeroDocumento = ATitulo.NumeroDocumento;
  Carteira = ATitulo.Carteira;
  AceiteDocumento = ATitulo.AceiteDocumento;
  ImprimeComprovanteEntrega = ATitulo.ImprimeComprovanteEntrega;
  ImprimeFichaRegistro = ATitulo.ImprimeFichaRegistro;
  EspecieDocumento = ATitulo.EspecieDocumento;
  DataProcessamento = ATitulo.DataProcessamento;
  DataDocumento = ATitulo.DataDocumento;
  DataVencimento = ATitulo.DataVencimento;
  DataOcorrencia = ATitulo.DataOcorrencia;
  DataCredito = ATitulo.DataCredito;
  DataAbatimento = ATitulo.DataAbatimento;
  DataDesconto = ATitulo.DataDesconto;
  DataMoraJuros = ATitulo.DataMoraJuros;
  DataProtesto = ATitulo.DataProtesto;
  DataBaixa = ATitulo.DataBaixa;
  ValorDocumento = ATitulo.ValorDocumento;
  DescontoAbatimento = ATitulo.DescontoAbatimento;
  ValorCobrado = ATitulo.ValorCobrado;
  ValorDespesaCobranca = ATitulo.ValorDespesaCobranca;
  ValorAbatimento = ATitulo.ValorAbatimento;
  ValorDesconto = ATitulo.ValorDesconto;
  ValorMoraJuros = ATitulo.ValorMoraJuros;
  ValorIOF = ATitulo.ValorIOF;
  ValorOutrasDespesas = ATitulo.ValorOutrasDespesas;
  ValorOutrosCreditos = ATitulo.ValorOutrosCreditos;
  Instrucoes.Assign(ATitulo.Instrucoes);
  EmissaoBoleto = ATitulo.EmissaoBoleto;
  Parcela = ATitulo.Parcela;
  TipoIdentificadorBoleto = ATitulo.TipoIdentificadorBoleto;
  CobrancaRegistrada = ATitulo.CobrancaRegistrada;
  GeraObsevacaoPadraoVariaveis = ATitulo.GeraObsevacaoPadraoVariaveis;
}

std::string TbkTitulo::CalcularDigitoNossoNumero() const {
  // The bank of the issuer's account chooses the module; CodigoBancoImpresso supplies the code
  // shown in the messages.
  const std::string codigo = CodigoModulo(Cedente.ContaBancaria.Banco);
  return ChamarModuloBanco(codigo, CodigoBancoImpresso(codigo), kMensagensDigito,
                           [this](const TbkModuloBanco& modulo) { return modulo.CalcularDigitoNossoNumero(*this); });
}

// The factor counts the days from 1997-10-07 in four digits: a slip due before that day would print a bar
// code due on another date (its sign cut away), and one without a due date one due in 2013.
static std::string FatorDoCodigoBarra(const TbkTitulo& ATitulo) {
  const TDateTime vencimento = ATitulo.DataVencimento;
  const std::string slip = " - Nosso número: " + ATitulo.NossoNumero + " / Seu número: " + ATitulo.SeuNumero;
  // A zero TDateTime is taken as no due date.
  if (vencimento == 0)
    throw EConvertError("O título não tem data de vencimento para o código de barras" + slip);
  const std::string fator = CalcularFatorVencimento(vencimento);
  if (fator.starts_with('-'))
    throw EConvertError("A data de vencimento " + FormatDateTime("dd/mm/yyyy", vencimento) +
                        " é anterior a 07/10/1997 e não cabe no código de barras" + slip);
  // Pads the factor to four digits; a longer factor keeps its last four.
  return AjustarTexto(fator, 4);
}

std::unique_ptr<TbkCobCodBar> TbkTitulo::CodigoBarra() {
  const std::string codigo = CodigoModulo(Cedente.ContaBancaria.Banco);
  const std::string codigoImpresso = CodigoBancoImpresso(codigo);
  // The due date is checked before the value and before the module is called, so a slip without a
  // date fails with that message first.
  const std::string fator = FatorDoCodigoBarra(*this);
  // A sign among the bar code's digits would fail as a bad digit that names neither the field nor the slip.
  if (ValorDocumento < Currency())
    throw EConvertError("O valor do documento " + FormatCurr("#,##0.00", ValorDocumento) +
                        " é negativo e não cabe no código de barras - Nosso número: " + NossoNumero +
                        " / Seu número: " + SeuNumero);
  // Only values from 0 up to 99.999.999,99 pass beyond here.
  const std::string valor = ValorEmCentavos(ValorDocumento);
  // The bar code has ten digits for the value: 100.000.000,00 or more would shift every field after it.
  if (valor.size() > 10u)
    throw EConvertError("O valor do documento " + FormatCurr("#,##0.00", ValorDocumento) +
                        " não cabe no código de barras (máximo 99.999.999,99) - Nosso número: " + NossoNumero +
                        " / Seu número: " + SeuNumero);
  const std::string campoLivre =
      ChamarModuloBanco(codigo, codigoImpresso, kMensagensCodigoBarra,
                        [this](const TbkModuloBanco& modulo) { return modulo.GetCampoLivreCodigoBarra(*this); });

  // 3 bank + "9" + 4 factor + 10 value = 18 characters, so the free field must bring 25 more for a
  // 44-digit code once the check digit is added.
  const std::string codigo43 = codigoImpresso + "9" + fator + valor + campoLivre;
  // Every call overwrites ChaveASBACE, clearing a value left by an earlier bank 021.
  ChaveASBACE = codigo == "021" ? campoLivre : std::string();
  std::string digito = CalcularModulo11(codigo43);
  // The general check digit is never "0": a modulo-11 result of "0" is printed as "1".
  if (digito == "0")
    digito = "1";

  auto codigoBarra = std::make_unique<TbkCobCodBar>();
  // The digit goes in as the fifth character, after bank and currency. This is the position
  // LinhaDigitavel reads as the general check digit.
  codigoBarra->Codigo = codigo43.substr(0, 4) + digito + codigo43.substr(4);
  return codigoBarra;
}

std::string TbkTitulo::ModuloHsbc(std::string_view Valor1, std::string_view Valor2, std::string_view Valor3) const {
  // Each text is parsed in the system's number format before the sum. For example, "1", "2", "3"
  // gives "6".
  return FloatToStr(StrToFloat(Valor1) + StrToFloat(Valor2) + StrToFloat(Valor3));
}

// --- TbkTituloList ------------------------------------------------------------------------------------------------

void TbkTituloList::ChecarIndice(int Index, int Limite) const {
  // Limite is inclusive. Insert passes Count so appending at the end is allowed; the others pass
  // Count()-1, so an empty list rejects index 0.
  if (Index < 0 || Index > Limite)
    throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
}

int TbkTituloList::Add(const TbkTitulo& ATitulo) {
  // The copy has no owner component; the list alone owns it.
  auto copia = std::make_unique<TbkTitulo>(nullptr);
  copia->Assign(ATitulo);
  FItems.push_back(std::move(copia));
  return Count() - 1;
}

void TbkTituloList::Insert(int Index, std::unique_ptr<TbkTitulo> ATitulo) {
  ChecarIndice(Index, Count());
  FItems.insert(FItems.begin() + Index, std::move(ATitulo));
}

int TbkTituloList::Remove(const TbkTitulo* ATitulo) {
  // Matches by object identity, not content. The copy stored by Add is a different object, so
  // removing the original title returns -1.
  const int indice = IndexOf(ATitulo);
  if (indice >= 0)
    Delete(indice);
  return indice;
}

int TbkTituloList::IndexOf(const TbkTitulo* ATitulo) const {
  for (std::size_t i = 0; i < FItems.size(); ++i)
    if (FItems[i].get() == ATitulo)
      return static_cast<int>(i);
  return -1;
}

TbkTitulo& TbkTituloList::Items(int Index) const {
  ChecarIndice(Index, Count() - 1);
  return *FItems[static_cast<std::size_t>(Index)];
}

void TbkTituloList::SetItems(int Index, std::unique_ptr<TbkTitulo> ATitulo) {
  ChecarIndice(Index, Count() - 1);
  // The title previously at Index is freed as its unique_ptr is overwritten.
  FItems[static_cast<std::size_t>(Index)] = std::move(ATitulo);
}

void TbkTituloList::Delete(int Index) {
  ChecarIndice(Index, Count() - 1);
  FItems.erase(FItems.begin() + Index);
}

// --- TbkCobranca --------------------------------------------------------------------------------------------------

TbkCobranca::TbkCobranca(TComponent* AOwner) : TComponent(AOwner) {}

} // namespace kelda
