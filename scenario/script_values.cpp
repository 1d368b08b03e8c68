/*
 * Turns script words into typed JSON values, compares them with values found in the game, and
 * formats values for messages. parse_value tries one reading after another, and the first that
 * fits decides the type; plain text comes last. values_match runs the written token through
 * parse_value too, so both share one reading of a word, and then lets the type of the found value
 * choose the rule of comparison.
 */
#include "scenario/script_values.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace app {

namespace {
bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool numbers_match(double a, double b) { return std::abs(a - b) <= kTolerance; }

std::string format_number(const Json& v) {
  if (v.is_number_integer()) return v.dump();
  const double d = v.get<double>();
  if (std::isfinite(d) && d == std::floor(d) && std::abs(d) < 1e15) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", d);
    return buf;
  }
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.7g", d);
  return buf;
}
}  // namespace

std::optional<int64_t> parse_integer(std::string_view text) {
  // from_chars takes a leading minus but no plus, so the plus is removed by hand; the second check
  // keeps "+-3" from passing as -3.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  int64_t value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Overflow is refused too, so 9223372036854775808 is no integer here and parse_value goes on to
  // read it as a double.
  if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

bool is_decimal_number(std::string_view text) {
  size_t i = 0;
  const size_t n = text.size();
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  // Digits on both sides of the point share one count, so "5." and ".5" pass while "." and "-"
  // fail.
  size_t digits = 0;
  while (i < n && is_digit(text[i])) ++i, ++digits;
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && is_digit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    size_t exp_digits = 0;
    while (i < n && is_digit(text[i])) ++i, ++exp_digits;
    if (exp_digits == 0) return false;
  }
  return i == n;
}

std::optional<double> parse_number(std::string_view text) {
  // strtod alone would also accept hexadecimal, inf and nan, and would stop quietly at trailing
  // text, so the syntax is checked first. The copy supplies the terminating NUL that a string_view
  // need not have.
  if (!is_decimal_number(text)) return std::nullopt;
  const std::string s(text);
  const double v = std::strtod(s.c_str(), nullptr);
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<std::vector<double>> parse_vector(std::string_view text) {
  std::vector<double> out;
  while (true) {
    const size_t comma = text.find(',');
    auto v = parse_number(text.substr(0, comma));
    if (!v) return std::nullopt;
    out.push_back(*v);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  if (out.size() < 2 || out.size() > 4) return std::nullopt;
  return out;
}

std::optional<bool> parse_yes_no(std::string_view text) {
  if (text == "yes" || text == "true") return true;
  if (text == "no" || text == "false") return false;
  return std::nullopt;
}

bool parse_value(const Token& token, Json& out, std::string& error) {
  const std::string& t = token.text;
  if (token.quoted) {
    out = t;
    return true;
  }
  if (t == "true" || t == "false") {
    out = (t == "true");
    return true;
  }
  if (t == "null") {
    out = nullptr;
    return true;
  }
  if (auto i = parse_integer(t)) {
    out = *i;
    return true;
  }
  if (auto d = parse_number(t)) {
    out = *d;
    return true;
  }
  if (t.find(',') != std::string::npos) {
    auto v = parse_vector(t);
    if (!v) {
      error = "\"" + t + "\" is not a vector (write 2 to 4 numbers as x,y,z without spaces)";
      return false;
    }
    out = Json::array();
    for (double d : *v) out.push_back(d);
    return true;
  }
  out = t;
  return true;
}

bool values_match(const Json& found, const Token& written) {
  Json want;
  std::string error;
  // A bare word with a comma that is no vector matches nothing, not even equal text: to match the
  // text "a,b" it must be written in quotes.
  if (!parse_value(written, want, error)) return false;
  if (found.is_string()) {
    if (want.is_string()) return found.get<std::string>() == want.get<std::string>();
    return !written.quoted && found.get<std::string>() == written.text;
  }
  if (found.is_boolean()) {
    if (want.is_boolean()) return found.get<bool>() == want.get<bool>();
    if (!written.quoted)
      if (auto b = parse_yes_no(written.text)) return found.get<bool>() == *b;
    return false;
  }
  if (found.is_number()) return want.is_number() && numbers_match(found.get<double>(), want.get<double>());
  if (found.is_null()) return want.is_null();
  if (found.is_array()) {
    if (want.is_array()) {
      if (want.size() != found.size()) return false;
      for (size_t i = 0; i < found.size(); ++i)
        if (!found[i].is_number() || !numbers_match(found[i].get<double>(), want[i].get<double>())) return false;
      return true;
    }
    // A token that did not parse as a vector is compared with the list as messages show it: a
    // one-element list [5] matches a bare 5, and an empty list matches [].
    return !written.quoted && format_value(found) == written.text;
  }
  return false;
}

std::string format_value(const Json& value) {
  if (value.is_string()) return spell(Token{value.get<std::string>(), true});
  if (value.is_number()) return format_number(value);
  if (value.is_array()) {
    // An empty list is not numeric, so it falls through to JSON and shows as [] rather than as an
    // empty string.
    bool numeric = !value.empty();
    for (const auto& e : value)
      if (!e.is_number()) numeric = false;
    if (numeric) {
      std::string out;
      for (const auto& e : value) {
        if (!out.empty()) out += ',';
        out += format_number(e);
      }
      return out;
    }
  }
  return value.dump();
}

}  // namespace app
