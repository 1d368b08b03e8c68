#pragma once
// The coin wallet: shows the balance (the saved key "TotalCoins") on a 3D text and offers add,
// deduct and read operations over that key, plus two keyboard shortcuts: G adds 1000 coins,
// D deletes every saved key (testing keys: only when eng::Application::developer_keys is on).
// The balance always lives in the store; the wallet only shows it.

#include <cstdint>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/render/world_text.h"

namespace game {

class TotalCoins : public eng::Behaviour {
  ENG_CLASS(TotalCoins, eng::Behaviour)

 public:
  // Coins added by the G shortcut.
  static constexpr int32_t kShortcutCoins = 1000;

  // The wallet that started most recently (reset at each launch).
  static eng::Ref<TotalCoins> staticInstance;

  // The balance taken at the last refresh, for display only.
  int32_t totalCoins = 0;
  // The 3D text showing the balance; set on the scene object.
  eng::Ref<eng::WorldText> coinsTxt;

  void on_start() override;
  void on_frame() override;

  // Reads "TotalCoins" into totalCoins and shows it in plain decimal ("-20", "1000").
  void UpdateCoins();
  // Writes "TotalCoins" = saved balance + coins (whole coins), then refreshes.
  void AddCoins(int32_t coins);
  // Writes "TotalCoins" = saved balance - coins, with no lower bound, then refreshes.
  void deductCoins(int32_t coins);
  // The saved balance (0 when absent); the display is not refreshed.
  int32_t getCoinCount();
  // Refreshes the display; the balance is not changed.
  void ClearCoins();
};

}  // namespace game
