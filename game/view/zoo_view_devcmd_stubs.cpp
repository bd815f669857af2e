// Stand-ins for the picking, overlay-line and preview-actor operations the
// developer modes use; each answers "nothing there" until its owner lands.
#include "game/view/zoo_view.h"

PickResult ZooView::pick_terrain(std::int16_t, std::int16_t, bool) { return {}; }

bool ZooView::pick_ground_plane(std::int32_t, std::int32_t, float&, float&, float) { return false; }

bool ZooView::mouse_to_cell(std::int32_t, std::int32_t, std::int16_t&, std::int16_t&, bool, std::int32_t*) {
  return false;
}

bool ZooView::mouse_to_corner(std::int32_t, std::int32_t, std::int16_t&, std::int16_t&, bool) { return false; }

bool ZooView::add_overlay_line(const platform::Vector&, const platform::Vector&, Color) { return false; }

bool ZooView::draw_area_outline(int, int, int, int, Color, bool) { return false; }

bool ZooView::draw_corner_area_outline(int, int, int, int, Color) { return false; }

Actor* ZooView::create_preview_actor(Model*, std::int32_t, GameObject*, GameObject*) { return nullptr; }
