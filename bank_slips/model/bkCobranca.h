#pragma once
// The bank-slip model: a title (TbkTitulo) with its issuer, payer and guarantor, their addresses and bank
// accounts, the list of titles of a remittance or return file and the collection component that holds it.
// The model knows no bank: every bank rule lives in the bank module found by the bank code.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "bank_slips/model/bkDigitos.h"
#include "bank_slips/model/bkTexto.h"
#include "platform/classes/component.h"
#include "platform/report/raster_image.h"
#include "platform/sys/currency.h"
#include "platform/sys/datetime.h"
#include "platform/sys/export.h"
#include "platform/sys/string_list.h"

namespace kelda {

class TReport;

class TbkCobCodBar;

enum TTipoInscricao : std::uint8_t { tiPessoaFisica, tiPessoaJuridica, tiOutro };
enum TAceiteDocumento : std::uint8_t { adSim, adNao };
enum TImprimeComprovanteEntrega : std::uint8_t { aSim, aNao };
enum TImprimeFichaRegistro : std::uint8_t { tSim, tNao };
enum TEmissaoBoleto : std::uint8_t { ebBancoEmite, ebClienteEmite, ebBancoReemite, ebBancoNaoReemite };
enum TLayoutArquivo : std::uint8_t { laCNAB240, laCNAB400, laOutro };
enum TTipoMovimento : std::uint8_t { tmRemessa, tmRetorno, tmRemessaTeste, tmRetornoTeste, tmOutro };

enum TEspecieDocumento : std::uint8_t {
  edAluguel,
  edApoliceSeguro,
  edCheque,
  edContrato,
  edContribuicaoConfederativa,
  edCosseguros,
  edDividaAtivaEstado,
  edDividaAtivaMunicipio,
  edDividaAtivaUniao,
  edDuplicataMercantil,
  edDuplicataMercantialIndicacao,
  edDuplicataRural,
  edDuplicataServico,
  edDuplicataServicoIndicacao,
  edFatura,
  edLetraCambio,
  edMensalidadeEscolar,
  edNotaCreditoComercial,
  edNotaCreditoExportacao,
  edNotaCreditoIndustrial,
  edNotaCreditoRural,
  edNotaDebito,
  edNotaPromissoria,
  edNotaPromissoriaRural,
  edNotaSeguro,
  edOutros,
  edParcelaConsorcio,
  edRecibo,
  edTriplicataMercantil,
  edTriplicataServico,
  edWarrant,
};

// The first 14 values are remittance commands, the rest occurrences read from return files.
enum TTipoOcorrencia : std::uint8_t {
  toRemessaRegistrar,
  toRemessaBaixar,
  toRemessaDebitarEmConta,
  toRemessaConcederAbatimento,
  toRemessaCancelarAbatimento,
  toRemessaConcederDesconto,
  toRemessaCancelarDesconto,
  toRemessaAlterarVencimento,
  toRemessaProtestar,
  toRemessaCancelarInstrucaoProtesto,
  toRemessaDispensarJuros,
  toRemessaAlterarNomeEnderecoSacado,
  toRemessaAlterarNumeroControle,
  toRemessaOutrasOcorrencias,
  toRetornoRegistroConfirmado,
  toRetornoRegistroRecusado,
  toRetornoComandoRecusado,
  toRetornoLiquidado,
  toRetornoLiquidadoEmCartorio,
  toRetornoLiquidadoParcialmente,
  toRetornoLiquidadoSaldoRestante,
  toRetornoLiquidadoSemRegistro,
  toRetornoLiquidadoPorConta,
  toRetornoBaixaSolicitada,
  toRetornoBaixado,
  toRetornoBaixadoPorDevolucao,
  toRetornoBaixadoFrancoPagamento,
  toRetornoBaixaPorProtesto,
  toRetornoRecebimentoInstrucaoBaixar,
  toRetornoBaixaOuLiquidacaoEstornada,
  toRetornoTituloEmSer,
  toRetornoRecebimentoInstrucaoConcederAbatimento,
  toRetornoAbatimentoConcedido,
  toRetornoRecebimentoInstrucaoCancelarAbatimento,
  toRetornoAbatimentoCancelado,
  toRetornoRecebimentoInstrucaoConcederDesconto,
  toRetornoDescontoConcedido,
  toRetornoRecebimentoInstrucaoCancelarDesconto,
  toRetornoDescontoCancelado,
  toRetornoRecebimentoInstrucaoAlterarDados,
  toRetornoDadosAlterados,
  toRetornoRecebimentoInstrucaoAlterarVencimento,
  toRetornoVencimentoAlterado,
  toRetornoAlteracaoDadosNovaEntrada,
  toRetornoAlteracaoDadosBaixa,
  toRetornoRecebimentoInstrucaoProtestar,
  toRetornoProtestado,
  toRetornoRecebimentoInstrucaoSustarProtesto,
  toRetornoProtestoSustado,
  toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente,
  toRetornoDebitoEmConta,
  toRetornoRecebimentoInstrucaoAlterarNomeSacado,
  toRetornoNomeSacadoAlterado,
  toRetornoRecebimentoInstrucaoAlterarEnderecoSacado,
  toRetornoEnderecoSacadoAlterado,
  toRetornoEncaminhadoACartorio,
  toRetornoRetiradoDeCartorio,
  toRetornoRecebimentoInstrucaoDispensarJuros,
  toRetornoJurosDispensados,
  toRetornoManutencaoTituloVencido,
  toRetornoRecebimentoInstrucaoAlterarTipoCobranca,
  toRetornoTipoCobrancaAlterado,
  toRetornoDespesasProtesto,
  toRetornoDespesasSustacaoProtesto,
  toRetornoDebitoCustasAntecipadas,
  toRetornoCustasCartorioDistribuidor,
  toRetornoCustasEdital,
  toRetornoProtestoOuSustacaoEstornado,
  toRetornoDebitoTarifas,
  toRetornoAcertoDepositaria,
  toRetornoOutrasOcorrencias,
};

// A single-byte short text of at most N characters: longer values are cut on assignment.
template <std::size_t N> class TTextoCurto {
public:
  TTextoCurto() = default;
  TTextoCurto(std::string_view texto) { Atribuir(texto); }
  TTextoCurto& operator=(std::string_view texto) {
    Atribuir(texto);
    return *this;
  }
  operator const std::string&() const { return valor_; }
  const std::string& str() const { return valor_; }
  friend bool operator==(const TTextoCurto& a, std::string_view b) { return a.valor_ == b; }

private:
  void Atribuir(std::string_view texto) {
    std::size_t pos = 0;
    for (std::size_t n = 0; n < N && pos < texto.size(); ++n)
      bk_detail::LerCaractere(texto, pos);
    valor_.assign(texto.substr(0, pos));
  }
  std::string valor_;
};

using TEstado = TTextoCurto<2>;
using TCEP = TTextoCurto<8>;

class TbkEndereco {
public:
  TbkEndereco() = default;
  TbkEndereco(const TbkEndereco&) = delete;
  TbkEndereco& operator=(const TbkEndereco&) = delete;
  void Assign(const TbkEndereco& AEndereco);

  std::string Rua;
  std::string Numero;
  std::string Complemento;
  std::string Bairro;
  std::string Cidade;
  TEstado Estado;
  TCEP CEP;
  std::string EMail;
};

class KELDA_EXPORT TbkBanco {
public:
  TbkBanco() = default;
  TbkBanco(const TbkBanco&) = delete;
  TbkBanco& operator=(const TbkBanco&) = delete;
  void Assign(const TbkBanco& ABanco);

  // Three digits, or empty: the setter fits the value to three characters and treats "000" as no bank.
  const std::string& Codigo() const { return FCodigo; }
  void SetCodigo(std::string_view AValor);
  // The modulo-11 check digit of the code; empty without a code.
  std::string Digito() const;
  // The bank module's name of the bank.
  std::string Nome() const;

private:
  std::string FCodigo;
};

class TbkContaBancaria {
public:
  TbkContaBancaria() = default;
  TbkContaBancaria(const TbkContaBancaria&) = delete;
  TbkContaBancaria& operator=(const TbkContaBancaria&) = delete;
  // Copies the bank and the account proper; the correspondent fields and the printing switches stay.
  void Assign(const TbkContaBancaria& AContaBancaria);

  TbkBanco Banco;
  std::string CodigoAgencia;
  std::string DigitoAgencia;
  std::string PostoAgencia;
  std::string NumeroConta;
  std::string DigitoConta;
  std::string BancoCorrespondente;
  std::string CodigoAgenciaCorrespondente;
  std::string DigitoAgenciaCorrespondente;
  std::string NumeroContaCorrespondente;
  std::string DigitoContaCorrespondente;
  std::string CIP;
  std::string NomeCliente;
  std::string TipoConta;
  std::string UsoBanco;
  std::string TipoContrato;
  std::string NumeroContrato;
  std::string DigitoContrato;
  std::string BoletoResponsabilidade;
  int ImprimirDigitoBoleto = 0;
  int NossoNumeroRegraPadrao = 0;
};

class TbkPessoa {
public:
  TbkPessoa() = default;
  TbkPessoa(const TbkPessoa&) = delete;
  TbkPessoa& operator=(const TbkPessoa&) = delete;
  virtual ~TbkPessoa() = default;
  void Assign(const TbkPessoa& APessoa);

  TTipoInscricao TipoInscricao = tiPessoaFisica;
  std::string NumeroCPFCGC;
  std::string Nome;
  std::string RazaoSocial;
  TbkEndereco Endereco;
  TbkContaBancaria ContaBancaria;
  std::string EnderecoCedente;
};

class KELDA_EXPORT TbkCedente : public TbkPessoa {
public:
  // The party, then the issuer's codes; IdentificacaoEmpresa and CodigoEmpresaBanco stay.
  void Assign(const TbkCedente& ACedente);

  std::string CodigoConvenio;
  std::string IdentificacaoEmpresa;
  std::string CodigoEmpresaBanco;
  std::string CodigoCedente;
  std::string DigitoCodigoCedente;
  std::string LinhaDigitavelRecibPagador;
  bool Cedente7posicoes = false;
};

class KELDA_EXPORT TbkTitulo : public TComponent {
public:
  explicit TbkTitulo(TComponent* AOwner = nullptr);
  const char* ClassName() const override { return "TbkTitulo"; }

  // Copies everything but DataJuliana and ChaveASBACE, which keep their values.
  void Assign(const TbkTitulo& ATitulo);

  // The check digit of NossoNumero, from the issuer's bank module.
  std::string CalcularDigitoNossoNumero() const;
  std::string DigitoNossoNumero() const { return CalcularDigitoNossoNumero(); }
  // A new bar code of the title, owned by the caller. Writes ChaveASBACE: the free field for bank 021,
  // empty for any other bank.
  // A due date before 1997-10-07, or none, is refused naming the slip.
  std::unique_ptr<TbkCobCodBar> CodigoBarra();

  // The slip on paper, on screen, as a PDF in the temporary folder and as pictures (bkBoletoSaida.cpp).
  void Visualizar();
  void Imprimir();
  // Writes the PDF and returns its path; MensagemInstrucao receives the printed instruction lines.
  // Operacao "I..." prints the slip afterwards, "V..." previews it.
  std::string GerarPDF(const std::string& Operacao, const std::string& OrigemGeracao, TStrings& MensagemInstrucao);
  // "Tit" + slip number + document number (letters, digits, "_" and "-" only) + the digits of the date
  // and time + ".pdf".
  std::string NomeArquivoPDF() const;
  // The whole first page, black and white; owned by the caller.
  std::unique_ptr<TRasterImage> ImagemBoleto();
  // The compensation slip cut from the page that holds it; owned by the caller.
  std::unique_ptr<TRasterImage> ImagemFichaCompensacao();
  // Makes the first installed printer whose name holds "PDF" the report's printer.
  static void SelecionarImpressoraPDF(TReport& AReport);

  // The decimal text of the sum of three numbers written in the system's number format.
  std::string ModuloHsbc(std::string_view Valor1, std::string_view Valor2, std::string_view Valor3) const;

  TTipoOcorrencia TipoOcorrencia = toRemessaRegistrar;
  std::string OcorrenciaOriginal;
  std::string MotivoRejeicaoComando;
  TbkCedente Cedente;
  TbkPessoa Sacado;
  std::string LocalPagamento = "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO";
  std::string SeuNumero;
  std::string NossoNumero;
  std::string NumeroDocumento;
  std::string Carteira;
  TAceiteDocumento AceiteDocumento = adNao;
  TImprimeComprovanteEntrega ImprimeComprovanteEntrega = aNao;
  TImprimeFichaRegistro ImprimeFichaRegistro = tNao;
  TEspecieDocumento EspecieDocumento = edRecibo;
  TDateTime DataProcessamento = 0;
  TDateTime DataDocumento = 0;
  TDateTime DataVencimento = 0;
  TDateTime DataOcorrencia = 0;
  TDateTime DataCredito = 0;
  TDateTime DataAbatimento = 0;
  TDateTime DataDesconto = 0;
  TDateTime DataMoraJuros = 0;
  TDateTime DataProtesto = 0;
  TDateTime DataBaixa = 0;
  Currency ValorDocumento;
  Currency DescontoAbatimento;
  Currency ValorCobrado;
  Currency ValorDespesaCobranca;
  Currency ValorAbatimento;
  Currency ValorDesconto;
  Currency ValorMoraJuros;
  Currency ValorIOF;
  Currency ValorOutrasDespesas;
  Currency ValorOutrosCreditos;
  // Writing the list (Assign, or copying another list in) copies the lines; the given list stays the caller's.
  TStringList Instrucoes;
  int TipoIdentificadorBoleto = 4;
  int CobrancaRegistrada = 1;
  std::string Parcela;
  std::string DataJuliana;
  std::string ChaveASBACE;
  TEmissaoBoleto EmissaoBoleto = ebClienteEmite;
  TbkPessoa SacadoAvalista;
  int GeraObsevacaoPadraoVariaveis = 0;
};

// The titles of a remittance or return file. The list owns its items: Add stores a copy of the given
// title, Insert and SetItems store the given object itself.
class KELDA_EXPORT TbkTituloList {
public:
  TbkTituloList() = default;
  TbkTituloList(const TbkTituloList&) = delete;
  TbkTituloList& operator=(const TbkTituloList&) = delete;

  int Count() const { return static_cast<int>(FItems.size()); }
  // The index of the copy.
  int Add(const TbkTitulo& ATitulo);
  void Insert(int Index, std::unique_ptr<TbkTitulo> ATitulo);
  // Takes the title itself out and frees it; its former index, -1 when it is not in the list.
  int Remove(const TbkTitulo* ATitulo);
  int IndexOf(const TbkTitulo* ATitulo) const;
  // Raises EListError outside the list.
  TbkTitulo& Items(int Index) const;
  // Stores the title itself at Index and frees the one it replaces.
  void SetItems(int Index, std::unique_ptr<TbkTitulo> ATitulo);
  void Delete(int Index);
  void Clear() { FItems.clear(); }

  // From AStartAt on, the first item of class T exactly (AExact) or of T or a descendant; -1 when none.
  template <class T> int FindInstanceOf(bool AExact = true, int AStartAt = 0) const {
    for (int i = AStartAt < 0 ? 0 : AStartAt; i < Count(); ++i) {
      const TbkTitulo& item = *FItems[static_cast<std::size_t>(i)];
      if (AExact ? typeid(item) == typeid(T) : dynamic_cast<const T*>(&item) != nullptr)
        return i;
    }
    return -1;
  }

private:
  void ChecarIndice(int Index, int Limite) const;
  std::vector<std::unique_ptr<TbkTitulo>> FItems;
};

// Titles handed out one at a time, for a remittance too large to hold as a list (a month of a plant's slips):
// each is written and released before the next is taken.
class TbkFonteTitulos {
public:
  virtual ~TbkFonteTitulos() = default;
  // The next title, nullptr after the last; it stays valid until the next call.
  virtual TbkTitulo* Proximo() = 0;
};

// Titles read from a return handed on one at a time, for a return too large to hold as a list: each is
// released once Receber returns.
class TbkDestinoTitulos {
public:
  virtual ~TbkDestinoTitulos() = default;
  virtual void Receber(TbkTitulo& ATitulo) = 0;
};

class TbkCobranca;

// The titles a bank's remittance writer walks, in order: those of the source the component is writing, or
// else the component's list.
class KELDA_EXPORT TbkTitulosRemessa {
public:
  explicit TbkTitulosRemessa(TbkCobranca& ACobranca) : FCobranca(ACobranca) {}
  TbkTitulo* Proximo();

private:
  TbkCobranca& FCobranca;
  int FIndice = 0;
};

// The collection component: the titles and the data of one remittance or return file.
class KELDA_EXPORT TbkCobranca : public TComponent {
public:
  explicit TbkCobranca(TComponent* AOwner = nullptr);
  const char* ClassName() const override { return "TbkCobranca"; }

  std::string NomeArquivo;
  int NumeroArquivo = 0;
  TDateTime DataArquivo = 0;
  TLayoutArquivo LayoutArquivo = laCNAB400;
  TTipoMovimento TipoMovimento = tmRetorno;

  TbkTituloList& Titulos() { return FTitulos; }
  const TbkTituloList& Titulos() const { return FTitulos; }

  // Writes the remittance file NomeArquivo through the module of the first title's bank; the file is
  // written (ANSI, CR LF after every line) only when the module's writer answers true.
  bool GerarRemessa();
  // The same for the titles of ATitulos, which the list never holds: the first chooses the module, and the
  // records go to the file as the writer makes them. The file is kept only once the source is exhausted.
  bool GerarRemessa(TbkFonteTitulos& ATitulos);
  // Replaces Titulos by the slips of the return file NomeArquivo; false for a file of fewer than three
  // lines, else what the module's reader answered.
  bool LerRetorno();
  // The same, each slip handed to ADestino as it is read and then released: Titulos stays empty. The file's
  // data (NumeroArquivo, DataArquivo, LayoutArquivo) are set before the first slip.
  bool LerRetorno(TbkDestinoTitulos& ADestino);
  // A slip a module's reader has read: to the destination of the reading, else to the end of Titulos.
  void EntregarTituloLido(std::unique_ptr<TbkTitulo> ATitulo);
  // The file data and every slip as lines of text; the list belongs to the caller.
  std::unique_ptr<TStringList> GerarRelatorio() const;
  std::unique_ptr<TStringList> Relatorio() const { return GerarRelatorio(); }
  // The report's two parts, for a report written as the slips are read: the file block, and one slip's lines.
  void RelatorioArquivo(TStringList& ALinhas) const;
  static void RelatorioTitulo(TStringList& ALinhas, const TbkTitulo& ATitulo);

private:
  friend class TbkTitulosRemessa;
  bool GerarRemessaDe(TbkFonteTitulos& ATitulos, const std::string& ACodigo);
  TbkTituloList FTitulos;
  TbkFonteTitulos* FFonteRemessa = nullptr;
  TbkDestinoTitulos* FDestinoRetorno = nullptr;
};

} // namespace kelda
