// "&Importar Itens" of the detail form and the bulk generation it opens: the product lines of the order's NF-e
// (incoming or outgoing) or return bulletin, one programmed item each from the template, all in one
// transaction.

#include "detalhe_fixture.h"

#include "platform/db/fields.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/input.h"

#include <gmock/gmock.h>

using namespace kelda;
using namespace kelda::testing_receiving;

namespace {

using D = TF_OrdemRecebimentoDetalhe;

class ImportarItens : public DetalheAberto {
public:
  int Programados(int ordem) {
    return Conta("SELECT COUNT(*) FROM KELDA_VEN.RECEPCAO_ITEM_PROGRAMADO WHERE ID_RECEPCAO_PRODUTO = " +
                 std::to_string(ordem));
  }
  // Clicks the button of the order's kind (the returns tab's twin for type D).
  void Clica(D& d) {
    if (Campo("TIPO_RECEPCAO") == "D") {
      input::Click(d.btnImportarItensDev);
    } else {
      input::Click(d.btnImportarItens);
    }
  }
};

TEST_F(ImportarItens, StopsWithAWarningWhenTheOrderNamesNoLines) {
  struct Caso {
    int Ordem;
    const char* Preparo;
    const char* Mensagem;
  } casos[] = {
      {501, "UPDATE KELDA_VEN.RECEPCAO_PRODUTO SET CHAVE_ACESSO_NFE = NULL WHERE ID_RECEPCAO_PRODUTO = 501",
       "Atenção! É Necessário informar a chave de acesso! "},
      // A well-formed key of no invoice, incoming or outgoing.
      {501,
       "UPDATE KELDA_VEN.RECEPCAO_PRODUTO SET CHAVE_ACESSO_NFE = '43261256789012000143550010000458991104589920' "
       "WHERE ID_RECEPCAO_PRODUTO = 501",
       "Atenção! Não foi encontrado a NF para essa chave de Acesso! "},
      // The return's bulletin lists no item.
      {508, "UPDATE KELDA_VEN.LOTE_DEVOLUCAO SET ID_BOLETIM_OCORRENCIA_DEV = 34 WHERE ID_LOTE_DEVOLUCAO = 1",
       "Atenção! Não foi encontrado itens para o Boletim de Ocorrência informado! "},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.Mensagem);
    Run(caso.Preparo);
    const int antes = Programados(caso.Ordem);
    D& d = Abre(caso.Ordem);
    d.btnImportarItens->SetEnabled(true);
    d.btnImportarItensDev->SetEnabled(true);
    script.Answer(IDOK, caso.Mensagem);
    Clica(d);
    ASSERT_FALSE(script.Dialogs().empty());
    EXPECT_EQ(script.Dialogs().back().Text, caso.Mensagem);
    EXPECT_EQ(script.Dialogs().back().Type, mtWarning);
    EXPECT_THAT(script.ModalForms(), ::testing::IsEmpty());
    EXPECT_EQ(Programados(caso.Ordem), antes);
  }
}

} // namespace
