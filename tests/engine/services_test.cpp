// Randomness, the application and method tables.
#include <gtest/gtest.h>

#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "probe.h"

namespace {

// A library's system: counts the frames it joins; notes its own end.
struct FrameCounter : eng::System {
  // The count lives outside the system, since it is raised in the destructor and read after the
  // system is gone. It must outlive the engine.
  explicit FrameCounter(int* ended_count) : ended(ended_count) {}
  ~FrameCounter() override { ++*ended; }
  void frame_begin(float) override { ++begins; }
  void frame_step(float) override { ++steps; }
  int* ended;
  int begins = 0;
  int steps = 0;
};

TEST(Systems, InstalledOnceJoinTheFrameAndLeaveWithTheEngine) {
  // Stands outside the inner block, whose end destroys the engine and with it the installed
  // system.
  int ended = 0;
  {
    eng::Engine engine;
    FrameCounter& first = engine.install_system<FrameCounter>(&ended);
    // A second system, had one been made and thrown away, would also raise the count of ended
    // ones, so the final check for exactly 1 covers that too.
    EXPECT_EQ(&engine.install_system<FrameCounter>(&ended), &first) << "installing again keeps the one there";
    EXPECT_EQ(engine.service<FrameCounter>(), &first);
    engine.step_frame(1.0f / 60);
    engine.step_frame(1.0f / 60);
    EXPECT_EQ(first.begins, 2);
    EXPECT_EQ(first.steps, 2) << "one system, run once a frame";
    // Still there when the engine is destroyed, so the teardown runs with a live object and its
    // probe.
    engine.create_object("removed at the end")->add<test::Probe>();
  }
  EXPECT_EQ(ended, 1);
}

// Integers come from the half-open range, so 1 to 4 gives 1, 2 or 3. Over 20000 draws, missing
// either end by chance is practically impossible.
TEST(RandomSource, IntegersExcludeTheTopAndFloatsIncludeBothEnds) {
  eng::Random r(42);
  bool saw_low = false, saw_high = false;
  for (int i = 0; i < 20000; ++i) {
    const int v = r.range(1, 4);
    ASSERT_GE(v, 1);
    ASSERT_LT(v, 4);
    const float f = r.range(1.0f, 4.0f);
    ASSERT_GE(f, 1.0f);
    // The float form may return its upper bound, unlike the integer form.
    ASSERT_LE(f, 4.0f);
    saw_low |= v == 1;
    saw_high |= v == 3;
  }
  EXPECT_TRUE(saw_low && saw_high);
  // With equal bounds there is nothing to draw from, and the result is the bound itself.
  EXPECT_EQ(r.range(5, 5), 5);
  EXPECT_EQ(r.range(2.0f, 2.0f), 2.0f);
  eng::Random a(7), b(7);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.range(0, 1000), b.range(0, 1000)) << "one seed, one sequence";
}

TEST(Application, OpensOnlyWebAddresses) {
  struct Case {
    const char* url;
    bool opens;
  };
  // An address needs a lower-case http or https scheme, something after the slashes and no blank
  // inside; the rows that must not open each break one of these.
  const Case cases[] = {
      {"https://example.org/privacy", true},
      {"http://example.org", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"market://details?id=x", false},
      {"https://a b", false},
      {"HTTPS://example.org", false},
  };
  eng::Engine engine;
  std::vector<std::string> opened;
  // The recorder takes the place of whatever would open the address, so the test can count
  // requests without leaving the program.
  engine.application().set_url_opener([&](const std::string& u) { opened.push_back(u); });
  for (const Case& c : cases) {
    // Emptied for each row, so the count belongs to that address alone.
    opened.clear();
    engine.application().open_url(c.url);
    EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.url;
  }
}

TEST(Methods, CallByNameConvertsTheArgument) {
  struct Case {
    const char* text;
    // No value means that the text must be refused. Blanks around a number are accepted, blanks
    // after the sign are not, and 99999999999 is refused because it does not fit in 32 bits.
    std::optional<int32_t> value;
  };
  // One sign at most: "+-5" and its kin are not numbers.
  const Case cases[] = {{"12", 12},
                        {" -3 ", -3},
                        {"+5", 5},
                        {"1.5", std::nullopt},
                        {"", std::nullopt},
                        {"abc", std::nullopt},
                        {"99999999999", std::nullopt},
                        {"+-5", std::nullopt},
                        {"-+5", std::nullopt},
                        {"++5", std::nullopt},
                        {"--5", std::nullopt},
                        {"+", std::nullopt},
                        {"-", std::nullopt},
                        {"+ 5", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(eng::parse_int_arg(c.text), c.value) << c.text;
  EXPECT_EQ(eng::parse_float_arg("0.25"), 0.25f);
  // Text that names a float but not a number is refused, so it cannot reach a method as an
  // argument.
  EXPECT_EQ(eng::parse_float_arg("nan"), std::nullopt);
  EXPECT_EQ(eng::parse_float_arg("+-0.5"), std::nullopt);

  eng::Engine engine;
  auto* p = engine.create_object("p")->add<test::Probe>();
  const eng::MethodInfo* tick = p->class_info().method("Tick");
  ASSERT_NE(tick, nullptr);
  // An empty text means success; a failure would be described in the returned text.
  EXPECT_EQ(tick->call(*p, ""), "");
  EXPECT_EQ(p->counter, 1);
  // Looking up an unknown name gives null, so callers have to test the result before using it.
  EXPECT_EQ(p->class_info().method("Nope"), nullptr);
  const eng::FieldInfo* label = p->class_info().field("label");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->write(*p, "hello", nullptr), "");
  EXPECT_EQ(p->label, "hello");
  // A number is not accepted for a text field: the write reports an error instead of converting
  // it.
  EXPECT_NE(label->write(*p, 3, nullptr), "");
  EXPECT_NE(p->class_info().field("enabled"), nullptr) << "inherited fields are visible";
}

}  // namespace
