// A save refused because another session holds the writer's turn (ORA-00054, on a database on disk, the clerk's
// writer wait short): the detail form's header is left as it was before the press, in edit with what the clerk typed
// and nothing of it taken for a change waiting in the cache, so that leaving the form asks nothing when the clerk
// changed nothing, and asks when the clerk did.

#include "erp/demo/demo.h"
#include "erp/schema/schema.h"
#include "framework/U_Erro.h"
#include "host/U_Biblioteca.h"
#include "lista_no_disco.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/engine/session.h"
#include "platform/vcl/application.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/input.h"
#include "platform/vcl/stdctrls.h"
#include "receiving/detail/U_OrdemRecebimentoDetalhe.h"
#include "receiving/orders/U_OrdemRecebimento.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace kelda {
namespace {

using ::testing::HasSubstr;

// The demo plant on disk, the list shown; another clerk's session on the same folder.
class GravacaoRecusada : public ListaNoDisco {
protected:
  GravacaoRecusada() : ListaNoDisco("gravacao_recusada", 50) {}

  // The order opened by "&Altera", the press made while the other clerk holds the writer's turn, then "&Sair".
  void NaOrdem(int ordem, const std::function<void(TF_OrdemRecebimentoDetalhe&)>& prensa) {
    TF_OrdemRecebimento& lista = *F_OrdemRecebimento;
    ASSERT_TRUE(lista.MainTable->Locate("ID_RECEPCAO_PRODUTO", Variant(ordem)));
    bool aberto = false;
    script.OnModalOnce("TF_OrdemRecebimentoDetalhe", [&](TCustomForm& f) {
      aberto = true;
      auto& detalhe = dynamic_cast<TF_OrdemRecebimentoDetalhe&>(f);
      outro->StartTransaction();
      outro->Execute("UPDATE KELDA_VEN.RECEPCAO_PRODUTO SET OBSERVACAO = OBSERVACAO WHERE ID_RECEPCAO_PRODUTO = 501");
      prensa(detalhe);
      outro->Rollback();
      ASSERT_EQ(erros.size(), 1u);
      EXPECT_THAT(erros.front(), HasSubstr("outra sessão está gravando"));
      input::Click(detalhe.B_Sair);
      EXPECT_NE(f.ModalResult(), mrNone) << "the form stayed open";
    });
    lista.B_AlteraClick(lista.B_Altera);
    EXPECT_TRUE(aberto);
  }
  std::string DaOrdem(int ordem, const char* coluna) {
    const Variant v =
        session->QueryValue(std::string("SELECT ") + coluna +
                            " FROM KELDA_VEN.RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO = " + std::to_string(ordem));
    return v.IsNullOrEmpty() ? "" : v.AsString();
  }
};

TEST_F(GravacaoRecusada, AReleaseRefusedLeavesTheHeaderAsItWasAndLeavingAsksNothing) {
  const std::string antes = DaOrdem(502, "OBSERVACAO");
  NaOrdem(502, [&](TF_OrdemRecebimentoDetalhe& d) {
    ASSERT_EQ(d.B_LiberarRecepcao->Caption(), "&Liberar Recepção");
    input::Click(d.B_LiberarRecepcao); // the header in edit is saved first: refused before the question
    TQuery& cabecalho = *d.MainTable;
    EXPECT_EQ(cabecalho.State(), dsEdit);
    EXPECT_FALSE(cabecalho.UpdatesPending());
    EXPECT_EQ(cabecalho.FieldByName("LIBERADA_RECEPCAO")->AsString(), "0");
    EXPECT_TRUE(cabecalho.FieldByName("DATA_LIBERACAO_RECEPCAO")->IsNull());
    EXPECT_EQ(d.B_LiberarRecepcao->Caption(), "&Liberar Recepção");
  });
  EXPECT_EQ(script.PendingAnswers(), 0u);
  EXPECT_EQ(DaOrdem(502, "LIBERADA_RECEPCAO"), "0");
  EXPECT_EQ(DaOrdem(502, "OBSERVACAO"), antes);
}

// What the clerk typed before the press stays typed, and leaving asks whether to save it.
TEST_F(GravacaoRecusada, ASaveRefusedKeepsWhatTheClerkTypedAndLeavingAsks) {
  NaOrdem(502, [&](TF_OrdemRecebimentoDetalhe& d) {
    TQuery& cabecalho = *d.MainTable;
    cabecalho.FieldByName("OBSERVACAO")->SetAsString("DIGITADA PELO CONFERENTE");
    input::Click(d.B_LiberarRecepcao);
    EXPECT_EQ(cabecalho.State(), dsEdit);
    EXPECT_FALSE(cabecalho.UpdatesPending());
    EXPECT_EQ(cabecalho.FieldByName("OBSERVACAO")->AsString(), "DIGITADA PELO CONFERENTE");
    EXPECT_EQ(cabecalho.FieldByName("LIBERADA_RECEPCAO")->AsString(), "0");
    script.Answer(mrNo, "Dados alterados. Deseja gravar o registro?");
  });
  EXPECT_EQ(script.PendingAnswers(), 0u);
  EXPECT_EQ(DaOrdem(502, "LIBERADA_RECEPCAO"), "0");
  EXPECT_NE(DaOrdem(502, "OBSERVACAO"), "DIGITADA PELO CONFERENTE");
}

} // namespace
} // namespace kelda
