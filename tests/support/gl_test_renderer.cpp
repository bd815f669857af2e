/*
 * Brings the shared renderer up on a hidden OpenGL window and takes it down again. open comes
 * first, because start makes the adapter and the device from the factory and window it sets.
 */
#include "tests/support/gl_test_renderer.h"

#include <memory>

#include "engine/render/renderer.h"
#include "engine/render/texture_manager.h"
#include "platform/gfx/gl/gl_adapter.h"
#include "platform/window/choice_box.h"
#include "tests/support/gl_driver_pin.h"
#include "tests/support/gl_test_window.h"

namespace {

std::unique_ptr<platform::gfx::Adapter> gl_adapter() { return std::make_unique<platform::gfx::GlAdapter>(); }
// Answers at once that the box failed, so no test waits for a click.
int no_box(const platform::ChoiceBoxRequest&) { return platform::CHOICE_BOX_FAILED; }

}  // namespace

bool GlTestRenderer::open(const char* title, int width, int height) {
  window = open_gl_test_window(title, width, height);
  if (!window) return false;
  platform::set_choice_box_hook(&no_box);
  renderer.set_adapter_factory(&gl_adapter);
  renderer.window = window;
  return true;
}

bool GlTestRenderer::start() {
  if (!renderer.create_adapter() || !renderer.create_device()) return false;
  // The pin looks only at libraries already mapped into the process, so it follows the device,
  // which brings the driver in.
  pin_gl_driver_libraries();
  texture_manager.init();
  return true;
}

void GlTestRenderer::close() {
  // Textures go before their device, and the device before its window.
  texture_manager.release_all();
  renderer.release();
  renderer.set_adapter_factory(nullptr);
  renderer.window = nullptr;
  platform::set_choice_box_hook(nullptr);
  if (window) SDL_DestroyWindow(window);
  window = nullptr;
}
