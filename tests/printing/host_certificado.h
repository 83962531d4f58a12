#pragma once
// A test host for the printing routines: an in-memory ERP session under "Data_Base", the host's
// certificate form built in code from the library's header, and helpers that prepare the form as the
// host does before it calls a printing export (report rows, S.I.F. list, company, open report).

#include "erp/demo/demo.h"
#include "platform/classes/owned.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/sys/datetime.h"
#include "platform/textreport/rdprint.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/forms.h"
#include "printing/U_CertificadoInspecao.h"
#include "tests/fixtures/erp_database.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace kelda::testing_printing {

// The expected pages' lines: a line repeated, pages joined, and the pitches under their short names.
inline std::vector<std::string> Rep(int n, const std::string& texto) {
  return std::vector<std::string>(static_cast<std::size_t>(n), texto);
}
inline std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
inline constexpr int N = rdstyle::Normal;
inline constexpr int C = rdstyle::Comp17;

// One column of a literal report row: its name and its SQL value text ("'ABC'", "12.5", "NULL").
using Coluna = std::pair<std::string, std::string>;
using Linha = std::vector<Coluna>;

inline std::string Texto(const std::string& valor) {
  std::string sql = "'";
  for (char c : valor)
    sql += c == '\'' ? std::string("''") : std::string(1, c);
  return sql + "'";
}

// "SELECT v1 C1, v2 C2 FROM DUAL UNION ALL ..." for rows given as columns.
inline std::string SelecaoLiteral(const std::vector<Linha>& linhas) {
  std::string sql;
  for (const Linha& linha : linhas) {
    if (!sql.empty())
      sql += " UNION ALL ";
    sql += "SELECT ";
    for (std::size_t i = 0; i < linha.size(); ++i)
      sql += (i ? ", " : "") + linha[i].second + " " + linha[i].first;
    sql += " FROM DUAL";
  }
  return sql;
}

// A text placed on a page, as the tests expect it: line, column, text and style word.
struct Impresso {
  int Linha;
  int Coluna;
  std::string Texto;
  int Estilo = rdstyle::Comp17;
};

// Each expected text at its place on the component's page, with its style.
inline void ConfereTextos(const TRDprint& relatorio, int pagina, const std::vector<Impresso>& esperados) {
  for (const Impresso& e : esperados) {
    const TRDTextItem* item = relatorio.ItemAt(pagina, e.Linha, e.Coluna);
    if (item == nullptr) {
      ADD_FAILURE() << "page " << pagina << ": nothing at " << e.Linha << "," << e.Coluna << " (expected '" << e.Texto
                    << "')";
      continue;
    }
    EXPECT_EQ(item->Text, e.Texto) << "page " << pagina << " at " << e.Linha << "," << e.Coluna;
    EXPECT_EQ(item->Style, e.Estilo) << "style, page " << pagina << " at " << e.Linha << "," << e.Coluna;
  }
}

// A layout's printing routine, as the host calls it, and a layout named with its routine.
using Rotina = void (*)(TF_CertificadoInspecao&);
struct Rota {
  const char* Nome;
  Rotina Imprime;
};

// Texts of the expected pages: n asterisks, a text right-aligned in its width, the body lines "I<de>" to
// "I<ate>" of rows de to ate, and a text of n characters without blanks whose pieces of `largura` differ.
inline std::string Estrelas(int n) {
  return std::string(static_cast<std::size_t>(n), '*');
}
inline std::string Direita(const std::string& texto, std::size_t largura) {
  return texto.size() >= largura ? texto : std::string(largura - texto.size(), ' ') + texto;
}
inline std::vector<std::string> Itens(int de, int ate) {
  std::vector<std::string> v;
  for (int i = de; i <= ate; ++i)
    v.push_back("I" + std::to_string(i));
  return v;
}
inline std::string Letras(int n, int largura = 10) {
  std::string texto;
  for (int i = 0; i < n; ++i)
    texto += static_cast<char>('A' + (i / largura) % 26);
  return texto;
}
// The asterisk rule and the row of "X" of the 126-column layouts, and the host company's city as a 30-column
// field prints it.
inline const std::string kAsteriscos(126, '*');
inline const std::string kXs(126, 'X');
inline const std::string kCidade30 = std::string(18, ' ') + "Lajeado - RS";

// The text at a place of a page, or "<nada>".
inline std::string Em(const TRDprint& r, int pagina, int linha, int coluna) {
  const TRDTextItem* item = r.ItemAt(pagina, linha, coluna);
  return item == nullptr ? std::string("<nada>") : item->Text;
}

class HostCertificado : public ::testing::Test {
protected:
  HostCertificado() : relogio(EncodeDate(2026, 12, 15) + EncodeTime(10, 30, 0, 0)) {
    form.reset(Create<TF_CertificadoInspecao>(nullptr));
    variavel = form.get();
    form->RDprint1->OnError = [this](TObject*, int, const std::string& mensagem) { erros.push_back(mensagem); };
  }

  void MetodoFaturamento(const std::string& metodo) {
    erp.Run("UPDATE KELDA.CONFIG_KELDA SET CALCULO_FATURAMENTO = " + Texto(metodo));
  }

  // The report query on literal rows, open on its first row.
  void Relatorio(const std::vector<Linha>& linhas) { Abre(*form->Q_Relatorio, SelecaoLiteral(linhas)); }
  void ListaSIF(const std::vector<std::string>& numeros) {
    if (numeros.empty()) {
      Abre(*form->Q_SIF, "SELECT '0' SIF FROM DUAL WHERE 1 = 0");
      return;
    }
    std::vector<Linha> linhas;
    for (const std::string& n : numeros)
      linhas.push_back({{"SIF", Texto(n)}});
    Abre(*form->Q_SIF, SelecaoLiteral(linhas));
  }
  void Empresa(const std::string& nome, const std::string& cidade, int imprimeDados) {
    Abre(*form->Q_Empresa, SelecaoLiteral({{{"NOME_EMPRESA", Texto(nome)}, {"CIDADE", Texto(cidade)}}}));
    Abre(*form->Q_Verifica_Imprime_Dados,
         SelecaoLiteral({{{"IMPRIME_DADOS_CERTIFICADO", std::to_string(imprimeDados)}, {"SOMA_FRETE_NOTA", "0"}}}));
  }
  static void Abre(TQuery& query, const std::string& sql) {
    query.Close();
    query.SQL()->Clear();
    query.SQL()->Add(sql);
    query.Open();
  }

  // The host's report begun on RDprint1, so the first page exists.
  void AbreRelatorio() { form->RDprint1->Open(); }

  // Every text of the page, compared with the expected ones: same count, and each at its place with its
  // text and style.
  void ConfirmaPagina(const std::vector<Impresso>& esperados, int pagina = 1) {
    const TRDPage& page = form->RDprint1->Page(pagina);
    std::vector<std::string> impressos;
    for (const TRDTextItem& item : page.Items)
      impressos.push_back(std::to_string(item.Line) + "," + std::to_string(item.Column) + " '" + item.Text + "'");
    EXPECT_EQ(page.Items.size(), esperados.size()) << ::testing::PrintToString(impressos);
    for (const Impresso& e : esperados) {
      const TRDTextItem* item = form->RDprint1->ItemAt(pagina, e.Linha, e.Coluna);
      if (item == nullptr) {
        ADD_FAILURE() << "nothing at " << e.Linha << "," << e.Coluna << " (expected '" << e.Texto << "')\n"
                      << ::testing::PrintToString(impressos);
        continue;
      }
      EXPECT_EQ(item->Text, e.Texto) << "at " << e.Linha << "," << e.Coluna;
      EXPECT_EQ(item->Style, e.Estilo) << "style at " << e.Linha << "," << e.Coluna;
    }
  }
  bool Vazio(int linha, int coluna, int pagina = 1) const {
    return form->RDprint1->ItemAt(pagina, linha, coluna) == nullptr;
  }

  // The statements the library sent, in order, from the mark on.
  std::vector<std::string> Enviados(std::size_t desde = 0) const {
    std::vector<std::string> textos;
    const auto& trace = erp.session.Trace();
    for (std::size_t i = desde; i < trace.size(); ++i)
      textos.push_back(*trace[i].Sql);
    return textos;
  }
  std::size_t Marca() const { return erp.session.Trace().size(); }

  ScopedClock relogio; // today is 15/12/2026
  fixtures::ErpDatabase erp;
  Owned<TF_CertificadoInspecao> form;
  TF_CertificadoInspecao* variavel = nullptr; // the host's form variable
  std::vector<std::string> erros;             // texts of the report component's error event
};

} // namespace kelda::testing_printing
