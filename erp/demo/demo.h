#pragma once
// The demo plant: rows that show the library at work on a fresh ERP database.

#include "platform/engine/session.h"

namespace kelda::erp {

// Seeds the demo rows (demo/plant.sql, then demo/receiving.sql) into a session whose schema exists.
void SeedDemo(Session& session);

} // namespace kelda::erp
