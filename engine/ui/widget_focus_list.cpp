/*
 * Keeps the widgets that keyboard and pad focus moves through. Adding or removing one only marks
 * the order stale; the next focus move sorts by focus_order, then goes one place with wrap-around.
 * Each step() turns the current event and fresh pad presses into at most one move.
 */
#include "engine/ui/widget_focus_list.h"

#include <algorithm>

#include "engine/app/input.h"
#include "engine/app/key_names.h"

namespace {

constexpr std::int32_t TAB = 9;

}  // namespace

void WidgetFocusList::add(Widget* widget) {
  if (!widget || std::find(widgets.begin(), widgets.end(), widget) != widgets.end()) return;
  if (widgets.size() == widgets.capacity()) widgets.reserve(widgets.size() + GROW_BY);
  widgets.push_back(widget);
  sorted = 0;
}

void WidgetFocusList::remove(Widget* widget) {
  auto it = std::find(widgets.begin(), widgets.end(), widget);
  if (it == widgets.end()) return;
  *it = widgets.back();
  widgets.pop_back();
  sorted = 0;
  // Keeps focus from pointing at a widget that has left the list; the next move then starts from
  // an end.
  if (focused == widget) focused = nullptr;
}

Widget* WidgetFocusList::move_focus(bool backwards) {
  if (widgets.empty()) return nullptr;
  if (!sorted) {
    std::stable_sort(widgets.begin(), widgets.end(),
                     [](const Widget* a, const Widget* b) { return a->focus_order < b->focus_order; });
    sorted = 1;
  }
  const auto n = static_cast<std::int32_t>(widgets.size());
  auto it = std::find(widgets.begin(), widgets.end(), focused);
  if (it == widgets.end()) {
    focused = backwards ? widgets.back() : widgets.front();
  } else {
    const auto i = static_cast<std::int32_t>(it - widgets.begin());
    // Adding n - 1 goes back without a negative remainder: with n = 4 and i = 0, 3 % 4 gives the
    // last widget.
    focused = widgets[static_cast<std::size_t>((i + (backwards ? n - 1 : 1)) % n)];
  }
  return focused;
}

Widget* WidgetFocusList::step() {
  if (widgets.size() <= 1) return nullptr;
  const ControllerState& pad = input.controller_states[0];
  const auto b8 = static_cast<std::uint8_t>(pad.virtual_button(8));
  const auto b9 = static_cast<std::uint8_t>(pad.virtual_button(9));
  const bool new8 = b8 && !last_button8, new9 = b9 && !last_button9;
  // Stored before the returns below, so a held button moves focus once, even if Tab wins this
  // step.
  last_button8 = b8;
  last_button9 = b9;
  if (input.current.kind == EVENT_KEY_PRESS && input.current.character == TAB)
    return move_focus((input.modifiers & MOD_SHIFT) != 0);
  if (new8) return move_focus(true);
  if (new9) return move_focus(false);
  return nullptr;
}
