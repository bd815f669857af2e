/*
 * Draws the shared page frame and runs the scrolling row list and the filter drop-down. For the
 * list, the scroll bar's value is the position of the top row; lay_out() turns it into button
 * places and ids, and press() and double_click() answer with those ids, so lay_out() must have run
 * since the last scroll or change of count. The drop-down keeps only whether it is open and what
 * was chosen. Its drawing and its hit test share entry_at(), which keeps the highlighted entry and
 * the pressed one the same.
 */
#include "game/screens/setup/career_page_kit.h"

#include <algorithm>

#include "engine/app/input.h"
#include "engine/render/color.h"
#include "engine/ui/font2d.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/panel.h"
#include "engine/ui/view2d.h"
#include "game/screens/kit/list_bars.h"

namespace {

constexpr Color CAREER_WHITE{255, 255, 255, 255}, CAREER_LABEL{232, 216, 78, 255};
constexpr Color MENU_HOVER{252, 230, 42, 240}, MENU_BLACK{0, 0, 0, 255};
constexpr std::int32_t MENU_WIDTH = 173, ENTRY_STEP = 20;

}  // namespace

void draw_career_page_frame(const Panel& page) {
  const InterfaceLayout& l = layout_cpanelin;
  const std::int32_t x = page.x1, y = page.y1;
  view_2d.draw_part(x, y, "Fm0", l);
  view_2d.draw_part(x + 41, y, "Fm1", l, CAREER_WHITE, 0, 0, 0, -1, -1, -1, -1, 0, x + 289, y + 350);
  view_2d.draw_part(x + 290, y, "Fm2", l);
  view_2d.draw_part(page.x2 - 40 - 139, y, "Fm3", l, CAREER_WHITE, 0, 0, 0, -1, -1, -1, -1, 0, page.x2 - 41,
                    y + 350);
  view_2d.draw_part(page.x2 - 40, y, "Fm4", l);
  view_2d.draw_part(x + 27, y + 33, "leaf", l);
}

// ---- the list ----

void CareerPageList::create(std::int16_t row_width, const char* tooltip) {
  for (int i = 0; i < BUTTONS; ++i) {
    rows[i].create(0, 0, &layout_common, i % 2 == 1 ? "ListLG" : "ListDG", "ListD", "ListO",
                   i % 2 == 1 ? "ListLG" : "ListDG", 0, 0, 0, 1, 1, 1, row_width, ROW_HEIGHT);
    rows[i].set_tooltip(tooltip);
  }
  bar.create_list(0, 0, 0, 0, VISIBLE, draw_list_scrollbar, 0, 1, 1);
  bar.enable_wheel(1);
  bar.set_range(1, 1, 1);
}

void CareerPageList::release() {
  for (Button& b : rows) b.release();
  bar.release();
}

void CareerPageList::reset(int count) { bar.set_range(1, std::max(count, 1), 1); }

void CareerPageList::lay_out(std::int32_t x, std::int32_t y, int count, int selected_position) {
  // At bar value 4 the base is 1, so position 6 falls on button 3; at value 5 the base is 0 and
  // position 6 falls on button 1. Both have odd indexes and so the same stripe.
  const int t = bar.value, b = base();
  for (int i = 0; i < VISIBLE; ++i) {
    Button& row = rows[b + i];
    row.move(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y + ROW_STEP * i), -1, -1, false);
    const int position = t + i;
    const bool used = position >= 1 && position <= count;
    row.enabled = used ? 1 : 0;
    // Id 0 marks a row without a record, which press() and double_click() pass over.
    row.set_id(used ? position : 0);
    row.set_pressed(used && position == selected_position);
  }
  // Of the twelve buttons one is always left over: the first when the base is 1, the last when it
  // is 0. It still holds the place, id and pressed state of an earlier layout, so these are
  // switched off here.
  Button& spare = rows[b == 1 ? 0 : BUTTONS - 1];
  spare.enabled = 0;
  spare.set_id(0);
  spare.clear_pressed();
  spare.drawn = 0;
}

int CareerPageList::press() {
  for (Button& row : rows) {
    // The tests run left to right, so a disabled or empty row is never asked for input.
    if (!row.enabled || row.id == 0 || row.process_input() == 0) continue;
    for (Button& other : rows) other.clear_pressed();
    row.set_pressed();
    return row.id;
  }
  return 0;
}

int CareerPageList::double_click() {
  for (Button& row : rows)
    if (row.enabled && row.id != 0 && row.process_click() != 0) return row.id;
  return 0;
}

// ---- the drop-down ----

std::vector<std::int16_t> CareerFilterMenu::entries(const std::vector<std::int16_t>& values, std::int16_t current) {
  std::vector<std::int16_t> shown;
  // With values 3, 5, 8 and current 5 this gives 0, 3, 8; with current 0 it gives 3, 5, 8. Either
  // way there are as many entries as values, which is why the box can be sized from the values
  // alone.
  if (current != 0) shown.push_back(0);
  for (std::int16_t v : values)
    if (v != current) shown.push_back(v);
  return shown;
}

int CareerFilterMenu::entry_at(std::int32_t x, std::int32_t y, std::size_t count, std::int32_t mx, std::int32_t my) {
  for (std::size_t k = 0; k < count; ++k) {
    // For a box at y 100 the first entry covers 110 to 129 and the second 130 to 149. The margins
    // around them belong to the box but to no entry.
    const std::int32_t top = y + 10 + ENTRY_STEP * static_cast<std::int32_t>(k);
    if (mx >= x + 2 && mx <= x + 170 && my >= top && my <= top + 19) return static_cast<int>(k);
  }
  return -1;
}

bool CareerFilterMenu::hit(std::int32_t x, std::int32_t y, const std::vector<std::int16_t>& values,
                           std::int16_t current) {
  if (!open || values.empty() || !input.pressed(1)) return false;
  // The same height as in draw(); the two must change together or presses would miss part of the
  // visible box.
  const std::int32_t bottom = y + 15 + ENTRY_STEP * static_cast<std::int32_t>(values.size());
  if (!input.pressed_in(x, y, x + MENU_WIDTH, bottom, 1)) return false;
  const std::vector<std::int16_t> shown = entries(values, current);
  const int k = entry_at(x, y, shown.size(), input.press_x(1), input.press_y(1));
  // A press on the margin is still taken, with -1 telling the caller that no filter was picked.
  choice = k < 0 ? std::int16_t{-1} : shown[static_cast<std::size_t>(k)];
  return true;
}

void CareerFilterMenu::draw(std::int32_t x, std::int32_t y, std::size_t values, const std::vector<std::int16_t>& shown,
                            const char* (*name)(std::int16_t)) {
  const std::int32_t bottom = y + 15 + ENTRY_STEP * static_cast<std::int32_t>(values);
  view_2d.draw_frame(x, y, x + MENU_WIDTH, bottom, "screen", layout_common);
  // Uses the mouse's present place, whereas hit() uses the place where the press began.
  const int hover = entry_at(x, y, shown.size(), input.mouse_x, input.mouse_y);
  for (std::size_t k = 0; k < shown.size(); ++k) {
    const std::int32_t top = y + 10 + ENTRY_STEP * static_cast<std::int32_t>(k);
    const bool under = hover == static_cast<int>(k);
    if (under) view_2d.draw_rect(x + 2, top, x + 170, top + 19, MENU_HOVER);
    font_verdana_10_bold.draw_text_centred(x + 2, top, x + 170, top + 19, name(shown[k]),
                                           under ? MENU_BLACK : CAREER_LABEL);
  }
}
