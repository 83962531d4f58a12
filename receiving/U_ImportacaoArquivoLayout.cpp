// The layouts a user defines (JSON, semicolon and spreadsheet, comma, fixed positions).
#include "platform/sys/exceptions.h"
#include "receiving/U_OrdemRecebimentoImportarProdutoDetalhe.h"

namespace kelda {

void TF_OrdemRecebimentoImportarProdutoDetalhe::ImportaArquivoLayout(const std::string&, int, int) {
  // Refused before the frame starts: the record keeps its status and nothing is read.
  throw Exception("ATENÇÃO! A leitura de arquivos por layouts definidos pelo usuário ainda não está disponível. "
                  "Utilize um dos layouts internos.");
}

} // namespace kelda
