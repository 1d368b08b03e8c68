/*
 * Holds one table from full name to StaticInfo and forwards reads, writes and resets to the entry
 * found. Lookups never insert: an unknown name yields null, an error text or an empty kind.
 */
#include "platform/engine/statics.h"

namespace eng {

void Statics::add(std::string full_name, StaticInfo info) { entries_[std::move(full_name)] = std::move(info); }

void Statics::reset_all() {
  for (auto& [name, e] : entries_) e.reset();
}

Json Statics::read(std::string_view name) const {
  auto it = entries_.find(std::string(name));
  return it == entries_.end() ? Json(nullptr) : it->second.read();
}

std::string Statics::write(std::string_view name, const Json& value) {
  auto it = entries_.find(std::string(name));
  if (it == entries_.end()) return "no static field " + std::string(name);
  return it->second.write(value);
}

std::string Statics::kind(std::string_view name) const {
  auto it = entries_.find(std::string(name));
  return it == entries_.end() ? std::string() : it->second.kind;
}

// The map is ordered, so the names come out sorted.
std::vector<std::string> Statics::names() const {
  std::vector<std::string> out;
  for (const auto& [name, e] : entries_) out.push_back(name);
  return out;
}

Statics& statics() {
  // Built on first use, so even code running during static initialisation can register here.
  static Statics instance;
  return instance;
}

}  // namespace eng
