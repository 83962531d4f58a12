#include "db_fixture.h"

#include "platform/sys/exceptions.h"

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

using namespace kelda;
using kelda::testing::DbTest;

TEST_F(DbTest, TheAliasIsMatchedWithoutRegardToCase) {
  for (const char* alias : {"Data_Base", "data_base", "DATA_BASE", "Data_base"}) {
    auto q = ItemQuery();
    q->SetDatabaseName(alias);
    EXPECT_EQ(q->Database(), database.get()) << alias;
  }
  EXPECT_EQ(TDatabase::FindDatabase("other"), nullptr);
  TDatabase second(nullptr);
  EXPECT_THROW(second.SetDatabaseName("DATA_BASE"), EDatabaseError);
  auto q = ItemQuery();
  q->SetDatabaseName("other");
  EXPECT_THROW(q->Open(), EDatabaseError);
}

TEST_F(DbTest, BindingTheHostSessionRaisesNoConnectEventAndClosingNeverClosesIt) {
  TDatabase db(nullptr);
  db.SetDatabaseName("Host_Base");
  int connects = 0;
  db.AfterConnect = [&](TObject*) { ++connects; };
  db.SetHandle(session.get());
  EXPECT_TRUE(db.Connected());
  EXPECT_EQ(connects, 0);
  EXPECT_EQ(&db.GetSession(), session.get());

  TQuery q(nullptr);
  q.SetDatabaseName("host_base");
  q.SQL()->Add("SELECT CODE FROM KELDA.ITEM ORDER BY ID");
  q.Open();
  EXPECT_EQ(db.DataSetCount(), 1);
  db.Close(); // closes its datasets, releases the session
  EXPECT_FALSE(q.Active());
  EXPECT_FALSE(db.Connected());
  EXPECT_EQ(session->QueryValue("SELECT COUNT(*) FROM KELDA.ITEM").AsInteger(), 3); // still open

  db.SetHandle(session.get());
  db.SetHandle(static_cast<Session*>(nullptr)); // unbind
  EXPECT_FALSE(db.Connected());
  EXPECT_EQ(connects, 0);
  db.SetHandle(static_cast<void*>(session.get())); // as the exports receive it
  EXPECT_EQ(db.Handle(), session.get());
  int notASession = 0;
  EXPECT_THROW(db.SetHandle(static_cast<void*>(&notASession)), EDatabaseError);
}

TEST_F(DbTest, CloseDataSetsClosesEveryOpenQueryOfTheDatabase) {
  auto a = ItemQuery();
  auto b = ItemQuery("SELECT COUNT(*) N FROM KELDA.ITEM");
  a->Open();
  b->Open();
  EXPECT_EQ(database->DataSetCount(), 2);
  database->CloseDataSets();
  EXPECT_FALSE(a->Active());
  EXPECT_FALSE(b->Active());
  EXPECT_EQ(database->DataSetCount(), 0);
  EXPECT_TRUE(database->Connected());
}

TEST_F(DbTest, TransactionsActOnTheSession) {
  EXPECT_FALSE(database->InTransaction());
  database->StartTransaction();
  EXPECT_TRUE(database->InTransaction());
  session->Execute("DELETE FROM KELDA.ITEM");
  database->Rollback();
  EXPECT_FALSE(database->InTransaction());
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KELDA.ITEM").AsInteger(), 3);
}

namespace {

// Opens sessions from connection settings the way an installation would, recording what it was given.
struct OpenerScope {
  std::vector<TConnectionSettings> seen;
  OpenerScope() {
    TDatabase::SetSessionOpener([this](const TConnectionSettings& s) {
      seen.push_back(s);
      auto session = std::make_unique<Session>();
      session->Execute("CREATE TABLE KELDA.T (N NUMBER)");
      return session;
    });
  }
  ~OpenerScope() { TDatabase::SetSessionOpener(nullptr); }
};

TEST(DatabaseOwnParameters, OpeningFromItsParametersRunsTheAfterConnectEventOnce) {
  OpenerScope opener;
  TDatabase db(nullptr);
  db.SetDatabaseName("Own_Base");
  db.Params()->SetText("SERVER NAME=ERP\r\nUSER NAME=kelda\r\nDEFAULT COMPANY=2\r\n");
  std::vector<std::string> ranOnSession;
  db.AfterConnect = [&](TObject* sender) {
    auto* d = static_cast<TDatabase*>(sender);
    TQuery q(nullptr);
    q.SetDatabaseName("own_base");
    q.SQL()->Add("INSERT INTO KELDA.T (N) VALUES (:empresa)");
    q.ParamByName("empresa")->SetAsFloat(std::stoi(d->Params()->Values("default company")));
    q.ExecSQL();
    ranOnSession.push_back("insert");
  };
  db.SettingsHook = [](TDatabase*, TConnectionSettings& s) {
    if (s.Password.empty())
      s.Password = "from-settings";
  };

  TQuery q(nullptr);
  q.SetDatabaseName("OWN_BASE");
  q.SQL()->Add("SELECT N FROM KELDA.T");
  q.Open(); // an unconnected database opens from its own parameters
  EXPECT_TRUE(db.Connected());
  ASSERT_EQ(opener.seen.size(), 1u);
  EXPECT_EQ(opener.seen[0].ServerName, "ERP");
  EXPECT_EQ(opener.seen[0].UserName, "kelda");
  EXPECT_EQ(opener.seen[0].Password, "from-settings");
  EXPECT_EQ(ranOnSession.size(), 1u);
  EXPECT_EQ(q.FieldByName("N")->AsInteger(), 2);
  q.Close();
  q.Open();
  EXPECT_EQ(ranOnSession.size(), 1u); // still connected: no second connect
  db.Close();
  EXPECT_FALSE(db.Connected());
}

TEST(DatabaseOwnParameters, AFailingAfterConnectLeavesTheDatabaseClosed) {
  OpenerScope opener;
  TDatabase db(nullptr);
  db.SetDatabaseName("Own_Base");
  db.AfterConnect = [](TObject*) { throw EDatabaseError("ORA-01979: missing or invalid password for role"); };
  EXPECT_THROW(db.Open(), EDatabaseError);
  EXPECT_FALSE(db.Connected());
}

TEST(DatabaseOwnParameters, ParametersAreNameValueLinesReadByName) {
  TDatabase db(nullptr);
  db.Params()->SetText("USER NAME=x\r\nLANGUAGE=2\r\n");
  EXPECT_EQ(db.Params()->Values("user name"), "x");
  EXPECT_EQ(db.Params()->Values("LANGUAGE"), "2");
  EXPECT_EQ(db.Params()->Values("MISSING"), "");
  db.Params()->Clear();
  EXPECT_EQ(db.Params()->Count(), 0);
  EXPECT_EQ(db.Params()->Text(), "");
}

// The host may close its session while the database is still bound to it (a plug-in unloaded after its host's
// connection): the queries' statements go while the session can finalize them, and the database is left
// unconnected instead of holding a session that is gone.
TEST_F(DbTest, AHostSessionClosedWhileBoundReleasesTheQueriesOnIt) {
  auto host = std::make_unique<Session>();
  host->Execute("CREATE TABLE KELDA.T (N NUMBER)");
  host->Execute("INSERT INTO KELDA.T (N) VALUES (1)");
  TDatabase db(nullptr);
  db.SetDatabaseName("Host_Base");
  db.SetHandle(host.get());
  TQuery open(nullptr), prepared(nullptr);
  for (TQuery* q : {&open, &prepared}) {
    q->SetDatabaseName("Host_Base");
    q->SQL()->Add("SELECT N FROM KELDA.T");
  }
  open.Open();
  prepared.Prepare();

  host.reset();
  EXPECT_FALSE(db.Connected());
  EXPECT_FALSE(open.Active());
  EXPECT_FALSE(prepared.Prepared());
  // What the query is told is that the session it was bound to is gone, not that a setting is missing.
  try {
    open.Open();
    ADD_FAILURE() << "opened on a closed session";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message, "Não foi possível conectar Host_Base: a sessão do host a que estava ligado foi fechada, e "
                         "seus parâmetros não indicam servidor (SERVER NAME); ligue-o a uma sessão aberta antes de "
                         "usá-lo");
  }
  db.Close(); // nothing of the gone session is touched again
  // Bound again, it works; closed from its own parameters, a missing server is what it says.
  Session again;
  db.SetHandle(&again);
  EXPECT_TRUE(db.Connected());
  db.SetHandle(static_cast<Session*>(nullptr));
  try {
    db.Open();
    ADD_FAILURE() << "opened without a server";
  } catch (const EDatabaseError& e) {
    EXPECT_THAT(e.Message, ::testing::StartsWith("Não foi possível conectar: nenhum servidor indicado (o parâmetro "
                                                 "SERVER NAME está vazio)"));
  }
}

// Opening from its own parameters finds a database; it never makes one where the server name points at none.
TEST(DatabaseOwnParameters, AServerFolderWithoutADatabaseIsRefusedAndNothingIsCreated) {
  const std::filesystem::path base =
      std::filesystem::temp_directory_path() / ("kelda-own-" + std::to_string(::getpid()));
  std::filesystem::remove_all(base);
  TDatabase db(nullptr);
  db.SetDatabaseName("Own_Base");
  db.Params()->SetText("SERVER NAME=" + (base / "missing").string() + "\r\n");
  try {
    db.Open();
    ADD_FAILURE() << "opened a database that does not exist";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(e.Message.find("ORA-12154"), std::string::npos) << e.Message;
  }
  EXPECT_FALSE(std::filesystem::exists(base / "missing"));
  EXPECT_FALSE(db.Connected());

  { Session made((base / "erp").string()); } // a database made as init makes it
  db.Params()->SetText("SERVER NAME=" + (base / "erp").string() + "\r\n");
  db.Open();
  EXPECT_TRUE(db.Connected());
  db.Close();
  std::filesystem::remove_all(base);
}

} // namespace
