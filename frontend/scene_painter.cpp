#include "frontend/scene_painter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "frontend/light_reach.h"
#include "frontend/mesh_detail.h"
#include "frontend/screen_cover.h"
#include "frontend/text_layout.h"
#include "platform/engine/object.h"
#include "platform/render/frustum.h"
#include "platform/render/light.h"
#include "platform/render/renderer.h"
#include "platform/render/screen_overlay.h"
#include "platform/render/view_resolution.h"
#include "platform/render/world_text.h"

namespace frontend {

namespace {

// Every draw is instanced: the model matrix, normal matrix, colour and texture transform come
// per instance, so renderers that share a mesh and a texture go in one call. The sun and the
// ambient light are worked out per vertex (exact on flat faces); the software renderer spends
// most of a frame shading pixels, so a pixel does no more than it shows. The program comes in
// four builds: sampling a texture or not (a plain colour: the texture is the white pixel), and
// with point lights, per pixel for the calls that stand in their reach, or without; a pixel
// of a plain surface out of every light's reach only takes its interpolated colour.
const char* kVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in mat4 i_model;
layout(location = 8) in mat3 i_normal_matrix;
layout(location = 11) in vec4 i_color;
layout(location = 12) in vec4 i_uv_transform;  // xy scale, zw offset
uniform mat4 u_view_projection;
uniform int u_lit;
invariant gl_Position;  // the same in every build of the program, to the last bit of depth
uniform float u_ambient;
uniform vec3 u_sun_direction;  // the way the light travels
uniform vec3 u_sun_color;      // colour x intensity x diffuse share; 0 without a sun
#ifdef TEXTURED
out vec2 v_uv;
#endif
#ifdef POINT_LIGHTS
out vec3 v_world;
out vec3 v_normal;
out vec4 v_tint;
out vec3 v_light;
#else
out vec4 v_color;  // the tint, lit
#endif
void main() {
  vec4 world = i_model * vec4(a_position, 1.0);
  vec3 normal = normalize(i_normal_matrix * a_normal);
  vec4 tint = i_color * a_color;
  vec3 light = u_lit == 1 ? vec3(u_ambient) + u_sun_color * max(dot(normal, -u_sun_direction), 0.0) : vec3(1.0);
#ifdef TEXTURED
  v_uv = a_uv * i_uv_transform.xy + i_uv_transform.zw;
#endif
#ifdef POINT_LIGHTS
  v_world = world.xyz;
  v_normal = normal;
  v_tint = tint;
  v_light = light;
#else
  v_color = vec4(tint.rgb * light, tint.a);
#endif
  gl_Position = u_view_projection * world;
}
)";

const char* kFragment = R"(
#ifdef TEXTURED
in vec2 v_uv;
uniform sampler2D u_texture;
#endif
#ifdef POINT_LIGHTS
in vec3 v_world;
in vec3 v_normal;
in vec4 v_tint;
in vec3 v_light;
uniform int u_point_count;
uniform vec4 u_point_position_range[4];
uniform vec3 u_point_color[4];
#else
in vec4 v_color;
#endif
out vec4 o_color;
void main() {
#ifdef TEXTURED
  vec4 base = texture(u_texture, v_uv);
#else
  vec4 base = vec4(1.0);
#endif
#ifdef POINT_LIGHTS
  base *= v_tint;
  vec3 light = v_light;
  vec3 n = normalize(v_normal);
  for (int i = 0; i < u_point_count; ++i) {
    vec3 to_light = u_point_position_range[i].xyz - v_world;
    float d = length(to_light);
    float fade = clamp(1.0 - d / max(u_point_position_range[i].w, 0.001), 0.0, 1.0);
    light += u_point_color[i] * max(dot(n, to_light / max(d, 0.0001)), 0.0) * fade * fade;
  }
  o_color = vec4(base.rgb * light, base.a);
#else
  o_color = base * v_color;
#endif
}
)";

// The software renderer's drawing threads start on the calls made so far only when they are
// handed over (a flush); until then this thread transforms and sorts every triangle of the
// view while they wait, and they then fill every pixel while it waits. Handing the calls
// over every few keeps both at work (a tenth to a fifth less time per frame in the arenas);
// flushing more often costs more processor time than it saves. A GPU driver takes it as a
// hint.
constexpr int kCallsPerHandOver = 6;

// One instance as the vertex shader reads it (locations 4 to 12).
struct Instance {
  glm::mat4 model;
  glm::mat3 normal_matrix;
  glm::vec4 color;
  glm::vec4 uv_transform;
};

struct DrawCall {
  const GpuResources::MeshBuffers* mesh;
  GLuint texture;
  bool mirrored;   // a mirroring scale turns the front faces the other way
  float distance;  // from the view, world units
  eng::BoundingBox bounds;
  Instance instance;
};

SceneView view_of(const eng::Camera& camera) {
  SceneView v;
  v.view = camera.view_matrix();
  v.projection = camera.projection_matrix();
  v.position = camera.transform().position();
  v.clear_color = camera.clear_color;
  return v;
}

// What a view draws, split by how it is blended.
struct ViewCalls {
  std::vector<DrawCall> opaque, translucent;
};

// The live renderers within the view, each at the detail its size on screen asks for, in its
// material's colour and main texture.
ViewCalls gather_calls(const eng::RenderWorld& world, const SceneView& view, const glm::mat4& view_projection,
                       glm::ivec2 viewport, GpuResources& gpu) {
  const eng::Frustum frustum = eng::Frustum::from_matrix(view_projection);
  ViewCalls calls;
  calls.opaque.reserve(world.renderers().size());
  for (const eng::Renderer* r : world.renderers()) {
    if (!r->live()) continue;
    const std::shared_ptr<eng::Mesh> mesh = r->drawn_mesh();
    if (!mesh) continue;
    // The world placement walks the object's parents: worked out once, for the bounds and the
    // instance alike (Renderer::world_bounds is the same box).
    const glm::mat4 model = r->transform().local_to_world();
    const eng::BoundingBox bounds = mesh->bounds().transformed(model);
    if (!frustum.intersects(bounds)) continue;
    const float distance = glm::length(bounds.center() - view.position);
    const float span = screen_span(glm::length(bounds.size()), distance, view.projection[1][1], viewport.y);
    const GpuResources::MeshBuffers* buffers = gpu.mesh(mesh_for_span(mesh, span));
    if (!buffers) continue;
    DrawCall call{
        buffers,  gpu.white(), glm::determinant(glm::mat3(model)) < 0.0f,
        distance, bounds,      Instance{model, glm::inverseTranspose(glm::mat3(model)), glm::vec4(1.0f), {1, 1, 0, 0}}};
    bool see_through = false;
    if (const std::shared_ptr<eng::Material> m = r->drawn_material()) {
      call.instance.color = m->color();
      const auto& props = m->properties();
      if (auto it = props.find(eng::Material::kMainTexture); it != props.end()) {
        call.instance.uv_transform = glm::vec4(it->second.scale, it->second.offset);
        if (const GpuResources::TextureEntry* t = gpu.texture(it->second.texture)) {
          call.texture = t->texture;
          see_through = t->translucent;
        }
      }
    }
    if (call.instance.color.a <= 0.0f) continue;
    see_through = see_through || call.instance.color.a < 0.999f;
    // A surface around the eye (a sky dome) lies behind everything inside it: drawn after
    // the other opaque calls, so that only the pixels they leave are shaded, and before the
    // other translucent ones.
    if (bounds.contains(view.position)) call.distance = std::numeric_limits<float>::infinity();
    (see_through ? calls.translucent : calls.opaque).push_back(call);
  }
  return calls;
}

// The lights a view is shaded by: the first live directional one, and the point lights
// (at most kMaxPointLights) whose reach shows on screen.
struct ViewLights {
  const eng::Light* sun = nullptr;
  std::vector<const eng::Light*> points;
  std::vector<PixelRect> point_reach;  // where on screen each of `points` can light
  bool any = false;                    // some live light: the view is lit

  // The point lights whose reach meets a box, one bit each.
  unsigned reaching(const eng::BoundingBox& b) const {
    unsigned mask = 0;
    for (size_t i = 0; i < points.size(); ++i) {
      const glm::vec3 p = points[i]->transform().position();
      if (glm::length(glm::clamp(p, b.min, b.max) - p) < points[i]->range) mask |= 1u << i;
    }
    return mask;
  }
};

ViewLights gather_lights(const eng::RenderWorld& world, const glm::mat4& view_projection, glm::ivec2 viewport) {
  ViewLights lights;
  for (const eng::Light* l : world.lights()) {
    if (!l->live()) continue;
    lights.any = true;
    if (l->kind == eng::LightKind::Directional && !lights.sun) lights.sun = l;
    if (l->kind == eng::LightKind::Point && lights.points.size() < static_cast<size_t>(ScenePainter::kMaxPointLights)) {
      // A light whose reach lies wholly off screen lights no pixel of this view.
      const PixelRect reach = reach_on_screen(view_projection, viewport, l->transform().position(), l->range);
      if (reach.empty()) continue;
      lights.points.push_back(l);
      lights.point_reach.push_back(reach);
    }
  }
  return lights;
}

// Opaque calls sharing a state (texture, mesh, facing), drawn in one instanced call.
struct Group {
  size_t first, count;
  float nearest;
  unsigned lights = 0;  // the point lights that reach some member, one bit each
};

// Opaque calls by their state, each group at the distance of its nearest member and the groups
// nearest first, so that hidden pixels fail the depth test before they are shaded. Translucent
// ones back to front, one by one.
std::vector<Group> put_in_draw_order(ViewCalls& calls, const ViewLights& lights) {
  auto same_state = [](const DrawCall& a, const DrawCall& b) {
    return a.texture == b.texture && a.mesh == b.mesh && a.mirrored == b.mirrored;
  };
  auto by_state = [](const DrawCall& a, const DrawCall& b) {
    if (a.texture != b.texture) return a.texture < b.texture;
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    return a.mirrored < b.mirrored;
  };
  std::vector<DrawCall>& opaque = calls.opaque;
  std::sort(opaque.begin(), opaque.end(), by_state);
  std::vector<Group> groups;
  for (size_t i = 0; i < opaque.size(); ++i) {
    if (groups.empty() || !same_state(opaque[groups.back().first], opaque[i]))
      groups.push_back(Group{i, 0, opaque[i].distance});
    ++groups.back().count;
    groups.back().nearest = std::min(groups.back().nearest, opaque[i].distance);
    if (lights.any) groups.back().lights |= lights.reaching(opaque[i].bounds);
  }
  std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) { return a.nearest < b.nearest; });
  std::stable_sort(calls.translucent.begin(), calls.translucent.end(),
                   [](const DrawCall& a, const DrawCall& b) { return a.distance > b.distance; });
  return groups;
}

// The instances in the order they are drawn: the opaque groups, then the translucent calls.
std::vector<Instance> instances_in_draw_order(const ViewCalls& calls, const std::vector<Group>& groups) {
  std::vector<Instance> instances;
  instances.reserve(calls.opaque.size() + calls.translucent.size());
  for (const Group& g : groups)
    for (size_t i = g.first; i < g.first + g.count; ++i) instances.push_back(calls.opaque[i].instance);
  for (const DrawCall& c : calls.translucent) instances.push_back(c.instance);
  return instances;
}

// Texts in the world: on their object's x-y plane, one line `character_size` high, both
// sides visible.
void draw_world_texts(const eng::RenderWorld& world, const glm::mat4& view_projection, GpuResources& gpu,
                      Batch2D& batch, Font& font) {
  glDisable(GL_CULL_FACE);
  for (const eng::WorldText* t : world.texts()) {
    if (!t->live() || t->text.empty() || t->color.a <= 0.0f) continue;
    const TextBlock block = layout_text(font, t->text, static_cast<float>(t->font_size()), eng::UiRect{},
                                        eng::TextAlignment::MiddleCenter, false);
    if (!block.atlas || block.lines == 0) continue;
    const float line = block.size.y / static_cast<float>(block.lines);
    const float s = t->character_size() / std::max(line, 1e-3f);
    const glm::mat4 m =
        view_projection * t->transform().local_to_world() * glm::scale(glm::mat4(1.0f), glm::vec3(s, s, 1));
    batch.begin(m);
    batch.text(gpu.atlas_texture(*block.atlas), block, t->color);
    batch.flush();
  }
}

}  // namespace

// What one view draws, gathered and in order before anything of it is drawn.
struct ScenePainter::PreparedView {
  glm::mat4 view_projection{1.0f};
  ViewCalls calls;
  ViewLights lights;
  std::vector<Group> groups;
  bool texts = false;  // some world text to draw
  bool empty() const { return calls.opaque.empty() && calls.translucent.empty() && !texts; }
};

// Draws one view's calls in order, the opaque groups then the translucent calls, setting state
// only where it changes from the call before.
class ScenePainter::CallSequence {
 public:
  CallSequence(ScenePainter& painter, const GpuResources& gpu, const ViewLights& lights, glm::ivec2 viewport)
      : painter_(painter), gpu_(gpu), lights_(lights), viewport_(viewport) {}

  void draw(const ViewCalls& calls, const std::vector<Group>& groups) {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    size_t next = 0;
    for (const Group& g : groups) {
      draw_opaque(calls.opaque[g.first], next, g.count, g.lights);
      next += g.count;
    }
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const DrawCall& c : calls.translucent) {
      use_program(c, lights_.any ? lights_.reaching(c.bounds) : 0u);
      draw_instances(c, next++, 1);
    }
    glBindVertexArray(0);
    glFrontFace(GL_CW);
  }

 private:
  // The program of a call (sampling its texture unless that is the white pixel, with the point
  // lights that reach it if any), made current and given its lights only when they differ
  // from the call before.
  void use_program(const DrawCall& c, unsigned lights) {
    const int textured = c.texture != gpu_.white() ? 1 : 0;
    const Program& p = painter_.programs_[textured][lights ? 1 : 0];
    if (&p != current_) p.shader.use();
    current_ = &p;
    if (!lights || lights == set_lights_[textured]) return;
    set_lights_[textured] = lights;
    GLint n = 0;
    for (size_t i = 0; i < lights_.points.size(); ++i) {
      if (!(lights & (1u << i))) continue;
      const eng::Light& point = *lights_.points[i];
      const glm::vec4 pr(point.transform().position(), point.range);
      const glm::vec3 pc = glm::vec3(point.color) * point.intensity;
      glUniform4fv(p.uniforms.point_position_range[n], 1, glm::value_ptr(pr));
      glUniform3fv(p.uniforms.point_color[n], 1, glm::value_ptr(pc));
      ++n;
    }
    glUniform1i(p.uniforms.point_count, n);
  }

  void draw_instances(const DrawCall& c, size_t first_instance, size_t count) {
    // The world is left-handed: front faces turn clockwise on screen, and a mirroring scale
    // turns them the other way.
    const int wanted = c.mirrored ? 1 : 0;
    if (wanted != front_) glFrontFace(c.mirrored ? GL_CCW : GL_CW);
    front_ = wanted;
    if (c.texture != bound_texture_) glBindTexture(GL_TEXTURE_2D, c.texture);
    bound_texture_ = c.texture;
    if (c.mesh->vao != bound_vao_) glBindVertexArray(c.mesh->vao);
    bound_vao_ = c.mesh->vao;
    // The instance attributes of this mesh's vertex array point at this call's instances.
    const GLsizei stride = sizeof(Instance);
    auto attrib = [&](GLuint at, GLint size, size_t offset) {
      glEnableVertexAttribArray(at);
      glVertexAttribPointer(at, size, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(first_instance * sizeof(Instance) + offset));
      glVertexAttribDivisor(at, 1);
    };
    for (GLuint k = 0; k < 4; ++k) attrib(4 + k, 4, offsetof(Instance, model) + k * sizeof(glm::vec4));
    for (GLuint k = 0; k < 3; ++k) attrib(8 + k, 3, offsetof(Instance, normal_matrix) + k * sizeof(glm::vec3));
    attrib(11, 4, offsetof(Instance, color));
    attrib(12, 4, offsetof(Instance, uv_transform));
    glDrawElementsInstanced(GL_TRIANGLES, c.mesh->index_count, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
    ++painter_.draw_calls_;
    if (painter_.draw_calls_ % kCallsPerHandOver == 0) glFlush();
  }

  // An opaque call in reach of point lights takes the per-pixel program only within the
  // screen rectangle of each light's reach, and then the per-vertex one everywhere: the pixels
  // already drawn hold the same depth (gl_Position is invariant) and fail the test, unshaded.
  void draw_opaque(const DrawCall& c, size_t first_instance, size_t count, unsigned lights) {
    bool everywhere = false;
    for (size_t i = 0; i < lights_.points.size(); ++i)
      if (lights & (1u << i)) everywhere = everywhere || lights_.point_reach[i].covers(viewport_);
    if (lights && !everywhere) {
      use_program(c, lights);
      glEnable(GL_SCISSOR_TEST);
      for (size_t i = 0; i < lights_.points.size(); ++i) {
        if (!(lights & (1u << i))) continue;
        const PixelRect& r = lights_.point_reach[i];
        glScissor(r.min.x, r.min.y, r.max.x - r.min.x, r.max.y - r.min.y);
        draw_instances(c, first_instance, count);
      }
      glDisable(GL_SCISSOR_TEST);
      lights = 0;
    }
    use_program(c, lights);
    draw_instances(c, first_instance, count);
  }

  ScenePainter& painter_;
  const GpuResources& gpu_;
  const ViewLights& lights_;
  const glm::ivec2 viewport_;
  const Program* current_ = nullptr;
  unsigned set_lights_[2] = {~0u, ~0u};  // of the two builds with point lights
  GLuint bound_texture_ = 0, bound_vao_ = 0;
  int front_ = -1;
};

SceneView window_view(const eng::RenderWorld& world, glm::ivec2 screen, const eng::Camera** camera) {
  const eng::Camera* shown = world.screen_camera();
  if (camera) *camera = shown;
  if (shown) return view_of(*shown);
  SceneView v;
  v.position = glm::vec3(0.0f, 1.0f, -10.0f);
  v.view = glm::translate(glm::mat4(1.0f), -v.position);
  const float aspect = static_cast<float>(screen.x) / static_cast<float>(std::max(screen.y, 1));
  v.projection = glm::perspectiveLH_NO(glm::radians(60.0f), aspect, 0.3f, 1000.0f);
  return v;
}

ScenePainter::~ScenePainter() { drop_gpu_objects(GpuLoss::Dropped); }

void ScenePainter::drop_gpu_objects(GpuLoss how) {
  for (auto& row : programs_)
    for (Program& p : row) {
      p.shader.drop(how);
      p.uniforms = Uniforms{};
    }
  if (instances_ && how == GpuLoss::Dropped) glDeleteBuffers(1, &instances_);
  instances_ = 0;
  scaled_.drop(how);
}

bool ScenePainter::init(std::string& error) {
  drop_gpu_objects(GpuLoss::Dropped);
  for (int textured = 0; textured < 2; ++textured)
    for (int points = 0; points < 2; ++points) {
      Program& p = programs_[textured][points];
      std::string defines;
      if (textured) defines.append("#define TEXTURED\n");
      if (points) defines.append("#define POINT_LIGHTS\n");
      const std::string vertex = defines + kVertex, fragment = defines + kFragment;
      if (!p.shader.build(vertex.c_str(), fragment.c_str(), error)) return false;
      Uniforms& u = p.uniforms;
      u.view_projection = p.shader.uniform("u_view_projection");
      u.lit = p.shader.uniform("u_lit");
      u.ambient = p.shader.uniform("u_ambient");
      u.sun_direction = p.shader.uniform("u_sun_direction");
      u.sun_color = p.shader.uniform("u_sun_color");
      u.point_count = p.shader.uniform("u_point_count");
      u.texture = p.shader.uniform("u_texture");
      for (int i = 0; i < kMaxPointLights; ++i) {
        const std::string at = std::string("[").append(std::to_string(i)).append("]");
        u.point_position_range[i] = p.shader.uniform(std::string("u_point_position_range").append(at).c_str());
        u.point_color[i] = p.shader.uniform(std::string("u_point_color").append(at).c_str());
      }
    }
  glGenBuffers(1, &instances_);
  return true;
}

size_t ScenePainter::draw(const eng::RenderWorld& world, GpuResources& gpu, Batch2D& batch, Font* font,
                          glm::ivec2 screen, float render_scale, const std::vector<glm::vec4>& covers) {
  draw_calls_ = 0;
  // Cameras that draw into textures come first, so the window's view can show their pictures.
  for (const eng::Camera* c : world.cameras()) {
    if (!c->live() || !c->target_texture()) continue;
    const GpuResources::TextureEntry* target = gpu.texture(c->target_texture());
    if (!target || !target->framebuffer) continue;
    glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
    glViewport(0, 0, target->width, target->height);
    const glm::ivec2 size(target->width, target->height);
    const SceneView view = view_of(*c);
    draw_view(world, view, prepare_view(world, view, size, gpu, font), size, gpu, batch, font);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screen.x, screen.y);
  const SceneView view = window_view(world, screen);
  // An opaque panel over the whole window hides the view and every panel under it: the
  // window is cleared to what the panels from it up leave, and the view is not drawn.
  for (size_t i = covers.size(); i-- > 0;)
    if (covers[i].a >= 1.0f) {
      const glm::vec4 c =
          fold_covers(covers[i], std::vector<glm::vec4>(covers.begin() + static_cast<long>(i) + 1, covers.end()));
      glClearColor(c.r, c.g, c.b, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT);
      return covers.size();
    }
  const eng::ViewResolution* setting = world.view_resolution();
  const float scale = render_scale * (setting ? setting->drawn_scale() : 1.0f);
  const glm::ivec2 scaled = glm::max(glm::ivec2(glm::round(glm::vec2(screen) * scale)), glm::ivec2(1));
  PreparedView prepared = prepare_view(world, view, scaled, gpu, font);
  const bool overlays = std::any_of(world.overlays().begin(), world.overlays().end(),
                                    [](const eng::ScreenOverlay* o) { return o->live() && o->color.a > 0.0f; });
  if (prepared.empty()) {
    // Nothing 3D to show: the window is its clear colour, at full resolution, with no stretch;
    // with no overlay either, the panels over the whole window go into that colour too.
    const glm::vec4 c = overlays ? view.clear_color : fold_covers(view.clear_color, covers);
    glClearColor(c.r, c.g, c.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    draw_overlays(world, gpu, batch, screen);
    return overlays ? 0 : covers.size();
  }
  const bool lower = scaled != screen && scaled_.bind(scaled);
  if (scaled != screen && !lower) prepared = prepare_view(world, view, screen, gpu, font);
  draw_view(world, view, std::move(prepared), lower ? scaled : screen, gpu, batch, font);
  if (lower) scaled_.stretch_to_window(screen, setting && setting->nearest);
  draw_overlays(world, gpu, batch, screen);
  return 0;
}

ScenePainter::PreparedView ScenePainter::prepare_view(const eng::RenderWorld& world, const SceneView& view,
                                                      glm::ivec2 viewport, GpuResources& gpu, const Font* font) {
  PreparedView p;
  p.view_projection = view.projection * view.view;
  p.calls = gather_calls(world, view, p.view_projection, viewport, gpu);
  p.lights = gather_lights(world, p.view_projection, viewport);
  p.groups = put_in_draw_order(p.calls, p.lights);
  p.texts = font && std::any_of(world.texts().begin(), world.texts().end(), [](const eng::WorldText* t) {
              return t->live() && !t->text.empty() && t->color.a > 0.0f;
            });
  return p;
}

void ScenePainter::draw_view(const eng::RenderWorld& world, const SceneView& view, PreparedView prepared,
                             glm::ivec2 viewport, GpuResources& gpu, Batch2D& batch, Font* font) {
  const glm::vec4 clear = view.clear_color;
  glClearColor(clear.r, clear.g, clear.b, 1.0f);
  // A view that draws nothing needs no depth.
  if (prepared.empty()) {
    glClear(GL_COLOR_BUFFER_BIT);
    return;
  }
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const glm::mat4& view_projection = prepared.view_projection;
  const ViewCalls& calls = prepared.calls;
  const ViewLights& lights = prepared.lights;
  const std::vector<Group>& groups = prepared.groups;
  const std::vector<Instance> instances = instances_in_draw_order(calls, groups);
  set_view_uniforms(view_projection, lights.sun, lights.any);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glActiveTexture(GL_TEXTURE0);
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)), instances.data(),
               GL_STREAM_DRAW);
  CallSequence(*this, gpu, lights, viewport).draw(calls, groups);

  if (font) draw_world_texts(world, view_projection, gpu, batch, *font);
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
}

// What holds for the whole view, set on every build of the program.
void ScenePainter::set_view_uniforms(const glm::mat4& view_projection, const eng::Light* sun, bool lit) {
  const glm::vec3 sun_dir = sun ? glm::normalize(sun->direction()) : glm::vec3(0, -1, 0);
  const glm::vec3 sun_color = sun ? glm::vec3(sun->color) * sun->intensity * kDiffuse : glm::vec3(0.0f);
  for (const auto& row : programs_)
    for (const Program& p : row) {
      const Uniforms& u = p.uniforms;
      p.shader.use();
      glUniformMatrix4fv(u.view_projection, 1, GL_FALSE, glm::value_ptr(view_projection));
      glUniform1i(u.texture, 0);
      glUniform1i(u.lit, lit ? 1 : 0);
      glUniform1f(u.ambient, kAmbient);
      glUniform3fv(u.sun_direction, 1, glm::value_ptr(sun_dir));
      glUniform3fv(u.sun_color, 1, glm::value_ptr(sun_color));
    }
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
