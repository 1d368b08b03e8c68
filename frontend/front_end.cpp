#include "frontend/front_end.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten/em_js.h>
#include <emscripten/html5.h>
#endif

#include "frontend/advert_painter.h"
#include "frontend/button_looks.h"
#include "frontend/gl_api.h"
#include "frontend/screen_cover.h"
#include "frontend/screenshot.h"
#include "frontend/text_layout.h"
#include "frontend/ui_painter.h"
#include "platform/ad_services/simulated_ads.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/hearing.h"
#include "platform/engine/assets.h"
#include "platform/engine/log.h"
#include "platform/input/input.h"
#include "platform/render/render_world.h"
#include "platform/store/store.h"
#include "platform/touch_kit/virtual_controls.h"
#include "platform/ui/ui_system.h"

#ifdef __EMSCRIPTEN__
// A restored context has none of the extensions the lost one had switched on; the GL layer
// asks for them again as it did when the context was made.
EM_JS(void, paintball_renew_gl_extensions, (), {
  var context = GL.currentContext;
  if (!context) return;
  context.initExtensionsDone = false;
  GL.initExtensions(context);
});
// A phone or a tablet: a touch screen and no fine pointer (mouse, track-pad) - and, as a rule,
// no keyboard.
EM_JS(int, paintball_touch_only, (), {
  var touch = (navigator.maxTouchPoints || 0) > 0;
  var fine = typeof matchMedia == 'function' && matchMedia('(any-pointer: fine)').matches;
  return touch && !fine ? 1 : 0;
});
#endif

namespace {
// Whether the screen's buttons show their keyboard keys: a desktop has a keyboard; a touch-only
// browser has none until a key is typed (a keyboard joined to a tablet).
bool keyboard_expected() {
#ifdef __EMSCRIPTEN__
  return paintball_touch_only() == 0;
#else
  return true;
#endif
}
}  // namespace

namespace frontend {

std::unique_ptr<FrontEnd> FrontEnd::open(const WindowOptions& options, Mode mode, std::string& error) {
  std::unique_ptr<FrontEnd> fe(new FrontEnd(options, mode));
  GlWindow::Settings settings;
  settings.width = options.width;
  settings.height = options.height;
  settings.fullscreen = options.fullscreen;
  settings.gles = options.gles;
  fe->window_ = GlWindow::open(settings, error);
  if (!fe->window_) return nullptr;
  fe->gpu_ = std::make_unique<GpuResources>();
  if (!fe->build_painters(error)) return nullptr;
  // The font ships with the content, so an installed copy draws the same letters everywhere.
  const std::filesystem::path font_file = eng::AssetLibrary::content_file(kFontFile);
  fe->font_ = Font::load(font_file.string());
  if (!fe->font_) eng::log_warning("cannot read the font " + font_file.string() + "; the window draws no texts");
  if (fe->font_)
    fe->font_->set_release_hook([](uint32_t texture) {
      const GLuint id = texture;
      glDeleteTextures(1, &id);
    });
  // No sound device: the game plays silently, after the warning open() logged.
  static_cast<void>(fe->audio_.open(fe->mixer_));
  // No controller subsystem: the game plays with the keys, the mouse and the touch controls.
  static_cast<void>(fe->pads_.start());
  fe->feed_.set_press_catcher([self = fe.get()](glm::vec2 at) {
    if (self->adverts_.press(at, glm::vec2(self->space_.pixels))) return true;
    const eng::UiSystem* ui = self->engine_ ? self->engine_->service<eng::UiSystem>() : nullptr;
    self->pressed_on_.reset(ui ? ui->hit_test(at) : nullptr);
    return false;
  });
  fe->feed_.set_key_catcher([self = fe.get()](eng::Key key) {
    return (key == eng::Key::Escape || key == eng::Key::Back) && self->adverts_.back();
  });
  fe->watch_context();
  return fe;
}

void FrontEnd::watch_context() {
#ifdef __EMSCRIPTEN__
  // A browser takes a WebGL context away when the GPU resets or it runs short of memory (a
  // phone with the game in the background). It gives it back only to a page that said, as it
  // went, that it would make its GPU objects again (the answer true).
  const auto lost = [](int, const void*, void* self) -> EM_BOOL {
    auto* fe = static_cast<FrontEnd*>(self);
    if (!fe->context_lost_)
      eng::log_warning("window: the browser took the graphics context away; the game waits for it");
    fe->context_lost_ = true;
    return EM_TRUE;
  };
  const auto restored = [](int, const void*, void* self) -> EM_BOOL {
    auto* fe = static_cast<FrontEnd*>(self);
    paintball_renew_gl_extensions();
    std::string error;
    if (!fe->renew_gpu_objects(GpuLoss::ContextLost, error)) {
      eng::log_warning("window: the graphics came back but cannot be set up again (" + error + ")");
      fe->closed_ = true;
      return EM_TRUE;
    }
    fe->context_lost_ = false;
    eng::log_info("window: the graphics context is back; every GPU object was made again");
    return EM_TRUE;
  };
  emscripten_set_webglcontextlost_callback("#canvas", this, EM_FALSE, lost);
  emscripten_set_webglcontextrestored_callback("#canvas", this, EM_FALSE, restored);
#endif
}

bool FrontEnd::build_painters(std::string& error) {
  std::string why;
  if (!batch_.init(why) || !scene_.init(why)) {
    error = "the OpenGL context cannot build the window's shaders (" + why + ")";
    return false;
  }
  batch_.set_plain_texture(gpu_->white());
  return true;
}

bool FrontEnd::renew_gpu_objects(GpuLoss how, std::string& error) {
  if (font_) font_->drop_gpu_textures(how == GpuLoss::Dropped);
  batch_.drop_gpu_objects(how);
  scene_.drop_gpu_objects(how);
  gpu_->drop_gpu_objects(how);
  return build_painters(error);
}

FrontEnd::~FrontEnd() {
#ifdef __EMSCRIPTEN__
  emscripten_set_webglcontextlost_callback("#canvas", nullptr, EM_FALSE, nullptr);
  emscripten_set_webglcontextrestored_callback("#canvas", nullptr, EM_FALSE, nullptr);
#endif
  // The font's atlases go while the context still exists.
  font_.reset();
  gpu_.reset();
}

void FrontEnd::update_sizes(eng::Engine& engine) {
  space_.window_points = window_->size_in_points();
  space_.pixels = window_->drawable_size();
  if (auto* input = engine.service<eng::Input>())
    if (input->screen_width() != space_.pixels.x || input->screen_height() != space_.pixels.y)
      input->set_screen_size(space_.pixels.x, space_.pixels.y);
  if (auto* world = engine.service<eng::RenderWorld>())
    if (world->screen_size() != space_.pixels) world->set_screen_size(space_.pixels.x, space_.pixels.y);
  // A point is a window unit: drawable pixels over window points (2 on a doubled display; in a
  // browser the canvas keeps up to two pixels a CSS pixel, which is this ratio too).
  if (auto* controls = engine.service<eng::VirtualControls>(); controls && space_.window_points.x > 0)
    controls->set_pixels_per_point(static_cast<float>(space_.pixels.x) / static_cast<float>(space_.window_points.x));
}

void FrontEnd::attach(eng::Engine& engine) {
  engine_ = &engine;
  fresh_launch_ = true;
  gpu_->new_launch();
  feed_.forget();
  pad_feed_ = eng::GamepadFeed{};
  if (pointer_.captured() && engine_) pointer_.release(engine);
  pressed_on_.reset();
  background_ = false;
  update_sizes(engine);
  if (auto* input = engine.service<eng::Input>()) input->set_keyboard_present(keyboard_typed_ || keyboard_expected());
  adverts_.attach(engine.service<eng::SimulatedAds>(), mode_ == Mode::Play);
  if (mode_ == Mode::Play)
    engine.application().set_url_opener([](const std::string& url) {
      if (SDL_OpenURL(url.c_str()) != 0) eng::log_warning("window: cannot open " + url + " (" + SDL_GetError() + ")");
    });
}

bool FrontEnd::pump(eng::Engine& engine) {
  eng::Input* input = engine.service<eng::Input>();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) {
      closed_ = true;
    } else if (e.type == SDL_WINDOWEVENT) {
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          closed_ = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          focused_ = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          focused_ = false;
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          minimized_ = true;
          break;  // a browser's hidden page
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
          minimized_ = false;
          break;
        default:
          break;
      }
    } else if (e.type == SDL_CONTROLLERDEVICEADDED || e.type == SDL_CONTROLLERDEVICEREMOVED) {
      pads_.handle(e);
    } else if (mode_ == Mode::Play && input) {
      if (e.type == SDL_KEYDOWN && !input->keyboard_present()) {
        keyboard_typed_ = true;
        input->set_keyboard_present(true);
      }
      if (!pointer_.handle(e, engine, space_, adverts_.full_screen())) feed_.feed(e, *input, space_);
    }
  }
  // The pads, once a frame; in the background they hold nothing, as the keys do.
  if (mode_ == Mode::Play)
    pad_feed_.feed(engine, background_ || adverts_.full_screen() ? eng::GamepadState{} : pads_.state());
  window_->fit_canvas();
  update_sizes(engine);

  // A phone pauses the game in the background; an automated picture does not wait for focus.
  if (mode_ == Mode::Play && options_.screenshot.empty()) {
    const bool background = minimized_ || !focused_ || context_lost_;
    if (background != background_) {
      background_ = background;
      engine.report_pause(background);
      if (background && input) feed_.release_all(*input);
      audio_.set_paused(background);
    }
  }
  if (mode_ == Mode::Play) pointer_.update(engine, space_, adverts_.full_screen(), background_);
  const bool awake = engine.application().keep_screen_awake();
  if (awake != keep_awake_) {
    keep_awake_ = awake;
    awake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
  }
  return !closed_;
}

void FrontEnd::wait_in_background() {
  // Nothing runs in the background; the next frame starts afresh. (A browser calls the frame
  // again when it likes, and may not be kept waiting.)
#ifndef __EMSCRIPTEN__
  SDL_WaitEventTimeout(nullptr, 100);
#endif
  clock_.restart(FrameClock::Clock::now());
}

float FrontEnd::start_frame() {
  frame_start_ = FrameClock::Clock::now();
  // Restarting at the same moment makes the first frame of a launch last 0 seconds, so loading
  // time does not reach the game.
  if (fresh_launch_) clock_.restart(frame_start_);
  fresh_launch_ = false;
  frame_seconds_ = clock_.tick(frame_start_);
  return frame_seconds_;
}

void FrontEnd::finish_frame(eng::Engine& engine) {
  const FrameClock::Clock::time_point due =
      clock_.next_due(engine.time().target_frame_rate(), FrameClock::Clock::now());
  fps_.count(frame_seconds_, std::chrono::duration<double>(FrameClock::Clock::now() - frame_start_).count());
#ifdef __EMSCRIPTEN__
  (void)due;  // the browser calls each frame when the screen is ready for it
#else
  std::this_thread::sleep_until(due);
#endif
}

void FrontEnd::print_summary(std::ostream& out) const {
  if (!options_.show_fps) return;
  out << "window: " << fps_.frames() << " frames, " << fps_.average_fps() << " fps on average, "
      << fps_.average_work_ms() << " ms of work per frame" << std::endl;
  if (drawn_frames_ > 0)
    out << "window: " << static_cast<double>(draw_calls_) / static_cast<double>(drawn_frames_)
        << " mesh draw calls per frame on average" << std::endl;
}

void FrontEnd::feed_audio(eng::Engine& engine) {
  std::vector<VoiceInput> voices;
  if (const auto* audio = engine.service<eng::AudioSystem>()) {
    eng::Listener listener;
    bool has_listener = false;
    if (const auto* world = engine.service<eng::RenderWorld>()) {
      const eng::Camera* camera = nullptr;
      listener.position = window_view(*world, space_.pixels, &camera).position;
      if (camera) listener.right = camera->transform().right();
      has_listener = camera != nullptr;
    }
    for (const eng::Voice& v : audio->voices()) {
      VoiceInput in{v.id, v.clip, v.position, v.volume, v.pitch, v.loop, 0.0f, v.group};
      // Heard fully next to the listener, fading linearly to nothing at the source's range,
      // and from the side it is on; without a camera everything is heard ahead.
      if (has_listener) {
        in.volume *= eng::distance_fade(glm::length(v.world_position - listener.position), v.max_distance);
        in.pan = eng::pan_toward(listener, v.world_position);
      }
      voices.push_back(std::move(in));
    }
    mixer_.set_master_gain(audio->master_volume());
    for (eng::SoundGroup g : {eng::SoundGroup::effects, eng::SoundGroup::voice})
      mixer_.set_group_gain(g, audio->group_volume(g));
  }
  mixer_.set_voices(voices, engine.time().scale());
}

void FrontEnd::draw(eng::Engine& engine) {
  const glm::ivec2 px = space_.pixels;
  const glm::vec2 screen(px);
  glViewport(0, 0, px.x, px.y);
  const auto* ui = engine.service<eng::UiSystem>();
  std::vector<eng::UiSystem::DrawItem> items;
  std::unordered_map<const eng::UiGraphic*, ButtonState> looks;
  if (ui) {
    items = ui->draw_list();
    PointerLook pointer;
    pointer.position = feed_.pointer();
    pointer.held = mode_ == Mode::Play && feed_.left_held();
    pointer.hovers = mode_ == Mode::Play && feed_.pointer_seen() && !feed_.pointer_is_touch() &&
                     !adverts_.full_screen() && (SDL_GetMouseFocus() == window_->sdl());
    pointer.pressed_on = pressed_on_.get();
    if (const auto* input = engine.service<eng::Input>(); input && mode_ == Mode::Play)
      for (const eng::Finger& f : input->fingers())
        if (const eng::ButtonWidget* held = ui->held_by_finger(f.id); held && ui->hit_test(f.position) == held)
          pointer.finger_pressed.push_back(held);
    if (pads_.open_count() > 0 && ui->selected() && mode_ == Mode::Play)
      pointer.pad_chosen = ui->selected()->get<eng::ButtonWidget>();
    looks = button_looks(*ui, items, pointer);
  }
  if (const auto* world = engine.service<eng::RenderWorld>()) {
    // Plain panels over the whole window may go into the window's clear colour.
    const ScreenCovers covers = leading_covers(items, looks, screen);
    const size_t folded = scene_.draw(*world, *gpu_, batch_, font_.get(), px, options_.render_scale, covers.colors);
    if (folded > 0 && folded == covers.colors.size())
      items.erase(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(covers.items));
    draw_calls_ += scene_.draw_calls();
    glFlush();  // the drawing threads fill the scene's pixels while the screens are laid out
    ++drawn_frames_;
  } else {
    const SceneView fallback;
    glClearColor(fallback.clear_color.r, fallback.clear_color.g, fallback.clear_color.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  if (ui) paint_ui(items, looks, screen, *gpu_, batch_, font_.get(), texts_);
  paint_adverts(adverts_.boxes(screen), screen, *gpu_, batch_, font_.get());
  if (options_.show_fps) paint_fps(screen);
  paint_store_notice(engine, screen);
  gpu_->collect_garbage();
}

void FrontEnd::paint_fps(glm::vec2 screen) {
  if (!font_) return;
  char line[64];
  std::snprintf(line, sizeof line, "%.0f fps  %.1f ms", fps_.fps(), fps_.work_ms());
  const float scale = std::min(screen.x / 1280.0f, screen.y / 720.0f);
  // Not at the bottom: the health bar and the stick are there.
  const eng::UiRect r = fps_readout_box(screen);
  const TextBlock block = layout_text(*font_, line, 18.0f * scale, r, eng::TextAlignment::UpperLeft, false);
  if (!block.atlas) return;
  batch_.begin(screen_transform(screen));
  const float pad = 4.0f * scale;
  const glm::vec2 corner{r.min.x, r.max.y - block.size.y};
  batch_.rect(gpu_->white(), eng::UiRect{corner - pad, corner + block.size + pad}, {0, 0, 0, 0.6f});
  batch_.text(gpu_->atlas_texture(*block.atlas), block, {0.6f, 1.0f, 0.6f, 1.0f});
  batch_.flush();
}

// One line along the bottom of the window while the player's progress is not being saved.
void FrontEnd::paint_store_notice(eng::Engine& engine, glm::vec2 screen) {
  const auto* store = engine.service<eng::Store>();
  if (!font_ || store == nullptr) return;
  const std::string line = store->notice();
  if (line.empty()) return;
  const float scale = std::min(screen.x / 1280.0f, screen.y / 720.0f);
  const eng::UiRect r{{8.0f * scale, 8.0f * scale}, {screen.x - 8.0f * scale, 36.0f * scale}};
  const TextBlock block = layout_text(*font_, line, 16.0f * scale, r, eng::TextAlignment::LowerLeft, false);
  if (!block.atlas) return;
  batch_.begin(screen_transform(screen));
  const float pad = 4.0f * scale;
  batch_.rect(gpu_->white(), eng::UiRect{r.min - pad, r.min + block.size + pad}, {0, 0, 0, 0.7f});
  batch_.text(gpu_->atlas_texture(*block.atlas), block, {1.0f, 0.85f, 0.3f, 1.0f});
  batch_.flush();
}

// The picture is saved before the swap, because the back buffer's contents are undefined
// afterwards. The frame is shown even if saving fails.
bool FrontEnd::take_picture(eng::Engine& engine, const std::string& file, std::string& error) {
  draw(engine);
  const bool ok = save_screenshot(file, space_.pixels, error);
  present();
  return ok;
}

}  // namespace frontend
