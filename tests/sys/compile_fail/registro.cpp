// Compiled by the negative build checks of tests/sys: CASO 0 is a sound record and must build; every other
// case is a record whose table is wrong and must not.

#include "platform/sys/fixed_record.h"

namespace {

struct Dados {};

#ifndef CASO
#define CASO 0
#endif

constexpr auto Registro20 = kelda::Registro<20, Dados>({
  {.Nome = "Tipo", .Inicio = 1, .Tamanho = 1, .Fixo = "1"},
#if CASO == 1 // a gap: position 2 belongs to no field
      {.Nome = "Agencia", .Inicio = 3, .Tamanho = 4},
#elif CASO == 2 // an overlap: positions 2 to 5 and 5 to 8
      {.Nome = "Agencia", .Inicio = 2, .Tamanho = 4}, {.Nome = "Conta", .Inicio = 5, .Tamanho = 4},
#elif CASO == 4 // a field without width
      {.Nome = "Agencia", .Inicio = 2, .Tamanho = 0},
#else
      {.Nome = "Agencia", .Inicio = 2, .Tamanho = 4},
#endif
#if CASO != 2
      {.Nome = "Conta", .Inicio = 6, .Tamanho = 5},
#endif
#if CASO == 3 // ends at 19: one position short of the declared width
      {.Nome = "Brancos", .Inicio = 11, .Tamanho = 9},
#else
      {.Nome = "Brancos", .Inicio = 11, .Tamanho = 10},
#endif
});

} // namespace

int main() {
  return static_cast<int>(Registro20.size()) - 4;
}
