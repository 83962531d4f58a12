// Bank 104's 400-position remittance, which registers every slip with fixed codes, and its return with a
// three-digit occurrence per detail.

#include "bank_slips/banks/bkCnab104.h"
#include "bank_slips/banks/bkCob104.h"
#include "bank_slips/model/bkTexto.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/format.h"
#include "platform/sys/strutils.h"

namespace kelda {

namespace {

using namespace bk_cnab;

// Each entry maps an inclusive range of return codes to one occurrence type, so a type can cover
// several codes: 2 and 23 to 24 all become toRetornoBaixado, and 6 to 12 as well as 30 become
// toRetornoDadosAlterados.
constexpr Faixa kOcorrenciasRetorno[] = {
    {1, 1, toRetornoRegistroConfirmado},  {2, 2, toRetornoBaixado},
    {23, 24, toRetornoBaixado},           {3, 3, toRetornoAbatimentoConcedido},
    {4, 4, toRetornoAbatimentoCancelado}, {5, 5, toRetornoVencimentoAlterado},
    {6, 12, toRetornoDadosAlterados},     {30, 30, toRetornoDadosAlterados},
    {20, 20, toRetornoTituloEmSer},       {21, 22, toRetornoLiquidado},
    {25, 25, toRetornoProtestado},        {26, 26, toRetornoEncaminhadoACartorio},
    {27, 27, toRetornoProtestoSustado},   {28, 29, toRetornoProtestoOuSustacaoEstornado},
    {31, 32, toRetornoDebitoTarifas},     {33, 33, toRetornoBaixaOuLiquidacaoEstornada},
    {99, 99, toRetornoRegistroRecusado},
};

// The layout registers slips only: any other command would be sent to the bank as a registration.
Variant SoRegistro(const bkLinha& L) {
  // A title whose command is not a registration is handed to OcorrenciaInvalida before anything is
  // written; a registration always gets "01" in positions 109 to 110.
  if (L.T().TipoOcorrencia != toRemessaRegistrar)
    OcorrenciaInvalida(L.T());
  return "01";
}

// The code read is kept as the rejection reason too.
void LerOcorrenciaComMotivo(bkLinha& L, const Variant& V) {
  const std::string texto = V.AsString();
  // NumeroDoCampo reads the text as the three-digit field at position 80, and OcorrenciaDe looks
  // it up in the table: "021" becomes 21, inside 21 to 22, so the title is marked
  // toRetornoLiquidado and the reason holds "021".
  L.T().TipoOcorrencia = OcorrenciaDe(kOcorrenciasRetorno, NumeroDoCampo(texto, "Ocorrência", 80, 3));
  L.T().MotivoRejeicaoComando = texto;
}

// Wrapped in SoEscrita in the detail, so it supplies the digit at position 73 from the title's own
// calculation.
Variant DigitoNossoNumero(const bkLinha& L) {
  return L.T().CalcularDigitoNossoNumero();
}

// The whole text of the instructions: the line breaks between them become blanks in the cleaning.
Variant Instrucoes(const bkLinha& L) {
  return L.T().Instrucoes.Text();
}

// Fields are given as a 1-based start and a length within 400 positions: the blanks at 101 run 289
// positions to 389, the file number takes 390 to 394, and the fixed "000001" fills 395 to 400
// because the header is record one.
constexpr auto kHeader = Registro<400, bkLinha>({
    Fixo<bkLinha>(1, 11, "01REMESSA01"),
    Alfa("Serviço", 12, 15, "COBRANCA"),
    Num("Agência", 27, 4, Conta<&TbkContaBancaria::CodigoAgencia>),
    Num("Conta", 31, 11, Conta<&TbkContaBancaria::NumeroConta>),
    Alfa("Dígito da conta", 42, 1, Conta<&TbkContaBancaria::DigitoConta>, true),
    Brancos<bkLinha>(43, 4),
    Alfa("Nome do cedente", 47, 30, Ced<&TbkCedente::Nome>, true),
    Num("Banco", 77, 3, CodigoBanco),
    Alfa("Nome do banco", 80, 15, "C ECON FEDERAL"),
    DataExigida("Data do arquivo", 95, 6, "ddmmyy", Cob<&TbkCobranca::DataArquivo>),
    Brancos<bkLinha>(101, 289),
    Numero("Número do arquivo", 390, 5, Cob<&TbkCobranca::NumeroArquivo>),
    Fixo<bkLinha>(395, 6, "000001"),
});

// One detail per title. Seu número feeds two fields, 25 positions at 38 and 10 at 111. The fields
// wrapped in SoEscrita, such as the occurrence, the message and the sequence, take their value
// from the title or line when the record is written.
constexpr auto kDetalhe = Registro<400, bkLinha>({
    Fixo<bkLinha>(1, 1, "1"),
    Num("Inscrição do cedente", 2, 2, InscricaoCedente400),
    Num("CPF/CNPJ do cedente", 4, 14, Ced<&TbkCedente::NumeroCPFCGC>),
    Num("Agência", 18, 4, Conta<&TbkContaBancaria::CodigoAgencia>),
    Num("Conta", 22, 11, Conta<&TbkContaBancaria::NumeroConta>),
    Alfa("Dígito da conta", 33, 1, Conta<&TbkContaBancaria::DigitoConta>, true),
    Brancos<bkLinha>(34, 2),
    Fixo<bkLinha>(36, 2, "00"),
    Alfa("Seu número", 38, 25, Tit<&TbkTitulo::SeuNumero>, true),
    Num("Nosso número", 63, 10, Tit<&TbkTitulo::NossoNumero>),
    Num("Dígito do nosso número", 73, 1, SoEscrita(DigitoNossoNumero)),
    Brancos<bkLinha>(74, 3),
    Alfa("Mensagem", 77, 30, SoEscrita(Instrucoes)),
    Num("Carteira", 107, 2, Tit<&TbkTitulo::Carteira>),
    Num("Ocorrência", 109, 2, SoEscrita(SoRegistro)),
    Alfa("Número do documento", 111, 10, SoEscrita(Tit<&TbkTitulo::SeuNumero>.De)),
    DataExigida("Vencimento", 121, 6, "ddmmyy", Tit<&TbkTitulo::DataVencimento>),
    Centavos("Valor do título", 127, 13, Tit<&TbkTitulo::ValorDocumento>),
    Num("Banco", 140, 3, CodigoBanco),
    Zeros<bkLinha>(143, 5),
    Fixo<bkLinha>(148, 2, "09"),
    Fixo<bkLinha>(150, 1, "N"),
    DataExigida("Data do documento", 151, 6, "ddmmyy", Tit<&TbkTitulo::DataDocumento>),
    Brancos<bkLinha>(157, 4),
    Zeros<bkLinha>(161, 13),
    Zeros<bkLinha>(174, 6),
    Zeros<bkLinha>(180, 13),
    Zeros<bkLinha>(193, 13),
    Zeros<bkLinha>(206, 13),
    Num("Inscrição do sacado", 219, 2, InscricaoSacado400),
    Num("CPF/CNPJ do sacado", 221, 14, Sac<&TbkPessoa::NumeroCPFCGC>),
    Alfa("Nome do sacado", 235, 40, Sac<&TbkPessoa::Nome>, true),
    Alfa("Endereço do sacado", 275, 40, EnderecoSacadoCampo),
    Alfa("Bairro do sacado", 315, 12, EndSac<&TbkEndereco::Bairro>, true),
    EsqZeros("CEP do sacado", 327, 8, CepSacado),
    Alfa("Cidade do sacado", 335, 15, EndSac<&TbkEndereco::Cidade>, true),
    DirBrancos("UF do sacado", 350, 2, EstadoSacado),
    Zeros<bkLinha>(352, 6),
    Zeros<bkLinha>(358, 10),
    Brancos<bkLinha>(368, 22),
    Fixo<bkLinha>(390, 4, "0000"),
    Fixo<bkLinha>(394, 1, "1"),
    Num("Sequencial", 395, 6, SoEscrita(Sequencia<2>)),
});

// Opens with the same 19 characters that LerRetornoCNAB400 compares before reading, and holds the
// bank code at 77, which is checked the same way.
constexpr auto kHeaderRetorno = Registro<400, bkLinha>({
    Fixo<bkLinha>(1, 19, "02RETORNO01COBRANCA"),
    Brancos<bkLinha>(20, 27),
    Alfa("Nome do cedente", 47, 30, Ced<&TbkCedente::Nome>, true),
    Num("Banco", 77, 3, CodigoBanco),
    Brancos<bkLinha>(80, 15),
    Data("Data do arquivo", 95, 6, "ddmmyy", Cob<&TbkCobranca::DataArquivo>),
    Brancos<bkLinha>(101, 289),
    Numero("Número do arquivo", 390, 5, Cob<&TbkCobranca::NumeroArquivo>),
    Fixo<bkLinha>(395, 6, "000001"),
});

// After position 73 the offsets differ from the remittance detail: the occurrence sits at 80 in
// three digits instead of at 109 in two, and amounts are read in cents from 153 on. The occurrence
// field pairs OcorrenciaRetorno over the same table with LerOcorrenciaComMotivo, which does the
// reading.
constexpr auto kDetalheRetorno = Registro<400, bkLinha>({
    Fixo<bkLinha>(1, 1, "1"),
    Num("Inscrição do cedente", 2, 2, InscricaoCedente400),
    Num("CPF/CNPJ do cedente", 4, 14, Ced<&TbkCedente::NumeroCPFCGC>),
    Num("Agência", 18, 4, Conta<&TbkContaBancaria::CodigoAgencia>),
    Num("Conta", 22, 11, Conta<&TbkContaBancaria::NumeroConta>),
    Alfa("Dígito da conta", 33, 1, Conta<&TbkContaBancaria::DigitoConta>),
    Brancos<bkLinha>(34, 4),
    Alfa("Seu número", 38, 25, Tit<&TbkTitulo::SeuNumero>),
    Num("Nosso número", 63, 10, Tit<&TbkTitulo::NossoNumero>),
    Brancos<bkLinha>(73, 7),
    Num("Ocorrência", 80, 3, {OcorrenciaRetorno<kOcorrenciasRetorno, 0>, LerOcorrenciaComMotivo}),
    Brancos<bkLinha>(83, 24),
    Num("Carteira", 107, 2, Tit<&TbkTitulo::Carteira>),
    Brancos<bkLinha>(109, 44),
    Centavos("Valor do título", 153, 13, Tit<&TbkTitulo::ValorDocumento>),
    Brancos<bkLinha>(166, 10),
    Centavos("Despesa de cobrança", 176, 13, Tit<&TbkTitulo::ValorDespesaCobranca>),
    Brancos<bkLinha>(189, 26),
    Centavos("Valor do IOF", 215, 13, Tit<&TbkTitulo::ValorIOF>),
    Centavos("Abatimento", 228, 13, Tit<&TbkTitulo::ValorAbatimento>),
    Centavos("Desconto", 241, 13, Tit<&TbkTitulo::ValorDesconto>),
    Brancos<bkLinha>(254, 13),
    Centavos("Juros de mora", 267, 13, Tit<&TbkTitulo::ValorMoraJuros>),
    Centavos("Outros créditos", 280, 13, Tit<&TbkTitulo::ValorOutrosCreditos>),
    Brancos<bkLinha>(293, 1),
    Data("Data do crédito", 294, 6, "ddmmyy", Tit<&TbkTitulo::DataCredito>),
    Brancos<bkLinha>(300, 25),
    Alfa("Nome do sacado", 325, 30, Sac<&TbkPessoa::Nome>),
    Brancos<bkLinha>(355, 40),
    Num("Sequencial", 395, 6, SoEscrita(Sequencia<2>)),
});

} // namespace

// Bundles the five records in the order the Layout400 constructor takes them; the trailer is the
// shared kTrailer400.
const bk_cnab::Layout400 bk_cnab::kLayout104_400{kHeader, kDetalhe, kTrailer400, kHeaderRetorno, kDetalheRetorno};

// Hands the layout, the code "104" and the bank name to EscreveRemessa400, which fills Remessa;
// the result is true whenever that call returns.
bool TbkBanco104::GerarRemessaCNAB400(TbkCobranca& ACobranca, TStringList& Remessa) const {
  EscreveRemessa400(bk_cnab::kLayout104_400, "104", GetNomeBanco(), ACobranca, Remessa);
  return true;
}

bool TbkBanco104::LerRetornoCNAB400(TbkCobranca& ACobranca, const TbkLinhasRetorno& Retorno) const {
  // The reader is bound to ACobranca and is used only after both identity checks below pass.
  LeitorRetorno leitor(ACobranca);
  const std::string header = PrimeiroRegistroRetorno(ACobranca, Retorno, 400, laCNAB400);
  // Copy counts from 1, so positions 1 to 19 must hold the fixed text that opens kHeaderRetorno;
  // otherwise the exception names the file.
  if (Copy(header, 1, 19) != "02RETORNO01COBRANCA")
    throw Exception(ACobranca.NomeArquivo + " não é um arquivo de retorno de cobrança com layout CNAB400");
  // Positions 77 to 79 are the header's bank field; any other code is reported through Levantar
  // with this bank's code and name.
  if (Copy(header, 77, 3) != "104")
    Levantar("Este não é um retorno de cobrança do banco %s - %s", "104", GetNomeBanco());
  // The header and the details are read only after VerificarRetorno400 has been given the whole
  // return.
  VerificarRetorno400(ACobranca, Retorno);
  leitor.LerCabecalho(kHeaderRetorno, header);
  // Each detail line goes through kDetalheRetorno, so its occurrence passes through
  // LerOcorrenciaComMotivo.
  LerDetalhes400(leitor, ACobranca, Retorno, kDetalheRetorno);
  return true;
}

} // namespace kelda
