/*
 * Explicitly instantiates DataContract for NotaFiscal and Canhoto, pairing with the header's
 * extern declarations; the extra includes are seen only by this translation unit.
 */
#include "services/cargo/CargasNFe.h"

#include "services/cargo/CargasFrota.h"
#include "services/cargo/CargasPessoas.h"
#include "services/cargo/CargasPortoNavio.h"
#include "services/cargo/CargasProdutoOperacao.h"
#include "services/cargo/CargasProdutoPedido.h"

namespace kelda::soap {
template class DataContract<services::Embarcador::NFe::NotaFiscal, services::Embarcador::NFe::NotaFiscalContract>;
template class DataContract<services::Canhoto, services::CanhotoContract>;
} // namespace kelda::soap
