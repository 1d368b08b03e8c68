/*
 * Builds click bindings, carries them out, and converts them to and from scene data. The action
 * decides which other fields count: a method call uses the method and argument, a set-active
 * binding only the flag, and both need the object. Reading writes just the keys that belong to the
 * action, and writing refuses a mix of the two forms.
 */
#include "platform/ui/click_binding.h"

#include "platform/engine/log.h"
#include "platform/engine/method_call.h"
#include "platform/engine/object.h"

namespace eng {

ClickBinding ClickBinding::call(Object& target, std::string method, std::string arg) {
  ClickBinding b;
  b.action = Action::CallMethod;
  b.object.reset(&target);
  b.method = std::move(method);
  b.arg = std::move(arg);
  return b;
}

ClickBinding ClickBinding::set_active(Object& target, bool active) {
  ClickBinding b;
  b.action = Action::SetActive;
  b.object.reset(&target);
  b.active = active;
  return b;
}

// The object is looked up at each run, so a binding may outlive its target and then only reports
// that.
std::string ClickBinding::run(std::string_view caller) const {
  Object* target = object.get();
  if (!target) {
    std::string why = "its object is gone";
    log_warning(caller.empty() ? why : std::string(caller) + ": " + why);
    return why;
  }
  if (action == Action::SetActive) {
    target->set_active(active);
    return {};
  }
  // The argument is passed as a view into this binding's own string, so the binding must stay
  // alive and unchanged until the call returns; ButtonWidget::press runs copies for that reason.
  return call_by_name(*target, method, arg.empty() ? std::nullopt : std::optional<std::string_view>(arg), caller);
}

Json FieldCodec<ClickBinding>::read(const ClickBinding& b) {
  Json j = Json::object();
  // An object that is gone is written as null, since there is no path left to give.
  j["object"] = b.object ? Json(b.object->path()) : Json(nullptr);
  if (b.action == ClickBinding::Action::SetActive) {
    j["active"] = b.active;
  } else {
    j["method"] = b.method;
    if (!b.arg.empty()) j["arg"] = b.arg;
  }
  return j;
}

std::string FieldCodec<ClickBinding>::write(ClickBinding& b, const Json& j, const FieldContext* ctx) {
  if (!j.is_object()) return codec_detail::type_error("a click binding object", j);
  for (const auto& [key, value] : j.items())
    if (key != "object" && key != "method" && key != "arg" && key != "active")
      return "unknown key \"" + key + "\" in a click binding (object, method, arg, active)";
  const bool has_method = j.contains("method");
  const bool has_active = j.contains("active");
  // Equal flags mean both keys are present (true, true) or neither is (false, false).
  if (has_method == has_active) return "a click binding has either \"method\" or \"active\", not both or neither";
  if (!j.contains("object") || !j["object"].is_string()) return "a click binding needs \"object\": an object path";

  // Filled aside and moved into b only after the last check, so an error leaves b as it was.
  ClickBinding out;
  if (has_method) {
    if (!j["method"].is_string() || j["method"].get<std::string>().empty())
      return "click binding \"method\" must be a method name";
    out.action = ClickBinding::Action::CallMethod;
    out.method = j["method"].get<std::string>();
    if (j.contains("arg")) {
      if (!j["arg"].is_string())
        return "click binding \"arg\" must be text, found " + std::string(j["arg"].type_name());
      out.arg = j["arg"].get<std::string>();
    }
  } else {
    if (j.contains("arg")) return "click binding \"arg\" goes with \"method\", not \"active\"";
    if (!j["active"].is_boolean()) return codec_detail::type_error("\"active\" to be a boolean", j["active"]);
    out.action = ClickBinding::Action::SetActive;
    out.active = j["active"].get<bool>();
  }
  auto err = FieldCodec<Ref<Object>>::write(out.object, j["object"], ctx);
  if (!err.empty()) return err;
  b = std::move(out);
  return {};
}

void FieldCodec<ClickBinding>::copy(ClickBinding& to, const ClickBinding& from, const CopyMap& map) {
  to.action = from.action;
  // Only the object reference needs the map; the other fields are plain values.
  FieldCodec<Ref<Object>>::copy(to.object, from.object, map);
  to.method = from.method;
  to.arg = from.arg;
  to.active = from.active;
}

}  // namespace eng
