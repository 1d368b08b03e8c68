#pragma once
// The saved-progress store of the running launch, as game code reaches it: eng::store().
// The launch opens the store and sets it as a service of its engine.

#include "platform/store/store.h"

namespace eng {

// The current launch's store. When none was opened (a bare engine in a test), an empty
// in-memory store is made on first use so that reads give their defaults.
Store& store();

}  // namespace eng
