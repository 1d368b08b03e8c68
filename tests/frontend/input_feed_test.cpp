// The input feed: SDL events become the engine's key, mouse, finger and pointer state, so that
// a click or a tap on a UI button presses it through the UI's own hit-testing; presses an
// advert takes never reach the game.
#include <SDL2/SDL_events.h>

#include "frontend/input_feed.h"
#include "ui_fixture.h"

namespace {

using Calls = std::vector<std::string>;

SDL_Event mouse_button(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event key(bool down, SDL_Keycode sym, SDL_Scancode code, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = sym;
  e.key.keysym.scancode = code;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

class Feed : public test::UiFixture {
 protected:
  void SetUp() override {
    // A 1280x720 screen; the button covers reference (and screen) pixels x 100..300, y 100..200
    // from the lower-left corner, i.e. SDL rows 520..620 from the top.
    input->set_screen_size(1280, 720);
    button("Play", canvas(), {100, 100}, {300, 200});
  }
  void send(const SDL_Event& e) { feed.feed(e, *input, space); }
  void frame() { engine.step_frame(1.0f / 60); }

  frontend::InputFeed feed;
  frontend::PointerSpace space{{1280, 720}, {1280, 720}};
};

TEST(PointerSpaceTest, FlipsYAndScalesPointsToPixels) {
  struct Case {
    glm::ivec2 points, pixels;
    glm::vec2 sdl, expected;
  };
  const Case cases[] = {
      {{1280, 720}, {1280, 720}, {0, 0}, {0, 720}},        // top-left corner
      {{1280, 720}, {1280, 720}, {200, 570}, {200, 150}},  // SDL row 570 is 150 up from the bottom
      {{640, 360}, {1280, 720}, {100, 60}, {200, 600}},    // a high-density screen: 2 pixels a point
  };
  for (const Case& c : cases) {
    const frontend::PointerSpace s{c.points, c.pixels};
    EXPECT_EQ(s.from_points(c.sdl.x, c.sdl.y), c.expected);
  }
  const frontend::PointerSpace s{{1280, 720}, {1280, 720}};
  EXPECT_EQ(s.from_fractions(0.25f, 0.25f), glm::vec2(320, 540));
}

TEST_F(Feed, AClickOnAButtonPressesItThroughTheUi) {
  send(mouse_button(true, 200, 570));
  frame();
  EXPECT_TRUE(handler->calls.empty()) << "a button is pressed when the mouse comes up";
  send(mouse_button(false, 200, 570));
  frame();
  EXPECT_EQ(handler->calls, (Calls{"BtnController:Play"}));
  EXPECT_EQ(input->mouse_position(), glm::vec2(200, 150));
}

TEST_F(Feed, AClickBelowTheButtonMissesIt) {
  // SDL row 640 is 80 pixels up: under the button's lower edge.
  send(mouse_button(true, 200, 640));
  frame();
  send(mouse_button(false, 200, 640));
  frame();
  EXPECT_TRUE(handler->calls.empty());
}

TEST_F(Feed, APressAnAdvertTakesIsNotFedNorIsItsRelease) {
  std::vector<glm::vec2> offered;
  feed.set_press_catcher([&](glm::vec2 at) {
    offered.push_back(at);
    return true;
  });
  send(mouse_button(true, 200, 570));
  frame();
  EXPECT_FALSE(input->mouse_held(0));
  EXPECT_FALSE(feed.left_held());
  send(mouse_button(false, 200, 570));
  frame();
  EXPECT_FALSE(input->mouse_up(0));
  EXPECT_TRUE(handler->calls.empty());
  EXPECT_EQ(offered, (std::vector<glm::vec2>{{200, 150}}));
}

TEST_F(Feed, KeysByTheirCharacterRepeatsIgnoredEscapeIsTheBackKey) {
  // The G key of a layout that puts it elsewhere still types G.
  send(key(true, SDLK_g, SDL_SCANCODE_H));
  frame();
  EXPECT_TRUE(input->key_down(eng::Key::G));
  send(key(true, SDLK_g, SDL_SCANCODE_H, true));
  frame();
  EXPECT_TRUE(input->key_held(eng::Key::G));
  EXPECT_FALSE(input->key_down(eng::Key::G)) << "a repeat is not a new press";
  send(key(false, SDLK_g, SDL_SCANCODE_H));
  send(key(true, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE));
  frame();
  EXPECT_TRUE(input->key_up(eng::Key::G));
  EXPECT_TRUE(input->back_pressed());
  send(key(true, SDLK_F5, SDL_SCANCODE_F5));  // a key the game does not know
  frame();
}

TEST_F(Feed, TheKeyCatcherKeepsTheBackKeyFromTheGame) {
  int caught = 0;
  feed.set_key_catcher([&](eng::Key k) { return k == eng::Key::Escape && ++caught; });
  send(key(true, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE));
  send(key(true, SDLK_d, SDL_SCANCODE_D));
  frame();
  EXPECT_EQ(caught, 1);
  EXPECT_FALSE(input->back_pressed());
  EXPECT_TRUE(input->key_down(eng::Key::D));
}

TEST_F(Feed, EveryFingerIsFedAsAFingerOfItsOwn) {
  // (0.156, 0.79) of the window is screen pixel (200, 151): on the button.
  send(finger(SDL_FINGERDOWN, 7, 0.15625f, 0.79f));
  send(finger(SDL_FINGERDOWN, 8, 0.9f, 0.1f));  // a second finger elsewhere
  frame();
  ASSERT_EQ(input->fingers().size(), 2u);
  EXPECT_LT(glm::distance(input->finger(0)->position, glm::vec2(200, 151.2f)), 0.01f)
      << "the first finger takes the smallest id";
  EXPECT_LT(glm::distance(input->finger(1)->position, glm::vec2(1152, 648)), 0.01f);
  EXPECT_FALSE(input->mouse_held(0)) << "fingers are not the mouse";
  EXPECT_TRUE(feed.pointer_is_touch());
  send(finger(SDL_FINGERMOTION, 8, 0.8f, 0.1f));
  send(finger(SDL_FINGERUP, 8, 0.8f, 0.1f));
  frame();
  EXPECT_EQ(input->finger(1)->phase, eng::TouchPhase::Ended);
  EXPECT_LT(glm::distance(input->finger(1)->position, glm::vec2(1024, 648)), 0.01f);
  EXPECT_TRUE(handler->calls.empty()) << "lifting the second finger presses nothing";
  send(finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f));  // a third finger takes the id let go of
  send(finger(SDL_FINGERUP, 7, 0.15625f, 0.79f));
  frame();
  EXPECT_EQ(handler->calls, (Calls{"BtnController:Play"})) << "the first finger presses the button it held";
  ASSERT_NE(input->finger(1), nullptr);
  EXPECT_EQ(input->finger(1)->phase, eng::TouchPhase::Began);
  // The mouse events SDL makes up from touches are not fed a second time.
  SDL_Event fake = mouse_button(true, 10, 10);
  fake.button.which = SDL_TOUCH_MOUSEID;
  send(fake);
  frame();
  EXPECT_FALSE(input->mouse_held(0));
}

TEST_F(Feed, AFingerAnAdvertTakesIsNotFedNorAreItsMovesAndLift) {
  feed.set_press_catcher([](glm::vec2 at) { return at.x > 1000; });
  send(finger(SDL_FINGERDOWN, 4, 0.9f, 0.5f));
  send(finger(SDL_FINGERMOTION, 4, 0.1f, 0.5f));
  frame();
  EXPECT_TRUE(input->fingers().empty());
  send(finger(SDL_FINGERUP, 4, 0.1f, 0.5f));
  frame();
  EXPECT_TRUE(input->fingers().empty());
  EXPECT_EQ(eng::log().count("input: finger"), 0) << "no lift of a finger the game never saw";
}

TEST_F(Feed, ReleaseAllLetsGoOfEverythingHeld) {
  send(key(true, SDLK_w, SDL_SCANCODE_W));
  send(mouse_button(true, 10, 10, SDL_BUTTON_RIGHT));
  frame();
  ASSERT_TRUE(input->key_held(eng::Key::W));
  ASSERT_TRUE(input->mouse_held(1));
  send(finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
  frame();
  ASSERT_EQ(input->fingers().size(), 1u);
  feed.release_all(*input);
  frame();
  EXPECT_FALSE(input->key_held(eng::Key::W));
  EXPECT_FALSE(input->mouse_held(1));
  ASSERT_EQ(input->fingers().size(), 1u);
  EXPECT_EQ(input->fingers()[0].phase, eng::TouchPhase::Ended) << "a held finger is lifted too";
  // The key's own release later changes nothing.
  send(key(false, SDLK_w, SDL_SCANCODE_W));
  frame();
  EXPECT_FALSE(input->key_up(eng::Key::W));
}

TEST_F(Feed, TheWheelCountsNotchesAwayFromTheUser) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = 2;
  send(e);
  e.wheel.y = 1;
  e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  send(e);
  frame();
  EXPECT_FLOAT_EQ(input->wheel_delta(), 1.0f);
}

}  // namespace
