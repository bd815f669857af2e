// The body's first three sections: the game record with its start species,
// the calendar, and the application's speed, clocks and random generators.
#include <cmath>
#include <cstdint>

#include "engine/app/app.h"
#include "engine/core/byte_order.h"
#include "engine/core/file.h"
#include "engine/core/saved_image.h"
#include "engine/core/saved_rules.h"
#include "engine/core/util.h"
#include "game/flow/calendar.h"
#include "game/flow/game.h"
#include "game/flow/save_sections.h"

namespace {

using namespace byte_order;

// Both tests must pass: the read reports success and the file did not end inside the block.
bool read_block(File& file, std::uint8_t* bytes, std::uint32_t n) {
  return file.read(bytes, n) && !file.ended_early();
}

// Game speeds are 0 (paused) to 4 (the fast run).
bool is_speed(float v) { return std::isfinite(v) && v >= 0.0f && v <= 4.0f; }

// What a stored game record must hold, and why.
const SavedRule<Game> GAME_RULES[] = {
    {"game kind", [](const Game& g) { return g.kind == GAME_KIND_FREE || g.kind == GAME_KIND_SCENARIO; },
     "the game's flow, its saves and the screens branch on the two kinds"},
    {"result", [](const Game& g) { return g.result >= -1 && g.result <= 1; },
     "lost, running or won: the goal and ending screens know no other"},
    {"time limit",
     [](const Game& g) { return g.time_limit_months >= 0 && g.time_limit_months <= Game::NO_TIME_LIMIT; },
     "the deadline is the start date moved on by it, and the screens count the months left to it"},
};

// The type of the value sets the stored width, so callers cast to the exact type that put takes;
// put must fill all of those bytes.
template <class Put, class T>
bool write_value(File& file, Put put, T value) {
  std::uint8_t b[sizeof value];
  put(b, value);
  return file.write(b, sizeof b);
}

}  // namespace

// The start species list follows the fixed record directly, and read_game_section takes them in
// the same order.
bool write_game_section(File& file) {
  std::uint8_t record[Game::RECORD_SIZE];
  game.write_record(record);
  return file.write(record, Game::RECORD_SIZE) && game.start_species_list().write(file);
}

bool read_game_section(File& file) {
  std::uint8_t record[Game::RECORD_SIZE];
  if (!read_block(file, record, Game::RECORD_SIZE)) return false;
  // What the running program has set up stays as it is.
  const std::uint8_t running[] = {game.initialised, game.resources_loaded, game.layouts_loaded, game.world_ready,
                                  game.settings_loaded};
  // This overwrites the five flags along with everything else, which is why they were copied out
  // first. They are put back before the rules are checked, so they hold their running values even
  // when the section is refused.
  game.read_record(record);
  game.initialised = running[0];
  game.resources_loaded = running[1];
  game.layouts_loaded = running[2];
  game.world_ready = running[3];
  game.settings_loaded = running[4];
  // A record that breaks a rule, such as a result of 2, ends the reading before the species list.
  // By then game already holds the loaded values, so a caller that gets false cannot count on the
  // previous game.
  return !broken_rule(game, GAME_RULES) && game.start_species_list().read(file);
}

bool write_calendar_section(File& file) {
  // Must come before the write, because the image is taken from the calendar as it stands at that
  // moment.
  calendar.count_play_time();
  return write_image(file, calendar, Calendar::RECORD_SIZE);
}

bool read_calendar_section(File& file) {
  std::uint8_t record[Calendar::RECORD_SIZE];
  if (!read_block(file, record, Calendar::RECORD_SIZE)) return false;
  if (!calendar.read(record)) return false;
  // The time between saving and loading was not played.
  calendar.play_clock = real_seconds();
  return true;
}

// Seven values make 4 + 4 + 1 + 4 + 4 + 4 + 4 = 25 bytes, in the order read_app_section expects
// them. The first failed write stops the rest.
bool write_app_section(File& file) {
  const std::uint8_t running = app.running;
  return write_value(file, put_f32, app.game_speed) && write_value(file, put_f32, app.saved_game_speed) &&
         file.write(&running, 1) && write_value(file, put_u32, app.game_time_ms) &&
         write_value(file, put_u32, app.saved_fast_run_clock) &&
         write_value(file, put_u32, static_cast<std::uint32_t>(util.get_seed())) &&
         write_value(file, put_u32, static_cast<std::uint32_t>(util2.get_seed()));
}

// All seven values are read into locals first, so a section that is short or holds a bad speed
// leaves app and both random generators as they were. Of the stored fast run clock, only whether
// it is zero matters.
bool read_app_section(File& file) {
  std::uint8_t speed[4], saved_speed[4], running = 0, clock[4], fast_run[4], seed[4], seed2[4];
  if (!read_block(file, speed, 4) || !read_block(file, saved_speed, 4) || !read_block(file, &running, 1) ||
      !read_block(file, clock, 4) || !read_block(file, fast_run, 4) || !read_block(file, seed, 4) ||
      !read_block(file, seed2, 4))
    return false;
  if (!is_speed(get_f32(speed)) || !is_speed(get_f32(saved_speed))) return false;
  app.game_speed = get_f32(speed);
  app.saved_game_speed = get_f32(saved_speed);
  app.running = running;
  app.game_time_ms = get_u32(clock);
  // A fast run broken by the pause goes on from now when play resumes.
  app.saved_fast_run_clock = get_u32(fast_run) != 0 ? app.real_time_ms : 0;
  // The seeds are signed but stored as unsigned 32-bit numbers; the casts bring them back
  // unchanged, so -1 is stored as 4294967295 and returns as -1.
  util.set_seed(static_cast<std::int32_t>(get_u32(seed)));
  util2.set_seed(static_cast<std::int32_t>(get_u32(seed2)));
  return true;
}
