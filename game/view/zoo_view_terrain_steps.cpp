// What the terrain brush modes share: the input guard, the money test, the
// undo records of a stroke, its account and booking, placing the brush under
// the mouse and painting with it.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "engine/app/input.h"
#include "engine/ui/text_tables.h"
#include "game/data/terrain_res.h"
#include "game/flow/group.h"
#include "game/screens/screens.h"
#include "game/view/terrain_command.h"
#include "game/view/zoo_view.h"
#include "game/zoo/animal_happiness_watch.h"
#include "game/zoo/rect_accumulator.h"
#include "game/zoo/zoo.h"

namespace {

// Carries a terrain brush stroke from input to booking, through state kept in ZooView. Input is
// screened first, then cash is weighed against the edit cost, and the brush is placed under the
// mouse. Starting a change opens undo records and an empty account of area, work and painted
// count; grow_stroke_account adds to it, and ending the stroke books it. Round brushes paint at
// the pick point that track_brush stored, so tracking must succeed before painting, while square
// ones use the caller's rectangle.
constexpr std::int32_t TERRAIN_EDIT_CATEGORY = 8;
constexpr Color COST_GREEN{0, 255, 0, 255};
// The mouse may wander this far before a square height brush is placed again.
constexpr int BRUSH_SLACK = 2;

bool mouse_inside(const Panel& panel) { return input.mouse_in_rect(panel.x1, panel.y1, panel.x2, panel.y2); }

}  // namespace

// This is more than a test: a cancelling click also switches the view to select mode before true
// is returned.
bool ZooView::terrain_input_blocked(bool both_buttons_block) {
  if (!current_zoo()) return true;
  // Only an open editor covers the map: a closed one keeps its rectangle.
  if (terrain_editor.is_open() && mouse_inside(terrain_editor)) return true;
  if (top_menu_bar.is_open() && input.mouse_y <= top_menu_bar.y2) return true;
  if (bot_menu_bar.is_open() && input.mouse_y >= bot_menu_bar.y1) return true;
  for (const Panel* panel : {static_cast<const Panel*>(&note_consultant_panel),
                             static_cast<const Panel*>(&note_goal_panel),
                             static_cast<const Panel*>(&note_preference_panel),
                             static_cast<const Panel*>(&tutorial_panel)})
    if (panel->is_open() && mouse_inside(*panel)) return true;
  if (both_buttons_block && input.button_held(1) && input.button_held(2)) return true;
  // A click of button 2 leaves the mode only while button 1 is up, so it cannot drop the mode in
  // the middle of a held stroke.
  if (input.clicked(2) && !input.button_held(1)) {
    set_mode(ZOOVIEW_MODE_SELECT, true);
    return true;
  }
  return false;
}

// Empty cash counts as short even for a free edit: cash 0 with cost 0 gives true. A zoo without a
// group is treated as having cash 0.
bool ZooView::terrain_money_short(Zoo& zoo) const {
  const Group* group = zoo.group();
  const float cash = group ? group->cash() : 0.0f;
  return cash <= 0.0f || cash < terrain_edit_cost();
}

bool ZooView::terrain_money_ok(Zoo& zoo, std::int32_t hint_id) {
  if (!terrain_money_short(zoo)) return true;
  set_hint(t_inter.text(hint_id));
  return false;
}

// Two undo records are kept: one for the whole edit, created once, and one for each stroke. While
// stroke_flag is set, further calls return before replacing the stroke's record or resetting its
// account.
void ZooView::begin_terrain_change(Zoo& zoo, bool reset_account) {
  if (!terrain_undo) {
    auto* whole = new TerrainCommand(zoo);
    set_terrain_undo_command(whole);
    whole->cost.set_expense(TERRAIN_EDIT_CATEGORY, 0.0f, COST_GREEN);
  }
  if (stroke_flag) return;
  set_undo_command(new TerrainCommand(zoo), 1);
  stroke_flag = 1;
  if (!reset_account) return;
  // The empty rectangle is inside out, so the first area replaces it entirely. In a 100 by 80 zoo
  // it starts as 100, 80, -1, -1, and growing by 5, 6, 9, 9 gives exactly 5, 6, 9, 9.
  stroke_rect[0] = static_cast<std::int16_t>(zoo.width);
  stroke_rect[1] = static_cast<std::int16_t>(zoo.height);
  stroke_rect[2] = stroke_rect[3] = -1;
  stroke_work = 0.0f;
  stroke_painted = 0;
}

void ZooView::end_terrain_stroke(Zoo& zoo, bool paint_only) {
  // The flag is read before it is cleared, so calling this with no stroke running books nothing.
  const bool was_running = stroke_flag != 0;
  stroke_flag = 0;
  if (!was_running) return;
  // The watch must exist before the booking: it remembers the animals' comfort now and shows their
  // mood icons when it goes out of scope.
  AnimalHappinessWatch watch(zoo);
  book_terrain_edit(&zoo, paint_only);
}

void ZooView::grow_stroke_account(const Zoo& zoo, int x1, int y1, int x2, int y2, float work,
                                  std::int16_t painted) {
  stroke_work += work;
  stroke_painted = static_cast<std::int16_t>(stroke_painted + painted);
  // The lower bound of 0 keeps the clamp ranges valid, since std::clamp needs its upper limit not
  // to be below its lower one.
  const int w = std::max(zoo.width - 1, 0), h = std::max(zoo.height - 1, 0);
  const int grown[4] = {std::min<int>(stroke_rect[0], x1), std::min<int>(stroke_rect[1], y1),
                        std::max<int>(stroke_rect[2], x2), std::max<int>(stroke_rect[3], y2)};
  stroke_rect[0] = static_cast<std::int16_t>(std::clamp(grown[0], 0, w));
  stroke_rect[1] = static_cast<std::int16_t>(std::clamp(grown[1], 0, h));
  stroke_rect[2] = static_cast<std::int16_t>(std::clamp(grown[2], 0, w));
  stroke_rect[3] = static_cast<std::int16_t>(std::clamp(grown[3], 0, h));
}

// Returns true while a usable brush place is held, and asks the terrain again only when needed.
// With any_move false, a shift of 2 pixels keeps the old place and a shift of 3 looks it up anew.
bool ZooView::track_brush(bool square, bool any_move) {
  const int mx = input.mouse_x, my = input.mouse_y;
  const bool moved = any_move ? (mx != brush_mouse_x || my != brush_mouse_y)
                              : (std::abs(mx - brush_mouse_x) > BRUSH_SLACK || std::abs(my - brush_mouse_y) > BRUSH_SLACK);
  if (square) {
    if (brush_cell_x != -1 && brush_cell_y != -1 && !moved) return true;
    brush_mouse_x = static_cast<std::int16_t>(mx);
    brush_mouse_y = static_cast<std::int16_t>(my);
    std::int16_t cx = -1, cy = -1;
    if (mouse_to_cell(brush_mouse_x, brush_mouse_y, cx, cy, true, nullptr)) {
      brush_cell_x = cx;
      brush_cell_y = cy;
      return true;
    }
    brush_mouse_x = brush_mouse_y = -1;
    return false;
  }
  if (brush_pick && brush_mouse_x != -1 && !moved) return true;
  brush_mouse_x = static_cast<std::int16_t>(mx);
  brush_mouse_y = static_cast<std::int16_t>(my);
  const PickResult hit = pick_terrain(brush_mouse_x, brush_mouse_y, false);
  // A miss leaves brush_pick false, so the next call picks again even if the mouse has not moved.
  brush_pick = hit.hit();
  if (brush_pick) {
    brush_pick_x = hit.point.x;
    brush_pick_y = hit.point.y;
    return true;
  }
  brush_mouse_x = brush_mouse_y = -1;
  return false;
}

namespace {

bool valid_type(std::int16_t value) { return value >= 1 && value <= terrain_res.count(); }
bool valid_mix(std::int16_t value) { return value >= 1 && value <= mix_terrain_res.count(); }

}  // namespace

// Adds to painted without resetting it, and returns the union of the areas the passes changed. The
// result stays unset when the brush value or kind is not valid.
RectAccumulator ZooView::paint_brush(Zoo& zoo, std::uint8_t shape, std::int16_t size, std::int16_t border,
                                     std::int16_t kind, const std::int16_t (&rect)[4], std::int16_t& painted) {
  RectAccumulator area;
  const bool square = shape == TerrainEditor::SQUARE;
  // Size is a diameter in cells of 32 units, so size 3 gives a radius of 48.
  const float radius = static_cast<float>(size) / 2.0f * 32.0f;
  auto paint = [&](float grow_cells, int grow, std::int16_t a, std::int16_t b, bool mix, std::int16_t keep) {
    std::int16_t count = 0;
    const RectAccumulator r =
        square ? zoo.paint_terrain_rect(count, rect[0] - grow, rect[1] - grow, rect[2] + grow, rect[3] + grow, a, b,
                                        mix, keep)
               : zoo.paint_terrain_circle(count, brush_pick_x, brush_pick_y, radius + grow_cells * 32.0f, a, b, mix,
                                          keep);
    painted = static_cast<std::int16_t>(painted + count);
    if (r.set) area.add(r.x1, r.y1, r.x2, r.y2);
  };
  if (kind == 1) {
    if (valid_type(brush_value)) paint(0.0f, 0, brush_value, 0, false, 0);
    return area;
  }
  if (!valid_mix(brush_value) || (kind != 2 && kind != 3)) return area;
  const TerrainMix& record = mix_terrain_res.record(brush_value);
  const std::int16_t first = record.terrains[0], second = record.terrains[1];
  // The wide pass also covers the centre, so the first terrain has to be painted after it. With
  // size 3 and border 1, the circle passes have radii 80 and then 48.
  if (kind == 2) {
    paint(static_cast<float>(border), border, second, 0, false, first);
    paint(0.0f, 0, first, 0, false, 0);
  } else {
    paint(0.0f, 0, first, second, true, 0);
  }
  return area;
}
