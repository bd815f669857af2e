/*
 * Runs the report tab that shows a scenario's goals, awards and mission text on three pages.
 * Widgets are created once without a place and then positioned from the tab's corner, so
 * place_widgets has to follow any change of x1 or y1. Opening the tab rebuilds both row lists from
 * the running scenario, and folding a goal section rebuilds the goal rows again. Input goes to the
 * page buttons first and then only to the widgets of the open page. The award texture outlives the
 * closed tab for a while, and the per-tick step drops it.
 */
#include "game/screens/report/report_goal_panel.h"

#include <algorithm>

#include "engine/app/app.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/interface_layouts.h"
#include "game/data/award_res.h"
#include "game/flow/scenario_res.h"
#include "game/screens/animal/note_panel.h"
#include "game/screens/kit/goal_table.h"
#include "game/screens/kit/list_bars.h"
#include "game/screens/report/report_panel.h"
#include "game/screens/report/report_tab.h"

ReportGoalPanel report_goal_panel;

namespace {

std::int16_t report_goal_s16(std::int32_t v) { return static_cast<std::int16_t>(v); }

struct PageButtonSpec {
  std::int16_t x;
  // Handed to Button::create in this order; the goals button has no fourth picture.
  const char* pictures[4];
  const char* tooltip;
};
constexpr std::int16_t PAGE_BUTTON_Y = 43;
constexpr PageButtonSpec PAGE_BUTTONS[3] = {
    {76, {"goalU", "goalD", "goalO", nullptr}, "RepoGoal"},
    {126, {"AwardU", "AwardD", "AwardO", "AwardDi"}, "ReAward"},
    {176, {"MissU", "MissD", "MissO", "MissDi"}, "ReMiss"},
};
constexpr std::int16_t NOTE_X = 559, NOTE_Y = 102;

// Offsets from the tab's top left corner, not screen coordinates.
struct BarPlace {
  std::int16_t x1, y1, x2, y2;      // the bar
  std::int16_t wx1, wy1, wx2, wy2;  // where its wheel acts
};
constexpr BarPlace ROWS_BAR{581, 155, 590, 304, 77, 135, 589, 311};
constexpr BarPlace MISSION_BAR{560, 155, 569, 374, 90, 145, 575, 382};

// Moves the bar and its wheel area together, since a wheel area left behind would react at the old
// place. With x = 100, ROWS_BAR stands at 681 to 690 and its wheel acts from 177 to 689.
void report_goal_place_bar(VScrollBar& bar, const BarPlace& p, std::int16_t x, std::int16_t y) {
  bar.move(report_goal_s16(x + p.x1), report_goal_s16(y + p.y1), report_goal_s16(x + p.x2),
           report_goal_s16(y + p.y2));
  bar.set_bounds(report_goal_s16(x + p.wx1), report_goal_s16(y + p.wy1), report_goal_s16(x + p.wx2),
                 report_goal_s16(y + p.wy2));
}

// The bar gets an empty rectangle here and its real one from report_goal_place_bar. It starts at
// its minimum.
void report_goal_create_bar(VScrollBar& bar, std::int32_t rows, std::int32_t minimum, std::int32_t maximum) {
  bar.create_list(0, 0, 0, 0, rows, draw_list_scrollbar, 0, 1, 1);
  bar.set_range(minimum, maximum, minimum);
  bar.enable_wheel(1);
}

}  // namespace

int ReportGoalPanel::init_derived() {
  place_report_tab(*this);
  slide_mode = 2;
  layout = &layout_repogoal;
  for (int k = 0; k < 3; ++k) {
    const PageButtonSpec& s = PAGE_BUTTONS[k];
    page_buttons[k].create(0, 0, &layout_repogoal, s.pictures[0], s.pictures[1], s.pictures[2], s.pictures[3],
                           0, 0, 0, 1, 1);
    page_buttons[k].set_tooltip(s.tooltip);
  }
  note_button.create(0, 0, &layout_common, "MaxU", "MaxD", "MaxO", "MaxDi", 1, 0, 0, 1, 1);
  note_button.set_tooltip("GNote");
  for (Button& b : section_arrows) {
    b.create_custom(0, 0, 8, 8, draw_expand_arrow, 0, 0, 0, 1, 1);
    b.tooltip_kind = 0;  // the arrow registers its own
  }
  // Both row lists are still empty here; the rebuild functions set the real maximum.
  report_goal_create_bar(goal_bar, ROWS_SHOWN, 1, 1);
  report_goal_create_bar(award_bar, ROWS_SHOWN, 1, 1);
  report_goal_create_bar(mission_bar, 1, 0, 0);  // scrolled line by line up to lines - 14
  page = PAGE_GOALS;
  place_widgets();
  return 1;
}

int ReportGoalPanel::deinit_derived() {
  goal_rows.clear();
  goal_rows.shrink_to_fit();
  award_rows.clear();
  award_rows.shrink_to_fit();
  // The pointers are cleared after release so that a second call releases nothing twice and show()
  // loads the texture again.
  if (texture) texture_manager.release(texture);
  texture = nullptr;
  if (award_texture) texture_manager.release(award_texture);
  award_texture = nullptr;
  for (Button& b : page_buttons) b.release();
  note_button.release();
  for (Button& b : section_arrows) b.release();
  goal_bar.release();
  award_bar.release();
  mission_bar.release();
  return 1;
}

void ReportGoalPanel::place_widgets() {
  for (int k = 0; k < 3; ++k)
    page_buttons[k].move(report_goal_s16(x1 + PAGE_BUTTONS[k].x), report_goal_s16(y1 + PAGE_BUTTON_Y), -1, -1,
                         false);
  note_button.move(report_goal_s16(x1 + NOTE_X), report_goal_s16(y1 + NOTE_Y), -1, -1, false);
  report_goal_place_bar(goal_bar, ROWS_BAR, x1, y1);
  report_goal_place_bar(award_bar, ROWS_BAR, x1, y1);
  report_goal_place_bar(mission_bar, MISSION_BAR, x1, y1);
}

void ReportGoalPanel::relayout() { place_widgets(); }

void ReportGoalPanel::show() {
  // Without this return an open tab would rebuild its lists and be shown a second time.
  if (is_open()) return;
  if (!texture) texture = texture_manager.load("REPOGOAL", TextureManager::LOAD_2D);
  rebuild_goal_list();
  rebuild_award_list();
  place_widgets();
  for (int k = 0; k < 3; ++k) page_buttons[k].set_pressed(k == page);
  show_report_tab(*this);
  // Placed once more because x1 and y1 may differ after show_report_tab.
  place_widgets();
}

void ReportGoalPanel::hide() { hide_report_tab(*this); }

void ReportGoalPanel::select_page(std::int16_t new_page) {
  // Exactly one button stays down, the one whose index equals the page number.
  for (int k = 0; k < 3; ++k) page_buttons[k].set_pressed(k == new_page);
  page = new_page;
}

// --- the lists ---

void ReportGoalPanel::rebuild_goal_list() {
  // A pressed arrow means a collapsed section, so this must run again after each arrow click for
  // the rows to match.
  GoalRows built =
      build_goal_rows(running_scenario(), section_arrows[0].pressed != 0, section_arrows[1].pressed != 0);
  goal_rows = std::move(built.rows);
  main_goal_count = built.main_count;
  side_goal_count = built.side_count;
  goal_bar.set_max(static_cast<std::int32_t>(goal_rows.size()));
}

std::int16_t ReportGoalPanel::award_type_of(std::int16_t entry) {
  const Scenario* s = running_scenario();
  // Entries, awards and types are all numbered from 1 and each is checked before use: entry 3
  // reads awards[2]. A failed check gives 0, which rebuild_award_list takes as no row.
  if (!s || entry < 1 || entry > static_cast<std::int32_t>(s->awards.size())) return 0;
  const std::int16_t award = s->awards[static_cast<std::size_t>(entry - 1)].award;
  if (award < 1 || award > award_res.award_count()) return 0;
  const std::int16_t type = award_res.award(award).type;
  return type >= 1 && type <= award_res.type_count() ? type : 0;
}

// Entries of one type share a row in entry order; a fourth one takes the
// third slot again. An entry without a known award type has no row.
void ReportGoalPanel::rebuild_award_list() {
  award_rows.clear();
  const Scenario* s = running_scenario();
  const auto entries = s ? static_cast<std::int32_t>(s->awards.size()) : 0;
  for (std::int16_t i = 1; i <= entries; ++i) {
    const std::int16_t type = award_type_of(i);
    if (type == 0) continue;
    // The first slot of a row is always filled, so it alone tells the row's type. A type never
    // gets a second row, so the search finds at most one.
    auto row = std::find_if(award_rows.rbegin(), award_rows.rend(),
                            [type](const AwardRow& r) { return award_type_of(r.entries[0]) == type; });
    if (row == award_rows.rend()) {
      award_rows.push_back(AwardRow{{i, 0, 0}});
      continue;
    }
    // Entries 1, 4, 6 and 9 of one type give {1, 0, 0}, {1, 4, 0}, {1, 4, 6} and at last {1, 4,
    // 9}.
    row->entries[row->entries[1] == 0 ? 1 : 2] = i;
  }
  award_bar.set_max(static_cast<std::int32_t>(award_rows.size()));
}

// --- per tick ---

void ReportGoalPanel::process_derived() {
  // The texture goes only once the tab has been closed for longer than TEXTURE_KEEP_MS, so a quick
  // reopening finds it still loaded. A closed_time of 0 counts as no closing to measure from.
  if (is_open() || !award_texture || closed_time == 0 || app.real_time_ms - closed_time <= TEXTURE_KEEP_MS)
    return;
  texture_manager.release(award_texture);
  award_texture = nullptr;
}

// --- input ---

int ReportGoalPanel::process_input_derived(bool /*handled*/) {
  if (!is_open()) return 0;
  // The first button that reports a click ends the input step, so the page below doesn't also
  // react to it.
  for (std::int16_t k = 0; k < 3; ++k)
    if (page_buttons[k].process_input() > 0) {
      select_page(k);
      return 1;
    }
  switch (page) {
    case PAGE_GOALS:
      return process_goals_page_input() ? 1 : 0;
    case PAGE_AWARDS:
      return process_awards_page_input() ? 1 : 0;
    default:
      return mission_bar.process_input() != 0 ? 1 : 0;
  }
}

bool ReportGoalPanel::process_goals_page_input() {
  for (Button& b : section_arrows)
    if (b.process_input() > 0) {  // the arrow toggles itself: pressed is collapsed
      // The arrow's state has already changed here, so the rebuild sees the new one.
      rebuild_goal_list();
      return true;
    }
  // Any nonzero result of the bar counts as used input, while buttons count only with a positive
  // one.
  if (goal_bar.process_input() != 0) return true;
  if (note_button.process_input() <= 0) return false;
  // The goal note takes the place of the report, which closes as a whole.
  note_goal_panel.show(NotePanel::GOAL, 0);
  report_panel.hide();
  return true;
}

bool ReportGoalPanel::process_awards_page_input() { return award_bar.process_input() != 0; }
