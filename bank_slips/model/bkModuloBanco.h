#pragma once
// The bank-module interface and the registry of module classes. A bank module holds every rule that
// differs from bank to bank; the model never names one: it builds the class name "TbkBanco" + the three-digit
// code, looks the class up and calls the wanted operation. A module keeps no state and lives for one call.

#include <memory>
#include <string>
#include <string_view>

#include "platform/sys/string_list.h"

namespace kelda {

class TbkCobranca;
class TbkTitulo;

// The records of a return file as its reader walks them, by index, each a text of its own: a list in hand,
// or the file itself (TbkCobranca::LerRetorno), whose lines are read from the disk when asked for and never
// held together.
class TbkLinhasRetorno {
public:
  virtual ~TbkLinhasRetorno() = default;
  virtual int Count() const = 0;
  virtual std::string Linha(int AIndice) const = 0;
  std::string operator[](int AIndice) const { return Linha(AIndice); }
};

class TbkLinhasDaLista : public TbkLinhasRetorno {
public:
  explicit TbkLinhasDaLista(const TStringList& ALista) : FLista(ALista) {}
  int Count() const override { return FLista.Count(); }
  std::string Linha(int AIndice) const override { return FLista[AIndice]; }

private:
  const TStringList& FLista;
};

// The operations a module publishes. A module that does not provide one keeps the base version, which
// reports the operation as missing; the caller then raises its own message for a missing operation.
class TbkModuloBanco {
public:
  TbkModuloBanco() = default;
  TbkModuloBanco(const TbkModuloBanco&) = delete;
  TbkModuloBanco& operator=(const TbkModuloBanco&) = delete;
  virtual ~TbkModuloBanco() = default;

  virtual const char* ClassName() const = 0;

  virtual std::string GetNomeBanco() const;
  // The 25 characters of the free field of the bar code.
  virtual std::string GetCampoLivreCodigoBarra(const TbkTitulo& ATitulo) const;
  virtual std::string CalcularDigitoNossoNumero(const TbkTitulo& ATitulo) const;
  // The caller puts its defaults into the five texts; the module writes those it knows.
  virtual void FormatarBoleto(const TbkTitulo& ATitulo, std::string& AAgenciaCodigoCedente, std::string& ANossoNumero,
                              std::string& ACarteira, std::string& AEspecieDocumento, std::string& AUsoBanco) const;
  virtual bool LerRetorno(TbkCobranca& ACobranca, const TStringList& Retorno) const;
  // The same over records read as they are asked for; the modules that read returns take them so, the others
  // get them as a list.
  virtual bool LerRetornoLinhas(TbkCobranca& ACobranca, const TbkLinhasRetorno& Retorno) const;
  virtual bool GerarRemessa(TbkCobranca& ACobranca, TStringList& Remessa) const;

protected:
  // The answers of the modules without file support, with the module's own code unless another is given.
  [[noreturn]] void RemessaIndisponivel(std::string_view ACodigo = {}) const;
  [[noreturn]] void RetornoIndisponivel(std::string_view AArquivo = "retorno", std::string_view ACodigo = {}) const;
  // The three digits after "TbkBanco" in the class name.
  std::string_view CodigoModulo() const;
};

using TbkFabricaModulo = std::unique_ptr<TbkModuloBanco> (*)();

template <class T> std::unique_ptr<TbkModuloBanco> CriarModuloBanco() {
  return std::make_unique<T>();
}

// The registry, filled at load and read afterwards. A name already registered keeps its first class.
void RegistrarClasseBanco(const std::string& ANomeClasse, TbkFabricaModulo AFabrica);
template <class T> void RegistrarClasseBanco() {
  RegistrarClasseBanco(T().ClassName(), &CriarModuloBanco<T>);
}
// Takes a class out again; for callers that add a module of their own for a while.
void RemoverClasseBanco(const std::string& ANomeClasse);
// nullptr when no class has that name.
TbkFabricaModulo EncontrarClasseBanco(std::string_view ANomeClasse);

// The messages a caller raises when the module or the operation is missing; "%s" takes the code.
struct TbkMensagensModulo {
  std::string_view ModuloAusente;
  std::string_view OperacaoAusente;
};

namespace bk_detail {

// Raised by the base versions of the operations, caught by ChamarModuloBanco.
struct OperacaoAusente {
  const TbkModuloBanco* Modulo;
};

// The message with each "%s" replaced, in order, by the given texts.
std::string FormatarMensagem(std::string_view AMensagem, std::string_view ACodigo, std::string_view AOutro = {});
[[noreturn]] void LevantarMensagem(std::string_view AMensagem, std::string_view ACodigo);

} // namespace bk_detail

// The code a title's bar code and messages carry: slips of bank 229 are issued as 237.
std::string CodigoBancoImpresso(std::string_view ACodigo);

// Finds the module of ACodigoClasse (three characters), creates it, calls AChamada with it and frees it.
// A missing module or operation raises the caller's message filled with ACodigoMensagem; what the module
// raises passes unchanged.
template <class F>
decltype(auto) ChamarModuloBanco(std::string_view ACodigoClasse, std::string_view ACodigoMensagem,
                                 const TbkMensagensModulo& AMensagens, F&& AChamada) {
  const TbkFabricaModulo fabrica = EncontrarClasseBanco("TbkBanco" + std::string(ACodigoClasse));
  if (!fabrica)
    bk_detail::LevantarMensagem(AMensagens.ModuloAusente, ACodigoMensagem);
  const std::unique_ptr<TbkModuloBanco> modulo = fabrica();
  try {
    return AChamada(*modulo);
  } catch (const bk_detail::OperacaoAusente& ausente) {
    if (ausente.Modulo != modulo.get())
      throw;
    bk_detail::LevantarMensagem(AMensagens.OperacaoAusente, ACodigoMensagem);
  }
}

} // namespace kelda
