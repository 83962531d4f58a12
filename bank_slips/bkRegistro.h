#pragma once
// Fixed-width records of the remittance and return files as data: a record is a table of fields (name,
// start, length, fitting, fixed text or the slip's value, format), checked at compile time to be contiguous
// and exactly its width, and walked by one writer and one reader.
//
//   constexpr bkCampo kTrailer[] = {
//       {.Nome = "Tipo", .Inicio = 1, .Tamanho = 1, .Texto = "9"},
//       {.Nome = "Brancos", .Inicio = 2, .Tamanho = 393, .Ajuste = bkAjuste::Brancos},
//       {.Nome = "Sequencial", .Inicio = 395, .Tamanho = 6, .Ajuste = bkAjuste::Num,
//        .Valor = [](bkLinha& l) { return std::to_string(l.Indice + 2); }},
//   };
//   static_assert(RegistroContiguo(kTrailer, 400));
//   std::string linha = EscreverRegistro(kTrailer, {&cobranca, &titulo, 0});
//
// Every value is fitted with AjustarTexto (upper case, accents dropped, characters outside the allowed set
// turned into blanks), left-aligned with blanks (Alfa), right-aligned with zeros (Num), left-aligned with
// zeros (EsqZeros) or right-aligned with blanks (DirBrancos); a fixed text goes as it stands. The reader
// hands each field's text (positions past the end of a short line read as empty) to the field's target; a
// conversion that fails raises EConvertError naming the field and its positions.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "bank_slips/bkCobranca.h"
#include "platform/sys/currency.h"
#include "platform/sys/datetime.h"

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

enum class bkAjuste : std::uint8_t {
  Fixo,       // the fixed text as it stands, exactly the field's length
  Alfa,       // left-aligned, blanks on the right
  Num,        // right-aligned, zeros on the left (a longer value keeps its last characters)
  EsqZeros,   // left-aligned, zeros on the right
  DirBrancos, // right-aligned, blanks on the left
  Brancos,    // all blanks; not read
  Zeros,      // all zeros; not read
};

// How a date-time is written: the date with a two- or four-digit year, or the time of day (written only).
enum class bkFormato : std::uint8_t { DDMMAA, DDMMAAAA, HHMMSS };

struct bkCampo {
  const char* Nome = "";
  int Inicio = 0;
  int Tamanho = 0;
  bkAjuste Ajuste = bkAjuste::Fixo;
  const char* Texto = nullptr;
  // The value's place in the slip or the component, by its kind: a text, an amount (written in whole
  // cents, read back divided by 100), a date-time (in Formato; read with the century rule of
  // LerDataRetorno) or a number. A field with none of them has its own conversion: Valor to write, Ler to
  // read (either may be missing: a value computed when written, or a field the reader passes over).
  std::string& (*Ref)(bkLinha&) = nullptr;
  Currency& (*Montante)(bkLinha&) = nullptr;
  TDateTime& (*Data)(bkLinha&) = nullptr;
  int& (*Numero)(bkLinha&) = nullptr;
  std::string (*Valor)(bkLinha&) = nullptr;
  void (*Ler)(bkLinha&, std::string_view) = nullptr;
  bkFormato Formato = bkFormato::DDMMAA;
  // Trim the text read before it is stored or converted.
  bool Aparar = false;
};

// True when the fields follow one another from position 1 to the width with no gap or overlap, every
// fixed text fills its field exactly and every date field has the width of its format.
template <std::size_t N> constexpr bool RegistroContiguo(const bkCampo (&ACampos)[N], int ALargura) {
  int proximo = 1;
  for (const bkCampo& c : ACampos) {
    if (c.Inicio != proximo || c.Tamanho <= 0)
      return false;
    if (c.Ajuste == bkAjuste::Fixo &&
        (c.Texto == nullptr || std::char_traits<char>::length(c.Texto) != static_cast<std::size_t>(c.Tamanho)))
      return false;
    if (c.Data != nullptr && c.Tamanho != (c.Formato == bkFormato::DDMMAAAA ? 8 : 6))
      return false;
    proximo = c.Inicio + c.Tamanho;
  }
  return proximo == ALargura + 1;
}

std::string EscreverRegistro(std::span<const bkCampo> ACampos, bkLinha AOrigem);
void LerRegistro(std::span<const bkCampo> ACampos, std::string_view ALinha, bkLinha ADestino);

// The date of a return record: day, month and year (two digits with the century rule, or four); a field
// of zeros or blanks is no date (0); anything else that is not a date raises EConvertError.
TDateTime LerDataRetorno(std::string_view ATexto);

} // namespace kelda
