#pragma once
// What the original asked of the operating system: environment variables, the computer's name and the
// temporary folder.

#include <string>
#include <string_view>

namespace kelda {

// The variable's value; "" when it is not set.
std::string GetEnvironmentVariable(std::string_view name);
// The machine's name as the network knows it: the host name up to its first dot, at most 15 characters, as
// a workstation name is.
std::string GetComputerName();
// The folder for temporary files, with a trailing delimiter: TMPDIR when set, else /tmp/.
std::string GetTempPath();
// The user's own folder for temporary files, with a trailing delimiter: "kelda-UID" in GetTempPath(), made when
// missing and kept at 0700. One there that is not a folder of this user's is refused (EInOutError naming it),
// for what is put into it would be theirs to read or replace.
std::string GetPrivateTempPath();
// The full name of the running program (the host's executable), as the runtime's ParamStr(0) gives it.
std::string ExecutableFileName();

} // namespace kelda
