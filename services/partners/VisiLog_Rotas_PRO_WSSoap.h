#pragma once
// The route-planning service: the routes of a batch, by status, route code and date or period, and the removal
// of a batch's orders with a justification; every operation authenticates with SeacAut and answers with text.
// Document style; the SOAP action is the default namespace followed directly by the operation's name.

#include "platform/soap/interface.h"

namespace kelda::services {

inline constexpr auto VisiLog_Rotas_PRO_WSSoapDecl = soap::Interface(
    "VisiLog_Rotas_PRO_WSSoap", "{9077118E-58D1-808B-0617-66BCB229FBDB}",
    soap::Operation<soap::String>("getRotas", soap::Param<soap::String>("SeacAut"), soap::Param<soap::String>("Lote"),
                                  soap::Param<soap::String>("status"), soap::Param<soap::String>("codRota"),
                                  soap::Param<soap::String>("date")),
    soap::Operation<soap::String>("deletePedidosLote", soap::Param<soap::String>("SeacAut"),
                                  soap::Param<soap::String>("Lote"), soap::Param<soap::String>("Justificativa")),
    soap::Operation<soap::String>("getRotasPer", soap::Param<soap::String>("SeacAut"),
                                  soap::Param<soap::String>("Lote"), soap::Param<soap::String>("status"),
                                  soap::Param<soap::String>("codRota"), soap::Param<soap::String>("dateI"),
                                  soap::Param<soap::String>("dateF")));
using VisiLog_Rotas_PRO_WSSoap = soap::Invokable<VisiLog_Rotas_PRO_WSSoapDecl>;

} // namespace kelda::services
