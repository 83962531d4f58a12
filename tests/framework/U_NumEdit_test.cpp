/*
 * Tests the numeric edit on a plain form that also holds an ordinary edit, so focus can enter and
 * leave it. While focused, the control keeps a plain number as text; once left, it shows the
 * number with thousands points. Its value is read from the digits and the first comma. Each key is
 * filtered against the caret and the decimal part. On leaving, a range check keeps the focus if
 * the value is out of range.
 */
#include "framework/U_NumEdit.h"

#include "framework/U_Componentes.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/input.h"

#include <gtest/gtest.h>

using namespace kelda;

namespace {

class NumEdit : public ::testing::Test {
protected:
  NumEdit() {
    form = Create<TForm>(nullptr);
    form->SetName("F_Teste");
    num = NovoComponente<TNumEdit>(form, form, "NumEdit1");
    outro = NovoComponente<TEdit>(form, form, "Edit1");
    outro->SetTabStop(true);
    form->Show();
    // Focus starts on the other edit, so focusing num later is a real entry that selects its text.
    input::Focus(outro);
  }
  // Only the form is freed; the two controls created on it are not freed separately.
  ~NumEdit() override { FreeObject(form); }

  // The box focused, with this text and the caret (and selection) where a test puts them.
  void Prepara(const std::string& text, int caret, int selection = 0) {
    input::Focus(num);
    num->SetText(text);
    num->SetSelStart(caret);
    num->SetSelLength(selection);
  }

  TInteractionScript script;
  TForm* form;
  TNumEdit* num;
  TEdit* outro;
};

TEST_F(NumEdit, NewControlShowsZeroRightAligned) {
  EXPECT_EQ(num->PaintText(), "0,00");
  EXPECT_EQ(num->Alignment(), taRightJustify);
  EXPECT_EQ(num->Value(), 0);
  EXPECT_EQ(num->DumpState(), "Text='0,00'");
}

TEST_F(NumEdit, ReadingTheText) {
  struct {
    const char* text;
    double value;
  } casos[] = {{"1.234,50", 1234.5}, {"-12", -12}, {" -12", 12}, {"-", 0},       {"", 0},
               {"1,2,3", 1.23},      {"R$ 7", 7},  {"-0,00", 0}, {"12abc3", 123}};
  // A minus counts only as the first character, so " -12" reads 12. Points are dropped and the
  // first comma is the decimal mark; later commas and other characters are dropped too, so "1,2,3"
  // reads 1.23 and "12abc3" reads 123.
  for (const auto& caso : casos) {
    num->SetText(caso.text);
    EXPECT_DOUBLE_EQ(num->Value(), caso.value) << caso.text;
  }
  // This text reads 0, though keeping its digit alone would give 1.
  num->SetText("NumEdit1"); // the design-time placeholder
  EXPECT_EQ(num->Value(), 0);
}

TEST_F(NumEdit, WritingTheValueAndChangingDecimals) {
  // Text is rounded to the decimals, so 1234.567 gives "1234,57". PaintText adds the thousands
  // point unless ShowSeparator is off, and a new decimals count rewrites the text, giving "1235"
  // at zero.
  num->SetValue(1234.567);
  EXPECT_EQ(num->Text(), "1234,57");
  EXPECT_EQ(num->PaintText(), "1.234,57");
  num->SetShowSeparator(false);
  EXPECT_EQ(num->PaintText(), "1234,57");
  num->SetDecimals(0);
  EXPECT_EQ(num->Text(), "1235");
  num->SetValue(-3);
  EXPECT_EQ(num->PaintText(), "-3");
}

TEST_F(NumEdit, FocusShowsThePlainNumberSelectedAndLeavingFormatsIt) {
  input::Focus(num);
  // Entering selects the whole text, so typing "1234" replaces "0,00".
  EXPECT_EQ(num->SelLength(), num->Length());
  input::Type(num, "1234");
  input::Tab(form);
  EXPECT_EQ(form->ActiveControl(), outro);
  EXPECT_EQ(num->PaintText(), "1.234,00");
  EXPECT_EQ(num->Value(), 1234);
  input::Focus(num);
  // Back in focus, the text is the plain number with no thousands point, and all 7 characters are
  // selected.
  EXPECT_EQ(num->Text(), "1234,00");
  EXPECT_EQ(num->PaintText(), "1234,00");
  EXPECT_EQ(num->SelStart(), 0);
  EXPECT_EQ(num->SelLength(), 7);
}

TEST_F(NumEdit, KeyFilter) {
  struct Caso {
    const char* nome;
    const char* text;
    int caret, selection, decimals;
    const char* keys;
    const char* result;
    int caretAfter;
    int beeps;
  } casos[] = {
      {"a digit overwrites the decimals from the right", "12,50", 4, 0, 2, "7", "12,57", 5, 0},
      {"at the end of a full decimal part", "12,50", 5, 0, 2, "3", "12,50", 5, 1},
      {"backspace at the end still works", "12,50", 5, 0, 2, "\b", "12,5", 4, 0},
      {"minus toggles the sign", "12,50", 2, 0, 2, "-", "-12,50", 3, 0},
      {"minus again", "-12,50", 3, 0, 2, "-", "12,50", 2, 0},
      {"minus on zero", "0,00", 1, 0, 2, "-", "0,00", 1, 0},
      {"minus replaces a whole selection", "12,50", 0, 5, 2, "-", "-", 1, 0},
      {"the point is the decimal separator", "12", 2, 0, 2, ".5", "12,5", 4, 0},
      {"a second separator jumps after the first", "12,50", 1, 0, 2, ",", "12,50", 3, 0},
      {"a separator cuts the integer part to the decimals", "12345", 1, 0, 2, ",", "1,23", 2, 0},
      {"no separator without decimals", "12", 2, 0, 0, ",", "12", 2, 1},
      {"letters are refused", "12", 2, 0, 2, "a ", "12", 2, 2},
      {"nothing before the minus sign", "-12", 0, 0, 2, "5", "-12", 0, 1},
      {"a selection may be replaced", "-12", 0, 3, 2, "5", "5", 1, 0},
      // A pasted letter of two bytes: the separator's place is counted in characters, as the caret is.
      {"a digit overwrites the decimals after a pasted letter", "é12,50", 5, 0, 2, "7", "é12,57", 6, 0},
      {"a second separator jumps after the first after a pasted letter", "é12,50", 1, 0, 2, ",", "é12,50", 4, 0},
      {"a separator cuts a pasted integer part by characters", "éé345", 1, 0, 2, ",", "é,é3", 2, 0},
  };
  // A digit in the decimal part overwrites the digit after the caret, so "12,50" at 4 with 7 gives
  // "12,57"; at the end of full decimals the key beeps instead. A minus toggles the sign and the
  // caret moves with it, except on zero. A comma or point jumps past an existing separator;
  // otherwise it turns the text after the caret into decimals cut to the count, so "12345" at 1
  // gives "1,23". Positions count characters, so é counts once.
  for (const Caso& caso : casos) {
    num->SetDecimals(caso.decimals);
    Prepara(caso.text, caso.caret, caso.selection);
    // The script's beep counter runs across all cases, so each case checks only the difference.
    const int antes = script.Beeps();
    input::Type(num, caso.keys);
    EXPECT_EQ(num->Text(), caso.result) << caso.nome;
    EXPECT_EQ(num->SelStart(), caso.caretAfter) << caso.nome;
    EXPECT_EQ(script.Beeps() - antes, caso.beeps) << caso.nome;
  }
}

TEST_F(NumEdit, KeyPressEventRunsFirst) {
  // The user's key handler sees each key before the filter, so its '9' is what gets inserted.
  num->OnKeyPress = [](TObject*, TChar& key) {
    if (key == 'x')
      key = '9';
  };
  Prepara("1", 1);
  input::Type(num, "x");
  EXPECT_EQ(num->Text(), "19");
}

TEST_F(NumEdit, RangeCheckKeepsTheFocus) {
  num->SetMinValue(1);
  num->SetMaxValue(10);
  int fora = 0;
  // When the value is out of range, leaving calls OnOutOfRange with the control, keeps the focus
  // and selects the text, so the next typing replaces it.
  num->OnOutOfRange = [&](TObject* sender) {
    EXPECT_EQ(sender, num);
    ++fora;
  };
  input::Focus(num);
  input::Type(num, "11");
  input::Tab(form);
  EXPECT_EQ(fora, 1);
  EXPECT_EQ(form->ActiveControl(), num);
  EXPECT_EQ(num->SelLength(), num->Length());

  // Without a handler the control beeps instead and still keeps the focus.
  num->OnOutOfRange = nullptr;
  input::Tab(form);
  EXPECT_EQ(script.Beeps(), 1);
  EXPECT_EQ(form->ActiveControl(), num);

  input::Type(num, "10");
  input::Tab(form);
  EXPECT_EQ(form->ActiveControl(), outro);

  // With both limits at 0 no range is checked, so 999 passes.
  num->SetMinValue(0);
  num->SetMaxValue(0);
  input::Focus(num);
  input::Type(num, "999");
  input::Tab(form);
  EXPECT_EQ(form->ActiveControl(), outro);
  EXPECT_EQ(num->PaintText(), "999,00");
}

} // namespace
