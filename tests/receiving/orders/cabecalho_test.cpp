/*
 * Checks the header rules of the reception order detail form. The fixture seeds orders of several
 * kinds, opens the detail form on the list's own main table and starts from lenient company
 * parameters. Table-driven cases move to an order, tighten parameters, change header fields and
 * post. Each case expects either a refusal, with its dialog type, focused control and tab page, or
 * a clean save and the fields that saving clears. Further tests cover the entry-consistency
 * lookup, production batches that hold back a cancelled invoice, the NF-e key check and the
 * defaults of a new order, including its warehouse.
 */
#include "linhas.h"
#include "receiving_fixture.h"

#include "platform/sys/datetime.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/format.h"
#include "platform/vcl/comctrls.h"
#include "platform/vcl/dbctrls.h"

#include <gmock/gmock.h>

#include <functional>

using namespace kelda;
using namespace kelda::testing_receiving;
using ::testing::HasSubstr;

namespace {

// The list with its detail form open on the current order, its controls able to take the focus. Serra Alta's
// palletised purchase 501 of its NF-e 45871 and its closed 504 of 45870; Carnes do Sul's closed NF-e 88000; Serra
// Gaúcha's return 508 with its returns record of bulletin 31; the cancelled NF-e 120454's order 510 (the invoice of
// the sale 5002, with a programmed item of contrafilé, whose palletising is mandatory); Pampa's BRC purchase 511 of
// its order 2026/15; the branch's transfer 512 with its expected box; the shipment 514 without carrier and the
// internal move 515 without warehouse; and the boning room's production order 701.
class Cabecalho : public ListaOrdens {
public:
  // The rows are seeded in the constructor on top of the Base seed, so they are in place before
  // SetUp opens the form. Each Insere or Run builds on rows inserted before it.
  Cabecalho() : ListaOrdens(Semente::Base) {
    const std::string chave501 = "43261256789012000143550010000458711104587122";
    Insere(session, LinhaCompraNfe45871{.paletizar = true});
    Insere(session, LinhaNotaEntrada{.sequencial = 801, .nota = 45871, .fornecedor = 201, .chave = chave501});
    Insere(session, LinhaOrdem{.id = 504, .nota = 45870, .liberada = true, .encerrada = true, .dias = 5});
    Insere(session, LinhaNotaEntrada{.sequencial = 802, .nota = 45870, .fornecedor = 201, .dias = 5});
    Insere(session, LinhaNotaEntrada{.sequencial = 804, .nota = 88000, .fornecedor = 202, .dias = 12, .fechada = true});
    Insere(session, LinhaDevolucaoAberta{});
    InserePedidosVenda(session, {5001, 5002});
    // Inserted after the sales so that bulletin 31 can name sale 5001 as its SEQUENCIAL_PEDIDO.
    Run("INSERT INTO KELDA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, CODIGO_EMPRESA, DATA, "
        "SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, OPERACAO, GERA_RECEPCAO_FISICA) VALUES (31, 1, TRUNC(SYSDATE) - 2, 5001, "
        "101, 'P', 1)");
    // This row is order 508's returns record: ID_RECEPCAO_PRODUTO 508 ties bulletin 31 to the
    // return order.
    Run("INSERT INTO KELDA_VEN.LOTE_DEVOLUCAO (ID_LOTE_DEVOLUCAO, DATA, ID_BOLETIM_OCORRENCIA_DEV, CODIGO_CLIENTE, "
        "CODIGO_MOTORISTA, SEQUENCIAL_TRANSPORTADORA, CODIGO_VEICULO, PLACA_VEICULO, ID_RECEPCAO_PRODUTO, "
        "GERADO_AUTOMATICAMENTE) VALUES (1, TRUNC(SYSDATE) - 1, 31, 101, 501, 1, 7, 'IKS4B21', 508, 0)");
    Insere(session, LinhaOrdemNotaCancelada{});
    // A programmed item on order 510; the last refusal case expects it to stop palletising from
    // being switched off on that order.
    Insere(session, LinhaItemProgramado{.id = 6, .ordem = 510, .produto = 2, .destino = 3, .dias = 3});
    Insere(session, LinhaNotaSaidaCancelada{});
    Insere(session, LinhaOrdemCompraBrc{});
    InsereOrdemCompra15(session);
    // Order 512 is of type "E" from entity 2. The expected box inserted next is the one its
    // consistency lookup finds.
    Insere(session, LinhaOrdem{.id = 512,
                               .entidade = 2,
                               .nota = 120460,
                               .layout = 0,
                               .tipo = "E",
                               .origem = "A",
                               .chave = "43261212345678000276550010001204601401204607"});
    // The expected box matches order 512: company 2 to company 1, and document 120460 equal to the
    // order's note. Deleting it makes that lookup fail.
    Run("INSERT INTO KELDA_VEN.CONSISTENCIA_ITEM_RECEPCAO (ID_CONSISTENCIA_ITEM_RECEPCAO, CODIGO_EMPRESA_ORIGEM, "
        "CODIGO_EMPRESA_DESTINO, SEQUENCIAL_ROMANEIO, NUMERO_CAIXA, DATA_PRODUCAO, DATA_IMPRESSA, SEQUENCIAL_PRODUTO, "
        "PESO, TIPO_MOVIMENTO, ESPECIE_MOVIMENTO, QUANTIDADE, DATA_VALIDADE, NUMERO_DOCUMENTO, NUMERO_NOTA_SAIDA, "
        "SERIE, CODIGO_SIF) VALUES (5, 2, 1, 1, '4321000001', TRUNC(SYSDATE) - 1, TRUNC(SYSDATE) - 1, 3, 18.2, 101, "
        "'REC', 1, TRUNC(SYSDATE) + 89, 120460, 120460, 1, '4321')");
    Insere(session, LinhaRemessaSemTransportadora{});
    Insere(session, LinhaMovimentoInterno{});
    // Production order 701, which a batch of the cancelled invoice's sale points at in
    // ProductionBatchesOfTheCancelledInvoiceMustBeClosedFirst.
    Run("INSERT INTO KELDA_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, DESCRICAO) VALUES (701, 1, "
        "'OP DESOSSA TRASEIRO')");
  }
  // The lenient parameters are written before the detail form is created, so the form opens under
  // them.
  void SetUp() override {
    ListaOrdens::SetUp();
    // The company asks for nothing beyond the fields every order needs; each case switches on what it checks.
    Parametros("SOLICITA_PLACA_RECEPCAO = 0, OBRIG_INF_TRANSP_RECEPCAO = 0, PERMIT_LIBERAR_OR_SEM_CHAVE_NF = 1, "
               "OBRIGATORIO_ORDEM_COMPRA = 0, UTILIZA_ALMOX_PADRAO_RECEPCAO = 0");
    // The list form owns the detail. Sharing MainTable makes every field the cases set through
    // Lista() appear in the detail's controls.
    F_OrdemRecebimentoDetalhe = Create<TF_OrdemRecebimentoDetalhe>(form, *form);
    detalhe = F_OrdemRecebimentoDetalhe;
    detalhe->MainTable = form->MainTable;
    detalhe->Show();
    // Showing a finished-product order puts its header into editing; the cases edit the rows themselves.
    if (Lista().State() != dsBrowse)
      Lista().Cancel();
  }
  // The detail is freed first, while the list form that owns it still exists.
  void TearDown() override {
    FreeObject(F_OrdemRecebimentoDetalhe);
    ListaOrdens::TearDown();
  }

  // Changes the company's reception parameters and rereads them.
  void Parametros(const std::string& sets) {
    // The caller passes comma-separated assignments, which are pasted into the SET clause
    // unchanged. Closing and reopening Q_Parametros makes the form read the new values.
    Run("UPDATE KELDA_VEN.PARAMETROS SET " + sets + " WHERE CODIGO_EMPRESA = 1");
    form->Q_Parametros->Close();
    form->Q_Parametros->Open();
  }
  // Writes to the current record of the list, so the dataset must already be in edit or insert.
  void Define(const char* campo, const Variant& valor) { Lista().FieldByName(campo)->SetValue(valor); }

  // The same form as F_OrdemRecebimentoDetalhe, kept on the fixture so that the case lambdas,
  // which receive only the fixture, can reach it.
  TF_OrdemRecebimentoDetalhe* detalhe = nullptr;
};

using AjusteCabecalho = std::function<void(Cabecalho&)>;

// One refused post. Mensagem is the text the queued answer waits for: "data da nota" gives only
// the start of the message, up to the date. A null Altera posts the order unchanged. A null Foco
// or Aba leaves the focus or the tab unchecked.
struct CasoRecusa {
  const char* Nome;
  int Ordem;
  const char* Parametros; // the company's parameters switched on, or null
  AjusteCabecalho Altera;
  const char* Mensagem;
  TMsgDlgType Tipo;
  TWinControl* (*Foco)(TF_OrdemRecebimentoDetalhe&);
  TTabSheet* TF_OrdemRecebimentoDetalhe::*Aba;
};

using D = TF_OrdemRecebimentoDetalhe;

// Captures the name pointer, so it must outlive the lambda; every call passes a string literal.
AjusteCabecalho Muda(const char* nome, Variant valor) {
  return [nome, valor](Cabecalho& t) { t.Lista().FieldByName(nome)->SetValue(valor); };
}
// Sets the fields in the order listed, which matters where one field's change reacts to another.
AjusteCabecalho Mudam(std::vector<std::pair<const char*, Variant>> valores) {
  return [valores](Cabecalho& t) {
    for (const auto& [nome, valor] : valores)
      t.Lista().FieldByName(nome)->SetValue(valor);
  };
}

// The entity typed by hand: the order's NF-e key cleared, which leaves the entity edit open to typing.
AjusteCabecalho DigitaEntidade(Variant codigo) {
  // The enabling call comes after the key is cleared so that it sees the empty key. The code is
  // written after that, once the edit is open.
  return [codigo](Cabecalho& t) {
    t.Lista().FieldByName("CHAVE_ACESSO_NFE")->Clear();
    t.detalhe->HabilitaChaveAcessoEntidade();
    t.Lista().FieldByName("CODIGO_ENTIDADE")->SetValue(codigo);
  };
}

// Turns a pointer to a control member of the detail form into a plain function, so a table row can
// name the control expected to get the focus.
template <auto Membro> TWinControl* Controle(D& detalhe) {
  return detalhe.*Membro;
}

// Every case runs on the same fixture, and the loop undoes each case's parameters, changes and BRC
// setting before the next one.
TEST_F(Cabecalho, EveryCheckBeforePostWithItsMessageAndFocus) {
  const Variant nulo = Variant::Null();
  // Some rows pair up. With OBRIG_INF_TRANSP_RECEPCAO on, carrier 99 gives "Transportadora
  // inválida" as a warning; with it off, the same 99 gives the inactive-carrier error. A carrier
  // of 0 is refused like a null one, a plate of one space like a missing one, and entity 999 gets
  // the same inactive message as entity 205.
  const CasoRecusa casos[] = {
      {"sem data", 501, nullptr, Muda("DATA_RECEPCAO", nulo),
       "O campo Data Recepção é obrigatório. Por favor, verifique!", mtError, &Controle<&D::DBEdt_DataRecepcao>,
       nullptr},
      {"sem entidade", 501, nullptr, DigitaEntidade(nulo), "O campo entidade é obrigatório. Por favor, verifique!",
       mtError, &Controle<&D::DBEdt_Entidade>, nullptr},
      {"sem documento", 501, "PERMIT_LIBERAR_OR_SEM_CHAVE_NF = 0", Muda("NUMERO_NOTA_ENTRADA", nulo),
       "É necessário informar o número da Chave de Acesso NFe. Por favor, verifique!", mtError,
       &Controle<&D::DBEdt_ChaveAcessoNFe>, nullptr},
      {"nota fechada", 501, "PERMIT_LIBERAR_OR_SEM_CHAVE_NF = 0",
       Mudam({{"NUMERO_NOTA_ENTRADA", Variant(88000)}, {"CODIGO_ENTIDADE", Variant(202)}}),
       "Documento Inválido! Nota Entrada informada já está Fechada. Por favor, verifique!", mtWarning,
       &Controle<&D::DBEdt_ChaveAcessoNFe>, nullptr},
      {"data da nota", 501, "PERMIT_LIBERAR_OR_SEM_CHAVE_NF = 0", Muda("DATA_RECEPCAO", Variant(Date() - 1)),
       "Atenção! A Data Entrada da Nota está diferente da Data da Recepção Física das mercadorias! Nota Entrada no. "
       "45871 com data de entrada: ",
       mtError, &Controle<&D::DBEdt_DataRecepcao>, nullptr},
      {"sem ordem de compra", 501, "OBRIGATORIO_ORDEM_COMPRA = 1", nullptr,
       "A ordem de compra é campo obrigatório. Por favor, verifique!", mtError, &Controle<&D::DBEdt_OrdemCompra>,
       nullptr},
      {"sem almoxarifado", 501, nullptr, Muda("CODIGO_ALMOXARIFADO", nulo),
       "O campo Almoxarifado é obrigatório. Por favor, verifique!", mtError, &Controle<&D::DBEdt_AlmoxarifadoPadrao>,
       &D::TbS_ItensReceber},
      {"sem transportadora", 501, "OBRIG_INF_TRANSP_RECEPCAO = 1", Muda("SEQUENCIAL_TRANSPORTADORA", nulo),
       "ATENÇÃO. É Obrigatório informar a Transportadora. Por favor, verifique!", mtWarning,
       &Controle<&D::DBEdt_Transportadora>, &D::TbSOutrasInformacoes},
      {"transportadora zero", 501, "OBRIG_INF_TRANSP_RECEPCAO = 1", Muda("SEQUENCIAL_TRANSPORTADORA", Variant(0)),
       "ATENÇÃO. É Obrigatório informar a Transportadora. Por favor, verifique!", mtWarning,
       &Controle<&D::DBEdt_Transportadora>, &D::TbSOutrasInformacoes},
      {"transportadora inexistente", 501, "OBRIG_INF_TRANSP_RECEPCAO = 1",
       Muda("SEQUENCIAL_TRANSPORTADORA", Variant(99)), "ATENÇÃO! Transportadora inválida. Por favor, verifique!",
       mtWarning, &Controle<&D::DBEdt_Transportadora>, &D::TbSOutrasInformacoes},
      {"sem placa", 501, "SOLICITA_PLACA_RECEPCAO = 1", Muda("PLACA_VEICULO", Variant(" ")),
       "É necessário informar a Placa Veículo. Por favor, verifique!", mtError, nullptr, &D::TbSOutrasInformacoes},
      {"entidade inativa", 501, nullptr, DigitaEntidade(Variant(205)),
       "Atenção! Essa Entidade encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ", mtError,
       &Controle<&D::DBEdt_Entidade>, nullptr},
      {"entidade inexistente", 501, nullptr, DigitaEntidade(Variant(999)),
       "Atenção! Essa Entidade encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ", mtError,
       &Controle<&D::DBEdt_Entidade>, nullptr},
      {"transportadora inativa", 501, nullptr, Muda("SEQUENCIAL_TRANSPORTADORA", Variant(2)),
       "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ", mtError,
       &Controle<&D::DBEdt_Transportadora>, &D::TbSOutrasInformacoes},
      {"transportadora sem cadastro", 501, nullptr, Muda("SEQUENCIAL_TRANSPORTADORA", Variant(99)),
       "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ", mtError,
       &Controle<&D::DBEdt_Transportadora>, &D::TbSOutrasInformacoes},
      {"entrada sem consistência", 501, nullptr, Muda("TIPO_RECEPCAO", Variant("E")),
       "Documento Inválido! Nota de Entrada não localizada na Consistência de Entrada para a Entidade Informada. Por "
       "favor, verifique!",
       mtWarning, nullptr, nullptr},
      {"rastreabilidade sem SIF", 501, nullptr, Mudam({{"UTILIZA_RASTREABILIDADE_ABATE", Variant(1)}, {"SIF", nulo}}),
       "Atenção: É necessário que seja informado no cadastro do fornecedor o órgão sanitário e seu respectivo número "
       "(Ex. SIF)!",
       mtError, nullptr, &D::TbSRastreabilidade},
      {"abate sem habilitação", 501, nullptr,
       Mudam({{"UTILIZA_RASTREABILIDADE_ABATE", Variant(1)}, {"TIPO_RASTREABILIDADE", Variant("A")}}),
       "O campo Habilitação é obrigatório. Por favor, verifique!", mtError, nullptr, &D::TbSRastreabilidade},
      {"BRC desligada", 511, nullptr,
       [](Cabecalho& t) {
         t.Run("UPDATE KELDA_MAT.PARAMETRO_MATERIAIS SET UTILIZA_NORMATIVA_BRC = 0 WHERE CODIGO_EMPRESA = 1");
         t.form->Q_ParametroMateriais->Close();
         t.form->Q_ParametroMateriais->Open();
       },
       "Atenção! É necessário informar o campo nos Parâmetros Materiais / Normativa BRC campo Utiliza Normativa BRC!",
       mtError, nullptr, nullptr},
      {"fornecedor revogado", 511, nullptr, Muda("CODIGO_ENTIDADE", Variant(201)),
       "Fornecedor não Homologado nas Normativas BRC!", mtWarning, nullptr, nullptr},
      {"BRC sem ordem de compra", 511, nullptr, Muda("NUMERO_ORDEM_COMPRA", nulo),
       "É Necessário informar a Ordem de Compra!", mtWarning, nullptr, nullptr},
      {"pallet sem modelo", 501, nullptr, Muda("ID_MODELO_PALLET", nulo), "É necessário informar o Modelo do Pallet!",
       mtError, nullptr, nullptr},
      {"paletização obrigatória", 510, nullptr, nullptr,
       "Atenção! Não é possível desmarcar \"Paletizar\" porque existem produtos lançados nos \"Ítens Programados\"",
       mtWarning, nullptr, nullptr},
  };
  // SCOPED_TRACE labels any failure with the case's name.
  for (const CasoRecusa& caso : casos) {
    SCOPED_TRACE(caso.Nome);
    Posiciona(caso.Ordem);
    if (caso.Parametros != nullptr)
      Parametros(caso.Parametros);
    // Starts on a tab other than the one expected: the items tab when traceability is expected,
    // and traceability otherwise. A passing tab check then shows that the post itself moved the
    // page.
    detalhe->PageControl1->SetActivePage(caso.Aba == &D::TbSRastreabilidade ? detalhe->TbS_ItensReceber
                                                                            : detalhe->TbSRastreabilidade);
    // Focus goes to a control that no case expects, so the focus check shows that the refused
    // check moved it.
    detalhe->DBLookupComboBox1->SetFocus();
    Lista().Edit();
    if (caso.Altera)
      caso.Altera(*this);
    // The answer is queued before Post, so the dialog it raises is closed with mrOk only if its
    // text matches.
    script.Answer(mrOk, caso.Mensagem);
    // The check raises EAbort after its message, which stops the post without another error
    // dialog.
    EXPECT_THROW(Lista().Post(), EAbort);
    ASSERT_FALSE(script.Dialogs().empty());
    EXPECT_EQ(script.Dialogs().back().Type, caso.Tipo);
    EXPECT_EQ(Lista().State(), dsEdit) << "the record stays in edit";
    if (caso.Foco != nullptr) {
      EXPECT_EQ(detalhe->ActiveControl(), caso.Foco(*detalhe));
    }
    if (caso.Aba != nullptr) {
      EXPECT_EQ(detalhe->PageControl1->ActivePage(), detalhe->*caso.Aba);
    }
    // Cancel throws away the case's changes, so the next case's Posiciona starts from the saved
    // row.
    Lista().Cancel();
    // Only the four parameters that cases switch are reset; UTILIZA_ALMOX_PADRAO_RECEPCAO stays at
    // SetUp's 0 because no case changes it.
    if (caso.Parametros != nullptr)
      Parametros("SOLICITA_PLACA_RECEPCAO = 0, OBRIG_INF_TRANSP_RECEPCAO = 0, PERMIT_LIBERAR_OR_SEM_CHAVE_NF = 1, "
                 "OBRIGATORIO_ORDEM_COMPRA = 0");
    Run("UPDATE KELDA_MAT.PARAMETRO_MATERIAIS SET UTILIZA_NORMATIVA_BRC = 1 WHERE CODIGO_EMPRESA = 1");
    form->Q_ParametroMateriais->Close();
    form->Q_ParametroMateriais->Open();
  }
  // No queued answer left over means each case's expected message was shown.
  EXPECT_EQ(script.PendingAnswers(), 0u);
}

// Every requirement is switched on, yet each case must save silently. Examples: an order-purchase
// year alone, or a number alone, satisfies OBRIGATORIO_ORDEM_COMPRA = 1; a shipment needs no
// carrier or plate; the return 508 saves unchanged.
TEST_F(Cabecalho, WhatEachTypeIsSparedAndWhatSavingClears) {
  Parametros("SOLICITA_PLACA_RECEPCAO = 1, OBRIG_INF_TRANSP_RECEPCAO = 1, PERMIT_LIBERAR_OR_SEM_CHAVE_NF = 0, "
             "OBRIGATORIO_ORDEM_COMPRA = 1");
  struct Caso {
    const char* Nome;
    int Ordem;
    AjusteCabecalho Altera;
  } casos[] = {
      {"ano da ordem de compra basta", 501, Muda("ANO_ORDEM_COMPRA", Variant(2026))},
      {"número da ordem de compra basta", 501, Muda("NUMERO_ORDEM_COMPRA", Variant(15))},
      {"remessa sem transportadora nem placa", 514,
       Mudam({{"SEQUENCIAL_TRANSPORTADORA", Variant::Null()},
              {"PLACA_VEICULO", Variant::Null()},
              {"ANO_ORDEM_COMPRA", Variant(2026)}})},
      {"movimentação interna sem almoxarifado", 515,
       Mudam({{"ANO_ORDEM_COMPRA", Variant(2026)}, {"NUMERO_NOTA_ENTRADA", Variant(9999)}})},
      {"devolução sem documento nem ordem de compra", 508, nullptr},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.Nome);
    Posiciona(caso.Ordem);
    Lista().Edit();
    if (caso.Altera)
      caso.Altera(*this);
    EXPECT_NO_THROW(Lista().Post());
    // On failure, UltimaMensagem prints the dialog that should not have appeared.
    EXPECT_TRUE(script.Dialogs().empty()) << UltimaMensagem();
  }

  // Palletising: a label-read pallet keeps no model; no palletising keeps neither.
  Parametros("SOLICITA_PLACA_RECEPCAO = 0, OBRIG_INF_TRANSP_RECEPCAO = 0, PERMIT_LIBERAR_OR_SEM_CHAVE_NF = 1, "
             "OBRIGATORIO_ORDEM_COMPRA = 0");
  // Back to lenient parameters, so only the palletising rules act on order 501.
  Posiciona(501);
  Lista().Edit();
  // A pallet of type "E" is read from labels, so the post clears the model that 501 was seeded
  // with.
  Define("TIPO_PALLET", Variant("E"));
  Lista().Post();
  EXPECT_TRUE(Lista().FieldByName("ID_MODELO_PALLET")->IsNull());
  EXPECT_EQ(Campo("TIPO_PALLET"), "E");
  Lista().Edit();
  // Switching palletising off with a model set: the post clears both the type and the model. The
  // query below shows the cleared type also reached the stored row.
  Define("PALETIZAR", Variant(0));
  Define("ID_MODELO_PALLET", Variant(1));
  Lista().Post();
  EXPECT_TRUE(Lista().FieldByName("TIPO_PALLET")->IsNull());
  EXPECT_TRUE(Lista().FieldByName("ID_MODELO_PALLET")->IsNull());
  EXPECT_TRUE(Value("SELECT TIPO_PALLET FROM KELDA_VEN.RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO = 501").IsNull());

  // A BRC purchase is always entered by hand; finished-product traceability drops the slaughter data.
  Posiciona(511);
  Lista().Edit();
  // "L" is typed on purpose, to show that the post replaces it with "M" on a BRC order.
  Define("FORMA_ENTRADA", Variant("L"));
  Define("ID_DESTINO_ABATE", Variant(1));
  Lista().Post();
  EXPECT_EQ(Campo("FORMA_ENTRADA"), "M");
  EXPECT_TRUE(Lista().FieldByName("ID_DESTINO_ABATE")->IsNull());
  EXPECT_EQ(Lista().FieldByName("UTILIZA_SEQUENCIA_PECA_BANDA")->AsInteger(), 0);
  EXPECT_TRUE(script.Dialogs().empty()) << UltimaMensagem();
}

// All expected boxes are deleted, so any lookup of 512 would fail. Saving a change to OBSERVACAO
// alone proves that no lookup ran.
TEST_F(Cabecalho, EntryConsistencyIsLookedUpAgainOnlyWhenTheDocumentChanges) {
  // 512 has no expected boxes left: unchanged it saves, a changed series looks again and fails.
  Run("DELETE KELDA_VEN.CONSISTENCIA_ITEM_RECEPCAO");
  Posiciona(512);
  Lista().Edit();
  Define("OBSERVACAO", Variant("Conferido"));
  EXPECT_NO_THROW(Lista().Post());
  // Each pass changes one document field of the saved row. The Cancel at the end restores it, so
  // every refusal comes from that field alone.
  for (const char* campo : {"SERIE", "CODIGO_ENTIDADE", "NUMERO_NOTA_ENTRADA"}) {
    SCOPED_TRACE(campo);
    Lista().Edit();
    Define(campo, campo == std::string("SERIE")             ? Variant("2")
                  : campo == std::string("CODIGO_ENTIDADE") ? Variant(1)
                                                            : Variant(120461));
    script.Answer(mrOk, "Nota de Entrada não localizada na Consistência de Entrada");
    EXPECT_THROW(Lista().Post(), EAbort);
    Lista().Cancel();
  }
}

// A batch that is not released blocks saving cancelled invoice 510. The message names either the
// production order or the entry invoice that holds the batch.
TEST_F(Cabecalho, ProductionBatchesOfTheCancelledInvoiceMustBeClosedFirst) {
  // The demo's own batches of the sale are released; one more is not.
  Run("UPDATE KELDA_PCP.LOTE_ENTRADA SET LIBERADO = 1");
  // A new item of sale 5002 with a batch whose entry lot is unreleased and belongs to production
  // order 701.
  Run("INSERT INTO KELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
      "PESO) VALUES (90001, 5002, 2, 1, 25)");
  Run("INSERT INTO KELDA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE, PESO) "
      "VALUES (90001, 90001, 1, 25)");
  Run("INSERT INTO KELDA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, LIBERADO, ID_TABELA_PCP) "
      "VALUES (90001, 90001, 0, 701)");
  // The cancelled invoice 120454 went to Açougue Bom Corte (entity 102).
  Posiciona(510);
  Lista().Edit();
  Define("CODIGO_ENTIDADE", Variant(102));
  // Palletising with a label-read pallet meets 510's mandatory palletising without asking for a
  // model, so the batch rule is the one that fails.
  Define("PALETIZAR", Variant(1));
  Define("TIPO_PALLET", Variant("E"));
  // Answered with IDOK because this is a message box, not a message dialog, as the Kind and
  // Caption checks confirm.
  script.Answer(IDOK, "Operação não permitida! É necessário primeiro encerrar a OP 701. Por favor, verifique!");
  EXPECT_THROW(Lista().Post(), EAbort);
  EXPECT_EQ(script.Dialogs().back().Kind, DialogKind::MessageBox);
  EXPECT_EQ(script.Dialogs().back().Caption, ".:: Advertência ::.");
  EXPECT_EQ(script.Dialogs().back().Type, mtWarning);

  // A batch of no production order names the entry invoice of the order that consumed it.
  Run("INSERT INTO KELDA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, SEQUENCIAL_PRODUTO) "
      "VALUES (90001, 504, 1)");
  Run("UPDATE KELDA_PCP.LOTE_ENTRADA SET ID_TABELA_PCP = NULL, ID_ITEM_RECEPCAO_PRODUTO = 90001 "
      "WHERE ID_LOTE_ENTRADA = 90001");
  script.Answer(IDOK, "Operação não permitida! É necessário primeiro encerrar a Nota de Entrada 45870. Por favor, "
                      "verifique!");
  // Post is called again without Edit: the refused post left the record in edit.
  EXPECT_THROW(Lista().Post(), EAbort);
  // Once the batch is released nothing blocks, and the same pending changes save.
  Run("UPDATE KELDA_PCP.LOTE_ENTRADA SET LIBERADO = 1 WHERE ID_LOTE_ENTRADA = 90001");
  EXPECT_NO_THROW(Lista().Post());
}

// A key of only spaces is let through, and the valid key with spaces around it passes, so spaces
// at both ends are ignored.
TEST_F(Cabecalho, NfeKeyCheckTakesLengthAndCheckDigitOnly) {
  EXPECT_NO_THROW(form->ValidaChaveAcessoNFe("   "));
  EXPECT_NO_THROW(form->ValidaChaveAcessoNFe(" 43261256789012000143550010000458711104587122 "));
  detalhe->DBLookupComboBox1->SetFocus();
  script.Answer(mrOk, "Atenção! Chave de Acesso Inválida!");
  // Differs from the valid key only in its last digit, so the check digit is what fails. The focus
  // then moves to the key edit.
  EXPECT_THROW(form->ValidaChaveAcessoNFe("43261256789012000143550010000458711104587123"), EAbort);
  EXPECT_EQ(detalhe->ActiveControl(), detalhe->DBEdt_ChaveAcessoNFe);
  script.Answer(mrOk, "Atenção! Chave de Acesso deve possuir 44 dígitos");
  EXPECT_THROW(form->ValidaChaveAcessoNFe("4326125678901200014355"), EAbort);
  // Only the end of the length message is matched, so its full text is checked this way.
  EXPECT_THAT(script.Dialogs().back().Text, ::testing::EndsWith(". Por favor, verifique!"));
}

// Same seed and setup as Cabecalho; only the test name differs.
class Inclusao : public Cabecalho {};

TEST_F(Inclusao, DefaultsOfANewOrderAndTheWarehouseRule) {
  // Company 1 follows the BRC norm with no materials warehouse: the reception default (10) applies.
  Parametros("UTILIZA_ALMOX_PADRAO_RECEPCAO = 1");
  Lista().Insert();
  // New keys start at 1000 or above, clear of the seeded ids.
  EXPECT_GE(Lista().FieldByName("ID_RECEPCAO_PRODUTO")->AsInteger(), 1000);
  EXPECT_EQ(Lista().FieldByName("DATA_RECEPCAO")->AsDateTime(), DateOf(Now()));
  const std::pair<const char*, const char*> esperados[] = {{"CODIGO_EMPRESA", "1"},
                                                           {"USUARIO_INICIO", "KELDA"},
                                                           {"TIPO_RECEPCAO", "C"},
                                                           {"IMPRESSO", "0"},
                                                           {"FORMA_ENTRADA", "L"},
                                                           {"TIPO_DOCUMENTO", "NF"},
                                                           {"UTILIZA_RECEPCAO_FORMA_ENTRADA", "0"},
                                                           {"UTILIZA_RASTREABILIDADE_ABATE", "0"},
                                                           {"UTILIZA_SEQUENCIA_PECA_BANDA", "1"},
                                                           {"ORGAO_SANITARIO", "SIF"},
                                                           {"LIBERADA_RECEPCAO", "0"},
                                                           {"SITUACAO", "Aberta"},
                                                           {"ORIGEM", "M"},
                                                           {"TIPO_RASTREABILIDADE", "P"},
                                                           {"PALETIZAR", "0"},
                                                           {"CODIGO_ALMOXARIFADO", "10"},
                                                           {"NOME_ALMOXARIFADO", "Câmara de Recepção"}};
  // Campo gives each field as text, so numbers are compared as strings.
  for (const auto& [campo, valor] : esperados)
    EXPECT_EQ(Campo(campo), valor) << campo;
  Lista().Cancel();

  // Trace of the rows: with BRC on, the materials warehouse 11 wins whatever UsaPadrao says, and
  // without one the field stays empty. With BRC off, UsaPadrao 1 gives the reception default 10
  // and 0 leaves it empty.
  struct Caso {
    int Brc, AlmoxMaterial, UsaPadrao;
    const char* Esperado;
  } casos[] = {{1, 11, 1, "11"}, {1, 11, 0, "11"}, {1, 0, 0, ""}, {0, 11, 1, "10"}, {0, 11, 0, ""}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(std::to_string(caso.Brc) + "/" + std::to_string(caso.AlmoxMaterial) + "/" +
                 std::to_string(caso.UsaPadrao));
    Run("UPDATE KELDA_MAT.PARAMETRO_MATERIAIS SET UTILIZA_NORMATIVA_BRC = " + std::to_string(caso.Brc) +
        ", ALMOXARIFADO_RECEP_MATERIAL = " + std::to_string(caso.AlmoxMaterial) + " WHERE CODIGO_EMPRESA = 1");
    // Parametros rereads Q_Parametros. Q_ParametroMateriais is reopened next because the UPDATE
    // above changed its table too.
    Parametros("UTILIZA_ALMOX_PADRAO_RECEPCAO = " + std::to_string(caso.UsaPadrao));
    form->Q_ParametroMateriais->Close();
    form->Q_ParametroMateriais->Open();
    Lista().Insert();
    EXPECT_EQ(Campo("CODIGO_ALMOXARIFADO"), caso.Esperado);
    // The warehouse name is filled exactly when a code was chosen.
    EXPECT_EQ(Campo("NOME_ALMOXARIFADO").empty(), std::string(caso.Esperado).empty());
    Lista().Cancel();
  }
}

} // namespace
