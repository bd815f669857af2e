// A photo taken with the P key in a small free game, through the real
// start-up under SDL offscreen: the main menu's Free, Next, then Play; at frame 20
// the key. The next frame writes PHOTO\CURRENT\PHOTO000.JPG (400 x 300) and
// XHOTO000.JPG (76 x 56): their pixels are the frame's 3-D view scaled down,
// with no pixel of the bottom bar (a photo shows what the 3-D scene drew,
// the land grid included, never a panel); and that frame shows the white
// flash under the bar, which keeps its own pixels.
// Ends with 0 when every check holds; with the argument "dump" it also writes
// the checked frames as PHOTO<n>.PPM for a person to look at.
// Then B opens the photo album over the game's photos, its large view showing
// the photo, and the top bar's album button (pressed with it) closes it.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/input.h"
#include "engine/app/zoo_view_hooks.h"
#include "game/flow/game_start.h"
#include "game/screens/photo/photo_collection.h"
#include "game/screens/screens.h"
#include "game/view/zoo_view.h"
#include "platform/app/quit_signals.h"
#include "platform/image/jpeg_reader.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/programs/program_frames.h"
#include "tests/support/gl_driver_pin.h"

namespace {

using namespace program_frames;

int red(std::uint32_t p) { return int(p >> 16 & 255); }
int green(std::uint32_t p) { return int(p >> 8 & 255); }
int blue(std::uint32_t p) { return int(p & 255); }
// The screen's pixel as a picture written from it shows it: through the
// device's gamma ramp.
std::uint32_t through_ramp(std::uint32_t p) {
  const platform::gfx::GammaRamp ramp = renderer.device->gamma_ramp();
  return std::uint32_t(ramp.red[std::size_t(p >> 16 & 255)] >> 8) << 16 |
         std::uint32_t(ramp.green[std::size_t(p >> 8 & 255)] >> 8) << 8 | std::uint32_t(ramp.blue[p & 255] >> 8);
}
int difference(std::uint32_t a, std::uint32_t b) {
  return std::abs(red(a) - red(b)) + std::abs(green(a) - green(b)) + std::abs(blue(a) - blue(b));
}

// Free (the menu's button), Next and Play (in its place), as a newcomer clicks them.
struct Step {
  int frame;
  bool press;
  int x, y;
};
constexpr Step STEPS[] = {{4, true, 402 + 92, 622 + 9}, {5, false, 402 + 92, 622 + 9}, {8, true, 872, 518},
                          {9, false, 872, 518},          {10, true, 872, 518},          {11, false, 872, 518}};
constexpr int PHOTO_FRAME = 20;
// B a few frames later; the album has slid in well before these.
constexpr int ALBUM_SHOWN_FRAME = PHOTO_FRAME + 30, ALBUM_CLOSED_FRAME = ALBUM_SHOWN_FRAME + 5,
              LAST_FRAME = ALBUM_CLOSED_FRAME + 2;
// The bottom bar's strip, the foot of the screen.
constexpr int BAR_Y = 760;

struct Picture {
  std::uint32_t width = 0, height = 0;
  std::vector<std::uint8_t> bytes;  // X8R8G8B8
  std::uint32_t at(std::uint32_t x, std::uint32_t y) const {
    const std::uint8_t* p = &bytes[(std::size_t(y) * width + x) * 4];
    return std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0];
  }
};

bool read_picture(const char* game_path, Picture& out) {
  std::ifstream in(platform::resolve_path(game_path).path, std::ios::binary);
  const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in), {}};
  platform::image::Image image;
  if (file.empty() || !platform::image::read_jpeg(file, image)) return false;
  out.width = image.width, out.height = image.height, out.bytes = image.plane(0, 0);
  return true;
}

class Checker : public ForwardingView {
 public:
  using ForwardingView::ForwardingView;
  void render() override {
    inner.render();
    ++frames;
    if (frames == 1) pin_gl_driver_libraries();
    if (frames == PHOTO_FRAME - 1) grab(before, 1);
    if (frames == PHOTO_FRAME) check_photo_and_flash();
    if (frames == ALBUM_SHOWN_FRAME) check_album_shows_the_photo();
    if (frames == ALBUM_CLOSED_FRAME) {
      expect(!photo_album.is_open(), "the top bar's album button closes the album");
      expect(!top_menu_bar.album_button.pressed, "the album button is released with the album");
    }
    if (frames == LAST_FRAME) {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
  }
  void detect() override {
    for (const Step& s : STEPS)
      if (s.frame == frames && done_frame != frames) {
        done_frame = frames;
        s.press ? scripted::press(s.x, s.y) : scripted::release(s.x, s.y);
      }
    if (frames == PHOTO_FRAME - 1 && done_frame != frames) {
      done_frame = frames;
      expect(zoo_view.current_zoo() != nullptr && bot_menu_bar.is_open(), "a free game runs with its bar");
      scripted::key_press('p');
    }
    if (frames == PHOTO_FRAME + 3 && done_frame != frames) {
      done_frame = frames;
      scripted::key_press('b');
    }
    if ((frames == ALBUM_SHOWN_FRAME + 1 || frames == ALBUM_SHOWN_FRAME + 2) && done_frame != frames) {
      done_frame = frames;
      const int x = (top_menu_bar.album_button.x1 + top_menu_bar.album_button.x2) / 2, y = 12;
      frames == ALBUM_SHOWN_FRAME + 1 ? scripted::press(x, y) : scripted::release(x, y);
    }
    inner.detect();
    scripted::idle();
  }

  bool dump_frames = false;
  int frames = 0;

 private:
  bool grab(Frame& f, int number) {
    if (!read_back(f)) return false;
    if (dump_frames) dump(f, "PHOTO", number);
    return true;
  }

  // Of the sample points well inside the 3-D view, most show in the picture
  // as in the frame before (the zoo moves a little from frame to frame).
  void check_scaled(const Picture& p, const char* what) {
    int alike = 0, samples = 0;
    for (int sy = 1; sy < 8; ++sy)
      for (int sx = 1; sx < 10; ++sx) {
        const int x = W * sx / 10, y = (H - 80) * sy / 8;
        ++samples;
        alike += difference(p.at(std::uint32_t(x) * p.width / W, std::uint32_t(y) * p.height / H),
                            through_ramp(before.at(x, y))) < 90;
      }
    if (alike * 10 < samples * 8) std::fprintf(stderr, "%s: %d of %d samples alike\n", what, alike, samples);
    expect(alike * 10 >= samples * 8, what);
  }

  void check_photo_and_flash() {
    expect(current_photo_collection.count() == 1, "the P key took one photo");
    expect(current_photo_collection.pending_capture == 0, "the frame took its pictures");
    Picture photo, thumbnail;
    expect(read_picture("PHOTO\\CURRENT\\PHOTO000.JPG", photo), "PHOTO000.JPG is a JPEG");
    expect(read_picture("PHOTO\\CURRENT\\XHOTO000.JPG", thumbnail), "XHOTO000.JPG is a JPEG");
    expect(photo.width == 400 && photo.height == 300, "the photo is 400 x 300", photo.width);
    expect(thumbnail.width == 76 && thumbnail.height == 56, "the thumbnail is 76 x 56", thumbnail.width);
    if (photo.width == 400) {
      check_scaled(photo, "the photo is the frame's 3-D view scaled down");
      // Where the bar's wooden strip is on the screen, the photo shows the zoo.
      int bar_like = 0;
      for (int x = 50; x < W - 50; x += 40)
        bar_like += difference(photo.at(std::uint32_t(x) * 400 / W, BAR_Y * 300 / H), through_ramp(before.at(x, BAR_Y))) < 24;
      expect(bar_like < 5, "no pixel of the bottom bar in the photo", std::uint32_t(bar_like));
    }
    if (thumbnail.width == 76) check_scaled(thumbnail, "the thumbnail is the frame's 3-D view scaled down");

    Frame flash;
    if (!grab(flash, 2)) return;
    int brighter = 0, samples = 0;
    // Rows clear of the mode's hint box, which is drawn over the flash too.
    for (int x = 60; x < W - 60; x += 60)
      for (const int y : {80, 180, 280, 480, 580}) {
        ++samples;
        const std::uint32_t p = flash.at(x, y);
        brighter += red(p) >= 150 && green(p) >= 150 && blue(p) >= 150 && difference(p, before.at(x, y)) > 30;
      }
    expect(brighter * 10 >= samples * 9, "the white flash over the zoo", std::uint32_t(brighter));
    int bar_kept = 0, bar_samples = 0;
    for (int x = 50; x < W - 50; x += 40) {
      ++bar_samples;
      bar_kept += difference(flash.at(x, BAR_Y), before.at(x, BAR_Y)) < 24;
    }
    expect(bar_kept * 10 >= bar_samples * 9, "the bar is drawn over the flash", std::uint32_t(bar_kept));
  }

  // B opened the album on the game's photos: its large view shows the photo
  // just taken, the top bar is there with its album button pressed.
  void check_album_shows_the_photo() {
    expect(photo_album.is_open() && photo_album.slide_state == 0, "the B key opened the album");
    expect(top_menu_bar.is_open() && top_menu_bar.album_button.pressed, "the top bar's album button is pressed");
    expect(photo_album.current_photo == 1 && photo_album.shown_count() == 1, "the album shows the game's photo");
    Frame shown;
    Picture photo;
    if (!grab(shown, 3) || !read_picture("PHOTO\\CURRENT\\PHOTO000.JPG", photo) || photo.width != 400) return;
    int alike = 0, samples = 0;
    for (int y = 30; y < 300; y += 60)
      for (int x = 40; x < 400; x += 60) {
        ++samples;
        alike += difference(through_ramp(shown.at(photo_album.x1 + 42 + x, photo_album.y1 + 53 + y)),
                            photo.at(std::uint32_t(x), std::uint32_t(y))) < 60;
      }
    expect(alike * 10 >= samples * 8, "the album's large view is the photo", std::uint32_t(alike));
    const std::uint32_t camera = shown.at(top_menu_bar.camera_button.x1 + 4, 4);
    expect(difference(camera, 0x3A6A8Au) < 60, "the top bar's camera button is drawn", camera);
  }

  Frame before;
  int done_frame = -1;
};

}  // namespace

int main(int argc, char** argv) {
  platform::hold_quit_signals();
  register_game_hooks();
  Checker checker(zoo_view_hooks());
  checker.dump_frames = argc > 1 && std::string(argv[1]) == "dump";
  return run_checked(checker, LAST_FRAME);
}
