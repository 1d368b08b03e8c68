#pragma once
// The behaviours that take one step (eng::Step), in creation order, in one contiguous array
// the frame loop walks. Adding appends; removing leaves a hole (each behaviour knows its place)
// so it costs the same at any length; the holes are squeezed out once they are half the list,
// which keeps removal O(1) amortised, and never while the list is being walked.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/behaviour.h"

namespace eng {

class StepList {
 public:
  explicit StepList(Step step) : step_(static_cast<int>(step)) {}

  void add(Behaviour& b) {
    b.step_slots_[step_] = static_cast<uint32_t>(items_.size());
    items_.push_back(&b);
  }
  void remove(Behaviour& b) {
    uint32_t& slot = b.step_slots_[step_];
    if (slot == Behaviour::kNotListed) return;
    items_[slot] = nullptr;
    slot = Behaviour::kNotListed;
    ++holes_;
  }

  // Entries are null where a behaviour was removed. Index, do not iterate: steps may add.
  size_t size() const { return items_.size(); }
  Behaviour* operator[](size_t i) const { return items_[i]; }

  // Squeezes the holes out once they are at least half the list.
  void compact_if_sparse() {
    if (holes_ == 0 || holes_ * 2 < items_.size()) return;
    size_t kept = 0;
    for (Behaviour* b : items_) {
      if (!b) continue;
      b->step_slots_[step_] = static_cast<uint32_t>(kept);
      items_[kept++] = b;
    }
    items_.resize(kept);
    holes_ = 0;
  }

 private:
  int step_;
  std::vector<Behaviour*> items_;
  size_t holes_ = 0;
};

}  // namespace eng
