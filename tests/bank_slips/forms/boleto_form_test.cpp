/*
 * Tests the slip form in two ways: the layout it is built with, and the pages it prepares. Each
 * band is placed on the page just below the one before it, starting at the top margin of 19
 * pixels, so band heights decide both the tops and the page breaks. Labels, memos, images and
 * rules are looked up by name and compared field by field, so renaming or moving any of them
 * breaks these tests. Prepare must run before any page is read, and it also runs the bar code
 * paint callback.
 */
#include <gtest/gtest.h>

#include "bank_slips/forms/bkBoleto.h"

#include <optional>
#include <string>

namespace kelda {
namespace {

// One on/off setting of the two optional bands, with the page count and the band tops Prepare must
// give for it.
struct Combinacao {
  bool Entrega, Registro;
  int Paginas;
  // Band tops on the page that holds each band; -1: not printed.
  double TopoEntrega, TopoRecibo, TopoRegistro, TopoCompensacao;
  int PaginaCompensacao;
};

// The tops add up band heights from the top margin. With every band on, 19 + 187 = 206, then 206 +
// 367 = 573, then 573 + 339 = 912. The compensation band (378 high) then starts page 2 at 19. This
// is the only case here that needs a second page.
TEST(BoletoForm, PaginatesByTheOptionalBands) {
  const Combinacao casos[] = {
      {true, true, 2, 19, 206, 573, 19, 2},
      {false, true, 1, -1, 19, 386, 725, 1},
      {true, false, 1, 19, 206, -1, 573, 1},
      {false, false, 1, -1, 19, -1, 386, 1},
  };
  for (const Combinacao& c : casos) {
    SCOPED_TRACE(testing::Message() << "entrega " << c.Entrega << " registro " << c.Registro);
    TBoleto boleto(nullptr);
    boleto.QRBandComprovanteEntrega->Enabled = c.Entrega;
    boleto.QRFichaRegistro->Enabled = c.Registro;
    boleto.Prepare();
    ASSERT_EQ(boleto.PageCount(), c.Paginas);
    // Gives -1 when the band is not on that page, which matches the -1 in the table for a disabled
    // band.
    auto topo = [&](const char* banda, int pagina) -> double {
      const TPlacedBand* b = boleto.Page(pagina).FindBand(banda);
      return b ? b->Top : -1;
    };
    EXPECT_EQ(topo("QRBandComprovanteEntrega", 1), c.TopoEntrega);
    EXPECT_EQ(topo("QRSubDetail1", 1), c.TopoRecibo);
    EXPECT_EQ(topo("QRFichaRegistro", 1), c.TopoRegistro);
    // The compensation band is the only band looked up on its own page, because it is the only one
    // that can move to page 2.
    EXPECT_EQ(topo("bandDetalhe", c.PaginaCompensacao), c.TopoCompensacao);
  }
}

// Pins the heights and the order that the pagination test adds up: Title, then two SubDetails,
// then Summary.
TEST(BoletoForm, PageAndBands) {
  TBoleto boleto(nullptr);
  EXPECT_EQ(boleto.PrintableWidth(), 718);
  // The top margin converts to 19 pixels, which is where the first band of each page starts.
  EXPECT_EQ(boleto.MarginPixels(boleto.Margins.Top), 19);
  EXPECT_EQ(boleto.Margins.Bottom, 0);
  struct {
    const char* Nome;
    TBandType Tipo;
    double Altura;
  } const bandas[] = {{"QRBandComprovanteEntrega", TBandType::Title, 187},
                      {"QRSubDetail1", TBandType::SubDetail, 367},
                      {"QRFichaRegistro", TBandType::SubDetail, 339},
                      {"bandDetalhe", TBandType::Summary, 378}};
  ASSERT_EQ(boleto.Bands().size(), std::size(bandas));
  for (std::size_t i = 0; i < std::size(bandas); ++i) {
    EXPECT_EQ(boleto.Bands()[i]->Name(), bandas[i].Nome);
    EXPECT_EQ(boleto.Bands()[i]->BandType, bandas[i].Tipo);
    EXPECT_EQ(boleto.Bands()[i]->Height, bandas[i].Altura);
  }
}

// Expected geometry, font and text of one named label. X and Y are relative to the band that holds
// the label.
struct Rotulo {
  const char* Nome;
  const char* Banda;
  double X, Y, W, H;
  double Pontos;
  bool Negrito;
  TRAlignment Alinhamento;
  const char* Texto; // nullptr: a value label, written by the fill-in
};

// Captions are compared character for character, trailing spaces and accents included, so any
// change to their spelling fails here.
TEST(BoletoForm, LabelsAtTheirPositions) {
  using enum TRAlignment;
  const Rotulo casos[] = {
      {"txtCodigoBancoEntrega", "QRBandComprovanteEntrega", 141, 7, 84, 30, 16, true, Center, nullptr},
      {"lblLocalPagamentoEntrega", "QRBandComprovanteEntrega", 3, 137, 613, 11, 6, false, Left, "Local de Pagamento"},
      {"txtDataProcessamentoEntrega", "QRBandComprovanteEntrega", 619, 148, 90, 15, 7, false, Left, nullptr},
      {"lblReciboPagador", "QRSubDetail1", 224, 0, 481, 19, 10, false, Right, "Recibo do Pagador"},
      {"txtLinhaDigitavel", "QRSubDetail1", 224, 17, 481, 18, 11, false, Right, nullptr},
      {"txtLinhaDigitavel3", "bandDetalhe", 225, 16, 481, 19, 12, false, Center, nullptr},
      {"lblFichaCaixa", "QRFichaRegistro", 224, 13, 481, 19, 12, false, Right, "Ficha de Registro"},
      {"lblAgenciaCodigoCedente", "QRSubDetail1", 516, 61, 190, 11, 6, false, Left, "Agência/Código Beneficiario"},
      {"lblAgenciaCodigoCedente3", "bandDetalhe", 516, 61, 190, 11, 6, false, Left, "Agência/Código Beneficiário"},
      {"txtValorDocumento2", "QRFichaRegistro", 511, 115, 179, 16, 9, true, Right, nullptr},
      {"txtCip2", "QRFichaRegistro", 99, 116, 25, 15, 8, false, Center, nullptr},
      {"lblMoraMulta3", "bandDetalhe", 516, 181, 190, 11, 6, false, Left, "(+) Mora/Multa"},
      {"lblSacadoAvalista3", "bandDetalhe", 2, 298, 510, 11, 6, false, Left, "Sacador / Avalista "},
      {"lblRecebidoComCheque", "QRSubDetail1", 8, 310, 233, 11, 6, false, Left,
       "Recebimento através do cheque núm.                             do banco"},
      {"lblAutenticacaoMecanica3", "bandDetalhe", 516, 311, 190, 11, 6, false, Left,
       "Autenticação mecânica - Ficha de Compensação"},
      {"lblAutenticacaoMecanica2", "QRFichaRegistro", 516, 307, 190, 11, 6, false, Left, "Autenticação mecânica"},
  };
  TBoleto boleto(nullptr);
  for (const Rotulo& c : casos) {
    SCOPED_TRACE(c.Nome);
    // A nullptr result means no label of that name exists. The ASSERT stops this case before r is
    // used.
    auto* r = boleto.Element<TRLabel>(c.Nome);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Band()->Name(), c.Banda);
    EXPECT_EQ(r->Left, c.X);
    EXPECT_EQ(r->Top, c.Y);
    EXPECT_EQ(r->Width, c.W);
    EXPECT_EQ(r->Height, c.H);
    EXPECT_EQ(r->Font.Size, c.Pontos);
    EXPECT_EQ(r->Font.Bold, c.Negrito);
    EXPECT_EQ(r->Alignment, c.Alinhamento);
    EXPECT_FALSE(r->Transparent);
    // Value labels have no fixed caption to check, because their text is written in at fill-in
    // time.
    if (c.Texto) {
      EXPECT_EQ(r->Caption, c.Texto);
    }
  }
  // The bank code box on the compensation slip draws both side rules of its frame.
  EXPECT_TRUE(boleto.Element<TRLabel>("txtCodigoBanco3")->Frame.DrawLeft);
  EXPECT_TRUE(boleto.Element<TRLabel>("txtCodigoBanco3")->Frame.DrawRight);
  EXPECT_EQ(boleto.Element<TRLabel>("lblSacadoAvalista2"), nullptr); // the registration slip has no guarantor
}

TEST(BoletoForm, MemosImagesAndRules) {
  TBoleto boleto(nullptr);
  // All three instruction memos hold the nine lines Linha 1 to Linha 9 at 7 points.
  for (const char* nome : {"txtInstrucoes", "txtInstrucoes2", "txtInstrucoes3"}) {
    auto* m = boleto.Element<TRMemo>(nome);
    ASSERT_NE(m, nullptr) << nome;
    ASSERT_EQ(m->Lines.Count(), 9);
    EXPECT_EQ(m->Lines[0], "Linha 1");
    EXPECT_EQ(m->Lines[8], "Linha 9");
    EXPECT_EQ(m->Font.Size, 7);
    // Justify is on for txtInstrucoes and txtInstrucoes3, and off only for txtInstrucoes2.
    EXPECT_EQ(m->Justify, std::string(nome) != "txtInstrucoes2") << nome;
  }
  ASSERT_NE(boleto.imgCodigoBarras3, nullptr);
  EXPECT_EQ(boleto.imgCodigoBarras3->Left, 0);
  EXPECT_EQ(boleto.imgCodigoBarras3->Top, 316);
  EXPECT_EQ(boleto.imgCodigoBarras3->Width, 415);
  EXPECT_EQ(boleto.imgCodigoBarras3->Height, 49);
  EXPECT_TRUE(boleto.imgCodigoBarras3->Stretch);
  // Logos: own size, unscaled and stretched ones.
  EXPECT_TRUE(boleto.Element<TRImage>("imgNomeBanco03")->AutoSize);
  // This logo is drawn at its own pixel size, with neither autosize nor stretch.
  auto* itau = boleto.Element<TRImage>("imgNomeBancoItau3");
  EXPECT_FALSE(itau->AutoSize || itau->Stretch);
  EXPECT_TRUE(boleto.Element<TRImage>("imgNomebancoFibra2")->Stretch);
  EXPECT_EQ(boleto.Element<TRImage>("imgNomeBancoPine1")->Left, -4);
  EXPECT_EQ(boleto.FindElement("imgNomeBancoEntregaDaycoval"), nullptr);

  // Rules per band, as lines on the prepared page: the dotted cut lines and a sample of the others.
  boleto.QRFichaRegistro->Enabled = false;
  // With the registration band off, the compensation band moves up to 573 on page 1. That puts
  // every rule checked below on one page.
  boleto.Prepare();
  const TPreparedPage& p = boleto.Page(1);
  // Page items are in page coordinates, so the band X positions need the left margin added.
  const double x0 = boleto.MarginPixels(boleto.Margins.Left);
  // Finds a line of the given dotted style whose position and size each match to within one pixel.
  auto linha = [&](double x, double y, double w, double h, bool pontilhada) {
    for (const TPageItem& i : p.Items)
      if (i.kind == TPageItem::Kind::Line && i.Dotted == pontilhada && std::abs(i.X - x) < 1 && std::abs(i.Y - y) < 1 &&
          std::abs(i.W - w) < 1 && std::abs(i.H - h) < 1)
        return true;
    return false;
  };
  EXPECT_TRUE(linha(x0 + 1, 19 + 173.5, 721, 0, true));    // delivery receipt cut line
  EXPECT_TRUE(linha(x0 + 1, 206 + 343.5, 721, 0, true));   // payer's receipt cut line
  EXPECT_TRUE(linha(x0 + 512.5, 206 + 36, 0, 216, false)); // payer's receipt money column
  EXPECT_TRUE(linha(x0 + 0, 573 + 36.5, 717, 0, false));   // compensation slip header rule
  EXPECT_TRUE(linha(x0 + 440.5, 19 + 38, 0, 97, false));   // delivery receipt reasons column
  EXPECT_FALSE(linha(x0 + 1, 573 + 333.5, 721, 0, true));  // the compensation slip has no cut line
}

// Prepare paints the bar code once, even though the compensation band lands on the second page.
TEST(BoletoForm, CompensationBandRepaintsTheBarCode) {
  TBoleto boleto(nullptr);
  int pinturas = 0;
  // The callback counts its calls and replaces the picture with a 10 by 2 raster filled with a
  // single colour.
  boleto.OnPintaCodigoBarras = [&](TRImage& img) {
    ++pinturas;
    img.Picture = TRasterImage(10, 2, 0xFF000000);
  };
  boleto.Prepare();
  EXPECT_EQ(pinturas, 1);
  EXPECT_EQ(boleto.PageCount(), 2);
  EXPECT_NE(boleto.Page(2).FindBand("bandDetalhe"), nullptr);
}

} // namespace

} // namespace kelda
