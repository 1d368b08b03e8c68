#pragma once
// A launch with the UI installed, helpers that build canvases, boxes and buttons in reference
// pixels, and test behaviours: a button handler that records its calls and a pass-through
// raycast filter.

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/input/input.h"
#include "platform/ui/button_widget.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image_widget.h"
#include "platform/ui/raycast_filter.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text_widget.h"
#include "platform/ui/ui_module.h"
#include "platform/ui/ui_system.h"

namespace test {

// Records every call the buttons make, as "Method:argument".
class Handler : public eng::Behaviour {
  ENG_CLASS(Handler, eng::Behaviour)
 public:
  std::vector<std::string> calls;
  void BtnController(std::string name) { calls.push_back("BtnController:" + name); }
  void Purchase(int index) { calls.push_back("Purchase:" + std::to_string(index)); }
  void Ping() { calls.push_back("Ping"); }
  void Explode() { throw std::runtime_error("handler blew up"); }
};

// Lets every pointer pass through the graphic on its object.
class PassThrough : public eng::Behaviour, public eng::RaycastFilter {
  ENG_CLASS(PassThrough, eng::Behaviour)
 public:
  bool accepts_ray(glm::vec2) const override { return false; }
};

// Resolves "Root/Child" paths among the engine's scene roots.
class PathContext : public eng::FieldContext {
 public:
  explicit PathContext(eng::Engine& engine) : engine_(engine) {}
  eng::Object* resolve_object(std::string_view path, std::string& error) const override;

 private:
  eng::Engine& engine_;
};

class UiFixture : public ::testing::Test {
 protected:
  UiFixture();

  // A canvas root at the default 1280x720 reference size.
  eng::Object* canvas(const std::string& name = "Canvas");
  // A child whose rectangle is [lo, hi) in its parent's reference pixels, from its lower-left.
  eng::Object* box(const std::string& name, eng::Object* parent, glm::vec2 lo, glm::vec2 hi);
  // A box carrying an image and a button whose one binding calls handler.BtnController(name).
  eng::ButtonWidget* button(const std::string& name, eng::Object* parent, glm::vec2 lo, glm::vec2 hi);
  int warnings_containing(std::string_view needle) const;

  eng::Engine engine;
  eng::UiSystem* ui = nullptr;
  eng::Input* input = nullptr;
  eng::Object* handler_object = nullptr;
  Handler* handler = nullptr;
};

}  // namespace test
