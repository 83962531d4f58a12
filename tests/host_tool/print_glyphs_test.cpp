// Every printing export of "kelda-host print", its pages checked as they are drawn: from the PDF's own glyphs
// and clips and from the page pictures' ink (tests/fixtures/text_report_pages.h), every character at its own
// text's pitch from its column, inside its room, whole when it fits, no number cut or covered, no glyph clipped
// or over another; every number reads whole in the text file; and on loads of many products every product's
// weight stands on an item line.

#include "tests/host_tool/host_program.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/report/raster_image.h"
#include "platform/sys/format.h"
#include "platform/sys/strutils.h"
#include "tests/fixtures/pdf_glyphs.h"
#include "tests/fixtures/text_report_pages.h"
#if __has_include("tests/fixtures/heavy.h")
#include "tests/fixtures/heavy.h"
#endif

using namespace kelda;
using namespace kelda::testing_host_tool;
using ::testing::HasSubstr;

namespace {

// The loads of many products run at the heavy sizes only (the optimised build's suite): under the sanitizers they
// take too long. The tests' heavy switch decides where the tree has it, else the build.
#if __has_include("tests/fixtures/heavy.h")
bool HeavySizes() {
  return test::HeavyTests();
}
#elif defined(__SANITIZE_ADDRESS__)
bool HeavySizes() {
  return false;
}
#else
bool HeavySizes() {
  return true;
}
#endif

struct PrintExport {
  std::string Name;
  bool Standalone = false;
  bool Guide = false;
};

// The texts of a page's drawn lines: its glyphs by baseline, a blank where a gap of a glyph or more lies.
std::vector<std::string> DrawnLines(const test::pdf::Page& page) {
  // Texts of other sizes on a line stand on baselines a little apart: a line gathers the baselines within 2 pt.
  std::vector<const test::pdf::Glyph*> drawn;
  for (const test::pdf::Glyph& g : page.Glyphs)
    if (g.Text != " ")
      drawn.push_back(&g);
  std::sort(drawn.begin(), drawn.end(), [](auto* a, auto* b) { return a->Baseline < b->Baseline; });
  std::vector<std::vector<const test::pdf::Glyph*>> lines;
  for (const test::pdf::Glyph* g : drawn) {
    if (lines.empty() || g->Baseline - lines.back().back()->Baseline > 2)
      lines.emplace_back();
    lines.back().push_back(g);
  }
  std::vector<std::string> texts;
  for (auto& glyphs : lines) {
    std::sort(glyphs.begin(), glyphs.end(), [](auto* a, auto* b) { return a->X < b->X; });
    std::string text;
    double end = -1;
    for (const test::pdf::Glyph* g : glyphs) {
      if (end >= 0 && g->X > end + g->Advance * 0.5)
        text += ' ';
      text += g->Text;
      end = g->X + g->Advance;
    }
    texts.push_back(text);
  }
  return texts;
}

class PrintGlyphs : public HostProgram {
protected:
  PrintGlyphs() : HostProgram("print-glyphs") {}

  std::vector<PrintExport> Exports() const {
    const Outcome list = Host({"print", "--list"});
    EXPECT_EQ(list.Code, 0);
    std::vector<PrintExport> exports;
    std::istringstream in(list.Out);
    for (std::string line; std::getline(in, line);) {
      PrintExport e;
      e.Name = line.substr(0, line.find('\t'));
      e.Standalone = line.ends_with("TF_CertificadoInspecaoAvulsa");
      e.Guide = e.Name.find("guia") != std::string::npos || e.Name.find("Guia") != std::string::npos;
      exports.push_back(e);
    }
    return exports;
  }

  // The demo plant as a plant's data would strain it: long names, accents typed after their letters, the
  // plates and numbers the outside reviews printed, an observation of several lines with a backslash.
  void RichLoad() const {
    const std::string til = "\xCC\x83", agudo = "\xCC\x81"; // accents typed on their own
    Sql("UPDATE KELDA_FIS.EMPRESA SET RAZAO_SOCIAL = 'FRIGORIFICO VALE DO TAQUARI INDUSTRIA E COMERCIO DE CARNES "
        "LTDA', CIDADE = 'SA" +
        til + "O JOA" + til + "O DO OESTE', UF = 'SC', SIF = 6303");
    Sql("UPDATE KELDA_FIN.CLIENTE SET RAZAO_SOCIAL = 'SUPERMERCADOS SERRA GAU" + agudo +
        "CHA COMERCIO DE ALIMENTOS LTDA', CIDADE = 'SA" + til + "O JOA" + til + "O DO OESTE', UF = 'SC'");
    Sql("UPDATE KELDA_VEN.ROMANEIO SET PLACA_VEICULO = 'RST4U55', PLACA_CARRETA = 'RST4U56', "
        "NUMERO_LACRE = '0045871234'");
    Sql("UPDATE KELDA_FRO.EQUIPAMENTO SET DESCRICAO = 'CAMINHAO BAU FRIGORIFICO VOLVO FH 460 6X2'");
    Sql("UPDATE KELDA_VEN.PRODUTO SET DESCRICAO_CERTIFICADO = 'CARNE BOVINA RESFRIADA SEM OSSO EMBALADA A VACUO SOB "
        "INSPECAO FEDERAL PARA EXPORTACAO LOTE ESPECIAL.' WHERE SEQUENCIAL_PRODUTO = 1");
    Sql("UPDATE KELDA_VEN.PRODUTO SET DESCRICAO_CERTIFICADO = 'CARNE BOVINA RESFRIADA - COXA" + til +
        "O MOLE' WHERE SEQUENCIAL_PRODUTO = 106");
    Sql("UPDATE KELDA_VEN.PEDIDO SET OBSERVACAO_CERTIFICADO = 'MANTER REFRIGERADO ENTRE 0 E 4 GRAUS. LOTE 12\\B "
        "INSPECIONADO' || RPAD(' ', 40) || 'CARGA LACRADA NA ORIGEM, DOCUMENTOS EM ANEXO AO CONHECIMENTO DE "
        "TRANSPORTE. ' || RPAD('OBSERVACAO ', 150, 'X')");
  }
  std::vector<std::string> RichControls(const PrintExport& e) const {
    const std::string memo = "Memo1=PRODUTO MANTIDO SOB REFRIGERACAO\\nDE 0 A 4 GRAUS CELSIUS\\nNOTA C:\\\\ODS";
    if (e.Standalone)
      return {"--set", "Edit2=SUPERMERCADOS SERRA GAUCHA COMERCIO DE ALIMENTOS LTDA",
              "--set", "Edit3=PLACA: RST4U55",
              "--set", "Edit5=23:45:00",
              "--set", "Edit6=0045871234",
              "--set", "Edit8=120501",
              "--set", "Edit13=FRIGORIFICO VALE DO TAQUARI INDUSTRIA E COMERCIO DE CARNES LTDA",
              "--set", memo};
    return {"--set", "AdrockDateTimeEdit3=23:45",
            "--set", "edVias=3",
            "--set", "edGrau1=4",
            "--set", "EdtSIF=6303",
            "--set", memo};
  }

  // N products more on the demo's second load (order 5101), each with its batch and invoice line: "P0001 ..."
  // weighs 10,125 kg and so on, each weight its own.
  void ManyProducts(int n) const {
    Sql("BEGIN FOR I IN 1.." + std::to_string(n) +
        " LOOP "
        "INSERT INTO KELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO_FATURAMENTO, "
        "DESCRICAO_CERTIFICADO, ESPECIE_VOLUME, EMBALAGEM, COMESTIVEL, SIF) VALUES (10000 + I, TO_CHAR(90000 + I), "
        "'P' || LPAD(TO_CHAR(I), 4, '0') || ' CORTE', 'P' || LPAD(TO_CHAR(I), 4, '0') || ' CORTE BOVINO RESFRIADO', "
        "'CAIXAS', 'CAIXA PAPELAO', 1, "
        "NULL); "
        "INSERT INTO KELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
        "QUANTIDADE, PESO) VALUES (600000 + I, 5101, 10000 + I, 1 + MOD(I, 7), 10 + I * 0.125); "
        "INSERT INTO KELDA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE, PESO) "
        "VALUES (600000 + I, 600000 + I, 1 + MOD(I, 7), 10 + I * 0.125); "
        "INSERT INTO KELDA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, CODIGO_SIF, DATA_PRODUCAO, "
        "DATA_VALIDADE) VALUES (600000 + I, 600000 + I, '1234', TO_DATE('12/12/2026', 'DD/MM/YYYY'), "
        "TO_DATE('11/01/2027', 'DD/MM/YYYY')); "
        "INSERT INTO KELDA_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
        "QUANTIDADE, PESO) VALUES (600000 + I, 7101, 10000 + I, 1 + MOD(I, 7), 10 + I * 0.125); "
        "END LOOP; END;");
  }

  struct Checked {
    int Pages = 0;
    std::vector<std::vector<std::string>> Lines; // each page's drawn lines
  };

  // Prints the export and checks every page: the PDF's glyphs and every picture (or the pictures of the pages
  // `pictures` picks).
  Checked PrintAndCheck(const PrintExport& e, const std::string& orders, const std::string& label,
                        std::vector<std::string> more, const std::function<bool(int, int)>& pictures) const {
    Checked checked;
    const fs::path out = fs::path(Out()) / label;
    std::vector<std::string> args = {"print",    "--db", Db(),    "--layout",  e.Name,
                                     "--orders", orders, "--out", out.string()};
    if (!e.Standalone) {
      args.push_back("--document-kind");
      args.push_back(e.Guide ? "G" : "C");
    }
    args.insert(args.end(), more.begin(), more.end());
    const Outcome run = Host(args);
    EXPECT_EQ(run.Code, 0) << run.Err;
    if (run.Code != 0)
      return checked;
    const std::vector<test::text_report::Placed> placed =
        test::text_report::ReadPlaced(ReadFile(out / (e.Name + ".tsv")));
    const std::vector<test::pdf::Page> pages = test::pdf::ReadPdf(out / (e.Name + ".pdf"));
    const std::vector<Page> text = Pages(ReadFile(out / (e.Name + ".txt")));
    checked.Pages = static_cast<int>(pages.size());
    EXPECT_EQ(text.size(), pages.size());
    for (int n = 1; n <= checked.Pages; ++n) {
      SCOPED_TRACE("page " + std::to_string(n));
      TRasterImage picture;
      const bool withPicture = pictures(n, checked.Pages);
      if (withPicture)
        picture.LoadFromFile((out / (e.Name + "-" + std::to_string(n) + ".png")).string());
      const std::vector<test::text_report::Placed> own = test::text_report::OnPage(placed, n);
      for (const std::string& fault :
           test::text_report::CheckPage(own, pages[n - 1], {}, withPicture ? &picture : nullptr))
        ADD_FAILURE() << fault;
      // Every number reads whole on its line of the text file.
      const Page& lines = text[static_cast<std::size_t>(n - 1)];
      for (const test::text_report::Placed& p : own) {
        if (!test::text_report::IsNumber(p.Text))
          continue;
        const std::string line = p.Line <= static_cast<int>(lines.size()) ? lines[p.Line - 1] : "";
        EXPECT_THAT(line, HasSubstr(Trim(p.Text))) << "line " << p.Line << " of the text file";
      }
      checked.Lines.push_back(DrawnLines(pages[n - 1]));
    }
    return checked;
  }

  // Each export on the demo's two loads; the lines drawn for the second, by export.
  std::map<std::string, Checked> EveryExport(const std::string& label, bool rich) const {
    std::map<std::string, Checked> second;
    for (const PrintExport& e : Exports()) {
      for (const std::string& orders : {std::string("5001,5002,5003"), std::string("5101")}) {
        SCOPED_TRACE(e.Name + " " + orders);
        Checked checked =
            PrintAndCheck(e, orders, label + "-" + (orders.size() > 4 ? "1" : "2"),
                          rich ? RichControls(e) : std::vector<std::string>{}, [](int, int) { return true; });
        if (orders == "5101")
          second[e.Name] = std::move(checked);
      }
    }
    return second;
  }

  // The invoiced items of order 5101 as the guides print them: the weight, and the quantity the Ternil guide
  // prints beside it.
  std::vector<std::vector<std::string>> ItemsOfTheSecondLoad(bool quantity) const {
    Session session(Db());
    const ResultSet rows = session.Query(
        "SELECT ITEM.PESO, ITEM.QUANTIDADE FROM KELDA_VEN.ITEM_SAIDA_PRODUTO ITEM, KELDA_MAT.NOTA_SAIDA NOTA "
        "WHERE ITEM.SEQUENCIAL_NOTA_SAIDA = NOTA.SEQUENCIAL_NOTA_SAIDA AND NOTA.SEQUENCIAL_PEDIDO = 5101");
    std::vector<std::vector<std::string>> items;
    for (const auto& row : rows.Rows) {
      items.push_back({FormatFloat(",0.000", row[0].AsFloat())});
      if (quantity)
        items.back().push_back(FormatFloat(",0.00", row[1].AsFloat()));
    }
    return items;
  }
};

// How many of the drawn lines hold every part.
int LinesHolding(const std::vector<std::vector<std::string>>& pages, const std::vector<std::string>& parts) {
  int count = 0;
  for (const auto& page : pages)
    for (const std::string& line : page)
      count += std::all_of(parts.begin(), parts.end(),
                           [&](const std::string& p) { return line.find(p) != std::string::npos; });
  return count;
}

// The items (each the texts its line shows) that fewer lines show than there are such items.
std::vector<std::string> ItemsNotDrawn(const std::vector<std::vector<std::string>>& pages,
                                       const std::vector<std::vector<std::string>>& items) {
  std::map<std::vector<std::string>, int> wanted;
  for (const auto& item : items)
    ++wanted[item];
  std::vector<std::string> missing;
  for (const auto& [item, count] : wanted)
    if (LinesHolding(pages, item) < count)
      missing.push_back(::testing::PrintToString(item) + " x" + std::to_string(count));
  return missing;
}

constexpr const char* kTernil = "ex_ImpressaoGuiaTransitoTernil";

// Every export on the demo's loads keeps the page rules, and on the second load every invoiced item's weight is
// drawn on a line of its own (on the Ternil guide with its quantity: no page block prints over an item).
TEST_F(PrintGlyphs, EveryExportOnTheDemo) {
  InitDemo();
  const std::map<std::string, Checked> second = EveryExport("demo", false);
  for (const auto& [name, checked] : second) {
    if (checked.Pages == 0)
      continue;
    EXPECT_THAT(ItemsNotDrawn(checked.Lines, ItemsOfTheSecondLoad(name == kTernil)), ::testing::IsEmpty()) << name;
  }
}

// The outside reviews' cases among them: Quisbel's 13 columns hold the seven-character plate after "ROD: "
// before the seal time, Tessalca's page block shows the plate and the S.I.F. whole, Tavrel Para's "OBS:".
TEST_F(PrintGlyphs, EveryExportOnARichLoad) {
  InitDemo();
  RichLoad();
  EveryExport("rico", true);
  const struct {
    const char* Export;
    const char* Orders;
    std::vector<std::string> Parts;
  } casos[] = {
      {"ex_impressao_certificado_sanitario_quisbel", "5001,5002,5003", {"ROD: RST4U55 23:45:00"}},
      {"ex_impressao_guia_transito_tessalca", "5101", {"PLACA: RST4U55"}},
      {"ex_impressao_guia_transito_tessalca", "5101", {"0045871234 / S.I.F 6303"}},
      {"ex_impressao_guia_transito_tavrel_para", "5101", {"OBS: PRODUTO MANTIDO"}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.Export);
    const fs::path pdf = fs::path(Out()) / (std::string("rico-") + (std::string(caso.Orders).size() > 4 ? "1" : "2")) /
                         (std::string(caso.Export) + ".pdf");
    std::vector<std::vector<std::string>> lines;
    for (const test::pdf::Page& page : test::pdf::ReadPdf(pdf))
      lines.push_back(DrawnLines(page));
    EXPECT_GT(LinesHolding(lines, caso.Parts), 0) << ::testing::PrintToString(lines);
  }
}

class PrintGlyphsOfManyProducts : public PrintGlyphs {
protected:
  // The exports on a load of `products` products: every page keeps the rules (the pictures `pictures` picks are
  // read), and every product's weight stands on a line with its description; on the Ternil guide its quantity
  // too.
  void Check(int products, const std::vector<std::string>& exports, const std::function<bool(int, int)>& pictures) {
    InitDemo();
    ManyProducts(products);
    for (const PrintExport& e : Exports()) {
      if (!exports.empty() && std::find(exports.begin(), exports.end(), e.Name) == exports.end())
        continue;
      SCOPED_TRACE(e.Name);
      const Checked checked = PrintAndCheck(e, "5101", std::to_string(products), {}, pictures);
      if (checked.Pages == 0)
        continue;
      std::vector<std::vector<std::string>> items;
      for (int i = 1; i <= products; ++i) {
        char code[16];
        std::snprintf(code, sizeof code, "P%04d", i);
        items.push_back({code, FormatFloat(",0.000", 10 + i * 0.125)});
        if (e.Name == kTernil)
          items.back().push_back(FormatFloat(",0.00", 1 + i % 7));
      }
      const std::vector<std::string> missing = ItemsNotDrawn(checked.Lines, items);
      EXPECT_THAT(missing, ::testing::IsEmpty()) << missing.size() << " products without their line";
    }
  }
};

TEST_F(PrintGlyphsOfManyProducts, EveryExportOnTwoHundredProducts) {
  if (!HeavySizes())
    GTEST_SKIP() << "loads of many products run in the optimised build";
  Check(200, {}, [](int, int) { return true; });
}

// The guides with a block on every page, at 2 000 products (the pictures of the first, second and last pages).
TEST_F(PrintGlyphsOfManyProducts, ThePageBlockGuidesOnTwoThousandProducts) {
  if (!HeavySizes())
    GTEST_SKIP() << "loads of many products run in the optimised build";
  Check(2000,
        {kTernil, "ex_impressao_guia_transito_ternil_norvada", "ex_impressao_guia_transito_vaduna",
         "ex_impressao_guia_transito_renvolt", "ex_impressao_guia_transito_tessalca"},
        [](int n, int pages) { return n <= 2 || n == pages; });
}

} // namespace
