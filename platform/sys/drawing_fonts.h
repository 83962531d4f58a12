#pragma once
// The faces the pages are laid out for: the text pages put each character in its cell in Liberation Mono (the
// metrics of the fixed-pitch face the layouts were made with), the banded pages fit their boxes by the metrics of
// Liberation Sans, Serif and Mono. The installation carries them (share/kelda/fonts, from the fonts-liberation
// package) and every page is drawn with them, whatever fonts the machine has; where that folder is missing, the
// machine's own must give the same faces, or the page is refused: never drawn in a stand-in face, nor without its
// texts.

#include "platform/sys/exceptions.h"

namespace kelda {

// A face a page is laid out for that this machine cannot draw it in; the message names the face and the package
// that carries it.
class EFontMissing : public Exception {
public:
  using Exception::Exception;
  const char* ClassName() const noexcept override { return "EFontMissing"; }
};

// Refuses (EFontMissing) when any face of the three families, regular, bold, italic or both, would not be drawn as
// itself. The drawing checks each face itself at its first text; a host calls this before it numbers, marks or
// stores a print, so that a print the drawing would refuse leaves nothing behind.
void RequireDrawingFaces();

} // namespace kelda
