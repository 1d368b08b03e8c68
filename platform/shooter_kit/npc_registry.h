#pragma once
// Who is in the fight: the NPC registry of a running scene (every live NPC, with its side),
// the player the registry finds by tag, and NpcRoster, an owner's own list of NPCs (a spawner
// keeps one) that an NPC leaves when it dies. Side 0 is the player's side; NPCs on another
// side are the player's enemies. NPCs of different sides are hostile to each other.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace eng {

class Engine;
class NpcBrain;
class NpcDamage;
class Object;

inline constexpr int kPlayerSide = 0;
// The tag the player's object carries.
inline constexpr const char* kPlayerTag = "Player";

class NpcRegistry {
 public:
  struct Entry {
    NpcDamage* npc;
    // The side it fights on now (its AI's, which a scene or the game may change).
    int side() const;
  };
  static NpcRegistry& of(Engine& engine);
  explicit NpcRegistry(Engine& engine) : engine_(engine) {}

  // Called by NpcDamage as it becomes live and as it dies or goes.
  void add(NpcDamage& npc);
  void remove(NpcDamage& npc);
  bool contains(const NpcDamage& npc) const;
  const std::vector<Entry>& npcs() const { return npcs_; }
  int count_on_side(int side) const;

  // The player object (the first active object tagged kPlayerTag), or nullptr.
  Object* player();

 private:
  Engine& engine_;
  std::vector<Entry> npcs_;
  Ref<Object> player_;
  uint64_t player_checked_frame_ = UINT64_MAX;
};

// An owner's list of NPCs (a spawner's squad). NPCs join with NpcDamage::join_roster and leave
// on their own when they die or are removed.
class NpcRoster : public Component {
  ENG_CLASS(NpcRoster, Component)

 public:
  const std::vector<Ref<Object>>& members() const { return members_; }
  // Members still present.
  int count() const;
  void add(Object& npc);
  void remove(const Object& npc);

 private:
  std::vector<Ref<Object>> members_;
};

// The side a body fights on: its NPC's (the nearest NpcBrain, else NpcDamage, on it or above
// it: a body part counts as its NPC), the player's side for the player (an object tagged
// kPlayerTag or carrying the ShooterPlayer, or anything under it), or kNoSide.
inline constexpr int kNoSide = -1;
int side_of(const Object& body);

// Where to aim at a body: the centre of its first solid collider, else a metre above its origin.
glm::vec3 aim_point_of(const Object& body);
// The top of a body, what shows of it over low cover: kHeadBelowTop under the top of its first
// solid collider when that is a capsule (about eye height for a person, standing or
// crouched); its aim point otherwise.
inline constexpr float kHeadBelowTop = 0.15f;
glm::vec3 head_point_of(const Object& body);

}  // namespace eng
