#pragma once
// Coloured, textured triangles drawn in batches: the UI, the overlay, the advert placeholders
// and texts in the world all go through it. Vertices are gathered until the texture changes
// or flush() is called, then drawn with alpha blending in one call. Triangles in the plain
// texture (a white pixel) are drawn without sampling it: on the software renderer a plain
// colour costs a fraction of a textured pixel. Triangles said to be opaque go in batches of
// their own, drawn without blending (the window's pixels are not read back for them); the
// order of everything drawn is kept.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "frontend/gl_api.h"
#include "frontend/gl_shader.h"
#include "frontend/text_layout.h"
#include "platform/ui/rect_layout.h"

namespace frontend {

class Batch2D {
 public:
  struct Vertex {
    glm::vec3 position;  // in the space `begin` was given a transform for
    glm::vec2 uv;
    glm::vec4 color;  // RGBA 0..1, multiplied with the texture
  };

  Batch2D() = default;
  ~Batch2D();
  Batch2D(const Batch2D&) = delete;
  Batch2D& operator=(const Batch2D&) = delete;

  // Makes the programs and buffers (again, after drop_gpu_objects).
  [[nodiscard]] bool init(std::string& error);
  // Lets go of the programs, the buffers and the plain texture's name (see GpuLoss).
  void drop_gpu_objects(GpuLoss how);
  // The texture that stands for a plain colour (see above); none until set.
  void set_plain_texture(GLuint plain) { plain_ = plain; }

  // Starts a run of drawing with `transform` (to clip space): for screen pixels, an
  // orthographic projection of the screen.
  void begin(const glm::mat4& transform);
  // Three vertices per triangle, sampling `texture`; `opaque`: every pixel they cover comes
  // out fully opaque (alpha 1 and an opaque texture), so blending would change nothing.
  void triangles(GLuint texture, const Vertex* vertices, size_t count, bool opaque = false);
  // An axis-aligned rectangle with texture coordinates uv0 at its min and uv1 at its max corner.
  void rect(GLuint texture, const eng::UiRect& r, glm::vec4 color, glm::vec2 uv0 = glm::vec2(0.0f),
            glm::vec2 uv1 = glm::vec2(1.0f), bool opaque = false);
  // The outline of a rectangle, `width` pixels wide, inside its edges.
  void frame(GLuint white, const eng::UiRect& r, glm::vec4 color, float width);
  // The glyphs of a laid-out text in `color`, from its atlas texture.
  void text(GLuint atlas_texture, const TextBlock& block, glm::vec4 color);
  // Draws what has been gathered.
  void flush();

 private:
  GlShader shader_, plain_shader_;
  GLuint vao_ = 0, vbo_ = 0;
  GLuint texture_ = 0, plain_ = 0;
  bool opaque_ = false;  // the gathered triangles are opaque
  glm::mat4 transform_{1.0f};
  std::vector<Vertex> vertices_;
};

// Screen pixels (origin lower-left) to clip space.
glm::mat4 screen_transform(glm::vec2 screen);

}  // namespace frontend
