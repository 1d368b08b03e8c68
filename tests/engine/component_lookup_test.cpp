// Typed component lookups: a lookup by a class finds components of that class and of classes
// derived from it, and nothing else - siblings in the class tree, bases of the wanted class,
// subclasses that have no class table of their own, and interfaces a component implements.
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"

namespace {

// Part <- Limb <- Hand, and Part <- Gear beside Limb; Glove derives from Hand without a table.
class Part : public eng::Component {
  ENG_CLASS(Part, eng::Component)
};
ENG_DESCRIBE(Part, b) {}
class Limb : public Part {
  ENG_CLASS(Limb, Part)
};
ENG_DESCRIBE(Limb, b) {}
class Hand : public Limb {
  ENG_CLASS(Hand, Limb)
};
ENG_DESCRIBE(Hand, b) {}
class Gear : public Part {
  ENG_CLASS(Gear, Part)
};
ENG_DESCRIBE(Gear, b) {}
class Glove : public Hand {};

// An interface a component implements beside its class.
class Grips {
 public:
  virtual ~Grips() = default;
  virtual int strength() const = 0;
};
class Claw : public Gear, public Grips {
  ENG_CLASS(Claw, Gear)
 public:
  int strength() const override { return 3; }
};
ENG_DESCRIBE(Claw, b) {}

class ComponentLookup : public ::testing::Test {
 protected:
  eng::Engine engine;
  eng::Object* object = engine.create_object("Character");
  template <class T>
  T* attach() {
    return object->add<T>();
  }
};

// What each lookup finds on an object carrying one component of the class named in the row.
struct Case {
  const char* carried;
  eng::Component* (*attach)(eng::Object&);
  bool part, limb, hand, gear, glove, claw, grips;
};
template <class T>
eng::Component* attach_one(eng::Object& o) {
  return o.add<T>();
}

TEST_F(ComponentLookup, EachClassFindsItselfAndWhatDerivesFromIt) {
  const Case cases[] = {
      // carried                         part   limb   hand   gear   glove  claw   grips
      {"Part", attach_one<Part>, true, false, false, false, false, false, false},
      {"Limb", attach_one<Limb>, true, true, false, false, false, false, false},
      {"Hand", attach_one<Hand>, true, true, true, false, false, false, false},
      {"Gear", attach_one<Gear>, true, false, false, true, false, false, false},
      {"Glove", attach_one<Glove>, true, true, true, false, true, false, false},
      {"Claw", attach_one<Claw>, true, false, false, true, false, true, true},
  };
  for (const Case& c : cases) {
    eng::Engine each;
    eng::Object* o = each.create_object(c.carried);
    eng::Component* added = c.attach(*o);
    const eng::Object& read = *o;
    auto found = [&](const void* p) { return p != nullptr; };
    EXPECT_EQ(found(read.get<Part>()), c.part) << c.carried;
    EXPECT_EQ(found(read.get<Limb>()), c.limb) << c.carried;
    EXPECT_EQ(found(read.get<Hand>()), c.hand) << c.carried;
    EXPECT_EQ(found(read.get<Gear>()), c.gear) << c.carried;
    EXPECT_EQ(found(read.get<Glove>()), c.glove) << c.carried;
    EXPECT_EQ(found(read.get<Claw>()), c.claw) << c.carried;
    EXPECT_EQ(found(read.get<Grips>()), c.grips) << c.carried;
    EXPECT_EQ(found(read.get<const Part>()), c.part) << c.carried;
    // The pointer found is the component itself, seen as the class asked for.
    if (c.part) {
      EXPECT_EQ(static_cast<eng::Component*>(read.get<Part>()), added) << c.carried;
    }
    if (c.grips) {
      EXPECT_EQ(read.get<Grips>()->strength(), 3);
      EXPECT_EQ(dynamic_cast<eng::Component*>(read.get<Grips>()), added);
    }
    // The lookup by class table agrees with the typed one.
    EXPECT_EQ(read.get(Limb::static_class()) != nullptr, c.limb) << c.carried;
    EXPECT_EQ(read.get(Gear::static_class()) != nullptr, c.gear) << c.carried;
  }
}

TEST_F(ComponentLookup, ListsKeepTheOrderTheComponentsWereAdded) {
  Gear* gear = attach<Gear>();
  Hand* hand = attach<Hand>();
  Claw* claw = attach<Claw>();
  Glove* glove = attach<Glove>();
  EXPECT_EQ(object->get<Part>(), gear);
  EXPECT_EQ(object->get<Limb>(), hand);
  EXPECT_EQ(object->get_all<Part>(), (std::vector<Part*>{gear, hand, claw, glove}));
  EXPECT_EQ(object->get_all<Hand>(), (std::vector<Hand*>{hand, glove}));
  EXPECT_EQ(object->get_all<Gear>(), (std::vector<Gear*>{gear, claw}));
  EXPECT_EQ(object->get_all<Glove>(), std::vector<Glove*>{glove});
  EXPECT_EQ(object->get_all<Grips>(), std::vector<Grips*>{claw});
}

TEST_F(ComponentLookup, ChildrenAndParentsAreSearchedByClassToo) {
  eng::Object* arm = engine.create_object("Arm", object);
  eng::Object* fingers = engine.create_object("Fingers", arm);
  Gear* gear = attach<Gear>();
  Glove* glove = fingers->add<Glove>();
  Claw* claw = arm->add<Claw>();
  EXPECT_EQ(object->get_in_children<Limb>(), glove);
  EXPECT_EQ(object->get_in_children<Gear>(), gear) << "the object itself comes first";
  EXPECT_EQ(object->get_all_in_children<Part>(), (std::vector<Part*>{gear, claw, glove}));
  EXPECT_EQ(fingers->get_in_parents<Gear>(), claw) << "the nearest ancestor first";
  EXPECT_EQ(fingers->get_in_parents<Hand>(), glove);
  arm->set_active(false);
  EXPECT_EQ(object->get_in_children<Hand>(), nullptr) << "inactive objects are skipped";
  EXPECT_EQ(object->get_in_children<Hand>(true), glove);
}

TEST(ClassIds, EveryTableHasItsOwnIdAndKnowsItsBases) {
  const eng::ClassInfo* tables[] = {
      &eng::Component::static_class(), &eng::Behaviour::static_class(), &Part::static_class(), &Limb::static_class(),
      &Hand::static_class(),           &Gear::static_class(),           &Claw::static_class()};
  for (const eng::ClassInfo* a : tables) {
    for (const eng::ClassInfo* b : tables) {
      if (a != b) {
        EXPECT_NE(a->id(), b->id()) << a->name() << " and " << b->name();
      }
      bool walks_to = false;
      for (const eng::ClassInfo* c = a; c; c = c->base()) walks_to = walks_to || c == b;
      EXPECT_EQ(a->derives_from(*b), walks_to) << a->name() << " from " << b->name();
    }
  }
}

}  // namespace
