#pragma once
// Records written by hand for the file tests: a line of blanks of the record's width with each text put at
// its position, so a fixture reads side by side with the layout it was taken from.

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "bank_slips/model/bkCobranca.h"
#include "platform/sys/datetime.h"

namespace kelda::bk_teste {

struct Pedaco {
  int Inicio;
  std::string Texto;
};

// Fails the test when a piece overlaps another or passes the width.
inline std::string Registro(int ALargura, std::initializer_list<Pedaco> APedacos) {
  std::string linha(static_cast<std::size_t>(ALargura), ' ');
  std::string ocupado(static_cast<std::size_t>(ALargura), '.');
  for (const Pedaco& p : APedacos) {
    const auto inicio = static_cast<std::size_t>(p.Inicio - 1);
    EXPECT_LE(inicio + p.Texto.size(), linha.size()) << "piece at " << p.Inicio << " passes the width";
    for (std::size_t i = 0; i < p.Texto.size() && inicio + i < linha.size(); ++i) {
      EXPECT_EQ(ocupado[inicio + i], '.') << "pieces overlap at " << inicio + i + 1;
      ocupado[inicio + i] = '#';
      linha[inicio + i] = p.Texto[i];
    }
  }
  return linha;
}

inline std::string Zeros(int N) {
  return std::string(static_cast<std::size_t>(N), '0');
}

inline std::string Zerado(long long n, int ALargura) {
  std::string texto = std::to_string(n);
  return std::string(texto.size() < static_cast<std::size_t>(ALargura) ? ALargura - texto.size() : 0, '0') + texto;
}

// The records numbered as a 400-position file numbers them: positions 395-400 of the n-th record hold n.
inline std::vector<std::string> Numerados400(std::vector<std::string> ALinhas) {
  for (std::size_t i = 0; i < ALinhas.size(); ++i)
    ALinhas[i].replace(394, 6, Zerado(static_cast<long long>(i) + 1, 6));
  return ALinhas;
}

// A 240-position return of one batch closed as a bank closes it: the batch's segments numbered from 1
// (positions 9-13), the batch trailer counting the batch's records (18-23), the file trailer its batch and
// its records (18-23, 24-29).
inline std::vector<std::string> Fechados240(std::vector<std::string> ALinhas) {
  const std::size_t n = ALinhas.size();
  for (std::size_t i = 2; i + 2 < n; ++i)
    ALinhas[i].replace(8, 5, Zerado(static_cast<long long>(i) - 1, 5));
  ALinhas[n - 2].replace(17, 6, Zerado(static_cast<long long>(n) - 2, 6));
  ALinhas[n - 1].replace(17, 12, "000001" + Zerado(static_cast<long long>(n), 6));
  return ALinhas;
}

// Compares two records position by position, so a failure names the first column that differs.
inline void EsperarRegistro(const std::string& AObtido, const std::string& AEsperado, const std::string& ANome) {
  ASSERT_EQ(AObtido.size(), AEsperado.size()) << ANome << ": width";
  for (std::size_t i = 0; i < AEsperado.size(); ++i)
    if (AObtido[i] != AEsperado[i]) {
      ADD_FAILURE() << ANome << ": first difference at position " << i + 1 << "\n  got:      " << AObtido.substr(i, 40)
                    << "\n  expected: " << AEsperado.substr(i, 40);
      return;
    }
}

} // namespace kelda::bk_teste

#include <filesystem>
#include <random>

#include "platform/sys/textfile.h"

namespace kelda::bk_teste {

// A folder of its own for one test, removed with its files at the end.
class PastaTemporaria {
public:
  PastaTemporaria() {
    std::random_device semente;
    FCaminho = std::filesystem::temp_directory_path() / ("kelda-cnab-" + std::to_string(semente()));
    std::filesystem::create_directories(FCaminho);
  }
  ~PastaTemporaria() {
    std::error_code ignorado;
    std::filesystem::remove_all(FCaminho, ignorado);
  }
  PastaTemporaria(const PastaTemporaria&) = delete;
  PastaTemporaria& operator=(const PastaTemporaria&) = delete;
  std::string Arquivo(const std::string& ANome) const { return (FCaminho / ANome).string(); }

private:
  std::filesystem::path FCaminho;
};

// The lines as a file carries them: ANSI bytes, each line ended by CR LF.
inline std::string BytesArquivo(const std::vector<std::string>& ALinhas) {
  std::string bytes;
  for (const std::string& l : ALinhas)
    bytes += l + "\r\n";
  return bytes;
}
inline std::string BytesArquivo(std::initializer_list<std::string> ALinhas) {
  return BytesArquivo(std::vector<std::string>(ALinhas));
}

} // namespace kelda::bk_teste
