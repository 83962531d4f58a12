#pragma once
// The demo plant: rows that show the library at work on a fresh ERP database.

#include "platform/engine/session.h"

namespace kelda::erp {

// Seeds the demo plant's base data into a session whose schema exists: the companies and their settings, the
// registers (entities, suppliers, carriers, warehouses, products) and the layouts; no movement. A test that states
// its own orders and imports starts from here.
void SeedBase(Session& session);

// Seeds the demo's movements over the base data: orders, loads, invoices, imports, boxes and batches.
void SeedMovements(Session& session);

// The whole demo plant: the base data, then its movements.
void SeedDemo(Session& session);

} // namespace kelda::erp
