/*
 * Declares the host's print-form base and its inspection-certificate form, and builds both from
 * tables of component descriptions that each constructor passes to ConstroiDesenho. The usual
 * order is: the host constructs the form, calls PreparaImpressao, then calls a printing export,
 * which reaches the form through FormularioHost. PreparaImpressao stores the print's orders under
 * key 0 of KELDA.CLAUSULA_IN, where Q_SIF and Q_Relatorio read them. It then reopens every query,
 * resets the running fields the layouts share, and opens the report. The toolbar buttons only call
 * the virtual Imprime, so the host's override decides what a click does.
 */
#pragma once
// The host's inspection-certificate form, as the printing layouts rely on it. The form belongs to the host:
// the host compiles this header, builds the form (its construction is inline here, as the host's form file
// had it), fills it and hands the library the address of its form variable. The library reads and writes
// only the components and fields declared below.

#include "framework/U_Componentes.h"
#include "framework/U_NumEdit.h"
#include "platform/db/data_source.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/sys/exceptions.h"
#include "platform/textreport/rdprint.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/comctrls.h"
#include "platform/vcl/dbctrls.h"
#include "platform/vcl/dbgrids.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/form_design.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/mask.h"

#include <string>
#include <vector>

namespace kelda {

// The host's base of its print forms: a tool bar whose two buttons run the host's print handler.
class TF_Print_Form : public TForm {
public:
  // Builds the tool bar and both buttons from DesenhoPrintForm, then routes both buttons to
  // Imprime.
  explicit TF_Print_Form(TComponent* AOwner);
  const char* ClassName() const override { return "TF_Print_Form"; }

  // The three component pointers stay unset until ConstroiDesenho assigns them from the table.
  TToolBar* ToolBar1;
  TSpeedButton* B_Visualiza;
  TSpeedButton* B_Imprime;

  // The host's print handler (prepares the report, calls a printing export, ends the report).
  virtual void Imprime(TObject* /*Sender*/) {}
};

// ToolBar1 comes before the two buttons that name it as their parent.
inline constexpr TComponenteDesenho DesenhoPrintForm[] = {
    {.Classe = Membro<&TF_Print_Form::ToolBar1>, .Nome = "ToolBar1"},
    {.Classe = Membro<&TF_Print_Form::B_Visualiza>, .Nome = "B_Visualiza", .Pai = "ToolBar1", .Caption = "&Visualiza"},
    {.Classe = Membro<&TF_Print_Form::B_Imprime>, .Nome = "B_Imprime", .Pai = "ToolBar1", .Caption = "&Imprime"},
};

// The base runs before any derived constructor, so a derived form already has its tool bar when it
// builds its own table.
inline TF_Print_Form::TF_Print_Form(TComponent* AOwner) : TForm(AOwner) {
  ConstroiDesenho(*this, DesenhoPrintForm);
  // The handlers are attached only after ConstroiDesenho, because the button pointers hold nothing
  // before it. The lambda calls the virtual Imprime, so a host override runs for either button.
  B_Visualiza->OnClick = [this](TObject* Sender) { Imprime(Sender); };
  B_Imprime->OnClick = [this](TObject* Sender) { Imprime(Sender); };
}

class TF_CertificadoInspecao : public TF_Print_Form {
public:
  explicit TF_CertificadoInspecao(TComponent* AOwner);
  const char* ClassName() const override { return "TF_CertificadoInspecao"; }

  // Static, so the design-table adjusters can call it with only a report and no form. Lines per
  // inch, portrait orientation, margins of 10 on every side and preview are the same for every
  // caller; only the page size, the pitch and the accent handling vary. For example,
  // ConfiguraRDprint2 gives 50 lines of 92 columns at 10 cpp with accents transliterated.
  static void ConfiguraRelatorio(TRDprint& report, int lines, int columns, TFonteTamanho pitch, TAcentuacao accents) {
    report.TamanhoQteLinhas = lines;
    report.TamanhoQteColunas = columns;
    report.TamanhoQteLPP = TLinhasPorPolegada::Seis;
    report.FonteTamanhoPadrao = pitch;
    report.Acentuacao = accents;
    report.Orientacao = TOrientacao::poPortrait;
    report.Margens = TRDMargens{10, 10, 10, 10};
    report.Preview = true;
  }

  // The host's part before it calls a printing export: the orders of the print under key 0 of
  // KELDA.CLAUSULA_IN, the queries open on the company, the load and the print's rows, the fields of a new
  // print, and the report begun on the component the layout prints on.
  void PreparaImpressao(int CodigoEmpresa, int SequencialRomaneio, const std::vector<int>& Pedidos, int NumeroDocumento,
                        TRDprint& Relatorio) {
    // A local query with no owner, destroyed when PreparaImpressao returns.
    TQuery chaves(nullptr);
    chaves.SetDatabaseName("Data_Base");
    // Clears the orders left under key 0 by an earlier print, so the IN subqueries see only this
    // print's orders.
    chaves.SQL()->Add("DELETE KELDA.CLAUSULA_IN WHERE CHAVE = 0");
    chaves.ExecSQL();
    chaves.SQL()->Clear();
    // The same statement runs once per order with its parameter reassigned. A repeated order is
    // inserted twice, and the IN subqueries give the same rows either way. An empty list leaves
    // key 0 empty, so Q_Relatorio and Q_SIF return no rows.
    chaves.SQL()->Add("INSERT INTO KELDA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, :NUMERO)");
    for (int pedido : Pedidos) {
      chaves.ParamByName("NUMERO")->SetAsInteger(pedido);
      chaves.ExecSQL();
    }
    // Every query is closed first, so each reopen runs with the new parameters and rereads
    // CLAUSULA_IN. Q_Relatorio and Q_SIF take no parameters, but they must reopen to see the new
    // key 0 rows.
    for (TQuery* query : {Q_Empresa, Q_Verifica_Imprime_Dados, Q_Pedidos, Q_Relatorio, Q_SIF})
      query->Close();
    Q_Empresa->ParamByName("CODIGO_EMPRESA")->SetAsInteger(CodigoEmpresa);
    Q_Verifica_Imprime_Dados->ParamByName("CODIGO_EMPRESA")->SetAsInteger(CodigoEmpresa);
    Q_Pedidos->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(SequencialRomaneio);
    // Opened only after all three parameters are set, since an open runs the query with whatever
    // values its parameters hold.
    for (TQuery* query : {Q_Empresa, Q_Verifica_Imprime_Dados, Q_Pedidos, Q_Relatorio, Q_SIF})
      query->Open();

    // These resets let the same form print again without carrying over the flags and totals of an
    // earlier print.
    NumeroCertificado = NumeroDocumento;
    QuantidadePedidos = static_cast<int>(Pedidos.size());
    Diversos = false;
    DiversosVerificado = false;
    // The first row's client is what the print's later rows are compared with.
    Q_Relatorio->First();
    // The report query gives CONSIGNATARIO and DESTINO as 'DIVERSOS' on every row when the
    // smallest and largest values over the whole result differ. With no rows, the fields are not
    // read, and both previous values become empty.
    ConsignatarioAnterior =
        Q_Relatorio->IsEmpty() ? std::string() : Q_Relatorio->FieldByName("CONSIGNATARIO")->AsString();
    DestinoAnterior = Q_Relatorio->IsEmpty() ? std::string() : Q_Relatorio->FieldByName("DESTINO")->AsString();
    // The current and last values, and the block and running totals, start empty or zero. The
    // layouts fill them while they walk the rows.
    ConsignatarioAtual = DestinoAtual = {};
    UltimoConsignatario = UltimoDestino = {};
    QuantidadeBloco = PesoBloco = QuantidadeAcumulada = PesoAcumulado = 0;
    // The report is begun on the component the caller passes, which is the one the chosen layout
    // prints on.
    Relatorio.Open();
  }

  // The host's new-page handler of RDprint1: what the host prints on every page (nothing by default).
  virtual void RDprint1NewPage(TObject* /*Sender*/, int /*Pagina*/) {}

  // Queries on "Data_Base".
  TQuery* Q_Empresa;
  // Report rows: one per order and product, ordered by loading order and product code.
  TQuery* Q_Relatorio;
  TQuery* Q_Pedidos;
  TQuery* Q_Verifica_Imprime_Dados;
  TQuery* Q_SIF;
  // Bound to Q_Pedidos; DBMemo1 and DBGrid2 read the orders through it.
  TDataSource* DS_Pedidos;

  // Controls.
  TRadioGroup* AdrockRadioGroup1;
  TEdit* edSerie;
  TEdit* edGrau1;
  TEdit* edGrau2;
  // Limited by Copias to whole numbers from 0 to 99.
  TNumEdit* edVias;
  TEdit* edit_notas;
  TEdit* edit_consignatario;
  TEdit* edit_destino;
  TEdit* edit_remetente;
  TEdit* edit_embarcador;
  TDateEdit* edit_data_emissao;
  TTimeEdit* AdrockDateTimeEdit3;
  // Checked by the design.
  TCheckBox* CheckBox1;
  TCheckBox* CheckBox2;
  TPageControl* PageControl1;
  TTabSheet* TabSheetTransferencia;
  TEdit* edtPontoEmbarque;
  TEdit* edtMarca;
  TEdit* edtEstabelecimentoOrigem;
  TEdit* edtRemetente;
  TEdit* edtEmbarcador;
  TEdit* EdtSIF;
  TEdit* edObsGeral;
  TMemo* Memo1;
  TDBMemo* DBMemo1;
  TDBGrid* DBGrid2;
  // The only report whose OnNewPage the constructor wires to RDprint1NewPage.
  TRDprint* RDprint1;
  TRDprint* RDprint2;

  // The host's private fields that the printing code reads and writes.
  int DeslocamentoColuna = 0;
  bool Diversos = false;
  bool DiversosVerificado = false;
  std::string ConsignatarioAnterior;
  std::string DestinoAnterior;
  std::string ConsignatarioAtual;
  std::string DestinoAtual;
  double QuantidadeBloco = 0;
  double PesoBloco = 0;
  std::string UltimoConsignatario;
  std::string UltimoDestino;
  double QuantidadeAcumulada = 0;
  double PesoAcumulado = 0;
  int NumeroCertificado = 0;
  int QuantidadePedidos = 0;
  bool PaginaLonga = false;
};

// The design of the host's certificate form. The SQL is the host's: the report query is the broad one of the
// host's layouts, one row per order and product of the invoices of the orders under key 0.
namespace desenho_certificado {

// CIDADE joins the company's city and state with " - ". The parameter selects a single company.
inline constexpr const char* SqlEmpresa[] = {"SELECT E.CODIGO_EMPRESA,", "       E.RAZAO_SOCIAL NOME_EMPRESA,",
                                             "       E.CIDADE || ' - ' || E.UF CIDADE", "  FROM KELDA_FIS.EMPRESA E",
                                             " WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA"};
// The orders of one load, in loading order, with each client's name. DS_Pedidos shows them in the
// grid and the memo.
inline constexpr const char* SqlPedidos[] = {"SELECT P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, C.RAZAO_SOCIAL CLIENTE,",
                                             "       P.OBSERVACAO_CERTIFICADO",
                                             "  FROM KELDA_VEN.PEDIDO P, KELDA_FIN.CLIENTE C",
                                             " WHERE P.CODIGO_CLIENTE = C.CODIGO_CLIENTE",
                                             "   AND P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
                                             " ORDER BY P.ORDEM_CARREGAMENTO"};
// Reads the company's certificate-data flag and its freight setting.
inline constexpr const char* SqlVerificaImprimeDados[] = {"SELECT P.IMPRIME_DADOS_CERTIFICADO, P.SOMA_FRETE_NOTA",
                                                          "  FROM KELDA_VEN.PARAMETROS P",
                                                          " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"};
// Gives the SIF codes of the lots on the items of the key 0 orders. An order with no lot on any
// item contributes its company's SIF instead. UNION removes duplicate codes, and ORDER BY 1 sorts
// them.
inline constexpr const char* SqlSIF[] = {
    "SELECT LE.CODIGO_SIF SIF",
    "  FROM KELDA_VEN.ITEM_PEDIDO IP, KELDA_VEN.ITEM_PEDIDO_LOTE IPL,",
    "       KELDA_PCP.LOTE_ENTRADA LE",
    " WHERE IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO",
    "   AND IPL.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE",
    "   AND IP.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM KELDA.CLAUSULA_IN WHERE CHAVE = 0)",
    "UNION",
    "SELECT TO_CHAR(E.SIF) SIF",
    "  FROM KELDA_VEN.PEDIDO P, KELDA_FIS.EMPRESA E",
    " WHERE P.CODIGO_EMPRESA = E.CODIGO_EMPRESA",
    "   AND P.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM KELDA.CLAUSULA_IN WHERE CHAVE = 0)",
    "   AND NOT EXISTS (SELECT 1 FROM KELDA_VEN.ITEM_PEDIDO IP, KELDA_VEN.ITEM_PEDIDO_LOTE IPL",
    "                    WHERE IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO",
    "                      AND IPL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO)",
    " ORDER BY 1"};
// One literal a line: the query reads as it is sent.
// clang-format off
inline constexpr const char* SqlRelatorio[] = {
    "SELECT NVL(PROD.DESCRICAO_CERTIFICADO, PROD.DESCRICAO_FATURAMENTO) DESCRICAO,",
    "       PROD.ESPECIE_VOLUME NATUREZA_VOLUME,",
    "       SUM(ITEM.QUANTIDADE) QUANTIDADE,",
    "       SUM(ITEM.PESO) PESO,",
    "       DECODE(MIN(MIN(NOTA.NOTA_SAIDA)) OVER (), MAX(MAX(NOTA.NOTA_SAIDA)) OVER (),",
    "              TO_CHAR(MIN(MIN(NOTA.NOTA_SAIDA)) OVER ()),",
    "              MIN(MIN(NOTA.NOTA_SAIDA)) OVER () || ' a ' || MAX(MAX(NOTA.NOTA_SAIDA)) OVER ()) NOTAS,",
    "       DECODE(MIN(MIN(CLI.RAZAO_SOCIAL)) OVER (), MAX(MAX(CLI.RAZAO_SOCIAL)) OVER (),",
    "              MIN(CLI.RAZAO_SOCIAL), 'DIVERSOS') CONSIGNATARIO,",
    "       DECODE(MIN(MIN(CLI.CIDADE || ' - ' || CLI.UF)) OVER (), MAX(MAX(CLI.CIDADE || ' - ' || CLI.UF)) OVER (),",
    "              MIN(CLI.CIDADE || ' - ' || CLI.UF), 'DIVERSOS') DESTINO,",
    "       EMP.RAZAO_SOCIAL REMETENTE,",
    "       EMP.RAZAO_SOCIAL EMBARCADOR,",
    "       EMP.CIDADE || ' - ' || EMP.UF PONTO_EMBARQUE,",
    "       EMP.CIDADE,",
    "       MAX(NVL(NOTA.MARCA, ' ')) MARCA,",
    "       EMP.ESTABELECIMENTO_ORIGEM,",
    "       NVL(PROD.SIF, EMP.SIF) SIF,",
    "       VEI.DESCRICAO || ' PLACA: ' || ROM.PLACA_VEICULO MEIO_TRANSPORTE,",
    "       ROM.PLACA_VEICULO,",
    "       ROM.PLACA_VEICULO || DECODE(ROM.PLACA_CARRETA, NULL, NULL, '/' || ROM.PLACA_CARRETA) PLACAS,",
    "       ROM.NUMERO_LACRE,",
    "       TO_CHAR(ROM.DATA_SAIDA, 'HH24:MI') HORA_LACRE,",
    "       MIN(NOTA.DATA_EMISSAO) DATA_EMISSAO,",
    "       PED.OBSERVACAO_CERTIFICADO,",
    "       PED.SEQUENCIAL_PEDIDO,",
    "       PROD.SEQUENCIAL_PRODUTO,",
    "       EMP.CODIGO_EMPRESA,",
    "       EMP.NOME_FANTASIA,",
    "       EMP.SIF SIF_EMPRESA,",
    "       PROD.EMBALAGEM,",
    "       SUM(ITEM.QUANTIDADE) NUMERO_VOLUMES,",
    "       (SELECT 'FAB: ' || TO_CHAR(MIN(LE.DATA_PRODUCAO), 'DD/MM/YYYY') ||",
    "               ' VAL: ' || TO_CHAR(MAX(LE.DATA_VALIDADE), 'DD/MM/YYYY')",
    "          FROM KELDA_VEN.ITEM_PEDIDO IP, KELDA_VEN.ITEM_PEDIDO_LOTE IPL, KELDA_PCP.LOTE_ENTRADA LE",
    "         WHERE IP.SEQUENCIAL_PEDIDO = PED.SEQUENCIAL_PEDIDO",
    "           AND IP.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO",
    "           AND IPL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO",
    "           AND LE.ID_ITEM_PEDIDO_LOTE = IPL.ID_ITEM_PEDIDO_LOTE",
    "        HAVING COUNT(*) > 0) producao_validade_produto",
    "  FROM KELDA_MAT.NOTA_SAIDA NOTA,",
    "       KELDA_VEN.ITEM_SAIDA_PRODUTO ITEM,",
    "       KELDA_VEN.PRODUTO PROD,",
    "       KELDA_VEN.PEDIDO PED,",
    "       KELDA_FIN.CLIENTE CLI,",
    "       KELDA_FIS.EMPRESA EMP,",
    "       KELDA_VEN.ROMANEIO ROM,",
    "       KELDA_FRO.EQUIPAMENTO VEI",
    " WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA",
    "   AND ITEM.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO",
    "   AND NOTA.SEQUENCIAL_PEDIDO = PED.SEQUENCIAL_PEDIDO",
    "   AND NOTA.CODIGO_CLIENTE = CLI.CODIGO_CLIENTE",
    "   AND NOTA.CODIGO_EMPRESA = EMP.CODIGO_EMPRESA",
    "   AND PED.SEQUENCIAL_ROMANEIO = ROM.SEQUENCIAL_ROMANEIO",
    "   AND ROM.CODIGO_VEICULO = VEI.CODIGO_EQUIPAMENTO(+)",
    "   AND (NOTA.SITUACAO = 'G' OR NOTA.SITUACAO = 'I')",
    "   AND PED.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM KELDA.CLAUSULA_IN WHERE CHAVE = 0)",
    " GROUP BY PROD.DESCRICAO_CERTIFICADO, PROD.DESCRICAO_FATURAMENTO, PROD.ESPECIE_VOLUME, PROD.SIF,",
    "          PROD.SEQUENCIAL_PRODUTO, PROD.CODIGO_PRODUTO, PROD.EMBALAGEM, EMP.RAZAO_SOCIAL, EMP.CIDADE,",
    "          EMP.UF, EMP.ESTABELECIMENTO_ORIGEM, EMP.SIF, EMP.CODIGO_EMPRESA, EMP.NOME_FANTASIA,",
    "          VEI.DESCRICAO, ROM.PLACA_VEICULO, ROM.PLACA_CARRETA, ROM.NUMERO_LACRE, ROM.DATA_SAIDA,",
    "          PED.OBSERVACAO_CERTIFICADO, PED.SEQUENCIAL_PEDIDO, PED.ORDEM_CARREGAMENTO",
    " ORDER BY PED.ORDEM_CARREGAMENTO, PROD.CODIGO_PRODUTO"};
// clang-format on

inline constexpr const char* Documentos[] = {"Guia de Trânsito", "Certificado Sanitário", "Certificado Adicional"};

// The copies: a whole number the layouts print in two positions ("00").
inline void Copias(TNumEdit& edit) {
  // No decimals, so the text holds a whole number; the 99 ceiling fits the two-digit format.
  edit.SetDecimals(0);
  edit.SetMinValue(0);
  edit.SetMaxValue(99);
}
inline void SelecaoMultipla(TDBGrid& grade) {
  // Adds multi-select and whole-row selection to the grid's current options, keeping the others.
  grade.SetOptions(grade.Options() | dgMultiSelect | dgRowSelect);
}
inline void ConfiguraRDprint1(TRDprint& relatorio) {
  // 44 lines of 136 columns at 17 cpp with accents dropped.
  TF_CertificadoInspecao::ConfiguraRelatorio(relatorio, 44, 136, TFonteTamanho::S17cpp, TAcentuacao::SemAcento);
  relatorio.AjustaPagina = true;
}
inline void ConfiguraRDprint2(TRDprint& relatorio) {
  TF_CertificadoInspecao::ConfiguraRelatorio(relatorio, 50, 92, TFonteTamanho::S10cpp, TAcentuacao::Transliterate);
  // AjustaPagina is set after ConfiguraRelatorio, which does not touch it.
  relatorio.AjustaPagina = true;
}

using F = TF_CertificadoInspecao;
// The database name every query of the table connects to.
inline constexpr const char* Base = "Data_Base";

// Q_Pedidos precedes DS_Pedidos, which names it as its data set. DS_Pedidos precedes DBMemo1 and
// DBGrid2, which name it as their data source. PageControl1 precedes the tab sheet whose parent it
// is, and that sheet precedes its five edits.
inline constexpr TComponenteDesenho Desenho[] = {
    // Queries on "Data_Base".
    {.Classe = Membro<&F::Q_Empresa>, .Nome = "Q_Empresa", .DatabaseName = Base, .Linhas = SqlEmpresa},
    {.Classe = Membro<&F::Q_Pedidos>, .Nome = "Q_Pedidos", .DatabaseName = Base, .Linhas = SqlPedidos},
    {.Classe = Membro<&F::Q_Verifica_Imprime_Dados>,
     .Nome = "Q_Verifica_Imprime_Dados",
     .DatabaseName = Base,
     .Linhas = SqlVerificaImprimeDados},
    {.Classe = Membro<&F::Q_SIF>, .Nome = "Q_SIF", .DatabaseName = Base, .Linhas = SqlSIF},
    {.Classe = Membro<&F::Q_Relatorio>, .Nome = "Q_Relatorio", .DatabaseName = Base, .Linhas = SqlRelatorio},
    {.Classe = Membro<&F::DS_Pedidos>, .Nome = "DS_Pedidos", .DataSet = "Q_Pedidos"},

    // Document kind and print parameters.
    {.Classe = Membro<&F::AdrockRadioGroup1>,
     .Nome = "AdrockRadioGroup1",
     .Caption = "Documento",
     .Linhas = Documentos,
     .ItemIndex = 1},
    {.Classe = Membro<&F::edSerie>, .Nome = "edSerie", .Caption = "0"},
    {.Classe = Membro<&F::edGrau1>, .Nome = "edGrau1", .Caption = "0"},
    {.Classe = Membro<&F::edGrau2>, .Nome = "edGrau2", .Caption = "GRAUS"},
    {.Classe = Membro<&F::edVias>, .Nome = "edVias", .Ajuste = Ajusta<TNumEdit, Copias>},
    {.Classe = Membro<&F::edit_notas>, .Nome = "edit_notas"},
    {.Classe = Membro<&F::edit_consignatario>, .Nome = "edit_consignatario"},
    {.Classe = Membro<&F::edit_destino>, .Nome = "edit_destino"},
    {.Classe = Membro<&F::edit_remetente>, .Nome = "edit_remetente"},
    {.Classe = Membro<&F::edit_embarcador>, .Nome = "edit_embarcador"},
    {.Classe = Membro<&F::edit_data_emissao>, .Nome = "edit_data_emissao"},
    {.Classe = Membro<&F::AdrockDateTimeEdit3>, .Nome = "AdrockDateTimeEdit3"},
    {.Classe = Membro<&F::CheckBox1>, .Nome = "CheckBox1", .Caption = "Imprime Data de Validade", .Checked = true},
    {.Classe = Membro<&F::CheckBox2>, .Nome = "CheckBox2", .Caption = "Com Desdobramento de Transferência"},

    {.Classe = Membro<&F::PageControl1>, .Nome = "PageControl1"},
    {.Classe = Membro<&F::TabSheetTransferencia>,
     .Nome = "TabSheetTransferencia",
     .Pai = "PageControl1",
     .Caption = "Desdobramento de Transferência"},
    {.Classe = Membro<&F::edtPontoEmbarque>, .Nome = "edtPontoEmbarque", .Pai = "TabSheetTransferencia"},
    {.Classe = Membro<&F::edtMarca>, .Nome = "edtMarca", .Pai = "TabSheetTransferencia"},
    {.Classe = Membro<&F::edtEstabelecimentoOrigem>,
     .Nome = "edtEstabelecimentoOrigem",
     .Pai = "TabSheetTransferencia"},
    {.Classe = Membro<&F::edtRemetente>, .Nome = "edtRemetente", .Pai = "TabSheetTransferencia"},
    {.Classe = Membro<&F::edtEmbarcador>, .Nome = "edtEmbarcador", .Pai = "TabSheetTransferencia"},

    {.Classe = Membro<&F::EdtSIF>, .Nome = "EdtSIF"},
    {.Classe = Membro<&F::edObsGeral>, .Nome = "edObsGeral", .CharCase = ecUpperCase},
    {.Classe = Membro<&F::Memo1>,
     .Nome = "Memo1",
     .Largura = 450,
     .Fonte = TFonteDesenho{.Nome = "Courier New"},
     .WordWrap = true},
    {.Classe = Membro<&F::DBMemo1>,
     .Nome = "DBMemo1",
     .DataSource = "DS_Pedidos",
     .DataField = "OBSERVACAO_CERTIFICADO"},
    {.Classe = Membro<&F::DBGrid2>,
     .Nome = "DBGrid2",
     .DataSource = "DS_Pedidos",
     .Ajuste = Ajusta<TDBGrid, SelecaoMultipla>},

    // Text-mode report components with their design settings.
    {.Classe = Membro<&F::RDprint1>, .Nome = "RDprint1", .Ajuste = Ajusta<TRDprint, ConfiguraRDprint1>},
    {.Classe = Membro<&F::RDprint2>, .Nome = "RDprint2", .Ajuste = Ajusta<TRDprint, ConfiguraRDprint2>},
};

} // namespace desenho_certificado

// A span over the table, passed to ConstroiDesenho in the constructor.
inline constexpr std::span<const TComponenteDesenho> DesenhoCertificadoInspecao = desenho_certificado::Desenho;

// By this point, the base constructor has already built the tool bar and wired its buttons.
inline TF_CertificadoInspecao::TF_CertificadoInspecao(TComponent* AOwner) : TF_Print_Form(AOwner) {
  SetCaption("Certificado de Inspeção");
  // Creates and adjusts the queries, controls and reports, including the settings applied to
  // RDprint1 and RDprint2.
  ConstroiDesenho(*this, DesenhoCertificadoInspecao);
  // Attached after ConstroiDesenho has created RDprint1. The virtual call lets the host's override
  // print on each new page.
  RDprint1->OnNewPage = [this](TObject* Sender, int Pagina) { RDprint1NewPage(Sender, Pagina); };
}

// The form behind the address of the host's form variable, as the printing exports receive it.
inline TF_CertificadoInspecao& FormularioHost(TF_CertificadoInspecao** variavel) {
  // Both the address and the variable it points to are checked, so an export given neither gets
  // EInvalidArgument instead of a null dereference.
  if (variavel == nullptr || *variavel == nullptr)
    throw EInvalidArgument("Formulário de impressão não informado.");
  return **variavel;
}

} // namespace kelda
