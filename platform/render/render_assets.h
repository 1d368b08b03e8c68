#pragma once
// How the rendering assets are made from their names (scene files name them so):
//   texture   "white", "black", "clear" (transparent): 4 × 4; "checker": 64 × 64, squares of
//             8 pixels, white and grey; "render_target:W:H": a render target of W × H pixels;
//             any other NAME: the file CONTENT/assets/textures/NAME.png.
//   material  "default": white, no texture; "color:R,G,B" or "color:R,G,B,A" (channels 0..1):
//             that colour, no texture; any other NAME: CONTENT/assets/materials/NAME.json,
//             { "color": [r, g, b, a], "textures": { "_MainTex": "checker", ... },
//               "offsets": { "_MainTex": [u, v] }, "scales": { "_MainTex": [u, v] } }
//             (every key optional; a texture entry may be null for an empty property).
//   mesh      "box", "unwrapped_box", "sphere", "capsule", "plane", "cylinder", "cone", "pyramid", "torus"
//             (see mesh_shapes.h).
// A name that cannot be made gives nullptr and an error line naming what was wrong (a missing
// file included: there is no silent fallback), so checking a scene reports it.

#include <memory>
#include <string>
#include <string_view>

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/png_image.h"
#include "platform/render/texture.h"

namespace eng {

[[nodiscard]] std::shared_ptr<Texture> load_texture(std::string_view name, std::string& error);
// The pixels of the texture file assets/textures/NAME.png, the asset kind kTextureImageKind,
// kept for the whole process: every launch's texture of that name is a fresh copy of them.
inline constexpr const char* kTextureImageKind = "texture file";
[[nodiscard]] std::shared_ptr<DecodedImage> load_texture_image(std::string_view name, std::string& error);
[[nodiscard]] std::shared_ptr<Material> load_material(std::string_view name, std::string& error);
[[nodiscard]] std::shared_ptr<Mesh> load_mesh(std::string_view name, std::string& error);

}  // namespace eng
