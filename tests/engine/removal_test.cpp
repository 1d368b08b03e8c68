// Removal at the end of the frame: an object asked for more than once, or with its parent,
// goes once; the lists and indexes it leaves stay in order; a destroy step that moves an
// object out from under its removed parent does not save it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "probe.h"

using test::Probe;
using test::take_journal;
using Journal = std::vector<std::string>;

namespace {

// Six of these steps add up to 0.1 s, which the delayed removals below are timed against.
constexpr float kFrame = 1.0f / 60.0f;

// Compares lists by name, so a failed check prints a readable order. It takes any container whose
// elements convert to const eng::Object*, which covers the root list and a child list alike.
template <class List>
std::vector<std::string> names(const List& list) {
  std::vector<std::string> out;
  for (const eng::Object* o : list) out.push_back(o->name());
  return out;
}

// A root "P" with a child "C" and a grandchild "G", each with a probe and tagged "Spill", and
// a root "Other" that stays.
struct Family {
  eng::Object* p;
  eng::Object* c;
  eng::Object* g;
  // The probes are added before the one frame is stepped, so their create, enable and start steps
  // are over when the journal is emptied. What a test reads afterwards comes from its own removals
  // and the frames it steps.
  explicit Family(eng::Engine& engine) {
    p = engine.create_object("P");
    c = engine.create_object("C", p);
    g = engine.create_object("G", c);
    for (eng::Object* o : {p, c, g}) {
      o->add<Probe>();
      o->set_tag("Spill");
    }
    // It carries no tag, so after the removals the tag count must be 0 while the object count is
    // 1.
    engine.create_object("Other")->add<Probe>();
    engine.step_frame(kFrame);
    take_journal();
  }
};

TEST(Removal, AnObjectAskedForWithItsParentGoesOnceAfterIt) {
  // Each row asks for the same three objects in another order or by another way. All rows share
  // one expected journal, because the order of the requests must not show in the result.
  struct Case {
    const char* what;
    std::function<void(eng::Engine&, Family&)> ask;
  };
  const Case cases[] = {
      {"parent, then child", [](eng::Engine& e, Family& f) { e.remove(f.p), e.remove(f.c); }},
      {"child, then parent", [](eng::Engine& e, Family& f) { e.remove(f.c), e.remove(f.p); }},
      {"grandchild, parent, child", [](eng::Engine& e, Family& f) { e.remove(f.g), e.remove(f.p), e.remove(f.c); }},
      {"each twice", [](eng::Engine& e, Family& f) { e.remove(f.p), e.remove(f.c), e.remove(f.p), e.remove(f.c); }},
      {"every tagged one",
       [](eng::Engine& e, Family&) {
         // This asks for P, C and G one by one, although P alone would take the other two along.
         for (eng::Object* o : e.find_all_tagged("Spill")) e.remove(o);
       }},
      {"child's delay ends with the parent's removal",
       [](eng::Engine& e, Family& f) {
         // Half a frame comes due within the single frame the test steps, the same one in which P
         // goes. The delayed requests must not make C or G go a second time.
         e.remove(f.c, 0.5f * kFrame);
         e.remove(f.g, 0.5f * kFrame);
         e.remove(f.p);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Engine engine;
    Family family(engine);
    c.ask(engine, family);
    engine.step_frame(kFrame);
    Journal steps = take_journal();
    // Other keeps running and writes its own frame and late lines. Those are dropped, so that only
    // the disable and destroy steps are compared.
    steps.erase(std::remove_if(steps.begin(), steps.end(),
                               [](const std::string& s) { return s.ends_with(":frame") || s.ends_with(":late"); }),
                steps.end());
    // The whole family is disabled before the first destroy step runs, and in both passes a parent
    // comes before its child. An object removed twice would show up here as a repeated line.
    EXPECT_EQ(steps, (Journal{"P:disable", "C:disable", "G:disable", "P:destroy", "C:destroy", "G:destroy"}));
    EXPECT_EQ(engine.object_count(), 1u);
    EXPECT_EQ(engine.count_tagged("Spill"), 0);
    EXPECT_EQ(names(engine.roots()), (std::vector<std::string>{"Other"}));
  }
}

// Runs a function in its destroy step.
class OnDestroy : public eng::Behaviour {
  ENG_CLASS(OnDestroy, eng::Behaviour)
 public:
  // May be left unset. Calling an empty std::function throws, hence the test before the call.
  std::function<void()> run;
  void on_destroy() override {
    if (run) run();
  }
};
ENG_DESCRIBE(OnDestroy, b) {}

TEST(Removal, AnObjectMovedOutFromUnderItsRemovedParentStillGoes) {
  eng::Engine engine;
  eng::Object* first = engine.create_object("First");
  eng::Object* parent = engine.create_object("Parent");
  eng::Object* child = engine.create_object("Child", parent);
  child->add<Probe>();
  // The lambda holds a plain pointer, so it relies on the child still existing when First's
  // destroy step runs. Setting a null parent makes the child a root, out of reach of anything that
  // walks down from Parent.
  first->add<OnDestroy>()->run = [child] { child->set_parent(nullptr); };
  engine.step_frame(kFrame);
  take_journal();
  // The reference turns false once the object is gone; the plain child pointer could not be asked
  // after that.
  eng::Ref<eng::Object> watch(child);
  engine.remove(child);  // covered by its parent: left to go with it
  engine.remove(first);  // ... but this one's destroy step takes it out first
  engine.remove(parent);
  engine.step_frame(kFrame);
  EXPECT_FALSE(watch);
  // First, Parent and Child must all be gone. A child that escaped as a root would leave a count
  // of 1 and a root list that is not empty.
  EXPECT_EQ(engine.object_count(), 0u);
  EXPECT_TRUE(engine.roots().empty());
}

TEST(Removal, ListsAndIndexesKeepCreationOrderAfterRemovals) {
  eng::Engine engine;
  std::vector<eng::Object*> made;
  // Twelve roots with tags that alternate by index. After the removals below, 4, 7, 10 and 11
  // remain, so every list checked later has had gaps at its front and in its middle.
  for (int i = 0; i < 12; ++i) {
    made.push_back(engine.create_object(std::string("n").append(std::to_string(i))));
    made.back()->set_tag(i % 2 ? "Odd" : "Even");
    made.back()->add<Probe>()->label = std::string("p").append(std::to_string(i));
  }
  eng::Object* box = engine.create_object("Box");
  for (int i = 0; i < 4; ++i) engine.create_object(std::string("k").append(std::to_string(i)), box);
  engine.step_frame(kFrame);
  // Most of the scene goes, so the step lists squeeze their holes out.
  for (int i : {0, 1, 2, 3, 5, 6, 8, 9}) engine.remove(made[i]);
  // Takes a child out of the middle, so the remaining ones must close up as k0, k2, k3 without
  // changing places.
  engine.remove(box->child("k1"));
  engine.step_frame(kFrame);
  take_journal();
  engine.create_object("fresh")->add<Probe>()->label = "new";
  made[7]->set_name("fresh");  // an older object joins the name's list ahead of the new one
  // Drops what was written when the new probe was added. Its start belongs to the next frame and
  // must still appear there.
  take_journal();
  engine.step_frame(kFrame);
  // The new probe starts before any frame step runs, and every frame step runs before the first
  // late step. Within each step the probes follow creation order.
  EXPECT_EQ(take_journal(), (Journal{"new:start", "p4:frame", "p7:frame", "p10:frame", "p11:frame", "new:frame",
                                     "p4:late", "p7:late", "p10:late", "p11:late", "new:late"}));
  // The renamed object keeps its old place, second in the list, and the later object of the same
  // name stands last.
  EXPECT_EQ(names(engine.roots()), (std::vector<std::string>{"n4", "fresh", "n10", "n11", "Box", "fresh"}));
  EXPECT_EQ(names(box->children()), (std::vector<std::string>{"k0", "k2", "k3"}));
  // The older object wins although it took the name last: creation order decides, not the order of
  // naming.
  EXPECT_EQ(engine.find("fresh"), made[7]);
  EXPECT_EQ(engine.find_all_named("fresh").size(), 2u);
  EXPECT_EQ(engine.find_all_tagged("Odd"), (std::vector<eng::Object*>{made[7], made[11]}));
  EXPECT_EQ(engine.find_all_tagged("Even"), (std::vector<eng::Object*>{made[4], made[10]}));
}

TEST(Removal, ADelayedRemovalOfAKeptObjectKeepsItsTimeAcrossALoad) {
  class Scenes : public eng::SceneSource {
   public:
    bool has_scene(std::string_view) const override { return true; }
    // A scene here is one object that bears the scene's name, so finding that name tells which
    // scene is loaded.
    bool build_scene(eng::Engine& e, std::string_view name, std::string&) override {
      e.create_object(std::string(name));
      return true;
    }
  } scenes;
  // Declared after the scene source, so it is destroyed first and the pointer it is given stays
  // valid for its whole life.
  eng::Engine engine;
  engine.set_scene_source(&scenes);
  ASSERT_TRUE(engine.load_scene_now("One"));
  eng::Ref<eng::Object> kept(engine.create_object("Kept"));
  engine.keep_across_loads(kept.get());
  eng::Ref<eng::Object> scene_object(engine.find("One"));
  // Both objects get the same delay. The load ends one of them early and must neither drop nor
  // restart the other's countdown.
  engine.remove(kept.get(), 0.1f);
  engine.remove(scene_object.get(), 0.1f);
  ASSERT_TRUE(engine.load_scene_now("Two"));
  EXPECT_FALSE(scene_object) << "the scene's objects go with the scene";
  EXPECT_TRUE(kept);
  // Five frames come to 5/60 = 0.083 s, just short of the delay; the sixth reaches 0.1 s.
  for (int i = 0; i < 5; ++i) engine.step_frame(kFrame);
  EXPECT_TRUE(kept) << "0.083 s of 0.1 s";
  engine.step_frame(kFrame);
  EXPECT_FALSE(kept);
  EXPECT_NE(engine.find("Two"), nullptr);
}

TEST(Removal, ACopyPlacedUnderItsOriginalCopiesTheOriginalChildrenOnly) {
  eng::Engine engine;
  eng::Object* original = engine.create_object("Crate");
  engine.create_object("Lid", original);
  // The copy becomes a child of the object being copied. Had the copying picked up its own result
  // as a child, the copy would hold a Crate besides the Lid.
  eng::Object* copy = engine.copy(*original, original);
  EXPECT_EQ(names(original->children()), (std::vector<std::string>{"Lid", "Crate"}));
  EXPECT_EQ(names(copy->children()), (std::vector<std::string>{"Lid"}));
}

}  // namespace
