#pragma once
// Free routines that reach the database with one statement each: configuration, lookups by key, sequences,
// the server's clock, the current company, the key-list table KELDA.CLAUSULA_IN and the optional SQL
// blocks. Each one runs a short-lived query on the alias "Data_Base" and keeps nothing between calls.

#include "platform/classes/owned.h"
#include "platform/db/params.h"
#include "platform/sys/datetime.h"
#include "platform/sys/export.h"
#include "platform/sys/variant.h"

#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kelda {

class TDataSet;
class TPicture;
class TQuery;

// The alias every library query names.
inline constexpr const char* AliasBanco = "Data_Base";

// A query on the library's alias with the statement's lines, not yet open; freed when the holder lets go.
// Every short-lived query of the library is made here.
KELDA_EXPORT Owned<TQuery> NovaConsulta(std::initializer_list<std::string_view> linhas = {});
KELDA_EXPORT Owned<TQuery> NovaConsulta(std::span<const char* const> linhas);

Variant LeConfiguracao(const std::string& coluna);
Variant BuscaValor(const std::string& tabela, const std::string& coluna, const std::string& colunaChave,
                   const std::string& condicao, const Variant& valorChave);
// One input-output parameter per column of the row found, its value as text; nullptr when no row.
std::unique_ptr<TParams> BuscaRegistro(const std::string& tabela, const std::string& colunas,
                                       const std::string& colunaChave, const std::string& condicao,
                                       const Variant& valorChave);
double ProximoSequencial(const std::string& sequencia);
TDateTime DataHoraServidor();
Variant EmpresaAtual();
// Whether the ERP lets the user work in the company (kelda.permissao_empresa), asked at each call: a right
// revoked since a list was read counts. No company is none the user may work in.
bool EmpresaPermitida(const Variant& empresa);
std::string UsuarioBanco();
std::string NomeRazaoEmpresa(double codigoEmpresa);
// The current company's logo; nullptr when there is none or anything fails.
std::unique_ptr<TPicture> LogotipoEmpresa();
int EntidadeAtiva(double idEntidade);

void LimpaClausulaIn(int chave);
void InsereClausulaIn(int chave, const Variant& valor);

bool RegistroAlterado(const TDataSet* query);
// True while the dataset is being edited or inserted into; false for none.
bool EmEdicao(const TDataSet* tabela);
std::string SubstituiTexto(const std::string& texto, const std::string& procurado, const std::string& substituto);
std::string JuntaLinhas(const std::string& texto);
std::string FormataCnpj(std::string& texto);
Variant IIf(const Variant& condicao, const Variant& verdadeiro, const Variant& falso);
std::string NomeTerminal();

// Every parameter of the name (in any case) takes the value: a name used twice in a text is two parameters.
void DefineParametro(TQuery& query, const std::string& nome, const Variant& valor);

// Switches the named optional blocks of the query's SQL on (true) or off (false).
void AlternaBlocosSql(TQuery& query, const std::vector<std::string>& blocos, bool ativar);
// The same rewrite on a text.
std::string AlternaBlocosTexto(std::string texto, const std::vector<std::string>& blocos, bool ativar);

std::string ConfereChaveAcessoNFe(const std::string& chave, int estado, const std::string& emitente, TDateTime emissao,
                                  int modelo, int serie, int numero, const std::string& alternativo);

} // namespace kelda
