// The items of a receiving order on the detail form: the insert defaults taken from the order, the ordered
// checks before a programmed item or an entry form is posted, the header taking an item's destination, and
// an item committed on its own while the header stays in edit.

#include "detalhe_fixture.h"
#include "linhas.h"

#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/sys/datetime.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbctrls.h"
#include "platform/vcl/input.h"
#include "receiving/detail/U_OrdemRecebimentoDetalheItemProgramado.h"
#include "receiving/detail/U_OrdemRecebimentoDetalheItensSql.h"

#include <gmock/gmock.h>

#include <functional>

using namespace kelda;
using namespace kelda::testing_receiving;

namespace {

using D = TF_OrdemRecebimentoDetalhe;

// Boa Vista's slaughter order 502 by the scale, with its two programmed cuts (the half carcass by scale with its
// label and hook rack, the hindquarter for the boning room's production order 701) and an entry form; the internal
// move 515 without a warehouse.
class Itens : public DetalheAberto {
public:
  Itens() : DetalheAberto(Semente::Base) {
    Insere(session, LinhaOrdemAbate{});
    InsereCortesAbate(session);
    InsereFormaEntradaAbate(session);
    Insere(session, LinhaMovimentoInterno{});
  }
  TQuery& Programados() { return *detalhe->Q_RecepcaoItemProgramado; }
  TQuery& Formas() { return *detalhe->Q_RecepcaoFormaEntrada; }
  void Define(TQuery& q, const char* campo, const Variant& valor) { q.FieldByName(campo)->SetValue(valor); }
  // A programmed item of order 502 (a purchase by scale into warehouse 10) that passes every check: the
  // pork rib (received by scale, no label) into the cold-store destination 1 of that warehouse.
  void ItemValido() {
    Programados().Insert();
    Define(Programados(), "SEQUENCIAL_PRODUTO", Variant(3));
    Define(Programados(), "CODIGO_PRODUTO", Variant("2001"));
    Define(Programados(), "FORMA_RECEBIMENTO", Variant("BA"));
    Define(Programados(), "CODIGO_DESTINO", Variant(1));
    Define(Programados(), "ID_DESTINO_RECEPCAO_PRODUTO", Variant(1));
    Define(Programados(), "TIPO_ESTOQUE", Variant("E"));
  }
};

// Moves the order's date forward by 0.75 of a day so it carries a time part; this is what gives
// the DateOf check below its meaning. A midnight reception date becomes 18:00 of the same day, and
// the new item must still take only the day. The pallet fields are set to non-default values so
// that copying them can be seen.
TEST_F(Itens, NewRowsTakeTheOrdersEntryFormWarehouseAndPalletAndZeroFlags) {
  Run("UPDATE KELDA_VEN.RECEPCAO_PRODUTO SET PALETIZAR = 1, TIPO_PALLET = 'M', ID_MODELO_PALLET = 2, "
      "DATA_RECEPCAO = DATA_RECEPCAO + 0.75 WHERE ID_RECEPCAO_PRODUTO = 502");
  // The order is opened after the UPDATE, so the header the defaults come from already holds the
  // changed pallet fields and date.
  Abre(502);
  Programados().Insert();
  TQuery& item = Programados();
  // Only a lower bound is checked. New keys must stay clear of the seeded item ids, such as item 1
  // of order 502, whatever exact value the id source hands out.
  EXPECT_GE(item.FieldByName("ID_RECEPCAO_ITEM_PROGRAMADO")->AsInteger(), 1000);
  EXPECT_EQ(item.FieldByName("ID_RECEPCAO_PRODUTO")->AsInteger(), 502);
  // The entry form and its description are copied from the order's header ("B" on 502), not looked
  // up from the product.
  EXPECT_EQ(item.FieldByName("FORMA_ENTRADA")->AsString(), "B");
  EXPECT_EQ(item.FieldByName("DESCRICAO_FORMA_ENTRADA")->AsString(), "Balança");
  EXPECT_EQ(item.FieldByName("PALETIZAR")->AsInteger(), 1);
  EXPECT_EQ(item.FieldByName("TIPO_PALLET")->AsString(), "M");
  EXPECT_EQ(item.FieldByName("ID_MODELO_PALLET")->AsInteger(), 2);
  EXPECT_EQ(item.FieldByName("CODIGO_ALMOXARIFADO")->AsInteger(), 10);
  EXPECT_EQ(item.FieldByName("NOME_ALMOXARIFADO")->AsString(), "Câmara de Recepção");
  const TDateTime ordem = Lista().FieldByName("DATA_RECEPCAO")->AsDateTime();
  EXPECT_EQ(item.FieldByName("DATA_RECEPCAO")->AsDateTime(), DateOf(ordem)) << "the date without its time";
  // The flags are compared as the string "0", so a null default (which reads as "") fails the
  // check. The insert must write zeros, not leave the fields empty.
  for (const char* zero : {"PROGRAMA_QUANTIDADE", "IMPRIMIR_ETIQUETA", "GANCHEIRA", "IGNORAR_PESO_PADRAO",
                           "IMPRIMIR_ETIQUETA_PRODUTO", "PALETIZACAO_OBRIGATORIA"})
    EXPECT_EQ(item.FieldByName(zero)->AsString(), "0") << zero;
  // Cancels the programmed item before the entry-form insert, so only one dataset is in insert at
  // a time and nothing of this row is posted.
  item.Cancel();

  Formas().Insert();
  TQuery& forma = Formas();
  EXPECT_GE(forma.FieldByName("ID_RECEPCAO_FORMA_ENTRADA")->AsInteger(), 1000);
  // Each field is compared with the header's own value rather than a constant. PALETIZAR must
  // therefore read "1", because the UPDATE above set it on order 502.
  for (const char* campo : {"ID_RECEPCAO_PRODUTO", "FORMA_ENTRADA", "PALETIZAR", "CODIGO_ALMOXARIFADO"})
    EXPECT_EQ(forma.FieldByName(campo)->AsString(), Lista().FieldByName(campo)->AsString()) << campo;
  for (const char* zero : {"PROGRAMA_QUANTIDADE", "IMPRIMIR_ETIQUETA", "GANCHEIRA"})
    EXPECT_EQ(forma.FieldByName(zero)->AsString(), "0") << zero;
  // A new entry form has no production order. The entry-form test later shows that one becomes
  // required only once TIPO_ESTOQUE is "P".
  EXPECT_TRUE(forma.FieldByName("ID_TABELA_PCP")->IsNull());
}

// One check before post: what the row (and the order) is given, and the message that refuses it ("" passes).
struct CasoVerificacao {
  const char* Nome;
  // Runs after ItemValido on a fresh insert of order 502. It only has to break, or keep within,
  // the one rule its case is about.
  std::function<void(Itens&)> Prepara;
  // An empty message means the post must succeed without any dialog. Any other text is the refusal
  // expected to be answered.
  const char* Mensagem;
};

// Each case reopens order 502, builds the valid item, applies its change and posts. The table is
// written in the order the form checks run: every case keeps the earlier rules satisfied, so the
// first rule it breaks is the one whose message is expected.
TEST_F(Itens, ProgrammedItemChecksRunInOrderWithTheirMessages) {
  using T = Itens;
  // Captures the field name and value by copy. Each closure then keeps its own pair after define
  // returns, and the string literal the name points at lives for the whole program.
  auto define = [](const char* campo, Variant valor) {
    return [campo, valor](T& t) { t.Define(t.Programados(), campo, valor); };
  };
  // Runs a, then b. When both write the same field the later value wins, and nesting e three deep
  // builds the three-step cases below.
  auto e = [](std::function<void(T&)> a, std::function<void(T&)> b) {
    return [a, b](T& t) {
      a(t);
      b(t);
    };
  };
  // Product sequence 7 (code 1003) is the product these cases use to trigger the automatic
  // standard-weight rule. Two cases share it: one posting by scale and one by hand.
  const auto automatico = e(define("CODIGO_PRODUTO", Variant("1003")), define("SEQUENCIAL_PRODUTO", Variant(7)));
  // Worked example: "programmed quantity without production order" sets the quantity flag and a
  // quantity of 10. It passes the missing and zero quantity rules and is refused by the
  // production-order rule that comes after them.
  const CasoVerificacao casos[] = {
      {"a valid item", [](T&) {}, ""},
      {"no product", define("SEQUENCIAL_PRODUTO", Variant::Null()),
       "O campo Produto é obrigatório. Por favor, verifique!"},
      {"automatic standard weight by scale on a purchase", e(automatico, define("FORMA_RECEBIMENTO", Variant("BA"))),
       "Esse produto está configurado como Peso Padrão Automático. Não é permitido fazer a entrada com uma forma "
       "diferente de Peso Padrão!"},
      {"automatic standard weight by hand passes that rule",
       e(automatico, e(define("FORMA_ENTRADA", Variant("M")), define("FORMA_RECEBIMENTO", Variant::Null()))), ""},
      {"standard-weight entry of a product that is not automatic", define("FORMA_ENTRADA", Variant("P")),
       "Este Produto não está marcado como Peso Padrão Automático!"},
      {"no warehouse", define("CODIGO_ALMOXARIFADO", Variant::Null()),
       "O campo Almoxarifado é obrigatório. Por favor, verifique!"},
      {"no destination", define("CODIGO_DESTINO", Variant::Null()),
       "O campo Destino é obrigatório. Por favor, verifique!"},
      {"production destination without an order", define("TIPO_ESTOQUE", Variant("P")),
       "O campo Ordem Produção deve ser informado. Por favor, verifique!"},
      {"programmed quantity missing", define("PROGRAMA_QUANTIDADE", Variant(1)),
       "O campo Quantidade Programada deve ser informado. Por favor, verifique!"},
      {"programmed quantity zero",
       e(define("PROGRAMA_QUANTIDADE", Variant(1)), define("QUANTIDADE_PROGRAMADA", Variant(0))),
       "O campo Quantidade Programada deve ser maior que 0 (Zero). Por favor, verifique!"},
      {"programmed quantity without production order",
       e(define("PROGRAMA_QUANTIDADE", Variant(1)), define("QUANTIDADE_PROGRAMADA", Variant(10))),
       "O campo Ordem Produção deve ser informado. Por favor, verifique!"},
      {"hook rack without quantity", define("GANCHEIRA", Variant(1)),
       "O campo Quantidade Gancheira deve ser informado. Por favor, verifique!"},
      {"hook rack quantity zero", e(define("GANCHEIRA", Variant(1)), define("QUANTIDADE_GANCHEIRA", Variant(0))),
       "O campo Quantidade Gancheira deve ser maior que 0 (Zero). Por favor, verifique!"},
      {"no reception date", define("DATA_RECEPCAO", Variant::Null()),
       "O campo Data Recepção é obrigatório. Por favor, verifique!"},
      {"a reception date the clerk typed, however old", define("DATA_RECEPCAO", Variant(EncodeDate(1899, 1, 1))), ""},
      {"individual label not by reader", define("FORMA_RECEBIMENTO", Variant("EI")),
       "O produto está marcado como Forma Entrada \"Etiqueta Individual\". É obrigatório marcar a Forma de Entrada "
       "como \"Leitor\"!"},
      {"individual label by reader",
       e(define("FORMA_RECEBIMENTO", Variant("EI")), define("FORMA_ENTRADA", Variant("L"))), ""},
      {"scale product by reader", define("FORMA_ENTRADA", Variant("L")),
       "O produto está marcado como Forma Entrada \"Balança\". É obrigatório marcar a Forma de Entrada como "
       "\"Balança\"!"},
      {"no label not by hand", define("FORMA_RECEBIMENTO", Variant("SE")),
       "O produto está marcado como Forma Entrada \"Sem Etiqueta\". É obrigatório marcar a Forma de Entrada como "
       "\"Manual\"!"},
      {"no label on a palletised order",
       e(e(define("FORMA_RECEBIMENTO", Variant("SE")), define("FORMA_ENTRADA", Variant("M"))),
         [](T& t) { t.Lista().FieldByName("PALETIZAR")->SetAsInteger(1); }),
       "A Ordem de Recebimento não pode estar marcado \"Paletizar\"!"},
      {"batch label not by hand", define("FORMA_RECEBIMENTO", Variant("EL")),
       "O produto está marcado como Forma Entrada \"Etiqueta Lote\". É obrigatório marcar a Forma de Entrada como "
       "\"Manual\"!"},
      {"batch label with mandatory palletising, item not palletised",
       e(e(define("FORMA_RECEBIMENTO", Variant("EL")), define("FORMA_ENTRADA", Variant("M"))),
         define("PALETIZACAO_OBRIGATORIA", Variant(1))),
       "O produto está marcado como Forma Entrada \"Paletização Obrigatória\". É obrigatório marcar \"Paletizar\" na "
       "Ordem de Recebimento!"},
      {"pallet label not by hand", define("FORMA_RECEBIMENTO", Variant("EP")),
       "O produto está marcado como Forma Entrada \"Etiqueta Pallet\". É obrigatório marcar a Forma de Entrada como "
       "\"Manual\"!"},
      {"pallet label, item not palletised",
       e(define("FORMA_RECEBIMENTO", Variant("EP")), define("FORMA_ENTRADA", Variant("M"))),
       "O produto está marcado como Forma Entrada \"Etiqueta Pallet\". É obrigatório marcar \"Paletizar\" na Ordem de "
       "Recebimento!"},
      {"pallet label, item palletised",
       e(e(define("FORMA_RECEBIMENTO", Variant("EP")), define("FORMA_ENTRADA", Variant("M"))),
         define("PALETIZAR", Variant(1))),
       ""},
      {"a product that asks for its label, label not ticked",
       e(define("SEQUENCIAL_PRODUTO", Variant(5)), define("CODIGO_PRODUTO", Variant("3001"))),
       "O produto está marcado para \"Imprimir a Etiqueta\". É obrigatório marcar \"Imprimir Etiqueta do Produto\"!"},
      {"a product that asks for its label, label ticked",
       e(e(define("SEQUENCIAL_PRODUTO", Variant(5)), define("CODIGO_PRODUTO", Variant("3001"))),
         define("IMPRIMIR_ETIQUETA", Variant(1))),
       ""},
      {"destination of another warehouse", define("CODIGO_DESTINO", Variant(4)),
       "Destino informado não confere com o Almoxarifado da Ordem de Recebimento!"},
      {"destination whose address has no warehouse", define("CODIGO_DESTINO", Variant(2)), ""},
      {"order without a default warehouse skips the warehouse rule",
       e(define("CODIGO_DESTINO", Variant(4)), [](T& t) { t.Lista().FieldByName("CODIGO_ALMOXARIFADO")->Clear(); }),
       ""},
  };
  // Destination 4 lies in warehouse 11; destination 2 gets an address of no warehouse.
  Run("INSERT INTO KELDA_MAT.ENDERECO_ALMOXARIFADO (ID_ENDERECO_ALMOXARIFADO, CODIGO_ALMOXARIFADO, DESCRICAO) "
      "VALUES (1003, NULL, 'Doca sem almoxarifado')");
  // Points destination 2 at the new address 1003, whose warehouse is null. The case "destination
  // whose address has no warehouse" relies on this to pass the warehouse-match rule.
  Run("UPDATE KELDA_VEN.DESTINO_RECEPCAO_PRODUTO SET ID_ENDERECO_ALMOXARIFADO = 1003 WHERE CODIGO_DESTINO = 2");
  for (const CasoVerificacao& caso : casos) {
    SCOPED_TRACE(caso.Nome);
    // Reopening for every case drops header changes a previous case made, such as PALETIZAR set to
    // 1 or a cleared default warehouse, so each case starts from the same order.
    Abre(502);
    ItemValido();
    caso.Prepara(*this);
    // Counts the dialogs so far. A case that must pass can then prove no dialog appeared at all,
    // not even one that does not block the post.
    const std::size_t antes = script.Dialogs().size();
    if (*caso.Mensagem == '\0') {
      EXPECT_NO_THROW(Programados().Post());
      EXPECT_EQ(script.Dialogs().size(), antes) << UltimaMensagem();
    } else {
      // Queues an OK for the dialog expected to carry this text. The refusal then ends the post
      // with EAbort, and the row stays in insert.
      script.Answer(mrOk, caso.Mensagem);
      EXPECT_THROW(Programados().Post(), EAbort);
      EXPECT_EQ(Programados().State(), dsInsert) << "the row stays in its editor";
    }
    // Discards whatever a passing case posted into the item dataset, then leaves the header's
    // edit. Nothing from one case reaches the next or the database.
    Programados().CancelUpdates();
    Lista().Cancel();
  }
}

// Checks that the automatic standard-weight rule fires only when the item's product is changed,
// not on every post of an existing item.
TEST_F(Itens, TheStandardWeightRuleJudgesOnlyANewProduct) {
  // Item 1 of 502 is the half carcass by scale; the product becomes automatic standard weight afterwards.
  Run("UPDATE KELDA_VEN.PRODUTO SET PERMITE_PESO_PADRAO = 1, TIPO_PESO_PADRAO = 'A' WHERE SEQUENCIAL_PRODUTO = 5");
  Abre(502);
  ASSERT_TRUE(Programados().Locate("ID_RECEPCAO_ITEM_PROGRAMADO", Variant(1)));
  Programados().Edit();
  // Changes a field other than the product, so the later post shows the rule leaving an unchanged
  // product alone.
  Programados().FieldByName("QUANTIDADE_GANCHEIRA")->SetAsInteger(3);
  EXPECT_NO_THROW(Programados().Post()) << "its product did not change";
  Programados().Edit();
  // Both product fields are changed together, as ItemValido does. Putting a different product on
  // the row is what makes the rule judge it.
  Define(Programados(), "CODIGO_PRODUTO", Variant("1003"));
  Define(Programados(), "SEQUENCIAL_PRODUTO", Variant(7));
  // Only the first sentence of the refusal is given here.
  script.Answer(mrOk, "Esse produto está configurado como Peso Padrão Automático.");
  EXPECT_THROW(Programados().Post(), EAbort);
  // After the refusal the row's product fields are cleared, while the row stays in its editor.
  EXPECT_TRUE(Programados().FieldByName("SEQUENCIAL_PRODUTO")->IsNull()) << "the product must be entered again";
  EXPECT_TRUE(Programados().FieldByName("DESCRICAO_PRODUTO")->IsNull());
  // The refusal is shown as a warning.
  EXPECT_EQ(script.Dialogs().back().Type, mtWarning);
}

// ConsultaDestino is queried directly, with the third argument choosing the view over the table.
TEST_F(Itens, DestinationCheckUsesTheBrcViewAndTheCancellationFilter) {
  // Type I reads the BRC view (stock destinations only): a production destination found in the table is not
  // there, so it counts as having no warehouse; the same code on a purchase finds the table's row.
  Run("INSERT INTO KELDA_MAT.ENDERECO_ALMOXARIFADO (ID_ENDERECO_ALMOXARIFADO, CODIGO_ALMOXARIFADO, DESCRICAO) "
      "VALUES (1004, 20, 'Doca Estrela')");
  // Destination 2 now lies in warehouse 20 through address 1004. The purchase lookup in the table
  // can then be told apart from the view lookup for the same code.
  Run("UPDATE KELDA_VEN.DESTINO_RECEPCAO_PRODUTO SET ID_ENDERECO_ALMOXARIFADO = 1004 WHERE CODIGO_DESTINO = 2");
  const auto destino = [](const char* tipo, int codigo, bool visao) {
    auto q = ordem_recebimento_detalhe::ConsultaDestino(Variant(tipo), Variant(codigo), visao, true);
    // A lookup that finds no row becomes -1. This keeps "not found" apart from every warehouse
    // code used here (10 and 20).
    return q->IsEmpty() ? -1 : q->FieldByName("codigo_almoxarifado")->AsInteger();
  };
  EXPECT_EQ(destino("C", 2, false), 20);
  EXPECT_EQ(destino("I", 2, true), -1) << "the view has stock destinations only";
  EXPECT_EQ(destino("I", 1, true), 10);
  // Type N: only destinations that do not update stock; inactive ones never.
  EXPECT_EQ(destino("N", 1, false), -1);
  EXPECT_EQ(destino("N", 3, false), 10);
  // Destination 5 is inactive, so even a purchase lookup in the table finds nothing.
  EXPECT_EQ(destino("C", 5, false), -1) << "inactive";
  // An empty type finds destination 1 in warehouse 10, the same row a purchase gets.
  EXPECT_EQ(destino("", 1, false), 10) << "no type reads as a purchase";
}

TEST_F(Itens, EntryFormChecksAndTheHeaderTakingItsDestinationOnlyWhileEdited) {
  // Clears the header's destination, so the asserts below can see whether an entry form or an item
  // writes one into it.
  Run("UPDATE KELDA_VEN.RECEPCAO_PRODUTO SET ID_DESTINO_RECEPCAO_PRODUTO = NULL WHERE ID_RECEPCAO_PRODUTO = 502");
  Abre(502);
  Formas().Insert();
  script.Answer(mrOk, "O campo Destino é obrigatório. Por favor, verifique!");
  // The entry form is checked when it is posted. Each refusal leaves the row in insert, so the
  // next fields are set on the same row.
  EXPECT_THROW(Formas().Post(), EAbort);
  Define(Formas(), "CODIGO_DESTINO", Variant(2));
  Define(Formas(), "ID_DESTINO_RECEPCAO_PRODUTO", Variant(2));
  // A production stock type makes a production order required. 701 is the boning room's production
  // order seeded by the fixture.
  Define(Formas(), "TIPO_ESTOQUE", Variant("P"));
  script.Answer(mrOk, "O campo Ordem Produção deve ser informado. Por favor, verifique!");
  EXPECT_THROW(Formas().Post(), EAbort);
  Define(Formas(), "ID_TABELA_PCP", Variant(701));
  Formas().Post();
  EXPECT_EQ(Lista().FieldByName("ID_DESTINO_RECEPCAO_PRODUTO")->AsInteger(), 2) << "the header is in edit";
  // Discards the posted entry form before the header leaves edit below.
  Formas().CancelUpdates();

  // With the header in browse an entry form leaves it alone; a programmed item still gives its destination.
  Lista().Cancel();
  ASSERT_EQ(Lista().State(), dsBrowse);
  Formas().Insert();
  Define(Formas(), "CODIGO_DESTINO", Variant(1));
  Define(Formas(), "ID_DESTINO_RECEPCAO_PRODUTO", Variant(1));
  // Posted while the header is in browse. The asserts below show the header neither enters edit
  // nor gets the entry form's destination.
  Formas().Post();
  EXPECT_EQ(Lista().State(), dsBrowse);
  EXPECT_TRUE(Lista().FieldByName("ID_DESTINO_RECEPCAO_PRODUTO")->IsNull());
  // ItemValido gives destination 1. Its post writes that destination into the header even though
  // the header is in browse.
  ItemValido();
  Programados().Post();
  EXPECT_EQ(Lista().FieldByName("ID_DESTINO_RECEPCAO_PRODUTO")->AsInteger(), 1);
}

TEST_F(Itens, DeletingAsksThenCommitsAndTheButtonsFollowTheRows) {
  D& d = Abre(502);
  // The fixture's two programmed cuts of order 502.
  ASSERT_EQ(Programados().RecordCount(), 2);
  // Answering No must leave both rows. The count reads the table itself, not the dataset.
  script.Answer(mrNo, "Deseja excluir registro?");
  input::Click(d.Btn_ExcluirItensProgramados);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM KELDA_VEN.RECEPCAO_ITEM_PROGRAMADO WHERE ID_RECEPCAO_PRODUTO = 502"), 2);
  // One click per row, each confirmed. The count of 0 in the table shows every delete was
  // committed while the header stayed in edit.
  for (int i = 0; i < 2; ++i) {
    script.Answer(mrYes, "Deseja excluir registro?");
    input::Click(d.Btn_ExcluirItensProgramados);
  }
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM KELDA_VEN.RECEPCAO_ITEM_PROGRAMADO WHERE ID_RECEPCAO_PRODUTO = 502"), 0);
  // With no item left, the edit, delete and pallet buttons of both tabs must be off.
  for (TSpeedButton* b : {d.Btn_ExcluirItensProgramados, d.Btn_ExcluirItensProgramadosDev,
                          d.Btn_ModificaItensProgramados, d.Btn_ModificaItensProgramadosDev, d.btnGerarPallets})
    EXPECT_FALSE(b->Enabled()) << b->Name();
  EXPECT_TRUE(d.btnImportarItens->Enabled()) << "items may be imported again";
  EXPECT_TRUE(d.btnImportarItensDev->Enabled());
  EXPECT_EQ(Lista().State(), dsEdit) << "the header is not saved by a delete";

  // The entry form: deleted through its handler (the group is hidden on this plant's form).
  script.Answer(mrYes, "Deseja excluir registro?");
  // The count read from the table shows this delete was committed as well.
  d.Btn_ExcluirItensNaoProgramadosClick(d.Btn_ExcluirItensNaoProgramados);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM KELDA_VEN.RECEPCAO_FORMA_ENTRADA WHERE ID_RECEPCAO_PRODUTO = 502"), 0);
  EXPECT_FALSE(d.Btn_ModificaItensNaoProgramadosDev->Enabled());
  EXPECT_FALSE(d.Btn_ExcluirItensNaoProgramados->Enabled());

  // "Permitir receber produtos não programados" switches the entry-form buttons of both tabs.
  d.ChkRecepcaoFormaEntradaDevClick(d.ChkRecepcaoFormaEntradaDev);
  EXPECT_EQ(d.Btn_AdicionaItensNaoProgramados->Enabled(), d.ChkRecepcaoFormaEntradaDev->Checked());
  // A double click on an empty list opens nothing.
  d.View_ItensProgramadosDblClick(nullptr);
  EXPECT_TRUE(script.ModalForms().empty() || script.ModalForms().back() != "TF_OrdemRecebimentoDetalheItemProgramado");
}

TEST_F(Itens, AddingWithoutADefaultWarehouseIsRefused) {
  // Order 515 is the internal move seeded without a default warehouse.
  D& d = Abre(515);
  ASSERT_TRUE(Lista().FieldByName("CODIGO_ALMOXARIFADO")->IsNull());
  // The expected text is given exactly as shown, trailing space included.
  script.Answer(mrOk, "Atenção! Informe o Almoxarifado Padrão! ");
  input::Click(d.Btn_AdicionaItensProgramados);
  EXPECT_TRUE(script.ModalForms().empty() || script.ModalForms().back() != "TF_OrdemRecebimentoDetalheItemProgramado");
  EXPECT_EQ(script.Dialogs().back().Type, mtWarning);
}

} // namespace
