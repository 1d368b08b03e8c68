/*
 * Prepares what each UI test starts from: a cleared log, the UI installed in the engine, and a
 * Handler object ready to record button calls. Tests then stack the helpers, since button builds
 * on box and binds its click to that handler, while box hangs under a parent such as a canvas. The
 * warning count and path lookup read the resulting state back.
 */
#include "ui_fixture.h"

namespace test {

ENG_DESCRIBE(Handler, b) {
  b.method(ENG_NAME(BtnController));
  b.method(ENG_NAME(Purchase));
  b.method(ENG_NAME(Ping));
  b.method(ENG_NAME(Explode));
}

ENG_DESCRIBE(PassThrough, b) {}

eng::Object* PathContext::resolve_object(std::string_view path, std::string& error) const {
  const size_t slash = path.find('/');
  const std::string_view root_name = path.substr(0, slash);
  for (eng::Object* root : engine_.roots()) {
    if (root->name() != root_name) continue;
    if (slash == std::string_view::npos) return root;
    // A root with the right name but no such descendant does not end the search, so a later root
    // of the same name can still match. For "Canvas/Bar" the part passed down is "Bar".
    if (eng::Object* o = root->descendant(path.substr(slash + 1))) return o;
  }
  error = "no object at \"" + std::string(path) + "\"";
  return nullptr;
}

UiFixture::UiFixture() {
  eng::log().set_echo(false);
  eng::log().clear();
  eng::register_ui_module();
  eng::install_ui(engine);
  ui = engine.service<eng::UiSystem>();
  input = engine.service<eng::Input>();
  handler_object = engine.create_object("Handler");
  handler = handler_object->add<Handler>();
}

eng::Object* UiFixture::canvas(const std::string& name) {
  eng::Object* c = engine.create_object(name);
  c->add<eng::Canvas>();
  return c;
}

eng::Object* UiFixture::box(const std::string& name, eng::Object* parent, glm::vec2 lo, glm::vec2 hi) {
  eng::Object* o = engine.create_object(name, parent);
  auto* r = o->add<eng::RectLayout>();
  r->anchor_min = r->anchor_max = glm::vec2(0.0f);
  r->pivot = glm::vec2(0.0f);
  r->position = lo;
  r->size = hi - lo;
  return o;
}

eng::ButtonWidget* UiFixture::button(const std::string& name, eng::Object* parent, glm::vec2 lo, glm::vec2 hi) {
  eng::Object* o = box(name, parent, lo, hi);
  o->add<eng::ImageWidget>();
  auto* b = o->add<eng::ButtonWidget>();
  b->bindings.push_back(eng::ClickBinding::call(*handler_object, "BtnController", name));
  return b;
}

int UiFixture::warnings_containing(std::string_view needle) const {
  int n = 0;
  // Counts lines, so a needle found twice in one line adds one.
  for (const auto& line : eng::log().lines())
    if (line.level == eng::LogLevel::Warning && line.text.find(needle) != std::string::npos) ++n;
  return n;
}

}  // namespace test
