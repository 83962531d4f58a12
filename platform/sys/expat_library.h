#pragma once
// The XML parser, opened when the first XML text is read (a supplier's workbook, a service's document). Calls go
// through the table by the parser's names without their prefix: expat.Parse(...) for XML_Parse.

#include "platform/sys/shared_library.h"

#include <expat.h>

namespace kelda::sys {

#define KELDA_EXPAT_FUNCTIONS(F)                                                                                       \
  F(XML_, ParserCreate)                                                                                                \
  F(XML_, ParserFree)                                                                                                  \
  F(XML_, SetUserData)                                                                                                 \
  F(XML_, SetStartElementHandler)                                                                                      \
  F(XML_, SetElementHandler)                                                                                           \
  F(XML_, SetCharacterDataHandler)                                                                                     \
  F(XML_, Parse)                                                                                                       \
  F(XML_, StopParser)                                                                                                  \
  F(XML_, GetErrorCode)                                                                                                \
  F(XML_, GetCurrentLineNumber)                                                                                        \
  F(XML_, ErrorString)
KELDA_LIBRARY_TABLE(ExpatLibrary, "libexpat.so.1", KELDA_EXPAT_FUNCTIONS);
#undef KELDA_EXPAT_FUNCTIONS

// Raises (EInOutError) when the parser is not installed.
inline const ExpatLibrary& Expat() {
  return RequireLibrary<ExpatLibrary>();
}

} // namespace kelda::sys
