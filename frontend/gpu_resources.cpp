/*
 * Keeps OpenGL copies of meshes and textures in maps keyed by the asset's address, made or
 * refreshed when mesh() or texture() is asked for one. Each entry has a weak owner, which exposes
 * a reused address, and the revision last uploaded, which shows whether a new upload is needed.
 * texture() sends small changes through upload_region() and uploads the rest whole. Returned
 * pointers stay valid until collect_garbage() erases the entry or drop_gpu_objects() clears the
 * maps. The GL context that owns the names must be current.
 */
#include "frontend/gpu_resources.h"

#include <vector>

#include "platform/engine/assets.h"
#include "platform/engine/log.h"

namespace frontend {

namespace {

// GL ignores the name 0 in these deletes. The reset zeroes vao, which makes mesh() generate new
// names rather than use deleted ones.
void free_mesh(GpuResources::MeshBuffers& m) {
  glDeleteVertexArrays(1, &m.vao);
  glDeleteBuffers(1, &m.vbo);
  glDeleteBuffers(1, &m.ebo);
  m = GpuResources::MeshBuffers{};
}

void free_texture(GpuResources::TextureEntry& t) {
  if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
  if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  glDeleteTextures(1, &t.texture);
  t = GpuResources::TextureEntry{};
}

// Normals for a mesh that has none: each vertex gets the area-weighted sum of its faces'.
std::vector<glm::vec3> made_normals(const eng::Mesh& mesh) {
  std::vector<glm::vec3> n(mesh.vertex_count(), glm::vec3(0.0f));
  const auto& p = mesh.positions();
  const auto& idx = mesh.indices();
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    // The cross product's length is twice the triangle's area, which does the weighting: corners
    // (0,0,0), (2,0,0), (0,2,0) give (0,0,4) for an area of 2.
    const glm::vec3 f = glm::cross(p[idx[i + 1]] - p[idx[i]], p[idx[i + 2]] - p[idx[i]]);
    for (size_t k = 0; k < 3; ++k) n[idx[i + k]] += f;
  }
  // A vertex in no face, or whose faces cancel out, has a zero sum that cannot be normalized, so
  // it points up.
  for (glm::vec3& v : n) v = glm::length(v) > 0 ? glm::normalize(v) : glm::vec3(0, 1, 0);
  return n;
}

}  // namespace

GpuResources::GpuResources() { make_white(); }

void GpuResources::make_white() {
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  const unsigned char px[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GpuResources::~GpuResources() { free_all(); }

void GpuResources::free_all() {
  for (auto& [key, m] : meshes_) free_mesh(m);
  for (auto& [key, t] : textures_) free_texture(t);
  if (white_) glDeleteTextures(1, &white_);
  white_ = 0;
}

void GpuResources::drop_gpu_objects(GpuLoss how) {
  // Names are deleted only for Dropped. Otherwise they are just forgotten, since in a new context
  // the same numbers may belong to other objects.
  if (how == GpuLoss::Dropped) free_all();
  // The CPU side keeps every pixel and vertex (paint included): each upload starts afresh.
  meshes_.clear();
  textures_.clear();
  white_ = 0;
  make_white();
}

const GpuResources::MeshBuffers* GpuResources::mesh(const std::shared_ptr<eng::Mesh>& mesh) {
  if (!mesh || mesh->triangle_count() == 0) return nullptr;
  // Adds an empty entry for a new mesh, recognised by vao being 0. References into an
  // unordered_map survive rehashing, so pointers handed out earlier stay good.
  MeshBuffers& m = meshes_[mesh.get()];
  if (m.vao && m.owner.expired()) free_mesh(m);  // another mesh at a freed one's address
  if (m.vao && m.revision == mesh->revision()) return &m;
  if (!m.vao) {
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ebo);
  }
  m.owner = mesh;
  m.revision = mesh->revision();

  const size_t n = mesh->vertex_count();
  const std::vector<glm::vec3> normals = mesh->normals().size() == n ? mesh->normals() : made_normals(*mesh);
  const auto& uv = mesh->uv();
  const auto& colors = mesh->colors();
  std::vector<float> data;
  data.reserve(n * 12);
  for (size_t i = 0; i < n; ++i) {
    const glm::vec3 p = mesh->positions()[i];
    const glm::vec3 nm = normals[i];
    const glm::vec2 t = uv.size() == n ? uv[i] : glm::vec2(0.0f);
    const glm::vec4 c = colors.size() == n ? colors[i] : glm::vec4(1.0f);
    data.insert(data.end(), {p.x, p.y, p.z, nm.x, nm.y, nm.z, t.x, t.y, c.r, c.g, c.b, c.a});
  }
  // The vertex array is bound first because it records the index buffer and the attribute
  // pointers; unbinding it at the end keeps later index buffer binds from changing it.
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices().size() * sizeof(uint32_t)),
               mesh->indices().data(), GL_STATIC_DRAW);
  // 3 + 3 + 2 + 4 floats make 12, or 48 bytes a vertex. Offsets below count floats: kUv at 6
  // starts at byte 24.
  const GLsizei stride = 12 * sizeof(float);
  auto attrib = [&](GLuint at, GLint size, size_t offset) {
    glEnableVertexAttribArray(at);
    glVertexAttribPointer(at, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset * sizeof(float)));
  };
  attrib(kPosition, 3, 0);
  attrib(kNormal, 3, 3);
  attrib(kUv, 2, 6);
  attrib(kColor, 4, 8);
  glBindVertexArray(0);
  m.index_count = static_cast<GLsizei>(mesh->indices().size());
  mesh->clear_dirty();
  return &m;
}

const GpuResources::TextureEntry* GpuResources::texture(const std::shared_ptr<eng::Texture>& texture) {
  if (!texture) return nullptr;
  TextureEntry& t = textures_[texture.get()];
  // A copy without an owner belonged to an earlier texture at this address, and one of another
  // size has the wrong storage. Freeing either leaves t.texture at 0, which forces a full upload
  // below.
  if (t.texture && (t.owner.expired() || t.width != texture->width() || t.height != texture->height())) free_texture(t);
  // A render target's picture is made on the GPU, so its revision is ignored: sending the CPU
  // pixels again would overwrite what the camera drew.
  if (t.texture && (t.revision == texture->revision() || texture->is_render_target())) return &t;
  // Every change since the last upload lies in the dirty region while the flag stays set.
  const eng::PixelRect region = texture->dirty_region();
  if (t.texture && texture->dirty() && !region.empty() &&
      region != eng::PixelRect{0, 0, texture->width(), texture->height()}) {
    upload_region(t, *texture);
    return &t;
  }
  // The chain was built from older pixels; without it the next region upload starts from the
  // current ones.
  t.mips.reset();
  const bool fresh = t.texture == 0;
  if (fresh) glGenTextures(1, &t.texture);
  t.owner = texture;
  t.revision = texture->revision();
  t.width = texture->width();
  t.height = texture->height();
  t.translucent = false;
  for (const eng::Rgba8& p : texture->pixels())
    if (p.a < 255) {
      t.translucent = true;
      break;
    }
  glBindTexture(GL_TEXTURE_2D, t.texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // Rows go up from the bottom row, as texture coordinate v does: no flip.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, texture->pixels().data());
  // The early return above lets a render target get here only with a fresh name, so its depth
  // buffer and framebuffer are generated once per copy. Framebuffer 0 is left bound: a caller
  // drawing elsewhere must bind its own again.
  if (texture->is_render_target()) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width, t.height);
    glGenFramebuffers(1, &t.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    // On failure only the framebuffer is given up, and its 0 marks that; the texture stays and can
    // still be sampled.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      eng::log_warning("window: a camera's render target cannot be drawn into; it stays as it is");
      glDeleteFramebuffers(1, &t.framebuffer);
      t.framebuffer = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  } else {
    glGenerateMipmap(GL_TEXTURE_2D);
    // One mip level per pixel: blending two levels doubles the software renderer's texture
    // work for a difference hardly seen.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  }
  texture->clear_dirty();
  return &t;
}

const GpuResources::TextureEntry* GpuResources::uploaded(const eng::Texture& texture) const {
  auto it = textures_.find(&texture);
  return it == textures_.end() || !it->second.texture ? nullptr : &it->second;
}

// Needs a copy of the same size that had a full upload, because glTexSubImage2D writes only into
// levels that already exist. texture() checks this before calling.
void GpuResources::upload_region(TextureEntry& t, eng::Texture& texture) {
  const eng::PixelRect region = texture.dirty_region();
  if (!t.mips) t.mips = std::make_unique<eng::MipChain>(texture);
  const std::vector<eng::PixelRect> above = t.mips->update(texture, region);
  glBindTexture(GL_TEXTURE_2D, t.texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  auto send = [](int level, const eng::PixelRect& r, const eng::Rgba8* pixels, int row_length) {
    if (r.empty()) return;
    // The rectangle lies inside a wider image, so GL must know the full row length to step between
    // rows. In an image 64 wide, a rectangle from (10, 2) starts at texel 2 * 64 + 10 = 138.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, row_length);
    const eng::Rgba8* first =
        pixels + static_cast<size_t>(r.y0) * static_cast<size_t>(row_length) + static_cast<size_t>(r.x0);
    glTexSubImage2D(GL_TEXTURE_2D, level, r.x0, r.y0, r.width(), r.height(), GL_RGBA, GL_UNSIGNED_BYTE, first);
  };
  send(0, region, texture.pixels().data(), texture.width());
  for (size_t i = 0; i < above.size(); ++i) {
    const int level = static_cast<int>(i) + 1;
    send(level, above[i], t.mips->pixels(level).data(), t.mips->width(level));
  }
  // The setting belongs to the whole context; left set, it would make later full uploads read rows
  // at the wrong stride.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  // Paint only ever adds translucency that the region shows; the rest is as it was.
  for (int y = region.y0; y < region.y1 && !t.translucent; ++y)
    for (int x = region.x0; x < region.x1; ++x)
      if (texture.pixels()[static_cast<size_t>(y) * static_cast<size_t>(texture.width()) + static_cast<size_t>(x)].a <
          255) {
        t.translucent = true;
        break;
      }
  t.revision = texture.revision();
  ++t.region_uploads;
  texture.clear_dirty();
}

std::shared_ptr<eng::Texture> GpuResources::named_texture(const std::string& name) {
  if (name.empty()) return nullptr;
  // The map holds weak pointers, so it keeps no texture alive; an expired one is looked up anew.
  if (auto it = names_.find(name); it != names_.end())
    if (auto t = it->second.lock()) return t;
  if (missing_names_.count(name)) return nullptr;
  std::string error;
  std::shared_ptr<eng::Texture> t = eng::assets().get<eng::Texture>(name, error);
  if (!t) {
    // Remembered until new_launch(), which spares later calls the lookup as well as the warning.
    missing_names_.insert(name);
    eng::log_warning("window: no texture \"" + name + "\" (" + error + "); drawn in its plain colour");
    return nullptr;
  }
  names_[name] = t;
  return t;
}

GLuint GpuResources::atlas_texture(Font::Atlas& atlas) {
  if (atlas.gpu_texture) return atlas.gpu_texture;
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  // White with the coverage as its opacity, spelt out in RGBA: WebGL has no texture swizzle
  // that would let a one-channel texture be sampled so.
  std::vector<eng::Rgba8> texels(atlas.coverage.size());
  // The coverage must have width * height entries, as GL reads that many texels below. A coverage
  // of 128 becomes (255, 255, 255, 128).
  for (size_t i = 0; i < texels.size(); ++i) texels[i] = eng::Rgba8(255, 255, 255, atlas.coverage[i]);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, atlas.width, atlas.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  // GL's default minifying filter needs mip levels, and none are made here.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  atlas.gpu_texture = id;
  return id;
}

// Names are deleted before the erase, which would lose them. erase() returns the next entry, so
// the loop advances itself only when it kept one.
void GpuResources::collect_garbage() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.owner.expired()) {
      free_mesh(it->second);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.owner.expired()) {
      free_texture(it->second);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void GpuResources::new_launch() {
  names_.clear();
  missing_names_.clear();
}

}  // namespace frontend
