#pragma once
// Process-wide static fields of the game, by "Class.field" name: each is declared once, in its
// class's table (`b.static_field(ENG_NAME(x))`, class_builder.h), and registered with the class;
// every application launch resets them all to the values their initialisers gave them (so one
// process can launch many times); the scenario runner reads and writes them by name.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/class_info.h"

namespace eng {

class Statics {
 public:
  // Registers a static under its full name (ClassRegistry::add does this for every class);
  // a second entry of the same name replaces the first.
  void add(std::string full_name, StaticInfo info);

  void reset_all();
  bool has(std::string_view name) const { return entries_.find(std::string(name)) != entries_.end(); }
  // The value as scene data, or null when no such static exists.
  Json read(std::string_view name) const;
  // Empty on success, otherwise what was wrong (unknown name, wrong value type).
  [[nodiscard]] std::string write(std::string_view name, const Json& value);
  std::string kind(std::string_view name) const;
  std::vector<std::string> names() const;

 private:
  std::map<std::string, StaticInfo> entries_;
};

Statics& statics();

}  // namespace eng
