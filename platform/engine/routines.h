#pragma once
// The registry of ERP routines: package functions and procedures and stand-alone functions, registered in
// C++ under their full dotted names ("KELDA.PKG_KELDA.GET_EMPRESA") and found without regard to case.
// Functions are callable in SQL expressions and in blocks; procedures in blocks, with IN and OUT
// parameters by position.

#include "platform/sys/variant.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace kelda {

class Session;

enum class ParamMode { In, Out, InOut };

// Functions get their arguments' values; procedures get the argument slots and write OUT ones.
using RoutineFunction = std::function<Variant(Session&, const std::vector<Variant>&)>;
using RoutineProcedure = std::function<void(Session&, std::vector<Variant>&)>;

struct Routine {
  std::string Name; // upper case, dotted
  bool IsFunction = true;
  int MinArgs = 0;
  int MaxArgs = -1;             // -1: any number
  std::vector<ParamMode> Modes; // per position; positions beyond are IN
  RoutineFunction Function;
  RoutineProcedure Procedure;

  ParamMode ModeOf(std::size_t position) const { return position < Modes.size() ? Modes[position] : ParamMode::In; }
};

class RoutineRegistry {
public:
  // The process-wide registry that sessions use unless given another.
  static RoutineRegistry& Global();

  void RegisterFunction(std::string_view fullName, RoutineFunction function, int minArgs = 0, int maxArgs = -1);
  void RegisterProcedure(std::string_view fullName, std::vector<ParamMode> modes, RoutineProcedure procedure);
  void Unregister(std::string_view fullName);
  // nullptr when no routine has that name.
  std::shared_ptr<const Routine> Find(std::string_view fullName) const;
  std::vector<std::string> Names() const;

private:
  mutable std::mutex mutex_;
  std::map<std::string, std::shared_ptr<const Routine>, std::less<>> routines_;
};

} // namespace kelda
