/*
 * Walks the dog between two waypoints after the mission is complete. findTarget keeps the follow
 * point current on a timer, on_frame waits for both missionComplete and that point, and
 * waitToMoveDog raises the flag that lets DogMoveAfterGameOver take one step a frame.
 */
#include "game/arena/game_over_dog.h"

#include <glm/gtc/quaternion.hpp>

#include "game/match/gui_controller.h"
#include "names/scene_names.h"
#include "platform/animation/clip_player.h"
#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"

namespace game {

ENG_DESCRIBE(GameOverDogMovemet, b) {
  b.field(ENG_NAME(target))
      .field(ENG_NAME(playerTarget))
      .field(ENG_NAME(rotationSpeed))
      .field(ENG_NAME(moveSpeed))
      .field(ENG_NAME(number))
      .field(ENG_NAME(target1))
      .field(ENG_NAME(target2))
      .field(ENG_NAME(waitToMove));
  b.method(ENG_NAME(findTarget)).method(ENG_NAME(DogMoveAfterGameOver));
}

void GameOverDogMovemet::on_start() { call_repeating(&GameOverDogMovemet::findTarget, 0.0f, 1.0f); }

// The result replaces target each time, so a follow point that appears after the start is still
// picked up.
void GameOverDogMovemet::findTarget() { target = engine().find_tagged(names::kFollowPointTag); }

void GameOverDogMovemet::on_frame() {
  if (!GuiController::missionComplete) return;
  // Without a follow point the walk never begins.
  if (!target) return;
  target->set_parent(nullptr, true);
  if (waitToMove) DogMoveAfterGameOver();
  start_routine(waitToMoveDog());
}

eng::Routine GameOverDogMovemet::waitToMoveDog() {
  co_await eng::wait_seconds(1.0f);
  waitToMove = true;
}

void GameOverDogMovemet::DogMoveAfterGameOver() {
  // Exact float comparison works here because the switch below assigns exactly 1 or 2; any other
  // value leaves the dog standing.
  const eng::Object* waypoint = number == 1.0f ? target1.get() : number == 2.0f ? target2.get() : nullptr;
  if (!waypoint) return;
  eng::Transform& dog = transform();
  const glm::vec3 d = waypoint->transform().position() - dog.position();
  const float dist = glm::length(d);
  if (dist > 1.0f) {
    // An unknown clip is logged by play(); the dog walks on unanimated.
    if (auto* clips = object().get<eng::ClipPlayer>()) static_cast<void>(clips->play("walk"));
    const float dt = engine().time().delta();
    // The share of the remaining turn made this frame: 3 per second over 0.02 s gives 0.06. The
    // clamp keeps a long frame from turning past the goal.
    const float turn = glm::clamp(rotationSpeed * dt, 0.0f, 1.0f);
    dog.set_rotation(glm::slerp(dog.rotation(), eng::look_rotation(d), turn));
    // The step follows the dog's new facing, not the straight line to the waypoint, so it walks a
    // curve while still turning.
    dog.set_position(dog.position() + dog.forward() * (moveSpeed * dt));
  } else if (dist < 1.0f) {
    number = number == 1.0f ? 2.0f : 1.0f;
  }
}

}  // namespace game
