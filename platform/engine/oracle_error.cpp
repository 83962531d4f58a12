/*
 * Builds and reads database errors worded as "ORA-nnnnn: text". The constructor composes that
 * message and keeps the code. Text strips the prefix again. OracleCodeOf recovers the code either
 * from an EOracleError directly or from any exception's message.
 */
#include "platform/engine/oracle_error.h"
#include "platform/sys/c_locale.h"

#include <cstdio>

namespace kelda {

namespace {
std::string Compose(int code, std::string_view text) {
  char head[16];
  std::snprintf(head, sizeof head, "ORA-%05d: ", code);
  std::string message(head);
  message += text;
  return message;
}
} // namespace

EOracleError::EOracleError(int code, std::string_view text) : EDatabaseError(Compose(code, text)), code_(code) {}

std::string EOracleError::Text() const {
  // Eleven is the length of the "ORA-nnnnn: " prefix that Compose writes for a five-digit code.
  return Message.size() > 11 ? Message.substr(11) : std::string();
}

void RaiseOracle(int code, std::string_view text) {
  throw EOracleError(code, text);
}

int OracleCodeOf(std::string_view message) {
  if (message.size() < 10 || message.compare(0, 4, "ORA-") != 0)
    return 0;
  int code = 0;
  for (std::size_t i = 4; i < 9; ++i) {
    if (!IsAsciiDigit(message[i]))
      return 0;
    code = code * 10 + (message[i] - '0');
  }
  return code;
}

int OracleCodeOf(const std::exception& error) {
  if (auto* oracle = dynamic_cast<const EOracleError*>(&error))
    return oracle->Code();
  return OracleCodeOf(std::string_view(error.what()));
}

} // namespace kelda
