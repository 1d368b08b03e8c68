#pragma once
// A line or block of UI text: the string, its colour, font size and where it sits in its
// rectangle. Texts do not catch pointer presses unless asked to.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/field_codec.h"
#include "platform/ui/ui_graphic.h"

namespace eng {

// Where text sits inside its rectangle, written in scene data as "upper_left",
// "upper_center", "upper_right", "middle_left", "middle_center", "middle_right",
// "lower_left", "lower_center" or "lower_right".
enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

std::string_view alignment_name(TextAlignment alignment);
std::optional<TextAlignment> alignment_from_name(std::string_view name);

template <>
struct FieldCodec<TextAlignment> {
  static const char* kind() { return "text alignment"; }
  static Json read(TextAlignment a) { return std::string(alignment_name(a)); }
  static std::string write(TextAlignment& a, const Json& j, const FieldContext*);
  static void copy(TextAlignment& to, const TextAlignment& from, const CopyMap&) { to = from; }
};

class TextWidget : public UiGraphic {
  ENG_CLASS(TextWidget, UiGraphic)

 public:
  // Texts start black and let pointer presses through (raycast_target false).
  TextWidget();

  std::string text;
  int32_t font_size = 14;  // reference pixels
  TextAlignment alignment = TextAlignment::UpperLeft;
};

}  // namespace eng
