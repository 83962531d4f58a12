#pragma once
// The import screen of one supplier-file import (a row of KELDA_VEN.IMPORTACAO_PRODUTO, the import list's
// MainTable): it adds files read by the supplier's layout, removes them, lists every imported box, and
// processes the import into the boxes the receiving order expects, or undoes that.
//
// Every file goes through one frame (ExecutaLeitura): one transaction, the file read in passes (count,
// structure, content, write); a structure error stops at once, content errors are all collected in the
// inconsistency grid, and a refused file leaves nothing behind while the record becomes 'D'. The formats
// are TFormatoArquivo implementations, one compilation unit each.

#include "framework/C_DetailGrid5.h"
#include "platform/sys/datetime.h"
#include "platform/sys/export.h"
#include "platform/sys/strutils.h"
#include "platform/sys/variant.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kelda {

class TClientDataSet;
class TDataSet;
class TDataSource;
class TEdit;
class TLabel;
class TMemo;
class TOpenDialog;
class TPanel;
class TProgressBar;
class TQuery;
class TReport;
class TUpdateSQL;
class TcxGrid;
class TcxGridDBTableView;

// The import row as stored, read once the session's transaction holds it (Existe false when it is not stored).
struct TImportacaoGravada {
  bool Existe = false;
  std::string Status;
  Variant Romaneio;
};
TImportacaoGravada TomaImportacao(const Variant& Id);
void VerificaCaixasDoArquivo(const Variant& IdArquivo);

// What processing may change on the screen's record, as the screen read it.
struct TCopiaImportacao {
  Variant Id;
  std::string Status;
  Variant Romaneio, DataImportacao, Usuario;
};
struct TArquivoLido;
struct TFormatSettings;
enum class TFieldType;

struct TDadosArquivoHeader {
  double empresa = 0;
  double fornecedor = 0;
  double id_layout_arquivo_exp_rec = 0;
  double id_importacao_produto = 0;
  double documento = 0;
  double serie = 0;
};

// The columns of an imported box that the formats fill, in the item insert's order.
enum class TColunaItem {
  CODIGO_PRODUTO_ARQUIVO,
  SEQUENCIAL_PRODUTO,
  SEQUENCIA_PESAGEM,
  NUMERO_CAIXA,
  DATA_PRODUCAO,
  DATA_VALIDADE,
  QUANTIDADE,
  PESO_BRUTO,
  PESO_LIQUIDO,
  TARA_INTERNA,
  TARA_EXTERNA,
  TARA_TOTAL,
  SERIE,
  NUMERO_DOCUMENTO,
  CODIGO_SIF,
  ID_PALLET,
  TARA_PALLET,
  TARA_RACK,
  TARA_STRECH,
  TARA_CANTONEIRA,
  BANDA,
  SEQUENCIA_ABATE,
  DATA_ABATE,
  ID_ESPECIE,
  SEXO,
  ID_IDADE,
  DIA,
  ID_REGISTRO_ABATE,
  CNPJ_FORNECEDOR,
  Quantidade_
};
inline constexpr std::size_t ColunasItem = static_cast<std::size_t>(TColunaItem::Quantidade_);
// The columns' names, in the enumeration's order.
inline constexpr const char* NomesColunaItem[ColunasItem] = {"CODIGO_PRODUTO_ARQUIVO",
                                                             "SEQUENCIAL_PRODUTO",
                                                             "SEQUENCIA_PESAGEM",
                                                             "NUMERO_CAIXA",
                                                             "DATA_PRODUCAO",
                                                             "DATA_VALIDADE",
                                                             "QUANTIDADE",
                                                             "PESO_BRUTO",
                                                             "PESO_LIQUIDO",
                                                             "TARA_INTERNA",
                                                             "TARA_EXTERNA",
                                                             "TARA_TOTAL",
                                                             "SERIE",
                                                             "NUMERO_DOCUMENTO",
                                                             "CODIGO_SIF",
                                                             "ID_PALLET",
                                                             "TARA_PALLET",
                                                             "TARA_RACK",
                                                             "TARA_STRECH",
                                                             "TARA_CANTONEIRA",
                                                             "BANDA",
                                                             "SEQUENCIA_ABATE",
                                                             "DATA_ABATE",
                                                             "ID_ESPECIE",
                                                             "SEXO",
                                                             "ID_IDADE",
                                                             "DIA",
                                                             "ID_REGISTRO_ABATE",
                                                             "CNPJ_FORNECEDOR"};
// The type of the column in the table: text, number or date.
TFieldType TipoColunaItem(TColunaItem Coluna);
// "." as the decimal point, whatever the workstation's settings.
const TFormatSettings& FormatoPonto();

// One box to write: a column left Null is written as NULL.
struct TItemImportado {
  std::array<Variant, ColunasItem> Valores{};
  Variant& operator[](TColunaItem c) { return Valores[static_cast<std::size_t>(c)]; }
};

class TF_OrdemRecebimentoImportarProdutoDetalhe;

// A file format read by the frame. Each pass calls its routine once per line; a routine records what it
// finds through the screen and raises to stop (a structure error ends in the silent abort).
class TFormatoArquivo {
public:
  explicit TFormatoArquivo(TF_OrdemRecebimentoImportarProdutoDetalhe& tela) : Tela(tela) {}
  virtual ~TFormatoArquivo() = default;
  TFormatoArquivo(const TFormatoArquivo&) = delete;
  TFormatoArquivo& operator=(const TFormatoArquivo&) = delete;

  // The file's text, decoded.
  virtual std::string LeTexto(const std::string& nome) const;
  // The upper-case extension the file must have (".TXT").
  virtual bool ExtensaoValida(const std::string& extensaoMaiuscula) const = 0;
  // The number the grid gives the first line.
  virtual int PrimeiraLinha() const { return 1; }
  virtual void Estrutura(int linha, const std::string& texto) = 0;
  // A format read as one whole text (JSON) checks its structure here, before any line, and answers its number
  // of records: the content and write passes then run once per record, with an empty line. -1 for the formats
  // read line by line.
  virtual int EstruturaTexto(const std::string& /*texto*/) { return -1; }
  virtual void Conteudo(int linha, const std::string& texto) = 0;
  // The box the content pass will look up for the line, or "" when there is none or the format does not say:
  // the frame then looks the boxes of many lines up at once.
  virtual std::string CaixaDaLinha(const std::string& /*texto*/) const { return {}; }
  // The box of the line, product rule included.
  virtual void Item(int linha, const std::string& texto, TItemImportado& item) = 0;
  // The layout the file row names; Null for the import record's.
  virtual Variant LayoutArquivo() const { return Variant::Null(); }
  virtual std::string MensagemInconsistencias() const {
    return "Existem inconsistências no arquivo. Por favor verifique.\rProcessamento Cancelado !";
  }

protected:
  // A field that must be given: its trimmed text, or "" after a row when it is blank or the zero string.
  std::string Exige(int Linha, const std::string& Texto, const char* Zeros, const char* Posicao, const char* Erro);
  // The box rule's row, when the box is already stored or read before in this file.
  void VerificaCaixa(int Linha, const std::string& Caixa, const char* Posicao, const std::string& Mostrada = {});
  // The product rule's row, when the supplier's code names no product.
  void VerificaProduto(int Linha, const std::string& Codigo, const char* Posicao);
  // A structure error: one row of the grid, its own dialog, and the stop.
  [[noreturn]] void ParaEstrutura(int Linha, const std::string& ErroGrade, const std::string& ErroDialogo);

  TF_OrdemRecebimentoImportarProdutoDetalhe& Tela;
};

class KELDA_EXPORT TF_OrdemRecebimentoImportarProdutoDetalhe : public TF_DetailGrid5 {
public:
  explicit TF_OrdemRecebimentoImportarProdutoDetalhe(TComponent* AOwner);
  ~TF_OrdemRecebimentoImportarProdutoDetalhe() override;
  const char* ClassName() const override { return "TF_OrdemRecebimentoImportarProdutoDetalhe"; }

  // Design.
  TQuery* Q_Transacao;
  TQuery* Q_TipoLayout;
  TQuery* Q_ItensImportados;
  TDataSource* DS_ItensImportados;
  TQuery* Q_Inconsistencia;
  TUpdateSQL* UPD_Inconsistencia;
  TDataSource* DS_Inconsistencia;
  TQuery* Q_AtualizaDadosRecepcao;
  TPanel* pnlCabecalho;
  TLabel* lblEmpresa;
  TLabel* TXT_EMPRESA;
  TLabel* lblLayout;
  TLabel* TXT_LAYOUT;
  TLabel* lblFornecedor;
  TLabel* TXT_FORNECEDOR;
  TLabel* lblDocumento;
  TLabel* TXT_DOCUMENTO;
  TLabel* lblSerie;
  TLabel* TXT_SERIE;
  TLabel* lblArquivo;
  TEdit* edtArquivo;
  TSpeedButton* btnAdicionaArquivo;
  TSpeedButton* btnRemoveArquivo;
  TcxGrid* cxGridItens;
  TcxGridDBTableView* cxGridItensDBTableView;
  TPanel* pnlProgresso;
  TLabel* lblStatus;
  TProgressBar* pbProgresso;
  TSpeedButton* B_Layout;
  TSpeedButton* B_Inconsistencia;
  TSpeedButton* B_Importar;
  TSpeedButton* btnImprimir;
  TOpenDialog* OpenDialog1;
  TReport* ppRelInconsistencia;
  // The layout-driven readers: the layout's fields, the JSON text while it is parsed, and the records read.
  TQuery* Q_CamposLayout = nullptr;
  TMemo* memoJSON = nullptr;
  TClientDataSet* cdsLeituraArquivo = nullptr;

  TDadosArquivoHeader DadosArquivoHeader;
  bool gerouInconsistencia = false;

  void FormCreate(TObject* Sender) override;
  void FormShow(TObject* Sender) override;
  void FormClose(TObject* Sender, TCloseAction& Action) override;
  void B_NovoClick(TObject* Sender) override;
  void montaCabecalhoArquivo();
  void habilitaControles(char status);
  virtual void btnAdicionaArquivoClick(TObject* Sender);
  virtual void btnRemoveArquivoClick(TObject* Sender);
  virtual void B_ImportarClick(TObject* Sender);
  virtual void B_InconsistenciaClick(TObject* Sender);
  virtual void B_LayoutClick(TObject* Sender);
  virtual void btnImprimirClick(TObject* Sender);
  virtual void Q_ItensImportadosAfterOpen(TDataSet* DataSet);

  void ImportaArquivo(const std::string& NomeArquivo, int IdLayout);
  void RegistraInconsistencia(int IdArquivo, int Linha, const Variant& Arquivo, const Variant& Posicao,
                              const Variant& Conteudo, const Variant& Mensagem);
  void AtualizaDadosCriacao(const std::string& Modo);
  bool MesmoLayoutFornecedor(double Fornecedor, double IdLayout);
  void ConverteValorCampo(const std::string& Texto, const std::string& Tipo, const std::string& Mascara,
                          Variant& Valor);
  void ValidaCampoImportacao(int Linha, const std::string& Arquivo, const std::string& Campo, const std::string& Texto);
  static std::string ColocaAspasData(const std::string& Texto);

  // The parsers: each imports one file into the record and reports everything itself.
  void ImportaArquivoLayoutERP(const std::string& NomeArquivo);
  void ImportaArquivo218Posicoes(const std::string& NomeArquivo);
  void ImportaArquivo251Posicoes(const std::string& NomeArquivo);
  void ImportaArquivoCSV(const std::string& NomeArquivo);
  // The layouts a user defines (classes 4 to 7: JSON, semicolon and spreadsheet, comma, fixed).
  void ImportaArquivoLayout(const std::string& NomeArquivo, int IdLayout, int Classe);
  void ImportaArquivoPontoVirgula(const std::string& NomeArquivo, int IdLayout);
  void ImportaArquivoVirgula(const std::string& NomeArquivo, int IdLayout);
  void ImportaArquivoFixo(const std::string& NomeArquivo, int IdLayout);
  void ImportaArquivoJSON(const std::string& NomeArquivo, int IdLayout);

  // Processing and its undoing.
  void GeraConsistenciaItemRecepcao();
  void DesfazImportacao();
  static double LeDesmontarPalletEtiqueta(double Empresa);
  void ProcessaImportacao(const TCopiaImportacao& Copia);
  void MarcaDivergente(const TCopiaImportacao& Copia);
  void RelerRegistro(const Variant& Id);

  // ---- what the formats share ----------------------------------------------------------------------------
  // Runs the frame for one file; nothing escapes (the failure path reports it).
  void ExecutaLeitura(const std::string& NomeArquivo, TFormatoArquivo& Formato);
  // The name of the file being read, without its folder.
  const std::string& ArquivoAtual() const { return FArquivoAtual; }
  // A row of the grid for the file being read.
  void Inconsistencia(int Linha, const std::string& Posicao, const std::string& Conteudo, const std::string& Mensagem);
  // The grid lists this many rows of one file import; the lines that failed after them are counted, and one
  // last row says how many.
  static constexpr int MaximoInconsistenciasListadas = 1000;
  // The rows recorded since the grid was cleared, those not listed included.
  int InconsistenciasRegistradas() const { return FInconsistencias; }
  // The product rule: the own product of the supplier's code, Null when none.
  Variant ProdutoFornecedor(const std::string& Codigo);
  static std::string MensagemProduto(const std::string& Codigo, int Linha);
  // The box rule: the message when the box is already stored (in a file of an import not cancelled) or was
  // read on an earlier line of this file; nothing otherwise. The supplier filter is PreparaConsultasLeitura's.
  // Mostrada is the box as the message gives it (the file's text, when the rule searches it changed).
  std::optional<std::string> CaixaJaImportada(const std::string& Caixa, int Linha, const std::string& Mostrada = {});
  // Looks the boxes up in one statement per block of them; CaixaJaImportada then answers those from here.
  void ProcuraCaixas(const std::vector<std::string>& Caixas);
  // Makes the statements of the rules and the item insert ready for a file; the layout-driven parsers filter
  // the box rule by the supplier.
  void PreparaConsultasLeitura(bool FiltraFornecedor);
  // The import record's supplier.
  double Fornecedor() const;
  // A line's text at a position (1-based, in characters) and width, as Copy gives it; a file of ASCII text
  // alone is cut by bytes.
  std::string Trecho(const std::string& Linha, int Posicao, int Tamanho) const;
  // The same, trimmed of blanks.
  std::string TrechoLimpo(const std::string& Linha, int Posicao, int Tamanho) const {
    return Trim(Trecho(Linha, Posicao, Tamanho));
  }
  // The line's length in characters.
  int Tamanho(const std::string& Linha) const;
  bool Preenchido(const std::string& Linha, int Posicao, int Tamanho, const std::string& Zeros) const {
    const std::string campo = Trecho(Linha, Posicao, Tamanho);
    return !campo.empty() && campo != Zeros;
  }

private:
  void CriaRelatorioInconsistencia();
  void LimpaInconsistencias();
  void ReabreItens();
  void ProgressoInicia(int maximo, const std::string& status);
  void Progride();
  void GravaItem(TItemImportado&& item, const Variant& idArquivo);
  // The passes of ExecutaLeitura over the file read once: structure, content, the file's row, its items.
  int VerificaEstrutura(TArquivoLido& Arquivo, TFormatoArquivo& Formato);
  void VerificaConteudo(TArquivoLido& Arquivo, TFormatoArquivo& Formato, int Registros);
  Variant GravaArquivo(TArquivoLido& Arquivo, TFormatoArquivo& Formato);
  void GravaItens(TArquivoLido& Arquivo, TFormatoArquivo& Formato, int Registros, const Variant& IdArquivo);
  // The file's edit selected, the status and the progress cleared, after a failed pass.
  void LimpaLeitura();
  std::string FalhaLeitura(const Exception& e) const;
  // One row of the grid, each text cut to its column.
  void AnexaInconsistencia(int IdArquivo, int Linha, const std::string& Arquivo, const std::string& Posicao,
                           const std::string& Conteudo, const std::string& Mensagem);
  // The failure path of a file: nothing of it stays, the record becomes 'D', the grid's report opens.
  void FalhaImportacao(const Exception& e);
  // The row that counts the lines whose rows the grid did not list.
  void ListaNaoListadas();

  std::string FArquivoAtual;
  int FInconsistencias = 0;
  int FLinhasNaoListadas = 0;
  std::optional<int> FUltimaNaoListada;
  bool FTextoAscii = false;
  TQuery* FProduto = nullptr;
  TQuery* FCaixa = nullptr;
  TQuery* FCaixas = nullptr;
  TQuery* FInsereItem = nullptr;
  bool FCaixaComFornecedor = false;
  std::unordered_map<std::string, std::optional<int>> FProdutos;
  // The boxes read from the current file, with the line of their first occurrence.
  std::unordered_map<std::string, int> FCaixasArquivo;
  // The boxes ProcuraCaixas looked up last, with the file each is stored in (none: not stored).
  std::unordered_map<std::string, std::optional<std::string>> FCaixasGravadas;
};

KELDA_EXPORT extern TF_OrdemRecebimentoImportarProdutoDetalhe* F_OrdemRecebimentoImportarProdutoDetalhe;

// Helpers of the fixed-width and delimited formats.
// True when the line's text at the position (1-based) and width is neither empty nor the zero string.
bool CampoPreenchido(const std::string& Linha, int Posicao, int Tamanho, const std::string& Zeros);
// The text without its leading zeros; a text of zeros only comes back unchanged.
std::string RemoveZerosEsquerda(const std::string& Texto);
// A decimal number of a field; EConvertError when it is none.
double NumeroCampo(const std::string& Texto);
// A whole-number field (a pallet id, a document number), exact: never through a double. EConvertError when it
// is no integer, naming it, and when it is beyond 64 bits.
std::int64_t InteiroCampo(const std::string& Texto);
// True when the text, trimmed, is a whole number written with digits alone (a sign allowed).
bool TextoInteiro(std::string_view Texto);
// A DDMMYYYY field as a date; EConvertError when it is none.
TDateTime DataCampo(const std::string& Texto);
// A whole number of thousandths as its value (21358 is 21.358).
inline double Milesimos(double Numero) {
  return Numero / 1000.0;
}
// Field n (from 1; 0 or less counts as 1) of a delimited text: the text between the (n-1)-th and the n-th
// delimiter, or the rest of the text when fewer delimiters follow.
void ExtraiCampo(int Campo, const std::string& Texto, const std::string& Delimitador, std::string& Resultado);
// The position of the n-th delimiter (0 counts as 1) relative to the text after the one before it; 0 exactly
// when the text holds fewer than n, and for n below 0.
int PosicaoDelimitador(int N, const std::string& Texto, const std::string& Delimitador);
// Field index + 1 (index 0 to 9) of a CSV line.
std::string CampoCSV(int Indice, const std::string& Linha);
// The supplier-integration screen the slaughter-data messages send the user to.
inline constexpr const char* TelaFornecedorIntegracao = "Cadastro de Fornecedor Integração";

} // namespace kelda
