#pragma once
// A short-lived mark or effect taken from the object pool: a bullet mark stuck to what it hit,
// an impact puff, an explosion flash. It stays `life` seconds, then fades out over
// `fade_time` (its renderers' opacity going to 0), growing by `grow` times its size per second
// all along, and goes back to its pool (or, without one, is deactivated). Each time it is
// enabled it starts over. Game seconds throughout.

#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace eng {

class ObjectPool;

class FadingDecal : public Behaviour {
  ENG_CLASS(FadingDecal, Behaviour)

 public:
  float life = 8.0f;
  float fade_time = 1.5f;
  float grow = 0.0f;
  Ref<ObjectPool> pool;  // where it goes back to (set when taken from a pool)
  Ref<Object> stuck_to;  // the object it was placed on, or none

  // The object it hangs under now (what it is stuck to), and that object's transform.
  Object* parent_object() const;
  Transform* parent_transform() const;

  // Hands the decal back to its pool now (re-parented under the pool, inactive), or
  // deactivates it when it has none.
  void return_to_pool();

  void on_enable() override;
  void on_frame() override;

 private:
  void set_opacity(float share);
  float age_ = 0.0f;
  bool measured_ = false;
  glm::vec3 rest_scale_{1.0f};
  std::vector<float> rest_alpha_;  // each renderer's opacity when fresh
};

}  // namespace eng
