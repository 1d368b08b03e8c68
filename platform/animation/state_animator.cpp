/*
 * Stores named booleans and derives the current state from them on request, so no state is stored
 * that could go stale. Writes go through set_parameters or set_bool, and current_state reads the
 * values through the rule table. Lookups are linear scans by name, which work because
 * set_parameters keeps names unique.
 */
#include "platform/animation/state_animator.h"

#include "platform/engine/class_builder.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"

namespace eng {

ENG_DESCRIBE(StateAnimator, b) {
  // Loading uses set_parameters too, so repeated names in scene data are dropped as they are for
  // callers in code.
  b.property<std::vector<AnimatorParameter>>(
      "parameters", [](const StateAnimator& a) { return a.parameters(); },
      [](StateAnimator& a, std::vector<AnimatorParameter> p) { a.set_parameters(std::move(p)); });
  b.field(ENG_NAME(states));
  b.field(ENG_NAME(default_state));
  b.property<AnimatorStateReadout>(
      "current_state", [](const StateAnimator& a) { return AnimatorStateReadout{a.current_state()}; },
      [](StateAnimator&, const AnimatorStateReadout&) {});
}

void StateAnimator::set_parameters(std::vector<AnimatorParameter> parameters) {
  std::vector<AnimatorParameter> kept;
  for (AnimatorParameter& p : parameters) {
    bool repeated = false;
    // For A=true followed by A=false, the second entry matches the kept one and is skipped,
    // leaving A true.
    for (const AnimatorParameter& k : kept) repeated = repeated || k.name == p.name;
    if (repeated) {
      log_warning("state animator on \"" + object().name() + "\": parameter \"" + p.name +
                  "\" is listed twice; keeping the first");
      continue;
    }
    kept.push_back(std::move(p));
  }
  parameters_ = std::move(kept);
}

bool StateAnimator::has_parameter(std::string_view name) const {
  for (const AnimatorParameter& p : parameters_)
    if (p.name == name) return true;
  return false;
}

void StateAnimator::warn_unknown(std::string_view name) const {
  // insert reports true just the first time a name is added, so repeated per-frame calls log once;
  // set_bool and get_bool share this record.
  if (warned_.insert(std::string(name)).second)
    log_warning("state animator on \"" + object().name() + "\" has no parameter \"" + std::string(name) + "\"");
}

void StateAnimator::set_bool(std::string_view name, bool value) {
  for (AnimatorParameter& p : parameters_)
    if (p.name == name) {
      p.value = value;
      return;
    }
  warn_unknown(name);
}

bool StateAnimator::get_bool(std::string_view name) const {
  for (const AnimatorParameter& p : parameters_)
    if (p.name == name) return p.value;
  warn_unknown(name);
  return false;
}

std::string StateAnimator::current_state() const {
  // Rules form the outer loop, so their order decides, not parameter order: with rules Run then
  // Walk and both true, the Run rule's state is returned.
  for (const AnimatorStateRule& r : states)
    for (const AnimatorParameter& p : parameters_)
      if (p.name == r.parameter && p.value) return r.state;
  return default_state;
}

}  // namespace eng
