/*
 * Gives rendering tests a prepared engine and a private place for asset files. The fixture's
 * constructor registers the render module, installs it into the engine member and then empties the
 * global log, so a test starts with no messages from the setup. The scratch folder swaps the
 * content directory set on the asset library and puts the former one back when destroyed, so
 * overlapping folders have to go in reverse order of creation.
 */
#pragma once
// A launch with the rendering library installed, and a scratch content folder for asset files.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/assets.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/render/render_module.h"

namespace test {

class RenderTest : public ::testing::Test {
 protected:
  RenderTest() {
    eng::register_render_module();
    eng::install_render(engine);
    eng::log().clear();
  }
  eng::Engine engine;
};

// A temporary content folder (CONTENT/assets/...) used while the object lives.
class ContentFolder {
 public:
  ContentFolder() {
    static std::atomic<int> counter{0};
    // The process id keeps test programs running side by side apart; the counter separates folders
    // made within one process.
    dir_ = std::filesystem::temp_directory_path() /
           ("pb_render_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::create_directories(dir_);
    previous_ = eng::AssetLibrary::content_dir();
    eng::AssetLibrary::set_content_dir(dir_);
  }
  ~ContentFolder() {
    eng::AssetLibrary::set_content_dir(previous_);
    std::error_code ec;
    // With an error_code, a failed removal is ignored instead of throwing out of the destructor.
    std::filesystem::remove_all(dir_, ec);
  }
  std::filesystem::path file(const std::string& relative) const {
    auto p = dir_ / relative;
    std::filesystem::create_directories(p.parent_path());
    return p;
  }
  void write(const std::string& relative, const std::string& text) const { std::ofstream(file(relative)) << text; }

 private:
  std::filesystem::path dir_;
  std::filesystem::path previous_;
};

}  // namespace test
