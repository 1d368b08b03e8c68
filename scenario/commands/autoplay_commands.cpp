/*
 * Lets a script hand the inputs to a bot and take them back. The command makes the bot if there is
 * none and leaves it with the runner; the module's launch hook then looks it up and passes it each
 * new engine.
 */
#include "scenario/commands/autoplay_commands.h"

#include <memory>

#include "bot/autoplay.h"
#include "scenario/scenario_runner.h"

namespace app {

Module autoplay_module() {
  return {"autoplay", nullptr,
          [](eng::Engine& engine) {
            // Before the first `autoplay` command there may be no bot, and then a launch has
            // nothing to tell.
            if (Autoplay* bot = Autoplay::current()) bot->launched(engine);
          },
          add_autoplay_commands};
}

void add_autoplay_commands(ScenarioCommands& t) {
  t.begin_group("the bot");
  t.add(CommandEntry{"autoplay", "autoplay on|off [novice|normal]",
                     "the bot takes over the inputs (as a novice from then on, or at full strength), or gives them back",
                     true,
                     syntax::shape(1, 2, "autoplay on|off [novice|normal]",
                                   {[](const Token& k) { return syntax::one_of(k, {"on", "off"}, "autoplay"); },
                                    [](const Token& k) { return syntax::one_of(k, {"novice", "normal"}, "autoplay"); }}),
                     [](ScenarioRunner& r, const Args& a) -> std::string {
                       Autoplay* bot = Autoplay::current();
                       if (!bot) {
                         auto made = std::make_shared<Autoplay>(r.out(), r.session().frames());
                         // Taken before the move, which empties `made`.
                         bot = made.get();
                         r.keep_for_run(std::move(made));
                         // The launch hook ran before this bot existed, so it is given the running
                         // engine here.
                         bot->launched(r.engine());
                       }
                       // Without a second word the strength stays as it was.
                       if (a.size() > 1) bot->set_novice(a[1].text == "novice");
                       bot->set_on(a[0].text == "on");
                       return {};
                     }});
}

}  // namespace app
