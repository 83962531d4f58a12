/*
 * Converts a database folder of the earlier layout into the current one and reports which of three
 * outcomes it met.
 */
#include "tools/kelda-host/convert_command.h"

#include "platform/engine/session.h"
#include "tools/kelda-host/database_options.h"

namespace kelda::host_tool {

int ConvertMain(int argc, char** argv, std::ostream& out, std::ostream& err) {
  DatabaseOptions options;
  if (!ParseDatabaseOptions(argc, argv, options, err))
    return 2;
  if (!options.Positional.empty() || options.Demo) {
    err << "kelda-host: convert recebe só --db DIR\n";
    return 2;
  }
  // This is read before the conversion, which removes the old files. No old files from the start
  // means the folder was current; old files but no tables copied mean an earlier conversion had
  // finished.
  const bool current = OldLayoutFiles(options.Db).empty();
  const std::size_t tables = ConvertOldLayout(options.Db);
  if (current)
    out << "nothing to convert in " << options.Db << ": it is in the current layout\n";
  else if (tables == 0)
    out << "the conversion of " << options.Db << " was already done: the files it copied were removed\n";
  else
    out << "converted: " << tables << " tables into " << DatabaseFiles(options.Db).front() << '\n';
  return 0;
}

} // namespace kelda::host_tool
