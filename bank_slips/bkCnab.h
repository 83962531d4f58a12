#pragma once
// What the remittance and return files of the banks share: the tables of movement, species and occurrence
// codes, the fields the layouts fill by the same rule, and the walk of a return file's detail lines.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "bank_slips/bkCobranca.h"
#include "bank_slips/bkRegistro.h"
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
template <std::size_t N> int NumeroDe(const Faixa (&ATabela)[N], TTipoOcorrencia AOcorrencia, int AOutro) {
  for (const Faixa& f : ATabela)
    if (f.Ocorrencia == AOcorrencia)
      return f.De;
  return AOutro;
}

// The field converters of the code tables, one per table: the command's code (a command the table lacks is
// refused), the species' code (AOutra for one it lacks), and the occurrence of a return's number (a
// return is written with the first number of the occurrence, or AOutro).
[[noreturn]] void OcorrenciaInvalida(const TbkTitulo& ATitulo);
template <const auto& ATabela> std::string Movimento(bkLinha& L) {
  const char* codigo = CodigoDe(ATabela, L.T().TipoOcorrencia);
  if (codigo == nullptr)
    OcorrenciaInvalida(L.T());
  return codigo;
}
template <const auto& ATabela> void LerMovimento(bkLinha& L, std::string_view ATexto) {
  for (const auto& m : ATabela)
    if (ATexto == m.Texto) {
      L.T().TipoOcorrencia = m.Valor;
      return;
    }
}
template <const auto& ATabela> std::string Especie(bkLinha& L) {
  const char* codigo = CodigoDe(ATabela, L.T().EspecieDocumento);
  return codigo != nullptr ? codigo : "99";
}
template <const auto& ATabela, int AOutro> std::string OcorrenciaRetorno(bkLinha& L) {
  return std::to_string(NumeroDe(ATabela, L.T().TipoOcorrencia, AOutro));
}
TTipoOcorrencia LerNumeroOcorrencia(std::span<const Faixa> ATabela, std::string_view ATexto);
template <const auto& ATabela> void LerOcorrenciaRetorno(bkLinha& L, std::string_view ATexto) {
  L.T().TipoOcorrencia = LerNumeroOcorrencia(ATabela, ATexto);
}

// "Ocorrência inválida em remessa - Nosso número: %s / Seu número: %s" of the slip.
// AMensagem with its "%s" filled in order.
[[noreturn]] void Levantar(std::string_view AMensagem, std::string_view A1, std::string_view A2 = {},
                           std::string_view A3 = {});

// Registration types of the 400-position layouts: "01", "02", "03"; read back "01", "02", anything else
// tiOutro. The 240-position layout writes one digit, the payer's tiOutro as "9".
std::string Inscricao400(TTipoInscricao ATipo);
TTipoInscricao LerInscricao(std::string_view ATexto, std::string_view AFisica, std::string_view AJuridica);
std::string Inscricao240(TTipoInscricao ATipo, char AOutro);
// The issuer's and the payer's registration fields of the 400-position layouts.
std::string InscricaoCedente400(bkLinha& L);
void LerInscricaoCedente400(bkLinha& L, std::string_view ATexto);
std::string InscricaoSacado400(bkLinha& L);
void LerInscricaoSacado400(bkLinha& L, std::string_view ATexto);

// Street, number and complement of the payer's address, as the layouts write them in one field.
std::string EnderecoSacado(const TbkTitulo& ATitulo);

// The issuer's bank code as a field: written fitted to three digits, read through the code setter.
std::string CodigoBanco(bkLinha& L);
void LerCodigoBanco(bkLinha& L, std::string_view ATexto);

// "A" for adSim, "N" for adNao.
std::string Aceite(bkLinha& L);
void LerAceite(bkLinha& L, std::string_view ATexto);

// The places of the values in the slip and the component, for the fields' Ref, Montante, Data and Numero:
// .Ref = Tit<&TbkTitulo::SeuNumero>, .Ref = Conta<&TbkContaBancaria::CodigoAgencia>.
template <auto M> auto& Tit(bkLinha& L) {
  return L.T().*M;
}
template <auto M> auto& Ced(bkLinha& L) {
  return L.T().Cedente.*M;
}
template <auto M> auto& Conta(bkLinha& L) {
  return L.T().Cedente.ContaBancaria.*M;
}
template <auto M> auto& Sac(bkLinha& L) {
  return L.T().Sacado.*M;
}
template <auto M> auto& EndSac(bkLinha& L) {
  return L.T().Sacado.Endereco.*M;
}
template <auto M> auto& Cob(bkLinha& L) {
  return L.C().*M;
}

// The payer's address fields that are short texts.
std::string CepSacado(bkLinha& L);
void LerCepSacado(bkLinha& L, std::string_view ATexto);
std::string EstadoSacado(bkLinha& L);
void LerEstadoSacado(bkLinha& L, std::string_view ATexto);
std::string EnderecoSacado(bkLinha& L);

// The slip's index in the list plus AInicio, as a record sequence number.
template <int AInicio> std::string Sequencia(bkLinha& L) {
  return std::to_string(L.Indice + AInicio);
}

// Reads the slips of a return file. The reader fills a model slip with what the headers give every slip;
// each detail starts from a copy of it and is added to the component's list.
class LeitorRetorno {
public:
  explicit LeitorRetorno(TbkCobranca& ACobranca) : FCobranca(ACobranca) {}
  TbkTitulo& Modelo() { return FModelo; }
  bkLinha Cabecalho() { return {&FCobranca, &FModelo, 0}; }
  // A new slip from the model, to be filled and then added.
  TbkTitulo& Novo();
  void Adicionar();

private:
  TbkCobranca& FCobranca;
  TbkTitulo FModelo;
  std::unique_ptr<TbkTitulo> FAtual;
};

// The 400-position return: every line between the first and the last whose position 1 is "1" is read with
// the detail record into a new slip; the other lines are skipped, the last (the trailer) is not read.
void LerDetalhes400(LeitorRetorno& ALeitor, TbkCobranca& ACobranca, const TStringList& ARetorno,
                    std::span<const bkCampo> ADetalhe);

// The records of a 400-position layout: the remittance's, and the return's as the reader takes them.
struct Layout400 {
  std::span<const bkCampo> Header;
  std::span<const bkCampo> Detalhe;
  std::span<const bkCampo> Trailer;
  std::span<const bkCampo> HeaderRetorno;
  std::span<const bkCampo> DetalheRetorno;
};

} // namespace kelda::bk_cnab
