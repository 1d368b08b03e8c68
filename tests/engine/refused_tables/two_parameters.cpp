// Refused at compile time: a call by name carries one argument at most.
#include "platform/engine/class_builder.h"

struct Shop : eng::Behaviour {
  ENG_CLASS(Shop, eng::Behaviour)
 public:
  void Buy(int, int) {}
};
ENG_DESCRIBE(Shop, b) { b.method(ENG_NAME(Buy)); }
