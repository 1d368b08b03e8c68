#pragma once
// An object of a scene: a name, a tag, a layer, an active flag, a place in the hierarchy, a
// transform and components. Objects are made and removed only through the Engine, which keeps
// the name and tag indexes and runs the behaviours' lifecycle.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object_list.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"

namespace eng {

class Engine;

// The link pairs an object carries: one for the list of its siblings (its parent's children,
// the scene roots or the templates), one for each lookup index (same name, same tag).
struct SiblingLinks {
  static ObjectLinks& links(Object& o);
};
struct NameIndexLinks {
  static ObjectLinks& links(Object& o);
};
struct TagIndexLinks {
  static ObjectLinks& links(Object& o);
};
using SiblingList = ObjectList<SiblingLinks>;

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object();

  const std::string& name() const { return name_; }
  void set_name(std::string name);
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag);
  int layer() const { return layer_; }
  void set_layer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    note_changed();
  }

  // The object's own flag, and whether it and every ancestor are active.
  bool active_self() const { return active_self_; }
  bool active() const;
  void set_active(bool active);

  Object* parent() const { return parent_; }
  const SiblingList& children() const { return children_; }
  // Re-parents the object (nullptr: a scene root). With `keep_world` the world placement stays.
  void set_parent(Object* parent, bool keep_world = true);
  // A direct child by exact name, active or not; a path "a/b/c" of names below this object.
  Object* child(std::string_view name) const;
  Object* descendant(std::string_view path) const;
  // "Root/Child/Grandchild": the names from the scene root down to this object.
  std::string path() const;
  bool is_descendant_of(const Object& ancestor) const;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  // Components: adding one to a running object runs its lifecycle at once.
  template <class T>
  T* add() {
    return static_cast<T*>(add(std::unique_ptr<Component>(new T())));
  }
  Component* add(std::unique_ptr<Component> component);
  Component* add(const ClassInfo& type);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  Component* get(const ClassInfo& type) const;

  template <class T>
  T* get() const {
    for (const auto& c : components_)
      if (auto* t = component_cast<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> get_all() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = component_cast<T>(c.get())) out.push_back(t);
    return out;
  }
  // Depth-first, this object first; inactive objects are skipped unless asked for.
  template <class T>
  T* get_in_children(bool include_inactive = false) const {
    if (!include_inactive && !active()) return nullptr;
    if (auto* t = get<T>()) return t;
    for (Object* c : children_)
      if (auto* t = c->get_in_children<T>(include_inactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> get_all_in_children(bool include_inactive = false) const {
    std::vector<T*> out;
    collect_in_children<T>(out, include_inactive);
    return out;
  }
  template <class T>
  T* get_in_parents() const {
    for (const Object* o = this; o; o = o->parent_)
      if (auto* t = o->get<T>()) return t;
    return nullptr;
  }

  // Kept when another scene loads (a scene root only).
  bool keeps_across_loads() const { return keep_across_loads_; }
  // True once removal has been asked for; the object goes at the end of the frame.
  bool removal_pending() const { return removal_pending_; }

  Engine& engine() const { return *engine_; }
  Lifetime& lifetime() { return lifetime_; }
  const Lifetime& lifetime() const { return lifetime_; }
  // Scene order: objects made earlier come first; children after their parent.
  uint64_t serial() const { return serial_; }
  // A template is a blueprint for copies: it is never live, found or shown.
  bool is_template() const { return template_; }
  // True while the object is on the engine's list of changed objects (Engine::changed_objects).
  bool changed() const { return changed_slot_ != 0; }

 private:
  friend class Engine;
  friend class Transform;
  friend struct SiblingLinks;
  friend struct NameIndexLinks;
  friend struct TagIndexLinks;
  // Puts the object on the engine's list of changed objects, once.
  void note_changed() {
    if (!changed_slot_) join_changed();
  }
  void join_changed();
  Object(Engine& engine, std::string name, uint64_t serial);
  template <class T>
  void collect_in_children(std::vector<T*>& out, bool include_inactive) const {
    if (!include_inactive && !active()) return;
    for (const auto& c : components_)
      if (auto* t = component_cast<T>(c.get())) out.push_back(t);
    for (Object* c : children_) c->collect_in_children<T>(out, include_inactive);
  }

  Engine* engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_self_ = true;
  bool keep_across_loads_ = false;
  bool removal_pending_ = false;
  bool removal_due_ = false;  // in the end-of-frame removal pass now running
  bool born_ = false;         // lifecycle may run (false while its batch is open, and for templates)
  bool template_ = false;
  uint64_t serial_;
  size_t changed_slot_ = 0;  // 1 + place in the engine's list of changed objects; 0: not on it
  Object* parent_ = nullptr;
  SiblingList children_;
  ObjectLinks sibling_links_;
  ObjectLinks name_links_;
  ObjectLinks tag_links_;
  Transform transform_{*this};
  std::vector<std::unique_ptr<Component>> components_;
  Lifetime lifetime_;
};

inline ObjectLinks& SiblingLinks::links(Object& o) { return o.sibling_links_; }
inline ObjectLinks& NameIndexLinks::links(Object& o) { return o.name_links_; }
inline ObjectLinks& TagIndexLinks::links(Object& o) { return o.tag_links_; }

}  // namespace eng
