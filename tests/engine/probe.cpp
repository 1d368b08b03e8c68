#include "probe.h"

namespace test {
ENG_DESCRIBE(Probe, b) {
  b.field("label", &Probe::label).field("buddy", &Probe::buddy).field("counter", &Probe::counter);
  b.method("Tick", &Probe::Tick);
}
}  // namespace test
