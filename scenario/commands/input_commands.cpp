/*
 * Turns the script's key, mouse, touch and wheel lines into calls on the launch's eng::Input. Each
 * handler looks the service up when the line runs, gives up with a message if there is none, then
 * converts its arguments and feeds the device. An empty string means the line succeeded; other
 * text is its error. The handlers dereference parsed arguments without testing them, so they
 * depend on the line's argument check having passed first.
 */
#include "scenario/commands/input_commands.h"

#include "scenario/scenario_runner.h"
#include "scenario/script_values.h"
#include "platform/input/input.h"
#include "platform/input/keys.h"

namespace app {

namespace {

eng::Input* input_of(ScenarioRunner& r) { return r.engine().service<eng::Input>(); }

const char* kNoInput = "this launch has no input service";

// Returns the first complaint, or an empty string for a good line. Arity comes first because the
// later steps index the arguments.
std::string check_key(const Args& a) {
  if (auto e = syntax::arity(a, 1, 2, "key KEY [down|up]"); !e.empty()) return e;
  if (a.size() == 2)
    if (auto e = syntax::one_of(a[1], {"down", "up"}, "the key's change"); !e.empty()) return e;
  // The handler repeats this lookup and dereferences it untested, so both must go on using the
  // same function.
  if (eng::key_from_name(a[0].text)) return {};
  return "unknown key " + echo(a[0]) +
         " (keys: A-Z, Num0-Num9, Space, Escape, Back, Return, Tab, UpArrow, DownArrow, LeftArrow, RightArrow, "
         "LeftShift, LeftControl)";
}

}  // namespace

void provide_input_commands(ScenarioCommands& t) {
  // An entry already in the table lends its usage and summary to the new one, which adds
  // check_key; without one, the usage is spelled out here and the summary stays empty.
  const CommandEntry* key = t.command("key");
  t.add(CommandEntry{"key", key ? key->usage : "key KEY [down|up]", key ? key->summary : "", true, check_key, [](ScenarioRunner& r, const Args& a) {
                      eng::Input* input = input_of(r);
                      if (!input) return not_available("input", kNoInput);
                      const eng::Key k = *eng::key_from_name(a[0].text);
                      if (a.size() == 2) {  // held down, or let go, until told otherwise
                        input->set_key(k, a[1].text == "down");
                        return std::string();
                      }
                      input->set_key(k, true);
                      // Down for one frame: released once the next frame has felt it (a
                      // relaunch before that frame drops the release with the old launch).
                      r.after_next_frame([input, k] { input->set_key(k, false); });
                      return std::string();
                    }});
  t.provide_known("mouse", [](ScenarioRunner& r, const Args& a) {
    eng::Input* input = input_of(r);
    if (!input) return not_available("input", kNoInput);
    if (a[0].text == "at") {
      // Passed on as written: unlike touch, there is no scaling from the reference canvas.
      input->set_mouse_position({static_cast<float>(*parse_number(a[1].text)), static_cast<float>(*parse_number(a[2].text))});
      return std::string();
    }
    // Any word other than left and right becomes button 2, so unknown names have to be turned away
    // before this point.
    const int button = a[0].text == "left" ? 0 : a[0].text == "right" ? 1 : 2;
    input->set_mouse_button(button, a[1].text == "down");
    return std::string();
  });
  t.provide_known("touch", [](ScenarioRunner& r, const Args& a) -> std::string {
    eng::Input* input = input_of(r);
    if (!input) return not_available("input", kNoInput);
    const int id = static_cast<int>(*parse_integer(a[0].text));
    // X Y on the 1280x720 reference canvas (origin lower-left, y up), scaled to the screen;
    // with "pixels", screen pixels as they are (a recording of a window of another size).
    const bool pixels = a.size() == 5;
    // On a 1920x1080 screen, 640 360 becomes 640 * 1920 / 1280 = 960 and 360 * 1080 / 720 = 540.
    const glm::vec2 at = pixels ? glm::vec2(static_cast<float>(*parse_number(a[1].text)), static_cast<float>(*parse_number(a[2].text))) : glm::vec2(static_cast<float>(*parse_number(a[1].text)) * static_cast<float>(input->screen_width()) /
                           static_cast<float>(eng::Input::kDefaultScreenWidth),
                       static_cast<float>(*parse_number(a[2].text)) * static_cast<float>(input->screen_height()) /
                           static_cast<float>(eng::Input::kDefaultScreenHeight));
    const std::string& change = a[3].text;
    // A finger has to be down before it can move or lift, and cannot go down twice; testing this
    // first gives the script a precise message instead of the general refusal below.
    const bool was_down = input->finger_fed_down(id);
    if (change == "down" && was_down) return "finger " + a[0].text + " is already down";
    if (change != "down" && !was_down) return "finger " + a[0].text + " is not down";
    // Whatever is neither down nor move is treated as up.
    const bool fed = change == "down" ? input->finger_down(id, at)
                     : change == "move" ? input->finger_move(id, at)
                                        : input->finger_up(id, at);
    return fed ? std::string() : "finger " + a[0].text + " refused (see the log)";
  });
  t.provide_known("wheel", [](ScenarioRunner& r, const Args& a) {
    eng::Input* input = input_of(r);
    if (!input) return not_available("input", kNoInput);
    input->add_wheel(static_cast<float>(*parse_number(a[0].text)));
    return std::string();
  });
}

}  // namespace app
