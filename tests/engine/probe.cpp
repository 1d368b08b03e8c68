/*
 * Holds the probe's class table, which names its fields and its one method.
 */
#include "probe.h"

namespace test {
ENG_DESCRIBE(Probe, b) {
  b.field(ENG_NAME(label)).field(ENG_NAME(buddy)).field(ENG_NAME(counter));
  b.method(ENG_NAME(Tick));
}
}  // namespace test
