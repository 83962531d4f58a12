#pragma once

namespace kelda {

class TF_CertificadoInspecaoAvulsa;

// Prints the standalone transit guide of the form's typed items on its RDprint1: items, the observation of
// its memo in lines of 126 characters, rows of "X" down to the end of the observation area, and the typed
// document data in every page's footer. Changes no control of the form and writes nothing to the database.
void ImprimeGuiaTransitoAvulsoCaldrimo(TF_CertificadoInspecaoAvulsa& Form);

} // namespace kelda
