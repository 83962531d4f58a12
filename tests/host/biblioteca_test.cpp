/*
 * Tests the library's start-up and its binding to the host through the Biblioteca fixture. They
 * check the globals created when the library loads, and what DBSync does: it takes parameters and
 * the language from the session's "*BDE*" rows and then deletes those rows. They also check the
 * library's own connection, opened when a query runs before DBSync, the role-password checks,
 * LibExit teardown with the host's exception handler given back, the grid localizer file,
 * error-dialog routing, and reading the settings file. Inicio installs AbreSessaoPropria as the
 * session opener so own connections can be counted and inspected. Conectada also connects and adds
 * a company row.
 */
#include "host_fixture.h"

#include "framework/C_PesquisaGlobal.h"
#include "framework/C_PesquisaGlobal2.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/C_PesquisaGlobalXE.h"
#include "framework/U_Erro.h"
#include "framework/U_RotinasBanco.h"
#include "host/U_ConfiguracaoInstalacao.h"
#include "platform/db/query.h"
#include "platform/grid/cxlocalizer.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/format.h"
#include "platform/sys/strutils.h"
#include "platform/sys/system.h"
#include "platform/sys/textfile.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/input.h"
#include "platform/vcl/silang.h"
#include "platform/vcl/stdctrls.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

using namespace kelda;
using namespace kelda::testing_host;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Connections opened from the data module's own parameters: an in-memory ERP database whose role
// password is the one the installation's settings give, and the settings it was opened with.
struct Abertura {
  // The settings passed to the last own connection opened.
  TConnectionSettings Configuracao;
  // The number of own connections opened since the last SetUp reset.
  int Vezes = 0;
  // When set, the opener throws a listener error before recording anything.
  bool Falha = false;
};

// A function-local static shared by the opener and the tests. Inicio::SetUp resets it.
Abertura& UltimaAbertura() {
  static Abertura abertura;
  return abertura;
}

// The opener records its settings and count, creates a session that requires the role password,
// and builds the ERP schema. It then clears the trace, so Trace() holds only the statements the
// library sends after connecting.
std::unique_ptr<Session> AbreSessaoPropria(const TConnectionSettings& configuracao) {
  Abertura& abertura = UltimaAbertura();
  if (abertura.Falha)
    throw EDatabaseError("ORA-12541: TNS:no listener");
  abertura.Configuracao = configuracao;
  ++abertura.Vezes;
  SessionOptions opcoes;
  // SET ROLE succeeds only with this password. The papel member supplies the same value, and
  // AWrongRolePassword sets a different one.
  opcoes.RolePassword = "PapelSecreto";
  auto sessao = std::make_unique<Session>(opcoes);
  erp::CreateSchema(*sessao);
  sessao->ClearTrace();
  return sessao;
}

class Inicio : public Biblioteca {
protected:
  // The opener must be in place before Biblioteca::SetUp loads the library, so that every own
  // connection goes through it with a fresh count.
  void SetUp() override {
    UltimaAbertura() = {};
    TDatabase::SetSessionOpener(AbreSessaoPropria);
    Biblioteca::SetUp();
  }

  // These environment values are the installation settings the tests check in the parameter list
  // and in the recorded own connection.
  VariavelAmbiente servidor{"KELDA_DB_SERVER", "/srv/erp"};
  VariavelAmbiente usuario{"KELDA_DB_USER", "plantao"};
  VariavelAmbiente senha{"KELDA_DB_PASSWORD", "senha-do-banco"};
  VariavelAmbiente papel{"KELDA_ROLE_PASSWORD", "PapelSecreto"};
};

TEST_F(Inicio, LoadCreatesTheSixGlobalsInOrderOwnedByTheApplication) {
  std::vector<TComponent*> globais = {F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5, F_PesquisaGlobalXE,
                                      F_Erro,           DataModule_Library};
  std::vector<int> posicoes;
  // Each global must be owned by Application. Its index among Application's components is
  // recorded, and is_sorted then confirms that they were created in the listed order.
  for (TComponent* global : globais) {
    ASSERT_NE(global, nullptr);
    EXPECT_EQ(global->Owner(), Application);
    for (int i = 0; i < Application->ComponentCount(); ++i)
      if (Application->Components(i) == global)
        posicoes.push_back(i);
  }
  ASSERT_EQ(posicoes.size(), 6u);
  EXPECT_TRUE(std::is_sorted(posicoes.begin(), posicoes.end()));
  EXPECT_EQ(FormatSettings.ShortDateFormat, "dd/mm/yyyy");
  EXPECT_TRUE(dxInitialized());
  // Loaded: not connected, the design-time language, the installation's settings in the parameter list.
  EXPECT_FALSE(Database1()->Connected());
  EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->ActiveLanguage(), 1);
  EXPECT_EQ(Database1()->Params()->Values("SERVER NAME"), "/srv/erp");
  EXPECT_EQ(Database1()->Params()->Values("USER NAME"), "plantao");
  EXPECT_EQ(Database1()->Params()->Values("DEFAULT COMPANY"), "1");
  EXPECT_EQ(Database1()->Params()->Count(), 21);
  EXPECT_EQ(TDatabase::FindDatabase("DATA_BASE"), Database1());
}

TEST_F(Inicio, DBSyncInstallsTheHostParametersFromTheSessionRowsAndDeletesThem) {
  // Only names with the upper-case "*BDE*" become parameters, and every "*BDE*" in a name is
  // removed, so "*BDE*A*BDE*B" gives "AB". A null value gives an empty value. The lower-case row
  // and the unmarked row remain, which is why the count is 2.
  LinhaSessao("*BDE*USER NAME", 3, Variant("x"));
  LinhaSessao("*BDE*A*BDE*B", 1, Variant("ab"));
  LinhaSessao("*bde*MINUSCULA", 0, Variant("fica"));
  LinhaSessao("OUTRA", 5, Variant("fica também"));
  LinhaSessao("*BDE*SEM VALOR", 2, Variant::Null());
  session.ClearTrace();
  Conecta();

  EXPECT_THAT(Parametros(), ElementsAre("AB=ab", "SEM VALOR=", "USER NAME=x"));
  EXPECT_EQ(Database1()->Handle(), &session);
  EXPECT_EQ(session.QueryValue("select count(*) from kelda.kelda_session where name like '*BDE*%'").AsInteger(), 0);
  EXPECT_EQ(session.QueryValue("select count(*) from kelda.kelda_session").AsInteger(), 2);
  // Binding adopts the host's session: none of the after-connect statements ran on it.
  for (const std::string& instrucao : Instrucoes()) {
    EXPECT_THAT(instrucao, ::testing::Not(HasSubstr("SET ROLE")));
    EXPECT_THAT(instrucao, ::testing::Not(HasSubstr("SET_EMPRESA")));
  }
  // DBSync binds the host's session instead of opening one of its own.
  EXPECT_EQ(UltimaAbertura().Vezes, 0);
  // Library queries now run on the host's session.
  session.SetCurrentCompany(Variant(7));
  EXPECT_EQ(EmpresaAtual().AsInteger(), 7);
}

TEST_F(Inicio, ParametrosSessaoBDEEndsEachLineWithCrLfAndGivesNothingWithoutRows) {
  Database1()->SetHandle(&session);
  std::string parametros = "antes";
  // The output string is replaced, not appended to, so with no rows it ends up empty.
  ParametrosSessaoBDE(parametros);
  EXPECT_EQ(parametros, "");
  LinhaSessao("*BDE*SERVER NAME", 2, Variant("ERP"));
  LinhaSessao("*BDE*LANGUAGE", 1, Variant("3"));
  ParametrosSessaoBDE(parametros);
  // Each row becomes "NAME=VALUE" followed by CR LF.
  EXPECT_EQ(parametros, "LANGUAGE=3\r\nSERVER NAME=ERP\r\n");
}

TEST_F(Inicio, LanguageParameter) {
  struct Caso {
    const char* valor;
    int idioma;
  };
  // Only a whole number selects its language. "2,5", a word or an empty value falls back to
  // language 1. Each DBSync deletes the previous row, so every pass sees only its own row.
  for (Caso caso : {Caso{"2", 2}, Caso{"3", 3}, Caso{"2,5", 1}, Caso{"espanhol", 1}, Caso{"", 1}}) {
    SCOPED_TRACE(caso.valor);
    LinhaSessao("*BDE*LANGUAGE", 1, Variant(std::string(caso.valor)));
    Conecta();
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->ActiveLanguage(), caso.idioma);
  }
}

TEST_F(Inicio, TheLanguageSwitchesTheTextsOfTheOpenLibraryForms) {
  auto form = CreateOwned<TForm>(nullptr);
  form->SetCaption("Pedidos");
  auto* traducao = new TsiLang(form.get());
  // The translations are listed per language, and language 2 takes the second entry.
  traducao->AddTranslation("", "Caption", {"Pedidos", "Pedidos de compra (es)", "Orders"});
  LinhaSessao("*BDE*LANGUAGE", 1, Variant("2"));
  Conecta();
  EXPECT_EQ(traducao->LangDispatcher(), DataModule_Library->siLangDispatcher_Main);
  EXPECT_EQ(form->Caption(), "Pedidos de compra (es)");
}

TEST_F(Inicio, ASecondDBSyncFindsNoRowsAndFallsBackToLanguageOne) {
  LinhaSessao("*BDE*LANGUAGE", 1, Variant("2"));
  LinhaSessao("*BDE*SERVER NAME", 2, Variant("ERP"));
  Conecta();
  EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->ActiveLanguage(), 2);

  Session outra;
  erp::CreateSchema(outra);
  // The fresh session has no "*BDE*" rows, so the parameters empty out and the language returns to
  // 1.
  DBSync(nullptr, &outra, nullptr);
  EXPECT_TRUE(Parametros().empty());
  EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->ActiveLanguage(), 1);
  EXPECT_EQ(Database1()->Handle(), &outra);
  // Database1 is rebound to the host's session before the local session is destroyed at the end of
  // the test.
  DBSync(nullptr, &session, nullptr); // the host's session outlives the test's second one
}

TEST_F(Inicio, DBSyncRefusesAHandleThatIsNoSessionAndAFailedStepStaysDone) {
  int qualquer = 0;
  // A handle that does not point to a Session is refused with EDatabaseError.
  EXPECT_THROW(DBSync(nullptr, &qualquer, nullptr), EDatabaseError);

  // Without the session table, reading the rows fails after the handle has already been bound.
  session.Execute("DROP TABLE KELDA.KELDA_SESSION");
  EXPECT_THROW(Conecta(), EDatabaseError);
  EXPECT_EQ(Database1()->Handle(), &session); // bound in step 4, before the failed query
}

TEST_F(Inicio, AQueryBeforeDBSyncOpensTheOwnParametersAndRunsTheAfterConnectSteps) {
  // A query run before DBSync opens the own connection exactly once, using this company. It then
  // sends SET ROLE, the NLS call and SET_EMPRESA, in that order.
  Database1()->Params()->SetValue("DEFAULT COMPANY", "2");
  EXPECT_EQ(EmpresaAtual().AsInteger(), 2);

  ASSERT_EQ(UltimaAbertura().Vezes, 1);
  EXPECT_EQ(UltimaAbertura().Configuracao.ServerName, "/srv/erp");
  EXPECT_EQ(UltimaAbertura().Configuracao.UserName, "plantao");
  EXPECT_EQ(UltimaAbertura().Configuracao.Password, "senha-do-banco");
  std::vector<std::string> instrucoes;
  for (const TraceEntry& e : Database1()->Handle()->Trace())
    instrucoes.push_back(e.ToString());
  ASSERT_GE(instrucoes.size(), 4u);
  EXPECT_THAT(instrucoes[0], HasSubstr("SET ROLE KELDA_USER IDENTIFIED BY"));
  EXPECT_EQ(instrucoes[1], "BEGIN KELDA.SET_NLS_PARAMETERS; END;");
  EXPECT_THAT(instrucoes[2], HasSubstr("BEGIN KELDA.PKG_KELDA.SET_EMPRESA(:empresa); END;"));
  // No traced statement text shows either password.
  for (const std::string& instrucao : instrucoes) {
    EXPECT_THAT(instrucao, ::testing::Not(HasSubstr("PapelSecreto")));
    EXPECT_THAT(instrucao, ::testing::Not(HasSubstr("senha-do-banco")));
  }
}

TEST_F(Inicio, ACompanyThatIsNotANumberSelectsCompanyOne) {
  Database1()->Params()->SetValue("DEFAULT COMPANY", "x");
  // A non-numeric DEFAULT COMPANY selects company 1.
  EXPECT_EQ(EmpresaAtual().AsInteger(), 1);
}

TEST_F(Inicio, AWrongRolePasswordFailsTheOwnConnection) {
  VariavelAmbiente errada("KELDA_ROLE_PASSWORD", "outra");
  // With a different role password, SET ROLE fails and the database stays disconnected.
  EXPECT_THROW(EmpresaAtual(), EDatabaseError);
  EXPECT_FALSE(Database1()->Connected());
}

// The role's password is pasted into the SET ROLE text: a missing one, or one that is more than a word, is
// refused by name before anything is sent.
TEST_F(Inicio, ARolePasswordMissingOrNotAWordIsRefusedBeforeTheOwnConnectionSendsIt) {
  // Each of these values fails with an error that names the variable, not with the server's parse
  // error, and no connection remains.
  for (const char* senhaDoPapel : {"", "a b", "x; DROP TABLE KELDA.CONFIG_KELDA", "'q'"}) {
    VariavelAmbiente papelErrado("KELDA_ROLE_PASSWORD", senhaDoPapel);
    try {
      EmpresaAtual();
      ADD_FAILURE() << "accepted '" << senhaDoPapel << "'";
    } catch (const EDatabaseError& e) {
      EXPECT_THAT(e.Message, HasSubstr("KELDA_ROLE_PASSWORD")) << senhaDoPapel;
      EXPECT_THAT(e.Message, ::testing::Not(HasSubstr("ORA-00900"))) << senhaDoPapel;
    }
    EXPECT_FALSE(Database1()->Connected()) << senhaDoPapel;
  }
}

TEST_F(Inicio, SetEmpresaSelectsTheCompanyOnTheSession) {
  Conecta();
  // SetEmpresa changes the company on the session the library is bound to.
  DataModule_Library->SetEmpresa(3);
  EXPECT_EQ(session.CurrentCompany().AsInteger(), 3);
}

TEST_F(Inicio, LibExitClearsEachGlobalBeforeFreeingItsObject) {
  std::vector<std::string> vistos;
  auto anota = [&](const char* nome, bool vazio) {
    vistos.push_back(std::string(nome) + (vazio ? ":vazio" : ":cheio"));
  };
  // Each OnDestroy handler checks whether its global is already null while the object is being
  // destroyed. F_Erro also checks that the data module still exists, which shows that F_Erro is
  // freed first.
  F_PesquisaGlobal->OnDestroy = [&](TObject*) { anota("F_PesquisaGlobal", F_PesquisaGlobal == nullptr); };
  F_PesquisaGlobal5->OnDestroy = [&](TObject*) {
    anota("F_PesquisaGlobal5", F_PesquisaGlobal5 == nullptr && F_PesquisaGlobal2 == nullptr);
  };
  F_Erro->OnDestroy = [&](TObject*) { anota("F_Erro", F_Erro == nullptr && DataModule_Library != nullptr); };
  DataModule_Library->OnDestroy = [&](TObject*) { anota("DataModule_Library", DataModule_Library == nullptr); };
  Conecta();
  Libera();
  // The expected order is F_PesquisaGlobal, F_PesquisaGlobal5 (after F_PesquisaGlobal2), F_Erro,
  // and last the data module.
  EXPECT_THAT(vistos, ElementsAre("F_PesquisaGlobal:vazio", "F_PesquisaGlobal5:vazio", "F_Erro:vazio",
                                  "DataModule_Library:vazio"));
  EXPECT_EQ(F_PesquisaGlobal2, nullptr);
  EXPECT_EQ(F_PesquisaGlobalXE, nullptr);
  EXPECT_FALSE(dxInitialized());
  EXPECT_EQ(TDatabase::FindDatabase("Data_Base"), nullptr);
  // The host's session is only released, never closed.
  EXPECT_EQ(session.QueryValue("select 1 from dual").AsInteger(), 1);
}

// The handler DBSync puts into the application is the library's code, which the host may unload: LibExit gives
// back the host's own, the one it had before the first DBSync, and leaves a handler the host set since alone.
TEST_F(Inicio, LibExitGivesTheApplicationTheHostsExceptionHandlerBack) {
  std::vector<std::string> doHost;
  // The exception is thrown and then handed to Application->HandleException from inside the catch,
  // so whichever handler is current receives it.
  auto lanca = [](const char* texto) {
    try {
      throw EDatabaseError(texto);
    } catch (...) {
      Application->HandleException(nullptr);
    }
  };
  // OnException is cleared when the test ends, even if an assertion fails first.
  struct Devolve {
    ~Devolve() { Application->OnException = nullptr; }
  } devolve;
  Application->OnException = [&](TObject*, Exception& e) { doHost.push_back(e.Message); };
  // Two DBSyncs in a row: LibExit must give back the handler from before the first one, not the
  // library's own.
  Conecta();
  Conecta();
  Libera();
  lanca("depois da biblioteca");
  EXPECT_THAT(doHost, ElementsAre("depois da biblioteca"));

  InicializaBiblioteca();
  liberada = false;
  Conecta();
  // A handler the host sets after DBSync is left in place by LibExit.
  Application->OnException = [&](TObject*, Exception& e) { doHost.push_back("novo: " + e.Message); };
  Libera();
  lanca("outra");
  EXPECT_THAT(doHost, ElementsAre("depois da biblioteca", "novo: outra"));
}

// The localizer's file beside the running program, removed at the end.
class ArquivoTraducao {
public:
  // The content is written in ANSI next to the running executable, under the name
  // ArquivoTraducaoGrade.
  explicit ArquivoTraducao(const std::string& conteudo)
      : FCaminho(ExtractFilePath(ExecutableFileName()) + ArquivoTraducaoGrade) {
    WriteTextFile(FCaminho, conteudo, TextEncoding::Ansi);
  }
  // The file is removed when the object goes out of scope.
  ~ArquivoTraducao() { std::remove(FCaminho.c_str()); }

private:
  std::string FCaminho;
};

TEST(DataModuleCreate, LoadsTheGridTranslationsBesideTheHostAndSelectsTheSecondLanguage) {
  struct Caso {
    const char* conteudo;
    int indice;
    const char* texto;
  };
  // With three sections, index 1, the second, is selected. With one section, index 0 is used. With
  // no section, the index is -1 and Translate gives "", yet the localizer is still active.
  const Caso casos[] = {
      {"[1033]\r\ncxSFilterBoxCaption=Filter\r\n[1046]\r\ncxSFilterBoxCaption=Filtro\r\n[1034]\r\n"
       "cxSFilterBoxCaption=Filtro es\r\n",
       1, "Filtro"},
      {"[1046]\r\ncxSFilterBoxCaption=Só um\r\n", 0, "Só um"},
      {"; nenhum idioma\r\n", -1, ""},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.conteudo);
    ArquivoTraducao arquivo(caso.conteudo);
    // The module is created while the file exists, so its constructor finds and loads it.
    auto modulo = CreateOwned<TDataModule_Library>(nullptr);
    EXPECT_TRUE(modulo->cxLocalizer->Active());
    EXPECT_EQ(modulo->cxLocalizer->LanguageIndex(), caso.indice);
    EXPECT_EQ(modulo->cxLocalizer->Translate("cxSFilterBoxCaption"), caso.texto);
  }
  // With no file beside the executable, the localizer stays inactive.
  auto semArquivo = CreateOwned<TDataModule_Library>(nullptr);
  EXPECT_FALSE(semArquivo->cxLocalizer->Active());
}

class Conectada : public Inicio {
protected:
  void SetUp() override {
    Inicio::SetUp();
    // Company 1 is inserted after connecting, on the host's session, for the lookup tests.
    Conecta();
    session.Execute("INSERT INTO KELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Frigorífico Açu')");
  }
  TInteractionScript script;
};

TEST_F(Conectada, AnExceptionOfALibraryFormReachesTheErrorDialogAndAnAbortStaysSilent) {
  std::vector<std::string> mostrados;
  // The script answers the error form by recording its memo and closing it with the button.
  script.OnModal("TF_Erro", [&](TCustomForm&) {
    mostrados.push_back(F_Erro->Memo1->Text());
    input::Click(F_Erro->SpeedButton1);
  });
  auto form = CreateOwned<TForm>(nullptr);
  auto* botao = new TButton(form.get());
  botao->SetParent(form.get());
  form->Show();
  // The dialog shows only the first message's text, without its ORA code or the ORA-06512 line.
  // Abort opens no dialog, so only one text is recorded.
  botao->OnClick = [](TObject*) { throw EDatabaseError("ORA-20001: Produto inativo\nORA-06512: at line 1"); };
  input::Click(botao);
  botao->OnClick = [](TObject*) { Abort(); };
  input::Click(botao);
  EXPECT_EQ(mostrados, std::vector<std::string>{"Produto inativo"});
}

TEST_F(Conectada, AFailedLookupSearchReachesTheErrorDialogAndKeepsItsCondition) {
  std::string erro, texto;
  script.OnModal("TF_Erro", [&](TCustomForm&) {
    erro = F_Erro->sMensagemTecnica;
    input::Click(F_Erro->SpeedButton1);
  });
  // The script chooses the identical match, types "abc", runs the search with Enter, captures the
  // SQL, and closes with Escape.
  script.OnModal("TF_PesquisaGlobal5", [&](TCustomForm&) {
    input::Click(F_PesquisaGlobal5->RadioIdentico);
    input::Retype(F_PesquisaGlobal5->Word_Search, "abc");
    input::Key(F_PesquisaGlobal5->Word_Search, VK_RETURN);
    texto = F_PesquisaGlobal5->Query->SQL()->Text();
    input::Key(F_PesquisaGlobal5->Word_Search, VK_ESCAPE);
  });
  // Operator 4 is "=": a number column compared with a text that is no number.
  EXPECT_TRUE(
      F_PesquisaGlobal5->Open("select codigo_empresa, razao_social from kelda_fis.empresa", 2, 1, 4, pgWordSearch, "")
          .IsNull());
  // The technical message keeps the server error, and the SQL compares through a bind parameter.
  EXPECT_THAT(erro, HasSubstr("ORA-01722"));
  EXPECT_THAT(texto, HasSubstr("WHERE \"CODIGO_EMPRESA\" = :PESQUISA_VALOR"));
}

TEST_F(Conectada, TheLookupOfTheOtherDataAccessGenerationCannotOpenAStatement) {
  try {
    F_PesquisaGlobalXE->Open("select 1 from dual", 1, 1, 1, pgSingle, "");
    FAIL();
  } catch (const EDatabaseError& e) {
    // The error names dspMain, and no modal form was shown.
    EXPECT_THAT(e.Message, HasSubstr("dspMain"));
  }
  EXPECT_TRUE(script.ModalForms().empty());
}

TEST(Configuracao, TheSettingsFileFillsWhatTheEnvironmentLeavesUnset) {
  const std::string arquivo = GetTempPath() + "kelda-configuracao-" + std::to_string(::getpid()) + ".ini";
  // Lines beginning with '#' or ';' are comments, and spaces around '=' are ignored.
  WriteTextFile(arquivo,
                "# instalação da planta\r\nKELDA_DB_SERVER = /dados/erp\r\nKELDA_DB_USER=arquivo\r\n"
                "KELDA_DB_PASSWORD=SenhaArquivo\r\n; papel\r\nKELDA_ROLE_PASSWORD=PapelArquivo\r\n",
                TextEncoding::Ansi);
  VariavelAmbiente configuracao("KELDA_SETTINGS", arquivo);
  VariavelAmbiente usuario("KELDA_DB_USER", "ambiente");
  VariavelAmbiente servidor("KELDA_DB_SERVER", "");
  // A non-empty environment value (the user) beats the file, while an empty one (the server) is
  // filled from the file.
  const TConfiguracaoInstalacao lida = LeConfiguracaoInstalacao();
  std::remove(arquivo.c_str());
  EXPECT_EQ(lida.Servidor, "/dados/erp");
  EXPECT_EQ(lida.Usuario, "ambiente");
  EXPECT_EQ(lida.Senha, "SenhaArquivo");
  EXPECT_EQ(lida.SenhaPapel, "PapelArquivo");
  // Any PASSWORD value becomes eight asterisks whatever its length. For example, 12 characters
  // become "********".
  EXPECT_EQ(MascaraParametro("PASSWORD=SenhaArquivo"), "PASSWORD=********");
  EXPECT_EQ(MascaraParametro("USER NAME=ambiente"), "USER NAME=ambiente");
}

// The role's password was the library's own: named nowhere it is the one the stand-in's databases take, which the
// own connection then opens; named empty, in the environment or the file, it stays empty and is refused as missing.
TEST(Configuracao, TheRolePasswordNamedNowhereIsTheStandInsAndNamedEmptyStaysEmpty) {
  const std::string arquivo = GetTempPath() + "kelda-configuracao-papel-" + std::to_string(::getpid()) + ".ini";
  // Built with a name only, the variable is left unset for the scope.
  VariavelAmbiente papel("KELDA_ROLE_PASSWORD");
  {
    VariavelAmbiente semArquivo("KELDA_SETTINGS");
    // With no settings file and no variable, the role password is the library's default, the same
    // value SessionOptions uses.
    EXPECT_EQ(LeConfiguracaoInstalacao().SenhaPapel, "kelda");
    EXPECT_EQ(LeConfiguracaoInstalacao().SenhaPapel, SessionOptions().RolePassword);
  }
  struct Caso {
    const char* Arquivo;
    const char* Lida;
  };
  for (const Caso& caso : {Caso{"KELDA_DB_SERVER=/dados/erp\n", "kelda"}, Caso{"KELDA_ROLE_PASSWORD=\n", ""},
                           Caso{"KELDA_ROLE_PASSWORD=DoArquivo\n", "DoArquivo"}}) {
    WriteFileBytes(arquivo, caso.Arquivo);
    VariavelAmbiente configuracao("KELDA_SETTINGS", arquivo);
    EXPECT_EQ(LeConfiguracaoInstalacao().SenhaPapel, caso.Lida) << caso.Arquivo;
    // Named empty in the environment, the file's value fills it, as for every setting.
    VariavelAmbiente vazia("KELDA_ROLE_PASSWORD", "");
    // When the file names no role password, the empty environment value stays empty rather than
    // becoming the default.
    EXPECT_EQ(LeConfiguracaoInstalacao().SenhaPapel, std::string(caso.Lida) == "kelda" ? "" : caso.Lida)
        << caso.Arquivo;
  }
  std::remove(arquivo.c_str());
}

// A settings file is a few lines: an endless one (a device) or a large one is refused by name, having read no
// more than the bound; one just under it is read.
TEST(Configuracao, ASettingsFileBeyondItsBoundIsRefusedByName) {
  const std::string grande = GetTempPath() + "kelda-configuracao-grande-" + std::to_string(::getpid()) + ".ini";
  // Each line is 101 bytes. The loop stops at 161 lines, or 16261 bytes. Adding the 27-byte server
  // line gives 16288, just under 16384. Two more lines make 16490, which goes over.
  const std::string linha = "# " + std::string(98, 'x') + "\n";
  std::string texto;
  while (texto.size() + linha.size() <= 16 * 1024 - 40)
    texto += linha;
  texto += "KELDA_DB_SERVER=/dados/erp\n";
  for (const bool cabe : {true, false}) {
    WriteFileBytes(grande, cabe ? texto : texto + linha + linha);
    VariavelAmbiente configuracao("KELDA_SETTINGS", grande);
    VariavelAmbiente servidor("KELDA_DB_SERVER", "");
    if (cabe) {
      EXPECT_EQ(LeConfiguracaoInstalacao().Servidor, "/dados/erp");
      continue;
    }
    // Both the oversized file and the endless /dev/zero get the same message, naming the path and
    // KELDA_SETTINGS.
    for (const std::string& arquivo : {grande, std::string("/dev/zero")}) {
      VariavelAmbiente qual("KELDA_SETTINGS", arquivo);
      try {
        LeConfiguracaoInstalacao();
        ADD_FAILURE() << arquivo << " read";
      } catch (const EInOutError& e) {
        EXPECT_EQ(e.Message, "O arquivo de configurações " + arquivo +
                                 " (KELDA_SETTINGS) passa de 16 KB e não é um arquivo de configurações: indique em "
                                 "KELDA_SETTINGS o arquivo de linhas NOME=VALOR");
      }
    }
  }
  std::remove(grande.c_str());
}

TEST_F(Biblioteca, AStartUpThatFailedIsReportedAtDBSync) {
  // The fixture's started library is freed first, so that start-up can be tried again with an
  // unreadable settings file.
  LibExit();
  {
    VariavelAmbiente configuracao("KELDA_SETTINGS", "/nao/existe/kelda.ini");
    try {
      InicializaBiblioteca();
      FAIL() << "an unreadable settings file stops the start-up";
    } catch (const EInOutError& e) {
      // The recorded failure message is kept and shown when DBSync is called later.
      RegistraFalhaInicio(e.Message);
    }
  }
  EXPECT_EQ(DataModule_Library, nullptr);
  try {
    Conecta();
    FAIL();
  } catch (const EInvalidOperation& e) {
    // DBSync refuses with EInvalidOperation, quoting the recorded failure, which names the file.
    EXPECT_THAT(e.Message, HasSubstr("A biblioteca não foi iniciada: "));
    EXPECT_THAT(e.Message, HasSubstr("kelda.ini"));
  }
  LibExit(); // frees what the start-up had created
  // The library is started again with the fixture's own settings.
  InicializaBiblioteca();
}

} // namespace
