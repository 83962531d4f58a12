/*
 * Tests the inspection print routines against a host form and its RDprint1 page model. The
 * routines cover three jobs: deciding the "DIVERSOS" flag, blanking line breaks in text, and
 * printing the data blocks of the guide, Renvolt, compact, seal and certificate layouts. The
 * Diversos fixture makes report rows from consignee and destination pairs. Blocos loads one
 * standard report row, a two-entry S.I.F. list, company settings, totals, the number of copies and
 * a typed seal time. Each block test then compares every printed item, by row, column, text and
 * style, through ConfirmaPagina. The billing method setting is switched with MetodoFaturamento.
 * Under METODO_C, several blocks print running totals, use other positions, and add the
 * observation.
 */
#include "printing/certificates/U_RotinasInspecao.h"

#include "printing/U_CertificadoInspecaoAvulsa.h"
#include "tests/printing/host_certificado.h"
#include "tests/printing/pedidos.h"

#include <gtest/gtest.h>

using namespace kelda;
using namespace kelda::testing_printing;

namespace {

// Style of the observation item that the certificate prints in expanded type.
constexpr int X = rdstyle::Expandido;

// --- VerificaDiversos ---------------------------------------------------------------------------------------

class Diversos : public HostCertificado {
protected:
  // Each pair becomes one report row. Texto makes the text a literal, like the quoted values in
  // LinhaPadrao.
  void Linhas(const std::vector<std::pair<std::string, std::string>>& clientes) {
    std::vector<Linha> linhas;
    for (const auto& [consignatario, destino] : clientes)
      linhas.push_back({{"CONSIGNATARIO", Texto(consignatario)}, {"DESTINO", Texto(destino)}});
    Relatorio(linhas);
  }
};

// Diversos becomes true only when both consignee and destination differ from the previous ones and
// the print has more than one order. The comparison is exact, so a change of case alone counts as
// a difference.
TEST_F(Diversos, NeedsBothFieldsToDifferAndTwoOrders) {
  struct Caso {
    const char *anteriorC, *anteriorD, *atualC, *atualD;
    int pedidos;
    bool diversos;
  };
  const Caso casos[] = {
      {"MERCADO A", "LAJEADO - RS", "MERCADO B", "ESTRELA - RS", 2, true},
      {"MERCADO A", "LAJEADO - RS", "MERCADO B", "LAJEADO - RS", 2, false}, // consignee alone differs
      {"MERCADO A", "LAJEADO - RS", "MERCADO A", "ESTRELA - RS", 3, false}, // destination alone differs
      {"MERCADO A", "LAJEADO - RS", "MERCADO B", "ESTRELA - RS", 1, false}, // one order
      {"MERCADO A", "LAJEADO - RS", "mercado a", "lajeado - rs", 2, true},  // exact texts
  };
  for (const Caso& c : casos) {
    Linhas({{c.atualC, c.atualD}});
    form->ConsignatarioAnterior = c.anteriorC;
    form->DestinoAnterior = c.anteriorD;
    form->QuantidadePedidos = c.pedidos;
    // Cleared for each case. Once the flag is set, a later call does not decide again.
    form->DiversosVerificado = false;
    VerificaDiversos(*form);
    // Whatever the decision, the current consignee and destination are always copied from the
    // report row.
    EXPECT_EQ(form->Diversos, c.diversos) << c.atualC << " / " << c.atualD << " / " << c.pedidos;
    EXPECT_TRUE(form->DiversosVerificado);
    EXPECT_EQ(form->ConsignatarioAtual, c.atualC);
    EXPECT_EQ(form->DestinoAtual, c.atualD);
  }
}

TEST_F(Diversos, IsDecidedOncePerPrintWhileTheCurrentValuesFollowTheRows) {
  Linhas({{"MERCADO B", "ESTRELA - RS"}, {"MERCADO A", "LAJEADO - RS"}});
  form->ConsignatarioAnterior = "MERCADO A";
  form->DestinoAnterior = "LAJEADO - RS";
  form->QuantidadePedidos = 2;
  VerificaDiversos(*form);
  EXPECT_TRUE(form->Diversos);
  // Moving to the next row changes the current values, but the flag decided on the first row
  // stays.
  form->Q_Relatorio->Next();
  VerificaDiversos(*form);
  EXPECT_TRUE(form->Diversos) << "a later call does not decide again";
  EXPECT_EQ(form->ConsignatarioAtual, "MERCADO A");
  EXPECT_EQ(form->DestinoAtual, "LAJEADO - RS");
  EXPECT_EQ(form->ConsignatarioAnterior, "MERCADO A") << "the ordinary method keeps the host's previous values";
}

TEST_F(Diversos, BillingMethodCComparesWithTheLastRowPrintedReadingTheSettingEachTime) {
  Linhas({{"MERCADO B", "ESTRELA - RS"}});
  form->QuantidadePedidos = 2;
  form->ConsignatarioAnterior = "MERCADO A";
  form->DestinoAnterior = "LAJEADO - RS";
  form->UltimoConsignatario = "MERCADO B";
  form->UltimoDestino = "ESTRELA - RS";
  // Under METODO_A the previous values the host set are compared and left as they are.
  MetodoFaturamento("METODO_A");
  VerificaDiversos(*form);
  EXPECT_EQ(form->ConsignatarioAnterior, "MERCADO A");
  EXPECT_TRUE(form->Diversos);

  // Under METODO_C the last printed consignee and destination become the previous values before
  // the comparison. They are the same here, so the flag comes out false.
  MetodoFaturamento("METODO_C");
  // Cleared so that the second call decides anew under the new setting.
  form->DiversosVerificado = false;
  VerificaDiversos(*form);
  EXPECT_EQ(form->ConsignatarioAnterior, "MERCADO B");
  EXPECT_EQ(form->DestinoAnterior, "ESTRELA - RS");
  EXPECT_FALSE(form->Diversos) << "the last row printed has the same client";
}

// --- RemoveQuebrasLinha -------------------------------------------------------------------------------------

TEST(RemoveQuebrasLinha, BreaksWithinTheTrimmedLengthBecomeBlanks) {
  struct Caso {
    const char *entrada, *saida;
  };
  // The window is the length of the trimmed text, counted from the start of the untrimmed text.
  // Every CR or LF inside it becomes a blank. For example, "  A\nB\n" trims to "A\nB", which is 3
  // characters, so the window covers only "  A" and both breaks stay.
  const Caso casos[] = {
      {"AB\r\nCD", "AB  CD"},
      {"AB\r\n", "AB\r\n"},     // the trimmed length stops before the final break
      {"  A\nB\n", "  A\nB\n"}, // the window is counted from the start of the untrimmed text
      {"A\nB\nC  ", "A B C  "}, // trailing blanks widen the window
      {"Ç\nÇ\n", "Ç Ç\n"},      // the length counts characters, not bytes
      {"", ""},
      {"\r\n", "\r\n"},
  };
  // Both form types are accepted and must give the same results.
  Owned<TF_CertificadoInspecao> certificado(Create<TF_CertificadoInspecao>(nullptr));
  Owned<TF_CertificadoInspecaoAvulsa> avulsa(Create<TF_CertificadoInspecaoAvulsa>(nullptr));
  for (const Caso& c : casos) {
    EXPECT_EQ(RemoveQuebrasLinha(*certificado, c.entrada), c.saida) << ::testing::PrintToString(c.entrada);
    EXPECT_EQ(RemoveQuebrasLinha(*avulsa, c.entrada), c.saida) << ::testing::PrintToString(c.entrada);
  }
}

// --- the data blocks ----------------------------------------------------------------------------------------

// One row of the report as the host's query gives it, with totals and entries of a typical print.
class Blocos : public HostCertificado {
protected:
  // Builds one standard row and the state every block reads. There are two S.I.F. entries, 1234
  // and 4321. The block totals are 1234.5 and 65, and the running totals are 200.25 and 10. Three
  // copies are set and the seal time is typed as 18:45. The last argument of Empresa is 0 here.
  // Setting it to 1 makes the certificate print the company's city and name.
  Blocos() {
    Relatorio({LinhaPadrao()});
    ListaSIF({"1234", "4321"});
    Empresa("FRIGORIFICO VALE DO TAQUARI LTDA", "Lajeado - RS", 0);
    // The certificate prints this order's observation ("OBS DO PEDIDO"), not the row's
    // OBSERVACAO_CERTIFICADO.
    Abre(*form->Q_Pedidos, "SELECT 5001 SEQUENCIAL_PEDIDO, 'OBS DO PEDIDO' OBSERVACAO_CERTIFICADO FROM DUAL");
    form->PesoBloco = 1234.5;
    form->QuantidadeBloco = 65;
    form->QuantidadeAcumulada = 10;
    form->PesoAcumulado = 200.25;
    form->ConsignatarioAnterior = "MERCADO ANTERIOR";
    form->edVias->SetText("3");
    form->AdrockDateTimeEdit3->SetTime(EncodeTime(18, 45, 0, 0));
    AbreRelatorio();
  }

  static Linha LinhaPadrao(const std::string& observacao = "MANTER REFRIGERADO") {
    return {{"NOTAS", "'120451 a 120453'"},
            {"CONSIGNATARIO", "'SUPERMERCADOS SERRA'"},
            {"DESTINO", "'CAXIAS DO SUL - RS'"},
            {"REMETENTE", "'FRIGORIFICO VALE'"},
            {"EMBARCADOR", "'FRIGORIFICO EMBARQUE'"},
            {"PONTO_EMBARQUE", "'LAJEADO - RS'"},
            {"CIDADE", "'LAJEADO'"},
            {"MARCA", "'VALE DO TAQUARI'"},
            {"ESTABELECIMENTO_ORIGEM", "NULL"},
            {"SIF", "'1234'"},
            {"MEIO_TRANSPORTE", "'CAMINHAO PLACA: IKS4B21'"},
            {"NUMERO_LACRE", "'0045871'"},
            {"HORA_LACRE", "'18:30'"},
            {"OBSERVACAO_CERTIFICADO", Texto(observacao)},
            {"DATA_EMISSAO", "TO_DATE('14/12/2026', 'DD/MM/YYYY')"}};
  }

  // The values the rules of the blocks make of the row and the form above.
  const std::string peso = "      1.234,500";  // ",0.000" right-aligned in 15
  const std::string pesoC = "        200,250"; // the running weight, under billing method C
  const std::string qtd9 = "    65,00";        // ",0.00" right-aligned in 9
  const std::string qtd9C = "    10,00";
  const std::string cidade = std::string(17, ' ') + "LAJEADO"; // right-aligned in 24

  // The copies count "3" prints as "03". Each S.I.F. entry is five characters wide, so 1234 sits
  // at column 50 and 4321 at 55. The date items use the normal style.
  std::vector<Impresso> GuiaComum() const {
    return {{23, 25, "120451 a 120453"},
            {23, 55, "0"},
            {23, 71, peso},
            {23, 92, qtd9},
            {23, 107, "0 GRAUS"},
            {24, 31, "LAJEADO - RS"},
            {24, 95, "FRIGORIFICO VALE"},
            {25, 28, "VALE DO TAQUARI"},
            {25, 98, "MERCADO ANTERIOR"},
            {26, 45, "S.I.F."},
            {26, 50, " 1234"},
            {26, 55, " 4321"},
            {26, 97, "FRIGORIFICO EMBARQUE"},
            {27, 30, "CAMINHAO PLACA: IKS4B21"},
            {27, 92, "CAXIAS DO SUL - RS"},
            {28, 96, "0045871"},
            {28, 40, "18:45:00"},
            {29, 75, "03"},
            {33, 45, cidade, N},
            {33, 86, "15", N},
            {33, 96, "Dezembro", N},
            {34, 125, "2026", N}};
  }
};

TEST_F(Blocos, GuiaUnderTheOrdinaryMethod) {
  ImprimeDadosGuia(*form);
  ConfirmaPagina(GuiaComum());
  EXPECT_EQ(form->DeslocamentoColuna, 0);
  // PesoBloco is left untouched by the ordinary method.
  EXPECT_EQ(form->PesoBloco, 1234.5) << "the ordinary method prints the caller's totals";
}

TEST_F(Blocos, GuiaUnderBillingMethodC) {
  MetodoFaturamento("METODO_C");
  ImprimeDadosGuia(*form);
  // Under method C the S.I.F. line starts with the brand text, and the list entries are separated
  // by commas. The observation prints at row 30.
  ConfirmaPagina({{23, 25, "120451 a 120453"},
                  {23, 55, "0"},
                  {23, 71, pesoC},
                  {23, 92, qtd9C},
                  {23, 107, "0 GRAUS"},
                  {24, 31, "LAJEADO - RS"},
                  {24, 95, "FRIGORIFICO VALE"},
                  {25, 28, "VALE DO TAQUARI"},
                  {25, 98, "MERCADO ANTERIOR"},
                  {26, 39, "VALE DO TAQUARI - S.I.F 1234"},
                  {26, 52, ",1234"},
                  {26, 57, ",4321"},
                  {26, 97, "FRIGORIFICO EMBARQUE"},
                  {27, 30, "CAMINHAO PLACA: IKS4B21"},
                  {27, 92, "CAXIAS DO SUL - RS"},
                  {28, 96, "0045871"},
                  {28, 40, "18:45:00"},
                  {29, 80, "03"},
                  {30, 15, "MANTER REFRIGERADO"},
                  {32, 25, cidade, N},
                  {32, 77, "15", N},
                  {32, 95, "Dezembro", N},
                  {32, 126, "2026", N}});
  // Method C writes the running totals back into the block totals it printed.
  EXPECT_EQ(form->QuantidadeBloco, 10);
  EXPECT_EQ(form->PesoBloco, 200.25);
}

TEST_F(Blocos, RenvoltUnderBothMethods) {
  ImprimeDadosGuiaRenvolt(*form);
  ConfirmaPagina({{23, 25, "120451 a 120453"},
                  {23, 49, "0"},
                  {23, 71, peso},
                  {23, 92, qtd9},
                  {23, 107, "0 GRAUS"},
                  {26, 31, "LAJEADO - RS"},
                  {26, 95, "FRIGORIFICO VALE"},
                  {27, 28, "VALE DO TAQUARI"},
                  {27, 98, "MERCADO ANTERIOR"},
                  {28, 52, "S.I.F."},
                  {28, 58, " 1234"},
                  {28, 63, " 4321"},
                  {28, 97, "FRIGORIFICO EMBARQUE"},
                  {29, 30, "CAMINHAO PLACA: IKS4B21"},
                  {29, 92, "CAXIAS DO SUL - RS"},
                  {30, 96, "0045871"},
                  {31, 40, "18:45:00"},
                  {32, 75, "03"},
                  {33, 45, cidade, N},
                  {33, 86, "15", N},
                  {33, 96, "Dezembro", N},
                  {34, 125, "2026", N}});

  MetodoFaturamento("METODO_C");
  // The observation has 92 characters. Under method C the first 82 print on row 32 and the last 10
  // on row 33. The final argument checks page 2.
  Relatorio({LinhaPadrao(std::string(82, 'A') + std::string(10, 'B'))});
  // Each further block goes on a new page, so page 1's items are not counted again.
  form->RDprint1->NewPage();
  ImprimeDadosGuiaRenvolt(*form);
  ConfirmaPagina({{23, 25, "120451 a 120453"},
                  {23, 49, "0"},
                  {23, 71, pesoC},
                  {23, 92, qtd9C},
                  {23, 107, "0 GRAUS"},
                  {26, 31, "LAJEADO - RS"},
                  {26, 95, "FRIGORIFICO VALE"},
                  {27, 28, "VALE DO TAQUARI"},
                  {27, 98, "MERCADO ANTERIOR"},
                  {28, 39, "VALE DO TAQUARI - S.I.F 1234"},
                  {28, 52, ",1234"},
                  {28, 57, ",4321"},
                  {28, 97, "FRIGORIFICO EMBARQUE"},
                  {29, 30, "CAMINHAO PLACA: IKS4B21"},
                  {29, 92, "CAXIAS DO SUL - RS"},
                  {30, 96, "0045871"},
                  {31, 40, "18:45:00"},
                  {31, 80, "03"},
                  {32, 15, std::string(82, 'A')},
                  {33, 15, std::string(10, 'B')},
                  {34, 45, cidade, N},
                  {34, 90, "15", N},
                  {34, 100, "Dezembro", N},
                  {34, 130, "2026", N}},
                 2);
}

// The short blocks read the report's own columns: neither the transfer edits nor the billing method count.
TEST_F(Blocos, CompactoIgnoresTheTransferEditsAndTheBillingMethod) {
  MetodoFaturamento("METODO_C");
  form->CheckBox2->SetChecked(true);
  form->edtPontoEmbarque->SetText("OUTRO PONTO");
  form->edtRemetente->SetText("OUTRO REMETENTE");
  form->edtEmbarcador->SetText("OUTRO EMBARCADOR");
  ImprimeDadosGuiaCompacto(*form);
  // The compact block prints the report's seal time (18:30) as well as the typed one. It shows
  // only the last two digits of the year.
  ConfirmaPagina({{22, 25, "120451 a 120453"},
                  {22, 49, "0"},
                  {22, 71, peso},
                  {22, 92, qtd9},
                  {22, 107, "0 GRAUS"},
                  {25, 31, "LAJEADO - RS"},
                  {25, 95, "FRIGORIFICO VALE"},
                  {26, 31, "RENVOLT"},
                  {26, 95, "MERCADO ANTERIOR"},
                  {28, 31, "RENVOLT - S.I.F 1234"},
                  {28, 95, "FRIGORIFICO EMBARQUE"},
                  {29, 30, "CAMINHAO PLACA: IKS4B21"},
                  {29, 95, "CAXIAS DO SUL - RS"},
                  {30, 40, "18:30"},
                  {31, 40, "18:45:00"},
                  {31, 96, "0045871 / S.I.F 1234"},
                  {33, 71, "03"},
                  {36, 48, cidade, N},
                  {36, 92, "15", N},
                  {36, 104, "Dezembro", N},
                  {36, 134, "26", N}});
  // The block totals stay as given, even under method C.
  EXPECT_EQ(form->PesoBloco, 1234.5);
}

TEST_F(Blocos, LacreLaysTheTypedSealTimeOverTheLoadsAndItsYearFallsOffThePage) {
  MetodoFaturamento("METODO_C"); // ignored by this block: the caller's totals, no observation
  ImprimeDadosGuiaLacre(*form);
  std::vector<Impresso> esperados = {{27, 26, "120451 a 120453"},
                                     {27, 53, "0"},
                                     {27, 80, peso},
                                     {27, 101, qtd9},
                                     {27, 116, "0 GRAUS"},
                                     {29, 40, "LAJEADO - RS"},
                                     {29, 104, "FRIGORIFICO VALE"},
                                     {30, 40, "VALE DO TAQUARI"},
                                     {30, 104, "MERCADO ANTERIOR"},
                                     {31, 40, " - S.I.F 1234"},
                                     {31, 104, "FRIGORIFICO EMBARQUE"},
                                     {32, 39, "CAMINHAO PLACA: IKS4B21"},
                                     {32, 104, "CAXIAS DO SUL - RS"},
                                     {33, 49, "18:45:00"},
                                     {33, 105, "0045871 / S.I.F 1234"},
                                     {34, 89, "03"},
                                     {40, 49, cidade, N},
                                     {40, 99, "15", N},
                                     {40, 113, "Dezembro", N}};
  // The typed time and the report's time share position 33,49, so the expected list holds two
  // items there.
  esperados.push_back({33, 49, "18:45:00"}); // the load's time lies under it
  ConfirmaPagina(esperados);
  // 19 positioned items plus the duplicate make 20. The year's position (40,143) stays empty.
  EXPECT_EQ(form->RDprint1->Page(1).Items.size(), 20u);
  EXPECT_TRUE(Vazio(40, 143));

  // Without a typed time the load's time stays.
  form->AdrockDateTimeEdit3->SetTime(0);
  form->RDprint1->NewPage();
  ImprimeDadosGuiaLacre(*form);
  // On page 2 the report's own time is what lands at 33,49.
  EXPECT_EQ(form->RDprint1->ItemAt(2, 33, 49)->Text, "18:30");
}

TEST_F(Blocos, CertificadoOrdinaryWithAndWithoutTheCompanysData) {
  ImprimeDadosCertificado(*form);
  ConfirmaPagina({{23, 30, "120451 a 120453"},
                  {23, 60, "0"},
                  {23, 77, peso},
                  {23, 97, "     65,00"},
                  {23, 113, "0 GRAUS"},
                  {25, 15, "OBS DO PEDIDO", X},
                  {27, 33, "VALE DO TAQUARI"},
                  {27, 103, "MERCADO ANTERIOR"},
                  {28, 52, " 1234"},
                  {28, 57, " 4321"},
                  {29, 35, "CAMINHAO PLACA: IKS4B21"},
                  {29, 96, "CAXIAS DO SUL - RS"},
                  {30, 47, "18:45:00"},
                  {30, 100, "0045871"},
                  {31, 87, "03"},
                  {34, 55, "Lajeado - RS", N},
                  {34, 94, "14", N},
                  {34, 106, "Dezembro", N},
                  {34, 135, "2026", N}});

  // With the company flag set to 1, the certificate adds the company's city and name and the
  // "S.I.F. 1234" text, and prefixes "Rodoviario - " to the transport. The typed emission date
  // gives day 03 and Novembro. With copies set to "0", the expected page has no copies item at
  // 31,87.
  Empresa("FRIGORIFICO VALE DO TAQUARI LTDA", "Lajeado - RS", 1);
  form->edit_data_emissao->SetDate(EncodeDate(2026, 11, 3));
  form->edVias->SetText("0");
  form->RDprint1->NewPage();
  ImprimeDadosCertificado(*form);
  ConfirmaPagina({{23, 30, "120451 a 120453"},
                  {23, 60, "0"},
                  {23, 77, peso},
                  {23, 97, "     65,00"},
                  {23, 113, "0 GRAUS"},
                  {25, 15, "OBS DO PEDIDO", X},
                  {26, 37, "Lajeado - RS"},
                  {26, 103, "FRIGORIFICO VALE DO TAQUARI LTDA"},
                  {27, 33, "VALE DO TAQUARI"},
                  {27, 103, "MERCADO ANTERIOR"},
                  {28, 47, "S.I.F. 1234"},
                  {28, 103, "FRIGORIFICO VALE DO TAQUARI LTDA"},
                  {28, 52, " 1234"},
                  {28, 57, " 4321"},
                  {29, 39, "Rodoviario - CAMINHAO PLACA: IKS4B21"}, // RDprint1 drops accents
                  {29, 96, "CAXIAS DO SUL - RS"},
                  {30, 47, "18:45:00"},
                  {30, 100, "0045871"},
                  {34, 94, "03", N},
                  {34, 106, "Novembro", N},
                  {34, 135, "2026", N}},
                 2);
}

TEST_F(Blocos, CertificadoUnderBillingMethodCKeepsTheSenderWhenTheEditIsBlank) {
  MetodoFaturamento("METODO_C");
  // A blank edit (empty, spaces only, or with a tab) keeps the report's REMETENTE. Any other text
  // replaces it.
  const struct {
    const char* edit;
    const char* printed;
  } casos[] = {
      {"", "FRIGORIFICO VALE"}, {"    ", "FRIGORIFICO VALE"}, {" \t ", "FRIGORIFICO VALE"}, {"OUTRO", "OUTRO"}};
  // Each case prints on its own page, so ItemAt reads that case's item.
  int page = 1;
  for (const auto& caso : casos) {
    if (page > 1)
      form->RDprint1->NewPage();
    form->edit_remetente->SetText(caso.edit);
    ImprimeDadosCertificado(*form);
    const auto* item = form->RDprint1->ItemAt(page++, 25, 92);
    ASSERT_NE(item, nullptr) << "'" << caso.edit << "'";
    EXPECT_EQ(item->Text, caso.printed) << "'" << caso.edit << "'";
  }
}

TEST_F(Blocos, CertificadoUnderBillingMethodC) {
  MetodoFaturamento("METODO_C");
  form->edit_remetente->SetText("REMETENTE DIGITADO");
  ImprimeDadosCertificado(*form);
  ConfirmaPagina({{22, 80, "Totais"},
                  {22, 88, pesoC},
                  {22, 107, "       10,00"},
                  {23, 25, "120451 a 120453"},
                  {23, 75, "0"},
                  {23, 129, "0 GRAUS"},
                  {24, 5, "OBS DO PEDIDO", X},
                  {25, 28, "LAJEADO - RS"},
                  {25, 92, "REMETENTE DIGITADO"},
                  {26, 27, "RENVOLT"},
                  {26, 96, "MERCADO ANTERIOR"},
                  {27, 93, "FRIGORIFICO EMBARQUE"},
                  {27, 52, "S.I.F."},
                  {27, 58, " 1234"},
                  {27, 63, " 4321"},
                  {28, 27, "CAMINHAO PLACA: IKS4B21"},
                  {28, 88, "CAXIAS DO SUL - RS"},
                  {29, 74, "MANTER REFRIGERADO"},
                  {29, 39, "18:45:00"},
                  {30, 20, "0045871"},
                  {31, 93, "03"},
                  {33, 71, "Lajeado - RS", N},
                  {33, 109, "14", N},
                  {33, 121, "Dezembro", N}});
  // The year's column (150) lies off the page. The print records error #09 in erros instead of
  // throwing, and leaves the year out.
  EXPECT_EQ(erros.back(), "Erro #09 - (POSIÇÃO INVÁLIDA) Linha 33, Coluna 150") << "the year falls off the page";

  Empresa("FRIGORIFICO VALE DO TAQUARI LTDA", "Lajeado - RS", 1);
  // With the transfer box ticked, the marca, remetente and origem edits replace the report's
  // values. The boarding-point edit left empty blanks the report's value.
  form->CheckBox2->SetChecked(true);
  form->edtMarca->SetText("MARCA TRANSFERIDA");
  form->edtRemetente->SetText("REMETENTE TRANSFERIDO");
  form->edtEstabelecimentoOrigem->SetText("ORIGEM TRANSFERIDA");
  form->RDprint1->NewPage();
  ImprimeDadosCertificado(*form);
  EXPECT_EQ(form->RDprint1->ItemAt(2, 26, 37)->Text, "Lajeado - RS");
  EXPECT_EQ(form->RDprint1->ItemAt(2, 28, 47)->Text, "S.I.F. 1234");
  EXPECT_EQ(form->RDprint1->ItemAt(2, 26, 27)->Text, "MARCA TRANSFERIDA");
  EXPECT_EQ(form->RDprint1->ItemAt(2, 25, 92)->Text, "REMETENTE TRANSFERIDO");
  EXPECT_EQ(form->RDprint1->ItemAt(2, 27, 36)->Text, "ORIGEM TRANSFERIDA");
  EXPECT_TRUE(Vazio(25, 28, 2)) << "the empty boarding-point edit replaces the report's value";
  // With the company flag set, the date moves to row 34, where the year fits at column 125.
  EXPECT_EQ(form->RDprint1->ItemAt(2, 34, 84)->Text, "14");
  EXPECT_EQ(form->RDprint1->ItemAt(2, 34, 96)->Text, "Dezembro");
  EXPECT_EQ(form->RDprint1->ItemAt(2, 34, 125)->Text, "2026");
  EXPECT_TRUE(Vazio(33, 71, 2));
}

TEST_F(Blocos, TheColumnOffsetShiftsEveryColumnAndTheListLeavesItAsFound) {
  // Every column is shifted by 3. The block leaves the offset at 3 when it returns.
  form->DeslocamentoColuna = 3;
  ImprimeDadosGuia(*form);
  std::vector<Impresso> esperados = GuiaComum();
  for (Impresso& e : esperados)
    e.Coluna += 3;
  ConfirmaPagina(esperados);
  EXPECT_EQ(form->DeslocamentoColuna, 3);
}

TEST_F(Blocos, TickedTransferWithEmptyEditsPrintsEmptyValues) {
  MetodoFaturamento("METODO_C");
  form->CheckBox2->SetChecked(true);
  ImprimeDadosGuia(*form);
  // With the transfer box ticked, the empty edits print as empty values in place of boarding
  // point, sender, brand, S.I.F. line and shipper. Consignee and the S.I.F. list are not transfer
  // fields, so they still print.
  for (auto [linha, coluna] : {std::pair{24, 31}, {24, 95}, {25, 28}, {26, 39}, {26, 97}})
    EXPECT_TRUE(Vazio(linha, coluna)) << linha << "," << coluna;
  EXPECT_EQ(form->RDprint1->ItemAt(1, 25, 98)->Text, "MERCADO ANTERIOR");
  EXPECT_EQ(form->RDprint1->ItemAt(1, 26, 52)->Text, ",1234");
}

TEST_F(Blocos, OverridesAndDiversosReplaceTheReportsValues) {
  // With Diversos set, DIVERSOS replaces the consignee unless an edit_consignatario is typed. A
  // typed destination replaces the report's. An empty destination edit with Diversos set prints
  // DIVERSOS.
  form->Diversos = true;
  form->edit_notas->SetText("999");
  form->edit_destino->SetText("PORTO ALEGRE - RS");
  ImprimeDadosGuia(*form);
  EXPECT_EQ(form->RDprint1->ItemAt(1, 23, 25)->Text, "999");
  EXPECT_EQ(form->RDprint1->ItemAt(1, 25, 98)->Text, "DIVERSOS");
  EXPECT_EQ(form->RDprint1->ItemAt(1, 27, 92)->Text, "PORTO ALEGRE - RS");

  form->edit_consignatario->SetText("CLIENTE DIGITADO");
  form->edit_destino->SetText("");
  form->RDprint1->NewPage();
  ImprimeDadosGuia(*form);
  EXPECT_EQ(form->RDprint1->ItemAt(2, 25, 98)->Text, "CLIENTE DIGITADO");
  EXPECT_EQ(form->RDprint1->ItemAt(2, 27, 92)->Text, "DIVERSOS");
}

TEST_F(Blocos, AnEmptySifListStillPrintsTheLabel) {
  // With no S.I.F. entries, only the label prints, and the offset comes back as 0.
  ListaSIF({});
  ImprimeDadosGuia(*form);
  EXPECT_EQ(form->RDprint1->ItemAt(1, 26, 45)->Text, "S.I.F.");
  EXPECT_TRUE(Vazio(26, 50));
  EXPECT_EQ(form->DeslocamentoColuna, 0);
}

TEST_F(Blocos, TheObservationPrintsTwoTrimmedCleanLinesOf82) {
  MetodoFaturamento("METODO_C");
  // The first 82 characters trim to 40 A's, two blanks from the CR LF, and 38 B's. The second 82
  // trim to the 80 C's.
  const std::string primeira = "  " + std::string(40, 'A') + "\r\n" + std::string(38, 'B'); // 82 characters
  const std::string segunda = " " + std::string(80, 'C') + " ";                             // 82 characters
  Relatorio({LinhaPadrao(primeira + segunda + std::string(36, '#'))});
  ImprimeDadosGuia(*form);
  EXPECT_EQ(form->RDprint1->ItemAt(1, 30, 15)->Text, std::string(40, 'A') + "  " + std::string(38, 'B'));
  EXPECT_EQ(form->RDprint1->ItemAt(1, 31, 15)->Text, std::string(80, 'C'));
  EXPECT_EQ(form->RDprint1->PageText(1).find('#'), std::string::npos) << "the rest is dropped";

  // A blank second part prints no second line.
  Relatorio({LinhaPadrao(std::string(82, 'A') + "    ")});
  form->RDprint1->NewPage();
  ImprimeDadosGuia(*form);
  EXPECT_TRUE(Vazio(31, 15, 2));
}

// An error while the S.I.F. list is read gives the form its offset back: later prints are not shifted.
TEST_F(Blocos, AnErrorReadingTheSifListRestoresTheOffset) {
  form->DeslocamentoColuna = 7;
  // The read fails on reaching the second entry, after the first entry has printed at column 50 +
  // 7 = 57.
  form->Q_SIF->AfterScroll = [](TDataSet* q) {
    if (q->RecNo() == 2)
      throw EDatabaseError("ORA-03113: end-of-file on communication channel");
  };
  EXPECT_THROW(ImprimeDadosGuia(*form), EDatabaseError);
  // The offset returns to 7 even though the exception propagates.
  EXPECT_EQ(form->DeslocamentoColuna, 7);
  EXPECT_EQ(form->RDprint1->ItemAt(1, 26, 57)->Text, " 1234");

  form->Q_SIF->AfterScroll = nullptr;
  form->Q_SIF->SQL()->Clear();
  // A statement that cannot run makes the Renvolt block fail on opening the list. The offset is
  // still given back.
  form->Q_SIF->SQL()->Add("SELECT SIF FROM KELDA.TABELA_QUE_NAO_EXISTE");
  EXPECT_THROW(ImprimeDadosGuiaRenvolt(*form), EDatabaseError);
  EXPECT_EQ(form->DeslocamentoColuna, 7);
}

TEST_F(Blocos, AMissingReportColumnReachesTheCaller) {
  // A row lacking the columns a block reads makes the field lookup raise EDatabaseError, and the
  // block does not catch it.
  Relatorio({{{"NOTAS", "'1'"}}});
  EXPECT_THROW(ImprimeDadosGuiaCompacto(*form), EDatabaseError);
}

// The whole road on a load of three orders: the host prepares its form, a guide block prints from the host's own
// queries, and the S.I.F. list walks the batches of the three orders.
TEST_F(HostCertificado, AGuideBlockOnTheLoadAsTheHostPreparesIt) {
  erp::SeedBase(erp.session);
  InsereCargaDeTresPedidos(erp.session);
  // Preparing the three orders fills key list 0 with three entries and sets the order count to 3.
  // The S.I.F. list then gains 9876 from batch 905 of order 5002.
  form->PreparaImpressao(1, 1, {5001, 5002, 5003}, 4711, *form->RDprint1);
  EXPECT_EQ(form->QuantidadePedidos, 3);
  EXPECT_EQ(form->NumeroCertificado, 4711);
  EXPECT_EQ(erp.Value("SELECT COUNT(*) FROM KELDA.CLAUSULA_IN WHERE CHAVE = 0").AsInteger(), 3);
  // Block totals set as the print would have them for this load. 11809.15 prints as "
  // 11.809,150".
  form->PesoBloco = 11809.15;
  form->QuantidadeBloco = 117;
  ImprimeDadosGuia(*form);
  ConfirmaPagina({{23, 25, "120451 a 120453"},
                  {23, 55, "0"},
                  {23, 71, "     11.809,150"},
                  {23, 92, "   117,00"},
                  {23, 107, "0 GRAUS"},
                  {24, 31, "Lajeado - RS"},
                  {24, 95, "Frigorifico Vale do Taquari Ltda"},
                  {25, 28, "VALE DO TAQUARI"},
                  {25, 98, "DIVERSOS"}, // the host's report row names several clients
                  {26, 45, "S.I.F."},
                  {26, 50, " 1234"},
                  {26, 55, " 4321"},
                  {26, 60, " 9876"},
                  {26, 97, "Frigorifico Vale do Taquari Ltda"},
                  {27, 30, "CAMINHAO BAU FRIGORIFICO VOLVO FH 460 PLACA: IKS4B21"},
                  {27, 92, "DIVERSOS"},
                  {28, 96, "0045871"},
                  {29, 75, "00"},
                  {33, 45, std::string(17, ' ') + "Lajeado", rdstyle::Normal},
                  {33, 86, "15", rdstyle::Normal},
                  {33, 96, "Dezembro", rdstyle::Normal},
                  {34, 125, "2026", rdstyle::Normal}});
  EXPECT_EQ(form->DeslocamentoColuna, 0);
  // The blocks leave the report's current row and the page count as they found them.
  EXPECT_EQ(form->Q_Relatorio->RecNo(), 1) << "the blocks do not move the report";
  EXPECT_EQ(form->RDprint1->PageCount(), 1) << "nor start a page";
}

} // namespace
