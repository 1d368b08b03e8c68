/*
 * Answers two script expectations about decals by resolving the target to an object and comparing
 * its paint with what the script wrote. Both return at once with the lookup's failed verdict if
 * there is no object. A mismatch fails with the value found.
 */
#include "scenario/commands/paint_commands.h"

#include "scenario/scenario_runner.h"
#include "scenario/script_target.h"
#include "scenario/script_values.h"
#include "scenario/target_lookup.h"
#include "platform/decal_kit/decal_kit.h"
#include "platform/decal_kit/painted_textures.h"

namespace app {

namespace {

// Writes the verdict only on failure, with the error of the step that failed; a target that does
// not parse is not looked up.
eng::Object* object_of(ScenarioRunner& r, const Token& token, Verdict& verdict) {
  std::string error;
  auto target = parse_target(token.text, error);
  eng::Object* o = target ? find_object(r.engine(), *target, error) : nullptr;
  if (!o) verdict = Verdict::fail(error);
  return o;
}

}  // namespace

void provide_paint_commands(ScenarioCommands& t) {
  t.provide_known_expectation("painted", [](ScenarioRunner& r, const Args& a) {
    Verdict v;
    eng::Object* o = object_of(r, a[0], v);
    if (!o) return v;
    const bool painted = eng::carries_paint(*o);
    return painted == *parse_yes_no(a[1].text) ? Verdict::pass() : Verdict::fail(painted ? "yes" : "no");
  });
  t.provide_known_expectation("paint", [](ScenarioRunner& r, const Args& a) {
    Verdict v;
    eng::Object* o = object_of(r, a[0], v);
    if (!o) return v;
    const eng::PaintedTextures* p = o->get<eng::PaintedTextures>();
    // An object without PaintedTextures and one without a last colour share the failure below.
    const std::optional<glm::vec4> c = p ? p->last_decal_color() : std::nullopt;
    if (!c) return Verdict::fail("no decal on \"" + o->path() + "\"");
    const Json found = Json::array({c->r, c->g, c->b, c->a});
    // Joined so the colour is compared whole: 1 0 0 1 becomes 1,0,0,1.
    const Token written{a[1].text + "," + a[2].text + "," + a[3].text + "," + a[4].text, false};
    return values_match(found, written) ? Verdict::pass() : Verdict::fail(format_value(found));
  });
}

}  // namespace app
