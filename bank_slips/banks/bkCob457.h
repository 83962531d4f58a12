#pragma once
// Bank 457: the check digit and free field of bank 329, with its own printed texts.

#include "bank_slips/banks/bkCob329.h"

namespace kelda {

class TbkBanco457 : public TbkBanco329 {
public:
  const char* ClassName() const override { return "TbkBanco457"; }
  std::string GetNomeBanco() const override;
  void FormatarBoleto(const TbkTitulo& ATitulo, std::string& AAgenciaCodigoCedente, std::string& ANossoNumero,
                      std::string& ACarteira, std::string& AEspecieDocumento, std::string& AUsoBanco) const override;
};

} // namespace kelda
