// The HUD's captions: the words of the lines the player hears, two at most, the older on top;
// a later line waits for room; a line out of earshot of the camera is not shown; the box
// hides when nothing is said and at once when captions are turned off.

#include <memory>
#include <string>
#include <vector>

#include "kit_fixture.h"
#include "platform/audio/captions.h"
#include "platform/audio/sound_clip.h"
#include "platform/audio/sound_source.h"
#include "platform/shooter_kit/caption_strip.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text_widget.h"

namespace kit {
namespace {

class CaptionStripTest : public KitTest {
 protected:
  void SetUp() override {
    make_player();  // the camera at eye height over the origin
    eng::Object* hud = engine.create_object("Hud");
    hud->add<eng::Canvas>();
    strip = hud->add<eng::CaptionStrip>();
    box = engine.create_object("Box", hud);
    words = engine.create_object("Words", box)->add<eng::TextWidget>();
    box->set_active(false);
    strip->panel.reset(box);
    strip->text.reset(words);
    start();
  }
  // A speaker at `where`, heard up to `range`, saying `line` (`seconds` long) from now.
  void say(const std::string& line, float seconds, glm::vec3 where = glm::vec3(0, 1.6f, 3), float range = 25) {
    eng::Object* o = engine.create_object("Speaker");
    o->transform().set_position(where);
    auto* s = o->add<eng::SoundSource>();
    s->play_on_enable = false;
    s->set_max_distance(range);
    auto clip =
        std::make_shared<eng::SoundClip>("line", std::vector<float>(static_cast<size_t>(seconds * 22050), 0.1f));
    clip->set_caption(line);
    s->play_once(clip);
  }
  std::string shown() const { return box->active_self() ? words->text : "(hidden)"; }
  eng::CaptionStrip* strip = nullptr;
  eng::Object* box = nullptr;
  eng::TextWidget* words = nullptr;
};

TEST_F(CaptionStripTest, TwoLinesShowOldestFirstAndALaterOneWaitsForRoom) {
  EXPECT_EQ(shown(), "(hidden)");
  say("Squad: Go, go, go!", 0.5f);
  say("Officer: Attention.", 1.0f);
  say("Bystander: Look at them go!", 2.0f);
  frame();
  EXPECT_EQ(shown(), "Squad: Go, go, go!\nOfficer: Attention.");
  frame(30);  // half a second: the call is over, the bystander has room
  EXPECT_EQ(shown(), "Officer: Attention.\nBystander: Look at them go!");
  frame(30);
  EXPECT_EQ(shown(), "Bystander: Look at them go!");
  frame(60);
  EXPECT_EQ(shown(), "(hidden)");
}

TEST_F(CaptionStripTest, OnlyLinesWithinEarshotShowAndTurningCaptionsOffHidesThem) {
  say("Bystander: Far away.", 2.0f, {0, 1.6f, 60}, 25);
  frame();
  EXPECT_EQ(shown(), "(hidden)") << "60 units off, heard up to 25";
  say("Squad: Go, go, go!", 2.0f, {0, 1.6f, 60}, 500);  // the radio carries
  frame();
  EXPECT_EQ(shown(), "Squad: Go, go, go!");
  engine.require<eng::Captions>().set_shown(false);
  frame();
  EXPECT_EQ(shown(), "(hidden)");
  engine.require<eng::Captions>().set_shown(true);
  frame();
  EXPECT_EQ(shown(), "Squad: Go, go, go!");
}

}  // namespace
}  // namespace kit
