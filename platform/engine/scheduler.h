#pragma once
// Pending delayed calls and suspended routines, both in game time. Each entry holds a checked
// reference to its behaviour: when the object is gone the entry is dropped without running.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace eng {

class Behaviour;

class Scheduler {
 public:
  ~Scheduler();

  void add_call(Behaviour& owner, std::string_view method, double due, float interval);
  void cancel_calls(const Behaviour& owner, std::string_view method);
  void cancel_all_calls(const Behaviour& owner);
  bool is_call_pending(const Behaviour& owner, std::string_view method) const;
  size_t pending_calls() const { return calls_.size(); }

  // Runs the routine to its first wait; keeps it if it did not finish.
  void start_routine(Behaviour& owner, Routine routine, double now, uint64_t frame);
  void stop_routines(const Behaviour& owner);
  size_t running_routines() const { return routines_.size(); }

  // Runs every delayed call due by `now` (earliest first), then resumes every routine whose
  // wait is over. Work added while running waits for the next frame.
  void run_due(double now, uint64_t frame);
  // Drops everything (application shutdown).
  void clear();

 private:
  struct Call {
    Ref<Behaviour> owner;
    const Behaviour* owner_id;
    std::string method;
    double due;
    float interval;  // > 0: repeating
    uint64_t order;  // scheduling order, to keep ties stable
    bool cancelled = false;
  };
  struct Running {
    Ref<Behaviour> owner;
    const Behaviour* owner_id;
    Routine::Handle handle;
    bool stopped = false;  // destroyed once it is safe (never from inside its own step)
  };
  static bool wait_over(const Routine::Handle& h, double now, uint64_t frame);
  void collect_garbage();

  std::vector<Call> calls_;
  std::vector<Running> routines_;
  uint64_t next_order_ = 0;
  bool running_ = false;
};

}  // namespace eng
