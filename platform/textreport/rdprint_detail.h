#pragma once
// Internals of the text-mode report component shared by its source files.

#include <string>
#include <vector>

#include "platform/textreport/rdprint.h"

namespace kelda::rdprint_detail {

struct TRenderSettings {
  TRDMargens Margens;
  TOrientacao Orientacao = TOrientacao::poPortrait;
  bool AjustaPagina = false;
  bool AmpliaPagina = false;
};

std::vector<std::string> LayPageOnGrid(const TRDPage& page);
void WritePDF(const std::vector<TRDPage>& pages, const TRenderSettings& settings, const std::string& path);
void WritePNG(const TRDPage& page, const TRenderSettings& settings, double dpi, const std::string& path);
void ShowErrorBox(const std::string& message);

} // namespace kelda::rdprint_detail
