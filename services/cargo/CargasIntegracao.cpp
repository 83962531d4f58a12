/*
 * Provides the single explicit instantiation of CargaIntegracao's DataContract base. The thirteen
 * other cargo headers supply full definitions of nested member types, such as FreteRota and
 * Embarcador::Frota::Veiculo, before instantiation.
 */
#include "services/cargo/CargasIntegracao.h"

#include "services/cargo/CargasBooking.h"
#include "services/cargo/CargasCTe.h"
#include "services/cargo/CargasFreteRota.h"
#include "services/cargo/CargasFrota.h"
#include "services/cargo/CargasLocalidade.h"
#include "services/cargo/CargasMaritimo.h"
#include "services/cargo/CargasNFe.h"
#include "services/cargo/CargasPedido.h"
#include "services/cargo/CargasPessoas.h"
#include "services/cargo/CargasPortoNavio.h"
#include "services/cargo/CargasProdutoOperacao.h"
#include "services/cargo/CargasProdutoPedido.h"
#include "services/cargo/CargasVeiculoMotorista.h"

namespace kelda::soap {
template class DataContract<services::CargaIntegracao, services::CargaIntegracaoContract>;
} // namespace kelda::soap
