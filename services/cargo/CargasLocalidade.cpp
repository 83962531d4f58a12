/*
 * Explicitly instantiates the DataContract base of each place type declared in CargasLocalidade.h,
 * so that files including that header, which see only the matching extern declarations, share this
 * one copy.
 */
#include "services/cargo/CargasLocalidade.h"

namespace kelda::soap {
template class DataContract<services::Endereco, services::EnderecoContract>;
template class DataContract<services::EnderecoDadosComplementares, services::EnderecoDadosComplementaresContract>;
template class DataContract<services::Localidade, services::LocalidadeContract>;
template class DataContract<services::Regiao, services::RegiaoContract>;
template class DataContract<services::Pais, services::PaisContract>;
template class DataContract<services::Fronteira, services::FronteiraContract>;
template class DataContract<services::SubareaCliente, services::SubareaClienteContract>;
} // namespace kelda::soap
