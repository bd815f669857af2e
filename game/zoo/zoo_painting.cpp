// Ground painting: terrain types on the corners of a rectangle or a circle,
// and the checks that tell whether there is any corner to paint.
#include "engine/ui/text_tables.h"
#include "game/view/zoo_view.h"
#include "game/zoo/terrain_brush_support.h"

using namespace terrain_brush;

namespace {

// Paints one corner when it may be painted; grows the changed area.
void paint_corner(Zoo& zoo, RectAccumulator& changed, std::int16_t& painted, int i, int j, std::int16_t a,
                  std::int16_t b, bool mix) {
  if (!zoo.corner_paintable(i, j)) return;
  // The second type b matters only for a mix; plain painting uses a alone.
  const std::int16_t type = mix ? zoo.pick_mix_terrain(a, b, i, j) : a;
  ZooCorner& c = *zoo.corner(i, j);
  // A corner that already shows the type is left alone, so painted counts real changes and the
  // changed area does not grow for nothing.
  if (c.terrain_type() == (type & CORNER_TERRAIN_MASK)) return;
  c.set_terrain_type(static_cast<std::uint8_t>(type));
  ++painted;
  // The area takes in one step on each side of the corner: corner (4, 7) adds 3, 6 to 5, 8.
  changed.add(i - 1, j - 1, i + 1, j + 1);
}

// Type 0 stands for no protection, so corners of type 0 cannot be protected this way.
bool protected_corner(const Zoo& zoo, int i, int j, std::int16_t protected_type) {
  return protected_type != 0 && zoo.corner(i, j)->terrain_type() == protected_type;
}

// The corners a circle brush visits, on the grid, within the radius.
template <class Visit>
void for_circle_corners(const Zoo& zoo, float x, float y, float radius, Visit visit) {
  const CircleBox b(x, y, cell_of(radius));
  const terrain_brush::Rect r = grid_part(zoo, {b.box.x1, b.box.y1, b.box.x2 - 1, b.box.y2 - 1});
  const float r2 = square_float(radius);
  // The visitor answers whether to go on; false ends both loops at once.
  for (int i = r.x1; i <= r.x2; ++i)
    for (int j = r.y1; j <= r.y2; ++j)
      if (square_float(CELL * static_cast<float>(i) - x) + square_float(CELL * static_cast<float>(j) - y) <= r2)
        if (!visit(i, j)) return;
}

// Always answers false, so a check can return it directly and show the hint in the same step.
bool nothing_to_paint() {
  zoo_view.set_hint(t_inter.text(HINT_NOTHING_TO_PAINT));
  return false;
}

}  // namespace

RectAccumulator Zoo::paint_terrain_rect(std::int16_t& painted, int x1, int y1, int x2, int y2, std::int16_t a,
                                        std::int16_t b, bool mix, std::int16_t protected_type) {
  RectAccumulator changed;
  // Clamps the last cell first and then steps to its far corner: with width 100 and x2 at 120, i2
  // is 99 + 1 = 100, the last corner column.
  const int i2 = std::min(x2, width - 1) + 1, j2 = std::min(y2, height - 1) + 1;
  // The painted count is added to and never reset, so the caller sets its starting value.
  for (int i = std::max(x1, 0); i <= i2; ++i)
    for (int j = std::max(y1, 0); j <= j2; ++j)
      if (!protected_corner(*this, i, j, protected_type)) paint_corner(*this, changed, painted, i, j, a, b, mix);
  return changed;
}

RectAccumulator Zoo::paint_terrain_circle(std::int16_t& painted, float x, float y, float radius, std::int16_t a,
                                          std::int16_t b, bool mix, std::int16_t protected_type) {
  RectAccumulator changed;
  for_circle_corners(*this, x, y, radius, [&](int i, int j) {
    if (!protected_corner(*this, i, j, protected_type)) paint_corner(*this, changed, painted, i, j, a, b, mix);
    return true;
  });
  return changed;
}

// Asks only whether a corner may be painted, not whether it is protected or already has the wanted
// type, so a yes can still be followed by a stroke that changes nothing.
bool Zoo::can_paint_terrain_rect(int x1, int y1, int x2, int y2) {
  for (int i = std::max(x1, 0); i <= std::min<int>(x2, width); ++i)
    for (int j = std::max(y1, 0); j <= std::min<int>(y2, height); ++j)
      if (corner_paintable(i, j)) return true;
  return nothing_to_paint();
}

bool Zoo::can_paint_terrain_circle(float x, float y, float radius) {
  bool found = false;
  for_circle_corners(*this, x, y, radius, [&](int i, int j) {
    // Holds the answer for the latest corner; the walk stops at the first paintable one, so a true
    // is never overwritten.
    found = corner_paintable(i, j);
    return !found;
  });
  return found || nothing_to_paint();
}

float Zoo::empty_terrain_rect(std::int16_t& /*painted*/, int /*x1*/, int /*y1*/, int /*x2*/, int /*y2*/,
                              std::int16_t /*type*/) {
  return 0.0f;
}
