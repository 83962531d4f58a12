#pragma once
// Database errors as the ERP's server words them: "ORA-nnnnn: text". The class is an EDatabaseError, so
// callers that catch the runtime's class see it; the code lets the engine and blocks dispatch on it.

#include "platform/sys/exceptions.h"

#include <string>
#include <string_view>

namespace kelda {

namespace ora {
inline constexpr int UniqueConstraint = 1;      // ORA-00001
inline constexpr int InvalidSql = 900;          // ORA-00900
inline constexpr int MissingColumn = 904;       // ORA-00904
inline constexpr int MissingTable = 942;        // ORA-00942
inline constexpr int Internal = 600;            // ORA-00600: other engine errors, their text kept
inline constexpr int NotNull = 1400;            // ORA-01400
inline constexpr int NoDataFound = 1403;        // ORA-01403
inline constexpr int TooManyRows = 1422;        // ORA-01422
inline constexpr int DivisionByZero = 1476;     // ORA-01476
inline constexpr int InvalidNumber = 1722;      // ORA-01722
inline constexpr int InvalidMonth = 1843;       // ORA-01843
inline constexpr int DateFormatMismatch = 1861; // ORA-01861
inline constexpr int InvalidPassword = 1979;    // ORA-01979
inline constexpr int MissingSequence = 2289;    // ORA-02289
inline constexpr int BlockParse = 6550;         // ORA-06550
inline constexpr int CheckConstraint = 2290;    // ORA-02290
} // namespace ora

class EOracleError : public EDatabaseError {
public:
  // Message "ORA-%05d: text".
  EOracleError(int code, std::string_view text);
  int Code() const noexcept { return code_; }
  // The text after the code.
  std::string Text() const;

private:
  int code_;
};

[[noreturn]] void RaiseOracle(int code, std::string_view text);

// The Oracle code at the start of a message ("ORA-01403: ..." gives 1403); 0 when there is none.
int OracleCodeOf(std::string_view message);
int OracleCodeOf(const std::exception& error);

} // namespace kelda
