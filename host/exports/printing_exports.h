#pragma once
// The printing exports of libkelda.so: one line per export, with the export's name, the layout routine it
// calls and the kind of host form whose variable's address it is given. The library defines each export
// from this table (C linkage, the exact name); the host stand-in lists and calls them by the same names.
//
// A line is X(export, routine, form class). A layout joins the table with its routine; the routine's header
// goes in printing_exports.cpp.

#define KELDA_PRINTING_EXPORTS(X)                                                                                      \
  X(ex_impressao_certificado_sanitario_quelmar, ImprimeCertificadoSanitarioQuelmar, TF_CertificadoInspecao)            \
  X(ex_impressao_certificado_sanitario_quelmar_salbrino, ImprimeCertificadoSanitarioQuelmarSalbrino,                   \
    TF_CertificadoInspecao)                                                                                            \
  X(ex_ImpressaoCertificadoSanitarioQuelmarVaduna, ImprimeCertificadoSanitarioQuelmarVaduna, TF_CertificadoInspecao)   \
  X(ex_impressao_certificado_sanitario_quelmar_merolva, ImprimeCertificadoSanitarioQuelmarMerolva,                     \
    TF_CertificadoInspecao)                                                                                            \
  X(ex_impressao_certificado_sanitario_dolvera, ImprimeCertificadoSanitarioDolvera, TF_CertificadoInspecao)            \
  X(ex_impressao_certificado_sanitario_quisbel, ImprimeCertificadoSanitarioQuisbel, TF_CertificadoInspecao)            \
  X(ex_impressao_certificado_sanitario_tivrano, ImprimeCertificadoSanitarioTivrano, TF_CertificadoInspecao)            \
  X(ex_impressao_certificado_sanitario_zembrato, ImprimeCertificadoSanitarioZembrato, TF_CertificadoInspecao)          \
  X(ex_impressao_certificado_sanitario_ostravel, ImprimeCertificadoSanitarioOstravel, TF_CertificadoInspecao)          \
  X(ex_impressao_certificado_sanitario_brenhaus, ImprimeCertificadoSanitarioBrenhaus, TF_CertificadoInspecao)          \
  X(ex_impressao_certificado_sanitario_renvolt, ImprimeCertificadoSanitarioRenvolt, TF_CertificadoInspecao)            \
  X(ex_impressao_guia_transito_quelmar, ImprimeGuiaTransitoQuelmar, TF_CertificadoInspecao)                            \
  X(ex_impressao_guia_transito_quelmar_salbrino, ImprimeGuiaTransitoQuelmarSalbrino, TF_CertificadoInspecao)           \
  X(ex_ImpressaoGuiaTransitoQuelmarVaduna, ImprimeGuiaTransitoQuelmarVaduna, TF_CertificadoInspecao)                   \
  X(ex_impressao_guia_transito_felstona, ImprimeGuiaTransitoFelstona, TF_CertificadoInspecao)                          \
  X(ex_impressao_guia_transito_mirandol, ImprimeGuiaTransitoMirandol, TF_CertificadoInspecao)                          \
  X(ex_impressao_guia_transito_tessalca, ImprimeGuiaTransitoTessalca, TF_CertificadoInspecao)                          \
  X(ex_impressao_guia_transito_mirandolnorte, ImprimeGuiaTransitoMirandolNorte, TF_CertificadoInspecao)                \
  X(ex_ImpressaoGuiaTransitoTivrano, ImprimeGuiaTransitoTivrano, TF_CertificadoInspecao)                               \
  X(ex_impressao_guia_transito_caldrimorimo, ImprimeGuiaTransitoCaldrimo, TF_CertificadoInspecao)                      \
  X(ex_impressao_guia_transito_avulso_caldrimo, ImprimeGuiaTransitoAvulsoCaldrimo, TF_CertificadoInspecaoAvulsa)
