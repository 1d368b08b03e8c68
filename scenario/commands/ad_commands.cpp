/*
 * Supplies the action behind `ads` and the evaluation behind `expect ads`. A command either
 * changes the shared simulation settings, which needs no running game, or acts on an advert now on
 * screen, which needs the running launch's simulated services. The outcome comes back as an error
 * text, empty on success.
 */
#include "scenario/commands/ad_commands.h"

#include "scenario/scenario_runner.h"
#include "scenario/script_values.h"
#include "platform/ad_services/ad_journal.h"
#include "platform/ad_services/simulated_ads.h"

namespace app {

void provide_ad_commands(ScenarioCommands& t) {
  t.provide_known("ads", [](ScenarioRunner& r, const Args& a) -> std::string {
    eng::AdSimulationSettings& settings = eng::ad_settings();
    const std::string& what = a[0].text;
    const std::string& how = a[1].text;
    // What the player does to an advert on screen needs the running launch's services.
    auto running_ads = [&r](eng::SimulatedAds*& ads) -> std::string {
      ads = r.running() ? eng::simulated_ads() : nullptr;
      if (ads) return {};
      return r.running() ? not_available("advert services", "this launch has no advert services")
                         : "no advert on screen: the game is not running";
    };
    eng::SimulatedAds* ads = nullptr;
    // Must come first: this form has two arguments, while the two video branches after it read a
    // third.
    if (what == "video" && a.size() == 2) {
      if (how == "hold")
        settings.videos_held = true;
      else
        settings.video_ready = how == "ready";
    } else if (what == "video" && how == "finish") {
      // Fills `ads` or returns the reason, so the pointer may be used only after an empty answer.
      if (auto e = running_ads(ads); !e.empty()) return e;
      if (!ads->finish_video(a[2].text)) return "no video playing to finish";
    } else if (what == "video") {
      settings.video_result = a[2].text;
    } else if (what == "banner") {
      settings.banner_loads = how == "loads";
    } else if (what == "crosspromo") {
      if (auto e = running_ads(ads); !e.empty()) return e;
      if (!ads->close_crosspromo()) return "no cross-promotion on screen to close";
    } else if (how == "close") {
      if (auto e = running_ads(ads); !e.empty()) return e;
      if (!ads->close_interstitial()) return "no interstitial on screen to close";
    } else {
      settings.interstitial_loads = how == "loads";
    }
    return {};
  });
  t.provide_known_expectation("ads", [](ScenarioRunner&, const Args& a) {
    const int n = eng::ad_journal().count(a[0].text);
    // The count has to match exactly: more calls than N fail just as fewer do.
    return n == *parse_integer(a[1].text) ? Verdict::pass() : Verdict::fail(std::to_string(n) + " calls");
  });
}

}  // namespace app
