// The top bar's recording and mini map in a free game, in the real program
// on a window a person sees (an X server, Xvfb), every click a real X pointer
// event sent by xdotool and held as a person holds it: Free, Next, Play; the
// bottom bar's play button pauses the game and its fourth speed light starts
// a fast run, which a click on REC ends (and nothing else); the game goes on
// with the bar's stop button, and the bar's REC button opens the recording
// window; its record button records
// about a second of the zoo and its stop button ends the video; the bar's
// REC button closes the window and its MAP button opens the mini map.
// The decoded video frames and both thumbnails are checked against the
// 3-D view's colours as the frame drew them; the recording's mean luma is
// printed. Ends with 0 when every check holds; with the argument "dump" it
// also writes the checked frames as TOPBAR<n>.PPM.
#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/media/video_capture.h"
#include "engine/media/video_writer.h"
#include "game/flow/game_start.h"
#include "game/screens/control/mini_map.h"
#include "game/screens/photo/video_capture_panel.h"
#include "game/screens/screens.h"
#include "game/view/zoo_view.h"
#include "platform/app/quit_signals.h"
#include "platform/image/jpeg_reader.h"
#include "platform/media/video_decoder.h"
#include "tests/programs/program_frames.h"
#include "tests/support/gl_driver_pin.h"

extern char** environ;

namespace {

using namespace program_frames;

int red(std::uint32_t p) { return int(p >> 16 & 255); }
int green(std::uint32_t p) { return int(p >> 8 & 255); }
int blue(std::uint32_t p) { return int(p & 255); }
int difference(std::uint32_t a, std::uint32_t b) {
  return std::abs(red(a) - red(b)) + std::abs(green(a) - green(b)) + std::abs(blue(a) - blue(b));
}
// The screen's pixel as a capture of it shows it: through the gamma ramp.
std::uint32_t through_ramp(std::uint32_t p) {
  const platform::gfx::GammaRamp ramp = renderer.device->gamma_ramp();
  return std::uint32_t(ramp.red[std::size_t(p >> 16 & 255)] >> 8) << 16 |
         std::uint32_t(ramp.green[std::size_t(p >> 8 & 255)] >> 8) << 8 | std::uint32_t(ramp.blue[p & 255] >> 8);
}
// Studio-range luma, as a video's Y plane holds it: black is 16.
double luma(std::uint32_t p) { return 16.0 + (65.481 * red(p) + 128.553 * green(p) + 24.966 * blue(p)) / 255.0; }

// A picture read from a file: 0xRRGGBB pixels, rows from the top.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
  double mean_luma() const {
    double sum = 0;
    for (const std::uint32_t p : pixels) sum += luma(p);
    return pixels.empty() ? 0.0 : sum / double(pixels.size());
  }
};

// Rows of blue, green, red, pad bytes.
Picture from_bgrx(int w, int h, const std::vector<std::uint8_t>& bytes) {
  Picture p;
  p.width = w, p.height = h;
  for (std::size_t i = 0; i + 3 < bytes.size(); i += 4)
    p.pixels.push_back(std::uint32_t{bytes[i + 2]} << 16 | std::uint32_t{bytes[i + 1]} << 8 | bytes[i]);
  return p;
}

bool read_jpeg_picture(const std::string& game_path, Picture& out) {
  std::ifstream in(platform::resolve_path(game_path).path, std::ios::binary);
  const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in), {}};
  platform::image::Image image;
  if (file.empty() || !platform::image::read_jpeg(file, image)) return false;
  out = from_bgrx(int(image.width), int(image.height), image.plane(0, 0));
  return true;
}

// Every frame of a video.
std::vector<Picture> decode_video(const std::string& game_path) {
  std::vector<Picture> frames;
  platform::VideoDecoder decoder;
  if (!decoder.open(platform::resolve_path(game_path).path)) return frames;
  std::vector<std::uint8_t> bytes;
  std::uint32_t time = 0;
  while (decoder.read_frame(bytes, time)) frames.push_back(from_bgrx(decoder.width(), decoder.height(), bytes));
  return frames;
}

// A click as a person makes it, by the X server's pointer: the pointer
// moved there, the button held 150 ms. Runs beside the game.
pid_t real_click(int x, int y) {
  const std::string sx = std::to_string(x), sy = std::to_string(y);
  const char* argv[] = {"xdotool", "mousemove", sx.c_str(), sy.c_str(), "sleep", "0.2", "mousedown", "1",
                        "sleep",   "0.15",      "mouseup",  "1",        nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) return 0;
  return pid;
}

// The steps of the run: each waits for its state, clicks, and waits at most
// `limit` frames for the click to show.
struct Step {
  const char* what;
  std::function<bool()> ready;
  std::function<std::pair<int, int>()> where;
  std::function<bool()> done;
};

int middle(const Button& b) { return (b.x1 + b.x2) / 2; }
int middle_y(const Button& b) { return (b.y1 + b.y2) / 2; }
std::pair<int, int> centre(const Button& b) { return {middle(b), middle_y(b)}; }
std::pair<int, int> rec_button() { return {top_menu_bar.places.video_x + 14, 13}; }
bool settled(const Panel& p) { return p.is_open() && p.slide_state == 0; }
bool game_runs() { return zoo_view.current_zoo() != nullptr && bot_menu_bar.is_open() && top_menu_bar.is_open(); }
std::string video_path(const char* extension) { return std::string("VIDEO\\QV00") + extension; }

constexpr int STEP_LIMIT = 200;  // frames a click may take to show
constexpr std::uint32_t RECORDED_FRAMES = 30;  // about a second at 30 frames a second
constexpr std::uint32_t REFERENCE_FRAME = 10;

class Checker : public ForwardingView {
 public:
  using ForwardingView::ForwardingView;

  void render() override {
    inner.render();
    ++frames;
    if (frames == 1) pin_gl_driver_libraries();
    if (recording_active && video_capture_panel.start_requested == 0 && video_frame_count == REFERENCE_FRAME &&
        reference.pixels.empty())
      grab(reference, 2);  // presented next, it becomes the video's frame REFERENCE_FRAME
    if (clicker != 0) {
      int status = 0;
      if (waitpid(clicker, &status, WNOHANG) == clicker) clicker = 0;
    }
    advance();
  }

  bool dump_frames = false;
  int frames = 0;

 private:
  void advance() {
    if (step >= steps.size()) return finish();
    const Step& s = steps[step];
    if (!clicked) {
      if (frames - step_frame > STEP_LIMIT) return give_up(s, "was never ready");
      if (clicker != 0 || !s.ready()) return;
      const auto [x, y] = s.where();
      clicker = real_click(x, y);
      if (clicker == 0) return give_up(s, "cannot run xdotool");
      clicked = true;
      step_frame = frames;
      return;
    }
    if (!s.done()) {
      if (frames - step_frame > STEP_LIMIT) give_up(s, "did not happen");
      return;
    }
    after_step(step);
    ++step;
    clicked = false;
    step_frame = frames;
  }

  void give_up(const Step& s, const char* how) {
    std::fprintf(stderr, "FAIL: step \"%s\" %s\n", s.what, how);
    ++failures;
    step = steps.size();
    finish();
  }

  void finish() {
    if (quit_asked) return;
    quit_asked = true;
    request_quit();
  }

  bool grab(Frame& f, int number) {
    if (!read_back(f)) return false;
    if (dump_frames) dump(f, "TOPBAR", number);
    return true;
  }

  void after_step(std::size_t done) {
    if (steps[done].what == std::string("REC opens the recording window")) check_recording_window();
    if (steps[done].what == std::string("stop ends the video")) check_video();
    if (steps[done].what == std::string("MAP opens the mini map")) check_mini_map();
  }

  // The window's frame and its red record button where the bar's button opened it.
  void check_recording_window() {
    Frame f;
    if (!grab(f, 1)) return;
    const Button& record = video_capture_panel.record_button;
    const std::uint32_t face = f.at(record.x1 + 4, record.y1 + 4);
    expect(red(face) > 150 && green(face) < 100 && blue(face) < 100, "the record button's red face", face);
    const std::uint32_t frame_pixel = f.at(video_capture_panel.x1 + 4, video_capture_panel.y2 - 4);
    expect(difference(frame_pixel, before_window.at(video_capture_panel.x1 + 4, video_capture_panel.y2 - 4)) > 30,
           "the window's frame is drawn over the zoo", frame_pixel);
  }

  // Of the sample points over the screen, most show in `p` as in `f`.
  static int alike_share(const Picture& p, const Frame& f) {
    int alike = 0, samples = 0;
    for (int sy = 1; sy < 10; ++sy)
      for (int sx = 1; sx < 10; ++sx) {
        const int x = W * sx / 10, y = H * sy / 10;
        ++samples;
        alike += difference(p.at(x * p.width / W, y * p.height / H), through_ramp(f.at(x, y))) < 90;
      }
    return alike * 100 / samples;
  }

  void check_video() {
    expect(!reference.pixels.empty(), "a frame of the recording was read back");
    const std::vector<Picture> video = decode_video(video_path(VIDEO_EXTENSION));
    expect(video.size() >= RECORDED_FRAMES, "about a second was recorded", std::uint32_t(video.size()));
    double darkest = 1000, sum = 0;
    for (const Picture& p : video) {
      const double l = p.mean_luma();
      sum += l;
      darkest = l < darkest ? l : darkest;
    }
    if (!video.empty()) std::printf("the recording's decoded mean luma: %.1f (darkest frame %.1f)\n", sum / double(video.size()), darkest);
    expect(!video.empty() && darkest > 40, "no recorded frame is black", std::uint32_t(darkest));
    if (video.size() > REFERENCE_FRAME && !reference.pixels.empty()) {
      // The recording is the screen scaled down.
      const int share = alike_share(video[REFERENCE_FRAME], reference);
      std::printf("the recorded frame matches the drawn frame at %d%% of the samples\n", share);
      expect(share >= 80, "the recorded frame shows the frame as drawn", std::uint32_t(share));
    }
    for (const char* name : {".JPG", "s.JPG"}) {
      Picture thumbnail;
      const std::string path = video_path(name);
      expect(read_jpeg_picture(path, thumbnail), "the thumbnail is a JPEG");
      if (thumbnail.pixels.empty() || reference.pixels.empty()) continue;
      std::printf("%s: mean luma %.1f\n", path.c_str(), thumbnail.mean_luma());
      expect(thumbnail.mean_luma() > 40, "the thumbnail is not black", std::uint32_t(thumbnail.mean_luma()));
      expect(alike_share(thumbnail, reference) >= 70, "the thumbnail shows the zoo as drawn");
    }
  }

  // The map's picture inside its frame, over the zoo seen before it opened,
  // with the zoo's path in the map's yellow.
  void check_mini_map() {
    Frame f;
    if (!grab(f, 3)) return;
    int changed = 0, samples = 0;
    for (int y = mini_map.y1 + 40; y < mini_map.y2 - 40; y += 8)
      for (int x = mini_map.x1 + 50; x < mini_map.x2 - 10; x += 8) {
        ++samples;
        changed += difference(f.at(x, y), before_map.at(x, y)) > 30;
      }
    expect(samples > 0 && changed * 10 >= samples * 8, "the mini map is drawn over the zoo", std::uint32_t(changed));
    int road = 0;
    for (int y = mini_map.y1; y <= mini_map.y2; ++y)
      for (int x = mini_map.x1; x <= mini_map.x2; ++x) road += near_colour(f.at(x, y), 0xFFFF00);
    expect(road >= 10, "the map shows the zoo's path in yellow", std::uint32_t(road));
  }

  std::vector<Step> steps = {
      {"Free opens the free-game screen", [] { return main_menu.is_open(); }, [] { return std::pair{402 + 92, 622 + 9}; },
       [] { return free_game_panel.is_open() && free_game_panel.slide_state == 0; }},
      {"Next shows Play", [] { return true; }, [] { return std::pair{872, 518}; }, [] { return true; }},
      {"Play starts the free game", [] { return free_game_panel.is_open(); }, [] { return std::pair{872, 518}; },
       [] { return game_runs(); }},
      // A fast run begun on the paused game; the click that ends it does
      // nothing else, and the game goes on at speed 1, no longer fast.
      {"the play button pauses the game", [] { return game_runs(); }, [] { return centre(bot_menu_bar.play_button); },
       [] { return app.running == 0; }},
      {"the fourth speed light starts a fast run", [] { return true; },
       [] { return centre(bot_menu_bar.speed_lights[3]); }, [] { return app.in_fast_run(); }},
      {"a click on REC ends the fast run", [] { return true; }, [] { return rec_button(); },
       [] { return !app.in_fast_run(); }},
      {"the stop button goes on with the game", [] { return true; }, [] { return centre(bot_menu_bar.stop_button); },
       [] { return app.running != 0; }},
      {"REC opens the recording window", [this] { return game_runs() && grab(before_window, 0); },
       [] { return rec_button(); }, [] { return settled(video_capture_panel); }},
      {"record starts the video", [] { return true; },
       [] { return std::pair{middle(video_capture_panel.record_button), middle_y(video_capture_panel.record_button)}; },
       [] { return recording_active && video_capture_panel.start_requested == 0 && video_writer.is_open(); }},
      {"stop ends the video", [] { return video_frame_count >= RECORDED_FRAMES; },
       [] { return std::pair{middle(video_capture_panel.stop_button), middle_y(video_capture_panel.stop_button)}; },
       [] { return recording_active == 0; }},
      {"REC closes the recording window", [] { return true; },
       [] { return rec_button(); }, [] { return !video_capture_panel.is_open(); }},
      {"MAP opens the mini map", [this] { return video_capture_panel.slide_state == 0 && grab(before_map, 4); },
       [] { return std::pair{top_menu_bar.places.map_x + 14, 13}; }, [] { return settled(mini_map); }},
  };
  std::size_t step = 0;
  bool clicked = false, quit_asked = false;
  int step_frame = 0;
  pid_t clicker = 0;
  Frame before_window, before_map, reference;
};

}  // namespace

int main(int argc, char** argv) {
  platform::hold_quit_signals();
  register_game_hooks();
  Checker checker(zoo_view_hooks());
  checker.dump_frames = argc > 1 && std::string(argv[1]) == "dump";
  return run_checked(checker, 1);
}
