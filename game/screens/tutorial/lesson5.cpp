// Lesson 5, the visitor side of the zoo: a long path, opening the zoo, one
// visitor in the visitor panel, a train station and a boat ride built and
// set up, an animal sent to a theater's show, the report and the career.
// The page rules live in lesson5_rules.cpp; here the window's four calls.
#include <initializer_list>

#include "engine/app/app.h"
#include "engine/render/color.h"
#include "game/flow/tutorial_state.h"
#include "game/objects/item.h"
#include "game/objects/item_boat_ride.h"
#include "game/objects/item_train_station.h"
#include "game/screens/animal/add_item_visitor_panel.h"
#include "game/screens/animal/animal_panel.h"
#include "game/screens/animal/animal_show_panel.h"
#include "game/screens/control/bot_menu_bar.h"
#include "game/screens/facility/item_detail_panel.h"
#include "game/screens/facility/touring_facility_panel.h"
#include "game/screens/people/visitor_panel.h"
#include "game/screens/setup/career_panel.h"
#include "game/screens/tutorial/lesson5_rules.h"
#include "game/screens/tutorial/tutorial_panel.h"
#include "game/screens/zoo_open_panel.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_cell.h"

namespace lesson5_pages {

// From page 7 on the game stops whenever it runs with this many visitors.
constexpr int PAUSE_STEP = 6, PAUSE_VISITORS = 10;
// The band of path page 2 asks for, in cells.
constexpr int BAND_X1 = 52, BAND_Y1 = 80, BAND_X2 = 147, BAND_Y2 = 87;
// The ring of boat track page 17 frames.
constexpr int RING_X1 = 32, RING_Y1 = 152, RING_X2 = 143, RING_Y2 = 279, RING_WIDTH = 8;
constexpr Color QUAD_COLOUR{0, 0, 255, 128};
struct GroundQuad {
  float x1, y1, x2, y2;
};
// Where the station and the boat ride are to stand (world units).
constexpr GroundQuad STATION_PLACE{4864.0f, 2624.0f, 5120.0f, 2944.0f};
constexpr GroundQuad RIDE_PLACE{4352.0f, 6912.0f, 4608.0f, 7424.0f};
struct CameraTarget {
  float x, y;
};
constexpr CameraTarget PATH_VIEW{3200.0f, 2720.0f}, STATION_VIEW{4960.0f, 2752.0f}, RIDE_VIEW{4448.0f, 7168.0f};

void move_camera(CameraTarget to) { zoo_view.move_camera_to(to.x, to.y, false); }

std::int16_t& count_1() { return tutorial_panel.lesson_counts[0]; }

bool band_has_path() {
  const Zoo* zoo = zoo_view.current_zoo();
  if (!zoo || zoo->width <= BAND_X2 || zoo->height <= BAND_Y2) return false;
  for (int y = BAND_Y1; y <= BAND_Y2; ++y)
    for (int x = BAND_X1; x <= BAND_X2; ++x)
      if (zoo->cell(x, y)->road_piece_id() == 0) return false;
  return true;
}

// The touring panel's item as the page's ride; null while it is closed or
// shows another kind of item.
ItemTrainStation* touring_station() {
  return touring_facility_panel.is_open() ? touring_facility_panel.station() : nullptr;
}
ItemBoatRide* touring_ride() { return touring_facility_panel.is_open() ? touring_facility_panel.ride() : nullptr; }

// The page's condition: true when the page is to turn. Effects that come
// before the turn are applied here.
bool page_done(int page) {
  Zoo* zoo = zoo_view.current_zoo();
  switch (page) {
    case 1:
    case 10:
      return add_item_visitor_panel.is_open();
    case 2:
      return band_has_path();
    case 5:
      return zoo && zoo->is_open() && !zoo_open_panel.is_open();
    case 3:
    case 4:
    case 11:
    case 13:
    case 23:
    case 24:
      return lesson_next_clicked();
    case 6:
      return visitor_panel.is_open();
    case 7:
      return visitor_panel.view == VisitorPanel::VISITOR_VIEW;
    case 8:
      return visitor_panel.page == VisitorPanel::COMPLAINTS;
    case 9:
      return visitor_panel.view == VisitorPanel::LIST_VIEW;
    case 12:
    case 16:
      return item_detail_panel.is_open();
    case 14:
      return touring_station() != nullptr;
    case 15:
      return touring_station() && touring_station()->is_open();
    case 17:
      return touring_ride() != nullptr;
    case 18:
      return touring_ride() && touring_ride()->is_open();
    case 19:
      return lesson5_theater_count() - count_1() >= 1;
    case 20:
      return animal_panel.is_open() && animal_panel.theatre.is_open();
    case 21:
      return animal_show_panel.is_open() && animal_show_panel.selected_animal() && lesson_next_clicked();
    case 22:
      return career_panel.is_open();
    default:
      return false;
  }
}

// What turning the page does to the game.
void on_turn(int page) {
  Zoo* zoo = zoo_view.current_zoo();
  switch (page) {
    case 1:
      move_camera(PATH_VIEW);
      break;
    case 2:
      back_to_select_mode();
      break;
    case 3:
      back_to_select_mode();
      add_item_visitor_panel.grid_bar.set_value(0);
      add_item_visitor_panel.fill_list(0);
      break;
    case 4:
      back_to_select_mode();
      add_item_visitor_panel.hide();
      if (zoo) zoo->close();
      break;
    case 11:
      count_1() = static_cast<std::int16_t>(zoo ? zoo->train_station_count() : 0);
      move_camera(STATION_VIEW);
      break;
    case 13:
      back_to_select_mode();
      break;
    case 15:
      count_1() = static_cast<std::int16_t>(zoo ? zoo->boat_station_count() : 0);
      item_detail_panel.hide();
      move_camera(RIDE_VIEW);
      break;
    case 18:
      count_1() = static_cast<std::int16_t>(lesson5_theater_count());
      item_detail_panel.hide();
      break;
    case 19:
      back_to_select_mode();
      add_item_visitor_panel.hide();
      break;
    case 21:
      item_detail_panel.hide();
      break;
    case 24:
      career_panel.hide();
      break;
    default:
      break;
  }
}

void draw_ground_quad(const GroundQuad& q) {
  zoo_view.draw_ground_quad(q.x1, q.y1, q.x2, q.y2, QUAD_COLOUR, nullptr, -1, -1, -1, -1);
}

// Outlines and ground quads of the page.
void draw_marks(int page) {
  switch (page) {
    case 2:
    case 3:
    case 4:
      outline_cells(BAND_X1, BAND_Y1, BAND_X2, BAND_Y2);
      break;
    case 12:
      draw_ground_quad(STATION_PLACE);
      break;
    case 16:
      draw_ground_quad(RIDE_PLACE);
      break;
    case 17:
      outline_cells(RING_X1, RING_Y1, RING_X2, RING_Y2);
      outline_cells(RING_X1 + RING_WIDTH, RING_Y1 + RING_WIDTH, RING_X2 - RING_WIDTH, RING_Y2 - RING_WIDTH);
      break;
    default:
      break;
  }
}

}  // namespace lesson5_pages

using namespace lesson5_pages;

bool TutorialPanel::lesson5_free_area() { return lesson_free_area(); }

int TutorialPanel::lesson5_input() {
  if (lesson5_free_area()) return 0;
  const int step = tutorial_state.step();
  const Zoo* zoo = zoo_view.current_zoo();
  if (step >= PAUSE_STEP && app.running && zoo && zoo->visitor_count() >= PAUSE_VISITORS) app.pause();
  const Lesson5Targets t = lesson5_targets(step, true);
  if (!t.ruled || t.map_through) return 0;
  for (const LessonRect& r : t.except)
    if (mouse_over(r)) return 1;
  for (const LessonRect& r : t.through)
    if (mouse_over(r)) return 0;
  return 1;
}

void TutorialPanel::lesson5_process() {
  if (tutorial_state.page_count() == 0) return;
  const int page = tutorial_state.step() + 1;
  if (!page_done(page)) return;
  if (page == 5) {
    // The page is turned first, then the clock runs.
    tutorial_state.next_page();
    bot_menu_bar.set_speed(1, 0);
    return;
  }
  on_turn(page);
  tutorial_state.next_page();
}

void TutorialPanel::lesson5_draw_under() {
  if (tutorial_state.page_count() == 0) return;
  const int step = tutorial_state.step();
  const Lesson5Targets t = lesson5_targets(step, false);
  if (t.hide_next) next_button.hide();
  for (const LessonRect& r : t.arrows) arrows_at(r);
  draw_marks(step + 1);
}

void TutorialPanel::lesson5_draw_over() {}
