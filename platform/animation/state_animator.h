#pragma once
// An animation state machine driven by boolean parameters (an NPC's "Idle", "Walk", "Run",
// "Attacking" and "Shame"; a character's "IDleWalk", "IDleRun" and "BombFixing"). Game code
// sets the parameters; an optional table maps parameters to the states they select, and the
// current state is the first entry whose parameter is true, else the default state.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/field_codec.h"

namespace eng {

// A boolean parameter and its value (a scene file gives the starting value).
struct AnimatorParameter {
  std::string name;
  bool value = false;
  bool operator==(const AnimatorParameter&) const = default;
};

// "While `parameter` is true, the machine is in `state`" (earlier entries win).
struct AnimatorStateRule {
  std::string parameter;
  std::string state;
  bool operator==(const AnimatorStateRule&) const = default;
};

// Written in scene data as {"name": "Shame", "value": false}, or just "Shame" (false).
template <>
struct FieldCodec<AnimatorParameter> {
  static const char* kind() { return "animator parameter {name, value}"; }
  static Json read(const AnimatorParameter& p) { return Json{{"name", p.name}, {"value", p.value}}; }
  static std::string write(AnimatorParameter& p, const Json& j, const FieldContext*) {
    AnimatorParameter out;
    if (j.is_string()) {
      out.name = j.get<std::string>();
    } else if (j.is_object()) {
      for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "name" && it.value().is_string())
          out.name = it.value().get<std::string>();
        else if (it.key() == "value" && it.value().is_boolean())
          out.value = it.value().get<bool>();
        else
          return "parameter key \"" + it.key() + "\" is unknown or of the wrong type (name: text, value: boolean)";
      }
    } else {
      return "expected a parameter name or {\"name\": ..., \"value\": ...}, found " + codec_detail::excerpt(j);
    }
    if (out.name.empty()) return "a parameter needs a non-empty name";
    p = std::move(out);
    return {};
  }
  static void copy(AnimatorParameter& to, const AnimatorParameter& from, const CopyMap&) { to = from; }
};

// Written in scene data as {"parameter": "Shame", "state": "Shame"}.
template <>
struct FieldCodec<AnimatorStateRule> {
  static const char* kind() { return "state rule {parameter, state}"; }
  static Json read(const AnimatorStateRule& r) { return Json{{"parameter", r.parameter}, {"state", r.state}}; }
  static std::string write(AnimatorStateRule& r, const Json& j, const FieldContext*) {
    if (!j.is_object() || j.size() != 2 || !j.contains("parameter") || !j.contains("state") ||
        !j["parameter"].is_string() || !j["state"].is_string())
      return "expected {\"parameter\": NAME, \"state\": NAME}, found " + codec_detail::excerpt(j);
    r.parameter = j["parameter"].get<std::string>();
    r.state = j["state"].get<std::string>();
    return {};
  }
  static void copy(AnimatorStateRule& to, const AnimatorStateRule& from, const CopyMap&) { to = from; }
};

// The current state as the "current_state" field shows it: it follows the parameters, so
// scene data can read it but never set it.
struct AnimatorStateReadout {
  std::string state;
};

template <>
struct FieldCodec<AnimatorStateReadout> {
  static const char* kind() { return "state name (read only)"; }
  static Json read(const AnimatorStateReadout& r) { return r.state; }
  static std::string write(AnimatorStateReadout&, const Json&, const FieldContext*) {
    return "the current state follows the parameters and cannot be set; set a parameter instead";
  }
  static void copy(AnimatorStateReadout&, const AnimatorStateReadout&, const CopyMap&) {}
};

class StateAnimator : public Component {
  ENG_CLASS(StateAnimator, Component)

 public:
  // The parameters and their values ("parameters"). A repeated name logs a warning and the
  // first is kept.
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  void set_parameters(std::vector<AnimatorParameter> parameters);
  bool has_parameter(std::string_view name) const;

  // An unknown name logs a warning (once per name): set_bool then changes nothing and
  // get_bool gives false.
  void set_bool(std::string_view name, bool value);
  bool get_bool(std::string_view name) const;

  // Parameter-to-state rules in priority order ("states"); rules naming an unknown parameter
  // never match.
  std::vector<AnimatorStateRule> states;
  // The state when no rule matches ("default_state").
  std::string default_state;
  std::string current_state() const;

 private:
  void warn_unknown(std::string_view name) const;
  std::vector<AnimatorParameter> parameters_;
  mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace eng
