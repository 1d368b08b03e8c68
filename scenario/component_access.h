#pragma once
// Reaching components of other libraries (UI widgets, renderers, colliders, sound sources)
// by class name through the reflection tables, so the scenario commands need no compile-time
// link to those libraries. A class that is not part of this build reads as "not available".

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"

namespace app {

// A family of components the scripts name by one word, and the library that provides it.
struct ComponentFamily {
  std::vector<std::string> classes;  // class names, tried in order (e.g. TextWidget, WorldText)
  std::string subsystem;             // e.g. "ui"
  std::string what;                  // e.g. "text widget", for messages
};

// Families for `expect enabled` and the widget expectations.
extern const ComponentFamily kTextFamily;      // TextWidget, WorldText
extern const ComponentFamily kImageFamily;     // ImageWidget
extern const ComponentFamily kButtonFamily;    // ButtonWidget
extern const ComponentFamily kRendererFamily;  // Renderer
extern const ComponentFamily kColliderFamily;  // Collider
extern const ComponentFamily kAudioFamily;     // SoundSource
// The family a word of `expect enabled` names; nullptr for a behaviour class name.
const ComponentFamily* family_of_word(std::string_view word);

// Whether any class of the family is part of this build; otherwise `unavailable` holds the
// "not available: ..." line.
bool family_available(const ComponentFamily& family, std::string& unavailable);

// The first component on `object` whose class is (or derives from) a class of the family.
eng::Component* component_of(const eng::Object& object, const ComponentFamily& family);
// The first component on `object` of `type` or a subclass.
eng::Component* component_of(const eng::Object& object, const eng::ClassInfo& type);

// A declared field of a component by name; false with `error` when it has none.
bool read_component_field(const eng::Component& component, std::string_view field, nlohmann::json& out,
                          std::string& error);

}  // namespace app
