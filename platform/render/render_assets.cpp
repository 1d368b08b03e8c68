/*
 * Makes textures, materials and meshes from their names. Built-in names and prefixes are tried
 * first; other texture and material names lead to a content file, while meshes have no files. A
 * texture file takes two steps: load_texture asks the asset library for the decoded image, which
 * load_texture_image reads from disk, and copies its pixels into a new Texture. A material file
 * gets its textures through the same library. Failures come back as nullptr with the reason in
 * error.
 */
#include "platform/render/render_assets.h"

#include <cmath>
#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/assets.h"
#include "platform/engine/class_builder.h"
#include "platform/engine/file_text.h"
#include "platform/render/mesh_shapes.h"
#include "platform/render/png_image.h"

namespace eng {

namespace {

// "a,b,c" or "a:b" split at `sep`, each part a number.
bool parse_numbers(std::string_view text, char sep, std::vector<float>& out) {
  // Takes one part per turn and cuts it off with its separator: "256:128" gives 256, then 128,
  // where no separator is left and the loop ends. When a part is not a number the result is false,
  // and out may already hold the parts before it.
  out.clear();
  while (true) {
    const size_t at = text.find(sep);
    auto v = parse_float_arg(text.substr(0, at));
    if (!v) return false;
    out.push_back(*v);
    if (at == std::string_view::npos) return true;
    text.remove_prefix(at + 1);
  }
}

std::shared_ptr<Texture> checker() {
  auto t = std::make_shared<Texture>(64, 64);
  std::vector<Rgba8> px(size_t{64} * 64);
  // The square's column and row numbers are added and an even sum is white, so pixel (0, 0) is
  // white and pixel (8, 0), in the next square, is grey.
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      px[static_cast<size_t>(y) * 64 + static_cast<size_t>(x)] =
          ((x / 8 + y / 8) % 2 == 0) ? Rgba8(255, 255, 255, 255) : Rgba8(128, 128, 128, 255);
  t->set_pixels(std::move(px));
  return t;
}

bool read_vec2(const nlohmann::json& j, glm::vec2& out) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
  out = {j[0].get<float>(), j[1].get<float>()};
  return true;
}

std::shared_ptr<Material> material_from_json(const nlohmann::json& doc, const std::string& file, std::string& error) {
  // Returning the result of fail both records the reason, with the file's path in front, and hands
  // the caller an empty pointer.
  auto fail = [&](const std::string& what) {
    error = file + ": " + what;
    return nullptr;
  };
  if (!doc.is_object()) return fail("expected a JSON object");
  // Unknown keys are refused rather than skipped, so a misspelt "colour" is reported instead of
  // leaving the material white. A new key has to be added here as well as read below.
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "color" && it.key() != "textures" && it.key() != "offsets" && it.key() != "scales")
      return fail("unknown key \"" + it.key() + "\"");
  auto m = std::make_shared<Material>();
  if (auto it = doc.find("color"); it != doc.end()) {
    const nlohmann::json& v = *it;
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) return fail("\"color\" must be 3 or 4 numbers");
    // Starting from ones makes alpha 1 when only three numbers are given.
    glm::vec4 c(1.0f);
    for (size_t i = 0; i < v.size(); ++i) {
      if (!v[i].is_number()) return fail("\"color\" must be 3 or 4 numbers");
      c[static_cast<int>(i)] = v[i].get<float>();
    }
    m->set_color(c);
  }
  // Textures first: offsets and scales belong to the properties they declare.
  if (auto it = doc.find("textures"); it != doc.end()) {
    if (!it->is_object()) return fail("\"textures\" must map property names to texture names");
    for (auto t = it->begin(); t != it->end(); ++t) {
      if (t.value().is_null()) {
        // A null still declares the property, so offsets and scales may name it further down.
        m->set_texture(t.key(), nullptr);
        continue;
      }
      if (!t.value().is_string()) return fail("texture of \"" + t.key() + "\" must be a texture name or null");
      std::string texture_error;
      // The name goes through the library, so built-in names such as "checker" work here just as
      // file names do.
      auto tex = assets().get<Texture>(t.value().get<std::string>(), texture_error);
      if (!tex) return fail("texture of \"" + t.key() + "\": " + texture_error);
      m->set_texture(t.key(), std::move(tex));
    }
  }
  for (const char* key : {"offsets", "scales"}) {
    auto it = doc.find(key);
    if (it == doc.end()) continue;
    if (!it->is_object()) return fail("\"" + std::string(key) + "\" must map property names to [u, v]");
    for (auto t = it->begin(); t != it->end(); ++t) {
      glm::vec2 uv;
      if (!read_vec2(t.value(), uv)) return fail("\"" + std::string(key) + "\" of \"" + t.key() + "\" must be [u, v]");
      if (!m->has_property(t.key()))
        return fail("\"" + std::string(key) + "\" names \"" + t.key() + "\", which has no texture entry");
      if (std::string_view(key) == "offsets")
        m->set_texture_offset(t.key(), uv);
      else
        m->set_texture_scale(t.key(), uv);
    }
  }
  return m;
}

}  // namespace

// The built-in names are compared before any file is looked for, so a file called white.png cannot
// be reached under the name "white".
std::shared_ptr<Texture> load_texture(std::string_view name, std::string& error) {
  const Rgba8 white(255, 255, 255, 255);
  if (name == "white") return std::make_shared<Texture>(4, 4, white);
  if (name == "black") return std::make_shared<Texture>(4, 4, Rgba8(0, 0, 0, 255));
  if (name == "clear") return std::make_shared<Texture>(4, 4, Rgba8(0, 0, 0, 0));
  if (name == "checker") return checker();
  constexpr std::string_view kTarget = "render_target:";
  // substr stops at the end of a shorter name, which then simply compares unequal. Once the prefix
  // matches, a bad size is an error and no file is tried.
  if (name.substr(0, kTarget.size()) == kTarget) {
    std::vector<float> size;
    // Both numbers must be whole and in range before the casts to int below: 256.5 differs from
    // its truncated value 256 and is refused.
    if (!parse_numbers(name.substr(kTarget.size()), ':', size) || size.size() != 2 || size[0] < 1 || size[1] < 1 ||
        size[0] > Texture::kMaxSide || size[1] > Texture::kMaxSide || size[0] != std::trunc(size[0]) ||
        size[1] != std::trunc(size[1])) {
      error = "\"" + std::string(name) +
              "\": a render target is named render_target:WIDTH:HEIGHT (whole pixels, 1 to " +
              std::to_string(Texture::kMaxSide) + ")";
      return nullptr;
    }
    return Texture::make_render_target(static_cast<int>(size[0]), static_cast<int>(size[1]));
  }
  // Each launch paints its own copy of a texture; the file's pixels are read once per process
  // (the kind's loader checks the name).
  std::shared_ptr<void> image = assets().get(kTextureImageKind, name, error);
  if (!image) return nullptr;
  // The cast back from void is valid because the loader registered for this kind returns a
  // DecodedImage. It is const since later textures of the same name are filled from the same
  // image.
  const auto& pixels = *std::static_pointer_cast<const DecodedImage>(image);
  auto t = std::make_shared<Texture>(pixels.width, pixels.height);
  t->set_pixels(pixels.pixels);
  return t;
}

std::shared_ptr<DecodedImage> load_texture_image(std::string_view name, std::string& error) {
  // The name is checked before it becomes part of a path.
  if (!usable_asset_name(name, "texture", error)) return nullptr;
  const std::filesystem::path path =
      AssetLibrary::content_file(std::filesystem::path("assets") / "textures" / (std::string(name) + ".png"));
  std::vector<unsigned char> bytes;
  if (!read_whole_file(path, bytes)) {
    error = "no texture named \"" + std::string(name) + "\" (no file " + path.string() + ")";
    return nullptr;
  }
  auto image = std::make_shared<DecodedImage>();
  std::string why;
  // Passing the texture limit replaces the decoder's own default, so a picture too large for a
  // Texture is refused from its header.
  if (!decode_png(bytes, *image, why, Texture::kMaxSide)) {
    error = path.string() + ": " + why;
    return nullptr;
  }
  if (image->width > Texture::kMaxSide || image->height > Texture::kMaxSide) {
    error = path.string() + ": larger than " + std::to_string(Texture::kMaxSide) + " pixels on a side";
    return nullptr;
  }
  return image;
}

std::shared_ptr<Material> load_material(std::string_view name, std::string& error) {
  if (name == "default") return std::make_shared<Material>();
  constexpr std::string_view kColor = "color:";
  if (name.substr(0, kColor.size()) == kColor) {
    std::vector<float> c;
    // The count is tested here because c[0] to c[2] are read below without further checks.
    bool ok = parse_numbers(name.substr(kColor.size()), ',', c) && (c.size() == 3 || c.size() == 4);
    // Written as "inside the range" so that a NaN, for which both comparisons are false, is
    // refused too.
    for (float v : c) ok = ok && v >= 0.0f && v <= 1.0f;
    if (!ok) {
      error = "\"" + std::string(name) + "\": a plain material is named color:R,G,B or color:R,G,B,A (each 0 to 1)";
      return nullptr;
    }
    auto m = std::make_shared<Material>();
    m->set_color(glm::vec4(c[0], c[1], c[2], c.size() == 4 ? c[3] : 1.0f));
    return m;
  }
  if (!usable_asset_name(name, "material", error)) return nullptr;
  const std::filesystem::path path =
      AssetLibrary::content_file(std::filesystem::path("assets") / "materials" / (std::string(name) + ".json"));
  std::vector<unsigned char> bytes;
  if (!read_whole_file(path, bytes)) {
    error = "no material named \"" + std::string(name) + "\" (no file " + path.string() + ")";
    return nullptr;
  }
  nlohmann::json doc;
  // The parser reports bad JSON by throwing; it is turned into an error line here so that callers
  // see a syntax error like any other failure.
  try {
    doc = nlohmann::json::parse(bytes.begin(), bytes.end());
  } catch (const nlohmann::json::exception& e) {
    error = path.string() + ": " + e.what();
    return nullptr;
  }
  return material_from_json(doc, path.string(), error);
}

std::shared_ptr<Mesh> load_mesh(std::string_view name, std::string& error) {
  if (std::shared_ptr<Mesh> mesh = make_named_mesh(name)) return mesh;
  // The list of names is written out by hand, so a shape added to make_named_mesh must be added
  // here too.
  error = "no mesh named \"" + std::string(name) +
          "\" (the meshes are box, unwrapped_box, sphere, capsule, plane, grid, cylinder, cone, pyramid and torus)";
  return nullptr;
}

}  // namespace eng
