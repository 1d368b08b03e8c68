#pragma once
// Draws the 3D scene of the render world: first every live camera that has a render target,
// into its texture; then the window's view (the first live camera without one, or a default
// view from (0, 1, -10) looking along +z) with its clear colour; every live renderer's mesh
// (a coarser version of it where it is small on screen, mesh_detail.h) in its drawn
// material's colour and main texture (offset and scale applied; a plain colour is not
// sampled from a texture at all), shaded by the first live directional light and up to four
// point lights, lit per vertex (unlit when the scene has no live light; the point lights per
// pixel, on opaque surfaces within the screen rectangle of their reach); opaque surfaces
// first, those sharing a mesh, a texture and a facing in one instanced call, the calls
// nearest first; then translucent ones back to front (a surface around the eye, such as a
// sky dome, counts as the farthest of either kind); the world texts; and at last the screen
// overlays over the whole view, lowest depth first. The window's view may be drawn at a
// fraction of the window's resolution (the scene's view resolution setting times the window's
// own render scale) and stretched over it. A view with nothing 3D in it is only cleared (no
// depth, no lower-resolution target), and plain panels the UI lays over the whole window go
// into the window's clear colour when nothing 3D shows under them. The calls go to the driver every
// few (a flush), so that a software renderer fills pixels while the next ones are prepared.

#include <cstddef>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "frontend/batch_2d.h"
#include "frontend/font.h"
#include "frontend/gl_api.h"
#include "frontend/gl_shader.h"
#include "frontend/gpu_resources.h"
#include "frontend/offscreen_target.h"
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

  ScenePainter() = default;
  ~ScenePainter();
  ScenePainter(const ScenePainter&) = delete;
  ScenePainter& operator=(const ScenePainter&) = delete;

  // Makes the programs and the instance buffer (again, after drop_gpu_objects).
  [[nodiscard]] bool init(std::string& error);
  // Lets go of the programs, the buffers and the lower-resolution target (see GpuLoss).
  void drop_gpu_objects(GpuLoss how);

  // Draws into the window's framebuffer (`screen` pixels); `font` may be null (no world texts).
  // The window's 3D view is drawn at `render_scale` (0 to 1] of the window's resolution, times
  // the scene's view resolution setting. `covers`: the colours of the plain panels the UI draws
  // first over the whole window, bottom first (screen_cover.h). Returns how many of them the
  // window's clear took in (the UI then leaves those out): all of them when one is opaque (the
  // 3D view, hidden, is not drawn) or when nothing 3D shows under them; none otherwise.
  size_t draw(const eng::RenderWorld& world, GpuResources& gpu, Batch2D& batch, Font* font, glm::ivec2 screen,
              float render_scale = 1.0f, const std::vector<glm::vec4>& covers = {});

  // Mesh draw calls issued by the last draw(), all views together.
  int draw_calls() const { return draw_calls_; }

 private:
  struct Uniforms {
    GLint view_projection = -1, lit = -1, ambient = -1, sun_direction = -1, sun_color = -1, point_count = -1,
          texture = -1;
    GLint point_position_range[kMaxPointLights] = {-1, -1, -1, -1};
    GLint point_color[kMaxPointLights] = {-1, -1, -1, -1};
  };
  struct PreparedView;  // what a view draws, in order (scene_painter.cpp)
  // `viewport`: the pixels the view is drawn on (its height is what the choice of mesh detail
  // goes by).
  PreparedView prepare_view(const eng::RenderWorld& world, const SceneView& view, glm::ivec2 viewport,
                            GpuResources& gpu, const Font* font);
  void draw_view(const eng::RenderWorld& world, const SceneView& view, PreparedView prepared, glm::ivec2 viewport,
                 GpuResources& gpu, Batch2D& batch, Font* font);
  void set_view_uniforms(const glm::mat4& view_projection, const eng::Light* sun, bool lit);
  void draw_overlays(const eng::RenderWorld& world, GpuResources& gpu, Batch2D& batch, glm::ivec2 screen);
  class CallSequence;  // one view's draw calls, in order (scene_painter.cpp)
  struct Program {
    GlShader shader;
    Uniforms uniforms;
  };
  Program programs_[2][2];  // [samples a texture][with point lights]
  GLuint instances_ = 0;    // the per-instance data of the view being drawn
  OffscreenTarget scaled_;
  int draw_calls_ = 0;
};

}  // namespace frontend
