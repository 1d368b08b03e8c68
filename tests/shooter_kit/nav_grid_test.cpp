// The walkable grid: which cells are free, where paths go, and what counts as cover.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "npc_fixture.h"
#include "platform/physics/collider.h"
#include "platform/shooter_kit/nav_grid.h"
#include "platform/shooter_kit/nav_world.h"

namespace {

using eng::NavGrid;
using eng::NavSolid;

// Takes the full size, as the tests think of it, and stores half extents; yaw turns about the
// upright axis.
NavSolid box(glm::vec3 centre, glm::vec3 size, float yaw_degrees = 0.0f) {
  return {centre, size * 0.5f, glm::angleAxis(glm::radians(yaw_degrees), glm::vec3(0, 1, 0))};
}

// A slab one metre thick whose top lies at y = 0.
NavSolid floor_of(float size) { return box({0, -0.5f, 0}, {size, 1, size}); }

// Every leg of the path walks over free cells only.
void expect_walkable(const NavGrid& grid, glm::vec3 from, const std::vector<glm::vec3>& path) {
  glm::vec3 at = from;
  for (const glm::vec3& p : path) {
    EXPECT_TRUE(grid.clear_walk(at, p)) << "leg to " << p.x << "," << p.z;
    at = p;
  }
}

// Measured on the ground plane, so steps up and down add nothing. from is a copy and moves along
// as the start of the next leg.
float path_length(glm::vec3 from, const std::vector<glm::vec3>& path) {
  float total = 0.0f;
  for (const glm::vec3& p : path) {
    total += glm::distance(glm::vec2(from.x, from.z), glm::vec2(p.x, p.z));
    from = p;
  }
  return total;
}

TEST(NavGrid, AcrossOpenGroundThePathIsOneStraightLeg) {
  NavGrid grid;
  grid.build({floor_of(20)});
  std::vector<glm::vec3> path;
  ASSERT_TRUE(grid.find_path({-6, 0, -6}, {7, 0, 5}, path));
  ASSERT_EQ(path.size(), 1u) << "nothing in the way: the string pulls straight";
  // The path leaves out the start and ends on the exact goal asked for, not on the middle of its
  // cell.
  EXPECT_FLOAT_EQ(path[0].x, 7.0f);
  EXPECT_FLOAT_EQ(path[0].z, 5.0f);
  EXPECT_FLOAT_EQ(path[0].y, 0.0f) << "on the floor's top";
}

TEST(NavGrid, AWallIsWalkedAroundWithTheBodyKeptClearOfIt) {
  NavGrid grid;
  const NavSolid wall = box({0, 1, 0}, {1, 2, 10});
  grid.build({floor_of(30), wall});
  const glm::vec3 from{-5, 0, 0}, to{5, 0, 0};
  std::vector<glm::vec3> path;
  ASSERT_TRUE(grid.find_path(from, to, path));
  EXPECT_GE(path.size(), 2u) << "it has to turn round an end of the wall";
  expect_walkable(grid, from, path);
  // Round the corners at x = -0.9 and 0.9, z = 5.4 (the wall grown by 0.4), the legs are about 6.8
  // + 1.8 + 6.8 = 15.4 m, which lies between the limits of 14 and 19.
  const float straight = 10.0f;
  EXPECT_GT(path_length(from, path), straight + 4.0f) << "the way round an end 5 m off";
  EXPECT_LT(path_length(from, path), straight + 9.0f) << "and no further than that";
  // No corner lies inside the wall grown by the agent's radius.
  for (const glm::vec3& p : path)
    EXPECT_FALSE(std::abs(p.x) < 0.5f + 0.4f && std::abs(p.z) < 5.0f + 0.4f) << p.x << "," << p.z;
}

TEST(NavGrid, BuildingAgainFromOtherSolidsNeverGivesAnEarlierGrid) {
  // Grids are kept for reuse: the same solids give the same grid, and a moved solid a grid of
  // its own.
  const NavSolid wall = box({0, 1, 0}, {1, 2, 10});
  NavSolid shifted = wall;
  // The wall now spans x from 5.5 to 6.5. The goal at x = 5 is half a metre from its face, more
  // than the 0.4 radius, so it can still be reached.
  shifted.center.x = 6.0f;
  const glm::vec3 from{-5, 0, 0}, to{5, 0, 0};
  std::vector<glm::vec3> path;
  NavGrid open, walled, again, elsewhere;
  open.build({floor_of(30)});
  walled.build({floor_of(30), wall});
  again.build({floor_of(30), wall});
  elsewhere.build({floor_of(30), shifted});
  ASSERT_TRUE(open.find_path(from, to, path));
  EXPECT_EQ(path.size(), 1u);
  ASSERT_TRUE(again.find_path(from, to, path));
  EXPECT_GE(path.size(), 2u) << "the wall is still there";
  EXPECT_EQ(again.walkable_count(), walled.walkable_count());
  EXPECT_NE(elsewhere.walkable_count(), 0u);
  ASSERT_TRUE(elsewhere.find_path(from, to, path));
  EXPECT_EQ(path.size(), 1u) << "the wall moved out of the way";
  // Another cell size is another grid.
  NavGrid fine;
  eng::NavGridSettings settings;
  // Cell count grows with the square of the fineness: half the side gives about four cells for
  // one. Asking for more than three leaves room for cells lost along edges and the wall.
  settings.cell_size = 0.25f;
  fine.build({floor_of(30), wall}, settings);
  EXPECT_GT(fine.walkable_count(), 3 * walled.walkable_count());
}

TEST(NavGrid, NoPathIntoAClosedPenAndNoneOffTheFloor) {
  NavGrid grid;
  // Four walls, each eight metres long, overlap at the corners and leave no gap round the origin.
  grid.build({floor_of(30), box({0, 1, 4}, {8, 2, 0.5f}), box({0, 1, -4}, {8, 2, 0.5f}), box({4, 1, 0}, {0.5f, 2, 8}),
              box({-4, 1, 0}, {0.5f, 2, 8})});
  std::vector<glm::vec3> path;
  EXPECT_FALSE(grid.find_path({10, 0, 10}, {0, 0, 0}, path));
  EXPECT_TRUE(path.empty());
  EXPECT_TRUE(grid.find_path({1, 0, 1}, {-1.5f, 0, -2}, path)) << "inside the pen one walks about freely";
  // The floor ends 15 m from the middle, so the goal is 25 m beyond it on both axes.
  EXPECT_FALSE(grid.find_path({10, 0, 10}, {40, 0, 40}, path)) << "far off the floor";
}

TEST(NavGrid, LowLedgesAreSteppedOntoAndTallOnesBlock) {
  struct Case {
    float height;
    bool walkable;
  };
  // The step limit of the default settings lies somewhere from 0.35 up to 0.5.
  for (const Case c : {Case{0.2f, true}, Case{0.35f, true}, Case{0.5f, false}, Case{1.2f, false}}) {
    NavGrid grid;
    // Centred at half its height, so the ledge rests on the floor and its top is at c.height.
    grid.build({floor_of(20), box({3, c.height * 0.5f, 0}, {2, c.height, 2})});
    EXPECT_EQ(grid.walkable_at({3, 0, 0}), c.walkable) << "a ledge " << c.height << " high";
    if (c.walkable) {
      EXPECT_NEAR(grid.floor_at({3, 0, 0}, -1.0f), c.height, 1e-4f) << "standing on its top";
    }
  }
}

TEST(NavGrid, CellsBesideSomethingWaistHighAreCover) {
  NavGrid grid;
  // Two blocks with the same footprint, 1.5 and 0.5 high, so height alone decides which gives
  // cover.
  grid.build({floor_of(20), box({-4, 0.75f, 0}, {1.5f, 1.5f, 1.5f}), box({4, 0.25f, 0}, {1.5f, 0.5f, 1.5f})});
  ASSERT_FALSE(grid.cover_cells().empty());
  float nearest_crate = 1e9f, nearest_step = 1e9f;
  for (const NavGrid::Cell& c : grid.cover_cells()) {
    const glm::vec3 p = grid.centre_of(c);
    nearest_crate = std::min(nearest_crate, glm::distance(glm::vec2(p.x, p.z), glm::vec2(-4, 0)));
    nearest_step = std::min(nearest_step, glm::distance(glm::vec2(p.x, p.z), glm::vec2(4, 0)));
  }
  EXPECT_LT(nearest_crate, 2.0f) << "the crate gives cover";
  // Cover cells along the block would lie within about two metres of its middle; those round the
  // crate are much further off.
  EXPECT_GT(nearest_step, 3.0f) << "a half-metre block is no cover";
  // Going from cell to centre and back has to give the same cell, or this would read the height of
  // another one.
  EXPECT_GE(grid.cover_height(grid.cell_of(grid.centre_of(grid.cover_cells().front()))), 0.9f);
}

TEST(NavGrid, ATurnedWallBlocksAlongItsOwnLength) {
  NavGrid grid;
  // Turned by 45 degrees, the long z axis runs along x = z and reaches about 4.2 on both axes. (2,
  // 2) and (-3, -3) lie on it, while (3, -3) is 4.2 m to its side. A plain box drawn round the
  // turned wall would reach about 4.4 and wrongly block that point too.
  grid.build({floor_of(30), box({0, 1, 0}, {0.5f, 2, 12}, 45.0f)});
  EXPECT_FALSE(grid.walkable_at({2, 0, 2})) << "on the wall's diagonal";
  EXPECT_FALSE(grid.walkable_at({-3, 0, -3}));
  EXPECT_TRUE(grid.walkable_at({3, 0, -3})) << "beside it";
  EXPECT_TRUE(grid.walkable_at({-3, 0, 3}));
}

// The scene's grid comes from its static colliders only: bodies, triggers, characters and
// inactive objects are left out, and a new scene gets a new grid.
class SceneGrid : public npc_test::KitTest {};

TEST_F(SceneGrid, IsMadeFromStaticCollidersOnly) {
  ground();
  wall("Wall", {0, 1, 0}, {1, 2, 6});
  wall("Hidden", {6, 1, 0}, {1, 2, 6})->set_active(false);
  eng::Object* zone = wall("Zone", {-6, 1, 0}, {1, 2, 6});
  zone->get<eng::BoxCollider>()->set_trigger(true);
  npc("Walker", {0, 0, -8});
  target("Someone", {0, 0, 8});
  // Asked for last, once the wall is hidden, the zone is a trigger and both characters stand in
  // place. Each point checked below is the middle of one of these objects, so a solid taken in by
  // mistake would block it.
  const NavGrid& grid = eng::NavWorld::of(engine).grid();
  EXPECT_FALSE(grid.walkable_at({0, 0, 0}));
  EXPECT_TRUE(grid.walkable_at({6, 0, 0})) << "inactive";
  EXPECT_TRUE(grid.walkable_at({-6, 0, 0})) << "a trigger";
  EXPECT_TRUE(grid.walkable_at({0, 0, -8})) << "an NPC's own body";
  EXPECT_TRUE(grid.walkable_at({0, 0, 8})) << "the player's body";
}

}  // namespace
