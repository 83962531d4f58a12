// "kelda-host receiving --scenario" run as the program itself on a fresh demo plant: the receiving walked end to
// end leaves the order closed with its boxes, its pallets with one ZPL job each in the spool folder, and a
// pre-receiving report that opens; a step that fails ends the walk with its error.

#include "host_program.h"

#include <gmock/gmock.h>

#include <algorithm>

using namespace kelda;
using namespace kelda::testing_host_tool;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

class ScenarioCommand : public HostProgram {
protected:
  ScenarioCommand() : HostProgram("scenario") { InitDemo(); }

  Outcome Scenario(const std::string& name) {
    return Host({"receiving", "--db", Db(), "--scenario", name, "--out", Out()});
  }
  Variant Value(const std::string& sql) const {
    Session session(Db());
    return session.QueryValue(sql);
  }
};

// Both scenarios on one plant: the supplier's file in the ERP's format and in a layout of the supplier's own.
TEST_F(ScenarioCommand, EachOrderEndsClosedWithItsBoxesPalletsAndLabels) {
  struct Caso {
    const char* nome;
    const char* nota;
    const char* caixas; // count and weight received
    int pallets;
  };
  const Caso casos[] = {{"serra-alta", "45880", "4/80", 2}, {"campo-largo", "31250", "6/120", 1}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const int ultimoPallet = Value("SELECT NVL(MAX(ID_PALLET), 0) FROM KELDA_PCP.PALLET").AsInteger();
    const Outcome run = Scenario(c.nome);
    ASSERT_EQ(run.Code, 0) << run.Out << run.Err;
    EXPECT_THAT(run.Err, Not(HasSubstr("kelda-host:")));
    EXPECT_THAT(run.Out, HasSubstr("\n9. the pre-receiving report: 1 page(s) in "));
    // Both suppliers receive by their file alone: the screen offers no release, the close releases.
    EXPECT_THAT(run.Out, Not(HasSubstr("released for the reception")));
    const int ordem = Value("SELECT MAX(ID_RECEPCAO_PRODUTO) FROM KELDA_VEN.RECEPCAO_PRODUTO").AsInteger();
    const std::string onde = " WHERE ID_RECEPCAO_PRODUTO = " + std::to_string(ordem);
    EXPECT_EQ(Value("SELECT NUMERO_NOTA_ENTRADA || '/' || LIBERADA_RECEPCAO || '/' || "
                    "NVL2(DATA_ENCERRAMENTO, 'E', '-') FROM KELDA_VEN.RECEPCAO_PRODUTO" +
                    onde)
                  .AsString(),
              std::string(c.nota) + "/1/E");
    EXPECT_EQ(Value("SELECT COUNT(*) || '/' || SUM(PESO) FROM KELDA_VEN.ITEM_RECEPCAO_PRODUTO" + onde).AsString(),
              c.caixas);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM KELDA_PCP.PALLET WHERE ORIGEM = 'E' AND ID_PALLET > " +
                    std::to_string(ultimoPallet))
                  .AsInteger(),
              c.pallets);
    EXPECT_EQ(PdfPages(fs::path(Out()) / ("pre-recebimento-" + std::to_string(ordem) + ".pdf")), 1);
  }
  // A second walk on the same plant is refused before anything changes, naming the order that received the NF-e.
  const std::string antes =
      Value("SELECT COUNT(*) || '/' || MAX(ID_RECEPCAO_PRODUTO) FROM KELDA_VEN.RECEPCAO_PRODUTO").AsString();
  const Outcome segunda = Scenario("serra-alta");
  EXPECT_EQ(segunda.Code, 1) << segunda.Out << segunda.Err;
  EXPECT_THAT(segunda.Err, ::testing::StartsWith("kelda-host: cenário serra-alta: a sua NF-e já foi recebida na "
                                                 "ordem "));
  EXPECT_THAT(segunda.Err, HasSubstr("nada foi alterado"));
  EXPECT_EQ(segunda.Out, "");
  EXPECT_EQ(Value("SELECT COUNT(*) || '/' || MAX(ID_RECEPCAO_PRODUTO) FROM KELDA_VEN.RECEPCAO_PRODUTO").AsString(),
            antes);
  // One ZPL job in the spool folder for every pallet, naming it.
  std::vector<std::string> trabalhos;
  for (const auto& e : fs::directory_iterator(fs::path(Out()) / "spool" / "Etiquetas Recepcao"))
    trabalhos.push_back(ReadFile(e.path()));
  const int pallets = Value("SELECT COUNT(*) FROM KELDA_PCP.PALLET WHERE ORIGEM = 'E'").AsInteger();
  ASSERT_EQ(static_cast<int>(trabalhos.size()), pallets);
  for (const std::string& trabalho : trabalhos) {
    EXPECT_TRUE(trabalho.starts_with("^XA") && trabalho.ends_with("^XZ\r\n")) << trabalho;
    EXPECT_THAT(trabalho, HasSubstr("^FD1001 - PICANHA BOVINA RESFRIADA^FS"));
  }
  for (int i = 1; i <= pallets; ++i) {
    const std::string id = Value("SELECT ID_PALLET FROM (SELECT ID_PALLET, ROWNUM N FROM (SELECT ID_PALLET FROM "
                                 "KELDA_PCP.PALLET WHERE ORIGEM = 'E' ORDER BY ID_PALLET)) WHERE N = " +
                                 std::to_string(i))
                               .AsString();
    EXPECT_EQ(
        std::count_if(trabalhos.begin(), trabalhos.end(),
                      [&](const std::string& t) { return t.find("^FDPALLET " + id + "^FS") != std::string::npos; }),
        1)
        << id;
  }
}

TEST_F(ScenarioCommand, AFailedStepEndsTheWalkWithItsError) {
  Sql("UPDATE KELDA_MAT.NOTA_ENTRADA SET SITUACAO = 'F' WHERE SEQUENCIAL_NOTA_ENTRADA = 806");
  const Outcome run = Scenario("serra-alta");
  EXPECT_EQ(run.Code, 1);
  EXPECT_THAT(run.Out, HasSubstr("\n2. a new order for the supplier's NF-e: failed\n"));
  EXPECT_EQ(run.Err,
            "kelda-host: etapa 2: Documento Inválido! Nota Entrada informada já está Fechada. Por favor, verifique!\n");
  EXPECT_EQ(Value("SELECT COUNT(*) FROM KELDA_VEN.RECEPCAO_PRODUTO WHERE NUMERO_NOTA_ENTRADA = 45880").AsInteger(), 0);

  ExpectRefusals({"receiving", "--db", Db()},
                 {{{"--scenario", "nenhum", "--out", Out()}, 2, "kelda-host: não há cenário 'nenhum' (há "},
                  {{"--scenario", "serra-alta"}, 2, "kelda-host: receiving --scenario NAME precisa de --out DIR"}},
                 fs::path(Out()) / "nada");
}

} // namespace
