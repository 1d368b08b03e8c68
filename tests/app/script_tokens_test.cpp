// Splitting script lines into tokens: spaces, quotes and their escapes, and malformed quotes.

#include <gtest/gtest.h>

#include "scenario/script_tokens.h"

namespace app {
namespace {

// Checks the step that turns one script line into tokens, each a text and a flag telling whether
// it was quoted. The flag lets later reading tell the word 3 from the text "3". Malformed quotes
// are refused with their column, a separate call recognises blank and comment lines, and spell is
// checked to be undone by tokenize.
struct Split {
  const char* line;
  std::vector<Token> tokens;
};

TEST(Tokenize, SplitsWordsAndQuotedText) {
  const Split cases[] = {
      {"frames 3", {{"frames", false}, {"3", false}}},
      {"  frames\t\t3  ", {{"frames", false}, {"3", false}}},
      {"expect text Score \"07:59\"", {{"expect", false}, {"text", false}, {"Score", false}, {"07:59", true}}},
      {"activate \"Main Camera\" yes", {{"activate", false}, {"Main Camera", true}, {"yes", false}}},
      {"pref str K \"\"", {{"pref", false}, {"str", false}, {"K", false}, {"", true}}},
      {R"(log "say \"hi\"")", {{"log", false}, {"say \"hi\"", true}}},
      {R"(log "back\\slash")", {{"log", false}, {"back\\slash", true}}},
      {R"(log "C:\dir")", {{"log", false}, {"C:\\dir", true}}},  // other backslashes stay as written
      {"frames 3\r", {{"frames", false}, {"3", false}}},         // a line from a CRLF file
      {"", {}},
  };
  for (const Split& c : cases) {
    std::vector<Token> tokens;
    std::string error;
    ASSERT_TRUE(tokenize(c.line, tokens, error)) << c.line << ": " << error;
    // Stops before the loop below could index past the end of the shorter list.
    ASSERT_EQ(tokens.size(), c.tokens.size()) << c.line;
    for (size_t i = 0; i < tokens.size(); ++i) {
      EXPECT_EQ(tokens[i].text, c.tokens[i].text) << c.line << " token " << i;
      EXPECT_EQ(tokens[i].quoted, c.tokens[i].quoted) << c.line << " token " << i;
    }
  }
}

// Columns count from 1: `expect log ` fills 11, so the quote opens at 12. An unterminated quote is
// named by where it opens, and stray text by where it starts, the `y` at 18. In the second row the
// last quote is escaped, so nothing closes the text.
TEST(Tokenize, RefusesMalformedQuotesNamingTheColumn) {
  const std::pair<const char*, const char*> cases[] = {
      {"expect log \"never closed", "unterminated quote starting at column 12"},
      {R"(expect log "escaped at the end\")", "unterminated quote starting at column 12"},
      {"set @A.b ab\"c\"", "a quote inside a word at column 12"},
      {"expect text A \"x\"y", "text straight after a closing quote at column 18"},
  };
  for (const auto& [line, message] : cases) {
    std::vector<Token> tokens;
    std::string error;
    EXPECT_FALSE(tokenize(line, tokens, error)) << line;
    EXPECT_NE(error.find(message), std::string::npos) << line << " gave: " << error;
  }
}

TEST(Tokenize, BlankAndCommentLinesCarryNoCommand) {
  EXPECT_TRUE(is_blank_or_comment(""));
  EXPECT_TRUE(is_blank_or_comment("   \t"));
  EXPECT_TRUE(is_blank_or_comment("# a note"));
  EXPECT_TRUE(is_blank_or_comment("   # indented note"));
  EXPECT_FALSE(is_blank_or_comment("expect tagged Flash 0"));
  // `#` opens a comment only as the first character after blanks, which leaves it free for targets
  // such as `#Flash` later in a line.
  EXPECT_FALSE(is_blank_or_comment("  frames 1 # not a comment mid-line"));
}

TEST(Tokenize, SpellingReadsBackAsTheSameTokens) {
  const std::vector<Token> original = {
      {"expect", false}, {"text", false}, {"a \"b\" \\ c", true}, {"", true}, {"x", true}};
  std::vector<Token> again;
  std::string error;
  // The quoted `x` could be spelled bare, yet must come back quoted, and the empty token would
  // vanish without its quotes.
  ASSERT_TRUE(tokenize(spell(original), again, error)) << error;
  ASSERT_EQ(again.size(), original.size());
  for (size_t i = 0; i < again.size(); ++i) {
    EXPECT_EQ(again[i].text, original[i].text);
    EXPECT_EQ(again[i].quoted, original[i].quoted);
  }
}

}  // namespace
}  // namespace app
