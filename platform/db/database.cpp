#include "platform/db/database.h"
#include "platform/sys/strutils.h"

#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "platform/db/sql_parser.h"
#include "platform/engine/session.h"
#include "platform/sys/exceptions.h"

#include <algorithm>

namespace kelda {

namespace {

// A database owned by a static object (a data module the application frees at exit) may go after every other
// static of this module: the list, made on first use, is freed only by the unload of a library that has no
// database left (so that loading and unloading it again and again leaves nothing behind); a database that goes
// later still finds one.
std::vector<TDatabase*>* DatabaseList = nullptr;
std::vector<TDatabase*>& Databases() {
  if (DatabaseList == nullptr)
    DatabaseList = new std::vector<TDatabase*>;
  return *DatabaseList;
}
struct FreeDatabaseList {
  ~FreeDatabaseList() {
    if (DatabaseList != nullptr && DatabaseList->empty()) {
      delete DatabaseList;
      DatabaseList = nullptr;
    }
  }
} freeDatabaseList;

// The engine's database files in the server-name folder: an existing database, never a new one.
std::unique_ptr<Session> OpenEngineFolder(const TConnectionSettings& s) {
  if (s.ServerName.empty())
    throw EDatabaseError("Não foi possível conectar: nenhum servidor indicado (o parâmetro SERVER NAME está vazio); "
                         "indique a pasta do banco de dados nas configurações da instalação");
  SessionOptions options;
  options.Folder = s.ServerName;
  options.CreateMissing = false;
  if (!s.UserName.empty())
    options.UserName = UpperCase(s.UserName);
  return std::make_unique<Session>(options);
}

TDatabase::TSessionOpener& Opener() {
  static TDatabase::TSessionOpener opener = OpenEngineFolder;
  return opener;
}

} // namespace

TDatabase::TDatabase(TComponent* AOwner) : TComponent(AOwner) {
  Databases().push_back(this);
}

TDatabase::~TDatabase() {
  Close();
  std::vector<TQuery*> queries = FQueries;
  for (TQuery* q : queries)
    q->DatabaseGone(this);
  FQueries.clear();
  auto& list = Databases();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void TDatabase::SetDatabaseName(const std::string& Value) {
  if (Value == FDatabaseName)
    return;
  if (Connected())
    throw EDatabaseError("Cannot perform this operation on an open database");
  // One alias names one database: a second one would leave queries reaching whichever came first.
  if (TDatabase* other = FindDatabase(Value); other && other != this)
    throw EDatabaseError("Duplicate database name '" + Value + "'");
  FDatabaseName = Value;
}

TDatabase* TDatabase::FindDatabase(const std::string& Alias) {
  for (TDatabase* d : Databases())
    if (!d->FDatabaseName.empty() && SameText(d->FDatabaseName, Alias))
      return d;
  return nullptr;
}

void TDatabase::SetSessionOpener(TSessionOpener Opener_) {
  Opener() = Opener_ ? std::move(Opener_) : OpenEngineFolder;
}

void TDatabase::SetConnected(bool Value) {
  if (Value)
    Open();
  else
    Close();
}

void TDatabase::Open() {
  if (Connected())
    return;
  TConnectionSettings settings{FParams.Values("SERVER NAME"), FParams.Values("USER NAME"), FParams.Values("PASSWORD")};
  if (SettingsHook)
    SettingsHook(this, settings);
  if (FHostSessionClosed && settings.ServerName.empty())
    throw EDatabaseError("Não foi possível conectar " + FDatabaseName +
                         ": a sessão do host a que estava ligado foi fechada, e seus parâmetros não indicam servidor "
                         "(SERVER NAME); ligue-o a uma sessão aberta antes de usá-lo");
  FOwnSession = Opener()(settings);
  Listen(FOwnSession.get());
  try {
    if (AfterConnect)
      AfterConnect(this);
  } catch (...) {
    CloseDataSets();
    ReleaseSession();
    throw;
  }
}

void TDatabase::Close() {
  CloseDataSets();
  ReleaseSession();
}

void TDatabase::ReleaseSession() {
  // Statements prepared on the session go first: none may outlive it.
  std::vector<TQuery*> queries = FQueries;
  for (TQuery* q : queries)
    q->UnPrepare();
  Listen(nullptr);
  FOwnSession.reset();
}

void TDatabase::Listen(Session* Session_) {
  // A host session may already be gone when it is unbound: only a live one is told to forget us.
  if (FSession && Session::IsSession(FSession)) {
    FSession->RemoveTransactionListener(FListener);
    FSession->RemoveCloseListener(FCloseListener);
  }
  FListener = FCloseListener = 0;
  FSession = Session_;
  if (!FSession)
    return;
  FHostSessionClosed = false;
  FListener = FSession->AddTransactionListener([this](bool Committed) {
    std::vector<TQuery*> queries = FQueries;
    for (TQuery* q : queries)
      q->TransactionEnded(Committed);
  });
  // The host may close its session while it is still bound: the statements on it go while it can finalize
  // them, and the database is left unconnected rather than holding a session that is gone.
  FCloseListener = FSession->AddCloseListener([this] {
    FHostSessionClosed = FSession != FOwnSession.get();
    try {
      Close();
    } catch (...) {
      // A dataset's close event failed while the session goes (inside its destructor, where nothing may escape):
      // its statements are released all the same.
      ReleaseSession();
    }
  });
}

void TDatabase::SetHandle(Session* Handle) {
  if (Handle == FSession)
    return;
  if (Connected())
    Close();
  Listen(Handle);
}

void TDatabase::SetHandle(void* Handle) {
  if (!Handle) {
    SetHandle(static_cast<Session*>(nullptr));
    return;
  }
  if (!Session::IsSession(Handle))
    throw EDatabaseError("Invalid database handle: not a session of the database engine");
  SetHandle(static_cast<Session*>(Handle));
}

void TDatabase::CheckConnected() const {
  if (!Connected())
    throw EDatabaseError("Database " + FDatabaseName + " is not connected");
}

Session& TDatabase::GetSession() const {
  CheckConnected();
  return *FSession;
}

bool TDatabase::InTransaction() const {
  return Connected() && FSession->InTransaction();
}

void TDatabase::StartTransaction() {
  GetSession().StartTransaction();
}

// The queries learn of the end through the session's listener.
void TDatabase::Commit() {
  GetSession().Commit();
}

void TDatabase::Rollback() {
  GetSession().Rollback();
}

TDataSet* TDatabase::DataSets(int Index) const {
  if (Index < 0 || Index >= DataSetCount())
    throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  return FDataSets[static_cast<size_t>(Index)];
}

void TDatabase::CloseDataSets() {
  while (!FDataSets.empty()) {
    TDataSet* d = FDataSets.back();
    d->Close(); // unregisters itself
    UnregisterClient(d);
  }
}

void TDatabase::RegisterClient(TDataSet* DataSet) {
  if (std::find(FDataSets.begin(), FDataSets.end(), DataSet) == FDataSets.end())
    FDataSets.push_back(DataSet);
}

void TDatabase::Attach(TQuery* Query) {
  if (std::find(FQueries.begin(), FQueries.end(), Query) == FQueries.end())
    FQueries.push_back(Query);
}

void TDatabase::Detach(TQuery* Query) {
  FQueries.erase(std::remove(FQueries.begin(), FQueries.end(), Query), FQueries.end());
  UnregisterClient(Query);
}

void TDatabase::UnregisterClient(TDataSet* DataSet) {
  FDataSets.erase(std::remove(FDataSets.begin(), FDataSets.end(), DataSet), FDataSets.end());
}

} // namespace kelda
