#pragma once
// The names the game's code and its scene files share: the scenes, the objects found by name,
// the tags and the layers with a fixed meaning. Written here once; the scene descriptions
// read this file through tools/scenes/shared_names.py, so a name changed here changes in both.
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
// The paint-test scene's targets, which its mouse painter treats each in its own way.
inline constexpr const char* kTeddyCustomShader = "TeddyBearCustomShader";
inline constexpr const char* kTeddyTransparent = "TeddyBearTransparent";
inline constexpr const char* kTeddyTransparentCutout = "TeddyBearTransparentCutout";

// Tags.
inline constexpr const char* kEnemyTag = "Flash";
inline constexpr const char* kPlayerTag = "Player";
inline constexpr const char* kBombTag = "BombDefuse";
inline constexpr const char* kUsableTag = "Usable";
inline constexpr const char* kCivilianTag = "civilian";
inline constexpr const char* kCivilianProbeTag = "civilianRenderer";
inline constexpr const char* kFollowPointTag = "followPoint";

// Layers with a fixed meaning.
inline constexpr int kPropLayer = 0;
inline constexpr int kPlayerLayer = 11;
inline constexpr int kNpcLayer = 13;
inline constexpr int kPainFlashLayer = 14;

}  // namespace game::names
