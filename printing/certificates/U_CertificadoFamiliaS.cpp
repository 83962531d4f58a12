/*
 * Prints the family-S certificates on the form's RDprint1 and supplies the value functions that
 * their tables call. ImprimeFamiliaS runs the product check when the layout has a tag, which picks
 * the edible or the other geometry. TImpressaoFamiliaS takes the header values at the first row,
 * marks the batches, then asks TAreaItens for each line. When the area is full, TAreaItens calls
 * FechaPagina, which prints the block with the page's totals and "CONTINUA..." and zeroes the
 * totals. After the rows, the observation fills padded full-width lines, the free lines get
 * asterisks, and a last block closes the print.
 */
#include "printing/certificates/U_CertificadoFamiliaS.h"

#include "framework/U_RotinasBanco.h"
#include "framework/U_RotinasTexto.h"
#include "platform/db/fields.h"
#include "platform/sys/format.h"
#include "platform/sys/strutils.h"
#include "printing/U_CertificadoInspecao.h"
#include "printing/certificates/U_MarcacaoLotes.h"
#include "printing/certificates/U_RotinasInspecao.h"
#include "printing/certificates/U_VerificaProdutos.h"

#include <string_view>

namespace kelda {

namespace {

// The first n characters of the text; all of it for n 0.
std::string Primeiros(const std::string& texto, int n) {
  // Utf8Offset turns the character count into a byte offset, so a multi-byte character is never
  // cut; n 3 on "ÇÃO!" keeps "ÇÃO".
  return n <= 0 ? texto : texto.substr(0, Utf8Offset(texto, static_cast<std::size_t>(n)));
}

class TImpressaoFamiliaS {
public:
  // The other geometry serves only a non-edible print whose layout sets its item line; an empty
  // LinhaItem falls back to Comestivel. Area's callback is FechaPagina, so page breaks happen
  // inside Area's calls. Members are initialized in declaration order, which puts Relatorio before
  // Area.
  TImpressaoFamiliaS(TF_CertificadoInspecao& form, const TLayoutFamiliaS& layout, bool comestivel)
      : F(form), L(layout), G(comestivel || layout.Outra.LinhaItem.empty() ? layout.Comestivel : layout.Outra),
        Pagina{.F = form, .LimiteConsignatario = layout.LimiteConsignatario}, Relatorio(*form.RDprint1),
        Area(Relatorio, G.Itens, [this] { FechaPagina(); }) {}

  void Imprime() {
    TQuery& q = *F.Q_Relatorio;
    q.First();
    // Captura reads the first row, so the header values come from it; the marking runs only when
    // there are rows.
    Captura();
    if (!q.IsEmpty())
      MarcaLotesClausulaIn(F, L.TagMarcacao);

    while (!q.Eof()) {
      Ultima = Area.Proxima(); // a full page is closed first
      ImprimeTabela(Relatorio, Pagina, G.LinhaItem, 0, Ultima);
      if (L.Validade && F.CheckBox1->Checked()) {
        const std::string validade = Trim(Coluna(F, "producao_validade_produto"));
        if (!validade.empty()) {
          Ultima = Area.Seguinte();
          Relatorio.PrintTextStyled(Ultima, L.ColunaObservacao, Preenchida(validade), rdstyle::Comp17);
        }
      }
      Pagina.Quantidade += q.FieldByName("QUANTIDADE")->AsFloat();
      Pagina.Peso += q.FieldByName("PESO")->AsFloat();
      q.Next();
      // The form receives the page's running totals after each row; FechaPagina zeroes them at
      // every break.
      F.UltimoConsignatario = Pagina.Consignatario;
      F.UltimoDestino = Destino;
      F.QuantidadeAcumulada = Pagina.Quantidade;
      F.PesoAcumulado = Pagina.Peso;
      VerificaDiversos(F);
    }

    // From here a break under TContinuaFamiliaS::Ultima puts "CONTINUA..." at the area's current
    // line, as Ultima no longer follows the printed lines.
    NasObservacoes = true;
    const std::string obs = ObservacaoFamiliaS(F, L.Observacao);
    const auto largura = static_cast<std::size_t>(L.LarguraObservacao);
    // Unlike the item loop, the rest is not trimmed, so a blank at a cut stays at the start of the
    // next line. With width 132 and 200 characters, the second line holds 68 characters and 64
    // asterisks.
    for (std::string_view resto = obs; !resto.empty();) {
      const std::size_t fim = Utf8Offset(resto, largura);
      const int linha = Area.Proxima();
      Relatorio.PrintTextStyled(linha, L.ColunaObservacao, Preenchida(std::string(resto.substr(0, fim))),
                                rdstyle::Comp17);
      resto.remove_prefix(fim);
    }
    // Strikes out the area's free lines; if the observation ended on the last line, Cheia is
    // already true and none print.
    while (!Area.Cheia())
      Relatorio.PrintTextStyled(Area.Proxima(), L.ColunaObservacao, ReplicaCaractere('*', L.LarguraObservacao),
                                rdstyle::Comp17);
    // The last page's block; it goes through ImprimeBloco rather than FechaPagina, so no
    // "CONTINUA..." follows it.
    ImprimeBloco();
  }

private:
  // The text padded with "*" to the observation's width.
  std::string Preenchida(const std::string& texto) const {
    // Text already at the width gets no asterisks; the count is in characters, so accented text
    // pads to the same width.
    return texto + ReplicaCaractere('*', L.LarguraObservacao - static_cast<int>(Utf8Length(texto)));
  }

  // Taken once, at the first row.
  void Captura() {
    // Under Linha the edits are ignored. Under Edicoes an edit counts when its trimmed text is not
    // empty, but the untrimmed text is what gets kept.
    const bool edicoes = L.Cabecalho == TCabecalhoFamiliaS::Edicoes;
    auto editOuColuna = [&](const TEdit* edit, const char* coluna) {
      const std::string texto = edit->Text();
      return edicoes && !Trim(texto).empty() ? texto : Coluna(F, coluna);
    };
    Pagina.Consignatario = Primeiros(editOuColuna(F.edit_consignatario, "CONSIGNATARIO"), L.LimiteConsignatario);
    Pagina.Remetente = editOuColuna(F.edit_remetente, "REMETENTE");
    Pagina.Embarcador = editOuColuna(F.edit_embarcador, "EMBARCADOR");
    Destino = Coluna(F, "DESTINO");
    const TDateTime digitada = edicoes ? F.edit_data_emissao->Date() : 0;
    // The issue date never comes from the row: it is the typed date, or else today.
    Pagina.Emissao = digitada > 0 ? digitada : Date();
  }

  void ImprimeBloco() { ImprimeTabela(Relatorio, Pagina, G.Bloco, G.Diferencas); }

  // The block with the page's totals and "CONTINUA..." where the block leaves the line; the next page
  // starts with its totals at zero.
  void FechaPagina() {
    ImprimeBloco();
    // Fixa uses LinhaContinua. Otherwise the last item or validity line is used, or, while the
    // observation runs, the area's current line.
    const int linha = L.Continua == TContinuaFamiliaS::Fixa ? L.LinhaContinua : NasObservacoes ? Area.Linha() : Ultima;
    Relatorio.PrintTextStyled(linha, L.ColunaContinua, "CONTINUA...", rdstyle::Comp17);
    Pagina.Peso = Pagina.Quantidade = 0;
  }

  TF_CertificadoInspecao& F;
  const TLayoutFamiliaS& L;
  const TGeometriaFamiliaS& G;
  TPaginaFamiliaS Pagina;
  TRDprint& Relatorio;
  TAreaItens Area;
  std::string Destino;
  int Ultima = 0;              // the last item or validity line printed
  bool NasObservacoes = false; // the items are printed
};

} // namespace

// With DBMemo1 "A", an empty Memo1 and edObsGeral "B", Tres gives "OBS: A B" and TresJuntas gives
// "OBS: AB"; Memo1 alone gives an empty text.
std::string ObservacaoFamiliaS(const TF_CertificadoInspecao& Form, TFontesObservacaoFamiliaS Fontes) {
  std::string juntas;
  const bool tres = Fontes != TFontesObservacaoFamiliaS::Memo1;
  const char* separador = Fontes == TFontesObservacaoFamiliaS::TresJuntas ? "" : " ";
  for (const std::string& fonte : {tres ? Trim(Form.DBMemo1->Text()) : std::string(), Trim(Form.Memo1->Text()),
                                   tres ? Trim(Form.edObsGeral->Text()) : std::string()})
    if (!fonte.empty())
      juntas += (juntas.empty() ? "" : separador) + fonte;
  const std::string obs = JuntaLinhas(juntas);
  // A result of only blanks comes back empty, so no bare "OBS: " is printed.
  return Trim(obs).empty() ? std::string() : "OBS: " + obs;
}

void ImprimeFamiliaS(TF_CertificadoInspecao& Form, const TLayoutFamiliaS& Layout) {
  // No tag means edible; with a tag, only a check result of 1 counts as edible.
  const bool comestivel = Layout.TagProdutos == nullptr || VerificaProdutosClausulaIn(Layout.TagProdutos) == 1;
  TImpressaoFamiliaS(Form, Layout, comestivel).Imprime();
}

namespace familia_s {

namespace {

// The transfer rule: the edit when CheckBox2 is checked, else the value.
std::string Transferencia(const TPaginaFamiliaS& p, const TEdit* edit, const std::string& valor) {
  return p.F.CheckBox2->Checked() ? edit->Text() : valor;
}

// The typed text when it counts; "DIVERSOS" when the print has several; else the value.
std::string EditOuDiversos(const TPaginaFamiliaS& p, const std::string& texto, bool digitado, const std::string& valor,
                           int limite = 0) {
  // A typed text is cut to the limit (kept whole for 0); otherwise "DIVERSOS" replaces the value
  // whenever the form's Diversos is set.
  if (digitado)
    return Primeiros(texto, limite);
  return p.F.Diversos ? "DIVERSOS" : valor;
}

} // namespace

std::string Descricao(const TPaginaFamiliaS& p) {
  return Coluna(p.F, "DESCRICAO");
}
std::string PesoItem(const TPaginaFamiliaS& p) {
  return NumeroNoCampo(p.F.Q_Relatorio->FieldByName("PESO")->AsFloat(), ",0.000", 15, "peso", p.F.Q_Relatorio);
}
std::string QuantidadeItem(const TPaginaFamiliaS& p) {
  return NumeroNoCampo(p.F.Q_Relatorio->FieldByName("QUANTIDADE")->AsFloat(), ",0.00", 9, "quantidade",
                       p.F.Q_Relatorio);
}
std::string QuantidadeItem12(const TPaginaFamiliaS& p) {
  return NumeroNoCampo(p.F.Q_Relatorio->FieldByName("QUANTIDADE")->AsFloat(), ",0.00", 12, "quantidade",
                       p.F.Q_Relatorio);
}
std::string NaturezaVolume(const TPaginaFamiliaS& p) {
  return Coluna(p.F, "NATUREZA_VOLUME");
}
std::string Notas(const TPaginaFamiliaS& p) {
  const std::string texto = p.F.edit_notas->Text();
  return texto.empty() ? Coluna(p.F, "NOTAS") : texto;
}
std::string Serie(const TPaginaFamiliaS& p) {
  return p.F.edSerie->Text();
}
std::string PesoPagina(const TPaginaFamiliaS& p) {
  return NumeroNoCampo(p.Peso, ",0.000", 15, "peso total");
}
std::string QuantidadePagina(const TPaginaFamiliaS& p) {
  return NumeroNoCampo(p.Quantidade, ",0.000", 9, "quantidade total");
}
std::string Graus(const TPaginaFamiliaS& p) {
  return p.F.edGrau1->Text() + " " + p.F.edGrau2->Text();
}
std::string PontoEmbarque(const TPaginaFamiliaS& p) {
  return Transferencia(p, p.F.edtPontoEmbarque, Coluna(p.F, "PONTO_EMBARQUE"));
}
std::string Marca(const TPaginaFamiliaS& p) {
  return Transferencia(p, p.F.edtMarca, Coluna(p.F, "MARCA"));
}
std::string Origem(const TPaginaFamiliaS& p) {
  if (p.F.CheckBox2->Checked())
    return p.F.edtEstabelecimentoOrigem->Text();
  const std::string origem = Coluna(p.F, "ESTABELECIMENTO_ORIGEM");
  // An empty ESTABELECIMENTO_ORIGEM falls back to the brand and the S.I.F. number.
  return !origem.empty() ? origem : Coluna(p.F, "MARCA") + " - S.I.F " + Coluna(p.F, "SIF");
}
std::string OrigemMetodoC(const TPaginaFamiliaS& p) {
  // Empty unless CheckBox2 is checked or billing method C holds.
  return p.F.CheckBox2->Checked() || MetodoFaturamentoC() ? Origem(p) : std::string();
}
std::string MeioTransporte(const TPaginaFamiliaS& p) {
  return Coluna(p.F, "MEIO_TRANSPORTE");
}
std::string Cidade24(const TPaginaFamiliaS& p) {
  return AlinhaDireita(Coluna(p.F, "CIDADE"), 24);
}
std::string Remetente(const TPaginaFamiliaS& p) {
  return Transferencia(p, p.F.edtRemetente, p.Remetente);
}
std::string Embarcador(const TPaginaFamiliaS& p) {
  return Transferencia(p, p.F.edtEmbarcador, p.Embarcador);
}
std::string RemetenteLinha(const TPaginaFamiliaS& p) {
  return Transferencia(p, p.F.edtRemetente, Coluna(p.F, "REMETENTE"));
}
std::string EmbarcadorLinha(const TPaginaFamiliaS& p) {
  return Transferencia(p, p.F.edtEmbarcador, Coluna(p.F, "EMBARCADOR"));
}
// A consignee edit of blanks counts as empty, as the captured consignee takes it; the destination edit counts
// whenever it holds anything.
std::string Consignatario(const TPaginaFamiliaS& p) {
  const std::string texto = p.F.edit_consignatario->Text();
  // p.Consignatario was already cut by Captura; the typed text is cut here to the same limit.
  return EditOuDiversos(p, texto, !Trim(texto).empty(), p.Consignatario, p.LimiteConsignatario);
}
std::string Destino(const TPaginaFamiliaS& p) {
  const std::string texto = p.F.edit_destino->Text();
  // Any content counts as typed here, blanks included.
  return EditOuDiversos(p, texto, !texto.empty(), Coluna(p.F, "DESTINO"));
}
std::string Rodoviario(const TPaginaFamiliaS& p) {
  return "RODOVIARIO - " + Coluna(p.F, "placa_veiculo");
}
std::string HoraLacre(const TPaginaFamiliaS& p) {
  return TimeToStr(p.F.AdrockDateTimeEdit3->Time());
}
bool HoraLacreInformada(const TPaginaFamiliaS& p) {
  return p.F.AdrockDateTimeEdit3->Time() != 0;
}
std::string NumeroLacre(const TPaginaFamiliaS& p) {
  return Coluna(p.F, "NUMERO_LACRE");
}
std::string Vias(const TPaginaFamiliaS& p) {
  return FormatFloat("00", p.F.edVias->GetValue());
}
bool ViasInformadas(const TPaginaFamiliaS& p) {
  return p.F.edVias->GetValue() > 0;
}
std::string CidadeEmpresa(const TPaginaFamiliaS& p) {
  return AlinhaDireita(p.F.Q_Empresa->FieldByName("CIDADE")->AsString() + ",", 30);
}
std::string Dia(const TPaginaFamiliaS& p) {
  return FormatDateTime("DD", p.Emissao);
}
std::string Mes(const TPaginaFamiliaS& p) {
  TDataHora partes;
  DecompoeDataHora(partes, p.Emissao);
  return NomeMes(partes.Mes);
}
std::string Ano(const TPaginaFamiliaS& p) {
  return FormatDateTime("YY", p.Emissao);
}
std::string AnoCompleto(const TPaginaFamiliaS& p) {
  return FormatDateTime("YYYY", p.Emissao);
}

} // namespace familia_s

} // namespace kelda
