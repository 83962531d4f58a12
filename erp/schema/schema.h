#pragma once
// The ERP's schemas in a session: one file of Oracle DDL per schema, run through the engine.

#include "platform/engine/session.h"

#include <string>
#include <string_view>
#include <vector>

namespace kelda::erp {

// The folder of the ERP stand-in's files (schema/, demo/): the setting KELDA_ERP_DIR when it is set, else the
// installation's (share/kelda/erp, beside the lib folder of an installed libkelda_erp.so), else the folder this
// stand-in was built from.
std::string ErpFolder();

// Splits a file of SQL into its statements: each ends with ";" outside strings, quoted names and comments.
// Comments before a statement are dropped; a trailing text of comments only is no statement.
std::vector<std::string> SplitStatements(std::string_view text);

// Runs each statement of a SQL file in the session. Raises EInOutError when the file cannot be read and
// the engine's error, with the file's name, when a statement fails.
void RunSqlFile(Session& session, const std::string& path);

// Creates every schema's objects (the files of schema/, in the order of ErpSchemas) and registers the ERP
// routines with the session's registry.
void CreateSchema(Session& session);

} // namespace kelda::erp
