// A return file is read only when it is whole: a record lost, cut short or doubled in a damaged download is
// refused with the line it was found at, and no slip of the file is read. Each layout is written with its
// own return tables, ten paid slips, then damaged one way at a time.

#include <functional>

#include <gtest/gtest.h>

#include "bk_fixture.h"
#include "cnab_fixture.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/textfile.h"
#include "tests/fixtures/bank_returns.h"

namespace kelda {
namespace {

using namespace bk_teste;

constexpr int kPagos = 10;

class RetornoInteiro : public BancosRegistrados {
protected:
  // Ten paid slips credited on 2026-12-17, in the layout of the bank.
  std::vector<std::string> Retorno(const std::string& ABanco, bool A240) {
    TbkCobranca arquivo(nullptr);
    arquivo.DataArquivo = EncodeDate(2026, 12, 16);
    arquivo.NumeroArquivo = 42;
    TbkTitulo t(nullptr);
    t.Cedente.ContaBancaria.Banco.SetCodigo(ABanco);
    t.TipoOcorrencia = toRetornoLiquidado;
    t.DataCredito = EncodeDate(2026, 12, 17);
    return testing_bank::LinhasRetorno(ABanco, A240, arquivo, t, kPagos, [](TbkTitulo& titulo, int i) {
      titulo.NossoNumero = Zerado(i + 1, 8);
      titulo.ValorDocumento = Currency(100 + i);
    });
  }
  // The file read; the error's text, or "" when it was read.
  std::string Ler(const std::vector<std::string>& ALinhas) {
    cobranca.NomeArquivo = pasta.Arquivo("retorno.ret");
    WriteFileBytes(cobranca.NomeArquivo, BytesArquivo(ALinhas));
    try {
      EXPECT_TRUE(cobranca.LerRetorno());
    } catch (const Exception& e) {
      return e.Message;
    }
    return "";
  }
  std::string Recusa(const std::string& AMotivo) {
    return "Retorno " + cobranca.NomeArquivo + " danificado ou incompleto, " + AMotivo + ". Nenhum título foi lido";
  }
  PastaTemporaria pasta;
  TbkCobranca cobranca{nullptr};
};

using Dano = std::function<void(std::vector<std::string>&)>;

struct CasoDano {
  const char* Nome;
  Dano Danificar;
  const char* Motivo;
};

void Tira(std::vector<std::string>& ALinhas, std::size_t AIndice, std::size_t AQuantos = 1) {
  ALinhas.erase(ALinhas.begin() + static_cast<std::ptrdiff_t>(AIndice),
                ALinhas.begin() + static_cast<std::ptrdiff_t>(AIndice + AQuantos));
}

// A character lost or doubled inside a record moves every field after it.
void Curta(std::vector<std::string>& ALinhas, std::size_t AIndice) {
  ALinhas[AIndice].erase(100, 1);
}
void Longa(std::vector<std::string>& ALinhas, std::size_t AIndice) {
  ALinhas[AIndice].insert(100, "0");
}

TEST_F(RetornoInteiro, Cnab400OfBanks341653And104) {
  // Header, ten details (lines 2 to 11) and the trailer (line 12).
  const CasoDano casos[] = {
      {"a detail removed", [](auto& l) { Tira(l, 5); }, "linha 6: número sequencial \"000007\", esperado 6"},
      {"the trailer's count", [](auto& l) { l[11].replace(394, 6, "000099"); },
       "linha 12: o trailer conta \"000099\" registros, o arquivo tem 12"},
      {"no trailer", [](auto& l) { l.pop_back(); }, "linha 11: o último registro não é o trailer do arquivo (tipo 9)"},
      {"a detail one character short", [](auto& l) { Curta(l, 5); }, "linha 6: tem 399 posições, não 400"},
      {"a detail one character long", [](auto& l) { Longa(l, 5); }, "linha 6: tem 401 posições, não 400"},
      {"a detail doubled", [](auto& l) { l.insert(l.begin() + 5, l[5]); },
       "linha 7: número sequencial \"000006\", esperado 7"},
      {"a trailer in the middle", [](auto& l) { l[6][0] = '9'; },
       "linha 7: um trailer (tipo 9) antes do fim do arquivo"},
  };
  for (const char* banco : {"341", "653", "104"}) {
    SCOPED_TRACE(banco);
    for (const CasoDano& c : casos) {
      SCOPED_TRACE(c.Nome);
      std::vector<std::string> linhas = Retorno(banco, false);
      c.Danificar(linhas);
      const std::string erro = Ler(linhas);
      EXPECT_EQ(erro, Recusa(c.Motivo));
      EXPECT_EQ(cobranca.Titulos().Count(), 0);
    }
    std::vector<std::string> inteiro = Retorno(banco, false);
    inteiro.push_back("");
    ASSERT_EQ(Ler(inteiro), "") << "a final empty line is a line end, not a record";
    ASSERT_EQ(cobranca.Titulos().Count(), kPagos);
    const TbkTitulo& ultimo = cobranca.Titulos().Items(kPagos - 1);
    EXPECT_EQ(ultimo.DataCredito, EncodeDate(2026, 12, 17));
    EXPECT_EQ(ultimo.ValorDocumento, Currency(109));
  }
}

TEST_F(RetornoInteiro, Cnab240OfBank104) {
  // File and batch headers, ten T and U pairs (lines 3 to 22), batch trailer (23) and file trailer (24).
  const CasoDano casos[] = {
      {"a T and its U removed", [](auto& l) { Tira(l, 10, 2); },
       "linha 11: número do registro no lote \"00011\", esperado 9"},
      {"a U removed", [](auto& l) { Tira(l, 11); }, "linha 12: número do registro no lote \"00011\", esperado 10"},
      {"no batch trailer", [](auto& l) { Tira(l, 22); },
       "linha 22: o trailer do lote (tipo 5) não está antes do trailer do arquivo"},
      {"no file trailer", [](auto& l) { l.pop_back(); },
       "linha 23: o último registro não é o trailer do arquivo (tipo 9)"},
      {"the batch trailer's count", [](auto& l) { l[22].replace(17, 6, "000099"); },
       "linha 23: o trailer do lote conta \"000099\" registros, o lote tem 22"},
      {"the file trailer's records", [](auto& l) { l[23].replace(23, 6, "000099"); },
       "linha 24: o trailer do arquivo conta \"000099\" registros, o arquivo tem 24"},
      {"the file trailer's batches", [](auto& l) { l[23].replace(17, 6, "000002"); },
       "linha 24: o trailer do arquivo conta \"000002\" lotes, o arquivo tem 1"},
      {"a segment one character short", [](auto& l) { Curta(l, 11); }, "linha 12: tem 239 posições, não 240"},
      {"a segment one character long", [](auto& l) { Longa(l, 11); }, "linha 12: tem 241 posições, não 240"},
      {"a second batch", [](auto& l) { l[12][7] = '1'; }, "linha 13: registro do tipo \"1\" dentro do lote"},
  };
  for (const CasoDano& c : casos) {
    SCOPED_TRACE(c.Nome);
    std::vector<std::string> linhas = Retorno("104", true);
    c.Danificar(linhas);
    const std::string erro = Ler(linhas);
    EXPECT_EQ(erro, Recusa(c.Motivo));
    EXPECT_EQ(cobranca.Titulos().Count(), 0);
  }
  std::vector<std::string> inteiro = Retorno("104", true);
  inteiro.push_back("");
  ASSERT_EQ(Ler(inteiro), "");
  ASSERT_EQ(cobranca.Titulos().Count(), kPagos);
  const TbkTitulo& ultimo = cobranca.Titulos().Items(kPagos - 1);
  EXPECT_EQ(ultimo.DataCredito, EncodeDate(2026, 12, 17)) << "the last slip keeps its U segment";
  EXPECT_EQ(ultimo.ValorDocumento, Currency(109));
}

} // namespace

} // namespace kelda
