#pragma once
// Calling a registered method by name - the one way a method named in data is reached:
// button bindings, delayed calls, the scenario runner and game code that finds a handler on
// another object all call through here, under one rule:
//   - only behaviours answer (other components' methods are not called this way);
//   - on an object, the first behaviour in component order whose class has the method gets
//     the call;
//   - when none has it, nothing runs and a warning names the object and the method.
// The argument is text, converted by the method's table entry (integer, float, boolean or
// text). A method with a number or boolean parameter needs the argument; one with no parameter
// refuses an argument; a text parameter without one gets "". A routine method starts its
// routine (routine.h). Every refusal, and an exception thrown by the method, is written as
// one warning line (after `caller`, when given) and returned; success returns "".

#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Behaviour;
class Object;
struct MethodInfo;

// The behaviour that would take a call of `method` on `target`, or nullptr.
Behaviour* method_receiver(const Object& target, std::string_view method);

// Calls `method` on the first behaviour of `target` that has it.
[[nodiscard]] std::string call_by_name(Object& target, std::string_view method,
                                       std::optional<std::string_view> arg = std::nullopt,
                                       std::string_view caller = {});
// Calls `method` on this behaviour (a delayed call it scheduled on itself).
[[nodiscard]] std::string call_by_name(Behaviour& receiver, std::string_view method,
                                       std::optional<std::string_view> arg = std::nullopt,
                                       std::string_view caller = {});

// Whether the method can be called with no argument (a delayed call), and if not, why.
[[nodiscard]] std::string refuses_no_argument(const MethodInfo& method);

}  // namespace eng
