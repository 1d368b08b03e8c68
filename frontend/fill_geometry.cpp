#include "frontend/fill_geometry.h"

#include <algorithm>
#include <cmath>

namespace frontend {

namespace {

void quad(std::vector<FillVertex>& out, const eng::UiRect& r, glm::vec2 uv0, glm::vec2 uv1) {
  const FillVertex a{r.min, uv0}, b{{r.max.x, r.min.y}, {uv1.x, uv0.y}}, c{r.max, uv1},
      d{{r.min.x, r.max.y}, {uv0.x, uv1.y}};
  out.insert(out.end(), {a, b, c, a, c, d});
}

// The point of the square [-1, 1]² that the ray from its centre at `angle` (radians,
// clockwise from straight up) meets on its edge.
glm::vec2 square_edge(float angle) {
  const glm::vec2 dir(std::sin(angle), std::cos(angle));
  return dir / std::max(std::abs(dir.x), std::abs(dir.y));
}

}  // namespace

std::vector<FillVertex> fill_triangles(const eng::UiRect& rect, eng::FillMethod method, float amount) {
  std::vector<FillVertex> out;
  if (!(amount > 0.0f)) return out;
  const float f = std::min(amount, 1.0f);
  const glm::vec2 size = rect.size();
  switch (method) {
    case eng::FillMethod::None:
      quad(out, rect, {0, 0}, {1, 1});
      break;
    case eng::FillMethod::Horizontal:
      quad(out, eng::UiRect{rect.min, {rect.min.x + size.x * f, rect.max.y}}, {0, 0}, {f, 1});
      break;
    case eng::FillMethod::Vertical:
      quad(out, eng::UiRect{rect.min, {rect.max.x, rect.min.y + size.y * f}}, {0, 0}, {1, f});
      break;
    case eng::FillMethod::Radial: {
      if (f >= 1.0f) {
        quad(out, rect, {0, 0}, {1, 1});
        break;
      }
      // The sweep from 0 to f·2π, broken at the square's corners (45°, 135°, ...) so that each
      // triangle of the fan lies along one edge.
      constexpr float kPi = 3.14159265358979f;
      const float end = f * 2.0f * kPi;
      std::vector<float> angles{0.0f};
      for (float corner = kPi / 4; corner < end; corner += kPi / 2) angles.push_back(corner);
      angles.push_back(end);
      auto vertex = [&](glm::vec2 unit) {  // unit: a point of [-1, 1]²
        const glm::vec2 uv = (unit + 1.0f) * 0.5f;
        return FillVertex{rect.min + uv * size, uv};
      };
      const FillVertex centre = vertex({0, 0});
      for (size_t i = 0; i + 1 < angles.size(); ++i)
        out.insert(out.end(), {centre, vertex(square_edge(angles[i])), vertex(square_edge(angles[i + 1]))});
      break;
    }
  }
  return out;
}

}  // namespace frontend
