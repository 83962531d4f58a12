// "kelda-host receiving" run as the program itself on the demo plant: the list the library shows, modeless and
// modal, every order of a plant with thousands of them, and the one-line errors.

#include "platform/engine/session.h"
#include "tools/kelda-host/init_command.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

using namespace kelda;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

namespace fs = std::filesystem;

std::string Fonte() {
  const char* fonte = std::getenv("KELDA_SOURCE_DIR");
  return fonte != nullptr ? fonte : ".";
}

class ReceivingCommand : public ::testing::Test {
protected:
  ReceivingCommand() : dir_(fs::temp_directory_path() / ("kelda-host-receiving-" + std::to_string(::getpid()))) {
    fs::remove_all(dir_);
    std::ostringstream out, err;
    EXPECT_EQ(host_tool::RunInit(dir_.string(), true, out, err), 0) << err.str();
  }
  ~ReceivingCommand() override { fs::remove_all(dir_); }

  // The program's exit code and what it wrote (both streams), run as the user KELDA_DB_USER names when one is given.
  std::pair<int, std::string> Host(const std::string& args, const std::string& user = {},
                                   const char* comando = "receiving") const {
    const std::string command = (user.empty() ? std::string() : "KELDA_DB_USER=" + user + " ") + "'" +
                                KELDA_HOST_PROGRAM + "' " + comando + " " + args + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string text;
    std::array<char, 4096> buffer{};
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
      text.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
  }

  fs::path dir_;
};

TEST_F(ReceivingCommand, ShowsTheDemoPlantsList) {
  for (const char* modo : {"", " --modal"}) {
    SCOPED_TRACE(modo);
    const auto [code, text] = Host("--db '" + dir_.string() + "'" + modo);
    ASSERT_EQ(code, 0) << text;
    EXPECT_THAT(text, HasSubstr("TF_OrdemRecebimento F_OrdemRecebimento 'Ordem de Recebimento'"));
    EXPECT_THAT(text, HasSubstr("Ordem de Recebimento / Número\tOrdem de Recebimento / Origem"));
    EXPECT_THAT(text, HasSubstr("\tFinalização / Usuário\n"));
    EXPECT_THAT(text, HasSubstr("\n503\tManual\t"));
    EXPECT_THAT(text, HasSubstr("\tCooperativa Carnes do Sul\t88001\t1\tCompra de Produtos\tLeitor\t"));
    EXPECT_THAT(text, HasSubstr("\tFinalizada\t"));
    EXPECT_THAT(text, Not(HasSubstr("Filial Estrela\t9119"))) << "the branch's order belongs to company 2";
  }
}

// Ten thousand orders more, copies of one listed: the list read as the grid reads it, past its first rows, gives
// every one of them, each once.
TEST_F(ReceivingCommand, ListsEveryOrderOfAPlantWithThousandsOfThem) {
  constexpr int Copias = 10000;
  const auto [antes, textoAntes] = Host("--db '" + dir_.string() + "'");
  ASSERT_EQ(antes, 0) << textoAntes;
  {
    Session session(dir_.string());
    session.SetTraceEnabled(false);
    std::string colunas;
    for (const ColumnInfo& c : session.Query("SELECT * FROM KELDA_VEN.RECEPCAO_PRODUTO WHERE ROWNUM = 1").Columns)
      if (c.Name != "ID_RECEPCAO_PRODUTO")
        colunas += ", " + c.Name;
    session.ExecNative("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < " +
                       std::to_string(Copias) + ") INSERT INTO \"KELDA_VEN.RECEPCAO_PRODUTO\" (ID_RECEPCAO_PRODUTO" +
                       colunas + ") SELECT 100000 + N.I" + colunas +
                       " FROM N, \"KELDA_VEN.RECEPCAO_PRODUTO\" WHERE ID_RECEPCAO_PRODUTO = 503");
  }
  // The orders listed: the lines after the column titles, by number.
  const auto listadas = [](const std::string& text, std::size_t& linhas) {
    std::set<std::string> ordens;
    linhas = 0;
    std::istringstream in(text.substr(text.find("\nOrdem de Recebimento / Número\t") + 1));
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
      ++linhas;
      ordens.insert(line.substr(0, line.find('\t')));
    }
    return ordens;
  };
  std::size_t linhasAntes = 0;
  const std::set<std::string> demo = listadas(textoAntes, linhasAntes);
  ASSERT_EQ(demo.size(), linhasAntes);
  ASSERT_TRUE(demo.contains("503"));

  const auto [codigo, texto] = Host("--db '" + dir_.string() + "'");
  ASSERT_EQ(codigo, 0) << texto.substr(0, 2000);
  std::size_t linhas = 0;
  const std::set<std::string> ordens = listadas(texto, linhas);
  EXPECT_EQ(linhas, demo.size() + Copias);
  EXPECT_EQ(ordens.size(), demo.size() + Copias);
  EXPECT_TRUE(ordens.contains("100001"));
  EXPECT_TRUE(ordens.contains("110000"));
}

TEST_F(ReceivingCommand, RunsAnOrdersStateActionAndItsPreReceivingReport) {
  const std::string pdf = (dir_ / "pre-502.pdf").string();
  const auto [relatorio, textoRelatorio] =
      Host("--db '" + dir_.string() + "' --order 502 --action pre-recebimento --out '" + pdf + "'");
  ASSERT_EQ(relatorio, 0) << textoRelatorio;
  EXPECT_THAT(textoRelatorio, HasSubstr("pre-receiving report: 1 page(s)"));
  EXPECT_TRUE(fs::file_size(pdf) > 1000);

  const auto [liberacao, textoLiberacao] = Host("--db '" + dir_.string() + "' --order 502 --action liberar");
  ASSERT_EQ(liberacao, 0) << textoLiberacao;
  EXPECT_THAT(textoLiberacao, HasSubstr("dialog: Confirma a Liberação para a Recepção?\n"));
  EXPECT_THAT(textoLiberacao, HasSubstr("order 502: Liberada\n"));

  // A closed order's release cannot be cancelled: the refusal is the one-line error.
  const auto [recusa, textoRecusa] = Host("--db '" + dir_.string() + "' --order 509 --action desativar");
  EXPECT_EQ(recusa, 1);
  EXPECT_THAT(textoRecusa, HasSubstr("kelda-host: Atenção! Recepção encontra-se Encerrada, não é permitido "
                                     "Desativar Recepção. Por favor, verifique!\n"));
  const auto [uso, textoUso] = Host("--db '" + dir_.string() + "' --order 502 --action fechar");
  EXPECT_EQ(uso, 2);
  EXPECT_THAT(textoUso, HasSubstr("--action precisa de --order N"));
}

TEST_F(ReceivingCommand, ListsAnOrdersItemsAsItsGridsShowThem) {
  const auto [codigo, texto] = Host("--db '" + dir_.string() + "' --order 502 --action itens");
  ASSERT_EQ(codigo, 0) << texto;
  EXPECT_THAT(texto, HasSubstr("Itens Programados\nData Recepção\tProduto\tDescrição\tForma\tDestino\tEndereço\t"
                               "Categoria Pesagem\tQtde Programada\n"));
  EXPECT_THAT(texto, HasSubstr("\t3001\tMEIA CARCACA BOVINA\tBalança\tEstoque Câmara Fria\tRua A - Posição 01\t"
                               "Carcaça Inteira\t"));
  EXPECT_THAT(texto, HasSubstr("\t3002\tQUARTO TRASEIRO BOVINO\tManual\tProdução - Desossa\tOP 701\t\t40"));
  EXPECT_THAT(texto, HasSubstr("Itens Não Programados\nForma Entrada\tAlmoxarifado\tDestino\tEndereço\t"
                               "Categoria Pesagem\nBalança\tCâmara de Recepção\tEstoque Câmara Fria\t"
                               "Rua A - Posição 01\tQuarto Dianteiro\n"));
}

TEST_F(ReceivingCommand, WritesTheReportOfTheSuppliersFileLayout) {
  const std::string pdf = (dir_ / "layout-501.pdf").string();
  const auto [relatorio, texto] = Host("--db '" + dir_.string() + "' --order 501 --action layout --out '" + pdf + "'");
  ASSERT_EQ(relatorio, 0) << texto;
  EXPECT_THAT(texto, HasSubstr("file layout report: 1 page(s)"));
  EXPECT_TRUE(fs::file_size(pdf) > 1000);
  // An order of type I shows no consistency tab, so its "Layout" button cannot be reached.
  const auto [recusa, textoRecusa] = Host("--db '" + dir_.string() + "' --order 511 --action layout");
  EXPECT_EQ(recusa, 1);
  EXPECT_THAT(textoRecusa, HasSubstr("kelda-host: layout recusada para a ordem 511 (Aberta): \"Layout\" está na aba "
                                     "\"Consistência Leitura\", que está oculta\n"));
}

TEST_F(ReceivingCommand, GeneratesAnOrdersItemsFromItsInvoiceAndShowsTheTracedItemsLayout) {
  const std::string pdf = (dir_ / "layout-rastreados.pdf").string();
  const auto [layout, textoLayout] =
      Host("--db '" + dir_.string() + "' --order 502 --action layout-rastreados --out '" + pdf + "'");
  ASSERT_EQ(layout, 0) << textoLayout;
  EXPECT_THAT(textoLayout, HasSubstr("traced-items layout: 1 page(s)"));
  EXPECT_TRUE(fs::file_size(pdf) > 1000);

  // Without a destination the template is refused at the first line: nothing is written.
  const auto [recusa, textoRecusa] = Host("--db '" + dir_.string() + "' --order 501 --action importar-itens");
  EXPECT_EQ(recusa, 1);
  EXPECT_THAT(textoRecusa, HasSubstr("dialog: O campo Destino é obrigatório. Por favor, verifique!\n"));
  // The one line is the library's reason, not the abort that carried it.
  EXPECT_THAT(textoRecusa, HasSubstr("kelda-host: O campo Destino é obrigatório. Por favor, verifique!\n"));
  EXPECT_THAT(textoRecusa, ::testing::Not(HasSubstr("Operation aborted")));
  // A destination that does not exist is refused when typed, and the generation then stops at the first line.
  const auto [invalido, textoInvalido] =
      Host("--db '" + dir_.string() + "' --order 501 --action importar-itens --destino 99");
  EXPECT_EQ(invalido, 1);
  EXPECT_THAT(textoInvalido, HasSubstr("kelda-host: Destino Inválido ! / O campo Destino é obrigatório. Por "
                                       "favor, verifique!\n"));
  EXPECT_THAT(textoInvalido, ::testing::Not(HasSubstr("Operation aborted")));
  // A destination that is no code is refused before the library sees it, naming the option and what it takes.
  for (const char* destino : {"1.5", "\"1'; DELETE FROM KELDA_VEN.RECEPCAO_PRODUTO; --\"", "-1", "12345678901"}) {
    const auto [codigo, texto] =
        Host("--db '" + dir_.string() + "' --order 501 --action importar-itens --destino " + destino);
    EXPECT_EQ(codigo, 2) << destino;
    EXPECT_THAT(texto, HasSubstr("' recusado: a opção --destino recebe o código do destino, um número inteiro de até "
                                 "10 dígitos\n"))
        << destino;
    EXPECT_THAT(texto, ::testing::Not(HasSubstr("floating point")));
  }
  const auto [geracao, textoGeracao] =
      Host("--db '" + dir_.string() + "' --order 501 --action importar-itens --destino 1");
  ASSERT_EQ(geracao, 0) << textoGeracao;
  EXPECT_THAT(textoGeracao, HasSubstr("dialog: Deseja gerar os itens programados conforme a Nota?\n"));
  EXPECT_THAT(textoGeracao, HasSubstr("programmed items: 2\n"));
}

// Run as a user of company 2 alone (ANA) or of none (CAIO): the list opens on the user's company, an order of another
// company is refused naming it with nothing written, and what the user does is stored under the user's name.
TEST_F(ReceivingCommand, RunsAsTheUserItIsGivenInTheCompaniesThatUserMaySee) {
  const auto valor = [&](const std::string& sql) {
    Session session(dir_.string());
    return session.QueryValue(sql);
  };
  {
    Session session(dir_.string());
    session.Execute("INSERT INTO KELDA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('ANA', 2)");
  }
  const std::string db = "--db '" + dir_.string() + "'";
  const auto [lista, textoLista] = Host(db, "ana");
  ASSERT_EQ(lista, 0) << textoLista;
  EXPECT_THAT(textoLista, HasSubstr("\n521\t"));
  EXPECT_THAT(textoLista, Not(HasSubstr("\n503\t")));

  const std::string liberadas = "SELECT COUNT(*) FROM KELDA_VEN.RECEPCAO_PRODUTO WHERE LIBERADA_RECEPCAO = 1";
  const int antes = valor(liberadas).AsInteger();
  const std::string arquivos = "SELECT COUNT(*) FROM KELDA_VEN.IMPORTACAO_PRODUTO_ARQUIVO";
  const int arquivosAntes = valor(arquivos).AsInteger();
  const auto [outra, textoOutra] = Host(db + " --order 502 --action liberar", "ana");
  EXPECT_EQ(outra, 1);
  EXPECT_THAT(textoOutra,
              HasSubstr("kelda-host: a ordem 502 não está na lista: O usuário não tem permissão para a empresa 1\n"));
  EXPECT_THAT(textoOutra, Not(HasSubstr("Confirma")));
  const auto [importacao, textoImportacao] =
      Host(db + " --order 501 --file '" + Fonte() + "/erp/demo/fornecedores/SERRA_ALTA_45871.TXT'", "ana", "import");
  EXPECT_EQ(importacao, 1);
  EXPECT_THAT(textoImportacao, HasSubstr("O usuário não tem permissão para a empresa 1"));
  EXPECT_EQ(valor(liberadas).AsInteger(), antes);
  EXPECT_EQ(valor(arquivos).AsInteger(), arquivosAntes);

  const auto [propria, textoPropria] = Host(db + " --order 521 --action liberar", "ana");
  ASSERT_EQ(propria, 0) << textoPropria;
  EXPECT_THAT(textoPropria, HasSubstr("order 521: Liberada\n"));
  EXPECT_EQ(valor("SELECT USUARIO_LIBERACAO_RECEPCAO FROM KELDA_VEN.RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO = 521"),
            Variant("ANA"));

  for (const char* modo : {"", " --modal"}) {
    const auto [nenhuma, textoNenhuma] = Host(db + modo, "caio");
    EXPECT_EQ(nenhuma, 1) << modo;
    EXPECT_THAT(textoNenhuma, HasSubstr("kelda-host: O usuário não tem permissão para a empresa 1\n")) << modo;
    EXPECT_THAT(textoNenhuma, Not(HasSubstr("\n503\t"))) << modo;
  }
}

TEST_F(ReceivingCommand, FailuresEndWithOneLine) {
  const auto [sem, textoSem] = Host("--db '" + (dir_ / "none").string() + "'");
  EXPECT_EQ(sem, 1);
  EXPECT_THAT(textoSem, HasSubstr("a pasta " + (dir_ / "none").string() + " não existe"));
  EXPECT_THAT(textoSem, ::testing::Not(HasSubstr("init")));
  const auto [uso, textoUso] = Host("--db '" + dir_.string() + "' --orders 1");
  EXPECT_EQ(uso, 2);
  EXPECT_EQ(textoUso, "kelda-host: receiving não aceita '--orders'\n");
}

} // namespace
