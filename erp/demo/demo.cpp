#include "erp/demo/demo.h"

#include "erp/schema/schema.h"

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>

namespace kelda::erp {

namespace {

void PutLE(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The demo group's logo as a 24-bit Windows bitmap, the format the ERP keeps in EMPRESA.LOGOTIPO: a dark red
// field with a white frame and the group's three bars.
std::string DemoLogo() {
  constexpr int width = 120, height = 60;
  constexpr int rowBytes = (width * 3 + 3) / 4 * 4;
  std::string bmp;
  bmp += "BM";
  PutLE(bmp, 54 + rowBytes * height, 4);
  PutLE(bmp, 0, 4);
  PutLE(bmp, 54, 4);
  PutLE(bmp, 40, 4);
  PutLE(bmp, width, 4);
  PutLE(bmp, height, 4);
  PutLE(bmp, 1, 2);
  PutLE(bmp, 24, 2);
  PutLE(bmp, 0, 4);
  PutLE(bmp, rowBytes * height, 4);
  PutLE(bmp, 2835, 4);
  PutLE(bmp, 2835, 4);
  PutLE(bmp, 0, 4);
  PutLE(bmp, 0, 4);
  for (int y = 0; y < height; ++y) { // bottom-up rows of blue, green, red
    for (int x = 0; x < width; ++x) {
      bool frame = x < 4 || x >= width - 4 || y < 4 || y >= height - 4;
      bool bar = y >= 14 && y < 46 && ((x >= 24 && x < 40) || (x >= 52 && x < 68) || (x >= 80 && x < 96));
      bool white = frame || bar;
      bmp += static_cast<char>(white ? 0xFF : 0x1E);
      bmp += static_cast<char>(white ? 0xFF : 0x1E);
      bmp += static_cast<char>(white ? 0xFF : 0x8B);
    }
    bmp.append(rowBytes - width * 3, '\0');
  }
  return bmp;
}

void RunDemoFiles(Session& session, std::initializer_list<const char*> files) {
  const std::filesystem::path folder = std::filesystem::path(ErpFolder()) / "demo";
  for (const char* file : files)
    RunSqlFile(session, (folder / file).string());
}

} // namespace

void SeedBase(Session& session) {
  RunDemoFiles(session, {"plant.sql", "receiving.sql", "printing_family_a.sql"});
  Param logo{"LOGOTIPO", Variant(DemoLogo()), true};
  session.Execute("UPDATE KELDA_FIS.EMPRESA SET LOGOTIPO = :LOGOTIPO", Params{logo});
}

// In the order the files were written: a movement file may update what the one before it inserted.
void SeedMovements(Session& session) {
  RunDemoFiles(session, {"plant_movements.sql", "receiving_movements.sql", "printing_family_a_movements.sql"});
}

void SeedDemo(Session& session) {
  SeedBase(session);
  SeedMovements(session);
}

} // namespace kelda::erp
