// F5 to F12: each opens the report screen on its page (and finance
// sub-page), closes it when it is already there, or turns it to that page.
#include "game/flow/game.h"
#include "game/screens/screens.h"
#include "game/view/zoo_view_keys.h"

namespace {

struct ReportKey {
  std::int32_t key;
  std::int16_t page;
  std::int16_t sub_page;
};

constexpr ReportKey REPORT_KEYS[] = {
    {function_key(5), ReportPanel::TAB_GOALS, -1},    {function_key(6), ReportPanel::TAB_LIST, -1},
    {function_key(7), ReportPanel::TAB_RESEARCH, -1}, {function_key(8), ReportPanel::TAB_FINANCE, 0},
    {function_key(9), ReportPanel::TAB_FINANCE, 1},   {function_key(10), ReportPanel::TAB_FINANCE, 3},
    {function_key(11), ReportPanel::TAB_FINANCE, 4},  {function_key(12), ReportPanel::TAB_FINANCE, 5},
};

// The goals only while a scenario is still undecided; the others never in scenario 1.
bool report_key_allowed(std::int16_t page) {
  if (page == ReportPanel::TAB_GOALS) return game.scenario_number != 0 && game.result == 0;
  return game.scenario_number != 1;
}

// F6 is there on the star animals page, F8 to F12 on their finance pages.
bool report_shows(std::int16_t page, std::int16_t sub_page) {
  if (report_panel.current_tab != page) return false;
  if (page == ReportPanel::TAB_LIST) return report_list_panel.page == ReportListPanel::PAGE_STARS;
  return sub_page < 0 || report_report_panel.page == sub_page;
}

void prepare_tab(std::int16_t page, std::int16_t sub_page) {
  switch (page) {
    case ReportPanel::TAB_GOALS:
      report_goal_panel.page = ReportGoalPanel::PAGE_GOALS;
      break;
    case ReportPanel::TAB_LIST:
      // The star animals afresh: the next tick chooses the first row.
      report_list_panel.page = ReportListPanel::PAGE_STARS;
      report_list_panel.star_row = 0;
      report_list_panel.preview_unit = 0;
      report_list_panel.show();
      report_list_panel.update_preview();
      break;
    case ReportPanel::TAB_RESEARCH:
      break;  // the tab rebuilds its list whenever it opens
    default:
      report_report_panel.select_page(sub_page);  // the comments page rebuilds its list
      break;
  }
}

}  // namespace

std::int16_t report_page_of_key(std::int32_t key, std::int16_t* sub_page) {
  for (const ReportKey& k : REPORT_KEYS)
    if (k.key == key) {
      if (sub_page) *sub_page = k.sub_page;
      return k.page;
    }
  return 0;
}

void report_key(std::int32_t key) {
  std::int16_t sub_page = -1;
  const std::int16_t page = report_page_of_key(key, &sub_page);
  if (page == 0 || !report_key_allowed(page)) return;
  const bool there = report_shows(page, sub_page);
  if (report_panel.is_sliding() && !there) return;
  if (report_panel.is_open() && there) {
    report_panel.hide();
    return;
  }
  report_panel.current_tab = page;
  if (report_panel.is_open())
    ReportPanel::show_tab(page);
  else
    report_panel.show();
  prepare_tab(page, sub_page);
}
