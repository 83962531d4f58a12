// Bank 104's 240-position remittance (file header, one batch with a P and a Q segment per slip, trailers)
// and return (file and batch headers, T and U segments).

#include "bank_slips/banks/bkCnab104.h"
#include "bank_slips/banks/bkCob104.h"
#include "bank_slips/model/bkCampos.h"
#include "bank_slips/model/bkDigitos.h"
#include "bank_slips/model/bkTexto.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/format.h"
#include "platform/sys/strutils.h"

namespace kelda {

namespace {

using namespace bk_cnab;

// Remittance movement codes, written in position 16 of the P segment and repeated in the Q
// segment, one for each occurrence type of a slip.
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

// Two-digit kind codes for position 107 of the P segment. Especie<kEspecies> writes a code, and
// LerEspecie maps it back; the codes 01 to 22 each appear once, so the mapping goes both ways.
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

// How the slip is issued, at position 61 of the P segment; Emissao writes the code and LerEmissao
// reads it back.
constexpr Codigo<TEmissaoBoleto> kEmissoes[] = {
    {ebBancoEmite, "11"},
    {ebClienteEmite, "22"},
    {ebBancoReemite, "41"},
    {ebBancoNaoReemite, "52"},
};

// Return occurrence codes of the T segment, each entry covering a single code. Several codes can
// give one type: 3 and 30 are both refusals, and 6 and 17 are both settlements.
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

Variant InscricaoCedente(const bkLinha& L) {
  // The issuer and payer versions differ only in the person read and the character given to
  // Inscricao240: '3' here, '9' for the payer. Both read back through LerInscricao with "1" and
  // "2".
  return Inscricao240(L.T().Cedente.TipoInscricao, '3');
}
void LerInscricaoCedente(bkLinha& L, const Variant& V) {
  const std::string texto = V.AsString();
  L.T().Cedente.TipoInscricao = LerInscricao(texto, "1", "2");
}
Variant InscricaoSacado(const bkLinha& L) {
  return Inscricao240(L.T().Sacado.TipoInscricao, '9');
}
void LerInscricaoSacado(bkLinha& L, const Variant& V) {
  const std::string texto = V.AsString();
  L.T().Sacado.TipoInscricao = LerInscricao(texto, "1", "2");
}

// Modulo 11 over the agency in five digits and the account in twelve.
Variant DigitoAgenciaConta(const bkLinha& L) {
  const TbkContaBancaria& conta = L.T().Cedente.ContaBancaria;
  // The agency (5 characters) and account (12 characters) are the same widths the records print
  // them at, so the digit covers the printed fields.
  return CalcularModulo11(AjustarTexto(conta.CodigoAgencia, 5) + AjustarTexto(conta.NumeroConta, 12));
}

Variant RemessaTeste(const bkLinha& L) {
  // Only a test remittance fills the file header's situation field; any other movement leaves it
  // blank.
  return L.C().TipoMovimento == tmRemessaTeste ? "REMESSA-TESTE" : "";
}

Variant Emissao(const bkLinha& L) {
  return CodigoDe(kEmissoes, L.T().EmissaoBoleto);
}
void LerEmissao(bkLinha& L, const Variant& V) {
  const std::string texto = V.AsString();
  // A code that is not in the table leaves EmissaoBoleto as it was.
  for (const auto& e : kEmissoes)
    if (texto == e.Texto)
      L.T().EmissaoBoleto = e.Valor;
}

void LerEspecie(bkLinha& L, const Variant& V) {
  const std::string texto = V.AsString();
  // Unlike LerEmissao, an unknown code falls back to edOutros, which is why the kind is reset
  // before the search.
  L.T().EspecieDocumento = edOutros;
  for (const auto& e : kEspecies)
    if (texto == e.Texto)
      L.T().EspecieDocumento = e.Valor;
}

using bk_campos::Positivo;

// The date of an amount: written when the amount is positive and the date set, else zeros.
std::string DataSe(Currency AValor, TDateTime AData) {
  // A positive amount with a date set writes the date as ddmmyyyy. A zero date, or an amount
  // Positivo rejects, writes eight zeros, which fills the field.
  return Positivo(AValor) && AData != 0 ? FormatDateTime("ddmmyyyy", AData) : "00000000";
}
std::string CentavosSe(Currency AValor) {
  // Amounts that Positivo rejects write "0" instead of their cents.
  return Positivo(AValor) ? std::to_string(AValor.Cents()) : "0";
}

Variant CodigoJuros(const bkLinha& L) {
  // Gives code 1 when there is interest and 4 otherwise. The date and value fields use the same
  // test, so a slip with no interest writes 4, eight zeros and 0.
  return Positivo(L.T().ValorMoraJuros) ? "1" : "4";
}
Variant DataJuros(const bkLinha& L) {
  return DataSe(L.T().ValorMoraJuros, L.T().DataMoraJuros);
}
Variant ValorJuros(const bkLinha& L) {
  return CentavosSe(L.T().ValorMoraJuros);
}
Variant CodigoDesconto(const bkLinha& L) {
  // Gives code 1 for a positive discount and 0 otherwise, with the same zero date and value as
  // interest.
  return Positivo(L.T().ValorDesconto) ? "1" : "0";
}
Variant DataDesconto(const bkLinha& L) {
  return DataSe(L.T().ValorDesconto, L.T().DataDesconto);
}
Variant ValorDesconto(const bkLinha& L) {
  return CentavosSe(L.T().ValorDesconto);
}

// Whole days from the due date to a later date; 0 when the date is not later.
int DiasAposVencimento(const TbkTitulo& ATitulo, TDateTime AData) {
  // Example: due on the 10th and dated the 25th gives 15. A date on or before the due date gives
  // 0, and so does a zero date when the due date is later. The cast drops any fraction of a day.
  return AData > ATitulo.DataVencimento ? static_cast<int>(AData - ATitulo.DataVencimento) : 0;
}

Variant CodigoProtesto(const bkLinha& L) {
  // Gives code 1 when the protest date is after the due date. Otherwise it gives code 3, and the
  // term below computes to 0.
  return L.T().DataProtesto > L.T().DataVencimento ? "1" : "3";
}
// The field holds two digits: a longer term would be sent as another one.
Variant DiasProtesto(const bkLinha& L) {
  const int dias = DiasAposVencimento(L.T(), L.T().DataProtesto);
  // A term above 99 does not fit the two-position field, so it goes to Levantar with both of the
  // slip's numbers.
  if (dias > 99)
    Levantar("Prazo de protesto acima de 99 dias (%s) em remessa - Nosso número: %s / Seu número: %s",
             std::to_string(dias), L.T().NossoNumero, L.T().SeuNumero);
  return std::to_string(dias);
}
Variant CodigoBaixa(const bkLinha& L) {
  // Write-off follows the same scheme as protest: code 1 for a later date, with its days in three
  // positions; otherwise code 2 with 0 days.
  return L.T().DataBaixa > L.T().DataVencimento ? "1" : "2";
}
Variant DiasBaixa(const bkLinha& L) {
  return std::to_string(DiasAposVencimento(L.T(), L.T().DataBaixa));
}

// Records of the batch: the batch header, two per slip and this trailer.
Variant RegistrosLote(const bkLinha& L) {
  // Example: three slips reach the trailer with Indice 3, giving 2×3+2 = 8. That is the batch
  // header, six segments and the trailer.
  return std::to_string(2 * L.Indice + 2);
}
Variant RegistrosArquivo(const bkLinha& L) {
  // The file count adds the file header and trailer to the batch count, so three slips give 10.
  return std::to_string(2 * L.Indice + 4);
}

// Sequence numbers in the batch: the P and T segments first, the Q and U segments second.
Variant SequenciaP(const bkLinha& L) {
  // The slip at Indice 0 takes sequences 1 and 2, and the slip at Indice 1 takes 3 and 4.
  return 2 * L.Indice + 1;
}
Variant SequenciaQ(const bkLinha& L) {
  return 2 * L.Indice + 2;
}

// --- the records ------------------------------------------------------------------------------------------------

constexpr auto kHeaderArquivo = Registro<240, bkLinha>({
    Fixo<bkLinha>(1, 3, "104"),
    Fixo<bkLinha>(4, 4, "0000"),
    Fixo<bkLinha>(8, 1, "0"),
    Brancos<bkLinha>(9, 9),
    Num("Inscrição do cedente", 18, 1, {InscricaoCedente, LerInscricaoCedente}),
    Num("CPF/CNPJ do cedente", 19, 14, Ced<&TbkCedente::NumeroCPFCGC>),
    Num("Código do cedente", 33, 16, Ced<&TbkCedente::CodigoCedente>),
    Brancos<bkLinha>(49, 4),
    Num("Agência", 53, 5, Conta<&TbkContaBancaria::CodigoAgencia>),
    Num("Dígito da agência", 58, 1, Conta<&TbkContaBancaria::DigitoAgencia>),
    Num("Conta", 59, 12, Conta<&TbkContaBancaria::NumeroConta>),
    Num("Dígito da conta", 71, 1, Conta<&TbkContaBancaria::DigitoConta>),
    Num("Dígito agência/conta", 72, 1, SoEscrita(DigitoAgenciaConta)),
    Alfa("Nome do cedente", 73, 30, Ced<&TbkCedente::Nome>, true),
    Alfa("Nome do banco", 103, 30, "CAIXA ECONOMICA FEDERAL"),
    Brancos<bkLinha>(133, 10),
    Fixo<bkLinha>(143, 1, "1"),
    DataExigida("Data de geração", 144, 8, "ddmmyyyy", Cob<&TbkCobranca::DataArquivo>),
    Data("Hora de geração", 152, 6, "hhnnss", SoEscrita(Cob<&TbkCobranca::DataArquivo>.De)),
    Numero("Número do arquivo", 158, 6, Cob<&TbkCobranca::NumeroArquivo>),
    Fixo<bkLinha>(164, 3, "030"),
    Zeros<bkLinha>(167, 5),
    Brancos<bkLinha>(172, 20),
    Alfa("Situação do arquivo", 192, 20, SoEscrita(RemessaTeste)),
    Brancos<bkLinha>(212, 29),
});

// Fields are a 1-based start position and a length, placed end to end. Here 1+3 starts the next
// field at 4, and the last blank field, 208+33, ends at 240.
constexpr auto kHeaderLote = Registro<240, bkLinha>({
    Fixo<bkLinha>(1, 3, "104"),
    Fixo<bkLinha>(4, 4, "0001"),
    Fixo<bkLinha>(8, 1, "1"),
    Fixo<bkLinha>(9, 1, "R"),
    Fixo<bkLinha>(10, 2, "01"),
    Fixo<bkLinha>(12, 2, "00"),
    Fixo<bkLinha>(14, 3, "020"),
    Brancos<bkLinha>(17, 1),
    Num("Inscrição do cedente", 18, 1, {InscricaoCedente, LerInscricaoCedente}),
    Num("CPF/CNPJ do cedente", 19, 15, Ced<&TbkCedente::NumeroCPFCGC>),
    Num("Código do cedente", 34, 16, Ced<&TbkCedente::CodigoCedente>),
    Brancos<bkLinha>(50, 4),
    Num("Agência", 54, 5, Conta<&TbkContaBancaria::CodigoAgencia>),
    Num("Dígito da agência", 59, 1, Conta<&TbkContaBancaria::DigitoAgencia>),
    Num("Conta", 60, 12, Conta<&TbkContaBancaria::NumeroConta>),
    Num("Dígito da conta", 72, 1, Conta<&TbkContaBancaria::DigitoConta>),
    Num("Dígito agência/conta", 73, 1, SoEscrita(DigitoAgenciaConta)),
    Alfa("Nome do cedente", 74, 30, Ced<&TbkCedente::Nome>, true),
    Brancos<bkLinha>(104, 40),
    Brancos<bkLinha>(144, 40),
    Numero("Número da remessa", 184, 8, Cob<&TbkCobranca::NumeroArquivo>),
    DataExigida("Data de gravação", 192, 8, "ddmmyyyy", Cob<&TbkCobranca::DataArquivo>),
    Brancos<bkLinha>(200, 8),
    Brancos<bkLinha>(208, 33),
});

// One P segment per slip. "Uso da empresa" repeats SeuNumero in 25 positions. The interest,
// discount, protest and write-off fields are write-only, derived by the functions above from the
// title's amounts and dates.
constexpr auto kSegmentoP = Registro<240, bkLinha>({
    Fixo<bkLinha>(1, 3, "104"),
    Fixo<bkLinha>(4, 4, "0001"),
    Fixo<bkLinha>(8, 1, "3"),
    Num("Sequencial", 9, 5, SoEscrita(SequenciaP)),
    Fixo<bkLinha>(14, 1, "P"),
    Brancos<bkLinha>(15, 1),
    Num("Movimento", 16, 2, MovimentoDe<kMovimentos>),
    Num("Agência", 18, 5, Conta<&TbkContaBancaria::CodigoAgencia>),
    Num("Dígito da agência", 23, 1, Conta<&TbkContaBancaria::DigitoAgencia>),
    Num("Conta", 24, 12, Conta<&TbkContaBancaria::NumeroConta>),
    Num("Dígito da conta", 36, 1, Conta<&TbkContaBancaria::DigitoConta>),
    Num("Dígito agência/conta", 37, 1, SoEscrita(DigitoAgenciaConta)),
    Brancos<bkLinha>(38, 9),
    Num("Nosso número", 47, 11, Tit<&TbkTitulo::NossoNumero>),
    Fixo<bkLinha>(58, 3, "111"),
    Num("Emissão do boleto", 61, 2, {Emissao, LerEmissao}),
    Num("Número do documento", 63, 11, Tit<&TbkTitulo::SeuNumero>),
    Brancos<bkLinha>(74, 4),
    DataExigida("Vencimento", 78, 8, "ddmmyyyy", Tit<&TbkTitulo::DataVencimento>),
    Centavos("Valor do título", 86, 15, Tit<&TbkTitulo::ValorDocumento>),
    Zeros<bkLinha>(101, 5),
    Brancos<bkLinha>(106, 1),
    Num("Espécie", 107, 2, {Especie<kEspecies>, LerEspecie}),
    Alfa("Aceite", 109, 1, Aceite),
    DataExigida("Data do documento", 110, 8, "ddmmyyyy", Tit<&TbkTitulo::DataDocumento>),
    Num("Código de juros", 118, 1, SoEscrita(CodigoJuros)),
    Num("Data de juros", 119, 8, SoEscrita(DataJuros)),
    Num("Juros", 127, 15, SoEscrita(ValorJuros)),
    Num("Código de desconto", 142, 1, SoEscrita(CodigoDesconto)),
    Num("Data de desconto", 143, 8, SoEscrita(DataDesconto)),
    Num("Desconto", 151, 15, SoEscrita(ValorDesconto)),
    Centavos("Valor do IOF", 166, 15, Tit<&TbkTitulo::ValorIOF>),
    Centavos("Abatimento", 181, 15, Tit<&TbkTitulo::ValorAbatimento>),
    Alfa("Uso da empresa", 196, 25, Tit<&TbkTitulo::SeuNumero>, true),
    Num("Código de protesto", 221, 1, SoEscrita(CodigoProtesto)),
    Num("Prazo de protesto", 222, 2, SoEscrita(DiasProtesto)),
    Num("Código de baixa", 224, 1, SoEscrita(CodigoBaixa)),
    Num("Prazo de baixa", 225, 3, SoEscrita(DiasBaixa)),
    Fixo<bkLinha>(228, 2, "09"),
    Brancos<bkLinha>(230, 11),
});

// Carries the payer's data for the same slip as the P segment before it. The movement code is
// written again through Movimento<kMovimentos>, write-only.
constexpr auto kSegmentoQ = Registro<240, bkLinha>({
    Fixo<bkLinha>(1, 3, "104"),
    Fixo<bkLinha>(4, 4, "0001"),
    Fixo<bkLinha>(8, 1, "3"),
    Num("Sequencial", 9, 5, SoEscrita(SequenciaQ)),
    Fixo<bkLinha>(14, 1, "Q"),
    Brancos<bkLinha>(15, 1),
    Num("Movimento", 16, 2, SoEscrita(Movimento<kMovimentos>)),
    Num("Inscrição do sacado", 18, 1, {InscricaoSacado, LerInscricaoSacado}),
    Num("CPF/CNPJ do sacado", 19, 15, Sac<&TbkPessoa::NumeroCPFCGC>),
    Alfa("Nome do sacado", 34, 40, Sac<&TbkPessoa::Nome>, true),
    Alfa("Endereço do sacado", 74, 40, EnderecoSacadoCampo),
    Alfa("Bairro do sacado", 114, 15, EndSac<&TbkEndereco::Bairro>, true),
    EsqZeros("CEP do sacado", 129, 8, CepSacado),
    Alfa("Cidade do sacado", 137, 15, EndSac<&TbkEndereco::Cidade>, true),
    DirBrancos("UF do sacado", 152, 2, EstadoSacado),
    Fixo<bkLinha>(154, 1, "0"),
    Zeros<bkLinha>(155, 15),
    Brancos<bkLinha>(170, 71),
});

// Written with a null title, so it may hold only fixed values and the count from the line index.
// Every amount field is zeros.
constexpr auto kTrailerLote = Registro<240, bkLinha>({
    Fixo<bkLinha>(1, 3, "104"),
    Fixo<bkLinha>(4, 4, "0001"),
    Fixo<bkLinha>(8, 1, "5"),
    Brancos<bkLinha>(9, 9),
    Num("Registros do lote", 18, 6, SoEscrita(RegistrosLote)),
    Zeros<bkLinha>(24, 6),
    Zeros<bkLinha>(30, 17),
    Brancos<bkLinha>(47, 23),
    Zeros<bkLinha>(70, 6),
    Zeros<bkLinha>(76, 17),
    Brancos<bkLinha>(93, 148),
});

// Declares a single batch and takes its record count from RegistrosArquivo, both driven by the
// final slip count.
constexpr auto kTrailerArquivo = Registro<240, bkLinha>({
    Fixo<bkLinha>(1, 3, "104"),
    Fixo<bkLinha>(4, 4, "9999"),
    Fixo<bkLinha>(8, 1, "9"),
    Brancos<bkLinha>(9, 9),
    Fixo<bkLinha>(18, 6, "000001"),
    Num("Registros do arquivo", 24, 6, SoEscrita(RegistrosArquivo)),
    Brancos<bkLinha>(30, 211),
});

// --- the return's records, as the reader takes them -------------------------------------------------------------

constexpr auto kHeaderArquivoRetorno = Registro<240, bkLinha>({
    Num("Banco", 1, 3, CodigoBanco),
    Fixo<bkLinha>(4, 4, "0000"),
    Fixo<bkLinha>(8, 1, "0"),
    Brancos<bkLinha>(9, 9),
    Num("Inscrição do cedente", 18, 1, {InscricaoCedente, LerInscricaoCedente}),
    Num("CPF/CNPJ do cedente", 19, 14, Ced<&TbkCedente::NumeroCPFCGC>),
    Num("Código do cedente", 33, 16, Ced<&TbkCedente::CodigoCedente>),
    Brancos<bkLinha>(49, 4),
    Num("Agência", 53, 5, Conta<&TbkContaBancaria::CodigoAgencia>),
    Num("Dígito da agência", 58, 1, Conta<&TbkContaBancaria::DigitoAgencia>),
    Num("Conta", 59, 12, Conta<&TbkContaBancaria::NumeroConta>),
    Num("Dígito da conta", 71, 1, Conta<&TbkContaBancaria::DigitoConta>),
    Brancos<bkLinha>(72, 1),
    Alfa("Nome do cedente", 73, 30, Ced<&TbkCedente::Nome>, true),
    Brancos<bkLinha>(103, 40),
    Fixo<bkLinha>(143, 1, "2"),
    Brancos<bkLinha>(144, 97),
});

// Takes only the return number and recording date from the batch header. The reader has already
// checked that positions 9–11 read T01.
constexpr auto kHeaderLoteRetorno = Registro<240, bkLinha>({
    Fixo<bkLinha>(1, 3, "104"),
    Fixo<bkLinha>(4, 4, "0001"),
    Fixo<bkLinha>(8, 1, "1"),
    Fixo<bkLinha>(9, 3, "T01"),
    Brancos<bkLinha>(12, 172),
    Numero("Número do retorno", 184, 8, Cob<&TbkCobranca::NumeroArquivo>),
    Data("Data de gravação", 192, 8, "ddmmyyyy", Cob<&TbkCobranca::DataArquivo>),
    Brancos<bkLinha>(200, 41),
});

constexpr auto kSegmentoT = Registro<240, bkLinha>({
    Fixo<bkLinha>(1, 3, "104"),
    Fixo<bkLinha>(4, 4, "0001"),
    Fixo<bkLinha>(8, 1, "3"),
    Num("Sequencial", 9, 5, SoEscrita(SequenciaP)),
    Fixo<bkLinha>(14, 1, "T"),
    Brancos<bkLinha>(15, 1),
    Numero("Ocorrência", 16, 2, OcorrenciaRetornoDe<kOcorrenciasRetorno, 99>),
    Brancos<bkLinha>(18, 29),
    Num("Nosso número", 47, 10, Tit<&TbkTitulo::NossoNumero>),
    Brancos<bkLinha>(57, 2),
    Alfa("Número do documento", 59, 11, Tit<&TbkTitulo::SeuNumero>),
    Brancos<bkLinha>(70, 4),
    Data("Vencimento", 74, 8, "ddmmyyyy", Tit<&TbkTitulo::DataVencimento>),
    Centavos("Valor do título", 82, 15, Tit<&TbkTitulo::ValorDocumento>),
    Brancos<bkLinha>(97, 36),
    Num("Inscrição do sacado", 133, 1, {InscricaoSacado, LerInscricaoSacado}),
    Num("CPF/CNPJ do sacado", 134, 15, Sac<&TbkPessoa::NumeroCPFCGC>),
    Alfa("Nome do sacado", 149, 40, Sac<&TbkPessoa::Nome>, true),
    Brancos<bkLinha>(189, 10),
    Centavos("Tarifa", 199, 15, Tit<&TbkTitulo::ValorDespesaCobranca>),
    Alfa("Motivo da ocorrência", 214, 10, Tit<&TbkTitulo::MotivoRejeicaoComando>),
    Brancos<bkLinha>(224, 17),
});

// Fills the same title as the preceding T segment with the interest, discount, abatement, IOF,
// other amounts and credit date.
constexpr auto kSegmentoU = Registro<240, bkLinha>({
    Fixo<bkLinha>(1, 3, "104"),
    Fixo<bkLinha>(4, 4, "0001"),
    Fixo<bkLinha>(8, 1, "3"),
    Num("Sequencial", 9, 5, SoEscrita(SequenciaQ)),
    Fixo<bkLinha>(14, 1, "U"),
    Brancos<bkLinha>(15, 3),
    Centavos("Juros", 18, 15, Tit<&TbkTitulo::ValorMoraJuros>),
    Centavos("Desconto", 33, 15, Tit<&TbkTitulo::ValorDesconto>),
    Centavos("Abatimento", 48, 15, Tit<&TbkTitulo::ValorAbatimento>),
    Centavos("IOF", 63, 15, Tit<&TbkTitulo::ValorIOF>),
    Brancos<bkLinha>(78, 30),
    Centavos("Outras despesas", 108, 15, Tit<&TbkTitulo::ValorOutrasDespesas>),
    Centavos("Outros créditos", 123, 15, Tit<&TbkTitulo::ValorOutrosCreditos>),
    Brancos<bkLinha>(138, 8),
    Data("Data do crédito", 146, 8, "ddmmyyyy", Tit<&TbkTitulo::DataCredito>),
    Brancos<bkLinha>(154, 87),
});

// Pads the account's bank code with AjustarTexto to three characters and compares it with "104".
// The remittance checks every slip, and the first one twice.
void VerificarBanco(const TbkTitulo& ATitulo, std::string_view ANome) {
  if (AjustarTexto(ATitulo.Cedente.ContaBancaria.Banco.Codigo(), 3) != "104")
    Levantar("O título (Nosso Número: %s) não pertence ao banco %s (%s)", ATitulo.NossoNumero, "104", ANome);
}

bool SegmentoDe(const std::string& ALinha, char ASegmento) {
  // The segment letter is at position 14 (index 13); a line shorter than 14 matches no segment and
  // is never indexed past its end.
  return ALinha.size() >= 14 && ALinha[13] == ASegmento;
}

} // namespace

// Aggregate initialisation is positional, so this order must follow the members of Layout240.
const bk_cnab::Layout240 bk_cnab::kLayout104_240{
    kHeaderArquivo,  kHeaderLote,           kSegmentoP,         kSegmentoQ, kTrailerLote,
    kTrailerArquivo, kHeaderArquivoRetorno, kHeaderLoteRetorno, kSegmentoT, kSegmentoU};

bool TbkBanco104::GerarRemessaCNAB240(TbkCobranca& ACobranca, TStringList& Remessa) const {
  // Anything already in Remessa is discarded. An error raised by a later slip leaves the lines
  // written up to that point.
  Remessa.Clear();
  TbkTitulosRemessa titulos(ACobranca);
  // The first slip is fetched before the headers because they read its issuer and account. An
  // empty set of slips throws before any line is written.
  TbkTitulo* titulo = titulos.Proximo();
  if (titulo == nullptr)
    throw Exception("Não há títulos para gerar remessa");
  const std::string nome = GetNomeBanco();
  VerificarBanco(*titulo, nome);
  Remessa.Add(EscreveDoArquivo(kHeaderArquivo, bkLinha{&ACobranca, titulo, 0}));
  Remessa.Add(EscreveDoArquivo(kHeaderLote, bkLinha{&ACobranca, titulo, 0}));
  int i = 0;
  // i counts slips; after the loop it equals their number, which the trailers turn into record
  // counts.
  for (; titulo != nullptr; titulo = titulos.Proximo(), ++i) {
    VerificarBanco(*titulo, nome);
    // P and Q share the index, so SequenciaP and SequenciaQ give them consecutive numbers.
    Remessa.Add(EscreveDoTitulo(kSegmentoP, bkLinha{&ACobranca, titulo, i}));
    Remessa.Add(EscreveDoTitulo(kSegmentoQ, bkLinha{&ACobranca, titulo, i}));
  }
  // A null title, unlike the headers, which read the first slip.
  Remessa.Add(EscreveRegistro(kTrailerLote, bkLinha{&ACobranca, nullptr, i}));
  Remessa.Add(EscreveRegistro(kTrailerArquivo, bkLinha{&ACobranca, nullptr, i}));
  return true;
}

bool TbkBanco104::LerRetornoCNAB240(TbkCobranca& ACobranca, const TbkLinhasRetorno& Retorno) const {
  LeitorRetorno leitor(ACobranca);
  // The header is vetted before anything is read into the component: position 143 must be "2",
  // positions 1–3 the bank code, and position 8 the record type "0".
  const std::string header = PrimeiroRegistroRetorno(ACobranca, Retorno, 240, laCNAB240);
  if (Copy(header, 143, 1) != "2")
    throw Exception(ACobranca.NomeArquivo + " não é um arquivo de retorno de cobrança com layout CNAB240");
  if (Copy(header, 1, 3) != "104")
    Levantar("Este não é um retorno de cobrança do banco %s - %s", "104", GetNomeBanco());
  if (Copy(header, 8, 1) != "0")
    throw Exception("Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240");
  leitor.LerCabecalho(kHeaderArquivoRetorno, header);

  // A one-line file gives an empty batch line, which fails the T01 check instead of indexing past
  // the end of the list.
  const std::string lote = Retorno.Count() > 1 ? Retorno[1] : std::string();
  if (Copy(lote, 9, 3) != "T01")
    throw Exception("Este não é um lote de retorno de cobrança");
  VerificarRetorno240(ACobranca, Retorno);
  leitor.LerCabecalho(kHeaderLoteRetorno, lote);

  // Each T segment starts a slip, completed by the U segment that follows it; any other segment of the
  // batch (a stray U) is passed over. The last two lines are the trailers.
  const int fim = Retorno.Count() - 2;
  for (int i = 2; i < fim;) {
    if (!SegmentoDe(Retorno[i], 'T')) {
      ++i;
      continue;
    }
    // Here the index is the line number, not the slip number as in the remittance. leitor.Novo()
    // supplies the title that both segments fill.
    bkLinha linha{&ACobranca, &leitor.Novo(), i};
    LeRegistro(kSegmentoT, Retorno[i], linha);
    ++i;
    // A T segment with no U after it still adds its slip, holding only the T fields.
    if (i < fim && SegmentoDe(Retorno[i], 'U')) {
      LeRegistro(kSegmentoU, Retorno[i], linha);
      ++i;
    }
    leitor.Adicionar();
  }
  return true;
}

} // namespace kelda
