/*
 * Turns a behaviour's requests for delayed calls and routines into entries in the engine's
 * scheduler, and supplies the step table for a behaviour whose class has none. Method names are
 * checked against the class table at scheduling time, so a bad one is refused there with a
 * warning; the member-pointer forms first become names through name_of_member.
 */
#include "platform/engine/behaviour.h"

#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/method_call.h"

namespace eng {

ENG_DESCRIBE(Behaviour, b) {}

const StepTable& StepOverrides::every_step() {
  // Marks all four steps as overridden; virtual dispatch then reaches the real override or
  // Behaviour's empty one.
  static const StepTable table = [] {
    StepTable t;
    set(t, Step::Fixed, [](Behaviour& b) { b.on_fixed_step(); });
    set(t, Step::Frame, [](Behaviour& b) { b.on_frame(); });
    set(t, Step::Late, [](Behaviour& b) { b.on_late_frame(); });
    set(t, Step::Pause, nullptr);
    return t;
  }();
  return table;
}

void Behaviour::on_enabled_changed() { engine().refresh(*this); }

void Behaviour::call_later(std::string_view method, float delay_seconds) {
  call_repeating(method, delay_seconds, 0.0f);
}

void Behaviour::call_repeating(std::string_view method, float delay_seconds, float interval_seconds) {
  const MethodInfo* m = class_info().method(method);
  const std::string refusal = m ? refuses_no_argument(*m) : std::string("no such method");
  if (!refusal.empty()) {
    log_warning("cannot schedule " + class_info().name() + "." + std::string(method) + ": " + refusal);
    return;
  }
  // Keeps the due time out of the past: at time 10, a delay of 1.5 is due at 11.5 and one of -2 at
  // 10. A negative interval becomes 0, the value call_later passes.
  if (delay_seconds < 0) delay_seconds = 0;
  if (interval_seconds < 0) interval_seconds = 0;
  Engine& e = engine();
  e.scheduler().add_call(*this, method, e.time().time() + delay_seconds, interval_seconds);
}

std::string_view Behaviour::name_of_member(const ClassInfo& table, const std::type_info& member_type,
                                           const void* member) {
  const MethodInfo* m = table.method_by_member(member_type, member);
  if (m) return m->name;
  log_warning("a delayed call names a method of " + table.name() + " that its class table does not list");
  // The header's templates take an empty name as nothing to do, so no second warning follows.
  return {};
}

void Behaviour::cancel_calls(std::string_view method) { engine().scheduler().cancel_calls(*this, method); }
void Behaviour::cancel_all_calls() { engine().scheduler().cancel_all_calls(*this); }
bool Behaviour::is_call_pending(std::string_view method) const {
  return engine().scheduler().is_call_pending(*this, method);
}

void Behaviour::start_routine(Routine routine) {
  Engine& e = engine();
  // Only the object's state is tested, so a disabled behaviour on an active object is not refused
  // here.
  if (!object().active()) {
    log_warning("cannot start a routine on " + class_info().name() + " of inactive object \"" + object().name() + "\"");
    return;
  }
  e.scheduler().start_routine(*this, std::move(routine), e.time().time(), e.time().frame_count());
}

void Behaviour::stop_routines() { engine().scheduler().stop_routines(*this); }

}  // namespace eng
