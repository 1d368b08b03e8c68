/*
 * Cuts one script line into tokens in a single left-to-right pass, and turns tokens back into
 * text. Spelling reverses the cutting: quotes and backslashes are escaped again where the token is
 * quoted, so a spelled token reads back with the same text. The echo functions build on spelling
 * to give messages a shortened, printable form.
 */
#include "scenario/script_tokens.h"

#include "platform/engine/log.h"

namespace app {

namespace {
// Carriage return counts as a space so that a line ending in CR LF leaves no stray byte on its
// last token.
bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r'; }
}  // namespace

bool is_blank_or_comment(std::string_view line) {
  for (char c : line) {
    if (is_space(c)) continue;
    return c == '#';
  }
  return true;
}

bool tokenize(std::string_view line, std::vector<Token>& tokens, std::string& error) {
  tokens.clear();
  size_t i = 0;
  const size_t n = line.size();
  while (i < n) {
    if (is_space(line[i])) {
      ++i;
      continue;
    }
    Token t;
    if (line[i] == '"') {
      const size_t start = i;
      t.quoted = true;
      ++i;
      bool closed = false;
      while (i < n) {
        const char c = line[i];
        // A backslash escapes only a quote or another backslash; before anything else it stays an
        // ordinary character, so "C:\dir" keeps its backslash. The escape is tested before the
        // closing quote, or \" would end the token.
        if (c == '\\' && i + 1 < n && (line[i + 1] == '"' || line[i + 1] == '\\')) {
          t.text += line[i + 1];
          i += 2;
        } else if (c == '"') {
          closed = true;
          ++i;
          break;
        } else {
          t.text += c;
          ++i;
        }
      }
      if (!closed) {
        error = "unterminated quote starting at column " + std::to_string(start + 1);
        return false;
      }
      if (i < n && !is_space(line[i])) {
        error =
            "text straight after a closing quote at column " + std::to_string(i + 1) + " (put a space between tokens)";
        return false;
      }
    } else {
      while (i < n && !is_space(line[i])) {
        if (line[i] == '"') {
          error = "a quote inside a word at column " + std::to_string(i + 1) + " (quote the whole token)";
          return false;
        }
        t.text += line[i];
        ++i;
      }
    }
    tokens.push_back(std::move(t));
  }
  return true;
}

std::string spell(const Token& token) {
  // An empty token must be quoted, or it would vanish when the line is split again.
  bool needs_quotes = token.quoted || token.text.empty();
  for (char c : token.text)
    if (is_space(c) || c == '"') needs_quotes = true;
  if (!needs_quotes) return token.text;
  std::string out = "\"";
  for (char c : token.text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  out += '"';
  return out;
}

std::string spell(const std::vector<Token>& tokens) {
  std::string out;
  for (const Token& t : tokens) {
    if (!out.empty()) out += ' ';
    out += spell(t);
  }
  return out;
}

std::string echo(const Token& token) {
  constexpr size_t kMaxBytes = 40;
  if (token.text.size() <= kMaxBytes) return eng::printable(spell(token), std::string::npos);
  // The loop backs off UTF-8 continuation bytes so the cut falls between characters: with a
  // two-byte character at offsets 39 and 40, the cut moves from 40 to 39.
  size_t end = kMaxBytes;
  while (end > 0 && (static_cast<unsigned char>(token.text[end]) & 0xC0) == 0x80) --end;
  const Token cut{token.text.substr(0, end), token.quoted};
  return eng::printable(spell(cut), std::string::npos) + "... (" + std::to_string(token.text.size()) + " bytes)";
}

std::string echo(const std::vector<Token>& tokens) {
  std::string out;
  for (const Token& t : tokens) {
    if (!out.empty()) out += ' ';
    out += echo(t);
  }
  return out;
}

}  // namespace app
