/*
 * Carries objects and their behaviours from creation to removal and drives each frame. make_object
 * registers an object, end_batch or refresh brings its behaviours to life, step_frame walks the
 * step lists, and remove only queues a request that run_removals carries out later. Steps are free
 * to create, move or remove objects, so the code collects what it will visit before calling out,
 * often as Ref handles that can turn up empty. The born, created, live and started flags decide
 * which step comes next, and update_steps passes changes of the last two on to the step lists.
 */
#include "platform/engine/engine.h"

#include <algorithm>
#include <atomic>
#include <typeinfo>

#include "platform/engine/check.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"

namespace eng {

namespace {
Engine* g_current = nullptr;

// Index entries keep creation order. A new object has the highest serial, so it goes at the
// end at once; only an older object renamed or retagged walks back to its place.
template <class Index>
void index_insert(Index& index, const std::string& key, Object* o) {
  auto& list = index[key];
  // With serials 3, 7 and 9 in the list, a renamed object of serial 5 walks back past 9 and 7 and
  // lands after 3. A null `before` means it belongs at the front.
  Object* before = list.back();
  while (before && before->serial() > o->serial()) before = list.prev_of(before);
  list.insert_after(before, o);
}

template <class Index>
void index_erase(Index& index, const std::string& key, Object* o) {
  auto it = index.find(key);
  if (it == index.end()) return;
  it->second.erase(o);
  // Dropping empty lists keeps the index from filling up with names no object has any more.
  if (it->second.empty()) index.erase(it);
}

// Removal requests: the earliest due on top of the heap, then the first asked.
template <class R>
bool later_first(const R& a, const R& b) {
  // The standard heap keeps its greatest element on top, so "greater" has to mean earlier. Of two
  // requests due at 2.0 with orders 3 and 5, order 3 comes out first.
  return a.due != b.due ? a.due > b.due : a.order > b.order;
}
}  // namespace

Engine::Engine(uint64_t seed, bool is_launch) : random_(seed) {
  if (is_launch) statics().reset_all();
  // Engines can nest: a scratch engine made while another runs takes over as the current one, and
  // its destructor hands the place back.
  previous_current_ = g_current;
  g_current = this;
}

Engine::~Engine() {
  // Remove everything, running disable and destroy steps, so behaviours can let go.
  for (Object* r : roots_.to_vector()) remove(r);
  for (Object* t : templates_.to_vector()) remove(t);
  // Delayed requests are left out: every root and template was just queued without delay, so
  // nothing is left for them to remove.
  run_removals(false);
  scheduler_.clear();
  systems_.clear();  // they are services: they leave the frame before they go
  services_.clear();
  service_by_slot_.clear();
  if (g_current == this) g_current = previous_current_;
}

Engine* Engine::current() { return g_current; }

size_t Engine::next_service_slot() {
  static std::atomic<size_t> next{0};
  // Only the uniqueness of the number matters, so relaxed ordering is enough.
  return next.fetch_add(1, std::memory_order_relaxed);
}

Engine& engine() {
  ENG_CHECK(g_current && "no engine is running");
  return *g_current;
}

// ---------------------------------------------------------------- objects

Object* Engine::make_object(std::string name, Object* parent) {
  auto owned = std::unique_ptr<Object>(new Object(*this, std::move(name), next_serial_++));
  Object* o = owned.get();
  // The map owns the object. The raw pointer stays valid when the map grows, because the object
  // itself never moves.
  objects_.emplace(o, std::move(owned));
  o->parent_ = parent;
  // A child of a template is a template too, which keeps it out of the indexes and away from every
  // lifecycle step.
  o->template_ = parent && parent->template_;
  sibling_list(*o).push_back(o);
  if (!o->template_) {
    index_add(*o);
    // Inside a batch the object stays unborn, and refresh leaves it alone until end_batch. Outside
    // one it is born at once, so a component added next runs its steps immediately.
    if (batch_depth_ > 0)
      batch_objects_.push_back(o);
    else
      o->born_ = true;
  }
  return o;
}

Object* Engine::create_object(std::string name, Object* parent) { return make_object(std::move(name), parent); }

SiblingList& Engine::sibling_list(Object& o) {
  if (o.parent_) return o.parent_->children_;
  return o.template_ ? templates_ : roots_;
}

Object* Engine::create_template(std::string name) {
  auto owned = std::unique_ptr<Object>(new Object(*this, std::move(name), next_serial_++));
  Object* o = owned.get();
  objects_.emplace(o, std::move(owned));
  o->template_ = true;
  templates_.push_back(o);
  return o;
}

Object* Engine::find_template(std::string_view name) const {
  for (Object* t : templates_)
    if (t->name() == name && !t->removal_pending()) return t;
  return nullptr;
}

void Engine::index_add(Object& o) {
  index_insert(by_name_, o.name_, &o);
  index_insert(by_tag_, o.tag_, &o);
}

void Engine::index_remove(Object& o) {
  index_erase(by_name_, o.name_, &o);
  index_erase(by_tag_, o.tag_, &o);
}

void Engine::rename(Object& o, std::string name) {
  if (o.template_) {
    o.name_ = std::move(name);
    return;
  }
  // The object has to leave the index while it still carries the old name, since index_remove
  // looks its list up by that name.
  index_remove(o);
  o.name_ = std::move(name);
  index_add(o);
}

void Engine::retag(Object& o, std::string tag) {
  if (o.template_) {
    o.tag_ = std::move(tag);
    return;
  }
  index_remove(o);
  o.tag_ = std::move(tag);
  index_add(o);
}

Object* Engine::find(std::string_view name) const {
  auto it = by_name_.find(name);
  if (it == by_name_.end()) return nullptr;
  // Inactive objects stay in the index, so the search passes over them to the next one of the same
  // name.
  for (Object* o : it->second)
    if (o->active()) return o;
  return nullptr;
}

Object* Engine::find_tagged(std::string_view tag) const {
  auto it = by_tag_.find(tag);
  if (it == by_tag_.end()) return nullptr;
  for (Object* o : it->second)
    if (o->active()) return o;
  return nullptr;
}

std::vector<Object*> Engine::find_all_tagged(std::string_view tag) const {
  std::vector<Object*> out;
  auto it = by_tag_.find(tag);
  if (it == by_tag_.end()) return out;
  for (Object* o : it->second)
    if (o->active()) out.push_back(o);
  return out;
}

int Engine::count_tagged(std::string_view tag) const {
  auto it = by_tag_.find(tag);
  if (it == by_tag_.end()) return 0;
  int n = 0;
  for (const Object* o : it->second)
    if (o->active()) ++n;
  return n;
}

std::vector<Object*> Engine::find_all_named(std::string_view name) const {
  auto it = by_name_.find(name);
  return it == by_name_.end() ? std::vector<Object*>{} : it->second.to_vector();
}

void Engine::keep_across_loads(Object* object) {
  if (!object) return;
  Object* root = object;
  while (root->parent_) root = root->parent_;
  if (root != object)
    log_warning("only a scene root is kept across loads; keeping \"" + root->name() + "\", the root of \"" +
                object->name() + "\"");
  root->keep_across_loads_ = true;
}

void Engine::remove(Object* object, float delay_seconds) {
  if (!object) return;
  // One counter serves both queues, so run_removals can put delayed and immediate requests back in
  // the order they were asked for.
  const uint64_t order = next_removal_order_++;
  // A delayed request does not mark the object as pending. It can still be removed sooner, or
  // asked for several times; whichever falls due first takes it, and the later entries then read
  // empty.
  if (delay_seconds > 0) {
    removals_later_.push_back({Ref<Object>(object), time_.time() + delay_seconds, order});
    std::push_heap(removals_later_.begin(), removals_later_.end(), later_first<PendingRemoval>);
    return;
  }
  if (object->removal_pending_) return;  // already going at the end of this frame
  object->removal_pending_ = true;
  removals_now_.push_back({Ref<Object>(object), time_.time(), order});
}

// ---------------------------------------------------------------- copies

Object* Engine::copy_tree(const Object& original, Object* parent, CopyMap& map) {
  // The original's tree as it is before anything is made, parents first: a copy placed
  // inside its own original is not copied again.
  struct Source {
    const Object* object;
    size_t parent;  // index in `tree`, or `npos` for the copy's root
  };
  constexpr size_t npos = static_cast<size_t>(-1);
  std::vector<Source> tree;
  std::vector<Source> stack{{&original, npos}};
  while (!stack.empty()) {
    const Source s = stack.back();
    stack.pop_back();
    tree.push_back(s);
    // Children are pushed last to first so that they come off the stack in sibling order. A root
    // with children A and B, where A has a child A1, gives root, A, A1, B with parent indexes
    // npos, 0, 1, 0.
    for (Object* c = s.object->children_.back(); c; c = SiblingList::prev_of(c)) stack.push_back({c, tree.size() - 1});
  }
  std::vector<Object*> made(tree.size());
  for (size_t i = 0; i < tree.size(); ++i) {
    const Object& src = *tree[i].object;
    Object* o = make_object(src.name_, tree[i].parent == npos ? parent : made[tree[i].parent]);
    made[i] = o;
    map.objects[&src] = o;
    o->set_tag(src.tag_);
    o->layer_ = src.layer_;
    o->active_self_ = src.active_self_;
    o->transform_.set_local_position(src.transform_.local_position());
    o->transform_.set_local_rotation(src.transform_.local_rotation());
    o->transform_.set_local_scale(src.transform_.local_scale());
    for (const auto& c : src.components_) {
      std::unique_ptr<Component> component = c->class_info().make();
      // A component whose class cannot make a new one is left out of the copy and of the map, so
      // no fields are copied for it; the rest of the tree still is.
      if (!component) {
        log_warning("cannot copy component " + c->class_info().name() + " of \"" + src.path() + "\"");
        continue;
      }
      // Recorded before add, because the move leaves `component` empty.
      map.components[c.get()] = component.get();
      o->add(std::move(component));
    }
  }
  return made.front();
}

Object* Engine::copy(const Object& original, Object* parent) {
  if (counting_copies_) {
    size_t objects = 0;
    std::vector<const Object*> stack{&original};
    while (!stack.empty()) {
      const Object* o = stack.back();
      stack.pop_back();
      ++objects;
      for (const Object* c : o->children()) stack.push_back(c);
    }
    // The whole tree is counted before anything is made, so a refused copy leaves nothing half
    // built. With 49990 objects already copied, a tree of 10 still fits and one of 11 is refused.
    // A refusal uses none of the budget, so a smaller copy may still succeed.
    if (copied_this_frame_ + objects > kCopyBudget) {
      if (!copy_refusal_told_)
        log_warning("copy of \"" + printable(original.path(), 120) + "\" not made: more than " +
                    std::to_string(kCopyBudget) + " objects copied in one frame");
      copy_refusal_told_ = true;
      return nullptr;
    }
    copied_this_frame_ += objects;
  }
  // The batch holds back the create and enable steps until the fields are filled in, so behaviours
  // never start from default values.
  begin_batch();
  CopyMap map;
  Object* root = copy_tree(original, parent, map);
  // Fields are copied once every component of the copy exists, so references can be remapped.
  for (const auto& [from, to] : map.components)
    for (const FieldInfo* f : from->class_info().all_fields()) f->copy(*to, *from, map);
  end_batch();
  return root;
}

Object* Engine::copy(const Object& original, glm::vec3 position, glm::quat rotation, Object* parent) {
  // This outer batch keeps the inner copy's end_batch from running any step, so create steps
  // already see the final position and rotation.
  begin_batch();
  Object* root = copy(original, parent);
  if (!root) {
    // The batch must be closed on this path too, or the depth would never return to zero and later
    // objects would stay unborn.
    end_batch();
    return nullptr;
  }
  root->transform_.set_position(position);
  root->transform_.set_rotation(rotation);
  end_batch();
  return root;
}

// ---------------------------------------------------------------- lifecycle

void Engine::begin_batch() { ++batch_depth_; }

void Engine::end_batch() {
  ENG_CHECK(batch_depth_ > 0);
  if (--batch_depth_ > 0) return;
  // Both lists are taken out before any step runs, because a create step may open and close a
  // batch of its own and fill them again.
  std::vector<Object*> objects = std::move(batch_objects_);
  std::vector<Ref<Behaviour>> added = std::move(batch_added_);
  batch_objects_.clear();
  batch_added_.clear();
  // All objects are born before the first create step, so a step that activates or changes another
  // new object reaches it through refresh.
  for (Object* o : objects) o->born_ = true;
  // Every create step first, then the enable steps, each in creation order.
  for (auto& r : added) {
    Behaviour* b = r.get();
    // An earlier create step may already have caused this one's. Behaviours on inactive objects
    // are passed over and get their create step from refresh once the object becomes active.
    if (b && !b->created_ && b->object().active()) {
      b->created_ = true;
      b->on_create();
    }
  }
  for (auto& r : added)
    if (Behaviour* b = r.get()) refresh(*b);
}

void Engine::component_added(Component& c) {
  c.on_attached();
  auto* b = component_cast<Behaviour>(&c);
  if (!b || c.object().template_) return;
  // A subclass without its own table gets its base's; it may override more, so it takes every step.
  const ClassInfo& info = b->class_info();
  const StepTable& steps = typeid(*b) == info.type() ? info.steps() : StepOverrides::every_step();
  // The behaviour joins just the lists of the steps its class takes, so the others never visit it.
  for (int k = 0; k < kStepKinds; ++k)
    if (steps.overridden & step_bit(static_cast<Step>(k))) steps_[k].add(*b, steps.calls[k]);
  // end_batch picks these up. This also covers a component added to an object that was born before
  // the batch opened.
  if (batch_depth_ > 0 || !c.object().born_)
    batch_added_.push_back(Ref<Behaviour>(b));
  else
    refresh(*b);
}

void Engine::refresh_subtree(Object& root) {
  // Unborn objects are left to end_batch, which sees whatever activity they have by then.
  if (root.template_ || !root.born_) return;
  // Collect first: steps run below may change the hierarchy.
  std::vector<Ref<Behaviour>> list;
  std::vector<Object*> stack{&root};
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    for (const auto& c : o->components_)
      if (auto* b = component_cast<Behaviour>(c.get())) list.emplace_back(b);
    for (Object* c = o->children_.back(); c; c = SiblingList::prev_of(c)) stack.push_back(c);
  }
  for (auto& r : list)
    if (Behaviour* b = r.get()) refresh(*b);
}

void Engine::refresh(Behaviour& b) {
  Object& o = b.object();
  if (o.template_ || !o.born_) return;
  const bool active = o.active();
  // Creation depends on the object's activity alone, so a disabled component on an active object
  // is created but not enabled. The flag is set before the call so that a nested refresh cannot
  // create it twice.
  if (active && !b.created_) {
    b.created_ = true;
    b.on_create();
  }
  // Activity is read again because the create step may have switched off the object or the
  // component.
  const bool want_live = b.enabled() && o.active();
  if (want_live && !b.is_live_) {
    b.is_live_ = true;
    update_steps(b);
    b.on_enable();
    // A behaviour switched off and on again before its start step runs is still queued, so it is
    // not queued twice.
    if (!b.started_ && !b.start_queued_) {
      b.start_queued_ = true;
      start_queue_.emplace_back(&b);
    }
  } else if (!want_live && b.is_live_) {
    b.is_live_ = false;
    update_steps(b);
    b.on_disable();
  }
  // Disabling only the component leaves its routines running; they stop when its object is no
  // longer active.
  if (!o.active()) scheduler_.stop_routines(b);
}

void Engine::run_starts() {
  // Start steps may make more behaviours live; they start in this same pass.
  for (int round = 0; round < 64 && !start_queue_.empty(); ++round) {
    // Start steps add to start_queue_, so each round works on a list of its own. After 64 rounds
    // whatever is still queued waits for the next frame.
    std::vector<Ref<Behaviour>> queue = std::move(start_queue_);
    start_queue_.clear();
    for (auto& r : queue) {
      Behaviour* b = r.get();
      if (!b) continue;
      b->start_queued_ = false;
      // One that went off again before its turn is dropped here. Its queued flag is already clear,
      // so enabling it later queues it anew.
      if (b->started_ || !b->is_live_) continue;
      b->started_ = true;
      // The step lists learn of the start before on_start runs, so the behaviour can take this
      // frame's fixed and frame steps.
      update_steps(*b);
      b->on_start();
    }
  }
}

void Engine::update_steps(Behaviour& b) {
  for (StepList& list : steps_) list.update(b);
}

void Engine::run_step(Step step) {
  const StepList& list = steps_[static_cast<int>(step)];
  // A counter rather than a flag, since a step can set off another walk. Compaction shifts
  // entries, so it waits until the outermost walk ends.
  ++stepping_;
  // Behaviours added meanwhile are appended and take this step from the next time on.
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    const StepList::Entry e = list[i];  // a copy: the step may add behaviours
    // `runs` is read when the entry's turn comes, so a behaviour disabled earlier in the same walk
    // is skipped.
    if (e.runs) e.call(*e.behaviour);
  }
  if (--stepping_ == 0) compact_step_lists();
}

void Engine::compact_step_lists() {
  if (stepping_ > 0) return;
  for (StepList& list : steps_) list.compact_if_sparse();
}

void Engine::report_pause(bool paused) {
  // Set before the walk, so handlers that ask the application already see the new state. The walk
  // repeats run_step's because on_app_pause takes an argument.
  application_.paused_ = paused;
  const StepList& list = steps_[static_cast<int>(Step::Pause)];
  ++stepping_;
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    const StepList::Entry e = list[i];
    if (e.runs) e.behaviour->on_app_pause(paused);
  }
  if (--stepping_ == 0) compact_step_lists();
}

void Engine::step_frame(float unscaled_dt) {
  // 1. A pending scene load.
  if (!pending_scene_.empty()) {
    // The name is taken out first, so a load asked for while the new scene is being built stays
    // pending for the next frame.
    std::string name = std::move(pending_scene_);
    pending_scene_.clear();
    unload_scene();
    std::string error;
    if (!build_scene(name, &error)) log_warning("scene \"" + name + "\" could not be built: " + error);
  }
  time_.begin_frame(unscaled_dt);
  copied_this_frame_ = 0;
  copy_refusal_told_ = false;
  // Counting begins after the scene load, so objects copied by the build do not use up the frame's
  // budget.
  counting_copies_ = true;
  for (System* s : std::vector<System*>(systems_)) s->frame_begin(unscaled_dt);

  // 2. Start steps.
  run_starts();

  // 3. Fixed steps.
  fixed_accumulator_ += time_.delta();
  const float fixed = time_.fixed_delta();
  // The small slack absorbs rounding, so a step that is due is not put off a frame. With a fixed
  // step of 0.02 s and frames of 0.05 s, the first frame runs two steps and carries about 0.01
  // over, and the second runs three.
  while (fixed_accumulator_ + 1e-9 >= fixed) {
    fixed_accumulator_ -= fixed;
    run_step(Step::Fixed);
    for (System* s : std::vector<System*>(systems_)) s->fixed_step(fixed);
  }

  // 4. Frame steps.
  run_step(Step::Frame);

  // 5. Delayed calls and routines.
  scheduler_.run_due(time_.time(), time_.frame_count());

  // 6. Late steps.
  run_step(Step::Late);

  // 7. Systems.
  for (System* s : std::vector<System*>(systems_)) s->frame_step(time_.delta());

  // 8. Removals.
  run_removals(true);
  // Copies made by destroy steps still count against the budget; those made in frame_end do not.
  counting_copies_ = false;

  // 9. End of frame.
  for (System* s : std::vector<System*>(systems_)) s->frame_end();
}

// ---------------------------------------------------------------- removal

void Engine::run_removals(bool with_delayed) {
  // Removals asked for by destroy steps run in the same pass.
  for (int round = 0; round < 64; ++round) {
    // Destroy steps may call remove, which fills removals_now_ for the next round. Requests left
    // after 64 rounds wait for the next call.
    std::vector<PendingRemoval> due = std::move(removals_now_);
    removals_now_.clear();
    bool mixed = false;
    while (with_delayed && !removals_later_.empty() && removals_later_.front().due <= time_.time()) {
      std::pop_heap(removals_later_.begin(), removals_later_.end(), later_first<PendingRemoval>);
      due.push_back(std::move(removals_later_.back()));
      removals_later_.pop_back();
      mixed = true;
    }
    if (due.empty()) break;
    // Delayed entries were appended in order of due time. Requests 7 and 9 without delay and a
    // delayed request 3 run as 3, 7, 9.
    if (mixed)
      std::sort(due.begin(), due.end(),
                [](const PendingRemoval& a, const PendingRemoval& b) { return a.order < b.order; });
    // Everything due is marked before anything is destroyed, so a child asked for ahead of its
    // parent already sees the parent's mark and leaves the work to it.
    for (auto& r : due)
      if (Object* o = r.object.get()) o->removal_pending_ = o->removal_due_ = true;
    // Only the top of each removed subtree; children go with it. An entry whose object went
    // with a parent earlier in this pass reads empty.
    for (auto& r : due) {
      Object* o = r.object.get();
      if (!o) continue;
      bool covered = false;
      for (const Object* p = o->parent_; p && !covered; p = p->parent_) covered = p->removal_due_;
      if (!covered) destroy_now(*o);
    }
    // One that a destroy step took out from under its removed parent still goes.
    for (auto& r : due)
      if (Object* o = r.object.get(); o && o->removal_due_) {
        o->removal_due_ = false;
        removals_now_.push_back(std::move(r));
      }
  }
  compact_step_lists();
}

void Engine::destroy_now(Object& root) {
  // Collect the subtree, parents first.
  std::vector<Object*> tree;
  std::vector<Object*> stack{&root};
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    tree.push_back(o);
    // Marks the children too, so a destroy step that asks for one of them without delay adds no
    // second request.
    o->removal_pending_ = true;
    for (Object* c = o->children_.back(); c; c = SiblingList::prev_of(c)) stack.push_back(c);
  }
  // Disable then destroy steps.
  for (Object* o : tree)
    for (const auto& c : o->components_)
      if (auto* b = component_cast<Behaviour>(c.get()); b && b->is_live_) {
        b->is_live_ = false;
        update_steps(*b);
        b->on_disable();
      }
  // Every disable step in the tree has run before the first destroy step, and nothing is freed
  // yet, so a destroy step can still reach its parent and children.
  for (Object* o : tree)
    for (const auto& c : o->components_)
      if (auto* b = component_cast<Behaviour>(c.get()); b && b->created_) b->on_destroy();
  // Systems are told while the objects and their components are still whole, so they can look up
  // what they hold for them.
  for (System* s : std::vector<System*>(systems_))
    for (Object* o : tree) s->object_removed(*o);

  for (Object* o : tree) {
    for (const auto& c : o->components_) {
      c->lifetime_.end();
      c->on_detached();
      // The step lists point straight at behaviours, so each must leave them before it is freed.
      if (auto* b = component_cast<Behaviour>(c.get()))
        for (StepList& list : steps_) list.remove(*b);
    }
    o->lifetime_.end();
    if (!o->template_) index_remove(*o);
  }
  // Unlink each from the list it is in now (a destroy step may have moved one), then free.
  for (Object* o : tree) sibling_list(*o).erase(o);
  // Walking the parents-first list backwards frees children before their parents.
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) objects_.erase(*it);
}

// ---------------------------------------------------------------- scenes

// ---------------------------------------------------------------- changes

void Engine::note_changed(Object& o) {
  changed_.push_back(&o);
  // The slot is the index plus one, so zero means "not listed". Nothing here checks for an
  // existing entry: the caller must call this only while the slot is zero, or the object is listed
  // twice.
  o.changed_slot_ = changed_.size();
}

void Engine::forget_changed(Object& o) {
  // The last entry takes the leaving one's place.
  const size_t i = o.changed_slot_ - 1;
  // If A, B, C are listed and B leaves, C moves to index 1 and gets slot 2. When the leaving
  // object is itself the last, it is written over itself, so its slot must be cleared after these
  // lines and not before.
  changed_[i] = changed_.back();
  changed_[i]->changed_slot_ = i + 1;
  changed_.pop_back();
  o.changed_slot_ = 0;
}

void Engine::clear_changed_objects() {
  for (Object* o : changed_) o->changed_slot_ = 0;
  changed_.clear();
}

void Engine::load_scene(std::string name) {
  // A refused name leaves an earlier pending request in place; an accepted one replaces it.
  if (!scene_source_ || !scene_source_->has_scene(name)) {
    log_warning("scene \"" + name + "\" does not exist; staying in \"" + scene_name_ + "\"");
    return;
  }
  pending_scene_ = std::move(name);
}

void Engine::reload_scene() { load_scene(scene_name_); }

bool Engine::load_scene_now(std::string_view name, std::string* error) {
  // The old scene is gone before the build is tried, so a failure does not bring it back.
  unload_scene();
  return build_scene(name, error);
}

void Engine::unload_scene() {
  // Only the scene's objects go now; removals others asked for keep their own time.
  const auto kept = [](const PendingRemoval& r) {
    const Object* root = r.object.get();
    if (!root) return false;
    while (root->parent_) root = root->parent_;
    return root->keep_across_loads_;
  };
  // Immediate requests for objects under kept roots are set aside, because run_removals would
  // otherwise carry them out together with the scene's.
  std::vector<PendingRemoval> kept_now;
  for (auto& r : removals_now_)
    if (kept(r)) kept_now.push_back(std::move(r));
  std::erase_if(removals_now_, [](const PendingRemoval& r) { return !r.object; });
  for (Object* r : roots_.to_vector())
    if (!r->keep_across_loads_) remove(r);
  for (Object* t : templates_.to_vector())
    if (!t->keep_across_loads_) remove(t);
  run_removals(false);
  // Anything the removal pass left queued goes behind the requests set aside.
  kept_now.insert(kept_now.end(), std::make_move_iterator(removals_now_.begin()),
                  std::make_move_iterator(removals_now_.end()));
  removals_now_ = std::move(kept_now);
  // Delayed removals of the scene's objects have nothing left to remove.
  std::erase_if(removals_later_, [](const PendingRemoval& r) { return !r.object; });
  // Erasing from the middle breaks the heap order that push_heap and pop_heap rely on, so it is
  // built again.
  std::make_heap(removals_later_.begin(), removals_later_.end(), later_first<PendingRemoval>);
}

bool Engine::build_scene(std::string_view name, std::string* error) {
  std::string err;
  if (!scene_source_) {
    err = "no scene source";
  } else {
    begin_batch();
    const bool ok = scene_source_->build_scene(*this, name, err);
    // Set before the batch closes, so create and enable steps already read the new scene's name.
    // It changes even when the build fails.
    scene_name_ = std::string(name);
    // Closed after a failed build as well, so objects made before the failure are born and run
    // their steps.
    end_batch();
    if (ok) return true;
  }
  if (error) *error = err;
  return false;
}

}  // namespace eng
