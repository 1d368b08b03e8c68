/*
 * Turns the written form of a target into a `Target` by its first character: '#' gives a tag, '@'
 * a class with optional field, index and owner, and anything else a plain name with an optional
 * parent. `parse_target` splits off the owner first and calls itself to check it, then reads
 * class, field and index. A malformed part ends the parse with `error` set; whether the object
 * exists is not checked here.
 */
#include "scenario/script_target.h"

#include <charconv>

namespace app {

namespace {
bool ident_start(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool ident_char(char c) { return ident_start(c) || (c >= '0' && c <= '9'); }
}  // namespace

bool is_identifier(std::string_view text) {
  if (text.empty() || !ident_start(text.front())) return false;
  for (char c : text)
    if (!ident_char(c)) return false;
  return true;
}

bool is_static_name(std::string_view text) {
  const size_t dot = text.find('.');
  if (dot == std::string_view::npos) return false;
  // A second dot fails here, since '.' is no identifier character: "A.b.c" splits into "A" and
  // "b.c".
  return is_identifier(text.substr(0, dot)) && is_identifier(text.substr(dot + 1));
}

std::optional<Target> parse_target(std::string_view text, std::string& error) {
  Target t;
  t.written = std::string(text);
  if (text.empty()) {
    error = "empty target";
    return std::nullopt;
  }
  if (text.front() == '#') {
    t.kind = Target::Kind::Tag;
    t.name = std::string(text.substr(1));
    if (t.name.empty()) {
      error = "target \"#\" names no tag (write #TAG)";
      return std::nullopt;
    }
    return t;
  }
  if (text.front() == '@') {
    std::string_view rest = text.substr(1);
    // The first '@' of the rest splits off the owner: "@Door.slots[2]@Hall@Floor" leaves
    // "Door.slots[2]" and the owner "Hall@Floor", which parses as a name under a parent. An owner
    // starting with '@' is refused, so the recursion goes only one level deep.
    if (const size_t on = rest.find('@'); on != std::string_view::npos) {
      t.owner = std::string(rest.substr(on + 1));
      rest = rest.substr(0, on);
      std::string owner_error;
      if (t.owner.empty() || t.owner.front() == '@' || !parse_target(t.owner, owner_error)) {
        error = "target \"" + t.written +
                "\" needs an object after the second @: NAME, NAME@PARENT or #TAG (write @Class.field@NAME)";
        return std::nullopt;
      }
    }
    const size_t dot = rest.find('.');
    const std::string_view cls = rest.substr(0, dot);
    if (!is_identifier(cls)) {
      error = "target \"" + t.written + "\" needs a class name after @ (write @Class or @Class.field)";
      return std::nullopt;
    }
    t.name = std::string(cls);
    if (dot == std::string_view::npos) {
      t.kind = Target::Kind::Class;
      return t;
    }
    t.kind = Target::Kind::ClassField;
    std::string_view field = rest.substr(dot + 1);
    const size_t bracket = field.find('[');
    if (bracket != std::string_view::npos) {
      std::string_view index = field.substr(bracket + 1);
      field = field.substr(0, bracket);
      if (index.empty() || index.back() != ']') {
        error = "target \"" + t.written + "\": the element index must end with ] (write @Class.field[K])";
        return std::nullopt;
      }
      index.remove_suffix(1);
      int k = -1;
      auto [ptr, ec] = std::from_chars(index.data(), index.data() + index.size(), k);
      // `from_chars` stops at the first character it can't use, so the end pointer must be checked
      // to reject "2x"; "-1" parses but fails `k < 0`, and a number too large for an int sets
      // `ec`.
      if (index.empty() || ec != std::errc() || ptr != index.data() + index.size() || k < 0) {
        error = "target \"" + t.written + "\": the element index must be a whole number from 0";
        return std::nullopt;
      }
      t.index = k;
    }
    if (!is_identifier(field)) {
      error = "target \"" + t.written + "\" needs a field name after the dot";
      return std::nullopt;
    }
    t.field = std::string(field);
    return t;
  }
  // Here the last '@' splits, so "a@b@c" is the name "a@b" under the parent "c".
  const size_t at = text.rfind('@');
  if (at == std::string_view::npos) {
    t.kind = Target::Kind::Name;
    t.name = std::string(text);
    return t;
  }
  t.kind = Target::Kind::NameUnder;
  t.name = std::string(text.substr(0, at));
  t.parent = std::string(text.substr(at + 1));
  if (t.name.empty() || t.parent.empty()) {
    error = "target \"" + t.written + "\" needs a name on both sides of @ (write NAME@PARENT)";
    return std::nullopt;
  }
  return t;
}

}  // namespace app
