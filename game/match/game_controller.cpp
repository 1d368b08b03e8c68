/*
 * Referees one match. on_enable sets the clock and the enemy count; on_frame then watches for
 * defeat and for the last enemy's end, and schedules ShowGameOver or ShowMissionComplete. Those
 * raise static flags in GuiController, which opens the panels from them and clears them in its
 * on_start. While a result or pause flag is up, on_frame does nothing, so the clock stands still
 * too.
 */
#include "game/match/game_controller.h"

#include "game/ads/ad_manager.h"
#include "game/ads/ad_network.h"
#include "game/match/gui_controller.h"
#include "game/match/match_rules.h"
#include "names/scene_names.h"
#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/shooter_kit/shooter_player.h"

namespace game {

int32_t GameController::TotalEnemies = 0;
float GameController::timeCount = 0.0f;

ENG_DESCRIBE(GameController, b) {
  b.field(ENG_NAME(Player))
      .field(ENG_NAME(MainCam))
      .field(ENG_NAME(IsAdShown))
      .field(ENG_NAME(isMissionCompleted))
      .field(ENG_NAME(civilianReleased));
  b.method(ENG_NAME(spawned))
      .method(ENG_NAME(ShowGameOver))
      .method(ENG_NAME(ShowMissionComplete))
      .method(ENG_NAME(go_ad_call))
      .method(ENG_NAME(go_video_call));
  b.requires_object(names::kPlayer).requires_object(names::kMainCamera).requires_object(names::kAdManager);
  b.static_field(ENG_NAME(TotalEnemies)).static_field(ENG_NAME(timeCount));
}

void GameController::on_enable() {
  timeCount = match::kMatchSeconds;
  MainCam = engine().find(names::kMainCamera);
  Player = engine().find(names::kPlayer);
  TotalEnemies = engine().count_tagged(names::kEnemyTag);
  if (AdManager* ads = AdManager::find()) ads->RequestInterstitial();
  IsAdShown = false;
  clock_ran_out_ = false;
  // spawned counts again 0.01 s later, so enemies added just after this object was enabled are in
  // the total.
  call_later(&GameController::spawned, 0.01f);
}

void GameController::on_start() { civilianReleased = false; }

void GameController::spawned() { TotalEnemies = engine().count_tagged(names::kEnemyTag); }

void GameController::on_frame() {
  if (engine().scene_name() == names::kTutorialScene) return;
  if (GuiController::gameOver || GuiController::missionComplete || GuiController::pause) return;

  eng::ShooterPlayer* player = Player ? Player->get<eng::ShooterPlayer>() : nullptr;
  // With 0.01 s left, a frame of 0.02 s takes the clock to -0.01. The next frame sets it back to 0
  // and takes the player's hit points, so running out of time ends in the same defeat check below
  // as being killed.
  if (timeCount >= 0.0f) {
    timeCount -= engine().time().delta();
  } else {
    timeCount = 0.0f;
    clock_ran_out_ = true;
    if (player) player->hit_points = 0.0f;
  }

  if (player && player->hit_points <= match::kDefeatHitPoints) {
    // The reason is that of the frame the defeat first held: a later blow does not change it.
    if (GuiController::strGameOverReason.empty())
      GuiController::strGameOverReason = match::defeat_reason(clock_ran_out_, player->last_blow_was_blast());
    // Reached again on each frame of the two-second wait, which is why ShowGameOver cancels the
    // calls still pending. The return puts defeat first when the last enemy falls in the same
    // frame.
    call_later(&GameController::ShowGameOver, 2.0f);
    return;
  }
  // Counted afresh, because TotalEnemies is only the starting figure and does not go down.
  if (engine().count_tagged(names::kEnemyTag) == 0) call_later(&GameController::ShowMissionComplete, 2.0f);
}

void GameController::ShowGameOver() {
  GuiController::gameOver = true;
  cancel_calls(&GameController::ShowGameOver);
  // ShowMissionComplete uses the same flag, so a match places one advert whichever result comes
  // first; on_enable clears it.
  if (!IsAdShown) {
    IsAdShown = true;
    call_later(&GameController::go_ad_call, 0.5f);
  }
}

void GameController::ShowMissionComplete() {
  GuiController::missionComplete = true;
  cancel_calls(&GameController::ShowMissionComplete);
  if (!IsAdShown) {
    IsAdShown = true;
    call_later(&GameController::go_video_call, 0.5f);
  }
}

void GameController::go_ad_call() {
  if (AdManager* ads = AdManager::find()) {
    ads->ShowInterstitial();
    ads->RequestInterstitial();
  }
}

void GameController::go_video_call() {
  // A video that is not ready gives way to the interstitial.
  if (ads::video_ads().is_ready())
    ads::video_ads().show();
  else
    go_ad_call();
}

}  // namespace game
