#pragma once
// The builder a component class's `describe` function fills: the one table of the class.
// Include this in the class's source file and write, after ENG_CLASS(Type, Base) in the class:
//
//   ENG_DESCRIBE(GuiController, b) {
//     b.field(ENG_NAME(timeText))                  // a field, named as the member: "timeText"
//         .field("label", &GuiController::text_)   // a field whose name is not the member's
//         .property<float>("alpha", get, set);     // a field behind accessor functions
//     b.method(ENG_NAME(BtnController))            // callable by name, no argument or one of
//         .method(ENG_NAME(Detonate));             // text, integer, float or boolean type;
//                                                  // a method returning eng::Routine starts
//                                                  // that routine when called by name
//     b.static_field(ENG_NAME(pause));             // a process-wide static: "GuiController.pause",
//                                                  // reset at each launch to its initialiser's value
//     b.requires_object("AdManager");              // a scene object found by name
//     b.field(ENG_NAME(pellets)).range(1, 64);     // a number (or list of numbers) refused
//                                                  // outside [1, 64] wherever it is written
//     b.field(ENG_NAME(effect)).makes_copies();    // references the component copies at run
//                                                  // time: refused when they form a cycle
//   }
//
// What cannot be called by name is refused when the class is described: at compile time a
// parameter of another type, more than one parameter, or a routine method on a class that is
// not a behaviour; when the table is first read (ClassDescriptionError) two fields, two
// methods or two statics of one name.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "platform/engine/behaviour.h"
#include "platform/engine/class_info.h"
#include "platform/engine/field_codec.h"
#include "platform/engine/routine.h"

// The member's name as text, then the member: `b.field(ENG_NAME(x))` is
// `b.field("x", &Self::x)`. Works for fields, methods and static fields alike.
#define ENG_NAME(member) #member, &self_class::member

namespace eng {

// Text-to-number rules for method arguments: an optional sign and decimal digits (integers),
// or a decimal number (floats), surrounded by optional spaces. Anything else is not a number.
std::optional<int32_t> parse_int_arg(std::string_view text);
std::optional<float> parse_float_arg(std::string_view text);
std::optional<bool> parse_bool_arg(std::string_view text);

template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(ClassInfo& info) : info_(info) {}

  template <class F>
  ClassBuilder& field(const char* name, F T::*member) {
    using Codec = FieldCodec<F>;
    FieldInfo f;
    f.name = name;
    f.kind = Codec::kind();
    f.read = [member](const Component& c) { return Codec::read(static_cast<const T&>(c).*member); };
    f.write = [member](Component& c, const Json& j, const FieldContext* ctx) {
      return Codec::write(static_cast<T&>(c).*member, j, ctx);
    };
    f.copy = [member](Component& to, const Component& from, const CopyMap& map) {
      Codec::copy(static_cast<T&>(to).*member, static_cast<const T&>(from).*member, map);
    };
    if constexpr (field_refers<F>::value)
      f.references = [member](const Component& c, std::vector<const Object*>& out) {
        field_refers<F>::collect(static_cast<const T&>(c).*member, out);
      };
    info_.fields_.push_back(std::move(f));
    return *this;
  }

  // Bounds the field declared last: a number outside [low, high] (any element of a list of
  // numbers) is refused by every write - the scene loader's and the scenario runner's - before
  // the field changes. Counts that size allocations or loops carry one.
  ClassBuilder& range(double low, double high) {
    FieldInfo& f = last_field("range");
    f.write = [write = std::move(f.write), low, high](Component& c, const Json& j, const FieldContext* ctx) {
      if (std::string err = range_fault(j, low, high); !err.empty()) return err;
      return write(c, j, ctx);
    };
    return *this;
  }

  // Marks the reference field declared last as one the component copies at run time.
  ClassBuilder& makes_copies() {
    FieldInfo& f = last_field("makes_copies");
    if (!f.references)
      throw ClassDescriptionError(info_.name_ + "." + f.name + ": makes_copies() needs a reference field");
    f.makes_copies = true;
    return *this;
  }

  // A field read and written through accessor functions rather than a member. A setter that
  // answers with text refuses the value when the text is not empty: the text is the fault every
  // write reports, and the field keeps its value.
  template <class F, class Getter, class Setter>
  ClassBuilder& property(const char* name, Getter get, Setter set) {
    using Codec = FieldCodec<F>;
    FieldInfo f;
    f.name = name;
    f.kind = Codec::kind();
    f.read = [get](const Component& c) { return Codec::read(get(static_cast<const T&>(c))); };
    f.write = [get, set](Component& c, const Json& j, const FieldContext* ctx) {
      F value = get(static_cast<const T&>(c));
      auto err = Codec::write(value, j, ctx);
      if (!err.empty()) return err;
      if constexpr (std::is_convertible_v<std::invoke_result_t<Setter, T&, F>, std::string>)
        return std::string(set(static_cast<T&>(c), value));
      else
        set(static_cast<T&>(c), value);
      return err;
    };
    f.copy = [get, set](Component& to, const Component& from, const CopyMap& map) {
      F value{};
      Codec::copy(value, get(static_cast<const T&>(from)), map);
      // The copied component's value was taken once already.
      (void)set(static_cast<T&>(to), value);
    };
    info_.fields_.push_back(std::move(f));
    return *this;
  }

  // A process-wide static field of the class. Its launch default is the value it holds when
  // the class is described - its initialiser's, as classes are described at start-up.
  template <class F>
  ClassBuilder& static_field(const char* name, F* variable) {
    using Codec = FieldCodec<F>;
    StaticInfo s;
    s.name = name;
    s.kind = Codec::kind();
    s.reset = [variable, initial = *variable] { *variable = initial; };
    s.read = [variable] { return Codec::read(*variable); };
    s.write = [variable](const Json& j) { return Codec::write(*variable, j, nullptr); };
    info_.statics_.push_back(std::move(s));
    return *this;
  }

  // The class finds an object of this name in its scene; a scene without one is refused.
  ClassBuilder& requires_object(const char* name) {
    info_.required_objects_.push_back(name);
    return *this;
  }

  // A check of the component's set-up once a scene file has written its fields: `check`
  // returns the field at fault and what is wrong, or an empty SetupFault. A scene with a
  // fault is refused, naming the file, the object, "Class.field" and the fault.
  template <class F>
  ClassBuilder& check(F check) {
    info_.setup_checks_.push_back([check](const Component& c) { return check(static_cast<const T&>(c)); });
    return *this;
  }

  template <class R>
  ClassBuilder& method(const char* name, R (T::*fn)()) {
    MethodInfo m;
    m.name = name;
    m.arg = ArgKind::None;
    m.routine = is_routine<R>();
    m.call = [fn](Component& c, std::string_view) {
      invoke(static_cast<T&>(c), [&](T& self) { return (self.*fn)(); });
      return std::string();
    };
    m.is_member = member_test(fn);
    info_.methods_.push_back(std::move(m));
    return *this;
  }

  template <class R, class A>
  ClassBuilder& method(const char* name, R (T::*fn)(A)) {
    using Arg = std::remove_cvref_t<A>;
    MethodInfo m;
    m.name = name;
    m.routine = is_routine<R>();
    if constexpr (std::is_same_v<Arg, std::string> || std::is_same_v<Arg, std::string_view>) {
      m.arg = ArgKind::Text;
      m.call = [fn](Component& c, std::string_view arg) {
        invoke(static_cast<T&>(c), [&](T& self) { return (self.*fn)(Arg(arg)); });
        return std::string();
      };
    } else if constexpr (std::is_same_v<Arg, bool>) {
      m.arg = ArgKind::Bool;
      m.call = [fn](Component& c, std::string_view arg) {
        auto v = parse_bool_arg(arg);
        if (!v) return "'" + std::string(arg) + "' is not true or false";
        invoke(static_cast<T&>(c), [&](T& self) { return (self.*fn)(*v); });
        return std::string();
      };
    } else if constexpr (std::is_integral_v<Arg>) {
      m.arg = ArgKind::Int;
      m.call = [fn](Component& c, std::string_view arg) {
        auto v = parse_int_arg(arg);
        if (!v) return std::string("'").append(arg).append("' is not an integer");
        invoke(static_cast<T&>(c), [&](T& self) { return (self.*fn)(static_cast<Arg>(*v)); });
        return std::string();
      };
    } else if constexpr (std::is_floating_point_v<Arg>) {
      m.arg = ArgKind::Float;
      m.call = [fn](Component& c, std::string_view arg) {
        auto v = parse_float_arg(arg);
        if (!v) return std::string("'").append(arg).append("' is not a number");
        invoke(static_cast<T&>(c), [&](T& self) { return (self.*fn)(static_cast<Arg>(*v)); });
        return std::string();
      };
    } else {
      static_assert(sizeof(Arg) == 0, "callable methods take text, an integer, a float or a boolean");
    }
    m.is_member = member_test(fn);
    info_.methods_.push_back(std::move(m));
    return *this;
  }

 private:
  // Matches a member pointer of exactly the registered one's type and value.
  template <class Member>
  static std::function<bool(const std::type_info&, const void*)> member_test(Member fn) {
    return [fn](const std::type_info& type, const void* member) {
      return type == typeid(Member) && *static_cast<const Member*>(member) == fn;
    };
  }

  template <class R>
  static constexpr bool is_routine() {
    if constexpr (std::is_same_v<std::remove_cvref_t<R>, Routine>) {
      static_assert(std::is_base_of_v<Behaviour, T>,
                    "a routine method can be called by name only on a behaviour (routines run on behaviours)");
      return true;
    } else {
      return false;
    }
  }

  // Runs the call; a routine it returns is started on the behaviour (otherwise the routine
  // would be dropped unrun). Any other result is not wanted by a call by name.
  template <class Call>
  static void invoke(T& self, Call&& call) {
    using R = decltype(call(self));
    if constexpr (std::is_same_v<std::remove_cvref_t<R>, Routine>) {
      self.start_routine(call(self));
    } else {
      (void)call(self);
    }
  }

  FieldInfo& last_field(const char* what) {
    if (info_.fields_.empty()) throw ClassDescriptionError(info_.name_ + ": " + what + "() before any field");
    return info_.fields_.back();
  }

  // What is wrong with `j` against [low, high]: numbers and lists of numbers are checked;
  // anything else is left to the field's own codec to refuse.
  [[nodiscard]] static std::string range_fault(const Json& j, double low, double high) {
    auto number = [](double v) {
      std::string text = std::to_string(v);
      if (v == std::floor(v) && std::abs(v) < 1e15) text = std::to_string(static_cast<int64_t>(v));
      return text;
    };
    auto one = [&](const Json& v) -> std::string {
      if (!v.is_number()) return {};
      const double d = v.get<double>();
      if (d < low) return "must be at least " + number(low) + ", found " + v.dump();
      if (d > high) return "must be at most " + number(high) + ", found " + v.dump();
      return {};
    };
    if (!j.is_array()) return one(j);
    for (size_t i = 0; i < j.size(); ++i)
      if (std::string err = one(j[i]); !err.empty()) return "element " + std::to_string(i) + ": " + err;
    return {};
  }

  ClassInfo& info_;
};

// Refuses a table with two entries of one name (they would hide one another).
void check_description(const ClassInfo& info);

template <class T>
ClassInfo ClassInfo::build(const char* name, const ClassInfo* base) {
  ClassInfo info;
  info.name_ = name;
  info.base_ = base;
  info.take_id();
  info.type_ = &typeid(T);
  static const StepTable steps = StepOverrides::table<T>();
  info.steps_ = &steps;
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
    info.make_ = [] { return std::unique_ptr<Component>(new T()); };
  ClassBuilder<T> builder(info);
  T::describe(builder);
  check_description(info);
  return info;
}

}  // namespace eng
