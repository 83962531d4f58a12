#include "printing/certificates/U_CertificadoFamiliaA.h"

#include "framework/U_RotinasTexto.h"
#include "platform/db/fields.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/format.h"
#include "platform/sys/scope.h"
#include "platform/sys/strutils.h"
#include "printing/U_CertificadoInspecao.h"
#include "printing/certificates/U_MarcacaoLotes.h"
#include "printing/certificates/U_RotinasInspecao.h"
#include "printing/certificates/U_VerificaProdutos.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <utility>

namespace kelda {

int FaixasObservacaoFamiliaA(int comprimento, int largura) {
  if (comprimento <= 0 || comprimento > kFaixasMaximasFamiliaA * largura)
    return 0;
  return (comprimento + largura - 1) / largura;
}

namespace {

// The user's observation and the order's, joined and trimmed, from the report's current row.
std::string Observacao(const TF_CertificadoInspecao& f, bool memoAparado) {
  const std::string memo = f.Memo1->Text();
  return Trim((memoAparado ? Trim(memo) : memo) + " " + Coluna(f, "OBSERVACAO_CERTIFICADO"));
}

// The observation as it is consumed from the front, one line width at a time.
class TObservacao {
public:
  explicit TObservacao(int largura) : FLargura(largura) {}
  void Atribui(std::string texto) {
    FTexto = std::move(texto);
    FInicio = 0;
  }
  bool Resta() const { return FInicio < FTexto.size(); }
  std::size_t Caracteres() const { return Utf8Length(Restante()); }
  // The lines the rest needs, counted no further than the limit.
  int Linhas(int limite) const {
    const std::string_view resto = Restante();
    const std::size_t bytes = Utf8Offset(resto, static_cast<std::size_t>(limite) * static_cast<std::size_t>(FLargura));
    const auto caracteres = static_cast<int>(Utf8Length(resto.substr(0, bytes)));
    return (caracteres + FLargura - 1) / FLargura;
  }
  // The next line: the first characters of a line width, trimmed, line breaks made blanks; they leave the
  // text.
  std::string Proxima() {
    const std::string_view resto = Restante();
    const std::size_t fim = Utf8Offset(resto, static_cast<std::size_t>(FLargura));
    std::string linha = RemoveQuebrasLinha(Trim(resto.substr(0, fim)));
    FInicio += fim;
    return linha;
  }

private:
  std::string_view Restante() const { return std::string_view(FTexto).substr(FInicio); }
  int FLargura;
  std::string FTexto;
  std::size_t FInicio = 0;
};

class TImpressaoFamiliaA {
public:
  TImpressaoFamiliaA(TF_CertificadoInspecao& form, const TLayoutFamiliaA& layout, bool comestivel)
      : F(form), L(layout),
        G(comestivel ? layout.Comestivel : layout.Outra), Pagina{form,      0, 0, {}, {}, {}, 0, TBlocoFamiliaA::Linhas,
                                                                 comestivel},
        Relatorio(*form.RDprint1), Area(Relatorio, G.Itens, [this] { FechaPagina(); }), Obs(layout.LarguraObservacao) {}

  void Imprime() {
    TQuery& q = *F.Q_Relatorio;
    q.First();
    Captura();
    Obs.Atribui(Observacao(F, L.MemoAparado));
    b = FaixasObservacaoFamiliaA(static_cast<int>(Obs.Caracteres()), L.LarguraObservacao);
    e = Obs.Resta() ? (b > 0 ? Area.Ultima() - b : G.Itens.Primeira) : Area.Ultima();
    const int P = G.Itens.Linhas;
    if (L.MarcaAntes)
      MarcaTodas();

    while (!q.Eof()) {
      ++c;
      if (!L.MarcaAntes)
        Marca();
      const int linha = Area.Proxima(); // a full page is closed first
      ImprimeTabela(Relatorio, Pagina, G.LinhaItem, L.Deslocamento, linha);
      Pagina.Quantidade += q.FieldByName("QUANTIDADE")->AsFloat();
      Pagina.Peso += q.FieldByName("PESO")->AsFloat();
      q.Next();
      VerificaDiversos(F);
      // The row that leaves just the band free: the observation fills it.
      if (c == P - b)
        while (Obs.Resta() && !Area.Cheia())
          ImprimeObservacao();
    }

    if (c != P - b)
      Obs.Atribui(Observacao(F, L.MemoAparado));
    Pagina.Bloco = TBlocoFamiliaA::Fechamento;
    FechaUltimaPagina();
    Pagina.Bloco = TBlocoFamiliaA::Final;
    ImprimeBloco();
  }

private:
  // Taken once, at the first row.
  void Captura() {
    Pagina.Consignatario = EditOuColuna(F, F.edit_consignatario, "CONSIGNATARIO");
    Pagina.Remetente = EditOuColuna(F, F.edit_remetente, "REMETENTE");
    Pagina.Embarcador = EditOuColuna(F, F.edit_embarcador, "EMBARCADOR");
    if (G.Embarcador != nullptr)
      Pagina.Embarcador = G.Embarcador(Pagina);
    const TDateTime digitada = F.edit_data_emissao->Date();
    if (digitada > 0)
      Pagina.Emissao = digitada;
    else if (L.DataEmissao == TDataEmissaoFamiliaA::PrimeiraLinha)
      Pagina.Emissao = F.Q_Relatorio->FieldByName("DATA_EMISSAO")->AsDateTime();
    else
      Pagina.Emissao = Date();
  }

  void Marca() { MarcaLotesPedidoProduto(F, L.TagMarcacaoSelecao, L.TagMarcacaoAtualizacao); }

  // Every row's order and product, each pair once, then back to the first row.
  void MarcaTodas() {
    TQuery& q = *F.Q_Relatorio;
    std::set<std::pair<int, int>> marcados;
    for (; !q.Eof(); q.Next())
      if (marcados
              .emplace(q.FieldByName("SEQUENCIAL_PEDIDO")->AsInteger(),
                       q.FieldByName("SEQUENCIAL_PRODUTO")->AsInteger())
              .second)
        Marca();
    q.First();
  }

  void ImprimeLinha(const std::string& texto) {
    Relatorio.PrintTextStyled(Area.Proxima(), L.ColunaObservacao + L.Deslocamento, texto, rdstyle::Comp17);
  }
  void ImprimeObservacao() { ImprimeLinha(Obs.Proxima()); }
  void ImprimeBloco() { ImprimeTabela(Relatorio, Pagina, G.Bloco, G.Diferencas, L.Deslocamento); }

  // The page block with the page's totals; the next page starts with its totals at zero.
  void FechaPagina() {
    ImprimeBloco();
    if (Relatorio.PageCount() >= kLimitePaginasFamiliaA)
      throw EInvalidOperation("A impressão ultrapassa o limite de " + std::to_string(kLimitePaginasFamiliaA) +
                              " páginas.");
    Pagina.Peso = Pagina.Quantidade = 0;
  }

  // Filler lines down to the band, then the observation in it; observation left over when the page is
  // full goes on over new pages. Every new page keeps at least one line for the text that is left, so each
  // page takes some of it and the pass ends.
  void FechaUltimaPagina() {
    while (Obs.Resta() || !Area.Cheia()) {
      if (Area.Cheia()) {
        Area.Quebra();
        e = Area.Ultima() - (b > 0 ? b : std::max(Obs.Linhas(G.Itens.Linhas), 1));
      }
      if (!Area.Cheia() && Area.Linha() <= e)
        ImprimeLinha(ReplicaCaractere('x', L.LarguraObservacao));
      if (Area.Linha() > e && !Area.Cheia())
        ImprimeObservacao();
    }
  }

  TF_CertificadoInspecao& F;
  const TLayoutFamiliaA& L;
  const TGeometriaFamiliaA& G;
  TPaginaFamiliaA Pagina;
  TRDprint& Relatorio;
  TAreaItens Area;
  TObservacao Obs;
  int b = 0; // observation bands
  int e = 0; // the last line above the observation
  int c = 0; // rows handled in the whole print
};

} // namespace

void ImprimeFamiliaA(TF_CertificadoInspecao& Form, const TLayoutFamiliaA& Layout) {
  if (Layout.PreparaRelatorio != nullptr)
    Layout.PreparaRelatorio(*Form.RDprint1);
  const bool comestivel = VerificaProdutosPedido(Form, Layout.TagProdutos) == 1;
  TRDprint& r = *Form.RDprint1;
  const TPaginaRelatorioFamiliaA host{r.TamanhoQteLinhas, r.TamanhoQteColunas, r.TamanhoQteLPP, r.FonteTamanhoPadrao};
  // The host's next print, of whatever layout, finds the page it set, also after an error.
  ScopeExit restaura([&] {
    if (Layout.PaginaRelatorio != nullptr) {
      r.TamanhoQteLinhas = host.Linhas;
      r.TamanhoQteColunas = host.Colunas;
      r.TamanhoQteLPP = host.LinhasPorPolegada;
      r.FonteTamanhoPadrao = host.Fonte;
    }
  });
  if (const TPaginaRelatorioFamiliaA* pagina = Layout.PaginaRelatorio) {
    r.TamanhoQteLinhas = pagina->Linhas;
    r.TamanhoQteColunas = pagina->Colunas;
    r.TamanhoQteLPP = pagina->LinhasPorPolegada;
    r.FonteTamanhoPadrao = pagina->Fonte;
  }
  TImpressaoFamiliaA(Form, Layout, comestivel).Imprime();
}

namespace familia_a {

// The transfer rule: the edit when CheckBox2 is checked, else the value.
std::string Transferencia(const TPaginaFamiliaA& p, const TEdit* edit, const std::string& valor) {
  return p.F.CheckBox2->Checked() ? edit->Text() : valor;
}

namespace {

// The override edit as typed when it is not empty; "DIVERSOS" when the print has several; else the value.
std::string EditOuDiversos(const TPaginaFamiliaA& p, const TEdit* edit, const std::string& valor) {
  std::string texto = edit->Text();
  if (!texto.empty())
    return texto;
  return p.F.Diversos ? "DIVERSOS" : valor;
}

} // namespace

std::string Descricao(const TPaginaFamiliaA& p) {
  return Coluna(p.F, "DESCRICAO");
}
std::string PesoItem(const TPaginaFamiliaA& p) {
  return NumeroNoCampo(p.F.Q_Relatorio->FieldByName("PESO")->AsFloat(), ",0.000", 15, "peso", p.F.Q_Relatorio);
}
std::string QuantidadeItem(const TPaginaFamiliaA& p) {
  return NumeroNoCampo(p.F.Q_Relatorio->FieldByName("QUANTIDADE")->AsFloat(), ",0.00", 10, "quantidade",
                       p.F.Q_Relatorio);
}
std::string NaturezaVolume(const TPaginaFamiliaA& p) {
  return Coluna(p.F, "NATUREZA_VOLUME");
}
std::string Notas(const TPaginaFamiliaA& p) {
  const std::string texto = p.F.edit_notas->Text();
  return texto.empty() ? Coluna(p.F, "NOTAS") : texto;
}
std::string Serie(const TPaginaFamiliaA& p) {
  return p.F.edSerie->Text();
}
std::string PesoPagina(const TPaginaFamiliaA& p) {
  return NumeroNoCampo(p.Peso, ",0.000", 15, "peso total");
}
std::string QuantidadePagina(const TPaginaFamiliaA& p) {
  return NumeroNoCampo(p.Quantidade, ",0.00", 10, "quantidade total");
}
std::string Graus(const TPaginaFamiliaA& p) {
  return p.F.edGrau1->Text() + " " + p.F.edGrau2->Text();
}
bool GrauInformado(const TPaginaFamiliaA& p) {
  return p.F.edGrau1->Text() != "0";
}
std::string PontoEmbarque(const TPaginaFamiliaA& p) {
  return Transferencia(p, p.F.edtPontoEmbarque, Coluna(p.F, "PONTO_EMBARQUE"));
}
std::string Remetente(const TPaginaFamiliaA& p) {
  return Transferencia(p, p.F.edtRemetente, p.Remetente);
}
std::string Marca(const TPaginaFamiliaA& p) {
  return Transferencia(p, p.F.edtMarca, Coluna(p.F, "MARCA"));
}
// The edit is tested trimmed, as the captured consignee tests it, so that every block and the capture make
// the same choice for an edit of blanks or with trailing blanks.
bool ConsignatarioDigitado(const TPaginaFamiliaA& p) {
  return !Trim(p.F.edit_consignatario->Text()).empty();
}
std::string Consignatario(const TPaginaFamiliaA& p) {
  if (ConsignatarioDigitado(p))
    return p.F.edit_consignatario->Text();
  return p.F.Diversos ? "DIVERSOS" : p.Consignatario;
}
std::string Origem(const TPaginaFamiliaA& p) {
  if (p.F.CheckBox2->Checked())
    return p.F.edtEstabelecimentoOrigem->Text();
  std::string origem = Coluna(p.F, "ESTABELECIMENTO_ORIGEM");
  if (!origem.empty())
    return origem;
  const std::string sif = p.F.EdtSIF->Text();
  return "SIF - " + (Trim(sif).empty() ? Coluna(p.F, "SIF") : sif);
}
std::string Embarcador(const TPaginaFamiliaA& p) {
  return Transferencia(p, p.F.edtEmbarcador, p.Embarcador);
}
std::string VeiculoPlacaVeiculo(const TPaginaFamiliaA& p) {
  return "ROD: " + Coluna(p.F, "PLACA_VEICULO");
}
std::string VeiculoPlacas(const TPaginaFamiliaA& p) {
  return "ROD: " + Coluna(p.F, "PLACAS");
}
bool DestinoDigitado(const TPaginaFamiliaA& p) {
  return !p.F.edit_destino->Text().empty();
}
std::string Destino(const TPaginaFamiliaA& p) {
  return EditOuDiversos(p, p.F.edit_destino, Coluna(p.F, "DESTINO"));
}
std::string HoraLacre(const TPaginaFamiliaA& p) {
  return TimeToStr(p.F.AdrockDateTimeEdit3->Time());
}
bool HoraLacreInformada(const TPaginaFamiliaA& p) {
  return p.F.AdrockDateTimeEdit3->Time() != 0;
}
std::string NumeroLacre(const TPaginaFamiliaA& p) {
  return Coluna(p.F, "NUMERO_LACRE");
}
std::string Vias(const TPaginaFamiliaA& p) {
  return FormatFloat("00", p.F.edVias->GetValue());
}
bool ViasInformadas(const TPaginaFamiliaA& p) {
  return p.F.edVias->GetValue() > 0;
}
std::string CidadeEmpresa(const TPaginaFamiliaA& p) {
  return AlinhaDireita(p.F.Q_Empresa->FieldByName("CIDADE")->AsString(), 30);
}
std::string Dia(const TPaginaFamiliaA& p) {
  return FormatDateTime("DD", p.Emissao);
}
std::string Mes(const TPaginaFamiliaA& p) {
  TDataHora partes;
  DecompoeDataHora(partes, p.Emissao);
  return NomeMes(partes.Mes);
}
std::string Ano(const TPaginaFamiliaA& p) {
  return FormatDateTime("YYYY", p.Emissao);
}

bool ImprimeDadosCertificado(const TPaginaFamiliaA& p) {
  return p.F.Q_Verifica_Imprime_Dados->FieldByName("IMPRIME_DADOS_CERTIFICADO")->AsInteger() == 1;
}
// Today's date is taken anew for each item.
std::string DiaDados(const TPaginaFamiliaA& p) {
  return FormatDateTime("DD", ImprimeDadosCertificado(p) ? p.Emissao : Date());
}
std::string MesDados(const TPaginaFamiliaA& p) {
  TDataHora partes;
  DecompoeDataHora(partes, ImprimeDadosCertificado(p) ? p.Emissao : Date());
  return NomeMes(partes.Mes);
}
std::string AnoDados(const TPaginaFamiliaA& p) {
  return FormatDateTime("YYYY", ImprimeDadosCertificado(p) ? p.Emissao : Date());
}

} // namespace familia_a

} // namespace kelda
