#pragma once
// The import screen of one supplier-file import (a row of KELDA_VEN.IMPORTACAO_PRODUTO, the import list's
// MainTable): it adds files read by the supplier's layout, removes them, lists every imported box, and
// processes the import into the boxes the receiving order expects, or undoes that.
//
// Every file goes through one frame (ExecutaLeitura): one transaction, the file read in passes (count,
// structure, content, write); a structure error stops at once, content errors are all collected in the
// inconsistency grid, and a refused file leaves nothing behind while the record becomes 'D'. The formats
// are the readers of formats/, which report to the screen as their TDestinoLeitura.

#include "framework/C_DetailGrid5.h"
#include "platform/sys/export.h"
#include "platform/sys/variant.h"
#include "receiving/import/formats/U_FormatoArquivo.h"
#include "receiving/import/formats/U_ImportacaoArquivoLayout.h"

#include <functional>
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
  std::string Arquivos; // ArquivosDaImportacao, read under the taken row
};
TImportacaoGravada TomaImportacao(const Variant& Id);
// The files an import holds, as one text that changes when any is added or removed.
std::string ArquivosDaImportacao(const Variant& Id);
// Each box of a file row that another file of the supplier holds (an import not cancelled), with that file's name.
std::vector<std::pair<std::string, std::string>> CaixasDoArquivoEmOutros(const Variant& IdArquivo);

// What processing may change on the screen's record, as the screen read it.
struct TCopiaImportacao {
  Variant Id;
  std::string Status;
  Variant Romaneio, DataImportacao, Usuario;
  std::string Arquivos; // the files the screen last listed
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

class KELDA_EXPORT TF_OrdemRecebimentoImportarProdutoDetalhe : public TF_DetailGrid5, public TDestinoLeitura {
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
  // Run after B_Importar processed or undid the import: the form that opened the screen shows the change.
  std::function<void()> AposImportar;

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
  // The layouts a user defines (JSON, semicolon and spreadsheet, comma, fixed).
  void ImportaArquivoPontoVirgula(const std::string& NomeArquivo, int IdLayout);
  void ImportaArquivoVirgula(const std::string& NomeArquivo, int IdLayout);
  void ImportaArquivoFixo(const std::string& NomeArquivo, int IdLayout);
  void ImportaArquivoJSON(const std::string& NomeArquivo, int IdLayout);
  // The layout's type as Q_TipoLayout answers it (SqlTipoLayout's TIPO_LAYOUT): the built-in formats by their name,
  // the layouts a user defines by their format; a layout of none of them is read as the ERP's own.
  enum class TTipoLayout { LayoutERP, CSV, Posicoes218, Posicoes251, JSON, PontoVirgula, Virgula, Fixo };
  // Imports the file with the reader of the layout's type.
  void ImportaArquivoDoTipo(TTipoLayout Tipo, const std::string& NomeArquivo, int IdLayout);

  // Processing and its undoing.
  void GeraConsistenciaItemRecepcao();
  void DesfazImportacao();
  static double LeDesmontarPalletEtiqueta(double Empresa);
  void ProcessaImportacao(const TCopiaImportacao& Copia);
  void MarcaDivergente(const TCopiaImportacao& Copia);
  void RelerRegistro(const Variant& Id);

  // ---- what the formats share ----------------------------------------------------------------------------
  // Runs the frame for one file in a format the factory makes (anew when the content pass reads the boxes again);
  // nothing escapes (the failure path reports it).
  using TCriaFormato = std::function<std::unique_ptr<TFormatoArquivo>()>;
  void ExecutaLeitura(const std::string& NomeArquivo, const TCriaFormato& CriaFormato);
  // The name of the file being read, without its folder.
  const std::string& ArquivoAtual() const { return FArquivoAtual; }
  // The file row the last file import of this screen stored; Null when it stored none.
  const Variant& ArquivoGravado() const { return FArquivoGravado; }
  // Whether the last file import of this screen was refused for the file itself (its lines, values or boxes), not
  // for a failure of the database or of reading the file.
  bool ArquivoRecusado() const { return FArquivoRecusado; }
  // The file row of the screen's import that holds this very file (its name, and its text as the import stores
  // it); Null when none does.
  Variant ArquivoArmazenado(const std::string& NomeArquivo);
  // A row of the grid for the file being read.
  void Inconsistencia(int Linha, const std::string& Posicao, const std::string& Conteudo,
                      const std::string& Mensagem) override;
  bool GerouInconsistencia() const override { return gerouInconsistencia; }
  // The grid lists this many rows of one file import; the lines that failed after them are counted, and one
  // last row says how many.
  static constexpr int MaximoInconsistenciasListadas = 1000;
  // The rows recorded since the grid was cleared, those not listed included.
  int InconsistenciasRegistradas() const { return FInconsistencias; }
  // The product rule: the own product of the supplier's code, Null when none.
  Variant ProdutoFornecedor(const std::string& Codigo) override;
  // The box rule: the message when the box is already stored (in a file of an import not cancelled) or was
  // read on an earlier line of this file; nothing otherwise. The supplier filter is PreparaConsultasLeitura's.
  // Mostrada is the box as the message gives it (the file's text, when the rule searches it changed; "" for the
  // box itself).
  std::optional<std::string> CaixaJaImportada(const std::string& Caixa, int Linha,
                                              const std::string& Mostrada) override;
  // A layout field's date through the database's TO_DATE with the mask.
  TDateTime DataMascara(const std::string& Texto, const std::string& Mascara) override;
  // The ERP format's slaughter-block mappings, each through its statement (made on first use).
  bool FornecedorIntegracao(const std::string& Cnpj) override;
  bool EspecieIntegracao(const std::string& Cnpj, double Especie) override;
  bool IdadeIntegracao(const std::string& Cnpj, double Idade) override;
  // Looks the boxes up in one statement per block of them; CaixaJaImportada then answers those from here.
  void ProcuraCaixas(const std::vector<std::string>& Caixas);
  // Makes the statements of the rules and the item insert ready for a file; the layout-driven parsers filter
  // the box rule by the supplier.
  void PreparaConsultasLeitura(bool FiltraFornecedor);
  // The import record's supplier.
  double Fornecedor() const;
  // The layout's fields read through Q_CamposLayout (made on first use, left on its first row): what the layout
  // readers are handed.
  TLayoutLeitura LeLayoutArquivo(int IdLayout);
  // The structure error's dialog; the reading dataset made anew.
  void ErroEstrutura(const std::string& Mensagem) override;
  TClientDataSet& NovaLeitura() override;

private:
  void CriaRelatorioInconsistencia();
  void LimpaInconsistencias();
  void ReabreItens();
  void ProgressoInicia(int maximo, const std::string& status);
  void Progride();
  // The status and progress cleared, after a record of the content pass that failed.
  void LimpaProgresso();
  void GravaItem(TItemImportado&& item, const Variant& idArquivo);
  // The passes of ExecutaLeitura over the file read once: structure, content, the file's row, its items.
  int VerificaEstrutura(TArquivoLido& Arquivo, TFormatoArquivo& Formato);
  // Gives false, the grid cleared, when the pass found boxes stored in another file while it did not hold the
  // database: another clerk may have stored some of them during the pass, so the pass must read them again.
  bool VerificaConteudo(TArquivoLido& Arquivo, TFormatoArquivo& Formato, int Registros, bool UmaLeitura);
  // The boxes of the file just written that another file holds, read once while the transaction holds the
  // database: each is a row of the grid, and the file is refused.
  void VerificaCaixasGravadas(const Variant& IdArquivo, const TFormatoArquivo& Formato);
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
  Variant FArquivoGravado;
  bool FArquivoRecusado = false;
  // The content pass found a box another file holds.
  bool FCaixaGravadaEncontrada = false;
  // The import's files when the screen last listed its items: what a clerk's action was taken on.
  std::string FArquivosListados;
  int FInconsistencias = 0;
  int FLinhasNaoListadas = 0;
  std::optional<int> FUltimaNaoListada;
  TQuery* FProduto = nullptr;
  TQuery* FCaixa = nullptr;
  TQuery* FCaixas = nullptr;
  TQuery* FInsereItem = nullptr;
  TQuery* FFornecedorIntegracao = nullptr;
  TQuery* FEspecieIntegracao = nullptr;
  TQuery* FIdadeIntegracao = nullptr;
  bool FCaixaComFornecedor = false;
  std::unordered_map<std::string, std::optional<int>> FProdutos;
  // The boxes read from the current file, with the line of their first occurrence.
  std::unordered_map<std::string, int> FCaixasArquivo;
  // The boxes ProcuraCaixas looked up last, with the file each is stored in (none: not stored).
  std::unordered_map<std::string, std::optional<std::string>> FCaixasGravadas;
};

KELDA_EXPORT extern TF_OrdemRecebimentoImportarProdutoDetalhe* F_OrdemRecebimentoImportarProdutoDetalhe;

// The layout's fields (Q_CamposLayout reopened for the layout).
std::vector<TCampoLayout> LeCamposLayout(TF_OrdemRecebimentoImportarProdutoDetalhe& Tela, int IdLayout);

} // namespace kelda
