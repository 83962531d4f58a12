/*
 * Checks at run time which SQLite copy this library's calls are bound to, and whether that copy
 * can be used. The function list becomes a table of symbol names and the addresses taken here.
 * FindSqlite uses dladdr to find which mapped file defines each address and compares each one with
 * the file that defines sqlite3_libversion_number. It also asks the global symbol scope which copy
 * the program's own calls reach, and reads the version, the thread-safety setting and some compile
 * options. SqliteRefusal turns these findings into one message, or into an empty string when
 * nothing stands against the copy. RequireUsableSqlite builds that message once per process and
 * throws it as an Oracle internal error.
 */
#include "platform/engine/internal/sqlite_library.h"

#include "platform/engine/oracle_error.h"

#include <dlfcn.h>
#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

namespace kelda::engine {

namespace {

// Each one's address is taken here, so the loader binds it as it binds the engine's calls to it, at the load.
#define KELDA_SQLITE_FUNCTIONS(F)                                                                                      \
  F(aggregate_context)                                                                                                 \
  F(backup_finish)                                                                                                     \
  F(backup_init)                                                                                                       \
  F(backup_step)                                                                                                       \
  F(bind_blob64)                                                                                                       \
  F(bind_double)                                                                                                       \
  F(bind_int)                                                                                                          \
  F(bind_int64)                                                                                                        \
  F(bind_null)                                                                                                         \
  F(bind_text)                                                                                                         \
  F(bind_text64)                                                                                                       \
  F(bind_zeroblob64)                                                                                                   \
  F(blob_bytes)                                                                                                        \
  F(blob_close)                                                                                                        \
  F(blob_open)                                                                                                         \
  F(blob_read)                                                                                                         \
  F(blob_write)                                                                                                        \
  F(busy_handler)                                                                                                      \
  F(busy_timeout)                                                                                                      \
  F(changes)                                                                                                           \
  F(changes64)                                                                                                         \
  F(clear_bindings)                                                                                                    \
  F(close)                                                                                                             \
  F(close_v2)                                                                                                          \
  F(column_blob)                                                                                                       \
  F(column_bytes)                                                                                                      \
  F(column_count)                                                                                                      \
  F(column_decltype)                                                                                                   \
  F(column_double)                                                                                                     \
  F(column_int)                                                                                                        \
  F(column_int64)                                                                                                      \
  F(column_name)                                                                                                       \
  F(column_text)                                                                                                       \
  F(column_type)                                                                                                       \
  F(commit_hook)                                                                                                       \
  F(compileoption_used)                                                                                                \
  F(create_function_v2)                                                                                                \
  F(create_window_function)                                                                                            \
  F(db_config)                                                                                                         \
  F(db_readonly)                                                                                                       \
  F(db_status)                                                                                                         \
  F(deserialize)                                                                                                       \
  F(errcode)                                                                                                           \
  F(errmsg)                                                                                                            \
  F(errstr)                                                                                                            \
  F(exec)                                                                                                              \
  F(extended_errcode)                                                                                                  \
  F(extended_result_codes)                                                                                             \
  F(file_control)                                                                                                      \
  F(finalize)                                                                                                          \
  F(free)                                                                                                              \
  F(get_autocommit)                                                                                                    \
  F(get_auxdata)                                                                                                       \
  F(last_insert_rowid)                                                                                                 \
  F(libversion)                                                                                                        \
  F(libversion_number)                                                                                                 \
  F(malloc64)                                                                                                          \
  F(mprintf)                                                                                                           \
  F(next_stmt)                                                                                                         \
  F(open_v2)                                                                                                           \
  F(prepare_v2)                                                                                                        \
  F(prepare_v3)                                                                                                        \
  F(reset)                                                                                                             \
  F(result_blob64)                                                                                                     \
  F(result_double)                                                                                                     \
  F(result_error)                                                                                                      \
  F(result_error_nomem)                                                                                                \
  F(result_int)                                                                                                        \
  F(result_int64)                                                                                                      \
  F(result_null)                                                                                                       \
  F(result_text64)                                                                                                     \
  F(result_value)                                                                                                      \
  F(result_zeroblob)                                                                                                   \
  F(result_zeroblob64)                                                                                                 \
  F(serialize)                                                                                                         \
  F(set_auxdata)                                                                                                       \
  F(step)                                                                                                              \
  F(stmt_readonly)                                                                                                     \
  F(system_errno)                                                                                                      \
  F(threadsafe)                                                                                                        \
  F(txn_state)                                                                                                         \
  F(user_data)                                                                                                         \
  F(value_blob)                                                                                                        \
  F(value_bytes)                                                                                                       \
  F(value_double)                                                                                                      \
  F(value_int)                                                                                                         \
  F(value_int64)                                                                                                       \
  F(value_text)                                                                                                        \
  F(value_type)                                                                                                        \
  F(wal_checkpoint_v2)                                                                                                 \
  F(wal_hook)

// Expands each listed name into a pair: the exported symbol name, such as "sqlite3_step", and the
// address this translation unit's reference to that function resolves to.
#define KELDA_SQLITE_FUNCTION_(name) {"sqlite3_" #name, reinterpret_cast<void*>(&sqlite3_##name)},
// One entry per name in the list, in list order; FindSqlite walks this table and
// SqliteFunctionsCalled exposes it.
const SqliteFunction Called[] = {KELDA_SQLITE_FUNCTIONS(KELDA_SQLITE_FUNCTION_)};
#undef KELDA_SQLITE_FUNCTION_
#undef KELDA_SQLITE_FUNCTIONS

// The compile options of an SQLite the engine cannot work with: its log (every database is in WAL mode), one that
// would make each connection hold the file for itself (the other clerks could not even read), and the parts whose
// functions the engine calls.
constexpr const char* OptionsAgainst[] = {"OMIT_WAL",      "DEFAULT_LOCKING_MODE=1", "OMIT_WINDOWFUNC",
                                          "OMIT_INCRBLOB", "OMIT_DESERIALIZE",       "OMIT_DECLTYPE"};

// The file that defines the function at `address`, with where it is mapped; nothing when no file's dynamic symbols
// define it there (a program built without position independence may give its call stub as a function's address).
struct Definition {
  // The load address of the mapped file, from dli_fbase. Functions from the same file share it, so
  // two different bases mean two different SQLite copies.
  const void* Base;
  // The path the loader reports, or the program's resolved path when the definition lies in the
  // executable itself.
  std::string File;
};

// Yields nothing for a null address, for one dladdr cannot place in any mapped file, or for one
// that is not the exact start of a dynamic symbol.
std::optional<Definition> DefinedAt(const void* address) {
  Dl_info info{};
  // Requiring dli_saddr to equal the address rejects addresses that fall inside some other symbol
  // instead of at a function's own entry.
  if (address == nullptr || dladdr(address, &info) == 0 || info.dli_saddr != address)
    return std::nullopt;
  // The loader names the program by its first argument.
  if (info.dli_fname == nullptr || *info.dli_fname == '\0' ||
      std::strcmp(info.dli_fname, program_invocation_name) == 0) {
    // The error_code overload is used so that a failed read reports through ec instead of
    // throwing.
    std::error_code ec;
    // On Linux, /proc/self/exe links to the running executable's full path, which is more useful
    // in a message than the invocation name.
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    // If the link cannot be read, the name the program was started with is used instead.
    return Definition{info.dli_fbase, ec ? std::string(program_invocation_name) : program.string()};
  }
  // A shared object, named by the path it was loaded from.
  return Definition{info.dli_fbase, info.dli_fname};
}

// Turns an SQLite version number of the form X*1000000+Y*1000+Z into dotted text.
std::string Version(int number) {
  // For example, 3045001 gives 3, 45 and 1, so "3.45.1"; the parts are not zero-padded.
  return std::to_string(number / 1000000) + "." + std::to_string(number / 1000 % 1000) + "." +
         std::to_string(number % 1000);
}

} // namespace

// The table has static storage, so the returned span stays valid for the whole process.
std::span<const SqliteFunction> SqliteFunctionsCalled() {
  return Called;
}

SqliteFound FindSqlite() {
  SqliteFound found;
  // These calls go through the same bindings as the engine's other SQLite calls, so they describe
  // the copy the engine actually uses.
  found.Version = sqlite3_libversion();
  found.VersionNumber = sqlite3_libversion_number();
  found.Threadsafe = sqlite3_threadsafe() != 0;
  // The names omit the SQLITE_ prefix, which sqlite3_compileoption_used accepts; each option found
  // is stored with the prefix so the message shows the full name.
  for (const char* option : OptionsAgainst)
    if (sqlite3_compileoption_used(option) != 0)
      found.OptionsAgainst.emplace_back(std::string("SQLITE_") + option);
  // The file defining sqlite3_libversion_number serves as the reference that every other function
  // is compared against.
  const std::optional<Definition> home = DefinedAt(reinterpret_cast<void*>(&sqlite3_libversion_number));
  // When the reference cannot be placed, File stays empty and no stray or program-copy check is
  // made, so only the version, threading and option checks remain.
  if (!home)
    return found;
  found.File = home->File;
  // A function that resolves to a file other than the reference means the engine's calls are split
  // between two copies. Functions whose address cannot be placed are skipped.
  for (const SqliteFunction& function : Called)
    if (const std::optional<Definition> at = DefinedAt(function.Address); at && at->Base != home->Base)
      found.Strays.emplace_back(function.Name, at->File);
  // What the program's own calls reach: its copy, or a library it was linked with or opened for everyone.
  if (void* program = dlopen(nullptr, RTLD_LAZY)) {
    // A handle from dlopen(nullptr) searches the global scope starting from the program, so dlsym
    // returns the definition the program's own references reach.
    const std::optional<Definition> own = DefinedAt(dlsym(program, "sqlite3_libversion_number"));
    // The handle can be closed at once, because the Definition keeps only a base address and a
    // copied path.
    dlclose(program);
    // The same reference file, or a lookup that could not be resolved, leaves ProgramCopy empty.
    if (own && own->Base != home->Base)
      found.ProgramCopy = own->File;
  }
  return found;
}

// needed is compared with the version number the runtime copy reports.
std::string SqliteRefusal(const SqliteFound& found, int needed) {
  // This explanatory clause is appended to both two-copy messages; it concerns locks that are lost
  // when another copy in the same process closes the database file.
  const std::string why = " (as travas que uma cópia do SQLite põe no banco se perdem quando outra cópia no mesmo "
                          "processo fecha o arquivo)";
  // The checks run in a fixed order and only the first that applies is reported; an empty result
  // means the copy is accepted.
  if (!found.Strays.empty()) {
    std::string names;
    // At most three stray function names are listed; with five strays, for example, the message
    // shows three names and then " e mais 2".
    for (std::size_t i = 0; i < found.Strays.size() && i < 3; ++i)
      names += (i > 0 ? ", " : "") + found.Strays[i].first;
    if (found.Strays.size() > 3)
      names += " e mais " + std::to_string(found.Strays.size() - 3);
    // Only the first stray's file is named, although other strays could lie in other files.
    return "libkelda_platform.so encontrou duas cópias do SQLite neste processo: " + names + " em " +
           found.Strays.front().second + ", o resto em " + found.File + why +
           "; o programa deve usar o SQLite do sistema (libsqlite3.so.0) ou exportar inteira a cópia que traz";
  }
  // Reached only when every engine call binds to one copy but the program's own calls reach a
  // different one.
  if (!found.ProgramCopy.empty())
    return "libkelda_platform.so usa o SQLite de " + found.File + " e o programa, outra cópia, a de " +
           found.ProgramCopy + why +
           "; carregue a biblioteca sem RTLD_DEEPBIND, ou faça o programa usar o SQLite do sistema (libsqlite3.so.0)";
  // The file is named in the message only when FindSqlite managed to locate it.
  const std::string which = "o SQLite deste processo" + (found.File.empty() ? std::string() : " (" + found.File + ")");
  // With needed set to SQLITE_VERSION_NUMBER, the runtime copy must be at least as new as the
  // header the engine was compiled against.
  if (found.VersionNumber < needed)
    return which + " é a versão " + found.Version + "; libkelda_platform.so precisa da " + Version(needed) +
           " ou mais nova";
  // sqlite3_threadsafe returns 0 only for a single-thread build, which is refused here.
  if (!found.Threadsafe)
    return which + " foi compilado sem travas entre threads (SQLITE_THREADSAFE=0); libkelda_platform.so precisa "
                   "de um SQLite que as tenha, como o do sistema (libsqlite3.so.0)";
  if (!found.OptionsAgainst.empty()) {
    // Every offending option is listed, joined by commas, in the order of OptionsAgainst.
    std::string options;
    for (const std::string& option : found.OptionsAgainst)
      options += (options.empty() ? "" : ", ") + option;
    return which + " foi compilado com " + options +
           ", com que libkelda_platform.so não trabalha; use o SQLite do sistema (libsqlite3.so.0)";
  }
  // An empty string means no check objected.
  return {};
}

void RequireUsableSqlite() {
  // A function-local static is initialized once, at the first call, and C++ makes that
  // initialization thread-safe. Every later call reuses the same verdict.
  static const std::string refusal = SqliteRefusal(FindSqlite(), SQLITE_VERSION_NUMBER);
  // A refusal is thrown again on every call, so each entry point that requires a usable SQLite
  // fails the same way.
  if (!refusal.empty())
    throw EOracleError(ora::Internal, refusal);
}

} // namespace kelda::engine
