/*
 * Tests Ex_F_OrdemRecebimento. Shown modally, it opens the list only when the server's clock is
 * within three hours of the workstation's either way; past that it warns and opens nothing.
 * Whether the modal form closes normally or its show throws, the form is freed and
 * F_OrdemRecebimento cleared. Shown modeless, it ignores the clock, and each call creates another
 * form that stays until freed. The fixture fixes both clocks with ScopedClock and Servidor and
 * counts the list forms Application still owns.
 */
#include "linhas.h"
#include "receiving_fixture.h"

#include "platform/sys/datetime.h"
#include "platform/sys/exceptions.h"
#include "receiving/orders/U_ExportaOrdemRecebimento.h"

#include <gmock/gmock.h>

#include <memory>

using namespace kelda;
using namespace kelda::testing_receiving;

namespace {

// The workstation's clock fixed at an awkward instant; the server's set apart from it. One open order, received
// on the fixed day.
class Exporta : public BibliotecaComDemo {
public:
  Exporta() : BibliotecaComDemo(Semente::Base) {
    // The server clock is fixed only while order 501 is inserted, so the order's dates fall on the
    // fixed day; each test then sets its own offset through Servidor.
    Servidor(0);
    Insere(session, LinhaOrdem{.id = 501});
    session.SetClock(nullptr);
  }
  // A day serial plus a whole number of seconds, so a server clock that keeps whole seconds can
  // hold Local plus any offset used here exactly.
  static constexpr TDateTime Local = 46372.0 + 37397.0 / 86400; // the server's clock keeps whole seconds
  static constexpr TDateTime Hora = 1.0 / 24;
  // One minute as a fraction of a day, 1/1440, so that 3 * Hora + Minuto lies just past the
  // three-hour limit.
  static constexpr TDateTime Minuto = Hora / 60;

  void Servidor(TDateTime diferenca) { session.SetClock(std::make_shared<FixedClock>(Local + diferenca)); }
  // Counts the TF_OrdemRecebimento forms Application still owns; 0 after a modal call shows that
  // the form was freed.
  int FormulariosDaLista() const {
    int n = 0;
    for (int i = 0; i < Application->ComponentCount(); ++i)
      n += dynamic_cast<TF_OrdemRecebimento*>(Application->Components(i)) != nullptr;
    return n;
  }
  void TearDown() override {
    // Cleared before the base teardown, so no later test inherits a fixed server clock.
    session.SetClock(nullptr);
    BibliotecaComDemo::TearDown();
  }

  ScopedClock relogio{Local};
};

TEST_F(Exporta, ModalOpensWithinThreeHoursEitherWayAndIsFreedAfterwards) {
  // The exact three-hour offsets are included, so the limit is inclusive on both sides.
  for (TDateTime diferenca : {3 * Hora, -3 * Hora, 0.0}) {
    SCOPED_TRACE(diferenca);
    Servidor(diferenca);
    TF_OrdemRecebimento* aberto = nullptr;
    script.OnModalOnce("TF_OrdemRecebimento", [&](TCustomForm& f) {
      aberto = dynamic_cast<TF_OrdemRecebimento*>(&f);
      EXPECT_EQ(F_OrdemRecebimento, aberto);
      EXPECT_FALSE(aberto->MainTable->IsEmpty()) << "the open order";
      f.Close();
    });
    Ex_F_OrdemRecebimento(nullptr, true);
    EXPECT_NE(aberto, nullptr);
    EXPECT_EQ(F_OrdemRecebimento, nullptr) << "cleared with the form it named";
    EXPECT_EQ(FormulariosDaLista(), 0);
  }
  EXPECT_TRUE(script.Dialogs().empty());
}

TEST_F(Exporta, ModalRefusedPastThreeHoursWithAWarning) {
  // One minute past the limit either way is refused; the warning is answered OK and no modal form
  // is ever shown.
  for (TDateTime diferenca : {-(3 * Hora + Minuto), 3 * Hora + Minuto}) {
    Servidor(diferenca);
    script.Answer(mrOk, "Data/hora do servidor é muito diferente do computador local.");
    Ex_F_OrdemRecebimento(nullptr, true);
    EXPECT_EQ(script.Dialogs().back().Type, mtWarning);
    EXPECT_EQ(F_OrdemRecebimento, nullptr);
    EXPECT_EQ(FormulariosDaLista(), 0);
  }
  EXPECT_TRUE(script.ModalForms().empty());
}

TEST_F(Exporta, AFailedModalShowStillFreesTheForm) {
  Servidor(0);
  // The exception thrown from inside the modal show must leave the call, and still the form is
  // freed and the pointer nulled.
  script.OnModalOnce("TF_OrdemRecebimento", [](TCustomForm&) { throw EDatabaseError("ORA-03113: conexão perdida"); });
  EXPECT_THROW(Ex_F_OrdemRecebimento(nullptr, true), EDatabaseError);
  EXPECT_EQ(F_OrdemRecebimento, nullptr);
  EXPECT_EQ(FormulariosDaLista(), 0);
}

TEST_F(Exporta, ModelessIgnoresTheClockAndEachCallCreatesAnotherForm) {
  // Five hours off would refuse a modal show; the modeless one opens anyway.
  Servidor(-5 * Hora);
  Ex_F_OrdemRecebimento(nullptr, false);
  TF_OrdemRecebimento* primeiro = F_OrdemRecebimento;
  ASSERT_NE(primeiro, nullptr);
  EXPECT_TRUE(primeiro->Visible());
  primeiro->Close();
  EXPECT_FALSE(primeiro->Visible());
  Ex_F_OrdemRecebimento(nullptr, false);
  EXPECT_NE(F_OrdemRecebimento, primeiro);
  // The second form gets a numbered name because the first, only hidden, still holds the plain
  // one.
  EXPECT_EQ(F_OrdemRecebimento->Name(), "F_OrdemRecebimento_1");
  EXPECT_EQ(FormulariosDaLista(), 2) << "closing hides; the forms stay until the library is unloaded";
  EXPECT_TRUE(script.Dialogs().empty());
  // FreeObject nulls the pointer it is given, so the hidden first form is freed separately after.
  FreeObject(F_OrdemRecebimento);
  EXPECT_EQ(F_OrdemRecebimento, nullptr);
  FreeObject(primeiro);
}

} // namespace
