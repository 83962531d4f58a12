/*
 * Fills a slip form from one title. Preencher validates the slip number, lets the bank's module
 * format its codes and builds the instruction lines. It then writes each part's labels step by
 * step through an Escritor that skips labels a form lacks. A Regras value holds every difference
 * between the general, 021, 104 and unregistered fill-ins, so one sequence serves all four. The
 * last steps reposition the address labels, choose the receipt header, mark the number labels to
 * print whole and order overlapping labels to stay readable. BoletoPreenchido picks the form class
 * from the bank code and the registration flag.
 */
#include "bank_slips/forms/bkBoletoPreencher.h"

#include "bank_slips/model/bkCobCodBar.h"
#include "bank_slips/model/bkModuloBanco.h"
#include "bank_slips/model/bkTexto.h"
#include "platform/sys/datetime.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/format.h"
#include "platform/sys/strutils.h"

#include <array>
#include <span>
#include <string_view>

namespace kelda {

namespace {

// The four bands' suffixes of one role; nullptr where the band lacks it.
using Nomes = std::array<const char*, 4>;

// Day, month and four-digit year, e.g. "05/03/2024".
std::string Data(TDateTime d) {
  return FormatDateTime("dd/mm/yyyy", d);
}
// Thousands grouped and always two decimals.
std::string Dinheiro(Currency v) {
  return FormatFloat("#,##0.00", v.ToDouble());
}
std::string DinheiroInstrucao(Currency v) {
  return FormatFloat("R$ #,##0.00", v.ToDouble());
}
// Zero and negative amounts give an empty text, so their cells print blank.
std::string SePositivo(Currency v) {
  return v > Currency(0) ? Dinheiro(v) : std::string();
}

// Writes the labels that the form has (a variant may lack some).
struct Escritor {
  TBoleto& F;
  // A nullptr name, a band without that role in a Nomes array, yields nullptr without any lookup.
  TRLabel* Rotulo(const char* nome) const { return nome ? F.Element<TRLabel>(nome) : nullptr; }
  void Texto(const char* nome, const std::string& texto) const {
    if (TRLabel* r = Rotulo(nome))
      r->Caption = texto;
  }
  // Writes the same text into each of the four names; nullptr entries and absent labels are
  // skipped.
  void Textos(const Nomes& nomes, const std::string& texto) const {
    for (const char* n : nomes)
      Texto(n, texto);
  }
};

// What a band shows in its top-left cell for the bank.
struct Cabecalho {
  // Whether MostraLogos shows the bank's logos in the band.
  bool Logo;
  // Whether the name label gets the bank's name or an empty caption.
  bool Nome;
  int Pontos;                // the name label's size; 0 keeps the design's
  bool ArialNegrito = false; // the name label's font becomes Arial bold
};

// Band 0 is the delivery receipt and band 1 the payer's receipt. For example, "033" gives the name
// at 15 pt with no logo on the delivery receipt, and the logo without the name elsewhere. Any code
// not listed gets the name and no logo, at 8 pt for "004" and 10 pt otherwise.
Cabecalho CabecalhoGeral(std::string_view banco, int banda) {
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

// Every band shows the logo without the name, whatever the code.
Cabecalho CabecalhoBanestes(std::string_view /*banco*/, int /*banda*/) {
  return {true, false, 0};
}

// For "104" the logo shows and the name label stays empty; its size is still set to 15 pt after
// the delivery receipt. Other codes print the name at 10 pt without a logo.
Cabecalho CabecalhoCaixa(std::string_view banco, int banda) {
  if (banco == "104")
    return {true, false, banda == 0 ? 0 : 15};
  return {false, true, 10};
}

// Only "399" and "356" get a logo here. "748" prints its name at 10 pt in Arial bold, and the rest
// print the name alone.
Cabecalho CabecalhoSemRegistro(std::string_view banco, int /*banda*/) {
  if (banco == "033")
    return {false, true, 15};
  if (banco == "399" || banco == "356")
    return {true, true, 0};
  if (banco == "004")
    return {false, true, 8};
  if (banco == "748")
    return {false, true, 10, true};
  return {false, true, 10};
}

// The empty bank code makes MostraLogos show these images for any bank.
constexpr TLogoBanco LogosBanestes[] = {
    {"", {"imgNomeBancoEntregaBanestes", "imgNomeBancoBanestes1", "imgNomeBancoBanestes2", "imgNomeBancoBanestes3"}}};
// Shown only when the account's bank code is "104".
constexpr TLogoBanco LogosCaixa[] = {
    {"104", {"imgNomeBancoEntrega", "imgNomeBanco", "imgNomeBanco2", "imgNomeBanco3"}}};

// PorBanco writes LocalPagamentoCaption into each part; DoDesenho leaves the design's caption.
enum class LegendaLocal { PorBanco, DoDesenho };
// How PreencheCedente composes the issuer name for the bodies and the delivery receipt.
enum class NomeCedente { Geral, SoNaFichaRegistro, CNPJJunto };
// Which bodies PosicionaEnderecoCedente arranges for the issuer's address; Nenhum skips the step.
enum class EnderecoCedente { TresCorpos, SemCompensacao, Nenhum };
// How many lines Instrucoes adds for correspondent 320; Nenhuma adds none.
enum class Cessao { TresLinhas, DuasLinhas, Nenhuma };

constexpr const char* ResponsabilidadeAvalista =
    "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do Sacador/Avalista.)";
constexpr const char* ResponsabilidadeBeneficiario =
    "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do beneficiário.)";
// Index 0 is used when the account's BoletoResponsabilidade is "S", index 1 otherwise.
constexpr std::array<const char*, 2> ResponsabilidadeGeral = {ResponsabilidadeAvalista, ResponsabilidadeBeneficiario};

// Where the forms' fill-ins differ, one field per rule; the defaults are the general form's.
struct Regras {
  bool CodigoHSBC = true;           // bank 399's agency / code is the beneficiary code alone
  bool CNR = false;                 // unregistered 399: slip number without check digit; the bodies' species,
                                    // acceptance and processing date blank
  bool InstrucoesQIPrimeiro = true; // bank 329's own instructions before the generated ones
  const char* DescontoAte = " para pagamento até "; // joins a discount's amount and date
  Cessao Fiduciaria = Cessao::TresLinhas;           // correspondent 320's lines
  const char* TituloInicio = " Cobrança - ";
  const char* TituloBanco = "  ";      // between the document number and the bank name
  std::span<const TLogoBanco> Logos{}; // empty: the general form's
  // Called once per band, 0 to 3, by PreencheCabecalhos.
  Cabecalho (*CabecalhoDe)(std::string_view banco, int banda) = CabecalhoGeral;
  bool CodigosProprios = true; // 237-2, 237-4, 748-X, 329-8
  LegendaLocal Local = LegendaLocal::PorBanco;
  bool Local409ComoGravado = true; // bank 409's place of payment as stored
  bool FonteLocal001 = true;       // the bodies' place of payment at 7 pt for bank 001, else 8
  bool RegrasDeBanco = true;       // "PD" and "REAL" for 399, "RCR" for 033/101, no write-off code for unregistered 399
  bool Itau341SemRegistro = true;  // unregistered 341: portfolio, money cells and their captions blank
  NomeCedente Cedente = NomeCedente::Geral;
  EnderecoCedente Endereco = EnderecoCedente::TresCorpos;
  // The bodies' responsibility captions, payer's receipt first: {Sacador/Avalista, beneficiary}.
  std::array<std::array<const char*, 2>, 3> Responsabilidade = {ResponsabilidadeGeral, ResponsabilidadeGeral,
                                                                ResponsabilidadeGeral};
};

// The rules of the general form; InstrucoesBoleto and PreencherBoleto use them.
constexpr Regras RegrasGeral{};

// Banks 021 and 104 take none of the other banks' exceptions, only their own.
constexpr Regras SemExcecoesDeBanco(Regras r) {
  // Only the bank-specific switches are cleared; the fields the caller set (logos, header, issuer
  // name, address, responsibility texts) pass through as given.
  r.CodigoHSBC = false;
  r.InstrucoesQIPrimeiro = false;
  r.CodigosProprios = false;
  r.Local = LegendaLocal::DoDesenho;
  r.Local409ComoGravado = false;
  r.FonteLocal001 = false;
  r.RegrasDeBanco = false;
  r.Itau341SemRegistro = false;
  return r;
}

// Applied to the bank-021 form: no fiduciary lines, its own logos on every band, and the full
// issuer name on the registration slip alone. The compensation slip gets no address row.
constexpr Regras RegrasBanestes = SemExcecoesDeBanco({.Fiduciaria = Cessao::Nenhuma,
                                                      .Logos = LogosBanestes,
                                                      .CabecalhoDe = CabecalhoBanestes,
                                                      .Cedente = NomeCedente::SoNaFichaRegistro,
                                                      .Endereco = EnderecoCedente::SemCompensacao});

constexpr std::array<const char*, 2> ResponsabilidadeCaixa = {
    "Instruções (Texto de Responsabilidade do Sacador/Avalista)",
    "Instruções (Texto de Responsabilidade do Beneficiário)"};
// The registration slip's Sacador/Avalista text differs from the other two bodies' by its final
// period.
constexpr Regras RegrasCaixa = SemExcecoesDeBanco(
    {.Logos = LogosCaixa,
     .CabecalhoDe = CabecalhoCaixa,
     .Responsabilidade = {ResponsabilidadeCaixa,
                          std::array<const char*, 2>{"Instruções (Texto de Responsabilidade do Sacador/Avalista.)",
                                                     "Instruções (Texto de Responsabilidade do Beneficiário)"},
                          ResponsabilidadeCaixa}});

// Not passed through SemExcecoesDeBanco, so the 399 agency code, the printed codes and the
// per-bank captions stay in force. RegrasDeBanco also stays on, which blanks the write-off code of
// an unregistered 399 slip.
constexpr Regras RegrasSemRegistro{.CNR = true,
                                   .InstrucoesQIPrimeiro = false,
                                   .DescontoAte = "para pagamento até ",
                                   .Fiduciaria = Cessao::DuasLinhas,
                                   .TituloInicio = "Cobrança - ",
                                   .TituloBanco = " - ",
                                   .CabecalhoDe = CabecalhoSemRegistro,
                                   .FonteLocal001 = false,
                                   .Itau341SemRegistro = false,
                                   .Cedente = NomeCedente::CNPJJunto,
                                   .Endereco = EnderecoCedente::Nenhum};

// Four fixed codes are printed as written. Otherwise code C with digit D gives "C-D", e.g. "001"
// with digit "9" gives "001-9".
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

// nomeDaBanda is the band's printed bank name, which is empty where the header hides it. The last
// case then ends in "Agência )".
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

// Formats the registration by the person's type; any other type prints the stored number without a
// prefix.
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

// A name the form lacks is ignored; Left changes only when a value is given.
void Posiciona(TBoleto& f, const char* nome, int top, std::optional<int> left = {}) {
  if (TReportElement* e = f.FindElement(nome)) {
    e->Top = top;
    if (left)
      e->Left = *left;
  }
}

// Under the rules that allow it, bank 329 puts the title's own instructions before the generated
// ones; every other case puts them after. Generated lines appear only when
// GeraObsevacaoPadraoVariaveis is 1, one per nonzero amount or date.
std::vector<std::string> Instrucoes(const TbkTitulo& t, const Regras& r) {
  const TbkContaBancaria& conta = t.Cedente.ContaBancaria;
  const bool qiPrimeiro = r.InstrucoesQIPrimeiro && conta.Banco.Codigo() == "329";
  std::vector<std::string> linhas;
  auto proprias = [&] {
    for (int i = 0; i < t.Instrucoes.Count(); ++i)
      linhas.push_back(t.Instrucoes[i]);
  };
  if (qiPrimeiro)
    proprias();
  if (t.GeraObsevacaoPadraoVariaveis == 1) {
    if (t.DataProtesto != 0)
      linhas.push_back("Protestar em " + Data(t.DataProtesto));
    // Without an abatement date the line names the due date.
    if (t.ValorAbatimento != Currency(0))
      linhas.push_back("Conceder abatimento de " + DinheiroInstrucao(t.ValorAbatimento) + " para pagamento até " +
                       Data(t.DataAbatimento != 0 ? t.DataAbatimento : t.DataVencimento));
    if (t.ValorDesconto != Currency(0))
      linhas.push_back("Conceder desconto de " + DinheiroInstrucao(t.ValorDesconto) +
                       (t.DataDesconto != 0 ? r.DescontoAte + Data(t.DataDesconto) : std::string()));
    if (t.ValorMoraJuros != Currency(0))
      linhas.push_back("Cobrar juros de " + DinheiroInstrucao(t.ValorMoraJuros) + " por dia de atraso" +
                       (t.DataMoraJuros != 0 ? " para pagamento a partir de " + Data(t.DataMoraJuros) : std::string()));
  }
  if (!qiPrimeiro)
    proprias();
  // For correspondent 320, TresLinhas writes the warning, then name and CNPJ. DuasLinhas writes
  // only the name-and-CNPJ line. Both end with the issuer's address line.
  if (conta.BancoCorrespondente == "320" && r.Fiduciaria != Cessao::Nenhuma) {
    const TbkCedente& c = t.Cedente;
    const TbkEndereco& e = c.Endereco;
    if (r.Fiduciaria == Cessao::TresLinhas) {
      linhas.push_back("Titulo cedido fiduciariamente, não pagar diretamente a " + c.RazaoSocial);
      linhas.push_back(c.RazaoSocial + " CNPJ: " + c.NumeroCPFCGC);
    } else {
      linhas.push_back(c.RazaoSocial + "CNPJ: " + c.NumeroCPFCGC);
    }
    linhas.push_back(e.Rua + ", " + e.Numero + " - " + e.CEP.str() + " " + e.Bairro + " " + e.Cidade + " " +
                     e.Estado.str());
  }
  return linhas;
}

// What the bank's module decides before any label is written.
struct DadosBanco {
  // Starts from the title's values in FormataPeloBanco; the bank's module may rewrite any of the
  // five. Especie and UsoBanco stay empty unless it sets them.
  std::string AgenciaCodigo, NossoNumero, Carteira, Especie, UsoBanco;
};

// One fill-in: the title, the form and its rules, with what they decide once for every step.
struct Ficha {
  // References to the caller's title, form and rules: a Ficha lives only inside one Preencher
  // call.
  const TbkTitulo& t;
  TBoleto& f;
  const Regras& r;
  const TbkContaBancaria& conta;
  std::string banco;
  bool cnr;             // unregistered 399 under the rules that blank its cells
  bool itauSemRegistro; // unregistered 341 under the rules that blank its money cells
  DadosBanco d;
  std::string nomeBanco;
  Escritor w;
};

constexpr Nomes RotulosDesconto = {nullptr, "txtValorDescontoAbatimento", "txtValorDescontoAbatimento2",
                                   "txtValorDescontoAbatimento3"};
constexpr Nomes RotulosAcrescimos = {nullptr, "txtValorMoraMultaB", "txtValorMoraMultaB2", "txtValorMoraMultaB3"};
constexpr Nomes RotulosCobrado = {nullptr, "txtValorCobrado", "txtValorCobrado2", "txtValorCobrado3"};

// The slip named after the refusal, as every other refusal of a slip names it.
void ValidaNossoNumero(const TbkTitulo& t) {
  const std::string titulo = " - Nosso número: " + t.NossoNumero + " / Seu número: " + t.SeuNumero;
  double numero = 0;
  if (!t.NossoNumero.empty() && !TryStrToFloat(t.NossoNumero, numero))
    throw EConvertError("'" + t.NossoNumero + "' não é um número válido para o Nosso Número" + titulo);
  if (t.NossoNumero.empty() || numero == 0)
    throw Exception("Nosso Número em branco ou Inválido (" + t.NossoNumero + ")!" + titulo);
}

// Takes the title non-const because the module's FormatarBoleto receives it and may change it;
// Preencher builds the instructions only afterwards. Without a registered class for the code, or
// when the module lacks the operation, the defaults computed first are returned.
DadosBanco FormataPeloBanco(TbkTitulo& t, const Regras& r, bool cnr) {
  const TbkContaBancaria& conta = t.Cedente.ContaBancaria;
  const std::string& banco = conta.Banco.Codigo();
  DadosBanco d;
  d.AgenciaCodigo =
      r.CodigoHSBC && banco == "399" ? t.Cedente.CodigoCedente : conta.CodigoAgencia + "/" + t.Cedente.CodigoCedente;
  d.NossoNumero =
      conta.ImprimirDigitoBoleto == 1 && !cnr ? t.NossoNumero + "-" + t.CalcularDigitoNossoNumero() : t.NossoNumero;
  d.Carteira = t.Carteira;
  if (TbkFabricaModulo fabrica = EncontrarClasseBanco("TbkBanco" + AjustarTexto(banco, 3, false, '0'))) {
    std::unique_ptr<TbkModuloBanco> modulo = fabrica();
    try {
      modulo->FormatarBoleto(t, d.AgenciaCodigo, d.NossoNumero, d.Carteira, d.Especie, d.UsoBanco);
    } catch (const bk_detail::OperacaoAusente&) {
      // A module without the operation leaves the defaults.
    }
  }
  return d;
}

// Shows the bank's logos of one band, hiding every other image but the bar code.
void MostraLogos(const Ficha& p, int banda, const char* nomeBanda, bool logo) {
  for (TReportElement* e : p.f.FindBand(nomeBanda)->Elements())
    if (auto* img = dynamic_cast<TRImage*>(e); img != nullptr && img != p.f.imgCodigoBarras3)
      img->Visible = false;
  if (!logo)
    return;
  const std::span<const TLogoBanco> logos = p.r.Logos.empty() ? LogosBoleto() : p.r.Logos;
  for (const TLogoBanco& l : logos)
    if ((l.Banco.empty() || l.Banco == p.banco) && l.Imagens[banda] != nullptr)
      if (auto* img = p.f.Element<TRImage>(l.Imagens[banda])) {
        img->Visible = true;
        // Brought to the front so the logo prints over the name label sharing the top-left cell.
        img->BringToFront();
      }
}

// Step by band: the name label, the logos, the code and the place-of-payment caption.
void PreencheCabecalhos(const Ficha& p) {
  const Nomes bandas = {"QRBandComprovanteEntrega", "QRSubDetail1", "QRFichaRegistro", "bandDetalhe"};
  const Nomes nomeBancoLabel = {"txtNomeBancoEntrega", "txtNomeBanco", "txtNomeBanco2", "txtNomeBanco3"};
  const Nomes localCaption = {"lblLocalPagamentoEntrega", "lblLocalPagamento", "lblLocalPagamento2",
                              "lblLocalPagamento3"};
  const Nomes codigoBanco = {"txtCodigoBancoEntrega", "txtCodigoBanco", "txtCodigoBanco2", "txtCodigoBanco3"};
  for (int banda = 0; banda < 4; ++banda) {
    TRLabel* nome = p.w.Rotulo(nomeBancoLabel[banda]);
    const Cabecalho c = p.r.CabecalhoDe(p.banco, banda);
    MostraLogos(p, banda, bandas[banda], c.Logo);
    if (nome != nullptr) {
      nome->Caption = c.Nome ? p.nomeBanco : std::string();
      if (c.Pontos != 0)
        nome->Font.Size = c.Pontos;
      if (c.ArialNegrito) {
        nome->Font.Name = "Arial";
        nome->Font.Bold = true;
      }
      // A name wider than its label is set smaller, a point at a time, as the long names are: every caption
      // prints whole inside its own box, clear of the bank code beside it.
      while (nome->Font.Size > 6 && report_detail::TextWidth(nome->Caption, nome->Font) > nome->Width)
        nome->Font.Size -= 1;
    }
    p.w.Texto(codigoBanco[banda],
              p.r.CodigosProprios ? CodigoBancoImpresso(p.conta) : p.banco + "-" + p.conta.Banco.Digito());
    // Under LegendaLocal::DoDesenho, the 021 and 104 forms keep the captions of their designs.
    if (p.r.Local == LegendaLocal::PorBanco)
      p.w.Texto(localCaption[banda], LocalPagamentoCaption(p.conta, nome ? nome->Caption : std::string()));
  }
}

// Value labels, delivery receipt first: the place of payment and the due date.
void PreencheLocalEVencimento(const Ficha& p) {
  // Bank 409 keeps the stored place of payment under its rule; every other case prints it
  // upper-cased.
  p.w.Textos({"txtLocalPagamentoEntrega", "txtLocalPagamento", "txtLocalPagamento2", "txtLocalPagamento3"},
             p.r.Local409ComoGravado && p.banco == "409" ? p.t.LocalPagamento : AnsiUpperCase(p.t.LocalPagamento));
  if (p.r.FonteLocal001)
    for (const char* n : {"txtLocalPagamento", "txtLocalPagamento2", "txtLocalPagamento3"})
      if (TRLabel* l = p.w.Rotulo(n))
        l->Font.Size = p.banco == "001" ? 7 : 8;
  p.w.Textos({"txtDataVencimentoEntrega", "txtDataVencimento", "txtDataVencimento2", "txtDataVencimento3"},
             Data(p.t.DataVencimento));
}

// Correspondent 707 appends the bank's name to every copy. Correspondent 637 appends the CNPJ
// after six spaces on the bodies. Under CNPJJunto any correspondent but 707 gets the CNPJ joined
// straight to the bare name, when the issuer has one.
void PreencheCedente(const Ficha& p) {
  const TbkCedente& c = p.t.Cedente;
  const std::string cedente = AnsiUpperCase(c.Nome);
  const std::string daycoval = p.conta.BancoCorrespondente == "707" ? cedente + " / BANCO DAYCOVAL S.A" : cedente;
  std::string cedenteCorpo = daycoval;
  if (p.r.Cedente != NomeCedente::CNPJJunto && p.conta.BancoCorrespondente == "637" && !c.NumeroCPFCGC.empty())
    cedenteCorpo += "      CNPJ: " + c.NumeroCPFCGC;
  else if (p.r.Cedente == NomeCedente::CNPJJunto && p.conta.BancoCorrespondente != "707" && !c.NumeroCPFCGC.empty())
    cedenteCorpo = cedente + "CNPJ: " + c.NumeroCPFCGC;
  // Bank 021's form names the correspondents on the registration slip alone.
  const bool soNaFicha = p.r.Cedente == NomeCedente::SoNaFichaRegistro;
  p.w.Texto("txtNomeCedenteEntrega", soNaFicha ? cedente : daycoval);
  // Under SoNaFichaRegistro the payer's receipt and compensation slip get the bare name; the
  // registration slip gets the composed one under every rule set.
  p.w.Textos({nullptr, "txtNomeCedente", nullptr, "txtNomeCedente3"}, soNaFicha ? cedente : cedenteCorpo);
  p.w.Texto("txtNomeCedente2", cedenteCorpo);
}

// The document's cells: its numbers, dates, species, value and portfolio.
void PreencheDocumento(const Ficha& p) {
  const TbkTitulo& t = p.t;
  const bool bancoRegras399 = p.r.RegrasDeBanco && p.banco == "399";
  p.w.Textos({"txtAgenciaCodigoCedenteEntrega", "txtAgenciaCodigoCedente", "txtAgenciaCodigoCedente2",
              "txtAgenciaCodigoCedente3"},
             p.d.AgenciaCodigo);
  p.w.Textos({"txtNumeroDocumentoEntrega", "txtNumeroDocumento", "txtNumeroDocumento2", "txtNumeroDocumento3"},
             t.NumeroDocumento);
  // The processing date is the day of filling, not a date of the title.
  const std::string hoje = Data(Date());
  p.w.Texto("txtDataProcessamentoEntrega", hoje);
  p.w.Textos({nullptr, "txtDataProcessamento", "txtDataProcessamento2", "txtDataProcessamento3"},
             p.cnr ? std::string() : hoje);
  p.w.Textos({"txtNossoNumeroEntrega", "txtNossoNumero", "txtNossoNumero2", "txtNossoNumero3"}, p.d.NossoNumero);
  p.w.Textos({"txtEspecieMoedaEntrega", "txtEspecieMoeda", "txtEspecieMoeda2", "txtEspecieMoeda3"},
             bancoRegras399 ? "REAL" : "R$");
  p.w.Textos({"txtValorDocumentoEntrega", "txtValorDocumento", "txtValorDocumento2", "txtValorDocumento3"},
             Dinheiro(t.ValorDocumento));
  p.w.Textos({"txtSacadoNomeEntrega", "txtSacadoNome", "txtSacadoNome2", "txtSacadoNome3"},
             AnsiUpperCase(t.Sacado.Nome));
  p.w.Textos({nullptr, "txtDataDocumento", "txtDataDocumento2", "txtDataDocumento3"}, Data(t.DataDocumento));
  p.w.Textos({nullptr, "txtCIP", "txtCip2", "txtCIP3"}, p.conta.CIP);
  p.w.Textos({nullptr, "txtEspecieDocumento", "txtEspecieDocumento2", "txtEspecieDocumento3"}, p.cnr ? std::string()
                                                                                               : bancoRegras399
                                                                                                   ? std::string("PD")
                                                                                                   : p.d.Especie);
  p.w.Textos({nullptr, "txtAceite", "txtAceite2", "txtAceite3"}, p.cnr ? "" : t.AceiteDocumento == adSim ? "S" : "N");
  p.w.Textos({nullptr, "txtUsoBanco", "txtUsoBanco2", "txtUsoBanco3"}, p.d.UsoBanco);
  // "RCR" replaces portfolio "101" of bank 033; unregistered 341 under its rule prints the
  // portfolio blank; otherwise the module's portfolio.
  p.w.Textos({nullptr, "txtCarteira", "txtCarteira2", "txtCarteira3"},
             p.r.RegrasDeBanco && p.banco == "033" && p.d.Carteira == "101" ? "RCR"
             : p.itauSemRegistro                                            ? ""
                                                                            : p.d.Carteira);
}

// The money cells: the unused ones blank, the discount, additions and amount charged when positive.
void PreencheValores(const Ficha& p) {
  for (const Nomes& vazios :
       {Nomes{nullptr, "txtQuantidadeMoeda", "txtQuantidadeMoeda2", "txtQuantidadeMoeda3"},
        Nomes{nullptr, "txtValorMoeda", "txtValorMoeda2", "txtValorMoeda3"},
        Nomes{nullptr, "txtValorDescontoAbatimentoB", "txtValorDescontoAbatimentoB2", "txtValorDescontoAbatimentoB3"},
        Nomes{nullptr, "txtValorMoraMulta", "txtValorMoraMulta2", "txtValorMoraMulta3"}})
    p.w.Textos(vazios, "");
  p.w.Textos(RotulosDesconto, SePositivo(p.t.DescontoAbatimento));
  p.w.Textos(RotulosAcrescimos, SePositivo(p.t.ValorOutrosCreditos));
  p.w.Textos(RotulosCobrado, SePositivo(p.t.ValorCobrado));
}

// The payer's registration and address, and the write-off code.
void PreencheSacado(const Ficha& p) {
  // Written to the three bodies; the delivery receipt has no such cell.
  p.w.Textos({nullptr, "txtSacadoCPFCGC", "txtSacadoCPFCGC2", "txtSacadoCPFCGC3"}, InscricaoPagador(p.t.Sacado));
  const TbkEndereco& e = p.t.Sacado.Endereco;
  p.w.Textos(
      {nullptr, "txtSacadoRuaNumeroComplemento", "txtSacadoRuaNumeroComplemento2", "txtSacadoRuaNumeroComplemento3"},
      AnsiUpperCase(e.Rua + ", " + e.Numero + "   " + e.Complemento));
  p.w.Textos(
      {nullptr, "txtSacadoCEPBairroCidadeEstado", "txtSacadoCEPBairroCidadeEstado2", "txtSacadoCEPBairroCidadeEstado3"},
      AnsiUpperCase(AplicarMascara(e.CEP.str(), "00000-000;0; ") + "    " + e.Bairro + "    " + e.Cidade + "    " +
                    e.Estado.str()));
  // The write-off code repeats the formatted slip number, except for unregistered 399 under
  // RegrasDeBanco, where it is left blank.
  p.w.Textos({nullptr, "txtCodigoBaixa", "txtCodigoBaixa2", "txtCodigoBaixa3"},
             p.r.RegrasDeBanco && p.banco == "399" && p.t.CobrancaRegistrada == 0 ? "" : p.d.NossoNumero);
}

// Each memo is cleared before the lines are added, so a second fill-in of the same form replaces
// rather than appends. A body without its memo is skipped.
void PreencheInstrucoes(const Ficha& p, const std::vector<std::string>& instrucoes) {
  for (const char* n : {"txtInstrucoes", "txtInstrucoes2", "txtInstrucoes3"})
    if (auto* m = p.f.Element<TRMemo>(n)) {
      m->Lines.Clear();
      for (const std::string& l : instrucoes)
        m->Lines.Add(l);
    }
}

// The guarantor, and the fields of some forms alone: the instalment, the issuer's address lines.
void PreencheAvalistaEParcela(const Ficha& p) {
  const TbkTitulo& t = p.t;
  // Written unconditionally; PreencheResponsabilidadeEOmissoes, which runs later, blanks these
  // cells when the title has no guarantor name.
  p.w.Textos({nullptr, "txtSacadoAvalistaNome", nullptr, "txtSacadoAvalistaNome3"},
             AnsiUpperCase(t.SacadoAvalista.Nome));
  p.w.Textos({nullptr, "txtSacadoAvalistaCPFCGC", nullptr, "txtSacadoAvalistaCPFCGC3"},
             "CNPJ: " + AplicarMascara(t.SacadoAvalista.NumeroCPFCGC, "!00\\.000\\.000\\/0000\\-00;0; "));
  p.w.Textos({nullptr, "txtParcela", "txtParcela2", "txtParcela3"}, t.Parcela);
  // Only the unregistered form has these two labels; elsewhere both writes are skipped.
  p.w.Texto("txtCedenteRuaNumeroComplementoBairro", t.Cedente.Endereco.Rua);
  p.w.Texto("txtCedenteCEPEstado", t.Cedente.Endereco.Complemento);
}

// Beneficiary address: with one the name moves right of its caption, without one it takes the row.
void PosicionaEnderecoCedente(const Ficha& p) {
  struct Endereco {
    const char *Nome, *Endereco, *Caption;
    int ComTopo, ComEsq, ComEnd, ComCap, SemTopo, SemEsq, SemEnd, SemCap;
  };
  const Endereco enderecos[] = {
      {"txtNomeCedente", "txtEnderecoCedente", "lblNomeCedente", 61, 48, 74, 63, 71, 8, 74, 61},
      {"txtNomeCedente2", "txtEnderecoCedente2", "lblNomeCedente2", 59, 48, 72, 61, 68, 8, 72, 59},
      {"txtNomeCedente3", "txtEnderecoCedente3", "lblNomeCedente3", 63, 48, 76, 65, 72, 8, 76, 61}};
  for (int corpo = 0; corpo < 3 && p.r.Endereco != EnderecoCedente::Nenhum; ++corpo) {
    const Endereco& e = enderecos[corpo];
    const bool comEndereco =
        !p.t.Cedente.EnderecoCedente.empty() && !(corpo == 2 && p.r.Endereco == EnderecoCedente::SemCompensacao);
    Posiciona(p.f, e.Nome, comEndereco ? e.ComTopo : e.SemTopo, comEndereco ? e.ComEsq : e.SemEsq);
    Posiciona(p.f, e.Endereco, comEndereco ? e.ComEnd : e.SemEnd);
    Posiciona(p.f, e.Caption, comEndereco ? e.ComCap : e.SemCap);
    if (TRLabel* l = p.w.Rotulo(e.Endereco)) {
      l->Caption = comEndereco ? p.t.Cedente.EnderecoCedente : std::string();
      l->Visible = comEndereco;
      if (!comEndereco)
        l->SendToBack();
    }
  }
}

// Payer's receipt header, on the forms that choose it by the issuer's setting.
void PreencheReciboPagador(const Ficha& p, const std::string& linha) {
  TRLabel* linhaRecibo = p.w.Rotulo("txtLinhaDigitavel");
  TRLabel* reciboSacado = p.w.Rotulo("lblReciboSacado");
  TRLabel* reciboPagador = p.w.Rotulo("lblReciboPagador");
  if (!linhaRecibo || !reciboSacado || !reciboPagador)
    return;
  const bool mostra = p.t.Cedente.LinhaDigitavelRecibPagador == "1";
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

// The responsibility captions, then the cells an unregistered 341 or a slip without guarantor leaves blank.
void PreencheResponsabilidadeEOmissoes(const Ficha& p) {
  const Nomes responsabilidade = {nullptr, "lblInstrucoes", "lblInstrucoes2", "lblInstrucoes3"};
  for (int corpo = 0; corpo < 3; ++corpo)
    p.w.Texto(responsabilidade[corpo + 1], p.r.Responsabilidade[corpo][p.conta.BoletoResponsabilidade == "S" ? 0 : 1]);
  // Unregistered 341 blanks the discount, additions and amount-charged values and two of the money
  // captions.
  if (p.itauSemRegistro) {
    for (const Nomes& n : {RotulosDesconto, RotulosCobrado, RotulosAcrescimos,
                           Nomes{nullptr, "lblOutrasDeducoes", "lblOutrasDeducoes2", "lblOutrasDeducoes3"},
                           Nomes{nullptr, "lblOutrosAcrescimos", "lblOutrosAcrescimos2", "lblOutrosAcrescimos3"}})
      p.w.Textos(n, "");
  }
  // With no guarantor name the caption, name and CNPJ cells of the receipt and compensation slip
  // are emptied.
  if (p.t.SacadoAvalista.Nome.empty())
    for (const char* n : {"lblSacadoAvalista", "txtSacadoAvalistaNome", "txtSacadoAvalistaCPFCGC", "lblSacadoAvalista3",
                          "txtSacadoAvalistaNome3", "txtSacadoAvalistaCPFCGC3"})
      p.w.Texto(n, "");
}

// The values that are numbers or codes, by role, with the caption that names them: each prints whole in its
// box or the slip is refused, never cut (a name, an address or an instruction may end at its box).
struct Numero {
  Nomes Rotulos;
  const char* Campo;
};
// Position in each Nomes array is the part's index in Partes; a nullptr marks a part without the
// field.
constexpr Numero Numeros[] = {
    {{"txtCodigoBancoEntrega", "txtCodigoBanco", "txtCodigoBanco2", "txtCodigoBanco3"}, "Código do Banco"},
    {{nullptr, "txtLinhaDigitavel", nullptr, "txtLinhaDigitavel3"}, "Linha Digitável"},
    {{nullptr, "txtLinhaDigitavel4", nullptr, nullptr}, "Linha Digitável"},
    {{"txtDataVencimentoEntrega", "txtDataVencimento", "txtDataVencimento2", "txtDataVencimento3"}, "Vencimento"},
    {{"txtAgenciaCodigoCedenteEntrega", "txtAgenciaCodigoCedente", "txtAgenciaCodigoCedente2",
      "txtAgenciaCodigoCedente3"},
     "Agência/Código Beneficiário"},
    {{"txtNumeroDocumentoEntrega", "txtNumeroDocumento", "txtNumeroDocumento2", "txtNumeroDocumento3"},
     "Número do Documento"},
    {{"txtDataProcessamentoEntrega", "txtDataProcessamento", "txtDataProcessamento2", "txtDataProcessamento3"},
     "Data do Processamento"},
    {{"txtNossoNumeroEntrega", "txtNossoNumero", "txtNossoNumero2", "txtNossoNumero3"}, "Nosso Número"},
    {{"txtEspecieMoedaEntrega", "txtEspecieMoeda", "txtEspecieMoeda2", "txtEspecieMoeda3"}, "Espécie Moeda"},
    {{"txtValorDocumentoEntrega", "txtValorDocumento", "txtValorDocumento2", "txtValorDocumento3"},
     "Valor do Documento"},
    {{nullptr, "txtDataDocumento", "txtDataDocumento2", "txtDataDocumento3"}, "Data do Documento"},
    {{nullptr, "txtCIP", "txtCip2", "txtCIP3"}, "CIP"},
    {{nullptr, "txtEspecieDocumento", "txtEspecieDocumento2", "txtEspecieDocumento3"}, "Espécie Doc."},
    {{nullptr, "txtAceite", "txtAceite2", "txtAceite3"}, "Aceite"},
    {{nullptr, "txtUsoBanco", "txtUsoBanco2", "txtUsoBanco3"}, "Uso do Banco"},
    {{nullptr, "txtCarteira", "txtCarteira2", "txtCarteira3"}, "Carteira"},
    {{nullptr, "txtQuantidadeMoeda", "txtQuantidadeMoeda2", "txtQuantidadeMoeda3"}, "Quantidade"},
    {{nullptr, "txtValorMoeda", "txtValorMoeda2", "txtValorMoeda3"}, "Valor"},
    {RotulosDesconto, "(-) Desconto/Abatimento"},
    {{nullptr, "txtValorDescontoAbatimentoB", "txtValorDescontoAbatimentoB2", "txtValorDescontoAbatimentoB3"},
     "(-) Outras Deduções"},
    {{nullptr, "txtValorMoraMulta", "txtValorMoraMulta2", "txtValorMoraMulta3"}, "(+) Mora/Multa"},
    {RotulosAcrescimos, "(+) Outros Acréscimos"},
    {RotulosCobrado, "(=) Valor Cobrado"},
    {{nullptr, "txtSacadoCPFCGC", "txtSacadoCPFCGC2", "txtSacadoCPFCGC3"}, "CPF/CNPJ do Pagador"},
    {{nullptr, "txtCodigoBaixa", "txtCodigoBaixa2", "txtCodigoBaixa3"}, "Código de Baixa"},
    {{nullptr, "txtSacadoAvalistaCPFCGC", nullptr, "txtSacadoAvalistaCPFCGC3"}, "CNPJ do Sacador/Avalista"},
    {{nullptr, "txtParcela", "txtParcela2", "txtParcela3"}, "Parcela"},
    {{nullptr, "txtChaveASBACE1", "txtChaveASBACE2", "txtChaveASBACE3"}, "Chave ASBACE"},
};
// Same order as the bands everywhere else: delivery receipt, payer's receipt, registration slip,
// compensation slip.
constexpr Nomes Partes = {"Comprovante de Entrega", "Recibo do Pagador", "Ficha de Registro", "Ficha de Compensação"};

// Each label found is set Whole and given a Description naming field and part, e.g. "Nosso Número
// (Ficha de Registro)".
void MarcaNumeros(const Ficha& p) {
  for (const Numero& n : Numeros)
    for (std::size_t parte = 0; parte < Partes.size(); ++parte)
      if (TRLabel* l = p.w.Rotulo(n.Rotulos[parte])) {
        l->Whole = true;
        l->Description = std::string(n.Campo) + " (" + Partes[parte] + ")";
      }
}

// Validation runs before anything is written, so a refused slip leaves the form untouched. The
// steps that reposition, show or hide labels run after every text is written. TextosLegiveis comes
// last, once positions and texts are final.
void Preencher(TbkTitulo& t, TBoleto& f, const Regras& r) {
  ValidaNossoNumero(t);
  const TbkContaBancaria& conta = t.Cedente.ContaBancaria;
  // Applies only when the rules allow it, the bank is "399" and the title is unregistered.
  const bool cnr = r.CNR && conta.Banco.Codigo() == "399" && t.CobrancaRegistrada == 0;
  DadosBanco dados = FormataPeloBanco(t, r, cnr);
  const std::vector<std::string> instrucoes = Instrucoes(t, r);
  const std::string banco = conta.Banco.Codigo();
  const Ficha p{t,
                f,
                r,
                conta,
                banco,
                cnr,
                r.Itau341SemRegistro && banco == "341" && t.CobrancaRegistrada == 0,
                std::move(dados),
                conta.Banco.Nome(),
                Escritor{f}};
  // E.g. under the general rules: " Cobrança - 123  BANK - Sacado: NAME". Under the unregistered
  // rules: "Cobrança - 123 - BANK - Sacado: NAME".
  f.ReportTitle = r.TituloInicio + t.NumeroDocumento + r.TituloBanco + p.nomeBanco + " - Sacado: " + t.Sacado.Nome;

  const bool registro = t.ImprimeFichaRegistro == tSim;
  // Each optional part prints only when the title asks for it; the receipt and compensation slip
  // are always enabled.
  f.QRBandComprovanteEntrega->Enabled = t.ImprimeComprovanteEntrega == aSim;
  f.QRFichaRegistro->Enabled = registro;

  PreencheCabecalhos(p);
  PreencheLocalEVencimento(p);
  PreencheCedente(p);
  PreencheDocumento(p);
  PreencheValores(p);
  PreencheSacado(p);
  PreencheInstrucoes(p, instrucoes);
  PreencheAvalistaEParcela(p);

  std::unique_ptr<TbkCobCodBar> codigo = t.CodigoBarra();
  const std::string linha = codigo->LinhaDigitavel();
  p.w.Textos({nullptr, "txtLinhaDigitavel4", nullptr, "txtLinhaDigitavel3"}, linha);
  // The bar code wrote the slip's ASBACE key (bank 021's free field).
  const std::string chave = "CHAVE ASBACE: " + t.ChaveASBACE;
  // The registration slip's key is written only when that part is enabled.
  p.w.Textos({nullptr, "txtChaveASBACE1", registro ? "txtChaveASBACE2" : nullptr, "txtChaveASBACE3"}, chave);
  std::shared_ptr<const TbkCobCodBar> barras(std::move(codigo));
  // The bar code object moves into a shared pointer captured by the callback, so it outlives this
  // call. Each repaint asks it for a new picture; if it returns none the image is left as it was.
  f.OnPintaCodigoBarras = [barras](TRImage& img) {
    if (std::unique_ptr<TRasterImage> pic = barras->Imagem())
      img.Picture = *pic;
  };

  PosicionaEnderecoCedente(p);
  PreencheReciboPagador(p, linha);
  PreencheResponsabilidadeEOmissoes(p);
  MarcaNumeros(p);
  // A refusal of the page names the slip as every other refusal of a slip does.
  f.Subject = "Nosso número: " + t.NossoNumero + " / Seu número: " + t.SeuNumero;
  // The positions and texts are the slip's now: the ones they made overlap are ordered to show.
  f.TextosLegiveis(true);
}

} // namespace

// Uses the general rules: bank 329's own instructions come first and correspondent 320 gets three
// lines.
std::vector<std::string> InstrucoesBoleto(const TbkTitulo& Titulo) {
  return Instrucoes(Titulo, RegrasGeral);
}

void PreencherBoleto(TbkTitulo& Titulo, TBoleto& Boleto) {
  Preencher(Titulo, Boleto, RegrasGeral);
}

void PreencherBoleto021(TbkTitulo& Titulo, TBoleto021& Boleto) {
  Preencher(Titulo, Boleto, RegrasBanestes);
}

void PreencherBoleto104(TbkTitulo& Titulo, TBoleto104& Boleto) {
  Preencher(Titulo, Boleto, RegrasCaixa);
}

void PreencherBoletoSemRegistro(TbkTitulo& Titulo, TBoletoSemRegistro& Boleto) {
  Preencher(Titulo, Boleto, RegrasSemRegistro);
}

// Unregistered 399 is checked first; a registered 399 title falls through to the general form. The
// returned form is already filled.
Owned<TBoleto> BoletoPreenchido(TbkTitulo& Titulo) {
  const std::string& banco = Titulo.Cedente.ContaBancaria.Banco.Codigo();
  if (banco == "399" && Titulo.CobrancaRegistrada == 0) {
    auto f = MakeOwned<TBoletoSemRegistro>(nullptr);
    PreencherBoletoSemRegistro(Titulo, *f);
    return f;
  }
  if (banco == "104") {
    auto f = MakeOwned<TBoleto104>(nullptr);
    PreencherBoleto104(Titulo, *f);
    return f;
  }
  if (banco == "021") {
    auto f = MakeOwned<TBoleto021>(nullptr);
    PreencherBoleto021(Titulo, *f);
    return f;
  }
  auto f = MakeOwned<TBoleto>(nullptr);
  PreencherBoleto(Titulo, *f);
  return f;
}

} // namespace kelda
