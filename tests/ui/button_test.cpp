// Button presses and click bindings: method calls with text and number arguments, showing and
// hiding objects, failures that do not stop the other bindings, scene data and copies.
#include "ui_fixture.h"

namespace {

using Calls = std::vector<std::string>;
using eng::ClickBinding;

// The tests here work with bindings that target the fixture's handler, whose calls list records
// each invocation as "method:argument", or just the method name when there is no argument.
class Button : public test::UiFixture {
 protected:
  // The button comes back with no bindings, so each test assigns its own before pressing. It sits
  // directly under the canvas object, which the "inactive" refusal case relies on when it switches
  // off the button's parent.
  eng::ButtonWidget* make_button() {
    eng::Object* o = box("Buy", canvas(), {0, 0}, {100, 100});
    return o->add<eng::ButtonWidget>();
  }
};

TEST_F(Button, BindingsRunInOrderWithTextAndNumberArguments) {
  eng::ButtonWidget* b = make_button();
  eng::Object* panel = engine.create_object("PausePanel");
  // The padded " 3 " is deliberate: it has to arrive as the number 3, so spaces around an integer
  // argument must not make the conversion fail.
  b->bindings = {ClickBinding::call(*handler_object, "BtnController", "Play"),
                 ClickBinding::call(*handler_object, "Purchase", " 3 "), ClickBinding::set_active(*panel, false),
                 ClickBinding::call(*handler_object, "Ping")};

  EXPECT_TRUE(b->press());
  // Four bindings leave three entries because set_active changes the panel directly and never goes
  // through the handler.
  EXPECT_EQ(handler->calls, (Calls{"BtnController:Play", "Purchase:3", "Ping"}));
  EXPECT_FALSE(panel->active_self());
  EXPECT_EQ(ui->selected(), &b->object()) << "the pressed button becomes the selected control";
  EXPECT_EQ(warnings_containing(""), 0);
}

TEST_F(Button, AFailingBindingLogsAndTheOthersStillRun) {
  eng::ButtonWidget* b = make_button();
  eng::Object* gone = engine.create_object("Gone");
  // The doomed object gets a handler that could answer "Ping", so the failure can only come from
  // the object being removed, not from a missing method.
  gone->add<test::Handler>();
  // Four bindings fail, each in a different way, and the one valid call comes last. "Purchase:12"
  // can therefore only be recorded if the press carried on past every failure before it.
  b->bindings = {ClickBinding::call(*handler_object, "Purchase", "seven"),
                 ClickBinding::call(*handler_object, "NoSuchMethod", "x"), ClickBinding::call(*gone, "Ping"),
                 ClickBinding::call(*handler_object, "Explode"), ClickBinding::call(*handler_object, "Purchase", "12")};
  engine.remove(gone);
  // A frame runs between the removal and the press, so the binding meets its target after the
  // engine has stepped past the removal.
  engine.step_frame(1.0f / 60);

  // The result tells whether the button accepted the press, not whether its bindings succeeded: it
  // is true here although four of the five fail.
  EXPECT_TRUE(b->press());
  EXPECT_EQ(handler->calls, (Calls{"Purchase:12"})) << "a non-numeric argument does not call the method";
  EXPECT_EQ(warnings_containing("'seven' is not an integer"), 1);
  EXPECT_EQ(warnings_containing("NoSuchMethod"), 1);
  EXPECT_EQ(warnings_containing("object is gone"), 1);
  EXPECT_EQ(warnings_containing("handler blew up"), 1) << "an exception from a handler stays inside the press";
}

TEST_F(Button, OnlyBehavioursAnswerBindingsAndTheFirstWithTheMethodIsCalled) {
  eng::ButtonWidget* b = make_button();
  auto* second = handler_object->add<test::Handler>();
  // "press" does exist in ButtonWidget's method table, so the second binding shows that the lookup
  // goes by the kind of component and not merely by the method name.
  b->bindings = {ClickBinding::call(*handler_object, "BtnController", "Menu"),
                 ClickBinding::call(b->object(), "press")};  // a ButtonWidget is not a behaviour
  EXPECT_TRUE(b->press());
  EXPECT_EQ(handler->calls, (Calls{"BtnController:Menu"}));
  EXPECT_TRUE(second->calls.empty());
  EXPECT_EQ(warnings_containing("has a method \"press\""), 1);
}

// One way to make a button refuse a press: name becomes the test's suffix, spoil puts the button
// into that state, and warning is a fragment of the message expected.
struct RefusedPress {
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture anything.
  void (*spoil)(eng::ButtonWidget& b);
  const char* warning;
};

class RefusedButton : public Button, public ::testing::WithParamInterface<RefusedPress> {};

TEST_P(RefusedButton, DoesNothingButWarn) {
  eng::ButtonWidget* b = make_button();
  // An accepted press would move the selection to the button, so something else is selected first
  // to make an unchanged selection visible.
  ui->set_selected(handler_object);
  GetParam().spoil(*b);
  EXPECT_FALSE(b->press());
  // The scenario runner presses through the reflection table.
  const eng::MethodInfo* press = eng::ButtonWidget::static_class().method("press");
  ASSERT_NE(press, nullptr);
  EXPECT_EQ(press->call(*b, ""), "");
  EXPECT_TRUE(handler->calls.empty());
  EXPECT_EQ(ui->selected(), handler_object) << "a refused press does not change the selection";
  // Two warnings, one from the direct press and one from the call through the method table: both
  // routes must meet the same refusal.
  EXPECT_EQ(warnings_containing(GetParam().warning), 2);
}

// The "inactive" case switches off the parent and leaves the button's own flags alone, so a press
// must also take the ancestors' state into account. Each name ends up in a test name, so it must
// be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Ways, RefusedButton,
    ::testing::Values(
        RefusedPress{"not_interactable", [](eng::ButtonWidget& b) { b.interactable = false; }, "not interactable"},
        RefusedPress{"switched_off", [](eng::ButtonWidget& b) { b.set_enabled(false); }, "hidden or switched off"},
        RefusedPress{"inactive", [](eng::ButtonWidget& b) { b.object().parent()->set_active(false); },
                     "hidden or switched off"}),
    [](const ::testing::TestParamInfo<RefusedPress>& test_case) { return std::string(test_case.param.name); });

TEST_F(Button, BindingsAreWrittenAndReadAsSceneData) {
  eng::ButtonWidget* b = make_button();
  // The panel must exist before the write, because a path that finds no object is refused at that
  // point, not at the press.
  engine.create_object("PausePanel");
  test::PathContext ctx(engine);
  const eng::FieldInfo* field = eng::ButtonWidget::static_class().field("bindings");
  ASSERT_NE(field, nullptr);
  const eng::Json data = eng::Json::parse(R"([
      {"object": "Handler", "method": "BtnController", "arg": "Resume"},
      {"object": "PausePanel", "active": false},
      {"object": "Handler", "method": "Ping"}])");
  ASSERT_EQ(field->write(*b, data, &ctx), "");
  // The comparison covers the whole array, so reading back must not add keys the input left out,
  // such as "arg" for "Ping".
  EXPECT_EQ(field->read(*b), data);
  EXPECT_TRUE(b->press());
  EXPECT_EQ(handler->calls, (Calls{"BtnController:Resume", "Ping"}));
  // The lookup runs after the press has hidden the panel, so it depends on find_all_named
  // returning inactive objects too.
  EXPECT_FALSE(engine.find_all_named("PausePanel")[0]->active_self());
}

TEST_F(Button, MalformedBindingsAreRefusedWithAReason) {
  eng::ButtonWidget* b = make_button();
  // One valid binding is in place beforehand, so a refused write that cleared or partly replaced
  // the list would show up at the end.
  b->bindings = {ClickBinding::call(*handler_object, "Ping")};
  test::PathContext ctx(engine);
  const eng::FieldInfo* field = eng::ButtonWidget::static_class().field("bindings");
  // Each row pairs a JSON value with a fragment of the reason expected, so the rest of the message
  // can be reworded without breaking the test.
  const struct {
    const char* json;
    const char* reason;
  } cases[] = {
      {R"([{"object": "Handler"}])", "either \"method\" or \"active\""},
      {R"([{"object": "Handler", "method": "Ping", "active": true}])", "either \"method\" or \"active\""},
      {R"([{"method": "Ping"}])", "needs \"object\""},
      {R"([{"object": "Nowhere", "method": "Ping"}])", "no object at \"Nowhere\""},
      {R"([{"object": "Handler", "method": "Purchase", "arg": 3}])", "must be text"},
      {R"([{"object": "Handler", "active": "no"}])", "boolean"},
      {R"([{"object": "Handler", "active": true, "arg": "x"}])", "goes with \"method\""},
      {R"([{"object": "Handler", "method": "Ping", "when": "now"}])", "unknown key \"when\""},
      {R"(["Handler.Ping"])", "click binding object"},
  };
  for (const auto& c : cases) {
    const std::string error = field->write(*b, eng::Json::parse(c.json), &ctx);
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " gave: " << error;
  }
  // All the refused writes hit the same widget, so one check after the loop covers them together.
  // It is an ASSERT because the next line indexes the list.
  ASSERT_EQ(b->bindings.size(), 1u) << "a refused write leaves the bindings as they were";
  EXPECT_EQ(b->bindings[0].method, "Ping");
}

TEST_F(Button, CopyRetargetsBindingsIntoTheCopy) {
  eng::Object* tmpl = engine.create_template("Offer");
  // Creating the popup under the template makes it part of what gets copied, whereas
  // handler_object lies outside it. The bindings below target both kinds.
  eng::Object* popup = engine.create_object("Popup", tmpl);
  auto* inner = popup->add<test::Handler>();
  auto* b = tmpl->add<eng::ButtonWidget>();
  b->bindings = {ClickBinding::set_active(*popup, false), ClickBinding::call(*popup, "BtnController", "Inner"),
                 ClickBinding::call(*handler_object, "BtnController", "Outer")};

  eng::Object* copy = engine.copy(*tmpl, canvas());
  eng::Object* copied_popup = copy->child("Popup");
  ASSERT_NE(copied_popup, nullptr);
  auto* copied = copy->get<eng::ButtonWidget>();
  ASSERT_EQ(copied->bindings.size(), 3u);
  EXPECT_EQ(copied->bindings[0].object.get(), copied_popup);
  EXPECT_EQ(copied->bindings[2].object.get(), handler_object) << "a target outside the copy keeps its target";

  // The first binding hides the copied popup before the second calls its handler, so "Inner" being
  // recorded also shows that a handler on an inactive object still answers.
  EXPECT_TRUE(copied->press());
  EXPECT_FALSE(copied_popup->active_self());
  EXPECT_TRUE(popup->active_self()) << "the template's own object is untouched";
  EXPECT_EQ(copied_popup->get<test::Handler>()->calls, (Calls{"BtnController:Inner"}));
  EXPECT_TRUE(inner->calls.empty());
  EXPECT_EQ(handler->calls, (Calls{"BtnController:Outer"}));
}

}  // namespace
