// A newcomer's first steps in the real program, under SDL offscreen with
// scripted mouse events: the main menu over its zoo (its free button's
// picture read back), free and then Play, the small free zoo with the bottom
// bar, the bar's add-item button opening the facility catalogue (its path
// tiles read back) and a road tile putting the view into road building.
// Ends with 0 when every check holds; with the argument "dump" it also writes
// each checked frame as NEWCOMER<n>.PPM for a person to look at.
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/input.h"
#include "engine/app/win_main.h"
#include "engine/app/zoo_view_hooks.h"
#include "engine/render/renderer.h"
#include "game/flow/game.h"
#include "game/flow/game_start.h"
#include "game/screens/screens.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"
#include "platform/app/quit_signals.h"
#include "platform/files/path_resolver.h"
#include "platform/window/sdl_window_system.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/support/gl_driver_pin.h"

namespace {

constexpr int W = 1024, H = 768;

struct Frame {
  std::vector<std::uint32_t> pixels;  // 0xAARRGGBB rows, top first
  std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * W + x] & 0xFFFFFFu; }
};

int failures = 0;
void expect(bool ok, const char* what, std::uint32_t pixel = 0) {
  if (ok) return;
  std::fprintf(stderr, "FAIL: %s (pixel %06X)\n", what, pixel);
  ++failures;
}

// Within 24 of the colour in each channel.
bool near(std::uint32_t got, std::uint32_t want) {
  for (int shift = 0; shift < 24; shift += 8) {
    const int d = int(got >> shift & 255) - int(want >> shift & 255);
    if (d > 24 || d < -24) return false;
  }
  return true;
}

// One scripted mouse event: pressed or released at a point, in a given frame.
struct Step {
  int frame;
  bool press;
  int x, y;
};

// Free (the menu at (366, 466), the button at + (36, 156)); Play; the bar's
// add-item button (866, 730); the catalogue's second path tile.
constexpr Step STEPS[] = {{4, true, 402 + 92, 622 + 9},  {5, false, 402 + 92, 622 + 9}, {8, true, 872, 518},
                          {9, false, 872, 518},          {14, true, 866 + 20, 748},     {15, false, 866 + 20, 748},
                          {20, true, 106 + 35, 392 + 35}, {21, false, 106 + 35, 392 + 35}};

class Checker : public ZooViewHooks {
 public:
  explicit Checker(ZooViewHooks& view) : inner(view) {}
  void render() override {
    inner.render();
    ++frames;
    if (frames == 1) pin_gl_driver_libraries();
    if (frames == 3) check_menu();
    if (frames == 7) expect(free_game_panel.is_open() && !main_menu.is_open(), "free opens the free-game screen");
    if (frames == 13) check_free_game();
    if (frames == 19) check_catalogue();
    if (frames == 23) {
      check_road_mode();
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
  }
  void detect() override {
    for (const Step& s : STEPS)
      if (s.frame == frames && done_frame != frames) {
        done_frame = frames;
        if (s.press)
          scripted::press(s.x, s.y);
        else
          scripted::release(s.x, s.y);
      }
    inner.detect();
    scripted::idle();
  }
  void render_ordered() override { inner.render_ordered(); }
  void process() override { inner.process(); }
  void enter() override { inner.enter(); }
  void leave() override { inner.leave(); }
  std::int16_t draw_distance() override { return inner.draw_distance(); }

  bool dump_frames = false;
  int frames = 0;

 private:
  bool grab(Frame& f, int number) {
    platform::gfx::LockedRect rect;
    if (renderer.back_buffer->lock(&rect, nullptr, platform::gfx::LOCK_READ_ONLY) != platform::gfx::Result::Ok) {
      expect(false, "the back buffer cannot be read");
      return false;
    }
    f.pixels.resize(std::size_t(W) * H);
    for (int y = 0; y < H; ++y)
      std::memcpy(&f.pixels[std::size_t(y) * W], static_cast<const std::uint8_t*>(rect.bits) + y * rect.pitch,
                  std::size_t(W) * 4);
    renderer.back_buffer->unlock();
    if (dump_frames) dump(f, number);
    return true;
  }
  static void dump(const Frame& f, int number) {
    const std::string name = platform::resolve_path("NEWCOMER" + std::to_string(number) + ".PPM").path;
    FILE* out = std::fopen(name.c_str(), "wb");
    if (!out) return;
    std::fprintf(out, "P6\n%d %d\n255\n", W, H);
    for (const std::uint32_t p : f.pixels) {
      const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                    static_cast<unsigned char>(p)};
      std::fwrite(rgb, 1, 3, out);
    }
    std::fclose(out);
  }

  void check_menu() {
    expect(main_menu.is_open(), "the main menu is open after start-up");
    Frame f;
    if (!grab(f, 1)) return;
    expect(near(f.at(402 + 4, 622 + 9), 0x2F6B3A), "the free button's face", f.at(402 + 4, 622 + 9));
    expect(near(f.at(402 + 4, 682 + 9), 0x2F6B3A), "the exit button's face", f.at(402 + 4, 682 + 9));
  }

  void check_free_game() {
    expect(!free_game_panel.is_open() && !main_menu.is_open(), "Play closes the setup");
    const Zoo* zoo = zoo_view.current_zoo();
    expect(zoo && zoo->width == 100, "the small free zoo is on show");
    expect(game.kind == GAME_KIND_FREE && zoo_view.mode == ZOOVIEW_MODE_SELECT, "a free game in selection");
    expect(bot_menu_bar.is_open(), "the bottom bar is open");
    Frame f;
    if (!grab(f, 2)) return;
    expect(near(f.at(866 + 4, 730 + 4), 0x3A70B0), "the add-item button", f.at(866 + 4, 730 + 4));
    const std::uint32_t strip = f.at(300, 760);
    expect((strip >> 16 & 255) > (strip & 255) + 20, "the bar's wooden strip", strip);
  }

  void check_catalogue() {
    expect(add_item_visitor_panel.is_open(), "the add-item button opens the catalogue");
    Frame f;
    if (!grab(f, 3)) return;
    // The panel has slid in by now: its grid from (35, 392), the remover chosen.
    expect(near(f.at(35 + 5, 392 + 5), 0xFF0000), "the path remover's red tile", f.at(35 + 5, 392 + 5));
    expect(near(f.at(106 + 5, 392 + 5), 0x0000FF), "a path's blue tile", f.at(106 + 5, 392 + 5));
  }

  void check_road_mode() {
    expect(zoo_view.mode == ZOOVIEW_MODE_BUILD_ROAD, "a road tile starts road building");
    expect(zoo_view.road_type == 1, "with the tile's road type");
    expect(add_item_visitor_panel.is_open(), "the catalogue stays open");
  }

  ZooViewHooks& inner;
  int done_frame = -1;
};

}  // namespace

int main(int argc, char** argv) {
  platform::hold_quit_signals();
  register_game_hooks();
  Checker checker(zoo_view_hooks());
  checker.dump_frames = argc > 1 && std::string(argv[1]) == "dump";
  set_zoo_view_hooks(&checker);
  int result = 0;
  {
    platform::SdlWindowSystem window_system;
    result = win_main(window_system);
  }
  if (checker.frames < 23) {
    std::fprintf(stderr, "FAIL: the program ended after %d frames with %d\n", checker.frames, result);
    return 1;
  }
  if (failures == 0) std::printf("ok\n");
  return failures == 0 ? 0 : 1;
}
