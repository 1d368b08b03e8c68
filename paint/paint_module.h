#pragma once
// Paint and scene effects: registers the paint splat painters, the decal pickers, the decal
// thumbnail sizes and the scene utilities by name, and the pickers' published statics.

namespace game {

void register_paint_module();

}  // namespace game
