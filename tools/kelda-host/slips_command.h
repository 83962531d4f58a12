#pragma once
// "kelda-host slips": the bank-slip component's files as a plant uses them. A remittance file written for
// slips given as JSON, or a bank's return file read and written out as the collection component's report.
//
// The JSON is an object with the file's data and the slips, or just the array of slips. Every member is a
// property of the slip model, by its name; an enumeration by the name of its value; a date as "YYYY-MM-DD"
// (with "THH:MM:SS" for the file date); an amount as a number or a text with a dot. "Cedente" beside
// "Titulos" is the issuer of every slip, which a slip's own "Cedente" members complete.
//
//   {"NumeroArquivo": 42, "DataArquivo": "2026-12-16T10:30:00", "LayoutArquivo": "laCNAB240",
//    "Cedente": {"Nome": "Frigorífico", "ContaBancaria": {"Banco": "104", "CodigoAgencia": "1234"}},
//    "Titulos": [{"NossoNumero": "12345678", "DataVencimento": "2026-12-15", "ValorDocumento": 1234.50,
//                 "TipoOcorrencia": "toRemessaRegistrar", "Sacado": {"Nome": "Mercado"}}]}

#include <ostream>
#include <string>

namespace kelda {
class TbkCobranca;
}

namespace kelda::host_tool {

// Fills the component from the JSON text: the file's data and one slip per element of "Titulos". Raises
// Exception naming the member that is not a property or does not hold a value of its kind.
void LerTitulosJSON(const std::string& AJson, TbkCobranca& ACobranca);

// "kelda-host slips --bank N --titles FILE.json --remittance OUT" and
// "kelda-host slips --bank N --return FILE --report OUT.txt". Answers the exit code.
int SlipsMain(int argc, char** argv, std::ostream& out, std::ostream& err);

} // namespace kelda::host_tool
