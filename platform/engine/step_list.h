#pragma once
// The behaviours that take one step (eng::Step), in creation order, in one contiguous array
// the frame loop walks. Each entry holds the direct call of the behaviour's override and
// whether the behaviour runs now (live, and started for the frame steps), so the loop reads
// nothing of a behaviour that does not run. Adding appends; removing leaves a hole (each
// behaviour knows its place), so it costs the same at any length; holes are squeezed out
// once they are half the list (O(1) amortised), never while the list is being walked.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/behaviour.h"

namespace eng {

class StepList {
 public:
  struct Entry {
    Behaviour* behaviour;  // null where one was removed
    StepCall call;
    bool runs;
  };

  explicit StepList(Step step) : step_(static_cast<int>(step)) {}

  void add(Behaviour& b, StepCall call) {
    b.step_slots_[step_] = static_cast<uint32_t>(entries_.size());
    entries_.push_back({&b, call, false});
    update(b);
  }
  void remove(Behaviour& b) {
    uint32_t& slot = b.step_slots_[step_];
    if (slot == Behaviour::kNotListed) return;
    entries_[slot] = {nullptr, nullptr, false};
    slot = Behaviour::kNotListed;
    ++holes_;
  }
  // Reads again whether the behaviour runs, after its live or started flag changed.
  void update(Behaviour& b) {
    const uint32_t slot = b.step_slots_[step_];
    if (slot == Behaviour::kNotListed) return;
    entries_[slot].runs = b.is_live_ && (b.started_ || step_ == static_cast<int>(Step::Pause));
  }

  // Index, do not iterate: a step may add behaviours, which moves the array.
  size_t size() const { return entries_.size(); }
  const Entry& operator[](size_t i) const { return entries_[i]; }

  // Squeezes the holes out once they are at least half the list.
  void compact_if_sparse() {
    if (holes_ == 0 || holes_ * 2 < entries_.size()) return;
    size_t kept = 0;
    for (const Entry& e : entries_) {
      if (!e.behaviour) continue;
      e.behaviour->step_slots_[step_] = static_cast<uint32_t>(kept);
      entries_[kept++] = e;
    }
    entries_.resize(kept);
    holes_ = 0;
  }

 private:
  int step_;
  std::vector<Entry> entries_;
  size_t holes_ = 0;
};

}  // namespace eng
