/*
 * Reads a supplier file into the import that MainTable holds, and shows its stored items and the
 * faults found while reading them. ImportaArquivo checks the header and picks the layout type.
 * ExecutaLeitura then reads the text once into a TArquivoLido and, inside one transaction, runs a
 * structure pass and a content pass. It stores the file row with its copy, inserts the items,
 * checks their boxes against other files and commits. A pass that finds faults lists them in the
 * cached Q_Inconsistencia grid and throws; FalhaImportacao then rolls back, marks the import
 * divergent and opens the fault report. The product and box caches, the fault counters,
 * gerouInconsistencia and FArquivoAtual are shared by these steps during one reading.
 * PreparaConsultasLeitura must have built the reading queries before ProdutoFornecedor,
 * CaixaJaImportada, ProcuraCaixas or GravaItem are called.
 */
#include "receiving/import/U_OrdemRecebimentoImportarProdutoDetalhe.h"

#include "framework/C_PesquisaGlobal5.h"
#include "framework/U_Componentes.h"
#include "framework/U_Preview.h"
#include "framework/U_RotinasBanco.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/grid/cxgrid.h"
#include "platform/report/report.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/format.h"
#include "platform/sys/scope.h"
#include "platform/sys/strutils.h"
#include "platform/sys/textfile.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/comctrls.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/form_design.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/stdctrls.h"
#include "receiving/file_layouts/U_LayoutArquivoExpedicaoRecepcao.h"
#include "receiving/import/U_ImportacaoProdutoSql.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <tuple>

namespace kelda {

// Cleared by the destructor only while it still points to the form being destroyed.
TF_OrdemRecebimentoImportarProdutoDetalhe* F_OrdemRecebimentoImportarProdutoDetalhe = nullptr;

namespace {

using namespace importacao_produto;
using D = TF_OrdemRecebimentoImportarProdutoDetalhe;

// One column of the imported items grid: its title, the field of Q_ItensImportados it shows, and
// whether it starts visible.
struct TColunaItens {
  const char* Caption;
  const char* Campo;
  bool Visivel = true;
};
// The columns in display order. The three ID columns are created hidden; btnImprimirClick prints
// only visible columns, so they are not printed either.
inline constexpr TColunaItens ColunasItens[] = {
    {"Número Caixa", "NUMERO_CAIXA"},
    {"Código Produto Arquivo", "CODIGO_PRODUTO_ARQUIVO"},
    {"Código Produto", "CODIGO_PRODUTO"},
    {"Descrição", "DESCRICAO_PRODUTO"},
    {"Seq. Pesagem", "SEQUENCIA_PESAGEM"},
    {"Data Produção", "DATA_PRODUCAO"},
    {"Data Validade", "DATA_VALIDADE"},
    {"Quantidade", "QUANTIDADE"},
    {"Peso Bruto", "PESO_BRUTO"},
    {"Peso Líquido", "PESO_LIQUIDO"},
    {"Tara Interna", "TARA_INTERNA"},
    {"Tara Externa", "TARA_EXTERNA"},
    {"Tara Total", "TARA_TOTAL"},
    {"Documento", "NUMERO_DOCUMENTO"},
    {"Série", "SERIE"},
    {"Arquivo", "NOME_ARQUIVO"},
    {"ID", "ID_IMPORTACAO_PRODUTO_ITEM", false},
    {"ID Arquivo", "ID_IMPORTACAO_PRODUTO_ARQUIVO", false},
    {"ID Consistência", "ID_CONSISTENCIA_ITEM_RECEPCAO", false},
};

// Runs as the Ajuste of cxGridItensDBTableView while ConstroiDesenho builds the form. The view's
// owner must be this detail form, or the reference dynamic_cast throws std::bad_cast. It reads
// DS_ItensImportados and cxGridItens, which Desenho lists before the view, so they already exist.
void MontaGradeItens(TcxGridDBTableView& view) {
  auto& form = dynamic_cast<D&>(*view.Owner());
  form.cxGridItens->AddLevel(&view);
  view.DataController().SetDataSource(form.DS_ItensImportados);
  // The grid only shows the items: files are added and removed through the header buttons, never
  // by editing rows.
  view.OptionsData().Editing = false;
  view.OptionsData().Inserting = false;
  view.OptionsData().Deleting = false;
  view.OptionsView().GroupByBox = false;
  view.OptionsView().Footer = true;
  for (const TColunaItens& coluna : ColunasItens) {
    TcxGridDBColumn* c = view.CreateColumn();
    // Each column name is prefixed with the view's name so that it stays unique among the form's
    // components.
    c->SetName(std::string("cxGridItensDBTableView") + coluna.Campo);
    c->SetCaption(coluna.Caption);
    c->SetFieldName(coluna.Campo);
    c->SetVisible(coluna.Visivel);
  }
  // The footer sums need columns that the loop above has already created, so this loop must come
  // after it. GetColumnByFieldName finds each column by the field names in ColunasItens.
  for (const char* campo : {"QUANTIDADE", "PESO_BRUTO", "PESO_LIQUIDO"})
    view.DataController().Summary().Add(view.GetColumnByFieldName(campo), skSum, ",#0.000");
}

// The components ConstroiDesenho creates, in this order. Each data source names its query through
// DataSet, and each query is listed before its source. Child controls name their panel through
// Pai, and each panel is listed before its children. pnlProgresso starts hidden; VerificaEstrutura
// shows it when a reading begins.
inline constexpr TComponenteDesenho Desenho[] = {
    {.Classe = Membro<&D::Q_Transacao>, .Nome = "Q_Transacao", .DatabaseName = "Data_Base", .Linhas = SqlTransacao},
    {.Classe = Membro<&D::Q_TipoLayout>, .Nome = "Q_TipoLayout", .DatabaseName = "Data_Base", .Linhas = SqlTipoLayout},
    {.Classe = Membro<&D::Q_ItensImportados>,
     .Nome = "Q_ItensImportados",
     .DatabaseName = "Data_Base",
     .Linhas = SqlItensImportados},
    {.Classe = Membro<&D::DS_ItensImportados>, .Nome = "DS_ItensImportados", .DataSet = "Q_ItensImportados"},
    {.Classe = Membro<&D::Q_Inconsistencia>,
     .Nome = "Q_Inconsistencia",
     .DatabaseName = "Data_Base",
     .Linhas = SqlInconsistencia},
    {.Classe = Membro<&D::UPD_Inconsistencia>, .Nome = "UPD_Inconsistencia"},
    {.Classe = Membro<&D::DS_Inconsistencia>, .Nome = "DS_Inconsistencia", .DataSet = "Q_Inconsistencia"},
    {.Classe = Membro<&D::Q_AtualizaDadosRecepcao>,
     .Nome = "Q_AtualizaDadosRecepcao",
     .DatabaseName = "Data_Base",
     .Linhas = SqlAtualizaDadosRecepcao},
    {.Classe = Membro<&D::pnlCabecalho>, .Nome = "pnlCabecalho", .Limites = TLimites{0, 37, 1000, 90}},
    {.Classe = Membro<&D::lblEmpresa>,
     .Nome = "lblEmpresa",
     .Pai = "pnlCabecalho",
     .Limites = TLimites{8, 6, 60, 13},
     .Caption = "Empresa"},
    {.Classe = Membro<&D::TXT_EMPRESA>,
     .Nome = "TXT_EMPRESA",
     .Pai = "pnlCabecalho",
     .Limites = TLimites{90, 6, 300, 13}},
    {.Classe = Membro<&D::lblLayout>,
     .Nome = "lblLayout",
     .Pai = "pnlCabecalho",
     .Limites = TLimites{400, 6, 80, 13},
     .Caption = "Layout Arquivo"},
    {.Classe = Membro<&D::TXT_LAYOUT>,
     .Nome = "TXT_LAYOUT",
     .Pai = "pnlCabecalho",
     .Limites = TLimites{490, 6, 300, 13}},
    {.Classe = Membro<&D::lblFornecedor>,
     .Nome = "lblFornecedor",
     .Pai = "pnlCabecalho",
     .Limites = TLimites{8, 26, 60, 13},
     .Caption = "Fornecedor"},
    {.Classe = Membro<&D::TXT_FORNECEDOR>,
     .Nome = "TXT_FORNECEDOR",
     .Pai = "pnlCabecalho",
     .Limites = TLimites{90, 26, 300, 13}},
    {.Classe = Membro<&D::lblDocumento>,
     .Nome = "lblDocumento",
     .Pai = "pnlCabecalho",
     .Limites = TLimites{400, 26, 80, 13},
     .Caption = "Documento"},
    {.Classe = Membro<&D::TXT_DOCUMENTO>,
     .Nome = "TXT_DOCUMENTO",
     .Pai = "pnlCabecalho",
     .Limites = TLimites{490, 26, 100, 13}},
    {.Classe = Membro<&D::lblSerie>,
     .Nome = "lblSerie",
     .Pai = "pnlCabecalho",
     .Limites = TLimites{600, 26, 40, 13},
     .Caption = "Série"},
    {.Classe = Membro<&D::TXT_SERIE>, .Nome = "TXT_SERIE", .Pai = "pnlCabecalho", .Limites = TLimites{650, 26, 60, 13}},
    {.Classe = Membro<&D::lblArquivo>,
     .Nome = "lblArquivo",
     .Pai = "pnlCabecalho",
     .Limites = TLimites{8, 50, 60, 13},
     .Caption = "Arquivo"},
    {.Classe = Membro<&D::edtArquivo>,
     .Nome = "edtArquivo",
     .Pai = "pnlCabecalho",
     .Limites = TLimites{8, 64, 600, 21}},
    {.Classe = Membro<&D::cxGridItens>, .Nome = "cxGridItens", .Limites = TLimites{0, 127, 1000, 420}},
    {.Classe = Membro<&D::cxGridItensDBTableView>,
     .Nome = "cxGridItensDBTableView",
     .Ajuste = Ajusta<TcxGridDBTableView, MontaGradeItens>},
    {.Classe = Membro<&D::pnlProgresso>,
     .Nome = "pnlProgresso",
     .Limites = TLimites{0, 547, 1000, 41},
     .Visible = false},
    {.Classe = Membro<&D::lblStatus>, .Nome = "lblStatus", .Pai = "pnlProgresso", .Limites = TLimites{8, 4, 600, 13}},
    {.Classe = Membro<&D::pbProgresso>,
     .Nome = "pbProgresso",
     .Pai = "pnlProgresso",
     .Limites = TLimites{8, 20, 980, 16}},
    {.Classe = Membro<&D::OpenDialog1>, .Nome = "OpenDialog1"},
    {.Classe = Membro<&D::memoJSON>, .Nome = "memoJSON", .Limites = TLimites{8, 4, 200, 30}, .Visible = false},
};

// Cuts a text to a grid column's width in characters.
std::string Corta(const std::string& texto, int largura) {
  // Length and cut point are both measured through the Utf8 helpers, so the width is counted the
  // way they count, not in raw bytes. A text no longer than the width comes back unchanged.
  if (Utf8Length(texto) <= static_cast<std::size_t>(largura))
    return texto;
  return texto.substr(0, Utf8Offset(texto, static_cast<std::size_t>(largura)));
}

// Places a report element; the height defaults to 16 for the single-line labels and fields.
void Posiciona(TReportElement* e, double x, double y, double largura, double altura = 16) {
  e->Left = x;
  e->Top = y;
  e->Width = largura;
  e->Height = altura;
}

// The item insert: every column of TColunaItem, in its order, after the key and the file.
std::string SqlInsereItem() {
  // The key comes from the sequence and is not a parameter. The parameters are therefore the file
  // ID at index 0, then one per DefinicoesColunaItem entry in its order. PreparaConsultasLeitura
  // and GravaItem index them the same way (column i is parameter i + 1). With two columns A and B
  // the text is "... (ID_..._ITEM, ID_..._ARQUIVO, A, B) VALUES (...NEXTVAL, :ID_..._ARQUIVO, :A,
  // :B)".
  std::string nomes = "ID_IMPORTACAO_PRODUTO_ITEM, ID_IMPORTACAO_PRODUTO_ARQUIVO";
  std::string valores = "KELDA_VEN.SQ_IMPORTACAO_PRODUTO_ITEM.NEXTVAL, :ID_IMPORTACAO_PRODUTO_ARQUIVO";
  for (const TDefinicaoColunaItem& c : DefinicoesColunaItem) {
    nomes.append(", ").append(c.Nome);
    valores.append(", :").append(c.Nome);
  }
  return "INSERT INTO KELDA_VEN.IMPORTACAO_PRODUTO_ITEM (" + nomes + ")\nVALUES (" + valores + ")";
}

// The type each item column is bound as, so that a Null goes out typed.
TFieldType TipoColuna(std::size_t coluna) {
  // The index must be below ColunasItem, since it is cast straight to the column enumeration.
  return TipoColunaItem(static_cast<TColunaItem>(coluna));
}

// The boxes the box rule looks up with one statement.
constexpr int CaixasPorConsulta = 200;
// The lines whose boxes are looked up together, ahead of the content pass reaching them.
constexpr int LinhasPorBloco = 1000;

// A line of the file's text: where it starts and how long it is, so that the text can move while it is read.
struct TLinha {
  // Offsets into TArquivoLido::Texto rather than views, so they stay valid however the text's
  // storage is handled.
  std::size_t Inicio;
  std::size_t Tamanho;
};

// The lines of a text as the text files are read: CR LF, CR or LF end a line; a break at the end opens none.
// Also tells whether the text is already its stored copy: every line ended by CR LF.
std::vector<TLinha> Linhas(const std::string& texto, bool& jaUnidas) {
  // Empty text gives no lines and jaUnidas stays true, since a zero-length copy equals it.
  std::vector<TLinha> linhas;
  jaUnidas = true;
  const char* const inicioTexto = texto.data();
  const std::size_t n = texto.size();
  // The next CR and the next LF, each searched again only once passed: a file with one kind of break alone
  // is scanned once for the other.
  auto proximo = [&](char c, std::size_t de) {
    // proximo returns n when no such character remains, so min(cr, lf) == n marks the last line.
    const void* p = std::memchr(inicioTexto + de, c, n - de);
    return p == nullptr ? n : static_cast<std::size_t>(static_cast<const char*>(p) - inicioTexto);
  };
  std::size_t cr = proximo('\r', 0), lf = proximo('\n', 0);
  std::size_t inicio = 0;
  // Trace for "a\r\nb\n": line {0,1} ends in CR LF, so the next starts at 3; line {3,1} ends in LF
  // alone, so jaUnidas becomes false; the start reaches 5 == n and the loop ends.
  while (inicio < n) {
    // Searches again only when the last find lies behind the line start; otherwise the earlier
    // position is still the next one.
    if (cr < inicio)
      cr = proximo('\r', inicio);
    if (lf < inicio)
      lf = proximo('\n', inicio);
    const std::size_t fim = std::min(cr, lf);
    linhas.push_back({inicio, fim - inicio});
    // A last line with no break is not yet in the stored form, which ends every line with CR LF.
    if (fim == n) {
      jaUnidas = false;
      break;
    }
    // A CR counts as CR LF only when an LF follows it at once. "a\r\r\n" gives lines "a" and "":
    // the first CR is a lone break, the second pairs with the LF.
    const bool crlf = fim == cr && lf == fim + 1 && lf < n;
    jaUnidas = jaUnidas && crlf;
    inicio = fim + (crlf ? 2 : 1);
  }
  return linhas;
}

// The stored copy is the lines joined, each ended by CR LF: the text itself when it is so already.
std::int64_t TamanhoCopia(std::string_view texto, const std::vector<TLinha>& linhas, bool jaUnidas) {
  // Example: "a\nbc" has lines of 1 and 2 characters, so the copy "a\r\nbc\r\n" is (1+2)+(2+2) = 7
  // bytes. This must equal exactly what GravaCopia writes, because GravaArquivo reserves this size
  // before writing.
  if (jaUnidas)
    return static_cast<std::int64_t>(texto.size());
  std::int64_t tamanho = 0;
  for (const TLinha& l : linhas)
    tamanho += static_cast<std::int64_t>(l.Tamanho) + 2;
  return tamanho;
}

// Writes the stored copy in pieces of about a megabyte.
void GravaCopia(BlobWriter& copia, std::string_view texto, const std::vector<TLinha>& linhas, bool jaUnidas) {
  // One megabyte, 2^20 bytes.
  constexpr std::size_t Pedaco = std::size_t{1} << 20;
  if (jaUnidas) {
    // substr on a string_view takes no copy, so a text already in stored form is written straight
    // from memory.
    for (std::size_t de = 0; de < texto.size(); de += Pedaco)
      copia.Write(texto.substr(de, Pedaco));
  } else {
    std::string pedaco;
    pedaco.reserve(Pedaco + 2);
    for (const TLinha& l : linhas) {
      const std::string_view linha = texto.substr(l.Inicio, l.Tamanho);
      // The buffer is flushed before a line that would overflow it. A line longer than a piece
      // therefore always finds the buffer empty, and its CR LF appended afterwards keeps the bytes
      // in order.
      if (!pedaco.empty() && pedaco.size() + linha.size() + 2 > Pedaco) {
        copia.Write(pedaco);
        pedaco.clear();
      }
      if (linha.size() + 2 > Pedaco) // a line longer than a piece goes as it is
        copia.Write(linha);
      else
        pedaco.append(linha);
      pedaco.append("\r\n");
    }
    // The last piece is written even when empty (a file with no lines).
    copia.Write(pedaco);
  }
  copia.Close();
}

// ProcessMessages lets the label repaint while a long reading keeps the message loop busy.
void Mostra(TLabel* status, const std::string& texto) {
  status->SetCaption(texto);
  Application->ProcessMessages();
}

} // namespace

// ---- the screen ---------------------------------------------------------------------------------------------

TF_OrdemRecebimentoImportarProdutoDetalhe::TF_OrdemRecebimentoImportarProdutoDetalhe(TComponent* AOwner)
    : TF_DetailGrid5(AOwner) {
  SetName("F_OrdemRecebimentoImportarProdutoDetalhe");
  SetCaption("Detalhe Importação de Produtos");
  SetWindowState(wsMaximized);
  SetWidth(1000);
  SetHeight(600);
  // Imports are never created from this screen; FormShow still lays out B_Novo in the toolbar.
  B_Novo->SetEnabled(false);
  Novo1->SetEnabled(false);
  Adiciona1->SetEnabled(false);
  B_Layout = BotaoBarra(this, ToolBar1, "B_Layout", "&Layout",
                        "Imprime Modelo Padrão de Layout Arquivo Utilizado no Fornecedor");
  B_Inconsistencia = BotaoBarra(this, ToolBar1, "B_Inconsistencia", "Inconsistências", "Relatório de Inconsistências");
  B_Importar = BotaoBarra(this, ToolBar1, "B_Importar", "&Importar", "Importar produtos para a Ordem de Recebimento");
  btnImprimir = BotaoBarra(this, ToolBar1, "btnImprimir", "I&mprimir");
  // Must run before the header buttons, whose parent is pnlCabecalho, and before Q_Inconsistencia
  // and UPD_Inconsistencia are configured below.
  ConstroiDesenho(*this, Desenho);
  btnAdicionaArquivo = BotaoPlano(this, pnlCabecalho, "btnAdicionaArquivo", "", "Adiciona Arquivo");
  btnRemoveArquivo = BotaoPlano(this, pnlCabecalho, "btnRemoveArquivo", "", "Remove Arquivo");
  btnAdicionaArquivo->SetBounds(612, 62, 25, 25);
  btnRemoveArquivo->SetBounds(640, 62, 25, 25);
  // Faults are appended to the cached query and posted only to its cache, so they last until
  // LimpaInconsistencias reopens it.
  Q_Inconsistencia->SetCachedUpdates(true);
  Q_Inconsistencia->SetUpdateObject(UPD_Inconsistencia);
  // The grid lives in the cache alone: its update statements are comments.
  UPD_Inconsistencia->InsertSQL()->SetText("/* nada */");
  UPD_Inconsistencia->ModifySQL()->SetText("/* nada */");
  UPD_Inconsistencia->DeleteSQL()->SetText("/* nada */");
  // Built after ConstroiDesenho, since the report binds Q_Inconsistencia.
  CriaRelatorioInconsistencia();

  btnAdicionaArquivo->OnClick = [this](TObject* Sender) { btnAdicionaArquivoClick(Sender); };
  btnRemoveArquivo->OnClick = [this](TObject* Sender) { btnRemoveArquivoClick(Sender); };
  B_Importar->OnClick = [this](TObject* Sender) { B_ImportarClick(Sender); };
  B_Inconsistencia->OnClick = [this](TObject* Sender) { B_InconsistenciaClick(Sender); };
  B_Layout->OnClick = [this](TObject* Sender) { B_LayoutClick(Sender); };
  btnImprimir->OnClick = [this](TObject* Sender) { btnImprimirClick(Sender); };
  Q_ItensImportados->AfterOpen = [this](TDataSet* DataSet) { Q_ItensImportadosAfterOpen(DataSet); };
}

// Another instance may have been stored in the global since; only a pointer to this form is
// cleared.
TF_OrdemRecebimentoImportarProdutoDetalhe::~TF_OrdemRecebimentoImportarProdutoDetalhe() {
  if (F_OrdemRecebimentoImportarProdutoDetalhe == this)
    F_OrdemRecebimentoImportarProdutoDetalhe = nullptr;
}

// Built once per form over Q_Inconsistencia and previewed by B_InconsistenciaClick; the report is
// owned by the form.
void TF_OrdemRecebimentoImportarProdutoDetalhe::CriaRelatorioInconsistencia() {
  ppRelInconsistencia = new TReport(this);
  ppRelInconsistencia->SetName("ppRelInconsistencia");
  ppRelInconsistencia->DataSet = Q_Inconsistencia;
  ppRelInconsistencia->ReportTitle = "Importação de Produtos";
  auto rotulo = [](TReportBand* banda, const std::string& texto, double x, double y, double largura) {
    auto* l = new TRLabel(banda);
    l->Caption = texto;
    Posiciona(l, x, y, largura);
    return l;
  };
  auto campo = [this](TReportBand* banda, const std::string& nome, double x, double largura) {
    auto* t = new TRDBText(banda);
    t->DataSet = Q_Inconsistencia;
    t->DataField = nome;
    Posiciona(t, x, 2, largura);
    return t;
  };
  TReportBand* cabecalho = ppRelInconsistencia->CreateBand(TBandType::PageHeader, "ppHeaderBand1", 70);
  rotulo(cabecalho, "Importação de Produtos", 0, 4, 400)->Font.Size = 12;
  rotulo(cabecalho, "Arquivo: ", 0, 28, 60);
  // campo always places fields at y 2; the header's file name is moved to y 28 to line up with its
  // label.
  Posiciona(campo(cabecalho, "ARQUIVO", 60, 400), 60, 28, 400);
  rotulo(cabecalho, "Linha", 0, 50, 50);
  rotulo(cabecalho, "Posição", 55, 50, 80);
  rotulo(cabecalho, "Conteúdo", 140, 50, 180);
  rotulo(cabecalho, "Erro", 325, 50, 380);
  TReportBand* detalhe = ppRelInconsistencia->CreateBand(TBandType::Detail, "ppDetailBand1", 20);
  campo(detalhe, "LINHA", 0, 50);
  campo(detalhe, "POSICAO", 55, 80);
  campo(detalhe, "CONTEUDO", 140, 180);
  // Wraps because messages are kept up to 500 characters, far wider than the column.
  campo(detalhe, "ERRO", 325, 380)->WordWrap = true;
  TReportBand* rodape = ppRelInconsistencia->CreateBand(TBandType::PageFooter, "ppFooterBand1", 24);
  rotulo(rodape, "Morvelin - Sistemas Corporativos", 0, 4, 250);
  auto* emissao = new TRSysData(rodape);
  emissao->Data = TRSysDataKind::DateTime;
  emissao->Text = "Emissão: ";
  Posiciona(emissao, 260, 4, 200);
  auto* pagina = new TRSysData(rodape);
  pagina->Data = TRSysDataKind::PageNumber;
  Posiciona(pagina, 600, 4, 100);
}

// ---- lifecycle --------------------------------------------------------------------------------------------

void TF_OrdemRecebimentoImportarProdutoDetalhe::FormCreate(TObject* Sender) {
  TF_DetailGrid5::FormCreate(Sender);
}

// The steps run in a set order: the base show first, then the fault report is disabled (nothing is
// listed yet), the items are reread for the current record, and the fault grid is emptied.
void TF_OrdemRecebimentoImportarProdutoDetalhe::FormShow(TObject* Sender) {
  TF_DetailGrid5::FormShow(Sender);
  B_Inconsistencia->SetEnabled(false);
  ReabreItens();
  LimpaInconsistencias();
  // An empty STATUS yields '\0', which habilitaControles treats as unknown: it clears the path and
  // leaves every control as it was.
  habilitaControles(MainTable->FieldByName("STATUS")->AsString().c_str()[0]);
  int esquerda = 0;
  // Lays these buttons out left to right in this order, each starting where the previous one
  // ended.
  for (TSpeedButton* botao : {B_Novo, B_Grava, B_Inconsistencia, B_Importar, B_Sair}) {
    botao->SetLeft(esquerda);
    esquerda += botao->Width();
  }
  lblStatus->SetCaption("");
}

void TF_OrdemRecebimentoImportarProdutoDetalhe::FormClose(TObject* Sender, TCloseAction& Action) {
  TF_DetailGrid5::FormClose(Sender, Action);
  // Nothing is stamped when the base handler kept the form open or no record is open.
  if (Action == caNone || MainTable == nullptr || !MainTable->Active())
    return;
  // The caption reflects the last status applied. '&Desfaz Importação' (status I) stamps the
  // creation user and time; '&Importar' (P, D and also C) clears them.
  if (B_Importar->Caption() == "&Importar")
    AtualizaDadosCriacao("D");
  else if (B_Importar->Caption() == "&Desfaz Importação")
    AtualizaDadosCriacao("I");
}

void TF_OrdemRecebimentoImportarProdutoDetalhe::B_NovoClick(TObject* Sender) {
  // The items are reread with the new record's ID and the screen is set up as for a pending
  // import.
  TF_DetailGrid5::B_NovoClick(Sender);
  ReabreItens();
  habilitaControles('P');
}

void TF_OrdemRecebimentoImportarProdutoDetalhe::ReabreItens() {
  Q_ItensImportados->Close();
  Q_ItensImportados->ParamByName("ID_IMPORTACAO_PRODUTO")
      ->SetValue(MainTable->FieldByName("ID_IMPORTACAO_PRODUTO")->AsVariant());
  Q_ItensImportados->Open();
  // FalhaImportacao passes this list to MarcaDivergente, so it must be refreshed whenever the
  // items are.
  FArquivosListados = ArquivosDaImportacao(MainTable->FieldByName("ID_IMPORTACAO_PRODUTO")->AsVariant());
}

void TF_OrdemRecebimentoImportarProdutoDetalhe::LimpaInconsistencias() {
  // Resets the counters RegistraInconsistencia and ListaNaoListadas use, so each reading lists its
  // own first rows.
  FInconsistencias = 0;
  FLinhasNaoListadas = 0;
  FUltimaNaoListada.reset();
  Q_Inconsistencia->Close();
  Q_Inconsistencia->Open();
  if (Q_Inconsistencia->Locate("ID_IMPORTACAO_PRODUTO_ARQUIVO", Variant(0)))
    Q_Inconsistencia->Delete();
}

void TF_OrdemRecebimentoImportarProdutoDetalhe::Q_ItensImportadosAfterOpen(TDataSet* DataSet) {
  // Three decimals with a thousands separator, as the footer sums show them; this runs on every
  // open of the items.
  for (const char* campo : {"QUANTIDADE", "PESO_BRUTO", "PESO_LIQUIDO", "TARA_INTERNA", "TARA_EXTERNA", "TARA_TOTAL"})
    DataSet->FieldByName(campo)->SetDisplayFormat("#,##0.000");
}

void TF_OrdemRecebimentoImportarProdutoDetalhe::montaCabecalhoArquivo() {
  // One query is reused for all three lookups. linha gives "code - name", or an empty caption when
  // the key finds no row. DadosArquivoHeader must be filled before this is called.
  auto consulta = NovaConsulta();
  auto linha = [&](std::span<const char* const> sql, const char* parametro, double valor, const char* codigo,
                   const char* nome) -> std::string {
    consulta->Close();
    consulta->SQL()->Clear();
    for (const char* l : sql)
      consulta->SQL()->Add(l);
    consulta->ParamByName(parametro)->SetAsFloat(valor);
    consulta->Open();
    if (consulta->IsEmpty())
      return {};
    return consulta->FieldByName(codigo)->AsString() + " - " + consulta->FieldByName(nome)->AsString();
  };
  TXT_EMPRESA->SetCaption(
      linha(SqlCabecalhoEmpresa, "cod_empresa", DadosArquivoHeader.empresa, "codigo_empresa", "razao_social"));
  TXT_FORNECEDOR->SetCaption(
      linha(SqlCabecalhoFornecedor, "cod_fornecedor", DadosArquivoHeader.fornecedor, "codigo_fornecedor", "nome"));
  TXT_LAYOUT->SetCaption(linha(SqlCabecalhoLayout, "id_layout_exp_rec", DadosArquivoHeader.id_layout_arquivo_exp_rec,
                               "id_layout_arquivo_exp_rec", "descricao"));
  // FloatToStr shows a whole document number as it is, e.g. 123 as "123".
  TXT_DOCUMENTO->SetCaption(FloatToStr(DadosArquivoHeader.documento));
  TXT_SERIE->SetCaption(FloatToStr(DadosArquivoHeader.serie));
}

// Status P or D: editable and importable. I: importable only, with the button turned into "undo".
// C: neither. Any other value returns after clearing the path, leaving the rest untouched. The
// caption set here is what B_ImportarClick and FormClose branch on.
void TF_OrdemRecebimentoImportarProdutoDetalhe::habilitaControles(char status) {
  edtArquivo->SetText("");
  bool editavel = false;
  bool importar = false;
  std::string caption = "&Importar", hint = "Importar produtos para a Ordem de Recebimento";
  switch (status) {
  case 'P':
  case 'D':
    editavel = importar = true;
    break;
  case 'I':
    importar = true;
    caption = "&Desfaz Importação";
    hint = "Desfazer Importação produtos da Ordem de Recebimento";
    break;
  case 'C':
    break;
  default:
    return;
  }
  edtArquivo->SetReadOnly(!editavel);
  edtArquivo->SetColor(editavel ? clWindow : clBtnFace);
  B_Grava->SetEnabled(editavel);
  Grava1->SetEnabled(editavel);
  B_Importar->SetEnabled(importar);
  B_Importar->SetCaption(caption);
  B_Importar->SetHint(hint);
  btnAdicionaArquivo->SetEnabled(editavel);
  btnRemoveArquivo->SetEnabled(editavel);
}

// Mode "I" stamps the database user and server time; any other mode writes Nulls. The Nulls get
// their types first so the parameters are still bound as string and date-time.
void TF_OrdemRecebimentoImportarProdutoDetalhe::AtualizaDadosCriacao(const std::string& Modo) {
  Q_AtualizaDadosRecepcao->Close();
  if (Modo == "I") {
    Q_AtualizaDadosRecepcao->ParamByName("USUARIO_CRIACAO")->SetAsString(UsuarioBanco());
    Q_AtualizaDadosRecepcao->ParamByName("DATA_CRIACAO")->SetAsDateTime(DataHoraServidor());
  } else {
    Q_AtualizaDadosRecepcao->ParamByName("USUARIO_CRIACAO")->SetDataType(ftString);
    Q_AtualizaDadosRecepcao->ParamByName("USUARIO_CRIACAO")->Clear();
    Q_AtualizaDadosRecepcao->ParamByName("DATA_CRIACAO")->SetDataType(ftDateTime);
    Q_AtualizaDadosRecepcao->ParamByName("DATA_CRIACAO")->Clear();
  }
  Q_AtualizaDadosRecepcao->ParamByName("ID_IMPORTACAO_PRODUTO")
      ->SetValue(MainTable->FieldByName("ID_IMPORTACAO_PRODUTO")->AsVariant());
  Q_AtualizaDadosRecepcao->ExecSQL();
}

// True only when the supplier's query returns a row whose first field equals IdLayout; no row
// gives false.
bool TF_OrdemRecebimentoImportarProdutoDetalhe::MesmoLayoutFornecedor(double Fornecedor, double IdLayout) {
  auto consulta = NovaConsulta(SqlLayoutFornecedor);
  consulta->ParamByName("cod_fornecedor")->SetAsFloat(Fornecedor);
  consulta->Open();
  return !consulta->IsEmpty() && consulta->Fields(0)->AsFloat() == IdLayout;
}

// ---- adding and removing files ----------------------------------------------------------------------------

void TF_OrdemRecebimentoImportarProdutoDetalhe::btnAdicionaArquivoClick(TObject*) {
  // Stays 0 when the header's layout finds no row; MesmoLayoutFornecedor then compares against 0.
  double idLayout = 0;
  {
    auto consulta = NovaConsulta(SqlLayoutArquivo);
    consulta->ParamByName("id_layout_exp_rec")->SetAsFloat(DadosArquivoHeader.id_layout_arquivo_exp_rec);
    consulta->Open();
    if (!consulta->IsEmpty())
      idLayout = consulta->Fields(0)->AsFloat();
  }
  // The layout check runs before the enabled check. On a mismatch with no items stored the form is
  // closed; Abort then ends the click silently.
  if (!MesmoLayoutFornecedor(DadosArquivoHeader.fornecedor, idLayout)) {
    MessageDlg("Para importar um arquivo com layout diferente do que ja foi importado nesta Ordem de Recebimento, é "
               "necessário fazer a exclusão de todos os itens importados e realizar o processo novamente, utilizando "
               "sempre arquivos de mesmo layout!.\rPor favor verifique.",
               mtWarning, {mbOK});
    if (Q_ItensImportados->IsEmpty())
      Close();
    Abort();
  }
  if (!btnAdicionaArquivo->Enabled())
    return;
  // Runs however the reading ends. It leaves MainTable in edit or insert and applies the controls
  // for whatever status it now holds.
  auto finalmente = [this] {
    if (MainTable->State() != dsEdit && MainTable->State() != dsInsert)
      MainTable->Edit();
    habilitaControles(MainTable->FieldByName("STATUS")->AsString().c_str()[0]);
  };
  TryFinally(
      [&] {
        try {
          // Pending header edits are saved first; the file rows are written with the record's
          // ID_IMPORTACAO_PRODUTO.
          if (MainTable->State() == dsEdit || MainTable->State() == dsInsert)
            Grava();
          std::string arquivo = Trim(edtArquivo->Text());
          if (!arquivo.empty()) {
            // A typed path that is not a regular file is reported by the handler below, which also
            // clears the path.
            if (!std::filesystem::is_regular_file(arquivo))
              throw Exception("Arquivo informado não localizado. Por favor verifique.");
            if (MessageDlg("Deseja importar o arquivo?", mtConfirmation, mbYesNo) != mrYes)
              return;
          } else {
            OpenDialog1->Filter = "*.*";
            if (!OpenDialog1->Execute())
              return;
            edtArquivo->SetText(OpenDialog1->FileName);
            arquivo = OpenDialog1->FileName;
            // A file picked in the dialog that is not a regular file ends the click without a
            // message.
            if (!std::filesystem::is_regular_file(arquivo) ||
                MessageDlg("Deseja importar o arquivo?", mtConfirmation, mbYesNo) != mrYes)
              return;
          }
          // Faults from an earlier file must not mix with this reading's.
          LimpaInconsistencias();
          ImportaArquivo(edtArquivo->Text(), static_cast<int>(idLayout));
          ReabreItens();
        } catch (const EAbort&) {
          throw;
        } catch (const Exception& e) {
          MessageDlg("Falha ao importar o arquivo.\r" + e.Message, mtError, {mbOK});
          edtArquivo->SetText("");
        }
      },
      finalmente);
}

void TF_OrdemRecebimentoImportarProdutoDetalhe::btnRemoveArquivoClick(TObject*) {
  if (!btnRemoveArquivo->Enabled())
    return;
  if (edtArquivo->CanFocus())
    edtArquivo->SetFocus();
  const std::string id = MainTable->FieldByName("ID_IMPORTACAO_PRODUTO")->AsString();
  // The import's ID is put into the text in place of its parameter; with no ID the list is
  // searched with NULL and finds nothing.
  const std::string sql =
      StringReplace(SqlArquivosImportacao, ":ID_IMPORTACAO_PRODUTO", id.empty() ? "NULL" : id, rfReplaceAll);
  const Variant escolhido = F_PesquisaGlobal5->Open(sql, 1, 2, 1, pgWordSearch, "");
  if (!escolhido.IsNullOrEmpty() &&
      MessageDlg("Deseja remover o arquivo selecionado?", mtConfirmation, mbYesNo) == mrYes) {
    // The chosen file's name is shown in the path box while it is removed.
    edtArquivo->SetText(BuscaValor("KELDA_VEN.IMPORTACAO_PRODUTO_ARQUIVO", "NOME_ARQUIVO",
                                   "ID_IMPORTACAO_PRODUTO_ARQUIVO", "", escolhido)
                            .AsString());
    const std::string status = MainTable->FieldByName("STATUS")->AsString();
    // Only pending and divergent imports may lose files, the same rule the list applies to
    // deleting an import.
    if (status == "D" || status == "P") {
      try {
        auto remove = NovaConsulta(SqlRemoveArquivo);
        remove->ParamByName("ID_IMPORTACAO_PRODUTO_ARQUIVO")->SetValue(escolhido);
        remove->ExecSQL();
      } catch (const EDatabaseError& e) {
        MessageDlg("Falha ao remover o arquivo selecionado. " + e.Message, mtError, {mbOK});
      }
      // The items are reread even when the removal failed, so the grid shows what is stored.
      ReabreItens();
    } else {
      MessageDlg("ATENÇÃO! A remoção de arquivos poderá ser feita somente para registros \"Pendentes\" e "
                 "\"Divergentes\". Por favor verifique.",
                 mtWarning, {mbOK});
    }
  }
  habilitaControles(MainTable->FieldByName("STATUS")->AsString().c_str()[0]);
}

void TF_OrdemRecebimentoImportarProdutoDetalhe::B_ImportarClick(TObject*) {
  if (B_Importar->Enabled()) {
    if (Q_ItensImportados->IsEmpty()) {
      MessageDlg("Não Existem itens a serem importados!", mtError, {mbOK});
    } else {
      // The caption set by habilitaControles decides between importing and undoing.
      if (B_Importar->Caption() == "&Importar")
        GeraConsistenciaItemRecepcao();
      else
        DesfazImportacao();
      habilitaControles(MainTable->FieldByName("STATUS")->AsString().c_str()[0]);
    }
  }
  // Called on every click, even when the button is disabled or there are no items.
  if (AposImportar)
    AposImportar();
}

void TF_OrdemRecebimentoImportarProdutoDetalhe::B_InconsistenciaClick(TObject*) {
  if (!B_Inconsistencia->Enabled())
    return;
  // The preview is freed whether or not Execute throws.
  auto* preview = new TF_Preview(this);
  auto libera = [&] { FreeObject(preview); };
  TryFinally([&] { preview->Execute(ppRelInconsistencia); }, libera);
}

void TF_OrdemRecebimentoImportarProdutoDetalhe::B_LayoutClick(TObject*) {
  ImprimeLayoutArquivo(this, DadosArquivoHeader.id_layout_arquivo_exp_rec);
}

// Each visible grid column becomes a 60-wide title and field, placed 62 apart: with 16 visible
// columns the last one starts at 930. The report is freed after Preview returns or throws.
void TF_OrdemRecebimentoImportarProdutoDetalhe::btnImprimirClick(TObject*) {
  auto* relatorio = new TReport(this);
  auto libera = [&] { FreeObject(relatorio); };
  TryFinally(
      [&] {
        relatorio->Orientation = TROrientation::Landscape;
        relatorio->Margins = TRMargins{12.7, 12.7, 12.7, 12.7};
        relatorio->PreviewOptions.Maximized = true;
        relatorio->DataSet = Q_ItensImportados;
        TReportBand* titulos = relatorio->CreateBand(TBandType::ColumnHeader, "Titulos", 18);
        TReportBand* detalhe = relatorio->CreateBand(TBandType::Detail, "Detalhe", 16);
        double x = 0;
        for (int i = 0; i < cxGridItensDBTableView->VisibleColumnCount(); ++i) {
          TcxGridDBColumn* coluna = cxGridItensDBTableView->VisibleColumns(i);
          auto* titulo = new TRLabel(titulos);
          titulo->Caption = coluna->Caption();
          Posiciona(titulo, x, 2, 60, 14);
          auto* valor = new TRDBText(detalhe);
          valor->DataSet = Q_ItensImportados;
          valor->DataField = coluna->FieldName();
          Posiciona(valor, x, 1, 60, 14);
          x += 62;
        }
        relatorio->Preview();
      },
      libera);
}

// ---- the frame ------------------------------------------------------------------------------------------------

void TF_OrdemRecebimentoImportarProdutoDetalhe::ImportaArquivo(const std::string& NomeArquivo, int IdLayout) {
  const TField* empresa = MainTable->FieldByName("CODIGO_EMPRESA");
  // The company and supplier are checked first; a missing or zero code refuses the file before
  // anything is read.
  if (empresa->IsNull() || empresa->AsFloat() == 0)
    throw Exception("ATENÇÃO! É necessário informar a empresa. Por favor verifique.");
  const TField* fornecedor = MainTable->FieldByName("CODIGO_FORNECEDOR");
  if (fornecedor->IsNull() || fornecedor->AsFloat() == 0)
    throw Exception("ATENÇÃO! É necessário informar o fornecedor. Por favor verifique.");
  if (!std::filesystem::is_regular_file(NomeArquivo))
    throw Exception("ATENÇÃO! Aquivo informado não existe. Por favor verifique.");
  Q_TipoLayout->Close();
  Q_TipoLayout->ParamByName("ID_LAYOUT")->SetAsInteger(IdLayout);
  Q_TipoLayout->Open();
  // A missing layout row gives type 0.
  const int tipo = Q_TipoLayout->IsEmpty() ? 0 : Q_TipoLayout->FieldByName("TIPO_LAYOUT")->AsInteger();
  Q_TipoLayout->Close();
  // Only 1 up to Fixo are taken as layout types; 0, negative or larger values fall back to
  // LayoutERP.
  const bool conhecido = tipo > 0 && tipo <= static_cast<int>(TTipoLayout::Fixo);
  ImportaArquivoDoTipo(conhecido ? static_cast<TTipoLayout>(tipo) : TTipoLayout::LayoutERP, NomeArquivo, IdLayout);
}

double TF_OrdemRecebimentoImportarProdutoDetalhe::Fornecedor() const {
  return MainTable->FieldByName("CODIGO_FORNECEDOR")->AsFloat();
}

void TF_OrdemRecebimentoImportarProdutoDetalhe::RegistraInconsistencia(int IdArquivo, int Linha, const Variant& Arquivo,
                                                                       const Variant& Posicao, const Variant& Conteudo,
                                                                       const Variant& Mensagem) {
  // The grid is opened on first use, so faults can be registered even before FormShow has run.
  if (!Q_Inconsistencia->Active())
    LimpaInconsistencias();
  // VerificaConteudo reads this flag to decide whether the content pass refuses the file.
  gerouInconsistencia = true;
  // A damaged file may fail on every line: the grid lists the first rows, the lines after them are counted.
  if (FInconsistencias++ >= MaximoInconsistenciasListadas) {
    if (FUltimaNaoListada != Linha)
      ++FLinhasNaoListadas;
    FUltimaNaoListada = Linha;
    return;
  }
  AnexaInconsistencia(IdArquivo, Linha, Arquivo.AsString(), Posicao.AsString(), Conteudo.AsString(),
                      Mensagem.AsString());
}

// Each value is cut to its column width (file 60, position 10, content 30, message 500) before the
// row is posted to the cache.
void TF_OrdemRecebimentoImportarProdutoDetalhe::AnexaInconsistencia(int IdArquivo, int Linha,
                                                                    const std::string& Arquivo,
                                                                    const std::string& Posicao,
                                                                    const std::string& Conteudo,
                                                                    const std::string& Mensagem) {
  Q_Inconsistencia->Append();
  Q_Inconsistencia->FieldByName("ID_IMPORTACAO_PRODUTO_ARQUIVO")->SetValue(Variant(IdArquivo));
  Q_Inconsistencia->FieldByName("ARQUIVO")->SetValue(Variant(Corta(Arquivo, 60)));
  Q_Inconsistencia->FieldByName("LINHA")->SetValue(Variant(Linha));
  Q_Inconsistencia->FieldByName("POSICAO")->SetValue(Variant(Corta(Posicao, 10)));
  Q_Inconsistencia->FieldByName("CONTEUDO")->SetValue(Variant(Corta(Conteudo, 30)));
  Q_Inconsistencia->FieldByName("ERRO")->SetValue(Variant(Corta(Mensagem, 500)));
  Q_Inconsistencia->Post();
}

// Adds one summary row, placed at the last unlisted line, for the lines past the limit.
// FalhaImportacao calls it after the rollback.
void TF_OrdemRecebimentoImportarProdutoDetalhe::ListaNaoListadas() {
  if (FLinhasNaoListadas == 0)
    return;
  AnexaInconsistencia(0, *FUltimaNaoListada, FArquivoAtual, "", "",
                      "Mais " + std::to_string(FLinhasNaoListadas) + " linha(s) com inconsistências, até a linha " +
                          std::to_string(*FUltimaNaoListada) + ", não listadas: a grade mostra as primeiras " +
                          std::to_string(MaximoInconsistenciasListadas) + ".");
  // Only the count is reset, so a second call adds nothing until new lines go unlisted.
  FLinhasNaoListadas = 0;
}

void TF_OrdemRecebimentoImportarProdutoDetalhe::Inconsistencia(int Linha, const std::string& Posicao,
                                                               const std::string& Conteudo,
                                                               const std::string& Mensagem) {
  // Faults met while reading carry file ID 0 and the current file's name.
  RegistraInconsistencia(0, Linha, Variant(FArquivoAtual), Variant(Posicao), Variant(Conteudo), Variant(Mensagem));
}

void TF_OrdemRecebimentoImportarProdutoDetalhe::PreparaConsultasLeitura(bool filtraFornecedor) {
  // The caches live for one reading, so each reading queries products and boxes afresh.
  FProdutos.clear();
  FCaixasArquivo.clear();
  // Each query is created once and kept by the form. Its SQL is rebuilt on every call because the
  // supplier filter below is added only on request.
  auto nova = [this](TQuery*& consulta, const char* nome) {
    if (consulta == nullptr) {
      consulta = NovoComponente<TQuery>(this, nullptr, nome);
      consulta->SetDatabaseName(AliasBanco);
    }
    consulta->Close();
    consulta->SQL()->Clear();
  };
  nova(FProduto, "Q_ProdutoFornecedor");
  for (const char* l : SqlProduto)
    FProduto->SQL()->Add(l);
  FProduto->ParamByName("CODIGO_FORNECEDOR")->SetAsFloat(Fornecedor());
  nova(FCaixa, "Q_CaixaImportada");
  for (const char* l : SqlCaixaImportada)
    FCaixa->SQL()->Add(l);
  nova(FCaixas, "Q_CaixasImportadas");
  for (const char* l : SqlCaixasImportadas)
    FCaixas->SQL()->Add(l);
  // The list holds CAIXA_0 to CAIXA_199; ProcuraCaixas fills them by position, so they must be the
  // first parameters of FCaixas.
  std::string lista = "   AND IPI.NUMERO_CAIXA IN (";
  for (int i = 0; i < CaixasPorConsulta; ++i)
    lista.append(i ? ", " : "").append(":CAIXA_").append(std::to_string(i));
  FCaixas->SQL()->Add(lista + ")");
  FCaixasGravadas.clear();
  FCaixaComFornecedor = filtraFornecedor;
  // With the filter, both box queries only see boxes of files from the current supplier.
  if (filtraFornecedor) {
    for (TQuery* consulta : {FCaixa, FCaixas}) {
      consulta->SQL()->Add(SqlFiltroFornecedorCaixa);
      consulta->ParamByName("CODIGO_FORNECEDOR")->SetAsFloat(Fornecedor());
    }
  }
  // The insert text never changes, so it is built once. Parameter 0 (the file ID) is a float and
  // each column gets its type, so GravaItem can send typed Nulls.
  if (FInsereItem == nullptr) {
    FInsereItem = NovoComponente<TQuery>(this, nullptr, "Q_InsereItem");
    FInsereItem->SetDatabaseName(AliasBanco);
    FInsereItem->SQL()->SetText(SqlInsereItem());
    FInsereItem->Params()->Items(0)->SetDataType(ftFloat);
    for (std::size_t i = 0; i < ColunasItem; ++i)
      FInsereItem->Params()->Items(static_cast<int>(i) + 1)->SetDataType(TipoColuna(i));
  }
}

Variant TF_OrdemRecebimentoImportarProdutoDetalhe::ProdutoFornecedor(const std::string& Codigo) {
  // One import's transaction sees one product register: each code is looked up once per file.
  auto [posicao, novo] = FProdutos.try_emplace(Codigo);
  if (novo) {
    FProduto->Close();
    FProduto->ParamByName("CODIGO_MATERIAL_FORNECEDOR")->SetAsString(Codigo);
    FProduto->Open();
    if (!FProduto->IsEmpty())
      posicao->second = FProduto->Fields(0)->AsInteger();
    FProduto->Close();
  }
  return posicao->second ? Variant(*posicao->second) : Variant::Null();
}

std::optional<std::string> TF_OrdemRecebimentoImportarProdutoDetalhe::CaixaJaImportada(const std::string& Caixa,
                                                                                       int Linha,
                                                                                       const std::string& Mostrada) {
  // Mostrada is only the form the message shows; the look-ups use Caixa.
  const std::string& exibida = Mostrada.empty() ? Caixa : Mostrada;
  std::optional<std::string> arquivo;
  // A box ProcuraCaixas fetched for the current block is answered from the map, even when it was
  // not found; any other box is queried alone.
  if (auto procurada = FCaixasGravadas.find(Caixa); procurada != FCaixasGravadas.end()) {
    arquivo = procurada->second;
  } else {
    FCaixa->Close();
    FCaixa->ParamByName("NUMERO_CAIXA")->SetAsString(Caixa);
    FCaixa->Open();
    if (!FCaixa->IsEmpty())
      arquivo = FCaixa->Fields(0)->AsString();
    FCaixa->Close();
  }
  if (arquivo) {
    // VerificaConteudo uses this flag to decide whether the content pass must be read again.
    FCaixaGravadaEncontrada = true;
    return "A Caixa número (" + exibida + ") já foi importada no arquivo (" + *arquivo + ")";
  }
  // The stored rows do not hold the file being read: a box twice in it is caught here.
  auto [primeira, nova] = FCaixasArquivo.try_emplace(Caixa, Linha);
  if (!nova)
    return "A Caixa número (" + exibida + ") está repetida no arquivo (" + FArquivoAtual + "): linhas (" +
           std::to_string(primeira->second) + ") e (" + std::to_string(Linha) + ")";
  return std::nullopt;
}

void TF_OrdemRecebimentoImportarProdutoDetalhe::ProcuraCaixas(const std::vector<std::string>& Caixas) {
  // Only the current block's boxes are held; empty boxes and repeats in the block are skipped by
  // try_emplace.
  FCaixasGravadas.clear();
  for (const std::string& caixa : Caixas)
    if (!caixa.empty())
      FCaixasGravadas.try_emplace(caixa);
  TParams* parametros = FCaixas->Params();
  auto procura = [&](auto inicio, auto fim) {
    // The list's places are the first parameters; those left over are Null, which matches no box.
    for (int i = 0; i < CaixasPorConsulta; ++i) {
      TParam* parametro = parametros->Items(i);
      if (inicio != fim)
        parametro->SetAsString((inicio++)->first);
      else
        parametro->SetValue(Variant::Null());
    }
    FCaixas->Close();
    FCaixas->Open();
    // A box stored more than once names the first file found, as the look-up of one box does.
    for (; !FCaixas->Eof(); FCaixas->Next()) {
      auto gravada = FCaixasGravadas.find(FCaixas->Fields(0)->AsString());
      if (gravada != FCaixasGravadas.end() && !gravada->second)
        gravada->second = FCaixas->Fields(1)->AsString();
    }
    FCaixas->Close();
  };
  // Walks the map in batches: 450 distinct boxes make calls of 200, 200 and 50, the last with 150
  // Null places.
  auto proxima = FCaixasGravadas.begin();
  while (proxima != FCaixasGravadas.end()) {
    auto fim = proxima;
    for (int n = 0; n < CaixasPorConsulta && fim != FCaixasGravadas.end(); ++n)
      ++fim;
    procura(proxima, fim);
    proxima = fim;
  }
}

void TF_OrdemRecebimentoImportarProdutoDetalhe::ProgressoInicia(int maximo, const std::string& status) {
  pbProgresso->SetMax(maximo);
  pbProgresso->SetPosition(0);
  Mostra(lblStatus, status);
}

void TF_OrdemRecebimentoImportarProdutoDetalhe::Progride() {
  pbProgresso->StepIt();
}

std::string TF_OrdemRecebimentoImportarProdutoDetalhe::FalhaLeitura(const Exception& e) const {
  // An abort is given a fixed text, so it never shows an empty message box.
  return dynamic_cast<const EAbort*>(&e) != nullptr ? std::string("Operation aborted") : e.Message;
}

void TF_OrdemRecebimentoImportarProdutoDetalhe::GravaItem(TItemImportado&& item, const Variant& idArquivo) {
  TParams* p = FInsereItem->Params();
  // Items are bound by position, in the order SqlInsereItem gives.
  p->Items(0)->SetValue(idArquivo);
  for (std::size_t i = 0; i < ColunasItem; ++i) {
    TParam* parametro = p->Items(static_cast<int>(i) + 1);
    Variant& valor = item.Valores[i];
    // Clear drops the value, then the column's type is set again so the Null goes out typed. Other
    // values are moved out of the item, which is used up here.
    if (valor.IsNullOrEmpty()) {
      parametro->Clear();
      parametro->SetDataType(TipoColuna(i));
    } else {
      parametro->SetValue(std::move(valor));
    }
  }
  FInsereItem->ExecSQL();
}

void TF_OrdemRecebimentoImportarProdutoDetalhe::FalhaImportacao(const Exception& e) {
  // Rolls back first, so nothing of the file's rows or items stays stored.
  TDatabase* banco = MainTable->Database();
  if (banco->InTransaction())
    banco->Rollback();
  ListaNaoListadas();
  MessageDlg(FalhaLeitura(e), mtError, {mbOK});
  // 'D' over the record as the screen holds it, unless another session changed the stored row meanwhile.
  MarcaDivergente({MainTable->FieldByName("ID_IMPORTACAO_PRODUTO")->AsVariant(),
                   MainTable->FieldByName("STATUS")->AsString(),
                   MainTable->FieldByName("SEQUENCIAL_ROMANEIO")->AsVariant(),
                   MainTable->FieldByName("DATA_IMPORTACAO")->AsVariant(),
                   MainTable->FieldByName("USUARIO_PROCESSAMENTO")->AsVariant(), FArquivosListados});
  // B_InconsistenciaClick returns at once unless a pass enabled the button, so the report opens
  // only after faults were listed.
  B_InconsistenciaClick(B_Inconsistencia);
}

// The file's text, read once, and its lines as places in it; every pass and the stored copy read from here.
struct TArquivoLido {
  // The text is held whole for the whole reading. LinhasTexto indexes it, and Linha is the one
  // buffer that Le and Registro fill.
  std::string Texto;
  bool JaUnidas = false;
  std::vector<TLinha> LinhasTexto;
  std::string Linha;
  bool PorLinha = false; // a format read whole has no line of its own per record

  // Members are initialised in declaration order: Texto receives the text and JaUnidas its default
  // before Linhas reads the text and sets JaUnidas.
  explicit TArquivoLido(std::string texto) : Texto(std::move(texto)), LinhasTexto(Linhas(Texto, JaUnidas)) {}
  TArquivoLido(const TArquivoLido&) = delete;
  TArquivoLido& operator=(const TArquivoLido&) = delete;

  int Total() const { return static_cast<int>(LinhasTexto.size()); }
  // The reference stays valid only until the next Le or Registro, which reuse the same buffer.
  const std::string& Le(int i) {
    const TLinha& l = LinhasTexto[static_cast<std::size_t>(i)];
    Linha.assign(std::string_view(Texto).substr(l.Inicio, l.Tamanho));
    return Linha;
  }
  // Formats that read the whole text get an empty record per index, since their records have no
  // line of their own.
  const std::string& Registro(int i) { return PorLinha ? Le(i) : Linha.erase(); }
};

void TF_OrdemRecebimentoImportarProdutoDetalhe::LimpaLeitura() {
  // The path is left selected so it can be retyped at once after a failure.
  edtArquivo->SelectAll();
  lblStatus->SetCaption("");
  pbProgresso->SetPosition(0);
}

// The structure pass; gives the number of records, each line one unless the format reads the text whole.
int TF_OrdemRecebimentoImportarProdutoDetalhe::VerificaEstrutura(TArquivoLido& Arquivo, TFormatoArquivo& Formato) {
  const int total = Arquivo.Total();
  Screen->Cursor = crHourGlass;
  pnlProgresso->SetVisible(true);
  ProgressoInicia(total, "Verificando integridade da estrutura do arquivo...");
  // Only a zero-byte file has no lines; "\n" alone already makes one empty line.
  if (total == 0)
    throw Exception("ERRO! O arquivo está vazio. Por favor verifique.");
  const int base = Formato.PrimeiraLinha();
  // A negative count means the format checks line by line. Otherwise the format has checked the
  // whole text and returns its record count, and Registro gives empty records.
  const int registros = Formato.EstruturaTexto(Arquivo.Texto, [this] { Progride(); });
  Arquivo.PorLinha = registros < 0;
  if (!Arquivo.PorLinha)
    return registros;
  for (int i = 0; i < total; ++i) {
    // Each line is checked with its number in the file, counted from the format's first line.
    Formato.Estrutura(base + i, Arquivo.Le(i));
    Progride();
  }
  return total;
}

// The content pass, the boxes of each block of lines looked up ahead of it; inconsistencies refuse the file.
bool TF_OrdemRecebimentoImportarProdutoDetalhe::VerificaConteudo(TArquivoLido& Arquivo, TFormatoArquivo& Formato,
                                                                 int Registros, bool UmaLeitura) {
  const int base = Formato.PrimeiraLinha();
  FCaixaGravadaEncontrada = false;
  ProgressoInicia(Registros, "Verificando integridade do conteúdo do arquivo...");
  std::vector<std::string> caixas;
  for (int i = 0; i < Registros; ++i) {
    // For per-line formats, the boxes of each block of 1000 records are gathered into
    // FCaixasGravadas before the first of them is checked; CaixaJaImportada reads that map before
    // querying a single box. 2500 records make blocks of 1000, 1000 and 500.
    if (Arquivo.PorLinha && i % LinhasPorBloco == 0) {
      caixas.clear();
      for (int j = i; j < std::min(Registros, i + LinhasPorBloco); ++j)
        caixas.push_back(Formato.CaixaDaLinha(Arquivo.Le(j)));
      ProcuraCaixas(caixas);
    }
    try {
      Formato.Conteudo(base + i, Arquivo.Registro(i));
    } catch (const ECampoInvalido& e) {
      // A value a check needs as a number or date and is none: the line's row names it, the reading goes on.
      RegistraInconsistencia(0, base + i, Variant(FArquivoAtual), Variant(NomeColunaItem(e.Coluna)), Variant(e.Valor),
                             Variant(MensagemCampoInvalido(e, Formato.LocalRegistro(i))));
    } catch (const EFalhaRegistro&) {
      LimpaProgresso();
      throw;
    }
    Progride();
  }
  // Each block of boxes was read apart: a file another clerk stored meanwhile may show in some blocks and not in
  // others. The pass is read again holding the database, so that the grid lists what one reading finds.
  if (gerouInconsistencia && FCaixaGravadaEncontrada && !UmaLeitura) {
    TomaImportacao(MainTable->FieldByName("ID_IMPORTACAO_PRODUTO")->AsVariant());
    LimpaInconsistencias();
    FCaixasArquivo.clear();
    FCaixasGravadas.clear();
    gerouInconsistencia = false;
    return false;
  }
  if (gerouInconsistencia) {
    LimpaLeitura();
    // Enables the report that FalhaImportacao then opens for the thrown refusal.
    B_Inconsistencia->SetEnabled(true);
    throw Exception(Formato.MensagemInconsistencias());
  }
  return true;
}

void TF_OrdemRecebimentoImportarProdutoDetalhe::VerificaCaixasGravadas(const Variant& IdArquivo,
                                                                       const TFormatoArquivo& Formato) {
  // Each box of this file that is stored in another file, listed at its first line in this file. A
  // box without a recorded line is placed at the format's first line.
  std::vector<std::tuple<int, std::string, std::string>> repetidas;
  for (auto& [caixa, arquivo] : CaixasDoArquivoEmOutros(IdArquivo)) {
    const auto linha = FCaixasArquivo.find(caixa);
    repetidas.emplace_back(linha != FCaixasArquivo.end() ? linha->second : Formato.PrimeiraLinha(), caixa, arquivo);
  }
  if (repetidas.empty())
    return;
  // Tuples sort by line, then box, then file, so the grid lists the faults in file order.
  std::sort(repetidas.begin(), repetidas.end());
  for (const auto& [linha, caixa, arquivo] : repetidas) {
    std::string mensagem = "A Caixa número (";
    mensagem += caixa;
    mensagem += ") já foi importada no arquivo (";
    mensagem += arquivo;
    mensagem += ')';
    Inconsistencia(linha, Formato.PosicaoCaixa(), caixa, mensagem);
  }
  LimpaLeitura();
  B_Inconsistencia->SetEnabled(true);
  // The file is refused by its own content, not by a database failure.
  FArquivoRecusado = true;
  throw Exception(Formato.MensagemInconsistencias());
}

// The file's row with its stored copy. The copy (each line ended by CR LF) is reserved in the row and written
// from the text read in pieces, so it is never built whole in memory; the item pass goes on reading the text.
Variant TF_OrdemRecebimentoImportarProdutoDetalhe::GravaArquivo(TArquivoLido& Arquivo, TFormatoArquivo& Formato) {
  // The ID is taken from the sequence before the insert, so the same value can be returned and
  // bound to every item.
  Variant idArquivo(ProximoSequencial("KELDA_VEN.SQ_IMPORTACAO_PRODUTO_ARQUIVO"));
  Owned<TQuery> insere = NovaConsulta(SqlInsereArquivo);
  try {
    insere->ParamByName("ID_IMPORTACAO_PRODUTO_ARQUIVO")->SetValue(idArquivo);
    insere->ParamByName("ID_IMPORTACAO_PRODUTO")
        ->SetValue(MainTable->FieldByName("ID_IMPORTACAO_PRODUTO")->AsVariant());
    insere->ParamByName("NOME_ARQUIVO")->SetAsString(FArquivoAtual);
    const Variant layout = Formato.LayoutArquivo();
    // The format's own layout is used when it gives one; otherwise the header's layout.
    insere->ParamByName("ID_LAYOUT_ARQUIVO_EXP_REC")
        ->SetValue(layout.IsNull() ? MainTable->FieldByName("ID_LAYOUT_ARQUIVO_EXP_REC")->AsVariant() : layout);
    // The reserved size and the bytes GravaCopia writes follow the same line rule, so they must
    // stay the same.
    insere->ParamByName("ARQUIVO")->SetAsReserved(TamanhoCopia(Arquivo.Texto, Arquivo.LinhasTexto, Arquivo.JaUnidas));
    insere->ExecSQL();
    GravaCopia(*insere->OpenInsertedBlob("KELDA_VEN.IMPORTACAO_PRODUTO_ARQUIVO", "ARQUIVO"), Arquivo.Texto,
               Arquivo.LinhasTexto, Arquivo.JaUnidas);
  } catch (const EDatabaseError& e) {
    LimpaLeitura();
    throw Exception("Falha ao gravar o arquivo.\rErro: " + e.Message + "\rProcessamento Cancelado !");
  }
  return idArquivo;
}

void TF_OrdemRecebimentoImportarProdutoDetalhe::GravaItens(TArquivoLido& Arquivo, TFormatoArquivo& Formato,
                                                           int Registros, const Variant& IdArquivo) {
  const int base = Formato.PrimeiraLinha();
  // The progress bar here is the one ExecutaLeitura started for this write.
  for (int i = 0; i < Registros; ++i) {
    TItemImportado item;
    try {
      Formato.Item(base + i, Arquivo.Registro(i), item);
      // Every column is checked for precision before the insert, so a value that cannot be stored
      // refuses the file rather than failing in the database.
      for (std::size_t c = 0; c < ColunasItem; ++c)
        VerificaPrecisao(static_cast<TColunaItem>(c), item.Valores[c]);
      GravaItem(std::move(item), IdArquivo);
    } catch (const ECampoInvalido& e) {
      LimpaLeitura();
      FArquivoRecusado = true;
      throw Exception("Falha ao gravar os itens do arquivo.\rErro: " +
                      MensagemCampoInvalido(e, Formato.LocalRegistro(i)) + "\rProcessamento Cancelado !");
    } catch (const EDatabaseError& e) {
      LimpaLeitura();
      // A database failure names the record, but does not mark the file refused.
      throw Exception("Falha ao gravar os itens do arquivo.\rErro: " + e.Message + ", " + Formato.LocalRegistro(i) +
                      "\rProcessamento Cancelado !");
    }
    Progride();
  }
}

void TF_OrdemRecebimentoImportarProdutoDetalhe::ExecutaLeitura(const std::string& NomeArquivo,
                                                               const TCriaFormato& CriaFormato) {
  TDatabase* banco = MainTable->Database();
  FArquivoAtual = ExtractFileName(NomeArquivo);
  FArquivoGravado = Variant::Null();
  FArquivoRecusado = false;
  bool gravando = false;
  // The guard restores the cursor; encerra also resets it and closes Q_Transacao however the
  // reading ends.
  TCursorGuard cursor(crDefault);
  auto encerra = [this] {
    Q_Transacao->Close();
    Screen->Cursor = crDefault;
  };
  TryFinally(
      [&] {
        try {
          // Q_Transacao is opened before the transaction starts and closed only by encerra.
          Q_Transacao->Open();
          gerouInconsistencia = false;
          banco->StartTransaction();
          std::unique_ptr<TFormatoArquivo> formato = CriaFormato();
          // The extension is compared in upper case. A wrong one shows its own message, and
          // Abort's EAbort then reaches the handler below, which rolls back and marks the file
          // refused.
          if (!formato->ExtensaoValida(UpperCase(ExtractFileExt(NomeArquivo)))) {
            MessageDlg("Extensão de arquivo inválida!", mtError, {mbOK});
            Abort();
          }
          // The text is read once; the retry below and both write passes reuse it.
          TArquivoLido arquivo(formato->LeTexto(NomeArquivo));
          formato->IniciaTexto(arquivo.Texto);
          int registros = VerificaEstrutura(arquivo, *formato);
          // The retry takes a fresh format, so nothing the first reading set in it carries over.
          if (!VerificaConteudo(arquivo, *formato, registros, false)) {
            formato = CriaFormato();
            formato->IniciaTexto(arquivo.Texto);
            registros = VerificaEstrutura(arquivo, *formato);
            VerificaConteudo(arquivo, *formato, registros, true);
          }
          ProgressoInicia(registros, "Importando Arquivo...");
          // From here on the write passes mark a refused file themselves.
          gravando = true;
          const Variant idArquivo = GravaArquivo(arquivo, *formato);
          GravaItens(arquivo, *formato, registros, idArquivo);
          VerificaCaixasGravadas(idArquivo, *formato);
          banco->Commit();
          // Set only after the commit, so it stays Null for any reading that failed.
          FArquivoGravado = idArquivo;
          pbProgresso->SetPosition(0);
          Mostra(lblStatus, "Importação do Arquivo Concluída!");
        } catch (const Exception& e) {
          // Before its row is written a file fails by its own lines and values, unless the database failed or the
          // file could not be read; the write pass says so itself.
          if (!gravando && dynamic_cast<const EDatabaseError*>(&e) == nullptr &&
              dynamic_cast<const EInOutError*>(&e) == nullptr)
            FArquivoRecusado = true;
          FalhaImportacao(e);
        }
      },
      encerra);
}

Variant TF_OrdemRecebimentoImportarProdutoDetalhe::ArquivoArmazenado(const std::string& NomeArquivo) {
  // Returns the first stored file of this import that has the same name and the same stored copy,
  // in ID order, or Null.
  auto arquivos =
      NovaConsulta({"SELECT ID_IMPORTACAO_PRODUTO_ARQUIVO, ARQUIVO FROM KELDA_VEN.IMPORTACAO_PRODUTO_ARQUIVO",
                    " WHERE ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO AND NOME_ARQUIVO = :NOME_ARQUIVO",
                    " ORDER BY ID_IMPORTACAO_PRODUTO_ARQUIVO"});
  arquivos->ParamByName("ID_IMPORTACAO_PRODUTO")
      ->SetValue(MainTable->FieldByName("ID_IMPORTACAO_PRODUTO")->AsVariant());
  arquivos->ParamByName("NOME_ARQUIVO")->SetAsString(ExtractFileName(NomeArquivo));
  arquivos->Open();
  if (arquivos->IsEmpty())
    return Variant::Null();
  // The stored copy is the decoded text with each line ended by CR LF, as GravaCopia writes it.
  const TArquivoLido arquivo(ReadTextFileUtf8(NomeArquivo));
  for (; !arquivos->Eof(); arquivos->Next()) {
    const std::string guardado = arquivos->Fields(1)->AsString();
    // Sizes are compared first, so a different file usually costs no byte comparison.
    if (static_cast<std::int64_t>(guardado.size()) !=
        TamanhoCopia(arquivo.Texto, arquivo.LinhasTexto, arquivo.JaUnidas))
      continue;
    bool igual = true;
    if (arquivo.JaUnidas) {
      igual = guardado == arquivo.Texto;
    } else {
      std::size_t em = 0;
      for (const TLinha& l : arquivo.LinhasTexto) {
        const std::string_view linha = std::string_view(arquivo.Texto).substr(l.Inicio, l.Tamanho);
        // The copy is compared line by line against the stored text, without being built in
        // memory. For "a\nb" the stored row must be "a\r\nb\r\n", 6 bytes.
        igual = std::string_view(guardado).substr(em, linha.size()) == linha &&
                std::string_view(guardado).substr(em + linha.size(), 2) == "\r\n";
        if (!igual)
          break;
        em += linha.size() + 2;
      }
    }
    if (igual)
      return arquivos->Fields(0)->AsVariant();
  }
  return Variant::Null();
}

std::string TF_OrdemRecebimentoImportarProdutoDetalhe::ColocaAspasData(const std::string& Texto) {
  // Only a text holding a slash is quoted: "12/5" becomes '12/5' as QuotedStr gives it, while
  // "125" is returned unchanged.
  return Texto.find('/') != std::string::npos ? QuotedStr(Texto) : Texto;
}

} // namespace kelda
