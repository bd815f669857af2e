// The goal note's body: the scenario's goals in two collapsible sections
// over a time bar from the start date to the deadline.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/dates.h"
#include "engine/core/util.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/flow/calendar.h"
#include "game/flow/game.h"
#include "game/flow/scenario_res.h"
#include "game/screens/animal/note_panel.h"
#include "game/screens/kit/goal_table.h"
#include "game/screens/report/end_of_month_report.h"
#include "game/screens/win_lose_screen.h"

namespace {

constexpr Color NOTE_GOAL_WHITE{255, 255, 255, 255};
constexpr Color NOTE_GOAL_LABEL{232, 216, 78, 255};
constexpr Color REACHED{255, 255, 0, 255};
constexpr Color EMPTY_ROW{26, 90, 16, 200};
// Width in pixels of the completely filled time bar; draw_goal_times scales it by the share of
// time gone.
constexpr std::int32_t BAR_LENGTH = 472;
// The two modes handed to goal_reached and evaluate_for: the running figures, or those of the last
// closed month.
constexpr std::uint8_t RUNNING = 0, LAST_MONTH = 1;

bool goal_is_main(const ScenarioGoal& g) { return (g.flags & GOAL_MAIN) != 0; }

}  // namespace

// Must run again whenever a section is folded or unfolded, since both the rows and the scroll
// range depend on the buttons' pressed state. show() and process_input_derived call it for that
// reason.
void NotePanel::build_goal_list() {
  GoalRows built =
      build_goal_rows(running_scenario(), section_buttons[0].pressed != 0, section_buttons[1].pressed != 0);
  goal_list = std::move(built.rows);
  main_goal_count = built.main_count;
  other_goal_count = built.side_count;
  const auto entries = static_cast<std::int32_t>(goal_list.size());
  // Up to 5 entries fit without scrolling, so the maximum is 0. With 8 entries it is 8 - 4 = 4: at
  // the end of the scroll the table shows positions 5 to 9, and position 9 is painted as an empty
  // row.
  bar.set_range(0, entries > GOAL_ROWS ? entries - (GOAL_ROWS - 1) : 0, bar.value);
}

std::uint8_t NotePanel::figures_mode() {
  // Under the month's report or the result screen the figures are last month's.
  return end_of_month_report.is_open() || win_lose_screen.is_open() ? LAST_MONTH : RUNNING;
}

void NotePanel::draw_goal_note() {
  view_2d.draw_part(x1 + 4, y1 + 4, "Goal", layout_notein);
  if (!enlarged) return;
  // Loaded on the first enlarged draw and kept while the note is closed; deinit_derived gives it
  // back.
  if (!extra_texture) extra_texture = texture_manager.load("REPOGOAL", TextureManager::LOAD_2D);
  font_verdana_10_bold.draw_text(x1 + 40, y1 + 18, t_report.text_97(), NOTE_GOAL_WHITE);
  draw_goal_times();
  draw_goal_table();
}

void NotePanel::draw_goal_times() {
  const std::int32_t start = calendar.start_day, deadline = game.deadline_date();
  view_2d.draw_frame(x1 + 32, y1 + 235, x1 + 529, y1 + 251, "TimeBg", layout_repogoal);
  const float f = time_share(start, calendar.date, deadline);
  // A quarter of the time gone gives 472 * 0.25 = 118, so the fill's right edge is x1 + 162. At 0
  // the part is not drawn at all.
  const auto fill = static_cast<std::int32_t>(std::lround(BAR_LENGTH * f));
  if (fill > 0)
    view_2d.draw_part(x1 + 44, y1 + 239, "TimeP", layout_repogoal, OPAQUE_WHITE_COLOUR, 0, 0, 0, -1, -1, -1, -1, 0,
                      x1 + 44 + fill);
  draw_goal_dates(x1 + 30, y1 + 257);
}

void NotePanel::draw_goal_table() {
  // Both arrows start each draw disabled, and draw_goal_row enables the one whose header it draws.
  // A header scrolled out of the table, or a missing scenario, thus leaves its arrow disabled.
  // This has to stay ahead of the rows.
  for (Button& b : section_buttons) b.disable();
  const Scenario* s = running_scenario();
  if (!s) return;
  const std::uint8_t mode = figures_mode();
  const bool last_month = mode == LAST_MONTH;
  std::int16_t reached = 0;
  for (std::size_t i = 0; i < s->goals.size(); ++i) reached += s->goal_reached(static_cast<int>(i), mode) ? 1 : 0;
  font_verdana12_bold_outline.draw_text_right(
      x1 + 526, y1 + 37, t_report.text_96(reached, static_cast<std::int16_t>(s->goals.size())),
      NOTE_GOAL_LABEL);
  font_verdana_10.draw_text(x1 + 35, y1 + 59, t_report.text_97(), NOTE_GOAL_LABEL);
  font_verdana_10_bold.draw_text_centred(x1 + 261, y1 + 55, x1 + 349, y1 + 72, t_report.text_98(),
                                         NOTE_GOAL_LABEL);
  font_verdana_10_bold.draw_text_centred(x1 + 349, y1 + 55, x1 + 438, y1 + 72, t_report.text_99(),
                                         NOTE_GOAL_LABEL);
  font_verdana_10_bold.draw_text_centred(x1 + 438, y1 + 55, x1 + 526, y1 + 72, t_report.text_100(),
                                         NOTE_GOAL_LABEL);
  // List positions count from 1: with bar.value 2 the five rows show positions 3 to 7.
  for (std::int32_t j = 0; j < GOAL_ROWS; ++j) draw_goal_row(j, bar.value + j + 1, last_month);
}

// Meant for positions that hold HEADER. The main header can only stand first, and only if there
// are main goals; without them the header at position 1 is that of the other goals.
std::int16_t NotePanel::section_of_header(std::int32_t v) const {
  if (v == 1 && main_goal_count > 0) return 0;
  return 1;
}

// Draws list position v in table row `row`. The caller has already checked that a scenario is
// running, because s is used here without a test.
void NotePanel::draw_goal_row(std::int32_t row, std::int32_t v, bool last_month) {
  const Scenario* s = running_scenario();
  const std::int32_t y = y1 + 75 + GOAL_ROW_HEIGHT * row;
  if (v < 1 || v > static_cast<std::int32_t>(goal_list.size())) {
    view_2d.draw_rect(x1 + 27, y, x1 + 526, y + GOAL_ROW_HEIGHT, EMPTY_ROW);
    return;
  }
  const std::uint8_t mode = last_month ? LAST_MONTH : RUNNING;
  const std::int16_t entry = goal_list[static_cast<std::size_t>(v - 1)];
  if (entry == HEADER) {
    const std::int16_t section = section_of_header(v);
    const bool main = section == 0;
    std::int16_t in_it = 0, reached = 0;
    // The header counts its own section straight from the scenario and not from goal_list, so a
    // collapsed section still shows its full figures.
    for (std::size_t i = 0; i < s->goals.size(); ++i) {
      if (goal_is_main(s->goals[i]) != main) continue;
      ++in_it;
      reached += s->goal_reached(static_cast<int>(i), mode) ? 1 : 0;
    }
    view_2d.draw_frame(x1 + 27, y, x1 + 526, y + GOAL_ROW_HEIGHT - 1, "GTitle", layout_repogoal);
    font_verdana10_bold_outline.draw_text(
        x1 + 35, y + 10, t_report.text_95(static_cast<std::int16_t>(section + 1), reached, in_it),
        NOTE_GOAL_LABEL);
    Button& b = section_buttons[section];
    // The arrow follows its header as the list scrolls, so it is placed anew in each draw before
    // it is enabled and drawn.
    b.move(static_cast<std::int16_t>(x1 + 506), static_cast<std::int16_t>(y + 12),
           static_cast<std::int16_t>(x1 + 514), static_cast<std::int16_t>(y + 20), false);
    b.enable();
    b.draw();
    return;
  }
  const bool odd = v % 2 != 0;
  const bool past_main = v > main_goal_count + 1;
  // The stripes alternate by position, and their order flips after the main section. With 3 main
  // goals unfolded, positions 2, 3, 4 get LG, DG, LG; the second header is at 5, and 6, 7 get DG,
  // LG.
  view_2d.draw_part(x1 + 27, y, past_main == odd ? "GtitleLG" : "GtitleDG", layout_repogoal);
  const ScenarioGoal& g = s->goals[static_cast<std::size_t>(entry)];
  // Wrapped in its row rather than cut: a goal of the kit may take two lines.
  font_verdana_10.draw_text_box(x1 + 35, y, x1 + 255, y + GOAL_ROW_HEIGHT, g.text.c_str(), NOTE_GOAL_WHITE);
  // The value follows the table's mode while the status below does not, so under the month's
  // report a goal can read as reached beside a last month's value that falls short.
  const float current = g.value->evaluate_for(mode);
  font_verdana_10.draw_text_centred(x1 + 261, y, x1 + 349, y + GOAL_ROW_HEIGHT,
                                    goal_value_text(g, g.target).c_str(), NOTE_GOAL_WHITE);
  font_verdana_10.draw_text_centred(x1 + 349, y, x1 + 438, y + GOAL_ROW_HEIGHT,
                                    goal_value_text(g, current).c_str(), NOTE_GOAL_WHITE);
  // The status always tests the running figures.
  const bool done = s->goal_reached(entry, RUNNING);
  font_verdana_10.draw_text_centred(x1 + 438, y, x1 + 526, y + GOAL_ROW_HEIGHT,
                                    done ? t_report.text_107() : t_report.text_108(),
                                    done ? REACHED : NOTE_GOAL_WHITE);
}
