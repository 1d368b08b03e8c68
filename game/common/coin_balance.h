#pragma once
// Arithmetic on the coin balance (the saved key "TotalCoins", whole coins, 32-bit signed).
// A change that would leave the 32-bit range stops at its end instead of wrapping, so a huge
// balance or price set by hand never turns into a wrong sign.

#include <cstdint>
#include <limits>

namespace game::flow {

// balance + change, held within the 32-bit range.
inline int32_t changed_balance(int32_t balance, int64_t change) {
  const int64_t result = static_cast<int64_t>(balance) + change;
  if (result > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (result < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(result);
}

}  // namespace game::flow
