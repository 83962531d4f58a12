#include "platform/sys/json.h"

#include "platform/sys/exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kelda;

namespace {

TEST(Json, ArraysOfObjectsByIndex) {
  const auto root = ParseJSONValue(R"([
    {"codigo": "0012", "peso": 12.50, "caixas": 3, "ok": true, "obs": null},
    {"peso": 1E2, "codigo": "Peça \"A\"\u00e9", "codigo": "dup"}
  ])");
  ASSERT_NE(root, nullptr);
  ASSERT_TRUE(root->IsArray());
  ASSERT_EQ(root->Count(), 2);
  const TJSONValue& first = root->Items(0);
  ASSERT_TRUE(first.IsObject());
  ASSERT_EQ(first.Count(), 5);
  const std::pair<const char*, const char*> members[] = {
      {"codigo", "0012"}, {"peso", "12.50"}, {"caixas", "3"}, {"ok", "true"}, {"obs", "null"}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(first.Pairs(i).JsonString, members[i].first);
    EXPECT_EQ(first.Pairs(i).JsonValue.Value(), members[i].second);
  }
  const TJSONValue& second = root->Items(1);
  EXPECT_EQ(second.Count(), 3); // a repeated name is a member of its own
  EXPECT_EQ(second.Pairs(0).JsonValue.Value(), "1E2");
  EXPECT_EQ(second.Pairs(1).JsonValue.Value(), "Peça \"A\"é");
  EXPECT_EQ(second.GetValue("codigo")->Value(), "Peça \"A\"é");
  EXPECT_EQ(second.GetValue("nada"), nullptr);
  EXPECT_EQ(root->Value(), "");
  EXPECT_THROW(root->Items(2), EListError);
  EXPECT_THROW(root->Pairs(0), EListError);
  EXPECT_THROW(first.Items(0).Items(0), EListError);
}

TEST(Json, InvalidTextGivesNoValue) {
  for (const char* bad : {"", "   ", "[1,", "{\"a\" 1}", "[1] x", "{'a':1}", "[01]", "\"\xC3\"", "nul", "[1,]"})
    EXPECT_EQ(ParseJSONValue(bad), nullptr) << bad;
  EXPECT_EQ(ParseJSONValue(std::string(kMaxJSONDepth + 1, '[') + std::string(kMaxJSONDepth + 1, ']')), nullptr);
  EXPECT_NE(ParseJSONValue(std::string(kMaxJSONDepth, '[') + std::string(kMaxJSONDepth, ']')), nullptr);
}

// JSON sets no bound on a number: one no double holds is a number with its text as written, for the reader of
// the field to take or refuse by name. Text that is not JSON stays no JSON, numbers like those included.
TEST(Json, NumbersNoDoubleHoldsKeepTheirText) {
  const std::string milhao(1000000, '9');
  const std::string texto = R"({"a": 1e999999999, "b": [-1E400, 2.5e308, 0.0e-99999], "c": ")" + std::string("1e999") +
                            R"(", "d": -0.0e-01, "e": )" + milhao + R"(, "f": 12.50})";
  const auto raiz = ParseJSONValue(texto);
  ASSERT_NE(raiz, nullptr);
  EXPECT_EQ(raiz->GetValue("a")->Value(), "1e999999999");
  EXPECT_EQ(raiz->GetValue("a")->kind(), TJSONValue::Kind::Number);
  const TJSONValue& b = *raiz->GetValue("b");
  EXPECT_EQ(b.Items(0).Value(), "-1E400");
  EXPECT_EQ(b.Items(1).Value(), "2.5e308");
  EXPECT_EQ(b.Items(2).Value(), "0.0e-99999");
  EXPECT_EQ(raiz->GetValue("c")->Value(), "1e999");
  EXPECT_EQ(raiz->GetValue("c")->kind(), TJSONValue::Kind::String);
  EXPECT_EQ(raiz->GetValue("d")->Value(), "-0.0e-01") << "a number like the markers keeps its own text";
  EXPECT_EQ(raiz->GetValue("e")->Value(), milhao);
  EXPECT_EQ(raiz->GetValue("f")->Value(), "12.50");
  const auto membros = JSONObjectMembers(texto);
  ASSERT_TRUE(membros.has_value());
  EXPECT_EQ(membros->at(0).Value, "1e999999999");
  const auto elementos = JSONArrayElements("[1e999999999, {\"x\": 1e400}]");
  ASSERT_TRUE(elementos.has_value());
  EXPECT_EQ(ParseJSONValue(elementos->at(1))->GetValue("x")->Value(), "1e400");
  for (const char* bad : {"[1e999999999,]", "[01e999]", "[1e999 1]", "{\"a\": 1e999", "[1e999e9]", "[-]", "[1e400x]"}) {
    EXPECT_EQ(ParseJSONValue(bad), nullptr) << bad;
    EXPECT_FALSE(JSONArrayElements(bad).has_value()) << bad;
  }
}

// The root array's elements as the text they are written in, however the text runs over lines; brackets and
// commas inside strings are text.
TEST(Json, ArrayElementsAreTheSpansOfTheirText) {
  const std::string texto =
      "\r\n [ {\"a\": \"x ] , { y\", \"b\": [1, {\"c\": 2}]},\n  {\"a\": \"\\\"}\"}\r\n, 7 ,\"s\", [] ]\r\n";
  const auto elementos = JSONArrayElements(texto);
  ASSERT_TRUE(elementos.has_value());
  std::vector<std::string> textos(elementos->begin(), elementos->end());
  EXPECT_EQ(textos, (std::vector<std::string>{"{\"a\": \"x ] , { y\", \"b\": [1, {\"c\": 2}]}", "{\"a\": \"\\\"}\"}",
                                              "7", "\"s\"", "[]"}));
  EXPECT_EQ(ParseJSONValue(textos[0])->Items(1).Items(1).Pairs(0).JsonValue.Value(), "2");
  EXPECT_TRUE(JSONArrayElements(" [ ] ")->empty());
  // Not JSON, too deep, or a root that is no array.
  for (const std::string& ruim :
       {std::string("[1,"), std::string("[{\"a\": 1}] x"), std::string("{\"a\": 1}"), std::string("\"[1]\""),
        std::string("[1,]"), "[" + std::string(kMaxJSONDepth, '[') + std::string(kMaxJSONDepth, ']') + "]"})
    EXPECT_FALSE(JSONArrayElements(ruim).has_value()) << ruim;
}

// The root object's members in order, duplicates kept, each name unescaped and each value the text it is
// written in; what looks like structure inside strings is text.
TEST(Json, ObjectMembersAreTheirNamesAndTheSpansOfTheirValues) {
  const std::string texto = "\r\n{ \"Ti\\u0074ulos\" : [ {\"a\": \"} ,\"}, 2 ] ,\n\"b\":\"x\\\"y\",\"c\" :{\"d\":[]},"
                            "\"b\": -1.50 , \"e\": null }  ";
  const auto membros = JSONObjectMembers(texto);
  ASSERT_TRUE(membros.has_value());
  std::vector<std::string> lidos;
  for (const TJSONMemberText& m : *membros)
    lidos.push_back(m.Name + "=" + std::string(m.Value));
  EXPECT_EQ(lidos, (std::vector<std::string>{"Titulos=[ {\"a\": \"} ,\"}, 2 ]", "b=\"x\\\"y\"", "c={\"d\":[]}",
                                             "b=-1.50", "e=null"}));
  EXPECT_EQ(JSONArrayElements(membros->front().Value)->size(), 2u);
  EXPECT_TRUE(JSONObjectMembers(" { } ")->empty());
  for (const std::string& ruim :
       {std::string("{\"a\": 1"), std::string("[{\"a\": 1}]"), std::string("{\"a\": 1} 2"), std::string("\"{}\""),
        "{\"a\":" + std::string(kMaxJSONDepth, '[') + std::string(kMaxJSONDepth, ']') + "}"})
    EXPECT_FALSE(JSONObjectMembers(ruim).has_value()) << ruim;
}

TEST(Json, ScalarsAndWritingBack) {
  EXPECT_EQ(ParseJSONValue("-0.5")->Value(), "-0.5");
  EXPECT_EQ(ParseJSONValue("18446744073709551615")->Value(), "18446744073709551615");
  EXPECT_EQ(ParseJSONValue("\"a\\nb\"")->Value(), "a\nb");
  const std::string text = R"({"a":[1,2.50,"x\"y"],"b":{},"c":false,"d":"\n\u0001"})";
  EXPECT_EQ(ParseJSONValue(text)->ToString(), text);
}

} // namespace
