/*
 * Registers the component that holds an object's painted texture layers.
 */
#include "platform/decal_kit/decal_kit_module.h"

#include "platform/decal_kit/painted_textures.h"

namespace eng {

void register_decal_kit_module() { register_class<PaintedTextures>(); }

}  // namespace eng
