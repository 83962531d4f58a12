/*
 * Provides database and text helpers for the forms. Each query-backed function builds its own
 * query on AliasBanco from SQL lines, binds parameters, opens or executes it, and releases it on
 * return. They read single values, a whole row, sequences and session facts such as server date,
 * company and user, and they maintain CLAUSULA_IN rows. The text helpers replace, join lines,
 * format a CNPJ, pick the terminal name, switch commented SQL blocks on and off, and check an NF-e
 * access key against the typed note data. Database errors propagate, except in the sequence and
 * logo readers.
 */
#include "framework/U_RotinasBanco.h"

#include "framework/U_RotinasTexto.h"
#include "platform/db/dataset.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/format.h"
#include "platform/sys/strutils.h"
#include "platform/sys/system.h"
#include "platform/vcl/graphics.h"

namespace kelda {
namespace {

// Each element becomes one SQL line, in order; the query is returned unopened.
template <class Linhas> Owned<TQuery> ConsultaComLinhas(const Linhas& linhas) {
  auto query = MakeOwned<TQuery>(nullptr);
  query->SetDatabaseName(AliasBanco);
  for (const auto& linha : linhas)
    query->SQL()->Add(std::string(linha));
  return query;
}

// The first column of the first row; Null when there is none.
Variant PrimeiroValor(TQuery& query) {
  query.Open();
  if (query.IsEmpty())
    return Variant::Null();
  return query.Fields(0)->Value();
}

// Table, columns, key column and condition are pasted into the text and only the key value is
// bound as :1. For example, ("EMPRESA", "NOME", "CODIGO", "ATIVA = 1") gives "SELECT NOME FROM
// EMPRESA WHERE CODIGO = :1" followed by "AND (ATIVA = 1)".
Owned<TQuery> QueryPorChave(const std::string& tabela, const std::string& colunas, const std::string& colunaChave,
                            const std::string& condicao) {
  auto query = NovaConsulta({"SELECT " + colunas + " FROM " + tabela + " WHERE " + colunaChave + " = :1"});
  if (!condicao.empty())
    query->SQL()->Add("AND (" + condicao + ")");
  return query;
}

// True only for non-empty text of ASCII digits; it guards the StrToInt calls on the key's series.
bool ApenasDigitos(std::string_view texto) {
  for (char c : texto)
    if (c < '0' || c > '9')
      return false;
  return !texto.empty();
}

} // namespace

Owned<TQuery> NovaConsulta(std::initializer_list<std::string_view> linhas) {
  return ConsultaComLinhas(linhas);
}

Owned<TQuery> NovaConsulta(std::span<const char* const> linhas) {
  return ConsultaComLinhas(linhas);
}

Variant LeConfiguracao(const std::string& coluna) {
  // Reads the column from the configuration table's first row, or Null if the table is empty.
  auto query = NovaConsulta({"SELECT " + coluna + " FROM KELDA.CONFIG_KELDA"});
  return PrimeiroValor(*query);
}

Variant BuscaValor(const std::string& tabela, const std::string& coluna, const std::string& colunaChave,
                   const std::string& condicao, const Variant& valorChave) {
  auto query = QueryPorChave(tabela, coluna, colunaChave, condicao);
  // A number goes as a number: its text has the decimal comma, which the database does not read as one.
  if (valorChave.IsNumeric())
    query->ParamByName("1")->SetValue(valorChave);
  else
    query->ParamByName("1")->SetAsString(valorChave.AsString());
  return PrimeiroValor(*query);
}

std::unique_ptr<TParams> BuscaRegistro(const std::string& tabela, const std::string& colunas,
                                       const std::string& colunaChave, const std::string& condicao,
                                       const Variant& valorChave) {
  auto query = QueryPorChave(tabela, colunas, colunaChave, condicao);
  query->ParamByName("1")->SetValue(valorChave);
  query->Open();
  if (query->IsEmpty())
    return nullptr;
  auto registro = std::make_unique<TParams>();
  for (int i = 0; i < query->FieldCount(); ++i) {
    const TField* campo = query->Fields(i);
    // One parameter per column, with the field's name and type. The value is set as text, with
    // null as an empty string, and the type is then set back to the field's.
    TParam* parametro = registro->CreateParam(campo->DataType(), campo->FieldName(), ptInputOutput);
    parametro->SetAsString(campo->IsNull() ? std::string() : campo->AsString());
    parametro->SetDataType(campo->DataType());
  }
  return registro;
}

double ProximoSequencial(const std::string& sequencia) {
  const std::string nome = Trim(sequencia);
  // The name is trimmed before it is pasted in, so spaces around it are harmless.
  auto query = NovaConsulta({"SELECT " + nome + ".NEXTVAL SEQUENCIAL FROM DUAL"});
  try {
    query->Open();
  } catch (const EDatabaseError& e) {
    // Only a missing sequence is reported by name; a lost connection or a missing right keeps its own text.
    if (e.Message.find("ORA-02289") != std::string::npos)
      throw Exception("Sequence " + nome + " não existe!");
    throw;
  }
  return query->FieldByName("SEQUENCIAL")->AsFloat();
}

TDateTime DataHoraServidor() {
  auto query = NovaConsulta({"SELECT SYSDATE \"Data\" FROM DUAL"});
  query->Open();
  return query->FieldByName("Data")->AsDateTime();
}

Variant EmpresaAtual() {
  auto query = NovaConsulta({"select KELDA.PKG_KELDA.Get_Empresa EMPRESA from dual"});
  query->Open();
  const TField* empresa = query->FieldByName("EMPRESA");
  // Null when the package returns null; otherwise the company code as an integer.
  return empresa->IsNull() ? Variant::Null() : Variant(empresa->AsInteger());
}

bool EmpresaPermitida(const Variant& empresa) {
  // Null or empty returns false without querying; access holds only when the function returns
  // exactly 1.
  if (empresa.IsNullOrEmpty())
    return false;
  auto query = NovaConsulta({"select KELDA.PERMISSAO_EMPRESA(:empresa) PERMITIDA from dual"});
  query->ParamByName("empresa")->SetValue(empresa);
  query->Open();
  return query->FieldByName("PERMITIDA")->AsInteger() == 1;
}

std::string UsuarioBanco() {
  auto query = NovaConsulta({"select user \"USER\" from dual"});
  query->Open();
  return query->FieldByName("USER")->AsString();
}

std::string NomeRazaoEmpresa(double codigoEmpresa) {
  // Zero or negative codes mean all companies; an unknown code gives an empty name.
  if (codigoEmpresa <= 0)
    return "<Todas>";
  auto query = NovaConsulta({"select RAZAO_SOCIAL NOME from KELDA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"});
  query->ParamByName("empresa")->SetAsFloat(codigoEmpresa);
  query->Open();
  if (query->IsEmpty())
    return {};
  return UpperCase(query->FieldByName("NOME")->AsString());
}

std::unique_ptr<TPicture> LogotipoEmpresa() {
  try {
    auto query =
        NovaConsulta({"SELECT LOGOTIPO FROM KELDA_FIS.EMPRESA", " WHERE CODIGO_EMPRESA = KELDA.PKG_KELDA.GET_EMPRESA"});
    query->Open();
    if (query->IsEmpty() || query->FieldByName("LOGOTIPO")->IsNull())
      return nullptr;
    auto logotipo = std::make_unique<TPicture>();
    // The blob's bytes come through AsString and are loaded as image data.
    logotipo->LoadFromData(query->FieldByName("LOGOTIPO")->AsString());
    return logotipo;
  } catch (...) {
    // A report without its logo still prints.
    return nullptr;
  }
}

int EntidadeAtiva(double idEntidade) {
  auto query = NovaConsulta({" select ativa ", "   from kelda_ven.entidade ", "  where id_entidade = :id_entidade "});
  query->ParamByName("id_entidade")->SetAsFloat(idEntidade);
  query->Open();
  // A missing entity and a null flag both give 0.
  if (query->IsEmpty() || query->FieldByName("ativa")->IsNull())
    return 0;
  return query->FieldByName("ativa")->AsInteger();
}

void LimpaClausulaIn(int chave) {
  // Removes every row under the key; InsereClausulaIn then adds rows one at a time.
  auto query = NovaConsulta({"DELETE KELDA.CLAUSULA_IN WHERE CHAVE = :Chave"});
  query->ParamByName("Chave")->SetAsInteger(chave);
  query->ExecSQL();
}

void InsereClausulaIn(int chave, const Variant& valor) {
  std::string coluna;
  // The Variant type picks the target column: integer, double or currency go to NUMERO, date to
  // DATA, string to CARACTER. Any other type throws before a query is built.
  switch (valor.Type()) {
  case varInteger:
  case varDouble:
  case varCurrency:
    coluna = "NUMERO ) ";
    break;
  case varDate:
    coluna = "DATA )";
    break;
  case varString:
    coluna = "CARACTER ) ";
    break;
  default:
    throw Exception("Tipo de dado inválido!");
  }
  auto query = NovaConsulta({"INSERT INTO KELDA.CLAUSULA_IN ( CHAVE , ", coluna, "VALUES ( :CHAVE , :DADOS )"});
  query->ParamByName("CHAVE")->SetAsInteger(chave);
  // Numbers go as numbers (their text has the decimal comma); the database turns the other texts into the
  // column's type, dates as "dd/mm/yyyy".
  if (valor.IsNumeric())
    query->ParamByName("DADOS")->SetValue(valor);
  else
    query->ParamByName("DADOS")->SetAsString(valor.Type() == varDate ? FormatDateTime("dd/mm/yyyy", valor.AsDateTime())
                                                                     : valor.AsString());
  query->ExecSQL();
}

bool EmEdicao(const TDataSet* tabela) {
  return tabela != nullptr && (tabela->State() == dsEdit || tabela->State() == dsInsert);
}

// Blob fields count only through Modified. In edit, other fields are compared as text with their
// old values; in insert, any non-null field counts. In any other state only a modified blob makes
// this true.
bool RegistroAlterado(const TDataSet* query) {
  if (query == nullptr || !query->Active() || query->IsEmpty())
    return false;
  const TDataSetState estado = query->State();
  for (int i = 0; i < query->FieldCount(); ++i) {
    const TField* campo = query->Fields(i);
    if (const auto* blob = dynamic_cast<const TBlobField*>(campo)) {
      if (blob->Modified())
        return true;
      continue;
    }
    if (estado == TDataSetState::dsEdit && campo->Value().AsString() != campo->OldValue().AsString())
      return true;
    if (estado == TDataSetState::dsInsert && !campo->IsNull())
      return true;
  }
  return false;
}

// Replaces non-overlapping matches left to right, resuming after each one. SubstituiTexto("aaa",
// "aa", "b") gives "ba". An empty pattern returns the text unchanged.
std::string SubstituiTexto(const std::string& texto, const std::string& procurado, const std::string& substituto) {
  if (procurado.empty())
    return texto;
  std::string resultado;
  std::size_t inicio = 0;
  for (std::size_t achado; (achado = texto.find(procurado, inicio)) != std::string::npos;
       inicio = achado + procurado.size())
    resultado.append(texto, inicio, achado - inicio).append(substituto);
  return resultado.append(texto, inicio, std::string::npos);
}

// Breaks on CR, LF or CRLF, trims each line of bytes up to space, and joins the lines with one
// space. A blank line still adds its space, so "a\n\nb" becomes "a  b".
std::string JuntaLinhas(const std::string& texto) {
  auto aparar = [](std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ')
      ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ')
      --e;
    return std::string(s.substr(b, e - b));
  };
  std::string juntas;
  std::size_t i = 0;
  while (i < texto.size()) {
    std::size_t fim = texto.find_first_of("\r\n", i);
    if (fim == std::string::npos)
      fim = texto.size();
    juntas += aparar(std::string_view(texto).substr(i, fim - i)) + " ";
    i = fim;
    if (i < texto.size() && texto[i] == '\r')
      ++i;
    if (i < texto.size() && texto[i] == '\n')
      ++i;
  }
  return aparar(juntas);
}

std::string FormataCnpj(std::string& texto) {
  std::string digitos;
  for (char c : texto)
    if (c >= '0' && c <= '9')
      digitos += c;
  // Only the digits are kept, and the number is rebuilt at 14 digits through ZerosEsquerda.
  // "12345678000195" becomes "12.345.678/0001-95", and the result is also written back into the
  // argument.
  const std::string numero = ZerosEsquerda(IntToStr(StrToInt64(digitos)), 14);
  texto = numero.substr(0, 2) + "." + numero.substr(2, 3) + "." + numero.substr(5, 3) + "/" + numero.substr(8, 4) +
          "-" + numero.substr(12, 2);
  return texto;
}

Variant IIf(const Variant& condicao, const Variant& verdadeiro, const Variant& falso) {
  // Both branches are evaluated by the caller before the call, so this cannot guard a branch that
  // would fail.
  return condicao.AsBoolean() ? verdadeiro : falso;
}

std::string NomeTerminal() {
  const std::string lido = GetEnvironmentVariable("ClientName");
  const std::string aparado = Trim(lido);
  // ClientName is rejected when empty, a listed placeholder, three characters or fewer, or holding
  // '?' or the listed bytes. Length is measured on the trimmed value, but the untrimmed value is
  // returned.
  const bool invalido = aparado.empty() || aparado == "Console" || aparado == "MS Sans Serif" ||
                        Utf8Length(aparado) <= 3 || lido.find('?') != std::string::npos ||
                        lido.find("\xC3\xBF") != std::string::npos || lido.find('\xFF') != std::string::npos;
  if (!invalido)
    return UpperCase(lido);
  // The workstation's name, as it fits the system's 16-character buffer.
  std::string computador = GetComputerName();
  if (Utf8Length(computador) > 15)
    computador = computador.substr(0, Utf8Offset(computador, 15));
  return UpperCase(computador);
}

std::string AlternaBlocosTexto(std::string texto, const std::vector<std::string>& blocos, bool ativar) {
  for (const std::string& nome : blocos) {
    const std::string inativo = "/*" + nome + "(R)", fimInativo = nome + "(R)*/";
    const std::string ativo = "/*" + nome + "(I)*/", fimAtivo = "/*" + nome + "(F)*/";
    const std::string& inicio = ativar ? inativo : ativo;
    const std::string& fim = ativar ? fimInativo : fimAtivo;
    const std::string& novoInicio = ativar ? ativo : inativo;
    const std::string& novoFim = ativar ? fimAtivo : fimInativo;
    for (;;) {
      const std::size_t s = texto.find(inicio);
      // The end that closes this block follows its start; an end met earlier belongs to a block whose name
      // merely ends with this one.
      const std::size_t e = s == std::string::npos ? s : texto.find(fim, s + inicio.size());
      if (s == std::string::npos || e == std::string::npos)
        break;
      const std::size_t depois = e + fim.size();
      std::string bloco = texto.substr(s, depois - s);
      bloco = SubstituiTexto(bloco, inicio, novoInicio);
      bloco = SubstituiTexto(bloco, fim, novoFim);
      bloco = ativar ? SubstituiTexto(bloco, "::", ":") : SubstituiTexto(bloco, ":", "::");
      texto = texto.substr(0, s).append(bloco).append(texto, depois);
    }
  }
  return texto;
}

// Sets every parameter whose name matches without regard to case; a name that matches none changes
// nothing and raises no error.
void DefineParametro(TQuery& query, const std::string& nome, const Variant& valor) {
  TParams* parametros = query.Params();
  for (int i = 0; i < parametros->Count(); ++i)
    if (SameText(parametros->Items(i)->Name(), nome))
      parametros->Items(i)->SetValue(valor);
}

void AlternaBlocosSql(TQuery& query, const std::vector<std::string>& blocos, bool ativar) {
  query.SQL()->SetText(AlternaBlocosTexto(query.SQL()->Text(), blocos, ativar));
}

std::string ConfereChaveAcessoNFe(const std::string& chave, int estado, const std::string& emitente, TDateTime emissao,
                                  int modelo, int serie, int numero, const std::string& alternativo) {
  static const std::string kQuebra = "\r\n";
  // An empty result means the key is valid; length and check digit are the only checks when
  // emitente is empty.
  if (chave.size() != 44)
    return "Chave de Acesso deve possuir 44 dígitos" + kQuebra;
  if (Modulo11(std::string_view(chave).substr(0, 43), 9, false) != chave.substr(43, 1))
    return "Chave de Acesso Inválida!" + kQuebra;
  if (emitente.empty())
    return {};

  // Positions are 1-based: state 1-2, year 3-4, month 5-6, CNPJ/CPF 7-20, model 21-22, series
  // 23-25, number 26-34. Every mismatch adds its own indented line.
  auto parte = [&](int posicao, int tamanho) { return chave.substr(posicao - 1, tamanho); };
  std::string problemas;
  if (StrToInt(parte(1, 2)) != estado)
    problemas += "   Estado inválido" + kQuebra;
  if (parte(5, 2) != FormatDateTime("mm", emissao))
    problemas += "   Mês Inválido" + kQuebra;
  if (parte(3, 2) != FormatDateTime("yy", emissao))
    problemas += "   Ano Inválido" + kQuebra;
  const std::string serieChave = parte(23, 3);
  const bool serieEspecial = ApenasDigitos(serieChave) && StrToInt(serieChave) >= 890 && StrToInt(serieChave) <= 899;
  // The document is reported only when it differs from the padded emitente and from a non-empty
  // alternativo, and the series is not 890 to 899. An empty alternativo skips this check.
  if (parte(7, 14) != ZerosEsquerda(emitente, 14) && !alternativo.empty() && parte(7, 14) != alternativo &&
      !serieEspecial)
    problemas += "   CNPJ/CPF inválido" + kQuebra;
  if (StrToInt(parte(21, 2)) != modelo)
    problemas += "   Modelo inválido" + kQuebra;
  if (StrToInt(serieChave) != serie)
    problemas += "   Série inválida" + kQuebra;
  if (StrToInt(parte(26, 9)) != numero)
    problemas += "   Número inválido" + kQuebra;
  // With no mismatch the empty result again means valid.
  if (problemas.empty())
    return {};
  return "Divergencia entre Chave de Acesso e Informação Digitada na Nota: " + kQuebra + problemas +
         "Por Favor Corrija a Informação e Tente Novamente!";
}

} // namespace kelda
