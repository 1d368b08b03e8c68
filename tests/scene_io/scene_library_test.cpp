// Scene files: building scenes and templates from JSON, and refusing broken files with one
// line naming the file, the object path, the field and the fault.
#include <gtest/gtest.h>

#include "platform/engine/class_builder.h"
#include "platform/engine/log.h"
#include "platform/scene_io/scene_library.h"

namespace {

// Carries one field of each kind these tests load: numbers, text, a switch, a vector, references
// to an object, a component and a template, and a list of references.
class Door : public eng::Behaviour {
  ENG_CLASS(Door, eng::Behaviour)
 public:
  float speed = 1;
  int32_t code = 0;
  std::string label;
  bool locked = false;
  glm::vec3 hinge{0};
  eng::Ref<eng::Object> key;
  // The JSON gives an object's path here too, and the loader takes the Door on that object. An
  // object without a Door is refused.
  eng::Ref<Door> twin;
  eng::Ref<eng::Object> spawn;
  std::vector<eng::Ref<eng::Object>> panels;
  // Left out of the field description below, so only on_create sets it and a true value proves the
  // create step ran.
  bool created_seen = false;
  void on_create() override { created_seen = true; }
};
// A behaviour that finds the object "Frame" by name.
class Hinge : public eng::Behaviour {
  ENG_CLASS(Hinge, eng::Behaviour)
};
// The name has to match exactly: the broken case with an object called "Frames" is still refused.
ENG_DESCRIBE(Hinge, b) { b.requires_object("Frame"); }

// The names listed here are the keys a component accepts in JSON. A new member of Door must be
// added here before a scene can set it; until then its key is reported as an unknown field.
ENG_DESCRIBE(Door, b) {
  b.field(ENG_NAME(speed))
      .field(ENG_NAME(code))
      .field(ENG_NAME(label))
      .field(ENG_NAME(locked))
      .field(ENG_NAME(hinge))
      .field(ENG_NAME(key))
      .field(ENG_NAME(twin))
      .field(ENG_NAME(spawn))
      .field(ENG_NAME(panels));
}

struct SceneFiles : ::testing::Test {
  // Runs before every test in the same process, so register_class has to accept a class that is
  // already registered.
  void SetUp() override {
    eng::register_class<Door>();
    eng::register_class<Hinge>();
  }
  // Each test gets a new library, so the error counts below hold only what that test caused.
  eng::SceneLibrary lib;
  // The key is a path from the template's own root, "Enemy/Gun". Each copy must turn it into a
  // reference to its own Gun.
  const char* enemy_template = R"({"template": "Enemy", "object": {"name": "Enemy", "tag": "Flash", "layer": 13,
      "children": [{"name": "Gun"}],
      "components": [{"type": "Door", "key": "Enemy/Gun", "label": "grunt"}]}})";
};

TEST_F(SceneFiles, BuildsObjectsFieldsReferencesAndTemplates) {
  // The template goes in before the scene because "template:Enemy" is looked up while the scene is
  // added; an unknown name makes add_scene_text fail.
  ASSERT_TRUE(lib.add_template_text("Enemy.json", enemy_template)) << lib.errors().front();
  // The Door names "Back" as its twin before that object appears in the list, so references can be
  // resolved only once the scene's objects are known. The key is inactive, which must not stop its
  // path from resolving.
  ASSERT_TRUE(lib.add_scene_text("Arena.json", R"({"scene": "Arena", "objects": [
    {"name": "Hall", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2], "children": [
      {"name": "Door", "components": [{"type": "Door", "speed": 2.5, "code": 7, "label": "front",
        "locked": true, "hinge": [0, 1, 0], "key": "Hall/Key", "twin": "Back", "spawn": "template:Enemy",
        "panels": ["Hall", "Back"]}]},
      {"name": "Key", "active": false}]},
    {"name": "Back", "tag": "Exit", "components": [{"type": "Door", "enabled": false}]}
  ]})"))
      << lib.errors().front();

  eng::Engine engine;
  // The engine is handed a pointer to the fixture's library. The engine is local to the test, so
  // it is destroyed before the library it reads from.
  engine.set_scene_source(&lib);
  ASSERT_TRUE(engine.load_scene_now("Arena"));
  EXPECT_EQ(engine.scene_name(), "Arena");
  eng::Object* hall = engine.find("Hall");
  ASSERT_NE(hall, nullptr);
  EXPECT_EQ(hall->transform().local_scale(), glm::vec3(2));
  Door* door = hall->descendant("Door")->get<Door>();
  ASSERT_NE(door, nullptr);
  EXPECT_FLOAT_EQ(door->speed, 2.5f);
  EXPECT_EQ(door->code, 7);
  EXPECT_EQ(door->label, "front");
  EXPECT_TRUE(door->locked);
  EXPECT_EQ(door->key.get(), hall->child("Key"));
  EXPECT_FALSE(door->key->active_self());
  Door* back = engine.find_tagged("Exit")->get<Door>();
  EXPECT_EQ(door->twin.get(), back);
  EXPECT_FALSE(back->enabled());
  ASSERT_EQ(door->panels.size(), 2u);
  EXPECT_TRUE(door->created_seen) << "the scene's behaviours ran their create step";

  ASSERT_TRUE(door->spawn);
  EXPECT_TRUE(door->spawn->is_template());
  // The copy's key must be the copy's own child; a reference carried over unchanged would still
  // point at the Gun inside the template.
  eng::Object* enemy = engine.copy(*door->spawn, {0, 0, 0}, glm::quat(1, 0, 0, 0));
  EXPECT_EQ(enemy->get<Door>()->key.get(), enemy->child("Gun"));
  // The template carries the tag "Flash" as well, but only the copy in the scene is counted.
  EXPECT_EQ(engine.count_tagged("Flash"), 1);
}

// A template is placed by name: each copy has the template's tree, components and fields
// (references inside it remapped into the copy), under its own name and placement.
TEST_F(SceneFiles, TemplatesArePlacedByName) {
  ASSERT_TRUE(lib.add_template_text("Enemy.json", enemy_template)) << lib.errors().front();
  // The three placements cover a plain copy, one that overrides the active flag, and one without a
  // name. Watch then refers to an object inside the first copy, so placed templates must be
  // expanded before paths are resolved.
  ASSERT_TRUE(lib.add_scene_text("Arena.json", R"({"scene": "Arena", "objects": [
    {"name": "Enemies", "children": [
      {"template": "Enemy", "name": "Enemy1", "position": [-8, 1, 10]},
      {"template": "Enemy", "name": "Enemy2", "position": [8, 1, 10], "active": false},
      {"template": "Enemy"}]},
    {"name": "Watch", "components": [{"type": "Door", "key": "Enemies/Enemy1/Gun"}]}
  ]})"))
      << lib.errors().front();
  eng::Engine engine;
  engine.set_scene_source(&lib);
  ASSERT_TRUE(engine.load_scene_now("Arena"));
  eng::Object* enemies = engine.find("Enemies");
  ASSERT_EQ(enemies->children().size(), 3u);
  eng::Object* first = enemies->child("Enemy1");
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->is_template());
  EXPECT_EQ(first->tag(), "Flash");
  EXPECT_EQ(first->layer(), 13);
  EXPECT_EQ(first->transform().local_position(), glm::vec3(-8, 1, 10));
  ASSERT_NE(first->get<Door>(), nullptr);
  EXPECT_EQ(first->get<Door>()->label, "grunt") << "the template's fields come along";
  EXPECT_EQ(first->get<Door>()->key.get(), first->child("Gun")) << "references inside point into the copy";
  EXPECT_TRUE(first->get<Door>()->created_seen);
  EXPECT_FALSE(enemies->child("Enemy2")->active_self());
  EXPECT_NE(enemies->child("Enemy"), nullptr) << "without a name the copy takes the template's";
  EXPECT_EQ(engine.find("Watch")->get<Door>()->key.get(), first->child("Gun"));
  // Three copies carry the tag but Enemy2 is inactive, so two are counted. The template is not
  // counted either.
  EXPECT_EQ(engine.count_tagged("Flash"), 2);
}

struct BrokenCase {
  const char* what;
  const char* text;
  const char* message;  // the one line must contain this
};

// Joins the fixture's library and registered classes with one table row per test, so each fault is
// reported as a test of its own.
class BrokenScene : public SceneFiles, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenScene, IsRefusedWithOneLineNamingFilePathAndField) {
  // Enemy must be known so that the case placing it with components fails for the components and
  // not for a missing template. The cases that name "Boss" rely on it being absent.
  ASSERT_TRUE(lib.add_template_text("Enemy.json", enemy_template));
  EXPECT_FALSE(lib.add_scene_text("Broken.json", GetParam().text));
  // Exactly one line is expected, so a fault must not set off follow-up errors.
  ASSERT_EQ(lib.errors().size(), 1u);
  EXPECT_NE(lib.errors()[0].find(GetParam().message), std::string::npos) << lib.errors()[0];
  // rfind with start position 0 can match only at the beginning, which makes this a prefix check.
  EXPECT_EQ(lib.errors()[0].rfind("Broken.json", 0), 0u) << lib.errors()[0];
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenScene,
    ::testing::Values(
        BrokenCase{"malformed", "{\"scene\": \"B\",\n \"objects\": [\n  {\"name\": \"A\",}\n]}",
                   "Broken.json:3:16: malformed JSON"},
        BrokenCase{"unknown type", R"({"scene":"B","objects":[{"name":"A","children":[{"name":"C",
                   "components":[{"type":"Nope"}]}]}]})",
                   "Broken.json: A/C: Nope: unknown component type"},
        BrokenCase{"unknown field", R"({"scene":"B","objects":[{"name":"A","components":[{"type":"Door","sped":1}]}]})",
                   "Broken.json: A: Door.sped: unknown field"},
        BrokenCase{"wrong type",
                   R"({"scene":"B","objects":[{"name":"A","components":[{"type":"Door","speed":"fast"}]}]})",
                   "Broken.json: A: Door.speed: expected a number, found string"},
        BrokenCase{"int out of range",
                   R"({"scene":"B","objects":[{"name":"A","components":[{"type":"Door","code":1.5}]}]})",
                   "Door.code: expected an integer"},
        BrokenCase{"missing reference",
                   R"({"scene":"B","objects":[{"name":"A","components":[{"type":"Door","key":"A/Nothing"}]}]})",
                   "Broken.json: A: Door.key: no object \"A/Nothing\""},
        BrokenCase{"missing template",
                   R"({"scene":"B","objects":[{"name":"A","components":[{"type":"Door","spawn":"template:Boss"}]}]})",
                   "Door.spawn: no template \"Boss\""},
        BrokenCase{"component without it",
                   R"({"scene":"B","objects":[{"name":"A","components":[{"type":"Door","twin":"C"}]},{"name":"C"}]})",
                   "Door.twin: object 'C' has no Door"},
        BrokenCase{"bad list element",
                   R"({"scene":"B","objects":[{"name":"A","components":[{"type":"Door","panels":["A",3]}]}]})",
                   "Door.panels: element 1: expected an object path"},
        BrokenCase{"unknown object key", R"({"scene":"B","objects":[{"name":"A","colour":1}]})",
                   "Broken.json: A: colour: unknown key"},
        BrokenCase{"bad position", R"({"scene":"B","objects":[{"name":"A","position":[1,2]}]})",
                   "Broken.json: A: position: expected an array of 3 numbers"},
        BrokenCase{"required object missing",
                   R"({"scene":"B","objects":[{"name":"A","components":[{"type":"Hinge"}]},{"name":"Frames"}]})",
                   "Broken.json: A: Hinge: needs an object named \"Frame\" in the scene"},
        BrokenCase{"no name", R"({"scene":"B","objects":[{"tag":"x"}]})", "name: missing or not a string"},
        BrokenCase{"unknown placed template", R"({"scene":"B","objects":[{"template":"Boss","name":"A"}]})",
                   "Broken.json: (root): template: no template \"Boss\""},
        BrokenCase{"placed template with components", R"({"scene":"B","objects":[{"template":"Enemy","name":"A",
                   "components":[{"type":"Door"}]}]})",
                   "Broken.json: A: components: not set on a placed template"},
        // Numbers beyond what the field's type holds are refused, never wrapped or turned
        // into infinity.
        BrokenCase{"number beyond double",
                   "{\"scene\":\"B\",\"objects\":[{\"name\":\"A\",\n\"position\":[1e400,0,0]}]}",
                   "Broken.json:2:17: malformed JSON: number beyond the range of a double: 1e400"},
        BrokenCase{"field beyond double",
                   R"({"scene":"B","objects":[{"name":"A","components":[{"type":"Door","speed":-2e308}]}]})",
                   "Broken.json:1:79: malformed JSON: number beyond the range of a double: -2e308"},
        BrokenCase{"layer beyond 32 bits", R"({"scene":"B","objects":[{"name":"A","layer":4294967296}]})",
                   "Broken.json: A: layer: expected an integer from 0 to 31, found 4294967296"},
        BrokenCase{"layer beyond 64 bits", R"({"scene":"B","objects":[{"name":"A","layer":18446744073709551615}]})",
                   "Broken.json: A: layer: expected an integer from 0 to 31"},
        BrokenCase{"float field beyond float",
                   R"({"scene":"B","objects":[{"name":"A","components":[{"type":"Door","speed":1e39}]}]})",
                   "Broken.json: A: Door.speed: number out of range for a float (at most 3.4e38): 1e+39"},
        BrokenCase{"vector field beyond float",
                   R"({"scene":"B","objects":[{"name":"A","components":[{"type":"Door","hinge":[0,-1e39,0]}]}]})",
                   "Broken.json: A: Door.hinge: element 1: number out of range for a float"},
        BrokenCase{"position beyond float", R"({"scene":"B","objects":[{"name":"A","scale":[1,1,3.5e38]}]})",
                   "Broken.json: A: scale: element 2: number out of range for a float"},
        BrokenCase{
            "integer field beyond 64 bits",
            R"({"scene":"B","objects":[{"name":"A","components":[{"type":"Door","code":18446744073709551615}]}]})",
            "Broken.json: A: Door.code: integer out of 32-bit range"}),
    [](const auto& test_case) {
      // GoogleTest accepts only letters, digits and underscores in a parameterised test's name, so
      // spaces are replaced. The names must also be unique, so two rows may not share the same
      // text in what.
      std::string n = test_case.param.what;
      for (char& c : n)
        if (c == ' ') c = '_';
      return n;
    });

// Repeats open and close the same number of times around inner: "[", "1", "]" with 2 levels gives
// [[1]]. With 0 levels only inner is left.
std::string nested(const std::string& open, const std::string& inner, const std::string& close, int levels) {
  std::string out;
  for (int i = 0; i < levels; ++i) out += open;
  out += inner;
  for (int i = 0; i < levels; ++i) out += close;
  return out;
}

// Content that would overflow the stack or flood a message gets one short line instead.
TEST_F(SceneFiles, DeepOrHugeContentIsRefusedWithOneShortLine) {
  // 1 << 20 is 1,048,576 bytes.
  const std::string huge(1 << 20, 'x');
  // The texts are put together at run time, so the rows own strings instead of pointing at
  // literals. In the megabyte token, 44 characters come before the filler and 1,048,576 belong to
  // it, which puts the control byte at column 1,048,621. In the megabyte number, a 1 and 400,000
  // zeros make the 400,001 bytes reported.
  const struct {
    const char* what;
    std::string text;
    std::string message;
  } cases[] = {
      {"children 20000 deep",
       R"({"scene":"B","objects":[)" + nested(R"({"name":"A","children":[)", R"({"name":"Z"})", "]}", 20000) + "]}",
       "Broken.json:1:"},
      {"position 70000 deep",
       R"({"scene":"B","objects":[{"name":"A","position":)" + nested("[", "1", "]", 70000) + "}]}",
       "malformed JSON: nested deeper than 256 levels"},
      {"a megabyte token", R"({"scene":"B","objects":[{"name":"A","tag":"a)" + huge + "\x01\"}]}",
       "Broken.json:1:1048621: malformed JSON: syntax error while parsing value - invalid string: control character "
       "U+0001 (SOH) must be escaped to \\u0001; last read: '\"axxxxxxxxxxxxxxxxxxxxxxxxxxxxxx... ("},
      {"a megabyte number",
       R"({"scene":"B","objects":[{"name":"A","position":[1)" + std::string(400000, '0') + ",0,0]}]}",
       "number beyond the range of a double: 10000000000000000000000000000000... (400001 bytes)"},
      {"a megabyte name", R"({"scene":"B","objects":[{"name":")" + huge + R"(","colour":1}]})",
       "bytes): colour: unknown key"},
      {"a megabyte value", R"({"scene":"B","objects":[{"name":"A","position":[")" + huge + R"(",1,2]}]})",
       "A: position: expected an array of 3 numbers, found [\"xxxx"},
      {"a long array",
       R"({"scene":"B","objects":[{"name":"A","position":[)" + nested("", "", "", 0) +
           [] {
             // Gives 100,001 elements where 3 are expected, so the message has to cut the value
             // short instead of printing the whole list.
             std::string list = "0";
             for (int i = 0; i < 100000; ++i) list += ",0";
             return list;
           }() +
           "]}]}",
       "A: position: expected an array of 3 numbers, found [0,0,0,0,0"},
      {"control bytes in a name", std::string(R"({"scene":"B","objects":[{"name":"A\u0000\u001b[2J","colour":1}]})"),
       "Broken.json: A\\x00\\x1B[2J: colour: unknown key"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case uses a new library instead of the fixture's, so the count of one error is not
    // disturbed by the cases before it.
    eng::SceneLibrary library;
    EXPECT_FALSE(library.add_scene_text("Broken.json", c.text));
    ASSERT_EQ(library.errors().size(), 1u);
    const std::string& line = library.errors()[0];
    // The printed line is cut to 400 characters because, when this check fails, the message may
    // itself be huge.
    EXPECT_NE(line.find(c.message), std::string::npos) << line.substr(0, 400);
    EXPECT_LT(line.size(), 600u) << line.substr(0, 400);
    // Newline is below 0x20 too, so this also proves the message is a single line. The cast to
    // unsigned char keeps bytes from 0x80 up from counting as negative where char is signed.
    for (char ch : line)
      ASSERT_GE(static_cast<unsigned char>(ch), 0x20u) << "a control byte in: " << line.substr(0, 400);
  }
}

TEST_F(SceneFiles, NestingUpToTheLimitIsAccepted) {
  // 120 levels of children: 240 levels of JSON, under the limit of 256.
  const std::string text =
      R"({"scene":"Deep","objects":[)" + nested(R"({"name":"A","children":[)", R"({"name":"Z"})", "]}", 120) + "]}";
  // Each level of children opens one object and one array. The outer object, its objects array and
  // the innermost object add three more, which makes 243 levels, still within the limit.
  ASSERT_TRUE(lib.add_scene_text("Deep.json", text)) << lib.errors().front();
  eng::Engine engine;
  engine.set_scene_source(&lib);
  ASSERT_TRUE(engine.load_scene_now("Deep"));
  // Builds the names of all 120 nested objects: the first "A" and 119 more.
  std::string path = "A";
  for (int i = 1; i < 120; ++i) path += "/A";
  ASSERT_NE(engine.find("A"), nullptr);
  // descendant takes a path below the object it is called on, so substr(2) drops the leading "A/"
  // that find has already matched.
  EXPECT_NE(engine.find("A")->descendant(path.substr(2) + "/Z"), nullptr);
}

TEST_F(SceneFiles, LoadingAFolderReportsEveryBrokenFile) {
  // The process id in the folder's name keeps test runs going on at the same time out of each
  // other's files.
  const auto dir = std::filesystem::temp_directory_path() / ("scene_io_test_" + std::to_string(::getpid()));
  // Creates the parent folders as well. The writer below needs them, since fopen does not create
  // folders.
  std::filesystem::create_directories(dir / "scenes" / "templates");
  // The file is closed before the lambda returns, so its text is on disk when load reads the
  // folder.
  auto write = [&](const char* name, const char* text) {
    std::FILE* f = std::fopen((dir / "scenes" / name).c_str(), "w");
    std::fputs(text, f);
    std::fclose(f);
  };
  write("Good.json", R"({"scene":"Good","objects":[{"name":"A"}]})");
  write("templates/Enemy.json", enemy_template);
  EXPECT_TRUE(lib.load(dir));
  // The template was loaded from the subfolder but is not listed among the scenes.
  EXPECT_EQ(lib.scene_names(), std::vector<std::string>{"Good"});
  // The second load goes through the same library and reads Good.json and the template again. One
  // error in total shows that meeting them twice is not a fault, and that only the new file is
  // reported.
  write("Bad.json", R"({"scene":"Bad","objects":[{"name":"A","components":[{"type":"Missing"}]}]})");
  EXPECT_FALSE(lib.load(dir));
  ASSERT_EQ(lib.errors().size(), 1u);
  EXPECT_NE(lib.errors()[0].find("Bad.json: A: Missing: unknown component type"), std::string::npos);
  std::filesystem::remove_all(dir);
}

}  // namespace
