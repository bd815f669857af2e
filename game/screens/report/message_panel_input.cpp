// The message window's input: its buttons in their order, then the list bar
// and the rows.
#include "engine/app/app.h"
#include "game/data/message_res.h"
#include "game/flow/firm.h"
#include "game/flow/message_store.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/screens/report/message_panel.h"
#include "game/units/unit.h"
#include "game/units/unit_array.h"
#include "game/view/zoo_view.h"

namespace {

// Offers one round of input to the window's widgets in a fixed order and stops at the first that
// takes it, with the list rows asked last. The steps share current_row, view, the two filters and
// rows: filters and deletions rebuild or clear the rows, while paging and row clicks move among
// them. To reach a message, a step turns current_row into an id and asks message_store, which may
// give null. The camera and advice buttons answer only in the single view.
constexpr float MESSAGE_PANEL_INPUT_FOLLOW_DISTANCE = 800.0f, MESSAGE_PANEL_INPUT_FOLLOW_PITCH = 0.376f;
constexpr std::uint32_t MESSAGE_PANEL_INPUT_SLIDE_FROM_RIGHT = 3;
// The filter each button sets, top to bottom.
constexpr std::int16_t IMPORTANCE_OF_BUTTON[] = {0, 2, 1};
constexpr std::int16_t CATEGORY_OF_BUTTON[] = {0,
                                               MESSAGE_CATEGORY_ANIMAL,
                                               MESSAGE_CATEGORY_VISITOR,
                                               MESSAGE_CATEGORY_STAFF,
                                               MESSAGE_CATEGORY_BUSINESS,
                                               MESSAGE_CATEGORY_ENVIRON};

// A null message or a missing type record gives an empty text, so callers can pass on a failed
// store lookup unchecked.
const char* advice_of(const MessageRecord* m) {
  const MessageType* type = m ? MessagePanel::type_of(*m) : nullptr;
  return type ? type->explanation : "";
}

}  // namespace

// The advice note is asked before the window's own buttons, so a click it takes cannot also close
// the window or turn a page.
int MessagePanel::process_input_derived(bool handled) {
  if (handled || !is_open()) return 0;
  if (consult_note.process_input(false)) return 1;
  if (close_button.process_input() > 0) {
    hide();
    return 1;
  }
  // Once one step has acted, the later ones are not even polled, so a filter change and a deletion
  // cannot both happen in one call.
  if (view_buttons_input() || paging_input() || filter_input() || camera_input() || consultant_input() ||
      delete_input() || delete_all_input())
    return 1;
  if (list_bar.process_input() != 0) return 1;
  row_input();
  return 0;  // a row click opens the message yet leaves the mouse to the panels below
}

bool MessagePanel::view_buttons_input() {
  if (list_view_button.process_input() > 0) {
    // The advice note closes with the single view, because consultant_input, which toggles it,
    // ignores its button in the list view.
    if (view != LIST_VIEW) {
      close_consult_note();
      view = LIST_VIEW;
    }
    return true;
  }
  if (message_view_button.process_input() <= 0) return false;
  // Only a real change of view restarts the reading time; clicking the button again leaves
  // opened_at alone.
  if (view != MESSAGE_VIEW) {
    view = MESSAGE_VIEW;
    opened_at = app.real_time_ms;
  }
  return true;
}

bool MessagePanel::paging_input() {
  const auto count = static_cast<std::int16_t>(rows.size());
  std::int16_t row = current_row;
  if (next_button.process_input() > 0)
    row = row + 1 > count ? std::int16_t{1} : static_cast<std::int16_t>(row + 1);
  else if (previous_button.process_input() > 0)
    row = row - 1 < 1 ? count : static_cast<std::int16_t>(row - 1);
  else
    return false;
  set_current_row(row);
  // An open note follows the paging. The id must be read after set_current_row, or the note would
  // keep the old message's advice.
  if (consult_note.is_open()) consult_note.fixed_text = advice_of(message_store.get(current_message_id()));
  return true;
}

bool MessagePanel::filter_input() {
  for (int k = 0; k < IMPORTANCE_FILTERS; ++k) {
    if (importance_buttons[k].process_input() <= 0) continue;
    // Each group works as radio buttons: the clicked one stays pressed and the others are
    // released.
    for (int j = 0; j < IMPORTANCE_FILTERS; ++j) importance_buttons[j].set_pressed(j == k);
    importance_filter = IMPORTANCE_OF_BUTTON[k];
    rebuild_list();
    return true;
  }
  for (int k = 0; k < CATEGORY_FILTERS; ++k) {
    if (category_buttons[k].process_input() <= 0) continue;
    for (int j = 0; j < CATEGORY_FILTERS; ++j) category_buttons[j].set_pressed(j == k);
    category_filter = CATEGORY_OF_BUTTON[k];
    rebuild_list();
    return true;
  }
  return false;
}

bool MessagePanel::camera_input() {
  if (view != MESSAGE_VIEW || camera_button.process_input() <= 0) return false;
  const MessageRecord* m = message_store.get(current_message_id());
  // The click counts as taken even when the subject is gone. This check has to come before the
  // unit lookup, whose result is dereferenced without a test.
  if (!m || !subject_still_there(*m)) return true;
  Unit* unit = unit_array.get(m->unit_id);
  // For a unit inside an item the camera turns to the item; a unit with inside_item 0, or whose
  // item is not found, is followed itself.
  Item* item = unit->inside_item != 0 ? item_array.get(unit->inside_item) : nullptr;
  if (item)
    zoo_view.look_at_item(*item, false, false);
  else
    zoo_view.set_follow(static_cast<std::uint32_t>(m->unit_id), MESSAGE_PANEL_INPUT_FOLLOW_DISTANCE,
                        MESSAGE_PANEL_INPUT_FOLLOW_PITCH);
  return true;
}

bool MessagePanel::consultant_input() {
  if (view != MESSAGE_VIEW || consult_button.process_input() <= 0) return false;
  if (consult_note.is_open()) {
    close_consult_note();
    return true;
  }
  const MessageRecord* m = message_store.get(current_message_id());
  // Nothing opens without a current message, so the button's pressed state is cleared to match the
  // closed note.
  if (!m) {
    consult_button.clear_pressed();
    return true;
  }
  consult_note.slide_mode = MESSAGE_PANEL_INPUT_SLIDE_FROM_RIGHT;
  consult_note.show_text(advice_of(m));
  consult_button.set_pressed();
  return true;
}

// The newest remaining message becomes current, still in the single view;
// it is marked read only when paging, a row or the view button opens it again.
bool MessagePanel::delete_input() {
  if (view != MESSAGE_VIEW || rows.empty() || delete_button.process_input() <= 0) return false;
  Firm* f = firm();
  // The firm numbers its messages 1..message_count() apart from their ids, so the id is searched
  // for among those numbers. The loop ends at the match, before the deletion can upset the
  // numbering it walks.
  const std::int16_t id = current_message_id();
  if (f && id != 0)
    for (int n = f->message_count(); n >= 1; --n)
      if (f->message(n) == id) {
        f->delete_message(n);
        break;
      }
  rebuild_list();
  current_row = 1;
  return true;
}

bool MessagePanel::delete_all_input() {
  if (view != LIST_VIEW || delete_all_button.process_input() <= 0) return false;
  // Going from the highest number down keeps the numbers still to visit valid after each deletion.
  // The firm's whole list is walked, not rows, so messages hidden by the filters go too.
  if (Firm* f = firm())
    for (int n = f->message_count(); n >= 1; --n) f->delete_message(n);
  clear_rows();
  return true;
}

bool MessagePanel::row_input() {
  if (view != LIST_VIEW) return false;
  // Rows count from 1, hence r - 1 into the vector. With no rows, last is below first and the loop
  // does not run.
  for (std::int32_t r = first_row_shown(); r >= 1 && r <= last_row_shown(); ++r) {
    if (rows[static_cast<std::size_t>(r - 1)]->process_input() <= 0) continue;
    set_current_row(static_cast<std::int16_t>(r));
    view = MESSAGE_VIEW;
    return true;
  }
  return false;
}
