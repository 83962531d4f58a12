/*
 * Explicitly instantiates the DataContract specializations for the returned CT-e and for
 * CargaDocumentos, so this one translation unit compiles them for every file that includes the
 * header.
 */
#include "services/cargo/CargasCTeWebService.h"

#include "services/cargo/CargasCTeComplementos.h"
#include "services/cargo/CargasFrota.h"
#include "services/cargo/CargasLocalidade.h"
#include "services/cargo/CargasPessoas.h"
#include "services/cargo/CargasPortoNavio.h"
#include "services/cargo/CargasProdutoOperacao.h"
#include "services/cargo/CargasVeiculoMotorista.h"

namespace kelda::soap {
template class DataContract<services::WebService::CTe::CTe, services::WebService::CTe::CTeContract>;
template class DataContract<services::CargaDocumentos, services::CargaDocumentosContract>;
} // namespace kelda::soap
