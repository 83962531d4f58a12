/*
 * Explicitly instantiates the twelve DataContract specialisations that CargasReferencias.h
 * declares extern. The two extra headers are included before the instantiations because an
 * explicit instantiation defines every member of the class. Any type those members use must
 * therefore be complete at this point.
 */
#include "services/cargo/CargasReferencias.h"

#include "services/cargo/CargasProdutoOperacao.h"
#include "services/cargo/CargasVeiculoMotorista.h"

namespace kelda::soap {
template class DataContract<services::InformacoesAdicionais, services::InformacoesAdicionaisContract>;
template class DataContract<services::TipoDT, services::TipoDTContract>;
template class DataContract<services::UnidadeNegocio, services::UnidadeNegocioContract>;
template class DataContract<services::TipoPercurso, services::TipoPercursoContract>;
template class DataContract<services::MesoRegiao, services::MesoRegiaoContract>;
template class DataContract<services::Certificado, services::CertificadoContract>;
template class DataContract<services::Banco, services::BancoContract>;
template class DataContract<services::GrupoPessoa, services::GrupoPessoaContract>;
template class DataContract<services::Embarcador::Financeiro::CentroResultado,
                            services::Embarcador::Financeiro::CentroResultadoContract>;
template class DataContract<services::PlanoDeConta, services::PlanoDeContaContract>;
template class DataContract<services::Justificativa, services::JustificativaContract>;
template class DataContract<services::Embarcador::Documentos::Protocolos,
                            services::Embarcador::Documentos::ProtocolosContract>;
} // namespace kelda::soap
