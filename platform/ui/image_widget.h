#pragma once
// A UI image: a texture (by name; the renderer resolves it) tinted by a colour, optionally
// only partly drawn (a fill amount along a direction, for bars and radial timers).

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/field_codec.h"
#include "platform/ui/ui_graphic.h"

namespace eng {

// How the fill amount cuts the image, written in scene data as "none" (always whole),
// "horizontal" (from the left edge), "vertical" (from the lower edge) or "radial" (clockwise
// from the top, around the centre).
enum class FillMethod { None, Horizontal, Vertical, Radial };

std::string_view fill_method_name(FillMethod method);
std::optional<FillMethod> fill_method_from_name(std::string_view name);

template <>
struct FieldCodec<FillMethod> {
  static const char* kind() { return "fill method"; }
  static Json read(FillMethod m) { return std::string(fill_method_name(m)); }
  static std::string write(FillMethod& m, const Json& j, const FieldContext*);
  static void copy(FillMethod& to, const FillMethod& from, const CopyMap&) { to = from; }
};

class ImageWidget : public UiGraphic {
  ENG_CLASS(ImageWidget, UiGraphic)

 public:
  // The texture's name; empty draws the plain colour.
  std::string texture;
  FillMethod fill_method = FillMethod::None;

  // The drawn fraction, 0..1. Every write outside 0..1 (or not a number) is clamped (NaN
  // gives 0) with a warning line naming the object and both values.
  float fill_amount() const { return fill_amount_; }
  void set_fill_amount(float amount);

 private:
  float fill_amount_ = 1.0f;
};

}  // namespace eng
