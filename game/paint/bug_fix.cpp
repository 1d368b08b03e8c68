/*
 * Walks down from every root object on a pause report and rewrites the vertex data of each skinned
 * mesh it finds with the values just read from it.
 */
#include "game/paint/bug_fix.h"

#include <string>

#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/render/renderer.h"

namespace game {

ENG_DESCRIBE(bugFix, b) {}

void bugFix::on_app_pause(bool) {
  int refreshed = 0;
  for (const eng::Object* root : engine().roots())
    for (eng::SkinnedMeshRenderer* r : root->get_all_in_children<eng::SkinnedMeshRenderer>()) {
      // The mesh is shared, so two renderers using the same one rewrite it twice and count as two.
      eng::Mesh* mesh = r->shared_mesh.get();
      if (!mesh) continue;
      mesh->set_positions(mesh->positions());
      mesh->set_colors(mesh->colors());
      mesh->set_colors32(mesh->colors32());
      mesh->set_uv(mesh->uv());
      ++refreshed;
    }
  if (refreshed > 0)
    eng::log_info("bugFix: the meshes of " + std::to_string(refreshed) + " skinned renderers sent again");
}

}  // namespace game
