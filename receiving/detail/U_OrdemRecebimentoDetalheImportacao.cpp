// The buttons of the receiving-order detail form that bring items or a supplier's file into the order:
// "&Importar Itens" (the programmed items generated from the product lines of the order's NF-e or return
// bulletin), "Importar" (the order's supplier-file import, through the import list and screen) and the
// traced-items spreadsheet layout of the tab "Rastreabilidade".

#include "receiving/detail/U_OrdemRecebimentoDetalhe.h"

#include "framework/U_Componentes.h"
#include "framework/U_RotinasBanco.h"
#include "platform/db/data_source.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/scope.h"
#include "platform/sys/strutils.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbctrls.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/form_design.h"
#include "receiving/detail/U_OrdemRecebimentoDetalheConsultas.h"
#include "receiving/detail/U_OrdemRecebimentoDetalheGerarItens.h"
#include "receiving/import/U_OrdemRecebimentoImportarProduto.h"
#include "receiving/import/U_OrdemRecebimentoImportarProdutoDetalhe.h"
#include "receiving/traceability/U_OrdemRecebimentoDetalheLayoutRastreados.h"

namespace kelda {

namespace {

using namespace ordem_recebimento_detalhe;
using D = TF_OrdemRecebimentoDetalhe;

// The product lines of the incoming invoice of key :chave (tipo N), of the return bulletin :chave summed per
// unit, material and product (tipo D, the weight for products sold by the kilo), and of the outgoing invoice of
// key :chave (tipo N). Every line stays a line of its own: an invoice naming a product twice gives two items.
// The bulletin's key is compared as text, as :chave is the invoice key's text in the other parts.
// clang-format off
inline constexpr const char* SqlBuscaItens[] = {
    "select ie.quantidade, ie.codigo_unidade_medida, ie.codigo_material, p.codigo_produto, p.sequencial_produto",
    "  from kelda_mat.nota_entrada ne, kelda_mat.item_entrada ie, kelda_ven.produto p",
    " where ie.sequencial_nota_entrada = ne.sequencial_nota_entrada",
    "   and p.codigo_material = ie.codigo_material",
    "   and ne.chave_acesso_nfe = :chave",
    "   and :tipo = 'N'",
    "union all",
    "select sum(decode(p.codigo_unidade_medida, 'KG', bi.peso, bi.quantidade)) quantidade,",
    "       p.codigo_unidade_medida, p.codigo_material, p.codigo_produto, p.sequencial_produto",
    "  from kelda_ven.boletim_ocorrencia_dev b, kelda_ven.boletim_ocorrencia_dev_item bi, kelda_ven.produto p",
    " where bi.id_boletim_ocorrencia_dev = b.id_boletim_ocorrencia_dev",
    "   and p.sequencial_produto = bi.sequencial_produto",
    "   and to_char(b.id_boletim_ocorrencia_dev) = :chave",
    "   and :tipo = 'D'",
    " group by p.codigo_unidade_medida, p.codigo_material, p.codigo_produto, p.sequencial_produto",
    "union all",
    "select isp.quantidade, p.codigo_unidade_medida, p.codigo_material, p.codigo_produto, p.sequencial_produto",
    "  from kelda_mat.nota_saida ns, kelda_ven.item_saida_produto isp, kelda_ven.produto p",
    " where isp.sequencial_nota_saida = ns.sequencial_nota_saida",
    "   and p.sequencial_produto = isp.sequencial_produto",
    "   and ns.chave_acesso_nfe = :chave",
    "   and :tipo = 'N'"};

inline constexpr const char* SqlDadosImportacao[] = {
    "select rp.id_importacao_produto, ip.status, ip.usuario_criacao, ip.data_criacao, ip.data_importacao",
    "  from kelda_ven.recepcao_produto rp, kelda_ven.importacao_produto ip",
    " where ip.id_importacao_produto = rp.id_importacao_produto",
    "   and rp.id_recepcao_produto = :id_recepcao_produto"};

inline constexpr const char* SqlImportacaoGravada[] = {
    "select count(*) from kelda_ven.importacao_produto where id_importacao_produto = :id_importacao_produto"};

inline constexpr TPropriedadeDesenho DicaLayout[] = {{"Hint", "Visualizar Layout de Importação dos Itens Rastreados"}};
inline constexpr TPropriedadeDesenho DicaImportarItens[] = {{"Hint", "Gerar os itens programados conforme Nota Fiscal"}};
inline constexpr TPropriedadeDesenho DicaImportar[] = {{"Hint", "Importar dados do arquivo"}};

inline constexpr TComponenteDesenho DesenhoImportacao[] = {
    {.Classe = Membro<&D::Q_BuscaItens>, .Nome = "Q_BuscaItens", .DatabaseName = "data_base", .Linhas = SqlBuscaItens},
    {.Classe = Membro<&D::Q_DadosImportacao>, .Nome = "Q_DadosImportacao", .DatabaseName = "Data_Base", .Linhas = SqlDadosImportacao},
    {.Classe = Membro<&D::DS_DadosImportacao>, .Nome = "DS_DadosImportacao", .DataSet = "Q_DadosImportacao"},
    {.Classe = Membro<&D::Btn_Layout>, .Nome = "Btn_Layout", .Pai = "TbSRastreabilidade", .Limites = TLimites{610, 16, 25, 25}, .Propriedades = DicaLayout},
    {.Nome = "btnImportarItens", .Propriedades = DicaImportarItens},
    {.Nome = "btnImportarItensDev", .Propriedades = DicaImportarItens},
    {.Nome = "btn_importar", .Propriedades = DicaImportar},
};
// clang-format on

} // namespace

void TF_OrdemRecebimentoDetalhe::ConstroiImportacao() {
  ConstroiDesenho(*this, DesenhoImportacao);
  for (TSpeedButton* botao : {Btn_Layout, btnImportarItens, btnImportarItensDev, btn_importar})
    botao->SetShowHint(true);
  ppLayout = new TReport(this);
  ppLayout->SetName("ppLayout");
  ConstroiLayoutRastreados(*ppLayout);
  btnImportarItens->OnClick = [this](TObject* Sender) { btnImportarItensClick(Sender); };
  btnImportarItensDev->OnClick = [this](TObject* Sender) { btnImportarItensClick(Sender); };
  btn_importar->OnClick = [this](TObject* Sender) { btn_importarClick(Sender); };
  Btn_Layout->OnClick = [this](TObject* Sender) { Btn_LayoutClick(Sender); };
}

// ---- "&Importar Itens" ------------------------------------------------------------------------------------

void TF_OrdemRecebimentoDetalhe::btnImportarItensClick(TObject*) {
  VerificaEmpresaDaOrdem();
  const bool devolucao = Campo("TIPO_RECEPCAO")->AsString() == "D";
  std::string chave;
  if (!devolucao) {
    chave = Campo("CHAVE_ACESSO_NFE")->AsString();
    if (Trim(chave).empty())
      Recusa("Atenção! É Necessário informar a chave de acesso! ", mtWarning);
  } else if (Devolucao().Active()) {
    chave = Devolucao().FieldByName("ID_BOLETIM_OCORRENCIA_DEV")->AsString();
  }
  Q_BuscaItens->Close();
  DefineParametro(*Q_BuscaItens, "chave", Variant(chave));
  DefineParametro(*Q_BuscaItens, "tipo", Variant(devolucao ? "D" : "N"));
  Q_BuscaItens->Open();
  if (Q_BuscaItens->IsEmpty())
    Recusa(devolucao ? "Atenção! Não foi encontrado itens para o Boletim de Ocorrência informado! "
                     : "Atenção! Não foi encontrado a NF para essa chave de Acesso! ",
           mtWarning);

  // The items are written on their own: the order must exist first.
  if (CabecalhoEmEdicao())
    Grava();
  Cabecalho().Edit();
  auto* gerar = Create<TF_OrdemRecebimentoDetalheGerarItens>(this, FLista);
  TryFinally([&] { gerar->ShowModal(); },
             [&] {
               FreeObject(gerar);
               Q_RecepcaoItemProgramado->Close();
               Q_RecepcaoItemProgramado->Open();
               AtualizaBotoesItensProgramados();
             });
}

// ---- "Importar" -------------------------------------------------------------------------------------------

void TF_OrdemRecebimentoDetalhe::btn_importarClick(TObject*) {
  VerificaEmpresaDaOrdem();
  if (Trim(Campo("CHAVE_ACESSO_NFE")->AsString()).empty()) {
    MessageDlg("Para Prosseguir a importação é necessário informar a Chave de Acesso NFe", mtError, {mbOK});
    if (DBEdt_ChaveAcessoNFe->CanFocus())
      DBEdt_ChaveAcessoNFe->SetFocus();
    Abort();
  }
  if (Trim(Campo("CODIGO_ALMOXARIFADO")->AsString()).empty())
    Recusa("Não é permitido acessar a importação porque o Almoxarifado Padrão não foi informado! Por favor, "
           "verifique a aba \"Itens a Receber\".",
           mtError);
  VerificaFormaRecepcaoFornecedor();

  auto* lista = Create<TF_OrdemRecebimentoImportarProduto>(Application);
  TryFinally(
      [&] {
        const bool nova = Campo("ID_IMPORTACAO_PRODUTO")->IsNull();
        // A new import comes from the receiving order ("R"); the order's own import is opened as it is.
        lista->PreparaImportacao({.empresa = Campo("CODIGO_EMPRESA")->AsFloat(),
                                  .fornecedor = Campo("CODIGO_ENTIDADE")->AsFloat(),
                                  .id_layout_arquivo_exp_rec = idLayoutArquivo,
                                  .id_importacao_produto = nova ? 0 : Campo("ID_IMPORTACAO_PRODUTO")->AsFloat(),
                                  .documento = Campo("NUMERO_NOTA_ENTRADA")->AsFloat(),
                                  .serie = Campo("SERIE")->AsFloat(),
                                  .origem = nova ? "R" : "",
                                  .id_entidade = Campo("ID_ENTIDADE")->AsFloat()});
        TF_OrdemRecebimentoImportarProdutoDetalhe& tela = *F_OrdemRecebimentoImportarProdutoDetalhe;
        // The reading's consistency follows what the screen processes or undoes.
        tela.AposImportar = [this] {
          Q_ConsistenciaLeitura->Close();
          Q_ConsistenciaLeitura->Open();
        };

        if (idLayoutArquivo <= 0)
          Recusa("É Necessário configurar um layout de arquivo no cadastro do fornecedor!", mtError);

        if (nova) {
          lista->B_LocalizaClick(lista);
          lista->Novo1Click(lista);
          // A new import the user left without saving does not exist: the order keeps none.
          auto gravada = NovaConsulta(SqlImportacaoGravada);
          DefineParametro(*gravada, "id_importacao_produto", Variant(lista->DadosImportacao.id_importacao_produto));
          gravada->Open();
          if (gravada->Fields(0)->AsInteger() == 0)
            return;
          if (!CabecalhoEmEdicao())
            Cabecalho().Edit();
          Campo("ID_LAYOUT_ARQUIVO_EXP_REC")->SetAsFloat(idLayoutArquivo);
          Campo("ID_IMPORTACAO_PRODUTO")->SetAsFloat(lista->DadosImportacao.id_importacao_produto);
          if (Cabecalho().State() == dsInsert)
            AplicaCabecalho();
        } else {
          lista->B_LocalizaClick(lista);
          lista->Altera1Click(lista);
          if (!CabecalhoEmEdicao())
            Cabecalho().Edit();
          Campo("ID_LAYOUT_ARQUIVO_EXP_REC")->SetAsFloat(idLayoutArquivo);
          AplicaCabecalho();
        }
      },
      [&] {
        Q_DadosImportacao->Close();
        DefineParametro(*Q_DadosImportacao, "id_recepcao_produto", Campo("ID_RECEPCAO_PRODUTO")->Value());
        Q_DadosImportacao->Open();
        FreeObject(lista);
      });
}

// ---- the traced-items spreadsheet layout ------------------------------------------------------------------

void TF_OrdemRecebimentoDetalhe::Btn_LayoutClick(TObject*) {
  MostraNoPreview(*ppLayout);
}

} // namespace kelda
