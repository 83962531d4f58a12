/*
 * Carries a dataset's state and data changes to the controls that show it. The dataset calls
 * TDataSource::DataEvent, and the source keeps its own copy of the state and passes each event on
 * to the TDataLink objects attached to it. TFieldDataLink narrows those events to one named field
 * and the control's callbacks. Sources and datasets, and links and sources, register with each
 * other in pairs and unregister when re-pointed or destroyed. Every list is copied before it is
 * walked, so a handler that detaches something during a notification does not break the loop, and
 * a source raises none of its own events while it or its dataset is being destroyed.
 */
#include "platform/db/data_source.h"
#include "platform/sys/scope.h"

#include "platform/db/sql_parser.h"

#include <algorithm>

namespace kelda {

// --- TDataSource -------------------------------------------------------------------------------------------

TDataSource::TDataSource(TComponent* AOwner) : TComponent(AOwner) {}

TDataSource::~TDataSource() {
  // Marked first so that Quiet() holds through the unlinking below: the links still hear that the
  // state became inactive, but no OnStateChange or OnDataChange handler runs.
  SetDestroying();
  SetDataSet(nullptr);
  // A copy, because each SetDataSource(nullptr) calls RemoveDataLink and erases from FDataLinks
  // while it is being walked.
  std::vector<TDataLink*> links = FDataLinks;
  for (TDataLink* l : links)
    l->SetDataSource(nullptr);
}

void TDataSource::SetDataSet(TDataSet* Value) {
  if (Value == FDataSet)
    return;
  // Taken before FDataSet is replaced: afterwards Quiet() can no longer see that the old dataset
  // was dying, so UpdateState receives it as Leaving.
  bool leaving = FDataSet && FDataSet->Destroying();
  if (FDataSet) {
    // Both registrations are undone: the old dataset stops sending events here, and its free
    // notification no longer reaches this source.
    FDataSet->RemoveDataSource(this);
    RemoveFreeNotification(FDataSet);
  }
  FDataSet = Value;
  if (FDataSet) {
    FDataSet->AddDataSource(this);
    // The free notification makes Notification(opRemove) clear FDataSet when the dataset is freed,
    // so the source never keeps a pointer to a dead dataset.
    FreeNotification(FDataSet);
  }
  // For example, a source showing a browsing dataset that is set to nullptr goes from dsBrowse to
  // dsInactive, and every link hears deUpdateState.
  UpdateState(leaving);
}

void TDataSource::SetEnabled(bool Value) {
  if (Value == FEnabled)
    return;
  FEnabled = Value;
  // Disabling makes the source report dsInactive even while its dataset is open, so every link
  // deactivates; enabling it again brings back the dataset's state.
  UpdateState();
}

void TDataSource::Edit() {
  // Only from browse: a dataset that is already editing or inserting, or a source that is disabled
  // or inactive, is left as it is.
  if (FAutoEdit && FDataSet && FState == dsBrowse)
    FDataSet->Edit();
}

void TDataSource::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  // Reached through the free notification that SetDataSet registered, when the linked dataset is
  // freed.
  if (Operation == TOperation::opRemove && AComponent == FDataSet)
    SetDataSet(nullptr);
}

bool TDataSource::Quiet() const {
  return Destroying() || (FDataSet && FDataSet->Destroying());
}

void TDataSource::UpdateState(bool Leaving) {
  // The source's state is the dataset's state only while it is enabled and linked; in every other
  // case it is dsInactive.
  TDataSetState state = FEnabled && FDataSet ? FDataSet->State() : dsInactive;
  if (state == FState)
    return;
  TDataSetState prior = FState;
  FState = state;
  // The links are told even when the source is quiet, so controls stop reading a dataset that is
  // going away.
  NotifyDataLinks(deUpdateState, 0);
  // Leaving covers a dataset that has already been unlinked and whose destruction Quiet() can no
  // longer see.
  if (Leaving || Quiet())
    return;
  if (OnStateChange)
    OnStateChange(this);
  // Data becomes visible (the dataset opened, or the source now shows an open one), rows or none.
  if (prior == dsInactive && OnDataChange)
    OnDataChange(this, nullptr);
}

void TDataSource::AddDataLink(TDataLink* Link) {
  // A link is listed only once, so it receives each event only once.
  if (std::find(FDataLinks.begin(), FDataLinks.end(), Link) == FDataLinks.end())
    FDataLinks.push_back(Link);
}

void TDataSource::RemoveDataLink(TDataLink* Link) {
  auto it = std::find(FDataLinks.begin(), FDataLinks.end(), Link);
  if (it != FDataLinks.end())
    FDataLinks.erase(it);
}

void TDataSource::NotifyDataLinks(TDataEvent Event, std::intptr_t Info) {
  // A copy, with each link looked up again before it is called: a link removed by an earlier
  // link's handler is skipped instead of being called after its removal.
  std::vector<TDataLink*> links = FDataLinks;
  for (TDataLink* l : links)
    if (std::find(FDataLinks.begin(), FDataLinks.end(), l) != FDataLinks.end())
      l->DataEvent(Event, Info);
}

void TDataSource::DataEvent(TDataEvent Event, std::intptr_t Info) {
  // The source works out its own state again; links hear deUpdateState only through UpdateState,
  // and only when the state actually changed.
  if (Event == deUpdateState) {
    UpdateState();
    return;
  }
  // A disabled source, or one whose dataset is closed, passes no data events on.
  if (FState == dsInactive)
    return;
  NotifyDataLinks(Event, Info);
  // The links have already heard the event; only the source's own handlers are held back.
  if (Quiet())
    return;
  switch (Event) {
  case deFieldChange:
  case deRecordChange:
  case deDataSetChange:
  case deDataSetScroll:
  case deLayoutChange: {
    // For field and record changes, Info carries the changed field (null means the whole record).
    // For a scroll it carries a distance, so it is not passed on as a field.
    TField* field = Event == deFieldChange || Event == deRecordChange ? reinterpret_cast<TField*>(Info) : nullptr;
    if (OnDataChange)
      OnDataChange(this, field);
    break;
  }
  // Raised by TDataSet::UpdateRecord before a post, so that a handler can write its values into
  // the record.
  case deUpdateRecord:
    if (OnUpdateData)
      OnUpdateData(this);
    break;
  default:
    break;
  }
}

// --- TDataLink ---------------------------------------------------------------------------------------------

TDataLink::~TDataLink() {
  // Unregistered so that the source never calls a link that has been destroyed.
  if (FDataSource)
    FDataSource->RemoveDataLink(this);
}

void TDataLink::SetDataSource(TDataSource* Value) {
  if (Value == FDataSource)
    return;
  if (FDataSource)
    FDataSource->RemoveDataLink(this);
  FDataSource = Value;
  if (FDataSource)
    FDataSource->AddDataLink(this);
  // Recomputes Active and Editing from the new source's state, so ActiveChanged and EditingChanged
  // fire on the switch.
  UpdateState();
}

TDataSet* TDataLink::DataSet() const {
  return FDataSource ? FDataSource->DataSet() : nullptr;
}

void TDataLink::SetReadOnly(bool Value) {
  if (Value == FReadOnly)
    return;
  FReadOnly = Value;
  UpdateState();
}

bool TDataLink::Edit() {
  if (!FReadOnly && FDataSource)
    FDataSource->Edit();
  // The answer reflects the state after the attempt: the dataset's switch to dsEdit reaches this
  // link through deUpdateState and updates FEditing, as long as controls are not disabled.
  return FEditing;
}

void TDataLink::UpdateRecord() {
  // While the link writes its values, the deFieldChange events that come back do not make
  // RecordChanged reset the control; ScopedValue restores the flag on every exit.
  ScopedValue updating(FUpdating, true);
  UpdateData();
}

void TDataLink::UpdateState() {
  TDataSetState state = FDataSource ? FDataSource->State() : dsInactive;
  // Editing needs a state that edits and a link that is not read-only; for example, dsInsert with
  // ReadOnly set gives a link that is active but not editing.
  SetActive(state != dsInactive);
  SetEditing((state == dsEdit || state == dsInsert) && !FReadOnly);
}

// The callbacks fire only on an actual change, so repeated state events do not make controls
// redraw.
void TDataLink::SetActive(bool Value) {
  if (Value == FActive)
    return;
  FActive = Value;
  ActiveChanged();
}

void TDataLink::SetEditing(bool Value) {
  if (Value == FEditing)
    return;
  FEditing = Value;
  EditingChanged();
}

void TDataLink::DataEvent(TDataEvent Event, std::intptr_t Info) {
  if (Event == deUpdateState) {
    UpdateState();
    return;
  }
  // An inactive link ignores every data event; deUpdateState, handled above, is the only one that
  // can make it active.
  if (!FActive)
    return;
  switch (Event) {
  // Field and record changes are skipped while this link is writing its own record through
  // UpdateRecord.
  case deFieldChange:
  case deRecordChange:
    if (!FUpdating)
      RecordChanged(reinterpret_cast<TField*>(Info));
    break;
  case deDataSetChange:
    DataSetChanged();
    break;
  case deDataSetScroll:
    // Info is the distance that MoveBy actually moved.
    DataSetScrolled(static_cast<int>(Info));
    break;
  case deLayoutChange:
    LayoutChanged();
    break;
  case deUpdateRecord:
    UpdateRecord();
    break;
  case deCheckBrowseMode:
    CheckBrowseMode();
    break;
  case deFocusControl:
    // Info points at a TField* that a link may clear to report that it took the focus.
    FocusControl(reinterpret_cast<TField**>(Info));
    break;
  default:
    break;
  }
}

// --- TFieldDataLink ----------------------------------------------------------------------------------------

void TFieldDataLink::SetFieldName(const std::string& Value) {
  if (Value == FFieldName)
    return;
  FFieldName = Value;
  UpdateField();
}

void TFieldDataLink::UpdateField() {
  // The field is looked up only while the link is active, so closing the dataset, reopening it or
  // renaming the field binds it again.
  TField* field = nullptr;
  if (Active() && !FFieldName.empty())
    field = DataSet()->FindField(FFieldName);
  // A change of field drops any unwritten value, since that value belonged to the old field, and
  // redraws the control.
  if (field != FField) {
    FField = field;
    FModified = false;
    if (OnDataChange)
      OnDataChange(Control);
  }
}

bool TFieldDataLink::CanModify() const {
  // All three must hold: the link is writable, the field exists, and the field itself allows
  // changes.
  return !ReadOnly() && FField && FField->CanModify();
}

void TFieldDataLink::Reset() {
  FModified = false;
  if (OnDataChange)
    OnDataChange(Control);
}

void TFieldDataLink::ActiveChanged() {
  UpdateField();
  if (OnActiveChange)
    OnActiveChange(Control);
}

void TFieldDataLink::EditingChanged() {
  if (OnEditingChange)
    OnEditingChange(Control);
}

void TFieldDataLink::FocusControl(TField** Field) {
  // Cleared only when the field is this link's field and the control reports it took the focus.
  // Since every link sees the same pointer, the links after that one find it null and leave it
  // alone.
  if (Field && *Field && *Field == FField && OnFocusControl && OnFocusControl())
    *Field = nullptr;
}

// Only rebinds the field, without the base class's whole-record refresh; the control redraws only
// when the bound field changed.
void TFieldDataLink::LayoutChanged() {
  UpdateField();
}

void TFieldDataLink::RecordChanged(TField* Field) {
  // A null field means the whole record changed; a change to some other field leaves this control
  // alone.
  if (!Field || Field == FField) {
    FModified = false;
    if (OnDataChange)
      OnDataChange(Control);
  }
}

void TFieldDataLink::UpdateData() {
  // Only a value the control marked as modified is written.
  if (FModified) {
    if (FField && OnUpdateData)
      OnUpdateData(Control);
    // Cleared even when there is no field or handler, so a second UpdateRecord writes nothing
    // again.
    FModified = false;
  }
}

bool LinkDataSource(TDataLink& link, TComponent* control, TDataSource* source) {
  // Linking to the same source again changes nothing and returns false.
  if (source == link.DataSource())
    return false;
  // The control stops hearing about the old source being freed before it is linked to the new one.
  if (TDataSource* old = link.DataSource())
    old->RemoveFreeNotification(control);
  // The link is re-pointed before the control registers with the new source.
  link.SetDataSource(source);
  if (source)
    source->FreeNotification(control);
  return true;
}

} // namespace kelda
