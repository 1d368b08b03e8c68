/*
 * Calls a behaviour's method by its name with an optional text argument, and reports the outcome
 * as a string that is empty on success. Both call_by_name overloads find the MethodInfo and hand
 * it to call_on, which checks the argument, makes the call and turns errors and exceptions into
 * text. Failures pass through refuse, so they are logged as well as returned.
 */
#include "platform/engine/method_call.h"

#include <exception>

#include "platform/engine/behaviour.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"

namespace eng {

namespace {

// The caller prefix goes only into the log; the returned text leaves it out.
std::string refuse(std::string_view caller, std::string what) {
  log_warning(caller.empty() ? what : std::string(caller) + ": " + what);
  return what;
}

std::string argument_rule(const MethodInfo& m, std::optional<std::string_view> arg) {
  if (m.arg == ArgKind::None && arg) return "takes no argument, found \"" + std::string(*arg) + "\"";
  // A Text method passes without an argument, since refuses_no_argument returns empty for it.
  if (!arg) return refuses_no_argument(m);
  return {};
}

std::string call_on(Behaviour& receiver, const MethodInfo& m, std::optional<std::string_view> arg,
                    std::string_view caller) {
  // Built before the call, so the failure messages below need nothing more from the receiver.
  const std::string what =
      std::string("\"").append(receiver.object().path()) + "\" " + receiver.class_info().name() + "." + m.name;
  if (std::string why = argument_rule(m, arg); !why.empty()) return refuse(caller, what + " " + why);
  try {
    // An absent argument arrives as an empty view, which happens only for None and Text methods.
    std::string error = m.call(receiver, arg.value_or(std::string_view()));
    if (!error.empty()) return refuse(caller, what + ": " + error);
  } catch (const std::exception& e) {
    return refuse(caller, what + " failed: " + e.what());
  } catch (...) {
    return refuse(caller, what + " failed");
  }
  return {};
}

}  // namespace

std::string refuses_no_argument(const MethodInfo& m) {
  switch (m.arg) {
    case ArgKind::Int:
      return "needs an argument (an integer)";
    case ArgKind::Float:
      return "needs an argument (a number)";
    case ArgKind::Bool:
      return "needs an argument (true or false)";
    case ArgKind::None:
    case ArgKind::Text:
      return {};
  }
  return {};
}

Behaviour* method_receiver(const Object& target, std::string_view method) {
  // The first match in component order wins. The is_behaviour() test must come first, as it
  // justifies the static_cast.
  for (const auto& c : target.components())
    if (c->class_info().is_behaviour() && c->class_info().method(method)) return static_cast<Behaviour*>(c.get());
  return nullptr;
}

std::string call_by_name(Object& target, std::string_view method, std::optional<std::string_view> arg,
                         std::string_view caller) {
  Behaviour* receiver = method_receiver(target, method);
  if (!receiver)
    return refuse(caller, "no behaviour on \"" + target.path() + "\" has a method \"" + std::string(method) + "\"");
  // The second lookup is not null, because method_receiver chose this component by the same
  // lookup.
  return call_on(*receiver, *receiver->class_info().method(method), arg, caller);
}

std::string call_by_name(Behaviour& receiver, std::string_view method, std::optional<std::string_view> arg,
                         std::string_view caller) {
  // Only this receiver is searched; other components of its object are not tried.
  const MethodInfo* m = receiver.class_info().method(method);
  if (!m)
    return refuse(caller, std::string("\"").append(receiver.object().path()) + "\" " + receiver.class_info().name() +
                              " has no method \"" + std::string(method) + "\"");
  return call_on(receiver, *m, arg, caller);
}

}  // namespace eng
