// A return read a block of the file at a time and handed on a slip at a time: the same slips, in the same
// order, as the list reading gives, in every encoding and line end.

#include <gtest/gtest.h>

#include "bank_slips/cnab/bkCnab341.h"
#include "bk_fixture.h"
#include "cnab_fixture.h"
#include "platform/sys/encoding.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/textfile.h"

namespace kelda {
namespace {

using namespace bk_teste;
using namespace bk_cnab;

// More records than one block of the reader holds, each naming its payer with letters beyond ASCII.
std::vector<std::string> Retorno341(int ATitulos) {
  TbkCobranca arquivo(nullptr);
  arquivo.DataArquivo = EncodeDate(2026, 12, 16);
  arquivo.NumeroArquivo = 42;
  TbkTitulo t(nullptr);
  t.Cedente.ContaBancaria.Banco.SetCodigo("341");
  t.TipoOcorrencia = toRetornoLiquidado;
  t.DataCredito = EncodeDate(2026, 12, 17);
  std::vector<std::string> linhas{EscreveRegistro(kLayout341.HeaderRetorno, bkLinha{&arquivo, &t, 0})};
  for (int i = 0; i < ATitulos; ++i) {
    t.NossoNumero = Zerado(i + 1, 8);
    t.ValorDocumento = Currency(100 + i);
    linhas.push_back(EscreveRegistro(kLayout341.DetalheRetorno, bkLinha{&arquivo, &t, i}));
  }
  linhas.push_back(EscreveRegistro(kLayout341.Trailer, bkLinha{&arquivo, nullptr, ATitulos}));
  linhas = Numerados400(linhas);
  for (int i = 1; i <= ATitulos; ++i)
    linhas[static_cast<std::size_t>(i)].replace(324, 12, "AÇOUGUE SÃO ");
  return linhas;
}

class Destino : public TbkDestinoTitulos {
public:
  void Receber(TbkTitulo& ATitulo) override {
    Nossos.push_back(ATitulo.NossoNumero);
    Nomes.push_back(ATitulo.Sacado.Nome);
  }
  std::vector<std::string> Nossos, Nomes;
};

class RetornoPorTitulo : public BancosRegistrados {};

TEST_F(RetornoPorTitulo, EveryEncodingAndLineEndReadAsTheWholeText) {
  constexpr int kQuantos = 700; // 280 000 bytes: five blocks
  const std::vector<std::string> linhas = Retorno341(kQuantos);
  const auto juntas = [&](const char* AFim) {
    std::string texto;
    for (const std::string& l : linhas)
      texto += l + AFim;
    return texto;
  };
  // Each file spans five blocks of the reader, every block ending inside a record.
  const struct {
    const char* Nome;
    std::string Bytes;
  } arquivos[] = {
      {"ANSI, CR LF", Utf8ToAnsi(juntas("\r\n"))},
      {"UTF-8 with its mark, LF", "\xEF\xBB\xBF" + juntas("\n")},
      {"UTF-16LE, CR", "\xFF\xFE" + Utf8ToUtf16Bytes(juntas("\r"))},
      {"UTF-16BE, CR LF, no end at the last line",
       "\xFE\xFF" + Utf8ToUtf16Bytes(juntas("\r\n").substr(0, juntas("\r\n").size() - 2), true)},
  };
  PastaTemporaria pasta;
  for (const auto& a : arquivos) {
    SCOPED_TRACE(a.Nome);
    TbkCobranca cobranca(nullptr);
    cobranca.NomeArquivo = pasta.Arquivo("retorno.ret");
    WriteFileBytes(cobranca.NomeArquivo, a.Bytes);
    Destino destino;
    ASSERT_TRUE(cobranca.LerRetorno(destino));
    EXPECT_EQ(cobranca.Titulos().Count(), 0) << "handed on, never held";
    EXPECT_EQ(cobranca.NumeroArquivo, 42);
    EXPECT_EQ(cobranca.DataArquivo, EncodeDate(2026, 12, 16));
    ASSERT_EQ(destino.Nossos.size(), static_cast<std::size_t>(kQuantos));
    for (int i = 0; i < kQuantos; ++i) {
      EXPECT_EQ(destino.Nossos[i], Zerado(i + 1, 8));
      EXPECT_EQ(destino.Nomes[i].substr(0, 14), "AÇOUGUE SÃO ") << i;
    }
    // The list reading gives the same slips.
    ASSERT_TRUE(cobranca.LerRetorno());
    ASSERT_EQ(cobranca.Titulos().Count(), kQuantos);
    EXPECT_EQ(cobranca.Titulos().Items(kQuantos - 1).NossoNumero, Zerado(kQuantos, 8));
  }
}

// A detail that does not convert stops the reading: the slips before it were handed on, none after it.
TEST_F(RetornoPorTitulo, AFaultStopsTheSlipsHandedOn) {
  std::vector<std::string> linhas = Retorno341(5);
  linhas[3].replace(295, 6, "001226"); // day 00: an impossible credit date
  PastaTemporaria pasta;
  TbkCobranca cobranca(nullptr);
  cobranca.NomeArquivo = pasta.Arquivo("retorno.ret");
  WriteFileBytes(cobranca.NomeArquivo, Utf8ToAnsi(BytesArquivo(linhas)));
  Destino destino;
  EXPECT_THROW(cobranca.LerRetorno(destino), Exception);
  EXPECT_EQ(destino.Nossos, (std::vector<std::string>{Zerado(1, 8), Zerado(2, 8)}));
  EXPECT_EQ(cobranca.Titulos().Count(), 0);
}

} // namespace

} // namespace kelda
