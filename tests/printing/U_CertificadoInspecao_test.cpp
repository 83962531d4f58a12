/*
 * Checks the certificate form through the HostCertificado fixture, which supplies the form, the
 * host variable, the collected error texts and a seeded database session. The tests cover the
 * report components' design geometry, the RDprint1 new-page handler, which positions are refused,
 * the data blocks reached through FormularioHost, the design values the layouts read, and the
 * host's own queries over a load of three orders. Error texts arrive in `erros` in the order the
 * reports raise them, so the tests compare whole lists or the first or last entry.
 */
#include "printing/U_CertificadoInspecao.h"

#include "framework/U_RotinasBanco.h"
#include "printing/U_CertificadoInspecaoAvulsa.h"
#include "printing/certificates/U_RotinasInspecao.h"
#include "tests/printing/host_certificado.h"
#include "tests/printing/pedidos.h"

#include <gtest/gtest.h>

using namespace kelda;
using namespace kelda::testing_printing;

namespace {

using Contrato = HostCertificado;

// Holds the settings that differ between reports; lines per inch, orientation, top and left
// margins and preview are fixed in ConfirmaGeometria.
struct Geometria {
  int Linhas, Colunas;
  TFonteTamanho Pitch;
  TAcentuacao Acentos;
  bool Ajusta;
};

// The first six checks name the report on failure; the rest are the same for every report.
void ConfirmaGeometria(const TRDprint& r, const Geometria& g) {
  EXPECT_EQ(r.TamanhoQteLinhas, g.Linhas) << r.Name();
  EXPECT_EQ(r.TamanhoQteColunas, g.Colunas) << r.Name();
  EXPECT_EQ(r.TamanhoQteLPP, TLinhasPorPolegada::Seis) << r.Name();
  EXPECT_EQ(r.FonteTamanhoPadrao, g.Pitch) << r.Name();
  EXPECT_EQ(r.Acentuacao, g.Acentos) << r.Name();
  EXPECT_EQ(r.AjustaPagina, g.Ajusta) << r.Name();
  EXPECT_EQ(r.Orientacao, TOrientacao::poPortrait);
  EXPECT_EQ(r.Margens.Superior, 10);
  EXPECT_EQ(r.Margens.Esquerda, 10);
  EXPECT_TRUE(r.Preview);
}

TEST_F(Contrato, ReportComponentsCarryTheirDesignSettings) {
  // RDprint1 is 44 lines by 136 columns at 17 cpp with no accents, and RDprint2 is 50 by 92 at 10
  // cpp, transliterated. The standalone form's RDprint1 differs only in having page fitting off.
  ConfirmaGeometria(*form->RDprint1, {44, 136, TFonteTamanho::S17cpp, TAcentuacao::SemAcento, true});
  ConfirmaGeometria(*form->RDprint2, {50, 92, TFonteTamanho::S10cpp, TAcentuacao::Transliterate, true});
  EXPECT_FALSE(form->RDprint2->OnNewPage);
  Owned<TF_CertificadoInspecaoAvulsa> avulsa(Create<TF_CertificadoInspecaoAvulsa>(nullptr));
  ConfirmaGeometria(*avulsa->RDprint1, {44, 136, TFonteTamanho::S17cpp, TAcentuacao::SemAcento, false});
}

// The host's new-page handler runs for every page of RDprint1, the first one included.
class FormComCabecalho : public TF_CertificadoInspecao {
public:
  using TF_CertificadoInspecao::TF_CertificadoInspecao;
  void RDprint1NewPage(TObject*, int pagina) override {
    RDprint1->PrintTextStyled(1, 1, "CABECALHO " + std::to_string(pagina), rdstyle::Comp17);
  }
};

TEST_F(Contrato, NewPageRunsTheHostsHandlerAndReturnsThePageNumber) {
  Owned<FormComCabecalho> host(Create<FormComCabecalho>(nullptr));
  host->RDprint1->Open();
  // Open already started page 1 and ran the handler, so the first NewPage returns 2. ItemAt takes
  // the page, line and column.
  EXPECT_EQ(host->RDprint1->NewPage(), 2);
  EXPECT_EQ(host->RDprint1->ItemAt(1, 1, 1)->Text, "CABECALHO 1");
  EXPECT_EQ(host->RDprint1->ItemAt(2, 1, 1)->Text, "CABECALHO 2");
}

TEST_F(Contrato, PositionsOutsideThePageAreRefusedAndTheRestPrints) {
  AbreRelatorio();
  EXPECT_FALSE(form->RDprint1->PrintTextStyled(1000, 10, "LINHA 1000", rdstyle::Comp17));
  EXPECT_FALSE(form->RDprint1->PrintTextStyled(12, 0, "COLUNA 0", rdstyle::Comp17));
  EXPECT_TRUE(form->RDprint1->PrintTextStyled(12, 1, "PRIMEIRA COLUNA", rdstyle::Comp17));
  EXPECT_TRUE(form->RDprint1->PrintTextStyled(60, 5, "ALEM DA ULTIMA LINHA", rdstyle::Comp17));
  // Only the two refused calls produce an Erro #09 message, and each message quotes the line and
  // column it was given.
  EXPECT_EQ(erros, (std::vector<std::string>{"Erro #09 - (POSIÇÃO INVÁLIDA) Linha 1000, Coluna 10",
                                             "Erro #09 - (POSIÇÃO INVÁLIDA) Linha 12, Coluna 0"}));
  ConfirmaPagina({{12, 1, "PRIMEIRA COLUNA"}, {60, 5, "ALEM DA ULTIMA LINHA"}});
}

TEST_F(Contrato, TheDataBlocksLeaveTheReportGeometryAsDesigned) {
  // Each pair gives a field name and the quoted SQL literal that the report row holds for it.
  Relatorio({{{"NOTAS", "'1'"},
              {"DESTINO", "'X'"},
              {"PONTO_EMBARQUE", "'P'"},
              {"REMETENTE", "'R'"},
              {"MARCA", "'M'"},
              {"ESTABELECIMENTO_ORIGEM", "'E'"},
              {"SIF", "'1'"},
              {"EMBARCADOR", "'B'"},
              {"MEIO_TRANSPORTE", "'T'"},
              {"NUMERO_LACRE", "'L'"},
              {"HORA_LACRE", "'08:00'"},
              {"CIDADE", "'C'"}}});
  ListaSIF({"1234"});
  AbreRelatorio();
  // The block goes through the host variable, the same path an export takes, not through the
  // fixture's form directly.
  ImprimeDadosGuia(FormularioHost(&variavel)); // as an export reaches it
  ImprimeDadosGuiaLacre(FormularioHost(&variavel));
  // Both data blocks have run, and the report's lines, columns, pitch and fitting are unchanged.
  ConfirmaGeometria(*form->RDprint1, {44, 136, TFonteTamanho::S17cpp, TAcentuacao::SemAcento, true});
  // The year of the seal block stands at 143, beyond the 136 columns of the page: refused, the rest printed.
  EXPECT_TRUE(Vazio(40, 143));
  EXPECT_EQ(erros.back(), "Erro #09 - (POSIÇÃO INVÁLIDA) Linha 40, Coluna 143");
}

// A report the host did not open refuses every text through the error event; the block carries on.
TEST_F(Contrato, ABlockOnAReportNotOpenedCarriesOn) {
  Relatorio({{{"NOTAS", "'1'"},
              {"DESTINO", "'X'"},
              {"SIF", "'1'"},
              {"NUMERO_LACRE", "'L'"},
              {"HORA_LACRE", "'08:00'"},
              {"PONTO_EMBARQUE", "'P'"},
              {"REMETENTE", "'R'"},
              {"EMBARCADOR", "'B'"},
              {"MEIO_TRANSPORTE", "'T'"},
              {"ESTABELECIMENTO_ORIGEM", "'E'"},
              {"CIDADE", "'C'"}}});
  // On an unopened report the compact block neither throws nor opens a page, and its first error
  // is Erro #06.
  EXPECT_NO_THROW(ImprimeDadosGuiaCompacto(*form));
  ASSERT_FALSE(erros.empty());
  EXPECT_EQ(erros.front(), "Erro #06 - (IMP/IMPF) Relatório não foi aberto...");
  EXPECT_EQ(form->RDprint1->PageCount(), 0);
}

TEST_F(Contrato, TheLibraryReachesTheFormThroughTheHostsVariable) {
  // The lookup returns the form that the host variable points to. A variable holding null and a
  // null variable pointer both throw EInvalidArgument.
  EXPECT_EQ(&FormularioHost(&variavel), form.get());
  TF_CertificadoInspecao* vazia = nullptr;
  EXPECT_THROW(FormularioHost(&vazia), EInvalidArgument);
  EXPECT_THROW(FormularioHost(static_cast<TF_CertificadoInspecao**>(nullptr)), EInvalidArgument);
}

TEST_F(Contrato, TheFormOffersTheComponentsTheLayoutsRead) {
  EXPECT_EQ(form->AdrockRadioGroup1->ItemIndex(), 1);
  EXPECT_EQ(form->AdrockRadioGroup1->Items().Count(), 3);
  EXPECT_EQ(form->AdrockRadioGroup1->Items()[0], "Guia de Trânsito");
  EXPECT_EQ(form->edSerie->Text(), "0");
  EXPECT_EQ(form->edGrau1->Text() + " " + form->edGrau2->Text(), "0 GRAUS");
  EXPECT_TRUE(form->CheckBox1->Checked());
  EXPECT_FALSE(form->CheckBox2->Checked());
  EXPECT_EQ(form->edtMarca->Parent(), form->TabSheetTransferencia);
  EXPECT_EQ(form->TabSheetTransferencia->Caption(), "Desdobramento de Transferência");
  // The grid must allow multiple selection, which is checked as a single bit of its options.
  EXPECT_TRUE(form->DBGrid2->Options() & dgMultiSelect);
  EXPECT_EQ(form->DBMemo1->DataField(), "OBSERVACAO_CERTIFICADO");
  for (TQuery* q : {form->Q_Empresa, form->Q_Relatorio, form->Q_Pedidos, form->Q_Verifica_Imprime_Dados, form->Q_SIF})
    EXPECT_EQ(q->DatabaseName(), "Data_Base") << q->Name();
  EXPECT_EQ(form->FindComponent("edVias"), form->edVias);
  form->edVias->SetText("3");
  EXPECT_EQ(form->edVias->Value(), 3);
  // Text that is not a number reads as 0.
  form->edVias->SetText("edVias"); // a design-time placeholder reads as 0
  EXPECT_EQ(form->edVias->Value(), 0);
}

// The host's own queries select a load: its three orders, one report row per order and product invoiced, and the
// S.I.F. numbers of their batches (or of the company for an order without any).
TEST_F(Contrato, TheHostsQueriesSelectTheLoad) {
  // Seeds the database and puts orders 5001 to 5003 into IN clause 0, which Q_Relatorio's
  // selection uses.
  erp::SeedBase(erp.session);
  InsereCargaDeTresPedidos(erp.session);
  for (int pedido : {5001, 5002, 5003})
    InsereClausulaIn(0, pedido);
  // Each parameter is set before Open, because the query reads it when it runs.
  form->Q_Empresa->ParamByName("CODIGO_EMPRESA")->SetAsInteger(1);
  form->Q_Empresa->Open();
  EXPECT_EQ(form->Q_Empresa->FieldByName("CIDADE")->AsString(), "Lajeado - RS");
  form->Q_Verifica_Imprime_Dados->ParamByName("CODIGO_EMPRESA")->SetAsInteger(1);
  form->Q_Verifica_Imprime_Dados->Open();
  EXPECT_EQ(form->Q_Verifica_Imprime_Dados->FieldByName("IMPRIME_DADOS_CERTIFICADO")->AsInteger(), 1);
  form->Q_Pedidos->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(1);
  form->Q_Pedidos->Open();
  EXPECT_EQ(form->Q_Pedidos->RecordCount(), 3);
  EXPECT_EQ(form->Q_Pedidos->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger(), 5001);
  // The data-bound memo shows the certificate observation once Q_Pedidos is open on its first
  // order.
  EXPECT_EQ(form->DBMemo1->Text(), "PRODUTO MANTIDO SOB REFRIGERACAO DE 0 A 4 GRAUS.");

  form->Q_SIF->Open();
  std::vector<std::string> sifs;
  for (; !form->Q_SIF->Eof(); form->Q_SIF->Next())
    sifs.push_back(form->Q_SIF->FieldByName("SIF")->AsString());
  EXPECT_EQ(sifs, (std::vector<std::string>{"1234", "4321", "9876"}));

  TQuery& r = *form->Q_Relatorio;
  r.Open();
  // Five rows means one row per order and invoiced product across the three orders.
  ASSERT_EQ(r.RecordCount(), 5);
  EXPECT_EQ(r.FieldByName("DESCRICAO")->AsString(), "CARNE BOVINA RESFRIADA - PICANHA");
  // With several orders, the invoice numbers become the range "120451 a 120453", and both
  // consignee and destination read DIVERSOS.
  EXPECT_EQ(r.FieldByName("NOTAS")->AsString(), "120451 a 120453");
  EXPECT_EQ(r.FieldByName("CONSIGNATARIO")->AsString(), "DIVERSOS");
  EXPECT_EQ(r.FieldByName("DESTINO")->AsString(), "DIVERSOS");
  EXPECT_EQ(r.FieldByName("PONTO_EMBARQUE")->AsString(), "Lajeado - RS");
  EXPECT_EQ(r.FieldByName("MEIO_TRANSPORTE")->AsString(), "CAMINHAO BAU FRIGORIFICO VOLVO FH 460 PLACA: IKS4B21");
  EXPECT_EQ(r.FieldByName("PLACAS")->AsString(), "IKS4B21/IKT7C32");
  EXPECT_EQ(r.FieldByName("HORA_LACRE")->AsString(), "18:30");
  EXPECT_EQ(r.FieldByName("PESO")->AsFloat(), 812.5);
  EXPECT_EQ(r.FieldByName("SEQUENCIAL_PEDIDO")->AsInteger(), 5001);
  EXPECT_EQ(r.FieldByName("producao_validade_produto")->AsString(), "FAB: 10/12/2026 VAL: 09/01/2027");
  // The last row is a product without batches: its S.I.F. falls back to the company's 1234 and its
  // dates are empty.
  r.Last();
  EXPECT_EQ(r.FieldByName("DESCRICAO")->AsString(), "SEBO BOVINO NAO COMESTIVEL");
  EXPECT_EQ(r.FieldByName("SIF")->AsString(), "1234");
  EXPECT_EQ(r.FieldByName("producao_validade_produto")->AsString(), "") << "no batches, no dates";

  // One order alone names its client.
  LimpaClausulaIn(0);
  InsereClausulaIn(0, 5002);
  // Closing and reopening reruns the query with the clause that now holds only 5002.
  r.Close();
  r.Open();
  EXPECT_EQ(r.RecordCount(), 2);
  // A single order gives its own client, city and one invoice number in place of DIVERSOS and a
  // range.
  EXPECT_EQ(r.FieldByName("CONSIGNATARIO")->AsString(), "Açougue Bom Corte Ltda");
  EXPECT_EQ(r.FieldByName("DESTINO")->AsString(), "Passo Fundo - RS");
  EXPECT_EQ(r.FieldByName("NOTAS")->AsString(), "120452");
}

} // namespace
