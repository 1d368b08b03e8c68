#pragma once
// A pool of ready-made copies of templates, so effects that come and go many times a second
// (bullet marks, impacts, explosions) reuse objects instead of making and removing them.
// Entry i of `templates` is pool index i; index 0 is "not from a pool" and stays empty. Each
// entry holds `size` copies (made the first time it is asked for), idle ones inactive under
// the pool's object; take() hands out the idle copy that has waited longest - or, when all
// are out, the one taken longest ago - and give_back() files a copy under the pool again.

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace eng {

class ObjectPool : public Behaviour {
  ENG_CLASS(ObjectPool, Behaviour)

 public:
  std::vector<Ref<Object>> templates;
  int32_t size = 24;
  static constexpr int32_t kMaxSize = 1024;

  // A copy of entry `index` placed at the world position and rotation, active, as a scene
  // root; nullptr (with a warning) for an index without a template.
  Object* take(int32_t index, glm::vec3 position, glm::quat rotation);
  // Files `object` under the pool, inactive. False when it did not come from this pool.
  [[nodiscard]] bool give_back(Object& object);
  // The pool index `object` came from, or 0.
  int32_t index_of(const Object& object) const;
  // Copies of entry `index` made so far.
  size_t made(int32_t index) const;

  // What the scene-load check of its set-up finds wrong (an empty fault when nothing is).
  SetupFault setup_fault() const;

 private:
  struct Entry {
    std::vector<Ref<Object>> copies;
    size_t next = 0;  // the copy handed out next (round robin)
  };
  Entry* entry(int32_t index);
  std::vector<Entry> entries_;
};

}  // namespace eng
