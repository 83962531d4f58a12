/*
 * Checks that SystemCause turns an errno value into a message. Common causes get Portuguese
 * wording that says what to do. Any other cause keeps the system's own text and its number, and
 * the process locale does not change it.
 */
#include "platform/sys/system_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>

namespace {

TEST(SystemCause, CommonCausesReadInPortugueseWithWhatToDo) {
  struct Case {
    int error;
    const char* words;
  };
  const Case cases[] = {
      {ENOSPC, "espaço livre no disco"}, {EACCES, "permissão"},     {EROFS, "somente para leitura"},
      {EISDIR, "há uma pasta"},          {EFBIG, "tamanho máximo"}, {EMFILE, "arquivos demais"},
  };
  for (const Case& c : cases)
    EXPECT_NE(kelda::SystemCause(c.error).find(c.words), std::string::npos) << c.error;
}

TEST(SystemCause, AnyOtherKeepsTheSystemsTextAndNumberWhateverTheLocale) {
  const std::string before = kelda::SystemCause(ECONNRESET);
  EXPECT_NE(before.find("Connection reset"), std::string::npos) << before;
  EXPECT_NE(before.find(std::to_string(ECONNRESET)), std::string::npos);
  // The locale is switched only when pt_BR.UTF-8 is installed, and LC_ALL is set back to "C" so
  // later tests run under the default locale.
  if (std::setlocale(LC_ALL, "pt_BR.UTF-8") != nullptr) {
    EXPECT_EQ(kelda::SystemCause(ECONNRESET), before);
    std::setlocale(LC_ALL, "C");
  }
}

} // namespace
