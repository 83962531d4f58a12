#pragma once
// Runs a piece of work in a forked child, for libraries that read outside files and may fault on a damaged
// one: a crash there ends the child, not the host.

#include <functional>
#include <string>

namespace kelda {

// Runs work in a child process and returns the text it produced. A kelda exception in the child comes back as
// EInOutError with its message; a child that dies (a signal, an exit of its own) raises EInOutError(fault).
std::string RunInChildProcess(const std::function<std::string()>& work, const std::string& fault);

} // namespace kelda
