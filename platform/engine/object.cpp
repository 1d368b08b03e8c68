/*
 * Keeps an object's place in the hierarchy, its active state and its components, and passes to the
 * engine whatever touches shared lists. A new name or tag is applied through the engine, while
 * parent and active flag are written here and the engine then refreshes the subtree if needed.
 * Lookups follow parent links upwards or child lists downwards and return the first match.
 */
#include "platform/engine/object.h"

#include <cmath>

#include "platform/engine/engine.h"

namespace eng {

Object::Object(Engine& engine, std::string name, uint64_t serial)
    : engine_(&engine), name_(std::move(name)), serial_(serial) {}

Object::~Object() {
  // A nonzero slot means the engine's changed list still refers to this object, so it has to leave
  // that list before its memory goes.
  if (changed_slot_) engine_->forget_changed(*this);
}

void Object::join_changed() { engine_->note_changed(*this); }

void Object::set_name(std::string name) {
  if (name == name_) return;
  engine_->rename(*this, std::move(name));
}

void Object::set_tag(std::string tag) {
  if (tag == tag_) return;
  engine_->retag(*this, std::move(tag));
}

// Walks up to the root on each call, so one inactive ancestor is enough to make the object
// inactive whatever its own flag says.
bool Object::active() const {
  for (const Object* o = this; o; o = o->parent_)
    if (!o->active_self_) return false;
  return true;
}

void Object::set_active(bool active) {
  if (active_self_ == active) return;
  active_self_ = active;
  note_changed();
  engine_->refresh_subtree(*this);
}

void Object::set_parent(Object* parent, bool keep_world) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->is_descendant_of(*this)) return;  // would make a cycle
  // The world placement is read before relinking, because afterwards it would be worked out from
  // the new parent.
  const glm::vec3 world_pos = transform_.position();
  const glm::quat world_rot = transform_.rotation();
  const glm::vec3 world_scale = transform_.lossy_scale();
  const bool was_active = active();

  note_changed();
  // Runs while parent_ is still the old one: the erase needs the list the object is in now, the
  // push_back below the one it joins.
  engine_->sibling_list(*this).erase(this);
  parent_ = parent;
  engine_->sibling_list(*this).push_back(this);

  if (keep_world) {
    transform_.set_position(world_pos);
    transform_.set_rotation(world_rot);
    // Local scale is world scale divided by the new parent's, per axis: world 6 under a parent of
    // 2 gives local 3. An axis where the parent is nearly 0 keeps the world value instead of
    // dividing.
    const glm::vec3 ps = parent_ ? parent_->transform().lossy_scale() : glm::vec3(1.0f);
    glm::vec3 local = world_scale;
    for (int i = 0; i < 3; ++i)
      if (std::abs(ps[i]) > 1e-6f) local[i] = world_scale[i] / ps[i];
    transform_.set_local_scale(local);
  }
  // Needed only when the move changed effective activity, as when an active object goes from an
  // active parent to an inactive one.
  if (was_active != active()) engine_->refresh_subtree(*this);
}

Object* Object::child(std::string_view name) const {
  for (Object* c : children_)
    if (c->name_ == name) return c;
  return nullptr;
}

// An empty path gives this object itself, and "a/" gives the same result as "a".
Object* Object::descendant(std::string_view path) const {
  const Object* o = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    o = o->child(part);
    if (!o) return nullptr;
    // Adding 1 to npos wraps to 0, so without this break the last name would be searched for again
    // below its own match.
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Object*>(o);
}

std::string Object::path() const {
  // From the root down: the names are gathered leaf first, then appended in reverse.
  std::vector<const std::string*> names;
  const Object* o = this;
  for (; o; o = o->parent_) names.push_back(&o->name_);
  const Object* root = this;
  while (root->parent_) root = root->parent_;
  std::string p = root->template_ ? "template:" : "";
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    if (it != names.rbegin()) p += '/';
    p += **it;
  }
  return p;
}

bool Object::is_descendant_of(const Object& ancestor) const {
  for (const Object* o = parent_; o; o = o->parent_)
    if (o == &ancestor) return true;
  return false;
}

Component* Object::add(std::unique_ptr<Component> component) {
  if (!component) return nullptr;
  Component* c = component.get();
  // Owner and class are set before the engine hears of the component, since that call may run its
  // lifecycle at once.
  c->object_ = this;
  c->class_ = &c->class_info();
  components_.push_back(std::move(component));
  engine_->component_added(*c);
  return c;
}

Component* Object::add(const ClassInfo& type) { return add(type.make()); }

Component* Object::get(const ClassInfo& type) const {
  for (const auto& c : components_)
    if (c->is_a(type)) return c.get();
  return nullptr;
}

}  // namespace eng
