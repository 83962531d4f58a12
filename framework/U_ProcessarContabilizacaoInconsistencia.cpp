/*
 * Lists the rows of the accounting inconsistency table in a read-only grid and prints them in a
 * banded report over the same query, all built in code. The grid reads the query through
 * DS_Inconsistencia and the report reads it directly. The query opens at the end of the
 * constructor, after both are bound. FormCreate works out the company name and the period text,
 * and RelatorioBeforePrint copies them into the header labels each time printing starts.
 */
#include "framework/U_ProcessarContabilizacaoInconsistencia.h"

#include "framework/U_Componentes.h"
#include "framework/U_RotinasBanco.h"
#include "platform/db/data_source.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/grid/cxgrid.h"
#include "platform/report/report.h"
#include "platform/sys/format.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/comctrls.h"

namespace kelda {

namespace {

struct ColunaGrade {
  const char* Campo;
  const char* Titulo;
};

// Entry order fixes the grid's column order; the count summary and TotalRodape rely on
// CODIGO_EMPRESA staying first, at column 0.
constexpr ColunaGrade ColunasGrade[] = {
    {"CODIGO_EMPRESA", "Empresa"}, {"DATA", "Data"},           {"CHAVE", "Chave"},
    {"ESPECIE", "Espécie"},        {"DOCUMENTO", "Documento"}, {"DESCRICAO", "Descrição"}};

// Creates a label on the band at the given position, bold when asked, and returns it so the caller
// can keep it or change its font, as the title does.
TRLabel* Rotulo(TReportBand* banda, const std::string& nome, const std::string& texto, double left, double top,
                double width, bool negrito = false) {
  auto* rotulo = new TRLabel(banda);
  rotulo->SetName(nome);
  rotulo->Caption = texto;
  rotulo->Left = left;
  rotulo->Top = top;
  rotulo->Width = width;
  rotulo->Font.Bold = negrito;
  return rotulo;
}

// A data-bound text named "DB_" plus the field, at top 2, which lines it up with the description
// memo in the same band.
TRDBText* Campo(TReportBand* banda, TDataSet* dados, const std::string& campo, double left, double width) {
  auto* texto = new TRDBText(banda);
  texto->SetName("DB_" + campo);
  texto->DataSet = dados;
  texto->DataField = campo;
  texto->Left = left;
  texto->Top = 2;
  texto->Width = width;
  return texto;
}

} // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(TComponent* AOwner)
    : TF_Single_Form5(AOwner) {
  SetName("F_ProcessarContabilizacaoInconsistencia");
  SetCaption("Inconsistências Contábeis");
  SetBorderStyle(bsSizeable);

  Q_Inconsistencia = NovoComponente<TQuery>(this, nullptr, "Q_Inconsistencia");
  Q_Inconsistencia->SetDatabaseName(AliasBanco);
  // The grid's Descrição column shows these first 250 characters; the report prints the full
  // DESCRICAO_ERRO through the memo.
  Q_Inconsistencia->SQL()->Add("select a.*, substr(a.descricao_erro, 1, 250) descricao");
  Q_Inconsistencia->SQL()->Add("  from kelda_fis.inconsistencia_contabilizacao a");
  Q_Inconsistencia->SQL()->Add(" order by a.data, a.especie");

  DS_Inconsistencia = NovoComponente<TDataSource>(this, nullptr, "DS_Inconsistencia");
  DS_Inconsistencia->SetDataSet(Q_Inconsistencia);

  B_Imprime = NovoComponente<TSpeedButton>(this, ToolBar1, "B_Imprime");
  B_Imprime->SetCaption("&Imprime");
  B_Imprime->SetHint("Imprimir o relatório");
  B_Imprime->SetShowHint(true);
  B_Imprime->SetFlat(true);
  // Matches the new button's font to the exit button that the base form provides.
  B_Imprime->Font() = B_Sair->Font();
  B_Imprime->OnClick = [this](TObject* Sender) { B_ImprimeClick(Sender); };

  cxGrid1 = NovoComponente<TcxGrid>(this, this, "cxGrid1");
  cxGrid1->SetAlign(alClient);
  cxGrid1DBTableView1 = NovoComponente<TcxGridDBTableView>(this, nullptr, "cxGrid1DBTableView1");
  cxGrid1->AddLevel(cxGrid1DBTableView1);
  cxGrid1DBTableView1->DataController().SetDataSource(DS_Inconsistencia);
  cxGrid1DBTableView1->OptionsData().Editing = false;
  cxGrid1DBTableView1->OptionsView().Footer = true;
  for (const ColunaGrade& coluna : ColunasGrade) {
    TcxGridDBColumn* c = cxGrid1DBTableView1->CreateColumn();
    c->SetName(std::string("cxGrid1DBTableView1") + coluna.Campo);
    c->SetCaption(coluna.Titulo);
    c->SetFieldName(coluna.Campo);
    c->SetHeaderAlignment(taCenter);
  }
  // Column 0 is CODIGO_EMPRESA because of ColunasGrade's order; counting it gives the footer text
  // that TotalRodape returns.
  cxGrid1DBTableView1CODIGO_EMPRESA = cxGrid1DBTableView1->Columns(0);
  cxGrid1DBTableView1->DataController().Summary().Add(cxGrid1DBTableView1CODIGO_EMPRESA, skCount, "Total:,0");

  CriaRelatorio();
  // Open from creation on, as designed.
  Q_Inconsistencia->Open();
}

void TF_ProcessarContabilizacaoInconsistencia::CriaRelatorio() {
  Relatorio = NovoComponente<TReport>(this, nullptr, "Relatorio");
  Relatorio->PaperSize = TRPaperSize::A4;
  Relatorio->Orientation = TROrientation::Portrait;
  Relatorio->Margins.Left = 6.35;
  Relatorio->Margins.Right = 6.35;
  Relatorio->Margins.Top = 6.35;
  Relatorio->Margins.Bottom = 19.05;
  Relatorio->DataSet = Q_Inconsistencia;
  Relatorio->BeforePrint = [this](TReport* Sender, bool& PrintReport) { RelatorioBeforePrint(Sender, PrintReport); };

  TReportBand* cabecalho = Relatorio->CreateBand(TBandType::PageHeader, "Cabecalho", 96);
  Rotulo(cabecalho, "L_Titulo", "Relação Inconsistências Contabilização", 0, 0, 500, true)->Font.Size = 14;
  Rotulo(cabecalho, "L_RotuloEmpresa", "Empresa:", 0, 30, 60, true);
  L_Empresa = Rotulo(cabecalho, "L_Empresa", "", 62, 30, 500);
  Rotulo(cabecalho, "L_RotuloPeriodo", "Período:", 0, 48, 60, true);
  L_Periodo = Rotulo(cabecalho, "L_Periodo", "", 62, 48, 300);
  // The column captions share left and width with the detail fields, e.g. Espécie at 52 over a
  // field of width 60, so each heading sits over its column.
  Rotulo(cabecalho, "T_Empresa", "Empresa", 0, 74, 50, true);
  Rotulo(cabecalho, "T_Especie", "Espécie", 52, 74, 60, true);
  Rotulo(cabecalho, "T_Documento", "Documento", 114, 74, 90, true);
  Rotulo(cabecalho, "T_Data", "Data", 206, 74, 70, true);
  Rotulo(cabecalho, "T_Chave", "Chave", 278, 74, 120, true);
  Rotulo(cabecalho, "T_Descricao", "Descrição", 400, 74, 300, true);

  TReportBand* detalhe = Relatorio->CreateBand(TBandType::Detail, "Detalhe", 20);
  Campo(detalhe, Q_Inconsistencia, "CODIGO_EMPRESA", 0, 50);
  Campo(detalhe, Q_Inconsistencia, "ESPECIE", 52, 60);
  Campo(detalhe, Q_Inconsistencia, "DOCUMENTO", 114, 90);
  Campo(detalhe, Q_Inconsistencia, "DATA", 206, 70);
  Campo(detalhe, Q_Inconsistencia, "CHAVE", 278, 120);
  M_DescricaoErro = new TRMemo(detalhe);
  M_DescricaoErro->SetName("M_DescricaoErro");
  M_DescricaoErro->Left = 400;
  M_DescricaoErro->Top = 2;
  // Starts at 400, under the Descrição caption, and fills the rest of the printable width;
  // AutoStretch lets a long text grow the band.
  M_DescricaoErro->Width = Relatorio->PrintableWidth() - 400;
  M_DescricaoErro->AutoStretch = true;
  // Refilled before each detail row prints, from the current row's full error text.
  detalhe->BeforePrint = [this](TReportBand*, bool&) {
    M_DescricaoErro->Lines.SetText(Q_Inconsistencia->FieldByName("DESCRICAO_ERRO")->AsString());
  };

  TReportBand* rodape = Relatorio->CreateBand(TBandType::PageFooter, "Rodape", 24);
  Rotulo(rodape, "L_Sistema", "Kelda - Sistemas Corporativos - RB", 0, 4, 250);
  Rotulo(rodape, "L_Emissao", "Emissão:", 300, 4, 50);
  auto* emissao = new TRSysData(rodape);
  emissao->SetName("SD_Emissao");
  emissao->Data = TRSysDataKind::Date;
  emissao->Left = 352;
  emissao->Top = 4;
  emissao->Width = 80;
  // Anchored to the right edge: the caption is 80 from it and the number takes the last 48.
  Rotulo(rodape, "L_Pagina", "Pag.:", Relatorio->PrintableWidth() - 80, 4, 30);
  auto* pagina = new TRSysData(rodape);
  pagina->SetName("SD_Pagina");
  pagina->Data = TRSysDataKind::PageNumber;
  pagina->Left = Relatorio->PrintableWidth() - 48;
  pagina->Top = 4;
  pagina->Width = 48;
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(TObject* Sender) {
  TF_Single_Form5::FormCreate(Sender);
  sEmpresaContabil = NomeRazaoEmpresa(EmpresaAtual().AsFloat());
  // Both ends of the period are the server's current date, read by two separate queries.
  sPeriodoContabil = DateToStr(DataHoraServidor()) + " a " + DateToStr(DataHoraServidor());
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow(TObject* Sender) {
  TF_Single_Form5::FormShow(Sender);
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(TReport*, bool&) {
  // Filled at each print from the values that FormCreate computed.
  L_Empresa->Caption = sEmpresaContabil;
  L_Periodo->Caption = sPeriodoContabil;
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(TObject*) {
  Relatorio->Print();
}

std::string TF_ProcessarContabilizacaoInconsistencia::TotalRodape() const {
  return cxGrid1DBTableView1->DataController().Summary().FooterSummaryTexts(0);
}

} // namespace kelda
