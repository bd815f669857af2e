#pragma once
// What the report's goals tab, the goal note and the result screens share
// of a scenario's goal table: the rows of its two collapsible sections, the
// texts of a goal's target and value, and the dates box under the time bar.
#include <cstdint>
#include <string>
#include <vector>

class Button;
class Scenario;
struct ScenarioGoal;

inline constexpr std::int16_t GOAL_HEADER_ROW = -1;

// The rows of the goal table: a header (GOAL_HEADER_ROW) before the first
// main goal, then the main goals' indices (from 0) unless the main section
// is collapsed, then the same for the side goals. A section without goals
// has no header. Both counts count the goals, collapsed or not.
struct GoalRows {
  std::vector<std::int16_t> rows;
  std::int16_t main_count = 0, side_count = 0;
};
GoalRows build_goal_rows(const Scenario* scenario, bool main_collapsed, bool side_collapsed);

// A target or value of a goal as the tables show it: the yes-or-no text for
// a yes-or-no goal, the health words for a health goal (many above 2.0),
// else the value truncated with thousands separators.
std::string goal_value_text(const ScenarioGoal& goal, float value);

// The share of the scenario's time gone; 0 when the deadline is the start
// date (nothing to divide by), not clamped otherwise.
float goal_time_fraction(std::int32_t start, std::int32_t today, std::int32_t deadline);

// The dates box under a time bar, its frame from (x, y) to (x + 498, y + 43):
// start and deadline with their month and year, the days gone and the real
// time played.
void draw_goal_dates(std::int32_t x, std::int32_t y);

// Draw callback of a section's fold arrow (a press button that toggles
// itself, pressed = collapsed): "arrow_d" collapsed, "arrow_u" expanded, from
// COMMONIN, with its tooltip; nothing while disabled.
int draw_expand_arrow(Button& b);
