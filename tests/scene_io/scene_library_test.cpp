// Scene files: building scenes and templates from JSON, and refusing broken files with one
// line naming the file, the object path, the field and the fault.
#include <gtest/gtest.h>

#include "platform/engine/class_builder.h"
#include "platform/engine/log.h"
#include "platform/scene_io/scene_library.h"

namespace {

class Door : public eng::Behaviour {
  ENG_CLASS(Door, eng::Behaviour)
 public:
  float speed = 1;
  int32_t code = 0;
  std::string label;
  bool locked = false;
  glm::vec3 hinge{0};
  eng::Ref<eng::Object> key;
  eng::Ref<Door> twin;
  eng::Ref<eng::Object> spawn;
  std::vector<eng::Ref<eng::Object>> panels;
  bool created_seen = false;
  void on_create() override { created_seen = true; }
};
// A behaviour that finds the object "Frame" by name.
class Hinge : public eng::Behaviour {
  ENG_CLASS(Hinge, eng::Behaviour)
};
ENG_DESCRIBE(Hinge, b) { b.requires_object("Frame"); }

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
  void SetUp() override {
    eng::register_class<Door>();
    eng::register_class<Hinge>();
  }
  eng::SceneLibrary lib;
  const char* enemy_template = R"({"template": "Enemy", "object": {"name": "Enemy", "tag": "Flash", "layer": 13,
      "children": [{"name": "Gun"}],
      "components": [{"type": "Door", "key": "Enemy/Gun", "label": "grunt"}]}})";
};

TEST_F(SceneFiles, BuildsObjectsFieldsReferencesAndTemplates) {
  ASSERT_TRUE(lib.add_template_text("Enemy.json", enemy_template)) << lib.errors().front();
  ASSERT_TRUE(lib.add_scene_text("Arena.json", R"({"scene": "Arena", "objects": [
    {"name": "Hall", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2], "children": [
      {"name": "Door", "components": [{"type": "Door", "speed": 2.5, "code": 7, "label": "front",
        "locked": true, "hinge": [0, 1, 0], "key": "Hall/Key", "twin": "Back", "spawn": "template:Enemy",
        "panels": ["Hall", "Back"]}]},
      {"name": "Key", "active": false}]},
    {"name": "Back", "tag": "Exit", "components": [{"type": "Door", "enabled": false}]}
  ]})")) << lib.errors().front();

  eng::Engine engine;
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
  eng::Object* enemy = engine.copy(*door->spawn, {0, 0, 0}, glm::quat(1, 0, 0, 0));
  EXPECT_EQ(enemy->get<Door>()->key.get(), enemy->child("Gun"));
  EXPECT_EQ(engine.count_tagged("Flash"), 1);
}

// A template is placed by name: each copy has the template's tree, components and fields
// (references inside it remapped into the copy), under its own name and placement.
TEST_F(SceneFiles, TemplatesArePlacedByName) {
  ASSERT_TRUE(lib.add_template_text("Enemy.json", enemy_template)) << lib.errors().front();
  ASSERT_TRUE(lib.add_scene_text("Arena.json", R"({"scene": "Arena", "objects": [
    {"name": "Enemies", "children": [
      {"template": "Enemy", "name": "Enemy1", "position": [-8, 1, 10]},
      {"template": "Enemy", "name": "Enemy2", "position": [8, 1, 10], "active": false},
      {"template": "Enemy"}]},
    {"name": "Watch", "components": [{"type": "Door", "key": "Enemies/Enemy1/Gun"}]}
  ]})")) << lib.errors().front();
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
  EXPECT_EQ(engine.count_tagged("Flash"), 2);
}

struct BrokenCase {
  const char* what;
  const char* text;
  const char* message;  // the one line must contain this
};

class BrokenScene : public SceneFiles, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenScene, IsRefusedWithOneLineNamingFilePathAndField) {
  ASSERT_TRUE(lib.add_template_text("Enemy.json", enemy_template));
  EXPECT_FALSE(lib.add_scene_text("Broken.json", GetParam().text));
  ASSERT_EQ(lib.errors().size(), 1u);
  EXPECT_NE(lib.errors()[0].find(GetParam().message), std::string::npos) << lib.errors()[0];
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
        BrokenCase{"wrong type", R"({"scene":"B","objects":[{"name":"A","components":[{"type":"Door","speed":"fast"}]}]})",
                   "Broken.json: A: Door.speed: expected a number, found string"},
        BrokenCase{"int out of range", R"({"scene":"B","objects":[{"name":"A","components":[{"type":"Door","code":1.5}]}]})",
                   "Door.code: expected an integer"},
        BrokenCase{"missing reference", R"({"scene":"B","objects":[{"name":"A","components":[{"type":"Door","key":"A/Nothing"}]}]})",
                   "Broken.json: A: Door.key: no object \"A/Nothing\""},
        BrokenCase{"missing template", R"({"scene":"B","objects":[{"name":"A","components":[{"type":"Door","spawn":"template:Boss"}]}]})",
                   "Door.spawn: no template \"Boss\""},
        BrokenCase{"component without it", R"({"scene":"B","objects":[{"name":"A","components":[{"type":"Door","twin":"C"}]},{"name":"C"}]})",
                   "Door.twin: object 'C' has no Door"},
        BrokenCase{"bad list element", R"({"scene":"B","objects":[{"name":"A","components":[{"type":"Door","panels":["A",3]}]}]})",
                   "Door.panels: element 1: expected an object path"},
        BrokenCase{"unknown object key", R"({"scene":"B","objects":[{"name":"A","colour":1}]})",
                   "Broken.json: A: colour: unknown key"},
        BrokenCase{"bad position", R"({"scene":"B","objects":[{"name":"A","position":[1,2]}]})",
                   "Broken.json: A: position: expected an array of 3 numbers"},
        BrokenCase{"required object missing", R"({"scene":"B","objects":[{"name":"A","components":[{"type":"Hinge"}]},{"name":"Frames"}]})",
                   "Broken.json: A: Hinge: needs an object named \"Frame\" in the scene"},
        BrokenCase{"no name", R"({"scene":"B","objects":[{"tag":"x"}]})", "name: missing or not a string"},
        BrokenCase{"unknown placed template", R"({"scene":"B","objects":[{"template":"Boss","name":"A"}]})",
                   "Broken.json: (root): template: no template \"Boss\""},
        BrokenCase{"placed template with components", R"({"scene":"B","objects":[{"template":"Enemy","name":"A",
                   "components":[{"type":"Door"}]}]})",
                   "Broken.json: A: components: not set on a placed template"}),
    [](const auto& info) {
      std::string n = info.param.what;
      for (char& c : n)
        if (c == ' ') c = '_';
      return n;
    });

TEST_F(SceneFiles, LoadingAFolderReportsEveryBrokenFile) {
  const auto dir = std::filesystem::temp_directory_path() / ("scene_io_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "scenes" / "templates");
  auto write = [&](const char* name, const char* text) {
    std::FILE* f = std::fopen((dir / "scenes" / name).c_str(), "w");
    std::fputs(text, f);
    std::fclose(f);
  };
  write("Good.json", R"({"scene":"Good","objects":[{"name":"A"}]})");
  write("templates/Enemy.json", enemy_template);
  EXPECT_TRUE(lib.load(dir));
  EXPECT_EQ(lib.scene_names(), std::vector<std::string>{"Good"});
  write("Bad.json", R"({"scene":"Bad","objects":[{"name":"A","components":[{"type":"Missing"}]}]})");
  EXPECT_FALSE(lib.load(dir));
  ASSERT_EQ(lib.errors().size(), 1u);
  EXPECT_NE(lib.errors()[0].find("Bad.json: A: Missing: unknown component type"), std::string::npos);
  std::filesystem::remove_all(dir);
}

}  // namespace
