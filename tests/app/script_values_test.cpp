// Numbers and values in scripts: strict number forms, tokens as scene data, and how a value
// found in the game is compared with the one written.

#include <gtest/gtest.h>

#include "scenario/script_values.h"

namespace app {
namespace {

// These cases pin down the path a script's value takes: text is parsed into a number or Json
// value, compared with what the game holds, and printed back in script form. The quoted flag
// travels with the text in a token, because it decides whether "3" is a number or a string. Number
// parsers report failure with an empty result, while parse_value returns false and leaves its
// reason in the error string. No state is shared, so the tests run in any order.
TEST(ParseNumber, AcceptsDecimalFormsOnly) {
  const std::pair<const char*, double> good[] = {
      {"0", 0},      {"12", 12}, {"-3", -3},      {"+4", 4},        {"0.5", 0.5},
      {".25", 0.25}, {"2.", 2},  {"1e-3", 0.001}, {"-1.5E2", -150},
  };
  for (const auto& [text, value] : good) {
    auto v = parse_number(text);
    // Stops before the next line reads the value of an empty result.
    ASSERT_TRUE(v) << text;
    EXPECT_DOUBLE_EQ(*v, value) << text;
  }
  // Several of these, such as "0x10", "inf", "nan" and " 1", would be accepted by strtod, so the
  // strict form needs its own checks. "3s" and "1 " show that the whole text must be used up.
  for (const char* bad :
       {"", "-", ".", "e3", "1e", "1e+", "0x10", "inf", "nan", "1,5", "1 ", " 1", "--1", "1.2.3", "3s"})
    EXPECT_FALSE(parse_number(bad)) << bad;
}

TEST(ParseInteger, AcceptsWholeNumbersOnly) {
  EXPECT_EQ(parse_integer("42"), 42);
  EXPECT_EQ(parse_integer("-7"), -7);
  EXPECT_EQ(parse_integer("+7"), 7);
  EXPECT_EQ(parse_integer("9223372036854775807"), INT64_MAX);
  // The fourth-last entry is INT64_MAX plus one: it is refused, not wrapped or clamped. "1.0" and
  // "1e3" are refused although their values are whole.
  for (const char* bad : {"", "+", "+-1", "++1", "1.0", "1e3", "9223372036854775808", "12a", "0x1"})
    EXPECT_FALSE(parse_integer(bad)) << bad;
}

TEST(ParseValue, TurnsTokensIntoSceneData) {
  struct Case {
    const char* text;
    bool quoted;
    Json value;
  };
  const Case cases[] = {
      {"3", false, 3},
      {"-0.5", false, -0.5},
      {"true", false, true},
      {"false", false, false},
      {"null", false, nullptr},
      {"1,2,3", false, Json::array({1.0, 2.0, 3.0})},
      {"0.5,-1", false, Json::array({0.5, -1.0})},
      {"ArcadeMode", false, "ArcadeMode"},
      {"3", true, "3"},  // quoted: always text
      {"true", true, "true"},
      {"1,2,3", true, "1,2,3"},
  };
  for (const Case& c : cases) {
    Json v;
    std::string error;
    ASSERT_TRUE(parse_value({c.text, c.quoted}, v, error)) << c.text << ": " << error;
    EXPECT_EQ(v, c.value) << c.text;
  }
  // In an unquoted token a comma commits to a vector, so "1,a,3" is an error and does not fall
  // back to text as ArcadeMode does. Empty elements and a fifth element are refused as well.
  for (const char* bad : {"1,a,3", "1,,2", "1,2,3,4,5", ","}) {
    Json v;
    std::string error;
    EXPECT_FALSE(parse_value({bad, false}, v, error)) << bad;
    EXPECT_NE(error.find("not a vector"), std::string::npos) << bad;
  }
}

TEST(ValuesMatch, ComparesFoundValuesWithWrittenOnes) {
  struct Case {
    Json found;
    Token written;
    bool match;
  };
  // The tolerance in numbers: 30.00005 is 0.00005 away and matches, 30.001 is 0.001 away and does
  // not. The found value's type steers the reading of an unquoted token: 5 matches the text "5",
  // and yes matches true.
  const Case cases[] = {
      // numbers within 1e-4, integers and floats alike
      {30, {"30", false}, true},
      {30, {"30.00005", false}, true},
      {30, {"30.001", false}, false},
      {0.30000001192092896, {"0.3", false}, true},
      {1.0, {"1", false}, true},
      {30, {"30", true}, false},  // a quoted "30" is text, the field a number
      // booleans, also as yes/no
      {true, {"true", false}, true},
      {true, {"yes", false}, true},
      {false, {"no", false}, true},
      {false, {"true", false}, false},
      {true, {"yes", true}, false},
      // text, also unquoted
      {"ArcadeMode", {"ArcadeMode", true}, true},
      {"ArcadeMode", {"ArcadeMode", false}, true},
      {"07:59", {"07:59", true}, true},
      {"5", {"5", false}, true},
      {"arcademode", {"ArcadeMode", true}, false},
      {"", {"", true}, true},
      // vectors element by element
      {Json::array({1.0, 2.0, 3.0}), {"1,2,3", false}, true},
      {Json::array({1.0, 2.0, 3.00002}), {"1,2,3", false}, true},
      {Json::array({1.0, 2.0, 3.0}), {"1,2", false}, false},
      {Json::array({1.0, 2.0, 3.1}), {"1,2,3", false}, false},
      // references and empty values
      {nullptr, {"null", false}, true},
      {nullptr, {"", true}, false},
      {"Canvas/Panel", {"Canvas/Panel", true}, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(values_match(c.found, c.written), c.match) << c.found.dump() << " vs " << spell(c.written);
}

TEST(FormatValue, ShowsValuesAsScriptsWriteThem) {
  EXPECT_EQ(format_value(Json("07:59")), "\"07:59\"");
  EXPECT_EQ(format_value(Json("say \"hi\"")), R"("say \"hi\"")");
  EXPECT_EQ(format_value(Json(30)), "30");
  EXPECT_EQ(format_value(Json(2.0)), "2");
  // This is the float nearest 0.3 widened to a double; the digits that come from widening must not
  // show.
  EXPECT_EQ(format_value(Json(0.30000001192092896)), "0.3");
  EXPECT_EQ(format_value(Json::array({1.0, 2.5, -3.0})), "1,2.5,-3");
  EXPECT_EQ(format_value(Json(true)), "true");
  EXPECT_EQ(format_value(Json(nullptr)), "null");
  // The comma form is for numbers; an array of strings is shown as JSON instead.
  EXPECT_EQ(format_value(Json::array({"a", "b"})), R"(["a","b"])");
}

}  // namespace
}  // namespace app
