// The modes' handlers. Each mode's own step fills its pair; until then a
// mode does nothing under the mouse.
#include <initializer_list>

#include "engine/app/input.h"
#include "game/screens/screens.h"
#include "game/units/unit_array.h"
#include "game/view/zoo_view.h"

// Gives empty bodies to detect and render methods that run_input_handler and run_draw_handler in
// zoo_view_modes.cpp call for the mode that runs. The detect half is called for input and the
// render half for drawing, so a mode has to keep the two in step. An empty body changes no state
// and sets no hint, which leaves the text at the foot of the screen to default_hint.
void ZooView::detect_select() {}
void ZooView::render_select() {}
// The dispatchers pass the editor's brush shape, brush size and border width, then a number for
// the kind of brush: 1 raise by type, 2 ring, 3 blend, 4 dig water.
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
