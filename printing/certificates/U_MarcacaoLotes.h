#pragma once
// The production-batch document marking: the batches (KELDA_PCP.LOTE_ENTRADA) behind what a layout prints
// receive the document's kind and number. Only batches produced under the S.I.F. number of the order's
// issuing company are marked. The blocks run at once; no transaction is started or ended here.

#include <string>

namespace kelda {

class TF_CertificadoInspecao;

// "G" when the form's document kind is the transit guide (item 0 of AdrockRadioGroup1), else "C".
std::string TipoDocumento(const TF_CertificadoInspecao& Form);

// Marks the batches of the order and product of the report query's current row. The tags are the tag
// comments of the block's cursor and update lines ("/*PRG# 8274*/"); empty for none.
void MarcaLotesPedidoProduto(TF_CertificadoInspecao& Form, const std::string& TagSelecao = "/*PRG# 6111*/",
                             const std::string& TagAtualizacao = {});

// Marks the batches of every order under key 0 of KELDA.CLAUSULA_IN with one block.
void MarcaLotesClausulaIn(TF_CertificadoInspecao& Form, const std::string& TagSelecao = {});

} // namespace kelda
