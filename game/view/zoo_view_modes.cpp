// The interaction modes: switching with each mode's clean-up and set-up,
// the handler tables, the hint, the cursor, the held undo commands and the
// booking of terrain edits.
#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "engine/app/app.h"
#include "engine/app/cursor.h"
#include "engine/app/input.h"
#include "engine/model/actor.h"
#include "engine/model/model.h"
#include "engine/model/plane.h"
#include "engine/render/light.h"
#include "engine/render/scene.h"
#include "engine/render/sector.h"
#include "engine/ui/input_box.h"
#include "engine/ui/popup_box.h"
#include "game/data/economy_constants.h"
#include "game/flow/booking.h"
#include "game/flow/firm.h"
#include "game/flow/game.h"
#include "game/flow/group.h"
#include "game/flow/group_array.h"
#include "game/flow/scenario_res.h"
#include "game/objects/game_object.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/objects/item_boat_ride.h"
#include "game/objects/item_res.h"
#include "game/objects/item_train_station.h"
#include "game/screens/screens.h"
#include "game/units/unit.h"
#include "game/units/unit_array.h"
#include "game/view/terrain_command.h"
#include "game/view/zoo_view.h"
#include "game/zoo/exhibit_design.h"
#include "game/zoo/road_res.h"
#include "game/zoo/zoo.h"

namespace {

// Runs the life of an interaction mode. set_mode tidies up after the old mode and prepares the new
// one; run_input_handler and run_draw_handler then send each call to that mode's detect or render
// method, with in_handler set so that set_hint accepts text. Terrain strokes gather work, painted
// count and a rectangle in shared members until book_terrain_edit charges them, refreshes the
// ground and empties them. The view owns two undo commands, the last action's and the terrain one,
// and booking writes the cost into both. The cursor is chosen from the mode, its flags and the
// panels under the mouse.
constexpr std::int32_t CURSOR_CHECK_TICKS = 10;
constexpr std::int32_t TERRAIN_EDIT_CATEGORY = 8;
constexpr std::int32_t TRACK_PIECE_CLASS = 21;
constexpr float DEFAULT_BRUSH_STRENGTH = 10.0f;
constexpr Color COST_GREEN{0, 255, 0, 255};
constexpr Color WHITE{255, 255, 255, 255};

// A range test on the mode numbers, so the terrain modes must stay together in the enum and a new
// mode put between these two would count as one.
bool terrain_mode(std::int8_t m) {
  return m >= ZOOVIEW_MODE_TERRAIN_RAISE_BLEND && m <= ZOOVIEW_MODE_TERRAIN_PAINT;
}

void detach(GameObject* holder) {
  if (holder) holder->detach_actor(false);
}

// Its own colour back: the plane's when it has one, else white and opaque.
void restore_colour(Actor* actor) {
  if (!actor) return;
  const Color c = actor->plane ? actor->plane->get_color() : WHITE;
  // Only exact opaque white counts as plain. Any other colour, even one with full alpha, makes the
  // actor translucent so that its colour is blended.
  const bool white = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
  actor->set_translucent(!white);
  if (white) actor->opaque = 1;
  actor->set_color(c);
}

}  // namespace

// Narrower than terrain_mode: smoothing and painting are left out.
bool ZooView::in_terrain_brush_mode() const {
  return mode == ZOOVIEW_MODE_TERRAIN_RAISE_BLEND || mode == ZOOVIEW_MODE_TERRAIN_RAISE_RING ||
         mode == ZOOVIEW_MODE_TERRAIN_DIG_WATER || mode == ZOOVIEW_MODE_TERRAIN_LEVEL ||
         mode == ZOOVIEW_MODE_TERRAIN_RAISE_TYPE;
}

// Both members change before the clean-up, because clean_up_mode compares mode with the old one to
// tell a real switch from a restart. Clean-up must also come before set-up, which resets the
// stroke and would lose work not yet booked. With only_if_changed false the running mode is
// restarted, and previous_mode then equals mode.
void ZooView::set_mode(std::int8_t new_mode, bool only_if_changed) {
  if (only_if_changed && mode == new_mode) return;
  previous_mode = mode;
  mode = new_mode;
  clean_up_mode(previous_mode);
  set_up_mode(new_mode);
}

void ZooView::clean_up_mode(std::int8_t old) {
  Zoo* zoo = current_zoo();
  if (terrain_mode(old)) {
    brush_pick = false;
    stroke_flag = 0;
    // A restart of the same mode leaves its button pressed; only a move to another mode releases
    // it.
    if (old == ZOOVIEW_MODE_TERRAIN_LEVEL && mode != old) terrain_editor.snap_button.clear_pressed();
    if (old == ZOOVIEW_MODE_TERRAIN_SMOOTH && mode != old) terrain_editor.smooth_button.clear_pressed();
    // Charges what the last stroke still owes and brings the ground up to date. It has to run here
    // because the next terrain mode zeroes the stroke's counters.
    book_terrain_edit(zoo, false);
    return;
  }
  switch (old) {
    case ZOOVIEW_MODE_PLACE_ITEM:
    case ZOOVIEW_MODE_ADD_DECOR:
    case ZOOVIEW_MODE_PLACE_ENTRANCE:
    case ZOOVIEW_MODE_BUILD_WALL:
      detach(holder(PREVIEW));
      break;
    case ZOOVIEW_MODE_MOVE_OBJECT:
      clear_selection();
      break;
    case ZOOVIEW_MODE_ITEM_LINE:
      detach(holder(PREVIEW));
      // The mask is only needed while lines are laid; set_up_mode makes a new one on the next
      // entry.
      line_mask.reset();
      break;
    case ZOOVIEW_MODE_STAMP_VARIANTS:
      detach(holder(PREVIEW));
      // The view owns this model. The pointer is cleared so that a second clean-up deletes nothing
      // twice.
      delete marker_model;
      marker_model = nullptr;
      break;
    case ZOOVIEW_MODE_PLACE_ANIMAL:
    case ZOOVIEW_MODE_RETURN_FROM_SHOW:
      detach(holder(ANIMAL_PREVIEW));
      break;
    case ZOOVIEW_MODE_PLACE_STAFF:
      detach(holder(STAFF_PREVIEW));
      break;
    case ZOOVIEW_MODE_ADD_TRAIN_TRACK:
      detach(holder(TRACK_PREVIEW));
      // Track may have changed during the mode, so each station that is not open gets its path
      // built again, and the track plane is marked for rebuilding without the preview.
      if (zoo) {
        for (std::int32_t n = zoo->train_station_count(); n >= 1; --n)
          if (ItemTrainStation* station = zoo->train_station(n); station && !station->is_open())
            station->build_track_path();
        zoo->invalidate_track_plane();
      }
      break;
    case ZOOVIEW_MODE_LIGHT_TEST: {
      // The lights the mode made are on; the zoo's own were switched off on entry.
      if (Scene* s = scene())
        for (std::int32_t i = s->light_count() - 1; i >= 0; --i)
          if (Light* light = s->get_light(i); light && !light->is_off()) s->remove_light(light);
      // The list holds plain pointers, so the saved lights must outlive the mode. When nothing was
      // saved the count is 0 and the loop does not run.
      for (std::int32_t i = 0; i < saved_light_count; ++i) saved_lights[i]->set_on(true);
      saved_lights.reset();
      saved_light_count = 0;
      break;
    }
    case ZOOVIEW_MODE_ADD_BOAT_TRACK:
    case ZOOVIEW_MODE_DELETE_BOAT_TRACK: {
      // Adding and deleting each keep their own ride id. Id 0, an empty slot or an item that is no
      // boat ride leaves nothing to unmark.
      const std::int32_t ride_id = old == ZOOVIEW_MODE_ADD_BOAT_TRACK ? boat_add_ride : boat_delete_ride;
      Item* item = ride_id != 0 ? item_array.get(ride_id) : nullptr;
      if (ItemBoatRide* ride = item ? item->as_boat_ride() : nullptr) ride->mark_track_cells(false);
      break;
    }
    case ZOOVIEW_MODE_PLACE_EXHIBIT:
      // The design is told to release what it holds before the object itself is destroyed.
      if (exhibit_design) exhibit_design->release();
      exhibit_design.reset();
      exhibit_overflow = 0;
      break;
    case ZOOVIEW_MODE_SET_OCCUPANCY:
      // Only the grid bit goes back to its value from before the mode; any other view option
      // changed meanwhile keeps its new value.
      view_options = static_cast<std::uint8_t>((view_options & ~LAND_GRID) | (land_grid_saved & LAND_GRID));
      break;
    default:
      break;
  }
}

// Forgets the stroke without charging for it, so owed work must be booked first; set_mode sees to
// that by cleaning up before setting up. The -1 values stand for no cell and no mouse position.
void ZooView::reset_terrain_brush() {
  brush_cell_x = brush_cell_y = brush_mouse_x = brush_mouse_y = -1;
  brush_value = 0;
  brush_pick = false;
  stroke_flag = 0;
  stroke_work = 0.0f;
  stroke_painted = 0;
}

void ZooView::set_up_mode(std::int8_t m) {
  Zoo* zoo = current_zoo();
  switch (m) {
    case ZOOVIEW_MODE_TERRAIN_RAISE_BLEND:
    case ZOOVIEW_MODE_TERRAIN_RAISE_RING:
    case ZOOVIEW_MODE_TERRAIN_DIG_WATER:
    case ZOOVIEW_MODE_TERRAIN_SMOOTH:
    case ZOOVIEW_MODE_TERRAIN_RAISE_TYPE:
    case ZOOVIEW_MODE_TERRAIN_PAINT:
      reset_terrain_brush();
      paint_kind = 0;
      brush_strength = DEFAULT_BRUSH_STRENGTH;
      // Starts the stroke's rectangle with its no-stroke marks, so that no cells from an earlier
      // stroke are refreshed or billed with the next.
      stroke_rect[0] = stroke_rect[1] = NO_STROKE_LOW;
      stroke_rect[2] = stroke_rect[3] = NO_STROKE_HIGH;
      // Water is dug with a round brush.
      if (m == ZOOVIEW_MODE_TERRAIN_DIG_WATER && terrain_editor.brush_shape == TerrainEditor::SQUARE)
        terrain_editor.brush_shape = TerrainEditor::CIRCLE;
      break;
    case ZOOVIEW_MODE_TERRAIN_LEVEL:
      reset_terrain_brush();
      // No height has been picked yet; the mark keeps an earlier height from being used for the
      // new levelling.
      level_height = NO_LEVEL_HEIGHT;
      level_kind = 0;
      break;
    case ZOOVIEW_MODE_BUILD_ROAD:
      road_start_x = road_start_y = road_end_x = road_end_y = -1;
      road_cells_built = 0;
      break;
    case ZOOVIEW_MODE_REMOVE_ITEMS:
    case ZOOVIEW_MODE_DELETE_DECOR:
      remove_drag.clear();
      break;
    case ZOOVIEW_MODE_MOVE_OBJECT:
      move_kind = 0;
      move_back_to_select = 0;
      break;
    case ZOOVIEW_MODE_ITEM_LINE: {
      line_start_x = line_start_y = line_end_x = line_end_y = -1;
      const std::size_t cells =
          zoo ? static_cast<std::size_t>(zoo->width) * static_cast<std::size_t>(zoo->height) : 0;
      // make_unique zeroes the array, and 0 is the untested mark in zoo_view_item_line.cpp, so
      // every cell is tested afresh. Without a zoo the mask has no cells.
      line_mask = std::make_unique<std::uint8_t[]>(cells);
      break;
    }
    case ZOOVIEW_MODE_PLACE_ANIMAL:
      animal_from_profile = 0;
      break;
    case ZOOVIEW_MODE_ADD_TRAIN_TRACK:
      track_station = track_link = 0;
      track_type = 0;
      // The track plane is also marked stale on entry, not just on leaving, so that it is rebuilt
      // for the running mode.
      if (zoo) zoo->invalidate_track_plane();
      break;
    case ZOOVIEW_MODE_LIGHT_TEST:
      save_and_switch_off_lights();
      break;
    case ZOOVIEW_MODE_ADD_BOAT_TRACK:
      boat_add_drag.clear();
      boat_add_stamp = 0;  // the ride handed over next is stamped on first look-up
      break;
    case ZOOVIEW_MODE_DELETE_BOAT_TRACK:
      boat_delete_drag.clear();
      boat_delete_stamp = 0;
      break;
    case ZOOVIEW_MODE_RETURN_FROM_SHOW:
      show_animal_id = 0;
      break;
    case ZOOVIEW_MODE_PLACE_EXHIBIT:
      // Begins with an empty design; clean_up_mode releases and destroys it when the mode ends.
      exhibit_design = std::make_unique<ExhibitDesign>();
      break;
    case ZOOVIEW_MODE_PICK_EXHIBIT:
      exhibit_file = 0;
      break;
    case ZOOVIEW_MODE_REMOVE_BRIDGE:
      bridge_drag.clear();
      break;
    case ZOOVIEW_MODE_ZOO_RECT:
      zoo_rect_drag.clear();
      break;
    case ZOOVIEW_MODE_CELL_AREA_FLAG:
      cell_flag_drag.clear();
      view_options |= LAND_GRID;
      // Puts 4 into the colour bits and leaves the others alone. Shifted by one it is 8, which
      // colouring_of in zoo_view_land_grid.cpp turns back into 4, the colouring that marks cells
      // with CELL_OUTSIDE.
      grid_options = static_cast<std::uint8_t>((grid_options & ~GRID_COLOUR_MASK) | (4 << 1));
      break;
    case ZOOVIEW_MODE_SET_OCCUPANCY:
      // Remembers just the grid bit, before it is forced on, so that clean_up_mode can put it
      // back.
      land_grid_saved = view_options & LAND_GRID;
      view_options |= LAND_GRID;
      break;
    case ZOOVIEW_MODE_BUILD_WALL:
      line_start_x = line_start_y = line_end_x = line_end_y = -1;
      break;
    default:
      break;
  }
}

// Every switched-on light of the scene, then of each sector (last to first),
// goes off and onto the list the mode's end switches back on.
void ZooView::save_and_switch_off_lights() {
  Scene* s = scene();
  saved_light_count = 0;
  if (!s) return;
  // Counts every light, on or off. This is an upper bound for the list, so keep never writes past
  // the end of the array.
  std::int32_t total = s->light_count();
  for (std::int32_t i = 0; i < s->sector_count(); ++i)
    if (Sector* sector = s->get_sector(i)) total += sector->light_count;
  saved_lights = std::make_unique<Light*[]>(static_cast<std::size_t>(total));
  // Lights already off are left out, so the mode's end does not switch on something that was dark
  // before. A light met twice is stored once, because it is off by the second time.
  auto keep = [this](Light* light) {
    if (!light || light->is_off()) return;
    saved_lights[saved_light_count++] = light;
    light->set_on(false);
  };
  for (std::int32_t i = s->light_count() - 1; i >= 0; --i) keep(s->get_light(i));
  for (std::int32_t k = s->sector_count() - 1; k >= 0; --k)
    if (Sector* sector = s->get_sector(k))
      for (std::int32_t i = sector->light_count - 1; i >= 0; --i) keep(sector->get_light(i));
}

// Text is taken only while a handler runs and hints are not muted; a later call in the same frame
// replaces the earlier text. The buffer must hold HINT_SIZE + 1 characters: longer text is cut at
// HINT_SIZE, and the explicit end mark is needed because strncpy writes none in that case.
void ZooView::set_hint(const char* text) {
  if (!in_handler || hints_muted || !text) return;
  std::strncpy(hint, text, HINT_SIZE);
  hint[HINT_SIZE] = '\0';
}

// Takes ownership of the command and deletes the one held before; null just drops the held one. A
// tag of 0 leaves the command's own tag unchanged.
void ZooView::set_undo_command(ZooCommand* command, std::uint16_t tag) {
  if (command && tag != 0) command->tag = tag;
  // Resetting a unique_ptr to the pointer it already holds would delete the object and keep a
  // dangling pointer.
  if (command == last_action_undo.get()) return;
  last_action_undo.reset(command);
}

// Same ownership rule as set_undo_command, for the command whose cost grows with each booked
// stroke.
void ZooView::set_terrain_undo_command(ZooCommand* command) {
  if (command == terrain_undo.get()) return;
  terrain_undo.reset(command);
}

// Lets go of whatever the move mode carries: both markers are detached, the ids cleared and the
// actors given back their own colours. The ids are cleared even when the item or unit no longer
// exists.
void ZooView::clear_selection() {
  detach(holder(MARKER_1));
  detach(holder(MARKER_2));
  Actor* kept[2] = {};
  if (move_item_id != 0) {
    // An item demolished meanwhile has left its slot, maybe to another item.
    if (Item* item = carried_item()) {
      // A track piece is also part of the zoo's track plane, so that must be rebuilt once the
      // piece is no longer carried.
      if (item->item_type().item_class == TRACK_PIECE_CLASS)
        if (Zoo* zoo = item->zoo()) zoo->invalidate_track_plane();
      kept[0] = item->actor;
    }
    move_item_id = 0;
    move_item_stamp = 0;
  }
  if (move_unit_id != 0) {
    Unit* unit = unit_array.get(static_cast<std::int32_t>(move_unit_id));
    // The slot may hold another unit by now. Only a matching serial proves it is the one picked
    // up, so a newcomer's colour is not touched.
    if (unit && static_cast<std::uint32_t>(unit->serial) == move_unit_stamp) kept[1] = unit->actor;
  }
  move_unit_id = 0;
  for (Actor* actor : kept) restore_colour(actor);
}

// Raising and painting are priced apart, each scaled by the scenario's own ratio; both ratios stay
// 1 when there is no scenario number or no entry for it. A charge above zero is rounded up to at
// least 1: work of 3 at a price of 0.1 makes 0.3 and costs 1, while no work at all costs 0.
float ZooView::terrain_edit_cost() const {
  float height_factor = 1.0f, paint_factor = 1.0f;
  if (game.scenario_number != 0)
    if (const Scenario* s = scenario_res.find_number(game.scenario_number)) {
      height_factor = s->terrain_cost_ratio;
      paint_factor = s->texture_cost_ratio;
    }
  const float cost = stroke_work * economy.edit_terrain * height_factor +
                     static_cast<float>(stroke_painted) * economy.edit_texture * paint_factor;
  if (cost <= 0.0f) return 0.0f;
  return std::max(cost, 1.0f);
}

// Never more than the player's cash, and never less than nothing: with the
// cash below zero an edit would otherwise pay the player.
float ZooView::capped_terrain_edit_cost() const {
  // Group 1 is the player. A cost of 50 with 30 in cash gives 30; with cash at -20 the smaller
  // value is -20, which the lower limit turns into 0. Without a player group the cash counts as 0,
  // so the edit is free.
  const Group* player = group_array.get(1);
  const float cash = player ? player->cash() : 0.0f;
  return std::max(std::min(terrain_edit_cost(), cash), 0.0f);
}

// Closes a stroke: charges it, refreshes the ground it touched and empties the counters. The undo
// commands must already be set, since the cost and rectangle are written into them here. Without a
// zoo nothing is booked and the counters stay as they are.
void ZooView::book_terrain_edit(Zoo* zoo, bool paint_only) {
  if (!zoo) return;
  // Worked out before anything else, because the counters it reads are zeroed at the end.
  const float cost = capped_terrain_edit_cost();
  const std::int16_t* r = stroke_rect;
  // A free stroke skips the books and the undo cost, but the ground below is still refreshed.
  if (cost != 0.0f) {
    Firm* firm = zoo->firm();
    // A zoo may have no firm; the group is then null as well and is passed on as such.
    book_in_firm_and_group(firm, firm ? firm->group() : nullptr,
                           [cost](auto& books) { books.add_expense(TERRAIN_EDIT_CATEGORY, cost); });
    action_cost_display.show_cost(r[0], r[1], r[2], r[3], cost, READOUT_RED, 0, 0, 0.0f);
    if (last_action_undo) {
      last_action_undo->cost.set_expense(TERRAIN_EDIT_CATEGORY, cost, COST_GREEN);
      // The cast gives null for a command of another kind, which keeps its cost but gets no
      // rectangle.
      if (auto* terrain = dynamic_cast<TerrainCommand*>(last_action_undo.get()))
        terrain->set_rect(r[0], r[1], r[2], r[3]);
    }
    // Adds up, unlike the last action's command: strokes of 5 and 8 leave 13 here, so the whole
    // terrain session can be settled together.
    if (auto* whole = dynamic_cast<TerrainCommand*>(terrain_undo.get())) whole->cost.amount += cost;
  }
  if (paint_only) {
    // Painting leaves the heights alone, so the costly recalculation and the road check are not
    // needed.
    zoo->update_water_decor(r[0], r[1], r[2], r[3]);
  } else {
    // Taken two cells wider on each side, since a changed height also affects the cells around it:
    // columns 10 to 12 are recalculated as 8 to 14.
    zoo->recal_everything_after_adjust_z(r[0] - 2, r[1] - 2, r[2] + 2, r[3] + 2, true);
    if (zoo->remove_invalid_roads(r[0], r[1], r[2], r[3])) zoo->invalidate_area(r[0], r[1], r[2], r[3], 2);
  }
  // An empty rectangle with its low corner beyond its high one: on a map of 100 by 80 cells it is
  // 100, 80, -1, -1, which contains no cell. With the work and painted count zeroed too, a second
  // booking right after this one charges nothing.
  stroke_rect[0] = static_cast<std::int16_t>(zoo->width);
  stroke_rect[1] = static_cast<std::int16_t>(zoo->height);
  stroke_rect[2] = stroke_rect[3] = -1;
  stroke_work = 0.0f;
  stroke_painted = 0;
}

// The two menu bars block the mouse whether or not they report being open; the panels count only
// while open. A new panel has to be added to this list, or the mouse will act on the ground behind
// it.
bool ZooView::mouse_over_panel() const {
  if (input.mouse_in_rect(bot_menu_bar.x1, bot_menu_bar.y1, bot_menu_bar.x2, bot_menu_bar.y2) ||
      input.mouse_in_rect(top_menu_bar.x1, top_menu_bar.y1, top_menu_bar.x2, top_menu_bar.y2))
    return true;
  for (const Panel* p : std::initializer_list<const Panel*>{&popup_box,
                                                            &input_box,
                                                            &note_preference_panel,
                                                            &note_consultant_panel,
                                                            &note_goal_panel,
                                                            &tutorial_panel,
                                                            &research_panel,
                                                            &animal_show_panel,
                                                            &goods_panel,
                                                            &goods_panel.toy_panel,
                                                            &animal_panel,
                                                            &add_item_visitor_panel,
                                                            &animal_enrichment_panel,
                                                            &report_panel,
                                                            &rename_panel,
                                                            &save_load_panel,
                                                            &game_option_menu,
                                                            &tips_panel,
                                                            &video_capture_panel,
                                                            &save_load_exhibit_panel,
                                                            &career_panel,
                                                            &staff_panel,
                                                            &hire_staff_panel,
                                                            &staff_info_panel,
                                                            &win_lose_screen,
                                                            &end_of_month_report,
                                                            &item_detail_panel,
                                                            &edu_center_panel,
                                                            &touring_facility_panel,
                                                            &visitor_panel,
                                                            &photo_album,
                                                            &message_panel,
                                                            &mini_map,
                                                            &adopt_animal_panel,
                                                            &terrain_editor,
                                                            &option_menu,
                                                            &zoo_open_panel,
                                                            &ending_screen})
    if (p->is_open() && input.mouse_in_rect(p->x1, p->y1, p->x2, p->y2)) return true;
  return false;
}

namespace {

// The cursor of modes 0 and 26: over a panel the arrow, over a cell of an
// area (exhibit, road, item) the hand.
std::int32_t select_cursor(ZooView& v) {
  if (v.mouse_over_panel()) return 1;
  std::int16_t x = 0, y = 0;
  Zoo* zoo = v.current_zoo();
  // The cell is read only after this call has succeeded, so the look-up below works on coordinates
  // inside the map.
  if (!zoo || !v.mouse_to_cell(static_cast<std::int16_t>(input.mouse_x),
                               static_cast<std::int16_t>(input.mouse_y), x, y, true, nullptr))
    return 1;
  return zoo->cell(x, y)->area_id() != 0 ? 2 : 1;
}

}  // namespace

void ZooView::update_cursor() {
  // Over these full screens the mode has no say, so its cursor must not show through.
  if (free_game_panel.is_open() || main_menu.is_open() || character_creation_panel.is_open() ||
      scenario_panel.is_open() || demo_screen.is_open()) {
    choose_cursor(1);
    return;
  }
  const bool brush_on = (cursor_flags & BRUSH_ON_MAP) != 0;
  const bool place_ok = (cursor_flags & PLACE_OK) != 0;
  switch (mode) {
    case ZOOVIEW_MODE_SELECT:
    case ZOOVIEW_MODE_PICK_EXHIBIT:
      // The panel and terrain test is slow: every tenth tick, the cursor kept between.
      if (app.tick_count % CURSOR_CHECK_TICKS == 0) choose_cursor(select_cursor(*this));
      return;
    case ZOOVIEW_MODE_TERRAIN_RAISE_BLEND:
    case ZOOVIEW_MODE_TERRAIN_RAISE_RING:
    case ZOOVIEW_MODE_TERRAIN_DIG_WATER:
    case ZOOVIEW_MODE_TERRAIN_RAISE_TYPE:
      return choose_cursor(brush_on ? 7 : 1);
    case ZOOVIEW_MODE_TERRAIN_LEVEL: {
      // Counts as a drag only with the first button held alone, and not while pressed(1) still
      // reports the press itself, so a plain click keeps cursor 10.
      const bool dragging =
          input.button_states[0] && !input.button_states[1] && !input.button_states[2] && !input.pressed(1);
      return choose_cursor(brush_on ? (dragging ? 11 : 10) : 1);
    }
    case ZOOVIEW_MODE_TERRAIN_SMOOTH:
      return choose_cursor(brush_on ? 9 : 1);
    case ZOOVIEW_MODE_TERRAIN_PAINT:
      return choose_cursor(brush_on ? 8 : 1);
    case ZOOVIEW_MODE_BUILD_ROAD:
      // Road types count from 1. Type 0 or one past the list, such as 9 of 8, shows 5, the same
      // cursor as the removing modes.
      return choose_cursor(road_type >= 1 && road_type <= road_res.count() ? 3 : 5);
    case ZOOVIEW_MODE_PLACE_ITEM:
    case ZOOVIEW_MODE_STAMP_VARIANTS:
    case ZOOVIEW_MODE_ADD_TRAIN_TRACK:
      return choose_cursor(place_ok ? 3 : 6);
    case ZOOVIEW_MODE_REMOVE_ITEMS:
    case ZOOVIEW_MODE_DELETE_BOAT_TRACK:
    case ZOOVIEW_MODE_REMOVE_BRIDGE:
      return choose_cursor(5);
    case ZOOVIEW_MODE_MOVE_OBJECT:
      // Looks up the carried unit afresh, so the cursor falls back to 4 when nothing is carried or
      // the unit's slot has become empty.
      return choose_cursor(unit_array.get(static_cast<std::int32_t>(move_unit_id)) ? 13 : 4);
    case ZOOVIEW_MODE_ITEM_LINE:
    case ZOOVIEW_MODE_ADD_BOAT_TRACK:
      return choose_cursor(3);
    case ZOOVIEW_MODE_PLACE_ANIMAL:
    case ZOOVIEW_MODE_PLACE_STAFF:
      return choose_cursor(cursor_flags & PLACE_UNIT_OK ? 12 : 15);
    case ZOOVIEW_MODE_REMOVE_ANIMAL:
    case ZOOVIEW_MODE_DISMISS_STAFF:
      return choose_cursor(14);
    default:
      return choose_cursor(1);
  }
}

void ZooView::choose_cursor(std::int32_t number) {
  cursor_image = number;
  cursor.select(number);
}

// Sends one input frame to the running mode. in_handler is set around the whole switch, so a
// return from inside a case would leave set_hint open to callers outside the handlers. Modes
// without a case do nothing.
void ZooView::run_input_handler() {
  // Counted here and not in run_draw_handler, so it follows input frames rather than drawn ones.
  ++handled_input_frames;
  in_handler = 1;
  const std::uint8_t shape = terrain_editor.brush_shape;
  // Read from the editor on each call, so a change of brush takes effect at once, even in the
  // middle of a mode. The border depends on the mode as well.
  const std::int16_t size = terrain_editor.brush_size(), border = terrain_editor.border_width(mode);
  switch (mode) {
    case ZOOVIEW_MODE_SELECT:
      detect_select();
      break;
    case ZOOVIEW_MODE_TERRAIN_RAISE_BLEND:
      // The last argument selects the kind of brush. run_draw_handler must pass the same number
      // for the same mode, or the drawn brush would not match what is edited.
      detect_terrain_brush(shape, size, border, 3);
      break;
    case ZOOVIEW_MODE_TERRAIN_RAISE_RING:
      detect_terrain_brush(shape, size, border, 2);
      break;
    case ZOOVIEW_MODE_TERRAIN_DIG_WATER:
      detect_terrain_brush(shape, size, border, 4);
      break;
    case ZOOVIEW_MODE_TERRAIN_LEVEL:
      detect_terrain_level(shape, size);
      break;
    case ZOOVIEW_MODE_TERRAIN_SMOOTH:
      detect_terrain_smooth(shape, size);
      break;
    case ZOOVIEW_MODE_TERRAIN_RAISE_TYPE:
      detect_terrain_brush(shape, size, border, 1);
      break;
    case ZOOVIEW_MODE_TERRAIN_PAINT:
      detect_terrain_paint(shape, size);
      break;
    case ZOOVIEW_MODE_BUILD_ROAD:
      detect_build_road();
      break;
    case ZOOVIEW_MODE_PLACE_ITEM:
      detect_place_item();
      break;
    case ZOOVIEW_MODE_REMOVE_ITEMS:
      detect_remove_item();
      break;
    case ZOOVIEW_MODE_MOVE_OBJECT:
      detect_move_object();
      break;
    case ZOOVIEW_MODE_ITEM_LINE:
      detect_item_line();
      break;
    case ZOOVIEW_MODE_STAMP_VARIANTS:
      detect_stamp_variant();
      break;
    case ZOOVIEW_MODE_PLACE_ANIMAL:
      detect_place_animal();
      break;
    case ZOOVIEW_MODE_REMOVE_ANIMAL:
      detect_remove_animal();
      break;
    case ZOOVIEW_MODE_PLACE_STAFF:
      detect_place_staff();
      break;
    case ZOOVIEW_MODE_DISMISS_STAFF:
      detect_dismiss_staff();
      break;
    case ZOOVIEW_MODE_ADD_TRAIN_TRACK:
      detect_train_track();
      break;
    case ZOOVIEW_MODE_LIGHT_TEST:
      detect_light_test();
      break;
    case ZOOVIEW_MODE_SHOW_NORMALS:
      detect_normals();
      break;
    case ZOOVIEW_MODE_SKY_TUNER:
      detect_sky_tuner();
      break;
    case ZOOVIEW_MODE_ADD_BOAT_TRACK:
      detect_add_boat_track();
      break;
    case ZOOVIEW_MODE_DELETE_BOAT_TRACK:
      detect_delete_boat_track();
      break;
    case ZOOVIEW_MODE_RETURN_FROM_SHOW:
      detect_return_from_show();
      break;
    case ZOOVIEW_MODE_PLACE_EXHIBIT:
      detect_place_exhibit();
      break;
    case ZOOVIEW_MODE_PICK_EXHIBIT:
      detect_pick_exhibit();
      break;
    case ZOOVIEW_MODE_REMOVE_BRIDGE:
      detect_remove_bridge();
      break;
    case ZOOVIEW_MODE_ADD_DECOR:
      detect_add_decor();
      break;
    case ZOOVIEW_MODE_DELETE_DECOR:
      detect_delete_decor();
      break;
    case ZOOVIEW_MODE_PLACE_ENTRANCE:
      detect_place_entrance();
      break;
    case ZOOVIEW_MODE_DELETE_ITEM:
      detect_delete_item();
      break;
    case ZOOVIEW_MODE_ZOO_RECT:
      detect_zoo_rect();
      break;
    case ZOOVIEW_MODE_CELL_AREA_FLAG:
      detect_cell_flag();
      break;
    case ZOOVIEW_MODE_SET_OCCUPANCY:
      detect_occupancy();
      break;
    case ZOOVIEW_MODE_CORNER_MARK:
      detect_corner_mark();
      break;
    case ZOOVIEW_MODE_CAGE_INFO:
      detect_cage_info();
      break;
    case ZOOVIEW_MODE_BUILD_WALL:
      // This mode has no pair of its own name and uses the general item placement; its draw case
      // does the same.
      detect_item_placement();
      break;
    case ZOOVIEW_MODE_SWAP_TERRAIN_TEXTURE:
      detect_swap_terrain_texture();
      break;
    default:
      break;
  }
  // From here on set_hint ignores text until the next handler runs.
  in_handler = 0;
}

// The drawing twin of run_input_handler. A new mode needs a case in both switches: with only the
// input case it would act without showing anything, with only this one it would show but not act.
void ZooView::run_draw_handler() {
  in_handler = 1;
  const std::uint8_t shape = terrain_editor.brush_shape;
  const std::int16_t size = terrain_editor.brush_size(), border = terrain_editor.border_width(mode);
  switch (mode) {
    case ZOOVIEW_MODE_SELECT:
      render_select();
      break;
    case ZOOVIEW_MODE_TERRAIN_RAISE_BLEND:
      render_terrain_brush(shape, size, border, 3);
      break;
    case ZOOVIEW_MODE_TERRAIN_RAISE_RING:
      render_terrain_brush(shape, size, border, 2);
      break;
    case ZOOVIEW_MODE_TERRAIN_DIG_WATER:
      render_terrain_brush(shape, size, border, 4);
      break;
    case ZOOVIEW_MODE_TERRAIN_LEVEL:
      render_terrain_level(shape, size);
      break;
    case ZOOVIEW_MODE_TERRAIN_SMOOTH:
      render_terrain_smooth(shape, size);
      break;
    case ZOOVIEW_MODE_TERRAIN_RAISE_TYPE:
      render_terrain_brush(shape, size, border, 1);
      break;
    case ZOOVIEW_MODE_TERRAIN_PAINT:
      render_terrain_paint(shape, size);
      break;
    case ZOOVIEW_MODE_BUILD_ROAD:
      render_build_road();
      break;
    case ZOOVIEW_MODE_PLACE_ITEM:
      render_place_item();
      break;
    case ZOOVIEW_MODE_REMOVE_ITEMS:
      render_remove_item();
      break;
    case ZOOVIEW_MODE_MOVE_OBJECT:
      render_move_object();
      break;
    case ZOOVIEW_MODE_ITEM_LINE:
      render_item_line();
      break;
    case ZOOVIEW_MODE_STAMP_VARIANTS:
      render_stamp_variant();
      break;
    case ZOOVIEW_MODE_PLACE_ANIMAL:
      render_place_animal();
      break;
    case ZOOVIEW_MODE_REMOVE_ANIMAL:
      render_remove_animal();
      break;
    case ZOOVIEW_MODE_PLACE_STAFF:
      render_place_staff();
      break;
    case ZOOVIEW_MODE_DISMISS_STAFF:
      render_dismiss_staff();
      break;
    case ZOOVIEW_MODE_ADD_TRAIN_TRACK:
      render_train_track();
      break;
    case ZOOVIEW_MODE_LIGHT_TEST:
      render_light_test();
      break;
    case ZOOVIEW_MODE_SHOW_NORMALS:
      render_normals();
      break;
    case ZOOVIEW_MODE_SKY_TUNER:
      render_sky_tuner();
      break;
    case ZOOVIEW_MODE_ADD_BOAT_TRACK:
      render_add_boat_track();
      break;
    case ZOOVIEW_MODE_DELETE_BOAT_TRACK:
      render_delete_boat_track();
      break;
    case ZOOVIEW_MODE_RETURN_FROM_SHOW:
      render_return_from_show();
      break;
    case ZOOVIEW_MODE_PLACE_EXHIBIT:
      render_place_exhibit();
      break;
    case ZOOVIEW_MODE_PICK_EXHIBIT:
      render_pick_exhibit();
      break;
    case ZOOVIEW_MODE_REMOVE_BRIDGE:
      render_remove_bridge();
      break;
    case ZOOVIEW_MODE_ADD_DECOR:
      render_add_decor();
      break;
    case ZOOVIEW_MODE_DELETE_DECOR:
      render_delete_decor();
      break;
    case ZOOVIEW_MODE_PLACE_ENTRANCE:
      render_place_entrance();
      break;
    case ZOOVIEW_MODE_DELETE_ITEM:
      render_delete_item();
      break;
    case ZOOVIEW_MODE_ZOO_RECT:
      render_zoo_rect();
      break;
    case ZOOVIEW_MODE_CELL_AREA_FLAG:
      render_cell_flag();
      break;
    case ZOOVIEW_MODE_SET_OCCUPANCY:
      render_occupancy();
      break;
    case ZOOVIEW_MODE_CORNER_MARK:
      render_corner_mark();
      break;
    case ZOOVIEW_MODE_CAGE_INFO:
      render_cage_info();
      break;
    case ZOOVIEW_MODE_BUILD_WALL:
      // Matches detect_item_placement in the input switch; the two must be changed together.
      render_item_placement();
      break;
    case ZOOVIEW_MODE_SWAP_TERRAIN_TEXTURE:
      render_swap_terrain_texture();
      break;
    default:
      break;
  }
  in_handler = 0;
}
