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
  X(ex_impressao_certificado_sanitario_caldrimo, ImprimeCertificadoSanitarioCaldrimo, TF_CertificadoInspecao)          \
  X(ex_impressao_certificado_sanitario_mirandolnorte, ImprimeCertificadoSanitarioMirandolNorte,                        \
    TF_CertificadoInspecao)                                                                                            \
  X(ex_impressao_certificado_sanitario_mirandol, ImprimeCertificadoSanitarioMirandol, TF_CertificadoInspecao)          \
  X(ex_impressao_certificado_sanitario_avulso_caldrimo, ImprimeCertificadoSanitarioAvulsoCaldrimo,                     \
    TF_CertificadoInspecaoAvulsa)                                                                                      \
  X(ex_impressao_certificado_sanitario_tavrel, ImprimeCertificadoSanitarioTavrel, TF_CertificadoInspecao)              \
  X(ex_impressao_certificado_sanitario_tavrel_para, ImprimeCertificadoSanitarioTavrelPara, TF_CertificadoInspecao)     \
  X(ex_impressao_certificado_sanitario_harvoni, ImprimeCertificadoSanitarioHarvoni, TF_CertificadoInspecao)            \
  X(ex_impressao_guia_transito_quelmar, ImprimeGuiaTransitoQuelmar, TF_CertificadoInspecao)                            \
  X(ex_impressao_guia_transito_quelmar_salbrino, ImprimeGuiaTransitoQuelmarSalbrino, TF_CertificadoInspecao)           \
  X(ex_ImpressaoGuiaTransitoQuelmarVaduna, ImprimeGuiaTransitoQuelmarVaduna, TF_CertificadoInspecao)                   \
  X(ex_impressao_guia_transito_felstona, ImprimeGuiaTransitoFelstona, TF_CertificadoInspecao)                          \
  X(ex_impressao_guia_transito_mirandol, ImprimeGuiaTransitoMirandol, TF_CertificadoInspecao)                          \
  X(ex_ImpressaoGuiaTransitoTernil, ImprimeGuiaTransitoTernil, TF_CertificadoInspecao)                                 \
  X(ex_impressao_guia_transito_ternil_norvada, ImprimeGuiaTransitoTernilNorvada, TF_CertificadoInspecao)               \
  X(ex_impressao_guia_transito_vaduna, ImprimeGuiaTransitoVaduna, TF_CertificadoInspecao)                              \
  X(ex_impressao_guia_transito_renvolt, ImprimeGuiaTransitoRenvolt, TF_CertificadoInspecao)                            \
  X(ex_impressao_guia_transito_zembrato, ImprimeGuiaTransitoZembrato, TF_CertificadoInspecao)                          \
  X(ex_impressao_guia_transito_ostravel, ImprimeGuiaTransitoOstravel, TF_CertificadoInspecao)                          \
  X(ex_impressao_guia_transito_brenhaus, ImprimeGuiaTransitoBrenhaus, TF_CertificadoInspecao)                          \
  X(ex_impressao_guia_transito_tavrel, ImprimeGuiaTransitoTavrel, TF_CertificadoInspecao)                              \
  X(ex_impressao_guia_transito_tavrel_para, ImprimeGuiaTransitoTavrelPara, TF_CertificadoInspecao)                     \
  X(ex_impressao_guia_transito_lumbeto, ImprimeGuiaTransitoLumbeto, TF_CertificadoInspecao)                            \
  X(ex_impressao_guia_transito_tessalca, ImprimeGuiaTransitoTessalca, TF_CertificadoInspecao)                          \
  X(ex_impressao_guia_transito_mirandolnorte, ImprimeGuiaTransitoMirandolNorte, TF_CertificadoInspecao)                \
  X(ex_ImpressaoGuiaTransitoTivrano, ImprimeGuiaTransitoTivrano, TF_CertificadoInspecao)                               \
  X(ex_impressao_guia_transito_caldrimorimo, ImprimeGuiaTransitoCaldrimo, TF_CertificadoInspecao)                      \
  X(ex_impressao_guia_transito_avulso_caldrimo, ImprimeGuiaTransitoAvulsoCaldrimo, TF_CertificadoInspecaoAvulsa)
