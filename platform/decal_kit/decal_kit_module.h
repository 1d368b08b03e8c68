#pragma once
// Start-up of the decal kit: registers PaintedTextures by name (process-wide) and gives each
// launch its DecalKit (install_decal_kit, decal_kit.h).

namespace eng {

void register_decal_kit_module();

}  // namespace eng
