/*
 * Builds one SOAP interface description at compile time from a name, a GUID and the caller's own
 * operations. A fixed block of provider operations always comes first, so every interface built
 * this way shares the same leading operations and signatures.
 */
#pragma once
// The seven data-provider operations with which both interfaces of the VKR server begin (slots 0 to 6): datasets
// travel as variants, and the owner data and parameters a call sends are read back from the answer.

#include "platform/soap/interface.h"

#include <string_view>

namespace kelda::services {

// An interface of the VKR server: the data-provider operations, then the operations of its own.
template <class... O> consteval auto DataProviderInterface(std::string_view name, std::string_view guid, O... own) {
  // InOut marks values the caller sends and gets back, Params and OwnerData; Out marks results
  // that travel only in the answer, ErrorCount and RecsOut.
  constexpr auto inOut = soap::ParamDirection::InOut;
  constexpr auto out = soap::ParamDirection::Out;
  // The caller's operations are expanded after AS_Execute in the order given, so they start at
  // slot 7: IVKR, for example, passes XmlArmazenado and ConsultaNotasDestinadas, which land at
  // slots 7 and 8. Being consteval, this call can only run during constant evaluation, as in the
  // inline constexpr declarations that use it. AS_Execute is the only operation in the block that
  // returns nothing.
  return soap::Interface(name, guid,
                         soap::Operation<Variant>("AS_ApplyUpdates", soap::Param<soap::String>("ProviderName"),
                                                  soap::Param<Variant>("Delta"), soap::Param<int>("MaxErrors"),
                                                  soap::Param<Variant>("OwnerData", soap::Required, inOut),
                                                  soap::Param<int>("ErrorCount", soap::Required, out)),
                         soap::Operation<Variant>("AS_GetRecords", soap::Param<soap::String>("ProviderName"),
                                                  soap::Param<int>("Count"), soap::Param<int>("Options"),
                                                  soap::Param<soap::String>("CommandText"),
                                                  soap::Param<Variant>("Params", soap::Required, inOut),
                                                  soap::Param<Variant>("OwnerData", soap::Required, inOut),
                                                  soap::Param<int>("RecsOut", soap::Required, out)),
                         soap::Operation<Variant>("AS_DataRequest", soap::Param<soap::String>("ProviderName"),
                                                  soap::Param<Variant>("Data")),
                         soap::Operation<Variant>("AS_GetProviderNames"),
                         soap::Operation<Variant>("AS_GetParams", soap::Param<soap::String>("ProviderName"),
                                                  soap::Param<Variant>("OwnerData", soap::Required, inOut)),
                         soap::Operation<Variant>("AS_RowRequest", soap::Param<soap::String>("ProviderName"),
                                                  soap::Param<Variant>("Row"), soap::Param<int>("RequestType"),
                                                  soap::Param<Variant>("OwnerData", soap::Required, inOut)),
                         soap::Operation<void>("AS_Execute", soap::Param<soap::String>("ProviderName"),
                                               soap::Param<soap::String>("CommandText"),
                                               soap::Param<Variant>("Params", soap::Required, inOut),
                                               soap::Param<Variant>("OwnerData", soap::Required, inOut)),
                         own...);
}

} // namespace kelda::services
