/*
 * Compiles the DataContract template once for each party contract declared in CargasPessoas.h. The
 * header's extern template declarations keep every other translation unit from instantiating them
 * again.
 */
#include "services/cargo/CargasPessoas.h"

#include "services/cargo/CargasLocalidade.h"
#include "services/cargo/CargasReferencias.h"

namespace kelda::soap {
// Each entry pairs with one extern declaration at the end of the header, so the two lists change
// together when a contract is added or removed.
template class DataContract<services::Pessoa, services::PessoaContract>;
template class DataContract<services::DadosBancarios, services::DadosBancariosContract>;
// The two Empresa classes are distinct types with distinct contracts, so each needs its own
// instantiation.
template class DataContract<services::Embarcador::Pessoas::Empresa, services::Embarcador::Pessoas::EmpresaContract>;
template class DataContract<services::ObjetosDeValor::Empresa, services::ObjetosDeValor::EmpresaContract>;
template class DataContract<services::Cliente, services::ClienteContract>;
template class DataContract<services::ObjetosDeValor::Filial, services::ObjetosDeValor::FilialContract>;
template class DataContract<services::Embarcador::Filial::Filial, services::Embarcador::Filial::FilialContract>;
template class DataContract<services::ObjetosDeValor::Motorista, services::ObjetosDeValor::MotoristaContract>;
} // namespace kelda::soap
