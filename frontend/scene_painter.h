#pragma once
// Draws the 3D scene of the render world: first every live camera that has a render target,
// into its texture; then the window's view (the first live camera without one, or a default
// view from (0, 1, -10) looking along +z) with its clear colour; every live renderer's mesh in
// its drawn material's colour and main texture (offset and scale applied), shaded by the first
// live directional light and up to four point lights (unlit when the scene has no live light);
// opaque surfaces first, then translucent ones back to front; the world texts; and at last
// the screen overlays over the whole view, lowest depth first.

#include <string>

#include <glm/glm.hpp>

#include "frontend/batch_2d.h"
#include "frontend/font.h"
#include "frontend/gl_shader.h"
#include "frontend/gpu_resources.h"
#include "platform/render/camera.h"
#include "platform/render/render_world.h"

namespace frontend {

// A view of the world: where from, the matrices, and what it is cleared to.
struct SceneView {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::vec3 position{0.0f};
  glm::vec4 clear_color{0.19f, 0.30f, 0.47f, 1.0f};
};

// The view the window shows on a screen of `screen` pixels; `camera` (optional) receives the
// camera it comes from, nullptr for the default view.
SceneView window_view(const eng::RenderWorld& world, glm::ivec2 screen, const eng::Camera** camera = nullptr);

class ScenePainter {
 public:
  // Ambient light and the share of a directional light's colour a surface facing it receives.
  static constexpr float kAmbient = 0.42f;
  static constexpr float kDiffuse = 0.65f;
  static constexpr int kMaxPointLights = 4;

  bool init(std::string& error);

  // Draws into the window's framebuffer (`screen` pixels); `font` may be null (no world texts).
  void draw(const eng::RenderWorld& world, GpuResources& gpu, Batch2D& batch, Font* font, glm::ivec2 screen);

 private:
  void draw_view(const eng::RenderWorld& world, const SceneView& view, GpuResources& gpu, Batch2D& batch, Font* font);
  void draw_overlays(const eng::RenderWorld& world, GpuResources& gpu, Batch2D& batch, glm::ivec2 screen);
  GlShader shader_;
};

}  // namespace frontend
