// The game's real start-up on the application's window, with a backdrop
// drawn in place of the zoo and Alt+C pressed through SDL's event queue
// after a few frames; the capture is then read back and checked. Ends with
// 0 when the capture is a 1024 x 768 picture of more than one colour.
//
// With the argument "hold-box" the capture notice stays open the way the
// system shows boxes (a child process that waits for a click) and the
// program waits for a termination request; it ends with the program's own
// exit code. BOX.TXT tells the box's process id and text once it is open.
// With "hold-chooser" the same holds for the first run's display-mode
// chooser.
#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/game_hooks.h"
#include "engine/app/win_main.h"
#include "engine/app/zoo_view_hooks.h"
#include "engine/render/renderer.h"
#include "game/flow/game_start.h"
#include "platform/app/quit_signals.h"
#include "platform/files/path_resolver.h"
#include "platform/image/image_file.h"
#include "platform/window/choice_box.h"
#include "platform/window/message_box.h"
#include "platform/window/sdl_window_system.h"
#include "tests/support/gl_driver_pin.h"

namespace {

struct ScreenVertex {  // vertex type 0
  float x, y, z, rhw;
  std::uint32_t colour;
  float u, v;
};

void key(SDL_EventType type, SDL_Scancode scan, SDL_Keycode code, Uint16 mod) {
  SDL_Event e{};
  e.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = scan;
  e.key.keysym.sym = code;
  e.key.keysym.mod = mod;
  e.key.windowID = SDL_GetWindowID(SDL_GetKeyboardFocus());
  SDL_PushEvent(&e);
}

// A sky-blue screen with a green ground and a red and a yellow triangle.
class Backdrop : public ZooViewHooks {
 public:
  void render() override {
    renderer.device->clear(platform::gfx::CLEAR_TARGET | platform::gfx::CLEAR_ZBUFFER, 0xFF6090D0u, 1.0f, 0);
    const ScreenVertex v[] = {
        {0, 500, 0.5f, 1, 0xFF208020u, 0, 0},    {1024, 500, 0.5f, 1, 0xFF208020u, 0, 0},
        {1024, 768, 0.5f, 1, 0xFF206010u, 0, 0}, {0, 500, 0.5f, 1, 0xFF208020u, 0, 0},
        {1024, 768, 0.5f, 1, 0xFF206010u, 0, 0}, {0, 768, 0.5f, 1, 0xFF206010u, 0, 0},
        {200, 480, 0.4f, 1, 0xFFD02020u, 0, 0},  {300, 250, 0.4f, 1, 0xFFD02020u, 0, 0},
        {400, 480, 0.4f, 1, 0xFFD02020u, 0, 0},  {600, 100, 0.4f, 1, 0xFFF0E040u, 0, 0},
        {700, 300, 0.4f, 1, 0xFFF0E040u, 0, 0},  {500, 300, 0.4f, 1, 0xFFF0E040u, 0, 0},
    };
    renderer.set_vertex_type(0);
    renderer.set_blend_mode(0);
    renderer.set_texture_mode(0);
    renderer.set_face_mode(0x1);  // no culling
    renderer.set_feature_flags(0);
    renderer.apply_state(false);
    renderer.submit_dynamic_vertices(0, v, 12);
    renderer.draw_primitive(4, 0, 4);

    if (++frames == 1) pin_gl_driver_libraries();  // keeps the leak checker's view of the drivers
    if (frames == 15) {
      key(SDL_KEYDOWN, SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT);
      key(SDL_KEYDOWN, SDL_SCANCODE_C, SDLK_c, KMOD_LALT);
      key(SDL_KEYUP, SDL_SCANCODE_C, SDLK_c, KMOD_LALT);
      key(SDL_KEYUP, SDL_SCANCODE_LALT, SDLK_LALT, KMOD_NONE);
    }
    if (frames == 60 && !hold_box) {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
  }
  int frames = 0;
  bool hold_box = false;
};

// A box nobody answers, shown from a child process as the system does;
// returns when that process has ended.
void hold(const std::string& text) {
  const pid_t child = fork();
  if (child == 0) {
    for (;;) pause();
  }
  if (child < 0) return;
  std::ofstream(platform::resolve_path("BOX.TXT").path) << child << "\n" << text << "\n";
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
  }
}

platform::BoxAnswer held_box(const platform::MessageBoxRequest& request) {
  hold(request.text);
  return platform::BoxAnswer::failed;
}

int held_choice(const platform::ChoiceBoxRequest& request) {
  pin_gl_driver_libraries();  // the window's drivers are in; no frame pins them here
  hold(request.title + ": " + request.text);
  return -1;
}

Backdrop backdrop;

int check(const std::string& name, const char* extension) {
  std::ifstream in(platform::resolve_path(name).path, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  platform::image::Image image;
  std::string error;
  if (!platform::image::read_image_file(extension, bytes, image, &error)) {
    std::fprintf(stderr, "%s unreadable: %s\n", name.c_str(), error.c_str());
    return 1;
  }
  if (image.width != 1024 || image.height != 768) {
    std::fprintf(stderr, "%s is %u x %u\n", name.c_str(), image.width, image.height);
    return 1;
  }
  const auto& pixels = image.plane(0, 0);
  for (std::size_t i = 4; i + 3 < pixels.size(); i += 4)
    if ((pixels[i] ^ pixels[0]) | (pixels[i + 1] ^ pixels[1]) | (pixels[i + 2] ^ pixels[2])) return 0;
  std::fprintf(stderr, "%s is all one colour\n", name.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  platform::hold_quit_signals();
  register_game_hooks();
  set_zoo_view_hooks(&backdrop);
  const std::string mode = argc > 1 ? argv[1] : "";
  backdrop.hold_box = mode == "hold-box" || mode == "hold-chooser";
  if (mode == "hold-box") platform::set_system_box_display(held_box);
  if (mode == "hold-chooser") platform::set_system_choice_display(held_choice);
  int result = 0;
  {
    platform::SdlWindowSystem window_system;
    result = win_main(window_system);
  }
  if (backdrop.hold_box) return result;
  if (result != 1) {
    std::fprintf(stderr, "the program ended with %d\n", result);
    return 1;
  }
  const bool jpeg = platform::resolve_path("output_jpg.sys").ok &&
                    std::ifstream(platform::resolve_path("output_jpg.sys").path).good();
  return check(jpeg ? "QV000.JPG" : "QV000.BMP", jpeg ? "JPG" : "BMP");
}
