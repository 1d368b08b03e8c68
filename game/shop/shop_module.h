#pragma once
// The shop and economy subsystem's classes: the shop, the arena selection and its
// confirmation pop-up, the arena screen's rewarded video, the paint colour panel and tint.

namespace game {

// Registers the classes by name, and with them the statics of their tables (idempotent).
void register_shop_module();

}  // namespace game
