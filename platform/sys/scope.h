#pragma once
// Keeping state right on every exit of a routine, as the original's try/finally and try/except-raise did:
// an action at scope exit, a variable set for a scope and put back, and an undo run only when a step fails.
// The actions restore values; none may call user code (it would run inside a destructor).

#include <exception>
#include <type_traits>
#include <utility>

namespace kelda {

// Runs the action when the scope ends, by any road.
template <class F> class ScopeExit {
public:
  explicit ScopeExit(F action) : FAction(std::move(action)) {}
  ~ScopeExit() { FAction(); }
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;

private:
  F FAction;
};

// Gives a variable a value for the scope and puts the one it had back on every exit.
template <class T> class ScopedValue {
public:
  ScopedValue(T& variable, T during) : FVariable(variable), FSaved(std::move(variable)) {
    FVariable = std::move(during);
  }
  // Keeps the present value, restoring it on exit whatever the scope sets.
  explicit ScopedValue(T& variable) : FVariable(variable), FSaved(variable) {}
  ~ScopedValue() { FVariable = std::move(FSaved); }
  ScopedValue(const ScopedValue&) = delete;
  ScopedValue& operator=(const ScopedValue&) = delete;

private:
  T& FVariable;
  T FSaved;
};

// Runs the step; when it raises, runs the undo and raises the same exception again. The step's result is
// returned. The undo runs inside the handler, so it may itself raise (that exception then goes on instead).
template <class Step, class Undo> decltype(auto) UndoOnFailure(Step&& step, Undo&& undo) {
  try {
    return std::forward<Step>(step)();
  } catch (...) {
    std::forward<Undo>(undo)();
    throw;
  }
}

// The original's try/finally where the closing step may itself fail or run user code (so it cannot sit in a
// destructor): runs the step, then the closing step whether the step raised or not; the step's exception
// goes on after the closing one ran.
template <class Step, class Finally> void TryFinally(Step&& step, Finally&& finally) {
  UndoOnFailure(std::forward<Step>(step), finally);
  finally();
}

} // namespace kelda
