#include "printing/certificates/U_Impressao_Certificado_Sanitario_Renvolt.h"

#include "framework/U_RotinasTexto.h"
#include "platform/db/fields.h"
#include "platform/sys/format.h"
#include "platform/sys/strutils.h"
#include "platform/textreport/rdlayout.h"
#include "printing/U_CertificadoInspecao.h"
#include "printing/certificates/U_MarcacaoLotes.h"
#include "printing/certificates/U_RotinasInspecao.h"

#include <string_view>

namespace kelda {

namespace {

namespace certificado_renvolt {

constexpr int Primeira = 12;
constexpr int Linhas = 10;
constexpr int LarguraObservacao = 126; // characters of Memo1 per observation line
constexpr int LinhasObservacao = 3;

// Up to three lines of Memo1, 126 characters each, while the trimmed text reaches them.
void ImprimeObservacao(TF_CertificadoInspecao& F, TAreaItens& area, int C) {
  const std::string memo = F.Memo1->Text();
  const std::size_t n = Utf8Length(Trim(memo));
  const std::string_view texto = memo;
  for (int k = 0; k < LinhasObservacao; ++k) {
    const std::size_t inicio = static_cast<std::size_t>(k) * LarguraObservacao;
    if (n <= inicio)
      break;
    const std::size_t de = Utf8Offset(texto, inicio);
    const std::string_view resto = texto.substr(de);
    const std::string pedaco(resto.substr(0, Utf8Offset(resto, LarguraObservacao)));
    F.RDprint1->PrintTextStyled(area.Proxima(), C + 15, RemoveQuebrasLinha(F, Trim(pedaco)), rdstyle::Comp17);
  }
}

} // namespace certificado_renvolt

} // namespace

void ImprimeCertificadoSanitarioRenvolt(TF_CertificadoInspecao& Form) {
  TF_CertificadoInspecao& F = Form;
  TRDprint& r = *F.RDprint1;
  TQuery& q = *F.Q_Relatorio;
  const int C = MetodoFaturamentoC() ? -10 : 0;
  double quantidade = 0, peso = 0;
  int ultima = certificado_renvolt::Primeira; // the last item line printed
  int itens = 0;

  // The block shows the page's totals under every billing method: the common block copies the running totals
  // only under method C, so they are handed to it here too. They go back to zero with the page's, so a page
  // without items shows zero rather than the previous page's.
  auto dados = [&] {
    F.QuantidadeBloco = quantidade;
    F.PesoBloco = peso;
    ImprimeDadosCertificado(F);
  };
  TAreaItens area(r, {.Primeira = certificado_renvolt::Primeira, .Linhas = certificado_renvolt::Linhas}, [&] {
    dados();
    r.PrintTextStyled(ultima, C + 140, "CONTINUA...", rdstyle::Comp17);
    quantidade = peso = 0;
    F.QuantidadeAcumulada = F.PesoAcumulado = 0;
  });

  q.First();
  const std::string consignatario = q.FieldByName("CONSIGNATARIO")->AsString();
  const std::string destino = q.FieldByName("DESTINO")->AsString();
  if (!q.IsEmpty())
    MarcaLotesClausulaIn(F, "/*PRG# 6111*/");

  while (!q.Eof()) {
    const int linha = area.Proxima();
    const double pesoItem = q.FieldByName("PESO")->AsFloat();
    const double quantidadeItem = q.FieldByName("QUANTIDADE")->AsFloat();
    // Each field of the item line ends where the next one begins.
    r.PrintFieldStyled(linha, C + 20, q.FieldByName("DESCRICAO")->AsString(), rdstyle::Comp17, C + 98);
    r.PrintFieldStyled(linha, C + 98, NumeroNoCampo(pesoItem, ",0.000", 15, "peso", &q), rdstyle::Comp17, C + 117);
    r.PrintFieldStyled(linha, C + 117, NumeroNoCampo(quantidadeItem, ",0.00", 12, "quantidade", &q), rdstyle::Comp17,
                       C + 137);
    r.PrintTextStyled(linha, C + 137, q.FieldByName("NATUREZA_VOLUME")->AsString(), rdstyle::Comp17);
    quantidade += quantidadeItem;
    peso += pesoItem;
    q.Next();
    ultima = linha;
    ++itens;
    F.UltimoConsignatario = consignatario;
    F.UltimoDestino = destino;
    F.QuantidadeAcumulada = quantidade;
    F.PesoAcumulado = peso;
    VerificaDiversos(F);
  }
  if (itens >= 10)
    r.PrintTextStyled(ultima, C + 140, "FINALIZADO   ", rdstyle::Comp17);

  if (F.Memo1->Lines().Count() > 0 || !area.Cheia()) {
    if (area.Cheia())
      area.Quebra();
    if (area.Usadas() > 0)
      r.PrintTextStyled(area.Proxima(), C + 15, ReplicaCaractere('*', 89), rdstyle::Normal);
  }

  certificado_renvolt::ImprimeObservacao(F, area, C);
  dados();
}

} // namespace kelda
