/*
 * Drives the mask edit and the date and time edits through simulated input. It then checks
 * EditText, the text as shown with literals and blank slots, against Text, the value the mask
 * saves. A small form supplies the mask edit and a second edit to hold focus. The last test checks
 * that the script records the previews and beeps that pass through the application.
 */
#include "platform/vcl/dialogs.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/input.h"
#include "platform/vcl/mask.h"

#include <gtest/gtest.h>

namespace kelda {
namespace {

class TF_Mascara : public TForm {
public:
  const char* ClassName() const override { return "TF_Mascara"; }
  explicit TF_Mascara(TComponent* owner) : TForm(owner) {
    Chave = new TMaskEdit(this);
    Chave->SetName("Chave");
    Chave->SetParent(this);
    Outro = new TEdit(this);
    Outro->SetName("Outro");
    Outro->SetParent(this);
  }
  TMaskEdit* Chave;
  TEdit* Outro;
};

// The mask's second field decides whether Text keeps the literals. With 0, the first case's
// EditText 12-345_ gives Text 12345 plus a blank where the empty slot was; with 1, Text equals
// EditText.
TEST(MaskEdit, TypedCharactersFillTheSlotsAndTheTextFollowsTheMask) {
  struct Case {
    const char* Mask;
    const char* Typed;
    const char* EditText;
    const char* Text;
  } cases[] = {
      {"99-9999;0;_", "12345", "12-345_", "12345 "}, // literals not saved
      {"99-9999;1;_", "123456", "12-3456", "12-3456"},
      {"!99/99/9999;1;_", "01/022024", "01/02/2024", "01/02/2024"}, // a typed literal jumps over its slot
      {">LL-000;0;_", "ab1x23", "AB-123", "AB123"},                 // upper case; a letter refused in a digit slot
      {"000;1; ", "", "   ", ""},                                   // nothing typed: empty text
  };
  TInteractionScript script;
  auto form = CreateOwned<TF_Mascara>(nullptr);
  form->Show();
  for (const Case& c : cases) {
    form->Chave->SetEditMask(c.Mask);
    form->Chave->SetText("");
    // Focus starts on Outro, so every case reaches Chave the same way, whatever the previous case
    // left focused.
    input::Focus(form->Outro);
    input::Type(form->Chave, c.Typed);
    EXPECT_EQ(c.EditText, form->Chave->EditText()) << c.Mask;
    EXPECT_EQ(c.Text, form->Chave->Text()) << c.Mask;
  }
}

TEST(MaskEdit, TextSetByCodeAndRequiredSlotsCheckedOnLeaving) {
  TInteractionScript script;
  std::vector<std::string> errors;
  Application->OnException = [&](TObject*, Exception& e) { errors.push_back(e.Message); };
  auto form = CreateOwned<TF_Mascara>(nullptr);
  form->Show();
  form->Chave->SetEditMask("00-0000;0;_");
  // With literals not saved, text set by code may come with or without the hyphen: bare digits
  // fill the slots in order, and text that carries the literal gives Text 123456 without it.
  form->Chave->SetText("123456");
  EXPECT_EQ("12-3456", form->Chave->EditText());
  form->Chave->SetText("12-3456");
  EXPECT_EQ("123456", form->Chave->Text());
  input::Focus(form->Outro);
  input::Type(form->Chave, "12");
  // Only two of the six required digit slots are filled, so Tab is refused: focus stays on Chave
  // and one error reaches OnException.
  input::Tab(form.get());
  EXPECT_EQ(form->Chave, form->ActiveControl()); // the required digits are missing
  ASSERT_EQ(1u, errors.size());
  input::Type(form->Chave, "3456");
  input::Tab(form.get());
  EXPECT_EQ(form->Outro, form->ActiveControl());
  // The handler holds the local errors vector by reference, so it is cleared before that vector
  // goes out of scope.
  Application->OnException = nullptr;
}

TEST(DateEdits, DatesAndTimesByValue) {
  TDateEdit date(nullptr);
  date.SetDate(EncodeDate(2024, 2, 29));
  EXPECT_EQ("29/02/2024", date.Text());
  EXPECT_EQ(EncodeDate(2024, 2, 29), date.Date());
  // Eight digits with no separators fill the day, month and year slots. Since month 02 has no day
  // 31, Date() reports 0, the same value that, set back, empties the text.
  date.SetText("31022024");
  EXPECT_EQ(0, date.Date()); // not a date
  date.SetDate(0);
  EXPECT_EQ("", date.Text());
  TTimeEdit time(nullptr);
  time.SetTime(EncodeTime(7, 5, 0, 0));
  EXPECT_EQ("07:05", time.Text());
  EXPECT_DOUBLE_EQ(EncodeTime(7, 5, 0, 0), time.Time());
}

// A separator typed after some digits of a field fills it with zeros in front, as a person writes 1/1/26.
TEST(DateEdits, ASeparatorTypedEarlyClosesTheField) {
  struct Case {
    const char* typed;
    const char* edit_text;
    TDateTime date;
  };
  // Tracing 1/1/26: 1 then / gives 01/, the next 1 then / gives 01/, and 26 fills two of the four
  // year slots, from which Date() still reads 1 January 2026. In the last two cases the year stays
  // empty, so Date() is 0.
  const Case cases[] = {
      {"1/1/26", "01/01/26__", EncodeDate(2026, 1, 1)},
      {"1/1/2026", "01/01/2026", EncodeDate(2026, 1, 1)},
      {"25/12/2026", "25/12/2026", EncodeDate(2026, 12, 25)},
      {"7/03/2025", "07/03/2025", EncodeDate(2025, 3, 7)},
      {"/1/", "01/__/____", 0},   // a separator at the start of a field is refused
      {"1//2/", "01/02/____", 0}, // and so is the second of a pair
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    TInteractionScript script;
    auto form = CreateOwned<TForm>(nullptr);
    auto* date = new TDateEdit(form.get());
    date->SetParent(form.get());
    form->Show();
    input::Type(date, c.typed);
    EXPECT_EQ(c.edit_text, date->EditText());
    EXPECT_EQ(c.date, date->Date());
  }
}

// The handler given to OnPreview is called for each preview request, and the script also keeps a
// record of every preview and counts every beep.
TEST(Application, PreviewsClipboardAndBeepsAreServedByTheScript) {
  TInteractionScript script;
  TForm report(nullptr);
  int served = 0;
  script.OnPreview([&](const PreviewRequest& r) {
    EXPECT_EQ(&report, r.Report);
    ++served;
  });
  Application->Driver().Preview({&report, "Listagem Pedidos", 3, true});
  Beep();
  ASSERT_EQ(1u, script.Previews().size());
  EXPECT_EQ("Listagem Pedidos", script.Previews()[0].Caption);
  EXPECT_EQ("TForm", script.Previews()[0].ReportClass);
  EXPECT_EQ(3, script.Previews()[0].PageCount);
  EXPECT_EQ(1, served);
  EXPECT_EQ(1, script.Beeps());
  Clipboard()->AsText = "****** Mensagem Exibida ******\r\n";
  EXPECT_EQ("****** Mensagem Exibida ******\r\n", Clipboard()->AsText);
  // CreateHandle gives a nonzero handle, and calling it again returns the same one, equal to
  // Application->Handle.
  EXPECT_NE(0u, Application->CreateHandle());
  EXPECT_EQ(Application->Handle, Application->CreateHandle());
}

} // namespace

} // namespace kelda
