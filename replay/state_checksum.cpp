#include "replay/state_checksum.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string_view>

#include "platform/engine/class_info.h"
#include "platform/engine/component.h"
#include "platform/engine/statics.h"
#include "platform/store/store.h"

namespace app {

namespace {

// FNV-1a, 64 bits: small, fixed across platforms and runs.
class Hasher {
 public:
  void bytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
      h_ ^= p[i];
      h_ *= 1099511628211ull;
    }
  }
  void text(std::string_view s) {
    const uint64_t n = s.size();
    bytes(&n, sizeof n);
    bytes(s.data(), s.size());
  }
  void number(float v) {
    if (v == 0.0f) v = 0.0f;  // -0 and +0 are the same place
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    bytes(&bits, sizeof bits);
  }
  void flag(bool b) {
    const unsigned char c = b ? 1 : 0;
    bytes(&c, 1);
  }
  uint64_t value() const { return h_; }

 private:
  uint64_t h_ = 14695981039346656037ull;
};

// Names an object by its path of names, with "#N" after a name that an earlier sibling (or
// root) already has, so each object of the tree has a name of its own.
void add_objects(const eng::SiblingList& level, const std::string& prefix, std::vector<ChecksumPart>& out) {
  std::map<std::string_view, int> seen;
  for (const eng::Object* o : level) {
    const int n = seen[o->name()]++;
    std::string path = prefix + o->name();
    if (n > 0) path.append("#").append(std::to_string(n));
    Hasher h;
    const eng::Transform& t = o->transform();
    const glm::vec3 p = t.local_position(), s = t.local_scale();
    const glm::quat r = t.local_rotation();
    for (float v : {p.x, p.y, p.z, r.w, r.x, r.y, r.z, s.x, s.y, s.z}) h.number(v);
    h.flag(o->active_self());
    for (const auto& c : o->components()) {
      const eng::ClassInfo& info = c->class_info();
      h.text(info.name());
      if (!info.is_behaviour()) continue;
      h.flag(c->enabled());
      for (const eng::FieldInfo* f : info.all_fields()) {
        h.text(f->name);
        h.text(f->read(*c).dump());
      }
    }
    out.push_back({"object " + path, h.value()});
    add_objects(o->children(), path + "/", out);
  }
}

}  // namespace

StateChecksum state_checksum(eng::Engine& engine) {
  StateChecksum sum;
  if (const eng::Store* store = engine.service<eng::Store>()) {
    for (const eng::StoreEntry& e : store->entries()) {
      Hasher h;
      if (const auto* i = std::get_if<std::int32_t>(&e.value)) {
        h.text("int");
        h.bytes(i, sizeof *i);
      } else {
        h.text("text");
        h.text(std::get<std::string>(e.value));
      }
      sum.parts.push_back({"key " + e.key, h.value()});
    }
  }
  for (const std::string& name : eng::statics().names()) {
    Hasher h;
    h.text(eng::statics().read(name).dump());
    sum.parts.push_back({"static " + name, h.value()});
  }
  // Objects after the saved keys and statics: a key edited before the launch is named as the
  // cause rather than the wallet that shows it.
  add_objects(engine.roots(), "", sum.parts);
  Hasher r;
  r.text(engine.random().state());
  sum.parts.push_back({"random", r.value()});

  Hasher all;
  for (const ChecksumPart& part : sum.parts) {
    all.text(part.name);
    all.bytes(&part.hash, sizeof part.hash);
  }
  sum.total = all.value();
  return sum;
}

std::string checksum_hex(uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

std::string first_difference(const std::vector<ChecksumPart>& recorded, const std::vector<ChecksumPart>& now) {
  // Both lists are in the same fixed order; walk them together, matching by name.
  size_t i = 0, j = 0;
  while (i < recorded.size() || j < now.size()) {
    if (i < recorded.size() && j < now.size() && recorded[i].name == now[j].name) {
      if (recorded[i].hash != now[j].hash) return recorded[i].name;
      ++i, ++j;
      continue;
    }
    // A part in only one list: gone from now when the recorded name comes later in now.
    bool later_in_now = false;
    if (i < recorded.size())
      for (size_t k = j; k < now.size() && !later_in_now; ++k) later_in_now = now[k].name == recorded[i].name;
    if (i < recorded.size() && !later_in_now) return recorded[i].name + " (gone)";
    return now[j].name + " (new)";
  }
  return {};
}

}  // namespace app
