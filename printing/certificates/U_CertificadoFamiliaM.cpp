/*
 * Prints the family-M certificates from the form's report query with one procedure, taking
 * positions, page size, observation cut and closing steps from a TLayoutFamiliaM. ImprimeFamiliaM
 * saves the page settings of both report components and runs the layout's Prepara. TImpressaoM
 * then walks the rows. Each row's item line goes through ItemTavrel and the layout's differences,
 * and its weight and quantity add to the page totals in TPaginaM. A full page gets the footer,
 * "CONTINUA..." and a new page with the totals at zero. After the rows come the asterisks, the
 * observation, the temperature and the last footer.
 */
#include "printing/certificates/U_CertificadoFamiliaM.h"

#include "framework/U_RotinasTexto.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/sys/format.h"
#include "platform/sys/scope.h"
#include "platform/sys/strutils.h"
#include "printing/U_CertificadoInspecao.h"
#include "printing/certificates/U_RotinasInspecao.h"

namespace kelda::familia_m {

namespace {

// The edit's text wins whenever CheckBox2 is checked, even when that text is empty; otherwise the
// value worked out from the row or the document is used.
std::string Transferencia(const TPaginaM& p, const TEdit* edit, const std::string& valor) {
  return p.F.CheckBox2->Checked() ? edit->Text() : valor;
}

std::string Descricao(const TPaginaM& p) {
  return Coluna(p.F, "DESCRICAO");
}
std::string PesoItem(const TPaginaM& p) {
  return NumeroNoCampo(p.F.Q_Relatorio->FieldByName("PESO")->AsFloat(), ",0.000", 15, "peso", p.F.Q_Relatorio);
}
std::string QuantidadeItem(const TPaginaM& p) {
  return NumeroNoCampo(p.F.Q_Relatorio->FieldByName("QUANTIDADE")->AsFloat(), ",0.00", 10, "quantidade",
                       p.F.Q_Relatorio);
}
std::string Natureza(const TPaginaM& p) {
  return Coluna(p.F, "NATUREZA_VOLUME");
}

// The base item line. Linha is left at zero because the row's line is passed to ImprimeTabela at
// print time, and Item numbers the entries that the layout's differences refer to.
constexpr TEntradaM ItemTavrel[] = {
    {.Coluna = 6, .Valor = Descricao, .Item = 1},
    {.Coluna = 68, .Valor = PesoItem, .Item = 2},
    {.Coluna = 92, .Valor = QuantidadeItem, .Item = 3},
    {.Coluna = 110, .Valor = Natureza, .Item = 4},
};

std::string Notas(const TPaginaM& p) {
  return Coluna(p.F, "NOTAS");
}
std::string Serie(const TPaginaM& p) {
  return p.F.edSerie->Text();
}
// The running page total, not the current row's value; Quebra zeroes it at each break, so the last
// footer's total covers the last page alone.
std::string PesoPagina(const TPaginaM& p) {
  return NumeroNoCampo(p.Peso, ",0.000", 15, "peso total");
}
std::string QuantidadePagina(const TPaginaM& p) {
  return NumeroNoCampo(p.Quantidade, ",0.00", 10, "quantidade total");
}
bool Final(const TPaginaM& p) {
  return p.Final;
}
std::string Remetente(const TPaginaM& p) {
  return Transferencia(p, p.F.edtRemetente, p.Remetente);
}
std::string Consignatario(const TPaginaM& p) {
  return p.Consignatario;
}
std::string MarcaPlanta(const TPaginaM& p) {
  return Transferencia(p, p.F.edtMarca, Coluna(p.F, "NOME_FANTASIA") + " - S.I.F.: " + Coluna(p.F, "SIF_EMPRESA"));
}
std::string Origem(const TPaginaM& p) {
  return Transferencia(p, p.F.edtEstabelecimentoOrigem, Coluna(p.F, "ESTABELECIMENTO_ORIGEM"));
}
std::string Embarcador(const TPaginaM& p) {
  return Transferencia(p, p.F.edtEmbarcador, p.Embarcador);
}
std::string Placa(const TPaginaM& p) {
  return Coluna(p.F, "PLACA_VEICULO");
}
std::string Destino(const TPaginaM& p) {
  return Coluna(p.F, "DESTINO");
}
bool ComHoraLacre(const TPaginaM& p) {
  return p.F.AdrockDateTimeEdit3->Time() != 0;
}
std::string HoraLacre(const TPaginaM& p) {
  return TimeToStr(p.F.AdrockDateTimeEdit3->Time());
}
std::string Lacre(const TPaginaM& p) {
  return Coluna(p.F, "NUMERO_LACRE");
}
bool ComVias(const TPaginaM& p) {
  return p.F.edVias->GetValue() > 0;
}
std::string Vias(const TPaginaM& p) {
  return FormatFloat("00", p.F.edVias->GetValue());
}
std::string PontoEmbarque(const TPaginaM& p) {
  // Cut to 21 characters, whichever source the value comes from.
  return LeftStr(Transferencia(p, p.F.edtPontoEmbarque, Coluna(p.F, "PONTO_EMBARQUE")), 21);
}
std::string Dia(const TPaginaM& p) {
  return FormatDateTime("DD", p.Emissao);
}
std::string Mes(const TPaginaM& p) {
  TDataHora partes;
  DecompoeDataHora(partes, p.Emissao);
  return NomeMes(partes.Mes);
}
std::string Ano(const TPaginaM& p) {
  return FormatDateTime("YY", p.Emissao);
}

// The base footer. The two totals print only when Final is set, so a footer printed by a page
// break shows none. Vias uses style 0 and the place-and-date line uses Normal; the other entries
// keep TEntradaM's default Estilo.
constexpr TEntradaM RodapeTavrel[] = {
    {.Linha = 25, .Coluna = 22, .Valor = Notas, .Item = 1},
    {.Linha = 25, .Coluna = 52, .Valor = Serie, .Item = 2},
    {.Linha = 25, .Coluna = 68, .Valor = PesoPagina, .Quando = Final, .Item = 3},
    {.Linha = 25, .Coluna = 92, .Valor = QuantidadePagina, .Quando = Final, .Item = 4},
    {.Linha = 27, .Coluna = 90, .Valor = Remetente, .Item = 5},
    {.Linha = 28, .Coluna = 90, .Valor = Consignatario, .Item = 6},
    {.Linha = 28, .Coluna = 28, .Valor = MarcaPlanta, .Item = 7},
    {.Linha = 29, .Coluna = 35, .Valor = Origem, .Item = 8},
    {.Linha = 29, .Coluna = 90, .Valor = Embarcador, .Item = 9},
    {.Linha = 30, .Coluna = 52, .Valor = Placa, .Item = 10},
    {.Linha = 30, .Coluna = 90, .Valor = Destino, .Item = 11},
    {.Linha = 31, .Coluna = 35, .Valor = HoraLacre, .Quando = ComHoraLacre, .Item = 12},
    {.Linha = 31, .Coluna = 90, .Valor = Lacre, .Item = 13},
    {.Linha = 33, .Coluna = 71, .Valor = Vias, .Estilo = 0, .Quando = ComVias, .Item = 14},
    {.Linha = 35, .Coluna = 54, .Valor = PontoEmbarque, .Estilo = rdstyle::Normal, .Item = 15},
    {.Linha = 35, .Coluna = 92, .Valor = Dia, .Estilo = rdstyle::Normal, .Item = 16},
    {.Linha = 35, .Coluna = 102, .Valor = Mes, .Estilo = rdstyle::Normal, .Item = 17},
    {.Linha = 35, .Coluna = 132, .Valor = Ano, .Estilo = rdstyle::Normal, .Item = 18},
};

// The page settings of a report component, put back when the print ends by any road: the host's next print,
// of whatever layout, finds the page it set.
class TGuardaPagina {
public:
  // Captures the four settings as they are now; the ScopedValue members put them back when this
  // object is destroyed, in reverse order of their declarations.
  explicit TGuardaPagina(TRDprint& r)
      : Linhas(r.TamanhoQteLinhas), Colunas(r.TamanhoQteColunas), LPP(r.TamanhoQteLPP), Fonte(r.FonteTamanhoPadrao) {}

private:
  ScopedValue<int> Linhas;
  ScopedValue<int> Colunas;
  ScopedValue<TLinhasPorPolegada> LPP;
  ScopedValue<TFonteTamanho> Fonte;
};

class TImpressaoM {
public:
  // R is the component that the layout's pointer-to-member selects on the form, so the same
  // procedure can print on whichever component the layout names.
  TImpressaoM(TF_CertificadoInspecao& form, const TLayoutFamiliaM& layout)
      : F(form), L(layout), R(*(form.*layout.Relatorio)), Q(*form.Q_Relatorio), P{.F = form} {}

  // Documento runs while the query stands on the first row, so the document values come from that
  // row. The observation joins Memo1 and the order's OBSERVACAO_CERTIFICADO and trims the result,
  // so an empty memo leaves no leading blank.
  void Imprime() {
    Q.First();
    L.Documento(P);
    Obs = Trim(F.Memo1->Text() + " " + F.Q_Pedidos->FieldByName("OBSERVACAO_CERTIFICADO")->AsString());

    while (!Q.Eof()) {
      // The check comes before the row prints, so a break happens only when another row remains,
      // and the footer that Quebra prints sees the query on that row.
      if (Cheia())
        Quebra();
      ImprimeTabela(R, P, ItemTavrel, L.Item, 0, Linha);
      P.Quantidade += Q.FieldByName("QUANTIDADE")->AsFloat();
      P.Peso += Q.FieldByName("PESO")->AsFloat();
      Q.Next();
      // Ultima keeps the line just printed; Quebra places "CONTINUA..." L.ContinuaAbaixo lines
      // below it.
      Ultima = Linha++;
      VerificaDiversos(F);
    }

    // The closing step runs when an observation follows (judged by memo lines or by text, as the
    // layout says) or when the page still has room. A full page with nothing to follow gets
    // neither a break nor asterisks.
    const bool fecha = L.FechaPelasLinhasDoMemo ? F.Memo1->Lines().Count() >= 1 : !Obs.empty();
    if (fecha || !Cheia()) {
      if (Cheia())
        Quebra();
      // Right after a break, or with no rows at all, the line is still the first one, so the
      // asterisks are left out.
      if (Linha != L.Primeira)
        R.PrintTextStyled(Linha++, L.ColunaAsteriscos, ReplicaCaractere('*', L.Asteriscos), L.EstiloAsteriscos);
    }

    if (L.Corte == TCorteObservacao::Consumida)
      ObservacaoConsumida();
    else
      ObservacaoFixa();
    // Printed on the line after the observation, without advancing the line, since the footer sits
    // at fixed lines.
    if (L.Temperatura)
      R.PrintTextStyled(Linha, L.ColunaObservacao, "Temp.: " + Graus(P), L.EstiloObservacao);

    // Set just before the last footer, so only that footer prints the totals.
    P.Final = true;
    Rodape();
  }

private:
  bool Cheia() const { return Linha - L.Primeira >= L.Linhas; }
  void Rodape() { ImprimeTabela(R, P, RodapeTavrel, L.Rodape); }

  void Quebra() {
    Rodape();
    Linha = L.Primeira;
    // Printed on the page being closed, before NewPage, relative to the last item line of that
    // page.
    R.PrintTextStyled(Ultima + L.ContinuaAbaixo, L.ColunaContinua, "CONTINUA...", L.EstiloContinua);
    R.NewPage();
    P.Peso = P.Quantidade = 0;
  }

  void ImprimeLinhaObservacao(std::string_view pedaco) {
    R.PrintTextStyled(Linha++, L.ColunaObservacao, RemoveQuebrasLinha(F, Trim(pedaco)), L.EstiloObservacao);
  }

  // Line by line from the front, the rest trimmed again each time.
  void ObservacaoConsumida() {
    std::string texto = Obs;
    while (!texto.empty()) {
      if (Cheia())
        Quebra();
      // fim is the byte offset of the first LarguraObservacao characters, so a multi-byte UTF-8
      // character is never split. Trimming the rest drops the blanks that a cut leaves at the
      // start of the next line.
      const std::size_t fim = Utf8Offset(texto, static_cast<std::size_t>(L.LarguraObservacao));
      ImprimeLinhaObservacao(std::string_view(texto).substr(0, fim));
      texto = Trim(std::string_view(texto).substr(fim));
    }
  }

  // At fixed places: line k holds the characters from k times the width on, when the text reaches them.
  void ObservacaoFixa() {
    // With width 126 and three lines, k 0 copies characters 1 to 126, k 1 starts at 127 and k 2 at
    // 253 (Copy is 1-based). The loop stops early once the text ends before the next start.
    const int n = Length(Obs);
    for (int k = 0; k < L.LinhasObservacao && n > k * L.LarguraObservacao; ++k) {
      const bool terceira = k == 2;
      // Raised only around the break check before the third line, so a footer printed by that
      // break can tell; it is cleared before the line prints.
      P.QuebraAntesObservacao3 = terceira;
      if (Cheia())
        Quebra();
      P.QuebraAntesObservacao3 = false;
      ImprimeLinhaObservacao(Copy(Obs, k * L.LarguraObservacao + 1, L.LarguraObservacao));
      if (terceira && L.GrausAposTerceiraLinha)
        R.PrintTextStyled(Linha++, L.ColunaObservacao, Graus(P), L.EstiloObservacao);
    }
  }

  TF_CertificadoInspecao& F;
  const TLayoutFamiliaM& L;
  TRDprint& R;
  TQuery& Q;
  TPaginaM P;
  std::string Obs;
  // Starting at L.Primeira works because L is declared, and so initialized, before Linha.
  int Linha = L.Primeira;
  int Ultima = 0;
};

} // namespace

std::string Graus(const TPaginaM& p) {
  return p.F.edGrau1->Text() + " " + p.F.edGrau2->Text();
}

void DocumentoTavrel(TPaginaM& p) {
  const std::string sif = Coluna(p.F, "SIF_EMPRESA") + " - ";
  p.Remetente = sif + EditOuColuna(p.F, p.F.edit_remetente, "REMETENTE");
  // A consignee edit holding only blanks counts as empty, and the CONSIGNATARIO column is used
  // instead.
  const std::string consignatario = Trim(p.F.edit_consignatario->Text());
  p.Consignatario = consignatario.empty() ? Coluna(p.F, "CONSIGNATARIO") : consignatario;
  p.Embarcador = sif + EditOuColuna(p.F, p.F.edit_embarcador, "REMETENTE");
  const TDateTime digitada = p.F.edit_data_emissao->Date();
  // The field is looked up before the emptiness check but read only after it.
  TField& emissao = *p.F.Q_Relatorio->FieldByName("data_emissao");
  // Without a row, or a date on it, the certificate is dated today rather than 30/12/1899.
  if (digitada > 0)
    p.Emissao = digitada;
  else if (!p.F.Q_Relatorio->IsEmpty() && !emissao.IsNull())
    p.Emissao = emissao.AsDateTime();
  else
    p.Emissao = Date();
}

// Both components are guarded, whichever one the layout prints on. The guards are built before
// Prepara changes the settings and restore them when the function returns or throws.
void ImprimeFamiliaM(TF_CertificadoInspecao& Form, const TLayoutFamiliaM& Layout) {
  const TGuardaPagina pagina1(*Form.RDprint1);
  const TGuardaPagina pagina2(*Form.RDprint2);
  Layout.Prepara(Form);
  TImpressaoM(Form, Layout).Imprime();
}

} // namespace kelda::familia_m
