#pragma once
// The shop and economy subsystem's classes and statics.

namespace game {

void register_shop_module();

}  // namespace game
