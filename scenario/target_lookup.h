#pragma once
// Finding what a script target (script_target.h) names in the running game, at the moment
// the command runs: objects, the first component of a class, and declared fields.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/engine/class_info.h"
#include "platform/engine/engine.h"
#include "scenario/script_target.h"

namespace app {

// The object a target names, or nullptr with `error` saying why there is none.
[[nodiscard]] eng::Object* find_object(eng::Engine& engine, const Target& target, std::string& error);

// The first component of `type` or a subclass, in scene order (depth first from the roots,
// active objects or not; templates are not searched). nullptr when there is none.
eng::Component* find_component(eng::Engine& engine, const eng::ClassInfo& type);
// The first component of that class on the object the target `owner` names ("" the first
// anywhere, as above).
eng::Component* find_component(eng::Engine& engine, const eng::ClassInfo& type, std::string_view owner);

// A component class by name, or nullptr with `error` ("no component class X").
[[nodiscard]] const eng::ClassInfo* find_class(std::string_view name, std::string& error);

// An object by the path scene files use: "Root/Child/Grandchild" (the first scene root of
// that name that has the rest of the path) or "template:Name/Child".
eng::Object* find_by_path(eng::Engine& engine, std::string_view path);

// Resolves object paths against the running game when a script writes a reference field.
class GameFieldContext : public eng::FieldContext {
 public:
  explicit GameFieldContext(eng::Engine& engine) : engine_(engine) {}
  [[nodiscard]] eng::Object* resolve_object(std::string_view path, std::string& error) const override;

 private:
  eng::Engine& engine_;
};

// A declared field named by @Class.field or @Class.field[K].
struct FieldTarget {
  eng::Component* component = nullptr;
  const eng::FieldInfo* field = nullptr;
  const Target* target = nullptr;
};

// Finds the component and field of `target` (which must be a ClassField target).
[[nodiscard]] bool find_field(eng::Engine& engine, const Target& target, FieldTarget& out, std::string& error);
// The field's value (the element when the target has [K]).
[[nodiscard]] bool read_field(const FieldTarget& f, nlohmann::json& out, std::string& error);
// Writes the field (or its element K) through the field's codec; "" or what was wrong.
[[nodiscard]] std::string write_field(eng::Engine& engine, const FieldTarget& f, const nlohmann::json& value);

}  // namespace app
