#pragma once
// The rendering-data library's entry points. register_render_module() (once per process, safe
// to repeat) registers its component classes and the texture, material and mesh asset kinds;
// install_render() gives a launch its render world, the registry the front end draws from.

namespace eng {

class Engine;

void register_render_module();
// Makes the engine's RenderWorld service unless it has one. Call before building a scene:
// components attached earlier are not listed.
void install_render(Engine& engine);

}  // namespace eng
