/*
 * Lets a scenario script steer the simulated adverts and check which advert calls were made. The
 * action writes the shared ad settings or closes the interstitial on screen; the expectation
 * compares a count from the ad journal with the number given.
 */
#include "app/ad_commands.h"

#include "app/scenario_runner.h"
#include "app/script_values.h"
#include "platform/ad_services/ad_journal.h"
#include "platform/ad_services/simulated_ads.h"

namespace app {

void provide_ad_commands(ScenarioCommands& t) {
  t.provide("ads", [](ScenarioRunner& r, const Args& a) -> std::string {
    eng::AdSimulationSettings& settings = eng::ad_settings();
    const std::string& what = a[0].text;
    // Two arguments set readiness, true for "ready" and false for any other word; with a third
    // argument, that one is stored as the video's result instead.
    if (what == "video" && a.size() == 2) {
      settings.video_ready = a[1].text == "ready";
    } else if (what == "video") {
      settings.video_result = a[2].text;
    } else if (what == "banner") {
      settings.banner_loads = a[1].text == "loads";
    } else if (a[1].text == "close") {
      eng::SimulatedAds* ads = r.running() ? eng::simulated_ads() : nullptr;
      if (!ads) return r.running() ? not_available("advert services", "this launch has no advert services")
                                   : "no interstitial on screen: the game is not running";
      if (!ads->close_interstitial()) return "no interstitial on screen to close";
    } else {
      settings.interstitial_loads = a[1].text == "loads";
    }
    return {};
  });
  t.provide_expectation("ads", [](ScenarioRunner&, const Args& a) {
    const int n = eng::ad_journal().count(a[0].text);
    return n == *parse_integer(a[1].text) ? Verdict::pass() : Verdict::fail(std::to_string(n) + " calls");
  });
}

}  // namespace app
