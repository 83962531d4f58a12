// "kelda-host certificate" run as the program itself on the demo plant: the host's form prepared for the
// orders, the shared data blocks on its report, the pages written as text and PDF.

#include "tests/host_tool/host_program.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kelda;
using namespace kelda::testing_host_tool;
using ::testing::HasSubstr;

namespace {

class CertificateCommand : public HostProgram {
protected:
  CertificateCommand() : HostProgram("certificate") {}

  Outcome Certificate(const std::string& orders) const {
    return Host({"certificate", "--db", Db(), "--orders", orders, "--out", Out()});
  }
  std::vector<Page> PrintedPages() const { return Pages(ReadFile(dir_ / "out" / "certificate.txt")); }
};

// The demo load's three orders: each block on its page, at the positions the blocks print the order data,
// the whole print's totals, the S.I.F. list of the orders' batches.
TEST_F(CertificateCommand, TheDemoLoadPrintsEachSharedBlockOnItsPage) {
  InitDemo();
  const Outcome run = Certificate("5001,5002,5003");
  ASSERT_EQ(run.Code, 0) << run.Err;
  EXPECT_THAT(run.Out, HasSubstr("certificate.pdf: 5 pages, company 1, load 1, 5 report rows\n"));
  EXPECT_THAT(run.Out, HasSubstr("page 1: ImprimeDadosGuia\n"));
  EXPECT_THAT(run.Out, HasSubstr("page 5: ImprimeDadosCertificado\n"));
  // The seal block's year stands beyond the form's stored 136 columns: the host sized the report for it, and
  // a successful command prints no error.
  EXPECT_EQ(run.Err, "");

  const std::vector<Page> pages = PrintedPages();
  ASSERT_EQ(pages.size(), 5u);
  for (const Page& page : pages)
    EXPECT_GE(page.size(), 44u) << "every page has the report's 44 lines";
  const std::string meio = "CAMINHAO BAU FRIGORIFICO VOLVO FH 460 PLACA: IKS4B21";
  ExpectPlaced(pages, {// ImprimeDadosGuia
                       {1, 23, 25, "120451 a 120453"},
                       {1, 23, 71, "     11.809,150"},
                       {1, 23, 92, "   117,00"},
                       {1, 23, 107, "0 GRAUS"},
                       {1, 24, 31, "Lajeado - RS"},
                       {1, 24, 95, "Frigorifico Vale do Taquari Ltda"},
                       {1, 25, 28, "VALE DO TAQUARI"},
                       {1, 25, 98, "DIVERSOS"},
                       {1, 26, 51, "1234 4321 9876"},
                       {1, 27, 30, meio},
                       {1, 28, 96, "0045871"},
                       {1, 29, 75, "00"},
                       // ImprimeDadosGuiaRenvolt
                       {2, 23, 49, "0"},
                       {2, 26, 31, "Lajeado - RS"},
                       {2, 27, 98, "DIVERSOS"},
                       {2, 28, 52, "S.I.F. 1234 4321 9876"},
                       {2, 29, 30, meio},
                       {2, 30, 96, "0045871"},
                       {2, 32, 75, "00"},
                       // ImprimeDadosGuiaCompacto
                       {3, 22, 25, "120451 a 120453"},
                       {3, 26, 31, "RENVOLT"},
                       {3, 30, 40, "18:30"},
                       {3, 31, 96, "0045871 / S.I.F 1234"},
                       {3, 33, 71, "00"},
                       // ImprimeDadosGuiaLacre
                       {4, 27, 26, "120451 a 120453"},
                       {4, 27, 80, "     11.809,150"},
                       {4, 29, 40, "Lajeado - RS"},
                       {4, 33, 105, "0045871 / S.I.F 1234"},
                       {4, 34, 89, "00"},
                       // ImprimeDadosCertificado, with the company's data
                       {5, 23, 30, "120451 a 120453"},
                       {5, 23, 77, "     11.809,150"},
                       {5, 23, 97, "    117,00"},
                       {5, 26, 37, "Lajeado - RS"},
                       {5, 26, 103, "Frigorifico Vale do Taquari Ltda"},
                       {5, 27, 33, "VALE DO TAQUARI"},
                       {5, 30, 100, "0045871"}});

  EXPECT_EQ(PdfPages(fs::path(Out()) / "certificate.pdf"), 5);
}

// One order alone names its client and destination; billing method C, read afresh by the blocks, moves the
// copies and adds the order's observation.
TEST_F(CertificateCommand, OneOrderAndBillingMethodC) {
  InitDemo();
  Outcome run = Certificate("5002");
  ASSERT_EQ(run.Code, 0) << run.Err;
  ExpectPlaced(PrintedPages(), {{1, 23, 25, "120452"},
                                {1, 23, 71, "        795,400"},
                                {1, 23, 92, "    40,00"},
                                {1, 25, 98, "Acougue Bom Corte Ltda"}, // the report drops accents
                                {1, 27, 92, "Passo Fundo - RS"},
                                {1, 29, 75, "00"}});

  Sql("UPDATE KELDA.CONFIG_KELDA SET CALCULO_FATURAMENTO = 'METODO_C'");
  run = Certificate("5001");
  ASSERT_EQ(run.Code, 0) << run.Err;
  const std::vector<Page> pages = PrintedPages();
  ExpectPlaced(pages, {{1, 23, 25, "120451"},
                       {1, 23, 71, "      1.413,750"},
                       {1, 23, 92, "    65,00"},
                       {1, 29, 80, "00"},
                       {1, 30, 15, "PRODUTO MANTIDO SOB REFRIGERACAO DE 0 A 4 GRAUS."}});
  EXPECT_EQ(pages[0][28].find("00"), 79u) << "nothing at the ordinary method's column 75";
}

// What the host refuses: each leaves no pages behind.
TEST_F(CertificateCommand, RefusalsWriteNothing) {
  InitDemo();
  Sql("DELETE KELDA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = 7002");
  Sql("UPDATE KELDA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 2 WHERE SEQUENCIAL_PEDIDO = 5003");
  const std::string db = Db(), out = Out();
  ExpectRefusals(
      {"certificate"},
      {
          {{"--db", db, "--orders", "5002", "--out", out}, 1, "Não há produtos para imprimir!\n"},
          {{"--db", db, "--orders", "5001,9999", "--out", out}, 1, "Pedido 9999 não encontrado.\n"},
          {{"--db", db, "--orders", "5001,5003", "--out", out}, 1, "Os pedidos informados não são da mesma carga.\n"},
          {{"--db", db, "--orders", "5001,,5002", "--out", out}, 2, "a opção --orders recebe números de pedido"},
          {{"--db", db, "--orders", "-5001", "--out", out}, 2, "a opção --orders recebe números de pedido"},
          {{"--db", db, "--out", out}, 2, "certificate precisa de --db DIR e --orders"},
          {{"--db", db, "--orders"}, 2, "a opção --orders precisa de um valor"},
          {{"--db", db, "--orders", "5001", "--copias", "2"}, 2, "certificate não aceita '--copias'"},
          {{"--db", (dir_ / "nada").string(), "--orders", "5001", "--out", out}, 1, "nada não existe (foi movida"},
      },
      dir_ / "out" / "certificate.txt");
}

} // namespace
