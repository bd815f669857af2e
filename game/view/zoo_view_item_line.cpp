// Mode 12: items built along lines (fences). A left drag lays the item on
// every cell of an L of cells from the press to the release in one undo
// step. While dragging each cell is outlined green or red; the mask keeps
// those tests so that a frame re-tests only a tenth of the path.
#include <cstring>

#include "engine/app/app.h"
#include "engine/app/input.h"
#include "game/flow/booking.h"
#include "game/screens/screens.h"
#include "game/view/action_cost.h"
#include "game/view/item_edit_command.h"
#include "game/view/run_path.h"
#include "game/screens/kit/action_cost_display.h"
#include "game/view/zoo_view.h"
#include "game/zoo/animal_happiness_watch.h"
#include "game/zoo/zoo.h"

namespace {

constexpr std::int32_t BUILDING_EXPENSE = 8;
constexpr std::uint8_t MASK_UNTESTED = 0, MASK_FITS = 1, MASK_REFUSED = 0xFF;
constexpr int RETEST_PERIOD = 10;
constexpr Color GREEN{0, 255, 0, 255}, RED{255, 0, 0, 255};

}  // namespace

// The mask follows the zoo on show: a switch to another zoo while the mode
// runs would otherwise index past a mask made for the old map.
void ZooView::fit_line_mask(const Zoo& zoo) {
  if (line_mask && line_mask_width == zoo.width && line_mask_height == zoo.height) return;
  const std::size_t cells = static_cast<std::size_t>(zoo.width > 0 ? zoo.width : 0) *
                            static_cast<std::size_t>(zoo.height > 0 ? zoo.height : 0);
  line_mask = std::make_unique<std::uint8_t[]>(cells);
  line_mask_width = zoo.width;
  line_mask_height = zoo.height;
}

void ZooView::detect_item_line() {
  Zoo* zoo = current_zoo();
  if (!zoo) return;
  fit_line_mask(*zoo);
  std::int16_t cx = 0, cy = 0;
  if (line_start_x >= 0 && drag_cell(cx, cy)) {
    line_end_x = cx;
    line_end_y = cy;
  }
  if (line_start_x >= 0 && line_end_x >= 0 && input.released(1)) {
    finish_line_drag(*zoo);
    return;
  }
  // The exhibit panel and the facility catalogue start the mode with a press
  // on their tile: that press (or any over them) starts no line behind them.
  if (press_on_panel(animal_panel) || press_on_panel(animal_enrichment_panel) ||
      press_on_panel(add_item_visitor_panel))
    return;
  if (input.clicked(2) && !input.button_held(1)) {
    set_mode(ZOOVIEW_MODE_SELECT, true);
    return;
  }
  if (line_start_x >= 0 || !input.button_held(1) || input.button_held(2)) return;
  if (!press_cell(cx, cy)) return;
  line_start_x = cx;
  line_start_y = cy;
}

void ZooView::finish_line_drag(Zoo& zoo) {
  const bool bend = control_bend();
  if (place_type > 0 && !input.button_held(2) &&
      zoo.check_line_placement(place_type, line_start_x, line_start_y, line_end_x, line_end_y, bend, true)) {
    AnimalHappinessWatch watch(zoo);
    auto command = std::make_unique<ItemEditCommand>(zoo);
    const float price = zoo.place_item_line(place_type, place_texture, line_start_x, line_start_y, line_end_x,
                                            line_end_y, bend, command.get(), true);
    if (command->placed_count() >= 1 || command->removed_count() >= 1) {
      Firm* firm = zoo.firm();
      book_in_firm_and_group(firm, firm ? firm->group() : nullptr,
                             [price](auto& books) { books.add_expense(BUILDING_EXPENSE, price); });
      ItemEditCommand* held = command.release();
      set_undo_command(held, 2);
      action_cost_display.show_cost(line_start_x, line_start_y, line_end_x, line_end_y, price, READOUT_RED, 0, 0,
                                    0.0f);
      if (last_action_undo.get() == held) held->cost.set_expense(BUILDING_EXPENSE, price, ACTION_COST_GREEN);
      zoo.invalidate_fence_plane();
      fit_line_mask(zoo);
      std::memset(line_mask.get(), 0, static_cast<std::size_t>(line_mask_width) * line_mask_height);
    }
  }
  line_start_x = line_start_y = line_end_x = line_end_y = -1;
}

void ZooView::render_item_line() {
  Zoo* zoo = current_zoo();
  if (!zoo) return;
  fit_line_mask(*zoo);
  if (line_start_x < 0 || line_start_y < 0 || line_end_x < 0 || line_end_y < 0) {
    std::int16_t cx = 0, cy = 0;
    if (!mouse_cell(cx, cy)) return;
    const bool ok = place_type > 0 && zoo->check_line_placement(place_type, cx, cy, cx, cy, false, true);
    draw_area_outline(cx, cy, cx, cy, ok ? GREEN : RED, false);
    return;
  }
  const bool bend = control_bend();
  const bool ok = place_type > 0 &&
                  zoo->check_line_placement(place_type, line_start_x, line_start_y, line_end_x, line_end_y, bend, true);
  if (place_type == 0) return;
  const Color good = ok ? GREEN : RED;
  // The cells' own refusals must not replace the hint the line test set.
  const std::uint8_t was_in_handler = in_handler;
  in_handler = 0;
  for_each_run_cell(line_start_x, line_start_y, line_end_x, line_end_y, 1, bend, [&](int x, int y) {
    if (!zoo->in_map(x, y)) return;
    std::uint8_t& m = line_mask[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * line_mask_width];
    if (m == MASK_UNTESTED || (x + y) % RETEST_PERIOD == app.frame_count % RETEST_PERIOD)
      m = zoo->can_place_in_area(place_type, 0, x, y, true, nullptr) ? MASK_FITS : MASK_REFUSED;
    draw_area_outline(x, y, x, y, m == MASK_FITS ? good : RED, false);
  });
  in_handler = was_in_handler;
}
