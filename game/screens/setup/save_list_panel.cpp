/*
 * Provides the frame, buttons, scrolling list and thumbnail that the save and load screens build
 * on. A derived screen calls set_up, fills the list with add_row and then reset_scroll, and passes
 * input to clicked_control and process_list. Rows are numbered from 1 and carry an id of their
 * own, which is what the derived screen's hooks receive. The scroll bar's value is the first
 * visible row, and both clicking and drawing walk from it to last_visible_row.
 */
#include "game/screens/setup/save_list_panel.h"

#include <algorithm>
#include <string>

#include "engine/app/input.h"
#include "engine/render/picture_texture.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/interface_layout.h"
#include "engine/ui/view2d.h"
#include "game/screens/main_menu.h"

namespace {

constexpr Color SAVE_LIST_WHITE{255, 255, 255, 255};
constexpr Color SAVE_LIST_BLACK{0, 0, 0, 255};
constexpr Color SAVE_LIST_HIGHLIGHT{255, 204, 0, 255};

// Offsets from the panel's top left corner, added to x1 and y1 in relayout.
constexpr std::int16_t OK_X = 433, CLOSE_X = 454, BUTTON_Y = 275, TOP_CLOSE_X = 480, TOP_CLOSE_Y = 3;
constexpr std::int16_t DELETE_X = 445, DELETE_Y = 38;
constexpr std::int16_t BAR_X = 465, SAVE_LIST_BAR_RIGHT = 475, BAR_BOTTOM = 266;
constexpr std::int16_t SAVE_LIST_TITLE_X = 25, SAVE_LIST_TITLE_Y = 8, LABEL_X = 30;
// The end pieces take 8 pixels each, so a thumb needs more than 15 to have room for a middle.
constexpr std::int32_t END = 8, LONG_THUMB = 15;

void move_button(Button& b, std::int32_t x, std::int32_t y) {
  b.move(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), -1, -1, false);
}

}  // namespace

// The layout is stored before the widgets are created, as they take their pictures from it. The
// closing relayout is virtual, so widgets that a derived screen moves there must exist before this
// call.
void SaveListPanel::set_up(InterfaceLayout& screen_layout, const Pictures& d, const char* delete_tooltip,
                           const char* delete_disabled_tooltip) {
  x1 = home_x = rest_x = X;
  y1 = home_y = rest_y = Y;
  width = WIDTH;
  height = HEIGHT;
  x2 = static_cast<std::int16_t>(X + WIDTH - 1);
  y2 = static_cast<std::int16_t>(Y + HEIGHT - 1);
  layout = &screen_layout;
  ok_button.create(0, 0, layout, "Tick_U", "Tick_D", "Tick_O", "Tick_Di", 1, 0, 0, 1, 1);
  close_button.create(0, 0, layout, "Close_U", "Close_D", "Close_O", "Close_Di", 1, 0, 0, 1, 1);
  top_close_button.create(0, 0, layout, "Close_U", "Close_D", "Close_O", "Close_Di", 1, 0, 0, 1, 1);
  top_close_button.tooltip_kind = 0;  // no tooltip, not the picture's name
  delete_button.create(0, 0, layout, d.up, d.down, d.over, d.disabled, 1, 0, 0, 1, 1);
  delete_button.set_tooltip(delete_tooltip);
  delete_button.set_disabled_tooltip(delete_disabled_tooltip);
  list_bar.create_list(0, 0, 0, 0, VISIBLE_ROWS, draw_save_list_scroll_bar, 0, 1, 1);
  list_bar.layout = layout;
  list_bar.enable_wheel(1);
  list_bar.wheel_scale640 = 0;
  // An empty range until reset_scroll sets the real number of rows.
  list_bar.set_range(1, 0, 1);
  relayout();
}

// The thumbnail and the rows go first, then the fixed widgets and the screen's texture. Null
// pointers are skipped and cleared ones stay null, so neither texture is released twice.
void SaveListPanel::tear_down() {
  release_thumbnail();
  release_rows();
  for (Button* b : {&ok_button, &close_button, &top_close_button, &delete_button}) b->release();
  list_bar.release();
  if (texture) texture_manager.release(texture);
  texture = nullptr;
}

void SaveListPanel::relayout() {
  move_button(ok_button, x1 + OK_X, y1 + BUTTON_Y);
  move_button(close_button, x1 + CLOSE_X, y1 + BUTTON_Y);
  move_button(top_close_button, x1 + TOP_CLOSE_X, y1 + TOP_CLOSE_Y);
  move_button(delete_button, x1 + DELETE_X, y1 + DELETE_Y);
  const auto at = [](std::int32_t v) { return static_cast<std::int16_t>(v); };
  list_bar.move(at(x1 + BAR_X), at(y1 + ROW_Y), at(x1 + SAVE_LIST_BAR_RIGHT), at(y1 + BAR_BOTTOM));
  list_rect = {at(x1 + ROW_X), at(y1 + ROW_Y), at(x1 + SAVE_LIST_BAR_RIGHT), at(y1 + BAR_BOTTOM)};
  // A derived relayout can narrow this area after calling this one.
  list_bar.set_bounds(x1, y1, x2, y2);  // the wheel works over the whole screen
}

// Row 1 is rows[0]. The range check turns 0, -1 and numbers past the end into null, so callers may
// pass selected_row without testing it.
Button* SaveListPanel::row(std::int32_t n) const {
  return n >= 1 && n <= row_count() ? rows[static_cast<std::size_t>(n - 1)].get() : nullptr;
}

// An id of 0 is the new row, so no selection needs the separate value -1.
std::int32_t SaveListPanel::selected_id() const {
  const Button* r = row(selected_row);
  return r ? r->id : -1;
}

// With 20 rows and the bar at 3 this gives 10; with 5 rows and the bar at 1 it gives 5 instead of
// 8.
std::int32_t SaveListPanel::last_visible_row() const {
  return std::min(list_bar.value + VISIBLE_ROWS - 1, row_count());
}

// Leaves selected_row as it is, so whoever refills the list has to reset it.
void SaveListPanel::release_rows() {
  for (auto& r : rows) r->release();
  rows.clear();
}

Button& SaveListPanel::add_row(std::int32_t id, const char* tooltip) {
  auto b = std::make_unique<Button>();
  // The count is taken before the row is added: 0 means this becomes row 1, an odd position, which
  // matches rename_stripes.
  const char* up = row_count() % 2 == 0 ? "Bar_1U" : "Bar_2U";
  b->create(0, 0, layout, up, "Bar_D", "Bar_O", "Bar_Di", 0, 0, 0, 1, 1);
  b->set_id(id);
  b->set_tooltip(tooltip);
  rows.push_back(std::move(b));
  // The button lives on the heap, so the reference stays good when the vector grows, but not after
  // release_rows.
  return *rows.back();
}

void SaveListPanel::rename_stripes() {
  for (std::int32_t n = 1; n <= row_count(); ++n)
    row(n)->set_state_picture(Button::UP, n % 2 == 1 ? "Bar_1U" : "Bar_2U", SAVE_LIST_WHITE, 0, 0, 0);
}

void SaveListPanel::reset_scroll() {
  list_bar.set_range(1, row_count(), 1);
  // The selected row becomes the first visible one where the range allows it; near the end of the
  // list the bar's maximum wins and the row shows further down.
  if (selected_row >= 1) list_bar.set_value(std::min(selected_row, list_bar.max_value()));
}

void SaveListPanel::release_thumbnail() {
  if (!thumbnail) return;
  // Freed at once: the next save may write a new picture under the same name.
  const std::int32_t caching = texture_manager.caching_enabled;
  texture_manager.caching_enabled = 0;
  texture_manager.release(thumbnail);
  // Puts back the former setting, which may have been off already.
  texture_manager.caching_enabled = caching;
  thumbnail = nullptr;
}

void SaveListPanel::load_thumbnail(const char* path) {
  release_thumbnail();
  thumbnail = load_picture_texture(path);
}

// Buttons later in the order get no input once an earlier one was clicked, so a call reports one
// control at most.
SaveListPanel::Control SaveListPanel::clicked_control() {
  if (ok_button.process_input() > 0) return OK;
  if (close_button.process_input() > 0 || top_close_button.process_input() > 0) return CLOSE;
  if (delete_button.process_input() > 0) return DELETE;
  return NONE;
}

// The old row is released before the new one is pressed, which keeps a single row looking selected
// and also works when both are the same row.
void SaveListPanel::select_row(std::int32_t n) {
  if (Button* previous = row(selected_row)) previous->clear_pressed();
  Button* chosen = row(n);
  if (!chosen) return;
  // Set before on_row_selected, so that a screen's hook has the last word and can disable Delete
  // again for a file that must stay.
  chosen->id >= 1 ? delete_button.enable() : delete_button.disable();
  chosen->set_pressed();
  selected_row = n;
  on_row_selected(chosen->id);
}

void SaveListPanel::process_list() {
  // Input used by the scroll bar does not reach the rows beneath.
  if (list_bar.process_input()) return;
  // The test for n >= 1 covers an empty list, and the upper limit keeps row(n) from being null.
  for (std::int32_t n = list_bar.value; n >= 1 && n <= last_visible_row(); ++n) {
    Button& r = *row(n);
    // The double click first: its second press would otherwise only select again.
    if (r.process_click() == 1) {
      select_row(n);
      act_on_row();
      // The loop ends here because the action may hide the screen or change the rows it walks
      // over.
      return;
    }
    if (r.process_input(0, 0, -1, 0, 1) == 1) {
      select_row(n);
      return;
    }
  }
}

void SaveListPanel::draw_title(const char* text) const {
  font_verdana12_bold_outline.draw_text(x1 + SAVE_LIST_TITLE_X, y1 + SAVE_LIST_TITLE_Y, text, SAVE_LIST_WHITE,
                                        -1, 0, 1, 2, 0, 1.0f, 1.0f, -1, 0, 1, SAVE_LIST_HIGHLIGHT);
}

void SaveListPanel::draw_rows(const char* new_row_icon, std::int32_t new_dx, std::int32_t new_dy,
                              const char* file_icon, std::int32_t file_dx, std::int32_t file_dy) {
  for (auto& r : rows) r->show();  // undrawn: rows out of view take no clicks
  std::int32_t slot = 0;
  // The slot counts screen positions, the row number counts the list. With the bar at 3, row 3
  // goes to y1 + 98 and row 4 to y1 + 119.
  for (std::int32_t n = list_bar.value; n >= 1 && n <= last_visible_row(); ++n, ++slot) {
    Button& r = *row(n);
    move_button(r, x1 + ROW_X, y1 + ROW_Y + ROW_STEP * slot);
    r.draw();
    const bool over = input.mouse_in_rect(r.x1, r.y1, r.x2, r.y2);
    // The label turns black on a row under the mouse, but the selected row stays white because its
    // picture is the pressed one.
    const Color label = over && n != selected_row ? SAVE_LIST_BLACK : SAVE_LIST_WHITE;
    if (r.id == 0)
      view_2d.draw_part(r.x1 + new_dx, r.y1 + new_dy, new_row_icon, *layout);
    else
      view_2d.draw_part(r.x1 + file_dx, r.y1 + file_dy, file_icon, *layout);
    font_verdana_10_bold.draw_text_vcentred(r.x1 + LABEL_X, r.y1, r.y2, row_label(r.id), label, r.x2);
  }
}

void SaveListPanel::draw_controls() {
  ok_button.draw();
  close_button.draw();
  top_close_button.draw();
  main_menu.is_open() ? delete_button.hide() : delete_button.show();
  delete_button.draw();
  list_bar.draw();
}

bool draw_save_list_scroll_bar(HScrollBar& bar) {
  if (!bar.layout) return false;
  const InterfaceLayout& layout = *bar.layout;
  // The first match wins: disabled, then dragging, then mouse over. A thumb being dragged keeps
  // its "D" pictures even when the mouse leaves the bar.
  const std::string state = !bar.enabled                                    ? "Di"
                            : bar.dragging                                  ? "D"
                            : input.mouse_in_rect(bar.x1, bar.y1, bar.x2, bar.y2) ? "O"
                                                                            : "U";
  view_2d.draw_part(bar.x1, bar.y1, "VSBarBg0", layout);
  // Stretched down to y2 - 9, the pixel above the lower end piece.
  view_2d.draw_part(bar.x1, bar.y1 + END, "VSBarBg1", layout, SAVE_LIST_WHITE, 0, 0, 0, -1, -1, -1, -1, 0, -1,
                    bar.y2 - 9);
  view_2d.draw_part(bar.x1, bar.y2 - END, "VSBarBg3", layout);
  const std::int32_t start = bar.thumb_start(), end = bar.thumb_end();
  const std::string top = "VSBar0" + state, middle = "VSBar1" + state, bottom = "VSBar2" + state;
  // For a thumb from 100 to 130 the top piece is at 100, the middle runs from 108 to 122 and the
  // bottom piece is at 122.
  if (end - start > LONG_THUMB) {
    view_2d.draw_part(bar.x1, start, top.c_str(), layout);
    view_2d.draw_part(bar.x1, start + END, middle.c_str(), layout, SAVE_LIST_WHITE, 0, 0, 0, -1, -1, -1, -1,
                      0, -1, end - END);
    view_2d.draw_part(bar.x1, end - END, bottom.c_str(), layout);
    return true;
  }
  // A short thumb is drawn as two 8-pixel ends around its middle, then pushed back inside the
  // track. With the track starting at 100 and a thumb from 100 to 106, the middle 103 would put
  // the top at 95, so it becomes 108.
  std::int32_t m = (start + end) / 2;
  if (m - END < bar.y1) m = bar.y1 + END;
  if (m + END > bar.y2) m = bar.y2 - END;
  view_2d.draw_part(bar.x1, m - END, top.c_str(), layout);
  view_2d.draw_part(bar.x1, m, bottom.c_str(), layout);
  return true;
}
