/*
 * Tests TStringList editing, bounds, line text, name=value pairs, delimited text, sorted lists,
 * objects kept beside strings, and change events. Each test builds its own lists and compares
 * their lines through Items, which reads any TStrings as a vector. Events are counted through
 * OnChange, and the counts show that BeginUpdate and EndUpdate brackets nest and collapse a batch
 * of edits into a single change.
 */
#include "platform/sys/string_list.h"

#include "platform/sys/exceptions.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kelda;

namespace {

std::vector<std::string> Items(const TStrings& list) {
  return list.Lines();
}
using Lines = std::vector<std::string>;

TEST(TStringList, AddInsertDeleteAndBounds) {
  TStringList list;
  EXPECT_EQ(list.Add("SELECT *"), 0);
  list.Add("FROM t");
  list.Insert(1, "/* tag */");
  // Inserting at index Count (3 here) appends, but index 5 on three lines throws, as the later
  // check shows.
  list.Insert(3, "WHERE 1 = 1");
  EXPECT_EQ(Items(list), (Lines{"SELECT *", "/* tag */", "FROM t", "WHERE 1 = 1"}));
  list.Delete(1);
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list[1], "FROM t");
  list.Put(1, "FROM u");
  list.Exchange(0, 2);
  EXPECT_EQ(Items(list), (Lines{"WHERE 1 = 1", "FROM u", "SELECT *"}));
  // Move takes the item out of index 2 and puts it at 0, shifting the others right.
  list.Move(2, 0);
  EXPECT_EQ(Items(list), (Lines{"SELECT *", "WHERE 1 = 1", "FROM u"}));
  try {
    list.Strings(3);
    ADD_FAILURE();
  } catch (const EListError& e) {
    EXPECT_EQ(e.Message, "List index out of bounds (3)");
  }
  EXPECT_THROW(list.Delete(-1), EListError);
  EXPECT_THROW(list.Insert(5, "x"), EListError);
  // IndexOf ignores case until CaseSensitive is set.
  EXPECT_EQ(list.IndexOf("from U"), 2);
  list.CaseSensitive = true;
  EXPECT_EQ(list.IndexOf("from U"), -1);
}

TEST(TStringList, TextJoinsWithCrLfAndSplitsAtAnyLineEnd) {
  TStringList list;
  // CRLF, a lone LF and a lone CR all end a line; the empty line between two CRLFs is kept as "".
  list.SetText("a\r\nb\nc\rd\r\n\r\ne");
  EXPECT_EQ(Items(list), (Lines{"a", "b", "c", "d", "", "e"}));
  // A line end at the very end adds no empty item.
  list.SetText("one\r\n");
  EXPECT_EQ(Items(list), (Lines{"one"}));
  list.SetText("");
  EXPECT_EQ(list.Count(), 0);
  TStringList two{"x", "y"};
  // Every line, the last one included, is ended with CRLF.
  EXPECT_EQ(two.Text(), "x\r\ny\r\n");
}

TEST(TStringList, NamesAndValues) {
  TStringList params{"USER NAME=kelda", "LANGUAGE=2", "plain line", "EMPTY="};
  EXPECT_EQ(params.Values("language"), "2");
  EXPECT_EQ(params.Values("USER NAME"), "kelda");
  EXPECT_EQ(params.Values("EMPTY"), "");
  EXPECT_EQ(params.Values("missing"), "");
  EXPECT_EQ(params.Names(0), "USER NAME");
  EXPECT_EQ(params.Names(2), "");
  EXPECT_EQ(params.ValueFromIndex(1), "2");
  EXPECT_EQ(params.IndexOfName("empty"), 3);
  // SetValue replaces a value in place, appends an unknown name at the end, and with an empty
  // value deletes the entry.
  params.SetValue("LANGUAGE", "3");
  params.SetValue("DEFAULT COMPANY", "1");
  params.SetValue("USER NAME", "");
  EXPECT_EQ(Items(params), (Lines{"LANGUAGE=3", "plain line", "EMPTY=", "DEFAULT COMPANY=1"}));
  EXPECT_EQ(params.Values("a=b"), ""); // names stop at the first "="
}

struct DelimitedCase {
  const char* text;
  char delimiter;
  bool strict;
  Lines fields;
};

// When not strict, blanks and tabs end fields and are trimmed, quotes protect delimiters, a
// doubled quote is one quote, and an unclosed quote runs to the end. When strict, only the
// delimiter splits and blanks are kept.
TEST(TStringList, DelimitedTextParsesAsTheRuntime) {
  const DelimitedCase cases[] = {
      {"a;b;c", ';', false, {"a", "b", "c"}},
      {"a;;b", ';', false, {"a", "", "b"}},
      {"a;b;", ';', false, {"a", "b", ""}},
      {"  a ; b  ", ';', false, {"a", "b"}},
      {"a b;c", ';', false, {"a", "b", "c"}},  // a blank ends a field
      {"a\tb;c", ';', false, {"a", "b", "c"}}, // so does a tab
      {"\"a;b\";c", ';', false, {"a;b", "c"}},
      {"\"say \"\"hi\"\"\",x", ',', false, {"say \"hi\"", "x"}},
      {"\"open", ',', false, {"open"}},
      {"\"a\"b,c", ',', false, {"a", "b", "c"}},
      {"a b;c", ';', true, {"a b", "c"}},
      {" a ;;b", ';', true, {" a ", "", "b"}},
      {"", ';', false, {}},
      {"Açúcar;Ção", ';', false, {"Açúcar", "Ção"}},
  };
  for (const auto& c : cases) {
    TStringList list;
    list.Delimiter = c.delimiter;
    list.StrictDelimiter = c.strict;
    list.SetDelimitedText(c.text);
    EXPECT_EQ(Items(list), c.fields) << c.text;
  }
}

TEST(TStringList, DelimitedTextQuotesWhatNeedsIt) {
  TStringList list{"plain", "with space", "semi;colon", "quo\"te", ""};
  list.Delimiter = ';';
  // Items are quoted when they hold a blank, the delimiter or a quote; the empty last item leaves
  // only the final delimiter.
  EXPECT_EQ(list.DelimitedText(), "plain;\"with space\";\"semi;colon\";\"quo\"\"te\";");
  // CommaText always uses ',', so "semi;colon" needs no quotes there.
  EXPECT_EQ(list.CommaText(), "plain,\"with space\",semi;colon,\"quo\"\"te\",");
  TStringList one{""};
  // A single empty item is written as a pair of quotes, unlike the empty text that parses to no
  // items.
  EXPECT_EQ(one.CommaText(), "\"\"");
  TStringList round;
  round.Delimiter = ';';
  round.SetDelimitedText(list.DelimitedText());
  EXPECT_EQ(Items(round), (Lines{"plain", "with space", "semi;colon", "quo\"te", ""}));
  TStringList comma;
  comma.Delimiter = ';';
  comma.SetCommaText("a,b;c");
  EXPECT_EQ(Items(comma), (Lines{"a", "b;c"}));
}

TEST(TStringList, SortedListsKeepOrderAndHandleDuplicates) {
  TStringList list;
  list.SetSorted(true);
  // Order ignores case, and by default the second "banana" is dropped as a duplicate, leaving four
  // lines.
  for (const char* s : {"pera", "Banana", "maçã", "abacate", "banana"})
    list.Add(s);
  EXPECT_EQ(Items(list), (Lines{"abacate", "Banana", "maçã", "pera"}));
  EXPECT_EQ(list.IndexOf("MAÇÃ"), 2);
  EXPECT_EQ(list.IndexOf("uva"), -1);
  EXPECT_THROW(list.Insert(0, "x"), EListError);
  // With dupError a duplicate that differs only in case throws; dupAccept keeps it.
  list.Duplicates = dupError;
  EXPECT_THROW(list.Add("PERA"), EListError);
  list.Duplicates = dupAccept;
  list.Add("PERA");
  EXPECT_EQ(list.Count(), 5);
}

TEST(TStringList, ObjectsAssignAndChangeEvents) {
  int a = 1, b = 2;
  TStringList list;
  int changes = 0;
  list.OnChange = [&] { ++changes; };
  list.AddObject("a", &a);
  list.AddObject("b", &b);
  EXPECT_EQ(list.Objects(1), &b);
  EXPECT_EQ(list.IndexOfObject(&a), 0);
  TStringList copy;
  copy.Assign(list);
  copy.AddStrings(copy);
  EXPECT_EQ(Items(copy), (Lines{"a", "b", "a", "b"}));
  EXPECT_EQ(copy.Objects(3), &b);
  list.Clear();
  // Two AddObject calls and Clear give 3; nothing done to the copy raises the original's handler.
  EXPECT_EQ(changes, 3);
}

TEST(TStringList, BulkChangesRaiseOneChange) {
  TStringList list;
  int changes = 0;
  list.OnChange = [&] { ++changes; };
  const TStringList three{"a", "b", "c"};
  list.AddStrings(three);
  EXPECT_EQ(changes, 1);
  list.Assign(three);
  EXPECT_EQ(changes, 2);
  list.SetText("x\r\ny");
  EXPECT_EQ(changes, 3);
  // Only the outermost EndUpdate raises a change, one for all the edits inside the bracket.
  list.BeginUpdate();
  list.Add("1");
  list.BeginUpdate();
  list.Delete(0);
  list.EndUpdate();
  list.SetValue("N", "V");
  EXPECT_EQ(changes, 3);
  list.EndUpdate();
  EXPECT_EQ(changes, 4);
  list.EndUpdate(); // unmatched: nothing
  EXPECT_EQ(changes, 4);
  // A bulk change that fails half-way still ends its bracket.
  TStringList sorted;
  sorted.SetSorted(true);
  sorted.Duplicates = dupError;
  sorted.OnChange = [&] { ++changes; };
  EXPECT_THROW(sorted.AddStrings(TStringList{"a", "a"}), EListError);
  // The failed AddStrings still raised its one change and closed its bracket, so the next Add
  // raises again.
  EXPECT_EQ(changes, 5);
  sorted.Add("b");
  EXPECT_EQ(changes, 6);
  // A copy does not carry the handler; assigning to a list raises the target's.
  TStringList copy(list);
  copy.Add("z");
  EXPECT_EQ(changes, 6);
  list = copy;
  EXPECT_EQ(changes, 7);
  EXPECT_EQ(list.Lines(), copy.Lines());
}

} // namespace
