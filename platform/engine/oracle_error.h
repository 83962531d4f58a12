#pragma once
// Database errors as the ERP's server words them: "ORA-nnnnn: text". The class is an EDatabaseError, so
// callers that catch the runtime's class see it; the code lets the engine and blocks dispatch on it.

#include "platform/sys/exceptions.h"

#include <string>
#include <string_view>

namespace kelda {

namespace ora {
inline constexpr int UniqueConstraint = 1;           // ORA-00001
inline constexpr int ResourceBusy = 54;              // ORA-00054
inline constexpr int Internal = 600;                 // ORA-00600
inline constexpr int InvalidSql = 900;               // ORA-00900
inline constexpr int MissingColumn = 904;            // ORA-00904
inline constexpr int MissingRightParenthesis = 907;  // ORA-00907
inline constexpr int InvalidArgumentCount = 909;     // ORA-00909
inline constexpr int ColumnTooLong = 910;            // ORA-00910
inline constexpr int InvalidCharacter = 911;         // ORA-00911
inline constexpr int TooManyValues = 913;            // ORA-00913
inline constexpr int AmbiguousColumn = 918;          // ORA-00918
inline constexpr int CommandNotEnded = 933;          // ORA-00933
inline constexpr int NotEnoughArguments = 938;       // ORA-00938
inline constexpr int MissingTable = 942;             // ORA-00942
inline constexpr int NotEnoughValues = 947;          // ORA-00947
inline constexpr int NameInUse = 955;                // ORA-00955
inline constexpr int DatePlusDate = 975;             // ORA-00975
inline constexpr int NotAllBound = 1008;             // ORA-01008
inline constexpr int IoErrorWriting = 1114;          // ORA-01114
inline constexpr int CannotLockDataFile = 1157;      // ORA-01157
inline constexpr int NotNull = 1400;                 // ORA-01400
inline constexpr int NoDataFound = 1403;             // ORA-01403
inline constexpr int CannotUpdateToNull = 1407;      // ORA-01407
inline constexpr int OuterJoinBothSides = 1416;      // ORA-01416
inline constexpr int TooManyRows = 1422;             // ORA-01422
inline constexpr int LikeEscapeFollower = 1424;      // ORA-01424
inline constexpr int LikeEscapeLength = 1425;        // ORA-01425
inline constexpr int NumericOverflow = 1426;         // ORA-01426
inline constexpr int SubqueryTooManyRows = 1427;     // ORA-01427
inline constexpr int ArgumentOutOfRange = 1428;      // ORA-01428
inline constexpr int ValueTooPrecise = 1438;         // ORA-01438
inline constexpr int OuterJoinOneTable = 1468;       // ORA-01468
inline constexpr int DivisionByZero = 1476;          // ORA-01476
inline constexpr int InvalidNumberFormat = 1481;     // ORA-01481
inline constexpr int BlockCorrupted = 1578;          // ORA-01578
inline constexpr int OuterJoinInOr = 1719;           // ORA-01719
inline constexpr int InvalidNumber = 1722;           // ORA-01722
inline constexpr int PrecisionOutOfRange = 1727;     // ORA-01727
inline constexpr int ScaleOutOfRange = 1728;         // ORA-01728
inline constexpr int MissingQuote = 1740;            // ORA-01740
inline constexpr int CommentNotTerminated = 1742;    // ORA-01742
inline constexpr int StringNotTerminated = 1756;     // ORA-01756
inline constexpr int DateFormatNotRecognized = 1821; // ORA-01821
inline constexpr int DateFormatEndsEarly = 1830;     // ORA-01830
inline constexpr int DayNotValidForMonth = 1839;     // ORA-01839
inline constexpr int YearOutOfRange = 1841;          // ORA-01841
inline constexpr int InvalidMonth = 1843;            // ORA-01843
inline constexpr int InvalidDayOfWeek = 1846;
inline constexpr int DayOfMonthOutOfRange = 1847;        // ORA-01847
inline constexpr int Hour12OutOfRange = 1849;            // ORA-01849
inline constexpr int Hour24OutOfRange = 1850;            // ORA-01850
inline constexpr int MinutesOutOfRange = 1851;           // ORA-01851
inline constexpr int SecondsOutOfRange = 1852;           // ORA-01852
inline constexpr int AmPmRequired = 1855;                // ORA-01855
inline constexpr int NonNumericCharacter = 1858;         // ORA-01858
inline constexpr int DateFormatMismatch = 1861;          // ORA-01861
inline constexpr int TooManyPrecisionSpecifiers = 1898;  // ORA-01898
inline constexpr int InvalidPassword = 1979;             // ORA-01979
inline constexpr int MissingSequence = 2289;             // ORA-02289
inline constexpr int CheckConstraint = 2290;             // ORA-02290
inline constexpr int ZeroIncrement = 4002;               // ORA-04002
inline constexpr int CacheTooSmall = 4010;               // ORA-04010
inline constexpr int ValueError = 6502;                  // ORA-06502
inline constexpr int BlockParse = 6550;                  // ORA-06550
inline constexpr int CurrValUndefined = 8002;            // ORA-08002
inline constexpr int SequenceExhausted = 8004;           // ORA-08004
inline constexpr int CannotResolveConnect = 12154;       // ORA-12154
inline constexpr int InvalidNlsValue = 12705;            // ORA-12705
inline constexpr int ColumnValueTooLarge = 12899;        // ORA-12899
inline constexpr int ReadOnlyDatabase = 16000;           // ORA-16000
inline constexpr int RaiseApplicationErrorRange = 21000; // ORA-21000
inline constexpr int AnsiWithOldOuterJoin = 25156;       // ORA-25156
inline constexpr int TrimSetTooLong = 30001;             // ORA-30001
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
