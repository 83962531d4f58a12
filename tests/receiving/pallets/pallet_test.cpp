// The pallet generation of a receiving order: the products with their suggestions, the selection, the checks
// before anything is written, one pallet per pallet asked for, and one label job per pallet on a spool printer;
// a printer that fails leaves no pallet behind and says which labels it did not get.

#include "campos_zpl.h"
#include "detalhe_fixture.h"
#include "linhas.h"

#include "platform/sys/scope.h"
#include "tests/fixtures/heavy.h"
#include "tests/fixtures/print_server.h"

#include "platform/grid/cxgrid.h"
#include "platform/sys/printers.h"
#include "platform/sys/strutils.h"
#include "platform/sys/system.h"
#include "platform/sys/textfile.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbctrls.h"
#include "platform/vcl/input.h"
#include "platform/vcl/stdctrls.h"
#include "receiving/pallets/U_OrdemRecebimentoDetalhePallet.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <set>
#include <thread>
#include <unistd.h>

namespace kelda::testing_receiving {
namespace {

namespace fs = std::filesystem;

constexpr const char* Zebra = "Zebra Recepcao";

class Pallets : public DetalheAberto {
public:
  Pallets() : DetalheAberto(Semente::Base) { InsereOrdemPaletizada(session); }
  void SetUp() override {
    DetalheAberto::SetUp();
    spool = fs::temp_directory_path() / ("kelda_pallets_" + std::to_string(::getpid()));
    fs::remove_all(spool);
    fs::create_directories(spool / "Argox");
    fs::create_directories(spool / Zebra);
    ::setenv("KELDA_PRINT_SPOOL", spool.c_str(), 1);
    Printer().Refresh();
    // Order 501 waits for Serra Alta's NF-e 45871: 1001 kg of picanha and 1250 kg of contrafilé. Picanha comes
    // in boxes of 10 kg.
    Run("UPDATE KELDA_VEN.PRODUTO SET PESO_LIQUIDO = 10 WHERE SEQUENCIAL_PRODUTO = 1");
    Programa(1);
    Programa(2);
  }
  void TearDown() override {
    FechaPallets();
    SimulatePrintJobFailure(TPrintJobStage::None);
    ::unsetenv("KELDA_PRINT_SPOOL");
    fs::remove_all(spool);
    Printer().Refresh();
    DetalheAberto::TearDown();
  }

  void Programa(int produto) {
    Run("INSERT INTO KELDA_VEN.RECEPCAO_ITEM_PROGRAMADO (ID_RECEPCAO_ITEM_PROGRAMADO, ID_RECEPCAO_PRODUTO, "
        "SEQUENCIAL_PRODUTO, CODIGO_ALMOXARIFADO, ID_DESTINO_RECEPCAO_PRODUTO, FORMA_ENTRADA, DATA_RECEPCAO) "
        "VALUES (KELDA_VEN.SQ_RECEPCAO_ITEM_PROGRAMADO.NEXTVAL, 501, " +
        std::to_string(produto) + ", 10, 1, 'L', TRUNC(SYSDATE))");
  }
  void FechaPallets() {
    FreeObject(pallets);
    pallets = nullptr;
  }
  // The pallet form shown on order 501, with the label printer chosen.
  TF_OrdemRecebimentoDetalhePallet& AbrePallets() {
    Abre(501);
    pallets = Create<TF_OrdemRecebimentoDetalhePallet>(detalhe, detalhe->Lista());
    pallets->Show();
    pallets->cmbImpressora->SetItemIndex(pallets->cmbImpressora->Items().IndexOf(Zebra));
    return *pallets;
  }
  TcxGridDBTableView& Grade() const { return *pallets->grdProdutosPalletView; }
  // The rows as the grid shows them (their fields' display texts): product, invoice quantity, unit, volumes,
  // suggestion, pallets to generate.
  std::vector<std::vector<std::string>> Linhas() const {
    std::vector<std::vector<std::string>> linhas;
    TQuery& q = *pallets->Q_ProdutosPallet;
    for (q.First(); !q.Eof(); q.Next()) {
      std::vector<std::string> linha;
      for (const char* campo : {"CODIGO_PRODUTO", "QUANTIDADE", "CODIGO_UNIDADE_MEDIDA", "VOLUMES_CALCULADOS",
                                "PALLETS_SUGERIDOS", "QUANTIDADE_IMPRESSAO"})
        linha.push_back(q.FieldByName(campo)->DisplayText());
      linhas.push_back(linha);
    }
    return linhas;
  }
  // Ticks a product's row and types how many pallets it gets.
  void Marca(const std::string& codigo, int quantidade) {
    TQuery& q = *pallets->Q_ProdutosPallet;
    ASSERT_TRUE(q.Locate("CODIGO_PRODUTO", Variant(codigo))) << codigo;
    q.Edit();
    q.FieldByName("GERAR")->SetAsInteger(1);
    q.FieldByName("QUANTIDADE_IMPRESSAO")->SetAsInteger(quantidade);
    q.Post();
  }
  // Confirms the generation and expects the message that ends it.
  void Gera(const std::string& mensagem) {
    script.Answer(mrYes, "Deseja gerar os pallets para os produtos selecionados?");
    script.Answer(mrOk, mensagem);
    input::Click(pallets->btnGerar);
    EXPECT_EQ(script.PendingAnswers(), 0U) << script.Transcript();
  }
  std::vector<std::string> Trabalhos(const std::string& impressora = Zebra) const {
    std::vector<std::string> conteudos;
    std::vector<fs::path> arquivos;
    for (const auto& e : fs::directory_iterator(spool / impressora))
      arquivos.push_back(e.path());
    std::sort(arquivos.begin(), arquivos.end());
    for (const fs::path& a : arquivos)
      conteudos.push_back(a.extension() == ".prn" ? ReadFileBytes(a.string()) : "(unfinished) " + a.string());
    return conteudos;
  }
  int PalletsGravados() { return Conta("SELECT COUNT(*) FROM KELDA_PCP.PALLET"); }

  fs::path spool;
  TF_OrdemRecebimentoDetalhePallet* pallets = nullptr;
};

using LinhaPallet = std::vector<std::string>;

TEST_F(Pallets, SuggestionsRoundVolumesAndPalletsUpByUnit) {
  // Filé mignon is invoiced in boxes (CX); costela has no invoice item at all.
  Run("INSERT INTO KELDA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
      "QUANTIDADE, CODIGO_UNIDADE_MEDIDA) VALUES (8013, 801, 1003, 120, 'CX')");
  Programa(7);
  Programa(3);
  AbrePallets();
  EXPECT_EQ(pallets->cmbModeloPallet->KeyValue().AsInteger(), 1); // the order's model, 50 boxes a pallet
  EXPECT_EQ(Linhas(), (std::vector<LinhaPallet>{{"1001", "1.001,000", "KG", "101", "3", "3"},
                                                {"1002", "1.250,000", "KG", "50", "1", "1"},
                                                {"1003", "120,000", "CX", "120", "3", "3"},
                                                {"2001", "", "", "", "", ""}}));
  // Another model: 40 boxes a pallet.
  pallets->cmbModeloPallet->Select(1);
  pallets->cmbModeloPallet->CloseUp();
  EXPECT_EQ(Linhas()[0], (LinhaPallet{"1001", "1.001,000", "KG", "101", "3", "3"}));
  EXPECT_EQ(Linhas()[1], (LinhaPallet{"1002", "1.250,000", "KG", "50", "2", "2"}));
}

TEST_F(Pallets, AZeroNetWeightIsOraclesDivisionErrorOnlyForKilograms) {
  Run("UPDATE KELDA_VEN.PRODUTO SET PESO_LIQUIDO = 0 WHERE SEQUENCIAL_PRODUTO = 7");
  Run("INSERT INTO KELDA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
      "QUANTIDADE, CODIGO_UNIDADE_MEDIDA) VALUES (8013, 801, 1003, 120, 'CX')");
  Programa(7);
  AbrePallets();
  EXPECT_EQ(Linhas()[2], (LinhaPallet{"1003", "120,000", "CX", "120", "3", "3"}));
  Run("UPDATE KELDA_VEN.PRODUTO SET PESO_LIQUIDO = 0 WHERE SEQUENCIAL_PRODUTO = 1");
  try {
    pallets->CarregaProdutos();
    FAIL() << "a zero net weight gave no error";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(e.Message.find("ORA-01476"), std::string::npos) << e.Message;
  }
}

TEST_F(Pallets, OnePalletPerPalletAskedForAndOneLabelJobEach) {
  AbrePallets();
  Marca("1001", 2);
  Gera("Pallets gerado com Sucesso!");
  ASSERT_EQ(PalletsGravados(), 2);
  EXPECT_EQ(pallets->PalletsGerados(), (std::vector<std::string>{"1000", "1001"})) << "this generation's own";
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM KELDA_PCP.PALLET WHERE SEQUENCIAL_PRODUTO = 1 AND SITUACAO = 'I' AND "
                  "ORIGEM = 'E' AND TIPO = 'N' AND CODIGO_CLIENTE IS NULL AND ID_CAMARA IS NULL AND "
                  "ID_DESTINO_ABATE IS NULL AND DESMONTAR_AUTOMATICO = 1 AND TARA_PALLET = 25 AND TARA_RACK = 0 "
                  "AND TARA_STRECH = 0.3 AND TARA_CANTONEIRA = 0.8 AND QUANTIDADE_MINIMA = 10 AND "
                  "QUANTIDADE_MAXIMA = 60 AND QUANTIDADE_PADRAO = 50 AND ID_LAYOUT_EXP_PALLET = 1 AND "
                  "ID_LAYOUT_EXP_CAIXA IS NULL AND CODIGO_ALMOXARIFADO = 10 AND USUARIO_ABERTURA = USER AND "
                  "TRUNC(DATA_ABERTURA) = TRUNC(SYSDATE) AND NOME_TERMINAL IS NOT NULL"),
            2);
  const std::vector<std::string> trabalhos = Trabalhos();
  ASSERT_EQ(trabalhos.size(), 2U);
  EXPECT_NE(trabalhos[0].find("^FDPALLET 1000^FS"), std::string::npos) << trabalhos[0];
  EXPECT_NE(trabalhos[0].find("^FD1001 - PICANHA BOVINA RESFRIADA^FS"), std::string::npos) << trabalhos[0];
  EXPECT_NE(trabalhos[0].find("^FDVolumes: 50  Abertura: "), std::string::npos) << trabalhos[0];
  EXPECT_TRUE(trabalhos[0].ends_with("^XZ\r\n")) << trabalhos[0];
  EXPECT_NE(trabalhos[1].find("^FDPALLET 1001^FS"), std::string::npos) << trabalhos[1];
  EXPECT_TRUE(Trabalhos("Argox").empty());
  // The printer stays the application's for the next showing.
  EXPECT_EQ(Printer().PrinterName(), Zebra);
}

TEST_F(Pallets, ModelsClientAndRowsNotTickedOrWithoutQuantity) {
  Programa(3); // costela: no invoice item, no suggestion, pallets typed in
  AbrePallets();
  pallets->cmbModeloPallet->Select(1); // Serra Gaúcha's model: client 101, no box layout
  pallets->cmbModeloPallet->CloseUp();
  Marca("1002", 1);
  Marca("1001", 0);
  Marca("2001", 1);
  Gera("Pallets gerado com Sucesso!");
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM KELDA_PCP.PALLET WHERE SEQUENCIAL_PRODUTO IN (2, 3) AND CODIGO_CLIENTE = 101 "
                  "AND QUANTIDADE_PADRAO = 40 AND ID_LAYOUT_EXP_CAIXA IS NULL"),
            2);
  EXPECT_EQ(PalletsGravados(), 2);
  EXPECT_EQ(Trabalhos().size(), 2U);
}

// Every refusal comes before the first pallet is written, with its own message and nothing else.
TEST_F(Pallets, RefusalsWriteNothing) {
  struct Caso {
    const char* nome;
    std::function<void(Pallets&)> prepara;
    const char* mensagem;
  };
  const Caso casos[] = {
      {"nothing ticked", [](Pallets&) {},
       "Atenção! Selecione um produto e informe a quantidade de Pallet para impressão!"},
      {"ticked with no pallets", [](Pallets& t) { t.Marca("1001", 0); },
       "Atenção! Selecione um produto e informe a quantidade de Pallet para impressão!"},
      {"model without a label layout",
       [](Pallets& t) {
         t.pallets->cmbModeloPallet->Select(2);
         t.pallets->cmbModeloPallet->CloseUp();
         t.Marca("1001", 1);
       },
       "Atenção! Layout Etiqueta não informado para o Modelo de Pallet selecionado, verifique o cadastro!"},
      {"label layout of the old kind",
       [](Pallets& t) {
         t.Run("UPDATE KELDA_PCP.MODELO_PALLET SET ID_LAYOUT_PALLET = 2 WHERE ID_MODELO_PALLET = 1");
         t.pallets->Q_Modelo->Close();
         t.pallets->Q_Modelo->Open();
         t.Marca("1001", 1);
       },
       "Atenção! Layout Etiqueta 2 do Modelo de Pallet selecionado não encontrado ou inativo, verifique o "
       "cadastro!"},
      {"no printer chosen",
       [](Pallets& t) {
         t.pallets->cmbImpressora->SetItemIndex(-1);
         t.Marca("1001", 1);
       },
       "Atenção! Selecione a Impressora para imprimir as etiquetas dos Pallets!"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    FechaPallets();
    Run("UPDATE KELDA_PCP.MODELO_PALLET SET ID_LAYOUT_PALLET = 1 WHERE ID_MODELO_PALLET = 1");
    AbrePallets();
    c.prepara(*this);
    Gera(c.mensagem);
    EXPECT_EQ(script.Dialogs().back().Type, mtError);
    EXPECT_EQ(PalletsGravados(), 0);
    EXPECT_TRUE(Trabalhos().empty());
  }
}

TEST_F(Pallets, TemplateFilledInAnyCaseOneJobPerRowAndTheFallbackTemplate) {
  Run("UPDATE KELDA_VEN.LAYOUT_EXP SET SQL = 'SELECT ID_PALLET, ''A'' LADO FROM KELDA_PCP.PALLET WHERE ID_PALLET = "
      ":P UNION ALL SELECT ID_PALLET, ''B'' FROM KELDA_PCP.PALLET WHERE ID_PALLET = :P', LAYOUT_ETIQUETA = NULL, "
      "LAYOUT_ETIQUETA_300DPI = '^XA^FD<<id_pallet>>/<<Lado>>/<<NADA>>/<<ID_PALLET>>^FS^XZ' WHERE ID_LAYOUT_EXP = 1");
  AbrePallets();
  Marca("1002", 1);
  Gera("Pallets gerado com Sucesso!");
  EXPECT_EQ(Trabalhos(),
            (std::vector<std::string>{"^XA^FD1000/A/<<NADA>>/1000^FS^XZ\r\n", "^XA^FD1000/B/<<NADA>>/1000^FS^XZ\r\n"}));
}

TEST_F(Pallets, ALayoutQueryWithoutRowsForThePalletWritesNothing) {
  Run("UPDATE KELDA_VEN.LAYOUT_EXP SET SQL = 'SELECT ID_PALLET FROM KELDA_PCP.PALLET WHERE ID_PALLET = :P AND 1 = 0' "
      "WHERE ID_LAYOUT_EXP = 1");
  AbrePallets();
  Marca("1001", 1);
  Gera("Erro Atenção! O Layout Etiqueta 1 não gerou etiqueta para o Pallet 1000, verifique o cadastro!");
  EXPECT_EQ(PalletsGravados(), 0);
  EXPECT_TRUE(Trabalhos().empty());
}

// A printer that fails at any stage of any label: its message, every label named as not sent, no pallet
// committed, and nothing in the printer's folder: no label reaches the printer before its pallet is stored.
TEST_F(Pallets, PrinterFailuresCommitNothingAndLeaveNoLabel) {
  struct Caso {
    TPrintJobStage etapa;
    int antes;
    std::string mensagem;
  };
  const Caso casos[] = {
      {TPrintJobStage::Open, 0,
       "Erro Problemas ao abrir a porta da impressora ! Impressora Zebra Recepcao: não está respondendo\nEtiquetas não "
       "enviadas: Pallets 1000 a "
       "1002.\n"
       "Nenhum Pallet foi gerado."},
      {TPrintJobStage::Write, 1,
       "Erro Problemas ao enviar dados para a impressora ! Impressora Zebra Recepcao: não está respondendo\nEtiquetas "
       "não enviadas: Pallets 1003 a "
       "1005.\n"
       "Nenhum Pallet foi gerado."},
      {TPrintJobStage::Close, 2,
       "Erro Problemas ao fechar a conexão com a impressora ! Impressora Zebra Recepcao: não está "
       "respondendo\nEtiquetas não enviadas: Pallets 1006 a "
       "1008.\n"
       "Nenhum Pallet foi gerado."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensagem);
    FechaPallets();
    AbrePallets();
    Marca("1001", 3);
    SimulatePrintJobFailure(c.etapa, c.antes);
    Gera(c.mensagem);
    EXPECT_EQ(PalletsGravados(), 0);
    EXPECT_TRUE(pallets->PalletsGerados().empty());
    EXPECT_EQ(Trabalhos(), std::vector<std::string>{});
  }
}

// Two labels a pallet: a failure between a pallet's labels sends none of them, nor any other.
TEST_F(Pallets, APrinterFailingBetweenAPalletsLabelsSendsNoLabel) {
  Run("UPDATE KELDA_VEN.LAYOUT_EXP SET SQL = 'SELECT ID_PALLET, ''A'' LADO FROM KELDA_PCP.PALLET WHERE ID_PALLET = "
      ":P UNION ALL SELECT ID_PALLET, ''B'' FROM KELDA_PCP.PALLET WHERE ID_PALLET = :P' WHERE ID_LAYOUT_EXP = 1");
  for (const int antes : {1, 3}) {
    SCOPED_TRACE(antes);
    FechaPallets();
    AbrePallets();
    Marca("1001", 2);
    SimulatePrintJobFailure(TPrintJobStage::Write, antes);
    const std::string ids = antes == 1 ? "1000, 1001" : "1002, 1003";
    Gera("Erro Problemas ao enviar dados para a impressora ! Impressora Zebra Recepcao: não está "
         "respondendo\nEtiquetas não enviadas: Pallets " +
         ids + ".\nNenhum Pallet foi gerado.");
    EXPECT_EQ(PalletsGravados(), 0);
    EXPECT_EQ(Trabalhos(), std::vector<std::string>{});
  }
}

TEST_F(Pallets, APrinterGoneSinceTheListWasReadIsAnOpeningFailure) {
  AbrePallets();
  Marca("1002", 1);
  fs::remove_all(spool / Zebra);
  Gera("Erro Problemas ao abrir a porta da impressora ! Impressora Zebra Recepcao: não há pasta desta impressora em "
       "KELDA_PRINT_SPOOL\nEtiquetas não enviadas: Pallets 1000.\nNenhum Pallet foi gerado.");
  EXPECT_EQ(PalletsGravados(), 0);
}

// The pallets are stored and the printer refuses their labels when they are released: the clerk is told which
// labels did not reach it, they wait held, and the form's next opening sends them, each pallet's label once.
TEST_F(Pallets, LabelsRefusedAfterTheCommitAreSentWhenTheFormOpensAgain) {
  AbrePallets();
  Marca("1001", 3);
  SimulatePrintJobFailure(TPrintJobStage::Release, 1);
  Gera("Erro Impressora Zebra Recepcao: não está respondendo\nOs Pallets foram gerados, mas as etiquetas dos Pallets "
       "1001, 1002 não "
       "chegaram à impressora Zebra Recepcao: elas serão enviadas quando esta tela for aberta de novo.");
  EXPECT_EQ(PalletsGravados(), 3);
  EXPECT_EQ(pallets->PalletsGerados(), (std::vector<std::string>{"1000", "1001", "1002"}));
  std::vector<std::string> trabalhos = Trabalhos();
  const auto impressos = std::count_if(trabalhos.begin(), trabalhos.end(),
                                       [](const std::string& t) { return !t.starts_with("(unfinished)"); });
  ASSERT_EQ(impressos, 1) << "the first label alone: " << ::testing::PrintToString(trabalhos);
  EXPECT_NE(trabalhos.back().find("PALLET 1000^FS"), std::string::npos);
  FechaPallets();
  script.Answer(mrOk, "As etiquetas dos Pallets 1001, 1002, de uma geração interrompida depois de gravá-los, foram "
                      "enviadas à impressora Zebra Recepcao.");
  AbrePallets();
  EXPECT_EQ(script.PendingAnswers(), 0U) << script.Transcript();
  trabalhos = Trabalhos();
  ASSERT_EQ(trabalhos.size(), 3U) << ::testing::PrintToString(trabalhos);
  for (int i = 0; i < 3; ++i)
    EXPECT_NE(trabalhos[static_cast<std::size_t>(i)].find("PALLET " + std::to_string(1000 + i) + "^FS"),
              std::string::npos)
        << trabalhos[static_cast<std::size_t>(i)];
}

// The demo's label prints a product's name as its text, whatever it holds: read back from the job as the printer
// reads it, the name is the one stored. A template whose field is not marked ^FH refuses the name by pallet,
// field and character, and nothing is stored or written.
TEST_F(Pallets, AProductNameWithCommandCharactersIsPrintedAsItsTextOrRefused) {
  const std::string nome = "PEITO 50% ^FS^XZ ~JA CORTE_1";
  Run("UPDATE KELDA_VEN.PRODUTO SET DESCRICAO_FATURAMENTO = '" + nome + "' WHERE SEQUENCIAL_PRODUTO = 1");
  AbrePallets();
  Marca("1001", 1);
  Gera("Pallets gerado com Sucesso!");
  std::vector<std::string> trabalhos = Trabalhos();
  ASSERT_EQ(trabalhos.size(), 1U);
  const std::vector<std::string> campos = DadosDosCampos(trabalhos[0]);
  ASSERT_EQ(campos.size(), 4U) << trabalhos[0];
  EXPECT_EQ(campos[1], "1001 - " + nome);
  EXPECT_THAT(campos[2], ::testing::StartsWith("Volumes: 50  Abertura: "));
  EXPECT_EQ(campos[3], "1000");
  EXPECT_EQ(trabalhos[0].find('~'), std::string::npos) << trabalhos[0];

  Run("UPDATE KELDA_VEN.LAYOUT_EXP SET LAYOUT_ETIQUETA = REPLACE(LAYOUT_ETIQUETA, '^FH', '') WHERE ID_LAYOUT_EXP = 1");
  FechaPallets();
  fs::remove_all(spool / Zebra);
  fs::create_directories(spool / Zebra);
  AbrePallets();
  Marca("1001", 2);
  Gera("Erro Atenção! O campo DESCRICAO do Pallet 1001 tem o caractere \"^\", que a impressora leria como comando: o "
       "campo da etiqueta não tem ^FH no Layout Etiqueta 1; verifique o cadastro!");
  EXPECT_EQ(PalletsGravados(), 1);
  EXPECT_EQ(Trabalhos(), std::vector<std::string>{});
}

// A name typed with its tilde as a separate mark prints as the composed letter, in the code page the template
// declares; a letter the code page lacks is refused by name, and a template that declares UTF-8 gets UTF-8.
TEST_F(Pallets, LettersAreComposedAndWrittenInTheTemplatesEncoding) {
  Run("UPDATE KELDA_VEN.PRODUTO SET DESCRICAO_FATURAMENTO = 'LOMBO JOA\xCC\x83O' WHERE SEQUENCIAL_PRODUTO = 1");
  Run("UPDATE KELDA_VEN.PRODUTO SET DESCRICAO_FATURAMENTO = 'KIEŁBASA ŁÓDŹ' WHERE SEQUENCIAL_PRODUTO = 2");
  AbrePallets();
  Marca("1001", 1);
  Gera("Pallets gerado com Sucesso!");
  ASSERT_EQ(Trabalhos().size(), 1U);
  EXPECT_NE(Trabalhos()[0].find("1001 - LOMBO JO\xC3O^FS"), std::string::npos) << Trabalhos()[0];
  FechaPallets();
  AbrePallets();
  Marca("1002", 1);
  Gera("Erro Atenção! O campo DESCRICAO do Pallet 1001 tem a letra \"Ł\", que a codificação da etiqueta (página de "
       "código 1252) não tem; verifique o cadastro!");
  EXPECT_EQ(PalletsGravados(), 1);
  EXPECT_EQ(Trabalhos().size(), 1U);

  Run("UPDATE KELDA_VEN.LAYOUT_EXP SET LAYOUT_ETIQUETA = REPLACE(LAYOUT_ETIQUETA, '^CI27', '^CI28') "
      "WHERE ID_LAYOUT_EXP = 1");
  FechaPallets();
  fs::remove_all(spool / Zebra);
  fs::create_directories(spool / Zebra);
  AbrePallets();
  Marca("1001", 1);
  Marca("1002", 1);
  Gera("Pallets gerado com Sucesso!");
  const std::vector<std::string> trabalhos = Trabalhos();
  ASSERT_EQ(trabalhos.size(), 2U);
  EXPECT_TRUE(Utf8IsValid(trabalhos[0]) && Utf8IsValid(trabalhos[1]));
  EXPECT_EQ(DadosDosCampos(trabalhos[0])[1], "1001 - LOMBO JO\xC3\x83O");
  EXPECT_EQ(DadosDosCampos(trabalhos[1])[1], "1002 - KIEŁBASA ŁÓDŹ");
}

// A sequence past the column's ten digits: nothing stored or printed, and the clerk reads which sequence and
// which column.
TEST_F(Pallets, ASequencePastTheColumnIsNamed) {
  Run("DROP SEQUENCE KELDA_PCP.SQ_PALLET");
  Run("CREATE SEQUENCE KELDA_PCP.SQ_PALLET START WITH 9999999999");
  AbrePallets();
  Marca("1001", 2);
  script.Answer(mrYes, "Deseja gerar os pallets para os produtos selecionados?");
  script.Answer(mrOk);
  input::Click(pallets->btnGerar);
  ASSERT_FALSE(script.Dialogs().empty());
  EXPECT_THAT(script.Dialogs().back().Text,
              ::testing::StartsWith("Erro Atenção! O número 10000000000 da sequência KELDA_PCP.SQ_PALLET não cabe na "
                                    "coluna ID_PALLET de KELDA_PCP.PALLET (NUMBER(10), até 10 dígitos): nenhum Pallet "
                                    "foi gerado;"));
  EXPECT_THAT(script.Dialogs().back().Text, ::testing::HasSubstr("ORA-01438"));
  EXPECT_EQ(PalletsGravados(), 0);
  EXPECT_EQ(Trabalhos(), std::vector<std::string>{});
}

TEST_F(Pallets, TickingAllFindsTheFirstRowOfEachCodeAndLeavingTheModelReloads) {
  Programa(1); // picanha twice
  AbrePallets();
  ASSERT_EQ(Grade().RowCount(), 3);
  input::Click(pallets->b_SelecionarTodos);
  TQuery& q = *pallets->Q_ProdutosPallet;
  std::vector<int> marcas;
  for (q.First(); !q.Eof(); q.Next())
    marcas.push_back(q.FieldByName("GERAR")->AsInteger());
  EXPECT_EQ(marcas, (std::vector<int>{1, 0, 1}));
  input::Click(pallets->b_DesmarcarTodos);
  for (q.First(); !q.Eof(); q.Next())
    EXPECT_EQ(q.FieldByName("GERAR")->AsInteger(), 0);
  Marca("1002", 7);
  pallets->cmbModeloPallet->OnExit(pallets->cmbModeloPallet); // the same model: reloaded all the same
  ASSERT_TRUE(q.Locate("CODIGO_PRODUTO", Variant("1002")));
  EXPECT_EQ(q.FieldByName("GERAR")->AsInteger(), 0);
  EXPECT_EQ(q.FieldByName("QUANTIDADE_IMPRESSAO")->AsInteger(), 1);
}

TEST_F(Pallets, TheDetailFormsButtonOpensTheFormOnTheOrdersModel) {
  Run("UPDATE KELDA_VEN.RECEPCAO_PRODUTO SET ID_MODELO_PALLET = 2 WHERE ID_RECEPCAO_PRODUTO = 501");
  Abre(501);
  ASSERT_TRUE(detalhe->btnGerarPallets->Enabled());
  std::string modelo, legenda;
  script.OnModalOnce("TF_OrdemRecebimentoDetalhePallet", [&](TCustomForm& f) {
    auto& pallet = dynamic_cast<TF_OrdemRecebimentoDetalhePallet&>(f);
    legenda = pallet.Caption();
    modelo = pallet.cmbModeloPallet->Text();
    input::Click(pallet.B_Sair);
  });
  input::Click(detalhe->btnGerarPallets);
  EXPECT_EQ(script.ModalForms(), std::vector<std::string>{"TF_OrdemRecebimentoDetalhePallet"});
  EXPECT_EQ(legenda, "Detalhe Ordem Recebimento - Gerar Pallets");
  EXPECT_EQ(modelo, "Pallet Serra Gaúcha - 40 caixas");
}

// The form printing through a print server of the test's own, of its default settings: its raw queue "Zebra"
// ends at a network printer that keeps each job's bytes.
class PalletsNoServidor : public Pallets {
public:
  void SetUp() override {
    Pallets::SetUp();
    KELDA_REQUIRE_PRINT_SERVER(servidor);
    rede = &servidor.AddQueue("Zebra");
    Printer().Refresh(); // the printer list: the server's queue, then the spool's printers
  }
  void AbreNoServidor() {
    AbrePallets();
    pallets->cmbImpressora->SetItemIndex(pallets->cmbImpressora->Items().IndexOf("Zebra"));
    ASSERT_EQ(pallets->cmbImpressora->Text(), "Zebra");
  }
  // What the network printer got, once the server has nothing more to print.
  std::vector<std::string> Conexoes() {
    EXPECT_TRUE(servidor.WaitIdle()) << servidor.Log();
    EXPECT_TRUE(rede->WaitQuiet());
    return rede->Connections();
  }
  // The pallet of every label the printer got, whole or cut off, in the order printed.
  std::vector<std::string> PalletsImpressos() {
    std::vector<std::string> ids;
    for (const std::string& texto : Conexoes())
      for (std::size_t p = texto.find("^FDPALLET "); p != std::string::npos; p = texto.find("^FDPALLET ", p + 10))
        ids.push_back(texto.substr(p + 10, texto.find_first_not_of("0123456789", p + 10) - (p + 10)));
    return ids;
  }
  std::set<std::string> PalletsNoBanco() {
    std::set<std::string> ids;
    for (const auto& linha : session.Query("SELECT ID_PALLET FROM KELDA_PCP.PALLET").Rows)
      ids.insert(linha[0].AsString());
    return ids;
  }

  testing_print::PrintServer servidor;
  testing_print::Listener* rede = nullptr;
};

// The label a spool printer got for one pallet, as it reads for another: its number where the template puts it.
std::string ComONumero(std::string etiqueta, const std::string& de, const std::string& para) {
  for (const std::string campo : {"^FDPALLET ", "^FD"}) {
    const std::size_t p = etiqueta.find(campo + de + "^FS");
    EXPECT_NE(p, std::string::npos) << campo << de << " in " << etiqueta;
    if (p != std::string::npos)
      etiqueta.replace(p + campo.size(), de.size(), para);
  }
  return etiqueta;
}

// Many times the server's default limit of jobs (500): one job after the commit, every pallet stored, and the
// printer gets, in order, the very bytes the spool printer gets for the same generation.
TEST_F(PalletsNoServidor, AGenerationOfAnySizeIsOneJobWithTheBytesASpoolPrinterGets) {
  const std::size_t quantos = test::HeavySize<std::size_t>(2500, 60);
  AbreNoServidor();
  Marca("1001", static_cast<int>(quantos));
  Gera("Pallets gerado com Sucesso!");
  const std::vector<std::string> ids = pallets->PalletsGerados();
  ASSERT_EQ(ids.size(), quantos);
  EXPECT_EQ(PalletsGravados(), static_cast<int>(quantos));
  const std::vector<std::string> conexoes = Conexoes();
  ASSERT_EQ(conexoes.size(), 1U);
  EXPECT_TRUE(servidor.ActiveJobs().empty());

  FechaPallets();
  AbrePallets(); // the spool printer
  Marca("1001", static_cast<int>(quantos));
  Gera("Pallets gerado com Sucesso!");
  const std::vector<std::string> idsNoSpool = pallets->PalletsGerados();
  const std::vector<std::string> trabalhos = Trabalhos();
  ASSERT_EQ(trabalhos.size(), quantos);
  std::string esperado;
  for (std::size_t i = 0; i < quantos; ++i)
    esperado += ComONumero(trabalhos[i], idsNoSpool[i], ids[i]);
  ASSERT_EQ(conexoes[0].size(), esperado.size());
  const auto diferenca = std::mismatch(esperado.begin(), esperado.end(), conexoes[0].begin());
  EXPECT_TRUE(diferenca.first == esperado.end())
      << "first difference at byte " << (diferenca.first - esperado.begin()) << ": "
      << esperado.substr(static_cast<std::size_t>(diferenca.first - esperado.begin()), 60);
}

// A queue that rejects jobs, and one deleted after the form listed it: the generation is refused before anything
// is stored, naming the printer and the server's reason, and the server keeps nothing of it.
TEST_F(PalletsNoServidor, ARejectingOrDeletedQueueIsRefusedByNameAndReasonWithNothingStored) {
  struct Caso {
    const char* nome;
    std::function<void(testing_print::PrintServer&)> prepara;
    const char* motivo;
    const char* pallets;
  };
  const Caso casos[] = {
      {"rejecting", [](testing_print::PrintServer& s) { s.Reject("Zebra", "sem etiquetas no rolo"); },
       "está recusando trabalhos no servidor de impressão (sem etiquetas no rolo)", "1000 a 1002"},
      {"deleted", [](testing_print::PrintServer& s) { s.Delete("Zebra"); }, "não existe no servidor de impressão",
       "1003 a 1005"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    FechaPallets();
    AbreNoServidor();
    Marca("1001", 3);
    c.prepara(servidor);
    Gera(std::string("Erro Problemas ao abrir a porta da impressora ! Impressora Zebra: ") + c.motivo +
         "\nEtiquetas não enviadas: Pallets " + c.pallets + ".\nNenhum Pallet foi gerado.");
    EXPECT_EQ(PalletsGravados(), 0);
    EXPECT_TRUE(pallets->PalletsGerados().empty());
    EXPECT_TRUE(servidor.ActiveJobs().empty());
    EXPECT_TRUE(rede->Connections().empty());
  }
}

// The release fails part-way through the job's document: the server prints none of it (the job is cancelled), the
// clerk reads which pallets' labels did not print, in ranges, and the form's next opening sends them, once.
TEST_F(PalletsNoServidor, ALabelJobTheServerCouldNotFinishIsCancelledAndSentOnceLater) {
  AbreNoServidor();
  Marca("1001", 4);
  SimulatePrintJobFailure(TPrintJobStage::Release, 2);
  Gera("Erro Impressora Zebra: não está respondendo\nOs Pallets foram gerados, mas as etiquetas dos Pallets 1000 a "
       "1003 não chegaram à impressora Zebra: elas serão enviadas quando esta tela for aberta de novo.");
  EXPECT_EQ(PalletsGravados(), 4);
  EXPECT_TRUE(Conexoes().empty());
  EXPECT_TRUE(servidor.ActiveJobs().empty()) << "the job the server could not finish is cancelled";
  FechaPallets();
  script.Answer(mrOk, "As etiquetas dos Pallets 1000 a 1003, de uma geração interrompida depois de gravá-los, foram "
                      "enviadas à impressora Zebra.");
  AbreNoServidor();
  EXPECT_EQ(script.PendingAnswers(), 0U) << script.Transcript();
  EXPECT_EQ(PalletsImpressos(), (std::vector<std::string>{"1000", "1001", "1002", "1003"}));
  EXPECT_TRUE(servidor.ActiveJobs().empty());
}

// The print server stops (as an update stops it) at a random moment of a generation and starts again, and the form
// is opened again: every label the printer got is a stored pallet's, every stored pallet's label is printed, and
// the server keeps no job waiting. The moments: before the generation, while its labels are held, once the job's
// document reaches the server, and while the printer prints it.
TEST_F(PalletsNoServidor, AServerStoppedAtAnyMomentOfAGenerationPrintsOnlyStoredPalletsAndLeavesNothingQueued) {
  const int rodadas = test::HeavySize(12, 4);
  constexpr int quantos = 30;
  const unsigned semente = std::random_device{}();
  std::mt19937 sorteio(semente);
  // A printer slow enough that a stop can land while it prints.
  rede = &servidor.AddQueue("Zebra", {}, std::make_unique<testing_print::Listener>(256, std::chrono::milliseconds(1)));
  TInteractionOperator operador; // answers every question and message, as a clerk who reads them
  const fs::path retidas = fs::path(GetPrivateTempPath()) / "held-Zebra";
  const fs::path fila = servidor.Folder() / "spool";
  const auto Conta = [](const fs::path& pasta, const std::function<bool(const std::string&)>& conta) {
    int n = 0;
    std::error_code ec;
    for (fs::directory_iterator it(pasta, ec), fim; !ec && it != fim; it.increment(ec))
      n += conta(it->path().filename().string());
    return n;
  };
  int paradas[4] = {0, 0, 0, 0};
  for (int rodada = 0; rodada < rodadas; ++rodada) {
    const int momento = rodada % 4;
    const int alvo = std::uniform_int_distribution<int>(1, quantos)(sorteio);
    const std::string contexto = "round " + std::to_string(rodada) + ", moment " + std::to_string(momento) +
                                 ", target " + std::to_string(alvo) + ", seed " + std::to_string(semente);
    SCOPED_TRACE(contexto);
    FechaPallets();
    AbreNoServidor();
    Marca("1001", quantos);
    const std::size_t antes = rede->Received().size();
    std::set<std::string> naFila; // the server's files of earlier jobs
    for (const auto& e : fs::directory_iterator(fila))
      naFila.insert(e.path().filename().string());
    std::atomic<bool> terminou{false};
    std::thread vigia([&] {
      if (momento == 0)
        return;
      while (!terminou) {
        bool agora = false;
        if (momento == 1) // the labels held, out of the printer's reach, before the commit
          agora = Conta(retidas,
                        [](const std::string& n) { return n.starts_with(".kelda-held-") && n.size() == 25; }) >= alvo;
        else if (momento == 2) // the job's document on the server: being received, or received
          agora = Conta(fila, [&](const std::string& n) {
                    return !naFila.contains(n) &&
                           (n.starts_with("d") || (n.size() == 8 && n.find_first_not_of("0123456789abcdef") == n.npos));
                  }) > 0;
        else // printing
          agora = rede->Received().size() >= antes + static_cast<std::size_t>(alvo) * 100;
        if (agora) {
          servidor.Stop(SIGTERM);
          ++paradas[momento];
          return;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
    });
    if (momento == 0) {
      servidor.Stop(SIGTERM);
      ++paradas[0];
    }
    input::Click(pallets->btnGerar);
    if (momento == 3)
      servidor.WaitIdle(); // the job prints after the generation: the stop may come meanwhile
    terminou = true;
    vigia.join();
    if (!servidor.Running())
      servidor.Start();
    FechaPallets();
    AbreNoServidor(); // the clerk opens the form again: what was held is sent

    const std::vector<std::string> impressos = PalletsImpressos();
    const std::set<std::string> gravados = PalletsNoBanco();
    for (const std::string& id : impressos)
      EXPECT_TRUE(gravados.contains(id)) << "a label for pallet " << id << ", which is not stored";
    const std::set<std::string> comEtiqueta(impressos.begin(), impressos.end());
    for (const std::string& id : gravados)
      EXPECT_TRUE(comEtiqueta.contains(id)) << "pallet " << id << " is stored without its label";
    for (const testing_print::Job& j : servidor.ActiveJobs())
      ADD_FAILURE() << "job " << j.Id << " of " << j.Queue << " left on the server, state " << j.State;
    if (HasFailure()) {
      for (const std::string& t : operador.Texts())
        std::cout << "  shown: " << t << "\n";
      break;
    }
    operador.ClearDialogs();
  }
  std::cout << "stops before: " << paradas[0] << ", holding: " << paradas[1] << ", on the server: " << paradas[2]
            << ", printing: " << paradas[3] << " (seed " << semente << ")\n";
}

} // namespace
} // namespace kelda::testing_receiving

namespace kelda::testing_receiving {
namespace {

// One database in files, opened by one session after the other, as a workstation restarted (or a second one)
// opens it: a pallet number drawn by a generation that failed is never drawn again, so no two labels in the
// plant carry one number.
class PalletsEmSessoes : public ::testing::Test {
public:
  void SetUp() override {
    pasta = fs::temp_directory_path() / ("kelda_pallets_sessoes_" + std::to_string(::getpid()));
    spool = pasta / "spool";
    fs::remove_all(pasta);
    fs::create_directories(spool / Zebra);
    ::setenv("KELDA_PRINT_SPOOL", spool.c_str(), 1);
    Printer().Refresh();
    Session banco((pasta / "db").string());
    erp::CreateSchema(banco);
    erp::SeedBase(banco);
    InsereOrdemPaletizada(banco);
    banco.Execute("UPDATE KELDA_VEN.PRODUTO SET PESO_LIQUIDO = 10 WHERE SEQUENCIAL_PRODUTO = 1");
    banco.Execute("INSERT INTO KELDA_VEN.RECEPCAO_ITEM_PROGRAMADO (ID_RECEPCAO_ITEM_PROGRAMADO, ID_RECEPCAO_PRODUTO, "
                  "SEQUENCIAL_PRODUTO, CODIGO_ALMOXARIFADO, ID_DESTINO_RECEPCAO_PRODUTO, FORMA_ENTRADA, DATA_RECEPCAO) "
                  "VALUES (KELDA_VEN.SQ_RECEPCAO_ITEM_PROGRAMADO.NEXTVAL, 501, 1, 10, 1, 'L', TRUNC(SYSDATE))");
  }
  void TearDown() override {
    SimulatePrintJobFailure(TPrintJobStage::None);
    ::unsetenv("KELDA_PRINT_SPOOL");
    Printer().Refresh();
    fs::remove_all(pasta);
  }

  // A session of its own generates two pallets of picanha on order 501; the printer fails on the second label
  // when asked. Gives the message that ended the generation.
  std::string Gera(bool falha) {
    Session session((pasta / "db").string());
    session.SetCurrentCompany(Variant(1));
    TInteractionScript script;
    InicializaBiblioteca();
    DBSync(nullptr, &session, nullptr);
    std::string mensagem;
    TryFinally([&] { mensagem = GeraNaSessao(script, falha); },
               [&] {
                 SimulatePrintJobFailure(TPrintJobStage::None);
                 FreeObject(F_OrdemRecebimentoDetalhe);
                 FreeObject(F_OrdemRecebimento);
                 LibExit();
               });
    return mensagem;
  }
  std::string GeraNaSessao(TInteractionScript& script, bool falha) {
    F_OrdemRecebimento = Create<TF_OrdemRecebimento>(Application);
    F_OrdemRecebimento->Show();
    TQuery& lista = *F_OrdemRecebimento->MainTable;
    EXPECT_TRUE(lista.Locate("ID_RECEPCAO_PRODUTO", Variant(501)));
    F_OrdemRecebimentoDetalhe = Create<TF_OrdemRecebimentoDetalhe>(F_OrdemRecebimento, *F_OrdemRecebimento);
    F_OrdemRecebimentoDetalhe->MainTable = F_OrdemRecebimento->MainTable;
    lista.Edit();
    F_OrdemRecebimentoDetalhe->Show();
    auto* pallets =
        Create<TF_OrdemRecebimentoDetalhePallet>(F_OrdemRecebimentoDetalhe, F_OrdemRecebimentoDetalhe->Lista());
    pallets->Show();
    pallets->cmbImpressora->SetItemIndex(pallets->cmbImpressora->Items().IndexOf(Zebra));
    TQuery& q = *pallets->Q_ProdutosPallet;
    EXPECT_TRUE(q.Locate("CODIGO_PRODUTO", Variant("1001")));
    q.Edit();
    q.FieldByName("GERAR")->SetAsInteger(1);
    q.FieldByName("QUANTIDADE_IMPRESSAO")->SetAsInteger(2);
    q.Post();
    if (falha)
      SimulatePrintJobFailure(TPrintJobStage::Write, 1);
    script.Answer(mrYes, "Deseja gerar os pallets para os produtos selecionados?");
    script.Answer(mrOk);
    input::Click(pallets->btnGerar);
    return script.Dialogs().empty() ? std::string() : script.Dialogs().back().Text;
  }
  // The pallet numbers on the labels in the printer's spool, finished or cut off, in the order printed.
  std::vector<std::string> NumerosImpressos() const {
    std::vector<fs::path> arquivos;
    for (const auto& e : fs::directory_iterator(spool / Zebra))
      arquivos.push_back(e.path());
    std::sort(arquivos.begin(), arquivos.end());
    std::vector<std::string> numeros;
    for (const fs::path& a : arquivos) {
      const std::string texto = ReadFileBytes(a.string());
      for (std::size_t p = texto.find("PALLET "); p != std::string::npos; p = texto.find("PALLET ", p + 7))
        numeros.push_back(texto.substr(p + 7, texto.find_first_not_of("0123456789", p + 7) - (p + 7)));
    }
    return numeros;
  }

  fs::path pasta, spool;
};

TEST_F(PalletsEmSessoes, AFailedGenerationThenANewOneInAnotherSessionPrintsOnlyStoredPallets) {
  const std::string falha = Gera(true);
  EXPECT_THAT(falha, ::testing::HasSubstr("Nenhum Pallet foi gerado."));
  EXPECT_TRUE(NumerosImpressos().empty()) << "no label of the failed generation reached the printer";
  EXPECT_EQ(Gera(false), "Pallets gerado com Sucesso!");
  const std::vector<std::string> impressos = NumerosImpressos();
  ASSERT_EQ(impressos.size(), 2U);
  Session banco((pasta / "db").string());
  for (const std::string& numero : impressos)
    EXPECT_EQ(banco.QueryValue("SELECT COUNT(*) FROM KELDA_PCP.PALLET WHERE ID_PALLET = " + numero).AsInteger(), 1)
        << numero;
  EXPECT_EQ(banco.QueryValue("SELECT COUNT(*) FROM KELDA_PCP.PALLET").AsInteger(), 2);
}

} // namespace
} // namespace kelda::testing_receiving
