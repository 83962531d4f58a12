// Every caption and every value of the four slip forms readable on the page: no opaque box drawn after a
// text covers it, each text fits its own box, and on the page rendered at 300 dpi each text is inked to
// its end (a covered caption shows only its first letters).

#include <gtest/gtest.h>

#include "bank_slips/forms/bkBoletoPreencher.h"
#include "bk_fixture.h"
#include "tests/fixtures/picture_ink.h"

#include <algorithm>
#include <memory>
#include <sstream>

namespace kelda {
namespace {

struct Area {
  double X0, Y0, X1, Y1;
};

// More than a pixel of overlap both ways: the last pixel of a line's descent under the next box, or a
// shared border, leaves the text whole.
bool Cobre(const Area& a, const Area& b) {
  return std::min(a.X1, b.X1) - std::max(a.X0, b.X0) > 1 && std::min(a.Y1, b.Y1) - std::max(a.Y0, b.Y0) > 1;
}

Area Caixa(const TPageItem& i) {
  return {i.X, i.Y, i.X + i.W, i.Y + i.H};
}

// Where the item's text is inked: its measured extent placed by its alignment, from the top of its box.
Area AreaDoTexto(const TPageItem& i) {
  const double altura = report_detail::TextHeight(i.Text, i.Font, i.W, i.WordWrap, i.Justify);
  if (i.WordWrap)
    return {i.X, i.Y, i.X + i.W, i.Y + altura};
  const double largura = report_detail::TextWidth(i.Text, i.Font);
  const double x = i.Alignment == TRAlignment::Right    ? i.X + i.W - largura
                   : i.Alignment == TRAlignment::Center ? i.X + (i.W - largura) / 2
                                                        : i.X;
  return {x, i.Y, x + largura, i.Y + altura};
}

std::string TextoDaArea(const Area& a) {
  std::ostringstream s;
  s << "[" << a.X0 << "," << a.Y0 << " - " << a.X1 << "," << a.Y1 << "]";
  return s.str();
}

bool Tapa(const TPageItem& i) {
  return (i.kind == TPageItem::Kind::Text && i.Opaque) || (i.kind == TPageItem::Kind::Rectangle && i.Filled) ||
         (i.kind == TPageItem::Kind::Image && i.Image != nullptr);
}

bool TemTexto(const TPageItem& i) {
  return i.kind == TPageItem::Kind::Text && i.Text.find_first_not_of(" \n\r") != std::string::npos;
}

// A slip with every value the forms show: payer's registration and address, a guarantor, instructions.
std::unique_ptr<TbkTitulo> Completo(const std::string& ABanco, int ARegistrada) {
  auto t = bk_teste::TituloParaBoleto(ABanco);
  t->CobrancaRegistrada = ARegistrada;
  t->Cedente.Nome = "FRIGORIFICO ACAO LTDA";
  t->Cedente.TipoInscricao = tiPessoaJuridica;
  t->Cedente.NumeroCPFCGC = "12345678000195";
  t->Sacado.Nome = "MERCADO BOA VISTA LTDA";
  t->Sacado.TipoInscricao = tiPessoaJuridica;
  t->Sacado.NumeroCPFCGC = "98765432000110";
  t->Sacado.Endereco.Rua = "RUA DAS FLORES";
  t->Sacado.Endereco.Numero = "120";
  t->Sacado.Endereco.Bairro = "CENTRO";
  t->Sacado.Endereco.Cidade = "GOIANIA";
  t->Sacado.Endereco.Estado = "GO";
  t->Sacado.Endereco.CEP = "74000100";
  t->SacadoAvalista.Nome = "AVALISTA S A";
  t->SacadoAvalista.TipoInscricao = tiPessoaJuridica;
  t->SacadoAvalista.NumeroCPFCGC = "11222333000181";
  t->SeuNumero = "PED-1001";
  t->NumeroDocumento = "DOC-7";
  t->DataDocumento = EncodeDate(2026, 12, 1);
  t->DataProcessamento = EncodeDate(2026, 12, 1);
  t->Instrucoes.Add("NAO RECEBER APOS 30 DIAS DO VENCIMENTO");
  t->ImprimeComprovanteEntrega = aSim;
  t->ImprimeFichaRegistro = tSim;
  return t;
}

struct FormaBoleto {
  const char* Banco;
  int Registrada;
  const char* Classe;
};
constexpr FormaBoleto kFormas[] = {
    {"341", 1, "TBoleto"}, {"021", 1, "TBoleto021"}, {"104", 0, "TBoleto104"}, {"399", 0, "TBoletoSemRegistro"},
    {"604", 1, "TBoleto"}, // the longest name a band keeps beside its code
};

class BoletoLegivel : public bk_teste::BancosRegistrados {};

TEST_F(BoletoLegivel, NoTextIsCoveredOrCutOnAnyForm) {
  for (const FormaBoleto& forma : kFormas) {
    SCOPED_TRACE(forma.Classe);
    auto t = Completo(forma.Banco, forma.Registrada);
    const Owned<TBoleto> f = BoletoPreenchido(*t);
    ASSERT_STREQ(f->ClassName(), forma.Classe);
    f->Prepare();
    std::ostringstream falhas;
    int textos = 0;
    for (int n = 1; n <= f->PageCount(); ++n) {
      const std::vector<TPageItem>& itens = f->Page(n).Items;
      for (std::size_t i = 0; i < itens.size(); ++i) {
        if (!TemTexto(itens[i]))
          continue;
        ++textos;
        const Area texto = AreaDoTexto(itens[i]);
        if (texto.X0 < itens[i].X - 1 || texto.X1 > itens[i].X + itens[i].W + 1 ||
            texto.Y1 > itens[i].Y + itens[i].H + 1)
          falhas << "\n  " << itens[i].ElementName << " \"" << itens[i].Text << "\" " << TextoDaArea(texto)
                 << " does not fit its box " << TextoDaArea(Caixa(itens[i]));
        for (std::size_t k = i + 1; k < itens.size(); ++k)
          if (Tapa(itens[k]) && Cobre(texto, Caixa(itens[k])))
            falhas << "\n  " << itens[i].ElementName << " \"" << itens[i].Text << "\" " << TextoDaArea(texto)
                   << " is covered by " << itens[k].ElementName << " " << TextoDaArea(Caixa(itens[k]));
      }
    }
    EXPECT_GT(textos, 100);
    EXPECT_EQ(falhas.str(), "");
  }
}

TEST_F(BoletoLegivel, EveryTextIsInkedToItsEndAt300Dpi) {
  constexpr double kEscala = 300.0 / 96.0;
  for (const FormaBoleto& forma : kFormas) {
    SCOPED_TRACE(forma.Classe);
    auto t = Completo(forma.Banco, forma.Registrada);
    const Owned<TBoleto> f = BoletoPreenchido(*t);
    f->Prepare();
    std::ostringstream falhas;
    bool baixa = false;
    for (int n = 1; n <= f->PageCount(); ++n) {
      const TRasterImage pagina = f->PagePicture(n, 300);
      for (const TPageItem& item : f->Page(n).Items) {
        if (!TemTexto(item) || item.WordWrap)
          continue;
        baixa = baixa || item.Text == "Código de Baixa";
        // The last fifth of the text's width, over the height of its line.
        const Area a = AreaDoTexto(item);
        const double inicio = a.X1 - (a.X1 - a.X0) / 5;
        const int tinta = test::Ink(pagina, static_cast<int>(inicio * kEscala), static_cast<int>(a.Y0 * kEscala),
                                    static_cast<int>(a.X1 * kEscala), static_cast<int>(a.Y1 * kEscala));
        if (tinta == 0)
          falhas << "\n  " << item.ElementName << " \"" << item.Text << "\" shows no ink at its end";
      }
    }
    EXPECT_TRUE(baixa);
    EXPECT_EQ(falhas.str(), "");
  }
}

} // namespace

} // namespace kelda
