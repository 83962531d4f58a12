#pragma once
// The data of a ZPL job's fields as a printer reads them, for tests that read labels back.

#include "platform/sys/encoding.h"

#include <string>
#include <vector>

namespace kelda::testing_receiving {

inline int Hexa(char c) {
  return c >= '0' && c <= '9'   ? c - '0'
         : c >= 'A' && c <= 'F' ? c - 'A' + 10
         : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                : -1;
}

// The data of every field of the job, as the printer takes it: from ^FD to the next command prefix, with the
// field's ^FH indicator and two hexadecimal digits read as one byte, a field block's "\\" as one backslash, and
// the bytes read in the encoding the last ^CI before the field declares (28: UTF-8, else code page 1252).
inline std::vector<std::string> DadosDosCampos(const std::string& job, char prefixo = '^') {
  std::vector<std::string> campos;
  const std::string fd = std::string(1, prefixo) + "FD";
  for (std::size_t p = job.find(fd); p != std::string::npos; p = job.find(fd, p + 3)) {
    const std::size_t inicio = job.rfind(std::string(1, prefixo) + "FS", p);
    const std::string comandos =
        job.substr(inicio == std::string::npos ? 0 : inicio, p - (inicio == std::string::npos ? 0 : inicio));
    const std::size_t fh = comandos.find(std::string(1, prefixo) + "FH");
    const char indicador =
        fh == std::string::npos || fh + 3 >= comandos.size() || comandos[fh + 3] == prefixo ? '_' : comandos[fh + 3];
    const bool bloco = comandos.find(std::string(1, prefixo) + "FB") != std::string::npos;
    const std::size_t ci = job.rfind(std::string(1, prefixo) + "CI", p);
    const bool utf8 = ci != std::string::npos && job.compare(ci + 3, 2, "28") == 0;
    const std::size_t fim = job.find(prefixo, p + 3);
    const std::string bruto = job.substr(p + 3, fim - p - 3);
    std::string bytes;
    for (std::size_t i = 0; i < bruto.size(); ++i) {
      if (fh != std::string::npos && bruto[i] == indicador && i + 2 < bruto.size() && Hexa(bruto[i + 1]) >= 0 &&
          Hexa(bruto[i + 2]) >= 0) {
        bytes += static_cast<char>(Hexa(bruto[i + 1]) * 16 + Hexa(bruto[i + 2]));
        i += 2;
      } else if (bloco && bruto[i] == '\\' && i + 1 < bruto.size() && bruto[i + 1] == '\\') {
        bytes += '\\';
        ++i;
      } else {
        bytes += bruto[i];
      }
    }
    campos.push_back(utf8 ? bytes : AnsiToUtf8(bytes));
  }
  return campos;
}

} // namespace kelda::testing_receiving
