#pragma once
// Records written by hand for the file tests: a line of blanks of the record's width with each text put at
// its position, so a fixture reads side by side with the layout it was taken from.

#include <initializer_list>
#include <string>
#include <utility>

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
inline std::string BytesArquivo(std::initializer_list<std::string> ALinhas) {
  std::string bytes;
  for (const std::string& l : ALinhas)
    bytes += l + "\r\n";
  return bytes;
}

} // namespace kelda::bk_teste
