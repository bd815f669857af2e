/*
 * Turns a scenario's goals into table rows and value texts, and draws the time box and fold arrow
 * that go with them. The row builder yields goal indices mixed with header marks, so whoever draws
 * the table must test for the mark before indexing the goals. Dates and played time are read from
 * the global calendar and game when drawing, while the row and fraction functions work from their
 * arguments alone.
 */
#include "game/screens/kit/goal_table.h"

#include <algorithm>
#include <cmath>

#include "engine/core/dates.h"
#include "engine/core/util.h"
#include "engine/ui/button.h"
#include "engine/ui/font2d.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/flow/calendar.h"
#include "game/flow/game.h"
#include "game/flow/scenario_res.h"

namespace {

constexpr Color GOAL_DATES_LABEL{232, 216, 78, 255};
constexpr int HEALTH_FORMAT = 2;
constexpr float HEALTH_LINE = 2.0f;

// Splits the day number into its month and year; the day of the month is not passed on.
std::string month_and_year(std::int32_t day) {
  return t_basic.game_date_text(dates.day_number_to_date(day, 'M'), dates.day_number_to_date(day, 'Y'), 0);
}

}  // namespace

// Goes through the goals twice, main ones first, keeping their order within each section. For
// goals main, side, main with both sections open the rows are -1, 0, 2, -1, 1; with the main
// section collapsed they are -1, -1, 1. A null scenario gives no rows and zero counts.
GoalRows build_goal_rows(const Scenario* scenario, bool main_collapsed, bool side_collapsed) {
  GoalRows out;
  if (!scenario) return out;
  for (int section = 0; section < 2; ++section) {
    const bool main = section == 0, collapsed = main ? main_collapsed : side_collapsed;
    std::int16_t& count = main ? out.main_count : out.side_count;
    for (std::size_t i = 0; i < scenario->goals.size(); ++i) {
      if (scenario->goals[i].is_main() != main) continue;
      // Tested before the count rises, so the header comes once, at the section's first goal, and
      // also when the section is collapsed.
      if (count == 0) out.rows.push_back(GOAL_HEADER_ROW);
      ++count;
      if (!collapsed) out.rows.push_back(static_cast<std::int16_t>(i));
    }
  }
  return out;
}

// The yes-or-no flag is tested first, so such a goal shows its fixed text whatever its format or
// value. A health value of exactly 2.0 still takes the lower wording.
std::string goal_value_text(const ScenarioGoal& goal, float value) {
  if (goal.flags & GOAL_YES_NO) return t_winlos.winlosin_16();
  if (goal.format() == HEALTH_FORMAT)
    return value > HEALTH_LINE ? t_winlos.winlosin_18() : t_winlos.winlosin_17();
  // Held to what an int takes before it is truncated.
  const double held =
      std::isnan(value) ? 0.0 : std::clamp(static_cast<double>(value), -2147483647.0, 2147483647.0);
  // The conversion would be undefined for a number outside the integer's range, hence the clamp;
  // NaN is turned into 0 separately because a clamp does not replace it. 1234.9 becomes 1234
  // before the separators go in.
  return Util::format_int(static_cast<std::int32_t>(held), 1);
}

// From day 100 to 200, day 130 gives 0.3 and day 250 gives 1.5. A caller drawing a bar has to
// limit the result itself.
float goal_time_fraction(std::int32_t start, std::int32_t today, std::int32_t deadline) {
  if (deadline == start) return 0.0f;
  return static_cast<float>(today - start) / static_cast<float>(deadline - start);
}

// Two lines of text share the box: the dates with the days gone above, their labels with the time
// played below. Start is on the left and deadline on the right, 8 pixels in from the frame.
void draw_goal_dates(std::int32_t x, std::int32_t y) {
  constexpr std::int32_t W = 498;
  const std::int32_t start = calendar.start_day, deadline = game.deadline_date();
  view_2d.draw_frame(x, y, x + W, y + 43, "InBg", layout_common);
  font_verdana_10.draw_text(x + 8, y + 20, t_report.text_101(), GOAL_DATES_LABEL);
  font_verdana_10.draw_text_right(x + W - 8, y + 20, t_report.text_102(), GOAL_DATES_LABEL);
  const std::string gone = t_basic.days_between_text(start, calendar.date, false, false, true);
  font_verdana_10.draw_text_centred(x, y + 8, x + W, y + 18, t_report.text_105(gone.c_str()),
                                    GOAL_DATES_LABEL);
  font_verdana_10.draw_text(x + 8, y + 9, month_and_year(start).c_str(), GOAL_DATES_LABEL);
  const std::string played = t_basic.seconds_between_text(0.0, calendar.play_seconds, false, false, true);
  font_verdana_10.draw_text_centred(x, y + 20, x + W, y + 30, t_report.text_106(played.c_str()),
                                    GOAL_DATES_LABEL);
  font_verdana_10.draw_text_right(x + W - 8, y + 9, month_and_year(deadline).c_str(), GOAL_DATES_LABEL);
}

int draw_expand_arrow(Button& b) {
  // Returns before the tooltip as well, so a disabled arrow does not react to the mouse.
  if (!b.enabled) return 0;
  view_2d.draw_part(b.x1, b.y1, b.pressed ? "arrow_d" : "arrow_u", layout_common);
  help_text.hover_topic(b.x1, b.y1, b.x2, b.y2, b.pressed ? "Expand" : "Retract");
  return 1;
}
