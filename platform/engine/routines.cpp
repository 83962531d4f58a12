/*
 * Keeps a process-wide, mutex-guarded map from normalised names to shared routine records.
 * Registration wraps each implementation so that a variant conversion failure surfaces as the
 * server's numeric or value error. Lookups hand out shared pointers that stay valid after the
 * entry is replaced or unregistered.
 */
#include "platform/engine/routines.h"

#include "platform/engine/oracle_error.h"

#include "platform/sys/c_locale.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/strutils.h"

namespace kelda {

namespace {
// Drops every ASCII space and upper-cases the rest, so "kelda. pkg_kelda.get_empresa" and
// "KELDA.PKG_KELDA.GET_EMPRESA" give the same key.
std::string Key(std::string_view name) {
  std::string key;
  key.reserve(name.size());
  for (char c : name)
    if (!IsAsciiSpace(c))
      key += c;
  return UpperCase(key);
}
} // namespace

// A function-local static: built on the first call and shared by every later caller.
RoutineRegistry& RoutineRegistry::Global() {
  static RoutineRegistry registry;
  return registry;
}

void RoutineRegistry::RegisterFunction(std::string_view fullName, RoutineFunction function, int minArgs, int maxArgs) {
  // An empty implementation is refused before any entry is made, so a found routine always has a
  // callable body.
  if (!function)
    throw EInvalidArgument("Rotina sem implementação: " + std::string(fullName));
  auto routine = std::make_shared<Routine>();
  routine->Name = Key(fullName);
  routine->IsFunction = true;
  routine->MinArgs = minArgs;
  routine->MaxArgs = maxArgs;
  // A value of the wrong kind (text that is no number) raises what the server raises for it.
  routine->Function = [function = std::move(function)](Session& session, const std::vector<Variant>& args) {
    try {
      return function(session, args);
    } catch (const EVariantError&) {
      RaiseOracle(ora::ValueError, "PL/SQL: numeric or value error: character to number conversion error");
    }
  };
  std::lock_guard lock(mutex_);
  // Registering a name already present replaces the earlier routine; anyone holding the old shared
  // pointer keeps it alive.
  routines_[routine->Name] = std::move(routine);
}

void RoutineRegistry::RegisterProcedure(std::string_view fullName, std::vector<ParamMode> modes,
                                        RoutineProcedure procedure) {
  if (!procedure)
    throw EInvalidArgument("Rotina sem implementação: " + std::string(fullName));
  auto routine = std::make_shared<Routine>();
  routine->Name = Key(fullName);
  routine->IsFunction = false;
  // A procedure takes exactly one argument per declared mode.
  routine->MinArgs = static_cast<int>(modes.size());
  routine->MaxArgs = static_cast<int>(modes.size());
  routine->Modes = std::move(modes);
  routine->Procedure = [procedure = std::move(procedure)](Session& session, std::vector<Variant>& args) {
    try {
      procedure(session, args);
    } catch (const EVariantError&) {
      RaiseOracle(ora::ValueError, "PL/SQL: numeric or value error: character to number conversion error");
    }
  };
  std::lock_guard lock(mutex_);
  routines_[routine->Name] = std::move(routine);
}

void RoutineRegistry::Unregister(std::string_view fullName) {
  std::lock_guard lock(mutex_);
  auto it = routines_.find(Key(fullName));
  if (it != routines_.end())
    routines_.erase(it);
}

std::shared_ptr<const Routine> RoutineRegistry::Find(std::string_view fullName) const {
  // The key is computed before the lock is taken, keeping the locked section short.
  std::string key = Key(fullName);
  std::lock_guard lock(mutex_);
  auto it = routines_.find(key);
  return it == routines_.end() ? nullptr : it->second;
}

std::vector<std::string> RoutineRegistry::Names() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> names;
  names.reserve(routines_.size());
  // Names come out in the map's sorted key order, already normalised.
  for (const auto& [name, routine] : routines_)
    names.push_back(name);
  return names;
}

} // namespace kelda
