#pragma once
// Pictures without pixels: the bytes of an image file and what it was loaded from. Reports and PDF output
// decode them; screens only keep them.

#include <string>

namespace kelda {

class TPicture {
public:
  // Reads the file's bytes; EInOutError when it cannot be read.
  void LoadFromFile(const std::string& fileName);
  void LoadFromData(std::string data, std::string format = {});
  void Clear();
  bool Empty() const { return FData.empty(); }
  const std::string& Data() const { return FData; }
  // "bmp", "jpg", "png", "gif" from the file's first bytes; empty when unknown.
  const std::string& Format() const { return FFormat; }
  const std::string& FileName() const { return FFileName; }

private:
  std::string FData;
  std::string FFormat;
  std::string FFileName;
};

} // namespace kelda
