#pragma once
// What the remittance and return files of the banks share: the tables of movement, species and occurrence
// codes, the fields the layouts fill by the same rule, and the walk of a return file's detail lines.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "bank_slips/cnab/bkRegistro.h"
#include "bank_slips/model/bkCobranca.h"
#include "bank_slips/model/bkModuloBanco.h"
#include "platform/sys/string_list.h"

namespace kelda::bk_cnab {

// A command or species and the code a layout writes for it.
template <class E> struct Codigo {
  E Valor;
  const char* Texto;
};

// The code of a value; nullptr when the table has none.
template <class E, std::size_t N> const char* CodigoDe(const Codigo<E> (&ATabela)[N], E AValor) {
  for (const Codigo<E>& c : ATabela)
    if (c.Valor == AValor)
      return c.Texto;
  return nullptr;
}

// A range of occurrence numbers of a return file and the occurrence they give.
struct Faixa {
  int De;
  int Ate;
  TTipoOcorrencia Ocorrencia;
};

// The occurrence of a number read from a return; the table's fallback when no range holds it.
inline TTipoOcorrencia OcorrenciaDe(std::span<const Faixa> ATabela, int ANumero) {
  for (const Faixa& f : ATabela)
    if (ANumero >= f.De && ANumero <= f.Ate)
      return f.Ocorrencia;
  return toRetornoOutrasOcorrencias;
}

// The first number that reads as the occurrence, or AOutro (a number no range holds) for any other; a
// return file is written with it.
inline int NumeroDe(std::span<const Faixa> ATabela, TTipoOcorrencia AOcorrencia, int AOutro) {
  for (const Faixa& f : ATabela)
    if (f.Ocorrencia == AOcorrencia)
      return f.De;
  return AOutro;
}

// The field converters of the code tables, one per table: the command's code (a command the table lacks is
// refused), the species' code ("99" for one it lacks), and the occurrence of a return's number (a return
// is written with the first number of the occurrence, or AOutro).
[[noreturn]] void OcorrenciaInvalida(const TbkTitulo& ATitulo);
template <const auto& ATabela> Variant Movimento(const bkLinha& L) {
  const char* codigo = CodigoDe(ATabela, L.T().TipoOcorrencia);
  if (codigo == nullptr)
    OcorrenciaInvalida(L.T());
  return codigo;
}
template <const auto& ATabela> void LerMovimento(bkLinha& L, const Variant& V) {
  const std::string texto = V.AsString();
  for (const auto& m : ATabela)
    if (texto == m.Texto) {
      L.T().TipoOcorrencia = m.Valor;
      return;
    }
}
template <const auto& ATabela> constexpr Acesso MovimentoDe{Movimento<ATabela>, LerMovimento<ATabela>};
template <const auto& ATabela> Variant Especie(const bkLinha& L) {
  const char* codigo = CodigoDe(ATabela, L.T().EspecieDocumento);
  return codigo != nullptr ? codigo : "99";
}
template <const auto& ATabela, int AOutro> Variant OcorrenciaRetorno(const bkLinha& L) {
  return NumeroDe(ATabela, L.T().TipoOcorrencia, AOutro);
}
template <const auto& ATabela> void LerOcorrenciaRetorno(bkLinha& L, const Variant& V) {
  L.T().TipoOcorrencia = OcorrenciaDe(ATabela, V.AsInteger());
}
template <const auto& ATabela, int AOutro>
constexpr Acesso OcorrenciaRetornoDe{OcorrenciaRetorno<ATabela, AOutro>, LerOcorrenciaRetorno<ATabela>};

// "Ocorrência inválida em remessa - Nosso número: %s / Seu número: %s" of the slip.
// A slip's record; a value that does not fit its field is refused naming the slip, the field and its positions.
std::string EscreveDoTitulo(bkRegistro ARegistro, const bkLinha& ALinha);
// A header of the file; a value missing or not fitting (the file's date) is refused naming the file and the field.
std::string EscreveDoArquivo(bkRegistro ARegistro, const bkLinha& ALinha);

// AMensagem with its "%s" filled in order.
[[noreturn]] void Levantar(std::string_view AMensagem, std::string_view A1, std::string_view A2 = {},
                           std::string_view A3 = {});

// Registration types of the 400-position layouts: "01", "02", "03"; read back "01", "02", anything else
// tiOutro. The 240-position layout writes one digit, the payer's tiOutro as "9".
std::string Inscricao400(TTipoInscricao ATipo);
TTipoInscricao LerInscricao(std::string_view ATexto, std::string_view AFisica, std::string_view AJuridica);
std::string Inscricao240(TTipoInscricao ATipo, char AOutro);
// The issuer's and the payer's registration fields of the 400-position layouts.
Variant InscricaoCedente400De(const bkLinha& L);
void InscricaoCedente400Para(bkLinha& L, const Variant& V);
Variant InscricaoSacado400De(const bkLinha& L);
void InscricaoSacado400Para(bkLinha& L, const Variant& V);
inline constexpr Acesso InscricaoCedente400{InscricaoCedente400De, InscricaoCedente400Para};
inline constexpr Acesso InscricaoSacado400{InscricaoSacado400De, InscricaoSacado400Para};

// Street, number and complement of the payer's address, as the layouts write them in one field.
std::string EnderecoSacado(const TbkTitulo& ATitulo);
Variant EnderecoSacadoDe(const bkLinha& L);
inline constexpr Acesso EnderecoSacadoCampo = SoEscrita(EnderecoSacadoDe);
// The payer's address fields that are short texts.
Variant CepSacadoDe(const bkLinha& L);
void CepSacadoPara(bkLinha& L, const Variant& V);
Variant EstadoSacadoDe(const bkLinha& L);
void EstadoSacadoPara(bkLinha& L, const Variant& V);
inline constexpr Acesso CepSacado{CepSacadoDe, CepSacadoPara};
inline constexpr Acesso EstadoSacado{EstadoSacadoDe, EstadoSacadoPara};
// The issuer's bank code: written fitted to three digits, read through the code setter.
Variant CodigoBancoDe(const bkLinha& L);
void CodigoBancoPara(bkLinha& L, const Variant& V);
inline constexpr Acesso CodigoBanco{CodigoBancoDe, CodigoBancoPara};
// "A" for adSim, "N" for adNao.
Variant AceiteDe(const bkLinha& L);
void AceitePara(bkLinha& L, const Variant& V);
inline constexpr Acesso Aceite{AceiteDe, AceitePara};

// The slip's index in the list plus AInicio, as a record sequence number.
template <int AInicio> Variant Sequencia(const bkLinha& L) {
  return L.Indice + AInicio;
}

// Reads the slips of a return file. The reader fills a model slip with what the headers give every slip;
// each detail starts from a copy of it and is added to the component's list.
class LeitorRetorno {
public:
  explicit LeitorRetorno(TbkCobranca& ACobranca) : FCobranca(ACobranca) {}
  TbkTitulo& Modelo() { return FModelo; }
  // Reads a header record into the model and the component.
  void LerCabecalho(bkRegistro ARegistro, std::string_view ALinha);
  // A new slip from the model, to be filled and then added.
  TbkTitulo& Novo();
  void Adicionar();

private:
  TbkCobranca& FCobranca;
  TbkTitulo FModelo;
  std::unique_ptr<TbkTitulo> FAtual;
};

// The first record of a return, its slips cleared first; "O retorno está vazio..." when it has none.
std::string PrimeiroRegistroRetorno(TbkCobranca& ACobranca, const TbkLinhasRetorno& ARetorno);
// The return's first record when its records are of one layout's size (the layout set on the component);
// else the component's layout is laOutro and the size is refused.
std::string PrimeiroRegistroRetorno(TbkCobranca& ACobranca, const TbkLinhasRetorno& ARetorno, int ATamanho,
                                    TLayoutArquivo ALayout);

// A return is read only when it is whole, as the banks' own readers take it: a record lost, cut or
// doubled in a damaged download would leave a paid slip open. These refuse the file, naming the line and
// what is wrong, before any slip is read; the list holds records only (no final empty line).
[[noreturn]] void RetornoDanificado(const TbkCobranca& ACobranca, int ALinha, std::string_view AMotivo);
// Every record of the layout's width.
void VerificarLarguras(const TbkCobranca& ACobranca, const TbkLinhasRetorno& ARetorno, int ALargura);
// 400 positions: every record numbered in order at 395-400 and the last the trailer (type "9"), whose
// number is the count of records.
void VerificarRetorno400(const TbkCobranca& ACobranca, const TbkLinhasRetorno& ARetorno);
// 240 positions: the file header, one batch (its header, detail segments numbered in order, its trailer
// counting its records) and the file trailer counting the batches and the records.
void VerificarRetorno240(const TbkCobranca& ACobranca, const TbkLinhasRetorno& ARetorno);

// The 400-position return: every line between the first and the last whose position 1 is "1" is read with
// the detail record into a new slip; the other lines are skipped, the last (the trailer) is not read.
void LerDetalhes400(LeitorRetorno& ALeitor, TbkCobranca& ACobranca, const TbkLinhasRetorno& ARetorno,
                    bkRegistro ADetalhe);

// The records of a 400-position layout: the remittance's, and the return's as the reader takes them.
struct Layout400 {
  bkRegistro Header;
  bkRegistro Detalhe;
  bkRegistro Trailer;
  bkRegistro HeaderRetorno;
  bkRegistro DetalheRetorno;
};

// The 400-position remittance's trailer: its type and the sequence alone.
inline constexpr auto kTrailer400 = Registro<400, bkLinha>({
    Fixo<bkLinha>(1, 1, "9"),
    Brancos<bkLinha>(2, 393),
    Num("Sequencial", 395, 6, SoEscrita(Sequencia<2>)),
});

// The 400-position remittance: the header, one detail per slip, the trailer; a slip of another bank is refused.
void EscreveRemessa400(const Layout400& ALayout, std::string_view ACodigo, std::string_view ANome,
                       TbkCobranca& ACobranca, TStringList& Remessa);

} // namespace kelda::bk_cnab
