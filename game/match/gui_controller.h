#pragma once
// The match screen of an arena (and of the tutorial): owns the match-wide flags and clears
// them as the scene starts, shows the clock, the enemy tally and the reward figures, switches
// the play, pause, game-over and mission-complete panels as the flags change, handles every
// button of those panels by its name, keeps the graphics-quality setting, offers the settings
// panel once on a first visit, and runs the rewarded video that refills the weapon in hand.

#include <string>
#include <vector>

#include "game/ads/ad_network.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/ui/text_widget.h"

namespace game {

class GuiController : public eng::Behaviour {
  ENG_CLASS(GuiController, eng::Behaviour)

 public:
  // Match-wide state, shared with the match controller, the shooter and the arena.
  static bool pause;
  static bool gameOver;
  static bool missionComplete;
  static std::string gunName;
  static int32_t gunBulletLeft;
  static int32_t gunAmmo;
  static int32_t bombsDefused;
  static bool allDefused;
  static std::string strGameOverReason;

  // Set on the scene object.
  eng::Ref<eng::Object> startCam;
  eng::Ref<eng::Object> mainCam;
  std::vector<std::string> message;
  eng::Ref<eng::Object> bombDefuse;
  std::vector<eng::Ref<eng::Object>> bombPos;
  bool bombActice = false;
  int32_t pubRemain = 0;
  eng::Ref<eng::Object> detonateBackImage;
  eng::Ref<eng::Object> defuseBackImage;
  eng::Ref<eng::Object> loadingPanel;
  eng::Ref<eng::Object> GamePlayPanel;
  eng::Ref<eng::Object> PausePanel;
  eng::Ref<eng::Object> GameOverPanel;
  eng::Ref<eng::Object> MissionCompletePanel;
  eng::Ref<eng::Object> SettingPanel;
  eng::Ref<eng::TextWidget> missionBonusText;
  eng::Ref<eng::TextWidget> timeBonusText;
  eng::Ref<eng::TextWidget> totalScoreText;
  eng::Ref<eng::TextWidget> timeText;
  eng::Ref<eng::TextWidget> enemiesText;
  // Ours beside the tally and the panel: the enemies still standing, and why the match was
  // lost (strGameOverReason, under the game-over title).
  eng::Ref<eng::TextWidget> enemiesLeftText;
  eng::Ref<eng::TextWidget> gameOverReasonText;
  bool isMissionCompleteApear = false;
  int32_t remain = 0;
  eng::Ref<eng::Object> gos_WatchVideo;
  eng::Ref<eng::Object> gos_Cong;
  std::string zoneId = "rewardedVideo";
  bool isWatchVideoShown = false;
  eng::Ref<eng::Object> LowResolution;
  eng::Ref<eng::Object> HighResolution;
  eng::Ref<eng::Object> directionLight;

  void on_enable() override;
  void on_start() override;
  void on_frame() override;

  // Every button of the match panels calls this with its own name.
  void BtnController(const std::string& button);
  void CloseDialogue();
  void Congratulaion();
  void OnStartCamAnim();
  void CallSetting();
  void MissionCompleteDialogueApear();
  void HandleShowResult(ads::ShowResult result);

 private:
  void refresh_texts();
  void follow_flags();
  void set_quality(bool low);
  // The steps of BtnController, in order.
  void pause_match();
  void pause_panel_button(const std::string& button);
  void game_over_panel_button(const std::string& button);
  void mission_complete_panel_button(const std::string& button);
  void settings_button(const std::string& button);
  void back_to_menu(bool dog_selection);
  static bool panel_active(const char* name);
  bool clock_red_ = false;
};

}  // namespace game
