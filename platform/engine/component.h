#pragma once
// The base of everything attached to an object: colliders, renderers, widgets, sources and
// behaviours. A component belongs to exactly one object for its whole life.

#include <optional>
#include <string>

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

  // A set-up the component cannot work with (a field out of its range, a part it needs
  // missing from its object), or nothing. Scene files are checked with it once their fields
  // are written: a scene holding such a component is refused at load, naming the object and
  // the field. It only reads the component and its place in the hierarchy.
  virtual std::optional<SetupFault> setup_fault() const { return std::nullopt; }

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
  bool enabled_ = true;
  Lifetime lifetime_;
};

}  // namespace eng
