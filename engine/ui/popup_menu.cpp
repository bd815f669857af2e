/*
 * Builds a tree of menu entries, draws it and turns mouse clicks into choices. Drawing comes
 * first: draw_at stores each entry's rectangle on its way down the tree, and process_input tests
 * those stored rectangles, so an entry can be hit only where it was last drawn. The expanded flag
 * gates both passes, and choosing an entry is what moves it from one branch to another. Parents
 * own their children and the holder owns the root, so deleting the root frees the whole menu.
 */
#include "engine/ui/popup_menu.h"

#include "engine/app/input.h"
#include "engine/ui/font2d.h"
#include "engine/ui/help_text.h"
#include "engine/ui/view2d.h"

namespace {

constexpr Color WHITE = OPAQUE_WHITE_COLOUR;
constexpr Color BLACK{0, 0, 0, 255};
constexpr Color FILL_PRESSED{17, 136, 0, 255}, FILL_OVER{68, 187, 51, 255}, FILL_RESTING{136, 51, 0, 136};
// Where the holder puts its hidden root, so that the children start at (20, 40).
constexpr std::int16_t ROOT_X = -65, ROOT_Y = 40;

}  // namespace

PopupMenu::PopupMenu(const char* caption_text, const char* tooltip_title_text, const char* tooltip_body,
                     std::int32_t entry_id, void* data, SelectCallback select,
                     std::initializer_list<PopupMenu*> entries) {
  create_custom(0, 0, 0, 0, draw_entry, 1, 0, 0, 1, 1);
  set_caption(caption_text, &font_verdana_10, WHITE, 1, 2, 0, 2, 2);
  set_tooltip_text(tooltip_title_text, tooltip_body);
  set_id(entry_id);
  set_user_data(data);
  on_select = select;
  for (PopupMenu* child : entries)
    if (child) add_child(child);
}

// Leaves the children, parent and routine at their defaults, so two entries do not end up deleting
// the same children.
PopupMenu::PopupMenu(const PopupMenu&) : Button() {}

PopupMenu::~PopupMenu() {
  release();
  for (PopupMenu* child : children) delete child;
  children.clear();
  child_count = 0;
}

void PopupMenu::add_child(PopupMenu* child) {
  child->parent = this;
  children.push_back(child);
  child_count = static_cast<std::int32_t>(children.size());
}

// Collapses one level only. Deeper entries may keep their flag, but they stay hidden and are
// collapsed in turn when their own parent expands.
void PopupMenu::expand() {
  expanded = 1;
  for (PopupMenu* child : children) {
    child->clear_pressed();
    child->collapse();
  }
}

void PopupMenu::collapse() {
  expanded = 0;
  clear_pressed();
}

void PopupMenu::draw_at(std::int16_t x, std::int16_t y) {
  move(x, y, static_cast<std::int16_t>(x + ENTRY_WIDTH - 1), static_cast<std::int16_t>(y + ENTRY_HEIGHT - 1),
       false);
  draw();
  help_text.hover_text(x1, y1, x2, y2, tooltip_title, tooltip_text, -1, -1);
  if (!expanded) return;
  // The first child is level with its parent. An entry at (20, 40) puts its third child at (20 +
  // 85, 40 + 27 * 2) = (105, 94).
  for (std::size_t i = 0; i < children.size(); ++i)
    children[i]->draw_at(static_cast<std::int16_t>(x + ENTRY_WIDTH),
                         static_cast<std::int16_t>(y + ENTRY_HEIGHT * static_cast<std::int32_t>(i)));
}

int PopupMenu::draw_entry(Button& button) {
  std::int32_t r[4] = {button.x1, button.y1, button.x2, button.y2};
  if (button.scale640) {
    float sx = 1, sy = 1;
    view_2d.scale_rect_from(button.x1, button.y1, button.x2, button.y2, sx, sy, r[0], r[1], r[2], r[3], 640,
                            480);
  }
  const Color fill = button.pressed                                ? FILL_PRESSED
                     : input.mouse_in_rect(r[0], r[1], r[2], r[3]) ? FILL_OVER
                                                                   : FILL_RESTING;
  view_2d.draw_rect(r[0], r[1], r[2], r[3], fill);
  view_2d.draw_rect_split(r[0], r[1], r[2], r[3], BLACK, 1);
  if (button.caption[0]) {
    const std::int32_t dy = button.pressed ? 1 : 0;
    font_verdana_10.draw_text_centred(r[0], r[1] + dy, r[2], r[3] + dy, button.caption, WHITE);
  }
  return 1;
}

bool PopupMenu::contains(std::int32_t x, std::int32_t y) const {
  return x >= x1 && x <= x2 && y >= y1 && y <= y2;
}

void PopupMenu::choose() {
  // The siblings include this entry, so it is collapsed and un-pressed here too; expanding and
  // pressing it must come afterwards.
  if (parent)
    for (PopupMenu* sibling : parent->children) sibling->collapse();
  expand();
  set_pressed(1);
  if (on_select) on_select(*this);
}

int PopupMenu::process_input() {
  // A click counts only when the button went down and came up over the same entry.
  if (input.released_in(x1, y1, x2, y2, 1) && contains(input.press_x(1), input.press_y(1))) {
    choose();
    return 1;
  }
  if (input.button_held(ANY_BUTTON) && input.mouse_in_rect(x1, y1, x2, y2)) return 1;
  if (input.pressed_in(x1, y1, x2, y2, 1) || input.released_in(x1, y1, x2, y2, 1)) return 1;
  if (!expanded) return 0;
  for (PopupMenu* child : children)
    if (child->process_input() == 1) return 1;
  return 0;
}

void PopupMenuHolder::set_root(PopupMenu* menu) {
  // Without this test, setting the current root again would delete the menu and then keep a
  // pointer to it.
  if (menu == root) return;
  delete root;
  root = menu;
  if (!root) return;
  root->hide();
  root->expand();
}

void PopupMenuHolder::clear() {
  delete root;
  root = nullptr;
}

void PopupMenuHolder::draw() {
  if (root) root->draw_at(ROOT_X, ROOT_Y);
}

int PopupMenuHolder::process_input() { return root && root->process_input() == 1 ? 1 : 0; }
