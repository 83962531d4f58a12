// The stand-in's C entries (erp/kelda_erp.h): what a host in C, which cannot call C++, needs of the ERP.

#include "erp/kelda_erp.h"

#include "erp/demo/demo.h"
#include "erp/routines/routines.h"
#include "erp/schema/schema.h"
#include "platform/engine/session.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/system_error.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

namespace kelda::erp {
namespace {

namespace fs = std::filesystem;

// The reason the last entry failed, valid until the next call: a C host reads it as a string of its own.
std::string& LastFailure() {
  static std::string failure;
  return failure;
}

// Runs an entry's work: nothing thrown crosses into C.
template <class Work> const char* Answer(Work work) {
  try {
    work();
    return nullptr;
  } catch (const Exception& e) {
    LastFailure() = e.Message;
  } catch (const std::exception& e) {
    LastFailure() = e.what();
  } catch (...) {
    LastFailure() = "Falha desconhecida no ERP de demonstração";
  }
  return LastFailure().c_str();
}

// A temporary folder beside the target, on its file system, removed unless it became the target.
class Beside {
public:
  explicit Beside(const fs::path& target) {
    const fs::path parent = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string pattern = (parent / ("." + target.filename().string() + ".kelda-demo-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr)
      throw EInOutError("Não foi possível criar uma pasta em " + parent.string() + ": " + SystemCause(errno));
    path_ = pattern;
  }
  ~Beside() {
    std::error_code ec;
    if (!path_.empty())
      fs::remove_all(path_, ec);
  }
  Beside(const Beside&) = delete;
  Beside& operator=(const Beside&) = delete;

  const fs::path& Path() const { return path_; }
  void Kept() { path_.clear(); }

private:
  fs::path path_;
};

void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

void DemoDatabase(const char* folder) {
  if (folder == nullptr || *folder == '\0')
    throw EInvalidArgument("Nenhuma pasta indicada para o banco de dados de demonstração");
  fs::path target = fs::path(folder).lexically_normal();
  if (target.filename().empty())
    target = target.parent_path();
  std::error_code ec;
  if (fs::exists(target, ec)) {
    if (!fs::is_directory(target, ec))
      throw EInOutError("Não foi possível criar o banco de dados em " + target.string() + ": " + SystemCause(ENOTDIR));
    if (!HoldsNoDatabase(target.string())) {
      // What is left of a database, or one of the earlier layout, is refused as a connection refuses it.
      RequireDatabaseFiles(target.string());
      return;
    }
    if (!fs::is_empty(target, ec))
      throw EDatabaseError("A pasta " + target.string() +
                           " não está vazia e não tem um banco de dados ERP: o banco de dados de demonstração é "
                           "criado numa pasta nova ou vazia; nada foi criado");
  }
  // Made where nothing looks for a database, and given its name only whole.
  if (target.has_parent_path() && !fs::is_directory(target.parent_path(), ec)) {
    fs::create_directories(target.parent_path(), ec);
    if (ec)
      throw EInOutError("Não foi possível criar a pasta " + target.parent_path().string() + ": " +
                        SystemCause(ec.value()));
  }
  Beside work(target);
  {
    Session session(work.Path().string());
    CreateSchema(session);
    SeedDemo(session);
  }
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::chmod(work.Path().c_str(), 0777 & ~mask);
  // rename(2) takes the place of an empty folder, and of none.
  if (::rename(work.Path().c_str(), target.c_str()) != 0) {
    const int error = errno;
    if (error == EEXIST || error == ENOTEMPTY)
      throw EDatabaseError("A pasta " + target.string() +
                           " recebeu outros arquivos enquanto o banco de dados era criado; nada foi criado nela");
    throw EInOutError("Não foi possível pôr o banco de dados criado em " + target.string() + ": " + SystemCause(error));
  }
  work.Kept();
  SyncFolder(target.has_parent_path() ? target.parent_path() : fs::path("."));
}

} // namespace
} // namespace kelda::erp

extern "C" {

__attribute__((visibility("default"))) const char* KeldaErpCreateDemoDatabase(const char* Folder) {
  return kelda::erp::Answer([&] { kelda::erp::DemoDatabase(Folder); });
}

__attribute__((visibility("default"))) const char* KeldaErpRegisterRoutines(void) {
  return kelda::erp::Answer([] { kelda::erp::RegisterRoutines(); });
}

__attribute__((visibility("default"))) void KeldaErpUnregisterRoutines(void) {
  kelda::erp::UnregisterRoutines();
}

} // extern "C"
