// Bank 104's 240-position remittance (file header, one batch with a P and a Q segment per slip, trailers)
// and return (file and batch headers, T and U segments).

#include "bank_slips/bkCnab104.h"
#include "bank_slips/bkCob104.h"
#include "bank_slips/bkDigitos.h"
#include "bank_slips/bkTexto.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/format.h"
#include "platform/sys/strutils.h"

namespace kelda {

namespace {

using namespace bk_cnab;
using enum bkAjuste;

// Short alias for the day-month-year format, so that every date field in the tables below can
// share one name.
constexpr auto kDDMMAAAA = bkFormato::DDMMAAAA;

// Maps each remittance action to its two-digit code. The P segment both writes and reads the code
// through Movimento and LerMovimento. The Q segment only writes it, so a pair of segments for one
// slip always carries the same code.
constexpr Codigo<TTipoOcorrencia> kMovimentos[] = {
    {toRemessaRegistrar, "01"},
    {toRemessaBaixar, "02"},
    {toRemessaConcederAbatimento, "04"},
    {toRemessaCancelarAbatimento, "05"},
    {toRemessaAlterarVencimento, "06"},
    {toRemessaConcederDesconto, "07"},
    {toRemessaCancelarDesconto, "08"},
    {toRemessaProtestar, "09"},
    {toRemessaCancelarInstrucaoProtesto, "10"},
    {toRemessaDispensarJuros, "31"},
    {toRemessaAlterarNomeEnderecoSacado, "31"},
};

// Maps each document species to its two-digit code. Especie<kEspecies> uses it when writing, and
// LerEspecie uses it when reading.
constexpr Codigo<TEspecieDocumento> kEspecies[] = {
    {edCheque, "01"},
    {edDuplicataMercantil, "02"},
    {edDuplicataMercantialIndicacao, "03"},
    {edDuplicataServico, "04"},
    {edDuplicataServicoIndicacao, "05"},
    {edDuplicataRural, "06"},
    {edLetraCambio, "07"},
    {edNotaCreditoComercial, "08"},
    {edNotaCreditoExportacao, "09"},
    {edNotaCreditoIndustrial, "10"},
    {edNotaCreditoRural, "11"},
    {edNotaPromissoria, "12"},
    {edNotaPromissoriaRural, "13"},
    {edTriplicataMercantil, "14"},
    {edTriplicataServico, "15"},
    {edNotaSeguro, "16"},
    {edRecibo, "17"},
    {edFatura, "18"},
    {edNotaDebito, "19"},
    {edApoliceSeguro, "20"},
    {edMensalidadeEscolar, "21"},
    {edParcelaConsorcio, "22"},
};

// Maps the issuing party to its two-digit code. Emissao uses it to write the code, and LerEmissao
// uses it to read the code back.
constexpr Codigo<TEmissaoBoleto> kEmissoes[] = {
    {ebBancoEmite, "11"},
    {ebClienteEmite, "22"},
    {ebBancoReemite, "41"},
    {ebBancoNaoReemite, "52"},
};

// Maps the bank's numeric return codes to outcomes. In every entry the two numbers are equal, so
// each entry covers one code. Several codes can lead to the same outcome: 3 and 30 both give a
// refused registration, and 6 and 17 both give a settlement.
constexpr Faixa kOcorrenciasRetorno[] = {
    {2, 2, toRetornoRegistroConfirmado},
    {3, 3, toRetornoRegistroRecusado},
    {30, 30, toRetornoRegistroRecusado},
    {6, 6, toRetornoLiquidado},
    {17, 17, toRetornoLiquidado},
    {9, 9, toRetornoBaixado},
    {12, 12, toRetornoRecebimentoInstrucaoConcederAbatimento},
    {13, 13, toRetornoRecebimentoInstrucaoCancelarAbatimento},
    {14, 14, toRetornoRecebimentoInstrucaoAlterarVencimento},
    {19, 19, toRetornoRecebimentoInstrucaoProtestar},
    {20, 20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {23, 23, toRetornoEncaminhadoACartorio},
    {24, 24, toRetornoRetiradoDeCartorio},
    {25, 25, toRetornoProtestado},
    {26, 26, toRetornoComandoRecusado},
    {27, 27, toRetornoRecebimentoInstrucaoAlterarDados},
    {28, 28, toRetornoDebitoTarifas},
    {36, 36, toRetornoRecebimentoInstrucaoConcederDesconto},
    {37, 37, toRetornoRecebimentoInstrucaoCancelarDesconto},
    {43, 43, toRetornoProtestoOuSustacaoEstornado},
    {44, 44, toRetornoBaixaOuLiquidacaoEstornada},
    {45, 45, toRetornoDadosAlterados},
};

// --- values of the remittance ---------------------------------------------------------------------------------

std::string InscricaoCedente(bkLinha& L) {
  // The flag character passed to Inscricao240 differs between cedente ('3') and sacado ('9'). The
  // mapping itself lives inside Inscricao240.
  return Inscricao240(L.T().Cedente.TipoInscricao, '3');
}
void LerInscricaoCedente(bkLinha& L, std::string_view ATexto) {
  // On reading, the texts "1" and "2" are handed to LerInscricao, which turns the one-character
  // field back into the cedente's registration type.
  L.T().Cedente.TipoInscricao = LerInscricao(ATexto, "1", "2");
}
// Writes the payer's registration type in the same way as InscricaoCedente, but passes the payer
// flag '9'.
std::string InscricaoSacado(bkLinha& L) {
  return Inscricao240(L.T().Sacado.TipoInscricao, '9');
}
// Reads the payer's type from the one-character field. It uses the same pair of texts as the
// cedente reader.
void LerInscricaoSacado(bkLinha& L, std::string_view ATexto) {
  L.T().Sacado.TipoInscricao = LerInscricao(ATexto, "1", "2");
}

// Modulo 11 over the agency in five digits and the account in twelve.
std::string DigitoAgenciaConta(bkLinha& L) {
  // The cedente's bank account supplies the agency and the account number. Every header and every
  // P segment uses these values, so all of them carry the same check digit.
  const TbkContaBancaria& conta = L.T().Cedente.ContaBancaria;
  // The agency is fitted to 5 characters and the account to 12, giving a 17-character text for
  // CalcularModulo11. Changing either width changes the digit this function produces.
  return CalcularModulo11(AjustarTexto(conta.CodigoAgencia, 5) + AjustarTexto(conta.NumeroConta, 12));
}

// Fills the 20-character status field of the file header.
std::string RemessaTeste(bkLinha& L) {
  // Only a test-run movement type writes a marker here. Every other type returns an empty text,
  // which the Alfa adjustment lays out in the field.
  return L.C().TipoMovimento == tmRemessaTeste ? "REMESSA-TESTE" : "";
}

// Looks up the issuing party of the slip in kEmissoes and returns its two-digit code.
std::string Emissao(bkLinha& L) {
  return CodigoDe(kEmissoes, L.T().EmissaoBoleto);
}
// A text that matches no entry leaves EmissaoBoleto as it was before. LerEspecie behaves
// differently because it resets its value first.
void LerEmissao(bkLinha& L, std::string_view ATexto) {
  for (const auto& e : kEmissoes)
    if (ATexto == e.Texto)
      L.T().EmissaoBoleto = e.Valor;
}

// Reads the species code into the slip.
void LerEspecie(bkLinha& L, std::string_view ATexto) {
  // Resets to edOutros before the search, so an unknown or blank code still leaves a defined
  // species. For example, "99" ends up as edOutros.
  L.T().EspecieDocumento = edOutros;
  for (const auto& e : kEspecies)
    if (ATexto == e.Texto)
      L.T().EspecieDocumento = e.Valor;
}

// The comparison is strict against a default-constructed Currency. A zero amount and a negative
// amount are both treated as absent by the writers below.
bool Positivo(Currency AValor) {
  return AValor > Currency();
}

// The date of an amount: written when the amount is positive and the date set, else zeros.
std::string DataSe(Currency AValor, TDateTime AData) {
  // A TDateTime of 0 counts as "no date". A positive amount with no date therefore still writes
  // "00000000", and so does a zero amount that has a date. The "ddmmyyyy" pattern gives exactly
  // the 8 characters the date fields hold.
  return Positivo(AValor) && AData != 0 ? FormatDateTime("ddmmyyyy", AData) : "00000000";
}
// Gives the amount in cents when it is positive, and "0" otherwise. The Num adjustment of the
// target field then fits that text into 15 positions.
std::string CentavosSe(Currency AValor) {
  return Positivo(AValor) ? std::to_string(AValor.Cents()) : "0";
}

// Gives "1" when an interest amount is present and "4" when it is not. The field holds the code,
// DataJuros supplies the date and ValorJuros the amount, and all three are driven by the same
// ValorMoraJuros test.
std::string CodigoJuros(bkLinha& L) {
  return Positivo(L.T().ValorMoraJuros) ? "1" : "4";
}
// Gives the interest date, or zeros when no interest amount is set.
std::string DataJuros(bkLinha& L) {
  return DataSe(L.T().ValorMoraJuros, L.T().DataMoraJuros);
}
// Gives the interest amount in cents, or "0" when none is set.
std::string ValorJuros(bkLinha& L) {
  return CentavosSe(L.T().ValorMoraJuros);
}
// Gives "1" when a discount is present and "0" when it is not. Like the interest code, it is
// paired with DataDesconto and ValorDesconto.
std::string CodigoDesconto(bkLinha& L) {
  return Positivo(L.T().ValorDesconto) ? "1" : "0";
}
// Gives the discount date, or zeros when no discount amount is set.
std::string DataDesconto(bkLinha& L) {
  return DataSe(L.T().ValorDesconto, L.T().DataDesconto);
}
// Gives the discount amount in cents, or "0" when none is set.
std::string ValorDesconto(bkLinha& L) {
  return CentavosSe(L.T().ValorDesconto);
}

// Whole days from the due date to a later date; 0 when the date is not later.
int DiasAposVencimento(const TbkTitulo& ATitulo, TDateTime AData) {
  // The difference of two TDateTime values is a count of days, and static_cast<int> truncates it.
  // For example, a due date of the 10th at midnight and a date of the 12th at 18:00 give 2.75,
  // which becomes 2.
  return AData > ATitulo.DataVencimento ? static_cast<int>(AData - ATitulo.DataVencimento) : 0;
}

// Gives "1" only when a protest date lies after the due date, and "3" otherwise. When the code is
// "3", DiasProtesto returns 0, so the code and the term never disagree.
std::string CodigoProtesto(bkLinha& L) {
  return L.T().DataProtesto > L.T().DataVencimento ? "1" : "3";
}
// The field holds two digits: a longer term would be sent as another one.
std::string DiasProtesto(bkLinha& L) {
  // A protest date that is unset or not after the due date yields 0 days.
  const int dias = DiasAposVencimento(L.T(), L.T().DataProtesto);
  // For example, a protest date 120 days after the due date raises an error naming both slip
  // numbers instead of writing "120" into a two-digit field.
  if (dias > 99)
    Levantar("Prazo de protesto acima de 99 dias (%s) em remessa - Nosso número: %s / Seu número: %s",
             std::to_string(dias), L.T().NossoNumero, L.T().SeuNumero);
  // Values from 0 to 99 reach this line and are fitted to the 2-character field by the Num
  // adjustment.
  return std::to_string(dias);
}
// Gives "1" when a write-off date lies after the due date, and "2" otherwise. It follows the same
// pattern as CodigoProtesto.
std::string CodigoBaixa(bkLinha& L) {
  return L.T().DataBaixa > L.T().DataVencimento ? "1" : "2";
}
// The write-off term goes into a 3-character field, and unlike the protest term no upper limit is
// checked here.
std::string DiasBaixa(bkLinha& L) {
  return std::to_string(DiasAposVencimento(L.T(), L.T().DataBaixa));
}

// Records of the batch: the batch header, two per slip and this trailer.
std::string RegistrosLote(bkLinha& L) {
  // The trailer is written with Indice equal to the number of slips. For example, 3 slips give
  // 2*3+2 = 8: one batch header, six segments and this trailer.
  return std::to_string(2 * L.Indice + 2);
}
// Adds the file header and the file trailer to the batch count. For example, 3 slips give 10,
// which matches the ten lines GerarRemessaCNAB240 produces.
std::string RegistrosArquivo(bkLinha& L) {
  return std::to_string(2 * L.Indice + 4);
}

// --- the records ------------------------------------------------------------------------------------------------

constexpr bkCampo kHeaderArquivo[] = {
    {.Nome = "Banco", .Inicio = 1, .Tamanho = 3, .Texto = "104"},
    {.Nome = "Lote", .Inicio = 4, .Tamanho = 4, .Texto = "0000"},
    {.Nome = "Tipo", .Inicio = 8, .Tamanho = 1, .Texto = "0"},
    {.Nome = "Brancos", .Inicio = 9, .Tamanho = 9, .Ajuste = Brancos},
    {.Nome = "Inscrição do cedente",
     .Inicio = 18,
     .Tamanho = 1,
     .Ajuste = Num,
     .Valor = InscricaoCedente,
     .Ler = LerInscricaoCedente},
    {.Nome = "CPF/CNPJ do cedente", .Inicio = 19, .Tamanho = 14, .Ajuste = Num, .Ref = Ced<&TbkCedente::NumeroCPFCGC>},
    {.Nome = "Código do cedente", .Inicio = 33, .Tamanho = 16, .Ajuste = Num, .Ref = Ced<&TbkCedente::CodigoCedente>},
    {.Nome = "Brancos", .Inicio = 49, .Tamanho = 4, .Ajuste = Brancos},
    {.Nome = "Agência", .Inicio = 53, .Tamanho = 5, .Ajuste = Num, .Ref = Conta<&TbkContaBancaria::CodigoAgencia>},
    {.Nome = "Dígito da agência",
     .Inicio = 58,
     .Tamanho = 1,
     .Ajuste = Num,
     .Ref = Conta<&TbkContaBancaria::DigitoAgencia>},
    {.Nome = "Conta", .Inicio = 59, .Tamanho = 12, .Ajuste = Num, .Ref = Conta<&TbkContaBancaria::NumeroConta>},
    {.Nome = "Dígito da conta",
     .Inicio = 71,
     .Tamanho = 1,
     .Ajuste = Num,
     .Ref = Conta<&TbkContaBancaria::DigitoConta>},
    {.Nome = "Dígito agência/conta", .Inicio = 72, .Tamanho = 1, .Ajuste = Num, .Valor = DigitoAgenciaConta},
    {.Nome = "Nome do cedente",
     .Inicio = 73,
     .Tamanho = 30,
     .Ajuste = Alfa,
     .Ref = Ced<&TbkCedente::Nome>,
     .Aparar = true},
    {.Nome = "Nome do banco", .Inicio = 103, .Tamanho = 30, .Ajuste = Alfa, .Texto = "CAIXA ECONOMICA FEDERAL"},
    {.Nome = "Brancos", .Inicio = 133, .Tamanho = 10, .Ajuste = Brancos},
    {.Nome = "Remessa", .Inicio = 143, .Tamanho = 1, .Texto = "1"},
    {.Nome = "Data de geração",
     .Inicio = 144,
     .Tamanho = 8,
     .Ajuste = Num,
     .Data = Cob<&TbkCobranca::DataArquivo>,
     .Formato = kDDMMAAAA},
    {.Nome = "Hora de geração",
     .Inicio = 152,
     .Tamanho = 6,
     .Ajuste = Num,
     .Data = Cob<&TbkCobranca::DataArquivo>,
     .Ler = [](bkLinha&, std::string_view) {},
     .Formato = bkFormato::HHMMSS},
    {.Nome = "Número do arquivo",
     .Inicio = 158,
     .Tamanho = 6,
     .Ajuste = Num,
     .Numero = Cob<&TbkCobranca::NumeroArquivo>},
    {.Nome = "Versão do layout", .Inicio = 164, .Tamanho = 3, .Texto = "030"},
    {.Nome = "Densidade", .Inicio = 167, .Tamanho = 5, .Ajuste = Zeros},
    {.Nome = "Brancos", .Inicio = 172, .Tamanho = 20, .Ajuste = Brancos},
    {.Nome = "Situação do arquivo", .Inicio = 192, .Tamanho = 20, .Ajuste = Alfa, .Valor = RemessaTeste},
    {.Nome = "Brancos", .Inicio = 212, .Tamanho = 29, .Ajuste = Brancos},
};
// The build fails when RegistroContiguo rejects this table for a width of 240. Any change to
// Inicio or Tamanho must therefore keep the neighbouring fields consistent with that width.
static_assert(RegistroContiguo(kHeaderArquivo, 240));

// The batch header for the single batch "0001". It reuses the cedente and account values of the
// file header one position further right, and it carries the file number and date in its own
// positions.
constexpr bkCampo kHeaderLote[] = {
    {.Nome = "Banco", .Inicio = 1, .Tamanho = 3, .Texto = "104"},
    {.Nome = "Lote", .Inicio = 4, .Tamanho = 4, .Texto = "0001"},
    {.Nome = "Tipo", .Inicio = 8, .Tamanho = 1, .Texto = "1"},
    {.Nome = "Operação", .Inicio = 9, .Tamanho = 1, .Texto = "R"},
    {.Nome = "Serviço", .Inicio = 10, .Tamanho = 2, .Texto = "01"},
    {.Nome = "Zeros", .Inicio = 12, .Tamanho = 2, .Texto = "00"},
    {.Nome = "Versão do layout", .Inicio = 14, .Tamanho = 3, .Texto = "020"},
    {.Nome = "Brancos", .Inicio = 17, .Tamanho = 1, .Ajuste = Brancos},
    {.Nome = "Inscrição do cedente",
     .Inicio = 18,
     .Tamanho = 1,
     .Ajuste = Num,
     .Valor = InscricaoCedente,
     .Ler = LerInscricaoCedente},
    {.Nome = "CPF/CNPJ do cedente", .Inicio = 19, .Tamanho = 15, .Ajuste = Num, .Ref = Ced<&TbkCedente::NumeroCPFCGC>},
    {.Nome = "Código do cedente", .Inicio = 34, .Tamanho = 16, .Ajuste = Num, .Ref = Ced<&TbkCedente::CodigoCedente>},
    {.Nome = "Brancos", .Inicio = 50, .Tamanho = 4, .Ajuste = Brancos},
    {.Nome = "Agência", .Inicio = 54, .Tamanho = 5, .Ajuste = Num, .Ref = Conta<&TbkContaBancaria::CodigoAgencia>},
    {.Nome = "Dígito da agência",
     .Inicio = 59,
     .Tamanho = 1,
     .Ajuste = Num,
     .Ref = Conta<&TbkContaBancaria::DigitoAgencia>},
    {.Nome = "Conta", .Inicio = 60, .Tamanho = 12, .Ajuste = Num, .Ref = Conta<&TbkContaBancaria::NumeroConta>},
    {.Nome = "Dígito da conta",
     .Inicio = 72,
     .Tamanho = 1,
     .Ajuste = Num,
     .Ref = Conta<&TbkContaBancaria::DigitoConta>},
    {.Nome = "Dígito agência/conta", .Inicio = 73, .Tamanho = 1, .Ajuste = Num, .Valor = DigitoAgenciaConta},
    {.Nome = "Nome do cedente",
     .Inicio = 74,
     .Tamanho = 30,
     .Ajuste = Alfa,
     .Ref = Ced<&TbkCedente::Nome>,
     .Aparar = true},
    {.Nome = "Mensagem 1", .Inicio = 104, .Tamanho = 40, .Ajuste = Brancos},
    {.Nome = "Mensagem 2", .Inicio = 144, .Tamanho = 40, .Ajuste = Brancos},
    {.Nome = "Número da remessa",
     .Inicio = 184,
     .Tamanho = 8,
     .Ajuste = Num,
     .Numero = Cob<&TbkCobranca::NumeroArquivo>},
    {.Nome = "Data de gravação",
     .Inicio = 192,
     .Tamanho = 8,
     .Ajuste = Num,
     .Data = Cob<&TbkCobranca::DataArquivo>,
     .Formato = kDDMMAAAA},
    {.Nome = "Data do crédito", .Inicio = 200, .Tamanho = 8, .Ajuste = Brancos},
    {.Nome = "Brancos", .Inicio = 208, .Tamanho = 33, .Ajuste = Brancos},
};
// The same compile-time width check as for the file header.
static_assert(RegistroContiguo(kHeaderLote, 240));

// The first record of each slip. Its sequential number is 2*Indice+1, so slip 0 gets 1 and slip 1
// gets 3. Most fields come directly from the slip, while the interest, discount, protest and
// write-off fields are derived by the functions above. "Uso da empresa" repeats SeuNumero, trimmed
// to 25 characters.
constexpr bkCampo kSegmentoP[] = {
    {.Nome = "Banco", .Inicio = 1, .Tamanho = 3, .Texto = "104"},
    {.Nome = "Lote", .Inicio = 4, .Tamanho = 4, .Texto = "0001"},
    {.Nome = "Tipo", .Inicio = 8, .Tamanho = 1, .Texto = "3"},
    {.Nome = "Sequencial",
     .Inicio = 9,
     .Tamanho = 5,
     .Ajuste = Num,
     .Valor = [](bkLinha& L) { return std::to_string(2 * L.Indice + 1); }},
    {.Nome = "Segmento", .Inicio = 14, .Tamanho = 1, .Texto = "P"},
    {.Nome = "Brancos", .Inicio = 15, .Tamanho = 1, .Ajuste = Brancos},
    {.Nome = "Movimento",
     .Inicio = 16,
     .Tamanho = 2,
     .Ajuste = Num,
     .Valor = Movimento<kMovimentos>,
     .Ler = LerMovimento<kMovimentos>},
    {.Nome = "Agência", .Inicio = 18, .Tamanho = 5, .Ajuste = Num, .Ref = Conta<&TbkContaBancaria::CodigoAgencia>},
    {.Nome = "Dígito da agência",
     .Inicio = 23,
     .Tamanho = 1,
     .Ajuste = Num,
     .Ref = Conta<&TbkContaBancaria::DigitoAgencia>},
    {.Nome = "Conta", .Inicio = 24, .Tamanho = 12, .Ajuste = Num, .Ref = Conta<&TbkContaBancaria::NumeroConta>},
    {.Nome = "Dígito da conta",
     .Inicio = 36,
     .Tamanho = 1,
     .Ajuste = Num,
     .Ref = Conta<&TbkContaBancaria::DigitoConta>},
    {.Nome = "Dígito agência/conta", .Inicio = 37, .Tamanho = 1, .Ajuste = Num, .Valor = DigitoAgenciaConta},
    {.Nome = "Brancos", .Inicio = 38, .Tamanho = 9, .Ajuste = Brancos},
    {.Nome = "Nosso número", .Inicio = 47, .Tamanho = 11, .Ajuste = Num, .Ref = Tit<&TbkTitulo::NossoNumero>},
    {.Nome = "Carteira", .Inicio = 58, .Tamanho = 3, .Texto = "111"},
    {.Nome = "Emissão do boleto", .Inicio = 61, .Tamanho = 2, .Ajuste = Num, .Valor = Emissao, .Ler = LerEmissao},
    {.Nome = "Número do documento", .Inicio = 63, .Tamanho = 11, .Ajuste = Num, .Ref = Tit<&TbkTitulo::SeuNumero>},
    {.Nome = "Brancos", .Inicio = 74, .Tamanho = 4, .Ajuste = Brancos},
    {.Nome = "Vencimento",
     .Inicio = 78,
     .Tamanho = 8,
     .Ajuste = Num,
     .Data = Tit<&TbkTitulo::DataVencimento>,
     .Formato = kDDMMAAAA},
    {.Nome = "Valor do título",
     .Inicio = 86,
     .Tamanho = 15,
     .Ajuste = Num,
     .Montante = Tit<&TbkTitulo::ValorDocumento>},
    {.Nome = "Agência cobradora", .Inicio = 101, .Tamanho = 5, .Ajuste = Zeros},
    {.Nome = "Dígito da agência cobradora", .Inicio = 106, .Tamanho = 1, .Ajuste = Brancos},
    {.Nome = "Espécie", .Inicio = 107, .Tamanho = 2, .Ajuste = Num, .Valor = Especie<kEspecies>, .Ler = LerEspecie},
    {.Nome = "Aceite", .Inicio = 109, .Tamanho = 1, .Ajuste = Alfa, .Valor = Aceite, .Ler = LerAceite},
    {.Nome = "Data do documento",
     .Inicio = 110,
     .Tamanho = 8,
     .Ajuste = Num,
     .Data = Tit<&TbkTitulo::DataDocumento>,
     .Formato = kDDMMAAAA},
    {.Nome = "Código de juros", .Inicio = 118, .Tamanho = 1, .Ajuste = Num, .Valor = CodigoJuros},
    {.Nome = "Data de juros", .Inicio = 119, .Tamanho = 8, .Ajuste = Num, .Valor = DataJuros},
    {.Nome = "Juros", .Inicio = 127, .Tamanho = 15, .Ajuste = Num, .Valor = ValorJuros},
    {.Nome = "Código de desconto", .Inicio = 142, .Tamanho = 1, .Ajuste = Num, .Valor = CodigoDesconto},
    {.Nome = "Data de desconto", .Inicio = 143, .Tamanho = 8, .Ajuste = Num, .Valor = DataDesconto},
    {.Nome = "Desconto", .Inicio = 151, .Tamanho = 15, .Ajuste = Num, .Valor = ValorDesconto},
    {.Nome = "Valor do IOF", .Inicio = 166, .Tamanho = 15, .Ajuste = Num, .Montante = Tit<&TbkTitulo::ValorIOF>},
    {.Nome = "Abatimento", .Inicio = 181, .Tamanho = 15, .Ajuste = Num, .Montante = Tit<&TbkTitulo::ValorAbatimento>},
    {.Nome = "Uso da empresa",
     .Inicio = 196,
     .Tamanho = 25,
     .Ajuste = Alfa,
     .Ref = Tit<&TbkTitulo::SeuNumero>,
     .Aparar = true},
    {.Nome = "Código de protesto", .Inicio = 221, .Tamanho = 1, .Ajuste = Num, .Valor = CodigoProtesto},
    {.Nome = "Prazo de protesto", .Inicio = 222, .Tamanho = 2, .Ajuste = Num, .Valor = DiasProtesto},
    {.Nome = "Código de baixa", .Inicio = 224, .Tamanho = 1, .Ajuste = Num, .Valor = CodigoBaixa},
    {.Nome = "Prazo de baixa", .Inicio = 225, .Tamanho = 3, .Ajuste = Num, .Valor = DiasBaixa},
    {.Nome = "Moeda", .Inicio = 228, .Tamanho = 2, .Texto = "09"},
    {.Nome = "Brancos", .Inicio = 230, .Tamanho = 11, .Ajuste = Brancos},
};
// The same compile-time width check as for the file header.
static_assert(RegistroContiguo(kSegmentoP, 240));

// The second record of each slip, numbered 2*Indice+2 right after its P segment. It holds the
// payer's registration, name and address. The movement code is only written here, never read. The
// guarantor fields are fixed to "0" and zeros.
constexpr bkCampo kSegmentoQ[] = {
    {.Nome = "Banco", .Inicio = 1, .Tamanho = 3, .Texto = "104"},
    {.Nome = "Lote", .Inicio = 4, .Tamanho = 4, .Texto = "0001"},
    {.Nome = "Tipo", .Inicio = 8, .Tamanho = 1, .Texto = "3"},
    {.Nome = "Sequencial",
     .Inicio = 9,
     .Tamanho = 5,
     .Ajuste = Num,
     .Valor = [](bkLinha& L) { return std::to_string(2 * L.Indice + 2); }},
    {.Nome = "Segmento", .Inicio = 14, .Tamanho = 1, .Texto = "Q"},
    {.Nome = "Brancos", .Inicio = 15, .Tamanho = 1, .Ajuste = Brancos},
    {.Nome = "Movimento", .Inicio = 16, .Tamanho = 2, .Ajuste = Num, .Valor = Movimento<kMovimentos>},
    {.Nome = "Inscrição do sacado",
     .Inicio = 18,
     .Tamanho = 1,
     .Ajuste = Num,
     .Valor = InscricaoSacado,
     .Ler = LerInscricaoSacado},
    {.Nome = "CPF/CNPJ do sacado", .Inicio = 19, .Tamanho = 15, .Ajuste = Num, .Ref = Sac<&TbkPessoa::NumeroCPFCGC>},
    {.Nome = "Nome do sacado",
     .Inicio = 34,
     .Tamanho = 40,
     .Ajuste = Alfa,
     .Ref = Sac<&TbkPessoa::Nome>,
     .Aparar = true},
    {.Nome = "Endereço do sacado", .Inicio = 74, .Tamanho = 40, .Ajuste = Alfa, .Valor = EnderecoSacado},
    {.Nome = "Bairro do sacado",
     .Inicio = 114,
     .Tamanho = 15,
     .Ajuste = Alfa,
     .Ref = EndSac<&TbkEndereco::Bairro>,
     .Aparar = true},
    {.Nome = "CEP do sacado", .Inicio = 129, .Tamanho = 8, .Ajuste = EsqZeros, .Valor = CepSacado, .Ler = LerCepSacado},
    {.Nome = "Cidade do sacado",
     .Inicio = 137,
     .Tamanho = 15,
     .Ajuste = Alfa,
     .Ref = EndSac<&TbkEndereco::Cidade>,
     .Aparar = true},
    {.Nome = "UF do sacado",
     .Inicio = 152,
     .Tamanho = 2,
     .Ajuste = DirBrancos,
     .Valor = EstadoSacado,
     .Ler = LerEstadoSacado},
    {.Nome = "Inscrição do avalista", .Inicio = 154, .Tamanho = 1, .Texto = "0"},
    {.Nome = "CPF/CNPJ do avalista", .Inicio = 155, .Tamanho = 15, .Ajuste = Zeros},
    {.Nome = "Brancos", .Inicio = 170, .Tamanho = 71, .Ajuste = Brancos},
};
// The same compile-time width check as for the file header.
static_assert(RegistroContiguo(kSegmentoQ, 240));

// Only the record count is computed. The simple and pledged totals are written as zeros.
constexpr bkCampo kTrailerLote[] = {
    {.Nome = "Banco", .Inicio = 1, .Tamanho = 3, .Texto = "104"},
    {.Nome = "Lote", .Inicio = 4, .Tamanho = 4, .Texto = "0001"},
    {.Nome = "Tipo", .Inicio = 8, .Tamanho = 1, .Texto = "5"},
    {.Nome = "Brancos", .Inicio = 9, .Tamanho = 9, .Ajuste = Brancos},
    {.Nome = "Registros do lote", .Inicio = 18, .Tamanho = 6, .Ajuste = Num, .Valor = RegistrosLote},
    {.Nome = "Títulos em cobrança simples", .Inicio = 24, .Tamanho = 6, .Ajuste = Zeros},
    {.Nome = "Valor em cobrança simples", .Inicio = 30, .Tamanho = 17, .Ajuste = Zeros},
    {.Nome = "Brancos", .Inicio = 47, .Tamanho = 23, .Ajuste = Brancos},
    {.Nome = "Títulos em cobrança caucionada", .Inicio = 70, .Tamanho = 6, .Ajuste = Zeros},
    {.Nome = "Valor em cobrança caucionada", .Inicio = 76, .Tamanho = 17, .Ajuste = Zeros},
    {.Nome = "Brancos", .Inicio = 93, .Tamanho = 148, .Ajuste = Brancos},
};
// The same compile-time width check as for the file header.
static_assert(RegistroContiguo(kTrailerLote, 240));

// The batch count is fixed at "000001" because the remittance always writes exactly one batch.
constexpr bkCampo kTrailerArquivo[] = {
    {.Nome = "Banco", .Inicio = 1, .Tamanho = 3, .Texto = "104"},
    {.Nome = "Lote", .Inicio = 4, .Tamanho = 4, .Texto = "9999"},
    {.Nome = "Tipo", .Inicio = 8, .Tamanho = 1, .Texto = "9"},
    {.Nome = "Brancos", .Inicio = 9, .Tamanho = 9, .Ajuste = Brancos},
    {.Nome = "Lotes", .Inicio = 18, .Tamanho = 6, .Texto = "000001"},
    {.Nome = "Registros do arquivo", .Inicio = 24, .Tamanho = 6, .Ajuste = Num, .Valor = RegistrosArquivo},
    {.Nome = "Brancos", .Inicio = 30, .Tamanho = 211, .Ajuste = Brancos},
};
// The same compile-time width check as for the file header.
static_assert(RegistroContiguo(kTrailerArquivo, 240));

// --- the return's records, as the reader takes them -------------------------------------------------------------

constexpr bkCampo kHeaderArquivoRetorno[] = {
    {.Nome = "Banco", .Inicio = 1, .Tamanho = 3, .Ajuste = Num, .Valor = CodigoBanco, .Ler = LerCodigoBanco},
    {.Nome = "Lote", .Inicio = 4, .Tamanho = 4, .Texto = "0000"},
    {.Nome = "Tipo", .Inicio = 8, .Tamanho = 1, .Texto = "0"},
    {.Nome = "Brancos", .Inicio = 9, .Tamanho = 9, .Ajuste = Brancos},
    {.Nome = "Inscrição do cedente",
     .Inicio = 18,
     .Tamanho = 1,
     .Ajuste = Num,
     .Valor = InscricaoCedente,
     .Ler = LerInscricaoCedente},
    {.Nome = "CPF/CNPJ do cedente", .Inicio = 19, .Tamanho = 14, .Ajuste = Num, .Ref = Ced<&TbkCedente::NumeroCPFCGC>},
    {.Nome = "Código do cedente", .Inicio = 33, .Tamanho = 16, .Ajuste = Num, .Ref = Ced<&TbkCedente::CodigoCedente>},
    {.Nome = "Brancos", .Inicio = 49, .Tamanho = 4, .Ajuste = Brancos},
    {.Nome = "Agência", .Inicio = 53, .Tamanho = 5, .Ajuste = Num, .Ref = Conta<&TbkContaBancaria::CodigoAgencia>},
    {.Nome = "Dígito da agência",
     .Inicio = 58,
     .Tamanho = 1,
     .Ajuste = Num,
     .Ref = Conta<&TbkContaBancaria::DigitoAgencia>},
    {.Nome = "Conta", .Inicio = 59, .Tamanho = 12, .Ajuste = Num, .Ref = Conta<&TbkContaBancaria::NumeroConta>},
    {.Nome = "Dígito da conta",
     .Inicio = 71,
     .Tamanho = 1,
     .Ajuste = Num,
     .Ref = Conta<&TbkContaBancaria::DigitoConta>},
    {.Nome = "Brancos", .Inicio = 72, .Tamanho = 1, .Ajuste = Brancos},
    {.Nome = "Nome do cedente",
     .Inicio = 73,
     .Tamanho = 30,
     .Ajuste = Alfa,
     .Ref = Ced<&TbkCedente::Nome>,
     .Aparar = true},
    {.Nome = "Brancos", .Inicio = 103, .Tamanho = 40, .Ajuste = Brancos},
    {.Nome = "Retorno", .Inicio = 143, .Tamanho = 1, .Texto = "2"},
    {.Nome = "Brancos", .Inicio = 144, .Tamanho = 97, .Ajuste = Brancos},
};
// The same compile-time width check as for the file header.
static_assert(RegistroContiguo(kHeaderArquivoRetorno, 240));

// When reading, only the return number and the recording date are taken into the collection. The
// "T01" operation at positions 9 to 11 is also checked directly by LerRetornoCNAB240 before this
// table is applied.
constexpr bkCampo kHeaderLoteRetorno[] = {
    {.Nome = "Banco", .Inicio = 1, .Tamanho = 3, .Texto = "104"},
    {.Nome = "Lote", .Inicio = 4, .Tamanho = 4, .Texto = "0001"},
    {.Nome = "Tipo", .Inicio = 8, .Tamanho = 1, .Texto = "1"},
    {.Nome = "Operação", .Inicio = 9, .Tamanho = 3, .Texto = "T01"},
    {.Nome = "Brancos", .Inicio = 12, .Tamanho = 172, .Ajuste = Brancos},
    {.Nome = "Número do retorno",
     .Inicio = 184,
     .Tamanho = 8,
     .Ajuste = Num,
     .Numero = Cob<&TbkCobranca::NumeroArquivo>,
     .Aparar = true},
    {.Nome = "Data de gravação",
     .Inicio = 192,
     .Tamanho = 8,
     .Ajuste = Num,
     .Data = Cob<&TbkCobranca::DataArquivo>,
     .Formato = kDDMMAAAA},
    {.Nome = "Brancos", .Inicio = 200, .Tamanho = 41, .Ajuste = Brancos},
};
// The same compile-time width check as for the file header.
static_assert(RegistroContiguo(kHeaderLoteRetorno, 240));

// Opens one slip of the return. It reads the return code through kOcorrenciasRetorno, plus the
// slip numbers, due date, amount, payer data, fee and the text of the reason. In this layout the
// nosso número is 10 characters long, while the P segment writes 11.
constexpr bkCampo kSegmentoT[] = {
    {.Nome = "Banco", .Inicio = 1, .Tamanho = 3, .Texto = "104"},
    {.Nome = "Lote", .Inicio = 4, .Tamanho = 4, .Texto = "0001"},
    {.Nome = "Tipo", .Inicio = 8, .Tamanho = 1, .Texto = "3"},
    {.Nome = "Sequencial",
     .Inicio = 9,
     .Tamanho = 5,
     .Ajuste = Num,
     .Valor = [](bkLinha& L) { return std::to_string(2 * L.Indice + 1); }},
    {.Nome = "Segmento", .Inicio = 14, .Tamanho = 1, .Texto = "T"},
    {.Nome = "Brancos", .Inicio = 15, .Tamanho = 1, .Ajuste = Brancos},
    {.Nome = "Ocorrência",
     .Inicio = 16,
     .Tamanho = 2,
     .Ajuste = Num,
     .Valor = OcorrenciaRetorno<kOcorrenciasRetorno, 99>,
     .Ler = LerOcorrenciaRetorno<kOcorrenciasRetorno>},
    {.Nome = "Brancos", .Inicio = 18, .Tamanho = 29, .Ajuste = Brancos},
    {.Nome = "Nosso número", .Inicio = 47, .Tamanho = 10, .Ajuste = Num, .Ref = Tit<&TbkTitulo::NossoNumero>},
    {.Nome = "Brancos", .Inicio = 57, .Tamanho = 2, .Ajuste = Brancos},
    {.Nome = "Número do documento", .Inicio = 59, .Tamanho = 11, .Ajuste = Alfa, .Ref = Tit<&TbkTitulo::SeuNumero>},
    {.Nome = "Brancos", .Inicio = 70, .Tamanho = 4, .Ajuste = Brancos},
    {.Nome = "Vencimento",
     .Inicio = 74,
     .Tamanho = 8,
     .Ajuste = Num,
     .Data = Tit<&TbkTitulo::DataVencimento>,
     .Formato = kDDMMAAAA},
    {.Nome = "Valor do título",
     .Inicio = 82,
     .Tamanho = 15,
     .Ajuste = Num,
     .Montante = Tit<&TbkTitulo::ValorDocumento>},
    {.Nome = "Brancos", .Inicio = 97, .Tamanho = 36, .Ajuste = Brancos},
    {.Nome = "Inscrição do sacado",
     .Inicio = 133,
     .Tamanho = 1,
     .Ajuste = Num,
     .Valor = InscricaoSacado,
     .Ler = LerInscricaoSacado},
    {.Nome = "CPF/CNPJ do sacado", .Inicio = 134, .Tamanho = 15, .Ajuste = Num, .Ref = Sac<&TbkPessoa::NumeroCPFCGC>},
    {.Nome = "Nome do sacado",
     .Inicio = 149,
     .Tamanho = 40,
     .Ajuste = Alfa,
     .Ref = Sac<&TbkPessoa::Nome>,
     .Aparar = true},
    {.Nome = "Brancos", .Inicio = 189, .Tamanho = 10, .Ajuste = Brancos},
    {.Nome = "Tarifa", .Inicio = 199, .Tamanho = 15, .Ajuste = Num, .Montante = Tit<&TbkTitulo::ValorDespesaCobranca>},
    {.Nome = "Motivo da ocorrência",
     .Inicio = 214,
     .Tamanho = 10,
     .Ajuste = Alfa,
     .Ref = Tit<&TbkTitulo::MotivoRejeicaoComando>},
    {.Nome = "Brancos", .Inicio = 224, .Tamanho = 17, .Ajuste = Brancos},
};
// The same compile-time width check as for the file header.
static_assert(RegistroContiguo(kSegmentoT, 240));

// Completes the slip opened by the preceding T segment. It reads the interest, discount, rebate,
// IOF, other charges, other credits and the credit date into the same TbkTitulo.
constexpr bkCampo kSegmentoU[] = {
    {.Nome = "Banco", .Inicio = 1, .Tamanho = 3, .Texto = "104"},
    {.Nome = "Lote", .Inicio = 4, .Tamanho = 4, .Texto = "0001"},
    {.Nome = "Tipo", .Inicio = 8, .Tamanho = 1, .Texto = "3"},
    {.Nome = "Sequencial",
     .Inicio = 9,
     .Tamanho = 5,
     .Ajuste = Num,
     .Valor = [](bkLinha& L) { return std::to_string(2 * L.Indice + 2); }},
    {.Nome = "Segmento", .Inicio = 14, .Tamanho = 1, .Texto = "U"},
    {.Nome = "Brancos", .Inicio = 15, .Tamanho = 3, .Ajuste = Brancos},
    {.Nome = "Juros", .Inicio = 18, .Tamanho = 15, .Ajuste = Num, .Montante = Tit<&TbkTitulo::ValorMoraJuros>},
    {.Nome = "Desconto", .Inicio = 33, .Tamanho = 15, .Ajuste = Num, .Montante = Tit<&TbkTitulo::ValorDesconto>},
    {.Nome = "Abatimento", .Inicio = 48, .Tamanho = 15, .Ajuste = Num, .Montante = Tit<&TbkTitulo::ValorAbatimento>},
    {.Nome = "IOF", .Inicio = 63, .Tamanho = 15, .Ajuste = Num, .Montante = Tit<&TbkTitulo::ValorIOF>},
    {.Nome = "Brancos", .Inicio = 78, .Tamanho = 30, .Ajuste = Brancos},
    {.Nome = "Outras despesas",
     .Inicio = 108,
     .Tamanho = 15,
     .Ajuste = Num,
     .Montante = Tit<&TbkTitulo::ValorOutrasDespesas>,
     .Aparar = true},
    {.Nome = "Outros créditos",
     .Inicio = 123,
     .Tamanho = 15,
     .Ajuste = Num,
     .Montante = Tit<&TbkTitulo::ValorOutrosCreditos>,
     .Aparar = true},
    {.Nome = "Brancos", .Inicio = 138, .Tamanho = 8, .Ajuste = Brancos},
    {.Nome = "Data do crédito",
     .Inicio = 146,
     .Tamanho = 8,
     .Ajuste = Num,
     .Data = Tit<&TbkTitulo::DataCredito>,
     .Formato = kDDMMAAAA},
    {.Nome = "Brancos", .Inicio = 154, .Tamanho = 87, .Ajuste = Brancos},
};
// The same compile-time width check as for the file header.
static_assert(RegistroContiguo(kSegmentoU, 240));

// Compares the slip's bank code, fitted to 3 characters, with "104". A mismatch raises an error
// that names the slip's nosso número and the bank.
void VerificarBanco(const TbkTitulo& ATitulo, std::string_view ANome) {
  if (AjustarTexto(ATitulo.Cedente.ContaBancaria.Banco.Codigo(), 3) != "104")
    Levantar("O título (Nosso Número: %s) não pertence ao banco %s (%s)", ATitulo.NossoNumero, "104", ANome);
}

// The size test keeps the index inside shorter lines. Index 13 is position 14, the one-character
// "Segmento" field in the T and U layouts.
bool SegmentoDe(const std::string& ALinha, char ASegmento) {
  return ALinha.size() >= 14 && ALinha[13] == ASegmento;
}

} // namespace

// Bundles the ten tables in order: the six remittance records (file header, batch header, P, Q,
// batch trailer, file trailer), then the four return records (file header, batch header, T, U).
const bk_cnab::Layout240 bk_cnab::kLayout104_240{
    kHeaderArquivo,  kHeaderLote,           kSegmentoP,         kSegmentoQ, kTrailerLote,
    kTrailerArquivo, kHeaderArquivoRetorno, kHeaderLoteRetorno, kSegmentoT, kSegmentoU};

// Builds the remittance as one file with a single batch. The output is the file header, the batch
// header, a P and a Q line per slip, the batch trailer and the file trailer. Each slip's position
// becomes Indice, and that index feeds both the sequential numbers and the trailer counts.
bool TbkBanco104::GerarRemessaCNAB240(TbkCobranca& ACobranca, TStringList& Remessa) const {
  // Clearing first means the list holds only lines from this call. If the empty-list check throws,
  // the list is left empty.
  Remessa.Clear();
  TbkTituloList& titulos = ACobranca.Titulos();
  if (titulos.Count() == 0)
    throw Exception("Não há títulos para gerar remessa");
  const std::string nome = GetNomeBanco();
  // The first slip supplies the cedente and account values to both headers. Every slip is expected
  // to belong to the same cedente.
  TbkTitulo& primeiro = titulos.Items(0);
  // The first slip is checked here, before any header is written, and then again inside the loop.
  VerificarBanco(primeiro, nome);
  Remessa.Add(EscreverRegistro(kHeaderArquivo, {&ACobranca, &primeiro, 0}));
  Remessa.Add(EscreverRegistro(kHeaderLote, {&ACobranca, &primeiro, 0}));
  // Each slip is checked for bank 104 before its two segments are added. A mismatch part way
  // through throws with the earlier lines already added to Remessa.
  for (int i = 0; i < titulos.Count(); ++i) {
    TbkTitulo& titulo = titulos.Items(i);
    VerificarBanco(titulo, nome);
    Remessa.Add(EscreverRegistro(kSegmentoP, {&ACobranca, &titulo, i}));
    Remessa.Add(EscreverRegistro(kSegmentoQ, {&ACobranca, &titulo, i}));
  }
  // Neither trailer reads slip data, so they receive nullptr and the slip count as Indice.
  // RegistrosLote and RegistrosArquivo derive their totals from that count.
  Remessa.Add(EscreverRegistro(kTrailerLote, {&ACobranca, nullptr, titulos.Count()}));
  Remessa.Add(EscreverRegistro(kTrailerArquivo, {&ACobranca, nullptr, titulos.Count()}));
  return true;
}

// Reads a return in a fixed order. It validates the file header and reads it, then checks the
// batch header and reads it, then turns each T segment, with the U segment that follows it, into
// one slip through leitor. Every check that fails throws and leaves the slip list empty.
bool TbkBanco104::LerRetornoCNAB240(TbkCobranca& ACobranca, const TStringList& Retorno) const {
  // leitor is built before the list is cleared. Its Novo and Adicionar calls then fill ACobranca's
  // slip list in return order.
  LeitorRetorno leitor(ACobranca);
  // Clearing before any check means that even a return which fails validation leaves no slips from
  // an earlier read.
  ACobranca.Titulos().Clear();
  if (Retorno.Count() == 0)
    throw Exception("O retorno está vazio. Não há dados para processar");
  const std::string& header = Retorno[0];
  const int tamanho = Length(header);
  // Only the first line's length is checked, and the later lines are not.
  if (tamanho != 240) {
    // LayoutArquivo is set to laOutro before the exception, so the caller can still see that the
    // file was not recognized as 240 positions.
    ACobranca.LayoutArquivo = laOutro;
    throw Exception("Tamanho de registro diferente de 240 bytes. Tamanho = " + std::to_string(tamanho) + " bytes");
  }
  ACobranca.LayoutArquivo = laCNAB240;
  // Position 143 holds "2" in a return header, as fixed in kHeaderArquivoRetorno. A remittance
  // header written by this class carries "1" there and is rejected.
  if (Copy(header, 143, 1) != "2")
    throw Exception(ACobranca.NomeArquivo + " não é um arquivo de retorno de cobrança com layout CNAB240");
  // The bank code check uses Levantar, so the message names both "104" and the bank's own name.
  if (Copy(header, 1, 3) != "104")
    Levantar("Este não é um retorno de cobrança do banco %s - %s", "104", GetNomeBanco());
  if (Copy(header, 8, 1) != "0")
    throw Exception("Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240");
  // The header's values go into the structure returned by leitor.Cabecalho(), and the batch header
  // uses the same target.
  LerRegistro(kHeaderArquivoRetorno, header, leitor.Cabecalho());

  // A return with only one line yields an empty text here. An empty text cannot pass the "T01"
  // check, so the error at the next step names the missing batch.
  const std::string lote = Retorno.Count() > 1 ? Retorno[1] : std::string();
  if (Copy(lote, 9, 3) != "T01")
    throw Exception("Este não é um lote de retorno de cobrança");
  LerRegistro(kHeaderLoteRetorno, lote, leitor.Cabecalho());

  // Each T segment starts a slip, completed by the U segment that follows it; any other line (another
  // segment, a stray U) is passed over. The last two lines are the trailers.
  const int fim = Retorno.Count() - 2;
  for (int i = 2; i < fim;) {
    if (!SegmentoDe(Retorno[i], 'T')) {
      ++i;
      continue;
    }
    // A new slip is opened only for a T line. Each T line therefore produces exactly one slip,
    // whether or not a U line follows it.
    TbkTitulo& titulo = leitor.Novo();
    // The line index is passed as Indice. Reading does not derive the slip from that index.
    LerRegistro(kSegmentoT, Retorno[i], {&ACobranca, &titulo, i});
    ++i;
    // The i < fim test keeps a trailer from being taken as a U segment when the last T line has no
    // U after it.
    if (i < fim && SegmentoDe(Retorno[i], 'U')) {
      LerRegistro(kSegmentoU, Retorno[i], {&ACobranca, &titulo, i});
      ++i;
    }
    // Adicionar is reached whether or not a U segment was read, so a slip from a lone T line keeps
    // only its T fields.
    leitor.Adicionar();
  }
  return true;
}

} // namespace kelda
