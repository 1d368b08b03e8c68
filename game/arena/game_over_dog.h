#pragma once
// The dog of an arena: once the mission is complete it waits a second, then walks back and
// forth between two waypoints for as long as the scene lives, turning gradually towards the
// next one. It keeps looking for the object tagged "followPoint" once a second and frees
// that object from its parent when the walk begins; without one it never walks.

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace game {

class GameOverDogMovemet : public eng::Behaviour {
  ENG_CLASS(GameOverDogMovemet, eng::Behaviour)

 public:
  eng::Ref<eng::Object> target;  // the object tagged "followPoint"
  eng::Ref<eng::Object> playerTarget;
  float rotationSpeed = 3.0f;  // turn rate factor, per second
  float moveSpeed = 2.0f;      // world units per second
  float number = 1.0f;         // waypoint: 1 is target1, 2 is target2, anything else none
  eng::Ref<eng::Object> target1;
  eng::Ref<eng::Object> target2;
  bool waitToMove = false;  // set 1 second after the mission is complete

  void on_start() override;
  void on_frame() override;

  void findTarget();
  // One step towards the current waypoint, or the switch to the other one when within 1.
  void DogMoveAfterGameOver();
  eng::Routine waitToMoveDog();
};

}  // namespace game
