#pragma once
// The captions on the heads-up display: each frame, after the lines of the frame have started
// (its late step), it writes the spoken lines the player hears in the picture of this frame
// (the Captions service, heard from the camera the window shows) into `text`: the first
// `max_lines` of them one to a line, oldest on top (a line shown stays until it ends; a later
// one waits for room), and shows `panel` (the box behind the words, which holds `text`) only
// while there is a line. With captions off, or without the
// audio library's services, the box stays hidden.

#include <cstdint>
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace eng {

class TextWidget;

class CaptionStrip : public Behaviour {
  ENG_CLASS(CaptionStrip, Behaviour)

 public:
  Ref<Object> panel;
  Ref<TextWidget> text;
  int32_t max_lines = 2;

  // What the strip shows now ("" while hidden).
  const std::string& showing() const { return showing_; }

  void on_late_frame() override;
  void on_disable() override;

 private:
  void show(std::string words);
  std::string showing_;
};

}  // namespace eng
