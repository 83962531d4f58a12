/*
 * Tests the edibility check of an order's products and the marking of input batches with the
 * certificate's document kind and number, on a seeded session holding a load of three orders. Each
 * test first chooses its orders. It either makes the host's report a single order and product row
 * with Linha, or fills key list 0 of KELDA.CLAUSULA_IN. It then calls the routine under test.
 * Results are read back in one of two ways: the batches' concatenated document column, through
 * Documentos or Marcados, or the SQL text and parameters the session traced after a Marca()
 * position. Dialogs go through script, which answers the ones a test has scripted and records
 * every one shown.
 */
#include "framework/U_RotinasBanco.h"
#include "printing/certificates/U_MarcacaoLotes.h"
#include "printing/certificates/U_VerificaProdutos.h"
#include "tests/printing/host_certificado.h"
#include "tests/printing/pedidos.h"

#include <gtest/gtest.h>

#include <map>

using namespace kelda;
using namespace kelda::testing_printing;

namespace {

// Puts "\n" only between lines and none after the last, so the result matches multi-line SQL
// exactly as the routines send it. For example, {"A", "B"} gives "A\nB", and an empty list gives
// "".
std::string Juntas(std::initializer_list<const char*> linhas) {
  std::string texto;
  for (const char* linha : linhas)
    texto += (texto.empty() ? "" : "\n") + std::string(linha);
  return texto;
}

// The load of three orders: 5001 (edible, batches 901 and 902 of the head office), 5002 (edible; batch 903 of
// the head office, 904 of the branch and 905 of an outside plant) and 5003 (inedible, no batches).
class Lotes : public HostCertificado {
protected:
  // The seed has to come before the load, since the orders refer to seeded rows. Certificate
  // number 4711 is the document number every marked batch is expected to carry.
  Lotes() {
    erp::SeedBase(erp.session);
    InsereCargaDeTresPedidos(erp.session);
    form->NumeroCertificado = 4711;
  }

  // Replaces the report with a single row, whose order and product become the routines' bind
  // parameters.
  void Linha(int pedido, int produto) {
    Relatorio({{{"SEQUENCIAL_PEDIDO", std::to_string(pedido)}, {"SEQUENCIAL_PRODUTO", std::to_string(produto)}}});
  }

  // Document kind and number of each batch; "" for a batch never marked.
  std::map<int, std::string> Documentos() {
    std::map<int, std::string> documentos;
    TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    q.SQL()->Add("SELECT ID_LOTE_ENTRADA, TIPO_DOCUMENTO || NUMERO_DOCUMENTO DOCUMENTO FROM KELDA_PCP.LOTE_ENTRADA");
    // Keyed by batch id, so a test can index a batch directly. Indexing an id that has no row
    // inserts "".
    for (q.Open(); !q.Eof(); q.Next())
      documentos[q.FieldByName("ID_LOTE_ENTRADA")->AsInteger()] = q.FieldByName("DOCUMENTO")->AsString();
    return documentos;
  }
  // The batches that carry a document; every other batch of the plant carries none.
  std::map<int, std::string> Marcados() {
    std::map<int, std::string> marcados;
    for (const auto& [lote, documento] : Documentos())
      if (!documento.empty())
        marcados[lote] = documento;
    return marcados;
  }

  // Records each dialog the routines show. A test that scripts no answer expects no dialog at all.
  TInteractionScript script;
};

// --- product check ------------------------------------------------------------------------------------------

TEST_F(Lotes, TheOrderCheckGivesTheFirstEdibilityFlag) {
  Linha(5001, 1);
  // Marca returns the trace position before the call, so Enviados(marca).at(0) is the first
  // statement the call sends.
  const std::size_t marca = Marca();
  // Order 5001 is edible, so the first distinct flag is 1.
  EXPECT_EQ(VerificaProdutosPedido(*form), 1);
  EXPECT_EQ(Enviados(marca).at(0),
            Juntas({"SELECT DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL ", "  FROM KELDA_MAT.NOTA_SAIDA NOTA ",
                    "     , KELDA_VEN.ITEM_SAIDA_PRODUTO ITEM ", "     , KELDA_VEN.PRODUTO PROD",
                    " WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA",
                    "   AND ITEM.SEQUENCIAL_PRODUTO    = PROD.SEQUENCIAL_PRODUTO ",
                    "   AND NOTA.SEQUENCIAL_PEDIDO     = :SEQUENCIAL_PEDIDO"}));
  // Order 5003 is inedible, so the flag returned is 0.
  Linha(5003, 4);
  const std::size_t segunda = Marca();
  EXPECT_EQ(VerificaProdutosPedido(*form, "/*PRG# 8273*/"), 0);
  // The tag passed in is placed right after SELECT. Only the first 64 characters of the statement
  // are compared.
  EXPECT_EQ(Enviados(segunda).at(0).substr(0, 64), "SELECT /*PRG# 8273*/ DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL ");
  EXPECT_TRUE(script.Dialogs().empty());
}

TEST_F(Lotes, AnOrderWithoutInvoicedProductsShowsTheMessageAndAbortsSilently) {
  // Order 5009 has no outgoing invoice, so the check's join finds no product.
  erp.Run("INSERT INTO KELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO) VALUES (5009, 1, 1)");
  Linha(5009, 1);
  // The answer is scripted before the call, because the routine shows the error and then raises
  // EAbort.
  script.Answer(mrOk, "Não há produtos para imprimir!");
  EXPECT_THROW(VerificaProdutosPedido(*form), EAbort);
  ASSERT_EQ(script.Dialogs().size(), 1u);
  const DialogRecord& d = script.Dialogs()[0];
  EXPECT_EQ(d.Kind, DialogKind::MessageDlg);
  EXPECT_EQ(d.Type, mtError);
  EXPECT_EQ(d.Buttons, (TMsgDlgButtons{mbOK}));
  EXPECT_EQ(d.Text, "Não há produtos para imprimir!");
}

TEST_F(Lotes, TheKeyListCheckCoversEveryOrderOfThePrint) {
  // Key list 0 holds only the inedible order, so the check over the list returns 0.
  InsereClausulaIn(0, 5003);
  const std::size_t marca = Marca();
  EXPECT_EQ(VerificaProdutosClausulaIn(), 0);
  EXPECT_EQ(Enviados(marca).at(0),
            Juntas({"SELECT /*PRG#8641*/ DISTINCT NVL(PROD.COMESTIVEL, 0) COMESTIVEL ",
                    "  FROM KELDA_MAT.NOTA_SAIDA         NOTA,", "       KELDA_VEN.ITEM_SAIDA_PRODUTO ITEM,",
                    "       KELDA_VEN.PRODUTO            PROD",
                    " WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA",
                    "   AND ITEM.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO",
                    "   AND NOTA.SEQUENCIAL_PEDIDO in (SELECT NUMERO FROM KELDA.CLAUSULA_IN WHERE CHAVE=0)"}));
  // The list now holds 5003 and 5001. The check finds products, so it shows no message and accepts
  // a caller's tag.
  InsereClausulaIn(0, 5001);
  EXPECT_NO_THROW(VerificaProdutosClausulaIn("/*PRG#8936*/"));

  // Clearing key 0 first leaves only order 6000, which has no invoiced products, so the message
  // and EAbort follow.
  LimpaClausulaIn(0);
  InsereClausulaIn(0, 6000);
  script.Answer(mrOk, "Não há produtos para imprimir!");
  EXPECT_THROW(VerificaProdutosClausulaIn(), EAbort);
  EXPECT_EQ(script.Dialogs().size(), 1u);
}

// --- batch marking ------------------------------------------------------------------------------------------

TEST_F(Lotes, PerOrderAndProductMarksOnlyTheBatchesOfTheOrdersCompany) {
  // Orders of the head office (S.I.F. 1234): the second product's batches came from the branch and from an
  // outside plant.
  Insere(erp.session, LinhaPedido{.pedido = 6002,
                                  .itens = {{.produto = 2, .lotes = {{971}}},
                                            {.produto = 3, .lotes = {{972, "4321"}, {973, "9876"}}}}});
  Insere(erp.session,
         LinhaPedido{.pedido = 6003, .itens = {{.produto = 1, .lotes = {{974}}}, {.produto = 2, .lotes = {{975}}}}});
  // Only batch 971 is marked. Batches 972 and 973 carry the S.I.F. of other plants, and the block
  // joins on TO_CHAR(E.SIF) = LE.CODIGO_SIF of the order's company.
  Linha(6002, 2);
  MarcaLotesPedidoProduto(*form);
  Linha(6002, 3);
  MarcaLotesPedidoProduto(*form);
  EXPECT_EQ(Marcados(), (std::map<int, std::string>{{971, "C4711"}}));

  // The kind and number are read from the form at each call. Batch 974 gets G88 and 975 gets C88,
  // while 971 keeps C4711, because each call touches only its own order and product.
  form->AdrockRadioGroup1->SetItemIndex(0); // "Guia de Trânsito"
  form->NumeroCertificado = 88;
  Linha(6003, 1);
  MarcaLotesPedidoProduto(*form);
  form->AdrockRadioGroup1->SetItemIndex(2); // "Certificado Adicional"
  Linha(6003, 2);
  MarcaLotesPedidoProduto(*form);
  EXPECT_EQ(Marcados(), (std::map<int, std::string>{{971, "C4711"}, {974, "G88"}, {975, "C88"}}));
}

TEST_F(Lotes, TheMarkingFollowsTheSifOfEachOrdersOwnCompany) {
  // An order of the branch (S.I.F. 4321) with a batch of its own and one of the head office.
  Insere(erp.session,
         LinhaPedido{.pedido = 6001, .empresa = 2, .itens = {{.produto = 3, .lotes = {{961, "4321"}, {962}}}}});
  // Order 6001 belongs to company 2 (S.I.F. 4321). Its batch 961 carries 4321 and is marked. Batch
  // 962 has the default S.I.F. and is not marked.
  InsereClausulaIn(0, 6001);
  InsereClausulaIn(0, 5002);
  MarcaLotesClausulaIn(*form);
  auto documentos = Documentos();
  EXPECT_EQ(documentos[961], "C4711");
  EXPECT_EQ(documentos[962], "");
  EXPECT_EQ(documentos[903], "C4711");
  EXPECT_EQ(documentos[904], "") << "the branch's S.I.F. does not count for an order of the head office";
}

// All three orders are marked by one block. Order 5003 has no batches, and 904 and 905 belong to
// other plants, so only 901 to 903 get G4711.
TEST_F(Lotes, TheKeyListFormMarksEveryOrderOfThePrintAtOnce) {
  InsereClausulaIn(0, 5001);
  InsereClausulaIn(0, 5002);
  InsereClausulaIn(0, 5003);
  // Index 0 gives kind G.
  form->AdrockRadioGroup1->SetItemIndex(0);
  const std::size_t marca = Marca();
  MarcaLotesClausulaIn(*form);
  EXPECT_EQ(Marcados(), (std::map<int, std::string>{{901, "G4711"}, {902, "G4711"}, {903, "G4711"}}));
  // The key-list block is the traced entry at the mark. Its SELECT carries no tag.
  const auto& entrada = erp.session.Trace().at(marca);
  EXPECT_EQ(
      *entrada.Sql,
      Juntas({"BEGIN",
              "FOR REG IN (SELECT LE.ID_LOTE_ENTRADA",
              "              FROM KELDA_FIS.EMPRESA E,",
              "                   KELDA_VEN.PEDIDO P,",
              "                   KELDA_VEN.ITEM_PEDIDO IP,",
              "                   KELDA_VEN.ITEM_PEDIDO_LOTE IPL,",
              "                   KELDA_PCP.LOTE_ENTRADA LE",
              "             WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA",
              "               AND P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO",
              "               AND IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO",
              "               AND IPL.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE",
              "               AND TO_CHAR(E.SIF) = LE.CODIGO_SIF",
              "               AND IP.SEQUENCIAL_PEDIDO IN (select numero from kelda.clausula_in where chave = 0))",
              " LOOP",
              "   UPDATE KELDA_PCP.LOTE_ENTRADA",
              "      SET TIPO_DOCUMENTO = :TIPO_DOCUMENTO,",
              "          NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO",
              "    WHERE ID_LOTE_ENTRADA = REG.ID_LOTE_ENTRADA;",
              " END LOOP;",
              "END;"}));
  // Parameters are listed in binding order. The kind is bound as a quoted string and the number is
  // not.
  EXPECT_EQ(entrada.Params(), (std::vector<std::pair<std::string, std::string>>{{"TIPO_DOCUMENTO", "'G'"},
                                                                                {"NUMERO_DOCUMENTO", "4711"}}));
}

// The per-order block filters by both order and product.
TEST_F(Lotes, ThePerOrderBlockIsTheQuotedOneWithItsTags) {
  Linha(5001, 1);
  std::size_t marca = Marca();
  MarcaLotesPedidoProduto(*form);
  const std::string bloco = *erp.session.Trace().at(marca).Sql;
  EXPECT_EQ(bloco, Juntas({"BEGIN",
                           "FOR REG IN (SELECT /*PRG# 6111*/ LE.ID_LOTE_ENTRADA",
                           "              FROM KELDA_FIS.EMPRESA E,",
                           "                   KELDA_VEN.PEDIDO P,",
                           "                   KELDA_VEN.ITEM_PEDIDO IP,",
                           "                   KELDA_VEN.ITEM_PEDIDO_LOTE IPL,",
                           "                   KELDA_PCP.LOTE_ENTRADA LE",
                           "             WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA",
                           "               AND P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO",
                           "               AND IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO",
                           "               AND IPL.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE",
                           "               AND TO_CHAR(E.SIF) = LE.CODIGO_SIF",
                           "               AND IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
                           "               AND IP.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO)",
                           " LOOP",
                           "   UPDATE KELDA_PCP.LOTE_ENTRADA",
                           "      SET TIPO_DOCUMENTO = :TIPO_DOCUMENTO,",
                           "          NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO",
                           "    WHERE ID_LOTE_ENTRADA = REG.ID_LOTE_ENTRADA;",
                           " END LOOP;",
                           "END;"}));
  EXPECT_EQ(erp.session.Trace().at(marca).Params(),
            (std::vector<std::pair<std::string, std::string>>{{"SEQUENCIAL_PEDIDO", "5001"},
                                                              {"SEQUENCIAL_PRODUTO", "1"},
                                                              {"TIPO_DOCUMENTO", "'C'"},
                                                              {"NUMERO_DOCUMENTO", "4711"}}));

  marca = Marca();
  // The first argument replaces the SELECT tag and the second adds one after UPDATE.
  MarcaLotesPedidoProduto(*form, "/*PRG# 8274*/", "/*PRG# 8274*/");
  const std::string tagged = *erp.session.Trace().at(marca).Sql;
  EXPECT_NE(tagged.find("\nFOR REG IN (SELECT /*PRG# 8274*/ LE.ID_LOTE_ENTRADA\n"), std::string::npos);
  EXPECT_NE(tagged.find("\n   UPDATE /*PRG# 8274*/ KELDA_PCP.LOTE_ENTRADA\n"), std::string::npos);
  marca = Marca();
  // An empty SELECT tag removes the tag entirely, with no extra blank left behind.
  MarcaLotesPedidoProduto(*form, "");
  EXPECT_NE(erp.session.Trace().at(marca).Sql->find("\nFOR REG IN (SELECT LE.ID_LOTE_ENTRADA\n"), std::string::npos);
}

TEST_F(Lotes, AFailingBlockReachesTheCallerAndEarlierMarksStay) {
  Linha(5001, 1);
  MarcaLotesPedidoProduto(*form);
  // Dropping the batch link table makes the next block fail when it runs.
  erp.Run("DROP TABLE KELDA_VEN.ITEM_PEDIDO_LOTE");
  Linha(5001, 2);
  EXPECT_THROW(MarcaLotesPedidoProduto(*form), EDatabaseError);
  // Batch 901, marked by the earlier successful call, still holds its document after the later
  // failure.
  EXPECT_EQ(Documentos()[901], "C4711");
}

} // namespace
