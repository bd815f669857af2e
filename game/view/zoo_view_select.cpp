// Mode 0, the resting mode: a double click opens the clicked object's panel,
// the Delete key removes what an open panel shows, Shift with a click removes
// the clicked object and Ctrl with a click hands it to the move mode. Holding
// Shift or Ctrl alone shows why the object under the mouse may not go.
#include <cstdlib>

#include "engine/app/input.h"
#include "engine/app/key_names.h"
#include "engine/render/view3d.h"
#include "game/animals/unit_animal.h"
#include "game/data/advice_res.h"
#include "game/data/thought_bubble.h"
#include "game/flow/game.h"
#include "game/flow/tutorial_state.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/objects/item_train_station.h"
#include "game/objects/item_train_track.h"
#include "game/screens/screens.h"
#include "game/people/unit_staff.h"
#include "game/people/unit_visitor.h"
#include "game/units/unit.h"
#include "game/units/unit_array.h"
#include "game/view/zoo_view_unit_panels.h"
#include "game/view/zoo_edit_menu.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"
#include "platform/input/key_codes.h"

namespace {

constexpr std::int16_t CLASS_MANAGEMENT = 12, CLASS_TOURING_A = 21, CLASS_ANIMAL_SHOW = 22, CLASS_TOURING_B = 23,
                       CLASS_SHOP = 31;
constexpr std::int16_t KIND_EXHIBIT_MARKER = 51, KIND_TRAIN_STATION = 88, KIND_TRAIN_TRACK = 89,
                       KIND_ANIMAL_THEATRE = 90, KIND_BOAT_RIDE = 91, KIND_EDUCATION_CENTRE = 122;
// Bubble types whose double click opens nothing.
constexpr std::uint8_t BUBBLE_IGNORED_A = 11, BUBBLE_IGNORED_B = 17;

bool tutorial_is(std::uint8_t n) { return tutorial_state.running_tutorial() == n; }

// The screens during which the zoo under them takes no clicks.
bool select_screen_open() {
  return main_menu.is_open() || demo_screen.is_open() || free_game_panel.is_open() ||
         character_creation_panel.is_open() || scenario_panel.is_open() || ending_screen.is_open();
}

// Tests the event being handled, not whether the key is down.
bool delete_key_pressed() { return input.current.kind == EVENT_KEY_PRESS && input.current.key == platform::KEY_DELETE; }

// A left click (a release within 200 ms of one press) inside the view.
bool left_click_in(const View3D* view) {
  return view && input.clicked_in(view->x0, view->y0, view->x1, view->y1, 1) != 0;
}

// Free building overrides the type's own flag, here and in player_may_adjust.
bool player_may_delete(const ItemType& type) {
  return zoo_edit_menu.free_building || (type.flags & ITEM_TYPE_PLAYER_DELETE);
}
bool player_may_adjust(const ItemType& type) {
  return zoo_edit_menu.free_building || (type.flags & ITEM_TYPE_PLAYER_ADJUST);
}
// A fence door is not among these kinds, so a fence-plane hit that finds a door removes nothing.
bool is_fence_kind(std::int16_t kind) { return kind == ITEM_KIND_FENCE || kind == ITEM_KIND_FENCE_POST; }

// The panel of the item's own facility is open: it must stay until that closes.
bool own_facility_panel_open(const ItemType& type) {
  // These tests ask only whether such a panel is open, not whose facility it shows. Callers
  // therefore use them, and the class version below, just for the item that the detail panel is
  // showing.
  if (type.item_class == CLASS_SHOP && goods_panel.is_open()) return true;
  if ((type.kind == KIND_TRAIN_STATION || type.kind == KIND_BOAT_RIDE) && touring_facility_panel.is_open())
    return true;
  if (type.kind == KIND_ANIMAL_THEATRE && animal_show_panel.is_open()) return true;
  return type.kind == KIND_EDUCATION_CENTRE && edu_center_panel.is_open();
}

// The same test for a Shift-click, which goes by class.
bool facility_panel_of_class_open(const ItemType& type) {
  if ((type.item_class == CLASS_TOURING_A || type.item_class == CLASS_TOURING_B) && touring_facility_panel.is_open())
    return true;
  if (type.item_class == CLASS_ANIMAL_SHOW && animal_show_panel.is_open()) return true;
  return type.item_class == CLASS_SHOP && goods_panel.is_open();
}

void show_item_detail(std::int32_t item_id) { item_detail_panel.open(item_id); }

void open_report_management() {
  // The tab and page are set before anything is shown, so a closed report panel is opened with
  // them already chosen. An open one only needs its management page shown.
  report_panel.current_tab = ReportPanel::TAB_MANAGEMENT;
  report_management_panel.page = 0;
  if (report_panel.is_open())
    report_management_panel.show();
  else
    report_panel.show();
}

// The special cases come first because they skip the flag tests at the end: the management class
// leads to the report, and train track to its station.
void open_item_panel(Item& item) {
  const ItemType& type = item.item_type();
  if (type.item_class == CLASS_MANAGEMENT) return open_report_management();
  if (type.kind == KIND_TRAIN_TRACK) {
    ItemTrainTrack* piece = item.as_train_track();
    // A piece of track that belongs to no station opens nothing.
    if (ItemTrainStation* station = piece ? ItemTrainStation::station_of(*piece) : nullptr)
      show_item_detail(station->item_id);
    return;
  }
  if (type.kind == KIND_EXHIBIT_MARKER) return show_item_detail(item.item_id);
  // Other items need all three: not a fence, a kind marked for the list, and a type that shows an
  // interface.
  const bool facility = (item_res.kind_info(type.kind).flags & ITEM_KIND_LIST) != 0;
  if (type.item_class != ITEM_CLASS_FENCE && facility && (type.flags & ITEM_TYPE_INTERFACE_SHOW))
    show_item_detail(item.item_id);
}

// Tutorials 3 and 5 let through the objects their steps are about.
bool tutorial_lets_item_through(const ItemType& type) {
  if (tutorial_is(3) && type.kind == KIND_EXHIBIT_MARKER) return true;
  if (!tutorial_is(5)) return false;
  const std::int8_t step = tutorial_state.step();
  return (step == 11 && type.kind == KIND_TRAIN_STATION) || (step == 15 && type.kind == KIND_BOAT_RIDE) ||
         (step == 20 && type.kind == KIND_ANIMAL_THEATRE);
}

// allowed is a reference into detect_select. Raising it for a tutorial's object opens the panel
// and also lets the Delete, Shift and Ctrl handling run for the rest of that call.
void double_click_item(Item& item, bool& allowed) {
  if (game.scenario_number == 1 || tutorial_is(1) || tutorial_is(4)) return;
  if (tutorial_lets_item_through(item.item_type())) allowed = true;
  if (allowed) open_item_panel(item);
}

void double_click_unit(Unit& unit, bool& allowed) {
  if (tutorial_is(1) || tutorial_is(4)) return;
  // In step 19 of tutorial 5 only a bear gets through; any other unit is still refused.
  if (tutorial_is(5) && tutorial_state.step() == 19 && unit.as_bear()) allowed = true;
  if (!allowed) return;
  if (UnitAnimal* animal = unit.as_animal()) {
    open_animal_panel(*animal, true);
  } else if (UnitStaff* staff = unit.as_staff()) {
    open_staff_panel(*staff);
  } else if (UnitVisitor* visitor = unit.as_visitor()) {
    open_visitor_panel(*visitor);
  }
}

// Opens the panel of the unit that had the thought, then the consult window on that very advice.
// The advice's target picks the panel, and a unit of another sort than the target opens nothing.
void double_click_bubble(const ThoughtBubble& bubble) {
  // Advice numbers run from 1 to count() inclusive, so this must come before the record is
  // fetched.
  if (bubble.advice < 1 || bubble.advice > advice_res.count()) return;
  const AdviceRecord& advice = advice_res.record(bubble.advice);
  if (advice.bubble == BUBBLE_IGNORED_A || advice.bubble == BUBBLE_IGNORED_B) return;
  // The bubble holds only an id, which may not lead to a unit.
  Unit* unit = unit_array.get(bubble.unit);
  if (!unit) return;
  if (advice.target == AdviceRes::ANIMAL) {
    UnitAnimal* animal = unit->as_animal();
    // An animal that is inside an item gets no panel from its bubble.
    if (!animal || animal->inside_item != 0) return;
    open_animal_panel(*animal, false);
    animal_panel.consult_window.show(animal->id, bubble.advice);
  } else if (advice.target == AdviceRes::VISITOR) {
    if (UnitVisitor* visitor = unit->as_visitor()) {
      open_visitor_panel(*visitor);
      visitor_panel.consult_window.show(visitor->id, bubble.advice);
    }
  } else if (advice.target == AdviceRes::STAFF) {
    if (UnitStaff* staff = unit->as_staff()) {
      open_staff_panel(*staff);
      staff_panel.consult_window.show(staff->id, bubble.advice);
    }
  }
}

}  // namespace

// Double clicks are handled first because they can change allowed, which then decides whether the
// removing and moving keys work at all.
void ZooView::detect_select() {
  if (select_screen_open()) return;
  // Nothing switches the group command facility on; its flag leaves the mode idle.
  if (view_options & GROUP_FLAG) return;
  const std::uint8_t tutorial = tutorial_state.running_tutorial();
  // Tutorials 2, 3 and 5 begin locked, and single steps open them. Tutorials 1 and 4 stay allowed
  // here but are refused case by case: in tutorial 4 a double click opens nothing, yet a
  // Shift-click can still remove an item.
  bool allowed = tutorial != 2 && tutorial != 3 && tutorial != 5;
  const bool ctrl = (input.modifiers & MOD_CTRL) != 0, shift = (input.modifiers & MOD_SHIFT) != 0,
             alt = (input.modifiers & MOD_ALT) != 0;

  // Without a view the rectangle runs from 0 to -1 and holds no point, so no double click is
  // found.
  if (input.double_clicked_in(view ? view->x0 : 0, view ? view->y0 : 0, view ? view->x1 : -1, view ? view->y1 : -1,
                              1) &&
      !alt) {
    // The press point is used, so the object clicked counts even if the mouse has drifted since.
    const ObjectPick hit = pick_object(static_cast<std::int16_t>(input.press_x(1)),
                                       static_cast<std::int16_t>(input.press_y(1)));
    if (hit.item) {
      double_click_item(*hit.item, allowed);
    } else if (hit.unit) {
      // The tutorial and allowed tests stand here because double_click_bubble makes none of its
      // own, and a bubble cannot raise allowed as items and units can.
      double_click_unit(*hit.unit, allowed);
    } else if (hit.bubble && tutorial != 1 && tutorial != 4 && allowed) {
      double_click_bubble(*hit.bubble);
    }
  }
  // Scenario 1 stops only here, so a double click on a unit or a bubble still opens its panel,
  // while removing and moving are off.
  if (!allowed || game.scenario_number == 1) return;

  select_delete_on_item_panel();
  select_delete_on_unit_panels();
  // Shift and Ctrl work only alone; held together they do nothing.
  if (shift && !ctrl && !alt) {
    // The hover check runs in every call with the key held, before the click is looked at.
    select_shift_hover();
    if (left_click_in(view)) select_shift_click();
  }
  if (ctrl && !shift && !alt) {
    select_ctrl_hover();
    if (left_click_in(view)) select_ctrl_click();
  }
}

void ZooView::select_delete_on_item_panel() {
  if (!item_detail_panel.is_open()) return;
  Item* item = item_detail_panel.shown_item > 0 ? item_array.get(item_detail_panel.shown_item) : nullptr;
  // The item's own zoo is used, not the one on show.
  Zoo* zoo = item ? item->zoo() : nullptr;
  if (!zoo) return;
  // Refusals are not kept: the Delete key gives no message.
  const std::uint8_t saved = in_handler;
  in_handler = 0;
  const ItemType& type = item->item_type();
  // Worked out on every call while the panel is open, before the key is tested.
  const bool may_go = player_may_delete(type) && zoo->can_remove_item(*item, false) && !own_facility_panel_open(type);
  if (may_go && delete_key_pressed()) {
    remove_item_by_player(*zoo, *item, true);
    item_detail_panel.hide();
  }
  // Puts back the value set aside above. A return added between the two would leave in_handler at
  // 0.
  in_handler = saved;
}

// The two panels are tested separately, so with both open one key press asks about the animal and
// the staff member.
void ZooView::select_delete_on_unit_panels() {
  if (!delete_key_pressed()) return;
  if (animal_panel.is_open() && animal_panel.view == ANIMAL_VIEW)
    if (UnitAnimal* animal = animal_panel.shown_animal()) ask_unit_removal(*animal);
  if (staff_panel.is_open() && staff_panel.view == StaffPanel::PERSON_VIEW)
    if (Unit* unit = unit_array.get(staff_panel.shown_id); unit && unit->as_staff()) ask_unit_removal(*unit);
}

// The results of can_remove_item are dropped on purpose: it is called only for the refusal it
// leaves as the hint.
void ZooView::select_shift_hover() {
  Zoo* zoo = current_zoo();
  if (!zoo) return;
  const ObjectPick hit = pick_object(static_cast<std::int16_t>(input.mouse_x), static_cast<std::int16_t>(input.mouse_y));
  if (hit.item) {
    zoo->can_remove_item(*hit.item, false);
  } else if (hit.fence_plane) {
    // The fence plane gives a point, and dividing by the 32-unit cell size finds its cell: x = 95
    // gives 2.97 and cell 2.
    Item* fence = structure_at_cell(*zoo, static_cast<int>(hit.point.x / 32), static_cast<int>(hit.point.y / 32));
    if (fence && is_fence_kind(fence->item_type().kind)) zoo->can_remove_item(*fence, false);
  }
}

// Makes the same checks as the hover, but at the press point, and adds the player's permission for
// picked items. Items and fences go at once, while units are passed to ask_unit_removal.
void ZooView::select_shift_click() {
  Zoo* zoo = current_zoo();
  if (!zoo) return;
  const ObjectPick hit =
      pick_object(static_cast<std::int16_t>(input.press_x(1)), static_cast<std::int16_t>(input.press_y(1)));
  if (hit.item) {
    Item& item = *hit.item;
    const ItemType& type = item.item_type();
    const bool shown = item_detail_panel.is_open() && item_detail_panel.shown_item == item.item_id;
    // While the facility's own panel is open the detail panel must stay, so the click does
    // nothing.
    if (shown && facility_panel_of_class_open(type)) return;
    if (!player_may_delete(type) || !zoo->can_remove_item(item, false)) return;
    // Closed before the removal, so the panel is not left open on an item that is gone.
    if (shown) item_detail_panel.hide();
    // The last argument is false for fences, as in the fence-plane branch below and in the remove
    // mode.
    remove_item_by_player(*zoo, item, type.item_class != ITEM_CLASS_FENCE);
    zoo->invalidate_fence_plane();
    return;
  }
  if (hit.fence_plane) {
    // Tutorial 4 blocks fences hit through the plane, and units further down, but not items picked
    // directly.
    if (tutorial_is(4)) return;
    Item* fence = structure_at_cell(*zoo, static_cast<int>(hit.point.x / 32), static_cast<int>(hit.point.y / 32));
    if (fence && is_fence_kind(fence->item_type().kind) && zoo->can_remove_item(*fence, false)) {
      remove_item_by_player(*zoo, *fence, false);
      zoo->invalidate_fence_plane();
    }
    return;
  }
  if (!hit.unit || tutorial_is(4)) return;
  ask_unit_removal(*hit.unit);
  hint[0] = '\0';
}

// Makes the same move checks as select_ctrl_click, with the same arguments, so the hint names the
// refusal a click would meet.
void ZooView::select_ctrl_hover() {
  Zoo* zoo = current_zoo();
  if (!zoo) return;
  const ObjectPick hit = pick_object(static_cast<std::int16_t>(input.mouse_x), static_cast<std::int16_t>(input.mouse_y));
  if (hit.item) {
    zoo->can_move_item(*hit.item, -1, -1, -1);
  } else if (hit.unit) {
    zoo->can_move_unit(*hit.unit, 0xFF, -1, -1);
  }
}

void ZooView::select_ctrl_click() {
  Zoo* zoo = current_zoo();
  if (!zoo) return;
  const ObjectPick hit =
      pick_object(static_cast<std::int16_t>(input.press_x(1)), static_cast<std::int16_t>(input.press_y(1)));
  if (hit.item) {
    const ItemType& type = hit.item->item_type();
    if (!player_may_adjust(type)) return;
    // Of the fence class only doors can be picked up; other pieces have to be removed and placed
    // again.
    if (type.item_class == ITEM_CLASS_FENCE && type.kind != ITEM_KIND_FENCE_DOOR) return;
    if (!zoo->can_move_item(*hit.item, -1, -1, -1)) return;
    set_mode(ZOOVIEW_MODE_MOVE_OBJECT, true);
    // Train track gets a move kind of its own; other items share 1, animals have 2 and staff 3.
    move_kind = type.kind == KIND_TRAIN_TRACK ? 4 : 1;
  } else if (hit.unit && !tutorial_is(4)) {
    if (!zoo->can_move_unit(*hit.unit, 0xFF, -1, -1)) return;
    set_mode(ZOOVIEW_MODE_MOVE_OBJECT, true);
    if (hit.unit->as_animal()) move_kind = 2;
    else if (hit.unit->as_staff()) move_kind = 3;
  } else {
    return;
  }
  // Reached only after a successful switch to the move mode. The mode and this flag must be set
  // before detect_move_object runs below.
  move_back_to_select = 1;
  // The same click picks the object up.
  detect_move_object();
}
