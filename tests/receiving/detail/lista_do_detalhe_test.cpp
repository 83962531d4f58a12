// The detail form and the forms it opens work on the list that opened them, whatever list the global names.

#include "detalhe_fixture.h"

#include "platform/grid/cxgrid.h"
#include "platform/sys/scope.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/comctrls.h"
#include "platform/vcl/dbctrls.h"
#include "platform/vcl/input.h"
#include "receiving/detail/U_OrdemRecebimentoDetalheConsistenciaItem.h"

#include <gtest/gtest.h>

using namespace kelda;
using namespace kelda::testing_receiving;

namespace {

class DetalheNaDemo : public DetalheAberto {
public:
  DetalheNaDemo() : DetalheAberto(Semente::Demo) {}
};

TEST_F(DetalheNaDemo, TheDetailAndItsConsistencyFormReadTheListThatOpenedThemNotTheGlobal) {
  ScopedValue<TF_OrdemRecebimento*> semGlobal(F_OrdemRecebimento, nullptr);
  TF_OrdemRecebimentoDetalhe& d = Abre(503);
  EXPECT_EQ(&d.Lista(), static_cast<TListaOrdemRecebimento*>(form));
  // Shown in full: its controls on the opener's header, the situation coloured by the opener's bands.
  EXPECT_EQ(d.DBEdt_OrdemRecebimento->Text(), "503");
  EXPECT_EQ(d.DBText_SituacaoRecebimento->Color(), form->CorBanda("Ordem de Recebimento"));
  ASSERT_TRUE(d.Q_ConsistenciaLeitura->Active());

  ASSERT_TRUE(input::SelectTab(d.PageControl1, d.TbSConsistenciaLeitura));
  bool mostrou = false;
  script.OnModalOnce("TF_OrdemRecebimentoDetalheConsistenciaItem", [&](TCustomForm& f) {
    mostrou = true;
    auto& c = dynamic_cast<TF_OrdemRecebimentoDetalheConsistenciaItem&>(f);
    EXPECT_EQ(&c.Lista(), &d.Lista());
    const auto& bandas = c.View_ConsistenciaLeitura->Bands();
    ASSERT_EQ(bandas.size(), 3u);
    EXPECT_EQ(bandas[1].Color, form->CorBanda("Encerramento"));
    EXPECT_EQ(bandas[2].Color, form->CorBanda("Finalização"));
    input::Click(c.B_Sair);
  });
  input::Click(d.btnDetalhesConsistenciaLeitura);
  EXPECT_TRUE(mostrou);
}

} // namespace
