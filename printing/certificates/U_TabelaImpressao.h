#pragma once
// The common blocks' name for the positioned-text tables of the text-mode report layer
// (platform/textreport/rdlayout.h), where the entry, the printer and the tables of differences live.

#include "platform/textreport/rdlayout.h"

namespace kelda {

template <class Contexto> using TEntradaImpressao = TEntradaTexto<Contexto>;

} // namespace kelda
