/*
 * Turns an errno value into the text that ends file-error messages. SystemCause looks the code up
 * in a fixed table of common causes, each with advice in Portuguese. For any code not listed, it
 * falls back to the C library's message read under the C locale, followed by the number.
 */
#include "platform/sys/system_error.h"

#include <cerrno>
#include <cstring>
#include <locale.h>

namespace kelda {

namespace {

struct Cause {
  int error;
  const char* text;
};

// Searched front to back, and the first entry with the same code wins; adding a code here replaces
// the library's wording for it everywhere SystemCause is used.
constexpr Cause Causes[] = {
    {ENOSPC, "não há espaço livre no disco: libere espaço e tente de novo"},
    {EDQUOT, "a cota de disco do usuário se esgotou: libere espaço ou peça uma cota maior e tente de novo"},
    {EFBIG, "o arquivo passou do tamanho máximo que o sistema permite a este usuário (ulimit -f)"},
    {EACCES, "o usuário não tem permissão para isso: peça ao administrador acesso ao arquivo e à sua pasta"},
    {EPERM, "o sistema não permite esta operação neste arquivo ou nesta pasta"},
    {EROFS, "o disco está montado somente para leitura: use uma pasta que possa ser gravada"},
    {EISDIR, "há uma pasta com este nome: escolha outro nome ou remova a pasta"},
    {ENOTDIR, "uma parte do caminho não é uma pasta"},
    {ENOENT, "o arquivo ou a pasta não existe"},
    {EEXIST, "já existe um arquivo com este nome"},
    {EMFILE, "o processo abriu arquivos demais (limite de arquivos abertos, ulimit -n): feche outros arquivos ou "
             "aumente o limite e tente de novo"},
    {ENFILE, "o sistema abriu arquivos demais: tente de novo em instantes"},
    {ENAMETOOLONG, "o nome do arquivo é longo demais"},
    {ELOOP, "o caminho tem ligações simbólicas demais (ou em círculo)"},
    {EXDEV, "a origem e o destino estão em discos diferentes"},
    {EIO, "erro de leitura ou gravação no disco: verifique o disco e tente de novo"},
    {EBADF, "o arquivo ou a saída não está aberto para isso (uma saída fechada)"},
    {EPIPE, "o programa que lia a saída já a fechou"},
    {ENOMEM, "falta memória ao sistema"},
};

std::string SystemText(int error) {
  // strerror follows LC_MESSAGES; a host's locale must not change what the library writes.
  static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
  // If the C locale could not be made, every later call gives only the code as a number.
  if (c == locale_t{})
    return "erro " + std::to_string(error);
  return strerror_l(error, c);
}

} // namespace

std::string SystemCause(int error) {
  for (const Cause& cause : Causes)
    if (cause.error == error)
      return cause.text;
  // Example: a code absent from the table, such as EINVAL on Linux, gives "Invalid argument (erro
  // 22)".
  return SystemText(error) + " (erro " + std::to_string(error) + ")";
}

} // namespace kelda
