/*
 * Ages a decal each frame, fades it once its life is over and then returns it to its pool. The
 * first enabling records the original scale and opacities, and later ones restore them, so a
 * reused decal starts fresh however far it had grown or faded.
 */
#include "platform/shooter_kit/fading_decal.h"

#include <algorithm>

#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/render/renderer.h"
#include "platform/shooter_kit/object_pool.h"

namespace eng {

ENG_DESCRIBE(FadingDecal, b) {
  b.field(ENG_NAME(life))
      .field(ENG_NAME(fade_time))
      .field(ENG_NAME(grow))
      .field(ENG_NAME(pool))
      .field(ENG_NAME(stuck_to));
}

Object* FadingDecal::parent_object() const { return object().parent(); }

Transform* FadingDecal::parent_transform() const {
  Object* parent = object().parent();
  return parent ? &parent->transform() : nullptr;
}

void FadingDecal::set_opacity(float share) {
  const auto renderers = object().get_all_in_children<Renderer>(true);
  if (!measured_) {
    rest_alpha_.clear();
    for (Renderer* r : renderers) rest_alpha_.push_back(r->color().a);
  }
  // Alphas are matched to renderers by position; renderers beyond the recorded count are left
  // alone.
  for (size_t i = 0; i < renderers.size() && i < rest_alpha_.size(); ++i) {
    glm::vec4 c = renderers[i]->color();
    c.a = rest_alpha_[i] * share;
    renderers[i]->set_color(c);
  }
}

void FadingDecal::on_enable() {
  if (!measured_) rest_scale_ = transform().local_scale();
  set_opacity(1.0f);
  // Set after set_opacity, which records the alphas only while this is still false.
  measured_ = true;
  age_ = 0.0f;
  transform().set_local_scale(rest_scale_);
}

void FadingDecal::return_to_pool() {
  ObjectPool* p = pool.get();
  if (p && p->give_back(object())) return;
  object().set_active(false);
}

void FadingDecal::on_frame() {
  const float dt = engine().time().delta();
  age_ += dt;
  if (grow != 0.0f) transform().set_local_scale(transform().local_scale() * (1.0f + grow * dt));
  if (age_ <= life) return;
  // With life 8 and fade_time 1.5, age 8.75 gives 0.5, hence half opacity. A fade_time of 0 ends
  // the decal at once.
  const float fading = fade_time > 0.0f ? (age_ - life) / fade_time : 1.0f;
  if (fading >= 1.0f) {
    return_to_pool();
    return;
  }
  set_opacity(1.0f - fading);
}

}  // namespace eng
