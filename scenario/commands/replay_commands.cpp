/*
 * Supplies the script lines that replay a recorded session: frame steps, screen size, begin and
 * end markers, and checksums of the state. A checksum line hashes the running engine and compares
 * the result with the written value; only on a mismatch is the file of recorded parts read, to
 * name the first part that differs. The markers do nothing when run, as their order is judged over
 * the whole script by a separate check.
 */
#include "scenario/commands/replay_commands.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>

#include "scenario/scenario_runner.h"
#include "scenario/scenario_script.h"
#include "scenario/script_values.h"
#include "replay/session_recorder.h"
#include "replay/state_checksum.h"
#include "platform/input/input.h"
#include "platform/store/store.h"

namespace app {

namespace {

using syntax::shape;

// Strict about length and case because expect_checksum compares text, not numbers: the same value
// in capitals would count as a difference.
std::string check_hex(const Token& t) {
  if (t.text.size() != 16 || t.text.find_first_not_of("0123456789abcdef") != std::string::npos)
    return "the checksum is 16 lower-case hexadecimal digits, found " + echo(t);
  return {};
}

// What a saved key holds now, for the message.
std::string key_now(ScenarioRunner& r, const std::string& key) {
  const eng::Store& s = r.session().store();
  if (!s.has(key)) return "absent";
  for (const eng::StoreEntry& e : s.entries())
    if (e.key == key) {
      // Whatever is not an int32 is taken to be a string; std::get throws if the entry holds any
      // other type.
      if (const auto* i = std::get_if<std::int32_t>(&e.value)) return std::to_string(*i);
      return spell(Token{std::get<std::string>(e.value), true});
    }
  return "absent";
}

Verdict expect_checksum(ScenarioRunner& r, const Args& a) {
  // Which checksum of the run this is, as the recorder counted them.
  static std::map<const ScenarioRunner*, int> counts;
  // Counted before the comparison so that passing lines advance it too: the third checksum line
  // has to look up block 3 even if the first two matched.
  const int count = ++counts[&r];
  const StateChecksum sum = state_checksum(r.engine());
  const std::string found = checksum_hex(sum.total);
  if (found == a[0].text) return Verdict::pass();
  std::string why = found;
  std::string unreadable;
  const std::filesystem::path sidecar = SessionRecorder::checksums_file(r.file());
  std::ifstream in(sidecar);
  const std::vector<ChecksumPart> recorded = read_recorded_parts(in, count, sidecar.string(), unreadable);
  // From here on the verdict is a failure whatever the recorded parts say; they only add detail to
  // the message.
  if (!unreadable.empty()) return Verdict::fail(why + " (the recorded parts cannot be read: " + unreadable + ")");
  // A file that could not be opened yields no lines and ends up here, as does one without a block
  // for this count.
  if (recorded.empty()) return Verdict::fail(why + " (no recorded parts beside the script to compare)");
  const std::string first = first_difference(recorded, sum.parts);
  why += "; the first difference: " + (first.empty() ? std::string("none of the recorded parts") : first);
  if (first.starts_with("key ")) {
    // For "key coins (new)", dropping the first 4 characters leaves "coins (new)" and cutting the
    // 6 of " (new)" leaves "coins", the name to look up. A name marked (gone) gets no current
    // value.
    std::string key = first.substr(4);
    if (key.ends_with(" (new)")) key.resize(key.size() - 6);
    if (!key.ends_with(" (gone)")) why += ", now " + key_now(r, key);
  }
  return Verdict::fail(why);
}

}  // namespace

// Collects the lines between the header of block `count` and the next header or the end of input.
// A block that is not found gives an empty list and leaves `error` alone, while a malformed line
// gives an empty list and sets it, so callers need to test `error` first.
std::vector<ChecksumPart> read_recorded_parts(std::istream& in, int count, const std::string& file, std::string& error) {
  std::vector<ChecksumPart> parts;
  // The closing space keeps count 1 from matching "checksum 10 ".
  const std::string header = "checksum " + std::to_string(count) + " ";
  std::string text;
  bool inside = false;
  int number = 0;
  while (std::getline(in, text)) {
    // Counts skipped lines as well, so the error names the real line of the file.
    ++number;
    if (text.starts_with("checksum ")) {
      if (inside) break;
      inside = text.starts_with(header);
      continue;
    }
    if (!inside) continue;
    // The last tab separates name from hash, so a name may itself contain tabs.
    const size_t tab = text.rfind('\t');
    uint64_t hash = 0;
    const char* end = text.data() + text.size();
    // Without a tab the range is empty and fails the same test as a missing hash.
    const char* hex = tab == std::string::npos ? end : text.data() + tab + 1;
    const auto [ptr, ec] = std::from_chars(hex, end, hash, 16);
    // The whole rest of the line has to be one number: "12g" stops at the g, so ptr != end, and a
    // value beyond 64 bits sets ec.
    if (hex == end || ec != std::errc() || ptr != end) {
      error = file + ":" + std::to_string(number) + ": expected a part's name, a tab and its checksum in hexadecimal, found " +
              echo(Token{text, true});
      return {};
    }
    parts.push_back({text.substr(0, tab), hash});
  }
  return parts;
}

void add_replay_commands(ScenarioCommands& t) {
  t.add(ExpectationEntry{"checksum", "checksum HEX",
                         "the state hash a recording writes each second (FILE.checksums beside it names a difference)", shape(1, 1, "checksum HEX", {check_hex}), expect_checksum});
  t.begin_group("time (a frame is 1/60 s of unscaled time)");
  t.add(CommandEntry{"frame", "frame SECONDS", "play one frame of that unscaled time step", true,
                     shape(1, 1, "frame SECONDS",
                           {[](const Token& k) { return syntax::duration(k, "the time step"); }}),
                     [](ScenarioRunner& r, const Args& a) {
                       r.step_frames(1, static_cast<float>(*parse_number(a[0].text)));
                       return std::string();
                     }});
  const auto size = [](const Token& k) { return syntax::integer(k, "the size in pixels", 1, 16384); };
  t.begin_group("input (felt from the next frame on)");
  t.add(CommandEntry{"screen", "screen W H", "the screen size in pixels, as a window of that size reports it", true, shape(2, 2, "screen W H", {size, size}),
                     [](ScenarioRunner& r, const Args& a) -> std::string {
                       eng::Input* input = r.engine().service<eng::Input>();
                       if (!input) return not_available("input", "this launch has no input service");
                       // Touch lines without "pixels" are scaled by the input's screen size, so
                       // the place of this line among them matters.
                       input->set_screen_size(static_cast<int>(*parse_integer(a[0].text)),
                                              static_cast<int>(*parse_integer(a[1].text)));
                       return {};
                     }});
  // A recording opens with `recording begins` and closes with `recording ends`: one that was
  // cut short (the disk filled, the program was killed) is refused before anything plays,
  // instead of replaying the part that is there as a pass.
  t.begin_group("recordings");
  t.add(CommandEntry{"recording", "recording begins|ends",
                     "the first and last line of a recording; one without its end is refused", false,
                     shape(1, 1, "recording begins|ends",
                           {[](const Token& k) { return syntax::one_of(k, {"begins", "ends"}, "the recording"); }}),
                     [](ScenarioRunner&, const Args&) { return std::string(); }});
  // Returns an empty string to accept the script, otherwise a message with file and line.
  t.add_script_check([](const Script& script) -> std::string {
    const auto is = [](const ScriptLine& l, std::string_view word) {
      return l.command == "recording" && l.args.size() == 1 && l.args[0].text == word;
    };
    // A script that does not open with `recording begins` is not held to these rules, even if it
    // has a `recording ends` somewhere.
    if (script.lines.empty() || !is(script.lines.front(), "begins")) return {};
    for (size_t i = 1; i < script.lines.size(); ++i) {
      const ScriptLine& l = script.lines[i];
      if (is(l, "begins")) return script.file + ":" + std::to_string(l.number) + ": a recording begins only once, on its first line";
      // Names the line after the marker, the first one that should not be there.
      if (is(l, "ends") && i + 1 != script.lines.size())
        return script.file + ":" + std::to_string(script.lines[i + 1].number) + ": the recording goes on after `recording ends`";
    }
    // A script of just `recording begins` is caught here too: the loop has nothing to visit, and
    // the first line is also the last.
    if (!is(script.lines.back(), "ends"))
      return script.file + ":" + std::to_string(script.lines.back().number) +
             ": the recording is cut short after this line (it does not end with `recording ends`)";
    return {};
  });
}

}  // namespace app
