// The certificates on the family BB page (item area on lines 11 to 22, data block on lines 24 to 34):
// Caldrimo and Mirandol Norte with their own report statement on a load of twenty products, Mirandol on the host's
// report, and the standalone certificate from the standalone form's own queries. Positions and texts are
// taken from the layouts' descriptions.

#include "platform/sys/format.h"
#include "printing/U_CertificadoInspecaoAvulsa.h"
#include "printing/certificates/U_Impressao_Certificado_Sanitario_Avulso_Caldrimo.h"
#include "printing/certificates/U_Impressao_Certificado_Sanitario_Caldrimo.h"
#include "printing/certificates/U_Impressao_Certificado_Sanitario_Mirandol.h"
#include "tests/printing/host_certificado.h"
#include "tests/printing/pedidos.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kelda;
using namespace kelda::testing_printing;

namespace {

const std::string kRegua(73, '*');

std::string ComX(const std::string& texto) {
  return texto + std::string(126 - texto.size(), 'X');
}

// Lines 11 to 23 of a page at column 9: "I" for an item line (one with a weight at column 76), "*" for 126
// asterisks, "R" for the rule of 73,
// "X" for 126 "X", else the text; "" for an empty line.
std::vector<std::string> CorpoCertificadoBB(const TRDprint& r, int pagina) {
  std::vector<std::string> corpo;
  for (int l = 11; l <= 23; ++l) {
    std::string texto = Em(r, pagina, l, 9);
    if (texto == "<nada>")
      texto.clear();
    else if (r.ItemAt(pagina, l, 76) != nullptr)
      texto = "I";
    else if (texto == kAsteriscos)
      texto = "*";
    else if (texto == kRegua)
      texto = "R";
    else if (texto == kXs)
      texto = "X";
    corpo.push_back(texto);
  }
  return corpo;
}

// The load of twenty products: order 5101, whose invoice 120501 holds them, and the load of three orders.
class FamiliaBB : public HostCertificado {
protected:
  FamiliaBB() {
    erp::SeedBase(erp.session);
    InsereCargaDeTresPedidos(erp.session);
    InsereCargaDeVinteProdutos(erp.session);
    form->RDprint2->TamanhoQteColunas = 136; // room for every column of the page
    form->RDprint2->OnError = form->RDprint1->OnError;
    erp.Run("UPDATE KELDA_VEN.PEDIDO SET OBSERVACAO_CERTIFICADO = NULL");
  }

  // Invoice 120501 keeps its first a products; a second invoice 120502 of the order takes the next b.
  void Notas(int a, int b = 0) {
    erp.Run("INSERT INTO KELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, "
            "CODIGO_CLIENTE, SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, DATA_EMISSAO, MARCA, SITUACAO) "
            "SELECT 7102, CODIGO_EMPRESA, 120502, SERIE, CODIGO_CLIENTE, SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, "
            "DATA_EMISSAO, MARCA, SITUACAO FROM KELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 7101");
    erp.Run("DELETE KELDA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = 7101 AND SEQUENCIAL_PRODUTO > " +
            std::to_string(100 + a + b));
    erp.Run("UPDATE KELDA_VEN.ITEM_SAIDA_PRODUTO SET SEQUENCIAL_NOTA_SAIDA = 7102 "
            "WHERE SEQUENCIAL_NOTA_SAIDA = 7101 AND SEQUENCIAL_PRODUTO > " +
            std::to_string(100 + a));
  }
  // The weight of an invoice's products in the block's format.
  std::string PesoNota(int sequencial, int ate = 999) {
    TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    q.SQL()->Add("SELECT SUM(PESO) PESO FROM KELDA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = " +
                 std::to_string(sequencial) + " AND SEQUENCIAL_PRODUTO <= " + std::to_string(100 + ate));
    q.Open();
    const std::string texto = FormatFloat(",0.000", q.FieldByName("PESO")->AsFloat());
    return std::string(15 - texto.size(), ' ') + texto;
  }

  void Imprime(void (*rotina)(TF_CertificadoInspecao&), const std::vector<int>& pedidos = {5101}) {
    form->PreparaImpressao(1, pedidos.front() > 5100 ? 2 : 1, pedidos, 77, *form->RDprint1);
    form->RDprint2->Open();
    rotina(*form);
  }
  TRDprint& R() { return *form->RDprint2; }
};

// Caldrimo: the report replaced by the layout's statement (one row per invoice and product, with the
// invoice's line count), one certificate per invoice; the block closing an invoice carries its number and
// the page's totals, and the parties fixed from the first row and the edits.
TEST_F(FamiliaBB, CaldrimoOneCertificatePerInvoice) {
  Notas(3, 2);
  form->edit_data_emissao->SetText("05/03/2027");
  form->edit_consignatario->SetText("  CLIENTE DIGITADO ");
  form->edit_embarcador->SetText("   ");
  Imprime(ImprimeCertificadoSanitarioCaldrimo);

  EXPECT_NE(form->Q_Relatorio->SQL()->Text().find("COUNT(1) OVER(PARTITION BY NOTAS) QTDE_ITEM_NOTA"),
            std::string::npos);
  ASSERT_EQ(R().PageCount(), 2);
  EXPECT_TRUE(form->RDprint1->Page(1).Items.empty());
  EXPECT_EQ(CorpoCertificadoBB(R(), 1), Rep(3, "I") + Rep(10, ""));
  EXPECT_EQ(CorpoCertificadoBB(R(), 2), Rep(2, "I") + Rep(1, "*") + Rep(10, ""));

  const std::string empresa = "Frigorífico Vale do Taquari Ltda";
  const std::vector<Impresso> bloco = {
      {24, 22, "120501"},   {24, 52, "0"},        {24, 76, PesoNota(7101)},
      {24, 116, "0 GRAUS"}, {26, 86, empresa},    {27, 86, "  CLIENTE DIGITADO "},
      {28, 86, empresa},    {30, 30, "00:00:00"}, {31, 61, "00"},
      {34, 76, "05", N},    {34, 86, "Março", N}, {34, 126, "27", N},
  };
  for (const Impresso& e : bloco) {
    SCOPED_TRACE(std::to_string(e.Linha) + "," + std::to_string(e.Coluna));
    EXPECT_EQ(Em(R(), 1, e.Linha, e.Coluna), e.Texto);
    EXPECT_EQ(R().ItemAt(1, e.Linha, e.Coluna)->Style, e.Estilo);
  }
  EXPECT_EQ(Em(R(), 2, 24, 22), "120502");
  EXPECT_EQ(Em(R(), 2, 24, 76), PesoNota(7102));
  EXPECT_EQ(Em(R(), 1, 29, 29), "CAMINHAO BAU FRIGORIFICO VOLVO FH 460 PLACA: IKS4B21");
  EXPECT_EQ(Em(R(), 1, 30, 86), "0045902");
}

// Thirteen lines of one invoice: the first page shows the totals of twelve and "CONTINUA..." below the area;
// an invoice of exactly twelve lines is followed by the next on a new page without it.
TEST_F(FamiliaBB, CaldrimoPageBreaks) {
  Notas(13);
  Imprime(ImprimeCertificadoSanitarioCaldrimo);
  ASSERT_EQ(R().PageCount(), 2);
  EXPECT_EQ(CorpoCertificadoBB(R(), 1), Rep(12, "I") + Rep(1, ""));
  EXPECT_EQ(Em(R(), 1, 23, 124), "CONTINUA...");
  EXPECT_EQ(Em(R(), 1, 24, 76), PesoNota(7101, 12));
  EXPECT_EQ(CorpoCertificadoBB(R(), 2), Rep(1, "I") + Rep(1, "*") + Rep(11, ""));
}

TEST_F(FamiliaBB, CaldrimoAFullInvoiceThenTheNext) {
  Notas(12, 1);
  Imprime(ImprimeCertificadoSanitarioCaldrimo);
  ASSERT_EQ(R().PageCount(), 2);
  EXPECT_EQ(CorpoCertificadoBB(R(), 1), Rep(12, "I") + Rep(1, ""));
  EXPECT_EQ(Em(R(), 1, 24, 22), "120501");
  EXPECT_EQ(CorpoCertificadoBB(R(), 2), Rep(1, "I") + Rep(1, "*") + Rep(11, ""));
  EXPECT_EQ(Em(R(), 2, 24, 22), "120502");
}

// The observation (126 asterisks, "Obs:", the memo and the order's observation) closes the invoice's items,
// its last line filled with "X", the rest of the area with lines of "X".
TEST_F(FamiliaBB, CaldrimoObservationFillsTheArea) {
  Notas(3);
  form->Memo1->SetText("MANTER");
  erp.Run("UPDATE KELDA_VEN.PEDIDO SET OBSERVACAO_CERTIFICADO = 'REFRIGERADO' WHERE SEQUENCIAL_PEDIDO = 5101");
  Imprime(ImprimeCertificadoSanitarioCaldrimo);
  ASSERT_EQ(R().PageCount(), 1);
  EXPECT_EQ(CorpoCertificadoBB(R(), 1),
            Rep(3, "I") + Rep(1, "*") + Rep(1, ComX("Obs:MANTER REFRIGERADO")) + Rep(7, "X") + Rep(1, ""));
}

// The observation is printed where it fills the area's last lines exactly, and again after the invoice's
// last item: ten items and an observation of four lines put it on lines 19 to 22 after the eighth item.
TEST_F(FamiliaBB, CaldrimoObservationWhereItFitsAndAfterTheLastItem) {
  Notas(10);
  const std::string texto = "Obs:" + Letras(300); // after 126 asterisks: four lines
  form->Memo1->SetText(Letras(300));
  Imprime(ImprimeCertificadoSanitarioCaldrimo);
  ASSERT_EQ(R().PageCount(), 2);
  const std::vector<std::string> observacao = {"*", texto.substr(0, 126), texto.substr(126, 126),
                                               ComX(texto.substr(252))};
  EXPECT_EQ(CorpoCertificadoBB(R(), 1), Rep(8, "I") + observacao + Rep(1, ""));
  EXPECT_EQ(Em(R(), 1, 23, 124), "CONTINUA...");
  EXPECT_EQ(Em(R(), 1, 24, 76), PesoNota(7101, 8));
  EXPECT_EQ(CorpoCertificadoBB(R(), 2), Rep(2, "I") + observacao + Rep(6, "X") + Rep(1, ""));
}

// An observation longer than the lines left breaks the page instead of running into the data block: the
// page's block, "CONTINUA..." below the area, the rest of the observation on the next page.
TEST_F(FamiliaBB, CaldrimoLongObservationBreaksThePage) {
  Notas(3);
  const std::string texto = "Obs:" + Letras(1500); // after 126 asterisks: twelve lines
  form->Memo1->SetText(Letras(1500));
  Imprime(ImprimeCertificadoSanitarioCaldrimo);
  ASSERT_EQ(R().PageCount(), 2);
  std::vector<std::string> pagina1 = Rep(3, "I") + Rep(1, "*");
  for (int i = 0; i < 8; ++i)
    pagina1.push_back(texto.substr(static_cast<std::size_t>(126 * i), 126));
  EXPECT_EQ(CorpoCertificadoBB(R(), 1), pagina1 + Rep(1, ""));
  EXPECT_EQ(Em(R(), 1, 23, 124), "CONTINUA...");
  EXPECT_EQ(Em(R(), 1, 24, 76), PesoNota(7101));
  EXPECT_EQ(Em(R(), 1, 24, 22), "120501");
  const std::vector<std::string> resto = {texto.substr(1008, 126), texto.substr(1134, 126), texto.substr(1260, 126),
                                          ComX(texto.substr(1386))};
  EXPECT_EQ(CorpoCertificadoBB(R(), 2), resto + Rep(8, "X") + Rep(1, ""));
  EXPECT_EQ(Em(R(), 2, 24, 76), "          0,000");
}

// Mirandol Norte: key 0 rebuilt from the orders selected in the order grid, once per selected row; without a
// selection the print has no row and ends with a block of zero totals.
TEST_F(FamiliaBB, MirandolNorteKeysFromTheGridSelection) {
  const auto chaves = [this] {
    std::string lista;
    TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    q.SQL()->Add("SELECT NUMERO FROM KELDA.CLAUSULA_IN WHERE CHAVE = 0 ORDER BY NUMERO");
    for (q.Open(); !q.Eof(); q.Next())
      lista += q.FieldByName("NUMERO")->AsString() + " ";
    return lista;
  };
  form->PreparaImpressao(1, 1, {5001, 5002, 5003}, 77, *form->RDprint1);
  form->RDprint2->Open();
  TQuery& pedidos = *form->Q_Pedidos;
  for (pedidos.First(); !pedidos.Eof(); pedidos.Next())
    if (pedidos.FieldByName("SEQUENCIAL_PEDIDO")->AsInteger() != 5002)
      form->DBGrid2->SelectedRows().SetCurrentRowSelected(true);
  pedidos.First();
  ImprimeCertificadoSanitarioMirandolNorte(*form);
  EXPECT_EQ(chaves(), "5001 5003 ");
  EXPECT_EQ(pedidos.FieldByName("SEQUENCIAL_PEDIDO")->AsInteger(), 5001) << "the grid's order is given back";
  ASSERT_EQ(R().PageCount(), 2);
  EXPECT_EQ(Em(R(), 1, 24, 22), "120451");
  EXPECT_EQ(Em(R(), 2, 24, 22), "120453");
  EXPECT_NE(Em(R(), 1, 24, 96), "<nada>") << "the quantity one column left";
  EXPECT_EQ(Em(R(), 1, 24, 97), "<nada>");
  EXPECT_EQ(Em(R(), 1, 28, 86), "Frigorífico Vale do Taquari Ltda") << "the shipper is the company";
  EXPECT_EQ(Em(R(), 2, 27, 86), Em(R(), 1, 27, 86)) << "the consignee of the first row";

  form->DBGrid2->SelectedRows().Clear();
  form->RDprint2->Open();
  ImprimeCertificadoSanitarioMirandolNorte(*form);
  EXPECT_EQ(chaves(), "");
  ASSERT_EQ(R().PageCount(), 1);
  EXPECT_EQ(CorpoCertificadoBB(R(), 1), Rep(13, ""));
  EXPECT_EQ(Em(R(), 1, 24, 76), "          0,000");
}

// Mirandol Norte: an invoice that fills the area and a memo: the page closes with its block (the company's
// name at line 28, column 30) and "CONTINUA..." on the last item's line; the memo goes to the next page.
TEST_F(FamiliaBB, MirandolNorteFullAreaAndMemo) {
  Notas(12);
  form->Memo1->SetText("MANTER REFRIGERADO");
  form->PreparaImpressao(1, 2, {5101}, 77, *form->RDprint1);
  form->DBGrid2->SelectedRows().SetCurrentRowSelected(true);
  form->RDprint2->Open();
  ImprimeCertificadoSanitarioMirandolNorte(*form);
  ASSERT_EQ(R().PageCount(), 2);
  EXPECT_EQ(CorpoCertificadoBB(R(), 1), Rep(12, "I") + Rep(1, ""));
  EXPECT_EQ(Em(R(), 1, 22, 124), "CONTINUA...");
  EXPECT_EQ(Em(R(), 1, 28, 30), "Frigorífico Vale do Taquari Ltda");
  EXPECT_EQ(CorpoCertificadoBB(R(), 2), Rep(1, "MANTER REFRIGERADO") + Rep(12, ""));
  EXPECT_EQ(Em(R(), 2, 28, 30), "<nada>");
  EXPECT_EQ(Em(R(), 2, 24, 76), "          0,000");
}

// The host's report rows for the Mirandol layout.
class Mirandol : public FamiliaBB {
protected:
  void Linhas(int n, const std::function<void(Linha&)>& ajuste = {}) {
    std::vector<Linha> linhas;
    for (int i = 1; i <= std::max(n, 1); ++i) {
      Linha l{{"DESCRICAO", Texto("PRODUTO " + std::to_string(i))},
              {"PESO", std::to_string(10 * i)},
              {"QUANTIDADE", std::to_string(i)},
              {"NATUREZA_VOLUME", "'CAIXAS'"},
              {"NOTAS", Texto("100" + std::to_string(i))},
              {"CONSIGNATARIO", "'CLIENTE'"},
              {"DESTINO", "'CIDADE - RS'"},
              {"REMETENTE", "'REMETENTE'"},
              {"EMBARCADOR", "'EMBARCADOR'"},
              {"MEIO_TRANSPORTE", "'RODOVIARIO'"},
              {"NUMERO_LACRE", "'0045'"}};
      if (ajuste)
        ajuste(l);
      linhas.push_back(std::move(l));
    }
    Abre(*form->Q_Relatorio, SelecaoLiteral(linhas) + (n == 0 ? " WHERE 1 = 0" : ""));
    form->RDprint2->Open();
  }
};

// The memo's body observation: one line while the trimmed memo has a character, a second from the 127th,
// a third from the 253rd (a memo of one character, or of 253, is printed whole).
TEST_F(Mirandol, MemoLines) {
  const struct {
    int Tamanho;
    int Linhas;
  } casos[] = {{1, 1}, {126, 1}, {127, 2}, {252, 2}, {253, 3}, {254, 3}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.Tamanho);
    Linhas(3);
    const std::string memo = Letras(caso.Tamanho);
    form->Memo1->SetText(memo);
    ImprimeCertificadoSanitarioMirandol(*form);
    std::vector<std::string> esperado = Rep(3, "I") + Rep(1, "R");
    for (int i = 0; i < caso.Linhas; ++i)
      esperado.push_back(memo.substr(static_cast<std::size_t>(126 * i), 126));
    EXPECT_EQ(CorpoCertificadoBB(R(), 1), esperado + Rep(9 - caso.Linhas, ""));
    EXPECT_EQ(R().ItemAt(1, 14, 9)->Style, N);
    EXPECT_EQ(R().ItemAt(1, 15, 9)->Style, C);
  }
}

// Twelve rows and a memo: the first page closes with its block and "CONTINUA..." on line 22; eleven rows and
// a memo: the rule on line 22, then the area is full before the memo. Without a memo twelve rows fill the
// page and the block follows on it.
TEST_F(Mirandol, PageBreaksAroundTheMemo) {
  Linhas(12);
  form->Memo1->SetText("MANTER");
  ImprimeCertificadoSanitarioMirandol(*form);
  ASSERT_EQ(R().PageCount(), 2);
  EXPECT_EQ(CorpoCertificadoBB(R(), 1), Rep(12, "I") + Rep(1, ""));
  EXPECT_EQ(Em(R(), 1, 22, 124), "CONTINUA...");
  EXPECT_EQ(Em(R(), 1, 24, 76), "        780,000");
  EXPECT_EQ(CorpoCertificadoBB(R(), 2), Rep(1, "MANTER") + Rep(12, ""));
  EXPECT_EQ(Em(R(), 2, 24, 76), "          0,000");
  EXPECT_EQ(Em(R(), 2, 24, 22), "10012") << "the last row's invoice";

  Linhas(11);
  ImprimeCertificadoSanitarioMirandol(*form);
  ASSERT_EQ(R().PageCount(), 2);
  EXPECT_EQ(CorpoCertificadoBB(R(), 1), Rep(11, "I") + Rep(1, "R") + Rep(1, ""));
  EXPECT_EQ(Em(R(), 1, 21, 124), "CONTINUA...");
  EXPECT_EQ(CorpoCertificadoBB(R(), 2), Rep(1, "MANTER") + Rep(12, ""));

  Linhas(12);
  form->Memo1->SetText("");
  ImprimeCertificadoSanitarioMirandol(*form);
  ASSERT_EQ(R().PageCount(), 1);
  EXPECT_EQ(CorpoCertificadoBB(R(), 1), Rep(12, "I") + Rep(1, ""));
}

// The parties: the first row's, a fixed sender and shipper for the plant's own loads, the transfer edits
// when the transfer box is checked (empty edits print nothing, also for the plant's own loads).
TEST_F(Mirandol, Parties) {
  Linhas(1);
  ImprimeCertificadoSanitarioMirandol(*form);
  EXPECT_EQ(Em(R(), 1, 26, 86), "REMETENTE");
  EXPECT_EQ(Em(R(), 1, 27, 86), "CLIENTE");
  EXPECT_EQ(Em(R(), 1, 28, 86), "EMBARCADOR");

  erp.Run("INSERT INTO KELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (3, 'EMPRESA TRES')");
  Linhas(1, [](Linha& l) { l[7].second = "'DUNMAREL'"; });
  ImprimeCertificadoSanitarioMirandol(*form);
  EXPECT_EQ(Em(R(), 1, 26, 86), "EMPRESA TRES");
  EXPECT_EQ(Em(R(), 1, 28, 86), "FRIGORIFICO MIRANDOL LTDA");

  form->CheckBox2->SetChecked(true);
  Linhas(1, [](Linha& l) { l[7].second = "'DUNMAREL'"; });
  ImprimeCertificadoSanitarioMirandol(*form);
  EXPECT_EQ(Em(R(), 1, 26, 86), "<nada>");
  EXPECT_EQ(Em(R(), 1, 28, 86), "<nada>");
  EXPECT_EQ(Em(R(), 1, 27, 86), "CLIENTE");
}

// The standalone certificate: the items the user typed, through the form's own item query, and the edits.
class Avulso : public HostCertificado {
protected:
  Avulso() {
    erp::SeedBase(erp.session);
    avulso.reset(Create<TF_CertificadoInspecaoAvulsa>(nullptr));
    avulso->RDprint1->OnError = form->RDprint1->OnError;
    avulso->Edit2->SetText("CLIENTE");
    avulso->Edit4->SetText("CAXIAS DO SUL - RS");
    avulso->Edit6->SetText("0045");
    avulso->Edit8->SetText("9001");
    avulso->Edit13->SetText("REMETENTE");
    avulso->Edit14->SetText("SIF 1234");
    avulso->Edit15->SetText("EMBARCADOR");
  }

  // n items of 10 i kilograms and i volumes.
  void Imprime(int n, const std::string& memo = {}) {
    erp.Run("DELETE KELDA_VEN.TEMP_CERTIFICADO_AVULSA");
    for (int i = 1; i <= n; ++i)
      erp.Run("INSERT INTO KELDA_VEN.TEMP_CERTIFICADO_AVULSA (ID_TEMP_CERTIFICADO_AVULSA, SEQUENCIAL_PRODUTO, PESO, "
              "VOLUME, NATUREZA) VALUES (" +
              std::to_string(i) + ", " + std::to_string(100 + i) + ", " + std::to_string(10 * i) + ", " +
              std::to_string(i) + ", 'CAIXAS')");
    avulso->Memo1->SetText(memo);
    avulso->Q_Certificado_Avulsa->Close();
    avulso->Q_Certificado_Avulsa->Open();
    avulso->RDprint1->Open();
    ImprimeCertificadoSanitarioAvulsoCaldrimo(*avulso);
  }
  const TRDprint& R() const { return *avulso->RDprint1; }

  Owned<TF_CertificadoInspecaoAvulsa> avulso;
};

TEST_F(Avulso, ItemsObservationAndFillerLines) {
  const struct {
    const char* Nome;
    int Itens;
    std::string Memo;
    std::vector<std::vector<std::string>> Paginas;
  } casos[] = {
      {"no items, no memo", 0, "", {Rep(12, "X") + Rep(1, "")}},
      {"three items, no memo", 3, "", {Rep(3, "I") + Rep(1, "R") + Rep(8, "X") + Rep(1, "")}},
      {"twelve items, no memo", 12, "", {Rep(12, "I") + Rep(1, "")}},
      {"three items and 300 characters",
       3,
       Letras(300),
       {Rep(3, "I") + Rep(1, "R") + Rep(1, Letras(300).substr(0, 126)) + Rep(1, Letras(300).substr(126, 126)) +
        Rep(1, ComX(Letras(300).substr(252))) + Rep(5, "X") + Rep(1, "")}},
      {"thirteen items", 13, "", {Rep(12, "I") + Rep(1, ""), Rep(1, "I") + Rep(1, "R") + Rep(10, "X") + Rep(1, "")}},
      {"twelve items and a memo",
       12,
       "MANTER",
       {Rep(12, "I") + Rep(1, ""), Rep(1, ComX("MANTER")) + Rep(11, "X") + Rep(1, "")}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.Nome);
    Imprime(caso.Itens, caso.Memo);
    ASSERT_EQ(R().PageCount(), static_cast<int>(caso.Paginas.size()));
    for (std::size_t p = 0; p < caso.Paginas.size(); ++p)
      EXPECT_EQ(CorpoCertificadoBB(R(), static_cast<int>(p) + 1), caso.Paginas[p]) << "page " << p + 1;
  }
}

// The item line and the data block, read from the form's item query and edits.
TEST_F(Avulso, ItemLineAndDataBlock) {
  Imprime(13);
  const std::string descricao = "CARNE BOVINA RESFRIADA - ACEM";
  EXPECT_EQ(Em(R(), 1, 11, 9), descricao);
  EXPECT_EQ(Em(R(), 1, 11, 76), "         10,000");
  EXPECT_EQ(Em(R(), 1, 11, 97), "      1,00");
  EXPECT_EQ(Em(R(), 1, 11, 110), "CAIXAS");
  EXPECT_EQ(Em(R(), 1, 22, 124), "CONTINUA...");
  const std::vector<Impresso> bloco = {
      {24, 22, "9001"},
      {24, 52, "1"},
      {24, 76, "        780,000"},
      {24, 97, "     78,00"},
      {24, 116, "0 GRAUS"},
      {26, 86, "REMETENTE"},
      {27, 86, "CLIENTE"},
      {28, 36, "SIF 1234"},
      {28, 86, "EMBARCADOR"},
      {29, 29, "PLACA: "},
      {29, 86, "CAXIAS DO SUL - RS"},
      {30, 30, "00:00:00"},
      {30, 86, "0045 / SIF 1234"},
      {31, 61, "03"},
      {34, 76, "15", N},
      {34, 86, "Dezembro", N},
      {34, 126, "26", N},
  };
  for (const Impresso& e : bloco) {
    SCOPED_TRACE(std::to_string(e.Linha) + "," + std::to_string(e.Coluna));
    EXPECT_EQ(Em(R(), 1, e.Linha, e.Coluna), e.Texto);
    EXPECT_EQ(R().ItemAt(1, e.Linha, e.Coluna)->Style, e.Estilo);
  }
  EXPECT_EQ(Em(R(), 1, 34, 84), "<nada>") << "only the block before the memo's page carries it";
  EXPECT_EQ(Em(R(), 2, 24, 76), "        130,000");

  Imprime(12, "MANTER");
  EXPECT_EQ(Em(R(), 1, 34, 84), "CAXIAS DO SUL - RS");
  EXPECT_EQ(Em(R(), 2, 34, 84), "<nada>");
}

} // namespace
