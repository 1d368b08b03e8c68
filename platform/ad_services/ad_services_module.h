#pragma once
// Wiring of the simulated advert services: install_ad_services() gives a launch its own
// SimulatedAds (a service and a system of the engine).

#include "platform/engine/engine.h"

namespace eng {

void register_ad_services_module();
void install_ad_services(Engine& engine);

}  // namespace eng
