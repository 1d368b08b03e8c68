#pragma once
// Splitting one line of a scenario script into tokens: words separated by spaces or tabs,
// and double-quoted tokens that may hold spaces, where \" stands for " and \\ for \.

#include <string>
#include <string_view>
#include <vector>

namespace app {

struct Token {
  std::string text;     // without the quotes, escapes resolved
  bool quoted = false;  // written in double quotes: always text, never a number or keyword
};

// Blank lines and lines whose first non-blank character is '#' carry no command.
bool is_blank_or_comment(std::string_view line);

// The tokens of `line`. Returns false and sets `error` (naming the column, counted from 1)
// for an unterminated quote, a quote inside a word, or text straight after a closing quote.
[[nodiscard]] bool tokenize(std::string_view line, std::vector<Token>& tokens, std::string& error);

// A token as it would be written back into a script (quoted when it was, or when it needs to be).
std::string spell(const Token& token);
std::string spell(const std::vector<Token>& tokens);

// A token as messages quote it: spelled, cut after 40 bytes with the full length added, and
// control bytes (NUL included) escaped, so no token can flood or break a message line.
std::string echo(const Token& token);
std::string echo(const std::vector<Token>& tokens);

}  // namespace app
