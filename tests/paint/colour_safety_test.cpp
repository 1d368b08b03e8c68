// Paint colours that stay apart for colour-blind players: the colour science first (CIEDE2000
// against published pairs, the dichromat simulation on greys and on a known confusion), then
// the colour tables the scene tools write - the player's paint choices, and the enemies' and
// team-mates' hopper and paint colours - under normal vision, protanopia, deuteranopia and
// tritanopia.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "colour_vision.h"
#include "names/scene_names.h"

namespace {

using colour_vision::difference;
using colour_vision::Rgb;
using colour_vision::Vision;
using Json = nlohmann::json;

// Plainly another colour to every viewer.
constexpr double kApart = 20.0;

TEST(ColourVision, Ciede2000MatchesThePublishedPairs) {
  // Sharma, Wu and Dalal (2005), supplementary test data: pairs 1, 7, 17 to 20, 25 and 33.
  struct Case {
    colour_vision::Lab a, b;
    double difference;
  };
  const Case cases[] = {
      {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
      {{50.0, 0.0, 0.0}, {50.0, -1.0, 2.0}, 2.3669},
      {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
      {{50.0, 2.5, 0.0}, {61.0, -5.0, 29.0}, 22.8977},
      {{50.0, 2.5, 0.0}, {56.0, -27.0, -3.0}, 31.9030},
      {{50.0, 2.5, 0.0}, {58.0, 24.0, 15.0}, 19.4535},
      {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
      {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(colour_vision::ciede2000(c.a, c.b), c.difference, 1e-4) << c.a[0] << " " << c.a[1] << " " << c.a[2];
    EXPECT_NEAR(colour_vision::ciede2000(c.b, c.a), c.difference, 1e-4) << "the other way round";
  }
}

TEST(ColourVision, GreysStayAndRedGreenAndBlueYellowConfusionsShow) {
  for (double grey : {0.0, 0.2, 0.5, 0.8, 1.0})
    for (Vision v : colour_vision::kVisions) EXPECT_LT(difference({grey, grey, grey}, Rgb{grey, grey, grey}, v), 1e-9);
  for (double grey : {0.2, 0.5, 0.8})
    for (Vision v : colour_vision::kVisions) {
      const auto seen = colour_vision::seen_as({grey, grey, grey}, v);
      const auto plain = colour_vision::seen_as({grey, grey, grey}, Vision::normal);
      EXPECT_LT(colour_vision::ciede2000(seen, plain), 0.5) << grey << " under " << colour_vision::vision_name(v);
    }
  // The old hopper colours, yellow against green: far apart to most people, nearly one colour
  // to red-green colour-blind players, and still apart under tritanopia.
  struct Case {
    Vision vision;
    double difference;
  };
  const Rgb yellow{0.95, 0.8, 0.1}, green{0.2, 0.9, 0.4};
  for (const Case& c :
       {Case{Vision::normal, 32.5}, Case{Vision::protan, 5.5}, Case{Vision::deutan, 10.0}, Case{Vision::tritan, 49.1}})
    EXPECT_NEAR(difference(yellow, green, c.vision), c.difference, 0.05) << colour_vision::vision_name(c.vision);
  // Blue against a leaf green: tritanopia runs them together, the red-green deficiencies do not.
  const Rgb blue{0.2, 0.4, 0.9}, leaf{0.2, 0.6, 0.4};
  for (Vision v : {Vision::normal, Vision::protan, Vision::deutan})
    EXPECT_GT(difference(blue, leaf, v), 40.0) << colour_vision::vision_name(v);
  EXPECT_LT(difference(blue, leaf, Vision::tritan), 20.0);
}

// ---- the colour tables the scene tools write ----

Json read_json(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return Json::parse(text.str());
}

Rgb rgb_of(const Json& rgba) { return {rgba.at(0).get<double>(), rgba.at(1).get<double>(), rgba.at(2).get<double>()}; }

std::vector<std::filesystem::path> scene_files() {
  const std::filesystem::path scenes = std::filesystem::path(PAINTBALL_CONTENT_DIR) / "scenes";
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(scenes))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  return files;
}

// Calls `visit` with every component (a JSON object with a "type") anywhere under `j`, and
// the name of the object that holds it.
template <class Visit>
void each_component(const Json& j, const Visit& visit, const std::string& owner = {}) {
  if (j.is_object()) {
    const std::string holder = j.contains("components") && j.contains("name") ? j["name"].get<std::string>() : owner;
    if (j.contains("type") && j["type"].is_string()) visit(j, holder);
    for (const auto& [key, value] : j.items()) each_component(value, visit, holder);
  } else if (j.is_array()) {
    for (const Json& e : j) each_component(e, visit, owner);
  }
}

// Every pair of `colours` (named for the messages) at least kApart under every vision.
void expect_apart(const std::vector<std::pair<std::string, Rgb>>& colours, const std::string& where) {
  for (size_t i = 0; i < colours.size(); ++i)
    for (size_t j = i + 1; j < colours.size(); ++j)
      for (Vision v : colour_vision::kVisions) {
        const double d = difference(colours[i].second, colours[j].second, v);
        EXPECT_GE(d, kApart) << where << ": " << colours[i].first << " and " << colours[j].first << " are only " << d
                             << " apart under " << colour_vision::vision_name(v);
      }
}

TEST(PaintColours, EveryChoiceStandsApartForEveryVision) {
  // The paint tables (the menu's, the arenas' and the tutorial's tints, the painter's splats):
  // entry 0 is "no choice made", 1 to N the colour buttons.
  int tables = 0;
  for (const auto& file : scene_files())
    each_component(read_json(file), [&](const Json& c, const std::string& holder) {
      const std::string type = c["type"];
      if ((type != "PaintColor" && type != "Painter") || !c.contains("colors")) return;
      // The practice targets' table holds boards, each chosen to stand out under its paint
      // (scenes.paint_contrast holds them to that), not paint: alike boards are meant.
      if (holder.rfind("PaintedTarget", 0) == 0) return;
      ++tables;
      const Json& colours = c["colors"];
      ASSERT_GE(colours.size(), 3u) << file.filename() << ": a choice needs two buttons at least";
      std::vector<std::pair<std::string, Rgb>> buttons;
      for (size_t n = 1; n < colours.size(); ++n)
        buttons.emplace_back("colour " + std::to_string(n), rgb_of(colours[n]));
      expect_apart(buttons, file.filename().string() + " " + type);
    });
  EXPECT_GT(tables, 0) << "no paint tables found in the scenes";
}

TEST(HopperColours, EnemiesAndTeamMatesStandApartForEveryVision) {
  // Each fighter template: the colour of its hopper and of the paint it shoots.
  std::vector<std::pair<std::string, Rgb>> enemies, team;
  for (const auto& file : scene_files()) {
    const Json scene = read_json(file);
    if (!scene.contains("object")) continue;  // templates only
    const Json& root = scene["object"];
    const bool enemy = root.value("tag", "") == game::names::kEnemyTag;
    const std::string name = root.value("name", file.stem().string());
    auto& side = enemy ? enemies : team;
    each_component(root, [&](const Json& c, const std::string&) {
      if (c["type"] == "NpcAttack" && c.contains("paint_color"))
        side.emplace_back(name + " paint", rgb_of(c["paint_color"]));
    });
    // The hopper: a part named "Hopper" drawn in a plain colour material ("color:R,G,B,A").
    std::vector<const Json*> stack{&root};
    while (!stack.empty()) {
      const Json& o = *stack.back();
      stack.pop_back();
      if (o.value("name", "") == "Hopper")
        for (const Json& c : o.value("components", Json::array()))
          if (c.value("type", "") == "MeshRenderer" && c.value("material", "").rfind("color:", 0) == 0) {
            std::stringstream values(c["material"].get<std::string>().substr(6));
            Rgb rgb{};
            char comma = 0;
            values >> rgb[0] >> comma >> rgb[1] >> comma >> rgb[2];
            side.emplace_back(name + " hopper", rgb);
          }
      if (o.contains("children"))
        for (const Json& child : o["children"]) stack.push_back(&child);
    }
  }
  ASSERT_FALSE(enemies.empty()) << "no enemy templates with a hopper found";
  ASSERT_FALSE(team.empty()) << "no team-mate templates with a hopper found";
  for (const auto& e : enemies)
    for (const auto& t : team) expect_apart({e, t}, "enemy against team-mate");
}

}  // namespace
