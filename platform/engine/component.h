#pragma once
// The base of everything attached to an object: colliders, renderers, widgets, sources and
// behaviours. A component belongs to exactly one object for its whole life.

#include <concepts>
#include <type_traits>

#include "platform/engine/class_info.h"
#include "platform/engine/ref.h"

namespace eng {

class Engine;
class Object;
class Transform;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  static const ClassInfo& static_class();
  static void describe(ClassBuilder<Component>& builder);
  virtual const ClassInfo& class_info() const { return static_class(); }
  // Whether the component is of the class `type` or one derived from it.
  bool is_a(const ClassInfo& type) const { return (class_ ? *class_ : class_info()).derives_from(type); }

  Object& object() const { return *object_; }
  Transform& transform() const;
  Engine& engine() const;

  // The enabled flag. A component takes part (is "live") only while it is enabled and its
  // object is active in the hierarchy.
  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);
  bool live() const;

  Lifetime& lifetime() { return lifetime_; }
  const Lifetime& lifetime() const { return lifetime_; }

 protected:
  // Called once the component sits on its object, and just before it is taken off for good.
  virtual void on_attached() {}
  virtual void on_detached() {}
  // Called when the enabled flag changes (behaviours run their enable and disable steps).
  virtual void on_enabled_changed() {}

 private:
  friend class Object;
  friend class Engine;
  Object* object_ = nullptr;
  const ClassInfo* class_ = nullptr;  // class_info(), kept from when the component was attached
  bool enabled_ = true;
  Lifetime lifetime_;
};

// A class that declares its own table (ENG_CLASS): its class id answers what it is.
template <class T>
concept HasOwnClassTable = std::derived_from<T, Component> && requires {
  typename T::self_class;
} && std::same_as<typename T::self_class, T>;

// The component as a T, or nullptr. A class with its own table is told by its class id;
// any other type (an interface a component implements, a subclass without a table of its
// own) by dynamic_cast.
template <class T>
T* component_cast(Component* c) {
  using Plain = std::remove_const_t<T>;
  if constexpr (HasOwnClassTable<Plain>)
    return c && c->is_a(Plain::static_class()) ? static_cast<T*>(c) : nullptr;
  else
    return dynamic_cast<T*>(c);
}
template <class T>
const T* component_cast(const Component* c) {
  return component_cast<const T>(const_cast<Component*>(c));
}

}  // namespace eng
