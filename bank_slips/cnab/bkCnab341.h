#pragma once
// The 400-position remittance and return files of bank 341, which bank 653 shares: one header, a detail
// per slip and a trailer; the modules differ only in the code they accept and the name they give.

#include <string_view>

#include "bank_slips/cnab/bkCnab.h"

namespace kelda::bk_cnab {

extern const Layout400 kLayout341;

// Fill the lines or the component and answer true; they refuse slips and files of another bank with the
// module's code and name.
bool GerarRemessa341(std::string_view ACodigo, std::string_view ANome, TbkCobranca& ACobranca, TStringList& Remessa);
bool LerRetorno341(std::string_view ACodigo, std::string_view ANome, TbkCobranca& ACobranca,
                   const TbkLinhasRetorno& Retorno);

} // namespace kelda::bk_cnab
