#pragma once
// The operating system's reason for a failed file operation, as the operator reads it: the common causes in
// Portuguese with what to do about them, any other in the system's own words. Every message that names a file
// the library or kelda-host could not open, write, copy or rename ends with this text.

#include <string>

namespace kelda {

// "não há espaço livre no disco: libere espaço e tente de novo", "o usuário não tem permissão ...", ...; an
// errno without a text of its own gives the system's text (under the C locale, whatever the process's).
std::string SystemCause(int error);

} // namespace kelda
