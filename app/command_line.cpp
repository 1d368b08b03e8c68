#include "app/command_line.h"

#include <charconv>
#include <cstdlib>
#include <optional>

#include <CLI/CLI.hpp>

#include "config/build_settings.h"
#include "platform/engine/log.h"

namespace app {

namespace {

std::string one_line(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// A plain decimal number as std::from_chars reads one in fixed format ("12", "0.5", "-3.",
// ".25"; no '+', exponent, inf or nan). Not every C++ library has the floating-point
// from_chars (emscripten 3.1.6's has not); strtod reads the checked text the same way in the
// C locale the program runs in.
std::optional<double> fixed_decimal(const std::string& text) {
  size_t digits = 0, points = 0;
  for (size_t i = !text.empty() && text[0] == '-' ? 1 : 0; i < text.size(); ++i) {
    if (text[i] >= '0' && text[i] <= '9')
      ++digits;
    else if (text[i] == '.' && points == 0)
      ++points;
    else
      return std::nullopt;
  }
  if (digits == 0) return std::nullopt;
  return std::strtod(text.c_str(), nullptr);
}

// --seed: any 64-bit whole number.
CLI::Validator whole_number() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        uint64_t v = 0;
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (text.empty() || ec != std::errc() || ptr != text.data() + text.size())
          return "expected a whole number from 0 to 18446744073709551615, found " + eng::printable(text, 40);
        return {};
      },
      "");
}

// A time of play for --after: at most a day, written as a plain decimal number.
CLI::Validator seconds_of_play() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        const std::optional<double> v = fixed_decimal(text);
        if (!v || !(*v >= 0 && *v <= 86400))
          return "expected a number of seconds from 0 to 86400, found " + eng::printable(text, 40);
        return {};
      },
      "");
}

// A share of the window's resolution: more than 0, at most 1.
CLI::Validator render_scale() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        const std::optional<double> v = fixed_decimal(text);
        if (!v || !(static_cast<float>(*v) > 0 && static_cast<float>(*v) <= 1))
          return "expected a scale above 0 and at most 1, found " + eng::printable(text, 40);
        return {};
      },
      "");
}

// The options whose values are looked at again once the line is parsed.
struct CheckedLater {
  CLI::Option* data_dir;
  CLI::Option* seed;
  CLI::Option* record;
};

// The run's options: how it runs, where its files are, the bot, the recorder.
CheckedLater add_run_options(CLI::App& cli, Options& o, std::string& seed) {
  cli.add_flag("--headless", o.headless, "Run without a window (scenarios, tests, the demo)");
  cli.add_option("--script", o.script, "Play the scenario script FILE (in the window; headless with --headless)")
      ->type_name("FILE");
  CLI::Option* data_dir_option =
      cli.add_option("--data-dir", o.data_dir, "Keep saved progress in DIR")->type_name("DIR");
  cli.add_flag("--no-save", o.no_save, "When another copy of the game holds the data folder, play without saving");
  CLI::Option* seed_option =
      cli.add_option("--seed", seed, "Seed of the random numbers (default 0)")->type_name("N")->check(whole_number());
  cli.add_option("--content", o.content_dir, "Read scenes/ and assets/ from DIR")
      ->type_name("DIR")
      ->check(CLI::ExistingDirectory.description(""));

  cli.add_flag("--autoplay", o.autoplay, "The bot plays (headless; in the window until a person touches)");
  cli.add_flag("--novice", o.novice, "With --autoplay: the bot plays as a person new to the game");
  cli.add_option("--matches", o.matches, "With --autoplay headless: stop after N matches")
      ->type_name("N")
      ->check(CLI::Range(1, 1000000).description(""));
  CLI::Option* record_option =
      cli.add_option("--record", o.record, "Write the session as a scenario script to FILE")->type_name("FILE");
  cli.add_flag("--dev-keys", o.dev_keys, "Menu keys for testing: G adds 1000 coins, D erases all saved progress");
  cli.add_flag("--commands", o.list_commands, "Print every scenario command with its usage and exit");
  cli.set_version_flag("--version", std::string("paintball ") + game::settings::kVersion, "Print the version and exit");
  return {data_dir_option, seed_option, record_option};
}

// The window's options (the "Window" group of the help); each needs the window front end.
std::vector<CLI::Option*> add_window_options(CLI::App& cli, frontend::WindowOptions& w) {
  return {
      cli.add_option("--width", w.width, "Window width in pixels")
          ->type_name("PIXELS")
          ->check(CLI::Range(1, 16384).description(""))
          ->group("Window"),
      cli.add_option("--height", w.height, "Window height in pixels")
          ->type_name("PIXELS")
          ->check(CLI::Range(1, 16384).description(""))
          ->group("Window"),
      cli.add_flag("--fullscreen", w.fullscreen, "Fill the screen")->group("Window"),
      cli.add_option("--screenshot", w.screenshot, "Save a picture of the window to FILE")
          ->type_name("FILE")
          ->group("Window"),
      cli.add_option("--after", w.after, "Take the screenshot after SECONDS of play")
          ->type_name("SECONDS")
          ->check(seconds_of_play())
          ->group("Window"),
      cli.add_flag("--show-fps", w.show_fps, "Show the frame rate")->group("Window"),
      cli.add_option("--render-scale", w.render_scale, "Draw the 3D view at SCALE (0 to 1] of the window's resolution")
          ->type_name("SCALE")
          ->check(render_scale())
          ->group("Window"),
      cli.add_flag("--gles", w.gles, "Draw with an OpenGL ES 3.0 context (as phones and browsers do)")->group("Window"),
  };
}

// Parses the line; false, with the exit code and what to print in `result`, after --version,
// --help or a malformed line.
bool parse_or_exit(CLI::App& cli, int argc, const char* const* argv, CommandLine& result) {
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForVersion& e) {
    result.exit_code = 0;
    result.message = e.what();
    return false;
  } catch (const CLI::CallForHelp&) {
    result.exit_code = 0;
    result.message = cli.help();
    return false;
  } catch (const CLI::ParseError& e) {
    result.exit_code = 2;
    result.message = "paintball: " + eng::printable(one_line(e.what()), 300) + " (see paintball --help)";
    return false;
  }
  return true;
}

// What the parser lets through but the game does not take: an empty folder or file name.
bool refuse_empty_names(const CheckedLater& given, CommandLine& result) {
  const Options& o = result.options;
  if (given.data_dir->count() > 0 && o.data_dir.empty()) {
    result.exit_code = 2;
    result.message = "paintball: --data-dir needs a folder, found an empty name (leave the flag out for the default)";
    return false;
  }
  if (given.record->count() > 0 && o.record.empty()) {
    result.exit_code = 2;
    result.message = "paintball: --record needs a file name, found an empty name";
    return false;
  }
  return true;
}

}  // namespace

CommandLine parse_command_line(int argc, const char* const* argv) {
  CommandLine result;
  Options& o = result.options;
  CLI::App cli{"Paintball: a first-person paintball shooter.", "paintball"};
  std::string seed;
  const CheckedLater given = add_run_options(cli, o, seed);
  const std::vector<CLI::Option*> window = add_window_options(cli, o.window);
  if (!parse_or_exit(cli, argc, argv, result) || !refuse_empty_names(given, result)) return result;
  if (given.seed->count() > 0) {
    uint64_t v = 0;
    std::from_chars(seed.data(), seed.data() + seed.size(), v);
    o.seed = v;
  }
  for (CLI::Option* flag : window)
    if (flag->count() > 0) o.window_flags.push_back(flag->get_name());
  return result;
}

}  // namespace app
