#pragma once
// The in-memory dataset: fields defined at run time, records kept in memory only.

#include "platform/db/dataset.h"

namespace kelda {

class TClientDataSet : public TDataSet {
public:
  explicit TClientDataSet(TComponent* AOwner);
  ~TClientDataSet() override;
  const char* ClassName() const override { return "TClientDataSet"; }

  // Opens an empty dataset with the field definitions (or the declared fields when there are none).
  void CreateDataSet();
  // Drops every record.
  void EmptyDataSet();

protected:
  void InternalOpen() override;

private:
  bool FCreating = false;
};

} // namespace kelda
