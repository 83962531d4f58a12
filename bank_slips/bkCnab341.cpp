/*
 * Defines the 400-position remittance and return records for bank 341 and drives both directions
 * through them. GerarRemessa341 writes a header, one detail line per slip and a trailer. Each
 * field's record numbers come from the slip's index: the header's is fixed at 000001, detail i
 * gets i + 2 and the trailer gets the slip count + 2. LerRetorno341 empties the slip list, checks
 * the header's identification and bank code, and reads the header into the reader's model slip.
 * LerDetalhes400 then copies the model for every detail line. The tables map commands, species and
 * occurrences to the codes the layout writes.
 */
#include "bank_slips/bkCnab341.h"

#include "bank_slips/bkTexto.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/format.h"
#include "platform/sys/strutils.h"

namespace kelda::bk_cnab {

namespace {

using enum bkAjuste;

// A command missing from this table makes Movimento raise through OcorrenciaInvalida. Reading an
// unknown code leaves the slip's command as it was.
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

// Ranges are tried in order and the first hit wins; a number in none of them, such as 4, reads as
// toRetornoOutrasOcorrencias. When writing, the first range of the occurrence gives the number,
// e.g. toRetornoLiquidado writes 6 and never 8, toRetornoDebitoTarifas writes 26, and an
// occurrence not listed writes 99.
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
void LerEspecie(bkLinha& L, std::string_view ATexto) {
  // Codes are compared as numbers, so "8" and "08" both match. For "08" the first entry gives
  // edDuplicataServico, and an unlisted code such as "10" keeps edOutros.
  TEspecieDocumento especie = edOutros;
  if (!Trim(ATexto).empty()) {
    const int numero = StrToInt(ATexto);
    for (const auto& e : kEspecies)
      if (StrToInt(e.Texto) == numero) {
        especie = e.Valor;
        break;
      }
  }
  L.T().EspecieDocumento = especie;
}

// The bank's name, fitted to the field's 15 positions as alphanumeric text.
std::string NomeBanco(bkLinha& L) {
  return L.T().Cedente.ContaBancaria.Banco.Nome();
}

// "000000" when there is no discount date.
std::string DataDesconto(bkLinha& L) {
  // A zero date becomes six zeros; any other date is written as ddmmyy.
  const TDateTime data = L.T().DataDesconto;
  return data != 0 ? FormatDateTime("ddmmyy", data) : "000000";
}

// The account is also the issuer code, and its digit the code's digit.
void LerConta(bkLinha& L, std::string_view ATexto) {
  // Read from the return, the account also becomes the issuer code, and the digit its digit, so
  // later code that reads the issuer code finds the account.
  L.T().Cedente.ContaBancaria.NumeroConta = ATexto;
  L.T().Cedente.CodigoCedente = ATexto;
}
void LerDigitoConta(bkLinha& L, std::string_view ATexto) {
  L.T().Cedente.ContaBancaria.DigitoConta = ATexto;
  L.T().Cedente.DigitoCodigoCedente = ATexto;
}

// The header takes its account and issuer values from the slip it is written with, which
// GerarRemessa341 sets to the first slip.
constexpr bkCampo kHeader[] = {
    {.Nome = "Identificação", .Inicio = 1, .Tamanho = 11, .Texto = "01REMESSA01"},
    {.Nome = "Serviço", .Inicio = 12, .Tamanho = 15, .Ajuste = Alfa, .Texto = "COBRANCA"},
    {.Nome = "Agência", .Inicio = 27, .Tamanho = 4, .Ajuste = Num, .Ref = Conta<&TbkContaBancaria::CodigoAgencia>},
    {.Nome = "Zeros", .Inicio = 31, .Tamanho = 2, .Texto = "00"},
    {.Nome = "Conta", .Inicio = 33, .Tamanho = 5, .Ajuste = Num, .Ref = Conta<&TbkContaBancaria::NumeroConta>},
    {.Nome = "Dígito da conta",
     .Inicio = 38,
     .Tamanho = 1,
     .Ajuste = Alfa,
     .Ref = Conta<&TbkContaBancaria::DigitoConta>,
     .Aparar = true},
    {.Nome = "Brancos", .Inicio = 39, .Tamanho = 8, .Ajuste = Brancos},
    {.Nome = "Nome do cedente",
     .Inicio = 47,
     .Tamanho = 30,
     .Ajuste = Alfa,
     .Ref = Ced<&TbkCedente::Nome>,
     .Aparar = true},
    {.Nome = "Banco", .Inicio = 77, .Tamanho = 3, .Ajuste = Num, .Valor = CodigoBanco, .Ler = LerCodigoBanco},
    {.Nome = "Nome do banco", .Inicio = 80, .Tamanho = 15, .Ajuste = Alfa, .Valor = NomeBanco},
    {.Nome = "Data do arquivo", .Inicio = 95, .Tamanho = 6, .Ajuste = Num, .Data = Cob<&TbkCobranca::DataArquivo>},
    {.Nome = "Brancos", .Inicio = 101, .Tamanho = 294, .Ajuste = Brancos},
    {.Nome = "Sequencial", .Inicio = 395, .Tamanho = 6, .Texto = "000001"},
};
// The build fails unless RegistroContiguo accepts the fields as a 400-position record.
static_assert(RegistroContiguo(kHeader, 400));

// One detail per slip. Its sequence number is the slip index + 2, because the header holds 1.
constexpr bkCampo kDetalhe[] = {
    {.Nome = "Tipo", .Inicio = 1, .Tamanho = 1, .Texto = "1"},
    {.Nome = "Inscrição do cedente",
     .Inicio = 2,
     .Tamanho = 2,
     .Ajuste = Num,
     .Valor = InscricaoCedente400,
     .Ler = LerInscricaoCedente400},
    {.Nome = "CPF/CNPJ do cedente", .Inicio = 4, .Tamanho = 14, .Ajuste = Num, .Ref = Ced<&TbkCedente::NumeroCPFCGC>},
    {.Nome = "Agência", .Inicio = 18, .Tamanho = 4, .Ajuste = Num, .Ref = Conta<&TbkContaBancaria::CodigoAgencia>},
    {.Nome = "Zeros", .Inicio = 22, .Tamanho = 2, .Texto = "00"},
    {.Nome = "Conta", .Inicio = 24, .Tamanho = 5, .Ajuste = Num, .Ref = Conta<&TbkContaBancaria::NumeroConta>},
    {.Nome = "Dígito da conta",
     .Inicio = 29,
     .Tamanho = 1,
     .Ajuste = Alfa,
     .Ref = Conta<&TbkContaBancaria::DigitoConta>,
     .Aparar = true},
    {.Nome = "Brancos", .Inicio = 30, .Tamanho = 8, .Ajuste = Brancos},
    {.Nome = "Seu número",
     .Inicio = 38,
     .Tamanho = 25,
     .Ajuste = Alfa,
     .Ref = Tit<&TbkTitulo::SeuNumero>,
     .Aparar = true},
    {.Nome = "Nosso número", .Inicio = 63, .Tamanho = 8, .Ajuste = Num, .Ref = Tit<&TbkTitulo::NossoNumero>},
    {.Nome = "Zeros", .Inicio = 71, .Tamanho = 13, .Ajuste = Zeros},
    {.Nome = "Carteira", .Inicio = 84, .Tamanho = 3, .Ajuste = Num, .Ref = Tit<&TbkTitulo::Carteira>},
    {.Nome = "Brancos", .Inicio = 87, .Tamanho = 21, .Ajuste = Brancos},
    {.Nome = "Carteira (código)", .Inicio = 108, .Tamanho = 1, .Texto = "I"},
    {.Nome = "Ocorrência",
     .Inicio = 109,
     .Tamanho = 2,
     .Ajuste = Num,
     .Valor = Movimento<kMovimentos>,
     .Ler = LerMovimento<kMovimentos>},
    {.Nome = "Número do documento",
     .Inicio = 111,
     .Tamanho = 10,
     .Ajuste = Alfa,
     .Ref = Tit<&TbkTitulo::NumeroDocumento>,
     .Aparar = true},
    {.Nome = "Vencimento", .Inicio = 121, .Tamanho = 6, .Ajuste = Num, .Data = Tit<&TbkTitulo::DataVencimento>},
    {.Nome = "Valor do título",
     .Inicio = 127,
     .Tamanho = 13,
     .Ajuste = Num,
     .Montante = Tit<&TbkTitulo::ValorDocumento>},
    {.Nome = "Banco", .Inicio = 140, .Tamanho = 3, .Ajuste = Num, .Valor = CodigoBanco, .Ler = LerCodigoBanco},
    {.Nome = "Zeros", .Inicio = 143, .Tamanho = 5, .Ajuste = Zeros},
    {.Nome = "Espécie", .Inicio = 148, .Tamanho = 2, .Ajuste = Num, .Valor = Especie<kEspecies>, .Ler = LerEspecie},
    {.Nome = "Aceite", .Inicio = 150, .Tamanho = 1, .Ajuste = Alfa, .Valor = Aceite, .Ler = LerAceite},
    {.Nome = "Data do documento", .Inicio = 151, .Tamanho = 6, .Ajuste = Num, .Data = Tit<&TbkTitulo::DataDocumento>},
    {.Nome = "Brancos", .Inicio = 157, .Tamanho = 4, .Ajuste = Brancos},
    {.Nome = "Juros de mora", .Inicio = 161, .Tamanho = 13, .Ajuste = Num, .Montante = Tit<&TbkTitulo::ValorMoraJuros>},
    {.Nome = "Desconto até",
     .Inicio = 174,
     .Tamanho = 6,
     .Ajuste = Num,
     .Data = Tit<&TbkTitulo::DataDesconto>,
     .Valor = DataDesconto},
    {.Nome = "Valor do desconto",
     .Inicio = 180,
     .Tamanho = 13,
     .Ajuste = Num,
     .Montante = Tit<&TbkTitulo::ValorDesconto>},
    {.Nome = "Valor do IOF", .Inicio = 193, .Tamanho = 13, .Ajuste = Num, .Montante = Tit<&TbkTitulo::ValorIOF>},
    {.Nome = "Abatimento", .Inicio = 206, .Tamanho = 13, .Ajuste = Num, .Montante = Tit<&TbkTitulo::ValorAbatimento>},
    {.Nome = "Inscrição do sacado",
     .Inicio = 219,
     .Tamanho = 2,
     .Ajuste = Num,
     .Valor = InscricaoSacado400,
     .Ler = LerInscricaoSacado400},
    {.Nome = "CPF/CNPJ do sacado", .Inicio = 221, .Tamanho = 14, .Ajuste = Num, .Ref = Sac<&TbkPessoa::NumeroCPFCGC>},
    {.Nome = "Nome do sacado",
     .Inicio = 235,
     .Tamanho = 30,
     .Ajuste = Alfa,
     .Ref = Sac<&TbkPessoa::Nome>,
     .Aparar = true},
    {.Nome = "Brancos", .Inicio = 265, .Tamanho = 10, .Ajuste = Brancos},
    {.Nome = "Endereço do sacado", .Inicio = 275, .Tamanho = 40, .Ajuste = Alfa, .Valor = EnderecoSacado},
    {.Nome = "Bairro do sacado",
     .Inicio = 315,
     .Tamanho = 12,
     .Ajuste = Alfa,
     .Ref = EndSac<&TbkEndereco::Bairro>,
     .Aparar = true},
    {.Nome = "CEP do sacado", .Inicio = 327, .Tamanho = 8, .Ajuste = EsqZeros, .Valor = CepSacado, .Ler = LerCepSacado},
    {.Nome = "Cidade do sacado",
     .Inicio = 335,
     .Tamanho = 15,
     .Ajuste = Alfa,
     .Ref = EndSac<&TbkEndereco::Cidade>,
     .Aparar = true},
    {.Nome = "UF do sacado",
     .Inicio = 350,
     .Tamanho = 2,
     .Ajuste = DirBrancos,
     .Valor = EstadoSacado,
     .Ler = LerEstadoSacado},
    {.Nome = "Brancos", .Inicio = 352, .Tamanho = 43, .Ajuste = Brancos},
    {.Nome = "Sequencial", .Inicio = 395, .Tamanho = 6, .Ajuste = Num, .Valor = Sequencia<2>},
};
// The build fails unless RegistroContiguo accepts the detail as a 400-position record.
static_assert(RegistroContiguo(kDetalhe, 400));

// With 3 slips the header is 1, the details 2 to 4, and the trailer 5, since its index is the slip
// count.
constexpr bkCampo kTrailer[] = {
    {.Nome = "Tipo", .Inicio = 1, .Tamanho = 1, .Texto = "9"},
    {.Nome = "Brancos", .Inicio = 2, .Tamanho = 393, .Ajuste = Brancos},
    {.Nome = "Sequencial", .Inicio = 395, .Tamanho = 6, .Ajuste = Num, .Valor = Sequencia<2>},
};
// The build fails unless RegistroContiguo accepts the trailer as a 400-position record.
static_assert(RegistroContiguo(kTrailer, 400));

// The return's records as the reader takes them; the positions it does not read are blanks.
constexpr bkCampo kHeaderRetorno[] = {
    {.Nome = "Identificação", .Inicio = 1, .Tamanho = 19, .Texto = "02RETORNO01COBRANCA"},
    {.Nome = "Brancos", .Inicio = 20, .Tamanho = 27, .Ajuste = Brancos},
    {.Nome = "Nome do cedente",
     .Inicio = 47,
     .Tamanho = 30,
     .Ajuste = Alfa,
     .Ref = Ced<&TbkCedente::Nome>,
     .Aparar = true},
    {.Nome = "Banco", .Inicio = 77, .Tamanho = 3, .Ajuste = Num, .Valor = CodigoBanco, .Ler = LerCodigoBanco},
    {.Nome = "Brancos", .Inicio = 80, .Tamanho = 15, .Ajuste = Brancos},
    {.Nome = "Data do arquivo", .Inicio = 95, .Tamanho = 6, .Ajuste = Num, .Data = Cob<&TbkCobranca::DataArquivo>},
    {.Nome = "Brancos", .Inicio = 101, .Tamanho = 8, .Ajuste = Brancos},
    {.Nome = "Número do arquivo",
     .Inicio = 109,
     .Tamanho = 5,
     .Ajuste = Num,
     .Numero = Cob<&TbkCobranca::NumeroArquivo>,
     .Aparar = true},
    {.Nome = "Brancos", .Inicio = 114, .Tamanho = 287, .Ajuste = Brancos},
};
// The build fails unless RegistroContiguo accepts the return header as a 400-position record.
static_assert(RegistroContiguo(kHeaderRetorno, 400));

// Each detail line is read into a copy of the model. The record has no payer registration field,
// so the payer's type stays as set on the model.
constexpr bkCampo kDetalheRetorno[] = {
    {.Nome = "Tipo", .Inicio = 1, .Tamanho = 1, .Texto = "1"},
    {.Nome = "Inscrição do cedente",
     .Inicio = 2,
     .Tamanho = 2,
     .Ajuste = Num,
     .Valor = InscricaoCedente400,
     .Ler = LerInscricaoCedente400},
    {.Nome = "CPF/CNPJ do cedente", .Inicio = 4, .Tamanho = 14, .Ajuste = Num, .Ref = Ced<&TbkCedente::NumeroCPFCGC>},
    {.Nome = "Agência", .Inicio = 18, .Tamanho = 4, .Ajuste = Num, .Ref = Conta<&TbkContaBancaria::CodigoAgencia>},
    {.Nome = "Brancos", .Inicio = 22, .Tamanho = 2, .Ajuste = Brancos},
    {.Nome = "Conta",
     .Inicio = 24,
     .Tamanho = 5,
     .Ajuste = Num,
     .Ref = Conta<&TbkContaBancaria::NumeroConta>,
     .Ler = LerConta},
    {.Nome = "Dígito da conta",
     .Inicio = 29,
     .Tamanho = 1,
     .Ajuste = Alfa,
     .Ref = Conta<&TbkContaBancaria::DigitoConta>,
     .Ler = LerDigitoConta},
    {.Nome = "Brancos", .Inicio = 30, .Tamanho = 8, .Ajuste = Brancos},
    {.Nome = "Seu número", .Inicio = 38, .Tamanho = 25, .Ajuste = Alfa, .Ref = Tit<&TbkTitulo::SeuNumero>},
    {.Nome = "Nosso número", .Inicio = 63, .Tamanho = 8, .Ajuste = Num, .Ref = Tit<&TbkTitulo::NossoNumero>},
    {.Nome = "Brancos", .Inicio = 71, .Tamanho = 12, .Ajuste = Brancos},
    {.Nome = "Carteira", .Inicio = 83, .Tamanho = 3, .Ajuste = Num, .Ref = Tit<&TbkTitulo::Carteira>},
    {.Nome = "Brancos", .Inicio = 86, .Tamanho = 23, .Ajuste = Brancos},
    {.Nome = "Ocorrência",
     .Inicio = 109,
     .Tamanho = 2,
     .Ajuste = Num,
     .Valor = OcorrenciaRetorno<kOcorrenciasRetorno, 99>,
     .Ler = LerOcorrenciaRetorno<kOcorrenciasRetorno>},
    {.Nome = "Brancos", .Inicio = 111, .Tamanho = 42, .Ajuste = Brancos},
    {.Nome = "Valor do título",
     .Inicio = 153,
     .Tamanho = 13,
     .Ajuste = Num,
     .Montante = Tit<&TbkTitulo::ValorDocumento>},
    {.Nome = "Brancos", .Inicio = 166, .Tamanho = 8, .Ajuste = Brancos},
    {.Nome = "Espécie", .Inicio = 174, .Tamanho = 2, .Ajuste = Num, .Valor = Especie<kEspecies>, .Ler = LerEspecie},
    {.Nome = "Despesa de cobrança",
     .Inicio = 176,
     .Tamanho = 13,
     .Ajuste = Num,
     .Montante = Tit<&TbkTitulo::ValorDespesaCobranca>},
    {.Nome = "Brancos", .Inicio = 189, .Tamanho = 26, .Ajuste = Brancos},
    {.Nome = "Valor do IOF", .Inicio = 215, .Tamanho = 13, .Ajuste = Num, .Montante = Tit<&TbkTitulo::ValorIOF>},
    {.Nome = "Abatimento", .Inicio = 228, .Tamanho = 13, .Ajuste = Num, .Montante = Tit<&TbkTitulo::ValorAbatimento>},
    {.Nome = "Desconto", .Inicio = 241, .Tamanho = 13, .Ajuste = Num, .Montante = Tit<&TbkTitulo::ValorDesconto>},
    {.Nome = "Brancos", .Inicio = 254, .Tamanho = 13, .Ajuste = Brancos},
    {.Nome = "Juros de mora", .Inicio = 267, .Tamanho = 13, .Ajuste = Num, .Montante = Tit<&TbkTitulo::ValorMoraJuros>},
    {.Nome = "Outros créditos",
     .Inicio = 280,
     .Tamanho = 13,
     .Ajuste = Num,
     .Montante = Tit<&TbkTitulo::ValorOutrosCreditos>,
     .Aparar = true},
    {.Nome = "Brancos", .Inicio = 293, .Tamanho = 3, .Ajuste = Brancos},
    {.Nome = "Data do crédito", .Inicio = 296, .Tamanho = 6, .Ajuste = Num, .Data = Tit<&TbkTitulo::DataCredito>},
    {.Nome = "Brancos", .Inicio = 302, .Tamanho = 23, .Ajuste = Brancos},
    {.Nome = "Nome do sacado", .Inicio = 325, .Tamanho = 30, .Ajuste = Alfa, .Ref = Sac<&TbkPessoa::Nome>},
    {.Nome = "Brancos", .Inicio = 355, .Tamanho = 46, .Ajuste = Brancos},
};
// The build fails unless RegistroContiguo accepts the return detail as a 400-position record.
static_assert(RegistroContiguo(kDetalheRetorno, 400));

} // namespace

// The five records of this bank, gathered for code that works on any 400-position layout.
const Layout400 kLayout341{kHeader, kDetalhe, kTrailer, kHeaderRetorno, kDetalheRetorno};

// Remessa is cleared before any line is written. A slip of another bank raises after the header
// and the earlier details are already in Remessa. On success it always returns true.
bool GerarRemessa341(std::string_view ACodigo, std::string_view ANome, TbkCobranca& ACobranca, TStringList& Remessa) {
  Remessa.Clear();
  TbkTituloList& titulos = ACobranca.Titulos();
  Remessa.Add(EscreverRegistro(kHeader, {&ACobranca, &titulos.Items(0), 0}));
  for (int i = 0; i < titulos.Count(); ++i) {
    TbkTitulo& titulo = titulos.Items(i);
    // The slip's bank code is zero-filled to three characters before comparing, e.g. "341" must
    // match ACodigo exactly.
    if (AjustarTexto(titulo.Cedente.ContaBancaria.Banco.Codigo(), 3) != ACodigo)
      Levantar("Titulo não pertence ao banco %s - %s", ACodigo, ANome);
    Remessa.Add(EscreverRegistro(kDetalhe, {&ACobranca, &titulo, i}));
  }
  // The trailer is written without a slip. Its fields use only fixed text and the index, which
  // here is the slip count.
  Remessa.Add(EscreverRegistro(kTrailer, {&ACobranca, nullptr, titulos.Count()}));
  return true;
}

bool LerRetorno341(std::string_view ACodigo, std::string_view ANome, TbkCobranca& ACobranca,
                   const TStringList& Retorno) {
  LeitorRetorno leitor(ACobranca);
  // The list is emptied before any check, so a rejected file leaves no slips.
  ACobranca.Titulos().Clear();
  if (Retorno.Count() == 0)
    throw Exception("O retorno está vazio. Não há dados para processar");
  const std::string& header = Retorno[0];
  // Copy counts from position 1, so this checks positions 1 to 19, and the next check positions 77
  // to 79 for the bank code.
  if (Copy(header, 1, 19) != "02RETORNO01COBRANCA")
    throw Exception(ACobranca.NomeArquivo + " não é um arquivo de retorno de cobrança");
  if (Copy(header, 77, 3) != ACodigo)
    Levantar("Este não é um retorno de cobrança do banco %s - %s", ACodigo, ANome);
  LerRegistro(kHeaderRetorno, header, leitor.Cabecalho());
  // This is set after the header is read, so every slip copied from the model starts with the
  // payer as tiOutro.
  leitor.Modelo().Sacado.TipoInscricao = tiOutro;
  // The first line is the header, already read. The last line is the trailer and is not read, and
  // only lines starting with "1" become slips.
  LerDetalhes400(leitor, ACobranca, Retorno, kDetalheRetorno);
  return true;
}

} // namespace kelda::bk_cnab
