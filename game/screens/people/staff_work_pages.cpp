// The staff panel's work order and exhibit pages: the person's kind offers
// its work orders in a drop-down and the apply button sets the person to
// the chosen one; a keeper is assigned to exhibits row by row, with a camera
// button per exhibit and icons counting the keepers who look after it.
#include "engine/app/input.h"
#include "engine/core/util.h"
#include "engine/ui/font2d.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/flow/tutorial_state.h"
#include "game/messages/post_message.h"
#include "game/objects/item_array.h"
#include "game/objects/item_fence_door.h"
#include "game/objects/item_kind51.h"
#include "game/people/human_tasks.h"
#include "game/people/staff_kinds.h"
#include "game/screens/kit/list_bars.h"
#include "game/screens/kit/option_row.h"
#include "game/screens/people/staff_panel.h"
#include "game/screens/tutorial/tutorial_panel.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"

namespace {

// Runs two pages of the person view: giving a work order and assigning a keeper to exhibits. On
// both, a rebuild function turns the shown person and zoo into rows of buttons, the draw function
// places or hides them, and the input function acts on clicks. The work page keeps its choice in
// chosen_option and rebuilds its rows after each choice; the exhibit rows hold item ids that are
// looked up again at each use. Rows are rebuilt when the person changes, so the input code can
// take them as belonging to the person shown.
constexpr Color WORK_WHITE{255, 255, 255, 255};
constexpr Color WORK_LABEL{232, 216, 78, 255};
constexpr Color WORK_SECOND{255, 204, 0, 255};
constexpr std::int32_t OPTION_X1 = 50, OPTION_X2 = 200, OPTION_TOP = 295, OPTION_HEIGHT = 21;
// The pitch equals the height of a row's frame, 265 to 345 below the row's base, so neighbouring
// rows meet without a gap.
constexpr std::int32_t EXHIBIT_PITCH = 80, ASSIGN_X = 155, CAMERA_X = 120, EXHIBIT_BUTTON_DY = 309;
// A keeper whose exhibit no gate opens into: the message names the keeper and the exhibit.
constexpr int MESSAGE_KEEPER_WITHOUT_GATE = 61;
constexpr std::uint8_t TUTORIAL_EXHIBIT_ASSIGNED = 0x01;
constexpr std::uint8_t TUTORIAL_STAFF = 3;

// The kinds' work orders: their captions' key in T_STAFIN and how many.
constexpr std::int32_t KEEPER_ORDERS = 4, GROUNDS_ORDERS = 2, MAINTENANCE_ORDERS = 1;

bool is_keeper_kind(std::int16_t kind) { return kind == PERSON_ZOO_KEEPER || kind == PERSON_PLAYER; }

// The drop-down's rectangle over `rows` rows.
std::int32_t option_list_bottom(std::int32_t y1, std::size_t rows) {
  // Leaves 5 pixels below the last row. Four rows start at 295 and end at 379, and the bottom is
  // 300 + 84 = 384. Drawing and the outside-click test both use this, so they agree on the
  // rectangle.
  return y1 + 300 + OPTION_HEIGHT * static_cast<std::int32_t>(rows);
}

// No fence door of the zoo has the area on either side.
bool no_gate_into(const Zoo& zoo, std::uint16_t area) {
  for (std::int32_t n = zoo.fence_door_count(); n >= 1; --n)
    if (const ItemFenceDoor* door = zoo.fence_door(n))
      if (door->side_areas[0] == area || door->side_areas[1] == area) return false;
  return true;
}

}  // namespace

// ---- page 3: work orders ----

std::int32_t StaffPanel::work_option_base(std::int16_t kind, std::int32_t* count) {
  std::int32_t base = 0, n = 0;
  if (is_keeper_kind(kind)) {
    base = UNIT_TASK_ZKEEPER_CAPTURE_ANIMAL;
    n = KEEPER_ORDERS;
  } else if (kind == PERSON_GROUNDS_KEEPER) {
    base = UNIT_TASK_GROUNDS_PICK_UP_RUBBISH;
    n = GROUNDS_ORDERS;
  } else if (kind == PERSON_MAINTENANCE) {
    base = UNIT_TASK_MAINTEN_REPAIR_ITEM;
    n = MAINTENANCE_ORDERS;
  }
  if (count) *count = n;
  return base;
}

const char* StaffPanel::work_option_caption(std::int16_t kind, std::int32_t code) {
  // Walking around lies outside the kinds' own ranges and is open to each kind that has orders, so
  // it is answered before the range check.
  if (code == UNIT_TASK_HUMAN_WALK_AROUND) return t_stafin.text_65();
  std::int32_t count = 0;
  const std::int32_t index = code - work_option_base(kind, &count);
  if (count == 0 || index < 0 || index >= count) return "";
  const char* key = is_keeper_kind(kind) ? "ZKEEPER" : kind == PERSON_GROUNDS_KEEPER ? "GKEEPER" : "MWORKER";
  // The keyed texts count from 1: a keeper's third order is base + 2, index 2, text 3.
  return t_stafin.keyed_text(key, index + 1);
}

// n counts from 0. Row 0 spans 295 to 316 below the panel's top and row 1 spans 316 to 337, each
// starting where the one before ends.
void StaffPanel::place_option_row(Button& row, std::int32_t n) {
  const auto at = [](std::int32_t v) { return static_cast<std::int16_t>(v); };
  row.move(at(x1 + OPTION_X1), at(y1 + OPTION_TOP + OPTION_HEIGHT * n), at(x1 + OPTION_X2),
           at(y1 + OPTION_TOP + OPTION_HEIGHT * (n + 1)), false);
}

void StaffPanel::clear_work_options() {
  // The buttons are released while they still exist; clearing the vector then destroys them.
  for (auto& row : option_rows) row->release();
  option_rows.clear();
}

// Fills the drop-down with the orders other than the chosen one, which is shown in the box above.
// A keeper has four orders plus walking around, so four rows remain whichever is chosen.
void StaffPanel::rebuild_work_options() {
  UnitStaff* person = shown_person();
  if (!person) return;
  const std::int16_t kind = person->human_type();
  std::int32_t count = 0;
  const std::int32_t base = work_option_base(kind, &count);
  if (count == 0) return;  // managers and guides take no orders
  // Nothing chosen yet, or an order of another kind: the kind's first.
  const bool own =
      chosen_option == UNIT_TASK_HUMAN_WALK_AROUND || (chosen_option >= base && chosen_option < base + count);
  if (!own) chosen_option = base;
  clear_work_options();
  std::vector<std::int32_t> codes;
  for (std::int32_t j = 0; j < count; ++j)
    if (base + j != chosen_option) codes.push_back(base + j);
  if (chosen_option != UNIT_TASK_HUMAN_WALK_AROUND) codes.push_back(UNIT_TASK_HUMAN_WALK_AROUND);
  for (const std::int32_t code : codes) {
    auto row = std::make_unique<Button>();
    row->create_custom(0, 0, 0, 0, draw_option_row, 0, 0, 0, 1, 1);
    // The button's id carries the task code, which work_input() reads back as the new choice.
    row->set_id(code);
    row->set_caption(work_option_caption(kind, code), &font_verdana_10, WORK_LABEL, 0, 0, 0, 0, 0);
    // The size before the push is the new row's index from 0, so placing must come before
    // push_back.
    place_option_row(*row, static_cast<std::int32_t>(option_rows.size()));
    option_rows.push_back(std::move(row));
  }
}

void StaffPanel::draw_work_page() {
  UnitStaff* person = shown_person();
  apply_option_button.draw();
  const Button& apply = apply_option_button;
  font_verdana12_bold_outline.draw_text_wrapped(apply.x2 + 6, apply.y1 + 3, apply.x2 + 126, apply.y1 + 48,
                                                t_stafin.text_73(), WORK_LABEL, 0, 1, 1, 1, 2, 0, 1.0f, 1.0f,
                                                0, -1, WORK_SECOND);
  if (option_list_open) {
    view_2d.draw_frame(x1 + OPTION_X1, y1 + 290, x1 + OPTION_X2, option_list_bottom(y1, option_rows.size()),
                       "screen", layout_common);
    for (auto& row : option_rows) row->draw();
  } else {
    // Rows of a closed list keep existing but lose their drawn flag.
    for (auto& row : option_rows) row->drawn = 0;
  }
  // The box is drawn after the list because the two overlap between 290 and 297; the box with the
  // chosen order has to stay on top.
  view_2d.draw_frame(x1 + 50, y1 + 279, x1 + 201, y1 + 297, "TextBg", layout_animalin);
  font_verdana_10.draw_text_centred(x1 + 70, y1 + 279, x1 + 181, y1 + 297,
                                    work_option_caption(person->human_type(), chosen_option), WORK_WHITE);
  option_button.draw();
  draw_page_title(t_stafin.text_42());
  page_buttons[WORK].draw();
}

int StaffPanel::work_input() {
  if (view != PERSON_VIEW || page != WORK) return 0;
  UnitStaff* person = shown_person();
  if (!person) return 0;
  // The rows come before the other controls, so a click on an open row is not taken by a button
  // lying beneath the list.
  for (auto& row : option_rows)
    if (row->process_input() > 0) {
      chosen_option = row->id;
      option_list_open = 0;
      rebuild_work_options();  // frees the row clicked
      // Returning at once is required: the rebuild has replaced the vector this loop walks over.
      return 1;
    }
  if (option_button.process_input() > 0) {
    option_list_open = 1;
    return 1;
  }
  if (apply_option_button.process_input() > 0) {
    // With no order chosen the click is used up but the person's present work is not cancelled.
    if (chosen_option != 0) {
      // The person drops everything, even when the order cannot start.
      person->cancel_all(0);
      person->order_task(chosen_option);
    }
    return 1;
  }
  // A press outside the open list closes it. The test comes last, so a press that the option or
  // apply button reacts to is handled there first.
  if (option_list_open && input.pressed(1) &&
      !input.pressed_in(x1 + OPTION_X1, y1 + 290, x1 + OPTION_X2, option_list_bottom(y1, option_rows.size()),
                        1)) {
    option_list_open = 0;
    return 1;
  }
  return 0;
}

// ---- page 4: exhibits ----

std::int32_t StaffPanel::keepers_on_exhibit(const Zoo& zoo, const Item& item) {
  std::int32_t count = 0;
  for (std::int32_t n = 1; n <= zoo.staff_count(); ++n)
    if (UnitStaff* s = zoo.staff(n))
      if (UnitZooKeeper* keeper = s->as_zoo_keeper(); keeper && keeper->assignment_index(item) != 0) ++count;
  return count;
}

// i counts from 1: row 1 is at 229 + 80 = 309, the same height draw_exhibit_page() gives the first
// visible row.
void StaffPanel::place_exhibit_row(ExhibitRow& row, std::int32_t i) {
  const auto at = [](std::int32_t v) { return static_cast<std::int16_t>(v); };
  row.assign_button.move(at(x1 + ASSIGN_X), at(y1 + 229 + EXHIBIT_PITCH * i), -1, -1, false);
  row.camera_button.move(at(x1 + CAMERA_X), at(y1 + 229 + EXHIBIT_PITCH * i), -1, -1, false);
}

void StaffPanel::clear_exhibit_rows() {
  for (auto& row : exhibit_rows) {
    row->camera_button.release();
    row->assign_button.release();
  }
  exhibit_rows.clear();
}

void StaffPanel::rebuild_exhibit_rows() {
  UnitStaff* person = shown_person();
  if (!person) return;
  UnitZooKeeper* keeper = person->as_zoo_keeper();
  Zoo* zoo = zoo_view.current_zoo();
  // Clearing comes before the zoo is walked, so without a zoo the page ends up with no rows.
  clear_exhibit_rows();
  for (std::int32_t i = 1; zoo && i <= zoo->kind51_item_count(); ++i) {
    ItemKind51* item = zoo->kind51_item(i);
    if (!item) continue;
    auto row = std::make_unique<ExhibitRow>();
    // The id is stored, not the pointer, so drawing and input can find out that the item no longer
    // exists and pass the row over.
    row->item_id = item->item_id;
    row->camera_button.create(0, 0, &layout_staffin, "cameraU", "cameraD", "cameraO", "cameraDi", 1, 0, 0, 1,
                              1);
    row->camera_button.set_tooltip("SACageF");
    row->assign_button.create(0, 0, &layout_staffin, "pointU", "pointD", "pointO", "pointDi", 0, 0, 0, 1, 1);
    // The toggle starts out showing the keeper's real assignment. A person who is not a keeper
    // gets all toggles up.
    const bool assigned = keeper && keeper->assignment_index(*item) != 0;
    row->assign_button.set_pressed(assigned);
    row->assign_button.set_tooltip(assigned ? "SACageAU" : "SACageA");
    place_exhibit_row(*row, static_cast<std::int32_t>(exhibit_rows.size()) + 1);
    exhibit_rows.push_back(std::move(row));
  }
  // The range follows the new number of rows, and the present value is handed back in so that a
  // rebuild does not send the page to the top by itself.
  exhibit_bar.set_range(
      0, list_bar_maximum(static_cast<std::int32_t>(exhibit_rows.size()), exhibit_rows_visible),
      exhibit_bar.value);
}

void StaffPanel::draw_exhibit_page() {
  draw_page_title(t_stafin.text_46());
  page_buttons[EXHIBITS].draw();
  exhibit_bar.draw();
  Zoo* zoo = zoo_view.current_zoo();
  const std::int32_t scroll = exhibit_bar.value;
  for (std::size_t k = 0; k < exhibit_rows.size(); ++k) {
    ExhibitRow& row = *exhibit_rows[k];
    const auto i = static_cast<std::int32_t>(k) + 1;
    // v is the row's place in the window. With scroll 2, row 3 gets v = 0 and its buttons sit at
    // 309, while rows 1 and 2 get -2 and -1 and are hidden.
    const std::int32_t v = i - 1 - scroll, y = y1 + EXHIBIT_PITCH * v;
    row.assign_button.move(row.assign_button.x1, static_cast<std::int16_t>(y + EXHIBIT_BUTTON_DY), -1, -1,
                           false);
    row.camera_button.move(row.camera_button.x1, static_cast<std::int16_t>(y + EXHIBIT_BUTTON_DY), -1, -1,
                           false);
    Item* item = item_array.get(row.item_id);
    if (v < 0 || v >= exhibit_rows_visible || !item || !zoo) {
      // Out of the window: neither drawn nor able to react.
      row.assign_button.disable();
      row.camera_button.disable();
      row.assign_button.drawn = row.camera_button.drawn = 0;
      continue;
    }
    // The shade follows the row's own number, not its place in the window, so an exhibit keeps its
    // shade while scrolling.
    view_2d.draw_frame(x1 + 40, y + 265, x1 + 191, y + 345, i % 2 == 1 ? "TaskDg" : "TaskLg", layout_staffin);
    row.assign_button.enable();
    row.camera_button.enable();
    row.assign_button.draw();
    row.camera_button.draw();
    view_2d.draw_part(x1 + 47, y + 271, "cage", layout_staffin);
    font_verdana_10.draw_text_wrapped(x1 + 83, y + 271, x1 + 178, y + 301, item->display_name(), WORK_WHITE,
                                      0, 1, 1, 1, 2, 0, 1.0f, 1.0f, 0, -1, WORK_SECOND);
    view_2d.draw_line(x1 + 47, y + 304, x1 + 184, y + 304, WORK_WHITE, WORK_WHITE);
    const std::int32_t count = keepers_on_exhibit(*zoo, *item);
    // Up to three keepers are shown as that many icons, 21 pixels apart. From four on, a single
    // icon is followed by the number, as in "= 4".
    const std::int32_t icons = count >= 4 ? 1 : count;
    for (std::int32_t j = 0; j < icons; ++j)
      view_2d.draw_part(x1 + 47 + 21 * j, y + 309, "zk", layout_staffin);
    if (count >= 4) {
      const std::string text = std::string("= ") + Util::format_short(static_cast<std::int16_t>(count), 1);
      font_verdana_10.draw_text(x1 + 72, y + 314, text.c_str(), WORK_WHITE);
    }
  }
}

// Runs after the toggle has gone down. The assignment is made first, and the missing gate only
// leads to a message; it does not stop or undo the assignment.
void StaffPanel::assign_exhibit(ExhibitRow& row, Item& item) {
  UnitZooKeeper* keeper = shown_person() ? shown_person()->as_zoo_keeper() : nullptr;
  Zoo* zoo = zoo_view.current_zoo();
  // An exhibit already assigned is left alone, so it is not added twice and the message is not
  // sent again.
  if (!keeper || !zoo || keeper->assignment_index(item) != 0) return;
  keeper->add_assignment(item);
  row.assign_button.set_tooltip("SACageAU");
  if (tutorial_state.running_tutorial() == TUTORIAL_STAFF)
    tutorial_panel.action_flags2 |= TUTORIAL_EXHIBIT_ASSIGNED;
  // The map check guards the cell lookup on the next line.
  if (!zoo->in_map(item.x1, item.z1)) return;
  const std::uint16_t area = zoo->cell(item.x1, item.z1)->area_id();
  // Area 0 is left out of the gate check and gives no message.
  if (area != 0 && no_gate_into(*zoo, area))
    post_message_to(MESSAGE_KEEPER_WITHOUT_GATE, keeper->id, zoo->firm_id,
                    {keeper->display_name(), item.display_name()});
}

void StaffPanel::unassign_exhibit(ExhibitRow& row, Item& item) {
  UnitZooKeeper* keeper = shown_person() ? shown_person()->as_zoo_keeper() : nullptr;
  // Nothing is removed unless the keeper really has the exhibit; the tooltip changes only together
  // with the assignment.
  if (!keeper || keeper->assignment_index(item) == 0) return;
  keeper->remove_assignment(item);
  row.assign_button.set_tooltip("SACageA");
}

int StaffPanel::exhibit_input() {
  if (view != PERSON_VIEW || page != EXHIBITS || !shown_person()) return 0;
  // The scroll bar goes first. Rows outside the window are held back by the disabling done in
  // draw_exhibit_page(), not by a test here.
  if (exhibit_bar.process_input() != 0) return 1;
  for (auto& row : exhibit_rows) {
    Item* item = item_array.get(row->item_id);
    if (!item) continue;
    if (row->assign_button.process_input() > 0) {
      // The click has already flipped the toggle, so pressed tells the wanted state: down assigns,
      // up takes the assignment away.
      if (row->assign_button.pressed)
        assign_exhibit(*row, *item);
      else
        unassign_exhibit(*row, *item);
      return 1;
    }
    if (row->camera_button.process_input() > 0) {
      zoo_view.look_at_item(*item, false, false);
      return 1;
    }
  }
  return 0;
}

// The rebuild walks the zoo's present exhibit items, so the call has to come after the item has
// left the zoo's list, or its row would be made again. With another page or view open nothing is
// done.
void staff_panel_exhibit_removed() {
  if (staff_panel.is_open() && staff_panel.view == StaffPanel::PERSON_VIEW &&
      staff_panel.page == StaffPanel::EXHIBITS)
    staff_panel.rebuild_exhibit_rows();
}
