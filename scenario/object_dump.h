#pragma once
// The `dump` listing: an object tree with each object's tag, layer and state, its components
// and every declared field value, read from the classes' reflection tables.

#include <ostream>

#include "platform/engine/engine.h"

namespace app {

// One object and everything below it, indented by `depth` steps.
void dump_object(std::ostream& out, const eng::Object& object, int depth = 0);
// The whole running game: the scene's name and every object from the scene roots down.
void dump_scene(std::ostream& out, const eng::Engine& engine);

}  // namespace app
