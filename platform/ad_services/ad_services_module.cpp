/*
 * Installs the simulated advert services as an engine system; registering the module does nothing.
 */
#include "platform/ad_services/ad_services_module.h"

#include "platform/ad_services/simulated_ads.h"

namespace eng {

void register_ad_services_module() {}

void install_ad_services(Engine& engine) { engine.install_system<SimulatedAds>(engine); }

}  // namespace eng
