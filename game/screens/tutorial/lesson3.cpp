// Lesson 3: staff and management. The player hires a zoo keeper, then a
// maintenance worker, a grounds keeper and a tour guide, reads the staff
// list, hires the five managers, places an office, changes a research
// funding, places an exhibit sign, renames it and gives a keeper the exhibit.
#include <cstdint>

#include "engine/ui/popup_box.h"
#include "engine/ui/view2d.h"
#include "game/flow/tutorial_state.h"
#include "game/screens/animal/add_item_visitor_panel.h"
#include "game/screens/animal/animal_enrichment_panel.h"
#include "game/screens/animal/rename_panel.h"
#include "game/screens/control/bot_menu_bar.h"
#include "game/screens/facility/item_detail_panel.h"
#include "game/screens/people/hire_staff_panel.h"
#include "game/screens/people/staff_panel.h"
#include "game/screens/report/report_panel.h"
#include "game/screens/report/report_research_panel.h"
#include "game/screens/report/research_panel.h"
#include "game/screens/tutorial/lesson_kit.h"
#include "game/screens/tutorial/lesson_screens.h"
#include "game/screens/tutorial/tutorial_panel.h"
#include "game/people/unit_staff.h"
#include "game/units/unit.h"
#include "game/view/zoo_view.h"

namespace {

// Item kinds the lesson asks for: a large structure (the office) and the
// exhibit sign that makes an enclosure an exhibit.
constexpr int LESSON3_OFFICE_KIND = 50, LESSON3_EXHIBIT_SIGN_KIND = 51;
// Bits of action_flags2 the staff panel and the research tab set.
constexpr std::uint8_t EXHIBIT_ASSIGNED = 0x01;
constexpr std::uint8_t FUNDING_RAISED = ReportResearchPanel::TUTORIAL_RAISED;
constexpr std::uint8_t FUNDING_LOWERED = ReportResearchPanel::TUTORIAL_LOWERED;
// The hire list's rows start at this screen x; the staff list area reaches
// this far below its scroll bar; the research centre's list starts this far
// into its centred window.
constexpr std::int32_t HIRE_LIST_LEFT = 316, STAFF_LIST_BELOW_BAR = 32, RESEARCH_LIST_INDENT = 40;

bool keeper(Unit& u) { return u.as_zoo_keeper() != nullptr; }
bool maintenance(Unit& u) { return u.as_maintenance() != nullptr; }
bool grounds_keeper(Unit& u) { return u.as_grounds_keeper() != nullptr; }
bool tour_guide(Unit& u) { return u.as_tour_guide() != nullptr; }
bool curator(Unit& u) { return u.as_curator() != nullptr; }
bool vet(Unit& u) { return u.as_vet() != nullptr; }
bool visitor_service(Unit& u) { return u.as_visitor_service() != nullptr; }
bool education_director(Unit& u) { return u.as_education_director() != nullptr; }
bool facility_manager(Unit& u) { return u.as_facility_manager() != nullptr; }
bool hired_keeper(Unit& u) { return u.as_zoo_keeper() && !u.as_player_character(); }

std::vector<std::int32_t> tally_workers() { return tally_staff({keeper, maintenance, grounds_keeper, tour_guide}); }
std::vector<std::int32_t> tally_managers() {
  return tally_staff({curator, vet, visitor_service, education_director, facility_manager});
}

void keep_counts(const std::vector<std::int32_t>& counts) {
  for (std::size_t i = 0; i < counts.size() && i < TutorialPanel::LESSON_COUNT_SLOTS; ++i)
    tutorial_panel.lesson_counts[i] = static_cast<std::int16_t>(counts[i]);
}

// Every count i has grown by at least 1 over lesson count `from + i`.
bool each_grew(const std::vector<std::int32_t>& counts, std::size_t first, std::size_t from) {
  for (std::size_t i = first; i < counts.size(); ++i)
    if (counts[i] - tutorial_panel.lesson_counts[from + i - first] < 1) return false;
  return true;
}

// Pages 1, 2 and 5: the hire list's rows, placing the hired person, the popup.
void hiring_rule(LessonOffer& o) {
  if (!hire_staff_panel.is_open()) return;
  const HireListPanel& list = hire_staff_panel.hire_list;
  if (list.is_open()) {
    LessonRect rows = bar_rect(list.list_bar);
    rows.left = HIRE_LIST_LEFT;
    o.pass(rows);
    // A decision: the list's tick too. A row clicked once, as the pages
    // ask, only chooses the applicant; the tick (or a double click) hands
    // them over for placing, and without it the page could not be passed.
    o.both(list.confirm_button);
  }
  o.pass_if(mouse_on_map_outside(&hire_staff_panel, {ZOOVIEW_MODE_PLACE_STAFF}));
  o.pass_if(popup_box.is_open() && mouse_over(popup_box));
}

// Pages 6 and 8: the catalogue's first tile of the kind, its tab, or the
// bottom bar button that opens it; placing the item on the map.
void kind_entry_rule(LessonOffer& o, const Panel& panel, const Button& tab, int kind, const Button& opener,
                     const CatalogueView& view) {
  if (!panel.is_open()) {
    o.both(opener);
    return;
  }
  if (!tab.pressed) {
    o.both(tab);
    return;
  }
  const std::int32_t n = first_tile_of_kind(view.tile, 1, view.count, kind);
  if (n > 0 && view.shown(n)) o.both(*view.tile(n));
  o.pass_if(mouse_on_map_outside(&panel, {ZOOVIEW_MODE_PLACE_ITEM}));
  // The wheel and the bar bring a tile scrolled away back into view.
  if (n > 0 && view.bar) o.pass_bar(*view.bar);
}

// Page 7: the report, its research tab, the research centre, the funding buttons.
void research_rule(LessonOffer& o) {
  if (!report_panel.is_open()) {
    o.both(bot_menu_bar.report_button);
    return;
  }
  if (!report_research_panel.is_open()) {
    o.both(report_panel.tab_buttons[ReportPanel::TAB_RESEARCH]);
    return;
  }
  if (research_panel.is_open()) {
    o.both(research_panel.ok_button);
    LessonRect list = bar_rect(research_panel.list_bar);
    list.left = (view_2d.screen_width() - ResearchPanel::WIDTH) / 2 + RESEARCH_LIST_INDENT;
    o.both(list);
    return;
  }
  ReportResearchPanel& tab = report_research_panel;
  if (tab.rows.empty()) {
    o.both(tab.add_button);
    return;
  }
  if ((tutorial_panel.action_flags2 & (FUNDING_RAISED | FUNDING_LOWERED)) == (FUNDING_RAISED | FUNDING_LOWERED)) return;
  const auto rows = static_cast<std::int32_t>(tab.rows.size());
  for (std::int32_t k = 0; k < ReportResearchPanel::ROWS_SHOWN; ++k) {
    const std::int32_t n = tab.list_bar.value + k;
    if (n < 1 || n > rows) break;
    ProjectRow& row = *tab.rows[static_cast<std::size_t>(n - 1)];
    o.both(row.raise_button);
    o.both(row.lower_button);
  }
  o.pass(tab.add_button);
  o.pass_bar(tab.list_bar);
}

bool funding_button_held(bool raise) {
  for (const auto& row : report_research_panel.rows)
    if ((raise ? row->raise_button : row->lower_button).pressed) return true;
  return false;
}

// Page 4: the staff list, or the way back to it.
void staff_list_rule(LessonOffer& o) {
  if (!staff_panel.is_open()) {
    o.both(bot_menu_bar.staff_button);
    return;
  }
  if (staff_panel.view != StaffPanel::LIST_VIEW) {
    o.both(staff_panel.list_button);
    return;
  }
  const LessonRect bar = bar_rect(staff_panel.list_bar);
  if (LessonOffer::rect_shown(bar)) o.point(LessonRect{staff_panel.x1, bar.top, bar.right, bar.bottom + STAFF_LIST_BELOW_BAR});
  o.block_if(mouse_over_live(staff_panel.close_button));
  o.pass_if(mouse_over(staff_panel));
}

// Page 9: the exhibit sign's rename button and the rename panel.
void rename_rule(LessonOffer& o) {
  if (!item_detail_panel.is_open()) {
    o.pass_if(mouse_on_map_outside(nullptr, {ZOOVIEW_MODE_SELECT}));
    return;
  }
  if (rename_panel.is_open()) {
    o.point(rename_panel.tick_button);
    o.block_if(mouse_over_live(rename_panel.close_button));
    o.pass_if(mouse_over(rename_panel));
    return;
  }
  o.both(item_detail_panel.buttons[ItemDetailPanel::RENAME]);
}

// Page 10: a keeper's exhibit page, its first exhibit.
void assignment_rule(LessonOffer& o) {
  StaffPanel& p = staff_panel;
  if (!p.is_open()) {
    o.both(bot_menu_bar.staff_button);
    return;
  }
  if (p.view == StaffPanel::LIST_VIEW) {
    if (StaffListRow* row = p.list_row(StaffPanel::ZOO_KEEPER, 1)) o.both(row->button);
    return;
  }
  if (p.page == StaffPanel::EXHIBITS) {
    if (!p.exhibit_rows.empty()) o.both(p.exhibit_rows.front()->assign_button);
    return;
  }
  // Only keepers reach the exhibit page: another person leads back to the list.
  Unit* shown = p.shown_person();
  if (shown && !shown->as_zoo_keeper()) {
    o.both(p.list_button);
    return;
  }
  // The page buttons share one place; only the current page's is enabled.
  if (p.page < StaffPanel::PAGE_COUNT) o.both(p.page_buttons[p.page]);
}

// The page's rule; false for a page without one (everything let through).
bool lesson3_rule(LessonOffer& o, int page) {
  switch (page) {
    case 1:
    case 5:
      hiring_rule(o);
      if (!hire_staff_panel.is_open()) o.both(bot_menu_bar.hire_button);
      return true;
    case 2:
      hiring_rule(o);
      return true;
    case 3:
      return true;
    case 4:
      staff_list_rule(o);
      return true;
    case 6:
      kind_entry_rule(o, add_item_visitor_panel, add_item_visitor_panel.tabs[AddItemVisitorPanel::LARGE_TAB],
                      LESSON3_OFFICE_KIND, bot_menu_bar.add_item_button, add_item_catalogue());
      return true;
    case 7:
      research_rule(o);
      return true;
    case 8:
      kind_entry_rule(o, animal_enrichment_panel,
                      animal_enrichment_panel.category_buttons[AnimalEnrichmentPanel::ENRICHMENT],
                      LESSON3_EXHIBIT_SIGN_KIND, bot_menu_bar.enrichment_button, exhibit_catalogue());
      return true;
    case 9:
      rename_rule(o);
      return true;
    case 10:
      assignment_rule(o);
      return true;
    case 11:
      return true;
    default:
      return false;
  }
}

// Pages the player leaves only by doing what they ask.
bool lesson3_action_page(int page) { return page == 1 || page == 2 || (page >= 5 && page <= 10); }

}  // namespace

bool TutorialPanel::lesson3_free_area() { return lesson_free_area(); }

int TutorialPanel::lesson3_input() { return filter_by_page_rule(lesson3_free_area(), lesson3_rule); }

void TutorialPanel::lesson3_draw_under() { draw_page_rule(lesson3_rule, lesson3_action_page); }

void TutorialPanel::lesson3_draw_over() { hide_next_on_first_page(); }

void TutorialPanel::lesson3_process() {
  if (tutorial_state.page_count() == 0) return;
  switch (lesson_page()) {
    case 1:
      if (tally_staff({hired_keeper})[0] < 1) return;
      keep_counts(tally_workers());
      break;
    case 2:
      if (!each_grew(tally_workers(), 1, 1)) return;
      hire_staff_panel.hide();
      break;
    case 3:
      if (!lesson_next_clicked()) return;
      break;
    case 4:
      if (!lesson_next_clicked()) return;
      keep_counts(tally_managers());
      staff_panel.hide();
      break;
    case 5:
      if (!each_grew(tally_managers(), 0, 0)) return;
      lesson_counts[0] = static_cast<std::int16_t>(count_items_of_kind(LESSON3_OFFICE_KIND));
      hire_staff_panel.hide();
      break;
    case 6:
      if (count_items_of_kind(LESSON3_OFFICE_KIND) - lesson_counts[0] < 1) return;
      action_flags2 = static_cast<std::uint8_t>(action_flags2 & ~(FUNDING_RAISED | FUNDING_LOWERED));
      add_item_visitor_panel.hide();
      break;
    case 7: {
      const bool raised = (action_flags2 & FUNDING_RAISED) && !funding_button_held(true);
      const bool lowered = (action_flags2 & FUNDING_LOWERED) && !funding_button_held(false);
      if (!raised && !lowered) return;
      lesson_counts[0] = static_cast<std::int16_t>(count_items_of_kind(LESSON3_EXHIBIT_SIGN_KIND));
      report_panel.hide();
      break;
    }
    case 8:
      if (count_items_of_kind(LESSON3_EXHIBIT_SIGN_KIND) - lesson_counts[0] < 1) return;
      action_flags = static_cast<std::uint8_t>(action_flags & ~RENAMED);
      animal_enrichment_panel.hide();
      break;
    case 9:
      if (!(action_flags & RENAMED)) return;
      item_detail_panel.hide();
      action_flags2 = static_cast<std::uint8_t>(action_flags2 & ~EXHIBIT_ASSIGNED);
      break;
    case 10:
      if (!(action_flags2 & EXHIBIT_ASSIGNED)) return;
      staff_panel.hide();
      break;
    case 11:
      // The window offers Next here; without this the page could only be skipped.
      if (!lesson_next_clicked()) return;
      break;
    default:
      return;
  }
  tutorial_state.next_page();
}
