/*
 * Works out what the UI draws, which button lies under a point, and how presses, selection and
 * fades proceed over time. Drawing and hit testing follow the same rules for frames and activity
 * but walk in opposite directions, so the graphic hit is the last one drawn there. Mouse and
 * finger releases, click_at and the list of pressable buttons all go through hit_test. Clicks are
 * handled in frame_begin and fades advance in frame_step.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/log.h"
#include "platform/input/input.h"
#include "platform/ui/button_widget.h"
#include "platform/ui/canvas.h"
#include "platform/ui/raycast_filter.h"
#include "platform/ui/ui_graphic.h"

namespace eng {

namespace {

// Appends graphics in draw order: an object's own before its children's, siblings in order.
// Without a canvas above there is no frame, so nothing is added, but the walk goes on because a
// canvas may sit deeper. An inactive object or a disabled canvas ends its whole branch.
void collect(const Object& o, const std::optional<ui_layout::Frame>& parent, glm::vec2 screen,
             std::vector<UiSystem::DrawItem>& out) {
  if (!o.active_self()) return;
  std::optional<ui_layout::Frame> here;
  if (const Canvas* canvas = o.get<Canvas>()) {
    if (!canvas->enabled()) return;
    here = ui_layout::canvas_frame(o, screen);
  } else if (parent) {
    here = ui_layout::child_frame(o, *parent);
  }
  if (here)
    for (const auto& c : o.components())
      if (auto* g = component_cast<UiGraphic>(c.get()); g && g->enabled()) out.push_back({g, here->rect});
  for (const Object* child : o.children()) collect(*child, here, screen, out);
}

// Every enabled filter on the object must accept the point; one refusal is enough to let the
// pointer through.
bool filters_accept(const Object& o, glm::vec2 point) {
  for (const auto& c : o.components()) {
    if (!c->enabled()) continue;
    if (const auto* filter = dynamic_cast<const RaycastFilter*>(c.get()))
      if (!filter->accepts_ray(point)) return false;
  }
  return true;
}

// The graphic drawn last, under `o`, that takes rays at `point`: the draw list of collect
// walked from its end, without making it. Frames are still worked out from the top down.
UiGraphic* topmost_at(const Object& o, const std::optional<ui_layout::Frame>& parent, glm::vec2 screen,
                      glm::vec2 point) {
  if (!o.active_self()) return nullptr;
  std::optional<ui_layout::Frame> here;
  if (const Canvas* canvas = o.get<Canvas>()) {
    if (!canvas->enabled()) return nullptr;
    here = ui_layout::canvas_frame(o, screen);
  } else if (parent) {
    here = ui_layout::child_frame(o, *parent);
  }
  // Children are drawn over their parent, so they are asked first, the last sibling before the
  // others. This comes before the test of this object's own rectangle because a child may reach
  // outside it.
  for (Object* child = o.children().back(); child; child = SiblingList::prev_of(child))
    if (UiGraphic* g = topmost_at(*child, here, screen, point)) return g;
  if (!here || !here->rect.contains(point)) return nullptr;
  const auto& components = o.components();
  // Later components on one object are drawn later, so the walk is backwards here too.
  for (auto it = components.rbegin(); it != components.rend(); ++it)
    if (auto* g = component_cast<UiGraphic>(it->get());
        g && g->enabled() && g->raycast_target && filters_accept(o, point))
      return g;
  return nullptr;
}

}  // namespace

// A size set by hand wins over the input service's size, and the input defaults serve when there
// is no such service.
glm::vec2 UiSystem::screen_size() const {
  if (screen_override_) return *screen_override_;
  if (const Input* input = engine_.service<Input>())
    return glm::vec2(static_cast<float>(input->screen_width()), static_cast<float>(input->screen_height()));
  return glm::vec2(static_cast<float>(Input::kDefaultScreenWidth), static_cast<float>(Input::kDefaultScreenHeight));
}

void UiSystem::set_screen_size(glm::vec2 pixels) {
  // Phrased as a negated "at least 1" so that NaN, which fails every comparison, is refused too;
  // isfinite then catches infinity.
  if (!(pixels.x >= 1.0f && pixels.y >= 1.0f) || !std::isfinite(pixels.x) || !std::isfinite(pixels.y)) {
    log_warning("ui: screen size refused (both sides must be at least 1 pixel)");
    return;
  }
  screen_override_ = pixels;
}

std::optional<UiRect> UiSystem::screen_rect(const Object& object) const {
  return eng::screen_rect(object, screen_size());
}

std::vector<UiSystem::DrawItem> UiSystem::draw_list() const {
  std::vector<DrawItem> out;
  // The previous list's length is a good guess for this one and saves regrowing the vector.
  out.reserve(last_draw_count_);
  const glm::vec2 screen = screen_size();
  for (const Object* root : engine_.roots()) collect(*root, std::nullopt, screen, out);
  last_draw_count_ = out.size();
  return out;
}

// Canvases attached before this system existed had no one to report to, so the whole scene is
// searched for them once. Later ones arrive through canvas_attached.
UiSystem::UiSystem(Engine& engine) : engine_(engine) {
  std::vector<const Object*> stack(engine_.roots().begin(), engine_.roots().end());
  while (!stack.empty()) {
    const Object* o = stack.back();
    stack.pop_back();
    for (const auto& c : o->components())
      if (auto* canvas = component_cast<Canvas>(c.get())) canvas_attached(*canvas);
    for (const Object* child : o->children()) stack.push_back(child);
  }
}

// Adding a canvas already listed does nothing, so each is held once and a single erase on
// detaching is enough.
void UiSystem::canvas_attached(Canvas& canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

void UiSystem::canvas_detached(Canvas& canvas) { std::erase(canvases_, &canvas); }

namespace {

// Whether `a` comes before `b` in hierarchy order (an object before its children, siblings
// in order, scene roots in order).
int depth_of(const Object& o) {
  int d = 0;
  for (const Object* p = o.parent(); p; p = p->parent()) ++d;
  return d;
}
// Lifts the deeper object to the other's depth, then both together until they share a parent; the
// order of those two siblings decides.
bool comes_before(const Object& a, const Object& b) {
  const Object* x = &a;
  const Object* y = &b;
  int dx = depth_of(a), dy = depth_of(b);
  while (dx > dy) x = x->parent(), --dx;
  while (dy > dx) y = y->parent(), --dy;
  if (x == y) return depth_of(a) < depth_of(b);  // one holds the other: the ancestor first
  while (x->parent() != y->parent()) x = x->parent(), y = y->parent();
  // Siblings (or two scene roots): does y follow x?
  for (Object* o = SiblingList::next_of(const_cast<Object*>(x)); o; o = SiblingList::next_of(o))
    if (o == y) return true;
  return false;
}

}  // namespace

UiGraphic* UiSystem::graphic_at(glm::vec2 screen_point) const {
  // Only canvases give frames, so the walk of the whole scene from its roots would find
  // graphics only under the outermost canvases reached through active objects: start there,
  // the last in hierarchy order first.
  std::vector<const Object*> outermost;
  for (const Canvas* canvas : canvases_) {
    const Object& o = canvas->object();
    bool reached = true;
    const Object* root = &o;
    // An inactive ancestor hides the canvas, and an ancestor with a canvas, even a disabled one,
    // already covers it in its own walk. The canvas object's own state is left to topmost_at. The
    // loop also finds the root, so that canvases inside templates are left out.
    for (const Object* a = o.parent(); a && reached; a = a->parent()) {
      reached = a->active_self() && !a->get<Canvas>();
      root = a;
    }
    if (reached && !root->is_template() && std::find(outermost.begin(), outermost.end(), &o) == outermost.end())
      outermost.push_back(&o);
  }
  if (outermost.size() > 1)
    std::sort(outermost.begin(), outermost.end(),
              [](const Object* a, const Object* b) { return comes_before(*a, *b); });
  const glm::vec2 screen = screen_size();
  for (auto it = outermost.rbegin(); it != outermost.rend(); ++it)
    if (UiGraphic* g = topmost_at(**it, std::nullopt, screen, screen_point)) return g;
  return nullptr;
}

// The topmost graphic alone decides: the search climbs from it to the nearest object with a live
// button. If there is none the result is null, even when a button lies underneath, so a plain
// panel blocks what it covers. A button that is not interactable is still returned.
ButtonWidget* UiSystem::hit_test(glm::vec2 screen_point) const {
  UiGraphic* g = graphic_at(screen_point);
  if (!g) return nullptr;
  for (const Object* o = &g->object(); o; o = o->parent())
    for (ButtonWidget* b : o->get_all<ButtonWidget>())
      if (b->live()) return b;
  return nullptr;
}

// Lists buttons in draw order that would take a press at the centre of a graphic on their own
// object. A button whose graphics sit only on child objects is not listed.
std::vector<UiSystem::Pressable> UiSystem::pressable() const {
  std::vector<Pressable> out;
  for (const DrawItem& item : draw_list()) {
    auto* b = item.graphic->object().get<ButtonWidget>();
    if (!b || !b->live() || !b->interactable) continue;
    // Several graphics on one object lead to the same button, which keeps the first rectangle that
    // passed.
    if (std::any_of(out.begin(), out.end(), [&](const Pressable& p) { return p.button == b; })) continue;
    if (hit_test(item.rect.center()) != b) continue;  // covered by a panel or another button
    out.push_back({b, item.rect});
  }
  return out;
}

ButtonWidget* UiSystem::step_selection(glm::vec2 direction) {
  const std::vector<Pressable> all = pressable();
  if (all.empty()) return nullptr;
  const auto from =
      std::find_if(all.begin(), all.end(), [&](const Pressable& p) { return &p.button->object() == selected_.get(); });
  const Pressable* best = nullptr;
  // With no usable selection, start at the highest button, and at the leftmost among those whose
  // top edges are within a pixel.
  if (from == all.end()) {
    for (const Pressable& p : all)
      if (!best || p.rect.max.y > best->rect.max.y + 1.0f ||
          (std::abs(p.rect.max.y - best->rect.max.y) <= 1.0f && p.rect.min.x < best->rect.min.x))
        best = &p;
  } else if (glm::length(direction) > 0.0f) {
    const glm::vec2 way = glm::normalize(direction);
    float best_score = 0.0f;
    // Distance ahead plus twice the distance aside, lowest wins. Moving right, (1, 0), a button
    // offset by (100, 30) scores 100 + 60 = 160 and beats one at (80, 60) with 80 + 120 = 200; one
    // at (20, 50) is skipped as 50 > 40. The starting button has 0 ahead and so never competes.
    for (const Pressable& p : all) {
      const glm::vec2 d = p.rect.center() - from->rect.center();
      const float along = glm::dot(d, way);
      const float across = std::abs(d.x * way.y - d.y * way.x);
      if (along <= 0.0f || across > along * 2.0f) continue;  // behind, or more aside than ahead
      const float score = along + across * 2.0f;
      if (!best || score < best_score) {
        best = &p;
        best_score = score;
      }
    }
    // Nothing lies that way, so the selection stays.
    if (!best) best = &*from;
  } else {
    best = &*from;
  }
  selected_.reset(&best->button->object());
  return best->button;
}

// Null means either that no button was hit or that the button refused the press.
ButtonWidget* UiSystem::click_at(glm::vec2 screen_point) {
  ButtonWidget* b = hit_test(screen_point);
  return b && b->press() ? b : nullptr;
}

void UiSystem::fade_alpha(UiGraphic& graphic, float target_alpha, float seconds, bool ignore_time_scale) {
  const float target = std::isnan(target_alpha) ? 0.0f : std::clamp(target_alpha, 0.0f, 1.0f);
  // Dropping the graphic's earlier fade leaves at most one per graphic, so two fades never write
  // the same alpha. Entries whose graphic is gone go too.
  std::erase_if(fades_, [&](const Fade& f) { return f.graphic.get() == &graphic || !f.graphic; });
  // Zero, negative and NaN durations all land here and apply the target at once.
  if (!(seconds > 0.0f)) {
    graphic.set_alpha(target);
    return;
  }
  // Starts from the current alpha, so replacing a running fade causes no jump.
  fades_.push_back(Fade{Ref<UiGraphic>(&graphic), graphic.alpha(), target, seconds, 0.0, ignore_time_scale});
}

bool UiSystem::fading(const UiGraphic& graphic) const {
  return std::any_of(fades_.begin(), fades_.end(), [&](const Fade& f) { return f.graphic.get() == &graphic; });
}

// A click needs press and release on the same button, so sliding off before letting go cancels it.
// Down is handled before up, so both in one frame still count as a click.
void UiSystem::frame_begin(float /*unscaled_dt*/) {
  if (!pointer_clicks_) return;
  const Input* input = engine_.service<Input>();
  if (!input) return;
  if (input->mouse_down(0)) pointer_pressed_.reset(hit_test(input->mouse_position()));
  if (input->mouse_up(0)) {
    ButtonWidget* pressed = pointer_pressed_.get();
    pointer_pressed_.reset();
    // A press refused (the button no longer live) is logged by the button itself.
    if (pressed && hit_test(input->mouse_position()) == pressed) static_cast<void>(pressed->press());
  }
  // Fingers lifted in the previous frame no longer hold anything.
  std::erase_if(finger_pressed_, [&](const auto& held) { return !input->finger(held.first); });
  for (const Finger& f : input->fingers()) {
    if (f.phase == TouchPhase::Began) finger_pressed_.emplace_back(f.id, Ref<ButtonWidget>(hit_test(f.position)));
    if (f.phase != TouchPhase::Ended) continue;
    for (auto it = finger_pressed_.begin(); it != finger_pressed_.end(); ++it) {
      if (it->first != f.id) continue;
      ButtonWidget* pressed = it->second.get();
      // Forgotten before the press runs its bindings; the erase also invalidates the iterator,
      // hence the break below.
      finger_pressed_.erase(it);
      if (pressed && hit_test(f.position) == pressed) static_cast<void>(pressed->press());  // refusals logged
      break;
    }
  }
}

// Null for an unknown finger, one that began on no button, or a button that has since gone.
ButtonWidget* UiSystem::held_by_finger(int finger_id) const {
  for (const auto& [id, button] : finger_pressed_)
    if (id == finger_id) return button.get();
  return nullptr;
}

void UiSystem::frame_step(float dt) {
  const float unscaled = engine_.time().unscaled_delta();
  // The predicate also advances each fade. From 1 to 0 over 2 s, an elapsed 0.5 s gives t = 0.25
  // and alpha 0.75. The last step writes the exact target, so rounding leaves no remainder.
  std::erase_if(fades_, [&](Fade& f) {
    UiGraphic* g = f.graphic.get();
    if (!g) return true;
    f.elapsed += f.unscaled ? unscaled : dt;
    // Within a microsecond of the end counts as the end, so 90 frames of 1/60 s finish 1.5 s.
    const bool done = f.elapsed + 1e-6 >= f.seconds;
    const float t = static_cast<float>(f.elapsed / f.seconds);
    g->set_alpha(done ? f.to : f.from + (f.to - f.from) * t);
    return done;
  });
}

void fade_alpha(UiGraphic& graphic, float target_alpha, float seconds, bool ignore_time_scale) {
  if (auto* ui = graphic.engine().service<UiSystem>()) {
    ui->fade_alpha(graphic, target_alpha, seconds, ignore_time_scale);
    return;
  }
  // Without a system nothing would advance a fade, so the target is applied now, with the same
  // clamping as the member function.
  log_warning("ui: no UI system runs for '" + graphic.object().path() + "'; its alpha is set without a fade");
  graphic.set_alpha(std::isnan(target_alpha) ? 0.0f : std::clamp(target_alpha, 0.0f, 1.0f));
}

}  // namespace eng
