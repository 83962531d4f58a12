#include "platform/db/client_dataset.h"
#include "platform/sys/scope.h"

#include "platform/sys/exceptions.h"

namespace kelda {

TClientDataSet::TClientDataSet(TComponent* AOwner) : TDataSet(AOwner) {}

TClientDataSet::~TClientDataSet() {
  CloseForDestroy();
}

void TClientDataSet::CreateDataSet() {
  CheckInactive();
  if (FieldDefs().empty()) {
    for (int i = 0; i < FieldCount(); ++i) {
      TField* f = Fields(i);
      if (f->FieldKind() == fkData)
        FieldDefs().Add(f->FieldName(), f->DataType(), f->Size(), f->Required());
    }
  }
  if (FieldDefs().empty())
    DatabaseError("Field definitions are required to create the dataset");
  // Definitions added one by one through AddFieldDef are checked here.
  for (int i = 0; i < FieldDefs().Count(); ++i)
    if (FieldDefs().IndexOf(FieldDefs()[i].Name) != i)
      DatabaseError("Duplicate field name '" + FieldDefs()[i].Name + "'");
  ScopedValue creating(FCreating, true);
  Open();
}

void TClientDataSet::EmptyDataSet() {
  CheckActive();
  Cancel();
  ClearRows();
  DataEvent(deDataSetChange);
}

void TClientDataSet::InternalOpen() {
  // Records live only while the dataset is open: there is no provider or file to read them back from.
  if (!FCreating)
    DatabaseError("Missing data provider or data packet");
}

} // namespace kelda
