#include "app/paintball_main.h"

#include <filesystem>
#include <memory>

#include "app/command_line.h"
#include "app/game_session.h"
#include "app/modules.h"
#include "app/scenario_commands.h"
#include "app/scenario_runner.h"
#include "app/scenario_script.h"
#include "app/temporary_folder.h"
#include "platform/engine/file_text.h"
#include "platform/store/data_dir.h"

#ifndef PAINTBALL_CONTENT_DIR
#error "PAINTBALL_CONTENT_DIR must name the content folder the program is built with"
#endif

namespace app {

namespace fs = std::filesystem;

int paintball_main(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                   const DisplayOpener& window) {
  const CommandLine cl = parse_command_line(argc, argv);
  if (cl.exit_code) {
    (*cl.exit_code == 0 ? out : err) << cl.message << (cl.message.ends_with('\n') ? "" : "\n");
    return *cl.exit_code;
  }
  const Options& o = cl.options;
  const bool windowed = window && !o.headless;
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

  std::error_code ec;
  const fs::path content = fs::absolute(o.content_dir.empty() ? fs::path(PAINTBALL_CONTENT_DIR) : fs::path(o.content_dir), ec);
  const std::vector<Module> modules = all_modules();
  ScenarioCommands commands;
  add_program_commands(modules, commands);

  // The script is checked as a whole before the game starts. In the window a person plays
  // unless a script is given.
  const bool demo = o.script.empty() && !windowed;
  const bool scripted = !o.script.empty() || demo;
  const std::string script_file = demo ? (content / "scenarios" / "demo.txt").string() : o.script;
  std::string text;
  if (scripted && !eng::read_whole_file(script_file, text)) {
    err << "paintball: cannot read the script " << script_file << "\n";
    return 2;
  }
  Script script;
  std::vector<std::string> errors;
  if (scripted && !parse_script(script_file, text, commands, script, errors)) {
    for (const std::string& e : errors) out << e << "\n";
    out << "paintball: " << errors.size() << (errors.size() == 1 ? " line" : " lines")
        << " of the script could not be read; nothing was run\n";
    return 2;
  }

  // Saved progress: the folder given, else the player's own when a person plays in the window,
  // else (a script) a fresh folder removed at exit.
  std::unique_ptr<TemporaryFolder> temporary;
  fs::path data_dir;
  if (!o.data_dir.empty() || (windowed && !scripted)) {
    data_dir = fs::absolute(eng::default_data_dir(o.data_dir.empty() ? nullptr : o.data_dir.c_str()), ec);
  } else {
    temporary = std::make_unique<TemporaryFolder>("paintball-run-");
    if (temporary->path().empty()) {
      err << "paintball: cannot create a temporary data folder; give one with --data-dir DIR\n";
      return 1;
    }
    data_dir = temporary->path();
  }
  const eng::Durability durability = temporary ? eng::Durability::process_kill : eng::Durability::power_loss;

  int code = 0;
  {
    GameSession session(content, data_dir, durability, modules);
    if (!session.prepare(errors)) {
      for (const std::string& e : errors) err << e << "\n";
      err << "paintball: the game does not start while a scene file is broken (content folder " << content.string()
          << ")\n";
      return 1;
    }
    if (windowed)
      return run_in_window(WindowLaunch{o, session, commands, scripted ? &script : nullptr, out, err}, window);
    ScenarioRunner runner(session, commands, out, o.seed.value_or(0));
    code = runner.run(script);
    if (demo) {
      out << "demo: " << runner.frames_played() << " frames (" << runner.frames_played() / 60.0 << " s) over "
          << session.launches() << (session.launches() == 1 ? " launch" : " launches");
      if (session.running()) out << ", ending in scene \"" << session.engine().scene_name() << "\"";
      out << "\n";
    }
    runner.print_totals();
  }
  return code;
}

}  // namespace app
