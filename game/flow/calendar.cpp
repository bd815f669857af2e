/*
 * Runs the game's clock. Elapsed game milliseconds become minutes of the current month; crossing a
 * period boundary triggers the half-hourly and hourly work, and reaching the month's end moves the
 * date and closes the month for animals, units, firms and groups. The date fields, day number and
 * season are changed together, and the loan rate drifts inside a fixed band. A saved calendar is
 * taken over only when its values pass a table of rules that match what the running clock keeps.
 * The loan and time settings have to be loaded before a date is set.
 */
#include "game/flow/calendar.h"

#include <cmath>
#include <ctime>

#include "engine/app/app.h"
#include "engine/core/dates.h"
#include "engine/core/error_reporter.h"
#include "engine/core/saved_image.h"
#include "engine/core/saved_rules.h"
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
// Filled by the first compute_season that finds the [SEASON] section, so it needs no loading step
// of its own.
SeasonStarts season_starts;
Calendar calendar;

namespace {

// The flags of the message timer that the calendar raises.
constexpr int FLAG_HALF_HOUR = 1, FLAG_HOUR = 2, FLAG_TWO_HOURS = 3, FLAG_FOUR_HOURS = 4, FLAG_MONTH = 5,
              FLAG_MONTH_TOO = 8;

// The number of whole periods passed: with a period of 10, 479 gives 47 and 480 gives 48. A
// boundary was crossed when the numbers before and after differ.
std::int32_t mark(float minutes, float period) { return static_cast<std::int32_t>(minutes / period); }

std::int32_t library_seconds() { return static_cast<std::int32_t>(std::time(nullptr)); }
RealSecondsSource seconds_source = library_seconds;

}  // namespace

std::int32_t real_seconds() { return seconds_source(); }
// Null brings back the library clock, so seconds_source can be called without a test.
void set_real_seconds_source(RealSecondsSource source) { seconds_source = source ? source : library_seconds; }

bool read_info_constants(const GamePlayRes& res, InfoConstants& out, const char** error) {
  // Read into a local and copied at the end, so a refused file leaves the settings in use
  // untouched.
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

// Starts a calendar afresh, with the current, start and history dates all on the given day.
void Calendar::set_date(std::int32_t y, std::int32_t m, std::int32_t d) {
  *this = Calendar{};
  set_current_date(y, m, d);
  set_start_date(y, m, d);
  set_history_start(y, m, d);
  year_base = y;
  // 480 minutes is 8 hours into the month.
  minutes = 480.0f;
  play_clock = real_seconds();
  play_seconds = 0;
  // The drift moves the present rate, so the rate has to stand at the centre before the first
  // step.
  loan_rate = info_constants.default_loan_rate;
  drift_loan_rate();
}

// The way to change the date: the day number and season are derived here, and a date set field by
// field would fail the saved game's check of the day number.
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

// At speed 0 the step is 0, which advance_by ignores, so a paused game neither moves the clock nor
// fires marks.
void Calendar::advance() { advance_by(app.game_speed == 0.0f ? 0 : app.game_elapsed_ms); }

void Calendar::advance_by(std::int32_t game_ms) {
  if (game_ms <= 0) return;
  // The marks are fired before the month is taken off, as they compare two points on one unbroken
  // scale. Afterwards the remainder is the next step's starting point.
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
  // A step from 475 to 485 crosses 480 and so fires every mark from ten minutes to four hours. In
  // the step that ends the month the win check is left out; next_month then checks the time limit.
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
  // Kept because set_current_date changes year. When the date is held at its last month the two
  // stay equal and the year's closing is not run.
  const std::int32_t old_year = year;
  // A decision: the date stops at the last month that day numbers and saved
  // games hold, so no game dates itself past what its saves may load; the
  // month's work still runs.
  if (year >= LAST_YEAR && month >= 12)
    ;
  else if (month >= 12)
    set_current_date(year + 1, 1, 1);
  else
    set_current_date(year, month + 1, 1);
  // Drawn before the firms and groups close their month, so that work already meets the new rate.
  drift_loan_rate();
  message_timer.mark_due(FLAG_MONTH);
  message_timer.mark_due(FLAG_MONTH_TOO);
  animal_profile.remove_aged();
  game.check_time_limit();
  unit_array.monthly_update();
  item_array.reset_all_period_stats();
  firm_array.end_of_month();
  group_array.end_of_month();
  // The year is closed after its last month, so December is finished in the books first.
  if (year != old_year) {
    firm_array.end_of_year();
    group_array.end_of_year();
  }
  // The kind depends on game.result as the month's work above has left it, which is why the report
  // comes last.
  if (!main_menu.is_open())
    end_of_month_report.show(game.kind == GAME_KIND_SCENARIO && game.result == 0 ? EndOfMonthReport::KIND_SCENARIO : 0);
}

// Works for a moment less than a month back. If the month has changed since, the difference is
// negative and one month is added: from 100 to 40 gives MONTH_MINUTES - 60.
float Calendar::minutes_since(float t) const {
  const float d = minutes - t;
  return d < 0.0f ? d + MONTH_MINUTES : d;
}

void Calendar::compute_season() {
  SeasonStarts& s = season_starts;
  // Until the section is found, loaded stays false and the next call tries again.
  if (!s.loaded && game_play_res.section("SEASON")) {
    s.spring = game_play_res.get_int("SEASON", "SPRING");
    s.summer = game_play_res.get_int("SEASON", "SUMMER");
    s.autumn = game_play_res.get_int("SEASON", "AUTUMN");
    s.winter = game_play_res.get_int("SEASON", "WINTER");
    s.loaded = true;
  }
  // The starts have to rise through the year. With 3, 6, 9 and 12, April is 0 and October 2;
  // December and January both fall through to 3, winter being the season that spans the new year.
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
  // Without a band the rate stays at the centre, and the division below is not reached.
  if (range <= 0.0f) {
    loan_rate = centre;
    return;
  }
  const float r = static_cast<float>(util.random(101));
  // The threshold is 0 at the band's lower edge, 50 at the centre and 100 at the upper edge, which
  // pulls the rate back to the middle. With centre 8, range 2 and rate 9 it is 75: a draw of 80
  // raises the rate, 30 lowers it and 75 leaves it.
  const float threshold = (loan_rate - centre + range) * 50.0f / range;
  const float step = static_cast<float>(util.random(10) + 1) / 10.0f;
  if (r - threshold > 0.0f)
    loan_rate += step;
  else if (r - threshold < 0.0f)
    loan_rate -= step;
  // A step may overshoot the edge. The limits use the same sums as loan_rate_in_band, so a rate
  // resting on an edge is accepted when loaded.
  if (loan_rate < centre - range) loan_rate = centre - range;
  if (loan_rate > centre + range) loan_rate = centre + range;
}

void Calendar::write(std::uint8_t* out) const {
  ImageWriter w(out, RECORD_SIZE);
  // image_fields also serves reading and needs fields it may change, hence a copy in this const
  // method. The play time is written as last counted, so count_play_time has to run first to
  // include the latest stretch.
  Calendar copy = *this;
  copy.image_fields(w);
}

// Adds the real time since the last count and restarts from now, so repeated calls count no second
// twice: 300 seconds with the clock at 1000 become 360 at 1060.
void Calendar::count_play_time() {
  // In 32 bits, wrapping as the stored record does, whatever a file held.
  const std::int32_t now = real_seconds();
  play_seconds = static_cast<std::int32_t>(static_cast<std::uint32_t>(play_seconds) + static_cast<std::uint32_t>(now) -
                                           static_cast<std::uint32_t>(play_clock));
  play_clock = now;
}

bool Calendar::read(const std::uint8_t* in) {
  Calendar stored;
  ImageReader r(in, RECORD_SIZE);
  stored.image_fields(r);
  // A short record or a broken rule leaves the running calendar as it was, since the values went
  // to a local first.
  if (!r.complete() || stored.saved_fault()) return false;
  *this = stored;
  return true;
}

namespace {

// A stored day number and its year: a date of the calendar's years.
bool is_day_of_year(std::int32_t day_number, std::int32_t year) {
  // The stored year has to agree with the day number, as the two are saved separately.
  return year >= Calendar::FIRST_YEAR && year <= Calendar::LAST_YEAR &&
         dates.day_number_to_date(day_number, 'Y') == year;
}

// The band the month's drift keeps the rate in; before the settings are
// read (never in a running game, whose settings refuse a drift of 0) any
// finite rate.
bool loan_rate_in_band(float rate) {
  // Needed for the case of unread settings, which would otherwise accept any value.
  if (!std::isfinite(rate)) return false;
  const float centre = info_constants.default_loan_rate, range = info_constants.max_loan_drift;
  if (range == 0.0f && centre == 0.0f) return true;
  // With a negative range the drift sets the rate to exactly the centre, so equality is the right
  // test.
  if (range < 0.0f) return rate == centre;
  return rate >= centre - range && rate <= centre + range;
}

// What a running game's calendar holds, and why each value is checked.
const SavedRule<Calendar> CALENDAR_RULES[] = {
    {"minutes",
     [](const Calendar& c) {
       // The upper end itself is excluded, because advance_by changes the month as soon as the
       // minutes reach it.
       return saved_range::within(c.minutes, 0.0f, Calendar::MONTH_MINUTES) &&
              c.minutes < Calendar::MONTH_MINUTES;
     },
     "outside the month the clock stops, or runs through months without end"},
    {"month or year",
     [](const Calendar& c) {
       return c.year >= Calendar::FIRST_YEAR && c.year <= Calendar::LAST_YEAR && c.month >= 1 &&
              c.month <= 12;
     },
     "the day numbers hold years 1 to 9999 (the month's change stops at the last), the texts index months"},
    {"date",
     [](const Calendar& c) {
       return c.date == dates.date_to_day_number(c.year, c.month, c.day) && c.date >= 0;
     },
     "ages, deadlines and histories count from the day number"},
    {"start date",
     [](const Calendar& c) { return is_day_of_year(c.start_day, c.start_year) && c.start_day <= c.date; },
     "the scenario's deadline is counted from it"},
    {"history start",
     [](const Calendar& c) {
       return is_day_of_year(c.history_start_day, c.history_start_year) && c.history_start_day <= c.date;
     },
     "the report charts count their months from it"},
    {"year base",
     [](const Calendar& c) {
       return c.year_base >= -Calendar::LAST_YEAR && c.year_base <= Calendar::LAST_YEAR;
     },
     "the date texts subtract it from the year"},
    {"season", [](const Calendar& c) { return c.season >= 0 && c.season <= 3; },
     "it indexes the four seasons"},
    {"play time", [](const Calendar& c) { return c.play_seconds >= 0; },
     "the screens show it as hours and minutes"},
    {"loan rate", [](const Calendar& c) { return loan_rate_in_band(c.loan_rate); },
     "the groups pay the loan times it each month; the month's drift keeps it in DefLoan% +- MadLoan%"},
};

}  // namespace

// Null when every rule holds; read() takes anything else as a refusal.
const char* Calendar::saved_fault() const { return broken_rule(*this, CALENDAR_RULES); }
