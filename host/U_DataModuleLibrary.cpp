/*
 * Sets up the library's one database connection, its translation dispatcher and the grid
 * localizer, and runs the statements each new connection needs. The constructor fills Database1's
 * parameters from the installation settings and hooks Database1AfterConnect. That hook validates
 * the role password, sets the role, the NLS parameters and the company. DataModuleCreate loads the
 * localizer file when it exists. DBSync replaces Database1's parameters with the text
 * ParametrosSessaoBDE builds, and that call consumes the session rows it reads.
 */
#include "host/U_DataModuleLibrary.h"

#include "framework/U_RotinasBanco.h"
#include "host/U_ConfiguracaoInstalacao.h"
#include "platform/db/database.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/grid/cxlocalizer.h"
#include "platform/sys/c_locale.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/format.h"
#include "platform/sys/strutils.h"
#include "platform/sys/system.h"
#include "platform/vcl/silang.h"

#include <algorithm>
#include <filesystem>
namespace kelda {

TDataModule_Library* DataModule_Library = nullptr;

namespace {

void ExecutaSetEmpresa(double empresa) {
  auto query = NovaConsulta({"BEGIN KELDA.PKG_KELDA.SET_EMPRESA(:empresa); END;"});
  query->ParamByName("empresa")->SetAsFloat(empresa);
  query->ExecSQL();
}

} // namespace

TDataModule_Library::TDataModule_Library(TComponent* AOwner) : TDataModule(AOwner) {
  SetName("DataModule_Library");

  siLangDispatcher_Main = new TsiLangDispatcher(this);
  siLangDispatcher_Main->SetName("siLangDispatcher_Main");

  // Unset values come through as empty strings; a bad settings file raises EInOutError here, out
  // of the constructor.
  const TConfiguracaoInstalacao configuracao = LeConfiguracaoInstalacao();
  Database1 = new TDatabase(this);
  Database1->SetName("Database1");
  Database1->SetDatabaseName(AliasBanco);
  Database1->SetDriverName("ORACLE");
  Database1->SetSessionName("Default");
  Database1->SetLoginPrompt(false);
  TStringList* p = Database1->Params();
  p->Add("SERVER NAME=" + configuracao.Servidor);
  p->Add("NET PROTOCOL=TNS");
  p->Add("OPEN MODE=READ/WRITE");
  p->Add("SCHEMA CACHE SIZE=8");
  p->Add("LANGDRIVER=BLLT1PT0");
  p->Add("SQLQRYMODE=SERVER");
  p->Add("SQLPASSTHRU MODE=SHARED AUTOCOMMIT");
  p->Add("SCHEMA CACHE TIME=-1");
  p->Add("MAX ROWS=-1");
  p->Add("BATCH COUNT=200");
  p->Add("ENABLE SCHEMA CACHE=FALSE");
  p->Add("SCHEMA CACHE DIR=");
  p->Add("ENABLE BCD=FALSE");
  p->Add("ENABLE INTEGERS=FALSE");
  p->Add("LIST SYNONYMS=NONE");
  p->Add("ROWSET SIZE=20");
  p->Add("BLOBS TO CACHE=6144");
  p->Add("BLOB SIZE=8192");
  p->Add("USER NAME=" + configuracao.Usuario);
  p->Add("PASSWORD=" + configuracao.Senha);
  // Database1AfterConnect reads this back as the company; after DBSync replaces the list, it uses
  // the session's value, or 1 when absent.
  p->Add("DEFAULT COMPANY=1");
  Database1->AfterConnect = [this](TObject* Sender) { Database1AfterConnect(Sender); };

  cxLocalizer = new TcxLocalizer(this);
  cxLocalizer->SetName("cxLocalizer");

  OnCreate = [this](TObject* Sender) { DataModuleCreate(Sender); };
}

void TDataModule_Library::DataModuleCreate(TObject*) {
  const std::string arquivo = ExtractFilePath(ExecutableFileName()) + ArquivoTraducaoGrade;
  std::error_code erro;
  // The error_code form keeps a missing or unreadable path from throwing; the localizer then stays
  // inactive and Translate returns its fallbacks.
  if (!std::filesystem::is_regular_file(arquivo, erro))
    return;
  cxLocalizer->LoadFromFile(arquivo);
  // The second language of the file; the last one when it lists fewer.
  cxLocalizer->SetLanguageIndex(1);
  cxLocalizer->SetActive(true);
}

namespace {

// The password goes into the statement's text: only a plain word is sent, so that the setting can neither be
// missing (an empty statement the server refuses as invalid) nor carry more than a password.
const std::string& SenhaPapelValida(const std::string& senha) {
  // For example "Kelda_1$" passes, while "abc def" (a space) or an empty setting is refused before
  // any statement is built.
  const bool simples = !senha.empty() && std::all_of(senha.begin(), senha.end(), [](unsigned char c) {
    return IsAsciiAlnum(c) || c == '_' || c == '$' || c == '#';
  });
  if (!simples)
    throw EDatabaseError(senha.empty() ? "A senha do papel KELDA_USER não está configurada (KELDA_ROLE_PASSWORD)"
                                       : "A senha do papel KELDA_USER (KELDA_ROLE_PASSWORD) deve ter apenas letras, "
                                         "algarismos, _, $ e #");
  return senha;
}

} // namespace

void TDataModule_Library::Database1AfterConnect(TObject*) {
  // The role's password is a setting of the installation; the engine's trace masks it.
  const std::string senhaPapel = SenhaPapelValida(LeConfiguracaoInstalacao().SenhaPapel);
  NovaConsulta({"SET ROLE KELDA_USER IDENTIFIED BY " + senhaPapel})->ExecSQL();
  NovaConsulta({"BEGIN KELDA.SET_NLS_PARAMETERS; END;"})->ExecSQL();
  double empresa = 1;
  // "7" gives company 7; a missing or non-numeric value keeps 1.
  if (!TryStrToFloat(Trim(Database1->Params()->Values("DEFAULT COMPANY")), empresa))
    empresa = 1;
  ExecutaSetEmpresa(empresa);
}

void TDataModule_Library::SetEmpresa(double codigo_empresa) {
  ExecutaSetEmpresa(codigo_empresa);
}

void ParametrosSessaoBDE(std::string& Parametros) {
  auto query = NovaConsulta({"select * from kelda.kelda_session where name like '*BDE*%' order by n_value"});
  query->Open();
  std::string linhas;
  for (; !query->Eof(); query->Next()) {
    // A row named "*BDE*USER NAME" yields the line "USER NAME=value"; a null c_value yields "USER
    // NAME=".
    const std::string nome = StringReplace(query->FieldByName("name")->AsString(), "*BDE*", "", rfReplaceAll);
    const TField* valor = query->FieldByName("c_value");
    linhas += nome + "=" + (valor->IsNull() ? std::string() : valor->AsString()) + "\r\n";
  }
  // The old content is overwritten, and it becomes empty when there are no rows.
  Parametros = linhas;
  query->Close();
  query->SQL()->Clear();
  // The same query is reused for the delete, so a second call finds no rows.
  query->SQL()->Add("delete kelda.kelda_session where name like '*BDE*%'");
  query->ExecSQL();
}

} // namespace kelda
