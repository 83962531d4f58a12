// The trace log on its own: every kind of value read back as it was recorded, secrets masked on the way
// in, and the packed ring against a plain list of the last entries while sizes, wraps and capacity vary.

#include "platform/engine/session.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace kelda {
namespace {

using Names = std::vector<std::string>;

std::shared_ptr<const std::string> Text(std::string text) {
  return std::make_shared<const std::string>(std::move(text));
}

std::shared_ptr<const Names> NamesOf(const Params& params) {
  auto names = std::make_shared<Names>();
  for (const auto& p : params)
    names->push_back(p.Name);
  return names;
}

// One value of every kind, two of them secret, a BLOB and a text past the log's first buffer.
Params EveryKind() {
  const std::string large(70000, 'x');
  return {{"VAZIO", Variant()},
          {"NULO", Variant::Null()},
          {"SIM", Variant(true)},
          {"INT", Variant(-7)},
          {"LONGO", Variant(std::int64_t{1} << 40)},
          {"REAL", Variant(2.5)},
          {"MOEDA", Variant(Currency::FromRaw(123456))},
          {"DIA", Variant::FromDateTime(46000.75)},
          {"NOME", Variant("D'Ávila")},
          {"GRANDE", Variant(large)},
          {"SENHA_USUARIO", Variant("abc123")},
          {"FOTO", Variant(std::string(5, '\0')), true},
          {"CHAVE", Variant("segredo")}};
}

TEST(TraceLog, ReadsBackEveryKindOfValueAndMasksSecretsOnTheWayIn) {
  const Params params = EveryKind();
  const std::vector<bool> secret{false, false, false, false, false, false, false,
                                 false, false, false, true,  false, true};
  TraceLog log;
  log.Append(10, Text("INSERT"), NamesOf(params), params, &secret);
  log.Append(10, Text("BY NAME"), NamesOf(params), params, nullptr); // no flags: the names tell
  ASSERT_EQ(log.size(), 2u);

  const TraceEntry first = log.front();
  ASSERT_EQ(first.Values.size(), params.size());
  for (std::size_t i = 0; i < 10; ++i) {
    EXPECT_EQ(first.Values[i].Type(), params[i].Value.Type()) << params[i].Name;
    EXPECT_TRUE(first.Values[i] == params[i].Value) << params[i].Name;
  }
  EXPECT_EQ(first.Values[10], Variant("***"));
  EXPECT_EQ(first.Values[11], Variant("<BLOB 5 bytes>"));
  EXPECT_EQ(first.Values[12], Variant("***"));
  EXPECT_EQ(first.Name(8), "NOME");
  EXPECT_EQ(first.Name(99), "");

  const TraceEntry second = log.back();
  EXPECT_EQ(*second.Sql, "BY NAME");
  EXPECT_EQ(second.Values[10], Variant("***"));     // SENHA
  EXPECT_EQ(second.Values[12], Variant("segredo")); // no flag and a harmless name
  EXPECT_EQ(second.Params()[8], (std::pair<std::string, std::string>{"NOME", "'D''Ávila'"}));
}

// A statement with nothing to mask: its entries are written where they fit, each kind as it came.
TEST(TraceLog, ReadsBackEveryKindWrittenInOnePass) {
  const Params params = EveryKind();
  const std::vector<bool> none;
  TraceLog log;
  const auto sql = Text("INSERT");
  const auto names = NamesOf(params);
  for (int n = 0; n < 4; ++n)
    log.Append(3, sql, names, params, &none);
  ASSERT_EQ(log.size(), 3u);
  for (const TraceEntry& entry : log) {
    ASSERT_EQ(entry.Values.size(), params.size());
    for (std::size_t i = 0; i < params.size(); ++i) {
      if (params[i].Blob)
        EXPECT_EQ(entry.Values[i], Variant("<BLOB 5 bytes>"));
      else
        EXPECT_TRUE(entry.Values[i] == params[i].Value && entry.Values[i].Type() == params[i].Value.Type())
            << params[i].Name;
    }
  }
}

// An entry recorded by the model: what reading it back must give.
struct Expected {
  std::string Sql;
  std::vector<Variant> Values;
};

// Runs the log beside a model. `flags` as Append takes them: nullptr (the names tell, every entry sized before
// it is written) or an empty list (nothing masked: entries written where they fit, sized only when not).
void KeepsTheLastEntries(const std::vector<bool>* flags) {
  TraceLog log;
  std::deque<Expected> model;
  std::uint32_t seed = 12345;
  auto next = [&seed](std::uint32_t below) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % below;
  };
  std::size_t capacity = 40;
  for (int n = 0; n < 6000; ++n) {
    if (n == 1500)
      capacity = 7; // down: the newest stay
    if (n == 2500)
      capacity = 300; // up again, from a log that had wrapped
    if (n == 4000)
      capacity = 1;
    if (n == 4100)
      capacity = 64;
    Params params;
    // Mostly small statements, some with none, now and then a text large enough to outgrow the buffer.
    const std::uint32_t count = next(5);
    for (std::uint32_t i = 0; i < count; ++i) {
      std::uint32_t kind = next(10);
      std::string name = "P" + std::to_string(i);
      if (kind < 3)
        params.push_back({name, Variant(static_cast<int>(next(1000)) - 500)});
      else if (kind < 5)
        params.push_back({name, Variant(n * 0.25)});
      else if (kind < 6)
        params.push_back({name, Variant::Null()});
      else if (kind < 9)
        params.push_back({name, Variant(std::string(next(40), static_cast<char>('a' + n % 26)))});
      else
        params.push_back({name, Variant(std::string(next(20) == 0 ? 9000 + next(3000) : next(600), 'z'))});
    }
    if (n >= 4100 && n < 4130) // a burst of large texts: the buffer grows past a megabyte, then gives it back
      params.push_back({"GRANDE", Variant(std::string(100000 + n, 'q'))});
    std::string sql = "S" + std::to_string(n);
    log.Append(capacity, Text(sql), NamesOf(params), params, flags);
    Expected e{sql, {}};
    for (const auto& p : params)
      e.Values.push_back(p.Value);
    model.push_back(std::move(e));
    while (model.size() > capacity)
      model.pop_front();

    ASSERT_EQ(log.size(), model.size()) << n;
    // Every entry every few steps (the whole ring), else the oldest and the newest.
    for (std::size_t i = 0; i < model.size(); ++i) {
      if (n % 97 != 0 && i != 0 && i + 1 != model.size())
        continue;
      const TraceEntry got = log[i];
      ASSERT_EQ(*got.Sql, model[i].Sql) << n << " " << i;
      ASSERT_EQ(got.Values.size(), model[i].Values.size()) << model[i].Sql;
      for (std::size_t v = 0; v < got.Values.size(); ++v)
        ASSERT_TRUE(got.Values[v] == model[i].Values[v] && got.Values[v].Type() == model[i].Values[v].Type())
            << model[i].Sql << " value " << v;
    }
  }
  std::size_t seen = 0;
  for (const TraceEntry& e : log) // oldest first
    EXPECT_EQ(*e.Sql, model[seen++].Sql);
  EXPECT_EQ(seen, model.size());
  EXPECT_THROW(log.at(model.size()), std::out_of_range);
  log.clear();
  EXPECT_TRUE(log.empty());
  log.Append(3, Text("AGAIN"), NamesOf({}), {}, flags);
  EXPECT_EQ(log.back().ToString(), "AGAIN");
}

TEST(TraceLog, KeepsTheLastEntriesThroughWrapsGrowthAndCapacityChanges) {
  KeepsTheLastEntries(nullptr);
}

TEST(TraceLog, KeepsTheLastEntriesWrittenInOnePass) {
  const std::vector<bool> none;
  KeepsTheLastEntries(&none);
}

// Entries of 1 000 bytes in the first 4 096-byte buffer: the fifth wraps to its start, then the log grows and
// the sixth would end exactly where the oldest begins. It must not, or the seventh would be written over it.
TEST(TraceLog, NeverRunsIntoTheOldestWhileGrowingFromAWrap) {
  const std::vector<bool> none;
  TraceLog log;
  std::vector<std::string> texts;
  for (int n = 0; n < 7; ++n) {
    texts.push_back(std::string(991, static_cast<char>('a' + n))); // a tag, a length and 991 bytes
    log.Append(n < 5 ? 3 : 10, Text("S" + std::to_string(n)), NamesOf({}), {{"T", Variant(texts.back())}}, &none);
  }
  ASSERT_EQ(log.size(), 5u);
  for (std::size_t i = 0; i < log.size(); ++i)
    EXPECT_EQ(log[i].Values.at(0), Variant(texts[i + 2])) << i;
}

} // namespace

} // namespace kelda
