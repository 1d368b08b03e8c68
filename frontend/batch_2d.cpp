/*
 * Gathers triangles on the CPU and draws them in as few calls as their order allows. rect, frame
 * and text all end in triangles, which flushes when the texture or the opaque flag changes; flush
 * then picks a shader, uploads the vertices and draws them. init has to succeed before anything is
 * drawn, and the caller ends a run with flush, as begin draws only what was gathered before it.
 */
#include "frontend/batch_2d.h"

#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace frontend {

namespace {
const char* kVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_transform;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = u_transform * vec4(a_position, 1.0);
}
)";
const char* kFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
  o_color = texture(u_texture, v_uv) * v_color;
}
)";
// Gives the vertex colour alone, which is what sampling a white texture would come to.
const char* kPlainFragment = R"(
in vec4 v_color;
out vec4 o_color;
void main() {
  o_color = v_color;
}
)";
}  // namespace

// The depth range -1..1 contains the z of 0 that rect gives its corners.
glm::mat4 screen_transform(glm::vec2 screen) { return glm::ortho(0.0f, screen.x, 0.0f, screen.y, -1.0f, 1.0f); }

// Deletes GL objects, so the context has to be current if init has been run.
Batch2D::~Batch2D() { drop_gpu_objects(GpuLoss::Dropped); }

void Batch2D::drop_gpu_objects(GpuLoss how) {
  // Only with Dropped are the names deleted through GL; otherwise they are just forgotten.
  if (how == GpuLoss::Dropped) {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
  }
  vbo_ = vao_ = 0;
  shader_.drop(how);
  plain_shader_.drop(how);
  vertices_.clear();
  // The plain texture is forgotten too. As init also passes through here, set_plain_texture has to
  // be called after init, or plain triangles are sampled like the others.
  texture_ = plain_ = 0;
}

bool Batch2D::init(std::string& error) {
  // Letting go of earlier objects first means a repeated init does not leak them.
  drop_gpu_objects(GpuLoss::Dropped);
  if (!shader_.build(kVertex, kFragment, error) || !plain_shader_.build(kVertex, kPlainFragment, error)) return false;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  // The attribute numbers 0, 1 and 2 match the locations in kVertex. The vertex array remembers
  // the buffer bound at this moment, so vbo_ must be bound before these calls.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, color)));
  glBindVertexArray(0);
  return true;
}

void Batch2D::begin(const glm::mat4& transform) {
  // Triangles already gathered belong to the previous transform and must be drawn before it is
  // replaced.
  flush();
  transform_ = transform;
}

void Batch2D::triangles(GLuint texture, const Vertex* vertices, size_t count, bool opaque) {
  if (count == 0) return;
  if (texture != texture_ || opaque != opaque_) {
    // flush reads texture_ and opaque_, so the old batch has to go out before either changes.
    flush();
    texture_ = texture;
    opaque_ = opaque;
  }
  vertices_.insert(vertices_.end(), vertices, vertices + count);
}

void Batch2D::rect(GLuint texture, const eng::UiRect& r, glm::vec4 color, glm::vec2 uv0, glm::vec2 uv1, bool opaque) {
  const Vertex a{{r.min, 0}, uv0, color}, b{{r.max.x, r.min.y, 0}, {uv1.x, uv0.y}, color}, c{{r.max, 0}, uv1, color},
      d{{r.min.x, r.max.y, 0}, {uv0.x, uv1.y}, color};
  // a is the lower left corner and b, c, d follow anticlockwise; the two triangles share the
  // diagonal a to c.
  const Vertex v[6] = {a, b, c, a, c, d};
  triangles(texture, v, 6, opaque);
}

void Batch2D::frame(GLuint white, const eng::UiRect& r, glm::vec4 color, float w) {
  rect(white, eng::UiRect{r.min, {r.max.x, r.min.y + w}}, color);
  rect(white, eng::UiRect{{r.min.x, r.max.y - w}, r.max}, color);
  // The side bars stop short of the top and bottom bars, so a translucent colour is not laid twice
  // on the corners. In a 100x50 frame 2 wide they are 2x46.
  rect(white, eng::UiRect{{r.min.x, r.min.y + w}, {r.min.x + w, r.max.y - w}}, color);
  rect(white, eng::UiRect{{r.max.x - w, r.min.y + w}, {r.max.x, r.max.y - w}}, color);
}

void Batch2D::text(GLuint atlas_texture, const TextBlock& block, glm::vec4 color) {
  // The glyphs share one atlas, so a whole text fits in one batch.
  for (const GlyphQuad& q : block.quads) rect(atlas_texture, eng::UiRect{q.min, q.max}, color, q.uv_min, q.uv_max);
}

void Batch2D::flush() {
  if (vertices_.empty()) return;
  // Zero means no plain texture has been set, so texture 0 is not mistaken for it.
  const bool plain = plain_ != 0 && texture_ == plain_;
  GlShader& shader = plain ? plain_shader_ : shader_;
  shader.use();
  glUniformMatrix4fv(shader.uniform("u_transform"), 1, GL_FALSE, glm::value_ptr(transform_));
  if (!plain) {
    glUniform1i(shader.uniform("u_texture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  // Blending is the callers' state: turned off for an opaque batch only, and back on after it.
  if (opaque_) glDisable(GL_BLEND);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  if (opaque_) glEnable(GL_BLEND);
  glBindVertexArray(0);
  // Clearing keeps the vector's memory for the next batch.
  vertices_.clear();
}

}  // namespace frontend
