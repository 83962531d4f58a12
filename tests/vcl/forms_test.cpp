/*
 * Tests the form emulation as driven by the input helpers. It covers ownership and names, focus
 * and tab order, key routing through shortcuts and key preview, edits, clicks, combos, page
 * controls, modal forms under a TInteractionScript, the application's exception handler, posted
 * work and small controls. Most tests build TF_Teste, whose handlers append to its log so a test
 * can check which handlers ran and in what order. The input:: helpers act as a user and return
 * false when the action is refused, while direct calls such as Click() act as code.
 */
#include "platform/vcl/buttons.h"
#include "platform/vcl/comctrls.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/input.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/stdctrls.h"

#include <gtest/gtest.h>

namespace kelda {
namespace {

// Creates a component owned by owner, names it and sets its parent. Owner and parent can differ:
// EditTab2 is owned by the form but sits on Tab2.
template <class T> T* Make(TComponent* owner, TWinControl* parent, const std::string& name) {
  T* c = new T(owner);
  c->SetName(name);
  c->SetParent(parent);
  return c;
}

// A small data screen in the manner of the library's base forms: a tool bar with speed buttons, a popup
// menu with Esc and Insert shortcuts, key preview with the Enter rule, two edits, a memo and a page control.
class TF_Teste : public TForm {
public:
  const char* ClassName() const override { return "TF_Teste"; }
  // The creation order below is exactly the order CreationOrderWalkAndOriginalClassNames expects.
  // Tab sheets join the page control through SetPageControl, not SetParent.
  explicit TF_Teste(TComponent* owner) : TForm(owner) {
    SetName("F_Teste");
    SetCaption("Teste");
    SetKeyPreview(true);
    Panel_ToolBar = Make<TPanel>(this, this, "Panel_ToolBar");
    B_Novo = Make<TSpeedButton>(this, Panel_ToolBar, "B_Novo");
    B_Novo->SetCaption("&Novo");
    B_Sair = Make<TSpeedButton>(this, Panel_ToolBar, "B_Sair");
    B_Sair->SetCaption("&Sair");
    Edit1 = Make<TEdit>(this, this, "Edit1");
    Edit2 = Make<TEdit>(this, this, "Edit2");
    Memo1 = Make<TMemo>(this, this, "Memo1");
    Pages = Make<TPageControl>(this, this, "Pages");
    Tab1 = new TTabSheet(this);
    Tab1->SetName("Tab1");
    Tab1->SetPageControl(Pages);
    Tab2 = new TTabSheet(this);
    Tab2->SetName("Tab2");
    Tab2->SetPageControl(Pages);
    EditTab2 = Make<TEdit>(this, Tab2, "EditTab2");
    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->SetName("PopupMenu1");
    // Ins and Esc are shortcuts of the form's popup menu. The Keys tests show they fire even while
    // an edit has the focus.
    Novo1 = PopupMenu1->AddItem("Novo1", "&Novo", TextToShortCut("Ins"));
    Sair1 = PopupMenu1->AddItem("Sair1", "&Sair", TextToShortCut("Esc"));
    SetPopupMenu(PopupMenu1);

    B_Novo->OnClick = [this](TObject*) { log += "B_NovoClick;"; };
    B_Sair->OnClick = [this](TObject*) {
      log += "B_SairClick;";
      Close();
    };
    // The menu items call the buttons' Click, so a shortcut and a button click run the same code
    // and leave the same log entry.
    Novo1->OnClick = [this](TObject*) { B_Novo->Click(); };
    Sair1->OnClick = [this](TObject*) { B_Sair->Click(); };
    // With KeyPreview on, the form sees each character first. Enter (13) outside a memo is set to
    // 0, so the focused control never receives it, and WM_NEXTDLGCTL moves the focus on.
    OnKeyPress = [this](TObject*, TChar& key) {
      log += "FormKeyPress;";
      if (key == 13 && !dynamic_cast<TMemo*>(ActiveControl())) {
        key = 0;
        Perform(WM_NEXTDLGCTL, 0, 0);
      }
    };
    OnCreate = [this](TObject*) { log += "FormCreate;"; };
    OnShow = [this](TObject*) { log += "FormShow;"; };
    // destroyed points at ignored unless a test redirects it to a flag of its own, so OnDestroy
    // always has somewhere to write.
    OnDestroy = [this](TObject*) { *destroyed = true; };
  }

  TPanel* Panel_ToolBar;
  TSpeedButton* B_Novo;
  TSpeedButton* B_Sair;
  TEdit* Edit1;
  TEdit* Edit2;
  TMemo* Memo1;
  TPageControl* Pages;
  TTabSheet* Tab1;
  TTabSheet* Tab2;
  TEdit* EditTab2;
  TPopupMenu* PopupMenu1;
  TMenuItem* Novo1;
  TMenuItem* Sair1;
  std::string log;
  bool* destroyed = &ignored;
  bool ignored = false;
};

TEST(Components, CreationOrderWalkAndOriginalClassNames) {
  auto form = CreateOwned<TF_Teste>(nullptr);
  std::string walk;
  for (int i = 0; i < form->ComponentCount(); ++i)
    walk += form->Components(i)->Name() + ":" + form->Components(i)->ClassName() + " ";
  EXPECT_EQ("Panel_ToolBar:TPanel B_Novo:TSpeedButton B_Sair:TSpeedButton Edit1:TEdit Edit2:TEdit Memo1:TMemo "
            "Pages:TPageControl Tab1:TTabSheet Tab2:TTabSheet EditTab2:TEdit PopupMenu1:TPopupMenu "
            "Novo1:TMenuItem Sair1:TMenuItem ",
            walk);
  // OnCreate is assigned in the constructor body and still logged, so it fires after construction
  // finishes, not inside the TForm constructor.
  EXPECT_EQ("FormCreate;", form->log);
  // FindComponent matches names regardless of case.
  EXPECT_EQ(form->Edit2, form->FindComponent("EDIT2"));
}

TEST(Components, FreeingAComponentClearsThePointersOthersHold) {
  bool destroyed = false;
  {
    auto form = CreateOwned<TF_Teste>(nullptr);
    form->destroyed = &destroyed;
    TPopupMenu* menu = form->PopupMenu1;
    form->Edit1->SetPopupMenu(menu);
    // Deleting the menu frees its items, so Sair1 is no longer found, and clears both references
    // to the menu.
    delete menu; // items go with it
    EXPECT_EQ(nullptr, form->PopupMenu());
    EXPECT_EQ(nullptr, form->Edit1->PopupMenu());
    EXPECT_EQ(nullptr, form->FindComponent("Sair1"));
    form->Show();
    form->Edit2->SetFocus();
    // Deleting the focused control clears ActiveControl rather than leaving it pointing at the
    // deleted edit.
    delete form->Edit2;
    EXPECT_EQ(nullptr, form->ActiveControl());
  }
  EXPECT_TRUE(destroyed); // OnDestroy ran while the form was whole
}

TEST(Focus, CanFocusFollowsParentsAndTabSheets) {
  auto form = CreateOwned<TF_Teste>(nullptr);
  form->Show();
  EXPECT_TRUE(form->Edit1->CanFocus());
  EXPECT_FALSE(form->EditTab2->CanFocus()); // its sheet is not the active page
  form->Pages->SetActivePage(form->Tab2);
  EXPECT_TRUE(form->EditTab2->CanFocus());
  form->Tab2->SetEnabled(false);
  EXPECT_FALSE(form->EditTab2->CanFocus());
  form->Tab2->SetEnabled(true);
  form->Pages->SetVisible(false);
  EXPECT_FALSE(form->EditTab2->CanFocus());
  // Calling SetFocus on a control that cannot take the focus throws EInvalidOperation instead of
  // being ignored.
  EXPECT_THROW(form->EditTab2->SetFocus(), EInvalidOperation);
  TEdit loose(nullptr);
  EXPECT_FALSE(loose.CanFocus()); // on no form
}

TEST(Focus, TabOrderAndSelectNextSkipWhatCannotTakeTheFocus) {
  auto form = CreateOwned<TF_Teste>(nullptr);
  form->Memo1->SetTabOrder(0); // Memo1 before Edit1, Edit2
  form->Show();
  EXPECT_EQ(form->Memo1, form->ActiveControl()); // the first control in tab order
  std::string path;
  for (int i = 0; i < 4; ++i) {
    form->SelectNext(form->ActiveControl(), true, true);
    path += form->ActiveControl()->Name() + " ";
  }
  // Pages takes the focus; EditTab2 sits on a hidden sheet; then it wraps around.
  EXPECT_EQ("Edit1 Edit2 Pages Memo1 ", path);
  // With Edit2 disabled, two steps from Memo1 go to Edit1 and then Pages.
  form->Edit2->SetEnabled(false);
  form->SelectNext(form->Memo1, true, true);
  form->SelectNext(form->ActiveControl(), true, true);
  EXPECT_EQ(form->Pages, form->ActiveControl());
  // Edit1 is the expected result, so this Tab moves backwards from Pages, skipping the disabled
  // Edit2.
  input::Tab(form.get(), true);
  EXPECT_EQ(form->Edit1, form->ActiveControl());
}

TEST(Focus, AnExitHandlerThatRaisesKeepsTheFocus) {
  auto form = CreateOwned<TF_Teste>(nullptr);
  form->Show();
  std::string entered;
  // Abort in OnExit vetoes the move: Focus returns false, the focus stays on Edit1 and Edit2's
  // OnEnter never runs.
  form->Edit1->OnExit = [](TObject*) { Abort(); };
  form->Edit2->OnEnter = [&](TObject*) { entered += "Edit2;"; };
  EXPECT_FALSE(input::Focus(form->Edit2));
  EXPECT_EQ(form->Edit1, form->ActiveControl());
  // A click on Edit2 also tries to move the focus there and is refused in the same way.
  EXPECT_FALSE(input::Click(form->Edit2));
  form->Edit1->OnExit = nullptr;
  EXPECT_TRUE(input::Focus(form->Edit2));
  EXPECT_EQ("Edit2;", entered);
}

TEST(Keys, PopupShortcutBeatsKeyHandlersAndDisabledItemsLetTheKeyThrough) {
  auto form = CreateOwned<TF_Teste>(nullptr);
  form->Show();
  // The handler only logs, so the log shows whether the key reached the edit at all.
  form->Edit1->OnKeyDown = [&](TObject*, Word& key, TShiftState) {
    form->log += "Edit1KeyDown;";
    (void)key;
  };
  form->log.clear();
  // Insert matches Novo1's shortcut, so the shortcut runs and the edit's OnKeyDown does not.
  input::Key(form->Edit1, VK_INSERT);
  EXPECT_EQ("B_NovoClick;", form->log);
  form->Novo1->SetEnabled(false);
  form->log.clear();
  // A disabled item's shortcut is ignored, and the key reaches the edit.
  input::Key(form->Edit1, VK_INSERT);
  EXPECT_EQ("Edit1KeyDown;", form->log);
}

TEST(Keys, KeyPreviewSeesTheKeyFirstAndEnterMovesOnFromAnEditButBreaksAMemoLine) {
  auto form = CreateOwned<TF_Teste>(nullptr);
  form->Show();
  form->Edit1->OnKeyPress = [&](TObject*, TChar&) { form->log += "Edit1KeyPress;"; };
  form->log.clear();
  input::Type(form->Edit1, "ab");
  // Each typed character goes to the form's OnKeyPress first and then to the edit's.
  EXPECT_EQ("FormKeyPress;Edit1KeyPress;FormKeyPress;Edit1KeyPress;", form->log);
  EXPECT_EQ("ab", form->Edit1->Text());
  form->log.clear();
  input::Key(form->Edit1, VK_RETURN);
  EXPECT_EQ("FormKeyPress;", form->log); // consumed by the form: the edit never sees it
  EXPECT_EQ("ab", form->Edit1->Text());
  EXPECT_EQ(form->Edit2, form->ActiveControl());

  // Typing into Memo1 moves the focus there. Because the active control is a memo, the form's
  // Enter rule lets "\r" through and it breaks the line.
  input::Type(form->Memo1, "linha 1\rlinha 2");
  EXPECT_EQ(form->Memo1, form->ActiveControl());
  ASSERT_EQ(2, form->Memo1->Lines().Count());
  EXPECT_EQ("linha 2", form->Memo1->Lines()[1]);
  // Text joins the memo's lines with CRLF.
  EXPECT_EQ("linha 1\r\nlinha 2", form->Memo1->Text());
}

TEST(Keys, AFormWithNothingFocusedGetsTheKeyItself) {
  TForm form(nullptr);
  int downs = 0;
  // With no control focused, the form itself receives OnKeyDown and is the sender.
  form.OnKeyDown = [&](TObject* sender, Word&, TShiftState) {
    EXPECT_EQ(&form, sender);
    ++downs;
  };
  form.Show();
  input::Key(&form, VK_F3);
  EXPECT_EQ(1, downs);
}

TEST(Keys, EscRunsTheShortcutThatClosesTheForm) {
  auto form = CreateOwned<TF_Teste>(nullptr);
  form->Show();
  // Esc matches Sair1's shortcut, which clicks B_Sair, which closes the form.
  input::Key(form->Edit2, VK_ESCAPE);
  EXPECT_NE(std::string::npos, form->log.find("B_SairClick;"));
  EXPECT_FALSE(form->Visible());
}

TEST(Edits, TypingReplacesTheSelectionAndRespectsReadOnlyAndLimits) {
  auto form = CreateOwned<TF_Teste>(nullptr);
  form->Show();
  int changes = 0;
  form->Edit1->OnChange = [&](TObject*) { ++changes; };
  // SetText fires OnChange once, even though it was called by code.
  form->Edit1->SetText("velho");
  EXPECT_EQ(1, changes);
  input::Type(form->Edit1, "!"); // focused already: the caret stands where code left it
  EXPECT_EQ("!velho", form->Edit1->Text());
  input::Focus(form->Edit2);
  input::Type(form->Edit1, "ção"); // entering selects everything, so typing replaces it
  EXPECT_EQ("ção", form->Edit1->Text());
  // Backspace removes one whole character: "ção" becomes "çã".
  input::Key(form->Edit1, VK_BACK);
  EXPECT_EQ("çã", form->Edit1->Text());
  // With "çã" already there and a limit of 3, only one more character fits: x is kept and y is
  // dropped.
  form->Edit1->SetMaxLength(3);
  input::Type(form->Edit1, "xy");
  EXPECT_EQ("çãx", form->Edit1->Text());
  // Changing CharCase also converts the text already in the edit, accented letters included.
  form->Edit1->SetCharCase(ecUpperCase);
  EXPECT_EQ("ÇÃX", form->Edit1->Text());
  form->Edit1->SetReadOnly(true);
  // Retype on a read-only edit leaves the text as it was.
  input::Retype(form->Edit1, "zz");
  EXPECT_EQ("ÇÃX", form->Edit1->Text());
  // Copy from one edit, paste into another (the paste obeys the target's limit, as typing does).
  input::Key(form->Edit1, 'C', ssCtrl);
  EXPECT_EQ("ÇÃX", Clipboard()->AsText);
  form->Edit2->SetMaxLength(2);
  input::Focus(form->Edit2);
  // The paste keeps only as many characters as Edit2's limit of 2 allows: "ÇÃX" becomes "ÇÃ".
  input::Key(form->Edit2, 'V', ssCtrl);
  EXPECT_EQ("ÇÃ", form->Edit2->Text());
}

TEST(Clicks, ButtonsChecksRadiosAndDisabledControls) {
  auto form = CreateOwned<TF_Teste>(nullptr);
  auto* check = Make<TCheckBox>(form.get(), form.get(), "Check");
  auto* r1 = Make<TRadioButton>(form.get(), form.get(), "R1");
  auto* r2 = Make<TRadioButton>(form.get(), form.get(), "R2");
  int clicks = 0;
  check->OnClick = [&](TObject*) { ++clicks; };
  form->Show();
  // Ticking to the state the box already has changes nothing, so the second call fires no OnClick.
  input::Tick(check, true);
  input::Tick(check, true);
  EXPECT_TRUE(check->Checked());
  EXPECT_EQ(1, clicks);
  check->SetChecked(false); // by code, too, as the original
  EXPECT_EQ(2, clicks);
  input::Click(r1);
  // Radio buttons on the same parent exclude each other: checking R2 unchecks R1.
  input::Click(r2);
  EXPECT_FALSE(r1->Checked());
  EXPECT_TRUE(r2->Checked());
  form->B_Novo->SetEnabled(false);
  form->log.clear();
  // A user click on a disabled button is refused and runs nothing, so the log stays empty until
  // code calls Click.
  EXPECT_FALSE(input::Click(form->B_Novo));
  form->B_Novo->Click(); // code may still click it
  EXPECT_EQ("B_NovoClick;", form->log);
  form->B_Novo->SetVisible(false);
  // Clicking a hidden control is not a refusal but an error in the test: UnexpectedInteraction.
  EXPECT_THROW(input::Click(form->B_Novo), UnexpectedInteraction);
}

TEST(Clicks, SpeedButtonsDoNotTakeTheFocus) {
  auto form = CreateOwned<TF_Teste>(nullptr);
  form->Show();
  int exits = 0;
  form->Edit1->OnExit = [&](TObject*) { ++exits; };
  input::Focus(form->Edit1);
  // A speed button click leaves the focus where it was, so Edit1 gets no OnExit.
  input::Click(form->B_Novo);
  EXPECT_EQ(0, exits);
  EXPECT_EQ(form->Edit1, form->ActiveControl());
}

TEST(Combos, ChoosingAnItemRunsChangeSelectAndCloseUp) {
  auto form = CreateOwned<TF_Teste>(nullptr);
  auto* combo = Make<TComboBox>(form.get(), form.get(), "ComboBox2");
  // With csDropDownList, the text can only be one of the items.
  combo->SetStyle(csDropDownList);
  combo->Items().Assign(std::vector<std::string>{"Iniciado", "Finalizado", "Contendo", "="});
  std::string events;
  combo->OnChange = [&](TObject*) { events += "Change;"; };
  combo->OnSelect = [&](TObject*) { events += "Select;"; };
  combo->OnCloseUp = [&](TObject*) { events += "CloseUp;"; };
  form->Show();
  combo->SetItemIndex(1); // by code: no change event
  EXPECT_EQ("Finalizado", combo->Text());
  EXPECT_EQ("", events);
  input::Choose(combo, "Contendo");
  EXPECT_EQ("Change;Select;CloseUp;", events);
  EXPECT_EQ(2, combo->ItemIndex());
  // Text that is not in the list clears both ItemIndex (to -1) and the text.
  combo->SetText("nada");
  EXPECT_EQ(-1, combo->ItemIndex());
  EXPECT_EQ("", combo->Text());
  input::Type(combo, "f"); // a drop-down list takes no text: the letter picks an item
  EXPECT_EQ("Finalizado", combo->Text());
}

TEST(Pages, ChoosingATabAsksOnChangingAndMovesTheFocusOffAHiddenPage) {
  auto form = CreateOwned<TF_Teste>(nullptr);
  form->Show();
  bool allow = false;
  int changes = 0;
  // The bool set in OnChanging decides whether the tab switch happens. With allow false the switch
  // is refused and OnChange does not run.
  form->Pages->OnChanging = [&](TObject*, bool& ok) { ok = allow; };
  form->Pages->OnChange = [&](TObject*) { ++changes; };
  EXPECT_FALSE(input::SelectTab(form->Pages, form->Tab2));
  EXPECT_EQ(form->Tab1, form->Pages->ActivePage());
  allow = true;
  EXPECT_TRUE(input::SelectTab(form->Pages, form->Tab2));
  EXPECT_EQ(1, changes);
  input::Focus(form->EditTab2);
  // Leaving the page that holds the focused EditTab2 moves the focus to the page control itself.
  form->Pages->SetActivePage(form->Tab1);
  EXPECT_EQ(form->Pages, form->ActiveControl());
  // A tab that has been hidden cannot be chosen.
  form->Tab2->SetTabVisible(false);
  EXPECT_FALSE(input::SelectTab(form->Pages, form->Tab2));
}

// --- modal forms and the application's handler -------------------------------------------------------------

class TF_Dialogo : public TForm {
public:
  const char* ClassName() const override { return "TF_Dialogo"; }
  // B_Abre shows a nested TF_Dialogo modally and stores its result. OnCloseQuery lets a test veto
  // closing through allowClose.
  explicit TF_Dialogo(TComponent* owner) : TForm(owner) {
    SetCaption("Diálogo");
    B_OK = Make<TButton>(this, this, "B_OK");
    B_OK->SetModalResult(mrOk);
    B_Abre = Make<TButton>(this, this, "B_Abre");
    B_Abre->OnClick = [this](TObject*) {
      auto inner = CreateOwned<TF_Dialogo>(this);
      inner->SetCaption("Interno");
      innerResult = inner->ShowModal();
    };
    OnCloseQuery = [this](TObject*, bool& canClose) { canClose = allowClose; };
  }
  TButton* B_OK;
  TButton* B_Abre;
  bool allowClose = true;
  TModalResult innerResult = mrNone;
};

TEST(Modal, ScriptedFormsNestAndTheirResultsComeBack) {
  TInteractionScript script;
  int depth = 0;
  // The action runs for each TF_Dialogo that goes modal, the outer one and the nested one. depth++
  // == 0 is true only on the first run, so only the outer dialog opens another and the nesting
  // stops there.
  script.OnModal("TF_Dialogo", [&](TCustomForm& f) {
    auto& dialog = dynamic_cast<TF_Dialogo&>(f);
    EXPECT_TRUE(dialog.Modal());
    if (depth++ == 0)
      input::Click(dialog.B_Abre); // shows a second one while this one is modal
    input::Click(dialog.B_OK);
  });
  auto dialog = CreateOwned<TF_Dialogo>(nullptr);
  EXPECT_EQ(mrOk, dialog->ShowModal());
  EXPECT_EQ(mrOk, dialog->innerResult);
  EXPECT_FALSE(dialog->Visible());
  EXPECT_FALSE(dialog->Modal());
  // ModalForms records the class of each form shown modally, in the order they were shown.
  EXPECT_EQ((std::vector<std::string>{"TF_Dialogo", "TF_Dialogo"}), script.ModalForms());
}

TEST(Modal, AFormThatRefusesToCloseStaysOpenAndAFormLeftOpenFailsTheTest) {
  TInteractionScript script;
  script.OnModal("TF_Dialogo", [](TCustomForm& f) {
    auto& dialog = dynamic_cast<TF_Dialogo&>(f);
    // With allowClose false, OnCloseQuery refuses, so B_OK's result is dropped: the form stays
    // visible with ModalResult mrNone.
    dialog.allowClose = false;
    input::Click(dialog.B_OK);
    EXPECT_TRUE(dialog.Visible());
    EXPECT_EQ(mrNone, dialog.ModalResult());
    dialog.allowClose = true;
    input::Key(&dialog, VK_ESCAPE); // no cancel button: nothing closes it
  });
  auto dialog = CreateOwned<TF_Dialogo>(nullptr);
  // The action returned with the form still open, and the script reports that as
  // UnexpectedInteraction. Modal() is still cleared afterwards.
  EXPECT_THROW(dialog->ShowModal(), UnexpectedInteraction);
  EXPECT_FALSE(dialog->Modal());
  // No script entry at all for a class.
  TF_Teste other(nullptr);
  EXPECT_THROW(other.ShowModal(), UnexpectedInteraction);
}

TEST(Modal, ShowRaisesOnShowThenTheFocusThenOnActivateAndTheFormBehindCannotBeReached) {
  TInteractionScript script;
  auto owner = CreateOwned<TF_Teste>(nullptr);
  owner->Show();
  std::string order;
  auto dialog = CreateOwned<TF_Dialogo>(nullptr);
  dialog->OnShow = [&](TObject*) {
    order += "Show;";
    dialog->B_Abre->SetFocus(); // noted only: the form is not active yet
    order += "focus asked;";
  };
  dialog->B_Abre->OnEnter = [&](TObject*) { order += "Enter;"; };
  dialog->OnActivate = [&](TObject*) { order += "Activate;"; };
  script.OnModal("TF_Dialogo", [&](TCustomForm& f) {
    // While the dialog is modal, clicking a control on another form throws UnexpectedInteraction.
    EXPECT_THROW(input::Click(owner->B_Novo), UnexpectedInteraction);
    input::Click(dynamic_cast<TF_Dialogo&>(f).B_OK);
  });
  EXPECT_EQ(mrOk, dialog->ShowModal());
  // OnShow runs first, then the focus asked for inside it is given (Enter), then OnActivate.
  EXPECT_EQ("Show;focus asked;Enter;Activate;", order);
  EXPECT_TRUE(input::Click(owner->B_Novo)); // reachable again
}

TEST(Modal, CloseOnAModalFormGivesCancelAndAVisibleFormCannotBeShownModally) {
  TInteractionScript script;
  script.OnModal("TF_Teste", [](TCustomForm& f) { input::Click(dynamic_cast<TF_Teste&>(f).B_Sair); });
  auto form = CreateOwned<TF_Teste>(nullptr);
  // Close on a modal form ends ShowModal with mrCancel.
  EXPECT_EQ(mrCancel, form->ShowModal());
  form->Show();
  // ShowModal on a form that is already visible throws EInvalidOperation.
  EXPECT_THROW(form->ShowModal(), EInvalidOperation);
}

TEST(Exceptions, HandlerErrorsReachTheInstalledHandlerAndAbortIsSilent) {
  TInteractionScript script;
  std::vector<std::string> handled;
  // The handler receives the component whose event raised as the sender.
  Application->OnException = [&](TObject* sender, Exception& e) {
    handled.push_back(std::string(e.ClassName()) + ":" + e.Message + ":" + dynamic_cast<TComponent*>(sender)->Name());
  };
  auto form = CreateOwned<TF_Teste>(nullptr);
  form->Show();
  form->B_Novo->OnClick = [](TObject*) { throw EDatabaseError("ORA-00001: unique constraint violated"); };
  form->B_Sair->OnClick = [](TObject*) { Abort(); };
  // A user click returns true even when its handler raised, because the error went to OnException.
  EXPECT_TRUE(input::Click(form->B_Novo));
  // Abort's exception never reaches the handler, so only B_Novo's error is recorded.
  EXPECT_TRUE(input::Click(form->B_Sair));
  Application->OnException = nullptr;
  ASSERT_EQ(1u, handled.size());
  EXPECT_EQ("EDatabaseError:ORA-00001: unique constraint violated:B_Novo", handled[0]);
  // Called by code, the handler's error passes to the caller.
  EXPECT_THROW(form->B_Novo->Click(), EDatabaseError);
  // Without a handler the default display is a stop box with the message.
  script.Answer(IDOK, "ORA-00001");
  input::Click(form->B_Novo);
  ASSERT_EQ(1u, script.Dialogs().size());
  EXPECT_EQ(mtError, script.Dialogs()[0].Type);
  EXPECT_EQ("ORA-00001: unique constraint violated.", script.Dialogs()[0].Text);
}

TEST(Application, ProcessMessagesRunsPostedWorkOnceAndFreesReleasedForms) {
  int runs = 0;
  Application->Post([&] {
    ++runs;
    // Work posted while ProcessMessages is running waits for the next call, so each call runs only
    // what was posted before it.
    Application->Post([&] { ++runs; }); // waits for the next call
  });
  Application->ProcessMessages();
  EXPECT_EQ(1, runs);
  Application->ProcessMessages();
  EXPECT_EQ(2, runs);

  bool destroyed = false;
  auto* form = Create<TF_Teste>(Application);
  form->destroyed = &destroyed;
  // Release only schedules the free; the form is destroyed on the next ProcessMessages.
  form->Release();
  EXPECT_FALSE(destroyed);
  Application->ProcessMessages();
  EXPECT_TRUE(destroyed);
}

TEST(Application, CursorGuardRestoresOnEveryExit) {
  try {
    // The guard sets the cursor while it lives and leaves crDefault behind when it goes out of
    // scope, even when leaving through an exception.
    TCursorGuard guard(crHourGlass);
    EXPECT_EQ(crHourGlass, Screen->Cursor);
    throw EAbort("x");
  } catch (const EAbort&) {
  }
  EXPECT_EQ(crDefault, Screen->Cursor);
}

TEST(Menus, ShortcutTextsRoundTrip) {
  struct Case {
    const char* Text;
    TShortCut Code;
  } cases[] = {{"Ctrl+S", static_cast<TShortCut>(scCtrl | 'S')},
               {"Esc", VK_ESCAPE},
               {"Ins", VK_INSERT},
               {"Alt+Enter", static_cast<TShortCut>(scAlt | VK_RETURN)},
               {"Ctrl+Del", static_cast<TShortCut>(scCtrl | VK_DELETE)},
               {"Alt+F4", static_cast<TShortCut>(scAlt | VK_F4)},
               {"F3", VK_F3}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.Code, TextToShortCut(c.Text)) << c.Text;
    EXPECT_EQ(c.Text, ShortCutToText(c.Code));
  }
  // A modifier with no key gives 0, meaning no shortcut.
  EXPECT_EQ(0, TextToShortCut("Ctrl+"));
}

TEST(ProgressBar, PositionStaysWithinItsRangeAndStepsByStep) {
  TProgressBar bar(nullptr);
  bar.SetMax(3);
  // Five steps stop at Max, 3: Position is kept within 0..Max.
  for (int i = 0; i < 5; ++i)
    bar.StepIt();
  EXPECT_EQ(bar.Position(), 3); // never beyond Max
  bar.SetMax(2);
  EXPECT_EQ(bar.Position(), 2); // a smaller range pulls the position in
  bar.SetPosition(-4);
  EXPECT_EQ(bar.Position(), 0);
  bar.SetStep(2);
  // StepBy(1) takes 0 to 1, then StepIt with step 2 would reach 3, which is held at Max 2.
  bar.StepBy(1);
  bar.StepIt();
  EXPECT_EQ(bar.Position(), 2);
  EXPECT_EQ(bar.DumpState(), "Position=2 of 0..2");
}

} // namespace

} // namespace kelda
