/*
 * Writes objects, their components and their field values as an indented text tree. dump_scene
 * starts from the engine's roots, one step in, and dump_object calls itself for the children, so a
 * parent and its components come before anything below it.
 */
#include "scenario/object_dump.h"

#include <string>

#include "platform/engine/class_info.h"
#include "scenario/script_values.h"

namespace app {

namespace {
// The depth must not be negative: the cast to size_t would turn -1 into a huge count.
std::string indent(int depth) { return std::string(static_cast<size_t>(depth) * 4, ' '); }

// Leaves out a local position of zero and a local scale of one. An object that is active itself
// but not in effect is marked "inactive parent".
std::string describe(const eng::Object& o) {
  std::string line = spell(Token{o.name(), false}) + "  [tag " + o.tag() + ", layer " + std::to_string(o.layer());
  if (!o.active_self())
    line += ", inactive";
  else if (!o.active())
    line += ", inactive parent";
  if (o.keeps_across_loads()) line += ", kept across loads";
  if (o.removal_pending()) line += ", being removed";
  glm::vec3 p = o.transform().local_position();
  if (p != glm::vec3(0.0f)) line += ", at " + format_value(Json::array({p.x, p.y, p.z}));
  glm::vec3 s = o.transform().local_scale();
  if (s != glm::vec3(1.0f)) line += ", scale " + format_value(Json::array({s.x, s.y, s.z}));
  return line + "]";
}
}  // namespace

void dump_object(std::ostream& out, const eng::Object& object, int depth) {
  out << indent(depth) << describe(object) << '\n';
  for (const auto& c : object.components()) {
    const eng::ClassInfo& info = c->class_info();
    out << indent(depth) << "  : " << info.name() << (c->enabled() ? "" : "  (disabled)") << '\n';
    for (const eng::FieldInfo* f : info.all_fields()) {
      if (f->name == "enabled") continue;  // shown on the component's line
      out << indent(depth) << "      " << f->name << " = " << format_value(f->read(*c)) << '\n';
    }
  }
  for (const eng::Object* child : object.children()) dump_object(out, *child, depth + 1);
}

void dump_scene(std::ostream& out, const eng::Engine& engine) {
  out << "scene \"" << engine.scene_name() << "\"\n";
  for (const eng::Object* root : engine.roots()) dump_object(out, *root, 1);
}

}  // namespace app
