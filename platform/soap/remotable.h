#pragma once
// TRemotable, the base of every object the SOAP runtime can write into a message or build from one, and the
// per-thread data context in which the runtime keeps track of the objects it builds while reading a message.

#include "platform/soap/type_info.h"

#include <cstddef>
#include <vector>

namespace kelda::soap {

class TRemotable {
public:
  // Enrols the new object with the calling thread's active data context, if there is one.
  TRemotable();
  // Withdraws the object from the data context it was enrolled with.
  virtual ~TRemotable();
  TRemotable(const TRemotable&) = delete;
  TRemotable& operator=(const TRemotable&) = delete;

  // The class of TRemotable itself, the root of every remotable class's ancestry.
  static const TRemotableClass ClassInfo;
  static const TRemotableClass& StaticClass() { return ClassInfo; }
  virtual const TRemotableClass& ClassType() const { return ClassInfo; }
  std::string_view ClassName() const { return ClassType().Name; }

private:
  friend class TDataContext;
  class TDataContext* context_ = nullptr; // the context the object is enrolled with
};

// The objects the runtime built on one thread while reading a message, so that it can destroy what no owner
// took over. Objects enrol in creation order and withdraw when destroyed; the context never frees anything by
// itself, since an object it lists may already belong to another.
class TDataContext {
public:
  TDataContext() = default;
  ~TDataContext();
  TDataContext(const TDataContext&) = delete;
  TDataContext& operator=(const TDataContext&) = delete;

  void AddObjectToDestroy(TRemotable* object);
  void RemoveObjectToDestroy(TRemotable* object);
  bool Contains(const TRemotable* object) const;
  std::size_t Count() const { return objects_.size(); }
  const std::vector<TRemotable*>& Objects() const { return objects_; }

private:
  std::vector<TRemotable*> objects_;
};

// The calling thread's active data context, or null.
TDataContext* ActiveDataContext();

// Makes a data context the calling thread's active one for a scope, restoring the previous one on exit.
class DataContextScope {
public:
  explicit DataContextScope(TDataContext& context);
  ~DataContextScope();
  DataContextScope(const DataContextScope&) = delete;
  DataContextScope& operator=(const DataContextScope&) = delete;

private:
  TDataContext* previous_;
};

} // namespace kelda::soap
