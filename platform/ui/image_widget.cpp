/*
 * Translates fill methods to and from their scene names and keeps the fill amount within 0..1. The
 * amount is described as a property over its setter, so values written by name are clamped too.
 */
#include "platform/ui/image_widget.h"

#include <array>
#include <cmath>
#include <sstream>

#include "platform/engine/class_builder.h"
#include "platform/engine/log.h"

namespace eng {

namespace {
// Indexed by the enum's value in both directions, so the order must match FillMethod: "radial" at
// index 3 is FillMethod::Radial.
constexpr std::array<std::string_view, 4> kFillNames = {"none", "horizontal", "vertical", "radial"};

std::string number_text(float v) {
  std::ostringstream out;
  out << v;
  return out.str();
}
}  // namespace

std::string_view fill_method_name(FillMethod method) { return kFillNames[static_cast<size_t>(method)]; }

std::optional<FillMethod> fill_method_from_name(std::string_view name) {
  for (size_t i = 0; i < kFillNames.size(); ++i)
    if (kFillNames[i] == name) return static_cast<FillMethod>(i);
  return std::nullopt;
}

std::string FieldCodec<FillMethod>::write(FillMethod& m, const Json& j, const FieldContext*) {
  if (!j.is_string()) return codec_detail::type_error("a fill method name", j);
  // Parsed aside, so an unknown name leaves m unchanged.
  auto parsed = fill_method_from_name(j.get<std::string>());
  if (!parsed)
    return "unknown fill method \"" + j.get<std::string>() + "\" (one of none, horizontal, vertical, radial)";
  m = *parsed;
  return {};
}

// NaN fails both comparisons and needs its own test. An amount of 1.2 is kept as 1 and -0.5 as 0,
// each with a warning.
void ImageWidget::set_fill_amount(float amount) {
  float kept = amount;
  if (std::isnan(amount) || amount < 0.0f)
    kept = 0.0f;
  else if (amount > 1.0f)
    kept = 1.0f;
  if (kept != amount)  // also true for NaN
    log_warning("image " + where() + ": fill amount " + number_text(amount) + " is outside 0..1; kept " +
                number_text(kept));
  fill_amount_ = kept;
}

ENG_DESCRIBE(ImageWidget, b) {
  b.field(ENG_NAME(texture));
  b.property<float>(
      "fill_amount", [](const ImageWidget& w) { return w.fill_amount(); },
      [](ImageWidget& w, float v) { w.set_fill_amount(v); });
  b.field(ENG_NAME(fill_method));
}

}  // namespace eng
