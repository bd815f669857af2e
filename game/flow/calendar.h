#pragma once
// The game's clock and date: the one source of the periodic work. A game
// month is 1440 game minutes; every 10 minutes the scenario's goals are
// tested, every 30 and 60 minutes items, units and the economy run their
// work, and at 1440 the month changes.
#include <cstdint>

// The [INFO] settings.
struct InfoConstants {
  float default_loan_rate = 0.0f;  // "DefLoan%": the rate at a game's start and the centre of its drift
  float max_loan_drift = 0.0f;     // "MadLoan%": the largest distance from it
  float minutes_per_ms = 0.0f;     // "RT/GT": game minutes per millisecond of game time
  std::uint8_t gm_gd = 0;          // "GM/GD": economy constant of interest and hourly costs
};
extern InfoConstants info_constants;

class GamePlayRes;
// Reads the four keys; false with `error` set when "MadLoan%" or "GM/GD" is 0
// (the drift divides by the one, the economy by the other).
bool read_info_constants(const GamePlayRes& res, InfoConstants& out, const char** error);
// Reads them from the settings archive; a refused value is fatal.
void info_constants_load();

class Calendar {
 public:
  static constexpr float MONTH_MINUTES = 1440.0f;
  static constexpr std::int32_t RECORD_SIZE = 56;
  // The years the day numbers hold.
  static constexpr std::int32_t FIRST_YEAR = 1, LAST_YEAR = 9999;

  // Starts a new game's calendar on that date at 8:00.
  void set_date(std::int32_t year, std::int32_t month, std::int32_t day);
  void set_current_date(std::int32_t year, std::int32_t month, std::int32_t day);
  void set_start_date(std::int32_t year, std::int32_t month, std::int32_t day);
  void set_history_start(std::int32_t year, std::int32_t month, std::int32_t day);
  void set_year_base(std::int32_t year) { year_base = year; }

  // One update tick: game time of this frame at the application's speed.
  void advance();
  // The same with the game milliseconds given (0: paused).
  void advance_by(std::int32_t game_ms);
  void next_month();
  // Minutes from t to now, wrapping like a clock.
  float minutes_since(float t) const;
  // Game minutes since year 0's first month began: a time that never wraps.
  double running_minutes() const { return (static_cast<double>(year) * 12.0 + month) * MONTH_MINUTES + minutes; }
  void compute_season();
  void drift_loan_rate();

  // The 56-byte record of the saved game, field by field.
  template <class Io>
  void image_fields(Io& io) {
    io.i32(year_base).i32(history_start_day).i32(history_start_year).i32(start_day).i32(start_year);
    io.f32(minutes).i32(date).i32(day).i32(month).i32(year).i32(season).i32(play_clock).i32(play_seconds);
    io.f32(loan_rate);
  }
  void write(std::uint8_t* out) const;
  // False, the calendar untouched, for a record no running game holds.
  bool read(const std::uint8_t* in);
  // The first value of the record out of what a running game holds
  // (nullptr: none); the rules lie beside the reader.
  const char* saved_fault() const;
  // Adds the real seconds since the stamp to the play time and stamps now.
  void count_play_time();

  std::int32_t year_base = 0;
  std::int32_t history_start_day = 0;
  std::int32_t history_start_year = 0;
  std::int32_t start_day = 0;
  std::int32_t start_year = 0;
  float minutes = 0.0f;
  std::int32_t date = 0;  // day number
  std::int32_t day = 0;
  std::int32_t month = 0;
  std::int32_t year = 0;
  std::int32_t season = 0;  // 0 spring, 1 summer, 2 autumn, 3 winter
  std::int32_t play_clock = 0;
  std::int32_t play_seconds = 0;
  float loan_rate = 0.0f;

 private:
  void fire_marks(float before, float after);
};

extern Calendar calendar;

// Real time in seconds (the C library's time), which the play time counts.
std::int32_t real_seconds();
// Tests fix it; nullptr restores the real one.
using RealSecondsSource = std::int32_t (*)();
void set_real_seconds_source(RealSecondsSource source);

// The [SEASON] start months, read the first time a season is computed.
struct SeasonStarts {
  bool loaded = false;
  std::int32_t spring = 3, summer = 6, autumn = 9, winter = 12;
};
extern SeasonStarts season_starts;
