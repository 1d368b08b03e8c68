#pragma once
// What a button does when pressed: call a method by name, with a text argument, on a
// behaviour of an object, or set an object active or inactive. Written in scene data as
//   {"object": "Canvas/Handler", "method": "BtnController", "arg": "Play"}   ("arg" optional)
//   {"object": "Canvas/PausePanel", "active": false}

#include <string>
#include <string_view>

#include "platform/engine/field_codec.h"
#include "platform/engine/ref.h"

namespace eng {

class Object;

struct ClickBinding {
  enum class Action { CallMethod, SetActive };

  Action action = Action::CallMethod;
  Ref<Object> object;
  std::string method;  // CallMethod: the method's registered name
  std::string arg;     // CallMethod: the argument as text (converted to the method's type)
  bool active = true;  // SetActive: the flag to set

  static ClickBinding call(Object& target, std::string method, std::string arg = {});
  static ClickBinding set_active(Object& target, bool active);

  // Carries the binding out: a method call goes through eng::call_by_name (the first
  // behaviour on the object with the method; an empty `arg` is no argument). Returns an empty
  // string, or why it could not be done (object gone, no such method, an argument of the wrong
  // form, a failure inside the method) - also written as a warning line after `caller`.
  [[nodiscard]] std::string run(std::string_view caller = {}) const;
};

template <>
struct FieldCodec<ClickBinding> {
  static const char* kind() { return "click binding"; }
  static Json read(const ClickBinding& b);
  static std::string write(ClickBinding& b, const Json& j, const FieldContext* ctx);
  static void copy(ClickBinding& to, const ClickBinding& from, const CopyMap& map);
};

}  // namespace eng
