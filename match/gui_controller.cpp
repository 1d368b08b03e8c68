/*
 * Runs the match screen: it keeps the on-screen numbers current, opens the pause, game-over and
 * mission-complete panels, and answers the buttons on them. The outcome arrives through static
 * flags, which the frame update polls and turns into visible panels. Button presses come in as a
 * name and may change those flags, the time scale, saved settings or the loaded scene. A rewarded
 * video reports back through a result handler, which tries to refill the weapon and then shows a
 * notice. Starting the scene resets the flags, so a restart is simply a scene reload.
 */
#include "match/gui_controller.h"

#include "ads/ad_manager.h"
#include "ads/reward_notice.h"
#include "ads/rewarded_video.h"
#include "config/build_settings.h"
#include "flow/panels.h"
#include "flow/progress_keys.h"
#include "match/game_controller.h"
#include "match/match_rules.h"
#include "match/mission_complete.h"
#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/store/store_access.h"
#include "shop/player_selection.h"
#include "shop/slider_controller.h"

namespace game {

// These are static, so their values outlive the scene object and a reload. on_start puts back the
// flags and the bomb count, but leaves gunName, gunBulletLeft, gunAmmo and strGameOverReason as
// they were.
bool GuiController::pause = false;
bool GuiController::gameOver = false;
bool GuiController::missionComplete = false;
std::string GuiController::gunName;
int32_t GuiController::gunBulletLeft = 0;
int32_t GuiController::gunAmmo = 0;
int32_t GuiController::bombsDefused = 0;
bool GuiController::allDefused = false;
std::string GuiController::strGameOverReason;

ENG_DESCRIBE(GuiController, b) {
  b.field("startCam", &GuiController::startCam)
      .field("mainCam", &GuiController::mainCam)
      .field("message", &GuiController::message)
      .field("bombDefuse", &GuiController::bombDefuse)
      .field("bombPos", &GuiController::bombPos)
      .field("bombActice", &GuiController::bombActice)
      .field("pubRemain", &GuiController::pubRemain)
      .field("detonateBackImage", &GuiController::detonateBackImage)
      .field("defuseBackImage", &GuiController::defuseBackImage)
      .field("loadingPanel", &GuiController::loadingPanel)
      .field("GamePlayPanel", &GuiController::GamePlayPanel)
      .field("PausePanel", &GuiController::PausePanel)
      .field("GameOverPanel", &GuiController::GameOverPanel)
      .field("MissionCompletePanel", &GuiController::MissionCompletePanel)
      .field("SettingPanel", &GuiController::SettingPanel)
      .field("missionBonusText", &GuiController::missionBonusText)
      .field("timeBonusText", &GuiController::timeBonusText)
      .field("totalScoreText", &GuiController::totalScoreText)
      .field("timeText", &GuiController::timeText)
      .field("enemiesText", &GuiController::enemiesText)
      .field("isMissionCompleteApear", &GuiController::isMissionCompleteApear)
      .field("remain", &GuiController::remain)
      .field("gos_WatchVideo", &GuiController::gos_WatchVideo)
      .field("gos_Cong", &GuiController::gos_Cong)
      .field("zoneId", &GuiController::zoneId)
      .field("isWatchVideoShown", &GuiController::isWatchVideoShown)
      .field("LowResolution", &GuiController::LowResolution)
      .field("HighResolution", &GuiController::HighResolution)
      .field("directionLight", &GuiController::directionLight);
  // CallSetting and MissionCompleteDialogueApear are also passed to call_later as strings, so a
  // rename has to be made in both places.
  b.method("BtnController", &GuiController::BtnController)
      .method("CloseDialogue", &GuiController::CloseDialogue)
      .method("Congratulaion", &GuiController::Congratulaion)
      .method("OnStartCamAnim", &GuiController::OnStartCamAnim)
      .method("CallSetting", &GuiController::CallSetting)
      .method("MissionCompleteDialogueApear", &GuiController::MissionCompleteDialogueApear);
  b.requires_object("AdManager");
}

namespace {
void show(const eng::Ref<eng::Object>& panel, bool visible) { set_shown(panel, visible); }
void set_time_scale(float s) { eng::engine().time().set_scale(s); }
}  // namespace

// A panel counts as open when the lookup by name returns an object, so the names passed here must
// match those in the scene.
bool GuiController::panel_active(const char* name) { return eng::engine().find(name) != nullptr; }

// Asks for an interstitial ahead of time, so that one can be ready when Pause shows it.
void GuiController::on_enable() {
  if (AdManager* ads = AdManager::find()) ads->RequestInterstitial();
}

void GuiController::on_start() {
  // A scene left from the pause or settings panel may have set the scale to 0, so each start sets
  // it back to 1.
  set_time_scale(1.0f);
  bombsDefused = 0;
  allDefused = false;
  pause = false;
  gameOver = false;
  missionComplete = false;
  isMissionCompleteApear = false;
  bombActice = false;
  isWatchVideoShown = false;
  eng::store().set_int(keys::kMissionComplete, 0);
  set_quality(eng::store().get_int(keys::kLowResolution) != 0);
  // The settings panel opens by itself 15 seconds in, and only while the first-time key still
  // reads 0.
  if (eng::store().get_int(keys::kFirstTime) == 0) call_later("CallSetting", 15.0f);
  ads::video_ads().initialize(settings::kVideoGameId, false);
}

// Low quality swaps the HighResolution object for LowResolution and also turns the directional
// light off.
void GuiController::set_quality(bool low) {
  show(HighResolution, !low);
  show(LowResolution, low);
  show(directionLight, !low);
}

void GuiController::on_frame() {
  // timeBonusText gates the whole refresh: without it the clock, the enemy tally and `remain` are
  // not updated either. refresh_texts relies on this check and uses the pointer directly.
  if (timeBonusText) refresh_texts();
  follow_flags();
}

void GuiController::refresh_texts() {
  timeBonusText->text = std::to_string(MissionComplete::timeBonus);
  if (missionBonusText) missionBonusText->text = std::to_string(MissionComplete::missionCompleteBonus);
  if (totalScoreText) totalScoreText->text = std::to_string(eng::store().get_int(keys::kTotalCoins));
  if (timeText) {
    timeText->text = match::clock_text(GameController::timeCount);
    // The red is latched: once the clock has dropped below the limit, the text stays red even if
    // timeCount rises again.
    if (GameController::timeCount < match::kRedClockSeconds) clock_red_ = true;
    if (clock_red_) timeText->color = glm::vec4(1, 0, 0, 1);
  }
  if (engine().scene_name() != "tutorial") {
    const int alive = engine().count_tagged("Flash");
    // Holds the enemies no longer present under the tag: with 10 in total and 3 still found, it
    // becomes 7.
    remain = GameController::TotalEnemies - alive;
    if (enemiesText) enemiesText->text = match::enemy_tally(GameController::TotalEnemies, alive);
  }
}

// Runs every frame, with pause taking precedence over gameOver and gameOver over missionComplete.
// Because a set `pause` shows the pause panel again each frame, hiding that panel lasts only if
// the flag is cleared too.
void GuiController::follow_flags() {
  if (pause) {
    show(PausePanel, true);
  } else if (gameOver) {
    show(PausePanel, false);
    show(GamePlayPanel, false);
    show(GameOverPanel, true);
  } else if (missionComplete) {
    show(PausePanel, false);
    show(GamePlayPanel, false);
    // This branch repeats each frame while the mission is complete; the flag makes sure the
    // delayed panel is scheduled once.
    if (!isMissionCompleteApear) {
      isMissionCompleteApear = true;
      call_later("MissionCompleteDialogueApear", 1.0f);
    }
  }
}

void GuiController::MissionCompleteDialogueApear() { show(MissionCompletePanel, true); }

void GuiController::CallSetting() {
  // Checks the key again when the delay ends, then sets it before opening the panel, so the
  // automatic opening happens once per saved progress.
  if (eng::store().get_int(keys::kFirstTime) != 0) return;
  eng::store().set_int(keys::kFirstTime, 1);
  show(SettingPanel, true);
  set_time_scale(0.0f);
}

// Tests the name against each group in turn. "Restart", "Menu" and "DogSelection" occur under
// several panels, so the panel that is open decides which handling applies.
void GuiController::BtnController(const std::string& button) {
  eng::Engine& e = engine();
  auto to_menu = [&](bool dog_selection) {
    // A static, so the choice survives the scene change that follows.
    SliderController::dogSelection = dog_selection;
    e.load_scene("Menu");
    show(loadingPanel, true);
  };

  // 1
  if (button == "Pause") {
    show(GamePlayPanel, false);
    show(PausePanel, true);
    pause = true;
    if (AdManager* ads = AdManager::find()) {
      ads->ShowInterstitial();
      // Requested after showing the current one, so the next pause has its own.
      ads->RequestInterstitial();
    }
    set_time_scale(0.0f);
  }
  // 2
  if (panel_active("PausePanel")) {
    if (button == "Resume") {
      pause = false;
      show(GamePlayPanel, true);
      show(PausePanel, false);
      set_time_scale(1.0f);
    } else if (button == "Restart") {
      set_time_scale(1.0f);
      e.reload_scene();
    } else if (button == "Menu") {
      set_time_scale(1.0f);
      to_menu(false);
    }
  }
  // 3
  if (panel_active("GameOverPanel")) {
    if (button == "Restart") {
      set_time_scale(1.0f);
      e.reload_scene();
    } else if (button == "Menu") {
      to_menu(false);
    } else if (button == "DogSelection") {
      to_menu(true);
    }
  }
  // 4
  if (panel_active("MissionCompletePanel")) {
    if (button == "Next") {
      set_time_scale(1.0f);
      show(loadingPanel, true);
      e.reload_scene();
    } else if (button == "Menu") {
      to_menu(false);
    } else if (button == "DogSelection") {
      SliderController::dogSelection = true;
      PlayerSelection_Script::loadedLevelName = "Menu";
      show(loadingPanel, true);
      e.load_scene("Menu");
    }
  }
  // 5: the rewarded video that refills the weapon in hand
  if (button == "WatchVideo") {
    set_time_scale(1.0f);
    // The outcome is delivered to HandleShowResult. If no video is ready, that handler is not
    // called and only CloseDialogue runs.
    ads::ShowOptions options = ads::results_to(*this, &GuiController::HandleShowResult);
    if (ads::video_ads().is_ready()) {
      eng::log_info("Showing rewarded video advert");
      ads::video_ads().show(ads::kRewardedPlacement, std::move(options));
    } else {
      CloseDialogue();
    }
  }
  // 6 to 9
  if (button == "ResolutionLow") {
    eng::store().set_int(keys::kLowResolution, 1);
    set_quality(true);
    return;
  }
  if (button == "ResolutionHigh") {
    eng::store().set_int(keys::kLowResolution, 0);
    set_quality(false);
    return;
  }
  if (button == "CloseSetting") {
    set_time_scale(1.0f);
    show(SettingPanel, false);
    return;
  }
  if (button == "SettingPanel") {
    // Stops time without setting `pause`, so follow_flags does not open the pause panel as well.
    set_time_scale(0.0f);
    show(SettingPanel, true);
    return;
  }
}

void GuiController::HandleShowResult(ads::ShowResult result) {
  switch (result) {
    case ads::ShowResult::Finished: {
      set_time_scale(1.0f);
      eng::Object* guns = engine().find("SeletedGuns");
      const eng::ClassInfo* info = nullptr;
      eng::Component* select_gun = nullptr;
      if (guns)
        for (const auto& c : guns->components())
          if (c->class_info().method("WeaponAmmoAddedOnWatchVideo")) {
            select_gun = c.get();
            info = &c->class_info();
            break;
          }
      if (select_gun)
        info->method("WeaponAmmoAddedOnWatchVideo")->call(*select_gun, "");
      else
        eng::log_warning("no \"SeletedGuns\" object to refill the weapon in hand; no ammunition added");
      CloseDialogue();
      // The notice is told whether a component was found to refill, so a finished video without
      // one is reported as no reward.
      RewardNotice::tell_on(gos_Cong, select_gun != nullptr);
      Congratulaion();
      isWatchVideoShown = false;
      break;
    }
    case ads::ShowResult::Failed:
      eng::log_warning("Video failed to show.");
      CloseDialogue();
      RewardNotice::tell_on(gos_Cong, false);
      Congratulaion();
      break;
    // A skipped video only logs: no ammunition, no notice, and the panels stay as they are.
    case ads::ShowResult::Skipped:
      eng::log_warning("Video was skipped.");
      break;
  }
}

void GuiController::CloseDialogue() { show(gos_Cong, false); }

// Replaces the video offer with the notice. It also runs after a failed video, where tell_on has
// already been given false.
void GuiController::Congratulaion() {
  show(gos_WatchVideo, false);
  show(gos_Cong, true);
}

void GuiController::OnStartCamAnim() {
  show(startCam, true);
  if (eng::Object* info = engine().find("info")) info->transform().set_local_scale({1, 1, 0});
}

}  // namespace game
