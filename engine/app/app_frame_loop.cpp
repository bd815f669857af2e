// The frame loop: 30 frames a second, never skipping one; the clocks and the
// update tick.
#include "engine/app/app.h"
#include "engine/app/app_input.h"
#include "engine/app/engine_hooks.h"
#include "engine/app/frame_timer.h"
#include "engine/app/game_hooks.h"
#include "engine/app/profiler.h"
#include "engine/app/screen_hooks.h"
#include "engine/app/sound_hooks.h"
#include "engine/app/zoo_view_hooks.h"
#include "platform/clock/clock.h"
#include "platform/clock/high_res_counter.h"

// Mode argument 0 only requests zoo mode here; the first frame makes the switch through set_mode.
// Setting redraw lets the first drawing go ahead without waiting for the timer. Music and sounds
// are stopped only after main_loop has seen quit_requested and returned.
void App::run(int mode_arg) {
  if (mode_arg == 0) requested_mode = 1;
  screen_hooks().finish_loading_screen();
  app_input().flush();
  redraw = 1;
  main_loop(mode_arg);
  sound_hooks().stop_music();
  sound_hooks().stop_sounds(SOUNDS_ALL);
}

void App::begin_loop(int mode_arg) {
  if (mode_arg == 0) tick_count = 1;
  std::uint32_t now = platform::time_ms();
  frame_timer.init(FRAME_RATE, now);
  frame_count = 0;
  // Both clocks start from the same reading and drift apart once the game speed is not 1.
  game_time_ms = now;
  real_time_ms = now;
  frame_elapsed_ms = 0;
  previous_frame_start = now;
}

void App::main_loop(int mode_arg) {
  frame_profiler.init(FRAME_PROFILER_SECTIONS);
  frame_profiler.set_frame_statistics(engine_hooks().frame_statistics());
  previous_counter = platform::counter_ticks();
  begin_loop(mode_arg);
  while (!quit_requested) {
    platform::WindowEvent event;
    // Each pass takes one event and starts over, so the queue is drained before a frame is
    // considered.
    if (window_system->take_event(event)) {
      if (event.kind == platform::WindowEventKind::quit) {
        quit_requested = 1;
        break;
      }
      window_proc(event);
      continue;
    }
    // Sleep until the next frame is due; an event that wakes us is handled first.
    if (window_system->wait_event(frame_timer.wait_time(platform::time_ms()))) continue;
    // A timed wait can end a millisecond early: the frame waits for its time.
    const std::uint32_t now = platform::time_ms();
    if (frame_timer.wait_time(now) > 0) continue;
    frame(now);
  }
  frame_profiler.release();
  frame_profiler.set_frame_statistics(nullptr);
}

void App::frame(std::uint32_t now) {
  std::uint64_t counter = platform::counter_ticks();
  frame_profiler.frame_tick(counter - previous_counter);
  previous_counter = counter;
  frame_timer.tick(now);
  poll_input();
  bool drawn = false;
  if (requested_mode != mode) set_mode(requested_mode);

  // While the application is inactive or suspended, neither clock moves and no update tick runs.
  if (active && !suspended) {
    if ((frame_timer.draw_due() || redraw) && (force_draw || draw_due())) {
      bool fast_before = in_fast_run();
      draw_frame();
      if (game_hooks().start_of_scenario()) {
        game_hooks().auto_save();
        game_hooks().clear_start_of_scenario();
      }
      ++frame_count;
      drawn = true;
      redraw = 0;
      poll_input();
      handle_keys();
      poll_input();
      // When this frame's keys began a fast run, the next drawing skips the interval test of
      // draw_due().
      force_draw = !fast_before && in_fast_run();
    } else {
      handle_keys();
      poll_input();
    }
    app_input().end_frame_movement();

    std::uint32_t elapsed = now - previous_frame_start;  // unsigned: survives the clock's wrap
    if (elapsed > MAX_FRAME_MS) elapsed = MAX_FRAME_MS;
    if (recording_active) elapsed = RECORDING_FRAME_MS;
    frame_elapsed_ms = elapsed;
    // Outside recording, a 5000 ms stall at speed 4 counts as 1000 ms of real time and 4000 ms of
    // game time. At speed 0 the game clock stands still while the real one goes on.
    game_elapsed_ms = static_cast<std::int32_t>(static_cast<float>(elapsed) * game_speed);
    real_time_ms += elapsed;
    game_time_ms += static_cast<std::uint32_t>(game_elapsed_ms);

    if (drawn && in_fast_run()) fast_run_clock = real_time_ms;
    // The tick comes after the clocks have moved, so it works with this frame's time.
    if (frame_timer.update_due()) {
      update_tick();
      ++tick_count;
      poll_input();
    }
    // The ordered part of the view is rendered after the tick, then the picture is presented.
    if (drawn) {
      end_frame();
      poll_input();
      engine_hooks().present();
      if (recording_active) capture_video_frame();
    }
  }
  frame_timer.end_frame();
  // This is also set when the block above was skipped, so time spent inactive is not added to the
  // clocks on return.
  previous_frame_start = now;
}

void App::poll_input() { app_input().poll(); }

void App::draw_frame() {
  engine_hooks().begin_frame_statistics();
  if (mode == 1) zoo_view_hooks().render();
  engine_hooks().texture_housekeeping();
  engine_hooks().end_frame_statistics();
}

void App::end_frame() {
  if (mode == 1) zoo_view_hooks().render_ordered();
}

void App::update_tick() {
  game_hooks().advance_calendar();
  game_hooks().update_fade_out_list();
  sound_hooks().trim_sound_cache();
  if (mode == 1) zoo_view_hooks().process();
  game_hooks().update_thought_bubbles();
  update_music();
  screen_hooks().process_panels();
}

void App::capture_video_frame() {
  // 30 frames a second: frame n is at n x 100 / 3 ms.
  std::uint32_t sample_ms = video_frame_count * 100u / 3u;
  // A failed capture keeps the frame number, so the next attempt uses the same sample time. Frames
  // 1, 2 and 3 fall at 33, 66 and 100 ms.
  if (engine_hooks().capture_video_frame(sample_ms)) ++video_frame_count;
}

// Called with mode 1 already in force, this leaves and re-enters the view and keeps previous_mode.
// On a change requested_mode is set as well, or the next frame would switch back.
void App::set_mode(std::int8_t m) {
  if (mode == 1) zoo_view_hooks().leave();
  if (m != mode) {
    previous_mode = mode;
    mode = requested_mode = m;
  }
  if (mode == 1) zoo_view_hooks().enter();
}
