#include "frontend/scene_painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "frontend/text_layout.h"
#include "platform/engine/object.h"
#include "platform/render/frustum.h"
#include "platform/render/light.h"
#include "platform/render/renderer.h"
#include "platform/render/screen_overlay.h"
#include "platform/render/world_text.h"

namespace frontend {

namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_model;
uniform mat4 u_view_projection;
uniform mat3 u_normal_matrix;
uniform vec4 u_uv_transform;  // xy scale, zw offset
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  v_world = world.xyz;
  v_normal = u_normal_matrix * a_normal;
  v_uv = a_uv * u_uv_transform.xy + u_uv_transform.zw;
  v_color = a_color;
  gl_Position = u_view_projection * world;
}
)";

const char* kFragment = R"(#version 330 core
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
uniform vec4 u_color;
uniform sampler2D u_texture;
uniform int u_lit;
uniform float u_ambient;
uniform vec3 u_sun_direction;  // the way the light travels
uniform vec3 u_sun_color;      // colour x intensity x diffuse share; 0 without a sun
uniform int u_point_count;
uniform vec4 u_point_position_range[4];
uniform vec3 u_point_color[4];
out vec4 o_color;
void main() {
  vec4 base = texture(u_texture, v_uv) * u_color * v_color;
  vec3 light = vec3(1.0);
  if (u_lit == 1) {
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    light = vec3(u_ambient) + u_sun_color * max(dot(n, -u_sun_direction), 0.0);
    for (int i = 0; i < u_point_count; ++i) {
      vec3 to_light = u_point_position_range[i].xyz - v_world;
      float d = length(to_light);
      float fade = clamp(1.0 - d / max(u_point_position_range[i].w, 0.001), 0.0, 1.0);
      light += u_point_color[i] * max(dot(n, to_light / max(d, 0.0001)), 0.0) * fade * fade;
    }
  }
  o_color = vec4(base.rgb * light, base.a);
}
)";

struct DrawCall {
  const eng::Renderer* renderer;
  const GpuResources::MeshBuffers* mesh;
  glm::mat4 model;
  glm::vec4 color;
  GLuint texture;
  glm::vec4 uv_transform;
  float distance;  // from the view, world units (translucent ones are sorted by it)
};

SceneView view_of(const eng::Camera& camera) {
  SceneView v;
  v.view = camera.view_matrix();
  v.projection = camera.projection_matrix();
  v.position = camera.transform().position();
  v.clear_color = camera.clear_color;
  return v;
}

}  // namespace

SceneView window_view(const eng::RenderWorld& world, glm::ivec2 screen, const eng::Camera** camera) {
  if (camera) *camera = nullptr;
  for (const eng::Camera* c : world.cameras())
    if (c->live() && !c->target_texture()) {
      if (camera) *camera = c;
      return view_of(*c);
    }
  SceneView v;
  v.position = glm::vec3(0.0f, 1.0f, -10.0f);
  v.view = glm::translate(glm::mat4(1.0f), -v.position);
  const float aspect = static_cast<float>(screen.x) / static_cast<float>(std::max(screen.y, 1));
  v.projection = glm::perspectiveLH_NO(glm::radians(60.0f), aspect, 0.3f, 1000.0f);
  return v;
}

bool ScenePainter::init(std::string& error) { return shader_.build(kVertex, kFragment, error); }

void ScenePainter::draw(const eng::RenderWorld& world, GpuResources& gpu, Batch2D& batch, Font* font,
                        glm::ivec2 screen) {
  // Cameras that draw into textures come first, so the window's view can show their pictures.
  for (const eng::Camera* c : world.cameras()) {
    if (!c->live() || !c->target_texture()) continue;
    const GpuResources::TextureEntry* target = gpu.texture(c->target_texture());
    if (!target || !target->framebuffer) continue;
    glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
    glViewport(0, 0, target->width, target->height);
    draw_view(world, view_of(*c), gpu, batch, font);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screen.x, screen.y);
  draw_view(world, window_view(world, screen), gpu, batch, font);
  draw_overlays(world, gpu, batch, screen);
}

void ScenePainter::draw_view(const eng::RenderWorld& world, const SceneView& view, GpuResources& gpu, Batch2D& batch,
                             Font* font) {
  const glm::vec4 clear = view.clear_color;
  glClearColor(clear.r, clear.g, clear.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const glm::mat4 view_projection = view.projection * view.view;
  const eng::Frustum frustum = eng::Frustum::from_matrix(view_projection);

  // What to draw.
  std::vector<DrawCall> opaque, translucent;
  for (const eng::Renderer* r : world.renderers()) {
    if (!r->live()) continue;
    const std::shared_ptr<eng::Mesh> mesh = r->drawn_mesh();
    if (!mesh || !frustum.intersects(r->world_bounds())) continue;
    const GpuResources::MeshBuffers* buffers = gpu.mesh(mesh);
    if (!buffers) continue;
    DrawCall call{r, buffers, r->transform().local_to_world(), glm::vec4(1.0f), gpu.white(), {1, 1, 0, 0}, 0};
    bool see_through = false;
    if (const std::shared_ptr<eng::Material> m = r->drawn_material()) {
      call.color = m->color();
      const auto& props = m->properties();
      if (auto it = props.find(eng::Material::kMainTexture); it != props.end()) {
        call.uv_transform = glm::vec4(it->second.scale, it->second.offset);
        if (const GpuResources::TextureEntry* t = gpu.texture(it->second.texture)) {
          call.texture = t->texture;
          see_through = t->translucent;
        }
      }
    }
    if (call.color.a <= 0.0f) continue;
    see_through = see_through || call.color.a < 0.999f;
    call.distance = glm::length(r->world_bounds().center() - view.position);
    (see_through ? translucent : opaque).push_back(call);
  }
  std::stable_sort(translucent.begin(), translucent.end(),
                   [](const DrawCall& a, const DrawCall& b) { return a.distance > b.distance; });

  // Lights.
  const eng::Light* sun = nullptr;
  std::vector<const eng::Light*> points;
  bool any_light = false;
  for (const eng::Light* l : world.lights()) {
    if (!l->live()) continue;
    any_light = true;
    if (l->kind == eng::LightKind::Directional && !sun) sun = l;
    if (l->kind == eng::LightKind::Point && points.size() < static_cast<size_t>(kMaxPointLights)) points.push_back(l);
  }

  shader_.use();
  glUniformMatrix4fv(shader_.uniform("u_view_projection"), 1, GL_FALSE, glm::value_ptr(view_projection));
  glUniform1i(shader_.uniform("u_texture"), 0);
  glUniform1i(shader_.uniform("u_lit"), any_light ? 1 : 0);
  glUniform1f(shader_.uniform("u_ambient"), kAmbient);
  const glm::vec3 sun_dir = sun ? glm::normalize(sun->direction()) : glm::vec3(0, -1, 0);
  const glm::vec3 sun_color = sun ? glm::vec3(sun->color) * sun->intensity * kDiffuse : glm::vec3(0.0f);
  glUniform3fv(shader_.uniform("u_sun_direction"), 1, glm::value_ptr(sun_dir));
  glUniform3fv(shader_.uniform("u_sun_color"), 1, glm::value_ptr(sun_color));
  glUniform1i(shader_.uniform("u_point_count"), static_cast<GLint>(points.size()));
  for (size_t i = 0; i < points.size(); ++i) {
    const glm::vec4 pr(points[i]->transform().position(), points[i]->range);
    const glm::vec3 pc = glm::vec3(points[i]->color) * points[i]->intensity;
    const std::string at = std::string("[").append(std::to_string(i)).append("]");
    glUniform4fv(shader_.uniform(("u_point_position_range" + at).c_str()), 1, glm::value_ptr(pr));
    glUniform3fv(shader_.uniform(("u_point_color" + at).c_str()), 1, glm::value_ptr(pc));
  }

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glActiveTexture(GL_TEXTURE0);
  auto draw_calls = [&](const std::vector<DrawCall>& calls) {
    for (const DrawCall& c : calls) {
      // The world is left-handed: front faces turn clockwise on screen, and a mirroring
      // scale turns them the other way.
      const bool mirrored = glm::determinant(glm::mat3(c.model)) < 0.0f;
      glFrontFace(mirrored ? GL_CCW : GL_CW);
      const glm::mat3 normal_matrix = glm::inverseTranspose(glm::mat3(c.model));
      glUniformMatrix4fv(shader_.uniform("u_model"), 1, GL_FALSE, glm::value_ptr(c.model));
      glUniformMatrix3fv(shader_.uniform("u_normal_matrix"), 1, GL_FALSE, glm::value_ptr(normal_matrix));
      glUniform4fv(shader_.uniform("u_color"), 1, glm::value_ptr(c.color));
      glUniform4fv(shader_.uniform("u_uv_transform"), 1, glm::value_ptr(c.uv_transform));
      glBindTexture(GL_TEXTURE_2D, c.texture);
      glBindVertexArray(c.mesh->vao);
      glDrawElements(GL_TRIANGLES, c.mesh->index_count, GL_UNSIGNED_INT, nullptr);
    }
  };
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  draw_calls(opaque);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  draw_calls(translucent);
  glBindVertexArray(0);
  glFrontFace(GL_CW);

  // Texts in the world: on their object's x-y plane, one line `character_size` high, both
  // sides visible.
  if (font) {
    glDisable(GL_CULL_FACE);
    for (const eng::WorldText* t : world.texts()) {
      if (!t->live() || t->text.empty() || t->color.a <= 0.0f) continue;
      const TextBlock block = layout_text(*font, t->text, static_cast<float>(t->font_size()), eng::UiRect{},
                                          eng::TextAlignment::MiddleCenter, false);
      if (!block.atlas || block.lines == 0) continue;
      const float line = block.size.y / static_cast<float>(block.lines);
      const float s = t->character_size() / std::max(line, 1e-3f);
      const glm::mat4 m = view_projection * t->transform().local_to_world() * glm::scale(glm::mat4(1.0f), glm::vec3(s, s, 1));
      batch.begin(m);
      batch.text(gpu.atlas_texture(*block.atlas), block, t->color);
      batch.flush();
    }
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
}

void ScenePainter::draw_overlays(const eng::RenderWorld& world, GpuResources& gpu, Batch2D& batch, glm::ivec2 screen) {
  std::vector<const eng::ScreenOverlay*> overlays;
  for (const eng::ScreenOverlay* o : world.overlays())
    if (o->live() && o->color.a > 0.0f) overlays.push_back(o);
  std::stable_sort(overlays.begin(), overlays.end(),
                   [](const eng::ScreenOverlay* a, const eng::ScreenOverlay* b) { return a->depth < b->depth; });
  if (overlays.empty()) return;
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  const glm::vec2 size(screen);
  batch.begin(screen_transform(size));
  for (const eng::ScreenOverlay* o : overlays) {
    const GpuResources::TextureEntry* t = gpu.texture(o->texture);
    batch.rect(t ? t->texture : gpu.white(), eng::UiRect{glm::vec2(0.0f), size}, o->color);
  }
  batch.flush();
}

}  // namespace frontend
