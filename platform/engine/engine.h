#pragma once
// The running game: the objects of the current scene (and those kept across loads), their
// lifecycle, time, delayed calls and routines, randomness, the application, scene loading,
// and the services and systems other libraries plug in (store, physics, UI, ...).
//
// One frame, in this exact order (step_frame):
//   1. A scene load asked for during the previous frame takes effect: every object not kept
//      across loads is removed (disable, then destroy steps), the new scene is built, and the
//      create step then the enable step run for each of its behaviours, in scene order.
//   1b. Every system's frame_begin (input takes this frame's key and button edges).
//   2. Start steps: every live behaviour that has not started runs its start step (also those
//      made live by another start step).
//   3. Fixed steps that are due (game time, fixed_delta each): the fixed step of every live
//      behaviour, then every system's fixed step (physics: simulation, then trigger enter,
//      stay and exit notifications).
//   4. The frame step of every live behaviour, in creation order.
//   5. Delayed calls that are due, earliest first; then routines whose wait is over.
//   6. The late step of every live behaviour.
//   7. Every system's frame step (animation, audio and UI fades advance).
//   8. End of frame: removals that are due (disable, then destroy steps, children with their
//      parent; an object also asked for on its own goes once, with its parent); a scene load
//      asked for in this frame waits for step 1 of the next.
//   9. Every system's frame_end.
//
// Lifecycle of one behaviour: create (once, when its object is first active in the
// hierarchy; at scene load, before any start step) -> enable (when live: enabled and active)
// -> start (once, before its first frame step) -> frame / late / fixed steps, triggers,
// application pause -> disable (when it stops being live) -> destroy (once, on removal,
// only if it was created). A behaviour added to a running object runs create and enable at
// once. Steps 3, 4 and 6 and the pause report reach only behaviours whose class overrides
// that step.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/application.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/check.h"
#include "platform/engine/object.h"
#include "platform/engine/random.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/step_list.h"
#include "platform/engine/time.h"

namespace eng {

// A library's per-frame work, run by the engine at fixed points of the frame.
class System {
 public:
  virtual ~System() = default;
  // Start of a frame, after a pending scene load and before the start steps (input latches
  // this frame's key edges here).
  virtual void frame_begin(float /*unscaled_dt*/) {}
  virtual void fixed_step(float /*dt*/) {}
  virtual void frame_step(float /*dt*/) {}
  // The frame is over: after its removals, the last thing the frame does (the store makes the
  // frame's writes durable here, together).
  virtual void frame_end() {}
  // An object (and so its components) is about to be freed.
  virtual void object_removed(Object& /*object*/) {}
};

// Builds a scene by name into the engine. Returns false and fills `error` when it cannot.
class SceneSource {
 public:
  virtual ~SceneSource() = default;
  virtual bool has_scene(std::string_view name) const = 0;
  [[nodiscard]] virtual bool build_scene(Engine& engine, std::string_view name, std::string& error) = 0;
};

class Engine {
 public:
  // A new engine is a new application launch: the statics go back to their defaults (unless
  // `is_launch` is false, for a scratch engine that only checks scenes) and the engine becomes
  // the current one until it is destroyed.
  explicit Engine(uint64_t seed = 0, bool is_launch = true);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // ---- objects ----
  // A new, active scene-root object (or child of `parent`).
  Object* create_object(std::string name, Object* parent = nullptr);
  // A deep copy of `original` and its children with their components and declared fields;
  // references inside the copy point into the copy. Placed at a world position and rotation.
  // Within a frame the copies share a budget of kCopyBudget objects: a copy that would go
  // beyond it is not made (nullptr, and one warning that frame), so content that copies
  // itself over and over cannot take all memory. Scene builds are not counted.
  Object* copy(const Object& original, glm::vec3 position, glm::quat rotation, Object* parent = nullptr);
  Object* copy(const Object& original, Object* parent = nullptr);
  static constexpr size_t kCopyBudget = 50000;
  // Removes the object and its children at the end of this frame, or `delay` game seconds on.
  // Its cost does not grow with the number of objects in the scene.
  void remove(Object* object, float delay_seconds = 0);
  void keep_across_loads(Object* object);

  // Templates: object trees kept as blueprints for copy(). They run no lifecycle, are not
  // found by lookups and go with the scene unless kept across loads. Children are made with
  // create_object(name, template_parent).
  Object* create_template(std::string name);
  Object* find_template(std::string_view name) const;

  // Lookups see active objects only; the first in scene order (creation order) wins.
  Object* find(std::string_view name) const;
  Object* find_tagged(std::string_view tag) const;
  std::vector<Object*> find_all_tagged(std::string_view tag) const;
  int count_tagged(std::string_view tag) const;
  // Every object with the name, active or not, in creation order.
  std::vector<Object*> find_all_named(std::string_view name) const;
  // The scene roots in creation order (an object re-parented to the root goes last).
  const SiblingList& roots() const { return roots_; }
  size_t object_count() const { return objects_.size(); }

  // Builds many objects at once (scene loading, copies): objects and components made while a
  // batch is open run no lifecycle until the outermost batch closes; then create and enable
  // run for every new behaviour in creation order.
  void begin_batch();
  void end_batch();

  // ---- scenes ----
  void set_scene_source(SceneSource* source) { scene_source_ = source; }
  SceneSource* scene_source() const { return scene_source_; }
  // Asks for a scene by name: it takes effect at the start of the next frame.
  void load_scene(std::string name);
  void reload_scene();
  // Loads now, outside any frame (application start).
  [[nodiscard]] bool load_scene_now(std::string_view name, std::string* error = nullptr);
  const std::string& scene_name() const { return scene_name_; }
  bool scene_load_pending() const { return !pending_scene_.empty(); }

  // ---- frames ----
  void step_frame(float unscaled_dt);
  // Sends the application pause report to every live behaviour.
  void report_pause(bool paused);

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Scheduler& scheduler() { return scheduler_; }
  Random& random() { return random_; }
  Application& application() { return application_; }

  // ---- services and systems ----
  // Two ways to take a service, one for each kind. require<T>() where the caller cannot work
  // without it and every launch has it (the session's store, the game's advert services once
  // installed): its absence is a broken launch, so the program stops there with the check in
  // the log (check.h). service<T>(), a pointer that is null when this launch has none, for a
  // service a launch may lack: the kits and the game's components also run in engines that
  // carry only part of the platform (unit tests; a headless run has no window), so each such
  // caller says what happens without it.
  template <class T>
  T* service() const {
    const size_t slot = service_slot<T>();
    return slot < service_by_slot_.size() ? static_cast<T*>(service_by_slot_[slot]) : nullptr;
  }
  // A missing one is reported at the caller's file and line.
  template <class T>
  T& require(CodePlace caller = CodePlace::here()) const {
    T* found = service<T>();
#if defined(ENG_CHECKS) && ENG_CHECKS
    if (!found) check_failed(typeid(T).name(), "a required service is installed", caller);
#else
    static_cast<void>(caller);
#endif
    return *found;
  }
  template <class T>
  T& set_service(std::shared_ptr<T> s) {
    T& ref = *s;
    services_[std::type_index(typeid(T))] = std::move(s);
    const size_t slot = service_slot<T>();
    if (slot >= service_by_slot_.size()) service_by_slot_.resize(slot + 1, nullptr);
    service_by_slot_[slot] = &ref;
    return ref;
  }
  // The library's service T of this launch, made once with `args` and joined to the frame as
  // a system (its frame_begin, fixed_step, frame_step and object_removed run from then on,
  // in the order systems were installed); it leaves the frame with the engine. Installing
  // again returns the one already there.
  template <class T, class... Args>
  T& install_system(Args&&... args) {
    if (T* existing = service<T>()) return *existing;
    T& made = set_service(std::make_shared<T>(std::forward<Args>(args)...));
    systems_.push_back(&made);
    return made;
  }

  // ---- changes ----
  // Objects whose transform, parent, activity or layer changed since the list was last
  // cleared, each once, in no set order (a removed object leaves it). The physics world reads
  // it to bring only the colliders of those objects and their descendants up to date, then
  // clears it.
  const std::vector<Object*>& changed_objects() const { return changed_; }
  void clear_changed_objects();

  static Engine* current();

 private:
  friend class Object;
  friend class Behaviour;
  friend class Component;

  Object* make_object(std::string name, Object* parent);
  // The list an object sits in: its parent's children, the templates or the scene roots.
  SiblingList& sibling_list(Object& o);
  void index_add(Object& o);
  void index_remove(Object& o);
  void rename(Object& o, std::string name);
  void retag(Object& o, std::string tag);
  void component_added(Component& c);
  void note_changed(Object& o);
  void forget_changed(Object& o);
  void refresh_subtree(Object& root);
  void refresh(Behaviour& b);
  void run_starts();
  // Runs the removals asked for with no delay, and with `with_delayed` those whose delay is
  // over, in the order they were asked for.
  void run_removals(bool with_delayed);
  void destroy_now(Object& o);
  void compact_step_lists();
  void unload_scene();
  [[nodiscard]] bool build_scene(std::string_view name, std::string* error);
  Object* copy_tree(const Object& src, Object* parent, CopyMap& map);
  // Runs the step on every live, started behaviour that takes it, in creation order.
  void run_step(Step step);
  // After a behaviour's live or started flag changed.
  void update_steps(Behaviour& b);

  Time time_;
  Scheduler scheduler_;
  Random random_;
  Application application_;

  std::vector<Object*> changed_;  // before objects_: freed objects leave it as they go
  std::unordered_map<Object*, std::unique_ptr<Object>> objects_;
  SiblingList roots_;
  SiblingList templates_;
  std::vector<Object*> batch_objects_;
  // Per step, the behaviours whose class overrides it (creation order).
  StepList steps_[kStepKinds] = {StepList(Step::Fixed), StepList(Step::Frame), StepList(Step::Late),
                                 StepList(Step::Pause)};
  int stepping_ = 0;  // step lists being walked: they are not compacted meanwhile
  // Looked up by string_view without making a string: lookups run every frame. Each entry
  // lists its objects in creation order.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  template <class Links>
  using ObjectIndex = std::unordered_map<std::string, ObjectList<Links>, NameHash, std::equal_to<>>;
  ObjectIndex<NameIndexLinks> by_name_;
  ObjectIndex<TagIndexLinks> by_tag_;
  struct PendingRemoval {
    Ref<Object> object;
    double due;
    uint64_t order;  // when it was asked for, among all removals
  };
  std::vector<PendingRemoval> removals_now_;    // no delay, in the order asked
  std::vector<PendingRemoval> removals_later_;  // a heap, earliest due on top
  uint64_t next_removal_order_ = 0;
  std::vector<Ref<Behaviour>> start_queue_;
  int batch_depth_ = 0;
  // Objects copied in the frame under way; counting only while a frame's steps run.
  size_t copied_this_frame_ = 0;
  bool counting_copies_ = false;
  bool copy_refusal_told_ = false;
  std::vector<Ref<Behaviour>> batch_added_;
  uint64_t next_serial_ = 0;
  double fixed_accumulator_ = 0;

  SceneSource* scene_source_ = nullptr;
  std::string scene_name_;
  std::string pending_scene_;

  std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
  // The same services by slot, for lookups that cost an index instead of hashing a type name.
  std::vector<void*> service_by_slot_;
  // A number of its own for each service type, given at its first use in the process.
  static size_t next_service_slot();
  template <class T>
  static size_t service_slot() {
    static const size_t slot = next_service_slot();
    return slot;
  }
  std::vector<System*> systems_;
  Engine* previous_current_ = nullptr;
};

// The current engine (the running application). Game code reaches the engine through this.
Engine& engine();

}  // namespace eng
