# Run as the platform library is linked (cmake -P, with NAMES and OUT): writes its version script, the names of
# NAMES (cmake/kelda_names.map) under the version KELDA_PLATFORM, and kelda::PlatformBuild under a version of this
# link's own, KELDA_BUILD_ and 16 hexadecimal digits from the system's random source. A library linked against this
# one requires that version of it, so the loader refuses it beside a platform library of another link, naming both
# files (platform/sys/build_identity.h).
file(READ "${NAMES}" names)
string(REPLACE "\n{\n" "\nKELDA_PLATFORM {\n" versioned "${names}")
if(versioned STREQUAL names)
  message(FATAL_ERROR "${NAMES} has no version node to name")
endif()
file(READ /dev/urandom identity LIMIT 8 HEX)
string(LENGTH "${identity}" length)
if(NOT length EQUAL 16)
  message(FATAL_ERROR "no random identity for the build")
endif()
file(WRITE "${OUT}" "${versioned}\nKELDA_BUILD_${identity} {\n  global:\n    _ZN5kelda13PlatformBuildE;\n} KELDA_PLATFORM;\n")
