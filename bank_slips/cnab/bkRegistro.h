#pragma once
// The fields of the remittance and return records, on the platform's fixed-width records: every record a
// Registro<400 or 240, bkLinha> table, written by EscreveRegistro and read by LeRegistro.
//
//   constexpr auto kTrailer = Registro<400, bkLinha>({
//       Fixo<bkLinha>(1, 1, "9"),
//       Brancos<bkLinha>(2, 393),
//       Num("Sequencial", 395, 6, SoEscrita(Sequencia<2>)),
//   });
//   std::string linha = EscreveRegistro(kTrailer, bkLinha{&cobranca, nullptr, titulos});
//
// The banks' fields come in a few kinds, each fitted as the layouts say: Alfa (cleaned by AjustarTexto's
// rule, left-aligned with blanks), Num (cleaned, right-aligned with zeros, the last characters kept),
// EsqZeros and DirBrancos (the postal code and the state), Centavos (an amount in whole cents), Data (a
// date by its mask; a zero or blank one reads as no date) and Numero (a whole number). Each takes the
// value's place in the slip or the component as an Acesso: Tit<&TbkTitulo::SeuNumero>,
// Conta<&TbkContaBancaria::CodigoAgencia>, or a pair of routines of its own. All but the context and the
// field types live in kelda::bk_cnab.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "bank_slips/model/bkCobranca.h"
#include "bank_slips/model/bkTexto.h"
#include "platform/sys/fixed_record.h"

namespace kelda {

// What a record is built from or read into: the component, the slip (the first one for headers) and the
// slip's index in the list (the number of slips for trailers).
struct bkLinha {
  TbkCobranca* Cobranca = nullptr;
  TbkTitulo* Titulo = nullptr;
  int Indice = 0;
  TbkCobranca& C() const { return *Cobranca; }
  TbkTitulo& T() const { return *Titulo; }
};

using bkCampo = TCampoRegistro<bkLinha>;
using bkRegistro = std::span<const bkCampo>;

namespace bk_cnab {

// Where a field's value comes from when written and goes to when read; either may be missing (a value
// computed when written, or a field the reader passes over).
struct Acesso {
  bkCampo::TFonte De = nullptr;
  bkCampo::TDestino Para = nullptr;
};

constexpr Acesso SoEscrita(bkCampo::TFonte ADe) {
  return {ADe, nullptr};
}

namespace bk_registro {

std::string Limpa(std::string_view ATexto);

template <class T> Variant ParaVariant(const T& AValor) {
  if constexpr (std::is_same_v<T, TDateTime>)
    return Variant::FromDateTime(AValor);
  else
    return Variant(AValor);
}

// A member reached from the line by the path P (a struct with a static Membro): both directions.
template <class P> Variant De(const bkLinha& L) {
  return ParaVariant(P::Membro(L));
}
template <class P> void Para(bkLinha& L, const Variant& V) {
  auto& membro = P::Membro(L);
  membro = registro_detalhe::DoVariant<std::remove_cvref_t<decltype(membro)>>(V);
}

template <auto M> struct NoTitulo {
  static auto& Membro(const bkLinha& L) { return L.T().*M; }
};
template <auto M> struct NoCedente {
  static auto& Membro(const bkLinha& L) { return L.T().Cedente.*M; }
};
template <auto M> struct NaConta {
  static auto& Membro(const bkLinha& L) { return L.T().Cedente.ContaBancaria.*M; }
};
template <auto M> struct NoSacado {
  static auto& Membro(const bkLinha& L) { return L.T().Sacado.*M; }
};
template <auto M> struct NoEnderecoSacado {
  static auto& Membro(const bkLinha& L) { return L.T().Sacado.Endereco.*M; }
};
template <auto M> struct NaCobranca {
  static auto& Membro(const bkLinha& L) { return L.C().*M; }
};

} // namespace bk_registro

// The places of the values: a member of the slip, of its issuer, the issuer's account, its payer, the
// payer's address, or of the component.
template <auto M>
constexpr Acesso Tit{bk_registro::De<bk_registro::NoTitulo<M>>, bk_registro::Para<bk_registro::NoTitulo<M>>};
template <auto M>
constexpr Acesso Ced{bk_registro::De<bk_registro::NoCedente<M>>, bk_registro::Para<bk_registro::NoCedente<M>>};
template <auto M>
constexpr Acesso Conta{bk_registro::De<bk_registro::NaConta<M>>, bk_registro::Para<bk_registro::NaConta<M>>};
template <auto M>
constexpr Acesso Sac{bk_registro::De<bk_registro::NoSacado<M>>, bk_registro::Para<bk_registro::NoSacado<M>>};
template <auto M>
constexpr Acesso EndSac{bk_registro::De<bk_registro::NoEnderecoSacado<M>>,
                        bk_registro::Para<bk_registro::NoEnderecoSacado<M>>};
template <auto M>
constexpr Acesso Cob{bk_registro::De<bk_registro::NaCobranca<M>>, bk_registro::Para<bk_registro::NaCobranca<M>>};

// Text left-aligned with blanks; read as it stands, or trimmed.
constexpr bkCampo Alfa(const char* ANome, int AInicio, int ATamanho, Acesso A, bool AAparado = false) {
  return {.Nome = ANome,
          .Inicio = AInicio,
          .Tamanho = ATamanho,
          .Formato = AAparado ? TFormatoCampo::Aparado : TFormatoCampo::Texto,
          .Valor = A.De,
          .Destino = A.Para,
          .Limpa = bk_registro::Limpa};
}
// A fixed text fitted as an alphanumeric field.
constexpr bkCampo Alfa(const char* ANome, int AInicio, int ATamanho, const char* ATexto) {
  return {.Nome = ANome, .Inicio = AInicio, .Tamanho = ATamanho, .Fixo = ATexto};
}
// Text right-aligned with zeros, read as it stands.
constexpr bkCampo Num(const char* ANome, int AInicio, int ATamanho, Acesso A) {
  return {.Nome = ANome,
          .Inicio = AInicio,
          .Tamanho = ATamanho,
          .Alinhamento = TAlinhamento::Direita,
          .Preenche = '0',
          .Valor = A.De,
          .Destino = A.Para,
          .Limpa = bk_registro::Limpa};
}
constexpr bkCampo EsqZeros(const char* ANome, int AInicio, int ATamanho, Acesso A) {
  bkCampo c = Alfa(ANome, AInicio, ATamanho, A);
  c.Preenche = '0';
  return c;
}
constexpr bkCampo DirBrancos(const char* ANome, int AInicio, int ATamanho, Acesso A) {
  bkCampo c = Num(ANome, AInicio, ATamanho, A);
  c.Preenche = ' ';
  c.Formato = TFormatoCampo::Aparado;
  return c;
}
// An amount in whole cents (rounded half away from zero); read back divided by 100.
constexpr bkCampo Centavos(const char* ANome, int AInicio, int ATamanho, Acesso A) {
  return {.Nome = ANome,
          .Inicio = AInicio,
          .Tamanho = ATamanho,
          .Formato = TFormatoCampo::Valor,
          .Decimais = 2,
          .Valor = A.De,
          .Destino = A.Para};
}
// A date by its mask ("ddmmyy": years above 69 read as 19yy, so only 1970 to 2069 are written); no date
// writes zeros, and zeros or blanks read as no date.
constexpr bkCampo Data(const char* ANome, int AInicio, int ATamanho, const char* AMascara, Acesso A) {
  return {.Nome = ANome,
          .Inicio = AInicio,
          .Tamanho = ATamanho,
          .Formato = TFormatoCampo::Data,
          .Mascara = AMascara,
          .Valor = A.De,
          .Destino = A.Para,
          .Opcional = true};
}
// A date the layout has no code to leave out (the due date, the document's, the file's): a slip or a file without
// one is refused, for a bank refuses the zeros.
constexpr bkCampo DataExigida(const char* ANome, int AInicio, int ATamanho, const char* AMascara, Acesso A) {
  bkCampo c = Data(ANome, AInicio, ATamanho, AMascara, A);
  c.Exigido = true;
  return c;
}
constexpr bkCampo Numero(const char* ANome, int AInicio, int ATamanho, Acesso A) {
  return {.Nome = ANome,
          .Inicio = AInicio,
          .Tamanho = ATamanho,
          .Formato = TFormatoCampo::Inteiro,
          .Valor = A.De,
          .Destino = A.Para};
}

// A number of a text field read by a routine of its own, with the reader's error naming the field.
int NumeroDoCampo(std::string_view ATexto, const char* ANome, int AInicio, int ATamanho);

} // namespace bk_cnab

} // namespace kelda
