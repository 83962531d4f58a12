/*
 * Provides the single explicit instantiation of the DataContract base for each of the twelve
 * contract classes in RavexProgramacao.h. The header's extern template declarations stop every
 * other including file from instantiating these itself, so both lists must name the same classes
 * in step.
 */
#include "services/partners/RavexProgramacao.h"

namespace kelda::soap {
template class DataContract<services::Ravex::programacao, services::Ravex::programacaoContract>;
template class DataContract<services::Ravex::DestinatarioProgramacao, services::Ravex::DestinatarioProgramacaoContract>;
template class DataContract<services::Ravex::ReturnDataset, services::Ravex::ReturnDatasetContract>;
template class DataContract<services::Ravex::ReturnDataset2, services::Ravex::ReturnDataset2Contract>;
template class DataContract<services::Ravex::sgrAdicionarProgramacaoResult,
                            services::Ravex::sgrAdicionarProgramacaoResultContract>;
template class DataContract<services::Ravex::sgrEditarProgramacaoResult,
                            services::Ravex::sgrEditarProgramacaoResultContract>;
template class DataContract<services::Ravex::sgrCancelaProgramacaoResult,
                            services::Ravex::sgrCancelaProgramacaoResultContract>;
// sgrRetornaReservasClienteResult holds sgrRetornaReservasCliente as a member before that class's
// contract is defined in the header. Both classes are complete by this point, so instantiating the
// result first is fine.
template class DataContract<services::Ravex::sgrRetornaReservasClienteResult,
                            services::Ravex::sgrRetornaReservasClienteResultContract>;
template class DataContract<services::Ravex::sgrRetornaReservasCliente,
                            services::Ravex::sgrRetornaReservasClienteContract>;
template class DataContract<services::Ravex::Table1, services::Ravex::Table1Contract>;
template class DataContract<services::Ravex::Retorno, services::Ravex::RetornoContract>;
template class DataContract<services::Ravex::StatusVeiculo, services::Ravex::StatusVeiculoContract>;
} // namespace kelda::soap
