#pragma once
// How scenario scripts name objects, behaviours and fields (the syntax only; target_lookup.h
// finds them in the running game):
//   NAME              the first active object with that exact name
//   NAME@PARENT       the first active object NAME below an active object named PARENT
//   @Class            the object carrying the first component of that class (active or not)
//   @Class.field      the object that field of that component refers to (or, for `set` and
//   @Class.field[K]   `expect field`, the field itself; K counts from 0 in an array field)
//   #TAG              the first active object with that tag
//   @Class@OBJECT, @Class.field@OBJECT, @Class.field[K]@OBJECT
//                     as above, for the first component of that class on the object OBJECT
//                     names (NAME, NAME@PARENT or #TAG): one of several that carry the class

#include <optional>
#include <string>
#include <string_view>

namespace app {

struct Target {
  enum class Kind { Name, NameUnder, Class, ClassField, Tag };
  Kind kind = Kind::Name;
  std::string name;          // object name, class name or tag
  std::string parent;        // NameUnder: the ancestor's name
  std::string field;         // ClassField: the field's name
  std::string owner;         // Class, ClassField: the target of the object carrying it ("" any)
  std::optional<int> index;  // ClassField: element K of an array field
  std::string written;       // the target as written, for messages
};

// Parses a target; nothing (and `error` says what is wrong) for a malformed one, such as
// "@", "@Class.", "@Class.field[x]", "#" or "NAME@".
[[nodiscard]] std::optional<Target> parse_target(std::string_view text, std::string& error);

// A process-wide static field "Class.field" (both parts identifiers).
bool is_static_name(std::string_view text);

// A C++-style identifier: a letter or '_' first, then letters, digits or '_'.
bool is_identifier(std::string_view text);

}  // namespace app
