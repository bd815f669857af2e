// Mode 11: moving a placed item or a unit. A click picks the object up (it
// turns see-through and a preview follows the mouse), a second click puts it
// down at the new cell and facing; a right click drops it where it was.
#include <algorithm>
#include <memory>

#include "engine/app/input.h"
#include "engine/model/actor.h"
#include "engine/model/plane.h"
#include "engine/render/view3d.h"
#include "game/animals/species/unit_koala.h"
#include "game/animals/unit_animal.h"
#include "game/objects/game_object.h"
#include "game/objects/item.h"
#include "game/objects/item_res.h"
#include "game/objects/item_train_station.h"
#include "game/objects/item_train_track.h"
#include "game/people/unit_human.h"
#include "game/screens/screens.h"
#include "game/units/unit.h"
#include "game/view/item_edit_command.h"
#include "game/view/item_move_command.h"
#include "game/view/unit_move_command.h"
#include "game/view/zoo_edit_menu.h"
#include "game/view/zoo_view.h"
#include "game/zoo/animal_happiness_watch.h"
#include "game/zoo/zoo.h"
#include "platform/input/key_codes.h"

namespace {

constexpr std::int16_t CLASS_TRAIN = 21, KIND_TRAIN_TRACK = 89, KIND_BOAT_RIDE = 91, KIND_BRIDGE = 92;
constexpr std::int32_t KEY_APOSTROPHE = 39;
constexpr std::int32_t PREVIEW_PERSON = 14, PREVIEW_ANIMAL = 15;
// Milliseconds the left button must stay down before a press counts as a turning drag; a quicker
// click leaves the facing as it was.
constexpr std::uint32_t DRAG_TURN_MS = 201;
constexpr Color WHITE{255, 255, 255, 255};
constexpr std::uint8_t SEE_THROUGH_ALPHA = 128;
constexpr int BOAT_GRID = 8;
constexpr float LOWEST_KIND31 = -16.0f;
constexpr std::int16_t KIND_31 = 31;

bool mouse_over(const Panel& panel) {
  return panel.is_open() && input.mouse_in_rect(panel.x1, panel.y1, panel.x2, panel.y2);
}

bool left_click() { return input.clicked(1) != 0; }

// Free building lifts the per-type restriction; otherwise the type must carry the player-adjust
// flag. Tested both at pick-up and at put-down.
bool player_may_adjust(const ItemType& type) {
  return zoo_edit_menu.free_building || (type.flags & ITEM_TYPE_PLAYER_ADJUST);
}

// Half see-through over the mesh's own colour (white without a mesh).
void make_see_through(Actor* actor) {
  if (!actor) return;
  Color c = actor->plane ? actor->plane->get_color() : WHITE;
  c.a = SEE_THROUGH_ALPHA;
  actor->set_translucent(true);
  actor->set_color(c);
}

// Kind 0 takes any item, 1 any item but train track, 4 train track alone. Kinds 2 and 3 fall
// through to false, so they refuse every item.
bool move_kind_takes_item(std::uint8_t move_kind, const ItemType& type) {
  if (move_kind == 0) return true;
  if (move_kind == 1) return type.kind != KIND_TRAIN_TRACK;
  return move_kind == 4 && type.kind == KIND_TRAIN_TRACK;
}

// The unit side of the same filter: 0 takes any unit, 2 animals, 3 staff. Kinds 1 and 4 refuse
// units.
bool move_kind_takes_unit(std::uint8_t move_kind, Unit& unit) {
  if (move_kind == 0) return true;
  if (move_kind == 2) return unit.as_animal() != nullptr;
  return move_kind == 3 && unit.as_staff() != nullptr;
}

// Facing 0, 2, 4 or 6 from the drag between the press cell and the mouse cell; unchanged on the diagonals.
std::int8_t facing_of_drag(int dx, int dy, std::int8_t facing) {
  // The signs of the sum and difference cut the plane along its two diagonals into four quarters.
  // A drag of dx 3, dy 1 gives sum 4 and diff -2, so facing 0; dx -1, dy -3 gives -4 and -2, so
  // facing 6. On a diagonal, or with no drag at all, one of them is zero and the old facing stays.
  const int sum = dx + dy, diff = dy - dx;
  if (sum > 0 && diff < 0) return 0;
  if (sum > 0 && diff > 0) return 2;
  if (sum < 0 && diff > 0) return 4;
  if (sum < 0 && diff < 0) return 6;
  return facing;
}

// The station whose track path runs through the train item; null when none.
ItemTrainStation* station_through(Item& item) {
  if (ItemTrainStation* station = item.as_train_station()) return station;
  ItemTrainTrack* piece = item.as_train_track();
  return piece ? ItemTrainStation::station_of(*piece) : nullptr;
}

}  // namespace

// Runs as a two-state machine on the carried ids: with both at zero it looks for something to pick
// up, otherwise it turns, moves and puts down what is carried. The target lives in the move_
// fields between calls.
void ZooView::detect_move_object() {
  Zoo* zoo = current_zoo();
  if (!zoo || mouse_over(add_item_visitor_panel)) return;
  drop_lost_carried_object();
  // Returning right after the pick-up keeps the click that lifted the object from also putting it
  // down in the same pass.
  if (move_item_id == 0 && move_unit_id == 0) {
    pick_up_object(*zoo);
    return;
  }
  // Without the hand-over flag the mode stays on with empty hands, and a further right click then
  // leaves it through pick_up_object. The flag is read after clear_selection, so that call must
  // leave it alone.
  if (input.clicked(2)) {
    clear_selection();
    if (move_back_to_select) set_mode(ZOOVIEW_MODE_SELECT, true);
    return;
  }
  // The rectangle spans the full 16-bit range, so the press may start anywhere. The facing changes
  // only if both the press point and the mouse lie on a cell.
  if (input.held_in_for(-32768, -32768, 32767, 32767, 1, DRAG_TURN_MS)) {
    std::int16_t mx = 0, my = 0, px = 0, py = 0;
    if (mouse_to_cell(static_cast<std::int16_t>(input.mouse_x), static_cast<std::int16_t>(input.mouse_y), mx, my, true,
                      nullptr) &&
        mouse_to_cell(static_cast<std::int16_t>(input.press_x(1)), static_cast<std::int16_t>(input.press_y(1)), px, py,
                      true, nullptr))
      move_facing = facing_of_drag(mx - px, my - py, move_facing);
  }
  // While the left button is down the target is not moved to the mouse, so a drag can turn the
  // object without shifting its cell. With the button up and nothing under the mouse, this pass
  // ends with no put-down.
  if (!input.button_held(1) && !follow_mouse_with_carried()) return;
  if (Unit* unit = carried_unit()) {
    put_down_unit(*zoo, *unit);
  } else if (Item* item = carried_item()) {
    put_down_item(*zoo, *item);
  }
}

// A carried unit that died or whose id went to another unit, or a carried
// item demolished meanwhile, is dropped before anything else.
void ZooView::drop_lost_carried_object() {
  if ((move_unit_id != 0 && !carried_unit()) || (move_item_id != 0 && !carried_item())) clear_selection();
}

void ZooView::pick_up_object(Zoo& zoo) {
  if (input.clicked(2)) {
    set_mode(ZOOVIEW_MODE_SELECT, true);
    reopen_applicant_list();
    // Moving animals started from the adoption screen returns to its catalogue.
    if (adopt_animal_panel.is_open()) adopt_animal_panel.confirm.show();
    return;
  }
  // An item under the mouse is dealt with first and ends the search: if it is refused, no unit is
  // tried.
  const ObjectPick hit = pick_object(static_cast<std::int16_t>(input.mouse_x), static_cast<std::int16_t>(input.mouse_y));
  if (hit.item) {
    Item& item = *hit.item;
    const ItemType& type = item.item_type();
    if (!move_kind_takes_item(move_kind, type) || !player_may_adjust(type)) return;
    // No target exists yet, so facing and cell go in as -1; put_down_item asks again with the real
    // ones.
    if (!zoo.can_move_item(item, -1, -1, -1) || !left_click()) return;
    // Clearing ends any earlier carry, so it has to come before the move_ fields are filled.
    clear_selection();
    move_item_id = item.item_id;
    move_item_stamp = item.placed_time;
    move_x = item.x1;
    move_y = item.z1;
    move_facing = static_cast<std::int8_t>(item.direction);
    move_height = item.height;
    move_height_offset = item.height_offset;
    if (type.kind != KIND_BRIDGE) {
      make_see_through(item.actor);
    }
    // Without this holder there is no preview, but the item is carried all the same because its id
    // is already set.
    if (holders[MARKER_1])
      if (Actor* preview = create_preview_actor(item.item_type().preview_model(), Actor::KIND_PREVIEW,
                                                holders[MARKER_1].get(), holders[MARKER_1].get()))
        item.apply_face(preview);
    if (type.item_class == CLASS_TRAIN) zoo.invalidate_track_plane();
    return;
  }
  if (!hit.unit) return;
  Unit& unit = *hit.unit;
  // 0xFF and -1 stand in for the facing and cell not chosen yet. The click is tested last, once
  // the unit is known to be movable.
  if (!move_kind_takes_unit(move_kind, unit) || !zoo.can_move_unit(unit, 0xFF, -1, -1) || !left_click()) return;
  clear_selection();
  move_unit_id = static_cast<std::uint32_t>(unit.id);
  // The serial goes with the id, since an id can pass to another unit while this one is being
  // carried.
  move_unit_stamp = static_cast<std::uint32_t>(unit.serial);
  move_x = unit.tile_x;
  move_y = unit.tile_z;
  move_facing = static_cast<std::int8_t>(unit.direction());
  move_height = unit.y;
  make_see_through(unit.actor);
  Model* model = unit.actor ? unit.actor->model : nullptr;
  // Leaving here skips just the preview; the unit is already being carried.
  if (!holders[MARKER_2] || !model) return;
  UnitAnimal* animal = unit.as_animal();
  Actor* preview = create_preview_actor(model, animal ? PREVIEW_ANIMAL : PREVIEW_PERSON, holders[MARKER_2].get(),
                                        holders[MARKER_2].get());
  if (!preview) return;
  if (animal && preview->plane) animal->apply_skin(*preview->plane);
  if (UnitHuman* person = unit.as_human()) person->apply_skin(*preview);
}

// The target follows the mouse while the button is up; false when nothing is under the mouse.
bool ZooView::follow_mouse_with_carried() {
  Zoo* zoo = current_zoo();
  if (!zoo) return false;
  std::int16_t cx = 0, cy = 0;
  const auto sx = static_cast<std::int16_t>(input.mouse_x), sy = static_cast<std::int16_t>(input.mouse_y);
  // Off the cells, the mouse is projected on the plane at height 0 and divided by 32 to get a
  // cell: 100 gives 3. The cast cuts toward zero and nothing is clamped, so the later can_move
  // checks have to judge the result.
  if (!mouse_to_cell(sx, sy, cx, cy, true, nullptr)) {
    float wx = 0.0f, wy = 0.0f;
    if (!pick_ground_plane(sx, sy, wx, wy, 0.0f)) return false;
    move_x = static_cast<std::int16_t>(wx / 32);
    move_y = static_cast<std::int16_t>(wy / 32);
    move_height = 0.0f;
    return true;
  }
  move_x = cx;
  move_y = cy;
  if (carried_unit()) {
    move_height = zoo->corner(cx, cy)->z;
    return true;
  }
  Item* item = carried_item();
  if (!item) return true;
  const ItemType& type = item->item_type();
  // These two kinds ignore the terrain and sit at height 0.
  if (type.kind == KIND_BOAT_RIDE || type.kind == KIND_BRIDGE) {
    move_height = 0.0f;
    return true;
  }
  // The footprint depends on the facing and is cut at the zoo's last cell. A width of 3 at cx 10
  // reaches x2 12, but in a zoo 12 wide it stops at 11. The height is then averaged over that
  // area.
  const int x2 = std::min(cx + type.width_for(move_facing) - 1, zoo->width - 1);
  const int y2 = std::min(cy + type.depth_for(move_facing) - 1, zoo->height - 1);
  move_height = zoo->average_corner_z(cx, cy, x2, y2);
  if (type.kind == KIND_31) move_height = std::max(move_height, LOWEST_KIND31);
  return true;
}

void ZooView::put_down_unit(Zoo& zoo, Unit& unit) {
  // The mask keeps the facing within 0 to 7. If the target is refused the unit stays carried, and
  // the next pass tries again.
  const auto facing = static_cast<std::uint8_t>(move_facing & 7);
  if (!zoo.can_move_unit(unit, facing, move_x, move_y) || !left_click()) return;
  // Built before anything changes and alive until the function returns, so it spans the whole
  // move.
  AnimalHappinessWatch watch(zoo);
  // A koala gives up its tree and use points before it is moved, so it doesn't arrive still tied
  // to the old tree.
  if (UnitKoala* koala = unit.as_koala()) {
    koala->tree_id = 0;
    koala->on_tree = 0;
    unit.release_use_points();
  }
  // The command is built from the unit while it still stands at its old cell, so this must stay
  // ahead of move_unit.
  set_undo_command(new UnitMoveCommand(unit), unit.as_animal() ? UNDO_TAG_MOVE_ANIMAL : UNDO_TAG_MOVE_PERSON);
  zoo.move_unit(unit, facing, move_x, move_y, true);
  finish_move();
}

// Where the carried item would go this frame: boat rides and bridges on their
// grid, fence doors into the fence under the mouse, track pieces up and down,
// the apostrophe key turning it.
void ZooView::adjust_carried_item(Item& item) {
  const ItemType& type = item.item_type();
  if (type.kind == KIND_BOAT_RIDE || (type.kind == KIND_BRIDGE && !input.button_held(1))) {
    // Integer division drops the remainder, so cell 13 becomes 8 and cell 16 stays 16.
    move_x = static_cast<std::int16_t>(move_x / BOAT_GRID * BOAT_GRID);
    move_y = static_cast<std::int16_t>(move_y / BOAT_GRID * BOAT_GRID);
    move_height = 0.0f;
  }
  const auto sx = static_cast<std::int16_t>(input.mouse_x), sy = static_cast<std::int16_t>(input.mouse_y);
  // A dock found near the snapped cell replaces both cell and facing. This is skipped while the
  // button is down, so the facing chosen by dragging is not overwritten. Copies go in, so a failed
  // search changes nothing.
  if (type.kind == KIND_BRIDGE && !input.button_held(1)) {
    std::int8_t facing = move_facing;
    std::int16_t x = move_x, y = move_y;
    if (find_dock_place(move_x, move_y, x, y, facing, sx, sy)) {
      move_x = x;
      move_y = y;
      move_facing = facing;
    }
  }
  if (type.kind == ITEM_KIND_FENCE_DOOR)
    if (Item* fence = find_matching_item_under_mouse(item.type, sx, sy)) {
      // The door is pulled to the nearest cell of the fence and takes its height and facing.
      // std::clamp needs x1 <= x2 and z1 <= z2.
      move_x = std::clamp(move_x, fence->x1, fence->x2);
      move_y = std::clamp(move_y, fence->z1, fence->z2);
      move_height = fence->height;
      move_facing = static_cast<std::int8_t>(fence->direction);
    }
  if (type.kind == KIND_TRAIN_TRACK && input.current.kind == EVENT_KEY_PRESS) {
    const TrainTrackSettings& s = train_track_settings;
    if (input.current.key == platform::KEY_PRIOR) {
      // A step past the limit is refused whole, not cut to fit: with offset 4, step 2 and maximum
      // 5, the offset stays 4. Roller coaster track ignores both limits.
      const float raised = move_height_offset + s.step_extra_z;
      if (s.roller_coaster || raised <= s.max_extra_z) move_height_offset = raised;
    } else if (input.current.key == platform::KEY_NEXT) {
      const float lowered = move_height_offset - s.step_extra_z;
      if (s.roller_coaster || lowered >= s.min_extra_z) move_height_offset = lowered;
    }
  }
  // Turns in steps of 2 and wraps: 4 becomes 6, and 6 becomes 0.
  if (input.key_pressed(KEY_APOSTROPHE)) move_facing = static_cast<std::int8_t>(move_facing + 2 > 6 ? 0 : move_facing + 2);
}

void ZooView::put_down_item(Zoo& zoo, Item& item) {
  // Has to run before the checks, because it can still change the cell and facing they test.
  adjust_carried_item(item);
  const ItemType& type = item.item_type();
  if (!player_may_adjust(type) || !zoo.can_move_item(item, move_facing, move_x, move_y) || !left_click()) return;
  AnimalHappinessWatch watch(zoo);
  // Taken before any branch alters the item. Height plays no part in it.
  const bool unchanged = move_facing == item.direction && move_x == item.x1 && move_y == item.z1;
  if (type.kind == ITEM_KIND_FENCE_DOOR) {
    auto* command = new ItemEditCommand(zoo);
    // The command is registered first and then filled through the same pointer, so
    // set_undo_command must keep it alive.
    set_undo_command(command, UNDO_TAG_MOVE_ITEM);
    zoo.relocate_item(item, move_facing, move_x, move_y, command);
    zoo.invalidate_fence_plane();
  } else if ((type.kind == KIND_BRIDGE || type.kind == KIND_BOAT_RIDE) && unchanged) {
    // Back at its own cell and facing, a bridge or boat ride is not demolished and rebuilt, and no
    // undo command is set.
    item.remove_from_scene(false);
  } else if (type.kind == KIND_BRIDGE) {
    // Copied because the item is demolished before its type is needed again. A refusal on the next
    // line comes before any change, so the bridge stays carried.
    const std::int16_t type_index = item.type;
    if (!zoo.can_place_in_area(type_index, move_facing, move_x, move_y, false, nullptr)) return;
    auto* command = new ItemEditCommand(zoo);
    set_undo_command(command, UNDO_TAG_MOVE_ITEM);
    zoo.demolish_item(item, command, false);
    zoo.place_bridge(type_index, move_facing, move_x, move_y, command, false);
  } else if (type.kind == KIND_BOAT_RIDE) {
    if (!rebuild_boat_ride(zoo, item)) return;
  } else {
    set_undo_command(new ItemMoveCommand(item), UNDO_TAG_MOVE_ITEM);
    zoo.move_item(item, move_facing, move_x, move_y, true);
    item.set_height_offset(move_height_offset);
    if (type.item_class == CLASS_TRAIN) {
      // The path is rebuilt after the move and the height change, so it sees the piece where it
      // now lies.
      if (ItemTrainStation* station = station_through(item)) station->build_track_path();
      zoo.invalidate_track_plane();
    }
  }
  finish_move();
}

// A boat ride moves by being removed and made again where it goes; the
// panels showing it follow the new item. False when the new place refuses it.
bool ZooView::rebuild_boat_ride(Zoo& zoo, Item& ride) {
  // Type and id are copied while the ride still exists; both are needed after it is demolished.
  const std::int16_t type_index = ride.type;
  const std::int32_t old_id = ride.item_id;
  if (!zoo.can_place_in_area(type_index, move_facing, move_x, move_y, false, &ride)) return false;
  auto* command = new ItemEditCommand(zoo);
  set_undo_command(command, UNDO_TAG_MOVE_ITEM);
  zoo.demolish_item(ride, command, false);
  Item* added = zoo.add_item(type_index, move_facing, move_x, move_y, false, true);
  // Still counts as done: the old ride is already gone, so nothing is left to carry.
  if (!added) return true;
  // Removal and new ride share one command, so they belong to a single undo step.
  command->add_placed_item(*added);
  // The new ride has its own id, so a panel still holding the old one would point at an item that
  // is gone.
  if (item_detail_panel.is_open() && item_detail_panel.shown_item == old_id) {
    item_detail_panel.shown_item = added->item_id;
    item_detail_panel.rebuild_preview();
  }
  if (touring_facility_panel.is_open() && touring_facility_panel.shown_item == old_id)
    touring_facility_panel.shown_item = added->item_id;
  return true;
}

// The move is done: the previews go, the object takes its own look again,
// and a hand-over from the select mode goes back there.
void ZooView::finish_move() {
  clear_selection();
  if (move_back_to_select) set_mode(ZOOVIEW_MODE_SELECT, true);
}
