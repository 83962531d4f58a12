/*
 * Keeps an image file's raw bytes in TPicture with a format tag taken from its leading bytes. A
 * file load reads every byte and then records the file name, while a direct load of bytes clears
 * the name.
 */
#include "platform/vcl/graphics.h"

#include "platform/sys/exceptions.h"

#include <fstream>
#include <iterator>

namespace kelda {

namespace {
std::string Sniff(const std::string& data) {
  auto starts = [&](const char* magic, std::size_t n) { return data.size() >= n && data.compare(0, n, magic, n) == 0; };
  if (starts("BM", 2))
    return "bmp";
  if (starts("\xFF\xD8\xFF", 3))
    return "jpg";
  if (starts("\x89PNG", 4))
    return "png";
  if (starts("GIF8", 4))
    return "gif";
  return {};
}
} // namespace

void TPicture::LoadFromFile(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in)
    throw EInOutError("Cannot open file \"" + fileName + "\"");
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  LoadFromData(std::move(data));
  // Set after LoadFromData, which clears the name, so only a load from a file keeps one.
  FFileName = fileName;
}

void TPicture::LoadFromData(std::string data, std::string format) {
  FData = std::move(data);
  // A format given by the caller wins; an empty one falls back to Sniff, which answers empty for
  // unknown or too-short data.
  FFormat = format.empty() ? Sniff(FData) : std::move(format);
  FFileName.clear();
}

void TPicture::Clear() {
  FData.clear();
  FFormat.clear();
  FFileName.clear();
}

} // namespace kelda
