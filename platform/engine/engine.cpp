#include "platform/engine/engine.h"

#include <algorithm>
#include <cassert>
#include <unordered_set>

#include "platform/engine/log.h"
#include "platform/engine/statics.h"

namespace eng {

namespace {
Engine* g_current = nullptr;

void insert_by_serial(std::vector<Object*>& list, Object* o) {
  auto it = std::lower_bound(list.begin(), list.end(), o,
                             [](const Object* a, const Object* b) { return a->serial() < b->serial(); });
  list.insert(it, o);
}

void erase_from(std::vector<Object*>& list, Object* o) {
  list.erase(std::remove(list.begin(), list.end(), o), list.end());
}
}  // namespace

Engine::Engine(uint64_t seed, bool is_launch) : random_(seed) {
  if (is_launch) statics().reset_all();
  previous_current_ = g_current;
  g_current = this;
}

Engine::~Engine() {
  // Remove everything, running disable and destroy steps, so behaviours can let go.
  for (Object* r : std::vector<Object*>(roots_)) remove(r);
  for (Object* t : std::vector<Object*>(templates_)) remove(t);
  run_removals(true);
  scheduler_.clear();
  systems_.clear();  // they are services: they leave the frame before they go
  services_.clear();
  if (g_current == this) g_current = previous_current_;
}

Engine* Engine::current() { return g_current; }

Engine& engine() {
  assert(g_current && "no engine is running");
  return *g_current;
}

// ---------------------------------------------------------------- objects

Object* Engine::make_object(std::string name, Object* parent) {
  auto owned = std::unique_ptr<Object>(new Object(*this, std::move(name), next_serial_++));
  Object* o = owned.get();
  objects_.emplace(o, std::move(owned));
  o->parent_ = parent;
  o->template_ = parent && parent->template_;
  if (parent)
    parent->children_.push_back(o);
  else
    roots_.push_back(o);
  if (!o->template_) {
    index_add(*o);
    if (batch_depth_ > 0)
      batch_objects_.push_back(o);
    else
      o->born_ = true;
  }
  return o;
}

Object* Engine::create_object(std::string name, Object* parent) { return make_object(std::move(name), parent); }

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
  insert_by_serial(by_name_[o.name_], &o);
  insert_by_serial(by_tag_[o.tag_], &o);
}

void Engine::index_remove(Object& o) {
  if (auto it = by_name_.find(o.name_); it != by_name_.end()) {
    erase_from(it->second, &o);
    if (it->second.empty()) by_name_.erase(it);
  }
  if (auto it = by_tag_.find(o.tag_); it != by_tag_.end()) {
    erase_from(it->second, &o);
    if (it->second.empty()) by_tag_.erase(it);
  }
}

void Engine::rename(Object& o, std::string name) {
  if (o.template_) {
    o.name_ = std::move(name);
    return;
  }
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
  return it == by_name_.end() ? std::vector<Object*>{} : it->second;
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
  if (delay_seconds <= 0) object->removal_pending_ = true;
  removals_.push_back({Ref<Object>(object), time_.time() + std::max(0.0f, delay_seconds)});
}

// ---------------------------------------------------------------- copies

Object* Engine::copy_tree(const Object& src, Object* parent, CopyMap& map) {
  Object* o = make_object(src.name_, parent);
  map.objects[&src] = o;
  o->set_tag(src.tag_);
  o->layer_ = src.layer_;
  o->active_self_ = src.active_self_;
  o->transform_.set_local_position(src.transform_.local_position());
  o->transform_.set_local_rotation(src.transform_.local_rotation());
  o->transform_.set_local_scale(src.transform_.local_scale());
  for (const auto& c : src.components_) {
    std::unique_ptr<Component> made = c->class_info().make();
    if (!made) {
      log_warning("cannot copy component " + c->class_info().name() + " of \"" + src.path() + "\"");
      continue;
    }
    Component* nc = made.get();
    map.components[c.get()] = nc;
    o->add(std::move(made));
  }
  for (const Object* child : src.children_) copy_tree(*child, o, map);
  return o;
}

Object* Engine::copy(const Object& original, Object* parent) {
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
  begin_batch();
  Object* root = copy(original, parent);
  root->transform_.set_position(position);
  root->transform_.set_rotation(rotation);
  end_batch();
  return root;
}

// ---------------------------------------------------------------- lifecycle

void Engine::begin_batch() { ++batch_depth_; }

void Engine::end_batch() {
  assert(batch_depth_ > 0);
  if (--batch_depth_ > 0) return;
  std::vector<Object*> objects = std::move(batch_objects_);
  std::vector<Ref<Behaviour>> added = std::move(batch_added_);
  batch_objects_.clear();
  batch_added_.clear();
  for (Object* o : objects) o->born_ = true;
  // Every create step first, then the enable steps, each in creation order.
  for (auto& r : added) {
    Behaviour* b = r.get();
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
  auto* b = dynamic_cast<Behaviour*>(&c);
  if (!b || c.object().template_) return;
  behaviours_.push_back(b);
  if (batch_depth_ > 0 || !c.object().born_)
    batch_added_.push_back(Ref<Behaviour>(b));
  else
    refresh(*b);
}

void Engine::refresh_subtree(Object& root) {
  if (root.template_ || !root.born_) return;
  // Collect first: steps run below may change the hierarchy.
  std::vector<Ref<Behaviour>> list;
  std::vector<Object*> stack{&root};
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    for (const auto& c : o->components_)
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) list.emplace_back(b);
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
  }
  for (auto& r : list)
    if (Behaviour* b = r.get()) refresh(*b);
}

void Engine::refresh(Behaviour& b) {
  Object& o = b.object();
  if (o.template_ || !o.born_) return;
  const bool active = o.active();
  if (active && !b.created_) {
    b.created_ = true;
    b.on_create();
  }
  const bool want_live = b.enabled() && o.active();
  if (want_live && !b.is_live_) {
    b.is_live_ = true;
    b.on_enable();
    if (!b.started_ && !b.start_queued_) {
      b.start_queued_ = true;
      start_queue_.emplace_back(&b);
    }
  } else if (!want_live && b.is_live_) {
    b.is_live_ = false;
    b.on_disable();
  }
  if (!o.active()) scheduler_.stop_routines(b);
}

void Engine::run_starts() {
  // Start steps may make more behaviours live; they start in this same pass.
  for (int round = 0; round < 64 && !start_queue_.empty(); ++round) {
    std::vector<Ref<Behaviour>> queue = std::move(start_queue_);
    start_queue_.clear();
    for (auto& r : queue) {
      Behaviour* b = r.get();
      if (!b) continue;
      b->start_queued_ = false;
      if (b->started_ || !b->is_live_) continue;
      b->started_ = true;
      b->on_start();
    }
  }
}

template <class F>
void Engine::each_live(F&& f) {
  const size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->is_live_ && b->started_) f(*b);
  }
}

void Engine::report_pause(bool paused) {
  application_.paused_ = paused;
  const size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->is_live_) b->on_app_pause(paused);
  }
}

void Engine::step_frame(float unscaled_dt) {
  // 1. A pending scene load.
  if (!pending_scene_.empty()) {
    std::string name = std::move(pending_scene_);
    pending_scene_.clear();
    unload_scene();
    std::string error;
    if (!build_scene(name, &error)) log_warning("scene \"" + name + "\" could not be built: " + error);
  }
  time_.begin_frame(unscaled_dt);
  for (System* s : std::vector<System*>(systems_)) s->frame_begin(unscaled_dt);

  // 2. Start steps.
  run_starts();

  // 3. Fixed steps.
  fixed_accumulator_ += time_.delta();
  const float fixed = time_.fixed_delta();
  while (fixed_accumulator_ + 1e-9 >= fixed) {
    fixed_accumulator_ -= fixed;
    each_live([](Behaviour& b) { b.on_fixed_step(); });
    for (System* s : std::vector<System*>(systems_)) s->fixed_step(fixed);
  }

  // 4. Frame steps.
  each_live([](Behaviour& b) { b.on_frame(); });

  // 5. Delayed calls and routines.
  scheduler_.run_due(time_.time(), time_.frame_count());

  // 6. Late steps.
  each_live([](Behaviour& b) { b.on_late_frame(); });

  // 7. Systems.
  for (System* s : std::vector<System*>(systems_)) s->frame_step(time_.delta());

  // 8. Removals.
  run_removals(false);
}

// ---------------------------------------------------------------- removal

void Engine::run_removals(bool everything_due) {
  // Removals asked for by destroy steps run in the same pass.
  for (int round = 0; round < 64 && !removals_.empty(); ++round) {
    std::vector<Object*> due;
    std::vector<PendingRemoval> keep;
    for (auto& r : removals_) {
      Object* o = r.object.get();
      if (!o) continue;
      if (everything_due || r.due <= time_.time() || o->removal_pending_)
        due.push_back(o);
      else
        keep.push_back(std::move(r));
    }
    removals_ = std::move(keep);
    if (due.empty()) break;
    for (Object* o : due) o->removal_pending_ = true;
    // Only the top of each removed subtree; children go with it.
    for (Object* o : due) {
      bool covered = false;
      for (const Object* p = o->parent_; p; p = p->parent_)
        if (p->removal_pending_) {
          bool parent_due = std::find(due.begin(), due.end(), p) != due.end();
          if (parent_due) covered = true;
        }
      if (!covered && o->lifetime_.alive()) destroy_now(*o);
    }
  }
  if (behaviours_dirty_) {
    std::erase(behaviours_, nullptr);
    behaviours_dirty_ = false;
  }
}

void Engine::destroy_now(Object& root) {
  // Collect the subtree, parents first.
  std::vector<Object*> tree;
  std::vector<Object*> stack{&root};
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    tree.push_back(o);
    o->removal_pending_ = true;
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
  }
  // Disable then destroy steps.
  for (Object* o : tree)
    for (const auto& c : o->components_)
      if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->is_live_) {
        b->is_live_ = false;
        b->on_disable();
      }
  for (Object* o : tree)
    for (const auto& c : o->components_)
      if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->created_) b->on_destroy();
  for (System* s : std::vector<System*>(systems_))
    for (Object* o : tree) s->object_removed(*o);

  std::unordered_set<const Behaviour*> gone;
  for (Object* o : tree) {
    for (const auto& c : o->components_) {
      c->lifetime_.end();
      c->on_detached();
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) gone.insert(b);
    }
    o->lifetime_.end();
    if (!o->template_) index_remove(*o);
  }
  if (!gone.empty()) {
    for (auto& b : behaviours_)
      if (b && gone.count(b)) b = nullptr;
    behaviours_dirty_ = true;
  }
  // Unlink the root, then free the whole subtree.
  if (root.parent_)
    erase_from(root.parent_->children_, &root);
  else if (root.template_)
    erase_from(templates_, &root);
  else
    erase_from(roots_, &root);
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) objects_.erase(*it);
}

// ---------------------------------------------------------------- scenes

// ---------------------------------------------------------------- changes

void Engine::note_changed(Object& o) {
  changed_.push_back(&o);
  o.changed_slot_ = changed_.size();
}

void Engine::forget_changed(Object& o) {
  // The last entry takes the leaving one's place.
  const size_t i = o.changed_slot_ - 1;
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
  if (!scene_source_ || !scene_source_->has_scene(name)) {
    log_warning("scene \"" + name + "\" does not exist; staying in \"" + scene_name_ + "\"");
    return;
  }
  pending_scene_ = std::move(name);
}

void Engine::reload_scene() { load_scene(scene_name_); }

bool Engine::load_scene_now(std::string_view name, std::string* error) {
  unload_scene();
  return build_scene(name, error);
}

void Engine::unload_scene() {
  for (Object* r : std::vector<Object*>(roots_))
    if (!r->keep_across_loads_) remove(r);
  for (Object* t : std::vector<Object*>(templates_))
    if (!t->keep_across_loads_) remove(t);
  // Only the scene's objects go now; removals others asked for keep their own time.
  std::vector<PendingRemoval> later;
  std::vector<PendingRemoval> now;
  for (auto& r : removals_) {
    Object* o = r.object.get();
    if (!o) continue;
    Object* root = o;
    while (root->parent_) root = root->parent_;
    if (!root->keep_across_loads_)
      now.push_back(std::move(r));
    else
      later.push_back(std::move(r));
  }
  removals_ = std::move(now);
  run_removals(true);
  removals_ = std::move(later);
}

bool Engine::build_scene(std::string_view name, std::string* error) {
  std::string err;
  if (!scene_source_) {
    err = "no scene source";
  } else {
    begin_batch();
    const bool ok = scene_source_->build_scene(*this, name, err);
    scene_name_ = std::string(name);
    end_batch();
    if (ok) return true;
  }
  if (error) *error = err;
  return false;
}

}  // namespace eng
