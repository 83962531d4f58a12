#pragma once
// Internal to the engine (namespace kelda::engine): the rest of kelda uses session.h, routines.h and
// oracle_error.h only.
// PL/SQL anonymous blocks ("BEGIN ... END;", "DECLARE ... BEGIN ... END;") run by a small interpreter
// over a Session. The SQL inside a block goes to the session as it was written, with the block's variables
// bound as parameters; expressions and conditions are evaluated by the engine the same way.

#include "platform/engine/session.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelda::engine {

// Runs the block with the caller's binds. Values the block assigns to binds (":x := ...", SELECT ... INTO
// :x, OUT arguments) are written back into `params`. Answers the rows affected by the block's DML.
// Raises EOracleError: ORA-06550 when the block does not parse, else the error that left the block; the
// block's own changes are then undone, as Oracle undoes a failed call.
std::int64_t ExecuteBlock(Session& session, std::string_view text, Params& params);

// The binds a block names (":X" outside strings and comments), upper case and without the colon, in order
// of first appearance: the parameters a caller can give it.
std::vector<std::string> BlockBindNames(std::string_view text);

} // namespace kelda::engine
