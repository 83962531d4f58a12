// No data-source or dataset event fires while a component is being destroyed: a handler could reach a
// sibling that its owner freed earlier.

#include "platform/db/client_dataset.h"
#include "platform/db/data_source.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace kelda;

namespace {

TClientDataSet* OpenDataSet(TComponent* owner) {
  auto* cds = new TClientDataSet(owner);
  cds->FieldDefs().Add("CODIGO", ftString, 10);
  cds->CreateDataSet();
  cds->Append();
  cds->FieldByName("CODIGO")->SetAsString("A1");
  cds->Post();
  return cds;
}

struct SourceEvents {
  std::string log;
  void Watch(TDataSource& source, TDataSet& dataset) {
    source.OnStateChange = [this](TObject*) { log += "StateChange;"; };
    source.OnDataChange = [this](TObject*, TField*) { log += "DataChange;"; };
    dataset.BeforeClose = [this](TDataSet*) { log += "BeforeClose;"; };
    dataset.AfterClose = [this](TDataSet*) { log += "AfterClose;"; };
    dataset.BeforeScroll = [this](TDataSet*) { log += "BeforeScroll;"; };
  }
};

TEST(Destruction, NoSourceOrDatasetEventFiresWhileEitherIsDestroyed) {
  // The owner frees the dataset (created last) before the source; the source freed alone; the dataset freed
  // alone.
  for (const char* road : {"owner", "source", "dataset"}) {
    SCOPED_TRACE(road);
    SourceEvents events;
    auto owner = std::make_unique<TComponent>(nullptr);
    auto* source = new TDataSource(owner.get());
    TClientDataSet* cds = OpenDataSet(owner.get());
    source->SetDataSet(cds);
    events.Watch(*source, *cds);
    cds->Edit(); // the events are live until then
    cds->Cancel();
    EXPECT_EQ("StateChange;DataChange;StateChange;DataChange;", events.log);
    events.log.clear();
    if (std::string(road) == "owner")
      owner.reset();
    else if (std::string(road) == "source")
      delete source;
    else
      delete cds;
    EXPECT_EQ("", events.log);
  }
}

TEST(Destruction, ADatasetClosedByCodeStillRaisesItsEvents) {
  SourceEvents events;
  TComponent owner(nullptr);
  auto* source = new TDataSource(&owner);
  TClientDataSet* cds = OpenDataSet(&owner);
  source->SetDataSet(cds);
  events.Watch(*source, *cds);
  cds->Close();
  EXPECT_EQ("BeforeClose;StateChange;AfterClose;", events.log);
}

} // namespace
