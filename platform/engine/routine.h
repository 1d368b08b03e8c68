#pragma once
// Stepwise routines as C++20 coroutines. A behaviour method returning Routine may
// `co_await` a wait: eng::wait_seconds(s) (game time), eng::next_frame(), or
// eng::wait_until(condition) (checked once a frame). Waits stand still at time scale 0.

#include <cstdint>
#include <functional>
#include <utility>
#include "platform/engine/coroutine_support.h"

namespace eng {

// What a suspended routine is waiting for.
struct RoutineWait {
  enum class Kind { None, Seconds, Frame, Condition } kind = Kind::None;
  double until_time = 0;     // game time at which a Seconds wait ends
  uint64_t after_frame = 0;  // a Frame wait ends once this frame has passed
  std::function<bool()> condition;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Handle release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

// Awaitables. They record the wait in the routine's promise; the scheduler resumes it.
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
struct WaitFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

inline WaitSeconds wait_seconds(float seconds) { return {seconds}; }
inline WaitFrame next_frame() { return {}; }
inline WaitUntil wait_until(std::function<bool()> condition) { return {std::move(condition)}; }

}  // namespace eng
