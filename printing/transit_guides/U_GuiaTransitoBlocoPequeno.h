#pragma once
// The small-block transit guides: the routine prints the item lines, a closing row of asterisks and the
// observation memo's lines itself, and a page block closes every page below the items. Before printing,
// the production batches of the print's orders are marked with the document's type and number.

#include "printing/transit_guides/U_GuiaTransitoComum.h"

#include <span>

namespace kelda {

class TF_CertificadoInspecao;

namespace guia_transito {

// Where the print's consignee comes from: the first row, or edit_consignatario when it is not blank
// (as typed, or trimmed).
enum class TConsignatarioBloco { DoRelatorio, Edit, EditAparado };

struct TLayoutBlocoPequeno {
  TGeometriaItens Corpo; // body lines of a page: items, closing row, observation lines
  int LimiteFecho = 0;   // with an empty memo, the closing row needs fewer item lines than this
  std::span<const TEntradaGuia> LinhaItem;
  int ColunaFecho = 8;
  int Asteriscos = 73;
  TConsignatarioBloco Consignatario = TConsignatarioBloco::DoRelatorio;
  bool DadosGuia = false;                    // resolves sender, shipper and guide date for its own page block
  bool ObservacaoCertificado = false;        // OBSERVACAO_CERTIFICADO joins the memo while printing
  void (*Bloco)(TGuia&) = nullptr;           // the page block
  int (*LinhaBloco)(const TGuia&) = nullptr; // the block's first line: the body ends above it
};

void ImprimeGuiaBlocoPequeno(TF_CertificadoInspecao& Form, const TLayoutBlocoPequeno& Layout);

// The common page block that Q_Verifica_Imprime_Dados chooses: the compact one when
// IMPRIME_DADOS_CERTIFICADO is 1 and SOMA_FRETE_NOTA 0, else the layout's full one.
void BlocoEscolhido(TGuia& g, void (*Completo)(TF_CertificadoInspecao&));
// The first line of the block BlocoEscolhido prints, Completo being the full block's.
int LinhaBlocoEscolhido(const TGuia& g, int Completo);

} // namespace guia_transito
} // namespace kelda
