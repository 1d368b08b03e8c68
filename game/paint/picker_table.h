#pragma once
// The class-table entries both decal pickers (UIScaller, UIScaller1) declare: the same fields
// and the same three published statics, each on its own class. Include in their sources only.

#include "platform/engine/class_builder.h"

namespace game::paint {

template <class Picker>
void describe_picker(eng::ClassBuilder<Picker>& b) {
  using self_class = Picker;
  b.field(ENG_NAME(LeftClick))
      .field(ENG_NAME(RightClick))
      .field(ENG_NAME(ScrollClick))
      .field(ENG_NAME(Container))
      .field(ENG_NAME(TestButton))
      .field(ENG_NAME(lastSelected))
      .field(ENG_NAME(height))
      .field(ENG_NAME(images))
      .field(ENG_NAME(minY));
  b.static_field(ENG_NAME(current)).static_field(ENG_NAME(selected)).static_field(ENG_NAME(DecalSize));
}

}  // namespace game::paint
