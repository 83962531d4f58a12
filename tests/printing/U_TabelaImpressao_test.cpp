/*
 * Checks that a print table places each entry's text, either fixed or read from the row, shifted
 * right by a column offset, and that it skips entries whose condition is false, values that are
 * empty and places past the page width.
 */
#include "printing/certificates/U_TabelaImpressao.h"

#include "platform/classes/owned.h"

#include <gtest/gtest.h>

using namespace kelda;

namespace {

// A layout's own values, as a footer table reads them.
struct Rodape {
  std::string Notas;
  bool Comestivel = false;
};

std::string Notas(const Rodape& r) {
  return r.Notas;
}
bool Comestivel(const Rodape& r) {
  return r.Comestivel;
}

TEST(TabelaImpressao, PrintsTheEntriesThatApplyShiftedByTheOffset) {
  Owned<TRDprint> relatorio(new TRDprint(nullptr));
  // At 136 columns the entry at column 150 falls off the page.
  relatorio->TamanhoQteColunas = 136;
  relatorio->Open();
  const TEntradaImpressao<Rodape> tabela[] = {
      {.Linha = 35, .Coluna = 30, .Valor = Notas},
      {.Linha = 37, .Coluna = 37, .Texto = "SO COMESTIVEL", .Quando = Comestivel},
      {.Linha = 50, .Coluna = 101, .Texto = "15", .Estilo = rdstyle::Normal},
      {.Linha = 50, .Coluna = 150, .Texto = "2026"}, // beyond the page: refused, the table goes on
      {.Linha = 51, .Coluna = 1, .Valor = Notas},
  };
  // The offset 4 moves only columns (30→34, 101→105, 1→5), while lines stay 35, 50 and 51.
  ImprimeTabela(*relatorio, Rodape{"120451", false}, tabela, 4);
  const TRDPage& page = relatorio->Page(1);
  // Three items, because the false-condition entry and the one at column 154 print nothing.
  ASSERT_EQ(page.Items.size(), 3u);
  EXPECT_EQ(relatorio->ItemAt(1, 35, 34)->Text, "120451");
  EXPECT_EQ(relatorio->ItemAt(1, 50, 105)->Style, rdstyle::Normal);
  EXPECT_EQ(relatorio->ItemAt(1, 51, 5)->Text, "120451");
  EXPECT_EQ(relatorio->ItemAt(1, 37, 41), nullptr);

  // With no offset given, columns stay as written, and Comestivel is now true, so the fixed text
  // prints.
  ImprimeTabela(*relatorio, Rodape{"", true}, tabela);
  EXPECT_EQ(relatorio->ItemAt(1, 37, 37)->Text, "SO COMESTIVEL");
  EXPECT_EQ(relatorio->ItemAt(1, 35, 30), nullptr) << "an empty value prints nothing";
}

} // namespace
