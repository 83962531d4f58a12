#pragma once
// A text report built from fuzz input: the geometry the host and the layouts set (lines, columns, line spacing,
// pitch, accents, margins, the page rules), then texts placed at any line and column with any style word and
// colour, new pages and geometry changes between them, as the printing layouts drive the component. A page that
// would cut or cover a number is refused (EConvertError) when it ends: then the report is not built.

#include "fuzz/textreport/fuzz_bytes.h"
#include "platform/sys/exceptions.h"
#include "platform/textreport/rdprint.h"

namespace kelda::fuzzing {

inline void SetGeometry(TRDprint& report, FuzzBytes& in) {
  report.TamanhoQteLinhas = in.Small();
  report.TamanhoQteColunas = in.Small();
  report.TamanhoQteLPP = (in.Byte() & 1) != 0 ? TLinhasPorPolegada::Oito : TLinhasPorPolegada::Seis;
  report.FonteTamanhoPadrao = static_cast<TFonteTamanho>(in.Byte() % 4);
}

// Texts and pages until the input ends.
inline void Place(TRDprint& report, FuzzBytes& in, int maxPages) {
  while (!in.Empty()) {
    const std::uint8_t op = in.Byte();
    const int line = in.Small(), column = in.Small();
    switch (op % 8) {
    case 0:
      if (report.PageCount() < maxPages)
        report.NewPage();
      break;
    case 1:
      SetGeometry(report, in);
      break;
    case 2:
      report.PrintText(line, column, in.Text(), in.Word());
      break;
    case 3:
    case 4:
      report.PrintTextStyled(line, column, in.Text(), static_cast<int>(in.Word() % 1024));
      break;
    case 5: {
      const int style = static_cast<int>(in.Byte()) * 2;
      report.PrintFieldStyled(line, column, in.Text(), style, in.Small());
      break;
    }
    default:
      report.PrintTextStyled(line, column, in.Text(), static_cast<int>(in.Word()), in.Word());
    }
  }
}

// False when the component refused a page.
inline bool BuildReport(TRDprint& report, FuzzBytes& in, int maxPages) {
  report.OnError = [](TObject*, int, const std::string&) {};
  SetGeometry(report, in);
  const std::uint8_t flags = in.Byte();
  report.Acentuacao = (flags & 1) != 0 ? TAcentuacao::SemAcento : TAcentuacao::Transliterate;
  report.AjustaPagina = (flags & 2) != 0;
  report.AmpliaPagina = (flags & 4) != 0;
  report.Orientacao = (flags & 8) != 0 ? TOrientacao::poLandscape : TOrientacao::poPortrait;
  report.Margens = {in.Small() / 4.0, in.Small() / 4.0, in.Small() / 4.0, in.Small() / 4.0};
  // A print before the report is open is refused, not placed.
  if ((flags & 16) != 0)
    report.PrintText(1, 1, in.Text());
  report.Open();
  try {
    Place(report, in, maxPages);
    report.Close();
  } catch (const EConvertError&) {
    return false;
  }
  return true;
}

} // namespace kelda::fuzzing
