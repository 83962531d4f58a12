/*
 * Converts single fields of fixed-width records between values and text, for the templates that
 * walk a record's table. On writing, Formata turns a value into text in the field's format,
 * VerificaNumero refuses numbers that are negative or too wide, and Ajusta pads or cuts the text
 * to the width. On reading, Extrai cuts the field's characters from the line and Converte parses
 * them back into a Variant. Every failure is an ERegistroInvalido carrying the field's name, its
 * positions, the offending text and the reason.
 */
#include "platform/sys/fixed_record.h"

#include "platform/sys/datetime.h"
#include "platform/sys/format.h"
#include "platform/sys/strutils.h"

#include <cmath>
#include <cstdint>

namespace kelda {

// The message joins the field, its positions and the quoted content, as in: Campo Valor, posições
// 127 a 139: "12a" não é um número válido.
ERegistroInvalido::ERegistroInvalido(std::string campo, int inicio, int fim, std::string conteudo, std::string motivo,
                                     bool ausente)
    : EConvertError("Campo " + campo + ", posições " + TextoPosicoes(inicio, fim) + ": \"" + conteudo + "\" " + motivo),
      Campo(std::move(campo)), Inicio(inicio), Fim(fim), Conteudo(std::move(conteudo)), Motivo(std::move(motivo)),
      Ausente(ausente) {}

std::string TextoPosicoes(int inicio, int fim) {
  return inicio == fim ? std::to_string(inicio) : std::to_string(inicio) + " a " + std::to_string(fim);
}

namespace registro_detalhe {

namespace {

// n of zero or below gives 1.
std::int64_t PotenciaDez(int n) {
  std::int64_t p = 1;
  while (n-- > 0)
    p *= 10;
  return p;
}

// Data counts as numeric, so dates are right-aligned and padded with "0" unless the field says
// otherwise.
bool Numerico(TFormatoCampo formato) {
  return formato != TFormatoCampo::Texto && formato != TFormatoCampo::Aparado;
}

[[noreturn]] void Invalido(const TCampo& campo, std::string_view texto, const std::string& motivo) {
  throw ERegistroInvalido(campo.Nome, campo.Inicio, campo.Inicio + campo.Tamanho - 1, std::string(texto), motivo);
}

// Digits with an optional sign; the text must hold nothing else.
std::int64_t Inteiro(const TCampo& campo, std::string_view texto) {
  std::int64_t valor = 0;
  const std::string t = Trim(texto);
  // A sign is allowed only first and only with a digit after it, so "-" and "1-2" are refused;
  // blanks around the digits are trimmed, and an empty field is refused, since only Converte
  // admits a blank Opcional field.
  bool digitos = !t.empty();
  for (std::size_t i = 0; i < t.size(); ++i)
    if (!(t[i] >= '0' && t[i] <= '9') && !(i == 0 && (t[i] == '-' || t[i] == '+') && t.size() > 1))
      digitos = false;
  if (!digitos || !TryStrToInt64(t, valor))
    Invalido(campo, texto, "não é um número válido.");
  return valor;
}

// Reads the date by the mask's letters (dd, mm, yy, yyyy, hh, nn, ss); two-digit years above 69 are 19yy.
TDateTime Data(const TCampo& campo, std::string_view conteudo) {
  const std::string aparado = Trim(conteudo);
  // The trimmed text is parsed, so the mask's positions count from its first non-blank character;
  // the untrimmed content goes into the error.
  const std::string_view texto = aparado;
  const std::string_view mascara = campo.Mascara != nullptr ? campo.Mascara : "ddmmyyyy";
  // Parts the mask lacks keep these values, so a mask of "hhnn" alone gives a time on 1 January
  // 1899.
  int dia = 1, mes = 1, ano = 1899, hora = 0, minuto = 0, segundo = 0;
  std::size_t i = 0;
  // Reads exactly largura digits at i; a text too short or a non-digit fails the whole date.
  auto numero = [&](std::size_t largura) {
    if (i + largura > texto.size())
      Invalido(campo, conteudo, "não é uma data válida.");
    int n = 0;
    for (std::size_t k = 0; k < largura; ++k) {
      const char c = texto[i + k];
      if (c < '0' || c > '9')
        Invalido(campo, conteudo, "não é uma data válida.");
      n = n * 10 + (c - '0');
    }
    i += largura;
    return n;
  };
  for (std::size_t m = 0; m < mascara.size();) {
    const std::string_view resto = mascara.substr(m);
    // Mask letters match by SameText; "yyyy" is tried before "yy" so that four letters are not
    // read as two years.
    auto comeca = [&](std::string_view letras) {
      return resto.size() >= letras.size() && SameText(resto.substr(0, letras.size()), letras);
    };
    if (comeca("yyyy")) {
      ano = numero(4);
      m += 4;
    } else if (comeca("yy")) {
      ano = numero(2);
      // "311299" by "ddmmyy": 99 is above 69, so 1999; 69 would give 2069.
      ano += ano > 69 ? 1900 : 2000;
      m += 2;
    } else if (comeca("dd")) {
      dia = numero(2);
      m += 2;
    } else if (comeca("mm")) {
      mes = numero(2);
      m += 2;
    } else if (comeca("hh")) {
      hora = numero(2);
      m += 2;
    } else if (comeca("nn")) {
      minuto = numero(2);
      m += 2;
    } else if (comeca("ss")) {
      segundo = numero(2);
      m += 2;
    } else {
      ++m; // a separator of the mask stands for one character of the text
      ++i;
    }
  }
  TDateTime data = 0, tempo = 0;
  // Whatever the encoders refuse fails the field with the same message as a bad digit.
  if (!TryEncodeDate(ano, mes, dia, data) || !TryEncodeTime(hora, minuto, segundo, 0, tempo))
    Invalido(campo, conteudo, "não é uma data válida.");
  return data + tempo;
}

} // namespace

std::string Formata(const TCampo& campo, const Variant& valor) {
  // Null or Empty writes nothing; Ajusta then fills the whole width with pad.
  if (valor.IsNullOrEmpty())
    return {};
  switch (campo.Formato) {
  case TFormatoCampo::Texto:
  case TFormatoCampo::Aparado:
    return valor.AsString();
  case TFormatoCampo::Inteiro:
    // A string passes as it is; EscreveRegistro then skips VerificaNumero for it, so it is fitted
    // like text.
    return valor.Type() == varString ? valor.AsString() : std::to_string(valor.AsInt64());
  case TFormatoCampo::Decimal:
    // 1234.5 with 2 decimals: 1234.5 * 100 rounds to 123450.
    return std::to_string(std::llround(valor.AsFloat() * static_cast<double>(PotenciaDez(campo.Decimais))));
  case TFormatoCampo::Valor: {
    // Ten-thousandths to the field's decimals, half away from zero.
    const std::int64_t bruto = valor.AsCurrency().Raw();
    if (campo.Decimais >= 4)
      return std::to_string(bruto * PotenciaDez(campo.Decimais - 4));
    // With 2 decimals, raw 150 (0.015) gives (150 + 50) / 100 = 2 and raw -150 gives (-150 - 50) /
    // 100 = -2, integer division truncating toward zero.
    const std::int64_t divisor = PotenciaDez(4 - campo.Decimais);
    const std::int64_t metade = bruto < 0 ? -divisor / 2 : divisor / 2;
    return std::to_string((bruto + metade) / divisor);
  }
  case TFormatoCampo::Data: {
    const TDateTime data = valor.AsDateTime();
    if (data == 0) {
      if (campo.Exigido)
        throw ERegistroInvalido(campo.Nome, campo.Inicio, campo.Inicio + campo.Tamanho - 1, "",
                                "está em branco: o campo exige uma data.", true);
      return {};
    }
    const char* mascara = campo.Mascara != nullptr ? campo.Mascara : "ddmmyyyy";
    std::string texto = FormatDateTime(mascara, data);
    // Written only as what its reading gives back: a year the mask cannot carry would be read as another.
    if (ContainsText(mascara, "yy")) {
      // The text is read back with the same mask: 1969 in "yy" writes "69", reads as 2069, and is
      // refused.
      const TDateTime lida = Data(campo, texto);
      if (YearOf(lida) != YearOf(data))
        Invalido(campo, FormatDateTime("dd/mm/yyyy", data),
                 "não cabe no campo \"" + std::string(mascara) + "\", que a leria como " +
                     FormatDateTime("dd/mm/yyyy", lida) + ".");
    }
    return texto;
  }
  }
  return {};
}

std::string Ajusta(const TCampo& campo, std::string_view texto) {
  // PeloFormato: text formats go left, numeric ones, Data included, go right.
  const bool esquerda = campo.Alinhamento == TAlinhamento::PeloFormato ? !Numerico(campo.Formato)
                                                                       : campo.Alinhamento == TAlinhamento::Esquerda;
  const char pad = campo.Preenche != '\0' ? campo.Preenche : Numerico(campo.Formato) ? '0' : ' ';
  const int tamanho = Length(texto);
  // Too long: left-aligned keeps the first Tamanho characters, right-aligned the last, so "12345"
  // in 3 gives "123" or "345".
  if (tamanho >= campo.Tamanho)
    return esquerda ? Copy(texto, 1, campo.Tamanho) : Copy(texto, tamanho - campo.Tamanho + 1, campo.Tamanho);
  // Shorter: the pad fills the side away from the alignment, so 42 in a numeric field of 5 becomes
  // "00042".
  const std::string enchimento(static_cast<std::size_t>(campo.Tamanho - tamanho), pad);
  return esquerda ? std::string(texto) + enchimento : enchimento + std::string(texto);
}

void VerificaNumero(const TCampo& campo, std::string_view texto) {
  // Only Inteiro, Decimal and Valor are checked; it runs after Limpa and before Ajusta, which
  // would otherwise cut digits.
  if (!Numerico(campo.Formato) || campo.Formato == TFormatoCampo::Data)
    return;
  if (!texto.empty() && texto[0] == '-')
    Invalido(campo, texto, "é negativo; o campo não tem sinal.");
  if (Length(texto) > campo.Tamanho)
    Invalido(campo, texto, "não cabe em " + std::to_string(campo.Tamanho) + " posições.");
}

std::string Extrai(const TCampo& campo, std::string_view linha) {
  return Copy(linha, campo.Inicio, campo.Tamanho);
}

Variant Converte(const TCampo& campo, std::string_view texto) {
  // Texto and Aparado return before the Opcional test, so a blank text field reads as an empty
  // string, never Null.
  if (campo.Formato == TFormatoCampo::Texto)
    return std::string(texto);
  const std::string t = Trim(texto);
  if (campo.Formato == TFormatoCampo::Aparado)
    return t;
  // An Opcional field that is blank, or a date of only zeros such as "000000", reads as Null.
  if (campo.Opcional &&
      (t.empty() || (campo.Formato == TFormatoCampo::Data && t.find_first_not_of('0') == std::string::npos)))
    return Variant::Null();
  switch (campo.Formato) {
  case TFormatoCampo::Inteiro:
    return Inteiro(campo, texto);
  case TFormatoCampo::Decimal:
    // "0000000123450" with 2 decimals: 123450 / 100 = 1234.5.
    return static_cast<double>(Inteiro(campo, texto)) / static_cast<double>(PotenciaDez(campo.Decimais));
  case TFormatoCampo::Valor: {
    const std::int64_t n = Inteiro(campo, texto);
    // Currency keeps ten-thousandths: with 2 decimals 123450 becomes raw 12345000, that is 1234.5;
    // digits past the fourth decimal are dropped by integer division.
    return campo.Decimais >= 4 ? Currency::FromRaw(n / PotenciaDez(campo.Decimais - 4))
                               : Currency::FromRaw(n * PotenciaDez(4 - campo.Decimais));
  }
  case TFormatoCampo::Data:
    return Variant::FromDateTime(Data(campo, texto));
  default:
    return std::string(texto);
  }
}

} // namespace registro_detalhe

} // namespace kelda
