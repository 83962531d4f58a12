// The plants receive supplier files in Windows-1252 and in UTF-8 (with or without a byte-order mark): every
// reader stores an accented text as the supplier wrote it, whichever encoding the file came in.
#include "importacao_fixture.h"
#include "linhas.h"

#include "platform/sys/encoding.h"

#include <fstream>
#include <functional>

#include <gmock/gmock.h>

using namespace kelda;
using namespace kelda::testing_receiving;

namespace {

enum class TCodificacao { Windows1252, Utf8, Utf8ComMarca };

class ImportacaoCodificacao : public Importacao {
public:
  ImportacaoCodificacao() : Importacao(Semente::Demo) {}
  // Writes the lines (UTF-8 here) in the encoding, each ended by CR LF.
  std::string ArquivoCodificado(const std::string& nome, const std::string& linha, TCodificacao codificacao) {
    const std::string caminho = (pasta / nome).string();
    std::ofstream arquivo(caminho, std::ios::binary | std::ios::trunc);
    if (codificacao == TCodificacao::Utf8ComMarca)
      arquivo << "\xEF\xBB\xBF";
    arquivo << (codificacao == TCodificacao::Windows1252 ? Utf8ToAnsi(linha) : linha) << "\r\n";
    return caminho;
  }

  int LayoutDoFornecedor(const std::string& formato, const std::vector<std::pair<std::string, std::string>>& campos) {
    const int id = ++ultimo;
    Insere(session, LinhaLayout{.id = id, .formato = formato, .campos = campos, .fornecedor = 202});
    Dados(202, id);
    return id;
  }

  int ultimo = 950;
};

// One line of the reader with the box number given: a built-in format or a layout of the supplier's own.
struct TLeitor {
  const char* Nome;
  const char* Extensao;
  std::function<std::string(ImportacaoCodificacao&, const std::string&)> Prepara;
};

const std::vector<std::pair<std::string, std::string>> CamposDelimitados = {
    {"NUMERO_CAIXA", "XXXXXXXXXX"},  {"CODIGO_PRODUTO", "XXXXX"}, {"DATA_PRODUCAO", "DD/MM/YYYY"},
    {"DATA_VALIDADE", "DD/MM/YYYY"}, {"PESO", "000000.000"},      {"PESO_BRUTO", "000000.000"},
    {"QTDE_PC_CX", "000000"}};

std::string LinhaDelimitada(const std::string& caixa, const std::string& s) {
  return caixa + s + "PIC10" + s + "01/12/2026" + s + "31/12/2026" + s + "20.5" + s + "21" + s + "3";
}

TEST_F(ImportacaoCodificacao, EveryReaderStoresAnAccentedBoxAsWrittenInEitherEncoding) {
  Run("INSERT INTO KELDA_MAT.MATERIAL_FORNECEDOR (CODIGO_MATERIAL, CODIGO_FORNECEDOR, CODIGO_MATERIAL_FORNECEDOR) "
      "VALUES (1001, 201, '01001')");
  const TLeitor leitores[] = {
      {"ERP", ".TXT",
       [](ImportacaoCodificacao& t, const std::string& caixa) {
         t.Dados(201, 1);
         TCaixa c;
         c.caixa = caixa;
         return LinhaERP(c);
       }},
      {"218", ".TXT",
       [](ImportacaoCodificacao& t, const std::string& caixa) {
         t.Dados(201, 3);
         TCaixa c;
         c.caixa = caixa;
         c.produto = "01001";
         return Linha218(c);
       }},
      {"251", ".TXT",
       [](ImportacaoCodificacao& t, const std::string& caixa) {
         t.Dados(201, 4);
         TCaixa c;
         c.caixa = caixa;
         return Linha251(c);
       }},
      {"CSV", ".CSV",
       [](ImportacaoCodificacao& t, const std::string& caixa) {
         t.Dados(202, 2);
         TCaixa c;
         c.caixa = caixa;
         c.produto = "PIC10";
         return LinhaCSV(c);
       }},
      {"P", ".TXT",
       [](ImportacaoCodificacao& t, const std::string& caixa) {
         t.LayoutDoFornecedor("P", CamposDelimitados);
         return LinhaDelimitada(caixa, ";");
       }},
      {"E", ".CSV",
       [](ImportacaoCodificacao& t, const std::string& caixa) {
         t.LayoutDoFornecedor("E", CamposDelimitados);
         return LinhaDelimitada(caixa, ";");
       }},
      {"T", ".TXT",
       [](ImportacaoCodificacao& t, const std::string& caixa) {
         t.LayoutDoFornecedor("T", CamposDelimitados);
         return LinhaDelimitada(caixa, ",");
       }},
      {"F", ".TXT",
       [](ImportacaoCodificacao& t, const std::string& caixa) {
         t.LayoutDoFornecedor("F", {{"NUMERO_CAIXA", "XXXXXXXXXX"},
                                    {"CODIGO_PRODUTO", "XXXXX"},
                                    {"DATA_PRODUCAO", "DDMMYYYY"},
                                    {"DATA_VALIDADE", "DDMMYYYY"},
                                    {"PESO", "000000.000"},
                                    {"QTDE_PC_CX", "000"}});
         return caixa + "PIC100112202631122026000020500012";
       }},
  };
  const std::pair<TCodificacao, const char*> codificacoes[] = {
      {TCodificacao::Windows1252, "Windows-1252"},
      {TCodificacao::Utf8, "UTF-8"},
      {TCodificacao::Utf8ComMarca, "UTF-8 with a byte-order mark"},
  };
  int numero = 0;
  for (const TLeitor& leitor : leitores) {
    for (const auto& [codificacao, nome] : codificacoes) {
      SCOPED_TRACE(std::string(leitor.Nome) + ", " + nome);
      // Ten characters, two of them beyond ASCII: "Ç" (two bytes in UTF-8) and "€" (three). In Windows-1252 the
      // letter's byte is followed by an ASCII one, which no UTF-8 text has, as in the words suppliers write.
      const std::string digitos = std::to_string(1000000 + ++numero);
      const std::string numeroCaixa = digitos.substr(digitos.size() - 7);
      const std::string caixa = "ÇA€" + numeroCaixa;
      // The line is laid out with ASCII in the box's place, so that every field stays at its character position.
      const std::string lugar = "CEA" + numeroCaixa;
      std::string linha = leitor.Prepara(*this, lugar);
      linha.replace(linha.find(lugar), lugar.size(), caixa);
      const int id = ImportaNovo(ArquivoCodificado("F" + std::to_string(numero) + leitor.Extensao, linha, codificacao));
      ASSERT_EQ(Itens(id), 1) << ::testing::PrintToString(Grade()) << ::testing::PrintToString(operador.Texts());
      EXPECT_EQ(Value("SELECT MAX(NUMERO_CAIXA) FROM KELDA_VEN.IMPORTACAO_PRODUTO_ITEM I, "
                      "KELDA_VEN.IMPORTACAO_PRODUTO_ARQUIVO A WHERE I.ID_IMPORTACAO_PRODUTO_ARQUIVO = "
                      "A.ID_IMPORTACAO_PRODUTO_ARQUIVO AND A.ID_IMPORTACAO_PRODUTO = " +
                      std::to_string(id))
                    .AsString(),
                caixa);
    }
  }
}

} // namespace
