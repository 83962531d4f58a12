// The layout report of the file-layout register: the layout's name, kind and format above one line per field
// with its mask; printed from the list and previewed for the receiving order and the import screen.

#include "receiving/file_layouts/U_LayoutArquivoExpedicaoRecepcao.h"

#include "framework/U_Preview.h"
#include "framework/U_RotinasBanco.h"
#include "platform/classes/owned.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/report/report_design.h"
#include "platform/sys/scope.h"
#include "platform/vcl/application.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/graphics.h"

#include <cmath>

namespace kelda {

namespace {

// Right alignment is used by the layout's title and by the page number, so both end at the right
// edge of the page.
inline constexpr TPropriedadeDesenho Direita[] = {{"Alignment", "Right"}};
inline constexpr TPropriedadeDesenho Esticada[] = {{"Image", "Stretch"}};
// Labels use 8-point bold, values use 8-point regular, and the layout's title uses 12-point bold.
constexpr TFonteDesenho Negrito{.Tamanho = 8, .Estilo = static_cast<unsigned>(TFontStyle::fsBold)};
constexpr TFonteDesenho Normal{.Tamanho = 8};
constexpr TFonteDesenho Titulo{.Tamanho = 12, .Estilo = static_cast<unsigned>(TFontStyle::fsBold)};

// Runs through Ajusta when the logo element is created. Together with the Stretch property, the
// logo fills its 145 by 47 box without being distorted.
void Logotipo(TRImage& imagem) {
  imagem.MaintainAspectRatio = true;
}
// The footer shows the system date and time as day/month/year followed by hours and minutes.
void DataHora(TRSysData& data) {
  data.Data = TRSysDataKind::DateTime;
  data.DisplayFormat = "dd/mm/yyyy hh:nn";
}
// The page number is printed after the text "Página: ".
void NumeroPagina(TRSysData& pagina) {
  pagina.Data = TRSysDataKind::PageNumber;
  pagina.Text = "Página: ";
}

// clang-format off
inline constexpr TComponenteDesenho DesenhoRelatorio[] = {
    {.Classe = Banda<TBandType::PageHeader>, .Nome = "ppHeaderBand1", .Limites = TLimites{0, 0, 0, 118}},
    {.Classe = Elemento<TRImage>, .Nome = "ppLogoEmpresa", .Pai = "ppHeaderBand1", .Limites = TLimites{0, 0, 145, 47}, .Propriedades = Esticada, .Ajuste = Ajusta<TRImage, Logotipo>},
    {.Classe = Elemento<TRDBText>, .Nome = "ppDBDescricaoLayout", .Pai = "ppHeaderBand1", .Limites = TLimites{160, 14, 585, 20}, .Fonte = Titulo, .Propriedades = Direita},
    {.Classe = Elemento<TRShape>, .Nome = "ppLinhaCabecalho", .Pai = "ppHeaderBand1", .Limites = TLimites{0, 49, 745, 4}, .Propriedades = LinhaHorizontal},
    {.Classe = Elemento<TRLabel>, .Nome = "ppLabelTipo", .Pai = "ppHeaderBand1", .Limites = TLimites{0, 62, 50, 14}, .Caption = "Tipo", .Fonte = Negrito},
    {.Classe = Elemento<TRCheckBox>, .Nome = "ppCheckExpedicao", .Pai = "ppHeaderBand1", .Limites = TLimites{52, 62, 100, 14}, .Caption = "Expedição", .Fonte = Normal},
    {.Classe = Elemento<TRCheckBox>, .Nome = "ppCheckRecepcao", .Pai = "ppHeaderBand1", .Limites = TLimites{160, 62, 100, 14}, .Caption = "Recepção", .Fonte = Normal},
    {.Classe = Elemento<TRLabel>, .Nome = "ppLabelFormato", .Pai = "ppHeaderBand1", .Limites = TLimites{300, 62, 60, 14}, .Caption = "Formato", .Fonte = Negrito},
    {.Classe = Elemento<TRDBText>, .Nome = "ppDBDescFormato", .Pai = "ppHeaderBand1", .Limites = TLimites{362, 62, 383, 14}, .Fonte = Normal},
    {.Classe = Elemento<TRLabel>, .Nome = "ppLabelCampo", .Pai = "ppHeaderBand1", .Limites = TLimites{0, 96, 390, 14}, .Caption = "Campo", .Fonte = Negrito},
    {.Classe = Elemento<TRLabel>, .Nome = "ppLabelFormatoCampo", .Pai = "ppHeaderBand1", .Limites = TLimites{400, 96, 345, 14}, .Caption = "Formato", .Fonte = Negrito},
    {.Classe = Elemento<TRShape>, .Nome = "ppLinhaColunas", .Pai = "ppHeaderBand1", .Limites = TLimites{0, 111, 745, 4}, .Propriedades = LinhaHorizontal},
    {.Classe = Banda<TBandType::Detail>, .Nome = "ppDetailBand1", .Limites = TLimites{0, 0, 0, 18}},
    {.Classe = Elemento<TRDBText>, .Nome = "ppDBDescricaoCampo", .Pai = "ppDetailBand1", .Limites = TLimites{0, 2, 390, 14}, .Fonte = Normal},
    {.Classe = Elemento<TRDBText>, .Nome = "ppDBFormatacaoCampo", .Pai = "ppDetailBand1", .Limites = TLimites{400, 2, 345, 14}, .Fonte = Normal},
    {.Classe = Banda<TBandType::PageFooter>, .Nome = "ppFooterBand1", .Limites = TLimites{0, 0, 0, 22}},
    {.Classe = Elemento<TRShape>, .Nome = "ppLinhaRodape", .Pai = "ppFooterBand1", .Limites = TLimites{0, 0, 745, 4}, .Propriedades = LinhaHorizontal},
    {.Classe = Elemento<TRLabel>, .Nome = "ppLabelSistema", .Pai = "ppFooterBand1", .Limites = TLimites{0, 6, 150, 14}, .Caption = "MORVELIN - Software", .Fonte = Normal},
    {.Classe = Elemento<TRLabel>, .Nome = "ppLabelUsuario", .Pai = "ppFooterBand1", .Limites = TLimites{200, 6, 48, 14}, .Caption = "Usuário:", .Fonte = Normal},
    {.Classe = Elemento<TRDBText>, .Nome = "ppDBUsuario", .Pai = "ppFooterBand1", .Limites = TLimites{250, 6, 170, 14}, .Fonte = Normal},
    {.Classe = Elemento<TRSysData>, .Nome = "ppSystemDataHora", .Pai = "ppFooterBand1", .Limites = TLimites{440, 6, 120, 14}, .Fonte = Normal, .Ajuste = Ajusta<TRSysData, DataHora>},
    {.Classe = Elemento<TRSysData>, .Nome = "ppSystemPagina", .Pai = "ppFooterBand1", .Limites = TLimites{640, 6, 105, 14}, .Fonte = Normal, .Propriedades = Direita, .Ajuste = Ajusta<TRSysData, NumeroPagina>},
};
// clang-format on

struct TCampoRelatorio {
  // Elemento must name a TRDBText in DesenhoRelatorio. Campo must name a column of the report
  // query.
  const char* Elemento;
  const char* Campo;
};
// ConstroiRelatorio binds each of these text elements to the report query. The two check boxes are
// not listed here because they have no data field; RelLayoutEtiqExpedRecpBeforePrint sets them.
inline constexpr TCampoRelatorio CamposRelatorio[] = {
    {"ppDBDescricaoLayout", "DESCRICAO_LAYOUT"},
    {"ppDBDescFormato", "DESC_FORMATO"},
    {"ppDBDescricaoCampo", "DESCRICAO_CAMPO"},
    {"ppDBFormatacaoCampo", "FORMATACAO_CAMPO"},
    {"ppDBUsuario", "USUARIO"},
};

// Opens the report's query on the layout.
void AbreRelatorio(TQuery& consulta, double IdLayout) {
  // The query is closed before the parameter is set, so Open runs again with the new layout id and
  // does not keep the previous result.
  consulta.Close();
  // The id arrives as a double read with AsFloat. llround takes the nearest integer, so 12.9999
  // becomes 13, where a plain cast would give 12.
  consulta.ParamByName("ID_LAYOUT")->SetAsInteger(static_cast<int>(std::llround(IdLayout)));
  consulta.Open();
}

// Shows the report in a new preview owned by the owner, the query closed and the preview released afterwards.
void MostraRelatorio(TComponent* Dono, TQuery& consulta, TReport& relatorio) {
  // The device is set to Screen on every call because B_PrintClick switches the same report to
  // Printer when it prints without a preview.
  relatorio.DeviceType = TRDeviceType::Screen;
  relatorio.AllowPrintToFile = true;
  // The preview is a new form each time. The finally step closes the query and frees the preview
  // even when Execute throws.
  F_Preview = Create<TF_Preview>(Dono);
  TryFinally([&] { F_Preview->Execute(&relatorio); },
             [&] {
               consulta.Close();
               FreeAndNil(F_Preview);
             });
}

} // namespace

// Builds the report in code, owned by the form and fed by Q_ReatorioLayoutEtiqExpedRecp. The
// elements must be created from DesenhoRelatorio before the loop looks them up by name to bind
// their data fields.
void TF_LayoutArquivoExpedicaoRecepcao::ConstroiRelatorio() {
  RelLayoutEtiqExpedRecp = new TReport(this);
  RelLayoutEtiqExpedRecp->SetName("RelLayoutEtiqExpedRecp");
  RelLayoutEtiqExpedRecp->PaperSize = TRPaperSize::A4;
  RelLayoutEtiqExpedRecp->Orientation = TROrientation::Portrait;
  RelLayoutEtiqExpedRecp->Margins = TRMargins{.Top = 6.35, .Bottom = 19.05, .Left = 6.35, .Right = 6.35};
  RelLayoutEtiqExpedRecp->ReportTitle = "Tabela de Preço";
  RelLayoutEtiqExpedRecp->PreviewOptions.DefaultSaveType = "pdf";
  RelLayoutEtiqExpedRecp->AllowPrintToFile = true;
  RelLayoutEtiqExpedRecp->DataSet = Q_ReatorioLayoutEtiqExpedRecp;
  kelda::ConstroiRelatorio(*RelLayoutEtiqExpedRecp, DesenhoRelatorio);
  for (const TCampoRelatorio& c : CamposRelatorio) {
    auto* texto = RelLayoutEtiqExpedRecp->Element<TRDBText>(c.Elemento);
    texto->DataSet = Q_ReatorioLayoutEtiqExpedRecp;
    texto->DataField = c.Campo;
  }
  // The handler is attached so that every preview or print refreshes the logo and the two check
  // boxes before the pages are produced.
  RelLayoutEtiqExpedRecp->BeforePrint = [this](TReport* Sender, bool& PrintReport) {
    RelLayoutEtiqExpedRecpBeforePrint(Sender, PrintReport);
  };
}

// The picture is cleared first so a logo from an earlier run does not remain when LogotipoEmpresa
// returns nothing or an empty image. The check boxes read the query's current row.
void TF_LayoutArquivoExpedicaoRecepcao::RelLayoutEtiqExpedRecpBeforePrint(TReport*, bool&) {
  auto* imagem = RelLayoutEtiqExpedRecp->Element<TRImage>("ppLogoEmpresa");
  imagem->Picture.Clear();
  if (std::unique_ptr<TPicture> logotipo = LogotipoEmpresa(); logotipo != nullptr && !logotipo->Empty())
    imagem->Picture.LoadFromBytes(logotipo->Data());
  TQuery& consulta = *Q_ReatorioLayoutEtiqExpedRecp;
  // A closed or empty query leaves both boxes unchecked, and FieldByName is never reached in that
  // case.
  const bool temLinha = consulta.Active() && !consulta.IsEmpty();
  RelLayoutEtiqExpedRecp->Element<TRCheckBox>("ppCheckExpedicao")->Checked =
      temLinha && consulta.FieldByName("TIPO_EXPEDICAO")->AsInteger() == 1;
  RelLayoutEtiqExpedRecp->Element<TRCheckBox>("ppCheckRecepcao")->Checked =
      temLinha && consulta.FieldByName("TIPO_RECPCAO")->AsInteger() == 1;
}

// The inherited handler runs first. The report query is then opened on the layout at the list's
// current row.
void TF_LayoutArquivoExpedicaoRecepcao::B_PrintClick(TObject* Sender) {
  TF_EntryGrid5::B_PrintClick(Sender);
  AbreRelatorio(*Q_ReatorioLayoutEtiqExpedRecp, MainTable->FieldByName("ID_LAYOUT_ARQUIVO_EXP_REC")->AsFloat());
  // The B_Print button previews the report. Any other sender prints it straight to the printer.
  if (Sender == B_Print) {
    MostraRelatorio(this, *Q_ReatorioLayoutEtiqExpedRecp, *RelLayoutEtiqExpedRecp);
    return;
  }
  // This path prints with no preview, and the query is left open.
  RelLayoutEtiqExpedRecp->DeviceType = TRDeviceType::Printer;
  RelLayoutEtiqExpedRecp->Print();
}

// Creates a temporary list form owned by Application only to reuse its query and report, while the
// preview belongs to Dono. The finally step frees the form and resets the global pointer even if
// opening or showing the report throws.
void ImprimeLayoutArquivo(TComponent* Dono, double IdLayout) {
  F_LayoutArquivoExpedicaoRecepcao = Create<TF_LayoutArquivoExpedicaoRecepcao>(Application);
  TryFinally(
      [&] {
        TF_LayoutArquivoExpedicaoRecepcao& lista = *F_LayoutArquivoExpedicaoRecepcao;
        AbreRelatorio(*lista.Q_ReatorioLayoutEtiqExpedRecp, IdLayout);
        MostraRelatorio(Dono, *lista.Q_ReatorioLayoutEtiqExpedRecp, *lista.RelLayoutEtiqExpedRecp);
      },
      [] { FreeAndNil(F_LayoutArquivoExpedicaoRecepcao); });
}

} // namespace kelda
