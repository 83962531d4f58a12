/*
 * Writes and reads fixed-width records by walking a field table in order. Writing appends each
 * field's fitted text to one growing line, taking the value from the field's fixed text, its Valor
 * function or its target in the slip. Reading slices each field's positions out of the line, trims
 * them when asked and passes the text to the field's Ler function or stores it in its target. A
 * conversion error is rethrown with the field's name and positions.
 */
#include "bank_slips/bkRegistro.h"

#include <algorithm>

#include "bank_slips/bkTexto.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/format.h"
#include "platform/sys/strutils.h"

namespace kelda {

namespace {

const char* MascaraData(bkFormato AFormato) {
  switch (AFormato) {
  case bkFormato::DDMMAAAA:
    return "ddmmyyyy";
  case bkFormato::HHMMSS:
    return "hhnnss";
  default:
    return "ddmmyy";
  }
}

std::string ValorCampo(const bkCampo& c, bkLinha& o) {
  // The sources are tried in this order, so a field with both Texto and Valor writes its text; a
  // field with none writes an empty string.
  if (c.Texto != nullptr)
    return c.Texto;
  if (c.Valor != nullptr)
    return c.Valor(o);
  if (c.Ref != nullptr)
    return c.Ref(o);
  // Amounts go out as whole cents: 123.45 is written as "12345" before fitting.
  if (c.Montante != nullptr)
    return std::to_string(c.Montante(o).Cents());
  if (c.Data != nullptr)
    return FormatDateTime(MascaraData(c.Formato), c.Data(o));
  if (c.Numero != nullptr)
    return std::to_string(c.Numero(o));
  return {};
}

void Converter(const bkCampo& c, std::string_view texto, bkLinha& d) {
  // A field's own Ler wins over its target; Texto and Valor play no part in reading.
  if (c.Ler != nullptr)
    c.Ler(d, texto);
  else if (c.Ref != nullptr)
    c.Ref(d) = std::string(texto);
  else if (c.Montante != nullptr)
    c.Montante(d) = Currency::FromRaw(StrToInt64(texto) * (Currency::Scale / 100));
  else if (c.Data != nullptr)
    c.Data(d) = LerDataRetorno(texto);
  else if (c.Numero != nullptr)
    c.Numero(d) = StrToInt(texto);
}

void Escrever(std::string& ALinha, const bkCampo& c, bkLinha& AOrigem) {
  switch (c.Ajuste) {
  case bkAjuste::Fixo:
    ALinha += c.Texto;
    break;
  case bkAjuste::Brancos:
    ALinha.append(static_cast<std::size_t>(c.Tamanho), ' ');
    break;
  case bkAjuste::Zeros:
    ALinha.append(static_cast<std::size_t>(c.Tamanho), '0');
    break;
  case bkAjuste::Alfa:
    ALinha += AjustarTexto(ValorCampo(c, AOrigem), c.Tamanho, true, ' ');
    break;
  case bkAjuste::Num:
    ALinha += AjustarTexto(ValorCampo(c, AOrigem), c.Tamanho);
    break;
  case bkAjuste::EsqZeros:
    ALinha += AjustarTexto(ValorCampo(c, AOrigem), c.Tamanho, true, '0');
    break;
  case bkAjuste::DirBrancos:
    ALinha += AjustarTexto(ValorCampo(c, AOrigem), c.Tamanho, false, ' ');
    break;
  }
}

bool Ascii(std::string_view ALinha) {
  return std::all_of(ALinha.begin(), ALinha.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
}

void Ler(std::string_view ALinha, bool AAscii, const bkCampo& c, bkLinha& ADestino) {
  // Fields with nowhere to put their text, such as Brancos, Zeros and fixed text, are skipped.
  if (c.Ler == nullptr && c.Ref == nullptr && c.Montante == nullptr && c.Data == nullptr && c.Numero == nullptr)
    return;
  std::string texto;
  // On an all-ASCII line each byte is one character, so the slice is taken directly: a start past
  // the end gives empty text and a short tail is cut off by substr.
  if (AAscii) {
    const auto inicio = static_cast<std::size_t>(c.Inicio - 1);
    if (inicio < ALinha.size())
      texto = ALinha.substr(inicio, static_cast<std::size_t>(c.Tamanho));
  } else {
    texto = Copy(ALinha, c.Inicio, c.Tamanho);
  }
  if (c.Aparar)
    texto = Trim(texto);
  try {
    Converter(c, texto, ADestino);
  } catch (const EConvertError& e) {
    // The positions are inclusive: Inicio 95 with Tamanho 6 gives "posições 95-100".
    throw EConvertError(e.Message + " (" + c.Nome + ", posições " + std::to_string(c.Inicio) + "-" +
                        std::to_string(c.Inicio + c.Tamanho - 1) + ")");
  }
}

} // namespace

std::string EscreverRegistro(std::span<const bkCampo> ACampos, bkLinha AOrigem) {
  std::string linha;
  // The last field's end is the record width, for example 395 + 6 - 1 = 400.
  linha.reserve(static_cast<std::size_t>(ACampos.back().Inicio + ACampos.back().Tamanho - 1));
  for (const bkCampo& c : ACampos)
    Escrever(linha, c, AOrigem);
  return linha;
}

void LerRegistro(std::span<const bkCampo> ACampos, std::string_view ALinha, bkLinha ADestino) {
  const bool ascii = Ascii(ALinha);
  for (const bkCampo& c : ACampos)
    Ler(ALinha, ascii, c, ADestino);
}

TDateTime LerDataRetorno(std::string_view ATexto) {
  // An all-zero or all-blank field is no date; an empty field is not caught here and fails the
  // length test below.
  if (!ATexto.empty() && std::all_of(ATexto.begin(), ATexto.end(), [](char ch) { return ch == '0' || ch == ' '; }))
    return 0;
  if (ATexto.size() != 6 && ATexto.size() != 8)
    throw EConvertError("'" + std::string(ATexto) + "' is not a valid date");
  const int dia = StrToInt(ATexto.substr(0, 2));
  const int mes = StrToInt(ATexto.substr(2, 2));
  int ano = StrToInt(ATexto.substr(4));
  // Two-digit years above 69 fall in the 1900s and the rest in the 2000s: "150370" gives 1970 and
  // "150324" gives 2024.
  if (ATexto.size() == 6)
    ano += ano > 69 ? 1900 : 2000;
  return EncodeDate(ano, mes, dia);
}

} // namespace kelda
