#include "bank_slips/cnab/bkCnab.h"

#include "bank_slips/model/bkModuloBanco.h"
#include "bank_slips/model/bkTexto.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/format.h"
#include "platform/sys/strutils.h"

namespace kelda::bk_cnab {

void OcorrenciaInvalida(const TbkTitulo& ATitulo) {
  Levantar("Ocorrência inválida em remessa - Nosso número: %s / Seu número: %s", ATitulo.NossoNumero,
           ATitulo.SeuNumero);
}

void Levantar(std::string_view AMensagem, std::string_view A1, std::string_view A2, std::string_view A3) {
  const std::string_view argumentos[] = {A1, A2, A3};
  std::string texto;
  std::size_t n = 0;
  for (std::size_t i = 0; i < AMensagem.size(); ++i) {
    if (AMensagem[i] == '%' && i + 1 < AMensagem.size() && AMensagem[i + 1] == 's') {
      if (n < std::size(argumentos))
        texto += argumentos[n++];
      ++i;
    } else {
      texto += AMensagem[i];
    }
  }
  throw Exception(texto);
}

std::string EscreveDoTitulo(bkRegistro ARegistro, const bkLinha& ALinha) {
  try {
    return EscreveRegistro(ARegistro, ALinha);
  } catch (const ERegistroInvalido& e) {
    Levantar("Valor que não cabe na remessa - Nosso número: %s / Seu número: %s - %s", ALinha.T().NossoNumero,
             ALinha.T().SeuNumero, e.Message);
  }
}

std::string Inscricao400(TTipoInscricao ATipo) {
  switch (ATipo) {
  case tiPessoaFisica:
    return "01";
  case tiPessoaJuridica:
    return "02";
  default:
    return "03";
  }
}

TTipoInscricao LerInscricao(std::string_view ATexto, std::string_view AFisica, std::string_view AJuridica) {
  if (ATexto == AFisica)
    return tiPessoaFisica;
  if (ATexto == AJuridica)
    return tiPessoaJuridica;
  return tiOutro;
}

std::string Inscricao240(TTipoInscricao ATipo, char AOutro) {
  switch (ATipo) {
  case tiPessoaFisica:
    return "1";
  case tiPessoaJuridica:
    return "2";
  default:
    return std::string(1, AOutro);
  }
}

Variant InscricaoCedente400De(const bkLinha& L) {
  return Inscricao400(L.T().Cedente.TipoInscricao);
}
void InscricaoCedente400Para(bkLinha& L, const Variant& V) {
  L.T().Cedente.TipoInscricao = LerInscricao(V.AsString(), "01", "02");
}
Variant InscricaoSacado400De(const bkLinha& L) {
  return Inscricao400(L.T().Sacado.TipoInscricao);
}
void InscricaoSacado400Para(bkLinha& L, const Variant& V) {
  L.T().Sacado.TipoInscricao = LerInscricao(V.AsString(), "01", "02");
}

std::string EnderecoSacado(const TbkTitulo& ATitulo) {
  const TbkEndereco& e = ATitulo.Sacado.Endereco;
  return e.Rua + " " + e.Numero + " " + e.Complemento;
}
Variant EnderecoSacadoDe(const bkLinha& L) {
  return EnderecoSacado(L.T());
}

Variant CepSacadoDe(const bkLinha& L) {
  return L.T().Sacado.Endereco.CEP.str();
}
void CepSacadoPara(bkLinha& L, const Variant& V) {
  L.T().Sacado.Endereco.CEP = V.AsString();
}
Variant EstadoSacadoDe(const bkLinha& L) {
  return L.T().Sacado.Endereco.Estado.str();
}
void EstadoSacadoPara(bkLinha& L, const Variant& V) {
  L.T().Sacado.Endereco.Estado = V.AsString();
}

Variant CodigoBancoDe(const bkLinha& L) {
  return L.T().Cedente.ContaBancaria.Banco.Codigo();
}
void CodigoBancoPara(bkLinha& L, const Variant& V) {
  L.T().Cedente.ContaBancaria.Banco.SetCodigo(V.AsString());
}

Variant AceiteDe(const bkLinha& L) {
  return L.T().AceiteDocumento == adSim ? "A" : "N";
}
void AceitePara(bkLinha& L, const Variant& V) {
  L.T().AceiteDocumento = V.AsString() == "A" ? adSim : adNao;
}

void LeitorRetorno::LerCabecalho(bkRegistro ARegistro, std::string_view ALinha) {
  bkLinha linha{&FCobranca, &FModelo, 0};
  LeRegistro(ARegistro, ALinha, linha);
}

TbkTitulo& LeitorRetorno::Novo() {
  FAtual = std::make_unique<TbkTitulo>(nullptr);
  FAtual->Assign(FModelo);
  return *FAtual;
}

void LeitorRetorno::Adicionar() {
  FCobranca.Titulos().Insert(FCobranca.Titulos().Count(), std::move(FAtual));
}

const std::string& PrimeiroRegistroRetorno(TbkCobranca& ACobranca, const TStringList& ARetorno) {
  ACobranca.Titulos().Clear();
  if (ARetorno.Count() == 0)
    throw Exception("O retorno está vazio. Não há dados para processar");
  return ARetorno[0];
}

const std::string& PrimeiroRegistroRetorno(TbkCobranca& ACobranca, const TStringList& ARetorno, int ATamanho,
                                           TLayoutArquivo ALayout) {
  const std::string& header = PrimeiroRegistroRetorno(ACobranca, ARetorno);
  const int tamanho = Length(header);
  if (tamanho != ATamanho) {
    ACobranca.LayoutArquivo = laOutro;
    throw Exception("Tamanho de registro diferente de " + std::to_string(ATamanho) +
                    " bytes. Tamanho = " + std::to_string(tamanho) + " bytes");
  }
  ACobranca.LayoutArquivo = ALayout;
  return header;
}

void EscreveRemessa400(const Layout400& ALayout, std::string_view ACodigo, std::string_view ANome,
                       TbkCobranca& ACobranca, TStringList& Remessa) {
  Remessa.Clear();
  TbkTituloList& titulos = ACobranca.Titulos();
  Remessa.Add(EscreveRegistro(ALayout.Header, bkLinha{&ACobranca, &titulos.Items(0), 0}));
  for (int i = 0; i < titulos.Count(); ++i) {
    TbkTitulo& titulo = titulos.Items(i);
    if (AjustarTexto(titulo.Cedente.ContaBancaria.Banco.Codigo(), 3) != ACodigo)
      Levantar("Titulo não pertence ao banco %s - %s", ACodigo, ANome);
    Remessa.Add(EscreveDoTitulo(ALayout.Detalhe, bkLinha{&ACobranca, &titulo, i}));
  }
  Remessa.Add(EscreveRegistro(ALayout.Trailer, bkLinha{&ACobranca, nullptr, titulos.Count()}));
}

void LerDetalhes400(LeitorRetorno& ALeitor, TbkCobranca& ACobranca, const TStringList& ARetorno, bkRegistro ADetalhe) {
  for (int i = 1; i < ARetorno.Count() - 1; ++i) {
    const std::string& texto = ARetorno[i];
    if (texto.empty() || texto[0] != '1')
      continue;
    bkLinha linha{&ACobranca, &ALeitor.Novo(), i};
    LeRegistro(ADetalhe, texto, linha);
    ALeitor.Adicionar();
  }
}

} // namespace kelda::bk_cnab
