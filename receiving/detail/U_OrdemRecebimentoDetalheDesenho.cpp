// The design of the receiving-order detail form: its datasets, panels, tabs and controls as the form file
// held them, the grids of the read-consistency and closing-conference tabs, and the pre-receiving report.

#include "receiving/detail/U_OrdemRecebimentoDetalhe.h"

#include "framework/U_Componentes.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/grid/cxgrid.h"
#include "platform/report/report_design.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/comctrls.h"
#include "platform/vcl/dbctrls.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/form_design.h"
#include "platform/vcl/stdctrls.h"
#include "receiving/U_OrdemRecebimentoLista.h"
#include "receiving/detail/U_OrdemRecebimentoDetalheConsultas.h"
#include "receiving/detail/U_OrdemRecebimentoDetalheSql.h"

#include <cstring>

namespace kelda {

namespace {

using namespace ordem_recebimento_detalhe;
using D = TF_OrdemRecebimentoDetalhe;

// Property lists for the design table's Propriedades entries. Each pair names a control property
// and its text; these ones set the hint shown over the look-up, add, modify and delete buttons.
inline constexpr TPropriedadeDesenho DicaPesquisa[] = {{"Hint", "Pesquisar"}};
inline constexpr TPropriedadeDesenho DicaAdiciona[] = {{"Hint", "Adicionar"}};
inline constexpr TPropriedadeDesenho DicaModifica[] = {{"Hint", "Modificar"}};
inline constexpr TPropriedadeDesenho DicaExclui[] = {{"Hint", "Excluir"}};
// Hints of the buttons on the read-consistency and closing tabs. The closing tab's detail hint is
// shared by the reception and the returns panels.
inline constexpr TPropriedadeDesenho DicaAtualizaConsistencia[] = {{"Hint", "Atualizar Consistência Leitura "}};
inline constexpr TPropriedadeDesenho DicaDetalhesConsistencia[] = {
    {"Hint", "Exibe detalhes da Consistência x Recepção"}};
inline constexpr TPropriedadeDesenho DicaDetalheRecepcao[] = {{"Hint", "Exibe detalhes da Recepção"}};
// The items of the certificate-type combo, bound to TIPO_CERTIFICADO. The combo offers only these
// entries as choices.
inline constexpr const char* TiposCertificado[] = {"NF", "CSN", "GT", "DCPOA"};

// Points a lookup combo at its list: the source to read, the key field whose value is written into
// the bound field, and the field shown to the user.
void Lista(TDBLookupComboBox& combo, TDataSource* fonte, const char* chave, const char* campo) {
  combo.SetListSource(fonte);
  combo.SetKeyField(chave);
  combo.SetListField(campo);
}
// Every component built by the design table is owned by the detail form, so the adjust hooks reach
// the form through the owner. The reference dynamic_cast throws std::bad_cast if the owner is any
// other class.
D& Formulario(TComponent& c) {
  return dynamic_cast<D&>(*c.Owner());
}
// Adjust hooks of the lookup combos, run on each combo as the design builds it. They read the
// form's data sources through the owner, so those sources must already exist at that point. The
// design table lists the queries and sources before any control for this reason.
void ListaTipos(TDBLookupComboBox& c) {
  Lista(c, Formulario(c).DS_Tipo_Ordem_Recebimento, "CODIGO", "DESCRICAO");
}
void ListaTiposPallet(TDBLookupComboBox& c) {
  Lista(c, Formulario(c).DS_TipoPallet, "CODIGO", "DESCRICAO");
}
void ListaModelosPallet(TDBLookupComboBox& c) {
  Lista(c, Formulario(c).DS_ModeloPallet, "ID_MODELO_PALLET", "DESCRICAO");
}
void ListaTiposRastreabilidade(TDBLookupComboBox& c) {
  Lista(c, Formulario(c).DS_TipoRastreabilidade, "CODIGO", "DESCRICAO");
}

// Fills a data-aware radio group from pairs. The caption at index i is paired with the stored
// value at index i, so the order of the pairs decides which code the chosen button writes into the
// bound field.
void Formas(TDBRadioGroup& grupo, std::initializer_list<std::pair<const char*, const char*>> formas) {
  for (const auto& [texto, valor] : formas) {
    grupo.Items().Add(texto);
    grupo.Values().Add(valor);
  }
}
// The reception's entry ways, stored in FORMA_ENTRADA as L, B or M.
void FormasEntrada(TDBRadioGroup& g) {
  Formas(g, {{"Leitor", "L"}, {"Balança", "B"}, {"Manual", "M"}});
}
// The returns panel offers no Manual entry. A header whose FORMA_ENTRADA is M therefore matches no
// button in this group.
void FormasEntradaDevolucao(TDBRadioGroup& g) {
  Formas(g, {{"Leitor", "L"}, {"Balança", "B"}});
}

// Columns of the read-consistency grid: file weight and quantity beside the weight and quantity
// read. Each field named here must be a column of Q_ConsistenciaLeitura.
inline constexpr TColunaVisao ColunasConsistencia[] = {
    {"Produto", "CODIGO_PRODUTO"}, {"Descrição", "DESCRICAO_FATURAMENTO"},
    {"Peso Arquivo", "PESO_CONS"}, {"Qtde Arquivo", "QUANTIDADE_CONS"},
    {"Peso Lido", "PESO_REC"},     {"Qtde Lida", "QUANTIDADE_REC"}};
// Columns of the closing-conference grid, with the programmed weight and quantity beside those
// received and the mean item weight. Each field must be a column of Q_ConferenciaFechamento.
inline constexpr TColunaVisao ColunasFechamento[] = {{"Produto", "CODIGO_PRODUTO"},
                                                     {"Descrição", "DESCRICAO_PRODUTO"},
                                                     {"Forma", "DESCRICAO_FORMA_ENTRADA"},
                                                     {"Destino", "DESCRICAO_DESTINO"},
                                                     {"Endereço", "DESCRICAO_CAMARA_ENDERECO"},
                                                     {"Un.", "UNIDADE"},
                                                     {"Peso Programado", "PESO_PROGRAMADO"},
                                                     {"Qtde Programada", "QUANTIDADE_PROGRAMADA"},
                                                     {"Peso", "PESO"},
                                                     {"Qtde", "QUANTIDADE"},
                                                     {"Peso Médio", "PESO_ITEM"}};

// Adjust hooks of the two tab views. Each makes its view the level of its tab's grid on that tab's
// data source. The grids are listed before their views in the design table, and the sources before
// both, so all three exist when the hook runs.
void MontaConsistencia(TcxGridDBTableView& v) {
  D& f = Formulario(v);
  MontaVisao(v, f.Grid_ConsistenciaLeitura, f.DS_ConsistenciaLeitura, ColunasConsistencia);
}
void MontaFechamento(TcxGridDBTableView& v) {
  D& f = Formulario(v);
  MontaVisao(v, f.Grid_ConferenciaFechamento, f.DS_ConferenciaFechamento, ColunasFechamento);
}

// clang-format off
inline constexpr TComponenteDesenho Desenho[] = {
    {.Classe = Membro<&D::Q_Tipo_Ordem_Recebimento>, .Nome = "Q_Tipo_Ordem_Recebimento", .DatabaseName = "Data_Base", .Linhas = SqlTipoOrdem},
    {.Classe = Membro<&D::DS_Tipo_Ordem_Recebimento>, .Nome = "DS_Tipo_Ordem_Recebimento", .DataSet = "Q_Tipo_Ordem_Recebimento"},
    {.Classe = Membro<&D::Q_TipoPallet>, .Nome = "Q_TipoPallet", .DatabaseName = "Data_Base", .Linhas = SqlTipoPallet},
    {.Classe = Membro<&D::DS_TipoPallet>, .Nome = "DS_TipoPallet", .DataSet = "Q_TipoPallet"},
    {.Classe = Membro<&D::Q_ModeloPallet>, .Nome = "Q_ModeloPallet", .DatabaseName = "Data_Base", .Linhas = SqlModeloPallet},
    {.Classe = Membro<&D::DS_ModeloPallet>, .Nome = "DS_ModeloPallet", .DataSet = "Q_ModeloPallet"},
    {.Classe = Membro<&D::Q_TipoRastreabilidade>, .Nome = "Q_TipoRastreabilidade", .DatabaseName = "Data_Base", .Linhas = SqlTipoRastreabilidade},
    {.Classe = Membro<&D::DS_TipoRastreabilidade>, .Nome = "DS_TipoRastreabilidade", .DataSet = "Q_TipoRastreabilidade"},
    {.Classe = Membro<&D::Q_ConsistenciaLeitura>, .Nome = "Q_ConsistenciaLeitura", .DatabaseName = "Data_Base", .Linhas = SqlConsistenciaLeitura},
    {.Classe = Membro<&D::DS_ConsistenciaLeitura>, .Nome = "DS_ConsistenciaLeitura", .DataSet = "Q_ConsistenciaLeitura"},
    {.Classe = Membro<&D::Q_ConferenciaFechamento>, .Nome = "Q_ConferenciaFechamento", .DatabaseName = "Data_Base", .Linhas = SqlConferenciaFechamento},
    {.Classe = Membro<&D::DS_ConferenciaFechamento>, .Nome = "DS_ConferenciaFechamento", .DataSet = "Q_ConferenciaFechamento"},
    {.Classe = Membro<&D::Q_Relatorio>, .Nome = "Q_Relatorio", .DatabaseName = "Data_Base", .Linhas = SqlRelatorio},
    {.Classe = Membro<&D::Q_Item_Recepcao>, .Nome = "Q_Item_Recepcao", .DatabaseName = "Data_Base", .Linhas = SqlItemRecepcao},
    {.Classe = Membro<&D::Q_DestinoRecepcao>, .Nome = "Q_DestinoRecepcao", .DatabaseName = "Data_Base", .Linhas = SqlDestinoRecepcao},
    {.Classe = Membro<&D::Q_Transacao>, .Nome = "Q_Transacao", .DatabaseName = "Data_Base", .Linhas = SqlTransacao},
    {.Classe = Membro<&D::pnlTopo>, .Nome = "pnlTopo", .Limites = TLimites{0, 37, 780, 41}},
    {.Classe = Membro<&D::lblOrdemRecebimento>, .Nome = "lblOrdemRecebimento", .Pai = "pnlTopo", .Limites = TLimites{8, 4, 100, 13}, .Caption = "Ordem Recebimento"},
    {.Classe = Membro<&D::DBEdt_OrdemRecebimento>, .Nome = "DBEdt_OrdemRecebimento", .Pai = "pnlTopo", .Limites = TLimites{8, 18, 80, 21}, .DataField = "ID_RECEPCAO_PRODUTO", .Enabled = false},
    {.Classe = Membro<&D::lblTipo>, .Nome = "lblTipo", .Pai = "pnlTopo", .Limites = TLimites{96, 4, 30, 13}, .Caption = "Tipo"},
    {.Classe = Membro<&D::DBLookupComboBox1>, .Nome = "DBLookupComboBox1", .Pai = "pnlTopo", .Limites = TLimites{96, 18, 220, 21}, .DataField = "TIPO_RECEPCAO", .Ajuste = Ajusta<TDBLookupComboBox, ListaTipos>},
    {.Classe = Membro<&D::DBText_SituacaoRecebimento>, .Nome = "DBText_SituacaoRecebimento", .Pai = "pnlTopo", .Limites = TLimites{580, 8, 190, 25}, .Fonte = TFonteDesenho{.Estilo = static_cast<unsigned>(TFontStyle::fsBold), .Cor = clWhite}, .DataField = "SITUACAO"},
    {.Classe = Membro<&D::pnlFormaEntrada>, .Nome = "pnlFormaEntrada", .Limites = TLimites{0, 78, 780, 420}},
    {.Classe = Membro<&D::pgFormaRecepcao>, .Nome = "pgFormaRecepcao", .Limites = TLimites{0, 500, 780, 20}, .Visible = false},
    {.Classe = Membro<&D::tbRecepcao>, .Nome = "tbRecepcao", .Pai = "pgFormaRecepcao", .Caption = "Componentes Recepção"},
    {.Classe = Membro<&D::tbDevolucao>, .Nome = "tbDevolucao", .Pai = "pgFormaRecepcao", .Caption = "Componentes Devolução"},
    {.Classe = Membro<&D::pnlRecepcao>, .Nome = "pnlRecepcao", .Pai = "tbRecepcao", .Limites = TLimites{0, 0, 780, 420}},
    {.Classe = Membro<&D::lblEntidade>, .Nome = "lblEntidade", .Pai = "pnlRecepcao", .Limites = TLimites{8, 4, 50, 13}, .Caption = "Entidade"},
    {.Classe = Membro<&D::DBEdt_Entidade>, .Nome = "DBEdt_Entidade", .Pai = "pnlRecepcao", .Limites = TLimites{8, 18, 70, 21}, .DataField = "CODIGO_ENTIDADE"},
    {.Classe = Membro<&D::Btn_Entidade>, .Nome = "Btn_Entidade", .Pai = "pnlRecepcao", .Limites = TLimites{80, 18, 22, 21}, .Propriedades = DicaPesquisa},
    {.Classe = Membro<&D::DBText_NomeEntidade>, .Nome = "DBText_NomeEntidade", .Pai = "pnlRecepcao", .Limites = TLimites{106, 22, 280, 13}, .DataField = "NOME_ENTIDADE"},
    {.Classe = Membro<&D::lblOrdemCompra>, .Nome = "lblOrdemCompra", .Pai = "pnlRecepcao", .Limites = TLimites{392, 4, 90, 13}, .Caption = "Ordem de Compra"},
    {.Classe = Membro<&D::DBEdt_OrdemCompraAno>, .Nome = "DBEdt_OrdemCompraAno", .Pai = "pnlRecepcao", .Limites = TLimites{392, 18, 40, 21}, .DataField = "ANO_ORDEM_COMPRA"},
    {.Classe = Membro<&D::DBEdt_OrdemCompra>, .Nome = "DBEdt_OrdemCompra", .Pai = "pnlRecepcao", .Limites = TLimites{436, 18, 70, 21}, .DataField = "NUMERO_ORDEM_COMPRA"},
    {.Classe = Membro<&D::Btn_OrdemCompra>, .Nome = "Btn_OrdemCompra", .Pai = "pnlRecepcao", .Limites = TLimites{508, 18, 22, 21}, .Propriedades = DicaPesquisa},
    {.Classe = Membro<&D::lblChaveAcessoNFe>, .Nome = "lblChaveAcessoNFe", .Pai = "pnlRecepcao", .Limites = TLimites{8, 44, 110, 13}, .Caption = "Chave de Acesso NFe"},
    {.Classe = Membro<&D::DBEdt_ChaveAcessoNFe>, .Nome = "DBEdt_ChaveAcessoNFe", .Pai = "pnlRecepcao", .Limites = TLimites{8, 58, 330, 21}, .DataField = "CHAVE_ACESSO_NFE"},
    {.Classe = Membro<&D::lblDocumento>, .Nome = "lblDocumento", .Pai = "pnlRecepcao", .Limites = TLimites{344, 44, 60, 13}, .Caption = "Documento"},
    {.Classe = Membro<&D::DBEdt_Documento>, .Nome = "DBEdt_Documento", .Pai = "pnlRecepcao", .Limites = TLimites{344, 58, 80, 21}, .DataField = "NUMERO_NOTA_ENTRADA", .ReadOnly = true},
    {.Classe = Membro<&D::lblSerie>, .Nome = "lblSerie", .Pai = "pnlRecepcao", .Limites = TLimites{430, 44, 30, 13}, .Caption = "Série"},
    {.Classe = Membro<&D::DBEdt_Serie>, .Nome = "DBEdt_Serie", .Pai = "pnlRecepcao", .Limites = TLimites{430, 58, 40, 21}, .DataField = "SERIE", .ReadOnly = true},
    {.Classe = Membro<&D::lblDataRecepcao>, .Nome = "lblDataRecepcao", .Pai = "pnlRecepcao", .Limites = TLimites{476, 44, 80, 13}, .Caption = "Data Recepção"},
    {.Classe = Membro<&D::DBEdt_DataRecepcao>, .Nome = "DBEdt_DataRecepcao", .Pai = "pnlRecepcao", .Limites = TLimites{476, 58, 80, 21}, .DataField = "DATA_RECEPCAO"},
    {.Classe = Membro<&D::PageControl1>, .Nome = "PageControl1", .Pai = "pnlRecepcao", .Limites = TLimites{0, 90, 780, 330}},
    {.Classe = Membro<&D::TbS_ItensReceber>, .Nome = "TbS_ItensReceber", .Pai = "PageControl1", .Caption = "Itens a Receber"},
    {.Classe = Membro<&D::Pn_ItensReceberAlmoxarifado>, .Nome = "Pn_ItensReceberAlmoxarifado", .Pai = "TbS_ItensReceber", .Limites = TLimites{0, 0, 330, 42}},
    {.Classe = Membro<&D::lblAlmoxarifadoPadrao>, .Nome = "lblAlmoxarifadoPadrao", .Pai = "Pn_ItensReceberAlmoxarifado", .Limites = TLimites{8, 4, 110, 13}, .Caption = "Almoxarifado Padrão"},
    {.Classe = Membro<&D::DBEdt_AlmoxarifadoPadrao>, .Nome = "DBEdt_AlmoxarifadoPadrao", .Pai = "Pn_ItensReceberAlmoxarifado", .Limites = TLimites{8, 18, 60, 21}, .DataField = "CODIGO_ALMOXARIFADO"},
    {.Classe = Membro<&D::Btn_AlmoxarifadoPadrao>, .Nome = "Btn_AlmoxarifadoPadrao", .Pai = "Pn_ItensReceberAlmoxarifado", .Limites = TLimites{70, 18, 22, 21}, .Propriedades = DicaPesquisa},
    {.Classe = Membro<&D::DBText_NomeAlmoxarifado>, .Nome = "DBText_NomeAlmoxarifado", .Pai = "Pn_ItensReceberAlmoxarifado", .Limites = TLimites{96, 22, 230, 13}, .DataField = "NOME_ALMOXARIFADO"},
    {.Classe = Membro<&D::rgFormaEntrada>, .Nome = "rgFormaEntrada", .Pai = "TbS_ItensReceber", .Limites = TLimites{336, 0, 200, 40}, .Caption = "Forma Entrada", .DataField = "FORMA_ENTRADA", .Ajuste = Ajusta<TDBRadioGroup, FormasEntrada>},
    {.Classe = Membro<&D::DBCkBPaletizar>, .Nome = "DBCkBPaletizar", .Pai = "TbS_ItensReceber", .Limites = TLimites{544, 4, 80, 17}, .Caption = "Paletizar", .DataField = "PALETIZAR"},
    {.Classe = Membro<&D::pnlPalletizar>, .Nome = "pnlPalletizar", .Pai = "TbS_ItensReceber", .Limites = TLimites{544, 22, 230, 46}, .Visible = false},
    {.Classe = Membro<&D::cmbTipoPallet>, .Nome = "cmbTipoPallet", .Pai = "pnlPalletizar", .Limites = TLimites{0, 0, 230, 21}, .DataField = "TIPO_PALLET", .Ajuste = Ajusta<TDBLookupComboBox, ListaTiposPallet>},
    {.Classe = Membro<&D::cmbModeloPallet>, .Nome = "cmbModeloPallet", .Pai = "pnlPalletizar", .Limites = TLimites{0, 24, 230, 21}, .DataField = "ID_MODELO_PALLET", .Ajuste = Ajusta<TDBLookupComboBox, ListaModelosPallet>},
    {.Classe = Membro<&D::btnImportarItens>, .Nome = "btnImportarItens", .Pai = "TbS_ItensReceber", .Limites = TLimites{8, 46, 100, 22}, .Caption = "&Importar Itens"},
    {.Classe = Membro<&D::btnGerarPallets>, .Nome = "btnGerarPallets", .Pai = "TbS_ItensReceber", .Limites = TLimites{112, 46, 100, 22}, .Caption = "G&erar Pallets"},
    {.Classe = Membro<&D::GB_ItensProgramados>, .Nome = "GB_ItensProgramados", .Pai = "TbS_ItensReceber", .Limites = TLimites{0, 72, 780, 130}, .Caption = "Itens Programados"},
    {.Classe = Membro<&D::Btn_AdicionaItensProgramados>, .Nome = "Btn_AdicionaItensProgramados", .Pai = "GB_ItensProgramados", .Limites = TLimites{750, 16, 24, 24}, .Propriedades = DicaAdiciona},
    {.Classe = Membro<&D::Btn_ModificaItensProgramados>, .Nome = "Btn_ModificaItensProgramados", .Pai = "GB_ItensProgramados", .Limites = TLimites{750, 42, 24, 24}, .Propriedades = DicaModifica},
    {.Classe = Membro<&D::Btn_ExcluirItensProgramados>, .Nome = "Btn_ExcluirItensProgramados", .Pai = "GB_ItensProgramados", .Limites = TLimites{750, 68, 24, 24}, .Propriedades = DicaExclui},
    {.Classe = Membro<&D::GB_ItensNaoProgramados>, .Nome = "GB_ItensNaoProgramados", .Pai = "TbS_ItensReceber", .Limites = TLimites{0, 204, 780, 100}, .Caption = "Itens Não Programados", .Visible = false},
    {.Classe = Membro<&D::ChkRecepcaoFormaEntrada>, .Nome = "ChkRecepcaoFormaEntrada", .Pai = "GB_ItensNaoProgramados", .Limites = TLimites{8, 16, 260, 17}, .Caption = "Permitir receber produtos não programados", .DataField = "UTILIZA_RECEPCAO_FORMA_ENTRADA"},
    {.Classe = Membro<&D::Btn_AdicionaItensNaoProgramados>, .Nome = "Btn_AdicionaItensNaoProgramados", .Pai = "GB_ItensNaoProgramados", .Limites = TLimites{750, 16, 24, 24}, .Propriedades = DicaAdiciona},
    {.Classe = Membro<&D::Btn_ModificaItensNaoProgramados>, .Nome = "Btn_ModificaItensNaoProgramados", .Pai = "GB_ItensNaoProgramados", .Limites = TLimites{750, 42, 24, 24}, .Propriedades = DicaModifica},
    {.Classe = Membro<&D::Btn_ExcluirItensNaoProgramados>, .Nome = "Btn_ExcluirItensNaoProgramados", .Pai = "GB_ItensNaoProgramados", .Limites = TLimites{750, 68, 24, 24}, .Propriedades = DicaExclui},
    {.Classe = Membro<&D::TbSOutrasInformacoes>, .Nome = "TbSOutrasInformacoes", .Pai = "PageControl1", .Caption = "Outras Informações"},
    {.Classe = Membro<&D::lblTransportadora>, .Nome = "lblTransportadora", .Pai = "TbSOutrasInformacoes", .Limites = TLimites{8, 4, 80, 13}, .Caption = "Transportadora"},
    {.Classe = Membro<&D::DBEdt_Transportadora>, .Nome = "DBEdt_Transportadora", .Pai = "TbSOutrasInformacoes", .Limites = TLimites{8, 18, 60, 21}, .DataField = "SEQUENCIAL_TRANSPORTADORA"},
    {.Classe = Membro<&D::Btn_Transportadora>, .Nome = "Btn_Transportadora", .Pai = "TbSOutrasInformacoes", .Limites = TLimites{70, 18, 22, 21}, .Propriedades = DicaPesquisa},
    {.Classe = Membro<&D::DBText_RazaoTransportadora>, .Nome = "DBText_RazaoTransportadora", .Pai = "TbSOutrasInformacoes", .Limites = TLimites{96, 22, 300, 13}, .DataField = "RAZAO_SOCIAL_TRANSPORTADORA"},
    {.Classe = Membro<&D::lblPlacaVeiculo>, .Nome = "lblPlacaVeiculo", .Pai = "TbSOutrasInformacoes", .Limites = TLimites{8, 44, 80, 13}, .Caption = "Placa Veículo"},
    {.Classe = Membro<&D::DBEdt_PlacaVeiculo>, .Nome = "DBEdt_PlacaVeiculo", .Pai = "TbSOutrasInformacoes", .Limites = TLimites{8, 58, 80, 21}, .DataField = "PLACA_VEICULO", .CharCase = TEditCharCase::ecUpperCase},
    {.Classe = Membro<&D::lblObservacoes>, .Nome = "lblObservacoes", .Pai = "TbSOutrasInformacoes", .Limites = TLimites{8, 84, 80, 13}, .Caption = "Observações"},
    {.Classe = Membro<&D::DBEdt_Observacoes>, .Nome = "DBEdt_Observacoes", .Pai = "TbSOutrasInformacoes", .Limites = TLimites{8, 98, 600, 21}, .DataField = "OBSERVACAO"},
    {.Classe = Membro<&D::TbSConsistenciaLeitura>, .Nome = "TbSConsistenciaLeitura", .Pai = "PageControl1", .Caption = "Consistência Leitura"},
    {.Classe = Membro<&D::Grid_ConsistenciaLeitura>, .Nome = "Grid_ConsistenciaLeitura", .Pai = "TbSConsistenciaLeitura", .Limites = TLimites{0, 0, 740, 300}},
    {.Classe = Membro<&D::View_ConsistenciaLeitura>, .Nome = "View_ConsistenciaLeitura", .Ajuste = Ajusta<TcxGridDBTableView, MontaConsistencia>},
    {.Classe = Membro<&D::b_modifica>, .Nome = "b_modifica", .Pai = "TbSConsistenciaLeitura", .Limites = TLimites{746, 0, 28, 28}, .Propriedades = DicaAtualizaConsistencia},
    {.Classe = Membro<&D::btnDetalhesConsistenciaLeitura>, .Nome = "btnDetalhesConsistenciaLeitura", .Pai = "TbSConsistenciaLeitura", .Limites = TLimites{746, 30, 28, 28}, .Propriedades = DicaDetalhesConsistencia},
    {.Classe = Membro<&D::btn_importar>, .Nome = "btn_importar", .Pai = "TbSConsistenciaLeitura", .Limites = TLimites{746, 60, 28, 28}, .Caption = "Importar"},
    {.Classe = Membro<&D::btn_layoutExp>, .Nome = "btn_layoutExp", .Pai = "TbSConsistenciaLeitura", .Limites = TLimites{746, 90, 28, 28}, .Caption = "Layout"},
    {.Classe = Membro<&D::TbSRastreabilidade>, .Nome = "TbSRastreabilidade", .Pai = "PageControl1", .Caption = "Rastreabilidade"},
    {.Classe = Membro<&D::lblOrgaoSanitario>, .Nome = "lblOrgaoSanitario", .Pai = "TbSRastreabilidade", .Limites = TLimites{8, 4, 90, 13}, .Caption = "Órgão Sanitário"},
    {.Classe = Membro<&D::DBEdt_OrgaoSanitario>, .Nome = "DBEdt_OrgaoSanitario", .Pai = "TbSRastreabilidade", .Limites = TLimites{8, 18, 50, 21}, .DataField = "ORGAO_SANITARIO", .Enabled = false},
    {.Classe = Membro<&D::DBEdt_SIF>, .Nome = "DBEdt_SIF", .Pai = "TbSRastreabilidade", .Limites = TLimites{60, 18, 60, 21}, .DataField = "SIF", .Enabled = false},
    {.Classe = Membro<&D::lblNumeroCertificado>, .Nome = "lblNumeroCertificado", .Pai = "TbSRastreabilidade", .Limites = TLimites{128, 4, 70, 13}, .Caption = "Documento"},
    {.Classe = Membro<&D::cmbTipoCertificado>, .Nome = "cmbTipoCertificado", .Pai = "TbSRastreabilidade", .Limites = TLimites{128, 18, 60, 21}, .DataField = "TIPO_CERTIFICADO", .Linhas = TiposCertificado},
    {.Classe = Membro<&D::DBEdt_NumeroCertificado>, .Nome = "DBEdt_NumeroCertificado", .Pai = "TbSRastreabilidade", .Limites = TLimites{190, 18, 120, 21}, .DataField = "CERTIFICADO_SANITARIO"},
    {.Classe = Membro<&D::ChkUtilizaRastreabilidade>, .Nome = "ChkUtilizaRastreabilidade", .Pai = "TbSRastreabilidade", .Limites = TLimites{320, 20, 140, 17}, .Caption = "Utilizar Rastreabilidade", .DataField = "UTILIZA_RASTREABILIDADE_ABATE"},
    {.Classe = Membro<&D::cmbTipoRastreabilidade>, .Nome = "cmbTipoRastreabilidade", .Pai = "TbSRastreabilidade", .Limites = TLimites{464, 18, 140, 21}, .DataField = "TIPO_RASTREABILIDADE", .Ajuste = Ajusta<TDBLookupComboBox, ListaTiposRastreabilidade>},
    {.Classe = Membro<&D::Pnl_UtilizaRastreabilidade>, .Nome = "Pnl_UtilizaRastreabilidade", .Pai = "TbSRastreabilidade", .Limites = TLimites{0, 42, 780, 42}},
    {.Classe = Membro<&D::lblHabilitacao>, .Nome = "lblHabilitacao", .Pai = "Pnl_UtilizaRastreabilidade", .Limites = TLimites{8, 4, 70, 13}, .Caption = "Habilitação"},
    {.Classe = Membro<&D::DBEdt_Habilitacao>, .Nome = "DBEdt_Habilitacao", .Pai = "Pnl_UtilizaRastreabilidade", .Limites = TLimites{8, 18, 60, 21}, .DataField = "ID_DESTINO_ABATE"},
    {.Classe = Membro<&D::Btn_Habilitacao>, .Nome = "Btn_Habilitacao", .Pai = "Pnl_UtilizaRastreabilidade", .Limites = TLimites{70, 18, 22, 21}, .Propriedades = DicaPesquisa},
    {.Classe = Membro<&D::DBText_Procedencia>, .Nome = "DBText_Procedencia", .Pai = "Pnl_UtilizaRastreabilidade", .Limites = TLimites{96, 22, 300, 13}, .DataField = "PROCEDENCIA"},
    {.Classe = Membro<&D::DBCkBIdentificaSeqBanda>, .Nome = "DBCkBIdentificaSeqBanda", .Pai = "Pnl_UtilizaRastreabilidade", .Limites = TLimites{420, 20, 200, 17}, .Caption = "Identificar peça por Seq/Banda", .DataField = "UTILIZA_SEQUENCIA_PECA_BANDA"},
    {.Classe = Membro<&D::TbSConsultaFechamento>, .Nome = "TbSConsultaFechamento", .Pai = "PageControl1", .Caption = "Fechamento"},
    {.Classe = Membro<&D::Grid_ConferenciaFechamento>, .Nome = "Grid_ConferenciaFechamento", .Pai = "TbSConsultaFechamento", .Limites = TLimites{0, 0, 740, 300}},
    {.Classe = Membro<&D::View_ConferenciaFechamento>, .Nome = "View_ConferenciaFechamento", .Ajuste = Ajusta<TcxGridDBTableView, MontaFechamento>},
    {.Classe = Membro<&D::Btn_DetalheRecepcao>, .Nome = "Btn_DetalheRecepcao", .Pai = "TbSConsultaFechamento", .Limites = TLimites{746, 0, 28, 28}, .Propriedades = DicaDetalheRecepcao},
    {.Classe = Membro<&D::pnlDevolucao>, .Nome = "pnlDevolucao", .Pai = "tbDevolucao", .Limites = TLimites{0, 0, 780, 420}},
    {.Classe = Componente<TLabel>, .Nome = "lblDevolucaoData", .Pai = "pnlDevolucao", .Limites = TLimites{8, 4, 40, 13}, .Caption = "Data"},
    {.Classe = Membro<&D::edtDevolucaoData>, .Nome = "edtDevolucaoData", .Pai = "pnlDevolucao", .Limites = TLimites{8, 18, 80, 21}, .DataField = "DATA"},
    {.Classe = Componente<TLabel>, .Nome = "lblDevolucaoBO", .Pai = "pnlDevolucao", .Limites = TLimites{96, 4, 120, 13}, .Caption = "Boletim de Ocorrência"},
    {.Classe = Membro<&D::edtDevolucaoBO>, .Nome = "edtDevolucaoBO", .Pai = "pnlDevolucao", .Limites = TLimites{96, 18, 60, 21}, .DataField = "ID_BOLETIM_OCORRENCIA_DEV"},
    {.Classe = Membro<&D::btnDevolucaoBO>, .Nome = "btnDevolucaoBO", .Pai = "pnlDevolucao", .Limites = TLimites{158, 18, 22, 21}, .Propriedades = DicaPesquisa},
    {.Classe = Membro<&D::DBText_DescBoletim>, .Nome = "DBText_DescBoletim", .Pai = "pnlDevolucao", .Limites = TLimites{184, 22, 200, 13}, .DataField = "DESC_BOLETIM_OCORRENCIA"},
    {.Classe = Componente<TLabel>, .Nome = "lblDevolucaoCliente", .Pai = "pnlDevolucao", .Limites = TLimites{392, 4, 40, 13}, .Caption = "Cliente"},
    {.Classe = Membro<&D::edtDevolucaoCliente>, .Nome = "edtDevolucaoCliente", .Pai = "pnlDevolucao", .Limites = TLimites{392, 18, 60, 21}, .DataField = "CODIGO_CLIENTE", .Enabled = false},
    {.Classe = Membro<&D::btnDevolucaoCliente>, .Nome = "btnDevolucaoCliente", .Pai = "pnlDevolucao", .Limites = TLimites{454, 18, 22, 21}, .Enabled = false, .Propriedades = DicaPesquisa},
    {.Classe = Membro<&D::DBText_NomeCliente>, .Nome = "DBText_NomeCliente", .Pai = "pnlDevolucao", .Limites = TLimites{480, 22, 290, 13}, .DataField = "NOME_FANTASIA_CLIENTE"},
    {.Classe = Componente<TLabel>, .Nome = "lblNotaDevolucao", .Pai = "pnlDevolucao", .Limites = TLimites{8, 44, 80, 13}, .Caption = "Nota Devolução"},
    {.Classe = Membro<&D::DBText_NotaDevolucao>, .Nome = "DBText_NotaDevolucao", .Pai = "pnlDevolucao", .Limites = TLimites{8, 58, 80, 13}, .DataField = "NOTA_ENTRADA"},
    {.Classe = Componente<TLabel>, .Nome = "lblEspecieDevolucao", .Pai = "pnlDevolucao", .Limites = TLimites{96, 44, 50, 13}, .Caption = "Espécie"},
    {.Classe = Membro<&D::DBText_EspecieDevolucao>, .Nome = "DBText_EspecieDevolucao", .Pai = "pnlDevolucao", .Limites = TLimites{96, 58, 50, 13}, .DataField = "ESPECIE"},
    {.Classe = Componente<TLabel>, .Nome = "lblSerieDevolucao", .Pai = "pnlDevolucao", .Limites = TLimites{150, 44, 40, 13}, .Caption = "Série"},
    {.Classe = Membro<&D::DBText_SerieDevolucao>, .Nome = "DBText_SerieDevolucao", .Pai = "pnlDevolucao", .Limites = TLimites{150, 58, 40, 13}, .DataField = "SERIE"},
    {.Classe = Membro<&D::pgDevolucao>, .Nome = "pgDevolucao", .Pai = "pnlDevolucao", .Limites = TLimites{0, 90, 780, 330}},
    {.Classe = Membro<&D::tbItensDevolucao>, .Nome = "tbItensDevolucao", .Pai = "pgDevolucao", .Caption = "Itens Devolução"},
    {.Classe = Componente<TLabel>, .Nome = "lblAlmoxarifadoPadraoDev", .Pai = "tbItensDevolucao", .Limites = TLimites{8, 4, 110, 13}, .Caption = "Almoxarifado Padrão"},
    {.Classe = Membro<&D::DBEdt_AlmoxarifadoPadraoDev>, .Nome = "DBEdt_AlmoxarifadoPadraoDev", .Pai = "tbItensDevolucao", .Limites = TLimites{8, 18, 60, 21}, .DataField = "CODIGO_ALMOXARIFADO"},
    {.Classe = Membro<&D::Btn_AlmoxarifadoPadraoDev>, .Nome = "Btn_AlmoxarifadoPadraoDev", .Pai = "tbItensDevolucao", .Limites = TLimites{70, 18, 22, 21}, .Propriedades = DicaPesquisa},
    {.Classe = Membro<&D::rgFormaEntradaDev>, .Nome = "rgFormaEntradaDev", .Pai = "tbItensDevolucao", .Limites = TLimites{336, 0, 160, 40}, .Caption = "Forma Entrada", .DataField = "FORMA_ENTRADA", .Ajuste = Ajusta<TDBRadioGroup, FormasEntradaDevolucao>},
    {.Classe = Membro<&D::btnImportarItensDev>, .Nome = "btnImportarItensDev", .Pai = "tbItensDevolucao", .Limites = TLimites{8, 46, 100, 22}, .Caption = "&Importar Itens"},
    {.Classe = Membro<&D::Btn_AdicionaItensProgramadosDev>, .Nome = "Btn_AdicionaItensProgramadosDev", .Pai = "tbItensDevolucao", .Limites = TLimites{750, 76, 24, 24}, .Propriedades = DicaAdiciona},
    {.Classe = Membro<&D::Btn_ModificaItensProgramadosDev>, .Nome = "Btn_ModificaItensProgramadosDev", .Pai = "tbItensDevolucao", .Limites = TLimites{750, 102, 24, 24}, .Propriedades = DicaModifica},
    {.Classe = Membro<&D::Btn_ExcluirItensProgramadosDev>, .Nome = "Btn_ExcluirItensProgramadosDev", .Pai = "tbItensDevolucao", .Limites = TLimites{750, 128, 24, 24}, .Propriedades = DicaExclui},
    {.Classe = Membro<&D::ChkRecepcaoFormaEntradaDev>, .Nome = "ChkRecepcaoFormaEntradaDev", .Pai = "tbItensDevolucao", .Limites = TLimites{8, 208, 260, 17}, .Caption = "Permitir receber produtos não programados", .DataField = "UTILIZA_RECEPCAO_FORMA_ENTRADA"},
    {.Classe = Membro<&D::Btn_AdicionaItensNaoProgramadosDev>, .Nome = "Btn_AdicionaItensNaoProgramadosDev", .Pai = "tbItensDevolucao", .Limites = TLimites{750, 208, 24, 24}, .Propriedades = DicaAdiciona},
    {.Classe = Membro<&D::Btn_ModificaItensNaoProgramadosDev>, .Nome = "Btn_ModificaItensNaoProgramadosDev", .Pai = "tbItensDevolucao", .Limites = TLimites{750, 234, 24, 24}, .Propriedades = DicaModifica},
    {.Classe = Membro<&D::Btn_ExcluirItensNaoProgramadosDev>, .Nome = "Btn_ExcluirItensNaoProgramadosDev", .Pai = "tbItensDevolucao", .Limites = TLimites{750, 260, 24, 24}, .Propriedades = DicaExclui},
    {.Classe = Membro<&D::tbOutrasInformacoesDev>, .Nome = "tbOutrasInformacoesDev", .Pai = "pgDevolucao", .Caption = "Outras Informações"},
    {.Classe = Componente<TLabel>, .Nome = "lblDevolucaoMotorista", .Pai = "tbOutrasInformacoesDev", .Limites = TLimites{8, 4, 120, 13}, .Caption = "Motorista/Entregador"},
    {.Classe = Membro<&D::edtDevolucaoMotorista>, .Nome = "edtDevolucaoMotorista", .Pai = "tbOutrasInformacoesDev", .Limites = TLimites{8, 18, 60, 21}, .DataField = "CODIGO_MOTORISTA"},
    {.Classe = Membro<&D::btnDevolucaoMotorista>, .Nome = "btnDevolucaoMotorista", .Pai = "tbOutrasInformacoesDev", .Limites = TLimites{70, 18, 22, 21}, .Propriedades = DicaPesquisa},
    {.Classe = Componente<TDBText>, .Nome = "DBText_NomeMotorista", .Pai = "tbOutrasInformacoesDev", .Limites = TLimites{96, 22, 300, 13}, .DataField = "NOME_MOTORISTA"},
    {.Classe = Componente<TLabel>, .Nome = "lblDevolucaoTransportadora", .Pai = "tbOutrasInformacoesDev", .Limites = TLimites{8, 44, 80, 13}, .Caption = "Transportadora"},
    {.Classe = Membro<&D::edtDevolucaoTranspontadora>, .Nome = "edtDevolucaoTranspontadora", .Pai = "tbOutrasInformacoesDev", .Limites = TLimites{8, 58, 60, 21}, .DataField = "SEQUENCIAL_TRANSPORTADORA"},
    {.Classe = Membro<&D::btnDevolucaoTransportadora>, .Nome = "btnDevolucaoTransportadora", .Pai = "tbOutrasInformacoesDev", .Limites = TLimites{70, 58, 22, 21}, .Propriedades = DicaPesquisa},
    {.Classe = Componente<TDBText>, .Nome = "DBText_RazaoTransportadoraDev", .Pai = "tbOutrasInformacoesDev", .Limites = TLimites{96, 62, 300, 13}, .DataField = "RAZAO_TRANSPORTADORA"},
    {.Classe = Componente<TLabel>, .Nome = "lblDevolucaoVeiculo", .Pai = "tbOutrasInformacoesDev", .Limites = TLimites{8, 84, 50, 13}, .Caption = "Veículo"},
    {.Classe = Membro<&D::edtDevolucaoVeiculo>, .Nome = "edtDevolucaoVeiculo", .Pai = "tbOutrasInformacoesDev", .Limites = TLimites{8, 98, 60, 21}, .DataField = "CODIGO_VEICULO"},
    {.Classe = Membro<&D::btnDevolucaoVeiculo>, .Nome = "btnDevolucaoVeiculo", .Pai = "tbOutrasInformacoesDev", .Limites = TLimites{70, 98, 22, 21}, .Propriedades = DicaPesquisa},
    {.Classe = Componente<TDBText>, .Nome = "DBText_DescricaoVeiculo", .Pai = "tbOutrasInformacoesDev", .Limites = TLimites{96, 102, 300, 13}, .DataField = "DESCRICAO_EQUIPAMENTO"},
    {.Classe = Componente<TLabel>, .Nome = "lblDevolucaoPlaca", .Pai = "tbOutrasInformacoesDev", .Limites = TLimites{8, 124, 40, 13}, .Caption = "Placa"},
    {.Classe = Membro<&D::edtDevolucaoPlaca>, .Nome = "edtDevolucaoPlaca", .Pai = "tbOutrasInformacoesDev", .Limites = TLimites{8, 138, 80, 21}, .DataField = "PLACA_VEICULO", .CharCase = TEditCharCase::ecUpperCase},
    {.Classe = Membro<&D::tbFechamentoDev>, .Nome = "tbFechamentoDev", .Pai = "pgDevolucao", .Caption = "Fechamento"},
    {.Classe = Membro<&D::Btn_DetalheRecepcaoDev>, .Nome = "Btn_DetalheRecepcaoDev", .Pai = "tbFechamentoDev", .Limites = TLimites{746, 0, 28, 28}, .Propriedades = DicaDetalheRecepcao},
};
// clang-format on

// The pre-receiving report: the order's header above one line per programmed product.
inline constexpr TPropriedadeDesenho Direita[] = {{"Alignment", "Right"}};
// The logo is stretched to fill its 145 x 47 box in the page header.
inline constexpr TPropriedadeDesenho Esticada[] = {{"Image", "Stretch"}};
// The numbers and codes: printed whole or the report refused, naming them.
inline constexpr TPropriedadeDesenho Documento[] = {{"Whole", "True"}, {"Description", "Documento"}};
// The plate, the product code and the issue date follow the same rule as the document, each named
// by its own description.
inline constexpr TPropriedadeDesenho Placa[] = {{"Whole", "True"}, {"Description", "Placa"}};
inline constexpr TPropriedadeDesenho CodigoProduto[] = {{"Whole", "True"}, {"Description", "Código do produto"}};
inline constexpr TPropriedadeDesenho Emissao[] = {{"Whole", "True"}, {"Description", "Emissão"}};
// Label and value fonts of the report: bold for the captions and plain for the printed data, both
// at size 8. The title sets its own larger bold font.
constexpr TFonteDesenho Negrito{.Tamanho = 8, .Estilo = static_cast<unsigned>(TFontStyle::fsBold)};
constexpr TFonteDesenho Normal{.Tamanho = 8};
// Adjust hook of the footer's system field: it prints the page number after the text Página.
void NumeroPagina(TRSysData& pagina) {
  pagina.Data = TRSysDataKind::PageNumber;
  pagina.Text = "Página: ";
}

// clang-format off
inline constexpr TComponenteDesenho DesenhoRelatorio[] = {
    {.Classe = Banda<TBandType::PageHeader>, .Nome = "Cabecalho", .Limites = TLimites{0, 0, 0, 130}},
    {.Classe = Elemento<TRImage>, .Nome = "imgLogotipo", .Pai = "Cabecalho", .Limites = TLimites{0, 0, 145, 47}, .Propriedades = Esticada},
    {.Classe = Elemento<TRLabel>, .Nome = "lblTitulo", .Pai = "Cabecalho", .Limites = TLimites{160, 16, 586, 20}, .Caption = "Pré-Recebimento", .Fonte = TFonteDesenho{.Tamanho = 12, .Estilo = static_cast<unsigned>(TFontStyle::fsBold)}, .Propriedades = Direita},
    {.Classe = Elemento<TRShape>, .Nome = "linhaCabecalho", .Pai = "Cabecalho", .Limites = TLimites{0, 49, 746, 4}, .Propriedades = LinhaHorizontal},
    {.Classe = Elemento<TRLabel>, .Nome = "lblRemetente", .Pai = "Cabecalho", .Limites = TLimites{0, 58, 90, 14}, .Caption = "Remetente:", .Fonte = Negrito},
    {.Classe = Elemento<TRDBText>, .Nome = "dbRemetente", .Pai = "Cabecalho", .Limites = TLimites{92, 58, 420, 14}, .Fonte = Normal},
    {.Classe = Elemento<TRLabel>, .Nome = "lblDocumento", .Pai = "Cabecalho", .Limites = TLimites{520, 58, 70, 14}, .Caption = "Documento:", .Fonte = Negrito},
    {.Classe = Elemento<TRDBText>, .Nome = "dbDocumento", .Pai = "Cabecalho", .Limites = TLimites{592, 58, 154, 14}, .Fonte = Normal, .Propriedades = Documento},
    {.Classe = Elemento<TRLabel>, .Nome = "lblTransportadora", .Pai = "Cabecalho", .Limites = TLimites{0, 76, 90, 14}, .Caption = "Transportadora:", .Fonte = Negrito},
    {.Classe = Elemento<TRDBText>, .Nome = "dbTransportadora", .Pai = "Cabecalho", .Limites = TLimites{92, 76, 420, 14}, .Fonte = Normal},
    {.Classe = Elemento<TRLabel>, .Nome = "lblPlaca", .Pai = "Cabecalho", .Limites = TLimites{520, 76, 70, 14}, .Caption = "Placa:", .Fonte = Negrito},
    {.Classe = Elemento<TRDBText>, .Nome = "dbPlaca", .Pai = "Cabecalho", .Limites = TLimites{592, 76, 154, 14}, .Fonte = Normal, .Propriedades = Placa},
    {.Classe = Elemento<TRLabel>, .Nome = "lblCodigo", .Pai = "Cabecalho", .Limites = TLimites{0, 108, 90, 14}, .Caption = "Código", .Fonte = Negrito},
    {.Classe = Elemento<TRLabel>, .Nome = "lblDescricao", .Pai = "Cabecalho", .Limites = TLimites{92, 108, 420, 14}, .Caption = "Descrição", .Fonte = Negrito},
    {.Classe = Elemento<TRShape>, .Nome = "linhaColunas", .Pai = "Cabecalho", .Limites = TLimites{0, 123, 746, 4}, .Propriedades = LinhaHorizontal},
    {.Classe = Banda<TBandType::Detail>, .Nome = "Detalhe", .Limites = TLimites{0, 0, 0, 18}},
    {.Classe = Elemento<TRDBText>, .Nome = "dbCodigoProduto", .Pai = "Detalhe", .Limites = TLimites{0, 2, 90, 14}, .Fonte = Normal, .Propriedades = CodigoProduto},
    {.Classe = Elemento<TRDBText>, .Nome = "dbDescricaoProduto", .Pai = "Detalhe", .Limites = TLimites{92, 2, 560, 14}, .Fonte = Normal},
    {.Classe = Banda<TBandType::PageFooter>, .Nome = "Rodape", .Limites = TLimites{0, 0, 0, 22}},
    {.Classe = Elemento<TRShape>, .Nome = "linhaRodape", .Pai = "Rodape", .Limites = TLimites{0, 0, 746, 4}, .Propriedades = LinhaHorizontal},
    {.Classe = Elemento<TRLabel>, .Nome = "lblSistema", .Pai = "Rodape", .Limites = TLimites{0, 6, 150, 14}, .Caption = "MORVELIN Software", .Fonte = Normal},
    {.Classe = Elemento<TRLabel>, .Nome = "lblUsuario", .Pai = "Rodape", .Limites = TLimites{200, 6, 200, 14}, .Caption = "Usuário:", .Fonte = Normal},
    {.Classe = Elemento<TRLabel>, .Nome = "lblEmissao", .Pai = "Rodape", .Limites = TLimites{440, 6, 180, 14}, .Caption = "Emissão:", .Fonte = Normal, .Propriedades = Emissao},
    {.Classe = Elemento<TRSysData>, .Nome = "sysPagina", .Pai = "Rodape", .Limites = TLimites{640, 6, 106, 14}, .Fonte = Normal, .Propriedades = Direita, .Ajuste = Ajusta<TRSysData, NumeroPagina>},
};
// clang-format on

struct TCampoRelatorio {
  // The name of a TRDBText element in DesenhoRelatorio. ConstroiFormulario looks the element up by
  // that name and binds it to a column of Q_Relatorio.
  const char* Elemento;
  const char* Campo;
};
// The header elements print the sender, the document, the carrier and the plate. The detail band
// prints one product code and description per row of Q_Relatorio. Every element named here must
// exist in DesenhoRelatorio, and every field must be a column of the report query.
inline constexpr TCampoRelatorio CamposRelatorio[] = {
    {"dbRemetente", "REMETENTE"}, {"dbDocumento", "DOCUMENTO"},          {"dbTransportadora", "TRANSPORTADORA"},
    {"dbPlaca", "PLACA_VEICULO"}, {"dbCodigoProduto", "CODIGO_PRODUTO"}, {"dbDescricaoProduto", "DESCRICAO_PRODUTO"}};

// The controls bound to the returns record; every other data-aware control edits the header.
inline constexpr const char* ControlesDevolucao[] = {
    "edtDevolucaoData",      "edtDevolucaoBO",          "DBText_DescBoletim",         "edtDevolucaoCliente",
    "DBText_NomeCliente",    "DBText_NotaDevolucao",    "DBText_EspecieDevolucao",    "DBText_SerieDevolucao",
    "edtDevolucaoMotorista", "DBText_NomeMotorista",    "edtDevolucaoTranspontadora", "DBText_RazaoTransportadoraDev",
    "edtDevolucaoVeiculo",   "DBText_DescricaoVeiculo", "edtDevolucaoPlaca"};

// Binds the component to the source when it is a T. It returns whether it was one, so that a chain
// of calls stops at the first type that matches.
template <class T> bool Liga(TComponent* c, TDataSource* fonte) {
  auto* controle = dynamic_cast<T*>(c);
  if (controle != nullptr)
    controle->SetDataSource(fonte);
  return controle != nullptr;
}

} // namespace

// Builds the whole form in order. First come the design's components, then the three tool-bar
// buttons, then each data-aware control bound to the list form's sources, and last the
// pre-receiving report. The controls need no sources of their own: they edit the datasets of the
// list form that opened this one.
void TF_OrdemRecebimentoDetalhe::ConstroiFormulario() {
  ConstroiDesenho(*this, Desenho);
  // Only the pre-receiving button gets a hint. The release and close buttons carry their captions
  // alone, which the state actions change later through the captions in ordem_recebimento_detalhe.
  B_PreRecebimento =
      BotaoBarra(this, ToolBar1, "B_PreRecebimento", "&Pré-Recebimento", "Imprimir Relatório de Pré-Recebimento");
  B_LiberarRecepcao = BotaoBarra(this, ToolBar1, "B_LiberarRecepcao", "&Liberar Recepção");
  B_EncerrarRecepcao = BotaoBarra(this, ToolBar1, "B_EncerrarRecepcao", "&Encerrar Recepção");

  // Both sources belong to the list form. Writing through these controls changes the list's own
  // header and physical-returns datasets, not copies held here.
  TDataSource* cabecalho = FLista.FonteCabecalho();
  TDataSource* devolucao = FLista.FonteDevolucaoFisica();
  // Walks every component the form owns at this point, the design's and the tool-bar buttons
  // alike. The report is created after this loop, so its elements are never reached here.
  for (int i = 0; i < ComponentCount(); ++i) {
    TComponent* c = Components(i);
    // A control goes to the returns source only when its name is in ControlesDevolucao; every
    // other data-aware control edits the header. For example, DBEdt_AlmoxarifadoPadraoDev,
    // rgFormaEntradaDev and ChkRecepcaoFormaEntradaDev sit on the returns panel but are not
    // listed. They therefore edit the header's CODIGO_ALMOXARIFADO, FORMA_ENTRADA and
    // UTILIZA_RECEPCAO_FORMA_ENTRADA, the same fields as their reception counterparts.
    bool daDevolucao = false;
    for (const char* nome : ControlesDevolucao)
      daDevolucao = daDevolucao || c->Name() == nome;
    TDataSource* fonte = daDevolucao ? devolucao : cabecalho;
    // The chain tries each data-aware type in turn and stops at the first that fits. Labels,
    // panels, buttons, page controls and grids match none and are left as they are. The grids get
    // their sources from MontaVisao instead.
    Liga<TDBEdit>(c, fonte) || Liga<TDBText>(c, fonte) || Liga<TDBCheckBox>(c, fonte) ||
        Liga<TDBLookupComboBox>(c, fonte) || Liga<TDBRadioGroup>(c, fonte) || Liga<TDBComboBox>(c, fonte);
  }

  // The report is owned by this form. It is built after the binding loop, so none of its elements
  // gets the header or returns source.
  Relatorio = new TReport(this);
  Relatorio->SetName("Relatorio");
  // A4 portrait with equal margins on every side. The 746-wide header and footer rules and the
  // title box are laid out for that width.
  Relatorio->PaperSize = TRPaperSize::A4;
  Relatorio->Orientation = TROrientation::Portrait;
  Relatorio->Margins = TRMargins{6.35, 6.35, 6.35, 6.35};
  Relatorio->ReportTitle = "Pré-Recebimento";
  // The report runs over Q_Relatorio, one detail band per row. The header and footer bands print
  // once per page.
  Relatorio->DataSet = Q_Relatorio;
  ConstroiRelatorio(*Relatorio, DesenhoRelatorio);
  // The data fields can be bound only after ConstroiRelatorio, because the elements are looked up
  // by name in the built report. Each element is given the report query and its field from
  // CamposRelatorio.
  for (const TCampoRelatorio& c : CamposRelatorio) {
    auto* texto = Relatorio->Element<TRDBText>(c.Elemento);
    texto->DataSet = Q_Relatorio;
    texto->DataField = c.Campo;
  }
  // The footer's user label is kept as a member, so its text can be written before printing
  // without another lookup by name.
  lblUsuario = Relatorio->Element<TRLabel>("lblUsuario");
}

} // namespace kelda
