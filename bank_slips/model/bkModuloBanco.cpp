/*
 * Holds the base behaviour of bank modules, the registry of module factories by class name, and
 * the formatting of the messages a module or its caller raises. Each operation a module does not
 * override throws OperacaoAusente carrying the module's own address, which ChamarModuloBanco turns
 * into its caller's message. The registry maps class names to factory functions and is filled by
 * RegistrarClasseBanco.
 */
#include "bank_slips/model/bkModuloBanco.h"

#include <map>

#include "platform/sys/exceptions.h"

namespace kelda {

namespace {

// A function-local static is built on first use, so registration that runs during loading finds
// the map ready; std::less<> lets EncontrarClasseBanco search with a string_view without building
// a string.
std::map<std::string, TbkFabricaModulo, std::less<>>& Registro() {
  static std::map<std::string, TbkFabricaModulo, std::less<>> registro;
  return registro;
}

} // namespace

namespace bk_detail {

// The first "%s" takes ACodigo and each later one AOutro; a "%" not followed by "s" is copied.
// Example: "banco %s - %s" with "341" and "Itau" gives "banco 341 - Itau".
std::string FormatarMensagem(std::string_view AMensagem, std::string_view ACodigo, std::string_view AOutro) {
  std::string resultado;
  resultado.reserve(AMensagem.size() + ACodigo.size() + AOutro.size());
  int argumento = 0;
  for (std::size_t i = 0; i < AMensagem.size(); ++i) {
    if (AMensagem[i] == '%' && i + 1 < AMensagem.size() && AMensagem[i + 1] == 's') {
      resultado += argumento++ == 0 ? ACodigo : AOutro;
      ++i;
    } else {
      resultado += AMensagem[i];
    }
  }
  return resultado;
}

void LevantarMensagem(std::string_view AMensagem, std::string_view ACodigo) {
  throw Exception(FormatarMensagem(AMensagem, ACodigo));
}

} // namespace bk_detail

std::string TbkModuloBanco::GetNomeBanco() const {
  // Carrying this lets ChamarModuloBanco rethrow a missing operation raised by some other module
  // instead of reporting it as its own.
  throw bk_detail::OperacaoAusente{this};
}

std::string TbkModuloBanco::GetCampoLivreCodigoBarra(const TbkTitulo&) const {
  throw bk_detail::OperacaoAusente{this};
}

std::string TbkModuloBanco::CalcularDigitoNossoNumero(const TbkTitulo&) const {
  throw bk_detail::OperacaoAusente{this};
}

void TbkModuloBanco::FormatarBoleto(const TbkTitulo&, std::string&, std::string&, std::string&, std::string&,
                                    std::string&) const {
  throw bk_detail::OperacaoAusente{this};
}

bool TbkModuloBanco::LerRetorno(TbkCobranca&, const TStringList&) const {
  throw bk_detail::OperacaoAusente{this};
}

// The records are copied into a list, so a module that overrides only LerRetorno also serves this
// entry point.
bool TbkModuloBanco::LerRetornoLinhas(TbkCobranca& ACobranca, const TbkLinhasRetorno& Retorno) const {
  TStringList lista;
  for (int i = 0; i < Retorno.Count(); ++i)
    lista.Add(Retorno[i]);
  return LerRetorno(ACobranca, lista);
}

bool TbkModuloBanco::GerarRemessa(TbkCobranca&, TStringList&) const {
  throw bk_detail::OperacaoAusente{this};
}

// "TbkBanco" is 8 characters, so "TbkBanco341" gives "341"; a name of 8 characters or fewer gives
// an empty view.
std::string_view TbkModuloBanco::CodigoModulo() const {
  const std::string_view nome = ClassName();
  return nome.size() > 8 ? nome.substr(8) : std::string_view();
}

void TbkModuloBanco::RemessaIndisponivel(std::string_view ACodigo) const {
  throw Exception(bk_detail::FormatarMensagem("Geração de arquivo remessa não está disponível para o banco %s - %s",
                                              ACodigo.empty() ? CodigoModulo() : ACodigo, GetNomeBanco()));
}

void TbkModuloBanco::RetornoIndisponivel(std::string_view AArquivo, std::string_view ACodigo) const {
  throw Exception(bk_detail::FormatarMensagem("Processamento de arquivo " + std::string(AArquivo) +
                                                  " não está disponível para o banco %s - %s",
                                              ACodigo.empty() ? CodigoModulo() : ACodigo, GetNomeBanco()));
}

void RegistrarClasseBanco(const std::string& ANomeClasse, TbkFabricaModulo AFabrica) {
  Registro().emplace(ANomeClasse, AFabrica);
}

void RemoverClasseBanco(const std::string& ANomeClasse) {
  Registro().erase(ANomeClasse);
}

TbkFabricaModulo EncontrarClasseBanco(std::string_view ANomeClasse) {
  const auto& registro = Registro();
  const auto it = registro.find(ANomeClasse);
  return it == registro.end() ? nullptr : it->second;
}

std::string CodigoBancoImpresso(std::string_view ACodigo) {
  return ACodigo == "229" ? std::string("237") : std::string(ACodigo);
}

} // namespace kelda
