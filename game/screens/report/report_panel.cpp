/*
 * Opens, feeds and draws the five report tabs, with current_tab as the state its methods share.
 * show() picks that tab by the game's mode and opens it; from then on process_input_derived()
 * changes it on a click, and process_derived() closes whichever tabs it no longer names. Between a
 * click and the next tick two tabs can therefore be open. The tab buttons' enabled state is worked
 * out afresh at every draw from the scenario number, its result and the player's profile. The line
 * graph routine at the end is static and works from its arguments alone, so a tab can call it for
 * its own plot.
 */
#include "game/screens/report/report_panel.h"

#include <algorithm>

#include "engine/app/input.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/flow/game.h"
#include "game/flow/player_profile.h"
#include "game/flow/tutorial_state.h"
#include "game/screens/report/report_tab.h"
#include "game/screens/report/report_goal_panel.h"
#include "game/screens/report/report_list_panel.h"
#include "game/screens/report/report_management_panel.h"
#include "game/screens/report/report_report_panel.h"
#include "game/screens/report/report_research_panel.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"

ReportPanel report_panel;

namespace {

constexpr std::uint32_t SLIDE_FROM_BOTTOM = 2;
// Offsets from the panel's corner (x1, y1), not screen positions; place_widgets() and
// draw_derived() add the corner.
constexpr std::int16_t CLOSE_X = 603, CLOSE_Y = 4, TAB_X = 1, TITLE_X = 32, TITLE_Y = 9;
constexpr Color ZERO_LINE = OPAQUE_WHITE_COLOUR;

struct TabSpec {
  std::int16_t y;
  // Handed to Button::create in this order.
  const char* pictures[4];
  const char* tooltip;
  const char* disabled_tooltip;  // in scenario 1; the goals tab's depends on the game
};

// The row order must follow the TAB_ numbers: row t dresses tab_buttons[t], and a click on that
// button makes t the current tab.
constexpr TabSpec TABS[ReportPanel::TAB_COUNT] = {
    {103, {"manageU", "manageD", "manageO", "manageDi"}, "RepoMana", "RepoMaDS"},
    {151, {"listU", "listD", "listO", "listDi"}, "RepoList", "RepoLiDS"},
    {199, {"reportU", "reportD", "reportO", "reportDi"}, "RepoRepo", "RepoReDS"},
    {247, {"goalU", "goalD", "goalO", "goalDi"}, "RepoGoal", "RepoGoFG"},
    {299, {"reseU", "reseD", "reseO", "reseDi"}, "RepoRese", "RepoSeDS"},
};

// Management also answers for any number outside the enum, as in show_tab() and hide_tab(); the
// three switches have to agree, or input would reach another tab than the one shown.
Panel& tab_panel(std::int16_t tab) {
  switch (tab) {
    case ReportPanel::TAB_LIST:
      return report_list_panel;
    case ReportPanel::TAB_FINANCE:
      return report_report_panel;
    case ReportPanel::TAB_GOALS:
      return report_goal_panel;
    case ReportPanel::TAB_RESEARCH:
      return report_research_panel;
    default:
      return report_management_panel;
  }
}

bool free_game() { return game.scenario_number == 0; }
bool scenario_decided() { return game.result != 0; }

}  // namespace

// The buttons are created at 0, 0 and get their real places only from place_widgets() at the end,
// so that call has to follow both the creation and the placing of the panel.
int ReportPanel::init_derived() {
  place_report_tab(*this);
  slide_mode = SLIDE_FROM_BOTTOM;
  layout = &layout_report;
  close_button.create(0, 0, &layout_report, "closeU", "closeD", "closeO", "closeDi", 1, 0, 0, 1, 1);
  close_button.tooltip_kind = 0;  // no tooltip, not the picture's name
  for (int t = 0; t < TAB_COUNT; ++t) {
    const TabSpec& s = TABS[t];
    Button& b = tab_buttons[t];
    b.create(0, 0, &layout_report, s.pictures[0], s.pictures[1], s.pictures[2], s.pictures[3], 0, 0, 0, 1, 1);
    b.set_tooltip(s.tooltip);
    b.set_disabled_tooltip(s.disabled_tooltip);
  }
  zoo_selection = ONE_ZOO;
  place_widgets();
  return 1;
}

int ReportPanel::deinit_derived() {
  // The texture is loaded by the first draw, so a frame that was never drawn has none to release.
  // Clearing the pointer lets a later draw load it again.
  if (texture) texture_manager.release(texture);
  texture = nullptr;
  close_button.release();
  for (Button& b : tab_buttons) b.release();
  return 1;
}

void ReportPanel::place_widgets() {
  close_button.move(static_cast<std::int16_t>(x1 + CLOSE_X), static_cast<std::int16_t>(y1 + CLOSE_Y), -1, -1, false);
  for (int t = 0; t < TAB_COUNT; ++t)
    tab_buttons[t].move(static_cast<std::int16_t>(x1 + TAB_X), static_cast<std::int16_t>(y1 + TABS[t].y), -1, -1,
                        false);
}

void ReportPanel::relayout() { place_widgets(); }

void ReportPanel::show_tab(std::int16_t tab) {
  switch (tab) {
    case TAB_LIST:
      return report_list_panel.show();
    case TAB_FINANCE:
      return report_report_panel.show();
    case TAB_GOALS:
      return report_goal_panel.show();
    case TAB_RESEARCH:
      return report_research_panel.show();
    default:
      return report_management_panel.show();
  }
}

// process_derived() calls this at every tick for the four tabs that are not current, so a tab's
// hide() must accept being called while it is already closed.
void ReportPanel::hide_tab(std::int16_t tab) {
  switch (tab) {
    case TAB_LIST:
      return report_list_panel.hide();
    case TAB_FINANCE:
      return report_report_panel.hide();
    case TAB_GOALS:
      return report_goal_panel.hide();
    case TAB_RESEARCH:
      return report_research_panel.hide();
    default:
      return report_management_panel.hide();
  }
}

void ReportPanel::show() {
  zoo_view.close_panels(false, false);
  const Zoo* zoo = zoo_view.current_zoo();
  // Set before show_tab(), because the tabs read their firm from here; 0 stands for no zoo, and
  // the income page then prints no amounts.
  zoo_index = zoo ? zoo->firm_id : 0;
  choose_opening_tab();
  show_tab(current_tab);
  Panel::show();
}

// Scenario 1 opens on its goals, a tutorial on management; a game without
// goals to show never opens on them.
void ReportPanel::choose_opening_tab() {
  // When neither branch below applies, current_tab keeps its last value: in scenario 3 without a
  // tutorial, a frame closed on finance opens on finance again.
  const bool tutorial = tutorial_state.running_tutorial() != 0;
  if (game.scenario_number == 1 && !tutorial)
    current_tab = TAB_GOALS;
  else if (tutorial)
    current_tab = TAB_MANAGEMENT;
  // Tested last, since the goals tab may come from the branch above or be left over from an
  // earlier opening.
  if ((free_game() || scenario_decided()) && current_tab == TAB_GOALS) current_tab = TAB_MANAGEMENT;
}

void ReportPanel::hide() {
  Panel::hide();
  // Hides all five and not just current_tab, because the tab left by a click stays open until the
  // next tick.
  for (std::int16_t tab : {TAB_GOALS, TAB_LIST, TAB_MANAGEMENT, TAB_FINANCE, TAB_RESEARCH}) hide_tab(tab);
}

void ReportPanel::update_tab_states() {
  // Starts from all enabled, so that a button greyed for an earlier state of the game does not
  // stay grey.
  for (Button& b : tab_buttons) b.enable();
  if (game.scenario_number == 1) {
    for (std::int16_t tab : {TAB_MANAGEMENT, TAB_LIST, TAB_FINANCE, TAB_RESEARCH}) {
      tab_buttons[tab].disable();
      tab_buttons[tab].set_disabled_tooltip(TABS[tab].disabled_tooltip);
    }
    // Leaves the goals button enabled in scenario 1, whatever the result; the tests below apply to
    // other games.
    return;
  }
  Button& goals = tab_buttons[TAB_GOALS];
  if (free_game()) {
    goals.disable();
    // Set again here because the same button may still carry the text of a decided scenario from
    // below.
    goals.set_disabled_tooltip("RepoGoFG");
    return;
  }
  if (!scenario_decided()) return;
  goals.disable();
  // find_scenario() counts from 1 and gives 0 for no entry, hence the entry - 1. Without an entry
  // the button is greyed all the same and keeps the tooltip it had.
  if (const int entry = player_profile.find_scenario(game.scenario_number)) {
    const std::uint8_t result = player_profile.results[static_cast<std::size_t>(entry - 1)].result;
    goals.set_disabled_tooltip(result == RESULT_WITHOUT_ALL_GOALS || result == RESULT_WON ? "RepoGoEn" : "RepoGoFa");
  }
}

void ReportPanel::process_derived() {
  for (std::int16_t tab = 0; tab < TAB_COUNT; ++tab) {
    tab_buttons[tab].set_pressed(tab == current_tab);
    if (tab != current_tab) hide_tab(tab);
  }
}

int ReportPanel::process_input_derived(bool handled) {
  if (!is_open()) return 0;
  // The tab's answer is only noted: the tab buttons and the close button are still asked, even
  // when the open tab has used the input.
  bool used = tab_panel(current_tab).process_input(handled) != 0;
  // A press or release anywhere on the frame counts as used, also where no widget lies.
  if (input.press_count_in(x1, y1, x2, y2, 1) || input.released_in(x1, y1, x2, y2, 1)) used = true;
  // Comes before the close button, so a tab click ends the call and the close button is not asked.
  if (process_tab_buttons()) return 1;
  if (close_button.process_input() > 0) {
    hide();
    return 1;
  }
  return used ? 1 : 0;
}

// The first tab clicked is shown at once; the old one closes at the next tick.
bool ReportPanel::process_tab_buttons() {
  // The return after a click leaves the buttons further down unasked in this call. A click on the
  // tab already open shows it once more.
  for (std::int16_t tab = 0; tab < TAB_COUNT; ++tab) {
    if (tab_buttons[tab].process_input() <= 0) continue;
    current_tab = tab;
    show_tab(tab);
    return true;
  }
  return false;
}

int ReportPanel::draw_derived() {
  if (!texture) texture = texture_manager.load("REPORT", TextureManager::LOAD_2D);
  view_2d.draw_part(x1, y1, "panel", layout_report);
  // Must precede the drawing of the buttons, so that they appear in the state the game has now.
  update_tab_states();
  close_button.draw();
  for (Button& b : tab_buttons) b.draw();
  font_verdana12_bold_outline.draw_text(x1 + TITLE_X, y1 + TITLE_Y, t_report.text_11());
  return 1;
}

std::int32_t ReportPanel::draw_line_graph(std::int32_t left, std::int32_t top, std::int32_t right,
                                          std::int32_t bottom, const std::int32_t* values, std::int32_t first,
                                          std::int32_t last, std::int32_t top_value, std::int32_t bottom_value,
                                          Color colour) {
  // Both differences divide: without them there is no curve to draw.
  if (last <= first || top_value == bottom_value || !values) return top;
  // The range is taken in 64 bits because two 32-bit values can lie further apart than 32 bits
  // hold; the products below are widened for the same reason.
  const std::int64_t height = bottom - top, range = static_cast<std::int64_t>(top_value) - bottom_value;
  // With top 132, bottom 272 and a scale from 100 down to -40, height and range are both 140 and
  // the zero line falls at 132 + 100 = 232. A scale without 0 puts it outside the plot.
  const auto zero_y = static_cast<std::int32_t>(top + height * top_value / range);
  const bool clamped = top_value == GRAPH_LIMIT && bottom_value == -GRAPH_LIMIT;
  std::int32_t smallest = 0, px = 0, py = 0;
  for (std::int32_t i = first; i <= last; ++i) {
    // Spreads the points evenly, the last one exactly on right: for 12 points from 170 to 505 the
    // second lies at 170 + 335 / 11, cut to 200.
    const auto x = static_cast<std::int32_t>(left + static_cast<std::int64_t>(right - left) * (i - first) / (last - first));
    // The index i is not counted from first, so the array must reach up to last.
    std::int32_t v = values[i];
    if (clamped) {
      smallest = std::min(smallest, v);
      v = std::clamp(v, -GRAPH_LIMIT, GRAPH_LIMIT);
    }
    // In the scale of 100 to -40 above, a value of 30 lands at 272 - 140 * 70 / 140 = 202.
    const auto y = static_cast<std::int32_t>(bottom - height * (static_cast<std::int64_t>(v) - bottom_value) / range);
    // The first point only sets the pen; every later one is joined to the point before it.
    if (i > first) view_2d.draw_line(px, py, x, y, colour, colour);
    px = x;
    py = y;
  }
  // In the clamped scale zero lies halfway down, at 202 for a plot from 132 to 272. The band
  // reaches one pixel to either side and is cut at the plot's edges.
  if (clamped && smallest < 0 && zero_y >= top && zero_y <= bottom)
    view_2d.draw_rect(left, std::max(top, zero_y - 1), right, std::min(bottom, zero_y + 1), ZERO_LINE);
  return zero_y;
}
