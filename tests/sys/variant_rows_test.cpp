/*
 * Tests TVariantRows, which packs rows of Variants and gives them back, in the order added,
 * through a reader whose Next fills one row at a time. ReadAll drains a store, and ExpectSame
 * compares each value by type and bits. The tests cover every Variant type, an empty row, rows
 * crossing internal blocks, a row longer than a block, memory use, and an empty or cleared store.
 */
#include "platform/sys/variant_rows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

using namespace kelda;

namespace {

// The same type and the same bits: operator== would let 1 and 1.0 pass, and NaN fail.
void ExpectSame(const Variant& got, const Variant& want) {
  ASSERT_EQ(got.Type(), want.Type());
  switch (want.Type()) {
  case varDouble:
  case varDate: {
    // Comparing raw bytes also tells -0.0 apart from 0.0, and a date is read back through
    // AsDateTime so its type is kept.
    const double g = want.Type() == varDate ? got.AsDateTime() : got.AsFloat();
    const double w = want.Type() == varDate ? want.AsDateTime() : want.AsFloat();
    EXPECT_EQ(std::memcmp(&g, &w, sizeof g), 0) << w;
    break;
  }
  case varString:
    EXPECT_EQ(*got.StringIf(), *want.StringIf());
    break;
  case varCurrency:
    EXPECT_EQ(got.AsCurrency().Raw(), want.AsCurrency().Raw());
    break;
  case varEmpty:
  case varNull:
    break;
  default:
    EXPECT_EQ(got.AsInt64(), want.AsInt64());
  }
}

std::vector<std::vector<Variant>> ReadAll(const TVariantRows& rows) {
  std::vector<std::vector<Variant>> all;
  // The row starts holding a value, so the empty second row coming back empty shows that Next
  // replaces the row's contents rather than adding to them.
  std::vector<Variant> row{Variant("left over")};
  for (TVariantRows::TReader r = rows.Reader(); r.Next(row);)
    all.push_back(row);
  return all;
}

TEST(VariantRows, GivesBackEveryTypeAsWritten) {
  const std::vector<Variant> values = {
      Variant(),
      Variant::Null(),
      Variant(true),
      Variant(false),
      Variant(std::numeric_limits<std::int32_t>::min()),
      Variant(std::int64_t{-1}),
      Variant(std::numeric_limits<std::int64_t>::max()),
      Variant(std::int64_t{378901234567890124}),
      Variant(20.6),
      Variant(-0.0),
      Variant(std::numeric_limits<double>::quiet_NaN()),
      Variant(std::numeric_limits<double>::infinity()),
      Variant(Currency::FromRaw(-123456789)),
      Variant::FromDateTime(EncodeDateTime(2026, 12, 16, 15, 30, 0, 250)),
      Variant(""),
      Variant(std::string("a\0b", 3)),
      Variant("CXÇ-0001"),
      Variant(std::string(200, 'x')), // a length of two bytes
  };
  TVariantRows rows;
  rows.Add(values);
  // An empty row must come back as a row of zero values and not be skipped, which is why three
  // rows are expected.
  rows.Add({});
  rows.Add(std::vector<Variant>{Variant(1)});
  const auto all = ReadAll(rows);
  ASSERT_EQ(all.size(), 3u);
  ASSERT_EQ(all[0].size(), values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    SCOPED_TRACE(i);
    ExpectSame(all[0][i], values[i]);
  }
  EXPECT_TRUE(all[1].empty());
  ASSERT_EQ(all[2].size(), 1u);
  ExpectSame(all[2][0], Variant(1));
  EXPECT_EQ(rows.Count(), 3u);
}

TEST(VariantRows, RowsCrossingBlocksAndARowLongerThanABlockComeBackInOrder) {
  TVariantRows rows;
  const std::string longer(200 * 1024, 'L');
  for (int i = 0; i < 20000; ++i) {
    rows.Add(std::vector<Variant>{Variant(i), Variant(std::to_string(i)), Variant(i * 0.5)});
    // The 200 KiB row goes in right after row 7000, so the check loop below steps k once more at i
    // == 7000 to reach it.
    if (i == 7000)
      rows.Add(std::vector<Variant>{Variant(longer)});
  }
  const auto all = ReadAll(rows);
  ASSERT_EQ(all.size(), 20001u);
  for (int i = 0, k = 0; i < 20000; ++i, ++k) {
    ASSERT_EQ(all[k].size(), 3u) << i;
    ASSERT_EQ(all[k][0].AsInteger(), i);
    ASSERT_EQ(*all[k][1].StringIf(), std::to_string(i));
    ASSERT_EQ(all[k][2].AsFloat(), i * 0.5);
    if (i == 7000) {
      EXPECT_EQ(*all[++k][0].StringIf(), longer);
    }
  }
  // Packed, twenty thousand rows of three values take a fraction of what as many Variants would.
  EXPECT_LT(rows.Capacity(), 20000 * 3 * sizeof(Variant) / 4 + longer.size());
}

TEST(VariantRows, AnEmptyOrClearedStoreReadsNothing) {
  TVariantRows rows;
  EXPECT_TRUE(ReadAll(rows).empty());
  rows.Add(std::vector<Variant>{Variant("x")});
  // After Clear the store reads nothing and counts zero rows, yet it still takes new rows.
  rows.Clear();
  EXPECT_TRUE(ReadAll(rows).empty());
  EXPECT_EQ(rows.Count(), 0u);
  rows.Add(std::vector<Variant>{Variant("y")});
  ASSERT_EQ(ReadAll(rows).size(), 1u);
}

} // namespace
