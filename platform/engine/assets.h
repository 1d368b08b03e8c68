#pragma once
// Shared assets (textures, meshes, materials, sound clips) by kind and name. Each library
// registers a loader for its kinds once (process-wide); each launch keeps its own cache, so a
// texture painted in one run is fresh in the next. A kind whose assets never change once made
// (sound clips) may keep them for the whole process instead: the next launch takes them as
// they are rather than reading and decoding the files again. Scene files name assets by their
// name.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/engine/field_codec.h"

namespace eng {

class AssetLibrary {
 public:
  // Makes the asset `name` of a kind; returns nullptr and fills `error` when there is none.
  using Loader = std::function<std::shared_ptr<void>(std::string_view name, std::string& error)>;

  // Whether a kind's assets are made afresh for each launch or kept for the whole process.
  enum class Reuse { per_launch, whole_process };
  // Process-wide: which kinds exist and how to make them.
  static void add_kind(std::string kind, Loader loader, Reuse reuse = Reuse::per_launch);
  static bool has_kind(std::string_view kind);

  // The cached asset, made on first use.
  [[nodiscard]] std::shared_ptr<void> get(std::string_view kind, std::string_view name, std::string& error);
  template <class T>
  [[nodiscard]] std::shared_ptr<T> get(std::string_view name, std::string& error) {
    return std::static_pointer_cast<T>(get(T::kAssetKind, name, error));
  }
  // Registers an asset made by code under a name (so scenes and `dump` can name it).
  void put(std::string_view kind, std::string_view name, std::shared_ptr<void> asset);
  // The name an asset was loaded or registered under, or "" for an unnamed one.
  std::string name_of(const void* asset) const;

  // The folder holding scenes/ and assets/. Changing it forgets the assets kept for the process.
  static void set_content_dir(std::filesystem::path dir);
  static const std::filesystem::path& content_dir();
  // A file of the content, `relative` to the content folder ("assets/fonts/x.ttf"): the one
  // way every reader (scenes, textures, sounds, the font, the demo) reaches the content.
  static std::filesystem::path content_file(const std::filesystem::path& relative);

 private:
  std::map<std::pair<std::string, std::string>, std::shared_ptr<void>, std::less<>> cache_;
  std::map<const void*, std::string> names_;
};

// The current launch's asset library.
AssetLibrary& assets();

// Asset names are paths below the asset folders; nothing may reach outside them. False, with
// `error` saying the name is not a usable `kind` name, for an empty or absolute name or one
// holding ".." or a backslash.
[[nodiscard]] bool usable_asset_name(std::string_view name, std::string_view kind, std::string& error);

// Fields holding an asset: a class T with `static constexpr const char* kAssetKind` stored in
// a std::shared_ptr<T>, written in scene data as the asset's name (or null).
template <class T>
struct FieldCodec<std::shared_ptr<T>, std::void_t<decltype(T::kAssetKind)>> {
  static const char* kind() { return T::kAssetKind; }
  static Json read(const std::shared_ptr<T>& a) {
    if (!a) return nullptr;
    std::string n = assets().name_of(a.get());
    return n.empty() ? Json("(unnamed)") : Json(n);
  }
  static std::string write(std::shared_ptr<T>& a, const Json& j, const FieldContext*) {
    if (j.is_null()) {
      a.reset();
      return {};
    }
    if (!j.is_string()) return std::string("expected a ") + T::kAssetKind + " name or null, found " + j.type_name();
    std::string error;
    auto loaded = assets().get<T>(j.get<std::string>(), error);
    if (!loaded) return error;
    a = std::move(loaded);
    return {};
  }
  static void copy(std::shared_ptr<T>& to, const std::shared_ptr<T>& from, const CopyMap&) { to = from; }
};

}  // namespace eng
