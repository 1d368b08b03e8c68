#pragma once
// The render world of one launch: every renderer, camera, light, world text, screen overlay
// and view resolution setting of the running scene, in creation order, for the front end to draw (it skips those
// that are not live), and the size in pixels of the window the cameras draw into.
// Components join when they are attached and leave when their object is removed; templates
// never join. install_render() gives an engine its render world.

#include <algorithm>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

class Camera;
class Component;
class Light;
class Renderer;
class ScreenOverlay;
class ViewResolution;
class WorldText;

class RenderWorld {
 public:
  static constexpr int kDefaultScreenWidth = 1280;
  static constexpr int kDefaultScreenHeight = 720;

  const std::vector<Renderer*>& renderers() const { return renderers_; }
  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<Light*>& lights() const { return lights_; }
  const std::vector<WorldText*>& texts() const { return texts_; }
  const std::vector<ScreenOverlay*>& overlays() const { return overlays_; }
  // The camera the window shows: the first live one that draws to the screen rather than into
  // a texture; nullptr when there is none. Sound is heard from it too.
  const Camera* screen_camera() const;
  const std::vector<ViewResolution*>& resolutions() const { return resolutions_; }
  // The first live view resolution setting, nullptr for none (full resolution).
  const ViewResolution* view_resolution() const;

  // The window size in pixels; cameras without a size of their own draw at this size.
  // A size that is not positive logs a warning and changes nothing.
  glm::ivec2 screen_size() const { return screen_size_; }
  void set_screen_size(int width, int height);

  // Called by the components themselves when attached and detached.
  template <class T>
  void join(T& component) {
    list<T>().push_back(&component);
  }
  template <class T>
  void leave(T& component) {
    auto& l = list<T>();
    l.erase(std::remove(l.begin(), l.end(), &component), l.end());
  }

 private:
  template <class T>
  std::vector<T*>& list() {
    if constexpr (std::is_same_v<T, Renderer>)
      return renderers_;
    else if constexpr (std::is_same_v<T, Camera>)
      return cameras_;
    else if constexpr (std::is_same_v<T, Light>)
      return lights_;
    else if constexpr (std::is_same_v<T, WorldText>)
      return texts_;
    else if constexpr (std::is_same_v<T, ViewResolution>)
      return resolutions_;
    else {
      static_assert(std::is_same_v<T, ScreenOverlay>, "not a component the render world lists");
      return overlays_;
    }
  }

  std::vector<Renderer*> renderers_;
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<WorldText*> texts_;
  std::vector<ScreenOverlay*> overlays_;
  std::vector<ViewResolution*> resolutions_;
  glm::ivec2 screen_size_{kDefaultScreenWidth, kDefaultScreenHeight};
};

// The render world a component belongs in: its engine's, or nullptr for a template's
// component and in an engine without one (a scene-checking scratch engine).
RenderWorld* render_world_for(const Component& component);

}  // namespace eng
