// Refused at compile time: an argument written as text converts to text, integers, floats and
// booleans only.
#include <vector>

#include "platform/engine/class_builder.h"

struct Shop : eng::Behaviour {
  ENG_CLASS(Shop, eng::Behaviour)
 public:
  void Buy(std::vector<int>) {}
};
ENG_DESCRIBE(Shop, b) { b.method(ENG_NAME(Buy)); }
