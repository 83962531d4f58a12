#pragma once
// Fixed-width records declared as data: bank remittance and return files, supplier box files.
//
// A record is a table of fields, each at its first position (from 1) with its width, in position order. A
// field writes a fixed text, or the value its source takes from a context of the layout's own, in a format,
// fitted to its width by its alignment and pad; on reading, its destination receives the value back.
// Registro<Width, Context>(...) checks when compiling that the fields cover positions 1 to Width exactly,
// each starting where the one before it ends, so a typo in a position or a width does not build:
//
//   struct Detalhe { const TbkTitulo& Titulo; int Sequencia; };          // or a struct the reader fills
//   using Campo = TCampoRegistro<Detalhe>;
//   inline constexpr auto Detalhe341 = Registro<400, Detalhe>({
//       {.Nome = "Identificacao", .Inicio = 1, .Tamanho = 1, .Fixo = "1"},
//       {.Nome = "NossoNumero", .Inicio = 63, .Tamanho = 8, .Formato = TFormatoCampo::Inteiro,
//        .Valor = [](const Detalhe& d) -> Variant { return d.Titulo.NossoNumero; }},
//       {.Nome = "Vencimento", .Inicio = 121, .Tamanho = 6, .Formato = TFormatoCampo::Data,
//        .Mascara = "ddmmyy", .Valor = ...},
//       {.Nome = "Valor", .Inicio = 127, .Tamanho = 13, .Formato = TFormatoCampo::Valor, .Decimais = 2, ...},
//       Brancos<Detalhe>(352, 43),
//       {.Nome = "Sequencia", .Inicio = 395, .Tamanho = 6, .Formato = TFormatoCampo::Inteiro, ...},
//   });
//   std::string linha = EscreveRegistro(Detalhe341, detalhe);  // exactly 400 characters
//   LeRegistro(Retorno341, linha, lido);  // ERegistroInvalido names the field and its positions
//
// Formats: Texto (as it is; read untrimmed), Aparado (read trimmed), Inteiro (digits), Decimal and Valor
// (a double or Currency with Decimais implied decimals: 1234.5 in 13 positions with 2 is "0000000123450"),
// Data (FormatDateTime's mask letters dd, mm, yy, yyyy, hh, nn, ss; a zero date writes the pad alone, or is
// refused when the field is Exigido; a date whose year the mask does not give back when read, such as 1969 or
// 2070 in "yy", which reads as 1970 to 2069, raises ERegistroInvalido naming the date and its reading). Text
// fields are left-aligned and padded with blanks, the others right-aligned and padded with "0", unless the
// field says otherwise; a text that does not fit keeps its first characters when left-aligned and its last
// when right-aligned. Numbers given as numbers to Inteiro, Decimal and Valor fields are unsigned and never
// cut: a negative one, or one with more digits than the field, raises ERegistroInvalido naming the field and
// its positions (a text given to an Inteiro field is fitted as a text). Limpa, when given, adjusts the text before it
// is fitted (a bank's allowed characters). Positions and widths count characters (UTF-8 inside; the files are converted
// at their boundary).
//
// Layouts read from the database are checked when they are read: VerificaRegistro raises on the first
// field out of place; their fields (TCampoLivre) are read one by one with LeCampo. A line shorter than a field reads as
// what it has of it (empty beyond its end).

#include "platform/sys/currency.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/variant.h"

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace kelda {

enum class TFormatoCampo { Texto, Aparado, Inteiro, Decimal, Valor, Data };
enum class TAlinhamento { PeloFormato, Esquerda, Direita };

template <class Contexto> struct TCampoRegistro {
  using TFonte = Variant (*)(const Contexto&);
  using TDestino = void (*)(Contexto&, const Variant&);
  using TLimpa = std::string (*)(std::string_view);

  const char* Nome = "";
  int Inicio = 0;  // first position, from 1
  int Tamanho = 0; // width in characters
  TFormatoCampo Formato = TFormatoCampo::Texto;
  TAlinhamento Alinhamento = TAlinhamento::PeloFormato;
  char Preenche = '\0';          // '\0': blank for text, "0" for numbers and dates
  int Decimais = 0;              // implied decimals of Decimal and Valor
  const char* Mascara = nullptr; // of Data
  const char* Fixo = nullptr;    // a fixed text, or
  TFonte Valor = nullptr;        // the value written; neither: the field is all pad
  TDestino Destino = nullptr;    // where the reader puts the value; none: not read
  TLimpa Limpa = nullptr;
  bool Opcional = false; // read: blanks (and, for dates, zeros) give Null instead of an error
  bool Exigido = false;  // write: an empty value (no date) is refused, for a field with no code for none

  constexpr int Fim() const { return Inicio + Tamanho - 1; }
};

template <class Contexto> constexpr TCampoRegistro<Contexto> Brancos(int inicio, int tamanho) {
  return {.Nome = "Brancos", .Inicio = inicio, .Tamanho = tamanho};
}
template <class Contexto> constexpr TCampoRegistro<Contexto> Zeros(int inicio, int tamanho) {
  return {.Nome = "Zeros", .Inicio = inicio, .Tamanho = tamanho, .Formato = TFormatoCampo::Inteiro};
}
template <class Contexto> constexpr TCampoRegistro<Contexto> Fixo(int inicio, int tamanho, const char* texto) {
  return {.Nome = texto, .Inicio = inicio, .Tamanho = tamanho, .Fixo = texto};
}

// A field that did not read: names it, its positions and what stood there; the conversion's own message
// is kept for callers that must show it unchanged.
class ERegistroInvalido : public EConvertError {
public:
  ERegistroInvalido(std::string campo, int inicio, int fim, std::string conteudo, std::string motivo,
                    bool ausente = false);
  const char* ClassName() const noexcept override { return "ERegistroInvalido"; }

  std::string Campo;
  int Inicio;
  int Fim;
  std::string Conteudo;
  std::string Motivo;
  bool Ausente; // no value where the field requires one (write), rather than a value it does not take
};

// "63 a 70", or "377" for a field of one position: how the layouts write positions in their messages.
std::string TextoPosicoes(int inicio, int fim);

namespace registro_detalhe {

// Named so that a bad table's compile error says what is wrong with it.
void Campo_nao_comeca_onde_o_anterior_termina();
void Campo_sem_largura();
void Registro_nao_tem_a_largura_declarada();

// The field's description without its context, for the routines below that need no context.
struct TCampo {
  const char* Nome;
  int Inicio;
  int Tamanho;
  TFormatoCampo Formato;
  TAlinhamento Alinhamento;
  char Preenche;
  int Decimais;
  const char* Mascara;
  bool Opcional;
  bool Exigido;
};

template <class Contexto> constexpr TCampo Descricao(const TCampoRegistro<Contexto>& c) {
  return {c.Nome,     c.Inicio,   c.Tamanho, c.Formato,  c.Alinhamento,
          c.Preenche, c.Decimais, c.Mascara, c.Opcional, c.Exigido};
}

// The value in the field's format, before fitting.
std::string Formata(const TCampo& campo, const Variant& valor);
// The text fitted to the field's width by its alignment and pad.
std::string Ajusta(const TCampo& campo, std::string_view texto);
// A number that is negative or wider than its field cannot be written: ERegistroInvalido. Cutting a digit
// or a sign would write another amount.
void VerificaNumero(const TCampo& campo, std::string_view texto);
// The field's characters of the line (fewer, or none, when the line ends first).
std::string Extrai(const TCampo& campo, std::string_view linha);
// The value of the field's text in its format; ERegistroInvalido when it does not convert.
Variant Converte(const TCampo& campo, std::string_view texto);

} // namespace registro_detalhe

namespace registro_detalhe {
template <class M> struct Membro;
template <class C, class T> struct Membro<T C::*> {
  using Classe = C;
  using Tipo = T;
};
template <class T> T DoVariant(const Variant& v) {
  if (v.IsNullOrEmpty())
    return T{};
  if constexpr (std::is_same_v<T, std::string>)
    return v.AsString();
  else if constexpr (std::is_same_v<T, Currency>)
    return v.AsCurrency();
  else if constexpr (std::is_same_v<T, bool>)
    return v.AsBoolean();
  else if constexpr (std::is_floating_point_v<T>)
    return static_cast<T>(v.AsFloat());
  else
    return static_cast<T>(v.AsInt64());
}
} // namespace registro_detalhe

// The source and the destination of a field that is a member of the context: .Valor = De<&Titulo::Agencia>,
// .Destino = Para<&Titulo::Agencia>. A Null read (an optional field left blank) gives the member's empty value.
template <auto Campo> Variant De(const typename registro_detalhe::Membro<decltype(Campo)>::Classe& dados) {
  return Variant(dados.*Campo);
}
template <auto Campo> void Para(typename registro_detalhe::Membro<decltype(Campo)>::Classe& dados, const Variant& v) {
  dados.*Campo = registro_detalhe::DoVariant<typename registro_detalhe::Membro<decltype(Campo)>::Tipo>(v);
}

// The record's fields, proven contiguous from position 1 and exactly Largura wide when compiling.
template <int Largura, class Contexto, std::size_t N>
consteval std::array<TCampoRegistro<Contexto>, N> Registro(const TCampoRegistro<Contexto> (&campos)[N]) {
  std::array<TCampoRegistro<Contexto>, N> tabela{};
  int proximo = 1;
  for (std::size_t i = 0; i < N; ++i) {
    if (campos[i].Tamanho <= 0)
      registro_detalhe::Campo_sem_largura();
    if (campos[i].Inicio != proximo)
      registro_detalhe::Campo_nao_comeca_onde_o_anterior_termina();
    proximo = campos[i].Inicio + campos[i].Tamanho;
    tabela[i] = campos[i];
  }
  if (proximo != Largura + 1)
    registro_detalhe::Registro_nao_tem_a_largura_declarada();
  return tabela;
}

// The same proof for a table built at run time (a layout read from the database); EInvalidArgument names
// the first field out of place.
template <class Contexto> void VerificaRegistro(std::span<const TCampoRegistro<Contexto>> campos, int largura) {
  std::string_view anterior;
  int proximo = 1;
  for (const TCampoRegistro<Contexto>& c : campos) {
    if (c.Tamanho <= 0 || c.Inicio != proximo)
      throw EInvalidArgument("Campo " + std::string(c.Nome) + " (posições " + TextoPosicoes(c.Inicio, c.Fim()) +
                             ") não começa onde termina " +
                             (anterior.empty() ? std::string("o início do registro") : std::string(anterior)) +
                             " (posição " + std::to_string(proximo) + ")");
    anterior = c.Nome;
    proximo = c.Inicio + c.Tamanho;
  }
  if (proximo != largura + 1)
    throw EInvalidArgument("O registro tem " + std::to_string(proximo - 1) + " posições; esperadas " +
                           std::to_string(largura));
}

// One line of the record: every field in order, each fitted to its width.
template <class Contexto>
std::string EscreveRegistro(std::span<const TCampoRegistro<Contexto>> campos, const Contexto& dados) {
  std::string linha;
  for (const TCampoRegistro<Contexto>& c : campos) {
    const registro_detalhe::TCampo campo = registro_detalhe::Descricao(c);
    std::string texto;
    bool numero = false;
    if (c.Fixo != nullptr) {
      texto = c.Fixo;
    } else if (c.Valor != nullptr) {
      const Variant valor = c.Valor(dados);
      texto = registro_detalhe::Formata(campo, valor);
      numero = valor.Type() != varString;
    }
    if (c.Limpa != nullptr)
      texto = c.Limpa(texto);
    if (numero)
      registro_detalhe::VerificaNumero(campo, texto);
    linha += registro_detalhe::Ajusta(campo, texto);
  }
  return linha;
}
template <class Contexto, std::size_t N>
std::string EscreveRegistro(const std::array<TCampoRegistro<Contexto>, N>& campos, const Contexto& dados) {
  return EscreveRegistro(std::span<const TCampoRegistro<Contexto>>(campos), dados);
}

// Hands every field that has a destination its value from the line, in table order. A field that does not
// convert raises ERegistroInvalido; the fields before it have been handed theirs.
template <class Contexto>
void LeRegistro(std::span<const TCampoRegistro<Contexto>> campos, std::string_view linha, Contexto& dados) {
  for (const TCampoRegistro<Contexto>& c : campos) {
    if (c.Destino == nullptr)
      continue;
    const registro_detalhe::TCampo campo = registro_detalhe::Descricao(c);
    c.Destino(dados, registro_detalhe::Converte(campo, registro_detalhe::Extrai(campo, linha)));
  }
}
template <class Contexto, std::size_t N>
void LeRegistro(const std::array<TCampoRegistro<Contexto>, N>& campos, std::string_view linha, Contexto& dados) {
  LeRegistro(std::span<const TCampoRegistro<Contexto>>(campos), linha, dados);
}

// One field's value from the line, in its format; ERegistroInvalido when it does not convert. For layouts
// whose fields are read one by one (a layout read from the database, whose fields go to columns by code).
template <class Contexto> Variant LeCampo(const TCampoRegistro<Contexto>& campo, std::string_view linha) {
  const registro_detalhe::TCampo descricao = registro_detalhe::Descricao(campo);
  return registro_detalhe::Converte(descricao, registro_detalhe::Extrai(descricao, linha));
}

// Fields without a context of their own: a layout built at run time, read with LeCampo and TextoCampo.
struct TSemContexto {};
using TCampoLivre = TCampoRegistro<TSemContexto>;

// The field's text in the line, as it stands (not trimmed): what a layout's checks look at.
template <class Contexto> std::string TextoCampo(const TCampoRegistro<Contexto>& campo, std::string_view linha) {
  return registro_detalhe::Extrai(registro_detalhe::Descricao(campo), linha);
}

} // namespace kelda
