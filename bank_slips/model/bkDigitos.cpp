#include "bank_slips/model/bkDigitos.h"

#include <cmath>

#include "bank_slips/model/bkTexto.h"
#include "platform/sys/exceptions.h"

namespace kelda {

namespace bk_detail {

int ValorDigito(std::string_view texto, std::size_t& pos) {
  const char c = texto[pos];
  if (c >= '0' && c <= '9') {
    ++pos;
    return c - '0';
  }
  const std::size_t inicio = pos;
  LerCaractere(texto, pos);
  throw EConvertError("'" + std::string(texto.substr(inicio, pos - inicio)) + "' is not a valid integer value");
}

} // namespace bk_detail

namespace {

// Every character is converted, left to right, before any arithmetic: the first bad one is reported and
// what follows may then read the bytes as digits.
void ValidarDigitos(std::string_view valor) {
  for (std::size_t pos = 0; pos < valor.size();)
    bk_detail::ValorDigito(valor, pos);
}

int RestoModulo11(std::string_view valor, int base) {
  ValidarDigitos(valor);
  int soma = 0;
  int peso = 2;
  for (std::size_t i = valor.size(); i-- > 0;) {
    soma += (valor[i] - '0') * peso;
    peso = peso >= base ? 2 : peso + 1;
  }
  return soma % 11;
}

// 1997-10-07, the base date of the due-date factor.
constexpr double kDataBaseFator = 35710.0;

} // namespace

std::string CalcularModulo10(std::string_view AValor) {
  ValidarDigitos(AValor);
  int soma = 0;
  int peso = 2;
  for (std::size_t i = AValor.size(); i-- > 0;) {
    const int produto = (AValor[i] - '0') * peso;
    soma += produto / 10 + produto % 10;
    peso = 3 - peso;
  }
  const int resto = soma % 10;
  return std::to_string(resto == 0 ? 0 : 10 - resto);
}

std::string CalcularModulo11(std::string_view AValor, int ABase, bool AResto) {
  const int r = RestoModulo11(AValor, ABase);
  if (AResto)
    return std::to_string(r);
  return std::to_string(r <= 1 ? 0 : 11 - r);
}

std::string CalcularModulo11Variante(std::string_view AValor, int ABase, bool AResto) {
  const int r = RestoModulo11(AValor, ABase);
  if (AResto)
    return std::to_string(r);
  if (r == 0)
    return "1";
  if (r == 1)
    return "0";
  return std::to_string(11 - r);
}

std::string CalcularDigitoPesos1973(std::string_view AValor) {
  static constexpr std::string_view kPesos = "019731973197319731973";
  ValidarDigitos(AValor);
  int soma = 0;
  for (std::size_t i = 0; i < AValor.size() && i < kPesos.size(); ++i)
    soma += (AValor[i] - '0') * (kPesos[i] - '0');
  return std::to_string(soma % 10);
}

std::string CalcularFatorVencimento(TDateTime ADataVencimento) {
  // Outside the calendar (NaN, infinite, past year 9999) there is no day to count.
  if (!(ADataVencimento > -693594.0 && ADataVencimento < 2958466.0))
    throw EConvertError("Data de vencimento inválida para o fator de vencimento");
  const auto dias = static_cast<long long>(std::trunc(ADataVencimento - kDataBaseFator));
  // The four digits of the factor ran out on 2025-02-22; the banks start again at 1000 from that day.
  if (dias >= 10000)
    return std::to_string(1000 + (dias - 10000) % 9000);
  return std::to_string(dias);
}

} // namespace kelda
