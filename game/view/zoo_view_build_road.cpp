// Mode 8: laying visitor roads. A left drag runs the road along an L of
// 4 x 4 blocks from the press block to the release block; the Control keys
// choose which leg comes first. The build is one undo step and an expense.
#include "engine/app/input.h"
#include "engine/app/key_names.h"
#include "game/data/economy_constants.h"
#include "game/flow/booking.h"
#include "game/screens/screens.h"
#include "game/view/action_cost.h"
#include "game/view/run_path.h"
#include "game/screens/kit/action_cost_display.h"
#include "game/view/zoo_view.h"
#include "game/zoo/animal_happiness_watch.h"
#include "game/zoo/zoo.h"

namespace {

constexpr int BLOCK = 4;
constexpr std::int32_t BUILDING_EXPENSE = 8;
constexpr Color GREEN{0, 255, 0, 255}, RED{255, 0, 0, 255};

std::int16_t to_block(std::int16_t v) { return static_cast<std::int16_t>(v / BLOCK * BLOCK); }

bool point_in_panel(const Panel& panel, std::int32_t x, std::int32_t y) {
  return panel.is_open() && x >= panel.x1 && x <= panel.x2 && y >= panel.y1 && y <= panel.y2;
}

}  // namespace

bool ZooView::control_bend() { return (input.modifiers & MOD_CTRL) != 0; }

bool ZooView::press_on_panel(const Panel& panel) {
  return point_in_panel(panel, input.mouse_x, input.mouse_y) ||
         (input.button_held(1) && point_in_panel(panel, input.press_x(1), input.press_y(1)));
}

// The cell under the left press; false when there is none or the press lay
// on the open terrain editor.
bool ZooView::press_cell(std::int16_t& cx, std::int16_t& cy) {
  const std::int32_t px = input.press_x(1), py = input.press_y(1);
  if (point_in_panel(terrain_editor, px, py)) return false;
  return mouse_to_cell(static_cast<std::int16_t>(px), static_cast<std::int16_t>(py), cx, cy, true, nullptr) &&
         current_zoo()->in_map(cx, cy);
}

bool ZooView::mouse_cell(std::int16_t& cx, std::int16_t& cy) {
  return mouse_to_cell(static_cast<std::int16_t>(input.mouse_x), static_cast<std::int16_t>(input.mouse_y), cx, cy,
                       true, nullptr) &&
         current_zoo()->in_map(cx, cy);
}

// The cell a drag has reached: under the pointer, or in the frame that takes
// the left release under the point let go. The pointer may have moved on by
// the frame that takes the release, and the run would end where it went.
bool ZooView::drag_cell(std::int16_t& cx, std::int16_t& cy) {
  if (!input.released(1)) return mouse_cell(cx, cy);
  const ButtonRecord& left = input.buttons[0];
  return mouse_to_cell(static_cast<std::int16_t>(left.release_x), static_cast<std::int16_t>(left.release_y),
                       cx, cy, true, nullptr) &&
         current_zoo()->in_map(cx, cy);
}

void ZooView::detect_build_road() {
  Zoo* zoo = current_zoo();
  if (!zoo) return;
  std::int16_t cx = 0, cy = 0;
  if (road_start_x >= 0 && drag_cell(cx, cy)) {
    road_end_x = to_block(cx);
    road_end_y = to_block(cy);
  }
  if (road_start_x >= 0 && road_end_x >= 0 && input.released(1)) {
    finish_road_drag(*zoo);
    return;
  }
  if (press_on_panel(add_item_visitor_panel)) return;
  if (input.clicked(2) && !input.button_held(1)) {
    set_mode(ZOOVIEW_MODE_SELECT, true);
    return;
  }
  if (road_start_x >= 0 || !input.button_held(1)) return;
  if (!press_cell(cx, cy)) return;
  road_start_x = to_block(cx);
  road_start_y = to_block(cy);
}

void ZooView::finish_road_drag(Zoo& zoo) {
  AnimalHappinessWatch watch(zoo);
  const bool bend = control_bend();
  // Type 0 would clear the roads of the run: nothing is chosen, nothing happens.
  if (road_type > 0 && !input.button_held(2) &&
      zoo.road_run_cost(road_start_x, road_start_y, road_end_x, road_end_y, road_type, bend))
    road_cells_built = zoo.build_road(road_start_x, road_start_y, road_end_x, road_end_y, false,
                                      static_cast<std::uint16_t>(road_type), bend) *
                       BLOCK * BLOCK;
  if (road_type > 0 && road_cells_built > 0) {
    const float cost = static_cast<float>(road_cells_built) * economy.add_path;
    Firm* firm = zoo.firm();
    book_in_firm_and_group(firm, firm ? firm->group() : nullptr,
                           [cost](auto& books) { books.add_expense(BUILDING_EXPENSE, cost); });
    std::int16_t cx = 0, cy = 0;
    if (mouse_cell(cx, cy)) action_cost_display.show_cost(cx, cy, cx, cy, cost, READOUT_RED, 0, 0, 0.0f);
    if (last_action_undo) last_action_undo->cost.set_expense(BUILDING_EXPENSE, cost, ACTION_COST_GREEN);
  }
  road_start_x = road_start_y = road_end_x = road_end_y = -1;
  road_cells_built = 0;
}

void ZooView::render_build_road() {
  Zoo* zoo = current_zoo();
  if (!zoo) return;
  const std::uint16_t type = static_cast<std::uint16_t>(road_type);
  if (road_start_x < 0 || road_start_y < 0 || road_end_x < 0 || road_end_y < 0) {
    std::int16_t cx = 0, cy = 0;
    if (!mouse_cell(cx, cy)) return;
    const int bx = to_block(cx), by = to_block(cy);
    const bool ok = zoo->can_build_road(bx, by, bx + BLOCK - 1, by + BLOCK - 1, type);
    draw_area_outline(bx, by, bx + BLOCK - 1, by + BLOCK - 1, ok ? GREEN : RED, false);
    return;
  }
  const bool bend = control_bend();
  const bool ok = zoo->road_run_cost(road_start_x, road_start_y, road_end_x, road_end_y, road_type, bend);
  for_each_run_cell(road_start_x, road_start_y, road_end_x, road_end_y, BLOCK, bend, [&](int x, int y) {
    const bool good = ok && zoo->can_build_road(x, y, x + BLOCK - 1, y + BLOCK - 1, type);
    draw_area_outline(x, y, x + BLOCK - 1, y + BLOCK - 1, good ? GREEN : RED, false);
  });
}
