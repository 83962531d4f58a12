#pragma once
// The records of bank 104's two file layouts: 240 positions (file header, one batch of P and Q segments per
// slip, trailers; the return's T and U segments) and 400 positions.

#include <span>

#include "bank_slips/cnab/bkCnab.h"

namespace kelda::bk_cnab {

struct Layout240 {
  std::span<const bkCampo> HeaderArquivo;
  std::span<const bkCampo> HeaderLote;
  std::span<const bkCampo> SegmentoP;
  std::span<const bkCampo> SegmentoQ;
  std::span<const bkCampo> TrailerLote;
  std::span<const bkCampo> TrailerArquivo;
  std::span<const bkCampo> HeaderArquivoRetorno;
  std::span<const bkCampo> HeaderLoteRetorno;
  std::span<const bkCampo> SegmentoT;
  std::span<const bkCampo> SegmentoU;
};

extern const Layout240 kLayout104_240;
extern const Layout400 kLayout104_400;

} // namespace kelda::bk_cnab
