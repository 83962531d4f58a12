#pragma once
// Test switches that make the database refuse a statement, as a full disk, a lock or a trigger of the ERP
// would: the library's all-or-nothing paths are tested against them.

#include "platform/engine/session.h"

#include <string_view>

namespace kelda::erp {

enum class Operation { Insert, Update, Delete };

// After `allowed` more rows of the operation on the table (schema-qualified: "KELDA_VEN.ITEM_RECEPCAO_PRODUTO"),
// every further row is refused with ORA-20999 and the message. The count is kept inside the session's
// transaction, so a rollback gives back the rows it undid; the switch itself outlives the rollback of a
// transaction it was set in. Injecting again for the same table and operation replaces the earlier switch.
void InjectFailure(Session& session, std::string_view table, Operation operation, int allowed,
                   std::string_view message);

// Removes every injected failure of the session, for good: a later rollback brings none back.
void ClearInjectedFailures(Session& session);

} // namespace kelda::erp
