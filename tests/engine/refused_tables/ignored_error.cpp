// Refused at compile time (warnings are errors in every build): a failed scene load, or the
// error a call by name returns, left unread.
#include "platform/engine/engine.h"
#include "platform/engine/method_call.h"

void open_menu(eng::Engine& engine) {
  engine.load_scene_now("Menu");
  eng::call_by_name(*engine.find("Canvas"), "Show");
}
