#pragma once
// The routines of the host's certificate forms that every layout shares: the report's columns and the
// edits typed in their place, the decision on several consignees, the five data blocks printed at the foot of
// a guide or certificate page, and the line-break cleaner. They work on the form the layout was given and
// print on its RDprint1.

#include "platform/sys/export.h"

#include <string>
#include <string_view>

namespace kelda {

class TDataSet;
class TEdit;
class TF_CertificadoInspecao;
class TF_CertificadoInspecaoAvulsa;

// The column of the report query's current row, as text.
std::string Coluna(const TF_CertificadoInspecao& Form, const char* Nome);

// The edit's text as typed when its trimmed text is not empty, else the report column.
std::string EditOuColuna(const TF_CertificadoInspecao& Form, const TEdit* Edit, const char* NomeColuna);

// A weight or quantity formatted by the mask and right-aligned in its field of the given width. A number is
// never cut: one wider than its field refuses the print with EConvertError naming the field, the order (of
// the report row given, or the orders of the print for a total) and the value.
std::string NumeroNoCampo(double Valor, const char* Mascara, int Largura, const char* Campo,
                          const TDataSet* Linha = nullptr);

// The corporate name of company 3, the sender of the plant's own loads (those whose report sender is
// kRemetenteProprio, their shipper kEmbarcadorProprio); empty when the company is not there.
std::string RazaoSocialEmpresa3();
inline constexpr const char* kRemetenteProprio = "DUNMAREL";
inline constexpr const char* kEmbarcadorProprio = "FRIGORIFICO MIRANDOL LTDA";

// True when the installation's "calculo_faturamento" is "METODO_C" (read from the database on every call).
bool MetodoFaturamentoC();

// Refreshes the current (and, under billing method C, previous) consignee and destination from the report
// row and decides Diversos once per print.
void VerificaDiversos(TF_CertificadoInspecao& Form);

// The text with every CR and LF among its first n characters made a blank, n being the length of the text
// trimmed; the text keeps its length.
std::string RemoveQuebrasLinha(std::string_view Texto);
std::string RemoveQuebrasLinha(TF_CertificadoInspecao& Form, std::string_view Texto);
std::string RemoveQuebrasLinha(TF_CertificadoInspecaoAvulsa& Form, std::string_view Texto);

// Piece 1 or 2 of an order's certificate observation as the data blocks print it: 82 characters each,
// trimmed, line breaks made blanks; empty when blank, and the rest is not printed.
std::string ParteObservacaoCertificado(std::string_view Texto, int Parte);

// The data blocks, printed on the current page from the report's current row; every column is shifted by
// the form's DeslocamentoColuna.
KELDA_EXPORT void ImprimeDadosGuia(TF_CertificadoInspecao& Form);
KELDA_EXPORT void ImprimeDadosGuiaRenvolt(TF_CertificadoInspecao& Form);
KELDA_EXPORT void ImprimeDadosGuiaCompacto(TF_CertificadoInspecao& Form);
KELDA_EXPORT void ImprimeDadosGuiaLacre(TF_CertificadoInspecao& Form);
KELDA_EXPORT void ImprimeDadosCertificado(TF_CertificadoInspecao& Form);
// The first line each guide block prints on: the item area of a page ends above it.
int PrimeiraLinhaDadosGuia();
int PrimeiraLinhaDadosGuiaRenvolt();
int PrimeiraLinhaDadosGuiaCompacto();
int PrimeiraLinhaDadosGuiaLacre();

} // namespace kelda
