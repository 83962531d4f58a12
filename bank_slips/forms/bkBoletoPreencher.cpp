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

std::string Data(TDateTime d) {
  return FormatDateTime("dd/mm/yyyy", d);
}
std::string Dinheiro(Currency v) {
  return FormatFloat("#,##0.00", v.ToDouble());
}
std::string DinheiroInstrucao(Currency v) {
  return FormatFloat("R$ #,##0.00", v.ToDouble());
}
std::string SePositivo(Currency v) {
  return v > Currency(0) ? Dinheiro(v) : std::string();
}

// Writes the labels that the form has (a variant may lack some).
struct Escritor {
  TBoleto& F;
  TRLabel* Rotulo(const char* nome) const { return nome ? F.Element<TRLabel>(nome) : nullptr; }
  void Texto(const char* nome, const std::string& texto) const {
    if (TRLabel* r = Rotulo(nome))
      r->Caption = texto;
  }
  void Textos(const Nomes& nomes, const std::string& texto) const {
    for (const char* n : nomes)
      Texto(n, texto);
  }
};

// What a band shows in its top-left cell for the bank.
struct Cabecalho {
  bool Logo;
  bool Nome;
  int Pontos;                // the name label's size; 0 keeps the design's
  bool ArialNegrito = false; // the name label's font becomes Arial bold
};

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

Cabecalho CabecalhoBanestes(std::string_view /*banco*/, int /*banda*/) {
  return {true, false, 0};
}

Cabecalho CabecalhoCaixa(std::string_view banco, int banda) {
  if (banco == "104")
    return {true, false, banda == 0 ? 0 : 15};
  return {false, true, 10};
}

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

constexpr TLogoBanco LogosBanestes[] = {
    {"", {"imgNomeBancoEntregaBanestes", "imgNomeBancoBanestes1", "imgNomeBancoBanestes2", "imgNomeBancoBanestes3"}}};
constexpr TLogoBanco LogosCaixa[] = {
    {"104", {"imgNomeBancoEntrega", "imgNomeBanco", "imgNomeBanco2", "imgNomeBanco3"}}};

enum class LegendaLocal { PorBanco, DoDesenho };
enum class NomeCedente { Geral, SoNaFichaRegistro, CNPJJunto };
enum class EnderecoCedente { TresCorpos, SemCompensacao, Nenhum };
enum class Cessao { TresLinhas, DuasLinhas, Nenhuma };

constexpr const char* ResponsabilidadeAvalista =
    "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do Sacador/Avalista.)";
constexpr const char* ResponsabilidadeBeneficiario =
    "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do beneficiário.)";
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

constexpr Regras RegrasGeral{};

// Banks 021 and 104 take none of the other banks' exceptions, only their own.
constexpr Regras SemExcecoesDeBanco(Regras r) {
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

constexpr Regras RegrasBanestes = SemExcecoesDeBanco({.Fiduciaria = Cessao::Nenhuma,
                                                      .Logos = LogosBanestes,
                                                      .CabecalhoDe = CabecalhoBanestes,
                                                      .Cedente = NomeCedente::SoNaFichaRegistro,
                                                      .Endereco = EnderecoCedente::SemCompensacao});

constexpr std::array<const char*, 2> ResponsabilidadeCaixa = {
    "Instruções (Texto de Responsabilidade do Sacador/Avalista)",
    "Instruções (Texto de Responsabilidade do Beneficiário)"};
constexpr Regras RegrasCaixa = SemExcecoesDeBanco(
    {.Logos = LogosCaixa,
     .CabecalhoDe = CabecalhoCaixa,
     .Responsabilidade = {ResponsabilidadeCaixa,
                          std::array<const char*, 2>{"Instruções (Texto de Responsabilidade do Sacador/Avalista.)",
                                                     "Instruções (Texto de Responsabilidade do Beneficiário)"},
                          ResponsabilidadeCaixa}});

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

void Posiciona(TBoleto& f, const char* nome, int top, std::optional<int> left = {}) {
  if (TReportElement* e = f.FindElement(nome)) {
    e->Top = top;
    if (left)
      e->Left = *left;
  }
}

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

void Preencher(TbkTitulo& t, TBoleto& f, const Regras& r) {
  const std::string erroNumero = "Nosso Número em branco ou Inválido (" + t.NossoNumero + ")!";
  if (t.NossoNumero.empty() || StrToFloat(t.NossoNumero) == 0)
    throw Exception(erroNumero);

  const TbkContaBancaria& conta = t.Cedente.ContaBancaria;
  const std::string& banco = conta.Banco.Codigo();
  const bool cnr = r.CNR && banco == "399" && t.CobrancaRegistrada == 0;
  std::string agenciaCodigo =
      r.CodigoHSBC && banco == "399" ? t.Cedente.CodigoCedente : conta.CodigoAgencia + "/" + t.Cedente.CodigoCedente;
  std::string nossoNumero =
      conta.ImprimirDigitoBoleto == 1 && !cnr ? t.NossoNumero + "-" + t.CalcularDigitoNossoNumero() : t.NossoNumero;
  std::string carteira = t.Carteira, especie, usoBanco;
  if (TbkFabricaModulo fabrica = EncontrarClasseBanco("TbkBanco" + AjustarTexto(banco, 3, false, '0'))) {
    std::unique_ptr<TbkModuloBanco> modulo = fabrica();
    try {
      modulo->FormatarBoleto(t, agenciaCodigo, nossoNumero, carteira, especie, usoBanco);
    } catch (const bk_detail::OperacaoAusente&) {
      // A module without the operation leaves the defaults.
    }
  }
  const std::vector<std::string> instrucoes = Instrucoes(t, r);
  const std::string nomeBanco = conta.Banco.Nome();
  f.ReportTitle = r.TituloInicio + t.NumeroDocumento + r.TituloBanco + nomeBanco + " - Sacado: " + t.Sacado.Nome;

  const bool entrega = t.ImprimeComprovanteEntrega == aSim;
  const bool registro = t.ImprimeFichaRegistro == tSim;
  f.QRBandComprovanteEntrega->Enabled = entrega;
  f.QRFichaRegistro->Enabled = registro;

  Escritor w{f};
  // Step by band: the name label, the logos, the code and the place-of-payment caption.
  const Nomes bandas = {"QRBandComprovanteEntrega", "QRSubDetail1", "QRFichaRegistro", "bandDetalhe"};
  const Nomes nomeBancoLabel = {"txtNomeBancoEntrega", "txtNomeBanco", "txtNomeBanco2", "txtNomeBanco3"};
  const Nomes localCaption = {"lblLocalPagamentoEntrega", "lblLocalPagamento", "lblLocalPagamento2",
                              "lblLocalPagamento3"};
  const Nomes codigoBanco = {"txtCodigoBancoEntrega", "txtCodigoBanco", "txtCodigoBanco2", "txtCodigoBanco3"};
  const std::span<const TLogoBanco> logos = r.Logos.empty() ? LogosBoleto() : r.Logos;
  for (int banda = 0; banda < 4; ++banda) {
    TRLabel* nome = w.Rotulo(nomeBancoLabel[banda]);
    for (TReportElement* e : f.FindBand(bandas[banda])->Elements())
      if (auto* img = dynamic_cast<TRImage*>(e); img != nullptr && img != f.imgCodigoBarras3)
        img->Visible = false;
    const Cabecalho c = r.CabecalhoDe(banco, banda);
    if (c.Logo)
      for (const TLogoBanco& l : logos)
        if ((l.Banco.empty() || l.Banco == banco) && l.Imagens[banda] != nullptr)
          if (auto* img = f.Element<TRImage>(l.Imagens[banda])) {
            img->Visible = true;
            img->BringToFront();
          }
    if (nome != nullptr) {
      nome->Caption = c.Nome ? nomeBanco : std::string();
      if (c.Pontos != 0)
        nome->Font.Size = c.Pontos;
      if (c.ArialNegrito) {
        nome->Font.Name = "Arial";
        nome->Font.Bold = true;
      }
    }
    w.Texto(codigoBanco[banda], r.CodigosProprios ? CodigoBancoImpresso(conta) : banco + "-" + conta.Banco.Digito());
    if (r.Local == LegendaLocal::PorBanco)
      w.Texto(localCaption[banda], LocalPagamentoCaption(conta, nome ? nome->Caption : std::string()));
  }

  // Value labels, delivery receipt first.
  w.Textos({"txtLocalPagamentoEntrega", "txtLocalPagamento", "txtLocalPagamento2", "txtLocalPagamento3"},
           r.Local409ComoGravado && banco == "409" ? t.LocalPagamento : AnsiUpperCase(t.LocalPagamento));
  if (r.FonteLocal001)
    for (const char* n : {"txtLocalPagamento", "txtLocalPagamento2", "txtLocalPagamento3"})
      if (TRLabel* l = w.Rotulo(n))
        l->Font.Size = banco == "001" ? 7 : 8;
  w.Textos({"txtDataVencimentoEntrega", "txtDataVencimento", "txtDataVencimento2", "txtDataVencimento3"},
           Data(t.DataVencimento));
  const std::string cedente = AnsiUpperCase(t.Cedente.Nome);
  const std::string daycoval = conta.BancoCorrespondente == "707" ? cedente + " / BANCO DAYCOVAL S.A" : cedente;
  std::string cedenteCorpo = daycoval;
  if (r.Cedente != NomeCedente::CNPJJunto && conta.BancoCorrespondente == "637" && !t.Cedente.NumeroCPFCGC.empty())
    cedenteCorpo += "      CNPJ: " + t.Cedente.NumeroCPFCGC;
  else if (r.Cedente == NomeCedente::CNPJJunto && conta.BancoCorrespondente != "707" && !t.Cedente.NumeroCPFCGC.empty())
    cedenteCorpo = cedente + "CNPJ: " + t.Cedente.NumeroCPFCGC;
  // Bank 021's form names the correspondents on the registration slip alone.
  const bool soNaFicha = r.Cedente == NomeCedente::SoNaFichaRegistro;
  w.Texto("txtNomeCedenteEntrega", soNaFicha ? cedente : daycoval);
  w.Textos({nullptr, "txtNomeCedente", nullptr, "txtNomeCedente3"}, soNaFicha ? cedente : cedenteCorpo);
  w.Texto("txtNomeCedente2", cedenteCorpo);
  w.Textos({"txtAgenciaCodigoCedenteEntrega", "txtAgenciaCodigoCedente", "txtAgenciaCodigoCedente2",
            "txtAgenciaCodigoCedente3"},
           agenciaCodigo);
  w.Textos({"txtNumeroDocumentoEntrega", "txtNumeroDocumento", "txtNumeroDocumento2", "txtNumeroDocumento3"},
           t.NumeroDocumento);
  const std::string hoje = Data(Date());
  w.Texto("txtDataProcessamentoEntrega", hoje);
  w.Textos({nullptr, "txtDataProcessamento", "txtDataProcessamento2", "txtDataProcessamento3"},
           cnr ? std::string() : hoje);
  w.Textos({"txtNossoNumeroEntrega", "txtNossoNumero", "txtNossoNumero2", "txtNossoNumero3"}, nossoNumero);
  w.Textos({"txtEspecieMoedaEntrega", "txtEspecieMoeda", "txtEspecieMoeda2", "txtEspecieMoeda3"},
           r.RegrasDeBanco && banco == "399" ? "REAL" : "R$");
  w.Textos({"txtValorDocumentoEntrega", "txtValorDocumento", "txtValorDocumento2", "txtValorDocumento3"},
           Dinheiro(t.ValorDocumento));
  w.Textos({"txtSacadoNomeEntrega", "txtSacadoNome", "txtSacadoNome2", "txtSacadoNome3"}, AnsiUpperCase(t.Sacado.Nome));
  w.Textos({nullptr, "txtDataDocumento", "txtDataDocumento2", "txtDataDocumento3"}, Data(t.DataDocumento));
  w.Textos({nullptr, "txtCIP", "txtCip2", "txtCIP3"}, conta.CIP);
  w.Textos({nullptr, "txtEspecieDocumento", "txtEspecieDocumento2", "txtEspecieDocumento3"},
           cnr                                 ? std::string()
           : r.RegrasDeBanco && banco == "399" ? std::string("PD")
                                               : especie);
  w.Textos({nullptr, "txtAceite", "txtAceite2", "txtAceite3"}, cnr ? "" : t.AceiteDocumento == adSim ? "S" : "N");
  w.Textos({nullptr, "txtUsoBanco", "txtUsoBanco2", "txtUsoBanco3"}, usoBanco);
  const bool itauSemRegistro = r.Itau341SemRegistro && banco == "341" && t.CobrancaRegistrada == 0;
  w.Textos({nullptr, "txtCarteira", "txtCarteira2", "txtCarteira3"},
           r.RegrasDeBanco && banco == "033" && carteira == "101" ? "RCR"
           : itauSemRegistro                                      ? ""
                                                                  : carteira);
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
  w.Textos({nullptr, "txtCodigoBaixa", "txtCodigoBaixa2", "txtCodigoBaixa3"},
           r.RegrasDeBanco && banco == "399" && t.CobrancaRegistrada == 0 ? "" : nossoNumero);
  for (const char* n : {"txtInstrucoes", "txtInstrucoes2", "txtInstrucoes3"})
    if (auto* m = f.Element<TRMemo>(n)) {
      m->Lines.Clear();
      for (const std::string& l : instrucoes)
        m->Lines.Add(l);
    }
  const std::string avalista = AnsiUpperCase(t.SacadoAvalista.Nome);
  w.Textos({nullptr, "txtSacadoAvalistaNome", nullptr, "txtSacadoAvalistaNome3"}, avalista);
  w.Textos({nullptr, "txtSacadoAvalistaCPFCGC", nullptr, "txtSacadoAvalistaCPFCGC3"},
           "CNPJ: " + AplicarMascara(t.SacadoAvalista.NumeroCPFCGC, "!00\\.000\\.000\\/0000\\-00;0; "));
  // The fields of some forms alone: the instalment, the issuer's address lines.
  w.Textos({nullptr, "txtParcela", "txtParcela2", "txtParcela3"}, t.Parcela);
  w.Texto("txtCedenteRuaNumeroComplementoBairro", t.Cedente.Endereco.Rua);
  w.Texto("txtCedenteCEPEstado", t.Cedente.Endereco.Complemento);

  std::unique_ptr<TbkCobCodBar> codigo = t.CodigoBarra();
  const std::string linha = codigo->LinhaDigitavel();
  w.Textos({nullptr, "txtLinhaDigitavel4", nullptr, "txtLinhaDigitavel3"}, linha);
  // The bar code wrote the slip's ASBACE key (bank 021's free field).
  const std::string chave = "CHAVE ASBACE: " + t.ChaveASBACE;
  w.Textos({nullptr, "txtChaveASBACE1", registro ? "txtChaveASBACE2" : nullptr, "txtChaveASBACE3"}, chave);
  std::shared_ptr<const TbkCobCodBar> barras(std::move(codigo));
  f.OnPintaCodigoBarras = [barras](TRImage& img) {
    if (std::unique_ptr<TRasterImage> pic = barras->Imagem())
      img.Picture = *pic;
  };

  // Beneficiary address: with one the name moves right of its caption, without one it takes the row.
  struct Endereco {
    const char *Nome, *Endereco, *Caption;
    int ComTopo, ComEsq, ComEnd, ComCap, SemTopo, SemEsq, SemEnd, SemCap;
  };
  const Endereco enderecos[] = {
      {"txtNomeCedente", "txtEnderecoCedente", "lblNomeCedente", 61, 48, 74, 63, 71, 8, 74, 61},
      {"txtNomeCedente2", "txtEnderecoCedente2", "lblNomeCedente2", 59, 48, 72, 61, 68, 8, 72, 59},
      {"txtNomeCedente3", "txtEnderecoCedente3", "lblNomeCedente3", 63, 48, 76, 65, 72, 8, 76, 61}};
  for (int corpo = 0; corpo < 3 && r.Endereco != EnderecoCedente::Nenhum; ++corpo) {
    const Endereco& p = enderecos[corpo];
    const bool comEndereco =
        !t.Cedente.EnderecoCedente.empty() && !(corpo == 2 && r.Endereco == EnderecoCedente::SemCompensacao);
    Posiciona(f, p.Nome, comEndereco ? p.ComTopo : p.SemTopo, comEndereco ? p.ComEsq : p.SemEsq);
    Posiciona(f, p.Endereco, comEndereco ? p.ComEnd : p.SemEnd);
    Posiciona(f, p.Caption, comEndereco ? p.ComCap : p.SemCap);
    if (TRLabel* l = w.Rotulo(p.Endereco)) {
      l->Caption = comEndereco ? t.Cedente.EnderecoCedente : std::string();
      l->Visible = comEndereco;
      if (!comEndereco)
        l->SendToBack();
    }
  }

  // Payer's receipt header, on the forms that choose it by the issuer's setting.
  TRLabel* linhaRecibo = w.Rotulo("txtLinhaDigitavel");
  TRLabel* reciboSacado = w.Rotulo("lblReciboSacado");
  TRLabel* reciboPagador = w.Rotulo("lblReciboPagador");
  if (linhaRecibo && reciboSacado && reciboPagador) {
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

  const Nomes responsabilidade = {nullptr, "lblInstrucoes", "lblInstrucoes2", "lblInstrucoes3"};
  for (int corpo = 0; corpo < 3; ++corpo)
    w.Texto(responsabilidade[corpo + 1], r.Responsabilidade[corpo][conta.BoletoResponsabilidade == "S" ? 0 : 1]);
  if (itauSemRegistro) {
    for (const Nomes& n : {desconto, cobrado, acrescimos,
                           Nomes{nullptr, "lblOutrasDeducoes", "lblOutrasDeducoes2", "lblOutrasDeducoes3"},
                           Nomes{nullptr, "lblOutrosAcrescimos", "lblOutrosAcrescimos2", "lblOutrosAcrescimos3"}})
      w.Textos(n, "");
  }
  if (t.SacadoAvalista.Nome.empty())
    for (const char* n : {"lblSacadoAvalista", "txtSacadoAvalistaNome", "txtSacadoAvalistaCPFCGC", "lblSacadoAvalista3",
                          "txtSacadoAvalistaNome3", "txtSacadoAvalistaCPFCGC3"})
      w.Texto(n, "");
}

} // namespace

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

std::unique_ptr<TBoleto> BoletoPreenchido(TbkTitulo& Titulo) {
  const std::string& banco = Titulo.Cedente.ContaBancaria.Banco.Codigo();
  if (banco == "399" && Titulo.CobrancaRegistrada == 0) {
    auto f = std::make_unique<TBoletoSemRegistro>(nullptr);
    PreencherBoletoSemRegistro(Titulo, *f);
    return f;
  }
  if (banco == "104") {
    auto f = std::make_unique<TBoleto104>(nullptr);
    PreencherBoleto104(Titulo, *f);
    return f;
  }
  if (banco == "021") {
    auto f = std::make_unique<TBoleto021>(nullptr);
    PreencherBoleto021(Titulo, *f);
    return f;
  }
  auto f = std::make_unique<TBoleto>(nullptr);
  PreencherBoleto(Titulo, *f);
  return f;
}

} // namespace kelda
