// Lesson 5's page rules: what each page points at and lets through. A
// widget that is missing (a closed panel, an empty list, a hidden button, a
// panel showing another kind of item) gives no arrow and lets nothing
// through.
#include "game/screens/tutorial/lesson5_rules.h"

#include <algorithm>
#include <cstddef>

#include "engine/ui/button.h"
#include "engine/ui/scroll_bar.h"
#include "game/objects/item.h"
#include "game/objects/item_boat_ride.h"
#include "game/objects/item_res.h"
#include "game/objects/item_train_station.h"
#include "game/screens/animal/add_item_visitor_panel.h"
#include "game/screens/animal/animal_panel.h"
#include "game/screens/animal/animal_show_panel.h"
#include "game/screens/control/bot_menu_bar.h"
#include "game/screens/facility/item_detail_panel.h"
#include "game/screens/facility/touring_facility_panel.h"
#include "game/screens/people/visitor_panel.h"
#include "game/screens/report/report_list_panel.h"
#include "game/screens/report/report_management_panel.h"
#include "game/screens/report/report_panel.h"
#include "game/screens/report/report_report_panel.h"
#include "game/screens/setup/career_panel.h"
#include "game/screens/tutorial/tutorial_panel.h"
#include "game/screens/zoo_open_panel.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"

namespace lesson5_rules {

constexpr std::int16_t KIND_TRAIN_STATION = 88, KIND_ANIMAL_THEATER = 90, KIND_BOAT_RIDE = 91;
constexpr float TRAIN_ADMISSION = 13.5f, BOAT_ADMISSION = 8.5f;
constexpr std::int16_t BOATS_OF_EACH_SIZE = 5;
// The touring panel's settings area: screen (300, 180)-(555, 381) with the
// panel at its home corner, kept relative to the panel.
constexpr std::int32_t SETTINGS_LEFT = 32, SETTINGS_TOP = 149, SETTINGS_RIGHT = 287, SETTINGS_BOTTOM = 350;

using D = ItemDetailPanel;
using T = TouringFacilityPanel;

// Count 1: the rides or theaters there were when the page before turned.
std::int16_t count_before() { return tutorial_panel.lesson_counts[0]; }

bool usable(const Button& b) { return b.created && b.visible; }

LessonRect span(const Button& from, const Button& to) {
  const LessonRect a = rect_of(from), b = rect_of(to);
  return {a.left, a.top, b.right, b.bottom};
}

// Arrows at, and input through, the button when it is there.
void point_at(Lesson5Targets& t, const Button& b) {
  if (!usable(b)) return;
  t.arrows.push_back(rect_of(b));
  t.through.push_back(rect_of(b));
}

void let_through(Lesson5Targets& t, const Button& b) {
  if (usable(b)) t.through.push_back(rect_of(b));
}

void map_outside(Lesson5Targets& t, const Panel* excluded, std::initializer_list<int> modes) {
  if (mouse_on_map_outside(excluded, modes)) t.map_through = true;
}

// A catalogue entry on the add-item panel's page shown now; null otherwise.
Button* shown_entry(std::int32_t n) {
  return add_item_visitor_panel.is_open() && lesson5_entry_shown(n) ? add_item_visitor_panel.row(n) : nullptr;
}

LessonRect bar_rect(const VScrollBar& bar) { return {bar.x1, bar.y1, bar.x2, bar.y2}; }

// Page 2: the first path entry that lays a path (not the remover).
void path_entry_page(Lesson5Targets& t) {
  const AddItemVisitorPanel& p = add_item_visitor_panel;
  for (std::int32_t n = 1; n <= p.row_count(); ++n) {
    if (p.row(n)->id == 0) continue;
    if (Button* entry = shown_entry(n)) point_at(t, *entry);
    break;
  }
  map_outside(t, &p, {ZOOVIEW_MODE_BUILD_ROAD});
}

// Page 3: the list with its scroll bar, but not the remover while the list
// starts with it.
void path_list_page(Lesson5Targets& t) {
  const AddItemVisitorPanel& p = add_item_visitor_panel;
  if (const Button* first = shown_entry(p.first_visible)) {
    t.through.push_back({first->x1, p.grid_bar.y1, p.grid_bar.x2, p.grid_bar.y2});
    if (p.first_visible == 1) t.except.push_back(rect_of(*first));
  }
  map_outside(t, &p, {ZOOVIEW_MODE_BUILD_ROAD});
}

void first_entry_page(Lesson5Targets& t) {
  if (Button* entry = shown_entry(1)) point_at(t, *entry);
  map_outside(t, &add_item_visitor_panel, {ZOOVIEW_MODE_BUILD_ROAD});
}

// Pages 12, 16 and 19: the kind's entry on the large-structures tab. Once
// the page's ride stands, only the map outside the panel, in select mode.
void placement_page(Lesson5Targets& t, int page, std::int16_t kind, bool acting) {
  AddItemVisitorPanel& p = add_item_visitor_panel;
  if (page != 12 && !p.is_open()) {
    point_at(t, bot_menu_bar.add_item_button);
    return;
  }
  const Zoo* zoo = zoo_view.current_zoo();
  std::int32_t built = 0;
  if (zoo && page == 12) built = zoo->train_station_count();
  if (zoo && page == 16) built = zoo->boat_station_count();
  const bool placed = page != 19 && built - count_before() >= 1;
  if (placed && acting) back_to_select_mode();
  if (p.is_open()) {
    const Button& tab = p.tabs[AddItemVisitorPanel::LARGE_TAB];
    if (!tab.pressed) {
      if (usable(tab)) t.arrows.push_back(rect_of(tab));
      if (!placed) let_through(t, tab);
    } else {
      if (Button* entry = shown_entry(lesson5_kind_entry(kind))) {
        t.arrows.push_back(rect_of(*entry));
        if (!placed) t.through.push_back(rect_of(*entry));
      }
      if (!placed) {
        t.through.push_back(bar_rect(p.grid_bar));
        map_outside(t, &p, {ZOOVIEW_MODE_PLACE_ITEM});
      }
    }
  }
  if (placed) map_outside(t, &p, {ZOOVIEW_MODE_SELECT});
}

// The item detail panel's item as a train station or boat ride; null for
// none or another kind of item.
ItemTrainStation* detail_station() {
  Item* item = item_detail_panel.is_open() ? item_detail_panel.shown() : nullptr;
  return item ? item->as_train_station() : nullptr;
}
ItemBoatRide* detail_ride() {
  Item* item = item_detail_panel.is_open() ? item_detail_panel.shown() : nullptr;
  return item ? item->as_boat_ride() : nullptr;
}

// Page 14: the train track tools until the line is closed, then the train
// list. A decision: closed, not running, since the line opens only from that
// list (page 15) and waiting for it to run kept the list shut for good.
void train_track_page(Lesson5Targets& t) {
  ItemDetailPanel& p = item_detail_panel;
  ItemTrainStation* s = detail_station();
  if (!s) return;
  if (lesson5_line_closed(*s)) {
    point_at(t, p.buttons[D::TRAIN_LIST]);
    return;
  }
  const Button &add = p.buttons[D::ADD_TRACK], &del = p.buttons[D::DELETE_TRACK], &rem = p.buttons[D::REMOVE_TRACK];
  if (usable(add) && usable(del) && usable(rem))
    t.arrows.push_back({rect_of(add).left, rect_of(del).top, rect_of(rem).right, rect_of(del).bottom});
  for (const D::ButtonId id : {D::ADD_TRACK, D::DELETE_TRACK, D::REMOVE_TRACK, D::ADJUST_TRACK, D::INSERT_TRACK})
    let_through(t, p.buttons[id]);
  map_outside(t, &p, {ZOOVIEW_MODE_ADD_TRAIN_TRACK, ZOOVIEW_MODE_REMOVE_ITEMS, ZOOVIEW_MODE_MOVE_OBJECT});
}

// Page 17: the boat track tools until the loop is closed, then the boat
// list, where the ride opens (page 18); the same decision as page 14.
void boat_track_page(Lesson5Targets& t) {
  ItemDetailPanel& p = item_detail_panel;
  ItemBoatRide* r = detail_ride();
  if (!r) return;
  if (r->closed != 0) {
    point_at(t, p.buttons[D::BOAT_LIST]);
    return;
  }
  const Button &add = p.buttons[D::ADD_BOAT_TRACK], &rem = p.buttons[D::REMOVE_BOAT_TRACK];
  if (usable(add) && usable(rem)) {
    LessonRect tools = span(add, rem);
    tools.bottom = rect_of(add).bottom;
    t.arrows.push_back(tools);
  }
  for (const D::ButtonId id : {D::ADD_BOAT_TRACK, D::DELETE_BOAT_TRACK, D::REMOVE_BOAT_TRACK})
    let_through(t, p.buttons[id]);
  map_outside(t, &p, {ZOOVIEW_MODE_ADD_BOAT_TRACK, ZOOVIEW_MODE_DELETE_BOAT_TRACK});
}

// Pages 15 and 18: the settings area until the ride is set up as the page
// asks, then only its open button.
void touring_page(Lesson5Targets& t, bool train, bool acting) {
  TouringFacilityPanel& p = touring_facility_panel;
  if (!p.is_open()) return;
  ItemTrainStation* s = train ? p.station() : nullptr;
  ItemBoatRide* r = train ? nullptr : p.ride();
  if (!s && !r) return;
  if (s ? lesson5_station_set_up(*s) : lesson5_ride_set_up(*r)) {
    if (acting) (s ? p.train_fare : p.boat_fare).dragging = 0;
    point_at(t, s ? p.train_buttons[T::OPEN_LINE] : p.boat_buttons[T::OPEN_RIDE]);
    return;
  }
  const LessonRect area{p.x1 + SETTINGS_LEFT, p.y1 + SETTINGS_TOP, p.x1 + SETTINGS_RIGHT, p.y1 + SETTINGS_BOTTOM};
  t.arrows.push_back(area);
  t.through.push_back(area);
  // The boat's direction buttons stand above that area.
  let_through(t, s ? p.train_buttons[T::TRAIN_NORMAL] : p.boat_buttons[T::BOAT_NORMAL]);
  let_through(t, s ? p.train_buttons[T::TRAIN_REVERSE] : p.boat_buttons[T::BOAT_REVERSE]);
}

// Page 7: the first row shown of the visitor list.
void visitor_row_page(Lesson5Targets& t) {
  VisitorPanel& p = visitor_panel;
  if (!p.is_open() || p.rows.empty()) return;
  const auto first = static_cast<std::size_t>(std::max(p.list_bar.value, 0));
  if (first < p.rows.size()) point_at(t, p.rows[first]->button);
}

void visitor_view_page(Lesson5Targets& t, bool page_buttons) {
  VisitorPanel& p = visitor_panel;
  if (!p.is_open() || p.view != VisitorPanel::VISITOR_VIEW) return;
  if (!page_buttons) {
    point_at(t, p.list_button);
    return;
  }
  // The three page buttons share one place; only the current page's shows.
  if (p.page < VisitorPanel::PAGE_COUNT) point_at(t, p.page_buttons[p.page]);
}

// Page 21: the animal into the theater, then the theater's show panel.
void show_page(Lesson5Targets& t) {
  AnimalTheatrePanel& theatre = animal_panel.theatre;
  t.hide_next = true;
  if (animal_panel.is_open() && theatre.is_open()) {
    if (theatre.rows.empty()) return;
    const Button& first = *theatre.rows.front();
    if (first.pressed)
      point_at(t, theatre.ok_button);
    else
      point_at(t, first);
  } else if (item_detail_panel.is_open() && !animal_show_panel.is_open()) {
    point_at(t, item_detail_panel.buttons[D::ANIMAL_SHOW]);
  } else if (animal_show_panel.is_open()) {
    if (animal_show_panel.selected_animal()) {
      t.hide_next = false;
      return;
    }
    if (animal_show_panel.row_count > 0) point_at(t, animal_show_panel.rows[0]);
  } else {
    map_outside(t, &animal_panel, {ZOOVIEW_MODE_SELECT});
  }
}

// The row of page buttons of the report's tab shown now; false for none.
bool report_tab_row(LessonRect& row) {
  const auto row_of = [&row](const Panel& panel, const Button& first, const Button& last) {
    if (!panel.is_open() || !usable(first) || !usable(last)) return false;
    row = span(first, last);
    return true;
  };
  switch (report_panel.current_tab) {
    case ReportPanel::TAB_MANAGEMENT: {
      const ReportManagementPanel& m = report_management_panel;
      return row_of(m, m.page_buttons[0], m.page_buttons[ReportManagementPanel::PAGE_COUNT - 1]);
    }
    case ReportPanel::TAB_LIST:
      return row_of(report_list_panel, report_list_panel.star_page_button, report_list_panel.thought_page_button);
    case ReportPanel::TAB_FINANCE: {
      const ReportReportPanel& r = report_report_panel;
      return row_of(r, r.tab_buttons[0], r.tab_buttons[ReportReportPanel::TAB_BUTTONS - 1]);
    }
    default:
      return false;
  }
}

// Page 22: around the report's tabs and the tab's own buttons, and the
// career button beside it.
void report_page(Lesson5Targets& t) {
  ReportPanel& p = report_panel;
  if (!p.is_open()) {
    point_at(t, bot_menu_bar.report_button);
    return;
  }
  const Button &first = p.tab_buttons[ReportPanel::TAB_MANAGEMENT], &last = p.tab_buttons[ReportPanel::TAB_RESEARCH];
  if (usable(first) && usable(last)) {
    const LessonRect a = rect_of(first);
    t.arrows.push_back({a.left, a.top, a.right, rect_of(last).bottom});
  }
  LessonRect row;
  if (report_tab_row(row)) t.arrows.push_back(row);
  t.through.push_back(rect_of(p));
  if (usable(p.close_button)) t.except.push_back(rect_of(p.close_button));
  point_at(t, bot_menu_bar.career_button);
}

}  // namespace lesson5_rules

using namespace lesson5_rules;

std::int32_t lesson5_kind_entry(std::int16_t kind) {
  const AddItemVisitorPanel& p = add_item_visitor_panel;
  for (std::int32_t n = 1; n <= p.row_count(); ++n) {
    const std::int32_t id = p.row(n)->id;
    if (id >= 1 && id <= item_res.count() && item_res[id].kind == kind) return n;
  }
  return 0;
}

bool lesson5_entry_shown(std::int32_t n) {
  const AddItemVisitorPanel& p = add_item_visitor_panel;
  if (n < 1 || p.first_visible < 1) return false;
  const std::int32_t last = std::min<std::int32_t>(p.first_visible + p.page_size() - 1, p.row_count());
  return n >= p.first_visible && n <= last;
}

std::int32_t lesson5_theater_count() {
  const Zoo* zoo = zoo_view.current_zoo();
  if (!zoo) return 0;
  std::int32_t theaters = 0;
  for (std::int32_t n = zoo->item_count(true); n >= 1; --n)
    if (Item* item = zoo->item(n, true); item && item->as_animal_theater()) ++theaters;
  return theaters;
}

bool lesson5_line_closed(const ItemTrainStation& s) { return s.piece_count() >= 2 && s.segment_count() >= 2; }

bool lesson5_station_set_up(const ItemTrainStation& s) {
  return (s.flags & ItemTrainStation::FLAG_REVERSE) != 0 && s.car_count == train_track_settings.min_cars &&
         s.admission == TRAIN_ADMISSION;
}

bool lesson5_ride_set_up(const ItemBoatRide& r) {
  return r.runs_backwards() && r.small_boats == BOATS_OF_EACH_SIZE && r.big_boats == BOATS_OF_EACH_SIZE &&
         r.admission == BOAT_ADMISSION;
}

Lesson5Targets lesson5_targets(int step, bool acting) {
  Lesson5Targets t;
  const int page = step + 1;
  t.ruled = page >= 1 && page <= 24;
  t.hide_next = t.ruled && page != 3 && page != 4 && page != 11 && page != 13 && page != 23 && page != 24;
  AddItemVisitorPanel& add_item = add_item_visitor_panel;
  switch (page) {
    case 1:
      if (!add_item.is_open()) t.arrows.push_back(rect_of(bot_menu_bar.add_item_button));
      let_through(t, bot_menu_bar.add_item_button);
      break;
    case 2:
      path_entry_page(t);
      break;
    case 3:
      path_list_page(t);
      break;
    case 4:
      first_entry_page(t);
      break;
    case 5:
      point_at(t, zoo_open_panel.is_open() ? zoo_open_panel.yes_button : bot_menu_bar.open_zoo_button);
      break;
    case 6:
      point_at(t, bot_menu_bar.visitor_button);
      break;
    case 7:
      visitor_row_page(t);
      break;
    case 8:
    case 9:
      visitor_view_page(t, page == 8);
      break;
    case 10:
      point_at(t, bot_menu_bar.add_item_button);
      break;
    case 11:
      if (add_item.is_open()) {
        if (usable(add_item.tabs[AddItemVisitorPanel::PATH_TAB]))
          t.arrows.push_back(rect_of(add_item.tabs[AddItemVisitorPanel::PATH_TAB]));
        t.through.push_back(rect_of(add_item));
        t.except.push_back(rect_of(add_item.close_button));
      }
      break;
    case 12:
      placement_page(t, page, KIND_TRAIN_STATION, acting);
      break;
    case 13:
      if (item_detail_panel.is_open()) {
        const Button& add = item_detail_panel.buttons[D::ADD_TRACK];
        if (zoo_view.mode != ZOOVIEW_MODE_ADD_TRAIN_TRACK && usable(add)) t.arrows.push_back(rect_of(add));
        let_through(t, add);
        map_outside(t, &item_detail_panel, {ZOOVIEW_MODE_ADD_TRAIN_TRACK});
      }
      break;
    case 14:
      train_track_page(t);
      break;
    case 15:
    case 18:
      touring_page(t, page == 15, acting);
      break;
    case 16:
      placement_page(t, page, KIND_BOAT_RIDE, acting);
      break;
    case 17:
      boat_track_page(t);
      break;
    case 19:
      placement_page(t, page, KIND_ANIMAL_THEATER, acting);
      break;
    case 20:
      if (animal_panel.is_open())
        point_at(t, animal_panel.theatre_button);
      else
        map_outside(t, nullptr, {ZOOVIEW_MODE_SELECT});
      break;
    case 21:
      show_page(t);
      break;
    case 22:
      report_page(t);
      break;
    case 23:
      if (career_panel.is_open()) point_at(t, career_panel.skills_switch);
      break;
    default:
      break;
  }
  return t;
}
