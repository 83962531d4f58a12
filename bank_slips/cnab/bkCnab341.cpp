/*
 * The 400-position CNAB layout bundled as kLayout341: its command, species and return-occurrence
 * tables, and the remittance and return records built from them with the shared field kinds.
 * GerarRemessa341 hands the layout to the shared EscreveRemessa400. LerRetorno341 checks the first
 * record's identity and bank code, checks the whole file, reads the header into the model slip and
 * then reads each detail into a new slip. All the checks run before any slip is read.
 */
#include "bank_slips/cnab/bkCnab341.h"

#include "bank_slips/model/bkTexto.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/format.h"
#include "platform/sys/strutils.h"

namespace kelda::bk_cnab {

namespace {

// Written at 109-110 of the remittance detail. Writing a command not listed here raises
// OcorrenciaInvalida, and reading a code not listed leaves the slip's occurrence unchanged.
constexpr Codigo<TTipoOcorrencia> kMovimentos[] = {
    {toRemessaRegistrar, "01"},          {toRemessaBaixar, "02"},
    {toRemessaConcederAbatimento, "04"}, {toRemessaCancelarAbatimento, "05"},
    {toRemessaAlterarVencimento, "06"},  {toRemessaAlterarNumeroControle, "08"},
    {toRemessaProtestar, "09"},          {toRemessaCancelarInstrucaoProtesto, "18"},
    {toRemessaDispensarJuros, "47"},
};

// Read back by the first entry of a code, so the return's species are the ones of the left column.
constexpr Codigo<TEspecieDocumento> kEspecies[] = {
    {edDuplicataMercantil, "01"},
    {edDuplicataMercantialIndicacao, "01"},
    {edNotaPromissoria, "02"},
    {edNotaPromissoriaRural, "02"},
    {edNotaSeguro, "03"},
    {edMensalidadeEscolar, "04"},
    {edRecibo, "05"},
    {edContrato, "06"},
    {edCosseguros, "07"},
    {edDuplicataServico, "08"},
    {edDuplicataServicoIndicacao, "08"},
    {edLetraCambio, "09"},
    {edNotaDebito, "13"},
};

// Scanned in order and non-overlapping, so order matters only when writing. NumeroDe writes an
// occurrence with its first range's start, so toRetornoLiquidado is written as 6, never 8, and
// toRetornoDebitoTarifas as 26. Reading 40 gives toRetornoDebitoTarifas, and an unlisted number
// such as 99 gives toRetornoOutrasOcorrencias.
constexpr Faixa kOcorrenciasRetorno[] = {
    {2, 2, toRetornoRegistroConfirmado},
    {3, 3, toRetornoRegistroRecusado},
    {6, 6, toRetornoLiquidado},
    {8, 8, toRetornoLiquidado},
    {9, 9, toRetornoBaixado},
    {11, 11, toRetornoTituloEmSer},
    {12, 12, toRetornoAbatimentoConcedido},
    {13, 13, toRetornoAbatimentoCancelado},
    {14, 14, toRetornoVencimentoAlterado},
    {16, 17, toRetornoComandoRecusado},
    {19, 19, toRetornoRecebimentoInstrucaoProtestar},
    {20, 20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {23, 23, toRetornoEncaminhadoACartorio},
    {32, 32, toRetornoProtestado},
    {34, 34, toRetornoDespesasProtesto},
    {45, 45, toRetornoDespesasProtesto},
    {35, 35, toRetornoDespesasSustacaoProtesto},
    {46, 46, toRetornoDespesasSustacaoProtesto},
    {26, 30, toRetornoDebitoTarifas},
    {33, 33, toRetornoDebitoTarifas},
    {36, 44, toRetornoDebitoTarifas},
    {48, 48, toRetornoDebitoTarifas},
    {51, 56, toRetornoDebitoTarifas},
};

// Blank is edOutros; a number is the first species of its code, or edOutros.
void LerEspecie(bkLinha& L, const Variant& V) {
  // Codes are matched by integer value, so "01" gives edDuplicataMercantil, the first of its two
  // entries. "99", which is in no entry, stays edOutros.
  const std::string texto = V.AsString();
  TEspecieDocumento especie = edOutros;
  if (!Trim(texto).empty()) {
    const int numero = NumeroDoCampo(texto, "Espécie", 174, 2);
    for (const auto& e : kEspecies)
      if (StrToInt(e.Texto) == numero) {
        especie = e.Valor;
        break;
      }
  }
  L.T().EspecieDocumento = especie;
}

// Write-only: the bank name is written into the header and never read back.
Variant NomeBanco(const bkLinha& L) {
  return L.T().Cedente.ContaBancaria.Banco.Nome();
}

// The account is also the issuer code, and its digit the code's digit.
void LerConta(bkLinha& L, const Variant& V) {
  L.T().Cedente.ContaBancaria.NumeroConta = V.AsString();
  L.T().Cedente.CodigoCedente = V.AsString();
}
// Same pairing as LerConta, for the check digit.
void LerDigitoConta(bkLinha& L, const Variant& V) {
  L.T().Cedente.ContaBancaria.DigitoConta = V.AsString();
  L.T().Cedente.DigitoCodigoCedente = V.AsString();
}

// Species missing from kEspecies are written as "99", which LerEspecie reads back as edOutros.
constexpr Acesso kEspecie{Especie<kEspecies>, LerEspecie};
// 99 is the number written for an occurrence the table lacks; it falls in no range, so it reads
// back as toRetornoOutrasOcorrencias.
constexpr Acesso kOcorrencia = OcorrenciaRetornoDe<kOcorrenciasRetorno, 99>;

// The remittance header. Its sequence is fixed at 000001, which is why the details count from
// Sequencia<2>. Its widths add up to the 400 positions, and the file date is required, so
// EscreveDoArquivo reports it when missing.
constexpr auto kHeader = Registro<400, bkLinha>({
    Fixo<bkLinha>(1, 11, "01REMESSA01"),
    Alfa("Serviço", 12, 15, "COBRANCA"),
    Num("Agência", 27, 4, Conta<&TbkContaBancaria::CodigoAgencia>),
    Fixo<bkLinha>(31, 2, "00"),
    Num("Conta", 33, 5, Conta<&TbkContaBancaria::NumeroConta>),
    Alfa("Dígito da conta", 38, 1, Conta<&TbkContaBancaria::DigitoConta>, true),
    Brancos<bkLinha>(39, 8),
    Alfa("Nome do cedente", 47, 30, Ced<&TbkCedente::Nome>, true),
    Num("Banco", 77, 3, CodigoBanco),
    Alfa("Nome do banco", 80, 15, SoEscrita(NomeBanco)),
    DataExigida("Data do arquivo", 95, 6, "ddmmyy", Cob<&TbkCobranca::DataArquivo>),
    Brancos<bkLinha>(101, 294),
    Fixo<bkLinha>(395, 6, "000001"),
});

// One record per slip. The occurrence comes from kMovimentos, so an unlisted command stops the
// remittance, and the sequence is the slip's index plus 2.
constexpr auto kDetalhe = Registro<400, bkLinha>({
    Fixo<bkLinha>(1, 1, "1"),
    Num("Inscrição do cedente", 2, 2, InscricaoCedente400),
    Num("CPF/CNPJ do cedente", 4, 14, Ced<&TbkCedente::NumeroCPFCGC>),
    Num("Agência", 18, 4, Conta<&TbkContaBancaria::CodigoAgencia>),
    Fixo<bkLinha>(22, 2, "00"),
    Num("Conta", 24, 5, Conta<&TbkContaBancaria::NumeroConta>),
    Alfa("Dígito da conta", 29, 1, Conta<&TbkContaBancaria::DigitoConta>, true),
    Brancos<bkLinha>(30, 8),
    Alfa("Seu número", 38, 25, Tit<&TbkTitulo::SeuNumero>, true),
    Num("Nosso número", 63, 8, Tit<&TbkTitulo::NossoNumero>),
    Zeros<bkLinha>(71, 13),
    Num("Carteira", 84, 3, Tit<&TbkTitulo::Carteira>),
    Brancos<bkLinha>(87, 21),
    Fixo<bkLinha>(108, 1, "I"),
    Num("Ocorrência", 109, 2, MovimentoDe<kMovimentos>),
    Alfa("Número do documento", 111, 10, Tit<&TbkTitulo::NumeroDocumento>, true),
    DataExigida("Vencimento", 121, 6, "ddmmyy", Tit<&TbkTitulo::DataVencimento>),
    Centavos("Valor do título", 127, 13, Tit<&TbkTitulo::ValorDocumento>),
    Num("Banco", 140, 3, CodigoBanco),
    Zeros<bkLinha>(143, 5),
    Num("Espécie", 148, 2, kEspecie),
    Alfa("Aceite", 150, 1, Aceite),
    DataExigida("Data do documento", 151, 6, "ddmmyy", Tit<&TbkTitulo::DataDocumento>),
    Brancos<bkLinha>(157, 4),
    Centavos("Juros de mora", 161, 13, Tit<&TbkTitulo::ValorMoraJuros>),
    Data("Desconto até", 174, 6, "ddmmyy", Tit<&TbkTitulo::DataDesconto>),
    Centavos("Valor do desconto", 180, 13, Tit<&TbkTitulo::ValorDesconto>),
    Centavos("Valor do IOF", 193, 13, Tit<&TbkTitulo::ValorIOF>),
    Centavos("Abatimento", 206, 13, Tit<&TbkTitulo::ValorAbatimento>),
    Num("Inscrição do sacado", 219, 2, InscricaoSacado400),
    Num("CPF/CNPJ do sacado", 221, 14, Sac<&TbkPessoa::NumeroCPFCGC>),
    Alfa("Nome do sacado", 235, 30, Sac<&TbkPessoa::Nome>, true),
    Brancos<bkLinha>(265, 10),
    Alfa("Endereço do sacado", 275, 40, EnderecoSacadoCampo),
    Alfa("Bairro do sacado", 315, 12, EndSac<&TbkEndereco::Bairro>, true),
    EsqZeros("CEP do sacado", 327, 8, CepSacado),
    Alfa("Cidade do sacado", 335, 15, EndSac<&TbkEndereco::Cidade>, true),
    DirBrancos("UF do sacado", 350, 2, EstadoSacado),
    Brancos<bkLinha>(352, 43),
    Num("Sequencial", 395, 6, SoEscrita(Sequencia<2>)),
});

// The return's records as the reader takes them; the positions it does not read are blanks.
constexpr auto kHeaderRetorno = Registro<400, bkLinha>({
    Fixo<bkLinha>(1, 19, "02RETORNO01COBRANCA"),
    Brancos<bkLinha>(20, 27),
    Alfa("Nome do cedente", 47, 30, Ced<&TbkCedente::Nome>, true),
    Num("Banco", 77, 3, CodigoBanco),
    Brancos<bkLinha>(80, 15),
    Data("Data do arquivo", 95, 6, "ddmmyy", Cob<&TbkCobranca::DataArquivo>),
    Brancos<bkLinha>(101, 8),
    Numero("Número do arquivo", 109, 5, Cob<&TbkCobranca::NumeroArquivo>),
    Brancos<bkLinha>(114, 281),
    Fixo<bkLinha>(395, 6, "000001"),
});

// The account and its digit are written through the plain accessor but read through LerConta and
// LerDigitoConta, so reading also fills the issuer code. The sequence is write-only, so reading
// skips it; VerificarRetorno400 has already checked it. There is no payer registration field here.
constexpr auto kDetalheRetorno = Registro<400, bkLinha>({
    Fixo<bkLinha>(1, 1, "1"),
    Num("Inscrição do cedente", 2, 2, InscricaoCedente400),
    Num("CPF/CNPJ do cedente", 4, 14, Ced<&TbkCedente::NumeroCPFCGC>),
    Num("Agência", 18, 4, Conta<&TbkContaBancaria::CodigoAgencia>),
    Brancos<bkLinha>(22, 2),
    Num("Conta", 24, 5, {Conta<&TbkContaBancaria::NumeroConta>.De, LerConta}),
    Alfa("Dígito da conta", 29, 1, {Conta<&TbkContaBancaria::DigitoConta>.De, LerDigitoConta}),
    Brancos<bkLinha>(30, 8),
    Alfa("Seu número", 38, 25, Tit<&TbkTitulo::SeuNumero>),
    Num("Nosso número", 63, 8, Tit<&TbkTitulo::NossoNumero>),
    Brancos<bkLinha>(71, 12),
    Num("Carteira", 83, 3, Tit<&TbkTitulo::Carteira>),
    Brancos<bkLinha>(86, 23),
    Numero("Ocorrência", 109, 2, kOcorrencia),
    Brancos<bkLinha>(111, 42),
    Centavos("Valor do título", 153, 13, Tit<&TbkTitulo::ValorDocumento>),
    Brancos<bkLinha>(166, 8),
    Num("Espécie", 174, 2, kEspecie),
    Centavos("Despesa de cobrança", 176, 13, Tit<&TbkTitulo::ValorDespesaCobranca>),
    Brancos<bkLinha>(189, 26),
    Centavos("Valor do IOF", 215, 13, Tit<&TbkTitulo::ValorIOF>),
    Centavos("Abatimento", 228, 13, Tit<&TbkTitulo::ValorAbatimento>),
    Centavos("Desconto", 241, 13, Tit<&TbkTitulo::ValorDesconto>),
    Brancos<bkLinha>(254, 13),
    Centavos("Juros de mora", 267, 13, Tit<&TbkTitulo::ValorMoraJuros>),
    Centavos("Outros créditos", 280, 13, Tit<&TbkTitulo::ValorOutrosCreditos>),
    Brancos<bkLinha>(293, 3),
    Data("Data do crédito", 296, 6, "ddmmyy", Tit<&TbkTitulo::DataCredito>),
    Brancos<bkLinha>(302, 23),
    Alfa("Nome do sacado", 325, 30, Sac<&TbkPessoa::Nome>),
    Brancos<bkLinha>(355, 40),
    Num("Sequencial", 395, 6, SoEscrita(Sequencia<2>)),
});

} // namespace

// Field order is header, detail, trailer, return header, return detail, matching Layout400.
const Layout400 kLayout341{kHeader, kDetalhe, kTrailer400, kHeaderRetorno, kDetalheRetorno};

// Returns true whenever it returns; every failure leaves as an exception.
bool GerarRemessa341(std::string_view ACodigo, std::string_view ANome, TbkCobranca& ACobranca, TStringList& Remessa) {
  EscreveRemessa400(kLayout341, ACodigo, ANome, ACobranca, Remessa);
  return true;
}

// The order matters. PrimeiroRegistroRetorno clears the slips and refuses an empty file, then come
// the identity and bank checks, then VerificarRetorno400, and only then is the header read. A
// refused file therefore leaves the component with no slips.
bool LerRetorno341(std::string_view ACodigo, std::string_view ANome, TbkCobranca& ACobranca,
                   const TbkLinhasRetorno& Retorno) {
  LeitorRetorno leitor(ACobranca);
  const std::string header = PrimeiroRegistroRetorno(ACobranca, Retorno);
  if (Copy(header, 1, 19) != "02RETORNO01COBRANCA")
    throw Exception(ACobranca.NomeArquivo + " não é um arquivo de retorno de cobrança");
  // Compared as text at 77-79, so ACodigo must be the three-character code.
  if (Copy(header, 77, 3) != ACodigo)
    Levantar("Este não é um retorno de cobrança do banco %s - %s", ACodigo, ANome);
  VerificarRetorno400(ACobranca, Retorno);
  leitor.LerCabecalho(kHeaderRetorno, header);
  // The return detail has no payer registration field, so every slip copied from the model starts
  // with tiOutro.
  leitor.Modelo().Sacado.TipoInscricao = tiOutro;
  LerDetalhes400(leitor, ACobranca, Retorno, kDetalheRetorno);
  return true;
}

} // namespace kelda::bk_cnab
