#pragma once
// A navigation agent: walks its object along a path on the scene's walkable grid
// (nav_world.h) to a destination, turning to face the way it goes (or a point it is told to
// face), standing on the grid's floor, and stepping aside from other agents closer than their
// two radii. With a character mover on its object it moves through the mover; otherwise it
// moves the transform (the grid already keeps it clear of walls).

#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/behaviour.h"

namespace eng {

class NavAgent : public Behaviour {
  ENG_CLASS(NavAgent, Behaviour)

 public:
  float speed = 3.0f;               // world units per second ("speed")
  float turn_speed = 540.0f;        // degrees per second ("turn_speed")
  float radius = 0.4f;              // how close other agents may come, from each side ("radius")
  float stopping_distance = 0.15f;  // how near the destination counts as there ("stopping_distance")
  bool keep_apart = true;           // step aside from other agents ("keep_apart")

  // Plans a path and starts walking. False (and standing still) when there is no way there.
  [[nodiscard]] bool set_destination(glm::vec3 destination);
  // Called by name: no way there leaves the agent standing, which is all a caller could do.
  void SetDestination(glm::vec3 destination) { static_cast<void>(set_destination(destination)); }
  // Stops where it is and forgets the path.
  void stop();
  void Stop() { stop(); }
  // Turns towards `point` instead of the way it walks, until clear_facing().
  void face(glm::vec3 point);
  void clear_facing() { facing_ = false; }

  bool has_path() const { return !path_.empty(); }
  bool moving() const { return moving_; }
  glm::vec3 destination() const { return destination_; }
  // Length of what is left of the path (0 when there is none).
  float remaining_distance() const;
  const std::vector<glm::vec3>& path() const { return path_; }
  // Speed over the last frame (world units per second).
  float current_speed() const { return current_speed_; }

  void on_enable() override;
  void on_disable() override;
  void on_frame() override;

 private:
  void turn_towards(glm::vec3 direction, float dt);
  glm::vec3 separation() const;
  void move_by(glm::vec3 delta);

  std::vector<glm::vec3> path_;
  size_t next_ = 0;
  glm::vec3 destination_{0.0f};
  glm::vec3 face_point_{0.0f};
  bool facing_ = false;
  bool moving_ = false;
  float current_speed_ = 0.0f;
  float stuck_time_ = 0.0f;
};

}  // namespace eng
