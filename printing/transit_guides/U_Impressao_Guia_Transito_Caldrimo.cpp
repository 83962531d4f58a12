/*
 * Prints the transit guide of the selected orders on RDprint2. TImpressaoCaldrimo puts the orders
 * under key 0, reopens Q_Relatorio with kRelatorio and walks its rows, which come sorted by
 * invoice and product. Each row goes through LinhaItem while TPaginaCaldrimo sums the page's
 * weight and quantity. A full page of 15 items ends with the Rodape table, and a change of invoice
 * ends the page with the BlocoNota table instead. Consignee, sender and shipper are fixed once
 * from the first row. After the items come the asterisk row, the memo observation and the last
 * footer.
 */
#include "printing/transit_guides/U_Impressao_Guia_Transito_Caldrimo.h"

#include "framework/U_RotinasBanco.h"
#include "framework/U_RotinasTexto.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/sys/format.h"
#include "platform/sys/strutils.h"
#include "printing/U_CertificadoInspecao.h"
#include "printing/certificates/U_RotinasInspecao.h"
#include "printing/transit_guides/U_GuiaTransitoObservacaoMemo.h"

namespace kelda {

namespace {

namespace guia_caldrimo {

// The report statement, a literal a line, leading blanks included.
// clang-format off
constexpr const char* kRelatorio[] = {
    " SELECT TMP.*",
    "      , DECODE(CONSIGNATARIO_INI, CONSIGNATARIO_FIM, CONSIGNATARIO_INI, 'DIVERSOS') CONSIGNATARIO",
    "      , DECODE(DESTINO_INI, DESTINO_FIM, DESTINO_INI, 'DIVERSOS') DESTINO",
    "      , DECODE(ENDERECO_DESTINO_INI, ENDERECO_DESTINO_FIM, ENDERECO_DESTINO_INI, 'DIVERSOS') ENDERECO_DESTINO",
    " FROM (",
    "       SELECT",
    "              DECODE(C.DESCRICAO,NULL,NVL(PROD.DESCRICAO_CERTIFICADO,PROD.DESCRICAO_FATURAMENTO), C.DESCRICAO) DESCRICAO",
    "            , PROD.ESPECIE_VOLUME NATUREZA_VOLUME",
    "            , EMPRESA.CIDADE||' - '||EMPRESA.UF PONTO_EMBARQUE",
    "            , EMPRESA.CIDADE",
    "            , EMPRESA.ENDERECO||' '||EMPRESA.NUMERO ENDERECO_ORIGEM",
    "            , EMPRESA.RAZAO_SOCIAL REMETENTE",
    "            , MAX(NVL(NOTA.MARCA, ' ')) MARCA",
    "            , MIN(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_INI",
    "            , MAX(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_FIM",
    "            , EMPRESA.ESTABELECIMENTO_ORIGEM",
    "            , EMPRESA.RAZAO_SOCIAL EMBARCADOR",
    "            , SUBSTR(KELDA_FRO.DESCRICAO_EQUIPAMENTO(ROMANEIO.CODIGO_VEICULO),1,100)||' PLACA: '||ROMANEIO.PLACA_VEICULO MEIO_TRANSPORTE",
    "            , ROMANEIO.PLACA_VEICULO",
    "            , MIN(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_INI",
    "            , MAX(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_FIM",
    "            , MIN(CLIENTE.ENDERECO||' '||CLIENTE.NUMERO) ENDERECO_DESTINO_INI",
    "            , MAX(CLIENTE.ENDERECO||' '||CLIENTE.NUMERO) ENDERECO_DESTINO_FIM",
    "            , TO_CHAR(ROMANEIO.DATA_SAIDA, 'HH24:MI') HORA_LACRE",
    "            , ROMANEIO.NUMERO_LACRE",
    "            , NOTA.NOTA_SAIDA NOTAS",
    "            , DECODE(NVL(C.QUANTIDADE,0), 0, SUM(ITEM.QUANTIDADE), SUM(ITEM.QUANTIDADE) * NVL(C.QUANTIDADE,0)) QUANTIDADE",
    "            , DECODE(SUM(ITEM.PESO),0,0,DECODE(NVL(C.PERCENTUAL,0),0, SUM(ITEM.PESO), (SUM(ITEM.PESO) * NVL(C.PERCENTUAL,0))/100)) PESO",
    "            , COUNT(*) OVER() QUANTIDADE_TOTAL",
    "            , SUM(DECODE(SUM(ITEM.PESO),0,0,DECODE(NVL(C.PERCENTUAL,0),0, SUM(ITEM.PESO), (SUM(ITEM.PESO) * NVL(C.PERCENTUAL,0))/100))) OVER() PESO_TOTAL",
    "            , NOTA.DATA_EMISSAO",
    "            , PROD.SIF",
    "            , PROD.CODIGO_PRODUTO",
    "            , PED.SEQUENCIAL_PEDIDO",
    "         FROM KELDA_MAT.NOTA_SAIDA NOTA",
    "            , KELDA_FIN.CLIENTE",
    "            , KELDA_FIS.EMPRESA",
    "            , KELDA_VEN.ROMANEIO",
    "            , KELDA_VEN.ITEM_SAIDA_PRODUTO ITEM",
    "            , KELDA_VEN.PRODUTO PROD",
    "            , KELDA_VEN.PEDIDO PED",
    "            , KELDA_VEN.COMPOSICAO_CERTIFICADO C",
    "        WHERE NOTA.CODIGO_CLIENTE = CLIENTE.CODIGO_CLIENTE",
    "          AND NOTA.CODIGO_EMPRESA = EMPRESA.CODIGO_EMPRESA",
    "          AND NOTA.SEQUENCIAL_ROMANEIO = ROMANEIO.SEQUENCIAL_ROMANEIO",
    "          AND NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA",
    "          AND NOTA.SEQUENCIAL_PEDIDO = PED.SEQUENCIAL_PEDIDO",
    "          AND ITEM.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO",
    "          AND PED.SEQUENCIAL_ROMANEIO = ROMANEIO.SEQUENCIAL_ROMANEIO",
    "          AND ITEM.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO(+)",
    "          AND PED.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM KELDA.CLAUSULA_IN WHERE CHAVE=0)",
    "          AND (NOTA.SITUACAO = 'G' OR NOTA.SITUACAO = 'I')",
    "        GROUP BY PROD.DESCRICAO_CERTIFICADO",
    "               , PROD.DESCRICAO_FATURAMENTO",
    "               , PROD.ESPECIE_VOLUME",
    "               , PROD.CODIGO_PRODUTO",
    "               , EMPRESA.CIDADE||' - '||EMPRESA.UF",
    "               , EMPRESA.CIDADE",
    "               , EMPRESA.ENDERECO||' '||EMPRESA.NUMERO",
    "               , EMPRESA.RAZAO_SOCIAL",
    "               , EMPRESA.ESTABELECIMENTO_ORIGEM",
    "               , EMPRESA.RAZAO_SOCIAL",
    "               , ROMANEIO.NUMERO_LACRE",
    "               , ROMANEIO.DATA_SAIDA",
    "               , ROMANEIO.CODIGO_VEICULO",
    "               , ROMANEIO.PLACA_VEICULO",
    "               , NOTA.DATA_EMISSAO",
    "               , NOTA.NOTA_SAIDA",
    "               , PED.SEQUENCIAL_PEDIDO",
    "               , PROD.SIF",
    "               , C.QUANTIDADE",
    "               , C.PERCENTUAL",
    "               , C.DESCRICAO",
    "       ) TMP",
    " ORDER BY NOTAS, CODIGO_PRODUTO",
};
// clang-format on

constexpr int kPrimeiraLinha = 12;
constexpr int kLinhasItens = 15;
constexpr int kLinhasAntesDoBloco = 12; // the invoice block and the observation start below these
// Memo lines kept on the copy for the observation; lines past the tenth are deleted.
constexpr int kLinhasObservacao = 10;
// Characters taken from the observation text for each printed line.
constexpr int kLarguraObservacao = 126;
constexpr int kFimObservacao = 631; // text is printed from positions below this one

// What the item line, the invoice block and the footer print from: the form, whose report query stands on
// the row named, the page's totals and the values fixed once.
struct TPaginaCaldrimo {
  TF_CertificadoInspecao& F;
  double Peso = 0;
  double Quantidade = 0;
  // Compared with each row's NOTAS to find where an invoice ends. It still holds the ending
  // invoice while BlocoNota prints, and takes the new one right after.
  double Nota = 0; // the current invoice
  // Consignee, sender and shipper are set by Imprime from the first row and are kept for every
  // page and block.
  std::string Consignatario = {};
  std::string Remetente = {};
  std::string Embarcador = {};
};
using TEntrada = TEntradaTexto<TPaginaCaldrimo>;

// Weight in a field of 15 with three decimals, shared by the item line and the page totals.
std::string Peso(double valor) {
  return NumeroNoCampo(valor, ",0.000", 15, "peso");
}
// The width differs by table: 9 on the item line and in the footer, 10 in the invoice block.
std::string Quantidade(double valor, int largura) {
  return NumeroNoCampo(valor, ",0.00", largura, "quantidade");
}

std::string Descricao(const TPaginaCaldrimo& p) {
  return Coluna(p.F, "DESCRICAO");
}
std::string PesoItem(const TPaginaCaldrimo& p) {
  return Peso(p.F.Q_Relatorio->FieldByName("PESO")->AsFloat());
}
std::string QuantidadeItem(const TPaginaCaldrimo& p) {
  return Quantidade(p.F.Q_Relatorio->FieldByName("QUANTIDADE")->AsFloat(), 9);
}
std::string NaturezaVolume(const TPaginaCaldrimo& p) {
  return Coluna(p.F, "NATUREZA_VOLUME");
}
// Uses Pagina.Nota, not the row, so the block shows the ending invoice even though the query
// already stands on the next one.
std::string NotaAtual(const TPaginaCaldrimo& p) {
  return FloatToStr(p.Nota);
}
std::string Notas(const TPaginaCaldrimo& p) {
  return Coluna(p.F, "NOTAS");
}
std::string Serie(const TPaginaCaldrimo& p) {
  return p.F.edSerie->Text();
}
std::string Graus(const TPaginaCaldrimo& p) {
  return p.F.edGrau1->Text() + " " + p.F.edGrau2->Text();
}
std::string PesoPagina(const TPaginaCaldrimo& p) {
  return Peso(p.Peso);
}
std::string QuantidadePagina9(const TPaginaCaldrimo& p) {
  return Quantidade(p.Quantidade, 9);
}
std::string QuantidadePagina10(const TPaginaCaldrimo& p) {
  return Quantidade(p.Quantidade, 10);
}
std::string PontoEmbarque(const TPaginaCaldrimo& p) {
  return Coluna(p.F, "PONTO_EMBARQUE");
}
std::string Remetente(const TPaginaCaldrimo& p) {
  return p.Remetente;
}
std::string Consignatario(const TPaginaCaldrimo& p) {
  return p.Consignatario;
}
std::string Embarcador(const TPaginaCaldrimo& p) {
  return p.Embarcador;
}
// The establishment of origin, or "S.I.F " followed by the SIF column when that field is empty.
std::string Origem(const TPaginaCaldrimo& p) {
  const std::string origem = Coluna(p.F, "ESTABELECIMENTO_ORIGEM");
  return origem.empty() ? "S.I.F " + Coluna(p.F, "SIF") : origem;
}
std::string MeioTransporte(const TPaginaCaldrimo& p) {
  return Coluna(p.F, "MEIO_TRANSPORTE");
}
std::string Destino(const TPaginaCaldrimo& p) {
  return Coluna(p.F, "DESTINO");
}
// The seal time comes from the form's time edit, not from the query's HORA_LACRE.
std::string HoraLacre(const TPaginaCaldrimo& p) {
  return TimeToStr(p.F.AdrockDateTimeEdit3->Time());
}
std::string NumeroLacre(const TPaginaCaldrimo& p) {
  return Coluna(p.F, "NUMERO_LACRE");
}
// The seal number followed by the S.I.F. number of the current row.
std::string Lacre(const TPaginaCaldrimo& p) {
  return Coluna(p.F, "NUMERO_LACRE") + " / S.I.F " + Coluna(p.F, "SIF");
}
// The copies count with two digits, e.g. 3 prints as "03".
std::string Vias(const TPaginaCaldrimo& p) {
  return FormatFloat("00", p.F.edVias->GetValue());
}
std::string Dia(const TPaginaCaldrimo&) {
  return FormatDateTime("DD", Date());
}
std::string Mes(const TPaginaCaldrimo&) {
  TDataHora partes;
  DecompoeDataHora(partes, Date());
  return NomeMes(partes.Mes);
}
std::string Ano2(const TPaginaCaldrimo&) {
  return FormatDateTime("YY", Date());
}
std::string Ano4(const TPaginaCaldrimo&) {
  return FormatDateTime("YYYY", Date());
}

// The entries carry no line; Imprime passes the current line to ImprimeTabela.
constexpr TEntrada LinhaItem[] = {
    {.Coluna = 5, .Valor = Descricao},
    {.Coluna = 76, .Valor = PesoItem},
    {.Coluna = 96, .Valor = QuantidadeItem},
    {.Coluna = 115, .Valor = NaturezaVolume},
};

// The block of an invoice that ends, printed on its last page.
constexpr TEntrada BlocoNota[] = {
    {.Linha = 24, .Coluna = 22, .Valor = NotaAtual},
    {.Linha = 24, .Coluna = 52, .Valor = Serie},
    {.Linha = 24, .Coluna = 76, .Valor = PesoPagina},
    {.Linha = 24, .Coluna = 97, .Valor = QuantidadePagina10},
    {.Linha = 24, .Coluna = 116, .Valor = Graus},
    {.Linha = 26, .Coluna = 86, .Valor = Remetente},
    {.Linha = 27, .Coluna = 86, .Valor = Consignatario},
    {.Linha = 28, .Coluna = 86, .Valor = Embarcador},
    {.Linha = 29, .Coluna = 29, .Valor = MeioTransporte},
    {.Linha = 29, .Coluna = 86, .Valor = Destino},
    {.Linha = 30, .Coluna = 30, .Valor = HoraLacre},
    {.Linha = 30, .Coluna = 86, .Valor = NumeroLacre},
    {.Linha = 31, .Coluna = 61, .Valor = Vias},
    {.Linha = 34, .Coluna = 76, .Valor = Dia, .Estilo = rdstyle::Normal},
    {.Linha = 34, .Coluna = 86, .Valor = Mes, .Estilo = rdstyle::Normal},
    {.Linha = 34, .Coluna = 126, .Valor = Ano2, .Estilo = rdstyle::Normal},
};

constexpr TEntrada Rodape[] = {
    {.Linha = 27, .Coluna = 18, .Valor = Notas},
    {.Linha = 27, .Coluna = 58, .Valor = Serie},
    {.Linha = 27, .Coluna = 122, .Valor = Graus},
    {.Linha = 27, .Coluna = 76, .Valor = PesoPagina},
    {.Linha = 27, .Coluna = 96, .Valor = QuantidadePagina9},
    {.Linha = 29, .Coluna = 28, .Valor = PontoEmbarque},
    {.Linha = 29, .Coluna = 84, .Valor = Remetente},
    {.Linha = 31, .Coluna = 28, .Texto = "CARIMBO OFICIAL"},
    {.Linha = 31, .Coluna = 84, .Valor = Consignatario},
    {.Linha = 32, .Coluna = 35, .Valor = Origem},
    {.Linha = 32, .Coluna = 86, .Valor = Embarcador},
    {.Linha = 34, .Coluna = 33, .Valor = MeioTransporte},
    {.Linha = 34, .Coluna = 84, .Valor = Destino},
    {.Linha = 35, .Coluna = 35, .Valor = HoraLacre},
    {.Linha = 35, .Coluna = 84, .Valor = Lacre},
    {.Linha = 37, .Coluna = 74, .Valor = Vias},
    {.Linha = 39, .Coluna = 98, .Valor = Dia, .Estilo = rdstyle::Normal},
    {.Linha = 39, .Coluna = 110, .Valor = Mes, .Estilo = rdstyle::Normal},
    {.Linha = 39, .Coluna = 128, .Valor = Ano4, .Estilo = rdstyle::Normal},
};

class TImpressaoCaldrimo {
public:
  explicit TImpressaoCaldrimo(TF_CertificadoInspecao& form) : F(form), Pagina{.F = form}, Relatorio(*form.RDprint2) {}

  // Order matters here. Key 0 must be filled before the statement opens, since its IN filter reads
  // that key. The fixed values are read after First, from the first row.
  void Imprime() {
    ChavesPedidosSelecionados();
    ReabreRelatorioCaldrimo(*F.Q_Relatorio);
    TQuery& q = *F.Q_Relatorio;
    q.First();
    Pagina.Consignatario = Coluna(Pagina.F, "CONSIGNATARIO");
    // When the sender is the company's own, RazaoSocialEmpresa3 and kEmbarcadorProprio take its
    // place and the shipper's. Otherwise the row's sender and shipper are kept.
    if (Coluna(Pagina.F, "REMETENTE") == kRemetenteProprio) {
      Pagina.Remetente = RazaoSocialEmpresa3();
      Pagina.Embarcador = kEmbarcadorProprio;
    } else {
      Pagina.Remetente = Coluna(Pagina.F, "REMETENTE");
      Pagina.Embarcador = Coluna(Pagina.F, "EMBARCADOR");
    }
    // Starts with the first row's invoice, so the first row does not count as a change.
    Pagina.Nota = q.FieldByName("NOTAS")->AsFloat();

    // The statement's ORDER BY NOTAS keeps an invoice's rows together. Each change of NOTAS below
    // is taken as the end of an invoice.
    while (!q.Eof()) {
      const double nota = q.FieldByName("NOTAS")->AsFloat();
      // When the block prints, its columns (transport, destination, seal number) are read from the
      // new invoice's row, where the query already stands. NotaAtual and the totals still belong
      // to the ending invoice.
      if (nota != Pagina.Nota) {
        // The block's lines lie on the item area's last three: a page whose items reach them leaves the
        // block to a page of its own.
        if (Usadas() > kLinhasAntesDoBloco)
          Relatorio.NewPage();
        // The block has fixed lines and stands in place of the footer on that page. NovaPagina
        // then zeroes the totals.
        ImprimeTabela(Relatorio, Pagina, BlocoNota);
        NovaPagina();
        Pagina.Nota = nota;
      }
      // Checked before the item, so a page is closed only when another row remains; the last
      // page's footer is printed at the end.
      if (Usadas() == kLinhasItens) {
        ImprimeTabela(Relatorio, Pagina, Rodape);
        NovaPagina();
      }
      ImprimeTabela(Relatorio, Pagina, LinhaItem, 0, Linha);
      Pagina.Quantidade += q.FieldByName("QUANTIDADE")->AsFloat();
      Pagina.Peso += q.FieldByName("PESO")->AsFloat();
      q.Next();
      ++Linha;
      VerificaDiversos(F);
    }

    // With a memo typed, a full page is closed with its footer first. A page still at its first
    // line gets no asterisk row. The last invoice gets no BlocoNota; the closing Rodape ends its
    // page.
    if (F.Memo1->Lines().Count() > 0 || Usadas() < kLinhasItens) {
      if (Usadas() == kLinhasItens) {
        ImprimeTabela(Relatorio, Pagina, Rodape);
        NovaPagina();
      }
      if (Linha != kPrimeiraLinha)
        Relatorio.PrintTextStyled(Linha++, 5, ReplicaCaractere('*', 74), rdstyle::Normal);
    }
    // May break pages itself; the Rodape after it closes whichever page the observation ends on.
    ImprimeObservacao();
    ImprimeTabela(Relatorio, Pagina, Rodape);
  }

private:
  int Usadas() const { return Linha - kPrimeiraLinha; }

  // Prints nothing; callers print the page's Rodape or BlocoNota before calling it.
  void NovaPagina() {
    Linha = kPrimeiraLinha;
    Relatorio.NewPage();
    Pagina.Peso = Pagina.Quantidade = 0;
  }

  // Key 0 holds the orders of the rows selected in the grid, in the list's order.
  void ChavesPedidosSelecionados() {
    // Cleared first so orders from an earlier print do not stay in the filter. With no row
    // selected the key stays empty and the statement's IN filter matches no order.
    LimpaClausulaIn(0);
    const TBookmarkList& selecionados = F.DBGrid2->SelectedRows();
    for (int i = 0; i < selecionados.Count(); ++i) {
      // Moves Q_Pedidos onto each selected row; the query is left on the last one.
      F.Q_Pedidos->GotoBookmark(selecionados.Items(i));
      InsereClausulaIn(0, Variant(F.Q_Pedidos->FieldByName("SEQUENCIAL_PEDIDO")->AsFloat()));
    }
  }

  // The memo's text filled with " X" and cut to its first ten lines as the memo shows them, on a copy (what
  // the user typed stays as typed); text on the lines whose position lies in its first 630 characters. A
  // page is broken once 12 lines are in use, also when the observation starts below them.
  void ImprimeObservacao() {
    const auto copia = CopiaMemo(*F.Memo1);
    if (!copia->Text().empty())
      copia->SetText(Trim(copia->Text()) + ReplicaTexto(" X", 2016));
    TLineList& linhas = copia->Lines();
    // Deleting from the end keeps the first ten lines.
    while (linhas.Count() > kLinhasObservacao)
      linhas.Delete(linhas.Count() - 1);
    // The slices below are cut from this whole text, line breaks included, not line by line;
    // RemoveQuebrasLinha takes the breaks out of each slice.
    const std::string texto = copia->Text();
    const int total = linhas.Count();
    // Copy positions start at 1.
    int posicao = 1;
    for (int k = 0; k < total; ++k) {
      if (Usadas() >= kLinhasAntesDoBloco) {
        ImprimeTabela(Relatorio, Pagina, Rodape);
        NovaPagina();
      }
      // "OBS:" heads the first observation line and the top line of each continued page.
      if (k == 0 || Linha == kPrimeiraLinha)
        Relatorio.PrintTextStyled(Linha, 5, "OBS:", rdstyle::Comp17);
      // Positions 1, 127, 253, 379 and 505 are below 631, so at most the first five lines carry
      // text. The later lines only advance Linha, and can still break a page.
      if (posicao < kFimObservacao) {
        Relatorio.PrintTextStyled(Linha, 9, RemoveQuebrasLinha(F, Trim(Copy(texto, posicao, kLarguraObservacao))),
                                  rdstyle::Normal);
      }
      posicao += kLarguraObservacao;
      ++Linha;
    }
  }

  TF_CertificadoInspecao& F;
  TPaginaCaldrimo Pagina;
  TRDprint& Relatorio;
  int Linha = kPrimeiraLinha;
};

} // namespace guia_caldrimo

} // namespace

// Each row is one invoice and product of the orders under key 0 whose invoice situation is G or I.
// Weight is scaled by the composition's percentage when set, e.g. 200 at 25 percent gives 50.
// Quantity is multiplied by the composition's quantity when that is set.
void ReabreRelatorioCaldrimo(TQuery& Relatorio) {
  Relatorio.Close();
  Relatorio.SQL()->Clear();
  for (const char* linha : guia_caldrimo::kRelatorio)
    Relatorio.SQL()->Add(linha);
  Relatorio.Open();
}

void ImprimeGuiaTransitoCaldrimo(TF_CertificadoInspecao& Form) {
  guia_caldrimo::TImpressaoCaldrimo(Form).Imprime();
}

} // namespace kelda
