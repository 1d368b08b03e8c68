#pragma once
// Which advert networks a launch uses. install_ads() puts the simulated networks of the
// platform behind the game's advert interfaces; a real network would be wired here instead.

#include <memory>

#include "game/ads/ad_network.h"
#include "platform/engine/engine.h"

namespace game::ads {

struct AdServices {
  std::unique_ptr<DisplayAdNetwork> display;
  std::unique_ptr<VideoAdService> video;
  std::unique_ptr<CrossPromotion> cross_promotion;
};

// Gives the launch the simulated networks (installing the platform's simulation if needed).
void install_ads(eng::Engine& engine);

}  // namespace game::ads
