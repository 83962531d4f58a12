#pragma once
// The font stack (fontconfig, FreeType, HarfBuzz, Pango, cairo and GLib under them) keeps caches for the
// whole process, beyond any handle it gives out, and some of it is filled by Pango's own start-up thread.
// Tearing those caches down at exit races that thread and can abort the process, so they are left to the
// end of the process, and the leak checker of sanitizer builds is told to expect them. Include this header
// in exactly the renderers' sources.

// GCC says a sanitizer build by __SANITIZE_ADDRESS__; clang (before 15) only by __has_feature.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KELDA_FONT_LEAKS_SUPPRESSED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(KELDA_FONT_LEAKS_SUPPRESSED)
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:libfreetype.so\n"
         "leak:libharfbuzz.so\n"
         "leak:libpango-1.0.so\n"
         "leak:libpangoft2-1.0.so\n"
         "leak:libpangocairo-1.0.so\n"
         "leak:libcairo.so\n"
         "leak:libglib-2.0.so\n"
         "leak:libgobject-2.0.so\n";
}
#endif
