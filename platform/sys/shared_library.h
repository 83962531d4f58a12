#pragma once
// A library of the system opened by its soname at first use, with a table of the functions taken from it. The
// printing, rendering and spreadsheet stacks are large and only some processes use them: a process that never
// prints never maps them, and one on a machine without them gets a clear error (or the fallback of the caller)
// where it would otherwise not start at all.
//
// A table declares its functions once, typed from the library's own header:
//
//   #define CUPS_FUNCTIONS(F) F(, cupsGetDests) F(, cupsFreeDests)
//   KELDA_LIBRARY_TABLE(Cups, "libcups.so.2", CUPS_FUNCTIONS);
//   if (const Cups* cups = sys::TryLibrary<Cups>()) cups->cupsGetDests(&dests);
//
// F(prefix, name) takes the function prefix##name as the member `name`: F(cairo_, move_to) is cairo.move_to.
//
// A library once opened stays loaded for the rest of the process: these libraries keep caches of their own
// (fonts, connections) that outlive every handle they give out.

#include <string>

namespace kelda::sys {

class SharedLibrary {
public:
  explicit SharedLibrary(const char* soname);
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // Takes the function `name` into `function`; a function the library lacks leaves the library not loaded.
  template <class Function> void Bind(Function& function, const char* name) {
    function = reinterpret_cast<Function>(Symbol(name));
  }

  bool Loaded() const noexcept { return error_.empty(); }
  const std::string& Soname() const noexcept { return soname_; }
  // Why the library or one of its functions could not be had; empty when loaded.
  const std::string& Error() const noexcept { return error_; }

private:
  void* Symbol(const char* name);

  std::string soname_;
  std::string error_;
  void* handle_ = nullptr;
};

// Raises EInOutError "A biblioteca do sistema <soname> não está disponível: <reason>".
[[noreturn]] void LibraryUnavailable(const SharedLibrary& library);

template <class Table> struct LoadedLibrary {
  SharedLibrary Library{Table::Soname};
  Table Functions;
  LoadedLibrary() { Functions.Bind(Library); }
};

template <class Table> const LoadedLibrary<Table>& OpenLibrary() {
  static const LoadedLibrary<Table> loaded; // once, the first time any thread asks
  return loaded;
}

// The table, or null when the library or one of its functions is missing.
template <class Table> const Table* TryLibrary() {
  const auto& loaded = OpenLibrary<Table>();
  return loaded.Library.Loaded() ? &loaded.Functions : nullptr;
}

// The table; raises (LibraryUnavailable) when the library or one of its functions is missing.
template <class Table> const Table& RequireLibrary() {
  const auto& loaded = OpenLibrary<Table>();
  if (!loaded.Library.Loaded())
    LibraryUnavailable(loaded.Library);
  return loaded.Functions;
}

} // namespace kelda::sys

#define KELDA_LIBRARY_FUNCTION_(prefix, name) decltype(&::prefix##name) name = nullptr;
#define KELDA_LIBRARY_BIND_(prefix, name) library.Bind(name, #prefix #name);

// Declares the table `Table` of the functions FUNCTIONS(F) names, each a member of the function's own type, taken
// from the library `soname` (functions of the libraries it depends on can be taken through it).
#define KELDA_LIBRARY_TABLE(Table, soname, FUNCTIONS)                                                                  \
  struct Table {                                                                                                       \
    static constexpr const char* Soname = soname;                                                                      \
    FUNCTIONS(KELDA_LIBRARY_FUNCTION_)                                                                                 \
    void Bind(::kelda::sys::SharedLibrary& library) { FUNCTIONS(KELDA_LIBRARY_BIND_) }                                 \
  }
