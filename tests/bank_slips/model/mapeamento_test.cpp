// The slip-registration field mapping: the five lists as the library loads them, and their release.

#include <gtest/gtest.h>

#include "bank_slips/model/U_MapeamentoDadosRegistraBoleto.h"

namespace kelda {
namespace {

// Loads the five global lists before each test and releases them after, so each test starts from a
// fresh load.
class Mapeamento : public ::testing::Test {
protected:
  void SetUp() override { InicializarMapeamentoRegistraBoleto(); }
  void TearDown() override { FinalizarMapeamentoRegistraBoleto(); }

  // Each list item carries its TDeDadosParaJSON as the attached object. The returned reference
  // stays owned by the list and is valid only until release.
  static const TDeDadosParaJSON& Entrada(const TStringList* ALista, int AIndice) {
    return *static_cast<const TDeDadosParaJSON*>(ALista->Objects(AIndice));
  }
};

TEST_F(Mapeamento, ListsAfterLoad) {
  ASSERT_NE(MapeamentoTitulo, nullptr);
  EXPECT_EQ(MapeamentoTitulo->Count(), 58);
  EXPECT_EQ(MapeamentoTipoImpressao->Count(), 1);
  EXPECT_EQ(MapeamentoCedente->Count(), 11);
  EXPECT_EQ(MapeamentoConta->Count(), 10);
  EXPECT_EQ(MapeamentoConvenio->Count(), 15);

  // Counts entries with no dataset column and entries whose JSON type is not text; the expected
  // totals pin the loaded table.
  int vazias = 0;
  int naoTexto = 0;
  for (int i = 0; i < MapeamentoTitulo->Count(); ++i) {
    const TDeDadosParaJSON& e = Entrada(MapeamentoTitulo, i);
    EXPECT_EQ((*MapeamentoTitulo)[i], e.NomeColunaDataSet) << "the key is the dataset column";
    EXPECT_FALSE(e.NomeColunaAPI.empty());
    vazias += e.NomeColunaDataSet.empty() ? 1 : 0;
    naoTexto += e.TipoDoCampoJSON != tpString ? 1 : 0;
  }
  EXPECT_EQ(vazias, 26);
  EXPECT_EQ(naoTexto, 1);

  // In this list entries are found by key, and the key is the dataset column name.
  const TDeDadosParaJSON& valor = Entrada(MapeamentoTitulo, MapeamentoTitulo->IndexOf("VALOR"));
  EXPECT_EQ(valor.NomeColunaAPI, "TituloValor");
  EXPECT_EQ(valor.TipoDoCampoJSON, tpMoney);
  EXPECT_EQ((*MapeamentoTitulo)[0], "LOCAL_PAGAMENTO");
  EXPECT_EQ(Entrada(MapeamentoTitulo, 11).NomeColunaAPI, "SacadoEnderecoComplemento");
  EXPECT_EQ((*MapeamentoTitulo)[11], "COMPLEMENTO_CEDENTE");
  EXPECT_EQ(Entrada(MapeamentoTitulo, 57).NomeColunaAPI, "TituloTipoCobranca");

  const TDeDadosParaJSON& impressao = Entrada(MapeamentoTipoImpressao, 0);
  EXPECT_EQ((*MapeamentoTipoImpressao)[0], "TIPO_IMPRESSAO_REGISTRABOLETO");
  EXPECT_EQ(impressao.NomeColunaAPI, "TipoImpressao");
  EXPECT_EQ(impressao.TipoDoCampoJSON, tpInteger);

  // In the agreement list IndexOf finds this key, while both column names in its entry are empty.
  const TDeDadosParaJSON& apiKey = Entrada(MapeamentoConvenio, MapeamentoConvenio->IndexOf("ConvenioApiKey"));
  EXPECT_TRUE(apiKey.NomeColunaDataSet.empty());
  EXPECT_TRUE(apiKey.NomeColunaAPI.empty());
  EXPECT_EQ(Entrada(MapeamentoConvenio, MapeamentoConvenio->IndexOf("ConvenioDensidaDeRemessa")).TipoDoCampoJSON,
            tpInteger);
  EXPECT_EQ(Entrada(MapeamentoConvenio, 14).TipoDoCampoJSON, tpBoolean);
  EXPECT_EQ((*MapeamentoConta)[8], "ContaValidacaoAtiva");
  EXPECT_EQ(Entrada(MapeamentoConta, 8).TipoDoCampoJSON, tpBoolean);
  EXPECT_EQ((*MapeamentoCedente)[10], "CedenteEmail");
}

// TearDown releases the lists again after this test's own release, so a second call on variables
// that are already null must pass.
TEST_F(Mapeamento, UnloadFreesEveryEntryAndEmptiesTheVariables) {
  // The sanitizer build proves every entry freed.
  FinalizarMapeamentoRegistraBoleto();
  for (TStringList* lista :
       {MapeamentoTitulo, MapeamentoTipoImpressao, MapeamentoCedente, MapeamentoConta, MapeamentoConvenio})
    EXPECT_EQ(lista, nullptr);
  // Releasing a null list is accepted and leaves the pointer null.
  TStringList* vazia = nullptr;
  LiberarMapeamento(vazia);
  EXPECT_EQ(vazia, nullptr);
}

} // namespace

} // namespace kelda
