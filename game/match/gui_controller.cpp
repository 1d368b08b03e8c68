/*
 * Runs the arena's screen: readouts, panels and buttons. Each frame copies the clock, enemy counts
 * and coins into the texts, then opens panels from the static flags pause, gameOver and
 * missionComplete. This class raises pause; GameController raises the other two and stops its own
 * checks while one is up. Button names come in through BtnController, which hands them to the
 * panels that are open. Pausing and the settings panel halt the match by setting the engine's time
 * scale to 0, so the way back into play has to set it to 1 again.
 */
#include "game/match/gui_controller.h"

#include "config/build_settings.h"
#include "game/ads/ad_manager.h"
#include "game/ads/rewarded_video.h"
#include "game/common/panels.h"
#include "game/match/game_controller.h"
#include "game/match/match_rules.h"
#include "game/match/mission_complete.h"
#include "game/shop/player_selection.h"
#include "game/shop/select_gun.h"
#include "game/shop/slider_controller.h"
#include "names/progress_keys.h"
#include "names/scene_names.h"
#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/store/store_access.h"

namespace game {

// Statics outlive a scene reload, so on_start has to reset the match flags, the bomb state and the
// defeat reason. The three gun values are not reset there.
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
  b.field(ENG_NAME(startCam))
      .field(ENG_NAME(mainCam))
      .field(ENG_NAME(message))
      .field(ENG_NAME(bombDefuse))
      .field(ENG_NAME(bombPos))
      .field(ENG_NAME(bombActice))
      .field(ENG_NAME(pubRemain))
      .field(ENG_NAME(detonateBackImage))
      .field(ENG_NAME(defuseBackImage))
      .field(ENG_NAME(loadingPanel))
      .field(ENG_NAME(GamePlayPanel))
      .field(ENG_NAME(PausePanel))
      .field(ENG_NAME(GameOverPanel))
      .field(ENG_NAME(MissionCompletePanel))
      .field(ENG_NAME(SettingPanel))
      .field(ENG_NAME(missionBonusText))
      .field(ENG_NAME(timeBonusText))
      .field(ENG_NAME(totalScoreText))
      .field(ENG_NAME(timeText))
      .field(ENG_NAME(enemiesText))
      .field(ENG_NAME(enemiesLeftText))
      .field(ENG_NAME(gameOverReasonText))
      .field(ENG_NAME(isMissionCompleteApear))
      .field(ENG_NAME(remain))
      .field(ENG_NAME(gos_WatchVideo))
      .field(ENG_NAME(gos_Cong))
      .field(ENG_NAME(zoneId))
      .field(ENG_NAME(isWatchVideoShown))
      .field(ENG_NAME(LowResolution))
      .field(ENG_NAME(HighResolution))
      .field(ENG_NAME(directionLight));
  b.method(ENG_NAME(BtnController))
      .method(ENG_NAME(CloseDialogue))
      .method(ENG_NAME(Congratulaion))
      .method(ENG_NAME(OnStartCamAnim))
      .method(ENG_NAME(CallSetting))
      .method(ENG_NAME(MissionCompleteDialogueApear));
  b.requires_object(names::kAdManager);
  b.static_field(ENG_NAME(pause))
      .static_field(ENG_NAME(gameOver))
      .static_field(ENG_NAME(missionComplete))
      .static_field(ENG_NAME(gunName))
      .static_field(ENG_NAME(gunBulletLeft))
      .static_field(ENG_NAME(gunAmmo))
      .static_field(ENG_NAME(bombsDefused))
      .static_field(ENG_NAME(allDefused))
      .static_field(ENG_NAME(strGameOverReason));
}

namespace {
void show(const eng::Ref<eng::Object>& panel, bool visible) { set_shown(panel, visible); }
void set_time_scale(float s) { eng::engine().time().set_scale(s); }
}  // namespace

// Treats a panel as open when find() returns an object under its name, so renaming a panel in the
// scene cuts its buttons off.
bool GuiController::panel_active(const char* name) { return eng::engine().find(name) != nullptr; }

void GuiController::on_enable() {
  // Asked for early, so that an interstitial can be ready by the first pause.
  if (AdManager* ads = AdManager::find()) ads->RequestInterstitial();
}

void GuiController::on_start() {
  set_time_scale(1.0f);
  bombsDefused = 0;
  allDefused = false;
  pause = false;
  gameOver = false;
  missionComplete = false;
  strGameOverReason.clear();
  isMissionCompleteApear = false;
  bombActice = false;
  isWatchVideoShown = false;
  eng::store().set_int(keys::kMissionComplete, 0);
  // A missing key reads as 0, which selects high quality.
  set_quality(eng::store().get_int(keys::kLowResolution) != 0);
  // On the first match ever, the settings panel opens by itself after 15 seconds.
  if (eng::store().get_int(keys::kFirstTime) == 0) call_later(&GuiController::CallSetting, 15.0f);
  ads::video_ads().initialize(settings::kVideoGameId, false);
}

// Exactly one of the two resolution objects is meant to be on; low quality also goes without the
// directional light.
void GuiController::set_quality(bool low) {
  show(HighResolution, !low);
  show(LowResolution, low);
  show(directionLight, !low);
}

void GuiController::on_frame() {
  // timeBonusText switches all the readouts: refresh_texts uses it unchecked, so without it none
  // of the texts is updated.
  if (timeBonusText) refresh_texts();
  follow_flags();
}

void GuiController::refresh_texts() {
  timeBonusText->text = std::to_string(MissionComplete::timeBonus);
  if (missionBonusText) missionBonusText->text = std::to_string(MissionComplete::missionCompleteBonus);
  if (totalScoreText) totalScoreText->text = std::to_string(eng::store().get_int(keys::kTotalCoins));
  if (timeText) {
    timeText->text = match::clock_text(GameController::timeCount);
    // clock_red_ latches: once the time has dropped below the limit the text stays red, even if
    // timeCount later reads higher.
    if (GameController::timeCount < match::kRedClockSeconds) clock_red_ = true;
    if (clock_red_) timeText->color = glm::vec4(1, 0, 0, 1);
  }
  if (engine().scene_name() != names::kTutorialScene) {
    const int alive = engine().count_tagged(names::kEnemyTag);
    // With a TotalEnemies of 10 and 7 still alive, remain is 3: it counts the enemies gone, not
    // those left.
    remain = GameController::TotalEnemies - alive;
    if (enemiesText) enemiesText->text = match::enemy_tally(GameController::TotalEnemies, alive);
    if (enemiesLeftText) enemiesLeftText->text = std::to_string(alive);
  }
}

void GuiController::follow_flags() {
  // The order sets the priority: pause hides a result until the match is resumed, and defeat wins
  // over completion if both flags are up. The branches repeat on each frame while their flag
  // holds, so their steps must bear repeating.
  if (pause) {
    show(PausePanel, true);
  } else if (gameOver) {
    show(PausePanel, false);
    show(GamePlayPanel, false);
    CloseDialogue();  // the video's notice never lies over the result's buttons
    if (gameOverReasonText) gameOverReasonText->text = strGameOverReason;
    show(GameOverPanel, true);
  } else if (missionComplete) {
    show(PausePanel, false);
    show(GamePlayPanel, false);
    CloseDialogue();
    // This branch runs on each frame, so the flag makes sure the panel is scheduled once; on_start
    // clears it for the next match.
    if (!isMissionCompleteApear) {
      isMissionCompleteApear = true;
      call_later(&GuiController::MissionCompleteDialogueApear, 1.0f);
    }
  }
}

void GuiController::MissionCompleteDialogueApear() { show(MissionCompletePanel, true); }

void GuiController::CallSetting() {
  // Checked again because the key may have been set during the 15-second wait. It is written
  // before the panel opens, so the panel does not open by itself in later matches.
  if (eng::store().get_int(keys::kFirstTime) != 0) return;
  eng::store().set_int(keys::kFirstTime, 1);
  show(SettingPanel, true);
  set_time_scale(0.0f);
}

void GuiController::BtnController(const std::string& button) {
  // Each step looks at the panels as the steps before it left them.
  if (button == names::kPauseButton) pause_match();
  // Several panels share button names such as Restart and Menu, so the open panel decides which
  // handler acts. A press on Pause has already opened the pause panel by now, and
  // pause_panel_button passes over that name.
  if (panel_active(names::kPausePanel)) pause_panel_button(button);
  if (panel_active(names::kGameOverPanel)) game_over_panel_button(button);
  if (panel_active(names::kMissionCompletePanel)) mission_complete_panel_button(button);
  // The rewarded video that refills the weapon in hand.
  if (button == names::kWatchVideoButton) {
    // Time runs again before the video is asked for, and stays running if none can be shown.
    set_time_scale(1.0f);
    if (!ads::show_rewarded_video(*this, &GuiController::HandleShowResult, ads::kRewardedPlacement, true)) {
      CloseDialogue();
    }
  }
  // Called whatever panel is open, so the settings buttons work over the match as well as over a
  // panel.
  settings_button(button);
}

void GuiController::back_to_menu(bool dog_selection) {
  SliderController::dogSelection = dog_selection;
  engine().load_scene(names::kMenuScene);
  // The scene changes from the next frame on, so the loading panel still appears in this one.
  show(loadingPanel, true);
}

// The match stops under the pause panel, and an interstitial advert shows.
void GuiController::pause_match() {
  show(GamePlayPanel, false);
  show(PausePanel, true);
  // Stops GameController's checks and clock, and makes follow_flags keep the pause panel open.
  pause = true;
  if (AdManager* ads = AdManager::find()) {
    ads->ShowInterstitial();
    ads->RequestInterstitial();
  }
  set_time_scale(0.0f);
}

void GuiController::pause_panel_button(const std::string& button) {
  if (button == names::kResumeButton) {
    // The flag has to be cleared along with the panel, or follow_flags would show the panel again
    // on the next frame.
    pause = false;
    show(GamePlayPanel, true);
    show(PausePanel, false);
    set_time_scale(1.0f);
  } else if (button == names::kRestartButton) {
    // The time scale belongs to the engine and not to the scene, so a reload alone would not lift
    // the 0 set by pausing.
    set_time_scale(1.0f);
    engine().reload_scene();
  } else if (button == names::kMenuButton) {
    set_time_scale(1.0f);
    back_to_menu(false);
  }
}

void GuiController::game_over_panel_button(const std::string& button) {
  if (button == names::kRestartButton) {
    set_time_scale(1.0f);
    engine().reload_scene();
  } else if (button == names::kMenuButton) {
    back_to_menu(false);
  } else if (button == names::kChooseArenaButton) {
    back_to_menu(true);
  }
}

void GuiController::mission_complete_panel_button(const std::string& button) {
  // Next plays the same arena again: the scene is reloaded, and on_start lowers missionComplete.
  if (button == names::kNextButton) {
    set_time_scale(1.0f);
    show(loadingPanel, true);
    engine().reload_scene();
  } else if (button == names::kMenuButton) {
    back_to_menu(false);
  } else if (button == names::kChooseArenaButton) {
    // Does what back_to_menu(true) does and also records the menu scene in loadedLevelName, which
    // the game-over panel's button leaves alone.
    SliderController::dogSelection = true;
    PlayerSelection_Script::loadedLevelName = names::kMenuScene;
    show(loadingPanel, true);
    engine().load_scene(names::kMenuScene);
  }
}

// The settings panel, opened over the match, and its graphics-quality buttons.
void GuiController::settings_button(const std::string& button) {
  if (button == names::kResolutionLowButton) {
    // Saved and applied together: the change shows at once, and on_start reads the key in the next
    // match.
    eng::store().set_int(keys::kLowResolution, 1);
    set_quality(true);
  } else if (button == names::kResolutionHighButton) {
    eng::store().set_int(keys::kLowResolution, 0);
    set_quality(false);
  } else if (button == names::kCloseSettingButton) {
    set_time_scale(1.0f);
    show(SettingPanel, false);
  } else if (button == names::kSettingPanel) {
    // Halts game time without raising pause, so GameController still runs its checks, but its
    // clock does not advance.
    set_time_scale(0.0f);
    show(SettingPanel, true);
  }
}

void GuiController::HandleShowResult(ads::ShowResult result) {
  // The refill: the weapon in hand, through the loadout on "SeletedGuns".
  auto refill = [this] {
    // The refill runs with time moving again. If the loadout object or its SelectGun is missing,
    // refilled stays false and the settling code is told that nothing was given.
    set_time_scale(1.0f);
    bool refilled = false;
    if (eng::Object* guns = engine().find(names::kSelectedGuns))
      if (auto* loadout = guns->get<SelectGun>()) refilled = loadout->refill_weapon_in_hand();
    isWatchVideoShown = false;
    return refilled;
  };
  // Hands over the same four parts as the main menu does: the reward, the closing step, the
  // congratulation panel and the step that shows it.
  ads::settle_rewarded_video(result, {refill, [this] { CloseDialogue(); }, gos_Cong, [this] { Congratulaion(); }});
}

void GuiController::CloseDialogue() { show(gos_Cong, false); }

void GuiController::Congratulaion() {
  // The offer goes away before the congratulation opens, so the two panels do not overlap.
  show(gos_WatchVideo, false);
  show(gos_Cong, true);
}

void GuiController::OnStartCamAnim() {
  show(startCam, true);
  // The "info" object is optional; when found, it gets full width and height and no depth.
  if (eng::Object* info = engine().find("info")) info->transform().set_local_scale({1, 1, 0});
}

}  // namespace game
