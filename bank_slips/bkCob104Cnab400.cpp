// Bank 104's 400-position remittance, which registers every slip with fixed codes, and its return with a
// three-digit occurrence per detail.

#include "bank_slips/bkCnab104.h"
#include "bank_slips/bkCob104.h"
#include "bank_slips/bkTexto.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/format.h"
#include "platform/sys/strutils.h"

namespace kelda {

namespace {

using namespace bk_cnab;
using enum bkAjuste;

// Maps a return detail's three-digit occurrence code to the slip's return kind. Each entry is a
// range with both ends included, so {6, 12, ...} covers 6 through 12. One kind may own several
// ranges, as Baixado does for 2 and for 23 to 24. LerOcorrenciaRetorno reads through this table
// and OcorrenciaRetorno writes from it.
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
std::string SoRegistro(bkLinha& L) {
  // The slip's TipoOcorrencia is only checked, never translated: anything but toRemessaRegistrar
  // goes to OcorrenciaInvalida, and if that call returns, the field still gets "01".
  if (L.T().TipoOcorrencia != toRemessaRegistrar)
    OcorrenciaInvalida(L.T());
  return "01";
}

// The code read is kept as the rejection reason too.
void LerOcorrenciaComMotivo(bkLinha& L, std::string_view ATexto) {
  // The kind is resolved from the table first, and then the raw text is copied.
  // MotivoRejeicaoComando therefore keeps the code exactly as read, leading zeros included, so
  // "099" stays "099".
  LerOcorrenciaRetorno<kOcorrenciasRetorno>(L, ATexto);
  L.T().MotivoRejeicaoComando = ATexto;
}

// The remittance header is written once, from the first slip with index 0. Fields with only Texto
// are Fixo and go out as they stand, so "01REMESSA01" and the sequence "000001" never change.
// Serviço and Nome do banco pair Texto with Alfa, so their text is fitted to 15 positions with
// blanks. Agência and Conta are right-aligned with zeros, so account "12345" becomes
// "00000012345".
constexpr bkCampo kHeader[] = {
    {.Nome = "Identificação", .Inicio = 1, .Tamanho = 11, .Texto = "01REMESSA01"},
    {.Nome = "Serviço", .Inicio = 12, .Tamanho = 15, .Ajuste = Alfa, .Texto = "COBRANCA"},
    {.Nome = "Agência", .Inicio = 27, .Tamanho = 4, .Ajuste = Num, .Ref = Conta<&TbkContaBancaria::CodigoAgencia>},
    {.Nome = "Conta", .Inicio = 31, .Tamanho = 11, .Ajuste = Num, .Ref = Conta<&TbkContaBancaria::NumeroConta>},
    {.Nome = "Dígito da conta",
     .Inicio = 42,
     .Tamanho = 1,
     .Ajuste = Alfa,
     .Ref = Conta<&TbkContaBancaria::DigitoConta>,
     .Aparar = true},
    {.Nome = "Brancos", .Inicio = 43, .Tamanho = 4, .Ajuste = Brancos},
    {.Nome = "Nome do cedente",
     .Inicio = 47,
     .Tamanho = 30,
     .Ajuste = Alfa,
     .Ref = Ced<&TbkCedente::Nome>,
     .Aparar = true},
    {.Nome = "Banco", .Inicio = 77, .Tamanho = 3, .Ajuste = Num, .Valor = CodigoBanco, .Ler = LerCodigoBanco},
    {.Nome = "Nome do banco", .Inicio = 80, .Tamanho = 15, .Ajuste = Alfa, .Texto = "C ECON FEDERAL"},
    {.Nome = "Data do arquivo", .Inicio = 95, .Tamanho = 6, .Ajuste = Num, .Data = Cob<&TbkCobranca::DataArquivo>},
    {.Nome = "Brancos", .Inicio = 101, .Tamanho = 289, .Ajuste = Brancos},
    {.Nome = "Número do arquivo",
     .Inicio = 390,
     .Tamanho = 5,
     .Ajuste = Num,
     .Numero = Cob<&TbkCobranca::NumeroArquivo>},
    {.Nome = "Sequencial", .Inicio = 395, .Tamanho = 6, .Texto = "000001"},
};
// The build fails unless the fields run from 1 to 400 with no gap or overlap. The last field ends
// at 395 + 6 - 1 = 400, so widening one field means shifting every later Inicio and shrinking a
// Brancos field.
static_assert(RegistroContiguo(kHeader, 400));

// One detail is written per slip. Interest, discount, IOF, rebate and fine go out as zeros
// whatever the slip holds. The check digit at 73 is computed by the slip rather than stored, and
// Mensagem is the text of Instrucoes. Número do documento repeats SeuNumero in 10 positions, and
// its Ler does nothing, so reading this table keeps the value taken from position 38. The CEP is
// padded with zeros on the right, and the UF with blanks on the left.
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
    {.Nome = "Conta", .Inicio = 22, .Tamanho = 11, .Ajuste = Num, .Ref = Conta<&TbkContaBancaria::NumeroConta>},
    {.Nome = "Dígito da conta",
     .Inicio = 33,
     .Tamanho = 1,
     .Ajuste = Alfa,
     .Ref = Conta<&TbkContaBancaria::DigitoConta>,
     .Aparar = true},
    {.Nome = "Brancos", .Inicio = 34, .Tamanho = 2, .Ajuste = Brancos},
    {.Nome = "Taxa de permanência", .Inicio = 36, .Tamanho = 2, .Texto = "00"},
    {.Nome = "Seu número",
     .Inicio = 38,
     .Tamanho = 25,
     .Ajuste = Alfa,
     .Ref = Tit<&TbkTitulo::SeuNumero>,
     .Aparar = true},
    {.Nome = "Nosso número", .Inicio = 63, .Tamanho = 10, .Ajuste = Num, .Ref = Tit<&TbkTitulo::NossoNumero>},
    {.Nome = "Dígito do nosso número",
     .Inicio = 73,
     .Tamanho = 1,
     .Ajuste = Num,
     .Valor = [](bkLinha& L) { return L.T().CalcularDigitoNossoNumero(); }},
    {.Nome = "Brancos", .Inicio = 74, .Tamanho = 3, .Ajuste = Brancos},
    {.Nome = "Mensagem",
     .Inicio = 77,
     .Tamanho = 30,
     .Ajuste = Alfa,
     .Valor = [](bkLinha& L) { return L.T().Instrucoes.Text(); }},
    {.Nome = "Carteira", .Inicio = 107, .Tamanho = 2, .Ajuste = Num, .Ref = Tit<&TbkTitulo::Carteira>},
    {.Nome = "Ocorrência", .Inicio = 109, .Tamanho = 2, .Ajuste = Num, .Valor = SoRegistro},
    {.Nome = "Número do documento",
     .Inicio = 111,
     .Tamanho = 10,
     .Ajuste = Alfa,
     .Ref = Tit<&TbkTitulo::SeuNumero>,
     .Ler = [](bkLinha&, std::string_view) {}},
    {.Nome = "Vencimento", .Inicio = 121, .Tamanho = 6, .Ajuste = Num, .Data = Tit<&TbkTitulo::DataVencimento>},
    {.Nome = "Valor do título",
     .Inicio = 127,
     .Tamanho = 13,
     .Ajuste = Num,
     .Montante = Tit<&TbkTitulo::ValorDocumento>},
    {.Nome = "Banco", .Inicio = 140, .Tamanho = 3, .Ajuste = Num, .Valor = CodigoBanco, .Ler = LerCodigoBanco},
    {.Nome = "Agência cobradora", .Inicio = 143, .Tamanho = 5, .Ajuste = Zeros},
    {.Nome = "Espécie", .Inicio = 148, .Tamanho = 2, .Texto = "09"},
    {.Nome = "Aceite", .Inicio = 150, .Tamanho = 1, .Texto = "N"},
    {.Nome = "Data do documento", .Inicio = 151, .Tamanho = 6, .Ajuste = Num, .Data = Tit<&TbkTitulo::DataDocumento>},
    {.Nome = "Brancos", .Inicio = 157, .Tamanho = 4, .Ajuste = Brancos},
    {.Nome = "Juros de mora", .Inicio = 161, .Tamanho = 13, .Ajuste = Zeros},
    {.Nome = "Desconto até", .Inicio = 174, .Tamanho = 6, .Ajuste = Zeros},
    {.Nome = "Valor do desconto", .Inicio = 180, .Tamanho = 13, .Ajuste = Zeros},
    {.Nome = "Valor do IOF", .Inicio = 193, .Tamanho = 13, .Ajuste = Zeros},
    {.Nome = "Abatimento", .Inicio = 206, .Tamanho = 13, .Ajuste = Zeros},
    {.Nome = "Inscrição do sacado",
     .Inicio = 219,
     .Tamanho = 2,
     .Ajuste = Num,
     .Valor = InscricaoSacado400,
     .Ler = LerInscricaoSacado400},
    {.Nome = "CPF/CNPJ do sacado", .Inicio = 221, .Tamanho = 14, .Ajuste = Num, .Ref = Sac<&TbkPessoa::NumeroCPFCGC>},
    {.Nome = "Nome do sacado",
     .Inicio = 235,
     .Tamanho = 40,
     .Ajuste = Alfa,
     .Ref = Sac<&TbkPessoa::Nome>,
     .Aparar = true},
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
    {.Nome = "Data da multa", .Inicio = 352, .Tamanho = 6, .Ajuste = Zeros},
    {.Nome = "Valor da multa", .Inicio = 358, .Tamanho = 10, .Ajuste = Zeros},
    {.Nome = "Sacador/avalista", .Inicio = 368, .Tamanho = 22, .Ajuste = Brancos},
    {.Nome = "Instrução", .Inicio = 390, .Tamanho = 4, .Texto = "0000"},
    {.Nome = "Moeda", .Inicio = 394, .Tamanho = 1, .Texto = "1"},
    {.Nome = "Sequencial", .Inicio = 395, .Tamanho = 6, .Ajuste = Num, .Valor = Sequencia<2>},
};
// A field inserted here must shift the starts of the fields after it, or this check fails.
static_assert(RegistroContiguo(kDetalhe, 400));

// The trailer holds only its type "9", blanks and the sequence, with no totals. It is written with
// no slip, so none of its fields may call T().
constexpr bkCampo kTrailer[] = {
    {.Nome = "Tipo", .Inicio = 1, .Tamanho = 1, .Texto = "9"},
    {.Nome = "Brancos", .Inicio = 2, .Tamanho = 393, .Ajuste = Brancos},
    {.Nome = "Sequencial", .Inicio = 395, .Tamanho = 6, .Ajuste = Num, .Valor = Sequencia<2>},
};
static_assert(RegistroContiguo(kTrailer, 400));

// The return header is used only for reading. The reader skips fields with just Texto or Brancos,
// so the identification at position 1 is not checked here; LerRetornoCNAB400 compares it itself.
// Número do arquivo is trimmed before StrToInt.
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
    {.Nome = "Brancos", .Inicio = 101, .Tamanho = 289, .Ajuste = Brancos},
    {.Nome = "Número do arquivo",
     .Inicio = 390,
     .Tamanho = 5,
     .Ajuste = Num,
     .Numero = Cob<&TbkCobranca::NumeroArquivo>,
     .Aparar = true},
    {.Nome = "Brancos", .Inicio = 395, .Tamanho = 6, .Ajuste = Brancos},
};
static_assert(RegistroContiguo(kHeaderRetorno, 400));

// The return detail is read into one slip per line. Its occurrence at 80 is three digits wide,
// unlike the two-digit command of the remittance. Amounts are read as whole cents, so
// "0000000012345" becomes 123.45. Fields without Aparar, such as Seu número, Dígito da conta and
// Nome do sacado, keep whatever blanks fill their positions.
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
    {.Nome = "Conta", .Inicio = 22, .Tamanho = 11, .Ajuste = Num, .Ref = Conta<&TbkContaBancaria::NumeroConta>},
    {.Nome = "Dígito da conta",
     .Inicio = 33,
     .Tamanho = 1,
     .Ajuste = Alfa,
     .Ref = Conta<&TbkContaBancaria::DigitoConta>},
    {.Nome = "Brancos", .Inicio = 34, .Tamanho = 4, .Ajuste = Brancos},
    {.Nome = "Seu número", .Inicio = 38, .Tamanho = 25, .Ajuste = Alfa, .Ref = Tit<&TbkTitulo::SeuNumero>},
    {.Nome = "Nosso número", .Inicio = 63, .Tamanho = 10, .Ajuste = Num, .Ref = Tit<&TbkTitulo::NossoNumero>},
    {.Nome = "Brancos", .Inicio = 73, .Tamanho = 7, .Ajuste = Brancos},
    {.Nome = "Ocorrência",
     .Inicio = 80,
     .Tamanho = 3,
     .Ajuste = Num,
     .Valor = OcorrenciaRetorno<kOcorrenciasRetorno, 0>,
     .Ler = LerOcorrenciaComMotivo},
    {.Nome = "Brancos", .Inicio = 83, .Tamanho = 24, .Ajuste = Brancos},
    {.Nome = "Carteira", .Inicio = 107, .Tamanho = 2, .Ajuste = Num, .Ref = Tit<&TbkTitulo::Carteira>},
    {.Nome = "Brancos", .Inicio = 109, .Tamanho = 44, .Ajuste = Brancos},
    {.Nome = "Valor do título",
     .Inicio = 153,
     .Tamanho = 13,
     .Ajuste = Num,
     .Montante = Tit<&TbkTitulo::ValorDocumento>},
    {.Nome = "Brancos", .Inicio = 166, .Tamanho = 10, .Ajuste = Brancos},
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
    {.Nome = "Brancos", .Inicio = 293, .Tamanho = 1, .Ajuste = Brancos},
    {.Nome = "Data do crédito", .Inicio = 294, .Tamanho = 6, .Ajuste = Num, .Data = Tit<&TbkTitulo::DataCredito>},
    {.Nome = "Brancos", .Inicio = 300, .Tamanho = 25, .Ajuste = Brancos},
    {.Nome = "Nome do sacado", .Inicio = 325, .Tamanho = 30, .Ajuste = Alfa, .Ref = Sac<&TbkPessoa::Nome>},
    {.Nome = "Brancos", .Inicio = 355, .Tamanho = 46, .Ajuste = Brancos},
};
static_assert(RegistroContiguo(kDetalheRetorno, 400));

} // namespace

// Bundles the five tables in this order: remittance header, detail, trailer, return header, return
// detail.
const bk_cnab::Layout400 bk_cnab::kLayout104_400{kHeader, kDetalhe, kTrailer, kHeaderRetorno, kDetalheRetorno};

// Rebuilds Remessa from scratch. It writes the header from the component and the first slip, then
// one detail per slip in list order, then the trailer.
bool TbkBanco104::GerarRemessaCNAB400(TbkCobranca& ACobranca, TStringList& Remessa) const {
  Remessa.Clear();
  TbkTituloList& titulos = ACobranca.Titulos();
  // The header is built with the first slip and index 0, so the slip list must hold at least one
  // entry.
  Remessa.Add(EscreverRegistro(kHeader, {&ACobranca, &titulos.Items(0), 0}));
  for (int i = 0; i < titulos.Count(); ++i) {
    TbkTitulo& titulo = titulos.Items(i);
    // The bank code is fitted to three digits the way Num fields are, keeping the last characters,
    // so "0104" and "104" both pass. The check runs per slip, so if Levantar raises, Remessa
    // already holds the header and the earlier details.
    if (AjustarTexto(titulo.Cedente.ContaBancaria.Banco.Codigo(), 3) != "104")
      Levantar("Titulo não pertence ao banco %s - %s", "104", GetNomeBanco());
    Remessa.Add(EscreverRegistro(kDetalhe, {&ACobranca, &titulo, i}));
  }
  // The trailer's Indice is the slip count, one past the last detail's index.
  Remessa.Add(EscreverRegistro(kTrailer, {&ACobranca, nullptr, titulos.Count()}));
  return true;
}

bool TbkBanco104::LerRetornoCNAB400(TbkCobranca& ACobranca, const TStringList& Retorno) const {
  LeitorRetorno leitor(ACobranca);
  // The slip list is emptied before any check, so a rejected file leaves the component with no
  // slips.
  ACobranca.Titulos().Clear();
  if (Retorno.Count() == 0)
    throw Exception("O retorno está vazio. Não há dados para processar");
  const std::string& header = Retorno[0];
  const int tamanho = Length(header);
  // Only the first line's width is checked here.
  if (tamanho != 400) {
    // On a wrong width, LayoutArquivo becomes laOutro. It becomes laCNAB400 as soon as the width
    // is 400, so a 400-wide file that then fails the identification or bank check still reports
    // laCNAB400.
    ACobranca.LayoutArquivo = laOutro;
    throw Exception("Tamanho de registro diferente de 400 bytes. Tamanho = " + std::to_string(tamanho) + " bytes");
  }
  ACobranca.LayoutArquivo = laCNAB400;
  // Copy counts from 1, so this compares positions 1 to 19, the fixed text that kHeaderRetorno
  // describes but does not check.
  if (Copy(header, 1, 19) != "02RETORNO01COBRANCA")
    throw Exception(ACobranca.NomeArquivo + " não é um arquivo de retorno de cobrança com layout CNAB400");
  // The bank code sits at positions 77 to 79, the Banco field of kHeaderRetorno.
  if (Copy(header, 77, 3) != "104")
    Levantar("Este não é um retorno de cobrança do banco %s - %s", "104", GetNomeBanco());
  // The header fields go into the reader's header target before the detail lines are read with
  // kDetalheRetorno.
  LerRegistro(kHeaderRetorno, header, leitor.Cabecalho());
  LerDetalhes400(leitor, ACobranca, Retorno, kDetalheRetorno);
  return true;
}

} // namespace kelda
