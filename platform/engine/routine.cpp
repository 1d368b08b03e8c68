/*
 * Each wait overwrites the one wait record in the suspended coroutine's promise with what must
 * come true, and Scheduler::wait_over later tests that record to decide whether to resume.
 */
#include "platform/engine/routine.h"

#include <exception>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace eng {

void Routine::promise_type::unhandled_exception() {
  // A routine that throws ends there; the frame goes on.
  try {
    throw;
  } catch (const std::exception& e) {
    log_warning(std::string("a routine stopped with an error: ") + e.what());
  } catch (...) {
    log_warning("a routine stopped with an unknown error");
  }
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
  auto& w = h.promise().wait;
  // Resetting first drops the previous wait's condition and whatever it captured.
  w = {};
  w.kind = RoutineWait::Kind::Seconds;
  // A negative wait counts as zero: -2 awaited at time 10 gives 10.
  w.until_time = engine().time().time() + (seconds > 0 ? seconds : 0);
}

void WaitFrame::await_suspend(Routine::Handle h) const {
  auto& w = h.promise().wait;
  w = {};
  w.kind = RoutineWait::Kind::Frame;
  w.after_frame = engine().time().frame_count();
}

void WaitUntil::await_suspend(Routine::Handle h) const {
  auto& w = h.promise().wait;
  w = {};
  w.kind = RoutineWait::Kind::Condition;
  w.condition = condition;
}

}  // namespace eng
