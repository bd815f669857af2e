// The real program on an X display, each frame held to a given length (the
// argument, in ms): every left click the input accepts is written as a line
// "click" to CLICKS.TXT, READY.TXT appears once the menu is up, and
// FRAMES.TXT holds the frames drawn so far, and HOLDS.TXT the X server's own
// time of each left press and release ("press T", "release T"), read from the
// window system's events beside the game's input. The script that starts it
// sends real pointer clicks with xdotool and counts them once the game has
// drawn the frames that take them.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/app/input.h"
#include "engine/app/zoo_view_hooks.h"
#include "game/flow/game_start.h"
#include "platform/app/quit_signals.h"
#include "platform/clock/clock.h"
#include "platform/files/path_resolver.h"
#include "tests/programs/program_frames.h"
#include "tests/programs/server_click_times.h"
#include "tests/support/gl_driver_pin.h"

namespace {

using namespace program_frames;

class Checker : public ForwardingView {
 public:
  explicit Checker(ZooViewHooks& view, std::uint32_t frame_ms) : ForwardingView(view), frame_ms_(frame_ms) {}

  void render() override {
    inner.render();
    ++frames;
    if (frames == 1) {
      pin_gl_driver_libraries();
      SDL_AddEventWatch(note_server_time, nullptr);
    }
    if (frames == READY_FRAME) write_line("READY.TXT", "ready");
    write_frames();
    // A slow machine: the frame takes its whole length.
    const std::uint32_t now = platform::time_ms();
    if (last_ != 0 && now - last_ < frame_ms_) platform::sleep_ms(frame_ms_ - (now - last_));
    last_ = platform::time_ms();
  }
  void detect() override {
    if (input.clicked(1)) write_line("CLICKS.TXT", "click");
    inner.detect();
  }

  int frames = 0;

 private:
  static constexpr int READY_FRAME = 10;
  // A busy machine can hold xdotool's button longer than it was asked to:
  // the script weighs each click by the hold the server measured.
  static int note_server_time(void*, SDL_Event* e) {
    bool press = false;
    std::uint32_t time = 0;
    if (server_left_button_time(*e, press, time))
      write_line("HOLDS.TXT", (std::string(press ? "press " : "release ") + std::to_string(time)).c_str());
    return 1;
  }
  static void write_line(const char* name, const char* line) {
    FILE* out = std::fopen(platform::resolve_path(name).path.c_str(), "a");
    if (!out) return;
    std::fprintf(out, "%s\n", line);
    std::fclose(out);
  }
  void write_frames() const {
    // Written aside and renamed: the script never reads half a number.
    const std::string aside = platform::resolve_path("FRAMES.NEW").path;
    FILE* out = std::fopen(aside.c_str(), "w");
    if (!out) return;
    std::fprintf(out, "%d\n", frames);
    std::fclose(out);
    std::rename(aside.c_str(), platform::resolve_path("FRAMES.TXT").path.c_str());
  }
  std::uint32_t frame_ms_;
  std::uint32_t last_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  platform::hold_quit_signals();
  register_game_hooks();
  const long frame_ms = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 33;
  Checker checker(zoo_view_hooks(), static_cast<std::uint32_t>(frame_ms > 0 && frame_ms < 2000 ? frame_ms : 33));
  return run_checked(checker, 1);
}
