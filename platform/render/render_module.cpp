/*
 * Connects the rendering code to the engine. Registration is done once for the process and tells
 * the asset library which loader serves each kind; installation is done per engine and gives it a
 * RenderWorld.
 */
#include "platform/render/render_module.h"

#include <memory>

#include "platform/engine/assets.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/render_assets.h"
#include "platform/render/render_world.h"
#include "platform/render/renderer.h"
#include "platform/render/screen_overlay.h"
#include "platform/render/vertex_noise.h"
#include "platform/render/view_resolution.h"
#include "platform/render/world_text.h"

namespace eng {

void register_render_module() {
  // A static local is initialised once, even with several threads calling, so repeated calls
  // register nothing twice.
  static const bool done = [] {
    register_classes<Renderer, MeshRenderer, SkinnedMeshRenderer, Camera, Light, WorldText, ScreenOverlay,
                     ViewResolution, VertexNoise>();
    AssetLibrary::add_kind(Texture::kAssetKind, [](std::string_view name, std::string& error) {
      // The cast to void keeps shared ownership, and a nullptr from a failed load stays nullptr.
      return std::static_pointer_cast<void>(load_texture(name, error));
    });
    // load_texture requests this kind, so it must be registered before a texture file can load.
    AssetLibrary::add_kind(
        kTextureImageKind,
        [](std::string_view name, std::string& error) {
          return std::static_pointer_cast<void>(load_texture_image(name, error));
        },
        AssetLibrary::Reuse::whole_process);
    AssetLibrary::add_kind(Material::kAssetKind, [](std::string_view name, std::string& error) {
      return std::static_pointer_cast<void>(load_material(name, error));
    });
    AssetLibrary::add_kind(Mesh::kAssetKind, [](std::string_view name, std::string& error) {
      return std::static_pointer_cast<void>(load_mesh(name, error));
    });
    return true;
  }();
  (void)done;
}

void install_render(Engine& engine) {
  // An existing world is kept, because replacing it would lose the components already listed in
  // it.
  if (!engine.service<RenderWorld>()) engine.set_service(std::make_shared<RenderWorld>());
}

}  // namespace eng
