#pragma once
// The supplier-file import as the receiving order opens it: the import list created unseen with the order's
// data, the import screen shown modally on a new or an existing import, and an operator who answers every
// question with Yes, every message with OK and closes every preview, recording what was shown.

#include "receiving_fixture.h"

#include "../fixtures/arquivos_fornecedor.h"
#include "platform/db/database.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/input.h"
#include "platform/vcl/stdctrls.h"
#include "receiving/import/U_OrdemRecebimentoImportarProduto.h"
#include "receiving/import/U_OrdemRecebimentoImportarProdutoDetalhe.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>

namespace kelda::testing_receiving {

using namespace kelda::testing_fornecedor;

// Company 1, Serra Alta (201, "Morvelin ERP" layout 1), invoice 45871 series 1.
class Importacao : public BibliotecaComDemo {
public:
  using BibliotecaComDemo::BibliotecaComDemo;
  void SetUp() override {
    BibliotecaComDemo::SetUp();
    pasta = std::filesystem::temp_directory_path() /
            ("kelda-importacao-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(pasta);
    lista = Create<TF_OrdemRecebimentoImportarProduto>(Application);
    Dados(201, 1);
  }
  void TearDown() override {
    FreeObject(lista);
    std::filesystem::remove_all(pasta);
    BibliotecaComDemo::TearDown();
  }

  // The order's data handed to both forms, as the receiving order's import button does.
  void Dados(double fornecedor, double layout, double documento = 45871, double serie = 1) {
    lista->DadosImportacao = {.empresa = 1,
                              .fornecedor = fornecedor,
                              .id_layout_arquivo_exp_rec = layout,
                              .id_importacao_produto = 0,
                              .documento = documento,
                              .serie = serie,
                              .origem = "R",
                              .id_entidade = fornecedor};
    Tela().DadosArquivoHeader = {1, fornecedor, layout, 0, documento, serie};
    Run("UPDATE KELDA_MAT.FORNECEDOR SET ID_LAYOUT_ARQUIVO_EXP_REC = " + std::to_string(static_cast<int>(layout)) +
        " WHERE CODIGO_FORNECEDOR = " + std::to_string(static_cast<int>(fornecedor)));
  }

  TF_OrdemRecebimentoImportarProdutoDetalhe& Tela() const { return *F_OrdemRecebimentoImportarProdutoDetalhe; }

  // Shows the import screen on a new import (id 0) or on the one given, runs the action on it, and closes it.
  int NaTela(double id, const std::function<void(TF_OrdemRecebimentoImportarProdutoDetalhe&)>& acao) {
    lista->DadosImportacao.id_importacao_produto = id;
    lista->B_LocalizaClick(lista);
    operador.OnModal("TF_OrdemRecebimentoImportarProdutoDetalhe", [&](TCustomForm&) {
      acao(Tela());
      input::Click(Tela().B_Sair);
    });
    if (id == 0)
      lista->Novo1Click(lista);
    else
      lista->Altera1Click(lista);
    return static_cast<int>(lista->DadosImportacao.id_importacao_produto);
  }

  // Writes the lines as a file of the folder.
  std::string Arquivo(const std::string& nome, const std::vector<std::string>& linhas) {
    const std::string caminho = (pasta / nome).string();
    EscreveArquivo(caminho, linhas);
    return caminho;
  }

  // Imports the file into a new import through the add-file flow (the edit typed, the button clicked);
  // answers the import's key.
  int ImportaNovo(const std::string& caminho) {
    return NaTela(0, [&](TF_OrdemRecebimentoImportarProdutoDetalhe& tela) { Adiciona(tela, caminho); });
  }
  static void Adiciona(TF_OrdemRecebimentoImportarProdutoDetalhe& tela, const std::string& caminho) {
    input::Retype(tela.edtArquivo, caminho);
    input::Click(tela.btnAdicionaArquivo);
  }

  // The grid's rows: line, position, content and error, tab-separated.
  std::vector<std::string> Grade() const {
    std::vector<std::string> linhas;
    TQuery& q = *Tela().Q_Inconsistencia;
    for (q.First(); !q.Eof(); q.Next())
      linhas.push_back(q.FieldByName("LINHA")->AsString() + "\t" + q.FieldByName("POSICAO")->AsString() + "\t" +
                       q.FieldByName("CONTEUDO")->AsString() + "\t" + q.FieldByName("ERRO")->AsString());
    return linhas;
  }

  int Contagem(const std::string& sql) { return Value(sql).AsInteger(); }
  std::string Status(int id) {
    return Value("SELECT STATUS FROM KELDA_VEN.IMPORTACAO_PRODUTO WHERE ID_IMPORTACAO_PRODUTO = " + std::to_string(id))
        .AsString();
  }
  int Itens(int id) {
    return Contagem("SELECT COUNT(*) FROM KELDA_VEN.IMPORTACAO_PRODUTO_ITEM I, KELDA_VEN.IMPORTACAO_PRODUTO_ARQUIVO A "
                    "WHERE I.ID_IMPORTACAO_PRODUTO_ARQUIVO = A.ID_IMPORTACAO_PRODUTO_ARQUIVO AND "
                    "A.ID_IMPORTACAO_PRODUTO = " +
                    std::to_string(id));
  }

  std::filesystem::path pasta;
  TF_OrdemRecebimentoImportarProduto* lista = nullptr;
  // The inconsistency reports opened (each in a preview of its own).
  int Previews() const {
    return static_cast<int>(std::count(operador.ModalForms().begin(), operador.ModalForms().end(), "TF_Preview"));
  }

  TInteractionOperator operador;
};

// The import on the base data alone: each test inserts the imports it asserts on.
class ImportacaoNaBase : public Importacao {
public:
  ImportacaoNaBase() : Importacao(Semente::Base) {}
};

} // namespace kelda::testing_receiving
