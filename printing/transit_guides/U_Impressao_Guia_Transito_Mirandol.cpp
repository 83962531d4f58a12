#include "printing/transit_guides/U_Impressao_Guia_Transito_Mirandol.h"

#include "framework/U_RotinasBanco.h"
#include "framework/U_RotinasTexto.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/sys/format.h"
#include "platform/sys/strutils.h"
#include "platform/textreport/rdlayout.h"
#include "printing/U_CertificadoInspecao.h"
#include "printing/certificates/U_RotinasInspecao.h"

#include <string_view>

namespace kelda {

namespace {

namespace guia_mirandol {

// The report statement, clause by clause; the query gets it as one line.
constexpr const char* kRelatorio[] = {
    "SELECT TMP.*",
    ", DECODE(NOTA_INI, NOTA_FIM, TO_CHAR(NOTA_INI), NOTA_INI||' a '||NOTA_FIM) NOTAS",
    ", DECODE(CONSIGNATARIO_INI, CONSIGNATARIO_FIM, CONSIGNATARIO_INI, 'DIVERSOS') CONSIGNATARIO",
    ", DECODE(DESTINO_INI, DESTINO_FIM, DESTINO_INI, 'DIVERSOS') DESTINO",
    ", DECODE(ENDERECO_DESTINO_INI, ENDERECO_DESTINO_FIM, ENDERECO_DESTINO_INI, 'DIVERSOS') ENDERECO_DESTINO",
    "FROM (",
    "SELECT",
    "DECODE(C.DESCRICAO,NULL,NVL(PROD.DESCRICAO_CERTIFICADO,PROD.DESCRICAO_FATURAMENTO), C.DESCRICAO) DESCRICAO",
    ", PROD.ESPECIE_VOLUME NATUREZA_VOLUME",
    ", EMPRESA.CIDADE||' - '||EMPRESA.UF PONTO_EMBARQUE",
    ", EMPRESA.CIDADE",
    ", EMPRESA.ENDERECO||' '||EMPRESA.NUMERO ENDERECO_ORIGEM",
    ", EMPRESA.RAZAO_SOCIAL REMETENTE",
    ", MAX(NVL(NOTA.MARCA, ' ')) MARCA",
    ", MIN(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_INI",
    ", MAX(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_FIM",
    ", EMPRESA.ESTABELECIMENTO_ORIGEM",
    ", EMPRESA.RAZAO_SOCIAL EMBARCADOR",
    // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one select item written on two lines
    ", SUBSTR(KELDA_FRO.DESCRICAO_EQUIPAMENTO(ROMANEIO.CODIGO_VEICULO),1,100)||' PLACA: '||ROMANEIO.PLACA_VEICULO "
    "MEIO_TRANSPORTE",
    ", ROMANEIO.PLACA_VEICULO",
    ", MIN(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_INI",
    ", MAX(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_FIM",
    ", MIN(CLIENTE.ENDERECO||' '||CLIENTE.NUMERO) ENDERECO_DESTINO_INI",
    ", MAX(CLIENTE.ENDERECO||' '||CLIENTE.NUMERO) ENDERECO_DESTINO_FIM",
    ", TO_CHAR(ROMANEIO.DATA_SAIDA, 'HH24:MI') HORA_LACRE",
    ", ROMANEIO.NUMERO_LACRE",
    ", MIN(MIN(NOTA.NOTA_SAIDA)) OVER() NOTA_INI",
    ", MAX(MAX(NOTA.NOTA_SAIDA)) OVER() NOTA_FIM",
    ", DECODE(NVL(C.QUANTIDADE,0), 0, SUM(ITEM.QUANTIDADE), SUM(ITEM.QUANTIDADE) * NVL(C.QUANTIDADE,0)) QUANTIDADE",
    ", DECODE(SUM(ITEM.PESO),0,0,DECODE(NVL(C.PERCENTUAL,0),0, SUM(ITEM.PESO), (SUM(ITEM.PESO) * "
    "NVL(C.PERCENTUAL,0))/100)) PESO",
    ", COUNT(*) OVER() QUANTIDADE_TOTAL",
    ", SUM(DECODE(SUM(ITEM.PESO),0,0,DECODE(NVL(C.PERCENTUAL,0),0, SUM(ITEM.PESO), (SUM(ITEM.PESO) * "
    "NVL(C.PERCENTUAL,0))/100))) OVER() PESO_TOTAL",
    ", NOTA.DATA_EMISSAO",
    ", EMPRESA.SIF",
    ", PROD.SEQUENCIAL_PRODUTO",
    ", PED.SEQUENCIAL_PEDIDO",
    ", PROD.CODIGO_PRODUTO",
    "FROM KELDA_MAT.NOTA_SAIDA NOTA",
    ", KELDA_FIN.CLIENTE",
    ", KELDA_FIS.EMPRESA",
    ", KELDA_VEN.ROMANEIO",
    ", KELDA_VEN.ITEM_SAIDA_PRODUTO ITEM",
    ", KELDA_VEN.PRODUTO PROD",
    ", KELDA_VEN.PEDIDO PED",
    ", KELDA_VEN.COMPOSICAO_CERTIFICADO C",
    "WHERE NOTA.CODIGO_CLIENTE = CLIENTE.CODIGO_CLIENTE",
    "AND NOTA.CODIGO_EMPRESA = EMPRESA.CODIGO_EMPRESA",
    "AND NOTA.SEQUENCIAL_ROMANEIO = ROMANEIO.SEQUENCIAL_ROMANEIO",
    "AND NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA",
    "AND NOTA.SEQUENCIAL_PEDIDO = PED.SEQUENCIAL_PEDIDO",
    "AND ITEM.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO",
    "AND PED.SEQUENCIAL_ROMANEIO = ROMANEIO.SEQUENCIAL_ROMANEIO",
    "AND ITEM.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO(+)",
    "AND PED.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM KELDA.CLAUSULA_IN WHERE CHAVE=0)",
    "AND (NOTA.SITUACAO = 'G' OR NOTA.SITUACAO = 'I')",
    "GROUP BY PROD.DESCRICAO_CERTIFICADO",
    ", PROD.DESCRICAO_FATURAMENTO",
    ", PROD.ESPECIE_VOLUME",
    ", PROD.SEQUENCIAL_PRODUTO",
    ", PROD.CODIGO_PRODUTO",
    ", EMPRESA.CIDADE||' - '||EMPRESA.UF",
    ", EMPRESA.CIDADE",
    ", EMPRESA.ENDERECO||' '||EMPRESA.NUMERO",
    ", EMPRESA.RAZAO_SOCIAL",
    ", EMPRESA.ESTABELECIMENTO_ORIGEM",
    ", EMPRESA.RAZAO_SOCIAL",
    ", ROMANEIO.NUMERO_LACRE",
    ", ROMANEIO.DATA_SAIDA",
    ", ROMANEIO.CODIGO_VEICULO",
    ", ROMANEIO.PLACA_VEICULO",
    ", NOTA.DATA_EMISSAO",
    ", PED.SEQUENCIAL_PEDIDO",
    ", EMPRESA.SIF",
    ", C.QUANTIDADE",
    ", C.PERCENTUAL",
    ", C.DESCRICAO",
    ") TMP ORDER BY CODIGO_PRODUTO",
};

constexpr int kPrimeiraLinha = 12;
constexpr int kLinhasItens = 15;
// Characters in each observation line, the asterisk divider included.
constexpr int kLarguraObservacao = 126;

// What the item line and the footer print from: the form, whose report query stands on the row named (the
// row being printed; in a footer of the item loop the row about to be printed first on the next page,
// afterwards the last row), the page's totals and the values fixed once.
struct TPaginaMirandol {
  TF_CertificadoInspecao& F;
  double Peso = 0;
  double Quantidade = 0;
  // Fixed once by Captura and read by every footer.
  std::string Consignatario;
  std::string Remetente;
  std::string Embarcador;
  // Source of the footer's day, month and year, set by Captura.
  TDateTime Emissao = 0;
};
using TEntrada = TEntradaTexto<TPaginaMirandol>;

// With CheckBox2 ticked the edit's text is used even when it is empty.
std::string Transferencia(const TPaginaMirandol& p, const TEdit* edit, const std::string& valor) {
  return p.F.CheckBox2->Checked() ? edit->Text() : valor;
}

std::string Descricao(const TPaginaMirandol& p) {
  return Coluna(p.F, "DESCRICAO");
}
std::string PesoItem(const TPaginaMirandol& p) {
  return NumeroNoCampo(p.F.Q_Relatorio->FieldByName("PESO")->AsFloat(), ",0.000", 15, "peso", p.F.Q_Relatorio);
}
std::string QuantidadeItem(const TPaginaMirandol& p) {
  return NumeroNoCampo(p.F.Q_Relatorio->FieldByName("QUANTIDADE")->AsFloat(), ",0.00", 9, "quantidade",
                       p.F.Q_Relatorio);
}
std::string NaturezaVolume(const TPaginaMirandol& p) {
  return Coluna(p.F, "NATUREZA_VOLUME");
}
// The statement's invoice or invoice range, the same on every row, e.g. invoices 101 to 105 give
// "101 a 105".
std::string Notas(const TPaginaMirandol& p) {
  return Coluna(p.F, "NOTAS");
}
std::string Serie(const TPaginaMirandol& p) {
  return p.F.edSerie->Text();
}
std::string Graus(const TPaginaMirandol& p) {
  return p.F.edGrau1->Text() + " " + p.F.edGrau2->Text();
}
std::string PesoPagina(const TPaginaMirandol& p) {
  return NumeroNoCampo(p.Peso, ",0.000", 15, "peso total");
}
std::string QuantidadePagina(const TPaginaMirandol& p) {
  return NumeroNoCampo(p.Quantidade, ",0.00", 9, "quantidade total");
}
std::string PontoEmbarque(const TPaginaMirandol& p) {
  return Transferencia(p, p.F.edtPontoEmbarque, Coluna(p.F, "PONTO_EMBARQUE"));
}
std::string Remetente(const TPaginaMirandol& p) {
  return Transferencia(p, p.F.edtRemetente, p.Remetente);
}
std::string Consignatario(const TPaginaMirandol& p) {
  return p.Consignatario;
}
// A ticked transfer gives the typed origin. Otherwise the column is used, or "S.I.F " and the SIF
// column when that field is empty.
std::string Origem(const TPaginaMirandol& p) {
  if (p.F.CheckBox2->Checked())
    return p.F.edtEstabelecimentoOrigem->Text();
  const std::string origem = Coluna(p.F, "ESTABELECIMENTO_ORIGEM");
  return origem.empty() ? "S.I.F " + Coluna(p.F, "SIF") : origem;
}
std::string Embarcador(const TPaginaMirandol& p) {
  return Transferencia(p, p.F.edtEmbarcador, p.Embarcador);
}
std::string MeioTransporte(const TPaginaMirandol& p) {
  return Coluna(p.F, "MEIO_TRANSPORTE");
}
std::string Destino(const TPaginaMirandol& p) {
  return Coluna(p.F, "DESTINO");
}
std::string HoraLacre(const TPaginaMirandol& p) {
  return TimeToStr(p.F.AdrockDateTimeEdit3->Time());
}
std::string Lacre(const TPaginaMirandol& p) {
  return Coluna(p.F, "NUMERO_LACRE") + " / S.I.F " + Coluna(p.F, "SIF");
}
std::string Vias(const TPaginaMirandol& p) {
  return FormatFloat("00", p.F.edVias->GetValue());
}
// The copies entry prints only when edVias holds a value above zero.
bool ViasInformadas(const TPaginaMirandol& p) {
  return p.F.edVias->GetValue() > 0;
}
// The city column of the report row, not of Q_Empresa.
std::string Cidade(const TPaginaMirandol& p) {
  return Coluna(p.F, "CIDADE");
}
std::string Dia(const TPaginaMirandol& p) {
  return FormatDateTime("DD", p.Emissao);
}
std::string Mes(const TPaginaMirandol& p) {
  TDataHora partes;
  DecompoeDataHora(partes, p.Emissao);
  return NomeMes(partes.Mes);
}
std::string Ano(const TPaginaMirandol& p) {
  return FormatDateTime("YYYY", p.Emissao);
}

// The entries carry no line; Imprime passes the current line to ImprimeTabela.
constexpr TEntrada LinhaItem[] = {
    {.Coluna = 5, .Valor = Descricao},
    {.Coluna = 76, .Valor = PesoItem},
    {.Coluna = 96, .Valor = QuantidadeItem},
    {.Coluna = 115, .Valor = NaturezaVolume},
};

constexpr TEntrada Rodape[] = {
    {.Linha = 27, .Coluna = 18, .Valor = Notas},
    {.Linha = 27, .Coluna = 58, .Valor = Serie},
    {.Linha = 27, .Coluna = 122, .Valor = Graus},
    {.Linha = 27, .Coluna = 76, .Valor = PesoPagina},
    {.Linha = 27, .Coluna = 96, .Valor = QuantidadePagina},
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
    {.Linha = 37, .Coluna = 74, .Valor = Vias, .Quando = ViasInformadas},
    {.Linha = 39, .Coluna = 72, .Valor = Cidade},
    {.Linha = 39, .Coluna = 98, .Valor = Dia, .Estilo = rdstyle::Normal},
    {.Linha = 39, .Coluna = 110, .Valor = Mes, .Estilo = rdstyle::Normal},
    {.Linha = 39, .Coluna = 128, .Valor = Ano, .Estilo = rdstyle::Normal},
};

class TImpressaoMirandol {
public:
  // Pagina is filled by position; Captura sets its names and date after the query opens.
  explicit TImpressaoMirandol(TF_CertificadoInspecao& form)
      : F(form), Pagina{form, 0, 0, {}, {}, {}, 0}, Relatorio(*form.RDprint2) {}

  // Obs is built before the rows and rebuilt after each page's observation, since
  // ImprimeObservacao consumes it.
  void Imprime() {
    Obs = Observacao();
    // n counts the 126-character lines of Obs, rounded up, and is 0 without a memo. E.g. a
    // 100-character memo gives 126 + 4 + 100 = 230 characters, and n = (230 + 125) / 126 = 2: the
    // asterisk row and one observation line.
    const int n = Memo().empty() ? 0 : (Utf8Len(Obs) + kLarguraObservacao - 1) / kLarguraObservacao;
    ReabreRelatorioMirandol(*F.Q_Relatorio);
    TQuery& q = *F.Q_Relatorio;
    q.First();
    // Must follow First, as it reads the first row.
    Captura();

    while (!q.Eof()) {
      // Checked before printing, so a full page gets its footer only when another row remains.
      if (Usadas() == kLinhasItens)
        Quebra();
      ImprimeTabela(Relatorio, Pagina, LinhaItem, 0, Linha);
      Pagina.Quantidade += q.FieldByName("QUANTIDADE")->AsFloat();
      Pagina.Peso += q.FieldByName("PESO")->AsFloat();
      ++Linha;
      // After the item that leaves exactly n lines free, the whole observation fills them and
      // brings Usadas() to 15, so the next row breaks the page. With n of 15 or more the check
      // never matches, as Usadas() is at least 1 here.
      if (n > 0 && Usadas() == kLinhasItens - n) {
        while (!Obs.empty())
          ImprimeObservacao();
        Obs = Observacao();
      }
      q.Next();
      VerificaDiversos(F);
    }

    // The asterisk row closes the items only without a memo; with one, Observacao starts with its
    // own asterisk row.
    if (Memo().empty() && Usadas() < kLinhasItens && Linha != kPrimeiraLinha)
      Relatorio.PrintTextStyled(Linha++, 5, ReplicaCaractere('*', 74), rdstyle::Normal);
    // Prints the rest of Obs, then full X rows, until the page is full. If an earlier page already
    // printed the observation, it comes again in full. A memo shorter than 2 characters prints
    // nothing here.
    while (Utf8Len(Memo()) >= 2 && Usadas() < kLinhasItens)
      ImprimeObservacao();
    // Last footer, read while the query stands on its last row.
    ImprimeTabela(Relatorio, Pagina, Rodape);
  }

private:
  static int Utf8Len(std::string_view texto) { return static_cast<int>(Utf8Length(texto)); }
  int Usadas() const { return Linha - kPrimeiraLinha; }
  // Read from the form at each call, so edits between calls would show.
  std::string Memo() const { return Trim(F.Memo1->Text()); }
  // Starts with a row of 126 asterisks, so its first printed line is the divider above "Obs:".
  std::string Observacao() const { return ReplicaTexto("*", kLarguraObservacao) + "Obs:" + Memo(); }

  // Values go through EditOuColuna with the form's edit and the column name. A sender equal to
  // kRemetenteProprio puts RazaoSocialEmpresa3 and kEmbarcadorProprio in place of the sender and
  // shipper.
  void Captura() {
    Pagina.Consignatario = EditOuColuna(Pagina.F, F.edit_consignatario, "CONSIGNATARIO");
    const TDateTime digitada = F.edit_data_emissao->Date();
    // A typed date above zero is used; otherwise today's date.
    Pagina.Emissao = digitada > 0 ? digitada : Date();
    if (Coluna(Pagina.F, "REMETENTE") == kRemetenteProprio) {
      Pagina.Remetente = RazaoSocialEmpresa3();
      Pagina.Embarcador = kEmbarcadorProprio;
    } else {
      Pagina.Remetente = EditOuColuna(Pagina.F, F.edit_remetente, "REMETENTE");
      Pagina.Embarcador = EditOuColuna(Pagina.F, F.edit_embarcador, "EMBARCADOR");
    }
  }

  // The footer prints first, while the totals still hold the page's values; the reset follows.
  void Quebra() {
    ImprimeTabela(Relatorio, Pagina, Rodape);
    Linha = kPrimeiraLinha;
    Relatorio.NewPage();
    Pagina.Peso = Pagina.Quantidade = 0;
  }

  // One line of 126 characters of the observation, completed with "X"; they leave the text.
  void ImprimeObservacao() {
    // Pads a short rest with X up to 126 characters; an empty Obs prints a full row of X.
    const int falta = kLarguraObservacao - Utf8Len(Obs);
    if (falta > 0)
      Obs += ReplicaTexto("X", falta);
    // Byte offset of the 126th character, so UTF-8 characters stay whole.
    const std::size_t fim = Utf8Offset(Obs, kLarguraObservacao);
    Relatorio.PrintTextStyled(Linha++, 5, RemoveQuebrasLinha(F, Trim(std::string_view(Obs).substr(0, fim))),
                              rdstyle::Comp17);
    Obs.erase(0, fim);
  }

  TF_CertificadoInspecao& F;
  TPaginaMirandol Pagina;
  TRDprint& Relatorio;
  // Observation text still to print; ImprimeObservacao removes what it prints.
  std::string Obs;
  int Linha = kPrimeiraLinha;
};

} // namespace guia_mirandol

} // namespace

// Joins the clauses with single spaces into one SQL line, e.g. "SELECT TMP.*" and ", DECODE(...)"
// become "SELECT TMP.* , DECODE(...)". The statement returns the orders under key 0 whose invoices
// are in situation G or I. Weight is scaled by the composition's percentage and quantity
// multiplied by its quantity when those are set.
void ReabreRelatorioMirandol(TQuery& Relatorio) {
  std::string sql;
  for (const char* clausula : guia_mirandol::kRelatorio)
    sql += (sql.empty() ? "" : " ") + std::string(clausula);
  Relatorio.Close();
  Relatorio.SQL()->Clear();
  Relatorio.SQL()->Add(sql);
  Relatorio.Open();
}

void ImprimeGuiaTransitoMirandol(TF_CertificadoInspecao& Form) {
  guia_mirandol::TImpressaoMirandol(Form).Imprime();
}

} // namespace kelda
