/*
 * Late in each frame the lines heard from the screen camera are joined with newlines and handed to
 * show(), the one place that writes the text widget, the panel and showing_. A missing service and
 * on_disable() both go through show("") too, which empties the text and hides the panel.
 */
#include "platform/shooter_kit/caption_strip.h"

#include <algorithm>
#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/audio/captions.h"
#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/render/render_world.h"
#include "platform/ui/text_widget.h"

namespace eng {

ENG_DESCRIBE(CaptionStrip, b) { b.field(ENG_NAME(panel)).field(ENG_NAME(text)).field(ENG_NAME(max_lines)); }

void CaptionStrip::on_late_frame() {
  const Captions* captions = engine().service<Captions>();
  const AudioSystem* audio = engine().service<AudioSystem>();
  if (!captions || !audio) return show("");
  Listener listener;
  const Camera* camera = nullptr;
  if (const RenderWorld* world = engine().service<RenderWorld>()) camera = world->screen_camera();
  if (camera) listener = {camera->transform().position(), camera->transform().right()};
  const std::vector<HeardLine> lines = captions->heard(*audio, camera ? &listener : nullptr, engine().time().delta());
  // A max_lines of 0 or less counts as 1; clamping before the cast also keeps a negative value
  // from becoming a huge size_t.
  const size_t keep = static_cast<size_t>(std::max<int32_t>(max_lines, 1));
  std::string words;
  // The oldest lines keep their place until they end, so words being read never vanish; a
  // later line waits for room.
  for (size_t i = 0; i < std::min(keep, lines.size()); ++i) {
    if (!words.empty()) words.push_back('\n');
    words.append(lines[i].words);
  }
  show(std::move(words));
}

void CaptionStrip::on_disable() { show(""); }

void CaptionStrip::show(std::string words) {
  if (TextWidget* t = text.get(); t && t->text != words) t->text = words;
  // active_self() equals words.empty() just when the panel is in the wrong state, so set_active
  // runs only on a change. The move into showing_ comes last because both tests read words.
  if (Object* p = panel.get(); p && p->active_self() == words.empty()) p->set_active(!words.empty());
  showing_ = std::move(words);
}

}  // namespace eng
