#pragma once
// The product check of the layouts that print only invoiced products: the distinct edibility flags of the
// invoiced products of one order, or of all orders of the print (key 0 of KELDA.CLAUSULA_IN). Without any
// product the user is told "Não há produtos para imprimir!" and the print ends with the silent abort.

#include "platform/sys/export.h"

#include <string>

namespace kelda {

class TF_CertificadoInspecao;

// The COMESTIVEL flag of the first row found for the order of the report query's current row (the query is
// not moved). Tag: the statement's tag comment ("/*PRG# 8273*/"), placed after SELECT; empty for none.
int VerificaProdutosPedido(TF_CertificadoInspecao& Form, const std::string& Tag = {});

// The same over all orders of key 0; the statement's tag is "/*PRG#8641*/" unless a layout gives its own.
KELDA_EXPORT int VerificaProdutosClausulaIn(const std::string& Tag = "/*PRG#8641*/");

} // namespace kelda
