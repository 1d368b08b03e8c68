// The commands of the engine, the store and the application: setup, launching, time, and
// acting on objects between two frames as a UI event would.

#include <climits>
#include <memory>

#include "scenario/commands/command_groups.h"
#include "scenario/component_access.h"
#include "scenario/object_dump.h"
#include "scenario/scenario_runner.h"
#include "scenario/script_target.h"
#include "scenario/script_values.h"
#include "scenario/target_lookup.h"
#include "platform/engine/class_info.h"
#include "platform/engine/log.h"
#include "platform/engine/method_call.h"
#include "platform/engine/statics.h"
#include "platform/store/store.h"

namespace app {

namespace {

using syntax::shape;

std::string in_quotes(std::string_view s) { return spell(Token{std::string(s), true}); }

// The object a target token names in the running game.
eng::Object* object_of(ScenarioRunner& r, const Token& token, std::string& error) {
  // Both failures, a token that does not parse and a target that is not found, give null with the
  // reason in `error`, so callers need only one test.
  auto target = parse_target(token.text, error);
  if (!target) return nullptr;
  return find_object(r.engine(), *target, error);
}

// A token as a value for a field or static of `kind` (field_codec.h kinds): unquoted words go
// to text fields as they are written, and yes/no to boolean ones.
bool value_for_kind(const Token& token, std::string_view kind, Json& out, std::string& error) {
  // Taken before parse_value() can read it as something else: a bare 12 meant for a text field
  // stays the text 12.
  if (kind == "text" && !token.quoted) {
    out = token.text;
    return true;
  }
  // A bare word that parse_yes_no() does not know falls through to parse_value(), which then
  // decides or fills in the error.
  if (kind == "boolean" && !token.quoted)
    if (auto b = parse_yes_no(token.text)) {
      out = *b;
      return true;
    }
  return parse_value(token, out, error);
}

// Acts on the running store now, or, before the first launch, right after it opens.
void with_store(ScenarioRunner& r, const std::function<void(eng::Store&)>& act) {
  // The session's store exists only while the game runs, so this test has to come before session()
  // is touched.
  if (r.running()) {
    act(r.session().store());
    return;
  }
  // Captures `act` by value, because the step runs at the launch, long after this call has
  // returned. Its error text therefore reaches the script through the launch and not through the
  // `pref` line.
  r.add_setup([act](eng::Engine& engine) -> std::string {
    eng::Store* store = engine.service<eng::Store>();
    if (!store) return "the launch has no store";
    act(*store);
    return {};
  });
}

// Checks a `pref` line by its first word, since each form has its own number of arguments. An
// empty result means the line is well formed. run_pref() relies on that: it indexes `a` and
// dereferences the parsed integer without testing again.
std::string check_pref(const Args& a) {
  if (a.empty()) return "needs a form (write: pref int KEY V, pref str KEY \"V\", pref delete KEY or pref clear)";
  const std::string& form = a[0].text;
  if (form == "int") {
    if (auto e = syntax::arity(a, 3, 3, "pref int KEY V"); !e.empty()) return e;
    if (auto e = syntax::integer(a[2], "the value", INT32_MIN); !e.empty()) return e;
    // The call above sets only the lower limit, so the upper one is tested here: 2147483647 passes
    // and 2147483648 is refused.
    if (*parse_integer(a[2].text) > INT32_MAX) return "the value " + a[2].text + " does not fit in 32 bits";
    return {};
  }
  if (form == "str") return syntax::arity(a, 3, 3, "pref str KEY \"V\"");
  if (form == "delete") return syntax::arity(a, 2, 2, "pref delete KEY");
  if (form == "clear") return syntax::arity(a, 1, 1, "pref clear");
  return "unknown form " + echo(a[0]) + " (write: pref int|str|delete|clear ...)";
}

// Key and value are copied into the lambdas because, with no game running, with_store() keeps the
// action until the launch, when `a` may be gone.
std::string run_pref(ScenarioRunner& r, const Args& a) {
  const std::string form = a[0].text;
  // `pref clear` has no second argument, so a[1] cannot be read unconditionally.
  const std::string key = a.size() > 1 ? a[1].text : "";
  if (form == "int") {
    // Nothing is lost in the cast, as check_pref() has kept the value within 32 bits.
    const auto value = static_cast<int32_t>(*parse_integer(a[2].text));
    with_store(r, [key, value](eng::Store& s) { s.set_int(key, value); });
  } else if (form == "str") {
    const std::string value = a[2].text;
    with_store(r, [key, value](eng::Store& s) { s.set_string(key, value); });
  } else if (form == "delete") {
    with_store(r, [key](eng::Store& s) { s.remove(key); });
  } else {
    // Only `clear` is left here; check_pref() has refused other words. A form added there needs
    // its own branch above this one, or it would wipe every key.
    with_store(r, [](eng::Store& s) { s.remove_all(); });
  }
  return {};
}

// Sets a static at once on a running game. Before a launch it also queues the write as a set-up
// step, so the same lambda can run twice for one command: once now to report mistakes early, once
// after the reset.
std::string run_static(ScenarioRunner& r, const Args& a) {
  const std::string name = a[0].text;
  const Token& token = a[1];
  // Holds its own copies of the name and the token, since the queued run outlives the arguments.
  auto write = [name, token]() -> std::string {
    if (!eng::statics().has(name)) return "no static field " + name + " in this game";
    Json value;
    std::string error;
    // The static's own kind steers the reading, so a bare word can go to a text static and yes or
    // no to a boolean one.
    if (!value_for_kind(token, eng::statics().kind(name), value, error)) return error;
    std::string err = eng::statics().write(name, value);
    if (!err.empty()) return "cannot set " + name + " (" + eng::statics().kind(name) + "): " + err;
    return {};
  };
  if (r.running()) return write();
  // Before the launch: check it now when the static is known (the launch resets it), and
  // apply it again right after the launch's reset.
  if (eng::statics().has(name))
    if (std::string err = write(); !err.empty()) return err;
  // A static not known yet is not an error at this point; the lookup is repeated during the
  // launch, and a name still unknown then fails there.
  r.add_setup([write](eng::Engine&) { return write(); });
  return {};
}

std::string run_launch(ScenarioRunner& r, const Args& a) {
  const std::string scene = a.empty() ? GameSession::kOpeningScene : a[0].text;
  return r.launch(scene);
}

std::string run_load(ScenarioRunner& r, const Args& a) {
  const std::string& scene = a[0].text;
  eng::Engine& e = r.engine();
  // Tested here so that a wrong name fails on this line of the script, and not a frame later when
  // the load is carried out.
  if (!e.scene_source() || !e.scene_source()->has_scene(scene)) return "there is no scene " + in_quotes(scene);
  e.load_scene(scene);
  return {};
}

// Goes through what would stop a click, in order: the object, its activity, its button, the
// button's enabled state and its interactable field. Only then is `press` called through the class
// info. The order decides which reason is reported when several apply.
std::string run_click(ScenarioRunner& r, const Args& a) {
  std::string error;
  if (!family_available(kButtonFamily, error)) return error;
  eng::Object* o = object_of(r, a[0], error);
  if (!o) return "cannot click " + a[0].text + ": " + error;
  if (!o->active()) return "cannot click " + a[0].text + ": the object is inactive";
  eng::Component* button = component_of(*o, kButtonFamily);
  if (!button) return "cannot click " + a[0].text + ": the object has no button";
  if (!button->enabled()) return "cannot click " + a[0].text + ": its button is disabled";
  Json interactable;
  // Only a field that reads as false blocks the click. If the field cannot be read or is not a
  // boolean, the button counts as interactable and the text left in `error` is ignored.
  if (read_component_field(*button, "interactable", interactable, error) && interactable.is_boolean() &&
      !interactable.get<bool>())
    return "cannot click " + a[0].text + ": its button is not interactable";
  // A button class without `press` is reported as an unavailable subsystem, to set it apart from a
  // click that the game refused.
  const eng::MethodInfo* press = button->class_info().method("press");
  if (!press) return not_available("ui", button->class_info().name() + " has no press method");
  std::string err = press->call(*button, "");
  return err.empty() ? std::string() : "cannot click " + a[0].text + ": " + err;
}

std::string run_call(ScenarioRunner& r, const Args& a) {
  std::string error;
  eng::Object* o = object_of(r, a[0], error);
  if (!o) return "cannot call " + a[1].text + ": " + error;
  // Passing nullopt keeps a call without an argument apart from one whose argument is an empty
  // string.
  return eng::call_by_name(*o, a[1].text, a.size() > 2 ? std::optional<std::string_view>(a[2].text) : std::nullopt,
                           "scenario call");
}

std::string run_activate(ScenarioRunner& r, const Args& a) {
  std::string error;
  eng::Object* o = object_of(r, a[0], error);
  if (!o) return "cannot activate " + a[0].text + ": " + error;
  // The dereference relies on kYesNo having accepted the word when the line was checked.
  o->set_active(*parse_yes_no(a[1].text));
  return {};
}

std::string run_remove(ScenarioRunner& r, const Args& a) {
  std::string error;
  eng::Object* o = object_of(r, a[0], error);
  if (!o) return "cannot remove " + a[0].text + ": " + error;
  // The object is still there when the command returns; it goes at the end of the frame, so a
  // later command on the same frame may still find it.
  r.engine().remove(o);
  return {};
}

std::string run_remove_tagged(ScenarioRunner& r, const Args& a) {
  std::vector<eng::Object*> list = r.engine().find_all_tagged(a[0].text);
  size_t n = list.size();
  // N is a ceiling: with 3 tagged objects, 5 removes all 3 and 1 removes the first found. Finding
  // none is not an error; the log line then says 0.
  if (a.size() > 1) n = std::min(n, static_cast<size_t>(*parse_integer(a[1].text)));
  for (size_t i = 0; i < n; ++i) r.engine().remove(list[i]);
  eng::log_info("scenario: removing " + std::to_string(n) + " object(s) tagged " + a[0].text);
  return {};
}

std::string run_set(ScenarioRunner& r, const Args& a) {
  std::string error;
  // The target is dereferenced below without a test, because the syntax check for `set` has
  // already parsed it as a field target.
  auto target = parse_target(a[0].text, error);
  FieldTarget f;
  if (!find_field(r.engine(), *target, f, error)) return "cannot set " + a[0].text + ": " + error;
  Json value;
  std::string kind = f.field->kind;
  // With an index the value is a single element, so the kind loses its prefix of 8 characters:
  // `list of boolean` becomes `boolean`, and a bare yes is then understood.
  if (target->index && kind.rfind("list of ", 0) == 0) kind = kind.substr(8);
  if (!value_for_kind(a[1], kind, value, error)) return "cannot set " + a[0].text + ": " + error;
  return write_field(r.engine(), f, value);
}

std::string check_teleport(const Args& a) {
  // A bare `at` in second place selects the form with a second object. A quoted one falls to the
  // coordinate form, and run_teleport() must make the same distinction.
  if (a.size() >= 2 && a[1].text == "at" && !a[1].quoted) {
    // An offset is given whole or not at all: 3 arguments without it, 6 with all of DX DY DZ.
    if (a.size() != 3 && a.size() != 6)
      return "takes TARGET at TARGET2 with an optional offset DX DY DZ (write: teleport TARGET at TARGET2 [DX DY DZ])";
    for (size_t i = 3; i < a.size(); ++i)
      if (auto e = syntax::number(a[i], "the offset"); !e.empty()) return e;
    if (auto e = syntax::target(a[2]); !e.empty()) return e;
    return syntax::target(a[0]);
  }
  if (auto e = syntax::arity(a, 4, 4, "teleport TARGET X Y Z or teleport TARGET at TARGET2 [DX DY DZ]"); !e.empty())
    return e;
  for (size_t i = 1; i < 4; ++i)
    if (auto e = syntax::number(a[i], "the position"); !e.empty()) return e;
  return syntax::target(a[0]);
}

std::string run_teleport(ScenarioRunner& r, const Args& a) {
  std::string error;
  eng::Object* o = object_of(r, a[0], error);
  if (!o) return "cannot teleport " + a[0].text + ": " + error;
  // Starts at the origin so that one loop serves both forms: plain coordinates are added to zero,
  // an offset to the other object's position.
  glm::vec3 to(0.0f);
  size_t first = 1;
  if (a[1].text == "at" && !a[1].quoted) {
    eng::Object* there = object_of(r, a[2], error);
    if (!there) return "cannot teleport to " + a[2].text + ": " + error;
    to = there->transform().position();
    first = 3;
  }
  // `first` maps arguments to axes. For `teleport A at B 0 2 0` with B at 1,1,1, i runs from 3 to
  // 5 and the result is 1,3,1. Without an offset the loop does not run and A lands exactly on B.
  for (size_t i = first; i < a.size(); ++i) to[static_cast<int>(i - first)] += static_cast<float>(*parse_number(a[i].text));
  o->transform().set_position(to);
  return {};
}

std::string run_dump(ScenarioRunner& r, const Args& a) {
  // Without a target the whole scene is printed; this has to return before a[0] is read.
  if (a.empty()) {
    dump_scene(r.out(), r.engine());
    return {};
  }
  std::string error;
  eng::Object* o = object_of(r, a[0], error);
  if (!o) return "cannot dump " + a[0].text + ": " + error;
  dump_object(r.out(), *o);
  return {};
}

const auto kTarget = [](const Token& t) { return syntax::target(t); };
// These words have to stay within what parse_yes_no() reads, since run_activate() dereferences its
// result untested.
const auto kYesNo = [](const Token& t) { return syntax::one_of(t, {"yes", "no", "true", "false"}, "the state"); };

// The seed, the saved keys, statics and the testing keys.
void add_set_up_commands(ScenarioCommands& t) {
  t.begin_group("set-up (before `launch`, or at once later)");
  t.add({"seed", "seed N", "the seed of the one random source (at once on a running game)", false,
         shape(1, 1, "seed N", {[](const Token& k) { return syntax::integer(k, "the seed"); }}),
         [](ScenarioRunner& r, const Args& a) {
           const auto seed = static_cast<uint64_t>(*parse_integer(a[0].text));
           // The runner keeps the seed, and a running engine has its own random source that must
           // be reseeded separately.
           r.set_seed(seed);
           if (r.running()) r.engine().random().seed(seed);
           return std::string();
         }});
  t.add({"pref", "pref int KEY V | pref str KEY \"V\" | pref delete KEY | pref clear",
         "write, delete or clear saved keys", false, check_pref, run_pref});
  t.add({"static", "static Class.field VALUE", "set a process-wide static field", false,
         shape(2, 2, "static Class.field VALUE",
               {[](const Token& k) { return syntax::static_name(k); }, [](const Token& k) { return syntax::value(k); }}),
         run_static});
  // A recording of a game without the testing keys replays without them: its D strafes.
  t.add({"devkeys", "devkeys on|off", "the menu's testing keys G and D (on unless a recording says off)", false,
         shape(1, 1, "devkeys on|off", {[](const Token& k) { return syntax::one_of(k, {"on", "off"}, "the testing keys"); }}),
         [](ScenarioRunner& r, const Args& a) {
           r.set_developer_keys(a[0].text == "on");
           return std::string();
         }});
}

// Starting the game (again), scene loads, pause and resume.
void add_application_commands(ScenarioCommands& t) {
  t.begin_group("application");
  // `launch` while the game runs starts it again, as `relaunch` does.
  t.add({"launch", "launch [SCENE]", "start the game (on \"Menu\" unless SCENE); implicit before the first command that needs it",
         false, shape(0, 1, "launch [SCENE]"), run_launch});
  // Shares run_launch() with `launch`, so without SCENE it starts on the opening scene and not on
  // the one being played.
  t.add({"relaunch", "relaunch [SCENE]", "quit and start again on the same data folder (statics reset)", false,
         shape(0, 1, "relaunch [SCENE]"), run_launch});
  // Asks for a scene load as game code does: it takes effect at the start of the next frame.
  t.add({"load", "load SCENE", "load a scene as the game does (it takes effect next frame)", true,
         shape(1, 1, "load SCENE"), run_load});
  t.add({"pause", "pause", "the application's pause report", true, shape(0, 0, "pause"),
         [](ScenarioRunner& r, const Args&) {
           r.engine().report_pause(true);
           return std::string();
         }});
  t.add({"resume", "resume", "the application's resume report", true, shape(0, 0, "resume"),
         [](ScenarioRunner& r, const Args&) {
           r.engine().report_pause(false);
           return std::string();
         }});
}

// Playing frames.
void add_time_commands(ScenarioCommands& t) {
  t.begin_group("time (a frame is 1/60 s of unscaled time)");
  t.add({"frames", "frames N", "play N frames (0 to 60000000)", true,
         shape(1, 1, "frames N", {[](const Token& k) { return syntax::integer(k, "the frame count", 0, kMaxFrames); }}),
         [](ScenarioRunner& r, const Args& a) {
           // The syntax check caps the count at kMaxFrames, so the cast to int cannot overflow.
           r.step_frames(static_cast<int>(*parse_integer(a[0].text)));
           return std::string();
         }});
  t.add({"wait", "wait SECONDS", "play the frames that cover SECONDS (0 to 1000000)", true,
         shape(1, 1, "wait SECONDS", {[](const Token& k) { return syntax::duration(k, "the time"); }}),
         [](ScenarioRunner& r, const Args& a) {
           r.step_frames(ScenarioRunner::frames_for(*parse_number(a[0].text)));
           return std::string();
         }});
}

// Blocks played several times.
void add_repeating_commands(ScenarioCommands& t) {
  t.begin_group("repeating");
  // Reading the script unrolls each block (scenario_script.h); these lines never play themselves.
  const CommandAction read_only = [](ScenarioRunner&, const Args&) { return std::string(); };
  // The block marker is what the script reader acts on. The null before it fills the slot for a
  // preparation step, which `repeat` does not need.
  t.add({"repeat", "repeat N", "play the commands up to the matching `end` N times (1 to 10000; blocks nest)", false,
         shape(1, 1, "repeat N", {[](const Token& k) { return syntax::integer(k, "the count", 1, kMaxRepeat); }}),
         read_only, nullptr, Block::opens});
  t.add({"end", "end", "close the block of the nearest open `repeat`", false, shape(0, 0, "end"), read_only, nullptr,
         Block::closes});
}

// What a player or the game code does to objects.
void add_acting_commands(ScenarioCommands& t) {
  t.begin_group("acting (at once, between two frames, as a UI event does)");
  t.add({"click", "click TARGET", "press the button on the object (active and interactable)", true,
         shape(1, 1, "click TARGET", {kTarget}), run_click});
  t.add({"call", "call TARGET METHOD [ARG]", "call a public method of the object's behaviours, as a button binding does",
         true, shape(2, 3, "call TARGET METHOD [ARG]", {kTarget}), run_call});
  t.add({"activate", "activate TARGET yes|no", "set the object active or inactive", true,
         shape(2, 2, "activate TARGET yes|no", {kTarget, kYesNo}), run_activate});
  t.add({"remove", "remove TARGET", "remove the object at the end of the frame", true,
         shape(1, 1, "remove TARGET", {kTarget}), run_remove});
  // The null entry holds the tag's place, so that the count check falls on the second argument.
  t.add({"remove-tagged", "remove-tagged TAG [N]", "remove every active object with the tag, or the first N", true,
         shape(1, 2, "remove-tagged TAG [N]", {nullptr, [](const Token& k) { return syntax::integer(k, "the count"); }}),
         run_remove_tagged});
  t.add({"set", "set @Class.field[[K]] VALUE", "write a declared field of a behaviour (or element K of it)", true,
         shape(2, 2, "set @Class.field VALUE",
               {[](const Token& k) { return syntax::field_target(k); }, [](const Token& k) { return syntax::value(k); }}),
         run_set});
  t.add({"teleport", "teleport TARGET X Y Z | teleport TARGET at TARGET2 [DX DY DZ]",
         "move the object to a point, or to another object's position plus an offset", true, check_teleport,
         run_teleport});
}

// What the script prints.
void add_inspecting_commands(ScenarioCommands& t) {
  t.begin_group("inspecting");
  t.add({"dump", "dump [TARGET]", "print the object tree (or the object's) with components and field values", true,
         shape(0, 1, "dump [TARGET]", {kTarget}), run_dump});
}

}  // namespace

// Each helper opens its group before adding to it. A command added directly at the end of this
// function would land under the last group opened, `inspecting`.
void add_core_commands(ScenarioCommands& t) {
  add_set_up_commands(t);
  add_application_commands(t);
  add_time_commands(t);
  add_repeating_commands(t);
  add_acting_commands(t);
  add_inspecting_commands(t);
}

}  // namespace app
