#pragma once
// Reflection for components: every component class declares, once, in one table (its
// `describe` function), its fields, its callable methods (routine methods among them), the
// scene objects it needs and its process-wide static fields. Scene loading, template copies,
// calls by name, the launch reset of statics, the scenario runner and `dump` all read that
// table, so nothing is listed twice. How to write a table: class_builder.h.

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

class Component;
class Object;
struct StepOverrides;
struct StepTable;
template <class T>
class ClassBuilder;

using Json = nlohmann::json;

// Resolves the names a field value may carry: object paths and templates, and assets.
class FieldContext {
 public:
  virtual ~FieldContext() = default;
  // An object by its scene path ("Canvas/GamePlayPanel/Pause") or a template ("template:Enemy").
  // Returns nullptr and fills `error` when there is none.
  [[nodiscard]] virtual Object* resolve_object(std::string_view path, std::string& error) const = 0;
  // A shared asset (texture, clip, mesh, material) of a kind by name; nullptr and `error` if none.
  [[nodiscard]] virtual std::shared_ptr<void> resolve_asset(std::string_view kind, std::string_view name,
                                                            std::string& error) const;
};

// Old-to-new mapping used while copying an object tree, so references inside the copy point
// into the copy and references outside keep their target.
struct CopyMap {
  std::unordered_map<const Object*, Object*> objects;
  std::unordered_map<const Component*, Component*> components;
  Object* map(Object* o) const;
  Component* map(Component* c) const;
};

struct FieldInfo {
  std::string name;
  std::string kind;  // human-readable type for messages, e.g. "float", "list of object"
  std::function<Json(const Component&)> read;
  // Writes a value; returns an empty string on success, otherwise what was wrong.
  std::function<std::string(Component&, const Json&, const FieldContext*)> write;
  std::function<void(Component& to, const Component& from, const CopyMap&)> copy;
  // The objects the field refers to (object and component references, and lists of them);
  // empty for a field of another type.
  std::function<void(const Component&, std::vector<const Object*>& out)> references;
  // A field whose references name blueprints the component copies at run time (an effect, a
  // projectile, a pool's templates): a copy that holds such a reference to its own blueprint
  // would copy itself without end, so a scene with that cycle is refused.
  bool makes_copies = false;
};

// A set-up fault a class finds in a component whose fields have been written from a scene
// file: the field at fault and what is wrong with it (an empty `what` means none).
struct [[nodiscard]] SetupFault {
  std::string field;
  std::string what;
  explicit operator bool() const { return !what.empty(); }
};
using SetupCheck = std::function<SetupFault(const Component&)>;

// How a callable method takes its one optional argument.
enum class ArgKind { None, Text, Int, Float, Bool };

struct MethodInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  // A routine method: a call starts the routine it returns on the behaviour.
  bool routine = false;
  // Calls with an argument written as text; returns an empty string on success, otherwise
  // why the call could not be made (e.g. the text is not a number). Reach it through
  // call_by_name (method_call.h), which checks the argument's presence first.
  std::function<std::string(Component&, std::string_view arg)> call;
  // Whether `member` points to the member function this entry was registered with; the
  // pointer is passed as the address of a member pointer of the type `member_type` names.
  // Lets code name a method by member (a delayed call) and reach the entry's name.
  std::function<bool(const std::type_info& member_type, const void* member)> is_member;
};

// A process-wide static field of a class: registered with the class, reset to the value its
// initialiser gave it at each application launch, read and written by "Class.field" name.
struct StaticInfo {
  std::string name;  // the field's own name; the registry knows it as "Class.name"
  std::string kind;
  std::function<void()> reset;
  std::function<Json()> read;
  std::function<std::string(const Json&)> write;
};

// A class table that cannot stand (two entries of one name, an empty name) is refused when
// the class is first described, naming the class and the entry.
class ClassDescriptionError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class ClassInfo {
 public:
  const std::string& name() const { return name_; }
  const ClassInfo* base() const { return base_; }
  // A number of its own for each class table, given once when the table is built.
  uint32_t id() const { return id_; }
  bool is_behaviour() const;
  // Whether this class is `other` or derives from it: one comparison of class ids, as the
  // table keeps the ids of its whole base chain.
  bool derives_from(const ClassInfo& other) const {
    const size_t depth = other.ancestry_.size();
    return depth != 0 && depth <= ancestry_.size() && ancestry_[depth - 1] == other.id_;
  }
  bool can_make() const { return static_cast<bool>(make_); }
  std::unique_ptr<Component> make() const;

  // Own fields and methods, then the bases', nearest first.
  const FieldInfo* field(std::string_view name) const;
  const MethodInfo* method(std::string_view name) const;
  // The entry registered with a member function (own, then the bases'), or nullptr; the member
  // pointer is passed by address with its type (MethodInfo::is_member).
  const MethodInfo* method_by_member(const std::type_info& member_type, const void* member) const;
  std::vector<const FieldInfo*> all_fields() const;
  const std::vector<FieldInfo>& own_fields() const { return fields_; }
  const std::vector<MethodInfo>& own_methods() const { return methods_; }
  const std::vector<StaticInfo>& own_statics() const { return statics_; }
  // Names of objects a scene must hold for this class to work (it finds them by name);
  // scene files are refused without them. Bases' requirements included.
  std::vector<std::string> required_objects() const;
  // Checks of a component's set-up, run when a scene file is loaded (after every field of
  // the scene is written, before any behaviour runs); bases' checks first.
  std::vector<const SetupCheck*> setup_checks() const;
  // The C++ type the table was built for, and the per-frame steps it overrides with a direct
  // call of each (behaviour.h): the engine calls a behaviour only for the steps it overrides.
  const std::type_info& type() const { return *type_; }
  const StepTable& steps() const { return *steps_; }

  template <class T>
  static ClassInfo build(const char* name, const ClassInfo* base);

 private:
  template <class T>
  friend class ClassBuilder;
  // Gives the table its id and copies the base chain's ids under it.
  void take_id();

  std::string name_;
  const ClassInfo* base_ = nullptr;
  uint32_t id_ = 0;
  std::vector<uint32_t> ancestry_;  // ids from Component down to this class, this one last
  const std::type_info* type_ = nullptr;
  const StepTable* steps_ = nullptr;
  std::function<std::unique_ptr<Component>()> make_;
  std::vector<FieldInfo> fields_;
  std::vector<MethodInfo> methods_;
  std::vector<std::string> required_objects_;
  std::vector<StaticInfo> statics_;
  std::vector<SetupCheck> setup_checks_;
};

// Component classes by name, for scene files and scripts. Each library registers its classes
// with `register_class<T>()` from one function of its own, called at start-up; registering a
// class also registers the static fields of its table (statics.h).
class ClassRegistry {
 public:
  const ClassInfo* find(std::string_view name) const;
  // Adds the class and its statics; adding the same class again changes nothing.
  void add(const ClassInfo& info);
  std::vector<const ClassInfo*> all() const;

 private:
  std::unordered_map<std::string, const ClassInfo*> by_name_;
  std::vector<const ClassInfo*> order_;
};

ClassRegistry& classes();

template <class T>
void register_class() {
  classes().add(T::static_class());
}

// A library's whole list of classes, in one call: register_classes<Canvas, TextWidget>().
template <class... T>
void register_classes() {
  (register_class<T>(), ...);
}

}  // namespace eng

// Declares the reflection entry points of a component class. Put it first in the class body,
// and `ENG_DESCRIBE(Type, builder) { builder.field(ENG_NAME(x)); ... }` in the class's source
// file (class_builder.h).
#define ENG_CLASS(Type, Base)                                                    \
 public:                                                                         \
  using base_class = Base;                                                       \
  using self_class = Type;                                                       \
  static const ::eng::ClassInfo& static_class();                                 \
  const ::eng::ClassInfo& class_info() const override { return static_class(); } \
  static void describe(::eng::ClassBuilder<Type>& builder);                      \
  friend struct ::eng::StepOverrides;                                            \
                                                                                 \
 private:

// Defines the class's reflection table; the body that follows is its `describe` function.
#define ENG_DESCRIBE(Type, builder)                                                                               \
  const ::eng::ClassInfo& Type::static_class() {                                                                  \
    static const ::eng::ClassInfo info = ::eng::ClassInfo::build<Type>(#Type, &Type::base_class::static_class()); \
    return info;                                                                                                  \
  }                                                                                                               \
  void Type::describe([[maybe_unused]] ::eng::ClassBuilder<Type>& builder)
