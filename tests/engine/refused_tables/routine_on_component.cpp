// Refused at compile time: a routine method on a class that is not a behaviour (routines run
// on behaviours, so a call by name could not start it).
#include "platform/engine/class_builder.h"

struct Panel : eng::Component {
  ENG_CLASS(Panel, eng::Component)
 public:
  eng::Routine Blink() { co_return; }
};
ENG_DESCRIBE(Panel, b) { b.method(ENG_NAME(Blink)); }
