#pragma once
// Test behaviours that record what the engine does to them.

#include <string>
#include <vector>

#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"

namespace test {

// Every lifecycle step of every probe, in the order the engine ran them: "name:step".
inline std::vector<std::string>& journal() {
  static std::vector<std::string> lines;
  return lines;
}

class Probe : public eng::Behaviour {
  ENG_CLASS(Probe, eng::Behaviour)
 public:
  std::string label;
  eng::Ref<eng::Object> buddy;
  int counter = 0;
  void Tick() { ++counter; }
  void note(const char* step) { journal().push_back((label.empty() ? object().name() : label) + ":" + step); }
  void on_create() override { note("create"); }
  void on_enable() override { note("enable"); }
  void on_start() override { note("start"); }
  void on_frame() override { note("frame"); }
  void on_late_frame() override { note("late"); }
  void on_disable() override { note("disable"); }
  void on_destroy() override { note("destroy"); }
};

inline std::vector<std::string> take_journal() {
  std::vector<std::string> out = std::move(journal());
  journal().clear();
  return out;
}

}  // namespace test
