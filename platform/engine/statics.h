#pragma once
// Process-wide static fields of the game: registered once with their default, reset at each
// application launch (so one process can launch many times), and readable and writable by
// "Class.field" name for the scenario runner.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/engine/class_info.h"
#include "platform/engine/field_codec.h"

namespace eng {

class Statics {
 public:
  template <class T>
  void add(std::string name, T* variable, T default_value) {
    using Codec = FieldCodec<T>;
    Entry e;
    e.kind = Codec::kind();
    e.reset = [variable, default_value] { *variable = default_value; };
    e.read = [variable] { return Codec::read(*variable); };
    e.write = [variable](const Json& j) { return Codec::write(*variable, j, nullptr); };
    e.reset();
    entries_[std::move(name)] = std::move(e);
  }

  void reset_all();
  bool has(std::string_view name) const { return entries_.find(std::string(name)) != entries_.end(); }
  // The value as scene data, or null when no such static exists.
  Json read(std::string_view name) const;
  // Empty on success, otherwise what was wrong (unknown name, wrong value type).
  std::string write(std::string_view name, const Json& value);
  std::string kind(std::string_view name) const;
  std::vector<std::string> names() const;

 private:
  struct Entry {
    std::string kind;
    std::function<void()> reset;
    std::function<Json()> read;
    std::function<std::string(const Json&)> write;
  };
  std::map<std::string, Entry> entries_;
};

Statics& statics();

}  // namespace eng
