// The class table and the one call by name: behaviours only, the first that has the method,
// a warning naming object and method when none has it, the argument rules, statics declared in
// the table, and tables that are refused when described.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/method_call.h"
#include "platform/engine/statics.h"

namespace {

// Every call that reached a method: "Class.method(arg)".
std::vector<std::string> g_calls;

class Plate : public eng::Component {  // not a behaviour: never answers a call by name
  ENG_CLASS(Plate, eng::Component)
 public:
  void Ping() { g_calls.push_back("Plate.Ping()"); }
};
ENG_DESCRIBE(Plate, b) { b.method(ENG_NAME(Ping)); }

class Front : public eng::Behaviour {
  ENG_CLASS(Front, eng::Behaviour)
 public:
  void Add(int n) { g_calls.push_back("Front.Add(" + std::to_string(n) + ")"); }
  void Say(const std::string& s) { g_calls.push_back("Front.Say(" + s + ")"); }
  void Flip(bool on) { g_calls.push_back(std::string("Front.Flip(") + (on ? "true" : "false") + ")"); }
  void Explode() { throw std::runtime_error("front blew up"); }
};
ENG_DESCRIBE(Front, b) {
  b.method(ENG_NAME(Add)).method(ENG_NAME(Say)).method(ENG_NAME(Flip)).method(ENG_NAME(Explode));
}

class Back : public eng::Behaviour {
  ENG_CLASS(Back, eng::Behaviour)
 public:
  void Ping() { g_calls.push_back("Back.Ping()"); }
  void Add(int n) { g_calls.push_back("Back.Add(" + std::to_string(n) + ")"); }
};
ENG_DESCRIBE(Back, b) { b.method(ENG_NAME(Ping)).method(ENG_NAME(Add)); }

struct CallCase {
  const char* method;
  std::optional<std::string_view> arg;
  const char* reached;  // the call recorded, or "" when refused
  const char* warning;  // a piece of the one warning line, or "" when none
};

TEST(CallByName, OneRuleForEveryCaller) {
  const CallCase cases[] = {
      {"Ping", std::nullopt, "Back.Ping()", ""},  // the plate comes first but is no behaviour
      {"Add", "7", "Front.Add(7)", ""},           // the first behaviour with the method
      {"Say", std::nullopt, "Front.Say()", ""},   // a text parameter without argument gets ""
      {"Say", "Play", "Front.Say(Play)", ""},
      {"Flip", "yes", "Front.Flip(true)", ""},
      {"Nope", std::nullopt, "", "no behaviour on \"Panel\" has a method \"Nope\""},
      {"Add", std::nullopt, "", "\"Panel\" Front.Add needs an argument (an integer)"},
      {"Add", "seven", "", "'seven' is not an integer"},
      {"Ping", "x", "", "Back.Ping takes no argument"},
      {"Flip", "maybe", "", "'maybe' is not true or false"},
      {"Explode", std::nullopt, "", "Front.Explode failed: front blew up"},
  };
  eng::Engine engine;
  eng::Object* panel = engine.create_object("Panel");
  panel->add<Plate>();
  panel->add<Front>();
  panel->add<Back>();
  for (const CallCase& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + std::string(c.arg.value_or("(none)")));
    g_calls.clear();
    const int warnings_before = eng::log().count("the caller: ");
    const std::string error = eng::call_by_name(*panel, c.method, c.arg, "the caller");
    EXPECT_EQ(g_calls,
              std::string(c.reached).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.reached});
    EXPECT_EQ(error.empty(), std::string(c.warning).empty()) << error;
    EXPECT_NE(error.find(c.warning), std::string::npos) << error;
    EXPECT_EQ(eng::log().count("the caller: "), warnings_before + (error.empty() ? 0 : 1))
        << "every refusal is one warning line after the caller";
  }
  EXPECT_EQ(eng::method_receiver(*panel, "Ping"), panel->get<Back>());
  EXPECT_EQ(eng::method_receiver(*panel, "Nope"), nullptr);
}

TEST(CallByName, OnOneBehaviourOnlyThatBehaviourIsAsked) {
  eng::Engine engine;
  eng::Object* panel = engine.create_object("Panel");
  auto* front = panel->add<Front>();
  panel->add<Back>();
  g_calls.clear();
  EXPECT_NE(eng::call_by_name(*front, "Ping"), "") << "Back has Ping, but the call was for Front";
  EXPECT_EQ(eng::call_by_name(*front, "Add", "2"), "");
  EXPECT_EQ(g_calls, std::vector<std::string>{"Front.Add(2)"});
}

// Statics live in the table; their launch default is what their initialiser gave them.
struct Match : eng::Behaviour {
  ENG_CLASS(Match, eng::Behaviour)
 public:
  static bool paused;
  static int32_t enemies;
  static std::string mode;
};
bool Match::paused = false;
int32_t Match::enemies = 8;
std::string Match::mode = "Classic";
ENG_DESCRIBE(Match, b) {
  b.static_field(ENG_NAME(paused)).static_field(ENG_NAME(enemies)).static_field(ENG_NAME(mode));
}

TEST(Statics, DeclaredInTheTableAndResetAtEveryLaunch) {
  eng::register_class<Match>();
  for (const char* name : {"Match.paused", "Match.enemies", "Match.mode"})
    EXPECT_TRUE(eng::statics().has(name)) << name;
  EXPECT_EQ(eng::statics().kind("Match.enemies"), "integer");
  {
    eng::Engine first;
    Match::paused = true;
    Match::enemies = 3;
    EXPECT_EQ(eng::statics().write("Match.mode", "ArcadeMode"), "");
    EXPECT_EQ(Match::mode, "ArcadeMode");
    EXPECT_EQ(eng::statics().read("Match.paused"), eng::Json(true));
    EXPECT_NE(eng::statics().write("Match.enemies", "many"), "");
    EXPECT_NE(eng::statics().write("Match.nothing", 1), "");
  }
  eng::Engine second;
  EXPECT_FALSE(Match::paused);
  EXPECT_EQ(Match::enemies, 8) << "the initialiser's value";
  EXPECT_EQ(Match::mode, "Classic");
}

// Tables that cannot stand are refused the first time the class is described.
struct TwoAdds : eng::Behaviour {
  ENG_CLASS(TwoAdds, eng::Behaviour)
 public:
  void Add(int) {}
  void Add2(int) {}
};
ENG_DESCRIBE(TwoAdds, b) { b.method("Add", &TwoAdds::Add).method("Add", &TwoAdds::Add2); }

struct TwoFields : eng::Behaviour {
  ENG_CLASS(TwoFields, eng::Behaviour)
 public:
  int a = 0;
  int b2 = 0;
};
ENG_DESCRIBE(TwoFields, b) { b.field("a", &TwoFields::a).field("a", &TwoFields::b2); }

TEST(ClassTable, TwoEntriesOfOneNameAreRefusedWhenDescribed) {
  try {
    (void)TwoAdds::static_class();
    ADD_FAILURE() << "two methods named Add were accepted";
  } catch (const eng::ClassDescriptionError& e) {
    EXPECT_STREQ(e.what(), "TwoAdds: two methods named \"Add\"");
  }
  EXPECT_THROW((void)TwoFields::static_class(), eng::ClassDescriptionError);
}

TEST(ClassTable, MemberNamesComeFromTheMembers) {
  const eng::ClassInfo& info = Front::static_class();
  std::vector<std::string> names;
  for (const eng::MethodInfo& m : info.own_methods()) names.push_back(m.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Add", "Say", "Flip", "Explode"}));
  EXPECT_EQ(info.method("Add")->arg, eng::ArgKind::Int);
  EXPECT_EQ(info.method("Say")->arg, eng::ArgKind::Text);
}

}  // namespace
