/*
 * Checks the three variant slip forms: bank 021's, bank 104's, and the unregistered one
 * (TBoletoSemRegistro). The first tests build each form straight from its class and check how it
 * paginates, where its elements sit, and what it lacks. They also check the rule lines that appear
 * on its prepared pages. The PreencherVariantesTest cases run the per-bank fill-in functions and
 * check the captions, visibility and fonts they set, and which form BoletoPreenchido chooses for a
 * slip. The last test renders the pages and checks that the payer's name is really inked on each
 * part.
 */
#include <gtest/gtest.h>

#include "bank_slips/forms/bkBoletoPreencher.h"
#include "bk_fixture.h"
#include "platform/sys/format.h"

#include <functional>
#include <memory>

namespace kelda {
namespace {

using Fabrica = std::function<std::unique_ptr<TBoleto>()>;
// Each call of the returned factory builds a new form of class F with a null owner. A table row
// can then toggle bands and call Prepare without affecting the rows after it.
template <class F> Fabrica De() {
  return [] { return std::make_unique<F>(nullptr); };
}

// One pagination case: which optional bands are enabled, the expected page count, the band tops on
// page 1, and the page holding the compensation slip.
struct Paginacao {
  const char* Forma;
  Fabrica Nova;
  bool Entrega, Registro;
  int Paginas;
  double TopoRecibo, TopoRegistro, TopoCompensacao; // -1: not printed
  int PaginaCompensacao;
};

// The expected tops add up band heights. With the delivery receipt on, the payer's receipt starts
// at 206, so the delivery band ends there after starting at 19. Bank 104's receipt is 390 px, so
// its registration slip follows at 206 + 390 = 596. Bank 021 keeps a 367 px receipt and a 339 px
// registration slip: 19 + 367 = 386 and 386 + 339 = 725. When the receipt, registration slip and
// compensation slip together exceed the page, the compensation slip moves to page 2 at top 19.
TEST(BoletoVariantes, PaginateByTheirOwnBandHeights) {
  const Paginacao casos[] = {
      // Bank 104: the payer's receipt 390 px, the compensation slip 380 px.
      {"104", De<TBoleto104>(), true, true, 2, 206, 596, 19, 2},
      {"104", De<TBoleto104>(), false, true, 2, 19, 409, 19, 2}, // 1109 px of bodies do not fit in 1104
      {"104", De<TBoleto104>(), true, false, 1, 206, -1, 596, 1},
      {"104", De<TBoleto104>(), false, false, 1, 19, -1, 409, 1},
      // Unregistered bank 399: the payer's receipt 388 px; 1105 px of bodies do not fit either.
      {"CNR", De<TBoletoSemRegistro>(), true, true, 2, 206, 594, 19, 2},
      {"CNR", De<TBoletoSemRegistro>(), false, true, 2, 19, 407, 19, 2},
      {"CNR", De<TBoletoSemRegistro>(), true, false, 1, 206, -1, 594, 1},
      // Bank 021 keeps the general form's bands.
      {"021", De<TBoleto021>(), false, true, 1, 19, 386, 725, 1},
      {"021", De<TBoleto021>(), true, false, 1, 206, -1, 573, 1},
  };
  for (const Paginacao& c : casos) {
    SCOPED_TRACE(testing::Message() << c.Forma << " entrega " << c.Entrega << " registro " << c.Registro);
    // A fresh form per case, so the Enabled flags set below start from the design state each time.
    std::unique_ptr<TBoleto> f = c.Nova();
    f->QRBandComprovanteEntrega->Enabled = c.Entrega;
    f->QRFichaRegistro->Enabled = c.Registro;
    // Pagination happens here; PageCount and Page are read only after it.
    f->Prepare();
    ASSERT_EQ(f->PageCount(), c.Paginas);
    // Returns -1 when the band is not on that page, matching the table's -1 for a part that is not
    // printed.
    auto topo = [&](const char* banda, int pagina) -> double {
      const TPlacedBand* b = f->Page(pagina).FindBand(banda);
      return b ? b->Top : -1;
    };
    // When enabled, the delivery receipt is expected as page 1's first band at 19; otherwise it is
    // absent.
    EXPECT_EQ(topo("QRBandComprovanteEntrega", 1), c.Entrega ? 19 : -1);
    EXPECT_EQ(topo("QRSubDetail1", 1), c.TopoRecibo);
    EXPECT_EQ(topo("QRFichaRegistro", 1), c.TopoRegistro);
    // The compensation slip is looked up on its own page, since it may have been pushed to page 2.
    EXPECT_EQ(topo("bandDetalhe", c.PaginaCompensacao), c.TopoCompensacao);
  }
}

// An element of a variant form: where it is, its size in points, its design text (nullptr: not checked).
struct Elemento {
  const char* Forma;
  Fabrica Nova;
  const char* Nome;
  const char* Banda;
  // Position and size relative to the element's band, in pixels. Pontos is the font size, and 0 in
  // the rows for images, where it is not checked.
  double X, Y, W, H;
  double Pontos;
  const char* Texto;
};

// Checks design geometry only, without Prepare. Labels and memos also have their font size
// checked, and labels their caption when the row gives one. Every other row names an image, which
// must be stretched. The unregistered form's imgNomeBanco is the one image allowed not to be.
TEST(BoletoVariantes, ElementsWhereTheirFormsPutThem) {
  // The factories are shared across rows, but each row still calls Nova and gets its own form.
  const auto f021 = De<TBoleto021>();
  const auto f104 = De<TBoleto104>();
  const auto cnr = De<TBoletoSemRegistro>();
  const Elemento casos[] = {
      {"021", f021, "txtChaveASBACE1", "QRSubDetail1", 5, 240, 504, 12, 6, "CHAVE ASBACE"},
      {"021", f021, "txtChaveASBACE2", "QRFichaRegistro", 5, 236, 504, 12, 6, "CHAVE ASBACE"},
      {"021", f021, "txtChaveASBACE3", "bandDetalhe", 5, 239, 504, 12, 6, "CHAVE ASBACE"},
      {"021", f021, "txtInstrucoes", "QRSubDetail1", 7, 144, 502, 96, 7, nullptr},
      {"021", f021, "txtInstrucoes3", "bandDetalhe", 8, 145, 502, 95, 7, nullptr},
      {"021", f021, "txtCodigoBanco", "QRSubDetail1", 135, 6, 84, 30, 18, nullptr},
      {"021", f021, "lblLocalPagamento", "QRSubDetail1", 2, 37, 510, 20, 6, nullptr},
      {"021", f021, "imgNomeBancoBanestes2", "QRFichaRegistro", 1, 0, 132, 28, 0, nullptr},
      {"021", f021, "imgNomeBancoBanestes3", "bandDetalhe", 4, 5, 128, 26, 0, nullptr},

      {"104", f104, "lblDataDocumento2", "QRFichaRegistro", 3, 81, 107, 11, 6, "Data do Documento"},
      {"104", f104, "txtNumeroDocumento3", "bandDetalhe", 113, 96, 103, 15, 8, nullptr},
      {"104", f104, "lblCarteira3", "bandDetalhe", 116, 109, 46, 11, 6, "Carteira"},
      {"104", f104, "lblEspecieMoeda", "QRSubDetail1", 172, 109, 55, 33, 6, "Espécie Moeda"},
      {"104", f104, "lblQuantidadeMoeda", "QRSubDetail1", 233, 110, 68, 11, 6, "Quantidade Moeda "},
      {"104", f104, "lblQuantidadeMoeda3", "bandDetalhe", 234, 109, 143, 11, 6, "Quantidade Moeda "},
      {"104", f104, "lblValorMoeda2", "QRFichaRegistro", 386, 105, 117, 11, 6, "xValor"},
      {"104", f104, "lblValorDescontoAbatimento3", "bandDetalhe", 516, 133, 190, 11, 6, "(-) Desconto"},
      {"104", f104, "lblOutrasDeducoes", "QRSubDetail1", 516, 157, 190, 11, 6, "(-) Outras Deduções/Abatimentos"},
      {"104", f104, "lblMoraMulta2", "QRFichaRegistro", 516, 177, 190, 11, 6, "(+) Mora/Multa/Juros"},
      {"104", f104, "lblLocalPagamento3", "bandDetalhe", 2, 37, 510, 11, 6, "Local de Pagamento"},
      {"104", f104, "txtInstrucoes2", "QRFichaRegistro", 8, 140, 500, 105, 6, nullptr},
      {"104", f104, "txtLinhaDigitavel4", "QRSubDetail1", 224, 16, 481, 19, 12, nullptr},
      {"104", f104, "lblReciboSacado", "QRSubDetail1", 581, 1, 125, 19, 9, "Recibo do Pagador"},
      {"104", f104, "QRMemo1", "QRSubDetail1", 43, 343, 633, 36, 7, nullptr},
      {"104", f104, "lblFichaCaixa", "QRFichaRegistro", 222, 11, 483, 19, 12, "Ficha de Registro"},
      {"104", f104, "txtLinhaDigitavel3", "bandDetalhe", 224, 17, 481, 19, 12, nullptr},
      {"104", f104, "imgCodigoBarras3", "bandDetalhe", 21, 316, 413, 50, 0, nullptr},
      {"104", f104, "txtNomeBanco3", "bandDetalhe", 0, 10, 136, 19, 10, nullptr},
      {"104", f104, "txtSacadoNomeEntrega", "QRBandComprovanteEntrega", 3, 73, 291, 15, 7, nullptr},
      {"104", f104, "imgNomeBanco3", "bandDetalhe", 1, 2, 132, 32, 0, nullptr},
      {"104", f104, "imgNomeBanco2", "QRFichaRegistro", 1, -1, 132, 32, 0, nullptr},

      {"CNR", cnr, "QRLabel1", "QRBandComprovanteEntrega", 223, 15, 481, 19, 11, "Comprovante de Entrega"},
      {"CNR", cnr, "QRLabel5", "QRBandComprovanteEntrega", 3, 63, 291, 11, 6, "Sacado"},
      {"CNR", cnr, "txtNomeBancoEntrega", "QRBandComprovanteEntrega", 2, 5, 137, 29, 9, nullptr},
      {"CNR", cnr, "lblCobrancaNaoRegistrada", "QRSubDetail1", 225, 14, 293, 19, 12, "CNR - COBRANÇA NÃO REGISTRADA"},
      {"CNR", cnr, "lblReciboSacado", "QRSubDetail1", 406, 14, 296, 19, 12, "Recibo do Sacado"},
      {"CNR", cnr, "lblParcela2", "QRFichaRegistro", 516, 33, 53, 11, 6, "Parcela"},
      {"CNR", cnr, "txtParcela3", "bandDetalhe", 519, 47, 78, 16, 9, nullptr},
      {"CNR", cnr, "lblDataVencimento", "QRSubDetail1", 608, 36, 53, 11, 6, "Vencimento"},
      {"CNR", cnr, "txtDataVencimento2", "QRFichaRegistro", 615, 43, 98, 16, 9, nullptr},
      {"CNR", cnr, "lblNomeCedente2", "QRFichaRegistro", 3, 58, 510, 11, 6, "Cedente"},
      {"CNR", cnr, "lblAgenciaCodigoCedente2", "QRFichaRegistro", 516, 59, 190, 18, 6, "Agência/Código Cedente"},
      {"CNR", cnr, "txtNomeCedente3", "bandDetalhe", 6, 72, 502, 15, 8, nullptr},
      {"CNR", cnr, "lblDataDocumento", "QRSubDetail1", 2, 114, 129, 11, 6, "Data de Emissão"},
      {"CNR", cnr, "txtCedenteRuaNumeroComplementoBairro", "QRSubDetail1", 8, 86, 475, 15, 8, nullptr},
      {"CNR", cnr, "txtCedenteCEPEstado", "QRSubDetail1", 8, 100, 475, 15, 8, nullptr},
      {"CNR", cnr, "lbUsoBanco", "QRSubDetail1", 516, 86, 190, 13, 6, "Para Uso do Banco"},
      {"CNR", cnr, "txtUsoBanco3", "bandDetalhe", 8, 120, 117, 15, 8, nullptr},
      {"CNR", cnr, "lblInstrucoes", "QRSubDetail1", 2, 162, 510, 11, 6,
       "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do cedente.)"},
      {"CNR", cnr, "txtInstrucoes", "QRSubDetail1", 7, 174, 502, 105, 7, nullptr},
      {"CNR", cnr, "lblOutrosAcrescimos", "QRSubDetail1", 516, 236, 190, 11, 6, "(+) Outros Acréscimos"},
      {"CNR", cnr, "lblSacadoCPFCGC3", "bandDetalhe", 516, 253, 190, 11, 6, "CPF/CNPJ do Sacado"},
      {"CNR", cnr, "txtSacadoNome2", "QRFichaRegistro", 32, 252, 475, 15, 8, nullptr},
      {"CNR", cnr, "lblSacado2", "QRFichaRegistro", 3, 254, 510, 11, 6, "Sacado"},
      {"CNR", cnr, "txtSacadoCEPBairroCidadeEstado2", "QRFichaRegistro", 31, 280, 475, 16, 8, nullptr},
      {"CNR", cnr, "lblSacadoAvalista", "QRSubDetail1", 2, 328, 510, 11, 6, "Sacador / Avalista "},
      {"CNR", cnr, "lblAutenticacaoMecanica", "QRSubDetail1", 516, 341, 190, 11, 6, "Autenticação mecânica"},
      {"CNR", cnr, "lblRecebidoComChequeC", "QRSubDetail1", 8, 358, 233, 11, 6, "banco sacado."},
      {"CNR", cnr, "imgCodigoBarras3", "bandDetalhe", 0, 316, 389, 49, 0, nullptr},
      {"CNR", cnr, "imgNomeBanco", "QRSubDetail1", 17, 6, 108, 27, 0, nullptr},
      {"CNR", cnr, "imgNomeBancoEntregaReal", "QRBandComprovanteEntrega", 2, 3, 136, 32, 0, nullptr},
  };
  for (const Elemento& c : casos) {
    SCOPED_TRACE(testing::Message() << c.Forma << " " << c.Nome);
    std::unique_ptr<TBoleto> f = c.Nova();
    TReportElement* e = f->FindElement(c.Nome);
    ASSERT_NE(e, nullptr);
    // The band is compared by name, so an element moved to another band fails even if its
    // coordinates match.
    EXPECT_EQ(e->Band()->Name(), c.Banda);
    EXPECT_EQ(e->Left, c.X);
    EXPECT_EQ(e->Top, c.Y);
    EXPECT_EQ(e->Width, c.W);
    EXPECT_EQ(e->Height, c.H);
    // Labels are tried before memos and memos before images. The final branch casts to TRImage
    // without a null check, relying on the table listing nothing else.
    if (auto* l = dynamic_cast<TRLabel*>(e)) {
      EXPECT_EQ(l->Font.Size, c.Pontos);
      if (c.Texto) {
        EXPECT_EQ(l->Caption, c.Texto);
      }
    } else if (auto* m = dynamic_cast<TRMemo*>(e)) {
      EXPECT_EQ(m->Font.Size, c.Pontos);
    } else {
      EXPECT_TRUE(dynamic_cast<TRImage*>(e)->Stretch || std::string(c.Nome) == "imgNomeBanco");
    }
  }
}

// Checks which elements each variant form has or lacks, which memos are justified, and the order
// of rules and labels within each band. It also checks the bank 104 service memo and that certain
// rules land where expected on the prepared pages.
TEST(BoletoVariantes, WhatEachFormLeavesOut) {
  TBoleto021 b021(nullptr);
  TBoleto104 b104(nullptr);
  TBoletoSemRegistro cnr(nullptr);
  // Collects image names in band order and then element order, leaving out the bar code image. The
  // comparisons below therefore check the order as well as the set.
  auto imagens = [](const TBoleto& f) {
    std::vector<std::string> r;
    for (TReportBand* b : f.Bands())
      for (TReportElement* e : b->Elements())
        if (dynamic_cast<TRImage*>(e) && e->Name() != "imgCodigoBarras3")
          r.push_back(e->Name());
    return r;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(imagens(b021), (V{"imgNomeBancoEntregaBanestes", "imgNomeBancoBanestes1", "imgNomeBancoBanestes2",
                              "imgNomeBancoBanestes3"}));
  EXPECT_EQ(imagens(b104), (V{"imgNomeBancoEntrega", "imgNomeBanco", "imgNomeBanco2", "imgNomeBanco3"}));
  EXPECT_EQ(imagens(cnr), (V{"imgNomeBancoEntrega", "imgNomeBancoEntregaReal", "imgNomeBanco", "imgNomeBancoReal",
                             "imgNomeBanco2", "imgNomeBancoReal2", "imgNomeBanco03", "imgNomeBancoReal3"}));
  // The 021 form shows its bank only as logos: none of the four bank-name labels exist.
  for (const char* n : {"txtNomeBancoEntrega", "txtNomeBanco", "txtNomeBanco2", "txtNomeBanco3"})
    EXPECT_EQ(b021.FindElement(n), nullptr) << n;
  // Neither the 104 form nor the unregistered form has the CIP cells or the payer's receipt header
  // line and its caption.
  for (const char* n : {"txtCIP", "txtCip2", "txtCIP3", "QRLabel26", "lblReciboPagador", "txtLinhaDigitavel"}) {
    EXPECT_EQ(b104.FindElement(n), nullptr) << n;
    EXPECT_EQ(cnr.FindElement(n), nullptr) << n;
  }
  for (const char* n : {"txtEnderecoCedente", "txtEnderecoCedente2", "txtEnderecoCedente3"})
    EXPECT_EQ(cnr.FindElement(n), nullptr) << n;
  // Only the 021 form keeps justified instructions; the 104 and unregistered forms have them off.
  EXPECT_FALSE(b104.Element<TRMemo>("txtInstrucoes")->Justify);
  EXPECT_FALSE(cnr.Element<TRMemo>("txtInstrucoes3")->Justify);
  EXPECT_TRUE(b021.Element<TRMemo>("txtInstrucoes3")->Justify);
  // The rules print over the labels that a variant adds, as over the general form's (the instalment
  // cell crosses the rule under the due-date row).
  for (const TBoleto* f :
       {static_cast<const TBoleto*>(&b021), static_cast<const TBoleto*>(&b104), static_cast<const TBoleto*>(&cnr)})
    for (TReportBand* b : f->Bands()) {
      // Set once a shape is seen in the band's element list. Any label after it fails the check,
      // so within every band all labels precede the first shape.
      bool regra = false;
      for (TReportElement* e : b->Elements()) {
        if (dynamic_cast<TRShape*>(e))
          regra = true;
        else
          EXPECT_FALSE(regra && dynamic_cast<TRLabel*>(e)) << f->ClassName() << " " << e->Name();
      }
    }
  // Bank 104's service memo: three centered lines. Only the start of the third is fixed.
  const TRMemo* sac = b104.Element<TRMemo>("QRMemo1");
  ASSERT_EQ(sac->Lines.Count(), 3);
  EXPECT_EQ(sac->Lines[0], "SAC CAIXA: 0800 726 0101 (informações, reclamações, sugestões e elogios)");
  EXPECT_EQ(sac->Lines[1], "Para pessoas com deficiência auditiva ou de fala: 0800 726 2492");
  EXPECT_EQ(sac->Lines[2].rfind("Ouvidoria: 0800 725 7474    ", 0), 0u);
  EXPECT_EQ(sac->Alignment, TRAlignment::Center);

  // The rules that moved, as lines on the prepared page (all four parts: the bodies on pages 1 and 2).
  auto temLinha = [](TBoleto& f, int pagina, const char* banda, double x, double y, double w, double h) {
    const TPreparedPage& p = f.Page(pagina);
    // The band must be on that page: FindBand's result is dereferenced without a check.
    const double x0 = f.MarginPixels(f.Margins.Left), y0 = p.FindBand(banda)->Top;
    for (const TPageItem& i : p.Items)
      if (i.kind == TPageItem::Kind::Line && std::abs(i.X - (x0 + x)) < 1 && std::abs(i.Y - (y0 + y)) < 1 &&
          std::abs(i.W - w) < 1 && std::abs(i.H - h) < 1)
        return true;
    return false;
  };
  // Page() needs a prepared form, so Prepare runs before any lookup.
  b104.Prepare();
  EXPECT_TRUE(temLinha(b104, 1, "QRSubDetail1", 110.5, 84, 0, 48));
  EXPECT_TRUE(temLinha(b104, 1, "QRFichaRegistro", 168.5, 105, 0, 24));
  EXPECT_TRUE(temLinha(b104, 1, "QRSubDetail1", 1, 380.5, 721, 0)); // the cut line under the service lines
  // The general form's CIP column rules must be gone from the 104 compensation slip.
  EXPECT_FALSE(temLinha(b104, 2, "bandDetalhe", 96.5, 109, 0, 25)); // no CIP column
  EXPECT_FALSE(temLinha(b104, 2, "bandDetalhe", 125.5, 85, 0, 48));
  cnr.Prepare();
  EXPECT_TRUE(temLinha(cnr, 1, "QRSubDetail1", 603.5, 35, 0, 25)); // between instalment and due date
  EXPECT_TRUE(temLinha(cnr, 1, "QRSubDetail1", 0, 340.5, 717, 0));
  EXPECT_TRUE(temLinha(cnr, 1, "QRFichaRegistro", 0, 57.5, 716, 0));
  EXPECT_TRUE(temLinha(cnr, 2, "bandDetalhe", 603.5, 37, 0, 24));
}

// --- fill-ins ------------------------------------------------------------------------------------------------

class PreencherVariantesTest : public bk_teste::BancosRegistrados {};

// A slip with accented names, to check that upper-casing keeps accents (FRIGORÍFICO AÇAÍ). Both
// the delivery receipt and the registration slip are on, so all four parts get filled.
std::unique_ptr<TbkTitulo> TituloVariante(const std::string& codigo) {
  auto t = bk_teste::TituloParaBoleto(codigo);
  t->Cedente.Nome = "Frigorífico Açaí";
  t->Sacado.Nome = "Açougue São João";
  t->NumeroDocumento = "DOC-7";
  t->ImprimeComprovanteEntrega = aSim;
  t->ImprimeFichaRegistro = tSim;
  return t;
}

// A missing label yields a marker with its name instead of a null dereference. The failing
// comparison then names the element.
std::string Texto(const TBoleto& f, const char* nome) {
  const TRLabel* l = f.Element<TRLabel>(nome);
  return l ? l->Caption : "<" + std::string(nome) + " ausente>";
}

// The bank and the registration flag together choose the form. Bank 399 gets the unregistered form
// only when unregistered and the general form otherwise. Bank 104 gets its own form even when
// unregistered. Banks 001 and 341 use the general form either way.
TEST_F(PreencherVariantesTest, TheBanksFormIsChosenBySlip) {
  struct {
    const char* Banco;
    int Registrada;
    const char* Forma;
  } const casos[] = {{"399", 0, "TBoletoSemRegistro"}, {"399", 1, "TBoleto"}, {"104", 0, "TBoleto104"},
                     {"021", 1, "TBoleto021"},         {"001", 0, "TBoleto"}, {"341", 0, "TBoleto"}};
  for (const auto& c : casos) {
    auto t = TituloVariante(c.Banco);
    t->CobrancaRegistrada = c.Registrada;
    EXPECT_STREQ(BoletoPreenchido(*t)->ClassName(), c.Forma) << c.Banco << "/" << c.Registrada;
  }
}

// Bank 021 with a correspondent bank, an issuer address and the typeable line requested on the
// payer's receipt.
TEST_F(PreencherVariantesTest, Bank021) {
  auto t = TituloVariante("021");
  t->Cedente.EnderecoCedente = "Rua das Palmeiras, 12";
  t->Cedente.ContaBancaria.BancoCorrespondente = "707";
  t->Cedente.LinhaDigitavelRecibPagador = "1";
  TBoleto021 f(nullptr);
  PreencherBoleto021(*t, f);
  // Without a key, the ChaveASBACE comparisons below would pass with just the bare prefix.
  ASSERT_FALSE(t->ChaveASBACE.empty());
  // The same "021-digit" code is expected in all four bank-code cells.
  const std::string codigo = "021-" + t->Cedente.ContaBancaria.Banco.Digito();
  const char* logos[] = {"imgNomeBancoEntregaBanestes", "imgNomeBancoBanestes1", "imgNomeBancoBanestes2",
                         "imgNomeBancoBanestes3"};
  for (const char* n : logos)
    EXPECT_TRUE(f.Element<TRImage>(n)->Visible) << n;
  for (const char* n : {"txtCodigoBancoEntrega", "txtCodigoBanco", "txtCodigoBanco2", "txtCodigoBanco3"})
    EXPECT_EQ(Texto(f, n), codigo) << n;
  // The place-of-payment captions keep their design texts.
  EXPECT_EQ(Texto(f, "lblLocalPagamentoEntrega"), "Local de Pagamento");
  EXPECT_EQ(Texto(f, "lblLocalPagamento3"),
            "Local de Pagamento (Pagável preferencialmente em qualquer agência até o vencimento)");
  for (const char* n : {"txtChaveASBACE1", "txtChaveASBACE2", "txtChaveASBACE3"})
    EXPECT_EQ(Texto(f, n), "CHAVE ASBACE: " + t->ChaveASBACE) << n;
  // The correspondent shows on the registration slip alone.
  EXPECT_EQ(Texto(f, "txtNomeCedente2"), "FRIGORÍFICO AÇAÍ / BANCO DAYCOVAL S.A");
  for (const char* n : {"txtNomeCedenteEntrega", "txtNomeCedente", "txtNomeCedente3"})
    EXPECT_EQ(Texto(f, n), "FRIGORÍFICO AÇAÍ") << n;
  // The address on the payer's receipt and the registration slip, never on the compensation slip.
  EXPECT_TRUE(f.Element<TRLabel>("txtEnderecoCedente")->Visible);
  EXPECT_EQ(Texto(f, "txtEnderecoCedente2"), "Rua das Palmeiras, 12");
  // With the address shown, the registration slip's issuer name starts at left 48.
  EXPECT_EQ(f.Element<TRLabel>("txtNomeCedente2")->Left, 48);
  const TRLabel* semEndereco = f.Element<TRLabel>("txtEnderecoCedente3");
  // On the compensation slip the address label stays hidden and empty. The name and its caption
  // keep their design tops and left.
  EXPECT_FALSE(semEndereco->Visible);
  EXPECT_EQ(semEndereco->Caption, "");
  EXPECT_EQ(semEndereco->Top, 76);
  EXPECT_EQ(f.Element<TRLabel>("txtNomeCedente3")->Top, 72);
  EXPECT_EQ(f.Element<TRLabel>("txtNomeCedente3")->Left, 8);
  EXPECT_EQ(f.Element<TRLabel>("lblNomeCedente3")->Top, 61);
  // The payer's receipt header still follows the issuer's setting.
  EXPECT_EQ(Texto(f, "txtLinhaDigitavel"), t->CodigoBarra()->LinhaDigitavel());
  EXPECT_EQ(Texto(f, "lblReciboPagador"), "Recibo Pagador");

  // Another bank on this form: no key, no bank rules, and a registration slip that is off keeps its design.
  auto hsbc = TituloVariante("399");
  hsbc->ImprimeFichaRegistro = tNao;
  hsbc->Cedente.ContaBancaria.ImprimirDigitoBoleto = 1;
  TBoleto021 g(nullptr);
  PreencherBoleto021(*hsbc, g);
  // With no key for this bank, the two enabled parts print the prefix with nothing after it. The
  // disabled registration slip keeps its design caption, which has no colon.
  EXPECT_EQ(Texto(g, "txtChaveASBACE1"), "CHAVE ASBACE: ");
  EXPECT_EQ(Texto(g, "txtChaveASBACE3"), "CHAVE ASBACE: ");
  EXPECT_EQ(Texto(g, "txtChaveASBACE2"), "CHAVE ASBACE");
  EXPECT_EQ(Texto(g, "txtEspecieMoeda3"), "R$");
  EXPECT_NE(Texto(g, "txtEspecieDocumento3"), "PD");
  // The write-off code cell repeats the slip number.
  EXPECT_EQ(Texto(g, "txtCodigoBaixa3"), Texto(g, "txtNossoNumero3"));
  EXPECT_TRUE(g.Element<TRImage>("imgNomeBancoBanestes3")->Visible);
}

// Bank 104 with responsibility "S", a correspondent, a company name and one instruction of its
// own. The typeable line on the receipt is turned off.
TEST_F(PreencherVariantesTest, Bank104) {
  auto t = TituloVariante("104");
  t->Cedente.ContaBancaria.BoletoResponsabilidade = "S";
  t->Cedente.LinhaDigitavelRecibPagador = "0";
  t->Cedente.ContaBancaria.BancoCorrespondente = "320";
  t->Cedente.RazaoSocial = "Fundo";
  t->Instrucoes.Add("Própria");
  TBoleto104 f(nullptr);
  PreencherBoleto104(*t, f);
  const std::string linha = t->CodigoBarra()->LinhaDigitavel();
  // Even with LinhaDigitavelRecibPagador "0", bank 104 writes the typeable line on the payer's
  // receipt as well as on the compensation slip.
  EXPECT_EQ(Texto(f, "txtLinhaDigitavel4"), linha);
  EXPECT_EQ(Texto(f, "txtLinhaDigitavel3"), linha);
  // Responsibility "S" switches all three instruction captions to the drawer's text. The
  // registration slip's caption differs by a final period.
  EXPECT_EQ(Texto(f, "lblInstrucoes"), "Instruções (Texto de Responsabilidade do Sacador/Avalista)");
  EXPECT_EQ(Texto(f, "lblInstrucoes2"), "Instruções (Texto de Responsabilidade do Sacador/Avalista.)");
  EXPECT_EQ(Texto(f, "lblInstrucoes3"), "Instruções (Texto de Responsabilidade do Sacador/Avalista)");
  const char* logos[] = {"imgNomeBancoEntrega", "imgNomeBanco", "imgNomeBanco2", "imgNomeBanco3"};
  const char* nomes[] = {"txtNomeBancoEntrega", "txtNomeBanco", "txtNomeBanco2", "txtNomeBanco3"};
  const char* locais[] = {"lblLocalPagamentoEntrega", "lblLocalPagamento", "lblLocalPagamento2", "lblLocalPagamento3"};
  // The bank's logos show and its name labels are blanked. Those labels stay at 9 pt on the
  // delivery receipt and 15 pt elsewhere.
  for (int b = 0; b < 4; ++b) {
    EXPECT_TRUE(f.Element<TRImage>(logos[b])->Visible) << logos[b];
    EXPECT_EQ(Texto(f, nomes[b]), "") << nomes[b];
    EXPECT_EQ(f.Element<TRLabel>(nomes[b])->Font.Size, b == 0 ? 9 : 15) << nomes[b];
    EXPECT_EQ(Texto(f, locais[b]), "Local de Pagamento") << locais[b];
  }
  // The slip's own instructions, then the fiduciary lines.
  const TRMemo* memo = f.Element<TRMemo>("txtInstrucoes2");
  // Four lines: the slip's own instruction first, then the fiduciary lines naming the company.
  // Only the first two are checked.
  ASSERT_EQ(memo->Lines.Count(), 4);
  EXPECT_EQ(memo->Lines[0], "Própria");
  EXPECT_EQ(memo->Lines[1], "Titulo cedido fiduciariamente, não pagar diretamente a Fundo");

  // Another bank on this form: no logo, the name at 10 pt, no bank exceptions, the other captions.
  auto bradesco = TituloVariante("237");
  bradesco->Cedente.ContaBancaria.BancoCorrespondente = "229";
  bradesco->Cedente.LinhaDigitavelRecibPagador = "1";
  TBoleto104 g(nullptr);
  PreencherBoleto104(*bradesco, g);
  for (int b = 0; b < 4; ++b) {
    // Logos are hidden, and each of the four name labels shows the bank's name at 10 pt.
    EXPECT_FALSE(g.Element<TRImage>(logos[b])->Visible) << logos[b];
    EXPECT_EQ(Texto(g, nomes[b]), bradesco->Cedente.ContaBancaria.Banco.Nome()) << nomes[b];
    EXPECT_EQ(g.Element<TRLabel>(nomes[b])->Font.Size, 10) << nomes[b];
  }
  EXPECT_EQ(Texto(g, "txtCodigoBanco3"), "237-" + bradesco->Cedente.ContaBancaria.Banco.Digito());
  EXPECT_EQ(Texto(g, "lblInstrucoes2"), "Instruções (Texto de Responsabilidade do Beneficiário)");
  EXPECT_EQ(Texto(g, "lblReciboSacado"), "Recibo do Pagador");
  EXPECT_TRUE(g.Element<TRLabel>("lblReciboSacado")->Visible);
}

// Unregistered bank 399 with a CNPJ, a two-line address, an instalment and a dated discount, with
// the standard observations turned on.
TEST_F(PreencherVariantesTest, UnregisteredBank399) {
  auto t = TituloVariante("399");
  t->CobrancaRegistrada = 0;
  t->Cedente.ContaBancaria.ImprimirDigitoBoleto = 1;
  t->Cedente.NumeroCPFCGC = "11222333000181";
  t->Cedente.Endereco.Rua = "Rua A, 10 - Centro";
  t->Cedente.Endereco.Complemento = "29000-000 Vitória ES";
  t->Parcela = "2/5";
  t->GeraObsevacaoPadraoVariaveis = 1;
  t->ValorDesconto = Currency(5);
  t->DataDesconto = EncodeDate(2026, 12, 10);
  TBoletoSemRegistro f(nullptr);
  PreencherBoletoSemRegistro(*t, f);
  const std::string nomeBanco = t->Cedente.ContaBancaria.Banco.Nome();
  // The report title joins the document number, the bank's name and the payer's name.
  EXPECT_EQ(f.ReportTitle, "Cobrança - DOC-7 - " + nomeBanco + " - Sacado: Açougue São João");
  // The agency/issuer code and the slip number are expected as fixed strings for this slip.
  for (const char* n : {"txtAgenciaCodigoCedenteEntrega", "txtAgenciaCodigoCedente3"})
    EXPECT_EQ(Texto(f, n), "445566") << n;
  for (const char* n : {"txtNossoNumeroEntrega", "txtNossoNumero", "txtNossoNumero3"})
    EXPECT_EQ(Texto(f, n), "12345678") << n;
  // These cells are blanked on the unregistered form, while the delivery receipt keeps its
  // processing date.
  for (const char* n :
       {"txtEspecieDocumento", "txtAceite2", "txtDataProcessamento3", "txtCodigoBaixa", "txtCodigoBaixa3"})
    EXPECT_EQ(Texto(f, n), "") << n;
  EXPECT_NE(Texto(f, "txtDataProcessamentoEntrega"), "");
  EXPECT_EQ(Texto(f, "txtEspecieMoeda2"), "REAL");
  // The compensation slip's logo is named imgNomeBanco03 on this form, and its imgNomeBancoReal3
  // stays hidden.
  const char* logos[] = {"imgNomeBancoEntrega", "imgNomeBanco", "imgNomeBanco2", "imgNomeBanco03"};
  const char* nomes[] = {"txtNomeBancoEntrega", "txtNomeBanco", "txtNomeBanco2", "txtNomeBanco3"};
  for (int b = 0; b < 4; ++b) {
    EXPECT_TRUE(f.Element<TRImage>(logos[b])->Visible) << logos[b];
    EXPECT_EQ(Texto(f, nomes[b]), nomeBanco) << nomes[b];
  }
  EXPECT_FALSE(f.Element<TRImage>("imgNomeBancoReal3")->Visible);
  EXPECT_EQ(Texto(f, "lblLocalPagamento2"), "Local de Pagamento (Pagar preferencialmente em agência do HSBC)");
  EXPECT_EQ(f.Element<TRLabel>("txtLocalPagamento3")->Font.Size, 8);
  // The registration number runs straight after the name on the bodies, not on the delivery receipt.
  EXPECT_EQ(Texto(f, "txtNomeCedente"), "FRIGORÍFICO AÇAÍCNPJ: 11222333000181");
  EXPECT_EQ(Texto(f, "txtNomeCedente3"), "FRIGORÍFICO AÇAÍCNPJ: 11222333000181");
  EXPECT_EQ(Texto(f, "txtNomeCedenteEntrega"), "FRIGORÍFICO AÇAÍ");
  for (const char* n : {"txtParcela", "txtParcela2", "txtParcela3"})
    EXPECT_EQ(Texto(f, n), "2/5") << n;
  EXPECT_EQ(Texto(f, "txtCedenteRuaNumeroComplementoBairro"), "Rua A, 10 - Centro");
  EXPECT_EQ(Texto(f, "txtCedenteCEPEstado"), "29000-000 Vitória ES");
  // The discount and its date give exactly one standard instruction line. The expected text uses
  // the same FormatFloat and FormatDateTime patterns, so it matches whatever locale formatting
  // those apply.
  const TRMemo* memo = f.Element<TRMemo>("txtInstrucoes");
  ASSERT_EQ(memo->Lines.Count(), 1);
  EXPECT_EQ(memo->Lines[0], "Conceder desconto de " + FormatFloat("R$ #,##0.00", 5.0) + "para pagamento até " +
                                FormatDateTime("dd/mm/yyyy", t->DataDesconto));
  EXPECT_EQ(Texto(f, "lblInstrucoes3"),
            "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do beneficiário.)");
  EXPECT_EQ(Texto(f, "txtLinhaDigitavel3"), t->CodigoBarra()->LinhaDigitavel());

  // Registered bank 399 and other banks on this form.
  auto registrado = TituloVariante("399");
  registrado->CobrancaRegistrada = 1;
  registrado->Cedente.ContaBancaria.BancoCorrespondente = "320";
  registrado->Cedente.RazaoSocial = "Fundo";
  registrado->Cedente.NumeroCPFCGC = "11222333000181";
  TBoletoSemRegistro g(nullptr);
  PreencherBoletoSemRegistro(*registrado, g);
  // Registered, the document type becomes "PD" and the write-off code repeats the slip number.
  EXPECT_EQ(Texto(g, "txtEspecieDocumento3"), "PD");
  EXPECT_EQ(Texto(g, "txtCodigoBaixa3"), Texto(g, "txtNossoNumero3"));
  // The cession memo has two lines. The first joins the company name and its CNPJ with no
  // separator.
  const TRMemo* cessao = g.Element<TRMemo>("txtInstrucoes3");
  ASSERT_EQ(cessao->Lines.Count(), 2);
  EXPECT_EQ(cessao->Lines[0], "FundoCNPJ: 11222333000181");

  // Bank 748 on the unregistered form: no 399-specific rules.
  auto sicredi = TituloVariante("748");
  TBoletoSemRegistro h(nullptr);
  PreencherBoletoSemRegistro(*sicredi, h);
  // All four bank-name labels use Arial, bold, 10 pt.
  for (const char* n : nomes) {
    const TRLabel* l = h.Element<TRLabel>(n);
    EXPECT_EQ(l->Caption, sicredi->Cedente.ContaBancaria.Banco.Nome()) << n;
    EXPECT_EQ(l->Font.Size, 10) << n;
    EXPECT_TRUE(l->Font.Bold) << n;
    EXPECT_EQ(l->Font.Name, "Arial") << n;
  }
  EXPECT_EQ(Texto(h, "txtCodigoBanco"), "748-X");
  // Every image except the bar code is hidden, including all the logo variants.
  for (TReportBand* b : h.Bands())
    for (TReportElement* e : b->Elements())
      if (dynamic_cast<TRImage*>(e) && e != h.imgCodigoBarras3) {
        EXPECT_FALSE(e->Visible) << e->Name();
      }
}

// Checks that a bad slip number fails before anything is written.
TEST_F(PreencherVariantesTest, VariantsRejectAnInvalidSlipNumberBeforeWriting) {
  auto t = TituloVariante("399");
  t->CobrancaRegistrada = 0;
  // Slip number "0" must make the fill-in throw. The compensation slip's number cell is still
  // empty afterwards, proving the check ran first.
  t->NossoNumero = "0";
  TBoletoSemRegistro f(nullptr);
  EXPECT_THROW(PreencherBoletoSemRegistro(*t, f), Exception);
  EXPECT_EQ(Texto(f, "txtNossoNumero3"), "");
  auto c = TituloVariante("104");
  // For bank 104 an empty slip number throws out of BoletoPreenchido itself.
  c->NossoNumero = "";
  EXPECT_THROW(BoletoPreenchido(*c), Exception);
}

// The dark pixels of the rendered page inside the item's rectangle, leaving out its top and bottom rows (an
// accent or a descender alone does not make a name readable).
int PixelsEscuros(const TRasterImage& pagina, const TPageItem& item) {
  int escuros = 0;
  for (int y = static_cast<int>(item.Y) + 3; y < static_cast<int>(item.Y + item.H) - 3; ++y)
    for (int x = static_cast<int>(item.X); x < static_cast<int>(item.X + item.W); ++x) {
      const std::uint32_t p = pagina.Pixel(x, y);
      if (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 128)
        ++escuros;
    }
  return escuros;
}

// The payer's name is read on every part of the slip: no caption is painted over it.
TEST_F(PreencherVariantesTest, ThePayersNameShowsOnEveryPartOfTheSlip) {
  const struct {
    const char* Banco;
    int Registrada;
  } casos[] = {{"341", 1}, {"104", 0}, {"021", 1}, {"399", 0}};
  for (const auto& c : casos) {
    auto t = TituloVariante(c.Banco);
    t->CobrancaRegistrada = c.Registrada;
    t->Sacado.Nome = "MERCADO BOA VISTA LTDA";
    const Owned<TBoleto> f = BoletoPreenchido(*t);
    f->Prepare();
    int partes = 0;
    for (int n = 1; n <= f->PageCount(); ++n) {
      // Item coordinates are used directly as pixels of this picture at its default resolution.
      const TRasterImage pagina = f->PagePicture(n);
      for (const TPageItem& item : f->Page(n).Items)
        if (item.kind == TPageItem::Kind::Text && item.ElementName.starts_with("txtSacadoNome") &&
            item.Text.find("MERCADO BOA VISTA") != std::string::npos) {
          ++partes;
          EXPECT_GT(PixelsEscuros(pagina, item), 60) << c.Banco << ": " << item.ElementName << " is hidden";
        }
    }
    // The minimum of two parts catches a name that is missing from the items entirely, which the
    // pixel check alone would never see.
    EXPECT_GE(partes, 2) << c.Banco;
  }
}

} // namespace

} // namespace kelda
