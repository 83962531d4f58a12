#pragma once
// Every contract, enumeration and array type of the cargo endpoint.

#include "services/cargo/CargasAgrupamento.h"
#include "services/cargo/CargasBooking.h"
#include "services/cargo/CargasCancelamentoResumo.h"
#include "services/cargo/CargasCarga.h"
#include "services/cargo/CargasContracts.h"
#include "services/cargo/CargasDocumentoTransporte.h"
#include "services/cargo/CargasEnvelopes.h"
#include "services/cargo/CargasFrota.h"
#include "services/cargo/CargasLocalidade.h"
#include "services/cargo/CargasMaritimo.h"
#include "services/cargo/CargasNFe.h"
#include "services/cargo/CargasPessoas.h"
#include "services/cargo/CargasProdutoPedido.h"
#include "services/cargo/CargasReferencias.h"
