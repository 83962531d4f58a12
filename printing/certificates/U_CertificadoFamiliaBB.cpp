/*
 * Builds this family's report statement, turns report rows into item lines and data blocks, and
 * prints them at fixed positions. ReabreRelatorioBB loads the statement clause by clause, leaving
 * out the Caldrimo-only clauses for the other layouts. The layouts then read each row through
 * ItemDoRelatorio and BlocoDoRelatorio. TPaginaBB keeps the current line and the page's totals,
 * and Continua and Nova reset them at a break. ImprimeObservacaoBB and ImprimeMemoBB write wrapped
 * text into the item area and call the caller's Quebra when the area is full.
 */
#include "printing/certificates/U_CertificadoFamiliaBB.h"

#include "framework/U_RotinasBanco.h"
#include "framework/U_RotinasTexto.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/sys/format.h"
#include "platform/sys/strutils.h"
#include "printing/U_CertificadoInspecao.h"
#include "printing/certificates/U_RotinasInspecao.h"

namespace kelda::familia_bb {

namespace {

// The report statement, a clause a line; the lines marked are the Caldrimo layout's alone.
struct TClausula {
  const char* Texto;
  // When set, the clause is added only for the Caldrimo layout.
  bool SoCaldrimo = false;
};
// The inner query groups invoice items by product, invoice and order. When the lowest and highest
// consignee or destination match, that value is kept, else 'DIVERSOS'. A composition percentage
// scales the weight (200 at 25 gives 50), and a composition quantity multiplies the quantity. The
// two Caldrimo-only OBSERVACAO_CERTIFICADO clauses, one in the select and one in the GROUP BY,
// must stay paired or the grouped select fails. Ordering by NOTAS keeps each invoice's rows
// together, which lets TNotaBB::Mudou see one change per invoice.
constexpr TClausula kRelatorio[] = {
    {"SELECT TMP.*"},
    {", DECODE(CONSIGNATARIO_INI, CONSIGNATARIO_FIM, CONSIGNATARIO_INI, 'DIVERSOS') CONSIGNATARIO"},
    {", DECODE(DESTINO_INI, DESTINO_FIM, DESTINO_INI, 'DIVERSOS') DESTINO"},
    {", DECODE(ENDERECO_DESTINO_INI, ENDERECO_DESTINO_FIM, ENDERECO_DESTINO_INI, 'DIVERSOS') ENDERECO_DESTINO"},
    {", COUNT(1) OVER(PARTITION BY NOTAS) QTDE_ITEM_NOTA", true},
    {"FROM ("},
    {"SELECT"},
    {"DECODE(C.DESCRICAO,NULL,NVL(PROD.DESCRICAO_CERTIFICADO,PROD.DESCRICAO_FATURAMENTO), C.DESCRICAO) DESCRICAO"},
    {", PROD.ESPECIE_VOLUME NATUREZA_VOLUME"},
    {", EMPRESA.CIDADE||' - '||EMPRESA.UF PONTO_EMBARQUE"},
    {", EMPRESA.CIDADE"},
    {", EMPRESA.ENDERECO||' '||EMPRESA.NUMERO ENDERECO_ORIGEM"},
    {", EMPRESA.RAZAO_SOCIAL REMETENTE"},
    {", MAX(NVL(NOTA.MARCA, ' ')) MARCA"},
    {", MIN(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_INI"},
    {", MAX(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_FIM"},
    {", EMPRESA.ESTABELECIMENTO_ORIGEM"},
    {", EMPRESA.RAZAO_SOCIAL EMBARCADOR"},
    {", SUBSTR(KELDA_FRO.DESCRICAO_EQUIPAMENTO(ROMANEIO.CODIGO_VEICULO),1,100)||' PLACA: '||ROMANEIO.PLACA_VEICULO "
     "MEIO_TRANSPORTE"},
    {", ROMANEIO.PLACA_VEICULO"},
    {", MIN(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_INI"},
    {", MAX(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_FIM"},
    {", MIN(CLIENTE.ENDERECO||' '||CLIENTE.NUMERO) ENDERECO_DESTINO_INI"},
    {", MAX(CLIENTE.ENDERECO||' '||CLIENTE.NUMERO) ENDERECO_DESTINO_FIM"},
    {", TO_CHAR(ROMANEIO.DATA_SAIDA, 'HH24:MI') HORA_LACRE"},
    {", ROMANEIO.NUMERO_LACRE"},
    {", NOTA.NOTA_SAIDA NOTAS"},
    {", DECODE(NVL(C.QUANTIDADE,0), 0, SUM(ITEM.QUANTIDADE), SUM(ITEM.QUANTIDADE) * NVL(C.QUANTIDADE,0)) QUANTIDADE"},
    {", DECODE(SUM(ITEM.PESO),0,0,DECODE(NVL(C.PERCENTUAL,0),0, SUM(ITEM.PESO), (SUM(ITEM.PESO) * "
     "NVL(C.PERCENTUAL,0))/100)) PESO"},
    {", COUNT(*) OVER() QUANTIDADE_TOTAL"},
    {", SUM(DECODE(SUM(ITEM.PESO),0,0,DECODE(NVL(C.PERCENTUAL,0),0, SUM(ITEM.PESO), (SUM(ITEM.PESO) * "
     "NVL(C.PERCENTUAL,0))/100))) OVER() PESO_TOTAL"},
    {", NOTA.DATA_EMISSAO"},
    {", PROD.SIF"},
    {", PROD.CODIGO_PRODUTO"},
    {", PED.SEQUENCIAL_PEDIDO"},
    {", PED.OBSERVACAO_CERTIFICADO", true},
    {"FROM KELDA_MAT.NOTA_SAIDA NOTA"},
    {", KELDA_FIN.CLIENTE"},
    {", KELDA_FIS.EMPRESA"},
    {", KELDA_VEN.ROMANEIO"},
    {", KELDA_VEN.ITEM_SAIDA_PRODUTO ITEM"},
    {", KELDA_VEN.PRODUTO PROD"},
    {", KELDA_VEN.PEDIDO PED"},
    {", KELDA_VEN.COMPOSICAO_CERTIFICADO C"},
    {"WHERE NOTA.CODIGO_CLIENTE = CLIENTE.CODIGO_CLIENTE"},
    {"AND NOTA.CODIGO_EMPRESA = EMPRESA.CODIGO_EMPRESA"},
    {"AND NOTA.SEQUENCIAL_ROMANEIO = ROMANEIO.SEQUENCIAL_ROMANEIO"},
    {"AND NOTA.SEQUENCIAL_PEDIDO = PED.SEQUENCIAL_PEDIDO"},
    {"AND NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA"},
    {"AND ITEM.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO"},
    {"AND PED.SEQUENCIAL_ROMANEIO = ROMANEIO.SEQUENCIAL_ROMANEIO"},
    {"AND ITEM.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO(+)"},
    {"AND PED.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM KELDA.CLAUSULA_IN WHERE CHAVE=0)"},
    {"AND (NOTA.SITUACAO = 'G' OR NOTA.SITUACAO = 'I')"},
    {"GROUP BY PROD.DESCRICAO_CERTIFICADO"},
    {", PROD.DESCRICAO_FATURAMENTO"},
    {", PROD.ESPECIE_VOLUME"},
    {", PROD.CODIGO_PRODUTO"},
    {", EMPRESA.CIDADE||' - '||EMPRESA.UF"},
    {", EMPRESA.CIDADE"},
    {", EMPRESA.ENDERECO||' '||EMPRESA.NUMERO"},
    {", EMPRESA.RAZAO_SOCIAL"},
    {", EMPRESA.ESTABELECIMENTO_ORIGEM"},
    {", EMPRESA.RAZAO_SOCIAL"},
    {", ROMANEIO.NUMERO_LACRE"},
    {", ROMANEIO.DATA_SAIDA"},
    {", ROMANEIO.CODIGO_VEICULO"},
    {", ROMANEIO.PLACA_VEICULO"},
    {", NOTA.DATA_EMISSAO"},
    {", NOTA.NOTA_SAIDA"},
    {", PED.SEQUENCIAL_PEDIDO"},
    {", PED.OBSERVACAO_CERTIFICADO", true},
    {", PROD.SIF"},
    {", C.QUANTIDADE"},
    {", C.PERCENTUAL"},
    {", C.DESCRICAO"},
    {") TMP"},
    {" ORDER BY NOTAS, CODIGO_PRODUTO"},
};

using TEntradaItem = TEntradaTexto<TItemBB>;
using TEntradaBloco = TEntradaTexto<TBlocoBB>;

// Reads the string member named by the template argument, so one template serves every plain text
// column.
template <std::string TItemBB::*Campo> std::string DoItem(const TItemBB& i) {
  return i.*Campo;
}
// Weight with three decimals in a 15-wide field; the last argument names the value for
// NumeroNoCampo.
std::string PesoItem(const TItemBB& i) {
  return NumeroNoCampo(i.Peso, ",0.000", 15, "peso");
}
std::string QuantidadeItem(const TItemBB& i) {
  return NumeroNoCampo(i.Quantidade, ",0.00", 10, "quantidade");
}

constexpr TEntradaItem LinhaItem[] = {
    {.Coluna = kColunaTexto, .Valor = DoItem<&TItemBB::Descricao>},
    {.Coluna = 76, .Valor = PesoItem},
    {.Coluna = 97, .Valor = QuantidadeItem},
    {.Coluna = 110, .Valor = DoItem<&TItemBB::Natureza>},
};

template <std::string TBlocoBB::*Campo> std::string DoBloco(const TBlocoBB& b) {
  return b.*Campo;
}
std::string PesoPagina(const TBlocoBB& b) {
  return NumeroNoCampo(b.Peso, ",0.000", 15, "peso total");
}
std::string QuantidadePagina(const TBlocoBB& b) {
  return NumeroNoCampo(b.Quantidade, ",0.00", 10, "quantidade total");
}
std::string Dia(const TBlocoBB& b) {
  return FormatDateTime("DD", b.Data);
}
// Splits the date into parts so that the month number can be turned into its name.
std::string Mes(const TBlocoBB& b) {
  TDataHora partes;
  DecompoeDataHora(partes, b.Data);
  return NomeMes(partes.Mes);
}
// Only two digits of the year are printed.
std::string Ano(const TBlocoBB& b) {
  return FormatDateTime("YY", b.Data);
}

constexpr TEntradaBloco Bloco[] = {
    {.Linha = 24, .Coluna = 22, .Valor = DoBloco<&TBlocoBB::Notas>, .Item = 1},
    {.Linha = 24, .Coluna = 52, .Valor = DoBloco<&TBlocoBB::Serie>, .Item = 2},
    {.Linha = 24, .Coluna = 76, .Valor = PesoPagina, .Item = 3},
    {.Linha = 24, .Coluna = 97, .Valor = QuantidadePagina, .Item = kItemQuantidadeBB},
    {.Linha = 24, .Coluna = 116, .Valor = DoBloco<&TBlocoBB::Graus>, .Item = 5},
    {.Linha = 26, .Coluna = 86, .Valor = DoBloco<&TBlocoBB::Remetente>, .Item = 6},
    {.Linha = 27, .Coluna = 86, .Valor = DoBloco<&TBlocoBB::Consignatario>, .Item = 7},
    {.Linha = 28, .Coluna = 30, .Valor = DoBloco<&TBlocoBB::Empresa>, .Item = 8},
    {.Linha = 28, .Coluna = 36, .Valor = DoBloco<&TBlocoBB::Origem>, .Item = 9},
    {.Linha = 28, .Coluna = 86, .Valor = DoBloco<&TBlocoBB::Embarcador>, .Item = 10},
    {.Linha = 29, .Coluna = 29, .Valor = DoBloco<&TBlocoBB::MeioTransporte>, .Item = 11},
    {.Linha = 29, .Coluna = 86, .Valor = DoBloco<&TBlocoBB::Destino>, .Item = 12},
    {.Linha = 30, .Coluna = 30, .Valor = DoBloco<&TBlocoBB::HoraLacre>, .Item = 13},
    {.Linha = 30, .Coluna = 86, .Valor = DoBloco<&TBlocoBB::Lacre>, .Item = 14},
    {.Linha = 31, .Coluna = 61, .Valor = DoBloco<&TBlocoBB::Vias>, .Item = 15},
    {.Linha = 34, .Coluna = 76, .Valor = Dia, .Estilo = rdstyle::Normal, .Item = 16},
    {.Linha = 34, .Coluna = 84, .Valor = DoBloco<&TBlocoBB::DestinoData>, .Item = 17},
    {.Linha = 34, .Coluna = 86, .Valor = Mes, .Estilo = rdstyle::Normal, .Item = 18},
    {.Linha = 34, .Coluna = 126, .Valor = Ano, .Estilo = rdstyle::Normal, .Item = 19},
};

// Counts UTF-8 characters, not bytes, so padding and cuts follow printed columns.
int Tamanho(std::string_view texto) {
  return static_cast<int>(Utf8Length(texto));
}

// Prints at the caller's line, then moves that line on by one.
void ImprimeLinhaTexto(TRDprint& Relatorio, int& Linha, std::string_view Pedaco) {
  Relatorio.PrintTextStyled(Linha++, kColunaTexto, RemoveQuebrasLinha(Trim(Pedaco)), rdstyle::Comp17);
}

} // namespace

// Reads the row the report query currently stands on, so the caller must position it first. The
// parties, invoice number, origin, company and destination date are left empty for the layout to
// fill.
TBlocoBB BlocoDoRelatorio(TF_CertificadoInspecao& Form, double Peso, double Quantidade, TDateTime Data) {
  TQuery& q = *Form.Q_Relatorio;
  TBlocoBB b;
  b.Serie = Form.edSerie->Text();
  b.Peso = Peso;
  b.Quantidade = Quantidade;
  b.Graus = Form.edGrau1->Text() + " " + Form.edGrau2->Text();
  b.MeioTransporte = q.FieldByName("MEIO_TRANSPORTE")->AsString();
  b.Destino = q.FieldByName("DESTINO")->AsString();
  b.HoraLacre = TimeToStr(Form.AdrockDateTimeEdit3->Time());
  b.Lacre = q.FieldByName("NUMERO_LACRE")->AsString();
  b.Vias = FormatFloat("00", Form.edVias->GetValue());
  b.Data = Data;
  return b;
}

TItemBB ItemDoRelatorio(TF_CertificadoInspecao& Form) {
  TQuery& q = *Form.Q_Relatorio;
  return {q.FieldByName("DESCRICAO")->AsString(), q.FieldByName("PESO")->AsFloat(),
          q.FieldByName("QUANTIDADE")->AsFloat(), q.FieldByName("NATUREZA_VOLUME")->AsString()};
}

// The item prints on the current line before the line advances, and its values go into the page's
// totals.
void TPaginaBB::Item(const TItemBB& Item) {
  ImprimeItemBB(R, Linha++, Item);
  Peso += Item.Peso;
  Quantidade += Item.Quantidade;
}

void TPaginaBB::Continua(int LinhaMarca) {
  R.PrintTextStyled(LinhaMarca, kColunaContinua, "CONTINUA...", rdstyle::Comp17);
  Nova();
}

// Starts the page first, then resets the line to 11 and both totals to zero.
void TPaginaBB::Nova() {
  R.NewPage();
  Linha = kPrimeiraLinha;
  Peso = Quantidade = 0;
}

// Keeps the number for comparing rows and the field's text for printing.
void TNotaBB::Toma(TQuery& Relatorio) {
  Numero = Relatorio.FieldByName("NOTAS")->AsFloat();
  Texto = Relatorio.FieldByName("NOTAS")->AsString();
}

bool TNotaBB::Mudou(TQuery& Relatorio) const {
  return Relatorio.FieldByName("NOTAS")->AsFloat() != Numero;
}

void ImprimeItemBB(TRDprint& Relatorio, int Linha, const TItemBB& Item) {
  ImprimeTabela(Relatorio, Item, LinhaItem, 0, Linha);
}

void ImprimeBlocoBB(TRDprint& Relatorio, const TBlocoBB& Dados, std::span<const TDiferencaTexto<TBlocoBB>> Diferencas) {
  ImprimeTabela(Relatorio, Dados, Bloco, Diferencas);
}

void ImprimeObservacaoBB(TRDprint& Relatorio, int& Linha, std::string Texto, const std::function<void()>& Quebra) {
  while (!Texto.empty() || Linha < kLinhaCheia) {
    if (Linha >= kLinhaCheia)
      Quebra();
    const int falta = kLarguraObservacao - Tamanho(Texto);
    if (falta > 0)
      Texto += ReplicaCaractere('X', falta);
    // Byte offset of the 126th character, so the cut never splits a multibyte character.
    const std::size_t fim = Utf8Offset(Texto, kLarguraObservacao);
    ImprimeLinhaTexto(Relatorio, Linha, std::string_view(Texto).substr(0, fim));
    Texto.erase(0, fim);
  }
}

// The count comes from the trimmed memo, but the pieces are cut from the memo as typed, with
// 1-based positions. For example, 200 trimmed characters print two pieces, from 1 and from 127; a
// third would need more than 252.
void ImprimeMemoBB(TRDprint& Relatorio, int& Linha, const std::string& Memo, const std::function<void()>& Quebra) {
  const int n = Tamanho(Trim(Memo));
  for (int parte = 0; parte < 3 && n > parte * kLarguraObservacao; ++parte) {
    if (Linha >= kLinhaCheia)
      Quebra();
    ImprimeLinhaTexto(Relatorio, Linha, Copy(Memo, parte * kLarguraObservacao + 1, kLarguraObservacao));
  }
}

// The query is closed before its SQL is replaced. Clauses are added in table order, and Caldrimo
// gets all of them.
void ReabreRelatorioBB(TQuery& Relatorio, bool Caldrimo) {
  Relatorio.Close();
  Relatorio.SQL()->Clear();
  for (const TClausula& c : kRelatorio)
    if (Caldrimo || !c.SoCaldrimo)
      Relatorio.SQL()->Add(c.Texto);
  Relatorio.Open();
}

} // namespace kelda::familia_bb
