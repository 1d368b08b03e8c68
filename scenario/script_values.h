#pragma once
// The values written in scenario scripts: integers, decimal numbers, vectors written x,y,z,
// booleans and text; how a token becomes scene data (JSON), how a found value is compared
// with the one written (numbers within kTolerance), and how values are shown in messages.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "scenario/script_tokens.h"

namespace app {

using Json = nlohmann::json;

// Largest difference at which two numbers count as equal in an expectation.
inline constexpr double kTolerance = 1e-4;

// A decimal integer with an optional sign ("12", "-3", "+4"); nothing else.
std::optional<int64_t> parse_integer(std::string_view text);
// Whether `text` is written as a decimal number (parse_number's syntax), whatever its size.
bool is_decimal_number(std::string_view text);
// A decimal number: optional sign, digits with an optional fraction, optional exponent
// ("1", "-0.5", ".25", "1e-3"). No hexadecimal, infinities or NaN; nullopt beyond the range
// of a double.
std::optional<double> parse_number(std::string_view text);
// Two to four numbers separated by commas, no spaces ("1,2,3").
std::optional<std::vector<double>> parse_vector(std::string_view text);
// yes/no and true/false.
std::optional<bool> parse_yes_no(std::string_view text);

// A token as scene data: quoted -> text; true/false -> boolean; null -> null; an integer;
// a number; x,y[,z[,w]] -> an array of numbers; any other bare word -> text. A bare word with
// commas that is not a list of numbers is refused (`error` says why).
[[nodiscard]] bool parse_value(const Token& token, Json& out, std::string& error);

// Whether `found` (read from the game) equals what `written` says. Numbers and vectors match
// within kTolerance; booleans also match yes/no; text matches text, and an unquoted token
// also matches text equal to its spelling (`5` matches the text "5").
bool values_match(const Json& found, const Token& written);

// A value for a message: text in quotes, numbers shortest first (up to 7 significant
// digits), arrays of numbers as x,y,z, anything else as JSON.
std::string format_value(const Json& value);

}  // namespace app
