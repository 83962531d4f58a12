#pragma once
// The framed-page transit guides: every page's body is filled to a fixed frame, items first, then the
// observation text in pieces of a fixed width padded with asterisks, then rows of asterisks to the end of
// the body. The layout's own page block closes each page, and a page that goes on is marked "CONTINUA...".
// The production batches of the print's orders are marked before anything is printed.

#include "printing/transit_guides/U_GuiaTransitoComum.h"

#include <span>

namespace kelda {

class TF_CertificadoInspecao;

namespace guia_transito {

enum class TObservacaoQuadro {
  TresTextos, // DBMemo1, Memo1 and edObsGeral, each trimmed, run together
  SoMemo,     // Memo1 trimmed
};

struct TLayoutQuadro {
  TGeometriaItens Corpo; // first body line and body lines per page
  // An item needs this many lines free below it (its validity line).
  int ReservaItem = 0;
  std::span<const TEntradaGuia> LinhaItem;
  TObservacaoQuadro Observacao = TObservacaoQuadro::TresTextos;
  int Largura = 128;  // of the observation pieces and the asterisk rows
  int ColunaPeca = 8; // their column
  int ColunaContinua = 125;
  bool Validade = false; // a validity line under each item, when CheckBox1 is ticked
  void (*Bloco)(TGuia&) = nullptr;
};

void ImprimeGuiaQuadro(TF_CertificadoInspecao& Form, const TLayoutQuadro& Layout);

} // namespace guia_transito
} // namespace kelda
