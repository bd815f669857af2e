#pragma once
// What the player sees while the program works outside the frame loop:
// starting up, starting or loading a game, leaving a game or the program. A
// full-screen background, the work's title and, for five of the seven kinds
// of work, a progress bar; a step draws and presents a frame itself, because
// no frame loop runs meanwhile. Phase 0 makes every step do nothing, which is
// how saves run without the screen. Not a panel.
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
  // One more step counted, after a frame of the current phase when one is
  // due: the phase's first step, and then at most one each FRAME_GAP_MS (a
  // present can wait for the display's refresh, and a phase has up to 210
  // quick steps). The name ("species_res.init()", or empty) is not shown.
  void step(const char* name);
  static constexpr std::uint32_t FRAME_GAP_MS = 33;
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
