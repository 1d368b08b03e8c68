#pragma once
// The frames of one game session as whoever drives them plays them (the scenario runner, the
// window, the bot's own loop): each frame with every participant's work around it, and the
// reports a participant hears between frames. Participants join for as long as they live and
// leave before the session ends; they run in the order they joined.

#include <string_view>
#include <vector>

#include "platform/engine/engine.h"
#include "session/between_frames.h"

namespace app {

class FrameDriver {
 public:
  void join(BetweenFrames& participant);
  void leave(BetweenFrames& participant);

  // Plays one frame of `unscaled_dt` with every participant's work around it.
  void play_frame(eng::Engine& engine, float unscaled_dt);
  // Sends the application pause report and tells every participant.
  void report_pause(eng::Engine& engine, bool paused);
  // Tells every participant that `real_seconds` passed under a full-screen advert.
  void pass_covered_time(eng::Engine& engine, float real_seconds, AdvertOverGame& advert);
  // Tells every participant that a script command starts or has ended.
  void report_script_command(std::string_view name, std::string_view text, bool ended);

 private:
  bool joined(const BetweenFrames* participant) const;

  std::vector<BetweenFrames*> participants_;
};

}  // namespace app
