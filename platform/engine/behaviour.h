#pragma once
// A behaviour is a component with lifecycle steps that the engine calls at fixed moments
// (the order is written in engine.h), delayed calls by method name, and routines.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "platform/engine/component.h"
#include "platform/engine/routine.h"

namespace eng {

class Collider;

// The steps the engine sends to every live behaviour each frame (and the pause report). The
// engine keeps one list per step of the behaviours whose class overrides it and calls only
// those: a behaviour without a frame step costs a frame nothing.
enum class Step : uint8_t { Fixed, Frame, Late, Pause };
inline constexpr int kStepKinds = 4;
constexpr uint32_t step_bit(Step s) { return 1u << static_cast<int>(s); }

class Behaviour : public Component {
  ENG_CLASS(Behaviour, Component)

 public:
  // Lifecycle steps; override the ones the behaviour needs.
  virtual void on_create() {}                  // once, when the object is first active (before any start)
  virtual void on_enable() {}                  // each time it becomes live (enabled, object active)
  virtual void on_start() {}                   // once, before its first frame step
  virtual void on_frame() {}                   // every frame while live
  virtual void on_late_frame() {}              // every frame while live, after all frame steps
  virtual void on_fixed_step() {}              // every fixed physics step while live
  virtual void on_trigger_enter(Collider&) {}  // another collider entered one of ours (or we it)
  virtual void on_trigger_stay(Collider&) {}   // once per fixed step per collider inside
  virtual void on_trigger_exit(Collider&) {}
  virtual void on_app_pause(bool /*paused*/) {}  // the application lost or regained the foreground
  virtual void on_disable() {}                   // each time it stops being live
  virtual void on_destroy() {}                   // once, when the object is removed (if it was created)

  // Delayed calls of a registered method, called with no argument (call_by_name on this
  // behaviour), in seconds of game time; a routine method starts its routine when due. A
  // method that needs an argument is refused with a warning. Scheduling a name again adds
  // another pending call; cancelling removes every one.
  void call_later(std::string_view method, float delay_seconds);
  void call_repeating(std::string_view method, float delay_seconds, float interval_seconds);
  void cancel_calls(std::string_view method);
  void cancel_all_calls();
  bool is_call_pending(std::string_view method) const;
  // The same, naming the method by member: `call_later(&Spawner::Go_Go_Go, 1.0f)`. The class
  // table turns the member into its registered name, so a misspelt method does not compile
  // (the string form stays for scene files and scripts, which name methods as text). A member
  // the table does not list is refused like an unknown name, with a warning.
  template <class C, class R>
  void call_later(R (C::*method)(), float delay_seconds) {
    if (const std::string_view name = registered_name(C::static_class(), method); !name.empty())
      call_later(name, delay_seconds);
  }
  template <class C, class R>
  void call_repeating(R (C::*method)(), float delay_seconds, float interval_seconds) {
    if (const std::string_view name = registered_name(C::static_class(), method); !name.empty())
      call_repeating(name, delay_seconds, interval_seconds);
  }
  template <class C, class R>
  void cancel_calls(R (C::*method)()) {
    if (const std::string_view name = registered_name(C::static_class(), method); !name.empty()) cancel_calls(name);
  }
  template <class C, class R>
  bool is_call_pending(R (C::*method)()) const {
    const std::string_view name = registered_name(C::static_class(), method);
    return !name.empty() && is_call_pending(name);
  }

  // Starts a routine: it runs at once up to its first wait, then resumes in game time. It
  // stops when the object is removed or deactivated, or on stop_routines().
  void start_routine(Routine routine);
  void stop_routines();

  bool created() const { return created_; }
  bool started() const { return started_; }

 protected:
  void on_enabled_changed() override;

 private:
  // The name `method` is registered under in `table` (or its bases); empty, after a warning,
  // when it is not registered (a registered name is never empty).
  template <class Member>
  static std::string_view registered_name(const ClassInfo& table, Member method) {
    return name_of_member(table, typeid(Member), &method);
  }
  static std::string_view name_of_member(const ClassInfo& table, const std::type_info& member_type, const void* member);

  friend class Engine;
  friend class StepList;
  static constexpr uint32_t kNotListed = UINT32_MAX;
  bool created_ = false;
  bool started_ = false;
  bool is_live_ = false;  // enable step has run and disable step has not
  bool start_queued_ = false;
  uint32_t step_slots_[kStepKinds] = {kNotListed, kNotListed, kNotListed, kNotListed};  // place in each step list
};

// A class's per-frame steps: which it overrides, and for each a direct call of the override
// (the frame loop calls through these without first reading the behaviour).
using StepCall = void (*)(Behaviour&);
struct StepTable {
  uint32_t overridden = 0;          // a bit per Step
  StepCall calls[kStepKinds] = {};  // none for Pause: the report carries an argument
};

// Builds a class's step table at compile time from where each step is declared: a step still
// declared by Behaviour itself is not overridden. Every class that ENG_CLASS declares
// befriends this, so private overrides count too.
struct StepOverrides {
  template <class T>
  static StepTable table() {
    StepTable t;
    if constexpr (std::is_base_of_v<Behaviour, T>) {
      if (own(&T::on_fixed_step)) set(t, Step::Fixed, [](Behaviour& b) { static_cast<T&>(b).T::on_fixed_step(); });
      if (own(&T::on_frame)) set(t, Step::Frame, [](Behaviour& b) { static_cast<T&>(b).T::on_frame(); });
      if (own(&T::on_late_frame)) set(t, Step::Late, [](Behaviour& b) { static_cast<T&>(b).T::on_late_frame(); });
      if (own(&T::on_app_pause)) set(t, Step::Pause, nullptr);
    }
    return t;
  }
  // Every step, by virtual call: for a behaviour whose own class has no table.
  static const StepTable& every_step();

 private:
  template <class C, class... A>
  static constexpr bool own(void (C::*)(A...)) {
    return !std::is_same_v<C, Behaviour>;
  }
  static void set(StepTable& t, Step s, StepCall call) {
    t.overridden |= step_bit(s);
    t.calls[static_cast<int>(s)] = call;
  }
};

}  // namespace eng
