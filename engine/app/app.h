#pragma once
// The application object: window, engine, the application-wide resources,
// the frame loop with its clocks and game speed, and the shut-down.
#include <cstdint>

#include "engine/app/engine_app.h"

class App : public EngineApp {
 public:
  static constexpr int FRAME_RATE = 30;
  static constexpr std::uint32_t MAX_FRAME_MS = 1000;      // a longer frame counts as this
  static constexpr std::uint32_t RECORDING_FRAME_MS = 33;  // each recorded frame
  static constexpr std::uint32_t FAST_RUN_DRAW_MS = 2000;  // drawing interval of the fast run
  static constexpr std::int32_t FRAME_PROFILER_SECTIONS = 101;

  bool start();
  void shutdown() override;
  void window_proc(const platform::WindowEvent& event) override;
  bool create_window() override;
  void destroy_window() override;
  void restore_device() override;

  bool load_resources();
  void free_resources();

  // The frame loop (mode argument 0 from the game).
  void run(int mode_arg);
  void main_loop(int mode_arg);
  // Steps of the loop, public so that tests can drive single frames.
  void begin_loop(int mode_arg);
  void frame(std::uint32_t now);
  void poll_input();
  void draw_frame();
  void end_frame();
  void update_tick();
  void update_music();
  void handle_keys();
  void capture_video_frame();

  // Game speed.
  void set_speed(std::int16_t level, bool fast);
  void pause();
  void resume();
  void set_fast_run(std::uint32_t clock);
  // A click or key ends the fast run: back to the speed before it.
  void end_fast_run();
  bool draw_due() const;
  bool in_fast_run() const { return game_speed > 0.0f && fast_run_clock != 0; }
  // What the speed buttons do to the game speed (levels 0-4).
  void apply_speed_level(int level, bool no_resume);

  // Mode: 0 none, 1 zoo mode.
  void request_mode(std::int8_t m) { requested_mode = m; }
  void set_mode(std::int8_t m);

  std::int32_t tick_count = 0;         // +1 after every update tick
  std::int32_t frame_count = 0;        // +1 for every drawn frame
  std::uint32_t real_time_ms = 0;      // real clock
  std::uint32_t frame_elapsed_ms = 0;  // this frame's real time: at most 1000, 33 while recording
  std::uint32_t game_time_ms = 0;      // game clock
  std::int32_t game_elapsed_ms = 0;    // real elapsed x speed, truncated
  std::int8_t mode = 0;
  std::int8_t previous_mode = 0;
  std::int8_t requested_mode = 0;
  float game_speed = 0.0f;  // 0.0 paused, else 1-4
  float saved_game_speed = 0.0f;
  std::uint8_t running = 0;
  std::uint8_t cursor_hidden_by_fast_run = 0;
  float fast_run_speed = 0.0f;       // speed just before the fast run
  std::uint32_t fast_run_clock = 0;  // 0: no fast run; else real clock at its start or last drawn frame
  std::uint32_t saved_fast_run_clock = 0;
  std::uint8_t media_runtime_available = 0;

  // Loop and music state.
  std::uint8_t force_draw = 0;
  std::uint32_t previous_frame_start = 0;
  std::uint64_t previous_counter = 0;  // high-resolution counter at the last frame start
  std::uint32_t music_started = 0;
  std::uint32_t silence_started = 0;
  std::int16_t last_background_piece = 0;
  std::uint8_t theme_played = 0;

 private:
  void save_options();
  void speed_keys(std::uint32_t character);
  void developer_chords();
  void play_music_of(int use, std::int16_t scenario, std::int16_t avoid);
};

extern App app;

// Video recording state, driven by the recorder.
extern std::uint8_t recording_active;
extern std::uint32_t video_frame_count;

// Set by a developer chord: the free-game setup offers every choice.
extern std::uint8_t free_game_all_unlocked;
