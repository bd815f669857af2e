// Game speed: pause, resume, the levels 1-3 and the fast run (level 4).
#include "engine/app/app.h"
#include "engine/app/app_input.h"
#include "engine/app/engine_hooks.h"
#include "engine/app/sound_hooks.h"

void App::set_speed(std::int16_t level, bool fast) {
  if (level == 0) {
    pause();
    return;
  }
  if (fast) {
    if (!in_fast_run()) {
      fast_run_speed = game_speed;
      set_fast_run(real_time_ms);
    }
  } else {
    set_fast_run(0);
  }
  game_speed = static_cast<float>(level);
  running = 1;
}

void App::pause() {
  if (!running) return;
  running = 0;
  saved_game_speed = game_speed;
  game_speed = 0.0f;
  sound_hooks().stop_sounds(SOUNDS_UNIT_VOICES);
  saved_fast_run_clock = fast_run_clock;
  set_fast_run(0);
}

void App::resume() {
  if (running) return;
  running = 1;
  game_speed = saved_game_speed;
  set_fast_run(saved_fast_run_clock);  // a fast run broken by the pause goes on
}

// A run begun on a paused game goes back to the pause, but as a run that is
// over: pausing keeps the fast-run clock for the resume, so without this the
// next resume ran fast again and every later click only paused the game.
// That resume runs at speed 1.
void App::end_fast_run() {
  const auto speed = static_cast<std::int16_t>(fast_run_speed);
  if (speed != 0) {
    set_speed(speed, false);
    return;
  }
  set_fast_run(0);
  pause();
  saved_game_speed = 1.0f;
}

void App::set_fast_run(std::uint32_t clock) {
  // The cursor is tied to the fast-run clock, not to the speed: a pause in
  // the middle of a fast run shows it and the resume hides it again.
  AppInput& input = app_input();
  if (fast_run_clock == 0 && clock != 0) {
    cursor_hidden_by_fast_run = input.cursor_visible() ? 1 : 0;
    input.hide_cursor();
  }
  if (fast_run_clock != 0 && clock == 0 && cursor_hidden_by_fast_run) {
    input.set_mouse_position(engine_hooks().screen_width() / 2, engine_hooks().screen_height() / 2);
    input.show_cursor();
  }
  fast_run_clock = clock;
}

bool App::draw_due() const {
  return game_speed == 0.0f || fast_run_clock == 0 || real_time_ms - fast_run_clock > FAST_RUN_DRAW_MS;
}

void App::apply_speed_level(int level, bool no_resume) {
  if (level == 0) {
    if (running)
      pause();
    else if (!no_resume)
      resume();
  } else if (level <= 3) {
    set_speed(static_cast<std::int16_t>(level), false);
  } else {
    set_speed(4, true);
  }
  if (!running) sound_hooks().stop_sounds(SOUNDS_UNIT_VOICES);
}
