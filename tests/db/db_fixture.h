/*
 * Builds, for each test, a fresh session whose KELDA.ITEM holds three items (ids 1 to 3, codes A1,
 * B2, C3) and a TDatabase bound to it under the alias Data_Base. Queries made by ItemQuery reach
 * it through the alias in lower case, and Scalar reads straight from the session, bypassing any
 * dataset cache. EventLog hooks the dataset events it lists to a recorder.
 */
#pragma once
// An in-memory engine session bound to a database under the library's alias, with a small table of items.

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/engine/session.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kelda::testing {

class DbTest : public ::testing::Test {
protected:
  void SetUp() override {
    session = std::make_unique<Session>();
    // CODE is NOT NULL UNIQUE; the clash tests rely on that.
    session->Execute("CREATE TABLE KELDA.ITEM (ID NUMBER PRIMARY KEY, CODE VARCHAR2(10) NOT NULL UNIQUE, "
                     "NAME VARCHAR2(40), PRICE NUMBER(15,2), MADE DATE, PHOTO BLOB)");
    // Only item 1 has a MADE date.
    session->Execute("INSERT INTO KELDA.ITEM (ID, CODE, NAME, PRICE, MADE) VALUES (1, 'A1', 'Alcatra', 10.5, :MADE)",
                     Params{{"MADE", Variant::FromDateTime(EncodeDate(2024, 2, 1)), false}});
    session->Execute("INSERT INTO KELDA.ITEM (ID, CODE, NAME, PRICE) VALUES (2, 'B2', 'Bisteca', 20)");
    session->Execute("INSERT INTO KELDA.ITEM (ID, CODE, NAME, PRICE) VALUES (3, 'C3', 'Costela', 30.25)");
    database = std::make_unique<TDatabase>(nullptr);
    database->SetDatabaseName("Data_Base");
    database->SetHandle(session.get());
  }
  void TearDown() override {
    // The database is released before the session it is bound to.
    database.reset();
    session.reset();
  }

  // A query over the items, ordered by id, owned by the test.
  std::unique_ptr<TQuery> ItemQuery(const std::string& sql = "SELECT * FROM KELDA.ITEM ORDER BY ID") {
    auto q = std::make_unique<TQuery>(nullptr);
    q->SetDatabaseName("data_base");
    q->SQL()->SetText(sql);
    return q;
  }

  Variant Scalar(const std::string& sql) { return session->QueryValue(sql); }

  std::unique_ptr<Session> session;
  std::unique_ptr<TDatabase> database;
};

// Records dataset events by name, in order.
struct EventLog {
  std::vector<std::string> events;
  void Attach(TDataSet& d) {
    // rec makes a handler that captures the event name and this log, so the log must outlive the
    // dataset's use of its handlers.
    auto rec = [this](const char* name) { return [this, name](TDataSet*) { events.emplace_back(name); }; };
    d.BeforeOpen = rec("BeforeOpen");
    d.AfterOpen = rec("AfterOpen");
    d.BeforeClose = rec("BeforeClose");
    d.AfterClose = rec("AfterClose");
    d.BeforeInsert = rec("BeforeInsert");
    d.AfterInsert = rec("AfterInsert");
    d.OnNewRecord = rec("OnNewRecord");
    d.BeforeEdit = rec("BeforeEdit");
    d.AfterEdit = rec("AfterEdit");
    d.BeforePost = rec("BeforePost");
    d.AfterPost = rec("AfterPost");
    d.BeforeCancel = rec("BeforeCancel");
    d.AfterCancel = rec("AfterCancel");
    d.BeforeDelete = rec("BeforeDelete");
    d.AfterDelete = rec("AfterDelete");
    d.BeforeScroll = rec("BeforeScroll");
    d.AfterScroll = rec("AfterScroll");
  }
  // Returns the events recorded so far and leaves the log empty.
  std::vector<std::string> Take() { return std::exchange(events, {}); }
};

} // namespace kelda::testing
