// Input latching: edges felt once per frame, quick changes between frames spread over the
// following frames, the wheel for one frame, the back key, and every finger with its phase.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/input/input.h"
#include "platform/input/input_module.h"

namespace {

using eng::Key;

// What a key looked like in one frame.
struct Seen {
  // down and up are edges, true in the frame of the change; held is the state during the frame.
  bool down, held, up;
  bool operator==(const Seen&) const = default;
};
// Lets gtest print both sides of a failed comparison as named flags.
std::ostream& operator<<(std::ostream& os, const Seen& s) {
  return os << "{down " << s.down << ", held " << s.held << ", up " << s.up << "}";
}

// Notes, from its start step on, what key G looks like in each of its frame steps.
class KeyWatcher : public eng::Behaviour {
  ENG_CLASS(KeyWatcher, eng::Behaviour)
 public:
  std::vector<Seen> seen;
  void on_start() override { note(); }
  void on_frame() override { note(); }

 private:
  // Reads the input from the engine at the moment of the step, so each entry is what a behaviour
  // sees there. The first frame gives two entries, one from on_start and one from on_frame.
  void note() {
    const auto& in = engine().require<eng::Input>();
    seen.push_back({in.key_down(Key::G), in.key_held(Key::G), in.key_up(Key::G)});
  }
};
ENG_DESCRIBE(KeyWatcher, b) {}

// Each test gets an engine of its own with the input installed. The log is reached through a free
// function and outlives the fixture, so it is cleared here; otherwise the count() checks would
// include lines of earlier tests.
class InputFrames : public ::testing::Test {
 protected:
  InputFrames() {
    eng::log().set_echo(false);
    eng::log().clear();
    eng::install_input(engine);
    input = engine.service<eng::Input>();
  }
  // Steps first and reads afterwards, so the result is the state latched for the frame just run.
  // Changes fed before the call show in it.
  Seen frame(Key key = Key::G) {
    engine.step_frame(1.0f / 60);
    return {input->key_down(key), input->key_held(key), input->key_up(key)};
  }
  eng::Engine engine;
  eng::Input* input = nullptr;
};

constexpr Seen kNothing{false, false, false};
// The frame of the press already counts as held, while the frame of the release no longer does.
constexpr Seen kWentDown{true, true, false};
constexpr Seen kHeld{false, true, false};
constexpr Seen kWentUp{false, false, true};

TEST_F(InputFrames, DownHeldUpAcrossFrames) {
  input->set_key(Key::G, true);
  EXPECT_EQ((Seen{input->key_down(Key::G), input->key_held(Key::G), false}), kNothing)
      << "nothing is felt before the next frame begins";
  EXPECT_EQ(frame(), kWentDown);
  EXPECT_EQ(frame(), kHeld);
  input->set_key(Key::G, true);  // a repeat of the same state adds no edge
  EXPECT_EQ(frame(), kHeld);
  input->set_key(Key::G, false);
  EXPECT_EQ(frame(), kWentUp);
  EXPECT_EQ(frame(), kNothing);
  EXPECT_EQ(frame(Key::H), kNothing) << "other keys are untouched";
}

// At most one change of a key is latched per frame and the rest wait their turn, so no edge is
// lost however fast the key changes.
TEST_F(InputFrames, QuickChangesBetweenFramesAreSpreadOverTheNextFrames) {
  input->set_key(Key::G, true);
  input->set_key(Key::G, false);
  EXPECT_EQ(frame(), kWentDown) << "a tap between two frames is down for one frame";
  EXPECT_EQ(frame(), kWentUp);
  EXPECT_EQ(frame(), kNothing);

  // Three changes take three frames: down, up, down. The last leaves the key down, so the fourth
  // frame shows it held with no new edge.
  input->set_key(Key::G, true);
  input->set_key(Key::G, false);
  input->set_key(Key::G, true);
  EXPECT_EQ(frame(), kWentDown);
  EXPECT_EQ(frame(), kWentUp);
  EXPECT_EQ(frame(), kWentDown);
  EXPECT_EQ(frame(), kHeld);
}

TEST_F(InputFrames, BehavioursSeeTheEdgeInTheFrameItIsLatched) {
  auto* watcher = engine.create_object("Watcher")->add<KeyWatcher>();
  input->set_key(Key::G, true);
  input->set_key(Key::G, false);
  frame();
  frame();
  frame();
  // Four entries for three frames: the first two both come from the first frame, then one for the
  // up frame and one for the idle frame.
  EXPECT_EQ(watcher->seen, (std::vector<Seen>{kWentDown, kWentDown, kWentUp, kNothing}))
      << "start and frame steps of the first frame both see the down edge";
}

TEST_F(InputFrames, MouseButtonsAndPositionLatchAtTheFrameStart) {
  input->set_mouse_position({100, 50});
  input->set_mouse_button(1, true);
  // Still the starting position, since a new one takes effect only when a frame begins.
  EXPECT_EQ(input->mouse_position(), glm::vec2(0, 0));
  frame();
  EXPECT_EQ(input->mouse_position(), glm::vec2(100, 50));
  EXPECT_TRUE(input->mouse_down(1) && input->mouse_held(1));
  EXPECT_FALSE(input->mouse_held(0) || input->mouse_held(2));
  input->set_mouse_button(1, false);
  frame();
  EXPECT_TRUE(input->mouse_up(1));
  EXPECT_FALSE(input->mouse_held(1));

  // Buttons outside 0 to 2 are refused with one log line each, which makes the count 2. Asking
  // about them afterwards answers false.
  input->set_mouse_button(3, true);
  input->set_mouse_button(-1, true);
  EXPECT_EQ(eng::log().count("mouse button"), 2);
  frame();
  EXPECT_FALSE(input->mouse_down(3) || input->mouse_held(-1));
}

// Amounts added between two frames are summed, 1.0 + 0.5 = 1.5, and the next frame starts again
// from zero. The sign is kept.
TEST_F(InputFrames, WheelDeltaSumsAndLastsOneFrame) {
  input->add_wheel(1.0f);
  input->add_wheel(0.5f);
  frame();
  EXPECT_FLOAT_EQ(input->wheel_delta(), 1.5f);
  frame();
  EXPECT_FLOAT_EQ(input->wheel_delta(), 0.0f);
  input->add_wheel(-2.0f);
  frame();
  EXPECT_FLOAT_EQ(input->wheel_delta(), -2.0f);
}

TEST_F(InputFrames, BackPressedFromEscapeOrTheBackKeyOnTheirDownFrameOnly) {
  const struct {
    Key key;
    bool counts;
  } cases[] = {{Key::Escape, true}, {Key::Back, true}, {Key::Return, false}, {Key::B, false}};
  for (const auto& c : cases) {
    input->set_key(c.key, true);
    frame();
    EXPECT_EQ(input->back_pressed(), c.counts) << eng::key_name(c.key);
    frame();
    EXPECT_FALSE(input->back_pressed()) << eng::key_name(c.key) << " held is no new press";
    // Released and stepped once more, so the next key starts with nothing held from this one.
    input->set_key(c.key, false);
    frame();
  }
}

TEST_F(InputFrames, ScreenSizeDefaultsAndRefusesEmptySizes) {
  EXPECT_EQ(input->screen_width(), 1280);
  EXPECT_EQ(input->screen_height(), 720);
  input->set_screen_size(1920, 1080);
  EXPECT_EQ(input->screen_width(), 1920);
  // One empty side refuses the whole size: both values stay as the last accepted call left them.
  input->set_screen_size(0, 1080);
  EXPECT_EQ(input->screen_width(), 1920);
  EXPECT_EQ(input->screen_height(), 1080);
  EXPECT_EQ(eng::log().count("screen size 0x1080 refused"), 1);
}

// One finger's phases frame by frame, as "id:phase@x,y" for each finger listed.
std::string fingers_now(const eng::Input& in) {
  std::string out;
  for (const eng::Finger& f : in.fingers()) {
    // A space goes between fingers only, so no fingers at all gives an empty string.
    if (!out.empty()) out += " ";
    out += std::to_string(f.id) + ":" + eng::touch_phase_name(f.phase) + "@" + std::to_string(int(f.position.x)) + "," +
           std::to_string(int(f.position.y));
  }
  return out;
}

TEST_F(InputFrames, EveryFingerIsHeldApartWithItsPhaseEachFrame) {
  using Feed = std::function<void(eng::Input&)>;
  struct Step {
    Feed feed;
    const char* seen;  // the fingers in the frame that follows the feed
  };
  // The rows run in order on one input, each starting from the fingers the row before left down,
  // so they can't be reordered or dropped singly. Fingers are expected in the order they were put
  // down, not by id: 3 comes before 1.
  const Step steps[] = {
      {[](eng::Input& in) {
         EXPECT_TRUE(in.finger_down(0, {100, 100}));
       },
       "0:began@100,100"},
      {[](eng::Input& in) {
         EXPECT_TRUE(in.finger_down(3, {900, 200}));
       },
       "0:stationary@100,100 3:began@900,200"},
      {[](eng::Input& in) {
         EXPECT_TRUE(in.finger_move(0, {110, 100}));
         EXPECT_TRUE(in.finger_move(0, {120, 90}));  // moves between two frames are merged
       },
       "0:moved@120,90 3:stationary@900,200"},
      {[](eng::Input& in) {
         EXPECT_TRUE(in.finger_down(1, {500, 500}));
         // The lift waits a frame: this row expects began at 500,500, and the next expects ended
         // at 505,500 although it feeds nothing for finger 1.
         EXPECT_TRUE(in.finger_up(1, {505, 500}));  // a tap between two frames: began, then ended
       },
       "0:stationary@120,90 3:stationary@900,200 1:began@500,500"},
      {[](eng::Input& in) {
         EXPECT_TRUE(in.finger_up(3, {950, 250}));
       },
       "0:stationary@120,90 3:ended@950,250 1:ended@505,500"},
      {[](eng::Input&) {}, "0:stationary@120,90"},
      {[](eng::Input& in) {
         EXPECT_TRUE(in.finger_up(0, {120, 90}));
         // The same id can't end and begin in one frame, so the new touch at 10,10 shows only in
         // the following row, which feeds nothing.
         EXPECT_TRUE(in.finger_down(0, {10, 10}));  // lifted and put down again: ended, then began anew
       },
       "0:ended@120,90"},
      {[](eng::Input&) {}, "0:began@10,10"},
  };
  int n = 0;
  for (const Step& step : steps) {
    step.feed(*input);
    frame();
    EXPECT_EQ(fingers_now(*input), step.seen) << "frame " << ++n;
  }
  // Finger 0 is down again after the last row, while finger 3 was lifted and is gone, so its
  // lookup gives null.
  ASSERT_NE(input->finger(0), nullptr);
  EXPECT_EQ(input->finger(3), nullptr);
  EXPECT_EQ(eng::log().count("input: finger"), 0) << "nothing was refused";
}

TEST_F(InputFrames, FingerChangesThatCannotBeAreRefused) {
  EXPECT_FALSE(input->finger_down(-1, {0, 0}));
  // Ids run from 0 to kMaxFingers - 1, so the limit itself is already out of range.
  EXPECT_FALSE(input->finger_down(eng::Input::kMaxFingers, {0, 0}));
  EXPECT_FALSE(input->finger_move(2, {0, 0})) << "not down";
  EXPECT_FALSE(input->finger_up(2, {0, 0})) << "not down";
  EXPECT_TRUE(input->finger_down(2, {0, 0}));
  EXPECT_FALSE(input->finger_down(2, {5, 5})) << "already down";
  EXPECT_FALSE(input->finger_move(2, {std::nanf(""), 0}));
  // One line for each refusal above: two ids out of range, two changes to a finger not down, one
  // already down and one position that is not a number.
  EXPECT_EQ(eng::log().count("input: finger"), 6);
  frame();
  // The refused second touch at 5,5 and the refused move left no trace: the finger is where it
  // first went down.
  EXPECT_EQ(fingers_now(*input), "2:began@0,0");
}

TEST(InputInstall, InstallingTwiceKeepsOneInputAndItsState) {
  eng::Engine engine;
  eng::install_input(engine);
  eng::Input* first = engine.service<eng::Input>();
  first->set_key(Key::A, true);
  // Installed again while the key change is still waiting for a frame. The step below must deliver
  // it, which a fresh input in its place would not.
  eng::install_input(engine);
  EXPECT_EQ(engine.service<eng::Input>(), first);
  engine.step_frame(1.0f / 60);
  EXPECT_TRUE(first->key_down(Key::A));
}

}  // namespace
