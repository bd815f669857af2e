/*
 * Lists the firm's messages with their filters and shows a single one in full, in the same window.
 * rebuild_list turns the messages that pass both filters into row buttons carrying message ids,
 * and the records are looked up in the message store by id whenever they are needed, so a vanished
 * message yields null instead of a stale pointer. The field view selects between draw_list and
 * draw_message, which also show and hide the widgets that belong to one view only. A set
 * list_changed makes the next draw rebuild the rows before anything is drawn from them.
 */
#include "game/screens/report/message_panel.h"

#include <algorithm>
#include <cstdio>

#include "engine/app/app.h"
#include "engine/core/dates.h"
#include "engine/render/screen_layout.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/data/message_res.h"
#include "game/flow/calendar.h"
#include "game/flow/firm.h"
#include "game/flow/message_store.h"
#include "game/screens/kit/list_bars.h"
#include "game/screens/kit/panel_rect.h"
#include "game/units/unit.h"
#include "game/units/unit_array.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"

MessagePanel message_panel;

namespace {

constexpr std::uint32_t SLIDE_FROM_RIGHT = 3;
constexpr Color MESSAGE_WHITE{255, 255, 255, 255};
constexpr float FOLLOW_DISTANCE = 800.0f, FOLLOW_PITCH = 0.376f;
constexpr std::int32_t MESSAGE_ROWS_X = 62, MESSAGE_ROWS_Y = 118;

std::int16_t message_s16(std::int32_t v) { return static_cast<std::int16_t>(v); }

// A button of one view: shown (its drawn mark kept when it already was) and drawn.
void show_and_draw(Button& b) {
  // Drawing alone is not enough, because the other view may have hidden the button.
  if (!b.visible) b.show();
  b.draw();
}

// One table row per button, with its position relative to the panel. The member pointer lets
// creating, placing and releasing run over the same table, so a new button needs only an entry
// here to get all three.
struct ButtonSpec {
  Button MessagePanel::*button;
  std::int16_t x, y;
  bool common;  // COMMONIN, else MESSAGIN
  const char* pictures[4];
  const char* tooltip;
  bool on_release;
};

// Two pairs share a place: the list and message view buttons at (4, 17), and the delete and delete
// all buttons at (58, 74). That works because each view draws just one of each pair.
constexpr ButtonSpec BUTTONS[] = {
    {&MessagePanel::close_button, 327, 4, true, {"closeU", "CloseD", "closeO", "closeDi"}, nullptr, true},
    {&MessagePanel::list_view_button,
     4,
     17,
     false,
     {"list_U", "list_D", "list_O", "list_DI"},
     "MessList",
     true},
    {&MessagePanel::message_view_button,
     4,
     17,
     false,
     {"Msg_U", "Msg_D", "Msg_O", "Msg_DI"},
     "MessMess",
     true},
    {&MessagePanel::next_button, 321, 40, true, {"NextU", "NextD", "NextO", nullptr}, "MessNext", true},
    {&MessagePanel::previous_button, 167, 40, true, {"PrevU", "PrevD", "PrevO", nullptr}, "MessPrev", true},
    {&MessagePanel::camera_button, 272, 74, false, {"FCamU", "FCamD", "FCamO", "FCamDi"}, "MessCam", true},
    {&MessagePanel::consult_button,
     307,
     74,
     false,
     {"ConBtn_U", "ConBtn_D", "ConBtn_O", "ConBtn_I"},
     "MessCons",
     false},
    {&MessagePanel::delete_button, 58, 74, false, {"DeMsgU", "DeMsgD", "DeMsgO", "DeMsgDi"}, "MessDel", true},
    {&MessagePanel::delete_all_button,
     58,
     74,
     false,
     {"DeAMsgU", "DeAMsgD", "DeAMsgO", "DeAMsgDi"},
     "MessDelA",
     true},
};

// The filter value is stored beside the position because the order on screen is not the numeric
// order: the importance buttons read 0, 2, 1 from top to bottom. Value 0 lets everything through.
struct FilterSpec {
  std::int16_t y, filter;
  const char* tooltip;
};
// Top to bottom; the pictures alternate between the step buttons' two looks.
constexpr FilterSpec IMPORTANCE[MessagePanel::IMPORTANCE_FILTERS] = {
    {50, 0, "MSGFIA"}, {65, 2, "MSGFII"}, {80, 1, "MSGFIU"}};
constexpr FilterSpec CATEGORIES[MessagePanel::CATEGORY_FILTERS] = {{110, 0, "MSGFTAL"},
                                                                   {125, MESSAGE_CATEGORY_ANIMAL, "MSGFTAN"},
                                                                   {140, MESSAGE_CATEGORY_VISITOR, "MSGFTV"},
                                                                   {155, MESSAGE_CATEGORY_STAFF, "MSGFTS"},
                                                                   {170, MESSAGE_CATEGORY_BUSINESS, "MSGFTB"},
                                                                   {185, MESSAGE_CATEGORY_ENVIRON, "MSGFTE"}};
constexpr std::int16_t FILTER_X = 4;

// Only whether k is even or odd matters; it picks one of the two looks.
void create_filter(Button& b, int k, const char* tooltip) {
  if (k % 2 == 0)
    b.create(0, 0, &layout_messagin, "PrevU", "PrevD", "PrevO", nullptr, 0, 0, 0, 1, 1);
  else
    b.create(0, 0, &layout_messagin, "NextU", "NextD", "NextO", nullptr, 0, 0, 0, 1, 1);
  b.set_tooltip(tooltip);
}

}  // namespace

int MessagePanel::init_derived() {
  set_home_rect(*this, message_s16(screen_layout.width() - RIGHT_GAP), TOP, WIDTH, HEIGHT);
  slide_mode = SLIDE_FROM_RIGHT;
  layout = &layout_messagin;
  consult_note.init_at(message_s16(screen_layout.width() - 369), 277, ConsultWindow::WIDTH,
                       ConsultWindow::MESSAGE_HEIGHT);
  consult_note.slide_mode = 0;
  // The buttons and the list bar are created without a real position, so place_widgets has to
  // follow before the first draw.
  create_buttons();
  view = LIST_VIEW;
  current_row = 0;
  opened_at = 0;
  importance_filter = category_filter = 0;
  list_changed = 0;
  rows.clear();
  place_widgets();
  return 1;
}

void MessagePanel::create_buttons() {
  for (const ButtonSpec& s : BUTTONS) {
    // The entry's member pointer is applied to this panel to reach the actual button.
    Button& b = this->*s.button;
    b.create(0, 0, s.common ? &layout_common : &layout_messagin, s.pictures[0], s.pictures[1], s.pictures[2],
             s.pictures[3], s.on_release ? 1 : 0, 0, 0, 1, 1);
    if (s.tooltip)
      b.set_tooltip(s.tooltip);
    else
      b.tooltip_kind = 0;
  }
  // The filter buttons alternate two looks: the importance's first and the category's first are the same.
  for (int k = 0; k < IMPORTANCE_FILTERS; ++k) create_filter(importance_buttons[k], k, IMPORTANCE[k].tooltip);
  for (int k = 0; k < CATEGORY_FILTERS; ++k) create_filter(category_buttons[k], k + 1, CATEGORIES[k].tooltip);
  list_bar.create_list(0, 0, 0, 0, ROWS_SHOWN, draw_list_scrollbar, 0, 1, 1);
  list_bar.set_range(1, 0, 1);
  list_bar.enable_wheel(1);
}

int MessagePanel::deinit_derived() {
  // The note is a window of its own inside this panel and is shut down along with it. The row
  // buttons are released before their storage is given back.
  consult_note.deinit();
  clear_rows();
  rows.shrink_to_fit();
  if (texture) texture_manager.release(texture);
  texture = nullptr;
  for (const ButtonSpec& s : BUTTONS) (this->*s.button).release();
  for (Button& b : importance_buttons) b.release();
  for (Button& b : category_buttons) b.release();
  list_bar.release();
  return 1;
}

// Everything here is relative to x1 and y1, so it must run again whenever the panel moves. Row
// buttons are absent because their place depends on scrolling; draw_list_row moves them.
void MessagePanel::place_widgets() {
  for (const ButtonSpec& s : BUTTONS)
    (this->*s.button).move(message_s16(x1 + s.x), message_s16(y1 + s.y), -1, -1, false);
  for (int k = 0; k < IMPORTANCE_FILTERS; ++k)
    importance_buttons[k].move(message_s16(x1 + FILTER_X), message_s16(y1 + IMPORTANCE[k].y), -1, -1, false);
  for (int k = 0; k < CATEGORY_FILTERS; ++k)
    category_buttons[k].move(message_s16(x1 + FILTER_X), message_s16(y1 + CATEGORIES[k].y), -1, -1, false);
  list_bar.move(message_s16(x1 + 323), message_s16(y1 + MESSAGE_ROWS_Y), message_s16(x1 + 332),
                message_s16(y1 + 228));
  // The bounds reach from the left edge of the rows to the right edge of the bar, so they take in
  // the whole list and not just the narrow strip of the bar at 323 to 332.
  list_bar.set_bounds(message_s16(x1 + MESSAGE_ROWS_X), message_s16(y1 + MESSAGE_ROWS_Y),
                      message_s16(x1 + 332), message_s16(y1 + 229));
}

void MessagePanel::relayout() { place_widgets(); }

// --- opening and closing ---

void MessagePanel::show() {
  // An open panel keeps its view and selection. A fresh opening starts in the list, with rows
  // built before the panel appears.
  if (is_open()) return;
  zoo_view.close_panels(false, false);
  view = LIST_VIEW;
  rebuild_list();
  Panel::show();
  // The rows were built just now, so an earlier change mark would only cause a needless second
  // rebuild at the first draw.
  list_changed = 0;
}

// The button is released together with the note, so it does not stay pressed for a window that is
// gone.
void MessagePanel::close_consult_note() {
  consult_note.hide();
  consult_button.clear_pressed();
}

void MessagePanel::hide() {
  // A closed panel must not go on, because the lines below end the camera's following, which
  // something else may have started.
  if (!is_open()) return;
  // The note goes at once, without its slide or its drawer.
  consult_note.slide_mode = 0;
  // The slide and drawer fields are reset before close_consult_note, so the note's own hide starts
  // from a resting state.
  consult_note.slide_state = 0;
  consult_note.drawer_state = ConsultWindow::DRAWER_IDLE;
  consult_note.drawer_offset = 0;
  close_consult_note();
  zoo_view.set_follow(0, FOLLOW_DISTANCE, FOLLOW_PITCH);
  camera_button.clear_pressed();
  Panel::hide();
}

Firm* MessagePanel::firm() const {
  const Zoo* zoo = zoo_view.current_zoo();
  return zoo ? zoo->firm() : nullptr;
}

// --- the rows ---

std::int16_t MessagePanel::current_message_id() const {
  // current_row counts from 1 while the vector counts from 0. A row outside the list, including
  // one left over after the list became empty, gives id 0 instead of reading past the end.
  if (current_row < 1 || current_row > static_cast<std::int32_t>(rows.size())) return 0;
  return static_cast<std::int16_t>(rows[static_cast<std::size_t>(current_row - 1)]->id);
}

void MessagePanel::clear_rows() {
  // Each button is released before clear destroys it.
  for (std::unique_ptr<Button>& b : rows) b->release();
  rows.clear();
}

const MessageType* MessagePanel::type_of(const MessageRecord& message) {
  // Kinds count from 1. An unknown kind gives null, and callers then leave out the title.
  if (message.kind < 1 || message.kind > message_res.count()) return nullptr;
  return &message_res.record(message.kind);
}

// An importance filter lets through its own urgency and all lower numbers: filter 2 passes
// urgencies 0, 1 and 2, filter 1 only 0 and 1. A category must match exactly. A message of unknown
// type counts as urgency 0 and category 0, so it passes every importance filter used here but is
// hidden by any chosen category.
bool MessagePanel::passes_filters(const MessageType* type, std::int16_t importance, std::int16_t category) {
  const std::int16_t urgency = type ? type->urgency : 0, kind = type ? type->category : 0;
  const bool important = importance == 0 || importance >= urgency;
  return important && (category == 0 || category == kind);
}

bool MessagePanel::subject_still_there(const MessageRecord& message) {
  if (message.unit_id == 0) return false;
  const Unit* unit = unit_array.get(message.unit_id);
  // The id alone is not enough: the unit found must also carry the creation time noted in the
  // message, so another unit under the same id does not count as the subject.
  return unit && static_cast<std::int32_t>(unit->created_clock) == message.unit_stamp;
}

// Newest first: the firm lists its messages in the order they came.
void MessagePanel::rebuild_list() {
  const Firm* f = firm();
  // Without a firm the existing rows stay as they are.
  if (!f) return;
  clear_rows();
  // The parity of n, the message's place in the firm's list, picks the row's background. With a
  // filter active, neighbouring rows can therefore look alike: messages 6 and 4 share one picture.
  for (int n = f->message_count(); n >= 1; --n) {
    const std::int16_t id = f->message(n);
    const MessageRecord* m = message_store.get(id);
    if (!m || !passes_filters(type_of(*m), importance_filter, category_filter)) continue;
    auto row = std::make_unique<Button>();
    // 260 x 37, the size of the row pictures (a sized button would draw them as nine-piece frames).
    row->create(0, 0, &layout_messagin, n % 2 != 0 ? "RGBar" : "RLGBar", "RDBar", "ROBar", "RDiBar", 1, 0, 0,
                1, 1);
    row->set_id(id);
    rows.push_back(std::move(row));
    // The first row added becomes the current one. When no message passes, current_row keeps its
    // old number, which current_message_id then turns into 0.
    if (rows.size() == 1) current_row = 1;
  }
  list_bar.set_range(1, static_cast<std::int32_t>(rows.size()), 1);
}

void MessagePanel::refresh_if_changed() {
  if (!list_changed) return;
  // The id is taken before the rebuild, since row numbers shift when messages come or go. If
  // message 40 stood in row 1 and a newer one arrives, it is found again in row 2. When it is
  // gone, the selection stays on row 1 as set by rebuild_list.
  const std::int16_t kept = current_message_id();
  rebuild_list();
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (kept != 0 && rows[i]->id == kept) current_row = static_cast<std::int16_t>(i + 1);
  // A list left with no rows closes the panel.
  if (rows.empty()) hide();
  list_changed = 0;
}

// Also starts the reading time that process_derived measures, so every change of row begins it
// anew.
void MessagePanel::set_current_row(std::int16_t row) {
  current_row = row;
  opened_at = app.real_time_ms;
}

// --- per tick ---

void MessagePanel::process_derived() {
  consult_note.process();
  const MessageRecord* current = message_store.get(current_message_id());
  if (view == MESSAGE_VIEW) {
    if (current && opened_at != 0 && app.real_time_ms - opened_at > READ_AFTER_MS) {
      // Looked up again because current is a pointer to const. The marker is set only in the
      // message view and after the full reading time; clearing opened_at keeps it from being set
      // again until another row is chosen.
      message_store.get(current_message_id())->read_marker = 1;
      opened_at = 0;
    }
    // With no current message neither button has anything to act on. draw_message narrows the
    // camera button further, to messages whose subject still exists.
    for (Button* b : {&camera_button, &consult_button}) {
      if (current)
        b->enable();
      else
        b->disable();
    }
  }
  // Catches a note that was closed by its own controls and not through close_consult_note.
  if (is_open() && !consult_note.is_open()) consult_button.clear_pressed();
}

// --- drawing ---

std::string MessagePanel::time_stamp_text(std::int32_t minutes) {
  // 785 minutes give hour 13 and minute 5, shown as 01:05 with the afternoon suffix. Noon stays
  // 12, and the first hour of the day is shown as 00. Hour 25 is brought back to 1.
  std::int32_t h = minutes / 60;
  const std::int32_t m = ((minutes % 60) + 60) % 60;
  if (h < 0 || h > 24) h = ((h % 24) + 24) % 24;  // outside a month's day: its hour of the clock
  const bool after_noon = h >= 12;
  const std::int32_t shown = h == 24 ? 0 : h > 12 ? h - 12 : h;
  char digits[16];
  std::snprintf(digits, sizeof digits, "%02d:%02d", shown, m);
  return std::string(digits) + (after_noon ? t_basic.ampm_2() : t_basic.ampm_1());
}

int MessagePanel::draw_derived() {
  if (!texture) texture = texture_manager.load("MESSAGIN", TextureManager::LOAD_2D);
  // Comes before all row drawing, so the draw functions never work from a list known to be out of
  // date.
  refresh_if_changed();
  view_2d.draw_part(x1, y1, "frame", layout_messagin);
  // The title begins right of the list and message buttons (x1 + 4 to x1 + 53), not over their corner.
  font_verdana12_bold_outline.draw_text(x1 + 56, y1 + 9, t_basic.message_3());
  view_2d.draw_frame(x1 + 164, y1 + 38, x1 + 338, y1 + 56, "TxtBgDG", layout_common);
  const Firm* f = firm();
  // Without a firm the unread count is shown as 0.
  font_verdana_10.draw_text_centred(x1 + 192, y1 + 39, x1 + 311, y1 + 51,
                                    t_basic.message_2(f ? f->unread_message_count() : 0), MESSAGE_WHITE);
  if (view == MESSAGE_VIEW)
    draw_message();
  else
    draw_list();
  close_button.draw();
  for (Button& b : importance_buttons) b.draw();
  for (Button& b : category_buttons) b.draw();
  return 1;
}

// The bar's value is capped by its maximum, which rebuild_list sets to the number of rows, so a
// scroll position from a longer list cannot point past the end. An empty list gives 0.
std::int32_t MessagePanel::first_row_shown() const { return std::min(list_bar.value, list_bar.maximum); }

std::int32_t MessagePanel::last_row_shown() const {
  return std::min(first_row_shown() + ROWS_SHOWN - 1, static_cast<std::int32_t>(rows.size()));
}

void MessagePanel::draw_list() {
  font_verdana_10_bold.draw_text(x1 + 58, y1 + 50, t_basic.game_date_text(calendar.month, calendar.year, 0),
                                 MESSAGE_WHITE);
  // r is the row's number in the list and k its slot on screen: scrolled to row 4, the loop draws
  // row 4 in slot 0. The test r >= 1 ends it at once for an empty list.
  for (std::int32_t r = first_row_shown(), k = 0; r <= last_row_shown() && r >= 1; ++r, ++k)
    draw_list_row(*rows[static_cast<std::size_t>(r - 1)], y1 + MESSAGE_ROWS_Y + ROW_HEIGHT * k);
  delete_all_button.draw();
  list_view_button.hide();
  show_and_draw(message_view_button);
  if (!list_bar.visible) list_bar.show();
  list_bar.draw();
}

void MessagePanel::draw_list_row(Button& row, std::int32_t top) {
  // Rows are created at (0, 0) and shift with scrolling, so each is put in its slot immediately
  // before it is drawn.
  row.move(message_s16(x1 + MESSAGE_ROWS_X), message_s16(top), -1, -1, false);
  const MessageRecord* m = message_store.get(row.id);
  // The record may have gone since the rows were built; its slot then stays blank.
  if (!m) return;
  row.set_tooltip("ReadMess");
  row.draw();
  const std::int32_t line = font_verdana_10_bold.text_height();
  font_verdana_10_bold.draw_text(x1 + 67, top + 2, time_stamp_text(m->minutes).c_str(), MESSAGE_WHITE,
                                 x1 + 306);
  if (const MessageType* type = type_of(*m))
    font_verdana_10_bold.draw_text_wrapped(x1 + 67, top + line + 3, x1 + 306, top + ROW_HEIGHT, type->title,
                                           MESSAGE_WHITE);
  consult_button.hide();
  // Marker 0 shows one light and 1 the other; any other value shows none.
  if (m->read_marker == 0 || m->read_marker == 1)
    view_2d.draw_part(x1 + 301, top + 9, m->read_marker == 0 ? "Rlight" : "Glight", layout_messagin);
}

void MessagePanel::draw_message() {
  for (Button* b : {&next_button, &previous_button}) {
    // With fewer than two rows there is nothing to page to.
    if (rows.size() < 2)
      b->hide();
    else
      show_and_draw(*b);
  }
  message_view_button.hide();
  show_and_draw(list_view_button);
  list_bar.hide();
  const MessageRecord* m = message_store.get(current_message_id());
  // Without a message only the paging and view buttons above are handled; the texts, the camera,
  // consult and delete buttons and the note are left undrawn.
  if (!m) return;
  font_verdana_10_bold.draw_text(x1 + 58, y1 + 50,
                                 t_basic.game_date_text(dates.day_number_to_date(m->date, 'M'),
                                                        dates.day_number_to_date(m->date, 'Y'), 0),
                                 MESSAGE_WHITE);
  font_verdana_10_bold.draw_text(x1 + 58, y1 + 62, time_stamp_text(m->minutes).c_str(), MESSAGE_WHITE);
  if (const MessageType* type = type_of(*m))
    font_verdana10_bold_outline.draw_text(x1 + 93, y1 + 80, type->title, MESSAGE_WHITE, x1 + 268);
  font_verdana_10_bold.draw_text_wrapped(x1 + 62, y1 + 118, x1 + 322, y1 + 226, m->text() ? m->text() : "",
                                         MESSAGE_WHITE);
  show_and_draw(consult_button);
  // Decided anew at each draw, because the subject can disappear while its message is being read.
  if (subject_still_there(*m))
    camera_button.enable();
  else
    camera_button.disable();
  camera_button.draw();
  delete_button.draw();
  consult_note.draw();
}
