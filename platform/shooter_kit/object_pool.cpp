#include "platform/shooter_kit/object_pool.h"

#include <algorithm>
#include <string>

#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace eng {

ENG_DESCRIBE(ObjectPool, b) {
  b.check([](const ObjectPool& c) { return c.setup_fault(); });
  // A pool makes all `size` copies at its first take.
  b.field(ENG_NAME(templates)).makes_copies().field(ENG_NAME(size)).range(0, kMaxSize);
}

ObjectPool::Entry* ObjectPool::entry(int32_t index) {
  if (index <= 0 || index >= static_cast<int32_t>(templates.size()) || !templates[static_cast<size_t>(index)]) {
    log_warning("object pool '" + object().path() + "': no template at index " + std::to_string(index));
    return nullptr;
  }
  if (entries_.size() < templates.size()) entries_.resize(templates.size());
  Entry& e = entries_[static_cast<size_t>(index)];
  std::erase_if(e.copies, [](const Ref<Object>& r) { return !r; });
  // Copies stuck to something that was removed went with it: the pool makes up the number.
  const Object& blueprint = *templates[static_cast<size_t>(index)];
  while (e.copies.size() < static_cast<size_t>(std::max(size, 1))) {
    Object* copy = engine().copy(blueprint, &object());
    if (!copy) break;  // the frame's copy budget is spent: fewer copies this time
    copy->set_active(false);
    e.copies.emplace_back(copy);
  }
  return e.copies.empty() ? nullptr : &e;
}

Object* ObjectPool::take(int32_t index, glm::vec3 position, glm::quat rotation) {
  Entry* e = entry(index);
  if (!e) return nullptr;
  // The idle copy found first from the round-robin point; all busy: the oldest one is reused.
  size_t pick = e->next % e->copies.size();
  for (size_t k = 0; k < e->copies.size(); ++k) {
    const size_t i = (e->next + k) % e->copies.size();
    if (!e->copies[i]->active_self()) {
      pick = i;
      break;
    }
  }
  e->next = pick + 1;
  Object* o = e->copies[pick].get();
  o->set_active(false);  // a reused copy starts over (its enable step runs again)
  o->set_parent(nullptr, false);
  o->transform().set_position(position);
  o->transform().set_rotation(rotation);
  // Switched on last, so that its enable step sees the final parent, position and rotation.
  o->set_active(true);
  return o;
}

int32_t ObjectPool::index_of(const Object& object) const {
  for (size_t i = 0; i < entries_.size(); ++i)
    for (const Ref<Object>& r : entries_[i].copies)
      if (r.get() == &object) return static_cast<int32_t>(i);
  // 0 is free to mean "not ours" because entry() refuses index 0, so that entry never holds
  // copies.
  return 0;
}

bool ObjectPool::give_back(Object& o) {
  if (index_of(o) == 0) return false;
  o.set_active(false);
  o.set_parent(&object(), false);
  return true;
}

size_t ObjectPool::made(int32_t index) const {
  if (index <= 0 || index >= static_cast<int32_t>(entries_.size())) return 0;
  return entries_[static_cast<size_t>(index)].copies.size();
}

}  // namespace eng

namespace eng {

SetupFault ObjectPool::setup_fault() const {
  if (size < 1) return SetupFault{"size", "must be at least 1, found " + std::to_string(size)};
  if (!templates.empty() && templates[0])
    return SetupFault{"templates", "entry 0 means \"not from a pool\" and must be null"};
  for (size_t i = 1; i < templates.size(); ++i)
    if (templates[i] && !templates[i]->is_template())
      return SetupFault{"templates", "entry " + std::to_string(i) + " must be a template (\"template:NAME\")"};
  return {};
}

}  // namespace eng
