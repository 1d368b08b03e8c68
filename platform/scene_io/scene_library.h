#pragma once
// Scene files: the scenes under CONTENT/scenes/*.json and their templates under
// CONTENT/scenes/templates/*.json. Every file is read and validated up front, so a broken
// scene stops the game at start with one line naming the file, the object path, the field
// and the fault; building a scene later cannot fail half-way.
//
// A scene file:
//   { "scene": "Menu",
//     "objects": [ OBJECT, ... ] }
// A template file: { "template": "Enemy", "object": OBJECT }
// OBJECT:
//   { "name": "Pause", "tag": "Untagged", "layer": 0, "active": true,
//     "keep_across_loads": false,
//     "position": [x, y, z], "rotation": [x, y, z] (degrees), "scale": [x, y, z],
//     "components": [ { "type": "ClassName", "FIELD": VALUE, ... }, ... ],
//     "children": [ OBJECT, ... ] }
// Only "name" is required. A placed template stands where an OBJECT may, in a scene file:
//   { "template": "Enemy", "name": "Enemy1", "position": [x, y, z], ... }
// a copy of the template's whole tree (components, fields, children) under its own name
// (the template's when none is given) with its own tag, layer, active flag, keep_across_loads
// and placement; components and children come from the template alone.
// Field values follow the field's type (see field_codec.h):
// numbers, booleans, strings, arrays; object references are scene paths "Root/Child" or
// "template:NAME"; assets are named by their name. A value beyond its field's type (a layer
// of 4294967296, 1e39 for a float) is a fault, and so is content nested deeper than 256
// levels of arrays and objects. Messages quote names and values from the file cut short,
// with control bytes escaped.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"

namespace eng {

class SceneLibrary : public SceneSource {
 public:
  // Reads every scene and template file in `content_dir`/scenes. Returns false with one line
  // per fault in errors() when any file is broken (malformed JSON, unknown component type,
  // unknown field, wrong value type, reference to a missing object or template).
  [[nodiscard]] bool load(const std::filesystem::path& content_dir);
  const std::vector<std::string>& errors() const { return errors_; }

  std::vector<std::string> scene_names() const;
  bool has_scene(std::string_view name) const override;
  [[nodiscard]] bool build_scene(Engine& engine, std::string_view name, std::string& error) override;

  // Validates and builds one scene from JSON text (tests and tools). `file` names it in errors.
  [[nodiscard]] bool add_scene_text(std::string_view file, std::string_view text);
  [[nodiscard]] bool add_template_text(std::string_view file, std::string_view text);
  // Several files at once, validated together (templates may refer to one another), as a
  // content folder's are: each pair is a file name and its text.
  using Text = std::pair<std::string, std::string>;
  [[nodiscard]] bool add_texts(const std::vector<Text>& templates, const std::vector<Text>& scenes);

 private:
  struct Parsed {
    std::string file;
    nlohmann::json doc;
  };
  [[nodiscard]] bool add(std::string_view file, std::string_view text, bool is_template);
  [[nodiscard]] bool validate_all();
  void build_into(Engine& engine, const Parsed* scene, std::vector<std::string>& errors) const;
  std::map<std::string, Parsed, std::less<>> scenes_;
  std::map<std::string, Parsed, std::less<>> templates_;
  std::vector<std::string> errors_;
};

}  // namespace eng
