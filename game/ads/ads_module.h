#pragma once
// The advertising subsystem's classes, and its per-launch wiring.

#include "platform/engine/engine.h"

namespace game {

void register_ads_module();

}  // namespace game
