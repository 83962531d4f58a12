// The printing exports: each hands the address of the host's form variable to its layout's routine and
// returns when the routine returns. Nothing is caught: the silent abort and every error reach the host.

#include "host/exports/printing_exports.h"
#include "host/U_Biblioteca.h"
#include "host/exports/kelda.h"
#include "platform/db/dataset.h"
#include "platform/sys/export.h"

#include "printing/U_CertificadoInspecao.h"
#include "printing/U_CertificadoInspecaoAvulsa.h"
#include "printing/certificates/U_ImpressaoCertificadoSanitarioBrenhaus.h"
#include "printing/certificates/U_ImpressaoCertificadoSanitarioOstravel.h"
#include "printing/certificates/U_ImpressaoCertificadoSanitarioQuelmarVaduna.h"
#include "printing/certificates/U_ImpressaoCertificadoSanitarioZembrato.h"
#include "printing/certificates/U_Impressao_Certificado_Sanitario_Avulso_Caldrimo.h"
#include "printing/certificates/U_Impressao_Certificado_Sanitario_Caldrimo.h"
#include "printing/certificates/U_Impressao_Certificado_Sanitario_Dolvera.h"
#include "printing/certificates/U_Impressao_Certificado_Sanitario_Harvoni.h"
#include "printing/certificates/U_Impressao_Certificado_Sanitario_Mirandol.h"
#include "printing/certificates/U_Impressao_Certificado_Sanitario_Quelmar.h"
#include "printing/certificates/U_Impressao_Certificado_Sanitario_Quelmar_Merolva.h"
#include "printing/certificates/U_Impressao_Certificado_Sanitario_Quelmar_Salbrino.h"
#include "printing/certificates/U_Impressao_Certificado_Sanitario_Quisbel.h"
#include "printing/certificates/U_Impressao_Certificado_Sanitario_Renvolt.h"
#include "printing/certificates/U_Impressao_Certificado_Sanitario_Tavrel.h"
#include "printing/certificates/U_Impressao_Certificado_Sanitario_Tavrel_Para.h"
#include "printing/certificates/U_Impressao_Certificado_Sanitario_Tivrano.h"
#include "printing/transit_guides/U_ImpressaoGuiaTransitoBrenhaus.h"
#include "printing/transit_guides/U_ImpressaoGuiaTransitoOstravel.h"
#include "printing/transit_guides/U_ImpressaoGuiaTransitoQuelmarVaduna.h"
#include "printing/transit_guides/U_ImpressaoGuiaTransitoTernil.h"
#include "printing/transit_guides/U_ImpressaoGuiaTransitoTernilNorvada.h"
#include "printing/transit_guides/U_ImpressaoGuiaTransitoTivrano.h"
#include "printing/transit_guides/U_ImpressaoGuiaTransitoZembrato.h"
#include "printing/transit_guides/U_Impressao_Guia_Transito_Avulso_Caldrimo.h"
#include "printing/transit_guides/U_Impressao_Guia_Transito_Caldrimo.h"
#include "printing/transit_guides/U_Impressao_Guia_Transito_Felstona.h"
#include "printing/transit_guides/U_Impressao_Guia_Transito_Lumbeto.h"
#include "printing/transit_guides/U_Impressao_Guia_Transito_Mirandol.h"
#include "printing/transit_guides/U_Impressao_Guia_Transito_MirandolNorte.h"
#include "printing/transit_guides/U_Impressao_Guia_Transito_Quelmar.h"
#include "printing/transit_guides/U_Impressao_Guia_Transito_Quelmar_Salbrino.h"
#include "printing/transit_guides/U_Impressao_Guia_Transito_Renvolt.h"
#include "printing/transit_guides/U_Impressao_Guia_Transito_Tavrel.h"
#include "printing/transit_guides/U_Impressao_Guia_Transito_Tavrel_Para.h"
#include "printing/transit_guides/U_Impressao_Guia_Transito_Tessalca.h"
#include "printing/transit_guides/U_Impressao_Guia_Transito_Vaduna.h"

#include "platform/sys/exceptions.h"

#include <string>

namespace kelda {
namespace {

// The form behind the address of the host's form variable, when it is the one the export prints on. Either
// certificate form is a TF_Print_Form first (their one base), so the variable, whichever of them it holds,
// points at a TF_Print_Form.
template <class Formulario>
Formulario& FormularioDaExportacao(void* variavel, const char* exportacao, const char* classe) {
  // The host passes the address of its own form variable, so the void* is read as a pointer to a
  // TF_Print_Form pointer. This cast only reinterprets the address; the checks below are what
  // catch a wrong argument.
  auto** impressao = static_cast<TF_Print_Form**>(variavel);
  // A null address and a variable that still holds no form get the same error. Both are checked
  // here because the next line dereferences the address twice.
  if (impressao == nullptr || *impressao == nullptr)
    throw EInvalidArgument("Formulário de impressão não informado.");
  // The dynamic type decides. For example, a TF_CertificadoInspecao passed to
  // ex_impressao_guia_transito_avulso_caldrimo, whose table entry names
  // TF_CertificadoInspecaoAvulsa, gives nullptr and is refused below.
  auto* formulario = dynamic_cast<Formulario*>(*impressao);
  // The message names the export, the form class from the table and the class that ClassName
  // reports for the object actually given, so the host can see which form it should have built.
  if (formulario == nullptr)
    throw EInvalidArgument(std::string(exportacao) + " imprime no formulário " + classe + ", não em " +
                           (*impressao)->ClassName() + ".");
  // The form stays the host's: nothing here takes or frees it, and the routine works on it only
  // for the length of the call.
  return *formulario;
}

} // namespace
} // namespace kelda

// Each definition checks the calling thread and the library's start-up before it reads the
// argument, so a refused call never touches the host's form. The form check runs while the
// routine's argument is evaluated, so it comes before the routine starts. The reading turn lasts
// until the routine returns, as it does for Ex_F_OrdemRecebimento.
#define KELDA_DEFINE_PRINTING_EXPORT(Export, Rotina, Formulario)                                                       \
  extern "C" KELDA_EXPORT void Export(void* VariavelFormulario) {                                                      \
    kelda::ExigeLinhaPrincipal(#Export);                                                                               \
    kelda::ExigeBibliotecaIniciada(#Export);                                                                           \
    const kelda::TReadingTurn turn;                                                                                    \
    kelda::Rotina(kelda::FormularioDaExportacao<kelda::Formulario>(VariavelFormulario, #Export, #Formulario));         \
  }

// The expansion uses the same table as the declarations in kelda.h, so a definition's name always
// matches its declaration. Each routine the table names must be declared by one of the headers
// included above, or this line does not compile.
KELDA_PRINTING_EXPORTS(KELDA_DEFINE_PRINTING_EXPORT)
