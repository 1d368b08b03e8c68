// `expect` and `until`, and every expectation form: what the game shows now (scene, time
// scale, saved keys, objects, widgets, fields, statics, tags, the log).

#include <algorithm>
#include <climits>
#include <cstdio>

#include "scenario/commands/command_groups.h"
#include "scenario/component_access.h"
#include "scenario/scenario_runner.h"
#include "scenario/script_target.h"
#include "scenario/script_values.h"
#include "scenario/target_lookup.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/sound_source.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/render/renderer.h"
#include "platform/store/store.h"

namespace app {

namespace {

using syntax::shape;

std::string in_quotes(std::string_view s) { return spell(Token{std::string(s), true}); }

// Uses the path and not the bare name, so that a failure text tells objects with the same name
// apart.
std::string object_name(const eng::Object& o) { return in_quotes(o.path()); }

// The object of a target token, or a failed verdict in `verdict`.
eng::Object* object_or_fail(ScenarioRunner& r, const Token& token, Verdict& verdict) {
  // On failure the result is null and `verdict` holds the reason; on success `verdict` is left
  // untouched. Callers can therefore return their verdict as soon as they see null.
  std::string error;
  auto target = parse_target(token.text, error);
  eng::Object* o = target ? find_object(r.engine(), *target, error) : nullptr;
  if (!o) verdict = Verdict::fail(error);
  return o;
}

// The shared end of most value expectations: values_match() decides, and a failure carries the
// value found, which run_expect() and run_until() put into their message.
Verdict compare(const Json& found, const Token& written) {
  return values_match(found, written) ? Verdict::pass() : Verdict::fail(format_value(found));
}

// ---- syntax ----

const auto kTarget = [](const Token& t) { return syntax::target(t); };
// expect_active(), expect_sounding() and expect_enabled() dereference parse_yes_no() without a
// test, so each word listed here must be one it can read.
const auto kYesNo = [](const Token& t) { return syntax::one_of(t, {"yes", "no", "true", "false"}, "the state"); };
const auto kNumber = [](const Token& t) { return syntax::number(t, "the value"); };
const auto kValue = [](const Token& t) { return syntax::value(t); };

// The number of arguments picks the form: three are a comparison with a bound, two are a value or
// `absent`. expect_pref() parses the numbers again and trusts that they are valid.
std::string check_pref(const Args& a) {
  if (auto e = syntax::arity(a, 2, 3, "pref KEY V|absent, or pref KEY above|below N"); !e.empty()) return e;
  if (a.size() == 3) {
    if (auto e = syntax::one_of(a[1], {"above", "below"}, "the comparison"); !e.empty()) return e;
    // No separate test against INT32_MAX, unlike the plain value below, because expect_pref()
    // compares with the bound as a `long long`.
    return syntax::integer(a[2], "the bound", INT32_MIN);
  }
  // Both need no further check, though they mean different things: a quoted "absent" is a string
  // to compare with, the bare word asks that the key be missing.
  if (a[1].quoted || a[1].text == "absent") return {};
  if (auto e = syntax::integer(a[1], "the value (an integer, a \"string\" or absent)", INT32_MIN); !e.empty())
    return e;
  if (*parse_integer(a[1].text) > INT32_MAX) return "the value " + a[1].text + " does not fit in 32 bits";
  return {};
}

// ---- evaluations ----

Verdict expect_scene(ScenarioRunner& r, const Args& a) {
  const std::string& scene = r.engine().scene_name();
  return scene == a[0].text ? Verdict::pass() : Verdict::fail(in_quotes(scene));
}

Verdict expect_timescale(ScenarioRunner& r, const Args& a) {
  // Wrapping the scale as Json lets it go through the same matching as field values.
  return compare(Json(r.engine().time().scale()), a[0]);
}

Verdict expect_pref(ScenarioRunner& r, const Args& a) {
  const eng::Store& store = r.session().store();
  const std::string& key = a[0].text;
  // Describes the entry as it is stored, with its type, for failure texts. A typed read alone
  // would not show that the key is missing or holds the other type.
  auto stored = [&]() -> std::string {
    for (const eng::StoreEntry& e : store.entries())
      if (e.key == key)
        return e.type == eng::ValueType::integer ? "the integer " + std::to_string(std::get<int32_t>(e.value))
                                                 : "the string " + in_quotes(std::get<std::string>(e.value));
    return "nothing";
  };
  // Tested before the typed reads, since those return a value even for a key that does not exist
  // and could not tell absence from 0.
  if (!a[1].quoted && a[1].text == "absent")
    return store.has(key) ? Verdict::fail(stored()) : Verdict::pass();
  if (a.size() == 3) {
    // An integer key against a bound (an absent key reads 0, as the game reads it).
    const long long got = store.get_int(key), bound = *parse_integer(a[2].text);
    // Strict on both sides: with a bound of 5, a stored 5 is neither above nor below.
    const bool ok = a[1].text == "above" ? got > bound : got < bound;
    return ok ? Verdict::pass() : Verdict::fail(std::to_string(got) + " (the key holds " + stored() + ")");
  }
  // The quotes choose the type to read: `pref KEY "5"` compares strings, `pref KEY 5` compares
  // integers.
  if (a[1].quoted) {
    const std::string got = store.get_string(key);
    return got == a[1].text ? Verdict::pass() : Verdict::fail(in_quotes(got) + " (the key holds " + stored() + ")");
  }
  const int got = store.get_int(key);
  return got == *parse_integer(a[1].text) ? Verdict::pass()
                                           : Verdict::fail(std::to_string(got) + " (the key holds " + stored() + ")");
}

Verdict expect_active(ScenarioRunner& r, const Args& a) {
  const bool want = *parse_yes_no(a[1].text);
  std::string error;
  // Dereferenced below without a test, as kTarget has already accepted the token.
  auto target = parse_target(a[0].text, error);
  // A class or field that does not exist is a mistake, not an inactive object.
  if (target->kind == Target::Kind::Class && !find_class(target->name, error)) return Verdict::fail(error);
  if (target->kind == Target::Kind::ClassField) {
    FieldTarget f;
    if (!find_field(r.engine(), *target, f, error)) return Verdict::fail(error);
  }
  eng::Object* o = find_object(r.engine(), *target, error);
  // An object that is not found counts as not active, so `active X no` passes both for a
  // switched-off object and for none at all.
  const bool active = o && o->active();
  if (active == want) return Verdict::pass();
  if (!o) return Verdict::fail("no (" + error + ")");
  if (active) return Verdict::fail("yes");
  // Climbs to the nearest object that is itself switched off, to name the real cause. If A is off
  // and A/B and A/B/C are on themselves, asking about C stops at A. If C itself is off the loop
  // does not move and the answer is a plain "no".
  const eng::Object* off = o;
  while (off->active_self() && off->parent()) off = off->parent();
  return Verdict::fail(off == o ? "no" : "no (its parent " + object_name(*off) + " is inactive)");
}

// The first component of `family` on the target's object, or a verdict why there is none.
eng::Component* widget_or_fail(ScenarioRunner& r, const Token& token, const ComponentFamily& family,
                               Verdict& verdict) {
  // A family the build lacks gives a `missing` verdict, which ends an `until` at once. An object
  // or component that is not there gives an ordinary failure, which `until` may wait out, because
  // it can still appear.
  std::string unavailable;
  if (!family_available(family, unavailable)) {
    verdict = Verdict::missing(unavailable);
    return nullptr;
  }
  eng::Object* o = object_or_fail(r, token, verdict);
  if (!o) return nullptr;
  eng::Component* c = component_of(*o, family);
  // `verdict` is set only when the component is absent; a caller that receives a component ignores
  // it.
  if (!c) verdict = Verdict::fail("no " + family.what + " on " + object_name(*o));
  return c;
}

Verdict read_and_compare(const eng::Component& c, std::string_view field, const Token& written) {
  Json value;
  std::string error;
  // The component is there but does not offer the field, which waiting cannot change, so this is
  // `missing` and not a failure.
  if (!read_component_field(c, field, value, error)) return Verdict::missing(not_available("ui", error));
  return compare(value, written);
}

Verdict expect_text(ScenarioRunner& r, const Args& a) {
  Verdict v;
  eng::Component* c = widget_or_fail(r, a[0], kTextFamily, v);
  if (!c) return v;
  Json value;
  std::string error;
  if (!read_component_field(*c, "text", value, error)) return Verdict::missing(not_available("ui", error));
  // Compares characters directly and not through compare(), so a label showing 12 matches whether
  // the script writes 12 or "12".
  if (value.is_string() && value.get<std::string>() == a[1].text) return Verdict::pass();
  return Verdict::fail(format_value(value));
}

Verdict expect_sounding(ScenarioRunner& r, const Args& a) {
  Verdict v;
  eng::Component* c = widget_or_fail(r, a[0], kAudioFamily, v);
  if (!c) return v;
  Json value;
  std::string error;
  if (!read_component_field(*c, "playing", value, error)) return Verdict::missing(not_available("audio", error));
  // The wanted state is compared as a boolean, so yes and true in the script mean the same.
  const bool want = *parse_yes_no(a[1].text);
  if (value.is_boolean() && value.get<bool>() == want) return Verdict::pass();
  return Verdict::fail(value.is_boolean() ? (value.get<bool>() ? "yes" : "no") : format_value(value));
}

Verdict expect_fill(ScenarioRunner& r, const Args& a) {
  Verdict v;
  eng::Component* c = widget_or_fail(r, a[0], kImageFamily, v);
  // With no component, `v` already holds the reason.
  return c ? read_and_compare(*c, "fill_amount", a[1]) : v;
}

Verdict expect_scale(ScenarioRunner& r, const Args& a) {
  Verdict v;
  eng::Object* o = object_or_fail(r, a[0], v);
  if (!o) return v;
  const glm::vec3 s = o->transform().local_scale();
  const Json found = Json::array({s.x, s.y, s.z});
  // Joins the three numbers into one unquoted token, the form in which vectors are written: `1 2
  // 1` becomes `1,2,1` and is matched against the array as a whole.
  const Token written{a[1].text + "," + a[2].text + "," + a[3].text, false};
  return compare(found, written);
}

// The loudest the mixer is handed a sound of the object's sound source at (0 when it plays
// nothing): the source's volume with the player's mix levels applied.
Verdict expect_heard(ScenarioRunner& r, const Args& a) {
  Verdict v;
  eng::Object* o = object_or_fail(r, a[0], v);
  if (!o) return v;
  const auto* audio = r.engine().service<eng::AudioSystem>();
  const auto* source = o->get<eng::SoundSource>();
  // An object without a source fails, whereas one whose source is silent goes on and is heard at
  // 0, because no voice matches it.
  if (!audio || !source) return Verdict::fail("no sound source on " + a[0].text);
  // The mixer plays a voice at its own volume times the player's level for its group.
  float loudest = 0.0f;
  // Takes the loudest voice and not the sum: voices at 0.5 and 0.8 under a level of 0.5 give 0.4,
  // not 0.65.
  for (const eng::Voice& voice : audio->voices())
    if (voice.source == source) loudest = std::max(loudest, voice.volume * audio->mix_levels().of(voice.group));
  return compare(Json(loudest), a[1]);
}

Verdict expect_color(ScenarioRunner& r, const Args& a) {
  std::string un_text, un_image, un_renderer;
  // Each family is asked (none short-circuited), so every reason is filled in.
  const bool text = family_available(kTextFamily, un_text);
  const bool image = family_available(kImageFamily, un_image);
  const bool renderer = family_available(kRendererFamily, un_renderer);
  const bool any = text || image || renderer;
  // Unavailable only if all three families are lacking; one that exists is enough to go on and
  // look at the object.
  if (!any) return Verdict::missing(not_available("ui", "no TextWidget, ImageWidget or Renderer class in this build"));
  Verdict v;
  eng::Object* o = object_or_fail(r, a[0], v);
  if (!o) return v;
  // The order decides when an object has several of these: text before image, image before
  // renderer. The others are then not looked at.
  eng::Component* c = component_of(*o, kTextFamily);
  if (!c) c = component_of(*o, kImageFamily);
  if (!c) c = component_of(*o, kRendererFamily);
  if (!c) return Verdict::fail("no text widget, image widget or renderer on " + object_name(*o));
  const Token written{a[1].text + "," + a[2].text + "," + a[3].text + "," + a[4].text, false};
  return read_and_compare(*c, "color", written);
}

// The kind is either a component word or a class name. The words are tried first, so a behaviour
// class named like one of them cannot be reached through this form.
Verdict expect_enabled(ScenarioRunner& r, const Args& a) {
  const std::string& kind = a[1].text;
  const ComponentFamily* family = family_of_word(kind);
  std::string error;
  const eng::ClassInfo* type = nullptr;
  if (family) {
    if (!family_available(*family, error)) return Verdict::missing(error);
  } else {
    type = find_class(kind, error);
    if (!type) return Verdict::fail(error);
  }
  // From here on exactly one of `family` and `type` is set; the lookup and the message below
  // choose between them by `family`.
  Verdict v;
  eng::Object* o = object_or_fail(r, a[0], v);
  if (!o) return v;
  eng::Component* c = family ? component_of(*o, *family) : component_of(*o, *type);
  if (!c) return Verdict::fail("no " + (family ? family->what : kind) + " on " + object_name(*o));
  const bool want = *parse_yes_no(a[2].text);
  return c->enabled() == want ? Verdict::pass() : Verdict::fail(c->enabled() ? "yes" : "no");
}

Verdict expect_field(ScenarioRunner& r, const Args& a) {
  std::string error;
  auto target = parse_target(a[0].text, error);
  FieldTarget f;
  Json value;
  // The order of the two calls matters: read_field() needs the `f` that find_field() fills in, and
  // is skipped if that fails. Either one leaves its reason in `error`.
  if (!find_field(r.engine(), *target, f, error) || !read_field(f, value, error)) return Verdict::fail(error);
  return compare(value, a[1]);
}

Verdict expect_static(ScenarioRunner&, const Args& a) {
  const std::string& name = a[0].text;
  // Tested first so that a misspelt name gives its own message and not a mismatch of values.
  if (!eng::statics().has(name)) return Verdict::fail("no static field " + name + " in this game");
  return compare(eng::statics().read(name), a[1]);
}

// A number of a behaviour's field (@Class.field...) or of a static (Class.field) from LOW to
// HIGH, both ends included: for values the game draws at random.
Verdict expect_between(ScenarioRunner& r, const Args& a) {
  Json value;
  // The leading `@` chooses between field and static, the same rule that the syntax check of
  // `between` applies.
  if (a[0].text.front() == '@') {
    std::string error;
    auto target = parse_target(a[0].text, error);
    FieldTarget f;
    if (!find_field(r.engine(), *target, f, error) || !read_field(f, value, error)) return Verdict::fail(error);
  } else {
    if (!eng::statics().has(a[0].text)) return Verdict::fail("no static field " + a[0].text + " in this game");
    value = eng::statics().read(a[0].text);
  }
  // Text, booleans and vectors have no place in a range, and get<double>() needs a number.
  if (!value.is_number()) return Verdict::fail(format_value(value) + ", not a number");
  const double v = value.get<double>();
  // The ends are compared exactly, with no tolerance added: with LOW 1 and HIGH 3, both 1 and 3
  // pass.
  return v >= *parse_number(a[1].text) && v <= *parse_number(a[2].text) ? Verdict::pass()
                                                                         : Verdict::fail(format_value(value));
}

Verdict expect_tagged(ScenarioRunner& r, const Args& a) {
  const int n = r.engine().count_tagged(a[0].text);
  return n == *parse_integer(a[1].text) ? Verdict::pass() : Verdict::fail(std::to_string(n));
}

Verdict expect_named(ScenarioRunner& r, const Args& a) {
  // Counted by hand because the search by name can return more than is wanted here: inactive
  // objects and templates do not count.
  int n = 0;
  for (const eng::Object* o : r.engine().find_all_named(a[0].text))
    if (o->active() && !o->is_template()) ++n;
  return n == *parse_integer(a[1].text) ? Verdict::pass() : Verdict::fail(std::to_string(n));
}

// Every two active objects with the tag stand at least D world units apart (one per spawn
// point, say).
Verdict expect_apart(ScenarioRunner& r, const Args& a) {
  const std::vector<eng::Object*> all = r.engine().find_all_tagged(a[0].text);
  const double least = *parse_number(a[1].text);
  // Each pair is measured once, as j starts after i: 3 objects give 3 distances. With no object or
  // just one there is no pair and the expectation passes, so a script that needs them to exist
  // should also check `tagged`.
  for (size_t i = 0; i < all.size(); ++i)
    for (size_t j = i + 1; j < all.size(); ++j) {
      const double d = glm::distance(all[i]->transform().position(), all[j]->transform().position());
      // A pair exactly D apart passes; the first pair that is closer ends the search and is the
      // one named.
      if (d < least)
        return Verdict::fail(in_quotes(all[i]->path()) + " and " + in_quotes(all[j]->path()) + " " +
                             std::to_string(d) + " apart");
    }
  return Verdict::pass();
}

Verdict expect_distance(ScenarioRunner& r, const Args& a) {
  Verdict v;
  eng::Object* from = object_or_fail(r, a[0], v);
  if (!from) return v;
  eng::Object* to = object_or_fail(r, a[1], v);
  if (!to) return v;
  const float d = glm::length(from->transform().position() - to->transform().position());
  const double limit = *parse_number(a[3].text);
  const bool below = a[2].text == "below";
  // Both comparisons are strict, so a distance of exactly D is neither below nor above.
  if (below ? d < limit : d > limit) return Verdict::pass();
  char found[48];
  // The short format gives 2.5 where std::to_string would give 2.500000.
  std::snprintf(found, sizeof found, "%g", static_cast<double>(d));
  return Verdict::fail(found);
}

Verdict expect_visible(ScenarioRunner& r, const Args& a) {
  Verdict v;
  eng::Object* o = object_or_fail(r, a[0], v);
  if (!o) return v;
  const eng::Renderer* renderer = nullptr;
  // Takes the last live renderer, or the first of all if none is live. A live one is preferred
  // because an object may carry several.
  for (const eng::Renderer* each : o->get_all<eng::Renderer>())
    if (!renderer || each->live()) renderer = each;
  if (!renderer) return Verdict::fail(object_name(*o) + " has no renderer");
  const bool seen = renderer->visible_to_some_camera();
  // Has to agree with the words kYesNo lets through; anything but yes or true means no.
  const bool want = a[1].text == "yes" || a[1].text == "true";
  return seen == want ? Verdict::pass() : Verdict::fail(seen ? "visible" : "not visible");
}

Verdict expect_log(ScenarioRunner&, const Args& a) {
  return eng::log().contains(a[0].text) ? Verdict::pass() : Verdict::fail("no such line in the log");
}

Verdict expect_nolog(ScenarioRunner&, const Args& a) {
  // Fetches the line itself and not just a yes or no, so that the failure can quote the offending
  // text.
  if (const std::string* line = eng::log().first_with(a[0].text)) return Verdict::fail("the line " + in_quotes(*line));
  return Verdict::pass();
}

// The log keeps a window of lines; the substrings a script asks about are counted over the
// whole run.
void watch_log_text(const Args& a) {
  // Serves as the preparation step of `log`, `nolog` and `logcount`, and receives the arguments
  // after the kind, so a[0] is the substring. A new expectation that reads the log needs it too,
  // or lines that have left the window would be missed.
  if (!a.empty()) eng::log().watch(a[0].text);
}

Verdict expect_logcount(ScenarioRunner&, const Args& a) {
  const int n = eng::log().count(a[0].text);
  return n == *parse_integer(a[1].text) ? Verdict::pass() : Verdict::fail(std::to_string(n) + " lines");
}

// ---- expect and until ----

std::string check_expectation(const ScenarioCommands& table, const Args& a, std::string_view command) {
  // Here `a` starts with the kind word. `command` only fills in the message, so that `expect` and
  // `until` can share the check.
  if (a.empty()) return "needs an expectation (write: " + std::string(command) + " scene NAME, ...)";
  // A quoted word is not taken as a kind, even if its text matches one.
  const ExpectationEntry* entry = a[0].quoted ? nullptr : table.expectation(a[0].text);
  if (!entry) {
    std::string list;
    for (const std::string& n : table.expectation_names()) list += (list.empty() ? "" : ", ") + n;
    return "unknown expectation " + echo(a[0]) + " (expectations: " + list + ")";
  }
  if (!entry->check) return {};
  // The entry's check sees only what follows the kind, so its a[0] is the first argument of the
  // expectation. The kind is put in front of the error to show which form was meant.
  std::string e = entry->check(Args(a.begin() + 1, a.end()));
  return e.empty() ? e : a[0].text + ": " + e;
}

// `until`'s arguments without a trailing "within SECONDS".
Args strip_within(const Args& a, double& seconds) {
  // Set before the test, so that a caller gets a time limit whether or not the line ends in one.
  seconds = ScenarioRunner::kDefaultWait;
  // Needs three tokens, a kind and the two of the tail. `until scene Menu within 5` yields `scene
  // Menu` and 5 seconds; a quoted "within" remains an argument of the expectation.
  if (a.size() >= 3 && !a[a.size() - 2].quoted && a[a.size() - 2].text == "within") {
    seconds = parse_number(a.back().text).value_or(ScenarioRunner::kDefaultWait);
    return Args(a.begin(), a.end() - 2);
  }
  return a;
}

// Runs the preparation of the expectation that `a` names (a checked line).
void prepare_expectation(const ScenarioCommands& table, const Args& a) {
  if (a.empty()) return;
  const ExpectationEntry* entry = table.expectation(a[0].text);
  // An entry without a preparation step is normal; only those that must observe the game from
  // earlier on have one.
  if (entry && entry->prepare) entry->prepare(Args(a.begin() + 1, a.end()));
}

const auto kCount = [](const Token& t) { return syntax::integer(t, "the count"); };

// What the game is in: the scene, the time scale, the saved keys.
void add_state_expectations(ScenarioCommands& t) {
  t.add(ExpectationEntry{"scene", "scene NAME", "the scene loaded is NAME", shape(1, 1, "scene NAME"), expect_scene});
  t.add(ExpectationEntry{"timescale", "timescale V", "the time scale is V", shape(1, 1, "timescale V", {kNumber}), expect_timescale});
  t.add(ExpectationEntry{"pref", "pref KEY V|absent | pref KEY above|below N", "the saved key read as V's type (an integer or a \"string\"; absent reads 0 or empty), absent, or strictly above or below N", check_pref, expect_pref});
}

// One object and what it shows: active, its text, scale, fill, colour, enabled components.
void add_object_expectations(ScenarioCommands& t) {
  t.add(ExpectationEntry{"active", "active TARGET yes|no", "the object exists and is active in the hierarchy, or not", shape(2, 2, "active TARGET yes|no", {kTarget, kYesNo}),
                        expect_active});
  // Only the target has a check. The text is compared as written, so nothing about it can be wrong
  // in form.
  t.add(ExpectationEntry{"text", "text TARGET \"TEXT\"", "the UI text or 3D text on the object reads TEXT", shape(2, 2, "text TARGET \"TEXT\"", {kTarget}),
                        expect_text});
  t.add(ExpectationEntry{"scale", "scale TARGET X Y Z", "the object's local scale",
                        shape(4, 4, "scale TARGET X Y Z", {kTarget, kNumber, kNumber, kNumber}), expect_scale});
  t.add(ExpectationEntry{"sounding", "sounding TARGET yes|no", "the object's sound source plays its clip or a one-shot, or nothing",
                        shape(2, 2, "sounding TARGET yes|no", {kTarget, kYesNo}), expect_sounding});
  t.add(ExpectationEntry{"heard", "heard TARGET V", "the loudest sound of the object's source is heard at V (its volume times the player's level; 0 silent)",
                        shape(2, 2, "heard TARGET V", {kTarget, kNumber}), expect_heard});
  t.add(ExpectationEntry{"fill", "fill TARGET V", "the fill amount of the object's image", shape(2, 2, "fill TARGET V", {kTarget, kNumber}), expect_fill});
  t.add(ExpectationEntry{"color", "color TARGET R G B A", "the colour of the object's text or image, else its material",
                        shape(5, 5, "color TARGET R G B A", {kTarget, kNumber, kNumber, kNumber, kNumber}),
                        expect_color});
  t.add(ExpectationEntry{
      "enabled", "enabled TARGET image|text|renderer|collider|audio|button|BehaviourClass yes|no", "the object's component of that kind (or behaviour) is enabled, or not",
      shape(3, 3, "enabled TARGET image|text|renderer|collider|audio|button|BehaviourClass yes|no",
            {kTarget,
             [](const Token& k) {
               // Only the shape of the word is judged here. A well-formed name of a class that
               // does not exist passes and is reported by expect_enabled() when the line runs.
               return family_of_word(k.text) || is_identifier(k.text)
                          ? std::string()
                          : "\"" + k.text + "\" is neither a component word nor a class name";
             },
             kYesNo}),
      expect_enabled});
}

// Values the code holds: behaviour fields and process-wide statics.
void add_field_expectations(ScenarioCommands& t) {
  t.add(ExpectationEntry{"field", "field @Class.field V", "a declared field of a behaviour (numbers within 1e-4; vectors as x,y,z)",
                        shape(2, 2, "field @Class.field V",
                              {[](const Token& k) { return syntax::field_target(k); }, kValue}),
                        expect_field});
  t.add(ExpectationEntry{
      "static", "static Class.field V", "a process-wide static field",
      shape(2, 2, "static Class.field V", {[](const Token& k) { return syntax::static_name(k); }, kValue}),
      expect_static});
  t.add(ExpectationEntry{"between", "between @Class.field|Class.field LOW HIGH", "a field's or a static's number from LOW to HIGH, both included (for values drawn at random)",
                        shape(3, 3, "between @Class.field|Class.field LOW HIGH",
                              {[](const Token& k) {
                                 // The test for empty must come first, since front() may not be
                                 // called on an empty string; an empty token goes to static_name()
                                 // for its answer.
                                 return !k.text.empty() && k.text.front() == '@' ? syntax::field_target(k)
                                                                                 : syntax::static_name(k);
                               },
                               kNumber, kNumber}),
                        expect_between});
}

// Objects in the world: how many, how far apart, seen by a camera or not.
void add_world_expectations(ScenarioCommands& t) {
  // The null entry stands for the tag, so that the count check applies to the second argument.
  t.add(ExpectationEntry{"tagged", "tagged TAG N", "N active objects carry the tag",
                        shape(2, 2, "tagged TAG N", {nullptr, kCount}),
                        expect_tagged});
  t.add(ExpectationEntry{"named", "named NAME N", "N active objects have that name",
                        shape(2, 2, "named NAME N", {nullptr, kCount}),
                        expect_named});
  t.add(ExpectationEntry{"apart", "apart TAG D", "the active objects with the tag are pairwise at least D apart",
                        shape(2, 2, "apart TAG D", {nullptr, [](const Token& k) { return syntax::number(k, "the distance"); }}),
                        expect_apart});
  t.add(ExpectationEntry{"distance", "distance TARGET TARGET2 below|above D", "the world distance between the two objects",
                        shape(4, 4, "distance TARGET TARGET2 below|above D",
                              {kTarget, kTarget,
                               [](const Token& k) { return syntax::one_of(k, {"below", "above"}, "the comparison"); },
                               [](const Token& k) { return syntax::number(k, "the distance", true); }}),
                        expect_distance});
  t.add(ExpectationEntry{"visible", "visible TARGET yes|no", "the object's renderer is in some camera's view (by the view frustum), or not", shape(2, 2, "visible TARGET yes|no", {kTarget, kYesNo}),
                        expect_visible});
}

// The lines the game has logged since the run began.
void add_log_expectations(ScenarioCommands& t) {
  t.add(ExpectationEntry{"log", "log \"SUBSTRING\"", "a line of the log holds SUBSTRING (since the run began, relaunches too)", shape(1, 1, "log \"SUBSTRING\""), expect_log, watch_log_text});
  t.add(ExpectationEntry{"nolog", "nolog \"SUBSTRING\"", "no line of the log holds SUBSTRING", shape(1, 1, "nolog \"SUBSTRING\""), expect_nolog,
                         watch_log_text});
  t.add(ExpectationEntry{"logcount", "logcount \"SUBSTRING\" N", "N lines of the log hold SUBSTRING",
                        shape(2, 2, "logcount \"SUBSTRING\" N", {nullptr, kCount}),
                        expect_logcount, watch_log_text});
}

// `expect`: the expectation now; a failure names what was found instead.
std::string run_expect(ScenarioRunner& r, const Args& a) {
  // Used without a null test, because check_expectation() has accepted the line and so the kind is
  // in the table.
  const ExpectationEntry* entry = r.commands().expectation(a[0].text);
  const Args rest(a.begin() + 1, a.end());
  Verdict v = entry->evaluate(r, rest);
  // Recorded before the returns below, so that failed and unavailable expectations are counted as
  // well.
  r.record_expectation(v.passed);
  if (v.passed) return {};
  // The reason stands alone here: nothing was compared, so "expected ..., found ..." would
  // mislead.
  if (v.unavailable) return v.found;
  return "expected " + echo(a) + ", found " + v.found;
}

std::string check_until(const ScenarioCommands& table, const Args& a) {
  // Checks the limit before strip_within() removes it, as that function silently falls back to the
  // default on a number it cannot read. For `until within 5` the tail is too short to strip, and
  // `within` is then reported as an unknown expectation.
  if (a.size() >= 2 && !a[a.size() - 2].quoted && a[a.size() - 2].text == "within")
    if (auto e = syntax::duration(a.back(), "the time limit"); !e.empty()) return e;
  double seconds = 0;
  return check_expectation(table, strip_within(a, seconds), "until");
}

// `until`: frames play one at a time until the expectation holds or the time is up.
std::string run_until(ScenarioRunner& r, const Args& all) {
  double seconds = 0;
  const Args a = strip_within(all, seconds);
  const ExpectationEntry* entry = r.commands().expectation(a[0].text);
  const Args rest(a.begin() + 1, a.end());
  const int limit = ScenarioRunner::frames_for(seconds);
  Verdict v;
  // Evaluates before stepping, so an expectation that already holds plays no frame. With a limit
  // of 3 it is evaluated up to 4 times with 3 frames between, and the state after the last frame
  // still counts.
  for (int played = 0;; ++played) {
    v = entry->evaluate(r, rest);
    if (v.passed || v.unavailable || played >= limit) break;
    r.step_frames(1);
    // Leaves before record_expectation(), so a wait cut short by quitting counts neither as passed
    // nor as failed.
    if (r.quit_requested()) return {};  // the game quit while waiting: the run ends cleanly
  }
  // Recorded once for the whole wait, however many evaluations it took.
  r.record_expectation(v.passed);
  if (v.passed) return {};
  if (v.unavailable) return v.found;
  char within[32];
  std::snprintf(within, sizeof within, "%g", seconds);
  // `a` no longer has the tail, so the limit is written back in; this also shows the default when
  // the script gave none.
  return "expected " + echo(a) + " within " + within + " s, found " + v.found;
}

void add_expect_and_until(ScenarioCommands& t) {
  // `expect` and `until` check their expectation against this table, which cannot move.
  const ScenarioCommands* table = &t;
  t.begin_group("checking");
  t.add(CommandEntry{
      "expect", "expect KIND ...", "check an expectation now (the forms below); the first that fails ends the run", true,
      [table](const Args& a) { return check_expectation(*table, a, "expect"); }, run_expect,
      [table](const Args& a) { prepare_expectation(*table, a); }});
  t.add(CommandEntry{
      "until", "until KIND ... [within SECONDS]",
      "play frames until the expectation holds, failing after SECONDS (default 10, at most 1000000)", true,
      [table](const Args& a) { return check_until(*table, a); }, run_until,
      [table](const Args& all) {
        // The tail comes off first, so that the preparation sees the same arguments run_until()
        // will evaluate; the seconds are not needed here.
        double seconds = 0;
        prepare_expectation(*table, strip_within(all, seconds));
      }});
}

}  // namespace

// `expect` and `until` look up a kind when a line is checked or run, not when they are registered,
// so expectations added to the table later are found too.
void add_expectations(ScenarioCommands& t) {
  add_state_expectations(t);
  add_object_expectations(t);
  add_field_expectations(t);
  add_world_expectations(t);
  add_log_expectations(t);
  add_expect_and_until(t);
}

}  // namespace app
