/*
 * Gathers a save's header from the running game and turns it into stored bytes and back. fill
 * reads the clock once for both save times, then copies the modes, calendar, scenario and kinds.
 * write and read run the same image_fields list, so a field moved or resized there changes both
 * directions and no longer matches files already stored. read reports nothing about the values, so
 * its caller has to check them.
 */
#include "game/flow/game_header.h"

#include <chrono>
#include <cstring>
#include <ctime>

#include "engine/app/app.h"
#include "engine/core/saved_image.h"
#include "engine/core/utf8_cut.h"
#include "game/flow/calendar.h"
#include "game/flow/game.h"

namespace {

// Seconds from 1 January 1601 to 1 January 1970.
constexpr std::uint64_t FILETIME_UNIX_SECONDS = 11644473600ull;

// Unix time 0 gives 116444736000000000; half a second more adds 5,000,000 units.
std::uint64_t file_time(std::int64_t unix_seconds, std::int64_t nanoseconds) {
  return (static_cast<std::uint64_t>(unix_seconds) + FILETIME_UNIX_SECONDS) * 10000000ull +
         static_cast<std::uint64_t>(nanoseconds / 100);
}

void split(std::uint64_t value, std::uint32_t& low, std::uint32_t& high) {
  low = static_cast<std::uint32_t>(value);
  high = static_cast<std::uint32_t>(value >> 32);
}

}  // namespace

void GameHeader::fill(bool compressed_body, const char* text, std::uint8_t kind) {
  compressed = compressed_body ? 1 : 0;
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const std::int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(now).count();
  const std::int64_t nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() % 1000000000;
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  localtime_r(&t, &local);
  split(file_time(seconds, nanoseconds), save_time_utc_low, save_time_utc_high);
  // tm_gmtoff is the offset east of UTC in seconds, so UTC+1 adds 3,600 s, or 36,000,000,000
  // units.
  split(file_time(seconds + local.tm_gmtoff, nanoseconds), save_time_local_low, save_time_local_high);
  app_mode = app.mode;
  app_previous_mode = app.previous_mode;
  date = calendar.date;
  minutes = calendar.minutes;
  start_year = calendar.start_year;
  copy_utf8_cut(description, sizeof description, text);
  reserved = 0;
  scenario_number = game.scenario_number;
  game_kind = game.kind;
  kind_of_save = kind;
}

void GameHeader::write(std::uint8_t (&out)[SIZE]) {
  ImageWriter w(out, SIZE);
  image_fields(w);
}

void GameHeader::read(const std::uint8_t (&in)[SIZE]) {
  ImageReader r(in, SIZE);
  image_fields(r);
}
