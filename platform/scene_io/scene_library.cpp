#include "platform/scene_io/scene_library.h"

#include <algorithm>
#include <optional>
#include <set>
#include <unordered_map>

#include "platform/engine/field_codec.h"
#include "platform/engine/file_text.h"
#include "platform/engine/log.h"

namespace eng {

namespace {

using nlohmann::json;

const std::set<std::string, std::less<>> kObjectKeys = {
    "name", "tag", "layer", "active", "keep_across_loads", "position", "rotation", "scale", "components", "children"};
// A placed template: a copy of the template's tree, with its own name and placement.
const std::set<std::string, std::less<>> kPlacedKeys = {"template",          "name",     "tag",      "layer", "active",
                                                        "keep_across_loads", "position", "rotation", "scale"};

// Line and column (1-based) of a byte offset in `text`.
std::pair<size_t, size_t> line_col(std::string_view text, size_t offset) {
  size_t line = 1, col = 1;
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      col = 1;
    } else {
      ++col;
    }
  }
  return {line, col};
}

std::string at_position(std::string_view file, std::string_view text, size_t offset) {
  auto [line, col] = line_col(text, offset);
  return std::string(file) + ":" + std::to_string(line) + ":" + std::to_string(col);
}

// Content deeper than this is refused before it is parsed: no real scene comes near it, and
// every later walk of the tree (building, copying, messages) recurses once per level.
constexpr int kMaxNesting = 256;

// The offset of the first bracket that opens level kMaxNesting + 1, or npos. Brackets inside
// strings do not count.
size_t too_deep_at(std::string_view text) {
  int depth = 0;
  bool in_string = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxNesting) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::string_view::npos;
}

// Builds the document and keeps the first fault with its position: the parser's own
// exceptions (syntax errors, numbers beyond double range) carry no position of the fault.
class DocumentReader {
 public:
  explicit DocumentReader(json& doc) : dom_(doc, /*allow_exceptions=*/false) {}

  bool null() { return dom_.null(); }
  bool boolean(bool v) { return dom_.boolean(v); }
  bool number_integer(json::number_integer_t v) { return dom_.number_integer(v); }
  bool number_unsigned(json::number_unsigned_t v) { return dom_.number_unsigned(v); }
  bool number_float(json::number_float_t v, const std::string& s) { return dom_.number_float(v, s); }
  bool string(std::string& v) { return dom_.string(v); }
  bool binary(json::binary_t& v) { return dom_.binary(v); }
  bool start_object(std::size_t n) { return dom_.start_object(n); }
  bool key(std::string& v) { return dom_.key(v); }
  bool end_object() { return dom_.end_object(); }
  bool start_array(std::size_t n) { return dom_.start_array(n); }
  bool end_array() { return dom_.end_array(); }
  bool parse_error(std::size_t position, const std::string& last_token, const nlohmann::detail::exception& e) {
    position_ = position;
    // The library's text, without its prefix and with the token it quotes cut short.
    std::string what = e.what();
    if (auto p = what.find("syntax error"); p != std::string::npos) what = what.substr(p);
    if (auto p = what.find("; last read: '"); p != std::string::npos)
      what = what.substr(0, p) + "; last read: '" + printable(last_token, 32) + "'";
    if (e.id == 406) what = "number beyond the range of a double: " + printable(last_token, 32);
    what_ = printable(what, 200);
    return false;
  }

  // Byte offset just past the fault, and what it is; empty when the text parsed.
  size_t position() const { return position_; }
  const std::string& what() const { return what_; }

 private:
  nlohmann::detail::json_sax_dom_parser<json> dom_;
  size_t position_ = 0;
  std::string what_;
};

// Parses `text` into `doc`; on a fault sets `error` to "FILE:LINE:COL: ..." and returns false.
bool read_document(std::string_view file, std::string_view text, json& doc, std::string& error) {
  if (const size_t at = too_deep_at(text); at != std::string_view::npos) {
    error =
        at_position(file, text, at) + ": malformed JSON: nested deeper than " + std::to_string(kMaxNesting) + " levels";
    return false;
  }
  DocumentReader reader(doc);
  bool ok = false;
  try {
    ok = json::sax_parse(text.begin(), text.end(), &reader) && reader.what().empty();
  } catch (const json::exception& e) {
    error = std::string(file) + ": malformed JSON: " + printable(e.what(), 200);
    return false;
  }
  if (ok) return true;
  // nlohmann reports the byte just past the fault; step back onto it.
  const size_t at = reader.position() > 0 ? reader.position() - 1 : 0;
  error = at_position(file, text, at) +
          ": malformed JSON: " + (reader.what().empty() ? std::string("cannot be read") : reader.what());
  return false;
}

// Field writes and object placement need the whole tree first, so a build runs in two passes:
// make every object and component, then write fields (references can then point anywhere).
struct PendingFields {
  Component* component;
  const json* fields;
  std::string object_path;
};

bool has_descendant_named(const Object& o, const std::string& name);

// A component made by a build, with the file and object path that name it in messages.
struct ComponentAt {
  const Component* component;
  const std::string* file;
  std::string path;
};
void collect_components(const Object& o, const std::string& path,
                        std::vector<std::pair<const Component*, std::string>>& out);

class Builder : public FieldContext {
 public:
  Builder(Engine& engine, std::string file, std::vector<std::string>& errors, bool is_template)
      : engine_(engine), file_(std::move(file)), errors_(errors), template_(is_template) {}

  // Builds `obj` under `parent` (nullptr: a root of this scene or a template root).
  Object* build(const json& obj, Object* parent, const std::string& parent_path) {
    if (!obj.is_object()) {
      fail(parent_path.empty() ? "(root)" : parent_path, "", "an object entry must be a JSON object");
      return nullptr;
    }
    const Object* placed = nullptr;
    if (!find_placed_template(obj, parent_path, placed)) return nullptr;
    std::string name;
    if (!read_name(obj, placed, parent_path, name)) return nullptr;
    const std::string path = parent_path.empty() ? name : parent_path + "/" + name;
    for (auto it = obj.begin(); it != obj.end(); ++it)
      if (!(placed ? kPlacedKeys : kObjectKeys).count(it.key()))
        fail(path, it.key(), placed ? "not set on a placed template (it comes from the template)" : "unknown key");

    Object* o = make_object(placed, name, parent, path);
    read_object_settings(*o, obj, parent, path);
    place(*o, obj, path);
    if (auto it = obj.find("components"); it != obj.end()) {
      if (!it->is_array()) {
        fail(path, "components", "expected an array");
      } else {
        for (const json& c : *it) add_component(*o, c, path);
      }
    }
    if (auto it = obj.find("children"); it != obj.end()) {
      if (!it->is_array()) {
        fail(path, "children", "expected an array");
      } else {
        for (const json& child : *it) build(child, o, path);
      }
    }
    return o;
  }

  // Every class placed in the scene finds the objects it needs by name.
  void check_required_objects() {
    std::vector<std::pair<const Component*, std::string>> placed_here;
    for (const PendingFields& p : pending_) placed_here.emplace_back(p.component, p.object_path);
    for (const auto& [copy, path] : placed_) collect_components(*copy, path, placed_here);
    for (const auto& [component, path] : placed_here) {
      for (const std::string& needed : component->class_info().required_objects()) {
        bool found = false;
        for (Object* r : roots_) found = found || r->name() == needed || has_descendant_named(*r, needed);
        if (!found) fail(path, component->class_info().name(), "needs an object named \"" + needed + "\" in the scene");
      }
    }
  }

  void write_fields() {
    for (const PendingFields& p : pending_) {
      const ClassInfo& info = p.component->class_info();
      for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
        if (it.key() == "type") continue;
        const FieldInfo* f = info.field(it.key());
        if (!f) {
          fail(p.object_path, info.name() + "." + it.key(), "unknown field");
          continue;
        }
        std::string err;
        try {
          err = f->write(*p.component, it.value(), this);
        } catch (const nlohmann::json::exception& e) {
          err = e.what();  // a codec that reads a value the library refuses (bad UTF-8, ...)
        }
        if (!err.empty()) fail(p.object_path, info.name() + "." + it.key(), err);
      }
    }
  }

  // Once every field of every object is written: each component judges its own set-up, and
  // every check its class table declares runs on it.
  void check_setups() {
    for (const PendingFields& p : pending_) {
      const ClassInfo& info = p.component->class_info();
      for (const SetupCheck* check : info.setup_checks())
        if (SetupFault fault = (*check)(*p.component))
          fail(p.object_path, fault.field.empty() ? info.name() : info.name() + "." + fault.field, fault.what);
    }
  }

  // Components this build made from the file (not those of placed template copies, whose
  // faults are their template's) and, separately, those of the placed copies.
  void made_components(std::vector<ComponentAt>& own, std::vector<ComponentAt>& placed) const {
    for (const PendingFields& p : pending_) own.push_back({p.component, &file_, p.object_path});
    for (const auto& [copy, path] : placed_) {
      std::vector<std::pair<const Component*, std::string>> found;
      eng::collect_components(*copy, path, found);
      for (auto& [c, at] : found) placed.push_back({c, &file_, at});
    }
  }

  Object* resolve_object(std::string_view path, std::string& error) const override {
    if (path.substr(0, 9) == "template:") {
      std::string_view rest = path.substr(9);
      const size_t slash = rest.find('/');
      std::string_view tname = rest.substr(0, slash);
      Object* t = engine_.find_template(tname);
      if (!t) {
        error = "no template \"" + std::string(tname) + "\"";
        return nullptr;
      }
      if (slash == std::string_view::npos) return t;
      Object* d = t->descendant(rest.substr(slash + 1));
      if (!d) error = "no object \"" + std::string(path) + "\"";
      return d;
    }
    const size_t slash = path.find('/');
    std::string_view root_name = path.substr(0, slash);
    const std::vector<Object*>& roots = template_root_ ? single_root_ : roots_;
    if (template_root_ && single_root_.empty()) single_root_.push_back(template_root_);
    for (Object* r : roots) {
      if (r->name() != root_name) continue;
      if (slash == std::string_view::npos) return r;
      if (Object* d = r->descendant(path.substr(slash + 1))) return d;
    }
    error = "no object \"" + std::string(path) + "\"";
    return nullptr;
  }

 private:
  // The template `obj` places ("template": NAME), in `placed`; none when it names none. False
  // when it cannot be placed.
  bool find_placed_template(const json& obj, const std::string& parent_path, const Object*& placed) {
    auto it = obj.find("template");
    if (it == obj.end()) return true;
    const std::string where = parent_path.empty() ? "(root)" : parent_path;
    if (template_) {
      fail(where, "template", "a template cannot place another template");
      return false;
    }
    if (!it->is_string()) {
      fail(where, "template", "expected a template name");
      return false;
    }
    placed = engine_.find_template(it->get<std::string>());
    if (!placed) {
      fail(where, "template", "no template \"" + it->get<std::string>() + "\" (scenes/templates/)");
      return false;
    }
    return true;
  }

  // The object's name: its own, or a placed template's when it gives none.
  bool read_name(const json& obj, const Object* placed, const std::string& parent_path, std::string& name) {
    if (auto it = obj.find("name"); placed && it == obj.end()) {
      name = placed->name();
    } else if (it == obj.end() || !it->is_string()) {
      fail(parent_path.empty() ? "(root)" : parent_path + "/?", "name", "missing or not a string");
      return false;
    } else {
      name = it->get<std::string>();
    }
    return true;
  }

  // A copy of the placed template, a template root, or a new object, under `parent`.
  Object* make_object(const Object* placed, const std::string& name, Object* parent, const std::string& path) {
    Object* o = nullptr;
    if (placed) {
      o = engine_.copy(*placed, parent);
      o->set_name(name);
      placed_.emplace_back(o, path);
    } else if (!parent && template_) {
      o = engine_.create_template(name);
    } else {
      o = engine_.create_object(name, parent);
    }
    if (!parent && !template_) roots_.push_back(o);
    if (!parent && template_) template_root_ = o;
    return o;
  }

  // The tag, the layer, whether it is active and whether a root outlives scene loads.
  void read_object_settings(Object& o, const json& obj, const Object* parent, const std::string& path) {
    if (auto it = obj.find("tag"); it != obj.end()) {
      if (it->is_string())
        o.set_tag(it->get<std::string>());
      else
        fail(path, "tag", "expected a string");
    }
    if (auto it = obj.find("layer"); it != obj.end()) {
      // Read wide: a value such as 4294967296 must not wrap into layer 0.
      const bool in_range = it->is_number_unsigned()  ? it->get<uint64_t>() < 32
                            : it->is_number_integer() ? it->get<int64_t>() >= 0 && it->get<int64_t>() < 32
                                                      : false;
      if (in_range)
        o.set_layer(static_cast<int>(it->get<int64_t>()));
      else
        fail(path, "layer", "expected an integer from 0 to 31, found " + codec_detail::excerpt(*it));
    }
    if (auto it = obj.find("active"); it != obj.end()) {
      if (it->is_boolean())
        o.set_active(it->get<bool>());
      else
        fail(path, "active", "expected a boolean");
    }
    if (auto it = obj.find("keep_across_loads"); it != obj.end()) {
      if (!it->is_boolean())
        fail(path, "keep_across_loads", "expected a boolean");
      else if (it->get<bool>() && !parent && !template_)
        engine_.keep_across_loads(&o);
    }
  }
  // One line: names and values from the file are cut short and their control bytes escaped.
  void fail(const std::string& object_path, const std::string& field, const std::string& what) {
    std::string line = file_ + ": " + printable(object_path, 200);
    if (!field.empty()) line += ": " + printable(field, 80);
    line += ": " + printable(what, 200);
    errors_.push_back(std::move(line));
  }

  void place(Object& o, const json& obj, const std::string& path) {
    Transform& t = o.transform();
    auto vec3 = [&](const char* key, auto apply) {
      auto it = obj.find(key);
      if (it == obj.end()) return;
      float v[3];
      if (std::string err = codec_detail::read_floats<3>(*it, v); !err.empty()) {
        fail(path, key, err);
        return;
      }
      apply(glm::vec3(v[0], v[1], v[2]));
    };
    vec3("position", [&](glm::vec3 v) { t.set_local_position(v); });
    vec3("rotation", [&](glm::vec3 v) { t.set_local_euler_degrees(v); });
    vec3("scale", [&](glm::vec3 v) { t.set_local_scale(v); });
  }

  void add_component(Object& o, const json& c, const std::string& path) {
    if (!c.is_object()) {
      fail(path, "components", "a component entry must be a JSON object");
      return;
    }
    auto type = c.find("type");
    if (type == c.end() || !type->is_string()) {
      fail(path, "components", "a component needs a \"type\" string");
      return;
    }
    const ClassInfo* info = classes().find(type->get<std::string>());
    if (!info) {
      fail(path, type->get<std::string>(), "unknown component type");
      return;
    }
    if (!info->can_make()) {
      fail(path, info->name(), "component type cannot be placed in a scene");
      return;
    }
    Component* made = o.add(*info);
    pending_.push_back({made, &c, path});
  }

  Engine& engine_;
  std::string file_;
  std::vector<std::string>& errors_;
  bool template_;
  std::vector<Object*> roots_;
  Object* template_root_ = nullptr;
  mutable std::vector<Object*> single_root_;
  std::vector<PendingFields> pending_;
  std::vector<std::pair<Object*, std::string>> placed_;  // copies of templates, by scene path
};

void collect_components(const Object& o, const std::string& path,
                        std::vector<std::pair<const Component*, std::string>>& out) {
  for (const auto& c : o.components()) out.emplace_back(c.get(), path);
  for (const Object* child : o.children()) collect_components(*child, path + "/" + child->name(), out);
}

bool has_descendant_named(const Object& o, const std::string& name) {
  for (const Object* c : o.children())
    if (c->name() == name || has_descendant_named(*c, name)) return true;
  return false;
}

// Refuses references that copy their own blueprint. A component's copying fields (an effect,
// a projectile, a pool's templates) name objects it copies at run time; a copy of an object
// holds copies of every such reference in its tree, so when following them leads back to an
// object already on the way, each copy would make another without end. One line per cycle,
// naming the reference that closes it and the objects around it.
class CopyCycles {
 public:
  CopyCycles(const std::vector<ComponentAt>& own, const std::vector<ComponentAt>& placed) {
    for (const auto* list : {&own, &placed})
      for (const ComponentAt& at : *list)
        for (const FieldInfo* f : at.component->class_info().all_fields()) {
          if (!f->makes_copies) continue;
          std::vector<const Object*> targets;
          f->references(*at.component, targets);
          for (const Object* t : targets)
            edges_[&at.component->object()].push_back({t, &at, at.component->class_info().name() + "." + f->name});
        }
    for (const ComponentAt& at : own)
      for (const Edge& e : edges_[&at.component->object()])
        if (e.from == &at) starts_.push_back(&e);
  }

  void report(std::vector<std::string>& errors) {
    for (const Edge* e : starts_) visit(*e, errors);
  }

 private:
  struct Edge {
    const Object* target;
    const ComponentAt* from;
    std::string field;
  };
  enum class Mark { Open, Done };

  // The references a copy of `o` carries: those of every component in its tree.
  std::vector<const Edge*> out_of(const Object& o) {
    std::vector<const Edge*> out;
    std::vector<const Object*> stack{&o};
    while (!stack.empty()) {
      const Object* x = stack.back();
      stack.pop_back();
      if (auto it = edges_.find(x); it != edges_.end())
        for (const Edge& e : it->second) out.push_back(&e);
      for (const Object* c : x->children()) stack.push_back(c);
    }
    return out;
  }

  void visit(const Edge& edge, std::vector<std::string>& errors) {
    const Object* node = edge.target;
    if (auto it = marks_.find(node); it != marks_.end()) {
      if (it->second == Mark::Open) errors.push_back(describe(edge));
      return;
    }
    marks_[node] = Mark::Open;
    way_.push_back(node);
    for (const Edge* next : out_of(*node)) visit(*next, errors);
    way_.pop_back();
    marks_[node] = Mark::Done;
  }

  std::string describe(const Edge& closing) const {
    std::string cycle;
    auto first = std::find(way_.begin(), way_.end(), closing.target);
    for (auto it = first; it != way_.end(); ++it) cycle += printable((*it)->path(), 80) + " -> ";
    cycle += printable(closing.target->path(), 80);
    return *closing.from->file + ": " + printable(closing.from->path, 200) + ": " + closing.field + ": copies \"" +
           printable(closing.target->path(), 80) + "\", whose copy would copy it again without end (" + cycle + ")";
  }

  std::unordered_map<const Object*, std::vector<Edge>> edges_;
  std::vector<const Edge*> starts_;
  std::unordered_map<const Object*, Mark> marks_;
  std::vector<const Object*> way_;
};

}  // namespace

bool SceneLibrary::load(const std::filesystem::path& content_dir) {
  errors_.clear();
  scenes_.clear();
  templates_.clear();
  const auto scene_dir = content_dir / "scenes";
  std::error_code ec;
  if (!std::filesystem::is_directory(scene_dir, ec)) {
    errors_.push_back(scene_dir.string() + ": no scenes folder");
    return false;
  }
  auto collect = [&](const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    if (!std::filesystem::is_directory(dir, ec)) return files;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
      if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
  };
  bool ok = true;
  for (const auto& f : collect(scene_dir / "templates")) {
    std::string text;
    if (!read_whole_file(f, text)) {
      errors_.push_back(f.string() + ": cannot be read");
      ok = false;
      continue;
    }
    ok = add(f.string(), text, true) && ok;
  }
  for (const auto& f : collect(scene_dir)) {
    std::string text;
    if (!read_whole_file(f, text)) {
      errors_.push_back(f.string() + ": cannot be read");
      ok = false;
      continue;
    }
    ok = add(f.string(), text, false) && ok;
  }
  if (!ok) return false;
  return validate_all();
}

bool SceneLibrary::add_scene_text(std::string_view file, std::string_view text) {
  errors_.clear();
  return add(file, text, false) && validate_all();
}

bool SceneLibrary::add_template_text(std::string_view file, std::string_view text) {
  errors_.clear();
  return add(file, text, true) && validate_all();
}

bool SceneLibrary::add_texts(const std::vector<Text>& templates, const std::vector<Text>& scenes) {
  errors_.clear();
  bool ok = true;
  for (const auto& [file, text] : templates) ok = add(file, text, true) && ok;
  for (const auto& [file, text] : scenes) ok = add(file, text, false) && ok;
  return ok && validate_all();
}

bool SceneLibrary::add(std::string_view file, std::string_view text, bool is_template) {
  json doc;
  std::string error;
  if (!read_document(file, text, doc, error)) {
    errors_.push_back(std::move(error));
    return false;
  }
  const char* name_key = is_template ? "template" : "scene";
  const char* body_key = is_template ? "object" : "objects";
  if (!doc.is_object() || !doc.contains(name_key) || !doc[name_key].is_string()) {
    errors_.push_back(std::string(file) + ": missing \"" + name_key + "\" name");
    return false;
  }
  if (!doc.contains(body_key) || (is_template ? !doc[body_key].is_object() : !doc[body_key].is_array())) {
    errors_.push_back(std::string(file) + ": missing \"" + body_key + "\" " + (is_template ? "object" : "array"));
    return false;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != name_key && it.key() != body_key) {
      errors_.push_back(std::string(file) + ": unknown key \"" + printable(it.key(), 64) + "\"");
      return false;
    }
  const std::string name = doc[name_key].get<std::string>();
  auto& table = is_template ? templates_ : scenes_;
  if (auto it = table.find(name); it != table.end()) {
    errors_.push_back(std::string(file) + ": " + (is_template ? "template" : "scene") + " \"" + printable(name, 64) +
                      "\" is also defined in " + it->second.file);
    return false;
  }
  table[name] = Parsed{std::string(file), std::move(doc)};
  return true;
}

void SceneLibrary::build_into(Engine& engine, const Parsed* scene, std::vector<std::string>& errors) const {
  // Pass 1: every template tree, pass 2 their fields; then the scene's trees (placing copies of
  // templates by name) and their fields, so references can point at any object or template.
  std::vector<std::unique_ptr<Builder>> builders;
  const std::string* file = nullptr;
  const size_t faults_before = errors.size();
  try {
    for (const auto& [name, parsed] : templates_) {
      file = &parsed.file;
      builders.push_back(std::make_unique<Builder>(engine, parsed.file, errors, true));
      builders.back()->build(parsed.doc["object"], nullptr, "");
    }
    // Templates are complete before the scene places copies of them.
    file = nullptr;
    for (auto& b : builders) b->write_fields();
    for (auto& b : builders) b->check_setups();
    std::vector<ComponentAt> own, placed;
    for (auto& b : builders) b->made_components(own, placed);
    std::optional<Builder> scene_builder;
    if (scene) {
      file = &scene->file;
      scene_builder.emplace(engine, scene->file, errors, false);
      for (const json& obj : scene->doc["objects"]) scene_builder->build(obj, nullptr, "");
      scene_builder->check_required_objects();
      scene_builder->write_fields();
      scene_builder->check_setups();
      scene_builder->made_components(own, placed);
    }
    // Copies are followed only through a scene without other faults (a refused reference may
    // already be the cause, and one line says it best).
    if (errors.size() == faults_before) CopyCycles(own, placed).report(errors);
  } catch (const json::exception& e) {
    // Every value is checked before it is read; this keeps a missed case one line too.
    errors.push_back((file ? *file + ": " : std::string()) + printable(e.what(), 200));
  }
}

bool SceneLibrary::validate_all() {
  // Build every scene once in a scratch engine whose batch never closes, so no behaviour code
  // runs: any fault a real build could meet is found here, before the game starts.
  auto check = [&](const Parsed* scene) {
    Engine scratch(0, /*is_launch=*/false);
    scratch.begin_batch();
    build_into(scratch, scene, errors_);
  };
  if (scenes_.empty()) check(nullptr);
  for (const auto& [name, parsed] : scenes_) {
    check(&parsed);
    // Template faults would repeat once per scene; report them once.
    std::sort(errors_.begin(), errors_.end());
    errors_.erase(std::unique(errors_.begin(), errors_.end()), errors_.end());
  }
  return errors_.empty();
}

std::vector<std::string> SceneLibrary::scene_names() const {
  std::vector<std::string> out;
  for (const auto& [name, parsed] : scenes_) out.push_back(name);
  return out;
}

bool SceneLibrary::has_scene(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

bool SceneLibrary::build_scene(Engine& engine, std::string_view name, std::string& error) {
  auto it = scenes_.find(name);
  if (it == scenes_.end()) {
    error = "no scene named \"" + std::string(name) + "\"";
    return false;
  }
  std::vector<std::string> errors;
  build_into(engine, &it->second, errors);
  for (const auto& e : errors) log_warning(e);
  if (!errors.empty()) error = errors.front();
  return errors.empty();
}

}  // namespace eng
