// The collection component's file operations: the remittance written and the return read through the bank's
// module, which alone knows the records.

#include <filesystem>

#include "bank_slips/model/bkCobranca.h"
#include "bank_slips/model/bkModuloBanco.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/strutils.h"

namespace kelda {

namespace {

constexpr TbkMensagensModulo kMensagensRemessa{
    "Processamento de arquivos remessa / retorno para o banco %s não está disponível",
    "A geração de arquivo remessa para o banco %s não está disponível"};
constexpr TbkMensagensModulo kMensagensRetorno{
    "Processamento de arquivos remessa / retorno para o banco %s não está disponível",
    "O processamento de arquivo retorno do banco %s não está disponível"};

[[noreturn]] void NaoEhRetorno(const std::string& ANomeArquivo, std::string_view ALayout) {
  throw Exception(ANomeArquivo + " não é um arquivo de retorno de cobrança com layout " + std::string(ALayout));
}

// A download often ends with an empty line: it is a line end, not a record.
void SemLinhasVaziasNoFim(TStringList& ARetorno) {
  while (ARetorno.Count() > 0 && ARetorno[ARetorno.Count() - 1].empty())
    ARetorno.Delete(ARetorno.Count() - 1);
}

} // namespace

bool TbkCobranca::GerarRemessa() {
  if (FTitulos.Count() == 0)
    throw Exception("Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia");
  TStringList remessa;
  if (TipoMovimento != tmRemessa && TipoMovimento != tmRemessaTeste)
    TipoMovimento = tmRemessa;
  // Only the first title chooses the module; the writers refuse titles of any other bank.
  const std::string codigo = AjustarTexto(FTitulos.Items(0).Cedente.ContaBancaria.Banco.Codigo(), 3);
  const bool gerou = ChamarModuloBanco(codigo, codigo, kMensagensRemessa, [&](const TbkModuloBanco& modulo) {
    return modulo.GerarRemessa(*this, remessa);
  });
  if (gerou)
    remessa.SaveToFile(NomeArquivo);
  return gerou;
}

bool TbkCobranca::LerRetorno() {
  FTitulos.Clear();
  if (!std::filesystem::is_regular_file(NomeArquivo))
    throw Exception("O arquivo " + NomeArquivo + " não foi localizado");
  TStringList retorno;
  retorno.LoadFromFile(NomeArquivo);
  SemLinhasVaziasNoFim(retorno);
  if (retorno.Count() < 3)
    return false;

  const std::string& primeira = retorno[0];
  std::string codigo;
  switch (Length(primeira)) {
  case 240:
    LayoutArquivo = laCNAB240;
    if (Copy(primeira, 143, 1) != "2")
      NaoEhRetorno(NomeArquivo, "CNAB240");
    codigo = Copy(primeira, 1, 3);
    break;
  case 400:
    LayoutArquivo = laCNAB400;
    if (Copy(primeira, 1, 19) != "02RETORNO01COBRANCA")
      NaoEhRetorno(NomeArquivo, "CNAB400");
    codigo = Copy(primeira, 77, 3);
    break;
  default:
    LayoutArquivo = laOutro;
    NaoEhRetorno(NomeArquivo, "CNAB240 ou CNAB400");
  }
  TipoMovimento = tmRetorno;
  return ChamarModuloBanco(codigo, codigo, kMensagensRetorno,
                           [&](const TbkModuloBanco& modulo) { return modulo.LerRetorno(*this, retorno); });
}

} // namespace kelda
