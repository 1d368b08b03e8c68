#include "app/paintball_main.h"

#include <filesystem>
#include <memory>
#include <optional>

#include "app/command_line.h"
#include "app/modules.h"
#include "app/temporary_folder.h"
#include "bot/autoplay.h"
#include "names/arena_catalogue.h"
#include "platform/engine/content_folder.h"
#include "platform/engine/file_text.h"
#include "platform/engine/log.h"
#include "platform/store/data_dir.h"
#include "replay/session_recorder.h"
#include "scenario/command_reference.h"
#include "scenario/scenario_commands.h"
#include "scenario/scenario_runner.h"
#include "scenario/scenario_script.h"
#include "session/game_session.h"

#if !defined(PAINTBALL_CONTENT_DIR) || !defined(PAINTBALL_INSTALLED_CONTENT_DIR)
#error "PAINTBALL_CONTENT_DIR and PAINTBALL_INSTALLED_CONTENT_DIR must name the source tree's and the installed content"
#endif

namespace app {

namespace fs = std::filesystem;

namespace {

// Ends the session's running launch when it goes out of scope.
struct LaunchEndsFirst {
  GameSession& session;
  ~LaunchEndsFirst() { session.end_launch(); }
};

constexpr std::size_t kLaunchLogsKept = 5;

// Headless autoplay: the bot plays from the opening scene until it has played the matches asked
// for, or else until it has won level 3 of the first arena (at most kMatchLimit matches), or the
// game quits.
int run_autoplay(GameSession& session, Autoplay& bot, const Options& o, std::ostream& out, std::ostream& err) {
  constexpr int kMatchLimit = 40;
  // Ten minutes of play per match allowed, on top of the menus: a bot that is stuck stops.
  constexpr long long kFramesPerMatch = 60LL * 600;
  bool goal = false;
  bot.on_match([&goal](const MatchReport& m) {
    if (m.arena == game::catalogue::kArenas[0].scene && m.level == 3 && m.result == "won") goal = true;
  });
  const std::string error = session.launch(GameSession::kOpeningScene, o.seed.value_or(0));
  if (!error.empty()) {
    err << "paintball: " << error << "\n";
    return 1;
  }
  const int wanted = o.matches > 0 ? o.matches : kMatchLimit;
  long long frames = 0, since_match = 0;
  int matches_seen = 0;
  while (bot.matches() < wanted && !(o.matches == 0 && goal)) {
    eng::Engine& engine = session.engine();
    session.frames().play_frame(engine, ScenarioRunner::kFrameSeconds);
    ++frames;
    if (bot.matches() != matches_seen) {
      matches_seen = bot.matches();
      since_match = 0;
    }
    if (++since_match > kFramesPerMatch) {
      out << "autoplay: no match ended in " << kFramesPerMatch / 60 << " s of play (scene \"" << engine.scene_name()
          << "\"); stopping" << std::endl;
      break;
    }
    if (engine.application().quit_requested()) break;
  }
  out << "autoplay: " << bot.matches() << " matches, " << bot.wins() << " won, " << frames << " frames ("
      << static_cast<double>(frames) / 60.0 << " s)" << std::endl;
  return o.matches > 0 ? (bot.matches() >= o.matches ? 0 : 1) : (goal ? 0 : 1);
}

// The answer of a step that may end the program before the game runs: the exit code, or none
// to go on.
using EarlyExit = std::optional<int>;

// The window is opened unless --headless is given, and only when the program has it; window
// options need the window.
EarlyExit check_window_choice(const Options& o, const DisplayOpener& window, std::ostream& err) {
  if (window && o.headless && !o.window_flags.empty()) {
    err << "paintball: " << o.window_flags.front() << " is a window option; it does not go with --headless\n";
    return 2;
  }
  if (!window && (!o.headless || !o.window_flags.empty())) {
    const std::string why = o.window_flags.empty() ? "" : " (" + o.window_flags.front() + " needs it)";
    err << "paintball: the window front end is not built into this program" << why
        << "; --headless works: paintball --headless [--script FILE]\n";
    return 1;
  }
  return std::nullopt;
}

// The folder holding scenes/ and assets/: the one given, else beside the program, installed or
// the source tree's. Empty (and said on `err`) when there is none.
fs::path find_content_folder(const Options& o, int argc, const char* const* argv, std::ostream& err) {
  const eng::ContentLookup lookup =
      eng::find_content(eng::content_places(o.content_dir, eng::program_file(argc > 0 ? argv[0] : nullptr),
                                            PAINTBALL_INSTALLED_CONTENT_DIR, PAINTBALL_CONTENT_DIR));
  if (lookup.found.empty()) err << "paintball: " << lookup.not_found_message() << "\n";
  return lookup.found;
}

// Flags that only mean something together with others.
EarlyExit check_flag_pairs(const Options& o, bool windowed, std::ostream& err) {
  if (!o.script.empty() && (o.autoplay || !o.record.empty())) {
    err << "paintball: " << (o.autoplay ? "--autoplay" : "--record")
        << " does not go with --script (a script switches the bot on with `autoplay on`)\n";
    return 2;
  }
  if (o.novice && !o.autoplay) {
    err << "paintball: --novice goes with --autoplay\n";
    return 2;
  }
  if (o.matches > 0 && (!o.autoplay || windowed)) {
    err << "paintball: --matches goes with --headless --autoplay\n";
    return 2;
  }
  return std::nullopt;
}

// What the run plays: a script (the one given, or headless without the bot the demo), or none.
struct ScriptChoice {
  bool demo = false;
  bool scripted = false;
  Script script;
};

// The script is checked as a whole before the game starts. In the window a person (or the
// bot) plays unless a script is given; headless the bot plays, or the demo.
EarlyExit load_script(const Options& o, bool windowed, const fs::path& content, const ScenarioCommands& commands,
                      ScriptChoice& choice, std::ostream& out, std::ostream& err) {
  choice.demo = o.script.empty() && !windowed && !o.autoplay;
  choice.scripted = !o.script.empty() || choice.demo;
  if (!choice.scripted) return std::nullopt;
  const std::string script_file = choice.demo ? (content / "scenarios" / "demo.txt").string() : o.script;
  std::string text;
  if (!eng::read_whole_file(script_file, text)) {
    err << "paintball: cannot read the script " << script_file << "\n";
    return 2;
  }
  std::vector<std::string> errors;
  if (!parse_script(script_file, text, commands, choice.script, errors)) {
    for (const std::string& e : errors) out << e << "\n";
    out << "paintball: " << choice.script.bad_lines << (choice.script.bad_lines == 1 ? " line" : " lines")
        << " of the script could not be read; nothing was run\n";
    return 2;
  }
  return std::nullopt;
}

// Where saved progress goes, and how firmly it is held.
struct DataFolder {
  std::unique_ptr<TemporaryFolder> temporary;  // set: a fresh folder removed at exit
  fs::path path;
  eng::Durability durability = eng::Durability::power_loss;
  std::shared_ptr<eng::FolderLock> lock;
  std::string without_saving;  // set: the game plays on without saving, and says why
};

// Saved progress: the folder given, else the player's own when a person plays in the window,
// else (a script) a fresh folder removed at exit.
EarlyExit choose_data_folder(const Options& o, bool windowed, bool scripted, DataFolder& folder, std::ostream& err) {
  if (!o.data_dir.empty() || (windowed && !scripted && !o.autoplay)) {
    std::error_code ec;
    folder.path = fs::absolute(eng::default_data_dir(o.data_dir.empty() ? nullptr : o.data_dir.c_str()), ec);
  } else {
    folder.temporary = std::make_unique<TemporaryFolder>("paintball-run-");
    if (folder.temporary->path().empty()) {
      err << "paintball: cannot create a temporary data folder; give one with --data-dir DIR\n";
      return 1;
    }
    folder.path = folder.temporary->path();
  }
  folder.durability = folder.temporary ? eng::Durability::process_kill : eng::Durability::power_loss;
  return std::nullopt;
}

// The player's folder (or the one given) is checked and claimed before the game starts: a
// folder another copy of the game is using is not shared, and a folder given with
// --data-dir that cannot keep progress is an error, not a run whose progress is lost.
// Without --data-dir the game plays on and the window says progress is not being saved.
EarlyExit claim_data_folder(const Options& o, DataFolder& folder, std::ostream& err) {
  if (folder.temporary) return std::nullopt;
  const std::unique_ptr<eng::Store> probe = eng::Store::open(folder.path, folder.durability);
  if (probe->folder_in_use()) {
    if (!o.no_save) {
      err << "paintball: the data folder " << folder.path.string()
          << " is in use by another copy of the game; close that copy, or add --no-save to play without saving\n";
      return 1;
    }
    folder.without_saving = "Progress is not saved: the data folder is in use by another copy of the game";
  } else if (!o.data_dir.empty() && !probe->notice().empty()) {
    err << "paintball: --data-dir " << folder.path.string() << " cannot keep progress: " << probe->notice() << "\n";
    return 1;
  }
  folder.lock = probe->folder_lock();
  return std::nullopt;
}

// The session's hold on its data folder, its testing keys and its log.
void set_up_session(GameSession& session, const Options& o, bool scripted, const DataFolder& folder) {
  session.hold_folder(folder.lock);
  if (!folder.without_saving.empty()) session.play_without_saving(folder.without_saving);
  session.set_developer_keys(o.dev_keys || scripted);
  // A person's own game logs to the state folder, one file per start, the last five kept;
  // with --data-dir (tests, developers) or a temporary folder the log stays beside the store.
  if (o.data_dir.empty() && !folder.temporary) {
    const fs::path log_file = eng::launch_log_file(eng::default_state_dir(), kLaunchLogsKept);
    if (!log_file.empty())
      session.set_log_file(log_file);
    else
      eng::log_warning("cannot make the log folder " + eng::default_state_dir().string() +
                       "; the log is kept beside the saved progress");
  }
}

// With --record the session is written down as a script, from its first launch on. False (and
// said on `err`) when the recording file cannot be opened.
bool start_recording(GameSession& session, const Options& o, std::unique_ptr<SessionRecorder>& recorder,
                     std::ostream& err) {
  if (o.record.empty()) return true;
  std::string why;
  recorder = std::make_unique<SessionRecorder>(o.record, why, session.frames());
  if (!recorder->is_open()) {
    err << "paintball: " << why << "\n";
    return false;
  }
  session.set_launch_observer([&recorder](eng::Engine& engine, std::string_view scene, uint64_t seed) {
    recorder->launched(engine, scene, seed);
  });
  return true;
}

// With --autoplay the bot plays; in the window a person who touches the screen takes over.
std::unique_ptr<Autoplay> start_bot(GameSession& session, const Options& o, bool windowed, std::ostream& out) {
  if (!o.autoplay) return nullptr;
  auto bot = std::make_unique<Autoplay>(out, session.frames());
  bot->set_person_takes_over(windowed);
  bot->set_novice(o.novice);
  bot->set_on(true);
  return bot;
}

// Headless, the script (or the demo) plays to its end; the demo says how far it went.
int run_script(GameSession& session, const ScenarioCommands& commands, const Options& o, const ScriptChoice& choice,
               std::ostream& out) {
  ScenarioRunner runner(session, commands, out, o.seed.value_or(0));
  const int code = runner.run(choice.script);
  if (choice.demo) {
    out << "demo: " << runner.frames_played() << " frames (" << static_cast<double>(runner.frames_played()) / 60.0
        << " s) over " << session.launches() << (session.launches() == 1 ? " launch" : " launches");
    if (session.running()) out << ", ending in scene \"" << session.engine().scene_name() << "\"";
    out << "\n";
  }
  runner.print_totals();
  return code;
}

// The game process from its scene files to the end of the run: the bot headless, the window, or
// a script.
int run_session(const Options& o, bool windowed, const fs::path& content, const std::vector<Module>& modules,
                const ScenarioCommands& commands, const ScriptChoice& choice, const DataFolder& folder,
                const DisplayOpener& window, std::ostream& out, std::ostream& err) {
  GameSession session(content, folder.path, folder.durability, modules);
  // They join the session's frames and leave them as they go, before the session does; the
  // launch, which holds hooks into them, ends first.
  std::unique_ptr<SessionRecorder> recorder;
  std::unique_ptr<Autoplay> bot;
  const LaunchEndsFirst launch_ends_first{session};
  set_up_session(session, o, choice.scripted, folder);
  std::vector<std::string> errors;
  if (!session.prepare(errors)) {
    for (const std::string& e : errors) err << e << "\n";
    err << "paintball: the game does not start while a scene file is broken (content folder " << content.string()
        << ")\n";
    return 1;
  }
  if (!start_recording(session, o, recorder, err)) return 1;
  bot = start_bot(session, o, windowed, out);
  int code = 0;
  if (!windowed && o.autoplay)
    code = run_autoplay(session, *bot, o, out, err);
  else if (windowed)
    code =
        run_in_window(WindowLaunch{o, session, commands, choice.scripted ? &choice.script : nullptr, out, err}, window);
  else
    code = run_script(session, commands, o, choice, out);
  // A recording that could not be written to the end is no recording: the run fails.
  if (recorder && !recorder->finish()) {
    err << "paintball: " << recorder->error() << "\n";
    if (code == 0) code = 1;
  }
  return code;
}

}  // namespace

int paintball_main(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                   const DisplayOpener& window) {
  const CommandLine cl = parse_command_line(argc, argv);
  if (cl.exit_code) {
    (*cl.exit_code == 0 ? out : err) << cl.message << (cl.message.ends_with('\n') ? "" : "\n");
    return *cl.exit_code;
  }
  const Options& o = cl.options;
  if (o.list_commands) {
    ScenarioCommands commands;
    add_program_commands(all_modules(), commands);
    write_command_reference(commands, out);
    return 0;
  }
  const bool windowed = window && !o.headless;
  if (const EarlyExit exit = check_window_choice(o, window, err)) return *exit;
  const fs::path content = find_content_folder(o, argc, argv, err);
  if (content.empty()) return 1;
  const std::vector<Module> modules = all_modules();
  ScenarioCommands commands;
  add_program_commands(modules, commands);
  if (const EarlyExit exit = check_flag_pairs(o, windowed, err)) return *exit;
  ScriptChoice choice;
  if (const EarlyExit exit = load_script(o, windowed, content, commands, choice, out, err)) return *exit;
  DataFolder folder;
  if (const EarlyExit exit = choose_data_folder(o, windowed, choice.scripted, folder, err)) return *exit;
  if (const EarlyExit exit = claim_data_folder(o, folder, err)) return *exit;
  return run_session(o, windowed, content, modules, commands, choice, folder, window, out, err);
}

}  // namespace app
