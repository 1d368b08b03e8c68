// The paintball command line: the flags it takes, and the one line and exit code a malformed
// one gets.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/command_line.h"

namespace app {
namespace {

// Hands argument lists to parse_command_line and checks the CommandLine that comes back, without
// starting a game. Each test goes through this helper, which puts the program name in front
// because the parser takes its arguments the way main does. A set exit_code means the run ends
// there with message as its text; an unset one means the options can be used. The list carries no
// null after its last entry, only the count, and it holds borrowed pointers, so the strings must
// outlive the call.
CommandLine parse(std::vector<const char*> args) {
  args.insert(args.begin(), "paintball");
  return parse_command_line(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, ReadsTheHeadlessRun) {
  // A real folder, because a --content path that does not exist is refused. The seed beside it is
  // the largest 64-bit value, so reading it through a signed or floating type would show.
  const std::string tmp = std::filesystem::temp_directory_path().string();
  const CommandLine cl = parse({"--headless", "--script", "a.txt", "--data-dir", "d", "--seed", "18446744073709551615",
                                "--content", tmp.c_str()});
  ASSERT_FALSE(cl.exit_code) << cl.message;
  EXPECT_TRUE(cl.options.headless);
  EXPECT_EQ(cl.options.script, "a.txt");
  EXPECT_EQ(cl.options.data_dir, "d");
  EXPECT_EQ(cl.options.seed, UINT64_MAX);
  EXPECT_EQ(cl.options.content_dir, tmp);
  EXPECT_TRUE(cl.options.window_flags.empty());
  EXPECT_FALSE(cl.options.window.gles) << "desktop OpenGL unless asked";
}

TEST(CommandLine, DefaultsLeaveEverythingUnset) {
  const CommandLine cl = parse({});
  ASSERT_FALSE(cl.exit_code);
  EXPECT_FALSE(cl.options.headless);
  EXPECT_TRUE(cl.options.script.empty());
  EXPECT_FALSE(cl.options.seed);
}

TEST(CommandLine, NotesTheWindowFlagsGiven) {
  const CommandLine cl = parse({"--width", "800", "--fullscreen", "--after", "2.5", "--show-fps", "--gles"});
  ASSERT_FALSE(cl.exit_code) << cl.message;
  // Vector equality checks order too: the flags are noted as given, and their values 800 and 2.5
  // are left out.
  EXPECT_EQ(cl.options.window_flags,
            (std::vector<std::string>{"--width", "--fullscreen", "--after", "--show-fps", "--gles"}));
  EXPECT_TRUE(cl.options.window.gles);
}

TEST(CommandLine, AMalformedFlagGivesOneLineNamingItAndExitCode2) {
  const std::vector<std::pair<std::vector<const char*>, const char*>> cases = {
      {{"--bogus"}, "--bogus"},       {{"--seed", "abc"}, "--seed"},
      {{"--seed", "-3"}, "--seed"},   {{"--seed", "1.5"}, "--seed"},
      {{"--seed"}, "--seed"},         {{"--width", "wide"}, "--width"},
      {{"--after", "-1"}, "--after"}, {{"--content", "/no/such/folder/anywhere"}, "--content"},
      {{"--script"}, "--script"},
  };
  for (const auto& [args, flag] : cases) {
    const CommandLine cl = parse(args);
    // Must hold before the dereference below; a failure here ends the whole test, so later cases
    // do not run.
    ASSERT_TRUE(cl.exit_code) << flag;
    EXPECT_EQ(*cl.exit_code, 2) << flag;
    EXPECT_NE(cl.message.find(flag), std::string::npos) << cl.message;
    EXPECT_EQ(cl.message.find('\n'), std::string::npos) << cl.message;
  }
}

TEST(CommandLine, OutOfRangeAndEmptyValuesGetAShortClearLine) {
  // Kept in a named string because the cases store only its c_str() pointer. A message that echoed
  // all 5000 digits would break the 400-byte limit below, so the value has to come back shortened
  // with its byte count.
  const std::string huge(5000, '9');
  const std::vector<std::pair<std::vector<const char*>, const char*>> cases = {
      {{"--after", "-1"}, "expected a number of seconds from 0 to 86400, found -1"},
      {{"--after", "1e308"}, "from 0 to 86400"},
      {{"--after", "86401"}, "from 0 to 86400"},
      {{"--data-dir", ""}, "--data-dir needs a folder, found an empty name"},
      {{"--record", ""}, "--record needs a file name, found an empty name"},
      {{"--seed", huge.c_str()}, "999999999... (5000 bytes)"},
      {{"--width", huge.c_str()}, "--width"},
      {{"--render-scale", "0"}, "expected a scale above 0 and at most 1, found 0"},
      {{"--render-scale", "1.01"}, "above 0 and at most 1"},
      {{"--render-scale", "-0.5"}, "above 0 and at most 1"},
      {{"--render-scale", "half"}, "above 0 and at most 1"},
  };
  for (const auto& [args, text] : cases) {
    const CommandLine cl = parse(args);
    ASSERT_TRUE(cl.exit_code) << text;
    EXPECT_EQ(*cl.exit_code, 2) << text;
    EXPECT_NE(cl.message.find(text), std::string::npos) << cl.message.substr(0, 400);
    EXPECT_LT(cl.message.size(), 400u) << cl.message.substr(0, 400);
  }
  // Both ends of the range are accepted: 86400 passes where 86401 above is refused.
  EXPECT_FALSE(parse({"--after", "86400"}).exit_code);
  EXPECT_FALSE(parse({"--after", "0"}).exit_code);
}

TEST(CommandLine, ReadsTheRenderScaleAsAWindowFlag) {
  EXPECT_FLOAT_EQ(parse({}).options.window.render_scale, 1.0f);
  for (const auto& [text, scale] :
       std::vector<std::pair<const char*, float>>{{"0.5", 0.5f}, {"1", 1.0f}, {"0.25", 0.25f}}) {
    const CommandLine cl = parse({"--render-scale", text});
    ASSERT_FALSE(cl.exit_code) << cl.message;
    EXPECT_FLOAT_EQ(cl.options.window.render_scale, scale) << text;
    EXPECT_EQ(cl.options.window_flags, (std::vector<std::string>{"--render-scale"}));
  }
}

TEST(CommandLine, HelpListsTheFlagsAndExitsCleanly) {
  const CommandLine cl = parse({"--help"});
  // Tests that a code is present, not that it is nonzero: help ends the run too, with 0.
  ASSERT_TRUE(cl.exit_code);
  EXPECT_EQ(*cl.exit_code, 0);
  for (const char* flag : {"--headless", "--script", "--data-dir", "--seed", "--content", "--width", "--screenshot"})
    EXPECT_NE(cl.message.find(flag), std::string::npos) << flag;
}

}  // namespace
}  // namespace app
