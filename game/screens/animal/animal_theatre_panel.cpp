/*
 * Turns the zoo's animal theatres into a column of buttons and moves the animal chosen in
 * animal_panel into one of them. show() rebuilds the rows and sizes the window from their count;
 * input then marks a row, and send() makes the move. A row keeps just the theatre's item id, and
 * the animal is read from animal_panel, so both are looked up again at each use and may have
 * vanished meanwhile. Drawing, layout and input share one scrolled range of rows, given by
 * first_shown() and last_shown(). process_derived() closes the list once the animal or its zoo is
 * gone.
 */
#include "game/screens/animal/animal_theatre_panel.h"

#include <algorithm>

#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/view2d.h"
#include "game/animals/species/unit_koala.h"
#include "game/animals/unit_animal.h"
#include "game/objects/item.h"
#include "game/objects/item_animal_theater.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/screens/animal/animal_panel.h"
#include "game/screens/kit/list_bars.h"
#include "game/units/unit_array.h"
#include "game/view/animal_show_send_command.h"
#include "game/view/zoo_view.h"
#include "game/zoo/animal_happiness_watch.h"
#include "game/zoo/zoo.h"

namespace {

// Offsets from the window's top left corner. The bar ends where a full list does: 40 + 20 rows of
// 20 = 440.
constexpr std::int16_t ANIMAL_THEATRE_ROW_X = 30, ANIMAL_THEATRE_ROW_Y = 40, ANIMAL_THEATRE_BAR_X = 200,
                       ANIMAL_THEATRE_BAR_RIGHT = 210, BAR_BOTTOM = 440;
// The last two are distances upward from y2, so the buttons follow the window's variable height.
constexpr std::int16_t OK_X = 150, CANCEL_X = 180, BUTTONS_UP = 40, BUTTONS_UP_ON_SHOW = 50;
constexpr Color FULL{200, 0, 0, 255};
// Every animal of the zoo hears that one went on stage.
constexpr std::uint8_t ALL_ANIMAL_FLAGS[] = {1, 2, 4, 8, 16, 32, 64, 128};

// Null for id 0, for an item that is gone and for an item of another kind; callers need no check
// of their own beyond null.
ItemAnimalTheater* theatre_item(std::int32_t item_id) {
  Item* item = item_id != 0 ? item_array.get(item_id) : nullptr;
  if (!item || item->item_type().kind != AnimalTheatrePanel::ITEM_KIND_ANIMAL_THEATER) return nullptr;
  return item->as_animal_theater();
}

// Read afresh at each call, because the animal panel can change its animal while this list is
// open.
UnitAnimal* panel_animal() {
  Unit* unit = animal_panel.current_animal != 0 ? unit_array.get(animal_panel.current_animal) : nullptr;
  return unit ? unit->as_animal() : nullptr;
}

}  // namespace

// The 100 covers the 40 above the rows and 60 below for the buttons. Three rows give 160; 25 rows
// are capped at 20 and give 500.
std::int16_t AnimalTheatrePanel::height_for(std::int32_t n) {
  return static_cast<std::int16_t>(std::min<std::int32_t>(n, SHOWN_ROWS) * ROW_HEIGHT + 100);
}

int AnimalTheatrePanel::init_derived() {
  // The window sits to the right of the animal panel, so that panel must have its position before
  // this runs.
  x1 = home_x = rest_x = static_cast<std::int16_t>(animal_panel.x2 + GAP);
  y1 = home_y = rest_y = animal_panel.y1;
  width = WIDTH;
  height = HEIGHT;
  x2 = static_cast<std::int16_t>(x1 + width - 1);
  y2 = static_cast<std::int16_t>(y1 + height - 1);
  slide_mode = 1;
  layout = &layout_animalin;
  texture = nullptr;
  rows.clear();
  ok_button.create(static_cast<std::int16_t>(x1 + OK_X), static_cast<std::int16_t>(y2 - BUTTONS_UP), &layout_animalin,
                   "ThOkU", "ThOkD", "ThOkO", "ThOkDi", 1, 0, 0, 1, 1);
  ok_button.set_tooltip("TheaOk");
  cancel_button.create(static_cast<std::int16_t>(x1 + CANCEL_X), static_cast<std::int16_t>(y2 - BUTTONS_UP),
                       &layout_animalin, "ThNoU", "ThNoD", "ThNoO", "ThNoDi", 1, 0, 0, 1, 1);
  cancel_button.set_tooltip("TheaNOk");
  row_bar.create_list(static_cast<std::int16_t>(x1 + ANIMAL_THEATRE_BAR_X),
                      static_cast<std::int16_t>(y1 + ANIMAL_THEATRE_ROW_Y),
                      static_cast<std::int16_t>(x1 + ANIMAL_THEATRE_BAR_RIGHT),
                      static_cast<std::int16_t>(y1 + BAR_BOTTOM), SHOWN_ROWS, draw_list_scrollbar, 0, 1, 1);
  row_bar.set_range(1, SHOWN_ROWS, 1);
  return 1;
}

// The rows are buttons as well, so they are released here together with the fixed widgets.
int AnimalTheatrePanel::deinit_derived() {
  clear_list();
  ok_button.release();
  cancel_button.release();
  row_bar.release();
  return 1;
}

// Reads y2, so a caller that changes the height must set y2 first.
void AnimalTheatrePanel::place_buttons(std::int16_t from_bottom) {
  const auto y = static_cast<std::int16_t>(y2 - from_bottom);
  ok_button.move(static_cast<std::int16_t>(x1 + OK_X), y, -1, -1, false);
  cancel_button.move(static_cast<std::int16_t>(x1 + CANCEL_X), y, -1, -1, false);
}

void AnimalTheatrePanel::relayout() {
  place_buttons(BUTTONS_UP);
  row_bar.move(static_cast<std::int16_t>(x1 + ANIMAL_THEATRE_BAR_X),
               static_cast<std::int16_t>(y1 + ANIMAL_THEATRE_ROW_Y),
               static_cast<std::int16_t>(x1 + ANIMAL_THEATRE_BAR_RIGHT),
               static_cast<std::int16_t>(y1 + BAR_BOTTOM));
  const std::int32_t first = first_shown();
  // Rows are numbered from 1 but stored from 0, hence i - 1. The slot on screen is i - first: with
  // first 3, row 5 goes to slot 2, at y1 + 40 + 40.
  for (std::int32_t i = first; i <= last_shown(); ++i)
    rows[static_cast<std::size_t>(i - 1)]->move(
        static_cast<std::int16_t>(x1 + ANIMAL_THEATRE_ROW_X),
        static_cast<std::int16_t>(y1 + ANIMAL_THEATRE_ROW_Y + ROW_HEIGHT * (i - first)), -1, -1, false);
}

void AnimalTheatrePanel::show() {
  // The order matters: the height needs the new row count, y2 needs the height and the buttons
  // need y2. With three rows the height is 160 and the buttons stand at y1 + 109, just below the
  // last row's end at y1 + 100.
  rebuild_list();
  height = height_for(row_count());
  y2 = static_cast<std::int16_t>(y1 + height - 1);
  place_buttons(BUTTONS_UP_ON_SHOW);
  Panel::show();
}

void AnimalTheatrePanel::hide() { Panel::hide(); }

void AnimalTheatrePanel::clear_list() {
  // Each button is released before clear() destroys it; the vector owns the buttons.
  for (auto& row : rows) row->release();
  rows.clear();
}

void AnimalTheatrePanel::rebuild_list() {
  clear_list();
  Zoo* zoo = animal_panel.current_zoo();
  // Without a zoo the list stays empty. last_shown() then answers 0, so the loops over the shown
  // rows do not run.
  if (!zoo) return;
  // Counts down, so the theatre with the highest item number comes first in the list.
  for (std::int32_t n = zoo->item_count(true); n >= 1; --n) {
    Item* item = zoo->item(n, true);
    if (!item || item->item_type().kind != ITEM_KIND_ANIMAL_THEATER) continue;
    // The row's index before it is added: it sets the vertical position and alternates the two row
    // pictures.
    const std::int32_t k = row_count();
    auto row = std::make_unique<Button>();
    row->create(static_cast<std::int16_t>(x1 + ANIMAL_THEATRE_ROW_X),
                static_cast<std::int16_t>(y1 + ANIMAL_THEATRE_ROW_Y + ROW_HEIGHT * k), &layout_animalin,
                k % 2 == 0 ? "theat" : "theatL", "theatD", "theatO", nullptr, 0, 0, 0, 1, 1);
    row->set_id(item->item_id);
    rows.push_back(std::move(row));
  }
  row_bar.set_max(row_count());
}

// Never below 1, so that i - 1 is a valid index whenever there is a row.
std::int32_t AnimalTheatrePanel::first_shown() const { return std::max<std::int32_t>(row_bar.value, 1); }

// Inclusive. With 25 rows and the bar at 3, rows 3 to 22 are shown; with an empty list the result
// is below first_shown().
std::int32_t AnimalTheatrePanel::last_shown() const {
  return std::min<std::int32_t>(first_shown() + SHOWN_ROWS - 1, row_count());
}

void AnimalTheatrePanel::send(std::int32_t item_id, bool held) {
  ItemAnimalTheater* theatre = theatre_item(item_id);
  UnitAnimal* animal = panel_animal();
  // With the theatre or the animal gone nothing happens and the list stays open; a refused move
  // further down still closes it.
  if (!theatre || !animal) return;
  Zoo* zoo = theatre->zoo();
  // The theatre must accept the animal and the zoo must let it go; both are asked before anything
  // is changed.
  if (zoo && theatre->can_accept(static_cast<std::int16_t>(animal->id)) && zoo->can_remove_unit(*animal, false)) {
    // Lives to the end of this block, so it spans the whole move, including the flags and the undo
    // command.
    AnimalHappinessWatch watch(*zoo);
    animal->cancel_all();
    // A koala must let go of its tree before it enters the theatre, or it would still count as
    // sitting there.
    if (UnitKoala* koala = animal->as_koala()) {
      animal->release_use_points();
      koala->tree_id = 0;
      koala->on_tree = 0;
    }
    animal->enter_item(*theatre);
    for (std::int32_t a = zoo->animal_count(); a >= 1; --a)
      if (UnitAnimal* other = zoo->animal(a))
        for (std::uint8_t bit : ALL_ANIMAL_FLAGS) other->add_flags(bit);
    // A double click leaves an undo command with the zoo view; the OK button instead switches the
    // animal panel back to its list.
    if (held)
      zoo_view.set_undo_command(new AnimalShowSendCommand(*animal), UNDO_TAG_SEND_TO_SHOW);
    else
      animal_panel.view = ANIMAL_LIST_VIEW;
  }
  hide();
}

int AnimalTheatrePanel::process_input_derived(bool handled) {
  if (!is_open() || handled) return 0;
  for (std::int32_t i = first_shown(); i <= last_shown(); ++i) {
    Button& row = *rows[static_cast<std::size_t>(i - 1)];
    if (!row.process_input()) continue;
    // The theatre may have been removed since the list was built; the input still counts as used.
    Item* item = item_array.get(row.id);
    if (!item) return 1;
    zoo_view.look_at_item(*item, true, false);
    // Rows act as radio buttons: releasing the others leaves one pressed row for the OK button to
    // find.
    for (auto& other : rows)
      if (other.get() != &row) other->set_pressed(0);
    if (row.process_click()) send(row.id, true);
    return 1;
  }
  if (row_bar.process_input()) return 1;
  if (ok_button.process_input()) {
    // With no row pressed, OK sends nothing and the list stays open.
    for (std::int32_t i = row_count(); i >= 1; --i)
      if (rows[static_cast<std::size_t>(i - 1)]->pressed) {
        send(rows[static_cast<std::size_t>(i - 1)]->id, false);
        break;
      }
    return 1;
  }
  if (cancel_button.process_input()) {
    hide();
    return 1;
  }
  return 0;
}

int AnimalTheatrePanel::draw_derived() {
  view_2d.draw_frame(x1, y1, x2, y2, "theater", layout_animalin);
  const std::int32_t first = first_shown();
  for (std::int32_t i = first; i <= last_shown(); ++i) {
    Button& row = *rows[static_cast<std::size_t>(i - 1)];
    // Placed again at each draw, because scrolling changes a row's slot without any call to
    // relayout().
    row.move(static_cast<std::int16_t>(x1 + ANIMAL_THEATRE_ROW_X),
             static_cast<std::int16_t>(y1 + ANIMAL_THEATRE_ROW_Y + ROW_HEIGHT * (i - first)), -1, -1, false);
    row.draw();
    ItemAnimalTheater* theatre = theatre_item(row.id);
    // A row whose theatre is gone keeps its button but shows no name.
    if (!theatre) continue;
    font_verdana_10.draw_text_centred(row.x1, row.y1, row.x2, row.y2, theatre->display_name(),
                                      theatre->is_full() ? FULL : OPAQUE_WHITE_COLOUR);
  }
  // The bar appears from 21 rows on, when the list no longer fits.
  if (row_count() < SHOWN_ROWS + 1)
    row_bar.hide();
  else
    row_bar.show();
  row_bar.draw();
  ok_button.draw();
  cancel_button.draw();
  return 1;
}

void AnimalTheatrePanel::process_derived() {
  if (!is_open()) return;
  UnitAnimal* animal = panel_animal();
  Zoo* zoo = animal ? animal->zoo() : nullptr;
  if (!zoo) {
    hide();
    return;
  }
  // Kept current while the list is open, since whether the animal may leave can change. send()
  // asks again for itself, as a double click does not pass through this button.
  ok_button.enabled = zoo->can_remove_unit(*animal, false) ? 1 : 0;
}
