#pragma once
// What the whole-program picture drivers share: the back buffer (1024 x 768
// unless the driver chose 800 x 600) read back after the zoo view has drawn
// the whole frame, a PPM of it for a person to look at, the failure count the
// checks keep, the waits counted by the game rather than the wall clock, and
// the run of the real program with a checking view in place of the zoo
// view's hooks.
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/app/input.h"
#include "engine/app/win_main.h"
#include "engine/app/zoo_view_hooks.h"
#include "engine/render/renderer.h"
#include "engine/render/screen_layout.h"
#include "game/flow/calendar.h"
#include "game/screens/setup/loading_screen.h"
#include "platform/files/path_resolver.h"
#include "platform/window/sdl_window_system.h"

namespace program_frames {

constexpr int W = 1024, H = 768;

struct Frame {
  std::vector<std::uint32_t> pixels;  // 0xAARRGGBB rows, top first
  int width = W, height = H;
  std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * width + x] & 0xFFFFFFu; }
};

inline int failures = 0;

inline void expect(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "FAIL: %s\n", what);
  ++failures;
}
inline void expect(bool ok, const char* what, std::uint32_t pixel) {
  if (ok) return;
  std::fprintf(stderr, "FAIL: %s (pixel %06X)\n", what, pixel);
  ++failures;
}

// ---- Waits counted by the game ----
// A busy machine draws fewer frames a second, but every frame carries at
// least as much of the game's time as on an idle one (a frame's time is
// counted up to a second). So a wait for the game to reach a state is bounded
// by the frames it draws meanwhile, and a wait for the simulation (visitors
// walking in, a month's end) by the game minutes that pass; the only bound in
// real time is the test's one ceiling for a hung program (DRIVER_SECONDS).

// What a wait may take before it fails: frames drawn, and game minutes
// passed when that is what the wait is about (0: not counted).
struct Allowance {
  int frames = 900;
  double game_minutes = 0.0;
};
constexpr Allowance frames_drawn(int frames) { return {frames, 0.0}; }
// A wait on the simulation; its frames bound it too while the clock stands.
constexpr Allowance game_minutes(double minutes, int frames = 3000) { return {frames, minutes}; }

// What a wait has seen since it began: frames drawn and game minutes passed.
class WaitCount {
 public:
  void begin(int frame) {
    first_frame_ = frame;
    minutes_ = 0.0;
    last_clock_ = calendar.running_minutes();
  }
  // Called once a drawn frame: true once the allowance is spent.
  bool spent(int frame, const Allowance& allowed) {
    const double now = calendar.running_minutes();
    // A calendar that went back or leapt ahead is another game's, not time passed.
    if (now > last_clock_ && now - last_clock_ < Calendar::MONTH_MINUTES / 2) minutes_ += now - last_clock_;
    last_clock_ = now;
    return frame - first_frame_ > allowed.frames ||
           (allowed.game_minutes > 0.0 && minutes_ > allowed.game_minutes);
  }
  int frames(int frame) const { return frame - first_frame_; }
  double minutes() const { return minutes_; }

 private:
  int first_frame_ = 0;
  double minutes_ = 0.0, last_clock_ = 0.0;
};

// The game has taken every input event its frames have read from the window:
// its queue of presses, releases and keys is empty (moves and the wheel are
// read as they come).
inline bool input_taken() { return input.read_index == input.write_index; }

// Within 24 of the colour (0xRRGGBB) in each channel.
inline bool near_colour(std::uint32_t got, std::uint32_t want) {
  for (int shift = 0; shift < 24; shift += 8) {
    const int d = int(got >> shift & 255) - int(want >> shift & 255);
    if (d > 24 || d < -24) return false;
  }
  return true;
}

inline bool read_back(Frame& frame) {
  platform::gfx::LockedRect rect;
  if (renderer.back_buffer->lock(&rect, nullptr, platform::gfx::LOCK_READ_ONLY) != platform::gfx::Result::Ok) {
    expect(false, "the back buffer cannot be read");
    return false;
  }
  frame.width = screen_layout.width();
  frame.height = screen_layout.height();
  frame.pixels.resize(std::size_t(frame.width) * frame.height);
  for (int y = 0; y < frame.height; ++y)
    std::memcpy(&frame.pixels[std::size_t(y) * frame.width],
                static_cast<const std::uint8_t*>(rect.bits) + y * rect.pitch, std::size_t(frame.width) * 4);
  renderer.back_buffer->unlock();
  return true;
}

// NAME + number + ".PPM" in the game folder.
inline void dump(const Frame& frame, const char* name, int number) {
  const std::string path = platform::resolve_path(name + std::to_string(number) + ".PPM").path;
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return;
  std::fprintf(out, "P6\n%d %d\n255\n", frame.width, frame.height);
  for (const std::uint32_t p : frame.pixels) {
    const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                  static_cast<unsigned char>(p)};
    std::fwrite(rgb, 1, 3, out);
  }
  std::fclose(out);
}

// The first point of a scan over the zoo right of the left panels (every 25
// pixels, rows 200 to 600) that `accept` takes; false when none does.
template <class Accept>
bool find_screen_point(Accept accept, int& found_x, int& found_y) {
  for (int y = 200; y <= 600; y += 25)
    for (int x = 420; x <= 980; x += 25)
      if (accept(x, y)) {
        found_x = x, found_y = y;
        return true;
      }
  return false;
}

// Asks the program to end as a closed window does.
inline void request_quit() {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
}

// The zoo view's hooks passed on to the shipped ones; a checker overrides
// what it watches and passes that on too.
class ForwardingView : public ZooViewHooks {
 public:
  explicit ForwardingView(ZooViewHooks& view) : inner(view) {}
  void render() override { inner.render(); }
  void detect() override { inner.detect(); }
  void render_ordered() override { inner.render_ordered(); }
  void process() override { inner.process(); }
  void enter() override { inner.enter(); }
  void leave() override { inner.leave(); }
  std::int16_t draw_distance() override { return inner.draw_distance(); }
  // The program's loop has ended; its window system has not gone yet.
  virtual void ended() {}

 protected:
  ZooViewHooks& inner;
};

// Runs the program with `checker` drawing in place of the zoo view's hooks:
// 0 when it drew at least `frames` frames and every check held.
template <class Checker>
// A driver about the loading screen keeps its every frame; the others let
// quick loading steps share one (LoadingScreen::frame_gap_ms).
int run_checked(Checker& checker, int frames, bool every_loading_frame = false) {
  set_zoo_view_hooks(&checker);
  LoadingScreen::frame_gap_ms = every_loading_frame ? 0 : 33;
  int result = 0;
  {
    platform::SdlWindowSystem window_system;
    result = win_main(window_system);
    checker.ended();
  }
  if (checker.frames < frames) {
    std::fprintf(stderr, "FAIL: the program ended after %d frames with %d\n", checker.frames, result);
    return 1;
  }
  if (failures == 0) std::printf("ok\n");
  return failures == 0 ? 0 : 1;
}

}  // namespace program_frames
