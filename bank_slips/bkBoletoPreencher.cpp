/*
 * Fills a freshly built slip form from one title. It first refuses a blank or zero slip number,
 * then lets the bank's module, if one is registered, rewrite the agency/issuer code, our number,
 * portfolio, species and bank-use texts, and builds the instruction lines. The four bands are then
 * written label by label, with slot 0 of every Nomes array being the delivery receipt and slot 1
 * the payer's receipt. Escritor skips null names, so a band that lacks a label gets nullptr in
 * that slot. The bar code object is kept alive by the form's paint callback after this call
 * returns.
 */
#include "bank_slips/bkBoletoPreencher.h"

#include "bank_slips/bkCobCodBar.h"
#include "bank_slips/bkModuloBanco.h"
#include "bank_slips/bkTexto.h"
#include "platform/sys/datetime.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/format.h"
#include "platform/sys/strutils.h"

#include <array>
#include <string_view>

namespace kelda {

namespace {

// The four bands' suffixes of one role; nullptr where the band lacks it.
using Nomes = std::array<const char*, 4>;

// Dates print as dd/mm/yyyy. Amounts print grouped with two decimals, and the instruction form
// adds the "R$ " prefix.
std::string Data(TDateTime d) {
  return FormatDateTime("dd/mm/yyyy", d);
}
std::string Dinheiro(Currency v) {
  return FormatFloat("#,##0.00", v.ToDouble());
}
std::string DinheiroInstrucao(Currency v) {
  return FormatFloat("R$ #,##0.00", v.ToDouble());
}
// A zero or negative amount yields an empty text, so its cell stays blank instead of showing a
// zero value.
std::string SePositivo(Currency v) {
  return v > Currency(0) ? Dinheiro(v) : std::string();
}

// Writes the labels that the form has (a variant may lack some).
struct Escritor {
  // The form whose labels are written. It is held by reference, so the writer must not outlive it.
  TBoleto& F;
  // A null name returns nullptr without a lookup, which is how a nullptr slot in a Nomes array is
  // skipped.
  TRLabel* Rotulo(const char* nome) const { return nome ? F.Element<TRLabel>(nome) : nullptr; }
  void Texto(const char* nome, const std::string& texto) const {
    if (TRLabel* r = Rotulo(nome))
      r->Caption = texto;
  }
  // Writes the same text to each band's label of one role. Null or unmatched names are passed over
  // one by one.
  void Textos(const Nomes& nomes, const std::string& texto) const {
    for (const char* n : nomes)
      Texto(n, texto);
  }
};

// One bank code with its logo image per band, in band order. A nullptr slot means that bank has no
// logo image on that band.
struct Logo {
  std::string_view Banco;
  Nomes Imagens;
};

// Each bank's logo images, delivery receipt first.
constexpr Logo Logos[] = {
    {"399", {"imgNomeBancoEntrega", "imgNomeBanco", "imgNomeBanco2", "imgNomeBanco03"}},
    {"356", {"imgNomeBancoEntregaReal", "imgNomeBancoReal", "imgNomeBancoReal2", "imgNomeBancoReal3"}},
    {"748", {"imgNomeBancoEntregaSicredi", "imgNomeBancoSicredi", "imgNomeBancoSicredi2", "imgNomeBancoSicredi3"}},
    {"341", {"imgNomeBancoEntregaItau", "imgNomeBancoItau", "imgNomeBancoItau2", "imgNomeBancoItau3"}},
    {"653", {"imgNomeBancoEntregaVoiter", "imgNomeBancoVoiter", "imgNomeBancoVoiter2", "imgNomeBancoVoiter3"}},
    {"033",
     {"imgNomeBancoEntregaSantander", "imgNomeBancoSantander", "imgNomeBancoSantander2", "imgNomeBancoSantander3"}},
    {"246", {"imgNomeBancoEntregaABC", "imgNomeBancoABC", "imgNomeBancoABC2", "imgNomeBancoABC3"}},
    {"756", {"imgNomeBancoEntregaSicoob", "imgNomeBancoSicoob", "imgNomeBancoSicoob2", "imgNomeBancoSicoob3"}},
    {"707", {nullptr, "imgNomeBancoDaycoval1", "imgNomeBancoDaycoval2", "imgNomeBancoDaycoval3"}},
    {"224", {nullptr, "imgNomeBancoFibra1", "imgNomebancoFibra2", "imgNomeBancoFibra3"}},
    {"212", {"imgNomeBancoEntregaOriginal", "imgNomeBancoOriginal", "imgNomeBancoOriginal2", "imgNomeBancoOriginal3"}},
    {"643", {"imgNomeBancoEntregaPine", "imgNomeBancoPine1", "imgNomeBancoPine2", "imgNomeBancoPine3"}},
    {"329", {"imgNomeBancoEntregaQI", "imgNomeBancoQI", "imgNomeBancoQI2", "imgNomeBancoQI3"}},
    {"604",
     {"imgNomeBancoEntregaIndustrial", "imgNomeBancoIndustrial", "imgNomeBancoIndustrial2", "imgNomeBancoIndustrial3"}},
    {"457", {"imgNomeBancoEntregaUY3", "imgNomeBancoUY3", "imgNomeBancoUY32", "imgNomeBancoUY33"}},
};

// What a band shows in its top-left cell for the bank.
struct Cabecalho {
  // Makes the bank's logo image for the band visible. All logos of the band are hidden first
  // either way.
  bool Logo;
  // Keeps the bank name caption. When false the caption is cleared to an empty string.
  bool Nome;
  int Pontos; // the name label's size; 0 keeps the design's
};

// Band 0 is the delivery receipt and 1 the payer's receipt. For example, "033" gives the name only
// at 15 points on band 0 and the logo only at 15 points elsewhere. "707" shows nothing on band 0,
// the logo on band 1, and logo and name on bands 2 and 3. Any code not listed gets the name only,
// at 8 points for "004" and 10 otherwise.
Cabecalho CabecalhoDe(std::string_view banco, int banda) {
  const bool entrega = banda == 0, recibo = banda == 1;
  if (banco == "033")
    return entrega ? Cabecalho{false, true, 15} : Cabecalho{true, false, 15};
  if (banco == "246" || banco == "212")
    return {true, false, entrega ? 0 : 15};
  if (banco == "399" || banco == "356")
    return {true, true, 0};
  if (banco == "748" || banco == "341" || banco == "653" || banco == "756")
    return {true, false, 0};
  if (banco == "643" || banco == "329" || banco == "604" || banco == "457")
    return {true, !(entrega || recibo), 0};
  if (banco == "707" || banco == "224")
    return {!entrega, !(entrega || recibo), 0};
  return {false, true, banco == "004" ? 8 : 10};
}

// Fixed texts for four cases, where "237" depends on the correspondent bank. Otherwise the code
// and its digit are joined with a dash, e.g. code "104" with digit "0" gives "104-0".
std::string CodigoBancoImpresso(const TbkContaBancaria& conta) {
  const std::string& banco = conta.Banco.Codigo();
  if (banco == "237" && conta.BancoCorrespondente == "229")
    return "237-2";
  if (banco == "237" && conta.BancoCorrespondente == "707")
    return "237-4";
  if (banco == "748")
    return "748-X";
  if (banco == "329")
    return "329-8";
  return banco + "-" + conta.Banco.Digito();
}

// The default caption embeds the band's bank-name caption. That caption is empty on bands where
// CabecalhoDe hides the name, and the text then ends in "Agência )".
std::string LocalPagamentoCaption(const TbkContaBancaria& conta, const std::string& nomeDaBanda) {
  const std::string& banco = conta.Banco.Codigo();
  if (banco == "341")
    return "Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)";
  if (banco == "399")
    return "Local de Pagamento (Pagar preferencialmente em agência do HSBC)";
  if (banco == "409")
    return "Local de Pagamento:   Até o vencimento pagável em qualquer Banco.";
  if (banco == "001" || banco == "329" ||
      (banco == "237" && (conta.BancoCorrespondente == "229" || conta.BancoCorrespondente == "707")))
    return "Local de Pagamento";
  return "Local de Pagamento (Pagável preferencialmente em qualquer Agência " + nomeDaBanda + ")";
}

// CPF and CNPJ are masked with dots, slash and dash and given their prefix. tiOutro returns the
// raw number with no prefix.
std::string InscricaoPagador(const TbkPessoa& p) {
  switch (p.TipoInscricao) {
  case tiPessoaFisica:
    return "CPF: " + AplicarMascara(p.NumeroCPFCGC, "!000\\.000\\.000\\-00;0; ");
  case tiPessoaJuridica:
    return "CNPJ: " + AplicarMascara(p.NumeroCPFCGC, "!00\\.000\\.000\\/0000\\-00;0; ");
  case tiOutro:
    break;
  }
  return p.NumeroCPFCGC;
}

// Elements the form lacks are ignored. The left edge moves only when a value is given, so a caller
// can change just the top.
void Posiciona(TBoleto& f, const char* nome, int top, std::optional<int> left = {}) {
  if (TReportElement* e = f.FindElement(nome)) {
    e->Top = top;
    if (left)
      e->Left = *left;
  }
}

} // namespace

// For bank "329" the title's own instructions come before the generated lines, and for every other
// bank after them. Generated lines appear only when GeraObsevacaoPadraoVariaveis is 1, and each
// appears only when its amount or date is non-zero. Correspondent "320" appends three fixed lines
// with the issuer's name, CNPJ and address.
std::vector<std::string> InstrucoesBoleto(const TbkTitulo& t) {
  const TbkContaBancaria& conta = t.Cedente.ContaBancaria;
  const std::string& banco = conta.Banco.Codigo();
  std::vector<std::string> linhas;
  auto proprias = [&] {
    for (int i = 0; i < t.Instrucoes.Count(); ++i)
      linhas.push_back(t.Instrucoes[i]);
  };
  if (banco == "329")
    proprias();
  if (t.GeraObsevacaoPadraoVariaveis == 1) {
    if (t.DataProtesto != 0)
      linhas.push_back("Protestar em " + Data(t.DataProtesto));
    // The abatement line falls back to the due date when DataAbatimento is 0.
    if (t.ValorAbatimento != Currency(0))
      linhas.push_back("Conceder abatimento de " + DinheiroInstrucao(t.ValorAbatimento) + " para pagamento até " +
                       Data(t.DataAbatimento != 0 ? t.DataAbatimento : t.DataVencimento));
    if (t.ValorDesconto != Currency(0))
      linhas.push_back("Conceder desconto de " + DinheiroInstrucao(t.ValorDesconto) +
                       (t.DataDesconto != 0 ? " para pagamento até " + Data(t.DataDesconto) : std::string()));
    if (t.ValorMoraJuros != Currency(0))
      linhas.push_back("Cobrar juros de " + DinheiroInstrucao(t.ValorMoraJuros) + " por dia de atraso" +
                       (t.DataMoraJuros != 0 ? " para pagamento a partir de " + Data(t.DataMoraJuros) : std::string()));
  }
  if (banco != "329")
    proprias();
  if (conta.BancoCorrespondente == "320") {
    const TbkCedente& c = t.Cedente;
    const TbkEndereco& e = c.Endereco;
    linhas.push_back("Titulo cedido fiduciariamente, não pagar diretamente a " + c.RazaoSocial);
    linhas.push_back(c.RazaoSocial + " CNPJ: " + c.NumeroCPFCGC);
    linhas.push_back(e.Rua + ", " + e.Numero + " - " + e.CEP.str() + " " + e.Bairro + " " + e.Cidade + " " +
                     e.Estado.str());
  }
  return linhas;
}

void PreencherBoleto(TbkTitulo& t, TBoleto& f) {
  // The message is built before the check so it can quote the rejected number.
  const std::string erroNumero = "Nosso Número em branco ou Inválido (" + t.NossoNumero + ")!";
  // An all-zero number such as "000" is refused like an empty one. The check runs before anything
  // is written, so a refused title leaves the form as built.
  if (t.NossoNumero.empty() || StrToFloat(t.NossoNumero) == 0)
    throw Exception(erroNumero);

  const TbkContaBancaria& conta = t.Cedente.ContaBancaria;
  const std::string& banco = conta.Banco.Codigo();
  // Bank "399" shows the issuer code alone. Every other bank shows it after the agency code and a
  // slash.
  std::string agenciaCodigo =
      banco == "399" ? t.Cedente.CodigoCedente : conta.CodigoAgencia + "/" + t.Cedente.CodigoCedente;
  // With ImprimirDigitoBoleto at 1 the check digit is appended, e.g. "123" with digit "4" gives
  // "123-4".
  std::string nossoNumero =
      conta.ImprimirDigitoBoleto == 1 ? t.NossoNumero + "-" + t.CalcularDigitoNossoNumero() : t.NossoNumero;
  std::string carteira = t.Carteira, especie, usoBanco;
  // The module is found by the name "TbkBanco" plus the code zero-filled on the left to three
  // characters, e.g. "33" looks up "TbkBanco033". Without a module, the portfolio stays the
  // title's and the species and bank-use texts stay empty.
  if (TbkFabricaModulo fabrica = EncontrarClasseBanco("TbkBanco" + AjustarTexto(banco, 3, false, '0'))) {
    std::unique_ptr<TbkModuloBanco> modulo = fabrica();
    try {
      // The module may overwrite any of the five texts through their references.
      modulo->FormatarBoleto(t, agenciaCodigo, nossoNumero, carteira, especie, usoBanco);
    } catch (const bk_detail::OperacaoAusente&) {
      // A module without the operation leaves the defaults.
    }
  }
  const std::vector<std::string> instrucoes = InstrucoesBoleto(t);
  const std::string nomeBanco = conta.Banco.Nome();
  f.ReportTitle = " Cobrança - " + t.NumeroDocumento + "  " + nomeBanco + " - Sacado: " + t.Sacado.Nome;

  const bool entrega = t.ImprimeComprovanteEntrega == aSim;
  const bool registro = t.ImprimeFichaRegistro == tSim;
  // A disabled band keeps its labels; they are still written below.
  f.QRBandComprovanteEntrega->Enabled = entrega;
  f.QRFichaRegistro->Enabled = registro;

  Escritor w{f};
  // Step by band: the name label, the logos, the code and the place-of-payment caption.
  const Nomes nomeBancoLabel = {"txtNomeBancoEntrega", "txtNomeBanco", "txtNomeBanco2", "txtNomeBanco3"};
  const Nomes localCaption = {"lblLocalPagamentoEntrega", "lblLocalPagamento", "lblLocalPagamento2",
                              "lblLocalPagamento3"};
  const Nomes codigoBanco = {"txtCodigoBancoEntrega", "txtCodigoBanco", "txtCodigoBanco2", "txtCodigoBanco3"};
  // In each band, every bank's logo is hidden before the chosen one is shown, so at most one logo
  // stays visible.
  for (int banda = 0; banda < 4; ++banda) {
    TRLabel* nome = w.Rotulo(nomeBancoLabel[banda]);
    for (const Logo& l : Logos)
      if (auto* img = l.Imagens[banda] ? f.Element<TRImage>(l.Imagens[banda]) : nullptr)
        img->Visible = false;
    const Cabecalho c = CabecalhoDe(banco, banda);
    if (c.Logo)
      for (const Logo& l : Logos)
        if (l.Banco == banco && l.Imagens[banda] != nullptr)
          if (auto* img = f.Element<TRImage>(l.Imagens[banda])) {
            img->Visible = true;
            // Raised above any element overlapping it.
            img->BringToFront();
          }
    if (nome != nullptr) {
      // Pontos of 0 leaves the design's font size.
      nome->Caption = c.Nome ? nomeBanco : std::string();
      if (c.Pontos != 0)
        nome->Font.Size = c.Pontos;
    }
    w.Texto(codigoBanco[banda], CodigoBancoImpresso(conta));
    // This must follow the caption write above, because the place-of-payment caption reads the
    // name caption just set for this band.
    w.Texto(localCaption[banda], LocalPagamentoCaption(conta, nome ? nome->Caption : std::string()));
  }

  // Value labels, delivery receipt first.
  w.Textos({"txtLocalPagamentoEntrega", "txtLocalPagamento", "txtLocalPagamento2", "txtLocalPagamento3"},
           banco == "409" ? t.LocalPagamento : AnsiUpperCase(t.LocalPagamento));
  // Only bands 1 to 3 get a size; the delivery receipt keeps the design's.
  for (const char* n : {"txtLocalPagamento", "txtLocalPagamento2", "txtLocalPagamento3"})
    if (TRLabel* r = w.Rotulo(n))
      r->Font.Size = banco == "001" ? 7 : 8;
  w.Textos({"txtDataVencimentoEntrega", "txtDataVencimento", "txtDataVencimento2", "txtDataVencimento3"},
           Data(t.DataVencimento));
  // The delivery band gets the name before the CNPJ suffix is added for correspondent "637", so
  // only bands 1 to 3 show that CNPJ.
  std::string cedente = AnsiUpperCase(t.Cedente.Nome);
  if (conta.BancoCorrespondente == "707")
    cedente += " / BANCO DAYCOVAL S.A";
  w.Texto("txtNomeCedenteEntrega", cedente);
  if (conta.BancoCorrespondente == "637" && !t.Cedente.NumeroCPFCGC.empty())
    cedente += "      CNPJ: " + t.Cedente.NumeroCPFCGC;
  w.Textos({nullptr, "txtNomeCedente", "txtNomeCedente2", "txtNomeCedente3"}, cedente);
  w.Textos({"txtAgenciaCodigoCedenteEntrega", "txtAgenciaCodigoCedente", "txtAgenciaCodigoCedente2",
            "txtAgenciaCodigoCedente3"},
           agenciaCodigo);
  w.Textos({"txtNumeroDocumentoEntrega", "txtNumeroDocumento", "txtNumeroDocumento2", "txtNumeroDocumento3"},
           t.NumeroDocumento);
  // The processing date is the date the form is filled, not a date of the title.
  w.Textos({"txtDataProcessamentoEntrega", "txtDataProcessamento", "txtDataProcessamento2", "txtDataProcessamento3"},
           Data(Date()));
  w.Textos({"txtNossoNumeroEntrega", "txtNossoNumero", "txtNossoNumero2", "txtNossoNumero3"}, nossoNumero);
  w.Textos({"txtEspecieMoedaEntrega", "txtEspecieMoeda", "txtEspecieMoeda2", "txtEspecieMoeda3"},
           banco == "399" ? "REAL" : "R$");
  w.Textos({"txtValorDocumentoEntrega", "txtValorDocumento", "txtValorDocumento2", "txtValorDocumento3"},
           Dinheiro(t.ValorDocumento));
  w.Textos({"txtSacadoNomeEntrega", "txtSacadoNome", "txtSacadoNome2", "txtSacadoNome3"}, AnsiUpperCase(t.Sacado.Nome));
  w.Textos({nullptr, "txtDataDocumento", "txtDataDocumento2", "txtDataDocumento3"}, Data(t.DataDocumento));
  w.Textos({nullptr, "txtCIP", "txtCip2", "txtCIP3"}, conta.CIP);
  w.Textos({nullptr, "txtEspecieDocumento", "txtEspecieDocumento2", "txtEspecieDocumento3"},
           banco == "399" ? "PD" : especie);
  w.Textos({nullptr, "txtAceite", "txtAceite2", "txtAceite3"}, t.AceiteDocumento == adSim ? "S" : "N");
  w.Textos({nullptr, "txtUsoBanco", "txtUsoBanco2", "txtUsoBanco3"}, usoBanco);
  const bool itauSemRegistro = banco == "341" && t.CobrancaRegistrada == 0;
  // Bank "033" with portfolio "101" prints "RCR". Bank "341" without registration prints nothing.
  // Everything else prints the module's portfolio.
  w.Textos({nullptr, "txtCarteira", "txtCarteira2", "txtCarteira3"}, banco == "033" && carteira == "101" ? "RCR"
                                                                     : itauSemRegistro                   ? ""
                                                                                                         : carteira);
  // These four labels are always blanked.
  for (const Nomes& vazios :
       {Nomes{nullptr, "txtQuantidadeMoeda", "txtQuantidadeMoeda2", "txtQuantidadeMoeda3"},
        Nomes{nullptr, "txtValorMoeda", "txtValorMoeda2", "txtValorMoeda3"},
        Nomes{nullptr, "txtValorDescontoAbatimentoB", "txtValorDescontoAbatimentoB2", "txtValorDescontoAbatimentoB3"},
        Nomes{nullptr, "txtValorMoraMulta", "txtValorMoraMulta2", "txtValorMoraMulta3"}})
    w.Textos(vazios, "");
  const Nomes desconto = {nullptr, "txtValorDescontoAbatimento", "txtValorDescontoAbatimento2",
                          "txtValorDescontoAbatimento3"};
  const Nomes acrescimos = {nullptr, "txtValorMoraMultaB", "txtValorMoraMultaB2", "txtValorMoraMultaB3"};
  const Nomes cobrado = {nullptr, "txtValorCobrado", "txtValorCobrado2", "txtValorCobrado3"};
  // Discount, other credits and charged amount show only when positive.
  w.Textos(desconto, SePositivo(t.DescontoAbatimento));
  w.Textos(acrescimos, SePositivo(t.ValorOutrosCreditos));
  w.Textos(cobrado, SePositivo(t.ValorCobrado));
  w.Textos({nullptr, "txtSacadoCPFCGC", "txtSacadoCPFCGC2", "txtSacadoCPFCGC3"}, InscricaoPagador(t.Sacado));
  const TbkEndereco& e = t.Sacado.Endereco;
  w.Textos(
      {nullptr, "txtSacadoRuaNumeroComplemento", "txtSacadoRuaNumeroComplemento2", "txtSacadoRuaNumeroComplemento3"},
      AnsiUpperCase(e.Rua + ", " + e.Numero + "   " + e.Complemento));
  w.Textos(
      {nullptr, "txtSacadoCEPBairroCidadeEstado", "txtSacadoCEPBairroCidadeEstado2", "txtSacadoCEPBairroCidadeEstado3"},
      AnsiUpperCase(AplicarMascara(e.CEP.str(), "00000-000;0; ") + "    " + e.Bairro + "    " + e.Cidade + "    " +
                    e.Estado.str()));
  // The write-off code repeats our number, except that it is empty for bank "399" without
  // registration.
  w.Textos({nullptr, "txtCodigoBaixa", "txtCodigoBaixa2", "txtCodigoBaixa3"},
           banco == "399" && t.CobrancaRegistrada == 0 ? "" : nossoNumero);
  for (const char* n : {"txtInstrucoes", "txtInstrucoes2", "txtInstrucoes3"})
    if (auto* m = f.Element<TRMemo>(n)) {
      m->Lines.Clear();
      for (const std::string& l : instrucoes)
        m->Lines.Add(l);
    }
  const std::string avalista = AnsiUpperCase(t.SacadoAvalista.Nome);
  // Only bands 1 and 3 have guarantor labels.
  w.Textos({nullptr, "txtSacadoAvalistaNome", nullptr, "txtSacadoAvalistaNome3"}, avalista);
  // The guarantor always gets the "CNPJ: " prefix and the company mask, whatever its registration
  // type.
  w.Textos({nullptr, "txtSacadoAvalistaCPFCGC", nullptr, "txtSacadoAvalistaCPFCGC3"},
           "CNPJ: " + AplicarMascara(t.SacadoAvalista.NumeroCPFCGC, "!00\\.000\\.000\\/0000\\-00;0; "));

  std::unique_ptr<TbkCobCodBar> codigo = t.CodigoBarra();
  // The digitable line is read before the object is moved, because the unique_ptr is empty after
  // the move.
  const std::string linha = codigo->LinhaDigitavel();
  w.Texto("txtLinhaDigitavel3", linha);
  // Moving into a shared_ptr lets the callback copies on the form keep the bar code alive after
  // this function returns. The picture is drawn only when the form paints, and a null image leaves
  // it unchanged.
  std::shared_ptr<const TbkCobCodBar> barras(std::move(codigo));
  f.OnPintaCodigoBarras = [barras](TRImage& img) {
    if (std::unique_ptr<TRasterImage> pic = barras->Imagem())
      img.Picture = *pic;
  };

  // Beneficiary address: with one the name moves right of its caption, without one it takes the row.
  struct Endereco {
    // The band's beneficiary name label, address label and name caption.
    const char *Nome, *Endereco, *Caption;
    // In each group of four, the values are name top, name left, address top and caption top:
    // first with an address, then without one.
    int ComTopo, ComEsq, ComEnd, ComCap, SemTopo, SemEsq, SemEnd, SemCap;
  };
  // The first row moves the name to top 61, left 48 and the caption to 63 when there is an
  // address. Without one, the name goes to top 71, left 8 and the caption to 61. The delivery band
  // is not moved.
  const Endereco enderecos[] = {
      {"txtNomeCedente", "txtEnderecoCedente", "lblNomeCedente", 61, 48, 74, 63, 71, 8, 74, 61},
      {"txtNomeCedente2", "txtEnderecoCedente2", "lblNomeCedente2", 59, 48, 72, 61, 68, 8, 72, 59},
      {"txtNomeCedente3", "txtEnderecoCedente3", "lblNomeCedente3", 63, 48, 76, 65, 72, 8, 76, 61}};
  const bool comEndereco = !t.Cedente.EnderecoCedente.empty();
  for (const Endereco& p : enderecos) {
    Posiciona(f, p.Nome, comEndereco ? p.ComTopo : p.SemTopo, comEndereco ? p.ComEsq : p.SemEsq);
    Posiciona(f, p.Endereco, comEndereco ? p.ComEnd : p.SemEnd);
    Posiciona(f, p.Caption, comEndereco ? p.ComCap : p.SemCap);
    // An empty address hides the label and sends it behind the name that now takes its row.
    if (TRLabel* r = w.Rotulo(p.Endereco)) {
      r->Caption = t.Cedente.EnderecoCedente;
      r->Visible = comEndereco;
      if (!comEndereco)
        r->SendToBack();
    }
  }

  // Payer's receipt header.
  TRLabel* linhaRecibo = w.Rotulo("txtLinhaDigitavel");
  TRLabel* reciboSacado = w.Rotulo("lblReciboSacado");
  TRLabel* reciboPagador = w.Rotulo("lblReciboPagador");
  // The header is switched only when all three labels exist; otherwise the design stays as built.
  if (linhaRecibo && reciboSacado && reciboPagador) {
    // The value "1" shows the digitable line and the "Recibo Pagador" caption. Any other value
    // shows the other caption and hides the line.
    const bool mostra = t.Cedente.LinhaDigitavelRecibPagador == "1";
    linhaRecibo->Caption = mostra ? linha : std::string();
    linhaRecibo->Visible = mostra;
    reciboSacado->Visible = !mostra;
    reciboPagador->Visible = mostra;
    reciboPagador->Caption = mostra ? "Recibo Pagador" : "";
    if (mostra) {
      linhaRecibo->BringToFront();
      reciboSacado->SendToBack();
    } else {
      linhaRecibo->SendToBack();
      reciboSacado->BringToFront();
    }
  }

  // "S" names the guarantor as responsible for the slip's data; any other value names the
  // beneficiary.
  w.Textos({nullptr, "lblInstrucoes", "lblInstrucoes2", "lblInstrucoes3"},
           conta.BoletoResponsabilidade == "S"
               ? "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do "
                 "Sacador/Avalista.)"
               : "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do "
                 "beneficiário.)");
  // For bank "341" without registration, this blanks the amounts written earlier and the captions
  // of other deductions and additions. It must stay after those writes.
  if (itauSemRegistro) {
    for (const Nomes& n : {desconto, cobrado, acrescimos,
                           Nomes{nullptr, "lblOutrasDeducoes", "lblOutrasDeducoes2", "lblOutrasDeducoes3"},
                           Nomes{nullptr, "lblOutrosAcrescimos", "lblOutrosAcrescimos2", "lblOutrosAcrescimos3"}})
      w.Textos(n, "");
  }
  // Without a guarantor name, the guarantor captions and values of bands 1 and 3 are blanked as
  // well.
  if (t.SacadoAvalista.Nome.empty())
    for (const char* n : {"lblSacadoAvalista", "txtSacadoAvalistaNome", "txtSacadoAvalistaCPFCGC", "lblSacadoAvalista3",
                          "txtSacadoAvalistaNome3", "txtSacadoAvalistaCPFCGC3"})
      w.Texto(n, "");
}

} // namespace kelda
