#pragma once
// The fixed-coordinate transit guides: on RDprint2 at 17 cpi, item lines, a closing row of asterisks and
// the observation memo's lines in a body of fixed lines, and the same footer block at the foot of every
// page. The order's certificate observation joins the memo while printing; the memo gets its text back
// on every exit. No batch is marked.

#include "printing/transit_guides/U_GuiaTransitoComum.h"

#include <span>

namespace kelda {

class TF_CertificadoInspecao;

namespace guia_transito {

enum class TDadosCoordenadas {
  Digitados,   // consignee, sender and shipper from the edits or the first row; the typed date or data_emissao
  Faturamento, // the first row's consignee; the company's billing date
};

struct TLayoutCoordenadas {
  TGeometriaItens Corpo;
  std::span<const TEntradaGuia> LinhaItem;
  int ColunaFecho = 6; // 74 asterisks, 10 cpi
  int ColunaObs = 6;   // "OBS:"
  int ColunaTexto = 12;
  int EstiloObs = rdstyle::Comp17;
  bool Justifica = true;    // the memo line justified to 72 characters, else cut to them
  bool MemoAparado = false; // the memo gets its text back trimmed
  TDadosCoordenadas Dados = TDadosCoordenadas::Digitados;
  std::span<const TEntradaGuia> Rodape;
};

void ImprimeGuiaCoordenadas(TF_CertificadoInspecao& Form, const TLayoutCoordenadas& Layout);

// The company's billing date for the code of the report's first row: today when the function gives no
// row or null. Database errors reach the caller.
TDateTime DataFaturamento(const TGuia& g);

} // namespace guia_transito
} // namespace kelda
