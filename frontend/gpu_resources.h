#pragma once
// The GPU copies of the scene's meshes and textures and of the font atlases. A mesh or
// texture is uploaded when first drawn and again whenever its revision changes (paint, edited
// vertices); render targets get a framebuffer their camera draws into. Copies of assets that
// no longer exist are freed by collect_garbage().
//
// A texture changed in one region only (a paint splat) sends just that rectangle, and the
// rectangles above it of its mip levels, which are kept on the CPU (eng::MipChain) from the
// first such change on; the whole chain is never rebuilt for a splat.
//
// Every copy here can be made again from the assets on the CPU side: drop_gpu_objects() lets
// go of them all (a context lost and restored, as a browser may do), and they are uploaded
// afresh when next drawn.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "frontend/font.h"
#include "frontend/gl_api.h"
#include "platform/render/mesh.h"
#include "platform/render/mip_chain.h"
#include "platform/render/texture.h"

namespace frontend {

class GpuResources {
 public:
  // Vertex layout of uploaded meshes: position, normal, texture coordinates, colour.
  static constexpr GLuint kPosition = 0, kNormal = 1, kUv = 2, kColor = 3;

  struct MeshBuffers {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei index_count = 0;
    uint64_t revision = 0;
    std::weak_ptr<eng::Mesh> owner;
  };
  struct TextureEntry {
    GLuint texture = 0;
    GLuint framebuffer = 0, depth = 0;  // render targets only
    int width = 0, height = 0;
    bool translucent = false;  // some pixel is not fully opaque
    uint64_t revision = 0;
    std::weak_ptr<eng::Texture> owner;
    std::unique_ptr<eng::MipChain> mips;  // made on the first region upload
    uint64_t region_uploads = 0;          // uploads of a changed region only
  };

  GpuResources();
  ~GpuResources();
  GpuResources(const GpuResources&) = delete;
  GpuResources& operator=(const GpuResources&) = delete;

  // The buffers of a mesh, uploaded when new or changed; nullptr for a mesh without triangles.
  const MeshBuffers* mesh(const std::shared_ptr<eng::Mesh>& mesh);
  // The GPU texture of a texture, uploaded when new or changed (a render target only once: its
  // camera draws it). A change confined to the texture's dirty region uploads that region.
  const TextureEntry* texture(const std::shared_ptr<eng::Texture>& texture);
  // The GPU copy of a texture as last uploaded, without uploading; nullptr when there is none.
  const TextureEntry* uploaded(const eng::Texture& texture) const;
  // A texture named by a UI widget, from the running launch's assets; nullptr (after one
  // warning line per name and launch) when there is none.
  std::shared_ptr<eng::Texture> named_texture(const std::string& name);
  // The texture of a font atlas (uploaded once).
  GLuint atlas_texture(Font::Atlas& atlas);
  // One opaque white pixel, for drawing plain colours.
  GLuint white() const { return white_; }

  // Lets go of every copy (see GpuLoss) and makes the white pixel again, in the context now
  // current; the meshes and textures are uploaded again when next drawn. The white pixel's
  // name may change: whoever keeps it asks white() again.
  void drop_gpu_objects(GpuLoss how);
  // Frees the copies of meshes and textures that are gone.
  void collect_garbage();
  // A new launch: texture names are looked up again in its assets.
  void new_launch();

 private:
  void upload_region(TextureEntry& t, eng::Texture& texture);
  void make_white();
  void free_all();

  std::unordered_map<const eng::Mesh*, MeshBuffers> meshes_;
  std::unordered_map<const eng::Texture*, TextureEntry> textures_;
  std::unordered_map<std::string, std::weak_ptr<eng::Texture>> names_;
  std::unordered_set<std::string> missing_names_;
  GLuint white_ = 0;
};

}  // namespace frontend
