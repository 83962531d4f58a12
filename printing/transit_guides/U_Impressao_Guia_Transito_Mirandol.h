#pragma once

#include <string>

namespace kelda {

class TF_CertificadoInspecao;
class TQuery;

// Prints the transit guide of the orders under key 0 on the form's RDprint2, from the layout's own report
// statement (the form's Q_Relatorio is replaced and reopened). Writes nothing to the database.
void ImprimeGuiaTransitoMirandol(TF_CertificadoInspecao& Form);

// Closes the query, replaces its SQL with the layout's report statement (one line) and opens it.
void ReabreRelatorioMirandol(TQuery& Relatorio);

} // namespace kelda
