/*
 * Translates text alignments to and from their scene names and gives new text widgets their own
 * defaults in place of those of UiGraphic.
 */
#include "platform/ui/text_widget.h"

#include <array>

#include "platform/engine/class_builder.h"

namespace eng {

namespace {
// Indexed by the enum's value both ways, so the order must match TextAlignment: "middle_center" at
// index 4 is MiddleCenter.
constexpr std::array<std::string_view, 9> kAlignmentNames = {
    "upper_left",   "upper_center", "upper_right",  "middle_left", "middle_center",
    "middle_right", "lower_left",   "lower_center", "lower_right",
};
}  // namespace

std::string_view alignment_name(TextAlignment alignment) { return kAlignmentNames[static_cast<size_t>(alignment)]; }

std::optional<TextAlignment> alignment_from_name(std::string_view name) {
  for (size_t i = 0; i < kAlignmentNames.size(); ++i)
    if (kAlignmentNames[i] == name) return static_cast<TextAlignment>(i);
  return std::nullopt;
}

std::string FieldCodec<TextAlignment>::write(TextAlignment& a, const Json& j, const FieldContext*) {
  if (!j.is_string()) return codec_detail::type_error("an alignment name", j);
  auto parsed = alignment_from_name(j.get<std::string>());
  if (!parsed) {
    std::string list;
    // Built from the table, so the message follows any change to the names.
    for (auto n : kAlignmentNames) list += (list.empty() ? "" : ", ") + std::string(n);
    return "unknown alignment \"" + j.get<std::string>() + "\" (one of " + list + ")";
  }
  a = *parsed;
  return {};
}

TextWidget::TextWidget() {
  // Both members belong to the base class, so they are assigned here and not in an initializer
  // list.
  color = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
  raycast_target = false;
}

ENG_DESCRIBE(TextWidget, b) {
  b.field(ENG_NAME(text));
  b.field(ENG_NAME(font_size));
  b.field(ENG_NAME(alignment));
}

}  // namespace eng
