#include <gtest/gtest.h>

#include "bank_slips/forms/bkBoletoPreencher.h"
#include "bk_fixture.h"
#include "platform/sys/system.h"
#include "tests/fixtures/disk_full.h"
#include "tests/fixtures/picture_ink.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace kelda {
namespace {

namespace fs = std::filesystem;

std::unique_ptr<TbkTitulo> TituloImpresso(const std::string& codigo) {
  auto t = bk_teste::TituloParaBoleto(codigo);
  t->Cedente.Nome = "Frigorifico";
  t->Sacado.Nome = "Acougue";
  t->NumeroDocumento = "77";
  return t;
}

// Reads an interleaved 2 of 5 symbol along one row of a black-and-white picture: narrow elements are
// at most Estreito pixels wide, wide ones more.
std::string LeI2de5(const TRasterImage& img, int y, int x0, int x1, int Estreito = 2) {
  std::vector<int> corridas;
  bool preto = false;
  int n = 0;
  for (int x = x0; x < x1; ++x) {
    const bool p = (img.Pixel(x, y) & 0xFFFFFF) == 0;
    if (corridas.empty() && n == 0 && !p)
      continue;
    if (n > 0 && p != preto) {
      corridas.push_back(n);
      n = 0;
    }
    preto = p;
    ++n;
  }
  if (n > 0 && preto)
    corridas.push_back(n);
  auto largo = [&](std::size_t i) { return corridas[i] > Estreito; };
  auto digito = [&](std::size_t inicio) {
    static const int pesos[] = {1, 2, 4, 7, 0};
    int soma = 0;
    for (int k = 0; k < 5; ++k)
      if (largo(inicio + 2 * static_cast<std::size_t>(k)))
        soma += pesos[k];
    return soma == 11 ? 0 : soma;
  };
  std::string r;
  for (std::size_t i = 4; i + 10 <= corridas.size(); i += 10) {
    r += static_cast<char>('0' + digito(i));
    r += static_cast<char>('0' + digito(i + 1));
  }
  return r;
}

std::string LerArquivo(const std::string& caminho) {
  std::string texto;
  if (std::FILE* f = std::fopen(caminho.c_str(), "rb")) {
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
      texto.append(buf, n);
    std::fclose(f);
  }
  return texto;
}

class BoletoSaidaTest : public bk_teste::BancosRegistrados {
protected:
  void SetUp() override {
    pasta_ = fs::temp_directory_path() / ("boleto_saida_" + std::to_string(::getpid()));
    fs::create_directories(pasta_ / "Arquivo PDF");
    ::setenv("TMPDIR", pasta_.c_str(), 1);
    ::setenv("KELDA_PRINT_SPOOL", (pasta_ / "spool").c_str(), 1);
    fs::create_directories(pasta_ / "spool" / "Meu PDF");
  }
  void TearDown() override {
    ::unsetenv("TMPDIR");
    ::unsetenv("KELDA_PRINT_SPOOL");
    fs::remove_all(pasta_);
  }
  fs::path pasta_;
};

// The user's temporary folder is a folder of the user's own in it, which no one else may enter: a slip (the
// payer's name, CPF or CNPJ and the amount) is never left where others read it, whatever the umask.
TEST_F(BoletoSaidaTest, PdfNamesStayInTheUsersOwnTempFolderAndNeverOverwrite) {
  auto t = TituloImpresso("001");
  t->NumeroDocumento = "../../etc/x";
  const std::string nome = t->NomeArquivoPDF();
  EXPECT_EQ(nome.find('/'), std::string::npos);
  EXPECT_EQ(nome.rfind("Tit12345678etcx", 0), 0u) << nome;
  TStringList linhas;
  const std::string a = t->GerarPDF("X", "A", linhas);
  const mode_t umask = ::umask(077);
  const std::string b = t->GerarPDF("X", "A", linhas);
  ::umask(umask);
  EXPECT_NE(a, b);
  const fs::path propria = pasta_ / ("kelda-" + std::to_string(::geteuid()));
  for (const std::string& p : {a, b}) {
    EXPECT_EQ(fs::path(p).parent_path(), propria) << p;
    EXPECT_GT(fs::file_size(p), 1000u) << p;
  }
  struct stat st {};
  ASSERT_EQ(::stat(propria.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0700u);
  ASSERT_EQ(::stat(b.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
}

// A disk that fills part-way through a slip's PDF: the error reaches the caller and no PDF is left, cut
// or whole, nor its temporary.
TEST_F(BoletoSaidaTest, APdfOnADiskThatFillsIsWrittenNotAtAll) {
  auto t = TituloImpresso("341");
  TStringList linhas;
  const std::string inteiro = t->GerarPDF("X", "A", linhas);
  const std::uintmax_t tamanho = fs::file_size(inteiro);
  fs::remove(inteiro);
  for (const std::uintmax_t espaco : {tamanho / 2, tamanho - 200}) {
    SCOPED_TRACE(espaco);
    const std::string falha = fixtures::WriteWithRoomFor(espaco, [&] {
      TStringList l;
      t->GerarPDF("X", "A", l);
    });
    const fs::path propria = pasta_ / ("kelda-" + std::to_string(::geteuid()));
    EXPECT_EQ(falha.rfind("Não foi possível gravar o arquivo \"" + propria.string() + "/Tit", 0), 0u) << falha;
    EXPECT_NE(falha.find("\": o arquivo passou do tamanho máximo"), std::string::npos) << falha;
    EXPECT_TRUE(fs::is_empty(propria)) << "neither the PDF nor its temporary is left";
  }
}

TEST_F(BoletoSaidaTest, RenderingGivesThePrinterBack) {
  auto t = TituloImpresso("341");
  TBoleto f(nullptr);
  PreencherBoleto(*t, f);
  f.PrinterName = "Papel";
  std::string durante;
  f.BeforePrint = [&](TReport* r, bool&) { durante = r->PrinterName; };
  RenderizarPDF(f, (pasta_ / "a.pdf").string(), "B");
  EXPECT_EQ(durante, "Meu PDF");
  EXPECT_EQ(f.PrinterName, "Papel");
  RenderizarPDF(f, (pasta_ / "b.pdf").string(), "A");
  EXPECT_EQ(durante, "Papel");
}

TEST_F(BoletoSaidaTest, PdfTextHoldsCaptionsAndTheTypeableLine) {
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "pdftotext is not installed";
  auto t = TituloImpresso("237");
  t->ImprimeComprovanteEntrega = aSim;
  t->ImprimeFichaRegistro = tSim;
  TStringList linhas;
  const std::string pdf = t->GerarPDF("", "A", linhas);
  const std::string txt = (pasta_ / "out.txt").string();
  ASSERT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + txt + "'").c_str()), 0);
  const std::string texto = LerArquivo(txt);
  ASSERT_FALSE(texto.empty());
  for (const char* s : {"Comprovante de Entrega", "Recibo do Pagador", "Ficha de Registro", "Nosso Número",
                        "Autenticação mecânica - Ficha de Compensação", "(=) Valor Cobrado", "\f"})
    EXPECT_NE(texto.find(s), std::string::npos) << s;
  EXPECT_NE(texto.find(t->CodigoBarra()->LinhaDigitavel()), std::string::npos);
}

// The words of a PDF with their top-left corners in points, as pdftotext -bbox reads them.
struct Palavra {
  int Pagina;
  double X, Y;
  std::string Texto;
};
std::vector<Palavra> PalavrasDoPdf(const std::string& pdf, const std::string& html) {
  std::vector<Palavra> r;
  if (std::system(("pdftotext -bbox '" + pdf + "' '" + html + "'").c_str()) != 0)
    return r;
  const std::string t = LerArquivo(html);
  int pagina = 0;
  for (std::size_t i = 0; (i = t.find('<', i)) != std::string::npos; ++i) {
    if (t.compare(i, 5, "<page") == 0)
      ++pagina;
    if (t.compare(i, 5, "<word") != 0)
      continue;
    auto atributo = [&](const char* nome) {
      const std::size_t a = t.find(nome, i) + std::strlen(nome) + 2;
      double valor = 0;
      std::from_chars(t.data() + a, t.data() + t.find('"', a), valor);
      return valor;
    };
    const std::size_t a = t.find('>', i) + 1;
    r.push_back({pagina, atributo("xMin"), atributo("yMin"), t.substr(a, t.find('<', a) - a)});
  }
  return r;
}

TEST_F(BoletoSaidaTest, VariantPdfsHoldTheirCaptionsInTheirBoxes) {
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "pdftotext is not installed";
  // A left-aligned caption's first word: its band's top on the page and its place in the band, in pixels.
  struct Caso {
    const char* Palavra;
    double Banda, X, Y;
  };
  struct Forma {
    const char* Banco;
    int Registrada;
    bool Entrega, Registro;
    std::vector<Caso> Casos;
    const char* Texto; // somewhere on the page
  };
  const Forma formas[] = {
      {"104",
       1,
       true,
       false,
       {{"xValor", 596, 386, 109}, {"Carteira", 596, 116, 109}, {"Espécie", 206, 172, 109}, {"(-)", 206, 516, 133}},
       "SAC CAIXA: 0800 726 0101"},
      {"021",
       1,
       false,
       true,
       {{"CHAVE", 19, 5, 240}, {"CHAVE", 386, 5, 236}, {"CHAVE", 725, 5, 239}},
       "CHAVE ASBACE: "},
      {"399",
       0,
       true,
       false,
       {{"Parcela", 206, 516, 36}, {"Parcela", 594, 516, 37}, {"Cedente", 206, 2, 61}, {"Data", 206, 2, 114}},
       "CNR - COBRANÇA NÃO REGISTRADA"},
  };
  const double margem = 10 / 25.4 * 96; // the left margin, in pixels
  for (const Forma& f : formas) {
    SCOPED_TRACE(f.Banco);
    auto t = TituloImpresso(f.Banco);
    t->CobrancaRegistrada = f.Registrada;
    t->ImprimeComprovanteEntrega = f.Entrega ? aSim : aNao;
    t->ImprimeFichaRegistro = f.Registro ? tSim : tNao;
    TStringList linhas;
    const std::string pdf = t->GerarPDF("X", "A", linhas);
    const std::vector<Palavra> palavras = PalavrasDoPdf(pdf, (pasta_ / "bbox.html").string());
    ASSERT_FALSE(palavras.empty());
    for (const Caso& c : f.Casos) {
      const double x = (margem + c.X) * 0.75, y = (c.Banda + c.Y) * 0.75;
      bool achou = false;
      for (const Palavra& p : palavras)
        achou =
            achou || (p.Pagina == 1 && p.Texto == c.Palavra && std::abs(p.X - x) < 1.5 && p.Y > y - 1 && p.Y < y + 3);
      EXPECT_TRUE(achou) << c.Palavra << " at " << c.X << "," << c.Banda + c.Y;
    }
    ASSERT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + (pasta_ / "out.txt").string() + "'").c_str()), 0);
    const std::string texto = LerArquivo((pasta_ / "out.txt").string());
    EXPECT_NE(texto.find(f.Texto), std::string::npos) << f.Texto;
    const std::string linha = t->CodigoBarra()->LinhaDigitavel();
    const std::size_t primeira = texto.find(linha);
    ASSERT_NE(primeira, std::string::npos);
    // Bank 104 prints the typeable line on the payer's receipt too.
    EXPECT_EQ(texto.find(linha, primeira + 1) != std::string::npos, std::string(f.Banco) == "104");
  }
}

// A slip of the bank prepared, and the row through the middle of its bars on page 1 (-1 without the band).
struct BoletoPreparado {
  std::unique_ptr<TbkTitulo> Titulo;
  Owned<TBoleto> Form;
  int Barras = -1;
};
BoletoPreparado Preparado(const char* banco, int registrada) {
  BoletoPreparado b;
  b.Titulo = TituloImpresso(banco);
  b.Titulo->CobrancaRegistrada = registrada;
  b.Form = BoletoPreenchido(*b.Titulo);
  b.Form->Prepare();
  if (const TPlacedBand* banda = b.Form->Page(1).FindBand("bandDetalhe"))
    b.Barras = static_cast<int>(banda->Top + b.Form->imgCodigoBarras3->Top + 25);
  return b;
}

TEST_F(BoletoSaidaTest, VariantFormsBarCodesReadBack) {
  for (const auto& [banco, registrada] : {std::pair{"104", 1}, std::pair{"021", 1}, std::pair{"399", 0}}) {
    SCOPED_TRACE(banco);
    const BoletoPreparado b = Preparado(banco, registrada);
    ASSERT_GE(b.Barras, 0);
    // At twice the screen's resolution: the unregistered form's frame is narrower than the symbol, so a
    // screen picture would lose narrow bars that a printer keeps.
    const TRasterImage pagina = b.Form->PagePicture(1, 2 * 96).ToMonochrome();
    EXPECT_EQ(LeI2de5(pagina, 2 * b.Barras, 2 * 30, 2 * 520, 3), b.Titulo->CodigoBarra()->Codigo);
  }
}

// The PDF of the slip rendered by a viewer at a printer's resolution: every bar as wide as the symbol makes
// it within one device pixel, and the code reads back.
TEST_F(BoletoSaidaTest, PdfBarsKeepTheirWidthsAtPrinterResolutions) {
  if (!fixtures::HaveTool("pdftoppm"))
    GTEST_SKIP() << "pdftoppm is not installed";
  for (const auto& [banco, registrada] :
       {std::pair{"341", 1}, std::pair{"104", 1}, std::pair{"021", 1}, std::pair{"399", 0}}) {
    const BoletoPreparado b = Preparado(banco, registrada);
    ASSERT_GE(b.Barras, 0);
    TbkTitulo* t = b.Titulo.get();
    const std::unique_ptr<TbkCobCodBar> codigo = t->CodigoBarra();
    const std::string barras = codigo->GerarBarras();
    // Each element's width in page pixels: the symbol is stretched to its frame.
    const double modulo = static_cast<double>(b.Form->imgCodigoBarras3->Width) / codigo->Imagem()->Width();
    TStringList linhas;
    const std::string pdf = t->GerarPDF("", "A", linhas);
    for (int dpi : {600, 1200}) {
      SCOPED_TRACE(std::string(banco) + " at " + std::to_string(dpi) + " dpi");
      const double z = dpi / 96.0;
      const TRasterImage faixa = test::RenderedPdf(pdf, dpi, 0, b.Barras, 600, 2);
      ASSERT_FALSE(faixa.Empty());
      const std::vector<double> corridas = test::InkedWidths(faixa, 1);
      ASSERT_EQ(corridas.size(), (barras.size() + 1) / 2);
      for (std::size_t i = 0; i < corridas.size(); ++i) {
        const int largura = barras[2 * i] == '1' ? TbkCobCodBar::kLarguraLarga : TbkCobCodBar::kLarguraEstreita;
        // The viewer puts each edge of a filled rectangle on the pixel grid: a whole number of pixels, the one
        // below or above the exact width (1/50 of a pixel for its rounding).
        EXPECT_NEAR(corridas[i], largura * modulo * z, 1.02) << "bar " << i;
      }
      EXPECT_EQ(LeI2de5(faixa, 1, 0, faixa.Width(), static_cast<int>(2 * modulo * z)), codigo->Codigo);
    }
  }
}

TEST_F(BoletoSaidaTest, BarCodeInThePictureReadsBackForEveryBank) {
  const std::string codigos[] = {"707", "237", "001", "004", "275", "356", "033", "341", "453",
                                 "422", "399", "479", "409", "347", "653", "745", "748", "756",
                                 "104", "246", "212", "643", "224", "021", "604", "329", "457"};
  for (const std::string& codigo : codigos) {
    SCOPED_TRACE(codigo);
    auto t = TituloImpresso(codigo);
    const std::string esperado = t->CodigoBarra()->Codigo;
    // Delivery receipt off, registration slip off: the compensation slip at 386 on page 1.
    std::unique_ptr<TRasterImage> pagina = t->ImagemBoleto();
    ASSERT_TRUE(pagina->Monochrome());
    EXPECT_EQ(LeI2de5(*pagina, 19 + 386 + 316 + 25, 30, 500), esperado);
  }
}

TEST_F(BoletoSaidaTest, CompensationPictureHoldsTheWholeSlipForEveryBandCombination) {
  for (bool entrega : {false, true})
    for (bool registro : {false, true}) {
      SCOPED_TRACE(testing::Message() << entrega << registro);
      auto t = TituloImpresso("001");
      t->ImprimeComprovanteEntrega = entrega ? aSim : aNao;
      t->ImprimeFichaRegistro = registro ? tSim : tNao;
      std::unique_ptr<TRasterImage> ficha = t->ImagemFichaCompensacao();
      // The top rule of the slip is 5 + 36 pixels down and the bar code 5 + 316 down; the bars must read.
      ASSERT_GT(ficha->Height(), 5 + 378);
      const double escala = 727.0 / ficha->Width();
      std::string lido;
      // The stretch widens the bars by width/727; read them back in the crop's own scale.
      TRasterImage volta = ficha->CopyStretched(0, 0, ficha->Width(), ficha->Height(), 727, ficha->Height());
      lido = LeI2de5(volta, 5 + 316 + 25, 0, 500);
      EXPECT_EQ(lido, t->CodigoBarra()->Codigo) << escala;
    }
}

} // namespace

} // namespace kelda
