#pragma once
// What the application shell calls in the game: its life-cycle, the parts of
// the update tick that belong to it and the developer chords. The game
// registers its implementation at start-up; until then every call does nothing.
#include <cstdint>

class GameHooks {
 public:
  virtual ~GameHooks() = default;

  // Game::run: init, load resources, open the main menu, App::run (0), end
  // game, release resources, deinit. The default just runs the frame loop.
  virtual void run();
  // The teardown that the application's shut-down repeats; a second call of
  // each must find nothing to do.
  virtual void end_game() {}
  virtual void release_resources() {}
  virtual void deinit() {}

  // The start-of-scenario flag: after a drawn frame the loop saves the game
  // automatically and clears it.
  virtual bool start_of_scenario() { return false; }
  virtual void clear_start_of_scenario() {}
  virtual void auto_save() {}

  // Update tick, in the loop's order.
  virtual void advance_calendar() {}
  virtual void update_fade_out_list() {}  // drops entries older than 1500 ms of real clock
  virtual void update_thought_bubbles() {}

  // Game state read by the music choice and the chords.
  virtual std::int16_t scenario_number() { return 0; }  // 0: no scenario game
  virtual std::int8_t result() { return 0; }            // 0 undecided, 1 won, -1 lost
  virtual void set_result(std::int8_t) {}
  virtual bool tutorial_running() { return false; }

  // Developer chords (Alt+Shift+letter); each does nothing when it finds nothing to act on.
  virtual void unlock_all_scenario_exhibits() {}  // E: unlock, rescan cage files, rebuild exhibit list
  virtual bool has_group(int /*id*/) { return false; }
  virtual void add_to_balance(int /*group*/, int /*account*/, double /*amount*/) {}
  virtual void max_staff_skills() {}        // S
  virtual void raise_visitor_bonus(int) {}  // V: add, then clamp to 0..100
  virtual void complete_research() {}       // R: managers' projects done, research lists rebuilt
  virtual void record_scenario_result(std::int16_t /*scenario*/) {}  // W
  virtual void add_scenario(std::int16_t /*scenario*/) {}            // L
};

GameHooks& game_hooks();
// nullptr puts the do-nothing default back.
void set_game_hooks(GameHooks* hooks);
