#pragma once
// Image lists: the glyphs that buttons and grids show by index.

#include "platform/classes/owned.h"
#include "platform/vcl/graphics.h"

#include <vector>

namespace kelda {

class TImageList : public TComponent {
public:
  explicit TImageList(TComponent* AOwner) : TComponent(AOwner) {}
  const char* ClassName() const override { return "TImageList"; }

  int Width() const { return FWidth; }
  void SetWidth(int v) { FWidth = v; }
  int Height() const { return FHeight; }
  void SetHeight(int v) { FHeight = v; }
  int Count() const { return static_cast<int>(FImages.size()); }
  // Adds a picture and answers its index.
  int Add(const TPicture& picture) {
    FImages.push_back(picture);
    return Count() - 1;
  }
  const TPicture& Images(int index) const { return FImages.at(static_cast<std::size_t>(index)); }
  void Clear() { FImages.clear(); }

private:
  int FWidth = 16;
  int FHeight = 16;
  std::vector<TPicture> FImages;
};

} // namespace kelda
