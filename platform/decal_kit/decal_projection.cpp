#include "platform/decal_kit/decal_projection.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

namespace eng::decal {

namespace {

// A triangle's area may be this small (texels squared, or world units squared for the ray
// test) before it counts as degenerate.
constexpr float kDegenerate = 1e-12f;
// A triangle spanning more than this many copies of its texture (tiled coordinates) is not
// rasterised: the decal covers a small part of a surface, never the texture many times over.
constexpr double kMaxTextureSpans = 16.0;

// The mesh's points in decal space: x right and y up across the decal, z along the spot's
// ray from the spot. `mirrored` when the placement turns the mesh inside out (negative scale),
// which flips which side of a triangle faces out.
struct Placed {
  std::vector<glm::vec3> points;
  bool mirrored = false;
};

Placed place(const Surface& surface, const DecalSpot& spot) {
  const glm::mat4 from_world =
      glm::mat4_cast(glm::inverse(spot.rotation)) * glm::translate(glm::mat4(1.0f), -spot.position);
  const glm::mat4 m = from_world * surface.to_world;
  Placed out;
  const auto& positions = surface.mesh->positions();
  out.points.reserve(positions.size());
  for (const glm::vec3& p : positions) out.points.emplace_back(m * glm::vec4(p, 1.0f));
  out.mirrored = glm::determinant(glm::mat3(surface.to_world)) < 0.0f;
  return out;
}

// The front of triangle (a, b, c) looks back along the ray, towards the spot.
bool faces_spot(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, bool mirrored) {
  const float nz = glm::cross(b - a, c - a).z;
  return mirrored ? nz > 0.0f : nz < 0.0f;
}

// The triangle faces the spot and its bounds meet the box.
bool meets_box(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, bool mirrored, const DecalBox& box) {
  if (!faces_spot(a, b, c, mirrored)) return false;
  const float half = 0.5f * box.spot.size;
  const glm::vec3 lo = glm::min(a, glm::min(b, c)), hi = glm::max(a, glm::max(b, c));
  return hi.x >= -half && lo.x <= half && hi.y >= -half && lo.y <= half && hi.z >= box.distance - half &&
         lo.z <= box.distance + half;
}

float cross2(glm::vec2 u, glm::vec2 v) { return u.x * v.y - u.y * v.x; }

uint8_t to_byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Floor of x for x >= -1 (the texel positions below never go further down).
int floor_from_minus_one(float x) { return static_cast<int>(x + 1.0f) - 1; }

// Reads a decal texture at decal coordinates (u, v) in 0..1: bilinear, clamped at its edges,
// in 8-bit fixed point (weights in 256ths), two channels at a time in one 32-bit word.
class DecalSampler {
 public:
  explicit DecalSampler(const Texture& decal)
      : px_(decal.pixels().data()),
        w_(decal.width()),
        h_(decal.height()),
        fw_(static_cast<float>(decal.width())),
        fh_(static_cast<float>(decal.height())) {}

  [[gnu::always_inline]] Rgba8 operator()(float u, float v) const {
    const float x = u * fw_ - 0.5f, y = v * fh_ - 0.5f;
    int x0 = floor_from_minus_one(x), y0 = floor_from_minus_one(y);
    const auto wx = static_cast<uint32_t>((x - static_cast<float>(x0)) * 256.0f + 0.5f);
    const auto wy = static_cast<uint32_t>((y - static_cast<float>(y0)) * 256.0f + 0.5f);
    int x1 = x0 + 1, y1 = y0 + 1;
    // u and v lie in 0..1, so only the first and last texel need clamping.
    if (x0 < 0) x0 = 0;
    if (x1 > w_ - 1) x1 = w_ - 1;
    if (y0 < 0) y0 = 0;
    if (y1 > h_ - 1) y1 = h_ - 1;
    const Rgba8* row0 = px_ + static_cast<size_t>(y0) * static_cast<size_t>(w_);
    const Rgba8* row1 = px_ + static_cast<size_t>(y1) * static_cast<size_t>(w_);
    const uint32_t bottom = lerp(word(row0[x0]), word(row0[x1]), wx);
    const uint32_t top = lerp(word(row1[x0]), word(row1[x1]), wx);
    const uint32_t mixed = lerp(bottom, top, wy);
    Rgba8 out;
    std::memcpy(&out, &mixed, sizeof out);
    return out;
  }

 private:
  // The four channels as one word (red in the lowest byte on the little-endian machines we
  // build for; the lerp below treats every byte alike, so the order does not matter).
  static uint32_t word(Rgba8 p) {
    uint32_t w;
    std::memcpy(&w, &p, sizeof w);
    return w;
  }
  // a + (b - a) × w / 256 per channel, w in 0..256; red and blue, then green and alpha, share
  // one multiply each (no lane exceeds 16 bits).
  static uint32_t lerp(uint32_t a, uint32_t b, uint32_t w) {
    const uint32_t rb = (((a & 0x00FF00FFu) * (256 - w) + (b & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
    const uint32_t ga = (((a >> 8) & 0x00FF00FFu) * (256 - w) + ((b >> 8) & 0x00FF00FFu) * w) & 0xFF00FF00u;
    return rb | ga;
  }

  const Rgba8* px_;
  int w_, h_;
  float fw_, fh_;
};

// x / 255, rounded, for x up to 255 × 255.
uint32_t div255(uint32_t x) {
  const uint32_t t = x + 128;
  return (t + (t >> 8)) >> 8;
}
uint32_t times(uint32_t x, uint32_t y) { return div255(x * y); }

// An edge from p to q of a counter-clockwise triangle (in texel space, y up). Its function is
// positive inside; a texel centre exactly on an edge belongs to the triangle only for top and
// left edges, so a centre on an edge two triangles share is written once.
struct Edge {
  float dx_step;  // change of the function for one texel to the right
  float dy_step;  // change for one texel up
  float at_origin;
  bool top_left;
  Edge(glm::vec2 p, glm::vec2 q, glm::vec2 origin) {
    dx_step = -(q.y - p.y);
    dy_step = q.x - p.x;
    at_origin = (q.x - p.x) * (origin.y - p.y) - (q.y - p.y) * (origin.x - p.x);
    top_left = (q.y < p.y) || (q.y == p.y && q.x < p.x);
  }
  bool inside(float value) const { return value > 0.0f || (value == 0.0f && top_left); }
};

// The columns (offsets from a row's first texel) where value + slope × offset lies in
// [lo, hi], widened by one column each way so that the exact per-texel tests decide the ends.
[[gnu::always_inline]] inline void narrow(float value, float slope, float lo, float hi, float& first, float& last) {
  if (slope == 0.0f) {
    if (value < lo || value > hi) last = -1.0f;  // nowhere on this row
    return;
  }
  float a = (lo - value) / slope, b = (hi - value) / slope;
  if (a > b) std::swap(a, b);
  // (Whole numbers are not needed here: the caller truncates, and one column of slack covers it.)
  first = std::max(first, a - 2.0f);
  last = std::min(last, b + 2.0f);
}

// Calls `write(texel, index_in_texture, decal_u, decal_v)` for each texel of `target` the box
// covers on `surface`; `write` returns whether it changed the texel.
template <class Write>
Coverage project(Texture& target, const Surface& surface, UvMapping mapping, const DecalBox& box, Write&& write) {
  Coverage out;
  const Mesh& mesh = *surface.mesh;
  const auto& uv = mesh.uv();
  const auto& indices = mesh.indices();
  if (uv.size() != mesh.vertex_count() || indices.empty() || !(box.spot.size > 0.0f)) return out;

  const Placed placed = place(surface, box.spot);
  const float size = box.spot.size, half = 0.5f * size, inv_size = 1.0f / size;
  const float near = box.distance - half, far = box.distance + half;
  const int tw = target.width(), th = target.height();
  const glm::vec2 texels(static_cast<float>(tw), static_cast<float>(th));
  std::span<Rgba8> pixels = target.writable_pixels();
  int min_x = tw, min_y = th, max_x = -1, max_y = -1;

  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const uint32_t ia = indices[i], ib = indices[i + 1], ic = indices[i + 2];
    glm::vec3 da = placed.points[ia], db = placed.points[ib], dc = placed.points[ic];
    if (!meets_box(da, db, dc, placed.mirrored, box)) continue;

    // Texel space: texel (x, y) has its centre at integer coordinates (x, y).
    glm::vec2 ta = (uv[ia] * mapping.scale + mapping.offset) * texels - 0.5f;
    glm::vec2 tb = (uv[ib] * mapping.scale + mapping.offset) * texels - 0.5f;
    glm::vec2 tc = (uv[ic] * mapping.scale + mapping.offset) * texels - 0.5f;
    float area = cross2(tb - ta, tc - ta);
    if (std::abs(area) < kDegenerate) continue;
    if (area < 0.0f) {  // mirrored texture coordinates: turn the triangle counter-clockwise
      std::swap(tb, tc);
      std::swap(db, dc);
      area = -area;
    }
    const glm::vec2 tlo = glm::min(ta, glm::min(tb, tc)), thi = glm::max(ta, glm::max(tb, tc));
    if (!std::isfinite(tlo.x) || !std::isfinite(tlo.y) || !std::isfinite(thi.x) || !std::isfinite(thi.y)) continue;
    const double span_x = static_cast<double>(thi.x - tlo.x), span_y = static_cast<double>(thi.y - tlo.y);
    if (span_x * span_y > kMaxTextureSpans * static_cast<double>(tw) * static_cast<double>(th)) continue;
    const int x0 = static_cast<int>(std::ceil(tlo.x)), x1 = static_cast<int>(std::floor(thi.x));
    const int y0 = static_cast<int>(std::ceil(tlo.y)), y1 = static_cast<int>(std::floor(thi.y));
    if (x1 < x0 || y1 < y0) continue;

    const glm::vec2 origin(static_cast<float>(x0), static_cast<float>(y0));
    const Edge bc(tb, tc, origin), ca(tc, ta, origin), ab(ta, tb, origin);
    // Decal-space point = (E_bc · da + E_ca · db + E_ab · dc) / area, affine in the texel.
    const float inv_area = 1.0f / area;
    const glm::vec3 d_dx = (bc.dx_step * da + ca.dx_step * db + ab.dx_step * dc) * inv_area;
    const glm::vec3 d_dy = (bc.dy_step * da + ca.dy_step * db + ab.dy_step * dc) * inv_area;
    const glm::vec3 d_origin = (bc.at_origin * da + ca.at_origin * db + ab.at_origin * dc) * inv_area;

    constexpr float kBig = 3.4e38f;
    for (int y = y0; y <= y1; ++y) {
      const float fy = static_cast<float>(y - y0);
      const float e_bc0 = bc.at_origin + bc.dy_step * fy;
      const float e_ca0 = ca.at_origin + ca.dy_step * fy;
      const float e_ab0 = ab.at_origin + ab.dy_step * fy;
      const glm::vec3 d0 = d_origin + d_dy * fy;
      // Only the run of this row inside the triangle and the box is visited.
      float first = 0.0f, last = static_cast<float>(x1 - x0);
      narrow(e_bc0, bc.dx_step, 0.0f, kBig, first, last);
      narrow(e_ca0, ca.dx_step, 0.0f, kBig, first, last);
      narrow(e_ab0, ab.dx_step, 0.0f, kBig, first, last);
      narrow(d0.x, d_dx.x, -half, half, first, last);
      narrow(d0.y, d_dx.y, -half, half, first, last);
      narrow(d0.z, d_dx.z, near, far, first, last);
      if (last < first) continue;
      const int from = static_cast<int>(first), to = static_cast<int>(last);
      const float f = static_cast<float>(from);
      float e_bc = e_bc0 + bc.dx_step * f, e_ca = e_ca0 + ca.dx_step * f, e_ab = e_ab0 + ab.dx_step * f;
      glm::vec3 d = d0 + d_dx * f;
      const int row = ((y % th) + th) % th;
      const size_t row_start = static_cast<size_t>(row) * static_cast<size_t>(tw);
      for (int col = from; col <= to; ++col, e_bc += bc.dx_step, e_ca += ca.dx_step, e_ab += ab.dx_step, d += d_dx) {
        if (!bc.inside(e_bc) || !ca.inside(e_ca) || !ab.inside(e_ab)) continue;
        if (d.z < near || d.z > far) continue;
        const float u = d.x * inv_size + 0.5f, v = d.y * inv_size + 0.5f;
        if (u < 0.0f || u > 1.0f || v < 0.0f || v > 1.0f) continue;
        const int x = x0 + col;
        const int column = x >= 0 && x < tw ? x : ((x % tw) + tw) % tw;
        const size_t index = row_start + static_cast<size_t>(column);
        if (!write(pixels[index], index, u, v)) continue;
        ++out.texels;
        min_x = std::min(min_x, column);
        max_x = std::max(max_x, column);
        min_y = std::min(min_y, row);
        max_y = std::max(max_y, row);
      }
    }
  }
  if (out.texels > 0) {
    out.region = PixelRect{min_x, min_y, max_x + 1, max_y + 1};
    target.mark_changed(out.region);
  }
  return out;
}

// Calls `visit(a, b, c)` with every triangle of the surfaces that faces the spot, in the
// spot's frame (the spot looks along +z from the origin).
template <typename Visit>
void for_each_facing_triangle(std::span<const Surface> surfaces, const DecalSpot& spot, Visit&& visit) {
  for (const Surface& s : surfaces) {
    if (!s.mesh) continue;
    const Placed placed = place(s, spot);
    const auto& indices = s.mesh->indices();
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
      const glm::vec3 a = placed.points[indices[i]], b = placed.points[indices[i + 1]],
                      c = placed.points[indices[i + 2]];
      if (faces_spot(a, b, c, placed.mirrored)) visit(a, b, c);
    }
  }
}

}  // namespace

std::optional<float> first_hit_distance(std::span<const Surface> surfaces, const DecalSpot& spot) {
  std::optional<float> nearest;
  for_each_facing_triangle(surfaces, spot, [&](const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    // Where the ray (x = y = 0) crosses the triangle seen along z.
    const glm::vec2 ab(b - a), ac(c - a), ap(-a.x, -a.y);
    const float det = cross2(ab, ac);
    if (std::abs(det) < kDegenerate) return;
    const float s1 = cross2(ap, ac) / det, s2 = cross2(ab, ap) / det;
    if (s1 < 0.0f || s2 < 0.0f || s1 + s2 > 1.0f) return;
    const float z = a.z + s1 * (b.z - a.z) + s2 * (c.z - a.z);
    if (z >= 0.0f && (!nearest || z < *nearest)) nearest = z;
  });
  return nearest;
}

namespace {

// The least z of the part of triangle (a, b, c) within |x|, |y| <= half and z >= 0 (its
// polygon clipped by those five planes; z is affine over it, so the least lies at a corner).
std::optional<float> nearest_inside(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, float half) {
  // At most 3 + 5 corners after five clips.
  glm::vec3 poly[8] = {a, b, c}, next[8];
  int count = 3;
  // Each plane keeps the points where `side` is >= 0.
  auto clip = [&](auto side) {
    int n = 0;
    for (int i = 0; i < count; ++i) {
      const glm::vec3& p = poly[i];
      const glm::vec3& q = poly[(i + 1) % count];
      const float sp = side(p), sq = side(q);
      if (sp >= 0.0f) next[n++] = p;
      if ((sp >= 0.0f) != (sq >= 0.0f)) next[n++] = p + (q - p) * (sp / (sp - sq));
    }
    count = n;
    std::copy(next, next + n, poly);
  };
  clip([half](const glm::vec3& p) { return half + p.x; });
  if (count) clip([half](const glm::vec3& p) { return half - p.x; });
  if (count) clip([half](const glm::vec3& p) { return half + p.y; });
  if (count) clip([half](const glm::vec3& p) { return half - p.y; });
  if (count) clip([](const glm::vec3& p) { return p.z; });
  if (count == 0) return std::nullopt;
  float least = poly[0].z;
  for (int i = 1; i < count; ++i) least = std::min(least, poly[i].z);
  return std::max(least, 0.0f);
}

}  // namespace

std::optional<float> box_distance(std::span<const Surface> surfaces, const DecalSpot& spot) {
  if (std::optional<float> on_ray = first_hit_distance(surfaces, spot)) return on_ray;
  if (!(spot.size > 0.0f)) return std::nullopt;
  const float half = 0.5f * spot.size;
  std::optional<float> nearest;
  for_each_facing_triangle(surfaces, spot, [&](const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    // Bounds first: most triangles of a body lie outside the square.
    const glm::vec3 lo = glm::min(a, glm::min(b, c)), hi = glm::max(a, glm::max(b, c));
    if (hi.x < -half || lo.x > half || hi.y < -half || lo.y > half || hi.z < 0.0f) return;
    if (nearest && lo.z >= *nearest) return;
    if (const std::optional<float> z = nearest_inside(a, b, c, half); z && (!nearest || *z < *nearest)) nearest = z;
  });
  return nearest;
}

bool reaches(const Surface& surface, const DecalBox& box) {
  if (!surface.mesh || !(box.spot.size > 0.0f)) return false;
  const Placed placed = place(surface, box.spot);
  const auto& indices = surface.mesh->indices();
  for (size_t i = 0; i + 2 < indices.size(); i += 3)
    if (meets_box(placed.points[indices[i]], placed.points[indices[i + 1]], placed.points[indices[i + 2]],
                  placed.mirrored, box))
      return true;
  return false;
}

Coverage paint(Texture& target, const Surface& surface, UvMapping mapping, const DecalBox& box, const Texture& decal,
               glm::vec4 tint) {
  const DecalSampler sample(decal);
  const Rgba8 tint8(to_byte(tint.r), to_byte(tint.g), to_byte(tint.b), to_byte(tint.a));
  return project(target, surface, mapping, box, [&](Rgba8& texel, size_t, float u, float v) {
    const Rgba8 s = sample(u, v);
    const uint32_t a = times(s.a, tint8.a);
    if (a == 0) return false;
    const uint32_t r = times(s.r, tint8.r), g = times(s.g, tint8.g), b = times(s.b, tint8.b);
    if (texel.a == 255) {  // an opaque texel (the usual case) stays opaque
      const uint32_t keep = 255 - a;
      texel =
          Rgba8(div255(r * a + texel.r * keep), div255(g * a + texel.g * keep), div255(b * a + texel.b * keep), 255);
      return true;
    }
    // Straight alpha over a translucent texel.
    const float fa = static_cast<float>(a) / 255.0f, da = static_cast<float>(texel.a) / 255.0f;
    const float out_a = fa + da * (1.0f - fa);
    const glm::vec3 src = glm::vec3(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b)) / 255.0f;
    const glm::vec3 dst =
        glm::vec3(static_cast<float>(texel.r), static_cast<float>(texel.g), static_cast<float>(texel.b)) / 255.0f;
    const glm::vec3 rgb = (src * fa + dst * da * (1.0f - fa)) / out_a;
    texel = Rgba8(to_byte(rgb.r), to_byte(rgb.g), to_byte(rgb.b), to_byte(out_a));
    return true;
  });
}

Coverage restore(Texture& target, const Surface& surface, UvMapping mapping, const DecalBox& box, const Texture& decal,
                 const Unpainted& unpainted, float strength) {
  if (!(strength > 0.0f)) return {};
  const float amount = std::min(strength, 1.0f);
  const Rgba8* original = unpainted.original && unpainted.original->width() == target.width() &&
                                  unpainted.original->height() == target.height()
                              ? unpainted.original->pixels().data()
                              : nullptr;
  if (unpainted.original && !original) return {};
  const DecalSampler sample(decal);
  return project(target, surface, mapping, box, [&](Rgba8& texel, size_t index, float u, float v) {
    if (sample(u, v).a == 0) return false;
    const Rgba8 back = original ? original[index] : unpainted.blank;
    if (amount >= 1.0f) {
      texel = back;
      return true;
    }
    const glm::vec4 mixed = glm::mix(glm::vec4(texel), glm::vec4(back), amount);
    texel = Rgba8(static_cast<uint8_t>(mixed.r + 0.5f), static_cast<uint8_t>(mixed.g + 0.5f),
                  static_cast<uint8_t>(mixed.b + 0.5f), static_cast<uint8_t>(mixed.a + 0.5f));
    return true;
  });
}

}  // namespace eng::decal
