#pragma once
// The folders the program's outputs go to.

#include "platform/sys/exceptions.h"
#include "platform/sys/system_error.h"

#include <filesystem>
#include <system_error>

namespace kelda::host_tool {

// Creates the folder and those above it; raises EInOutError, in one line naming the folder, when it cannot.
inline void CreateFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  if (!folder.empty())
    std::filesystem::create_directories(folder, ec);
  if (ec)
    throw EInOutError("Não foi possível criar a pasta " + folder.string() + ": " + SystemCause(ec.value()));
}

} // namespace kelda::host_tool
