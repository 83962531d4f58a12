#pragma once
// The traced-items spreadsheet of a slaughter-traceability order: a title row of thirteen fixed titles and one
// row per carcass piece. The lookups below turn the sheet's descriptions into the registers' keys; the import
// itself is the traceability tab's Btn_ImportaExcelClick.

#include "platform/sys/variant.h"

#include <array>
#include <string>

namespace kelda {

// The titles of row 1, in column order.
inline constexpr std::array<const char*, 13> TitulosPlanilhaRastreados = {"SEQUENCIA",
                                                                          "BANDA",
                                                                          "PRODUTO",
                                                                          "SIF",
                                                                          "DATA ABATE",
                                                                          "Espécie",
                                                                          "IDADE",
                                                                          "PH",
                                                                          "Raça",
                                                                          "SEXO",
                                                                          "DIA",
                                                                          "Maturação",
                                                                          "Desclassificação Manual"};

// The setting that names the spreadsheet software the workstation drives: "Excel" (the default), "OpenOffice", or
// "NENHUM" when none is installed.
inline constexpr const char* ConfiguracaoSoftwarePlanilha = "KELDA_SOFTWARE_PLANILHA";

bool PossuiItensImportados(const Variant& IdRecepcaoProduto);
void ExcluiItensImportados(const Variant& IdRecepcaoProduto);
bool SequenciaJaImportada(const Variant& Sequencia, const Variant& IdRecepcaoProduto);
// 0 (or empty) when nothing matches.
double RetornaSequencialProduto(const std::string& Codigo);
double RetornaIdEspecie(const std::string& Descricao);
double RetornaIdIdade(const std::string& Descricao);
double RetornaIdRaca(const std::string& Descricao);
std::string RetornaSiglaDesclassificacao(const std::string& Descricao);
// The file's bytes, the database user and the server's time on the order's header.
void GravaArquivoRastreados(const std::string& Arquivo, const Variant& IdRecepcaoProduto);

} // namespace kelda
