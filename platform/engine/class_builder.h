#pragma once
// The builder a component class's `describe` function fills: its fields (by member pointer)
// and its callable methods (by member function pointer, with no argument or one argument of
// text, integer, float or boolean type). Include this in the class's source file.

#include <charconv>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/engine/class_info.h"
#include "platform/engine/field_codec.h"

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
    info_.fields_.push_back(std::move(f));
    return *this;
  }

  // A field read and written through accessor functions rather than a member.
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
      if (err.empty()) set(static_cast<T&>(c), value);
      return err;
    };
    f.copy = [get, set](Component& to, const Component& from, const CopyMap& map) {
      F value{};
      Codec::copy(value, get(static_cast<const T&>(from)), map);
      set(static_cast<T&>(to), value);
    };
    info_.fields_.push_back(std::move(f));
    return *this;
  }

  // The class finds an object of this name in its scene; a scene without one is refused.
  ClassBuilder& requires_object(const char* name) {
    info_.required_objects_.push_back(name);
    return *this;
  }

  template <class R>
  ClassBuilder& method(const char* name, R (T::*fn)()) {
    MethodInfo m;
    m.name = name;
    m.arg = ArgKind::None;
    m.call = [fn](Component& c, std::string_view) {
      (static_cast<T&>(c).*fn)();
      return std::string();
    };
    info_.methods_.push_back(std::move(m));
    return *this;
  }

  template <class R, class A>
  ClassBuilder& method(const char* name, R (T::*fn)(A)) {
    using Arg = std::remove_cvref_t<A>;
    MethodInfo m;
    m.name = name;
    if constexpr (std::is_same_v<Arg, std::string> || std::is_same_v<Arg, std::string_view>) {
      m.arg = ArgKind::Text;
      m.call = [fn](Component& c, std::string_view arg) {
        (static_cast<T&>(c).*fn)(Arg(arg));
        return std::string();
      };
    } else if constexpr (std::is_same_v<Arg, bool>) {
      m.arg = ArgKind::Bool;
      m.call = [fn](Component& c, std::string_view arg) {
        auto v = parse_bool_arg(arg);
        if (!v) return "'" + std::string(arg) + "' is not true or false";
        (static_cast<T&>(c).*fn)(*v);
        return std::string();
      };
    } else if constexpr (std::is_integral_v<Arg>) {
      m.arg = ArgKind::Int;
      m.call = [fn](Component& c, std::string_view arg) {
        auto v = parse_int_arg(arg);
        if (!v) return "'" + std::string(arg) + "' is not an integer";
        (static_cast<T&>(c).*fn)(static_cast<Arg>(*v));
        return std::string();
      };
    } else if constexpr (std::is_floating_point_v<Arg>) {
      m.arg = ArgKind::Float;
      m.call = [fn](Component& c, std::string_view arg) {
        auto v = parse_float_arg(arg);
        if (!v) return "'" + std::string(arg) + "' is not a number";
        (static_cast<T&>(c).*fn)(static_cast<Arg>(*v));
        return std::string();
      };
    } else {
      static_assert(sizeof(Arg) == 0, "callable methods take text, an integer, a float or a boolean");
    }
    info_.methods_.push_back(std::move(m));
    return *this;
  }

 private:
  ClassInfo& info_;
};

template <class T>
ClassInfo ClassInfo::build(const char* name, const ClassInfo* base) {
  ClassInfo info;
  info.name_ = name;
  info.base_ = base;
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
    info.make_ = [] { return std::unique_ptr<Component>(new T()); };
  ClassBuilder<T> builder(info);
  T::describe(builder);
  return info;
}

}  // namespace eng
