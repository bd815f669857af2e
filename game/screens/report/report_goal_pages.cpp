// The goals tab's drawing: the time bar and header of the goals and awards
// pages, the goal table, the award rows and the mission text.
#include <cstdio>

#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/data/award_res.h"
#include "game/data/species_res.h"
#include "game/flow/calendar.h"
#include "game/flow/game.h"
#include "game/flow/scenario_res.h"
#include "game/screens/kit/goal_table.h"
#include "game/screens/report/report_goal_panel.h"

namespace {

// Draws the page chosen by page, placing everything relative to the panel's corner x1, y1. Goals
// and awards share the time bar, the header and a table whose window of ROWS_SHOWN rows starts at
// the scroll bar's value; the mission page scrolls wrapped text instead. Row contents come from
// goal_rows and award_rows, which hold references into the running scenario's lists, so the row
// code checks them against the scenario before use. Drawing also has effects on input: it places
// the bars and section arrows and enables the arrows in sight.
constexpr Color REPORT_GOAL_PAGES_WHITE{255, 255, 255, 255};
constexpr Color REPORT_GOAL_PAGES_LABEL{232, 216, 78, 255};
constexpr Color REACHED{255, 255, 0, 255};
constexpr Color EMPTY_ROW{26, 90, 16, 200};
// Passed both when counting reached goals and when filling the table, so the totals and the rows
// judge the same figures.
constexpr std::uint8_t RUNNING_FIGURES = 0;

// The table's rows and columns inside the tab.
constexpr std::int32_t ROW_X1 = 77, ROW_X2 = 576, ROW_Y = 155, TEXT_X = 85, TEXT_DY = 10;
// Left edges of the columns; each ends where the next begins, so target is 311..399, value
// 399..488 and state 488..576 (ROW_X2). The awards page puts its second heading over the state
// column.
constexpr std::int32_t TARGET_X1 = 311, VALUE_X1 = 399, STATE_X1 = 488;
// A full bar ends at 94 + 482 = 576, level with the table's right edge.
constexpr std::int32_t BAR_X = 94, BAR_Y = 329, BAR_LENGTH = 482;

// Narrows the panel coordinates for the move calls of bars and arrows; the values must fit 16
// bits.
std::int16_t report_goal_pages_s16(std::int32_t v) { return static_cast<std::int16_t>(v); }

}  // namespace

int ReportGoalPanel::draw_derived() {
  // Loaded on the first draw and kept in texture, so later draws skip the load.
  if (!texture) texture = texture_manager.load("REPOGOAL", TextureManager::LOAD_2D);
  switch (page) {
    case PAGE_GOALS:
      draw_time_bar();
      draw_header();
      draw_goals_page();
      break;
    case PAGE_AWARDS:
      draw_time_bar();
      draw_header();
      draw_awards_page();
      break;
    default:
      draw_missions_page();
      break;
  }
  // Drawn after the page so that the tab buttons lie on top of it.
  for (int k : {PAGE_AWARDS, PAGE_GOALS, PAGE_MISSIONS}) page_buttons[k].draw();
  return 1;
}

void ReportGoalPanel::draw_time_bar() {
  view_2d.draw_frame(x1 + 82, y1 + 325, x1 + 579, y1 + 341, "TimeBg", layout_repogoal);
  // The fraction is scaled to whole pixels and cut down: 0.5 gives 241, so the fill stops at x1 +
  // 335, while 0.002 gives 0 and no fill is drawn at all.
  const float f = goal_time_fraction(calendar.start_day, calendar.date, game.deadline_date());
  const auto fill = static_cast<std::int32_t>(BAR_LENGTH * f);
  if (fill > 0)
    view_2d.draw_part(x1 + BAR_X, y1 + BAR_Y, "TimeP", layout_repogoal, REPORT_GOAL_PAGES_WHITE, 0, 0, 0, -1,
                      -1, -1, -1, 0, x1 + BAR_X + fill);
  if (page == PAGE_GOALS) note_button.draw();
}

void ReportGoalPanel::draw_header() {
  if (const Scenario* s = running_scenario()) {
    const char* title =
        page == PAGE_GOALS ? t_report.text_94(s->name.c_str()) : t_report.text_165(s->name.c_str());
    font_verdana_12_bold.draw_text(x1 + 85, y1 + 86, title, REPORT_GOAL_PAGES_WHITE);
  }
  draw_goal_dates(x1 + 80, y1 + 347);
}

// --- goals page ---

void ReportGoalPanel::draw_goals_page() {
  // Both arrows start each draw disabled, and draw_goal_row enables one only when its header row
  // is in the window. Without this, an arrow scrolled out of sight would still be enabled at its
  // old place.
  for (Button& b : section_arrows) b.disable();
  const Scenario* s = running_scenario();
  if (!s) return;
  // Index 0 counts reached main goals, 1 the side goals. The count runs over the scenario's goals,
  // not goal_rows, so it does not depend on which rows are listed.
  std::int16_t met[2] = {0, 0};
  for (std::size_t i = 0; i < s->goals.size(); ++i)
    if (s->goal_reached(static_cast<int>(i), RUNNING_FIGURES)) ++met[s->goals[i].is_main() ? 0 : 1];
  // Ends left of the note button above the list's right end.
  font_verdana12_bold_outline.draw_text_right(
      x1 + 552, y1 + 115, t_report.text_96(met[0] + met[1], static_cast<int>(s->goals.size())),
      REPORT_GOAL_PAGES_LABEL);
  font_verdana_10_bold.draw_text(x1 + 85, y1 + 139, t_report.text_97(), REPORT_GOAL_PAGES_LABEL);
  font_verdana_10_bold.draw_text_centred(x1 + TARGET_X1, y1 + 135, x1 + VALUE_X1, y1 + 152,
                                         t_report.text_98(), REPORT_GOAL_PAGES_LABEL);
  font_verdana_10_bold.draw_text_centred(x1 + VALUE_X1, y1 + 135, x1 + STATE_X1, y1 + 152, t_report.text_99(),
                                         REPORT_GOAL_PAGES_LABEL);
  font_verdana_10_bold.draw_text_centred(x1 + STATE_X1, y1 + 135, x1 + ROW_X2, y1 + 152, t_report.text_100(),
                                         REPORT_GOAL_PAGES_LABEL);
  // The bar's value is the 1-based row at the top: value 3 puts rows 3, 4 and so on at w = 0, 1
  // and on.
  for (std::int32_t w = 0; w < ROWS_SHOWN; ++w) draw_goal_row(w, goal_bar.value + w, met[0], met[1]);
  goal_bar.move(report_goal_pages_s16(x1 + 581), report_goal_pages_s16(y1 + ROW_Y),
                report_goal_pages_s16(x1 + 590), report_goal_pages_s16(y1 + 304));
  goal_bar.draw();
}

// Here w is the line on screen, from 0, and v the row in goal_rows, from 1. The position comes
// from w alone, the content from v.
void ReportGoalPanel::draw_goal_row(std::int32_t w, std::int32_t v, std::int16_t met_main,
                                    std::int16_t met_side) {
  const Scenario* s = running_scenario();
  const std::int32_t top = y1 + ROW_Y + ROW_HEIGHT * w, bottom = top + ROW_HEIGHT;
  // Lines beyond the list are filled with the empty colour, so the table keeps its full height
  // with few goals or none.
  if (v < 1 || v > static_cast<std::int32_t>(goal_rows.size())) {
    view_2d.draw_rect(x1 + ROW_X1, top, x1 + ROW_X2, bottom, EMPTY_ROW);
    return;
  }
  const std::int16_t entry = goal_rows[static_cast<std::size_t>(v - 1)];
  if (entry == GOAL_HEADER_ROW) {
    // Both headers carry the same marker, so the section is told by position: a header in row 1 is
    // the main one if there are main goals, and any other header is the side one.
    const int section = v == 1 && main_goal_count > 0 ? 0 : 1;
    view_2d.draw_frame(x1 + ROW_X1, top, x1 + ROW_X2, bottom, "GTitle", layout_repogoal);
    const char* text = section == 0 ? t_report.text_95(1, met_main, main_goal_count)
                                    : t_report.text_95(2, met_side, side_goal_count);
    font_verdana10_bold_outline.draw_text(x1 + TEXT_X, top + TEXT_DY, text, REPORT_GOAL_PAGES_LABEL);
    Button& arrow = section_arrows[section];
    // The arrow is an 8 by 8 pixel button moved along with its header, so it has to be placed anew
    // whenever the list scrolls.
    arrow.move(report_goal_pages_s16(x1 + 556), report_goal_pages_s16(top + 12),
               report_goal_pages_s16(x1 + 564), report_goal_pages_s16(top + 20), false);
    arrow.enable();
    arrow.draw();
    return;
  }
  // An entry is a 0-based index into the scenario's goals. The rows may not match the running
  // scenario, so an index out of range leaves the line without a goal rather than reading past the
  // list.
  if (!s || entry < 0 || entry >= static_cast<std::int32_t>(s->goals.size())) return;
  const bool even = v % 2 == 0;
  // The stripes change phase after row main_goal_count + 1. With 2 main goals, row 2 is light and
  // row 3 dark; from row 4 on the odd rows are light, so row 5 is light and row 6 dark.
  const bool light = v <= main_goal_count + 1 ? even : !even;
  view_2d.draw_part(x1 + ROW_X1, top, light ? "GtitleLG" : "GtitleDG", layout_repogoal,
                    REPORT_GOAL_PAGES_WHITE);
  const ScenarioGoal& g = s->goals[static_cast<std::size_t>(entry)];
  const float current = g.value->evaluate_for(RUNNING_FIGURES);
  font_verdana_10_bold.draw_text_centred(x1 + TARGET_X1, top, x1 + VALUE_X1, bottom,
                                         goal_value_text(g, g.target).c_str(), REPORT_GOAL_PAGES_WHITE);
  font_verdana_10_bold.draw_text_centred(x1 + VALUE_X1, top, x1 + STATE_X1, bottom,
                                         goal_value_text(g, current).c_str(), REPORT_GOAL_PAGES_WHITE);
  // Wrapped in its row rather than cut: a goal of the kit may take two lines.
  font_verdana_10_bold.draw_text_box(x1 + TEXT_X, top, x1 + 305, bottom, g.text.c_str(),
                                     REPORT_GOAL_PAGES_WHITE);
  const bool reached = s->goal_reached(entry, RUNNING_FIGURES);
  font_verdana_10_bold.draw_text_centred(x1 + STATE_X1, top, x1 + ROW_X2, bottom,
                                         reached ? t_report.text_107() : t_report.text_108(),
                                         reached ? REACHED : REPORT_GOAL_PAGES_WHITE);
}

// --- awards page ---

std::string ReportGoalPanel::award_reward_text(const ScenarioAward& entry) {
  // snprintf cuts a longer text to fit the 160 bytes, terminator included.
  char out[160];
  if (entry.reward_kind == REWARD_ANIMAL) {
    // Subspecies count from 1; a number outside the table leaves the name after the colon empty
    // instead of looking it up.
    const bool known = entry.subspecies >= 1 && entry.subspecies <= species_res.subspecies_count();
    std::snprintf(out, sizeof out, "%s : %s", t_report.text_175(),
                  known ? species_res.subspecies(entry.subspecies).name : "");
  } else {
    std::snprintf(out, sizeof out, "%s : %d", t_report.text_174(), static_cast<int>(entry.cash));
  }
  return out;
}

// The award's display name serves as the condition, the second text of the hover help in
// draw_award_row.
std::string ReportGoalPanel::award_condition_text(const ScenarioAward& entry) { return entry.display_name; }

std::string ReportGoalPanel::award_icon_name(std::int16_t entry) {
  // This test must come first: the next line dereferences the running scenario and indexes its
  // awards with entry - 1, with no check of its own. An empty result means no icon, and
  // draw_award_row then skips the slot.
  if (award_type_of(entry) == 0) return "";
  const Award& award = award_res.award(running_scenario()->awards[static_cast<std::size_t>(entry - 1)].award);
  // Classes count from 1 and form the part name directly, so class 2 gives "icon2"; a class
  // outside the table gives no icon.
  if (award.award_class < 1 || award.award_class > award_res.class_count()) return "";
  return "icon" + std::to_string(award.award_class);
}

void ReportGoalPanel::draw_awards_page() {
  // The icons' texture is loaded only when the awards page is first drawn.
  if (!award_texture) award_texture = texture_manager.load("AWARDRES", TextureManager::LOAD_2D);
  // Without a scenario the headings are left out, but the table lines and the bar below are still
  // drawn.
  if (running_scenario()) {
    font_verdana_10_bold.draw_text(x1 + 85, y1 + 139, t_report.text_166(), REPORT_GOAL_PAGES_LABEL);
    font_verdana_10_bold.draw_text_centred(x1 + STATE_X1, y1 + 135, x1 + ROW_X2, y1 + 152,
                                           t_report.text_167(), REPORT_GOAL_PAGES_LABEL);
  }
  for (std::int32_t w = 0; w < ROWS_SHOWN; ++w) draw_award_row(w, award_bar.value + w);
  award_bar.move(report_goal_pages_s16(x1 + 581), report_goal_pages_s16(y1 + ROW_Y),
                 report_goal_pages_s16(x1 + 590), report_goal_pages_s16(y1 + 304));
  award_bar.draw();
}

void ReportGoalPanel::draw_award_row(std::int32_t w, std::int32_t v) {
  const std::int32_t top = y1 + ROW_Y + ROW_HEIGHT * w;
  if (v < 1 || v > static_cast<std::int32_t>(award_rows.size())) {
    view_2d.draw_rect(x1 + ROW_X1, top, x1 + ROW_X2, top + ROW_HEIGHT, EMPTY_ROW);
    return;
  }
  // One row gathers up to three of the scenario's awards as 1-based entries, where 0 marks an
  // unused slot. The first entry supplies the type, and so the name, for the whole row.
  const AwardRow& row = award_rows[static_cast<std::size_t>(v - 1)];
  view_2d.draw_part(x1 + ROW_X1, top, v % 2 != 0 ? "AtitleLG" : "AtitleDG", layout_repogoal,
                    REPORT_GOAL_PAGES_WHITE);
  const std::int16_t type = award_type_of(row.entries[0]);
  if (type == 0) return;  // the scenario changed under the rows
  font_verdana_10_bold.draw_text(x1 + TEXT_X, top + TEXT_DY, award_res.award_type(type).name,
                                 REPORT_GOAL_PAGES_WHITE, x1 + 473);
  const Scenario* s = running_scenario();
  for (int k = 0; k < 3; ++k) {
    const std::int16_t entry = row.entries[k];
    const std::string icon = entry ? award_icon_name(entry) : std::string();
    if (icon.empty()) continue;
    // The slots start at 481, 511 and 541. Each hover area is 29 wide in a step of 30, so
    // neighbours do not overlap.
    const std::int32_t x = x1 + 481 + 30 * k;
    view_2d.draw_part(x, top, icon.c_str(), layout_awardres, REPORT_GOAL_PAGES_WHITE);
    const ScenarioAward& a = s->awards[static_cast<std::size_t>(entry - 1)];
    help_text.hover_text(x, top, x + 29, top + 29, award_reward_text(a).c_str(),
                         award_condition_text(a).c_str());
  }
}

// --- missions page ---

void ReportGoalPanel::draw_missions_page() {
  // The frame is drawn before the scenario test, so without a scenario the page shows an empty
  // box.
  view_2d.draw_frame(x1 + 90, y1 + 145, x1 + 575, y1 + 382, "PreBg", layout_common);
  const Scenario* s = running_scenario();
  if (!s) return;
  font_verdana_12_bold.draw_text(x1 + 85, y1 + 86, t_report.text_172(), REPORT_GOAL_PAGES_WHITE);
  font_verdana12_bold_outline.draw_text_centred(x1 + 90, y1 + 122, x1 + 575, y1 + 142, s->name.c_str(),
                                                REPORT_GOAL_PAGES_LABEL);
  mission_bar.draw();
  std::int32_t first_page = 0, total = 0;
  // Measures with the same font, box and spacing as the drawing below; if they differed, the
  // scroll range would no longer match the lines drawn.
  font_verdana_10_bold.measure_wrapped(x1 + 102, y1 + 157, x1 + 555, y1 + 370, s->detail.c_str(), 2,
                                       first_page, total);
  // Text that fits the box gets a range of 0. Longer text can scroll until its last MISSION_LINES
  // lines are on view.
  mission_bar.set_max(total > first_page ? total - MISSION_LINES : 0);
  font_verdana_10_bold.draw_text_wrapped(x1 + 102, y1 + 157, x1 + 555, y1 + 370, s->detail.c_str(),
                                         REPORT_GOAL_PAGES_WHITE, 2, mission_bar.value + 1);
}
