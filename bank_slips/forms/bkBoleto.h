#pragma once
// The general slip form: an A4 page of up to four detachable parts, one band each — the delivery receipt
// (a title band), the payer's receipt and the registration slip (sub-details printed once) and the
// compensation slip (the summary band, with the typeable line and the bar code). The fill-in writes the
// value labels by name; the variants of some banks are this design with a table of differences.

#include "platform/report/report.h"
#include "platform/vcl/form_design.h"

#include <array>
#include <functional>
#include <span>
#include <string_view>

namespace kelda {

// The general form's design, for the variants to lay their differences over.
std::span<const TComponenteDesenho> DesenhoBoleto();

// A bank's logo image in each band, delivery receipt first; nullptr where the band has none. An empty
// bank code stands for every bank.
struct TLogoBanco {
  std::string_view Banco;
  std::array<const char*, 4> Imagens;
};
// The logos of the general form.
std::span<const TLogoBanco> LogosBoleto();

class TBoleto : public TReport {
public:
  explicit TBoleto(TComponent* AOwner);
  const char* ClassName() const override { return "TBoleto"; }

  TReportBand* QRBandComprovanteEntrega = nullptr;
  TReportBand* QRSubDetail1 = nullptr;
  TReportBand* QRFichaRegistro = nullptr;
  TReportBand* bandDetalhe = nullptr;
  TRImage* imgCodigoBarras3 = nullptr;

  // The compensation band's before-print event: repaints the bar code, leaves PrintBand as it is.
  void bandDetalheBeforePrint(TReportBand* Sender, bool& PrintBand);
  // What repaints the bar code picture (set by the fill-in).
  std::function<void(TRImage&)> OnPintaCodigoBarras;
  // Where two opaque labels overlap and the later box would hide the earlier's text (and not the other way
  // round), the earlier prints just after it, so every caption and value stays readable. Before the values
  // are written (AEscritos false) each is taken as wide as its box; the fill-in runs it again with them.
  void TextosLegiveis(bool AEscritos);

protected:
  TBoleto(TComponent* AOwner, std::span<const TComponenteDesenho> Diferencas);
};

} // namespace kelda
