#pragma once

namespace kelda {

class TF_CertificadoInspecao;

// The certificate of the Mirandol plant: every row of the report query as the host prepared it, in one list,
// the memo's body observation after the last item. Prints on RDprint2; writes nothing to the database.
void ImprimeCertificadoSanitarioMirandol(TF_CertificadoInspecao& Form);

// The certificates of the Mirandol north plant: key 0 rebuilt from the orders selected in DBGrid2, the
// layout's own report statement, one certificate per invoice, the memo's body observation after the last
// item. Prints on RDprint2.
void ImprimeCertificadoSanitarioMirandolNorte(TF_CertificadoInspecao& Form);

} // namespace kelda
