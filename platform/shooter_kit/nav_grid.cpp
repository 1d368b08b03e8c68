#include "platform/shooter_kit/nav_grid.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <limits>
#include <queue>

namespace eng {

namespace {

constexpr float kSqrt2 = 1.41421356f;
constexpr uint32_t kNoParent = std::numeric_limits<uint32_t>::max();

}  // namespace

// A solid's outline on the ground, and the heights it spans.
struct NavGrid::Footprint {
  glm::vec3 lo, hi;     // world bounds
  bool upright = true;  // turned about y only: the footprint is the rotated rectangle
  glm::quat inverse{1, 0, 0, 0};
  glm::vec3 center, half;

  static Footprint of(const NavSolid& s) {
    Footprint f;
    f.center = s.center;
    f.half = s.half_extents;
    const glm::mat3 m = glm::mat3_cast(s.rotation);
    glm::vec3 extent(0.0f);
    for (int axis = 0; axis < 3; ++axis) extent += glm::abs(m[axis]) * s.half_extents[axis];
    f.lo = s.center - extent;
    f.hi = s.center + extent;
    const glm::vec3 up = s.rotation * glm::vec3(0, 1, 0);
    f.upright = std::abs(up.y) > 0.999f;
    f.inverse = glm::inverse(s.rotation);
    return f;
  }

  // Whether the ground point (x, z) lies within the footprint grown by `grow`.
  bool covers(float x, float z, float grow) const {
    if (x < lo.x - grow || x > hi.x + grow || z < lo.z - grow || z > hi.z + grow) return false;
    if (!upright) return true;
    const glm::vec3 local = inverse * glm::vec3(x - center.x, 0.0f, z - center.z);
    return std::abs(local.x) <= half.x + grow && std::abs(local.z) <= half.z + grow;
  }
};

// Bit for bit, so that a grid is only ever reused for exactly the solids it was built from.
template <class T>
bool same_bits(const std::vector<T>& a, const std::vector<T>& b) {
  // The empty test keeps memcmp away from the null pointers an empty vector may give. Order
  // counts: the same solids listed differently do not match.
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}
static_assert(sizeof(NavSolid) == 10 * sizeof(float) && sizeof(NavGridSettings) == 6 * sizeof(float),
              "compared bit for bit: no padding");

void NavGrid::build(const std::vector<NavSolid>& solids, const NavGridSettings& settings) {
  // An arena loaded again (the next level, a restart, another launch) has the same solids:
  // it takes the grid built last time instead of working it out again.
  struct Built {
    std::vector<NavSolid> solids;
    NavGridSettings settings;
    NavGrid grid;
  };
  static std::deque<Built> recent;
  constexpr size_t kKept = 4;
  for (const Built& b : recent)
    // Bit for bit, as the solids are: a grid is reused only for the very same input.
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): six floats, no padding
    if (same_bits(b.solids, solids) && std::memcmp(&b.settings, &settings, sizeof settings) == 0) {
      *this = b.grid;
      return;
    }
  build_anew(solids, settings);
  recent.push_front(Built{solids, settings, *this});
  // Drops the grid built longest ago; a hit above does not move its entry to the front.
  if (recent.size() > kKept) recent.pop_back();
}

void NavGrid::build_anew(const std::vector<NavSolid>& solids, const NavGridSettings& settings) {
  reset(settings);
  if (solids.empty()) return;
  glm::vec3 lo, hi;
  const std::vector<Footprint> prints = footprints_of(solids, lo, hi);
  if (prints.empty()) return;
  lay_out_cells(lo, hi);
  lay_floors(prints);
  const std::vector<float> obstacle = obstacle_heights(prints);
  mark_walkable(obstacle);
  mark_cover(obstacle);
  g_.assign(cells_.size(), 0.0f);
  parent_.assign(cells_.size(), kNoParent);
  stamp_.assign(cells_.size(), 0);
  closed_.assign(cells_.size(), 0);
  generation_ = 0;
}

void NavGrid::reset(const NavGridSettings& settings) {
  settings_ = settings;
  if (!(settings_.cell_size > 0.01f)) settings_.cell_size = 0.5f;
  cells_.clear();
  cover_cells_.clear();
  walkable_count_ = 0;
  width_ = depth_ = 0;
}

// The footprints of the solids with finite sizes, and the world bounds around them.
std::vector<NavGrid::Footprint> NavGrid::footprints_of(const std::vector<NavSolid>& solids, glm::vec3& lo,
                                                       glm::vec3& hi) {
  std::vector<Footprint> prints;
  prints.reserve(solids.size());
  lo = glm::vec3(std::numeric_limits<float>::max());
  hi = glm::vec3(-std::numeric_limits<float>::max());
  for (const NavSolid& s : solids) {
    if (!std::isfinite(s.center.x + s.center.y + s.center.z + s.half_extents.x + s.half_extents.y + s.half_extents.z))
      continue;
    prints.push_back(Footprint::of(s));
    lo = glm::min(lo, prints.back().lo);
    hi = glm::max(hi, prints.back().hi);
  }
  return prints;
}

// Cells over the bounds from their low corner, at most max_extent across.
void NavGrid::lay_out_cells(glm::vec3 lo, glm::vec3 hi) {
  const float cs = settings_.cell_size;
  const float span_x = std::min(hi.x - lo.x, settings_.max_extent);
  const float span_z = std::min(hi.z - lo.z, settings_.max_extent);
  origin_ = {lo.x, lo.z};
  width_ = std::max(1, static_cast<int>(std::ceil(span_x / cs)));
  depth_ = std::max(1, static_cast<int>(std::ceil(span_z / cs)));
  cells_.assign(static_cast<size_t>(width_) * static_cast<size_t>(depth_), CellData{});
}

// The cells under the footprint grown by `grow`, clamped to the grid.
void NavGrid::cell_range(const Footprint& f, float grow, Cell& a, Cell& b) const {
  a = cell_of({f.lo.x - grow, 0, f.lo.z - grow});
  b = cell_of({f.hi.x + grow, 0, f.hi.z + grow});
  a = glm::clamp(a, Cell(0), Cell(width_ - 1, depth_ - 1));
  b = glm::clamp(b, Cell(0), Cell(width_ - 1, depth_ - 1));
}

// Floors: the spans of solid under each cell's centre, lowest first; a span whose top is
// within a step of the floor so far raises the floor onto it.
void NavGrid::lay_floors(const std::vector<Footprint>& prints) {
  struct Span {
    uint32_t cell;
    float bottom, top;
  };
  std::vector<Span> spans;
  for (const Footprint& f : prints) {
    Cell a, b;
    cell_range(f, 0.0f, a, b);
    for (int z = a.y; z <= b.y; ++z)
      for (int x = a.x; x <= b.x; ++x) {
        const glm::vec3 c = centre_of({x, z});
        if (f.covers(c.x, c.z, 0.0f)) spans.push_back({static_cast<uint32_t>(index({x, z})), f.lo.y, f.hi.y});
      }
  }
  std::sort(spans.begin(), spans.end(),
            [](const Span& p, const Span& q) { return p.cell != q.cell ? p.cell < q.cell : p.bottom < q.bottom; });
  for (size_t i = 0; i < spans.size();) {
    size_t j = i;
    CellData& cell = cells_[spans[i].cell];
    cell.has_floor = true;
    cell.floor = spans[i].top;
    for (++j; j < spans.size() && spans[j].cell == spans[i].cell; ++j) {
      const Span& s = spans[j];
      if (s.bottom <= cell.floor + settings_.step_height && s.top > cell.floor &&
          s.top <= cell.floor + settings_.step_height)
        cell.floor = s.top;
    }
    i = j;
  }
}

// Obstacles: solids rising into the agent's body above a cell's floor, widened by its radius.
// Per cell, how far the tallest of them rises above the floor (0: none).
std::vector<float> NavGrid::obstacle_heights(const std::vector<Footprint>& prints) const {
  std::vector<float> obstacle(cells_.size(), 0.0f);
  for (const Footprint& f : prints) {
    Cell a, b;
    cell_range(f, settings_.agent_radius, a, b);
    for (int z = a.y; z <= b.y; ++z)
      for (int x = a.x; x <= b.x; ++x) {
        const size_t i = index({x, z});
        const CellData& cell = cells_[i];
        if (!cell.has_floor) continue;
        if (!(f.lo.y < cell.floor + settings_.agent_height && f.hi.y > cell.floor + settings_.step_height)) continue;
        const glm::vec3 c = centre_of({x, z});
        if (f.covers(c.x, c.z, settings_.agent_radius)) obstacle[i] = std::max(obstacle[i], f.hi.y - cell.floor);
      }
  }
  return obstacle;
}

void NavGrid::mark_walkable(const std::vector<float>& obstacle) {
  for (size_t i = 0; i < cells_.size(); ++i) {
    cells_[i].walkable = cells_[i].has_floor && obstacle[i] <= 0.0f;
    if (cells_[i].walkable) ++walkable_count_;
  }
}

// Cover: a walkable cell beside an obstacle at least cover_height tall.
void NavGrid::mark_cover(const std::vector<float>& obstacle) {
  for (int z = 0; z < depth_; ++z)
    for (int x = 0; x < width_; ++x) {
      CellData& cell = cells_[index({x, z})];
      if (!cell.walkable) continue;
      float tallest = 0.0f;
      for (int dz = -1; dz <= 1; ++dz)
        for (int dx = -1; dx <= 1; ++dx) {
          const Cell n{x + dx, z + dz};
          if (inside(n)) tallest = std::max(tallest, obstacle[index(n)]);
        }
      if (tallest >= settings_.cover_height) {
        cell.cover = tallest;
        cover_cells_.push_back({x, z});
      }
    }
}

NavGrid::Cell NavGrid::cell_of(glm::vec3 p) const {
  const float cs = settings_.cell_size;
  // Floor rather than a cast, which would round towards zero and put points just below the origin
  // into cell 0 instead of -1.
  return {static_cast<int>(std::floor((p.x - origin_.x) / cs)), static_cast<int>(std::floor((p.z - origin_.y) / cs))};
}

glm::vec3 NavGrid::centre_of(Cell c) const {
  const float cs = settings_.cell_size;
  const float floor = inside(c) && !cells_.empty() ? cells_[index(c)].floor : 0.0f;
  return {origin_.x + (static_cast<float>(c.x) + 0.5f) * cs, floor, origin_.y + (static_cast<float>(c.y) + 0.5f) * cs};
}

float NavGrid::floor_at(glm::vec3 p, float fallback) const {
  const Cell c = cell_of(p);
  // Asks for a floor, not for a walkable cell, so a blocked cell still gives its height.
  if (!inside(c) || !cells_[index(c)].has_floor) return fallback;
  return cells_[index(c)].floor;
}

std::optional<NavGrid::Cell> NavGrid::nearest_walkable_cell(Cell start, int max_rings) const {
  if (walkable(start)) return start;
  for (int ring = 1; ring <= max_rings; ++ring) {
    std::optional<Cell> best;
    int best_d2 = std::numeric_limits<int>::max();
    for (int dz = -ring; dz <= ring; ++dz)
      for (int dx = -ring; dx <= ring; ++dx) {
        // Only the rim of the square; its inside was covered by smaller rings.
        if (std::abs(dx) != ring && std::abs(dz) != ring) continue;
        const Cell c{start.x + dx, start.y + dz};
        const int d2 = dx * dx + dz * dz;
        // Within a ring the shortest straight distance wins, and the first cell met wins a tie.
        if (walkable(c) && d2 < best_d2) {
          best = c;
          best_d2 = d2;
        }
      }
    if (best) return best;
  }
  return std::nullopt;
}

std::optional<glm::vec3> NavGrid::nearest_walkable(glm::vec3 point, float max_distance) const {
  if (empty()) return std::nullopt;
  // Rounds up to whole cells: 1.2 with cells of 0.5 searches 3 rings. A negative distance tries
  // only the point's own cell.
  const int rings = static_cast<int>(std::ceil(std::max(0.0f, max_distance) / settings_.cell_size));
  const Cell start = cell_of(point);
  auto c = nearest_walkable_cell(start, rings);
  if (!c) return std::nullopt;
  if (*c == start) return glm::vec3(point.x, cells_[index(start)].floor, point.z);
  return centre_of(*c);
}

bool NavGrid::clear_cells(Cell a, Cell b) const {
  // Every cell the segment between the two centres passes through (a supercover walk).
  int x = a.x, z = a.y;
  const int dx = std::abs(b.x - a.x), dz = std::abs(b.y - a.y);
  const int sx = b.x > a.x ? 1 : -1, sz = b.y > a.y ? 1 : -1;
  int err = dx - dz;
  if (!walkable({x, z})) return false;
  // From (0, 0) to (2, 1) this steps to (1, 0), then diagonally to (2, 1), testing (2, 0) and (1,
  // 1) on the way.
  while (x != b.x || z != b.y) {
    const int e2 = 2 * err;
    if (e2 > -dz && e2 < dx) {
      // The line passes through a corner: both side cells must be free.
      if (!walkable({x + sx, z}) || !walkable({x, z + sz})) return false;
      err += -dz + dx;
      x += sx;
      z += sz;
    } else if (e2 > -dz) {
      err -= dz;
      x += sx;
    } else {
      err += dx;
      z += sz;
    }
    if (!walkable({x, z})) return false;
  }
  return true;
}

bool NavGrid::clear_walk(glm::vec3 from, glm::vec3 to) const { return clear_cells(cell_of(from), cell_of(to)); }

bool NavGrid::search(Cell start, Cell goal, std::vector<Cell>& out) const {
  out.clear();
  last_expanded_ = 0;
  if (++generation_ == 0) {
    std::fill(stamp_.begin(), stamp_.end(), 0);
    std::fill(closed_.begin(), closed_.end(), 0);
    generation_ = 1;
  }
  auto heuristic = [&](Cell c) {
    const float dx = static_cast<float>(std::abs(c.x - goal.x)), dz = static_cast<float>(std::abs(c.y - goal.y));
    return (dx + dz) + (kSqrt2 - 2.0f) * std::min(dx, dz);
  };
  using Entry = std::pair<float, uint32_t>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  const uint32_t s = static_cast<uint32_t>(index(start)), g = static_cast<uint32_t>(index(goal));
  g_[s] = 0.0f;
  parent_[s] = kNoParent;
  stamp_[s] = generation_;
  open.push({heuristic(start), s});
  static constexpr int kDx[8] = {1, -1, 0, 0, 1, 1, -1, -1};
  static constexpr int kDz[8] = {0, 0, 1, -1, 1, -1, 1, -1};
  while (!open.empty()) {
    const uint32_t i = open.top().second;
    open.pop();
    if (closed_[i] == generation_) continue;
    closed_[i] = generation_;
    ++last_expanded_;
    if (i == g) break;
    const Cell c{static_cast<int>(i % static_cast<uint32_t>(width_)),
                 static_cast<int>(i / static_cast<uint32_t>(width_))};
    for (int k = 0; k < 8; ++k) {
      const Cell n{c.x + kDx[k], c.y + kDz[k]};
      if (!walkable(n)) continue;
      if (k >= 4 && (!walkable({c.x + kDx[k], c.y}) || !walkable({c.x, c.y + kDz[k]}))) continue;
      const uint32_t j = static_cast<uint32_t>(index(n));
      if (closed_[j] == generation_) continue;
      const float cost = g_[i] + (k >= 4 ? kSqrt2 : 1.0f);
      if (stamp_[j] == generation_ && g_[j] <= cost) continue;
      stamp_[j] = generation_;
      g_[j] = cost;
      parent_[j] = i;
      open.push({cost + heuristic(n), j});
    }
  }
  if (closed_[g] != generation_) return false;
  for (uint32_t i = g; i != kNoParent; i = parent_[i])
    out.push_back(
        {static_cast<int>(i % static_cast<uint32_t>(width_)), static_cast<int>(i / static_cast<uint32_t>(width_))});
  std::reverse(out.begin(), out.end());
  return true;
}

bool NavGrid::find_path(glm::vec3 from, glm::vec3 to, std::vector<glm::vec3>& path) const {
  path.clear();
  if (empty()) return false;
  const int rings = static_cast<int>(std::ceil(2.0f / settings_.cell_size));
  auto start = nearest_walkable_cell(cell_of(from), rings);
  auto goal = nearest_walkable_cell(cell_of(to), rings);
  // The path is already cleared, so a failure leaves it empty.
  if (!start || !goal) return false;
  glm::vec3 end = *goal == cell_of(to) ? glm::vec3(to.x, cells_[index(*goal)].floor, to.z) : centre_of(*goal);
  std::vector<Cell> cells;
  if (!search(*start, *goal, cells)) return false;
  // Pull the string: from each corner, go on to the last cell still in clear view.
  size_t at = 0;
  while (at + 1 < cells.size()) {
    // Greedy: walk on while the view stays clear (each check is as long as the stretch).
    size_t next = at + 1;
    // Starts two cells on, as neighbours on the path are known to connect. If cell 0 sees up to
    // cell 5 but not 6, the centre of 5 becomes a corner and the view is tried again from there.
    for (size_t k = at + 2; k < cells.size() && clear_cells(cells[at], cells[k]); ++k) next = k;
    at = next;
    if (at + 1 < cells.size()) path.push_back(centre_of(cells[at]));
  }
  // Stands in for the last cell's centre; when start and goal share a cell it is the only point.
  path.push_back(end);
  return true;
}

}  // namespace eng
