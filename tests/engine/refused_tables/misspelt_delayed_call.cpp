// Refused at compile time: a delayed call by member names a method the class does not have.
#include "platform/engine/class_builder.h"

struct Spawner : eng::Behaviour {
  ENG_CLASS(Spawner, eng::Behaviour)
 public:
  void Go_Go_Go() {}
  void on_enable() override { call_later(&Spawner::Go_Go_Goo, 1.0f); }
};
ENG_DESCRIBE(Spawner, b) { b.method(ENG_NAME(Go_Go_Go)); }
