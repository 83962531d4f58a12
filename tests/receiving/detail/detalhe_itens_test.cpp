// The read-only item views the detail form opens from its closing and read-consistency tabs: the boxes of a
// product and destination with their part totals, and the file's expected boxes against the boxes read.

#include "detalhe_fixture.h"
#include "linhas.h"

#include "platform/db/fields.h"
#include "platform/grid/cxgrid.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/comctrls.h"
#include "platform/vcl/dbctrls.h"
#include "platform/vcl/input.h"
#include "receiving/detail/U_OrdemRecebimentoDetalheConsistenciaItem.h"
#include "receiving/detail/U_OrdemRecebimentoDetalheFechamentoItem.h"

#include <gmock/gmock.h>

using namespace kelda;
using namespace kelda::testing_receiving;
using ::testing::ElementsAre;

namespace {

using D = TF_OrdemRecebimentoDetalhe;
using Fechamento = TF_OrdemRecebimentoDetalheFechamentoItem;
using Consistencia = TF_OrdemRecebimentoDetalheConsistenciaItem;

// One row of the closing view: its number, item key, part totals and averages.
struct LinhaFechamento {
  int Sequencia;
  int Item;
  double PesoTotal;
  int Volumes;
  int Caixas;
  double MedioCaixa;
  double MedioVolume;
  bool operator==(const LinhaFechamento&) const = default;
};
std::ostream& operator<<(std::ostream& os, const LinhaFechamento& l) {
  return os << "{" << l.Sequencia << ", " << l.Item << ", " << l.PesoTotal << ", " << l.Volumes << ", " << l.Caixas
            << ", " << l.MedioCaixa << ", " << l.MedioVolume << "}";
}

// Litoral Norte's closed return 509 of bulletin 32 (sale 5003: 12 volumes, 9600 kg of tallow), its closed returns
// record holding items 1 and 2 (6 volumes, 4800 kg each, into destination 1); Carnes do Sul's released 503, whose
// processed import 1 announced boxes 88101 and 88102 of picanha (20.1 and 19.9 kg), 88101 read on the order.
class DetalheItens : public DetalheAberto {
public:
  DetalheItens() : DetalheAberto(Semente::Base) {
    Insere(session, LinhaDevolucaoEncerrada{});
    InserePedidosVenda(session, {5003});
    Run("INSERT INTO KELDA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, CODIGO_EMPRESA, DATA, "
        "SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, OPERACAO, GERA_RECEPCAO_FISICA) VALUES (32, 1, TRUNC(SYSDATE) - 8, 5003, "
        "103, 'I', 1)");
    Run("INSERT INTO KELDA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, ID_BOLETIM_OCORRENCIA_DEV, "
        "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) VALUES (321, 32, 4, 12, 9600)");
    InsereRegistroDevolucaoEncerrado(session);
    InsereItensDevolucaoEncerrada(session);
    Insere(session, LinhaRomaneio{.sequencial = 11});
    Insere(session, LinhaImportacao{.id = 1, .status = "I", .romaneio = 11, .fornecedor = 202, .layout = 2});
    Insere(session, LinhaOrdemEtiquetas{.importacao = 1});
    Insere(session, LinhaItemProgramado{.id = 3, .ordem = 503, .dias = 2});
    InsereArquivoCarnesDoSul(session);
    InsereCaixasCarnesDoSul(session);
  }
  // Order 509 (a closed return of product 4 into destination 1, its returns record holding items 1 and 2)
  // also received boxes of the product: 801 on an open pallet (situation I), 802 on a closed one, 803 on none;
  // 804 went to another destination and 805 to none. Returned item 2 lies on the open pallet.
  void BoxesOf509() {
    Run("INSERT INTO KELDA_PCP.PALLET (ID_PALLET, SITUACAO) SELECT 71, 'I' FROM DUAL UNION ALL "
        "SELECT 72, 'F' FROM DUAL");
    Run("INSERT INTO KELDA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, "
        "SEQUENCIAL_PRODUTO, NUMERO_CAIXA, QUANTIDADE, PESO, CODIGO_ALMOXARIFADO, ID_DESTINO_RECEPCAO_PRODUTO, "
        "ID_PALLET, SIF, NUMERO_LOTE) "
        "SELECT 801, 509, 4, 'C801', 3, 10, 10, 1, 71, 1234, 'L1' FROM DUAL "
        "UNION ALL SELECT 802, 509, 4, 'C802', 2, 20, 10, 1, 72, 1234, 'L1' FROM DUAL "
        "UNION ALL SELECT 803, 509, 4, 'C803', 1, 30, 10, 1, NULL, 1234, 'L1' FROM DUAL "
        "UNION ALL SELECT 804, 509, 4, 'C804', 1, 99, 10, 2, NULL, 1234, 'L1' FROM DUAL "
        "UNION ALL SELECT 805, 509, 4, 'C805', 1, 99, 10, NULL, NULL, 1234, 'L1' FROM DUAL");
    Run("UPDATE KELDA_VEN.ITEM_LOTE_DEVOLUCAO SET ID_PALLET = 71 WHERE ID_ITEM_LOTE_DEVOLUCAO = 2");
  }

  // Opens the closing view from the closing tab of the order's kind (the returns one for type D) on the
  // conference row of product 4, destination 1.
  void AbreFechamento(const std::function<void(Fechamento&)>& Verifica) {
    D& d = Abre(509);
    const bool devolucao = Campo("TIPO_RECEPCAO") == "D";
    if (devolucao)
      ASSERT_TRUE(input::SelectTab(d.pgDevolucao, d.tbFechamentoDev));
    else
      ASSERT_TRUE(input::SelectTab(d.PageControl1, d.TbSConsultaFechamento));
    TQuery& conferencia = *d.Q_ConferenciaFechamento;
    bool achou = false;
    for (conferencia.First(); !conferencia.Eof() && !achou; conferencia.Next())
      achou = conferencia.FieldByName("SEQUENCIAL_PRODUTO")->AsInteger() == 4 &&
              conferencia.FieldByName("ID_DESTINO_RECEPCAO_PRODUTO")->AsInteger() == 1;
    ASSERT_TRUE(achou);
    conferencia.Prior();
    bool mostrou = false;
    script.OnModalOnce("TF_OrdemRecebimentoDetalheFechamentoItem", [&](TCustomForm& f) {
      mostrou = true;
      auto& fechamento = dynamic_cast<Fechamento&>(f);
      EXPECT_EQ(fechamento.Owner(), &d);
      Verifica(fechamento);
      fechamento.Close();
    });
    input::Click(devolucao ? d.Btn_DetalheRecepcaoDev : d.Btn_DetalheRecepcao);
    EXPECT_TRUE(mostrou);
    EXPECT_EQ(d.FindComponent("F_OrdemRecebimentoDetalheFechamentoItem"), nullptr) << "released";
  }

  static std::vector<LinhaFechamento> Linhas(TQuery& q) {
    std::vector<LinhaFechamento> linhas;
    for (q.First(); !q.Eof(); q.Next())
      linhas.push_back({q.FieldByName("SEQUENCIA")->AsInteger(), q.FieldByName("ID_ITEM_RECEPCAO_PRODUTO")->AsInteger(),
                        q.FieldByName("PESO_TOTAL")->AsFloat(), q.FieldByName("QUANTIDADE_PC_TOTAL")->AsInteger(),
                        q.FieldByName("QUANTIDADE_CAIXA_TOTAL")->AsInteger(),
                        q.FieldByName("PESO_MEDIO_CAIXA")->AsFloat(), q.FieldByName("PESO_MEDIO_PECA")->AsFloat()});
    return linhas;
  }
};

TEST_F(DetalheItens, TheClosingViewListsOpenPalletsFirstWithEachPartsTotals) {
  BoxesOf509();
  AbreFechamento([](Fechamento& f) {
    TQuery& q = *f.Q_Item_Recepcao;
    EXPECT_EQ(f.Caption(), "Detalhe Ordem de Recebimento Produtos Recepcionados");
    // Received part: 60 kg in 3 boxes of one volume each; returned part: 9600 kg in 2 items.
    const std::vector<LinhaFechamento> linhas = Linhas(q);
    ASSERT_EQ(linhas.size(), 5u);
    std::vector<int> itens;
    for (const LinhaFechamento& l : linhas)
      itens.push_back(l.Item);
    EXPECT_THAT(itens, ElementsAre(801, 2, 803, 802, 1)) << "situation I first, then by descending key";
    for (const LinhaFechamento& l : linhas) {
      const bool recebido = l.Item > 100;
      EXPECT_EQ(l, (LinhaFechamento{l.Sequencia, l.Item, recebido ? 60.0 : 9600.0, recebido ? 3 : 2, recebido ? 3 : 2,
                                    recebido ? 20.0 : 4800.0, recebido ? 20.0 : 4800.0}));
    }
    std::vector<int> sequencias;
    for (const LinhaFechamento& l : linhas)
      sequencias.push_back(l.Sequencia);
    std::sort(sequencias.begin(), sequencias.end());
    EXPECT_THAT(sequencias, ElementsAre(1, 2, 3, 4, 5)) << "numbered before the sort";

    // The panel shows the current row's part, in the view's masks.
    q.First();
    EXPECT_EQ(f.DBText_Produto->Caption(), q.FieldByName("CODIGO_DESCRICAO_PRODUTO")->AsString());
    EXPECT_EQ(f.DBText_PesoTotal->Caption(), "60,000");
    EXPECT_EQ(f.DBText_QuantidadeCaixaTotal->Caption(), "3");
    q.Next();
    EXPECT_EQ(f.DBText_PesoTotal->Caption(), "9.600,000");
    EXPECT_EQ(f.DBText_PesoMedioVolume->Caption(), "4.800,000");
    EXPECT_FALSE(f.B_Novo->Visible());
    EXPECT_FALSE(f.B_Grava->Visible());
    EXPECT_FALSE(f.B_Altera->Visible());
  });
}

TEST_F(DetalheItens, AProductWithoutVolumesAveragesZero) {
  BoxesOf509();
  Run("UPDATE KELDA_VEN.PRODUTO SET APURACAO_QUANTIDADE_EXPEDIDA = 1 WHERE SEQUENCIAL_PRODUTO = 4");
  Run("UPDATE KELDA_VEN.ITEM_RECEPCAO_PRODUTO SET QUANTIDADE = 0 WHERE ID_RECEPCAO_PRODUTO = 509");
  AbreFechamento([](Fechamento& f) {
    TQuery& q = *f.Q_Item_Recepcao;
    for (const LinhaFechamento& l : Linhas(q)) {
      if (l.Item < 100)
        continue;
      EXPECT_EQ(l.Volumes, 0);
      EXPECT_DOUBLE_EQ(l.MedioVolume, 0) << "no division by zero volumes";
      EXPECT_DOUBLE_EQ(l.MedioCaixa, 20);
    }
    q.First();
    EXPECT_EQ(f.DBText_PesoMedioVolume->Caption(), "0,000");
  });
}

// The columns the company's parameters and the order's type show.
TEST_F(DetalheItens, ClosingColumnsFollowTheCompanysParametersAndTheOrdersType) {
  BoxesOf509();
  struct Caso {
    const char* Parametros;
    const char* Tipo;
    bool Validade, Lote, Sif, Etiqueta;
  } casos[] = {
      {"UTILIZA_DATA_VALIDADE_RECEPCAO = 1, UTILIZA_NUMERO_LOTE_RECEPCAO = 1, SOLICITA_SIF_COMPRA_PRODUTOS = 1, "
       "UTILIZA_LEITURA_ETQ_FORNECEDOR = 1",
       "D", true, true, false, true},
      {"SOLICITA_SIF_COMPRA_PRODUTOS = 1", "C", true, true, true, true},
      {"UTILIZA_DATA_VALIDADE_RECEPCAO = 0, UTILIZA_NUMERO_LOTE_RECEPCAO = 0, SOLICITA_SIF_COMPRA_PRODUTOS = 0, "
       "UTILIZA_LEITURA_ETQ_FORNECEDOR = 0",
       "C", false, false, false, false},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(std::string(caso.Parametros) + " / " + caso.Tipo);
    Run(std::string("UPDATE KELDA_VEN.PARAMETROS SET ") + caso.Parametros + " WHERE CODIGO_EMPRESA = 1");
    Run(std::string("UPDATE KELDA_VEN.RECEPCAO_PRODUTO SET TIPO_RECEPCAO = '") + caso.Tipo +
        "' WHERE ID_RECEPCAO_PRODUTO = 509");
    AbreFechamento([&](Fechamento& f) {
      TcxGridDBTableView& v = *f.View_ProdutosRecpcionados;
      EXPECT_EQ(v.GetColumnByFieldName("DATA_VALIDADE")->Visible(), caso.Validade);
      EXPECT_EQ(v.GetColumnByFieldName("NUMERO_LOTE")->Visible(), caso.Lote);
      EXPECT_EQ(v.GetColumnByFieldName("SIF")->Visible(), caso.Sif);
      EXPECT_EQ(v.GetColumnByFieldName("ETIQUETA_FORNECEDOR")->Visible(), caso.Etiqueta);
      EXPECT_FALSE(v.GetColumnByFieldName("QUANTIDADE_CAIXA")->Visible());
    });
  }
}

TEST_F(DetalheItens, TheConsistencyViewCountsExpectedBoxesThatWereNeverRead) {
  // 503's file announces boxes 88101 (read, 20.1 kg) and 88102 (not read); box 88199 was read but is not in
  // the file, and 88102 was read into another order.
  Run("INSERT INTO KELDA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, "
      "SEQUENCIAL_PRODUTO, NUMERO_CAIXA, QUANTIDADE, PESO) SELECT 811, 503, 1, '0000088199', 1, 18 FROM DUAL "
      "UNION ALL SELECT 812, 504, 1, '0000088102', 1, 19.9 FROM DUAL");
  D& d = Abre(503);
  ASSERT_TRUE(input::SelectTab(d.PageControl1, d.TbSConsistenciaLeitura));
  ASSERT_TRUE(d.Q_ConsistenciaLeitura->Locate("SEQUENCIAL_PRODUTO", Variant(1)));
  bool mostrou = false;
  script.OnModalOnce("TF_OrdemRecebimentoDetalheConsistenciaItem", [&](TCustomForm& f) {
    mostrou = true;
    auto& c = dynamic_cast<Consistencia&>(f);
    EXPECT_EQ(c.Caption(), "Detalhe Ordem de Recebimento Consistência Leitura");
    TQuery& q = *c.Q_Item_Recepcao;
    std::vector<std::string> caixas;
    for (q.First(); !q.Eof(); q.Next())
      caixas.push_back(q.FieldByName("NUMERO_CAIXA")->AsString() + " " + q.FieldByName("PESO_RECEPCAO")->DisplayText());
    EXPECT_THAT(caixas, ElementsAre("0000088101 20,100", "0000088102 ")) << "the unread box has empty readings";
    TcxDataSummary& rodape = c.View_ConsistenciaLeitura->DataController().Summary();
    std::vector<std::string> textos;
    for (std::size_t i = 0; i < rodape.FooterSummaryItems().size(); ++i)
      textos.push_back(rodape.FooterSummaryItems()[i].Column->FieldName() + "=" +
                       rodape.FooterSummaryTexts(static_cast<int>(i)));
    EXPECT_THAT(textos, ElementsAre("NUMERO_CAIXA=2", "PESO_CONSISTENCIA=40,000", "QUANTIDADE=2",
                                    "PESO_RECEPCAO=20,100", "QUANTIDADE_RECEPCAO=1"));
    EXPECT_EQ(c.DBText_Produto->Caption(), q.FieldByName("DESCRICAO_PRODUTO")->AsString());
    EXPECT_FALSE(c.Q_Parametros->Active());
    input::Click(c.B_Sair);
  });
  input::Click(d.btnDetalhesConsistenciaLeitura);
  EXPECT_TRUE(mostrou);
  EXPECT_EQ(d.FindComponent("F_OrdemRecebimentoDetalheConsistenciaItem"), nullptr) << "released";
}

} // namespace
