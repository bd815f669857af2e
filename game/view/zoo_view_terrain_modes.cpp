// The terrain editor's modes: the height brushes (raise with a type, a ring
// or a blend, and the water hollow), levelling, smoothing and painting. A
// stroke lasts while the tool acts; it is priced as it goes and booked when
// it ends, one undo step each, all of them in the editor's undo-all record.
#include <cmath>

#include "engine/app/app.h"
#include "engine/app/input.h"
#include "engine/app/key_names.h"
#include "game/screens/screens.h"
#include "game/view/zoo_view.h"
#include "game/zoo/animal_happiness_watch.h"
#include "game/zoo/rect_accumulator.h"
#include "game/zoo/zoo.h"

namespace {

// Each tool has a detect method that applies one frame's worth of work and a render method that
// draws the brush and its colour. A working frame checks the money, opens the terrain change,
// edits the zoo, adds the touched area, work and painted cells to the stroke's account, and asks
// for a redraw. Releasing the button, or pressing it anew, ends the stroke. The methods share
// brush_cell_x and brush_cell_y, where -1 means no cell, the exact point in brush_pick_x and
// brush_pick_y for round brushes, and level_height, which is held through a levelling stroke.
constexpr Color BLUE{0, 0, 255, 255};
constexpr Color CYAN{0, 255, 255, 255};
constexpr Color MAGENTA{255, 0, 255, 255};
constexpr Color RED{255, 0, 0, 255};
constexpr int CIRCLE_SEGMENTS = 100;
constexpr float CELL = 32.0f;
// Levelling does nothing while level_height lies outside these bounds.
constexpr float LOWEST = -40.0f, HIGHEST = 448.0f;
constexpr float SMOOTH_STRENGTH = 0.5f;
// The modes' money hints.
constexpr std::int32_t HINT_RAISE_MONEY = 65, HINT_SMOOTH_MONEY = 66, HINT_LEVEL_MONEY = 67, HINT_PAINT_MONEY = 68,
                       HINT_DIG_MONEY = 69;
// Redraw selectors of Zoo::invalidate_area.
constexpr std::uint8_t REDRAW_SHAPE = 1, REDRAW_TYPES = 2, REDRAW_BOTH = 3;

bool shift_held() { return (input.modifiers & (MOD_LEFT_SHIFT | MOD_RIGHT_SHIFT)) != 0; }

// The signed strength of a height brush this frame; 0 when the tool does not act.
float brush_sign(std::uint8_t scheme) {
  const bool left = input.button_held(1) != 0, right = input.button_held(2) != 0,
             middle = input.button_held(3) != 0;
  switch (scheme) {
    case TerrainEditor::LOWER_SHIFT:
      return left ? (shift_held() ? -1.0f : 1.0f) : 0.0f;
    case TerrainEditor::LOWER_RIGHT:
      return left ? 1.0f : (right ? -1.0f : 0.0f);
    default:
      if (left) return shift_held() ? -1.0f : 1.0f;
      return middle ? -1.0f : 0.0f;
  }
}

// A decision: a held height brush works at its strength per frame of the
// 30 frames a second, scaled by the time the frame took on the application's
// clock, so a drag raises as much ground (and costs as much) at any frame
// rate. The real-time clock, not the game's, so a paused zoo can be shaped.
constexpr float NOMINAL_FRAME_MS = static_cast<float>(1000 / App::FRAME_RATE);
// A frame that took twice the nominal time gives 2.0, one that took half gives 0.5.
float brush_frame_share() { return static_cast<float>(app.frame_elapsed_ms) / NOMINAL_FRAME_MS; }

// Levelling and smoothing act while the left button alone is held.
bool left_alone() { return input.button_held(1) && !input.button_held(2) && !input.button_held(3); }

// The size is a diameter in cells: 3 gives 1.5 * 32 = 48 world units.
float radius_of(std::int16_t size) { return static_cast<float>(size) / 2.0f * CELL; }

void redraw(Zoo& zoo, const RectAccumulator& painted, bool grown) {
  // With no cell painted the rectangle holds nothing to redraw.
  if (!painted.set) return;
  // The extra cell on each side redraws the neighbours of the painted cells too.
  const int g = grown ? 1 : 0;
  zoo.invalidate_area(painted.x1 - g, painted.y1 - g, painted.x2 + g, painted.y2 + g, REDRAW_TYPES);
}

}  // namespace

// The same rate that brush_frame_share spreads over frames, summed over 1000 ms; the two must keep
// using the same nominal frame.
float ZooView::brush_height_per_second() const { return brush_strength * 1000.0f / NOMINAL_FRAME_MS; }

// Raises, lowers or hollows the ground under the brush and paints the type on it. Kind 4 is the
// hollow and takes its own path through pricing, shaping and redraw.
void ZooView::detect_terrain_brush(std::uint8_t shape, std::int16_t size, std::int16_t border, std::int16_t kind) {
  if (terrain_input_blocked(true)) return;
  // The zoo is used without a null test, so terrain_input_blocked has to report true when there is
  // none.
  Zoo& zoo = *current_zoo();
  const float s = brush_sign(terrain_editor.lower_button) * brush_strength * brush_frame_share();
  const bool square = shape == TerrainEditor::SQUARE;
  if (!track_brush(square, false)) return;
  // This runs on each idle frame too, so end_terrain_stroke must cope with no stroke being open. A
  // fresh press closes whatever was open and work starts in the next frame, which gives every
  // press its own undo step.
  if (s == 0.0f || input.pressed(1)) {
    end_terrain_stroke(zoo, false);
    return;
  }
  std::int16_t r[4] = {};
  const float radius = radius_of(size);
  if (square) {
    brush_rect(brush_cell_x, brush_cell_y, size, r[0], r[1], r[2], r[3]);
    if (!zoo.can_raise_terrain_rect(r[0], r[1], r[2], r[3])) return;
  } else if (!zoo.can_raise_terrain_circle(brush_pick_x, brush_pick_y, radius)) {
    return;
  }
  // Money is checked before the change begins, so a stroke that cannot be paid for is never
  // opened. The hint depends on whether the player digs or raises.
  if (!terrain_money_ok(zoo, kind == 4 ? HINT_DIG_MONEY : HINT_RAISE_MONEY)) return;
  begin_terrain_change(zoo, true);
  // Made before the ground changes and alive until the method returns, so it spans every edit
  // below.
  AnimalHappinessWatch watch(zoo);
  float work = 0.0f;
  std::int16_t painted = 0;
  RectAccumulator painted_area;
  if (kind == 4) {
    // The hollow exists only for round brushes; a square does no work. Its shape comes from
    // brush_value, so s merely decides whether the tool acts, and its sign and size have no effect
    // here.
    work = square ? 0.0f : zoo.shape_terrain_circle(painted, brush_pick_x, brush_pick_y, radius, brush_value);
  } else {
    work = square ? zoo.raise_terrain_rect(r[0], r[1], r[2], r[3], s, border, true)
                  : zoo.raise_terrain_circle(brush_pick_x, brush_pick_y, radius, s, border * CELL, true);
    // Painting follows the shaping and covers the same brush; painted returns the number of cells
    // to charge for.
    painted_area = paint_brush(zoo, shape, size, border, kind, r, painted);
  }
  int a[4];
  if (square) {
    // The border is part of the shaped area, and one more cell is added because neighbouring cells
    // share the corners that moved.
    a[0] = r[0] - border - 1, a[1] = r[1] - border - 1, a[2] = r[2] + border + 1, a[3] = r[3] + border + 1;
  } else {
    const int cx = static_cast<int>(brush_pick_x / CELL), cy = static_cast<int>(brush_pick_y / CELL);
    // For size 5 and border 2 the reach is 2 + 2 + 1 = 5 cells on each side of the centre cell.
    const int reach = size / 2 + border + 1;
    a[0] = cx - reach, a[1] = cy - reach, a[2] = cx + reach, a[3] = cy + reach;
  }
  grow_stroke_account(zoo, a[0], a[1], a[2], a[3], work, painted);
  if (kind == 4) {
    zoo.invalidate_area(a[0], a[1], a[2], a[3], REDRAW_BOTH);
    return;
  }
  // Types are redrawn only around the painted cells, the shape over the whole reach of the brush,
  // falloff included.
  redraw(zoo, painted_area, true);
  zoo.invalidate_area(a[0], a[1], a[2], a[3], REDRAW_SHAPE);
}

void ZooView::render_terrain_brush(std::uint8_t shape, std::int16_t size, std::int16_t border, std::int16_t) {
  Zoo* zoo = current_zoo();
  if (!zoo) return;
  cursor_flags |= BRUSH_ON_MAP;
  Color brush = BLUE, edge = CYAN;
  // The flag is set in advance and taken back here. Drawing goes on after a refusal, so the brush
  // stays visible in the warning colour.
  auto refuse = [&] {
    cursor_flags &= static_cast<std::uint8_t>(~BRUSH_ON_MAP);
    brush = edge = MAGENTA;
  };
  if (terrain_money_short(*zoo)) refuse();
  if (shape == TerrainEditor::SQUARE) {
    if (brush_cell_x == -1 || brush_cell_y == -1) return;
    std::int16_t r[4] = {};
    brush_rect(brush_cell_x, brush_cell_y, size, r[0], r[1], r[2], r[3]);
    if (!zoo->can_raise_terrain_rect(r[0], r[1], r[2], r[3])) refuse();
    draw_area_outline(r[0], r[1], r[2], r[3], brush, false);
    // The square's outer outline goes by the falloff slider, while the round brushes go by border
    // itself.
    if (terrain_editor.falloff_slider.value != 0)
      draw_area_outline(r[0] - border, r[1] - border, r[2] + border, r[3] + border, edge, false);
    return;
  }
  if (!brush_pick) return;
  // For size 3 and border 2 the outer radius is 7 * 32 / 2 = 112, which is the inner 48 plus two
  // cells of 32.
  const float radius = radius_of(size), outer = static_cast<float>(size + 2 * border) * CELL / 2.0f;
  if (!zoo->can_raise_terrain_circle(brush_pick_x, brush_pick_y, radius)) refuse();
  if (shape == TerrainEditor::SOLID_CIRCLE) {
    draw_ground_disc(brush_pick_x, brush_pick_y, radius, brush);
    if (border != 0) draw_ground_disc(brush_pick_x, brush_pick_y, outer, edge);
    return;
  }
  draw_ground_circle(brush_pick_x, brush_pick_y, radius, brush, CIRCLE_SEGMENTS);
  if (border != 0) draw_ground_circle(brush_pick_x, brush_pick_y, outer, edge, CIRCLE_SEGMENTS);
}

// Pulls the ground under the mouse to one height, sampled where the stroke starts. The stored cell
// only marks that a stroke is running; the brush itself follows the current mouse position.
void ZooView::detect_terrain_level(std::uint8_t shape, std::int16_t size) {
  if (terrain_input_blocked(false)) return;
  Zoo& zoo = *current_zoo();
  const bool square = shape == TerrainEditor::SQUARE;
  const float radius = radius_of(size);
  // Runs once per stroke, while no cell is stored. On the frame of the press the cell is cleared
  // again further down, so the height that counts is the one sampled on the following frame.
  if (left_alone() && brush_cell_x == -1 && brush_cell_y == -1) {
    std::int16_t cx = -1, cy = -1;
    if (!mouse_to_cell(static_cast<std::int16_t>(input.press_x(1)), static_cast<std::int16_t>(input.press_y(1)), cx,
                       cy, true, nullptr))
      return;
    brush_cell_x = cx, brush_cell_y = cy;
    // With this button down, level_height keeps the value it already has instead of being sampled
    // from the ground.
    if (terrain_editor.default_button.pressed) return;
    if (square) {
      std::int16_t r[4] = {};
      brush_rect(cx, cy, size, r[0], r[1], r[2], r[3]);
      level_height = zoo.level_height_rect(r[0], r[1], r[2], r[3]);
    } else {
      const PickResult hit = pick_terrain(static_cast<std::int16_t>(input.mouse_x),
                                          static_cast<std::int16_t>(input.mouse_y), false);
      // When the pick misses the ground, the highest corner of the pressed cell stands in; off the
      // map the former height remains.
      level_height = hit.hit() ? zoo.level_height_circle(hit.point.x, hit.point.y, radius)
                               : (zoo.in_map(cx, cy) ? zoo.max_corner_z(cx, cy, cx, cy) : level_height);
    }
  }
  std::int16_t mx = -1, my = -1;
  if (brush_cell_x == -1 || brush_cell_y == -1 || level_height < LOWEST || level_height > HIGHEST) return;
  if (!mouse_to_cell(static_cast<std::int16_t>(input.mouse_x), static_cast<std::int16_t>(input.mouse_y), mx, my, true,
                     nullptr))
    return;
  if (!left_alone() || input.pressed(1)) {
    // Back to -1, so that the next hold samples a new height.
    brush_cell_x = brush_cell_y = -1;
    end_terrain_stroke(zoo, false);
    return;
  }
  std::int16_t r[4] = {};
  PickResult hit;
  if (square) {
    brush_rect(mx, my, size, r[0], r[1], r[2], r[3]);
    if (!zoo.can_level_terrain_rect(r[0], r[1], r[2], r[3])) return;
  } else {
    hit = pick_terrain(static_cast<std::int16_t>(input.mouse_x), static_cast<std::int16_t>(input.mouse_y), false);
    if (!hit.hit() || !zoo.can_level_terrain_circle(hit.point.x, hit.point.y, radius)) return;
    // paint_brush is given no point for a round brush, and r stays zero, so the hit is left in
    // these members for it.
    brush_pick = true;
    brush_pick_x = hit.point.x, brush_pick_y = hit.point.y;
  }
  if (!terrain_money_ok(zoo, HINT_LEVEL_MONEY)) return;
  begin_terrain_change(zoo, true);
  AnimalHappinessWatch watch(zoo);
  const float work = square ? zoo.level_terrain_rect(r[0], r[1], r[2], r[3], level_height)
                            : zoo.level_terrain_circle(hit.point.x, hit.point.y, radius, level_height);
  std::int16_t painted = 0;
  RectAccumulator painted_area;
  // Only kinds 1 and 3 paint while levelling; with the others painted stays 0 and only the work is
  // charged.
  if (level_kind == 1 || level_kind == 3) painted_area = paint_brush(zoo, shape, size, 0, level_kind, r, painted);
  int a[4] = {r[0], r[1], r[2], r[3]};
  if (!square) {
    const int cx = static_cast<int>(hit.point.x / CELL), cy = static_cast<int>(hit.point.y / CELL);
    // The box reaches a full size each way, about twice the radius: size 4 covers 9 by 9 cells.
    // That is why only the square needs the extra cell below.
    a[0] = cx - size, a[1] = cy - size, a[2] = cx + size, a[3] = cy + size;
  }
  grow_stroke_account(zoo, a[0], a[1], a[2], a[3], work, painted);
  redraw(zoo, painted_area, true);
  const int g = square ? 1 : 0;
  // Ground that is already level yields no work, so holding the brush there asks for no shape
  // redraw.
  if (work != 0.0f) zoo.invalidate_area(a[0] - g, a[1] - g, a[2] + g, a[3] + g, REDRAW_SHAPE);
}

// The position is looked up from the mouse here, because brush_cell_x and brush_cell_y are -1
// between levelling strokes and the preview has to show then too.
void ZooView::render_terrain_level(std::uint8_t shape, std::int16_t size) {
  Zoo* zoo = current_zoo();
  if (!zoo) return;
  cursor_flags |= BRUSH_ON_MAP;
  Color colour = BLUE;
  auto refuse = [&] {
    cursor_flags &= static_cast<std::uint8_t>(~BRUSH_ON_MAP);
    colour = MAGENTA;
  };
  if (terrain_money_short(*zoo)) refuse();
  const auto mx = static_cast<std::int16_t>(input.mouse_x), my = static_cast<std::int16_t>(input.mouse_y);
  if (shape == TerrainEditor::SQUARE) {
    std::int16_t cx = -1, cy = -1, r[4] = {};
    if (!mouse_to_cell(mx, my, cx, cy, true, nullptr)) return refuse();
    brush_rect(cx, cy, size, r[0], r[1], r[2], r[3]);
    if (!zoo->can_level_terrain_rect(r[0], r[1], r[2], r[3])) refuse();
    draw_area_outline(r[0], r[1], r[2], r[3], colour, false);
    return;
  }
  const PickResult hit = pick_terrain(mx, my, false);
  if (!hit.hit()) return refuse();
  const float radius = radius_of(size);
  if (!zoo->can_level_terrain_circle(hit.point.x, hit.point.y, radius)) refuse();
  if (shape == TerrainEditor::SOLID_CIRCLE)
    draw_ground_disc(hit.point.x, hit.point.y, radius, colour);
  else
    draw_ground_circle(hit.point.x, hit.point.y, radius, colour, CIRCLE_SEGMENTS);
}

// Follows the same stroke pattern as levelling but samples no height, asks no permission for the
// area and paints nothing, so the account always receives 0 painted cells.
void ZooView::detect_terrain_smooth(std::uint8_t shape, std::int16_t size) {
  if (terrain_input_blocked(false)) return;
  Zoo& zoo = *current_zoo();
  if (left_alone() && brush_cell_x == -1 && brush_cell_y == -1) {
    std::int16_t cx = -1, cy = -1;
    if (!mouse_to_cell(static_cast<std::int16_t>(input.press_x(1)), static_cast<std::int16_t>(input.press_y(1)), cx,
                       cy, true, nullptr))
      return;
    brush_cell_x = cx, brush_cell_y = cy;
  }
  const auto sx = static_cast<std::int16_t>(input.mouse_x), sy = static_cast<std::int16_t>(input.mouse_y);
  std::int16_t mx = -1, my = -1;
  if (brush_cell_x == -1 || brush_cell_y == -1 || !mouse_to_cell(sx, sy, mx, my, true, nullptr)) return;
  if (!left_alone() || input.pressed(1)) {
    // Clearing the cell here lets the idle frames that follow stop at the test above.
    brush_cell_x = brush_cell_y = -1;
    end_terrain_stroke(zoo, false);
    return;
  }
  if (!terrain_money_ok(zoo, HINT_SMOOTH_MONEY)) return;
  begin_terrain_change(zoo, true);
  AnimalHappinessWatch watch(zoo);
  if (shape == TerrainEditor::SQUARE) {
    std::int16_t r[4] = {};
    brush_rect(mx, my, size, r[0], r[1], r[2], r[3]);
    const float work = zoo.smooth_z_in_area(r[0], r[1], r[2], r[3], SMOOTH_STRENGTH);
    grow_stroke_account(zoo, r[0], r[1], r[2], r[3], work, 0);
    zoo.invalidate_area(r[0] - 1, r[1] - 1, r[2] + 1, r[3] + 1, REDRAW_SHAPE);
    return;
  }
  const PickResult hit = pick_terrain(sx, sy, false);
  if (!hit.hit()) return;
  const float work = zoo.smooth_z_in_circle(hit.point.x, hit.point.y, radius_of(size), SMOOTH_STRENGTH);
  const int cx = static_cast<int>(hit.point.x / CELL), cy = static_cast<int>(hit.point.y / CELL);
  grow_stroke_account(zoo, cx - size, cy - size, cx + size, cy + size, work, 0);
  // The redraw box is tighter than the account's: for size 5 it reaches 3 cells from the centre,
  // while the account takes 5.
  const int reach = size / 2 + 1;
  zoo.invalidate_area(cx - reach, cy - reach, cx + reach, cy + reach, REDRAW_SHAPE);
}

// Lack of money is the only thing that turns this brush red. With no ground under the mouse, the
// flag is cleared and nothing is drawn.
void ZooView::render_terrain_smooth(std::uint8_t shape, std::int16_t size) {
  Zoo* zoo = current_zoo();
  if (!zoo) return;
  cursor_flags |= BRUSH_ON_MAP;
  Color colour = BLUE;
  if (terrain_money_short(*zoo)) {
    cursor_flags &= static_cast<std::uint8_t>(~BRUSH_ON_MAP);
    colour = RED;
  }
  const auto mx = static_cast<std::int16_t>(input.mouse_x), my = static_cast<std::int16_t>(input.mouse_y);
  if (shape == TerrainEditor::SQUARE) {
    std::int16_t r[4] = {};
    if (!mouse_to_brush_rect(mx, my, size, r[0], r[1], r[2], r[3], true)) {
      cursor_flags &= static_cast<std::uint8_t>(~BRUSH_ON_MAP);
      return;
    }
    draw_area_outline(r[0], r[1], r[2], r[3], colour, false);
    return;
  }
  const PickResult hit = pick_terrain(mx, my, false);
  if (!hit.hit()) {
    cursor_flags &= static_cast<std::uint8_t>(~BRUSH_ON_MAP);
    return;
  }
  if (shape == TerrainEditor::SOLID_CIRCLE)
    draw_ground_disc(hit.point.x, hit.point.y, radius_of(size), colour);
  else
    draw_ground_circle(hit.point.x, hit.point.y, radius_of(size), colour, CIRCLE_SEGMENTS);
}

// Changes ground types only. The brush position comes from track_brush, and no height is touched.
void ZooView::detect_terrain_paint(std::uint8_t shape, std::int16_t size) {
  if (terrain_input_blocked(true)) return;
  Zoo& zoo = *current_zoo();
  AnimalHappinessWatch watch(zoo);
  const bool square = shape == TerrainEditor::SQUARE;
  if (!track_brush(square, true)) return;
  if (!input.button_held(1) || input.pressed(1)) {
    // Painting passes true here, where the raising, levelling and smoothing strokes pass false;
    // the flag has to match the tool.
    end_terrain_stroke(zoo, true);
    return;
  }
  if (!terrain_money_ok(zoo, HINT_PAINT_MONEY)) return;
  begin_terrain_change(zoo, square);
  std::int16_t r[4] = {};
  if (square) brush_rect(brush_cell_x, brush_cell_y, size, r[0], r[1], r[2], r[3]);
  std::int16_t painted = 0;
  RectAccumulator painted_area;
  // Other kinds paint nothing: painted stays 0 and the rectangle stays unset, so redraw does
  // nothing.
  if (paint_kind == 1 || paint_kind == 3) painted_area = paint_brush(zoo, shape, size, 0, paint_kind, r, painted);
  int a[4] = {r[0], r[1], r[2], r[3]};
  if (!square) {
    const int cx = static_cast<int>(brush_pick_x / CELL), cy = static_cast<int>(brush_pick_y / CELL);
    a[0] = cx - size, a[1] = cy - size, a[2] = cx + size, a[3] = cy + size;
  }
  // The work is 0 because no ground moves; the stroke costs only its painted cells.
  grow_stroke_account(zoo, a[0], a[1], a[2], a[3], 0.0f, painted);
  redraw(zoo, painted_area, true);
}

// Draws at the cell or point that the detect side last tracked, not at a fresh lookup, so the
// outline shows where the paint goes.
void ZooView::render_terrain_paint(std::uint8_t shape, std::int16_t size) {
  Zoo* zoo = current_zoo();
  if (!zoo) return;
  cursor_flags |= BRUSH_ON_MAP;
  Color colour = BLUE;
  auto refuse = [&] {
    cursor_flags &= static_cast<std::uint8_t>(~BRUSH_ON_MAP);
    colour = RED;
  };
  if (terrain_money_short(*zoo)) refuse();
  if (shape == TerrainEditor::SQUARE) {
    if (brush_cell_x == -1 || brush_cell_y == -1) return;
    std::int16_t r[4] = {};
    brush_rect(brush_cell_x, brush_cell_y, size, r[0], r[1], r[2], r[3]);
    if (!zoo->can_paint_terrain_rect(r[0], r[1], r[2], r[3])) refuse();
    draw_area_outline(r[0], r[1], r[2], r[3], colour, false);
    return;
  }
  if (!brush_pick) return refuse();
  const float radius = radius_of(size);
  if (!zoo->can_paint_terrain_circle(brush_pick_x, brush_pick_y, radius)) refuse();
  if (shape == TerrainEditor::SOLID_CIRCLE)
    draw_ground_disc(brush_pick_x, brush_pick_y, radius, colour);
  else
    draw_ground_circle(brush_pick_x, brush_pick_y, radius, colour, CIRCLE_SEGMENTS);
}
