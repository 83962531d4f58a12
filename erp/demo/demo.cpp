#include "erp/demo/demo.h"

#include "erp/schema/schema.h"

#include <filesystem>

namespace kelda::erp {

void SeedDemo(Session& session) {
  RunSqlFile(session, (std::filesystem::path(ErpFolder()) / "demo" / "plant.sql").string());
}

} // namespace kelda::erp
