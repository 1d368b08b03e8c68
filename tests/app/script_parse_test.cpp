// Reading whole scripts against the shipped game's command table: what parses, and the one line
// per fault (with FILE:LINE) that every malformed line gets.

#include <gtest/gtest.h>

#include "app/modules.h"
#include "scenario/scenario_commands.h"
#include "scenario/scenario_script.h"

namespace app {
namespace {

// Feeds script text to parse_script with the command table that the game's own modules fill, and
// checks the lines it yields or the messages it gives; no script is played here. errors_of hands
// back the messages alone, while the tests that need the lines, their rounds or the count of bad
// lines call parse_script themselves. Both paths read from table_, so a command whose name or
// arguments change in the table shows up here. Messages are matched by a prefix or a fragment, and
// their count is checked as well, so that one fault can't be told twice.
class ScriptParse : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so the table is filled afresh and a command
  // given a body in one test isn't carried into the next.
  ScriptParse() { add_program_commands(game_modules(), table_); }

  // Reads the text as a file named t.txt, the name the expected messages start with. The script
  // and parse_script's own verdict are dropped: callers take an empty result for success.
  std::vector<std::string> errors_of(const std::string& text) {
    Script script;
    std::vector<std::string> errors;
    parse_script("t.txt", text, table_, script, errors);
    return errors;
  }

  ScenarioCommands table_;
};

// The example play-test of a returning player's first match, as the design gives it.
constexpr const char* kFirstMatch = R"(# Example of the scenario language.
pref str tutorial "watched"
pref int TotalCoins 250
launch
frames 2
expect scene Menu
click Play
frames 1
expect active @WeaponCaches.AttachmentSystem yes
call @WeaponCaches Btn_Controller ModeSelection
call @WeaponCaches Btn_Controller ArcadeMode
expect static WeaponCaches.game_ModeSelected "ArcadeMode"
pref int aztec_Level3 1
activate @LevelSelection_Script yes
frames 1
expect active @LevelSelection_Script.de_aztec_UnLockedButton[2] yes
click @LevelSelection_Script.de_aztec_UnLockedButton[2]
expect pref SelectLevel 2
until scene PaintballArea01 within 3
expect static GuiController.gameOver false
wait 0.5
expect text @GuiController.timeText "07:59"
remove-tagged Flash
until static GuiController.missionComplete true within 3
until active MissionCompletePanel yes within 2
expect static MissionComplete.missionCompleteBonus 30
expect pref SelectLevel 3
expect pref aztec_Level4 1
)";

TEST_F(ScriptParse, TheFirstMatchExampleReads) {
  Script script;
  std::vector<std::string> errors;
  // The message is streamed only when the assertion fails, so errors.front() relies on a failed
  // parse leaving at least one message.
  ASSERT_TRUE(parse_script("first-match.txt", kFirstMatch, table_, script, errors)) << errors.front();
  // The text has 28 lines and the first is a comment, which yields no command but still counts: 27
  // commands, numbered 2 to 28.
  ASSERT_EQ(script.lines.size(), 27u);
  EXPECT_EQ(script.lines.front().number, 2);
  EXPECT_EQ(script.lines.front().command, "pref");
  EXPECT_EQ(script.lines[17].command, "until");
  EXPECT_EQ(script.lines.back().number, 28);
}

// Covers the accepted side of the argument rules, edges included: `frames 0` and `frames 60000000`
// are the two ends of the range, and `wait 1e6` is the longest wait, written with an exponent. The
// `within` of `until log "within"` is quoted, so it is text to look for and doesn't open a time
// limit.
TEST_F(ScriptParse, EveryCommandOfTheLanguageReads) {
  const char* lines[] = {
      "seed 42",
      "pref int K -5",
      "pref str K \"a b\"",
      "pref delete K",
      "pref clear",
      "static GuiController.pause true",
      "static WeaponCaches.game_ModeSelected \"ArcadeMode\"",
      "launch",
      "launch tutorial",
      "relaunch",
      "relaunch Menu",
      "load PaintballArea01",
      "frames 0",
      "frames 120",
      "frames 60000000",
      "wait 0.5",
      "wait 2",
      "wait 1000000",
      "wait 1e6",
      "until scene Menu",
      "until tagged Flash 0 within 3.5",
      "until log \"within\"",
      "click Play",
      "click \"Main Camera@FPS Player\"",
      "call @WeaponCaches Btn_Controller ArcadeMode",
      "call Shop BuyItem 3",
      "call Shop Refresh",
      "activate Panel yes",
      "activate #Flash no",
      "remove #Flash",
      "remove-tagged Flash",
      "remove-tagged Flash 2",
      "set @GuiController.pause true",
      "set @Spawner.points[3] 1,2,3",
      "key Space",
      "key Escape",
      "key Back",
      "key A",
      "button Fire down",
      "button Fire up",
      "tap Jump",
      "axis \"Mouse X\" -0.5",
      "joystick 0.5 -1",
      "joystick off",
      "trackpad on",
      "trackpad off",
      "mouse left down",
      "mouse right up",
      "mouse middle down",
      "wheel -1.5",
      "aim Enemy",
      "teleport \"FPS Player\" 1 2 3",
      "teleport \"FPS Player\" at Bomb",
      "teleport \"FPS Player\" at Bomb 0 1 -2",
      "damage \"FPS Player\" 25",
      "pause",
      "resume",
      "ads video ready",
      "ads video unready",
      "ads video result Skipped",
      "ads interstitial loads",
      "ads interstitial fails",
      "ads interstitial close",
      "ads banner fails",
      "dump",
      "dump Canvas",
      "expect scene Menu",
      "expect timescale 0",
      "expect pref K 3",
      "expect pref K \"x\"",
      "expect pref K absent",
      "expect active Panel yes",
      "expect text Label \"07:59\"",
      "expect scale Door 1 2 1",
      "expect fill Bar 0.5",
      "expect color Label 1 0 0 1",
      "expect enabled Panel image no",
      "expect enabled Panel GuiController yes",
      "expect field @GuiController.pause false",
      "expect field @A.b[1] 1,2,3",
      "expect static A.b 3",
      "expect tagged Flash 9",
      "expect log \"hello\"",
      "expect nolog \"boom\"",
      "expect logcount \"x\" 2",
      "expect ads banner.show 2",
      "expect ads video.show.rewardedVideo 0",
  };
  // Each entry is parsed as a script of its own, so `resume` or `relaunch` passes with no `launch`
  // before it: reading checks the form of a line, not whether it makes sense at that point of a
  // run.
  for (const char* line : lines) {
    const auto errors = errors_of(line);
    EXPECT_TRUE(errors.empty()) << line << ": " << (errors.empty() ? "" : errors.front());
  }
}

// Each row pairs a line with the part of the message that tells its fault. Quoting matters:
// `"frames" 1` is no command and `"3"` no number. 2147483648 is one more than a signed 32-bit
// integer holds, and 1e39 is beyond a float, whose largest value is about 3.4e38. In `until scene
// Menu within` nothing follows `within`, so it stays an argument of scene, which then finds 2
// instead of 1.
TEST_F(ScriptParse, EachMalformedLineIsNamedWithItsFault) {
  const std::pair<const char*, const char*> cases[] = {
      {"jump", "t.txt:1: unknown command \"jump\""},
      {"\"frames\" 1", "t.txt:1: unknown command \"frames\""},
      {"frames", "t.txt:1: frames: takes 1 argument, found 0"},
      {"frames 1 2", "t.txt:1: frames: takes 1 argument, found 2"},
      {"frames -1", "the frame count must be at least 0"},
      {"frames 1.5", "the frame count must be a whole number"},
      {"frames \"3\"", "the frame count must be a whole number"},
      {"wait soon", "wait: the time must be a number, found soon"},
      {"wait -1", "the time must not be negative"},
      {"seed -1", "the seed must be at least 0"},
      {"pref int K x", "the value must be a whole number"},
      {"pref int K 2147483648", "does not fit in 32 bits"},
      {"pref float K 1", "unknown form float"},
      {"pref", "needs a form"},
      {"static pause true", "is not a static field name"},
      {"launch Menu tutorial", "takes 0 to 1 arguments, found 2"},
      {"click @", "needs a class name"},
      {"call Shop", "takes 2 to 3 arguments"},
      {"activate Panel maybe", "the state must be yes|no|true|false, found maybe"},
      {"remove-tagged Flash many", "the count must be a whole number"},
      {"set Panel 3", "does not name a field"},
      {"set @A.b 1,x", "is not a vector"},
      {"mouse left click", "the button state must be down|up"},
      {"key NoSuchKey", "unknown key NoSuchKey"},
      {"joystick 1", "the joystick must be off"},
      {"teleport P at", "takes TARGET at TARGET2"},
      {"teleport P 1 2", "takes 4 arguments"},
      {"ads video maybe", "the video state must be ready|unready"},
      {"ads popup loads", "unknown advert service popup"},
      {"expect", "needs an expectation"},
      {"expect colour A 1 1 1 1", "unknown expectation colour"},
      {"expect scene", "expect: scene: takes 1 argument, found 0"},
      {"expect pref K maybe", "an integer, a \"string\" or absent"},
      {"expect enabled A \"two words\" yes", "neither a component word nor a class name"},
      {"expect scale Door 1 2", "takes 4 arguments"},
      {"until scene Menu within soon", "the time limit must be a number"},
      {"until scene Menu within", "until: scene: takes 1 argument, found 2"},
      {"expect log \"never closed", "t.txt:1: unterminated quote starting at column 12"},
      // Counts and durations beyond what a run can play are refused with the range, never
      // wrapped into another number.
      {"frames 9223372036854775807",
       "the frame count must be at least 0 and at most 60000000, found 9223372036854775807"},
      {"frames 4294967297", "the frame count must be at least 0 and at most 60000000"},
      {"frames 60000001", "at most 60000000"},
      {"frames 99999999999999999999999", "at most 60000000, found 99999999999999999999999"},
      {"wait 1e300", "wait: the time is too long, found 1e300 (from 0 to 1000000 seconds)"},
      {"wait 1e400", "the time is too long, found 1e400 (from 0 to 1000000 seconds)"},
      {"wait 1000000.5", "the time is too long"},
      {"until scene Menu within 1e300", "the time limit is too long, found 1e300 (from 0 to 1000000 seconds)"},
      {"until scene Menu within -2", "the time limit must not be negative"},
      {"teleport P 1e39 0 0", "the position is out of range, found 1e39 (from -3.4e38 to 3.4e38)"},
      {"damage P 1e300", "the amount is out of range"},
  };
  for (const auto& [line, message] : cases) {
    const auto errors = errors_of(line);
    // One fault must give one message. ASSERT also keeps front() off an empty list, at the price
    // of ending the test at the first row that fails it.
    ASSERT_EQ(errors.size(), 1u) << line;
    // A match anywhere in the message is enough, so rows can leave out the file, line and command;
    // those that begin with t.txt:1 check these as well.
    EXPECT_NE(errors.front().find(message), std::string::npos) << line << " gave: " << errors.front();
  }
}

// Tokens of the script end up inside messages, so long ones are cut and followed by their full
// size, and control bytes are written as \x and two hex digits. The `frames a` row gives its
// length, 12, because a string built from the bare literal would stop at the zero byte in its
// middle.
TEST_F(ScriptParse, MessagesQuoteTokensInShortAndOnOneLine) {
  const std::string huge(100000, 'x');
  const std::pair<std::string, std::string> cases[] = {
      {"frames " + huge, "found xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx... (100000 bytes)"},
      {huge, "unknown command \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\"... (100000 bytes)"},
      {"expect " + huge + " 1", "unknown expectation xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx... (100000 bytes)"},
      // Every command that names what it did not know quotes it cut short.
      {"key " + huge, "unknown key xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx... (100000 bytes)"},
      {"pref " + huge + " K 1", "unknown form xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx... (100000 bytes)"},
      {"ads " + huge + " ready", "unknown advert service xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx... (100000 bytes)"},
      {"touch " + huge + " 1 1 down", "found xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx... (100000 bytes)"},
      {std::string("frames a\0b\x01", 12), "found a\\x00b\\x01"},
      {std::string("\x1b[2J"), "unknown command \"\\x1B[2J\""},
  };
  for (const auto& [line, message] : cases) {
    const auto errors = errors_of(line);
    // Cutting the line here, and the message below, keeps a failure from printing 100000 bytes of
    // input.
    ASSERT_EQ(errors.size(), 1u) << line.substr(0, 40);
    EXPECT_NE(errors.front().find(message), std::string::npos) << errors.front().substr(0, 300);
    // The bound leaves room for the wording around the quoted token, while a token of 100000 bytes
    // quoted whole would break it.
    EXPECT_LT(errors.front().size(), 1000u);
    // The cast matters where char is signed: a byte from 0x80 up would be negative there and count
    // as below 0x20. A newline, 0x0A, is caught too, which holds the message to one line.
    for (char c : errors.front()) EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20) << "a control byte in the message";
  }
}

TEST_F(ScriptParse, ReportsEveryBadLineOfAFileWithItsNumber) {
  const auto errors = errors_of("# setup\nlaunch\n\nframes x\n   # note\njump\nexpect scene Menu\r\nwait\n");
  ASSERT_EQ(errors.size(), 3u);
  // rfind with position 0 can match only at the start, which makes this a test for a prefix: the
  // file and line must open the message.
  EXPECT_EQ(errors[0].rfind("t.txt:4: frames:", 0), 0u) << errors[0];
  EXPECT_EQ(errors[1].rfind("t.txt:6: unknown command", 0), 0u) << errors[1];
  EXPECT_EQ(errors[2].rfind("t.txt:8: wait:", 0), 0u) << errors[2];
}

TEST_F(ScriptParse, AByteOrderMarkAtTheStartIsNotPartOfTheFirstCommand) {
  // A hex escape takes in all the hex digits that follow it, so the literals are split after \xBF:
  // in the last case below, the `f` of `frames` would otherwise become part of the escape.
  EXPECT_TRUE(errors_of("\xEF\xBB\xBF"
                        "launch\nframes 1\n")
                  .empty());
  // The mark has to go before the line is tested for a comment, or `#` would not be its first
  // character and the note would be read as a command.
  EXPECT_TRUE(errors_of("\xEF\xBB\xBF"
                        "# a comment first\nlaunch\n")
                  .empty());
  // Only at the start: elsewhere it is a byte of a command like any other.
  EXPECT_EQ(errors_of("launch\n\xEF\xBB\xBF"
                      "frames 1\n")
                .size(),
            1u);
}

TEST_F(ScriptParse, AFileOfBadLinesTellsTheCommandsOnceAndThenTheLineNumbers) {
  std::string text;
  // Even i gives `frames x`, so odd line numbers hold a bad count and even ones an unknown
  // command, 50000 of each.
  for (int i = 0; i < 100000; ++i) text += i % 2 ? "jump\n" : "frames x\n";
  Script script;
  std::vector<std::string> errors;
  EXPECT_FALSE(parse_script("t.txt", text, table_, script, errors));
  // Counting goes on after messages stop being added, so this is the full number of bad lines, not
  // the number told.
  EXPECT_EQ(script.bad_lines, 100000);
  // 20 faults told one by one, plus a closing message for the other 100000 - 20 = 99980.
  ASSERT_EQ(errors.size(), 21u);
  size_t bytes = 0, listing = 0;
  for (const std::string& e : errors) {
    bytes += e.size();
    // Ten of the first 20 faults are unknown commands; the list of known ones with each of them
    // would swamp the output.
    if (e.find("(commands: ") != std::string::npos) ++listing;
  }
  EXPECT_EQ(listing, 1u) << "the command list once";
  EXPECT_LT(bytes, 16u * 1024) << "not 36 MB";
  EXPECT_EQ(errors[0].rfind("t.txt:1: frames:", 0), 0u) << errors[0];
  EXPECT_EQ(errors[19].rfind("t.txt:20: unknown command", 0), 0u) << errors[19];
  // This message stands for many lines, so no line number follows the file name; the numbers are
  // listed after the count, from 21 on.
  EXPECT_EQ(errors[20].rfind("t.txt: 99980 more bad lines: 21 22 23 ", 0), 0u) << errors[20].substr(0, 80);
}

// A block is unrolled as the file is read: its commands stand in the script once per round,
// with the line numbers of the file and the round they belong to, the block lines left out.
TEST_F(ScriptParse, ARepeatBlockReadsAsItsCommandsOncePerRound) {
  Script script;
  std::vector<std::string> errors;
  ASSERT_TRUE(parse_script("t.txt",
                           "launch\nrepeat 2\n  wait 1\n  repeat 3\n    frames 1\n  end\nend\nexpect scene Menu\n",
                           table_, script, errors))
      << errors.front();
  std::string commands;
  // Joining number and command into one string lets a single comparison cover order, repetition
  // and numbering: 1 + 2 * (1 + 3) + 1 = 10 commands.
  for (const ScriptLine& l : script.lines) commands += std::to_string(l.number) + l.command + " ";
  EXPECT_EQ(commands, "1launch 3wait 5frames 5frames 5frames 3wait 5frames 5frames 5frames 8expect ");
  // An empty round marks a command outside the blocks.
  EXPECT_EQ(script.lines[0].round, "");
  EXPECT_EQ(script.lines[1].round, "round 1 of 2 of the repeat at line 2");
  // Index 8 is the last `frames` of the second outer round: launch is 0, the first round takes 1
  // to 4 and the second 5 to 8. Rounds are named from the outer block to the inner one.
  EXPECT_EQ(script.lines[8].round, "round 2 of 2 of the repeat at line 2, round 3 of 3 of the repeat at line 4");
  EXPECT_EQ(script.lines.back().round, "");
}

// The count of a round is checked as a number; the block structure is checked over the whole
// file, and a malformed block line is told once, not again as unbalanced.
TEST_F(ScriptParse, RepeatBlocksAreCheckedBeforeAnythingPlays) {
  const std::pair<const char*, const char*> cases[] = {
      {"repeat 0\nend", "t.txt:1: repeat: the count must be at least 1 and at most 10000, found 0"},
      {"repeat -2\nend", "t.txt:1: repeat: the count must be at least 1 and at most 10000, found -2"},
      {"repeat 99999999999999999999999\nend", "t.txt:1: repeat: the count must be at least 1 and at most 10000"},
      {"repeat twice\nend", "t.txt:1: repeat: the count must be a whole number, found twice"},
      {"repeat \"3\"\nend", "t.txt:1: repeat: the count must be a whole number"},
      {"frames 1\nend", "t.txt:2: `end` without a `repeat` before it"},
      {"repeat 2\nrepeat 2\nframes 1\nend", "t.txt:1: `repeat` without its `end`"},
      {"repeat 10000\nrepeat 11\nframes 1\nend\nend", "t.txt:1: the repeats unroll to more than 100000 commands"},
  };
  for (const auto& [text, want] : cases) {
    const auto errors = errors_of(text);
    // Exactly one: a `repeat` whose count is refused must still pair with its `end`, or a second
    // message about the block would follow.
    ASSERT_EQ(errors.size(), 1u) << text;
    EXPECT_EQ(errors[0].rfind(want, 0), 0u) << text << " gave " << errors[0];
  }
  // Within the limit: 10000 rounds of 8 commands and their `end`.
  std::string eight;
  for (int i = 0; i < 8; ++i) eight += "frames 0\n";
  // That is 80000 commands, or 90000 if the `end` of each round were counted too, so either way of
  // counting stays below 100000.
  EXPECT_TRUE(errors_of("repeat 10000\n" + eight + "end\n").empty());
}

// provide gives a body to a command the table already has and refuses a name it doesn't know. The
// argument rules stay with the table, so `damage` still takes a number and refuses `lots`. The
// bodies given here aren't run, as errors_of only reads.
TEST_F(ScriptParse, ALibraryProvidesItsCommandWithoutChangingTheSyntax) {
  ASSERT_TRUE(table_.provide("damage", [](ScenarioRunner&, const Args&) { return std::string(); }));
  EXPECT_FALSE(table_.provide("no-such-command", [](ScenarioRunner&, const Args&) { return std::string(); }));
  EXPECT_TRUE(errors_of("damage Enemy 10").empty());
  EXPECT_FALSE(errors_of("damage Enemy lots").empty());
}

}  // namespace
}  // namespace app
