// The collection component's plain-text report: the file data, then every slip with its occurrence, its
// dates and amounts, the credit it gives and its two parties.

#include <array>
#include <utility>

#include "bank_slips/model/bkCampos.h"
#include "bank_slips/model/bkCobranca.h"
#include "bank_slips/model/bkTexto.h"
#include "platform/sys/format.h"
#include "platform/sys/strutils.h"

namespace kelda {

namespace {

// Maps each occurrence code to its report text; TextoOcorrencia scans it in order, so an
// occurrence absent from the table gets the fallback text rather than an error.
constexpr std::array<std::pair<TTipoOcorrencia, const char*>, 54> kOcorrencias{{
    {toRemessaRegistrar, "Registrar o título no banco"},
    {toRemessaBaixar, "Baixar o título no banco"},
    {toRemessaDebitarEmConta, "Debitar em conta"},
    {toRemessaConcederAbatimento, "Conceder abatimento"},
    {toRemessaCancelarAbatimento, "Cancelar abatimento"},
    {toRemessaConcederDesconto, "Conceder desconto"},
    {toRemessaCancelarDesconto, "Cancelar desconto"},
    {toRemessaAlterarVencimento, "Alterar vencimento"},
    {toRemessaProtestar, "Protestar o título"},
    {toRemessaCancelarInstrucaoProtesto, "Cancelar instrução de protesto"},
    {toRemessaDispensarJuros, "Dispensar juros"},
    {toRemessaAlterarNomeEnderecoSacado, "Alterar nome e endereço do sacado"},
    {toRemessaOutrasOcorrencias, "Outras ocorrências de remessa"},
    {toRetornoRegistroConfirmado, "Registro do título foi confirmado"},
    {toRetornoRegistroRecusado, "Registro do título foi recusado"},
    {toRetornoComandoRecusado, "Comando recusado"},
    {toRetornoLiquidado, "O título foi liquidado"},
    {toRetornoBaixado, "O título foi baixado"},
    {toRetornoRecebimentoInstrucaoBaixar, "Recebimento de instrução para baixar título"},
    {toRetornoBaixaOuLiquidacaoEstornada, "Baixa / liquidação estornada"},
    {toRetornoTituloEmSer, "Título em ser"},
    {toRetornoRecebimentoInstrucaoConcederAbatimento, "Recebimento de instrução para conceder abatimento"},
    {toRetornoAbatimentoConcedido, "Abatimento concedido"},
    {toRetornoRecebimentoInstrucaoCancelarAbatimento, "Recebimento de instrução para cancelar abatimento"},
    {toRetornoAbatimentoCancelado, "Abatimento cancelado"},
    {toRetornoRecebimentoInstrucaoConcederDesconto, "Recebimento de instrução para conceder desconto"},
    {toRetornoDescontoConcedido, "Desconto concedido"},
    {toRetornoRecebimentoInstrucaoCancelarDesconto, "Recebimento de instrução para cancelar desconto"},
    {toRetornoDescontoCancelado, "Desconto cancelado"},
    {toRetornoRecebimentoInstrucaoAlterarDados, "Recebimento de instrução para alterar dados"},
    {toRetornoDadosAlterados, "Dados alterados"},
    {toRetornoRecebimentoInstrucaoAlterarVencimento, "Recebimento de instrução para alterar vencimento"},
    {toRetornoVencimentoAlterado, "Vencimento alterado"},
    {toRetornoRecebimentoInstrucaoProtestar, "Recebimento de instrução para protestar título"},
    {toRetornoProtestado, "Título protestado"},
    {toRetornoRecebimentoInstrucaoSustarProtesto, "Recebimento de instrução para sustar protesto"},
    {toRetornoProtestoSustado, "Protesto sustado"},
    {toRetornoDebitoEmConta, "Debitado em conta"},
    {toRetornoRecebimentoInstrucaoAlterarNomeSacado, "Recebimento de instrução para alterar nome do sacado"},
    {toRetornoNomeSacadoAlterado, "Nome do sacado alterado"},
    {toRetornoRecebimentoInstrucaoAlterarEnderecoSacado, "Recebimento instrução para alterar endereço do sacado"},
    {toRetornoEnderecoSacadoAlterado, "Endereço do sacado alterado"},
    {toRetornoEncaminhadoACartorio, "Título encaminhado para cartório"},
    {toRetornoRetiradoDeCartorio, "Título retirado do cartório"},
    {toRetornoRecebimentoInstrucaoDispensarJuros, "Recebimento de instrucão para dispensar juros"},
    {toRetornoJurosDispensados, "Juros dispensados"},
    {toRetornoManutencaoTituloVencido, "Manutenção de título vencido"},
    {toRetornoRecebimentoInstrucaoAlterarTipoCobranca, "Recebimento de instrução para alterar tipo de cobrança"},
    {toRetornoTipoCobrancaAlterado, "Tipo de cobrança alterado"},
    {toRetornoDespesasProtesto, "Despesas com protesto"},
    {toRetornoDespesasSustacaoProtesto, "Despesas com sustação de protesto"},
    {toRetornoProtestoOuSustacaoEstornado, "Protesto ou sustação estornado"},
    {toRetornoDebitoTarifas, "Débito de tarifas"},
    {toRetornoOutrasOcorrencias, "Outra ocorrência de retorno"},
}};

// Both arrays are indexed directly by LayoutArquivo and TipoMovimento in RelatorioArquivo, so each
// position must hold the text of the enumerator with that value.
constexpr std::array<const char*, 3> kLayouts{"CNAB240", "CNAB400", "Outro"};
constexpr std::array<const char*, 5> kMovimentos{"Remessa", "Retorno", "Remessa - Teste", "Retorno - Teste", "Outro"};

// Linear search; the first entry with a matching code wins. Any code not listed, including one
// added to the enumeration later, is reported as an unidentified occurrence.
std::string TextoOcorrencia(TTipoOcorrencia AOcorrencia) {
  for (const auto& [ocorrencia, texto] : kOcorrencias)
    if (ocorrencia == AOcorrencia)
      return texto;
  return "Outra ocorrência não identificada";
}

std::string Data(TDateTime AData) {
  return DateToStr(AData);
}

// Thousands grouped and two decimals, e.g. 1234.5 prints as 1,234.50 when the separators are comma
// and point.
std::string Valor(Currency AValor) {
  return FormatCurr("#,##0.00", AValor);
}

// Blank-only text counts as empty, so the space padding that fixed-width records leave in a field
// does not produce a line.
bool Preenchido(std::string_view ATexto) {
  return !Trim(ATexto).empty();
}

using bk_campos::Positivo;

// Adds the line of a date that is set, or of an amount that is positive.
void LinhaData(TStringList& ALinhas, const char* ARotulo, TDateTime AData) {
  // A zero date means no date was set or read, so the line is left out.
  if (AData != 0)
    ALinhas.Add(ARotulo + Data(AData));
}

void LinhaValor(TStringList& ALinhas, const char* ARotulo, Currency AValor) {
  if (Positivo(AValor))
    ALinhas.Add(ARotulo + Valor(AValor));
}

void LinhasPessoa(TStringList& ALinhas, const TbkPessoa& APessoa) {
  // The inscription type picks the mask for the number: the CPF mask for individuals and the CNPJ
  // mask for companies. Any other type prints the number as stored.
  switch (APessoa.TipoInscricao) {
  case tiPessoaFisica:
    ALinhas.Add(" Nome / CPF      : " + APessoa.Nome + " / " +
                AplicarMascara(APessoa.NumeroCPFCGC, "!###\\.###\\.###\\.###\\-##;0; "));
    break;
  case tiPessoaJuridica:
    ALinhas.Add(" Nome / CNPJ     : " + APessoa.Nome + " / " +
                AplicarMascara(APessoa.NumeroCPFCGC, "!##\\.###\\.###\\/####\\-##;0; "));
    break;
  default:
    ALinhas.Add(" Nome / Inscrição: " + APessoa.Nome + " / " + APessoa.NumeroCPFCGC);
    break;
  }
  const TbkEndereco& e = APessoa.Endereco;
  // All address parts are joined first, so the line appears when any one of them is non-blank. The
  // separators are then printed even for the parts that are empty, and the postal code is masked
  // as #####-##.
  if (Preenchido(e.Rua + e.Numero + e.Complemento + e.Bairro + e.Cidade + e.Estado.str() + e.CEP.str()))
    ALinhas.Add(" Endereço        : " + e.Rua + " " + e.Numero + " " + e.Complemento + " - " + e.Bairro + " - " +
                e.Cidade + " - " + e.Estado.str() + " - " + AplicarMascara(e.CEP.str(), "#####\\-##;0; "));
  const TbkContaBancaria& conta = APessoa.ContaBancaria;
  // The bank line appears only when the account has a bank code. Agency, account and digit are
  // trimmed of their padding.
  if (!conta.Banco.Codigo().empty())
    ALinhas.Add(" Banco/Ag./Conta : " + conta.Banco.Codigo() + "-" + conta.Banco.Digito() + " - " + conta.Banco.Nome() +
                " / " + Trim(conta.CodigoAgencia) + " / " + Trim(conta.NumeroConta) + "-" + Trim(conta.DigitoConta));
}

// Each slip begins with a blank line and ends with a blank line and 80 dashes. Between them, most
// lines appear only when their value is filled, set or positive.
void LinhasTitulo(TStringList& ALinhas, const TbkTitulo& t) {
  ALinhas.Add("");
  ALinhas.Add("Tipo ocorrência  : " + TextoOcorrencia(t.TipoOcorrencia));
  if (Preenchido(t.MotivoRejeicaoComando))
    ALinhas.Add("Motivo rejeição  : " + t.MotivoRejeicaoComando);
  if (Preenchido(t.SeuNumero))
    ALinhas.Add("Seu número       : " + t.SeuNumero);
  if (Preenchido(t.NossoNumero))
    ALinhas.Add("Nosso número     : " + t.NossoNumero +
                (t.Cedente.ContaBancaria.ImprimirDigitoBoleto == 1 ? "-" + t.CalcularDigitoNossoNumero() : ""));
  if (Preenchido(t.Carteira))
    ALinhas.Add("Carteira         : " + t.Carteira);
  if (Preenchido(t.NumeroDocumento))
    ALinhas.Add("Número documento : " + t.NumeroDocumento);
  LinhaData(ALinhas, "Data documento   : ", t.DataDocumento);
  LinhaData(ALinhas, "Data vencimento  : ", t.DataVencimento);
  LinhaData(ALinhas, "Data ocorrência  : ", t.DataOcorrencia);
  LinhaData(ALinhas, "Data crédito     : ", t.DataCredito);
  // The document amount is printed unconditionally, even when it is zero.
  ALinhas.Add("Valor documento  : " + Valor(t.ValorDocumento));
  LinhaValor(ALinhas, "Despesa cobrança : ", t.ValorDespesaCobranca);
  LinhaData(ALinhas, "Abatimento até   : ", t.DataAbatimento);
  LinhaValor(ALinhas, "Valor abatimento : ", t.ValorAbatimento);

  // With a date, the discount is printed as a date line followed by the per-day label. Without a
  // date it is printed once as a flat amount. The interest block below follows the same rule.
  if (Positivo(t.ValorDesconto)) {
    if (t.DataDesconto != 0) {
      ALinhas.Add("Desconto até     : " + Data(t.DataDesconto));
      ALinhas.Add("Vr. desconto/dia : " + Valor(t.ValorDesconto));
    } else {
      ALinhas.Add("Valor desconto   : " + Valor(t.ValorDesconto));
    }
  }
  if (Positivo(t.ValorMoraJuros)) {
    if (t.DataMoraJuros != 0) {
      ALinhas.Add("Juros a partir de: " + Data(t.DataMoraJuros));
      ALinhas.Add("Valor juros/dia  : " + Valor(t.ValorMoraJuros));
    } else {
      ALinhas.Add("Valor mora/juros : " + Valor(t.ValorMoraJuros));
    }
  }

  LinhaValor(ALinhas, "Outros acréscimos: ", t.ValorOutrosCreditos);
  LinhaValor(ALinhas, "Valor IOF        : ", t.ValorIOF);
  // Printed only once a credit date is set. For example, a document of 100.00 with 2.50 expense,
  // 5.00 discount and 1.20 interest gives 93.70. IOF is printed above but is not part of this sum.
  // ValorOutrasDespesas is subtracted here but has no line of its own.
  if (t.DataCredito != 0)
    ALinhas.Add("Valor do crédito : " +
                Valor(t.ValorDocumento - t.ValorDespesaCobranca - t.ValorAbatimento - t.ValorDesconto +
                      t.ValorMoraJuros + t.ValorOutrosCreditos - t.ValorOutrasDespesas));
  LinhaData(ALinhas, "Protestar em     : ", t.DataProtesto);
  LinhaData(ALinhas, "Baixar em        : ", t.DataBaixa);

  ALinhas.Add("CEDENTE");
  LinhasPessoa(ALinhas, t.Cedente);
  // The issuer code line is shown when either the code or its digit is non-blank. Each part is
  // trimmed separately before the hyphen is added.
  if (Preenchido(t.Cedente.CodigoCedente + t.Cedente.DigitoCodigoCedente))
    ALinhas.Add(" Código cedente  : " + Trim(t.Cedente.CodigoCedente) + "-" + Trim(t.Cedente.DigitoCodigoCedente));
  ALinhas.Add("SACADO");
  LinhasPessoa(ALinhas, t.Sacado);
  // The instructions text is added as a single entry under its heading, and only when it is
  // non-empty.
  const std::string instrucoes = t.Instrucoes.Text();
  if (!instrucoes.empty()) {
    ALinhas.Add("<INSTRUÇÕES>     :");
    ALinhas.Add(instrucoes);
  }
  ALinhas.Add("");
  ALinhas.Add(std::string(80, '-'));
}

} // namespace

// The file block is framed by two lines of 80 equals signs. It shows the name, number, date,
// layout and movement type.
void TbkCobranca::RelatorioArquivo(TStringList& ALinhas) const {
  const std::string igual(80, '=');
  ALinhas.Add(igual);
  ALinhas.Add("");
  ALinhas.Add("Nome do arquivo  : " + NomeArquivo);
  ALinhas.Add("Número do arquivo: " + IntToStr(NumeroArquivo));
  ALinhas.Add("Data do arquivo  : " + DateTimeToStr(DataArquivo));
  // A value beyond the array's range falls back to the laOutro or tmOutro entry, instead of
  // reading past the end of the array.
  ALinhas.Add(std::string("Layout do arquivo: ") + kLayouts[LayoutArquivo < kLayouts.size() ? LayoutArquivo : laOutro]);
  ALinhas.Add(std::string("Tipo de movimento: ") +
              kMovimentos[TipoMovimento < kMovimentos.size() ? TipoMovimento : tmOutro]);
  ALinhas.Add("");
  ALinhas.Add(igual);
}

// Produces the same lines the full report gives for one slip. This lets a caller report slips that
// never enter the list.
void TbkCobranca::RelatorioTitulo(TStringList& ALinhas, const TbkTitulo& ATitulo) {
  LinhasTitulo(ALinhas, ATitulo);
}

// Writes the file block, then every slip in list order, into a new list that the caller owns. A
// return read through a destination leaves FTitulos empty, because LerRetorno clears it and the
// slips are handed to the destination; such a report then holds the file block alone.
std::unique_ptr<TStringList> TbkCobranca::GerarRelatorio() const {
  auto linhas = std::make_unique<TStringList>();
  RelatorioArquivo(*linhas);
  for (int i = 0; i < FTitulos.Count(); ++i)
    LinhasTitulo(*linhas, FTitulos.Items(i));
  return linhas;
}

} // namespace kelda
