// The modes' handlers. Each mode's own step fills its pair; until then a
// mode does nothing under the mouse.
#include <initializer_list>

#include "engine/app/input.h"
#include "game/screens/screens.h"
#include "game/units/unit_array.h"
#include "game/view/zoo_view.h"

void ZooView::detect_select() {}
void ZooView::render_select() {}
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
void ZooView::detect_remove_item() {}
void ZooView::render_remove_item() {}
void ZooView::detect_move_object() {}
void ZooView::render_move_object() {}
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

// Following a unit or riding an item comes with the camera's controls.
bool ZooView::update_follow() { return false; }
