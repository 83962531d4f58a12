#pragma once
// The grid pack's style repository: named styles (colour, text colour, font) that views and bands use.

#include "platform/vcl/controls.h"

#include <string>

namespace kelda {

class TcxStyle : public TComponent {
public:
  explicit TcxStyle(TComponent* AOwner) : TComponent(AOwner) {}
  const char* ClassName() const override { return "TcxStyle"; }

  TColor Color() const { return FColor; }
  void SetColor(TColor v) { FColor = v; }
  TColor TextColor() const { return FTextColor; }
  void SetTextColor(TColor v) { FTextColor = v; }
  TFont& Font() { return FFont; }
  const TFont& Font() const { return FFont; }

private:
  TColor FColor = clWindow;
  TColor FTextColor = clWindowText;
  TFont FFont;
};

class TcxStyleRepository : public TComponent {
public:
  explicit TcxStyleRepository(TComponent* AOwner) : TComponent(AOwner) {}
  const char* ClassName() const override { return "TcxStyleRepository"; }

  // A new style owned by the repository.
  TcxStyle* CreateStyle(const std::string& name = {}) {
    auto* style = new TcxStyle(this);
    if (!name.empty())
      style->SetName(name);
    return style;
  }
  int Count() const { return ComponentCount(); }
  TcxStyle* Items(int index) const { return static_cast<TcxStyle*>(Components(index)); }
};

} // namespace kelda
