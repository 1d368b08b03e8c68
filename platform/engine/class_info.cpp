/*
 * Answers questions about a component class by walking the `base_` links between the tables that
 * ClassInfo::build fills. Single lookups start at the class itself, so a derived entry hides a
 * base's entry of the same name, while the lists of fields and set-up checks put the bases first.
 * check_description vets a table as it is built; ClassRegistry::add later files it by name and
 * passes its statics on. The registry keeps plain pointers, so a table must stay in place while it
 * can be looked up. The parsers at the end turn text into arguments for the calls made by
 * ClassBuilder::method.
 */
#include "platform/engine/class_info.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/class_builder.h"
#include "platform/engine/component.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"

namespace eng {

std::shared_ptr<void> FieldContext::resolve_asset(std::string_view kind, std::string_view name,
                                                  std::string& error) const {
  // A context that does not override this knows no assets, so every name is refused.
  error = "no " + std::string(kind) + " named \"" + std::string(name) + "\"";
  return nullptr;
}

Object* CopyMap::map(Object* o) const {
  if (!o) return nullptr;
  auto it = objects.find(o);
  return it == objects.end() ? o : it->second;
}

Component* CopyMap::map(Component* c) const {
  if (!c) return nullptr;
  auto it = components.find(c);
  return it == components.end() ? c : it->second;
}

bool ClassInfo::is_behaviour() const { return derives_from(Behaviour::static_class()); }

// Needs `base_` set first. With ids 1, 2 and 3 from the root down, the third class holds {1, 2,
// 3}, and derives_from(the second) compares only ancestry_[1] with 2.
void ClassInfo::take_id() {
  static std::atomic<uint32_t> next_id{1};
  id_ = next_id.fetch_add(1, std::memory_order_relaxed);
  if (base_) ancestry_ = base_->ancestry_;
  ancestry_.push_back(id_);
}

// Null when build() left `make_` empty, as it does for an abstract class or one without a default
// constructor.
std::unique_ptr<Component> ClassInfo::make() const { return make_ ? make_() : nullptr; }

const FieldInfo* ClassInfo::field(std::string_view name) const {
  for (const ClassInfo* c = this; c; c = c->base_)
    for (const auto& f : c->fields_)
      if (f.name == name) return &f;
  return nullptr;
}

const MethodInfo* ClassInfo::method(std::string_view name) const {
  for (const ClassInfo* c = this; c; c = c->base_)
    for (const auto& m : c->methods_)
      if (m.name == name) return &m;
  return nullptr;
}

// A pointer to an inherited method carries the base's member type, so it matches in the base's
// table; one to an override has the derived type and does not match the base's entry.
const MethodInfo* ClassInfo::method_by_member(const std::type_info& member_type, const void* member) const {
  for (const ClassInfo* c = this; c; c = c->base_)
    for (const auto& m : c->methods_)
      if (m.is_member && m.is_member(member_type, member)) return &m;
  return nullptr;
}

std::vector<const FieldInfo*> ClassInfo::all_fields() const {
  std::vector<const ClassInfo*> chain;
  for (const ClassInfo* c = this; c; c = c->base_) chain.push_back(c);
  std::vector<const FieldInfo*> out;
  // The chain runs from this class to the root, so it is read backwards. A name used by both base
  // and derived class appears twice, the derived one last.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (const auto& f : (*it)->fields_) out.push_back(&f);
  return out;
}

std::vector<const SetupCheck*> ClassInfo::setup_checks() const {
  std::vector<const ClassInfo*> chain;
  for (const ClassInfo* c = this; c; c = c->base_) chain.push_back(c);
  std::vector<const SetupCheck*> out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (const SetupCheck& check : (*it)->setup_checks_) out.push_back(&check);
  return out;
}

std::vector<std::string> ClassInfo::required_objects() const {
  std::vector<std::string> out;
  // Nearest class first; a name that two classes require is listed twice.
  for (const ClassInfo* c = this; c; c = c->base_)
    out.insert(out.end(), c->required_objects_.begin(), c->required_objects_.end());
  return out;
}

const ClassInfo* ClassRegistry::find(std::string_view name) const {
  auto it = by_name_.find(std::string(name));
  return it == by_name_.end() ? nullptr : it->second;
}

// Looks at the class's own entries only, so reusing a base's name is allowed. The views point into
// the table's strings, which outlive this call.
void check_description(const ClassInfo& info) {
  auto refuse_twice = [&](const char* what, auto names) {
    std::set<std::string_view> seen;
    for (std::string_view n : names) {
      if (n.empty()) throw ClassDescriptionError(info.name() + ": a " + what + " without a name");
      if (!seen.insert(n).second)
        throw ClassDescriptionError(info.name() + ": two " + what + "s named \"" + std::string(n) + "\"");
    }
  };
  auto names_of = [](const auto& list) {
    std::vector<std::string_view> out;
    out.reserve(list.size());
    for (const auto& e : list) out.push_back(e.name);
    return out;
  };
  refuse_twice("field", names_of(info.own_fields()));
  refuse_twice("method", names_of(info.own_methods()));
  refuse_twice("static field", names_of(info.own_statics()));
}

void ClassRegistry::add(const ClassInfo& info) {
  auto [it, inserted] = by_name_.emplace(info.name(), &info);
  if (inserted) {
    order_.push_back(&info);
    // Done only on first insertion, so adding a class again does not register its statics twice,
    // and a refused namesake adds none.
    for (const StaticInfo& s : info.own_statics()) statics().add(info.name() + "." + s.name, s);
  } else if (it->second != &info) {
    log_warning("two component classes are named " + info.name() + "; keeping the first");
  }
}

std::vector<const ClassInfo*> ClassRegistry::all() const { return order_; }

ClassRegistry& classes() {
  static ClassRegistry registry;
  static bool seeded = [] {
    // Goes through `registry` directly: calling classes() from here would re-enter the
    // initialisation of `seeded`.
    registry.add(Component::static_class());
    registry.add(Behaviour::static_class());
    return true;
  }();
  (void)seeded;
  return registry;
}

namespace {
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}
}  // namespace

std::optional<int32_t> parse_int_arg(std::string_view text) {
  text = trim(text);
  // One sign at most: a leading '+' is dropped, and what follows must start with a digit
  // (from_chars itself takes a '-', so "+-5" would otherwise read as -5).
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  int32_t value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Refuses overflow ("2147483648" sets `ec`) and trailing text ("12x" stops at the x).
  if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<float> parse_float_arg(std::string_view text) {
  text = trim(text);
  if (text.empty()) return std::nullopt;
  // strtof needs a terminated string, which a view does not promise.
  std::string s(text);
  char* end = nullptr;
  float v = std::strtof(s.c_str(), &end);
  // strtof accepts "inf" and "nan" and overflows "1e50" to infinity; the finite test refuses all
  // three.
  if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<bool> parse_bool_arg(std::string_view text) {
  text = trim(text);
  if (text == "true" || text == "True" || text == "yes" || text == "1") return true;
  if (text == "false" || text == "False" || text == "no" || text == "0") return false;
  return std::nullopt;
}

}  // namespace eng
