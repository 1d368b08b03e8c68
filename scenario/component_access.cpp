/*
 * Finds components by class name at run time and reads their fields as JSON. A script's word leads
 * to a family, the family's names are looked up in the engine's class table, and a matching
 * component's field is then read through its class info.
 */
#include "scenario/component_access.h"

#include "platform/engine/class_info.h"

namespace app {

// These are visible to other files only through the extern declarations in the header; a const at
// namespace scope is otherwise private to its file.
const ComponentFamily kTextFamily{{"TextWidget", "WorldText"}, "ui", "text widget"};
const ComponentFamily kImageFamily{{"ImageWidget"}, "ui", "image widget"};
const ComponentFamily kButtonFamily{{"ButtonWidget"}, "ui", "button"};
const ComponentFamily kRendererFamily{{"Renderer"}, "render", "renderer"};
const ComponentFamily kColliderFamily{{"Collider"}, "physics", "collider"};
const ComponentFamily kAudioFamily{{"SoundSource"}, "audio", "sound source"};

const ComponentFamily* family_of_word(std::string_view word) {
  if (word == "image") return &kImageFamily;
  if (word == "text") return &kTextFamily;
  if (word == "renderer") return &kRendererFamily;
  if (word == "collider") return &kColliderFamily;
  if (word == "audio") return &kAudioFamily;
  if (word == "button") return &kButtonFamily;
  return nullptr;
}

bool family_available(const ComponentFamily& family, std::string& unavailable) {
  // One registered class is enough, and `unavailable` is then left untouched. With none,
  // kTextFamily gives "not available: ui (no TextWidget or WorldText class in this build)".
  for (const std::string& name : family.classes)
    if (eng::classes().find(name)) return true;
  std::string names;
  for (const std::string& name : family.classes) names += (names.empty() ? "" : " or ") + name;
  unavailable = "not available: " + family.subsystem + " (no " + names + " class in this build)";
  return false;
}

eng::Component* component_of(const eng::Object& object, const eng::ClassInfo& type) {
  for (const auto& c : object.components())
    if (c->class_info().derives_from(type)) return c.get();
  return nullptr;
}

eng::Component* component_of(const eng::Object& object, const ComponentFamily& family) {
  // Class order outranks component order: if both classes are registered, a TextWidget is returned
  // even when a WorldText precedes it on the object.
  for (const std::string& name : family.classes)
    if (const eng::ClassInfo* type = eng::classes().find(name))
      if (eng::Component* c = component_of(object, *type)) return c;
  return nullptr;
}

bool read_component_field(const eng::Component& component, std::string_view field, nlohmann::json& out,
                          std::string& error) {
  const eng::FieldInfo* f = component.class_info().field(field);
  if (!f) {
    error = component.class_info().name() + " has no field " + std::string(field);
    return false;
  }
  out = f->read(component);
  return true;
}

}  // namespace app
