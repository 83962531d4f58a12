// The import screen's progress is the frame's own: a JSON file's structure pass steps once per object checked,
// and a layout text reader's record that fails leaves the status and the bar cleared.
#include "importacao_fixture.h"
#include "linhas.h"

#include "platform/vcl/comctrls.h"

#include <gmock/gmock.h>

using namespace kelda;
using namespace kelda::testing_receiving;

namespace {

class ImportacaoProgresso : public Importacao {
public:
  ImportacaoProgresso() : Importacao(Semente::Demo) {}
  void LayoutDoFornecedor(const std::string& formato, const std::vector<std::pair<std::string, std::string>>& campos) {
    Insere(session, LinhaLayout{.id = 971, .formato = formato, .campos = campos, .fornecedor = 202});
    Dados(202, 971);
  }

  // The bar and the status as the clerk sees them once the file is refused.
  struct TProgresso {
    int Posicao;
    int Maximo;
    std::string Status;
  };
  TProgresso Refusado(const std::string& caminho) {
    TProgresso visto{};
    NaTela(0, [&](TF_OrdemRecebimentoImportarProdutoDetalhe& tela) {
      Adiciona(tela, caminho);
      visto = {tela.pbProgresso->Position(), tela.pbProgresso->Max(), tela.lblStatus->Caption()};
    });
    return visto;
  }
};

TEST_F(ImportacaoProgresso, AJsonStructureRefusalLeavesTheBarAtTheObjectsChecked) {
  LayoutDoFornecedor("J", {{"NUMERO_CAIXA", "XXXXXXXXXX"}, {"CODIGO_PRODUTO", "XXXXX"}});
  // Four lines, the third object a member short: two objects were checked before it.
  const TProgresso visto = Refusado(
      Arquivo("P.JSON", {"[", R"({"c": "CX1", "p": "PIC10"},)", R"({"c": "CX2", "p": "PIC10"},)", R"({"c": "CX3"}])"}));
  EXPECT_EQ(visto.Maximo, 4);
  EXPECT_EQ(visto.Posicao, 2);
  EXPECT_EQ(visto.Status, "Verificando integridade da estrutura do arquivo...");
}

TEST_F(ImportacaoProgresso, ARecordATextReaderCannotReadClearsTheStatusAndTheBar) {
  LayoutDoFornecedor("P", {{"NUMERO_CAIXA", "XXXXXXXXXX"}, {"DATA_PRODUCAO", "DD/MM/YYYY"}});
  const TProgresso visto = Refusado(Arquivo("P.TXT", {"0000000001;01/12/2026", "Caixa;Producao"}));
  EXPECT_EQ(visto.Posicao, 0);
  EXPECT_EQ(visto.Status, "");
}

} // namespace
