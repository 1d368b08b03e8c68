#pragma once
// Paint and scene effects: registers the paint splat painters, the decal pickers (with their
// published statics), the decal thumbnail sizes and the scene utilities by name.

namespace game {

void register_paint_module();

}  // namespace game
