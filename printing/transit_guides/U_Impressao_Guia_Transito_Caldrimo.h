#pragma once

namespace kelda {

class TF_CertificadoInspecao;
class TQuery;

// Prints the transit guide of the orders selected in the form's order grid on RDprint2: puts them under key
// 0 of KELDA.CLAUSULA_IN, replaces the form's report query with the layout's own statement (one row per
// invoice and product) and opens it. A change of invoice prints the invoice's block and starts a new page.
// Memo1 is the same after the print as before.
void ImprimeGuiaTransitoCaldrimo(TF_CertificadoInspecao& Form);

// Replaces the query's SQL with the layout's report statement (its lines as they are) and opens it.
void ReabreRelatorioCaldrimo(TQuery& Relatorio);

} // namespace kelda
