/*
 * Holds delayed calls and suspended routines and advances both once per run_due. Calls are made by
 * method name through call_by_name, and routines are resumed through their coroutine handles,
 * which the scheduler owns from start_routine on. While run_due is working, cancelling and
 * stopping only mark entries and new ones go at the end, so the indexes it walks stay valid.
 * collect_garbage then removes the marked entries and those whose behaviour is gone.
 */
#include "platform/engine/scheduler.h"

#include <algorithm>

#include "platform/engine/behaviour.h"
#include "platform/engine/method_call.h"

namespace eng {

Scheduler::~Scheduler() { clear(); }

void Scheduler::add_call(Behaviour& owner, std::string_view method, double due, float interval) {
  calls_.push_back({Ref<Behaviour>(&owner), &owner, std::string(method), due, interval, next_order_++});
}

void Scheduler::cancel_calls(const Behaviour& owner, std::string_view method) {
  for (auto& c : calls_)
    if (c.owner_id == &owner && c.method == method) c.cancelled = true;
  if (!running_) collect_garbage();
}

void Scheduler::cancel_all_calls(const Behaviour& owner) {
  for (auto& c : calls_)
    if (c.owner_id == &owner) c.cancelled = true;
  if (!running_) collect_garbage();
}

// The address alone is not enough: a new behaviour may sit where a removed one was, so the checked
// reference must still be live too.
bool Scheduler::is_call_pending(const Behaviour& owner, std::string_view method) const {
  for (const auto& c : calls_)
    if (!c.cancelled && c.owner_id == &owner && c.method == method && c.owner) return true;
  return false;
}

void Scheduler::start_routine(Behaviour& owner, Routine routine, double now, uint64_t frame) {
  Routine::Handle h = routine.release();
  if (!h) return;
  // The first step runs inside this call, and a routine that finishes in it is never listed.
  h.resume();
  if (h.done()) {
    h.destroy();
    return;
  }
  (void)now;
  (void)frame;
  routines_.push_back({Ref<Behaviour>(&owner), &owner, h});
}

void Scheduler::stop_routines(const Behaviour& owner) {
  for (auto& r : routines_)
    if (r.owner_id == &owner) r.stopped = true;
  // A routine may stop its own behaviour's routines from within a step, and destroying its frame
  // there would pull it from under the running code.
  if (!running_) collect_garbage();
}

// A Frame wait recorded with after_frame 10 ends at frame 11. A Condition wait with an empty
// function counts as over.
bool Scheduler::wait_over(const Routine::Handle& h, double now, uint64_t frame) {
  const RoutineWait& w = h.promise().wait;
  switch (w.kind) {
    case RoutineWait::Kind::None:
      return true;
    case RoutineWait::Kind::Seconds:
      return now >= w.until_time;
    case RoutineWait::Kind::Frame:
      return frame > w.after_frame;
    case RoutineWait::Kind::Condition:
      return !w.condition || w.condition();
  }
  return true;
}

void Scheduler::run_due(double now, uint64_t frame) {
  running_ = true;
  // Delayed calls: take the due ones in (time, order) order; repeats are re-armed after.
  std::vector<size_t> due;
  // Calls added by the methods run below land past this count and are not looked at until the next
  // run.
  const size_t call_count = calls_.size();
  for (size_t i = 0; i < call_count; ++i)
    if (!calls_[i].cancelled && calls_[i].due <= now) due.push_back(i);
  // Sorts indexes, leaving calls_ itself in place. The order number settles equal times, which
  // std::sort would not keep in sequence by itself.
  std::sort(due.begin(), due.end(), [&](size_t a, size_t b) {
    if (calls_[a].due != calls_[b].due) return calls_[a].due < calls_[b].due;
    return calls_[a].order < calls_[b].order;
  });
  for (size_t i : due) {
    if (calls_[i].cancelled) continue;  // cancelled by an earlier call this frame
    Behaviour* b = calls_[i].owner.get();
    if (!b) {
      calls_[i].cancelled = true;
      continue;
    }
    // Copied because the method may schedule another call, and growing calls_ would move the
    // stored string.
    const std::string method = calls_[i].method;
    // Settled before the call, so a repeating method can cancel itself. Adding to the old due time
    // keeps the rhythm: due 1.0, interval 0.5, run at 2.2 gives next due 1.5, so missed repeats
    // are caught up one per run.
    if (calls_[i].interval > 0)
      calls_[i].due += calls_[i].interval;
    else
      calls_[i].cancelled = true;
    // A refused call is logged by call_by_name; a delayed call has no caller to tell.
    static_cast<void>(call_by_name(*b, method, std::nullopt, "delayed call"));
  }

  // Routines: resume those whose wait is over; ones added while resuming wait a frame.
  const size_t routine_count = routines_.size();
  for (size_t i = 0; i < routine_count; ++i) {
    if (routines_[i].stopped || !routines_[i].handle) continue;
    if (!routines_[i].owner) {
      routines_[i].stopped = true;
      continue;
    }
    // A local copy of the handle, since the resumed step may start routines and reallocate
    // routines_.
    Routine::Handle h = routines_[i].handle;
    if (!wait_over(h, now, frame)) continue;
    h.resume();
    if (h.done()) routines_[i].stopped = true;
  }
  running_ = false;
  collect_garbage();
}

void Scheduler::collect_garbage() {
  std::erase_if(calls_, [](const Call& c) { return c.cancelled || !c.owner; });
  // The frame is destroyed in the same pass that drops its entry, so each handle is destroyed
  // once.
  std::erase_if(routines_, [](Running& r) {
    if (!r.stopped && r.owner && r.handle) return false;
    if (r.handle) r.handle.destroy();
    return true;
  });
}

void Scheduler::clear() {
  for (auto& r : routines_)
    if (r.handle) r.handle.destroy();
  routines_.clear();
  calls_.clear();
}

}  // namespace eng
