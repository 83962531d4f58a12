#pragma once
// The platform library and the plug-in run together only when they come from one build. Each link of the platform
// library gives PlatformBuild a version of that link's own (KELDA_BUILD_ and 16 random hexadecimal digits), and a
// library linked against it that reads PlatformBuild requires that very version of the one the loader finds beside
// it: the loader refuses a platform library of another build before anything of either runs ("libkelda_platform.so:
// version `KELDA_BUILD_...' not found (required by .../libkelda.so)"), where the next build's names would otherwise
// fail one by one, or bind to code they were not built for.

namespace kelda {

// Its value is nothing: what counts is the version the loader binds it by.
extern const int PlatformBuild;

// In a library's load routine: requires the platform library of its own build.
inline void RequirePlatformOfThisBuild() {
  static_cast<void>(*static_cast<const volatile int*>(&PlatformBuild));
}

} // namespace kelda
