#pragma once

namespace kelda {

class TF_CertificadoInspecao;

// The certificates of the Caldrimo plant, one per invoice of the orders under key 0, from the layout's own
// report statement (the form's Q_Relatorio is replaced and reopened), with the order's certificate
// observation inside the item area. Prints on RDprint2; writes nothing to the database.
void ImprimeCertificadoSanitarioCaldrimo(TF_CertificadoInspecao& Form);

} // namespace kelda
