// "kelda-host print" run as the program itself on the demo plant: a printing export of libkelda.so called by
// its name on the host's form, and the text, PDF, page pictures and placed-text table it leaves.

#include "tests/host_tool/host_program.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/fixtures/picture_ink.h"

using namespace kelda;
using namespace kelda::testing_host_tool;
using ::testing::HasSubstr;

namespace {

constexpr const char* kQuelmar = "ex_impressao_certificado_sanitario_quelmar";
constexpr const char* kSalbrino = "ex_impressao_certificado_sanitario_quelmar_salbrino";

class PrintCommand : public HostProgram {
protected:
  PrintCommand() : HostProgram("print") {}

  Outcome Print(const char* layout, const std::string& orders, std::vector<std::string> more = {}) const {
    std::vector<std::string> args = {"print", "--db", Db(), "--layout", layout, "--orders", orders, "--out", Out()};
    args.insert(args.end(), more.begin(), more.end());
    return Host(args);
  }
  fs::path Output(const std::string& name) const { return fs::path(Out()) / name; }
  std::vector<std::string> TsvLines(const char* layout) const {
    std::vector<std::string> lines;
    std::istringstream in(ReadFile(Output(std::string(layout) + ".tsv")));
    for (std::string line; std::getline(in, line);)
      lines.push_back(line);
    return lines;
  }
};

bool IsPng(const fs::path& path) {
  return ReadFile(path).rfind("\x89PNG\r\n\x1a\n", 0) == 0;
}

// A text where the component places it: the page's grid (its default pitch, lines per inch) inside the
// form's 10 mm margins, the text at its own pitch, in a page picture of 96 dots per inch.
struct Placed {
  int Page, Line, Column;
  std::string Text;
  double GridPitch, TextPitch, LinesPerInch;
};

// Dark pixels of the text's cells in the page picture.
int InkOf(const fs::path& png, const Placed& t) {
  TRasterImage picture;
  picture.LoadFromFile(png.string());
  const double dot = 96.0 / 72.0, margin = 10 * 72.0 / 25.4, line = 72.0 / t.LinesPerInch;
  const int x0 = static_cast<int>((margin + (t.Column - 1) / t.GridPitch * 72.0) * dot);
  const int x1 = static_cast<int>(x0 + static_cast<double>(t.Text.size()) / t.TextPitch * 72.0 * dot);
  const int y0 = static_cast<int>((margin + (t.Line - 1) * line) * dot);
  const int y1 = static_cast<int>(y0 + line * dot);
  return test::Ink(picture, x0, y0, x1, y1);
}

TEST_F(PrintCommand, ListsTheExportsOfTheTable) {
  const Outcome run = Host({"print", "--list"});
  ASSERT_EQ(run.Code, 0) << run.Err;
  EXPECT_THAT(run.Out, HasSubstr("ex_impressao_certificado_sanitario_quelmar\tImprimeCertificadoSanitarioQuelmar\t"
                                 "TF_CertificadoInspecao\n"));
  EXPECT_THAT(run.Out, HasSubstr("ex_impressao_certificado_sanitario_quelmar_salbrino\t"
                                 "ImprimeCertificadoSanitarioQuelmarSalbrino\tTF_CertificadoInspecao\n"));
  for (const char* linha :
       {"ex_ImpressaoCertificadoSanitarioQuelmarVaduna\tImprimeCertificadoSanitarioQuelmarVaduna\t",
        "ex_impressao_certificado_sanitario_quelmar_merolva\tImprimeCertificadoSanitarioQuelmarMerolva\t",
        "ex_impressao_certificado_sanitario_dolvera\tImprimeCertificadoSanitarioDolvera\t",
        "ex_impressao_certificado_sanitario_quisbel\tImprimeCertificadoSanitarioQuisbel\t"})
    EXPECT_THAT(run.Out, HasSubstr(std::string(linha) + "TF_CertificadoInspecao\n"));
}

// The family A layouts of the other plants print the demo load's twenty products over two pages and mark
// every product's batch.
TEST_F(PrintCommand, TheOtherFamilyALayoutsPrintTheDemoLoad) {
  InitDemo();
  for (const char* layout :
       {"ex_ImpressaoCertificadoSanitarioQuelmarVaduna", "ex_impressao_certificado_sanitario_quelmar_merolva",
        "ex_impressao_certificado_sanitario_dolvera", "ex_impressao_certificado_sanitario_quisbel"}) {
    SCOPED_TRACE(layout);
    const Outcome run = Print(layout, "5101");
    ASSERT_EQ(run.Code, 0) << run.Err;
    EXPECT_THAT(run.Out, HasSubstr(std::string(layout) + ": 2 pages, document C "));
    EXPECT_THAT(run.Out, HasSubstr("batches marked: 1101, 1102, "));
  }
}

// The demo load's three orders on the Quelmar certificate: items from line 16, the footer of the edible
// geometry, the clients in three cities printed DIVERSOS, the head office's batches marked.
TEST_F(PrintCommand, TheDemoLoadOnTheQuelmarCertificate) {
  InitDemo();
  const Outcome run = Print(kQuelmar, "5001,5002,5003");
  ASSERT_EQ(run.Code, 0) << run.Err;
  EXPECT_THAT(run.Out, HasSubstr("ex_impressao_certificado_sanitario_quelmar: 1 page, document C 1\n"));
  EXPECT_THAT(run.Out, HasSubstr("batches marked: 901, 902, 903\n"));
  // The year at column 150 lies beyond the form's stored 136 columns: the host sized the report for it.
  EXPECT_THAT(run.Err, ::testing::Not(HasSubstr("Erro #09")));

  const std::vector<Page> pages = Pages(ReadFile(Output(std::string(kQuelmar) + ".txt")));
  ASSERT_EQ(pages.size(), 1u);
  ExpectPlaced(pages, {{1, 16, 8, "CARNE BOVINA RESFRIADA - PICANHA"},
                       {1, 16, 80, "        812,500"},
                       {1, 16, 103, "     40,00"},
                       {1, 16, 122, "CAIXAS"},
                       {1, 20, 8, "SEBO BOVINO NAO COMESTIVEL"},
                       {1, 21, 8, std::string(120, 'x')},
                       {1, 33, 8, "SEBO PARA USO INDUSTRIAL."}, // the last row's order observation
                       {1, 35, 30, "120451 a 120453"},
                       {1, 35, 80, "     11.809,150"},
                       {1, 35, 103, "    117,00"},
                       {1, 37, 37, "Lajeado - RS"},
                       {1, 39, 106, "DIVERSOS"},
                       {1, 41, 49, "FRIGORIFICO VALE DO TAQUARI"},
                       {1, 43, 36, "ROD: IKS4B21/IKT7C32"},
                       {1, 43, 106, "DIVERSOS"},
                       {1, 45, 106, "0045871"},
                       {1, 50, 101, "14"},
                       {1, 50, 115, "Dezembro"},
                       {1, 50, 150, "2026"}});

  EXPECT_EQ(PdfPages(Output(std::string(kQuelmar) + ".pdf")), 1);
  EXPECT_TRUE(IsPng(Output(std::string(kQuelmar) + "-1.png")));
  EXPECT_FALSE(fs::exists(Output(std::string(kQuelmar) + "-2.png")));
  const std::vector<std::string> tsv = TsvLines(kQuelmar);
  ASSERT_FALSE(tsv.empty());
  EXPECT_EQ(tsv.front(), "1\t16\t8\t64\tCARNE BOVINA RESFRIADA - PICANHA");
  EXPECT_EQ(tsv.back(), "1\t50\t150\t64\t2026");
  // 5 items of 4 texts, 12 filler lines, the observation, the footer's 17 texts (no degrees, copies or seal
  // time).
  EXPECT_EQ(tsv.size(), 5u * 4 + 12 + 1 + 17);
}

// Twenty items break the Salbrino page; the controls are set as the person left them; a guide marks "G".
TEST_F(PrintCommand, TwentyItemsWithTheControlsSet) {
  InitDemo();
  const Outcome run =
      Print(kSalbrino, "5101",
            {"--document-kind", "G", "--set", "Memo1=MANTER\\nREFRIGERADO", "--set", "edSerie=7", "--set", "edGrau1=4",
             "--set", "edVias=3", "--set", "CheckBox2=1", "--set", "edtMarca=MARCA TRANSFERIDA", "--set",
             "AdrockDateTimeEdit3=06:15", "--set", "edit_data_emissao=16/12/2026"});
  ASSERT_EQ(run.Code, 0) << run.Err;
  EXPECT_THAT(run.Out, HasSubstr(": 2 pages, document G 1\n"));
  EXPECT_THAT(run.Out, HasSubstr("batches marked: 1101, 1102, 1103, 1104, 1105, 1106, 1107, 1108, 1109, 1110, 1111, "
                                 "1112, 1113, 1114, 1115, 1116, 1117, 1118, 1119, 1120\n"));
  const std::vector<Page> pages = Pages(ReadFile(Output(std::string(kSalbrino) + ".txt")));
  ASSERT_EQ(pages.size(), 2u);
  ExpectPlaced(pages, {{1, 17, 8, "CARNE BOVINA RESFRIADA - ACEM"},
                       {1, 26, 8, "CARNE BOVINA RESFRIADA - LAGARTO"},
                       {1, 27, 8, "MANTER  REFRIGERADO CARGA DESTINADA"},
                       {1, 29, 60, "7"},
                       {1, 29, 132, "4 GRAUS"},
                       {1, 35, 37, "MARCA TRANSFERIDA"},
                       {1, 41, 49, "06:15:00"},
                       {1, 43, 85, "03"},
                       {1, 47, 101, "16"},
                       {2, 17, 8, "CARNE BOVINA RESFRIADA - MAMINHA"},
                       {2, 26, 8, "CARNE BOVINA RESFRIADA - MIOLO DA ALCATRA"},
                       {2, 27, 8, "MANTER  REFRIGERADO CARGA DESTINADA"}});
  EXPECT_EQ(PdfPages(Output(std::string(kSalbrino) + ".pdf")), 2);
  EXPECT_TRUE(IsPng(Output(std::string(kSalbrino) + "-2.png")));
  EXPECT_EQ(TsvLines(kSalbrino).front(), "1\t17\t8\t64\tCARNE BOVINA RESFRIADA - ACEM");

  // The next print takes the next document number.
  const Outcome again = Print(kQuelmar, "5003");
  ASSERT_EQ(again.Code, 0) << again.Err;
  EXPECT_THAT(again.Out, HasSubstr(": 1 page, document C 2\nbatches marked: none\n"));
  ExpectPlaced(Pages(ReadFile(Output(std::string(kQuelmar) + ".txt"))),
               {{1, 19, 8, "SEBO BOVINO NAO COMESTIVEL"}, {1, 34, 30, "120453"}}); // the inedible geometry
}

// The silent abort of the product check: the message the library showed, exit 3, no outputs.
TEST_F(PrintCommand, AnOrderWithoutInvoicesEndsInTheSilentAbort) {
  InitDemo();
  Sql("INSERT INTO KELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO) VALUES (5004, 1, 1)");
  const Outcome run = Print(kQuelmar, "5004");
  EXPECT_EQ(run.Code, 3);
  EXPECT_EQ(run.Err, "kelda-host: Não há produtos para imprimir!\n");
  EXPECT_FALSE(fs::exists(Output(std::string(kQuelmar) + ".txt")));
}

TEST_F(PrintCommand, MistakesEndWithAOneLineError) {
  InitDemo();
  ExpectRefusals(
      {"print", "--db", Db(), "--out", Out()},
      {
          {{"--layout", kQuelmar, "--orders", "5001", "--set", "edNada=1"},
           1,
           "the form TF_CertificadoInspecao has no control 'edNada'"},
          {{"--layout", kQuelmar, "--orders", "5001", "--set", "CheckBox2=sim"},
           1,
           "CheckBox2 (TCheckBox) takes 0 or 1"},
          {{"--layout", kQuelmar, "--orders", "5001", "--set", "AdrockRadioGroup1=3"},
           1,
           "takes an item index from 0 to 2"},
          {{"--layout", kQuelmar, "--orders", "5001", "--set", "edit_data_emissao=31/02/2026"},
           1,
           "takes a date dd/mm/yyyy"},
          {{"--layout", kQuelmar, "--orders", "5001", "--set", "DBMemo1=x"}, 1, "is not set by hand"},
          {{"--layout", kQuelmar, "--orders", "5001", "--set", "Q_Relatorio=x"}, 1, "is not an edit"},
          {{"--layout", kQuelmar, "--orders", "5001,5101"}, 1, "Os pedidos informados não são da mesma carga."},
          {{"--layout", "ex_impressao_nada", "--orders", "5001"}, 2, "has no printing export 'ex_impressao_nada'"},
          {{"--layout", kQuelmar, "--orders", "5001", "--document-kind", "X"}, 2, "--document-kind is C"},
          {{"--layout", kQuelmar, "--orders", "5001", "--set", "semigual"}, 2, "--set needs CONTROL=VALUE"},
          {{"--orders", "5001"}, 2, "print needs --db DIR, --layout EXPORT and --orders"},
          {{"--layout", kQuelmar, "--orders"}, 2, "--orders needs a value"},
      },
      Output(std::string(kQuelmar) + ".txt"));
}

// All 18 certificate exports are listed, the standalone one with its form (each prints through its name in
// the printing_exports tests).
TEST_F(PrintCommand, EveryCertificateExportIsListed) {
  const Outcome lista = Host({"print", "--list"});
  ASSERT_EQ(lista.Code, 0) << lista.Err;
  int certificados = 0;
  std::istringstream linhas(lista.Out);
  for (std::string linha; std::getline(linhas, linha);)
    certificados += linha.substr(0, linha.find('\t')).find("ertificado") != std::string::npos ? 1 : 0;
  EXPECT_EQ(certificados, 18);
  EXPECT_THAT(lista.Out, HasSubstr("ex_impressao_certificado_sanitario_avulso_caldrimo\t"
                                   "ImprimeCertificadoSanitarioAvulsoCaldrimo\tTF_CertificadoInspecaoAvulsa\n"));
}

// The orders given are the ones the user selected in the order grid: Mirandol Norte prints their invoices,
// one certificate each. The standalone certificate prints the items typed on the standalone form (the
// orders' invoiced products) and its edits.
TEST_F(PrintCommand, TheGridSelectionAndTheStandaloneForm) {
  InitDemo();
  const Outcome norte = Print("ex_impressao_certificado_sanitario_mirandolnorte", "5001,5003");
  ASSERT_EQ(norte.Code, 0) << norte.Err;
  EXPECT_THAT(norte.Out, HasSubstr("ex_impressao_certificado_sanitario_mirandolnorte: 2 pages, document C "));
  const std::vector<std::string> paginas = TsvLines("ex_impressao_certificado_sanitario_mirandolnorte");
  EXPECT_THAT(paginas, ::testing::Contains("1\t24\t22\t64\t120451"));
  EXPECT_THAT(paginas, ::testing::Contains("2\t24\t22\t64\t120453"));

  const Outcome run = Print("ex_impressao_certificado_sanitario_avulso_caldrimo", "5101",
                            {"--set", "Edit8=9001", "--set", "Edit2=CLIENTE AVULSO"});
  ASSERT_EQ(run.Code, 0) << run.Err;
  EXPECT_THAT(run.Out, HasSubstr("ex_impressao_certificado_sanitario_avulso_caldrimo: 2 pages\n"));
  const std::vector<std::string> tsv = TsvLines("ex_impressao_certificado_sanitario_avulso_caldrimo");
  EXPECT_THAT(tsv, ::testing::Contains("1\t11\t9\t64\tCARNE BOVINA RESFRIADA - ACEM"));
  EXPECT_THAT(tsv, ::testing::Contains("1\t22\t124\t64\tCONTINUA..."));
  EXPECT_THAT(tsv, ::testing::Contains("1\t24\t22\t64\t9001"));
  EXPECT_THAT(tsv, ::testing::Contains("2\t27\t86\t64\tCLIENTE AVULSO"));
}

// The host sizes each report to every position the layouts use: the texts beyond the form's stored 92 or
// 136 columns print, in the table of placed texts and on the page picture; --design-size keeps the stored
// counts and the component refuses them again.
TEST_F(PrintCommand, TheHostSizesTheReportForEveryPositionTheLayoutsUse) {
  InitDemo();
  struct Caso {
    const char* Layout;
    std::string Orders;
    std::vector<std::string> More;
    std::vector<Placed> Texts; // beyond the stored page
  };
  const Caso casos[] = {
      {"ex_impressao_certificado_sanitario_caldrimo",
       "5101",
       {},
       {{1, 11, 97, "      6,00", 10, 17, 6}, {1, 23, 124, "CONTINUA...", 10, 17, 6}}},
      {"ex_impressao_certificado_sanitario_tavrel_para",
       "5001",
       {},
       {{1, 40, 98, "Dezembro", 17, 10, 6}, {1, 40, 125, "2026", 17, 10, 6}}},
      {kQuelmar, "5001,5002,5003", {}, {{1, 50, 150, "2026", 17, 17, 6}}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.Layout);
    const Outcome run = Print(caso.Layout, caso.Orders, caso.More);
    ASSERT_EQ(run.Code, 0) << run.Err;
    EXPECT_THAT(run.Err, ::testing::Not(HasSubstr("Erro #09"))) << "nothing refused";
    const std::vector<std::string> tsv = TsvLines(caso.Layout);
    for (const Placed& t : caso.Texts) {
      SCOPED_TRACE(t.Text);
      const std::string where =
          std::to_string(t.Page) + "\t" + std::to_string(t.Line) + "\t" + std::to_string(t.Column);
      EXPECT_TRUE(std::any_of(tsv.begin(), tsv.end(), [&](const std::string& l) {
        return l.rfind(where + "\t", 0) == 0 && l.ends_with("\t" + t.Text);
      })) << where;
      const fs::path png = Output(std::string(caso.Layout) + "-" + std::to_string(t.Page) + ".png");
      const auto letters = std::count_if(t.Text.begin(), t.Text.end(), [](char c) { return c != ' '; });
      EXPECT_GT(InkOf(png, t), static_cast<int>(letters) * 5);
    }
  }

  const Outcome stored = Print(kQuelmar, "5001,5002,5003", {"--design-size"});
  ASSERT_EQ(stored.Code, 0) << stored.Err;
  EXPECT_THAT(stored.Err, HasSubstr("RDprint1 page 1: Erro #09 - (POSIÇÃO INVÁLIDA) Linha 50, Coluna 150"));
  const std::vector<std::string> tsv = TsvLines(kQuelmar);
  EXPECT_TRUE(
      std::none_of(tsv.begin(), tsv.end(), [](const std::string& l) { return l.rfind("1\t50\t150\t", 0) == 0; }));
  EXPECT_EQ(InkOf(Output(std::string(kQuelmar) + "-1.png"), {1, 50, 150, "2026", 17, 17, 6}), 0);
}

} // namespace
