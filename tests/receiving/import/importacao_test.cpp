/*
 * Tests the product-import list screen and its detail screen against a seeded test database,
 * driving them through their handlers and reading the results back by SQL. The list tests cover
 * its filtering, the refusal of delete and cancel by status, and its status colours. Each imported
 * file runs a structure check, then content checks, then a write pass and a check after the write,
 * over the fixed-width ERP, 218 and 251 layouts and CSV; inconsistency grid rows read line,
 * position, content and message separated by tabs. The box rule keeps each box to one live import,
 * even when another session writes between the checks. Processing creates a romaneio and
 * consistency rows, can be undone, and refuses to act on an import another session changed.
 */
#include "importacao_fixture.h"
#include "linhas.h"

#include "erp/routines/failures.h"
#include "framework/U_RotinasBanco.h"
#include "platform/db/query.h"
#include "platform/grid/cxgrid.h"
#include "platform/sys/encoding.h"
#include "platform/sys/textfile.h"

#include <gmock/gmock.h>

#include <fstream>
#include <functional>

using namespace kelda;
using namespace kelda::testing_receiving;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// Walks the open query from First to Eof and collects each record's ID_IMPORTACAO_PRODUTO in the
// query's own order, so a test checks the list's ordering as well as its members; the query's
// cursor is left at Eof.
std::vector<int> Ids(TQuery& lista) {
  std::vector<int> ids;
  for (lista.First(); !lista.Eof(); lista.Next())
    ids.push_back(lista.FieldByName("ID_IMPORTACAO_PRODUTO")->AsInteger());
  return ids;
}

// Imports of company 1 in every status: two processed into their romaneios, a pending one, a cancelled one and
// a divergent one of another supplier's layout.
void InsereImportacoesDeCadaStatus(Session& session) {
  // Romaneios 901 and 902 are inserted first so that imports 1 and 2 have romaneios to name as
  // processed ('I') rows.
  Insere(session, LinhaRomaneio{.sequencial = 901});
  Insere(session, LinhaRomaneio{.sequencial = 902});
  Insere(session, LinhaImportacao{.id = 1, .status = "I", .romaneio = 901, .fornecedor = 202, .layout = 2});
  Insere(session, LinhaImportacao{.id = 2, .status = "I", .romaneio = 902});
  Insere(session, LinhaImportacao{.id = 3, .status = "P"});
  Insere(session, LinhaImportacao{.id = 4, .status = "C", .fornecedor = 202, .layout = 2});
  // Import 5 alone carries layout 5 and origin "M"; the list test finds it by its id whatever its
  // status.
  Insere(session, LinhaImportacao{.id = 5, .status = "D", .fornecedor = 202, .layout = 5, .origem = "M"});
}

// ---- the list ------------------------------------------------------------------------------------------------

TEST_F(ImportacaoNaBase, ListShowsTheOneImportGivenOrEveryImportOfTheCompany) {
  // With an id set the search returns that one import; with id 0 it returns every import of
  // company 1, highest id first (5 down to 1); switching the company to 2, under which none of
  // these rows was inserted, empties the list.
  InsereImportacoesDeCadaStatus(session);
  lista->DadosImportacao.id_importacao_produto = 5;
  lista->B_LocalizaClick(lista);
  EXPECT_THAT(Ids(*lista->MainTable), ElementsAre(5)); // divergent, listed whatever its status
  lista->DadosImportacao.id_importacao_produto = 0;
  lista->B_LocalizaClick(lista);
  EXPECT_THAT(Ids(*lista->MainTable), ElementsAre(5, 4, 3, 2, 1)); // the cancelled 4 included
  lista->DadosImportacao.empresa = 2;
  lista->B_LocalizaClick(lista);
  EXPECT_THAT(Ids(*lista->MainTable), IsEmpty());
}

// The company lookup opens with a leading "all companies" row, and its record count of 3 includes
// that row.
TEST_F(ImportacaoNaBase, CompanyListStartsWithAllCompanies) {
  lista->Q_Empresa->Open();
  EXPECT_EQ(lista->Q_Empresa->FieldByName("RAZAO_SOCIAL")->AsString(), "(00) < Todas >");
  EXPECT_EQ(lista->Q_Empresa->RecordCount(), 3);
}

TEST_F(ImportacaoNaBase, NewImportTakesItsDefaultsAndGivesBackItsKey) {
  // NEXTVAL here consumes one value of the sequence, so the screen's own NEXTVAL for the new
  // import is expected to give that value plus one.
  const double proxima = Value("SELECT KELDA_VEN.SQ_IMPORTACAO_PRODUTO.NEXTVAL FROM DUAL").AsFloat() + 1;
  std::string status, usuario, origem;
  double fornecedor = 0, layout = 0;
  bool comData = false;
  // NaTela with id 0 opens the detail screen on a new import, runs the lambda while it is open and
  // returns the import's id; the defaults are read from the screen's table inside the lambda,
  // before the screen closes.
  const int id = NaTela(0, [&](TF_OrdemRecebimentoImportarProdutoDetalhe& tela) {
    TQuery& t = *tela.MainTable;
    status = t.FieldByName("STATUS")->AsString();
    usuario = t.FieldByName("USUARIO_CRIACAO")->AsString();
    origem = t.FieldByName("ORIGEM")->AsString();
    fornecedor = t.FieldByName("CODIGO_FORNECEDOR")->AsFloat();
    layout = t.FieldByName("ID_LAYOUT_ARQUIVO_EXP_REC")->AsFloat();
    comData = !t.FieldByName("DATA_CRIACAO")->IsNull();
    EXPECT_TRUE(tela.btnAdicionaArquivo->Enabled());
    EXPECT_EQ(tela.B_Importar->Caption(), "&Importar");
  });
  // proxima is a double read from the sequence; the cast turns it into the integer key the screen
  // returned.
  EXPECT_EQ(id, static_cast<int>(proxima));
  EXPECT_EQ(status, "P");
  EXPECT_EQ(usuario, UsuarioBanco());
  EXPECT_TRUE(comData);
  EXPECT_EQ(origem, "R");
  // The new import starts on supplier 201 with layout 1, the values the layout and parser tests
  // below rely on when they override them through Dados.
  EXPECT_EQ(fornecedor, 201);
  EXPECT_EQ(layout, 1);
  // Saved on closing, origin "R" without the old screens' layout mark; closed unprocessed, the creation stamp
  // is cleared.
  EXPECT_EQ(Status(id), "P");
  EXPECT_TRUE(
      Value("SELECT LAYOUT FROM KELDA_VEN.IMPORTACAO_PRODUTO WHERE ID_IMPORTACAO_PRODUTO = " + std::to_string(id))
          .IsNull());
  EXPECT_TRUE(Value("SELECT USUARIO_CRIACAO FROM KELDA_VEN.IMPORTACAO_PRODUTO WHERE ID_IMPORTACAO_PRODUTO = " +
                    std::to_string(id))
                  .IsNull());
}

// Import 901 is processed and 902 cancelled, neither pending nor divergent: Delete raises EAbort
// after the exclusion message, and the cancel handler shows its own refusal, leaving status and
// romaneio in place.
TEST_F(ImportacaoNaBase, DeleteAndCancelAreRefusedUnlessPendingOrDivergent) {
  Insere(session, LinhaRomaneio{.sequencial = 901});
  Insere(session, LinhaImportacao{.id = 901, .status = "I", .romaneio = 901});
  Insere(session, LinhaImportacao{.id = 902, .status = "C"});
  for (int id : {901, 902}) { // imported, cancelled
    lista->DadosImportacao.id_importacao_produto = id;
    lista->B_LocalizaClick(lista);
    // EAbort is raised after the exclusion refusal is shown; that message is the first the
    // operator sees, checked after the loop.
    EXPECT_THROW(lista->MainTable->Delete(), EAbort);
    lista->B_FiltroClick(lista->B_Filtro); // the list stays unseen: its handler, as the button runs it
    EXPECT_EQ(operador.Texts().back(), "ATENÇÃO! O Cancelamento poderá ser feita somente para registros "
                                       "\"Pendentes\" e \"Divergentes\". Por favor verifique.");
    EXPECT_EQ(Status(id), id == 901 ? "I" : "C");
  }
  // Texts()[0] is the refusal from the first Delete, shown before any cancel message.
  EXPECT_THAT(operador.Texts()[0], HasSubstr("A Exclusão poderá ser feita somente"));
  // The processed import's romaneio is neither deleted nor unlinked by the refused operations.
  EXPECT_EQ(Contagem("SELECT COUNT(*) FROM KELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 901"), 1);
  EXPECT_EQ(Value("SELECT SEQUENCIAL_ROMANEIO FROM KELDA_VEN.IMPORTACAO_PRODUTO WHERE ID_IMPORTACAO_PRODUTO = 901")
                .AsInteger(),
            901);
}

// A pending import with a romaneio: after the confirmation dialog the cancel sets status C, nulls
// the import's SEQUENCIAL_ROMANEIO and deletes the romaneio row itself.
TEST_F(ImportacaoNaBase, CancellingAPendingImportDeletesItsRomaneio) {
  Insere(session, LinhaRomaneio{.sequencial = 901});
  Insere(session, LinhaImportacao{.id = 901, .status = "P", .romaneio = 901});
  lista->DadosImportacao.id_importacao_produto = 901;
  lista->B_LocalizaClick(lista);
  lista->B_FiltroClick(lista->B_Filtro);
  EXPECT_EQ(operador.Dialogs().at(0).Text, "Deseja cancelar o registro selecionado?");
  EXPECT_EQ(Status(901), "C");
  EXPECT_TRUE(
      Value("SELECT SEQUENCIAL_ROMANEIO FROM KELDA_VEN.IMPORTACAO_PRODUTO WHERE ID_IMPORTACAO_PRODUTO = 901").IsNull());
  EXPECT_EQ(Contagem("SELECT COUNT(*) FROM KELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 901"), 0);
}

TEST_F(ImportacaoNaBase, StatusColoursOfTheList) {
  InsereImportacoesDeCadaStatus(session);
  lista->B_LocalizaClick(lista);
  TcxGridDBTableView& view = *lista->cxGridPrincipalDBTableView;
  std::map<std::string, TColor> cores;
  // For each row, focus moves to another row (row 1 while painting row 0, else row 0) and the
  // selection is cleared, so the cell is drawn in its status colour; a cell still reported
  // Selected is skipped, and the map keeps the last colour seen per status text.
  for (int r = 0; r < view.RowCount(); ++r) {
    view.SetFocusedRowIndex(r == 0 ? 1 : 0);
    view.ClearSelection();
    const TcxGridCellDraw celula = view.CellDraw(r, 0);
    if (!celula.Selected)
      cores[view.GetColumnByFieldName("STATUS")->DisplayText(r)] = celula.TextColor;
  }
  EXPECT_EQ(cores["P"], clBlack);
  EXPECT_EQ(cores["C"], clRed);
  EXPECT_EQ(cores["I"], clBlue);
  // Divergent rows get their own colour value, distinct from the three named ones.
  EXPECT_EQ(cores["D"], static_cast<TColor>(0x800080));
}

// ---- choice of the parser -----------------------------------------------------------------------------------

TEST_F(ImportacaoNaBase, LayoutClassesAndTheirParsers) {
  struct Caso {
    int Layout;
    int Classe;
  } casos[] = {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {8, 4}, {5, 5}, {9, 5}, {6, 6}, {7, 7}, {10, -1}, {999, -2}};
  for (const Caso& c : casos) {
    TQuery& q = *Tela().Q_TipoLayout;
    // The query is closed before its parameter is set, so each Open runs it again for the new
    // layout id.
    q.Close();
    q.ParamByName("ID_LAYOUT")->SetAsInteger(c.Layout);
    q.Open();
    const int classe = q.IsEmpty()                              ? -2
                       : q.FieldByName("TIPO_LAYOUT")->IsNull() ? -1
                                                                : q.FieldByName("TIPO_LAYOUT")->AsInteger();
    EXPECT_EQ(classe, c.Classe) << c.Layout;
  }
  // The pipe layout (no class) and a missing layout read as the ERP format: a lower-case ".txt" passes.
  const std::string caminho = (pasta / "serra.txt").string();
  // Two ERP lines in a lower-case file name; before each layout the two boxes are deleted so the
  // second run does not meet the first run's boxes under the box rule.
  GeraArquivo(caminho, TFormato::ERP, 2);
  for (int layout : {10, 999}) {
    Run("DELETE FROM KELDA_VEN.IMPORTACAO_PRODUTO_ITEM WHERE NUMERO_CAIXA IN ('0000000001', '0000000002')");
    const int id = NaTela(0, [&](TF_OrdemRecebimentoImportarProdutoDetalhe& tela) {
      // Grava saves the new import first, then ImportaArquivo reads the file with the layout id
      // passed in directly.
      tela.Grava();
      tela.ImportaArquivo(caminho, layout);
    });
    EXPECT_EQ(Itens(id), 2) << layout;
  }
  // A pipe file is then refused by the ERP format's own checks.
  const std::string pipe = Arquivo("pipe.txt", {"0000000001|000000001001|01122026"});
  const int id = NaTela(0, [&](TF_OrdemRecebimentoImportarProdutoDetalhe& tela) {
    tela.Grava();
    tela.ImportaArquivo(pipe, 10);
  });
  EXPECT_EQ(Status(id), "D");
  EXPECT_THAT(Grade(), ElementsAre("1\t1 a 206\t\tNão possui a quantidade mínima de caracteres necessários."));
}

// An unknown extension is refused before any line is read: the extension message is followed by
// the abort's own text, and the import is left D with no items.
TEST_F(ImportacaoNaBase, WrongExtensionFailsAndLeavesTheImportDivergent) {
  const std::string caminho = (pasta / "serra.dat").string();
  GeraArquivo(caminho, TFormato::ERP, 1);
  const int id = ImportaNovo(caminho);
  EXPECT_EQ(Status(id), "D");
  EXPECT_EQ(Itens(id), 0);
  const std::vector<std::string> textos = operador.Texts();
  EXPECT_THAT(textos, ::testing::Contains("Extensão de arquivo inválida!"));
  EXPECT_THAT(textos, ::testing::Contains("Operation aborted"));
}

// ---- the frame ------------------------------------------------------------------------------------------------

TEST_F(ImportacaoNaBase, ContentErrorsAreAllListedAndNothingIsStored) {
  // Four lines: a good one, a box of all zeros (reported as not given), an unknown product code
  // and a line whose two tares are zero.
  TCaixa semCaixa;
  semCaixa.caixa = "0000000000";
  TCaixa produtoDesconhecido;
  produtoDesconhecido.caixa = "0000000002";
  produtoDesconhecido.produto = "000000009999";
  TCaixa tarasZeradas;
  tarasZeradas.caixa = "0000000003";
  tarasZeradas.taraInterna = tarasZeradas.taraExterna = 0;
  tarasZeradas.bruto = tarasZeradas.liquido;
  std::string zeradas = LinhaERP(tarasZeradas);
  Poe(zeradas, 85, "20000 "); // the same weight as the gross "020000", written otherwise
  const std::string caminho =
      Arquivo("SERRA.TXT", {LinhaERP(TCaixa{}), LinhaERP(semCaixa), LinhaERP(produtoDesconhecido), zeradas});
  // The file-row count is taken before importing, to show that a refused file leaves no
  // IMPORTACAO_PRODUTO_ARQUIVO row.
  const double arquivos = Contagem("SELECT COUNT(*) FROM KELDA_VEN.IMPORTACAO_PRODUTO_ARQUIVO");
  const int id = ImportaNovo(caminho);
  EXPECT_EQ(Status(id), "D");
  EXPECT_EQ(Itens(id), 0);
  EXPECT_EQ(Contagem("SELECT COUNT(*) FROM KELDA_VEN.IMPORTACAO_PRODUTO_ARQUIVO"), arquivos);
  EXPECT_THAT(Grade(),
              ElementsAre("2\t182 a 206\t0000000000\tNúmero da Caixa não informado",
                          "3\t37 a 48\t000000009999\tProduto (000000009999) não configurado para o fornecedor "
                          "(Cadastro de Materiais -> Aba Compra -> Grupo Fornecedores)!  Linha (3)",
                          // POSICAO cut to its ten characters
                          "4\t91 a 96 e \t000000e000000\tSoma de Tara Embalagem com Tara Total ficando zerada"));
  // Times(0) asserts that the message opening with "Falha ao importar o arquivo." never appears;
  // the content refusal uses the shorter text checked next.
  EXPECT_THAT(operador.Texts(), ::testing::Contains("Falha ao importar o arquivo.\rExistem inconsistências no "
                                                    "arquivo. Por favor verifique.\rProcessamento Cancelado !")
                                    .Times(0));
  EXPECT_THAT(operador.Texts(), ::testing::Contains("Existem inconsistências no arquivo. Por favor verifique."
                                                    "\rProcessamento Cancelado !"));
  EXPECT_EQ(Previews(), 1); // the inconsistency report opened by itself
}

TEST_F(ImportacaoNaBase, ContentIsCutToThirtyCharacters) {
  TCaixa c;
  c.produto = "ABCDEFGHIJKL";
  std::string linha = LinhaERP(c);
  // A 12-character product code fails the product check; whatever its message, the CONTEUDO stored
  // with it has at most 30 characters.
  const std::string caminho = Arquivo("SERRA.TXT", {linha});
  ImportaNovo(caminho);
  ASSERT_EQ(Grade().size(), 1u);
  // A message longer than 30 characters lands whole in ERRO; CONTEUDO holds at most 30.
  Tela().Q_Inconsistencia->First();
  EXPECT_LE(Tela().Q_Inconsistencia->FieldByName("CONTEUDO")->AsString().size(), 30u);
  TF_OrdemRecebimentoImportarProdutoDetalhe& tela = Tela();
  // Called directly with an 18-character position and a 40-character content: the last grid row
  // keeps the first ten characters of the position and the first 30 of the content.
  tela.RegistraInconsistencia(0, 7, Variant("A"), Variant("91 a 96 e 97 a 102"), Variant(std::string(40, 'x')),
                              Variant("erro"));
  tela.Q_Inconsistencia->Last();
  EXPECT_EQ(tela.Q_Inconsistencia->FieldByName("POSICAO")->AsString(), "91 a 96 e ");
  EXPECT_EQ(tela.Q_Inconsistencia->FieldByName("CONTEUDO")->AsString(), std::string(30, 'x'));
}

TEST_F(ImportacaoNaBase, StructureErrorStopsAtOnce) {
  const std::string curta = LinhaERP(TCaixa{}).substr(0, 190);
  const std::string caminho = Arquivo("SERRA.TXT", {curta, curta, LinhaERP(TCaixa{})});
  const int id = ImportaNovo(caminho);
  EXPECT_EQ(Status(id), "D");
  EXPECT_THAT(Grade(), ElementsAre("1\t1 a 206\t\tNão possui a quantidade mínima de caracteres necessários."));
  EXPECT_EQ(Previews(), 0); // no content check ran: the report stays shut
}

TEST_F(ImportacaoNaBase, EmptyFileIsRefused) {
  // A file of no lines gets its own message and leaves the import D.
  const int id = ImportaNovo(Arquivo("VAZIO.TXT", {}));
  EXPECT_EQ(Status(id), "D");
  EXPECT_THAT(operador.Texts(), ::testing::Contains("ERRO! O arquivo está vazio. Por favor verifique."));
}

// ---- the box rule ---------------------------------------------------------------------------------------------

TEST_F(ImportacaoNaBase, BoxOfACancelledImportMayComeAgainOthersAreRefusedWithTheFirstFile) {
  // The first file stores boxes 1 and 2; while its import is P, D or I, a second file with box 2
  // is refused naming the first file, and once that import is C a third file with boxes 1 and 2 is
  // stored.
  const std::string primeiro = (pasta / "PRIMEIRO.TXT").string();
  GeraArquivo(primeiro, TFormato::ERP, 2);
  const int a = ImportaNovo(primeiro);
  ASSERT_EQ(Itens(a), 2);
  for (const char* status : {"P", "D", "I"}) {
    Run(std::string("UPDATE KELDA_VEN.IMPORTACAO_PRODUTO SET STATUS = '") + status +
        "' WHERE ID_IMPORTACAO_PRODUTO = " + std::to_string(a));
    const std::string segundo = (pasta / "SEGUNDO.TXT").string();
    // GeraArquivo's last argument is the first box number, as the expected row with box 0000000002
    // shows.
    GeraArquivo(segundo, TFormato::ERP, 1, {}, 2);
    const int b = ImportaNovo(segundo);
    EXPECT_EQ(Itens(b), 0) << status;
    EXPECT_THAT(Grade(), ElementsAre("1\t182 a 206\t0000000002\tA Caixa número (0000000002) já foi importada no "
                                     "arquivo (PRIMEIRO.TXT)"))
        << status;
  }
  Run("UPDATE KELDA_VEN.IMPORTACAO_PRODUTO SET STATUS = 'C' WHERE ID_IMPORTACAO_PRODUTO = " + std::to_string(a));
  const std::string terceiro = (pasta / "TERCEIRO.TXT").string();
  GeraArquivo(terceiro, TFormato::ERP, 2);
  EXPECT_EQ(Itens(ImportaNovo(terceiro)), 2);
}

// The reception keeps 30 characters of a box number: a longer one is refused at import, naming it and its line.
TEST_F(ImportacaoNaBase, ABoxNumberLongerThanTheReceptionKeepsIsRefusedAtImport) {
  Dados(202, 2);
  const std::string longa(40, '7');
  const int id = ImportaNovo(Arquivo("LONGA.CSV", {"0000000701;PIC10;01122026;31122026;20,000;0,1;0,5;20,600;1;2890",
                                                   longa + ";PIC10;01122026;31122026;20,000;0,1;0,5;20,600;1;2890"}));
  EXPECT_EQ(Status(id), "D");
  EXPECT_EQ(Itens(id), 0);
  EXPECT_THAT(Grade(), ElementsAre("1\tNúmero Cai\t" + longa.substr(0, 30) + "\tNúmero da Caixa (" + longa +
                                   ") com 40 caracteres: a recepção aceita no máximo 30"));
}

TEST_F(ImportacaoNaBase, SameBoxTwiceInOneFileIsRefused) {
  TCaixa c;
  // Two identical lines: the row sits on the later line and names both line numbers, which count
  // from 1 for this format.
  const std::string caminho = Arquivo("DUPLA.TXT", {LinhaERP(c), LinhaERP(c)});
  const int id = ImportaNovo(caminho);
  EXPECT_EQ(Itens(id), 0);
  EXPECT_THAT(Grade(), ElementsAre("2\t182 a 206\t0000000001\tA Caixa número (0000000001) está repetida no arquivo "
                                   "(DUPLA.TXT): linhas (1) e (2)"));
}

// Another clerk's file with the same boxes commits after this file's content checks and before its write: the
// check made once the file is written, holding the database, lists every box it finds, each on its line.
TEST_F(ImportacaoNaBase, TheCheckAfterTheWriteListsEveryBoxAnotherFileStoredMeanwhile) {
  // A.TXT's single box 9000 is stored first; its file row's id is the one the trigger's items
  // point at, and their keys run from 800101 to 800400.
  const std::string a = (pasta / "A.TXT").string();
  GeraArquivo(a, TFormato::ERP, 1, {}, 9000);
  const int primeira = ImportaNovo(a);
  ASSERT_EQ(Itens(primeira), 1);
  const std::string arquivoA =
      Value("SELECT MAX(ID_IMPORTACAO_PRODUTO_ARQUIVO) FROM KELDA_VEN.IMPORTACAO_PRODUTO_ARQUIVO WHERE "
            "ID_IMPORTACAO_PRODUTO = " +
            std::to_string(primeira))
          .AsString();
  // Boxes 101 to 400 arrive in A.TXT's import the moment B.TXT's row is written (a trigger's statements name their
  // tables without "main.").
  session.ExecNative(
      "CREATE TRIGGER OUTRO_ESCRIVAO AFTER INSERT ON " + NativeTableName("KELDA_VEN", "IMPORTACAO_PRODUTO_ARQUIVO") +
      " WHEN NEW.NOME_ARQUIVO = 'B.TXT' BEGIN INSERT INTO " +
      NativeTableName("KELDA_VEN", "IMPORTACAO_PRODUTO_ITEM").substr(5) +
      " (ID_IMPORTACAO_PRODUTO_ITEM, ID_IMPORTACAO_PRODUTO_ARQUIVO, NUMERO_CAIXA) WITH RECURSIVE N(I) AS "
      "(SELECT 101 UNION ALL SELECT I + 1 FROM N WHERE I < 400) SELECT 800000 + I, " +
      arquivoA + ", SUBSTR('0000000000' || I, -10) FROM N; END");
  // B.TXT holds boxes 1 to 500, none of them stored when its content checks run; writing its file
  // row fires the trigger, so boxes 101 to 400 appear between those checks and the check after the
  // write.
  const std::string b = (pasta / "B.TXT").string();
  GeraArquivo(b, TFormato::ERP, 500, {}, 1);
  const int segunda = ImportaNovo(b);
  EXPECT_EQ(Itens(segunda), 0);
  const std::vector<std::string> grade = Grade();
  // 300 rows, one per box from 101 to 400, each on the box's own line, since box n sits on line n
  // of B.TXT.
  ASSERT_EQ(grade.size(), 300u);
  EXPECT_EQ(grade.front(), "101\t182 a 206\t0000000101\tA Caixa número (0000000101) já foi importada no arquivo "
                           "(A.TXT)");
  EXPECT_EQ(grade.back(), "400\t182 a 206\t0000000400\tA Caixa número (0000000400) já foi importada no arquivo "
                          "(A.TXT)");
  // The check after the write refuses with the same inconsistencies message as the content checks.
  EXPECT_THAT(operador.Texts(), Contains(HasSubstr("Existem inconsistências no arquivo.")));
  // Dropping the trigger keeps it from firing for any later B.TXT file row.
  session.ExecNative("DROP TRIGGER OUTRO_ESCRIVAO");
}

// A long file's boxes are looked up many at a time: the stored ones are found wherever they fall, and a
// repetition is caught across those look-ups.
TEST_F(ImportacaoNaBase, LongFileFindsEveryStoredBoxAndEveryRepetition) {
  // Three one-box imports store boxes 450, 1150 and 2, placed apart among LONGO.TXT's boxes 1 to
  // 1200.
  for (const auto& [nome, caixa] : {std::pair{"A.TXT", 450}, std::pair{"B.TXT", 1150}, std::pair{"C.TXT", 2}}) {
    const std::string caminho = (pasta / nome).string();
    GeraArquivo(caminho, TFormato::ERP, 1, {}, caixa);
    ASSERT_EQ(Itens(ImportaNovo(caminho)), 1) << nome;
  }
  const std::string longo = (pasta / "LONGO.TXT").string();
  GeraArquivo(longo, TFormato::ERP, 1200);
  TCaixa repetida;
  repetida.caixa = "0000000005";
  std::ofstream(longo, std::ios::binary | std::ios::app) << LinhaERP(repetida) << "\r\n";
  EXPECT_EQ(Itens(ImportaNovo(longo)), 0);
  auto guardada = [](int linha, const char* caixa, const char* arquivo) {
    return std::to_string(linha) + "\t182 a 206\t" + caixa + "\tA Caixa número (" + caixa +
           ") já foi importada no arquivo (" + arquivo + ")";
  };
  EXPECT_THAT(Grade(), ElementsAre(guardada(2, "0000000002", "C.TXT"), guardada(450, "0000000450", "A.TXT"),
                                   guardada(1150, "0000001150", "B.TXT"),
                                   "1201\t182 a 206\t0000000005\tA Caixa número (0000000005) está repetida no "
                                   "arquivo (LONGO.TXT): linhas (5) e (1201)"));
}

TEST_F(ImportacaoNaBase, SecondFileOfTheImportAddsItsItemsAndMeetsTheFirstOnesBoxes) {
  const std::string primeiro = (pasta / "A.TXT").string();
  GeraArquivo(primeiro, TFormato::ERP, 2);
  const int id = ImportaNovo(primeiro);
  const std::string segundo = (pasta / "B.TXT").string();
  // The second file's boxes 3 and 4 join the first file's 1 and 2 in the same import, giving four
  // items.
  GeraArquivo(segundo, TFormato::ERP, 2, {}, 3);
  NaTela(id, [&](TF_OrdemRecebimentoImportarProdutoDetalhe& tela) {
    Adiciona(tela, segundo);
    EXPECT_EQ(tela.Q_ItensImportados->RecordCount(), 4);
    // Regenerated with box 1, the same path is refused naming A.TXT: files of one import meet each
    // other's boxes, and the item count stays 4.
    GeraArquivo(segundo, TFormato::ERP, 1, {}, 1);
    Adiciona(tela, segundo);
  });
  EXPECT_EQ(Itens(id), 4);
  EXPECT_THAT(Grade(), ElementsAre("1\t182 a 206\t0000000001\tA Caixa número (0000000001) já foi importada no "
                                   "arquivo (A.TXT)"));
}

TEST_F(ImportacaoNaBase, StoredCopyEndsEveryLineWithCrLfAndTheBoxesAreReadFromTheText) {
  struct Caso {
    const char* quebras[2]; // after the first line and after the second
    bool ansi;              // a Windows-1252 letter in unused columns before the weights and the box
  };
  // CRLF throughout, LF with no final break, CR then CRLF, CRLF then a lone CR, and CRLF with a
  // non-ASCII byte: each stored copy must end both lines with CRLF.
  const Caso casos[] = {{{"\r\n", "\r\n"}, false},
                        {{"\n", ""}, false},
                        {{"\r", "\r\n"}, false},
                        {{"\r\n", "\r"}, false},
                        {{"\r\n", "\r\n"}, true}};
  // caixa runs on across cases, so each case's two boxes are new and the box rule never refuses
  // them; after a case it is two past that case's first box.
  int caixa = 1;
  for (const Caso& caso : casos) {
    std::string bytes, esperado;
    for (int i = 0; i < 2; ++i, ++caixa) {
      TCaixa c;
      c.caixa = Zeros(caixa, 10);
      // The net weight differs per box, so the stored sum shows each line's weight was read from
      // its own columns.
      c.liquido = 20000 + caixa;
      std::string linha = LinhaERP(c);
      // The expected stored copy holds the replaced bytes converted by AnsiToUtf8, so the text is
      // kept as UTF-8 while the items still read the fields after it.
      if (caso.ansi)
        linha.replace(110, 4,
                      "Pe\xE7"
                      "a");
      bytes += linha + caso.quebras[i];
      esperado += (caso.ansi ? AnsiToUtf8(linha) : linha) + "\r\n";
    }
    const std::string caminho = (pasta / "QUEBRAS.TXT").string();
    // WriteFileBytes writes the bytes as they are, so each break variant reaches the reader
    // unchanged.
    WriteFileBytes(caminho, bytes);
    const int id = ImportaNovo(caminho);
    const std::string onde = " WHERE A.ID_IMPORTACAO_PRODUTO = " + std::to_string(id);
    EXPECT_EQ(Value("SELECT ARQUIVO FROM KELDA_VEN.IMPORTACAO_PRODUTO_ARQUIVO A" + onde).AsString(), esperado) << caixa;
    const std::string itens = " FROM KELDA_VEN.IMPORTACAO_PRODUTO_ITEM I, KELDA_VEN.IMPORTACAO_PRODUTO_ARQUIVO A" +
                              onde + " AND I.ID_IMPORTACAO_PRODUTO_ARQUIVO = A.ID_IMPORTACAO_PRODUTO_ARQUIVO";
    // primeira is the case's first box: for boxes 1 and 2 the nets are 20001 and 20002 grams,
    // summing to 40003 = 40001 + 2 × 1, and are stored as 40.003.
    const int primeira = caixa - 2;
    EXPECT_EQ(Value("SELECT MIN(NUMERO_CAIXA)" + itens).AsString(), Zeros(primeira, 10));
    EXPECT_EQ(Value("SELECT MAX(NUMERO_CAIXA)" + itens).AsString(), Zeros(primeira + 1, 10));
    EXPECT_NEAR(Value("SELECT SUM(PESO_LIQUIDO)" + itens).AsFloat(), (40001 + 2 * primeira) / 1000.0, 1e-9) << caixa;
  }
}

// ---- the fixed-width formats ------------------------------------------------------------------------------------

TEST_F(ImportacaoNaBase, ErpLinesStorePalletAndSlaughterBlocksOnlyWhenPresent) {
  // The integration row and supplier 201 get the CNPJ that box 3's slaughter block is expected to
  // store in CNPJ_FORNECEDOR.
  Run("UPDATE KELDA_VEN.FORNECEDOR_INTEGRACAO SET CNPJ = '56789012000143'");
  Run("UPDATE KELDA_MAT.FORNECEDOR SET CGC = '56789012000143' WHERE CODIGO_FORNECEDOR = 201");
  TCaixa comPallet;
  comPallet.pallet = "00000000000000000077";
  comPallet.taraPallet = "000025";
  TCaixa semPallet;
  semPallet.caixa = "0000000002";
  TCaixa abate = comPallet;
  abate.caixa = "0000000003";
  // A 191-character line with box 0000000004 written at position 182: long enough to be taken, too
  // short to reach the S.I.F.
  std::string curta = LinhaERP(TCaixa{}, 191);
  Poe(curta, 182, "0000000004");
  const std::string caminho =
      Arquivo("SERRA.TXT", {LinhaERP(comPallet), LinhaERP(semPallet), LinhaERP(abate, 447), curta});
  const int id = ImportaNovo(caminho);
  // The grid is printed on failure, to show which line was refused and why.
  ASSERT_EQ(Itens(id), 4) << ::testing::PrintToString(Grade());
  auto valor = [&](const char* coluna, const char* caixa) {
    return Value(std::string("SELECT ") + coluna + " FROM KELDA_VEN.IMPORTACAO_PRODUTO_ITEM WHERE NUMERO_CAIXA = '" +
                 caixa + "'");
  };
  // TARA_PALLET "000025" is stored as 25; the 447-character line adds SEXO, the CNPJ and species
  // 10 and keeps its pallet 77, while the plain lines leave BANDA null.
  EXPECT_EQ(valor("ID_PALLET", "0000000001").AsInteger(), 77);
  EXPECT_EQ(valor("TARA_PALLET", "0000000001").AsInteger(), 25); // a plain number
  EXPECT_TRUE(valor("BANDA", "0000000001").IsNull());
  EXPECT_TRUE(valor("ID_PALLET", "0000000002").IsNull()); // twenty zeros: no pallet
  EXPECT_TRUE(valor("TARA_PALLET", "0000000002").IsNull());
  EXPECT_EQ(valor("SEXO", "0000000003").AsString(), "M");
  EXPECT_EQ(valor("CNPJ_FORNECEDOR", "0000000003").AsString(), "56789012000143");
  EXPECT_EQ(valor("ID_ESPECIE", "0000000003").AsInteger(), 10);
  EXPECT_EQ(valor("ID_PALLET", "0000000003").AsInteger(), 77);
  // Weights arrive in thousandths: the CSV test's tares of 10 and 500 become a TARA_TOTAL of 0.51,
  // and here the two tares sum to 0.6.
  EXPECT_DOUBLE_EQ(valor("PESO_LIQUIDO", "0000000001").AsFloat(), 20.0);
  EXPECT_DOUBLE_EQ(valor("TARA_TOTAL", "0000000001").AsFloat(), 0.6);
  EXPECT_DOUBLE_EQ(valor("QUANTIDADE", "0000000001").AsFloat(), 1.0);
  EXPECT_EQ(valor("SERIE", "0000000001").AsInteger(), 1);
  EXPECT_EQ(valor("NUMERO_DOCUMENTO", "0000000001").AsInteger(), 45871);
  EXPECT_EQ(valor("CODIGO_SIF", "0000000001").AsString(), "2345");
  EXPECT_TRUE(valor("CODIGO_SIF", "0000000004").IsNull()); // a 191-character line ends before the S.I.F.
}

TEST_F(ImportacaoNaBase, ErpLineTooLongIsRefusedAfterTheContentChecks) {
  TCaixa c;
  std::string longa = LinhaERP(c, 447) + "X";
  TCaixa semData;
  semData.caixa = "0000000002";
  semData.producao = "00000000";
  const int id = ImportaNovo(Arquivo("SERRA.TXT", {longa, LinhaERP(semData)}));
  EXPECT_EQ(Itens(id), 0);
  EXPECT_THAT(Grade(), ElementsAre("1\t1 a 447\t\tNão possui a quantidade máxima de caracteres permitidos.",
                                   "2\t53 a 60\t00000000\tData Produção não informado"));
}

TEST_F(ImportacaoNaBase, ErpZeroTaresPassWhenGrossAndNetAgree) {
  TCaixa c;
  c.taraInterna = c.taraExterna = 0;
  c.bruto = c.liquido;
  // Both tares at zero pass when gross and net are equal; in the content test the same weight
  // written as "20000 " instead is refused.
  EXPECT_EQ(Itens(ImportaNovo(Arquivo("SERRA.TXT", {LinhaERP(c)}))), 1);
}

TEST_F(ImportacaoNaBase, ErpSpeciesMappingIsRememberedWithTheCnpj) {
  // Two suppliers whose files both carry species 10: only the first has it mapped.
  Run("UPDATE KELDA_VEN.FORNECEDOR_INTEGRACAO SET CNPJ = '56789012000143'");
  Run("UPDATE KELDA_MAT.FORNECEDOR SET CGC = '56789012000143' WHERE CODIGO_FORNECEDOR = 201");
  Run("UPDATE KELDA_MAT.FORNECEDOR SET CGC = '67890123000154' WHERE CODIGO_FORNECEDOR = 202");
  Run("INSERT INTO KELDA_VEN.FORNECEDOR_INTEGRACAO (ID_FORNECEDOR_INTEGRACAO, CNPJ) VALUES (2, '67890123000154')");
  Run("INSERT INTO KELDA_PEC.IDADE_INTEGRA (ID_IDADE_INTEGRA, ID_FORNECEDOR_INTEGRACAO, ID_IDADE_ORIGEM, ID_IDADE) "
      "VALUES (3, 2, 24, 1)");
  TCaixa a;
  TCaixa b;
  b.caixa = "0000000002";
  b.cnpj = "67890123000154";
  const int id = ImportaNovo(Arquivo("SERRA.TXT", {LinhaERP(a, 447), LinhaERP(b, 447)}));
  EXPECT_EQ(Itens(id), 0);
  EXPECT_THAT(Grade(), ElementsAre(std::string("2\t390 a 398\t000000010\tEspécie não parametrizada em Fornecedor "
                                               "Integração - ") +
                                   TelaFornecedorIntegracao));
}

TEST_F(ImportacaoNaBase, File218ChecksNetAgainstGrossAndDerivesTheTares) {
  Dados(201, 3);
  // File 218 matches supplier 201's product code "01001" through MATERIAL_FORNECEDOR to material
  // 1001.
  Run("INSERT INTO KELDA_MAT.MATERIAL_FORNECEDOR (CODIGO_MATERIAL, CODIGO_FORNECEDOR, CODIGO_MATERIAL_FORNECEDOR) "
      "VALUES (1001, 201, '01001')");
  TCaixa pesado;
  pesado.produto = "01001";
  pesado.liquido = 21358;
  pesado.bruto = 21000;
  // A net of 21358 over a gross of 21000 is refused, the row carrying 21000 as its content.
  int id = ImportaNovo(Arquivo("A218.TXT", {Linha218(pesado)}));
  EXPECT_THAT(Grade(), ElementsAre("1\t158 a 162 \t21000\tPeso Liquido maior que o Peso Bruto"));
  EXPECT_EQ(Itens(id), 0);
  TCaixa bom;
  bom.produto = "01001";
  bom.liquido = 21000;
  bom.bruto = 21358;
  // A net of 21000 and a gross of 21358 store 21.0 and 21.358; the tare is derived as 21358 −
  // 21000 = 358 grams, all of it external (0.358) and total, none internal.
  id = ImportaNovo(Arquivo("B218.TXT", {Linha218(bom)}));
  ASSERT_EQ(Itens(id), 1) << ::testing::PrintToString(Grade());
  auto valor = [&](const char* coluna) {
    return Value(std::string("SELECT ") + coluna +
                 " FROM KELDA_VEN.IMPORTACAO_PRODUTO_ITEM WHERE NUMERO_CAIXA = "
                 "'0000000001' AND CODIGO_PRODUTO_ARQUIVO = '01001'")
        .AsFloat();
  };
  EXPECT_DOUBLE_EQ(valor("PESO_LIQUIDO"), 21.0);
  EXPECT_DOUBLE_EQ(valor("PESO_BRUTO"), 21.358);
  EXPECT_DOUBLE_EQ(valor("TARA_EXTERNA"), 0.358);
  EXPECT_DOUBLE_EQ(valor("TARA_TOTAL"), 0.358);
  EXPECT_DOUBLE_EQ(valor("QUANTIDADE"), 1);
  EXPECT_DOUBLE_EQ(valor("TARA_INTERNA"), 0);
  EXPECT_DOUBLE_EQ(valor("SERIE"), 1); // the order's series
  EXPECT_DOUBLE_EQ(valor("NUMERO_DOCUMENTO"), 45871);
  EXPECT_DOUBLE_EQ(valor("SEQUENCIA_PESAGEM"), 1); // the line number
}

TEST_F(ImportacaoNaBase, File251LengthsAndLeadingZeroBoxes) {
  Dados(201, 4);
  TCaixa c;
  c.caixa = "0000000000000000000004587";
  // A 25-digit box with leading zeros: 252 characters exceed the maximum, 250 fall short of the
  // minimum, and 251 pass, storing the box as "4587".
  const std::string longa = Linha251(c) + " ";
  int id = ImportaNovo(Arquivo("L.TXT", {longa}));
  EXPECT_THAT(Grade(), ElementsAre("1\t1 a 251\t\tExcedeu a quantidade máxima de caracteres permitidos."));
  EXPECT_EQ(Itens(id), 0);
  id = ImportaNovo(Arquivo("C.TXT", {Linha251(c).substr(0, 250)}));
  EXPECT_THAT(Grade(), ElementsAre("1\t1 a 251\t\tNão possui a quantidade mínima de caracteres necessários."));
  id = ImportaNovo(Arquivo("BOM.TXT", {Linha251(c)}));
  ASSERT_EQ(Itens(id), 1) << ::testing::PrintToString(Grade());
  EXPECT_EQ(Contagem("SELECT COUNT(*) FROM KELDA_VEN.IMPORTACAO_PRODUTO_ITEM WHERE NUMERO_CAIXA = '4587'"), 1);
  // Three implied decimals on the quantity, as stored files were read.
  EXPECT_DOUBLE_EQ(
      Value("SELECT QUANTIDADE FROM KELDA_VEN.IMPORTACAO_PRODUTO_ITEM WHERE NUMERO_CAIXA = '4587'").AsFloat(), 0.001);
  // The same box again is searched without its zeros and reported as the file gives it.
  id = ImportaNovo(Arquivo("DE_NOVO.TXT", {Linha251(c)}));
  // The refusal row shows the 25-digit text as the file gives it, at positions 179 to 203, and
  // names BOM.TXT.
  EXPECT_THAT(Grade(), ElementsAre("1\t179 a 203\t0000000000000000000004587\tA Caixa número "
                                   "(0000000000000000000004587) já foi importada no arquivo (BOM.TXT)"));
}

// ---- CSV ------------------------------------------------------------------------------------------------------

TEST_F(ImportacaoNaBase, CsvDelimiterMessagesCountLinesFromZero) {
  Dados(202, 2);
  TCaixa c;
  c.produto = "PIC10";
  const std::string boa = LinhaCSV(c);
  // Each case holds the bad line, its grid message padded with spaces and its dialog text;
  // dropping the last field leaves one delimiter short of the nine needed, and adding one exceeds
  // them.
  struct Caso {
    std::string Linha;
    std::string Grade;
    std::string Dialogo;
  } casos[] = {
      {"sem delimitador", " Layout fora do Padrão. Náo encontrado Delimitador \";\" ",
       "Layout fora do Padrão. Náo encontrado Delimitador \";\" "},
      {boa.substr(0, boa.rfind(';')),
       " Layout fora do Padrão. Quantidade de Delimitador Necessários Não Encontrado (9) ",
       "Layout fora do Padrão. Quantidade de Delimitador Necessários Não Encontrado (9)"},
      {boa + ";", " Layout fora do Padrão. Quantidade de Delimitador Superior ao Necessários (9) ",
       "Layout fora do Padrão. Quantidade de Delimitador Superior ao Necessários (9) "},
  };
  for (const Caso& caso : casos) {
    // Dialogs are cleared per case, so Contains sees only this case's texts.
    operador.ClearDialogs();
    const int id = ImportaNovo(Arquivo("C.CSV", {boa, caso.Linha}));
    EXPECT_EQ(Itens(id), 0);
    // A delimiter fault's position column reads "Padrão" and its content is empty.
    EXPECT_THAT(Grade(), ElementsAre("1\tPadrão\t\t" + caso.Grade));
    EXPECT_THAT(operador.Texts(), ::testing::Contains(caso.Dialogo));
  }
}

TEST_F(ImportacaoNaBase, CsvStoresCommaDecimalsAndReportsItsContentChecks) {
  Dados(202, 2);
  TCaixa c;
  c.caixa = "0000099001";
  c.produto = "PIC10";
  c.liquido = 20000;
  c.taraInterna = 10;
  c.taraExterna = 500;
  c.bruto = 20510;
  c.sif = "2890";
  // TARA_TOTAL 0.51 is 0.010 + 0.500 and the gross is 20.51; a CSV line carries no series or
  // document, so both stay null while its S.I.F. is stored.
  int id = ImportaNovo(Arquivo("BOM.CSV", {LinhaCSV(c)}));
  ASSERT_EQ(Itens(id), 1) << ::testing::PrintToString(Grade());
  auto valor = [&](const char* coluna) {
    return Value(std::string("SELECT ") + coluna +
                 " FROM KELDA_VEN.IMPORTACAO_PRODUTO_ITEM WHERE NUMERO_CAIXA = '0000099001'");
  };
  EXPECT_NEAR(valor("TARA_TOTAL").AsFloat(), 0.51, 1e-9);
  EXPECT_DOUBLE_EQ(valor("PESO_BRUTO").AsFloat(), 20.51);
  EXPECT_TRUE(valor("SERIE").IsNull());
  EXPECT_TRUE(valor("NUMERO_DOCUMENTO").IsNull());
  EXPECT_EQ(valor("CODIGO_SIF").AsString(), "2890");

  // An empty box on the first line (line 0) and zero tares whose gross and net differ.
  const std::string semCaixa = ";PIC10;01122026;31122026;20,000;0,010;0,500;20,510;1;2890";
  const std::string tarasZero = "0000099002;PIC10;01122026;31122026;20;0;0;20000;1;2890";
  id = ImportaNovo(Arquivo("RUIM.CSV", {semCaixa, tarasZero}));
  EXPECT_EQ(Itens(id), 0);
  EXPECT_THAT(Grade(), ElementsAre("0\tNúmero Cai\t\tNúmero da Caixa não informado",
                                   "1\tEmb. Primá\t0e0\tSoma de Tara Embalagem com Tara Total ficando zerada"));
  // Empty tares fail the conversion in the content checks: the line's row names the field, the whole file is
  // refused.
  operador.ClearDialogs();
  id = ImportaNovo(Arquivo("VAZIAS.CSV", {"0000099003;PIC10;01122026;31122026;20,000;;;20,510;1;2890",
                                          "0000099004;PIC10;01122026;31122026;20,000;1;12a.5;20,510;1;2890"}));
  EXPECT_EQ(Status(id), "D");
  EXPECT_EQ(Itens(id), 0);
  EXPECT_THAT(Grade(), ElementsAre("0\tTARA_INTER\t\tO valor '' do campo TARA_INTERNA não é um número válido, linha "
                                   "do arquivo número: 0",
                                   "1\tTARA_EXTER\t12a.5\tO valor '12a.5' do campo TARA_EXTERNA não é um número "
                                   "válido, linha do arquivo número: 1"));
  EXPECT_THAT(operador.Texts(), ::testing::Contains(HasSubstr("Existem inconsistências no arquivo.")));
}

// ExtraiCampo takes 1-based field indexes: field 3 of "a;bb;;c" is the empty one between two
// delimiters, and index 0 yields an empty result too.
TEST(ExtraiCampo, FieldsAndDelimiterPositions) {
  std::string r;
  ExtraiCampo(1, "a;bb;;c", ";", r);
  EXPECT_EQ(r, "a");
  ExtraiCampo(2, "a;bb;;c", ";", r);
  EXPECT_EQ(r, "bb");
  ExtraiCampo(3, "a;bb;;c", ";", r);
  EXPECT_EQ(r, "");
  ExtraiCampo(4, "a;bb;;c", ";", r);
  EXPECT_EQ(r, "c");
  ExtraiCampo(0, ";x", ";", r);
  EXPECT_EQ(r, "");
  // PosicaoDelimitador gives a 1-based position: the first ';' of "ab;c;d" is at 3, it gives 0
  // when there is no such delimiter, and index 0 behaves as 1.
  EXPECT_EQ(PosicaoDelimitador(1, "ab;c;d", ";"), 3);
  EXPECT_EQ(PosicaoDelimitador(2, "ab;c;d", ";"), 2); // relative to the text after the first
  EXPECT_EQ(PosicaoDelimitador(3, "ab;c;d", ";"), 0);
  EXPECT_EQ(PosicaoDelimitador(0, "ab;c", ";"), 3);
  // CampoPreenchido is true when the slice at a 1-based start and length differs from the given
  // empty value: "12" at 3 differs from "00", "0000" equals it, and a slice beyond the line is not
  // filled.
  EXPECT_TRUE(CampoPreenchido("  12", 3, 2, "00"));
  EXPECT_FALSE(CampoPreenchido("0000", 1, 4, "0000"));
  EXPECT_FALSE(CampoPreenchido("12", 5, 2, "00")); // beyond the line
  // Leading zeros are removed, but an all-zero text comes back whole rather than empty.
  EXPECT_EQ(RemoveZerosEsquerda("000450"), "450");
  EXPECT_EQ(RemoveZerosEsquerda("0000"), "0000");
  // Only a date with slashes is quoted; eight digits pass through unquoted.
  EXPECT_EQ(TF_OrdemRecebimentoImportarProdutoDetalhe::ColocaAspasData("01/12/2026"), "'01/12/2026'");
  EXPECT_EQ(TF_OrdemRecebimentoImportarProdutoDetalhe::ColocaAspasData("01122026"), "01122026");
}

// ---- processing ---------------------------------------------------------------------------------------------

class Processamento : public ImportacaoNaBase {
public:
  // An import of two files (three boxes, one on a pallet), processed or not.
  int DuasArquivos() {
    // Box 1 of A.TXT sits on pallet 77 with a pallet tare of 25; B.TXT's two boxes start at 2, so
    // the three boxes are distinct.
    TCaixa pallet;
    pallet.pallet = "00000000000000000077";
    pallet.taraPallet = "000025";
    const std::string a = Arquivo("A.TXT", {LinhaERP(pallet)});
    const std::string b = (pasta / "B.TXT").string();
    GeraArquivo(b, TFormato::ERP, 2, {}, 2);
    // NaTela(0) makes a new import; both files are added before the screen closes, and the
    // returned id names that import.
    return NaTela(0, [&](TF_OrdemRecebimentoImportarProdutoDetalhe& tela) {
      Adiciona(tela, a);
      Adiciona(tela, b);
    });
  }
  void Processa(int id) {
    // Clicking B_Importar processes a pending import; on a processed one the same click undoes it,
    // as the undo test relies on.
    NaTela(id, [](TF_OrdemRecebimentoImportarProdutoDetalhe& tela) { input::Click(tela.B_Importar); });
  }
  Variant Romaneio(int id) {
    return Value("SELECT SEQUENCIAL_ROMANEIO FROM KELDA_VEN.IMPORTACAO_PRODUTO WHERE ID_IMPORTACAO_PRODUTO = " +
                 std::to_string(id));
  }
  // Counts one romaneio's consistency rows; the romaneio comes as a Variant from Romaneio, so
  // callers can check it for null first.
  int Consistencias(const Variant& romaneio) {
    return Contagem("SELECT COUNT(*) FROM KELDA_VEN.CONSISTENCIA_ITEM_RECEPCAO WHERE SEQUENCIAL_ROMANEIO = " +
                    romaneio.AsString());
  }
};

TEST_F(Processamento, TwoFilesMakeOneRomaneioAndOneRowPerBox) {
  const int id = DuasArquivos();
  ASSERT_EQ(Itens(id), 3);
  Processa(id);
  EXPECT_EQ(Status(id), "I");
  const Variant romaneio = Romaneio(id);
  ASSERT_FALSE(romaneio.IsNull());
  // One consistency row per box, each item pointing back at its row and sharing its box number.
  EXPECT_EQ(Consistencias(romaneio), 3);
  EXPECT_EQ(Contagem("SELECT COUNT(*) FROM KELDA_VEN.IMPORTACAO_PRODUTO_ITEM I, KELDA_VEN.CONSISTENCIA_ITEM_RECEPCAO "
                     "C WHERE I.ID_CONSISTENCIA_ITEM_RECEPCAO = C.ID_CONSISTENCIA_ITEM_RECEPCAO AND "
                     "I.NUMERO_CAIXA = C.NUMERO_CAIXA AND C.SEQUENCIAL_ROMANEIO = " +
                     romaneio.AsString()),
            3); // each box linked to its row
  auto coluna = [&](const char* c, const char* caixa) {
    return Value(std::string("SELECT ") + c + " FROM KELDA_VEN.CONSISTENCIA_ITEM_RECEPCAO WHERE NUMERO_CAIXA = '" +
                 caixa + "' AND SEQUENCIAL_ROMANEIO = " + romaneio.AsString());
  };
  // The pallet box gets destination PRD, type N and take-apart 1 from processing; a box with no
  // pallet leaves all nine pallet columns null.
  EXPECT_EQ(coluna("DESTINO_PALLET", "0000000001").AsString(), "PRD");
  EXPECT_EQ(coluna("TIPO_PALLET", "0000000001").AsString(), "N");
  EXPECT_EQ(coluna("ID_PALLET", "0000000001").AsInteger(), 77);
  EXPECT_EQ(coluna("DESMONTAR_AUTOMATICO_PALLET", "0000000001").AsInteger(), 1);
  for (const char* c :
       {"ID_PALLET", "SEQUENCIAL_PRODUTO_PALLET", "DESTINO_PALLET", "DESMONTAR_AUTOMATICO_PALLET", "TIPO_PALLET",
        "TARA_PALLET", "TARA_RACK_PALLET", "TARA_STRECH_PALLET", "TARA_CANTONEIRA_PALLET"})
    EXPECT_TRUE(coluna(c, "0000000002").IsNull()) << c;
  // The box's row also carries document 45871, movement type 106 and species IMP.
  EXPECT_EQ(coluna("NUMERO_DOCUMENTO", "0000000002").AsInteger(), 45871);
  EXPECT_EQ(coluna("TIPO_MOVIMENTO", "0000000002").AsInteger(), 106);
  EXPECT_EQ(coluna("ESPECIE_MOVIMENTO", "0000000002").AsString(), "IMP");
}

// A pallet's take-apart setting is the import's company's (its order's), whichever company the session has current.
TEST_F(Processamento, APalletTakesTheTakeApartSettingOfTheImportsCompanyWhicheverIsCurrent) {
  int n = 0;
  for (int atual : {2, 1}) {
    for (int desmonta : {0, 1}) {
      SCOPED_TRACE("company " + std::to_string(atual) + " current, company 1 takes apart: " + std::to_string(desmonta));
      // Company 1, the import's, takes desmonta and every other company takes the opposite, so
      // reading the current company's setting would give the wrong value in the runs with company
      // 2 current.
      Run("UPDATE KELDA_PCP.PARAMETROS SET DESMONTAR_PALLET_LER_ETQ_EXP = CASE CODIGO_EMPRESA WHEN 1 THEN " +
          std::to_string(desmonta) + " ELSE " + std::to_string(1 - desmonta) + " END");
      session.SetCurrentCompany(Variant(atual));
      TCaixa caixa;
      // n runs from 1 to 4, giving boxes 0000000901 to 0000000904 and pallets ending 81 to 84, so
      // no run meets an earlier run's box.
      caixa.caixa = "000000090" + std::to_string(++n);
      caixa.pallet = "0000000000000000008" + std::to_string(n);
      const int id = ImportaNovo(Arquivo("D" + std::to_string(n) + ".TXT", {LinhaERP(caixa)}));
      ASSERT_EQ(Itens(id), 1) << ::testing::PrintToString(operador.Texts());
      Processa(id);
      ASSERT_EQ(Status(id), "I");
      EXPECT_EQ(Value("SELECT DESMONTAR_AUTOMATICO_PALLET FROM KELDA_VEN.CONSISTENCIA_ITEM_RECEPCAO WHERE "
                      "NUMERO_CAIXA = '" +
                      caixa.caixa + "'")
                    .AsInteger(),
                desmonta);
    }
  }
}

// Twenty positions hold more digits than a double: pallets that differ in their last digit must stay two.
TEST_F(Processamento, PalletsThatDifferInTheLastDigitStayTwoThroughImportAndProcessing) {
  TCaixa a, b;
  a.pallet = "00378901234567890123";
  b.caixa = "0000000002";
  b.pallet = "00378901234567890124";
  // Each id has 18 significant digits, beyond what a double keeps exactly; AsInt64 reads them back
  // as exact integers at both stages.
  const int id = ImportaNovo(Arquivo("P.TXT", {LinhaERP(a), LinhaERP(b)}));
  ASSERT_EQ(Itens(id), 2) << ::testing::PrintToString(operador.Texts());
  auto pallet = [&](const std::string& tabela, const char* caixa) {
    return Value("SELECT ID_PALLET FROM KELDA_VEN." + tabela + " WHERE NUMERO_CAIXA = '" + caixa + "'").AsInt64();
  };
  EXPECT_EQ(pallet("IMPORTACAO_PRODUTO_ITEM", "0000000001"), 378901234567890123LL);
  EXPECT_EQ(pallet("IMPORTACAO_PRODUTO_ITEM", "0000000002"), 378901234567890124LL);
  Processa(id);
  ASSERT_EQ(Status(id), "I") << ::testing::PrintToString(operador.Texts());
  EXPECT_EQ(pallet("CONSISTENCIA_ITEM_RECEPCAO", "0000000001"), 378901234567890123LL);
  EXPECT_EQ(pallet("CONSISTENCIA_ITEM_RECEPCAO", "0000000002"), 378901234567890124LL);
}

// A pallet id beyond 64 bits is refused with its digits, never stored changed.
TEST_F(ImportacaoNaBase, ErpPalletBeyondSixtyFourBitsIsRefusedNamingIt) {
  TCaixa a;
  a.pallet = "99999999999999999999";
  const int id = ImportaNovo(Arquivo("P.TXT", {LinhaERP(a)}));
  EXPECT_EQ(Itens(id), 0);
  EXPECT_EQ(Status(id), "D");
  EXPECT_THAT(operador.Texts(), Contains(HasSubstr("Falha ao gravar os itens do arquivo.\rErro: O valor "
                                                   "'99999999999999999999' do campo ID_PALLET é maior que o campo "
                                                   "permite, linha do arquivo número: 1\rProcessamento Cancelado !")));
}

TEST_F(Processamento, ProcessUndoProcessReusesTheRomaneio) {
  const int id = DuasArquivos();
  Processa(id);
  const Variant romaneio = Romaneio(id);
  // The undo puts the status back to P and removes the consistency rows but keeps the romaneio
  // row; the third click processes into that same romaneio.
  Processa(id); // the button now undoes
  EXPECT_EQ(Status(id), "P");
  EXPECT_EQ(Consistencias(romaneio), 0);
  EXPECT_EQ(Contagem("SELECT COUNT(*) FROM KELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = " + romaneio.AsString()), 1);
  Processa(id);
  EXPECT_EQ(Status(id), "I");
  EXPECT_EQ(Romaneio(id).AsString(), romaneio.AsString());
  EXPECT_EQ(Consistencias(romaneio), 3);
}

TEST_F(Processamento, UndoIsRefusedWhileAReceptionNamesTheRomaneio) {
  Insere(session, LinhaOrdem{.id = 501});
  const int id = DuasArquivos();
  Processa(id);
  const Variant romaneio = Romaneio(id);
  // Order 501's reception is made to name the romaneio, with a date; the undo is then refused,
  // naming the reception and its date, and both the status and the rows stay.
  Run("UPDATE KELDA_VEN.RECEPCAO_PRODUTO SET NUMERO_ROMANEIO = " + romaneio.AsString() +
      ", DATA_RECEPCAO = TO_DATE('10/12/2026', 'DD/MM/YYYY') WHERE ID_RECEPCAO_PRODUTO = 501");
  // Dialogs are cleared so the check sees only the undo attempt's texts.
  operador.ClearDialogs();
  Processa(id);
  EXPECT_EQ(Status(id), "I");
  EXPECT_EQ(Consistencias(romaneio), 3);
  EXPECT_THAT(operador.Texts(),
              ::testing::Contains("Não será possivel desfazer a importação, pois o romaneio \"" + romaneio.AsString() +
                                  "\" já está sendo utilizado na recepção de produtos \"501\" - Data \"10/12/2026\"."
                                  "\r\n Processo Cancelado!"));
}

TEST_F(Processamento, WithoutTheMovementParameterTheImportBecomesDivergent) {
  const int id = DuasArquivos();
  // With the movement-type parameter null for company 1, processing fails: the import is marked D
  // and gets no romaneio.
  Run("UPDATE KELDA_PCP.PARAMETROS SET RECEPCAO_IMPORTACAO_PRODUTO = NULL WHERE CODIGO_EMPRESA = 1");
  Processa(id);
  EXPECT_EQ(Status(id), "D");
  EXPECT_TRUE(Romaneio(id).IsNull());
  EXPECT_THAT(operador.Texts(), ::testing::Contains(HasSubstr("Deverá ser parametrizado o Tipo de Movimentação")));
}

TEST_F(Processamento, AFailedStatusSaveLeavesNoConsistencyRows) {
  // A processed import of four boxes, each linked to its expected box.
  Insere(session, LinhaRomaneio{.sequencial = 901});
  Insere(session, LinhaImportacao{.id = 901, .status = "I", .romaneio = 901});
  Insere(session, LinhaArquivoImportacao{.id = 901,
                                         .importacao = 901,
                                         .caixas = {"0000090101", "0000090102", "0000090103", "0000090104"},
                                         .romaneio = 901});
  // The new import's boxes differ from 0000090101 to 0000090104, so nothing but the injected
  // failure stops its processing.
  const int id = DuasArquivos();
  const int antes = Contagem("SELECT COUNT(*) FROM KELDA_VEN.CONSISTENCIA_ITEM_RECEPCAO");
  const int romaneios = Contagem("SELECT COUNT(*) FROM KELDA_VEN.ROMANEIO");
  NaTela(id, [&](TF_OrdemRecebimentoImportarProdutoDetalhe& tela) {
    // The row is taken first (one update); the status save after the boxes is refused.
    erp::InjectFailure(session, "KELDA_VEN.IMPORTACAO_PRODUTO", erp::Operation::Update, 1, "registro bloqueado");
    input::Click(tela.B_Importar);
    erp::ClearInjectedFailures(session);
  });
  // No consistency row or romaneio survives the failed status save: the rows written for the boxes
  // are undone with it.
  EXPECT_EQ(Contagem("SELECT COUNT(*) FROM KELDA_VEN.CONSISTENCIA_ITEM_RECEPCAO"), antes);
  EXPECT_EQ(Contagem("SELECT COUNT(*) FROM KELDA_VEN.ROMANEIO"), romaneios);
  EXPECT_EQ(Contagem("SELECT COUNT(*) FROM KELDA_VEN.IMPORTACAO_PRODUTO_ITEM WHERE ID_CONSISTENCIA_ITEM_RECEPCAO IS "
                     "NOT NULL"),
            4); // the processed import's own links only
  // The status is anything but I, and the injected error text reaches the operator.
  EXPECT_NE(Status(id), "I");
  EXPECT_THAT(operador.Texts(), ::testing::Contains(HasSubstr("registro bloqueado")));
}

// Another clerk processed the import after this screen read it (its row changed under the screen): pressing
// "&Importar" writes no box and no romaneio, says so, and the screen shows the import as stored.
TEST_F(Processamento, AnImportProcessedInAnotherSessionIsNeitherProcessedAgainNorOverwritten) {
  const int id = DuasArquivos();
  const std::string processada = "UPDATE KELDA_VEN.IMPORTACAO_PRODUTO SET STATUS = 'I', SEQUENCIAL_ROMANEIO = 77 "
                                 "WHERE ID_IMPORTACAO_PRODUTO = " +
                                 std::to_string(id);
  const int linhas = Contagem("SELECT COUNT(*) FROM KELDA_VEN.CONSISTENCIA_ITEM_RECEPCAO");
  NaTela(id, [&](TF_OrdemRecebimentoImportarProdutoDetalhe& tela) {
    // The UPDATE runs while the screen is open, after it read the import as pending.
    Run(processada);
    input::Click(tela.B_Importar);
    // The screen reloads the stored row: status I, and the button shows the undo caption.
    EXPECT_EQ(tela.MainTable->FieldByName("STATUS")->AsString(), "I");
    EXPECT_EQ(tela.B_Importar->Caption(), "&Desfaz Importação");
  });
  EXPECT_THAT(operador.Texts(),
              Contains("ATENÇÃO! A importação de produtos " + std::to_string(id) +
                       " já foi processada em outra sessão (romaneio 77).\r\nNada foi processado. Por "
                       "favor verifique."));
  // No consistency row was written, and the stored status and romaneio 77 are still the other
  // session's.
  EXPECT_EQ(Contagem("SELECT COUNT(*) FROM KELDA_VEN.CONSISTENCIA_ITEM_RECEPCAO"), linhas);
  EXPECT_EQ(Status(id) + " " + Romaneio(id).AsString(), "I 77");
}

// The message of a value its field does not take, as the write pass refuses it.
std::string RecusaGravacao(const std::string& valor, const std::string& campo, const std::string& motivo, int linha) {
  // Builds the write pass's refusal text, its parts joined by carriage returns, for comparison
  // against the operator's texts.
  return "Falha ao gravar os itens do arquivo.\rErro: O valor '" + valor + "' do campo " + campo + " " + motivo +
         ", linha do arquivo número: " + std::to_string(linha) + "\rProcessamento Cancelado !";
}

// A date or number the built-in formats cannot take names the line of the file and the field, in Portuguese, after
// the write pass's own opening words; nothing is stored.
TEST_F(ImportacaoNaBase, ABadDateOrNumberOfEachBuiltInFormatNamesItsLineAndField) {
  // Material 1001 is mapped for supplier 201 as "01001", the code the 218 cases use.
  Run("INSERT INTO KELDA_MAT.MATERIAL_FORNECEDOR (CODIGO_MATERIAL, CODIGO_FORNECEDOR, CODIGO_MATERIAL_FORNECEDOR) "
      "VALUES (1001, 201, '01001')");
  // Each case names a format, its supplier and layout, a change that spoils one value of the
  // second line, and the exact refusal expected.
  struct Caso {
    const char* Nome;
    double Fornecedor;
    double Layout;
    TFormato Formato;
    std::function<void(TCaixa&)> Estraga;
    std::string Mensagem;
  } casos[] = {
      {"ERP, 31/02", 201, 1, TFormato::ERP, [](TCaixa& c) { c.producao = "31022026"; },
       RecusaGravacao("31022026", "DATA_PRODUCAO", "não é uma data válida (DDMMAAAA)", 2)},
      {"ERP, a letter in the document", 201, 1, TFormato::ERP, [](TCaixa& c) { c.documento = "00000000A"; },
       RecusaGravacao("00000000A", "NUMERO_DOCUMENTO", "não é um número inteiro válido", 2)},
      {"218, month 13", 201, 3, TFormato::P218,
       [](TCaixa& c) {
         c.produto = "01001";
         c.validade = "01132026";
       },
       RecusaGravacao("01132026", "DATA_VALIDADE", "não é uma data válida (DDMMAAAA)", 2)},
      {"251, 30/02", 201, 4, TFormato::P251, [](TCaixa& c) { c.producao = "30022026"; },
       RecusaGravacao("30022026", "DATA_PRODUCAO", "não é uma data válida (DDMMAAAA)", 2)},
      {"CSV, a letter in the expiry", 202, 2, TFormato::CSV,
       [](TCaixa& c) {
         c.produto = "PIC10";
         c.validade = "3112202a";
       },
       RecusaGravacao("3112202a", "DATA_VALIDADE", "não é uma data válida (DDMMAAAA)", 1)},
      {"CSV, a two-digit year", 202, 2, TFormato::CSV,
       [](TCaixa& c) {
         c.produto = "PIC10";
         c.producao = "151226";
       },
       RecusaGravacao("151226", "DATA_PRODUCAO", "não é uma data válida (DDMMAAAA)", 1)},
  };
  // Box numbers rise from 501 line by line, so no case's boxes meet an earlier case's; 251 boxes
  // are 25 digits wide and the others 10.
  long caixa = 500;
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.Nome);
    operador.ClearDialogs();
    Dados(caso.Fornecedor, caso.Layout);
    TCaixa boa;
    // CSV and 218 lines need product codes their suppliers map; the other formats use the default
    // code.
    if (caso.Formato == TFormato::CSV)
      boa.produto = "PIC10";
    if (caso.Formato == TFormato::P218)
      boa.produto = "01001";
    boa.caixa = Zeros(++caixa, caso.Formato == TFormato::P251 ? 25 : 10);
    TCaixa ruim = boa;
    ruim.caixa = Zeros(++caixa, caso.Formato == TFormato::P251 ? 25 : 10);
    caso.Estraga(ruim);
    const int id = ImportaNovo(Arquivo(caso.Formato == TFormato::CSV ? "R.CSV" : "R.TXT",
                                       {Linha(caso.Formato, boa), Linha(caso.Formato, ruim)}));
    EXPECT_EQ(Itens(id), 0);
    EXPECT_EQ(Status(id), "D");
    EXPECT_THAT(operador.Texts(), Contains(caso.Mensagem)) << ::testing::PrintToString(Grade());
  }
  // A number the 251 positions' write pass reads, and one the 218 positions' content checks read (a row of the
  // grid for its line, the file refused with the others).
  operador.ClearDialogs();
  Dados(201, 4);
  TCaixa c251;
  c251.caixa = Zeros(++caixa, 25);
  std::string linha251 = Linha251(c251);
  linha251.replace(137, 3, "1a0");
  int id = ImportaNovo(Arquivo("Q.TXT", {linha251}));
  EXPECT_EQ(Itens(id), 0);
  EXPECT_THAT(operador.Texts(), Contains(RecusaGravacao("1a0", "QUANTIDADE", "não é um número válido", 1)));
  operador.ClearDialogs();
  Dados(201, 3);
  TCaixa c218;
  c218.produto = "01001";
  c218.caixa = Zeros(++caixa, 10);
  std::string linha218 = Linha(TFormato::P218, c218);
  // One character of the 218 line's net weight becomes 'x'; the content checks catch it, so it
  // shows as a grid row rather than as a write refusal.
  linha218.replace(158, 1, "x");
  id = ImportaNovo(Arquivo("Q.TXT", {linha218}));
  EXPECT_EQ(Itens(id), 0);
  EXPECT_THAT(Grade(), Contains(HasSubstr("O valor '" + Copy(linha218, 158, 5) +
                                          "' do campo PESO_LIQUIDO não é um número inteiro válido, linha do arquivo "
                                          "número: 1")));

  // A weight wider than its column (NUMBER(15,3)) is refused by its field before the database would refuse it
  // naming neither.
  operador.ClearDialogs();
  Dados(202, 2);
  // NUMBER(15,3) leaves 15 − 3 = 12 integer digits, and 1234567890123 has 13.
  id = ImportaNovo(Arquivo("P.CSV", {"0000000601;PIC10;01122026;31122026;1234567890123,5;0,1;0,5;25,000;1;2890"}));
  EXPECT_EQ(Itens(id), 0);
  EXPECT_THAT(operador.Texts(), Contains(RecusaGravacao("1234567890123,5", "PESO_LIQUIDO",
                                                        "é maior que o campo permite (12 dígitos inteiros)", 0)));
  // and one with more decimals than the column keeps, which the database would round.
  operador.ClearDialogs();
  // 12,3456 has four decimals, one more than the column's three.
  id = ImportaNovo(Arquivo("P.CSV", {"0000000602;PIC10;01122026;31122026;12,3456;0,1;0,5;25,000;1;2890"}));
  EXPECT_EQ(Itens(id), 0);
  EXPECT_THAT(operador.Texts(), Contains(RecusaGravacao("12,3456", "PESO_LIQUIDO", "tem mais de 3 casas decimais", 0)));
}

// Another clerk stores a file of the same import while this screen shows it without: this clerk's refused add did
// not fill the import and leaves it as the other clerk left it, saying so; its processing processes nothing until
// the screen shows what is stored. A refused add on an import nobody else changed marks it 'D', as before.
TEST_F(Processamento, ARefusedAddLeavesAnImportAnotherClerkFilledAsItFoundIt) {
  const std::string a = (pasta / "A.TXT").string();
  GeraArquivo(a, TFormato::ERP, 2);
  // A.TXT's boxes 1 and 2 are stored in a pending import that this whole test reuses.
  const int id = ImportaNovo(a);
  ASSERT_EQ(Itens(id), 2);
  // Each use inserts one file row into the import from outside the screen, as another clerk's save
  // would.
  const std::string outro = "INSERT INTO KELDA_VEN.IMPORTACAO_PRODUTO_ARQUIVO (ID_IMPORTACAO_PRODUTO_ARQUIVO, "
                            "ID_IMPORTACAO_PRODUTO, NOME_ARQUIVO) VALUES (";
  const std::string mantida = "ATENÇÃO! A importação de produtos " + std::to_string(id) +
                              " foi alterada em outra sessão; sua situação (P) foi mantida.\r\nPor favor verifique.";

  operador.ClearDialogs();
  NaTela(id, [&](TF_OrdemRecebimentoImportarProdutoDetalhe& tela) {
    // The other clerk's file is stored after the screen opened; adding A.TXT again is refused, and
    // the status stays P with the kept-status message instead of turning D.
    Run(outro + "990001, " + std::to_string(id) + ", 'OUTRO.TXT')");
    Adiciona(tela, a); // its boxes are stored: refused
  });
  EXPECT_EQ(Status(id), "P");
  EXPECT_THAT(Grade(), Contains(HasSubstr("já foi importada")));
  EXPECT_THAT(operador.Texts(), Contains(mantida));

  operador.ClearDialogs();
  NaTela(id, [&](TF_OrdemRecebimentoImportarProdutoDetalhe& tela) {
    // A second outside file, then processing: the files the screen shows differ from the stored
    // ones, so nothing is processed and the romaneio stays null.
    Run(outro + "990002, " + std::to_string(id) + ", 'OUTRO2.TXT')");
    input::Click(tela.B_Importar);
  });
  EXPECT_EQ(Status(id), "P");
  EXPECT_TRUE(Romaneio(id).IsNull());
  EXPECT_THAT(operador.Texts(),
              Contains("ATENÇÃO! Os arquivos da importação de produtos " + std::to_string(id) +
                       " foram alterados em outra sessão.\r\nNada foi processado. Por favor verifique."));
  EXPECT_THAT(operador.Texts(), Contains(mantida));

  // Nobody else changed it: the refused add marks it 'D'.
  operador.ClearDialogs();
  // A fresh screen sees every stored file, so its refused add is the ordinary case and turns the
  // import D.
  NaTela(id, [&](TF_OrdemRecebimentoImportarProdutoDetalhe& tela) { Adiciona(tela, a); });
  EXPECT_EQ(Status(id), "D");
  EXPECT_THAT(operador.Texts(), ::testing::Not(Contains(mantida)));

  // Another clerk's refused add marked the import 'D' over the files this screen shows: it is processed all the same.
  const std::string b = (pasta / "B.TXT").string();
  // B.TXT's box 50 starts a separate import, clear of the boxes A.TXT stored.
  GeraArquivo(b, TFormato::ERP, 1, {}, 50);
  const int outra = ImportaNovo(b);
  NaTela(outra, [&](TF_OrdemRecebimentoImportarProdutoDetalhe& tela) {
    // Only the status is changed outside, to D; the files match what the screen shows, so the
    // click still processes the import to I.
    Run("UPDATE KELDA_VEN.IMPORTACAO_PRODUTO SET STATUS = 'D' WHERE ID_IMPORTACAO_PRODUTO = " + std::to_string(outra));
    input::Click(tela.B_Importar);
  });
  EXPECT_EQ(Status(outra), "I") << ::testing::PrintToString(operador.Texts());
}

} // namespace
