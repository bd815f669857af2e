// The modes' handlers. Each mode's own step fills its pair; until then a
// mode does nothing under the mouse.
#include <initializer_list>

#include "engine/app/input.h"
#include "game/screens/screens.h"
#include "game/units/unit_array.h"
#include "game/view/zoo_view.h"

void ZooView::detect_terrain_brush(std::uint8_t, std::int16_t, std::int16_t, std::int16_t) {}
void ZooView::render_terrain_brush(std::uint8_t, std::int16_t, std::int16_t, std::int16_t) {}
void ZooView::detect_terrain_level(std::uint8_t, std::int16_t) {}
void ZooView::render_terrain_level(std::uint8_t, std::int16_t) {}
void ZooView::detect_terrain_smooth(std::uint8_t, std::int16_t) {}
void ZooView::render_terrain_smooth(std::uint8_t, std::int16_t) {}
void ZooView::detect_terrain_paint(std::uint8_t, std::int16_t) {}
void ZooView::render_terrain_paint(std::uint8_t, std::int16_t) {}
void ZooView::detect_build_road() {}
void ZooView::render_build_road() {}
void ZooView::detect_place_item() {}
void ZooView::render_place_item() {}
void ZooView::detect_item_line() {}
void ZooView::render_item_line() {}
void ZooView::detect_stamp_variant() {}
void ZooView::render_stamp_variant() {}
void ZooView::detect_place_animal() {}
void ZooView::render_place_animal() {}
void ZooView::detect_remove_animal() {}
void ZooView::render_remove_animal() {}
void ZooView::detect_place_staff() {}
void ZooView::render_place_staff() {}
void ZooView::detect_dismiss_staff() {}
void ZooView::render_dismiss_staff() {}
void ZooView::detect_train_track() {}
void ZooView::render_train_track() {}
void ZooView::detect_light_test() {}
void ZooView::render_light_test() {}
void ZooView::detect_normals() {}
void ZooView::render_normals() {}
void ZooView::detect_sky_tuner() {}
void ZooView::render_sky_tuner() {}
void ZooView::detect_add_boat_track() {}
void ZooView::render_add_boat_track() {}
void ZooView::detect_delete_boat_track() {}
void ZooView::render_delete_boat_track() {}
void ZooView::detect_return_from_show() {}
void ZooView::render_return_from_show() {}
void ZooView::detect_place_exhibit() {}
void ZooView::render_place_exhibit() {}
void ZooView::detect_pick_exhibit() {}
void ZooView::render_pick_exhibit() {}
void ZooView::detect_remove_bridge() {}
void ZooView::render_remove_bridge() {}
void ZooView::detect_add_decor() {}
void ZooView::render_add_decor() {}
void ZooView::detect_delete_decor() {}
void ZooView::render_delete_decor() {}
void ZooView::detect_place_entrance() {}
void ZooView::render_place_entrance() {}
void ZooView::detect_delete_item() {}
void ZooView::render_delete_item() {}
void ZooView::detect_zoo_rect() {}
void ZooView::render_zoo_rect() {}
void ZooView::detect_cell_flag() {}
void ZooView::render_cell_flag() {}
void ZooView::detect_occupancy() {}
void ZooView::render_occupancy() {}
void ZooView::detect_corner_mark() {}
void ZooView::render_corner_mark() {}
void ZooView::detect_cage_info() {}
void ZooView::render_cage_info() {}
void ZooView::detect_item_placement() {}
void ZooView::render_item_placement() {}
void ZooView::detect_swap_terrain_texture() {}
void ZooView::render_swap_terrain_texture() {}

int ZooView::process_panel_input() {
  bool handled = false;
  auto offer = [&handled](Panel& panel) {
    if (panel.process_input(handled)) handled = true;
  };
  for (Panel* p : std::initializer_list<Panel*>{&main_menu, &free_game_panel, &scenario_panel, &ending_screen,
                                                &demo_screen, &note_preference_panel, &note_consultant_panel,
                                                &note_goal_panel, &zoo_open_panel, &rename_panel,
                                                &terrain_editor, &option_menu})
    offer(*p);
  if (tips_panel.process_button_input(handled)) handled = true;
  offer(tips_panel);
  for (Panel* p : std::initializer_list<Panel*>{&bot_menu_bar, &top_menu_bar, &animal_panel,
                                                &game_option_menu, &save_load_panel, &save_load_exhibit_panel,
                                                &mini_map, &research_panel, &report_panel, &message_panel,
                                                &photo_album, &visitor_panel, &touring_facility_panel})
    offer(*p);
  // The show's panel keeps out of the way while its animal is being put down.
  if (mode != ZOOVIEW_MODE_RETURN_FROM_SHOW) offer(animal_show_panel);
  for (Panel* p : std::initializer_list<Panel*>{
           &goods_panel, &item_detail_panel, &end_of_month_report, &win_lose_screen, &staff_panel,
           &staff_info_panel, &hire_staff_panel, &add_item_visitor_panel, &adopt_animal_panel, &career_panel,
           &edu_center_panel, &animal_enrichment_panel, &video_capture_panel})
    offer(*p);
  return handled ? 1 : 0;
}

// The hint box itself comes with the mode overlays; the hint lasts one frame.
void ZooView::draw_mode_overlay() { hint[0] = '\0'; }

// Picking comes with the view's picking step: no cell lies under the mouse yet.
bool ZooView::mouse_to_cell(std::int32_t& /*x*/, std::int32_t& /*y*/) { return false; }

// Following a unit or riding an item comes with the camera's controls.
bool ZooView::update_follow() { return false; }
