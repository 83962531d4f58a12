// The dates of every remittance writer: a date is written only as one the layout's reading gives back, and a
// slip or a file without a date its layout cannot leave out is refused, naming it and the date, with nothing
// written.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "bank_slips/banks/bkCnab104.h"
#include "bank_slips/cnab/bkCnab341.h"
#include "bk_fixture.h"
#include "cnab_fixture.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/format.h"
#include "platform/sys/textfile.h"

namespace kelda {
namespace {

using namespace bk_teste;

struct Escritor {
  const char* Banco;
  TLayoutArquivo Layout;
  int Inicio; // of the due date, from 1
  int Largura;
};

constexpr Escritor kEscritores[] = {
    {"341", laCNAB400, 121, 6},
    {"653", laCNAB400, 121, 6},
    {"104", laCNAB400, 121, 6},
    {"104", laCNAB240, 78, 8},
};

class DatasDaRemessa : public BancosRegistrados {
protected:
  void Preparar(const Escritor& AEscritor) {
    cobranca.Titulos().Clear();
    cobranca.LayoutArquivo = AEscritor.Layout;
    cobranca.DataArquivo = EncodeDateTime(2026, 12, 16, 10, 30, 15, 0);
    TbkTitulo t(nullptr);
    t.Cedente.ContaBancaria.Banco.SetCodigo(AEscritor.Banco);
    t.Cedente.Nome = "Frigorifico";
    t.Cedente.ContaBancaria.CodigoAgencia = "1234";
    t.Cedente.ContaBancaria.NumeroConta = "56789";
    t.Carteira = "14";
    t.SeuNumero = "PED-7";
    t.NossoNumero = "12345678";
    t.DataDocumento = EncodeDate(2026, 12, 1);
    t.ValorDocumento = Currency(10);
    cobranca.Titulos().Add(t);
  }
  TbkTitulo& Titulo() { return cobranca.Titulos().Items(0); }

  // The record that carries the slip's dates: the detail of 400 positions, segment P of 240.
  static const std::string& Detalhe(const std::vector<std::string>& ALinhas, TLayoutArquivo ALayout) {
    return ALinhas[ALayout == laCNAB400 ? 1 : 2];
  }

  // Writes over an earlier file: the lines written, or the refusal (and the earlier file as it was).
  std::optional<std::vector<std::string>> Escrever(std::string& ARecusa) {
    cobranca.NomeArquivo = pasta.Arquivo("remessa.rem");
    WriteFileBytes(cobranca.NomeArquivo, "anterior");
    try {
      EXPECT_TRUE(cobranca.GerarRemessa());
    } catch (const Exception& e) {
      ARecusa = e.Message;
      EXPECT_EQ(ReadFileBytes(cobranca.NomeArquivo), "anterior");
      return std::nullopt;
    }
    return SplitLines(DecodeText(ReadFileBytes(cobranca.NomeArquivo)));
  }

  // The message with the remittance's name in place of its "%s".
  std::string ComArquivo(std::string AMensagem) const {
    if (const auto at = AMensagem.find("%s"); at != std::string::npos)
      AMensagem.replace(at, 2, pasta.Arquivo("remessa.rem"));
    return AMensagem;
  }

  PastaTemporaria pasta;
  TbkCobranca cobranca{nullptr};
};

TEST_F(DatasDaRemessa, DueDatesEveryWriterCarriesOrRefuses) {
  struct Caso {
    int Ano;             // 0: no due date
    const char* Lida400; // the reading the 400-position field would give, nullptr when it carries the date
  };
  const Caso casos[] = {
      {1900, "01/01/2000"}, {1969, "01/01/2069"}, {1970, nullptr}, {2069, nullptr}, {2070, "01/01/1970"}, {0, ""},
  };
  for (const Escritor& e : kEscritores)
    for (const Caso& c : casos) {
      SCOPED_TRACE(std::string(e.Banco) + (e.Layout == laCNAB400 ? "/400, " : "/240, ") + std::to_string(c.Ano));
      Preparar(e);
      Titulo().DataVencimento = c.Ano == 0 ? 0 : EncodeDate(c.Ano, 1, 1);
      std::string recusa;
      const auto linhas = Escrever(recusa);
      const std::string posicoes = std::to_string(e.Inicio) + " a " + std::to_string(e.Inicio + e.Largura - 1);
      const std::string slip = "Valor que não cabe na remessa - Nosso número: 12345678 / Seu número: PED-7 - Campo "
                               "Vencimento, posições " +
                               posicoes + ": ";
      if (c.Ano == 0) {
        // No value at all: a missing one, not one that does not fit.
        EXPECT_EQ(recusa, "Valor que falta na remessa - Nosso número: 12345678 / Seu número: PED-7 - Campo "
                          "Vencimento, posições " +
                              posicoes + ": \"\" está em branco: o campo exige uma data.");
      } else if (e.Layout == laCNAB400 && c.Lida400 != nullptr) {
        EXPECT_EQ(recusa, slip + "\"01/01/" + std::to_string(c.Ano) +
                              "\" não cabe no campo \"ddmmyy\", que a leria como " + c.Lida400 + ".");
      } else {
        ASSERT_TRUE(linhas) << recusa;
        const std::string ano = std::to_string(c.Ano);
        EXPECT_EQ(Detalhe(*linhas, e.Layout)
                      .substr(static_cast<std::size_t>(e.Inicio - 1), static_cast<std::size_t>(e.Largura)),
                  "0101" + (e.Layout == laCNAB400 ? ano.substr(2) : ano));
      }
    }
}

// The other dates of the 400-position files by the same rule: the document's, the discount's, the file's.
TEST_F(DatasDaRemessa, OtherDatesOfTheShortYearLayoutsAreRefusedAlike) {
  const TDateTime fora = EncodeDate(2070, 3, 2);
  struct Caso {
    const char* Banco;
    void (*Mudar)(TbkCobranca&, TDateTime);
    const char* Esperado;
  };
  const Caso casos[] = {
      {"341", [](TbkCobranca& c, TDateTime d) { c.Titulos().Items(0).DataDocumento = d; },
       "Valor que não cabe na remessa - Nosso número: 12345678 / Seu número: PED-7 - Campo Data do documento, "
       "posições 151 a 156: \"02/03/2070\" não cabe no campo \"ddmmyy\", que a leria como 02/03/1970."},
      {"104", [](TbkCobranca& c, TDateTime d) { c.Titulos().Items(0).DataDocumento = d; },
       "Valor que não cabe na remessa - Nosso número: 12345678 / Seu número: PED-7 - Campo Data do documento, "
       "posições 151 a 156: \"02/03/2070\" não cabe no campo \"ddmmyy\", que a leria como 02/03/1970."},
      {"653",
       [](TbkCobranca& c, TDateTime d) {
         c.Titulos().Items(0).DataDesconto = d;
         c.Titulos().Items(0).ValorDesconto = Currency(1);
       },
       "Valor que não cabe na remessa - Nosso número: 12345678 / Seu número: PED-7 - Campo Desconto até, posições "
       "174 a 179: \"02/03/2070\" não cabe no campo \"ddmmyy\", que a leria como 02/03/1970."},
      {"341", [](TbkCobranca& c, TDateTime d) { c.DataArquivo = d; },
       "Valor que não cabe no cabeçalho da remessa %s - Campo Data do arquivo, posições 95 a 100: \"02/03/2070\" "
       "não cabe no campo \"ddmmyy\", que a leria como 02/03/1970."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Esperado);
    Preparar({c.Banco, laCNAB400, 121, 6});
    Titulo().DataVencimento = EncodeDate(2027, 1, 15);
    c.Mudar(cobranca, fora);
    std::string recusa;
    EXPECT_FALSE(Escrever(recusa));
    EXPECT_EQ(recusa, ComArquivo(c.Esperado));
  }
  // No discount date is the layout's zeros, not a refusal.
  Preparar(kEscritores[0]);
  Titulo().DataVencimento = EncodeDate(2027, 1, 15);
  std::string recusa;
  const auto linhas = Escrever(recusa);
  ASSERT_TRUE(linhas) << recusa;
  EXPECT_EQ((*linhas)[1].substr(173, 6), "000000");
}

// The dates a layout has no code for leaving out: the file's and the document's. A file or a slip without one is
// refused naming it and the field, as a bank refuses the zeros on upload, and nothing is written.
TEST_F(DatasDaRemessa, DatesTheLayoutCannotLeaveOutAreRefusedUnset) {
  struct Caso {
    Escritor Destino;
    bool DoArquivo; // the file's date, else the slip's document date
    const char* Campo;
  };
  const Caso casos[] = {
      {kEscritores[0], true, "Data do arquivo, posições 95 a 100"},
      {kEscritores[0], false, "Data do documento, posições 151 a 156"},
      {kEscritores[1], true, "Data do arquivo, posições 95 a 100"},
      {kEscritores[1], false, "Data do documento, posições 151 a 156"},
      {kEscritores[2], true, "Data do arquivo, posições 95 a 100"},
      {kEscritores[2], false, "Data do documento, posições 151 a 156"},
      {kEscritores[3], true, "Data de geração, posições 144 a 151"},
      {kEscritores[3], false, "Data do documento, posições 110 a 117"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.Destino.Banco) + ": " + c.Campo);
    Preparar(c.Destino);
    Titulo().DataVencimento = EncodeDate(2027, 1, 15);
    (c.DoArquivo ? cobranca.DataArquivo : Titulo().DataDocumento) = 0;
    std::string recusa;
    EXPECT_FALSE(Escrever(recusa));
    EXPECT_EQ(recusa, ComArquivo(std::string(c.DoArquivo ? "Valor que falta no cabeçalho da remessa %s"
                                                         : "Valor que falta na remessa - Nosso número: 12345678 / "
                                                           "Seu número: PED-7") +
                                 " - Campo " + c.Campo + ": \"\" está em branco: o campo exige uma data."));
  }
}

// Every header record of every layout requires the file's date, the 240-position batch header too.
TEST_F(DatasDaRemessa, EveryHeaderRequiresTheFilesDate) {
  const std::pair<bkRegistro, const char*> headers[] = {
      {bk_cnab::kLayout341.Header, "Data do arquivo, posições 95 a 100"},
      {bk_cnab::kLayout104_400.Header, "Data do arquivo, posições 95 a 100"},
      {bk_cnab::kLayout104_240.HeaderArquivo, "Data de geração, posições 144 a 151"},
      {bk_cnab::kLayout104_240.HeaderLote, "Data de gravação, posições 192 a 199"},
  };
  Preparar(kEscritores[0]);
  cobranca.NomeArquivo = "remessa.rem";
  for (const auto& [header, campo] : headers) {
    SCOPED_TRACE(campo);
    cobranca.DataArquivo = EncodeDateTime(2026, 12, 16, 0, 0, 0, 0);
    EXPECT_NO_THROW(bk_cnab::EscreveDoArquivo(header, bkLinha{&cobranca, &Titulo(), 0}));
    cobranca.DataArquivo = 0;
    try {
      bk_cnab::EscreveDoArquivo(header, bkLinha{&cobranca, &Titulo(), 0});
      ADD_FAILURE() << "a header with no date";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message, std::string("Valor que falta no cabeçalho da remessa remessa.rem - Campo ") + campo +
                               ": \"\" está em branco: o campo exige uma data.");
    }
  }
}

} // namespace

} // namespace kelda
