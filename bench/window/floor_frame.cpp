// The floor of a scene's frame: the game's content drawn by the least program that draws it.
// A scenario script sets the scene up headless (prefs, launch, placing the player), then each
// frame the engine steps and this program draws what the render world and the UI hold, the
// plainest way that the software renderer does not punish: every live renderer within the view
// in one call of its own with one shader (the window's lighting: ambient and the sun per
// vertex, the texture times the colour; a plain colour samples no texture), no sorting, no
// coarser meshes, no batching of state, the calls handed to the drawing threads every few;
// opaque ones first, translucent ones blended after them; the UI's images, pictures and texts
// as quads. FLOOR_PICTURE=FILE saves the last frame as a PNG, to see that it shows the scene. The scene's view
// resolution setting is honoured (a lower-resolution target, stretched as it asks). Work per
// frame is timed as the game's window times it, from the start of a frame (the step included)
// to the end of showing it, beside the processor time of all threads; the first frames are
// left out.
//   floor_frame SCRIPT [WIDTH HEIGHT [FRAMES]]   default 1280 720 300
#include <SDL2/SDL.h>
#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/modules.h"
#include "frontend/font.h"
#include "frontend/gl_api.h"
#include "frontend/gl_shader.h"
#include "frontend/gl_window.h"
#include "frontend/screenshot.h"
#include "frontend/text_layout.h"
#include "frontend/ui_scale.h"
#include "platform/engine/assets.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/frustum.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/render_world.h"
#include "platform/render/renderer.h"
#include "platform/render/view_resolution.h"
#include "platform/ui/image_widget.h"
#include "platform/ui/picture_widget.h"
#include "platform/ui/text_widget.h"
#include "platform/ui/ui_system.h"
#include "scenario/scenario_commands.h"
#include "scenario/scenario_runner.h"
#include "scenario/scenario_script.h"
#include "session/game_session.h"

namespace {

// Attribute locations 0 to 3 must match the 12-float vertex layout that mesh() and draw_ui() set
// up: position, normal, texture coordinates, colour. Light scales only the colour and never the
// alpha, so shading cannot change how see-through a surface is. A vertex facing away from the sun
// gets a dot product clamped to 0 and keeps the ambient part alone.
const char* kVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_mvp;
uniform mat3 u_normal;
uniform vec4 u_color;
uniform vec4 u_uv;
uniform vec3 u_light;  // x ambient (negative: unlit), yzw unused
uniform vec3 u_sun_direction;
uniform vec3 u_sun_color;
out vec2 v_uv;
out vec4 v_color;
void main() {
  vec3 n = normalize(u_normal * a_normal);
  vec3 light = u_light.x < 0.0 ? vec3(1.0) : vec3(u_light.x) + u_sun_color * max(dot(n, -u_sun_direction), 0.0);
  vec4 tint = u_color * a_color;
  v_color = vec4(tint.rgb * light, tint.a);
  v_uv = a_uv * u_uv.xy + u_uv.zw;
  gl_Position = u_mvp * vec4(a_position, 1.0);
}
)";
// One source gives both programs: init() puts the TEXTURED define in front of it for shader_ and
// leaves it out for plain_, which then does no texture lookup per pixel.
const char* kFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
#ifdef TEXTURED
  o_color = texture(u_texture, v_uv) * v_color;
#else
  o_color = v_color;
#endif
}
)";

// Processor time summed over the threads of the process, so between two readings it can grow by
// more than the time on the clock. A reading of 2 s and 500000000 ns comes back as 2500 ms.
double cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The GPU copy of one mesh. A vao of 0 means nothing has been uploaded yet; revision is the mesh's
// revision at the last upload.
struct GpuMesh {
  GLuint vao = 0, vbo = 0, ebo = 0;
  GLsizei count = 0;
  uint64_t revision = 0;
};

// Draws one frame from the engine's render world and UI. init() must succeed, with the window's
// context current, before the first draw(). GPU copies of meshes, textures and glyph atlases are
// made on first use and kept between frames, so the settling frames take most of the uploads.
class FloorPainter {
 public:
  bool init(std::string& error) {
    const std::string textured = std::string("#define TEXTURED\n") + kFragment;
    if (!plain_.build(kVertex, kFragment, error) || !shader_.build(kVertex, textured.c_str(), error)) return false;
    // One white pixel. Its texture id doubles as the mark for "no texture": wherever tex equals
    // white_, the plain shader is chosen.
    const uint32_t white = 0xffffffffu;
    white_ = texture_of(1, 1, &white);
    glGenVertexArrays(1, &quad_vao_);
    glGenBuffers(1, &quad_vbo_);
    // Without a font the painter still works: draw_ui() tests font_ and passes over the texts.
    font_ = frontend::Font::load(eng::AssetLibrary::content_file("assets/fonts/DejaVuSans.ttf").string());
    return true;
  }

  void draw(eng::Engine& engine, glm::ivec2 screen) {
    const auto& world = engine.require<eng::RenderWorld>();
    // The first live camera that draws to the screen wins. With none, the frame is still cleared,
    // to a fixed colour, and the UI is still drawn.
    const eng::Camera* camera = nullptr;
    for (const eng::Camera* c : world.cameras())
      if (c->live() && !c->target_texture()) {
        camera = c;
        break;
      }
    const eng::ViewResolution* setting = world.view_resolution();
    const float scale = setting ? setting->drawn_scale() : 1.0f;
    // A scale of 0.5 on 1280x720 gives a 640x360 view. The lower bound of 1 keeps a tiny scale
    // from rounding to an empty target.
    const glm::ivec2 view_size = glm::max(glm::ivec2(glm::round(glm::vec2(screen) * scale)), glm::ivec2(1));
    const bool lower = view_size != screen;
    if (lower) bind_target(view_size);
    glViewport(0, 0, view_size.x, view_size.y);
    const glm::vec4 clear = camera ? camera->clear_color : glm::vec4(0.19f, 0.30f, 0.47f, 1.0f);
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (camera) draw_renderers(world, *camera);
    if (lower) {
      // Only colour is copied, stretched over the whole window, because the UI drawn next uses no
      // depth. For a screen of positive size, a different view size can only come from a scale, so
      // setting is not null here.
      glBindFramebuffer(GL_READ_FRAMEBUFFER, target_);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
      glBlitFramebuffer(0, 0, view_size.x, view_size.y, 0, 0, screen.x, screen.y, GL_COLOR_BUFFER_BIT,
                        setting->nearest ? GL_NEAREST : GL_LINEAR);
      // Puts both the read and the draw side back on the window, so that the UI, and the next
      // frame when it needs no target, land there.
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    // The UI is laid over the scene at the window's full resolution, whatever the scene's scale
    // was.
    glViewport(0, 0, screen.x, screen.y);
    glFlush();  // as the game's window: the scene's pixels are filled while the UI is gathered
    if (const auto* ui = engine.service<eng::UiSystem>()) draw_ui(*ui, glm::vec2(screen));
  }

 private:
  // Uploads tightly packed RGBA pixels and leaves the new texture bound. No mipmaps are made, so
  // the minifying filter has to be set: OpenGL's default one expects them, and the texture would
  // count as incomplete.
  GLuint texture_of(int w, int h, const void* rgba) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return t;
  }
  // The texture's pixels on the GPU, sent again whenever they change (paint).
  GLuint texture(const std::shared_ptr<eng::Texture>& t) {
    // A missing texture and a render target both become white_, so such a surface shows its plain
    // colour.
    if (!t || t->is_render_target()) return white_;
    // A new entry starts as id 0 and revision 0; the references let the lines below update the
    // cached pair in place.
    auto& [id, revision] = textures_[t.get()];
    if (!id) id = texture_of(t->width(), t->height(), t->pixels().data());
    if (revision != t->revision()) {
      glBindTexture(GL_TEXTURE_2D, id);
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t->width(), t->height(), GL_RGBA, GL_UNSIGNED_BYTE, t->pixels().data());
      revision = t->revision();
    }
    return id;
  }
  // Returns the GPU copy of a mesh, uploading it on first sight and again whenever its revision
  // moves. An upload ends with no vertex array bound, so the caller binds the returned one
  // afterwards.
  const GpuMesh& mesh(const eng::Mesh& m) {
    GpuMesh& g = meshes_[&m];
    // The vao test is needed beside the revision test: a new entry has revision 0, which could
    // equal the revision of a mesh not yet uploaded.
    if (g.vao && g.revision == m.revision()) return g;
    if (!g.vao) {
      glGenVertexArrays(1, &g.vao);
      glGenBuffers(1, &g.vbo);
      glGenBuffers(1, &g.ebo);
    }
    const size_t n = m.vertex_count();
    std::vector<float> data;
    for (size_t i = 0; i < n; ++i) {
      const glm::vec3 p = m.positions()[i];
      // An attribute array whose length differs from the vertex count is replaced by a default:
      // normal up, coordinates 0, colour white. White leaves the material's tint as it is.
      const glm::vec3 nm = m.normals().size() == n ? m.normals()[i] : glm::vec3(0, 1, 0);
      const glm::vec2 uv = m.uv().size() == n ? m.uv()[i] : glm::vec2(0.0f);
      const glm::vec4 c = m.colors().size() == n ? m.colors()[i] : glm::vec4(1.0f);
      data.insert(data.end(), {p.x, p.y, p.z, nm.x, nm.y, nm.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    // The index buffer binding is stored in the bound vertex array, so this must come after
    // glBindVertexArray and before it is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices().size() * sizeof(uint32_t)),
                 m.indices().data(), GL_STATIC_DRAW);
    const GLsizei stride = 12 * sizeof(float);
    // Counted in floats: the normal starts at 3, the texture coordinates at 6 and the colour at 8,
    // which is bytes 12, 24 and 32 of a 48-byte vertex.
    const int sizes[4] = {3, 3, 2, 4}, offsets[4] = {0, 3, 6, 8};
    for (GLuint a = 0; a < 4; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(static_cast<size_t>(offsets[a]) * sizeof(float)));
    }
    glBindVertexArray(0);
    g.count = static_cast<GLsizei>(m.indices().size());
    g.revision = m.revision();
    return g;
  }

  // Draws the scene into whichever framebuffer draw() has bound, in two passes over the renderers.
  // It leaves depth test and culling off for the UI.
  void draw_renderers(const eng::RenderWorld& world, const eng::Camera& camera) {
    const glm::mat4 vp = camera.projection_matrix() * camera.view_matrix();
    // Any live light makes the scene lit, but only the first live directional one becomes the sun.
    // With other kinds alone the sun's colour is black and surfaces get just the ambient level.
    const eng::Light* sun = nullptr;
    bool lit = false;
    for (const eng::Light* l : world.lights())
      if (l->live()) {
        lit = true;
        if (!sun && l->kind == eng::LightKind::Directional) sun = l;
      }
    const glm::vec3 dir = sun ? glm::normalize(sun->direction()) : glm::vec3(0, -1, 0);
    const glm::vec3 color = sun ? glm::vec3(sun->color) * sun->intensity * 0.65f : glm::vec3(0.0f);
    for (frontend::GlShader* p : {&plain_, &shader_}) {
      p->use();
      glUniform1i(p->uniform("u_texture"), 0);
      // With no live light the ambient is sent as -1, which the vertex shader takes as full
      // brightness.
      glUniform3f(p->uniform("u_light"), lit ? 0.42f : -1.0f, 0, 0);
      glUniform3fv(p->uniform("u_sun_direction"), 1, glm::value_ptr(dir));
      glUniform3fv(p->uniform("u_sun_color"), 1, glm::value_ptr(color));
    }
    const eng::Frustum frustum = eng::Frustum::from_matrix(vp);
    int calls = 0;
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glActiveTexture(GL_TEXTURE0);
    for (int pass = 0; pass < 2; ++pass) {  // opaque, then translucent
      if (pass == 1) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Translucent surfaces are still tested against the opaque depth but do not write their
        // own. They are unsorted, so one drawn early would otherwise hide those behind it that
        // come later.
        glDepthMask(GL_FALSE);
      }
      for (const eng::Renderer* r : world.renderers()) {
        const std::shared_ptr<eng::Mesh> m = r->drawn_mesh();
        if (!r->live() || !m || m->triangle_count() == 0) continue;
        glm::vec4 tint(1.0f), uv(1, 1, 0, 0);
        GLuint tex = white_;
        if (const std::shared_ptr<eng::Material> mat = r->drawn_material()) {
          tint = mat->color();
          if (auto it = mat->properties().find(eng::Material::kMainTexture); it != mat->properties().end()) {
            uv = glm::vec4(it->second.scale, it->second.offset);
            tex = texture(it->second.texture);
          }
        }
        // Puts a renderer in at most one pass by its tint's alpha: 0 is never drawn, 0.5 goes to
        // the second pass, 0.9995 counts as opaque. The texture's own alpha plays no part in the
        // choice.
        if (tint.a <= 0.0f || (tint.a < 0.999f) != (pass == 1)) continue;
        const glm::mat4 model = r->transform().local_to_world();
        // The mesh's bounds are moved to world space first, since the frustum comes from the
        // world-to-clip matrix.
        if (!frustum.intersects(m->bounds().transformed(model))) continue;
        frontend::GlShader& p = tex == white_ ? plain_ : shader_;
        p.use();
        // A mirroring transform reverses the winding of its triangles. A scale of (-1, 1, 1) has
        // determinant -1, so the front face is switched; otherwise culling would drop the visible
        // side.
        glFrontFace(glm::determinant(glm::mat3(model)) < 0.0f ? GL_CCW : GL_CW);
        glUniformMatrix4fv(p.uniform("u_mvp"), 1, GL_FALSE, glm::value_ptr(vp * model));
        // The inverse transpose keeps normals perpendicular to their surface when the scale
        // differs by axis; the shader brings them back to unit length.
        const glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
        glUniformMatrix3fv(p.uniform("u_normal"), 1, GL_FALSE, glm::value_ptr(normal));
        glUniform4fv(p.uniform("u_color"), 1, glm::value_ptr(tint));
        glUniform4fv(p.uniform("u_uv"), 1, glm::value_ptr(uv));
        glBindTexture(GL_TEXTURE_2D, tex);
        const GpuMesh& g = mesh(*m);
        glBindVertexArray(g.vao);
        glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr);
        if (++calls % 6 == 0) glFlush();  // the software renderer's threads start on what they have
      }
    }
    glBindVertexArray(0);
    // glClear obeys the depth mask, so leaving it off would stop the next frame's depth clear from
    // working.
    glDepthMask(GL_TRUE);
    // The UI's quads all lie at z 0 and wind the other way from the scene's front faces, so depth
    // testing or culling could make them vanish.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
  }

  // Draws one rectangle as two triangles in the vertex layout of the meshes. It counts on
  // draw_ui() having bound the quad vertex array, set the shared uniforms and turned blending on.
  void quad(GLuint tex, glm::vec2 lo, glm::vec2 hi, glm::vec2 uv0, glm::vec2 uv1, glm::vec4 c, glm::vec2 screen) {
    const float v[6][12] = {
        {lo.x, lo.y, 0, 0, 0, 1, uv0.x, uv0.y, c.r, c.g, c.b, c.a},
        {hi.x, lo.y, 0, 0, 0, 1, uv1.x, uv0.y, c.r, c.g, c.b, c.a},
        {hi.x, hi.y, 0, 0, 0, 1, uv1.x, uv1.y, c.r, c.g, c.b, c.a},
        {lo.x, lo.y, 0, 0, 0, 1, uv0.x, uv0.y, c.r, c.g, c.b, c.a},
        {hi.x, hi.y, 0, 0, 0, 1, uv1.x, uv1.y, c.r, c.g, c.b, c.a},
        {lo.x, hi.y, 0, 0, 0, 1, uv0.x, uv1.y, c.r, c.g, c.b, c.a},
    };
    glBindBuffer(GL_ARRAY_BUFFER, quad_vbo_);
    // New data goes into the same buffer object, so the attribute pointers set once in draw_ui()
    // stay valid for each quad.
    glBufferData(GL_ARRAY_BUFFER, sizeof v, v, GL_STREAM_DRAW);
    glBindTexture(GL_TEXTURE_2D, tex);
    frontend::GlShader& p = tex == white_ ? plain_ : shader_;
    p.use();
    // Maps pixels with the origin at the bottom left to clip space: on a 1280-wide screen x = 640
    // lands in the middle, at 0.
    const glm::mat4 ortho = glm::ortho(0.0f, screen.x, 0.0f, screen.y, -1.0f, 1.0f);
    glUniformMatrix4fv(p.uniform("u_mvp"), 1, GL_FALSE, glm::value_ptr(ortho));
    glDrawArrays(GL_TRIANGLES, 0, 6);
  }

  void draw_ui(const eng::UiSystem& ui, glm::vec2 screen) {
    const glm::mat3 one(1.0f);
    // Both programs still hold the last renderer's matrices, tint and lighting. They are reset to
    // neutral and unlit, so a quad's colour comes only from its vertices and texture.
    for (frontend::GlShader* p : {&plain_, &shader_}) {
      p->use();
      glUniformMatrix3fv(p->uniform("u_normal"), 1, GL_FALSE, glm::value_ptr(one));
      glUniform3f(p->uniform("u_light"), -1.0f, 0, 0);
      glUniform4f(p->uniform("u_color"), 1, 1, 1, 1);
      glUniform4f(p->uniform("u_uv"), 1, 1, 0, 0);
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(quad_vao_);
    // glVertexAttribPointer records the buffer bound at the time of the call, so this binding must
    // come before the loop below.
    glBindBuffer(GL_ARRAY_BUFFER, quad_vbo_);
    const GLsizei stride = 12 * sizeof(float);
    const int sizes[4] = {3, 3, 2, 4}, offsets[4] = {0, 3, 6, 8};
    for (GLuint a = 0; a < 4; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(static_cast<size_t>(offsets[a]) * sizeof(float)));
    }
    // Drawn in list order with no depth test, so a later item covers an earlier one.
    for (const eng::UiSystem::DrawItem& item : ui.draw_list()) {
      const eng::UiGraphic* g = item.graphic;
      if (g->color.a <= 0.0f) continue;
      if (const auto* image = dynamic_cast<const eng::ImageWidget*>(g)) {
        // An image that names no texture ends up with white_ and is drawn as a solid rectangle of
        // its colour.
        quad(texture(named(image->texture)), item.rect.min, item.rect.max, {0, 0}, {1, 1}, g->color, screen);
      } else if (const auto* picture = dynamic_cast<const eng::PictureWidget*>(g)) {
        quad(texture(named(picture->texture)), item.rect.min, item.rect.max, {0, 0}, {1, 1}, g->color, screen);
      } else if (const auto* text = dynamic_cast<const eng::TextWidget*>(g); text && font_ && !text->text.empty()) {
        // The font size is turned into screen pixels before layout, so the glyphs are laid out at
        // the size they are shown.
        const float px = static_cast<float>(text->font_size) * frontend::ui_pixel_scale(g->object(), screen);
        const frontend::TextBlock block = frontend::layout_text(*font_, text->text, px, item.rect, text->alignment);
        if (!block.atlas) continue;
        const GLuint atlas = atlas_texture(*block.atlas);
        for (const frontend::GlyphQuad& q : block.quads)
          quad(atlas, q.min, q.max, q.uv_min, q.uv_max, g->color, screen);
      }
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
  }

  std::shared_ptr<eng::Texture> named(const std::string& name) {
    if (name.empty()) return nullptr;
    std::string error;
    return eng::assets().get<eng::Texture>(name, error);
  }
  // The atlas holds one coverage byte per pixel. Each becomes white with that byte as alpha, so
  // coverage 128 gives (255, 255, 255, 128) and the glyph takes the widget's colour. An atlas is
  // uploaded once per serial number.
  GLuint atlas_texture(frontend::Font::Atlas& atlas) {
    GLuint& id = atlases_[atlas.serial];
    if (id) return id;
    std::vector<uint8_t> rgba(atlas.coverage.size() * 4);
    for (size_t i = 0; i < atlas.coverage.size(); ++i) {
      rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = 255;
      rgba[i * 4 + 3] = atlas.coverage[i];
    }
    id = texture_of(atlas.width, atlas.height, rgba.data());
    return id;
  }
  // Makes the lower-resolution target when the size differs from the last one, then binds it.
  // target_size_ starts at 0 and draw() asks for at least 1x1, so the first call always builds it.
  // The depth buffer is there for the scene's depth test.
  void bind_target(glm::ivec2 size) {
    if (size != target_size_) {
      target_size_ = size;
      glGenTextures(1, &target_color_);
      glBindTexture(GL_TEXTURE_2D, target_color_);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glGenRenderbuffers(1, &target_depth_);
      glBindRenderbuffer(GL_RENDERBUFFER, target_depth_);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
      glGenFramebuffers(1, &target_);
      glBindFramebuffer(GL_FRAMEBUFFER, target_);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target_color_, 0);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target_depth_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target_);
  }

  frontend::GlShader shader_, plain_;
  GLuint white_ = 0, quad_vao_ = 0, quad_vbo_ = 0;
  GLuint target_ = 0, target_color_ = 0, target_depth_ = 0;
  glm::ivec2 target_size_{0};
  // Keyed by address, without owning the mesh; the stored revision tells when its contents have
  // changed.
  std::unordered_map<const eng::Mesh*, GpuMesh> meshes_;
  std::unordered_map<const eng::Texture*, std::pair<GLuint, uint64_t>> textures_;
  std::unordered_map<uint64_t, GLuint> atlases_;
  std::unique_ptr<frontend::Font> font_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: floor_frame SCRIPT [WIDTH HEIGHT [FRAMES]]\n");
    return 2;
  }
  frontend::GlWindow::Settings settings;
  // Width and height are taken only as a pair: a script followed by a single number keeps the
  // default size.
  if (argc >= 4) {
    settings.width = std::atoi(argv[2]);
    settings.height = std::atoi(argv[3]);
  }
  const int frames = argc >= 5 ? std::atoi(argv[4]) : 300;
  // atoi gives 0 for text that is not a number, so such arguments are refused here too.
  if (settings.width <= 0 || settings.height <= 0 || frames <= 0) {
    std::fprintf(stderr, "floor_frame: sizes and frames are positive numbers\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  std::stringstream text;
  text << in.rdbuf();
  // A file that could not be opened has its fail bit set. An empty file marks only the text stream
  // as failed, so it gets past this test.
  if (!in) {
    std::fprintf(stderr, "floor_frame: cannot read %s\n", argv[1]);
    return 2;
  }

  eng::log().set_echo(false);
  // mkdtemp replaces the X's in place, so the string must be writable; afterwards it holds the
  // real folder name.
  std::string dir = (std::filesystem::temp_directory_path() / "pb_floor_frame_XXXXXX").string();
  if (mkdtemp(dir.data()) == nullptr) return 1;
  int code = 0;
  {
    app::GameSession session(PAINTBALL_CONTENT_DIR, dir, eng::Durability::power_loss, app::all_modules());
    app::ScenarioCommands commands;
    app::add_program_commands(app::all_modules(), commands);
    std::vector<std::string> errors;
    app::Script script;
    std::ostringstream out;
    // The order matters: scenes are prepared, then the script is parsed, then run, and the first
    // failure skips the rest.
    if (!session.prepare(errors) || !app::parse_script(argv[1], text.str(), commands, script, errors) ||
        app::ScenarioRunner(session, commands, out, 0).run(script) != 0) {
      std::fprintf(stderr, "floor_frame: the scene cannot be set up\n%s", out.str().c_str());
      for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
      code = 1;
    } else {
      std::string error;
      const auto window = frontend::GlWindow::open(settings, error);
      FloorPainter painter;
      // init() makes OpenGL calls and so is reached only when the window, and with it the context,
      // exists. Both report into the same error text.
      if (!window || !painter.init(error)) {
        std::fprintf(stderr, "floor_frame: %s\n", error.c_str());
        code = 1;
      } else {
        eng::Engine& engine = session.engine();
        const glm::ivec2 px = window->drawable_size();
        // The world and the input learn the real drawable size before the first step, as it may
        // differ from the size asked for.
        engine.require<eng::RenderWorld>().set_screen_size(px.x, px.y);
        if (auto* input = engine.service<eng::Input>()) input->set_screen_size(px.x, px.y);
        using Clock = std::chrono::steady_clock;
        // These frames run in full but are not counted: with 300 frames asked for, the loop runs
        // 360 times and both measures start at f = 60.
        constexpr int kSettling = 60;
        double work_ms = 0.0, cpu_start = 0.0;
        for (int f = 0; f < kSettling + frames; ++f) {
          if (f == kSettling) cpu_start = cpu_ms();
          const Clock::time_point start = Clock::now();
          SDL_PumpEvents();
          // Each step advances the game by the same fixed time, however long the frame really
          // took, so a slow machine simulates the same play as a fast one.
          engine.step_frame(app::ScenarioRunner::kFrameSeconds);
          painter.draw(engine, px);
          window->swap();
          if (f >= kSettling) work_ms += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
        if (const char* file = std::getenv("FLOOR_PICTURE")) {
          // After a swap the back buffer's contents are undefined, so the scene is drawn again,
          // without a step, before the picture is saved.
          painter.draw(engine, px);
          if (!frontend::save_screenshot(file, px, error)) std::fprintf(stderr, "floor_frame: %s\n", error.c_str());
        }
        std::printf("floor frame: %d frames of %dx%d, %.3f ms of work per frame, %.3f ms of processor time per frame\n",
                    frames, px.x, px.y, work_ms / frames, (cpu_ms() - cpu_start) / frames);
      }
    }
  }
  std::error_code ec;
  // The session's block has ended by now, so the folder is removed only after the session that
  // used it is gone. A failed removal goes into ec and does not change the exit code.
  std::filesystem::remove_all(dir, ec);
  return code;
}
