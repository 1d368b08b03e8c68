/*
 * Adds the commands `frame` and `screen` and the expectation `checksum`, with which a recorded
 * session is played back and compared with the game's present state. A checksum that matches
 * passes at once. One that does not is explained with the parts the recorder wrote beside the
 * script, so that the message can name the first part that differs.
 */
#include "app/replay_commands.h"

#include <fstream>
#include <map>

#include "app/scenario_runner.h"
#include "app/script_values.h"
#include "app/session_recorder.h"
#include "app/state_checksum.h"
#include "platform/input/input.h"
#include "platform/store/store.h"

namespace app {

namespace {

using syntax::shape;

// Upper case is refused because the digits are later compared as text with checksum_hex.
std::string check_hex(const Token& t) {
  if (t.text.size() != 16 || t.text.find_first_not_of("0123456789abcdef") != std::string::npos)
    return "the checksum is 16 lower-case hexadecimal digits, found " + echo(t);
  return {};
}

// The parts the recorder kept for the `count`-th checksum of `script`; empty when the sidecar
// is missing or has no such checksum.
std::vector<ChecksumPart> recorded_parts(const std::string& script, int count) {
  std::ifstream in(SessionRecorder::checksums_file(script));
  std::vector<ChecksumPart> parts;
  // The space after the number keeps checksum 1 from matching the header of checksum 12.
  const std::string header = "checksum " + std::to_string(count) + " ";
  std::string text;
  bool inside = false;
  while (std::getline(in, text)) {
    if (text.starts_with("checksum ")) {
      // The next header ends the wanted block, so the rest of the file is not read.
      if (inside) break;
      inside = text.starts_with(header);
      continue;
    }
    if (!inside) continue;
    // Splitting at the last tab lets a part's name contain tabs itself; a line without one is
    // skipped.
    const size_t tab = text.rfind('\t');
    if (tab == std::string::npos) continue;
    parts.push_back({text.substr(0, tab), std::stoull(text.substr(tab + 1), nullptr, 16)});
  }
  return parts;
}

// What a saved key holds now, for the message.
std::string key_now(ScenarioRunner& r, const std::string& key) {
  const eng::Store& s = r.session().store();
  if (!s.has(key)) return "absent";
  for (const eng::StoreEntry& e : s.entries())
    if (e.key == key) {
      if (const auto* i = std::get_if<std::int32_t>(&e.value)) return std::to_string(*i);
      return spell(Token{std::get<std::string>(e.value), true});
    }
  return "absent";
}

Verdict expect_checksum(ScenarioRunner& r, const Args& a) {
  // Which checksum of the run this is, as the recorder counted them.
  static std::map<const ScenarioRunner*, int> counts;
  // Counted before the comparison, so checks that pass are counted too and the third check is
  // compared with the recorder's third block.
  const int count = ++counts[&r];
  const StateChecksum sum = state_checksum(r.engine());
  const std::string found = checksum_hex(sum.total);
  if (found == a[0].text) return Verdict::pass();
  std::string why = found;
  const std::vector<ChecksumPart> recorded = recorded_parts(r.file(), count);
  if (recorded.empty()) return Verdict::fail(why + " (no recorded parts beside the script to compare)");
  const std::string first = first_difference(recorded, sum.parts);
  why += "; the first difference: " + (first.empty() ? std::string("none of the recorded parts") : first);
  // A part named "key Coins (new)" loses its first 4 characters and its last 6, leaving "Coins" to
  // look up in the store. One marked "(gone)" is not looked up.
  if (first.starts_with("key ")) {
    std::string key = first.substr(4);
    if (key.ends_with(" (new)")) key.resize(key.size() - 6);
    if (!key.ends_with(" (gone)")) why += ", now " + key_now(r, key);
  }
  return Verdict::fail(why);
}

}  // namespace

void add_replay_commands(ScenarioCommands& t) {
  t.add(ExpectationEntry{"checksum", "checksum HEX", shape(1, 1, "checksum HEX", {check_hex}), expect_checksum});
  t.add(CommandEntry{"frame", "frame SECONDS", true,
                     shape(1, 1, "frame SECONDS",
                           {[](const Token& k) { return syntax::duration(k, "the time step"); }}),
                     [](ScenarioRunner& r, const Args& a) {
                       // Plays exactly one frame with the given time step in place of a fixed one,
                       // so uneven frame times can be repeated.
                       r.step_frames(1, static_cast<float>(*parse_number(a[0].text)));
                       return std::string();
                     }});
  // One check serves both width and height, each from 1 to 16384; zero is refused.
  const auto size = [](const Token& k) { return syntax::integer(k, "the size in pixels", 1, 16384); };
  t.add(CommandEntry{"screen", "screen W H", true, shape(2, 2, "screen W H", {size, size}),
                     [](ScenarioRunner& r, const Args& a) -> std::string {
                       eng::Input* input = r.engine().service<eng::Input>();
                       if (!input) return not_available("input", "this launch has no input service");
                       // Later `touch` lines without "pixels" are scaled by this size, so `screen`
                       // has to come before them.
                       input->set_screen_size(static_cast<int>(*parse_integer(a[0].text)),
                                              static_cast<int>(*parse_integer(a[1].text)));
                       return {};
                     }});
}

}  // namespace app
