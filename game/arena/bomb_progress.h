#pragma once
// The bomb's progress in the world, for the player: over the nearest bomb whose countdown has
// begun (or that the player stands beside) a ring fills as the bomb is defused and a
// countdown beside it tells the seconds left; when a bomb is defused or goes off a short
// notice says so. The ring and the countdown are UI widgets this behaviour moves to the
// bomb's place on the screen (`lift` world units above the bomb) and hides while that place
// is out of the view; the notice stays `notice_seconds` (game time). All of it is hidden
// while a match panel covers the play screen (pause, game over, mission complete). It only reads the bombs
// (MineDefuse and GuiController.bombsDefused); their own read-outs are theirs.

#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace eng {
class ImageWidget;
class TextWidget;
}  // namespace eng

namespace game {

class MineDefuse;

class BombProgress : public eng::Behaviour {
  ENG_CLASS(BombProgress, eng::Behaviour)

 public:
  eng::Ref<eng::ImageWidget> ring;  // radial fill: the defusal's progress
  eng::Ref<eng::TextWidget> countdown;
  eng::Ref<eng::TextWidget> notice;
  float lift = 0.3f;           // world units above the bomb's root: the ring sits round the bomb
  float reach = 8.0f;          // world units: how near the player shows an untouched bomb
  float defuse_full = 400.0f;  // the counters' starting values the read-outs measure from
  float explode_full = 1000.0f;
  float step_seconds = 0.02f;  // one zone notification per physics step
  float notice_seconds = 2.5f;
  std::string defused_words = "Bomb defused!";
  std::string exploded_words = "The bomb went off!";

  void on_start() override;
  void on_frame() override;

 private:
  struct Watched {
    eng::Ref<eng::Object> root;
    bool went_off = false;
  };
  void watch_bombs();
  void say(const std::string& words);
  void show_readout(bool visible);

  std::vector<Watched> bombs_;
  int32_t defused_seen_ = 0;
  double notice_until_ = -1.0;
};

}  // namespace game
