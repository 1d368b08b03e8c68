// Trigger notifications: one stay per collider per step, enter and exit as things walk
// through, exits when a collider stops being live or is removed, and pairs that never form.
#include "physics_fixture.h"

namespace ptest {
namespace {

using Events = std::vector<std::string>;

class Triggers : public PhysicsTest {
 protected:
  // Each call adds another log, so a second call on the same object gives a second, separate
  // listener.
  TriggerLog* log_on(eng::Object* o) { return o->add<TriggerLog>(); }
  static int count(const Events& events, const std::string& event) {
    return static_cast<int>(std::count(events.begin(), events.end(), event));
  }
};

// A zone and a crate resting in it for many steps; then one change. The next step reports
// what that change did, as it would after any step.
TEST_F(Triggers, AChangeAfterRestingStepsIsHeardAtTheNextStep) {
  struct Case {
    const char* change;
    void (*apply)(eng::Engine& scene, eng::Object& zone, eng::Object& crate);
    Events heard;  // by the zone in the step after the change
  };
  const Case cases[] = {
      {"nothing", [](eng::Engine&, eng::Object&, eng::Object&) {}, {"stay:Crate"}},
      {"a ball made inside",
       [](eng::Engine& scene, eng::Object&, eng::Object&) {
         eng::Object* ball = scene.create_object("Ball");
         ball->transform().set_position({-1, 0, 0});
         ball->add<eng::SphereCollider>();
       },
       {"enter:Ball", "stay:Crate", "stay:Ball"}},
      {"crate moved out",
       [](eng::Engine&, eng::Object&, eng::Object& crate) {
         crate.transform().set_position({9, 0, 0});
       },
       {"exit:Crate"}},
      {"crate collider off",
       [](eng::Engine&, eng::Object&, eng::Object& crate) { crate.get<eng::BoxCollider>()->set_enabled(false); },
       {"exit:Crate"}},
      {"crate collider shifted away",
       [](eng::Engine&, eng::Object&, eng::Object& crate) {
         crate.get<eng::BoxCollider>()->set_center({9, 0, 0});
       },
       {"exit:Crate"}},
      {"crate made part of the zone",
       [](eng::Engine&, eng::Object& zone, eng::Object& crate) { crate.set_parent(&zone); },
       {"exit:Crate"}},
      {"zone made solid",
       [](eng::Engine&, eng::Object& zone, eng::Object&) { zone.get<eng::SphereCollider>()->set_trigger(false); },
       {"exit:Crate"}},
  };
  for (const Case& c : cases) {
    eng::Object* zone = trigger_zone("Zone", {0, 0, 0}, 3.0f);
    TriggerLog* log = log_on(zone);
    eng::Object* crate = box("Crate", {1, 0, 0});
    steps(6);
    ASSERT_EQ(count(log->take(), "stay:Crate"), 6) << c.change;
    c.apply(engine, *zone, *crate);
    steps(1);
    EXPECT_EQ(log->take(), c.heard) << c.change;
    for (eng::Object* o : engine.roots().to_vector()) engine.remove(o);
    steps(1);
  }
}

// A body resting out of a zone changes nothing while it rests; once it moves, the zone sees it.
TEST_F(Triggers, ABodyThatStartsMovingAfterRestingIsSeen) {
  TriggerLog* log = log_on(trigger_zone("Zone", {0, 0, 0}, 2.0f));
  eng::Object* ball = sphere("Ball", {6, 0, 0}, 0.5f);
  auto* body = ball->add<eng::RigidBody>();
  body->set_use_gravity(false);
  steps(10);
  EXPECT_TRUE(log->take().empty());
  body->set_velocity({-50, 0, 0});  // one unit a step
  Events heard;
  for (int i = 0; i < 6 && heard.empty(); ++i) {
    steps(1);
    heard = log->take();
  }
  EXPECT_EQ(heard, (Events{"enter:Ball", "stay:Ball"}));
}

// The zone's and the player's logs are emptied by take, so each count covers only the steps since
// that log was last read.
TEST_F(Triggers, StayCountsOncePerColliderPerStepAndEndsWhenTheColliderIsDisabled) {
  TriggerLog* zone = log_on(trigger_zone("Zone", {0, 0, 0}, 3.0f));
  eng::Object* player = box("Player", {1, 0, 0});
  TriggerLog* player_log = log_on(player);

  steps(3);
  Events events = zone->take();
  EXPECT_EQ(count(events, "enter:Player"), 1);
  // The step that sends the enter sends a stay as well, so three steps give one enter and three
  // stays.
  EXPECT_EQ(count(events, "stay:Player"), 3);
  EXPECT_EQ(events.front(), "enter:Player") << "enter comes before the first stay";
  EXPECT_EQ(player_log->take(), (Events{"enter:Zone", "stay:Zone", "stay:Zone", "stay:Zone"}))
      << "the other side hears about the trigger";

  eng::Object* npc = sphere("Npc", {-1, 0, 0}, 0.5f, 13);
  steps(1);
  steps(4);
  events = zone->take();
  EXPECT_EQ(count(events, "stay:Player"), 5);
  EXPECT_EQ(count(events, "stay:Npc"), 5) << "two colliders inside: two stays per step";
  EXPECT_EQ(count(events, "enter:Npc"), 1);

  player->get<eng::BoxCollider>()->set_enabled(false);
  steps(1);
  // The exit comes with the next step and ahead of the stays of that step. The player gets no stay
  // in the step that ends its pair.
  EXPECT_EQ(zone->take(), (Events{"exit:Player", "stay:Npc"}));
  // Five stays from the steps since its last read, then the exit. Only the collider was disabled,
  // so the player's log is still live to hear it.
  EXPECT_EQ(player_log->take(), (Events{"stay:Zone", "stay:Zone", "stay:Zone", "stay:Zone", "stay:Zone", "exit:Zone"}));
  steps(2);
  EXPECT_EQ(zone->take(), (Events{"stay:Npc", "stay:Npc"}));
  EXPECT_TRUE(player_log->take().empty());

  npc->set_active(false);
  steps(1);
  EXPECT_EQ(zone->take(), (Events{"exit:Npc"}));
  npc->set_active(true);
  steps(1);
  // Coming back counts as a new pair, so there is an enter again and not just a stay.
  EXPECT_EQ(zone->take(), (Events{"enter:Npc", "stay:Npc"}));
}

TEST_F(Triggers, AWalkerTeleportedThroughAZoneEntersStaysAndExitsInOrder) {
  // No rigid body anywhere: static geometry moved by hand still pairs with the zone.
  TriggerLog* zone = log_on(trigger_zone("Zone", {0, 0, 0}, 1.0f));
  eng::Object* walker = capsule("Walker", {-3, 0, 0}, 0.25f, 1.8f);
  TriggerLog* walker_log = log_on(walker);
  Events seen;
  for (int i = 0; i <= 12; ++i) {
    // Steps of 0.5 from −3 put the walker at −1 for i = 4 and at 1 for i = 8. At i = 3 and i = 9
    // it is at −1.5 and 1.5, beyond the reach of 1.25, so the exit falls on 9.
    walker->transform().set_position({-3.0f + 0.5f * static_cast<float>(i), 0, 0});
    steps(1);
    for (const std::string& e : zone->take()) seen.push_back(std::to_string(i) + " " + e);
  }
  // The capsule (radius 0.25) touches the unit zone from x = −1.25 to x = 1.25.
  EXPECT_EQ(seen, (Events{"4 enter:Walker", "4 stay:Walker", "5 stay:Walker", "6 stay:Walker", "7 stay:Walker",
                          "8 stay:Walker", "9 exit:Walker"}));
  // This log is read once, after the whole walk, so it also shows that the exit was not repeated
  // in the steps after 9.
  EXPECT_EQ(count(walker_log->take(), "exit:Zone"), 1);
}

TEST_F(Triggers, RemovingEitherSideSendsAnExitToTheOtherAtOnce) {
  Events journal;
  TriggerLog* zone = log_on(trigger_zone("Zone", {0, 0, 0}, 2.0f));
  zone->journal = &journal;
  eng::Object* crate = box("Crate", {0.5f, 0, 0});
  log_on(crate)->journal = &journal;
  steps(2);
  // Drops the enters and stays of the two steps, leaving only what the removal causes.
  journal.clear();

  engine.remove(crate);
  engine.step_frame(0.001f);  // a frame without a fixed step: the removal alone
  EXPECT_EQ(journal, (Events{"Zone exit:Crate"})) << "the crate itself, on its way out, hears nothing";
  steps(3);
  // Still one entry: later steps must not send the exit again for a pair that is already gone.
  EXPECT_EQ(journal.size(), 1u);
  EXPECT_EQ(world->collider_count(), 1u);

  eng::Object* guard = box("Guard", {0, 0, 0.5f});
  log_on(guard)->journal = &journal;
  steps(1);
  journal.clear();
  // Now the trigger side goes and the solid box is the one told. The zone's log is destroyed with
  // its object, so the journal is what remains to read.
  engine.remove(&zone->object());
  engine.step_frame(0.001f);
  EXPECT_EQ(journal, (Events{"Guard exit:Zone"}));
  steps(2);
  EXPECT_EQ(journal.size(), 1u);
}

TEST_F(Triggers, ThingsRemovedTogetherHearNothingFromEachOther) {
  Events journal;
  eng::Object* zone = trigger_zone("Zone", {0, 0, 0}, 2.0f);
  log_on(zone)->journal = &journal;
  eng::Object* crate = box("Crate", {0.5f, 0, 0});
  log_on(crate)->journal = &journal;
  eng::Object* guard = box("Guard", {-0.5f, 0, 0});
  log_on(guard)->journal = &journal;
  steps(1);
  journal.clear();
  // As at a scene unload: all in the same pass, except the guard.
  engine.remove(zone);
  // Zone and crate are both marked before the frame runs, so when the pair between them ends,
  // neither side is left to notify. Guard and crate are both solid and had no pair.
  engine.remove(crate);
  engine.step_frame(0.001f);
  EXPECT_EQ(journal, (Events{"Guard exit:Zone"}));
  EXPECT_EQ(world->collider_count(), 1u);
}

TEST_F(Triggers, PartsOfOneObjectTreeNeverPair) {
  // A bomb: a solid root box with its trigger zone as a child.
  eng::Object* bomb = box("Bomb", {0, 0, 0});
  TriggerLog* bomb_log = log_on(bomb);
  eng::Object* zone = engine.create_object("MineRadiusCollider", bomb);
  auto* zone_collider = zone->add<eng::SphereCollider>();
  zone_collider->set_radius(3.0f);
  zone_collider->set_trigger(true);
  TriggerLog* zone_log = log_on(zone);
  // A second collider on the zone's own object.
  zone->add<eng::BoxCollider>();
  // The root box and the zone's own box both lie well inside the radius of 3, so only the shared
  // tree keeps them from pairing.
  steps(3);
  EXPECT_TRUE(zone_log->take().empty());
  EXPECT_TRUE(bomb_log->take().empty());

  // An object from outside the tree pairs at once, which shows that the silence above did not come
  // from a zone that fails to work.
  box("Player", {2, 0, 0}, glm::vec3(1), 11);
  steps(1);
  EXPECT_EQ(zone_log->take(), (Events{"enter:Player", "stay:Player"}));
}

TEST_F(Triggers, TwoOverlappingTriggersMakeOnePair) {
  TriggerLog* a = log_on(trigger_zone("A", {0, 0, 0}, 1.0f));
  TriggerLog* b = log_on(trigger_zone("B", {1, 0, 0}, 1.0f));
  // The centres are 1 apart and the radii add up to 2, so they overlap. Each side hears one enter,
  // and one stay per step, although both are triggers.
  steps(2);
  EXPECT_EQ(a->take(), (Events{"enter:B", "stay:B", "stay:B"}));
  EXPECT_EQ(b->take(), (Events{"enter:A", "stay:A", "stay:A"}));
}

TEST_F(Triggers, AFallingBodyEntersAZoneBelow) {
  TriggerLog* zone = log_on(trigger_zone("Zone", {0, 0, 0}, 1.0f));
  eng::Object* ball = sphere("Ball", {0, 5, 0}, 0.25f);
  ball->add<eng::RigidBody>();
  // −1 means not entered yet and also keeps the loop going. If the ball never arrives, the loop
  // ends after 100 steps and the −1 fails the check below.
  int step_of_entry = -1;
  for (int i = 0; i < 100 && step_of_entry < 0; ++i) {
    steps(1);
    for (const std::string& e : zone->take())
      if (e == "enter:Ball") step_of_entry = i;
  }
  // Free fall of 3.75 units takes about 0.87 s, some 44 steps.
  EXPECT_NEAR(step_of_entry, 43, 2);
}

TEST_F(Triggers, NotificationsGoOnlyToLiveBehaviours) {
  TriggerLog* zone = log_on(trigger_zone("Zone", {0, 0, 0}, 2.0f));
  TriggerLog* second = log_on(&zone->object());
  box("Crate", {0, 0, 0});
  // Disabled before the first step, so the pair forms while this log isn't listening. The first
  // log on the same object still gets its enter and two stays.
  second->set_enabled(false);
  steps(2);
  EXPECT_EQ(zone->take().size(), 3u);
  EXPECT_TRUE(second->take().empty());
  second->set_enabled(true);
  steps(1);
  // Enabled in the middle of a pair, it gets the stay alone: the enter was sent earlier and is not
  // repeated for a late listener.
  EXPECT_EQ(second->take(), (Events{"stay:Crate"}));
}

}  // namespace
}  // namespace ptest
