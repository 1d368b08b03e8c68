// The commands of subsystems that come from their own libraries: hardware input, the touch
// controls, the shooter kit and the advert services. Their syntax is part of the language and
// is checked here; what they do is supplied by the library's module (modules.cpp), and until
// then each fails with "not available: SUBSYSTEM".

#include "scenario/commands/command_groups.h"
#include "scenario/scenario_runner.h"
#include "scenario/script_values.h"
#include "platform/input/input.h"

namespace app {

namespace {

using syntax::shape;

// Registers a command whose action only reports that its subsystem is absent.
// ScenarioCommands::provide later swaps just the action, so the usage, the group and the syntax
// check given here stay in force once a library supplies it.
void add_missing(ScenarioCommands& t, std::string name, std::string usage, std::string summary, bool needs_game,
                 SyntaxCheck check, std::string subsystem) {
  // Built before the name is moved into the entry; after the move the parameter can no longer be
  // relied on to hold the text.
  std::string why = "no library of this build provides \"" + name + "\"";
  t.add(CommandEntry{std::move(name), std::move(usage), std::move(summary), needs_game, std::move(check),
                    unavailable_command(std::move(subsystem), std::move(why))});
}

// Picks the rule by the first word, since the advert services take different words and counts. An
// empty result means the line is well formed, otherwise it is the message: `ads banner loads`
// passes, while `ads banner close` gives "the banner setting must be loads|fails, found ...".
std::string check_ads(const Args& a) {
  const char* usage =
      "ads video ready|unready|hold, ads video result|finish Finished|Skipped|Failed, "
      "ads interstitial loads|fails|close, ads crosspromo close, ads banner loads|fails";
  // Has to come before the first read of a[0], which does not exist for a bare `ads`.
  if (a.empty()) return std::string("needs a form (write: ") + usage + ")";
  const std::string& what = a[0].text;
  if (what == "video") {
    // The number of arguments tells the video forms apart: two set a state (`video hold`), three
    // name an outcome (`video finish Skipped`). A word too many after a state, as in `video ready
    // now`, falls through to the general message below.
    if (a.size() == 2) return syntax::one_of(a[1], {"ready", "unready", "hold"}, "the video state");
    if (a.size() == 3 && (a[1].text == "result" || a[1].text == "finish"))
      return syntax::one_of(a[2], {"Finished", "Skipped", "Failed"}, "the video result");
    return std::string("write: ads video ready|unready|hold or ads video result|finish Finished|Skipped|Failed");
  }
  if (what == "interstitial") {
    // The count is checked before a[1] is read, so `ads interstitial` alone is refused with its
    // usage instead of reading past the end.
    if (auto e = syntax::arity(a, 2, 2, "ads interstitial loads|fails|close"); !e.empty()) return e;
    return syntax::one_of(a[1], {"loads", "fails", "close"}, "the interstitial setting");
  }
  if (what == "crosspromo") {
    if (auto e = syntax::arity(a, 2, 2, "ads crosspromo close"); !e.empty()) return e;
    return syntax::one_of(a[1], {"close"}, "the cross-promotion action");
  }
  if (what == "banner") {
    if (auto e = syntax::arity(a, 2, 2, "ads banner loads|fails"); !e.empty()) return e;
    return syntax::one_of(a[1], {"loads", "fails"}, "the banner setting");
  }
  return "unknown advert service " + echo(a[0]) + " (write: " + usage + ")";
}

// One argument can only be `off` and two are a position, so `joystick 0.5` is refused as a wrong
// word. The length of the position is not limited here; the action shortens it to 1.
std::string check_joystick(const Args& a) {
  if (a.size() == 1) return syntax::one_of(a[0], {"off"}, "the joystick");
  // The one-argument case has already returned, so only two arguments get past this line and both
  // a[0] and a[1] exist below.
  if (auto e = syntax::arity(a, 1, 2, "joystick X Y or joystick off"); !e.empty()) return e;
  if (auto e = syntax::number(a[0], "X"); !e.empty()) return e;
  return syntax::number(a[1], "Y");
}

// Stops at the first failure, in the order count, unit, finger, position, change, so a line with
// several mistakes gives one message.
std::string check_touch(const Args& a) {
  if (auto e = syntax::arity(a, 4, 5, "touch ID X Y down|move|up [pixels]"); !e.empty()) return e;
  // The unit is optional: with four arguments there is no a[4] to look at.
  if (a.size() == 5)
    if (auto e = syntax::one_of(a[4], {"pixels"}, "the unit"); !e.empty()) return e;
  if (auto e = syntax::integer(a[0], "the finger id"); !e.empty()) return e;
  // The dereference relies on syntax::integer having just accepted the same text. The limit is
  // exclusive: if kMaxFingers is 10, finger 9 passes and 10 is refused.
  if (*parse_integer(a[0].text) >= eng::Input::kMaxFingers)
    return "the finger id is 0 to " + std::to_string(eng::Input::kMaxFingers - 1) + ", found " + echo(a[0]);
  if (auto e = syntax::number(a[1], "X"); !e.empty()) return e;
  if (auto e = syntax::number(a[2], "Y"); !e.empty()) return e;
  return syntax::one_of(a[3], {"down", "move", "up"}, "the finger's change");
}

// Two forms share the command and the first word decides between them: `mouse at 640 360` takes
// two numbers, `mouse left down` two fixed words.
std::string check_mouse(const Args& a) {
  // Only a bare `at` chooses the pointer form; a quoted one goes on to the button form below and
  // is refused there.
  if (!a.empty() && !a[0].quoted && a[0].text == "at") {
    if (auto e = syntax::arity(a, 3, 3, "mouse at X Y"); !e.empty()) return e;
    if (auto e = syntax::number(a[1], "X"); !e.empty()) return e;
    return syntax::number(a[2], "Y");
  }
  if (auto e = syntax::arity(a, 2, 2, "mouse left|middle|right down|up or mouse at X Y"); !e.empty()) return e;
  if (auto e = syntax::one_of(a[0], {"left", "middle", "right"}, "the mouse button"); !e.empty()) return e;
  return syntax::one_of(a[1], {"down", "up"}, "the button state");
}

// These bring the syntax checks into the one-token form that shape takes, so its lists can name
// them.
const auto kTarget = [](const Token& t) { return syntax::target(t); };
const auto kYesNo = [](const Token& t) { return syntax::one_of(t, {"yes", "no", "true", "false"}, "the state"); };
const auto kNumber = [](const Token& t) { return syntax::number(t, "the value"); };

}  // namespace

// Has to run before functions such as provide_touch_commands and provide_shooter_commands, because
// provide_known checks that the name is already in the table. The position of each begin_group
// call matters too: a new entry takes the group that is current when it is added.
void add_subsystem_commands(ScenarioCommands& t) {
  // The shooter kit acts on the game as the other acting commands do.
  t.begin_group("acting (at once, between two frames, as a UI event does)");
  // Checks are matched to arguments by position: first the target must parse, then the amount must
  // be a number, which lets the action convert it without testing again.
  add_missing(t, "damage", "damage TARGET AMOUNT",
              "damage through the shooter kit: the player, or anything with a damage receiver on it or above it", true,
              shape(2, 2, "damage TARGET AMOUNT", {kTarget, [](const Token& k) { return syntax::number(k, "the amount"); }}),
              "shooter kit");
  add_missing(t, "aim", "aim TARGET", "turn the player's view to the centre of the object's collider", true,
              shape(1, 1, "aim TARGET", {kTarget}), "shooter kit");
  // The tag has no check of its own, so any single word passes; a tag that no object carries is
  // left to the action.
  add_missing(t, "aim-clear", "aim-clear TAG",
              "turn the view to the nearest object with the tag the camera sees with nothing between (none: it stays)",
              true, shape(1, 1, "aim-clear TAG"), "shooter kit");

  // Hardware input, felt from the next frame on.
  t.begin_group("input (felt from the next frame on)");
  add_missing(t, "key", "key KEY [down|up]", "a hardware key (A-Z, Num0-Num9, Space, Escape, Back, Return, Tab, arrows, ...) down for one frame, or held or let go", true,
              shape(1, 1, "key KEY"), "input");
  // A hand-written check is passed because one shape cannot express two forms with different
  // counts.
  add_missing(t, "mouse", "mouse left|middle|right down|up | mouse at X Y",
              "a mouse button, or the pointer at screen pixel X Y (from the lower left)", true, check_mouse, "input");
  add_missing(t, "wheel", "wheel DELTA", "turn the mouse wheel", true,
              shape(1, 1, "wheel DELTA", {[](const Token& k) { return syntax::number(k, "the wheel delta"); }}),
              "input");
  add_missing(t, "touch", "touch ID X Y down|move|up [pixels]",
              "finger ID (0-9) at X Y of the 1280x720 canvas, origin lower left, y up (or screen pixels)", true,
              check_touch, "input");

  // Touch controls.
  add_missing(t, "button", "button NAME down|up",
              "a virtual button held or let go: Fire, Zoom, Jump, Crouch, Sprint, Use, Reload", true,
              shape(2, 2, "button NAME down|up",
                    {nullptr, [](const Token& k) { return syntax::one_of(k, {"down", "up"}, "the button state"); }}),
              "touch controls");
  // Any name passes at this stage; whether such a button exists is settled against VirtualControls
  // when the command runs.
  add_missing(t, "tap", "tap NAME", "a virtual button down for one frame", true, shape(1, 1, "tap NAME"),
              "touch controls");
  // The nullptr leaves the axis name unchecked here. The value is checked, and the action's
  // unguarded parse_number depends on that.
  add_missing(t, "axis", "axis NAME VALUE",
              "a virtual axis held at VALUE: Horizontal, Vertical, \"Mouse X\", \"Mouse Y\", \"Mouse Scroll Wheel\"",
              true, shape(2, 2, "axis NAME VALUE", {nullptr, [](const Token& k) { return syntax::number(k, "the value"); }}),
              "touch controls");
  add_missing(t, "joystick", "joystick X Y | joystick off", "the on-screen stick held at X Y (each -1 to 1), or let go",
              true, check_joystick, "touch controls");
  // Since one_of admits just these two words, the action can compare with `on` and take the rest
  // as off.
  add_missing(t, "trackpad", "trackpad on|off", "a finger resting on the look area, or lifted", true,
              shape(1, 1, "trackpad on|off", {[](const Token& k) { return syntax::one_of(k, {"on", "off"}, "the track-pad"); }}),
              "touch controls");
  // Separate checks let the message name the direction at fault: `mouse-look 10 x` complains about
  // the pixels up.
  add_missing(t, "mouse-look", "mouse-look DX DY",
              "the captured mouse pointer moves DX DY pixels (right and up): the view turns as the window's mouse turns it",
              true,
              shape(2, 2, "mouse-look DX DY", {[](const Token& k) { return syntax::number(k, "the pixels right"); },
                                              [](const Token& k) { return syntax::number(k, "the pixels up"); }}),
              "touch controls");

  // Advert services: settings hold from before the launch on.
  t.begin_group("adverts (settings hold from before the launch on)");
  // The needs_game flag is false here, unlike for the commands above, so that a script can set up
  // the services while no game is running yet.
  add_missing(t, "ads",
              "ads video ready|unready|hold | ads video result|finish Finished|Skipped|Failed | "
              "ads interstitial loads|fails|close | ads crosspromo close | ads banner loads|fails",
              "the simulated advert services; what a player does to an advert (hold: a video waits for finish)",
              false, check_ads, "advert services");

  // The decal kit: what paint the objects carry.
  t.add(ExpectationEntry{"painted", "painted TARGET yes|no", "the object or a child carries paint a restore has not taken back",
                        shape(2, 2, "painted TARGET yes|no", {kTarget, kYesNo}),
                        unavailable_expectation("decal kit", "no library of this build provides \"expect painted\"")});
  // The evaluation given here answers until provide_expectation replaces it; the check stays. The
  // count covers the target and four colour parts, so a colour written without its A is refused.
  t.add(ExpectationEntry{"paint", "paint TARGET R G B A", "the colour of the last decal created on the object",
                        shape(5, 5, "paint TARGET R G B A", {kTarget, kNumber, kNumber, kNumber, kNumber}),
                        unavailable_expectation("decal kit", "no library of this build provides \"expect paint\"")});
  // The call name is not compared with a list, so a misspelt one passes the check. This entry does
  // not collide with the `ads` command, because commands and expectations are kept in separate
  // maps.
  t.add(ExpectationEntry{"ads", "ads NAME N", "the advert services' journal holds N calls of NAME so far (see the README)",
                        shape(2, 2, "ads NAME N",
                              {nullptr, [](const Token& k) { return syntax::integer(k, "the count"); }}),
                        unavailable_expectation("advert services", "no library of this build provides \"expect ads\"")});
}

}  // namespace app
