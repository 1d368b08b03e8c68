/*
 * Finds shared assets by kind and name, making each on first request and handing out the same
 * pointer afterwards. Loaders, whole-process assets and the content folder sit in function-local
 * statics that outlast a launch, while the cache and name table belong to one AssetLibrary, held
 * as a service of the engine. A loader must be registered before get can make an asset of its
 * kind.
 */
#include "platform/engine/assets.h"

#include "platform/engine/engine.h"

namespace eng {

// The search for ".." is on plain text, so "a..b" is refused as well as "../a".
bool usable_asset_name(std::string_view name, std::string_view kind, std::string& error) {
  if (name.empty() || name.front() == '/' || name.find("..") != std::string_view::npos ||
      name.find('\\') != std::string_view::npos) {
    error = std::string("\"").append(name).append("\" is not a usable ").append(kind).append(" name");
    return false;
  }
  return true;
}

namespace {
struct Kind {
  AssetLibrary::Loader loader;
  AssetLibrary::Reuse reuse = AssetLibrary::Reuse::per_launch;
};
// Built on first call, so a kind can be registered during another source file's static
// initialisation.
std::map<std::string, Kind, std::less<>>& loaders() {
  static std::map<std::string, Kind, std::less<>> table;
  return table;
}
// The assets of whole-process kinds, made by any launch so far.
using AssetKey = std::pair<std::string, std::string>;
std::map<AssetKey, std::shared_ptr<void>>& process_assets() {
  static std::map<AssetKey, std::shared_ptr<void>> kept;
  return kept;
}
std::filesystem::path& content_path() {
  static std::filesystem::path dir;
  return dir;
}
}  // namespace

void AssetLibrary::add_kind(std::string kind, Loader loader, Reuse reuse) {
  loaders()[std::move(kind)] = Kind{std::move(loader), reuse};
}

bool AssetLibrary::has_kind(std::string_view kind) { return loaders().find(kind) != loaders().end(); }

std::shared_ptr<void> AssetLibrary::get(std::string_view kind, std::string_view name, std::string& error) {
  auto key = std::make_pair(std::string(kind), std::string(name));
  // Comes before the loader lookup, so an asset added with put is found even when its kind has no
  // loader.
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  auto loader = loaders().find(kind);
  if (loader == loaders().end()) {
    error = "no asset kind \"" + std::string(kind) + "\"";
    return nullptr;
  }
  const bool whole_process = loader->second.reuse == Reuse::whole_process;
  std::shared_ptr<void> made;
  if (whole_process)
    if (auto kept = process_assets().find(key); kept != process_assets().end()) made = kept->second;
  if (!made) {
    made = loader->second.loader(name, error);
    // A failure is not cached: the next request for the name runs the loader again.
    if (!made) {
      if (error.empty()) error = "no " + std::string(kind) + " named \"" + std::string(name) + "\"";
      return nullptr;
    }
    if (whole_process) process_assets().emplace(key, made);
  }
  // Needed even for an asset kept from an earlier launch, because each library's name table starts
  // empty.
  names_[made.get()] = std::string(name);
  cache_.emplace(std::move(key), made);
  return made;
}

void AssetLibrary::put(std::string_view kind, std::string_view name, std::shared_ptr<void> asset) {
  if (!asset) return;
  // Must precede the move below, which leaves `asset` null.
  names_[asset.get()] = std::string(name);
  cache_[std::make_pair(std::string(kind), std::string(name))] = std::move(asset);
}

std::string AssetLibrary::name_of(const void* asset) const {
  auto it = names_.find(asset);
  return it == names_.end() ? std::string() : it->second;
}

void AssetLibrary::set_content_dir(std::filesystem::path dir) {
  // The keys of kept assets hold no folder, so without this they would answer for the new folder's
  // files.
  if (dir != content_path()) process_assets().clear();
  content_path() = std::move(dir);
}
const std::filesystem::path& AssetLibrary::content_dir() { return content_path(); }
std::filesystem::path AssetLibrary::content_file(const std::filesystem::path& relative) {
  return content_path() / relative;
}

AssetLibrary& assets() {
  Engine& e = engine();
  if (auto* lib = e.service<AssetLibrary>()) return *lib;
  return e.set_service(std::make_shared<AssetLibrary>());
}

}  // namespace eng
