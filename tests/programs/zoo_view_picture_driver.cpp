// The zoo view's picture through the game's real start-up: the main menu's
// background zoo drawn by the zoo view on the GL device, read back after the
// view has drawn and checked. Frame 20: ground below, sky above, nothing of
// the clear colour left (the main menu, open over it after start-up, is
// closed at the first frame so that the zoo alone is seen). Then a fast run: the framed box at the foot of the
// screen with its yellow lines. Then the popup box, drawn over the zoo.
// Ends with 0 when every check holds; with the argument "dump" it also writes
// each checked frame as FRAME<n>.PPM for a person to look at.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/app/app.h"
#include "engine/app/zoo_view_hooks.h"
#include "engine/ui/font2d.h"
#include "engine/ui/popup_box.h"
#include "game/flow/game_start.h"
#include "game/screens/main_menu.h"
#include "platform/app/quit_signals.h"
#include "tests/programs/program_frames.h"
#include "tests/support/gl_driver_pin.h"

namespace {

using namespace program_frames;

constexpr int FAST_CHECK = 22, LAST_FRAME = 24;

int red(std::uint32_t p) { return int(p >> 16 & 255); }
int green(std::uint32_t p) { return int(p >> 8 & 255); }
int blue(std::uint32_t p) { return int(p & 255); }

bool yellow(std::uint32_t p) { return red(p) > 180 && green(p) > 180 && blue(p) < 110; }

// Yellow pixels in the band where the fast run's two lines are written.
int yellow_in_fast_run_box(const Frame& f) {
  int n = 0;
  for (int y = H - 78; y < H - 42; ++y)
    for (int x = W / 2 - 150; x < W / 2 + 150; ++x) n += yellow(f.at(x, y));
  return n;
}

class Checker : public ForwardingView {
 public:
  explicit Checker(ZooViewHooks& view) : ForwardingView(view) {}
  void render() override {
    inner.render();
    if (++frames == 1) {
      pin_gl_driver_libraries();
      expect(main_menu.is_open(), "the main menu is open over the background zoo", 0);
      main_menu.hide();  // before its first tick turns the camera
    }
    if (frames == 20) check_zoo();
    // A fast run draws a frame every two seconds, so it is kept short.
    if (frames == 21) app.set_speed(4, true);
    if (frames == FAST_CHECK) check_fast_run();
    if (frames == FAST_CHECK) popup_box.open(&font_verdana_10, "", nullptr, 1, 0, 0, Color{255, 255, 255, 255});
    if (frames == LAST_FRAME) {
      check_popup();
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
  }

  bool dump_frames = false;
  int frames = 0;

 private:
  bool grab(Frame& f, int number) {
    if (!read_back(f)) return false;
    if (dump_frames) dump(f, "FRAME", number);
    return true;
  }

  void check_zoo() {
    if (!grab(zoo, 1)) return;
    // The sky is the top of the picture (below the top bar), the ground its foot.
    const std::uint32_t sky = zoo.at(W / 2, 40), ground = zoo.at(W / 2, H - 100);
    expect(blue(sky) > red(sky) && blue(sky) > 90, "the top of the picture is sky", sky);
    expect(!(blue(ground) > red(ground) + 40 && blue(ground) > green(ground) + 20), "the foot of the picture is ground",
           ground);
    // The frame is filled: no corner shows the empty screen (black).
    for (const auto& [x, y] : {std::pair{2, 2}, {W - 3, 2}, {2, H - 3}, {W - 3, H - 3}})
      expect(zoo.at(x, y) != 0, "a corner of the picture is drawn", zoo.at(x, y));
    expect(yellow_in_fast_run_box(zoo) == 0, "no fast-run box at normal speed", 0);
  }

  void check_fast_run() {
    Frame f;
    if (!grab(f, 2)) return;
    expect(app.in_fast_run(), "the game runs fast", 0);
    expect(yellow_in_fast_run_box(f) > 40, "the fast-run box shows its yellow lines", 0);
    // The box's frame covers the zoo under it.
    expect(f.at(W / 2, H - 79) != zoo.at(W / 2, H - 79) || f.at(W / 2, H - 41) != zoo.at(W / 2, H - 41),
           "the fast-run box is framed", f.at(W / 2, H - 79));
  }

  void check_popup() {
    Frame f;
    if (!grab(f, 3)) return;
    expect(popup_box.is_open(), "the popup box is open", 0);
    int changed = 0;
    for (int y = H / 2 - 40; y < H / 2 + 40; y += 4)
      for (int x = W / 2 - 100; x < W / 2 + 100; x += 4) {
        const std::uint32_t a = f.at(x, y), b = zoo.at(x, y);
        changed += std::abs(red(a) - red(b)) + std::abs(green(a) - green(b)) + std::abs(blue(a) - blue(b)) > 60;
      }
    expect(changed > 500, "the popup box covers the middle of the zoo", 0);
    expect(yellow_in_fast_run_box(f) > 40, "the fast-run box still shows beside the popup box", 0);
  }

  Frame zoo;
};

}  // namespace

int main(int argc, char** argv) {
  platform::hold_quit_signals();
  register_game_hooks();
  Checker checker(zoo_view_hooks());
  checker.dump_frames = argc > 1 && std::string(argv[1]) == "dump";
  return run_checked(checker, LAST_FRAME);
}
