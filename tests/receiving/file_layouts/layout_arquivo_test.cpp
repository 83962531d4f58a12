// The file-layout register: the texts and mask attributes derived from a layout, the active/inactive list,
// a new layout's defaults and checks, the delete of a layout with its fields, the copy dialog and the
// layout report.
#include "layout_arquivo_fixture.h"

#include "erp/routines/failures.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/U_Erro.h"
#include "framework/U_NumEdit.h"
#include "framework/U_Preview.h"
#include "platform/report/report.h"
#include "platform/report/report_viewer.h"
#include "platform/sys/exceptions.h"
#include "platform/vcl/dbctrls.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/stdctrls.h"
#include "receiving/file_layouts/U_LayoutArquivoExpedicaoRecepcaoCopiar.h"
#include "receiving/file_layouts/U_LayoutArquivoExpedicaoRecepcaoSql.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace kelda::testing_receiving {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Each mask is stored as the FORMATO of a new field row of layout 5 and read back through
// layout_arquivo::SqlAtributosMascara, so the derived TAMANHO, QTDE_FIXO and TIPO_FORMATO are
// checked exactly as that SQL fragment computes them. For example, "999,99" is expected to give
// size 6, fixed count 5 and type REAL, while "DDMMYYYY" gives 8, 8 and DATA.
TEST_F(Layouts, MaskAttributesFollowTheMaskWithoutItsDigits) {
  // One case per mask, with the size, fixed count and type the fragment must return for it.
  struct Caso {
    const char* Mascara; // "" stores null
    int Tamanho;
    int QtdeFixo;
    const char* Tipo;
  };
  // The last case stores NULL, because the empty string is written as the NULL literal, and
  // expects 0, 0 and STRING.
  const Caso casos[] = {
      {"HH24:MI:SS", 8, 8, "STRING"},
      {"HH24MISS", 6, 6, "STRING"},
      {"HH:MI:SS", 8, 8, "STRING"},
      {"HHMISS", 6, 6, "STRING"},
      {"000000.000", 10, 9, "REAL"},
      {"999,99", 6, 5, "REAL"},
      {"FM999,999.999", 13, 11, "STRING"},
      {"DD/MM/YYYY", 10, 10, "DATA"},
      {"DDMMYYYY", 8, 8, "DATA"},
      {"XXXXXXXXXX", 10, 10, "STRING"},
      {"000000", 6, 6, "STRING"}, // only digits: SO_CARACTER is null
      {"", 0, 0, "STRING"},
  };
  // The row is aliased LC and picked by its key, so each query sees only the row that was just
  // inserted.
  const std::string sql = std::string("SELECT ") + layout_arquivo::SqlAtributosMascara +
                          " FROM KELDA_VEN.LAYOUT_EXP_REC_CAMPOS LC WHERE LC.ID_LAYOUT_EXP_REC_CAMPOS = :ID";
  // The counter is pre-incremented before each insert, so the first case gets key 9001, the second
  // 9002, and so on, and no two cases share a key.
  int id = 9000;
  for (const Caso& c : casos) {
    // Every case is a BRANCOS field of layout 5 at ORDEM 99. A non-empty mask is quoted as a
    // literal and an empty one becomes NULL.
    Run("INSERT INTO KELDA_VEN.LAYOUT_EXP_REC_CAMPOS (ID_LAYOUT_EXP_REC_CAMPOS, ID_LAYOUT_ARQUIVO_EXP_REC, CAMPO, "
        "FORMATO, ORDEM) VALUES (" +
        std::to_string(++id) + ", 5, 'BRANCOS', " + (*c.Mascara ? "'" + std::string(c.Mascara) + "'" : "NULL") +
        ", 99)");
    // A fresh owned query per case, opened with :ID bound to the key just inserted. It is released
    // at the end of each iteration.
    auto q = MakeOwned<TQuery>(nullptr);
    q->SetDatabaseName("Data_Base");
    q->SQL()->SetText(sql);
    q->ParamByName("ID")->SetAsInteger(id);
    q->Open();
    // Streaming the mask into each expectation names the failing case in the test output.
    EXPECT_EQ(q->FieldByName("TAMANHO")->AsInteger(), c.Tamanho) << c.Mascara;
    EXPECT_EQ(q->FieldByName("QTDE_FIXO")->AsInteger(), c.QtdeFixo) << c.Mascara;
    EXPECT_EQ(q->FieldByName("TIPO_FORMATO")->AsString(), c.Tipo) << c.Mascara;
  }
}

// Layout 20 is added as active with neither expedition nor reception and the format 'Z', which no
// entry of the format table names, so its derived texts must come out empty.
TEST_F(Layouts, TheListShowsTheDerivedTextsOfTheActiveOrInactiveLayouts) {
  Run("INSERT INTO KELDA_VEN.LAYOUT_ARQUIVO_EXP_REC (ID_LAYOUT_ARQUIVO_EXP_REC, DESCRICAO, EXPEDICAO, RECEPCAO, "
      "FORMATO, ATIVO, USO_INTERNO) VALUES (20, 'Sem tipo', 0, 0, 'Z', 1, 0)");
  // Choice 0 of the active/inactive control reopens the list on the active layouts.
  lista->AbreConsulta(0);
  const std::vector<int> ativos = Ids();
  // A superset check lets any other active rows stay, while inactive layout 10 must be absent.
  EXPECT_THAT(ativos, ::testing::IsSupersetOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 20}));
  EXPECT_THAT(ativos, ::testing::Not(::testing::Contains(10)));
  // The list is read in key order, which Ids returns as it walks the rows from First to Eof.
  EXPECT_TRUE(std::is_sorted(ativos.begin(), ativos.end()));
  struct Linha {
    int Id;
    const char* Tipo;
    const char* Formato;
    const char* UsoInterno;
  };
  // Expected kind, format and internal-use texts per layout. Layout 20 expects all three kind and
  // format texts empty and "Não" because USO_INTERNO is 0.
  const Linha linhas[] = {
      {1, "Expedição/Recepção", "Texto Fixo", "Sim"},
      {2, "Recepção", "Texto delimitado por ponto e vírgula", "Sim"},
      {6, "Recepção", "Texto delimitado por vírgula", "Não"},
      {8, "Recepção", "JSON", "Não"},
      {9, "Expedição", "Excel", "Não"},
      {20, "", "", "Não"},
  };
  for (const Linha& l : linhas) {
    Posiciona(l.Id);
    EXPECT_EQ(Lista().FieldByName("DESC_TIPO")->AsString(), l.Tipo) << l.Id;
    EXPECT_EQ(Lista().FieldByName("DESC_FORMATO")->AsString(), l.Formato) << l.Id;
    EXPECT_EQ(Lista().FieldByName("DESC_USO_INTERNO")->AsString(), l.UsoInterno) << l.Id;
  }

  // Clicking item 1 switches the list to the inactive layouts, which in the base data is only
  // layout 10, the pipe-delimited one.
  input::ClickItem(lista->RDG_Controle, 1);
  EXPECT_THAT(Ids(), ElementsAre(10));
  EXPECT_EQ(Lista().FieldByName("DESC_FORMATO")->AsString(), "Texto delimitado por Pipe (|)");
  // -1 is not one of the control's items, so the list must keep the inactive filter it already
  // has.
  lista->AbreConsulta(-1);
  EXPECT_THAT(Ids(), ElementsAre(10)) << "no choice keeps the filter";

  // Every choice list offers the formats in the same order as the list names them.
  std::vector<std::string> descricoes;
  // The shared format table is read in its own order, so the combo boxes and the list's texts are
  // expected to follow one sequence.
  for (const auto& f : layout_arquivo::FormatosLayout)
    descricoes.push_back(f.Descricao);
  EXPECT_THAT(descricoes, ElementsAre("Texto delimitado por vírgula", "Texto delimitado por ponto e vírgula",
                                      "Texto Fixo", "JSON", "Excel", "Texto delimitado por Pipe (|)"));
}

// The list screen reuses its main search button as "&Copiar", hides B_Localiza, starts on the
// active layouts (index 0) and shows a grid that cannot be edited and has no group-by box.
TEST_F(Layouts, TheScreenHasTheCopyButtonAndAReadOnlyGrid) {
  EXPECT_EQ(lista->Caption(), "Layout Arquivo Expedição/Recepção");
  EXPECT_FALSE(lista->B_Localiza->Visible());
  EXPECT_TRUE(lista->B_Pesquisa_Principal->Visible());
  EXPECT_EQ(lista->B_Pesquisa_Principal->Caption(), "&Copiar");
  EXPECT_EQ(lista->B_Pesquisa_Principal->Hint(), "Botão para Copiar Layout Arquivo Origem/Destino");
  EXPECT_EQ(lista->RDG_Controle->ItemIndex(), 0);
  TcxGridDBTableView& grade = *lista->cxGrid1DBTableView1;
  EXPECT_FALSE(grade.OptionsData().Editing);
  EXPECT_FALSE(grade.OptionsView().GroupByBox);
  std::vector<std::string> titulos;
  for (int i = 0; i < grade.ColumnCount(); ++i)
    titulos.push_back(grade.Columns(i)->Caption());
  EXPECT_THAT(titulos, ElementsAre("ID", "Descrição", "Tipo", "Formato", "Uso Interno"));
}

// The editor is modal, so its steps are registered with OnModalOnce before B_Novo is clicked, and
// they run while the click is still in progress.
TEST_F(Layouts, ANewLayoutWithoutAChosenFormatIsStoredAsCommaText) {
  int novo = 0;
  script.OnModalOnce("TF_LayoutArquivoExpedicaoRecepcaoDetalhe", [&](TCustomForm&) {
    TF_LayoutArquivoExpedicaoRecepcaoDetalhe& e = Editor();
    // While the editor is open, the list's current record is the new layout, so its key is read
    // from there.
    novo = Lista().FieldByName("ID_LAYOUT_ARQUIVO_EXP_REC")->AsInteger();
    // The dataset already holds FORMATO "T" while the combo shows no item, which is why a save
    // without a chosen format stores comma text.
    EXPECT_EQ(e.DBCBX_TIPO->ItemIndex(), -1) << "no format shown";
    EXPECT_EQ(Lista().FieldByName("FORMATO")->AsString(), "T");
    EXPECT_FALSE(e.DBCHK_Expedicao->Checked());
    EXPECT_TRUE(e.DBCHK_Ativo->Checked());
    input::Retype(e.DBEDT_DESCRICAO, "Frigorífico Norte");
    input::Tick(e.DBCHK_Recepcao, true);
    input::Click(e.B_Grava);
  });
  input::Click(lista->B_Novo);
  // The new key comes from a sequence and must be at least 1000.
  EXPECT_GE(novo, 1000) << "a key of the sequence";
  // The columns are concatenated after the slash in the order EXPEDICAO, RECEPCAO, FORMATO, ATIVO,
  // USO_INTERNO: 0, 1, T, 1, 0 gives "Frigorífico Norte/01T10".
  EXPECT_EQ(Value("SELECT DESCRICAO || '/' || EXPEDICAO || RECEPCAO || FORMATO || ATIVO || USO_INTERNO FROM "
                  "KELDA_VEN.LAYOUT_ARQUIVO_EXP_REC WHERE ID_LAYOUT_ARQUIVO_EXP_REC = " +
                  std::to_string(novo))
                .AsString(),
            "Frigorífico Norte/01T10");
  // A valid save raises no dialog at all.
  EXPECT_TRUE(script.Dialogs().empty());
}

// Case one fills the description but leaves both kinds unticked. Case two ticks reception but
// types only spaces, so a blank description must count as missing.
TEST_F(Layouts, ALayoutWithoutKindOrDescriptionIsNotSaved) {
  struct Caso {
    const char* Descricao;
    bool Recepcao;
    const char* Mensagem;
  };
  const Caso casos[] = {
      {"Layout novo", false, "Por Favor Informe a Expedição, Recepção ou Ambas Informações"},
      {"   ", true, "Por Favor Informe a Descrição"},
  };
  // The row count taken before the cases must be the same after both refused saves.
  const int antes = Conta("SELECT COUNT(*) FROM KELDA_VEN.LAYOUT_ARQUIVO_EXP_REC");
  for (const Caso& c : casos) {
    script.OnModalOnce("TF_LayoutArquivoExpedicaoRecepcaoDetalhe", [&](TCustomForm&) {
      TF_LayoutArquivoExpedicaoRecepcaoDetalhe& e = Editor();
      input::Retype(e.DBEDT_DESCRICAO, c.Descricao);
      input::Tick(e.DBCHK_Recepcao, c.Recepcao);
      // The answer is queued before the click, so the validation message raised by B_Grava is
      // consumed by it.
      script.Answer(mrOk, c.Mensagem);
      input::Click(e.B_Grava);
      // A refused save leaves the modal result at 0, so the editor is still open for the next
      // step.
      EXPECT_EQ(e.ModalResult(), 0) << "the editor stays open";
      // Leaving with typed data asks whether to save; answering No discards the record.
      script.Answer(mrNo, "Dados alterados");
      input::Click(e.B_Sair);
    });
    input::Click(lista->B_Novo);
  }
  // Two dialogs per case, the validation message and the discard question, make 4.
  EXPECT_EQ(script.Dialogs().size(), 4U);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM KELDA_VEN.LAYOUT_ARQUIVO_EXP_REC"), antes);
}

// Another writer changed or deleted the layout after the list read it: the editor's save is refused in Portuguese,
// the other's change stays and nothing of this one is written.
TEST_F(Layouts, ASaveOverAnotherWritersChangeIsRefusedAndWritesNothing) {
  // OnModal, not OnModalOnce, so every error form raised during both cases is captured and closed.
  std::vector<std::string> erros;
  script.OnModal("TF_Erro", [&](TCustomForm& f) {
    erros.push_back(dynamic_cast<TF_Erro&>(f).Memo1->Lines().Text());
    f.Close();
  });
  struct Caso {
    const char* outro;
    const char* mensagem;
    const char* guardado; // the description stored afterwards
  };
  // The update toggles EXPEDICAO and leaves the description, so guardado is null and the
  // description read before editing is expected. The delete removes the row, so the description is
  // expected to read as empty.
  const Caso casos[] = {
      {"UPDATE KELDA_VEN.LAYOUT_ARQUIVO_EXP_REC SET ATIVO = 1, EXPEDICAO = 1 - NVL(EXPEDICAO, 0) WHERE "
       "ID_LAYOUT_ARQUIVO_EXP_REC = 5",
       "outro usuário o alterou", nullptr},
      {"DELETE FROM KELDA_VEN.LAYOUT_ARQUIVO_EXP_REC WHERE ID_LAYOUT_ARQUIVO_EXP_REC = 5", "outro usuário o excluiu",
       ""},
  };
  for (const Caso& c : casos) {
    // Failures inside the loop are labelled with the other writer's statement.
    SCOPED_TRACE(c.outro);
    erros.clear();
    const std::string antes =
        Value("SELECT DESCRICAO FROM KELDA_VEN.LAYOUT_ARQUIVO_EXP_REC WHERE ID_LAYOUT_ARQUIVO_EXP_REC = 5").AsString();
    // The other writer's statement runs only after the editor has loaded layout 5, so the editor
    // holds the stale row when it saves.
    Edita(5, [&](TF_LayoutArquivoExpedicaoRecepcaoDetalhe& e) {
      Run(c.outro);
      input::Retype(e.DBEDT_DESCRICAO, "Nossa descrição");
      input::Click(e.B_Grava);
      // If this ASSERT fails, it returns only from the lambda; Edita then still leaves the editor
      // through "&Sair".
      ASSERT_EQ(erros.size(), 1u);
      EXPECT_NE(erros.front().find(c.mensagem), std::string::npos) << erros.front();
      // Queued for the save question that Edita's "&Sair" click raises after the refused save; No
      // discards the editor's change.
      script.Answer(mrNo, "Dados alterados. Deseja gravar o registro?");
    });
    EXPECT_EQ(
        Value("SELECT DESCRICAO FROM KELDA_VEN.LAYOUT_ARQUIVO_EXP_REC WHERE ID_LAYOUT_ARQUIVO_EXP_REC = 5").AsString(),
        c.guardado != nullptr ? std::string(c.guardado) : antes);
    // No queued answer is left over, which shows that the save question was really asked.
    EXPECT_EQ(script.PendingAnswers(), 0u);
  }
}

// Layout 5 starts with 7 fields, and the list after the delete must equal the list before it
// without 5.
TEST_F(Layouts, DeletingALayoutTakesItsFieldsInTheSameTransaction) {
  ASSERT_EQ(Campos(5).size(), 7U);
  std::vector<int> restantes = Ids();
  restantes.erase(std::find(restantes.begin(), restantes.end(), 5));
  Posiciona(5);
  // The delete asks for confirmation, so Yes is queued before the button is clicked.
  script.Answer(mrYes, "Deseja excluir registro?");
  input::Click(lista->B_Exclui);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM KELDA_VEN.LAYOUT_ARQUIVO_EXP_REC WHERE ID_LAYOUT_ARQUIVO_EXP_REC = 5"), 0);
  EXPECT_TRUE(Campos(5).empty());
  EXPECT_EQ(Ids(), restantes);
  // Layout 6's 4 fields must be untouched, which shows the field delete is limited to the deleted
  // layout.
  EXPECT_EQ(Campos(6).size(), 4U) << "other layouts keep theirs";
}

TEST_F(Layouts, WhenTheLayoutsDeleteFailsItsFieldsAreStillThere) {
  // The delete of the layout's own row is made to fail, so the field rows deleted alongside it
  // must not remain deleted.
  erp::InjectFailure(session, "KELDA_VEN.LAYOUT_ARQUIVO_EXP_REC", erp::Operation::Delete, 0, "registro em uso");
  const std::vector<std::string> antes = Campos(5);
  Posiciona(5);
  script.Answer(mrYes, "Deseja excluir registro?");
  // The click handler is called directly, so the EDatabaseError raised by the injected failure
  // reaches EXPECT_THROW.
  EXPECT_THROW(lista->B_ExcluiClick(lista->B_Exclui), EDatabaseError);
  // Identical fields afterwards show that their delete was not kept when the layout's delete
  // failed.
  EXPECT_EQ(Campos(5), antes);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM KELDA_VEN.LAYOUT_ARQUIVO_EXP_REC WHERE ID_LAYOUT_ARQUIVO_EXP_REC = 5"), 1);
}

// ---- the copy dialog --------------------------------------------------------------------------------------

class CopiaLayout : public Layouts {
public:
  // Opens the copy dialog on the list's layout, runs the action and leaves with "&Sair" unless it closed.
  void Copia(int origem, const std::function<void(TF_LayoutArquivoExpedicaoRecepcaoCopiar&)>& acao) {
    // The origin is taken from the list's current record, so the layout is positioned before the
    // copy button is clicked.
    Posiciona(origem);
    script.OnModalOnce("TF_LayoutArquivoExpedicaoRecepcaoCopiar", [&](TCustomForm& f) {
      auto& copia = static_cast<TF_LayoutArquivoExpedicaoRecepcaoCopiar&>(f);
      acao(copia);
      if (f.ModalResult() == 0)
        input::Click(copia.B_Sair);
    });
    input::Click(lista->B_Pesquisa_Principal);
  }
  // Inside CopiaLayout the name Layouts refers to this counting method, not to the base fixture.
  int Layouts() { return Conta("SELECT COUNT(*) FROM KELDA_VEN.LAYOUT_ARQUIVO_EXP_REC"); }
};

// The dialog opens filled from the list's layout 5. Format index 1 is the second entry of the
// format table, semicolon text, which is stored as "P" for layout 5.
TEST_F(CopiaLayout, StartsOnTheListsLayout) {
  Copia(5, [&](TF_LayoutArquivoExpedicaoRecepcaoCopiar& c) {
    EXPECT_EQ(c.Caption(), "Layout Arquivo Expedição/Recepção Copiar");
    EXPECT_FALSE(c.B_Novo->Visible());
    EXPECT_EQ(c.B_Grava->Caption(), "&Copiar");
    EXPECT_EQ(c.edtLayoutOrigem->Value(), 5);
    EXPECT_EQ(c.lblLayoutOrigem->Caption(), "Carnes do Sul - Ponto e Vírgula");
    EXPECT_EQ(c.DBEDT_DESCRICAO->Text(), "Carnes do Sul - Ponto e Vírgula");
    EXPECT_EQ(c.DBCBX_TIPO->ItemIndex(), 1) << "the format of the list's layout";
  });
}

// Origin 0, a two-character description and a nonexistent origin 999 are each refused with their
// own message, and none of them adds a layout.
TEST_F(CopiaLayout, RefusesAMissingOriginAShortDescriptionAndAnUnknownOrigin) {
  struct Caso {
    double Origem;
    const char* Descricao;
    const char* Mensagem;
  };
  const Caso casos[] = {
      {0, "Cópia", "Campo Layout Origem, obrigatório informar"},
      {5, "AB", "Campo Descrição Layout Destino, obrigatório ter no mínimo o tamanho de 3 caracteres."},
      {999, "Cópia", "Layout Origem 999 não existe!"},
  };
  const int antes = Layouts();
  for (const Caso& caso : casos)
    Copia(5, [&](TF_LayoutArquivoExpedicaoRecepcaoCopiar& c) {
      // The origin edit holds a number, which is why Origem is a double.
      c.edtLayoutOrigem->SetValue(caso.Origem);
      c.DBEDT_DESCRICAO->SetText(caso.Descricao);
      script.Answer(mrOk, caso.Mensagem);
      input::Click(c.B_Grava);
      EXPECT_EQ(c.ModalResult(), 0) << "the dialog stays open";
      // Only the unknown origin also clears the origin field and its label.
      if (caso.Origem == 999) {
        EXPECT_EQ(c.edtLayoutOrigem->Value(), 0);
        EXPECT_EQ(c.lblLayoutOrigem->Caption(), "");
      }
    });
  // One message per case, 3 in all.
  EXPECT_EQ(script.Dialogs().size(), 3U);
  EXPECT_EQ(Layouts(), antes);
}

// A typed origin is checked when focus leaves the field: 77 is refused and reset to 0, then 6
// fills the label with its description.
TEST_F(CopiaLayout, AnUnknownOriginTypedIsRefusedWhenLeavingTheField) {
  Copia(5, [&](TF_LayoutArquivoExpedicaoRecepcaoCopiar& c) {
    input::Retype(c.edtLayoutOrigem, "77");
    script.Answer(mrOk, "Layout Origem 77 não existe!");
    input::Focus(c.DBEDT_DESCRICAO);
    EXPECT_EQ(c.edtLayoutOrigem->Value(), 0);
    input::Retype(c.edtLayoutOrigem, "6");
    input::Focus(c.DBEDT_DESCRICAO);
    EXPECT_EQ(c.lblLayoutOrigem->Caption(), "Boa Vista - Vírgula");
  });
}

TEST_F(CopiaLayout, TheOriginsLookupListsEveryLayoutAndFillsTheOrigin) {
  Copia(5, [&](TF_LayoutArquivoExpedicaoRecepcaoCopiar& c) {
    std::vector<std::string> colunas;
    // The lookup opens modally from inside the copy dialog, so its handler is nested in the copy
    // dialog's action and registered before b_Agente is clicked.
    script.OnModalOnce("TF_PesquisaGlobal5", [&](TCustomForm& f) {
      TQuery& q = *F_PesquisaGlobal5->Query;
      for (int i = 0; i < q.FieldCount(); ++i)
        colunas.push_back(q.Fields(i)->FieldName());
      // The lookup counts every row of the table, including inactive and internal layouts.
      EXPECT_EQ(q.RecordCount(), Conta("SELECT COUNT(*) FROM KELDA_VEN.LAYOUT_ARQUIVO_EXP_REC"))
          << "inactive and internal layouts too";
      EXPECT_EQ(F_PesquisaGlobal5->ComboBox1->Text(), "Descrição");
      EXPECT_EQ(F_PesquisaGlobal5->ComboBox2->ItemIndex(), 0);
      input::Retype(F_PesquisaGlobal5->Word_Search, "Serra Alta - J");
      input::Key(F_PesquisaGlobal5->Word_Search, VK_RETURN); // one layout found: it is the one chosen
      EXPECT_EQ(f.ModalResult(), mrOk);
    });
    input::Click(c.b_Agente);
    // After the lookup closes with mrOk, the chosen layout 8 fills the origin and its label.
    EXPECT_THAT(colunas, ElementsAre("ID", "Descrição", "Tipo", "Formato", "Ativo", "Uso Interno"));
    EXPECT_EQ(c.edtLayoutOrigem->Value(), 8);
    EXPECT_EQ(c.lblLayoutOrigem->Caption(), "Serra Alta - JSON");
  });
}

// The copy takes the new description and the chosen format, "Texto Fixo", stored as "F", and keeps
// every field of the origin in the same order.
TEST_F(CopiaLayout, CopiesTheLayoutAndItsFieldsInTheChosenFormat) {
  const int antes = Layouts();
  Copia(5, [&](TF_LayoutArquivoExpedicaoRecepcaoCopiar& c) {
    input::Retype(c.DBEDT_DESCRICAO, "Carnes do Sul - Fixo");
    input::Choose(c.DBCBX_TIPO, "Texto Fixo");
    script.Answer(mrOk, "Procedimento de cópia do Layout Arquivo Expedição/Recepção Nº 5, Concluído com sucesso!");
    input::Click(c.B_Grava);
    // A successful copy shows its message, answered with mrOk, and closes the dialog.
    EXPECT_NE(c.ModalResult(), 0) << "the dialog closes";
  });
  EXPECT_EQ(Layouts(), antes + 1);
  // The copy's key is read by its unique description.
  const int copia =
      Conta("SELECT ID_LAYOUT_ARQUIVO_EXP_REC FROM KELDA_VEN.LAYOUT_ARQUIVO_EXP_REC WHERE DESCRICAO = 'Carnes do Sul "
            "- Fixo'");
  EXPECT_EQ(Value("SELECT FORMATO FROM KELDA_VEN.LAYOUT_ARQUIVO_EXP_REC WHERE ID_LAYOUT_ARQUIVO_EXP_REC = " +
                  std::to_string(copia))
                .AsString(),
            "F");
  // Campos compares the name, mask and order of every field, so the copy must match the origin row
  // for row.
  EXPECT_EQ(Campos(copia), Campos(5));
  EXPECT_EQ(
      Value("SELECT FORMATO FROM KELDA_VEN.LAYOUT_ARQUIVO_EXP_REC WHERE ID_LAYOUT_ARQUIVO_EXP_REC = 5").AsString(), "P")
      << "the origin keeps its format";
  // The list is reopened after the copy and includes the new layout.
  EXPECT_NE(std::find(Ids().begin(), Ids().end(), copia), Ids().end()) << "the list is reopened";
}

// ---- the layout report ------------------------------------------------------------------------------------

class RelatorioLayout : public Layouts {
public:
  // The report's first page as the preview shows it, through the list's print button.
  TPreparedPage Imprime(int id) {
    Posiciona(id);
    // The page is copied out inside the preview handler, before the preview closes.
    TPreparedPage pagina;
    script.OnModalOnce("TF_Preview", [&](TCustomForm& f) {
      auto& preview = static_cast<TF_Preview&>(f);
      EXPECT_EQ(&f, F_Preview);
      // The report must go to the screen and allow printing to a file.
      EXPECT_EQ(lista->RelLayoutEtiqExpedRecp->DeviceType, TRDeviceType::Screen);
      EXPECT_TRUE(lista->RelLayoutEtiqExpedRecp->AllowPrintToFile);
      // The viewer generates the report so that page 1 can be read from it before the preview is
      // closed.
      preview.ppViewer1->Generate();
      pagina = lista->RelLayoutEtiqExpedRecp->Page(1);
      preview.Close();
    });
    input::Click(lista->B_Print);
    // Once the print button returns, the preview global is cleared and the report's query is
    // closed.
    EXPECT_EQ(F_Preview, nullptr) << "the preview is released";
    EXPECT_FALSE(lista->Q_ReatorioLayoutEtiqExpedRecp->Active());
    return pagina;
  }
  // Returns the first text item of the element, matching the text exactly only when one is given;
  // an empty text matches any. Returns null when none is found.
  static const TPageItem* Texto(const TPreparedPage& p, const std::string& elemento, const std::string& texto = {}) {
    for (const TPageItem& i : p.Items)
      if (i.kind == TPageItem::Kind::Text && i.ElementName == elemento && (texto.empty() || i.Text == texto))
        return &i;
    return nullptr;
  }
  // The band the item lies in.
  static std::string Banda(const TPreparedPage& p, const TPageItem* item) {
    if (item == nullptr)
      return "<none>";
    // Bands are half-open in Y: a band with Top 100 and Height 20 holds Y 100 to 119, and an item
    // at Y 120 falls in the next band.
    for (const TPlacedBand& b : p.Bands)
      if (item->Y >= b.Top && item->Y < b.Top + b.Height)
        return b.Name;
    return "<outside>";
  }
  // Counts the line items drawn for the element; a checked box is expected to print as two
  // crossing lines.
  static int Linhas(const TPreparedPage& p, const std::string& elemento) {
    return static_cast<int>(std::count_if(p.Items.begin(), p.Items.end(), [&](const TPageItem& i) {
      return i.kind == TPageItem::Kind::Line && i.ElementName == elemento;
    }));
  }
};

TEST_F(RelatorioLayout, HeaderDetailAndFooterOfALayout) {
  const TPreparedPage p = Imprime(5);
  TReport& r = *lista->RelLayoutEtiqExpedRecp;
  // The title and margins are checked as the report stores them.
  EXPECT_EQ(r.ReportTitle, "Tabela de Preço");
  EXPECT_DOUBLE_EQ(r.Margins.Left, 6.35);
  EXPECT_DOUBLE_EQ(r.Margins.Bottom, 19.05);
  EXPECT_EQ(r.Orientation, TROrientation::Portrait);

  const TPageItem* nome = Texto(p, "ppDBDescricaoLayout", "Carnes do Sul - Ponto e Vírgula");
  ASSERT_NE(nome, nullptr);
  EXPECT_EQ(nome->Alignment, TRAlignment::Right);
  EXPECT_TRUE(nome->Font.Bold);
  struct Esperado {
    const char* Elemento;
    const char* Texto;
    const char* Banda;
  };
  const Esperado esperados[] = {
      {"ppLabelTipo", "Tipo", "ppHeaderBand1"},
      {"ppCheckExpedicao", "Expedição", "ppHeaderBand1"},
      {"ppCheckRecepcao", "Recepção", "ppHeaderBand1"},
      {"ppLabelFormato", "Formato", "ppHeaderBand1"},
      {"ppDBDescFormato", "Texto delimitado por ponto e vírgula", "ppHeaderBand1"},
      {"ppLabelCampo", "Campo", "ppHeaderBand1"},
      {"ppLabelFormatoCampo", "Formato", "ppHeaderBand1"},
      {"ppLabelSistema", "MORVELIN - Software", "ppFooterBand1"},
      {"ppLabelUsuario", "Usuário:", "ppFooterBand1"},
      {"ppDBUsuario", "KELDA", "ppFooterBand1"},
      {"ppSystemPagina", "Página: 1", "ppFooterBand1"},
  };
  // Each label must print with its text and lie within the named band.
  for (const Esperado& e : esperados)
    EXPECT_EQ(Banda(p, Texto(p, e.Elemento, e.Texto)), e.Banda) << e.Elemento << " " << e.Texto;
  // Layout 5 is reception only, so only the reception box has lines.
  EXPECT_EQ(Linhas(p, "ppCheckExpedicao"), 0) << "not an expedition layout";
  EXPECT_EQ(Linhas(p, "ppCheckRecepcao"), 2) << "crossed";
  // The date and time print as "DD/MM/YYYY HH:MM": 16 characters, '/' at index 2, and ':' at index
  // 13 after the space at index 10.
  const TPageItem* data = Texto(p, "ppSystemDataHora");
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->Text.size(), std::string("DD/MM/YYYY HH:MM").size());
  EXPECT_EQ(data->Text[2], '/');
  EXPECT_EQ(data->Text[13], ':');

  // One detail line per field, in file order, the description beside the mask.
  std::vector<std::string> linhas;
  // Each field description is paired with the mask printed at the same Y and to its right, in the
  // page's item order, so the 7 lines give the file order of layout 5's fields.
  for (const TPageItem& i : p.Items)
    if (i.ElementName == "ppDBDescricaoCampo") {
      const TPageItem* mascara = nullptr;
      for (const TPageItem& m : p.Items)
        if (m.ElementName == "ppDBFormatacaoCampo" && m.Y == i.Y)
          mascara = &m;
      ASSERT_NE(mascara, nullptr);
      EXPECT_GT(mascara->X, i.X);
      EXPECT_EQ(Banda(p, &i), "ppDetailBand1");
      linhas.push_back(i.Text + " | " + mascara->Text);
    }
  EXPECT_THAT(linhas,
              ElementsAre("Número da Caixa | XXXXXXXXXX", "Código do Produto | XXXXX", "Data de Produção | DD/MM/YYYY",
                          "Data de Validade | DD/MM/YYYY", "Peso Líquido | 000000.000", "Peso Bruto | 000000.000",
                          "Quantidade de Peças na Caixa | 000000"));
}

// Layout 10 is inactive, so the list is switched to the inactive layouts before printing. Of its
// two new fields, CAMPO_RETIRADO is expected to be left out of the detail, leaving one description
// line.
TEST_F(RelatorioLayout, APipeLayoutHasNoFormatTextAndUnknownFieldsAreLeftOut) {
  Run("INSERT INTO KELDA_VEN.LAYOUT_EXP_REC_CAMPOS (ID_LAYOUT_EXP_REC_CAMPOS, ID_LAYOUT_ARQUIVO_EXP_REC, CAMPO, "
      "FORMATO, ORDEM) SELECT 101, 10, 'NUMERO_CAIXA', 'XXXXXX', 1 FROM DUAL "
      "UNION ALL SELECT 102, 10, 'CAMPO_RETIRADO', 'XX', 2 FROM DUAL");
  input::ClickItem(lista->RDG_Controle, 1);
  const TPreparedPage p = Imprime(10);
  EXPECT_EQ(Lista().FieldByName("DESC_FORMATO")->AsString(), "Texto delimitado por Pipe (|)");
  const TPageItem* formato = Texto(p, "ppDBDescFormato");
  ASSERT_NE(formato, nullptr);
  // The list names the pipe format, but the report's format text stays empty for it.
  EXPECT_EQ(formato->Text, "");
  int campos = 0;
  for (const TPageItem& i : p.Items)
    campos += i.ElementName == "ppDBDescricaoCampo";
  EXPECT_EQ(campos, 1);
  EXPECT_EQ(Linhas(p, "ppCheckExpedicao"), 0);
  EXPECT_EQ(Linhas(p, "ppCheckRecepcao"), 2);
}

TEST_F(RelatorioLayout, OtherScreensPreviewItWithoutTheListAndReleaseEverything) {
  // With the list freed, the print call must create its own list screen and editor and release
  // them when it finishes.
  FreeAndNil(F_LayoutArquivoExpedicaoRecepcao);
  lista = nullptr;
  std::vector<std::string> textos;
  script.OnModalOnce("TF_Preview", [&](TCustomForm& f) {
    // During the preview the list form exists and owns the editor.
    ASSERT_NE(F_LayoutArquivoExpedicaoRecepcao, nullptr);
    EXPECT_EQ(F_LayoutArquivoExpedicaoRecepcaoDetalhe->Owner(), F_LayoutArquivoExpedicaoRecepcao)
        << "the editor comes with it";
    auto& preview = static_cast<TF_Preview&>(f);
    preview.ppViewer1->Generate();
    textos = F_LayoutArquivoExpedicaoRecepcao->RelLayoutEtiqExpedRecp->Page(1).Texts();
    preview.Close();
  });
  // Prints layout 8 without any list screen; afterwards the list, editor and preview globals must
  // all be cleared.
  ImprimeLayoutArquivo(Application, 8);
  EXPECT_THAT(textos, ::testing::Contains("Serra Alta - JSON"));
  EXPECT_EQ(F_LayoutArquivoExpedicaoRecepcao, nullptr);
  EXPECT_EQ(F_LayoutArquivoExpedicaoRecepcaoDetalhe, nullptr);
  EXPECT_EQ(F_Preview, nullptr);

  // A failing preview leaves nothing behind either.
  script.OnModalOnce("TF_Preview", [](TCustomForm&) { throw EDatabaseError("ORA-03113: end-of-file"); });
  EXPECT_THROW(ImprimeLayoutArquivo(Application, 8), EDatabaseError);
  EXPECT_EQ(F_LayoutArquivoExpedicaoRecepcao, nullptr);
  EXPECT_EQ(F_Preview, nullptr);
}

} // namespace

} // namespace kelda::testing_receiving
