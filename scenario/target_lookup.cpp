/*
 * Resolves what a script target names against the running engine, from scratch on each call, so
 * nothing found here is kept. find_object branches on the kind of target: names and tags go to the
 * engine's own lookup, while classes go through find_component's walk over the scene tree. A field
 * target takes a longer route: find_field locates component and field, read_field yields its JSON
 * value, and follow_reference turns the path held there into an object. An owner is itself a
 * target, so find_component and find_object can call each other.
 */
#include "scenario/target_lookup.h"

#include <functional>

#include "platform/engine/object.h"

namespace app {

namespace {

// Visits every scene object depth first in scene order until `visit` returns true.
eng::Object* depth_first(eng::Engine& engine, const std::function<bool(eng::Object&)>& visit) {
  // A std::function, because a lambda held by auto could not name itself to recurse. Each object
  // is visited before its children, so a parent's component wins over one deeper down.
  std::function<eng::Object*(eng::Object&)> walk = [&](eng::Object& o) -> eng::Object* {
    if (visit(o)) return &o;
    for (eng::Object* c : o.children())
      if (eng::Object* hit = walk(*c)) return hit;
    return nullptr;
  };
  for (eng::Object* r : engine.roots())
    if (eng::Object* hit = walk(*r)) return hit;
  return nullptr;
}

std::string in_quotes(std::string_view s) { return std::string("\"").append(s).append("\""); }

std::string owner_words(const Target& t) { return t.owner.empty() ? std::string() : " on " + in_quotes(t.owner); }

// Adds a hint to a failed name lookup: with two inactive objects of that name, the message gains
// "(2 inactive objects have that name; ...)". Templates are left out of the count, and a count of
// zero adds nothing.
std::string inactive_hint(eng::Engine& engine, std::string_view name) {
  int inactive = 0;
  for (eng::Object* o : engine.find_all_named(name))
    if (!o->active() && !o->is_template()) ++inactive;
  if (inactive == 0) return {};
  return " (" + std::to_string(inactive) + (inactive == 1 ? " inactive object has" : " inactive objects have") +
         " that name; names find active objects only, @Class finds inactive ones too)";
}

// The object a reference value (a scene path, or null) points at.
eng::Object* follow_reference(eng::Engine& engine, const nlohmann::json& value, const std::string& what,
                              std::string& error) {
  if (value.is_null()) {
    error = what + " is empty";
    return nullptr;
  }
  if (!value.is_string()) {
    error = what + " holds " + value.dump() + ", not a reference to an object";
    return nullptr;
  }
  eng::Object* o = find_by_path(engine, value.get<std::string>());
  if (!o) error = what + " refers to \"" + value.get<std::string>() + "\", which is gone";
  return o;
}

}  // namespace

const eng::ClassInfo* find_class(std::string_view name, std::string& error) {
  const eng::ClassInfo* info = eng::classes().find(name);
  if (!info) error = "no component class " + std::string(name) + " in this game";
  return info;
}

// The walk returns an object, so the matching component is handed out through the captured
// `found`; returning true ends the walk at the first match.
eng::Component* find_component(eng::Engine& engine, const eng::ClassInfo& type) {
  eng::Component* found = nullptr;
  depth_first(engine, [&](eng::Object& o) {
    for (const auto& c : o.components())
      if (c->class_info().derives_from(type)) {
        found = c.get();
        return true;
      }
    return false;
  });
  return found;
}

eng::Component* find_component(eng::Engine& engine, const eng::ClassInfo& type, std::string_view owner) {
  if (owner.empty()) return find_component(engine, type);
  // This error text is dropped: a missing owner and an owner without the component both come back
  // as null, and the caller words the message.
  std::string error;
  auto target = parse_target(owner, error);
  eng::Object* o = target ? find_object(engine, *target, error) : nullptr;
  if (!o) return nullptr;
  for (const auto& c : o->components())
    if (c->class_info().derives_from(type)) return c.get();
  return nullptr;
}

eng::Object* find_by_path(eng::Engine& engine, std::string_view path) {
  // The prefix is nine characters long. For template:Gun/Barrel the rest is Gun/Barrel, so the
  // template Gun is found and then its descendant Barrel; without a slash, the template itself is
  // the answer.
  if (path.substr(0, 9) == "template:") {
    std::string_view rest = path.substr(9);
    const size_t slash = rest.find('/');
    eng::Object* t = engine.find_template(rest.substr(0, slash));
    if (!t || slash == std::string_view::npos) return t;
    return t->descendant(rest.substr(slash + 1));
  }
  const size_t slash = path.find('/');
  const std::string_view root_name = path.substr(0, slash);
  for (eng::Object* r : engine.roots()) {
    // Several roots may share a name, so a root that lacks the rest of the path does not end the
    // search. Roots waiting for removal are passed over.
    if (r->name() != root_name || r->removal_pending()) continue;
    if (slash == std::string_view::npos) return r;
    if (eng::Object* d = r->descendant(path.substr(slash + 1))) return d;
  }
  return nullptr;
}

eng::Object* GameFieldContext::resolve_object(std::string_view path, std::string& error) const {
  eng::Object* o = find_by_path(engine_, path);
  if (!o) error = "no object " + in_quotes(path);
  return o;
}

bool find_field(eng::Engine& engine, const Target& target, FieldTarget& out, std::string& error) {
  const eng::ClassInfo* type = find_class(target.name, error);
  if (!type) return false;
  eng::Component* c = find_component(engine, *type, target.owner);
  if (!c) {
    error = "no " + target.name + owner_words(target) + " in scene " + in_quotes(engine.scene_name());
    return false;
  }
  // Looked up in the component's actual class, not the one the script named, so a field declared
  // by a subclass can be reached through its base class.
  const eng::FieldInfo* f = c->class_info().field(target.field);
  if (!f) {
    error = c->class_info().name() + " has no field " + target.field;
    return false;
  }
  // `out` keeps a pointer to `target`, which must therefore outlive it.
  out = {c, f, &target};
  return true;
}

bool read_field(const FieldTarget& f, nlohmann::json& out, std::string& error) {
  nlohmann::json value = f.field->read(*f.component);
  if (!f.target->index) {
    out = std::move(value);
    return true;
  }
  const std::string what = f.target->name + "." + f.target->field;
  if (!value.is_array()) {
    error = what + " is not a list";
    return false;
  }
  const size_t k = static_cast<size_t>(*f.target->index);
  if (k >= value.size()) {
    error = what + " has " + std::to_string(value.size()) + " elements, no element " + std::to_string(k);
    return false;
  }
  out = value[k];
  return true;
}

std::string write_field(eng::Engine& engine, const FieldTarget& f, const nlohmann::json& value) {
  GameFieldContext context(engine);
  const std::string what = f.target->name + "." + f.target->field;
  nlohmann::json whole = value;
  // The codec is handed the whole field, so one element is changed by reading the list, replacing
  // the element and writing everything back: [1,2,3] with index 1 and value 9 writes [1,9,3].
  if (f.target->index) {
    whole = f.field->read(*f.component);
    const size_t k = static_cast<size_t>(*f.target->index);
    if (!whole.is_array()) return what + " is not a list";
    if (k >= whole.size())
      return what + " has " + std::to_string(whole.size()) + " elements, no element " + std::to_string(k);
    whole[k] = value;
  }
  std::string err = f.field->write(*f.component, whole, &context);
  if (!err.empty()) return "cannot set " + f.target->written + " (" + f.field->kind + "): " + err;
  return {};
}

eng::Object* find_object(eng::Engine& engine, const Target& target, std::string& error) {
  switch (target.kind) {
    case Target::Kind::Name: {
      eng::Object* o = engine.find(target.name);
      if (!o) error = "no active object named " + in_quotes(target.name) + inactive_hint(engine, target.name);
      return o;
    }
    // Any ancestor counts, not just the direct parent: Barrel under Tank also finds
    // Tank/Turret/Barrel. The first candidate with such an ancestor wins.
    case Target::Kind::NameUnder: {
      for (eng::Object* o : engine.find_all_named(target.name)) {
        if (!o->active() || o->is_template()) continue;
        for (eng::Object* p = o->parent(); p; p = p->parent())
          if (p->name() == target.parent) return o;
      }
      error = "no active object named " + in_quotes(target.name) + " below an active " + in_quotes(target.parent);
      return nullptr;
    }
    case Target::Kind::Tag: {
      eng::Object* o = engine.find_tagged(target.name);
      if (!o) error = "no active object tagged " + in_quotes(target.name);
      return o;
    }
    case Target::Kind::Class: {
      const eng::ClassInfo* type = find_class(target.name, error);
      if (!type) return nullptr;
      eng::Component* c = find_component(engine, *type, target.owner);
      if (!c) error = "no " + target.name + owner_words(target) + " in scene " + in_quotes(engine.scene_name());
      return c ? &c->object() : nullptr;
    }
    case Target::Kind::ClassField: {
      FieldTarget f;
      // find_field and read_field have already set `error` when they fail, so it is passed on
      // untouched.
      if (!find_field(engine, target, f, error)) return nullptr;
      nlohmann::json value;
      if (!read_field(f, value, error)) return nullptr;
      return follow_reference(engine, value, target.written, error);
    }
  }
  error = "unknown target";
  return nullptr;
}

}  // namespace app
