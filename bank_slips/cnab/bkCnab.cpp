/*
 * Holds what the banks' CNAB layouts share: raising formatted errors, the field accessors built on
 * bkLinha, checking a whole return file, writing a 400-position remittance and reading a
 * 400-position return's details. A bank's return reader takes the first record with
 * PrimeiroRegistroRetorno, checks the file with VerificarRetorno400 or VerificarRetorno240, reads
 * the header into the LeitorRetorno model with LerCabecalho, and then LerDetalhes400 makes each
 * slip from that model through Novo and Adicionar. A remittance goes through EscreveRemessa400,
 * which wraps each record's write so a bad value is reported with the slip or the file it came
 * from.
 */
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

// Walks the message one character at a time and swaps each "%s" for the next argument, so "banco
// %s - %s" with "341" and "X" gives "banco 341 - X". Unpassed arguments default to empty, a fourth
// "%s" is dropped, and a "%" not followed by "s" is copied as it stands.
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

// Turns the record writer's ERegistroInvalido into a message naming the slip's two numbers, with
// e.Ausente choosing "missing" over "does not fit". Levantar never returns, so the catch needs no
// return of its own.
std::string EscreveDoTitulo(bkRegistro ARegistro, const bkLinha& ALinha) {
  try {
    return EscreveRegistro(ARegistro, ALinha);
  } catch (const ERegistroInvalido& e) {
    Levantar(e.Ausente ? "Valor que falta na remessa - Nosso número: %s / Seu número: %s - %s"
                       : "Valor que não cabe na remessa - Nosso número: %s / Seu número: %s - %s",
             ALinha.T().NossoNumero, ALinha.T().SeuNumero, e.Message);
  }
}

// Same as EscreveDoTitulo, but the message names the component's file. The space goes in only when
// there is a file name, so an unnamed file reads "remessa - ..." with no doubled space.
std::string EscreveDoArquivo(bkRegistro ARegistro, const bkLinha& ALinha) {
  try {
    return EscreveRegistro(ARegistro, ALinha);
  } catch (const ERegistroInvalido& e) {
    const std::string& arquivo = ALinha.C().NomeArquivo;
    Levantar(e.Ausente ? "Valor que falta no cabeçalho da remessa%s - %s"
                       : "Valor que não cabe no cabeçalho da remessa%s - %s",
             arquivo.empty() ? std::string() : " " + arquivo, e.Message);
  }
}

// Any type other than the two persons, tiOutro included, is written as "03".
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

// Exact text match, so "1" against AFisica "01" reads as tiOutro.
TTipoInscricao LerInscricao(std::string_view ATexto, std::string_view AFisica, std::string_view AJuridica) {
  if (ATexto == AFisica)
    return tiPessoaFisica;
  if (ATexto == AJuridica)
    return tiPessoaJuridica;
  return tiOutro;
}

// The one-digit code of the 240-position layouts; the caller picks the character written for any
// other type.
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

// The 400-position writers use "01"/"02"/"03", and the readers map "03" or anything unknown back
// to tiOutro.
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

// Always joined by single spaces, so an empty complement leaves a trailing space, as in "Rua A 10
// ".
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

// Any value other than adSim is written as "N", and any text other than "A" is read back as adNao.
Variant AceiteDe(const bkLinha& L) {
  return L.T().AceiteDocumento == adSim ? "A" : "N";
}
void AceitePara(bkLinha& L, const Variant& V) {
  L.T().AceiteDocumento = V.AsString() == "A" ? adSim : adNao;
}

// The line points at the model slip with index 0, so the header's slip fields land in FModelo and
// its file fields in the component.
void LeitorRetorno::LerCabecalho(bkRegistro ARegistro, std::string_view ALinha) {
  bkLinha linha{&FCobranca, &FModelo, 0};
  LeRegistro(ARegistro, ALinha, linha);
}

// Replaces any slip that Novo made before and that was never added; the new one starts as a copy
// of the model.
TbkTitulo& LeitorRetorno::Novo() {
  FAtual = std::make_unique<TbkTitulo>(nullptr);
  FAtual->Assign(FModelo);
  return *FAtual;
}

// Must follow Novo: ownership moves to the component and FAtual is left empty.
void LeitorRetorno::Adicionar() {
  FCobranca.EntregarTituloLido(std::move(FAtual));
}

// The slips are cleared before the emptiness check, so even a refused empty return leaves the
// component with no slips.
std::string PrimeiroRegistroRetorno(TbkCobranca& ACobranca, const TbkLinhasRetorno& ARetorno) {
  ACobranca.Titulos().Clear();
  if (ARetorno.Count() == 0)
    throw Exception("O retorno está vazio. Não há dados para processar");
  return ARetorno[0];
}

// Only the first record's size is checked here. The layout is set to laOutro before throwing, so a
// caller can tell a wrong-size file from other failures.
std::string PrimeiroRegistroRetorno(TbkCobranca& ACobranca, const TbkLinhasRetorno& ARetorno, int ATamanho,
                                    TLayoutArquivo ALayout) {
  std::string header = PrimeiroRegistroRetorno(ACobranca, ARetorno);
  const int tamanho = Length(header);
  if (tamanho != ATamanho) {
    ACobranca.LayoutArquivo = laOutro;
    throw Exception("Tamanho de registro diferente de " + std::to_string(ATamanho) +
                    " bytes. Tamanho = " + std::to_string(tamanho) + " bytes");
  }
  ACobranca.LayoutArquivo = ALayout;
  return header;
}

// The header is written with the first slip at index 0. Details take indexes 0, 1, … and
// Sequencia<2> numbers them from 2 after the header's 1. The trailer gets a null slip and i equal
// to the slip count, so with 3 slips the details are 2, 3 and 4 and the trailer is 5.
void EscreveRemessa400(const Layout400& ALayout, std::string_view ACodigo, std::string_view ANome,
                       TbkCobranca& ACobranca, TStringList& Remessa) {
  Remessa.Clear();
  TbkTitulosRemessa titulos(ACobranca);
  TbkTitulo* titulo = titulos.Proximo();
  if (titulo == nullptr)
    ACobranca.Titulos().Items(0); // raises the list's own error, as the header of no title
  Remessa.Add(EscreveDoArquivo(ALayout.Header, bkLinha{&ACobranca, titulo, 0}));
  int i = 0;
  for (; titulo != nullptr; titulo = titulos.Proximo(), ++i) {
    // The slip's bank code is fitted to three characters before it is compared, so ACodigo must be
    // given as three characters.
    if (AjustarTexto(titulo->Cedente.ContaBancaria.Banco.Codigo(), 3) != ACodigo)
      Levantar("Titulo não pertence ao banco %s - %s", ACodigo, ANome);
    Remessa.Add(EscreveDoTitulo(ALayout.Detalhe, bkLinha{&ACobranca, titulo, i}));
  }
  // The trailer carries no slip and only fixed or sequence fields, so it is written without the
  // slip or file wrapper.
  Remessa.Add(EscreveRegistro(ALayout.Trailer, bkLinha{&ACobranca, nullptr, i}));
}

// ALinha is 1-based, as the callers pass i + 1.
void RetornoDanificado(const TbkCobranca& ACobranca, int ALinha, std::string_view AMotivo) {
  const std::string arquivo = ACobranca.NomeArquivo.empty() ? std::string() : " " + ACobranca.NomeArquivo;
  throw Exception("Retorno" + arquivo + " danificado ou incompleto, linha " + std::to_string(ALinha) + ": " +
                  std::string(AMotivo) + ". Nenhum título foi lido");
}

// Stops at the first record of another length. Running it first lets the later checks assume every
// fixed-position Copy returns a whole field.
void VerificarLarguras(const TbkCobranca& ACobranca, const TbkLinhasRetorno& ARetorno, int ALargura) {
  for (int i = 0; i < ARetorno.Count(); ++i) {
    const int largura = Length(ARetorno[i]);
    if (largura != ALargura)
      RetornoDanificado(ACobranca, i + 1,
                        "tem " + std::to_string(largura) + " posições, não " + std::to_string(ALargura));
  }
}

namespace {

// A count or sequence number of a record: its digits, or -1 when it holds anything else.
int Contagem(const std::string& ALinha, int AInicio, int ATamanho) {
  const std::string texto = Copy(ALinha, AInicio, ATamanho);
  // A field cut short or holding blanks gives -1, which never equals an expected count, so it is
  // reported as a wrong number.
  if (texto.empty() || texto.find_first_not_of("0123456789") != std::string::npos)
    return -1;
  return std::stoi(texto);
}

// The quotes make blanks or an empty field visible in the message.
std::string Entre(const std::string& ALinha, int AInicio, int ATamanho) {
  return "\"" + Copy(ALinha, AInicio, ATamanho) + "\"";
}

} // namespace

// The header (index 0) is exempt from the type check. Every later record must be type "9" exactly
// when it is last, and every record must carry its 1-based position at 395-400. Five records read
// 000001 to 000005, and the trailer's 000005 is the count.
void VerificarRetorno400(const TbkCobranca& ACobranca, const TbkLinhasRetorno& ARetorno) {
  VerificarLarguras(ACobranca, ARetorno, 400);
  const int n = ARetorno.Count();
  if (n < 2)
    RetornoDanificado(ACobranca, n, "o arquivo não tem trailer (tipo 9)");
  for (int i = 0; i < n; ++i) {
    const std::string linha = ARetorno[i];
    const bool ultima = i == n - 1;
    if (i > 0 && ultima != (Copy(linha, 1, 1) == "9"))
      RetornoDanificado(ACobranca, i + 1,
                        ultima ? "o último registro não é o trailer do arquivo (tipo 9)"
                               : "um trailer (tipo 9) antes do fim do arquivo");
    if (Contagem(linha, 395, 6) == i + 1)
      continue;
    // A wrong number on the last record is reported as a bad trailer count, not as a bad sequence.
    if (ultima && i > 0)
      RetornoDanificado(ACobranca, i + 1,
                        "o trailer conta " + Entre(linha, 395, 6) + " registros, o arquivo tem " + std::to_string(n));
    RetornoDanificado(ACobranca, i + 1,
                      "número sequencial " + Entre(linha, 395, 6) + ", esperado " + std::to_string(i + 1));
  }
}

void VerificarRetorno240(const TbkCobranca& ACobranca, const TbkLinhasRetorno& ARetorno) {
  VerificarLarguras(ACobranca, ARetorno, 240);
  const int n = ARetorno.Count();
  const auto tipo = [&](int i) { return Copy(ARetorno[i], 8, 1); };
  if (n < 3 || tipo(n - 1) != "9")
    RetornoDanificado(ACobranca, n, "o último registro não é o trailer do arquivo (tipo 9)");
  if (n < 4 || tipo(n - 2) != "5")
    RetornoDanificado(ACobranca, n - 1, "o trailer do lote (tipo 5) não está antes do trailer do arquivo");
  // The segments of the batch, numbered from 1 in the order written.
  for (int i = 2; i < n - 2; ++i) {
    const std::string segmento = ARetorno[i];
    if (Copy(segmento, 8, 1) != "3")
      RetornoDanificado(ACobranca, i + 1, "registro do tipo " + Entre(segmento, 8, 1) + " dentro do lote");
    if (Contagem(segmento, 9, 5) != i - 1)
      RetornoDanificado(ACobranca, i + 1,
                        "número do registro no lote " + Entre(segmento, 9, 5) + ", esperado " + std::to_string(i - 1));
  }
  const std::string lote = ARetorno[n - 2];
  if (Contagem(lote, 18, 6) != n - 2)
    RetornoDanificado(ACobranca, n - 1,
                      "o trailer do lote conta " + Entre(lote, 18, 6) + " registros, o lote tem " +
                          std::to_string(n - 2));
  const std::string trailer = ARetorno[n - 1];
  if (Contagem(trailer, 18, 6) != 1)
    RetornoDanificado(ACobranca, n, "o trailer do arquivo conta " + Entre(trailer, 18, 6) + " lotes, o arquivo tem 1");
  if (Contagem(trailer, 24, 6) != n)
    RetornoDanificado(ACobranca, n,
                      "o trailer do arquivo conta " + Entre(trailer, 24, 6) + " registros, o arquivo tem " +
                          std::to_string(n));
}

// Index i starts at 1 and stops before the last line, skipping the header and the trailer. If
// LeRegistro throws, the current slip is never added, while slips added earlier stay in the
// component.
void LerDetalhes400(LeitorRetorno& ALeitor, TbkCobranca& ACobranca, const TbkLinhasRetorno& ARetorno,
                    bkRegistro ADetalhe) {
  for (int i = 1; i < ARetorno.Count() - 1; ++i) {
    const std::string texto = ARetorno[i];
    if (texto.empty() || texto[0] != '1')
      continue;
    bkLinha linha{&ACobranca, &ALeitor.Novo(), i};
    LeRegistro(ADetalhe, texto, linha);
    ALeitor.Adicionar();
  }
}

} // namespace kelda::bk_cnab
