#pragma once
// The traceability tab on a minimal host form: the list form's header dataset positioned on an order, the header
// controls the tab enables, and the tab built on a panel standing for TbSRastreabilidade.

#include "linhas.h"
#include "receiving_fixture.h"

#include "platform/db/data_source.h"
#include "platform/grid/cxgrid.h"
#include "platform/grid/grid_input.h"
#include "platform/sys/datetime.h"
#include "platform/sys/exceptions.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbctrls.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/input.h"
#include "platform/vcl/stdctrls.h"
#include "receiving/traceability/U_OrdemRecebimentoDetalheRastreabilidade.h"

#include <string>

namespace kelda::testing_receiving {

// Serra Alta's purchase 501 of finished products; Boa Vista's slaughter order 502 by the scale, traced by sequence
// and band for the EU habilitação, with its two programmed cuts, an entry form and four half carcasses typed in
// (two animals, the second's first half disqualified by a bruise).
class AbaRastreabilidade : public ListaOrdens {
public:
  AbaRastreabilidade() : ListaOrdens(Semente::Base) { InsereOrdensRastreabilidade(session); }
  void TearDown() override {
    FreeObject(host);
    host = nullptr;
    ListaOrdens::TearDown();
  }

  // The tab of the order, its dataset open and its controls enabled as the detail form shows it.
  void Monta(int ordem) {
    FreeObject(host);
    Posiciona(ordem);
    host = Create<TForm>(form);
    aba = new TPanel(host);
    aba->SetParent(host);
    chkUtiliza = new TDBCheckBox(host);
    chkUtiliza->SetParent(aba);
    chkUtiliza->SetDataSource(form->DS_MainTable);
    chkUtiliza->SetDataField("UTILIZA_RASTREABILIDADE_ABATE");
    painel = new TPanel(host);
    painel->SetParent(aba);
    chkSeqBanda = new TCheckBox(host);
    chkSeqBanda->SetParent(painel);
    cmbTipo = new TComboBox(host);
    cmbTipo->SetParent(aba);
    habilitacao = new TEdit(host);
    habilitacao->SetParent(painel);
    TRastreabilidadeHost h;
    h.Detalhe = host;
    h.Cabecalho = form->MainTable;
    h.Aba = aba;
    h.ChkUtilizaRastreabilidade = chkUtiliza;
    h.cmbTipoRastreabilidade = cmbTipo;
    h.ChkIdentificaSeqBanda = chkSeqBanda;
    h.Pnl_UtilizaRastreabilidade = painel;
    h.DBEdt_Habilitacao = habilitacao;
    h.GravaCabecalho = [this] {
      Lista().Post();
      Lista().Edit();
    };
    tab = new TOrdemRecebimentoDetalheRastreabilidade(host, h);
    chkUtiliza->OnClick = [this](TObject* s) { tab->ChkUtilizaRastreabilidadeClick(s); };
    host->Show();
    tab->AbreRastreabilidade();
    tab->HabilitaRastreabilidade(Lista().FieldByName("UTILIZA_RASTREABILIDADE_ABATE")->AsInteger() == 1);
  }

  TQuery& Q() const { return *tab->Q_RastreabilidadeAbate; }
  int Itens(int ordem) {
    return Value("SELECT COUNT(*) FROM KELDA_PCP.RECEPCAO_ITEM_RASTREADO WHERE ID_RECEPCAO_PRODUTO = " +
                 std::to_string(ordem))
        .AsInteger();
  }
  int ChavesExclusao() { return Value("SELECT COUNT(*) FROM KELDA.CLAUSULA_IN WHERE CHAVE = 99").AsInteger(); }
  // Imported pieces of the order, as a spreadsheet leaves them (no sex: they could not pass the row checks).
  void Importados(int ordem, std::initializer_list<int> sequencias) {
    int chave = 900;
    for (int sequencia : sequencias)
      Run("INSERT INTO KELDA_PCP.RECEPCAO_ITEM_RASTREADO (ID_RECEPCAO_ITEM_RASTREADO, ID_RECEPCAO_PRODUTO, "
          "SEQUENCIA_ABATE, BANDA, SEQUENCIAL_PRODUTO, SIF, DATA_ABATE, ID_ESPECIE, ORIGEM) VALUES (" +
          std::to_string(chave++ + sequencia) + ", " + std::to_string(ordem) + ", " + std::to_string(sequencia) +
          ", 1, 5, 3456, TRUNC(SYSDATE) - 2, 1, 'I')");
  }

  // The four typed half carcasses of the demo's order 502, keys 1 to 4.
  void Manuais502() {
    Run("INSERT INTO KELDA_PCP.RECEPCAO_ITEM_RASTREADO (ID_RECEPCAO_ITEM_RASTREADO, ID_RECEPCAO_PRODUTO, "
        "SEQUENCIA_ABATE, BANDA, SEQUENCIAL_PRODUTO, SIF, DATA_ABATE, ID_ESPECIE, SEXO, ORIGEM) "
        "SELECT 1, 502, 1, 1, 5, 3456, TRUNC(SYSDATE) - 2, 1, 'M', 'M' FROM DUAL "
        "UNION ALL SELECT 2, 502, 1, 2, 5, 3456, TRUNC(SYSDATE) - 2, 1, 'M', 'M' FROM DUAL "
        "UNION ALL SELECT 3, 502, 2, 1, 5, 3456, TRUNC(SYSDATE) - 2, 2, 'F', 'M' FROM DUAL "
        "UNION ALL SELECT 4, 502, 2, 2, 5, 3456, TRUNC(SYSDATE) - 2, 2, 'F', 'M' FROM DUAL");
  }

  TForm* host = nullptr;
  TPanel* aba = nullptr;
  TDBCheckBox* chkUtiliza = nullptr;
  TPanel* painel = nullptr;
  TCheckBox* chkSeqBanda = nullptr;
  TComboBox* cmbTipo = nullptr;
  TEdit* habilitacao = nullptr;
  TOrdemRecebimentoDetalheRastreabilidade* tab = nullptr;
};

} // namespace kelda::testing_receiving
