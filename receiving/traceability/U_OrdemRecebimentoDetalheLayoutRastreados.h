#pragma once
// The page that tells the plant how to lay out the traced-items spreadsheet read by the traceability import:
// what the file must be, and one line per column with its type, content and restriction.

#include <span>

namespace kelda {

class TReport;

// One column of the spreadsheet as the page describes it.
struct TColunaPlanilhaRastreados {
  const char* Coluna;
  const char* Tipo;
  std::span<const char* const> Descricao; // its lines
  const char* Restricao = "";
};

// The spreadsheet's columns in their order in the file.
std::span<const TColunaPlanilhaRastreados> ColunasPlanilhaRastreados();

// Builds the page on the report (A4 portrait, one title band).
void ConstroiLayoutRastreados(TReport& Relatorio);

} // namespace kelda
