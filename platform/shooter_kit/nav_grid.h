#pragma once
// The walkable grid NPCs find their way on: a square grid over the ground plane (x, z) made
// from solid boxes (the scene's static colliders). Each cell has a floor height (the top of
// the highest solid under its centre that can be stepped onto) and is blocked where a solid
// rises between step height and agent height above that floor, widened by the agent radius,
// so a path through free cells keeps an agent's body clear of walls. Paths are A* over the
// eight neighbours (no corner cutting), then pulled straight between cells that see each
// other across free cells. Cells next to something at least waist high are cover.
//
// Pure data and arithmetic: no engine, no physics. Units are world units.

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

struct NavGridSettings {
  float cell_size = 0.5f;     // edge of one cell
  float agent_radius = 0.4f;  // how far an agent's body reaches from its centre line
  float agent_height = 1.8f;  // clearance an agent needs above the floor
  float step_height = 0.35f;  // tallest ledge walked onto
  float cover_height = 0.9f;  // an obstacle at least this tall next to a cell makes it cover
  float max_extent = 400.0f;  // the grid never spans more than this on a side
};

// An oriented solid box in world space.
struct NavSolid {
  glm::vec3 center{0.0f};
  glm::vec3 half_extents{0.5f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

class NavGrid {
 public:
  using Cell = glm::ivec2;

  // Replaces the grid with one over `solids`. Cells with no solid under them are not walkable.
  // The last few grids built are kept for the process: the same solids and settings again
  // give a copy of one of them.
  void build(const std::vector<NavSolid>& solids, const NavGridSettings& settings = {});
  bool empty() const { return width_ == 0 || depth_ == 0; }
  const NavGridSettings& settings() const { return settings_; }
  int width() const { return width_; }
  int depth() const { return depth_; }

  // The cell a world point lies in (may be outside the grid), and a cell's centre on its floor.
  Cell cell_of(glm::vec3 point) const;
  glm::vec3 centre_of(Cell cell) const;
  bool inside(Cell cell) const { return cell.x >= 0 && cell.y >= 0 && cell.x < width_ && cell.y < depth_; }
  bool walkable(Cell cell) const { return inside(cell) && cells_[index(cell)].walkable; }
  bool walkable_at(glm::vec3 point) const { return walkable(cell_of(point)); }
  // Floor height under a point (its cell's), or `fallback` outside the walkable grid.
  float floor_at(glm::vec3 point, float fallback) const;
  // Height of the tallest obstacle next to a walkable cell (0 when it is not cover).
  float cover_height(Cell cell) const { return inside(cell) ? cells_[index(cell)].cover : 0.0f; }
  const std::vector<Cell>& cover_cells() const { return cover_cells_; }
  size_t walkable_count() const { return walkable_count_; }

  // The walkable cell nearest to `point` within `max_distance`, as a point on its floor.
  std::optional<glm::vec3> nearest_walkable(glm::vec3 point, float max_distance) const;

  // Whether an agent walks straight from `from` to `to` over free cells only.
  bool clear_walk(glm::vec3 from, glm::vec3 to) const;

  // A smoothed path from `from` to `to`: corner points on their floors, ending at `to` (moved
  // onto the nearest walkable cell when it is inside an obstacle). The start point is not
  // included. Empty when there is no way, or either end is more than 2 m from walkable ground.
  bool find_path(glm::vec3 from, glm::vec3 to, std::vector<glm::vec3>& path) const;

  // Cells the last search expanded (for measurements).
  size_t last_expanded() const { return last_expanded_; }

 private:
  struct CellData {
    float floor = 0.0f;
    float cover = 0.0f;
    bool has_floor = false;
    bool walkable = false;
  };
  struct Footprint;  // a solid's outline on the ground (nav_grid.cpp)
  // The steps of a build, in order.
  void build_anew(const std::vector<NavSolid>& solids, const NavGridSettings& settings);
  void reset(const NavGridSettings& settings);  // no cells, the settings taken
  static std::vector<Footprint> footprints_of(const std::vector<NavSolid>& solids, glm::vec3& lo, glm::vec3& hi);
  void lay_out_cells(glm::vec3 lo, glm::vec3 hi);
  void lay_floors(const std::vector<Footprint>& prints);
  std::vector<float> obstacle_heights(const std::vector<Footprint>& prints) const;
  void mark_walkable(const std::vector<float>& obstacle);
  void mark_cover(const std::vector<float>& obstacle);
  void cell_range(const Footprint& f, float grow, Cell& a, Cell& b) const;
  size_t index(Cell c) const {
    return static_cast<size_t>(c.y) * static_cast<size_t>(width_) + static_cast<size_t>(c.x);
  }
  std::optional<Cell> nearest_walkable_cell(Cell start, int max_rings) const;
  bool search(Cell start, Cell goal, std::vector<Cell>& cells) const;
  bool clear_cells(Cell a, Cell b) const;

  NavGridSettings settings_;
  glm::vec2 origin_{0.0f};  // world x, z of cell (0, 0)'s corner
  int width_ = 0;
  int depth_ = 0;
  std::vector<CellData> cells_;
  std::vector<Cell> cover_cells_;
  size_t walkable_count_ = 0;

  // Search scratch, reused between searches (stamped so nothing needs clearing).
  mutable std::vector<float> g_;
  mutable std::vector<uint32_t> parent_;
  mutable std::vector<uint32_t> stamp_;
  mutable std::vector<uint32_t> closed_;
  mutable uint32_t generation_ = 0;
  mutable size_t last_expanded_ = 0;
};

}  // namespace eng
