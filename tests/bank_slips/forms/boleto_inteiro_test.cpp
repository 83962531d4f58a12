// On every slip form of every bank, each number and code at the widest its source allows (the titles' fields)
// prints whole on all four parts of the slip, read from the PDF's own glyphs and clips, or the slip is refused
// before it is drawn, naming the slip and the field.

#include <gtest/gtest.h>

#include "bank_slips/forms/bkBoletoPreencher.h"
#include "bk_fixture.h"
#include "platform/sys/currency.h"
#include "platform/sys/system.h"
#include "tests/fixtures/banded_glyphs.h"

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace kelda {
namespace {

namespace fs = std::filesystem;

// A slip whose every part prints, with every value the forms show.
std::unique_ptr<TbkTitulo> Completo(const std::string& ABanco, int ARegistrada, const std::string& ACorrespondente) {
  auto t = bk_teste::TituloParaBoleto(ABanco);
  t->CobrancaRegistrada = ARegistrada;
  t->Cedente.ContaBancaria.BancoCorrespondente = ACorrespondente;
  t->Cedente.Nome = "FRIGORIFICO ACAO LTDA";
  t->Cedente.TipoInscricao = tiPessoaJuridica;
  t->Cedente.NumeroCPFCGC = "12345678000195";
  t->Cedente.EnderecoCedente = "RUA DO FRIGORIFICO, 10 - GOIANIA - GO";
  t->Cedente.LinhaDigitavelRecibPagador = "1";
  t->Sacado.Nome = "MERCADO BOA VISTA LTDA";
  t->Sacado.TipoInscricao = tiPessoaJuridica;
  t->Sacado.NumeroCPFCGC = "98765432000110";
  t->Sacado.Endereco.Rua = "RUA DAS FLORES";
  t->Sacado.Endereco.Numero = "120";
  t->Sacado.Endereco.Cidade = "GOIANIA";
  t->Sacado.Endereco.Estado = "GO";
  t->Sacado.Endereco.CEP = "74000100";
  t->SacadoAvalista.Nome = "AVALISTA S A";
  t->SacadoAvalista.NumeroCPFCGC = "11222333000181";
  t->SeuNumero = "PED-1001";
  t->NumeroDocumento = "4521";
  t->DataDocumento = EncodeDate(2026, 12, 1);
  t->ValorDesconto = Currency(10);
  t->Instrucoes.Add("NAO RECEBER APOS 30 DIAS DO VENCIMENTO");
  t->ImprimeComprovanteEntrega = aSim;
  t->ImprimeFichaRegistro = tSim;
  return t;
}

// The most a Currency holds, which an amount of the titles file may be (the document's value is bound by its
// bar code to 99.999.999,99).
const Currency kMaiorValor = Currency::FromRaw(std::numeric_limits<std::int64_t>::max());

// One field of the titles file at the widest it may be. A text has no bound: it is as wide as no box holds. The
// amounts, the dates, the codes of a table and the slip number as its bank writes it always fit (Cabe).
struct Largo {
  const char* Campo;
  std::function<void(TbkTitulo&)> Poe;
  bool Cabe = false;
};
const Largo kLargos[] = {
    {"NumeroDocumento", [](TbkTitulo& t) { t.NumeroDocumento = "2026000123456789012345678"; }},
    {"NossoNumero", [](TbkTitulo& t) { t.NossoNumero = "98765432109876543210"; }, true},
    {"ValorDocumento", [](TbkTitulo& t) { t.ValorDocumento = Currency::FromRaw(999999999900); }, true},
    {"DescontoAbatimento", [](TbkTitulo& t) { t.DescontoAbatimento = kMaiorValor; }, true},
    {"ValorOutrosCreditos", [](TbkTitulo& t) { t.ValorOutrosCreditos = kMaiorValor; }, true},
    {"ValorCobrado", [](TbkTitulo& t) { t.ValorCobrado = kMaiorValor; }, true},
    {"DataVencimento", [](TbkTitulo& t) { t.DataVencimento = EncodeDate(2028, 8, 28); }, true},
    {"DataDocumento", [](TbkTitulo& t) { t.DataDocumento = EncodeDate(2028, 8, 28); }, true},
    {"Parcela", [](TbkTitulo& t) { t.Parcela = "888/888888888888888888"; }},
    {"Carteira", [](TbkTitulo& t) { t.Carteira = "88888888888888888888"; }},
    {"EspecieDocumento", [](TbkTitulo& t) { t.EspecieDocumento = edDuplicataMercantialIndicacao; }, true},
    {"AceiteDocumento", [](TbkTitulo& t) { t.AceiteDocumento = adSim; }, true},
    {"Sacado.NumeroCPFCGC",
     [](TbkTitulo& t) {
       t.Sacado.TipoInscricao = tiOutro;
       t.Sacado.NumeroCPFCGC = "888888888888888888888888888888";
     }},
    {"SacadoAvalista.NumeroCPFCGC", [](TbkTitulo& t) { t.SacadoAvalista.NumeroCPFCGC = "88888888888888888888"; }, true},
    {"ContaBancaria.CIP", [](TbkTitulo& t) { t.Cedente.ContaBancaria.CIP = "888888"; }},
    {"ContaBancaria.UsoBanco", [](TbkTitulo& t) { t.Cedente.ContaBancaria.UsoBanco = "88888888888888888888"; }},
    {"ContaBancaria.CodigoAgencia", [](TbkTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = "88888888"; }},
    {"ContaBancaria.NumeroConta", [](TbkTitulo& t) { t.Cedente.ContaBancaria.NumeroConta = "8888888888888888"; }},
    {"Cedente.CodigoCedente", [](TbkTitulo& t) { t.Cedente.CodigoCedente = "88888888888888888888"; }},
};

struct Forma {
  const char* Banco;
  int Registrada;
  const char* Correspondente;
};

// Every bank on the form it prints on, the unregistered bank 399 on its own, and the correspondents that change
// the bank's code.
std::vector<Forma> Formas() {
  std::vector<Forma> formas;
  for (const char* banco :
       {"001", "004", "021", "033", "104", "212", "224", "237", "246", "275", "329", "341", "347", "356",
        "399", "409", "422", "453", "457", "479", "604", "643", "653", "707", "745", "748", "756"})
    formas.push_back({banco, 1, ""});
  formas.push_back({"399", 0, ""});
  formas.push_back({"237", 1, "229"});
  formas.push_back({"237", 1, "707"});
  return formas;
}

class BoletoInteiro : public bk_teste::BancosRegistrados {
protected:
  void SetUp() override {
    pasta_ = fs::temp_directory_path() / ("boleto_inteiro_" + std::to_string(::getpid()));
    fs::create_directories(pasta_);
  }
  void TearDown() override { fs::remove_all(pasta_); }
  fs::path pasta_;
};

// The slip with the widest fields its form holds together, each field tried on top of those kept before it; each
// refusal is checked as it comes.
struct Resultado {
  std::unique_ptr<TbkTitulo> Titulo;
  std::vector<std::string> Recusados, Falhas;
};

Resultado ComOsMaisLargos(const Forma& forma) {
  std::vector<const Largo*> aceitos;
  auto titulo = [&](const Largo* mais) {
    auto t = Completo(forma.Banco, forma.Registrada, forma.Correspondente);
    for (const Largo* l : aceitos)
      l->Poe(*t);
    if (mais != nullptr)
      mais->Poe(*t);
    return t;
  };
  Resultado r;
  for (const Largo& largo : kLargos) {
    const std::size_t recusas = r.Recusados.size();
    auto t = titulo(&largo);
    try {
      const Owned<TBoleto> f = BoletoPreenchido(*t);
      f->Prepare();
      aceitos.push_back(&largo);
    } catch (const EReportCut& e) {
      // Named: the field by its caption and the part of the slip, then the slip itself.
      r.Recusados.push_back(std::string(largo.Campo) + ": " + e.Field);
      if (e.Field.find(" (") == std::string::npos)
        r.Falhas.push_back(std::string(largo.Campo) + " refused naming no part: " + e.Message);
      if (e.Message.find(" - Nosso número: " + t->NossoNumero + " / Seu número: PED-1001") == std::string::npos)
        r.Falhas.push_back(std::string(largo.Campo) + " refused naming no slip: " + e.Message);
    } catch (const Exception& e) {
      r.Recusados.push_back(std::string(largo.Campo) + ": " + e.Message); // the bank's own refusal
    }
    if (largo.Cabe && r.Recusados.size() > recusas)
      r.Falhas.push_back("refused what always fits: " + r.Recusados.back());
  }
  r.Titulo = titulo(nullptr);
  return r;
}

TEST_F(BoletoInteiro, EveryNumberAndCodeAtItsWidestPrintsWholeOrTheSlipIsRefusedNamingIt) {
  int verificados = 0;
  for (const Forma& forma : Formas()) {
    SCOPED_TRACE(testing::Message() << forma.Banco << " registrada " << forma.Registrada << " correspondente "
                                    << forma.Correspondente);
    Resultado r = ComOsMaisLargos(forma);
    std::ostringstream falhas;
    for (const std::string& f : r.Falhas)
      falhas << "\n  " << f;
    const Owned<TBoleto> f = BoletoPreenchido(*r.Titulo);
    f->Prepare(); // the widest that fit, all at once
    const fs::path pdf = pasta_ / (std::string(forma.Banco) + forma.Correspondente + ".pdf");
    f->SaveToPDF(pdf.string());
    const std::vector<test::pdf::Page> paginas = test::pdf::ReadPdf(pdf);
    ASSERT_EQ(paginas.size(), static_cast<std::size_t>(f->PageCount()));
    int inteiros = 0;
    for (int n = 1; n <= f->PageCount(); ++n) {
      const test::pdf::Page& pagina = paginas[static_cast<std::size_t>(n - 1)];
      for (const std::string& cortado : test::banded::CutNumbers(pagina))
        falhas << "\n  page " << n << ": \"" << cortado << "\" is cut";
      // Each value that must print whole shows whole, as often as the page places it.
      std::vector<std::string> vistos;
      for (const TPageItem& item : f->Page(n).Items) {
        if (!item.Whole || item.Text.find_first_not_of(' ') == std::string::npos)
          continue;
        ++inteiros;
        if (std::find(vistos.begin(), vistos.end(), item.Text) != vistos.end())
          continue;
        vistos.push_back(item.Text);
        int vezes = 0;
        for (const TPageItem& outro : f->Page(n).Items)
          vezes += outro.Whole && outro.Text == item.Text ? 1 : 0;
        const int inteiras = test::banded::TimesWhole(pagina, item.Text);
        if (inteiras < vezes)
          falhas << "\n  page " << n << ": " << item.ElementName << " \"" << item.Text << "\" whole " << inteiras
                 << " of " << vezes << " times";
      }
    }
    // The widest amounts the forms print verbatim are there, whole.
    int valor = 0;
    for (const test::pdf::Page& pagina : paginas)
      valor += test::banded::TimesWhole(pagina, "99.999.999,99");
    EXPECT_EQ(valor, 4) << "the document's value on the four parts";
    EXPECT_GT(inteiros, 40);
    verificados += inteiros;
    EXPECT_EQ(falhas.str(), "") << ::testing::PrintToString(r.Recusados);
    // The unbounded document number never fits: it is refused, never printed cut.
    EXPECT_NE(
        std::find_if(r.Recusados.begin(), r.Recusados.end(),
                     [](const std::string& s) { return s.starts_with("NumeroDocumento: Número do Documento ("); }),
        r.Recusados.end())
        << ::testing::PrintToString(r.Recusados);
  }
  EXPECT_GT(verificados, 30 * 40);
}

// Through the slip's own outputs: a refused slip leaves no PDF behind, and the refusal names it.
TEST_F(BoletoInteiro, ARefusedSlipWritesNoPdf) {
  auto t = Completo("341", 1, "");
  t->NumeroDocumento = "2026000123456789012345678";
  const Owned<TBoleto> f = BoletoPreenchido(*t);
  try {
    GravarPDFNovo(*f, pasta_.string() + "/", "boleto.pdf", "A");
    ADD_FAILURE() << "a slip with its document number cut was written";
  } catch (const EReportCut& e) {
    EXPECT_EQ(e.Message, "O valor \"2026000123456789012345678\" não cabe inteiro no campo \"Número do Documento "
                         "(Comprovante de Entrega)\" (um número ou código nunca é impresso cortado) - Nosso número: "
                         "12345678 / Seu número: PED-1001");
  }
  EXPECT_TRUE(fs::is_empty(pasta_));
}

} // namespace
} // namespace kelda
