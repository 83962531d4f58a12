/*
 * Tests a data-aware grid table view that reads a client dataset through a data source. The tests
 * cover footer summaries and their masks, sorting by header click, focus and selection, check-box
 * and typed editing, edit handlers, cell buttons, the dump, confirmed deletion, cell colours,
 * freeing of columns and views, field binding by name, and the resource-string localizer. Most
 * tests build a TF_Caixas form, show it, drive it with the input helpers, and then check the
 * dataset, the view and the drawn cells. The localizer test needs KELDA_FIXTURES to name the
 * fixture directory.
 */
#include "platform/db/client_dataset.h"
#include "platform/grid/cxgrid.h"
#include "platform/grid/cxlocalizer.h"
#include "platform/grid/grid_input.h"
#include "platform/sys/exceptions.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/dump.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/input.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace kelda {
namespace {

// Boxes of an order: number, weight and a "1"/"0" selection flag, shown in a table view with a footer.
class TF_Caixas : public TForm {
public:
  const char* ClassName() const override { return "TF_Caixas"; }
  // The dataset's field definitions come first, then the source, grid, view and columns, then the
  // footer summaries. Only after that is the dataset created and filled. The boxes are appended as
  // 30, 10, 20, out of order, so that a sort visibly moves rows.
  explicit TF_Caixas(TComponent* owner) : TForm(owner) {
    Caixas = new TClientDataSet(this);
    Caixas->FieldDefs().Add("NUMERO_CAIXA", ftInteger);
    Caixas->FieldDefs().Add("PESO", ftFloat);
    Caixas->FieldDefs().Add("SELECIONADO", ftString, 1);
    DS_Caixas = new TDataSource(this);
    DS_Caixas->SetDataSet(Caixas);
    Grid = new TcxGrid(this);
    Grid->SetName("Grid");
    Grid->SetParent(this);
    View = new TcxGridDBTableView(this);
    View->SetName("View");
    View->DataController().SetDataSource(DS_Caixas);
    View->OptionsView().Footer = true;
    Grid->AddLevel(View);
    ColNumero = View->CreateColumn();
    ColNumero->SetName("ColNumero");
    ColNumero->SetCaption("Número Caixa");
    ColNumero->SetFieldName("NUMERO_CAIXA");
    ColNumero->Options().Editing = false;
    ColPeso = View->CreateColumn();
    ColPeso->SetCaption("Peso");
    ColPeso->SetFieldName("PESO");
    ColSel = View->CreateColumn();
    ColSel->SetCaption("Sel.");
    ColSel->SetFieldName("SELECIONADO");
    ColSel->Properties().Kind = TcxEditKind::CheckBox;
    ColSel->Properties().ImmediatePost = true;
    // Summaries are indexed in the order they are added: FooterSummaryTexts(0) is this count and
    // FooterSummaryTexts(1) is the weight sum. With three records, "Total:,0" shows "Total:3".
    View->DataController().Summary().Add(ColNumero, skCount, "Total:,0");
    // The sum 1200.5 + 15.25 + 2000.0 = 3215.75 goes through this mask, and the tests expect it to
    // be shown as "3.215,750".
    View->DataController().Summary().Add(ColPeso, skSum, "###,###,##0.000");
    // This opens the dataset with the definitions above. The Append/Post loop below needs an open
    // dataset.
    Caixas->CreateDataSet();
    for (auto [n, w] : {std::pair{30, 1200.5}, std::pair{10, 15.25}, std::pair{20, 2000.0}}) {
      Caixas->Append();
      Caixas->FieldByName("NUMERO_CAIXA")->SetAsInteger(n);
      Caixas->FieldByName("PESO")->SetAsFloat(w);
      Caixas->FieldByName("SELECIONADO")->SetAsString("0");
      Caixas->Post();
    }
    // Record 0 (box 30) becomes current. The shown view focuses it, which is why later tests
    // expect row 0 to be highlighted.
    Caixas->First();
  }
  TClientDataSet* Caixas;
  TDataSource* DS_Caixas;
  TcxGrid* Grid;
  TcxGridDBTableView* View;
  TcxGridDBColumn* ColNumero;
  TcxGridDBColumn* ColPeso;
  TcxGridDBColumn* ColSel;
};

TEST(GridView, FooterSummariesFollowTheDataThroughTheirMasks) {
  auto form = CreateOwned<TF_Caixas>(nullptr);
  auto& summary = form->View->DataController().Summary();
  EXPECT_EQ("Total:3", summary.FooterSummaryTexts(0));
  EXPECT_EQ("3.215,750", summary.FooterSummaryTexts(1));
  form->Caixas->Append();
  form->Caixas->FieldByName("NUMERO_CAIXA")->SetAsInteger(40);
  // The count rises to 4, while the sum text stays the same.
  form->Caixas->Post(); // no weight: the sum ignores it
  EXPECT_EQ("Total:4", summary.FooterSummaryTexts(0));
  EXPECT_EQ("3.215,750", summary.FooterSummaryTexts(1));
  // With no records, the count summary is still formatted ("Total:0"). The sum over nothing is a
  // null value, and it is displayed as an empty text.
  form->Caixas->EmptyDataSet();
  EXPECT_EQ("Total:0", summary.FooterSummaryTexts(0));
  EXPECT_EQ("", summary.FooterSummaryTexts(1));
  EXPECT_TRUE(summary.FooterSummaryValues(1).IsNull());
}

TEST(GridView, HeaderClicksSortAndAlternateAndTheFocusFollowsTheDataset) {
  auto form = CreateOwned<TF_Caixas>(nullptr);
  form->Show();
  std::vector<std::string> headers;
  form->View->OnColumnHeaderClick = [&](TObject*, TcxGridDBColumn* c) { headers.push_back(c->Caption()); };
  // The first click on a header sorts ascending. DisplayText(i) reads the i-th row of the sorted
  // view, so the order is 10, 20, 30.
  input::ClickHeader(form->View, 0);
  EXPECT_EQ(soAscending, form->ColNumero->SortOrder());
  EXPECT_EQ("10", form->ColNumero->DisplayText(0));
  EXPECT_EQ("30", form->ColNumero->DisplayText(2));
  // A second click on the same header reverses the order.
  input::ClickHeader(form->View, 0);
  EXPECT_EQ(soDescending, form->ColNumero->SortOrder());
  EXPECT_EQ("30", form->ColNumero->DisplayText(0));
  input::ClickHeader(form->View, 1); // another column's sort replaces it
  EXPECT_EQ(soNone, form->ColNumero->SortOrder());
  // OnColumnHeaderClick fires once per click, with the clicked column, so the captions come back
  // in click order.
  EXPECT_EQ((std::vector<std::string>{"Número Caixa", "Número Caixa", "Peso"}), headers);

  // Row 2 of the weight order is box 20; focusing it moves the dataset there, and back.
  input::ClickCell(form->View, 2, 1);
  EXPECT_EQ(20, form->Caixas->FieldByName("NUMERO_CAIXA")->AsInteger());
  EXPECT_EQ(form->ColPeso, form->View->FocusedColumn());
  // Moving the dataset moves the view's focus. Record 0 is box 30 (1200.5). In the ascending
  // weight order 15.25, 1200.5, 2000.0 that record sits on row 1.
  form->Caixas->First();
  EXPECT_EQ(0, form->View->DataController().FocusedRecordIndex());
  EXPECT_EQ(1, form->View->FocusedRowIndex());
}

TEST(GridView, SeveralRowsAreSelectedInSelectionOrder) {
  auto form = CreateOwned<TF_Caixas>(nullptr);
  form->View->OptionsSelection().MultiSelect = true;
  form->Show();
  // Without a sort, row i shows record i. A plain click selects row 2, and the Ctrl-clicks add
  // rows 0 and 1.
  input::ClickCell(form->View, 2, 0);
  input::ClickCell(form->View, 0, 0, ssCtrl);
  input::ClickCell(form->View, 1, 0, ssCtrl);
  ASSERT_EQ(3, form->View->SelectedRecordCount());
  std::vector<int> order;
  for (int i = 0; i < form->View->SelectedRecordCount(); ++i)
    order.push_back(form->View->SelectedRecords(i).RecordIndex);
  // Selected records are reported in the order they were clicked, not by row.
  EXPECT_EQ((std::vector<int>{2, 0, 1}), order);
  input::ClickCell(form->View, 0, 0, ssCtrl); // toggles off
  EXPECT_EQ(2, form->View->SelectedRecordCount());
  // A plain click keeps only row 0 and makes it the anchor. The Shift-click on row 2 then selects
  // rows 0 through 2.
  input::ClickCell(form->View, 0, 0);
  input::ClickCell(form->View, 2, 0, ssShift); // a range from the anchor
  EXPECT_EQ(3, form->View->SelectedRecordCount());
  input::ClickCell(form->View, 1, 0); // a plain click keeps only its row
  EXPECT_EQ(1, form->View->SelectedRecordCount());
}

TEST(GridView, ACheckBoxColumnPostsAtOnceAndReadOnlyColumnsRefuseTyping) {
  auto form = CreateOwned<TF_Caixas>(nullptr);
  form->Show();
  int posts = 0;
  form->Caixas->AfterPost = [&](TDataSet*) { ++posts; };
  // Row 1 is box 10. Clicking its check box turns "0" into "1". ImmediatePost posts the change at
  // once, so the dataset is back in browse state and AfterPost has run once.
  input::ClickCell(form->View, 1, 2);
  EXPECT_EQ("1", form->Caixas->FieldByName("SELECIONADO")->AsString());
  EXPECT_EQ(dsBrowse, form->Caixas->State());
  EXPECT_EQ(1, posts);
  EXPECT_EQ("[x]", form->ColSel->DisplayText(1));
  input::ClickCell(form->View, 1, 0);
  // ColNumero has Editing off, so typing there never puts the dataset into edit state.
  input::Type(form->Grid, "99");
  EXPECT_EQ(dsBrowse, form->Caixas->State());
  input::ClickCell(form->View, 1, 1);
  // The text uses a decimal comma and ends with Enter, which posts it to box 10's weight.
  input::Type(form->Grid, "7,5\r");
  EXPECT_DOUBLE_EQ(7.5, form->Caixas->FieldByName("PESO")->AsFloat());
  // With editing off, a click on the check box no longer toggles the field.
  form->ColSel->Options().Editing = false;
  input::ClickCell(form->View, 0, 2);
  EXPECT_EQ("0", form->Caixas->FieldByName("SELECIONADO")->AsString());
}

TEST(GridView, ATypedTextIsCheckedBeforeItReachesTheFieldAndThenReported) {
  auto form = CreateOwned<TF_Caixas>(nullptr);
  TInteractionScript script;
  form->Show();
  std::vector<std::string> vistos;
  int alterados = 0;
  // This handler sees each typed text before it reaches the field. Calling Abort refuses the text,
  // and a refused text is never written.
  form->ColPeso->Properties().OnNewLookupDisplayText = [&](TObject* Sender, const std::string& Text) {
    EXPECT_EQ(Sender, form->View);
    vistos.push_back(Text);
    if (Text.find('9') != std::string::npos)
      Abort();
  };
  // This handler runs only for accepted text, after the field already holds the new value.
  form->ColPeso->Properties().OnEditValueChanged = [&](TObject*) {
    ++alterados;
    EXPECT_DOUBLE_EQ(7.5, form->Caixas->FieldByName("PESO")->AsFloat()) << "after the field took the text";
  };
  input::ClickCell(form->View, 1, 1);
  // "99" contains a '9' and is refused. Box 10 keeps 15.25, editing ends, and the change handler
  // is not called.
  input::Type(form->Grid, "99\r");
  EXPECT_DOUBLE_EQ(15.25, form->Caixas->FieldByName("PESO")->AsFloat()) << "refused: the field keeps its value";
  EXPECT_FALSE(form->View->Editing());
  EXPECT_EQ(alterados, 0);
  // "7,5" has no '9', so it passes, is posted and is reported once.
  input::Type(form->Grid, "7,5\r");
  EXPECT_EQ(vistos, (std::vector<std::string>{"99", "7,5"}));
  EXPECT_EQ(alterados, 1);
}

TEST(GridView, DoubleClicksCellButtonsAndTheDump) {
  auto form = CreateOwned<TF_Caixas>(nullptr);
  form->Show();
  int doubles = 0, buttons = 0;
  form->View->OnDblClick = [&](TObject*) { ++doubles; };
  input::DblClickCell(form->View, 0, 0);
  EXPECT_EQ(1, doubles);
  // Switching the kind to Button at run time gives the weight cells a button. Its click reaches
  // OnButtonClick with the column as sender and focuses that column.
  form->ColPeso->Properties().Kind = TcxEditKind::Button;
  form->ColPeso->Properties().OnButtonClick = [&](TObject* sender) {
    EXPECT_EQ(form->ColPeso, sender);
    ++buttons;
  };
  input::ClickCellButton(form->View, 1, 1);
  EXPECT_EQ(1, buttons);
  EXPECT_EQ(form->ColPeso, form->View->FocusedColumn());
  // A column that cannot be edited does not pass its button clicks on to the handler.
  form->ColPeso->Options().Editing = false;
  input::ClickCellButton(form->View, 1, 1);
  EXPECT_EQ(1, buttons);
  form->ColPeso->Options().Editing = true;
  input::ClickCell(form->View, 0, 0);
  // The dump line lists the column captions, the row count, the focused column and row, and the
  // footer texts joined by '|'.
  std::string dump = DumpForm(form.get());
  EXPECT_NE(std::string::npos,
            dump.find("TcxGridDBTableView View Columns=Número Caixa|Peso|Sel. Rows=3 FocusedColumn=Número Caixa "
                      "FocusedRow=0 Footer=Total:3|3.215,750\n"))
      << dump;
}

TEST(GridView, CtrlDelAsksBeforeDeletingTheFocusedRecord) {
  TInteractionScript script;
  auto form = CreateOwned<TF_Caixas>(nullptr);
  form->Show();
  input::ClickCell(form->View, 0, 0);
  // Confirmation dialogs are answered in queue order by their text. Cancel for the first Ctrl+Del
  // keeps the record, and Ok for the second deletes it.
  script.Answer(mrCancel, "Delete record?").Answer(mrOk, "Delete record?");
  input::Key(form->Grid, VK_DELETE, ssCtrl);
  EXPECT_EQ(3, form->Caixas->RecordCount());
  input::Key(form->Grid, VK_DELETE, ssCtrl);
  EXPECT_EQ(2, form->Caixas->RecordCount());
  EXPECT_EQ("Total:2", form->View->DataController().Summary().FooterSummaryTexts(0));
  // With deleting turned off in the view's options, Ctrl+Del removes nothing.
  form->View->OptionsData().Deleting = false;
  input::Key(form->Grid, VK_DELETE, ssCtrl);
  EXPECT_EQ(2, form->Caixas->RecordCount());
}

TEST(GridView, CustomDrawnCellsTakeTheHandlersColours) {
  auto form = CreateOwned<TF_Caixas>(nullptr);
  form->View->OnCustomDrawCell = [&](TObject*, TcxGridCellDraw& cell, bool&) {
    // The handler reads the weight through the record index and the column's index, so it works
    // whatever the row order.
    Variant weight = form->View->DataController().Values(cell.RecordIndex, form->ColPeso->Index());
    if (weight.AsFloat() > 1000 && !cell.Selected) {
      cell.Color = static_cast<TColor>(0xCEFFFF);
      cell.TextColor = clBlack;
    }
  };
  form->Show();
  // Box 30 weighs more than 1000, but it is focused and therefore selected, so the handler leaves
  // the highlight colour.
  EXPECT_EQ(clHighlight, form->View->CellDraw(0, 0).Color);                   // the focused row (box 30)
  EXPECT_EQ(clWindow, form->View->CellDraw(1, 0).Color);                      // box 10: light
  EXPECT_EQ(static_cast<TColor>(0xCEFFFF), form->View->CellDraw(2, 1).Color); // box 20: heavy
}

TEST(GridView, EvenAndOddRowStylesComeBeforeTheSelectionAndTheHandler) {
  auto form = CreateOwned<TF_Caixas>(nullptr);
  TcxStyleRepository estilos(nullptr);
  TcxStyle* par = estilos.CreateStyle("Par");
  par->SetColor(clWhite);
  TcxStyle* impar = estilos.CreateStyle("Impar");
  impar->SetColor(static_cast<TColor>(15593713));
  impar->SetTextColor(clNavy);
  // Rows 0 and 2 count as even and row 1 as odd. Row 0 is focused, so only rows 1 and 2 show these
  // styles.
  form->View->Styles().ContentEven = par;
  form->View->Styles().ContentOdd = impar;
  form->Show();
  EXPECT_EQ(clHighlight, form->View->CellDraw(0, 0).Color); // the focused row keeps the highlight
  EXPECT_EQ(static_cast<TColor>(15593713), form->View->CellDraw(1, 0).Color);
  EXPECT_EQ(clNavy, form->View->CellDraw(1, 0).TextColor);
  EXPECT_EQ(clWhite, form->View->CellDraw(2, 0).Color);
  // A column's own background stands over the row's, under the selection.
  form->ColPeso->SetContentColor(clInfoBk);
  EXPECT_EQ(clInfoBk, form->View->CellDraw(1, 1).Color);
  EXPECT_EQ(clNavy, form->View->CellDraw(1, 1).TextColor);
  EXPECT_EQ(static_cast<TColor>(15593713), form->View->CellDraw(1, 0).Color);
  EXPECT_EQ(clHighlight, form->View->CellDraw(0, 1).Color);
  // The draw handler runs after the styles and the column colour, so its colour wins over the odd
  // style.
  form->View->OnCustomDrawCell = [](TObject*, TcxGridCellDraw& cell, bool&) { cell.Color = clRed; };
  EXPECT_EQ(clRed, form->View->CellDraw(1, 0).Color);
}

TEST(GridView, FreeingTheViewOrItsColumnsLeavesNothingDangling) {
  auto form = CreateOwned<TF_Caixas>(nullptr);
  // Deleting a column takes it out of the view, which drops from 3 to 2 columns. Deleting the view
  // leaves the grid with no active view.
  delete form->ColPeso;
  EXPECT_EQ(2, form->View->ColumnCount());
  delete form->View;
  EXPECT_EQ(nullptr, form->Grid->ActiveView());
}

// A column keeps finding its field by name when the dataset comes back with its fields in another order, with
// other fields, or without it.
TEST(GridView, AColumnFindsItsFieldWhereverTheReopenedDatasetPutsIt) {
  TClientDataSet ds(nullptr);
  TDataSource source(nullptr);
  source.SetDataSet(&ds);
  TcxGridDBTableView view(nullptr);
  view.DataController().SetDataSource(&source);
  TcxGridDBColumn* column = view.CreateColumn();
  column->SetFieldName("B");
  // Each reopen closes the dataset, replaces its definitions and adds one record whose values are
  // the field name plus the field count. For example, {"A", "B"} gives B the value "B2".
  const auto open = [&](std::vector<std::string> names) {
    ds.Close();
    ds.FieldDefs().Clear();
    for (const std::string& name : names)
      ds.FieldDefs().Add(name, ftString, 5);
    ds.CreateDataSet();
    ds.Append();
    for (const std::string& name : names)
      ds.FieldByName(name)->SetAsString(name + std::to_string(names.size()));
    ds.Post();
  };
  open({"A", "B"});
  EXPECT_EQ(column->DisplayText(0), "B2");
  open({"B", "A", "C"});
  EXPECT_EQ(column->DisplayText(0), "B3");
  // Without a field named B, the column has no field and shows an empty text. Reopening with B
  // binds it again.
  open({"C", "A"});
  EXPECT_EQ(column->Field(), nullptr);
  EXPECT_EQ(column->DisplayText(0), "");
  open({"A", "B"});
  EXPECT_EQ(column->DisplayText(0), "B2");
}

TEST(Localizer, TheSecondLanguageOfTheFileReplacesThePacksTexts) {
  // The localizer file is read from the directory named by this environment variable.
  const char* fixtures = std::getenv("KELDA_FIXTURES");
  ASSERT_NE(nullptr, fixtures);
  // The library is initialised before any localizer is made, and finalised at the end of the test.
  dxInitialize();
  EXPECT_TRUE(dxInitialized());
  {
    TcxLocalizer localizer(nullptr);
    localizer.LoadFromFile(std::string(fixtures) + "/grid/traducaodevexpress.ini");
    ASSERT_EQ(2, localizer.LanguageCount());
    // Index 1 is the file's second language. Activating it replaces the pack's strings, while keys
    // the file lacks keep their default text.
    localizer.SetLanguageIndex(1);
    EXPECT_EQ(1046, localizer.Locale());
    localizer.SetActive(true);
    EXPECT_EQ("<Nenhum dado para exibir>", cxGetResourceString("scxGridNoDataInfoText"));
    EXPECT_EQ("Arraste o cabeçalho de uma coluna aqui", cxGetResourceString("scxGridGroupByBoxCaption"));
    EXPECT_EQ("Delete record?", cxGetResourceString("scxGridDeletingFocusedConfirmationText")); // not in the file
    // An empty view's description uses the translated no-data text.
    TcxGridDBTableView empty(nullptr);
    EXPECT_NE(std::string::npos, empty.Describe().find("Rows=0 <Nenhum dado para exibir>"));
    localizer.SetLanguageIndex(5); // beyond the file: the last language
    EXPECT_EQ(1, localizer.LanguageIndex());
  }
  // Once the localizer block has closed, the default text is back.
  EXPECT_EQ("<No data to display>", cxGetResourceString("scxGridNoDataInfoText"));
  dxFinalize();
  EXPECT_FALSE(dxInitialized());
  TcxLocalizer missing(nullptr);
  // Loading a missing file throws, and that localizer is left with no language.
  EXPECT_THROW(missing.LoadFromFile("/nonexistent/traducaodevexpress.ini"), Exception);
  missing.SetLanguageIndex(1);
  EXPECT_EQ(-1, missing.LanguageIndex()); // a file with no language
}

} // namespace

} // namespace kelda
