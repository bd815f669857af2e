#pragma once
// What the player sees while the program works outside the frame loop:
// starting up, starting or loading a game, leaving a game or the program. A
// full-screen background, the work's title and, for five of the seven kinds
// of work, a progress bar; each step draws and presents one frame itself,
// because no frame loop runs meanwhile. Phase 0 makes every step do nothing,
// which is how saves run without the screen. Not a panel.
#include <cstdint>

class InterfaceLayout;
class Texture;

class LoadingScreen {
 public:
  // 0 none; 1 start-up, 2 and 4 loading a save (game kind 0 / other), 3 a free
  // game starting, 5 a scenario starting, 6 leaving the program, 7 leaving a
  // game for the main menu.
  static constexpr int PHASE_COUNT = 7;
  static constexpr int LAST_PHASE_WITH_BAR = 5;

  // At start-up, before the interface layouts load: phase 1.
  void init();
  // At shut-down: the layout forgotten, the pictures given back.
  void release();
  // Selects the kind of work (0-7; anything else is 0) and restarts its count.
  void set_phase(int new_phase);
  // One frame of the current phase, then one more step counted. The name
  // ("species_res.init()", or empty) is not shown.
  void step(const char* name);
  // Completes the phase with two full frames, ends it and hides the cursor.
  void begin();
  void start_drawing();
  void stop_drawing();
  // The bar for the current step count.
  void draw_bar();

  // The number of steps a phase expects (0 for phase 0).
  static std::int16_t expected_steps(int phase);

  std::int8_t phase = 0;
  std::int16_t step_count = 0;
  std::uint8_t active = 0;
  std::uint8_t shown_in_phase = 0;  // a frame of this phase was presented
  std::uint32_t shown_at_ms = 0;    // when the last one was
  InterfaceLayout* layout = nullptr;
  Texture* progress_texture = nullptr;
  Texture* start_up_background = nullptr;
  Texture* loading_background = nullptr;
  Texture* exit_background = nullptr;

  // Test seam: called with each frame's picture in the 2-D batch, before the
  // batch is rendered and presented.
  using FrameWatcher = void (*)(const LoadingScreen& screen);
  static FrameWatcher frame_watcher;
  // Test seam: the least time between two frames of a phase. The game's 0
  // draws every step; the whole-program tests that are not about this
  // screen set a gap, so that quick steps share a frame (still counted) and
  // the software rasteriser draws a few dozen start-up frames, not 210.
  // A phase's first step and begin's two frames always draw.
  static std::uint32_t frame_gap_ms;

 private:
  // Loads what the phase draws when it is not loaded yet.
  void load_pictures();
  // The phase's background reference, shared by the phases that show it.
  Texture*& background();
  void draw_frame();
  // Draws and presents the frame for the current count.
  void present_frame();
  void count_step();
};

extern LoadingScreen loading_screen;
