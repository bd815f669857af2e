/*
 * Brings the engine's global objects up one after another, records in stage how far that got, and
 * uses stage to take down what was reached. The devices must be handed over with
 * set_engine_devices before engine_startup, which gives them to the input and the cursor. The rest
 * ends a frame by drawing the 2D view and presenting, and saves the front buffer under the first
 * free capture name.
 */
#include "engine/app/engine_startup.h"

#include <cstdio>

#include "engine/app/cursor.h"
#include "engine/app/engine_neighbour_hooks.h"
#include "engine/app/input.h"
#include "engine/core/error_reporter.h"
#include "engine/core/util.h"
#include "engine/model/actor_pool.h"
#include "engine/model/model_particle_resources.h"
#include "engine/model/model_scene_hooks.h"
#include "engine/render/display_format.h"
#include "engine/render/jpeg_writer.h"
#include "engine/render/main_scene.h"
#include "engine/render/renderer.h"
#include "engine/render/screen_layout.h"
#include "engine/render/surface.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/view2d.h"

namespace {

constexpr const char* STANDARD_PALETTE = "RESOURCE\\PAL_STD.RES";
constexpr std::int32_t CAPTURE_PIXEL_FORMAT = 11;  // A8R8G8B8

// How far the last start-up got; the shut-down releases only what was set up.
enum Stage : int {
  // The order must match engine_startup, since the shut-down compares with >=: reaching SCENE
  // implies that the texture manager and what precedes it are up.
  NOTHING,
  RENDERER,  // Renderer::init was called, whatever it returned
  DISPLAY_FORMAT,
  BACK_BUFFER,
  DEPTH_BUFFER,
  TEXTURE_MANAGER,
  SCENE,
  MAIN_VIEW,
  VIEW_2D,
  INPUT,
  CURSOR,
};
int stage = NOTHING;

platform::InputDevices* input_devices = nullptr;
platform::CursorDevice* cursor_device = nullptr;

ScreenArea screen_area_of(const ScreenLayout& layout) {
  const auto& v = layout.values;
  // The braces fill the fields in their declared order, so the six values must keep theirs.
  return ScreenArea{v[4], v[5], v[6], v[7], v[8], v[9]};
}

}  // namespace

void set_engine_devices(platform::InputDevices* input_devs, platform::CursorDevice* cursor_dev) {
  // The pointers are only stored here; they take effect at the next engine_startup.
  input_devices = input_devs;
  cursor_device = cursor_dev;
}

bool engine_startup() {
  set_display_mode(1);
  // Set before the call, unlike the later stages, so that a renderer whose init failed half way is
  // released too.
  stage = RENDERER;
  if (!renderer.init()) return false;

  display_format.detect(renderer.device.get());
  display_format.load_palette(STANDARD_PALETTE);
  stage = DISPLAY_FORMAT;

  back_buffer_surface.attach(renderer.back_buffer);
  // stage is still DISPLAY_FORMAT here, so the shut-down releases the format and the renderer but
  // leaves the scene hooks and the actor pool alone.
  if (!back_buffer_surface.has_surface()) return false;
  stage = BACK_BUFFER;
  depth_surface.attach(renderer.depth_surface);
  stage = DEPTH_BUFFER;

  texture_manager.init();
  stage = TEXTURE_MANAGER;
  scene.reset();
  install_model_scene_hooks();
  install_model_particle_resources();
  engine_neighbour_hooks().init_fade_out_list();
  actor_pool.init();
  stage = SCENE;

  const auto& v = screen_layout.values;
  main_view.init();
  // The view keeps the addresses of both surfaces, which is why they are attached earlier.
  main_view.set_viewport(&back_buffer_surface, &depth_surface, v[10], v[11], v[12], v[13]);
  main_view.set_scene(&scene);
  stage = MAIN_VIEW;
  view_2d.init();
  stage = VIEW_2D;

  // The area comes before create, which centres the wheel within it and clamps the first pointer
  // position to it.
  input.set_screen_area(screen_area_of(screen_layout));
  input.create(input_devices);
  stage = INPUT;

  // select can hand its picture to the device only if the device is known by then. The move that
  // follows takes the pointer from its initial place to the mouse position.
  cursor.set_device(cursor_device);
  cursor.load();
  cursor.select(1);
  cursor.move_to(input.mouse_x, input.mouse_y);
  stage = CURSOR;
  return true;
}

void engine_shutdown() {
  if (stage >= CURSOR) cursor.release();
  if (stage >= INPUT) input.release();
  if (stage >= VIEW_2D) view_2d.release();
  if (stage >= MAIN_VIEW) main_view.release();
  if (stage >= SCENE) {
    scene.release();
    engine_neighbour_hooks().release_fade_out_list();
    actor_pool.clear();
  }
  if (stage >= TEXTURE_MANAGER) texture_manager.release_all();
  if (stage >= DISPLAY_FORMAT && display_format.is_ready()) {
    // These two may have been released above already or never been set up, so their release has to
    // cope with both.
    main_view.release();
    scene.release();
    // A surface still locked is unlocked before it is let go, and both surfaces go before the
    // renderer whose buffers they are attached to.
    if (back_buffer_surface.has_surface() && back_buffer_surface.is_locked()) back_buffer_surface.unlock();
    depth_surface.release();
    back_buffer_surface.release();
    display_format.release();
  }
  if (stage >= RENDERER) renderer.release();
  // With stage back at NOTHING a second call fails each test and does nothing.
  stage = NOTHING;
}

void draw_cursor_and_present() {
  if (!renderer.initialised) return;
  // The pointer is the device's own cursor, drawn over every presented frame
  // by the system, so the cursor's drawing step has nothing to draw.
  if (view_2d.can_render())
    view_2d.render();
  else
    view_2d.clear_batch();
  // The frame is presented whether or not the 2D view could be drawn.
  renderer.present();
}

std::string capture_file_name(int number, bool jpeg) {
  char name[16];
  // The remainder keeps the number to three digits: 1007 gives QV007.BMP.
  std::snprintf(name, sizeof name, "QV%03d.%s", number % CAPTURE_FILE_COUNT, jpeg ? "JPG" : "BMP");
  return name;
}

std::string next_capture_file_name(bool jpeg) {
  // The search starts at 0 each time, so a gap left by a deleted capture is filled first.
  for (int n = 0; n < CAPTURE_FILE_COUNT; ++n) {
    std::string name = capture_file_name(n, jpeg);
    if (!Util::file_exists(name.c_str())) return name;
  }
  return {};
}

void save_screenshot() {
  if (!renderer.initialised || renderer.check_device() != 0) return;
  // The mere presence of the marker file selects JPEG, and it is looked up again for each capture.
  const bool jpeg = Util::file_exists(JPEG_MARKER_FILE);
  const std::string name = next_capture_file_name(jpeg);
  if (name.empty()) return;

  Surface shot;
  if (!shot.create(static_cast<std::uint32_t>(screen_layout.width()),
                   static_cast<std::uint32_t>(screen_layout.height()), CAPTURE_PIXEL_FORMAT))
    return;
  // Nothing is written unless the copy of the front buffer succeeded, so a failed copy leaves no
  // file behind.
  if (!shot.has_surface() ||
      !platform::gfx::succeeded(renderer.device->front_buffer_data(shot.device_surface().get())))
    return;
  // The front buffer already went through the gamma ramp.
  const bool written =
      jpeg ? jpeg_writer.write_surface(name.c_str(), shot, false) : shot.save_bmp(name.c_str(), false);
  // A failed write is told too, so the player does not look for a file that is not there.
  const std::string text = written ? "The current screen has been captured to file " + name + "."
                                   : "The current screen could not be captured to file " + name + ".";
  show_message(text.c_str());
}
