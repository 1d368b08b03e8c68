#pragma once
// The names the game's code and its scene files share: the scenes, the objects found by name,
// the panels and buttons the code answers by name, and the tags. Written here once; the scene
// descriptions read this file through tools/scenes/shared_names.py, so a name changed here
// changes in both. The layers with a fixed meaning are the shooter kit's
// (platform/shooter_kit/shooter_layers.h), which shared_names.py reads as well.
//
// Keep every entry on one line of the form
//   inline constexpr const char* kName = "text";   or   inline constexpr int kName = 7;
// (the Python mirror reads exactly these lines and refuses a file where it finds none).

namespace game::names {

// Scenes, loaded by name.
inline constexpr const char* kMenuScene = "Menu";
inline constexpr const char* kTutorialScene = "tutorial";
inline constexpr const char* kArenaScenePrefix = "PaintballArea0";  // + arena index + 1
inline constexpr const char* kPaintTestScene = "PaintTest";

// Objects found by name.
inline constexpr const char* kAdManager = "AdManager";
inline constexpr const char* kPlayer = "FPS Player";
inline constexpr const char* kMainCamera = "Main Camera";
inline constexpr const char* kSelectedGuns = "SeletedGuns";
inline constexpr const char* kShopAlert = "shopWatchVideo";
inline constexpr const char* kHealthImage = "healthImage";
// The pain flash's template: the paint colour tints objects whose name contains it.
inline constexpr const char* kPainFlashTemplate = "PainFadeObj";
// The point on the player that civilians near the view run to.
inline constexpr const char* kInnerPlayerPos = "innerPlayerPos";
// The paint-test scene's targets, which its mouse painter treats each in its own way.
inline constexpr const char* kTeddyCustomShader = "TeddyBearCustomShader";
inline constexpr const char* kTeddyTransparent = "TeddyBearTransparent";
inline constexpr const char* kTeddyTransparentCutout = "TeddyBearTransparentCutout";

// The match screen's panels (the tutorial shares the pause and settings panels), found by name
// by the match screen and by the bot that plays through them.
inline constexpr const char* kGamePlayPanel = "GamePlayPanel";
inline constexpr const char* kPausePanel = "PausePanel";
inline constexpr const char* kGameOverPanel = "GameOverPanel";
inline constexpr const char* kMissionCompletePanel = "MissionCompletePanel";
inline constexpr const char* kSettingPanel = "SettingPanel";                // also the name of the button opening it
inline constexpr const char* kCongratulationPanel = "CongratulationPanel";  // after a rewarded video
inline constexpr const char* kLoadingPanel = "LoadingPanel";
// The player's settings screen, in the menu and over the match's settings panel, the buttons
// that open it and the one that closes it.
inline constexpr const char* kPlayerSettingsPanel = "PlayerSettings";
inline constexpr const char* kOpenSettingsButton = "Settings";      // on the main menu
inline constexpr const char* kMoreSettingsButton = "MoreSettings";  // on the match's settings panel
inline constexpr const char* kSettingsDoneButton = "SettingsDone";

// Buttons, each named after the text it passes to its screen's handler. The match screen:
inline constexpr const char* kPauseButton = "Pause";
inline constexpr const char* kResumeButton = "Resume";
inline constexpr const char* kRestartButton = "Restart";
inline constexpr const char* kMenuButton = "Menu";
inline constexpr const char* kChooseArenaButton = "DogSelection";
inline constexpr const char* kNextButton = "Next";  // after a win; on the arena screen, the next arena
inline constexpr const char* kWatchVideoButton = "WatchVideo";
inline constexpr const char* kResolutionLowButton = "ResolutionLow";
inline constexpr const char* kResolutionHighButton = "ResolutionHigh";
inline constexpr const char* kCloseSettingButton = "CloseSetting";
inline constexpr const char* kCloseButton = "Close";  // the notice after a rewarded video
// The menu: the main menu, the arena screen, the paint colours and the level selection.
inline constexpr const char* kPlayButton = "Play";
inline constexpr const char* kShopButton = "Attachments";
inline constexpr const char* kBackButton = "Back";
inline constexpr const char* kPreviousButton = "Previous";
inline constexpr const char* kBuyButton = "Buy";
inline constexpr const char* kPlayLevelButton = "PlayLevel";
// The shop's tabs, by the purchase kind they sell, and its way on to the game modes.
inline constexpr const char* kWeaponTabButton = "Weapon";
inline constexpr const char* kGunTabButton = "GunPurchasing";
inline constexpr const char* kBotTabButton = "Bots";
inline constexpr const char* kHealthTabButton = "Health";
inline constexpr const char* kModeSelectionButton = "ModeSelection";
inline constexpr const char* kModeBackButton = "ModeBack";
// The game modes: each button's name is the mode it chooses (the mode static below).
inline constexpr const char* kArcadeMode = "ArcadeMode";
inline constexpr const char* kTeamUpMode = "TeamUpMode";
inline constexpr const char* kSurvivalMode = "SurvivalMode";
// The level selection: per arena, the buttons of levels 1 to 16, prefix + level number, each
// over its locked stand-in (prefix + level number).
inline constexpr int kLevelsPerArena = 16;
inline constexpr const char* kLevelButtonPrefix = "LevelSelection";
inline constexpr const char* kLockedLevelPrefix = "Locked";
// The tutorial's closing button and its instruction line, which the bot reads.
inline constexpr const char* kTutorialOkButton = "ok";
inline constexpr const char* kTutorialInfoText = "infoText";

// Process-wide statics read by name ("Class.field"): the chosen game mode, and the name of the
// weapon in hand.
inline constexpr const char* kModeStatic = "WeaponCaches.game_ModeSelected";
inline constexpr const char* kWeaponInHandStatic = "GuiController.gunName";

// Tags.
inline constexpr const char* kEnemyTag = "Flash";
inline constexpr const char* kPlayerTag = "Player";
inline constexpr const char* kBombTag = "BombDefuse";
inline constexpr const char* kUsableTag = "Usable";
inline constexpr const char* kCivilianTag = "civilian";
inline constexpr const char* kCivilianProbeTag = "civilianRenderer";
inline constexpr const char* kFollowPointTag = "followPoint";

}  // namespace game::names
