#pragma once
// A database connection under an alias: bound to a session the host opened (never closed here), or opened
// from its own parameter list, in which case, and only then, its after-connect event runs.

#include "platform/classes/component.h"
#include "platform/sys/string_list.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kelda {

class Session;
class TDataSet;
class TQuery;

// What opening a connection from the database's own parameters needs.
struct TConnectionSettings {
  std::string ServerName;
  std::string UserName;
  std::string Password;
};

class TDatabase : public TComponent {
public:
  // Fills what the parameter list leaves empty from the installation's settings.
  using TSettingsHook = std::function<void(TDatabase* Database, TConnectionSettings& Settings)>;
  // Opens a session for the settings; the default opens the engine's database files in the folder
  // named by SERVER NAME.
  using TSessionOpener = std::function<std::unique_ptr<Session>(const TConnectionSettings& Settings)>;

  explicit TDatabase(TComponent* AOwner);
  ~TDatabase() override;
  const char* ClassName() const override { return "TDatabase"; }

  // The alias queries name; matched without regard to case.
  const std::string& DatabaseName() const { return FDatabaseName; }
  void SetDatabaseName(const std::string& Value);
  const std::string& DriverName() const { return FDriverName; }
  void SetDriverName(const std::string& Value) { FDriverName = Value; }
  const std::string& SessionName() const { return FSessionName; }
  void SetSessionName(const std::string& Value) { FSessionName = Value; }
  bool LoginPrompt() const { return FLoginPrompt; }
  void SetLoginPrompt(bool Value) { FLoginPrompt = Value; }
  // NAME=VALUE lines.
  TStringList* Params() { return &FParams; }
  const TStringList* Params() const { return &FParams; }

  bool Connected() const { return FSession != nullptr; }
  void SetConnected(bool Value);
  void Open();
  // Closes its datasets, then the connection: a bound host session is only released, never closed.
  void Close();

  // Binds the host's open session as it is (no connect event); nullptr unbinds.
  void SetHandle(Session* Handle);
  // The host's handle as the exports receive it; refused unless it is a session of the engine.
  void SetHandle(void* Handle);
  Session* Handle() const { return FSession; }
  // The session statements run on; raises when not connected.
  Session& GetSession() const;

  bool InTransaction() const;
  void StartTransaction();
  void Commit();
  void Rollback();

  int DataSetCount() const { return static_cast<int>(FDataSets.size()); }
  TDataSet* DataSets(int Index) const;
  void CloseDataSets();

  TNotifyEvent AfterConnect;
  TSettingsHook SettingsHook;

  // The database of an alias; nullptr when none has that name.
  static TDatabase* FindDatabase(const std::string& Alias);
  static void SetSessionOpener(TSessionOpener Opener);

  // Used by the datasets that run on this database: open ones are registered, and every query that ran
  // here is attached, so that its prepared statement goes before the session does.
  void RegisterClient(TDataSet* DataSet);
  void UnregisterClient(TDataSet* DataSet);
  void Attach(TQuery* Query);
  void Detach(TQuery* Query);

private:
  void CheckConnected() const;
  void ReleaseSession();
  // Follows the session's transaction: however it ends, the queries' cached changes learn of it.
  void Listen(Session* Session_);

  std::string FDatabaseName;
  std::string FDriverName;
  std::string FSessionName = "Default";
  bool FLoginPrompt = true;
  TStringList FParams;
  Session* FSession = nullptr;
  std::unique_ptr<Session> FOwnSession;
  std::uint64_t FListener = 0;
  std::uint64_t FCloseListener = 0;
  // The host's session it was bound to closed under it: what a connection that cannot open tells.
  bool FHostSessionClosed = false;
  std::vector<TDataSet*> FDataSets;
  std::vector<TQuery*> FQueries;
};

} // namespace kelda
