#include "game/flow/calendar.h"

#include <cmath>
#include <ctime>

#include "engine/app/app.h"
#include "engine/core/byte_order.h"
#include "engine/core/dates.h"
#include "engine/core/error_reporter.h"
#include "engine/core/util.h"
#include "game/data/game_play_res.h"
#include "game/flow/animal_profile.h"
#include "game/flow/firm_array.h"
#include "game/flow/game.h"
#include "game/flow/group_array.h"
#include "game/messages/message_timer.h"
#include "game/objects/item_array.h"
#include "game/screens/main_menu.h"
#include "game/screens/report/end_of_month_report.h"
#include "game/units/unit_array.h"

InfoConstants info_constants;
SeasonStarts season_starts;
Calendar calendar;

using namespace byte_order;

namespace {

// The flags of the message timer that the calendar raises.
constexpr int FLAG_HALF_HOUR = 1, FLAG_HOUR = 2, FLAG_TWO_HOURS = 3, FLAG_FOUR_HOURS = 4, FLAG_MONTH = 5,
              FLAG_MONTH_TOO = 8;

std::int32_t mark(float minutes, float period) { return static_cast<std::int32_t>(minutes / period); }

std::int32_t library_seconds() { return static_cast<std::int32_t>(std::time(nullptr)); }
RealSecondsSource seconds_source = library_seconds;

}  // namespace

std::int32_t real_seconds() { return seconds_source(); }
void set_real_seconds_source(RealSecondsSource source) { seconds_source = source ? source : library_seconds; }

bool read_info_constants(const GamePlayRes& res, InfoConstants& out, const char** error) {
  InfoConstants info;
  info.default_loan_rate = res.get_float("INFO", "DefLoan%");
  info.max_loan_drift = res.get_float("INFO", "MadLoan%");
  info.minutes_per_ms = res.get_float("INFO", "RT/GT");
  const std::int32_t gm_gd = res.get_int("INFO", "GM/GD");
  info.gm_gd = static_cast<std::uint8_t>(gm_gd);
  if (info.max_loan_drift == 0.0f) {
    *error = "[INFO] \"MadLoan%\" must not be 0";
    return false;
  }
  if (info.gm_gd == 0) {
    *error = "[INFO] \"GM/GD\" must be 1 to 255";
    return false;
  }
  out = info;
  return true;
}

void info_constants_load() {
  const char* error = nullptr;
  if (!read_info_constants(game_play_res, info_constants, &error))
    error_reporter.fatal("Error Loading RESOURCE\\GAMEPLAY.RES: %s", error);
}

void Calendar::set_date(std::int32_t y, std::int32_t m, std::int32_t d) {
  *this = Calendar{};
  set_current_date(y, m, d);
  set_start_date(y, m, d);
  set_history_start(y, m, d);
  year_base = y;
  minutes = 480.0f;
  play_clock = real_seconds();
  play_seconds = 0;
  loan_rate = info_constants.default_loan_rate;
  drift_loan_rate();
}

void Calendar::set_current_date(std::int32_t y, std::int32_t m, std::int32_t d) {
  year = y;
  month = m;
  day = d;
  date = dates.date_to_day_number(y, m, d);
  compute_season();
}

void Calendar::set_start_date(std::int32_t y, std::int32_t m, std::int32_t d) {
  start_day = dates.date_to_day_number(y, m, d);
  start_year = y;
}

void Calendar::set_history_start(std::int32_t y, std::int32_t m, std::int32_t d) {
  history_start_day = dates.date_to_day_number(y, m, d);
  history_start_year = y;
}

void Calendar::advance() { advance_by(app.game_speed == 0.0f ? 0 : app.game_elapsed_ms); }

void Calendar::advance_by(std::int32_t game_ms) {
  if (game_ms <= 0) return;
  const float before = minutes;
  minutes += static_cast<float>(game_ms) * info_constants.minutes_per_ms;
  fire_marks(before, minutes);
  // One month change a tick, the remainder kept: a frame longer than a month
  // carries the rest into the next ticks, and no time can loop the tick.
  if (minutes >= MONTH_MINUTES) {
    minutes -= MONTH_MINUTES;
    next_month();
  }
}

// Each mark that changed fires once, however many boundaries the step crossed.
void Calendar::fire_marks(float before, float after) {
  if (mark(before, 10.0f) != mark(after, 10.0f) && after < MONTH_MINUTES) game.check_scenario_won();
  if (mark(before, 30.0f) != mark(after, 30.0f)) {
    message_timer.mark_due(FLAG_HALF_HOUR);
    item_array.update_wear_all();
    unit_array.half_hourly_update();
    group_array.half_hour_update();
  }
  if (mark(before, 60.0f) != mark(after, 60.0f)) {
    message_timer.mark_due(FLAG_HOUR);
    firm_array.hourly_update();
    unit_array.hourly_update();
  }
  if (mark(before, 120.0f) != mark(after, 120.0f)) message_timer.mark_due(FLAG_TWO_HOURS);
  if (mark(before, 240.0f) != mark(after, 240.0f)) message_timer.mark_due(FLAG_FOUR_HOURS);
}

void Calendar::next_month() {
  const std::int32_t old_year = year;
  if (month >= 12)
    set_current_date(year + 1, 1, 1);
  else
    set_current_date(year, month + 1, 1);
  drift_loan_rate();
  message_timer.mark_due(FLAG_MONTH);
  message_timer.mark_due(FLAG_MONTH_TOO);
  animal_profile.remove_aged();
  game.check_time_limit();
  unit_array.monthly_update();
  item_array.reset_all_period_stats();
  firm_array.end_of_month();
  group_array.end_of_month();
  if (year != old_year) {
    firm_array.end_of_year();
    group_array.end_of_year();
  }
  if (!main_menu.is_open())
    end_of_month_report.show(game.kind == GAME_KIND_SCENARIO && game.result == 0 ? EndOfMonthReport::KIND_SCENARIO : 0);
}

float Calendar::minutes_since(float t) const {
  const float d = minutes - t;
  return d < 0.0f ? d + MONTH_MINUTES : d;
}

void Calendar::compute_season() {
  SeasonStarts& s = season_starts;
  if (!s.loaded && game_play_res.section("SEASON")) {
    s.spring = game_play_res.get_int("SEASON", "SPRING");
    s.summer = game_play_res.get_int("SEASON", "SUMMER");
    s.autumn = game_play_res.get_int("SEASON", "AUTUMN");
    s.winter = game_play_res.get_int("SEASON", "WINTER");
    s.loaded = true;
  }
  if (month >= s.spring && month < s.summer)
    season = 0;
  else if (month >= s.summer && month < s.autumn)
    season = 1;
  else if (month >= s.autumn && month < s.winter)
    season = 2;
  else
    season = 3;
}

void Calendar::drift_loan_rate() {
  const float centre = info_constants.default_loan_rate;
  const float range = info_constants.max_loan_drift;
  if (range <= 0.0f) {
    loan_rate = centre;
    return;
  }
  const float r = static_cast<float>(util.random(101));
  const float threshold = (loan_rate - centre + range) * 50.0f / range;
  const float step = static_cast<float>(util.random(10) + 1) / 10.0f;
  if (r - threshold > 0.0f)
    loan_rate += step;
  else if (r - threshold < 0.0f)
    loan_rate -= step;
  if (loan_rate < centre - range) loan_rate = centre - range;
  if (loan_rate > centre + range) loan_rate = centre + range;
}

void Calendar::write(std::uint8_t* out) const {
  const std::int32_t ints_before[] = {year_base, history_start_day, history_start_year, start_day,
                                      start_year};
  for (int i = 0; i < 5; ++i) put_i32(out + 4 * i, ints_before[i]);
  put_f32(out + 20, minutes);
  const std::int32_t ints_after[] = {date, day, month, year, season, play_clock, play_seconds};
  for (int i = 0; i < 7; ++i) put_i32(out + 24 + 4 * i, ints_after[i]);
  put_f32(out + 52, loan_rate);
}

void Calendar::count_play_time() {
  // In 32 bits, wrapping as the stored record does, whatever a file held.
  const std::int32_t now = real_seconds();
  play_seconds = static_cast<std::int32_t>(static_cast<std::uint32_t>(play_seconds) + static_cast<std::uint32_t>(now) -
                                           static_cast<std::uint32_t>(play_clock));
  play_clock = now;
}

bool Calendar::read(const std::uint8_t* in) {
  Calendar stored;
  std::int32_t* ints_before[] = {&stored.year_base, &stored.history_start_day, &stored.history_start_year,
                                 &stored.start_day, &stored.start_year};
  for (int i = 0; i < 5; ++i) *ints_before[i] = get_i32(in + 4 * i);
  stored.minutes = get_f32(in + 20);
  std::int32_t* ints_after[] = {&stored.date, &stored.day, &stored.month, &stored.year, &stored.season,
                                &stored.play_clock, &stored.play_seconds};
  for (int i = 0; i < 7; ++i) *ints_after[i] = get_i32(in + 24 + 4 * i);
  stored.loan_rate = get_f32(in + 52);
  if (stored.saved_fault()) return false;
  *this = stored;
  return true;
}

namespace {

// A stored day number and its year: a date of the calendar's years.
bool is_day_of_year(std::int32_t day_number, std::int32_t year) {
  return year >= Calendar::FIRST_YEAR && year <= Calendar::LAST_YEAR &&
         dates.day_number_to_date(day_number, 'Y') == year;
}

}  // namespace

// What no running game holds: a time outside the month, which would stop
// the clock or run it through months without end; a date that is not one,
// or a start after it; a season, year base or play time out of range.
const char* Calendar::saved_fault() const {
  if (!std::isfinite(minutes) || minutes < 0.0f || minutes >= MONTH_MINUTES) return "minutes";
  if (year < FIRST_YEAR || year > LAST_YEAR || month < 1 || month > 12) return "month or year";
  if (date != dates.date_to_day_number(year, month, day) || date < 0) return "date";
  if (!is_day_of_year(start_day, start_year) || start_day > date) return "start date";
  if (!is_day_of_year(history_start_day, history_start_year) || history_start_day > date) return "history start";
  if (year_base < -LAST_YEAR || year_base > LAST_YEAR) return "year base";
  if (season < 0 || season > 3) return "season";
  if (play_seconds < 0) return "play time";
  // The month's drift clamps a finite rate into its band; not a number or an
  // infinity it would keep.
  if (!std::isfinite(loan_rate)) return "loan rate";
  return nullptr;
}
